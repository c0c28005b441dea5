// Point groups drawn into PNG files through the cairo back end, as a graph
// export draws them: design points with a replicate count, a current point,
// highlighted and ignored points, and an effects plot's labelled group with
// pure-error triangles. Set VQ10_TEST_PNG_DIR to keep the pictures.
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/effects/OoPureErrorPointGroup.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "graphs/xy/XYGraph.h"
#include "model/terms/ModelSelector.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class PictureGraph : public XYGraph {
 public:
  PictureGraph() : XYGraph(nullptr, nullptr) {}
  std::string GetName() const override { return "Picture Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
};

// The pixels of a PNG inside a rectangle of pixels that are not white.
int InkedPixels(const fs::path& path, const OoRect& box) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  int count = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = box.top; y < box.bottom; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = box.left; x < box.right; ++x)
        if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ++count;
    }
  }
  cairo_surface_destroy(image);
  return count;
}

std::shared_ptr<TScale> MakeScale(const OoRect& bounds, double low, double high) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(1, 0));
  OoFloatRange range(low, high);
  scale->SetRange(range);
  return scale;
}

class PointGroupPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGraphPrefs().ResetToDefaults();
    TLabeledPointGroup::ResetSelectionHint();
  }
  void TearDown() override { TLabeledPointGroup::ResetSelectionHint(); }

  fs::path PathOf(const std::string& name) const {
    if (const char* kept = std::getenv("VQ10_TEST_PNG_DIR")) return fs::path(kept) / name;
    return fs::path(m_folder.Root().string()) / name;
  }

  // A white 1000 x 1000 picture of the logical square.
  static std::unique_ptr<OoDC> MakePicture(const fs::path& path) {
    auto dc = std::make_unique<OoDC>();
    dc->SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    dc->BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    return dc;
  }

  // The pixel of a data point in the 1000 x 1000 picture.
  OoPoint Pixel(double u, double v) const {
    return {x->ValueToPosition(u, true) / 10, y->ValueToPosition(v, true) / 10};
  }
  static OoRect Around(const OoPoint& p, int half) { return {p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}; }

  std::shared_ptr<TScale> x = MakeScale({2000, 8040, 9040, 8840}, -1.0, 1.0);
  std::shared_ptr<TScale> y = MakeScale({1200, 1000, 2000, 8040}, 0.0, 100.0);

 private:
  testsupport::TempConfigFolder m_folder;
};

TEST_F(PointGroupPictureTest, DesignPointsWithCountCurrentAndHighlightedPoints) {
  const fs::path path = PathOf("pointgroup.png");
  {
    auto dc = MakePicture(path);
    PictureGraph graph;
    x->Draw(*dc);
    y->Draw(*dc);
    OoPointGroup group(graph.GetPlotArea());
    group.SetXScale(x);
    group.SetYScale(y);
    group.SetGraph(&graph);
    // Three replicates at (0, 50), a current point, two highlighted points
    // and an ignored one.
    group.SetKinds(OoSortableArray<int>{-2, -2, -2, -2, -2, -2, kIgnoredPointColorId});
    group.SetHighlightMask(OoSortableArray<bool>{false, false, false, false, true, true, false});
    const OoFloatArray xs{0.0, 0.0, 0.0, -0.6, 0.5, 0.7, -0.3};
    const OoFloatArray ys{50.0, 50.0, 50.0, 20.0, 80.0, 30.0, 70.0};
    group.SetPoints(xs, &ys, 0);
    ASSERT_TRUE(group.SetCurrentPoint(3));
    group.Draw(*dc);
    dc->BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // The replicates' marker (15 pixels across) and the count "3" ending 10
  // pixels left of the point, its bottom 10 below it.
  const OoPoint replicates = Pixel(0.0, 50.0);
  EXPECT_GT(InkedPixels(path, Around(replicates, 6)), 50);
  EXPECT_GT(InkedPixels(path, OoRect{replicates.x - 25, replicates.y - 10, replicates.x - 10, replicates.y + 10}), 5);
  EXPECT_EQ(InkedPixels(path, OoRect{replicates.x + 10, replicates.y - 10, replicates.x + 25, replicates.y + 10}), 0);
  // The current point's rings reach beyond its marker box; a plain
  // point's marker does not.
  const OoPoint current = Pixel(-0.6, 20.0);
  EXPECT_GT(InkedPixels(path, Around(current, 12)) - InkedPixels(path, Around(current, 8)), 20);
  const OoPoint ignored = Pixel(-0.3, 70.0);
  EXPECT_EQ(InkedPixels(path, Around(ignored, 12)) - InkedPixels(path, Around(ignored, 9)), 0);
  // A highlighted point is a ring: white at its centre.
  EXPECT_EQ(InkedPixels(path, Around(Pixel(0.5, 80.0), 2)), 0);
}

TEST_F(PointGroupPictureTest, LabeledEffectsWithPureError) {
  const fs::path path = PathOf("labeledgroup.png");
  auto terms = std::make_shared<ModelSelector>(OoUserModel("A C"), OoUserModel("A B C D AB"), OoUserModel("A B C D"));
  {
    auto dc = MakePicture(path);
    PictureGraph graph;
    x->Draw(*dc);
    y->Draw(*dc);
    TLabeledPointGroup effects(graph.GetPlotArea(), terms);
    effects.SetXScale(x);
    effects.SetYScale(y);
    effects.SetGraph(&graph);
    effects.SetFillColor(OoColor(0, 160, 255));
    effects.SetSignFlags(OoSortableArray<bool>{true, false, true, false, true});
    effects.SetLargestEffect(3);
    const OoFloatArray xs{0.9, -0.2, 0.5, -0.8, 0.05};
    const OoFloatArray ys{95.0, 30.0, 85.0, 5.0, 55.0};
    effects.SetPoints(xs, &ys, 0);
    effects.Draw(*dc);
    OoPureErrorPointGroup error(graph.GetPlotArea());
    error.SetXScale(x);
    error.SetYScale(y);
    error.SetGraph(&graph);
    const OoFloatArray ex{-0.1, 0.1, 0.15};
    const OoFloatArray ey{40.0, 60.0, 70.0};
    error.SetPoints(ex, &ey, 0);
    error.Draw(*dc);
    dc->BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // The warning from 600 right of and 500 below the group's bounds' corner
  // (logical 1925 + 600, 925 + 500).
  EXPECT_GT(InkedPixels(path, OoRect{253, 143, 500, 180}), 50);
  // A selected term's name starts 2.5 pixels beyond its ringed square
  // (7.5 + 7.5 + 2.5 right of the point) and 2.5 above the box's top.
  const OoPoint a = Pixel(0.9, 95.0);
  EXPECT_GT(InkedPixels(path, OoRect{a.x + 18, a.y - 10, a.x + 40, a.y + 20}), 20);
  // An unselected point is a filled square; pure-error points are triangles
  // standing 2 pixels below their marker box.
  EXPECT_EQ(InkedPixels(path, Around(Pixel(0.05, 55.0), 6)), 13 * 13);
  const OoPoint triangle = Pixel(0.1, 60.0);
  EXPECT_GT(InkedPixels(path, OoRect{triangle.x - 9, triangle.y + 7, triangle.x + 9, triangle.y + 9}), 20);
}

}  // namespace

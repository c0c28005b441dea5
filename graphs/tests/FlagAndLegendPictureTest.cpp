// A legend block and a prediction flag drawn into PNG files through the
// cairo back end. Set VQ10_TEST_PNG_DIR to keep the pictures.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/TFlag.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/OoFormat.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoColorPrefs.h"
#include "testsupport/DesignBuilder.h"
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

// Renders a legend block and a prediction flag to PNG files, then reads the files back and counts
// the pixels that are not white. Each picture is painted white first, drawn on, finished and only
// then measured, so a count stands for what was drawn. The pixel count reads 32-bit rows and masks
// off the top byte, so only colour decides. A file that cannot be loaded counts as 0, which fails
// the greater-than checks instead of crashing. The box is not clipped to the image, so callers
// must pass one that lies inside it.
int InkedPixels(const fs::path& path, const OoRect& box) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  int count = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = box.top; y < box.bottom; ++y) {
      // The stride is in bytes, so the row offset is added to the byte pointer before the cast to
      // 32-bit pixels.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = box.left; x < box.right; ++x)
        if ((row[x] & 0xFFFFFF) != 0xFFFFFF) ++count;
    }
  }
  cairo_surface_destroy(image);
  return count;
}

fs::path PathOf(const testsupport::TempConfigFolder& folder, const std::string& name) {
  // The variable takes precedence over the temporary folder, and the directory it names is not
  // created here.
  if (const char* kept = std::getenv("VQ10_TEST_PNG_DIR")) return fs::path(kept) / name;
  return fs::path(folder.Root().string()) / name;
}

// A graph whose legend is the header and the factors legend.
class LegendGraph : public graphtest::PlainGraph {
 public:
  using PlainGraph::PlainGraph;
  void BuildLegend() override {
    BuildLegendHeader("Yield");
    AddFactorsLegend(GetModelData()->GetFactorSettings(), *GetModelData(), 3);
  }
};

TEST(FlagAndLegendPicture, LegendBlockAndFlag) {
  testsupport::TempConfigFolder folder("vq10-flags");
  GetColorPrefs().ResetToDefaults();
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(4).Mixture(3).Responses(1).Build();
  // The data keeps a plain pointer to the design, which is declared earlier and therefore outlives
  // it.
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->GetFactorSettings().ClearAxes(0);
  data->GetFactorSettings().SetAxisFactor(0, 0);
  data->GetFactorSettings().SetAxisFactor(1, 1);
  data->GetFactorSettings().allLPseudo = false;

  const fs::path legendPath = PathOf(folder, "legend.png");
  {
    graphtest::TestHolder holder({0, 0, 1000, 800});
    holder.SetLegendVisible(true);
    holder.SetGraph(new LegendGraph(&holder, data));
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 800}, OoFileName(legendPath.string()));
    // Any colour but white counts as ink, so a background left transparent black would pass the
    // check with no legend drawn.
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    holder.DrawLegend(dc, holder.client);
    dc.BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(legendPath));
  EXPECT_GT(InkedPixels(legendPath, OoRect{0, 0, 1000, 800}), 500);

  const fs::path flagPath = PathOf(folder, "flag.png");
  {
    auto record = MakeSharedFlagInfo();
    const OoRef<OoFilter> fixed = MakeFormatFilter(OoFormat(4, OoFormat::kFixed));
    record->SetRow(0, 0, "Yield", 51.0952, fixed);
    record->SetRow(4, 0, "95% PI Low", 49.8753, fixed);
    record->SetRow(5, 0, "95% PI High", 52.3151, fixed);
    record->SetRow(12, 0, "X1", -0.25, fixed);
    record->SetRow(12, 1, "X2", 0.75, fixed);
    record->fullSize = true;
    graphtest::PlainGraph graph(nullptr, data);
    // The keys are row and column pairs that match the five SetRow calls above.
    auto flag = std::make_shared<TFlag>(record, graph.GetPlotArea(), OoPoint{4000, 6000},
                                        std::vector<OoFlagRowKey>{{0, 0}, {4, 0}, {5, 0}, {12, 0}, {12, 1}});
    graph.AddGraphic(flag, false);
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(flagPath.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    flag->Draw(dc);
    // A flag with an empty record and no row keys must also get through Draw; its pixels are not
    // checked.
    auto small = std::make_shared<TFlag>(MakeSharedFlagInfo(), graph.GetPlotArea(), OoPoint{8500, 1200},
                                         std::vector<OoFlagRowKey>{});
    small->SetGraph(&graph);
    small->Draw(dc);
    // The picture is read back below while dc is still in scope, so it has to be finished here.
    dc.BackEnd().Finish();
    // The box lies above the target and right of it; the foot at the target.
    const OoRect box = flag->GetBounds();
    EXPECT_LT(box.bottom, 6000);
    EXPECT_EQ(box.left, 4000);
    // Ten drawing units make one pixel: the target 4000, 6000 falls on pixel 400, 600, and more
    // than 10 of the 36 pixels around it must be inked.
    EXPECT_GT(InkedPixels(flagPath, OoRect{397, 597, 403, 603}), 10);
    // The box is shrunk by 2 or 3 pixels a side, so a left edge of 4000 starts the count at 403
    // and ink on the border alone cannot satisfy it.
    EXPECT_GT(
        InkedPixels(flagPath, OoRect{box.left / 10 + 3, box.top / 10 + 2, box.right / 10 - 2, box.bottom / 10 - 2}),
        100);
  }
}

}  // namespace

// Scales drawn into PNG files through the cairo back end, as a graph export
// draws them: a horizontal scale whose crowded labels turn, a vertical scale
// and a normal probability scale. Set VQ10_TEST_PNG_DIR to keep the pictures.
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TScaleProbabilityNormal.h"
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

// The dark pixels of a PNG inside a rectangle of pixels.
int DarkPixels(const fs::path& path, const OoRect& box) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  int count = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = box.top; y < box.bottom; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = box.left; x < box.right; ++x) {
        const std::uint32_t pixel = row[x];
        const int green = static_cast<int>((pixel >> 8) & 0xFF);
        if ((pixel >> 24) > 128 && green < 128) ++count;
      }
    }
  }
  cairo_surface_destroy(image);
  return count;
}

class ScalePictureTest : public ::testing::Test {
 protected:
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

 private:
  testsupport::TempConfigFolder m_folder;
};

TEST_F(ScalePictureTest, CrowdedHorizontalLabelsTurnBesideAVerticalScale) {
  const fs::path path = PathOf("scales.png");
  {
    auto dc = MakePicture(path);
    // 21 labels of 0..1 cannot stand side by side in 6240 units.
    TScale horizontal(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(3, 0));
    OoFloatRange across(0.0, 1.0);
    horizontal.SetRange(across);
    horizontal.SetTickCount(21);
    horizontal.Draw(*dc);
    TScale vertical(OoRect{1200, 1000, 2000, 8040}, false, OoFormat(1, 0));
    OoFloatRange up(-50.0, 50.0);
    vertical.SetRange(up);
    vertical.SetTickCount(11);
    vertical.Draw(*dc);
    dc->BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // Turned labels reach well below the ticks (pixels 830 to 880 under the
  // axis at 804); centred ones would be one text line high.
  EXPECT_GT(DarkPixels(path, OoRect{200, 860, 920, 900}), 100);
  // The vertical scale's labels stand left of its ticks.
  EXPECT_GT(DarkPixels(path, OoRect{100, 100, 175, 810}), 100);
  // Nothing above the graph.
  EXPECT_EQ(DarkPixels(path, OoRect{0, 0, 1000, 50}), 0);
}

TEST_F(ScalePictureTest, NormalProbabilityScale) {
  const fs::path path = PathOf("probability.png");
  {
    auto dc = MakePicture(path);
    const OoFloatArray percents{1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99};
    TScaleProbabilityNormal probability(OoRect{1200, 1000, 2000, 8040}, 1, 99, percents);
    OoFloatRange range(0.0, 100.0);
    probability.SetRange(range);
    probability.Draw(*dc);
    dc->BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // 50 % stands at the middle of the axis (pixel row 452); 1 % and 99 %
  // near its ends, the ticks crowding towards the middle less than a linear
  // axis would.
  EXPECT_GT(DarkPixels(path, OoRect{100, 440, 175, 460}), 10);
  EXPECT_EQ(DarkPixels(path, OoRect{0, 0, 1000, 50}), 0);
}

}  // namespace

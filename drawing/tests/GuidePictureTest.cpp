// Guide lines, a movable guide line with its pivot, labels (turned and
// highlighted) and I-beams drawn into a PNG through the cairo back end, as a
// graph export draws them. Set VQ10_TEST_PNG_DIR to keep the picture.
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoIBeam.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "preferences/groups/OoColorPrefs.h"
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

// The pixels inside a rectangle of pixels that match the test.
template <class Test>
int CountPixels(const fs::path& path, const OoRect& box, Test test) {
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
        if (test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                 static_cast<int>(pixel & 0xFF)))
          ++count;
      }
    }
  }
  cairo_surface_destroy(image);
  return count;
}

bool IsDark(int r, int g, int b) { return r < 100 && g < 100 && b < 100; }
bool IsRed(int r, int g, int b) { return r > 200 && g < 80 && b < 80; }
bool IsBlue(int r, int g, int b) { return b > 200 && r < 80 && g < 80; }
bool IsNotWhite(int r, int g, int b) { return r < 250 || g < 250 || b < 250; }

TEST(GuidePictureTest, LinesLabelsAndErrorBars) {
  testsupport::TempConfigFolder folder("vq10-guides");
  GetColorPrefs().ResetToDefaults();
  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path path =
      kept != nullptr ? fs::path(kept) / "guides.png" : fs::path(folder.Root().string()) / "guides.png";
  drawingtest::GraphicTestOwner owner;
  drawingtest::WindowlessHolder holder;
  owner.holder = &holder;
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    // The plot border and a red limit line across the plot at y 3000.
    for (const auto& [a, b] : {std::pair<OoPoint, OoPoint>{{2000, 1000}, {9040, 1000}},
                               {{9040, 1000}, {9040, 8040}},
                               {{9040, 8040}, {2000, 8040}},
                               {{2000, 8040}, {2000, 1000}}}) {
      TLine border(a, b, OoColor());
      border.Draw(dc);
    }
    TLine limit({0, 3000}, {10000, 3000}, OoColor(255, 0, 0));
    limit.SetGraph(&owner);
    limit.ClipToPlotArea();
    limit.SetLineWidth(30);
    limit.Draw(dc);
    // A movable guide line through (5500, 5500), turned to a slope of 1/2,
    // in blue with its pivot.
    TRotatingLine guide({3500, 6500}, {7500, 4500}, OoRect{2000, 1000, 9040, 8040});
    guide.SetGraph(&owner);
    guide.SetColor(OoColor(0, 0, 255));
    guide.Draw(dc);
    // A title above the plot, a turned axis title at the left, a highlighted
    // label in the plot.
    OoLabel title({5500, 1000}, "Guide lines", 0, 1.4, kAlignCenter, 0, kAlignBottom, 0);
    title.SetGraph(&owner);
    title.Draw(dc);
    OoLabel axis({500, 4500}, "Y axis", 900, 1.0, kAlignCenter, 5, kAlignTop, 1);
    axis.SetGraph(&owner);
    axis.Draw(dc);
    OoLabel hover({3000, 7000}, "Hover", 0, 1.0, kAlignLeft, 2, kAlignTop, 1);
    hover.SetGraph(&owner);
    hover.GetLabelText().SetHighlighted(true);
    hover.Draw(dc);
    // Two error bars: a plain red bar and the caps of a prediction interval.
    OoIBeam bar({4000, 5000}, 800, 600, 3, 2, 1, OoRect{2000, 1000, 9040, 8040}, 1, -1, 0, false, 20);
    bar.SetGraph(&owner);
    bar.Draw(dc);
    OoIBeam interval({8000, 5000}, 1000, 1000, 3, 2, 1, OoRect{2000, 1000, 9040, 8040}, -1, -1, kIntervalPrediction,
                     false, 20);
    interval.SetGraph(&owner);
    interval.Draw(dc);
    dc.BackEnd().Finish();
  }
  ASSERT_TRUE(fs::exists(path));
  // The limit line: red across the plot on row 300, nothing left of it.
  EXPECT_GT(CountPixels(path, OoRect{210, 298, 890, 303}, IsRed), 600);
  EXPECT_EQ(CountPixels(path, OoRect{0, 290, 195, 310}, IsRed), 0);
  // The guide line meets the plot's left edge at y 5500 + 3500 / 2 = 7250
  // and its right edge at 5500 - 3540 / 2 = 3730; its pivot is a disc.
  EXPECT_GT(CountPixels(path, OoRect{202, 715, 215, 735}, IsBlue), 5);
  EXPECT_GT(CountPixels(path, OoRect{890, 365, 903, 385}, IsBlue), 5);
  EXPECT_GT(CountPixels(path, OoRect{545, 545, 555, 555}, [](int r, int, int b) { return b > 100 && r < 50; }), 50);
  // The title stands above the plot; the turned axis title fills a tall,
  // narrow box left of the plot.
  EXPECT_GT(CountPixels(path, OoRect{400, 50, 700, 99}, IsDark), 50);
  EXPECT_GT(CountPixels(path, OoRect{40, 380, 90, 520}, IsDark), 30);
  EXPECT_EQ(CountPixels(path, OoRect{100, 380, 190, 520}, IsDark), 0);
  // The highlighted label has a tinted ground around its text.
  EXPECT_GT(CountPixels(path, OoRect{300, 700, 340, 725},
                        [](int r, int g, int b) { return IsNotWhite(r, g, b) && !IsDark(r, g, b); }),
            50);
  // The plain bar has a stem; the interval has caps only (below the guide
  // line, which crosses x 8000 at y 4250).
  EXPECT_GT(CountPixels(path, OoRect{398, 430, 403, 550}, IsRed), 100);
  EXPECT_GT(CountPixels(path, OoRect{785, 398, 815, 403}, IsNotWhite), 20);
  EXPECT_EQ(CountPixels(path, OoRect{797, 440, 803, 580}, IsNotWhite), 0);
}

}  // namespace

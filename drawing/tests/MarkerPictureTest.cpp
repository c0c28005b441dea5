// Markers drawn by the cairo back end into an image: their ink stays inside
// the box they are drawn in.
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

const OoColor kTeal(0, 128, 128);

// The box of the painted pixels of an image; count 0 when nothing is painted.
struct InkBox {
  int count = 0;
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
};

InkBox InkOf(const OoPixelRows& rows) {
  InkBox ink;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      if ((rows[y][x] >> 24) == 0) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// A PNG read back by cairo, one row of pixels per image row; empty when it
// cannot be read.
OoPixelRows ReadPng(const std::string& path) {
  OoPixelRows rows;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      rows.emplace_back(row, row + cairo_image_surface_get_width(image));
    }
  }
  cairo_surface_destroy(image);
  return rows;
}

// A 200 × 200 image over the logical window 0..10000: 50 units a pixel.
class MarkerPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetGraphPrefs().ResetToDefaults();
    dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{200, 200}, OoFileName("memory.image")));
  }
  void TearDown() override { GetGraphPrefs().ResetToDefaults(); }

  InkBox Ink() { return InkOf(dc.BackEnd().GetPixels()); }

  // Pixels 50 to 150 hold the box; antialiasing may touch the pixel on
  // either side of an edge.
  static void ExpectInside(const InkBox& ink, int widenedBy, int code) {
    const int margin = 1 + widenedBy / 50;
    EXPECT_GT(ink.count, 0) << code;
    EXPECT_GE(ink.left, 50 - margin) << code;
    EXPECT_GE(ink.top, 50 - margin) << code;
    EXPECT_LE(ink.right, 150 + margin) << code;
    EXPECT_LE(ink.bottom, 150 + margin) << code;
  }

  const OoRect box{2500, 2500, 7500, 7500};
  OoDC dc;
};

TEST_F(MarkerPictureTest, EveryShapeKeepsItsInkInsideItsBoxInAPngFile) {
  const testsupport::TempConfigFolder folder("vq10-markers");
  for (const int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -2, -11, -12, -13}) {
    const std::string path = (folder.Root() / ("marker" + std::to_string(code) + ".png")).string();
    {
      OoDC file;
      file.SetCairo(kDrawingFile, {200, 200}, OoFileName(path));
      file.BackEnd().SetPenWidth(40);
      file.DrawMarker(code, kTeal, box);
    }
    ExpectInside(InkOf(ReadPng(path)), 0, code);
  }
}

TEST_F(MarkerPictureTest, IntervalSamplesInDeviceUnitsAreOnePixelLines) {
  // The legend panel is drawn in device units, where the sample's pen of
  // width 1 is one pixel.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(std::int32_t{1}));
  for (const int code : {-6, -7, -8}) {
    SetUp();
    dc.BackEnd().SetMapMode(0);
    dc.DrawMarker(code, kTeal, {50, 50, 150, 150});
    const InkBox ink = Ink();
    EXPECT_GT(ink.count, 0) << code;
    // The line runs along y = 150 - 100 / 2 = 100, covering pixel rows 99
    // and 100 half each.
    EXPECT_GE(ink.left, 49) << code;
    EXPECT_LE(ink.right, 150) << code;
    EXPECT_GE(ink.top, 99) << code;
    EXPECT_LE(ink.bottom, 100) << code;
  }
}

TEST_F(MarkerPictureTest, ShapelessCodesPaintNothing) {
  for (const int code : {-1, -3, -4, -5, -9, -10, 10}) {
    SetUp();
    dc.DrawMarker(code, kTeal, box);
    EXPECT_EQ(Ink().count, 0) << code;
  }
}

TEST_F(MarkerPictureTest, HighlightedAndEmphasisedMarkersStayInTheirWidenedBoxes) {
  for (const int code : {0, 1, 7, -11, -12, -13}) {
    SetUp();
    dc.DrawMarkerOutlined(code, kTeal, box);
    ExpectInside(Ink(), 25, code);
    SetUp();
    dc.DrawMarkerRinged(code, kTeal, box);
    ExpectInside(Ink(), 50, code);
  }
}

TEST_F(MarkerPictureTest, IgnoredPointLeavesItsCentreBandsOpen) {
  // The chords cut two lens-shaped holes out of the disc: a point of each
  // hole is unpainted while the centre (on the bar) and the rim are painted.
  dc.DrawMarker(-11, kTeal, box);
  const OoPixelRows rows = dc.BackEnd().GetPixels();
  auto painted = [&](int x, int y) { return (rows[y][x] >> 24) != 0; };
  EXPECT_TRUE(painted(100, 100));
  EXPECT_TRUE(painted(52, 100));
  // The holes lie on either side of the bar, which runs from the upper left
  // to the lower right (the chords' angles are about -28 and 118 degrees,
  // and 152 and -62 degrees).
  EXPECT_FALSE(painted(120, 80));
  EXPECT_FALSE(painted(80, 120));
}

}  // namespace

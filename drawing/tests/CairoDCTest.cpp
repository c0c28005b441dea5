/*
 * Draws through CairoDC into files and in-memory images, then compares the bytes or pixels that
 * come out. A test builds a back end from a size and a file name, whose extension picks the
 * format, and draws in a logical window of 10000 × 10000 units stretched over the page unless it
 * changes the mapping. Pixels are read with GetPixels before Finish; a file appears on Finish or
 * when its owner goes out of scope, so most file tests draw in an inner block and read after it.
 * The drawing colours and the write-failure switch outlive a back end, so tests that change them
 * put them back.
 */
#include "drawing/dc/CairoDC.h"

#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/RichText.h"
#include "testsupport/FileContents.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::FileNamesIn;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

const OoColor kRed(255, 0, 0);
const OoColor kGreen(0, 255, 0);
const OoColor kBlue(0, 0, 255);
const OoColor kWhite(255, 255, 255);

// Premultiplied ARGB, as cairo stores it.
constexpr std::uint32_t kOpaqueRed = 0xFFFF0000u;

// The channels come back as stored, still multiplied by alpha: half-transparent red is 0x80800000,
// so Red gives 128 and not 255. Comparing a channel with 255 therefore also demands an opaque
// pixel.
int Alpha(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }
int Red(std::uint32_t pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
int Green(std::uint32_t pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
int Blue(std::uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }

// A PNG read back by cairo, one row of pixels per image row.
OoPixelRows ReadPng(const fs::path& path) {
  // Stays empty when the file is missing or is no PNG, so callers assert on the row count or the
  // ink before they index.
  OoPixelRows rows;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  // cairo answers a failed load with a surface in an error state, not with null, so the destroy
  // below is right on both paths while the pixel data may be read on success alone.
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
      // The stride is in bytes and may exceed four times the width, so the row offset is added to
      // the byte pointer before the cast.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      rows.emplace_back(row, row + cairo_image_surface_get_width(image));
    }
  }
  cairo_surface_destroy(image);
  return rows;
}

// The painted pixels: their count, the sum of their alpha and their box.
struct Ink {
  int count = 0;
  // Weighs antialiased pixels by their coverage, which makes it a finer measure of stroke weight
  // than the count.
  long alpha = 0;
  // The box starts inside out, so the first painted pixel sets all four sides. Without ink it
  // stays that way (left greater than right), so count has to be checked before the box means
  // anything.
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
};

// The box is inclusive: a single painted pixel at (3, 4) gives left = right = 3 and top = bottom =
// 4. Any alpha above 0 counts as ink, faint antialiased edges included.
Ink InkOf(const OoPixelRows& rows) {
  Ink ink;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
      const int alpha = Alpha(rows[y][x]);
      if (alpha == 0) continue;
      ++ink.count;
      ink.alpha += alpha;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// GoogleTest builds a new fixture for each test, so the folder listings compared below hold just
// what that test wrote.
class CairoDCTest : public ::testing::Test {
 protected:
  fs::path PathOf(const std::string& name) const { return fs::path(m_folder.Root().string()) / name; }
  fs::path Folder() const { return fs::path(m_folder.Root().string()); }

  // An image back end that is never written (its extension is no picture
  // format), for reading pixels.
  static std::unique_ptr<CairoDC> MakeImage(int width, int height) {
    return std::make_unique<CairoDC>(kDrawingFile, OoSize{width, height}, OoFileName("memory.image"));
  }

 private:
  testsupport::TempConfigFolder m_folder{"vq10-cairo"};
};

// ---------------------------------------------------------------- files

TEST_F(CairoDCTest, PdfInCapitalsIsAPdfOfThePageSize) {
  {
    // The upper-case extension has to select the PDF surface just as "pdf" does, and the file
    // keeps the name as it was given.
    CairoDC pdf(kDrawingFile, {800, 600}, OoFileName(PathOf("T.PDF").string()));
    pdf.SetPenColor(kRed);
    pdf.SetPenWidth(20);
    pdf.MoveTo(0, 0);
    pdf.LineTo(10000, 10000);
    // Finish comes before the status check because errors in writing the file show up there; an
    // empty status means success.
    pdf.Finish();
    EXPECT_EQ(pdf.GetStatus(), "");
  }
  const std::string bytes = ReadFileBytes(PathOf("T.PDF"));
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // The page box in points: the width and height given.
  EXPECT_NE(bytes.find("/MediaBox [ 0 0 800 600 ]"), std::string::npos);
}

// Goes through OoDC instead of a bare CairoDC and never calls Finish: the end of the inner block
// has to complete the file.
TEST_F(CairoDCTest, EpsWithAPageFillingBackground) {
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {800, 600}, OoFileName(PathOf("graph.eps").string()));
    // The fill covers the whole window and so the whole page, which makes the extent of the ink
    // equal to the page. The bounding box is then 0 0 800 600 by either measure.
    dc.BackEnd().FillRect({0, 0, 10000, 10000}, kWhite);
  }
  const std::string bytes = ReadFileBytes(PathOf("graph.eps"));
  ASSERT_FALSE(bytes.empty());
  // The EPSF mark at the end of the first line is what tells an encapsulated file from plain
  // PostScript.
  const std::string firstLine = bytes.substr(0, bytes.find('\n'));
  EXPECT_EQ(firstLine.substr(0, 5), "%!PS-");
  EXPECT_TRUE(firstLine.ends_with("EPSF-3.0")) << firstLine;
  EXPECT_NE(bytes.find("%%BoundingBox: 0 0 800 600"), std::string::npos);
}

TEST_F(CairoDCTest, SvgHasThePageSizeInPoints) {
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {800, 600}, OoFileName(PathOf("graph.svg").string()));
    // Covers a small part of the page, so the size checked below comes from the page and not from
    // the extent of the drawing.
    dc.BackEnd().FillRect({1000, 1000, 2000, 2000}, kBlue);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(PathOf("graph.svg").c_str()));
  const pugi::xml_node root = svg.document_element();
  EXPECT_STREQ(root.name(), "svg");
  EXPECT_STREQ(root.attribute("width").value(), "800pt");
  EXPECT_STREQ(root.attribute("height").value(), "600pt");
  EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 800 600");
}

// The whole extension has to match, not its beginning. An unknown one falls back to an image in
// memory, and finishing that is no error: the status stays empty and the folder too.
TEST_F(CairoDCTest, AnExtensionThatOnlyBeginsWithPdfWritesNothing) {
  {
    CairoDC image(kDrawingFile, {100, 100}, OoFileName(PathOf("x.pdfx").string()));
    image.FillRect({0, 0, 10000, 10000}, kRed);
    EXPECT_EQ(image.GetPixels().size(), 100u);  // an image in memory
    image.Finish();
    EXPECT_EQ(image.GetStatus(), "");
  }
  EXPECT_TRUE(FileNamesIn(Folder()).empty());
}

// 1000 × 1000 pixels over the 10000 window: ten logical units a pixel, so the
// last ten units on each axis are pixel 999.
TEST_F(CairoDCTest, PngMapsTheWindowCornerToTheLastPixel) {
  {
    CairoDC png(kDrawingFile, {1000, 1000}, OoFileName(PathOf("corner.png").string()));
    png.FillRect({9990, 9990, 10000, 10000}, kRed);
    // Reads the pixels while the back end is alive. The row lengths are asserted too, since they
    // show that the width is right and not just the height.
    const OoPixelRows rows = png.GetPixels();
    ASSERT_EQ(rows.size(), 1000u);
    for (const auto& row : rows) ASSERT_EQ(row.size(), 1000u);
    EXPECT_FALSE(fs::exists(PathOf("corner.png")));  // written by Finish only
  }
  const OoPixelRows rows = ReadPng(PathOf("corner.png"));
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows[999][999], kOpaqueRed);
  // The neighbours cover units 9980 to 9990 on at least one axis, so ink there would mean that the
  // fill's edge was rounded outwards.
  EXPECT_EQ(rows[998][998], 0u);
  EXPECT_EQ(rows[999][998], 0u);
}

// ---------------------------------------------------------------- bad targets

TEST_F(CairoDCTest, MissingFolderLeavesNoFileAndSaysWhy) {
  // The folder is never created, so opening the output fails. The back end must neither make the
  // folder itself nor fail silently: its status names the full path and the system's reason.
  const fs::path target = PathOf("missing") / "T.pdf";
  CairoDC pdf(kDrawingFile, {100, 100}, OoFileName(target.string()));
  pdf.FillRect({0, 0, 5000, 5000}, kRed);
  pdf.Finish();
  EXPECT_FALSE(fs::exists(PathOf("missing")));
  EXPECT_NE(pdf.GetStatus().find(target.string()), std::string::npos) << pdf.GetStatus();
  EXPECT_NE(pdf.GetStatus().find("No such file or directory"), std::string::npos) << pdf.GetStatus();
}

TEST_F(CairoDCTest, ParentThatIsAFileLeavesItAlone) {
  WriteFileBytes(PathOf("plain.txt"), "text");
  CairoDC png(kDrawingFile, {10, 10}, OoFileName((PathOf("plain.txt") / "T.png").string()));
  png.FillRect({0, 0, 10000, 10000}, kRed);
  png.Finish();
  EXPECT_EQ(ReadFileBytes(PathOf("plain.txt")), "text");
  // The listing also shows that no temporary file is left beside the target.
  EXPECT_EQ(FileNamesIn(Folder()), std::vector<std::string>{"plain.txt"});
  EXPECT_NE(png.GetStatus().find("Not a directory"), std::string::npos) << png.GetStatus();
}

// A rewrite whose bytes cannot be made (the write of cairo's output fails)
// keeps the old file as it was.
TEST_F(CairoDCTest, FailedRewriteKeepsTheOldFile) {
  // Runs once per format, because vector and image output are produced by different cairo calls
  // and each has to spare the old file.
  for (const char* name : {"old.svg", "old.png", "old.pdf"}) {
    WriteFileBytes(PathOf(name), "old bytes");
    {
      CairoDC dc(kDrawingFile, {50, 50}, OoFileName(PathOf(name).string()));
      dc.FillRect({0, 0, 10000, 10000}, kRed);
      // The switch is static and so acts on all back ends. It is cleared right after Finish,
      // before this one is destroyed and before the next round writes its old file.
      CairoDC::SetOutputWriteFailure(true);
      dc.Finish();
      CairoDC::SetOutputWriteFailure(false);
      EXPECT_NE(dc.GetStatus(), "") << name;
    }
    // Read after the block, when the switch is off again: destroying the back end must not make up
    // for the failed write either.
    EXPECT_EQ(ReadFileBytes(PathOf(name)), "old bytes") << name;
  }
  EXPECT_EQ(FileNamesIn(Folder()), (std::vector<std::string>{"old.pdf", "old.png", "old.svg"}));
}

// Removing the file between the two calls makes a second write visible, since it would bring the
// file back. A finished image also has no pixels to hand out, and asking for them leaves the
// status empty.
TEST_F(CairoDCTest, SecondFinishDoesNothing) {
  CairoDC png(kDrawingFile, {10, 10}, OoFileName(PathOf("once.png").string()));
  png.Finish();
  ASSERT_TRUE(fs::exists(PathOf("once.png")));
  fs::remove(PathOf("once.png"));
  png.Finish();
  EXPECT_FALSE(fs::exists(PathOf("once.png")));
  EXPECT_TRUE(png.GetPixels().empty());
  EXPECT_EQ(png.GetStatus(), "");
}

// ---------------------------------------------------------------- mapping

TEST_F(CairoDCTest, MappingAndScaleRatio) {
  // Twice as wide as high, so a unit is 0.2 pixel across but 0.1 pixel down; the ratio is the
  // vertical scale over the horizontal one.
  const auto image = MakeImage(2000, 1000);
  EXPECT_EQ(image->GetWindow(), (OoRect{0, 0, 10000, 10000}));
  EXPECT_EQ(image->GetViewport(), (OoRect{0, 0, 2000, 1000}));
  // (10000 / 10000) × (1000 / 2000)
  EXPECT_DOUBLE_EQ(image->GetScaleRatio(), 0.5);
  image->SetMapMode(1);
  EXPECT_EQ(image->GetWindow(), (OoRect{0, 0, 10000, 10000}));
  // Mode 1 left the window alone, while mode 0 makes one unit one pixel on both axes: (2000 /
  // 1000) × (1000 / 2000) = 1.
  image->SetMapMode(0);  // the window becomes the viewport
  EXPECT_EQ(image->GetWindow(), (OoRect{0, 0, 2000, 1000}));
  EXPECT_DOUBLE_EQ(image->GetScaleRatio(), 1.0);
  // In device units the pixel at (1500, 700) is (1500, 700).
  image->FillRect({1500, 700, 1501, 701}, kRed);
  // Right and bottom are exclusive, so a rectangle from 1500 to 1501 paints exactly one pixel.
  const OoPixelRows rows = image->GetPixels();
  EXPECT_EQ(rows[700][1500], kOpaqueRed);
  EXPECT_EQ(InkOf(rows).count, 1);
}

TEST_F(CairoDCTest, ViewportMovesAndScalesTheWindow) {
  const auto image = MakeImage(100, 100);
  image->SetViewport({50, 50, 100, 100});  // the window over the bottom-right quarter
  image->FillRect({0, 0, 10000, 10000}, kRed);
  const Ink ink = InkOf(image->GetPixels());
  // The 10000 units now cover 50 pixels on each axis, from 50 up to but not including 100.
  EXPECT_EQ(ink.count, 50 * 50);
  EXPECT_EQ(ink.left, 50);
  EXPECT_EQ(ink.top, 50);
  // A window without extent keeps the mapping (and the picture) as it was.
  image->SetWindow({0, 0, 0, 10000});
  // A width of 0 would put a zero into the scale; the request is ignored, and the ratio stays
  // (10000 / 10000) × (50 / 50) = 1.
  EXPECT_DOUBLE_EQ(image->GetScaleRatio(), 1.0);
  image->SetWindow({0, 0, 10000, 10000});
  // Lands on pixels 50 to 59, over red that is already there, so the count must not change. Had
  // the mapping gone back to the full image, it would cover pixels 0 to 19 and add 400.
  image->FillRect({0, 0, 2000, 2000}, kBlue);
  EXPECT_EQ(InkOf(image->GetPixels()).count, 50 * 50);
}

// ---------------------------------------------------------------- shapes

TEST_F(CairoDCTest, GradientPolygonOfThreeToTenPoints) {
  const auto image = MakeImage(100, 100);
  const std::vector<OoPoint> eleven(11, OoPoint{5000, 5000});
  const std::vector<OoColor> colors(11, kRed);
  image->GradientPolygon(std::span(eleven).first(2), colors);
  image->GradientPolygon(eleven, colors);
  EXPECT_EQ(InkOf(image->GetPixels()).count, 0);

  // One triangle over the top-left half: each corner keeps its colour.
  const std::vector<OoPoint> triangle = {{0, 0}, {10000, 0}, {0, 10000}};
  // The colours belong to the points in order: red at the top left, green at the top right, blue
  // at the bottom left.
  image->GradientPolygon(triangle, std::vector<OoColor>{kRed, kGreen, kBlue});
  const OoPixelRows rows = image->GetPixels();
  // The samples sit a pixel or two inside the corners, where the other colours still mix in. With
  // linear blending the centre of pixel (97, 1) has 97.5 percent green, about 249, and some 6 of
  // red and blue together, hence the limits 240 and 15.
  const std::uint32_t nearRed = rows[1][1];
  const std::uint32_t nearGreen = rows[1][97];
  const std::uint32_t nearBlue = rows[97][1];
  EXPECT_GT(Red(nearRed), 240);
  EXPECT_LT(Green(nearRed) + Blue(nearRed), 15);
  EXPECT_GT(Green(nearGreen), 240);
  EXPECT_LT(Red(nearGreen) + Blue(nearGreen), 15);
  EXPECT_GT(Blue(nearBlue), 240);
  EXPECT_LT(Red(nearBlue) + Green(nearBlue), 15);
  EXPECT_EQ(rows[98][98], 0u);  // outside the triangle
}

// Dashes of 50 units on and 50 off, in device units here.
TEST_F(CairoDCTest, DottedLineLeavesTheDashSet) {
  const auto image = MakeImage(200, 100);
  image->SetMapMode(0);
  // Without antialiasing a pixel is either painted in full or not at all, so the exact comparisons
  // below hold at the dash ends and edges.
  image->SetAntialias(false);
  image->SetPenColor(kRed);
  image->SetPenWidth(2);
  image->DottedLine(0, 10, 200, 10);
  // No pen style is set in between: this line must come out dashed as well, because DottedLine
  // leaves its dashes in force until SetPenStyle(0).
  image->MoveTo(0, 30);
  image->LineTo(200, 30);
  image->SetPenStyle(0);
  image->MoveTo(0, 50);
  image->LineTo(200, 50);
  const OoPixelRows rows = image->GetPixels();
  // Pixel 25 lies in the first dash (0 to 50), 75 in the gap and 125 in the second dash (100 to
  // 150).
  for (const int y : {10, 30}) {
    EXPECT_EQ(rows[y][25], kOpaqueRed) << y;
    EXPECT_EQ(rows[y][75], 0u) << y;
    EXPECT_EQ(rows[y][125], kOpaqueRed) << y;
  }
  // The same column that is a gap in the dashed lines is painted here, so the line is solid again.
  EXPECT_EQ(rows[50][75], kOpaqueRed);
}

TEST_F(CairoDCTest, NoneColoursPaintNothingButUseThePath) {
  const auto image = MakeImage(100, 100);
  image->SetMapMode(0);
  image->SetBrushColor(OoColor::None());
  image->SetPenColor(kRed);
  image->SetPenWidth(2);
  image->Rectangle(10, 10, 50, 50);  // outline only
  OoPixelRows rows = image->GetPixels();
  // A pen of width 2 centred on y = 10 covers rows 9 and 10. The middle of the rectangle stays
  // empty because the brush is none.
  EXPECT_EQ(rows[10][30], kOpaqueRed);
  EXPECT_EQ(rows[30][30], 0u);

  // A none pen consumes the line's path: the next stroke draws only itself.
  image->SetPenColor(OoColor::None());
  image->MoveTo(0, 80);
  image->LineTo(100, 80);
  image->SetPenColor(kBlue);
  image->MoveTo(0, 90);
  image->LineTo(100, 90);
  rows = image->GetPixels();
  // If the path of the none-pen line were still pending, the blue stroke would draw it too and row
  // 80 would have ink.
  EXPECT_EQ(Alpha(rows[80][50]), 0);
  EXPECT_EQ(Blue(rows[90][50]), 255);
}

TEST_F(CairoDCTest, PolyPolygonFillsEachPolygonWithoutOutline) {
  const auto image = MakeImage(100, 100);
  image->SetMapMode(0);
  image->SetBrushColor(kRed);
  image->SetPenColor(kBlue);
  image->SetPenWidth(4);
  // One flat list for both shapes; the counts 4 and 3 cut it into a square and a triangle. Without
  // counts there is nothing to cut, and the call answers false.
  const std::vector<OoPoint> points = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {60, 60}, {90, 60}, {90, 90}};
  EXPECT_FALSE(image->PolyPolygon(points, {}));
  EXPECT_TRUE(image->PolyPolygon(points, std::vector<int>{4, 3}));
  const OoPixelRows rows = image->GetPixels();
  EXPECT_EQ(rows[20][20], kOpaqueRed);
  // Pixel (88, 62) is inside the triangle, close to its right angle at (90, 60); this holds only
  // if the second polygon starts at the fifth point.
  EXPECT_EQ(rows[62][88], kOpaqueRed);
  EXPECT_EQ(Blue(rows[10][20]), 0);  // no pen on the edges
  EXPECT_EQ(rows[40][40], 0u);
}

TEST_F(CairoDCTest, PolyPolygonFillsOnePathUnderTheEvenOddRule) {
  const auto image = MakeImage(100, 100);
  image->SetMapMode(0);
  image->SetBrushColor(kRed);
  image->SetPenColor(OoColor::None());
  // Two squares overlapping in (40, 40)-(60, 60): covered twice, left empty.
  const std::vector<OoPoint> points = {{10, 10}, {60, 10}, {60, 60}, {10, 60}, {40, 40}, {90, 40}, {90, 90}, {40, 90}};
  // Both squares run in the same direction, so the nonzero rule would count 2 in the overlap and
  // fill it, as would filling them one after the other. The empty centre comes from one path under
  // the even-odd rule.
  EXPECT_TRUE(image->PolyPolygon(points, std::vector<int>{4, 4}));
  const OoPixelRows rows = image->GetPixels();
  EXPECT_EQ(rows[20][20], kOpaqueRed);
  EXPECT_EQ(rows[80][80], kOpaqueRed);
  EXPECT_EQ(rows[50][50], 0u);
  EXPECT_EQ(rows[20][80], 0u);
}

TEST_F(CairoDCTest, EllipseInsideAPathOnlyJoinsIt) {
  const auto image = MakeImage(100, 100);
  image->SetMapMode(0);
  image->SetBrushColor(kRed);
  // Between BeginPath and EndPath shapes collect without being painted, and EndPath keeps them;
  // the ink appears with FillPath, in the brush colour.
  image->BeginPath();
  image->Ellipse(10, 10, 90, 90);
  image->EndPath();
  EXPECT_EQ(InkOf(image->GetPixels()).count, 0);
  image->FillPath();
  const OoPixelRows rows = image->GetPixels();
  EXPECT_EQ(rows[50][50], kOpaqueRed);
  // The centre of this pixel is 37.5 from (50, 50) on both axes, about 53 away, while the radius
  // is 40.
  EXPECT_EQ(rows[12][12], 0u);  // outside the circle, inside its box
  // A flat ellipse draws nothing and leaves the context usable.
  EXPECT_TRUE(image->Ellipse(10, 10, 10, 90));
  // Scaling a circle to width 0 would give cairo a matrix it cannot invert, and its error state
  // would swallow all later drawing. This fill shows that the context still draws.
  image->FillRect({0, 0, 1, 1}, kBlue);
  EXPECT_EQ(Blue(image->GetPixels()[0][0]), 255);
}

// 12.5 percent of the highlight colour (0, 0, 160) over nothing: alpha
// 0.125 × 255 = 31.9, premultiplied blue 160 × 0.125 = 20.
TEST_F(CairoDCTest, TranslucentRectUsesTheHighlightColour) {
  // Starts from the current colours so that the fields not set here keep their values.
  OoDrawingColors colors = GetDrawingColors();
  colors.highlightedCell = OoColor(0, 0, 160);
  colors.transparencyPercent = 12.5;
  SetDrawingColors(colors);
  const auto image = MakeImage(10, 10);
  image->TranslucentRect({0, 0, 10000, 10000});
  const std::uint32_t pixel = image->GetPixels()[5][5];
  // The colours are process-wide, so they go back as soon as the pixel is taken and later tests
  // see the defaults.
  ResetDrawingSettings();
  EXPECT_NEAR(Alpha(pixel), 32, 1);
  EXPECT_NEAR(Blue(pixel), 20, 1);
  EXPECT_EQ(Red(pixel), 0);
}

// ---------------------------------------------------------------- text

TEST_F(CairoDCTest, VerticalTextExtentExchangesAndScales) {
  OoDC dc;
  dc.SetBackEnd(MakeImage(2000, 1000));
  dc.SetFont(OoFontSpec("Liberation Sans", 400, false));
  // Liberation Sans (as Arial): ascent 1854, descent 434 and line gap 67 of
  // 2048 units an em; at an em of 400 the line is 2355 × 400 / 2048 = 459.96.
  const int lineHeight = 459;
  // The extent is cut to whole units, not rounded: 459.96 gives 459. Empty text has no width but
  // still a full line height.
  EXPECT_EQ(dc.BackEnd().GetTextExtent(""), (OoSize{0, lineHeight}));
  dc.SetTextRotation(900);
  // Vertical text exchanges the two sides, and the line height, now across, is multiplied by the
  // ratio 1000 / 2000: 459 × 0.5 = 229.5, cut to 229.
  EXPECT_EQ(dc.BackEnd().GetTextExtent(""), (OoSize{static_cast<int>(lineHeight * 0.5), 0}));
  // Horizontal text is squeezed by the ratio; vertical text is as long as
  // it is wide when horizontal at ratio 1.
  dc.SetTextRotation(0);
  const OoSize across = dc.BackEnd().GetTextExtent("Width");
  dc.SetTextRotation(2700);
  const OoSize down = dc.BackEnd().GetTextExtent("Width");
  // Both extents are whole numbers, so the halves can differ by a rounding step; the tolerance of
  // 1 absorbs it.
  EXPECT_NEAR(across.width, down.height * 0.5, 1);
}

// Bottom-right alignment: the text ends at the corner, not clipped.
TEST_F(CairoDCTest, DrawTextBottomRightPutsTheInkBeforeTheCorner) {
  const fs::path path = PathOf("text.png");
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(path.string()));
    dc.SetFont(OoFontSpec("Liberation Sans", 400, false));
    dc.SetTextAlign(kAlignRight, kAlignBottom);
    dc.BackEnd().SetTextColor(kBlue);
    dc.BackEnd().DrawText("Wide text g", {5000, 5000, 5100, 5100}, true);
  }
  // At ten units a pixel the corner (5100, 5100) is pixel 510 and the em is 40 pixels. The
  // rectangle is just 10 pixels wide, far narrower than the text.
  const Ink ink = InkOf(ReadPng(path));
  ASSERT_GT(ink.count, 0);
  EXPECT_LE(ink.right, 510);
  EXPECT_LE(ink.bottom, 510);
  EXPECT_GE(ink.right, 505);   // "g" ends within its side bearing of the corner
  EXPECT_GE(ink.bottom, 500);  // its descender reaches below the baseline
  EXPECT_LT(ink.left, 400);    // far outside the rectangle: not clipped
}

// Gives each text a fresh image of the same size, so the ink of two calls can be compared. Map
// mode 0 makes the font size a size in pixels.
Ink InkOfText(const OoFontSpec& font, const std::string& text) {
  OoDC dc;
  dc.SetBackEnd(std::make_unique<CairoDC>(kDrawingFile, OoSize{600, 200}, OoFileName("text.image")));
  dc.BackEnd().SetMapMode(0);
  dc.SetFont(font);
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  dc.TextOut(text, {10, 10});
  return InkOf(dc.BackEnd().GetPixels());
}

TEST_F(CairoDCTest, BoldIsHeavierAndItalicIsNot) {
  OoFontSpec regular("Liberation Sans", 40, false);
  OoFontSpec bold(regular);
  bold.SetStyle(kRichBold, true);
  OoFontSpec italic(regular);
  italic.SetStyle(kRichItalic, true);
  const std::string text = "Response surface";
  // Compares summed alpha and not pixel counts, so that thin antialiased edges do not weigh as
  // much as full strokes.
  const double regularInk = static_cast<double>(InkOfText(regular, text).alpha);
  const double boldInk = static_cast<double>(InkOfText(bold, text).alpha);
  const double italicInk = static_cast<double>(InkOfText(italic, text).alpha);
  // Guards the divisions below: without ink the ratios would mean nothing.
  ASSERT_GT(regularInk, 0);
  // The two bands do not overlap: bold needs more than 1.25 times the regular ink and italic at
  // most 1.12, so an italic drawn as bold fails.
  EXPECT_GT(boldInk / regularInk, 1.25);
  EXPECT_NEAR(italicInk / regularInk, 1.0, 0.12);
}

TEST_F(CairoDCTest, TextAfterLinesKeepsTheTextColour) {
  OoDC dc;
  dc.SetBackEnd(MakeImage(300, 100));
  DCImp& imp = dc.BackEnd();
  imp.SetMapMode(0);
  dc.SetFont(OoFontSpec("Liberation Sans", 40, false));
  imp.SetTextColor(kBlue);
  // cairo has one current source for strokes, fills and text alike. The red line drawn last would
  // colour the text unless the text colour is set again for it.
  imp.SetPenColor(kRed);
  imp.MoveTo(0, 95);
  imp.LineTo(300, 95);
  imp.SetBkColor(kWhite);
  dc.SetTextAlign(kAlignLeft, kAlignTop);
  dc.TextOut("MMM", {10, 10});
  const OoPixelRows rows = imp.GetPixels();
  int blue = 0;
  int other = 0;
  // Stops above the red line at y = 95, whose pixels would otherwise count as other.
  for (int y = 0; y < 80; ++y) {
    for (const std::uint32_t pixel : rows[y]) {
      // Edge pixels are skipped because their premultiplied blue is below 255 even in the right
      // colour. White has blue 255 but also red 255, so a painted background would land in other
      // as well.
      if (Alpha(pixel) < 255) continue;
      (Blue(pixel) == 255 && Red(pixel) == 0 ? blue : other) += 1;
    }
  }
  EXPECT_GT(blue, 100);
  EXPECT_EQ(other, 0);
}

}  // namespace

// Point markers and legend samples of the drawing facade, on a back end that
// writes down what it is asked to draw.
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
std::string Box(int l, int t, int r, int b) { return Point(l, t) + Point(r, b); }
// Six fixed decimals turn the angles into text that compares exactly, so a quarter turn of pi / 2
// always reads 1.570796 and rounding in the last bits of a double cannot fail a test.
std::string Angle(double a) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", a);
  return text;
}

// Writes down the drawing calls and the pen and brush settings.
class LoggingBackEnd : public DCImp {
 public:
  // The log is borrowed, not owned, so the vector has to outlive the back end. The fixture below
  // sees to this by declaring its log before the OoDC that holds the back end.
  explicit LoggingBackEnd(std::vector<std::string>& log) : DCImp(kDrawingMemory), m_log(log) {}

  OoDeviceContext* GetHandle() const override { return nullptr; }
  void Finish() override {}
  OoPixelRows GetPixels() override { return {}; }
  void MoveTo(int x, int y) override { Log("MoveTo " + Point(x, y)); }
  void LineTo(int x, int y) override { Log("LineTo " + Point(x, y)); }
  void Rectangle(int l, int t, int r, int b) override { Log("Rectangle " + Box(l, t, r, b)); }
  void FocusRect(const OoRect&) override { Log("FocusRect"); }
  bool Ellipse(int l, int t, int r, int b) override {
    Log("Ellipse " + Box(l, t, r, b));
    return true;
  }
  // This call, like Arc, DottedLine, Polyline, PolyPolygon and the fills, is logged by name
  // without its coordinates. A marker that started to use one would still fail its comparison, but
  // the log would not show where it drew.
  bool PieByPoints(int, int, int, int, int, int, int, int) override {
    Log("PieByPoints");
    return true;
  }
  bool PieByAngles(int l, int t, int r, int b, double start, double end) override {
    Log("Pie " + Box(l, t, r, b) + " " + Angle(start) + " " + Angle(end));
    return true;
  }
  bool Arc(int, int, int, int, int, int, int, int) override {
    Log("Arc");
    return true;
  }
  bool Chord(int l, int t, int r, int b, double start, double end) override {
    Log("Chord " + Box(l, t, r, b) + " " + Angle(start) + " " + Angle(end));
    return true;
  }
  bool Polygon(std::span<const OoPoint> points) override {
    std::string call = "Polygon ";
    for (const OoPoint& p : points) call += Point(p.x, p.y);
    Log(call);
    return true;
  }
  bool BeginPath() override {
    Log("BeginPath");
    return true;
  }
  bool EndPath() override {
    Log("EndPath");
    return true;
  }
  bool StrokePath() override {
    Log("StrokePath");
    return true;
  }
  bool FillPath() override {
    Log("FillPath");
    return true;
  }
  bool StrokeAndFillPath() override {
    Log("StrokeAndFillPath");
    return true;
  }
  int DottedLine(int, int, int, int) override {
    Log("DottedLine");
    return 0;
  }
  void PlayMetafile(const OoMetafilePicture&, const OoRect&) override {}
  bool Polyline(std::span<const OoPoint>) override {
    Log("Polyline");
    return true;
  }
  bool PolyPolygon(std::span<const OoPoint>, std::span<const int>) override {
    Log("PolyPolygon");
    return true;
  }
  void SelectFont(bool) override {}
  OoColor SetTextColor(OoColor color) override { return color; }
  // The override has to store the colour itself, since PenColor() reads m_penColor back. The same
  // holds for m_penStyle in SetPenStyle.
  void SetPenColor(OoColor color) override {
    m_penColor = color;
    Log("Pen " + Hex(color));
  }
  void SetBrushColor(OoColor color) override {
    brush = color;
    Log("Brush " + Hex(color));
  }
  OoColor SetBkColor(OoColor color) override { return color; }
  int SetPenWidth(int width) override {
    Log("Width " + std::to_string(width));
    return width;
  }
  // Returns the style just set, not the one before it. The closing "Style 0" that the interval
  // test expects after a style 1, 2 or 3 can therefore not come from this return value.
  int SetPenStyle(int style) override {
    m_penStyle = style;
    Log("Style " + std::to_string(style));
    return style;
  }
  // Raster operation, mapping mode, window, viewport and clipping calls leave no entry, so no
  // expected log in these tests notices a change in their use.
  int SetRop(int code) override { return code; }
  void SetMapMode(int) override {}
  void SetWindow(const OoRect&) override {}
  OoRect GetWindow() const override { return {}; }
  void SetViewport(const OoRect&) override {}
  OoRect GetViewport() const override { return {}; }
  double GetScaleRatio() const override { return 1.0; }
  void FillRect(const OoRect&, OoColor) override { Log("FillRect"); }
  void GradientRect(const OoRect&, OoColor, OoColor, bool) override { Log("GradientRect"); }
  void GradientPolygon(std::span<const OoPoint>, std::span<const OoColor>) override { Log("GradientPolygon"); }
  void InvertRect(const OoRect&) override {}
  void TranslucentRect(const OoRect&) override {}
  int IntersectClipRect(const OoRect&) override { return 0; }
  OoSize GetTextExtent(const std::string&) override { return {}; }
  OoSize GetRichTextExtent(const std::string&) override { return {}; }
  void DrawRichText(const std::string&, const OoRect&) override {}
  void TextOut(const std::string&, const OoPoint&) override { Log("TextOut"); }
  int DrawText(const std::string&, const OoRect&, bool) override { return 0; }
  OoRect DrawTextCalcRect(const std::string&, const OoRect& rect) override { return rect; }

  // Red sits in the low byte and blue in the high one: OoColor(0, 128, 128) has blue 80, green 80
  // and red 00 and is written "808000". The zero padding keeps black at six digits.
  static std::string Hex(OoColor color) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", color.Value());
    return text;
  }
  OoColor PenColor() const { return m_penColor; }
  int PenStyle() const { return m_penStyle; }
  // Starts as no colour, so a check against a real brush colour can only pass after SetBrushColor
  // has run.
  OoColor brush = OoColor::None();

 private:
  void Log(const std::string& call) { m_log.push_back(call); }
  std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

// Colours as the back end writes them (0xBBGGRR).
const OoColor kTeal(0, 128, 128);
const std::string kTealHex = "808000";
const std::string kBlackHex = "000000";
const std::string kWhiteHex = "FFFFFF";

// Joins an OoDC to a logging back end. The dc owns the back end, the fixture keeps a plain pointer
// to it for reading pen and brush, and both write to and read from the one log.
class MarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto imp = std::make_unique<LoggingBackEnd>(log);
    // The pointer has to be taken before the move, which leaves imp empty. It stays valid as long
    // as dc keeps this back end, so a test must not call SetBackEnd again and then use it.
    backEnd = imp.get();
    dc.SetBackEnd(std::move(imp));
  }
  // The graph preferences are shared by the whole process. Resetting them here, and not at the end
  // of the test that changes them, also covers a test that stops early at a failed assertion.
  void TearDown() override { GetGraphPrefs().ResetToDefaults(); }

  // The calls after the pen and brush of one marker.
  Log Shape(int code, OoColor brush, const OoRect& rect) {
    log.clear();
    dc.DrawMarker(code, brush, rect);
    EXPECT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Pen " + kBlackHex) << code;
    EXPECT_EQ(log[1], "Brush " + LoggingBackEnd::Hex(brush)) << code;
    // The pen and brush entries were checked above and are cut off, so callers compare the shape
    // alone. An empty result means that the code drew nothing.
    return Log(log.begin() + 2, log.end());
  }

  // Members are destroyed in reverse order, so dc and the back end inside it go before the log
  // they refer to. Keep log declared ahead of dc.
  Log log;
  LoggingBackEnd* backEnd = nullptr;
  OoDC dc;
};

TEST_F(MarkerTest, PlainShapesOfTheTable) {
  // With w6 = 10 the arms of the plus (code 3) run from 30 - 10 = 20 to 30 + 10 = 40 in both
  // directions, and the saltire (code 4) uses the same steps around the centre.
  const OoRect box{0, 0, 60, 60};  // centre (30, 30), w6 = h6 = 10
  struct Case {
    int code;
    std::string call;
  };
  // The order of the points is part of the shape. Code 5 goes down the left side, crosses to the
  // upper right corner and goes down the right side, so its outline crosses itself at the centre;
  // the same four corners taken in turn would give a plain square.
  const Case cases[] = {
      {0, "Rectangle (0,0)(60,60)"},
      {1, "Polygon (0,60)(30,0)(60,60)"},
      {2, "Polygon (30,0)(0,30)(30,60)(60,30)"},
      {3, "Polygon (20,0)(20,20)(0,20)(0,40)(20,40)(20,60)(40,60)(40,40)(60,40)(60,20)(40,20)(40,0)"},
      {4, "Polygon (0,10)(20,30)(0,50)(10,60)(30,40)(50,60)(60,50)(40,30)(60,10)(50,0)(30,20)(10,0)"},
      {5, "Polygon (0,0)(0,60)(60,0)(60,60)"},
      {6, "Polygon (0,0)(0,30)(30,60)(60,30)(60,0)(30,30)"},
      {7, "Ellipse (0,0)(60,60)"},
      {-2, "Ellipse (0,0)(60,60)"},
      {8, "Polygon (60,60)(60,0)(0,30)"},
      {9, "Polygon (0,60)(0,0)(60,30)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shape(c.code, kTeal, box), Log{c.call}) << c.code;
}

// In a box at the origin the right edge equals the width, which hides a mix-up of the two. Here
// the left tip must come out at y = 2000 + 100 / 2 = 2050.
TEST_F(MarkerTest, TriangleLeftInAnOffsetBox) {
  EXPECT_EQ(Shape(8, kTeal, {1000, 2000, 1100, 2100}), Log{"Polygon (1100,2100)(1100,2000)(1000,2050)"});
}

TEST_F(MarkerTest, ArmsOfANarrowPlusAndSaltireStayOneUnitWide) {
  // 5 units: (r - l) / 6 = 0, held at 1; centre (2, 2).
  const OoRect narrow{0, 0, 5, 5};
  // Held at 1, the arm spans 2 - 1 = 1 to 2 + 1 = 3. With the truncated 0 both sides of each arm
  // would fall on the centre line and the shape would have no area.
  EXPECT_EQ(Shape(3, kTeal, narrow), Log{"Polygon (1,0)(1,1)(0,1)(0,3)(1,3)(1,5)(3,5)(3,3)(5,3)(5,1)(3,1)(3,0)"});
  EXPECT_EQ(Shape(4, kTeal, narrow), Log{"Polygon (0,1)(1,2)(0,4)(1,5)(2,3)(4,5)(5,4)(3,2)(5,1)(4,0)(2,1)(1,0)"});
}

TEST_F(MarkerTest, CodesWithoutAShapeOnlySetPenAndBrush) {
  // The codes skipped between these do draw: -2 is an ellipse, -6 to -8 are line samples and -11
  // to -13 have tests of their own. Even without a shape the pen turns black and the brush takes
  // the given colour.
  for (const int code : {-1, -3, -4, -5, -9, -10, -14, 10, 99}) {
    EXPECT_TRUE(Shape(code, kTeal, {0, 0, 60, 60}).empty()) << code;
    EXPECT_EQ(backEnd->PenColor(), OoColor(0, 0, 0)) << code;
    EXPECT_EQ(backEnd->brush, kTeal) << code;
  }
}

// The chord ends lie 0.3 radian to either side of the diagonal through -pi / 4 and 3 pi / 4:
// -0.785398 + 0.3 = -0.485398 and 2.356194 - 0.3 = 2.056194 for the first. The two chords thus
// leave a slanting band between them. Everything is inside one path, stroked and filled once at
// the end.
TEST_F(MarkerTest, IgnoredPointIsOnePathWithTwoChords) {
  // Chords of the ellipse inset by 80 / 8 = 10.
  const Log expected = {"BeginPath",
                        "Ellipse (0,0)(80,80)",
                        "Chord (10,10)(70,70) -0.485398 2.056194",
                        "Chord (10,10)(70,70) 2.656194 -1.085398",
                        "EndPath",
                        "StrokeAndFillPath"};
  EXPECT_EQ(Shape(-11, kTeal, {0, 0, 80, 80}), expected);
}

// The inset gives (20,20)(80,80), and each quarter then moves along its own middle direction: up,
// left, down and right. The first becomes (20,10)(80,70). The quarters meet at odd multiples of pi
// / 4, and the last one ends at 0.785398 because its sweep passes through zero.
TEST_F(MarkerTest, MissingPointIsOnePathWithFourPushedQuarters) {
  // Quarters of the ellipse inset by 100 / 5 = 20, pushed out by 100 / 10 = 10.
  const Log expected = {"BeginPath",
                        "Ellipse (0,0)(100,100)",
                        "Pie (20,10)(80,70) 0.785398 2.356194",
                        "Pie (10,20)(70,80) 2.356194 3.926991",
                        "Pie (20,30)(80,90) 3.926991 5.497787",
                        "Pie (30,20)(90,80) 5.497787 0.785398",
                        "EndPath",
                        "StrokeAndFillPath"};
  EXPECT_EQ(Shape(-12, kTeal, {0, 0, 100, 100}), expected);
}

// The first polygon uses cy2 - hb = 20 on the left edge and the point (cx2, cy2 + hb) = (20, 40).
// The polygons leave two stretches of the box's outline open, the left edge from 20 to 40 and the
// right edge from 0 to 20, and the two strokes draw these.
TEST_F(MarkerTest, VerificationPointIsThreePiecesAndTwoStrokes) {
  // cy2 = 30, cx2 = 30 - 60 / 6 = 20, hb = 10.
  const Log expected = {"Polygon (0,0)(0,20)(20,40)(60,0)", "MoveTo (0,20)",  "LineTo (0,40)",
                        "Polygon (0,40)(0,60)(20,60)",      "MoveTo (60,20)", "LineTo (60,0)",
                        "Polygon (20,60)(60,60)(60,20)"};
  EXPECT_EQ(Shape(-13, kTeal, {0, 0, 60, 60}), expected);
}

TEST_F(MarkerTest, IntervalSamplesDrawAMiddleLineInTheirStyle) {
  // The option has to be on for the loop below, as with it off each sample comes out in style 0.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(std::int32_t{1}));
  // my = 61 - 61 / 2 = 31.
  struct Case {
    int code;
    int style;
  };
  for (const Case c : {Case{-8, 1}, Case{-6, 2}, Case{-7, 3}}) {
    // The line takes the marker's brush colour, which is why a second pen entry follows the black
    // one that Shape removed. The last "Style 0" puts the pen back to solid, so that later lines
    // are not broken as well.
    const Log expected = {"Pen " + kTealHex, "Width 1",        "Style " + std::to_string(c.style),
                          "MoveTo (0,31)",   "LineTo (60,31)", "Style 0"};
    EXPECT_EQ(Shape(c.code, kTeal, {0, 0, 60, 61}), expected) << c.code;
    EXPECT_EQ(backEnd->PenStyle(), kPenSolid);
  }
  // Without different line styles every sample is solid.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDifferentLineStyles, OoValue(std::int32_t{0}));
  log.clear();
  // Called directly and not through DrawMarker, so the log starts with the line's own pen. Style 2
  // is asked for and 0 is what reaches the back end.
  dc.DrawIntervalSample({0, 0, 60, 61}, 2, kTeal);
  EXPECT_EQ(log, (Log{"Pen " + kTealHex, "Width 1", "Style 0", "MoveTo (0,31)", "LineTo (60,31)", "Style 0"}));
}

// The outer triangle stands in the box widened by 25 on each side, (75,75) to (225,225), and the
// white one in the box as given. The coloured one must come first, or it would cover the white.
TEST_F(MarkerTest, OutlinedMarkerIsALargerColouredOneWithAWhiteOneInside) {
  dc.DrawMarkerOutlined(1, kTeal, {100, 100, 200, 200});
  const Log expected = {"Pen " + kBlackHex, "Brush " + kTealHex,  "Polygon (75,225)(150,75)(225,225)",
                        "Pen " + kBlackHex, "Brush " + kWhiteHex, "Polygon (100,200)(150,100)(200,200)"};
  EXPECT_EQ(log, expected);
}

TEST_F(MarkerTest, OutlinedMissingAndVerificationPointsStandOnWhite) {
  dc.DrawMarkerOutlined(-12, kTeal, {100, 100, 200, 200});
  ASSERT_GE(log.size(), 6u);
  // The white ground is laid before the marker sets its own pen and brush, and it has the marker's
  // size: both ellipses are the box widened by 20. Entry 4, which is not checked, is the start of
  // the marker's path.
  EXPECT_EQ(log[0], "Brush " + kWhiteHex);
  EXPECT_EQ(log[1], "Ellipse (80,80)(220,220)");
  EXPECT_EQ(log[2], "Pen " + kBlackHex);
  EXPECT_EQ(log[3], "Brush " + kTealHex);
  EXPECT_EQ(log[5], "Ellipse (80,80)(220,220)");

  log.clear();
  dc.DrawMarkerOutlined(-13, kTeal, {100, 100, 200, 200});
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[0], "Brush " + kWhiteHex);
  EXPECT_EQ(log[1], "Rectangle (75,75)(225,225)");
  // The first piece of the verification mark in the widened box (150 wide:
  // cy2 = 150, cx2 = 150 - 25 = 125, hb = 25).
  EXPECT_EQ(log[4], "Polygon (75,75)(75,125)(125,175)(225,75)");
}

TEST_F(MarkerTest, RingedMarkers) {
  // Three markers of falling size lie on top of each other, in colour, white and colour: 50
  // outside the box, 20 outside it and 20 inside it. Any other order would hide the smaller ones.
  dc.DrawMarkerRinged(0, kTeal, {100, 100, 200, 200});
  const Log ringed = {"Pen " + kBlackHex, "Brush " + kTealHex,  "Rectangle (50,50)(250,250)",
                      "Pen " + kBlackHex, "Brush " + kWhiteHex, "Rectangle (80,80)(220,220)",
                      "Pen " + kBlackHex, "Brush " + kTealHex,  "Rectangle (120,120)(180,180)"};
  EXPECT_EQ(log, ringed);

  struct Case {
    int code;
    std::string first;
  };
  // These codes are drawn once in a widened box, by 40 for the two ellipses and by 50 for -13. In
  // that 200 wide box the sixth is 200 / 6 = 33, which puts the second point at 150 - 33 = 117.
  const Case single[] = {{-12, "Ellipse (60,60)(240,240)"},
                         {-11, "Ellipse (60,60)(240,240)"},
                         {-13, "Polygon (50,50)(50,117)(117,184)(250,50)"}};
  for (const Case& c : single) {
    log.clear();
    dc.DrawMarkerRinged(c.code, kTeal, {100, 100, 200, 200});
    ASSERT_GE(log.size(), 3u) << c.code;
    // Codes -11 and -12 open a path before their ellipse, while -13 starts with its polygon, so
    // the first shape is at index 3 or at index 2.
    EXPECT_EQ(log[2] == "BeginPath" ? log[3] : log[2], c.first) << c.code;
    // One marker only: the pen is set once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Pen " + kBlackHex), 1) << c.code;
  }
}

TEST_F(MarkerTest, GetFontCopiesTheCurrentFont) {
  dc.SetFont(OoFontSpec("Arial", 12, false));
  const OoFontSpec font = dc.GetFont();
  EXPECT_EQ(font.GetFace(), "Arial");
  EXPECT_EQ(font.GetCharHeight(), 12);
  EXPECT_TRUE(font.Equals(dc.BackEnd().GetFont()));
}

}  // namespace

// Polylines: segment colours, dash patterns, gaps, interpolation, hit
// tests, the colour dialog, clipping with arrowheads; polygons and
// rectangles.
#include "drawing/elements/TPolyLine.h"

#include "drawing/dc/CairoDC.h"
#include "document/files/OoFileName.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;
using drawingtest::MessageRecorder;

const OoColor kRed(255, 0, 0);
// The right and bottom edges lie well beyond the points used here, and the test owner's plot area
// (2000, 1000, 9040, 8040) fits inside, so clipping to the plot is never confused with the
// element's own bounds.
const OoRect kBounds{0, 0, 10000, 10000};

// Must match the logging device context's entry character for character, since the tests compare
// whole strings.
std::string Pen(OoColor c) { return "Pen " + std::to_string(c.Value()); }

// The MoveTo/LineTo pairs of a drawing log, as "x0,y0-x1,y1".
std::vector<std::string> Segments(const std::vector<std::string>& log) {
  std::vector<std::string> segments;
  std::string from;
  for (const std::string& entry : log) {
    // A move is only remembered, so one that no line follows leaves no trace in the result.
    // "MoveTo " and "LineTo " are both 7 characters long, hence substr(7) in both branches. Two
    // lines after a single move would both be listed from that move, so the pairs are right only
    // while each segment is drawn with its own move.
    if (entry.rfind("MoveTo ", 0) == 0) from = entry.substr(7);
    if (entry.rfind("LineTo ", 0) == 0) segments.push_back(from + "-" + entry.substr(7));
  }
  return segments;
}

// Takes the line by non-const reference because drawing changes it: empty segment colours are
// filled in. Some tests call this only for that effect.
std::vector<std::string> DrawLog(TPolyLine& line) {
  GraphicTestOwner owner;
  // The context writes into the owner's log and deletion count, so it is declared after the owner
  // and destroyed before it. The returned log is copied before either goes away.
  auto dc = drawingtest::MakeLoggingDC(owner.log, owner.deletions);
  line.Draw(*dc);
  return owner.log;
}

OoZRArray<OoPoint> Points(std::initializer_list<OoPoint> list) { return OoZRArray<OoPoint>(list); }

// The two ways of construction start from different defaults: a line made from points is black
// with label mode 0, one made from bounds alone is blue with label mode 1. Tests that rely on a
// name box without setting the mode depend on the second.
TEST(TPolyLineTest, ConstructorsSetColourLabelModeAndAnchors) {
  const TPolyLine curve(Points({{0, 0}, {10, 10}}), kBounds, "Y");
  EXPECT_EQ(curve.GetColor(), OoColor(0, 0, 0));
  EXPECT_EQ(curve.GetLabelMode(), 0);
  EXPECT_EQ(curve.GetPoints().size(), 2u);
  EXPECT_EQ(curve.GetName(), "Y");
  EXPECT_FALSE(curve.IsPickable());
  // (-1, -1) is the value an anchor holds until one is set.
  EXPECT_EQ(curve.GetFirstLabelAnchor(), (OoPoint{-1, -1}));
  EXPECT_EQ(curve.GetTypeName(), "Line");
  const TPolyLine band(kBounds);
  EXPECT_EQ(band.GetColor(), OoColor(0, 0, 255));
  EXPECT_EQ(band.GetLabelMode(), 1);
  EXPECT_TRUE(band.GetPoints().empty());
  EXPECT_FALSE(band.IsSelectable());
  EXPECT_TRUE(TSelectablePolyLine(std::nullopt, kBounds, "").IsSelectable());
}

TEST(TPolyLineTest, EmptySegmentColoursDrawInTheLineColourAndStayFilled) {
  TPolyLine line(Points({{0, 0}, {100, 0}, {200, 100}, {300, 0}}), kBounds, "");
  line.SetColor(kRed);
  const std::vector<std::string> log = DrawLog(line);
  EXPECT_EQ(Segments(log), (std::vector<std::string>{"(0,0)-(100,0)", "(100,0)-(200,100)", "(200,100)-(300,0)"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), Pen(kRed)), 4);  // the line's pen and one per segment
  // Drawing stores the colours it filled in. There is one entry per point, not per segment, so
  // four points give 4 entries although only three segments exist; entry 0 colours no segment.
  EXPECT_EQ(line.GetSegmentColors(), OoZRArray<OoColor>(4, kRed));
}

TEST(TPolyLineTest, SegmentColoursColourTheSegmentEndingAtEachPoint) {
  TPolyLine line(Points({{0, 0}, {100, 0}, {200, 0}}), kBounds, "");
  const OoColor green(0, 255, 0);
  line.SetSegmentColors(OoZRArray<OoColor>{kRed, kRed, green});
  const std::vector<std::string> log = DrawLog(line);
  // Each segment is logged as pen, move, line, so its pen stands two entries before its LineTo.
  // The segment ending at point 2 takes entry 2, green; taking the colour of its starting point
  // would give red.
  const auto second = std::find(log.begin(), log.end(), "LineTo (200,0)");
  ASSERT_NE(second, log.end());
  EXPECT_EQ(*(second - 2), Pen(green));
}

TEST(TPolyLineTest, DashPatternsSkipWholeSegments) {
  struct Case {
    int pattern;
    std::vector<std::string> segments;
  };
  // Entry i of the row says whether the segment ending at point i is drawn:
  // row 2 is 1, 0, ..., so the segments ending at points 2 and 4; row 1 is
  // 1, 1, 1, 0, so all but the one ending at point 3.
  const Case cases[] = {
      {0, {"(0,0)-(10,0)", "(10,0)-(20,0)", "(20,0)-(30,0)", "(30,0)-(40,0)"}},
      {1, {"(0,0)-(10,0)", "(10,0)-(20,0)", "(30,0)-(40,0)"}},
      {2, {"(10,0)-(20,0)", "(30,0)-(40,0)"}},
      {3, {"(0,0)-(10,0)", "(10,0)-(20,0)", "(30,0)-(40,0)"}},
  };
  // Five points have segments ending at points 1 to 4, so entry 0 of a row never shows in these
  // drawings and is checked through DrawsSegment below. After a skipped segment the next one
  // starts at its own first point: with pattern 1 the line resumes at (30,0), not at (20,0).
  for (const Case& c : cases) {
    TPolyLine line(Points({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}), kBounds, "");
    line.SetDashPattern(c.pattern);
    EXPECT_EQ(Segments(DrawLog(line)), c.segments) << c.pattern;
  }
  // Row 4 over 8: 1, 0, 1, 0, 1, 1, 1, 0; entry 24 starts the row again.
  const bool row4[] = {true, false, true, false, true, true, true, false};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(TPolyLine::DrawsSegment(4, i), row4[i]) << i;
  EXPECT_TRUE(TPolyLine::DrawsSegment(2, 24));
  // Entry 25 is entry 1 of the repeated row, which is 0 in row 2.
  EXPECT_FALSE(TPolyLine::DrawsSegment(2, 25));
}

TEST(TPolyLineTest, APointWithoutValueLeavesAGap) {
  // Two kinds of point break the line: y = INT_MAX, which is also the position the axis scale
  // returns for a missing value, and x = -1. Each takes away the segment ending at it and the one
  // starting from it, so 4 of the 6 segments go and 2 stay.
  TPolyLine line(Points({{0, 0}, {10, 0}, {20, INT_MAX}, {30, 0}, {40, 0}, {-1, 5}, {60, 0}}), kBounds, "");
  EXPECT_EQ(Segments(DrawLog(line)), (std::vector<std::string>{"(0,0)-(10,0)", "(30,0)-(40,0)"}));
}

TEST(TPolyLineTest, InterpolateYBetweenAndBeyondThePoints) {
  const TPolyLine line(Points({{0, 0}, {100, 1000}, {200, 1000}}), kBounds, "");
  // 0 + (1000 - 0) × (50 - 0) / (100 - 0) = 500.
  const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {50, 500}, {99, 990}, {100, 1000}, {150, 1000}, {250, 1000}};
  // Left of the first point the first y is returned and right of the last point the last y, so -5
  // gives 0 and 250 gives 1000; the end slopes are not extended.
  for (const auto& [x, y] : cases) EXPECT_EQ(line.InterpolateY(x), y) << x;
  // 10 + (0 - 10) × 1 / 3 = 10 - 3 (integer division truncates).
  const TPolyLine down(Points({{0, 10}, {3, 0}}), kBounds, "");
  // The falling line shows the direction of the rounding: -10 / 3 truncates to -3 and gives 7,
  // while rounding down would give -4 and 6.
  EXPECT_EQ(down.InterpolateY(1), 7);
}

TEST(TPolyLineTest, ContainsOnlyWhenPickable) {
  TPolyLine line(Points({{1000, 1000}, {3000, 1000}}), kBounds, "");
  // The point lies exactly on the line, so only the pickable flag, off by default, can refuse it.
  // With the flag on, 200 units below the line is already too far for a hit.
  EXPECT_FALSE(line.Contains({2000, 1000}));
  line.SetPickable(true);
  EXPECT_TRUE(line.Contains({2000, 1000}));
  EXPECT_FALSE(line.Contains({2000, 1200}));
}

TEST(TPolyLineTest, NameBoxesCountAsTheLine) {
  // No points are needed: the bounds-only constructor sets label mode 1, so the one name box at
  // the single anchor is all there is to hit.
  TPolyLine single(kBounds);
  single.SetPickable(true);
  single.SetSingleLabelAnchor({100, 100});
  // From the anchor to anchor + (275, 350), the high edges out.
  EXPECT_TRUE(single.Contains({100, 100}));
  // With the anchor at 100, the box ends at 375 and 450, so (374, 449) is the last point inside.
  // The next two checks each step over one edge while the other coordinate stays well inside.
  EXPECT_TRUE(single.Contains({374, 449}));
  EXPECT_FALSE(single.Contains({375, 200}));
  EXPECT_FALSE(single.Contains({200, 450}));

  TPolyLine ends(Points({}), kBounds, "A");
  ends.SetPickable(true);
  ends.SetLabelMode(2);
  // In mode 2 both boxes stand above their anchors. The first extends to the right of its anchor
  // and the second to the left: 8000 - 275 = 7725 and 6000 - 350 = 5650.
  ends.SetEndLabelAnchors({1000, 5000}, {8000, 6000});
  EXPECT_TRUE(ends.Contains({1000, 4650}));   // first box: x 1000..1275, y 4650..5000
  EXPECT_FALSE(ends.Contains({1000, 5000}));  // its bottom edge is out
  EXPECT_TRUE(ends.Contains({7725, 5999}));   // second box: x 7725..8000, y 5650..6000
  EXPECT_FALSE(ends.Contains({8000, 5800}));
}

TEST(TPolyLineTest, EndLabelsAlignAwayFromEachOther) {
  TPolyLine line(Points({{1000, 5000}, {8000, 6000}}), kBounds, "Curve");
  line.SetLabelMode(2);
  // The first anchor is the right-hand one here, the reverse of the order of the points. Each name
  // must still be written at the anchor it was given.
  line.SetEndLabelAnchors({8000, 6000}, {1000, 5000});
  line.SetEndTexts("low", "");
  line.SetEndTextAnchors({500, 500}, {-1, -1});
  const std::vector<std::string> log = DrawLog(line);
  EXPECT_NE(std::find(log.begin(), log.end(), "TextOut Curve (8000,6000)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "TextOut Curve (1000,5000)"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "TextOut low (500,500)"), log.end());
  // Two names and "low" make 3. The second end text, empty and with its anchor at (-1, -1), must
  // not produce an entry, not even a blank one.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("TextOut", 0) == 0; }), 3);
}

TEST(TPolyLineTest, ClippingOutsideAnXYGraphFails) {
  GraphicTestOwner owner;
  owner.xy = false;
  TPolyLine line(Points({{0, 0}, {100, 100}}), kBounds, "");
  line.SetGraph(&owner);
  // A try block rather than EXPECT_THROW, because the message is checked as well as the type. FAIL
  // is reached only if clipping returns normally; an exception of another type is not caught here
  // and fails the test by itself.
  try {
    line.ClipToPlotArea();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unknown graph error.");
  }
}

// The plot area of the test owner is (2000, 1000, 9040, 8040).
TEST(TPolyLineTest, ACurveLeavingThroughTheRightEdgeEndsWithAnArrowhead) {
  // Declared before the line, which keeps a plain pointer to it through SetGraph; the owner
  // therefore outlives the line.
  GraphicTestOwner owner;
  TPolyLine line(Points({{3000, 5000}, {8000, 5000}, {9043, 5000}, {12000, 5000}, {13000, 5000}}), kBounds, "");
  line.SetGraph(&owner);
  line.ClipToPlotArea();
  // The crossing C = (9040, 5000); 150 beyond it (9190, 5000) lies outside,
  // so it turns by 210° and 150°: (9040 + 150 cos 210°, 5000 + 150 sin 210°)
  // = (8910.1, 4925) and (8910.1, 5075). (9043, 5000) is within 5 of the
  // edge and stays; (12000, 5000) and (13000, 5000) go.
  const OoZRArray<OoPoint> expected{{3000, 5000}, {8000, 5000}, {9040, 5000}, {8910, 4925},
                                    {9040, 5000}, {8910, 5075}, {9040, 5000}, {9043, 5000}};
  // The arrowhead is part of the one polyline, so each wing is drawn out from C and back to it: C,
  // wing, C, wing, C. Those five with the two points inside and the kept (9043, 5000) make eight.
  // Coordinates are truncated, 8910.1 to 8910.
  EXPECT_EQ(line.GetPoints(), expected);
  // No colours were set and nothing was drawn, so clipping itself has filled them. It must leave
  // one per point, 8 after starting from 5 points, because drawing looks colours up by point
  // index.
  EXPECT_EQ(line.GetSegmentColors().size(), expected.size());
}

TEST(TPolyLineTest, ACurveEnteringThePlotStartsAtTheEdgeWithAnArrowhead) {
  GraphicTestOwner owner;
  TPolyLine line(Points({{12000, 5000}, {8000, 5000}, {3000, 5000}}), kBounds, "");
  // Set before clipping, because clipping fills the empty segment colours from the line's colour;
  // the arrowhead's added points get it too.
  line.SetColor(kRed);
  line.SetGraph(&owner);
  line.ClipToPlotArea();
  // C = (9040, 5000); 150 beyond it along the curve (8890, 5000) lies
  // inside: turned by ±30° about C, (9040 - 129.9, 5000 ∓ 75). The first
  // point inside stays after the arrowhead.
  const OoZRArray<OoPoint> expected{{9040, 5000}, {8910, 4925}, {9040, 5000}, {8910, 5075},
                                    {9040, 5000}, {8000, 5000}, {3000, 5000}};
  EXPECT_EQ(line.GetPoints(), expected);
  EXPECT_EQ(line.GetSegmentColors(), OoZRArray<OoColor>(expected.size(), kRed));
}

TEST(TPolyLineTest, ASegmentCrossingThePlotGetsTwoArrowheads) {
  GraphicTestOwner owner;
  TPolyLine line(Points({{0, 4000}, {10000, 4000}}), kBounds, "");
  line.SetGraph(&owner);
  line.ClipToPlotArea();
  // Enters at the left edge (2000, 4000): 150 on, (2150, 4000), is inside
  // and turns by +30° first, y pointing down: (2000 + 129.9, 4000 + 75).
  // Leaves at the right (9040, 4000), turning by 210° first.
  const OoZRArray<OoPoint> expected{{2000, 4000}, {2129, 4075}, {2000, 4000}, {2129, 3925}, {2000, 4000},
                                    {9040, 4000}, {8910, 3925}, {9040, 4000}, {8910, 4075}, {9040, 4000}};
  // Neither original point survives, as both lie outside the plot; each crossing contributes five
  // points. The 2129 shows that wing coordinates are truncated, since 2129.9 would round to 2130.
  EXPECT_EQ(line.GetPoints(), expected);
}

TEST(TPolyLineTest, ClippingKeepsTheGapOfAPointWithoutValue) {
  GraphicTestOwner owner;
  TPolyLine line(Points({{3000, 5000}, {4000, INT_MAX}, {5000, 5000}, {6000, 5000}}), kBounds, "");
  line.SetGraph(&owner);
  line.ClipToPlotArea();
  // INT_MAX is numerically far below the plot's bottom edge at 8040, yet it must not count as
  // leaving the plot. Otherwise the curve would gain arrowheads at a place where it merely has no
  // value. The point passes through unchanged and drawing then makes the gap.
  EXPECT_EQ(line.GetPoints(), (OoZRArray<OoPoint>{{3000, 5000}, {4000, INT_MAX}, {5000, 5000}, {6000, 5000}}));
  EXPECT_EQ(Segments(DrawLog(line)), (std::vector<std::string>{"(5000,5000)-(6000,5000)"}));
}

class PolyLineColorTest : public testing::Test {
 protected:
  // The colour preferences are shared by the whole process, so they are reset before the test as
  // well as after it; a colour left by another test would otherwise be taken for a default. The
  // folder and the recorder are members, so they exist before this body runs and are still there
  // when the destructor's body resets the preferences.
  PolyLineColorTest() {
    SetHasApplicationObject(false);
    GetColorPrefs().ResetToDefaults();
    GetColorPrefs().SetStore(nullptr);
  }
  ~PolyLineColorTest() override {
    GetColorPrefs().ResetToDefaults();
    GetColorPrefs().SetStore(nullptr);
  }
  testsupport::TempConfigFolder m_folder{"vq10-polylines"};
  // Stands in for the colour dialog: it hands out the answers queued in colorAnswers and records
  // each dialog with its title in colorDialogs.
  testsupport::GraphUiRecorder m_ui;
};

TEST_F(PolyLineColorTest, TheDialogIsTitledByThePreferenceKeyAndTheColoursRefill) {
  GraphicTestOwner owner;
  TPolyLine band(Points({{0, 0}, {100, 0}}), kBounds, "");
  band.SetGraph(&owner);
  band.SetPrefColor(true, OoColorPrefs::kConfidenceBands);
  // Red differs from the colour chosen later, so colours left over from before the dialog would be
  // noticed.
  band.SetSegmentColors(OoZRArray<OoColor>{kRed, kRed});
  MessageRecorder messages;
  band.AddListener(&messages);
  const OoColor chosen(12, 34, 56);
  // Queued before the press, because OnMouse runs the dialog and applies its answer before it
  // returns.
  m_ui.colorAnswers.push_back(chosen);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(band.OnMouse(press));
  ASSERT_EQ(m_ui.colorDialogs.size(), 1u);
  EXPECT_EQ(m_ui.colorDialogs[0].first, "ConfidenceBands");
  EXPECT_EQ(GetColorPrefs().GetColor(OoColorPrefs::kConfidenceBands), chosen);
  // The old colours are dropped, not rewritten. If they stayed, the band would go on drawing in
  // red whatever the preference says; empty, they are refilled with the chosen colour at the next
  // drawing.
  EXPECT_TRUE(band.GetSegmentColors().empty());
  EXPECT_EQ(messages.ids, std::vector<int>{1001});
  DrawLog(band);
  EXPECT_EQ(band.GetSegmentColors(), OoZRArray<OoColor>(2, chosen));

  TPolyLine plain(Points({{0, 0}, {100, 0}}), kBounds, "");
  // Without a preference colour the press is not taken and no dialog opens, so the count stays at
  // 1.
  EXPECT_FALSE(plain.OnMouse(press));
  EXPECT_EQ(m_ui.colorDialogs.size(), 1u);
}

TEST(TPolygonTest, FillsItsPointsAndRectangleItsBounds) {
  GraphicTestOwner owner;
  auto dc = drawingtest::MakeLoggingDC(owner.log, owner.deletions);
  TPolygon polygon(kBounds, Points({{0, 0}, {10, 0}, {0, 10}}));
  polygon.SetColor(kRed);
  polygon.Draw(*dc);
  // Both shapes draw into the same log, so back() is read straight after each Draw, before the
  // next shape adds its entries.
  EXPECT_EQ(owner.log.back(), "Brush " + std::to_string(kRed.Value()));
  EXPECT_EQ(polygon.GetTypeName(), "Polygon");
  EXPECT_TRUE(polygon.Contains({5, 5}));
  EXPECT_FALSE(polygon.Contains({10000, 5}));
  TRectangle rectangle({10, 20, 30, 40});
  rectangle.SetColor(kRed);
  rectangle.Draw(*dc);
  EXPECT_EQ(owner.log.back(), "Fill (10,20,30,40) " + std::to_string(kRed.Value()));
  EXPECT_EQ(rectangle.GetTypeName(), "Generic Graphic");
}

}  // namespace

namespace {

// The "d" data of every stroked path of an SVG file, in document order.
void CollectStrokedPaths(const pugi::xml_node& node, std::vector<std::string>& out) {
  // Depth first, a node before its children, which gives document order; the chaining check below
  // depends on it. A path without a style attribute yields an empty string from pugixml and is
  // passed over.
  for (const pugi::xml_node& child : node.children()) {
    if (std::string(child.name()) == "path" &&
        std::string(child.attribute("style").value()).find("stroke:") != std::string::npos)
      out.push_back(child.attribute("d").value());
    CollectStrokedPaths(child, out);
  }
}

// The numbers of a path's data.
std::vector<double> Numbers(const std::string& d) {
  std::vector<double> numbers;
  std::string token;
  // The added space ends the last number, which would otherwise never be stored: "M 1 2 L 3 4"
  // gives 1, 2, 3, 4. Letters, commas and blanks all act as separators.
  for (const char c : d + " ") {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(std::stod(token));
      token.clear();
    }
  }
  return numbers;
}

TEST(TPolyLinePictureTest, AFourPointCurveIsThreeStrokedSegmentsInAnSvg) {
  testsupport::TempConfigFolder folder{"vq10-polyline-svg"};
  const std::string file = (std::filesystem::path(folder.Root().string()) / "curve.svg").string();
  {
    // The inner scope destroys the device context before the file is read back, because cairo
    // completes an SVG file only when its surface is finished.
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    TPolyLine curve(OoZRArray<OoPoint>{{1000, 1000}, {4000, 6000}, {7000, 2000}, {9000, 9000}}, kBounds, "");
    curve.SetColor(kRed);
    curve.Draw(dc);
  }
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  std::vector<std::string> paths;
  CollectStrokedPaths(svg.document_element(), paths);
  ASSERT_EQ(paths.size(), 3u);
  // Each path is one move and one line; each starts where the one before ended.
  std::vector<std::vector<double>> ends;
  for (const std::string& d : paths) {
    EXPECT_EQ(std::count(d.begin(), d.end(), 'M'), 1) << d;
    EXPECT_EQ(std::count(d.begin(), d.end(), 'L'), 1) << d;
    ends.push_back(Numbers(d));
    // The four numbers are x and y of the start, then x and y of the end. Indices 0 to 3 are read
    // below without further checks, so a different count has to stop the test here.
    ASSERT_EQ(ends.back().size(), 4u) << d;
  }
  for (std::size_t i = 1; i < ends.size(); ++i) {
    EXPECT_DOUBLE_EQ(ends[i][0], ends[i - 1][2]);
    EXPECT_DOUBLE_EQ(ends[i][1], ends[i - 1][3]);
  }
  // The logical space maps evenly onto the page: the second point is right of
  // and below the first, the third right of and above the second.
  EXPECT_GT(ends[0][2], ends[0][0]);
  EXPECT_GT(ends[0][3], ends[0][1]);
  EXPECT_GT(ends[1][2], ends[1][0]);
  EXPECT_LT(ends[1][3], ends[1][1]);
}

}  // namespace

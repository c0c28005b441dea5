// The desirability ramp drawn on a recording back end: no window.
#include "ui/views/optimization/OoDesireRamp.h"

#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "optimization/OoOptiGoal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kMissing = kMissingValue;

// The recording back end with the pen styles written down too, and text
// measured 10 wide and 12 high per character.
class StyleLog : public drawingtest::RecordingBackEnd {
 public:
  StyleLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_log(log) {
    charWidth = 10;
    charHeight = 12;
  }
  int SetPenStyle(int style) override {
    m_log.push_back("PenStyle " + std::to_string(style));
    return RecordingBackEnd::SetPenStyle(style);
  }

 private:
  std::vector<std::string>& m_log;
};

// A response to maximize between 10 and 20 with data from 5 to 25.
OoOptiDisplayRecord MaximizeRecord(double weight = 1.0) {
  OoOptiDisplayRecord record;
  record.name = "Yield";
  record.label = "Yield";
  record.criterionKind = 1;
  record.goal.SetKind(kGoalMaximize);
  record.goal.SetLimits(10, 20);
  record.goal.SetDataRangeValues(5, 25);
  record.goal.SetWeights(weight, weight);
  return record;
}

// A categoric factor of four levels (0 to 3) kept in range.
OoOptiDisplayRecord CategoricRecord() {
  OoOptiDisplayRecord record;
  record.name = "Catalyst";
  record.criterionKind = 0;
  record.goal.SetNumeric(0);
  record.goal.SetKind(kGoalInRange);
  record.goal.SetLimits(0, 3);
  record.goal.SetDataRangeValues(0, 3);
  return record;
}

struct Drawing {
  std::vector<std::string> log;

  bool Has(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
  // The call right after the first one equal to `first`.
  // The calls one after the other somewhere in the log.
  bool HasRun(const std::vector<std::string>& run) const {
    return std::search(log.begin(), log.end(), run.begin(), run.end()) != log.end();
  }
  bool HasPair(const std::string& first, const std::string& second) const {
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
      if (log[i] == first && log[i + 1] == second) return true;
    return false;
  }
  int Count(const std::string& prefix) const {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  int IndexOf(const std::string& prefix) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }
};

Drawing Draw(OoDesireRamp& ramp) {
  Drawing drawing;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<StyleLog>(drawing.log, deletions));
  ramp.Draw(dc);
  return drawing;
}

// The points of a logged polyline.
std::vector<OoPoint> PolylinePoints(const std::string& line) {
  std::vector<OoPoint> points;
  std::istringstream in(line.substr(line.find('(')));
  char open = 0, comma = 0, close = 0;
  OoPoint p;
  while (in >> open >> p.x >> comma >> p.y >> close) points.push_back(p);
  return points;
}

}  // namespace

// Maximize between 10 and 20, data 5 to 25, weight 1 in 600 x 400: the
// band is a quarter of the height, the axis leaves a sixth of the width on
// each side, so x = 100 + 400 (v - 5) / 20.
TEST(OoDesireRamp, GeometryOfTheMaximizeGoal) {
  OoOptiDisplayRecord record = MaximizeRecord();
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const OoRampGeometry g = ramp.ComputeGeometry();
  EXPECT_EQ(g.q, 100);
  EXPECT_EQ(g.yOne, 100);
  EXPECT_EQ(g.yZero, 200);
  EXPECT_EQ(g.axisL, 100);
  EXPECT_EQ(g.axisR, 500);
  // (100 - 37) / 2 with 37 = 100 * 3 / 8 truncated.
  EXPECT_EQ(g.tick, 31);
  EXPECT_EQ(g.fontHeight, 37);
  EXPECT_EQ(ramp.ValueToX(10), 200);
  EXPECT_EQ(ramp.ValueToX(20), 400);
  EXPECT_EQ(ramp.ValueToX(kMissing), 0);
  EXPECT_DOUBLE_EQ(ramp.XToValue(300), 15.0);
  EXPECT_EQ(ramp.GetAxisRange(), OoFloatRange(5, 25));
}

// The straight side from (200, 200) to (400, 100), the flat parts outside
// the limits, and the marker of the value 15: ((15 - 10) / 10)^1 = 0.5 puts
// its centre at 150, its top at 150 - 31 / 2 = 135 and its left at
// 300 - 15 = 285.
TEST(OoDesireRamp, TheMaximizeGoalDrawsItsLineFlatPartsAndMarker) {
  OoOptiDisplayRecord record = MaximizeRecord();
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  ramp.value = 15;
  const Drawing drawing = Draw(ramp);
  ASSERT_EQ(drawing.Count("Polyline "), 1);
  const std::vector<OoPoint> points = PolylinePoints(drawing.Starting("Polyline ")[0]);
  ASSERT_EQ(points.size(), 22u);
  EXPECT_EQ(points.front(), (OoPoint{200, 200}));
  EXPECT_EQ(points.back(), (OoPoint{400, 100}));
  // Weight 1: every point on the straight line y = 200 - (x - 200) / 2.
  for (const OoPoint& p : points) EXPECT_EQ(p.y, 200 - (p.x - 200) / 2) << p.x;
  EXPECT_TRUE(drawing.HasPair("MoveTo (0,200)", "LineTo (200,200)"));
  EXPECT_TRUE(drawing.HasPair("MoveTo (600,100)", "LineTo (400,100)"));
  EXPECT_TRUE(drawing.Has("Ellipse (285,135)(316,166)"));
  // Read-only: no handles, no goal line; the value in the title.
  EXPECT_EQ(drawing.Count("Rectangle "), 0);
  EXPECT_TRUE(drawing.Has("TextOut Yield = 15 (300,399)"));
}

// Heights of the desirability ((v - 10) / 10)^w: 0.5 at 15 for w = 1, 0.25
// for w = 2; the bottom outside the limits on the low side and the top above.
TEST(OoDesireRamp, HeightsFollowTheWeight) {
  struct Case {
    double weight;
    double v;
    int y;
  };
  const Case cases[] = {{1, 15, 150}, {2, 15, 175}, {2, 12.5, 193},    {0.5, 15, 129},
                        {1, 8, 200},  {1, 22, 100}, {1, kMissing, 200}};
  for (const Case& c : cases) {
    OoOptiDisplayRecord record = MaximizeRecord(c.weight);
    OoDesireRamp ramp(&record, kRampNormalMode, false);
    ramp.SetRect(OoRect{0, 0, 600, 400});
    // 200 - 100 * 0.25^2 = 193.75; 200 - 100 * sqrt(0.5) = 129.3.
    EXPECT_EQ(ramp.ValueToY(c.v), c.y) << c.weight << " " << c.v;
  }
}

// With weight 2 the lower handle sits halfway between the limits, at the
// curve's height there: (300, 175).
TEST(OoDesireRamp, TheLowerHandleShowsTheWeight) {
  OoOptiDisplayRecord record = MaximizeRecord(2);
  OoDesireRamp ramp(&record, kRampNormalMode, true);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  EXPECT_EQ(ramp.GetWeightHandleRect(0), (OoRect{296, 171, 304, 179}));
  // A maximize goal has no upper handle.
  EXPECT_TRUE(ramp.GetWeightHandleRect(1).IsEmpty());
  const Drawing drawing = Draw(ramp);
  EXPECT_TRUE(drawing.Has("Rectangle (296,171)(304,179)"));
}

// The weight of a handle's height, q = 100: c = 0.5^10, d = 0.5^0.1,
// yc = 200 - int(100 c + 0.5) = 200, g = ((200 - 93 + 1) - 200) / (d - c) =
// -98.70629, v = (y - (yc - c g)) / g, weight = ln v / ln 0.5 held to 0.1 .. 10.
// By hand: y 150 -> v = 0.507534 -> 0.978438; 175 -> 0.254255 -> 1.975665;
// 199 -> 0.011108 -> 6.492308.
TEST(OoDesireRamp, WeightsFromHandleHeights) {
  OoOptiDisplayRecord record = MaximizeRecord();
  OoDesireRamp ramp(&record, kRampNormalMode, true);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const std::pair<int, double> cases[] = {{107, 0.1},  {150, 0.978438}, {175, 1.975665}, {199, 6.492308},
                                          {200, 10.0}, {50, 0.1},       {260, 10.0}};
  for (const auto& [y, weight] : cases) EXPECT_NEAR(ramp.YToWeight(y), weight, 1e-6) << y;
}

// Four levels of a categoric factor: the numbered ticks under "Treatments"
// at 100 + i * (400 / 3) with the integer step 133, and the ramp dashed.
TEST(OoDesireRamp, ACategoricFactorDrawsNumberedTreatmentsAndDashedLines) {
  OoOptiDisplayRecord record = CategoricRecord();
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const Drawing drawing = Draw(ramp);
  // "Treatments" one text line ("Jj", 12 high) below the tick labels at 231.
  EXPECT_TRUE(drawing.Has("TextOut Treatments (300,243)"));
  const int xs[] = {100, 233, 366, 499};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(
        drawing.HasPair("MoveTo (" + std::to_string(xs[i]) + ",200)", "LineTo (" + std::to_string(xs[i]) + ",231)"))
        << i;
    EXPECT_TRUE(drawing.Has("TextOut " + std::to_string(i + 1) + " (" + std::to_string(xs[i]) + ",231)")) << i;
  }
  EXPECT_FALSE(drawing.Has("TextOut 5 (632,231)"));
  // The in-range box is drawn with the dashed pen, the ticks solid again.
  const int dashed = drawing.IndexOf("PenStyle 2");
  const int box = drawing.IndexOf("MoveTo (100,200)");
  const int solid = drawing.IndexOf("TextOut Treatments");
  ASSERT_GE(dashed, 0);
  EXPECT_LT(dashed, box);
  EXPECT_TRUE(drawing.HasPair("MoveTo (100,200)", "LineTo (100,100)"));
  EXPECT_TRUE(drawing.Has("LineTo (500,100)"));
  EXPECT_LT(box, solid);
  EXPECT_EQ(drawing.log[static_cast<std::size_t>(solid - 1)], "PenStyle 0");
}

// One level in the data range while the limits widen the axis to 0 .. 3:
// one tick at that level's place, x = 100 + 400 / 3.
TEST(OoDesireRamp, OneLevelInTheDataRangeDrawsOneTick) {
  OoOptiDisplayRecord record = CategoricRecord();
  record.goal.SetDataRangeValues(1, 1);
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const Drawing drawing = Draw(ramp);
  EXPECT_TRUE(drawing.Has("TextOut 1 (233,231)"));
  EXPECT_EQ(drawing.Count("TextOut 2 "), 0);
}

// Graphical optimization: a maximize goal shows the box of its overlay
// limits 12 .. 18 (x 240 and 360) and neither curve nor handles.
TEST(OoDesireRamp, OverlayModeDrawsTheBoxOfTheOverlayLimits) {
  OoOptiDisplayRecord record = MaximizeRecord();
  record.goal.SetOverlayLimits(12, 18);
  OoDesireRamp ramp(&record, kRampOverlayMode, true);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const Drawing drawing = Draw(ramp);
  EXPECT_TRUE(drawing.HasRun({"MoveTo (240,200)", "LineTo (240,100)", "LineTo (360,100)", "LineTo (360,200)"}));
  EXPECT_EQ(drawing.Count("Polyline "), 0);
  EXPECT_EQ(drawing.Count("Rectangle "), 0);
  // Inside the overlay limits the top, outside the bottom.
  EXPECT_EQ(ramp.ValueToY(15), 100);
  EXPECT_EQ(ramp.ValueToY(19), 200);
}

// Handles only where a weight can be dragged: a goal on an interval has
// none, unless it is a target.
TEST(OoDesireRamp, IntervalGoalsShowHandlesOnlyForATarget) {
  struct Case {
    int kind;
    bool interval;
    int handles;
  };
  const Case cases[] = {{kGoalMaximize, false, 1},
                        {kGoalMaximize, true, 0},
                        {kGoalMinimize, true, 0},
                        {kGoalTarget, false, 2},
                        {kGoalTarget, true, 2}};
  for (const Case& c : cases) {
    OoOptiDisplayRecord record = MaximizeRecord();
    record.goal.SetKind(c.kind);
    record.goal.SetTargetValue(15);
    record.goal.SetIntervalFlag(c.interval ? 1 : 0);
    OoDesireRamp ramp(&record, kRampNormalMode, true);
    ramp.SetRect(OoRect{0, 0, 600, 400});
    EXPECT_EQ(Draw(ramp).Count("Rectangle "), c.handles) << c.kind << " " << c.interval;
  }
}

// "in range" without a low limit starts at the left edge, at the top, and
// comes down at the high limit.
TEST(OoDesireRamp, InRangeWithoutALowLimitStartsAtTheLeftEdge) {
  OoOptiDisplayRecord record = MaximizeRecord();
  record.goal.SetKind(kGoalInRange);
  record.goal.SetLimits(kMissing, 20);
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  const Drawing drawing = Draw(ramp);
  EXPECT_TRUE(drawing.HasRun({"MoveTo (0,100)", "LineTo (400,100)", "LineTo (400,200)"}));
}

// A low limit equal to the data minimum within a relative 1e-6 has neither
// its line (up to 200 - 31) nor its label; one further away has both.
TEST(OoDesireRamp, ALowLimitAtTheDataMinimumIsNotMarked) {
  struct Case {
    double low;
    bool marked;
  };
  for (const Case& c : {Case{5.000001, false}, Case{5.0001, true}}) {
    OoOptiDisplayRecord record = MaximizeRecord();
    record.goal.SetLimits(c.low, 20);
    OoDesireRamp ramp(&record, kRampNormalMode, false);
    ramp.SetRect(OoRect{0, 0, 600, 400});
    const Drawing drawing = Draw(ramp);
    EXPECT_EQ(drawing.HasPair("MoveTo (100,200)", "LineTo (100,169)"), c.marked) << c.low;
    EXPECT_EQ(drawing.Count("TextOut 5.0"), c.marked ? 1 : 0) << c.low;
  }
}

// Data-range labels closer than half their widths: the high one a text
// line (12) lower. Limits 0 .. 100 put 10 and 11 four pixels apart, while
// the labels are 20 wide each.
TEST(OoDesireRamp, CloseRangeLabelsAreStaggered) {
  struct Case {
    double high;
    std::string label;
    int x;
    int y;
  };
  for (const Case& c : {Case{11, "11", 144, 243}, Case{90, "90", 460, 231}}) {
    OoOptiDisplayRecord record = MaximizeRecord();
    record.goal.SetLimits(0, 100);
    record.goal.SetDataRangeValues(10, c.high);
    OoDesireRamp ramp(&record, kRampNormalMode, false);
    ramp.SetRect(OoRect{0, 0, 600, 400});
    const Drawing drawing = Draw(ramp);
    EXPECT_TRUE(drawing.Has("TextOut 10 (140,231)"));
    EXPECT_TRUE(drawing.Has("TextOut " + c.label + " (" + std::to_string(c.x) + "," + std::to_string(c.y) + ")"))
        << c.high;
  }
}

// The texts of a ramp that cannot be drawn, and of the title.
TEST(OoDesireRamp, MessagesAndTitles) {
  struct Case {
    std::string what;
    int numeric;
    int criterionKind;
    double low;
    double high;
    double value;
    std::string text;
  };
  const Case cases[] = {
      {"no data", 1, 1, kMissing, kMissing, 0, "TextOut Response is empty (300,200)"},
      {"reversed data", 1, 1, 9, 8, 0, "TextOut Response is empty (300,200)"},
      {"constant factor", 1, 0, 7, 7, 0, "TextOut Factor is constant (300,200)"},
      {"constant response", 1, 1, 7, 7, 0, "TextOut Response doesn't vary (300,200)"},
      {"missing value", 1, 1, 0, 30, kMissing, "TextOut Y = N/A (300,399)"},
      {"a named level", 0, 0, 0, 3, 1, "TextOut Y = second (300,399)"},
      {"an unnamed level", 0, 0, 0, 3, 2.9995, "TextOut Y = 4 (300,399)"},
  };
  for (const Case& c : cases) {
    OoOptiDisplayRecord record;
    record.name = "Y";
    record.criterionKind = c.criterionKind;
    record.goal.SetNumeric(c.numeric);
    record.goal.SetKind(c.numeric ? kGoalNone : kGoalInRange);
    record.goal.SetDataRangeValues(c.low, c.high);
    OoDesireRamp ramp(&record, kRampNormalMode, false);
    ramp.SetRect(OoRect{0, 0, 600, 400});
    ramp.value = c.value;
    ramp.levelNames.Add("first", 0);
    ramp.levelNames.Add("second", 1);
    EXPECT_TRUE(Draw(ramp).Has(c.text)) << c.what;
  }
}

// A Cpk goal's second line names the response in its transformation and
// gives the Cpk value; the marker then sits at the Cpk value on the Cpk
// limits 0 .. 1.5: 1.125 gives the height 200 - 100 * 0.75 = 125.
TEST(OoDesireRamp, ACpkGoalShowsItsCpkLine) {
  OoOptiDisplayRecord record = MaximizeRecord();
  record.name = "Yield";
  record.label = "Yield";
  record.goal.SetKind(kGoalCpk);
  record.goal.SetCpkRange(0, 2);
  OoDesireRamp ramp(&record, kRampNormalMode, false);
  ramp.SetRect(OoRect{0, 0, 600, 400});
  ramp.value = 15;
  ramp.value2 = 1.125;
  const Drawing drawing = Draw(ramp);
  // Second line at 400 - 37 - 10.
  EXPECT_TRUE(drawing.Has("TextOut Cpk(Yield) = 1.125 (300,353)"));
  // x = 100 + 400 * 1.125 / 2 = 325, so the left edge is 325 - 15 and the top 125 - 15.
  EXPECT_TRUE(drawing.Has("Ellipse (310,110)(341,141)"));
}

// The scatter graph of two run-sheet columns: construction (scales, point
// group, current point), the LOESS curve, the out-of-range warning, the
// legend, the point information, the context menu, the rubber band and the
// axis sheet; the copies of the polylines.
#include "graphs/xy/OoScatterGraph.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TTransformedScale.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// A menu that answers a given command and keeps the items it was shown; an
// axis sheet that renames the x title.
struct ScriptedHook : GraphUiHook {
  // The copy is stored before the answer goes back, so a test can read what was offered whatever
  // command it scripts. An answer left at 0 stands for a menu closed without a choice.
  int ShowPopupMenu(void*, const std::vector<OoMenuItem>& items, const OoPoint&) override {
    menus.push_back(items);
    return answer;
  }
  // A null pointer means that axis has no page, so both are tested before use. The pair records
  // which pages were offered. The edits to x are made even when accept is false; what becomes of
  // them is up to the graph under test.
  bool EditAxisSettings(void*, OoAxisSettings* x, OoAxisSettings* y) override {
    sheets.push_back({x != nullptr, y != nullptr});
    // Sampled during the call because the graph may set the switch back afterwards, when it could
    // no longer be seen.
    if (y) ySwitchWhileOpen = y->switchA;
    if (x) x->label = "Temperature";
    if (x) x->range = OoFloatRange(-2, 2);
    return accept;
  }
  int answer = 0;
  bool accept = true;
  // Starts true, so a false found later can only have come from a sheet that was opened with the y
  // switch off.
  bool ySwitchWhileOpen = true;
  std::vector<std::vector<OoMenuItem>> menus;
  std::vector<std::pair<bool, bool>> sheets;
};

// Installs a hook for one scope and puts the former one back at its end. Only the pointer is kept,
// so the hook must outlive this object; the tests declare the hook first, which makes it go last.
class ScopedHook {
 public:
  explicit ScopedHook(GraphUiHook* hook) : m_previous(SetGraphUiHook(hook)) {}
  ~ScopedHook() { SetGraphUiHook(m_previous); }

 private:
  GraphUiHook* m_previous;
};

// The same limits fill both range arguments, so a test sets an axis by its two ends alone.
OoAxisSettings Axis(double low, double high) {
  return OoAxisSettings("X Axis", OoFloatRange(low, high), OoFloatRange(low, high), 5, 5,
                        MakeFormatFilter(OoFormat::General()), kAxisFactor);
}

// One numeric factor and one response; the factor on x, the response on y.
struct ScatterFixture {
  // The design must be built before the data object, which is made from it and whose columns are
  // then searched by kind. Tests change the data between this constructor and Make().
  ScatterFixture() {
    testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(3).Build();
    data = std::make_shared<XYScatterGraphData>(design);
    data->xColumn = data->columns.FindKind(kGraphColumnFactor);
    data->yColumn = data->columns.FindKind(kGraphColumnResponse);
    data->colorByColumn = data->columns.FindKind(kGraphColumnNone);
    data->loessShown = 0;
    SetPoints({1, 2, 3}, {1, 2, 3});
    data->xAxisSettings = Axis(0, 4);
    data->yAxisSettings = Axis(0, 4);
  }
  // Replaces the points and rebuilds the row tables to match. Rows count up while run rows count
  // down, so three points get rows 0, 1, 2 and run rows 2, 1, 0; mixing up the two then shows in
  // the texts. The row tables take their length from x, so y must have as many values.
  void SetPoints(const std::vector<double>& x, const std::vector<double>& y) {
    data->xValues.clear();
    data->yValues.clear();
    for (double v : x) data->xValues.push_back(v);
    for (double v : y) data->yValues.push_back(v);
    data->plotRows.clear();
    data->runRows.clear();
    for (std::size_t i = 0; i < x.size(); ++i) {
      data->plotRows.push_back(static_cast<int>(i));
      data->runRows.push_back(static_cast<int>(x.size() - 1 - i));
    }
  }
  // The graph gets a pointer to the fixture's holder and shares its data, so the fixture must
  // outlive the graph. Later changes to the data by the graph are visible through f.data.
  template <class Graph = OoScatterGraph>
  std::unique_ptr<Graph> Make() {
    return std::make_unique<Graph>(&holder, data, lines);
  }
  // The holder keeps its entries between calls, so it is emptied first; otherwise a second call
  // could return the lines of both.
  std::vector<std::string> Legend(OoGraph& graph) {
    holder.ClearLegend();
    graph.BuildLegend();
    return graphtest::LegendTexts(holder);
  }

  // Declared first and therefore destroyed last, after the data that was made from it.
  OoDesign design;
  std::shared_ptr<XYScatterGraphData> data;
  OoRefLineInfo lines;
  graphtest::TestHolder holder;
};

// Records the markers toggled and set.
class RecordingScatterGraph : public OoScatterGraph {
 public:
  using OoScatterGraph::OoScatterGraph;
  // Answering true for any marker is what opens the highlighting paths; the plain graph offers no
  // such items, as the menu tests show.
  bool CanHighlightPoint(int) const override { return true; }
  void TogglePointHighlight(int marker) override { toggled.push_back(marker); }
  void SetPointHighlight(int marker, bool on) override { set.emplace_back(marker, on); }
  std::vector<int> toggled;
  std::vector<std::pair<int, bool>> set;
};

OoMouseEvent Event(int kind, OoPoint point) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  return event;
}

// Goes through the graph's own scales, so the tests need no fixed plot coordinates, but the graph
// must be built and its axis ranges set beforehand.
OoPoint MarkerPosition(const OoScatterGraph& graph, double x, double y) {
  return {graph.GetScatterXScale()->ValueToPosition(x, true), graph.GetScatterYScale()->ValueToPosition(y, true)};
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::vector<std::string> Texts(const std::vector<OoMenuItem>& items) {
  std::vector<std::string> texts;
  for (const auto& item : items) texts.push_back(item.text);
  return texts;
}

// ---------------------------------------------------------------- construction

TEST(OoScatterGraph, BuildsScalesAndMarkersFromTheData) {
  ScatterFixture f;
  // Set before Make(), since the point group takes its current point from the data while the graph
  // is being built.
  f.data->selectedPoint = 1;
  const auto graph = f.Make();
  EXPECT_EQ(graph->GetName(), "Scatter Graph");
  EXPECT_EQ(graph->GetGraphData(), nullptr);
  ASSERT_TRUE(graph->GetScatterPoints());
  EXPECT_EQ(graph->GetScatterPoints()->GetPointCount(), 3);
  EXPECT_EQ(graph->GetScatterPoints()->GetCurrentPoint(), 1);
  EXPECT_EQ(graph->GetXScale(), graph->GetScatterXScale());
  EXPECT_EQ(graph->GetYScale(), graph->GetScatterYScale());
  EXPECT_FALSE(graph->GetPointGroup()) << "the XY graph's own point group stays empty";
  EXPECT_DOUBLE_EQ(graph->GetScatterXScale()->GetRange().low, 0.0);
  EXPECT_DOUBLE_EQ(graph->GetScatterXScale()->GetRange().high, 4.0);
  // The fixture colours by the "none" column, so there are no values to span a colour range and
  // both ends are missing.
  EXPECT_TRUE(IsMissing(graph->GetColorRange().low));
  EXPECT_TRUE(IsMissing(graph->GetColorRange().high));
}

TEST(OoScatterGraph, ACurrentPointPastTheMarkersBecomesNone) {
  ScatterFixture f;
  // Three markers have the indexes 0 to 2, so 3 is the first one past the end.
  f.data->selectedPoint = 3;
  const auto graph = f.Make();
  // The correction is written back to the shared data, not just held in the graph.
  EXPECT_EQ(f.data->selectedPoint, -1);
}

// Picks labels by type and then by their text, so other labels on the graph do not count. The
// whole list is returned because the number of warnings matters as well as their place.
std::vector<std::shared_ptr<OoLabel>> Warnings(const OoGraph& graph) {
  std::vector<std::shared_ptr<OoLabel>> found;
  for (const auto& graphic : graph.GetGraphics())
    if (auto label = std::dynamic_pointer_cast<OoLabel>(graphic))
      if (label->GetString() == kScatterOutsideWarning) found.push_back(label);
  return found;
}

TEST(OoScatterGraph, WarnsOnceAboveThePlotWhenValuesLeaveTheAxes) {
  ScopedGraphPref warnings(OoGraphPrefs::kShowGraphWarnings, 1);
  struct Case {
    OoAxisSettings x;
    OoAxisSettings y;
    std::vector<double> ys;
    size_t expected;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {Axis(0, 4), Axis(0, 4), {1, 2, 3}, 0},    // everything inside
      {Axis(0, 2), Axis(0, 4), {1, 2, 3}, 1},    // x = 3 beyond the x axis
      {Axis(0, 4), Axis(1.5, 4), {1, 2, 3}, 1},  // y = 1 below the y axis
      {Axis(0, 2), Axis(1.5, 2), {1, 2, 3}, 1},  // both: still one warning
      {Axis(0, 2), Axis(0, 4), {m, m, m}, 0},    // no y value range: no warning
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps axes and warnings of one case out of the next.
    ScatterFixture f;
    f.SetPoints({1, 2, 3}, c.ys);
    f.data->xAxisSettings = c.x;
    f.data->yAxisSettings = c.y;
    const auto graph = f.Make();
    const auto found = Warnings(*graph);
    ASSERT_EQ(found.size(), c.expected);
    // The cases that expect no warning have no label whose position could be checked.
    if (found.empty()) continue;
    // Centred between the x axis ends, 800 above the y axis's high end.
    const TScale& x = *graph->GetScatterXScale();
    const TScale& y = *graph->GetScatterYScale();
    const int midX = (x.ValueToPosition(x.GetRange().low, true) + x.ValueToPosition(x.GetRange().high, true)) / 2;
    // Positions grow downwards, so subtracting 800 moves the anchor up from the top end of the y
    // axis.
    EXPECT_EQ(found[0]->GetLabelText().GetAnchor(), (OoPoint{midX, y.ValueToPosition(y.GetRange().high, true) - 800}));
  }
  ScopedGraphPref off(OoGraphPrefs::kShowGraphWarnings, 0);
  ScatterFixture f;
  // The same overshoot as in the second case, x = 3 on an axis ending at 2, which did warn; the
  // preference alone makes the difference.
  f.data->xAxisSettings = Axis(0, 2);
  EXPECT_TRUE(Warnings(*f.Make()).empty());
}

// ---------------------------------------------------------------- LOESS

// Ten runs smoothed with the bandwidth 0.5 (five points a window).
struct LoessFixture : ScatterFixture {
  LoessFixture() {
    SetPoints({1, 2, 4, 5, 7, 8.5, 10, 11, 13, 14}, {2.1, 3.9, 4.2, 6.8, 7.1, 6.5, 8.9, 10.4, 9.8, 12.6});
    // The fixture's axes end at 4, while these points reach x = 14 and y = 12.6, so both axes are
    // widened to hold the curve.
    data->xAxisSettings = Axis(0, 15);
    data->yAxisSettings = Axis(0, 14);
    data->loessBandwidth = 0.5;
  }
};

TEST(OoScatterGraph, TheLoessCurveFollowsTheLocalLinearSmooth) {
  LoessFixture f;
  f.data->loessShown = 1;
  f.data->loessLegend = 0;
  const auto graph = f.Make();
  // R: lowess(x, y, f = 0.5, iter = 0, delta = 0)$y, the same local linear
  // tricube fit over five neighbours without robustness steps.
  const double smooth[] = {2.40210673531697, 3.28593398157231, 5.09912778232877, 5.84734881739320,  6.86598192653871,
                           7.51051358645751, 8.86345898238393, 9.68824242792244, 11.07398028394525, 11.77331266567845};
  const OoZRArray<OoPoint>& points = graph->GetLoessCurve().GetPoints();
  ASSERT_EQ(points.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    const OoPoint expected = MarkerPosition(*graph, f.data->xValues[i], smooth[i]);
    EXPECT_EQ(points[i].x, expected.x) << i;
    // Positions are whole units, so a tiny difference in the smooth can round to the neighbouring
    // unit; x comes straight from the data and must match exactly.
    EXPECT_LE(std::abs(points[i].y - expected.y), 1) << i;
  }
  // Counts the polylines among the graph's graphics, to show that the curve is really added to the
  // picture, and once only.
  int curves = 0;
  for (const auto& graphic : graph->GetGraphics())
    if (auto line = std::dynamic_pointer_cast<TSelectablePolyLine>(graphic)) {
      ++curves;
      EXPECT_TRUE(line->IsPickable());
      EXPECT_EQ(line->GetPoints().size(), points.size());
    }
  EXPECT_EQ(curves, 1);
  // The curve needs the show flag alone; the legend line needs both flags.
  EXPECT_FALSE(Has(f.Legend(*graph), "LOESS Bandwidth: 0.500"));
  // VQ10_TEST_PNG_DIR keeps a picture of the graph to look at.
  if (const char* folder = std::getenv("VQ10_TEST_PNG_DIR")) {
    // Runs only when the variable is set, and nothing is asserted about the file; an ordinary run
    // writes no picture.
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(std::string(folder) + "/scatter-loess.png"));
    graph->DrawGraph(dc);
  }
}

TEST(OoScatterGraph, AStraightLineIsItsOwnSmooth) {
  // A local straight-line fit reproduces points on one line exactly: y = 2x + 1.
  ScatterFixture f;
  f.SetPoints({0.5, 1, 1.5, 2, 3}, {2, 3, 4, 5, 7});
  // The line reaches 2 * 3 + 1 = 7, beyond the fixture's y axis end of 4.
  f.data->yAxisSettings = Axis(0, 8);
  f.data->loessShown = 1;
  const auto graph = f.Make();
  const OoZRArray<OoPoint>& points = graph->GetLoessCurve().GetPoints();
  ASSERT_EQ(points.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const OoPoint expected = MarkerPosition(*graph, f.data->xValues[i], 2 * f.data->xValues[i] + 1);
    EXPECT_EQ(points[i].x, expected.x);
    EXPECT_LE(std::abs(points[i].y - expected.y), 1);
  }
}

TEST(OoScatterGraph, WithoutTheShowFlagThereIsNoCurve) {
  LoessFixture f;
  f.data->loessShown = 0;
  // The reverse of the flags in the curve test: the legend flag without the show flag must give
  // neither curve nor legend line.
  f.data->loessLegend = 1;
  const auto graph = f.Make();
  EXPECT_TRUE(graph->GetLoessCurve().GetPoints().empty());
  for (const auto& graphic : graph->GetGraphics())
    EXPECT_FALSE(std::dynamic_pointer_cast<TSelectablePolyLine>(graphic));
  EXPECT_FALSE(Has(f.Legend(*graph), "LOESS Bandwidth: 0.500"));
}

// ---------------------------------------------------------------- legend

TEST(OoScatterGraph, LegendTellsCorrelationBandwidthAndCurrentRun) {
  ScatterFixture f;
  f.SetPoints({1, 1.5, 3}, {1, 2, 3});
  // The legend prints this stored value and does not work it out from the points, which would give
  // 0.961 instead of 0.965.
  f.data->correlation = 0.9647638;
  f.data->loessShown = 1;
  f.data->loessLegend = 1;
  f.data->selectedPoint = 1;
  const auto graph = f.Make();
  const std::vector<std::string> legend = f.Legend(*graph);
  // The program line, an empty line, the correlation rounded to three
  // places, the bandwidth (default 0.334), then the current run: point 1 is
  // row 1 (Std 2) at run order 1 (Run 2).
  ASSERT_EQ(legend.size(), 9u);
  EXPECT_EQ(legend[1], "");
  EXPECT_EQ(legend[2], "Correlation: 0.965");
  EXPECT_EQ(legend[3], "LOESS Bandwidth: 0.334");
  EXPECT_EQ(std::vector<std::string>(legend.begin() + 4, legend.end()),
            (std::vector<std::string>{"", "X: 1.5", "Y: 2", "Std: 2", "Run: 2"}));
  // The texts above carry no style, so the entries themselves are searched for the correlation
  // line to check its kind and colour. That the line exists is already settled by legend[2].
  for (const auto& entry : f.holder.GetLegend().GetEntries()) {
    if (entry.text.rfind("Correlation", 0) == 0) {
      EXPECT_EQ(entry.kind, -1);
      EXPECT_EQ(entry.color, StandardColor(1));
    }
  }
}

TEST(OoScatterGraph, AMissingCorrelationIsUndefined) {
  ScatterFixture f;
  f.data->correlation = kMissingValue;
  const auto graph = f.Make();
  const std::vector<std::string> legend = f.Legend(*graph);
  // Stops here if the legend is too short, since legend[2] is read next.
  ASSERT_GE(legend.size(), 3u);
  EXPECT_EQ(legend[2], "Correlation: Undefined");
  EXPECT_EQ(legend.size(), 3u) << "the bandwidth line needs the show flag too, and there is no current run";
}

// ---------------------------------------------------------------- point information

TEST(OoScatterGraph, OverlappingMarkersShowInTurnInTheStatusBar) {
  ScatterFixture f;
  // Runs 0 and 2 on one place; their rows are 0 and 2, their run orders 2 and 0.
  f.SetPoints({1.5, 3, 1.5}, {2, 3, 2});
  const auto graph = f.Make();
  testsupport::StatusTextRecorder status;
  const OoPoint at = MarkerPosition(*graph, 1.5, 2);
  // Repeated calls at one place step through the markers there and wrap round: point 0, point 2,
  // point 0 again. The texts count from 1, so point 0 with row 0 and run row 2 reads Std # 1, Run
  // # 3.
  graph->GetPointInfo(at);
  graph->GetPointInfo(at);
  graph->GetPointInfo(at);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"X: 1.5  Y: 2  Std # 1  Run # 3", "X: 1.5  Y: 2  Std # 3  Run # 1",
                                                    "X: 1.5  Y: 2  Std # 1  Run # 3"}));
  // Away from every marker nothing is shown.
  graph->GetPointInfo(OoPoint{5000, 5000});
  // The count is still 3, so a miss sends no text at all, not even an empty one.
  EXPECT_EQ(status.texts.size(), 3u);
}

// ---------------------------------------------------------------- menu and rubber band

TEST(OoScatterGraph, APlainScatterGraphOffersNoPointItems) {
  ScatterFixture f;
  const auto graph = f.Make();
  std::vector<std::string> texts;
  std::vector<int> ids;
  // The place lies on the marker at (2, 2), so the missing point items are due to the kind of
  // graph and not to an empty spot.
  graph->BuildContextMenu(texts, ids, MarkerPosition(*graph, 2, 2));
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(texts.begin(), texts.begin() + 4),
      (std::vector<std::string>{"Graph preferences...", "Copy", "Export Graph to Word", "Export Graph to Powerpoint"}));
  for (const char* text : {"Clear Point", "Highlight Point", "Clear Points", "Highlight Points"})
    EXPECT_FALSE(Has(texts, text)) << text;
}

TEST(OoScatterGraph, TheMenuOffersHighlightingOfTheMarkersUnderThePointer) {
  ScatterFixture f;
  // Markers 0 and 1 share one place and marker 2 stands apart, so the menu has two markers to act
  // on and uses the plural text.
  f.SetPoints({2, 2, 3}, {2, 2, 3});
  const auto graph = f.Make<RecordingScatterGraph>();
  ScriptedHook hook;
  // The hook returns this command as if the user had picked it, so one press runs the menu and the
  // command together.
  hook.answer = kCommandHighlightPoints;
  ScopedHook scoped(&hook);
  graphtest::MessageLog log;
  graph->AddListener(&log);
  const bool handled = graph->OnMouseEvent(Event(kMouseRightPress, MarkerPosition(*graph, 2, 2)));
  // The log is destroyed before the graph, being declared later, so it must be taken off the
  // listeners first.
  graph->RemoveListener(&log);
  EXPECT_TRUE(handled);
  ASSERT_EQ(hook.menus.size(), 1u);
  EXPECT_TRUE(Has(Texts(hook.menus[0]), "Highlight Points"));
  EXPECT_EQ(graph->set, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
  // Two markers change but one message is sent, after the command as a whole.
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
}

TEST(OoScatterGraph, ADismissedMenuLeavesTheNextRightPressItsMenu) {
  ScatterFixture f;
  const auto graph = f.Make();
  ScriptedHook hook;
  // The answer stays 0, so both presses below end with no command chosen.
  ScopedHook scoped(&hook);
  graph->OnMouseEvent(Event(kMouseRightPress, OoPoint{5000, 5000}));
  graph->OnMouseEvent(Event(kMouseRightPress, OoPoint{5000, 5000}));
  EXPECT_EQ(hook.menus.size(), 2u);
  // A press that ends in a closed menu must not leave a drag behind, or later mouse events would
  // be taken as part of it.
  EXPECT_FALSE(f.data->dragging);
}

// A press away from the markers, two drag moves (arming, then drawing) and
// the release at the far corner.
std::vector<int> Drag(OoGraph& graph, OoPoint from, OoPoint to) {
  // Listens from press to release, so the returned ids are those of the complete gesture in the
  // order they were sent.
  graphtest::MessageLog log;
  graph.AddListener(&log);
  graph.OnMouseEvent(Event(kMouseLeftPress, from));
  graph.OnMouseEvent(Event(kMouseDragMove, to));
  graph.OnMouseEvent(Event(kMouseDragMove, to));
  graph.OnMouseEvent(Event(kMouseLeftRelease, to));
  graph.RemoveListener(&log);
  return log.ids;
}

TEST(OoScatterGraph, TheRubberBandTogglesTheMarkersItMeets) {
  ScatterFixture f;
  const auto graph = f.Make<RecordingScatterGraph>();
  const OoPoint p1 = MarkerPosition(*graph, 1, 1);
  const OoPoint p2 = MarkerPosition(*graph, 2, 2);
  // The band starts 300 units left of and below marker 0 and ends 100 units right of and above
  // marker 1, which leaves marker 2 outside.
  const std::vector<int> ids = Drag(*graph, {p1.x - 300, p1.y + 300}, {p2.x + 100, p2.y - 100});
  EXPECT_EQ(graph->toggled, (std::vector<int>{0, 1}));
  // One click message and one view change, although two markers were toggled.
  EXPECT_EQ(ids, (std::vector<int>{kGraphMsgPointClicked, kGraphMsgViewChanged}));
  EXPECT_FALSE(f.data->dragging);
  // The anchor (-1, -1) means that no drag is under way; it is reset in the shared data together
  // with the flag.
  EXPECT_EQ(f.data->dragAnchor, (OoPoint{-1, -1}));
}

TEST(OoScatterGraph, TheRubberBandIsFourDashedBlackLines) {
  ScatterFixture f;
  const auto graph = f.Make<RecordingScatterGraph>();
  const OoPoint a{3000, 6000};
  const OoPoint p{4000, 5000};
  graph->OnMouseEvent(Event(kMouseLeftPress, a));
  graph->OnMouseEvent(Event(kMouseDragMove, p));
  EXPECT_TRUE(f.data->dragging);
  EXPECT_FALSE(graph->GetRubberBand()[0]) << "the first move only arms the band";
  // Beyond the plot the corner is kept on its edge.
  graph->OnMouseEvent(Event(kMouseDragMove, OoPoint{9500, 5000}));
  // The x of 9500 is cut back to the plot's right edge at 9040, while y = 5000 lies inside and is
  // kept.
  const OoPoint q{9040, 5000};
  // The corners run round from the pointer through (9040, 6000), the anchor (3000, 6000) and
  // (3000, 5000). The first is repeated at the end so that line i can join corners i and i + 1 up
  // to the last line, which closes the rectangle.
  const OoPoint corners[5] = {q, {q.x, a.y}, a, {a.x, q.y}, q};
  for (int i = 0; i < 4; ++i) {
    const std::shared_ptr<TLine>& line = graph->GetRubberBand()[i];
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetFirst(), corners[i]);
    EXPECT_EQ(line->GetSecond(), corners[i + 1]);
    EXPECT_EQ(line->GetLineStyle(), 1);
    EXPECT_EQ(line->GetColor(), StandardColor(1));
  }
}

TEST(OoScatterGraph, ARectangleInsideOneMarkerTogglesNothing) {
  ScatterFixture f;
  const auto graph = f.Make<RecordingScatterGraph>();
  const OoPoint p = MarkerPosition(*graph, 2, 2);
  // A square of 40 units about the centre of marker 1 lies wholly within the marker, so being
  // inside a marker does not count as meeting it.
  const std::vector<int> ids = Drag(*graph, {p.x - 20, p.y - 20}, {p.x + 20, p.y + 20});
  EXPECT_TRUE(graph->toggled.empty());
  // The view change is still sent once with nothing toggled. Counting this one id leaves aside any
  // others the gesture sends.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kGraphMsgViewChanged), 1);
}

TEST(OoScatterGraph, APlainScatterGraphsRubberBandTogglesNothing) {
  ScatterFixture f;
  const auto graph = f.Make();
  const OoPoint p1 = MarkerPosition(*graph, 1, 1);
  const OoPoint p3 = MarkerPosition(*graph, 3, 3);
  // The band encloses all three markers with 300 units to spare, so a graph that could highlight
  // would have toggled them.
  Drag(*graph, {p1.x - 300, p1.y + 300}, {p3.x + 300, p3.y - 300});
  std::vector<std::string> texts;
  std::vector<int> ids;
  // The plain graph keeps no record of toggles, so the menu at a marker the band covered is asked
  // instead.
  graph->BuildContextMenu(texts, ids, p1);
  EXPECT_FALSE(Has(texts, "Highlight Point"));
}

// ---------------------------------------------------------------- axis sheet

TEST(OoScatterGraph, TheAxisSheetStoresTitlesAndRecordsOfFactorAndResponseAxes) {
  ScatterFixture f;
  const auto graph = f.Make();
  ScriptedHook hook;
  ScopedHook scoped(&hook);
  graphtest::MessageLog log;
  graph->AddListener(&log);
  // The command opens the sheet through the hook, which edits and accepts before returning, so the
  // results can be read at once.
  EXPECT_TRUE(graph->HandleCommand(kCommandGraphPreferences, OoPoint{5000, 5000}));
  graph->RemoveListener(&log);
  EXPECT_EQ(hook.sheets, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(f.data->GetText(kTextXAxis), "Temperature");
  EXPECT_DOUBLE_EQ(f.data->xAxisSettings.range.low, -2.0);
  // Guards the access to the first element. The new range of -2 to 2 must reach both the x axis
  // settings and the factor's own record; one end is checked in each.
  ASSERT_FALSE(f.data->factorAxes.empty());
  EXPECT_DOUBLE_EQ(f.data->factorAxes[0].range.high, 2.0);
  EXPECT_EQ(log.ids, std::vector<int>{kGraphMsgViewChanged});
}

TEST(OoScatterGraph, OneColumnOnBothAxesHidesTheYTitleWhileTheSheetIsOpen) {
  ScatterFixture f;
  // Both axes now show the same factor, the case in which the graph switches the y title off for
  // the sheet.
  f.data->yColumn = f.data->xColumn;
  const auto graph = f.Make();
  ScriptedHook hook;
  ScopedHook scoped(&hook);
  graph->EditGraphPreferences();
  EXPECT_FALSE(hook.ySwitchWhileOpen);
  // The switch is back on once the sheet has been accepted, so hiding the title was temporary.
  EXPECT_TRUE(f.data->yAxisSettings.switchA);
}

TEST(OoScatterGraph, DesignColumnsGetNoAxisPage) {
  ScatterFixture f;
  // Run order is a column of the design and neither factor nor response, so the sheet receives a
  // null x pointer, while y still has its page.
  f.data->xColumn = f.data->columns.FindKind(kGraphColumnRunOrder);
  const auto graph = f.Make();
  ScriptedHook hook;
  hook.accept = false;
  ScopedHook scoped(&hook);
  graphtest::MessageLog log;
  graph->AddListener(&log);
  graph->EditGraphPreferences();
  graph->RemoveListener(&log);
  EXPECT_EQ(hook.sheets, (std::vector<std::pair<bool, bool>>{{false, true}}));
  EXPECT_TRUE(log.ids.empty()) << "a cancelled sheet changes nothing";
}

// ---------------------------------------------------------------- polyline copies

TEST(TPolyLine, CopiesAreMemberWise) {
  OoZRArray<OoPoint> points;
  points.push_back({1, 2});
  points.push_back({3, 4});
  TSelectablePolyLine source(points, OoRect{0, 0, 10, 10}, "curve");
  source.SetColor(StandardColor(5));
  source.SetDashPattern(2);
  source.SetFactorIndex(3);
  source.SetEndTexts("a", "b");
  graphtest::MessageLog listener;
  // Attached before copying, so the zero count on the copy shows that listeners are left out and
  // not that there were none.
  source.AddListener(&listener);

  // Copies the selectable line into its base type; the points, name, colour, dash pattern and
  // texts must all come across.
  const TPolyLine copy(source);
  EXPECT_EQ(copy.GetPoints().size(), 2u);
  EXPECT_EQ(copy.GetName(), "curve");
  EXPECT_EQ(copy.GetColor(), StandardColor(5));
  EXPECT_EQ(copy.GetDashPattern(), 2);
  EXPECT_EQ(copy.GetFactorIndex(), 3);
  EXPECT_EQ(copy.GetSecondEndText(), "b");
  EXPECT_EQ(copy.ListenerCount(), 0u) << "a copy starts without listeners";

  // Starts with no points, an empty rectangle and no name, so the values found afterwards must
  // come from the assignment.
  TSelectablePolyLine target(std::nullopt, OoRect{}, "");
  target = source;
  EXPECT_EQ(target.GetPoints().size(), 2u);
  EXPECT_EQ(target.GetName(), "curve");
  EXPECT_TRUE(target.IsSelectable());
  // Assigning from the source leaves its own listener attached.
  EXPECT_EQ(source.ListenerCount(), 1u);
  // The listener is declared after the source and destroyed before it, so it is detached here.
  source.RemoveListener(&listener);
}

}  // namespace

// Design point groups on an XY graph: replicate counts and their labels,
// marker boxes, picking stacked points, the reference-point menu, export,
// the point menu of XY graphs, the pure-error triangles and the labelled
// groups of effects plots with their hint and warnings.
#include "graphs/xy/OoPointGroup.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoDC.h"
#include "drawing/scales/TScale.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/effects/OoPureErrorPointGroup.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "graphs/xy/XYGraph.h"
#include "factors/response/OoResponse.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelSelector.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two scale areas adjoin the square plot area: the horizontal one shares its left and right
// edges, the vertical one its top and bottom. Positions from the scales therefore fall into the
// plot area.
constexpr OoRect kPlotArea{2000, 1000, 9040, 8040};
constexpr OoRect kHorizontal{2000, 8040, 9040, 8840};
constexpr OoRect kVertical{1200, 1000, 2000, 8040};

// An XY graph over the given data (none by default).
class PointGraph : public XYGraph {
 public:
  explicit PointGraph(std::shared_ptr<OoModelGraphData> data = nullptr) : XYGraph(nullptr, std::move(data)) {}
  std::string GetName() const override { return "Point Graph"; }
  // Hands out the data given to the constructor, which is null in the tests that need no design.
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
};

// Records each message with the index a point click carries.
class ClickLog : public LListener {
 public:
  void OnMessage(std::uint16_t id, void* parameter) override {
    ids.push_back(id);
    // The parameter is cast only for a point click, the one message known here to carry an
    // OoPointClick. Others get -99, which can't be mistaken for the -1 of a click on no point.
    indices.push_back(id == kGraphMsgPointClicked ? static_cast<OoPointClick*>(parameter)->index : -99);
  }
  std::vector<int> ids;
  std::vector<int> indices;
};

// A recording back end that also writes down text colours.
class ColorRecordingBackEnd : public drawingtest::RecordingBackEnd {
 public:
  using RecordingBackEnd::RecordingBackEnd;
  // Returns the colour in force before, so drawing code can put it back after its text.
  OoColor SetTextColor(OoColor color) override {
    colors.push_back(color);
    const OoColor previous = m_current;
    m_current = color;
    return previous;
  }
  // Notes the colour in force at this moment, so one index finds a text, its colour and its
  // anchor. The base class still gets the call and keeps its own record.
  void TextOut(const std::string& text, const OoPoint& p) override {
    texts.push_back(text);
    textColors.push_back(m_current);
    anchors.push_back(p);
    RecordingBackEnd::TextOut(text, p);
  }
  std::vector<OoColor> colors;
  std::vector<std::string> texts;
  std::vector<OoColor> textColors;
  std::vector<OoPoint> anchors;

 private:
  OoColor m_current{0, 0, 0};
};

// All tests share the range 0 to 10, so coordinates in it fall inside the plot and 12 lies
// outside.
std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(0.0, 10.0);
  scale->SetRange(range);
  return scale;
}

class PointGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto imp = std::make_unique<ColorRecordingBackEnd>(log, deletions);
    // The plain pointer is taken before the back end moves into the device context. It stays valid
    // only as long as dc keeps that back end.
    backEnd = imp.get();
    // Fixed character sizes make the label positions independent of the fonts on the machine.
    backEnd->charWidth = 100;
    backEnd->charHeight = 150;
    dc.SetBackEnd(std::move(imp));
    GetGraphPrefs().ResetToDefaults();
    // The hint's state is static and would carry over from one test to the next, so it is reset
    // before and after each.
    TLabeledPointGroup::ResetSelectionHint();
  }
  void TearDown() override {
    GetGraphPrefs().ResetToDefaults();
    TLabeledPointGroup::ResetSelectionHint();
  }

  // The group on the graph with the test scales.
  template <class Group>
  void Place(Group& group, PointGraph& graph) {
    group.SetXScale(xScale);
    group.SetYScale(yScale);
    group.SetGraph(&graph);
  }

  OoPoint At(double x, double y) const { return {xScale->ValueToPosition(x, true), yScale->ValueToPosition(y, true)}; }

  std::vector<std::string> Texts() const { return backEnd->texts; }

  std::shared_ptr<TScale> xScale = MakeScale(kHorizontal);
  std::shared_ptr<TScale> yScale = MakeScale(kVertical);
  std::vector<std::string> log;
  int deletions = 0;
  ColorRecordingBackEnd* backEnd = nullptr;
  // Declared last and so destroyed first, while the log and the deletion counter handed to its
  // back end still exist.
  OoDC dc;
};

// ---------------------------------------------------------------- counts and boxes

TEST_F(PointGroupTest, ReplicatesShowOneCountAndSeriesPointsAddNothing) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  // Three design points at one place (the third within 1e-6) and a series
  // point of kind 5 there too.
  group.SetKinds(OoSortableArray<int>{-2, -2, -2, 5});
  // The third x is 5.0000005, off by 5e-7: a replicate by tolerance, not by equality.
  const OoFloatArray x{5.0, 5.0, 5.0 * (1 + 1e-7), 5.0};
  const OoFloatArray y{5.0, 5.0, 5.0, 5.0};
  group.SetPoints(x, &y, 0);
  // Each of the three design points carries the full count of its place. The series point keeps 1
  // and doesn't raise the others to 4.
  EXPECT_EQ(group.GetCounts(), (OoSortableArray<short>{3, 3, 3, 1}));

  group.Draw(dc);
  // Three points with a count of 3 still give one label, not three on top of each other.
  ASSERT_EQ(Texts(), (std::vector<std::string>{"3"}));
  // The legend is shown: the label stands 100 left and 100 below the point.
  const OoPoint p = At(5.0, 5.0);
  EXPECT_EQ(backEnd->anchors[0], (OoPoint{p.x - 100, p.y + 100}));
}

TEST_F(PointGroupTest, PointsBeforeTheFirstCountedIndexNeverCount) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  const OoFloatArray x{2.0, 2.0, 2.0};
  const OoFloatArray y{3.0, 3.0, 3.0};
  // The last argument is the first index that counts. Point 0 keeps 1, and the other two count
  // only each other, although all three share one place.
  group.SetPoints(x, &y, 1);
  EXPECT_EQ(group.GetCounts(), (OoSortableArray<short>{1, 2, 2}));
}

TEST_F(PointGroupTest, NoCountsFrom2048Points) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  const OoFloatArray x(2048, 4.0);
  const OoFloatArray y(2048, 4.0);
  group.SetPoints(x, &y, 0);
  // All 2048 points coincide, yet each count stays at 1, and a count of 1 draws no label.
  EXPECT_TRUE(std::all_of(group.GetCounts().begin(), group.GetCounts().end(), [](short c) { return c == 1; }));
  group.Draw(dc);
  EXPECT_TRUE(Texts().empty());

  // One fewer is counted.
  const OoFloatArray fewer(2047, 4.0);
  // 2047 is the largest number of points that is still compared, and all of them fall on one
  // place.
  group.SetPoints(fewer, &fewer, 0);
  EXPECT_EQ(group.GetCounts()[0], 2047);
}

// With the graph's first subclass-flag byte set, marker centres closer than
// a quarter of point 0's box (150 / 4 = 37) are one place.
TEST_F(PointGroupTest, NearPointsCountTogetherOnGraphsThatAskForIt) {
  OoDesign d;
  testsupport::DesignBuilder(d).Numeric(2).Runs(4).Build();
  auto data = std::make_shared<OoModelGraphData>(&d);
  PointGraph graph(data);
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  OoZRArray<OoPoint> stored;
  // The gaps are 30 and 70 units, one below and one above the limit of 37. Point 2 must stay alone
  // even though its neighbour has a partner.
  for (const OoPoint p : {OoPoint{3000, 3000}, OoPoint{3030, 3000}, OoPoint{3100, 3000}}) stored.push_back(p);
  group.SetStoredPositions(stored);
  // The data values differ, so without the flag no two points are replicates, however close their
  // markers are.
  const OoFloatArray x{1.0, 2.0, 3.0};
  group.SetPoints(x, &x, 0);
  EXPECT_EQ(group.GetCounts(), (OoSortableArray<short>{1, 1, 1}));

  graph.SetSubclassFlags(0x0001);
  // The points are set again after each change of the flags, so that the counts are taken anew.
  group.SetPoints(x, &x, 0);
  EXPECT_EQ(group.GetNearDistance(), 37.0);
  EXPECT_EQ(group.GetCounts(), (OoSortableArray<short>{2, 2, 1}));

  // The second byte alone does not ask for it.
  graph.SetSubclassFlags(0x0100);
  group.SetPoints(x, &x, 0);
  EXPECT_EQ(group.GetCounts(), (OoSortableArray<short>{1, 1, 1}));
}

TEST_F(PointGroupTest, MarkerBoxes) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  group.SetKinds(OoSortableArray<int>{kIgnoredPointColorId, kMissingPointColorId, -2, -2, -2});
  // Point 3 has a y but no x, which is enough to make it missing and leave it with an empty box.
  const OoFloatArray x{1.0, 2.0, 3.0, kMissingValue, 5.0};
  const OoFloatArray y{1.0, 2.0, 3.0, 4.0, 5.0};
  group.SetPoints(x, &y, 0);
  // Half size 75, and 75 x 9 / 8 = 84 for ignored and missing points.
  EXPECT_EQ(group.GetPointBox(0).Width(), 168);
  EXPECT_EQ(group.GetPointBox(1).Height(), 168);
  const OoPoint c = At(3.0, 3.0);
  EXPECT_EQ(group.GetPointBox(2), (OoRect{c.x - 75, c.y - 75, c.x + 75, c.y + 75}));
  EXPECT_EQ(group.GetPointBox(3), (OoRect{0, 0, 0, 0}));  // missing x
  EXPECT_TRUE(group.IsPointMissing(3));
  // An index past the last point gives the empty box as well, so callers may ask without checking
  // the range.
  EXPECT_EQ(group.GetPointBox(9), (OoRect{0, 0, 0, 0}));

  // Colours: the graph's own first, then the highlight colour for the
  // current and highlighted points, else the group colour.
  group.SetColors({OoColor(200, 0, 0)});
  // Point 0 is highlighted too but keeps its own colour. Point 4 lies beyond the three entries of
  // the mask and counts as not highlighted.
  group.SetHighlightMask(OoSortableArray<bool>{true, false, true});
  ASSERT_TRUE(group.SetCurrentPoint(1));
  EXPECT_EQ(group.GetPointColor(0), OoColor(200, 0, 0));
  EXPECT_EQ(group.GetPointColor(1), group.GetHighlightColor());
  EXPECT_EQ(group.GetPointColor(2), group.GetHighlightColor());
  EXPECT_EQ(group.GetPointColor(4), group.GetColor());
  EXPECT_EQ(group.GetPrefColorId(), 6);

  // A stored position wins over the scales.
  OoZRArray<OoPoint> stored;
  stored.push_back({3000, 4000});
  group.SetStoredPositions(stored);
  EXPECT_EQ(group.GetPointBox(0), (OoRect{3000 - 84, 4000 - 84, 3000 + 84, 4000 + 84}));

  // Without scales a point without a stored position has no box.
  OoPointGroup bare(kPlotArea);
  bare.SetPoints(x, &y, 0);
  EXPECT_EQ(bare.GetPointBox(2), (OoRect{0, 0, 0, 0}));
  // The plot area widened by the half marker of 75 on each side: 2000 - 75 = 1925 and 9040 + 75 =
  // 9115. A marker centred on the edge is thus still covered.
  EXPECT_EQ(bare.GetBounds(), (OoRect{1925, 925, 9115, 8115}));
  EXPECT_TRUE(bare.IsPickable());
  EXPECT_EQ(bare.GetTypeName(), "Point Group");
}

TEST_F(PointGroupTest, PointsOutsideThePlotAreaAreNotDrawnOrCounted) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  // 12 lies beyond the x scale's range, so beyond the plot area.
  const OoFloatArray x{12.0, 12.0};
  const OoFloatArray y{5.0, 5.0};
  group.SetPoints(x, &y, 0);
  // The two points are still counted as replicates of each other. It is the drawing that leaves
  // out the marker and, with it, the label "2".
  EXPECT_EQ(group.GetCounts()[0], 2);
  EXPECT_FALSE(group.DrawPoint(dc, 0));
  group.Draw(dc);
  EXPECT_TRUE(Texts().empty());
}

// ---------------------------------------------------------------- picking

TEST_F(PointGroupTest, ClicksStepThroughStackedPoints) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  const OoFloatArray x{6.0, 6.0};
  const OoFloatArray y{6.0, 6.0};
  group.SetPoints(x, &y, 0);
  ClickLog messages;
  group.AddListener(&messages);
  OoMouseEvent press;
  press.point = At(6.0, 6.0);
  // Each press starts behind the current point, so three presses at one place give 0, 1 and then 0
  // again.
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(group.OnMouse(press));
  EXPECT_EQ(messages.ids, (std::vector<int>{1000, 1000, 1000}));
  EXPECT_EQ(messages.indices, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(group.GetCurrentPoint(), 0);
  // FirstPointAt starts at the current point itself.
  EXPECT_EQ(group.FirstPointAt(press.point), 0);
  // The current point is 0 here. The search for the next one skips it and finds 1, while
  // FirstPointAt still returns 0.
  EXPECT_EQ(group.NextPointAt(press.point), 1);
  EXPECT_EQ(group.PointsAt(press.point), (std::vector<int>{0, 1}));
  EXPECT_TRUE(group.Contains(press.point));
  EXPECT_FALSE(group.Contains(At(1.0, 1.0)));

  // A press on no point sends -1 and clears the current point.
  press.point = At(1.0, 1.0);
  group.OnMouse(press);
  EXPECT_EQ(messages.indices.back(), -1);
  EXPECT_EQ(group.GetCurrentPoint(), -1);

  EXPECT_TRUE(group.SetCurrentPoint(1));
  // With two points, index 2 is out of range: the call is refused and the current point stays as
  // it was.
  EXPECT_FALSE(group.SetCurrentPoint(2));
  EXPECT_EQ(group.GetCurrentPoint(), 1);
  group.SetPickable(false);
  // A group that is not pickable doesn't take the event, so it is left for others.
  EXPECT_FALSE(group.OnMouse(press));
}

TEST_F(PointGroupTest, TraceGraphOffersHideReferencePoint) {
  OoDesign d;
  testsupport::DesignBuilder(d).Numeric(2).Runs(4).Build();
  auto trace = std::make_shared<OoModelGraphData>(&d);
  // Method 0 makes this a trace graph; the data with method 1 further down makes a perturbation
  // graph.
  trace->SetGraphMethod(0);
  PointGraph graph(trace);
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  const OoFloatArray x{5.0};
  group.SetPoints(x, &x, 0);
  ClickLog messages;
  group.AddListener(&messages);
  // Stands in for the user: it notes the menus and cursors and answers a menu from menuAnswers.
  // With no answer waiting the menu counts as dismissed.
  testsupport::GraphUiRecorder ui;
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  right.point = At(5.0, 5.0);

  EXPECT_TRUE(group.OnHover(right.point));
  EXPECT_EQ(ui.cursors, (std::vector<int>{kCursorCross}));

  // Dismissed: nothing changes.
  EXPECT_TRUE(group.OnMouse(right));
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 1u);
  EXPECT_EQ(ui.menus[0][0].text, "Hide reference point");
  EXPECT_EQ(ui.menus[0][0].id, 1233);
  EXPECT_TRUE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowReferencePoint));
  EXPECT_TRUE(messages.ids.empty());

  ui.menuAnswers.push_back(1233);
  EXPECT_TRUE(group.OnMouse(right));
  EXPECT_FALSE(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowReferencePoint));
  // Exactly one message for two presses, so the dismissed menu sent none.
  EXPECT_EQ(messages.ids, (std::vector<int>{1001}));

  // A right release on a trace graph is not taken; on a perturbation graph it is.
  right.kind = kMouseRightRelease;
  EXPECT_FALSE(group.OnMouse(right));
  auto perturbation = std::make_shared<OoModelGraphData>(&d);
  perturbation->SetGraphMethod(1);
  PointGraph other(perturbation);
  // The same group is moved to the other graph, so the differing answer to the release comes from
  // the graph alone.
  group.SetGraph(&other);
  EXPECT_TRUE(group.OnMouse(right));
  // Two menus came from the presses and one from the release on the perturbation graph. The
  // release on the trace graph opened none.
  EXPECT_EQ(ui.menus.size(), 3u);
}

// ---------------------------------------------------------------- export

TEST_F(PointGroupTest, ExportWritesOneRowPerPoint) {
  PointGraph graph;
  OoPointGroup group(kPlotArea);
  Place(group, graph);
  group.SetKinds(OoSortableArray<int>{3, -2});
  const OoFloatArray x{1.5, 2.0};
  const OoFloatArray y{2.5, 7.0};
  group.SetPoints(x, &y, 0);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    group.Export(stream);
  }
  // The XML stream writes a row's cells as attributes named by their data items.
  EXPECT_EQ(out.Text(), "<point x=\"1.5\" y=\"2.5\" />\r\n<designPoint x=\"2\" y=\"7\" />\r\n");
}

// ---------------------------------------------------------------- the point menu

TEST_F(PointGroupTest, CountPointsSkipsVerificationRunsAndSeriesPoints) {
  OoDesign d;
  testsupport::DesignBuilder(d).Numeric(2).Runs(4).Build();
  auto data = std::make_shared<OoModelGraphData>(&d);
  auto graph = std::make_shared<PointGraph>(data);
  auto group = std::make_shared<OoPointGroup>(kPlotArea);
  Place(*group, *graph);
  graph->SetPointGroup(group);
  // A series point (no run), then runs 0 (verification), 1 and 2.
  group->SetKinds(OoSortableArray<int>{5, kVerificationPointColorId, -2, -2});
  const OoFloatArray x{3.0, 3.0, 7.0, 7.0};
  // Counting starts at 1, so point 0 belongs to no run and point i stands for run i - 1.
  group->SetPoints(x, &x, 1);

  // Both flags start as true, the opposite of what the first call must return, so the check shows
  // that they are written even when no point counts.
  bool canClear = true;
  bool canHighlight = true;
  EXPECT_EQ(graph->CountPointsAt(At(3.0, 3.0), canClear, canHighlight), 0);
  EXPECT_FALSE(canClear);
  EXPECT_FALSE(canHighlight);
  // Neither run is highlighted yet, so there is something to highlight and nothing to clear. After
  // the highlighting below the two flags have changed places.
  EXPECT_EQ(graph->CountPointsAt(At(7.0, 7.0), canClear, canHighlight), 2);
  EXPECT_FALSE(canClear);
  EXPECT_TRUE(canHighlight);

  ClickLog messages;
  graph->AddListener(&messages);
  graph->SetPointsHighlighted(kCommandHighlightPoints, At(3.0, 3.0));
  EXPECT_TRUE(d.IsRunHighlighted(0, -1));  // the verification run is toggled all the same
  EXPECT_FALSE(d.IsRunHighlighted(1, -1));
  graph->SetPointsHighlighted(kCommandHighlightPoints, At(7.0, 7.0));
  EXPECT_TRUE(d.IsRunHighlighted(1, -1));
  EXPECT_TRUE(d.IsRunHighlighted(2, -1));
  EXPECT_FALSE(d.IsRunHighlighted(3, -1));
  // One message per call, even though the second call changed two runs at once.
  EXPECT_EQ(messages.ids, (std::vector<int>{1001, 1001}));
  EXPECT_EQ(graph->CountPointsAt(At(7.0, 7.0), canClear, canHighlight), 2);
  EXPECT_TRUE(canClear);
  EXPECT_FALSE(canHighlight);
  graph->SetPointsHighlighted(kCommandClearPoints, At(7.0, 7.0));
  EXPECT_FALSE(d.IsRunHighlighted(1, -1));

  // The menu asks for an analysis behind the data: none here.
  std::vector<std::string> texts;
  std::vector<int> ids;
  // The points are there and could be highlighted, so the empty menu is due to the lack of an
  // analysis alone.
  graph->AddPointMenuItems(texts, ids, At(7.0, 7.0));
  EXPECT_TRUE(texts.empty());
}

TEST_F(PointGroupTest, PointMenuOfAnAnalysisGraph) {
  const testsupport::MessageBoxRecorder shown;
  const testsupport::MainFrameRecorder frame;
  OoDesign d;
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 9})
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  // The analyses are prepared once the traits are set and before OoAnalysisData is built on the
  // response.
  d.PrepareAllAnalyses();
  OoAnalysisData analysis(&d, 0);
  const std::shared_ptr<OoModelGraphData> data = analysis.GetModelGraphData();
  // The menu needs this link from the data back to its analysis, which the previous test did not
  // have.
  ASSERT_EQ(data->GetAnalysis(), &analysis);
  auto graph = std::make_shared<PointGraph>(data);
  auto group = std::make_shared<OoPointGroup>(kPlotArea);
  Place(*group, *graph);
  graph->SetPointGroup(group);
  // Runs 0 and 1 at one place, run 2 alone; run 0 highlighted.
  const OoFloatArray x{2.0, 2.0, 8.0, 5.0};
  // Counting starts at 0 here, so the index of a point is also the index of its run.
  group->SetPoints(x, &x, 0);
  d.SetRunHighlighted(0, true);

  std::vector<std::string> texts;
  std::vector<int> ids;
  graph->AddPointMenuItems(texts, ids, At(2.0, 2.0));
  // Run 0 is highlighted and run 1 is not, so both commands apply. The wording is plural because
  // two points lie at the place.
  EXPECT_EQ(texts, (std::vector<std::string>{"Clear Points", "Highlight Points"}));
  EXPECT_EQ(ids, (std::vector<int>{3005, 3006}));
  texts.clear();
  ids.clear();
  graph->AddPointMenuItems(texts, ids, At(8.0, 8.0));
  // A single point that is not highlighted: only one command applies, and its text is singular.
  EXPECT_EQ(texts, (std::vector<std::string>{"Highlight Point"}));
  EXPECT_EQ(ids, (std::vector<int>{3006}));
  texts.clear();
  graph->AddPointMenuItems(texts, ids, At(6.5, 3.0));  // no point
  EXPECT_TRUE(texts.empty());
  ClearModelCaches(true, true);
}

// ---------------------------------------------------------------- pure error

TEST_F(PointGroupTest, PureErrorPointsAreGreenTriangles) {
  PointGraph graph;
  OoPureErrorPointGroup group(kPlotArea);
  Place(group, graph);
  EXPECT_EQ(group.GetColor(), OoColor(0, 192, 0));
  EXPECT_EQ(group.GetOutlineColor(), OoColor(0, 0, 0));
  EXPECT_EQ(group.GetTypeName(), "Pure Error Point Group");
  const OoFloatArray x{5.0};
  group.SetPoints(x, &x, 0);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    group.Export(stream);
  }
  // The group writes an element name of its own, which tells these points from design points in
  // the export.
  EXPECT_EQ(out.Text(), "<pureErrorPoint x=\"5\" y=\"5\" />\r\n");
}

// ---------------------------------------------------------------- labelled groups

class LabeledGroupTest : public PointGroupTest {
 protected:
  void SetUp() override {
    // The base class must come first: it gives dc its back end and resets the hint before the
    // group is made.
    PointGroupTest::SetUp();
    // There is no intercept in this list, so the term index equals the point index: A is 0 and D
    // is 3. Nothing is selected at the start.
    terms = std::make_shared<ModelSelector>(OoUserModel(), OoUserModel("A B C D"), OoUserModel("A B C D"));
    group = std::make_unique<TLabeledPointGroup>(kPlotArea, terms);
    Place(*group, graph);
    const OoFloatArray x{1.0, 2.0, 3.0, 4.0};
    const OoFloatArray y{2.0, 4.0, 6.0, 8.0};
    group->SetPoints(x, &y, 0);
    // Term 3 is D. The warning tests depend on this choice, since it is D whose selection makes
    // the warning go away.
    group->SetLargestEffect(3);
  }

  bool Wrote(const std::string& text) const {
    const auto& texts = backEnd->texts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  OoColor ColorOf(const std::string& text) const {
    const auto& texts = backEnd->texts;
    const auto at = std::find(texts.begin(), texts.end(), text);
    // If the text was never written, an arbitrary colour comes back, so a comparison fails instead
    // of reading past the end.
    return at == texts.end() ? OoColor(1, 2, 3) : backEnd->textColors[static_cast<std::size_t>(at - texts.begin())];
  }
  // Empties only the lists that Wrote and ColorOf search, so they see the latest drawing alone.
  // The anchors run on from earlier drawings and match the texts only in a test's first one.
  void Redraw() {
    backEnd->texts.clear();
    backEnd->textColors.clear();
    group->Draw(dc);
  }

  PointGraph graph;
  std::shared_ptr<ModelSelector> terms;
  std::unique_ptr<TLabeledPointGroup> group;
};

TEST_F(LabeledGroupTest, HintOncePerRun) {
  // A half is used on purpose to pin the rounding: 24.5 is shown as 25.
  GetGraphPrefs().SetValue(OoGraphPrefs::kPercentFitToLine, OoValue(24.5));
  Redraw();
  EXPECT_TRUE(Wrote("Select significant terms - see Tips"));
  EXPECT_TRUE(Wrote("Line defaults to fit smallest 25% of effects"));  // floor(24.5 + 0.5)
  EXPECT_TRUE(TLabeledPointGroup::WasSelectionHintShown());

  // A left press on D selects it and sends 1003.
  ClickLog messages;
  group->AddListener(&messages);
  OoMouseEvent press;
  press.point = At(4.0, 8.0);
  EXPECT_TRUE(group->OnMouse(press));
  // The press gives the selection message only; the click message 1000 of the plain group is not
  // sent.
  EXPECT_EQ(messages.ids, (std::vector<int>{1003}));
  EXPECT_TRUE(terms->IsMasterTermSelected(3));
  press.kind = kMouseRightPress;
  // The right press is refused, which leaves it for a menu elsewhere.
  EXPECT_FALSE(group->OnMouse(press));

  Redraw();
  EXPECT_TRUE(Wrote("D"));
  EXPECT_FALSE(Wrote("Select significant terms - see Tips"));
  // The first selection switches the hint off, and the switch lasts beyond this selection, as the
  // deselection below shows.
  EXPECT_FALSE(TLabeledPointGroup::IsSelectionHintEnabled());

  // Deselected again: no hint for the rest of the run.
  group->ToggleTerm(3);
  Redraw();
  EXPECT_FALSE(Wrote("Select significant terms - see Tips"));
  EXPECT_FALSE(Wrote("D"));
}

TEST_F(LabeledGroupTest, LargestEffectNotSelectedIsWarnedInRed) {
  // A is selected while the largest effect, D, is not: the one combination in which the warning is
  // due.
  group->ToggleTerm(0);
  Redraw();
  EXPECT_TRUE(Wrote("A"));
  EXPECT_TRUE(Wrote("Warning! Largest effect not selected."));
  EXPECT_EQ(ColorOf("Warning! Largest effect not selected."), StandardColor(5));

  group->ToggleTerm(3);
  Redraw();
  EXPECT_FALSE(Wrote("Warning! Largest effect not selected."));

  // Takes D out again, which restores the state that warned before. Only the preference now keeps
  // the warning away.
  group->ToggleTerm(3);
  GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(std::int32_t{0}));
  Redraw();
  // The whole list is compared, so neither the warning nor the selection hint may appear beside
  // the name.
  EXPECT_EQ(backEnd->texts, (std::vector<std::string>{"A"}));
}

TEST_F(LabeledGroupTest, NoPointsToPlot) {
  const OoFloatArray missing{kMissingValue, kMissingValue};
  group->SetPoints(missing, &missing, 0);
  Redraw();
  // This warning replaces all other text: with no point to plot there is no hint either, although
  // nothing is selected.
  EXPECT_EQ(backEnd->texts, (std::vector<std::string>{"Warning! No unaliased terms to plot."}));
  EXPECT_EQ(ColorOf("Warning! No unaliased terms to plot."), StandardColor(5));
}

TEST_F(LabeledGroupTest, NamesKeepInsideThePlotAndExportWithTheirPoints) {
  // D's name would run past the right edge: it ends at the edge, below the point.
  backEnd->charWidth = 4000;
  group->ToggleTerm(3);
  group->ToggleTerm(0);
  Redraw();
  const auto& texts = backEnd->texts;
  const auto d = static_cast<std::size_t>(std::find(texts.begin(), texts.end(), "D") - texts.begin());
  // The index is checked before it is used on the anchors, since a text not found gives the list's
  // size.
  ASSERT_LT(d, texts.size());
  EXPECT_EQ(backEnd->anchors[d], (OoPoint{kPlotArea.right, group->GetPointBox(3).bottom + 25}));
  const auto a = static_cast<std::size_t>(std::find(texts.begin(), texts.end(), "A") - texts.begin());
  const OoRect boxA = group->GetPointBox(0);
  // The usual place is to the upper right: half a marker of 75 and a gap of 25 beside the box, and
  // 25 above its top.
  EXPECT_EQ(backEnd->anchors[a], (OoPoint{boxA.right + 75 + 25, boxA.top - 25}));

  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    group->Export(stream);
  }
  // C is not selected and its name is not drawn, yet the export names it: each point goes out with
  // its term whatever the selection.
  EXPECT_NE(out.Text().find("<labeledPoint name=\"C\" x=\"3\" y=\"6\" />"), std::string::npos) << out.Text();
  EXPECT_EQ(group->GetTypeName(), "Labeled Point Group");
}

}  // namespace

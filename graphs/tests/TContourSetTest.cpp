// Contour lines and contour sets: contours of a traced bowl, finding and
// picking them, label placement and drawing, the context menu and the value
// edits, and the export. Expected places are worked by hand from the label
// rectangle (x - w div 2 - 50, y - h, x - w div 2 + w + 50, y) with a text
// measured 100 units per character and 200 high.
#include "graphs/contour/TContourSet.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/OoContourSetOwner.h"
#include "graphs/contour/OoPointListCollector.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr OoRect kPlot{2000, 1000, 9040, 8040};
constexpr OoRect kSquare{0, 0, 10000, 10000};
constexpr int kItemXValue = 35585;
constexpr int kItemYValue = 35586;

class Bowl : public OoFn {
 public:
  std::string GetName() const override { return "Bowl"; }
  double Evaluate(const OoFloatArray& p) const override { return p[0] * p[0] + p[1] * p[1]; }
  OoFn* Clone() const override { return new Bowl(*this); }
};

// Shows stored values ten times larger.
class TenfoldFilter : public OoFormatFilter {
 public:
  double ToDisplay(double stored) const override { return 10.0 * stored; }
};

// A contour graph as the set sees it: a level list, a level change that the
// test allows or refuses, and the contour graphs' label rule.
class FakeContourGraph : public XYGraph, public OoContourSetOwner {
 public:
  explicit FakeContourGraph(std::shared_ptr<OoModelGraphData> data) : XYGraph(nullptr, std::move(data)) {}
  std::string GetName() const override { return "Contour Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }

  bool SetContourLevel(TContour& contour, double level) override {
    requested.push_back(level);
    if (!allow) return false;
    contour.SetLevel(level);
    return true;
  }
  void AfterContourLevelChange() override { ++refreshes; }
  OoFloatArray* GetContourLevelList() override { return &levels; }
  bool CanPlaceLabel(const OoRect& rect) const override { return set->IsLabelPlaceFree(rect, GetPlotArea()); }
  std::vector<std::pair<double, int>> GetDataValuesAt(const OoPoint& p, int) const override {
    return {{p.x / 1000.0, kItemXValue}, {p.y / 1000.0, kItemYValue}};
  }
  bool OnCommand(int command) override {
    commands.push_back(command);
    return true;
  }

  TContourSet* set = nullptr;
  OoFloatArray levels;
  bool allow = true;
  std::vector<double> requested;
  int refreshes = 0;
  std::vector<int> commands;
};

class PlainXYGraph : public XYGraph {
 public:
  PlainXYGraph() : XYGraph(nullptr) {}
  std::string GetName() const override { return "Plain"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
};

// A back end that also writes down the poly-lines drawn.
class LineLog : public drawingtest::RecordingBackEnd {
 public:
  LineLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  bool Polyline(std::span<const OoPoint> points) override {
    m_calls.push_back("Polyline " + std::to_string(points.size()));
    return true;
  }

 private:
  std::vector<std::string>& m_calls;
};

struct SetFixture {
  SetFixture() {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    graph = std::make_unique<FakeContourGraph>(data);
    set = std::make_shared<TContourSet>(kSquare, MakeFormatFilter());
    set->SetGraphData(data.get());
    graph->set = set.get();
    graph->AddGraphic(set, false);
    auto backEnd = std::make_unique<LineLog>(log, deletions);
    backEnd->charWidth = 100;
    backEnd->charHeight = 200;
    dc.SetBackEnd(std::move(backEnd));
  }

  // A contour at the level through the points, one polyline per list.
  std::shared_ptr<TContour> Add(double level, const std::vector<OoZRArray<OoPoint>>& lines) {
    auto contour = std::make_shared<TContour>(kPlot, level);
    for (const auto& points : lines) contour->AddPolyline(points);
    set->AddContour(contour);
    return contour;
  }

  bool RightPress(const OoPoint& p) {
    OoMouseEvent event;
    event.kind = kMouseRightPress;
    event.point = p;
    return set->OnMouse(event);
  }
  bool DoubleClick(const OoPoint& p) {
    OoMouseEvent event;
    event.kind = kMouseLeftDoubleClick;
    event.point = p;
    return set->OnMouse(event);
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<FakeContourGraph> graph;
  std::shared_ptr<TContourSet> set;
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
};

// Two numeric factors on the axes over -1..1.
OoFactorSettings TwoNumeric() {
  OoFactorSettings s(2);
  for (std::size_t i = 0; i < 2; ++i) s.SetFactorKind(i, kFactorNumeric);
  s.ClearAxes(0);
  s.SetAxisFactor(0, 0);
  s.SetAxisFactor(1, 1);
  for (std::size_t i = 0; i < 2; ++i) s.SetFactorRange(i, OoFloatRange(-1.0, 1.0));
  return s;
}

bool Meet(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::vector<OoRect> PlacesOf(const TContourSet& set) {
  std::vector<OoRect> places;
  for (const auto& contour : set.GetContours())
    for (const auto& line : contour->GetPolylines())
      if (line->GetLabelPlace() != OoRect{0, 0, 0, 0}) places.push_back(line->GetLabelPlace());
  return places;
}

TEST(TContourSet, ABowlTracedAtThreeLevels) {
  SetFixture f;
  testsupport::RecordingProgress progress;
  const OoFactorSettings s = TwoNumeric();
  const Bowl bowl;
  const OoContourGrid grid(40, 40, kPlot, &bowl, &s, OoFloatRange(), {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  OoFloatArray levels{0.25, 0.5, 1.0};
  OoPointListCollector collector(3);
  ASSERT_TRUE(grid.TraceLevels(levels, collector));
  f.graph->levels = levels;
  f.set->AddContours(collector, kPlot, levels, MakeFormatFilter(), 0, "");

  ASSERT_EQ(f.set->GetContourCount(), 3u);
  EXPECT_EQ(f.data->GetContourLevels().contoursMade, 3);
  for (const auto& contour : f.set->GetContours()) EXPECT_FALSE(contour->GetPolylines().empty());
  EXPECT_EQ(f.set->GetContour(1)->GetTypeName(), "Contour (0.5)");
  EXPECT_EQ(f.set->GetContour(1)->GetLabelText(), "0.5");
  OoFloatArray got;
  f.set->GetLevels(got);
  EXPECT_EQ(got, levels);

  // From the last contour at level 1 the next of function 0 wraps to the first.
  EXPECT_EQ(f.set->FindNextContour(0, 1.0, true), f.set->GetContour(0));
  EXPECT_EQ(f.set->FindNextContour(0, 0.25, true), f.set->GetContour(1));
  EXPECT_EQ(f.set->FindNextContour(0, 0.5, false), f.set->GetContour(1));
  EXPECT_EQ(f.set->FindNextContour(0, kMissingValue, true), f.set->GetContour(0));
  EXPECT_EQ(f.set->FindNextContour(1, 0.5, true), nullptr);
  EXPECT_EQ(f.set->FindContourByLevel(0.5 * (1.0 + 1e-9)), f.set->GetContour(1));
  EXPECT_EQ(f.set->FindContourByLevel(0.5001), nullptr);
  EXPECT_EQ(f.set->FindContourByLevel(kMissingValue), nullptr);

  // The 0.5 circle has radius sqrt(0.5) = 0.70711: at B = 0 it crosses
  // x = 2000 + 7040 (1 + 0.70711) / 2 = 8009 on the plot's middle row 4520.
  ASSERT_NE(f.set->ContourAt({8009, 4520}), nullptr);
  EXPECT_EQ(f.set->ContourAt({8009, 4520})->GetLevel(), 0.5);
  EXPECT_EQ(f.set->ContourAt({5520, 4520}), nullptr);
  EXPECT_EQ(f.set->ContourAt({INT_MAX, 4520}), nullptr);
  EXPECT_TRUE(f.set->Contains({8009, 4520}));

  // Selecting it finds its level in the graph's list at position 1.
  EXPECT_EQ(f.set->SelectContourAt({8009, 4520}), f.set->GetContour(1));
  EXPECT_EQ(f.set->GetSelectedIndex(), 1);

  // Drawn labels never overlap by their placement rectangles.
  f.set->Draw(f.dc);
  EXPECT_FALSE(f.set->AreLabelsDirty());
  const std::vector<OoRect> places = PlacesOf(*f.set);
  EXPECT_FALSE(places.empty());
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_FALSE(Meet(places[i], places[j])) << i << " " << j;
}

TEST(TContourSet, LabelsTakeTheFirstFreeCandidate) {
  SetFixture f;
  // "0.5": w 300, h 200: at (4200, 5000) the rectangle (4000, 4800, 4400, 5000).
  const auto a = f.Add(0.5, {{{4000, 5000}, {4100, 5000}, {4200, 5000}, {4300, 5000}, {4400, 5000}}});
  // "1": w 100: mid (4400) gives (4300, 4800, 4500, 5000), which meets a's;
  // mid + 1 (4500) gives (4400, 4800, 4600, 5000), which only touches it.
  const auto b = f.Add(1.0, {{{4200, 5000}, {4300, 5000}, {4400, 5000}, {4500, 5000}, {4600, 5000}}});
  // "2" at 4250, 4300 and 4200 meets a's or b's rectangle every time: no label.
  const auto c = f.Add(2.0, {{{4200, 5000}, {4250, 5000}, {4300, 5000}}});
  // One point: labelled there, or not at all when its rectangle leaves the plot.
  const auto d = f.Add(3.0, {{{6000, 3000}}, {{2050, 3000}}});
  f.set->Draw(f.dc);

  struct Case {
    std::shared_ptr<TContour> contour;
    std::size_t line;
    OoPoint anchor;
    OoRect place;
  };
  const std::vector<Case> cases = {
      {a, 0, {4200, 5000}, {4000, 4800, 4400, 5000}},
      {b, 0, {4500, 5000}, {4400, 4800, 4600, 5000}},
      {c, 0, {0, 0}, {0, 0, 0, 0}},
      {d, 0, {6000, 3000}, {5900, 2800, 6100, 3000}},
      {d, 1, {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    const auto& line = k.contour->GetPolylines()[k.line];
    EXPECT_EQ(line->GetContourLabelAnchor(), k.anchor) << k.contour->GetLevel();
    EXPECT_EQ(line->GetLabelPlace(), k.place) << k.contour->GetLevel();
  }
  const std::vector<OoRect> places = PlacesOf(*f.set);
  ASSERT_EQ(places.size(), 3u);
  for (std::size_t i = 0; i < places.size(); ++i)
    for (std::size_t j = i + 1; j < places.size(); ++j) EXPECT_FALSE(Meet(places[i], places[j]));

  // Every line first, then the labels: a box over the lines, the text on it.
  std::vector<std::string> drawn;
  for (const std::string& call : f.log)
    if (call.rfind("Polyline", 0) == 0 || call.rfind("Rectangle", 0) == 0 || call.rfind("TextOut", 0) == 0)
      drawn.push_back(call);
  const std::vector<std::string> expected = {
      "Polyline 5",
      "Polyline 5",
      "Polyline 3",
      "Polyline 1",
      "Polyline 1",
      "Rectangle (4000,4800)(4400,5000)",
      "TextOut 0.5 (4200,5000)",
      "Rectangle (4400,4800)(4600,5000)",
      "TextOut 1 (4500,5000)",
      "Rectangle (5900,2800)(6100,3000)",
      "TextOut 3 (6000,3000)",
  };
  EXPECT_EQ(drawn, expected);
  // The drawn box picks the contour.
  EXPECT_EQ(f.set->ContourAt({5950, 2900}), d);

  // Labels stay placed until a contour is added.
  f.set->Draw(f.dc);
  EXPECT_EQ(a->GetPolylines()[0]->GetContourLabelAnchor(), (OoPoint{4200, 5000}));
  f.Add(4.0, {});
  EXPECT_TRUE(f.set->AreLabelsDirty());
}

TEST(TContourSet, LabelBoxesAreShiftedIntoThePlot) {
  // On a graph without the contour rule every first candidate is taken; the
  // drawn text keeps its half extent (50, 100) inside the plot and its box
  // of 200 x 200 is moved, not cut, to the plot's edge.
  PlainXYGraph graph;
  auto set = std::make_shared<TContourSet>(kSquare, MakeFormatFilter());
  graph.AddGraphic(set, false);
  auto contour = std::make_shared<TContour>(kPlot, 1.0);
  contour->AddPolyline({{2050, 3000}});
  contour->AddPolyline({{2010, 1050}});
  set->AddContour(contour);
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  auto backEnd = std::make_unique<drawingtest::RecordingBackEnd>(log, deletions);
  backEnd->charWidth = 100;
  backEnd->charHeight = 200;
  dc.SetBackEnd(std::move(backEnd));
  set->Draw(dc);
  // (2050, 3000): box (1950, 2800, 2150, 3000) moved right by 50.
  EXPECT_EQ(contour->GetPolylines()[0]->GetLabelBox(), (OoRect{2000, 2800, 2200, 3000}));
  // (2010, 1050): the centre (2010, 950) held at (2050, 1100), the anchor
  // back down at (2050, 1200); box (1950, 1000, 2150, 1200) moved right by 50.
  EXPECT_EQ(contour->GetPolylines()[1]->GetContourLabelAnchor(), (OoPoint{2050, 1200}));
  EXPECT_EQ(contour->GetPolylines()[1]->GetLabelBox(), (OoRect{2000, 1000, 2200, 1200}));
  EXPECT_NE(std::find(log.begin(), log.end(), "TextOut 1 (2050,1200)"), log.end());
}

TEST(TContourSet, AContourWithoutAGraphCannotDrawItsLabels) {
  auto contour = std::make_shared<TContour>(kPlot, 1.0);
  contour->AddPolyline({{5000, 5000}});
  TContourSet set(kSquare, MakeFormatFilter());
  set.AddContour(contour);
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<drawingtest::RecordingBackEnd>(log, deletions));
  EXPECT_THROW(set.Draw(dc), std::runtime_error);
}

TEST(TContourSet, OverlayLabelsCarryTheCriterionName) {
  SetFixture f;
  f.data->SetResponseKind(4);
  OoContourLevels& record = f.data->GetContourLevels();
  record.AddLevel();
  const std::size_t flagged = record.AddLevel();
  record.intervalTypes[flagged] = 2;
  testsupport::RecordingProgress progress;
  const OoFactorSettings s = TwoNumeric();
  const Bowl bowl;
  const OoContourGrid grid(8, 8, kPlot, &bowl, &s, OoFloatRange(), {-1.0, -1.0, 1.0, 1.0}, nullptr, {}, &progress);
  for (const int function : {0, 1}) {
    OoFloatArray levels{0.5};
    OoPointListCollector collector(1);
    ASSERT_TRUE(grid.TraceLevels(levels, collector));
    f.set->AddContours(collector, kPlot, levels, MakeFormatFilter(), function, "Y: ");
  }
  ASSERT_EQ(f.set->GetContourCount(), 2u);
  // Function 0 has flag 0: the name alone; function 1 the name, the level and the flag.
  EXPECT_EQ(f.set->GetContour(0)->GetLabelPrefix(), "Y: ");
  EXPECT_EQ(f.set->GetContour(0)->GetHideValue(), 0);
  EXPECT_EQ(f.set->GetContour(1)->GetLabelPrefix(), "Y:  0.5");
  EXPECT_EQ(f.set->GetContour(1)->GetHideValue(), 2);
  EXPECT_EQ(f.set->GetContour(1)->GetFunctionIndex(), 1);
  EXPECT_EQ(f.data->GetContourLevels().contoursMade, 2);
  // An empty level list adds nothing.
  OoPointListCollector none(1);
  f.set->AddContours(none, kPlot, OoFloatArray{}, MakeFormatFilter(), 0, "");
  EXPECT_EQ(f.set->GetContourCount(), 2u);
}

// A contour across the middle of the plot at level 0.5.
std::shared_ptr<TContour> AddMiddleLine(SetFixture& f, double level = 0.5) {
  return f.Add(level, {{{3000, 4000}, {4500, 4000}, {6000, 4000}}});
}

TEST(TContourSet, DeletingContoursFromTheMenu) {
  struct Case {
    OoFloatArray levels;
    OoFloatArray left;
  };
  // The only contour's level is erased; a level not listed erases none.
  const std::vector<Case> cases = {{{0.5}, {}}, {{0.25, 1.0}, {0.25, 1.0}}, {{0.25, 0.5, 1.0}, {0.25, 1.0}}};
  for (const Case& c : cases) {
    SetFixture f;
    testsupport::GraphUiRecorder ui;
    f.graph->levels = c.levels;
    AddMiddleLine(f);
    ui.menuAnswers.push_back(TContourSet::kCommandDeleteContour);
    EXPECT_TRUE(f.RightPress({4500, 4000}));
    ASSERT_EQ(ui.menus.size(), 1u);
    ASSERT_GE(ui.menus[0].size(), 2u);
    EXPECT_EQ(ui.menus[0][0].text, "Delete contour");
    EXPECT_EQ(ui.menus[0][0].id, 2001);
    EXPECT_EQ(ui.menus[0][1].text, "Set contour value...");
    EXPECT_EQ(ui.menus[0][1].id, 2002);
    EXPECT_EQ(f.set->GetContourCount(), 0u);
    EXPECT_EQ(f.graph->levels, c.left);
    EXPECT_EQ(f.set->GetSelectedIndex(), TContourSet::kNoSelection);
    EXPECT_EQ(f.data->GetContourLevels().mode, kContourLevelsManual);
  }
}

TEST(TContourSet, TheMenuOffersTheGraphsItemsToo) {
  SetFixture f;
  testsupport::GraphUiRecorder ui;
  AddMiddleLine(f);
  std::vector<std::string> texts;
  std::vector<int> ids;
  f.graph->BuildContextMenu(texts, ids, {4500, 4000});
  ASSERT_FALSE(ids.empty());
  ui.menuAnswers.push_back(ids.front());
  EXPECT_TRUE(f.RightPress({4500, 4000}));
  ASSERT_EQ(ui.menus[0].size(), 2 + ids.size());
  EXPECT_EQ(ui.menus[0][2].id, ids.front());
  EXPECT_EQ(f.graph->commands, std::vector<int>{ids.front()});
  EXPECT_EQ(f.set->GetContourCount(), 1u);
  EXPECT_EQ(f.data->GetContourLevels().mode, kContourLevelsAuto);
}

TEST(TContourSet, RightPressesTheSetDoesNotTake) {
  SetFixture f;
  testsupport::GraphUiRecorder ui;
  auto contour = AddMiddleLine(f);
  // Away from any contour, or on one that cannot be edited: the graph's menu applies.
  EXPECT_FALSE(f.RightPress({4500, 6000}));
  contour->SetEditable(false);
  EXPECT_FALSE(f.RightPress({4500, 4000}));
  EXPECT_FALSE(f.DoubleClick({4500, 4000}));
  // A locked set shows nothing and takes the press.
  contour->SetEditable(true);
  f.set->SetLocked(true);
  EXPECT_TRUE(f.RightPress({4500, 4000}));
  EXPECT_TRUE(f.RightPress({4500, 6000}));
  EXPECT_TRUE(ui.menus.empty());
  // Other events are not the set's.
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {4500, 4000};
  EXPECT_FALSE(f.set->OnMouse(press));
}

TEST(TContourSet, EditingAContourValue) {
  struct Case {
    const char* background;
    bool broadcast;
  };
  // Only a banded background rebuilds the graph.
  const std::vector<Case> cases = {{"SHADED", false}, {"GRADUATED", false}, {"BANDED", true}, {"PLAIN", false}};
  OoGraphPrefs& prefs = GetGraphPrefs();
  const OoValue saved = prefs.GetValue(OoGraphPrefs::kContourBackground);
  for (const Case& c : cases) {
    prefs.SetValue(OoGraphPrefs::kContourBackground, OoValue(std::string(c.background)));
    SetFixture f;
    testsupport::GraphUiRecorder ui;
    graphtest::MessageLog messages;
    f.set->AddListener(&messages);
    f.graph->levels = {0.5};
    auto contour = AddMiddleLine(f);
    ui.menuAnswers.push_back(TContourSet::kCommandSetContourValue);
    ui.levelAnswers.push_back(0.75);
    EXPECT_TRUE(f.RightPress({4500, 4000}));
    EXPECT_EQ(f.graph->requested, std::vector<double>{0.75});
    EXPECT_EQ(contour->GetLevel(), 0.75);
    EXPECT_EQ(f.graph->refreshes, 1);
    EXPECT_EQ(f.set->GetSelectedIndex(), 0);
    EXPECT_EQ(f.data->GetContourLevels().mode, kContourLevelsManual);
    EXPECT_EQ(messages.ids, c.broadcast ? std::vector<int>{1001} : std::vector<int>{}) << c.background;
  }
  prefs.SetValue(OoGraphPrefs::kContourBackground, saved);
}

TEST(TContourSet, TheDialogShowsTheLevelInDisplayUnits) {
  const int previous = GetResponseScaleMode();
  struct Case {
    int scaleMode;
    double shown;
  };
  // Untransformed (mode 1) the level goes through the contour's filter.
  for (const Case& c : std::vector<Case>{{1, 5.0}, {0, 0.5}}) {
    SetResponseScaleMode(c.scaleMode);
    SetFixture f;
    testsupport::GraphUiRecorder ui;
    auto contour = AddMiddleLine(f);
    contour->SetFormat(OoRef<OoFilter>(new TenfoldFilter()));
    ui.levelAnswers.push_back(0.6);
    EXPECT_TRUE(f.DoubleClick({4500, 4000}));
    EXPECT_EQ(ui.levelDialogs, std::vector<double>{c.shown});
    EXPECT_EQ(f.graph->requested, std::vector<double>{0.6});
  }
  SetResponseScaleMode(previous);
}

TEST(TContourSet, ARefusedOrCancelledEditChangesNothing) {
  SetFixture f;
  testsupport::GraphUiRecorder ui;
  testsupport::MessageBoxRecorder boxes;
  graphtest::MessageLog messages;
  OoGraphPrefs& prefs = GetGraphPrefs();
  const OoValue saved = prefs.GetValue(OoGraphPrefs::kContourBackground);
  prefs.SetValue(OoGraphPrefs::kContourBackground, OoValue(std::string("BANDED")));
  f.set->AddListener(&messages);
  f.graph->levels = {0.5};
  auto contour = AddMiddleLine(f);

  // Refused: message 181 with the value typed, the contour as it was.
  f.graph->allow = false;
  ui.levelAnswers.push_back(7.5);
  EXPECT_TRUE(f.DoubleClick({4500, 4000}));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgContourValueOutOfLimits});
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0], "Value is not within limits. Contour line for 7.5 would not appear on this graph.");
  EXPECT_EQ(contour->GetLevel(), 0.5);

  // Cancelled: the graph is not asked.
  f.graph->allow = true;
  ui.menuAnswers.push_back(TContourSet::kCommandSetContourValue);
  EXPECT_TRUE(f.RightPress({4500, 4000}));
  EXPECT_EQ(f.graph->requested, std::vector<double>{7.5});
  EXPECT_EQ(contour->GetLevel(), 0.5);
  EXPECT_EQ(f.graph->refreshes, 0);
  EXPECT_EQ(f.data->GetContourLevels().mode, kContourLevelsAuto);
  EXPECT_TRUE(messages.ids.empty());
  EXPECT_EQ(boxes.Ids().size(), 1u);
  prefs.SetValue(OoGraphPrefs::kContourBackground, saved);
}

TEST(TContourSet, ExportWritesALinePerPolylineNamedByItsLabel) {
  SetFixture f;
  auto first = f.Add(0.5, {{{1000, 2000}, {3000, 4000}}, {{5000, 6000}}});
  first->SetLabelPrefix("Y: ");
  f.Add(1.0, {{{7000, 8000}}});
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    f.set->Export(stream);
  }
  EXPECT_EQ(out.Text(),
            "<line label=\"Y: 0.5\">\r\n<lineSegment x=\"1\" y=\"2\" />\r\n<lineSegment x=\"3\" y=\"4\" />\r\n"
            "</line>\r\n"
            "<line label=\"Y: 0.5\">\r\n<lineSegment x=\"5\" y=\"6\" />\r\n</line>\r\n"
            "<line label=\"1\">\r\n<lineSegment x=\"7\" y=\"8\" />\r\n</line>\r\n");
  for (const auto& contour : f.set->GetContours())
    for (const auto& line : contour->GetPolylines()) EXPECT_TRUE(line->GetName().empty());
}

TEST(TContourSet, TheLabelFontFollowsTheDesktopHeight) {
  OoFontSpec& contourFont = GetContourFont();
  const OoFontSpec saved = contourFont;
  contourFont.SetCellHeight(12);
  struct Case {
    int workAreaHeight;
    int cellHeight;
  };
  // 12 x (11550 div height): 11550 div 1040 = 11, div 1155 = 10, div 2000 = 5;
  // a work area without height keeps the font's own size.
  for (const Case& c : std::vector<Case>{{1040, 132}, {1155, 120}, {2000, 60}, {0, 12}}) {
    OoDisplayMetrics metrics;
    metrics.workArea = OoRect{0, 0, 1920, c.workAreaHeight};
    testsupport::ScopedDisplayMetrics display(metrics);
    const TContourSet set(kSquare, MakeFormatFilter());
    EXPECT_EQ(set.GetLabelFont().GetCellHeight(), c.cellHeight) << c.workAreaHeight;
    EXPECT_EQ(set.GetLabelFont().GetFace(), contourFont.GetFace());
  }
  contourFont = saved;
}

TEST(TContourSet, ClearingTheSelection) {
  SetFixture f;
  auto a = AddMiddleLine(f);
  auto b = AddMiddleLine(f, 1.0);
  a->SetSelected(true);
  b->SetSelected(true);
  f.set->ClearSelection();
  EXPECT_FALSE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  // A selection beyond the contours reads as none.
  f.set->SetSelectedIndex(5);
  EXPECT_EQ(f.set->GetSelectedIndex(), TContourSet::kNoSelection);
  EXPECT_EQ(a->GetHighlightColor(), f.set->GetHighlightColor());
  EXPECT_EQ(a->GetParent(), f.set.get());
  EXPECT_EQ(a->GetGraph(), f.graph.get());
  EXPECT_EQ(a->GetPolylines()[0]->GetGraph(), f.graph.get());
}

}  // namespace

// Prediction flags on an XY graph: which records of the graph data become
// flags (the shown slice, the selected solution), the rows a flag gets, and
// the flag the user places at a point.
#include "graphs/xy/XYGraph.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/TFlag.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoFormat.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FlagGraph : public XYGraph {
 public:
  FlagGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data) : XYGraph(holder, std::move(data)) {
    SetXScale(MakeScale({2000, 8040, 9040, 8840}));
    SetYScale(MakeScale({1000, 1000, 2000, 8040}));
  }
  std::string GetName() const override { return "Flag Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void AddOverlayInfo(const std::shared_ptr<OoFlagInfo>& record, const OoPoint& point,
                      std::vector<OoFlagRowKey>& keys) override {
    overlayPoints.push_back(point);
    record->SetRow(0, 7, "Overlay", 1.0, OoRef<OoFilter>());
    keys.push_back({0, 7});
  }

  static std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
    auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
    OoFloatRange range(-1.0, 1.0);
    scale->SetRange(range);
    return scale;
  }

  std::vector<OoPoint> overlayPoints;
};

// 2 x0 + 1.
class Line : public OoFn {
 public:
  std::string GetName() const override { return "line"; }
  double Evaluate(const OoFloatArray& p) const override { return 2.0 * p[0] + 1.0; }
  OoFn* Clone() const override { return new Line(*this); }
};

std::shared_ptr<OoFlagInfo> Record(std::initializer_list<double> values, bool isNew = false, int solution = -1) {
  auto record = MakeSharedFlagInfo();
  for (const double v : values) record->push_back(v);
  record->isNew = isNew;
  record->selectedRow = solution;
  return record;
}

std::vector<const TFlag*> Flags(const XYGraph& graph) {
  std::vector<const TFlag*> flags;
  for (const auto& graphic : graph.GetGraphics()) {
    if (const auto* flag = dynamic_cast<const TFlag*>(graphic.get())) flags.push_back(flag);
  }
  return flags;
}

// Three numeric factors -1..1: A and B on the axes of a contour graph (method
// 4), C held at its level. The scales run -1..1 with the default inset of
// 400: x over 2400..8640, y from 7640 (low) up to 1400 (high).
struct FlagFixture {
  explicit FlagFixture(int method = 4, OoGraphHolder* holder = nullptr) {
    testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(method);
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& settings = data->GetFactorSettings();
    settings.SetAxisFactor(2, -1);
    settings.SetAxisFactor(0, 0);
    if (method == 4) settings.SetAxisFactor(1, 1);
    settings.SetFactorLevel(2, 0.0);
    graph = std::make_unique<FlagGraph>(holder, data);
  }
  std::size_t ShownFlags() {
    graph->ClearGraphics();
    graph->AddFlags(line);
    return Flags(*graph).size();
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<FlagGraph> graph;
  Line line;
};

// A flag whose held factor C lies off the shown level is not drawn; it is
// drawn again when the level returns to it (within 1e-4).
TEST(XYGraphFlags, AFlagOffTheSliceReturnsWithIt) {
  FlagFixture f;
  f.data->GetWritableFlags().push_back(Record({0.5, -0.5, 0.25}));
  EXPECT_EQ(f.ShownFlags(), 0u);
  f.data->GetFactorSettings().SetFactorLevel(2, 0.25);
  EXPECT_EQ(f.ShownFlags(), 1u);
  f.data->GetFactorSettings().SetFactorLevel(2, 0.25 + 5e-5);  // inside the tolerance
  EXPECT_EQ(f.ShownFlags(), 1u);
  f.data->GetFactorSettings().SetFactorLevel(2, 0.25 + 2e-4);
  EXPECT_EQ(f.ShownFlags(), 0u);
  EXPECT_EQ(f.data->GetFlags().size(), 1u);  // the record stays in the data
}

// A record without coordinates is skipped.
TEST(XYGraphFlags, ARecordWithoutCoordinatesIsSkipped) {
  FlagFixture f;
  f.data->GetWritableFlags().push_back(MakeSharedFlagInfo());
  EXPECT_EQ(f.ShownFlags(), 0u);
}

// A new flag of solution 1 is drawn only while solution 1 is selected; a
// flag the user placed (not new) is drawn whatever the selection.
TEST(XYGraphFlags, ASolutionsFlagFollowsTheSelectedSolution) {
  FlagFixture f;
  OoOptimization* optimization = f.design.GetOptimization().get();
  ASSERT_NE(optimization, nullptr);
  for (int i = 0; i < 3; ++i) optimization->AddSolution(OoFloatArray{0.0, 0.0, 0.0}, OoFloatArray{1, 1, 1}, 0.01);
  ASSERT_EQ(optimization->GetSolutionCount(), 3);
  f.data->GetWritableFlags().push_back(Record({0.5, -0.5, 0.0}, true, 1));
  optimization->SetCurrentSolution(2);
  EXPECT_EQ(f.ShownFlags(), 0u);
  optimization->SetCurrentSolution(1);
  EXPECT_EQ(f.ShownFlags(), 1u);
  f.data->GetWritableFlags().push_back(Record({0.25, 0.25, 0.0}));
  optimization->SetCurrentSolution(2);
  EXPECT_EQ(f.ShownFlags(), 1u);
}

// The record (0.25, -0.5, 0) on the contour: the prediction 2 * 0.25 + 1 =
// 1.5 and the two axis factors, the flag pointing at x = 2400 + 1.25 / 2 *
// 6240 = 6300, y = 7640 - 0.5 / 2 * 6240 = 6080.
TEST(XYGraphFlags, AFlagHoldsThePredictionAndTheAxisFactors) {
  FlagFixture f;
  const auto record = Record({0.25, -0.5, 0.0});
  ASSERT_TRUE(f.graph->AddFlag(record, f.line));
  const std::vector<const TFlag*> flags = Flags(*f.graph);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(flags[0]->GetRecord(), record);  // shared with the graph data's list
  EXPECT_EQ(flags[0]->GetTarget(), (OoPoint{6300, 6080}));
  const int response = f.data->GetResponseIndex();
  const std::vector<OoFlagRowKey> expected = {{0, response}, {12, 0}, {12, 1}};
  EXPECT_EQ(flags[0]->GetRowKeys(), expected);
  const OoFlagRow* prediction = record->FindRow({0, response});
  ASSERT_NE(prediction, nullptr);
  EXPECT_EQ(prediction->label, "Prediction");
  EXPECT_DOUBLE_EQ(prediction->value, 1.5);
  const OoFlagRow* x2 = record->FindRow({12, 1});
  ASSERT_NE(x2, nullptr);
  EXPECT_EQ(x2->label, "X2");
  EXPECT_DOUBLE_EQ(x2->value, -0.5);
}

// The rows by response kind: desirability a response row, POE row kind 9,
// standard error none; an overlay asks its criteria rows and gets an
// overlay flag.
TEST(XYGraphFlags, RowsFollowTheResponseKind) {
  struct Case {
    int kind;
    int rowKind;
    const char* label;
  };
  const Case cases[] = {{kShowDesirability, 0, "Desirability"}, {kShowPoe, 9, "POE"}, {kShowStdError, -1, ""}};
  for (const Case& c : cases) {
    FlagFixture f;
    f.data->SetResponseKind(c.kind);
    const auto record = Record({0.25, -0.5, 0.0});
    ASSERT_TRUE(f.graph->AddFlag(record, f.line)) << c.kind;
    const int response = f.data->GetResponseIndex();
    if (c.rowKind < 0) {
      EXPECT_EQ(record->FindRow({0, response}), nullptr) << c.kind;
      continue;
    }
    const OoFlagRow* row = record->FindRow({c.rowKind, response});
    ASSERT_NE(row, nullptr) << c.kind;
    EXPECT_EQ(row->label, c.label);
    EXPECT_DOUBLE_EQ(row->value, 1.5);
  }
  FlagFixture f;
  f.data->SetResponseKind(kShowOverlay);
  ASSERT_TRUE(f.graph->AddFlag(Record({0.25, -0.5, 0.0}), f.line));
  ASSERT_EQ(f.graph->overlayPoints.size(), 1u);
  EXPECT_EQ(f.graph->overlayPoints[0], (OoPoint{6300, 6080}));
  ASSERT_EQ(Flags(*f.graph).size(), 1u);
  EXPECT_NE(dynamic_cast<const TOverlayFlag*>(Flags(*f.graph)[0]), nullptr);
  // The criteria rows the overlay named lead the flag's rows.
  ASSERT_FALSE(Flags(*f.graph)[0]->GetRowKeys().empty());
  EXPECT_EQ(Flags(*f.graph)[0]->GetRowKeys().front(), (OoFlagRowKey{0, 7}));
}

// The plot area is 2000..9040 by 1000..8040; a flag may stand one unit
// beyond it. x = 1.25 lies at 2400 + 2.25 / 2 * 6240 = 9420, outside.
TEST(XYGraphFlags, AFlagOutsideThePlotIsNotMade) {
  FlagFixture f;
  EXPECT_FALSE(f.graph->AddFlag(Record({1.25, 0.0, 0.0}), f.line));
  EXPECT_TRUE(f.graph->GetGraphics().empty());
}

// One-factor (2) and interaction (11) graphs show only solutions' flags;
// the flag stands at x = -0.5 against the prediction 2 * -0.5 + 1 = 0.
TEST(XYGraphFlags, LineGraphsShowOnlySolutionFlags) {
  for (const int method : {2, 11}) {
    FlagFixture f(method);
    f.data->SetPredictionModel(std::make_shared<Line>());
    EXPECT_FALSE(f.graph->AddFlag(Record({-0.5, 0.0, 0.0}), f.line)) << method;
    EXPECT_TRUE(f.graph->AddFlag(Record({-0.5, 0.0, 0.0}, true), f.line)) << method;
  }
}

TEST(XYGraphFlags, NothingWithoutGraphData) {
  FlagGraph graph(nullptr, nullptr);
  Line line;
  EXPECT_FALSE(graph.AddFlag(Record({0.25, -0.5, 0.0}), line));
  EXPECT_EQ(graph.AddFlagAt({6300, 6080}, line), nullptr);
  graph.AddFlags(line);
  EXPECT_TRUE(graph.GetGraphics().empty());
}

// A picture for copying or export (holder layout 2) gets its own copy of
// the record, so that moving it there leaves the graph data's record alone.
TEST(XYGraphFlags, APictureFlagHasItsOwnRecord) {
  graphtest::TestHolder holder;
  holder.SetLayoutMode(2);
  FlagFixture f(4, &holder);
  const auto record = Record({0.25, -0.5, 0.0});
  ASSERT_TRUE(f.graph->AddFlag(record, f.line));
  ASSERT_EQ(Flags(*f.graph).size(), 1u);
  const std::shared_ptr<OoFlagInfo>& copy = Flags(*f.graph)[0]->GetRecord();
  EXPECT_NE(copy, record);
  EXPECT_EQ(*static_cast<const OoFloatArray*>(copy.get()), *static_cast<const OoFloatArray*>(record.get()));
}

// The user's flag at (6300, 6080): the factor values there, (0.25, -0.5)
// with C at its level 0.3; appended to the graph data's flags with its marks
// cleared, and shown.
TEST(XYGraphFlags, AFlagPlacedAtAPointJoinsTheGraphData) {
  FlagFixture f;
  f.data->GetFactorSettings().SetFactorLevel(2, 0.3);
  const std::shared_ptr<OoFlagInfo> record = f.graph->AddFlagAt({6300, 6080}, f.line);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->size(), 3u);
  EXPECT_NEAR((*record)[0], 0.25, 1e-12);
  EXPECT_NEAR((*record)[1], -0.5, 1e-12);
  EXPECT_DOUBLE_EQ((*record)[2], 0.3);
  EXPECT_FALSE(record->isNew);
  EXPECT_FALSE(record->fullSize);
  EXPECT_FALSE(record->smallSize);
  EXPECT_FALSE(record->moved);
  EXPECT_TRUE(record->hasDefault);  // the new flag takes its default place
  ASSERT_EQ(f.data->GetFlags().size(), 1u);
  EXPECT_EQ(f.data->GetFlags()[0], record);
  ASSERT_EQ(Flags(*f.graph).size(), 1u);
  EXPECT_EQ(Flags(*f.graph)[0]->GetRecord(), record);
}

// A flag on a contour at three replicate runs (0.25, -0.5, 0) with responses
// 1, 2 and 6: besides the prediction 1.5, the observed mean (1 + 2 + 6) / 3
// = 3 of the design points under the flag's point, labelled "Observed (avg)".
TEST(XYGraphFlags, AFlagOverDesignPointsShowsTheirObservedMean) {
  OoDesign design;
  const std::vector<std::vector<double>> rows(3, std::vector<double>{0.25, -0.5, 0.0});
  testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, {1, 2, 6}).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetResponse(design.GetResponseId(0));
  data->GetValueRuns().clear();
  for (int run = 0; run < 3; ++run) data->GetValueRuns().push_back(run);
  data->SetGraphMethod(4);
  data->SetResponseKind(kShowPrediction);
  OoFactorSettings& settings = data->GetFactorSettings();
  settings.SetAxisFactor(2, -1);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  FlagGraph graph(nullptr, data);
  auto group = std::make_shared<OoPointGroup>(graph.GetPlotArea());
  group->SetXScale(graph.GetXScale());
  group->SetYScale(graph.GetYScale());
  const OoFloatArray x(3, 0.25);
  const OoFloatArray y(3, -0.5);
  group->SetPoints(x, &y, 0);
  graph.AddGraphic(group, false);
  graph.SetPointGroup(group);

  Line line;
  const auto record = Record({0.25, -0.5, 0.0});
  ASSERT_TRUE(graph.AddFlag(record, line));
  const int response = data->GetResponseIndex();
  const OoFlagRow* observed = record->FindRow({1, response});
  ASSERT_NE(observed, nullptr);
  EXPECT_EQ(observed->label, "Observed (avg)");
  EXPECT_DOUBLE_EQ(observed->value, 3.0);
  const std::vector<const TFlag*> flags = Flags(graph);
  ASSERT_EQ(flags.size(), 1u);
  const std::vector<OoFlagRowKey> expected = {{0, response}, {1, response}, {12, 0}, {12, 1}};
  EXPECT_EQ(flags[0]->GetRowKeys(), expected);
}

// A flag the user places on the contour of a fitted response gets the
// interval rows; its prediction-interval ends (4, 0) and (5, 0) are hidden,
// the confidence-interval ends (2, 0) and (3, 0) stay shown. The design is
// the 3^2 factorial with two more centre points, fitted with the quadratic.
TEST(XYGraphFlags, APlacedFlagHidesThePredictionIntervalEnds) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
      .Blocks(1)
      .Build();
  OoResponse& response = *design.GetResponse(0);
  response.SetAnalysisTraits(*design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  response.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
  design.PrepareAllAnalyses();
  OoAnalysisData analysis(&design, 0);
  analysis.Analyze(true);
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->RefreshFromAnalysis(analysis);
  data->SetGraphMethod(4);
  data->SetResponseKind(kShowPrediction);
  data->GetFactorSettings().SetAxisFactor(0, 0);
  data->GetFactorSettings().SetAxisFactor(1, 1);
  FlagGraph graph(nullptr, data);
  Line line;
  const std::shared_ptr<OoFlagInfo> record = graph.AddFlagAt({6300, 6080}, line);
  ASSERT_NE(record, nullptr);
  for (const int kind : {2, 3, 4, 5}) ASSERT_NE(record->FindRow({kind, 0}), nullptr) << kind;
  EXPECT_TRUE(record->IsRowShown({2, 0}));
  EXPECT_TRUE(record->IsRowShown({3, 0}));
  EXPECT_FALSE(record->IsRowShown({4, 0}));
  EXPECT_FALSE(record->IsRowShown({5, 0}));
}

}  // namespace

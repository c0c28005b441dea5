// Point information on an XY graph: the record built while the pointer rests
// on the plot (observed values of the design points under it, the shown
// values, the axis factors, the interval ends), its status text and message
// 1014.
#include "graphs/xy/XYGraph.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using graphtest::TestHolder;

// The graph base as it is, without a point sample of its own.
class BaseGraph : public XYGraph {
 public:
  explicit BaseGraph(OoGraphHolder* holder) : XYGraph(holder) {}
  std::string GetName() const override { return "Base Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
};

// A graph that answers a set point sample everywhere.
class SampleGraph : public XYGraph {
 public:
  SampleGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data) : XYGraph(holder, std::move(data)) {}
  std::string GetName() const override { return "Sample Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  OoLineSeries DeviceToData(const OoPoint& /*point*/) override { return sample; }

  OoLineSeries sample;
};

// Keeps a copy of the record of every 1014.
class PointInfoLog : public LListener {
 public:
  void OnMessage(std::uint16_t id, void* parameter) override {
    if (id == kGraphMsgPointInfo) records.push_back(*static_cast<OoFlagInfo*>(parameter));
  }
  std::vector<OoFlagInfo> records;
};

std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(-1.0, 1.0);
  scale->SetRange(range);
  return scale;
}

std::vector<OoFlagRowKey> Keys(const OoFlagInfo& record) {
  std::vector<OoFlagRowKey> keys;
  for (const auto& [key, row] : record.rows) keys.push_back(key);
  return keys;
}

bool HasKind(const OoFlagInfo& record, int kind) {
  for (const auto& [key, row] : record.rows)
    if (key.kind == kind) return true;
  return false;
}

// The scales' ends lie 400 inside their bands, so (0, 0) sits at the plot
// centre (5520, 4520) and (-1, 1) to (1, -1) span (2400, 1400) to (8640, 7640).
constexpr OoPoint kCentre{5520, 4520};

// A graph in a holder with both scales over the given model graph data,
// its messages logged.
struct Scene {
  explicit Scene(std::shared_ptr<OoModelGraphData> graphData, int kind = kShowPrediction, int method = 2)
      : data(std::move(graphData)) {
    data->SetResponseKind(kind);
    data->SetGraphMethod(method);
    graph = std::make_unique<SampleGraph>(&holder, data);
    graph->SetXScale(MakeScale({2000, 8040, 9040, 8840}));
    graph->SetYScale(MakeScale({1000, 1000, 2000, 8040}));
    graph->AddListener(&log);
  }

  // Design points at the given x values (y 0), added on top of the graphics.
  void AddPoints(const OoFloatArray& x) {
    auto group = std::make_shared<OoPointGroup>(graph->GetPlotArea());
    group->SetXScale(graph->GetXScale());
    group->SetYScale(graph->GetYScale());
    const OoFloatArray y(x.size(), 0.0);
    group->SetPoints(x, &y, 0);
    graph->AddGraphic(group, false);
    graph->SetPointGroup(group);
  }

  // A curve across the plot through (3000, 3000), marked as a response curve or not.
  void AddCurve(bool responseCurve) {
    OoZRArray<OoPoint> points;
    points.push_back({2000, 3000});
    points.push_back({9040, 3000});
    auto curve = std::make_shared<TPolyLine>(points, graph->GetPlotArea(), "R1");
    curve->SetPickable(true);
    curve->SetResponseCurve(responseCurve);
    graph->AddGraphic(curve, false);
  }

  // The pointer rests at the point (the graph's hover road); the record of
  // the 1014 sent, or null.
  const OoFlagInfo* Hover(const OoPoint& point = kCentre) {
    const std::size_t before = log.records.size();
    graph->OnMouseMove(point);
    return log.records.size() > before ? &log.records.back() : nullptr;
  }
  // The point information asked for straight away.
  const OoFlagInfo* InfoAt(const OoPoint& point) {
    const std::size_t before = log.records.size();
    graph->GetPointInfo(point);
    return log.records.size() > before ? &log.records.back() : nullptr;
  }

  std::shared_ptr<OoModelGraphData> data;
  TestHolder holder;
  std::unique_ptr<SampleGraph> graph;
  PointInfoLog log;
};

// A design of two numeric factors and one response over the given runs (all
// at the centre), its model graph data showing the response with the runs as
// value runs.
struct DesignScene {
  explicit DesignScene(const std::vector<double>& values, int kind = kShowPrediction, int method = 2) {
    const std::vector<std::vector<double>> rows(values.size(), std::vector<double>{0.0, 0.0});
    testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, values).Build();
    auto data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->GetValueRuns().clear();
    for (std::size_t i = 0; i < values.size(); ++i) data->GetValueRuns().push_back(static_cast<int>(i));
    scene = std::make_unique<Scene>(data, kind, method);
  }
  OoDesign design;
  std::unique_ptr<Scene> scene;
};

// Puts the response scale mode back after each test.
class PointInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { m_savedMode = GetResponseScaleMode(); }
  void TearDown() override { SetResponseScaleMode(m_savedMode); }

 private:
  int m_savedMode = 1;
};

TEST(XYGraphPointInfo, TheBaseSampleIsEmpty) {
  TestHolder holder;
  BaseGraph graph(&holder);
  const OoLineSeries sample = graph.DeviceToData(kCentre);
  EXPECT_TRUE(sample.factorValues.empty());
  EXPECT_TRUE(sample.responseValues.empty());
  EXPECT_TRUE(IsMissing(sample.observed));
  EXPECT_EQ(sample.transform.kind, kTransformNone);
  // With nothing to show, no record is made and nothing is sent.
  PointInfoLog log;
  graph.AddListener(&log);
  testsupport::StatusTextRecorder status;
  graph.GetPointInfo(kCentre);
  EXPECT_TRUE(log.records.empty());
  EXPECT_TRUE(status.texts.empty());
}

TEST_F(PointInfoTest, ObservedValuesOfTheDesignPointsUnderThePointer) {
  struct Case {
    std::vector<double> values;  // the runs' responses, every point at the centre
    const char* label;           // null: no observed row
    double mean;
  };
  const double m = kMissingValue;
  const Case cases[] = {
      {{1, 2, 6}, "Observed (avg)", 3.0},  // (1 + 2 + 6) / 3
      {{6}, "Observed", 6.0},
      {{m, 2, 6}, nullptr, 0.0},        // a missing first value: nothing collected
      {{1, m, 6}, "Observed", 1.0},     // the first missing value ends the collection
      {{4, 5}, "Observed (avg)", 4.5},  // (4 + 5) / 2
  };
  for (const Case& c : cases) {
    DesignScene d(c.values);
    d.scene->AddPoints(OoFloatArray(c.values.size(), 0.0));
    d.scene->graph->sample.factorValues = {0.0, 0.0};
    const OoFlagInfo* record = d.scene->Hover();
    ASSERT_NE(record, nullptr);
    const OoFlagRow* row = record->FindRow({1, 0});
    if (c.label == nullptr) {
      EXPECT_EQ(row, nullptr) << c.values.size();
      continue;
    }
    ASSERT_NE(row, nullptr) << c.label;
    EXPECT_EQ(row->label, c.label);
    EXPECT_DOUBLE_EQ(row->value, c.mean);
  }
}

// The value runs are run orders: in a randomized sheet the values under the
// pointer are those of the runs with those orders, not of the rows that
// happen to have those numbers.
TEST_F(PointInfoTest, TheObservedValuesFollowTheRunOrder) {
  DesignScene d({10, 20, 30, 40});
  // Rows 0..3 run fourth, third, second and first.
  for (int row = 0; row < 4; ++row) d.design.SetRunOrder(row, 3 - row);
  // The points under the pointer: the runs with orders 0 and 1, rows 3 and 2.
  d.scene->data->GetValueRuns().clear();
  d.scene->data->GetValueRuns().push_back(0);
  d.scene->data->GetValueRuns().push_back(1);
  d.scene->AddPoints({0.0, 0.0});
  d.scene->graph->sample.factorValues = {0.0, 0.0};
  const OoFlagInfo* record = d.scene->Hover();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->FindRow({1, 0}), nullptr);
  EXPECT_DOUBLE_EQ(record->FindRow({1, 0})->value, 35.0);  // (40 + 30) / 2, not (10 + 20) / 2
}

TEST_F(PointInfoTest, OnlyThePointsWhoseMarkersHoldThePointerCount) {
  DesignScene d({1, 2, 6});
  // x 0.5 lies 1560 to the right of the centre, far beyond a marker's 75.
  d.scene->AddPoints({0.0, 0.5, 0.0});
  d.scene->graph->sample.factorValues = {0.0, 0.0};
  const OoFlagInfo* record = d.scene->Hover();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->FindRow({1, 0}), nullptr);
  EXPECT_EQ(record->FindRow({1, 0})->label, "Observed (avg)");
  EXPECT_DOUBLE_EQ(record->FindRow({1, 0})->value, 3.5);  // (1 + 6) / 2
  // Away from every point there is no observed row.
  EXPECT_FALSE(HasKind(*d.scene->InfoAt({3000, 3000}), 1));
}

TEST_F(PointInfoTest, TheTransformedScaleAveragesTransformedValues) {
  struct Case {
    int scaleMode;
    std::vector<double> values;
    const char* label;
    double mean;
  };
  const Case cases[] = {
      {0, {1, 10, 100}, "Observed (avg)", 1.0},   // (log10 1 + log10 10 + log10 100) / 3 = (0 + 1 + 2) / 3
      {1, {1, 10, 100}, "Observed (avg)", 37.0},  // original scale: 111 / 3
      // -10 has no base-10 log: the collection ends before it.
      {0, {10, -10, 100}, "Observed", 1.0},
  };
  for (const Case& c : cases) {
    DesignScene d(c.values);
    SetResponseScaleMode(c.scaleMode);
    d.scene->AddPoints(OoFloatArray(c.values.size(), 0.0));
    d.scene->graph->sample.factorValues = {0.0, 0.0};
    MakeTransform(d.scene->graph->sample.transform, kTransformBase10Log, false, 0.0, 0.0);
    const OoFlagInfo* record = d.scene->Hover();
    ASSERT_NE(record, nullptr);
    const OoFlagRow* row = record->FindRow({1, 0});
    ASSERT_NE(row, nullptr) << c.scaleMode;
    EXPECT_EQ(row->label, c.label);
    EXPECT_NEAR(row->value, c.mean, 1e-12) << c.scaleMode;
  }
}

TEST_F(PointInfoTest, AnObservedValueInTheSampleIsShownAsItIs) {
  DesignScene d({1, 2, 6});
  d.scene->AddPoints({0.0, 0.0, 0.0});
  d.scene->graph->sample.factorValues = {0.0, 0.0};
  d.scene->graph->sample.observed = 4.25;
  const OoFlagInfo* record = d.scene->Hover();
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->FindRow({1, 0}), nullptr);
  EXPECT_EQ(record->FindRow({1, 0})->label, "Observed");
  EXPECT_DOUBLE_EQ(record->FindRow({1, 0})->value, 4.25);
}

TEST_F(PointInfoTest, ObservedRowsOnlyForPredictionsWithFactorValues) {
  {
    // A desirability graph shows no observed value.
    DesignScene d({1, 2, 6}, kShowDesirability);
    d.scene->AddPoints({0.0, 0.0, 0.0});
    d.scene->graph->sample.factorValues = {0.0, 0.0};
    d.scene->graph->sample.observed = 4.25;
    const OoFlagInfo* record = d.scene->Hover();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(HasKind(*record, 1));
  }
  // A prediction without factor values: only the shown value.
  DesignScene d({1, 2, 6});
  d.scene->AddPoints({0.0, 0.0, 0.0});
  d.scene->graph->sample.responseValues = {5.0};
  const OoFlagInfo* record = d.scene->Hover();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Keys(*record), (std::vector<OoFlagRowKey>{{0, 0}}));
}

TEST_F(PointInfoTest, ShownValuesByResponseKind) {
  struct Case {
    int kind;
    const char* label;  // null: no value rows
  };
  const Case cases[] = {
      {kShowPrediction, "Prediction"},
      {kShowStdError, "SE Mean"},
      {kShowDesirability, "Desirability"},
      {kShowPoe, "POE"},
      {kShowOverlay, nullptr},
      {kShowFds, nullptr},
  };
  for (const Case& c : cases) {
    DesignScene d({1}, c.kind);
    // The missing second value is skipped; the rows count on from 0.
    d.scene->graph->sample.responseValues = {5.0, kMissingValue, 7.0};
    const OoFlagInfo* record = d.scene->InfoAt({3000, 3000});
    ASSERT_NE(record, nullptr) << c.kind;
    if (c.label == nullptr) {
      EXPECT_TRUE(record->rows.empty()) << c.kind;
      continue;
    }
    EXPECT_EQ(Keys(*record), (std::vector<OoFlagRowKey>{{0, 0}, {0, 1}})) << c.kind;
    EXPECT_EQ(record->FindRow({0, 0})->label, c.label);
    EXPECT_DOUBLE_EQ(record->FindRow({0, 0})->value, 5.0);
    EXPECT_DOUBLE_EQ(record->FindRow({0, 1})->value, 7.0);
  }
}

TEST_F(PointInfoTest, AxisFactorRowsAndTheStatusText) {
  DesignScene d({1});
  OoFactorSettings& settings = d.scene->data->GetFactorSettings();
  settings.SetAxisFactor(0, -1);
  settings.SetAxisFactor(1, -1);
  settings.SetAxisFactor(1, 0);  // B on the x axis
  settings.SetAxisFactor(0, 1);  // A on the y axis
  for (std::size_t i = 0; i < 2; ++i) settings.SetFactorFilter(i, MakeFormatFilter(OoFormat(2, OoFormat::kFixed)));
  d.scene->graph->sample.factorValues = {0.25, -0.5};
  testsupport::StatusTextRecorder status;
  const OoFlagInfo* record = d.scene->InfoAt({3000, 3000});
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Keys(*record), (std::vector<OoFlagRowKey>{{12, 0}, {12, 1}}));
  EXPECT_EQ(record->FindRow({12, 0})->label, "X1");
  EXPECT_DOUBLE_EQ(record->FindRow({12, 0})->value, -0.5);  // factor B
  EXPECT_EQ(record->FindRow({12, 1})->label, "X2");
  EXPECT_DOUBLE_EQ(record->FindRow({12, 1})->value, 0.25);  // factor A
  // No shown value: the line holds the axis factors only, each "  label: value".
  ASSERT_EQ(status.texts.size(), 1u);
  EXPECT_EQ(status.texts.back(), "  X1: -0.50  X2: 0.25");
}

TEST_F(PointInfoTest, NothingWithoutValuesOrOutsideAHolder) {
  DesignScene d({1});
  testsupport::StatusTextRecorder status;
  // Neither factor values nor shown values.
  EXPECT_EQ(d.scene->InfoAt({3000, 3000}), nullptr);
  // No factor values and a missing first shown value.
  d.scene->graph->sample.responseValues = {kMissingValue, 5.0};
  EXPECT_EQ(d.scene->InfoAt({3000, 3000}), nullptr);
  EXPECT_TRUE(status.texts.empty());

  // The same graph outside a holder shows nothing.
  SampleGraph alone(nullptr, d.scene->data);
  alone.sample.responseValues = {5.0};
  alone.sample.factorValues = {0.0, 0.0};
  PointInfoLog aloneLog;
  alone.AddListener(&aloneLog);
  alone.GetPointInfo({3000, 3000});
  EXPECT_TRUE(aloneLog.records.empty());
  EXPECT_TRUE(status.texts.empty());
}

// The interval rows need a fitted response: the eleven-run face-centred
// design with a full quadratic model.
class PointInfoIntervals : public PointInfoTest {
 protected:
  void SetUp() override {
    PointInfoTest::SetUp();
    m_savedAlpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    m_savedBound = GetMathPrefs().GetValue(OoMathPrefs::kIntervalBound);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
    testsupport::DesignBuilder(m_design)
        .Study(kStudyResponseSurface)
        .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
        .Blocks(1)
        .Build();
    OoResponse& r = *m_design.GetResponse(0);
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->Analyze(true);
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_savedAlpha);
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, m_savedBound);
    PointInfoTest::TearDown();
  }
  // A graph of the fitted response whose sample is the point (-0.25, 0.75).
  std::unique_ptr<Scene> MakeFitted(int kind, int method) {
    auto data = std::make_shared<OoModelGraphData>(&m_design);
    data->RefreshFromAnalysis(*m_analysis);
    auto scene = std::make_unique<Scene>(data, kind, method);
    scene->graph->sample.factorValues = {-0.25, 0.75};
    scene->graph->sample.responseValues = {51.0952};
    return scene;
  }

  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  OoValue m_savedAlpha;
  OoValue m_savedBound;
};

TEST_F(PointInfoIntervals, OnAContourAndOverAResponseCurve) {
  struct Case {
    int method;
    int curve;  // 0 none, 1 a plain curve, 2 a response curve under the pointer
    bool intervals;
  };
  const Case cases[] = {
      {4, 0, true},   // Contour
      {6, 0, true},   // CombinedMix
      {13, 0, true},  // ContourMixProc
      {2, 0, false},  // OneFactor, nothing under the pointer
      {2, 1, false},  // a curve that is not a response curve
      {2, 2, true},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<Scene> scene = MakeFitted(kShowPrediction, c.method);
    if (c.curve > 0) scene->AddCurve(c.curve == 2);
    const OoFlagInfo* record = scene->InfoAt({3000, 3000});
    ASSERT_NE(record, nullptr) << c.method << " " << c.curve;
    EXPECT_EQ(HasKind(*record, 2), c.intervals) << c.method << " " << c.curve;
    if (!c.intervals) continue;
    // The standard error of the mean at (-0.25, 0.75), as in the interval rows' own test:
    // R: predict(lm(y ~ A + B + A:B + I(A^2) + I(B^2)), data.frame(A = -0.25, B = 0.75), se.fit = TRUE)$se.fit
    ASSERT_NE(record->FindRow({10, 0}), nullptr);
    EXPECT_NEAR(record->FindRow({10, 0})->value, 0.227323, 5e-6);
    for (const int kind : {3, 4, 5, 6, 7, 11}) EXPECT_TRUE(HasKind(*record, kind)) << kind;
  }
}

TEST_F(PointInfoIntervals, AResponseCurveUnderTheRestingPointer) {
  const std::unique_ptr<Scene> scene = MakeFitted(kShowPrediction, 2);
  scene->AddCurve(true);
  const OoFlagInfo* record = scene->Hover({3000, 3000});
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(HasKind(*record, 10));
  // Off the curve and every other graphic, the resting pointer asks for nothing.
  EXPECT_EQ(scene->Hover({3000, 5000}), nullptr);
}

TEST_F(PointInfoIntervals, AStandardErrorGraphSkipsTheMeanRows) {
  const std::unique_ptr<Scene> scene = MakeFitted(kShowStdError, 4);
  scene->graph->sample.responseValues = {0.227323};
  const OoFlagInfo* record = scene->InfoAt({3000, 3000});
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->FindRow({0, 0}), nullptr);
  EXPECT_EQ(record->FindRow({0, 0})->label, "SE Mean");
  // A standard-error graph has no interval ends, and skips its mean rows.
  for (const int kind : {2, 3, 4, 5, 6, 7, 10, 11}) EXPECT_FALSE(HasKind(*record, kind)) << kind;
}

}  // namespace

// The interval data of response line graphs over a fitted straight line.
// Reference values from R:
//   x <- c(-1, -0.5, 0, 0.5, 1); y <- c(2.9, 4.6, 5.1, 6.8, 7.6); f <- lm(y ~ x)
//   predict(f, data.frame(x = c(0, 1)), interval = "confidence")   # two-sided 95%
//   predict(f, data.frame(x = c(0, 1)), interval = "prediction")
//   predict(f, data.frame(x = 1), interval = "confidence", level = 0.90)  # lower one-sided 95%
//   predict(f, data.frame(x = 1), interval = "prediction", level = 0.90)
#include "graphs/model/OoIntervalData.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using testsupport::DesignBuilder;

// y = 2 + 3x in the first coordinate; missing at a missing coordinate.
class FakeLine : public OoFn {
 public:
  std::string GetName() const override { return "Fake Line"; }
  double Evaluate(const OoFloatArray& p) const override {
    // The point is recorded before the missing check, so points with a missing coordinate count as
    // well.
    seen.push_back(p);
    return IsMissing(p[0]) ? kMissingValue : 2.0 + 3.0 * p[0];
  }
  OoFn* Clone() const override { return new FakeLine(*this); }
  // Mutable because Evaluate is const. The tests read the list from their own FakeLine object, so
  // it shows what they expect only while the interval data evaluate that object and not a clone,
  // whose list is separate.
  mutable std::vector<OoFloatArray> seen;
};

// The response's standard error, missing at x = 1.
class FakeStdError : public OoCompModelStdError {
 public:
  // Copies the real model of the response, so that everywhere except at x = 1 the values are those
  // of the fit.
  explicit FakeStdError(const OoCompModelStdError& model) : OoCompModelStdError(model) {}
  double Evaluate(const OoFloatArray& p) const override {
    // The exact comparison is enough because the test passes the literal 1.0 as coordinate.
    return p[0] == 1.0 ? kMissingValue : OoCompModelStdError::Evaluate(p);
  }
};

// The preferences are global to the process. The fixture saves those it touches, sets known values
// before each test and restores the old ones afterwards, so tests may change the listed
// preferences freely.
class OoIntervalDataTest : public ::testing::Test {
 protected:
  OoIntervalDataTest() {
    // This has to come before the first SetValue, and in the order of kSaved, as the destructor
    // pairs the two lists by index.
    for (const auto& [table, index] : kSaved) m_saved.push_back(table->GetValue(index));
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
    GetMathPrefs().SetValue(OoMathPrefs::kToleranceLevel, OoValue(0.99));
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Two-sided"));
    GetGraphPrefs().SetValue(OoGraphPrefs::kUseAverageLSD, OoValue(1));
    GetGraphPrefs().SetValue(OoGraphPrefs::kMaxLSDPoints, OoValue(200));
    GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDCIBands, OoValue(1));
    GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDPIBands, OoValue(1));
    // Tolerance bands start switched off, so kind 3 stays hidden unless a test turns it on.
    GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDTIBands, OoValue(0));
  }
  ~OoIntervalDataTest() override {
    for (std::size_t i = 0; i < kSaved.size(); ++i) kSaved[i].first->SetValue(kSaved[i].second, m_saved[i]);
  }

  // The line fitted to the five runs (or to two runs, leaving no residual),
  // shown with LSD bars and bands on.
  void Fit(bool twoRuns = false, bool exact = false) {
    OoDesign& design = m_document.GetDesign();
    DesignBuilder builder(design);
    builder.Study(kStudyResponseSurface).Numeric(1).Responses(1);
    // twoRuns wins if both flags are set. The model has two coefficients, so two runs leave 2 - 2
    // = 0 residual degrees of freedom and five runs leave 5 - 2 = 3. The exact values lie on y = 2
    // + 3x.
    if (twoRuns)
      builder.Rows({{-1}, {1}}).ResponseValues(0, {1.0, 3.0});
    else if (exact)
      builder.Rows({{-1}, {-0.5}, {0}, {0.5}, {1}}).ResponseValues(0, {-1.0, 0.5, 2.0, 3.5, 5.0});
    else
      builder.Rows({{-1}, {-0.5}, {0}, {0.5}, {1}}).ResponseValues(0, {2.9, 4.6, 5.1, 6.8, 7.6});
    builder.Build();
    // The order matters from here on: the response takes its traits from the design, the analyses
    // are prepared and rebuilt with the chosen model, and only then can the graph data be
    // refreshed from the first analysis.
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    OoResponse& response = *design.GetResponse(0);
    response.SetAnalysisTraits(*design.GetAnalysisTraits());
    response.SetModel(OoUserModel("Intercept A"));
    design.PrepareAllAnalyses();
    m_document.RebuildAnalyses(false, false);
    m_data = std::make_shared<OoModelGraphData>(&design);
    m_data->RefreshFromAnalysis(*m_document.GetAnalyses().at(0));
    // A kind is shown only if its flag in the graph data and its preference agree, so both flags
    // are turned on here.
    m_data->SetIntervalDisplayFlag(kIntervalLSDBars, true);
    m_data->SetIntervalDisplayFlag(kIntervalBands, true);
  }

  // The model is passed as a bare pointer and is not taken over: the FakeLine objects live on the
  // stack of the tests, declared before the intervals so that they outlive them.
  std::unique_ptr<OoIntervalData> Make(int points, const OoFn* model, int lines = 1) {
    return std::make_unique<OoIntervalData>(points, lines, points, lines, m_data, model, OoFloatArray{});
  }
  // Returned by value, so the work point handed to a line is separate from the factor settings.
  OoFloatArray WorkPoint() const { return m_data->GetFactorSettings().levels; }

  // Every preference set in the constructor needs an entry here, or its value leaks into later
  // tests. One that is not listed must be restored by the test that changes it.
  static inline const std::vector<std::pair<OoPreferences*, std::size_t>> kSaved = {
      {&GetMathPrefs(), OoMathPrefs::kSignificanceThreshold}, {&GetMathPrefs(), OoMathPrefs::kToleranceLevel},
      {&GetMathPrefs(), OoMathPrefs::kIntervalBound},         {&GetGraphPrefs(), OoGraphPrefs::kUseAverageLSD},
      {&GetGraphPrefs(), OoGraphPrefs::kMaxLSDPoints},        {&GetGraphPrefs(), OoGraphPrefs::kDoLSDCIBands},
      {&GetGraphPrefs(), OoGraphPrefs::kDoLSDPIBands},        {&GetGraphPrefs(), OoGraphPrefs::kDoLSDTIBands},
  };

  // The recorders are declared before the document, so they exist before it is built and are still
  // there while it is destroyed.
  testsupport::MainFrameRecorder m_frame;
  testsupport::MessageBoxRecorder m_boxes;
  OoDocument m_document;
  // Declared after the document, whose design it points to, so the fixture lets go of it first.
  std::shared_ptr<OoModelGraphData> m_data;
  std::vector<OoValue> m_saved;
};

TEST_F(OoIntervalDataTest, StartsMissingAndReadsPastTheSizesGiveMissing) {
  Fit();
  FakeLine line;
  const auto intervals = Make(3, &line, 2);
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_TRUE(IsMissing(intervals->GetInterval(kind, 2, 1).low));
    EXPECT_TRUE(IsMissing(intervals->GetInterval(kind, 2, 1).high));
  }
  EXPECT_TRUE(IsMissing(intervals->GetPrediction(0, 0)));
  EXPECT_TRUE(IsMissing(intervals->GetPrediction(3, 0)));
  EXPECT_TRUE(IsMissing(intervals->GetInterval(1, 0, 2).low));
  EXPECT_TRUE(IsMissing(intervals->GetInterval(-1, 0, 0).high));
  // Residual of the fit: 0.324 on 3 df.
  EXPECT_EQ(intervals->GetResidual().df, 3);
  // The slope is 5.8 / 2.5 = 2.32 and the mean 5.4. The residuals -0.18, 0.36, -0.30, 0.24 and
  // -0.12 have squares that add up to 0.324.
  EXPECT_NEAR(intervals->GetResidual().ss, 0.324, 1e-12);
}

TEST_F(OoIntervalDataTest, ConfidenceAndPredictionIntervalsAgainstPredictLm) {
  Fit();
  const auto intervals = Make(5, m_data->GetPredictionModel().get());
  ASSERT_TRUE(intervals->IsIntervalShown(1));
  ASSERT_TRUE(intervals->IsIntervalShown(2));
  EXPECT_FALSE(intervals->IsIntervalShown(3));  // DoLSDTIBands off
  // The result tells whether some point fell outside the constraints. There are none here, so it
  // is false.
  EXPECT_FALSE(
      intervals->ComputeNumericLine(0, 0, OoFloatRange(-1.0, 1.0), 5, WorkPoint(), m_data->GetFactorSettings()));
  struct Case {
    int point;
    double fit, ciLow, ciHigh, piLow, piHigh;
  };
  // Five points from -1 to 1 are 0.5 apart, so point 2 is x = 0 and point 4 is x = 1. With the
  // mean square 0.324 / 3 = 0.108 and t = 3.1824, the half width at x = 0 is 3.1824 * sqrt(0.108 /
  // 5) = 0.4677 for confidence and 3.1824 * sqrt(0.108 * 1.2) = 1.1457 for prediction.
  const Case cases[] = {
      {2, 5.40, 4.932277825, 5.867722175, 4.254319330, 6.545680670},
      {4, 7.72, 6.909881429, 8.530118571, 6.397081914, 9.042918086},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(intervals->GetPrediction(c.point, 0), c.fit, 1e-9);
    EXPECT_NEAR(intervals->GetInterval(1, c.point, 0).low, c.ciLow, 1e-6);
    EXPECT_NEAR(intervals->GetInterval(1, c.point, 0).high, c.ciHigh, 1e-6);
    EXPECT_NEAR(intervals->GetInterval(2, c.point, 0).low, c.piLow, 1e-6);
    EXPECT_NEAR(intervals->GetInterval(2, c.point, 0).high, c.piHigh, 1e-6);
  }
  EXPECT_TRUE(IsMissing(intervals->GetInterval(3, 4, 0).low));  // TI not shown
  // The kind ranges hold every end computed: PI from x = -1 (3.08 - 1.322918) to x = 1.
  EXPECT_NEAR(intervals->GetKindRange(2).high, 9.042918086, 1e-6);
  // x = -1 is as far from the centre as x = 1, so the half width found there, 1.322918, also
  // serves for the low end: 3.08 - 1.322918 = 1.757082.
  EXPECT_NEAR(intervals->GetKindRange(2).low, 3.08 - (9.042918086 - 7.72), 1e-6);
}

TEST_F(OoIntervalDataTest, NumericLineOfAFakeModel) {
  Fit();
  FakeLine line;
  const auto intervals = Make(200, &line);
  // 200 bars equal the limit of 200 and are still allowed; only a higher count hides the LSD.
  ASSERT_TRUE(intervals->IsIntervalShown(0));
  EXPECT_FALSE(
      intervals->ComputeNumericLine(0, 0, OoFloatRange(-1.0, 1.0), 200, WorkPoint(), m_data->GetFactorSettings()));
  EXPECT_NEAR(intervals->GetPrediction(0, 0), -1.0, 1e-12);
  // The high end keeps its own prediction after the LSD pass: 2 + 3 * 1.
  EXPECT_NEAR(intervals->GetPrediction(199, 0), 5.0, 1e-12);
  EXPECT_NEAR(intervals->GetPredictionRange().low, -1.0, 1e-12);
  EXPECT_NEAR(intervals->GetPredictionRange().high, 5.0, 1e-12);
  // LSD bars are computed at the two ends of the line only, so point 1, right beside the low end,
  // stays missing.
  for (const int i : {0, 199}) {
    EXPECT_FALSE(IsMissing(intervals->GetInterval(0, i, 0).low)) << i;
    EXPECT_FALSE(IsMissing(intervals->GetInterval(0, i, 0).high)) << i;
  }
  EXPECT_TRUE(IsMissing(intervals->GetInterval(0, 1, 0).low));
  EXPECT_TRUE(IsMissing(intervals->GetInterval(0, 1, 0).high));
  EXPECT_FALSE(intervals->IsAPredictionMissing());
  // The line ran on a copy: the factor settings still hold their level.
  EXPECT_EQ(m_data->GetFactorSettings().levels, OoFloatArray{0.0});
}

TEST_F(OoIntervalDataTest, PointsOutsideTheConstraintsAreMissing) {
  Fit();
  // A copy of the settings takes the constraint, so the graph data keep theirs unconstrained.
  OoFactorSettings settings = m_data->GetFactorSettings();
  // The single coefficient 1.0 makes the constraint 1 * x <= 0.5.
  OoConstraint atMostHalf{1.0};
  atMostHalf.SetAtMost(0.5);
  settings.SetConstraints({atMostHalf});
  FakeLine line;
  const auto intervals = Make(200, &line);
  EXPECT_TRUE(intervals->ComputeNumericLine(0, 0, OoFloatRange(-1.0, 1.0), 200, WorkPoint(), settings));
  for (int i = 0; i < 200; ++i) {
    // The spacing of the line is repeated here. Point 149 is at x = 0.4975 and point 150 at
    // 0.5075, so the bound falls between two points and the small tolerance excludes none.
    const double x = -1.0 + 2.0 * i / 199.0;
    if (x > 0.5 + 1e-9) {
      EXPECT_TRUE(IsMissing(intervals->GetPrediction(i, 0))) << i;
    } else if (x < 0.5 - 1e-9) {
      EXPECT_FALSE(IsMissing(intervals->GetPrediction(i, 0))) << i;
    }
  }
  // The last point inside predicts 2 + 3 * 0.4975 = 3.492; a range that took in the points outside
  // would reach 5.
  EXPECT_LT(intervals->GetPredictionRange().high, 3.5);
  // The high end lies outside: no LSD bar there either.
  EXPECT_TRUE(IsMissing(intervals->GetInterval(0, 199, 0).low));
  EXPECT_FALSE(IsMissing(intervals->GetInterval(0, 0, 0).low));
  EXPECT_FALSE(intervals->IsAPredictionMissing());  // outside is not a failed prediction
}

TEST_F(OoIntervalDataTest, NoResidualShowsNothing) {
  Fit(true);
  // With tolerance bands on as well, all four kinds are asked for, so the missing degrees of
  // freedom are the only reason left to hide them.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDTIBands, OoValue(1));
  const auto intervals = Make(5, m_data->GetPredictionModel().get());
  EXPECT_EQ(intervals->GetResidual().df, 0);
  for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(intervals->IsIntervalShown(kind)) << kind;
  EXPECT_FALSE(intervals->AnyBandShown());
}

TEST_F(OoIntervalDataTest, APerfectFitWithoutPropagatedErrorShowsNothing) {
  // y = 2 + 3x exactly: residual SS below 3e-12 on 3 df.
  const OoValue poe = GetMathPrefs().GetValue(OoMathPrefs::kUsePOEAdjustment);
  // Set before the fit. This preference is not among those the fixture saves, so the test puts it
  // back itself at the end.
  GetMathPrefs().SetValue(OoMathPrefs::kUsePOEAdjustment, OoValue(0));
  Fit(false, true);
  const auto intervals = Make(5, m_data->GetPredictionModel().get());
  // There are degrees of freedom here, unlike in the test with two runs: it is the vanishing
  // residual that hides the intervals.
  EXPECT_EQ(intervals->GetResidual().df, 3);
  EXPECT_LT(intervals->GetResidual().ss, 3e-12);
  for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(intervals->IsIntervalShown(kind)) << kind;
  GetMathPrefs().SetValue(OoMathPrefs::kUsePOEAdjustment, poe);
}

TEST_F(OoIntervalDataTest, AnEquationResponseHasNoIntervals) {
  Fit();
  const auto intervals = Make(5, m_data->GetPredictionModel().get());
  ASSERT_TRUE(intervals->IsIntervalShown(1));
  // The type is changed after the intervals were built and shown, so IsIntervalShown has to look
  // at the response on each call and not remember an earlier answer.
  m_document.GetDesign().GetResponse(0)->type = kResponseEquation;
  for (int kind = 0; kind < 4; ++kind) EXPECT_FALSE(intervals->IsIntervalShown(kind)) << kind;
}

TEST_F(OoIntervalDataTest, LowerBoundOnlyKeepsBothLsdEnds) {
  // The bound is set ahead of the fit and of the interval data, so both see it.
  GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue("Lower only"));
  Fit();
  const auto intervals = Make(5, m_data->GetPredictionModel().get());
  EXPECT_FALSE(intervals->IsUpperEndOn());
  EXPECT_TRUE(intervals->IsLowerEndOn());
  intervals->ComputeNumericLine(0, 0, OoFloatRange(-1.0, 1.0), 5, WorkPoint(), m_data->GetFactorSettings());
  for (const int kind : {1, 2}) EXPECT_TRUE(IsMissing(intervals->GetInterval(kind, 4, 0).high)) << kind;
  // One-sided 95%: the lower ends of the two-sided 90% intervals.
  EXPECT_NEAR(intervals->GetInterval(1, 4, 0).low, 7.120931472, 1e-6);
  EXPECT_NEAR(intervals->GetInterval(2, 4, 0).low, 6.741725191, 1e-6);
  // The bound applies to the bands, while an LSD bar keeps both ends. Points 0 and 4 are the ends
  // of the line, where the bars are.
  for (const int i : {0, 4}) {
    const OoFloatRange lsd = intervals->GetInterval(0, i, 0);
    EXPECT_FALSE(IsMissing(lsd.low)) << i;
    EXPECT_FALSE(IsMissing(lsd.high)) << i;
    EXPECT_LT(lsd.low, lsd.high) << i;
  }
}

TEST_F(OoIntervalDataTest, WhichKindsAreShown) {
  Fit();
  FakeLine line;
  GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDCIBands, OoValue(0));
  auto intervals = Make(5, &line);
  EXPECT_FALSE(intervals->IsIntervalShown(1));
  EXPECT_TRUE(intervals->IsIntervalShown(2));
  EXPECT_TRUE(intervals->AnyBandShown());
  // Kind 4 is past the last kind and counts as not shown.
  EXPECT_FALSE(intervals->IsIntervalShown(4));
  // Bands off in the graph data: no kind 1-3; another response kind: nothing.
  m_data->SetIntervalDisplayFlag(kIntervalBands, false);
  // The same interval object follows the flags of the shared graph data without being rebuilt.
  EXPECT_FALSE(intervals->AnyBandShown());
  EXPECT_TRUE(intervals->IsIntervalShown(0));
  m_data->SetIntervalDisplayFlag(kIntervalLSDBars, false);
  EXPECT_FALSE(intervals->IsIntervalShown(0));
  // The flag goes back on first, so that the response kind alone explains why the LSD is hidden
  // below.
  m_data->SetIntervalDisplayFlag(kIntervalLSDBars, true);
  m_data->SetResponseKind(kShowStdError);
  EXPECT_FALSE(intervals->IsIntervalShown(0));
}

TEST_F(OoIntervalDataTest, TooManyLsdBarsOnlyForTheAverageLsd) {
  Fit();
  FakeLine line;
  const auto intervals = Make(15, &line, 15);  // 225 bars, MaxLSDPoints 200
  EXPECT_TRUE(intervals->TooManyLsdBars());
  EXPECT_FALSE(intervals->IsIntervalShown(0));
  // Point 10 is a valid selection among the 225 points, but with the average LSD in use the
  // selection does not help. Once that preference is off, a valid selected point lifts the limit.
  m_data->SetSelectedPoint(10);
  EXPECT_TRUE(intervals->TooManyLsdBars());  // UseAverageLSD on
  GetGraphPrefs().SetValue(OoGraphPrefs::kUseAverageLSD, OoValue(0));
  EXPECT_FALSE(intervals->TooManyLsdBars());
  // The points run from 0 to 224, so 225 is one past the last and counts as no selection.
  m_data->SetSelectedPoint(225);  // not a point of the graph
  EXPECT_TRUE(intervals->TooManyLsdBars());
  GetGraphPrefs().SetValue(OoGraphPrefs::kMaxLSDPoints, OoValue(225));
  EXPECT_FALSE(intervals->TooManyLsdBars());
}

TEST_F(OoIntervalDataTest, AFailedStandardErrorHidesTheLsd) {
  Fit();
  OoResponse& response = *m_document.GetDesign().GetResponse(0);
  // The replacement is built from the model in place, which exists only after the fit, and then
  // takes its position in the response.
  response.stdErrorModel = std::make_shared<FakeStdError>(*response.GetStdErrorModel());
  FakeLine line;
  const auto intervals = Make(200, &line);
  // The prediction is given by hand, so the model is not what decides here. At x = 0.5 the fake
  // passes on the real standard error and the LSD ends are filled.
  intervals->ComputeIntervals(0, 0, 4.0, OoFloatArray{0.5}, 0);
  EXPECT_TRUE(m_data->IsLsdAvailable());
  EXPECT_FALSE(IsMissing(intervals->GetInterval(0, 0, 0).low));
  // The prediction is present, but the standard error at x = 1 is missing. This one failure marks
  // the LSD as unavailable in the graph data and hides it for the whole graph, although point 0
  // had succeeded.
  intervals->ComputeIntervals(1, 0, 5.0, OoFloatArray{1.0}, 0);
  EXPECT_FALSE(m_data->IsLsdAvailable());
  EXPECT_FALSE(intervals->IsIntervalShown(0));
  const OoFloatRange outside = intervals->GetInterval(0, 200, 0);
  EXPECT_TRUE(IsMissing(outside.low));
  EXPECT_TRUE(IsMissing(outside.high));
  // A missing prediction gives missing ends.
  GetGraphPrefs().SetValue(OoGraphPrefs::kDoLSDCIBands, OoValue(1));
  // The standard error exists at x = 0, so the missing ends can come only from the missing
  // prediction.
  intervals->ComputeIntervals(2, 0, kMissingValue, OoFloatArray{0.0}, OoIntervalData::kBandKinds);
  EXPECT_TRUE(IsMissing(intervals->GetInterval(1, 2, 0).low));
  EXPECT_TRUE(IsMissing(intervals->GetPrediction(2, 0)));
}

TEST_F(OoIntervalDataTest, MixLineRisesInTheFirstComponentAndFallsInTheSecond) {
  Fit();
  // The LSD is off so that the 200 recorded points are those of the line alone.
  m_data->SetIntervalDisplayFlag(kIntervalLSDBars, false);
  FakeLine line;
  const auto intervals = Make(200, &line);
  // The two components run in opposite directions and add up to 1 at both ends: 0.2 + 0.8 and 0.8
  // + 0.2.
  intervals->ComputeMixLine(0, 1, OoFloatRange(0.2, 0.8), OoFloatRange(0.2, 0.8), 200, OoFloatArray{0.0, 0.0});
  ASSERT_EQ(line.seen.size(), 200U);
  EXPECT_NEAR(line.seen.front()[0], 0.2, 1e-9);
  EXPECT_NEAR(line.seen.front()[1], 0.8, 1e-9);
  EXPECT_NEAR(line.seen.back()[0], 0.8, 1e-9);
  EXPECT_NEAR(line.seen.back()[1], 0.2, 1e-9);
  // FakeLine reads the first component only, so the last prediction is 2 + 3 * 0.8 = 4.4.
  EXPECT_NEAR(intervals->GetPrediction(199, 0), 2.0 + 3.0 * 0.8, 1e-9);
}

TEST_F(OoIntervalDataTest, CategoricLineOfANumericFactor) {
  Fit();
  // Both displays are off, which leaves one evaluation for each level shown.
  m_data->SetIntervalDisplayFlag(kIntervalLSDBars, false);
  m_data->SetIntervalDisplayFlag(kIntervalBands, false);
  // The mask of the first factor gets four levels, of which level 2 is then hidden.
  m_data->GetLevelShownMasks()[0].assign(4, true);
  m_data->GetLevelShownMasks()[0][2] = false;
  FakeLine line;
  const auto intervals = Make(4, &line);
  intervals->ComputeCategoricLine(0, 0, 4, WorkPoint());
  // Level 0 coded low, level 1 coded high, level 2 hidden, level 3 missing.
  ASSERT_EQ(line.seen.size(), 3U);
  EXPECT_EQ(line.seen[0][0], -1.0);
  EXPECT_EQ(line.seen[1][0], 1.0);
  // The hidden level is skipped without being evaluated, so the third recorded point belongs to
  // level 3. A numeric factor has coded values for its low and high level only; any further level
  // gets a missing coordinate.
  EXPECT_TRUE(IsMissing(line.seen[2][0]));
  EXPECT_NEAR(intervals->GetPrediction(0, 0), -1.0, 1e-12);
  EXPECT_NEAR(intervals->GetPrediction(1, 0), 5.0, 1e-12);
  // Both are missing for different reasons: level 2 was never computed, while level 3 was
  // evaluated at a missing coordinate.
  EXPECT_TRUE(IsMissing(intervals->GetPrediction(2, 0)));
  EXPECT_TRUE(IsMissing(intervals->GetPrediction(3, 0)));
}

}  // namespace

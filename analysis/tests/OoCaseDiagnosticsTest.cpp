// Case diagnostics of a fitted response. The least-squares statistics are
// checked against R's influence measures of the same fit:
//   d <- expand.grid(A=c(-1,1), B=c(-1,1), C=c(-1,1), D=c(-1,1))
//   d$y <- c(45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96)
//   f <- lm(y ~ A + C + D + A:C + A:D, data=d)
//   hatvalues(f); rstandard(f); rstudent(f); cooks.distance(f); dffits(f); dfbetas(f)
// and the mixed-model ones against the split-plot REML fit written out in R
// (MixedModelDiagnosticsTest.cpp).
#include "analysis/response/OoCaseDiagnostics.h"

#include "analysis/regression/Leverage.h"
#include "analysis/mixed/MixedModelDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/OoXRegressData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "analysis/tests/SplitPlotTestData.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "preferences/groups/OoMathPrefs.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A least-squares fit of y over the columns of x (intercept first), one
// one-column term per column; the leverages of the fit go with it.
std::shared_ptr<OoXRegressData> Fit(const arma::mat& x, const std::vector<double>& y) {
  OoFloatArray response;
  for (double v : y) response.push_back(v);
  auto data = std::make_shared<OoXRegressData>(&response);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
  for (arma::uword c = 1; c < x.n_cols; ++c)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(names[c - 1]), c, 1));
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, true);
  ApplyHouseDecomposition(*decomposition, data);
  data->ComputeResiduals();
  data->leverage = BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
  return data;
}

OoCaseDiagnostics Diagnose(const OoXRegressData& data) {
  OoCaseDiagnostics diagnostics;
  diagnostics.leverage = data.leverage;
  diagnostics.ComputeLeastSquaresDiagnostics(data);
  return diagnostics;
}

// Intercept and x.
arma::mat Line(const arma::vec& x) { return arma::join_rows(arma::ones(x.n_elem), x); }

// The textbook 2^4 factorial, A to D in standard order; model A, C, D, AC, AD.
std::shared_ptr<OoXRegressData> Factorial() {
  arma::mat x(16, 6);
  for (arma::uword r = 0; r < 16; ++r) {
    const double a = (r & 1) ? 1 : -1, c = (r & 4) ? 1 : -1, d = (r & 8) ? 1 : -1;
    x.row(r) = arma::rowvec{1, a, c, d, a * c, a * d};
  }
  return Fit(x, {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96});
}

// The lines the log receives while the object lives.
class LogCapture {
 public:
  LogCapture() : m_folder(fs::temp_directory_path() / ("vq10-diag-" + std::to_string(::getpid()))) {
    fs::create_directories(m_folder);
    SetLogFilePath((m_folder / "diag.log").string(), false);
    SetLogLevel(5);
  }
  ~LogCapture() {
    SetLogLevel(0);
    SetLogFilePath((m_folder / "closed.log").string(), false);
    fs::remove_all(m_folder);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const {
    std::ifstream in(m_folder / "diag.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  fs::path m_folder;
};

}  // namespace

TEST(OoCaseDiagnostics, TextbookFactorialAgainstRInfluenceMeasures) {
  auto data = Factorial();
  const OoCaseDiagnostics diagnostics = Diagnose(*data);
  ASSERT_EQ(diagnostics.leverage.size(), 16u);
  EXPECT_NEAR(diagnostics.leverage[0], 0.375, 1e-12);
  EXPECT_NEAR(diagnostics.internallyStudentized[0], -0.35794273, 1e-8);
  EXPECT_NEAR(diagnostics.externallyStudentized[0], -0.34177078, 1e-8);
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.0128123, 1e-7);
  EXPECT_NEAR(diagnostics.dffits[0], -0.26473451, 1e-8);
  ASSERT_EQ(diagnostics.dfbetas.GetColumnCount(), 6u);
  ASSERT_EQ(diagnostics.dfbetas.GetRowCount(), 16u);
  const double dfbetas[] = {-0.10807741, 0.10807741, 0.10807741, 0.10807741, -0.10807741, -0.10807741};
  for (std::uint64_t k = 0; k < 6; ++k) EXPECT_NEAR(diagnostics.dfbetas.Get(k, 0), dfbetas[k], 1e-8) << k;

  // max(cooks.distance(f)) = 0.33324792 at the 14th run.
  const auto largest = std::max_element(diagnostics.cooksDistance.begin(), diagnostics.cooksDistance.end());
  EXPECT_EQ(largest - diagnostics.cooksDistance.begin(), 13);
  EXPECT_NEAR(*largest, 0.33324792, 1e-8);

  // 3 sqrt(6 / 16), 3 / sqrt(16) and qf(0.5, 6, 10).
  EXPECT_NEAR(diagnostics.dffitsLimit, 1.8371173, 1e-7);
  EXPECT_DOUBLE_EQ(diagnostics.dfbetasLimit, 0.75);
  EXPECT_NEAR(diagnostics.cooksDistanceLimit, 0.95435681, 1e-7);
  EXPECT_TRUE(IsMissing(diagnostics.leverageLimit));
  EXPECT_TRUE(IsMissing(diagnostics.randomCooksDistanceLimit));
  EXPECT_EQ(diagnostics.residualDf, 10);

  // Predicted = actual - residual; |e| kept.
  EXPECT_NEAR(diagnostics.predicted[0] + diagnostics.residuals[0], 45.0, 1e-9);
  EXPECT_NEAR(diagnostics.absoluteResiduals[0], std::fabs(diagnostics.residuals[0]), 1e-15);
  EXPECT_EQ(diagnostics.caseIndex, OoIndex::Identity(16));
}

TEST(OoCaseDiagnostics, RunOfLeverageOneKeepsEveryStatisticMissing) {
  // x = (0, 0, 0, 1): the last run alone sets the slope, h = 1.
  auto data = Fit(Line({0, 0, 0, 1}), {1, 2, 4, 7});
  const OoCaseDiagnostics diagnostics = Diagnose(*data);
  EXPECT_NEAR(diagnostics.leverage[3], 1.0, 1e-9);
  EXPECT_TRUE(IsMissing(diagnostics.internallyStudentized[3]));
  EXPECT_TRUE(IsMissing(diagnostics.externallyStudentized[3]));
  EXPECT_TRUE(IsMissing(diagnostics.cooksDistance[3]));
  EXPECT_TRUE(IsMissing(diagnostics.dffits[3]));
  for (std::uint64_t k = 0; k < 2; ++k) EXPECT_TRUE(IsMissing(diagnostics.dfbetas.Get(k, 3)));
  // Run 1: e = 1 - 7/3, h = 1/3, s^2 = (16/9 + 1/9 + 25/9) / 2 = 7/3:
  // r = (-4/3) / sqrt(7/3 x 2/3).
  EXPECT_NEAR(diagnostics.internallyStudentized[0], (-4.0 / 3.0) / std::sqrt(14.0 / 9.0), 1e-12);
}

TEST(OoCaseDiagnostics, ExactlyFittedRunHasZeroStatistics) {
  // x = (-1, -1, 0, 1, 1), y = (1, 3, 5, 7, 9): the line 5 + 3x passes
  // through run 3 exactly.
  auto data = Fit(Line({-1, -1, 0, 1, 1}), {1, 3, 5, 7, 9});
  const OoCaseDiagnostics diagnostics = Diagnose(*data);
  EXPECT_EQ(diagnostics.residuals[2], 0.0);
  EXPECT_EQ(diagnostics.internallyStudentized[2], 0.0);
  EXPECT_EQ(diagnostics.externallyStudentized[2], 0.0);
  EXPECT_EQ(diagnostics.cooksDistance[2], 0.0);
  EXPECT_EQ(diagnostics.dffits[2], 0.0);
  for (std::uint64_t k = 0; k < 2; ++k) EXPECT_EQ(diagnostics.dfbetas.Get(k, 2), 0.0);
  EXPECT_NE(diagnostics.internallyStudentized[0], 0.0);
}

TEST(OoCaseDiagnostics, NoDegreesOfFreedomBeyondTheDeletedRunGiveZeroExternalStatistics) {
  // The 2^2 factorial y = (1, 3, 2, 6) under A + B: n - p - 1 = 0. e = +-0.5,
  // s = 1, h = 3/4: r = +-1, and the deletion statistics are 0.
  const arma::mat x{{1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {1, 1, 1}};
  auto data = Fit(x, {1, 3, 2, 6});
  const OoCaseDiagnostics diagnostics = Diagnose(*data);
  for (std::size_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(std::fabs(diagnostics.internallyStudentized[j]), 1.0, 1e-12) << j;
    EXPECT_EQ(diagnostics.externallyStudentized[j], 0.0) << j;
    EXPECT_EQ(diagnostics.dffits[j], 0.0) << j;
    for (std::uint64_t k = 0; k < 3; ++k) EXPECT_EQ(diagnostics.dfbetas.Get(k, j), 0.0) << j;
    // D = r^2 h / ((1 - h) p) = 1.
    EXPECT_NEAR(diagnostics.cooksDistance[j], 1.0, 1e-12) << j;
  }
}

TEST(OoCaseDiagnostics, LimitsOfFourRunsAndTwoCoefficients) {
  auto data = Fit(Line({1, 2, 3, 4}), {1, 3, 2, 5});
  const OoCaseDiagnostics diagnostics = Diagnose(*data);
  EXPECT_NEAR(diagnostics.dffitsLimit, 3.0 * std::sqrt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(diagnostics.dfbetasLimit, 1.5);
  // qf(0.5, 2, 2) = 1.
  EXPECT_NEAR(diagnostics.cooksDistanceLimit, 1.0, 1e-9);
}

TEST(OoCaseDiagnostics, CookDistanceLimit) {
  // qf(0.5, 6, 10) = 0.95435681; qf(0.5, 3, 2) = 1.1349 clamps to 1; without
  // coefficients the t value of 0.05 / 16 on 10 df clamps to 1; no residual
  // degrees of freedom: missing.
  EXPECT_NEAR(CookDistanceLimit(16, 6, 10), 0.95435681, 1e-7);
  EXPECT_DOUBLE_EQ(CookDistanceLimit(5, 3, 2), 1.0);
  EXPECT_DOUBLE_EQ(CookDistanceLimit(16, 0, 10), 1.0);
  EXPECT_TRUE(IsMissing(CookDistanceLimit(4, 4, 0)));
  EXPECT_TRUE(IsMissing(CookDistanceLimit(4, 0, 0)));
}

TEST(OoCaseDiagnostics, ZeroResidualDegreesOfFreedomHaveNoBoxCoxAndMissingDfbetas) {
  // The saturated 2^2 factorial: A, B and AB.
  const arma::mat x{{1, -1, -1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {1, 1, 1, 1}};
  auto data = Fit(x, {1, 3, 2, 6});
  OoCaseDiagnostics diagnostics = Diagnose(*data);
  diagnostics.ComputeLeastSquaresBoxCox(*data, {1, 3, 2, 6}, OoTransform());
  EXPECT_TRUE(diagnostics.boxCox.lambdas.empty());
  EXPECT_EQ(diagnostics.boxCox.minimumIndex, -1);
  for (double v : diagnostics.dfbetas) EXPECT_TRUE(IsMissing(v));
  EXPECT_TRUE(IsMissing(diagnostics.cooksDistanceLimit));
}

TEST(OoCaseDiagnostics, LeastSquaresBoxCoxOfTheFit) {
  // The textbook line of OoBoxCoxTest: best lambda 0.24.
  const std::vector<double> y = {10.2, 7, 10.8, 15, 17.7, 22.2, 32.8, 35.6, 42.8, 58.6, 57.9, 77.7};
  auto data = Fit(Line(arma::regspace(1, 12)), y);
  OoCaseDiagnostics diagnostics = Diagnose(*data);
  diagnostics.ComputeLeastSquaresBoxCox(*data, y, OoTransform());
  EXPECT_FALSE(diagnostics.boxCoxOnMixedModel);
  EXPECT_EQ(diagnostics.boxCox.minimumIndex, 16);
  EXPECT_DOUBLE_EQ(diagnostics.boxCox.bestLambda, 0.24);
  EXPECT_EQ(diagnostics.boxCox.recommendedName, "Log");
}

TEST(OoCaseDiagnostics, FailingBoxCoxIsLoggedAndTheRestStays) {
  LogCapture log;
  auto data = Factorial();
  OoCaseDiagnostics diagnostics = Diagnose(*data);
  // Values of another length than the fit's runs: the solve refuses them.
  diagnostics.ComputeLeastSquaresBoxCox(*data, {1, 2, 3}, OoTransform());
  EXPECT_NE(log.Text().find("Calculate Box-Cox failed: "), std::string::npos) << log.Text();
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.0128123, 1e-7);
  EXPECT_EQ(diagnostics.dffits.size(), 16u);
}

TEST(OoCaseDiagnostics, SortByResidualIsStableAndByObservationOrder) {
  OoCaseDiagnostics diagnostics;
  diagnostics.residuals = {1.0, -2.0, 1.0, 0.5, 1.0};
  diagnostics.observationOrder = {7, 3, 9, 1, 5};
  diagnostics.caseIndex = {4, 3, 2, 1, 0};
  // Equal residuals (runs 4, 2, 0) keep their previous order.
  diagnostics.SortCases(3, true);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{1, 3, 4, 2, 0}));
  diagnostics.SortCases(3, false);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{4, 2, 0, 3, 1}));
  diagnostics.SortCases(10, true);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{3, 1, 4, 0, 2}));
  diagnostics.SortCases(10, false);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{2, 0, 4, 1, 3}));
  // An unknown key changes nothing.
  diagnostics.SortCases(11, true);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{2, 0, 4, 1, 3}));
}

TEST(OoCaseDiagnostics, SortMovesTheVerificationIndexForItsKeys) {
  OoCaseDiagnostics diagnostics;
  diagnostics.actual = {3, 1, 2};
  diagnostics.leverage = {0.2, 0.3, 0.1};
  diagnostics.caseIndex = OoIndex::Identity(3);
  diagnostics.verificationActual = {5, 4};
  diagnostics.verificationIndex = OoIndex::Identity(2);
  diagnostics.SortCases(1, true);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{1, 2, 0}));
  EXPECT_EQ(diagnostics.verificationIndex, (OoIndex{1, 0}));
  diagnostics.SortCases(4, false);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{1, 0, 2}));
  EXPECT_EQ(diagnostics.verificationIndex, (OoIndex{1, 0}));
}

using splitplottest::FittedSplitPlot;

TEST(OoCaseDiagnostics, MixedModelLeverageResidualVariancesAndLimits) {
  // R (MixedModelDiagnosticsTest.cpp): V = 1.68 Z Z' + 0.2725 I and
  // Phi = diag(3.6325, 3.6325, 0.2725, 0.2725) / 8; diag(X Phi X' V^-1) = 0.5,
  // diag(V) - diag(X Phi X') = 1.9525 - 0.97625 = 0.97625.
  auto data = FittedSplitPlot();
  OoREML reml;
  BuildREMLContext(reml, *data);
  OoMixedDiagnosticArrays arrays;
  CalcMixedModelDiagnostics(reml, arrays, *data);

  OoCaseDiagnostics diagnostics;
  diagnostics.ComputeMixedLeverage(*data, nullptr, arrays);
  ASSERT_EQ(diagnostics.leverage.size(), 8u);
  ASSERT_EQ(arrays.residualVariances.n_elem, 8u);
  for (std::size_t j = 0; j < 8; ++j) {
    EXPECT_NEAR(diagnostics.leverage[j], 0.5, 1e-6) << j;
    EXPECT_NEAR(arrays.residualVariances(j), 0.97625, 1e-6) << j;
  }
  diagnostics.ComputeMixedModelDiagnostics(*data, arrays, 0.05);
  // The split-plot fit is balanced: the fixed effects are the least-squares
  // ones, b = (9.175, 1.65, 1.675, 0.4) by the contrasts / 8; run 1 (A, B
  // low) is fitted 9.175 - 1.65 - 1.675 + 0.4 = 6.25.
  EXPECT_NEAR(diagnostics.residuals[0], 5.7 - 6.25, 1e-9);
  EXPECT_NEAR(diagnostics.predicted[0], 6.25, 1e-9);
  ASSERT_EQ(diagnostics.internallyStudentized.size(), 8u);
  EXPECT_NEAR(diagnostics.internallyStudentized[0], -0.55 / std::sqrt(0.97625), 1e-6);
  EXPECT_FALSE(diagnostics.HasNegativeResidualVariance());
  // Copied from the case deletion (R values of MixedModelDiagnosticsTest.cpp).
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.34480859, 1e-6);
  EXPECT_NEAR(diagnostics.dffits[0], 0.29984387, 1e-6);
  EXPECT_NEAR(diagnostics.covarianceTrace[0], 0.074422912, 1e-5);
  EXPECT_NEAR(diagnostics.covarianceRatio[0], 0.74134705, 1e-5);
  EXPECT_TRUE(diagnostics.randomCooksDistance.empty());
  EXPECT_EQ(diagnostics.dfbetas.size(), 0u);
  // 3 p / n, qchisq(0.95, 1) for the one whole-plot term, max(1, 3 sqrt(4 / 8)).
  EXPECT_DOUBLE_EQ(diagnostics.leverageLimit, 1.5);
  EXPECT_NEAR(diagnostics.randomCooksDistanceLimit, 3.841459, 1e-6);
  EXPECT_NEAR(diagnostics.dffitsLimit, 3.0 * std::sqrt(0.5), 1e-12);
  EXPECT_EQ(diagnostics.caseIndex, OoIndex::Identity(8));
}

TEST(OoCaseDiagnostics, MixedCovarianceOfAnotherSizeIsLoggedWithoutResidualVariances) {
  LogCapture log;
  auto data = FittedSplitPlot();
  OoMixedDiagnosticArrays arrays;
  const arma::mat adjusted = arma::eye(3, 3);
  OoCaseDiagnostics diagnostics;
  diagnostics.ComputeMixedLeverage(*data, nullptr, arrays);
  ASSERT_EQ(arrays.residualVariances.n_elem, 8u);
  arrays.residualVariances.reset();
  diagnostics.ComputeMixedLeverage(*data, &adjusted, arrays);
  EXPECT_TRUE(arrays.residualVariances.is_empty());
  EXPECT_NE(log.Text().find("Kenward-Roger adjustment to the variance-covariance matrix of the betas failed!"),
            std::string::npos);
  data->fixedCovariance = arma::eye(2, 2);
  diagnostics.ComputeMixedLeverage(*data, nullptr, arrays);
  EXPECT_TRUE(arrays.residualVariances.is_empty());
  EXPECT_NE(log.Text().find("Variance-covariance matrix of the betas does not match the number of columns in X!"),
            std::string::npos);
  // The diagnostics finish without internally studentized residuals.
  diagnostics.ComputeMixedModelDiagnostics(*data, arrays, 0.05);
  EXPECT_TRUE(diagnostics.internallyStudentized.empty());
  EXPECT_EQ(diagnostics.residuals.size(), 8u);
}

namespace {

// A 2^2 factorial with a centre run and one more corner run; response y.
// The response's model is A + B; its computational model 5 + A + 2B over
// the design's factors.
void FactorialDesign(OoDesign& d, const std::vector<double>& y) {
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("A B"));
  OoCompModel model{OoModelSpace(&d)};
  model.SetModel(OoUserModel("Intercept A B"));
  model.SetCoefficients(OoFloatArray{5.0, 1.0, 2.0});
  *r.GetCompModel() = model;
}

}  // namespace

TEST(OoCaseDiagnostics, VerificationAndIgnoredRunsOfTheResponse) {
  testsupport::MessageBoxRecorder shown;
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  FactorialDesign(d, {3, 5, 7, 9, 6, 12});
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 0.0, 0.0);
  d.GetResponse(0)->SetTransform(ln);
  d.PrepareAllAnalyses();

  {
    // Nothing ignored, nothing held back: the arrays stay empty.
    OoAnalysisData a(&d, 0);
    OoCaseDiagnostics diagnostics;
    diagnostics.ComputeIgnoredRunValues(a);
    diagnostics.ComputeVerificationRuns(a);
    EXPECT_TRUE(diagnostics.ignoredActual.empty());
    EXPECT_TRUE(diagnostics.ignoredRuns.empty());
    EXPECT_TRUE(diagnostics.verificationActual.empty());
    EXPECT_TRUE(diagnostics.verificationIndex.empty());
  }

  d.SetRowStatus({4}, kRowVerification);
  d.SetRowStatus({1}, kRowIgnored);
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);

  OoCaseDiagnostics diagnostics;
  diagnostics.ComputeIgnoredRunValues(a);
  diagnostics.ComputeVerificationRuns(a);
  diagnostics.caseIndex = OoIndex::Identity(4);
  diagnostics.FillCaseIndices(a);

  // Ignored run 1 (A high, B low): ln 5 against 5 + 1 - 2 = 4.
  ASSERT_EQ(diagnostics.ignoredRuns, (OoSortableArray<int>{1}));
  EXPECT_NEAR(diagnostics.ignoredActual[0], std::log(5.0), 1e-12);
  EXPECT_NEAR(diagnostics.ignoredPredicted[0], 4.0, 1e-9);
  // Verification run 4 (the centre): ln 6 against 5; no standard-error model
  // is fitted, so the standardized residual is the residual.
  ASSERT_EQ(diagnostics.verificationActual.size(), 1u);
  EXPECT_NEAR(diagnostics.verificationActual[0], std::log(6.0), 1e-12);
  EXPECT_NEAR(diagnostics.verificationPredicted[0], 5.0, 1e-9);
  EXPECT_NEAR(diagnostics.verificationResidual[0], std::log(6.0) - 5.0, 1e-9);
  EXPECT_NEAR(diagnostics.verificationStandardizedResidual[0], std::log(6.0) - 5.0, 1e-9);
  EXPECT_EQ(diagnostics.verificationRuns, (OoSortableArray<int>{4}));
  EXPECT_EQ(diagnostics.verificationRunOrders, (OoSortableArray<int>{4}));
  EXPECT_EQ(diagnostics.verificationIndex, OoIndex::Identity(1));
  // The runs used: 0, 2, 3, 5 with their run orders.
  EXPECT_EQ(diagnostics.observationOrder, (OoSortableArray<int>{0, 2, 3, 5}));
  EXPECT_EQ(diagnostics.runOrders, (OoSortableArray<int>{0, 2, 3, 5}));
}

TEST(OoCaseDiagnostics, CaseIndexFollowsTheRunOrder) {
  testsupport::MessageBoxRecorder shown;
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  FactorialDesign(d, {3, 5, 7, 9, 6, 12});
  // Run orders 5, 4, 3, 2, 1, 0: the case index walks the runs backwards.
  for (int run = 0; run < 6; ++run) d.SetRunOrder(run, 5 - run);
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  OoCaseDiagnostics diagnostics;
  diagnostics.caseIndex = OoIndex::Identity(6);
  diagnostics.FillCaseIndices(a);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{5, 4, 3, 2, 1, 0}));
  diagnostics.SortCases(0, true);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{5, 4, 3, 2, 1, 0}));
  diagnostics.SortCases(0, false);
  EXPECT_EQ(diagnostics.caseIndex, (OoIndex{0, 1, 2, 3, 4, 5}));
}

TEST(OoCaseDiagnostics, MixedModelRoadFillsBoxCoxCaseDeletionAndStatistics) {
  auto data = FittedSplitPlot();
  const std::vector<double> y = {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7};
  OoCaseDiagnostics diagnostics;
  diagnostics.DiagnoseMixedModel(*data, nullptr, false, y, OoTransform(), 0.05);
  EXPECT_TRUE(diagnostics.boxCoxOnMixedModel);
  EXPECT_FALSE(diagnostics.boxCoxInterrupted);
  EXPECT_TRUE(diagnostics.boxCox.likelihoodScale);
  EXPECT_EQ(diagnostics.boxCox.lambdas.size(), 31u);
  EXPECT_FALSE(IsMissing(diagnostics.boxCox.bestLambda));
  EXPECT_FALSE(diagnostics.boxCox.recommendedName.empty());
  // The case deletion of MixedModelDiagnosticsTest.cpp, and e_1 / sqrt(0.97625).
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.34480859, 1e-6);
  EXPECT_NEAR(diagnostics.externallyStudentized[0], 0.020934383, 1e-6);
  EXPECT_NEAR(diagnostics.internallyStudentized[0], -0.55 / std::sqrt(0.97625), 1e-6);
  EXPECT_NEAR(diagnostics.leverage[0], 0.5, 1e-6);
  EXPECT_FALSE(diagnostics.mixedServiceFlag);
}

TEST(OoCaseDiagnostics, MixedModelRoadWithComponentsAtZeroHasNoBoxCox) {
  auto data = FittedSplitPlot();
  OoCaseDiagnostics diagnostics;
  diagnostics.DiagnoseMixedModel(*data, nullptr, true, {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7}, OoTransform(), 0.05);
  EXPECT_FALSE(diagnostics.boxCoxOnMixedModel);
  EXPECT_TRUE(diagnostics.boxCox.lambdas.empty());
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.34480859, 1e-6);
}

TEST(OoCaseDiagnostics, CancelledMixedModelBoxCoxSkipsItsCompute) {
  auto data = FittedSplitPlot();
  OoCaseDiagnostics diagnostics;
  int polls = 0;
  diagnostics.DiagnoseMixedModel(*data, nullptr, false, {5.7, 7.6, 9.6, 14.1, 6.8, 10, 7.9, 11.7}, OoTransform(), 0.05,
                                 [&polls] { return ++polls > 2; });
  EXPECT_TRUE(diagnostics.boxCoxInterrupted);
  EXPECT_TRUE(diagnostics.boxCox.lambdas.empty());
  for (double v : diagnostics.boxCox.curve) EXPECT_TRUE(IsMissing(v));
  EXPECT_TRUE(IsMissing(diagnostics.boxCox.bestLambda));
  EXPECT_TRUE(diagnostics.boxCox.recommendedName.empty());
  // The case deletion was stopped at once: its flag is copied, its runs missing.
  EXPECT_TRUE(diagnostics.mixedServiceFlag);
  EXPECT_TRUE(IsMissing(diagnostics.cooksDistance[0]));
  // The residual variances do not depend on the case deletion.
  EXPECT_NEAR(diagnostics.internallyStudentized[0], -0.55 / std::sqrt(0.97625), 1e-6);
}

// ---------------------------------------------------------------- over a real analysis

// The textbook 2^4 factorial (the reference at the top of this file) fitted
// by Analyze with the model A, C, D, AC, AD; the diagnostics are built from
// the analysis as the diagnostics view builds them. R, beside the reference:
//   influence.measures(f)$infmat[c(1, 14), ]
// gives run 14 DFBETAS -0.67069148 for every coefficient, DFFITS -1.64285189,
// Cook's distance 0.33324792. The Box-Cox curve is ln(RSS x mean(y)^2) of the
// normalized transform, for lambda in seq(-3, 3, 0.2):
//   m <- mean(y); yp <- y / m; g <- exp(mean(log(yp))); X <- model.matrix(f)
//   z <- if (l == 0) g * log(yp) else (yp^l - 1) / (l * g^(l - 1))
//   log(sum(lm.fit(X, z)$residuals^2) * m^2)
// -> 5.74720076735 at -3, the minimum 5.00123497383 at -0.6 (13th), 6.21827279133 at 3;
// the parabola through -0.8, -0.6, -0.4 has its vertex at -0.535640500574,
// kept to hundredths: -0.54 (MASS::boxcox(f, lambda = seq(-3, 3, 0.2)) peaks
// at -0.6 as well).
TEST(OoCaseDiagnostics, OfTheFiltrationFitOfARealAnalysis) {
  testsupport::MessageBoxRecorder shown;
  testsupport::MainFrameRecorder frame;
  OoDesign d;
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 16; ++r)
    rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0, r & 8 ? 1.0 : -1.0});
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A C D AC AD"));
  d.PrepareAllAnalyses();
  OoAnalysisData a(&d, 0);
  a.Analyze(true);

  a.SetCaseDiagnostics(false, std::make_unique<OoCaseDiagnostics>(a, false));
  const OoCaseDiagnostics& diagnostics = *a.GetCaseDiagnostics(false);
  EXPECT_EQ(diagnostics.responseId, a.GetResponseId());
  EXPECT_FALSE(diagnostics.mixedModel);
  ASSERT_EQ(diagnostics.leverage.size(), 16u);
  for (double h : diagnostics.leverage) EXPECT_NEAR(h, 0.375, 1e-12);
  EXPECT_NEAR(diagnostics.actual[0], 45.0, 1e-12);
  EXPECT_NEAR(diagnostics.internallyStudentized[0], -0.35794273, 1e-8);
  EXPECT_NEAR(diagnostics.externallyStudentized[0], -0.34177078, 1e-8);
  EXPECT_NEAR(diagnostics.cooksDistance[0], 0.0128123, 1e-7);
  EXPECT_NEAR(diagnostics.dffits[0], -0.26473451, 1e-8);
  EXPECT_NEAR(diagnostics.cooksDistance[13], 0.33324792, 1e-8);
  EXPECT_NEAR(diagnostics.dffits[13], -1.64285189, 1e-8);
  ASSERT_EQ(diagnostics.dfbetas.GetColumnCount(), 6u);
  const double first[] = {-0.10807741, 0.10807741, 0.10807741, 0.10807741, -0.10807741, -0.10807741};
  for (std::uint64_t k = 0; k < 6; ++k) {
    EXPECT_NEAR(diagnostics.dfbetas.Get(k, 0), first[k], 1e-8) << k;
    EXPECT_NEAR(diagnostics.dfbetas.Get(k, 13), -0.67069148, 1e-8) << k;
  }
  EXPECT_NEAR(diagnostics.dffitsLimit, 1.8371173, 1e-7);
  EXPECT_DOUBLE_EQ(diagnostics.dfbetasLimit, 0.75);
  EXPECT_NEAR(diagnostics.cooksDistanceLimit, 0.95435681, 1e-7);
  EXPECT_EQ(diagnostics.residualDf, 10);
  EXPECT_EQ(diagnostics.observationOrder, (OoSortableArray<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

  const OoBoxCox& boxCox = diagnostics.boxCox;
  ASSERT_EQ(boxCox.curve.size(), 31u);
  EXPECT_NEAR(boxCox.curve[0], 5.74720076735, 1e-9);
  EXPECT_NEAR(boxCox.curve[12], 5.00123497383, 1e-9);
  EXPECT_NEAR(boxCox.curve[30], 6.21827279133, 1e-9);
  EXPECT_EQ(boxCox.minimumIndex, 12);
  EXPECT_DOUBLE_EQ(boxCox.bestLambda, -0.54);
  EXPECT_DOUBLE_EQ(boxCox.currentLambda, 1.0);
}

namespace {

// A 2^2 factorial, y = 3, 5, 7, 9, with three centre runs 6.5, 7, 7.5: the
// analysis fits both curvature settings, the preferred one as its current fit.
std::unique_ptr<OoAnalysisData> CentredFactorial(OoDesign& d) {
  testsupport::DesignBuilder(d)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 7, 9, 6.5, 7, 7.5})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  r.curvature = true;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel("Intercept A B"));
  d.PrepareAllAnalyses();
  auto a = std::make_unique<OoAnalysisData>(&d, 0);
  a->Analyze(true);
  return a;
}

}  // namespace

// The curvature-adjusted fit is the current one when UseAdjustedModel is
// on, else the alternative; the graph data of the diagnostics follows.
TEST(OoCaseDiagnostics, CurvatureAdjustedFitOfEitherSetting) {
  testsupport::MessageBoxRecorder shown;
  testsupport::MainFrameRecorder frame;
  const OoValue saved = GetMathPrefs().GetValue(OoMathPrefs::kUseAdjustedModel);
  for (const int adjusted : {0, 1}) {
    SCOPED_TRACE(adjusted);
    GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, OoValue(adjusted));
    OoDesign d;
    const std::unique_ptr<OoAnalysisData> a = CentredFactorial(d);
    ASSERT_NE(a->GetAlternativeAnovaResults(), nullptr);
    a->SetCaseDiagnostics(false, std::make_unique<OoCaseDiagnostics>(*a, false));
    a->SetCaseDiagnostics(true, std::make_unique<OoCaseDiagnostics>(*a, true));
    EXPECT_EQ(a->GetCaseDiagnostics(false)->curvatureAdjusted, adjusted != 0);
    EXPECT_EQ(a->GetCaseDiagnostics(true)->curvatureAdjusted, adjusted == 0);
    const std::shared_ptr<OoDiagGraphData> data = a->GetDiagGraphData();
    EXPECT_EQ(data->IsCurvatureAdjusted(), adjusted != 0);
    data->chosenSet = 1;
    EXPECT_EQ(data->IsCurvatureAdjusted(), adjusted == 0);
    EXPECT_FALSE(data->multiDfTerms);
  }
  GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, saved);
}

// One coefficient per term, then a term over two columns (as A of a
// three-level categoric factor would be).
TEST(OoCaseDiagnostics, TermsOfMoreThanOneDegreeOfFreedom) {
  const std::shared_ptr<OoXRegressData> data = Factorial();
  EXPECT_FALSE(Diagnose(*data).multiDfTerms);
  data->terms.erase(data->terms.begin() + 1, data->terms.begin() + 3);
  data->terms.insert(data->terms.begin() + 1, std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 2));
  EXPECT_TRUE(Diagnose(*data).multiDfTerms);
  // The intercept and a default record have none.
  EXPECT_FALSE(OoCaseDiagnostics().multiDfTerms);
  EXPECT_FALSE(OoCaseDiagnostics().curvatureAdjusted);
}

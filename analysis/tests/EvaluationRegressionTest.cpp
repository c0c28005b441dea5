// Regression data and coefficient covariance of a design evaluation, checked
// against hand-worked least-squares and generalized least-squares values.
#include "analysis/evaluation/EvaluationRegression.h"

#include "analysis/evaluation/EvaluationDf.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/regression/Leverage.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "design/steps/DesignRandomization.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Columns = std::vector<std::vector<double>>;

// The full 2^3 in standard order; X = [1 A B C].
const Columns kFactorialRows = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

OoMatrix ModelMatrix(const Columns& rows, bool intercept) {
  Columns columns;
  if (intercept) columns.emplace_back(rows.size(), 1.0);
  for (std::size_t j = 0; j < rows.front().size(); ++j) {
    std::vector<double> column;
    for (const auto& row : rows) column.push_back(row[j]);
    columns.push_back(column);
  }
  return OoMatrix(columns);
}

std::vector<bool> NoAliasedColumns(int n) { return std::vector<bool>(static_cast<std::size_t>(n), false); }

OoPreanalysis AllRuns(int n) {
  OoPreanalysis runs;
  for (int r = 0; r < n; ++r) {
    runs.usedRuns.push_back(r);
    runs.usedRunOrders.push_back(r);
  }
  runs.usedRunCount = n;
  return runs;
}

// 8 runs in 4 whole plots of 2: A hard to change, constant in each plot, B
// alternating within the plots.
void MakeSplitPlot(OoDesign& design, const Columns& rows) {
  testsupport::DesignBuilder(design).Rows(rows).Responses(1).Build();
  design.GetFactor(0)->changeClass = kChangeClassHard;
  AssignGroupNumbers(design, false);
  if (design.designPreanalysis == nullptr) design.designPreanalysis = std::make_shared<OoPreanalysis>();
  *design.designPreanalysis = AllRuns(static_cast<int>(rows.size()));
}

class MathPrefScope {
 public:
  MathPrefScope(std::size_t index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }

 private:
  std::size_t m_index;
  OoValue m_saved;
};

const Columns kSplitPlotRows = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

}  // namespace

TEST(EvaluationRegressionTest, FactorialMainEffectsHaveCovarianceIOver8) {
  OoDesign design;
  testsupport::DesignBuilder(design).Rows(kFactorialRows).Build();
  const OoUserModel model("Intercept A B C");
  const OoMatrix x = ModelMatrix(kFactorialRows, true);
  const std::shared_ptr<OoXRegressData> data = BuildEvaluationRegressionData(design, model, x, -1, 0, 1.0, 0.0, false);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(dynamic_cast<OoREMLData*>(data.get()), nullptr);
  ASSERT_EQ(data->terms.size(), 4u);

  // X'X = 8 I for the orthogonal +/-1 columns, so (X'X)^-1 = I / 8
  // (R: solve(crossprod(cbind(1, A, B, C))) gives diag(0.125, 4)).
  const std::shared_ptr<arma::mat> inverse = MakeInverseCrossProduct(*data);
  ASSERT_EQ(inverse->n_rows, 4u);
  EXPECT_TRUE(arma::approx_equal(*inverse, arma::eye(4, 4) / 8.0, "absdiff", 1e-12));

  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 3;
  OoPredictionEvaluator evaluator;
  const std::shared_ptr<arma::mat> covariance =
      ComputeEvaluationCovariance(*data, false, layout, NoAliasedColumns(4), evaluator);
  ASSERT_NE(covariance, nullptr);
  // Standard error of every coefficient in sigma units: sqrt(1/8) = 0.3535534.
  for (arma::uword k = 0; k < 4; ++k) EXPECT_NEAR(std::sqrt((*covariance)(k, k)), 0.3535533906, 1e-9) << k;
  // The evaluator holds R^-1 of X'X: every quadratic form x'(X'X)^-1 x of a
  // run is 4 / 8 = 0.5, the leverage (R: hatvalues(lm) all 0.5).
  EXPECT_EQ(evaluator.GetColumnCount(), 4);
  const OoFloatArray leverage = BuildLeverageData(data->rInverse, data->X.ToMatrix(), false);
  ASSERT_EQ(leverage.size(), 8u);
  for (std::size_t r = 0; r < 8; ++r) EXPECT_NEAR(leverage[r], 0.5, 1e-12) << r;
}

TEST(EvaluationRegressionTest, UnscaledColumnsAndInverseDoNotDependOnTheColumnScale) {
  // A column of +/-2 in place of +/-1: X'X = diag(8, 32), (X'X)^-1 =
  // diag(0.125, 0.03125) (R: solve(crossprod(cbind(1, 2 * A)))).
  OoDesign design;
  const Columns rows = {{-2}, {2}, {-2}, {2}, {-2}, {2}, {-2}, {2}};
  testsupport::DesignBuilder(design).Rows(rows).Build();
  const std::shared_ptr<OoXRegressData> data = BuildEvaluationRegressionData(
      design, OoUserModel("Intercept A"), ModelMatrix(rows, true), -1, 0, 1.0, 0.0, false);
  const std::shared_ptr<arma::mat> inverse = MakeInverseCrossProduct(*data);
  EXPECT_NEAR((*inverse)(0, 0), 0.125, 1e-12);
  EXPECT_NEAR((*inverse)(1, 1), 0.03125, 1e-12);
  EXPECT_NEAR((*inverse)(0, 1), 0.0, 1e-12);
  const arma::mat x = UnscaledEstimableColumns(*data);
  EXPECT_NEAR(x(1, 1), 2.0, 1e-12);
  EXPECT_NEAR(x(0, 0), 1.0, 1e-12);
}

TEST(EvaluationRegressionTest, SplitPlotCovarianceFromTheVMatrix) {
  // V = I + Z Z' at variance ratio 1: one block [2 1; 1 2] per plot, whose
  // inverse is [2 -1; -1 2] / 3. A column constant in a plot (the intercept,
  // A) gives 2/3 per plot, one alternating in it (B) gives 2, the cross terms
  // vanish: X'V^-1X = diag(8/3, 8/3, 8), the covariance diag(3/8, 3/8, 1/8)
  // (R: solve(t(X) %*% solve(V) %*% X)).
  OoDesign design;
  MakeSplitPlot(design, kSplitPlotRows);
  ASSERT_TRUE(design.IsGroupVaried(-1));
  ASSERT_EQ(design.GetGroupCount(-1, true), 4);
  const std::shared_ptr<OoXRegressData> data = BuildEvaluationRegressionData(
      design, OoUserModel("Intercept A B"), ModelMatrix(kSplitPlotRows, true), -1, 0, 1.0, 0.0, false);
  auto* mixed = dynamic_cast<OoREMLData*>(data.get());
  ASSERT_NE(mixed, nullptr);
  ASSERT_NE(mixed->GetVInverse(), nullptr);
  EXPECT_EQ(mixed->GetVInverse()->Rows(), 8u);

  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 2;
  OoPredictionEvaluator evaluator;
  const std::shared_ptr<arma::mat> covariance =
      ComputeEvaluationCovariance(*data, true, layout, NoAliasedColumns(3), evaluator);
  ASSERT_NE(covariance, nullptr);
  const arma::mat expected = arma::diagmat(arma::vec{0.375, 0.375, 0.125});
  EXPECT_TRUE(arma::approx_equal(*covariance, expected, "absdiff", 1e-12));
  EXPECT_EQ(evaluator.GetColumnCount(), 3);
  // Standard errors: sqrt(3/8) = 0.6123724 for the whole-plot columns,
  // sqrt(1/8) = 0.3535534 for B.
  SetTermStdErrors(*covariance, data->terms);
  EXPECT_NEAR(data->terms[1]->GetStdError(0), 0.6123724357, 1e-9);
  EXPECT_NEAR(data->terms[2]->GetStdError(0), 0.3535533906, 1e-9);
  // A is tested by the whole plots, B by the subplots.
  EXPECT_EQ(data->terms[1]->stratum, 1);
  EXPECT_EQ(data->terms[2]->stratum, 0);
}

TEST(EvaluationRegressionTest, VarianceRatioWeightsTheWholePlots) {
  // Ratio 2: blocks [3 2; 2 3], inverse [3 -2; -2 3] / 5; a constant column
  // gives 2/5 per plot, an alternating one 2: covariance diag(5/8, 5/8, 1/8).
  OoDesign design;
  MakeSplitPlot(design, kSplitPlotRows);
  const std::shared_ptr<OoXRegressData> data = BuildEvaluationRegressionData(
      design, OoUserModel("Intercept A B"), ModelMatrix(kSplitPlotRows, true), -1, 0, 2.0, 0.0, false);
  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 2;
  OoPredictionEvaluator evaluator;
  const std::shared_ptr<arma::mat> covariance =
      ComputeEvaluationCovariance(*data, true, layout, NoAliasedColumns(3), evaluator);
  ASSERT_NE(covariance, nullptr);
  EXPECT_NEAR((*covariance)(0, 0), 0.625, 1e-12);
  EXPECT_NEAR((*covariance)(1, 1), 0.625, 1e-12);
  EXPECT_NEAR((*covariance)(2, 2), 0.125, 1e-12);
}

TEST(EvaluationRegressionTest, MeasuresOfTheTwoSquaredFactorial) {
  // 2^2, main effects: X'X = 4 I, (X'X)^-1 = I / 4. Determinant (1/4)^3 =
  // 1.5625e-2; scaled D-optimality 4 (1/64)^(1/3) = 1; trace 3/4; every
  // leverage 3/4 (R: hatvalues(lm(y ~ A + B))); the integrated variance over
  // the square, whose moments are diag(1, 1/3, 1/3): (1 + 1/3 + 1/3) / 4 =
  // 0.416667; VIFs 1.
  const MathPrefScope measure(OoMathPrefs::kShowEvalMatrixMeasure, OoValue(1));
  OoDesign design;
  const Columns rows = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  testsupport::DesignBuilder(design).Rows(rows).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  *setup.model = OoUserModel("Intercept A B");
  setup.results = std::make_shared<OoEvaluationResults>();
  OoEvaluationResults& r = *setup.results;
  r.hasIntercept = true;
  r.runCount = 4;
  setup.modelData =
      BuildEvaluationRegressionData(design, *setup.model, ModelMatrix(rows, true), -1, 0, 1.0, 0.0, false);
  ComputeEvaluationDf(setup, 1);
  EXPECT_EQ(r.modelDf, 2);
  EXPECT_EQ(r.residualDf, 1);
  EXPECT_EQ(r.totalDf, 3);

  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 2;
  OoModelSpace space(&design);
  ComputeEvaluationMeasures(setup, AllRuns(4), layout, space);
  EXPECT_NEAR(r.detMantissa, 1.5625, 1e-9);
  EXPECT_EQ(r.detExponent, -2);
  EXPECT_NEAR(r.scaledDOptimality, 1.0, 1e-9);
  EXPECT_NEAR(r.traceInverse, 0.75, 1e-12);
  EXPECT_NEAR(r.integratedVariance, 0.4166666667, 1e-6);
  ASSERT_EQ(r.leverage.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(r.leverage[i], 0.75, 1e-12) << i;
  ASSERT_EQ(r.terms.size(), 3u);
  EXPECT_NEAR(r.terms[1]->vif, 1.0, 1e-12);
  EXPECT_NEAR(r.terms[2]->vif, 1.0, 1e-12);
  // Standard errors in sigma units: sqrt(1/4).
  EXPECT_NEAR(r.terms[1]->GetStdError(0), 0.5, 1e-12);
  EXPECT_EQ(r.aliasedTermCount, 0);
  EXPECT_EQ(r.pureErrorDf, 0);
  ASSERT_NE(r.coefficientCorrelation, nullptr);
  EXPECT_TRUE(arma::approx_equal(*r.coefficientCorrelation, arma::eye(3, 3), "absdiff", 1e-12));
  EXPECT_EQ(r.pointTypeTexts.size(), 4u);
}

TEST(EvaluationRegressionTest, SplitPlotMeasuresFromTheGlsCovariance) {
  // The split plot above at ratio 1: covariance diag(3/8, 3/8, 1/8), its
  // determinant 9/512 = 1.7578125e-2; A constant in the plots and B
  // alternating inside them keep the column space under V: GLS equals OLS.
  OoDesign design;
  MakeSplitPlot(design, kSplitPlotRows);
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  *setup.model = OoUserModel("Intercept A B");
  setup.results = std::make_shared<OoEvaluationResults>();
  OoEvaluationResults& r = *setup.results;
  r.isSplitPlot = true;
  r.hasIntercept = true;
  r.runCount = 8;
  setup.modelData =
      BuildEvaluationRegressionData(design, *setup.model, ModelMatrix(kSplitPlotRows, true), -1, 0, 1.0, 0.0, false);
  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 2;
  OoModelSpace space(&design);
  ComputeEvaluationMeasures(setup, AllRuns(8), layout, space);
  EXPECT_NEAR(r.detMantissa, 1.7578125, 1e-9);
  EXPECT_EQ(r.detExponent, -2);
  EXPECT_NEAR(r.traceInverse, 0.875, 1e-12);
  EXPECT_LT(r.olsGlsEquivalence, 3e-12);
  EXPECT_NEAR(r.terms[2]->GetStdError(0), 0.3535533906, 1e-9);
  // Leverage (X C X' V^-1)(i, i): (X C X')(i, j) = 3/8 (1 + a_i a_j) +
  // 1/8 b_i b_j is 7/8 for the run itself and 5/8 for its plot partner,
  // V^-1 has 2/3 and -1/3 there: 7/12 - 5/24 = 0.375 for every run (they sum
  // to the 3 coefficients).
  ASSERT_EQ(r.leverage.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(r.leverage[i], 0.375, 1e-12) << i;
  EXPECT_NEAR(r.terms[1]->vif, 1.0, 1e-12);
}

TEST(EvaluationRegressionTest, SubplotColumnConstantInSomePlotsSeparatesGlsFromOls) {
  // B = (-1, 1, -1, 1, -1, -1, 1, 1): constant in the last two plots, so
  // Z Z' B = (0, 0, 0, 0, -2, -2, 2, 2) leaves the column space of X and the
  // largest |entry| of (I - H) Z Z' X is 4/3 (R: max(abs((diag(8) - H) %*% Z
  // %*% X)), Z <- kronecker(diag(4), matrix(1, 2, 2)), gives 1.333333).
  const Columns rows = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, -1}, {1, 1}, {1, 1}};
  OoDesign design;
  MakeSplitPlot(design, rows);
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  *setup.model = OoUserModel("Intercept A B");
  setup.results = std::make_shared<OoEvaluationResults>();
  setup.results->isSplitPlot = true;
  setup.results->hasIntercept = true;
  setup.results->runCount = 8;
  setup.modelData =
      BuildEvaluationRegressionData(design, *setup.model, ModelMatrix(rows, true), -1, 0, 1.0, 0.0, false);
  OoModelMatrixShape layout;
  layout.interceptColumn = 0;
  layout.firstModelColumn = 1;
  layout.modelColumnCount = 2;
  OoModelSpace space(&design);
  ComputeEvaluationMeasures(setup, AllRuns(8), layout, space);
  EXPECT_NEAR(setup.results->olsGlsEquivalence, 4.0 / 3.0, 1e-9);
}

TEST(EvaluationRegressionTest, AliasLinksOfTheModelWithTheErrorModel) {
  // 2^(3-1) with C = AB, main-effects model, error model AB AC BC: AB is the
  // column of C, AC that of B, BC that of A; each of A, B, C links to one
  // error term and back, 3 links counted on the model's side.
  OoDesign design;
  const Columns rows = {{-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, 1}};
  testsupport::DesignBuilder(design).Rows(rows).Build();
  std::shared_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(kModelKindFactorial, -1);
  OoEvaluationData setup(&design, *traits);
  EXPECT_EQ(CountEvaluationAliases(setup), 0);  // no results yet
  setup.results = std::make_shared<OoEvaluationResults>();
  setup.modelData = BuildEvaluationRegressionData(design, OoUserModel("Intercept A B C"), ModelMatrix(rows, true), -1,
                                                  0, 1.0, 0.0, false);
  const Columns interactions = {{1, -1, -1, 1}, {-1, -1, 1, 1}, {-1, 1, -1, 1}};
  auto errorData = std::make_shared<OoXRegressData>();
  OoModelSpace space(&design);
  errorData->BuildTerms(OoUserModel("AB AC BC"), OoMatrix(interactions), space, kModelColumnsTerms, 0, 0);
  errorData->NormalizeColumns();
  setup.errorData = errorData;
  EXPECT_EQ(CountEvaluationAliases(setup), 3);
  EXPECT_EQ(setup.results->aliasLinkCount, 3);
}

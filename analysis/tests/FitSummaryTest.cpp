// The fit summary: candidate lists, the sequential comparison of the rows,
// their statistics and the suggested model.
#include "analysis/response/AnalysisFitSummary.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"

#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<OoFactorInfo> Numeric() { return std::make_shared<OoFactorInfo>(); }

std::vector<OoFactorInfo> Copies(const OoFactorInfoList& list) {
  std::vector<OoFactorInfo> out;
  for (const auto& f : list) out.push_back(*f);
  return out;
}

// A textbook central composite design: two factors, alpha 1.414, five centre
// points; runs (x1, x2, y).
struct CentralComposite {
  CentralComposite() {
    ClearModelCaches(true, true);
    factors = {Numeric(), Numeric()};
    space = std::make_unique<OoModelSpace>(Copies(factors));
    traits = MakeAnalysisTraits(factors, std::make_shared<OoUserModel>(kQuadratic), kModelKindPolynomial, -1, false);
    const double runs[][3] = {{-1, -1, 76.5},    {-1, 1, 77.0},    {1, -1, 78.0},    {1, 1, 79.5}, {0, 0, 79.9},
                              {0, 0, 80.3},      {0, 0, 80.0},     {0, 0, 79.7},     {0, 0, 79.8}, {1.414, 0, 78.4},
                              {-1.414, 0, 75.6}, {0, 1.414, 78.5}, {0, -1.414, 77.0}};
    OoFloatArray x1;
    OoFloatArray x2;
    for (const auto& run : runs) {
      x1.push_back(run[0]);
      x2.push_back(run[1]);
      input.response.push_back(run[2]);
    }
    input.points.Resize(0, x1.size());
    input.points.AppendColumn(x1);
    input.points.AppendColumn(x2);
    input.space = space.get();
    input.traits = traits.get();
    input.designModel = OoUserModel(kQuadratic);
    input.designOwnModel = OoUserModel(kQuadratic);
    input.studyType = 3;
    // Five centre points: sum of squares about their mean 79.94 on 4 df.
    input.pureError = OoSumSquares(0.212, 4);
  }
  ~CentralComposite() { ClearModelCaches(true, true); }

  static constexpr const char* kQuadratic = "Intercept A B AB A^2 B^2";
  OoFactorInfoList factors;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoAnalysisTraits> traits;
  OoFitSummaryInput input;
};

const FitSummaryStop kNeverStop = [](int) { return false; };

}  // namespace

// ---------------------------------------------------------------- the textbook reference

TEST(FitSummary, CentralCompositeDesignReference) {
  // Textbook values of this design's sequential model sums of squares and
  // model summary statistics (adjusted and predicted R-squared, PRESS).
  CentralComposite ccd;
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = true;
  ASSERT_TRUE(ComputeFitSummary(ccd.input, results, suggested, cancelled, kNeverStop));
  EXPECT_FALSE(cancelled);

  EXPECT_NEAR(results.correctedTotal.ss, 28.7431, 5e-5);
  EXPECT_EQ(results.correctedTotal.df, 12);
  EXPECT_NEAR(results.pureError.ss, 0.212, 1e-12);
  EXPECT_EQ(results.pureError.df, 4);

  struct Expected {
    const char* name;
    int code;
    double ss;
    int df;
    double p;
    double adjusted;
    double predicted;
    double press;
  };
  const Expected rows[] = {{"Linear", 1, 10.0430, 2, 0.1166, 0.2193, -0.0435, 29.994},
                           {"2FI", -2, 0.2500, 1, 0.7350, 0.1441, -0.2730, 36.590},
                           {"Quadratic", 2, 17.9538, 2, 3.2e-6, 0.9704, 0.9181, 2.3535}};
  ASSERT_EQ(results.rowCount, 3);
  for (int i = 0; i < 3; ++i) {
    const Expected& e = rows[i];
    const OoFitSummaryRow& row = results.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.name, e.name);
    EXPECT_EQ(row.orderCodes[0], e.code) << e.name;
    EXPECT_NEAR(row.sequential.ss, e.ss, 5e-4) << e.name;
    EXPECT_EQ(row.sequential.df, e.df) << e.name;
    const OoFTest test = MakeFTest(row.sequential.ss / row.sequential.df, row.residual.ss / row.residual.df,
                                   row.sequential.df, row.residual.df);
    EXPECT_NEAR(test.p, e.p, e.p * 0.05) << e.name;
    EXPECT_NEAR(row.adjustedRSquared, e.adjusted, 5e-4) << e.name;
    EXPECT_NEAR(row.predictedRSquared, e.predicted, 5e-4) << e.name;
    EXPECT_NEAR(row.press, e.press, 2e-3 * e.press) << e.name;
    EXPECT_FALSE(row.aliased);
    EXPECT_TRUE(row.leveragesValid);
  }
  EXPECT_NEAR(results.rows[2].rSquared, 0.9827, 5e-4);
  EXPECT_EQ(results.bestByAdjusted, 2);
  EXPECT_EQ(results.bestByPredicted, 2);
  EXPECT_FALSE(results.designModelRecommended);
  EXPECT_EQ(results.GetMaxOrderRows(), 2);
  EXPECT_EQ(suggested, OoUserModel(CentralComposite::kQuadratic));
}

// The design's own reduced quadratic written with its intercept last and a
// term twice fits as the model it names. R: m = lm(y ~ x1 + x2 + I(x1^2));
// the model sum of squares sum((y - mean(y))^2) - sum(resid(m)^2) and PRESS
// sum((resid(m) / (1 - hatvalues(m)))^2).
TEST(FitSummary, TheDesignsOwnModelFitsWithItsInterceptFirstAndEachTermOnce) {
  CentralComposite ccd;
  OoUserModel own("A B A^2 Intercept");
  own.terms.push_back(own.terms.front());
  ASSERT_EQ(own.GetTermCount(), 5);
  ccd.input.designOwnModel = own;
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = true;
  ASSERT_TRUE(ComputeFitSummary(ccd.input, results, suggested, cancelled, kNeverStop));
  const OoFitSummaryRow& row = results.designModelRow;
  EXPECT_NE(row.name.find("Reduced"), std::string::npos) << row.name;
  EXPECT_FALSE(row.aliased);
  EXPECT_NEAR(row.sequential.ss, 21.0246033769622, 1e-9);
  EXPECT_EQ(row.sequential.df, 3);
  EXPECT_NEAR(row.press, 17.0370765082087, 1e-9);
  EXPECT_TRUE(row.leveragesValid);
}

// The same runs in two blocks (the factorial runs and two centre runs, then
// three centre runs and the axial runs): the nested candidates, fitted from
// the one factorization of the quadratic over the intercept and the block
// column, keep R's residuals and PRESS. R: b = factor(c(rep(1, 6), rep(2,
// 7))); for y ~ b + x1 + x2, + x1:x2, + I(x1^2) + I(x2^2): m = lm(f),
// sum(resid(m)^2) and sum((resid(m) / (1 - hatvalues(m)))^2); the block sum
// of squares anova(lm(y ~ b))[1, 2].
TEST(FitSummary, NestedCandidatesOverBlocksKeepTheirResidualsAndPress) {
  CentralComposite ccd;
  OoFloatArray block;
  for (int r = 0; r < 13; ++r) block.push_back(r < 6 ? 1.0 : -1.0);
  ccd.input.blockColumns.Resize(0, 13);
  ccd.input.blockColumns.AppendColumn(block);
  ccd.input.blockSS = OoSumSquares(0.0354578754578648, 1);
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = true;
  ASSERT_TRUE(ComputeFitSummary(ccd.input, results, suggested, cancelled, kNeverStop));
  const double residual[] = {18.6646643565, 18.4146643565, 0.1376327932};
  const double press[] = {36.8291991064, 50.9816193714, 0.3244440100};
  ASSERT_EQ(results.rowCount, 3);
  for (int i = 0; i < 3; ++i) {
    const OoFitSummaryRow& row = results.rows[static_cast<std::size_t>(i)];
    EXPECT_NEAR(row.residual.ss, residual[i], 1e-9) << row.name;
    EXPECT_EQ(row.residual.df, 12 - 1 - (i == 0 ? 2 : i == 1 ? 3 : 5)) << row.name;
    EXPECT_NEAR(row.press, press[i], 1e-9) << row.name;
    EXPECT_FALSE(row.aliased) << row.name;
  }
  EXPECT_FALSE(results.blockAliased);
}

TEST(FitSummary, ResponseWithAModelKeepsIt) {
  CentralComposite ccd;
  ccd.input.responseHasModel = true;
  OoFitSummaryResults results;
  OoUserModel suggested("A");
  bool cancelled = false;
  ComputeFitSummary(ccd.input, results, suggested, cancelled, kNeverStop);
  EXPECT_EQ(suggested, OoUserModel("A"));
  EXPECT_EQ(results.bestByAdjusted, 2);
}

TEST(FitSummary, CancelKeepsTheRowsFittedAndStillSuggests) {
  // Stopped before the quadratic row: Linear and 2FI stay and the suggestion
  // runs over them. Both carry the lack-of-fit weight 0.001 (p < 0.0001);
  // Linear scores 0.05 / 0.1166 x 0.001 x 0.2193, 2FI 0.05 / 0.7350 x 0.001 x
  // 0.1441, so Linear wins by adjusted R-squared; both predicted R-squared
  // values are negative, so no row wins there.
  CentralComposite ccd;
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = false;
  ComputeFitSummary(ccd.input, results, suggested, cancelled, [](int row) { return row == 2; });
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(results.rowCount, 2);
  EXPECT_EQ(results.bestByAdjusted, 0);
  EXPECT_EQ(results.bestByPredicted, -1);
  EXPECT_EQ(suggested, OoUserModel("Intercept A B"));
  EXPECT_FALSE(IsCancelRequested());
}

TEST(FitSummary, LeverageOfOneMakesPressMissing) {
  // x1 is 0 on every run but the first: its column is that run's indicator,
  // so every model holding x1 fits run 0 exactly (leverage 1) and its PRESS
  // and predicted R-squared are missing; the other statistics stay.
  CentralComposite ccd;
  OoFloatArray x1(13, 0.0);
  OoFloatArray x2;
  x1[0] = 1.0;
  for (int r = 0; r < 13; ++r) x2.push_back(static_cast<double>(r % 3) - 1.0);
  ccd.input.points.Clear();
  ccd.input.points.Resize(0, 13);
  ccd.input.points.AppendColumn(x1);
  ccd.input.points.AppendColumn(x2);
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = false;
  ComputeFitSummary(ccd.input, results, suggested, cancelled, kNeverStop);
  ASSERT_GE(results.rowCount, 1);
  const OoFitSummaryRow& linear = results.rows[0];
  EXPECT_TRUE(IsMissing(linear.press));
  EXPECT_TRUE(IsMissing(linear.predictedRSquared));
  EXPECT_FALSE(IsMissing(linear.adjustedRSquared));
}

// ---------------------------------------------------------------- the results record

namespace {

// Corrected total (100, 10), no blocks, pure error as given.
OoFitSummaryResults Record(const OoSumSquares& pureError) {
  OoFitSummaryResults r;
  r.correctedTotal = OoSumSquares(100.0, 10);
  r.total = OoSumSquares(1100.0, 11);
  r.pureError = pureError;
  return r;
}

}  // namespace

TEST(FitSummaryResults, AddRowStatistics) {
  // Row 2 of a sequence: S = (20, 2) on R = (60, 2): M = (80, 4), residual
  // (100 - 80, 10 - 4) = (20, 6). R-squared 1 - 20/100 = 0.8; adjusted
  // 1 - (20/6) / (100/10) = 2/3; PRESS 50 gives predicted 1 - 50/100 = 0.5.
  OoFitSummaryResults r = Record(OoSumSquares());
  r.AddRow(OoSumSquares(60.0, 2), OoSumSquares(), kMissingValue, "Linear", {1, 0, 0});
  const OoFitSummaryRow* row = r.AddRow(OoSumSquares(20.0, 2), OoSumSquares(60.0, 2), 50.0, "2FI", {-2, 0, 0});
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(r.rowCount, 2);
  EXPECT_DOUBLE_EQ(row->residual.ss, 20.0);
  EXPECT_EQ(row->residual.df, 6);
  EXPECT_DOUBLE_EQ(row->rSquared, 0.8);
  EXPECT_DOUBLE_EQ(row->adjustedRSquared, 1.0 - (20.0 / 6.0) / 10.0);
  EXPECT_DOUBLE_EQ(row->predictedRSquared, 0.5);
  EXPECT_TRUE(IsMissing(r.rows[0].predictedRSquared));
  // A saturated row (residual df 0) has no statistics.
  const OoFitSummaryRow* full = r.AddRow(OoSumSquares(20.0, 6), OoSumSquares(80.0, 4), 1.0, "Cubic", {3, 0, 0});
  EXPECT_TRUE(IsMissing(full->rSquared));
  EXPECT_TRUE(IsMissing(full->adjustedRSquared));
}

TEST(FitSummaryResults, NeverWritesPastTheLastRow) {
  OoFitSummaryResults r = Record(OoSumSquares());
  for (int i = 0; i < OoFitSummaryResults::kMaxRows; ++i)
    ASSERT_NE(r.AddRow(OoSumSquares(1.0, 1), OoSumSquares(), kMissingValue, "row", {1, 0, 0}), nullptr);
  EXPECT_EQ(r.AddRow(OoSumSquares(1.0, 1), OoSumSquares(), kMissingValue, "row", {1, 0, 0}), nullptr);
  EXPECT_EQ(r.rowCount, OoFitSummaryResults::kMaxRows);
}

TEST(FitSummaryResults, WithoutPureErrorEveryRowHasLackOfFitWeightOne) {
  // Rows (S, residual): (60, 2) leaves (40, 8); (30, 2) leaves (10, 6).
  // Sequential p: F = 30 / 5 = 6 on (2, 8), p = 0.0257 (R: pf(6, 2, 8,
  // lower.tail = FALSE)); F = 15 / (10/6) = 9 on (2, 6), p = 0.0156 (pf(9, 2,
  // 6, lower.tail = FALSE)). Both significant, w1 = 1, and with w2 = 1 the
  // scores are the adjusted R-squared values 1 - 5/10 = 0.5 and
  // 1 - (10/6)/10 = 0.8333: row 1 wins.
  OoFitSummaryResults r = Record(OoSumSquares());
  r.AddRow(OoSumSquares(60.0, 2), OoSumSquares(), kMissingValue, "Linear", {1, 0, 0});
  r.AddRow(OoSumSquares(30.0, 2), OoSumSquares(60.0, 2), kMissingValue, "Quadratic", {2, 0, 0});
  r.Suggest();
  EXPECT_EQ(r.bestByAdjusted, 1);
  EXPECT_EQ(r.bestByPredicted, -1);
  EXPECT_EQ(r.lastUsableRow, 1);
  EXPECT_EQ(r.GetMaxOrderRows(), 1);
  EXPECT_DOUBLE_EQ(r.LackOfFitWeight(OoSumSquares(10.0, 2)), 1.0);  // no pure error: undefined test
}

TEST(FitSummaryResults, LackOfFitWeights) {
  // Pure error (2, 4): mean square 0.5. L = (ss, 2): F = ss, p = pf(ss, 2, 4,
  // lower.tail = FALSE) = (1 + ss/2)^-2 exactly for (2, 4) df.
  OoFitSummaryResults r = Record(OoSumSquares(2.0, 4));
  struct Case {
    double ss;
    double weight;
  };
  // ss 2: p = 0.25 > 0.1, weight 1. ss 6: p = 1/16 = 0.0625, weight
  // 0.0625 / 0.05 x 0.5 = 0.625. ss 400: p = 1/40401 < 0.0001, weight
  // 0.0001 / 0.05 x 0.5 = 0.001.
  for (const Case c : {Case{2.0, 1.0}, Case{6.0, 0.625}, Case{400.0, 0.001}})
    EXPECT_NEAR(r.LackOfFitWeight(OoSumSquares(c.ss, 2)), c.weight, 1e-9) << c.ss;
}

TEST(FitSummaryResults, TiesGoToTheLowerRowAndAliasedRowsTakeNoPart) {
  OoFitSummaryResults r = Record(OoSumSquares());
  r.AddRow(OoSumSquares(60.0, 2), OoSumSquares(), 40.0, "Linear", {1, 0, 0});
  // Sequential df 0: the same statistics, but it takes no part.
  r.AddRow(OoSumSquares(0.0, 0), OoSumSquares(60.0, 2), 40.0, "2FI", {-2, 0, 0});
  OoFitSummaryRow* aliased = r.AddRow(OoSumSquares(30.0, 2), OoSumSquares(60.0, 2), 20.0, "Quadratic", {2, 0, 0});
  aliased->aliased = true;
  r.Suggest();
  EXPECT_EQ(r.bestByAdjusted, 0);
  EXPECT_EQ(r.bestByPredicted, 0);
  EXPECT_EQ(r.lastUsableRow, 0);
}

TEST(FitSummaryResults, PartTestsAgainstTheNeighbourOfEachPart) {
  // Two parts of two orders each (strides 2 and 1): rows 0 [L * Mean], 1
  // [L * Linear], 2 [Q * Mean], 3 [Q * Linear]. Row 3 (S = (70, 6), residual
  // (10, 4), mean square 2.5): part 0 against row 1 (S = (50, 3)): F =
  // (20/3) / 2.5 on (3, 4); part 1 against row 2 (S = (60, 5)): F = 10 / 2.5 = 4
  // on (1, 4).
  OoFitSummaryResults r = Record(OoSumSquares());
  r.partStrides = {2, 1};
  const double ss[] = {40, 50, 60, 70};
  const int df[] = {2, 3, 5, 6};
  const int codes[][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
  for (int i = 0; i < 4; ++i) {
    OoFitSummaryRow* row =
        r.AddRow(OoSumSquares(ss[i], df[i]), OoSumSquares(), kMissingValue, "row", {codes[i][0], codes[i][1], 0});
    row->partNames = OoStringArray{codes[i][0] == 1 ? "Linear" : "Quadratic", codes[i][1] == 0 ? "Mean" : "Linear"};
    r.ComputePartTests(OoSumSquares(10.0, 4));
  }
  const std::vector<OoFTest>& tests = r.partTests[3];
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_NEAR(tests[0].F, (20.0 / 3.0) / 2.5, 1e-12);
  EXPECT_EQ(tests[0].numeratorDf, 3);
  EXPECT_NEAR(tests[1].F, 4.0, 1e-12);
  // Row 2's process part is "Mean": no test; its mixture part against row 0.
  EXPECT_TRUE(IsMissing(r.partTests[2][1].F));
  EXPECT_NEAR(r.partTests[2][0].F, (20.0 / 3.0) / 2.5, 1e-12);
  // Row 0 has no neighbour.
  EXPECT_TRUE(IsMissing(r.partTests[0][0].F));
}

TEST(FitSummaryResults, DesignModelRowScore) {
  // Design-model row M = (80, 4), residual (20, 6). F = 20 / (20/6) = 6 on
  // (4, 6): p = pf(6, 4, 6, lower.tail = FALSE) = 0.0276 < 0.05. Lack of fit
  // 100 - 2 (pure error (2, 4)) - 80 = (18, 2): F = 9 / 0.5 = 18 on (2, 4),
  // p = (1 + 9)^-2 = 0.01 -> weight 0.01 / 0.05 x 0.5 = 0.1. Score = 0.1 x 1
  // x adjusted (1 - (20/6)/10 = 2/3).
  OoFitSummaryResults r = Record(OoSumSquares(2.0, 4));
  r.SetDesignModelRow(OoSumSquares(80.0, 4), kMissingValue, "Reduced Quadratic", {2, 0, 0});
  ASSERT_TRUE(r.ScoreDesignModelRow());
  EXPECT_NEAR(r.designModelTest.F, 6.0, 1e-12);
  EXPECT_NEAR(r.designModelScore, 0.1 * (2.0 / 3.0), 1e-9);
  // Without pure error the weight is 1 (the pure-error mean square is undefined).
  OoFitSummaryResults none = Record(OoSumSquares());
  none.SetDesignModelRow(OoSumSquares(80.0, 4), kMissingValue, "Reduced Quadratic", {2, 0, 0});
  ASSERT_TRUE(none.ScoreDesignModelRow());
  EXPECT_NEAR(none.designModelScore, 2.0 / 3.0, 1e-9);
}

// ---------------------------------------------------------------- mixtures

namespace {

std::shared_ptr<OoFactorInfo> Component() {
  auto f = std::make_shared<OoFactorInfo>();
  f->SetRange(0.0, 1.0, 2);
  f->mixtureTotal = 1.0;
  f->lPseudoRange = 1.0;
  return f;
}

std::vector<int> Codes(const std::vector<OoOrderedModel>& list) {
  std::vector<int> out;
  for (const OoOrderedModel& e : list) out.push_back(e.order);
  return out;
}

// A Scheffe mixture of q components with the given design model.
struct Mixture {
  Mixture(int q, const OoUserModel& model) : designModel(model) {
    ClearModelCaches(true, true);
    for (int i = 0; i < q; ++i) factors.push_back(Component());
    space = std::make_unique<OoModelSpace>(Copies(factors));
    traits = MakeAnalysisTraits(factors, std::make_shared<OoUserModel>(designModel), kModelKindScheffe, -1, false);
  }
  ~Mixture() { ClearModelCaches(true, true); }

  std::vector<OoOrderedModel> Sequence(bool allowPQMTerms, OoFitSummaryResults& results) const {
    return BuildOrderSequence(*traits, *space, designModel, designModel, true, allowPQMTerms, results);
  }

  OoUserModel designModel;
  OoFactorInfoList factors;
  std::unique_ptr<OoModelSpace> space;
  std::unique_ptr<OoAnalysisTraits> traits;
};

}  // namespace

TEST(FitSummary, QuarticMixtureCandidates) {
  // The quartic design model holds ABC beside A^2BC, AB^2C and ABC^2.
  Mixture mixture(3, BuildStandardModel(2, 4, 3, -1, true));
  OoFitSummaryResults results;
  const std::vector<OoOrderedModel> list = mixture.Sequence(false, results);
  EXPECT_EQ(Codes(list), (std::vector<int>{1, 2, -3, 3, -4, 4}));
  // Terms of the Scheffe models over three components: 3, 6, 7, 10, 9, and
  // 15 + ABC.
  const int terms[] = {3, 6, 7, 10, 9, 16};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].model.GetTermCount(), terms[i]) << i;
  EXPECT_FALSE(results.linearSquaredListed);
}

TEST(FitSummary, LinearSquaredCandidateWithPartialQuadraticTerms) {
  // Four components, quadratic design model with the partial quadratic
  // squares: Linear, Linear+Squared (linear and the four squares), Quadratic.
  Mixture mixture(4, BuildStandardModel(2, 2, 4, -1, false, true));
  OoFitSummaryResults results;
  const std::vector<OoOrderedModel> list = mixture.Sequence(true, results);
  EXPECT_EQ(Codes(list), (std::vector<int>{1, -1, 2}));
  EXPECT_TRUE(results.linearSquaredListed);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].model.GetTermCount(), 8);
  EXPECT_EQ(list[2].model.GetTermCount(), 10);
}

namespace {

// Residual sum of squares of y on the columns, by the normal equations
// (an independent least-squares path).
double ResidualSS(const std::vector<arma::vec>& columns, const arma::vec& y) {
  arma::mat x(y.n_elem, columns.size());
  for (std::size_t j = 0; j < columns.size(); ++j) x.col(j) = columns[j];
  const arma::vec b = arma::solve(x.t() * x, x.t() * y);
  return arma::accu(arma::square(y - x * b));
}

// Mixture points as (runs x q), the input filled with them and the response.
void SetRuns(OoFitSummaryInput& input, const arma::mat& points, const arma::vec& y) {
  input.points.Clear();
  input.points.Resize(0, points.n_rows);
  for (arma::uword j = 0; j < points.n_cols; ++j) {
    OoFloatArray column;
    for (arma::uword r = 0; r < points.n_rows; ++r) column.push_back(points(r, j));
    input.points.AppendColumn(column);
  }
  input.response.clear();
  for (double v : y) input.response.push_back(v);
}

arma::vec SmoothResponse(const arma::mat& p) {
  arma::vec y(p.n_rows);
  for (arma::uword r = 0; r < p.n_rows; ++r) {
    double v = 10.0 * std::exp(p(r, 0)) + 4.0 * std::cos(3.0 * p(r, 1));
    for (arma::uword j = 2; j < p.n_cols; ++j) v += (3.0 + static_cast<double>(j)) * p(r, j) * p(r, j) * p(r, 0);
    y(r) = v + 0.01 * std::sin(37.0 * static_cast<double>(r));
  }
  return y;
}

}  // namespace

TEST(FitSummary, SpecialQuarticIsTestedAgainstQuadratic) {
  // Three components: the {3, 4} lattice (15 points), the centroid, three
  // axial points and the six orders of (1/8, 3/8, 1/2): 25 runs.
  std::vector<std::array<double, 3>> runs;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; i + j <= 4; ++j) runs.push_back({i / 4.0, j / 4.0, (4 - i - j) / 4.0});
  runs.push_back({1 / 3.0, 1 / 3.0, 1 / 3.0});
  for (int k = 0; k < 3; ++k) {
    std::array<double, 3> axial{1 / 6.0, 1 / 6.0, 1 / 6.0};
    axial[static_cast<std::size_t>(k)] = 2 / 3.0;
    runs.push_back(axial);
  }
  std::array<double, 3> spread{1 / 8.0, 3 / 8.0, 1 / 2.0};
  std::sort(spread.begin(), spread.end());
  do runs.push_back(spread);
  while (std::next_permutation(spread.begin(), spread.end()));
  arma::mat p(runs.size(), 3);
  for (std::size_t r = 0; r < runs.size(); ++r)
    for (std::size_t j = 0; j < 3; ++j) p(r, j) = runs[r][j];
  const arma::vec y = SmoothResponse(p);

  Mixture mixture(3, BuildStandardModel(2, 4, 3, -1, true));
  OoFitSummaryInput input;
  input.space = mixture.space.get();
  input.traits = mixture.traits.get();
  input.designModel = mixture.designModel;
  input.designOwnModel = mixture.designModel;
  input.designHasMixture = true;
  input.mixtureTotal = 1.0;
  input.responseHasModel = true;
  SetRuns(input, p, y);
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = false;
  ComputeFitSummary(input, results, suggested, cancelled, kNeverStop);
  ASSERT_EQ(results.rowCount, 6);

  const arma::vec a = p.col(0), b = p.col(1), c = p.col(2);
  const std::vector<arma::vec> linear{a, b, c};
  std::vector<arma::vec> quadratic = linear;
  for (const arma::vec& v : {arma::vec(a % b), arma::vec(a % c), arma::vec(b % c)}) quadratic.push_back(v);
  std::vector<arma::vec> specialCubic = quadratic;
  specialCubic.push_back(a % b % c);
  std::vector<arma::vec> cubic = specialCubic;
  for (const arma::vec& v : {arma::vec(a % b % (a - b)), arma::vec(a % c % (a - c)), arma::vec(b % c % (b - c))})
    cubic.push_back(v);
  std::vector<arma::vec> specialQuartic = quadratic;
  for (const arma::vec& v : {arma::vec(a % a % b % c), arma::vec(a % b % b % c), arma::vec(a % b % c % c)})
    specialQuartic.push_back(v);
  // The quartic spans ABC through A^2BC + AB^2C + ABC^2: left out here.
  std::vector<arma::vec> quartic = cubic;
  quartic.erase(quartic.begin() + 6);
  for (const arma::vec& v : {arma::vec(a % a % b % c), arma::vec(a % b % b % c), arma::vec(a % b % c % c),
                             arma::vec(a % b % arma::square(a - b)), arma::vec(a % c % arma::square(a - c)),
                             arma::vec(b % c % arma::square(b - c))})
    quartic.push_back(v);

  const double ct = arma::accu(arma::square(y - arma::mean(y)));
  const double rssL = ResidualSS(linear, y), rssQ = ResidualSS(quadratic, y), rssSC = ResidualSS(specialCubic, y),
               rssC = ResidualSS(cubic, y), rssSQ = ResidualSS(specialQuartic, y), rssQ4 = ResidualSS(quartic, y);
  struct Expected {
    const char* name;
    double ss;
    int df;
    double residual;
    bool aliased;
  };
  const Expected rows[] = {{"Linear", ct - rssL, 2, rssL, false},
                           {"Quadratic", rssL - rssQ, 3, rssQ, false},
                           {"Special Cubic", rssQ - rssSC, 1, rssSC, false},
                           {"Cubic", rssSC - rssC, 3, rssC, false},
                           {"Special Quartic", rssQ - rssSQ, 3, rssSQ, false},
                           {"Quartic", rssSQ - rssQ4, 6, rssQ4, true}};
  for (int i = 0; i < 6; ++i) {
    const OoFitSummaryRow& row = results.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.name, rows[i].name);
    EXPECT_NEAR(row.sequential.ss, rows[i].ss, 1e-7 * ct) << rows[i].name;
    EXPECT_EQ(row.sequential.df, rows[i].df) << rows[i].name;
    EXPECT_NEAR(row.residual.ss, rows[i].residual, 1e-7 * ct) << rows[i].name;
    EXPECT_EQ(row.aliased, rows[i].aliased) << rows[i].name;
  }
}

namespace {

// Four components: vertices, edge midpoints, face centroids, the centroid
// and four axial points (5/8, 1/8, 1/8, 1/8): 19 runs.
std::vector<std::array<double, 4>> FourComponentRuns() {
  std::vector<std::array<double, 4>> runs;
  for (int mask = 1; mask < 16; ++mask) {
    const int k = __builtin_popcount(static_cast<unsigned>(mask));
    if (k == 4 && mask != 15) continue;
    std::array<double, 4> point{};
    for (int j = 0; j < 4; ++j)
      if (mask & (1 << j)) point[static_cast<std::size_t>(j)] = 1.0 / k;
    runs.push_back(point);
  }
  for (int j = 0; j < 4; ++j) {
    std::array<double, 4> axial{1 / 8.0, 1 / 8.0, 1 / 8.0, 1 / 8.0};
    axial[static_cast<std::size_t>(j)] = 5 / 8.0;
    runs.push_back(axial);
  }
  return runs;
}

}  // namespace

TEST(FitSummary, QuadraticIsTestedAgainstLinearBesideLinearSquared) {
  const std::vector<std::array<double, 4>> runs = FourComponentRuns();
  arma::mat p(runs.size(), 4);
  for (std::size_t r = 0; r < runs.size(); ++r)
    for (std::size_t j = 0; j < 4; ++j) p(r, j) = runs[r][j];
  const arma::vec y = SmoothResponse(p);

  Mixture mixture(4, BuildStandardModel(2, 2, 4, -1, false, true));
  OoFitSummaryInput input;
  input.space = mixture.space.get();
  input.traits = mixture.traits.get();
  input.designModel = mixture.designModel;
  input.designOwnModel = mixture.designModel;
  input.designHasMixture = true;
  input.allowPQMTerms = true;
  input.responseHasModel = true;
  SetRuns(input, p, y);
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = false;
  ComputeFitSummary(input, results, suggested, cancelled, kNeverStop);
  ASSERT_EQ(results.rowCount, 3);

  std::vector<arma::vec> linear;
  for (arma::uword j = 0; j < 4; ++j) linear.push_back(p.col(j));
  std::vector<arma::vec> squared = linear;
  for (arma::uword j = 0; j < 4; ++j) squared.push_back(arma::square(p.col(j)));
  std::vector<arma::vec> quadratic = linear;
  for (arma::uword i = 0; i < 4; ++i)
    for (arma::uword j = i + 1; j < 4; ++j) quadratic.push_back(p.col(i) % p.col(j));
  const double ct = arma::accu(arma::square(y - arma::mean(y)));
  const double rssL = ResidualSS(linear, y), rssLS = ResidualSS(squared, y), rssQ = ResidualSS(quadratic, y);

  EXPECT_EQ(results.rows[1].name, "Linear+Squared");
  EXPECT_NEAR(results.rows[0].sequential.ss, ct - rssL, 1e-7 * ct);
  EXPECT_NEAR(results.rows[1].sequential.ss, rssL - rssLS, 1e-7 * ct);
  EXPECT_EQ(results.rows[1].sequential.df, 4);
  EXPECT_NEAR(results.rows[1].residual.ss, rssLS, 1e-7 * ct);
  EXPECT_NEAR(results.rows[2].sequential.ss, rssL - rssQ, 1e-7 * ct);
  EXPECT_EQ(results.rows[2].sequential.df, 6);
  EXPECT_NEAR(results.rows[2].residual.ss, rssQ, 1e-7 * ct);
}

TEST(FitSummary, MixtureProcessCombinationsAndPartTests) {
  // Three components and one process factor D: ten blends (vertices, edge
  // midpoints, centroid, axial points) at D = -1 and 1, no replicates.
  // Parts: mixture {Linear, Quadratic}, process {Mean, Linear}; rows
  // [L] * Mean, [L] * Linear, [Q] * Mean, [Q] * Linear (strides 2 and 1).
  std::vector<std::array<double, 3>> blends{{1, 0, 0},
                                            {0, 1, 0},
                                            {0, 0, 1},
                                            {0.5, 0.5, 0},
                                            {0.5, 0, 0.5},
                                            {0, 0.5, 0.5},
                                            {1 / 3.0, 1 / 3.0, 1 / 3.0},
                                            {2 / 3.0, 1 / 6.0, 1 / 6.0},
                                            {1 / 6.0, 2 / 3.0, 1 / 6.0},
                                            {1 / 6.0, 1 / 6.0, 2 / 3.0}};
  arma::mat p(20, 4);
  for (arma::uword r = 0; r < 20; ++r) {
    for (arma::uword j = 0; j < 3; ++j) p(r, j) = blends[r % 10][j];
    p(r, 3) = r < 10 ? -1.0 : 1.0;
  }
  arma::vec y = SmoothResponse(p.cols(0, 2));
  y += 2.0 * p.col(3) % p.col(0) + 0.5 * p.col(3);

  ClearModelCaches(true, true);
  OoFactorInfoList factors{Component(), Component(), Component(), Numeric()};
  OoModelSpace space(Copies(factors));
  const auto traits = MakeAnalysisTraits(factors, nullptr, kModelKindScheffe, -1, false);
  OoFitSummaryInput input;
  input.space = &space;
  input.traits = traits.get();
  input.designHasMixture = true;
  SetRuns(input, p, y);
  OoFitSummaryParts parts;
  parts.models = {{OoOrderedModel(OoUserModel("A B C"), 1), OoOrderedModel(OoUserModel("A B C AB AC BC"), 2)},
                  {OoOrderedModel(OoUserModel("Intercept"), 0), OoOrderedModel(OoUserModel("Intercept D"), 1)}};
  parts.labels = {{"Linear", "Quadratic"}, {"Mean", "Linear"}};
  OoFitSummaryResults results;
  OoUserModel suggested;
  std::vector<int> groupOrders;
  bool cancelled = false;
  ComputeCombinedFitSummary(input, parts, results, suggested, groupOrders, cancelled, kNeverStop);
  ClearModelCaches(true, true);
  ASSERT_EQ(results.rowCount, 4);
  EXPECT_EQ(results.partStrides, (std::vector<int>{2, 1}));
  EXPECT_TRUE(results.mixtureProcess);

  const arma::vec a = p.col(0), b = p.col(1), c = p.col(2), d = p.col(3);
  const std::vector<arma::vec> linearMean{a, b, c};
  std::vector<arma::vec> linearLinear = linearMean;
  for (const arma::vec& v : {arma::vec(a % d), arma::vec(b % d), arma::vec(c % d)}) linearLinear.push_back(v);
  std::vector<arma::vec> quadraticMean = linearMean;
  for (const arma::vec& v : {arma::vec(a % b), arma::vec(a % c), arma::vec(b % c)}) quadraticMean.push_back(v);
  std::vector<arma::vec> quadraticLinear = quadraticMean;
  for (const arma::vec& v : {arma::vec(a % d), arma::vec(b % d), arma::vec(c % d), arma::vec(a % b % d),
                             arma::vec(a % c % d), arma::vec(b % c % d)})
    quadraticLinear.push_back(v);
  const double ct = arma::accu(arma::square(y - arma::mean(y)));
  const double rss[] = {ResidualSS(linearMean, y), ResidualSS(linearLinear, y), ResidualSS(quadraticMean, y),
                        ResidualSS(quadraticLinear, y)};
  const int df[] = {2, 5, 5, 11};
  const char* names[] = {"[Linear] * Mean", "[Linear] * Linear", "[Quadratic] * Mean", "[Quadratic] * Linear"};
  for (int i = 0; i < 4; ++i) {
    const OoFitSummaryRow& row = results.rows[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.name, names[i]);
    EXPECT_NEAR(row.sequential.ss, ct - rss[i], 1e-7 * ct) << names[i];
    EXPECT_EQ(row.sequential.df, df[i]) << names[i];
    EXPECT_FALSE(row.aliased) << names[i];
  }
  // [Q] * Linear: its mixture step against [L] * Linear, its process step
  // against [Q] * Mean, both against its own residual (rss[3], 20 - 12 df).
  const double error = rss[3] / 8.0;
  const std::vector<OoFTest>& tests = results.partTests[3];
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_NEAR(tests[0].F, ((rss[1] - rss[3]) / 6.0) / error, 1e-6 * tests[0].F);
  EXPECT_NEAR(tests[1].F, ((rss[2] - rss[3]) / 6.0) / error, 1e-6 * tests[1].F);
  EXPECT_TRUE(IsMissing(results.partTests[2][1].F));  // a Mean part has no test
  // The response had no model: it takes the model of a suggested row, and
  // a suggestion among the Linear-mixture rows names the widest component.
  EXPECT_FALSE(suggested.IsEmpty());
  const int lowest = std::min(results.bestByAdjusted, results.bestByPredicted);
  EXPECT_EQ(results.suggestedSlackComponent, lowest < 2 ? 0 : -1);
}

// ---------------------------------------------------------------- the analysis of a response

TEST(FitSummary, AnalysisOfAResponseWithoutModelTakesTheSuggestedModel) {
  // The textbook central composite design as a design with one response and
  // polynomial traits whose design model is quadratic.
  ClearModelCaches(true, true);
  OoDesign d;
  testsupport::DesignBuilder(d)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1},
             {-1, 1},
             {1, -1},
             {1, 1},
             {0, 0},
             {0, 0},
             {0, 0},
             {0, 0},
             {0, 0},
             {1.414, 0},
             {-1.414, 0},
             {0, 1.414},
             {0, -1.414}})
      .Responses(1)
      .ResponseValues(0, {76.5, 77.0, 78.0, 79.5, 79.9, 80.3, 80.0, 79.7, 79.8, 78.4, 75.6, 78.5, 77.0})
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  auto traits = d.MakeAnalysisTraits(kModelKindPolynomial, -1);
  traits->SetDesignModel(OoUserModel(CentralComposite::kQuadratic));
  r.SetAnalysisTraits(*traits);
  d.GetUserModel() = OoUserModel(CentralComposite::kQuadratic);
  d.PrepareAllAnalyses();
  ASSERT_FALSE(r.hasModel);

  OoAnalysisData analysis(&d, 0);
  ASSERT_TRUE(analysis.ComputeFitSummary());
  const std::shared_ptr<OoFitSummaryResults> results = analysis.GetFitSummary();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->analysis, &analysis);
  EXPECT_FALSE(analysis.IsFitSummaryCancelled());
  ASSERT_EQ(results->rowCount, 3);
  EXPECT_NEAR(results->rows[2].sequential.ss, 17.9538, 5e-4);
  EXPECT_NEAR(results->pureError.ss, 0.212, 1e-9);
  EXPECT_EQ(results->pureError.df, 4);
  EXPECT_NEAR(results->correctedTotal.ss, 28.7431, 5e-5);
  EXPECT_EQ(results->bestByAdjusted, 2);
  EXPECT_TRUE(r.hasModel);
  EXPECT_EQ(r.GetModel(), OoUserModel(CentralComposite::kQuadratic));
  ClearModelCaches(true, true);
}

TEST(FitSummary, MixtureProcessPartListsFollowTheDesignModel) {
  // Three components and one numeric factor. A design model with a linear
  // mixture part crossed with a linear process part offers the mixture
  // orders Mean and Linear and the process orders Mean and Linear; a
  // quadratic mixture part adds Quadratic to the mixture list.
  ClearModelCaches(true, true);
  const OoFactorInfoList factors{Component(), Component(), Component(), Numeric()};
  const auto traits = MakeAnalysisTraits(factors, nullptr, kModelKindScheffe, -1, false);
  struct Case {
    const char* model;
    std::vector<std::string> mixture;
    std::vector<std::string> process;
  };
  const Case cases[] = {{"A B C AD BD CD", {"Mean", "Linear"}, {"Mean", "Linear"}},
                        {"A B C AB AC BC AD BD CD", {"Mean", "Linear", "Quadratic"}, {"Mean", "Linear"}}};
  for (const Case& c : cases) {
    const OoFitSummaryParts parts = BuildFitSummaryParts(*traits, OoUserModel(c.model), false);
    ASSERT_EQ(parts.labels.size(), 2u) << c.model;
    EXPECT_EQ(parts.labels[0], c.mixture) << c.model;
    EXPECT_EQ(parts.labels[1], c.process) << c.model;
    EXPECT_TRUE(parts.processPart);
  }
  ClearModelCaches(true, true);
}

TEST(FitSummary, AnalysisOfAMixtureProcessResponseListsTheCombinations) {
  ClearModelCaches(true, true);
  const std::vector<std::array<double, 3>> blends{{1, 0, 0},
                                                  {0, 1, 0},
                                                  {0, 0, 1},
                                                  {0.5, 0.5, 0},
                                                  {0.5, 0, 0.5},
                                                  {0, 0.5, 0.5},
                                                  {1 / 3.0, 1 / 3.0, 1 / 3.0},
                                                  {2 / 3.0, 1 / 6.0, 1 / 6.0},
                                                  {1 / 6.0, 2 / 3.0, 1 / 6.0},
                                                  {1 / 6.0, 1 / 6.0, 2 / 3.0}};
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int r = 0; r < 20; ++r) {
    const auto& b = blends[static_cast<std::size_t>(r % 10)];
    const double d = r < 10 ? -1.0 : 1.0;
    rows.push_back({b[0], b[1], b[2], d});
    y.push_back(10.0 * b[0] + 12.0 * b[1] + 7.0 * b[2] + 3.0 * b[0] * d + 0.1 * std::sin(3.0 * r));
  }
  OoDesign d;
  testsupport::DesignBuilder(d)
      .Study(kStudyCombined)
      .Kinds({2, 2, 2, 1})
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  OoResponse& r = *d.GetResponse(0);
  auto traits = d.MakeAnalysisTraits(kModelKindScheffe, -1);
  traits->SetDesignModel(OoUserModel("A B C AD BD CD"));
  r.SetAnalysisTraits(*traits);
  d.GetUserModel() = OoUserModel("A B C AD BD CD");
  d.PrepareAllAnalyses();

  OoAnalysisData analysis(&d, 0);
  ASSERT_TRUE(analysis.ComputeFitSummary());
  const OoFitSummaryResults& results = *analysis.GetFitSummary();
  EXPECT_TRUE(results.mixtureProcess);
  EXPECT_TRUE(results.numericProcessFactors);
  ASSERT_EQ(results.rowCount, 4);
  const char* names[] = {"[Mean] * Mean", "[Mean] * Linear", "[Linear] * Mean", "[Linear] * Linear"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(results.rows[static_cast<std::size_t>(i)].name, names[i]);
  // y depends on the blend and on D through A: [Linear] * Linear wins.
  EXPECT_EQ(results.bestByAdjusted, 3);
  EXPECT_TRUE(r.hasModel);
  EXPECT_EQ(r.GetModel().GetTermCount(), 6);
  ClearModelCaches(true, true);
}

TEST(FitSummary, PartListsOfTwoMixtureGroupsFollowTheGroupOrders) {
  // Two groups of three components (A B C of kind 2, D E F of kind 3). A
  // design model crossing the linear blends of both groups offers Mean and
  // Linear in each group; crossing the quadratic blends adds Quadratic (the
  // cubic orders go: the highest group order is 2, the order limit 4).
  ClearModelCaches(true, true);
  OoFactorInfoList factors;
  for (int i = 0; i < 6; ++i) {
    auto f = Component();
    if (i >= 3) f->SetRange(0.0, 1.0, 3);
    factors.push_back(f);
  }
  OoMixtureGroup first;
  first.components = {0, 1, 2};
  first.coefficients = {1, 1, 1};
  first.total = 1.0;
  first.modelOrder = 2;
  OoMixtureGroup second = first;
  second.components = {3, 4, 5};
  const auto traits = MakeAnalysisTraits(factors, nullptr, kModelKindScheffe, -1, false);
  traits->SetComponentGroups({first, second});
  traits->SetHasFreeGroups(true);

  const std::string linear = "AD AE AF BD BE BF CD CE CF";
  std::string quadratic;
  for (const char* a : {"A", "B", "C", "AB", "AC", "BC"})
    for (const char* d : {"D", "E", "F", "DE", "DF", "EF"}) quadratic += std::string(a) + d + " ";
  struct Case {
    std::string model;
    std::vector<std::string> labels;
  };
  const Case cases[] = {{linear, {"Mean", "Linear"}}, {quadratic, {"Mean", "Linear", "Quadratic"}}};
  for (const Case& c : cases) {
    const OoFitSummaryParts parts = BuildFitSummaryParts(*traits, OoUserModel(c.model), false);
    ASSERT_EQ(parts.labels.size(), 2u) << c.model;
    EXPECT_EQ(parts.mixtureParts, 2);
    EXPECT_FALSE(parts.processPart);
    EXPECT_EQ(parts.labels[0], c.labels) << c.model;
    EXPECT_EQ(parts.labels[1], c.labels) << c.model;
    ASSERT_EQ(parts.models[0].size(), c.labels.size());
    // Linear in the first group: its three blends alone.
    EXPECT_EQ(parts.models[0][1].model.GetTermCount(), 3);
  }
  ClearModelCaches(true, true);
}

TEST(FitSummary, AnalysisOfTwoMixtureGroupsSetsTheGroupOrdersOfTheSuggestion) {
  // Two groups of two components (A B, then C D), every pair of the blends
  // (1, 0), (0, 1) and (1/2, 1/2) run twice; y blends the groups' crossed
  // linear terms, so [Linear * Linear] is suggested and both groups take the
  // order Linear.
  ClearModelCaches(true, true);
  const double blends[][2] = {{1, 0}, {0, 1}, {0.5, 0.5}};
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int rep = 0; rep < 2; ++rep)
    for (const auto& g : blends)
      for (const auto& h : blends) {
        rows.push_back({g[0], g[1], h[0], h[1]});
        y.push_back(5 * g[0] * h[0] + 8 * g[0] * h[1] + 12 * g[1] * h[0] + 3 * g[1] * h[1] +
                    0.05 * std::sin(7.0 * static_cast<double>(y.size())));
      }
  OoDesign d;
  testsupport::DesignBuilder(d)
      .Study(kStudyMixture)
      .Kinds({2, 2, 2, 2})
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  OoMixtureGroup first;
  first.components = {0, 1};
  first.coefficients = {1, 1};
  first.total = 1.0;
  first.modelOrder = 2;
  OoMixtureGroup second = first;
  second.components = {2, 3};
  d.SetMixtureGroups({first, second});
  OoResponse& r = *d.GetResponse(0);
  auto traits = d.MakeAnalysisTraits(kModelKindScheffe, -1);
  traits->SetComponentGroups({first, second});
  traits->SetHasFreeGroups(true);
  traits->SetDesignModel(OoUserModel("AC AD BC BD"));
  r.SetAnalysisTraits(*traits);
  d.GetUserModel() = OoUserModel("AC AD BC BD");
  d.PrepareAllAnalyses();

  OoAnalysisData analysis(&d, 0);
  ASSERT_TRUE(analysis.ComputeFitSummary());
  const OoFitSummaryResults& results = *analysis.GetFitSummary();
  EXPECT_TRUE(results.multipleMixtures);
  EXPECT_FALSE(results.mixtureProcess);
  ASSERT_EQ(results.rowCount, 4);
  EXPECT_EQ(results.rows[0].name, "[Mean * Mean]");
  EXPECT_EQ(results.rows[3].name, "[Linear * Linear]");
  EXPECT_EQ(results.bestByAdjusted, 3);
  EXPECT_TRUE(r.hasModel);
  EXPECT_EQ(r.GetModel().GetTermCount(), 4);
  const std::vector<OoMixtureGroup>& groups = r.GetAnalysisTraits()->GetComponentGroups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].modelOrder, 1);
  EXPECT_EQ(groups[1].modelOrder, 1);
  ClearModelCaches(true, true);
}

// ---------------------------------------------------------------- models wider than the runs

// The 3 x 3 grid over {-1, 0, 1}^2 with the sixth-order design model of two
// factors (28 terms: 1 + 2 + ... + 7). On the grid x^3 = x, so the cubic
// model reaches rank 8 (1, A, B, AB, A^2, B^2, A^2B, AB^2) and the quartic
// rank 9 with A^2B^2: from the quartic up every candidate interpolates the
// nine runs. The sixth order is wide enough (28 columns > 9 + 16) to be
// fitted over its head; it must read as the fifth (21 columns, fitted
// whole): aliased, nothing left on 0 df, nothing added, PRESS missing.
namespace {

// The fit summary of the two-factor runs (a, b, y) with the sixth-order
// design model of two factors (28 terms: 1 + 2 + ... + 7).
OoFitSummaryResults SixthOrderFitSummary(const std::vector<std::array<double, 3>>& runs) {
  CentralComposite study;
  std::string sixth = "Intercept";
  for (int degree = 1; degree <= 6; ++degree)
    for (int a = degree; a >= 0; --a) {
      sixth += ' ';
      if (a > 0) sixth += a == 1 ? std::string("A") : "A^" + std::to_string(a);
      if (degree - a > 0) sixth += degree - a == 1 ? std::string("B") : "B^" + std::to_string(degree - a);
    }
  EXPECT_EQ(OoUserModel(sixth).GetTermCount(), 28);
  OoFloatArray x1;
  OoFloatArray x2;
  study.input.response.clear();
  for (const auto& run : runs) {
    x1.push_back(run[0]);
    x2.push_back(run[1]);
    study.input.response.push_back(run[2]);
  }
  study.input.points.Clear();
  study.input.points.Resize(0, runs.size());
  study.input.points.AppendColumn(x1);
  study.input.points.AppendColumn(x2);
  study.input.pureError = OoSumSquares(0.0, 0);
  study.traits =
      MakeAnalysisTraits(study.factors, std::make_shared<OoUserModel>(sixth), kModelKindPolynomial, -1, false);
  study.input.traits = study.traits.get();
  study.input.designModel = OoUserModel(sixth);
  study.input.designOwnModel = OoUserModel(sixth);
  OoFitSummaryResults results;
  OoUserModel suggested;
  bool cancelled = false;
  ComputeFitSummary(study.input, results, suggested, cancelled, kNeverStop);
  return results;
}

const OoFitSummaryRow* FindRow(const OoFitSummaryResults& results, const std::string& name) {
  for (int i = 0; i < results.rowCount; ++i)
    if (results.rows[static_cast<std::size_t>(i)].name == name) return &results.rows[static_cast<std::size_t>(i)];
  return nullptr;
}

}  // namespace

TEST(FitSummary, ModelsWiderThanTheRunsInterpolateThemAndAreAliased) {
  std::vector<std::array<double, 3>> runs;
  for (int i = 0; i < 9; ++i) runs.push_back({i % 3 - 1.0, i / 3 - 1.0, 10.0 + i + 0.5 * (i % 2) + 0.25 * (i * i % 5)});
  const OoFitSummaryResults results = SixthOrderFitSummary(runs);
  const auto row = [&results](const std::string& name) { return FindRow(results, name); };
  const OoFitSummaryRow* cubic = row("Cubic");
  ASSERT_NE(cubic, nullptr);
  EXPECT_EQ(cubic->residual.df, 1);
  EXPECT_TRUE(cubic->aliased);
  const OoFitSummaryRow* quartic = row("Quartic");
  ASSERT_NE(quartic, nullptr);
  EXPECT_EQ(quartic->sequential.df, 1);
  for (const char* name : {"Quartic", "Fifth", "Sixth"}) {
    const OoFitSummaryRow* wide = row(name);
    ASSERT_NE(wide, nullptr) << name;
    EXPECT_TRUE(wide->aliased) << name;
    EXPECT_EQ(wide->residual.df, 0) << name;
    EXPECT_NEAR(wide->residual.ss, 0.0, 1e-9) << name;
    EXPECT_TRUE(IsMissing(wide->press)) << name;
  }
  for (const char* name : {"Fifth", "Sixth"}) {
    EXPECT_EQ(row(name)->sequential.df, 0) << name;
    EXPECT_NEAR(row(name)->sequential.ss, 0.0, 1e-9) << name;
  }
  // The nine columns the interpolation takes, the ones after the cubic's
  // eight being A^2B^2.
  EXPECT_TRUE(results.estimableTerms.Contains(OoModelTerm("A^2B^2")));
  EXPECT_FALSE(results.estimableTerms.Contains(OoModelTerm("A^3")));
}

// The 2^2 factorial (y = 3, 5, 4, 9) with the sixth-order design model: the
// four runs hold 1, A, B and AB, so Linear leaves 1 df (the AB contrast:
// (3 - 5 - 4 + 9) / 4 = 0.75, SS = 4 x 0.75^2 = 2.25) and every order from
// 2FI up interpolates. Fifth (21 columns) and Sixth (28) are both wider than
// 4 + 16 columns and start with the same 20 terms: the sixth takes the
// fifth's fit of those terms, and both read as aliased, nothing left on
// 0 df, nothing added, PRESS missing.
TEST(FitSummary, NestedWideCandidatesShareTheirFit) {
  const OoFitSummaryResults results = SixthOrderFitSummary({{-1, -1, 3}, {1, -1, 5}, {-1, 1, 4}, {1, 1, 9}});
  const OoFitSummaryRow* linear = FindRow(results, "Linear");
  ASSERT_NE(linear, nullptr);
  EXPECT_EQ(linear->residual.df, 1);
  EXPECT_NEAR(linear->residual.ss, 2.25, 1e-10);
  for (const char* name : {"Fifth", "Sixth"}) {
    const OoFitSummaryRow* wide = FindRow(results, name);
    ASSERT_NE(wide, nullptr) << name;
    EXPECT_TRUE(wide->aliased) << name;
    EXPECT_EQ(wide->residual.df, 0) << name;
    EXPECT_NEAR(wide->residual.ss, 0.0, 1e-9) << name;
    EXPECT_EQ(wide->sequential.df, 0) << name;
    EXPECT_TRUE(IsMissing(wide->press)) << name;
  }
}

TEST(FitSummary, ASignificantLinearSquaredStepAsksForThePartialQuadraticCut) {
  // The 19 runs of four components above. y of the linear blend alone, or
  // with the pure squares: the Linear+Squared step (4 df) is then far beyond
  // the tiny scatter left, the quadratic is not aliased (19 runs, 10 terms).
  const std::vector<std::array<double, 4>> runs = FourComponentRuns();
  const struct {
    double squares;
    bool cut;
  } cases[] = {{0.0, false}, {40.0, true}};
  for (const auto& c : cases) {
    arma::mat p(runs.size(), 4);
    arma::vec y(runs.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
      double v = 0.01 * std::sin(37.0 * static_cast<double>(r));
      for (std::size_t j = 0; j < 4; ++j) {
        p(r, j) = runs[r][j];
        v += 10.0 * static_cast<double>(j + 1) * runs[r][j] + c.squares * runs[r][j] * runs[r][j];
      }
      y(r) = v;
    }
    Mixture mixture(4, BuildStandardModel(2, 2, 4, -1, false, true));
    OoFitSummaryInput input;
    input.space = mixture.space.get();
    input.traits = mixture.traits.get();
    input.designModel = mixture.designModel;
    input.designOwnModel = mixture.designModel;
    input.designHasMixture = true;
    input.allowPQMTerms = true;
    input.responseHasModel = false;
    SetRuns(input, p, y);
    OoFitSummaryResults results;
    OoUserModel suggested;
    bool cancelled = false;
    ComputeFitSummary(input, results, suggested, cancelled, kNeverStop);
    ASSERT_EQ(results.rowCount, 3) << c.squares;
    EXPECT_FALSE(results.quadraticAliased) << c.squares;
    EXPECT_EQ(results.partialQuadraticRecommended, c.cut) << c.squares;
    EXPECT_EQ(results.reduceModel, c.cut) << c.squares;
  }
}

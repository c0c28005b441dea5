/*
 * Checks an analysis result record: its starting values, the statistics it derives from a fit, and
 * the rules by which it picks equations or calls for recalculation. Fits are fed in as small
 * hand-made sums of squares, so expected values can be worked out on paper. The derived getters
 * read public fields at the time of the call, so tests change one field and ask again without
 * storing the fit a second time. The fixture matters because the preferences are shared by the
 * whole process, and a value left behind would reach later tests.
 */
#include "analysis/response/AnovaResults.h"

#include "analysis/regression/OoFitTotals.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Saves the math preferences that the results compare against and restores
// them afterwards.
class AnovaResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < 3; ++i) m_saved[i] = GetMathPrefs().GetValue(kIndices[i]);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < 3; ++i) GetMathPrefs().SetValue(kIndices[i], m_saved[i]);
  }
  static void SetPreference(std::size_t index, int value) { GetMathPrefs().SetValue(index, OoValue(value)); }

  // The loops in SetUp and TearDown and the size of m_saved all repeat this count of 3. A test
  // that sets another preference needs its index here and all three sizes raised.
  static constexpr std::size_t kIndices[3] = {OoMathPrefs::kNumericSSType, OoMathPrefs::kCategoricSSType,
                                              OoMathPrefs::kMaxCategoricalEqns};
  OoValue m_saved[3];
};

// Corrected total with 11 df (12 runs), model 18 on 3 df, residual 6 on 8 df.
void StoreFit(AnovaResults& results) {
  OoFitTotals totals;
  totals.mean = 4.5;
  totals.correctedTotal = OoSumSquares(24.0, 11);
  totals.model = OoSumSquares(18.0, 3);
  OoXRegressData data;
  data.residual = OoSumSquares(6.0, 8);
  // Block df stay outside the corrected total here: model 3 and residual 8 already make up its 11.
  results.blocks = OoSumSquares(2.0, 1);
  results.SetFitStatistics(totals, data);
}

}  // namespace

TEST_F(AnovaResultsTest, StartsEmptyWithTheLimitInForce) {
  SetPreference(OoMathPrefs::kMaxCategoricalEqns, 7);
  // The preference has to be set before construction, since the record takes its equation limit
  // then and keeps it.
  const AnovaResults results;
  EXPECT_TRUE(results.anovaRows.empty());
  // Statistics start as missing, so an unfitted record can't be mistaken for one with a computed
  // 0; sums of squares and df start at 0.
  for (double x : {results.mean, results.rSquared, results.adjustedRSquared, results.logLikelihood,
                   results.adequatePrecision, results.press})
    EXPECT_TRUE(IsMissing(x));
  EXPECT_EQ(results.model.ss, 0.0);
  EXPECT_EQ(results.correctedTotal.df, 0);
  EXPECT_EQ(results.responseId, -1);
  EXPECT_EQ(results.transform.kind, kTransformNone);
  EXPECT_EQ(results.analysisCoding, 0);
  EXPECT_EQ(results.pseudoCoding, 2);
  EXPECT_EQ(results.mixtureModelOrder, -1);
  EXPECT_EQ(results.ssType, 3);
  EXPECT_EQ(results.modelOrderCode, 1);
  EXPECT_EQ(results.studyType, 3);
  // -1 stands for no intercept, because 0 is a valid column index.
  EXPECT_EQ(results.modelMatrixShape.interceptColumn, -1);
  EXPECT_EQ(results.modelMatrixShape.modelColumnCount, 0);
  EXPECT_EQ(results.categoricalEquationLimit, 7);
  EXPECT_EQ(results.equationsAgree, 1);
  EXPECT_EQ(results.fitted, 1);
  EXPECT_EQ(results.tag, 0);
  ASSERT_NE(results.coxEquation, nullptr);
  EXPECT_TRUE(results.coxEquation->coefficients.empty());
  EXPECT_EQ(results.fittedEquation.GetRowCount(), 0);
  EXPECT_EQ(results.GetRegressionData(), nullptr);
  EXPECT_TRUE(results.GetTermList().empty());
  EXPECT_EQ(results.GetStatusFlag4(), 0);
}

TEST_F(AnovaResultsTest, FitStatisticsAndInformationCriteria) {
  AnovaResults results;
  results.modelMatrixShape.interceptColumn = 0;
  StoreFit(results);
  EXPECT_EQ(results.mean, 4.5);
  EXPECT_EQ(results.correctedTotal.df, 11);
  EXPECT_EQ(results.residual.ss, 6.0);
  EXPECT_EQ(results.model.df, 3);
  // R: 1 - 6/24; 1 - (6/8) / (24/11).
  EXPECT_DOUBLE_EQ(results.rSquared, 0.75);
  // 6/8 = 0.75 over 24/11 = 2.1818 is 0.34375, leaving 0.65625.
  EXPECT_DOUBLE_EQ(results.adjustedRSquared, 0.65625);
  // R: L <- -6*log(2*pi) - 6*log(6/8) - 6/(2*6/8)  (n = 12, variance SS/df)
  EXPECT_NEAR(results.logLikelihood, -13.30117, 5e-6);
  // k = 3 + 1 + 1 = 5, n = 12. R: 2*5 - 2*L + 2*5*6/(12-5-1); 5*log(12) - 2*L
  EXPECT_NEAR(results.GetAICc(), 46.60234, 5e-6);
  EXPECT_NEAR(results.GetBIC(), 39.02687, 5e-6);

  // Without an intercept column k = 4. R: 2*4 - 2*L + 2*4*5/(12-4-1); 4*log(12) - 2*L
  results.modelMatrixShape.interceptColumn = -1;
  // Only k changes; the log-likelihood stored by the fit stays as it was.
  EXPECT_NEAR(results.GetAICc(), 40.31663, 5e-6);
  EXPECT_NEAR(results.GetBIC(), 36.54197, 5e-6);
}

TEST_F(AnovaResultsTest, NegativeModelSumOfSquaresIsStoredAsZero) {
  AnovaResults results;
  // A new record already has fitted at 1, so it's cleared to show that storing a fit sets it.
  results.fitted = 0;
  OoFitTotals totals;
  totals.correctedTotal = OoSumSquares(5.0, 4);
  totals.model = OoSumSquares(-1.0, 2);
  OoXRegressData data;
  // The residual 6 exceeds the total 5, so 1 - 6/5 would give -0.2; R-squared is expected as 0,
  // while the model keeps its 2 df.
  data.residual = OoSumSquares(6.0, 2);
  results.SetFitStatistics(totals, data);
  EXPECT_EQ(results.model.ss, 0.0);
  EXPECT_EQ(results.model.df, 2);
  EXPECT_EQ(results.rSquared, 0.0);
  EXPECT_EQ(results.fitted, 1);
}

TEST_F(AnovaResultsTest, PredictedRSquaredFromPress) {
  AnovaResults results;
  results.residual = OoSumSquares(195.125, 8);
  results.model = OoSumSquares(5535.8125, 3);
  // Without PRESS the result is missing, even though both sums of squares are present.
  EXPECT_TRUE(IsMissing(results.GetPredRSquared()));
  results.press = 499.52;
  // 1 - 499.52 / (195.125 + 5535.8125)
  EXPECT_NEAR(results.GetPredRSquared(), 0.912838, 5e-7);
}

TEST_F(AnovaResultsTest, EquationsByTheCodingOfTheAnalysis) {
  AnovaResults results;
  const struct {
    int coding;
    const OoAnovaTableData* actual;
    const OoAnovaTableData* real;
  } cases[] = {
      {0, &results.actualEquation, &results.realEquation},
      {1, &results.actualEquation, &results.fittedEquation},
      {2, &results.fittedEquation, &results.realEquation},
  };
  for (const auto& c : cases) {
    results.analysisCoding = c.coding;
    // Addresses are compared, so the getters must return the member itself. The fitted equation
    // stands in for the real one under coding 1 and for the actual one under coding 2.
    EXPECT_EQ(&results.GetActualEquation(), c.actual) << c.coding;
    EXPECT_EQ(&results.GetRealEquation(), c.real) << c.coding;
  }
}

TEST_F(AnovaResultsTest, NeedsRecalculationWhenThePreferencesChange) {
  // The numeric and categoric types differ on purpose, so the checks below can tell which one is
  // compared with ssType.
  SetPreference(OoMathPrefs::kNumericSSType, 3);
  SetPreference(OoMathPrefs::kCategoricSSType, 2);
  SetPreference(OoMathPrefs::kMaxCategoricalEqns, 10);
  AnovaResults results;
  results.ssType = 3;
  EXPECT_FALSE(results.NeedsRecalculation());

  SetPreference(OoMathPrefs::kNumericSSType, 1);
  EXPECT_TRUE(results.NeedsRecalculation());
  // Put back first, so that the equation limit is the only mismatch in the next check.
  SetPreference(OoMathPrefs::kNumericSSType, 3);
  SetPreference(OoMathPrefs::kMaxCategoricalEqns, 12);
  EXPECT_TRUE(results.NeedsRecalculation());
  SetPreference(OoMathPrefs::kMaxCategoricalEqns, 10);

  // The categoric type applies to results of a multilevel categoric model.
  results.categoricSSSource = 1;
  EXPECT_TRUE(results.NeedsRecalculation());
  // 2 matches the categoric preference, although the numeric one is still 3.
  results.ssType = 2;
  EXPECT_FALSE(results.NeedsRecalculation());
}

TEST_F(AnovaResultsTest, StatusFlagsAndRegressionData) {
  AnovaResults results;
  results.SetStatusFlag2(1);
  results.SetStatusFlag3(1);
  results.SetStatusFlag4(1);
  // Setters 2 and 3 write slots 1 and 2; slot 0 must stay untouched.
  EXPECT_EQ(results.statusFlags[0], 0);
  EXPECT_EQ(results.statusFlags[1], 1);
  EXPECT_EQ(results.statusFlags[2], 1);
  EXPECT_EQ(results.GetStatusFlag4(), 1);

  auto data = std::make_shared<OoXRegressData>();
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm("A"), 1, 1));
  results.regressionData = data;
  EXPECT_EQ(results.GetRegressionData(), data);
  const OoRegressionTermList terms = results.GetTermList();
  ASSERT_EQ(terms.size(), 1u);
  // The list shares the term objects of the regression data, so a change to a term shows in both.
  EXPECT_EQ(terms[0], data->terms[0]);
}

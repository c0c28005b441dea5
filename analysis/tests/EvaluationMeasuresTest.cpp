// Evaluation measures: correlations, determinant and trace measures, the
// average prediction variance, word ordering and variance-component intervals.
#include "analysis/evaluation/EvaluationMeasures.h"

#include "foundation/values/MissingValues.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "design/object/OoDesign.h"
#include "foundation/values/OoFloatArray.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(EvaluationMeasures, PairwiseCorrelation) {
  const double x[] = {1, 2, 3, 4};
  const double up[] = {2, 4, 6, 8};
  const double down[] = {8, 6, 4, 2};
  EXPECT_NEAR(PairwiseCorrelation(x, 4, up, 4), 1.0, 1e-15);
  EXPECT_NEAR(PairwiseCorrelation(x, 4, down, 4), -1.0, 1e-15);
  // Arrays of different lengths give a plain 0, not a missing value and not a correlation over the
  // shared part, which would be 1 here.
  EXPECT_EQ(PairwiseCorrelation(x, 4, up, 3), 0.0);
  // Hand-worked: s_xy = 5, s_xx = 2, s_yy = 38 / 3.
  const double y[] = {2, 4, 7, 100};
  // The count of 3 keeps the last pair, (4, 100), out of the sums. The outlier is there so that
  // reading past the count would move the result visibly.
  EXPECT_NEAR(PairwiseCorrelation(x, 3, y, 3), 5.0 / std::sqrt(2.0 * 38.0 / 3.0), 1e-15);
}

TEST(EvaluationMeasures, MissingPositionsAreSkipped) {
  // The gaps sit at different positions, so a position must be dropped from both arrays when
  // either value is missing. If each array dropped only its own gap, the pairs would shift to (1,
  // 2), (2, 5), (3, 4), (4, 8) and the correlation would fall below 1.
  const OoFloatArray x{1, kMissingValue, 2, 3, 4};
  const OoFloatArray y{2, 5, 4, kMissingValue, 8};
  // Pairs (1, 2), (2, 4), (4, 8).
  EXPECT_NEAR(ArrayCorrelation(x, y), 1.0, 1e-15);
}

TEST(EvaluationMeasures, ConstantOrEmptyHasNoCorrelation) {
  // A constant array has zero variance, so the quotient is undefined whichever side it is on. The
  // result is missing, unlike the 0 for unequal lengths.
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{1, 2, 3}, OoFloatArray{4, 4, 4})));
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{1, 1, 1}, OoFloatArray{1, 2, 3})));
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray(), OoFloatArray())));
  // The only pair is skipped, which leaves the same case as empty arrays.
  EXPECT_TRUE(IsMissing(ArrayCorrelation(OoFloatArray{kMissingValue}, OoFloatArray{1})));
}

// ---- determinant, trace and prediction variance ----

namespace {

// The 2^2 factorial with intercept, A and B: X'X = 4 I.
arma::mat FactorialMatrix() { return arma::mat{{1, -1, -1}, {1, 1, -1}, {1, -1, 1}, {1, 1, 1}}; }

}  // namespace

TEST(EvaluationMeasures, DiagonalSquareProductNormalises) {
  double mantissa = 0;
  std::int32_t exponent = 0;
  // 2^2 * 5^2 * 10^2 = 10^4.
  DiagonalSquareProduct(mantissa, exponent, arma::diagmat(arma::vec{2, 5, 10}), 0, 0, 0, false);
  // The product is returned as mantissa times a power of ten, with 10^4 carried wholly into the
  // exponent rather than left as 10 * 10^3.
  EXPECT_DOUBLE_EQ(mantissa, 1.0);
  EXPECT_EQ(exponent, 4);
  // Position 1 left out: 2^2 * 10^2 = 4 * 10^2; with keepAll all three.
  DiagonalSquareProduct(mantissa, exponent, arma::diagmat(arma::vec{2, 5, 10}), 1, 1, 2, false);
  EXPECT_DOUBLE_EQ(mantissa, 4.0);
  EXPECT_EQ(exponent, 2);
  DiagonalSquareProduct(mantissa, exponent, arma::diagmat(arma::vec{2, 5, 10}), 1, 1, 2, true);
  EXPECT_EQ(exponent, 4);
  // A zero on the diagonal gives mantissa 0, and the scaled measure then reports missing instead
  // of 0.
  DiagonalSquareProduct(mantissa, exponent, arma::diagmat(arma::vec{2, 0, 10}), 0, 0, 0, false);
  EXPECT_EQ(mantissa, 0.0);
  EXPECT_TRUE(IsMissing(ScaledDeterminantMeasure(4, 2, 0, mantissa, exponent, true)));
  arma::mat infinite = arma::diagmat(arma::vec{2, 5, 10});
  infinite(1, 1) = std::numeric_limits<double>::infinity();
  // One infinite entry makes the whole product missing, so infinity doesn't reach the caller as a
  // determinant.
  DiagonalSquareProduct(mantissa, exponent, infinite, 0, 0, 0, false);
  EXPECT_TRUE(IsMissing(mantissa));
}

TEST(EvaluationMeasures, FactorialDeterminantTraceAndPredictionVariance) {
  const arma::mat X = FactorialMatrix();
  const arma::mat covariance = arma::inv(X.t() * X);  // I / 4
  // The inverse R factor of X has diagonal 1/2: det((X'X)^-1) = (1/4)^3 = 1.5625e-2.
  arma::mat Q, R;
  // With X = QR, X'X = R'R, so det((X'X)^-1) is the product of the squared diagonal entries of
  // R^-1. Squaring also removes the signs, which QR may choose either way.
  arma::qr_econ(Q, R, X);
  double mantissa = 0;
  std::int32_t exponent = 0;
  DiagonalSquareProduct(mantissa, exponent, arma::inv(arma::trimatu(R)), 0, 0, 0, false);
  EXPECT_NEAR(mantissa, 1.5625, 1e-14);
  EXPECT_EQ(exponent, -2);
  // 4 * (1/64)^(1/3) = 1.
  EXPECT_NEAR(ScaledDeterminantMeasure(4, 2, 0, mantissa, exponent, false), 1.0, 1e-14);
  // keepAll ignores the excluded count.
  EXPECT_NEAR(ScaledDeterminantMeasure(4, 2, 2, mantissa, exponent, true), 1.0, 1e-14);
  EXPECT_NEAR(DiagonalSum(covariance, 0, 0, 0, false), 0.75, 1e-15);
  // One of the three entries of 1/4 is left out, so 2/4 remains.
  EXPECT_NEAR(DiagonalSum(covariance, 1, 0, 1, false), 0.5, 1e-15);
  EXPECT_EQ(DiagonalSum(arma::mat(), 0, 0, 0, false), 0.0);

  // Moments over the cube: diag(1, 1/3, 1/3); trace(M (X'X)^-1) = 1/4 + 2/12 = 5/12.
  OoDesign design(3, 2);
  const OoModelSpace space(&design);
  const OoUserModel model("Intercept A B");
  EXPECT_NEAR(AveragePredictionVariance(space, model, covariance, {}, 0, false, 0), 5.0 / 12, 1e-14);
  // Column A left out: A is indexed by the two kept columns, 1/4 + 1/12.
  const arma::mat twoByTwo = arma::eye(2, 2) / 4;
  // The flags run over the model's columns, but the covariance holds only the kept ones: B is
  // model column 2 and covariance column 1. Indexing the 2 x 2 matrix by model column would run
  // past its end.
  EXPECT_NEAR(AveragePredictionVariance(space, model, twoByTwo, {false, true, false}, 0, false, 0), 1.0 / 3, 1e-14);
}

TEST(EvaluationMeasures, DeterminantMeasureLimits) {
  // 10^p with p = log10(1) + (0 - 310) / 1 underflows; p = +310 overflows.
  EXPECT_EQ(ScaledDeterminantMeasure(1, 0, 0, 1.0, -310, true), 2.2250738585072014e-308);
  // The two limits differ: overflow gives missing, while underflow gives the smallest normal
  // double, so a tiny determinant stays a usable positive number.
  EXPECT_TRUE(IsMissing(ScaledDeterminantMeasure(1, 0, 0, 1.0, 310, true)));
  // The tolerance of 1e286 is a relative error of 1e-14 at this size.
  EXPECT_NEAR(ScaledDeterminantMeasure(1, 0, 0, 1.0, 300, true), 1e300, 1e286);
  EXPECT_TRUE(IsMissing(ScaledDeterminantMeasure(4, 2, 0, kMissingValue, 0, true)));
}

TEST(EvaluationMeasures, ColumnCorrelationLowerTriangle) {
  // Columns: intercept, x = (1, 2, 3, 4), y = (2, 4, 7, 100) and z = (1, -1, -1, 1), orthogonal to x.
  const arma::mat X{{1, 1, 2, 1}, {1, 2, 4, -1}, {1, 3, 7, -1}, {1, 4, 100, 1}};
  OoMatrix out;
  ColumnCorrelationMatrix(X, out);
  ASSERT_EQ(out.GetColumnCount(), 4u);
  ASSERT_EQ(out.GetRowCount(), 4u);
  EXPECT_EQ(out.kind, OoMatrix::kLower);
  // Get takes the column first, then the row. Column 0 is the constant intercept, so all its
  // correlations are missing, even the one with itself.
  for (std::uint64_t d = 0; d < 4; ++d) EXPECT_TRUE(IsMissing(out.Get(0, d)));
  EXPECT_DOUBLE_EQ(out.Get(1, 1), 1.0);
  // R: cor(1:4, c(2, 4, 7, 100)) = 0.8008475170
  EXPECT_NEAR(out.Get(1, 2), 0.8008475170, 1e-10);
  // The centred products -1.5, 0.5, -0.5 and 1.5 cancel exactly, so this 0 is a computed
  // correlation.
  EXPECT_EQ(out.Get(1, 3), 0.0);
  EXPECT_EQ(out.Get(2, 1), 0.0);  // above the diagonal: not written
}

TEST(EvaluationMeasures, SortWordsByLengthThenAbsoluteValues) {
  OoWordList words;
  words.push_back(OoWord{1, -3});
  words.push_back(OoWord{1, 2, 3});
  words.push_back(OoWord{1, 2});
  words.push_back(OoWord{-2});
  words.push_back(OoWord{-1, 2});
  SortWords(words);
  // Length decides first, then the absolute values from left to right, so 1, -3 follows 1, 2. The
  // words 1, 2 and -1, 2 tie on both and are expected in their input order.
  const OoWordList want{OoWord{-2}, OoWord{1, 2}, OoWord{-1, 2}, OoWord{1, -3}, OoWord{1, 2, 3}};
  EXPECT_EQ(words, want);
}

TEST(EvaluationMeasures, ReorderWordsAlongCycles) {
  OoWordList words{OoWord{0}, OoWord{1}, OoWord{2}, OoWord{3}};
  // Entry i of the order names the old position of the word that moves to i: position 0 takes old
  // word 2, position 1 old word 0. The inverse reading would give 1, 3, 0, 2. This order is a
  // single cycle through all four positions.
  ReorderWords(words.begin(), words.end(), {2, 0, 3, 1});
  EXPECT_EQ(words, (OoWordList{OoWord{2}, OoWord{0}, OoWord{3}, OoWord{1}}));
  ReorderWords(words.begin(), words.end(), {0, 1});  // wrong length: nothing
  EXPECT_EQ(words, (OoWordList{OoWord{2}, OoWord{0}, OoWord{3}, OoWord{1}}));
}

TEST(EvaluationMeasures, VarianceComponentInterval) {
  OoRandomTerm component(0, 2, 1, "Group");
  component.varianceComponent = 2.0;
  component.componentStdError = 0.5;
  // R: qnorm(0.975) = 1.959964
  const auto [low, high] = VarianceComponentInterval(component, 0.05);
  EXPECT_NEAR(low, 2.0 - 1.959964 * 0.5, 1e-6);
  EXPECT_NEAR(high, 2.0 + 1.959964 * 0.5, 1e-6);
  // The estimate of 2 is still present, but without a standard error both ends are missing.
  component.componentStdError = kMissingValue;
  EXPECT_TRUE(IsMissing(VarianceComponentInterval(component, 0.05).first));
  EXPECT_TRUE(IsMissing(VarianceComponentInterval(component, 0.05).second));
}

#include "analysis/regression/OoHouseDecomposition.h"

#include "foundation/values/MissingValues.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

OoFloatArray ToArray(const arma::vec& v) {
  OoFloatArray a;
  for (double x : v) a.push_back(x);
  return a;
}

// Intercept, x and x^2 over x = 1..6, and a response with noise.
arma::mat Quadratic() {
  arma::mat x(6, 3);
  for (int i = 0; i < 6; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = i + 1.0;
    x(i, 2) = (i + 1.0) * (i + 1.0);
  }
  return x;
}
const arma::vec kY{3.1, 4.9, 9.2, 15.8, 24.1, 35.2};

}  // namespace

TEST(OoHouseDecomposition, CoefficientsAndResidualMatchOrdinaryLeastSquares) {
  const arma::mat x = Quadratic();
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  const arma::vec expected = arma::solve(x, kY);
  const std::vector<double> b = d.GetCoefficients(true);
  ASSERT_EQ(b.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], expected(i), 1e-11);

  const double rss = arma::accu(arma::square(kY - x * expected));
  const std::vector<OoSumSquares> ss = d.ComputeTermSS();
  ASSERT_EQ(ss.size(), 1u);
  EXPECT_NEAR(ss[0].ss, rss, 1e-11);
  EXPECT_EQ(ss[0].df, 3);

  // R'R = X'X, so R^-1 R^-T = (X'X)^-1.
  const arma::mat ri = d.GetRInverse();
  EXPECT_TRUE(arma::approx_equal(ri * ri.t(), arma::inv(x.t() * x), "reldiff", 1e-9));
}

TEST(OoHouseDecomposition, DependentColumnIsDroppedAsAliased) {
  arma::mat x(5, 3);
  for (int i = 0; i < 5; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = i;
    x(i, 2) = 1.0 + i;  // the sum of the first two
  }
  const arma::vec y{1.0, 2.5, 3.0, 4.5, 5.0};
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(y));
  d.Factor();
  EXPECT_EQ(d.GetModelColumnCount(), 2u);
  EXPECT_TRUE(d.GetWork().IsAliased(2));
  EXPECT_TRUE(d.GetModel().IsAliased(2));
  EXPECT_EQ(d.GetRInverse().n_rows, 2u);

  const std::vector<double> b = d.GetCoefficients(true);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_NEAR(b[0], 1.2, 1e-12);  // y = 1.2 + 1.0 x
  EXPECT_NEAR(b[1], 1.0, 1e-12);
  EXPECT_TRUE(IsMissing(b[2]));
  EXPECT_EQ(d.GetCoefficients(false).size(), 2u);
}

TEST(OoHouseDecomposition, AliasingToleranceIsStrictlyBelow3e12) {
  struct Case {
    double value;
    std::uint64_t kept;
  };
  for (const Case c : {Case{2.9e-12, 0}, Case{3e-12, 1}}) {
    OoHouseDecomposition d(OoColumnIndexedMatrix(arma::mat(arma::vec{c.value, 0.0, 0.0})), OoFloatArray{1, 2, 3});
    d.Factor();
    EXPECT_EQ(d.GetModelColumnCount(), c.kept) << c.value;
  }
}

TEST(OoHouseDecomposition, SignOfTheDiagonal) {
  // Diagonal element below the tolerance: the norm stays positive, R(0,0) = -5.
  // A negative diagonal element: the norm takes its sign, R(0,0) = 5.
  struct Case {
    arma::mat x;
    double r00;
  };
  const Case cases[] = {{arma::mat(arma::vec{0.0, 3.0, 4.0}), -5.0},
                        {arma::mat(arma::vec{-3.0, 4.0, 0.0}), 5.0},
                        {arma::mat(arma::vec{3.0, 4.0, 0.0}), -5.0}};
  for (const Case& c : cases) {
    OoHouseDecomposition d(OoColumnIndexedMatrix(c.x), OoFloatArray{1, 1, 1});
    EXPECT_NEAR(d.GetRInverse()(0, 0), 1.0 / c.r00, 1e-15);
    EXPECT_NEAR(d.GetCoefficients(false)[0] * arma::dot(c.x, c.x), arma::accu(c.x), 1e-12);
  }
}

TEST(OoHouseDecomposition, MoreColumnsThanRows) {
  const arma::mat x{{1.0, 2.0, 5.0}, {1.0, 3.0, 7.0}};
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), OoFloatArray{4, 6});
  const std::vector<OoSumSquares> ss = d.ComputeTermSS();
  EXPECT_EQ(d.GetModelColumnCount(), 2u);
  EXPECT_TRUE(d.GetWork().IsAliased(2));
  // p = n: no residual, no degrees of freedom.
  EXPECT_NEAR(ss[0].ss, 0.0, 1e-24);
  EXPECT_EQ(ss[0].df, 0);
  const std::vector<double> b = d.GetCoefficients(true);
  EXPECT_NEAR(b[0], 0.0, 1e-12);
  EXPECT_NEAR(b[1], 2.0, 1e-12);
  EXPECT_TRUE(IsMissing(b[2]));
}

TEST(OoHouseDecomposition, SequentialSumsOfSquaresAddUp) {
  const arma::mat x = Quadratic();
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY), true);
  const std::vector<double> s = d.GetColumnSequentialSS(false);
  const double total = arma::accu(arma::square(kY - arma::mean(kY)));
  EXPECT_NEAR(s[0], total, 1e-10);
  const double rss = d.ComputeTermSS()[0].ss;
  EXPECT_NEAR(s[1] + s[2] + rss, s[0], 1e-10);
  // The linear term's reduction: the regression sum of squares of y on x.
  const arma::vec xc = x.col(1) - arma::mean(x.col(1));
  const double sxy = arma::dot(xc, kY);
  EXPECT_NEAR(s[1], sxy * sxy / arma::dot(xc, xc), 1e-10);

  // Turning the recording on later starts over and gives the same values.
  OoHouseDecomposition late(OoColumnIndexedMatrix(x), ToArray(kY));
  late.Factor();
  const std::vector<double> s2 = late.GetColumnSequentialSS(false);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(s2[i], s[i], 1e-10);
}

TEST(OoHouseDecomposition, DropAndInsertRefactorIncrementally) {
  const arma::mat x = Quadratic();
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  const double full = d.ComputeTermSS()[0].ss;

  d.DropColumn(1, false);
  EXPECT_EQ(d.GetFactoredCount(), 1);
  const double reduced = d.ComputeTermSS()[0].ss;
  const arma::mat xr = arma::join_rows(x.col(0), x.col(2));
  const arma::vec br = arma::solve(xr, kY);
  EXPECT_NEAR(reduced, arma::accu(arma::square(kY - xr * br)), 1e-10);
  const std::vector<double> b = d.GetCoefficients(false);
  EXPECT_NEAR(b[0], br(0), 1e-10);
  EXPECT_NEAR(b[1], br(1), 1e-10);

  EXPECT_EQ(d.InsertColumn(1), 1);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, full, 1e-10);
  const arma::vec bf = arma::solve(x, kY);
  const std::vector<double> b3 = d.GetCoefficients(false);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b3[i], bf(i), 1e-10);
}

TEST(OoHouseDecomposition, SwappingAColumnKeepsTheInverseCurrent) {
  // Same model column count before and after the edit: R inverse and the
  // coefficients follow the new column set.
  const arma::mat x = Quadratic();
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  d.DropColumn(2, false);
  d.GetCoefficients(false);
  d.DropColumn(1, false);
  d.InsertColumn(2);
  const arma::mat x02 = arma::join_rows(x.col(0), x.col(2));
  const arma::vec expected = arma::solve(x02, kY);
  const std::vector<double> b = d.GetCoefficients(false);
  EXPECT_NEAR(b[0], expected(0), 1e-10);
  EXPECT_NEAR(b[1], expected(1), 1e-10);
  const arma::mat ri = d.GetRInverse();
  EXPECT_TRUE(arma::approx_equal(ri * ri.t(), arma::inv(x02.t() * x02), "reldiff", 1e-9));
}

TEST(OoHouseDecomposition, ExtraColumnsGiveResidualsAfterProjection) {
  const arma::mat x = Quadratic();
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  d.Factor();
  // Keep column 2 as an extra and take it out of the model.
  d.AddColumnAsExtra(2);
  d.DropColumn(2, false);
  const std::vector<OoSumSquares> ss = d.ComputeTermSS();
  ASSERT_EQ(ss.size(), 2u);
  const arma::mat x01 = x.cols(0, 1);
  const arma::vec c2 = x.col(2);
  const arma::vec fit = x01 * arma::solve(x01, c2);
  EXPECT_NEAR(ss[1].ss, arma::accu(arma::square(c2 - fit)), 1e-9);
  EXPECT_EQ(ss[1].df, 4);

  // Extra columns appended to a factored model, then a middle column dropped.
  OoHouseDecomposition e(OoColumnIndexedMatrix(x), ToArray(kY));
  e.Factor();
  e.AddExtraColumns(arma::mat(x.col(1)));
  e.DropColumn(1, false);
  const arma::mat x02 = arma::join_rows(x.col(0), x.col(2));
  const arma::vec c1 = x.col(1);
  const std::vector<OoSumSquares> ss2 = e.ComputeTermSS();
  ASSERT_EQ(ss2.size(), 2u);
  EXPECT_NEAR(ss2[1].ss, arma::accu(arma::square(c1 - x02 * arma::solve(x02, c1))), 1e-9);

  // Without a response there are no extra sums of squares.
  OoHouseDecomposition bare{OoColumnIndexedMatrix(x)};
  EXPECT_TRUE(bare.ComputeTermSS().empty());
  EXPECT_THROW(bare.GetCoefficients(false), std::logic_error);
}

TEST(OoHouseDecomposition, FromMatrixColumnsAreModelColumns) {
  // Two model columns (intercept, x) over four runs, as the model space builds
  // a model matrix: one OoMatrix column per model column.
  OoMatrix m(2, 4);
  for (std::uint64_t r = 0; r < 4; ++r) {
    m.Set(0, r, 1.0);
    m.Set(1, r, static_cast<double>(r));
  }
  auto d = CreateHouseDecompositionFromMatrix(m, OoFloatArray{1, 3, 5, 7});
  const std::vector<double> b = d->GetCoefficients(true);
  EXPECT_NEAR(b[0], 1.0, 1e-12);
  EXPECT_NEAR(b[1], 2.0, 1e-12);
}

TEST(OoHouseDecomposition, WideModelWithADependentColumnInterpolates) {
  // Four runs at x = 0..3 and six columns 1, x, 1 + x, x^2, x^3, x^4: 1 + x
  // depends on the first two, and once 1, x, x^2, x^3 hold the four rows x^4
  // has nothing left. y = 1 + 2x - x^2 + x^3/2 gives 1, 2.5, 5, 11.5, so the
  // fit interpolates with exactly those coefficients and no residual; the
  // sequential sums of squares start with the corrected total 64.5
  // (mean 5, deviations -4, -2.5, 0, 6.5: 16 + 6.25 + 0 + 42.25) and add up to it.
  arma::mat x(4, 6);
  for (int i = 0; i < 4; ++i) {
    const double v = i;
    x(i, 0) = 1.0;
    x(i, 1) = v;
    x(i, 2) = 1.0 + v;
    x(i, 3) = v * v;
    x(i, 4) = v * v * v;
    x(i, 5) = v * v * v * v;
  }
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), OoFloatArray{1.0, 2.5, 5.0, 11.5}, true);
  const std::vector<double> s = d.GetColumnSequentialSS(false);
  EXPECT_EQ(d.GetModelColumnCount(), 4u);
  const std::vector<bool> aliased{false, false, true, false, false, true};
  for (std::size_t k = 0; k < aliased.size(); ++k) EXPECT_EQ(d.GetWork().IsAliased(k), aliased[k]) << k;
  const std::vector<double> b = d.GetCoefficients(true);
  const double expected[] = {1.0, 2.0, kMissingValue, -1.0, 0.5, kMissingValue};
  ASSERT_EQ(b.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    if (IsMissing(expected[k]))
      EXPECT_TRUE(IsMissing(b[k])) << k;
    else
      EXPECT_NEAR(b[k], expected[k], 1e-10) << k;
  }
  const std::vector<OoSumSquares> ss = d.ComputeTermSS();
  EXPECT_NEAR(ss[0].ss, 0.0, 1e-20);
  EXPECT_EQ(ss[0].df, 0);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(s[0], 64.5, 1e-10);
  EXPECT_NEAR(s[1] + s[2] + s[3], 64.5, 1e-10);
}

// Intercept, x and x^2 over x = -1, 0, 1, 2 and y = 1, 2, 4, 3. R: for p in
// 1:3, lm.fit(outer(x, 0:(p-1), "^"), y) and the hat diagonal X (X'X)^-1 X':
// the residual sums of squares after the intercept (the corrected total),
// after x (the line 2.1 + 0.8x) and after x^2 (2.6 + 1.3x - 0.5x^2) are 5, 1.8
// and 0.8; the leverages of the line 1/4 + (x - 1/2)^2 / 5 = 0.7, 0.3, 0.3,
// 0.7, of the quadratic 0.95, 0.55, 0.55, 0.95.
TEST(OoHouseDecomposition, LeadingPositionsGiveTheResidualAndLeveragesOfTheirModel) {
  arma::mat x(4, 3);
  const double values[] = {-1.0, 0.0, 1.0, 2.0};
  for (int i = 0; i < 4; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = values[i];
    x(i, 2) = values[i] * values[i];
  }
  const arma::vec y{1.0, 2.0, 4.0, 3.0};
  OoHouseDecomposition d(OoColumnIndexedMatrix(x), ToArray(y));
  const std::vector<double> rss = d.GetPositionResidualSS();
  ASSERT_EQ(rss.size(), 3u);
  EXPECT_NEAR(rss[0], 5.0, 1e-13);
  EXPECT_NEAR(rss[1], 1.8, 1e-13);
  EXPECT_NEAR(rss[2], 0.8, 1e-13);
  // The last entry is the whole model's residual, to the bit.
  EXPECT_EQ(rss[2], d.ComputeTermSS()[0].ss);

  const arma::mat q = d.GetThinQ();
  ASSERT_EQ(q.n_rows, 4u);
  ASSERT_EQ(q.n_cols, 3u);
  EXPECT_TRUE(arma::approx_equal(q.t() * q, arma::eye(3, 3), "absdiff", 1e-14));
  const double line[] = {0.7, 0.3, 0.3, 0.7};
  const double quadratic[] = {0.95, 0.55, 0.55, 0.95};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(q(i, 0) * q(i, 0) + q(i, 1) * q(i, 1), line[i], 1e-14);
    EXPECT_NEAR(arma::accu(arma::square(q.row(i))), quadratic[i], 1e-14);
  }
  // Q Q'y is the fitted response.
  const std::vector<double> qty = d.GetTransformedResponse();
  ASSERT_EQ(qty.size(), 3u);
  const arma::vec fitted = q * arma::vec(qty);
  EXPECT_NEAR(arma::accu(arma::square(y - fitted)), 0.8, 1e-13);
}

namespace {

// A model matrix large enough for its factorization to be kept for the next
// one of the same input: 4,000 runs of an intercept, 14 seeded uniform
// columns and, at position 8, the sum of columns 1 and 2 (dependent, so
// dropped as aliased); the response a line in columns 1 and 3 with noise.
struct KeptInput {
  arma::mat x;
  arma::vec y;
};

KeptInput LargeInputWithADependentColumn() {
  arma::arma_rng::set_seed(297);
  KeptInput input{arma::randu<arma::mat>(4000, 16), arma::vec()};
  input.x.col(0).ones();
  input.x.col(8) = input.x.col(1) + input.x.col(2);
  input.y = 2.0 + 3.0 * input.x.col(1) - 1.5 * input.x.col(3) + 0.1 * arma::randn<arma::vec>(4000);
  return input;
}

}  // namespace

TEST(OoHouseDecomposition, ASecondFactorizationOfTheSameInputGivesTheSameNumbersToTheBit) {
  const KeptInput input = LargeInputWithADependentColumn();
  OoHouseDecomposition first(OoColumnIndexedMatrix(input.x), ToArray(input.y), true);
  const std::vector<double> b = first.GetCoefficients(true);
  const std::vector<double> sequential = first.GetColumnSequentialSS(true);
  ASSERT_EQ(first.GetModelColumnCount(), 15u);
  ASSERT_TRUE(first.GetWork().IsAliased(8));

  OoHouseDecomposition second(OoColumnIndexedMatrix(input.x), ToArray(input.y), true);
  EXPECT_EQ(second.GetCoefficients(true), b);
  EXPECT_EQ(second.GetModelColumnCount(), 15u);
  EXPECT_TRUE(second.GetWork().IsAliased(8));
  EXPECT_TRUE(second.GetModel().IsAliased(8));
  EXPECT_EQ(second.GetColumnSequentialSS(true), sequential);
  EXPECT_EQ(second.ComputeTermSS()[0].ss, first.ComputeTermSS()[0].ss);
  EXPECT_TRUE(arma::approx_equal(second.GetRInverse(), first.GetRInverse(), "absdiff", 0.0));

  // The estimable columns against the normal equations.
  arma::mat estimable = input.x;
  estimable.shed_col(8);
  const arma::vec expected = arma::solve(estimable.t() * estimable, estimable.t() * input.y);
  const std::vector<double> compact = second.GetCoefficients(false);
  for (arma::uword i = 0; i < expected.n_elem; ++i) EXPECT_NEAR(compact[i], expected(i), 1e-9) << i;
}

TEST(OoHouseDecomposition, AnInputThatDiffersInOneValueOrItsSelectionIsFactoredAfresh) {
  const KeptInput input = LargeInputWithADependentColumn();
  OoHouseDecomposition(OoColumnIndexedMatrix(input.x), ToArray(input.y)).Factor();

  // One response value changed: the fit moves with it.
  arma::vec y = input.y;
  y(17) += 1.0;
  OoHouseDecomposition changed(OoColumnIndexedMatrix(input.x), ToArray(y));
  arma::mat estimable = input.x;
  estimable.shed_col(8);
  const arma::vec expected = arma::solve(estimable.t() * estimable, estimable.t() * y);
  const std::vector<double> b = changed.GetCoefficients(false);
  for (arma::uword i = 0; i < expected.n_elem; ++i) EXPECT_NEAR(b[i], expected(i), 1e-9) << i;

  // The same data with the dependent column out of use before the
  // factorization: nothing is dropped and the columns after it keep their
  // own coefficients.
  OoColumnIndexedMatrix selected(input.x);
  selected.DropColumn(8, false);
  OoHouseDecomposition without(selected, ToArray(input.y));
  without.Factor();
  EXPECT_EQ(without.GetModelColumnCount(), 15u);
  EXPECT_FALSE(without.GetWork().IsAliased(8));
  const arma::vec line = arma::solve(estimable.t() * estimable, estimable.t() * input.y);
  const std::vector<double> c = without.GetCoefficients(false);
  for (arma::uword i = 0; i < line.n_elem; ++i) EXPECT_NEAR(c[i], line(i), 1e-9) << i;
}

TEST(OoHouseDecomposition, AFactorizationGrownByColumnsGivesTheNumbersOfOneFromScratchToTheBit) {
  // The effects list grows its decomposition order by order; the one grown is
  // kept as the factorization of the whole model, so both must agree to the
  // bit.
  KeptInput input = LargeInputWithADependentColumn();
  input.x.col(8) += 0.25 * input.x.col(5) % input.x.col(7);  // no longer dependent
  // From scratch first: the grown one then goes through its own steps (only
  // a factorization from scratch takes a kept one over).
  OoHouseDecomposition fresh(OoColumnIndexedMatrix(input.x), ToArray(input.y));
  const std::vector<double> b = fresh.GetCoefficients(true);
  ASSERT_EQ(b.size(), 16u);

  OoColumnIndexedMatrix leading(input.x);
  for (std::uint64_t position = 15; position >= 6; --position) leading.DropColumn(position, false);
  OoHouseDecomposition grown(leading, ToArray(input.y));
  grown.Factor();
  for (std::uint64_t source = 6; source < 16; ++source) grown.InsertColumn(source);
  EXPECT_EQ(grown.GetCoefficients(true), b);
  EXPECT_EQ(grown.ComputeTermSS()[0].ss, fresh.ComputeTermSS()[0].ss);

  // And a decomposition from scratch after it takes the grown one over.
  OoHouseDecomposition again(OoColumnIndexedMatrix(input.x), ToArray(input.y));
  EXPECT_EQ(again.GetCoefficients(true), b);
  const arma::vec expected = arma::solve(input.x.t() * input.x, input.x.t() * input.y);
  for (arma::uword i = 0; i < expected.n_elem; ++i) EXPECT_NEAR(b[i], expected(i), 1e-9) << i;
}

TEST(OoHouseDecomposition, ASecondResponseOnTheSameModelColumnsGetsTheNumbersOfAFactorizationFromScratch) {
  // The fit factors the model columns the effects list factored, with the
  // response centred: the kept model part is taken over and only the new
  // response is reflected. Recording sequential sums of squares always
  // factors afresh, which gives the reference.
  const KeptInput input = LargeInputWithADependentColumn();
  OoHouseDecomposition(OoColumnIndexedMatrix(input.x), ToArray(input.y)).Factor();
  const arma::vec centred = input.y - arma::mean(input.y);
  OoHouseDecomposition reference(OoColumnIndexedMatrix(input.x), ToArray(centred), true);
  const std::vector<double> b = reference.GetCoefficients(true);
  const std::vector<double> qty = reference.GetTransformedResponse();

  OoHouseDecomposition second(OoColumnIndexedMatrix(input.x), ToArray(centred));
  EXPECT_EQ(second.GetCoefficients(true), b);
  EXPECT_EQ(second.GetTransformedResponse(), qty);
  EXPECT_EQ(second.GetModelColumnCount(), 15u);
  EXPECT_TRUE(second.GetModel().IsAliased(8));
  EXPECT_EQ(second.ComputeTermSS()[0].ss, reference.ComputeTermSS()[0].ss);
  EXPECT_TRUE(arma::approx_equal(second.GetRInverse(), reference.GetRInverse(), "absdiff", 0.0));

  // The normal equations of the estimable columns with the centred response.
  arma::mat estimable = input.x;
  estimable.shed_col(8);
  const arma::vec expected = arma::solve(estimable.t() * estimable, estimable.t() * centred);
  const std::vector<double> compact = second.GetCoefficients(false);
  for (arma::uword i = 0; i < expected.n_elem; ++i) EXPECT_NEAR(compact[i], expected(i), 1e-9) << i;
}

#include "analysis/regression/OoHouseTermDecomposition.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

OoFloatArray ToArray(const arma::vec& v) {
  OoFloatArray a;
  for (double x : v) a.push_back(x);
  return a;
}

std::shared_ptr<OoRegressionTerm> Term(std::int64_t first, int count) {
  return std::make_shared<OoRegressionTerm>(OoModelTerm("A"), first, count);
}

// The full quadratic in two factors over the 3^2 factorial: intercept (0),
// A and B (1, 2), AB (3), A^2 and B^2 (4, 5), with a response.
arma::mat Quadratic() {
  arma::mat x(9, 6);
  arma::uword r = 0;
  for (int b = -1; b <= 1; ++b)
    for (int a = -1; a <= 1; ++a, ++r) {
      x(r, 0) = 1.0;
      x(r, 1) = a;
      x(r, 2) = b;
      x(r, 3) = a * b;
      x(r, 4) = a * a;
      x(r, 5) = b * b;
    }
  return x;
}
const arma::vec kY{4.1, 6.3, 7.2, 5.0, 8.8, 9.1, 4.4, 7.9, 11.6};

// Residual sum of squares of y on the given columns of x (independent
// least squares through the library's solver).
double ResidualSS(const arma::mat& x, const arma::uvec& columns, const arma::vec& y) {
  const arma::mat xs = x.cols(columns);
  const arma::vec r = y - xs * arma::solve(xs, y);
  return arma::dot(r, r);
}

}  // namespace

TEST(OoHouseTermDecomposition, DropAndRestoreATermGivesTheSameResidual) {
  const arma::mat x = Quadratic();
  OoHouseTermDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  const double full = d.ComputeTermSS()[0].ss;
  EXPECT_NEAR(full, ResidualSS(x, arma::regspace<arma::uvec>(0, 5), kY), 1e-10);

  // The two linear columns as one term.
  const auto linear = Term(1, 2);
  d.SaveColumnMap();
  EXPECT_TRUE(d.DropTermColumns(linear, false));
  EXPECT_EQ(d.GetModelColumnCount(), 4u);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, ResidualSS(x, arma::uvec{0, 3, 4, 5}, kY), 1e-10);
  EXPECT_FALSE(d.DropTermColumns(linear, false));  // nothing left to drop
  d.RestoreColumns();
  EXPECT_EQ(d.GetModelColumnCount(), 6u);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, full, 1e-12 * full);
  EXPECT_EQ(d.GetExtraColumnCount(), 1u);  // the response stays

  // Dropping and adding the term back by hand.
  EXPECT_TRUE(d.DropTermColumns(linear, false));
  EXPECT_TRUE(d.AddTermColumns(linear));
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, full, 1e-12 * full);
}

TEST(OoHouseTermDecomposition, DroppingTheLastTermRefactorsOnlyFromIt) {
  const arma::mat x = Quadratic();
  OoHouseTermDecomposition d(OoColumnIndexedMatrix(x), ToArray(kY));
  d.Factor();
  d.DropTermColumns(Term(4, 2), false);
  EXPECT_EQ(d.GetFactoredCount(), 4);
  d.DropTermColumns(Term(1, 2), false);
  EXPECT_EQ(d.GetFactoredCount(), 1);
}

TEST(OoHouseTermDecomposition, DroppedColumnsKeptAsExtras) {
  // Without a response: the term's columns after projection on the remaining
  // model, then gone again once the column set is restored.
  const arma::mat x = Quadratic();
  OoHouseTermDecomposition d{OoColumnIndexedMatrix(x)};
  d.Factor();
  d.SaveColumnMap();
  d.DropTermColumns(Term(4, 2), true);
  EXPECT_TRUE(d.ExtrasAdded());
  const std::vector<OoSumSquares> ss = d.ComputeTermSS();
  ASSERT_EQ(ss.size(), 2u);
  const arma::uvec rest{0, 1, 2, 3};
  // A^2 on I, A, B, AB: the squares (1, 0, 1) less their mean 2/3 in each of
  // three rows of A levels: 9 * (2/9) = 2 (the same for B^2).
  EXPECT_NEAR(ss[0].ss, ResidualSS(x, rest, x.col(4)), 1e-12);
  EXPECT_NEAR(ss[0].ss, 2.0, 1e-12);
  EXPECT_NEAR(ss[1].ss, 2.0, 1e-12);
  EXPECT_EQ(ss[0].df, 5);
  d.RestoreColumns();
  EXPECT_EQ(d.GetModelColumnCount(), 6u);
  EXPECT_EQ(d.GetExtraColumnCount(), 0u);
  EXPECT_TRUE(d.ComputeTermSS().empty());

  // With a response, extras added after a save take the response with them.
  OoHouseTermDecomposition r(OoColumnIndexedMatrix(x), ToArray(kY));
  r.SaveColumnMap();
  r.AddExtraColumns(arma::mat(x.col(3)));
  r.RestoreColumns();
  EXPECT_EQ(r.GetExtraColumnCount(), 0u);
  EXPECT_TRUE(r.ComputeTermSS().empty());
}

TEST(OoHouseTermDecomposition, TermWithAnAliasedColumnGetsOnlyItsOtherColumnsBack) {
  // Columns: intercept, x, and a two-column term whose first column repeats
  // the intercept.
  arma::mat x(5, 4);
  for (arma::uword i = 0; i < 5; ++i) {
    x(i, 0) = 1.0;
    x(i, 1) = static_cast<double>(i);
    x(i, 2) = 1.0;
    x(i, 3) = static_cast<double>(i * i);
  }
  const arma::vec y{1.0, 2.0, 5.0, 10.0, 17.0};  // 1 + x^2
  OoHouseTermDecomposition d(OoColumnIndexedMatrix(x), ToArray(y));
  d.Factor();
  EXPECT_TRUE(d.GetWork().IsAliased(2));
  EXPECT_EQ(d.GetModelColumnCount(), 3u);

  const auto term = Term(2, 2);
  d.SaveColumnMap();
  EXPECT_TRUE(d.DropTermColumns(term, false));
  EXPECT_EQ(d.GetModelColumnCount(), 2u);
  EXPECT_TRUE(d.AddTermColumns(term));
  EXPECT_EQ(d.GetModelColumnCount(), 3u);
  EXPECT_EQ(d.GetModel().GetPosition(2), -1);
  EXPECT_EQ(d.GetModel().GetPosition(3), 2);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, 0.0, 1e-20);
  d.RestoreColumns();
  EXPECT_EQ(d.GetModelColumnCount(), 3u);
}

// A decomposition that follows its matrix as columns are appended and taken
// out gives the residual of independent least squares on the columns left,
// and the very numbers of a decomposition made afresh on the grown matrix.
TEST(OoHouseTermDecomposition, FollowingAGrownMatrixMatchesAFreshDecomposition) {
  const arma::mat x = Quadratic();
  OoColumnIndexedMatrix grown(arma::mat(x.cols(0, 2)));
  OoHouseTermDecomposition d(grown, ToArray(kY));
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, ResidualSS(x, arma::uvec{0, 1, 2}, kY), 1e-10);

  // AB, A^2 and B^2 appended; the factorization of I, A, B stays.
  grown.AppendColumns(arma::mat(x.cols(3, 5)));
  d.FollowGrownMatrix(grown);
  EXPECT_EQ(d.GetModelColumnCount(), 6u);
  EXPECT_EQ(d.GetFactoredCount(), 3);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, ResidualSS(x, arma::regspace<arma::uvec>(0, 5), kY), 1e-10);
  OoHouseTermDecomposition fresh(grown, ToArray(kY));
  EXPECT_EQ(d.ComputeTermSS()[0].ss, fresh.ComputeTermSS()[0].ss);
  EXPECT_EQ(d.GetCoefficients(true), fresh.GetCoefficients(true));

  // B taken out of the matrix as aliased: the decomposition refactors from it.
  grown.DropColumn(2, true);
  d.FollowGrownMatrix(grown);
  EXPECT_EQ(d.GetModelColumnCount(), 5u);
  EXPECT_TRUE(d.GetWork().IsAliased(2));
  EXPECT_EQ(d.GetFactoredCount(), 2);
  EXPECT_NEAR(d.ComputeTermSS()[0].ss, ResidualSS(x, arma::uvec{0, 1, 3, 4, 5}, kY), 1e-10);
  OoHouseTermDecomposition cut(grown, ToArray(kY));
  EXPECT_EQ(d.ComputeTermSS()[0].ss, cut.ComputeTermSS()[0].ss);
  EXPECT_EQ(d.GetCoefficients(true), cut.GetCoefficients(true));
}

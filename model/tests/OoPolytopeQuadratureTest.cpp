#include "model/space/OoPolytopeQuadrature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double Factorial(int n) { return std::tgamma(n + 1.0); }

// The rule's average of the monomial with the given exponents.
double Average(const OoPolytopeQuadrature& rule, const std::vector<int>& exponents) {
  double sum = 0.0;
  for (arma::uword p = 0; p < rule.Points().n_cols; ++p) {
    double term = rule.Weights()(p);
    for (std::size_t j = 0; j < exponents.size(); ++j) term *= std::pow(rule.Points()(j, p), exponents[j]);
    sum += term;
  }
  return sum;
}

// Rows a x <= b from a list of (coefficients, limit).
struct Rows {
  arma::mat A;
  arma::vec b;
};

Rows MakeRows(const std::vector<std::pair<std::vector<double>, double>>& rows) {
  Rows out{arma::mat(rows.size(), rows.front().first.size()), arma::vec(rows.size())};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = 0; j < rows[i].first.size(); ++j) out.A(i, j) = rows[i].first[j];
    out.b(i) = rows[i].second;
  }
  return out;
}

// The box [-1, 1]^k.
Rows Box(int k) {
  std::vector<std::pair<std::vector<double>, double>> rows;
  for (int j = 0; j < k; ++j) {
    std::vector<double> up(static_cast<std::size_t>(k), 0.0);
    up[static_cast<std::size_t>(j)] = 1.0;
    std::vector<double> down = up;
    down[static_cast<std::size_t>(j)] = -1.0;
    rows.push_back({up, 1.0});
    rows.push_back({down, 1.0});
  }
  return MakeRows(rows);
}

Rows WithRow(Rows rows, const std::vector<double>& a, double b) {
  rows.A.insert_rows(rows.A.n_rows, arma::rowvec(a));
  rows.b.insert_rows(rows.b.n_elem, arma::vec{b});
  return rows;
}

// Every exponent vector of the given length and total degree at most degree.
void ExponentsUpTo(std::size_t length, int degree, std::vector<int>& current, std::vector<std::vector<int>>& out) {
  if (current.size() == length) {
    out.push_back(current);
    return;
  }
  for (int e = 0; e <= degree; ++e) {
    current.push_back(e);
    ExponentsUpTo(length, degree - e, current, out);
    current.pop_back();
  }
}

}  // namespace

// Over a simplex of dimension n the average of the barycentric monomial
// lambda^alpha is n! alpha! / (n + |alpha|)! (the Dirichlet integral): every
// rule meets it up to its degree 2s + 1.
TEST(OoPolytopeQuadrature, SimplexRulesAverageBarycentricMonomialsExactly) {
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {5, 2}};
  for (const auto& [n, s] : cases) {
    SCOPED_TRACE(testing::Message() << "n = " << n << ", s = " << s);
    arma::mat lambda;
    arma::vec weights;
    OoPolytopeQuadrature::SimplexRule(n, s, lambda, weights);
    EXPECT_NEAR(arma::accu(weights), 1.0, 1e-13);
    std::vector<std::vector<int>> exponents;
    std::vector<int> current;
    ExponentsUpTo(static_cast<std::size_t>(n + 1), 2 * s + 1, current, exponents);
    for (const std::vector<int>& alpha : exponents) {
      double expected = Factorial(n);
      int total = 0;
      for (int a : alpha) {
        expected *= Factorial(a);
        total += a;
      }
      expected /= Factorial(n + total);
      double got = 0.0;
      for (arma::uword p = 0; p < lambda.n_cols; ++p) {
        double term = weights(p);
        for (std::size_t j = 0; j < alpha.size(); ++j) term *= std::pow(lambda(j, p), alpha[j]);
        got += term;
      }
      EXPECT_NEAR(got, expected, 1e-13);
    }
  }
}

// Regions worked by hand, each monomial's average over the region.
struct RegionCase {
  const char* name;
  Rows rows;
  int degree;
  int dimension;
  double volume;
  std::vector<std::pair<std::vector<int>, double>> averages;
};

TEST(OoPolytopeQuadrature, AveragesMonomialsOverRegionsWorkedByHand) {
  const std::vector<RegionCase> cases = {
      // The triangle x, y >= 0, x + y <= 1: the integral of x^a y^b is
      // a! b! / (a + b + 2)!, the area 1/2.
      {"triangle",
       MakeRows({{{-1, 0}, 0}, {{0, -1}, 0}, {{1, 1}, 1}}),
       4,
       2,
       0.5,
       {{{1, 0}, 1.0 / 3}, {{2, 0}, 1.0 / 6}, {{1, 1}, 1.0 / 12}, {{2, 2}, 1.0 / 90}, {{3, 1}, 1.0 / 60}}},
      // [-1, 1]^2 less the corner x + y > 1 (area 7/2): the integral of x is
      // 2 * (-1/2) + (1 - 1/3) = -1/3, of x^2 is 2/3 + (2/3 - 1/4) = 13/12, of
      // xy is 0 + the integral over 0..1 of x ((1 - x)^2 - 1) / 2 = -5/24.
      {"cut square",
       WithRow(Box(2), {1, 1}, 1),
       2,
       2,
       3.5,
       {{{0, 0}, 1.0}, {{1, 0}, -2.0 / 21}, {{2, 0}, 13.0 / 42}, {{1, 1}, -5.0 / 84}}},
      // The box [-1, 1]^3: the average of x^2k is 1 / (2k + 1).
      {"cube", Box(3), 6, 3, 8.0, {{{2, 2, 2}, 1.0 / 27}, {{4, 0, 0}, 0.2}, {{2, 0, 4}, 1.0 / 15}, {{1, 2, 0}, 0.0}}},
      // The segment x + y = 1 in [0, 1]^2, of length sqrt 2: x runs evenly
      // over 0..1.
      {"segment",
       MakeRows({{{-1, 0}, 0}, {{0, -1}, 0}, {{1, 0}, 1}, {{0, 1}, 1}, {{1, 1}, 1}, {{-1, -1}, -1}}),
       2,
       1,
       std::sqrt(2.0),
       {{{1, 0}, 0.5}, {{2, 0}, 1.0 / 3}, {{1, 1}, 1.0 / 6}}},
  };
  for (const RegionCase& region : cases) {
    SCOPED_TRACE(region.name);
    OoPolytopeQuadrature rule;
    ASSERT_TRUE(rule.Build(region.rows.A, region.rows.b, region.degree));
    EXPECT_EQ(rule.Dimension(), region.dimension);
    EXPECT_NEAR(rule.Volume(), region.volume, 1e-12);
    EXPECT_NEAR(arma::accu(rule.Weights()), 1.0, 1e-12);
    for (const auto& [exponents, expected] : region.averages) EXPECT_NEAR(Average(rule, exponents), expected, 1e-13);
  }
}

// [-1, 1]^3 under A + B <= 1 has 10 vertices and volume 7; the integral of
// A^2 B^2 over its (A, B) section is 1/3 * 2/3 for A in -1..0 plus, for A in
// 0..1, the integral of A^2 ((1 - A)^3 + 1) / 3, that is (1/60 + 1/3) / 3 =
// 7/60: 61/180, times 2 for C, over 7 gives 61/630 (R: 2 * (integrate(f, -1,
// 0) + integrate(f, 0, 1)) / 7 with f <- function(a) a^2 * ((pmin(1, 1 - a))^3
// + 1) / 3 gives 0.096825396825397).
TEST(OoPolytopeQuadrature, TheCubeCutByAPlaneHasItsVerticesAndMoments) {
  OoPolytopeQuadrature rule;
  ASSERT_TRUE(rule.Build(WithRow(Box(3), {1, 1, 0}, 1).A, WithRow(Box(3), {1, 1, 0}, 1).b, 4));
  EXPECT_EQ(rule.Vertices().n_cols, 10u);
  EXPECT_NEAR(rule.Volume(), 7.0, 1e-12);
  EXPECT_NEAR(Average(rule, {2, 2, 0}), 61.0 / 630, 1e-13);
}

TEST(OoPolytopeQuadrature, AnEmptyRegionHasNoRule) {
  OoPolytopeQuadrature rule;
  EXPECT_FALSE(rule.Build(WithRow(Box(2), {1, 1}, -3).A, WithRow(Box(2), {1, 1}, -3).b, 2));
  EXPECT_EQ(rule.Points().n_cols, 0u);
  EXPECT_EQ(rule.Volume(), 0.0);
}

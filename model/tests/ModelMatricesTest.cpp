// Model matrices: term rows over many points, single-point rows, contrast
// ordering, block columns, term rows with given contrasts, moment-matrix block
// rows and region means.
#include "model/space/OoModelSpace.h"

#include "factors/response/OoPreanalysis.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "model/tests/ModelTestSupport.h"
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using model_test::Categoric;
using model_test::Component;
using model_test::Numeric;

namespace {

// A points matrix: one OoMatrix column per factor, one row per point.
OoMatrix Points(const std::vector<std::vector<double>>& points) {
  // OoMatrix takes the column count first, and Set and Get take the column before the row. The
  // width comes from the first point, so no later point may be longer. No points give a 0 by 0
  // matrix.
  OoMatrix m(points.empty() ? 0 : points[0].size(), points.size());
  for (std::size_t p = 0; p < points.size(); ++p)
    for (std::size_t f = 0; f < points[p].size(); ++f) m.Set(f, p, points[p][f]);
  return m;
}

// A plain vector lets EXPECT_EQ compare the length and every value exactly.
std::vector<double> Values(const OoFloatArray& a) { return std::vector<double>(a.begin(), a.end()); }

}  // namespace

// An inverse power uses its factor: the term has its column in the count and
// in the row, so the row holds exactly the columns the count gives.
TEST(ModelMatricesTest, InverseTermsHaveTheirColumns) {
  const OoModelSpace space({Numeric(), Numeric(), Numeric()});
  const OoModelTerm inverseB(OoTerm::FromExponents({0, -1}));
  const OoModelTerm farInverseB(OoTerm::FromExponents({0, -32767}));
  // The exponent list may be shorter than the factor list; factors past its end count as absent.
  // With B added as a second monomial the term is 1/A + B, which still takes one column, since
  // monomials are summed within a term.
  OoModelTerm inverseAPlusB(OoTerm::FromExponents({-1}));
  inverseAPlusB.AddMonomial(OoTerm::FromExponents({0, 1}));
  EXPECT_EQ(space.GetTermColumnCount(inverseB), 1);
  EXPECT_EQ(space.GetTermColumnCount(farInverseB), 1);
  EXPECT_EQ(space.GetTermColumnCount(inverseAPlusB), 1);

  OoUserModel model;
  for (const OoModelTerm& t : {OoModelTerm("Intercept"), inverseB, OoModelTerm("A"), OoModelTerm("C"),
                               OoModelTerm("AC"), inverseAPlusB, OoModelTerm::OfKind(kTermCurvature)})
    model.AddTerm(t);
  // Seven terms give six columns, because the curvature term has none. A count that included it
  // would not match the row below.
  ASSERT_EQ(space.CountModelColumns(model, kAllChangeClasses), 6);
  OoFloatArray row;
  space.ModelRow(model, OoFloatArray{2, 0.5, -4}, row);
  // At A = 2, B = 0.5, C = -4: 1, 1/0.5, 2, -4, 2 * -4, 1/2 + 0.5.
  EXPECT_EQ(Values(row), (std::vector<double>{1, 2, 2, -4, -8, 1}));
}

TEST(ModelMatricesTest, NumericRowsAndShape) {
  const OoModelSpace space({Numeric(), Numeric()});
  const OoUserModel model("Intercept A B AB A^2");
  OoFloatArray row;
  space.ModelRow(model, OoFloatArray{0.5, -0.3}, row);
  ASSERT_EQ(row.size(), 5u);
  const double expected[] = {1, 0.5, -0.3, -0.15, 0.25};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(row[i], expected[i]);

  const OoMatrix points = Points({{0.5, -0.3}, {-1, 1}, {0.2, 0.4}});
  OoMatrix X;
  OoModelMatrixShape shape;
  // The intercept takes column 0 and the other terms follow in model order. The final 0 keeps the
  // point values as given, while the 2 in ActualUnitsAndCoefficients converts them to actual
  // units.
  space.BuildModelMatrix(shape, points, model, kModelColumnsTerms, X, nullptr, nullptr, 0);
  EXPECT_EQ(shape.interceptColumn, 0);
  EXPECT_EQ(shape.firstModelColumn, 1);
  EXPECT_EQ(shape.modelColumnCount, 4);
  ASSERT_EQ(X.GetColumnCount(), 5u);
  ASSERT_EQ(X.GetRowCount(), 3u);
  for (std::uint64_t p = 0; p < 3; ++p) {
    const double a = points.Get(0, p);
    const double b = points.Get(1, p);
    const double want[] = {1, a, b, a * b, a * a};
    for (std::uint64_t c = 0; c < 5; ++c) EXPECT_DOUBLE_EQ(X.Get(c, p), want[c]) << c << " " << p;
  }

  // An empty model: a row of ones and no model columns.
  space.BuildModelMatrix(shape, points, OoUserModel(), kModelColumnsTerms, X, nullptr, nullptr, 0);
  // With no terms the matrix still gets its column of ones, and -1 marks the missing first model
  // column. ModelRow has no such fallback and throws for an empty model.
  EXPECT_EQ(shape.modelColumnCount, 0);
  EXPECT_EQ(shape.firstModelColumn, -1);
  EXPECT_EQ(X.GetColumnCount(), 1u);
  EXPECT_THROW(space.ModelRow(OoUserModel(), OoFloatArray{0, 0}, row), std::runtime_error);
}

TEST(ModelMatricesTest, ActualUnitsAndCoefficients) {
  OoFactorInfo a = Numeric();
  a.low = 10;
  a.high = 20;
  const OoModelSpace space({a, Numeric()});
  // AB(A - B) holds A^2B and -AB^2.
  const OoUserModel model("A AB(A-B)");
  const OoMatrix points = Points({{0.5, -0.5}});
  OoMatrix X;
  // Each factor is converted before the powers and products are formed. Coded 0.5 on 10 .. 20 is
  // 15 + 0.5 * 5 = 17.5, so the second column is 17.5^2 * -0.5 - 17.5 * 0.25 = -157.5.
  space.BuildModelColumns(points, model, X, 2);
  ASSERT_EQ(X.GetColumnCount(), 2u);
  EXPECT_DOUBLE_EQ(X.Get(0, 0), 17.5);
  // B keeps -0.5 in actual units (-1 .. 1).
  EXPECT_DOUBLE_EQ(X.Get(1, 0), 17.5 * 17.5 * -0.5 - 17.5 * 0.25);
}

TEST(ModelMatricesTest, CategoricColumnsLowestFactorFastest) {
  const OoModelSpace space({Categoric(3), Categoric(4)});
  const OoUserModel model("AB");
  const OoFactorInfo& A = space.GetFactor(0);
  const OoFactorInfo& B = space.GetFactor(1);
  std::vector<std::vector<double>> all;
  // B runs in the outer loop, so the twelve points cover every pair of levels once.
  for (int b = 0; b < 4; ++b)
    for (int a = 0; a < 3; ++a) all.push_back({double(a), double(b)});
  OoMatrix X;
  space.BuildModelColumns(Points(all), model, X, 0);
  ASSERT_EQ(X.GetColumnCount(), 6u);
  for (std::size_t p = 0; p < all.size(); ++p) {
    const int a = int(all[p][0]);
    const int b = int(all[p][1]);
    OoFloatArray row;
    space.ModelRow(model, OoFloatArray{all[p][0], all[p][1]}, row);
    ASSERT_EQ(row.size(), 6u);
    for (int q = 0; q < 6; ++q) {
      // The factors have 2 and 3 contrasts, hence 6 columns. The remainder by 2 picks A's contrast
      // and the quotient B's: column 3 is A's contrast 1 times B's contrast 1.
      const double want = A.GetContrast(q % 2, a) * B.GetContrast(q / 2, b);
      EXPECT_DOUBLE_EQ(X.Get(q, p), want) << "column " << q << " a" << a << " b" << b;
      EXPECT_DOUBLE_EQ(row[q], want);
    }
  }
}

// Many points at once: each row the one ModelRow gives, categoric contrast
// columns, "Average over" (-2) and numeric products included.
TEST(ModelMatricesTest, ModelRowsOfManyPoints) {
  const OoModelSpace space({Categoric(3), Numeric()});
  const OoFactorInfo& A = space.GetFactor(0);
  const OoUserModel model("Intercept A B AB B^2");
  const std::vector<OoFloatArray> points{OoFloatArray{0, 0.5}, OoFloatArray{2, -1}, OoFloatArray{-2.0, 0.3}};
  // ModelRows reads the points through pointers, so the vector they point into must not grow or go
  // away before the calls are done.
  const std::vector<const IRealArray*> pointers{&points[0], &points[1], &points[2]};
  std::vector<OoFloatArray> rows;
  space.ModelRows(model, pointers, rows);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t p = 0; p < points.size(); ++p) {
    const double b = points[p][1];
    // The third point holds -2 for A, which is no level. Level -1 stands for it here and makes
    // each of its contrasts 0, so A and AB drop out of that row.
    const int level = p == 2 ? -1 : int(points[p][0]);
    auto contrast = [&](int q) { return level < 0 ? 0.0 : A.GetContrast(q, level); };
    // The model has 1 + 2 + 1 + 2 + 1 = 7 columns. A takes two, and AB takes one for each contrast
    // of A.
    const std::vector<double> want{1, contrast(0), contrast(1), b, contrast(0) * b, contrast(1) * b, b * b};
    EXPECT_EQ(Values(rows[p]), want) << "point " << p;
    OoFloatArray one;
    space.ModelRow(model, points[p], one);
    EXPECT_EQ(Values(rows[p]), Values(one)) << "point " << p;
  }
  EXPECT_THROW(space.ModelRows(OoUserModel(), pointers, rows), std::runtime_error);
}

TEST(ModelMatricesTest, CategoricLevelsAndAverageOver) {
  const OoModelSpace space({Categoric(3), Numeric()});
  OoFloatArray row;
  space.ModelRow(OoUserModel("A"), OoFloatArray{2, 0.5}, row);
  // Three levels have two contrasts: level 0 gives (1, 0), level 1 gives (0, 1) and the last level
  // (-1, -1).
  EXPECT_EQ(Values(row), (std::vector<double>{-1, -1}));
  space.ModelRow(OoUserModel("A"), OoFloatArray{-2.0, 0.5}, row);
  // Averaging over the levels gives (1 + 0 - 1) / 3 = 0 for each contrast, which is why -2 yields
  // zeros.
  EXPECT_EQ(Values(row), (std::vector<double>{0, 0}));
  // A numeric factor crossed with the categoric one.
  space.ModelRow(OoUserModel("Intercept AB"), OoFloatArray{0, 0.5}, row);
  EXPECT_EQ(Values(row), (std::vector<double>{1, 0.5, 0}));
  OoMatrix X;
  space.BuildModelColumns(Points({{0, 0.5}, {2, -1}}), OoUserModel("Intercept AB"), X, 0);
  // BuildModelColumns leaves the intercept out even though the model names it, so column 0 is AB's
  // first contrast, whereas the ModelRow result above starts with the 1.
  EXPECT_EQ(X.Get(0, 0), 0.5);
  EXPECT_EQ(X.Get(1, 0), 0.0);
  // The second point is the last level with B = -1, so both columns are -1 * -1 = 1.
  EXPECT_EQ(X.Get(0, 1), 1.0);
  EXPECT_EQ(X.Get(1, 1), 1.0);

  // A single-level categoric factor has no columns in the row either.
  const OoModelSpace single({Categoric(1), Numeric()});
  single.ModelRow(OoUserModel("Intercept A B"), OoFloatArray{0, 0.5}, row);
  EXPECT_EQ(Values(row), (std::vector<double>{1, 0.5}));
}

TEST(ModelMatricesTest, TwoBlocksAreFlipped) {
  OoFactor block;
  block.MakeCategoric(2, true);
  // The factor itself codes the first block -1 and the second +1. The block columns come out with
  // the opposite sign, so run 0 in the first block gives +1 below.
  block.SetContrastMatrix(OoMatrix(std::vector<std::vector<double>>{{-1}, {1}}), false);
  block.assign({0, 1, 1});
  OoPreanalysis runs;
  runs.usedRunCount = 3;
  runs.usedRuns = {0, 1, 2};
  // Entry i is the place of run i in the run order: run 0 comes last. Sorting gives the runs 1, 2,
  // 0 and so the column -1, -1, +1.
  runs.usedRunOrders = {2, 0, 1};
  const OoModelSpace space({Numeric()});
  OoMatrix columns;
  space.BuildBlockColumns(runs, columns, block, false);
  ASSERT_EQ(columns.GetColumnCount(), 1u);
  ASSERT_EQ(columns.GetRowCount(), 3u);
  EXPECT_EQ(columns.Get(0, 0), 1.0);
  EXPECT_EQ(columns.Get(0, 1), -1.0);
  // Sorted: the runs in run order 1, 2, 0.
  space.BuildBlockColumns(runs, columns, block, true);
  EXPECT_EQ(columns.Get(0, 0), -1.0);
  EXPECT_EQ(columns.Get(0, 2), 1.0);

  OoMatrix X;
  OoModelMatrixShape shape;
  space.BuildModelMatrix(shape, Points({{0.1}, {0.2}, {0.3}}), OoUserModel("Intercept A"),
                         kModelColumnsBlocks | kModelColumnsTerms, X, &runs, &block, 0);
  // Blocks sit between the intercept and the model terms, so the first term column moves from 1 to
  // 2. Code that reads the matrix should take the positions from the shape.
  EXPECT_EQ(shape.firstBlockColumn, 1);
  EXPECT_EQ(shape.blockColumnCount, 1);
  EXPECT_EQ(shape.firstModelColumn, 2);
  ASSERT_EQ(X.GetColumnCount(), 3u);
  EXPECT_EQ(X.Get(1, 0), 1.0);
  EXPECT_DOUBLE_EQ(X.Get(2, 2), 0.3);

  // One block has no degrees of freedom: no block columns.
  OoFactor single;
  single.MakeCategoric(1, true);
  single.assign({0, 0, 0});
  space.BuildModelMatrix(shape, Points({{0.1}, {0.2}, {0.3}}), OoUserModel("Intercept A"),
                         kModelColumnsBlocks | kModelColumnsTerms, X, &runs, &single, 0);
  // The block flag is still set, but with a single block the shape reports 0 columns and -1, and
  // the terms move back to follow the intercept.
  EXPECT_EQ(shape.blockColumnCount, 0);
  EXPECT_EQ(shape.firstBlockColumn, -1);
  EXPECT_EQ(X.GetColumnCount(), 2u);
}

TEST(ModelMatricesTest, TermRowsWithGivenContrasts) {
  const OoModelSpace space({Categoric(3), Numeric()});
  // There is one entry per factor, indexed as in the space. The numeric factor's entry stays an
  // empty matrix, since its value is used directly.
  std::vector<OoMatrix> contrasts(2);
  contrasts[0] = *space.GetFactor(0).GetContrastMatrix(true);
  arma::rowvec row;
  space.TermRowAt(OoModelTerm("AB"), OoFloatArray{1, 0.5}, row, contrasts);
  ASSERT_EQ(row.n_elem, 2u);
  // Level 1 has the contrasts (0, 1); times 0.5 that is (0, 0.5).
  EXPECT_DOUBLE_EQ(row[0], 0.0);
  EXPECT_DOUBLE_EQ(row[1], 0.5);
  arma::mat M;
  space.BuildTermMatrix(OoModelTerm("AB"), M, contrasts, Points({{0, 0.5}, {2, -1}}), 0, false, nullptr);
  ASSERT_EQ(M.n_rows, 2u);
  ASSERT_EQ(M.n_cols, 2u);
  // The arma matrix is indexed by point and then column, the reverse of OoMatrix. M(0, 0) is 1 *
  // 0.5 from level 0, and M(1, 1) is -1 * -1 from the last level.
  EXPECT_DOUBLE_EQ(M(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(M(1, 1), 1.0);
  space.TermRowAt(OoModelTerm("Intercept"), OoFloatArray{1, 0.5}, row, contrasts);
  ASSERT_EQ(row.n_elem, 1u);
  EXPECT_DOUBLE_EQ(row[0], 1.0);
}

TEST(ModelMatricesTest, BlockRowsAndLevelMoments) {
  OoMatrix m(2);  // identity
  // Three blocks need 3 - 1 = 2 rows and columns. They go in after the first, so the identity's
  // second diagonal entry moves from (1, 1) to (3, 3).
  OoModelSpace::InsertBlockRowsAndColumns(m, 3, true);
  ASSERT_EQ(m.GetColumnCount(), 4u);
  ASSERT_EQ(m.GetRowCount(), 4u);
  EXPECT_EQ(m.Get(0, 0), 1.0);
  EXPECT_EQ(m.Get(3, 3), 1.0);
  // Get takes the column first, so this reads the whole of new column 1 and new row 2. Their
  // diagonal entries are 0 too, not 1.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.Get(1, i), 0.0);
    EXPECT_EQ(m.Get(i, 2), 0.0);
  }
  // One block needs no columns, so the matrix stays as it was.
  OoModelSpace::InsertBlockRowsAndColumns(m, 1, true);
  EXPECT_EQ(m.GetColumnCount(), 4u);

  OoMatrix q;
  MakeLevelMomentMatrix(3, q);
  ASSERT_EQ(q.GetColumnCount(), 3u);
  // The values fit three contrasts of a four-level factor averaged over its levels. A contrast is
  // 1 at its own level and -1 at the last, so its square averages 2/4. Two different contrasts are
  // both nonzero only at the last level, giving 1/4.
  EXPECT_DOUBLE_EQ(q.Get(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(q.Get(1, 0), 0.25);
}

TEST(ModelMatricesTest, RegionMeans) {
  OoFactorInfo held;
  held.heldConstant = true;
  const OoModelSpace numeric({Numeric(), Numeric(), held});
  struct Case {
    const char* term;
    // A coded numeric factor averages over -1 .. 1: odd powers give 0, A^2 gives 1/3 and A^4 gives
    // 1/5. The held factor C counts as 1, so A^2C has the mean of A^2.
    double mean;
  } numericCases[] = {{"A^2", 1.0 / 3},  {"AB", 0.0},  {"A^2B^2", 1.0 / 9},
                      {"A^2C", 1.0 / 3}, {"A^4", 0.2}, {"Intercept", 1.0}};
  for (const Case& c : numericCases) EXPECT_DOUBLE_EQ(OoModelTerm(c.term).GetRegionMean(numeric), c.mean) << c.term;
  EXPECT_DOUBLE_EQ(OoModelTerm::OfKind(kTermBlock).GetRegionMean(numeric), 1.0);

  // Over a simplex of three components the mean is the product of the exponents' factorials
  // divided by 3 * 4 * ..., with one divisor per degree: A^2 gives 2 / (3 * 4) = 1/6 and ABC gives
  // 1 / (3 * 4 * 5) = 1/60. Other factors multiply in separately, so AD^2 is 1/3 * 1/3, and AE is
  // 0 because contrasts average to 0.
  const OoModelSpace mixture({Component(), Component(), Component(), Numeric(), Categoric(3)});
  Case mixtureCases[] = {{"A", 1.0 / 3},
                         {"AB", 1.0 / 12},
                         {"A^2", 1.0 / 6},
                         {"ABC", 1.0 / 60},
                         {"AD^2", 1.0 / 9},
                         {"AE", 0.0},
                         {"A^2B^2C^2", 8.0 / (3 * 4 * 5 * 6 * 7 * 8)}};
  for (const Case& c : mixtureCases) EXPECT_DOUBLE_EQ(OoModelTerm(c.term).GetRegionMean(mixture), c.mean) << c.term;

  // A high power: the rising product no longer fits 32 bits.
  OoTerm big;
  big.SetExponent(0, 12);
  big.SetExponent(1, 12);
  const double mean = big.GetRegionMean(mixture);
  double want = 1.0;
  // This builds 12! squared, and the next loop divides by the 24 values 3 .. 26, one for each
  // degree of A^12B^12.
  for (int k = 2; k <= 12; ++k) want *= k * k;
  for (int k = 0; k < 24; ++k) want /= (3 + k);
  // The mean is only about 1e-9, so the ratio is compared; that makes the tolerance relative.
  EXPECT_NEAR(mean / want, 1.0, 1e-12);
}

// One plan gives the rows of every point: the interaction of two three-level
// factors A and B has four columns (A0 B0, A1 B0, A0 B1, A1 B1), its three-way
// term with the numeric C those four times C.
TEST(ModelMatricesTest, ARowPlanMadeOnceGivesEveryPointsRow) {
  const OoModelSpace space({Categoric(3), Categoric(3), Numeric()});
  const OoFactorInfo& A = space.GetFactor(0);
  const OoFactorInfo& B = space.GetFactor(1);
  const OoUserModel model("Intercept A B C AB ABC");
  const OoModelSpace::RowPlan plan(space, model, 3);
  EXPECT_EQ(plan.GetColumnCount(), 1u + 2 + 2 + 1 + 4 + 4);
  const std::vector<OoFloatArray> points{OoFloatArray{0, 2, 0.5}, OoFloatArray{1, 0, -1}, OoFloatArray{2, 1, 0.25},
                                         OoFloatArray{-2.0, 1, 2}};
  OoFloatArray row;
  for (const OoFloatArray& point : points) {
    const int a = point[0] < 0 ? -1 : static_cast<int>(point[0]);
    const int b = static_cast<int>(point[1]);
    const double c = point[2];
    auto ca = [&](int q) { return a < 0 ? 0.0 : A.GetContrast(q, a); };
    auto cb = [&](int q) { return B.GetContrast(q, b); };
    std::vector<double> want{1, ca(0),         ca(1),         cb(0),         cb(1),
                             c, ca(0) * cb(0), ca(1) * cb(0), ca(0) * cb(1), ca(1) * cb(1)};
    // Entries 6 to 9 are the AB columns just listed, so ABC repeats them in the same order times
    // C. Appending to the vector does not disturb those entries' positions.
    for (int k = 0; k < 4; ++k) want.push_back(want[6 + static_cast<std::size_t>(k)] * c);
    plan.Row(point, row);
    EXPECT_EQ(Values(row), want) << point[0] << " " << point[1];
  }
  // The empty model is refused when the plan is made, before a row is asked for.
  EXPECT_THROW(OoModelSpace::RowPlan(space, OoUserModel(), 3), std::runtime_error);
}

// Initial designs: the point selectors' basis, full-rank random starts from
// candidates, level combinations and the continuous space, fixed rows kept in
// front, and the level-balance and block repairs.
#include "optimal/search/OoBootstrap.h"

#include "factors/factor/OoFactorInfo.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

OoFactorInfo Numeric() { return OoFactorInfo(); }

OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

// Two numeric factors, model (1, A, B): p = 3.
const OoUserModel kLinear("Intercept A B");
const OoModelSpace& TwoNumeric() {
  static const OoModelSpace space({Numeric(), Numeric()});
  return space;
}

// The 3 x 3 grid of the coded square.
std::unique_ptr<OoCandidateWorkMatrix> GridCandidates() {
  auto c = std::make_unique<OoCandidateWorkMatrix>(kLinear, TwoNumeric(), 1);
  c->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, b}, 0);
  return c;
}

std::vector<OoFloatArray> Points(const OoWorkMatrix& m) {
  std::vector<OoFloatArray> out;
  for (int row = 0; row < m.GetRowCount(); ++row) out.push_back(m.GetPoint(row));
  return out;
}

// Rank of the model matrix by Armadillo's SVD.
arma::uword Rank(const OoWorkMatrix& m) { return arma::rank(m.GetModelMatrix()); }

}  // namespace

TEST(OoGramSchmidtSelector, ResidualsAgainstTheBasis) {
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  OoGramSchmidtSelector selector(*m, nullptr, nullptr);
  // Empty basis: |x|^2.
  EXPECT_DOUBLE_EQ(selector.ResidualNormSquared(arma::vec{1, 1, 0}), 2.0);
  selector.AddToBasis(arma::vec{2, 0, 0});
  // (1, 1, 0) less its projection on e1 leaves (0, 1, 0).
  EXPECT_DOUBLE_EQ(selector.ResidualNormSquared(arma::vec{1, 1, 0}), 1.0);
  EXPECT_FALSE(selector.IncreasesRank(arma::vec{-3, 0, 0}));
  EXPECT_TRUE(selector.IncreasesRank(arma::vec{0, 0, 1e-5}));
  // A part without a new direction is not added.
  selector.AddToBasis(arma::vec{5, 0, 0});
  EXPECT_EQ(selector.GetBasisSize(), 1u);
  selector.AddToBasis(arma::vec{1, 1, 0});
  EXPECT_EQ(selector.GetBasisSize(), 2u);
  EXPECT_NEAR(selector.ResidualNormSquared(arma::vec{3, 4, 2}), 4.0, 1e-12);
}

TEST(OoGramSchmidtSelector, RejectedCandidatesBecomeUnavailable) {
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  auto c = GridCandidates();
  OoGramSchmidtSelector selector(*m, c.get(), nullptr);
  // A basis spanning every model row: nothing raises the rank any more.
  selector.AddToBasis(arma::vec{1, 0, 0});
  selector.AddToBasis(arma::vec{0, 1, 0});
  selector.AddToBasis(arma::vec{0, 0, 1});
  SeedThreadRng(2);
  EXPECT_EQ(selector.NextPoint(), -1);
  EXPECT_FALSE(c->HasAvailable());
}

TEST(OoCandidateBootstrap, RandomStartIsFullRankAndRepeatsFromItsSeed) {
  OoCandidateBootstrap bootstrap(GridCandidates());
  std::vector<OoFloatArray> first;
  for (int seed : {1, 7, 1}) {
    auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
    SeedThreadRng(static_cast<std::uint32_t>(seed));
    auto trial = bootstrap.Clone();
    ASSERT_TRUE(SelectInitialPoints(*trial, *m, true)) << seed;
    EXPECT_EQ(m->GetRowCount(), 3);
    EXPECT_EQ(Rank(*m), 3u);
    EXPECT_TRUE(OoBootstrap::IsNonSingular(*m));
    if (first.empty()) {
      first = Points(*m);
    } else if (seed == 1) {
      EXPECT_EQ(Points(*m), first);
    }
  }
}

TEST(OoCandidateBootstrap, FixedRowsComeFirstWithTheirBuildTypes) {
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  // The second fixed row repeats the first and raises no rank.
  m->AddRow(OoFloatArray{0.5, 0.5});
  m->AddRow(OoFloatArray{0.5, 0.5});
  m->SetBuildPointType(0, 3);
  m->SetBuildPointType(1, 2);
  m->SetFixedRowCount(2);
  OoCandidateBootstrap bootstrap(GridCandidates());
  SeedThreadRng(4);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *m, true));
  // One fixed row counts towards p = 3, so two candidates follow both fixed rows.
  ASSERT_EQ(m->GetRowCount(), 4);
  EXPECT_EQ(m->GetPoint(0), (OoFloatArray{0.5, 0.5}));
  EXPECT_EQ(m->GetPoint(1), (OoFloatArray{0.5, 0.5}));
  EXPECT_EQ(m->GetBuildPointType(0), 3);
  EXPECT_EQ(m->GetBuildPointType(1), 2);
  EXPECT_EQ(Rank(*m), 3u);
  EXPECT_EQ(bootstrap.GetCount(), 2u);  // the rows it drew itself
}

TEST(OoCandidateBootstrap, CandidatesOfLowRankFail) {
  auto c = std::make_unique<OoCandidateWorkMatrix>(kLinear, TwoNumeric(), 1);
  c->SetShowProgress(false);
  for (double a : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, 0.0}, 0);  // B never varies
  OoCandidateBootstrap bootstrap(std::move(c));
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  SeedThreadRng(9);
  EXPECT_FALSE(SelectInitialPoints(bootstrap, *m, true));
  EXPECT_EQ(m->GetRowCount(), 2);
}

TEST(OoCoordinateBootstrap, RandomStartIsFullRank) {
  const std::vector<OoFactorInfo> factors = {Numeric(), Numeric()};
  OoCoordinateBootstrap bootstrap(OoRandomPointSampler(factors, OoConstraintList(), OoFloatArray{0.0, 0.0}));
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  SeedThreadRng(3);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *m, true));
  EXPECT_EQ(m->GetRowCount(), 3);
  EXPECT_EQ(Rank(*m), 3u);
}

TEST(OoAllCatBootstrap, RandomAndSystematicStarts) {
  // A at 2 levels, B at 3: p = 1 + 1 + 2 = 4.
  const std::vector<OoFactorInfo> factors = {Categoric(2), Categoric(3)};
  const OoModelSpace space(factors);
  const OoUserModel model("Intercept A B");
  OoAllCatBootstrap bootstrap(factors, {});
  auto m = MakeWorkMatrix(model, space, 1);
  ASSERT_EQ(m->GetModelRowLength(), 4u);
  SeedThreadRng(5);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *m, true));
  EXPECT_EQ(m->GetRowCount(), 4);
  EXPECT_EQ(Rank(*m), 4u);
  // Not random: the level-combination table.
  auto table = MakeWorkMatrix(model, space, 1);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *table, false));
  EXPECT_EQ(Points(*table), (std::vector<OoFloatArray>{{0, 0}, {1, 0}, {0, 1}, {0, 2}}));
}

namespace {

// A at 3 levels, model (1, A): p = 3; the tracker counts A.
std::shared_ptr<OoWorkMatrix> ThreeLevelRows(const std::vector<double>& levels) {
  static const OoModelSpace space({Categoric(3)});
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), space, 1, 0, WorkBuffers({{0.0, 1.0, 2.0}}, 1.0));
  for (double level : levels) m->AddRow(OoFloatArray{level});
  m->SetFixedRowCount(levels.size());
  return m;
}

std::vector<int> LevelCounts(const OoWorkMatrix& m) {
  std::vector<int> counts(3, 0);
  for (int row = 0; row < m.GetRowCount(); ++row) ++counts[static_cast<std::size_t>(m.GetValue(0, row))];
  return counts;
}

}  // namespace

TEST(OoBalancedBootstrap, MovesRunsToUnderUsedLevels) {
  // 4, 1, 1 in 6 runs ends 2, 2, 2; rows 0 and 1 are not to be changed.
  auto m = ThreeLevelRows({0, 0, 0, 0, 1, 2});
  ASSERT_TRUE(OoBootstrap::IsNonSingular(*m));
  OoBalancedBootstrap bootstrap(2);
  SeedThreadRng(6);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *m, false));
  EXPECT_EQ(LevelCounts(*m), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(m->GetValue(0, 0), 0.0);
  EXPECT_EQ(m->GetValue(0, 1), 0.0);
  EXPECT_TRUE(OoBootstrap::IsNonSingular(*m));
}

TEST(OoBalancedBootstrap, RowsBeforeTheFirstChangeableRowStay) {
  // Only the rows at levels 1 and 2 may change, and no change helps.
  auto m = ThreeLevelRows({0, 0, 0, 0, 1, 2});
  OoBalancedBootstrap bootstrap(4);
  SeedThreadRng(6);
  EXPECT_FALSE(SelectInitialPoints(bootstrap, *m, false));
  EXPECT_EQ(LevelCounts(*m), (std::vector<int>{4, 1, 1}));
}

TEST(OoBlockBootstrap, BlocksInRowOrderThenSwappedUntilNonSingular) {
  // (1, A) in 3 blocks: p = 2 + 2 = 4. The first four rows at A = -1 fill
  // block 0, so A is confounded with blocks until labels are swapped.
  static const OoModelSpace space({Numeric()});
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), space, 1);
  for (int row = 0; row < 10; ++row) m->AddRow(OoFloatArray{row < 4 ? -1.0 : 1.0});
  m->SetFixedRowCount(10);
  const arma::mat coding = {{1, 0, -1}, {0, 1, -1}};
  OoBlockBootstrap bootstrap(coding, {}, std::vector<bool>(10, false));
  SeedThreadRng(8);
  ASSERT_TRUE(SelectInitialPoints(bootstrap, *m, false));
  std::vector<int> sizes(3, 0);
  for (int row = 0; row < 10; ++row) ++sizes[static_cast<std::size_t>(m->GetBlockOfRow(row))];
  EXPECT_EQ(sizes, (std::vector<int>{4, 3, 3}));
  EXPECT_EQ(Rank(*m), 4u);
}

TEST(OoBootstrap, OneRowCountsAsNonSingular) {
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  EXPECT_TRUE(OoBootstrap::IsNonSingular(*m));
  m->AddRow(OoFloatArray{0.0, 0.0});
  EXPECT_TRUE(OoBootstrap::IsNonSingular(*m));
  m->AddRow(OoFloatArray{0.0, 0.0});
  EXPECT_FALSE(OoBootstrap::IsNonSingular(*m));
}

TEST(OoEmptyBootstrap, ReloadsTheRowsUnchanged) {
  auto m = MakeWorkMatrix(kLinear, TwoNumeric(), 1);
  m->AddRow(OoFloatArray{1.0, 0.0});
  m->AddRow(OoFloatArray{1.0, 0.0});
  m->SetFixedRowCount(2);
  OoEmptyBootstrap bootstrap;
  EXPECT_TRUE(SelectInitialPoints(bootstrap, *m, false));
  EXPECT_EQ(Points(*m), (std::vector<OoFloatArray>{{1.0, 0.0}, {1.0, 0.0}}));
}

namespace {

OoFactorInfo HardToChange() {
  OoFactorInfo f;
  f.changeClass = kChangeClassHard;
  return f;
}

}  // namespace

TEST(OoRestrictRandomSelector, WholePlotsShareTheirHardToChangeSetting) {
  // A hard to change, B easy; model (1, A, B): the whole-plot columns are
  // those of the intercept and A.
  static const OoModelSpace space({HardToChange(), Numeric()});
  auto m = MakeWorkMatrix(kLinear, space, 1);
  m->SetGroups(2, 4);
  ASSERT_TRUE(m->HasGroups());
  auto c = std::make_unique<OoCandidateWorkMatrix>(kLinear, space, 1);
  c->SetShowProgress(false);
  for (double a : {-1.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) c->AddCandidate(OoFloatArray{a, b}, 0);
  c->BuildGroups();
  {
    OoRestrictRandomSelector selector(*m, c.get(), nullptr);
    EXPECT_EQ(selector.GetWholePlotColumns(), (std::vector<arma::uword>{0, 1}));
    EXPECT_TRUE(arma::approx_equal(selector.WholePlotPart(arma::vec{4, 5, 6}), arma::vec{4, 5}, "absdiff", 0.0));
  }
  OoCandidateBootstrap bootstrap(std::move(c));
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    auto trial = MakeWorkMatrix(kLinear, space, 1);
    trial->SetGroups(2, 4);
    SeedThreadRng(seed);
    ASSERT_TRUE(SelectInitialPoints(*bootstrap.Clone(), *trial, true)) << seed;
    EXPECT_EQ(Rank(*trial), 3u);
    for (int row = 0; row < trial->GetRowCount(); ++row)
      EXPECT_EQ(trial->GetValue(0, row), trial->GetGroupValues(static_cast<int>(trial->GetGroupOfRow(row)))[0]);
  }
}

TEST(OoAllCatBootstrap, ConstraintsNoCombinationMeetsEndTheDraw) {
  // A discrete factor at -1, 0, 1 held to A >= 5: every draw is rejected by
  // the constraint, and the draw still ends.
  OoFactorInfo a;
  a.MakeDiscrete(-1.0, 1.0, OoFloatArray{-1.0, 0.0, 1.0});
  ASSERT_TRUE(a.IsDiscrete());
  OoConstraint atLeast({1.0});
  atLeast.SetAtLeast(5.0);
  const OoModelSpace space({a});
  OoAllCatBootstrap bootstrap({a}, {atLeast});
  auto m = MakeWorkMatrix(OoUserModel("Intercept A"), space, 1);
  SeedThreadRng(12);
  EXPECT_FALSE(SelectInitialPoints(bootstrap, *m, true));
  EXPECT_EQ(m->GetRowCount(), 0);
}

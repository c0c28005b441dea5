// Model-row store: model rows with block entries, categoric contrasts and
// held factors; lazy columns and the version; rows after one factor changed;
// block insertion; nearest points.
#include "optimal/search/OoWorkRows.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <vector>

namespace {

OoFactorInfo Numeric() { return OoFactorInfo(); }

// Nominal categoric. Its contrasts: two levels -1, +1; three levels
// (1, 0), (0, 1), (-1, -1).
OoFactorInfo Categoric(int levels) {
  OoFactorInfo f;
  f.MakeCategoric(levels, true);
  return f;
}

OoFactorInfo Held() {
  OoFactorInfo f;
  f.heldConstant = true;
  return f;
}

void ExpectRow(const arma::vec& row, const std::vector<double>& expected) {
  ASSERT_EQ(row.n_elem, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(row[i], expected[i]) << "entry " << i;
}

}  // namespace

TEST(OoWorkRows, BlockEntriesComeFirst) {
  // Three blocks, model (1, A): p = 2 + 2. Block 1 is e_1, the last block all -1.
  OoWorkRows store(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 3);
  EXPECT_EQ(store.GetRowLength(), 4u);
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5}, 1), {0, 1, 1, 0.5});
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5}, 2), {-1, -1, 1, 0.5});
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5}), {1, 0, 1, 0.5});  // default block 0
  ExpectRow(store.BlockCode(2), {-1, -1});
}

TEST(OoWorkRows, CategoricContrastsAndHeldFactors) {
  // Two three-level factors: A = 1 is (0, 1), B = 0 is (1, 0); AB takes the
  // products A0B0, A1B0, A0B1, A1B1 = 0 x 1, 1 x 1, 0 x 0, 1 x 0.
  OoWorkRows crossed(OoUserModel("A B AB"), OoModelSpace({Categoric(3), Categoric(3)}), 1);
  EXPECT_EQ(crossed.GetRowLength(), 8u);
  ExpectRow(crossed.ModelRowOf(OoFloatArray{1, 0}), {0, 1, 1, 0, 0, 1, 0, 0});
  // A = 2 is (-1, -1), B = 1 is (0, 1): AB = (0, 0, -1, -1).
  ExpectRow(crossed.ModelRowOf(OoFloatArray{2, 1}), {-1, -1, 0, 1, 0, 0, -1, -1});

  // A term on a held factor adds nothing; the intercept adds 1.
  OoWorkRows held(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Held()}), 1);
  EXPECT_EQ(held.GetRowLength(), 2u);
  ExpectRow(held.ModelRowOf(OoFloatArray{0.5, 0.7}), {1, 0.5});

  // One column per term: a two-level categoric value of 0 stands for -1.
  OoWorkRows direct(OoUserModel("Intercept A B AB"), OoModelSpace({Categoric(2), Numeric()}), 1);
  ExpectRow(direct.ModelRowOf(OoFloatArray{0, 0.5}), {1, -1, 0.5, -0.5});
  ExpectRow(direct.ModelRowOf(OoFloatArray{1, 0.5}), {1, 1, 0.5, 0.5});
}

TEST(OoWorkRows, EmptyModel) {
  // One block: p = 0 and the row is empty; two blocks: "Model is empty.".
  OoWorkRows none(OoUserModel(), OoModelSpace({Numeric()}), 1);
  EXPECT_EQ(none.ModelRowOf(OoFloatArray{0.5}).n_elem, 0u);
  OoWorkRows blocked(OoUserModel(), OoModelSpace({Numeric()}), 2);
  try {
    blocked.ModelRowOf(OoFloatArray{0.5});
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Model is empty.");
  }
}

TEST(OoWorkRows, ColumnsAreLazyAndChangesBumpTheVersion) {
  OoWorkRows store(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Numeric()}), 1);
  const OoVersion first = store.GetVersion();
  store.AddPoint(OoFloatArray{1, 2});
  store.AddPoint(OoFloatArray{3, 4});
  EXPECT_EQ(store.GetVersion(), first + 2);
  EXPECT_FALSE(store.IsCurrent(0));
  ExpectRow(store.GetModelRow(0), {1, 1, 2});
  EXPECT_TRUE(store.IsCurrent(0));
  EXPECT_FALSE(store.IsCurrent(1));
  store.SetPoint(0, OoFloatArray{5, 6});
  EXPECT_EQ(store.GetVersion(), first + 3);
  EXPECT_FALSE(store.IsCurrent(0));
  const arma::mat& m = store.GetModelMatrix();
  ASSERT_EQ(m.n_rows, 3u);
  ASSERT_EQ(m.n_cols, 2u);
  EXPECT_EQ(m(1, 0), 5.0);
  EXPECT_EQ(m(2, 1), 4.0);
  store.RemovePoint(0);
  EXPECT_EQ(store.GetCount(), 1);
  ExpectRow(store.GetModelRow(0), {1, 3, 4});
  store.Clear();
  EXPECT_EQ(store.GetModelMatrix().n_cols, 0u);
  EXPECT_EQ(store.GetVersion(), first + 5);
}

TEST(OoWorkRows, ChangedRowMatchesTheRowOfTheChangedPoint) {
  // Single-monomial terms with coefficient 1 over two numeric factors, a
  // three-level and a two-level categoric factor, in two blocks.
  const OoModelSpace space({Numeric(), Numeric(), Categoric(3), Categoric(2)});
  OoWorkRows store(OoUserModel("Intercept A B C D AB AC BC CD A^2 BD ABC"), space, 2);
  SeedThreadRng(48);
  for (int i = 0; i < 12; ++i)
    store.AddPoint(OoFloatArray{RandomUniform(-1, 1), RandomUniform(-1, 1), static_cast<double>(RandomIndex(3)),
                                static_cast<double>(RandomIndex(2))},
                   i % 2);
  for (int i = 0; i < store.GetCount(); ++i) {
    for (int f = 0; f < 4; ++f) {
      const double v = f < 2 ? RandomUniform(-1, 1) : static_cast<double>(RandomIndex(f == 2 ? 3 : 2));
      OoFloatArray changed = store.GetPoint(i);
      changed[static_cast<std::size_t>(f)] = v;
      const arma::vec expected = store.ModelRowOf(changed, store.GetBlock(i));
      const arma::vec got = store.ModelRowWithChange(i, f, v);
      ASSERT_EQ(got.n_elem, expected.n_elem);
      for (arma::uword k = 0; k < got.n_elem; ++k) EXPECT_NEAR(got[k], expected[k], 1e-14) << i << " " << f << " " << k;
      EXPECT_EQ(got[0], store.GetBlock(i) == 0 ? 1.0 : -1.0);  // block entry untouched
    }
  }
  // The marker -2 gives zeros for a multi-column categoric factor.
  const arma::vec none = store.ModelRowWithChange(0, 2, -2.0);
  OoFloatArray marked = store.GetPoint(0);
  marked[2] = -2.0;
  const arma::vec expected = store.ModelRowOf(marked, store.GetBlock(0));
  for (arma::uword k = 0; k < none.n_elem; ++k) EXPECT_NEAR(none[k], expected[k], 1e-14);
}

TEST(OoWorkRows, BlockCountInsertsBlockRows) {
  OoWorkRows store(OoUserModel("Intercept A"), OoModelSpace({Numeric()}), 1);
  store.AddPoint(OoFloatArray{0.5});
  store.AddPoint(OoFloatArray{-0.5});
  store.GetModelMatrix();
  const OoVersion version = store.GetVersion();
  store.SetBlockCount(3, {2, 1});
  EXPECT_EQ(store.GetRowLength(), 4u);
  EXPECT_EQ(store.GetVersion(), version + 1);
  ExpectRow(store.GetModelRow(0), {-1, -1, 1, 0.5});
  ExpectRow(store.GetModelRow(1), {0, 1, 1, -0.5});
  // A current column keeps being current when its block changes.
  store.SetBlock(1, 0);
  EXPECT_TRUE(store.IsCurrent(1));
  ExpectRow(store.GetModelRow(1), {1, 0, 1, -0.5});
  store.SwapBlocks(0, 1);
  ExpectRow(store.GetModelRow(0), {1, 0, 1, 0.5});
  ExpectRow(store.GetModelRow(1), {-1, -1, 1, -0.5});
}

TEST(OoWorkRows, NearestPoint) {
  OoWorkRows store(OoUserModel("Intercept A B"), OoModelSpace({Numeric(), Categoric(3)}), 1);
  int index = 7;
  EXPECT_EQ(store.NearestPoint(OoFloatArray{0, 0}, index), kMissingValue);
  EXPECT_EQ(index, 7);
  store.AddPoint(OoFloatArray{0.5, 1});
  store.AddPoint(OoFloatArray{0.0, 2});
  store.AddPoint(OoFloatArray{0.0, 2});
  // (0.5 - 0)^2 and a categoric mismatch counting 1: 1.25; the first exact
  // duplicate ends the search.
  EXPECT_DOUBLE_EQ(store.NearestPoint(OoFloatArray{0.0, 1}, index), 0.25);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(store.NearestPoint(OoFloatArray{0.0, 2}, index), 0.0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(store.NearestOtherPoint(1, index), 0.0);
  EXPECT_EQ(index, 2);
  EXPECT_DOUBLE_EQ(store.NearestOtherPoint(0, index), 1.25);
  EXPECT_EQ(index, 1);
}

TEST(OoWorkRows, OneColumnPerTermProductsAndTheTwoLevelCategoric) {
  // Model Intercept, A, B, C, AB, A^2, B^3 with C a two-level categoric
  // factor (contrast -1 for level 0, +1 for level 1): at A = 0.5, B = -2 the
  // row is 1, 0.5, -2, C, -1, 0.25, -8.
  OoWorkRows store(OoUserModel("Intercept A B C AB A^2 B^3"), OoModelSpace({Numeric(), Numeric(), Categoric(2)}), 1);
  ASSERT_EQ(store.GetRowLength(), 7u);
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5, -2, 0}), {1, 0.5, -2, -1, -1, 0.25, -8});
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5, -2, 1}), {1, 0.5, -2, 1, -1, 0.25, -8});
  // A point shorter than the space: the missing factors' powers drop out.
  ExpectRow(store.ModelRowOf(OoFloatArray{0.5}), {1, 0.5, 1, 1, 0.5, 0.25, 1});
}

TEST(OoWorkRows, PointsNearABaseGetTheirOwnRowsToTheBit) {
  // The model of the test above, two blocks (the block entry first: +1 for
  // block 0, -1 for block 1). Rows by hand at A, B and C's contrast:
  // 1, A, B, C, AB, A^2, B^3.
  OoWorkRows store(OoUserModel("Intercept A B C AB A^2 B^3"), OoModelSpace({Numeric(), Numeric(), Categoric(2)}), 2);
  ASSERT_EQ(store.GetRowLength(), 8u);
  struct Case {
    OoFloatArray base;
    int block;
    std::vector<OoFloatArray> points;
    std::vector<std::vector<double>> rows;
  };
  const std::vector<Case> cases = {
      // A alone differs; C alone (level 1: +1); A and B; the base itself.
      {{0.5, -2, 0},
       1,
       {{1, -2, 0}, {0.5, -2, 1}, {-1, 3, 0}, {0.5, -2, 0}},
       {{-1, 1, 1, -2, -1, -2, 1, -8},
        {-1, 1, 0.5, -2, 1, -1, 0.25, -8},
        {-1, 1, -1, 3, -1, -3, 1, 27},
        {-1, 1, 0.5, -2, -1, -1, 0.25, -8}}},
      // A new base (the kept one must not serve) in block 0; B alone differs.
      {{1, 1, 1}, 0, {{1, 0, 1}, {1, -1, 1}}, {{1, 1, 1, 0, 1, 0, 1, 0}, {1, 1, 1, -1, 1, -1, 1, -1}}},
      // Fewer points than the store holds.
      {{1, 1, 1}, 0, {{-1, 1, 1}}, {{1, 1, -1, 1, 1, -1, 1, 1}}},
      // The first base again (its row is known from before), then the same
      // point in the other block (whose row differs in the block entry).
      {{0.5, -2, 0}, 1, {{1, -2, 0}}, {{-1, 1, 1, -2, -1, -2, 1, -8}}},
      {{0.5, -2, 0}, 0, {{1, -2, 0}, {0.5, -2, 0}}, {{1, 1, 1, -2, -1, -2, 1, -8}, {1, 1, 0.5, -2, -1, -1, 0.25, -8}}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& k = cases[c];
    std::vector<OoFloatArray> points = k.points;
    const OoVersion version = store.GetVersion();
    store.SetPointsNear(points, k.block, k.base);
    EXPECT_GT(store.GetVersion(), version) << "case " << c;
    ASSERT_EQ(store.GetCount(), static_cast<int>(k.points.size())) << "case " << c;
    const arma::mat& X = store.GetModelMatrix();
    for (std::size_t i = 0; i < k.points.size(); ++i) {
      EXPECT_EQ(store.GetBlock(static_cast<int>(i)), k.block);
      EXPECT_TRUE(store.IsCurrent(static_cast<int>(i)));
      for (std::size_t e = 0; e < k.rows[i].size(); ++e)
        EXPECT_EQ(X(e, i), k.rows[i][e]) << "case " << c << " point " << i << " entry " << e;
      const arma::vec full = store.ModelRowOf(k.points[i], k.block);
      EXPECT_TRUE(arma::all(full == X.col(i))) << "case " << c << " point " << i;
      const OoFloatArray& stored = store.GetPoint(static_cast<int>(i));
      EXPECT_TRUE(std::equal(stored.begin(), stored.end(), k.points[i].begin()));
    }
  }
}

// A store in blocks writes its points near a base as one without blocks
// does and says which terms it wrote, whether it was made in two blocks or
// given them later. Model 1, A, B, AB, A^2 after the block entry (-1 in
// block 1); A alone differs from the base (0.5, -1), read by terms 1, 3, 4.
// Rows by hand: at (1, -1) -1, 1, 1, -1, -1, 1; at (-1, -1) -1, 1, -1, -1, 1, 1.
TEST(OoWorkRows, ABlockedStoreSaysWhichTermsItWroteNearABase) {
  const OoUserModel model("Intercept A B AB A^2");
  const OoModelSpace space({Numeric(), Numeric()});
  OoWorkRows madeInBlocks(model, space, 2);
  OoWorkRows givenBlocksLater(model, space, 1);
  givenBlocksLater.SetBlockCount(2, {});
  const std::vector<std::vector<double>> rows = {{-1, 1, 1, -1, -1, 1}, {-1, 1, -1, -1, 1, 1}};
  for (OoWorkRows* store : {&madeInBlocks, &givenBlocksLater}) {
    const char* which = store == &madeInBlocks ? "made in blocks" : "given blocks later";
    ASSERT_EQ(store->GetRowLength(), 6u) << which;
    std::vector<OoFloatArray> points = {{1, -1}, {-1, -1}};
    store->SetPointsNear(points, 1, OoFloatArray{0.5, -1});
    const std::vector<std::size_t>* terms = store->GetNearChangedTerms();
    ASSERT_NE(terms, nullptr) << which;
    EXPECT_EQ(*terms, (std::vector<std::size_t>{1, 3, 4})) << which;
    const arma::mat& X = store->GetModelMatrix();
    for (arma::uword i = 0; i < 2; ++i)
      for (arma::uword e = 0; e < 6; ++e) EXPECT_EQ(X(e, i), rows[i][e]) << which << " point " << i << " entry " << e;
  }
}

TEST(OoWorkRows, PointsNearABaseSayWhichTermsTheyWrote) {
  // Terms 0 to 4: 1, A, B, AB, A^2 (one block, so no block entry); A is read
  // by terms 1, 3 and 4, B by 2 and 3.
  OoWorkRows store(OoUserModel("Intercept A B AB A^2"), OoModelSpace({Numeric(), Numeric()}), 1);
  const OoFloatArray base{0.5, -1};
  struct Case {
    std::vector<OoFloatArray> points;
    bool said;
    std::vector<std::size_t> terms;
  };
  const std::vector<Case> cases = {
      {{{1, -1}, {-1, -1}}, true, {1, 3, 4}},   // A alone
      {{{0.5, 0}, {0.5, 1}}, true, {2, 3}},     // B alone
      {{{0.5, -1}, {1, -1}}, true, {1, 3, 4}},  // the base, then A alone
      {{{0.5, -1}}, true, {}},                  // only the base
      {{{1, -1}, {0.5, 1}}, false, {}},         // A in one, B in the other
      {{{1, 1}}, false, {}},                    // A and B in one point
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::vector<OoFloatArray> points = cases[c].points;
    store.SetPointsNear(points, -1, base);
    const std::vector<std::size_t>* terms = store.GetNearChangedTerms();
    if (!cases[c].said) {
      EXPECT_EQ(terms, nullptr) << "case " << c;
      continue;
    }
    ASSERT_NE(terms, nullptr) << "case " << c;
    EXPECT_EQ(*terms, cases[c].terms) << "case " << c;
    // Outside those terms every point's column is the base's row.
    const arma::vec row = store.ModelRowOf(base, -1);
    const arma::mat& X = store.GetModelMatrix();
    for (arma::uword i = 0; i < X.n_cols; ++i)
      for (std::size_t t = 0; t < 5; ++t) {
        if (std::find(terms->begin(), terms->end(), t) != terms->end()) continue;
        EXPECT_EQ(X(t, i), row[t]) << "case " << c << " point " << i << " term " << t;
      }
  }
  // Once the store changes again it no longer says.
  std::vector<OoFloatArray> points{{1, -1}};
  store.SetPointsNear(points, -1, base);
  ASSERT_NE(store.GetNearChangedTerms(), nullptr);
  store.SetValue(1, 0, 0.25);
  EXPECT_EQ(store.GetNearChangedTerms(), nullptr);
}

/*
 * Checks the builders of contrast matrices, the test that accepts or rejects a matrix, and the way
 * a factor stores and reads its contrasts. Orientation runs through it all: a builder's true flag
 * gives one vector per contrast and false one per level. CheckContrastMatrix expects one vector
 * per contrast, while the factor stores one per level, so SetContrastMatrix must be told when its
 * input needs transposing. ExpectMatrix compares a matrix with plain vectors in either layout, and
 * ThreeLevelStandard supplies the factor most accessor tests share.
 */
#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/OoFactorInfo.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// The matrix whose OoMatrix columns are the given vectors: for the
// levels-by-contrasts layout one vector per level, for the contrasts-by-levels
// layout one vector per contrast.
OoMatrix FromVectors(const Rows& vectors) { return OoMatrix(vectors); }

// The first index of Get picks the vector and the second the place in it: for three standard
// levels Get(2, 0) is the -1 of the last level. Row counts are checked inside the loop, so with no
// vectors only the column count is compared. A failed ASSERT leaves this helper, not the calling
// test.
void ExpectMatrix(const OoMatrix& m, const Rows& vectors, double tolerance = 0.0) {
  ASSERT_EQ(m.GetColumnCount(), vectors.size());
  for (std::size_t j = 0; j < vectors.size(); ++j) {
    ASSERT_EQ(m.GetRowCount(), vectors[j].size());
    for (std::size_t i = 0; i < vectors[j].size(); ++i) {
      // Zero tolerance asks for exact equality, which suits whole-number contrasts; computed
      // polynomials need a margin for rounding.
      if (tolerance == 0.0)
        EXPECT_EQ(m.Get(j, i), vectors[j][i]) << "(" << j << ", " << i << ")";
      else
        EXPECT_NEAR(m.Get(j, i), vectors[j][i], tolerance) << "(" << j << ", " << i << ")";
    }
  }
}

OoFactorInfo ThreeLevelStandard() {
  OoFactorInfo f;
  f.kind = kFactorCategoric;
  f.subtype = kSubtypeNominal;
  f.levels.Add("a", 0);
  f.levels.Add("b", 1);
  f.levels.Add("c", 2);
  f.levelCount = 3;
  // False because MakeContrasts without a second argument already gives one vector per level, the
  // layout the factor stores.
  f.SetContrastMatrix(MakeContrasts(3), false);
  return f;
}

}  // namespace

TEST(ContrastMatricesTest, StandardContrasts) {
  // Levels by contrasts: one vector per level.
  ExpectMatrix(MakeContrasts(3, false), {{1, 0}, {0, 1}, {-1, -1}});
  // Two levels break the pattern of the larger cases: the first level, not the last, gets -1.
  // FixTwoLevelContrast turns this round.
  ExpectMatrix(MakeContrasts(2, false), {{-1}, {1}});
  ExpectMatrix(MakeContrasts(1, true), {{1}});
  ExpectMatrix(MakeContrasts(1, false), {{1}});
  EXPECT_EQ(MakeContrasts(0, true).GetColumnCount(), 0u);
  EXPECT_EQ(MakeContrasts(0, true).GetRowCount(), 0u);
  // Contrasts by levels: one vector per contrast.
  ExpectMatrix(MakeContrasts(2, true), {{-1, 1}});
  // Four levels give three contrasts, each setting one of the first three levels against the last.
  ExpectMatrix(MakeContrasts(4, true), {{1, 0, 0, -1}, {0, 1, 0, -1}, {0, 0, 1, -1}});
}

TEST(ContrastMatricesTest, PolynomialContrasts) {
  // The expected values are scaled to small whole numbers. Positions 1, 2, 4 have mean 7/3 and
  // deviations -4/3, -1/3 and 5/3, which times 3 are -4, -1, 5. Only relative spacing counts, so
  // 10 to 50 in equal steps gives -2 to 2.
  struct Case {
    std::vector<double> positions;
    Rows polynomials;  // one vector per polynomial (the transposed layout)
  } const cases[] = {
      {{1, 2, 3}, {{-1, 0, 1}, {1, -2, 1}}},
      {{1, 2, 3, 4}, {{-3, -1, 1, 3}, {1, -1, -1, 1}, {-1, 3, -3, 1}}},
      {{1, 2, 4}, {{-4, -1, 5}, {2, -3, 1}}},
      {{0, 1}, {{-1, 1}}},
      {{10, 20, 30, 40, 50}, {{-2, -1, 0, 1, 2}, {2, -1, -2, -1, 2}, {-1, 2, 0, -2, 1}, {1, -4, 6, -4, 1}}},
  };
  for (const Case& c : cases) {
    OoFloatArray positions;
    for (double x : c.positions) positions.push_back(x);
    SCOPED_TRACE(testing::PrintToString(c.positions));
    ExpectMatrix(MakePolynomialContrasts(positions, true), c.polynomials, 1e-9);
    // Levels by contrasts is the transpose.
    const OoMatrix levels = MakePolynomialContrasts(positions, false);
    // The sizes are asserted before the loop so that Get is not called with indices outside the
    // matrix.
    ASSERT_EQ(levels.GetColumnCount(), c.positions.size());
    ASSERT_EQ(levels.GetRowCount(), c.polynomials.size());
    for (std::size_t k = 0; k < c.polynomials.size(); ++k)
      for (std::size_t i = 0; i < c.positions.size(); ++i) EXPECT_NEAR(levels.Get(i, k), c.polynomials[k][i], 1e-9);
  }
  // Fewer than two positions leave no polynomial to build, and the result is an empty matrix.
  EXPECT_EQ(MakePolynomialContrasts(OoFloatArray{3.0}, false).GetColumnCount(), 0u);
  EXPECT_EQ(MakePolynomialContrasts(OoFloatArray{}, false).GetColumnCount(), 0u);
}

TEST(ContrastMatricesTest, PolynomialContrastsAcceptedByTheOrdinalCheck) {
  // Uneven positions leave rounding in the sums and products, which the ordinal check must still
  // take as zero. True gives the one-vector-per-contrast layout the check expects.
  const OoMatrix m = MakePolynomialContrasts(OoFloatArray{0.5, 1.0, 2.0, 4.5, 8.0, 9.0}, true);
  std::string message;
  EXPECT_TRUE(CheckContrastMatrix(std::make_shared<OoMatrix>(m), kSubtypeOrdinal, message)) << message;
}

TEST(ContrastMatricesTest, PairwiseContrasts) {
  // Pairs are formed among all levels but the last, whose entry stays 0. Two levels therefore
  // leave no pair, three leave one and six leave 5 * 4 / 2 = 10.
  EXPECT_EQ(MakePairwiseContrasts(2).GetColumnCount(), 0u);
  EXPECT_EQ(MakePairwiseContrasts(1).GetColumnCount(), 0u);
  ExpectMatrix(MakePairwiseContrasts(3), {{1, -1, 0}});
  ExpectMatrix(MakePairwiseContrasts(4), {{1, -1, 0, 0}, {1, 0, -1, 0}, {0, 1, -1, 0}});
  EXPECT_EQ(MakePairwiseContrasts(6).GetColumnCount(), 10u);  // C(5, 2)
}

TEST(ContrastMatricesTest, CheckContrastMatrix) {
  // Orthogonality is asked of subtypes 1 and 2 but not of -1: the first case passes with a product
  // of 1, whereas {1, 2, -3} and {0, 1, -1} give 0 + 2 + 3 = 5 and fail under subtype 2.
  struct Case {
    Rows contrasts;  // contrasts by levels: one vector per contrast
    int subtype;
    const char* message;
  } const cases[] = {
      {{{1, 0, -1}, {0, 1, -1}}, -1, ""},
      {{{1, 1, 1}}, -1, "The sum of the column sums must be 0."},
      {{{1, -1, 0}, {1, -1, 0}}, -1, "The contrasts do not span the factor space."},
      {{{-1, 0, 1}, {1, -2, 1}}, 1, ""},
      {{{-1, 0, 1}, {-1, 0, 1}}, 1, "The columns are not orthogonal."},
      {{{1, 0, 1}}, 1, "The columns must sum to 0."},
      // More contrasts than a factor of two levels can span.
      {{{1, -1}, {-1, 1}}, -1, "The contrasts do not span the factor space."},
      {{{1, kMissingValue, -1}}, -1, "One or more missing values detected."},
      {{{1, 2, -3}, {0, 1, -1}}, 2, "The columns are not orthogonal."},
  };
  for (const Case& c : cases) {
    // The old text must be cleared on success, since callers may take an empty message to mean
    // that the matrix passed.
    std::string message = "stale";
    const bool ok = CheckContrastMatrix(std::make_shared<OoMatrix>(FromVectors(c.contrasts)), c.subtype, message);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.message;
  }
  std::string message;
  // A matrix without contents and a null pointer are both reported as empty.
  EXPECT_FALSE(CheckContrastMatrix(std::make_shared<OoMatrix>(), -1, message));
  EXPECT_EQ(message, "Contrast matrix is empty.");
  EXPECT_FALSE(CheckContrastMatrix(nullptr, 1, message));
  EXPECT_EQ(message, "Contrast matrix is empty.");
}

TEST(ContrastMatricesTest, FixTwoLevelContrast) {
  OoFactorInfo f;
  f.kind = kFactorCategoric;
  f.levelCount = 2;
  f.twoLevel = true;
  f.SetContrastMatrix(MakeContrasts(2), false);
  f.FixTwoLevelContrast();
  ExpectMatrix(*f.contrasts, {{1}, {-1}});
  // A second call must not flip the signs back, so the fix can be applied repeatedly.
  f.FixTwoLevelContrast();  // already in that form
  ExpectMatrix(*f.contrasts, {{1}, {-1}});

  OoFactorInfo three = ThreeLevelStandard();
  three.FixTwoLevelContrast();
  ExpectMatrix(*three.contrasts, {{1, 0}, {0, 1}, {-1, -1}});
}

TEST(ContrastMatricesTest, Accessors) {
  OoFactorInfo f = ThreeLevelStandard();
  // GetContrast takes the contrast first and the level second, the reverse of Get on the stored
  // matrix: (1, 2) is the second contrast at the third level.
  EXPECT_EQ(f.GetContrast(0, 0), 1.0);
  EXPECT_EQ(f.GetContrast(1, 2), -1.0);
  EXPECT_EQ(f.GetContrast(1, 0), 0.0);
  EXPECT_EQ(f.GetContrastCount(), 2);

  // False hands out the stored matrix itself, so the pointers match; true builds a separate
  // transposed one.
  EXPECT_EQ(f.GetContrastMatrix(false).get(), f.contrasts.get());
  const std::shared_ptr<OoMatrix> t = f.GetContrastMatrix(true);
  EXPECT_NE(t.get(), f.contrasts.get());
  ExpectMatrix(*t, {{1, 0, -1}, {0, 1, -1}});

  // A contrasts-by-levels matrix is stored with transpose set.
  const OoMatrix typed = FromVectors({{-1, 0, 1}, {1, -2, 1}});
  // Transposing turns two contrasts into three level vectors: the first level takes the first
  // number of each contrast, -1 and 1.
  f.SetContrastMatrix(typed, true);
  ExpectMatrix(*f.contrasts, {{-1, 1}, {0, -2}, {1, 1}});
  const OoMatrix before = *f.contrasts;
  OoMatrix source = FromVectors({{5}, {6}, {7}});
  f.SetContrastMatrix(source, false);
  source.Set(0, 0, 0.0);
  EXPECT_EQ(f.contrasts->Get(0, 0), 5.0);  // a copy, not the caller's matrix
  EXPECT_NE(*f.contrasts, before);

  const OoFactorInfo g = ThreeLevelStandard();
  // Level numbers are cut to whole ones, not rounded: 1.9 reads level 1 and gives 0, where level 2
  // would give -1.
  const OoFloatArray column0 = g.ContrastColumnValues(0, OoFloatArray{0.0, 2.0, 1.9, 1.0});
  EXPECT_EQ(column0, (OoFloatArray{1.0, -1.0, 0.0, 0.0}));
  EXPECT_EQ(g.ContrastColumnValues(1, OoFloatArray{}).size(), 0u);
  // A missing level, one past the last and a negative one each give a missing value in their own
  // place, without disturbing the valid level after them.
  const OoFloatArray guarded = g.ContrastColumnValues(1, OoFloatArray{kMissingValue, 3.0, -1.0, 1.0});
  EXPECT_TRUE(IsMissing(guarded[0]));
  EXPECT_TRUE(IsMissing(guarded[1]));
  EXPECT_TRUE(IsMissing(guarded[2]));
  EXPECT_EQ(guarded[3], 1.0);
  // Contrast 2 does not exist in a factor with two contrasts, so a valid level still gives a
  // missing value.
  EXPECT_TRUE(IsMissing(g.ContrastColumnValues(2, OoFloatArray{0.0})[0]));
}

TEST(ContrastMatricesTest, LevelTextAndParsing) {
  const OoFactorInfo f = ThreeLevelStandard();
  EXPECT_EQ(f.LevelText(2, true), "{ -1 -1 }");
  EXPECT_EQ(f.LevelText(2, false), "-1 -1");
  EXPECT_EQ(f.LevelText(0, true), "{ 1 0 }");
  // A level out of range has no numbers to write, which leaves only the braces and their spaces,
  // or nothing without them.
  EXPECT_EQ(f.LevelText(3, true), "{  }");
  EXPECT_EQ(f.LevelText(-1, false), "");

  // Text need not match a level exactly; the nearest one is taken. "{ 0.6 0.3 }" has squared
  // distances 0.25, 0.85 and 4.25 to the three levels and so reads as 0. "{ 0.5 0.5 }" is equally
  // far from levels 0 and 1, and the first wins. Too few numbers or a non-number give 2147483647.
  struct Case {
    const char* text;
    int level;
  } const cases[] = {
      {"{ 1 0 }", 0},          {"{ -1 -1 }", 2}, {"{ 0.6 0.3 }", 0}, {"{ 1 }", 2147483647}, {"{ 0 1 }", 1},
      {"{ x 1 }", 2147483647}, {"", 2147483647}, {"{ 0.5 0.5 }", 0}, {"{ -0.2 0.9 }", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(f.ParseCodedLevelText(c.text), c.level) << c.text;
  // Every level's own text reads back as that level.
  for (int level = 0; level < 3; ++level) EXPECT_EQ(f.ParseCodedLevelText(f.LevelText(level, true)), level);

  // The result -1 means that the numbers were read but no level exists to match, as distinct from
  // 2147483647 for text that cannot be read.
  OoFactorInfo none;
  none.kind = kFactorCategoric;
  none.levelCount = 0;
  none.twoLevel = true;  // one number due, no level to compare with
  none.SetContrastMatrix(FromVectors({{1}}), false);
  EXPECT_EQ(none.ParseCodedLevelText("{ 1 }"), -1);
}

#include "design/steps/ContrastSearch.h"

#include "factors/response/OoPreanalysis.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "numerics/OoMatrix.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using testsupport::RecordingProgress;

namespace {

using Numbers = OoSortableArray<int>;
using Column = std::vector<double>;

// Runs of a two-level design: one column of -1/+1 per factor.
struct Runs {
  std::vector<Column> factors;

  // The full factorial of k factors in standard order (A changes fastest).
  static Runs Full(int k) {
    Runs runs;
    const std::size_t n = std::size_t{1} << k;
    for (int i = 0; i < k; ++i) {
      Column c(n);
      for (std::size_t r = 0; r < n; ++r) c[r] = ((r >> i) & 1) ? 1.0 : -1.0;
      runs.factors.push_back(c);
    }
    return runs;
  }

  // The signed product of factors (0-based); appended as a new factor by Add.
  Column Product(std::initializer_list<int> members, double sign = 1.0) const {
    Column c(factors[0].size(), sign);
    for (const int m : members)
      for (std::size_t r = 0; r < c.size(); ++r) c[r] *= factors[static_cast<std::size_t>(m)][r];
    return c;
  }
  Runs& Add(std::initializer_list<int> members, double sign = 1.0) {
    factors.push_back(Product(members, sign));
    return *this;
  }
  // A centre run (every factor 0) at the end.
  Runs& AddCenter() {
    for (Column& c : factors) c.push_back(0.0);
    return *this;
  }

  std::size_t RunCount() const { return factors.empty() ? 0 : factors[0].size(); }

  OoMatrix Matrix() const { return RowsToMatrix(factors); }

  static OoMatrix RowsToMatrix(const std::vector<Column>& rows) {
    OoMatrix m(rows.empty() ? 0 : rows[0].size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j) m.Set(j, i, rows[i][j]);
    return m;
  }
};

// A design-level record that uses every run; the listed runs are centre points.
OoPreanalysis UsingAll(std::size_t runs, std::vector<int> centers = {}) {
  OoPreanalysis p;
  p.usedRunCount = static_cast<std::int32_t>(runs);
  for (std::size_t r = 0; r < runs; ++r) {
    p.usedRuns.push_back(static_cast<int>(r));
    p.usedRunOrders.push_back(static_cast<int>(r) + 1);
    p.pointCodes.push_back(0);
  }
  if (!centers.empty()) {
    OoSortableArray<bool> mask(runs, false);
    for (const int c : centers) mask[static_cast<std::size_t>(c)] = true;
    p.centerPointMasks.push_back(mask);
    p.centerPointCount = static_cast<std::int32_t>(centers.size());
  }
  return p;
}

OoContrastSearchDesign TwoLevel(std::size_t factors, int designType = 0) {
  OoContrastSearchDesign d;
  d.factorial = true;
  d.designType = designType;
  d.categoric.assign(factors, false);
  d.degreesOfFreedom.assign(factors, 1);
  return d;
}

OoFactorWordList Defining(const Runs& runs, std::int64_t expected, const OoContrastSearchDesign& design) {
  OoFactorWordList words;
  CalcDefiningContrasts(words, design, runs.Matrix(), UsingAll(runs.RunCount()), expected, nullptr);
  return words;
}
OoFactorWordList Defining(const Runs& runs, std::int64_t expected = 0) {
  return Defining(runs, expected, TwoLevel(runs.factors.size()));
}

class ContrastSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFactorLetterCase(); }
};

TEST_F(ContrastSearchTest, HalfFractionHasOneWord) {
  const Runs plus = Runs::Full(3).Add({0, 1, 2});
  EXPECT_EQ(Defining(plus), (OoFactorWordList{Numbers{1, 2, 3, 4}}));
  const Runs minus = Runs::Full(3).Add({0, 1, 2}, -1.0);
  EXPECT_EQ(Defining(minus), (OoFactorWordList{Numbers{-1, 2, 3, 4}}));

  for (const Runs* runs : {&plus, &minus}) EXPECT_EQ(ComputeResolution(TwoLevel(4), runs->Matrix(), UsingAll(8), 1), 4);
}

TEST_F(ContrastSearchTest, QuarterFractionWordsInVisitingOrder) {
  // 2^(6-2), E = ABC, F = BCD: the defining relation I = ABCE = BCDF = ADEF.
  // Sets ending in F are visited {F, A, ...} before {F, B, ...}, so ADEF comes
  // before BCDF.
  const Runs runs = Runs::Full(4).Add({0, 1, 2}).Add({1, 2, 3});
  const OoFactorWordList expected = {Numbers{1, 2, 3, 5}, Numbers{1, 4, 5, 6}, Numbers{2, 3, 4, 6}};
  EXPECT_EQ(Defining(runs), expected);
  EXPECT_EQ(Defining(runs, 3), expected);
  EXPECT_EQ(ComputeResolution(TwoLevel(6), runs.Matrix(), UsingAll(16), 0), 4);
}

TEST_F(ContrastSearchTest, ExpectedCountCutsOnlyTheCurrentTopFactor) {
  // 2^(5-2), D = AB, E = AC: I = ABD = ACE = BCDE; the last two both end in E.
  const Runs runs = Runs::Full(3).Add({0, 1}).Add({0, 2});
  const OoFactorWordList all = {Numbers{1, 2, 4}, Numbers{1, 3, 5}, Numbers{2, 3, 4, 5}};
  EXPECT_EQ(Defining(runs, 3), all);
  EXPECT_EQ(Defining(runs, 0), all);
  // Two words reached under E: BCDE is not looked for.
  EXPECT_EQ(Defining(runs, 2), (OoFactorWordList{Numbers{1, 2, 4}, Numbers{1, 3, 5}}));
  // One word reached under D: the flag is cleared for E, and the count is
  // never exactly 1 again, so E's words are all found.
  EXPECT_EQ(Defining(runs, 1), all);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), runs.Matrix(), UsingAll(8), 0), 3);
}

TEST_F(ContrastSearchTest, FullFactorialHasNoWord) {
  const Runs runs = Runs::Full(4);
  EXPECT_TRUE(Defining(runs, 0).empty());
  EXPECT_EQ(ComputeResolution(TwoLevel(4), runs.Matrix(), UsingAll(16), 0), 0);
}

TEST_F(ContrastSearchTest, WordsAppendToTheCallersList) {
  OoFactorWordList words = {Numbers{9}};
  const Runs runs = Runs::Full(2).Add({0, 1});
  CalcDefiningContrasts(words, TwoLevel(3), runs.Matrix(), UsingAll(4), 0, nullptr);
  EXPECT_EQ(words, (OoFactorWordList{Numbers{9}, Numbers{1, 2, 3}}));
}

TEST_F(ContrastSearchTest, UnsuitableDesignsAreLeftAlone) {
  // A three-level categoric factor (two degrees of freedom) beside two-level ones.
  Runs runs = Runs::Full(3).Add({0, 1, 2});
  OoContrastSearchDesign threeLevel = TwoLevel(4);
  threeLevel.categoric[1] = true;
  threeLevel.degreesOfFreedom[1] = 2;
  OoFactorWordList words = {Numbers{7}};
  RecordingProgress progress;
  CalcDefiningContrasts(words, threeLevel, runs.Matrix(), UsingAll(8), 1, &progress);
  EXPECT_EQ(words, (OoFactorWordList{Numbers{7}}));
  EXPECT_EQ(progress.texts, (std::vector<std::string>{kDefiningContrastsCaption}));

  OoZRArray<OoStringArray> texts(1);
  CalcBlockingContrasts(texts, threeLevel, runs.Matrix(), UsingAll(8), 0, Runs::RowsToMatrix({runs.Product({0, 1})}),
                        nullptr);
  EXPECT_TRUE(texts[0].empty());

  // A one-factor categoric factorial; the same factor in another study is searched.
  const Runs one = Runs::Full(1);
  OoContrastSearchDesign single = TwoLevel(1);
  single.categoric[0] = true;
  const OoMatrix blockIsA = Runs::RowsToMatrix({one.factors[0]});
  CalcBlockingContrasts(texts, single, one.Matrix(), UsingAll(2), 0, blockIsA, nullptr);
  EXPECT_TRUE(texts[0].empty());
  single.factorial = false;
  CalcBlockingContrasts(texts, single, one.Matrix(), UsingAll(2), 0, blockIsA, nullptr);
  EXPECT_EQ(texts[0], (OoStringArray{"A"}));
}

TEST_F(ContrastSearchTest, CenterPointsTakeNoPart) {
  // Two centre runs would spoil every product; flagged, they are dropped.
  const Runs runs = Runs::Full(3).Add({0, 1, 2}).AddCenter().AddCenter();
  OoFactorWordList words;
  CalcDefiningContrasts(words, TwoLevel(4), runs.Matrix(), UsingAll(10, {8, 9}), 0, nullptr);
  EXPECT_EQ(words, (OoFactorWordList{Numbers{1, 2, 3, 4}}));
  EXPECT_EQ(ComputeResolution(TwoLevel(4), runs.Matrix(), UsingAll(10, {8, 9}), 0), 4);

  words.clear();
  CalcDefiningContrasts(words, TwoLevel(4), runs.Matrix(), UsingAll(10), 0, nullptr);
  EXPECT_TRUE(words.empty());

  // The block matrix loses the same columns (their values would spoil it too).
  Column block = Runs::Full(3).Product({0, 1});
  block.push_back(5.0);
  block.push_back(-5.0);
  OoZRArray<OoStringArray> texts(1);
  CalcBlockingContrasts(texts, TwoLevel(4), runs.Matrix(), UsingAll(10, {8, 9}), 0, Runs::RowsToMatrix({block}),
                        nullptr);
  EXPECT_EQ(texts[0], (OoStringArray{"CD", "AB"}));
}

TEST_F(ContrastSearchTest, CenterMaskIsReadThroughTheUsedRuns) {
  // The record uses design rows 2..9 of a design whose rows 0 and 1 are centre
  // runs it leaves out; mask bits are design rows, not matrix columns.
  const Runs runs = Runs::Full(3).Add({0, 1, 2}).AddCenter();  // 9 columns, the last a centre run
  OoPreanalysis p;
  p.usedRunCount = 9;
  for (int r = 0; r < 9; ++r) p.usedRuns.push_back(r + 2);
  OoSortableArray<bool> mask(11, false);
  mask[10] = true;  // design row of matrix column 8
  mask[0] = true;   // a run the record does not use
  p.centerPointMasks.push_back(mask);
  OoFactorWordList words;
  CalcDefiningContrasts(words, TwoLevel(4), runs.Matrix(), p, 0, nullptr);
  EXPECT_EQ(words, (OoFactorWordList{Numbers{1, 2, 3, 4}}));
}

TEST_F(ContrastSearchTest, BlockingContrastsPerColumn) {
  const Runs full = Runs::Full(3);
  struct Case {
    std::vector<Column> blocks;
    std::vector<OoStringArray> texts;
  };
  const Case cases[] = {
      {{full.Product({0, 1, 2})}, {{"ABC"}}},
      {{full.Product({0, 1, 2}, -1.0)}, {{"-ABC"}}},
      // Four blocks from AB and AC: the third contrast BC is not a column here.
      {{full.Product({0, 1}), full.Product({0, 2})}, {{"AB"}, {"AC"}}},
      // A word already confounded with an earlier column is left out; the same
      // factors with the other sign are another word.
      {{full.Product({0, 1}), full.Product({0, 1}), full.Product({1, 2})}, {{"AB"}, {}, {"BC"}}},
      {{full.Product({0, 1}), full.Product({0, 1}, -1.0)}, {{"AB"}, {"-AB"}}},
      // A column that no product matches.
      {{Column{1, 1, 1, 1, 1, 1, 1, -1}}, {{}}},
  };
  for (const Case& c : cases) {
    OoZRArray<OoStringArray> texts(c.texts.size());
    CalcBlockingContrasts(texts, TwoLevel(3), full.Matrix(), UsingAll(8), 0, Runs::RowsToMatrix(c.blocks), nullptr);
    for (std::size_t g = 0; g < c.texts.size(); ++g) EXPECT_EQ(texts[g], c.texts[g]) << "column " << g;
  }
}

TEST_F(ContrastSearchTest, BlockingTextsStandInReverseDiscoveryOrder) {
  // Half fraction D = ABC in two blocks on AB: AB (found under B) and CD (under D).
  const Runs runs = Runs::Full(3).Add({0, 1, 2});
  OoZRArray<OoStringArray> texts(1);
  texts[0].push_back("kept");
  CalcBlockingContrasts(texts, TwoLevel(4), runs.Matrix(), UsingAll(8), 0, Runs::RowsToMatrix({runs.Product({0, 1})}),
                        nullptr);
  EXPECT_EQ(texts[0], (OoStringArray{"kept", "CD", "AB"}));

  // More text lists than block columns: the extra lists stay as they were.
  OoZRArray<OoStringArray> more(2);
  CalcBlockingContrasts(more, TwoLevel(4), runs.Matrix(), UsingAll(8), 0, Runs::RowsToMatrix({runs.Product({0, 1})}),
                        nullptr);
  EXPECT_EQ(more[0], (OoStringArray{"CD", "AB"}));
  EXPECT_TRUE(more[1].empty());

  // Hard-to-change factors show in lower case when the classes differ.
  SetFactorLetterCase(2, {1, 0, 0, 0});
  OoZRArray<OoStringArray> cased(1);
  CalcBlockingContrasts(cased, TwoLevel(4), runs.Matrix(), UsingAll(8), 0, Runs::RowsToMatrix({runs.Product({0, 1})}),
                        nullptr);
  ResetFactorLetterCase();
  EXPECT_EQ(cased[0], (OoStringArray{"CD", "aB"}));

  EXPECT_THROW(CalcBlockingContrasts(texts, TwoLevel(4), runs.Matrix(), UsingAll(8), 0,
                                     Runs::RowsToMatrix({Column{1, -1}}), nullptr),
               std::invalid_argument);
}

TEST_F(ContrastSearchTest, PlackettBurmanWordsHaveAtMostEightFactors) {
  // 2^(9-1) with I = ABCDEFGHJ: a word of nine factors.
  const Runs runs = Runs::Full(8).Add({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Defining(runs, 1), (OoFactorWordList{Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9}}));
  EXPECT_TRUE(Defining(runs, 1, TwoLevel(9, 3)).empty());
}

TEST_F(ContrastSearchTest, ProgressShowsCaptionAndFraction) {
  const Runs runs = Runs::Full(4).Add({0, 1, 2}).Add({1, 2, 3});
  RecordingProgress progress;
  OoFactorWordList words;
  CalcDefiningContrasts(words, TwoLevel(6), runs.Matrix(), UsingAll(16), 3, &progress);
  ASSERT_EQ(progress.texts, (std::vector<std::string>{kDefiningContrastsCaption}));
  ASSERT_FALSE(progress.values.empty());
  EXPECT_DOUBLE_EQ(progress.values.front(), 0.0);
  EXPECT_DOUBLE_EQ(progress.values.back(), 1.0);

  RecordingProgress silent;
  words.clear();
  CalcDefiningContrasts(words, TwoLevel(6), runs.Matrix(), UsingAll(16), 0, &silent);
  EXPECT_TRUE(silent.values.empty());  // no expected count, no fraction

  RecordingProgress blocking;
  OoZRArray<OoStringArray> texts(1);
  CalcBlockingContrasts(texts, TwoLevel(6), runs.Matrix(), UsingAll(16), 0, Runs::RowsToMatrix({runs.Product({0, 1})}),
                        &blocking);
  EXPECT_EQ(blocking.texts, (std::vector<std::string>{kBlockingContrastsCaption}));

  RecordingProgress cancelled(/*cancelAfter=*/0);
  words.clear();
  EXPECT_THROW(CalcDefiningContrasts(words, TwoLevel(6), runs.Matrix(), UsingAll(16), 3, &cancelled), CancelException);
}

TEST_F(ContrastSearchTest, ResolutionOfBlockedDesignsComesFromTheTable) {
  const Runs runs = Runs::Full(4).Add({0, 1, 2, 3});  // 2^(5-1), resolution 5 from its runs
  const OoMatrix m = runs.Matrix();
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 1), 5);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 2), 4);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 4), 4);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 8), 4);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 3), -1);
  EXPECT_EQ(ComputeResolution(TwoLevel(5), m, UsingAll(16), 16), -1);
  // No used run at all.
  EXPECT_EQ(ComputeResolution(TwoLevel(5), OoMatrix(0, 5), OoPreanalysis(), 1), 0);
}

TEST_F(ContrastSearchTest, SaturatedFractionNeedsItsProgressDisplay) {
  // 2^(15-11): 2047 words expected, resolution III.
  Runs runs = Runs::Full(4);
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) runs.Add({a, b});
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      for (int c = b + 1; c < 4; ++c) runs.Add({a, b, c});
  runs.Add({0, 1, 2, 3});
  ASSERT_EQ(runs.factors.size(), 15u);
  EXPECT_EQ(ComputeResolution(TwoLevel(15), runs.Matrix(), UsingAll(16), 0), 3);
  EXPECT_EQ(Defining(runs, 2047).size(), 2047u);
}

TEST(ContrastSearchCounts, BaseFactorsAndExpectedWords) {
  EXPECT_EQ(LargestBaseFactorCount(6, 16), 4);
  EXPECT_EQ(LargestBaseFactorCount(6, 20), 4);
  EXPECT_EQ(LargestBaseFactorCount(3, 64), 3);
  EXPECT_EQ(LargestBaseFactorCount(0, 5), 0);
  EXPECT_EQ(LargestBaseFactorCount(5, 0), -1);
  EXPECT_EQ(LargestBaseFactorCount(40, 2147483647), 30);
  EXPECT_EQ(ExpectedDefiningWordCount(6, 4), 3);
  EXPECT_EQ(ExpectedDefiningWordCount(4, 4), 0);
  EXPECT_EQ(ExpectedDefiningWordCount(40, 4), (std::int64_t{1} << 36) - 1);
  EXPECT_EQ(ExpectedDefiningWordCount(100, 4), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(ResolutionFromWords({}), 0);
  EXPECT_EQ(ResolutionFromWords({Numbers{1, 2, 3, 4}, Numbers{-1, 2, 5}}), 3);
}

}  // namespace

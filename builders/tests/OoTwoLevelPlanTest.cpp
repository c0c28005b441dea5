/*
 * Checks the plan behind two-level factorial designs, from choosing generators to the runs, blocks
 * and model they produce. A plan is made from a factor count, a base factor count, replicates and
 * blocks, and starts with catalogue generators that a test may replace by texts and check.
 * BuildMatrix then fills the levels, design ids, block indexes and defining words, which the tests
 * read directly, copy into a design or turn into a model. Generators and effects are words: bit
 * sets with A = 1, B = 2, C = 4 and so on in the default layout, negative for a negated column, so
 * that multiplying two effects is an exclusive or of their bits.
 */
#include "builders/plans/OoTwoLevelPlan.h"

#include "builders/driver/OoDesignBuilder.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "optimal/fractions/RegularFractionGenerators.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

OoStringArray Texts(std::initializer_list<const char*> texts) {
  OoStringArray out;
  for (const char* t : texts) out.push_back(t);
  return out;
}

// Product of the levels of the listed factors in a run.
double Product(const OoTwoLevelPlan& plan, int run, std::initializer_list<int> factors) {
  // Levels are -1 or +1, so the product is the column of the interaction of those factors; an
  // empty list gives 1.
  double product = 1.0;
  for (int f : factors) product *= plan.GetLevel(run, f);
  return product;
}

// Word lengths of the defining relation (every non-identity word of the
// group the defining words generate) of the last build: length -> count.
std::map<int, int> WordLengthPattern(const OoTwoLevelPlan& plan) {
  // The group starts with the identity word 0 and doubles with each defining word. For 6 factors
  // in 16 runs, ABCE = 23 and BCDF = 46 add their product 23 ^ 46 = 57, which is ADEF, so the
  // pattern is three words of length 4.
  std::vector<std::uint32_t> group = {0};
  for (int j = 0; j < plan.GetGeneratorCount(); ++j) {
    // The vector of defining words can be longer than the number of generators, so the loop stops
    // at GetGeneratorCount rather than at its size.
    const OoFactorWord word = plan.GetDefiningWords()[static_cast<std::size_t>(j)];
    // A negated word has the same letters, and length counts only letters, so the sign is dropped
    // before the bits are combined.
    const std::uint32_t bits = static_cast<std::uint32_t>(word < 0 ? -word : word);
    // The size is taken before the loop because push_back lengthens the group; testing
    // group.size() in the loop would never end.
    const std::size_t size = group.size();
    for (std::size_t w = 0; w < size; ++w) group.push_back(group[w] ^ bits);
  }
  std::map<int, int> pattern;
  // Index 0 holds the identity, which has no letters and is not a word of the relation, so
  // counting starts at 1.
  for (std::size_t w = 1; w < group.size(); ++w) ++pattern[std::popcount(group[w])];
  return pattern;
}

std::vector<std::string> TermTexts(const OoUserModel& model) {
  const OoStringArray texts = model.GetTermTexts();
  return std::vector<std::string>(texts.begin(), texts.end());
}

// A two-level factorial design of k numeric factors with N runs and B blocks.
struct FactorialDesign {
  // Members are constructed in declaration order, so the design exists by the time the builder is
  // given its address.
  OoDesign design;
  OoDesignBuilder builder{&design};
  FactorialDesign(int factors, int runs, int blocks) {
    testsupport::DesignBuilder make(design);
    make.Study(kStudyFactorial).Type(kDesignTwoLevelFactorial).Numeric(factors).Runs(runs);
    if (blocks > 1) make.Blocks(blocks);
    make.Build();
  }
};

}  // namespace

// ====================================================================== counts and bounds

TEST(OoTwoLevelPlan, BaseFactorBoundsFollowTheFactorCount) {
  // Least n with 2^n > k (at least 2); at most k, and 15 from 15 factors on.
  struct Case {
    int k, low, high;
  };
  // A base of n factors gives 2^n runs and 2^n - 1 columns besides the mean, hence the strict
  // bound. Seven factors fit n = 3 since 8 > 7, but eight need n = 4, and sixteen need n = 5
  // because 2^4 = 16 is not above 16.
  const Case cases[] = {{2, 2, 2}, {3, 2, 3}, {4, 3, 4}, {7, 3, 7}, {8, 4, 8}, {15, 4, 15}, {16, 5, 15}, {21, 5, 15}};
  for (const Case& c : cases) {
    EXPECT_EQ(OoTwoLevelPlan::GetMinBaseFactors(c.k), c.low) << c.k;
    EXPECT_EQ(OoTwoLevelPlan::GetMaxBaseFactors(c.k), c.high) << c.k;
  }
}

TEST(OoTwoLevelPlan, BlockStructureSplitsReplicatesOnlyWhenBlocksDoNotDivideThem) {
  struct Case {
    int r, b, perReplicate, generators;
  };
  // When b divides r, whole replicates go into blocks and no generator is needed, as with r = 4, b
  // = 2. When r divides b, each replicate gets b / r blocks of its own: r = 4, b = 8 gives 2. When
  // neither divides, as with r = 3, b = 2, every replicate is split over all b blocks. The
  // generator count is the base-2 logarithm of the blocks per replicate, so 8 needs 3.
  const Case cases[] = {{1, 1, 1, 0}, {1, 2, 2, 1}, {1, 8, 8, 3}, {3, 2, 2, 1},
                        {4, 8, 2, 1}, {4, 2, 1, 0}, {2, 8, 4, 2}, {3, 3, 1, 0}};
  for (const Case& c : cases) {
    OoTwoLevelPlan plan(4, 4, c.r, c.b);
    EXPECT_EQ(plan.GetBlocksPerReplicate(), c.perReplicate) << c.r << " " << c.b;
    EXPECT_EQ(plan.GetBlockGeneratorCount(), c.generators) << c.r << " " << c.b;
    EXPECT_EQ(plan.GetRunCount(), 16 * c.r);
  }
}

TEST(OoTwoLevelPlan, ReplicatesOutsideTheirLimitsAreRefusedAndClamped) {
  MessageBoxRecorder boxes;
  OoTwoLevelPlan plan(3, 3, 1, 1);
  plan.SetReplicates(0);
  EXPECT_EQ(plan.GetReplicateCount(), 1);
  // A value above the range becomes the upper limit instead of leaving the earlier count in place,
  // and the run count follows the clamped value.
  plan.SetReplicates(1500);
  EXPECT_EQ(plan.GetReplicateCount(), 999);
  EXPECT_EQ(plan.GetRunCount(), 8 * 999);
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgReplicatesOutOfRange, kMsgReplicatesOutOfRange}));
  EXPECT_EQ(boxes.Texts()[0], "Replicates value is not within limits [1-999].");
  plan.SetReplicates(5);
  EXPECT_EQ(plan.GetReplicateCount(), 5);
  // Still two boxes: a value within the limits is taken silently.
  EXPECT_EQ(boxes.Ids().size(), 2u);
}

// ====================================================================== generators

TEST(OoTwoLevelPlan, DefaultGeneratorsAreTheCatalogueRows) {
  // Rows of the minimum-aberration catalogue (letters over the positions).
  struct Case {
    // The first list has k - n entries, one for each factor outside the base, and the second has
    // the base-2 logarithm of b. So 7 factors on 3 base factors need four generators, and 4 blocks
    // need two block generators.
    int k, n, b;
    std::vector<std::string> generators, blockGenerators;
  };
  const Case cases[] = {
      {3, 2, 1, {"AB"}, {}},
      {4, 3, 1, {"ABC"}, {}},
      {4, 3, 2, {"ABC"}, {"AB"}},
      {4, 3, 4, {"ABC"}, {"AB", "AC"}},
      {5, 3, 1, {"AB", "AC"}, {}},
      {5, 3, 2, {"AB", "AC"}, {"BC"}},
      {7, 3, 1, {"AB", "AC", "BC", "ABC"}, {}},
      {4, 4, 4, {}, {"AB", "ACD"}},
      {5, 4, 1, {"ABCD"}, {}},
      {6, 4, 1, {"ABC", "BCD"}, {}},
      {8, 6, 1, {"ABCD", "ABEF"}, {}},
  };
  for (const Case& c : cases) {
    OoTwoLevelPlan plan(c.k, c.n, 1, c.b);
    const OoStringArray& g = plan.GetGeneratorTexts();
    const OoStringArray& bg = plan.GetBlockGeneratorTexts();
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.end()), c.generators) << c.k << " " << c.n << " " << c.b;
    EXPECT_EQ(std::vector<std::string>(bg.begin(), bg.end()), c.blockGenerators) << c.k << " " << c.n << " " << c.b;
    EXPECT_FALSE(plan.HasCustomGenerators());
  }
}

TEST(OoTwoLevelPlan, EveryFactorCountAndBaseFactorCountHasCatalogueGenerators) {
  for (int k = OoTwoLevelPlan::kMinFactors; k <= OoTwoLevelPlan::kMaxFactors; ++k) {
    // The test n < k leaves out the full factorial, which has no generated factors. For k = 2 the
    // inner loop therefore does not run at all.
    for (int n = OoTwoLevelPlan::GetMinBaseFactors(k); n < OoTwoLevelPlan::GetMaxBaseFactors(k) + 1 && n < k; ++n) {
      OoTwoLevelPlan plan(k, n, 1, 1);
      ASSERT_EQ(plan.GetGeneratorWords().size(), static_cast<std::size_t>(k - n)) << k << " " << n;
      // A word of 0 has no letters, so it names no column for the factor; it is also what a
      // generator text that fails to parse leaves behind.
      for (OoFactorWord w : plan.GetGeneratorWords()) EXPECT_NE(w, 0) << k << " " << n;
      // Resolution IV at least wherever k <= 2^(n-1) allows it (the
      // odd-weight construction): no defining word shorter than 4.
      if (k > (1 << (n - 1))) continue;
      // WordLengthPattern reads the defining words of the last build, so the matrix has to be
      // built first. With n = 4 this part is reached up to k = 8; for k = 9 the loop has already
      // moved on.
      plan.BuildMatrix();
      const std::map<int, int> pattern = WordLengthPattern(plan);
      ASSERT_FALSE(pattern.empty());
      // The map is ordered by word length, so its first key is the shortest word, which is the
      // resolution of the fraction.
      EXPECT_GE(pattern.begin()->first, 4) << k << " " << n;
    }
  }
}

TEST(OoTwoLevelPlan, DefaultGeneratorsHaveMinimumAberration) {
  // Word-length patterns of the minimum-aberration fractions (Box, Hunter and
  // Hunter; Wu and Hamada, table of 16-, 32- and 64-run fractions).
  struct Case {
    int k, n;
    // The counts add up to 2^(k-n) - 1, the number of words besides the identity. For 8 factors in
    // 32 runs that is 2^3 - 1 = 7, made up of three words of length 4 and four of length 5.
    std::map<int, int> pattern;
  };
  const Case cases[] = {
      {5, 4, {{5, 1}}}, {6, 4, {{4, 3}}}, {7, 4, {{4, 7}}}, {8, 5, {{4, 3}, {5, 4}}}, {8, 6, {{5, 2}, {6, 1}}},
  };
  for (const Case& c : cases) {
    OoTwoLevelPlan plan(c.k, c.n, 1, 1);
    plan.BuildMatrix();
    EXPECT_EQ(WordLengthPattern(plan), c.pattern) << c.k << " factors in " << (1 << c.n) << " runs";
  }
}

TEST(OoTwoLevelPlan, NegatedGeneratorGivesTheNegatedColumnAndANegativeDefiningWord) {
  MessageBoxRecorder boxes;
  OoTwoLevelPlan plan(4, 3, 1, 1);
  plan.SetGeneratorTexts(Texts({"-ABC"}));
  EXPECT_EQ(plan.CheckGenerators(), std::make_pair(true, true));
  // ABC is 1 + 2 + 4 = 7 and the minus sign negates the whole word. The defining word checked
  // below adds D, bit 8, which gives -15.
  EXPECT_EQ(plan.GetGeneratorWords(), (std::vector<OoFactorWord>{-7}));
  EXPECT_TRUE(plan.HasCustomGenerators());
  plan.BuildMatrix();
  EXPECT_EQ(plan.GetDefiningWords()[0], -15);  // -ABCD
  // The sign must reach the runs as well as the words: D is the opposite of the ABC product in
  // each of the 8 runs.
  for (int run = 0; run < 8; ++run) EXPECT_EQ(plan.GetLevel(run, 3), -Product(plan, run, {0, 1, 2})) << run;
  EXPECT_TRUE(boxes.Ids().empty());
  plan.FormatGenerators();
  // The sign must also survive formatting, or a later check of the formatted text would build the
  // opposite half of the design.
  EXPECT_EQ(plan.GetGeneratorTexts()[0], "-ABC");
}

TEST(OoTwoLevelPlan, GeneratorTextsThatDoNotParseNameTheirFields) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {{"ABI", "Illegal character: I"}, {"ABD", "Must contain only base factors."}};
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    OoTwoLevelPlan plan(4, 3, 1, 1);
    plan.SetGeneratorTexts(Texts({c.text}));
    EXPECT_EQ(plan.CheckGenerators(), std::make_pair(false, true)) << c.text;
    EXPECT_EQ(plan.GetGeneratorWords(), (std::vector<OoFactorWord>{0}));
    ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgFieldErrors}));
    // The field is called Factor D because the first generator belongs to the first factor after
    // the base factors A, B and C.
    EXPECT_EQ(boxes.Texts()[0], std::string("The following fields contain errors:\n\nFactor D  \n\n") + c.why);
  }
}

TEST(OoTwoLevelPlan, MissingGeneratorTextsAndUnparsableBlockGeneratorsAreReported) {
  MessageBoxRecorder boxes;
  OoTwoLevelPlan plan(4, 3, 1, 2);
  plan.SetGeneratorTexts(OoStringArray());
  // The missing array makes the second value of the pair false as well; a text that is present but
  // does not parse gives false and true.
  EXPECT_EQ(plan.CheckGenerators(), std::make_pair(false, false));
  // A valid factor generator goes in first, so that the second check reports the block generator
  // alone.
  plan.SetGeneratorTexts(Texts({"ABC"}));
  plan.SetBlockGeneratorTexts(Texts({"A1"}));
  EXPECT_EQ(plan.CheckGenerators(), std::make_pair(false, true));
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[0], "The following fields contain errors:\n\nFactor Generator Strings are Empty  \n\n");
  EXPECT_EQ(boxes.Texts()[1], "The following fields contain errors:\n\nBlock 1 \n\nIllegal character: 1");
}

TEST(OoTwoLevelPlan, EqualBlockGeneratorsDoNotDefineDistinctBlocks) {
  MessageBoxRecorder boxes;
  OoTwoLevelPlan plan(4, 4, 1, 4);
  ASSERT_EQ(plan.GetBlockGeneratorCount(), 2);
  // Two equal generators multiply to the identity, 3 ^ 3 = 0, so they would separate the runs into
  // 2 groups instead of the 4 blocks asked for.
  plan.SetBlockGeneratorTexts(Texts({"AB", "AB"}));
  EXPECT_EQ(plan.CheckGenerators(), std::make_pair(false, true));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgBlockGeneratorsNotUnique}));
  std::vector<OoFactorWord> effects;
  EXPECT_FALSE(plan.MakeBlockEffectWords(effects));
}

TEST(OoTwoLevelPlan, BlockEffectWordsAreTheProductsOfTheBlockGenerators) {
  // 8 blocks from AB, AC, AD: AB, AC, AD, BC, BD, CD, BCD... as bit sets:
  // AB = 3, AC = 5, AD = 9; products 3^5 = 6, 3^9 = 10, 5^9 = 12, all 3^5^9 = 15.
  OoTwoLevelPlan plan(4, 4, 1, 8);
  ASSERT_EQ(plan.GetBlockGeneratorWords(), (std::vector<OoFactorWord>{3, 5, 9}));
  std::vector<OoFactorWord> effects;
  EXPECT_TRUE(plan.MakeBlockEffectWords(effects));
  // The order matters to this comparison: the generators first, then the products of two, then the
  // product of three. Eight blocks take 2^3 - 1 = 7 effects.
  EXPECT_EQ(effects, (std::vector<OoFactorWord>{3, 5, 9, 6, 10, 12, 15}));
}

TEST(OoTwoLevelPlan, BlockChoicesFollowTheCatalogue) {
  struct Case {
    int k, n, r;
    std::vector<int> choices;
  };
  // The choices combine the divisors of r with the ways to split one replicate. For (4, 3) with r
  // = 3, 1 and 3 blocks hold whole replicates, 2 and 4 split every replicate over shared blocks,
  // and 6 = 3 * 2 and 12 = 3 * 4 give each replicate blocks of its own.
  const Case cases[] = {
      {3, 2, 1, {1}},                 // (3, 2) has no block generators
      {4, 3, 1, {1, 2, 4}},           // no 8 blocks for (4, 3)
      {4, 4, 1, {1, 2, 4, 8}},        //
      {4, 4, 2, {1, 2, 4, 8, 16}},    // 2 divides r; 4, 8, 16 split the replicates
      {4, 3, 3, {1, 3, 2, 4, 6, 12}}  // sorted below
  };
  for (const Case& c : cases) {
    OoTwoLevelPlan plan(c.k, c.n, c.r, 1);
    std::vector<int> expected = c.choices;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(plan.GetBlockChoices(), expected) << c.k << " " << c.n << " " << c.r;
  }
  OoTwoLevelPlan plan(4, 3, 1, 8);
  // The result is ignored because the call is made for its side effect: 8 blocks is not among the
  // choices for (4, 3), so the plan falls back to 1 block.
  plan.GetBlockChoices();
  EXPECT_EQ(plan.GetBlockCount(), 1);
}

// ====================================================================== runs

TEST(OoTwoLevelPlan, FullFactorialOfThreeFactorsIsInStandardOrder) {
  OoTwoLevelPlan plan(3, 3, 1, 1);
  plan.BuildMatrix();
  ASSERT_EQ(plan.GetRunCount(), 8);
  EXPECT_EQ(plan.GetDesignIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(plan.GetBlockIndexes(), std::vector<int>(8, 0));
  // In standard order a factor is high when its own bit of the run index is set, so A changes
  // every run, B every 2 and C every 4. Run 5, binary 101, has A high, B low and C high.
  const double a[] = {-1, 1, -1, 1, -1, 1, -1, 1};
  const double b[] = {-1, -1, 1, 1, -1, -1, 1, 1};
  const double c[] = {-1, -1, -1, -1, 1, 1, 1, 1};
  for (int run = 0; run < 8; ++run) {
    EXPECT_EQ(plan.GetLevel(run, 0), a[run]);
    EXPECT_EQ(plan.GetLevel(run, 1), b[run]);
    EXPECT_EQ(plan.GetLevel(run, 2), c[run]);
  }
}

TEST(OoTwoLevelPlan, HalfFractionInTwoBlocksPutsTheRunsWithNegativeABInBlockZero) {
  OoTwoLevelPlan plan(4, 3, 1, 2);
  plan.BuildMatrix();
  for (int run = 0; run < 8; ++run) {
    EXPECT_EQ(plan.GetLevel(run, 3), Product(plan, run, {0, 1, 2}));
    // Run 0 has A and B both low, so AB is +1 and the run is in block 1; run 1 has only A high, so
    // AB is -1 and it is in block 0.
    EXPECT_EQ(plan.GetBlockIndexes()[static_cast<std::size_t>(run)], Product(plan, run, {0, 1}) < 0 ? 0 : 1);
  }
  EXPECT_EQ(plan.GetDefiningWords()[0], 15);
  // The vector has 20 entries although this plan has one generator, so its size says nothing about
  // the number of defining words.
  EXPECT_EQ(plan.GetDefiningWords().size(), 20u);
}

TEST(OoTwoLevelPlan, ReplicatesShareOrSplitTheBlocks) {
  struct Case {
    int r, b;
    // Block of copy i (in replicate order) of a point whose block generator
    // AB is -1 (first) and +1 (second).
    std::vector<int> low, high;
  };
  const Case cases[] = {
      {3, 2, {0, 0, 0}, {1, 1, 1}},        // every replicate split by AB, blocks shared
      {4, 8, {0, 2, 4, 6}, {1, 3, 5, 7}},  // replicate i in blocks 2i and 2i + 1
      {4, 2, {0, 0, 1, 1}, {0, 0, 1, 1}},  // two whole replicates per block
      {2, 1, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    OoTwoLevelPlan plan(4, 3, c.r, c.b);
    plan.BuildMatrix();
    ASSERT_EQ(plan.GetRunCount(), 8 * c.r);
    for (int id = 1; id <= 8; ++id) {
      for (int i = 0; i < c.r; ++i) {
        // Runs are sorted by design id with r copies of each, so with r = 4 copy 1 of point 3 is
        // run 2 * 4 + 1 = 9.
        const int run = (id - 1) * c.r + i;
        // Copies of one point are neighbours after the sort.
        EXPECT_EQ(plan.GetDesignIds()[static_cast<std::size_t>(run)], id);
        const bool abLow = Product(plan, run, {0, 1}) < 0;
        // The sign of AB picks the list and the copy number the entry. With r = 4 and 8 blocks,
        // copy 2 of a point goes to block 4 when AB is low and to block 5 when it is high.
        const int expected = (abLow ? c.low : c.high)[static_cast<std::size_t>(i)];
        EXPECT_EQ(plan.GetBlockIndexes()[static_cast<std::size_t>(run)], expected)
            << "r " << c.r << " B " << c.b << " id " << id << " copy " << i;
        EXPECT_EQ(plan.GetLevel(run, 3), Product(plan, run, {0, 1, 2}));
      }
    }
  }
}

TEST(OoTwoLevelPlan, RunsAreCopiedIntoTheDesign) {
  // The design needs room for the whole plan before the copy: 2^3 points times 2 replicates make
  // 16 runs.
  FactorialDesign d(4, 16, 2);
  OoTwoLevelPlan plan(4, 3, 2, 2);
  plan.BuildMatrix();
  plan.CopyToDesign(d.builder);
  for (int run = 0; run < 16; ++run) {
    EXPECT_EQ(d.design.GetDesignId(run), plan.GetDesignIds()[static_cast<std::size_t>(run)]);
    EXPECT_EQ(d.builder.GetRunBlock(run), plan.GetBlockIndexes()[static_cast<std::size_t>(run)]);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(d.builder.GetFactorValue(f, run), plan.GetLevel(run, f));
  }
}

// ====================================================================== split-plot operations

TEST(OoTwoLevelPlan, SplitPlotRunsVaryHardFactorsSlowestAndGiveGroupCodes) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(4).Runs(16).Build();
  // Marking A and B as hard to change makes them the whole-plot factors, and the marks are set
  // before the matrix is built from this design.
  design.GetFactor(0)->changeClass = kChangeClassHard;
  design.GetFactor(1)->changeClass = kChangeClassHard;
  OoTwoLevelPlan plan(4, 4, 1, 1);
  EXPECT_EQ(plan.AssignSplitPlotPositions(2, 2, 0, 2), (std::vector<int>{0, 1}));
  plan.BuildSplitPlotMatrix(design);
  // C and D (easy) take bits 0 and 1, A bit 2 and B bit 3 of the run index.
  for (int run = 0; run < 16; ++run) {
    // The hard factors take the high bits, so they stay fixed over each group of 4 successive
    // runs. Run 6, binary 0110, has C low, D high, A high and B low.
    EXPECT_EQ(plan.GetLevel(run, 2), (run & 1) ? 1.0 : -1.0);
    EXPECT_EQ(plan.GetLevel(run, 3), (run & 2) ? 1.0 : -1.0);
    EXPECT_EQ(plan.GetLevel(run, 0), (run & 4) ? 1.0 : -1.0);
    EXPECT_EQ(plan.GetLevel(run, 1), (run & 8) ? 1.0 : -1.0);
  }
  std::vector<int> codes;
  // Each text supplies one bit of the code, so the four groups of 4 runs get the codes 0, 2, 1 and
  // 3 in run order.
  plan.ComputeGroupNumbers(Texts({"A", "B"}), codes);
  // First text the high bit: A = +1 gives 2, B = +1 gives 1.
  for (int run = 0; run < 16; ++run)
    EXPECT_EQ(codes[static_cast<std::size_t>(run)], ((run & 4) ? 2 : 0) + ((run & 8) ? 1 : 0)) << run;
  // One text gives one bit, so the codes are 0 or 1. Only runs 0 to 3, where A and B are both low,
  // get 0.
  plan.ComputeGroupNumbers(Texts({"A & B"}), codes);
  // A decides runs 0..7, B runs 8..15.
  for (int run = 0; run < 16; ++run)
    EXPECT_EQ(codes[static_cast<std::size_t>(run)], run < 8 ? ((run & 4) ? 1 : 0) : 1) << run;
}

TEST(OoTwoLevelPlan, SplitPlotGeneratorsNeedTheirFactorClasses) {
  struct Case {
    // In both layouts h equals hb + hg, and hb + eb is 4, the base factor count given to the plan.
    int h, hb, hg, eb;
    const char* text;
    bool valid;
    const char* box;
  };
  // A subplot generator made only of hard factors, such as -AB, would be constant within a whole
  // plot, so E could not vary there. A whole-plot generator containing the easy factor D would
  // change within the plot, so C could not be held fixed. The message names the hard factor in
  // lower case, as c.
  const Case cases[] = {
      // A, B hard base; C, D easy base; E a subplot generator.
      {2, 2, 0, 2, "ACD", true, ""},
      {2, 2, 0, 2, "-AB", false,
       "The following fields contain errors:\n\nFactor E  \n\nMust have at least one easy-to-change base factor."},
      // A, B hard base; C = AB a whole-plot generator; D, E easy base.
      {3, 2, 1, 2, "AB", true, ""},
      {3, 2, 1, 2, "AD", false,
       "The following fields contain errors:\n\nFactor c  \n\nMust contain only hard-to-change base factors."},
  };
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    OoTwoLevelPlan plan(5, 4, 1, 1);
    // The positions have to be assigned before parsing, because the parser takes the returned hard
    // positions to tell the two classes apart.
    const std::vector<int> hard = plan.AssignSplitPlotPositions(c.h, c.hb, c.hg, c.eb);
    EXPECT_EQ(plan.ParseSplitPlotGenerators(c.hb, c.hg, hard, Texts({c.text})), c.valid) << c.text;
    if (c.valid) {
      EXPECT_TRUE(boxes.Texts().empty());
    } else {
      ASSERT_EQ(boxes.Texts().size(), 1u);
      EXPECT_EQ(boxes.Texts()[0], c.box);
    }
  }
}

// ====================================================================== settings

TEST(OoTwoLevelPlan, SettingsRoundTripThroughTheDictionary) {
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, 0);
  OoTwoLevelPlan saved(6, 4, 2, 4);
  // The base is now A, B, C and E, so D and F are the generated factors. Bit 3 of a word means the
  // fourth base position, not the letter D.
  saved.SetBasePositions({0, 1, 2, 4});
  // The generators are reset after the base positions change, so that the saved words belong to
  // the new base.
  saved.ResetGenerators();
  ASSERT_TRUE(saved.IsCustomLayout());
  saved.SaveSettings(dictionary);
  OoValue value;
  ASSERT_TRUE(dictionary.GetValue(DictKey::kFacFullFactors, value, -1));
  EXPECT_EQ(value.ToInt(), 4);

  // The target differs from the saved plan in factors, base factors, replicates and blocks, so
  // every match below must come from the dictionary.
  OoTwoLevelPlan loaded(3, 3, 1, 1);
  loaded.LoadSettings(dictionary);
  EXPECT_EQ(loaded.GetFactorCount(), 6);
  EXPECT_EQ(loaded.GetBaseFactorCount(), 4);
  EXPECT_EQ(loaded.GetReplicateCount(), 2);
  EXPECT_EQ(loaded.GetBlockCount(), 4);
  EXPECT_EQ(loaded.GetBasePositions(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(loaded.GetGeneratorWords(), saved.GetGeneratorWords());
  EXPECT_EQ(loaded.GetBlockGeneratorWords(), saved.GetBlockGeneratorWords());
  EXPECT_TRUE(loaded.HasCustomGenerators());
  // Position 3 holds factor E, so the texts name E where the words say D.
  EXPECT_EQ(loaded.GetGeneratorTexts(), saved.GetGeneratorTexts());
}

TEST(OoTwoLevelPlan, SettingsThePlanCannotHoldChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> values;  // key, value (index 0 for indexed keys)
    int generators;                           // FacFactorGen entries written
  };
  // Each entry breaks one rule. In the case of n below its bound, 2 base factors are too few for 4
  // factors, since 2^2 = 4 is not above 4.
  const Case cases[] = {
      {"no FacFullFactors", {{DictKey::kReplicateCount, 3}}, 0},
      {"25 generators", {{DictKey::kFacFullFactors, 5}}, 25},
      {"n above 15", {{DictKey::kFacFullFactors, 16}}, 2},
      {"n below its bound", {{DictKey::kFacFullFactors, 2}}, 2},
      {"replicates above 999", {{DictKey::kFacFullFactors, 4}, {DictKey::kReplicateCount, 1000}}, 1},
      {"no blocks", {{DictKey::kFacFullFactors, 4}, {DictKey::kBlockCount, 0}}, 1},
  };
  for (const Case& c : cases) {
    OoDesignDictionary dictionary;
    dictionary.SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, 0);
    for (const auto& [key, value] : c.values) dictionary.SetValue(key, OoValue(value), -1);
    if (c.generators > 0) {
      // The number of generators is stored apart from the generators themselves, which are written
      // under one key with the indexes 0, 1 and so on.
      dictionary.SetValue(DictKey::kFacFactorGens, OoValue(c.generators), -1);
      for (int i = 0; i < c.generators; ++i) dictionary.SetValue(DictKey::kFacFactorGen, OoValue(3), i);
    }
    OoTwoLevelPlan plan(4, 3, 1, 2);
    // This is a copy, not a reference, so it keeps the words from before the load to compare with
    // afterwards.
    const std::vector<OoFactorWord> words = plan.GetGeneratorWords();
    plan.LoadSettings(dictionary);
    EXPECT_EQ(plan.GetFactorCount(), 4) << c.what;
    // Loading is all or nothing. In the replicates case the stored base count of 4 is acceptable
    // by itself, yet the plan must keep 3 because the replicate count of 1000 is refused.
    EXPECT_EQ(plan.GetBaseFactorCount(), 3) << c.what;
    EXPECT_EQ(plan.GetReplicateCount(), 1) << c.what;
    EXPECT_EQ(plan.GetBlockCount(), 2) << c.what;
    EXPECT_EQ(plan.GetGeneratorWords(), words) << c.what;
  }
}

// ====================================================================== design model

TEST(OoTwoLevelPlan, DesignModelOfAFractionNamesEachEffectByItsLowestAlias) {
  struct Case {
    int k, n;
    // A fraction can estimate as many terms as it has distinct runs. With D = ABC the 16 effects
    // of 4 factors fall into 8 alias pairs, found by an exclusive or with 15: AB = 3 pairs with 3
    // ^ 15 = 12, which is CD. One term of each pair is kept.
    std::vector<std::string> terms;
  };
  // 2^(4-1), D = ABC: AB rather than CD, AC rather than BD, AD rather than BC
  // (first in the monomial order), D rather than ABC. 2^(3-1), C = AB: C from AB.
  const Case cases[] = {
      {4, 3, {"Intercept", "A", "B", "C", "D", "AB", "AC", "AD"}},
      {3, 2, {"Intercept", "A", "B", "C"}},
  };
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    FactorialDesign d(c.k, 1 << c.n, 1);
    OoTwoLevelPlan plan(c.k, c.n, 1, 1);
    plan.BuildMatrix();
    const std::optional<OoUserModel> model = plan.BuildDesignModel(d.design, 0);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(TermTexts(*model), c.terms);
    // The design holding those terms already: nothing new.
    EXPECT_FALSE(plan.BuildDesignModel(d.design, static_cast<int>(c.terms.size())).has_value());
    EXPECT_TRUE(boxes.Ids().empty());
  }
}

TEST(OoTwoLevelPlan, DesignModelOfAFullFactorialComesFromTheFactorialTraits) {
  FactorialDesign d(3, 8, 1);
  OoTwoLevelPlan plan(3, 3, 1, 1);
  plan.BuildMatrix();
  const std::optional<OoUserModel> model = plan.BuildDesignModel(d.design, 0);
  ASSERT_TRUE(model.has_value());
  // Nothing is aliased in a full factorial, so all 2^3 = 8 effects appear, ordered by the number
  // of factors and then by letter.
  EXPECT_EQ(TermTexts(*model), (std::vector<std::string>{"Intercept", "A", "B", "C", "AB", "AC", "BC", "ABC"}));
  EXPECT_FALSE(plan.BuildDesignModel(d.design, 8).has_value());
}

TEST(OoTwoLevelPlan, DesignModelLosesTheTermsConfoundedWithBlocks) {
  struct Case {
    int k, n, b;
    std::vector<std::string> removed;
  };
  const Case cases[] = {
      {3, 3, 2, {"ABC"}},               // block generator ABC
      {4, 4, 4, {"AB", "ACD", "BCD"}},  // AB, ACD and their product BCD
  };
  for (const Case& c : cases) {
    MessageBoxRecorder boxes;
    FactorialDesign d(c.k, 1 << c.n, c.b);
    OoTwoLevelPlan plan(c.k, c.n, 1, c.b);
    plan.BuildMatrix();
    const std::optional<OoUserModel> model = plan.BuildDesignModel(d.design, 0);
    ASSERT_TRUE(model.has_value());
    // B blocks use up B - 1 effects, so 8 - 1 = 7 terms remain in the first case and 16 - 3 = 13
    // in the second. The third loss there is the product of the generators: AB = 3 and ACD = 13
    // give 3 ^ 13 = 14, which is BCD.
    EXPECT_EQ(model->GetTermCount(), (1 << c.k) - static_cast<int>(c.removed.size()));
    for (const std::string& term : c.removed) EXPECT_FALSE(model->Contains(OoModelTerm(term))) << term;
    // ABCD exists only with 4 factors, where it must remain because it is not confounded with
    // blocks; the second condition excuses the case with 3 factors.
    EXPECT_TRUE(model->Contains(OoModelTerm("ABCD")) || c.k == 3);
    // The missing parents are all confounded with blocks: no question.
    EXPECT_TRUE(boxes.Ids().empty());
  }
}

TEST(OoTwoLevelPlan, DesignModelDropsAnEditedBlockGeneratorWithoutAsking) {
  // 2^4 in 2 blocks by AB: AB goes; ABC, ABD and ABCD lack only that parent.
  MessageBoxRecorder boxes(0);
  FactorialDesign d(4, 16, 2);
  OoTwoLevelPlan plan(4, 4, 1, 2);
  plan.SetBlockGeneratorTexts(Texts({"AB"}));
  // The edited text has to pass the check before the matrix is built, so the test stops here if it
  // is refused.
  ASSERT_EQ(plan.CheckGenerators(), std::make_pair(true, true));
  plan.BuildMatrix();
  const std::optional<OoUserModel> model = plan.BuildDesignModel(d.design, 0);
  ASSERT_TRUE(model.has_value());
  EXPECT_FALSE(model->Contains(OoModelTerm("AB")));
  EXPECT_TRUE(model->Contains(OoModelTerm("ABC")));
  // Of the 2^4 = 16 effects only AB is lost, so the higher terms that contain it stay although one
  // of their parents is gone.
  EXPECT_EQ(model->GetTermCount(), 15);
  EXPECT_TRUE(boxes.Ids().empty());
}

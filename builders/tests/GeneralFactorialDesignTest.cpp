#include "builders/plans/GeneralFactorialDesign.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "numerics/ThreadRng.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;
using Builder = GeneralFactorialDesign;

namespace {

// The entry page: keeps what the builder writes and answers it back.
class Page : public OoInterface {
 public:
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    values[{key.id, key.tag}] = value;
    return true;
  }
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = values.find({key.id, key.tag});
    if (found == values.end()) return false;
    value = found->second;
    return true;
  }
  bool HasKey(const OoPropertyKey&) override { return true; }
  OoValue Get(const OoPropertyKey& key) {
    OoValue value;
    GetValue(key, value);
    return value;
  }
  std::map<std::pair<int, int>, OoValue> values;
};

// A build context over its own design with the multilevel categoric builder
// of the given entry current and categoric factors of the given level counts;
// the factors listed in hard are hard to change.
struct GeneralBuild {
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  Builder* builder = nullptr;
  Page page;

  GeneralBuild(const std::vector<int>& levels, bool split = false, const std::vector<int>& hard = {}) {
    ResetFactorLetterCase();
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    context->studyType = kStudyFactorial;
    context->designType = kDesignFullFactorial;
    context->splitPlotKind = split ? 1 : 0;
    builder = dynamic_cast<Builder*>(BuilderRegistry::Find(*context, kStudyFactorial, kDesignFullFactorial,
                                                           split ? kBuilderSplitPlot : kBuilderRandomized));
    context->SetCurrentBuilder(builder);
    context->SetCountByKind(kFactorCategoric, static_cast<int>(levels.size()));
    for (std::size_t i = 0; i < levels.size(); ++i) context->CtxSetFactorLevelCount(static_cast<int>(i), levels[i]);
    OoFactorTable& table = *context->GetFactorTable();
    for (int f : hard) table.GetEntry(table.EntryOfFactor(f)).changeClass = kChangeClassHard;
  }
  ~GeneralBuild() { ResetFactorLetterCase(); }
  GeneralBuild(const GeneralBuild&) = delete;
  GeneralBuild& operator=(const GeneralBuild&) = delete;

  // The entry page opened.
  void Open() {
    builder->OnPageChange(1, *context);
    builder->BindControls(page);
    builder->ValidateEntries(page, 0);
  }
  bool Enter(int control, int value) {
    page.SetValue(OoPropertyKey(control), OoValue(value));
    return builder->ValidateEntries(page, control);
  }
  // The runs in build order: the design made from the tables, then Build.
  void BuildInOrder() {
    builder->UpdateDerived();
    RefreshDesign(*context);
    builder->Build();
  }
  int Level(int f, int run) const { return static_cast<int>(design.GetFactor(f)->RunValues()[run]); }
  std::vector<int> Run(int run) const {
    std::vector<int> values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(Level(f, run));
    return values;
  }
  std::vector<int> BlockSizes() const {
    std::vector<int> sizes(static_cast<std::size_t>(design.GetBlockCount()), 0);
    for (int run = 0; run < design.GetRunCount(); ++run) ++sizes[static_cast<std::size_t>(builder->GetRunBlock(run))];
    return sizes;
  }
};

long CountOf(const MessageBoxRecorder& shown, int id) {
  const std::vector<int> ids = shown.Ids();
  return std::count(ids.begin(), ids.end(), id);
}

}  // namespace

TEST(GeneralFactorialDesign, TheTwoEntriesOfTheCatalogue) {
  GeneralBuild randomized({2, 3});
  GeneralBuild split({2, 3}, true);
  ASSERT_NE(randomized.builder, nullptr);
  ASSERT_NE(split.builder, nullptr);
  EXPECT_EQ(randomized.builder->GetDisplayName(), "Multilevel Categoric");
  EXPECT_EQ(split.builder->GetDisplayName(), "Split-Plot Multilevel Categoric");
  EXPECT_EQ(randomized.builder->GetDesignType(), 19);
  EXPECT_EQ(randomized.builder->GetMinFactorCount(), 1);
  EXPECT_EQ(split.builder->GetMinFactorCount(), 2);
  EXPECT_EQ(split.builder->GetMaxFactorCount(), 12);
  EXPECT_EQ(split.builder->GetSplitPlotKind(), 1);
  EXPECT_TRUE(randomized.builder->AllFactorsCategoric());
  EXPECT_TRUE(randomized.builder->KeepsBuiltDesign());
  EXPECT_TRUE(randomized.builder->RandomizesRuns());
  EXPECT_EQ(split.builder->GetDesignDescription(),
            "Also known as \"General Factorial\", this is a design for 2 to 12 factors where each factor may have a "
            "different number of levels. Factors are treated as categoric.");
}

TEST(GeneralFactorialDesign, ThreeByTwoIsSixRunsEachCombinationOnce) {
  MessageBoxRecorder shown;
  GeneralBuild b({3, 2});
  ASSERT_TRUE(BuildDesign(*b.context));
  ASSERT_EQ(b.design.GetRunCount(), 6);
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 6; ++run) seen.insert(b.Run(run));
  // All 3 x 2 pairs, each once (the runs are randomized).
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(*seen.begin(), (std::vector<int>{0, 0}));
  EXPECT_EQ(*seen.rbegin(), (std::vector<int>{2, 1}));
}

TEST(GeneralFactorialDesign, TheFirstFactorChangesFastest) {
  GeneralBuild b({2, 3, 4});
  b.BuildInOrder();
  ASSERT_EQ(b.design.GetRunCount(), 24);
  EXPECT_EQ(b.Run(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(b.Run(1), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(b.Run(2), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(b.Run(3), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(b.Run(6), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(b.Run(23), (std::vector<int>{1, 2, 3}));
}

TEST(GeneralFactorialDesign, TwoReplicatesRepeatTheFirstAndTakeOneBlockEach) {
  // With the check box, and without it with B = 2: replicate 1 in block 0,
  // replicate 2 in block 1, no exchange.
  for (const bool perReplicate : {true, false}) {
    GeneralBuild b({2, 3, 4});
    b.builder->SetReplicates(2);
    b.builder->SetBlockPerReplicate(perReplicate);
    b.builder->SetBlocksEntry(perReplicate ? 1 : 2);
    b.BuildInOrder();
    ASSERT_EQ(b.design.GetRunCount(), 48) << perReplicate;
    ASSERT_EQ(b.design.GetBlockCount(), 2) << perReplicate;
    for (int run = 0; run < 24; ++run) {
      EXPECT_EQ(b.Run(run + 24), b.Run(run)) << run;
      EXPECT_EQ(b.builder->GetRunBlock(run), 0) << run;
      EXPECT_EQ(b.builder->GetRunBlock(run + 24), 1) << run;
    }
  }
}

TEST(GeneralFactorialDesign, FiveBlocksOfTwentyFourRunsAreBalancedByTheExchange) {
  GeneralBuild b({2, 3, 4});
  b.builder->SetBlocksEntry(5);
  b.BuildInOrder();
  ASSERT_EQ(b.design.GetRunCount(), 24);
  ASSERT_EQ(b.design.GetBlockCount(), 5);
  // The consecutive start holds 5, 5, 5, 5 and 4 runs; the exchange swaps
  // runs between blocks and so keeps the sizes.
  std::vector<int> sizes = b.BlockSizes();
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{4, 5, 5, 5, 5}));
}

TEST(GeneralFactorialDesign, ThreeByThreeByTwoInTwoBlocksBalancesEveryLevel) {
  GeneralBuild b({3, 3, 2});
  b.builder->SetBlocksEntry(2);
  b.BuildInOrder();
  ASSERT_EQ(b.design.GetRunCount(), 18);
  EXPECT_EQ(b.BlockSizes(), (std::vector<int>{9, 9}));
  // The exchange only swaps runs between blocks, so both keep 9 runs, and it
  // leaves A and B orthogonal to the blocks: each level of each falls 3 times
  // in each block.
  for (int block = 0; block < 2; ++block)
    for (int f = 0; f < 2; ++f)
      for (int level = 0; level < 3; ++level) {
        int count = 0;
        for (int run = 0; run < 18; ++run) count += b.builder->GetRunBlock(run) == block && b.Level(f, run) == level;
        EXPECT_EQ(count, 3) << "block " << block << " factor " << f << " level " << level;
      }
}

TEST(GeneralFactorialDesign, TwoByTwoByTwoInTwoBlocksConfoundsTheBlocksWithABC) {
  // By hand: with the intercept, the main effects and the two-factor
  // interactions (7 columns) over the 8 runs, det(X'X) with the block column b
  // is det(X0'X0) times b'(I - H0)b, largest (b'b = 8) when b is orthogonal to
  // all seven columns, i.e. along ABC. So the exchange puts the runs of even
  // A + B + C in one block and those of odd A + B + C in the other, 4 and 4.
  // The random start may fail to find a nonsingular one (half the 4/4 splits
  // are singular); then the consecutive blocks stay, the runs of C = 0 in
  // block 0. Each seeded build gives one of the two, mostly the first.
  int confounded = 0;
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SeedThreadRng(seed);
    GeneralBuild b({2, 2, 2});
    b.builder->SetBlocksEntry(2);
    b.BuildInOrder();
    ASSERT_EQ(b.design.GetRunCount(), 8);
    ASSERT_EQ(b.design.GetBlockCount(), 2);
    EXPECT_EQ(b.BlockSizes(), (std::vector<int>{4, 4})) << seed;
    bool byParity = true;
    bool consecutive = true;
    const int blockOfFirst = b.builder->GetRunBlock(0);
    for (int run = 0; run < 8; ++run) {
      const std::vector<int> x = b.Run(run);
      const int block = b.builder->GetRunBlock(run);
      byParity = byParity && (block == blockOfFirst) == ((x[0] + x[1] + x[2]) % 2 == 0);
      consecutive = consecutive && block == x[2];
    }
    EXPECT_TRUE(byParity || consecutive) << seed;
    confounded += byParity ? 1 : 0;
  }
  EXPECT_GE(confounded, 4);
}

TEST(GeneralFactorialDesign, AHardFactorListedFirstStillChangesSlowest) {
  GeneralBuild b({3, 2, 2}, true, {0});
  b.BuildInOrder();
  ASSERT_EQ(b.design.GetRunCount(), 12);
  // B, C change fastest; A holds for four runs at a time.
  EXPECT_EQ(b.Run(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(b.Run(1), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(b.Run(2), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(b.Run(4), (std::vector<int>{1, 0, 0}));
  for (int run = 0; run < 12; ++run) EXPECT_EQ(b.Level(0, run), run / 4) << run;
}

TEST(GeneralFactorialDesign, ReplicatesOutsideTheLimitsFallBackToOne) {
  for (const int entered : {0, 10000}) {
    MessageBoxRecorder shown;
    GeneralBuild b({2, 3, 4});
    b.Open();
    EXPECT_TRUE(b.Enter(Builder::kControlReplicates, entered));
    EXPECT_EQ(CountOf(shown, kMsgValueNotWithinLimits), 1) << entered;
    EXPECT_EQ(b.builder->GetReplicates(), 1) << entered;
  }
}

TEST(GeneralFactorialDesign, TooManyRowsFromReplicatesKeepsOneReplicate) {
  // L = 60000 = 10 x 10 x 10 x 60, r = 2 makes 120000 rows.
  MessageBoxRecorder shown;
  GeneralBuild b({10, 10, 10, 60});
  b.Open();
  EXPECT_TRUE(b.Enter(Builder::kControlReplicates, 2));
  EXPECT_EQ(CountOf(shown, kMsgTooManyRows), 1);
  EXPECT_EQ(b.builder->GetReplicates(), 1);
  EXPECT_EQ(b.builder->GetRuns(), 60000);
}

TEST(GeneralFactorialDesign, TooManyRowsWithOneReplicateFailsTheEntryAndThePage) {
  // L = 150000 = 10 x 10 x 10 x 150.
  MessageBoxRecorder shown;
  GeneralBuild b({10, 10, 10, 150});
  b.Open();
  EXPECT_FALSE(b.Enter(Builder::kControlReplicates, 1));
  EXPECT_FALSE(b.builder->HasNextPage(1));
  EXPECT_EQ(CountOf(shown, kMsgTooManyRows), 2);
  const std::vector<std::string> texts = shown.Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().find("\"<< Back\" once."), std::string::npos);
}

TEST(GeneralFactorialDesign, ALevelProductThatWouldWrapStillMeetsTheRowLimit) {
  // Eight factors of 16 levels: L = 16^8 = 2^32, which a 32-bit product wraps
  // to 0; the entry check and a script build still refuse it.
  MessageBoxRecorder shown;
  GeneralBuild b(std::vector<int>(8, 16));
  b.Open();
  EXPECT_FALSE(b.Enter(Builder::kControlReplicates, 1));
  EXPECT_FALSE(b.builder->HasNextPage(1));
  EXPECT_FALSE(BuildDesign(*b.context));
  EXPECT_EQ(CountOf(shown, kMsgTooManyRows), 3);
  EXPECT_EQ(b.design.GetRunCount(), 0);
}

TEST(GeneralFactorialDesign, TheBlockEntryIsClampedToTheRunsOrAThousand) {
  struct Case {
    std::vector<int> levels;
    int entered;
    int most;
  };
  // N = 24: N - 1 = 23; N = 5000 (10 x 10 x 50): the cap of 1000.
  for (const Case& c : {Case{{2, 3, 4}, 50, 23}, Case{{10, 10, 50}, 5000, 1000}}) {
    GeneralBuild b(c.levels);
    b.Open();
    EXPECT_EQ(b.builder->GetMaxBlockCount(), c.most);
    b.Enter(Builder::kControlBlocks, c.entered);
    EXPECT_EQ(b.builder->GetBlocksEntry(), c.most);
  }
}

TEST(GeneralFactorialDesign, OneHardFactorOfThreeLevelsWarns) {
  GeneralBuild b({3, 2}, true, {0});
  b.Open();
  // G = W = 3, S = 2: W - 1 <= S.
  EXPECT_EQ(b.builder->GetGroups(), 3);
  EXPECT_EQ(b.builder->GetWholePlotCount(), 3);
  EXPECT_EQ(b.builder->GetMaxBlockCount(), 1);
  EXPECT_TRUE(b.builder->IsWarningShown());
  EXPECT_EQ(b.builder->GetWarning(),
            "Warning: Cannot test hard-to-change factor. Computational difficulties may also be encountered.");
  EXPECT_EQ(b.builder->GetAdvice(), "Consider increasing the number of groups.");
  EXPECT_EQ(b.page.Get(OoPropertyKey(Builder::kControlGroups)).ToInt(), 3);
  EXPECT_EQ(b.page.Get(OoPropertyKey(Builder::kControlGroups, "show")).ToInt(), 1);
}

TEST(GeneralFactorialDesign, TwoHardFactorsWithOneReplicateWarn) {
  GeneralBuild b({2, 3, 2}, true, {0, 1});
  b.Open();
  // G = 6, S = 3: W - 1 = 5 > 3, but one replicate and H = 2.
  EXPECT_EQ(b.builder->GetGroups(), 6);
  EXPECT_EQ(b.builder->GetHardLevelSum(), 3);
  EXPECT_TRUE(b.builder->IsWarningShown());
  EXPECT_EQ(b.builder->GetWarning(),
            "Cannot test all hard-to-change factors and interactions. Computational difficulties may also be "
            "encountered.");
}

TEST(GeneralFactorialDesign, SplitPlotBlocksAreOnePerReplicate) {
  GeneralBuild b({3, 2}, true, {0});
  b.builder->SetReplicates(2);
  b.builder->SetBlocksEntry(3);
  b.builder->UpdateDerived();
  EXPECT_TRUE(b.builder->IsBlockPerReplicate());
  EXPECT_EQ(b.builder->GetBlocksEntry(), 1);
  EXPECT_EQ(b.builder->GetBlockCount(), 2);
}

TEST(GeneralFactorialDesign, AScriptBuildRefusesTooManyRows) {
  // Six factors of 10 levels: 10^6 rows even with one replicate.
  MessageBoxRecorder shown;
  GeneralBuild b({10, 10, 10, 10, 10, 10});
  EXPECT_FALSE(BuildDesign(*b.context));
  EXPECT_EQ(CountOf(shown, kMsgTooManyRows), 1);
  EXPECT_EQ(b.design.GetRunCount(), 0);
}

TEST(GeneralFactorialDesign, PagesFollowTheBlocking) {
  // {page kind, argument} of steps 0 to 5: factors, the entry dialog, then
  // block names only when blocked, responses, power, none.
  using Ids = DesignBuilderInterface::PageIds;
  struct Case {
    int replicates;
    bool perReplicate;
    int blocks;
    std::vector<Ids> pages;
  };
  const std::vector<Ids> unblocked{{3, 0}, {0, 5279}, {16, -1}, {17, -1}, {19, -1}, {19, -1}};
  const std::vector<Ids> blocked{{3, 0}, {0, 5279}, {15, -1}, {16, -1}, {17, -1}, {19, -1}};
  for (const Case& c : {Case{1, false, 1, unblocked}, Case{1, false, 3, blocked}, Case{2, true, 1, blocked},
                        Case{1, true, 1, unblocked}}) {
    GeneralBuild b({2, 3});
    b.builder->SetReplicates(c.replicates);
    b.builder->SetBlockPerReplicate(c.perReplicate);
    b.builder->SetBlocksEntry(c.blocks);
    for (int step = 0; step < 6; ++step)
      EXPECT_EQ(b.builder->GetPageIds(step), c.pages[static_cast<std::size_t>(step)])
          << c.replicates << " " << c.perReplicate << " " << c.blocks << " step " << step;
  }
}

TEST(GeneralFactorialDesign, ChangedEntriesClearTheBuiltDesign) {
  GeneralBuild b({2, 3}, true, {1});
  b.context->SetDesignBuilt(true);
  // The first time past the entry page nothing is remembered yet.
  b.builder->OnPageChange(2, *b.context);
  EXPECT_FALSE(b.context->CtxIsDesignBuilt());
  b.context->SetDesignBuilt(true);
  b.builder->OnPageChange(3, *b.context);
  EXPECT_TRUE(b.context->CtxIsDesignBuilt());
  b.builder->SetReplicates(2);
  b.builder->OnPageChange(2, *b.context);
  EXPECT_FALSE(b.context->CtxIsDesignBuilt());
  // Back to the factors: the split-plot entry gives the dictionary its kind.
  b.builder->OnPageChange(0, *b.context);
  EXPECT_EQ(b.design.dictionary->GetDesignType(), kDesignFullFactorial);
  EXPECT_EQ(b.design.dictionary->GetSubtype(), 1);
}

TEST(GeneralFactorialDesign, TheCheckBoxSetsTheBlocksToTheReplicates) {
  // Randomized: checked, B = r = 3 and the blocks entry disabled; cleared,
  // B stays 3. Split-plot: cleared, B = 1.
  for (const bool split : {false, true}) {
    GeneralBuild b({2, 3}, split, split ? std::vector<int>{0} : std::vector<int>{});
    b.Open();
    ASSERT_TRUE(b.Enter(Builder::kControlReplicates, 3));
    ASSERT_TRUE(b.Enter(Builder::kControlBlockPerReplicate, 1));
    EXPECT_EQ(b.builder->GetBlocksEntry(), 3) << split;
    EXPECT_EQ(b.builder->GetBlockCount(), 3) << split;
    EXPECT_EQ(b.page.Get(OoPropertyKey(Builder::kControlBlocks, "enab")).ToInt(), 0) << split;
    ASSERT_TRUE(b.Enter(Builder::kControlBlockPerReplicate, 0));
    EXPECT_EQ(b.builder->GetBlocksEntry(), split ? 1 : 3) << split;
    EXPECT_EQ(b.page.Get(OoPropertyKey(Builder::kControlBlocks, "enab")).ToInt(), 1) << split;
  }
}

TEST(GeneralFactorialDesign, AScriptBuildRefusesAFactorCountOutsideTheEntrysRange) {
  // The split-plot entry takes 2 to 12 factors, the randomized one 1 to 12.
  struct Case {
    int factors;
    bool split;
  };
  for (const Case& c : {Case{1, true}, Case{13, false}}) {
    MessageBoxRecorder shown;
    GeneralBuild b(std::vector<int>(static_cast<std::size_t>(c.factors), 2), c.split);
    EXPECT_FALSE(BuildDesign(*b.context)) << c.factors;
    EXPECT_EQ(CountOf(shown, kMsgFactorCountOutOfRange), 1) << c.factors;
    const std::vector<std::string> texts = shown.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find(c.split ? "2 to 12" : "1 to 12"), std::string::npos) << texts.back();
    EXPECT_EQ(b.design.GetRunCount(), 0) << c.factors;
  }
}

TEST(GeneralFactorialDesign, SettingsRoundTrip) {
  GeneralBuild b({2, 3, 4});
  b.builder->SetReplicates(3);
  b.builder->SetBlockPerReplicate(true);
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(kStudyFactorial, kDesignFullFactorial, 0);
  b.builder->SaveSettings(dictionary);
  GeneralBuild other({2, 2});
  other.builder->LoadSettings(dictionary);
  EXPECT_EQ(other.builder->GetReplicates(), 3);
  EXPECT_TRUE(other.builder->IsBlockPerReplicate());
  EXPECT_EQ(other.builder->GetBlocksEntry(), 3);
  EXPECT_EQ(other.context->GetFactorCount(), 3);
  // An empty dictionary changes nothing.
  other.builder->LoadSettings(OoDesignDictionary());
  EXPECT_EQ(other.builder->GetReplicates(), 3);
}

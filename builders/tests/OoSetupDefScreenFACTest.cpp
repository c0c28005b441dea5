// Definitive screening designs: the identity and pages, the categoric
// choices of many numeric factors, the run count and the missing entries,
// the unblocked design (fold-over pairs of a conference matrix and a centre
// run), a categoric factor's two centre runs, the blocked designs (whole
// pairs per block, centre runs for the blocks no spare pair reaches), the
// settings.
#include "builders/setup/OoSetupDefScreenFAC.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// A build from a described design of m numeric and c two-level categoric
// factors in the given blocks, kept as a factorial study as files keep it.
struct DescribedBuild {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  std::unique_ptr<OoBuildContext> context;
  buildertest::RecordingPage page;

  DescribedBuild(int numeric, int categoric, int blocks) {
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyFactorial).Type(kDesignDefinitiveScreening).Numeric(numeric).Responses(1);
    if (categoric > 0) builder.Categoric(categoric, 2);
    builder.Build();
    design.dictionary->SetDesignKind(kStudyFactorial, kDesignDefinitiveScreening, 0);
    design.dictionary->SetValue(DictKey::kBlockCount, OoValue(blocks), -1);
    design.SetAnalysisTraits(design.MakeAnalysisTraits(design.GetAnalysisFamily(), -1));
    ComputeFactorCounts(descriptor, design);
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
  }
  OoSetupDefScreenFAC& Builder() const { return dynamic_cast<OoSetupDefScreenFAC&>(context->FindBuilder()); }
  bool Build() { return BuildDesign(*context); }
  std::vector<double> Run(int row) const {
    std::vector<double> values;
    for (int f = 0; f < design.GetFactorCount(); ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
    return values;
  }
  std::vector<std::vector<double>> Runs() const {
    std::vector<std::vector<double>> runs;
    for (int row = 0; row < design.GetRunCount(); ++row) runs.push_back(Run(row));
    return runs;
  }
};

bool AllZero(const std::vector<double>& run, std::size_t count) {
  return std::all_of(run.begin(), run.begin() + static_cast<long>(count), [](double v) { return v == 0.0; });
}

std::vector<double> Negated(std::vector<double> run) {
  for (double& v : run) v = -v;
  return run;
}

}  // namespace

TEST(OoSetupDefScreenFAC, IdentityPagesAndTexts) {
  auto context = buildertest::MakeContext(kStudyResponseSurface);
  auto* b = dynamic_cast<OoSetupDefScreenFAC*>(
      BuilderRegistry::Find(*context, kStudyResponseSurface, kDesignDefinitiveScreening, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetCatalogName(), "Definitive Screen");
  EXPECT_EQ(b->GetDisplayName(), "Definitive Screening");
  EXPECT_EQ(b->GetStudyType(), kStudyResponseSurface);
  EXPECT_EQ(b->GetMinFactorCount(), 4);
  EXPECT_EQ(b->GetMaxFactorCount(), 30);
  EXPECT_EQ(b->GetMaxCategoricFactorCount(), 4);
  EXPECT_EQ(b->GetEntryRunCount(), -1);
  EXPECT_EQ(b->GetBlockChoices().size(), 1u);
  EXPECT_TRUE(b->AcceptsCategoricFactors());
  EXPECT_FALSE(b->CrossesCategoricFactors());
  EXPECT_TRUE(b->KeepsBuiltDesign());
  EXPECT_EQ(b->GetDesignDescription(),
            "Designs for 4 to 30 factors. Numeric factors have 3 evenly-spaced levels. Up to 4 of the factors can be "
            "two-level and categoric. These designs allow all main effects to be estimated. However, if second-order "
            "effects appear to be significant, proceed with caution.");
  // The block-name page only with blocks.
  const std::vector<std::pair<int, int>> one{{5, 5442}, {16, -1}, {19, -1}, {19, -1}};
  const std::vector<std::pair<int, int>> two{{5, 5442}, {15, -1}, {16, -1}, {19, -1}};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(b->GetPageIds(p), one[static_cast<std::size_t>(p)]) << p;
  b->SetChosenBlockCount(2);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(b->GetPageIds(p), two[static_cast<std::size_t>(p)]) << p;
}

TEST(OoSetupDefScreenFAC, MoreThan26NumericFactorsLeaveRoomForFewerCategoricOnes) {
  DescribedBuild b(27, 0, 1);
  b.context->SetCountByKind(kFactorCategoric, 4);
  EXPECT_TRUE(b.Builder().ValidateEntries(b.page, 0));
  EXPECT_EQ(b.Builder().GetMaxCategoricFactorCount(), 3);
  EXPECT_EQ(b.context->CtxGetCategoricCount(), 3);
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlCategoricCount, "stng")), "3");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlCategoricCount, "list")), "0|1|2|3");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlCategoricRange)), "(0 to 3)");
  EXPECT_EQ(b.Builder().GetCatalogueKey(), "DS_F27C3");
  EXPECT_GT(b.Builder().GetEntryRunCount(), 0);
  // The blocks offered: 1 to the numeric count.
  EXPECT_EQ(b.Builder().GetBlockChoices().size(), 27u);
}

TEST(OoSetupDefScreenFAC, ACombinationTheCatalogueLacksCannotBeBuilt) {
  MessageBoxRecorder messages;
  DescribedBuild b(27, 4, 1);
  EXPECT_EQ(b.Builder().GetCatalogueKey(), "DS_F27C4");
  EXPECT_FALSE(b.Builder().HasNextPage(0));
  EXPECT_TRUE(b.Builder().HasNextPage(1));
  ASSERT_EQ(messages.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_EQ(messages.Texts()[0], "That design is not currently available! Please choose a different one.");
  messages.Clear();
  // A script build reaches the build without the page.
  EXPECT_FALSE(b.Build());
  EXPECT_EQ(b.design.GetRunCount(), 0);
  EXPECT_EQ(messages.Ids(), std::vector<int>{kMsgPlainText});
}

TEST(OoSetupDefScreenFAC, FourNumericFactorsAreSixFoldOverPairsAndACentreRun) {
  DescribedBuild b(4, 0, 1);
  ASSERT_TRUE(b.Build());
  const auto runs = b.Runs();
  ASSERT_EQ(runs.size(), 13u);
  EXPECT_EQ(b.design.designType, kDesignDefinitiveScreening);
  // Every value -1, 0 or +1; one centre run; every other run's mirror image
  // is a run; each run has at most one zero (a row of a conference matrix).
  std::multiset<std::vector<double>> all(runs.begin(), runs.end());
  int centres = 0;
  for (const auto& run : runs) {
    for (double v : run) EXPECT_TRUE(v == -1.0 || v == 0.0 || v == 1.0);
    if (AllZero(run, 4)) {
      ++centres;
      continue;
    }
    EXPECT_EQ(all.count(Negated(run)), 1u);
    EXPECT_LE(std::count(run.begin(), run.end(), 0.0), 1);
  }
  EXPECT_EQ(centres, 1);
  // Intercept, 4 main effects, 4 squares.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 9);
  EXPECT_EQ(b.design.studyType, kStudyFactorial);
}

TEST(OoSetupDefScreenFAC, SixNumericFactorsCarryAConferenceMatrixOfOrderSix) {
  DescribedBuild b(6, 0, 1);
  ASSERT_TRUE(b.Build());
  const auto runs = b.Runs();
  ASSERT_EQ(runs.size(), 13u);
  auto sum = [&](auto term) {
    double s = 0.0;
    for (const auto& run : runs) s += term(run);
    return s;
  };
  for (std::size_t i = 0; i < 6; ++i) {
    // C'C = 5 I: ten non-zero entries per column, orthogonal main effects.
    EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[i]; }), 10.0);
    for (std::size_t j = 0; j < 6; ++j) {
      if (j != i) {
        EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j]; }), 0.0) << i << j;
      }
      // Main effects against squares and two-factor interactions cancel
      // over the fold-over pairs.
      EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j] * x[j]; }), 0.0) << i << j;
      for (std::size_t k = j + 1; k < 6; ++k)
        EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j] * x[k]; }), 0.0) << i << j << k;
      // Two squares overlap where neither column has its zero: 2 x (6 - 2).
      if (j != i) {
        EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[i] * x[j] * x[j]; }), 8.0) << i << j;
      }
    }
  }
}

TEST(OoSetupDefScreenFAC, ACategoricFactorsTwoCentreRunsDifferOnlyInItsLevel) {
  DescribedBuild b(4, 1, 1);
  EXPECT_EQ(b.Builder().GetCatalogueKey(), "DS_F4C1");
  ASSERT_TRUE(b.Build());
  const auto runs = b.Runs();
  ASSERT_EQ(runs.size(), 14u);
  std::multiset<double> centreLevels;
  for (const auto& run : runs) {
    EXPECT_TRUE(run[4] == 0.0 || run[4] == 1.0);
    if (AllZero(run, 4)) centreLevels.insert(run[4]);
  }
  EXPECT_EQ(centreLevels, (std::multiset<double>{0.0, 1.0}));
  // Intercept, 4 main effects, 4 squares and the categoric main effect.
  EXPECT_EQ(b.design.GetUserModel().GetTermCount(), 10);
}

TEST(OoSetupDefScreenFAC, BlocksHoldWholeFoldOverPairs) {
  struct Case {
    int numeric, blocks;
    std::size_t runs;
    int centresPerBlock;
  };
  // 4 numeric: 6 pairs, 2 spare pairs, so 2 blocks need no centre run; 6
  // numeric: no spare pair, every one of 3 blocks gets a centre run.
  for (const Case& c : {Case{4, 2, 12, 0}, Case{6, 3, 15, 1}}) {
    SCOPED_TRACE(c.numeric);
    DescribedBuild b(c.numeric, 0, c.blocks);
    EXPECT_EQ(b.Builder().GetChosenBlockCount(), c.blocks);
    ASSERT_TRUE(b.Build());
    const auto runs = b.Runs();
    ASSERT_EQ(runs.size(), c.runs);
    EXPECT_EQ(b.design.GetBlockCount(), c.blocks);
    std::map<int, std::multiset<std::vector<double>>> byBlock;
    for (int row = 0; row < b.design.GetRunCount(); ++row)
      byBlock[static_cast<int>(b.design.GetBlockFactor()->RunValues()[row])].insert(runs[row]);
    ASSERT_EQ(static_cast<int>(byBlock.size()), c.blocks);
    for (const auto& [block, blockRuns] : byBlock) {
      int centres = 0;
      for (const auto& run : blockRuns) {
        if (AllZero(run, run.size())) {
          ++centres;
          continue;
        }
        EXPECT_EQ(blockRuns.count(Negated(run)), blockRuns.count(run)) << "block " << block;
      }
      EXPECT_EQ(centres, c.centresPerBlock) << "block " << block;
      EXPECT_EQ(blockRuns.size(), c.runs / static_cast<std::size_t>(c.blocks)) << "block " << block;
    }
    // Opened again, the design finds its builder with its blocks.
    OoDesignTypeDescriptor again;
    ComputeFactorCounts(again, b.design);
    OoBuildContext reopened(&b.design, again, false);
    auto* builder = dynamic_cast<OoSetupDefScreenFAC*>(&reopened.FindBuilder());
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->GetChosenBlockCount(), c.blocks);
    EXPECT_EQ(reopened.GetFactorCount(), c.numeric);
  }
}

TEST(OoSetupDefScreenFAC, TheSettingsTravelWithTheDesign) {
  DescribedBuild b(6, 1, 2);
  EXPECT_EQ(b.Builder().GetChosenBlockCount(), 2);
  OoDesignDictionary saved;
  saved.SetDesignKind(kStudyFactorial, kDesignDefinitiveScreening, 0);
  b.Builder().SaveSettings(saved);
  OoValue value;
  ASSERT_TRUE(saved.GetValue(DictKey::kNumFacCount, value, -1));
  EXPECT_EQ(value.ToInt(), 6);
  ASSERT_TRUE(saved.GetValue(DictKey::kCatFacCount, value, -1));
  EXPECT_EQ(value.ToInt(), 1);

  // A stored numeric count of 0 leaves the counts alone.
  OoDesignDictionary zero;
  zero.SetDesignKind(kStudyFactorial, kDesignDefinitiveScreening, 0);
  zero.SetValue(DictKey::kNumFacCount, OoValue(0), -1);
  zero.SetValue(DictKey::kCatFacCount, OoValue(3), -1);
  b.Builder().LoadSettings(zero);
  EXPECT_EQ(b.context->GetFactorCount(), 6);
  EXPECT_EQ(b.context->CtxGetCategoricCount(), 1);

  OoDesignDictionary other;
  other.SetDesignKind(kStudyFactorial, kDesignDefinitiveScreening, 0);
  other.SetValue(DictKey::kNumFacCount, OoValue(5), -1);
  other.SetValue(DictKey::kCatFacCount, OoValue(2), -1);
  other.SetValue(DictKey::kBlockCount, OoValue(3), -1);
  b.Builder().LoadSettings(other);
  EXPECT_EQ(b.context->GetFactorCount(), 5);
  EXPECT_EQ(b.context->CtxGetCategoricCount(), 2);
  EXPECT_EQ(b.Builder().GetChosenBlockCount(), 3);
  EXPECT_GT(b.Builder().GetEntryRunCount(), 0);  // DS_F5C2
}

TEST(OoSetupDefScreenFAC, FewerNumericFactorsLowerTheChosenBlockCount) {
  DescribedBuild b(6, 0, 5);
  EXPECT_EQ(b.Builder().GetChosenBlockCount(), 5);
  b.context->SetFactorCount(4);
  b.Builder().ValidateEntries(b.page, OoSetupDefScreenFAC::kControlNumericCount);
  EXPECT_EQ(b.Builder().GetChosenBlockCount(), 4);
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlBlocks, "list")), "1|2|3|4");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlBlocks, "stng")), "4");
  EXPECT_EQ(b.page.Text(OoPropertyKey(OoSetupDefScreenFAC::kControlRunCount)), "13");  // DS_F4C0
  // The blocks drop-down sets the block count, and with it the pages.
  b.page.SetValue(OoPropertyKey(OoSetupDefScreenFAC::kControlBlocks, "stng"), OoValue(2));
  b.Builder().ValidateEntries(b.page, OoSetupDefScreenFAC::kControlBlocks);
  EXPECT_EQ(b.Builder().GetChosenBlockCount(), 2);
  EXPECT_EQ(b.Builder().GetPageIds(1), (std::pair<int, int>{15, -1}));
}

TEST(OoSetupDefScreenFAC, ABlockedDesignWithACategoricFactorKeepsItsLevels) {
  // DS_F4C1: 6 pairs, 4 of them numeric, so the 2 spare pairs reach both
  // blocks and no centre run is added.
  DescribedBuild b(4, 1, 2);
  ASSERT_TRUE(b.Build());
  const auto runs = b.Runs();
  ASSERT_EQ(runs.size(), 12u);
  EXPECT_EQ(b.design.GetBlockCount(), 2);
  for (const auto& run : runs) {
    EXPECT_TRUE(run[4] == 0.0 || run[4] == 1.0);
    EXPECT_FALSE(AllZero(run, 4));
  }
}

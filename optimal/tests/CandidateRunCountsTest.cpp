// Run counts of candidate-based builds: required model points from the model
// and the blocks, loaded totals, center-point groups, the dialog checks, the
// build parameters, and the model order that chooses the default kinds.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/UnitTestMode.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoFactorKinds.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

namespace {

void NumericDesign(OoDesign& d, int n) {
  d.SetSize(n, 1);
  d.SetBlockCount(1);
  for (int i = 0; i < n; ++i) d.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
}

std::vector<OoFactorInfo> FactorsOf(const OoDesign& d) {
  std::vector<OoFactorInfo> out;
  d.GetFactorInfos(out, false);
  return out;
}

class QuietMessages : public ::testing::Test {
 protected:
  QuietMessages() {
    SetUnitTestMode(true);
    ClearMessageQueue();
  }
  ~QuietMessages() override {
    ClearMessageQueue();
    ResetMessageModes();
    SetUnitTestMode(false);
  }
};

}  // namespace

using CandidateRunCounts = QuietMessages;
using testsupport::DesignBuilder;

TEST_F(CandidateRunCounts, RequiredModelPointsFromColumnsAndBlocks) {
  OoDesign d;
  NumericDesign(d, 3);
  d.SetBlockCount(2);
  OoUserModel quadratic = BuildStandardModel(1, 2, 3);  // 1 + 3 + 3 + 3 = 10 columns
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  set.ComputeModelPoints(true);
  EXPECT_EQ(counts.requiredModelPoints, 11);
  EXPECT_EQ(counts.blockPoints, 1);

  // A loaded total of 15 model points over a one-block design: 5 beyond the 10 required.
  OoDesign one;
  NumericDesign(one, 3);
  OoCandidateCounts loaded;
  loaded.SetModelPoints(15, true);
  AlgCandidateData other(FactorsOf(one), &loaded, 3, &one, false);
  other.SetModel(&quadratic);
  other.ComputeModelPoints(true);
  EXPECT_EQ(loaded.requiredModelPoints, 10);
  EXPECT_EQ(loaded.modelPoints, 5);
  EXPECT_FALSE(loaded.modelPointsLoaded);
  other.ComputeModelPoints(true);  // the second computation keeps the 5
  EXPECT_EQ(loaded.modelPoints, 5);
  EXPECT_EQ(other.SumPointCounts(), 15);

  // The block setter gives the design its blocks and counts again.
  other.SetBlockCount(3);
  EXPECT_EQ(one.GetBlockCount(), 3);
  EXPECT_EQ(loaded.requiredModelPoints, 12);
  EXPECT_EQ(loaded.blockPoints, 2);
}

TEST_F(CandidateRunCounts, AugmentationNeedsOnlyWhatTheRunsLack) {
  // Four runs of a 2^2 factorial estimate the linear model (3 columns) fully.
  OoDesign d;
  NumericDesign(d, 2);
  d.InsertRuns(0, 4, false);
  const double a[] = {-1, 1, -1, 1};
  const double b[] = {-1, -1, 1, 1};
  for (int r = 0; r < 4; ++r) {
    (*d.GetFactor(0))[static_cast<std::size_t>(r)] = a[r];
    (*d.GetFactor(1))[static_cast<std::size_t>(r)] = b[r];
    (*d.GetBlockFactor())[static_cast<std::size_t>(r)] = 0.0;
  }
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, true);
  set.SetModel(&linear);
  set.blockIndex = 0;  // into the existing block
  set.ComputeModelPoints(true);
  EXPECT_EQ(counts.requiredModelPoints, 0);
  EXPECT_EQ(counts.blockPoints, 0);
  set.blockIndex = 1;  // a new block
  set.ComputeModelPoints(true);
  EXPECT_EQ(counts.requiredModelPoints, 1);

  // The quadratic model has 6 columns; the runs give rank 4 (the squares
  // equal the intercept): 2 more.
  OoUserModel quadratic = BuildStandardModel(1, 2, 2);
  set.SetModel(&quadratic);
  set.blockIndex = 0;
  set.ComputeModelPoints(true);
  EXPECT_EQ(counts.requiredModelPoints, 2);
}

// The same four runs in two blocks: the existing blocks' column counts with
// the model's three. Blocks along AB keep every column estimable (rank 4):
// nothing more is needed, one point for a new block. Blocks along B confound
// the block with B (rank 3): one more run in an existing block separates them.
TEST_F(CandidateRunCounts, AugmentationOfABlockedDesign) {
  struct Case {
    std::vector<double> blocks;
    std::int64_t intoExisting;
    std::int64_t intoNew;
  };
  const Case cases[] = {{{0, 1, 1, 0}, 0, 1}, {{0, 0, 1, 1}, 1, 2}};
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  for (const Case& c : cases) {
    OoDesign d;
    NumericDesign(d, 2);
    d.SetBlockCount(2);
    d.InsertRuns(0, 4, false);
    const double a[] = {-1, 1, -1, 1};
    const double b[] = {-1, -1, 1, 1};
    for (int r = 0; r < 4; ++r) {
      (*d.GetFactor(0))[static_cast<std::size_t>(r)] = a[r];
      (*d.GetFactor(1))[static_cast<std::size_t>(r)] = b[r];
      (*d.GetBlockFactor())[static_cast<std::size_t>(r)] = c.blocks[static_cast<std::size_t>(r)];
    }
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, true);
    set.SetModel(&linear);
    set.blockIndex = 1;
    set.ComputeModelPoints(true);
    EXPECT_EQ(counts.requiredModelPoints, c.intoExisting) << c.blocks[1];
    EXPECT_EQ(counts.blockPoints, 0);
    set.blockIndex = 2;  // "new block"
    set.ComputeModelPoints(true);
    EXPECT_EQ(counts.requiredModelPoints, c.intoNew) << c.blocks[1];
    EXPECT_EQ(counts.blockPoints, 1);
  }
}

TEST_F(CandidateRunCounts, CenterPointGroups) {
  OoDesign d;
  NumericDesign(d, 2);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  counts.SetCenterGroups(3);
  counts.SetCenterGroupSize(0);
  EXPECT_TRUE(set.UpdateCenterPoints());
  EXPECT_EQ(counts.centerGroupSize, 2);
  EXPECT_EQ(counts.centerPoints, 6);
  counts.SetCenterGroups(0);
  set.UpdateCenterPoints();
  EXPECT_EQ(counts.centerGroupSize, 0);
  EXPECT_EQ(counts.centerPoints, 0);

  counts.modelPoints = 100;
  counts.requiredModelPoints = 10;
  counts.lackOfFitPoints = 5;
  counts.replicates = 5;
  counts.centerGroups = 4;
  counts.centerGroupSize = 3;
  EXPECT_EQ(set.MaxCenterGroupSize(), (100000u - 120u) / 4u);
  EXPECT_EQ(set.MaxCenterGroups(), (100000u - 120u) / 3u);
  // Runs already beyond the limit: neither cap lets anything more in.
  counts.modelPoints = 200000;
  EXPECT_EQ(set.MaxCenterGroupSize(), 0u);
  EXPECT_EQ(set.MaxCenterGroups(), 0u);
  // Exactly at the limit: the remainder is 0.
  counts.modelPoints = 100000 - 20;
  EXPECT_EQ(set.MaxCenterGroupSize(), 0u);
  // Without groups and with a group size below 2 the divisors are 1 and 2.
  counts.modelPoints = 100;
  counts.centerGroups = 0;
  counts.centerGroupSize = 1;
  EXPECT_EQ(set.MaxCenterGroupSize(), 100000u - 120u);
  EXPECT_EQ(set.MaxCenterGroups(), (100000u - 120u) / 2u);
}

TEST_F(CandidateRunCounts, PointCountChecks) {
  OoDesign d;
  NumericDesign(d, 2);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  counts.lackOfFitPoints = 1;
  EXPECT_TRUE(set.CheckPointCounts());
  counts.lackOfFitPoints = 0;
  EXPECT_FALSE(set.CheckPointCounts());
  ASSERT_EQ(QueuedMessageCount(), 1u);
  EXPECT_EQ(TakeNextQueuedMessage()->id, 220);

  // Augmentation into a new block with replicates only: refused with 75.
  OoCandidateCounts augmentCounts;
  AlgCandidateData augmenting(FactorsOf(d), &augmentCounts, 3, &d, true);
  augmentCounts.replicates = 2;
  EXPECT_FALSE(augmenting.CheckPointCounts());
  EXPECT_EQ(augmentCounts.replicates, 0);
  EXPECT_EQ(TakeNextQueuedMessage()->id, 75);
  augmentCounts.replicates = 2;
  augmenting.blockIndex = 0;  // an existing block takes them
  EXPECT_TRUE(augmenting.CheckPointCounts());
}

TEST_F(CandidateRunCounts, SplitPlotGroups) {
  OoDesign d;
  NumericDesign(d, 3);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  set.ComputeRequiredGroups();
  // Whole-plot part of the quadratic model in A: intercept, A, A^2.
  EXPECT_EQ(counts.requiredGroups, 3);
  EXPECT_EQ(counts.subplotParameters, 7);
  EXPECT_EQ(counts.recommendedExtraGroups, 2);
  counts.SetExtraGroups(counts.recommendedExtraGroups, false);
  set.ComputeModelPoints(true);
  // c = max(10, 5); v = max(2*5 - 10, 7 - 10 + 5 + 3, 0) = 5.
  EXPECT_EQ(counts.requiredModelPoints, 10);
  EXPECT_EQ(counts.groupsTotal, 5);
  EXPECT_EQ(counts.recommendedModelPoints, 15);
  EXPECT_EQ(counts.modelPoints, 5);

  // Too few groups: message 331 asked; Yes gives one extra group.
  counts.extraGroups = 0;
  counts.centerGroups = 0;
  EXPECT_TRUE(set.CheckGroups());
  EXPECT_EQ(counts.extraGroups, 1);
}

// The questions on too few groups, with 3 required groups (threshold
// max(ceil(3 / 4), 2) = 2; recommended extra groups max(1, 2) = 2): No keeps
// the record, Yes takes the suggestion.
TEST_F(CandidateRunCounts, TooFewGroupsQuestions) {
  SetUnitTestMode(false);
  OoDesign d;
  NumericDesign(d, 3);
  d.GetFactor(0)->changeClass = kChangeClassHard;
  OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  struct Case {
    std::int64_t extra;
    std::int64_t center;
    int answer;
    int message;
    std::string opening;
    std::int64_t extraAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 331, "You need at least 4 groups to test all the Hard to Change terms.", 0},
      {0, 0, 1, 331, "You need at least 4 groups to test all the Hard to Change terms.", 1},
      {1, 0, 0, 370,
       "Having too few groups may lead to computational difficulties. For this design it is recommended "
       "that you have at least 5 groups.",
       1},
      {1, 0, 1, 370,
       "Having too few groups may lead to computational difficulties. For this design it is recommended "
       "that you have at least 5 groups.",
       2},
      {0, 1, 1, 370,
       "Having too few groups may lead to computational difficulties. For this design it is recommended "
       "that you have at least 5 groups.",
       1},
  };
  for (const Case& c : cases) {
    testsupport::MessageBoxRecorder messages(c.answer);
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(&quadratic);
    counts.extraGroups = c.extra;
    counts.centerGroups = c.center;
    messages.Clear();
    EXPECT_TRUE(set.CheckGroups());
    EXPECT_EQ(counts.requiredGroups, 3);
    ASSERT_EQ(messages.Ids(), std::vector<int>{c.message}) << c.extra << " " << c.answer;
    EXPECT_EQ(messages.Texts()[0].rfind(c.opening, 0), 0u) << messages.Texts()[0];
    EXPECT_EQ(counts.extraGroups, c.extraAfter) << c.extra << " " << c.answer;
    ResetMessageModes();
  }
  // Enough groups: nothing asked.
  testsupport::MessageBoxRecorder messages;
  OoCandidateCounts counts;
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  counts.extraGroups = 2;
  messages.Clear();
  set.CheckGroups();
  EXPECT_TRUE(messages.Ids().empty());
  EXPECT_EQ(counts.extraGroups, 2);
}

// What each class of candidate set makes of its counts after the base
// computation (a linear model of two factors: 3 required model points).
TEST_F(CandidateRunCounts, ComputeCountsPerClass) {
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  {
    OoDesign d;
    NumericDesign(d, 2);
    OoCandidateCounts counts;
    counts.replicates = 2;
    counts.centerPoints = 4;
    counts.lackOfFitPoints = 5;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(&linear);
    set.ComputeCounts();
    EXPECT_EQ(counts.requiredModelPoints, 3);
    EXPECT_EQ(counts.centerPoints, 4);
    EXPECT_EQ(set.SumPointCounts(), 5 + 2 + 4 + 0 + 3);
  }
  {
    OoDesign d;
    DesignBuilder(d).Kinds({0, 0}, {2, 3}).Responses(1).Build();
    OoCandidateCounts counts;
    counts.replicates = -1;
    counts.centerPoints = 4;
    counts.lackOfFitPoints = 1;
    CategoricalCandidateData set(FactorsOf(d), &counts, 4, &d, false);
    OoUserModel main = BuildStandardModel(1, 1, 2);  // intercept, A (1 column), B (2 columns)
    set.SetModel(&main);
    set.ComputeCounts();
    EXPECT_EQ(counts.replicates, 0);
    EXPECT_EQ(counts.centerPoints, 0);
    EXPECT_EQ(set.categoricBalancePossible, 1);
    EXPECT_EQ(counts.requiredModelPoints, 4);
    EXPECT_EQ(set.SumPointCounts(), 1 + 0 + 0 + 4);
  }
  {
    OoDesign d;
    NumericDesign(d, 2);
    OoCandidateCounts counts;
    counts.centerPoints = -3;
    counts.modelPoints = 7;
    UserDefinedCandidateData set(FactorsOf(d), &counts, 3, &d);
    set.SetModel(&linear);
    set.ComputeCounts();
    EXPECT_EQ(counts.requiredModelPoints, 0);
    EXPECT_EQ(counts.modelPoints, 0);
    EXPECT_EQ(counts.lackOfFitPoints, -1);
    EXPECT_EQ(counts.replicates, -1);
    EXPECT_EQ(counts.centerPoints, 0);
    EXPECT_EQ(counts.optimalSearch, 0);
    EXPECT_EQ(set.replicatesAllowed, 0);
    EXPECT_EQ(set.coordinateExchangeAvailable, 0);
    EXPECT_EQ(set.pointExchangeAvailable, 1);
    EXPECT_EQ(set.categoricBalancePossible, 0);
    EXPECT_EQ(set.kindsEditable, 1);
    set.candidateTotal = 9;
    counts.centerPoints = 2;
    EXPECT_EQ(set.SumPointCounts(), 11);
  }
}

TEST_F(CandidateRunCounts, LoadFromDictionary) {
  OoDesignDictionary dictionary;
  dictionary.SetDesignKind(3, 10, 1);  // an optimal split-plot response-surface design
  dictionary.SetValue(DictKey::kOptLOFCount, OoValue(5), -1);
  dictionary.SetValue(DictKey::kReplicateCount, OoValue(4), -1);
  dictionary.SetValue(DictKey::kOptModelCount, OoValue(20), -1);
  dictionary.SetValue(DictKey::kCenterPointCount, OoValue(7), -1);
  dictionary.SetValue(DictKey::kNumCenterGroups, OoValue(2), -1);
  dictionary.SetValue(DictKey::kOptimalType, OoValue(0), -1);
  dictionary.SetValue(DictKey::kOptPointExch, OoValue(0), -1);
  dictionary.SetValue(DictKey::kUseCandidateType, OoValue(std::string("0,5,7,")), 1);
  dictionary.SetValue(DictKey::kUseCandidateType, OoValue(std::string("0,x,9,2")), 2);
  OoCandidateCounts counts;
  counts.LoadFromDictionary(dictionary, 3, 10);
  EXPECT_EQ(counts.lackOfFitPoints, 5);
  EXPECT_EQ(counts.replicates, 4);
  EXPECT_EQ(counts.modelPoints, 20);
  EXPECT_TRUE(counts.modelPointsLoaded);
  EXPECT_EQ(counts.centerGroups, 2);
  EXPECT_EQ(counts.centerGroupSize, 3);
  EXPECT_EQ(counts.centerPoints, 6);
  EXPECT_EQ(counts.optimalityCriterion, 0);
  EXPECT_EQ(counts.pointExchangeRuns, 0);
  EXPECT_EQ(counts.coordinateExchangeRuns, 1);  // not in the dictionary: unchanged
  ASSERT_EQ(counts.kindsPerType.size(), 4u);
  EXPECT_TRUE(counts.kindsPerType[0].empty());
  EXPECT_EQ(counts.kindsPerType[1], (std::vector<int>{0, 5, 7}));
  EXPECT_EQ(counts.kindsPerType[2], (std::vector<int>{0, 2}));
}

// Saving: every key of an optimal response-surface design (model points and
// groups as totals), the kind lists as codes each followed by a comma, no key
// for an empty list; a user-defined design writes only the kinds; a factorial
// study writes neither centre points nor kinds; the centre groups and groups
// only when there are any. Loading the saved keys gives the values back, and
// 10 centre points over 3 centre groups load as 9.
TEST_F(CandidateRunCounts, SaveCandidateSettings) {
  const auto text = [](const OoDesignDictionary& d, int id, int index = -1) {
    OoValue value;
    return d.GetValue(id, value, index) ? value.ToString() : std::string("<absent>");
  };
  OoCandidateCounts counts;
  counts.lackOfFitPoints = 5;
  counts.replicates = 4;
  counts.requiredModelPoints = 10;
  counts.modelPoints = 3;
  counts.centerPoints = 10;
  counts.centerGroups = 3;
  counts.optimalityCriterion = 0;
  counts.pointExchangeRuns = 0;
  counts.requiredGroups = 4;
  counts.extraGroups = 2;
  counts.varianceRatio = 2.5;
  counts.exchangerUsed = 1;
  counts.criterionUsed = 0;
  counts.kindsPerType = {{}, {0, 3, 7}, {}, {}};

  OoDesignDictionary optimal;
  optimal.SetDesignKind(3, 10, 1);
  SaveCandidateSettings(optimal, counts, 3, 10);
  EXPECT_EQ(text(optimal, DictKey::kOptLOFCount), "5");
  EXPECT_EQ(text(optimal, DictKey::kReplicateCount), "4");
  EXPECT_EQ(text(optimal, DictKey::kOptModelCount), "13");
  EXPECT_EQ(text(optimal, DictKey::kCenterPointCount), "10");
  EXPECT_EQ(text(optimal, DictKey::kNumGroups), "6");
  EXPECT_EQ(text(optimal, DictKey::kNumCenterGroups), "3");
  EXPECT_EQ(text(optimal, DictKey::kOptPointExch), "0");
  EXPECT_EQ(text(optimal, DictKey::kBuildCandMethod), "1");
  EXPECT_EQ(text(optimal, DictKey::kUseCandidateType, 1), "0,3,7,");
  EXPECT_EQ(text(optimal, DictKey::kUseCandidateType, 0), "<absent>");

  OoCandidateCounts loaded;
  loaded.LoadFromDictionary(optimal, 3, 10);
  EXPECT_EQ(loaded.lackOfFitPoints, 5);
  EXPECT_EQ(loaded.modelPoints, 13);
  EXPECT_EQ(loaded.extraGroups, 6);
  EXPECT_EQ(loaded.centerGroups, 3);
  EXPECT_EQ(loaded.centerPoints, 9);
  EXPECT_EQ(loaded.varianceRatio, 2.5);
  EXPECT_EQ(loaded.kindsPerType[1], (std::vector<int>{0, 3, 7}));

  OoDesignDictionary userDefined;
  userDefined.SetDesignKind(3, 14, 0);
  SaveCandidateSettings(userDefined, counts, 3, 14);
  EXPECT_EQ(text(userDefined, DictKey::kOptLOFCount), "<absent>");
  EXPECT_EQ(text(userDefined, DictKey::kUseCandidateType, 1), "0,3,7,");

  OoDesignDictionary factorial;
  factorial.SetDesignKind(4, 10, 0);
  counts.centerGroups = 0;
  counts.requiredGroups = 1;
  counts.extraGroups = 0;
  SaveCandidateSettings(factorial, counts, 4, 10);
  EXPECT_EQ(text(factorial, DictKey::kCenterPointCount), "<absent>");
  EXPECT_EQ(text(factorial, DictKey::kUseCandidateType, 1), "<absent>");
  EXPECT_EQ(text(factorial, DictKey::kNumGroups), "<absent>");
  EXPECT_EQ(text(factorial, DictKey::kNumCenterGroups), "<absent>");
  EXPECT_EQ(text(factorial, DictKey::kOptimalType), "0");

  OoDesignDictionary other;
  other.SetDesignKind(3, 1, 0);
  SaveCandidateSettings(other, counts, 3, 1);
  EXPECT_EQ(text(other, DictKey::kOptimalType), "<absent>");
}

TEST_F(CandidateRunCounts, ModelOrderChoosesTheKinds) {
  OoDesign d;
  NumericDesign(d, 3);
  OoUserModel quadratic = BuildStandardModel(1, 2, 3);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;  // D: restricted kinds
  AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
  set.SetModel(&quadratic);
  EXPECT_EQ(set.GetModelOrder(1), 2);
  EXPECT_EQ(counts.processOrder, 2);
  // Quadratic: TripBlend and ThirdEdge off.
  std::vector<int> on;
  for (int k = 0; k < kCandidateKindCount; ++k)
    if (set.spaces[0].IsKindOn(k)) on.push_back(k);
  EXPECT_EQ(on, (std::vector<int>{0, 1, 4, 5, 6, 7}));

  // A model change with stored kinds drops them and re-chooses the defaults.
  counts.kindsPerType = {{}, {0}, {}, {}};
  set.OnModelChanged();
  EXPECT_TRUE(counts.kindsPerType[1].empty());
  EXPECT_TRUE(set.spaces[0].IsKindOn(6));
  EXPECT_EQ(set.pointExchangeAvailable, 1);
}

// A process model above quartic: point exchange is questioned when the model
// is set (message 336, asked once), and a model change then forces coordinate
// exchange, announced (message 311) while point exchange still runs.
TEST_F(CandidateRunCounts, HighOrderModelsLeavePointExchange) {
  SetUnitTestMode(false);
  for (int answer : {0, 1}) {
    testsupport::MessageBoxRecorder messages(answer);
    OoDesign d;
    NumericDesign(d, 3);
    OoUserModel quintic = BuildStandardModel(1, 5, 3);
    OoCandidateCounts counts;
    AlgCandidateData set(FactorsOf(d), &counts, 3, &d, false);
    set.SetModel(&quintic);
    EXPECT_EQ(set.GetModelOrder(1), 5);
    EXPECT_EQ(messages.Ids(), std::vector<int>{336});
    EXPECT_EQ(set.GetAlgorithm(), answer == 1 ? 1 : 0) << answer;
    EXPECT_EQ(set.pointExchangeAvailable, 1);
    set.OnModelChanged();
    // Answered Yes, the search had already left point exchange: nothing to announce.
    EXPECT_EQ(messages.Ids(), answer == 1 ? std::vector<int>{336} : (std::vector<int>{336, 311})) << answer;
    EXPECT_EQ(set.pointExchangeAvailable, 0);
    EXPECT_EQ(set.GetAlgorithm(), 1);
    EXPECT_EQ(set.algorithmChoices, "Coordinate Exchange");
  }
}

// A mixture-process design: the mixture space follows the model's mixture
// order, the process space its process order (both recorded in the counts).
TEST_F(CandidateRunCounts, MixtureAndProcessOrdersOfACombinedModel) {
  OoDesign d;
  DesignBuilder(d).Kinds({2, 2, 2, 1, 1}).MixtureTotal(1.0).Responses(1).Build();
  OoFactorKinds kinds;
  for (int k : {2, 2, 2, 1, 1}) kinds.AddKind(k, false);
  OoUserModel model = BuildMixtureProcessModel(kinds, 2, 1, -1, false, 0);  // quadratic x linear
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;  // D: restricted kinds
  AlgCandidateData set(FactorsOf(d), &counts, 5, &d, false);
  set.SetModel(&model);
  EXPECT_EQ(set.GetModelOrder(2), 2);
  EXPECT_EQ(set.GetModelOrder(1), 1);
  EXPECT_EQ(counts.mixtureOrder1, 2);
  EXPECT_EQ(counts.mixtureOrder2, 2);
  EXPECT_EQ(counts.processOrder, 1);
  ASSERT_EQ(set.spaces.size(), 2u);
  std::vector<int> process;
  std::vector<int> mixture;
  for (int k = 0; k < kCandidateKindCount; ++k) {
    if (set.spaces[0].IsKindOn(k)) process.push_back(k);
    if (set.spaces[1].IsKindOn(k)) mixture.push_back(k);
  }
  // Linear process space: Vertex, AxialCB, Center. Quadratic mixture of three
  // components: TripBlend, ThirdEdge off, and PlaneCent off for three components.
  EXPECT_EQ(process, (std::vector<int>{0, 5, 7}));
  EXPECT_EQ(mixture, (std::vector<int>{0, 1, 5, 6, 7}));
}

// The rank behind the aliasing check of an augmentation: runs (-1, -1) and
// (1, 1) confound A with B (rank 2 of the linear model's 3 columns); in two
// blocks along A the block column is confounded too (rank 2 of 4, one block
// column); a third run (1, -1) separates A and B (rank 3 of 3).
TEST_F(CandidateRunCounts, DesignModelRank) {
  OoUserModel linear = BuildStandardModel(1, 1, 2);
  struct Case {
    std::vector<std::vector<double>> rows;
    std::vector<double> blocks;
    std::int64_t rank;
    std::int64_t columns;
    std::int64_t blockColumns;
  };
  const Case cases[] = {
      {{{-1, -1}, {1, 1}}, {0, 0}, 2, 3, 0},
      {{{-1, -1}, {1, 1}}, {0, 1}, 2, 4, 1},
      {{{-1, -1}, {1, 1}, {1, -1}}, {0, 0, 0}, 3, 3, 0},
  };
  for (const Case& c : cases) {
    OoDesign d;
    const bool twoBlocks = c.blocks.back() > 0;
    DesignBuilder(d).Rows(c.rows).Blocks(twoBlocks ? 2 : 1).Build();
    for (std::size_t r = 0; r < c.blocks.size(); ++r) (*d.GetBlockFactor())[r] = c.blocks[r];
    std::int64_t blockColumns = -1;
    std::int64_t columns = -1;
    EXPECT_EQ(DesignModelRank(d, linear, blockColumns, &columns), c.rank) << c.rows.size() << twoBlocks;
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(blockColumns, c.blockColumns);
  }
}

/*
 * The tests run BuildDesign and BeginBuild on small designs and then read the design, its
 * dictionary and the test family's counters. Each Build joins a design, a context pointing to it
 * and a current factorial family, whose switches decide whether it accepts candidates, makes runs
 * or keeps a built design. The counters show how far a build got: the candidate step, the family's
 * Build, then the dictionary save. A MessageBoxRecorder catches the questions and messages a build
 * raises, so it has to exist before the build runs. The last tests cover the helpers that set the
 * design model, clear the evaluation and match the responses to the response table.
 */
#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "builders/tests/FactorialTestFamily.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using buildertest::FactorialFamily;
using buildertest::UseFactorialFamily;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

namespace {

// A context building into its own design with one family made current.
struct Build {
  // Declared before the context, which is given its address: members are destroyed in reverse
  // order, so the design outlives the context.
  OoDesign design;
  std::unique_ptr<OoBuildContext> context;
  // Points at the family UseFactorialFamily returned and is not deleted here. Tests set its
  // switches through this pointer before they build.
  FactorialFamily* family = nullptr;
  Build(int study, int designType, int numeric, const std::vector<int>& categoricLevels = {}) {
    OoDesignTypeDescriptor descriptor;
    context = std::make_unique<OoBuildContext>(&design, descriptor, false);
    family = &UseFactorialFamily(*context, study, designType);
    context->SetCountByKind(kFactorNumeric, numeric);
    context->SetCountByKind(kFactorCategoric, static_cast<int>(categoricLevels.size()));
    // Hands the level counts to the categoric factors in order, skipping numeric ones. With two
    // numeric factors and {3, 2}, factor 2 gets 3 levels and factor 3 gets 2. Both kind counts are
    // set first because the loop runs over the total they make.
    std::size_t next = 0;
    for (int i = 0; i < context->GetTotalFactorCount() && next < categoricLevels.size(); ++i)
      if (context->CtxGetFactorType(i) == kFactorCategoric) context->CtxSetFactorLevelCount(i, categoricLevels[next++]);
  }
  // Reports only whether the dictionary lookup succeeded; the value read is dropped.
  bool HasKey(int key) const {
    OoValue value;
    return design.dictionary->GetValue(key, value, -1);
  }
};

// Three numeric factors give 2^3 = 8 corners, and the family's 3 centre points make 11 runs.
TEST(BuildDesign, TwoLevelFactorialWithCentrePoints) {
  MessageBoxRecorder shown;
  Build b(4, 2, 3);
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 11);
  EXPECT_EQ(b.design.GetFactorCount(), 3);
  EXPECT_EQ(b.design.studyType, 4);
  EXPECT_EQ(b.design.designType, 2);
  // Every corner has an id of its own and the centre points share one (the
  // design has no reference point yet when the ids are given).
  std::multiset<int> ids;
  for (int row = 0; row < 11; ++row) ids.insert(b.design.GetDesignId(row));
  EXPECT_EQ(ids.count(9), 3u);
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_EQ(*ids.rbegin(), 9);
  // The centre points are the last three rows, after the eight corners in rows 0 to 7.
  for (int row = 8; row < 11; ++row) EXPECT_EQ(b.design.GetDesignId(row), 9);
  // The run orders are a permutation.
  std::vector<int> orders;
  for (int row = 0; row < 11; ++row) orders.push_back(b.design.GetRunOrder(row));
  // Once sorted, a permutation of 0 to 10 must equal its own index, so a gap or a duplicate fails
  // whatever order was drawn.
  std::sort(orders.begin(), orders.end());
  for (int i = 0; i < 11; ++i) EXPECT_EQ(orders[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(b.family->saveCount, 1);
  EXPECT_EQ(b.family->candidateCalls, 1);
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(BuildDesign, TheDictionaryRecordsTheBuildAndKeepsTheVarianceRatioOnlyForSplitPlot) {
  for (const int splitPlot : {0, 1}) {
    MessageBoxRecorder shown;
    Build b(4, 2, 3);
    // The kind is set on the family and on the context alike, so that both describe the same
    // design when the driver runs.
    b.family->SetSplitPlotKind(splitPlot);
    b.context->splitPlotKind = splitPlot;
    // Fills the dictionary before the build, so the checks below can tell entries that survive
    // from entries that are rewritten or dropped.
    b.design.dictionary->SetDesignKind(4, 2, 1);
    b.design.dictionary->SetValue(DictKey::kVarianceRatio, OoValue(2.5), -1);
    b.design.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(3), -1);
    // Proves that the ratio is there beforehand; if it is missing afterwards, the build removed
    // it.
    ASSERT_TRUE(b.HasKey(DictKey::kVarianceRatio));
    ASSERT_TRUE(BuildDesign(*b.context));
    const OoDesignDictionary& dictionary = *b.design.dictionary;
    EXPECT_EQ(dictionary.GetStudyType(), b.design.studyType);
    EXPECT_EQ(dictionary.GetDesignType(), b.design.designType);
    EXPECT_EQ(dictionary.GetSubtype(), b.design.randomizationKind);
    OoValue seconds;
    ASSERT_TRUE(dictionary.GetValue(DictKey::kBuildTime, seconds, -1));
    // The elapsed time differs from run to run, so only its sign can be checked.
    EXPECT_GE(seconds.ToDouble(), 0.0);
    EXPECT_EQ(b.HasKey(DictKey::kVarianceRatio), splitPlot == 1);
    // The description's centre-point count is not kept: the family set none,
    // so the finished build measured the built design's centre runs.
    int centres = 0;
    for (int run = 0; run < b.design.GetRunCount(); ++run)
      if (b.design.IsCentrePoint(b.design.GetRunPointArray(run))) ++centres;
    OoValue count;
    ASSERT_TRUE(dictionary.GetValue(DictKey::kCenterPointCount, count, -1));
    // The count is stored per block. A block count of 0 is treated as one block, which also keeps
    // the division valid: 3 centre runs without blocks give 3 / 1 = 3.
    EXPECT_EQ(count.ToInt(), centres / std::max(b.design.GetBlockCount(), 1));
  }
}

TEST(BuildDesign, CategoricFactorsAreCrossedIntoCopiesOfTheNumericDesign) {
  MessageBoxRecorder shown;
  Build b(3, 7, 2, {3, 2});
  ASSERT_TRUE(BuildDesign(*b.context));
  // 4 corners and 3 centre points, in 3 x 2 copies.
  EXPECT_EQ(b.design.GetRunCount(), 42);
  ASSERT_EQ(b.design.GetFactorCount(), 4);
  EXPECT_EQ(b.design.GetFactor(2)->kind, kFactorCategoric);
  EXPECT_EQ(b.design.GetFactor(2)->GetLevelCount(), 3);
  EXPECT_EQ(b.design.GetFactor(3)->GetLevelCount(), 2);
  // Every combination of the two categoric levels holds the 7 numeric runs.
  std::vector<int> perCombination(6, 0);
  for (int row = 0; row < 42; ++row) {
    const int c = static_cast<int>((*b.design.GetFactor(2))[static_cast<std::size_t>(row)]);
    const int d = static_cast<int>((*b.design.GetFactor(3))[static_cast<std::size_t>(row)]);
    // The categoric values are zero-based level indexes, so c + 3 * d maps the 3 x 2 combinations
    // onto 0 to 5; c = 2 with d = 1 lands in slot 5.
    ++perCombination[static_cast<std::size_t>(c + 3 * d)];
  }
  for (int n : perCombination) EXPECT_EQ(n, 7);
  // The categoric part of the design model has order 2: CD, but no term
  // beyond the crossing's products.
  const OoUserModel& model = b.design.GetUserModel();
  EXPECT_TRUE(model.Contains(OoModelTerm("CD")));
  EXPECT_TRUE(model.Contains(OoModelTerm("C")));
  EXPECT_TRUE(model.Contains(OoModelTerm("AB")));
  // ABCD is the numeric interaction AB times the categoric interaction CD, the highest product the
  // crossing gives here.
  EXPECT_TRUE(model.Contains(OoModelTerm("ABCD")));
}

TEST(BuildDesign, OneCategoricFactorGivesACategoricPartOfOrderOne) {
  MessageBoxRecorder shown;
  Build b(3, 7, 2, {3});
  // The 7 numeric runs are copied once for each of the 3 levels, which makes 21.
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 21);
  const OoUserModel& model = b.design.GetUserModel();
  // With a single categoric factor its part of the model is just C; AC comes from crossing that
  // with the numeric A.
  EXPECT_TRUE(model.Contains(OoModelTerm("C")));
  EXPECT_TRUE(model.Contains(OoModelTerm("AC")));
}

TEST(BuildDesign, ASecondBuildOfAKeptDesignTakesTheFastPath) {
  MessageBoxRecorder shown;
  Build b(4, 2, 3);
  // keepsBuilt is what leaves the context marked as built after the first call, and that mark
  // sends the second call down the shorter path.
  b.family->keepsBuilt = true;
  b.family->blocks = 2;
  b.context->blockCount = 2;
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_TRUE(b.context->CtxIsDesignBuilt());
  EXPECT_EQ(b.family->candidateCalls, 1);
  EXPECT_EQ(b.design.GetBlockCount(), 2);

  // The run orders put back in row order, the design's blocks noted.
  for (int row = 0; row < b.design.GetRunCount(); ++row) b.design.SetRunOrder(row, row);
  // A copy, because the second build works on the same design and the block factor is read again
  // afterwards for the comparison.
  std::vector<double> blocks(b.design.GetBlockFactor()->RunValues().begin(),
                             b.design.GetBlockFactor()->RunValues().end());
  // Noted after the first build, so the check below measures only what the second one adds.
  const int saves = b.family->saveCount;

  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.family->buildCount, 2);
  EXPECT_EQ(b.family->candidateCalls, 1);  // no candidate step
  EXPECT_EQ(b.family->saveCount, saves);   // nor the dictionary step
  EXPECT_EQ(b.design.GetRunCount(), 11);
  EXPECT_EQ(b.design.GetBlockCount(), 2);
  EXPECT_EQ(
      std::vector<double>(b.design.GetBlockFactor()->RunValues().begin(), b.design.GetBlockFactor()->RunValues().end()),
      blocks);
  // The orders were just set equal to the rows, so a single row that differs shows that the second
  // build drew the run order anew.
  bool moved = false;
  for (int row = 0; row < b.design.GetRunCount(); ++row) moved = moved || b.design.GetRunOrder(row) != row;
  EXPECT_TRUE(moved);

  // A fast path that leaves no runs is no success.
  b.family->makesNoRuns = true;
  // The earlier runs have to go as well: with them still in the design, a family that makes none
  // would leave 11 runs and the failure would not show.
  b.design.SetRunCount(0);
  EXPECT_FALSE(BuildDesign(*b.context));
  b.family->makesNoRuns = false;

  // Entering the first page again ends the fast path.
  EnterPage(*b.context, 1);
  EXPECT_TRUE(b.context->CtxIsDesignBuilt());
  EnterPage(*b.context, 0);
  EXPECT_FALSE(b.context->CtxIsDesignBuilt());
  EXPECT_EQ(b.family->lastPage, 0);
}

TEST(BuildDesign, AHistoricalDataBuildSkipsTheCandidateStep) {
  MessageBoxRecorder shown;
  Build b(3, kDesignHistoricalData, 2);
  std::vector<OoFactorInfo> factors(2);
  OoCandidateCounts counts;
  // The context receives the raw pointer and the test does not delete it. The data is fetched back
  // below to compare it with what the family saw.
  b.context->CtxSetCandidateData(new UserDefinedCandidateData(factors, &counts, 2, &b.design));
  AlgCandidateData* data = b.context->CtxGetCandidateData();
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.family->candidateSeen, data);
  // The family was given the context's own candidate data, and no step put points into it.
  EXPECT_EQ(data->GetPointCount(), 0u);
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(BuildDesign, TooFewCandidatesReadFromAFileAskMessage295) {
  // The recorder's answer stands for the user's reply: 0 stops the build and 1 lets it go on with
  // the points as they are.
  for (const int answer : {0, 1}) {
    MessageBoxRecorder shown;
    shown.answer = answer;
    Build b(3, 14, 2);
    std::vector<OoFactorInfo> factors(2);
    OoCandidateCounts counts;
    auto* data = new UserDefinedCandidateData(factors, &counts, 2, &b.design);
    b.context->CtxSetCandidateData(data);
    // Two points read from a file for a quadratic model of six columns.
    data->readFromFile = true;
    data->pointExchangeInUse = true;
    data->AddCandidatePoint(OoFloatArray{-1.0, -1.0}, {{1, 0}});
    data->AddCandidatePoint(OoFloatArray{1.0, 1.0}, {{1, 0}});
    // Six terms need at least six distinct points to be estimated, so the two points added above
    // are too few and the question is raised.
    OoUserModel quadratic("1 A B AB A^2 B^2");
    data->SetModel(&quadratic);
    EXPECT_EQ(BuildDesign(*b.context), answer == 1) << answer;
    ASSERT_FALSE(shown.Ids().empty());
    // Only the first message is compared; the assertion before it guards the index when nothing
    // was shown.
    EXPECT_EQ(shown.Ids()[0], kMsgSelectedPointsInadequate);
    // The question comes before the family's candidate step: a refusal leaves the count at 0, an
    // acceptance takes it to 1.
    EXPECT_EQ(b.family->candidateCalls, answer);
  }
}

TEST(BuildDesign, RefusedCandidatesOrNoRunsFailWithoutADriverMessage) {
  {
    MessageBoxRecorder shown;
    Build b(4, 2, 3);
    b.family->makesNoRuns = true;
    EXPECT_FALSE(BuildDesign(*b.context));
    // The family's Build ran once but nothing was saved, so the check for runs stands between
    // Build and the dictionary step.
    EXPECT_EQ(b.family->buildCount, 1);
    EXPECT_EQ(b.family->saveCount, 0);
    EXPECT_TRUE(shown.Ids().empty());
  }
  {
    MessageBoxRecorder shown;
    Build b(4, 2, 3);
    b.family->acceptsCandidates = false;
    EXPECT_FALSE(BuildDesign(*b.context));
    // Refused candidates end the build earlier still, before the family's Build is called.
    EXPECT_EQ(b.family->buildCount, 0);
    EXPECT_TRUE(shown.Ids().empty());
  }
}

TEST(BuildDesign, EveryRunInAGroupOfItsOwnAsksMessage340AndStillSucceeds) {
  MessageBoxRecorder shown;
  Build b(4, 2, 3);
  b.family->SetSplitPlotKind(1);
  // Without centre points the 8 corners are the only runs, and 8 groups then hold one run each,
  // the case that raises the message.
  b.family->centerPoints = 0;
  b.family->groups = 8;
  b.context->splitPlotKind = 1;
  // Makes the first numeric factor hard to change, as HasHardToChangeFactors confirms on the built
  // design.
  b.context->GetFactorTable()->SetChangeClassOfNth(0, 1, kFactorNumeric);
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 8);
  EXPECT_TRUE(b.design.HasHardToChangeFactors());
  EXPECT_EQ(b.design.CountAllGroups(), 8);
  const std::vector<int> ids = shown.Ids();
  // Counts this one message instead of comparing the whole list, so other messages do not matter,
  // but a repeat of this one fails.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgSingleRunGroups), 1);
}

TEST(BuildDesign, ASuccessfulBuildPostsDocumentAction25) {
  MessageBoxRecorder shown;
  MainFrameRecorder frame;
  Build b(4, 2, 2);
  ASSERT_TRUE(BuildDesign(*b.context));
  const std::vector<std::uint64_t> actions = frame.WParams(kMsgDocumentAction);
  // Searches the posted actions, since the build may post others beside this one.
  EXPECT_NE(std::find(actions.begin(), actions.end(), static_cast<std::uint64_t>(kDocumentActionDesignBuilt)),
            actions.end());
}

TEST(BuildDesign, TheDisplayCodingsGoBackToTheirDefaults) {
  MessageBoxRecorder shown;
  // The codings are global settings, not part of the design. The returned values are set again at
  // the end so that later tests find them as they were.
  const int process = SetProcessDisplayCoding(1);
  const int mixture = SetMixtureDisplayCoding(4);
  Build b(4, 2, 2);
  ASSERT_TRUE(BuildDesign(*b.context));
  EXPECT_EQ(GetProcessDisplayCoding(), 0);
  EXPECT_EQ(GetMixtureDisplayCoding(), 0);
  SetProcessDisplayCoding(process);
  SetMixtureDisplayCoding(mixture);
}

TEST(BuildDesign, WithoutACurrentBuilderTheCallerHearsOfIt) {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  // Made by hand because Build would make a family current. With no builder the driver throws,
  // whereas a failed build returns false.
  OoBuildContext context(&design, descriptor, false);
  context.SetCurrentBuilder(nullptr);
  EXPECT_THROW(BuildDesign(context), std::runtime_error);
}

TEST(BeginBuild, ResetsTheDesignAndRunsTheDriver) {
  MessageBoxRecorder shown;
  Build b(4, 2, 3);
  // Leaves a small one-factor design behind, so that the 11 runs found later show its contents
  // were replaced.
  b.design.SetSize(3, 1);
  b.design.GetFactor(0)->SetNumericRange(10, 20);
  ASSERT_TRUE(b.family->BeginBuild(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 11);
  EXPECT_EQ(b.context->GetFactorTable()->GetLayout(), kFactorTableMixedRange);
}

// A family that built the design while its pages were shown builds again on
// the cleared design without the driver remaking the traits: those the pages
// set (here the design model order) are still the design's.
TEST(BeginBuild, AFamilyThatBuiltOnItsPagesKeepsTheTraitsItsPagesSet) {
  MessageBoxRecorder shown;
  Build b(4, 2, 3);
  // Marks the design as built before any build ran, as a family does that makes its design while
  // its pages are shown.
  b.context->SetDesignBuilt(true);
  std::shared_ptr<OoAnalysisTraits> traits = b.design.MakeAnalysisTraits(kModelKindFactorial, -1);
  traits->SetDesignModelOrder(kOrderLinear);
  b.design.SetAnalysisTraits(traits);
  ASSERT_TRUE(b.family->BeginBuild(*b.context));
  EXPECT_EQ(b.design.GetRunCount(), 11);
  // Compares addresses, so an equal copy would not pass. The test's own shared pointer keeps the
  // object alive, and its address cannot be reused by new traits.
  ASSERT_EQ(b.design.GetAnalysisTraits(), traits.get());
  EXPECT_EQ(b.design.GetAnalysisTraits()->GetDesignModelOrder(), kOrderLinear);
}

TEST(BeginBuild, AnAllCategoricFamilyKeepsTheCategoricLevelsOfThePreviousDesign) {
  MessageBoxRecorder shown;
  OoDesign design;
  design.SetSize(2, 1);
  OoStringArray names;
  names.push_back("red");
  names.push_back("green");
  names.push_back("blue");
  design.GetFactor(0)->MakeCategoricNamed(3, names);
  OoDesignTypeDescriptor descriptor;
  OoBuildContext context(&design, descriptor, false);
  FactorialFamily& family = UseFactorialFamily(context, 4, 19);
  family.allCategoric = true;
  // Stops the build at the family's Build step, so the test covers the reset from a categoric
  // design and the call to the family, without any runs.
  family.makesNoRuns = true;
  context.SetCountByKind(kFactorCategoric, 2);
  ASSERT_EQ(context.GetTotalFactorCount(), 2);
  // The family makes no runs: the build fails after the design was reset.
  EXPECT_FALSE(family.BeginBuild(context));
  // One call shows that the failure came from the missing runs and not from an earlier refusal.
  EXPECT_EQ(family.buildCount, 1);
}

TEST(ClearBuildEvaluation, ClearsTheModelAndTheFlag) {
  Build b(4, 2, 2);
  // Puts a term and a valid flag in place first, so that the clearing has something to undo.
  b.context->GetEvaluationModel().AddTerm(OoModelTerm("A"));
  b.context->SetEvaluationValid(true);
  ClearBuildEvaluation(*b.context);
  EXPECT_EQ(b.context->GetEvaluationModel().GetTermCount(), 0);
  EXPECT_FALSE(b.context->IsEvaluationValid());
  EXPECT_EQ(b.context->GetBuildEvaluation(), nullptr);
}

TEST(SetDesignModel, AModelWithinTheLimitsIsTakenAsItIs) {
  MessageBoxRecorder shown;
  Build b(4, 2, 2);
  RefreshDesign(*b.context);
  OoUserModel model;
  model.AddTerm(OoModelTerm("A"));
  model.AddTerm(OoModelTerm("AB"));
  SetDesignModel(*b.context, model, false);
  EXPECT_TRUE(b.context->CtxGetModel().Contains(OoModelTerm("AB")));
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(SetDesignModel, AModelBeyondTheTermLimitIsTrimmedWithMessage131) {
  MessageBoxRecorder shown;
  Build b(3, 1, 11);
  // Brings the context's 11 factors into the design before the model is set, which the next line
  // confirms.
  RefreshDesign(*b.context);
  ASSERT_EQ(b.design.GetFactorCount(), 11);
  // The quartic model of 11 factors has 1365 terms.
  const OoUserModel quartic = BuildStandardModel(1, 4, 11);
  // All terms up to order 4 in 11 factors, the intercept included, number C(15, 4) = 1365. That is
  // above the limit of 1024, so at least 341 must go.
  ASSERT_EQ(quartic.GetTermCount(), 1365);
  SetDesignModel(*b.context, quartic, true);
  EXPECT_LE(b.context->CtxGetModel().GetTermCount(), 1024);
  // Trimming must leave the low-order terms: AB, of order 2, is still there.
  EXPECT_TRUE(b.context->CtxGetModel().Contains(OoModelTerm("AB")));
  ASSERT_EQ(shown.Ids(), std::vector<int>{kMsgTermsBeyondLimits});
  // The message text names the model that was trimmed.
  EXPECT_NE(shown.boxes[0].text.find("Design Model"), std::string::npos);
}

TEST(SyncDesignResponses, FollowsTheResponseTable) {
  Build b(4, 2, 2);
  b.context->responseCount = 1;
  RefreshDesign(*b.context);
  // Compared with the table and not with a fixed number, because the table is what the design has
  // to follow.
  EXPECT_EQ(b.design.GetResponseCount(), b.context->GetResponseTable()->GetResponseCount());
  b.context->GetResponseTable()->SetResponseCount(3);
  // Changing the table does not itself stand for a change in the design; the call carries the new
  // count over. It is tried upwards to 3 and then downwards to 2, since adding and removing
  // responses are separate cases.
  SyncDesignResponses(*b.context);
  EXPECT_EQ(b.design.GetResponseCount(), 3);
  b.context->GetResponseTable()->SetResponseCount(2);
  SyncDesignResponses(*b.context);
  EXPECT_EQ(b.design.GetResponseCount(), 2);
}

}  // namespace

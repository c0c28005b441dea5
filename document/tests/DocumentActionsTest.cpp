/*
 * Runs the editing actions of a document on small designs built in memory and checks what they
 * leave in the design, the analyses, the column settings and the node tree. Most tests pack two
 * numbers into one argument and send it through HandleAction; a few call the editing method
 * directly to see its return value or its boxes. A main frame recorder is created before the
 * document in each test and collects what the document posts, so an action that must do nothing
 * can be checked by an empty list. Where a question can appear, a message box recorder captures it
 * and supplies the answer.
 */
#include "document/study/OoDocument.h"

#include "analysis/response/OoAnalysisData.h"
#include "builders/driver/AugmentationHooks.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;
using testsupport::MessageBoxRecorder;

// The argument of PostDocumentActionPair (lo, hi).
std::int64_t Pair(std::int32_t lo, std::int32_t hi) {
  // Both halves pass through unsigned 32-bit types. Without that, a negative lo would be
  // sign-extended and overwrite hi: Pair(-1, 1) has to give 0x1FFFFFFFF, with hi still 1.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi)) << 32) |
                                   static_cast<std::uint32_t>(lo));
}

// A 2^2 factorial with one response and its analysis.
void BuildFactorial(OoDocument& document, int responses = 1) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Numeric(2)
      .Responses(responses)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Build();
  // The design's side is prepared first, then one analysis per response is attached at the
  // response's own index, and the tree is rebuilt last so that it sees the finished document.
  design.PrepareAllAnalyses();
  for (int r = 0; r < responses; ++r) document.SetAnalysis(r, std::make_shared<OoAnalysisData>(&design, r));
  document.GetNodeTree().Rebuild(document, false);
}

// The coefficients are listed in factor order, and a zero leaves that factor out: {1, 0, 1} stands
// for A + C <= 1.
OoConstraint AtMostOne(std::initializer_list<double> coefficients) {
  OoConstraint constraint(coefficients);
  constraint.SetAtMost(1.0);
  return constraint;
}

TEST(DocumentActionsTest, ReplicatesAsBlocksShowTheBlockColumn) {
  MainFrameRecorder frame;
  struct Case {
    std::int32_t asBlocks;
    bool blockShown;
  };
  // Each case gets a new document, so the column shown by the first cannot carry over to the
  // second.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    OoDocument document;
    BuildFactorial(document);
    // Action 16 posted as (3, asBlocks): the operation takes hi first.
    document.HandleAction(kActionAddReplicates, Pair(3, c.asBlocks));
    // Three replicates are added to the existing four runs: 4 + 3 * 4 = 16, whether or not they
    // become blocks.
    EXPECT_EQ(document.GetDesign().GetRunCount(), 16) << c.asBlocks;
    EXPECT_EQ(document.GetColumnSettings().shownKinds.count(kColumnBlock) == 1, c.blockShown) << c.asBlocks;
    EXPECT_EQ(document.GetDesign().GetBlockCount() > 1, c.blockShown) << document.GetDesign().GetBlockCount();
  }
}

TEST(DocumentActionsTest, ReplicatesPastTheBlockLimitChangeNothing) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document);
  // 1001 new blocks exceed the limit of 1000 blocks.
  document.HandleAction(kActionAddReplicates, Pair(1001, 1));
  // The refusal has to come before any change: no runs, no block column, no posted action and no
  // evaluation.
  EXPECT_EQ(document.GetDesign().GetRunCount(), 4);
  EXPECT_EQ(document.GetColumnSettings().shownKinds.count(kColumnBlock), 0U);
  EXPECT_TRUE(frame.WParams(kMsgDocumentAction).empty());
  EXPECT_FALSE(document.HasEvaluation());
}

TEST(DocumentActionsTest, FactorInAConstraintOfSeveralFactorsIsKept) {
  MainFrameRecorder frame;
  MessageBoxRecorder boxes;
  OoDocument document;
  OoDesign& design = document.GetDesign();
  DesignBuilder(design).Study(kStudyResponseSurface).Numeric(3).Responses(1).Runs(6).Build();
  design.SetConstraints({AtMostOne({1.0, 0.0, 1.0})});  // A + C <= 1
  // The arguments are the first index and the count, so this is C alone. It is one of two factors
  // in the constraint, so the call returns false and the design keeps all three.
  EXPECT_FALSE(document.DeleteFactors(2, 1));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgFactorInMultiLinearConstraint});
  EXPECT_EQ(design.GetFactorCount(true), 3);
  EXPECT_FALSE(document.IgnoreFactors(2, 1));
  // Ignoring has a message of its own. The recorder was not cleared after the deletion, so the
  // newest entry is looked at.
  EXPECT_EQ(boxes.Ids().back(), kMsgIgnoredFactorInMultiLinearConstraint);

  boxes.Clear();
  design.SetConstraints({AtMostOne({0.0, 0.0, 1.0})});  // C <= 1
  // A constraint on C alone does not hold the factor back, so the deletion goes through without a
  // box.
  EXPECT_TRUE(document.DeleteFactors(2, 1));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(design.GetFactorCount(true), 2);
}

TEST(DocumentActionsTest, IgnoringNoFactorStillResetsAndRefreshes) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document);
  const OoUserModel model = document.GetDesign().GetUserModel();
  // A first index of -1 selects no factor. The evaluation, the single view replacement and the
  // design node as current node are still expected, while both factors stay in use.
  document.HandleAction(kActionIgnoreFactors, Pair(-1, 1));
  EXPECT_EQ(document.GetDesign().GetFactorCount(false), 2);
  EXPECT_TRUE(document.HasEvaluation());
  EXPECT_EQ(frame.WParams(kMsgReplaceCurrentView).size(), 1U);
  EXPECT_EQ(document.GetNodeTree().GetCurrentNode()->kind, kNodeDesign);
}

TEST(DocumentActionsTest, DeletingEveryResponseLeavesNoAnalysis) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document, 3);
  ASSERT_EQ(document.GetAnalysisCount(), 3);
  // First index 0 and count 3 take away all the responses, so the walk over the analyses must cope
  // with the list running empty.
  document.HandleAction(kActionDeleteResponses, Pair(0, 3));
  EXPECT_EQ(document.GetAnalysisCount(), 0);
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 0);
}

TEST(DocumentActionsTest, DeletingResponsesBeyondTheAnalysesReadsNoFurther) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document, 3);
  // As between a load and RebuildAnalyses: one analysis for three responses.
  document.ClearAnalyses();
  document.SetAnalysis(0, std::make_shared<OoAnalysisData>(&document.GetDesign(), 0));
  // Responses 1 and 2 go, but only analysis 0 exists. The analyses must be bounded by their own
  // count, not by the number of responses.
  document.DeleteResponses(1, 2);
  EXPECT_EQ(document.GetAnalysisCount(), 1);
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 1);
  // Outside the responses: nothing changes.
  document.DeleteResponses(1, 1);
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 1);
}

// Each step has its own recorder in its own scope because the answer is fixed when the recorder is
// created: 0 for No, 1 for Yes.
TEST(DocumentActionsTest, ResponseEditsAskAboutConfirmationDataOnlyWhenThereIsSome) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document, 3);
  OoDesign& design = document.GetDesign();
  {
    // No observation anywhere: nothing is asked.
    MessageBoxRecorder boxes(0);
    design.SyncConfirmationResponses();
    document.DeleteResponses(2, 1);
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(design.GetResponseCount(), 2);
  }
  OoConfirmationDataTable& table = *design.GetConfirmationTable();
  // The earlier deletion left two responses, so the table is brought in line with them before a
  // value is entered.
  design.SyncConfirmationResponses();
  table.SetCurrentPoint(OoFloatArray{0.0, 0.0, 0.0});
  table.SetCell(0, 0, OoValue(60.0));
  // The cell is entered into the current data first and then stored. From here on the table has
  // something to lose, which is what triggers the question.
  table.StoreCurrentData();
  {
    // Answered No: the response and the data stay.
    MessageBoxRecorder boxes(0);
    document.DeleteResponses(1, 1);
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgClearConfirmationData});
    EXPECT_EQ(design.GetResponseCount(), 2);
    EXPECT_TRUE(table.HasData());
  }
  {
    // Answered Yes: the response goes and the data with it.
    MessageBoxRecorder boxes(1);
    document.DeleteResponses(1, 1);
    EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgClearConfirmationData});
    EXPECT_EQ(design.GetResponseCount(), 1);
    EXPECT_FALSE(table.HasData());
    EXPECT_TRUE(table.GetDataSets().empty());
  }
}

TEST(DocumentActionsTest, InsertedResponsesGetAnalyses) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document, 1);
  // Two responses are inserted at index 0, next to the one that exists. Comparing ids position by
  // position shows that the analyses follow the order of the responses, not only their number.
  document.HandleAction(kActionInsertResponses, Pair(0, 2));
  ASSERT_EQ(document.GetDesign().GetResponseCount(), 3);
  ASSERT_EQ(document.GetAnalysisCount(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(document.GetAnalysis(i)->GetResponseId(), document.GetDesign().GetResponseId(i)) << i;
}

TEST(DocumentActionsTest, CentredRangeKeepsTheActualValues) {
  MainFrameRecorder frame;
  OoDocument document;
  OoDesign& design = document.GetDesign();
  // Runs at 0, 1 and 5 over the range 0 .. 5: mean 2, nearer end 2 away.
  DesignBuilder(design).Study(kStudyResponseSurface).Numeric(1, 0.0, 5.0).Runs(3).Build();
  OoFactor& factor = *design.GetFactor(0);
  const double actual[] = {0.0, 1.0, 5.0};
  // Run values are kept coded, so the actual ones are converted over the present range: 1 over 0
  // .. 5 becomes (1 - 2.5) / 2.5 = -0.6.
  for (int run = 0; run < 3; ++run)
    factor.RunValues()[run] = factor.ConvertUnits(actual[run], kCodingActual, kCodingCoded);
  // The new range is the mean plus and minus the distance to the nearer end: 2 - 2 = 0 and 2 + 2 =
  // 4. The run at 5 then lies outside it, and its coded value grows to (5 - 2) / 2 = 1.5 so that
  // the actual value is kept.
  document.HandleAction(kActionCentreFactorRanges, Pair(0, 1));
  EXPECT_DOUBLE_EQ(factor.low, 0.0);
  EXPECT_DOUBLE_EQ(factor.high, 4.0);
  for (int run = 0; run < 3; ++run)
    EXPECT_NEAR(factor.DefaultToActual(factor.RunValues()[run]), actual[run], 1e-12) << run;
  // Coded over 0 .. 4: -1, -0.5 and 1.5.
  EXPECT_NEAR(factor.RunValues()[2], 1.5, 1e-12);
}

TEST(DocumentActionsTest, MixtureCodingSwapsAndSwapsBack) {
  MainFrameRecorder frame;
  OoDocument document;
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyMixture)
      .Components({{0.1, 0.8}, {0.1, 0.8}, {0.1, 0.8}})
      .MixtureTotal(1.0)
      .Rows({{0.8, 0.1, 0.1}, {0.1, 0.8, 0.1}, {0.1, 0.1, 0.8}, {0.3, 0.3, 0.4}})
      .Build();
  // A flat list of the actual values, factor by factor. The coded numbers may change with the
  // coding, so only actual units can be compared, and the loops below must walk in the same order.
  std::vector<double> before;
  for (int f = 0; f < 3; ++f)
    for (double v : design.GetFactor(f)->RunValues()) before.push_back(design.GetFactor(f)->DefaultToActual(v));
  ASSERT_TRUE(design.GetFactor(0)->lPseudo);

  document.HandleAction(kActionChangeMixtureCoding, Pair(0, 3));
  for (int f = 0; f < 3; ++f) EXPECT_FALSE(design.GetFactor(f)->lPseudo) << f;
  std::size_t k = 0;
  for (int f = 0; f < 3; ++f)
    for (double v : design.GetFactor(f)->RunValues())
      EXPECT_NEAR(design.GetFactor(f)->DefaultToActual(v), before[k++], 1e-12);

  // The same action with the same argument works as a switch, so a second call has to restore the
  // flag without moving a mixture.
  document.HandleAction(kActionChangeMixtureCoding, Pair(0, 3));
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(design.GetFactor(f)->lPseudo) << f;
  // Back to the start of the list, since the loop above ran through to its end.
  k = 0;
  for (int f = 0; f < 3; ++f)
    for (double v : design.GetFactor(f)->RunValues())
      EXPECT_NEAR(design.GetFactor(f)->DefaultToActual(v), before[k++], 1e-12);
}

TEST(DocumentActionsTest, ContinuousToContinuousChangesNothing) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document);
  // Both factors are continuous already, so the action must end before it posts anything.
  document.HandleAction(kActionConvertToContinuous, Pair(0, 2));
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_FALSE(document.GetDesign().GetFactor(0)->IsDiscrete());
}

TEST(DocumentActionsTest, CategoricConversionKeepsAModelThatDoesNotUseTheFactor) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document);
  OoDesign& design = document.GetDesign();
  OoUserModel model;
  model.AddTerm(OoModelTerm("Intercept"));
  model.AddTerm(OoModelTerm("A"));
  design.SetUserModel(model);
  // The argument means one factor from index 1, which is B. The model holds only the intercept and
  // A, so there is no reason to reset it.
  document.HandleAction(kActionConvertToNominal, Pair(1, 1));
  EXPECT_TRUE(design.GetFactor(1)->IsCategoric());
  EXPECT_EQ(design.GetUserModel().GetTermCount(), 2);
  EXPECT_TRUE(design.GetUserModel().Contains(OoModelTerm("A")));
}

TEST(DocumentActionsTest, AugmentationThatAddsNothingKeepsTheDesign) {
  MainFrameRecorder frame;
  MessageBoxRecorder boxes;
  OoDocument document;
  BuildFactorial(document);
  OoDesign& design = document.GetDesign();
  // The two status values make the document show its notice about runs left out of the
  // augmentation.
  design.GetRun(0).rowStatus = 1;  // ignored
  design.GetRun(1).rowStatus = 3;  // verification
  OoUserModel model;
  model.AddTerm(OoModelTerm("Intercept"));
  model.AddTerm(OoModelTerm("A"));
  design.SetUserModel(model);
  const int blocks = design.GetBlockCount();

  // The hook takes the place of the method choice and returns 0, so nothing is added. The previous
  // hook is put back right after the call, ahead of the fatal assertion, so that a failure here
  // cannot leave it set for later tests.
  const AugmentationMethodHook previous = SetAugmentationMethodHook([](OoDesign&, OoCandidateCounts&) { return 0; });
  EXPECT_FALSE(document.AugmentDesign());
  SetAugmentationMethodHook(previous);
  ASSERT_FALSE(boxes.Ids().empty());
  EXPECT_EQ(boxes.Ids().front(), kMsgRunsNotConsideredInAugment);
  EXPECT_EQ(boxes.Texts().front(), "Ignored and verification runs will not be considered when augmenting this design.");
  // Runs, blocks and the user's model must all be as before, not only the number of runs.
  EXPECT_EQ(design.GetRunCount(), 4);
  EXPECT_EQ(design.GetBlockCount(), blocks);
  EXPECT_EQ(design.GetUserModel().GetTermCount(), 2);
}

TEST(DocumentActionsTest, UnknownCodesDoNothing) {
  MainFrameRecorder frame;
  OoDocument document;
  BuildFactorial(document);
  // The argument would be a valid first index and count for a known action, so only the code can
  // be the reason that nothing happens. All the codes go to the same document, and one check
  // afterwards covers them together.
  for (int code : {0, 2, 5, 6, 7, 13, 26, -1}) document.HandleAction(code, Pair(0, 1));
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(document.GetDesign().GetFactorCount(true), 2);
  EXPECT_EQ(document.GetDesign().GetResponseCount(), 1);
}

}  // namespace

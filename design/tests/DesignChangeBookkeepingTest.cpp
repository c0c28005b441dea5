// One pass over the change flags of the block factor, factors and responses.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"

#include <cstdint>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MainFrameRecorder;

namespace {

// 8 runs of the 2^3 factorial (C categoric at two levels), one block, two
// responses with a log transformation, every analysis prepared, no flags set.
void BookkeepingDesign(OoDesign& d) {
  std::vector<std::vector<double>> rows;
  std::vector<double> first, second;
  for (int r = 0; r < 8; ++r) {
    // Bit 0 of the run number drives A, bit 1 B and bit 2 C. The numeric factors take -1 or 1, the
    // categoric one its level index, so run 5 is (1, -1, 1).
    rows.push_back({r & 1 ? 1.0 : -1.0, (r >> 1) & 1 ? 1.0 : -1.0, static_cast<double>((r >> 2) & 1)});
    first.push_back(10.0 + r);
    second.push_back(20.0 + r);
  }
  DesignBuilder(d)
      .Numeric(2)
      .Categoric(1)
      .Rows(rows)
      .Responses(2)
      .ResponseValues(0, first)
      .ResponseValues(1, second)
      .Blocks(1)
      .Build();
  OoTransform log;
  log.kind = kTransformNaturalLog;
  for (int k = 0; k < 2; ++k) d.GetResponse(k)->SetTransform(log);
  d.PrepareAllAnalyses();
  // The flags are cleared last, after building, transforming and preparing, so that nothing the
  // setup raises can reach a test.
  d.valuesChanged = false;
  d.pendingPreparation = false;
  for (auto& f : d.factors) f->changeFlag1 = f->changeFlag2 = f->changeFlag3 = false;
  for (auto& r : d.responses) r->changeFlag1 = r->changeFlag2 = r->changeFlag3 = false;
  d.GetBlockFactor()->changeFlag1 = d.GetBlockFactor()->changeFlag2 = false;
}

// The count is the one held in the prepared analysis; id -1 means the design level. After a run is
// ignored, 8 means that the analysis was left alone and 7 that it was redone.
int UsedRuns(const OoDesign& d, int id) { return d.GetPreanalysis(id)->GetUsedRunCount(); }

}  // namespace

TEST(DesignChangeBookkeeping, NoFlagChangesNothing) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  // A run ignored behind the analyses' back stays unnoticed.
  d.GetRuns()[0].rowStatus = kRowIgnored;
  // The outputs start at true, so finding false proves that the call writes them even when there
  // is nothing to do.
  bool changed = true, redo = true, third = true;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_FALSE(changed);
  EXPECT_FALSE(redo);
  EXPECT_FALSE(third);
  EXPECT_EQ(responses, (std::vector<bool>{false, false}));
  EXPECT_EQ(UsedRuns(d, -1), 8);
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(0)), 8);
  EXPECT_TRUE(frame.messages.empty());
  EXPECT_EQ(d.GetResponse(0)->GetTransform().kind, kTransformNaturalLog);
}

TEST(DesignChangeBookkeeping, ChangedResponseAloneRefreshesOnlyItself) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  d.GetRuns()[0].rowStatus = kRowIgnored;
  // Flags 1 and 2 ask for response 1 to be refreshed. Flag 3 on response 0 must raise only the
  // third output and leave that response's analysis as it was.
  d.GetResponse(1)->changeFlag1 = true;
  d.GetResponse(1)->changeFlag2 = true;
  d.GetResponse(0)->changeFlag3 = true;
  bool changed = false, redo = true, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_FALSE(redo);
  EXPECT_TRUE(third);
  EXPECT_EQ(responses, (std::vector<bool>{false, true}));
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(1)), 7);
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(0)), 8);
  // Refreshing a single changed response also drops its transformation; the response beside it
  // keeps its logarithm.
  EXPECT_EQ(d.GetResponse(1)->GetTransform().kind, kTransformNone);
  EXPECT_EQ(d.GetResponse(0)->GetTransform().kind, kTransformNaturalLog);
  EXPECT_FALSE(d.GetResponse(1)->GetChangeFlag(1));
  EXPECT_FALSE(d.GetResponse(1)->GetChangeFlag(2));
  EXPECT_FALSE(d.GetResponse(0)->GetChangeFlag(3));
  EXPECT_TRUE(frame.Has(kMsgDiscardCachedView, 30));
  EXPECT_TRUE(frame.Has(kMsgDiscardOptimizationViews, 1));
}

TEST(DesignChangeBookkeeping, ChangedCategoricFactorRefreshesEveryAnalysis) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  d.GetRuns()[0].rowStatus = kRowIgnored;
  d.valuesChanged = true;
  d.GetFactor(2)->changeFlag1 = true;
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(redo);
  // When everything is redone the per-response list stays false, so a caller must look at redo as
  // well and not at the list alone.
  EXPECT_EQ(responses, (std::vector<bool>{false, false}));
  EXPECT_EQ(UsedRuns(d, -1), 7);
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(0)), 7);
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(1)), 7);
  EXPECT_FALSE(d.GetFactor(2)->GetChangeFlag(1));
  EXPECT_TRUE(frame.Has(kMsgDiscardCachedView, 30));
  // Every analysis is redone: no transformation is reset here.
  EXPECT_EQ(d.GetResponse(0)->GetTransform().kind, kTransformNaturalLog);
  // A numeric factor's first flag alone asks for nothing.
  BookkeepingDesign(d);
  d.GetFactor(0)->changeFlag1 = true;
  // redo still holds true from the call before, so the false below is a fresh answer. The flag is
  // cleared even though it asked for nothing.
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_FALSE(redo);
  EXPECT_FALSE(d.GetFactor(0)->GetChangeFlag(1));
}

TEST(DesignChangeBookkeeping, ChangedBlocksKeepOnlyTheBlocksInUse) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  d.SetBlockCount(3);
  // Runs 0 to 3 go to block 0 and the others to block 2, which leaves block 1 empty. Three
  // declared blocks must therefore shrink to two.
  for (int r = 0; r < 8; ++r) (*d.GetBlockFactor())[r] = r < 4 ? 0.0 : 2.0;
  d.GetBlockFactor()->changeFlag2 = true;
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_TRUE(redo);
  EXPECT_EQ(d.GetBlockCount(), 2);
  EXPECT_FALSE(d.GetBlockFactor()->GetChangeFlag(2));
}

TEST(DesignChangeBookkeeping, PendingPreparationRedoesEverything) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  d.GetRuns()[3].rowStatus = kRowIgnored;
  // No change flag is set here, so this request alone must cause the full refresh, and it must be
  // cleared once served.
  d.pendingPreparation = true;
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_TRUE(redo);
  EXPECT_FALSE(d.pendingPreparation);
  EXPECT_EQ(UsedRuns(d, -1), 7);
  EXPECT_EQ(UsedRuns(d, d.GetResponseId(1)), 7);
}

TEST(DesignChangeBookkeeping, DesignTraitsFollowTheResponsesFamily) {
  MainFrameRecorder frame;
  OoDesign d;
  BookkeepingDesign(d);
  // Factorial design traits, polynomial response traits: the design turns polynomial.
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  const auto polynomial = d.MakeAnalysisTraits(kModelKindPolynomial, -1);
  for (int k = 0; k < 2; ++k) d.GetResponse(k)->SetAnalysisTraits(*polynomial);
  // A change flag is raised in each half because the design's family is compared with the
  // responses' when a call has something to process.
  d.GetResponse(0)->changeFlag2 = true;
  bool changed = false, redo = false, third = false;
  std::vector<bool> responses;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  ASSERT_NE(d.GetAnalysisTraits(), nullptr);
  EXPECT_FALSE(d.GetAnalysisTraits()->IsFactorial());
  // Every response factorial: the design turns factorial again.
  const auto factorial = d.MakeAnalysisTraits(kModelKindFactorial, -1);
  for (int k = 0; k < 2; ++k) d.GetResponse(k)->SetAnalysisTraits(*factorial);
  d.GetResponse(1)->changeFlag2 = true;
  d.ConsumeChangeFlags(changed, redo, responses, third);
  EXPECT_TRUE(d.GetAnalysisTraits()->IsFactorial());
}

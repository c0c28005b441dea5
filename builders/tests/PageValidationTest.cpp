/*
 * Exercises ValidatePage, which decides whether a wizard page may be left, on contexts built fresh
 * for each case. A test fills the context and its factor, response or block tables, calls
 * ValidatePage with a page number and checks the returned bool. A refusal is explained by a
 * message that is either queued, and then read with TakeQueued, or shown as a box, and then caught
 * by MessageBoxRecorder. A call can also change the context, such as narrowed factor ranges, a
 * switched design family or computed candidates, so the order of the calls within a test matters.
 */
#include "builders/driver/PageValidation.h"

#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoFactorTable.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "foundation/runtime/UnitTestMode.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/candidates/OoCandidateCounts.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using buildertest::MakeContext;
using buildertest::UseTestFamily;
using testsupport::MessageBoxRecorder;

namespace {

// The pending message taken off the queue: {id, text}; {-1, ""} when none.
std::pair<int, std::string> TakeQueued() {
  auto m = TakeNextQueuedMessage();
  if (!m) return {-1, ""};
  return {m->id, m->text};
}

TEST(PageValidation, OtherPagesPass) {
  auto context = MakeContext();
  for (int page : {0, 8, 11, 12, 13, 17}) EXPECT_TRUE(ValidatePage(*context, page)) << page;
}

TEST(PageValidation, SameBlockNamesAreRefused) {
  auto context = MakeContext();
  context->blockCount = 3;
  OoBlockNamesTable& blocks = *context->GetBlockNamesTable();
  MessageBoxRecorder shown;
  // SetCell takes the column first and the row second, so these calls fill the three rows of
  // column 0.
  ASSERT_TRUE(blocks.SetCell(0, 0, OoValue("Day 1")));
  ASSERT_TRUE(blocks.SetCell(0, 1, OoValue("Day 2")));
  ASSERT_TRUE(blocks.SetCell(0, 2, OoValue("Day 3")));
  EXPECT_TRUE(ValidatePage(*context, 15));
  ASSERT_TRUE(blocks.SetCell(0, 2, OoValue("Day 1")));
  EXPECT_FALSE(ValidatePage(*context, 15));
  const auto [id, text] = TakeQueued();
  EXPECT_EQ(id, 133);
  EXPECT_EQ(text, "This design already has a Block Day 1. The names must all be different.");
  EXPECT_TRUE(shown.Ids().empty());  // only queued
}

TEST(PageValidation, ResponseNamesAndSignalToNoise) {
  auto context = MakeContext();
  context->responseCount = 2;
  OoResponseTable& responses = *context->GetResponseTable();
  responses.SetResponseCount(2);
  MessageBoxRecorder shown;
  EXPECT_TRUE(ValidatePage(*context, 16));
  // The second response takes the name that the first one still has by default, which makes the
  // duplicate.
  ASSERT_TRUE(responses.SetCell(0, 1, OoValue("R1")));
  EXPECT_FALSE(ValidatePage(*context, 16));
  EXPECT_EQ(
      TakeQueued(),
      std::make_pair(133, std::string("This design already has a Response R1. The names must all be different.")));
  // A distinct name ends the duplicate, so later refusals of page 16 come from the ratio alone,
  // and the last message can be matched by this name.
  ASSERT_TRUE(responses.SetCell(0, 1, OoValue("Yield")));

  responses.SetPowerColumns(true, true);
  const int signal = responses.ColumnOfAttribute(OoResponseTable::kDelta);
  const int noise = responses.ColumnOfAttribute(OoResponseTable::kSigma);
  // A negative column would be passed on to SetCell below, so the test stops here if either column
  // is absent.
  ASSERT_GE(signal, 0);
  ASSERT_GE(noise, 0);
  struct Case {
    double signal;
    double noise;
    bool passes;
  };
  // The ratio is signal over noise with both limits inclusive at the top: 1/0.05 = 20 is above 10
  // and refused, 1/0.1 = 10 passes, 1e-4/1 = 0.0001 is below 0.001 and refused. A noise of 0 gives
  // no ratio and passes.
  for (const Case c :
       {Case{1, 0.05, false}, Case{1, 0, true}, Case{1, 0.1, true}, Case{1e-4, 1, false}, Case{2, 1, true}}) {
    // Empties the queue so that the message read below belongs to this case.
    ClearMessageQueue();
    ASSERT_TRUE(responses.SetCell(signal, 1, OoValue(c.signal)));
    responses.SetCell(noise, 1, OoValue(c.noise));
    EXPECT_EQ(ValidatePage(*context, 16), c.passes) << c.signal << "/" << c.noise;
    if (!c.passes) {
      EXPECT_EQ(TakeQueued().first, 272);
    }
  }
  ClearMessageQueue();
  ASSERT_TRUE(responses.SetCell(signal, 1, OoValue(1.0)));
  responses.SetCell(noise, 1, OoValue(0.05));
  EXPECT_FALSE(ValidatePage(*context, 16));
  EXPECT_EQ(TakeQueued().second,
            "Signal/noise ratio [20] for response Yield is outside valid range.\n\nValid range for Signal/Noise ratio "
            "is [0.001 .. 10].");
}

TEST(PageValidation, CombinedDesignNeedsTwoKindsOfFactors) {
  auto context = MakeContext(kStudyCombined);
  UseTestFamily(*context, kStudyCombined, 10, 0, 20);
  context->SetCurrentCombinedPage(5);
  context->SetCurrentFactorKind(kFactorNumeric);
  context->SetCountByKind(kFactorMixture, 3);
  MessageBoxRecorder shown;
  EXPECT_FALSE(ValidatePage(*context, 1));
  EXPECT_EQ(TakeQueued().first, 208);
  // A second mixture kind is enough: the page passes though the test has set no numeric count.
  context->SetCountByKind(kFactorMixture2, 2);
  EXPECT_TRUE(ValidatePage(*context, 1));
  EXPECT_EQ(context->GetCurrentFactorKind(), kFactorNumeric);  // restored

  // A count above the family's limit.
  context->SetCountByKind(kFactorNumeric, 21);
  EXPECT_FALSE(ValidatePage(*context, 1));
  EXPECT_EQ(TakeQueued(), std::make_pair(55, std::string("Number of factors must be in the range of 0 to 20.")));
}

TEST(PageValidation, SplitPlotNeedsEasyAndHardFactors) {
  auto context = MakeContext(kStudyResponseSurface);
  UseTestFamily(*context, kStudyResponseSurface, 7);
  context->splitPlotKind = 1;
  context->SetCountByKind(kFactorNumeric, 2);
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutForKind(kFactorTableRange, kFactorNumeric, true);
  MessageBoxRecorder shown;
  EXPECT_FALSE(ValidatePage(*context, 1));
  EXPECT_EQ(TakeQueued().first, 339);
  // The second factor moves to another change class while the first keeps its own, so the design
  // now has both kinds that a split plot needs.
  table.GetEntry(1).changeClass = 1;
  EXPECT_TRUE(ValidatePage(*context, 1));
  // The process page searched the actual ranges on the way.
  EXPECT_TRUE(table.AreActualRangesFound(kFactorNumeric));
}

TEST(PageValidation, ProcessPageIsShownAgainAfterTheRangesChanged) {
  auto context = MakeContext(kStudyResponseSurface);
  UseTestFamily(*context, kStudyResponseSurface, 7);
  context->SetCountByKind(kFactorNumeric, 2);
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutForKind(kFactorTableRange, kFactorNumeric, false);
  OoConstraint c{1, 1};
  c.SetAtLeast(1);  // A + B >= 1: both from 0 to 1
  context->SetConstraintsForKind(kFactorNumeric, OoConstraintList{c});
  MessageBoxRecorder shown;
  // The first call finds that the constraint narrows the ranges, since with B at most 1, A cannot
  // go below 1 - 1 = 0. It writes the new lows, shows message 236 and keeps the user on the page
  // to see them.
  EXPECT_FALSE(ValidatePage(*context, 1));
  EXPECT_EQ(shown.Ids(), std::vector<int>{236});
  EXPECT_EQ(table.GetEntry(0).low, 0.0);
  // Leaving the page again: searched, nothing asked.
  EXPECT_TRUE(ValidatePage(*context, 1));
  // The recorder still holds the first call's message, so a size of 1 means the second call added
  // none.
  EXPECT_EQ(shown.Ids().size(), 1u);
}

// A simplex lattice of components A 0..0.5, B and C 0..1 (total 1).
std::unique_ptr<OoBuildContext> LatticeContext() {
  auto context = MakeContext(kStudyMixture);
  // Both families are registered because a yes in the lattice test switches the context from 11 to
  // 10.
  UseTestFamily(*context, kStudyMixture, 10);
  UseTestFamily(*context, kStudyMixture, 11);
  context->designType = 11;
  context->SetCountByKind(kFactorMixture, 3);
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutForKind(kFactorTableRange, kFactorMixture, false);
  table.SetGroupTotal(0, 1.0);
  for (int i = 0; i < 3; ++i) {
    table.GetEntry(i).SetLow(0.0, false);
    // Capping A at 0.5 cuts off the corner (1, 0, 0) and leaves four corners, (0.5, 0.5, 0), (0.5,
    // 0, 0.5), (0, 1, 0) and (0, 0, 1), so the region is no simplex.
    table.GetEntry(i).SetHigh(i == 0 ? 0.5 : 1.0, false);
  }
  return context;
}

TEST(PageValidation, SimplexLatticeOutsideASimplexOffersTheOptimalFamily) {
  for (const int answer : {0, 1}) {
    auto context = LatticeContext();
    MessageBoxRecorder shown;
    shown.answer = answer;
    // Either answer keeps the page open; only a yes changes the family, and the current builder
    // must follow designType.
    EXPECT_FALSE(ValidatePage(*context, 2));
    EXPECT_EQ(shown.Ids(), std::vector<int>{31});
    EXPECT_EQ(context->designType, answer ? 10 : 11);
    EXPECT_EQ(context->GetCurrentBuilder()->GetDesignType(), answer ? 10 : 11);
  }
}

TEST(PageValidation, MixturePageOfASimplexPasses) {
  auto context = LatticeContext();
  // With A up to 1 again the region is the whole triangle, so no question is asked.
  context->GetFactorTable()->GetEntry(0).SetHigh(1.0, false);
  MessageBoxRecorder shown;
  EXPECT_TRUE(ValidatePage(*context, 2));
  EXPECT_TRUE(shown.Ids().empty());
  EXPECT_TRUE(context->GetFactorTable()->AreActualRangesFound(kFactorMixture));
  EXPECT_TRUE(context->GetFactorTable()->IsLPseudo(0));
}

TEST(PageValidation, CandidatePageComputesTheCandidates) {
  auto context = MakeContext();
  EXPECT_TRUE(ValidatePage(*context, 14));  // no candidate set

  SetUnitTestMode(true);
  OoDesign design;
  design.SetSize(2, 1);
  for (int i = 0; i < 2; ++i) design.GetFactor(i)->SetRange(-1.0, 1.0, kFactorNumeric);
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  OoCandidateCounts counts;
  counts.optimalityCriterion = 0;  // D: vertices, axial check blends and the centre
  context->CtxSetCandidateData(new AlgCandidateData(factors, &counts, 3, &design, false));
  EXPECT_TRUE(ValidatePage(*context, 14));
  EXPECT_GT(context->CtxGetCandidateData()->GetPointCount(), 0u);
  // The set was given pointers to counts and design, which are destroyed before context because
  // they are declared after it. Deleting the set here keeps it from outliving them.
  context->CtxDeleteCandidateData();
  SetUnitTestMode(false);
}

}  // namespace

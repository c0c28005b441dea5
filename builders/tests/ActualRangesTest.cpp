/*
 * Tests how FindActualRanges shrinks typed factor limits to the region that a mixture total or a
 * linear constraint leaves reachable, and how FormatAdjustedRanges prints the result. Each search
 * test builds a small context, records the message boxes, runs the search, and then checks the
 * return value, the message ids, the table entries and the searched flags. The return value tells
 * whether the table was changed, while the flags tell whether the search was completed, so the two
 * are checked separately.
 */
#include "builders/driver/ActualRanges.h"

#include "builders/driver/OoBuildContext.h"
#include "builders/tests/BuilderTestSupport.h"
#include "design/tables/OoFactorTable.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using buildertest::MakeContext;
using testsupport::MessageBoxRecorder;
using testsupport::RecordingProgress;

namespace {

// Components A, B, C of one mixture with total 1 and the given bounds.
std::unique_ptr<OoBuildContext> MixtureContext(double low, double high) {
  // All three components get the same bounds, so a test can work out one component's range and
  // expect it for the others.
  auto context = MakeContext(kStudyMixture);
  context->SetCountByKind(kFactorMixture, 3);
  OoFactorTable& table = *context->GetFactorTable();
  table.SetLayoutForKind(kFactorTableRange, kFactorMixture, false);
  table.SetGroupTotal(0, 1.0);
  for (int i = 0; i < 3; ++i) {
    table.GetEntry(i).SetLow(low, false);
    table.GetEntry(i).SetHigh(high, false);
  }
  return context;
}

// Two numeric factors A and B from -1 to 1 with one constraint.
std::unique_ptr<OoBuildContext> NumericContext(const OoConstraint& constraint) {
  // The limits are not set here: -1 and 1 come with the range layout, and the tests rely on them.
  auto context = MakeContext(kStudyResponseSurface);
  context->SetCountByKind(kFactorNumeric, 2);
  context->GetFactorTable()->SetLayoutForKind(kFactorTableRange, kFactorNumeric, false);
  context->SetConstraintsForKind(kFactorNumeric, OoConstraintList{constraint});
  return context;
}

// Coefficients follow factor order: AtLeast({1, 1}, 1) means A + B >= 1, and AtLeast({1, 0}, 1)
// means A >= 1.
OoConstraint AtLeast(std::initializer_list<double> coefficients, double limit) {
  OoConstraint c(coefficients);
  c.SetAtLeast(limit);
  return c;
}

// Seven ranges are printed one per line. The eighth switches the whole list to two per line,
// separated by a comma and a tab. Numbers keep four significant digits, so 12345.678 becomes
// 1.235e+04.
TEST(ActualRanges, FormatPairsEntriesFromEightFactors) {
  OoFloatArray lows(7, 0.0);
  OoFloatArray highs(7, 1.0);
  std::string seven = "\nThe adjusted ranges are:\n";
  for (const char* letter : {"A", "B", "C", "D", "E", "F", "G"}) seven += std::string("0 < ") + letter + " < 1\n";
  EXPECT_EQ(FormatAdjustedRanges(lows, highs, 0), seven);

  // The eighth entry has limits of its own, which shows that the last pair is filled from the
  // right index.
  lows.push_back(0.125);
  highs.push_back(2.5);
  EXPECT_EQ(FormatAdjustedRanges(lows, highs, 0),
            "\nThe adjusted ranges are:\n0 < A < 1,\t0 < B < 1\n0 < C < 1,\t0 < D < 1\n"
            "0 < E < 1,\t0 < F < 1\n0 < G < 1,\t0.125 < H < 2.5\n");
  // Letters count from the first factor of the page.
  EXPECT_EQ(FormatAdjustedRanges({1.0 / 3}, {12345.678}, 2), "\nThe adjusted ranges are:\n0.3333 < C < 1.235e+04\n");
}

// With a total of 1 and the other two components at their low of 0.2, a component can reach at
// most 1 - 0.2 - 0.2 = 0.6. The lows stay, since 0.2 is still reachable.
TEST(ActualRanges, MixtureTotalTightensTheHighs) {
  auto context = MixtureContext(0.2, 1.0);
  MessageBoxRecorder shown;
  EXPECT_TRUE(FindActualRanges(*context, kFactorMixture));
  ASSERT_EQ(shown.Ids(), std::vector<int>{235});
  EXPECT_EQ(shown.boxes[0].text,
            "Ranges must be adjusted due to total constraint.\n\nThe adjusted ranges are:\n"
            "0.2 < A < 0.6\n0.2 < B < 0.6\n0.2 < C < 0.6\n");
  const OoFactorTable& table = *context->GetFactorTable();
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(table.GetEntry(i).low, 0.2);
    EXPECT_DOUBLE_EQ(table.GetEntry(i).high, 0.6);
  }
  EXPECT_TRUE(table.AreActualRangesFound(kFactorMixture));
  // The context's flag is indexed by kind: 0 is asked for the mixture here, 2 for numeric factors
  // in the tests below.
  EXPECT_TRUE(context->AreRangesSearched(0));
  // Searched: the next call returns at once.
  shown.Clear();
  EXPECT_FALSE(FindActualRanges(*context, kFactorMixture));
  EXPECT_TRUE(shown.Ids().empty());
}

TEST(ActualRanges, TightenedComponentsAreTestedForASimplexAgain) {
  // Lows 0.2 with highs 1 fail the table's simplex test; tightened to highs
  // 0.6 they are the L-simplex of width 0.4.
  auto context = MixtureContext(0.2, 1.0);
  OoFactorTable& table = *context->GetFactorTable();
  // Asked before the search so that the table has already answered no for the typed limits; the
  // search must make it test again.
  EXPECT_FALSE(table.IsGroupSimplex(0));
  MessageBoxRecorder shown;
  EXPECT_TRUE(FindActualRanges(*context, kFactorMixture));
  // Checked before IsGroupSimplex is asked again, while the earlier answer is still marked as
  // outdated. The width of 0.4 is the total less the three lows, 1 - 3 * 0.2.
  EXPECT_FALSE(table.IsSimplexCurrent(0));
  EXPECT_TRUE(table.IsGroupSimplex(0));
}

// The smallest possible sum is -1 + -1 = -2, which still meets the constraint, so no corner is cut
// off. The result is false and no box appears, yet both flags record a finished search.
TEST(ActualRanges, RegionMatchingTheTypedLimitsChangesNothing) {
  // A + B >= -2 leaves the square whole.
  auto context = NumericContext(AtLeast({1, 1}, -2));
  MessageBoxRecorder shown;
  EXPECT_FALSE(FindActualRanges(*context, kFactorNumeric));
  EXPECT_TRUE(shown.Ids().empty());
  EXPECT_TRUE(context->GetFactorTable()->AreActualRangesFound(kFactorNumeric));
  EXPECT_TRUE(context->AreRangesSearched(2));
  EXPECT_EQ(context->GetFactorTable()->GetEntry(0).low, -1);
}

// B is at most 1, so A + B >= 1 needs A >= 0, and the same holds for B. The highs stay at 1.
// Answer 1 accepts the new limits, and answer 0 keeps the typed lows of -1.
TEST(ActualRanges, ConstraintsNarrowTheRangesWhenTheUserAgrees) {
  // A + B >= 1 leaves A and B from 0 to 1.
  struct Case {
    int answer;
    bool result;
    double low;
  };
  for (const Case c : {Case{1, true, 0.0}, Case{0, false, -1.0}}) {
    // Each case needs a fresh context, because a finished search sets the flags and changes the
    // limits that the next case starts from.
    auto context = NumericContext(AtLeast({1, 1}, 1));
    MessageBoxRecorder shown;
    shown.answer = c.answer;
    EXPECT_EQ(FindActualRanges(*context, kFactorNumeric), c.result);
    ASSERT_EQ(shown.Ids(), std::vector<int>{236});
    EXPECT_NE(shown.boxes[0].text.find("\nThe adjusted ranges are:\n0 < A < 1\n0 < B < 1\n"), std::string::npos);
    const OoFactorTable& table = *context->GetFactorTable();
    EXPECT_EQ(table.GetEntry(0).low, c.low);
    EXPECT_EQ(table.GetEntry(1).low, c.low);
    EXPECT_EQ(table.GetEntry(0).high, 1.0);
    // A refused change counts as searched too.
    EXPECT_TRUE(table.AreActualRangesFound(kFactorNumeric));
    EXPECT_TRUE(context->AreRangesSearched(2));
  }
}

// One discrete factor is enough to replace the question 236 with message 30. The recorder answers
// 0, which would refuse a question, and the ranges still change. Factor B, which is not discrete,
// is adjusted as well.
TEST(ActualRanges, DiscreteFactorsAreAdjustedWithoutAsking) {
  auto context = NumericContext(AtLeast({1, 1}, 1));
  context->GetFactorTable()->GetEntry(0).subtype = kFactorSubtypeDiscrete;
  MessageBoxRecorder shown;
  shown.answer = 0;
  EXPECT_TRUE(FindActualRanges(*context, kFactorNumeric));
  EXPECT_EQ(shown.Ids(), std::vector<int>{30});
  EXPECT_EQ(context->GetFactorTable()->GetEntry(1).low, 0.0);
}

TEST(ActualRanges, NarrowRangeCollapsesToOneValue) {
  // A >= 1 - 1e-7 leaves A a sliver below 1%: it becomes a single value.
  auto context = NumericContext(AtLeast({1, 0}, 1 - 1e-7));
  MessageBoxRecorder shown;
  EXPECT_TRUE(FindActualRanges(*context, kFactorNumeric));
  const OoFactorTable& table = *context->GetFactorTable();
  EXPECT_EQ(table.GetEntry(0).low, table.GetEntry(0).high);
  // The tolerance is far smaller than the sliver, so this accepts the lower end, 1 - 1e-7, and
  // would reject the upper end, 1.
  EXPECT_NEAR(table.GetEntry(0).low, 1 - 1e-7, 1e-12);
}

TEST(ActualRanges, CancelLeavesTheTableAsTyped) {
  auto context = NumericContext(AtLeast({1, 1}, 1));
  MessageBoxRecorder shown;
  RecordingProgress progress;
  // Requested before the call, so the search finds the cancel already waiting.
  progress.RequestCancel();
  EXPECT_FALSE(FindActualRanges(*context, kFactorNumeric, &progress));
  ASSERT_EQ(shown.Ids(), std::vector<int>{270});
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the stated reason open.
  EXPECT_EQ(shown.boxes[0].text.rfind("Couldn't find the true factor/component ranges because ", 0), 0u);
  const OoFactorTable& table = *context->GetFactorTable();
  EXPECT_EQ(table.GetEntry(0).low, -1.0);
  // Unlike a refused change, a cancelled search does not count as done: both flags stay unset and
  // the typed low of -1 remains.
  EXPECT_FALSE(table.AreActualRangesFound(kFactorNumeric));
  EXPECT_FALSE(context->AreRangesSearched(2));
}

}  // namespace

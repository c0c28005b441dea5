/*
 * Builds small factor tables, gives them bad names, bounds, levels, change classes or mixture
 * ranges, and checks what validation does about them. A check shows its result in three places:
 * the returned bool, the values left in the entries, and a message. Plain refusals put their
 * message on a process-wide queue, read through TakeQueued; questions and advice open message
 * boxes, which a MessageBoxRecorder catches and answers. A repair still returns false, so several
 * tests validate a second time to see the repaired table pass. The later tests follow the cached
 * simplex answer and the choice of mixture coding, which both work from the same bounds.
 */
#include "design/tables/OoFactorTable.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

constexpr int kCategoric = 0;
constexpr int kNumeric = 1;
constexpr int kMixture = 2;

// The pending message, taken off the queue: {id, text}; {-1, ""} when none.
std::pair<int, std::string> TakeQueued() {
  auto m = TakeNextQueuedMessage();
  // The id -1 turns an absent message into an ordinary failed comparison in the test, where
  // reading through the empty result would not be valid.
  if (!m) return {-1, ""};
  return {m->id, m->text};
}

// The message queue, the general preferences and the factor letter case outlive a single test, so
// the fixture puts them in a known state first and empties the queue again at the end. Tables
// receive the address of designType; the tests hold them in local variables, which are destroyed
// before the fixture and its member.
class FactorTableValidation : public testing::Test {
 protected:
  FactorTableValidation() {
    // The expected texts name factors by letter, such as "factor A" and "0.6 < A < 1", so a
    // preference or letter case left over from another test could change them.
    GetGeneralPrefs().ResetToDefaults();
    ResetFactorLetterCase();
    ClearMessageQueue();
  }
  ~FactorTableValidation() override { ClearMessageQueue(); }

  // A table of n components of one mixture with total 1 and the given bounds.
  std::unique_ptr<OoFactorTable> Mixture(const std::vector<std::pair<double, double>>& bounds) {
    // The map gives the number of factors for each kind, here one entry with as many mixture
    // components as there are bounds.
    auto t = std::make_unique<OoFactorTable>(&designType,
                                             std::map<int, int>{{kMixture, static_cast<int>(bounds.size())}}, false);
    t->SetLayoutForKind(kFactorTableRange, kMixture, false);
    // The bounds in the tests are read against this total: with 1.0, three lows of 0.1 leave 0.7
    // to share out.
    t->SetGroupTotal(0, 1.0);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
      t->GetEntry(static_cast<int>(i)).low = bounds[i].first;
      t->GetEntry(static_cast<int>(i)).high = bounds[i].second;
    }
    return t;
  }

  // Bounds are left as the constructor made them, and the name, change class and bound tests set
  // just the values they are about.
  std::unique_ptr<OoFactorTable> Numeric(int n) {
    auto t = std::make_unique<OoFactorTable>(&designType, std::map<int, int>{{kNumeric, n}}, false);
    t->SetLayoutForKind(kFactorTableRange, kNumeric, false);
    return t;
  }

  std::int32_t designType = 1;
};

// The two equal names sit at positions 0 and 2 with an untouched factor between them, so a check
// that compared neighbours alone would not pass.
TEST_F(FactorTableValidation, SecondFactorWithTheSameNameIsRefused) {
  auto t = Numeric(3);
  t->SetName(0, "Temp", false);
  t->SetName(2, "Temp", false);
  EXPECT_FALSE(t->Validate());
  const auto [id, text] = TakeQueued();
  EXPECT_EQ(id, 133);
  EXPECT_EQ(text, "This design already has a Factor/Component Temp. The names must all be different.");
}

TEST_F(FactorTableValidation, ContinuousBoundsAreRepaired) {
  auto t = Numeric(1);
  // A reference into the table, held across the Validate calls, so the checks below read the
  // repaired values and not a copy.
  OoFactorTableEntry& e = t->GetEntry(0);
  // Reversed bounds are swapped: 5 and 2 become low 2 and high 5. The call still returns false, so
  // the caller learns that the values changed.
  e.low = 5;
  e.high = 2;
  EXPECT_FALSE(t->Validate());
  EXPECT_EQ(e.low, 2);
  EXPECT_EQ(e.high, 5);
  auto [id, text] = TakeQueued();
  EXPECT_EQ(id, 122);
  EXPECT_EQ(text,
            "Low value for factor A must be less than the high value.\n\nThe low and high values will be switched.");
  // The swap left valid bounds, so the same table now passes with nothing more to repair.
  EXPECT_TRUE(t->Validate());

  // A missing low: -1, or one below a high that is not above -1.
  struct Case {
    double high;
    double low;
  };
  // High 0.5 lies above -1, so the missing low becomes -1. High -3 does not, so the low becomes -3
  // - 1 = -4, which keeps low below high.
  for (const Case c : {Case{0.5, -1.0}, Case{-3.0, -4.0}}) {
    e.low = kMissingValue;
    e.high = c.high;
    EXPECT_FALSE(t->Validate());
    EXPECT_EQ(e.low, c.low) << c.high;
    EXPECT_EQ(TakeQueued().first, 24);
  }
  // The missing high is derived from the low: 3 + 1 = 4.
  e.low = 3;
  e.high = kMissingValue;
  EXPECT_FALSE(t->Validate());
  EXPECT_EQ(e.high, 4);
  EXPECT_EQ(TakeQueued().first, 25);
  // Equal bounds, 3 and 3, have their own message; swapping them as in the first case would change
  // nothing.
  e.high = 3;
  EXPECT_FALSE(t->Validate());
  EXPECT_EQ(TakeQueued().first, 103);
}

TEST_F(FactorTableValidation, DiscreteLevelsMustBeUniqueAndIncreasing) {
  auto t = Numeric(1);
  OoFactorTableEntry& e = t->GetEntry(0);
  e.subtype = kFactorSubtypeDiscrete;
  t->SetLevelCount(0, 3);
  const std::vector<std::string> typed = {"3", "1", "2"};
  // Levels go in as text, in the order typed, and validation has to read them as numbers to judge
  // their order.
  for (int i = 0; i < 3; ++i) t->SetLevelText(0, i, typed[static_cast<std::size_t>(i)], false);

  {
    MessageBoxRecorder shown;
    // Answer 0 declines the offer to sort, so the typed order must survive and the table stays
    // invalid.
    shown.answer = 0;
    EXPECT_FALSE(t->Validate());
    EXPECT_EQ(shown.Ids(), std::vector<int>{285});
    EXPECT_EQ(t->GetLevelTexts(0), (OoStringArray{"3", "1", "2"}));
  }
  {
    // The recorder's default answer accepts the sort. The levels are reordered, yet this call
    // still returns false, as with the repaired bounds.
    MessageBoxRecorder shown;
    EXPECT_FALSE(t->Validate());
    EXPECT_EQ(shown.Ids(), std::vector<int>{285});
    EXPECT_EQ(t->GetLevelTexts(0), (OoStringArray{"1", "2", "3"}));
  }
  // The levels are now 1, 2, 2. They no longer decrease, so what is refused is the duplicate, and
  // that message goes to the queue and not to a box.
  t->SetLevelText(0, 2, "2", false);
  EXPECT_FALSE(t->Validate());
  const auto [id, text] = TakeQueued();
  EXPECT_EQ(id, 205);
  EXPECT_EQ(text, "Levels for factor A must be unique numeric values.");
}

// Categoric levels are compared as names, so two equal texts are refused with a message different
// from the one for discrete numeric levels.
TEST_F(FactorTableValidation, NominalLevelsMustDiffer) {
  auto t = std::make_unique<OoFactorTable>(&designType, std::map<int, int>{{kCategoric, 1}}, false);
  t->SetLayoutForKind(kFactorTableCategoricLevels, kCategoric, false);
  t->SetLevelText(0, 0, "red", false);
  t->SetLevelText(0, 1, "red", false);
  EXPECT_FALSE(t->Validate());
  EXPECT_EQ(TakeQueued().first, 117);
}

TEST_F(FactorTableValidation, NumericLookingLevelsOfAFullFactorialGetAdvice) {
  // Set before the table is built, since the constructor is given the address of this member.
  designType = 19;
  auto t = std::make_unique<OoFactorTable>(&designType, std::map<int, int>{{kCategoric, 2}}, false);
  t->SetLayoutForKind(kFactorTableCategoricLevels, kCategoric, false);
  t->SetLevelText(0, 0, "10", false);
  // Exponent notation counts as a number too, so both levels of the first factor look numeric. The
  // box is advice: Validate still returns true.
  t->SetLevelText(0, 1, "2.5e1", false);
  MessageBoxRecorder shown;
  EXPECT_TRUE(t->Validate());
  EXPECT_EQ(shown.Ids(), std::vector<int>{321});

  // A level that is not a plain number: no advice.
  shown.Clear();
  // One level that does not read as a number throughout, here because of the trailing text, is
  // enough to silence the advice.
  t->SetLevelText(0, 1, "20 C", false);
  EXPECT_TRUE(t->Validate());
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(FactorTableValidation, MixtureComponentChecks) {
  // Two of three components fixed.
  auto t = Mixture({{0.2, 0.2}, {0.3, 0.3}, {0, 1}});
  EXPECT_FALSE(t->Validate());
  auto [id, text] = TakeQueued();
  EXPECT_EQ(id, 190);
  EXPECT_EQ(text,
            "There are 2 Invariant mixture components. There must be at least two non-invariant Mixture "
            "Components.\nThere are 3 Mixture components in this design.");
  // Validation itself sets this flag from the equal bounds; the test never did.
  EXPECT_TRUE(t->GetEntry(0).fixed);

  // The expected message with the first component's bounds after validation, which shows whether
  // the refusal also repaired them.
  struct Case {
    std::vector<std::pair<double, double>> bounds;
    int message;
    double low0;
    double high0;
  };
  // Lows 0.2 + 0.3 + 0.5 use up the total of 1, and highs 0.3 + 0.3 + 0.4 just reach it, so
  // neither leaves room to vary; both are reported unchanged. A negative low becomes 0, a low
  // above its high resets the pair to 0 and 1 with no swap, and a high of 1.2 is reported but
  // kept. Missing bounds become 0 and 1, unlike those of a numeric factor.
  const std::vector<Case> cases = {
      {{{0.2, 1}, {0.3, 1}, {0.5, 1}}, 28, 0.2, 1},     {{{0, 0.3}, {0, 0.3}, {0, 0.4}}, 29, 0, 0.3},
      {{{-0.1, 1}, {0, 1}, {0, 1}}, 26, 0, 1},          {{{1, 0.5}, {0, 1}, {0, 1}}, 27, 0, 1},
      {{{0, 1.2}, {0, 1}, {0, 1}}, 95, 0, 1.2},         {{{kMissingValue, 1}, {0, 1}, {0, 1}}, 24, 0, 1},
      {{{0, kMissingValue}, {0, 1}, {0, 1}}, 25, 0, 1},
  };
  for (const Case& c : cases) {
    auto m = Mixture(c.bounds);
    EXPECT_FALSE(m->Validate()) << c.message;
    EXPECT_EQ(TakeQueued().first, c.message);
    EXPECT_EQ(m->GetEntry(0).low, c.low0) << c.message;
    EXPECT_EQ(m->GetEntry(0).high, c.high0) << c.message;
    // Drops whatever a case may have queued beyond its first message, so the next case reads its
    // own.
    ClearMessageQueue();
  }
}

TEST_F(FactorTableValidation, MixtureRangesAreAdjustedToTheTotal) {
  // B and C can reach 0.2 together with 0.2, so A can never fall below 1 - 0.2 - 0.2 = 0.6,
  // although its low says 0.
  auto t = Mixture({{0, 1}, {0, 0.2}, {0, 0.2}});
  {
    MessageBoxRecorder shown;
    // Declining leaves the table as it was: the box shows the adjusted ranges, but A's low stays
    // 0.
    shown.answer = 0;
    EXPECT_FALSE(t->Validate());
    // A fatal assertion, because the next check indexes the first recorded box.
    ASSERT_EQ(shown.Ids(), std::vector<int>{374});
    EXPECT_EQ(shown.boxes[0].text,
              "Mixture component lows and highs will be adjusted to sum to the mixture total in all cases.\n"
              "\nThe adjusted ranges are\n0.6 < A < 1\n0 < B < 0.2\n0 < C < 0.2\n");
    EXPECT_EQ(t->GetEntry(0).low, 0);
  }
  {
    MessageBoxRecorder shown;
    // With the default answer the ranges are written to the table, but the call returns false; it
    // takes the next call to pass.
    EXPECT_FALSE(t->Validate());
    EXPECT_EQ(t->GetEntry(0).low, 0.6);
    EXPECT_EQ(t->GetEntry(0).high, 1);
  }
  // Nothing left to adjust.
  MessageBoxRecorder shown;
  EXPECT_TRUE(t->Validate());
  EXPECT_TRUE(shown.boxes.empty());
}

TEST_F(FactorTableValidation, ChangeClassesOfASplitPlot) {
  auto t = Numeric(3);
  // The last argument true shows the change column, which the helper had left out.
  t->SetLayoutForKind(kFactorTableRange, kNumeric, true);
  const std::set<int> kinds{kNumeric};
  // The factors start with change class 0, the easy one. A split plot needs both classes, so all
  // easy is refused here and all hard, class 1, is refused below with another message.
  EXPECT_FALSE(t->CheckChangeClasses(kinds));
  EXPECT_EQ(TakeQueued().first, 339);
  for (int i = 0; i < 3; ++i) t->GetEntry(i).changeClass = 1;
  EXPECT_FALSE(t->CheckChangeClasses(kinds));
  EXPECT_EQ(TakeQueued().first, 317);
  // One easy factor among two hard ones satisfies the check.
  t->GetEntry(1).changeClass = 0;
  EXPECT_TRUE(t->CheckChangeClasses(kinds));
  // Also shows that the two refusals queued one message each, since both were taken off above.
  EXPECT_EQ(QueuedMessageCount(), 0u);

  // Validating without a change column makes every factor easy.
  t->SetLayoutForKind(kFactorTableRange, kNumeric, false);
  // Factors 0 and 2 still hold class 1 from above; without the column a user could not see or
  // change that, so validation resets it.
  EXPECT_TRUE(t->Validate());
  EXPECT_EQ(t->GetEntry(0).changeClass, 0);
}

TEST_F(FactorTableValidation, SimplexTests) {
  // Two components that must add up to the total span a line segment, and both tests then answer
  // true even though the bounds are not 0 to 1.
  EXPECT_TRUE(Mixture({{0.1, 0.3}, {0.7, 0.9}})->IsFullSimplex(0));
  EXPECT_TRUE(Mixture({{0.1, 0.3}, {0.7, 0.9}})->IsGroupSimplex(0));

  // The cached field tells whether the test should have stored its answer, which is separate from
  // what the answer is.
  struct Case {
    std::vector<std::pair<double, double>> bounds;
    bool full;
    bool simplex;
    bool cached;
  };
  // Equal widths come first. The region is then a simplex if the width equals the total less the
  // lows, 1 - 0.3 = 0.7 in the second row, or the highs less the total, 1.2 - 1 = 0.2 in the
  // third. For the hexagon the width 0.6 matches neither 1 nor 1.8 - 1 = 0.8.
  const std::vector<Case> cases = {
      {{{0, 1}, {0, 1}, {0, 1}}, true, true, true},
      {{{0.1, 0.8}, {0.1, 0.8}, {0.1, 0.8}}, false, true, true},  // L-simplex
      {{{0.2, 0.4}, {0.2, 0.4}, {0.2, 0.4}}, false, true, true},  // U-simplex
      {{{0, 0.5}, {0, 1}, {0, 1}}, false, false, false},          // widths differ: not kept
      {{{0, 0.6}, {0, 0.6}, {0, 0.6}}, false, false, true},       // a hexagon
  };
  for (const Case& c : cases) {
    auto t = Mixture(c.bounds);
    EXPECT_EQ(t->IsFullSimplex(0), c.full);
    EXPECT_EQ(t->IsGroupSimplex(0), c.simplex);
    EXPECT_EQ(t->IsSimplexCurrent(0), c.cached);
    if (c.cached) {
      EXPECT_EQ(t->GetSimplexTotal(0), 1.0);
    }
  }

  // The cached answer serves while the available total is the same.
  auto t = Mixture({{0, 0.6}, {0, 0.6}, {0, 0.6}});
  // Plants the wrong answer true for a hexagon, so getting true back proves that the cache was
  // read and nothing was computed.
  t->SetSimplexCurrent(0, true);
  t->SetSimplexTotal(0, 1.0);
  t->SetSimplexResult(0, true);
  EXPECT_TRUE(t->IsGroupSimplex(0));
  // The new total no longer matches the stored 1.0, so the answer is worked out afresh and kept
  // together with the total 1.1.
  t->SetGroupTotal(0, 1.1);
  EXPECT_FALSE(t->IsGroupSimplex(0));
  EXPECT_EQ(t->GetSimplexTotal(0), 1.1);
}

TEST_F(FactorTableValidation, AdjustedOrRepairedBoundsRetestTheSimplex) {
  // Lows 0.1 with highs 1 fail the ratio test; adjusted to highs 0.8 the
  // region is the L-simplex of width 0.7.
  auto t = Mixture({{0.1, 1}, {0.1, 1}, {0.1, 1}});
  // The width is 0.9 but just 1 - 0.3 = 0.7 is available, so the answer is false, and it is
  // stored.
  EXPECT_FALSE(t->IsGroupSimplex(0));
  EXPECT_TRUE(t->IsSimplexCurrent(0));
  {
    MessageBoxRecorder shown;
    EXPECT_FALSE(t->Validate());
    EXPECT_EQ(shown.Ids(), std::vector<int>{374});
  }
  // The other two components take at least 0.1 each, which leaves 1 - 0.2 = 0.8 as the most this
  // one can reach.
  EXPECT_EQ(t->GetEntry(0).high, 0.8);
  // The total is still 1, so the cache could not notice the new bounds by itself. Unless
  // validation dropped the entry, the old false would be returned below.
  EXPECT_FALSE(t->IsSimplexCurrent(0));
  EXPECT_TRUE(t->IsGroupSimplex(0));

  // A refused adjustment leaves the cached answer alone.
  auto refused = Mixture({{0.1, 1}, {0.1, 1}, {0.1, 1}});
  EXPECT_FALSE(refused->IsGroupSimplex(0));
  {
    MessageBoxRecorder shown;
    shown.answer = 0;
    EXPECT_FALSE(refused->Validate());
  }
  EXPECT_TRUE(refused->IsSimplexCurrent(0));

  // A bound repaired by the validation: 0 to 1 again, a simplex.
  auto repaired = Mixture({{0, 1}, {0, 1}, {0, 1}});
  // Plants a wrong false for a full simplex. If the repair of the low from -0.5 to 0 did not drop
  // it, the last check would get false.
  repaired->SetSimplexCurrent(0, true);
  repaired->SetSimplexTotal(0, 1.0);
  repaired->SetSimplexResult(0, false);
  repaired->GetEntry(0).low = -0.5;
  EXPECT_FALSE(repaired->Validate());
  EXPECT_EQ(TakeQueued().first, 26);
  EXPECT_FALSE(repaired->IsSimplexCurrent(0));
  EXPECT_TRUE(repaired->IsGroupSimplex(0));
}

TEST_F(FactorTableValidation, MixtureCodingChoice) {
  // Lows bound the region more than highs: L_Pseudo, nothing asked.
  {
    auto t = Mixture({{0.1, 1}, {0.1, 1}, {0.1, 1}});
    MessageBoxRecorder shown;
    // Starts from false, so the true below must come from the choice itself.
    t->SetLPseudo(0, false);
    t->ChooseMixtureCoding(0);
    EXPECT_TRUE(t->IsLPseudo(0));
    EXPECT_TRUE(shown.boxes.empty());
  }
  // The design type selects which question is asked, and the answer selects the coding: 0 gives
  // L_Pseudo, 1 does not.
  struct Case {
    int designType;
    int answer;
    int message;
    bool lPseudo;
  };
  for (const Case c : {Case{10, 0, 187, true}, Case{10, 1, 187, false}, Case{11, 1, 312, false}}) {
    designType = c.designType;
    // Here the highs bound the region more: they exceed the total by 1.2 - 1 = 0.2, while the lows
    // leave 1 - 0.6 = 0.4. That is when the user is asked.
    auto t = Mixture({{0.2, 0.4}, {0.2, 0.4}, {0.2, 0.4}});
    MessageBoxRecorder shown;
    shown.answer = c.answer;
    t->ChooseMixtureCoding(0);
    EXPECT_EQ(shown.Ids(), std::vector<int>{c.message});
    EXPECT_EQ(t->IsLPseudo(0), c.lPseudo);
  }
}

}  // namespace

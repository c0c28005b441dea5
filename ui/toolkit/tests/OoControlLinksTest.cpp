/*
 * Checks how bound controls and variables stay in step when a control changes, when everything is
 * read or written, and when a validator refuses a value. The fixture binds three ints to controls
 * 5 and 6, puts a fake target in place of real controls and leaves the validator out until a test
 * sets it. A change runs from the fake's map into the variable, then through the validator, then
 * back as writes that the fake lists in order. The range checks at the end use the same links.
 */
#include "ui/toolkit/controls/OoControlLinks.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/dialogs/OoSmartValidator.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// Controls as a map of keys to values; every write is recorded.
class FakeTarget : public OoTransfer {
 public:
  // Stores the value as well as listing it, so a test can check both the final state of a control
  // and the order of the writes that led there.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    writes.emplace_back(key, value);
    controls[{key.id, key.tag}] = value;
    return true;
  }
  // An unknown key answers false and leaves value untouched. The lookup uses find because the
  // index operator would create the missing entry.
  bool GetValue(const OoPropertyKey& key, OoValue& value) override {
    const auto found = controls.find({key.id, key.tag});
    if (found == controls.end()) return false;
    value = found->second;
    return true;
  }
  // Stands in for the user's input: it changes the map without adding to writes. Asking for a key
  // that was never set creates a default entry, and GetValue then answers true for it.
  OoValue& Control(const OoPropertyKey& key) { return controls[{key.id, key.tag}]; }
  std::map<std::pair<int, int>, OoValue> controls;
  std::vector<std::pair<OoPropertyKey, OoValue>> writes;
};

// Refuses a value of control 5 above 10 and queues message 58; every call
// is recorded; accepting, it sets the derived variable.
class LimitValidator : public OoSmartValidator {
 public:
  // The reason is the id of the changed control, or 0 from WriteAll and 1 from ReadControls, so
  // the limit applies only when control 5 itself changed. A refusal returns before derived is
  // touched; an accepted 8 gives 16. Both pointers must be set before the first call.
  bool Validate(OoControlLinks& /*links*/, int what) override {
    reasons.push_back(what);
    if (what == 5 && *value > 10) {
      QueueMessage(kMsgValueOutOfRange, *value, 1, 10);
      return false;
    }
    *derived = *value * 2;
    return true;
  }
  int* value = nullptr;
  int* derived = nullptr;
  std::vector<int> reasons;
};

class OoControlLinksTest : public ::testing::Test {
 protected:
  // Controls and variables start out different (4 against 3, 1 against 0), so a test can tell
  // whether a read took place. The order of the Add calls is the order in which the tests expect
  // the writes.
  void SetUp() override {
    links.SetTarget(&target);
    links.Add({OoPropertyKey(5), OoLink(&value)});
    links.Add({OoPropertyKey(5, "enab"), OoLink(&enabled)});
    links.Add({OoPropertyKey(6), OoLink(&derived)});
    validator.value = &value;
    validator.derived = &derived;
    target.Control(OoPropertyKey(5)) = OoValue(4);
    target.Control(OoPropertyKey(5, "enab")) = OoValue(1);
    target.Control(OoPropertyKey(6)) = OoValue(0);
  }
  testsupport::MessageBoxRecorder boxes;
  FakeTarget target;
  LimitValidator validator;
  // Declared after target and validator, whose addresses it is given, so it is destroyed before
  // them.
  OoControlLinks links;
  int value = 3;
  int enabled = 0;
  int derived = 0;
};

TEST_F(OoControlLinksTest, WithoutValidatorReadingAnswersTrueAndShowsNothing) {
  EXPECT_TRUE(links.ReadControls());
  EXPECT_EQ(value, 4);
  EXPECT_EQ(enabled, 1);
  // 99 gets through because the limit of 10 lives in the validator, and none is set here.
  target.Control(OoPropertyKey(5)) = OoValue(99);
  links.OnControlChanged(OoPropertyKey(5));
  EXPECT_EQ(value, 99);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OoControlLinksTest, BothBindingsOfAControlAreReadOnAChange) {
  target.Control(OoPropertyKey(5)) = OoValue(7);
  target.Control(OoPropertyKey(5, "enab")) = OoValue(0);
  // Set to 1 first, because the variable starts at 0, which is also the result expected after the
  // read.
  enabled = 1;
  links.OnControlChanged(OoPropertyKey(5));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(enabled, 0);
}

// The 12 is read into value, the validator queues its message and refuses, and value goes back to
// 3. The message still says 12 because the number was handed over before the restore. The single
// entry in reasons shows that the rewrite does not ask the validator again.
TEST_F(OoControlLinksTest, ARefusedChangePutsTheOldValueBackShowsOneMessageAndRewritesAll) {
  links.SetValidator(&validator);
  target.Control(OoPropertyKey(5)) = OoValue(12);
  links.OnControlChanged(OoPropertyKey(5));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(target.Control(OoPropertyKey(5)).ToInt(), 3);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgValueOutOfRange});
  EXPECT_EQ(boxes.Texts()[0], "Value [12] is outside valid range [1 .. 10].");
  // The restore, then the three bindings in order.
  ASSERT_EQ(target.writes.size(), 4u);
  EXPECT_EQ(target.writes[0].first, OoPropertyKey(5));
  EXPECT_EQ(target.writes[1].first, OoPropertyKey(5));
  EXPECT_EQ(target.writes[2].first, OoPropertyKey(5, "enab"));
  EXPECT_EQ(target.writes[3].first, OoPropertyKey(6));
  EXPECT_EQ(validator.reasons, std::vector<int>{5});
}

// The 8 is read and accepted, derived becomes 16, and control 6 shows it although only control 5
// changed.
TEST_F(OoControlLinksTest, AnAcceptedChangeShowsTheValidatorsDerivedValue) {
  links.SetValidator(&validator);
  target.Control(OoPropertyKey(5)) = OoValue(8);
  links.OnControlChanged(OoPropertyKey(5));
  EXPECT_EQ(value, 8);
  EXPECT_EQ(target.Control(OoPropertyKey(6)).ToInt(), 16);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(OoControlLinksTest, AFocusKeyRewritesOnlyItsControl) {
  links.SetValidator(&validator);
  links.OnControlChanged(OoPropertyKey(5, "focu"));
  // Both writes belong to control 5; control 6 is left out, unlike after a refused change.
  ASSERT_EQ(target.writes.size(), 2u);
  EXPECT_EQ(target.writes[0].first, OoPropertyKey(5));
  EXPECT_EQ(target.writes[1].first, OoPropertyKey(5, "enab"));
}

TEST_F(OoControlLinksTest, WriteControlsWritesWhatWriteAllWritesWithoutTheValidator) {
  links.SetValidator(&validator);
  links.WriteControls(-1);
  // A copy, because the fake's list is cleared and filled again by WriteAll.
  const auto first = target.writes;
  EXPECT_TRUE(validator.reasons.empty());
  target.writes.clear();
  links.WriteAll();
  EXPECT_EQ(validator.reasons, std::vector<int>{0});
  // The validator derived 6 from 3 before the controls were written.
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(target.writes.size(), 3u);
  // Only the keys are compared, since derived is still 0 in the first pass and 6 in the second.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(target.writes[i].first, first[i].first);
  EXPECT_EQ(first[0].second.ToInt(), 3);
  EXPECT_EQ(target.writes[0].second.ToInt(), 3);
  EXPECT_EQ(target.writes[2].second.ToInt(), 6);
}

TEST_F(OoControlLinksTest, ReadControlsAsksTheValidatorForReasonOne) {
  links.SetValidator(&validator);
  EXPECT_TRUE(links.ReadControls());
  EXPECT_EQ(validator.reasons, std::vector<int>{1});
}

TEST_F(OoControlLinksTest, AControlTheTargetDoesNotKnowLeavesItsVariable) {
  int other = 42;
  // Key 77 is bound but never put into the fake's map, so GetValue answers false and the 42 must
  // survive.
  links.Add({OoPropertyKey(77), OoLink(&other)});
  links.ReadControl(77);
  EXPECT_EQ(other, 42);
}

TEST_F(OoControlLinksTest, CheckIntInRangeClampsRewritesAndReports) {
  int x = 12;
  EXPECT_FALSE(CheckIntInRange(links, x, 1, 10));
  EXPECT_EQ(x, 10);
  // x itself is not bound; the three writes are the fixture's bindings being written again.
  EXPECT_EQ(target.writes.size(), 3u);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgValueOutOfRange});
  EXPECT_EQ(boxes.Texts()[0], "Value [12] is outside valid range [1 .. 10].");

  boxes.Clear();
  // A missing value has no nearer bound: it becomes the lower one, 1, and its message carries no
  // number.
  x = kMissingInt;
  EXPECT_FALSE(CheckIntInRange(links, x, 1, 10));
  EXPECT_EQ(x, 1);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgValueNotWithinLimits});

  boxes.Clear();
  // The upper bound itself counts as in range.
  x = 10;
  EXPECT_TRUE(CheckIntInRange(links, x, 1, 10));
  EXPECT_EQ(x, 10);
  EXPECT_TRUE(boxes.boxes.empty());
}

// With the open bounds a refused value becomes 1; with 0 and 1 as bounds it becomes the nearer
// one, and a missing value becomes the lower one. The result can be compared exactly because it is
// one of these constants or the unchanged input.
TEST_F(OoControlLinksTest, CheckRealInRangeCases) {
  struct Case {
    double value, min, max;
    bool answer;
    double after;
    int message;  // 0: none
    const char* text;
  };
  // %g of the values by hand: -2 -> "-2", 5e38 -> "5e+38", 3.37e38f -> "3.37e+38".
  const Case cases[] = {
      {-2.0, kOpenLowerBound, kOpenUpperBound, false, 1.0, kMsgValueTooSmall,
       "Value [-2] is too small. It must be larger than 0."},
      {5e38, kOpenLowerBound, kOpenUpperBound, false, 1.0, kMsgValueTooLarge,
       "Value [5e+38] is too large. It must be smaller than 3.37e+38."},
      {kMissingValue, kOpenLowerBound, kOpenUpperBound, false, 1.0, kMsgValueNotWithinLimits,
       "Value is not within limits"},
      {kMissingValue, 0.0, 1.0, false, 0.0, kMsgValueNotWithinLimits, "Value is not within limits"},
      {1.5, 0.0, 1.0, false, 1.0, kMsgRealValueOutOfRange, "Value [1.5] is outside valid range [0 .. 1]."},
      {-2.0, 0.0, 1.0, false, 0.0, kMsgRealValueOutOfRange, "Value [-2] is outside valid range [0 .. 1]."},
      {0.5, 0.0, 1.0, true, 0.5, 0, ""},
      {7.0, kOpenLowerBound, kOpenUpperBound, true, 7.0, 0, ""},
  };
  for (const Case& c : cases) {
    boxes.Clear();
    double x = c.value;
    EXPECT_EQ(CheckRealInRange(links, x, c.min, c.max), c.answer) << c.value;
    EXPECT_EQ(x, c.after) << c.value;
    if (c.message == 0) {
      EXPECT_TRUE(boxes.boxes.empty()) << c.value;
    } else {
      ASSERT_EQ(boxes.Ids(), std::vector<int>{c.message}) << c.value;
      EXPECT_EQ(boxes.Texts()[0], c.text);
    }
  }
}

}  // namespace

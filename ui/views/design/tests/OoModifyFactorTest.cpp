// The factor edit's values and checks without a window: initial values by
// kind, level count limits, unique names, the new range and its run values,
// blank names, and the level tables applied through the edit.
#include "ui/views/design/dialogs/OoModifyFactor.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/dialogs/OoCatTable.h"
#include "ui/views/design/dialogs/OoDiscreteNumTable.h"
#include "ui/views/design/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

// Factors A (numeric 10 .. 20), B (numeric -1 .. 1) and C (categoric, three
// levels), four runs; A's runs at coded 0 (actual 15).
class OoModifyFactorTest : public ::testing::Test {
 protected:
  // The letters are set after Build: index 0 gives 'A', 1 gives 'B', 2 gives 'C'. The
  // duplicate-name and message-text checks rely on them. Each call makes a new design, so a test
  // may call this again to get back to the starting state.
  void SetUp() override {
    design = std::make_shared<OoDesign>();
    DesignBuilder(*design).Numeric(1, 10.0, 20.0).Numeric(1).Categoric(1, 3).Runs(4).Blocks(2).Build();
    for (int i = 0; i < 3; ++i) design->GetFactor(i)->name = std::string(1, static_cast<char>('A' + i));
    for (int r = 0; r < 4; ++r) (*design->GetFactor(0))[r] = 0.0;
    // B's range -1 .. 1 has middle 0 and half-width 1, so its coded and actual scales coincide and
    // 0.5 is the same value on both.
    for (int r = 0; r < 4; ++r) (*design->GetFactor(1))[r] = 0.5;
  }
  // The edit takes its starting values from the factor when it is constructed, so a test that
  // prepares the factor must do so before calling this.
  std::unique_ptr<OoModifyFactor> Edit(int index, int kind) {
    return std::make_unique<OoModifyFactor>(design, design->GetFactor(index), index, kind, false);
  }

  std::shared_ptr<OoDesign> design;
  // Gathers the ids and texts of the boxes raised, and gives back its answer field to a question:
  // 1 for Yes, 0 for No, -1 for Cancel. Entries add up until Clear, so a loop has to clear it
  // between passes.
  MessageBoxRecorder boxes;
};

TEST_F(OoModifyFactorTest, EachKindHasItsTitleTemplateAndStartingValues) {
  struct Case {
    int index;
    int kind;
    std::string title;
    int dialogId;
    int levelCount;
  };
  // Index -1 reaches the block factor, whose 2 levels come from Blocks(2) in SetUp. Factor 0 is
  // opened both as a numeric factor and as a component: title and dialog follow the kind passed
  // in, not the factor. Kinds without a level table start with a level count of 0.
  const Case cases[] = {
      {-1, kModifyBlockFactor, "Block", 5240, 2},
      {2, kModifyCategoricFactor, "Factor", 5241, 3},
      {0, kModifyNumericFactor, "Factor", 5242, 0},
      {0, kModifyComponent, "Component", 5243, 0},
  };
  for (const Case& c : cases) {
    OoModifyFactor edit(design, design->GetFactor(c.index), c.index, c.kind, false);
    EXPECT_EQ(edit.title, c.title) << c.kind;
    EXPECT_EQ(edit.dialogId, c.dialogId) << c.kind;
    EXPECT_EQ(edit.levelCount, c.levelCount) << c.kind;
  }
  const auto numeric = Edit(0, kModifyNumericFactor);
  EXPECT_EQ(numeric->low, 10.0);
  EXPECT_EQ(numeric->high, 20.0);
  EXPECT_EQ(numeric->formatText, "General");
  EXPECT_EQ(numeric->changeClass, "Easy");
  EXPECT_EQ(numeric->contrastChoice, kNominalDefaultContrasts);
  EXPECT_FALSE(numeric->GetLevelTable());
  const auto categoric = Edit(2, kModifyCategoricFactor);
  EXPECT_TRUE(categoric->GetCatTable());
  EXPECT_FALSE(categoric->AreContrastsEditable());
  EXPECT_EQ(categoric->stdDev, 0.0);

  // The subtype gives the contrast choice: -1 edited nominal, 1 and 2 ordinal.
  const std::pair<int, int> subtypes[] = {{-1, kEditNominalContrasts},
                                          {1, kOrdinalDefaultContrasts},
                                          {2, kEditOrdinalContrasts},
                                          {0, kNominalDefaultContrasts}};
  for (const auto& [subtype, choice] : subtypes) {
    // Set before the edit is made, because the contrast choice is worked out from the subtype
    // during construction.
    design->GetFactor(2)->subtype = subtype;
    EXPECT_EQ(Edit(2, kModifyCategoricFactor)->contrastChoice, choice) << subtype;
  }
}

TEST_F(OoModifyFactorTest, ACategoricLevelCountOutsideTwoTo999IsRefused) {
  // The allowed range includes both ends, so 1 and 1000 are the nearest refused counts. A missing
  // count is refused with the same message.
  for (const int count : {1, 1000, kMissingInt}) {
    const auto edit = Edit(2, kModifyCategoricFactor);
    LinkedSetup linked(*edit);
    // Empties the queue so that the message taken below can come from nothing but this pass's
    // Validate.
    ClearMessageQueue();
    edit->levelCount = count;
    EXPECT_FALSE(edit->Validate(linked.links, kFactorLevelCountEdit)) << count;
    // The limits message is queued, not shown as a box, so it is read from the queue and not from
    // boxes.
    const std::optional<OoMessage> message = TakeNextQueuedMessage();
    ASSERT_TRUE(message.has_value()) << count;
    EXPECT_EQ(message->id, kMsgValueNotWithinLimits);
    EXPECT_EQ(message->text, "Value is not within limits");
    // A refused count must not resize the table, or level names would be lost while the user is
    // still typing.
    EXPECT_EQ(edit->GetCatTable()->GetRowCount(), 3) << count;
  }
}

TEST_F(OoModifyFactorTest, ALevelCountChangeWithoutItsGridIsAnInternalError) {
  const auto categoric = Edit(2, kModifyCategoricFactor);
  LinkedSetup linked(*categoric);
  // 4 is within 2 .. 999, so the limits check passes and Validate goes on to rebuild the level
  // table. That step needs a grid, which the links here do not supply.
  categoric->levelCount = 4;
  try {
    categoric->Validate(linked.links, kFactorLevelCountEdit);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown error creating categoric factor table.");
  }
  // The radio's control id is the same constant as the choice it sets, so one value serves as both
  // the field and the id handed to Validate. Changing to edited contrasts needs the grid too.
  categoric->contrastChoice = kEditNominalContrasts;
  EXPECT_THROW(categoric->Validate(linked.links, kEditNominalContrasts), std::runtime_error);

  OoFactor& f = *design->GetFactor(1);
  // Turns B into a discrete factor with levels 1, 2 and 3. The edit then starts with a count of 3,
  // which makes 4 below a real change.
  f.MakeDiscrete(1.0, 3.0, OoFloatArray{1.0, 2.0, 3.0});
  f.NormalizeDiscreteKind();
  OoModifyFactor discrete(design, &f, 1, kModifyDiscreteFactor, false);
  LinkedSetup discreteLinks(discrete);
  discrete.levelCount = 4;
  try {
    discrete.Validate(discreteLinks.links, kFactorLevelCountEdit);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unknown error creating discrete factor level table.");
  }
}

TEST_F(OoModifyFactorTest, ANameAnotherFactorHasKeepsTheDialogOpen) {
  const auto edit = Edit(1, kModifyNumericFactor);
  LinkedSetup linked(*edit);
  edit->name = "A";
  EXPECT_FALSE(edit->Validate(linked.links, 1));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgDuplicateName}));
  EXPECT_EQ(boxes.Texts().at(0), "This design already has a Factor/Component A. The names must all be different.");
  // Without this the first refusal would still be recorded and the empty check below would fail.
  boxes.Clear();
  edit->name = "B";  // its own name
  EXPECT_TRUE(edit->Validate(linked.links, 1));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(OoModifyFactorTest, ABlankNameBecomesTheFactorLetter) {
  // Spaces alone count as blank. The replacement letter follows the factor's index, so index 1
  // gives B.
  for (const std::string blank : {"", "   "}) {
    const auto edit = Edit(1, kModifyNumericFactor);
    edit->name = blank;
    edit->Apply();
    EXPECT_EQ(design->GetFactor(1)->name, "B");
    EXPECT_TRUE(design->GetFactor(1)->changeFlag1);
  }
  const auto renamed = Edit(1, kModifyNumericFactor);
  // A name that is not blank is stored as typed: the leading space survives Apply.
  renamed->name = " Temp";
  renamed->units = "deg C";
  renamed->Apply();
  EXPECT_EQ(design->GetFactor(1)->name, " Temp");
  EXPECT_EQ(design->GetFactor(1)->units, "deg C");
}

// A at 10 .. 20 with every run at coded 0 (actual 15), widened to 10 .. 30
// (middle 20, half-width 10). No keeps actual 15: coded (15 - 20) / 10 =
// -0.5. Yes keeps coded 0: actual 20. Cancel keeps 10 .. 20 and still marks
// the range as changed.
TEST_F(OoModifyFactorTest, ANewRangeAsksWhetherTheActualValuesFollow) {
  struct Case {
    int answer;
    double high;
    double coded;
  };
  const Case cases[] = {{0, 30.0, -0.5}, {1, 30.0, 0.0}, {-1, 20.0, 0.0}};
  for (const Case& c : cases) {
    // Starts over from 10 .. 20 with runs at coded 0. Otherwise the pass after the No answer would
    // begin at 10 .. 30, find no change of range and ask nothing.
    SetUp();
    boxes.Clear();
    // Must be set before Apply, which asks the question and acts on the answer in the same call.
    boxes.answer = c.answer;
    const auto edit = Edit(0, kModifyNumericFactor);
    edit->high = 30.0;
    edit->Apply();
    const OoFactor& f = *design->GetFactor(0);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAdjustToCodedLevels})) << c.answer;
    EXPECT_EQ(f.low, 10.0) << c.answer;
    EXPECT_EQ(f.high, c.high) << c.answer;
    EXPECT_DOUBLE_EQ(f[0], c.coded) << c.answer;
    // The coded value is read back through the range the factor now has. No gives 20 - 0.5 x 10 =
    // 15, Yes gives 20 + 0 x 10 = 20, and Cancel, still on 10 .. 20, gives 15 + 0 x 5 = 15.
    EXPECT_DOUBLE_EQ(f.DefaultToActual(f[0]), c.answer == 1 ? 20.0 : 15.0) << c.answer;
    EXPECT_TRUE(f.changeFlag2) << c.answer;
  }
}

TEST_F(OoModifyFactorTest, ARangeFromMinusOneToOneChangesWithoutAQuestion) {
  const auto edit = Edit(1, kModifyNumericFactor);
  // On -1 .. 1 the runs already read as coded values, so Apply keeps them as they are and gives
  // them the new range.
  edit->low = 10.0;
  edit->high = 20.0;
  edit->Apply();
  const OoFactor& f = *design->GetFactor(1);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(f.low, 10.0);
  EXPECT_EQ(f.high, 20.0);
  // The coded run 0.5 stays: actual 15 + 0.5 x 5 = 17.5.
  EXPECT_DOUBLE_EQ(f.DefaultToActual(f[0]), 17.5);
  EXPECT_TRUE(f.changeFlag2);
  // The same range again changes nothing and asks nothing.
  design->GetFactor(1)->changeFlag2 = false;
  // This edit starts from the factor's new 10 .. 20, so Apply finds low and high equal to what is
  // stored. The flag was cleared first so that the earlier change cannot show here.
  const auto again = Edit(1, kModifyNumericFactor);
  again->Apply();
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_FALSE(design->GetFactor(1)->changeFlag2);
}

TEST_F(OoModifyFactorTest, ABadRangeIsShownAndLeavesTheRange) {
  struct Case {
    double low;
    double high;
    int message;
    std::string text;
  };
  // Each case raises a single box: a missing limit is not also reported as a wrong order, and
  // equal limits (12 and 12) have their own message, apart from a minimum above the maximum (30
  // and 12).
  const Case cases[] = {
      {kMissingValue, 20.0, kMsgMinimumMissing, "Minimum value missing for factor/component A"},
      {10.0, kMissingValue, kMsgMaximumMissing, "Maximum value missing for factor/component A"},
      {12.0, 12.0, kMsgLowEqualsHigh, "Low value for factor A must be different from the High value."},
      {30.0, 12.0, kMsgMinimumNotBelowMaximum, "Minimum value for factor/component A must be less than the maximum."},
  };
  // No new design is needed between passes, because a refused range leaves 10 .. 20 in place for
  // the next edit to start from.
  for (const Case& c : cases) {
    boxes.Clear();
    const auto edit = Edit(0, kModifyNumericFactor);
    edit->low = c.low;
    edit->high = c.high;
    edit->units = "kg";
    edit->Apply();
    const OoFactor& f = *design->GetFactor(0);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{c.message})) << c.text;
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_EQ(boxes.Texts()[0], c.text);
    EXPECT_EQ(f.low, 10.0);
    EXPECT_EQ(f.high, 20.0);
    // The other steps still run.
    EXPECT_EQ(f.units, "kg");
    EXPECT_TRUE(f.changeFlag1);
  }
}

TEST_F(OoModifyFactorTest, TheStdDevChangeClassAndFormatReachTheFactor) {
  const auto edit = Edit(0, kModifyNumericFactor);
  edit->stdDev = 0.25;
  edit->changeClass = "Hard";
  edit->formatText = "0.00";
  // Set to a nonzero value so that the clearing done by Apply can be seen.
  design->formatMark = 1;
  edit->Apply();
  const OoFactor& f = *design->GetFactor(0);
  EXPECT_EQ(f.stdDev, 0.25);
  EXPECT_TRUE(f.changeFlag3);
  // The edit holds the change class as text and the factor as a number: "Hard" is stored as 1.
  EXPECT_EQ(f.changeClass, 1);
  EXPECT_EQ(f.GetNumberFormat(false).ToText(), "0.00");
  EXPECT_EQ(design->formatMark, 0);  // cleared; the forced precision is off
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(OoModifyFactorTest, DuplicateLevelNamesThroughTheEditLeaveTheFactor) {
  const auto edit = Edit(2, kModifyCategoricFactor);
  OoFactor& f = *design->GetFactor(2);
  // A copy taken before Apply, so the comparison below is with the old levels and not with the
  // live list.
  const OoChoiceList before = f.levels;
  // The first argument is the column and the second the row, so row 1 gets row 0's label. The
  // table accepts the duplicate; it is Apply that finds it and refuses the whole level list.
  ASSERT_TRUE(edit->GetCatTable()->SetCell(0, 1, OoValue(f.levels.LabelAt(0))));
  edit->Apply();
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCategoricLevelsNotDistinct}));
  EXPECT_EQ(f.levels, before);
  EXPECT_EQ(f.subtype, 0);
}

TEST_F(OoModifyFactorTest, TheDiscreteTableIsAppliedWithTheNoDataWarning) {
  OoFactor& f = *design->GetFactor(1);
  f.MakeDiscrete(1.0, 3.0, OoFloatArray{1.0, 2.0, 3.0});
  f.NormalizeDiscreteKind();
  // Built directly because Edit passes false as the last argument and this case needs true.
  OoModifyFactor edit(design, &f, 1, kModifyDiscreteFactor, true);
  EXPECT_EQ(edit.dialogId, kDiscreteFactorDialog);
  EXPECT_EQ(edit.levelCount, 3);
  // 2.5 replaces the middle level 2 and still lies between 1 and 3, so the levels stay distinct
  // and in rising order.
  ASSERT_TRUE(edit.GetDiscreteTable()->SetCell(0, 1, OoValue("2.5")));
  boxes.answer = 0;  // No: keep the actual values
  edit.Apply();
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAdjustToDiscreteLevels}));
  // The warning is part of the question's own text, which is why a single id is recorded above.
  EXPECT_NE(boxes.Texts().at(0).find("Warning: Because no response data has been entered"), std::string::npos);
  EXPECT_EQ(f.levels.LabelAt(1), "2.5");
  EXPECT_TRUE(f.changeFlag1);
}

}  // namespace

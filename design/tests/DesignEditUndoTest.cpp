// Undo records of run-sheet edits: levels, hard-to-change moves, design ids
// and comments, alone and as attached by SetCell.
#include <gtest/gtest.h>

#include "design/tables/DesignEditUndo.h"
#include "design/tables/OoDesignTable.h"
#include "design/tests/RunSheetTestSupport.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageCatalogue.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

using runsheettest::RowMap;
using runsheettest::RunOrders;

namespace {

std::vector<std::string> LevelNames(const OoDesignTable& t, int factor) {
  OoChoiceList names;
  t.GetDesign().GetFactor(factor)->GetLevelNames(names);
  std::vector<std::string> out;
  for (int i = 0; i < names.Count(); ++i) out.push_back(names.LabelAt(i));
  return out;
}

// The record of a user's edit that the table's setter attaches its records to.
class EditRecord : public OoUndo {
 public:
  EditRecord() : OoUndo("Typed a value", 0) {}
  void Apply() override {}
  std::unique_ptr<OoUndo> MakeOpposite() const override { return std::make_unique<EditRecord>(); }
};

}  // namespace

TEST(DesignEditUndo, LevelRecordRemovesAndItsOppositeAddsTheLevel) {
  OoDesign d;
  DesignBuilder(d).Rows({{0.0}, {10.0}}).Responses(1).Blocks(1).Build();
  OoFactor& f = *d.GetFactor(0);
  OoFloatArray settings;
  for (double x : {0.0, 5.0, 10.0}) settings.push_back(x);
  f.MakeDiscrete(0.0, 10.0, settings);
  f.NormalizeDiscreteKind();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.GetDesign().AddFactorLevel(0, 7.0);
  ASSERT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "7", "10"}));

  OoAddDiscreteNumLevelUndo record("undoes changes to factor levels", &t, 0, 7.0, 0);
  EXPECT_EQ(record.SizeInBytes(), 81 + 20);
  auto opposite = record.MakeOpposite();
  EXPECT_EQ(opposite->IsRedo(), 1);
  EXPECT_EQ(opposite->GetDescription(), "undoes changes to factor levels");
  record.Apply();
  EXPECT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "10"}));
  opposite->Apply();
  EXPECT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "7", "10"}));
}

TEST(DesignEditUndo, HardToChangeRecordRestoresRunOrdersGroupAndSortMark) {
  OoDesign d;
  std::vector<std::vector<double>> rows(12, std::vector<double>{1.0});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(1).Build();
  for (int r = 0; r < 12; ++r) d.GetRuns()[r].runOrder = 11 - r;
  d.GetRuns()[4].group = 3;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRunOrder}, true);
  t.SortBy(kColumnRunOrder, -1, true);
  ASSERT_EQ(t.GetSortedColumnPosition(), 0);

  OoChangeHTCFactorUndo record("undoes changes to group,run,sort", &t, 4, 0);
  EXPECT_EQ(record.SizeInBytes(), 173);
  for (int r = 0; r < 12; ++r) t.GetDesign().GetRuns()[r].runOrder = r;
  t.GetDesign().GetRuns()[4].group = 7;
  t.SetSortedColumnPosition(-1);

  auto opposite = record.MakeOpposite();
  record.Apply();
  for (int r = 0; r < 12; ++r) EXPECT_EQ(t.GetDesign().GetRuns()[r].runOrder, 11 - r);
  EXPECT_EQ(t.GetDesign().GetRuns()[4].group, 3);
  EXPECT_EQ(t.GetSortedColumnPosition(), 0);
  EXPECT_TRUE(t.IsRunRegrouped());
  // The opposite holds the state from just before the record was applied.
  opposite->Apply();
  for (int r = 0; r < 12; ++r) EXPECT_EQ(t.GetDesign().GetRuns()[r].runOrder, r);
  EXPECT_EQ(t.GetDesign().GetRuns()[4].group, 7);
  EXPECT_EQ(t.GetSortedColumnPosition(), -1);
}

TEST(DesignEditUndo, DesignIdRecordRestoresOnlyTheId) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  d.GetRuns()[1].comment = "kept";
  OoDesignTable t;
  t.AssignFromDesign(d);
  OoDesignIdUndo record("changed design id", &t, 1, 0);
  EXPECT_EQ(record.SizeInBytes(), 81 + 16);
  t.GetDesign().GetRuns()[1].designId = 9;
  t.GetDesign().GetRuns()[1].runOrder = 5;
  record.Apply();
  EXPECT_EQ(t.GetDesign().GetRuns()[1].designId, 2);
  EXPECT_EQ(t.GetDesign().GetRuns()[1].runOrder, 5);
  EXPECT_EQ(t.GetDesign().GetRuns()[1].comment, "kept");
  EXPECT_TRUE(t.AreDesignIdsChanged());
}

TEST(DesignEditUndo, CommentRecordRestoresRowsAndSelectsThem) {
  OoDesign d;
  std::vector<std::vector<double>> rows(8, std::vector<double>{1.0});
  DesignBuilder(d).Rows(rows).Responses(1).Blocks(1).Build();
  for (int r = 0; r < 8; ++r) d.GetRuns()[r].comment = "c" + std::to_string(r);
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder, kColumnComments}, true);
  // Display in descending standard order: display row k shows design row 7 - k.
  t.SortBy(kColumnStdOrder, -1, false);

  OoEditCommentUndo record(EditCommentDescription(3, 3), &t, 3, 3, 0);
  EXPECT_EQ(record.GetDescription(), "Edited comments of rows #4-6");
  EXPECT_EQ(EditCommentDescription(0, 1), "Edited comment of row #1");
  EXPECT_EQ(record.GetSavedComments(), (std::vector<std::string>{"c4", "c3", "c2"}));
  EXPECT_EQ(record.SizeInBytes(), 81 + 36 + 32 * 3);
  for (int r = 0; r < 8; ++r) t.GetDesign().GetRuns()[r].comment = "new";

  auto opposite = record.MakeOpposite();
  record.Apply();
  EXPECT_EQ(t.GetDesign().GetRuns()[4].comment, "c4");
  EXPECT_EQ(t.GetDesign().GetRuns()[3].comment, "c3");
  EXPECT_EQ(t.GetDesign().GetRuns()[2].comment, "c2");
  EXPECT_EQ(t.GetDesign().GetRuns()[5].comment, "new");
  EXPECT_EQ(t.GetRange(), (OoRect{0, 3, t.GetExtent().columns, 6}));
  EXPECT_EQ(static_cast<const OoEditCommentUndo&>(*opposite).GetSavedComments(),
            (std::vector<std::string>{"new", "new", "new"}));
}

TEST(DesignEditUndo, SetCellAttachesLevelAndDesignIdRecordsAndUndoRestores) {
  OoDesign d;
  // Stored values are coded: 0, 5 and 10 are -1, 0 and 1.
  DesignBuilder(d).Rows({{-1.0, 1.0}, {1.0, 1.0}, {0.0, 2.0}}).Responses(1).Blocks(1).Build();
  OoFactor& f = *d.GetFactor(0);
  OoFloatArray settings;
  for (double x : {0.0, 5.0, 10.0}) settings.push_back(x);
  f.MakeDiscrete(0.0, 10.0, settings);
  f.NormalizeDiscreteKind();
  struct ActualCoding {
    int previous = SetProcessDisplayCoding(kCodingActual);
    ~ActualCoding() { SetProcessDisplayCoding(previous); }
  } actual;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({}, true);

  // A new level: the level record goes to the first list.
  auto edit = std::make_unique<EditRecord>();
  t.SetCurrentGroup(edit.get());
  {
    MessageBoxRecorder yes(1);
    EXPECT_TRUE(t.SetCell(0, 2, OoValue(7.0)));
    EXPECT_EQ(yes.Ids(), (std::vector<int>{289}));
  }
  t.SetCurrentGroup(nullptr);
  ASSERT_EQ(edit->PreChildCount(), 1u);
  EXPECT_EQ(edit->GetPreChild(0)->GetDescription(), "Typed a value");
  EXPECT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "7", "10"}));
  t.Add(std::move(edit));
  t.Undo();
  EXPECT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "10"}));
  t.Redo();
  EXPECT_EQ(LevelNames(t, 0), (std::vector<std::string>{"0", "5", "7", "10"}));

  // Run 1 typed equal to run 0: it takes run 0's id and the id record goes to
  // the second list.
  auto second = std::make_unique<EditRecord>();
  t.SetCurrentGroup(second.get());
  EXPECT_TRUE(t.SetCell(0, 1, OoValue(0.0)));
  t.SetCurrentGroup(nullptr);
  EXPECT_EQ(t.GetDesign().GetRuns()[1].designId, 1);
  ASSERT_EQ(second->ChildCount(), 1u);
  const auto* idRecord = dynamic_cast<const OoDesignIdUndo*>(second->GetChild(0));
  ASSERT_NE(idRecord, nullptr);
  EXPECT_EQ(idRecord->GetSavedDesignId(), 2);
  EXPECT_EQ(idRecord->GetDescription(), "Typed a value");
}

TEST(DesignEditUndo, HardToChangeEditMovesTheRunAndCancelRestores) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0, -1.0}, {-1.0, 1.0}, {1.0, -1.0}, {1.0, 1.0}}).Responses(1).Blocks(1).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  d.GetRuns()[2].group = 1;
  d.GetRuns()[3].group = 1;
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({}, true);

  {
    MessageBoxRecorder cancel(2);
    EXPECT_FALSE(t.SetCell(0, 0, OoValue(1.0)));
    EXPECT_EQ(cancel.Ids(), (std::vector<int>{318}));
  }
  // Cancelled: the value, the run orders and the design id (which the new
  // value had matched to run 2's) are as before.
  EXPECT_DOUBLE_EQ((*t.GetDesign().GetFactor(0))[0], -1.0);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].designId, 1);

  auto edit = std::make_unique<EditRecord>();
  t.SetCurrentGroup(edit.get());
  {
    MessageBoxRecorder ok(1);
    EXPECT_TRUE(t.SetCell(0, 0, OoValue(1.0)));
  }
  t.SetCurrentGroup(nullptr);
  // Run 0 joins the whole plot of run 2 (run order 2, group 1); runs 1 and 2
  // move down one place.
  EXPECT_EQ(t.GetDesign().GetRuns()[0].group, 1);
  EXPECT_EQ(RunOrders(t), (std::vector<int>{2, 0, 1, 3}));
  EXPECT_TRUE(t.IsRunRegrouped());
  EXPECT_EQ(t.GetSortedColumnPosition(), -1);
  ASSERT_GE(edit->ChildCount(), 1u);
  const OoUndo* last = edit->GetChild(edit->ChildCount() - 1);
  EXPECT_NE(dynamic_cast<const OoChangeHTCFactorUndo*>(last), nullptr);

  // Undo puts the run orders, the group and the design id back.
  t.Add(std::move(edit));
  t.Undo();
  EXPECT_EQ(RunOrders(t), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].group, 0);
  EXPECT_EQ(t.GetDesign().GetRuns()[0].designId, 1);
}

TEST(DesignEditUndo, HardToChangeMoveLeavesUnsetRunOrdersUnset) {
  // Run 0 joins the whole plot of run 2. Runs without a run order take no
  // part in the shift, and a whole plot without one gives none to the run.
  struct Case {
    std::vector<int> before;
    std::vector<int> after;
  };
  const Case cases[] = {
      // The moved run has none: it lands after run 2 (order 1 -> 2).
      {{kUnsetRunNumber, 0, 1, kUnsetRunNumber}, {2, 0, 1, kUnsetRunNumber}},
      // The whole plot's run has none: the run leaves the sequence and the
      // runs after it close up.
      {{0, 1, kUnsetRunNumber, 2}, {kUnsetRunNumber, 0, kUnsetRunNumber, 1}},
      // Neither has one: nothing moves.
      {{kUnsetRunNumber, 0, kUnsetRunNumber, 1}, {kUnsetRunNumber, 0, kUnsetRunNumber, 1}},
  };
  for (const Case& c : cases) {
    OoDesign d;
    DesignBuilder(d).Rows({{-1.0, -1.0}, {-1.0, 1.0}, {1.0, -1.0}, {1.0, 1.0}}).Responses(1).Blocks(1).Build();
    d.GetFactor(0)->changeClass = kChangeClassHard;
    d.GetRuns()[2].group = 1;
    d.GetRuns()[3].group = 1;
    for (int r = 0; r < 4; ++r) d.GetRuns()[r].runOrder = c.before[static_cast<std::size_t>(r)];
    OoDesignTable t;
    t.AssignFromDesign(d);
    t.SetColumnSelection({}, true);
    t.SortBy(kColumnStdOrder, -1, true);
    MessageBoxRecorder ok(1);
    EXPECT_TRUE(t.SetCell(0, 0, OoValue(1.0)));
    EXPECT_EQ(t.GetDesign().GetRuns()[0].group, 1);
    EXPECT_EQ(RunOrders(t), c.after);
  }
}

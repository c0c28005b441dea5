// The run sheet's edits of runs, status, comments, blocks, groups, lead
// columns and run order with their undo records, over the quick-start
// factorial a headless run of the program exports (eight runs, factors A, B,
// C, response Y), shown with the lead columns Std, Run and Comments.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesignPointInfo.h"
#include "model/functions/OoUserModel.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "numerics/ThreadRng.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/KeptPictures.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "foundation/runtime/MainFramePosting.h"
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/dialogs/OoUndoRedoListDialog.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/dialogs/OoCatEdit.h"
#include "ui/views/design/dialogs/OoCatTable.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/undo/OoDeleteDesignRowUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "ui/views/graphs/TEditableString.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <wx/minifram.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture for the edits of the run sheet. The tests run a command on the grid, then compare the
// table, its design and the newest undo record with what they held before. With three lead columns
// shown, factor A is at index GetLeadColumnCount() and the response three columns further on.
class RunEditsTest : public RunSheetTest {
 protected:
  // A failed ASSERT in the base SetUp only leaves that function, so the check for a fatal failure
  // has to come before table is used here.
  void SetUp() override {
    RunSheetTest::SetUp();
    if (HasFatalFailure()) return;
    // The tests that undo a column change compare with exactly this set, and the tests that need a
    // block or group column replace it before they make the grid.
    table->SetColumnSelection({kColumnStdOrder, kColumnRunOrder, kColumnComments}, true);
  }

  // The grid's table after an edit that rebound it.
  OoDesignTable& Table(OoDesignLayout& grid) { return grid.GetDesignTable(); }
  // Every cell of the display row as text.
  static std::vector<std::string> Row(const OoDesignTable& t, int row) {
    // The lead cells are included, so comparing two such rows also compares standard order, run
    // order and comment, not just the factor settings and the response.
    std::vector<std::string> cells;
    for (int column = 0; column < t.GetExtent().columns; ++column) {
      OoValue v;
      t.GetCell(column, row, v);
      cells.push_back(v.ToString());
    }
    return cells;
  }
  // The run orders are listed by design run, not by display row, so sorting the sheet alone does
  // not change the list.
  static std::vector<int> RunOrders(const OoDesign& design) {
    std::vector<int> orders;
    for (int run = 0; run < design.GetRunCount(); ++run) orders.push_back(design.GetRunOrder(run));
    return orders;
  }
  // An empty undo list gives an empty text, so a test that expects a record fails on the
  // comparison instead of reading through a null pointer.
  static std::string LastDescription(const OoDesignTable& t) {
    const OoUndo* top = t.PeekUndo();
    return top != nullptr ? top->GetDescription() : std::string();
  }
};

// Keeps a picture when VQ10_KEEP_PICTURES names a folder, to look at it.
using testsupport::KeepPicture;

// Gives the block factor two named levels. It does not assign runs to them; a test that needs a
// certain split writes the run values itself.
void TwoBlocks(OoDesign& design) {
  OoStringArray names;
  names.push_back("Block 1");
  names.push_back("Block 2");
  design.GetBlockFactor()->MakeCategoricNamed(2, names);
}

// ---------------------------------------------------------------- insert

TEST_F(RunEditsTest, InsertAfterAndBeforeNumberTheNewRows) {
  OoDesignLayout* grid = Make();
  ASSERT_EQ(table->GetExtent().rows, 8);
  // Taken before the first edit, so both passes of the loop are held against the same starting
  // order.
  const std::vector<int> orders = RunOrders(table->GetDesign());
  // Rows 4-5 selected (display rows 3 and 4): after them the new rows are
  // 6, 7, 8; before them 4, 5, 6.
  struct Case {
    // Zero-based display row where the first new row lands, while the descriptions count from one.
    // After rows 3 and 4 that is 3 + 2 = 5, shown as #6; before them it is 3, shown as #4.
    int position;
    const char* description;
  };
  for (const Case& c : {Case{3 + 2, "Inserted rows #6-8"}, Case{3, "Inserted rows #4-6"}}) {
    const int firstNew = c.position;
    ASSERT_TRUE(grid->InsertRowsCommand(c.position, 3));
    OoDesignTable& t = Table(*grid);
    EXPECT_EQ(t.GetExtent().rows, 11);
    EXPECT_EQ(LastDescription(t), c.description);
    // The new runs have no factor values.
    for (int row = firstNew; row < firstNew + 3; ++row) {
      // The first column after the lead columns is factor A. An empty text and a missing number
      // both count as no value.
      OoValue a;
      t.GetCell(t.GetLeadColumnCount(), row, a);
      EXPECT_TRUE(a.ToString().empty() || IsMissing(a.ToDouble())) << c.description << " row " << row;
    }
    // The undo is part of the check and also the set-up for the next case, which again needs the
    // eight original rows.
    t.Undo();
    EXPECT_EQ(t.GetExtent().rows, 8);
    EXPECT_EQ(RunOrders(t.GetDesign()), orders) << c.description;
  }
}

// The arguments after the command are the first selected display row and the number of selected
// rows; that number also decides how many rows are inserted.
TEST_F(RunEditsTest, RowMenuInsertsAsManyRowsAsAreSelected) {
  OoDesignLayout* grid = Make();
  // Rows 4-5 selected: "After This Row" inserts two rows, 6 and 7; "Before
  // This Row" two rows, 4 and 5.
  ASSERT_TRUE(grid->RunRowCommand(kCommandInsertRowAfter, 3, 2));
  EXPECT_EQ(LastDescription(Table(*grid)), "Inserted rows #6-7");
  // There is no undo in between, so this acts on the ten rows left by the first command. One row
  // selected at index 3 gives one new row #4, and 8 + 2 + 1 = 11 rows in the end.
  ASSERT_TRUE(grid->RunRowCommand(kCommandInsertRowBefore, 3, 1));
  EXPECT_EQ(LastDescription(Table(*grid)), "Inserted row #4");
  EXPECT_EQ(Table(*grid).GetExtent().rows, 11);
}

TEST_F(RunEditsTest, InsertPastTheLimitChangesNothing) {
  OoDesignLayout* grid = Make();
  // Fills the design to exactly 100000 runs, so one more row is the smallest insert that must be
  // refused. The runs are appended on the table directly, which leaves no undo record, as the
  // CanUndo checks below rely on.
  table->AppendRuns(100000 - 8);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(grid->InsertRowsCommand(0, 1));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0],
            "Cannot create a design with 100001 rows. The maximum number of rows is 100000.\n\n"
            "Can't insert additional design rows.");
  EXPECT_EQ(table->GetDesign().GetRunCount(), 100000);
  EXPECT_FALSE(table->CanUndo());
  // Without clearing, the refusal of the insert would still be entry 0 and the checks on the
  // duplicate would read the wrong text.
  boxes.Clear();
  EXPECT_FALSE(grid->DuplicateRowsCommand(0, 1));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("100001 rows"), std::string::npos);
  EXPECT_NE(boxes.Texts()[0].find("Can't duplicate design rows."), std::string::npos);
  EXPECT_FALSE(table->CanUndo());
}

// ---------------------------------------------------------------- duplicate

TEST_F(RunEditsTest, DuplicateUndoRemovesExactlyTheCopies) {
  // Both undo and redo are checked against full snapshots of the sheet: one taken before the
  // duplicate and one after it.
  OoDesignLayout* grid = Make();
  std::vector<std::vector<std::string>> before;
  for (int row = 0; row < 8; ++row) before.push_back(Row(*table, row));
  // Index of the first factor column; the loop below reads a, a + 1 and a + 2 for A, B and C.
  const int a = table->GetLeadColumnCount();
  ASSERT_TRUE(grid->DuplicateRowsCommand(1, 2));
  OoDesignTable& t = Table(*grid);
  EXPECT_EQ(LastDescription(t), "Duplicated rows #2-3");
  ASSERT_EQ(t.GetExtent().rows, 10);
  // The copies sit right after rows 2-3 (display rows 3 and 4) with the
  // factor settings of the rows they copy.
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < 3; ++f) EXPECT_EQ(Row(t, 3 + k)[a + f], before[1 + k][a + f]) << k << f;
  // Redo must give back this sheet in all its cells, including the standard and run order the
  // copies were given, not only the factor settings.
  std::vector<std::vector<std::string>> duplicated;
  for (int row = 0; row < 10; ++row) duplicated.push_back(Row(t, row));

  t.Undo();
  ASSERT_EQ(t.GetExtent().rows, 8);
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Row(t, row), before[row]) << row;
  t.Redo();
  ASSERT_EQ(t.GetExtent().rows, 10);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Row(t, row), duplicated[row]) << row;
}

// ---------------------------------------------------------------- delete

TEST_F(RunEditsTest, DeletingEveryRowIsRefused) {
  OoDesignLayout* grid = Make();
  // The recorder answers 1, which accepts the question, so the refusal that follows does not come
  // from the user's answer.
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(grid->DeleteRowsCommand(0, 8));
  // Two boxes in this order: first the question, then, although it was accepted, a second box. All
  // eight runs are still there afterwards and no record is kept.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{88, 4}));
  EXPECT_EQ(boxes.Texts()[0], "Are you sure you want to delete these rows?");
  EXPECT_EQ(table->GetDesign().GetRunCount(), 8);
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(RunEditsTest, NoToTheQuestionDeletesNothing) {
  OoDesignLayout* grid = Make();
  // The answer 0 declines. With a single row selected the question speaks of "this row", where the
  // test above gets "these rows".
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->DeleteRowsCommand(2, 1));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete this row?"}));
  EXPECT_EQ(table->GetDesign().GetRunCount(), 8);
  EXPECT_FALSE(table->CanUndo());
}

TEST_F(RunEditsTest, DeletedRowsComeBackWithEveryCell) {
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  // GetDesignRow turns a display row into the run behind it, which is what the design's own calls
  // take. The comments are set before the snapshot, so they are among the cells that undo has to
  // bring back.
  design.SetRunComment(table->GetDesignRow(1), "operator away");
  design.SetRunComment(table->GetDesignRow(2), "late");
  std::vector<std::vector<std::string>> before;
  for (int row = 0; row < 8; ++row) before.push_back(Row(*table, row));
  const int y = table->GetLeadColumnCount() + 3;
  // The response is the fourth column after the lead columns, behind A, B and C. If it were empty
  // here, the comparison after undo would say nothing about responses being restored.
  ASSERT_FALSE(before[1][y].empty());

  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->DeleteRowsCommand(1, 2));
  EXPECT_EQ(LastDescription(*table), "Deleted rows #2-3");
  EXPECT_EQ(table->GetExtent().rows, 6);
  // The run shown after them moves up (its standard and run order close up).
  const int lead = table->GetLeadColumnCount();
  // Cuts off the lead cells, because the standard and run order of the remaining rows change on a
  // delete while their factor settings and response do not.
  const auto Settings = [&](const std::vector<std::string>& row) {
    return std::vector<std::string>(row.begin() + lead, row.end());
  };
  // Display rows 1 and 2 are gone, so what was row 3 is now row 1.
  EXPECT_EQ(Settings(Row(*table, 1)), Settings(before[3]));
  table->Undo();
  ASSERT_EQ(table->GetExtent().rows, 8);
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Row(*table, row), before[row]) << row;
  table->Redo();
  ASSERT_EQ(table->GetExtent().rows, 6);
  EXPECT_EQ(Settings(Row(*table, 1)), Settings(before[3]));
}

// Builds delete records directly, without deleting anything, to compare their sizes and to see how
// an undo manager copes with many large ones.
TEST_F(RunEditsTest, DeleteRecordGrowsWithItsRows) {
  OoDesignLayout* grid = Make();
  // Brings the design to 2000 runs, so a record of the first 1000 rows has real runs to save.
  table->AppendRuns(2000 - 8);
  const OoDeleteDesignRowUndo small("Deleted rows #1-10", grid, 0, 10, 0);
  const OoDeleteDesignRowUndo large("Deleted rows #1-1000", grid, 0, 1000, 0);
  EXPECT_EQ(small.GetSavedRuns().size(), 10u);
  EXPECT_EQ(large.GetSavedRuns().size(), 1000u);
  // Each kept run adds at least its record and one space point type (8).
  EXPECT_GE(large.SizeInBytes() - small.SizeInBytes(),
            static_cast<std::int64_t>(990 * (sizeof(OoDesignPointInfo) + 8)));
  // A manager fed such records stays under its 1 MiB by dropping the oldest.
  OoUndoManager manager;
  // 1 MiB shared by 40 records is about 26,214 bytes each, or some 26 bytes a run. The records
  // here are larger than that, so the manager must let some go, which the count below 40 confirms.
  for (int k = 0; k < 40; ++k)
    manager.Add(std::make_unique<OoDeleteDesignRowUndo>("Deleted rows #1-1000", grid, 0, 1000, 0));
  EXPECT_LT(manager.GetUndoBytes(), 1 << 20);
  EXPECT_LT(manager.UndoCount(), 40u);
  // Dropping must stop before the list is empty, so that there is still something to undo.
  EXPECT_GE(manager.UndoCount(), 1u);
}

// ---------------------------------------------------------------- status

TEST_F(RunEditsTest, IgnoreSetsEveryRowAtOnce) {
  OoDesignLayout* grid = Make();
  // Three rows from display row 2 are meant, so rows 2, 3 and 4 become ignored and row 5 is the
  // first one left alone.
  EXPECT_TRUE(grid->RunRowCommand(kCommandStatusIgnore, 2, 3));
  OoDesignTable& t = Table(*grid);
  for (int row = 0; row < 8; ++row) EXPECT_EQ(t.GetRowStatus(row), row >= 2 && row < 5 ? kRowIgnored : kRowNormal);
  // Setting a status leaves no undo record, unlike the inserts, deletes and comment edits.
  EXPECT_FALSE(t.CanUndo());
  // The document has the statuses too.
  int ignored = 0;
  // The comparison adds 1 for each ignored run. Reading the document's design rather than the
  // table's shows that the change was passed on.
  for (int run = 0; run < 8; ++run) ignored += document.GetDesign().GetRun(run).rowStatus == kRowIgnored;
  EXPECT_EQ(ignored, 3);
}

TEST_F(RunEditsTest, AnInfeasibleRunStaysIgnored) {
  // Two factors -1..1 with A + B <= 1: run 3 at (1, 1) breaks it.
  OoDesign built;
  // A + B is -2, 0, 2 and 0 for the four runs, so only the third, at index 2, exceeds the limit of
  // 1.
  testsupport::DesignBuilder(built).Rows({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}).Build();
  document.GetDesign().Assign(built);
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);
  document.GetDesign().SetConstraints({sum});
  // The fixture's table was set up from the quick-start design. It is replaced by one set up from
  // the new design before the grid is made, so that grid, table and document agree.
  table = std::make_shared<OoDesignTable>();
  ASSERT_TRUE(document.SetUpDesignTable(*table));
  OoDesignLayout* grid = Make();
  // All four runs are ignored first, so that setting them back to normal is a real change for the
  // feasible ones and a refusal for the third.
  ASSERT_TRUE(grid->SetRunStatus(0, 4, kRowIgnored));
  testsupport::MessageBoxRecorder boxes;
  // The command still returns true: the feasible runs are changed and only the infeasible one is
  // held back, with a message that names it by its number counted from one.
  EXPECT_TRUE(grid->SetRunStatus(0, 4, kRowNormal));
  EXPECT_EQ(
      boxes.Texts(),
      (std::vector<std::string>{"One of the rows, run 3, has failed one or more constraints so it must be ignored."}));
  EXPECT_EQ(table->GetRowStatus(0), kRowNormal);
  EXPECT_EQ(table->GetRowStatus(2), kRowIgnored);
  EXPECT_EQ(table->GetRowStatus(3), kRowNormal);
}

// ---------------------------------------------------------------- comments

TEST_F(RunEditsTest, EditedCommentsComeBackOnUndo) {
  OoDesignLayout* grid = Make();
  // Only display row 1 gets a comment, so undo has to restore two different values: "early" in one
  // row and an empty text in the other.
  table->GetDesign().SetRunComment(table->GetDesignRow(1), "early");
  testsupport::GraphUiRecorder ui;
  // The recorder hands this text to the command as the user's answer, so no dialog is opened.
  ui.textAnswers.push_back(std::string("late"));
  EXPECT_TRUE(grid->RunRowCommand(kCommandEditComment, 1, 2));
  OoDesignTable& t = Table(*grid);
  EXPECT_EQ(LastDescription(t), "Edited comments of rows #2-3");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(1)), "late");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(2)), "late");
  t.Undo();
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(1)), "early");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(2)), "");
  // The same text again changes nothing and records nothing.
  t.Redo();
  const std::size_t records = t.UndoCount();
  EXPECT_FALSE(grid->EditComments(1, 2, "late"));
  EXPECT_EQ(t.UndoCount(), records);
}

TEST_F(RunEditsTest, EditCommentOpensTheTextEditor) {
  // "&Edit Comment" on rows 2-3 with the window program's text editor: the
  // box opens on row 2's comment, "late" typed and OK stores it in both rows
  // under one record; Cancel after typing changes nothing and records nothing.
  OoDesignLayout* grid = Make();
  table->GetDesign().SetRunComment(table->GetDesignRow(1), "early");
  // Here the real hook and text editor are installed in place of a recorder, so the command opens
  // an actual dialog for the callback below to work on.
  InstallWindowGraphUiHook();
  InstallGraphTextEditor();
  std::string title;
  std::vector<std::string> opened;
  // Runs on the open dialog. It notes the title and the text the box opened with before it
  // overwrites that text. A failed ASSERT in here leaves only the callback, so the test still
  // reaches the lines that remove the hook.
  auto typeLate = [&title, &opened](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kSeveralLinesTextEdit));
    ASSERT_NE(edit, nullptr);
    opened.push_back(edit->GetValue().utf8_string());
    edit->SetValue("late");
  };
  bool accepted = false;
  {
    // The helper is scoped to one command, so the second dialog gets a fresh one with its own way
    // of closing.
    ShownDialogs dialogs(typeLate);
    dialogs.closeWith = 1;
    accepted = grid->RunRowCommand(kCommandEditComment, 1, 2);
    EXPECT_EQ(dialogs.shown, 1);
  }
  OoDesignTable& t = Table(*grid);
  // Counted after the accepted edit and before the cancelled one, so an unchanged count means that
  // Cancel recorded nothing.
  const std::size_t records = t.UndoCount();
  bool cancelled = true;
  {
    // Without closeWith set to 1 the dialog ends as cancelled, although "late" has been typed into
    // it.
    ShownDialogs dialogs(typeLate);
    cancelled = grid->RunRowCommand(kCommandEditComment, 1, 2);
  }
  // The hooks outlive the test unless they are removed, so this is done before the results are
  // checked.
  SetGraphTextEditor({});
  RemoveWindowGraphUiHook();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(title, "Edit Text");
  // The first box shows row 2's own comment, and the second shows what the accepted edit stored
  // there.
  EXPECT_EQ(opened, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(LastDescription(t), "Edited comments of rows #2-3");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(1)), "late");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(2)), "late");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(t.UndoCount(), records);
  t.Undo();
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(1)), "early");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(2)), "");
}

// ---------------------------------------------------------------- blocks and groups

TEST_F(RunEditsTest, IgnoredBlocksComeBackOnUndo) {
  TwoBlocks(table->GetDesign());
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->RunLeadColumnCommand(kCommandIgnoreBlocks, 0));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to ignore the blocks?"}));
  OoDesignTable& t = Table(*grid);
  EXPECT_EQ(LastDescription(t), "Ignored blocks");
  EXPECT_TRUE(t.GetDesign().GetBlockFactor()->ignored);
  // The flag is read from the table's design and from the document's, here and after the undo,
  // because both must follow the command and its undo.
  EXPECT_TRUE(document.GetDesign().GetBlockFactor()->ignored);
  t.Undo();
  EXPECT_FALSE(t.GetDesign().GetBlockFactor()->ignored);
  EXPECT_FALSE(document.GetDesign().GetBlockFactor()->ignored);
  t.Redo();
  EXPECT_TRUE(t.GetDesign().GetBlockFactor()->ignored);
}

TEST_F(RunEditsTest, EditBlockInfoRenamesTheBlockWithoutARecord) {
  // The block column has to be shown, since the new name is later read from its cells.
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnRunOrder}, true);
  TwoBlocks(table->GetDesign());
  OoDesign& design = table->GetDesign();
  // Integer division puts runs 0 to 3 in block 0 and runs 4 to 7 in block 1.
  for (int run = 0; run < 8; ++run) design.GetBlockFactor()->RunValues()[static_cast<std::size_t>(run)] = run / 4;
  OoDesignLayout* grid = Make();
  // Records what is posted to the main frame, for the check at the end that the edit asked for the
  // first view to be shown.
  testsupport::MainFrameRecorder frame;
  std::string title;
  ShownDialogs dialog([&](wxDialog* box) {
    title = box->GetTitle().utf8_string();
    // FindControl yields the wx window; FromPeer leads back to the toolkit object that owns it,
    // and the cast checks that it is the level editor.
    auto* edit = dynamic_cast<OoCatEdit*>(OoWnd::FromPeer(FindControl(box, kCatEditId)));
    ASSERT_NE(edit, nullptr);
    auto levels = std::dynamic_pointer_cast<OoCatTable>(edit->GetTable());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->GetLevelName(0), "Block 1");
    ASSERT_TRUE(levels->SetCell(0, 0, OoValue(std::string("Day 1"))));
  });
  dialog.closeWith = 1;
  ASSERT_TRUE(grid->RunLeadColumnCommand(kCommandEditBlockInfo, 1));
  EXPECT_EQ(title, "Edit Block Info");
  OoDesignTable& t = Table(*grid);
  const int block = t.GetColumnIndexOfKind(kColumnBlock);
  // The cells go by display row but the block values go by run, so GetDesignRow has to translate
  // before the two are compared.
  for (int row = 0; row < 8; ++row) {
    OoValue v;
    t.GetCell(block, row, v);
    EXPECT_EQ(v.ToString(),
              t.GetDesign().GetBlockFactor()->RunValues()[static_cast<std::size_t>(t.GetDesignRow(row))] == 0
                  ? "Day 1"
                  : "Block 2");
  }
  EXPECT_FALSE(t.CanUndo());
  EXPECT_TRUE(frame.Has(kMsgDocumentAction, kActionShowFirstView));
}

TEST_F(RunEditsTest, NoToIgnoringBlocksRecordsNothing) {
  TwoBlocks(table->GetDesign());
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->IgnoreBlocksCommand());
  EXPECT_FALSE(table->CanUndo());
  EXPECT_FALSE(table->GetDesign().GetBlockFactor()->ignored);
}

TEST_F(RunEditsTest, IgnoredGroupsComeBackOnUndo) {
  OoDesign& design = table->GetDesign();
  // Runs 0 to 3 go to group 0 and runs 4 to 7 to group 1, so the highest group is 1, which is what
  // must be found again after the undo.
  for (int run = 0; run < 8; ++run) design.SetRunGroup(run, run / 4);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(grid->IgnoreGroupsCommand());
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to ignore the groups?"}));
  OoDesignTable& t = Table(*grid);
  EXPECT_EQ(LastDescription(t), "Ignored groups");
  EXPECT_TRUE(t.GetDesign().groupsSwitchedOff);
  EXPECT_TRUE(document.GetDesign().groupsSwitchedOff);
  t.Undo();
  EXPECT_FALSE(t.GetDesign().groupsSwitchedOff);
  EXPECT_EQ(t.GetDesign().GetMaxGroup(), 1);
}

// Restoring is tried before ignoring, because ignoring drops the fit and would leave nothing for
// the restore check to show.
TEST_F(RunEditsTest, OnlyIgnoringGroupsDropsTheFittedResults) {
  OoDesign& design = table->GetDesign();
  for (int run = 0; run < 8; ++run) design.SetRunGroup(run, run / 4);
  // The groups were set on the table's design; they have to reach the document before the analyses
  // are rebuilt from it.
  document.ApplyDesignTable(*table);
  document.RebuildAnalyses(true, false);
  ASSERT_GE(document.GetAnalysisCount(), 1);
  // The shared pointer keeps this analysis alive across the commands, so its state can be read
  // after each of them.
  const std::shared_ptr<OoAnalysisData> analysis = document.GetAnalysis(0);
  analysis->SetUserModel(analysis->ComputeEffects(OoUserModel("A B C")));
  analysis->Analyze(true);
  ASSERT_TRUE(analysis->IsModelReady());
  // The table is set up from the document again, after the fit and before the grid is made from
  // it.
  ASSERT_TRUE(document.SetUpDesignTable(*table));
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  // Restoring groups that were never ignored keeps the fit.
  ASSERT_TRUE(grid->RestoreGroupsCommand());
  EXPECT_TRUE(analysis->IsModelReady());
  ASSERT_TRUE(grid->IgnoreGroupsCommand());
  EXPECT_FALSE(analysis->IsModelReady());
}

// ---------------------------------------------------------------- run order

TEST_F(RunEditsTest, RandomizingTwoBlocksHidesTheGroupColumnUntilUndo) {
  table->SetColumnSelection({kColumnStdOrder, kColumnGroup, kColumnRunOrder}, true);
  TwoBlocks(table->GetDesign());
  OoDesign& design = table->GetDesign();
  for (int run = 0; run < 8; ++run) design.SetRunGroup(run, run / 4);
  OoDesignLayout* grid = Make();
  // A copy of the display order, because randomizing changes the table's own row map.
  const OoIndex order = table->GetRowMap();
  const std::vector<int> orders = RunOrders(design);
  // A fixed seed makes the shuffle the same on each run of the test.
  SeedThreadRng(2100);
  // The empty callback accepts the chooser as it opens, without changing a choice in it.
  ShownDialogs chooser([](wxDialog*) {});
  chooser.closeWith = 1;
  ASSERT_TRUE(grid->RunLeadColumnCommand(kCommandRandomize, 0));
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_EQ(LastDescription(*table), "Randomized Runs");
  EXPECT_FALSE(table->IsColumnShown(kColumnGroup));
  table->Undo();
  // One undo has to bring back four things: the group column, the display order, the run orders
  // and the group of each run.
  EXPECT_TRUE(table->IsColumnShown(kColumnGroup));
  EXPECT_EQ(table->GetRowMap(), order);
  EXPECT_EQ(RunOrders(design), orders);
  for (int run = 0; run < 8; ++run) EXPECT_EQ(design.GetRun(run).group, run / 4);
}

TEST_F(RunEditsTest, CancelledChooserRecordsNothing) {
  TwoBlocks(table->GetDesign());
  OoDesignLayout* grid = Make();
  const std::vector<int> orders = RunOrders(table->GetDesign());
  ShownDialogs chooser([](wxDialog*) {});
  // The chooser is shown and closes as cancelled, since closeWith is not set. The result is judged
  // by the undo list and the run orders, not by a return value.
  grid->RandomizeRunOrder();
  EXPECT_EQ(chooser.shown, 1);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_EQ(RunOrders(table->GetDesign()), orders);
}

TEST_F(RunEditsTest, RecalculatingGroupsAsksOnlyWhenGroupsDiffer) {
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  {
    // Every run in group 0: no question, one record.
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_TRUE(grid->RecalculateGroups());
    EXPECT_TRUE(boxes.Ids().empty());
    EXPECT_EQ(LastDescription(*table), "Recalculated groups");
  }
  // Drops the record of the first part, so the later CanUndo check speaks only for the refused
  // command. The qualified name selects the undo manager's Clear.
  table->OoUndoManager::Clear();
  for (int run = 0; run < 8; ++run) design.SetRunGroup(run, run / 4);
  {
    testsupport::MessageBoxRecorder boxes(0);
    // The groups now differ, so the question appears. It is declined, and the groups must stay as
    // they were set.
    EXPECT_FALSE(grid->RecalculateGroups());
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{310}));
    EXPECT_FALSE(table->CanUndo());
    for (int run = 0; run < 8; ++run) EXPECT_EQ(design.GetRun(run).group, run / 4);
  }
}

TEST_F(RunEditsTest, ReorderedRunColumnFollowsTheDisplay) {
  OoDesignLayout* grid = Make();
  const std::vector<int> orders = RunOrders(table->GetDesign());
  // Sorting in descending standard order makes the display differ from the run order, so the
  // reorder has something to change.
  table->SortBy(kColumnStdOrder, -1, false);
  // Copied before the command: entry k is the run displayed in row k, whatever happens to the
  // table's map later.
  const OoIndex shown = table->GetRowMap();
  grid->ReorderRunColumn();
  EXPECT_EQ(LastDescription(*table), "Reordered run column");
  // The run shown first (the last in standard order) now runs first.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(table->GetDesign().GetRunOrder(shown[row]), row);
  table->Undo();
  EXPECT_EQ(RunOrders(table->GetDesign()), orders);
}

// ---------------------------------------------------------------- lead columns

TEST_F(RunEditsTest, HiddenRunColumnComesBackWithItsWidth) {
  OoDesignLayout* grid = Make();
  const int run = table->GetColumnIndexOfKind(kColumnRunOrder);
  // A width set by hand, so that finding it again after the undo cannot come from a width newly
  // worked out for the column.
  grid->SetColumnWidth(run, 93, false);
  grid->RunLeadColumnCommand(1784, run);
  EXPECT_EQ(LastDescription(*table), "Hid column");
  EXPECT_FALSE(table->IsColumnShown(kColumnRunOrder));
  std::vector<int> shown;
  grid->Controller().GetColumnWidths(shown, false);
  // The controller must keep one width per displayed column; a leftover entry would shift the
  // widths of the columns after the hidden one.
  EXPECT_EQ(static_cast<int>(shown.size()), table->GetExtent().columns);
  table->Undo();
  ASSERT_TRUE(table->IsColumnShown(kColumnRunOrder));
  std::vector<int> widths;
  grid->Controller().GetColumnWidths(widths, false);
  // Stops the test before the index below could run past the end of the list.
  ASSERT_GT(widths.size(), static_cast<std::size_t>(run));
  EXPECT_EQ(widths[static_cast<std::size_t>(run)], 93);
  table->Redo();
  EXPECT_FALSE(table->IsColumnShown(kColumnRunOrder));
}

TEST_F(RunEditsTest, DisplayAllShowsEveryHiddenLeadColumn) {
  OoDesignLayout* grid = Make();
  grid->RunLeadColumnCommand(kCommandDisplayAll, 0);
  EXPECT_EQ(LastDescription(*table), "Showed all columns");
  for (const OoDesignColumnKind kind : {kColumnStdOrder, kColumnDesignId, kColumnBlock, kColumnGroup, kColumnRunOrder,
                                        kColumnBuildType, kColumnSpaceType, kColumnRowStatus, kColumnComments})
    EXPECT_TRUE(table->IsColumnShown(kind)) << kind;
  table->Undo();
  // Undo must return to exactly the three columns chosen in SetUp, not just hide some of those
  // that were added.
  EXPECT_EQ(table->GetLeadColumns(), (std::set<OoDesignColumnKind>{kColumnStdOrder, kColumnRunOrder, kColumnComments}));
}

// ---------------------------------------------------------------- pictures

TEST_F(RunEditsTest, PicturesOfADuplicateAndItsRecord) {
  m_frame->SetClientSize(520, 330);
  OoDesignLayout* grid = Make();
  grid->SetBounds(OoRect{0, 0, 520, 330}, true);
  ASSERT_TRUE(grid->DuplicateRowsCommand(1, 2));
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  // The condition is never true, so this keeps handling events until the time limit and lets
  // pending painting finish before the picture is taken.
  PumpUntil([] { return false; }, 100);
  ScratchFolder folder("run-edits");
  const std::string sheet = (folder.Path() / "run-sheet-duplicated.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, sheet));
  KeepPicture(sheet);
  // Ten rows now: the tenth row's cells are drawn, below the ninth.
  EXPECT_EQ(Table(*grid).GetExtent().rows, 10);
  // Rows count from zero, so 9 is the tenth. A rectangle with no height would mean that the row
  // has no place in the sheet.
  const OoRect tenth = grid->layout->GetCellRect(0, 9);
  EXPECT_GT(tenth.bottom, tenth.top);

  // Shares ownership with table but points to its undo manager part, so the table stays alive as
  // long as the dialog holds this pointer.
  std::shared_ptr<OoUndoManager> manager(table, table.get());
  OoToolbox toolbox(m_frame, 32025, "Undo/Redo Viewer");
  auto* page = new OoUndoRedoListDialog(m_frame, manager);
  toolbox.AddPage(page, "Undo/Redo List");
  ASSERT_TRUE(toolbox.Place());
  toolbox.Show();
  auto* undos = dynamic_cast<OoListBox*>(page->FindControl(OoUndoRedoListDialog::kUndoListId));
  ASSERT_NE(undos, nullptr);
  // The viewer lists the same description that the duplicate command recorded, and nothing else,
  // since it was the only edit.
  EXPECT_EQ(undos->GetListText(), "Duplicated rows #2-3");
  ASSERT_NE(toolbox.GetFrame(), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return toolbox.GetFrame()->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 100);
  const std::string viewer = (folder.Path() / "undo-viewer-duplicated.png").string();
  ASSERT_TRUE(SaveWindowPng(*toolbox.GetFrame(), viewer));
  KeepPicture(viewer);
}

}  // namespace

// The run sheet's grid over a design read the way a user gets it: the
// quick-start factorial exported by a headless run of the program, read into
// a document and shown with the lead columns Std and Run.
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "preferences/groups/OoFontPrefs.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/io/ClipboardStore.h"
#include "numerics/ThreadRng.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/undo/OoColumnSortUndo.h"
#include "ui/views/design/undo/OoRandomizeRunsUndo.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using testsupport::KeepPicture;

namespace {

// Columns of the sheet with the lead columns Std and Run.
constexpr int kStd = 0;
constexpr int kFactorA = 2;
constexpr int kFactorC = 4;
constexpr int kResponseY = 5;

class DesignLayoutTest : public StdRunSheetTest {
 protected:
  static void DoubleClickHeader(OoDesignLayout& grid, int column) {
    OoMouseEvent click;
    click.kind = kMouseLeftDoubleClick;
    EXPECT_TRUE(grid.OnOtherMouse(click, OoCellRange{OoCellRange::RangeColumnHeader, column, -1}, 0));
  }
  wxTextCtrl* Editor(OoDesignLayout& grid) {
    return static_cast<wxTextCtrl*>(grid.GetCellCursor().GetEditText()->GetPeer());
  }
  // A click on the cell, as a person goes there: its editor opens.
  void Click(OoDesignLayout& grid, int column, int row) {
    m_frame->Raise();
    ClickGridCell(grid, column, row);
    ASSERT_EQ(grid.Controller().GetCurrentCell(), (OoGridCell{column, row}));
  }
  // Clicked, with the text editor focused.
  void GoTo(OoDesignLayout& grid, int column, int row) {
    Click(grid, column, row);
    ASSERT_TRUE(PumpUntil([&] { return Editor(grid)->HasFocus(); }, 2000));
  }
  void TypeThen(OoDesignLayout& grid, const std::string& text, int key) {
    m_input.Text(text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return Editor(grid)->GetValue().ToStdString() == text; }));
    PressKey(key);
  }
  static OoCommandUpdate Update(OoDesignLayout& grid, int id) {
    OoCommandUpdate state;
    state.id = id;
    grid.OnUpdateCommand(state);
    return state;
  }

  wxUIActionSimulator m_input;
};

TEST(RunSheetSettings, StartsWithTheInitialValues) {
  const OoRunSheetSettings fresh;
  EXPECT_EQ(fresh.showCellBorders, 1);
  EXPECT_EQ(fresh.cellBordersEnabled, 1);
  EXPECT_EQ(fresh.showDesignTool, 1);
  EXPECT_EQ(fresh.designToolEnabled, 1);
  EXPECT_EQ(fresh.reserved, 0);
  EXPECT_EQ(fresh.showUndoViewer, 0);
  EXPECT_EQ(fresh.undoViewerEnabled, 1);
  EXPECT_EQ(fresh.lastAnchor.column, 0);
  EXPECT_EQ(fresh.lastAnchor.row, 0);
  EXPECT_EQ(&GetRunSheetSettings(), &GetRunSheetSettings());
}

TEST_F(DesignLayoutTest, DoubleClickOnStdSortsTheFactorialInStandardOrder) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  EXPECT_EQ(grid->GetClassName(), "ZRDSNLAYOUT");
  int frozen = 0;
  EXPECT_TRUE(grid->layout->columns.GetFrozen(frozen));
  EXPECT_EQ(frozen, 2);  // Std and Run stay at the left
  ASSERT_EQ(table->GetExtent().rows, 8);
  OoStringArray header;
  ASSERT_TRUE(table->GetColumnHeader(kStd, header));
  EXPECT_EQ(header[1], "Std");
  DoubleClickHeader(*grid, kStd);
  // Standard order of the 2^3: A alternates fastest, C is the slowest.
  EXPECT_EQ(Column(kFactorA), (std::vector<double>{-1, 1, -1, 1, -1, 1, -1, 1}));
  EXPECT_EQ(Column(kFactorC), (std::vector<double>{-1, -1, -1, -1, 1, 1, 1, 1}));
  // Y = 64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC at the corners,
  // e.g. (-1,-1,-1): 64.25 - 11.5 + 2.5 - 0.75 + 0.75 + 5 - 0.25 = 60.
  EXPECT_EQ(Column(kResponseY), (std::vector<double>{60, 72, 54, 68, 52, 83, 45, 80}));
  EXPECT_EQ(table->GetUndoDescriptions(), (std::vector<std::string>{"Sorted table by a column"}));
  EXPECT_TRUE(frame.Has(1035, kMsgRefreshLinkedControls));
}

TEST_F(DesignLayoutTest, SecondDoubleClickSortsDescendingAndUndoGoesBack) {
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  EXPECT_TRUE(table->IsSortAscending());
  const std::vector<double> ascending = Column(kResponseY);
  DoubleClickHeader(*grid, kStd);
  EXPECT_FALSE(table->IsSortAscending());
  EXPECT_EQ(Column(kResponseY), (std::vector<double>{80, 45, 83, 52, 68, 54, 72, 60}));
  table->Undo();
  EXPECT_TRUE(table->IsSortAscending());
  EXPECT_EQ(Column(kResponseY), ascending);
  table->Redo();
  EXPECT_FALSE(table->IsSortAscending());
  EXPECT_EQ(Column(kResponseY), (std::vector<double>{80, 45, 83, 52, 68, 54, 72, 60}));
}

TEST_F(DesignLayoutTest, TypedResponseIsCommittedWithItsRecordAndFlags) {
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  const OoResponse& y = *table->GetDesign().GetResponse(0);
  ASSERT_FALSE(y.GetChangeFlag(1));
  GoTo(*grid, kResponseY, 0);
  TypeThen(*grid, "61", WXK_DOWN);
  EXPECT_EQ(Column(kResponseY)[0], 61);
  EXPECT_EQ(table->GetUndoDescriptions().front(), "Modified cell at col:6 row:1");
  EXPECT_TRUE(y.GetChangeFlag(1));
  EXPECT_TRUE(y.GetChangeFlag(2));
  table->Undo();
  EXPECT_EQ(Column(kResponseY)[0], 60);
  table->Redo();
  EXPECT_EQ(Column(kResponseY)[0], 61);
}

TEST_F(DesignLayoutTest, TextInANumericFactorIsRefusedOnce) {
  testsupport::MessageBoxRecorder boxes;
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  GoTo(*grid, kFactorA, 0);
  TypeThen(*grid, "abc", WXK_TAB);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Value must be numeric."}));
  EXPECT_EQ(Column(kFactorA)[0], -1);
  EXPECT_EQ(grid->Controller().GetCurrentCell().column, kFactorA);
  EXPECT_EQ(grid->Controller().GetCurrentCell().row, 0);
}

// The block factor with the levels "Block 1" (id 0) and "Block 2" (id 1).
void TwoBlocks(OoDesignTable& table) {
  OoStringArray names;
  names.push_back("Block 1");
  names.push_back("Block 2");
  table.GetDesign().GetBlockFactor()->MakeCategoricNamed(2, names);
}

TEST_F(DesignLayoutTest, TypedBlockNameAddsTheBlockWhenAskedTo) {
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnRunOrder}, true);
  TwoBlocks(*table);
  OoDesignLayout* grid = Make();
  const int column = table->GetColumnIndexOfKind(kColumnBlock);
  OoFactor& block = *table->GetDesign().GetBlockFactor();
  OoValue old;
  table->GetCell(column, 0, old);
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_EQ(grid->ResolveBlockText({column, 0}, OoValue("Late")), 0);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{23}));
    EXPECT_EQ(block.GetLevelCount(), 2);
  }
  testsupport::MessageBoxRecorder boxes(1);
  // Through the editor: the typed name committed when the cell is stored.
  Click(*grid, column, 0);
  grid->GetCellCursor().SetValue(OoPropertyKey(0, 0), OoValue("Late"));
  EXPECT_TRUE(grid->StoreInput());
  EXPECT_EQ(
      boxes.Texts(),
      (std::vector<std::string>{"Block Error!\n\nBlock Late does not exist.\nDo you want to add another block?"}));
  EXPECT_EQ(block.GetLevelCount(), 3);
  // One above the largest id among the blocks (0 and 1).
  EXPECT_EQ(block.GetLevelIdByName("Late"), 2);
  OoValue now;
  table->GetCell(column, 0, now);
  EXPECT_EQ(now.ToString(), "Late");
  EXPECT_TRUE(block.GetChangeFlag(1));
}

TEST_F(DesignLayoutTest, CodedBlockMustBeAWholeNumber) {
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnRunOrder}, true);
  TwoBlocks(*table);
  OoDesignLayout* grid = Make();
  const int column = table->GetColumnIndexOfKind(kColumnBlock);
  const int previous = SetProcessDisplayCoding(kCodingCoded);
  testsupport::MessageBoxRecorder boxes(1);
  for (const OoValue& typed : {OoValue("abc"), OoValue(2.5), OoValue(40000.0)}) {
    boxes.Clear();
    EXPECT_EQ(grid->ResolveBlockText({column, 0}, typed), 0) << typed.ToString();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Value must be an integer."})) << typed.ToString();
  }
  EXPECT_EQ(table->GetDesign().GetBlockFactor()->GetLevelCount(), 2);
  // A whole number names the new block's id.
  boxes.Clear();
  EXPECT_EQ(grid->ResolveBlockText({column, 0}, OoValue(7.0)), 1);
  EXPECT_EQ(table->GetDesign().GetBlockFactor()->GetLevelIdByName("Block 7"), 7);
  SetProcessDisplayCoding(previous);
}

// The study keeps the sheet's edit history: a grid made again over the
// table has the sort to undo, and undoing it replays through the new grid.
TEST_F(DesignLayoutTest, RebuiltGridKeepsTheAnchorAndTheUndoHistory) {
  // Rows enough to scroll, so that the anchor row is not clamped to the top.
  table->AppendRuns(300);
  OoDesignLayout* grid = Make();
  const OoIndex shown = table->GetRowMap();
  DoubleClickHeader(*grid, kStd);
  ASSERT_EQ(table->GetSortKind(), kColumnStdOrder);
  ASSERT_NE(table->GetRowMap(), shown);
  table->SetAnchorCell(OoAnchorCell{0, 50});
  ASSERT_TRUE(table->CanUndo());
  grid->Destroy();
  wxYield();
  EXPECT_EQ(settings.lastAnchor.column, 0);
  EXPECT_EQ(settings.lastAnchor.row, 50);
  EXPECT_TRUE(table->CanUndo());
  EXPECT_FALSE(table->CanRedo());
  table->SetAnchorCell(OoAnchorCell{0, 0});
  OoDesignLayout* rebuilt = Make();
  EXPECT_EQ(table->GetAnchorCell().column, 0);
  EXPECT_EQ(table->GetAnchorCell().row, 50);
  ASSERT_TRUE(table->CanUndo());
  rebuilt->OnViewCommand(kEditUndo);
  EXPECT_EQ(table->GetRowMap(), shown);
  EXPECT_TRUE(table->CanRedo());
}

TEST_F(DesignLayoutTest, EditorKindsFollowTheColumns) {
  table->SetColumnSelection({kColumnStdOrder, kColumnDesignId, kColumnBlock, kColumnGroup, kColumnRunOrder,
                             kColumnBuildType, kColumnSpaceType, kColumnRowStatus, kColumnComments, kColumnSubgroup},
                            true);
  OoDesignLayout* grid = Make();
  const std::vector<std::pair<OoDesignColumnKind, int>> expected = {
      {kColumnStdOrder, kCellReadOnly}, {kColumnBuildType, kCellReadOnly}, {kColumnBlock, kCellChoice},
      {kColumnSpaceType, kCellChoice},  {kColumnRowStatus, kCellChoice},   {kColumnDesignId, kCellEditText},
      {kColumnGroup, kCellEditText},    {kColumnRunOrder, kCellEditText},  {kColumnComments, kCellEditText},
      {kColumnSubgroup, kCellEditText}};
  for (const auto& [kind, editor] : expected) {
    const int column = table->GetColumnIndexOfKind(kind);
    ASSERT_GE(column, 0) << kind;
    EXPECT_EQ(grid->CanEditCell({column, 0}), editor) << kind;
  }
  const int lead = table->GetLeadColumnCount();
  EXPECT_EQ(grid->CanEditCell({lead, 0}), kCellEditText);      // numeric factor A
  EXPECT_EQ(grid->CanEditCell({lead + 3, 0}), kCellEditText);  // response Y
  // A categoric factor takes a choice list.
  table->GetDesign().GetFactor(1)->kind = kFactorCategoric;
  EXPECT_EQ(grid->CanEditCell({lead + 1, 0}), kCellChoice);
}

TEST_F(DesignLayoutTest, PopOutCopyIsReadOnly) {
  OoDesignLayout* grid = Make(true);
  for (int column = 0; column < table->GetExtent().columns; ++column)
    EXPECT_EQ(grid->CanEditCell({column, 1}), kCellReadOnly) << column;
  table->SetRange({0, 0, 6, 8});
  for (const int id : {kEditCopy, kCommandTablesToWord, kCommandTablesToPowerPoint})
    EXPECT_TRUE(grid->IsEditCommandEnabled(id)) << id;
  for (const int id : {kEditPaste, kEditClear, kEditCut}) EXPECT_FALSE(grid->IsEditCommandEnabled(id)) << id;
}

TEST_F(DesignLayoutTest, DesignCommandsFollowTheDesign) {
  OoDesignLayout* grid = Make();
  for (const int id :
       {kCommandAugment, kCommandAddCenterPoints, kCommandReplicateDesign, kCommandSetBlocks, kCommandEditDesignModel})
    EXPECT_TRUE(Update(*grid, id).enabled) << id;
  EXPECT_EQ(Update(*grid, kCommandExportDesign).text, "&Export Design to file...");
  EXPECT_EQ(Update(*grid, kCommandExportPwbDesign).text, "Export Design to PWB &file...");
  EXPECT_EQ(Update(*grid, kCommandImportDesign).text, "&Import Design from file...");
  OoDesign& design = table->GetDesign();
  // An ignored factor.
  design.GetFactor(2)->ignored = true;
  for (const int id : {kCommandAugment, kCommandAddCenterPoints, kCommandReplicateDesign, kCommandSetBlocks})
    EXPECT_FALSE(Update(*grid, id).enabled) << id;
  EXPECT_TRUE(Update(*grid, kCommandEditDesignModel).enabled);
  design.GetFactor(2)->ignored = false;
  // A hard-to-change factor.
  design.GetFactor(0)->changeClass = kChangeClassHard;
  EXPECT_FALSE(Update(*grid, kCommandAddCenterPoints).enabled);
  EXPECT_TRUE(Update(*grid, kCommandAugment).enabled);
  design.GetFactor(0)->changeClass = kChangeClassEasy;
  // No reference point.
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  design.SetReferencePoint(OoFloatArray{});
  EXPECT_FALSE(Update(*grid, kCommandAddCenterPoints).enabled);
  design.SetReferencePoint(reference);
  EXPECT_TRUE(Update(*grid, kCommandAddCenterPoints).enabled);
  // Every factor categoric.
  for (int i = 0; i < 3; ++i) design.GetFactor(i)->kind = kFactorCategoric;
  EXPECT_FALSE(Update(*grid, kCommandAddCenterPoints).enabled);
  for (int i = 0; i < 3; ++i) design.GetFactor(i)->kind = kFactorNumeric;
  // 50000 rows replicate to 100000, 50001 would exceed it.
  table->AppendRuns(50000 - 8);
  EXPECT_TRUE(Update(*grid, kCommandReplicateDesign).enabled);
  table->AppendRuns(1);
  EXPECT_FALSE(Update(*grid, kCommandReplicateDesign).enabled);
}

TEST_F(DesignLayoutTest, WidthsLiveInTheDocument) {
  document.GetColumnSettings().widths.clear();
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnRunOrder}, true);
  OoDesignLayout* grid = Make();
  std::vector<int> widths;
  ASSERT_TRUE(grid->LoadColumnWidths(widths));
  ASSERT_EQ(widths.size(), 7u);  // Std, Block, Run, A, B, C, Y
  const int xxxxx = MeasureText(GetSheetFont(), "XXXXX").width;
  const auto& stored = document.GetColumnSettings().widths;
  EXPECT_EQ(stored.at(kColumnStdOrder), xxxxx);
  EXPECT_EQ(stored.at(kColumnRunOrder), xxxxx);
  EXPECT_EQ(stored.at(kColumnBlock), GetDefaultColumnWidth());
  EXPECT_EQ(document.GetColumnSettings().factorWidths.size(), 3u);
  EXPECT_EQ(document.GetColumnSettings().responseWidths.size(), 1u);
  grid->SaveColumnWidths({11, 12, 13, 14, 15, 16, 17});
  EXPECT_EQ(stored.at(kColumnStdOrder), 11);
  EXPECT_EQ(stored.at(kColumnBlock), 12);
  EXPECT_EQ(stored.at(kColumnRunOrder), 13);
  EXPECT_EQ(document.GetColumnSettings().factorWidths[2], 16);
  EXPECT_EQ(document.GetColumnSettings().responseWidths[0], 17);
}

TEST_F(DesignLayoutTest, SortRecordGrowsWithTheRows) {
  OoDesignLayout* grid = Make();
  table->AppendRuns(10 - 8);
  const OoColumnSortUndo small("Sorted table by a column", grid, 0);
  table->AppendRuns(1000 - 10);
  const OoColumnSortUndo large("Sorted table by a column", grid, 0);
  EXPECT_EQ(small.GetRowMap().size(), 10u);
  EXPECT_EQ(large.GetRowMap().size(), 1000u);
  // 4 bytes per kept row index: at least 990 * 4 more.
  EXPECT_GE(large.SizeInBytes() - small.SizeInBytes(), 3960);
}

// Components A, B, C over 0..1 adding up to 1; run 1 at 0.3 each (0.9 in
// all), runs 2 to 4 proper blends.
void ThreeComponents(OoDesign& design) {
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Responses(1)
      .Rows({{0.3, 0.3, 0.3}, {0.2, 0.3, 0.5}, {0.5, 0.2, 0.3}, {0.3, 0.5, 0.2}})
      .Build();
  design.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
}

constexpr const char* kRunOneFails =
    "This design point, run 1, has failed one or more constraints. Do you want this point automatically adjusted to "
    "satisfy those constraints?";

TEST_F(DesignLayoutTest, MixtureRowThatDoesNotAddUpIsIgnoredOnNo) {
  OoDesign mixture;
  ThreeComponents(mixture);
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(0);
  grid->Controller().MoveCursorTo({kFactorA, 0});
  grid->Controller().MoveCursorTo({kFactorA, 1});
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kRunOneFails}));
  EXPECT_EQ(table->GetRowStatus(0), kRowIgnored);
  // The table went to the document.
  EXPECT_EQ(document.GetDesign().GetRowStatus(table->GetDesignRow(0)), kRowIgnored);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorA, 0}));
  // An ignored run passes.
  boxes.Clear();
  grid->Controller().MoveCursorTo({kFactorA, 1});
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorA, 1}));
}

// The longest run of dark pixels along one pixel row of a cell's middle third,
// where a line struck through the text lies.
int LongestDarkRunAcrossTheMiddle(const std::string& png, const OoRect& cell) {
  const int height = cell.bottom - cell.top;
  int longest = 0;
  for (int y = cell.top + height / 3; y <= cell.bottom - height / 3; ++y) {
    int run = 0;
    for (int x = cell.left + 1; x < cell.right - 1; ++x) {
      const OoColor pixel = PngPixel(png, x, y);
      run = pixel.Red() < 128 && pixel.Green() < 128 && pixel.Blue() < 128 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

// Typed and left by keys: the question names what each answer does, and the
// run answered No is drawn struck through on the sheet.
TEST_F(DesignLayoutTest, ABlendLeftByKeysAsksWhatNoDoesAndIsDrawnIgnored) {
  m_frame->SetClientSize(520, 330);
  OoDesign mixture;
  ThreeComponents(mixture);
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  grid->SetBounds(OoRect{0, 0, 520, 330}, true);
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  testsupport::MessageBoxRecorder boxes(0);
  GoTo(*grid, kFactorA, 0);
  TypeThen(*grid, "0.2", WXK_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return !boxes.boxes.empty(); }));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "This design point, run 1, has failed one or more constraints. Do you want this point automatically "
            "adjusted to satisfy those constraints?");
  EXPECT_EQ(boxes.boxes[0].buttonLabels, (std::vector<std::string>{"&Yes, adjust it", "&No, ignore the run"}));
  EXPECT_EQ(table->GetRowStatus(0), kRowIgnored);
  PumpUntil([] { return false; }, 200);
  ScratchFolder folder("ignored-blend");
  const std::string sheet = (folder.Path() / "run-sheet-ignored-blend.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, sheet));
  KeepPicture(sheet);
  // Run 1's B cell (0.3) is struck through; run 2's B cell (0.3 too) is not.
  const OoRect ignored = grid->layout->GetCellRect(kFactorA + 1, 0);
  const OoRect normal = grid->layout->GetCellRect(kFactorA + 1, 1);
  const int struck = LongestDarkRunAcrossTheMiddle(sheet, ignored);
  const int plain = LongestDarkRunAcrossTheMiddle(sheet, normal);
  EXPECT_GE(struck, 12) << plain;
  EXPECT_LT(plain, 8);
}

TEST_F(DesignLayoutTest, MixtureRowAdjustedOnYesKeepsTheTestedComponent) {
  OoDesign mixture;
  ThreeComponents(mixture);
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  grid->Controller().MoveCursorTo({kFactorA, 0});
  grid->Controller().MoveCursorTo({kFactorA, 1});
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kRunOneFails}));
  // A kept at 0.3; B and C share 1 - 0.3 = 0.7 as they shared 0.6: 0.35 each.
  OoFloatArray point;
  table->GetRunPoint(0, point);
  ASSERT_EQ(point.size(), 3u);
  EXPECT_NEAR(point[0], 0.3, 1e-12);
  EXPECT_NEAR(point[1], 0.35, 1e-12);
  EXPECT_NEAR(point[2], 0.35, 1e-12);
  EXPECT_EQ(table->GetRowStatus(0), kRowNormal);
  EXPECT_TRUE(table->GetDesign().GetFactor(1)->GetChangeFlag(2));
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorA, 0}));
  // The adjusted row now passes.
  boxes.Clear();
  grid->Controller().MoveCursorTo({kFactorA, 1});
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorA, 1}));
}

TEST_F(DesignLayoutTest, CommitChecksEveryRowWithTheCurrentColumn) {
  OoDesign mixture;
  ThreeComponents(mixture);
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  grid->Controller().MoveCursorTo({kFactorA + 1, 0});
  ASSERT_TRUE(boxes.Texts().empty());
  EXPECT_FALSE(grid->CommitPendingEdit(false));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kRunOneFails}));
  // B kept at 0.3 this time: A and C 0.35 each; the cursor on the tested cell.
  OoFloatArray point;
  table->GetRunPoint(0, point);
  EXPECT_NEAR(point[0], 0.35, 1e-12);
  EXPECT_NEAR(point[1], 0.3, 1e-12);
  EXPECT_NEAR(point[2], 0.35, 1e-12);
  EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorA + 1, 0}));
  boxes.Clear();
  EXPECT_TRUE(grid->CommitPendingEdit(false));
  EXPECT_TRUE(boxes.Texts().empty());
}

// A typed value that breaks a constraint of the document's design is caught
// when the row is left. Factors A and B over -1..1 with A + B <= 1; run 2 at
// (1, -1) before the edit.
TEST_F(DesignLayoutTest, TypedValueThatBreaksAConstraintIsCaughtOnLeavingTheRow) {
  struct Case {
    double typedB;
    bool fails;
  };
  // B = 1: 1 + 1 = 2 > 1 fails; B = 0: 1 + 0 = 1 is on the limit and passes.
  const Case cases[] = {{1.0, true}, {0.0, false}};
  constexpr int kFactorB = kFactorA + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedB);
    OoDesign constrained;
    testsupport::DesignBuilder(constrained).Responses(1).Rows({{-1, -1}, {1, -1}, {-1, 1}, {0, 0}}).Build();
    UseDesign(constrained);
    OoConstraint sum{1.0, 1.0};
    sum.SetAtMost(1.0);
    document.GetDesign().SetConstraints({sum});
    ResetStdRunTable();
    OoDesignLayout* grid = Make();
    testsupport::MessageBoxRecorder boxes(0);
    Click(*grid, kFactorB, 1);
    grid->GetCellCursor().SetValue(OoPropertyKey(0, 0), OoValue(c.typedB));
    ASSERT_TRUE(grid->StoreInput());
    OoFloatArray edited;
    table->GetRunPoint(1, edited);
    EXPECT_EQ(edited, (OoFloatArray{1.0, c.typedB}));
    grid->Controller().MoveCursorTo({kFactorB, 2});
    if (c.fails) {
      EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"This design point, run 2, has failed one or more "
                                                         "constraints. Do you want this point automatically "
                                                         "adjusted to satisfy those constraints?"}));
      // No ignores the run, in the table and in the document; the cursor
      // goes back to the cell that was left.
      EXPECT_EQ(table->GetRowStatus(1), kRowIgnored);
      EXPECT_EQ(document.GetDesign().GetRowStatus(table->GetDesignRow(1)), kRowIgnored);
      EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorB, 1}));
    } else {
      EXPECT_TRUE(boxes.Texts().empty());
      EXPECT_EQ(table->GetRowStatus(1), kRowNormal);
      EXPECT_EQ(grid->Controller().GetCurrentCell(), (OoGridCell{kFactorB, 2}));
    }
    grid->Destroy();
    wxYield();
  }
}

TEST_F(DesignLayoutTest, BlockIndexPastTheCountRaisesIt) {
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  ASSERT_EQ(design.GetBlockCount(), 1);
  // The run of row 0 in a second block the block factor does not have yet.
  (*design.GetBlockFactor())[static_cast<std::size_t>(table->GetDesignRow(0))] = 1;
  grid->Controller().MoveCursorTo({kFactorA, 0});
  grid->Controller().MoveCursorTo({kFactorA, 1});
  EXPECT_EQ(design.GetBlockCount(), 2);
}

// Four runs: A missing once, R1 complete, R2 without any value, the block of
// the last run missing.
void FourRunsWithGaps(OoDesign& design) {
  testsupport::DesignBuilder(design)
      .Numeric(2)
      .Responses(2)
      .Blocks(2)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .ResponseValues(0, {10, 12, 14, 16})
      .Build();
  design.GetFactor(0)->name = "A";
  design.GetFactor(1)->name = "B";
  design.GetResponse(0)->name = "R1";
  design.GetResponse(1)->name = "R2";
  (*design.GetFactor(0))[2] = kMissingValue;
  (*design.GetBlockFactor())[3] = kMissingValue;
}

TEST_F(DesignLayoutTest, MissingDataIsNamedBeforeTheViewIsLeft) {
  OoDesign gaps;
  FourRunsWithGaps(gaps);
  UseDesign(gaps);
  OoDesignLayout* grid = Make();
  const std::string expected =
      "Some columns have missing data.\nRows with missing data will be ignored.\nBlocks\nFactors: A\n\nContinue?";
  EXPECT_EQ(OoDesignLayout::MissingDataText(table->GetDesign()), expected);
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(grid->CommitPendingEdit(true));
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{expected}));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{146}));
  }
  {
    testsupport::MessageBoxRecorder boxes(1);
    EXPECT_TRUE(grid->CommitPendingEdit(true));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{146}));
    // Without warn nothing is asked.
    boxes.Clear();
    EXPECT_TRUE(grid->CommitPendingEdit(false));
    EXPECT_TRUE(boxes.Ids().empty());
  }
  // The one-shot flag: no question, and the flag is gone.
  table->GetDesign().SetLayoutFlag(true);
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_TRUE(grid->CommitPendingEdit(true));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_FALSE(table->GetDesign().layoutFlag);
  EXPECT_FALSE(grid->CommitPendingEdit(true));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{146}));
}

TEST_F(DesignLayoutTest, CompleteDesignHasNoMissingDataText) {
  OoDesignLayout* grid = Make();
  EXPECT_EQ(OoDesignLayout::MissingDataText(table->GetDesign()), "");
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_TRUE(grid->CommitPendingEdit(true));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(DesignLayoutTest, PrepareForEditCommitsThePendingValueAndHidesTheCursor) {
  OoDesignLayout* grid = Make();
  Click(*grid, kResponseY, 0);
  ASSERT_TRUE(grid->Controller().IsCursorShown());
  grid->GetCellCursor().SetValue(OoPropertyKey(0, 0), OoValue(99.0));
  EXPECT_TRUE(grid->PrepareForEdit());
  EXPECT_EQ(Column(kResponseY)[0], 99);
  EXPECT_FALSE(grid->Controller().IsCursorShown());
  EXPECT_EQ(table->GetUndoDescriptions().front(), "Modified cell at col:6 row:1");
  // A value the table refuses keeps the cursor and refuses the edit.
  grid->Controller().ShowCursor();
  Click(*grid, kFactorA, 0);
  testsupport::MessageBoxRecorder boxes;
  grid->GetCellCursor().SetValue(OoPropertyKey(0, 0), OoValue("abc"));
  EXPECT_FALSE(grid->PrepareForEdit());
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Value must be numeric."}));
  EXPECT_TRUE(grid->Controller().IsCursorShown());
}

TEST_F(DesignLayoutTest, GridHasBothScrollBars) {
  OoDesignLayout* grid = Make();
  EXPECT_EQ(grid->GetSpec().style & kDesignLayoutStyle, kDesignLayoutStyle);
  EXPECT_EQ(grid->GetSpec().id, kDesignLayoutControlId);
  EXPECT_EQ(grid->GetSpec().text, "OoDesignLayout");
  EXPECT_TRUE(grid->GetPeer()->HasFlag(wxHSCROLL));
  EXPECT_TRUE(grid->GetPeer()->HasFlag(wxVSCROLL));
}

// Each run's run order and group, by design row.
std::vector<std::pair<int, int>> OrdersAndGroups(const OoDesign& design) {
  std::vector<std::pair<int, int>> out;
  for (int run = 0; run < design.GetRunCount(); ++run)
    out.emplace_back(design.GetRunOrder(run), design.GetRun(run).group);
  return out;
}

TEST_F(DesignLayoutTest, RandomizedRunsComeBackOnUndoAndGoAgainOnRedo) {
  table->SetColumnSelection({kColumnStdOrder, kColumnGroup, kColumnRunOrder}, true);
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunGroup(run, run / 4);
  const OoIndex order = table->GetRowMap();
  const auto before = OrdersAndGroups(design);
  const OoTableExtent extent = table->GetExtent();
  auto record = std::make_unique<OoRandomizeRunsUndo>("Randomized Runs", grid, table.get(),
                                                      OoRect{0, 0, extent.columns, extent.rows}, true, 0);
  // The operation: the Group column hidden, new run orders, new groups.
  grid->SetGroupColumnShown(false);
  SeedThreadRng(2100);
  table->Randomize(-1, 3);
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunGroup(run, run % 2);
  table->Add(std::move(record));
  const OoIndex shuffled = table->GetRowMap();
  const auto after = OrdersAndGroups(design);
  ASSERT_NE(after, before);
  ASSERT_FALSE(table->IsColumnShown(kColumnGroup));

  table->Undo();
  EXPECT_TRUE(table->IsColumnShown(kColumnGroup));
  EXPECT_EQ(table->GetRowMap(), order);
  EXPECT_EQ(OrdersAndGroups(design), before);
  table->Redo();
  EXPECT_FALSE(table->IsColumnShown(kColumnGroup));
  EXPECT_EQ(table->GetRowMap(), shuffled);
  EXPECT_EQ(OrdersAndGroups(design), after);
  table->Undo();
  EXPECT_EQ(table->GetRowMap(), order);
  EXPECT_EQ(OrdersAndGroups(design), before);
}

TEST_F(DesignLayoutTest, RandomizeRecordGrowsWithTheRows) {
  OoDesignLayout* grid = Make();
  table->AppendRuns(10 - 8);
  const OoRandomizeRunsUndo small("Randomized Runs", grid, table.get(), OoRect{1, 0, 2, 10}, false, 0);
  table->AppendRuns(1000 - 10);
  const OoRandomizeRunsUndo large("Randomized Runs", grid, table.get(), OoRect{1, 0, 2, 1000}, false, 0);
  EXPECT_EQ(small.GetGroups().size(), 10u);
  EXPECT_EQ(large.GetGroups().size(), 1000u);
  // 4 bytes a group and 4 a row index of the sort record: at least 990 * 8 more.
  EXPECT_GE(large.SizeInBytes() - small.SizeInBytes(), 7920);
}

// ---------------------------------------------------------------- header menus

wxMenuItem* Item(const OoPopupMenu& menu, int id) { return menu.GetPopup()->FindItem(ToMenuItemId(id)); }
bool Has(const OoPopupMenu& menu, int id) { return Item(menu, id) != nullptr; }
bool Checked(const OoPopupMenu& menu, int id) {
  wxMenuItem* item = Item(menu, id);
  return item != nullptr && item->IsCheckable() && item->IsChecked();
}
bool Enabled(const OoPopupMenu& menu, int id) {
  wxMenuItem* item = Item(menu, id);
  return item != nullptr && item->IsEnabled();
}

// The eighteen sort keys of the row-number column's Sort submenu, ascending
// then descending for Std, ID, Block, Group, Run, Build Type, Space Type,
// Row Status and Comments.
constexpr int kSortKeys[] = {32820, 32822, 32823, 32824, 32834, 32835, 32836, 32837, 32838,
                             32839, 32844, 32845, 32846, 32847, 32808, 32817, 32848, 32849};

TEST_F(DesignLayoutTest, SortItemsFollowTheSortColumn) {
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(kStd);
  ASSERT_TRUE(menu);
  EXPECT_EQ(Item(*menu, kCommandSortAscending)->GetItemLabel().ToStdString(), "Sort &Ascending");
  EXPECT_EQ(Item(*menu, kCommandSortDescending)->GetItemLabel().ToStdString(), "&Sort Descending");
  EXPECT_TRUE(Checked(*menu, kCommandSortAscending));
  EXPECT_FALSE(Checked(*menu, kCommandSortDescending));
  DoubleClickHeader(*grid, kStd);
  menu = grid->BuildColumnMenu(kStd);
  EXPECT_FALSE(Checked(*menu, kCommandSortAscending));
  EXPECT_TRUE(Checked(*menu, kCommandSortDescending));
  // Another column: neither.
  menu = grid->BuildColumnMenu(1);
  EXPECT_FALSE(Checked(*menu, kCommandSortAscending));
  EXPECT_FALSE(Checked(*menu, kCommandSortDescending));
  // The factor menu checks by the last selected factor's column.
  DoubleClickHeader(*grid, kFactorC);
  menu = grid->BuildFactorColumnMenu(0, 3);
  EXPECT_TRUE(Checked(*menu, kCommandSortAscending));
  menu = grid->BuildFactorColumnMenu(0, 2);
  EXPECT_FALSE(Checked(*menu, kCommandSortAscending));
}

TEST_F(DesignLayoutTest, RowColumnMenuChecksTheShownColumnsAndTheSort) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  const int run = table->GetColumnIndexOfKind(kColumnRunOrder);
  EXPECT_TRUE(grid->RunLeadSortCommand(kCommandSortAscending, run));
  EXPECT_EQ(table->GetUndoDescriptions(), (std::vector<std::string>{"Sorted table by a column"}));
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(-1);
  ASSERT_TRUE(menu);
  for (const int id : kSortKeys) EXPECT_EQ(Checked(*menu, id), id == 32838) << id;
  // Std (1782) and Run (1784) are shown.
  for (const int id : {1782, 1781, 1783, 1804, 1784, 1807, 1780, 1809, 1793})
    EXPECT_EQ(Checked(*menu, id), id == 1782 || id == 1784) << id;
  // A Sort key sorts that kind: Std descending.
  EXPECT_TRUE(grid->RunLeadSortCommand(32822, -1));
  EXPECT_EQ(Column(kResponseY), (std::vector<double>{80, 45, 83, 52, 68, 54, 72, 60}));
  menu = grid->BuildColumnMenu(-1);
  for (const int id : kSortKeys) EXPECT_EQ(Checked(*menu, id), id == 32822) << id;
  EXPECT_FALSE(grid->RunLeadSortCommand(1781, -1));
}

TEST_F(DesignLayoutTest, LeadMenusByKind) {
  table->SetColumnSelection({kColumnStdOrder, kColumnDesignId, kColumnBlock, kColumnGroup, kColumnRunOrder,
                             kColumnBuildType, kColumnSpaceType, kColumnRowStatus, kColumnComments, kColumnSubgroup},
                            true);
  OoDesignLayout* grid = Make();
  const std::vector<std::pair<OoDesignColumnKind, int>> firstItem = {
      {kColumnStdOrder, 1782},  {kColumnDesignId, 1781},  {kColumnBlock, 108},
      {kColumnGroup, 1803},     {kColumnRunOrder, 103},   {kColumnBuildType, 1807},
      {kColumnSpaceType, 1780}, {kColumnRowStatus, 1809}, {kColumnComments, 1793}};
  for (const auto& [kind, id] : firstItem) {
    std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(table->GetColumnIndexOfKind(kind));
    ASSERT_TRUE(menu) << kind;
    EXPECT_EQ(menu->GetPopup()->FindItemByPosition(0)->GetId(), ToMenuItemId(id)) << kind;
    EXPECT_TRUE(Has(*menu, kCommandSortAscending)) << kind;
  }
  // The subgroup column has none.
  EXPECT_FALSE(grid->BuildColumnMenu(table->GetColumnIndexOfKind(kColumnSubgroup)));
  EXPECT_FALSE(grid->ShowColumnMenu(table->GetColumnIndexOfKind(kColumnSubgroup)));
}

TEST_F(DesignLayoutTest, BlockAndGroupItemsFollowTheDesign) {
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnGroup, kColumnRunOrder}, true);
  OoDesignLayout* grid = Make();
  const int blocks = table->GetColumnIndexOfKind(kColumnBlock);
  const int groups = table->GetColumnIndexOfKind(kColumnGroup);
  OoDesign& design = table->GetDesign();
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(blocks);
  EXPECT_FALSE(Has(*menu, 1798));
  EXPECT_FALSE(Has(*menu, 1799));
  TwoBlocks(*table);
  menu = grid->BuildColumnMenu(blocks);
  EXPECT_TRUE(Has(*menu, 1798));
  EXPECT_FALSE(Has(*menu, 1799));
  design.GetBlockFactor()->ignored = true;
  menu = grid->BuildColumnMenu(blocks);
  EXPECT_FALSE(Has(*menu, 1798));
  EXPECT_TRUE(Has(*menu, 1799));
  // Groups: none above 0, then group 1, then switched off.
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunGroup(run, 0);
  menu = grid->BuildColumnMenu(groups);
  EXPECT_FALSE(Has(*menu, 1811));
  EXPECT_FALSE(Has(*menu, 1812));
  design.SetRunGroup(3, 1);
  menu = grid->BuildColumnMenu(groups);
  EXPECT_TRUE(Has(*menu, 1811));
  design.groupsSwitchedOff = true;
  menu = grid->BuildColumnMenu(groups);
  EXPECT_FALSE(Has(*menu, 1811));
  EXPECT_TRUE(Has(*menu, 1812));
}

TEST_F(DesignLayoutTest, FactorMenuLimitsTheInserts) {
  // (factors, selected, inserts enabled): at most 75 factors after the insert.
  const std::vector<std::tuple<int, int, bool>> cases = {{75, 1, false}, {73, 2, true}, {74, 2, false}, {74, 1, true}};
  for (const auto& [factors, selected, enabled] : cases) {
    OoDesign design;
    testsupport::DesignBuilder(design).Numeric(factors).Responses(1).Runs(4).Build();
    UseDesign(design);
    OoDesignLayout* grid = Make();
    std::optional<OoPopupMenu> menu = grid->BuildFactorColumnMenu(0, selected);
    ASSERT_TRUE(menu);
    EXPECT_EQ(Enabled(*menu, 32792), enabled) << factors << " " << selected;
    EXPECT_EQ(Enabled(*menu, 32788), enabled) << factors << " " << selected;
    grid->Destroy();
  }
}

TEST_F(DesignLayoutTest, FactorMenusByTheFirstFactor) {
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  // Numeric A: the numeric menu, "&Ignore Factor" before "&Delete Factor".
  std::optional<OoPopupMenu> menu = grid->BuildFactorColumnMenu(0, 1);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(Has(*menu, 32781));  // "Make Disc&rete"
  EXPECT_EQ(Item(*menu, 32781)->GetItemLabel().ToStdString(), "Make Disc&rete");
  const wxMenuItemList& items = menu->GetPopup()->GetMenuItems();
  std::vector<int> ids;
  for (const wxMenuItem* item : items) ids.push_back(ToCommandId(item->GetId()));
  const auto ignore = std::find(ids.begin(), ids.end(), 32815);
  ASSERT_NE(ignore, ids.end());
  EXPECT_EQ(*(ignore + 1), 114);
  EXPECT_TRUE(Enabled(*menu, 32794));
  EXPECT_TRUE(Enabled(*menu, 32795));
  EXPECT_FALSE(Enabled(*menu, 32796));  // A is continuous already
  EXPECT_TRUE(Enabled(*menu, 32779));   // A takes -1 and 1
  // Ignored A offers Restore; a held-constant one neither.
  design.GetFactor(0)->ignored = true;
  menu = grid->BuildFactorColumnMenu(0, 1);
  EXPECT_TRUE(Has(*menu, 32821));
  EXPECT_FALSE(Has(*menu, 32815));
  design.GetFactor(0)->ignored = false;
  design.GetFactor(0)->heldConstant = true;
  menu = grid->BuildFactorColumnMenu(0, 1);
  EXPECT_FALSE(Has(*menu, 32821));
  EXPECT_FALSE(Has(*menu, 32815));
  design.GetFactor(0)->heldConstant = false;
  // Categoric B: the categoric menu.
  design.GetFactor(1)->kind = kFactorCategoric;
  menu = grid->BuildFactorColumnMenu(1, 1);
  EXPECT_TRUE(Has(*menu, 32796));
  EXPECT_EQ(Item(*menu, 32796)->GetItemLabel().ToStdString(), "&Continuous Numeric");
  EXPECT_FALSE(Has(*menu, 32779));
  EXPECT_TRUE(Enabled(*menu, 32781));
  // A and B together: not every factor numeric.
  menu = grid->BuildFactorColumnMenu(0, 2);
  EXPECT_FALSE(Enabled(*menu, 32794));
  EXPECT_FALSE(Enabled(*menu, 32795));
}

TEST_F(DesignLayoutTest, ComponentMenuOffersTheOtherPseudoCoding) {
  OoDesign mixture;
  ThreeComponents(mixture);
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  std::optional<OoPopupMenu> menu = grid->BuildFactorColumnMenu(0, 1);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(Has(*menu, 115));
  EXPECT_TRUE(Enabled(*menu, 115));  // three components
  EXPECT_EQ(Item(*menu, 32780)->GetItemLabel().ToStdString(), "Switch to &U_Pseudo Coding");
  EXPECT_TRUE(Enabled(*menu, 32780));
  EXPECT_FALSE(Has(*menu, 32815));
  table->GetDesign().GetFactor(0)->lPseudo = false;
  menu = grid->BuildFactorColumnMenu(0, 1);
  EXPECT_EQ(Item(*menu, 32780)->GetItemLabel().ToStdString(), "Switch to &L_Pseudo Coding");
}

TEST_F(DesignLayoutTest, ColumnOperationTests) {
  OoDesign design;
  // A, B, C components; D numeric -1..1 (varying), E numeric constant, F categoric.
  testsupport::DesignBuilder(design)
      .Kinds({kFactorMixture, kFactorMixture, kFactorMixture, kFactorNumeric, kFactorNumeric, kFactorCategoric})
      .Responses(1)
      .Rows({{0.2, 0.3, 0.5, -1, 0, 0}, {0.5, 0.3, 0.2, 1, 0, 1}, {0.3, 0.3, 0.4, kMissingValue, 0, 0}})
      .Build();
  UseDesign(design);
  OoDesignLayout* grid = Make();
  struct Case {
    int test;
    int first;
    int count;
    bool expected;
  };
  const std::vector<Case> cases = {
      {kColumnTestCombine, 0, 1, true},          // three components, no groups
      {kColumnTestNumeric, 3, 2, true},          // D and E numeric
      {kColumnTestNumeric, 3, 3, false},         // F categoric
      {kColumnTestNumericVarying, 3, 1, true},   // -1 and 1, the missing value aside
      {kColumnTestNumericVarying, 3, 2, false},  // E always 0
      {kColumnTestPseudoSwitch, 0, 3, true},     // components only
      {kColumnTestPseudoSwitch, 0, 4, true},     // D coded, A L_Pseudo
      {kColumnTestPseudoSwitch, 3, 2, false},    // E has D's coding
      {kColumnTestNumeric, 5, 2, false},         // past the factors
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid->CanDoColumnOperation(c.test, c.first, c.count), c.expected) << c.test << " " << c.first;
  // Two components only: nothing to combine.
  OoDesign two;
  testsupport::DesignBuilder(two).Mixture(2).Responses(1).Rows({{0.4, 0.6}}).Build();
  UseDesign(two);
  EXPECT_FALSE(Make()->CanDoColumnOperation(kColumnTestCombine, 0, 1));
}

TEST_F(DesignLayoutTest, ResponseMenuEnabling) {
  OoDesignLayout* grid = Make();
  std::optional<OoPopupMenu> menu = grid->BuildResponseColumnMenu(0, 1);
  ASSERT_TRUE(menu);
  EXPECT_FALSE(Enabled(*menu, 119));  // the one response stays
  EXPECT_TRUE(Enabled(*menu, 118));
  EXPECT_TRUE(Enabled(*menu, 121));
  EXPECT_TRUE(Enabled(*menu, 123));
  EXPECT_TRUE(Has(*menu, kCommandSortAscending));
  grid->Destroy();
  OoDesign many;
  testsupport::DesignBuilder(many).Numeric(1).Responses(1000).Runs(2).Build();
  UseDesign(many);
  grid = Make();
  menu = grid->BuildResponseColumnMenu(3, 2);
  EXPECT_FALSE(Enabled(*menu, 118));
  EXPECT_FALSE(Enabled(*menu, 32789));
  EXPECT_TRUE(Enabled(*menu, 119));
  EXPECT_FALSE(Enabled(*menu, 121));  // two selected
}

TEST_F(DesignLayoutTest, ColumnSelectionForTheMenus) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(6).Responses(2).Runs(4).Build();
  UseDesign(design);
  OoDesignLayout* grid = Make();
  const int lead = table->GetLeadColumnCount();
  // Whole columns of factors 2 to 4.
  table->SetRange(OoRect{lead + 1, 0, lead + 4, 4});
  int first = 0;
  int count = 0;
  grid->ResolveColumnSelection(lead + 2, first, count);
  EXPECT_EQ(first, lead + 1);
  EXPECT_EQ(count, 3);
  // Outside the selection: the clicked column alone, selected.
  grid->ResolveColumnSelection(lead + 5, first, count);
  EXPECT_EQ(first, lead + 5);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(table->GetClampedRange(), (OoRect{lead + 5, 0, lead + 6, 4}));
  // From the last factor into the first response: the clicked column alone.
  table->SetRange(OoRect{lead + 5, 0, lead + 7, 4});
  grid->ResolveColumnSelection(lead + 5, first, count);
  EXPECT_EQ(first, lead + 5);
  EXPECT_EQ(count, 1);
  // Not whole columns: the clicked one.
  table->SetRange(OoRect{lead + 1, 1, lead + 4, 4});
  grid->ResolveColumnSelection(lead + 2, first, count);
  EXPECT_EQ(count, 1);
}

TEST_F(DesignLayoutTest, RowMenuStatusItemsNeedACompleteRun) {
  OoDesign gaps;
  FourRunsWithGaps(gaps);
  UseDesign(gaps);
  OoDesignLayout* grid = Make();
  std::optional<OoPopupMenu> menu = grid->BuildDesignRowMenu(0, 1);
  ASSERT_TRUE(menu);
  for (const int id : {32793, 32797, 32798, 32816}) EXPECT_TRUE(Enabled(*menu, id)) << id;
  EXPECT_TRUE(Has(*menu, 126));
  // Run 3 misses A.
  int row = 0;
  while (table->GetDesignRow(row) != 2) ++row;
  menu = grid->BuildDesignRowMenu(row, 1);
  for (const int id : {32793, 32797, 32798, 32816}) EXPECT_FALSE(Enabled(*menu, id)) << id;
}

TEST_F(DesignLayoutTest, PopOutOpensNoMenu) {
  OoDesignLayout* grid = Make(true);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeColumnHeader, kFactorA, -1}, 0));
  EXPECT_FALSE(grid->ShowColumnMenu(kStd));
  EXPECT_FALSE(grid->ShowFactorColumnMenu(0, 1));
  EXPECT_FALSE(grid->ShowDesignRowMenu(0));
  EXPECT_FALSE(OoPopupMenu::IsTracking());
}

// ---------------------------------------------------------------- the picture

TEST_F(DesignLayoutTest, PictureOfASheetWithAnIgnoredRun) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(2)
      .Responses(1)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .ResponseValues(0, {10, 12, 14, 16})
      .Build();
  UseDesign(design);
  ASSERT_TRUE(table->SetRowStatus(1, 1, kRowIgnored));
  m_frame->SetClientSize(420, 200);
  OoDesignLayout* grid = Make();
  grid->SetBounds(OoRect{0, 0, 420, 200}, true);
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 100);
  ScratchFolder folder("run-sheet");
  const std::string png = (folder.Path() / "run-sheet-ignored.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  // The ignored run is struck through: a dark line runs across its response
  // cell's "12", which the normal run's "10" lacks.
  const OoRect ignored = grid->layout->GetCellRect(4, 1);
  const OoRect normal = grid->layout->GetCellRect(4, 0);
  auto darkRun = [&](const OoRect& cell) {
    int longest = 0;
    for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
      int run = 0;
      for (int x = cell.left + 1; x < cell.right - 1; ++x) {
        const OoColor c = PngPixel(png, x, y);
        run = (c.Red() < 128 && c.Green() < 128 && c.Blue() < 128) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  };
  EXPECT_GT(darkRun(ignored), 2 * darkRun(normal));
}

// ---------------------------------------------------------------- run order

// Each run's run order, by design row.
std::vector<int> RunOrders(const OoDesign& design) {
  std::vector<int> out;
  for (int run = 0; run < design.GetRunCount(); ++run) out.push_back(design.GetRunOrder(run));
  return out;
}

TEST_F(DesignLayoutTest, LeavingAResponseCellOfAGappedRunOrderOffersToResequence) {
  OoDesignLayout* grid = Make();
  OoDesign& design = table->GetDesign();
  // The run shown first goes to run order 20, past the document's 8 values.
  const int moved = table->GetDesignRow(0);
  design.SetRunOrder(moved, 20);
  std::vector<int> expected = RunOrders(design);
  // Resequenced: each run takes its rank among the run orders (0-based).
  const std::vector<int> gapped = expected;
  for (std::size_t i = 0; i < gapped.size(); ++i)
    expected[i] = static_cast<int>(std::count_if(gapped.begin(), gapped.end(), [&](int o) { return o < gapped[i]; }));
  {
    // Cancel changes nothing.
    ShownDialogs dialogs([](wxDialog*) {});
    grid->Controller().MoveCursorTo({kResponseY, 0});
    grid->Controller().MoveCursorTo({kResponseY, 1});
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(RunOrders(design), gapped);
  }
  ShownDialogs dialogs([](wxDialog*) {});
  dialogs.closeWith = 1;
  // Leaving row 2 (a run order within the values) asks nothing; row 1 again.
  grid->Controller().MoveCursorTo({kResponseY, 0});
  EXPECT_EQ(dialogs.shown, 0);
  grid->Controller().MoveCursorTo({kResponseY, 1});
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(RunOrders(design), expected);
  EXPECT_EQ(design.GetRunOrder(moved), 7);
  // Sequential now: leaving the row asks nothing.
  grid->Controller().MoveCursorTo({kResponseY, 0});
  grid->Controller().MoveCursorTo({kResponseY, 1});
  EXPECT_EQ(dialogs.shown, 1);
}

TEST_F(DesignLayoutTest, FittedColumnWidthGoesToTheDocument) {
  OoDesignLayout* grid = Make();
  std::vector<int>& widths = document.GetColumnSettings().responseWidths;
  ASSERT_EQ(widths.size(), 1u);
  widths[0] = 7;
  OoMouseEvent click;
  click.kind = kMouseLeftDoubleClick;
  EXPECT_TRUE(grid->OnOtherMouse(click, OoCellRange{OoCellRange::RangeColumnDivider, kResponseY, -1}, 0));
  EXPECT_NE(widths[0], 7);
  EXPECT_EQ(widths[0], grid->layout->ColumnWidth(kResponseY));
}

TEST_F(DesignLayoutTest, RightPressOnTheSubgroupHeaderOpensNothing) {
  table->SetColumnSelection({kColumnStdOrder, kColumnSubgroup, kColumnRunOrder}, true);
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  const int subgroup = table->GetColumnIndexOfKind(kColumnSubgroup);
  EXPECT_TRUE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeColumnHeader, subgroup, -1}, 0));
  EXPECT_FALSE(OoPopupMenu::IsTracking());
  // The menu answered false: the undo history stays.
  EXPECT_TRUE(table->CanUndo());
}

// A right press on the Std header opens its menu; Down, Down, Return picks
// "Sort &Ascending" (past "&Hide Standard Order" and the separator).
TEST_F(DesignLayoutTest, StdHeaderMenuSortsAscending) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  m_frame->Raise();
  m_input.MouseMove(grid->GetPeer()->ClientToScreen(wxPoint(40, 20)));
  PumpUntil([] { return false; }, 100);
  int ticksOpen = 0;
  bool typed = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (typed || !OoPopupMenu::IsTracking() || ++ticksOpen < 5) return;
    typed = true;
    wxUIActionSimulator input;
    for (const int key : {WXK_DOWN, WXK_DOWN, WXK_RETURN}) input.Char(key);
  });
  timer.Start(20);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeColumnHeader, kStd, -1}, 0));
  timer.Stop();
  EXPECT_TRUE(typed);
  EXPECT_EQ(Column(kResponseY), (std::vector<double>{60, 72, 54, 68, 52, 83, 45, 80}));
  EXPECT_EQ(table->GetUndoDescriptions(), (std::vector<std::string>{"Sorted table by a column"}));
  EXPECT_TRUE(frame.Has(1035, kMsgRefreshLinkedControls));
  // The sort keeps the undo history: the lead menus answer false.
  EXPECT_TRUE(table->CanUndo());
}

// The factor menu's sort: A descending puts its four runs at 1 first.
TEST_F(DesignLayoutTest, FactorColumnSortUnderOneRecord) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  grid->SortByColumns(kFactorA, 1, false);
  EXPECT_EQ(Column(kFactorA), (std::vector<double>{1, 1, 1, 1, -1, -1, -1, -1}));
  EXPECT_EQ(table->GetUndoDescriptions(), (std::vector<std::string>{"Sorted table by a column"}));
  EXPECT_EQ(table->GetSortedColumnPosition(), kFactorA);
  EXPECT_FALSE(table->IsSortedColumnAscending());
  EXPECT_TRUE(frame.Has(1035, kMsgRefreshLinkedControls));
  table->Undo();
  EXPECT_NE(table->GetSortedColumnPosition(), kFactorA);
}

}  // namespace

// A file whose first run was built as a model point and whose second as a
// centre point: the run sheet's Build Type column names them "Model" and
// "Center"; the others stay "NA" as stored.
TEST_F(DesignLayoutTest, BuildTypesShowAsTheFileStoresThem) {
  std::string text = testsupport::ReadFileBytes(s_runs);
  const std::string stored = "buildPointId=\"5\" buildPointName=\"NA\"";
  for (const char* kept :
       {"buildPointId=\"0\" buildPointName=\"Model\"", "buildPointId=\"3\" buildPointName=\"Center\""}) {
    const std::size_t at = text.find(stored);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, stored.size(), kept);
  }
  testsupport::TempConfigFolder folder("vq10-build-types");
  const std::filesystem::path path = std::filesystem::path(folder.Root().string()) / "built.vqpx";
  testsupport::WriteFileBytes(path, text);
  ASSERT_TRUE(LoadDocumentFile(document, OoFileName(path.string()), 0));
  ResetTable();
  table->SetColumnSelection({kColumnRunOrder, kColumnBuildType}, true);
  Make();
  const int column = table->GetColumnIndexOfKind(kColumnBuildType);
  ASSERT_GE(column, 0);
  std::vector<std::string> shown;
  for (int row = 0; row < table->GetExtent().rows; ++row) {
    OoValue cell;
    table->GetCell(column, row, cell);
    shown.push_back(cell.ToString());
  }
  // The file lists its runs in run order, as the sheet shows them.
  EXPECT_EQ(shown, (std::vector<std::string>{"Model", "Center", "NA", "NA", "NA", "NA", "NA", "NA"}));
}

// The cell editor of a component shows the value with the digits the cell
// holds (0.2, 0.5, 0.98; it showed "0"), and what is typed after them adds to
// those digits: End and "1" on 0.2 give 0.21, not "01".
TEST_F(DesignLayoutTest, AComponentsEditorHoldsItsDigits) {
  OoDesign mixture;
  testsupport::DesignBuilder(mixture)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Responses(1)
      .Rows({{0.2, 0.3, 0.5}, {0.5, 0.2, 0.3}, {0.98, 0.01, 0.01}})
      .Build();
  mixture.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  for (const auto& [row, shown] : std::vector<std::pair<int, std::string>>{{1, "0.5"}, {2, "0.98"}, {0, "0.2"}}) {
    GoTo(*grid, kFactorA, row);
    EXPECT_EQ(Editor(*grid)->GetValue().ToStdString(), shown) << row;
  }
  PressKey(WXK_END);
  m_input.Text("1");
  EXPECT_TRUE(PumpUntil([&] { return Editor(*grid)->GetValue().ToStdString() == "0.21"; }))
      << Editor(*grid)->GetValue().ToStdString();
  EXPECT_TRUE(boxes.Texts().empty());
}

// Cells copied in another program: a face-centred central composite design
// of two factors with a response, 13 runs of A, B and Y as a spreadsheet puts
// them on the desktop's clipboard (tab between cells, a line a run).
TEST_F(DesignLayoutTest, PasteTakesABlockCopiedInAnotherProgram) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(13).Build();
  UseDesign(design);
  OoDesignLayout* grid = Make();
  const std::vector<double> a{-1, 1, -1, 1, -1, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<double> b{-1, -1, 1, 1, 0, 0, -1, 1, 0, 0, 0, 0, 0};
  const std::vector<double> y{76.5, 78, 77, 79.5, 75.6, 78.4, 77, 78.5, 79.9, 80.3, 80, 79.7, 79.8};
  std::string copied;
  for (std::size_t run = 0; run < a.size(); ++run)
    copied += wxString::FromCDouble(a[run]).utf8_string() + "\t" + wxString::FromCDouble(b[run]).utf8_string() + "\t" +
              wxString::FromCDouble(y[run]).utf8_string() + "\n";
  // The program's own store holds something else.
  ASSERT_TRUE(OpenClipboardStore());
  SetClipboardText("9\t9\n");
  CloseClipboardStore();
  const ClipboardOwnerProcess other(copied);
  ASSERT_TRUE(other.Started());
  // The other program has taken the desktop's clipboard from this one.
  ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
  constexpr int kFactorB = 3;
  constexpr int kResponse = 4;
  GoTo(*grid, kFactorA, 0);
  // Paste is offered for it, though the program's own store is emptied.
  ASSERT_TRUE(OpenClipboardStore());
  EmptyClipboardStore();
  CloseClipboardStore();
  EXPECT_TRUE(Update(*grid, kEditPaste).enabled);
  grid->OnViewCommand(kEditPaste);
  EXPECT_EQ(Column(kFactorA), a);
  EXPECT_EQ(Column(kFactorB), b);
  EXPECT_EQ(Column(kResponse), y);
  // The desktop's clipboard stays the other program's.
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD), nullptr);
}

// A table copied in a browser, offered as HTML alone: its rows and cells
// paste as the run sheet's rows and columns (a 2^2 factorial with its
// response; the header row is left out of the copy).
TEST_F(DesignLayoutTest, PasteTakesAnHtmlTableCopiedInAnotherProgram) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  UseDesign(design);
  OoDesignLayout* grid = Make();
  const std::string copied =
      "<html><head><meta charset=\"utf-8\"><title>runs</title></head><body><table>"
      "<tr><td>-1</td><td>-1</td><td>76.5</td></tr>\n<tr><td>1</td><td>-1</td><td>78</td></tr>\n"
      "<tr><td> -1 </td><td>1</td><td>77</td></tr>\n<tr><td>1</td><td>1</td><td><b>79.5</b></td></tr>"
      "</table></body></html>";
  // The program's own store holds something else, and this program owns the desktop's clipboard.
  ASSERT_TRUE(OpenClipboardStore());
  SetClipboardText("9\t9\n");
  CloseClipboardStore();
  const ClipboardOwnerProcess other(copied, "text/html");
  ASSERT_TRUE(other.Started());
  ASSERT_TRUE(other.WaitWhileRunning([] { return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) == nullptr; }));
  constexpr int kFactorB = 3;
  constexpr int kResponse = 4;
  GoTo(*grid, kFactorA, 0);
  EXPECT_TRUE(Update(*grid, kEditPaste).enabled);
  grid->OnViewCommand(kEditPaste);
  EXPECT_EQ(Column(kFactorA), (std::vector<double>{-1, 1, -1, 1}));
  EXPECT_EQ(Column(kFactorB), (std::vector<double>{-1, -1, 1, 1}));
  EXPECT_EQ(Column(kResponse), (std::vector<double>{76.5, 78, 77, 79.5}));
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD), nullptr);
}

TEST_F(DesignLayoutTest, FactorHeadingsFitTheirColumns) {
  OoDesign named;
  named.Assign(document.GetDesign());
  named.GetFactor(0)->name = "Temperature";
  UseDesign(named);
  document.GetColumnSettings().factorWidths.clear();
  OoDesignLayout* grid = Make();
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  OoStringArray lines;
  ASSERT_TRUE(table->GetColumnHeader(kFactorA, lines));
  ASSERT_NE(std::find(lines.begin(), lines.end(), "A:Temperature"), lines.end());
  // The heading is drawn in the sheet font: its widest line fits the column.
  int widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, MeasureText(GetSheetFont(), line).width);
  EXPECT_GT(grid->layout->ColumnWidth(kFactorA), widest);
  PumpUntil([] { return false; }, 200);
  ScratchFolder folder("factor-headings");
  const std::string sheet = (folder.Path() / "run-sheet-factor-headings.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, sheet));
  KeepPicture(sheet);
}

// What is typed after a factor's shown digits is what the cell stores: a
// click on 0.7, End and "1" store 0.71 (the editor showed "0" and stored 1),
// on 0.98 End and "5" store 0.985, and on 0.25 a new "0.4" stores 0.4. Undo
// gives the old value back.
TEST_F(DesignLayoutTest, TheDigitsTypedAfterAFactorsValueAreStored) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Numeric(2)
      .Responses(1)
      .Rows({{0.7, 0.25}, {0.5, 0.98}, {0.25, 0.5}})
      .ResponseValues(0, {1, 2, 3})
      .Build();
  UseDesign(design);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  struct Case {
    int column;
    double before;
    bool append;
    std::string typed;
    double stored;
  };
  const int factorA = table->GetLeadColumnCount();
  const Case cases[] = {
      {factorA, 0.7, true, "1", 0.71}, {factorA + 1, 0.98, true, "5", 0.985}, {factorA + 1, 0.25, false, "0.4", 0.4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::vector<double> values = Column(c.column);
    const auto at = std::find(values.begin(), values.end(), c.before);
    ASSERT_NE(at, values.end()) << testing::PrintToString(values);
    const int row = static_cast<int>(at - values.begin());
    GoTo(*grid, c.column, row);
    const OoRect rect = grid->layout->GetCellRect(c.column, row);
    MovePointer(m_input, grid->GetPeer()->ClientToScreen(wxPoint(rect.left + 5, (rect.top + rect.bottom) / 2)));
    DispatchedEvents released(wxEVT_LEFT_UP);
    m_input.MouseClick();
    PumpUntil([&released] { return released.count > 0; });
    FinishQueuedWork();
    wxTextCtrl* editor = Editor(*grid);
    std::ostringstream shown;
    shown << c.before;
    EXPECT_EQ(editor->GetValue().ToStdString(), shown.str());
    if (c.append)
      PressKey(WXK_END);
    else
      editor->SelectAll();
    TypeText(c.typed.c_str());
    PressKey(WXK_DOWN);
    EXPECT_DOUBLE_EQ(Column(c.column)[static_cast<std::size_t>(row)], c.stored);
    table->Undo();
    EXPECT_DOUBLE_EQ(Column(c.column)[static_cast<std::size_t>(row)], c.before);
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

// A component of the centroid holds 1/3 to the last bit: a click on its cell
// shows its digits in the editor, and leaving the cell without typing keeps
// the value as it was, with no undo record.
TEST_F(DesignLayoutTest, LeavingAComponentsEditorUntypedKeepsEveryDigit) {
  OoDesign mixture;
  testsupport::DesignBuilder(mixture)
      .Study(kStudyMixture)
      .Mixture(3)
      .MixtureTotal(1.0)
      .Responses(1)
      .Rows({{1.0 / 3, 1.0 / 3, 1.0 / 3}, {1, 0, 0}, {0, 1, 0}})
      .Build();
  mixture.SetReferencePoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3});
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  const std::vector<double> values = Column(kFactorA);
  const auto at = std::find(values.begin(), values.end(), 1.0 / 3);
  ASSERT_NE(at, values.end());
  const int row = static_cast<int>(at - values.begin());
  GoTo(*grid, kFactorA, row);
  const std::string shown = Editor(*grid)->GetValue().ToStdString();
  EXPECT_EQ(shown.rfind("0.333333", 0), 0u) << shown;
  PressKey(WXK_DOWN);
  EXPECT_EQ(Column(kFactorA)[static_cast<std::size_t>(row)], 1.0 / 3);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_TRUE(boxes.Texts().empty());
}

// Escape in the editor of a factor cell and of a response cell: the typed
// "999" goes, the editor shows the cell's value again, and moving down stores
// nothing and records nothing.
TEST_F(DesignLayoutTest, EscapeInAFactorOrResponseEditorKeepsTheOldValue) {
  OoDesignLayout* grid = Make();
  for (const int column : {kFactorA, kResponseY}) {
    SCOPED_TRACE(column);
    const std::vector<double> before = Column(column);
    GoTo(*grid, column, 1);
    const std::string shown = Editor(*grid)->GetValue().ToStdString();
    m_input.Text("999");
    ASSERT_TRUE(PumpUntil([&] { return Editor(*grid)->GetValue().ToStdString() != shown; }));
    m_input.Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return Editor(*grid)->GetValue().ToStdString() == shown; }))
        << Editor(*grid)->GetValue().ToStdString();
    PressKey(WXK_DOWN);
    EXPECT_EQ(Column(column), before);
    EXPECT_FALSE(table->CanUndo());
  }
}

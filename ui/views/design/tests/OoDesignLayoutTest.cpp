// The run sheet's grid over a design read the way a user gets it: the
// quick-start factorial exported by a headless run of the program, read into
// a document and shown with the lead columns Std and Run.
#include "ui/views/design/OoDesignLayout.h"

#include "design/tables/OoDesignTable.h"
#include "document/DesignFiles.h"
#include "document/OoDocument.h"
#include "document/OoFileName.h"
#include "factors/FactorCodings.h"
#include "factors/FactorTypes.h"
#include "factors/OoFactor.h"
#include "preferences/OoFontPrefs.h"
#include "factors/OoResponse.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/FontRecords.h"
#include "ui/toolkit/OoCommandUpdate.h"
#include "ui/toolkit/OoPrintableWindow.h"
#include "ui/toolkit/OoEditText.h"
#include "ui/toolkit/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/OoColumnSortUndo.h"
#include "ui/views/design/OoRunSheetSettings.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Columns of the sheet with the lead columns Std and Run.
constexpr int kStd = 0;
constexpr int kFactorA = 2;
constexpr int kFactorC = 4;
constexpr int kResponseY = 5;

class DesignLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_config = new testsupport::TempConfigFolder("vq10-layout");
    const fs::path folder(s_config->Root().string());
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
      fs::copy_file(entry.path(), folder / entry.path().filename());
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "quickstart.xml"}, folder);
    s_runs = folder / "factorial-runs.vqpx";
  }
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_runs.string()), 0));
    table = std::make_shared<OoDesignTable>();
    ASSERT_TRUE(document.SetUpDesignTable(*table));
    table->SetColumnSelection({kColumnStdOrder, kColumnRunOrder}, true);
    m_frame = new wxFrame(nullptr, wxID_ANY, "run sheet", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(900, 600);
    m_frame->Show();
  }
  void TearDown() override {
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  OoDesignLayout* Make(bool popOut = false) {
    auto* grid = new OoDesignLayout(m_frame, document, table, nullptr, settings, popOut);
    grid->CreateWnd(nullptr);
    grid->SetBounds(OoRect{0, 0, 800, 500}, true);
    return grid;
  }
  std::vector<double> Column(int column) const {
    std::vector<double> values;
    for (int row = 0; row < table->GetExtent().rows; ++row) {
      OoValue v;
      table->GetCell(column, row, v);
      values.push_back(v.ToDouble());
    }
    return values;
  }
  static void DoubleClickHeader(OoDesignLayout& grid, int column) {
    OoMouseEvent click;
    click.kind = kMouseLeftDoubleClick;
    EXPECT_TRUE(grid.OnOtherMouse(click, OoCellRange{OoCellRange::RangeColumnHeader, column, -1}, 0));
  }
  wxTextCtrl* Editor(OoDesignLayout& grid) {
    return static_cast<wxTextCtrl*>(grid.GetCellCursor().GetEditText()->GetPeer());
  }
  // The cursor on the cell with the editor focused, under the pointer.
  void GoTo(OoDesignLayout& grid, int column, int row) {
    m_frame->Raise();
    grid.GetPeer()->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() != nullptr; }));
    grid.Controller().MoveCursorTo({column, row});
    const OoRect rect = grid.layout->GetCellRect(column, row);
    m_input.MouseMove(grid.GetPeer()->ClientToScreen(wxPoint(rect.left + 5, rect.top + 5)));
    grid.GetCellCursor().FocusEditor();
    ASSERT_TRUE(PumpUntil([&] { return Editor(grid)->HasFocus(); }, 2000));
  }
  void TypeThen(OoDesignLayout& grid, const std::string& text, int key) {
    m_input.Text(text.c_str());
    ASSERT_TRUE(PumpUntil([&] { return Editor(grid)->GetValue().ToStdString() == text; }));
    m_input.Char(key);
    PumpUntil([] { return false; }, 100);
  }
  static OoCommandUpdate Update(OoDesignLayout& grid, int id) {
    OoCommandUpdate state;
    state.id = id;
    grid.OnUpdateCommand(state);
    return state;
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_runs;

  OoDocument document;
  std::shared_ptr<OoDesignTable> table;
  OoRunSheetSettings settings;
  wxFrame* m_frame = nullptr;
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
  grid->Controller().MoveCursorTo({column, 0});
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

TEST_F(DesignLayoutTest, RebuiltGridKeepsTheAnchorAndHasNoUndo) {
  // Rows enough to scroll, so that the anchor row is not clamped to the top.
  table->AppendRuns(300);
  OoDesignLayout* grid = Make();
  DoubleClickHeader(*grid, kStd);
  table->SetAnchorCell(OoAnchorCell{0, 50});
  ASSERT_TRUE(table->CanUndo());
  grid->Destroy();
  wxYield();
  EXPECT_EQ(settings.lastAnchor.column, 0);
  EXPECT_EQ(settings.lastAnchor.row, 50);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_FALSE(table->CanRedo());
  table->SetAnchorCell(OoAnchorCell{0, 0});
  Make();
  EXPECT_EQ(table->GetAnchorCell().column, 0);
  EXPECT_EQ(table->GetAnchorCell().row, 50);
  EXPECT_FALSE(table->CanUndo());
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

}  // namespace

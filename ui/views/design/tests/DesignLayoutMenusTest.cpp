// The run sheet's header and row menus as a user meets them: opened by a
// right press on a header of the grid over the quick-start factorial (eight
// runs, factors A, B, C, response Y; lead columns Std and Run), an item
// picked with the keyboard, the command carried out, and what the answer
// does to the table's undo history.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/ScopedClipboard.h"
#include "foundation/io/ClipboardStore.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/tests/MenuKeys.h"
#include "ui/toolkit/desktop/WindowGraphUiHook.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/views/design/tests/ShownDialogs.h"
#include "ui/views/graphs/TEditableString.h"

#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Columns of the sheet with the lead columns Std and Run.
constexpr int kStd = 0;
constexpr int kRun = 1;
constexpr int kFactorA = 2;
constexpr int kResponseY = 5;

// Down pressed n times, then Return: the n-th item that is not a separator.
std::vector<int> Pick(int n) {
  std::vector<int> keys(static_cast<std::size_t>(n), WXK_DOWN);
  keys.push_back(WXK_RETURN);
  return keys;
}

// The whole screen read back from the X server on a connection of its own
// (a popup menu is a top-level window of its own, so a shot of the frame
// would miss it).
wxImage ScreenShot() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return wxImage();
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* shot = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                           static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  wxImage image;
  if (shot != nullptr) {
    image.Create(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, static_cast<unsigned char>((pixel & shot->red_mask) >> 16),
                     static_cast<unsigned char>((pixel & shot->green_mask) >> 8),
                     static_cast<unsigned char>(pixel & shot->blue_mask));
      }
    }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

bool SavePng(const wxImage& image, const std::string& path) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// Keeps a picture when VQ10_KEEP_PICTURES names a folder, to look at it.
using testsupport::KeepPicture;

// The pixels that differ between two shots inside the rectangle.
int DifferingPixels(const wxImage& a, const wxImage& b, const wxRect& rect) {
  int differing = 0;
  for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
    for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
      if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
          a.GetBlue(x, y) != b.GetBlue(x, y))
        ++differing;
  return differing;
}

class DesignMenusTest : public StdRunSheetTest {
 protected:
  // The grid made, raised and the pointer over it (the menus open there).
  OoDesignLayout* Shown() {
    OoDesignLayout* grid = Make();
    m_frame->Raise();
    wxUIActionSimulator input;
    MovePointer(input, grid->GetPeer()->ClientToScreen(wxPoint(300, 100)));
    FinishQueuedWork();
    return grid;
  }
  static void RightPress(OoDesignLayout& grid, int kind, int column, int row) {
    OoMouseEvent press;
    press.kind = kMouseRightPress;
    EXPECT_TRUE(grid.OnOtherMouse(press, OoCellRange{kind, column, row}, 0));
  }
  // Two sorts, the second undone: one record to undo and one to redo.
  void FillUndoHistory(OoDesignLayout& grid) {
    grid.SortOnColumn(kStd);
    grid.SortOnColumn(kRun);
    table->Undo();
    ASSERT_TRUE(table->CanUndo());
    ASSERT_TRUE(table->CanRedo());
  }
  std::vector<std::string> Cells() const {
    std::vector<std::string> cells;
    const OoTableExtent extent = table->GetExtent();
    for (int row = 0; row < extent.rows; ++row)
      for (int column = 0; column < extent.columns; ++column) cells.push_back(Cell(column, row));
    return cells;
  }
  std::string Cell(int column, int row) const {
    OoValue v;
    table->GetCell(column, row, v);
    return v.ToString();
  }
  std::string LastDescription() const {
    const OoUndo* top = table->PeekUndo();
    return top == nullptr ? std::string() : top->GetDescription();
  }
};

// ---------------------------------------------------------------- answers and the undo history

TEST_F(DesignMenusTest, DeclinedFactorDeletionKeepsTheFactorAndEmptiesTheUndoHistory) {
  // The example's factors have no names of their own; these do.
  for (int f = 0; f < 3; ++f) document.GetDesign().GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
  ResetStdRunTable();
  OoDesignLayout* grid = Shown();
  FillUndoHistory(*grid);
  testsupport::MessageBoxRecorder boxes(0);
  {
    // MENU_FACTORCOLUMN_NUM with "&Ignore Factor" inserted: Edit Info, Make
    // Categoric, Make Discrete, Insert Factor, Ignore Factor, Delete Factor.
    MenuKeys keys(Pick(6));
    RightPress(*grid, OoCellRange::RangeColumnHeader, kFactorA, -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete factor A?"}));
  EXPECT_EQ(table->GetDesign().GetFactorCount(), 3);
  EXPECT_EQ(document.GetDesign().GetFactorCount(), 3);
  // A declined deletion answers true: both stacks emptied.
  EXPECT_FALSE(table->CanUndo());
  EXPECT_FALSE(table->CanRedo());
  // The command alone answers the same; a deletion done answers false.
  EXPECT_TRUE(grid->RunFactorColumnCommand(114, 0, 1));
  boxes.answer = 1;
  EXPECT_FALSE(grid->RunFactorColumnCommand(114, 0, 1));
  EXPECT_EQ(grid->GetDesignTable().GetDesign().GetFactorCount(), 2);
}

TEST_F(DesignMenusTest, CancelledRegroupingKeepsTheGroupsAndEmptiesTheUndoHistory) {
  table->SetColumnSelection({kColumnStdOrder, kColumnGroup, kColumnRunOrder}, true);
  OoDesign& design = table->GetDesign();
  // Groups 1 and 2 alternating: the lowest (1) is not the highest (2), so 310 asks.
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunGroup(run, 1 + run % 2);
  OoDesignLayout* grid = Shown();
  FillUndoHistory(*grid);
  const int groupColumn = table->GetColumnIndexOfKind(kColumnGroup);
  testsupport::MessageBoxRecorder boxes(0);
  {
    // MENU_GROUPCOLUMN: "Re&calculate Groups" first.
    MenuKeys keys(Pick(1));
    RightPress(*grid, OoCellRange::RangeColumnHeader, groupColumn, -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{310}));
  for (int run = 0; run < design.GetRunCount(); ++run) EXPECT_EQ(design.GetRun(run).group, 1 + run % 2) << run;
  EXPECT_FALSE(table->CanUndo());
  EXPECT_FALSE(table->CanRedo());
  // With OK the groups are recalculated under a record, and the menu
  // answers false: that record stays.
  boxes.answer = 1;
  {
    MenuKeys keys(Pick(1));
    RightPress(*grid, OoCellRange::RangeColumnHeader, groupColumn, -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(LastDescription(), "Recalculated groups");
}

TEST_F(DesignMenusTest, TheSelectedFactorColumnsReachTheCommand) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(6).Responses(1).Runs(4).Build();
  for (int f = 0; f < 6; ++f) design.GetFactor(f)->name = std::string(1, static_cast<char>('A' + f));
  UseDesign(design);
  OoDesignLayout* grid = Shown();
  const int lead = table->GetLeadColumnCount();
  // Whole columns of factors 2 to 4 (B, C, D) selected, a right press on 3.
  table->SetRange(OoRect{lead + 1, 0, lead + 4, 4});
  testsupport::MessageBoxRecorder boxes(0);
  {
    MenuKeys keys(Pick(6));
    RightPress(*grid, OoCellRange::RangeColumnHeader, lead + 2, -1);
    EXPECT_TRUE(keys.typed);
  }
  // The question names the first and last of the three: first 2, count 3.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete factors B to D?"}));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{lead + 1, 0, lead + 4, 4}));
  // On factor 6, outside the selection: factor 6 alone, selected.
  boxes.Clear();
  {
    MenuKeys keys(Pick(6));
    RightPress(*grid, OoCellRange::RangeColumnHeader, lead + 5, -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete factor F?"}));
  EXPECT_EQ(table->GetClampedRange(), (OoRect{lead + 5, 0, lead + 6, 4}));
}

TEST_F(DesignMenusTest, SubmenuEntriesDoNothing) {
  OoDesignLayout* grid = Make();
  const std::vector<std::string> before = Cells();
  // The ids the toolkit gives the submenu entries of each menu.
  auto submenuIds = [](const OoPopupMenu& menu) {
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetPopup()->GetMenuItems())
      if (item->IsSubMenu()) ids.push_back(ToCommandId(item->GetId()));
    return ids;
  };
  std::optional<OoPopupMenu> rowMenu = grid->BuildDesignRowMenu(0, 1);
  std::optional<OoPopupMenu> factorMenu = grid->BuildFactorColumnMenu(0, 1);
  std::optional<OoPopupMenu> leadMenu = grid->BuildColumnMenu(-1);
  ASSERT_TRUE(rowMenu && factorMenu && leadMenu);
  ASSERT_EQ(submenuIds(*rowMenu).size(), 2u);
  ASSERT_EQ(submenuIds(*factorMenu).size(), 2u);
  ASSERT_EQ(submenuIds(*leadMenu).size(), 2u);
  testsupport::MessageBoxRecorder boxes(1);
  for (const int id : submenuIds(*rowMenu)) EXPECT_FALSE(grid->RunRowCommand(id, 0, 1)) << id;
  for (const int id : submenuIds(*factorMenu)) EXPECT_FALSE(grid->RunFactorColumnCommand(id, 0, 1)) << id;
  for (const int id : submenuIds(*leadMenu)) EXPECT_FALSE(grid->RunLeadColumnCommand(id, -1)) << id;
  for (const int id : submenuIds(*leadMenu)) EXPECT_FALSE(grid->RunResponseColumnCommand(id, 0, 1)) << id;
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(Cells(), before);
  EXPECT_FALSE(table->CanUndo());
}

// ---------------------------------------------------------------- factor commands of 113, 115, 32779

// "&Edit Info..." on A and B: the dialog of A, Cancel ends the loop, no record.
TEST_F(DesignMenusTest, FactorEditInfoCancelledRecordsNothing) {
  OoDesignLayout* grid = Make();
  const std::vector<std::string> before = Cells();
  ShownDialogs dialogs([](wxDialog*) {});
  EXPECT_FALSE(grid->RunFactorColumnCommand(113, 0, 2));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_EQ(Cells(), before);
}

// "&Recode Factor" on A: No to message 297 changes nothing; Yes recodes A
// under "Recoded factor #1". Both answer false.
TEST_F(DesignMenusTest, RecodeFactorAsksFirst) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(0);
  EXPECT_FALSE(grid->RunFactorColumnCommand(32779, 0, 1));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{297}));
  EXPECT_FALSE(table->CanUndo());
  boxes.answer = 1;
  EXPECT_FALSE(grid->RunFactorColumnCommand(32779, 0, 1));
  EXPECT_EQ(LastDescription(), "Recoded factor #1");
}

// "&Combine Components" opens the chooser over the clicked component;
// closing it with Cancel changes nothing and records nothing.
TEST_F(DesignMenusTest, CombineComponentsCancelledChangesNothing) {
  OoDesign mixture;
  testsupport::DesignBuilder(mixture)
      .Mixture(3)
      .Responses(1)
      .Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0 / 3, 1.0 / 3, 1.0 / 3}})
      .Build();
  UseDesign(mixture);
  OoDesignLayout* grid = Make();
  ShownDialogs dialogs([](wxDialog*) {});
  EXPECT_FALSE(grid->RunFactorColumnCommand(115, 1, 1));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_EQ(table->GetDesign().GetFactorCount(), 3);
  EXPECT_FALSE(table->CanUndo());
}

// ---------------------------------------------------------------- the response menu

// Two responses Y1 and Y2 over four runs; the sheet with Std and Run.
class ResponseMenuTest : public DesignMenusTest {
 protected:
  void SetUp() override {
    DesignMenusTest::SetUp();
    if (HasFatalFailure()) return;
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Numeric(2)
        .Responses(2)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .ResponseValues(0, {10, 12, 14, 16})
        .ResponseValues(1, {20, 22, 24, 26})
        .Build();
    design.GetResponse(0)->name = "Y1";
    design.GetResponse(1)->name = "Y2";
    UseDesign(design);
  }
  int ResponseColumn(int response) const { return table->GetLeadColumnCount() + 2 + response; }
};

// "&Delete Response" (third: Edit Info, Insert Response, Delete Response)
// with No to message 5: both responses stay and the menu answers false, so
// the undo history is as it was.
TEST_F(ResponseMenuTest, DeclinedDeletionKeepsTheUndoHistory) {
  OoDesignLayout* grid = Shown();
  FillUndoHistory(*grid);
  const std::size_t records = table->UndoCount();
  testsupport::MessageBoxRecorder boxes(0);
  {
    MenuKeys keys(Pick(3));
    RightPress(*grid, OoCellRange::RangeColumnHeader, ResponseColumn(0), -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure you want to delete Y1?"}));
  EXPECT_EQ(table->GetDesign().GetResponseCount(), 2);
  EXPECT_EQ(table->UndoCount(), records);
  EXPECT_TRUE(table->CanRedo());
  // Yes deletes under its record; the menu still answers false.
  boxes.answer = 1;
  EXPECT_FALSE(grid->RunResponseColumnCommand(119, 0, 1));
  EXPECT_EQ(grid->GetDesignTable().GetDesign().GetResponseCount(), 1);
  EXPECT_EQ(LastDescription(), "Deleted response #1");
}

// The inserts: before Y1 the new response is #1, after it #2 (first + count).
TEST_F(ResponseMenuTest, InsertBeforeAndAfterNumberTheNewResponse) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(grid->RunResponseColumnCommand(118, 0, 1));
  EXPECT_EQ(LastDescription(), "Inserted response #1");
  ASSERT_EQ(table->GetDesign().GetResponseCount(), 3);
  EXPECT_EQ(table->GetDesign().GetResponse(1)->name, "Y1");
  table->Undo();
  EXPECT_FALSE(grid->RunResponseColumnCommand(32789, 0, 1));
  EXPECT_EQ(LastDescription(), "Inserted response #2");
  ASSERT_EQ(table->GetDesign().GetResponseCount(), 3);
  EXPECT_EQ(table->GetDesign().GetResponse(0)->name, "Y1");
  EXPECT_EQ(table->GetDesign().GetResponse(2)->name, "Y2");
}

// "Fill With Random" over both: message 67 asks (every cell holds a value);
// OK fills them under one record.
TEST_F(ResponseMenuTest, FillWithRandomOverTheSelectedResponses) {
  OoDesignLayout* grid = Make();
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(grid->RunResponseColumnCommand(123, 0, 2));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{67}));
  EXPECT_EQ(LastDescription(), "Filled responses #1-2 with random data");
  EXPECT_NE(Column(ResponseColumn(0)), (std::vector<double>{10, 12, 14, 16}));
  EXPECT_NE(Column(ResponseColumn(1)), (std::vector<double>{20, 22, 24, 26}));
}

// "&Edit Info..." opens the response dialog; Cancel records nothing.
TEST_F(ResponseMenuTest, EditInfoCancelledRecordsNothing) {
  OoDesignLayout* grid = Make();
  ShownDialogs dialogs([](wxDialog*) {});
  EXPECT_FALSE(grid->RunResponseColumnCommand(117, 1, 1));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_FALSE(table->CanUndo());
  EXPECT_EQ(table->GetDesign().GetResponse(1)->name, "Y2");
}

// "&Simulate..." applies the table to the document before the wizard: a
// value typed into the sheet reaches the document even though no wizard is
// installed (nothing is simulated then).
TEST_F(ResponseMenuTest, SimulateAppliesTheTableFirst) {
  OoDesignLayout* grid = Make();
  ASSERT_TRUE(table->SetCell(ResponseColumn(1), 0, OoValue(99.0)));
  EXPECT_NE(document.GetDesign().GetResponse(1)->RunValues()[static_cast<std::size_t>(table->GetDesignRow(0))], 99.0);
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(grid->RunResponseColumnCommand(121, 1, 1));
  EXPECT_EQ(document.GetDesign().GetResponse(1)->RunValues()[static_cast<std::size_t>(table->GetDesignRow(0))], 99.0);
  EXPECT_EQ(Column(ResponseColumn(1)).front(), 99.0);
}

// "&Clear Simulation Equation" answers true whether the user goes on or not.
TEST_F(ResponseMenuTest, ClearSimulationAnswersTrueEitherWay) {
  OoDesignLayout* grid = Make();
  for (const int answer : {0, 1}) {
    testsupport::MessageBoxRecorder boxes(answer);
    EXPECT_TRUE(grid->RunResponseColumnCommand(124, 0, 1)) << answer;
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{354})) << answer;
  }
  // Past the responses: nothing, false.
  EXPECT_FALSE(grid->RunResponseColumnCommand(124, 2, 1));
}

// ---------------------------------------------------------------- lead columns

TEST_F(DesignMenusTest, TwoBlocksIgnoredThroughTheMenuOfferRestore) {
  table->SetColumnSelection({kColumnStdOrder, kColumnBlock, kColumnRunOrder}, true);
  OoDesign& design = table->GetDesign();
  OoStringArray names;
  names.push_back("Block 1");
  names.push_back("Block 2");
  design.GetBlockFactor()->MakeCategoricNamed(2, names);
  ASSERT_EQ(design.GetBlockCount(), 2);
  OoDesignLayout* grid = Make();
  const int blocks = table->GetColumnIndexOfKind(kColumnBlock);
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(blocks);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->GetPopup()->FindItem(1798)->GetItemLabel().utf8_string(), "&Ignore Blocks");
  EXPECT_EQ(menu->GetPopup()->FindItem(1799), nullptr);
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_TRUE(grid->RunLeadColumnCommand(1798, blocks));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{308}));
  menu = grid->BuildColumnMenu(grid->GetDesignTable().GetColumnIndexOfKind(kColumnBlock));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->GetPopup()->FindItem(1798), nullptr);
  ASSERT_NE(menu->GetPopup()->FindItem(1799), nullptr);
  EXPECT_EQ(menu->GetPopup()->FindItem(1799)->GetItemLabel().utf8_string(), "&Restore Blocks");
}

TEST_F(DesignMenusTest, FactorSortStartsFromTheStandardOrder) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  // Shown in descending standard order first.
  ASSERT_TRUE(grid->RunLeadSortCommand(32822, -1));
  ASSERT_EQ(Column(kStd), (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));
  // The factorial in standard order: A -1, 1, -1, 1 ...; B -1, -1, 1, 1 ...
  // From the standard order a stable sort by A gives 1 3 5 7 2 4 6 8, then
  // by B 1 5 2 6 3 7 4 8. (Sorting from the order shown would give 5 1 6 2
  // 7 3 8 4.)
  EXPECT_FALSE(grid->RunFactorColumnCommand(kCommandSortAscending, 0, 2));
  EXPECT_EQ(Column(kStd), (std::vector<double>{1, 5, 2, 6, 3, 7, 4, 8}));
  EXPECT_EQ(Column(kFactorA), (std::vector<double>{-1, -1, 1, 1, -1, -1, 1, 1}));
  EXPECT_EQ(Column(kFactorA + 1), (std::vector<double>{-1, -1, -1, -1, 1, 1, 1, 1}));
  EXPECT_FALSE(table->HasSeparatorLines());
  EXPECT_EQ(table->UndoCount(), 2u);
  EXPECT_EQ(LastDescription(), "Sorted table by a column");
  // One Undo gives the descending order back.
  table->Undo();
  EXPECT_EQ(Column(kStd), (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));
  // The response menu sorts the same way: Y descending, 83 first.
  EXPECT_FALSE(grid->RunResponseColumnCommand(kCommandSortDescending, 0, 1));
  EXPECT_EQ(Column(kResponseY).front(), 83);
}

TEST_F(DesignMenusTest, RunColumnSortChecksOnlyRunOrderAscending) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Make();
  EXPECT_TRUE(grid->RunLeadColumnCommand(kCommandSortAscending, kRun));
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(-1);
  ASSERT_TRUE(menu);
  int checked = 0;
  std::function<void(wxMenu*)> count = [&](wxMenu* m) {
    for (wxMenuItem* item : m->GetMenuItems()) {
      if (item->IsSubMenu()) count(item->GetSubMenu());
      const int id = ToCommandId(item->GetId());
      if (id >= 32808 && item->IsCheckable() && item->IsChecked()) {
        ++checked;
        EXPECT_EQ(id, 32838);
        // "&Sort" > "&Run Order" > "&Ascending".
        EXPECT_EQ(item->GetItemLabel().utf8_string(), "&Ascending");
      }
    }
  };
  count(menu->GetPopup());
  EXPECT_EQ(checked, 1);
}

// The general preferences' store of this suite's configuration folder.
std::string StoredPreferences(const testsupport::TempConfigFolder& config) {
  std::ifstream in(config.ConfigFolder().string() + "/vqx/vqx.conf");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The default-column keywords as the store writes them (the line that
// names DefaultColumnStrings).
std::string StoredDefaultColumns(const testsupport::TempConfigFolder& config) {
  std::istringstream lines(StoredPreferences(config));
  std::string line;
  while (std::getline(lines, line))
    if (line.find("DefaultColumnStrings") != std::string::npos) return line;
  return {};
}

class DesignViewMenusTest : public QuickStartDocumentTest {
 protected:
  void TearDown() override {
    OoView::DeleteView(view);
    view = nullptr;
    QuickStartDocumentTest::TearDown();
  }
  OoDesignView* view = nullptr;
};

// "&Default" > "&Design ID" of the row-number column's menu, twice, in a
// view whose menu was built twice (as every activation builds it): the
// keyword stored and removed at once, the view's own item checked and
// unchecked, in the popup its frame shows and in the update pass.
TEST_F(DesignViewMenusTest, DefaultDesignIdIsStoredAndTheViewMenuFollows) {
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  if (prefs.HasDefaultColumn(kColumnDesignId)) prefs.RemoveDefaultColumn(kColumnDesignId);
  view = static_cast<OoDesignView*>(NewDesignView(document));
  view->SetHostPane(m_frame);
  view->BuildMenu();
  view->BuildMenu();
  view->RebuildWindow(true);
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  // The view menu's item of key 1787 as the frame's popup shows it.
  auto shownCheck = [&] {
    std::unique_ptr<wxMenu> popup(view->GetViewMenu().CreatePopup());
    std::function<int(wxMenu*)> find = [&](wxMenu* m) -> int {
      for (wxMenuItem* item : m->GetMenuItems()) {
        if (item->IsSubMenu()) {
          if (const int found = find(item->GetSubMenu()); found >= 0) return found;
        } else if (item->GetItemLabel().utf8_string() == "&Design ID" && m->GetMenuItemCount() == 9) {
          return item->IsChecked() ? 1 : 0;
        }
      }
      return -1;
    };
    return find(popup.get());
  };
  OoValue value;
  ASSERT_EQ(shownCheck(), 0);
  EXPECT_TRUE(grid->RunLeadColumnCommand(1787, -1));
  EXPECT_TRUE(prefs.HasDefaultColumn(kColumnDesignId));
  EXPECT_NE(StoredDefaultColumns(*s_config).find("designid"), std::string::npos) << StoredPreferences(*s_config);
  EXPECT_EQ(shownCheck(), 1);
  ASSERT_TRUE(view->GetViewMenu().GetValue(OoPropertyKey(1787, 0), value));
  EXPECT_EQ(value.ToInt(), 1);
  EXPECT_TRUE(grid->RunLeadColumnCommand(1787, -1));
  EXPECT_FALSE(prefs.HasDefaultColumn(kColumnDesignId));
  EXPECT_EQ(StoredDefaultColumns(*s_config).find("designid"), std::string::npos) << StoredPreferences(*s_config);
  EXPECT_EQ(shownCheck(), 0);
  ASSERT_TRUE(view->GetViewMenu().GetValue(OoPropertyKey(1787, 0), value));
  EXPECT_EQ(value.ToInt(), 0);
  // No undo record for a preference.
  EXPECT_FALSE(view->GetTable()->CanUndo());
}

// ---------------------------------------------------------------- rows, end to end

// Rows 2-3 selected, a right press on row 2's header, "D&uplicate" (the
// fourth item: Insert Row, Set Row Status, Delete Rows, Duplicate) picked by
// the keyboard: ten rows, the copies (rows 4 and 5) with the factor settings
// of rows 2 and 3 and no response value. Undo gives every cell of the eight
// rows back, Redo the ten.
TEST_F(DesignMenusTest, DuplicateThroughTheRowMenuAndUndo) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Shown();
  const std::vector<std::string> before = Cells();
  ASSERT_EQ(table->GetExtent().rows, 8);
  const OoTableExtent extent = table->GetExtent();
  table->SetRange(OoRect{0, 1, extent.columns, 3});
  {
    MenuKeys keys(Pick(4));
    RightPress(*grid, OoCellRange::RangeRowHeader, -1, 1);
    EXPECT_TRUE(keys.typed);
  }
  ASSERT_EQ(table->GetExtent().rows, 10);
  EXPECT_EQ(LastDescription(), "Duplicated rows #2-3");
  for (int copy = 0; copy < 2; ++copy) {
    for (int column = kFactorA; column < kResponseY; ++column)
      EXPECT_EQ(Cell(column, 3 + copy), before[static_cast<std::size_t>((1 + copy) * extent.columns + column)])
          << copy << " " << column;
    OoValue y;
    table->GetCell(kResponseY, 3 + copy, y);
    EXPECT_TRUE(IsMissing(y.ToDouble())) << copy;
  }
  table->Undo();
  EXPECT_EQ(table->GetExtent().rows, 8);
  EXPECT_EQ(Cells(), before);
  table->Redo();
  EXPECT_EQ(table->GetExtent().rows, 10);
}

// "&Hide Run Order", the third item of the Run column's menu, hides it under
// a record; Undo shows it again.
TEST_F(DesignMenusTest, HideRunOrderThroughItsMenuAndUndo) {
  OoDesignLayout* grid = Shown();
  {
    MenuKeys keys(Pick(3));
    RightPress(*grid, OoCellRange::RangeColumnHeader, kRun, -1);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_FALSE(table->IsColumnShown(kColumnRunOrder));
  EXPECT_EQ(table->GetColumnIndexOfKind(kColumnRunOrder), -1);
  EXPECT_EQ(LastDescription(), "Hid column");
  // The menu answered false: the record stays for Undo.
  table->Undo();
  EXPECT_TRUE(table->IsColumnShown(kColumnRunOrder));
  EXPECT_EQ(table->GetColumnIndexOfKind(kColumnRunOrder), kRun);
}

// "&Edit Comment" on rows 1-2 in the window program's text editor.
TEST_F(DesignMenusTest, EditCommentOnTwoRowsAndCancel) {
  OoDesignLayout* grid = Make();
  table->GetDesign().SetRunComment(table->GetDesignRow(0), "on time");
  InstallWindowGraphUiHook();
  InstallGraphTextEditor();
  std::vector<std::string> opened;
  std::vector<std::string> afterDefault;
  auto type = [&](wxDialog* box) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindControl(box, kSeveralLinesTextEdit));
    ASSERT_NE(edit, nullptr);
    opened.push_back(edit->GetValue().utf8_string());
    // "Default" puts back the comment the box opened on.
    edit->SetValue("typo");
    wxWindow* button = FindControl(box, kTextDefaultButton);
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    afterDefault.push_back(edit->GetValue().utf8_string());
    edit->SetValue("late start");
  };
  bool accepted = false;
  {
    ShownDialogs dialogs(type);
    dialogs.closeWith = 1;
    accepted = grid->RunRowCommand(kCommandEditComment, 0, 2);
    EXPECT_EQ(dialogs.shown, 1);
  }
  OoDesignTable& t = grid->GetDesignTable();
  const std::size_t records = t.UndoCount();
  const std::vector<std::string> cells = Cells();
  bool cancelled = true;
  {
    ShownDialogs dialogs(type);
    cancelled = grid->RunRowCommand(kCommandEditComment, 0, 2);
  }
  SetGraphTextEditor({});
  RemoveWindowGraphUiHook();
  EXPECT_TRUE(accepted);
  EXPECT_EQ(opened, (std::vector<std::string>{"on time", "late start"}));
  EXPECT_EQ(afterDefault, (std::vector<std::string>{"on time", "late start"}));
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(0)), "late start");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(1)), "late start");
  EXPECT_EQ(t.GetDesign().GetRunComment(t.GetDesignRow(2)), "");
  EXPECT_EQ(LastDescription(), "Edited comments of rows #1-2");
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(t.UndoCount(), records);
  EXPECT_EQ(Cells(), cells);
}

// ---------------------------------------------------------------- by the mouse

// The last click ClickInGrid gave: its button, where, when and whether it
// was a double click.
struct LastClick {
  int button = 0;
  wxPoint at;
  std::chrono::steady_clock::time_point when;
  bool twice = false;
};
LastClick g_lastClick;

// The desktop's double-click distance and time (400 ms), with room: a press
// of the same button this much later or farther from the click before is a
// click of its own. After a double click twice the time: a press sooner
// after the first click of the pair is taken for a triple click.
constexpr auto kPastDoubleClick = std::chrono::milliseconds(600);
constexpr auto kPastTripleClick = std::chrono::milliseconds(1000);
constexpr int kDoubleClickDistance = 10;

// A real click of the button at the middle of a rectangle of the grid, as
// the pointer gives it; a double click when twice. Back once the grid has
// had the release, or for the right button once the press has been handled
// and the menu it opened has closed.
void ClickInGrid(OoDesignLayout& grid, const OoRect& rect, int button, bool twice = false) {
  const wxPoint at =
      grid.GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  // Past the desktop's double-click time first when the click before was
  // of the same button at the same place.
  if (g_lastClick.button == button && std::abs(g_lastClick.at.x - at.x) <= kDoubleClickDistance &&
      std::abs(g_lastClick.at.y - at.y) <= kDoubleClickDistance)
    PumpUntil([] {
      return std::chrono::steady_clock::now() - g_lastClick.when >=
             (g_lastClick.twice ? kPastTripleClick : kPastDoubleClick);
    });
  wxUIActionSimulator input;
  MovePointer(input, at);
  const bool right = button == wxMOUSE_BTN_RIGHT;
  DispatchedEvents released(right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_UP);
  if (twice)
    input.MouseDblClick(button);
  else
    input.MouseClick(button);
  PumpUntil([&] { return released.count >= (twice ? 2 : 1) && !OoPopupMenu::IsTracking(); });
  FinishQueuedWork();
  g_lastClick = LastClick{button, at, std::chrono::steady_clock::now(), twice};
}

OoRect ColumnHeaderRect(const OoDesignLayout& grid, int column) {
  return grid.layout->RangeRect(OoCellRange{OoCellRange::RangeColumnHeader, column, -1});
}

OoRect RowHeaderRect(const OoDesignLayout& grid, int row) {
  return grid.layout->RangeRect(OoCellRange{OoCellRange::RangeRowHeader, -1, row});
}

// A right click on Y2's header opens the response menu: its fifth item
// offered, "Fill With Random" (Edit Info, Insert Response, Delete Response,
// Simulate, then Fill With Random past the greyed Clear Simulation
// Equation), asks message 67 and fills Y2.
TEST_F(ResponseMenuTest, ARightClickOnTheResponseHeaderOpensItsMenu) {
  OoDesignLayout* grid = Shown();
  testsupport::MessageBoxRecorder boxes(1);
  {
    MenuKeys keys(Pick(5));
    ClickInGrid(*grid, ColumnHeaderRect(*grid, ResponseColumn(1)), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{67}));
  EXPECT_EQ(LastDescription(), "Filled response #2 with random data");
  EXPECT_EQ(Column(ResponseColumn(0)), (std::vector<double>{10, 12, 14, 16}));
  EXPECT_NE(Column(ResponseColumn(1)), (std::vector<double>{20, 22, 24, 26}));
}

// A right click on row 2's header opens the row menu: "D&uplicate", its
// fourth item, copies the run.
TEST_F(ResponseMenuTest, ARightClickOnARowHeaderOpensTheRowMenu) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Shown();
  {
    MenuKeys keys(Pick(4));
    ClickInGrid(*grid, RowHeaderRect(*grid, 1), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(table->GetExtent().rows, 5);
  EXPECT_EQ(LastDescription(), "Duplicated row #2");
}

// A double click on a factor's header sorts by it, ascending; a second one
// descending.
TEST_F(ResponseMenuTest, ADoubleClickOnAColumnHeaderSortsByIt) {
  OoDesignLayout* grid = Shown();
  const int factorB = table->GetLeadColumnCount() + 1;
  ClickInGrid(*grid, ColumnHeaderRect(*grid, factorB), wxMOUSE_BTN_LEFT, true);
  EXPECT_EQ(table->GetSortKind(), kColumnFactor);
  EXPECT_EQ(Column(factorB), (std::vector<double>{-1, -1, 1, 1}));
  EXPECT_EQ(LastDescription(), "Sorted table by a column");
  ClickInGrid(*grid, ColumnHeaderRect(*grid, factorB), wxMOUSE_BTN_LEFT, true);
  EXPECT_EQ(Column(factorB), (std::vector<double>{1, 1, -1, -1}));
}

// A right click on a cell opens the edit menu of its kind: "&Copy", the
// first item, puts the cell's value on the clipboard, for a factor cell and
// for a response cell, whose menu can also ignore the cell.
TEST_F(ResponseMenuTest, ARightClickOnACellOpensTheEditMenu) {
  testsupport::ScopedClipboard clipboard;
  OoDesignLayout* grid = Shown();
  for (const auto& [column, text] :
       std::vector<std::pair<int, std::string>>{{table->GetLeadColumnCount(), "1"}, {ResponseColumn(1), "24"}}) {
    SCOPED_TRACE(column);
    int row = -1;
    for (int r = 0; r < table->GetExtent().rows && row < 0; ++r)
      if (Cell(column, r) == text) row = r;
    ASSERT_GE(row, 0);
    {
      MenuKeys keys(Pick(1));
      ClickInGrid(*grid, grid->layout->GetCellRect(column, row), wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(keys.typed);
    }
    const std::optional<std::string> copied = GetClipboardText();
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->substr(0, copied->find_first_of("\r\n")), text);
  }
  // The response cell's menu: "I&gnore", its fourth item (Copy, Copy With
  // Headings, Select All, Ignore), makes Y2 ignore the run; "&Normal", the
  // fifth, takes it back. A cell away from the cell cursor, whose editor
  // lies over its own cell.
  const OoGridCell current = grid->Controller().GetCurrentCell();
  const int row = current.column == ResponseColumn(1) && current.row == 2 ? 1 : 2;
  const int run = table->GetDesignRow(row);
  for (const bool ignored : {true, false}) {
    MenuKeys keys(Pick(ignored ? 4 : 5));
    ClickInGrid(*grid, grid->layout->GetCellRect(ResponseColumn(1), row), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
    EXPECT_EQ(table->GetDesign().GetResponse(1)->IsRunIgnored(run), ignored);
    EXPECT_FALSE(table->GetDesign().GetResponse(0)->IsRunIgnored(run));
  }
}

// A new table's Sort menu checks "&Run Order" > "&Ascending" alone: the
// rows start in run order.
TEST_F(DesignMenusTest, TheSortMenuStartsFromRunOrderAscending) {
  OoDesignLayout* grid = Make();
  std::optional<OoPopupMenu> menu = grid->BuildColumnMenu(-1);
  ASSERT_TRUE(menu);
  std::vector<int> checked;
  std::function<void(wxMenu*)> collect = [&](wxMenu* m) {
    for (wxMenuItem* item : m->GetMenuItems()) {
      if (item->IsSubMenu()) collect(item->GetSubMenu());
      const int id = ToCommandId(item->GetId());
      if (id >= 32808 && item->IsCheckable() && item->IsChecked()) checked.push_back(id);
    }
  };
  collect(menu->GetPopup());
  EXPECT_EQ(checked, std::vector<int>{32838});
}

// Every header menu and the row menu by a real right click of the pointer on
// the quick-start sheet (lead columns Std and Run, factors A to C, Y); each
// case on a sheet made again from the document, an item picked by keys and its work read back from the table: the
// Run column's "&Hide Run Order" (third), the row-number header's "&Std
// Order" (first item of its column list), factor A's "&Ignore Factor"
// (fifth: Edit Info, Make Categoric, Make Discrete, Insert Factor, Ignore
// Factor) with Yes, and on row 2's header "Set Row &Status" > "I&gnore"
// (before a new row without values, whose status cannot change, comes),
// "&Insert Row" > "&Before This Row" and "&Delete Row[s]" (third) with Yes.
TEST_F(DesignMenusTest, EveryHeaderMenuAndTheRowMenuOpenByARightClick) {
  struct Case {
    std::string name;
    OoCellRange header;
    std::vector<int> keys;
    std::function<bool(const OoDesignTable&, int rowsBefore)> done;
  };
  const std::vector<Case> cases{
      {"Run column",
       {OoCellRange::RangeColumnHeader, kRun, -1},
       Pick(3),
       [](const OoDesignTable& t, int) { return !t.IsColumnShown(kColumnRunOrder); }},
      {"row-number header",
       {OoCellRange::RangeCorner, -1, -1},
       Pick(1),
       [](const OoDesignTable& t, int) { return !t.IsColumnShown(kColumnStdOrder); }},
      {"factor A",
       {OoCellRange::RangeColumnHeader, kFactorA, -1},
       Pick(5),
       [](const OoDesignTable& t, int) { return t.GetDesign().GetFactor(0)->ignored; }},
      {"ignore a row",
       {OoCellRange::RangeRowHeader, -1, 1},
       {WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_DOWN, WXK_RETURN},
       [](const OoDesignTable& t, int) { return t.GetRowStatus(1) == kRowIgnored; }},
      {"insert a row",
       {OoCellRange::RangeRowHeader, -1, 1},
       {WXK_DOWN, WXK_RIGHT, WXK_RETURN},
       [](const OoDesignTable& t, int rows) { return t.GetExtent().rows == rows + 1; }},
      {"delete a row",
       {OoCellRange::RangeRowHeader, -1, 1},
       Pick(3),
       [](const OoDesignTable& t, int rows) { return t.GetExtent().rows == rows - 1; }},
  };
  testsupport::MainFrameRecorder frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetStdRunTable();
    OoDesignLayout* grid = Shown();
    const int rows = table->GetExtent().rows;
    testsupport::MessageBoxRecorder boxes(1);
    {
      MenuKeys keys(c.keys);
      ClickInGrid(*grid, grid->layout->RangeRect(c.header), wxMOUSE_BTN_RIGHT);
      EXPECT_TRUE(keys.typed);
    }
    EXPECT_TRUE(c.done(*table, rows));
    grid->Destroy();
    FinishQueuedWork();
  }
}

// The view menu's items checked under the submenu of that title, as
// "submenu/item" texts, in the popup the frame shows.
std::vector<std::string> CheckedItemsUnder(OoDesignView& view, const std::string& submenu) {
  std::unique_ptr<wxMenu> popup(view.GetViewMenu().CreatePopup());
  std::vector<std::string> checked;
  std::function<void(wxMenu*, const std::string&, bool)> collect = [&](wxMenu* m, const std::string& title,
                                                                       bool inside) {
    for (wxMenuItem* item : m->GetMenuItems()) {
      const std::string label = item->GetItemLabel().utf8_string();
      if (item->IsSubMenu()) {
        collect(item->GetSubMenu(), label, inside || label == submenu);
      } else if (inside && item->IsCheckable() && item->IsChecked()) {
        checked.push_back(title + "/" + label);
      }
    }
  };
  collect(popup.get(), std::string(), false);
  return checked;
}

std::vector<std::string> CheckedSortItems(OoDesignView& view) { return CheckedItemsUnder(view, "S&ort"); }

// A new run sheet's view menu checks "S&ort" > "&Run Order" > "&Ascending"
// alone, as the rows start; a double click on the Std header sorts by
// standard order, and the view menu follows.
TEST_F(DesignViewMenusTest, TheViewsSortMenuStartsFromRunOrderAscendingAndFollowsASort) {
  view = static_cast<OoDesignView*>(NewDesignView(document));
  view->GetTable()->SetColumnSelection({kColumnStdOrder, kColumnRunOrder}, true);
  view->SetHostPane(m_frame);
  view->BuildMenu();
  view->RebuildWindow(true);
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  // Shown as the frame shows a view it activates: palettes and links.
  view->ShowToolboxes(false);
  EXPECT_EQ(CheckedSortItems(*view), std::vector<std::string>{"&Run Order/&Ascending"});
  m_frame->Raise();
  testsupport::MainFrameRecorder frame;
  ClickInGrid(*grid, ColumnHeaderRect(*grid, view->GetTable()->GetColumnIndexOfKind(kColumnStdOrder)), wxMOUSE_BTN_LEFT,
              true);
  ASSERT_EQ(view->GetTable()->GetSortKind(), kColumnStdOrder);
  // The main frame hands the grid's posted message to the current view.
  EXPECT_TRUE(frame.Has(1035, kMsgRefreshLinkedControls));
  view->OnViewMessage(kMsgRefreshLinkedControls, nullptr);
  EXPECT_EQ(CheckedSortItems(*view), std::vector<std::string>{"&Std Order/&Ascending"});
}

// "&Hide Run Order" from the Run header's menu by a real right click: the
// view menu's "D&isplay Columns" > "&Run Order" is no longer checked.
TEST_F(DesignViewMenusTest, AColumnHiddenFromItsHeaderIsUncheckedInTheViewMenu) {
  view = static_cast<OoDesignView*>(NewDesignView(document));
  view->GetTable()->SetColumnSelection({kColumnStdOrder, kColumnRunOrder}, true);
  view->SetHostPane(m_frame);
  view->BuildMenu();
  view->RebuildWindow(true);
  auto* grid = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  view->ShowToolboxes(false);
  view->OnViewMessage(kMsgRefreshLinkedControls, nullptr);
  const std::string display = "D&isplay Columns";
  // The submenu's own items, not those of its "S&ort" submenus.
  const auto shown = [&] {
    std::vector<std::string> items = CheckedItemsUnder(*view, display);
    std::erase_if(items, [&](const std::string& item) { return item.rfind(display + "/", 0) != 0; });
    return items;
  };
  ASSERT_EQ(shown(), (std::vector<std::string>{display + "/&Std Order", display + "/&Run Order"}));
  m_frame->Raise();
  {
    MenuKeys keys(Pick(3));
    ClickInGrid(*grid, ColumnHeaderRect(*grid, view->GetTable()->GetColumnIndexOfKind(kColumnRunOrder)),
                wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
  }
  ASSERT_FALSE(view->GetTable()->IsColumnShown(kColumnRunOrder));
  EXPECT_EQ(shown(), std::vector<std::string>{display + "/&Std Order"});
}

// Rows 2 and 3 selected by the mouse (a click on row 2's header, Shift and a
// click on row 3's), then a right click on row 3's header: "D&uplicate"
// copies both runs.
TEST_F(DesignMenusTest, RowsSelectedByTheMouseReachTheRowMenu) {
  testsupport::MainFrameRecorder frame;
  OoDesignLayout* grid = Shown();
  ASSERT_EQ(table->GetExtent().rows, 8);
  ClickInGrid(*grid, RowHeaderRect(*grid, 1), wxMOUSE_BTN_LEFT);
  wxUIActionSimulator input;
  input.KeyDown(WXK_SHIFT);
  ClickInGrid(*grid, RowHeaderRect(*grid, 2), wxMOUSE_BTN_LEFT);
  {
    DispatchedEvents released(wxEVT_KEY_UP, WXK_SHIFT);
    input.KeyUp(WXK_SHIFT);
    PumpUntil([&released] { return released.count > 0; });
  }
  {
    MenuKeys keys(Pick(4));
    ClickInGrid(*grid, RowHeaderRect(*grid, 2), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(table->GetExtent().rows, 10);
  EXPECT_EQ(LastDescription(), "Duplicated rows #2-3");
}

// Factor columns A to C selected by the mouse (a click on A's header, Shift
// and a click on C's), then a right click on B's header: "&Ignore Factor"
// asks once for the three and ignores them all.
TEST_F(DesignMenusTest, ColumnsSelectedByTheMouseReachTheFactorMenu) {
  OoDesignLayout* grid = Shown();
  ClickInGrid(*grid, ColumnHeaderRect(*grid, kFactorA), wxMOUSE_BTN_LEFT);
  wxUIActionSimulator input;
  input.KeyDown(WXK_SHIFT);
  ClickInGrid(*grid, ColumnHeaderRect(*grid, kFactorA + 2), wxMOUSE_BTN_LEFT);
  {
    DispatchedEvents released(wxEVT_KEY_UP, WXK_SHIFT);
    input.KeyUp(WXK_SHIFT);
    PumpUntil([&released] { return released.count > 0; });
  }
  testsupport::MessageBoxRecorder boxes(1);
  {
    MenuKeys keys(Pick(5));
    ClickInGrid(*grid, ColumnHeaderRect(*grid, kFactorA + 1), wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(boxes.Ids().size(), 1u);
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(table->GetDesign().GetFactor(f)->ignored) << f;
}

// ---------------------------------------------------------------- on the screen

// The factor menu of A open: a read-back of the screen differs from the shot
// before inside the menu's rectangle below and right of the pointer. Escape
// dismisses it: Track answers 0, nothing changed.
TEST_F(DesignMenusTest, FactorMenuOnTheScreenAndEscape) {
  OoDesignLayout* grid = Shown();
  const std::vector<std::string> cells = Cells();
  const wxImage before = ScreenShot();
  wxImage open;
  std::optional<OoPopupMenu> menu = grid->BuildFactorColumnMenu(0, 1);
  ASSERT_TRUE(menu);
  const wxPoint pointer = grid->GetPeer()->ClientToScreen(wxPoint(300, 100));
  int answer = -1;
  {
    MenuKeys keys({WXK_ESCAPE}, [&] { open = ScreenShot(); });
    answer = menu->Track(OoPoint{pointer.x, pointer.y}, grid->GetPeer());
    EXPECT_TRUE(keys.typed);
  }
  EXPECT_EQ(answer, 0);
  ASSERT_TRUE(open.IsOk());
  ScratchFolder folder("design-menus");
  const std::string png = (folder.Path() / "factor-menu-open.png").string();
  ASSERT_TRUE(SavePng(open, png));
  KeepPicture(png);
  const std::string beforePng = (folder.Path() / "factor-menu-before.png").string();
  ASSERT_TRUE(SavePng(before, beforePng));
  KeepPicture(beforePng);
  // The menu lies in the 120 x 150 pixels right of and below the pointer
  // (its ten rows are taller, its texts wider than that).
  const wxRect menuArea(pointer.x + 5, pointer.y + 5, 120, 150);
  const int differing = DifferingPixels(before, open, menuArea);
  EXPECT_GT(differing, menuArea.GetWidth() * menuArea.GetHeight() / 4) << png;
  // Far from it (the frame's top left corner) nothing changed.
  EXPECT_EQ(DifferingPixels(before, open, wxRect(grid->GetPeer()->ClientToScreen(wxPoint(2, 2)), wxSize(40, 15))), 0);
  EXPECT_EQ(Cells(), cells);
  EXPECT_FALSE(table->CanUndo());
}

}  // namespace

// The Design node's view over the quick-start factorial exported by a
// headless run of the program (8 runs, factors A to C, response Y): its menu,
// modes, column and sort commands, palettes, the Design Tools commands and
// the checks made when the user leaves it.
#include "ui/views/design/OoDesignView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesignDictionary.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/KeptPictures.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/dialogs/OoUndoRedoListDialog.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/dialogs/AddBlocksSetup.h"
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"
#include "ui/views/design/runsheet/OoDesignInfoWindow.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/dialogs/OoReplicateDialog.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kActionMessage = 1034;
constexpr int kDiscardViewMessage = 1038;

// A model editor for the length of a test: it records the page, the title,
// the help id and the models it was given, and answers OK with the model
// set (or Cancel without one).
class RecordingModelEditor {
 public:
  RecordingModelEditor()
      : m_previous(SetModelEditDialog([this](OoModelEditData& data, int page, const std::string& title, int help) {
          pages.push_back(page);
          this->title = title;
          this->help = help;
          current = data.selected;
          if (!answer) return false;
          data.selected = *answer;
          return true;
        })) {}
  ~RecordingModelEditor() { SetModelEditDialog(m_previous); }
  RecordingModelEditor(const RecordingModelEditor&) = delete;
  RecordingModelEditor& operator=(const RecordingModelEditor&) = delete;

  std::vector<int> pages;
  std::string title;
  int help = 0;
  OoUserModel current;
  std::optional<OoUserModel> answer;

 private:
  ModelEditDialog m_previous;
};

wxWindow* FindChild(wxWindow* root, int id) {
  for (wxWindow* child : root->GetChildren()) {
    if (ControlIdOf(child) == id) return child;
    if (wxWindow* inner = FindChild(child, id)) return inner;
  }
  return nullptr;
}

// Every item of the menu and its submenus in menu order.
void CollectItems(const OoMenu& menu, std::vector<OoMenu::Item>& out) {
  for (const OoMenu::Item& item : menu.GetItems()) {
    if (item.kind == OoMenu::kSubmenu) {
      CollectItems(menu.GetSubmenus()[static_cast<std::size_t>(item.submenuIndex)], out);
    } else if (item.kind != OoMenu::kSeparator) {
      out.push_back(item);
    }
  }
}

// Keeps a picture when VQ10_KEEP_PICTURES names a folder, to look at it.
using testsupport::KeepPicture;

// The screen under a rectangle, as a PNG.
bool SaveScreenAreaPng(const wxPoint& origin, const wxSize& size, const std::string& png) {
  if (size.x <= 0 || size.y <= 0) return false;
  wxScreenDC screen;
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC memory(bitmap);
    if (!memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y)) return false;
  }
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG);
}

// The screen under the client area of a window, as a PNG. A palette's mini
// frame does not read back as one picture of its own, so its client area
// is read from the screen instead.
bool SaveClientAreaPng(wxWindow& window, const std::string& png) {
  return SaveScreenAreaPng(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize(), png);
}

// The Design Tools actions posted (augment, center points, replicates,
// blocks); the document's own refreshes left aside.
std::vector<std::uint64_t> DesignActions(const testsupport::MainFrameRecorder& frame) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t action : frame.WParams(kActionMessage))
    if (action == 11 || (action >= 15 && action <= 17)) out.push_back(action);
  return out;
}

std::vector<int> RunOrders(const OoDesign& design) {
  std::vector<int> out;
  for (int run = 0; run < design.GetRunCount(); ++run) out.push_back(design.GetRunOrder(run));
  return out;
}

class DesignViewTest : public QuickStartDocumentTest {
 protected:
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    GetRunSheetSettings() = OoRunSheetSettings{};
  }
  void TearDown() override {
    OoView::DeleteView(view);
    view = nullptr;
    QuickStartDocumentTest::TearDown();
  }
  const char* FrameTitle() const override { return "design view"; }

  // The view docked in the frame, its menu built, its window made and shown.
  OoDesignView& Open() {
    view = static_cast<OoDesignView*>(NewDesignView(document));
    view->SetHostPane(m_frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 800, 500}, true);
    return *view;
  }
  // A command of the view's menu or palettes, as the interface set passes it.
  // The command, then the refresh it posted.
  void Command(int key) {
    view->OnCommand(OoPropertyKey(key, 0));
    FinishQueuedWork();
  }
  const OoMenu::Item* FindItem(int key) {
    m_items.clear();
    CollectItems(view->GetViewMenu(), m_items);
    for (const OoMenu::Item& item : m_items)
      if (item.key == key) return &item;
    return nullptr;
  }

  OoDesignView* view = nullptr;
  std::vector<OoMenu::Item> m_items;
};

TEST(DesignViewMode, NamesAndExportNames) {
  EXPECT_EQ(DesignViewModeName(kDesignLayoutMode), "Design Layout");
  EXPECT_EQ(DesignViewModeName(kRunSheetMode), "Run Sheet");
  EXPECT_EQ(DesignViewModeName(kColumnInfoSheetMode), "Column Info Sheet");
  EXPECT_EQ(DesignViewExportName(0), "Layout");
  EXPECT_EQ(DesignViewExportName(1), "Worksheet");
  EXPECT_EQ(DesignViewExportName(2), "Column Info");
}

TEST_F(DesignViewTest, DockedMenuNumbersItsItemsAndHasHelpForEach) {
  OoDesignView& v = Open();
  std::vector<OoMenu::Item> items;
  CollectItems(v.GetViewMenu(), items);
  std::vector<int> ids;
  for (const OoMenu::Item& item : items) ids.push_back(item.commandId);
  // 3 modes, borders, 2 palettes, 9 columns + Display All, 9 defaults, 9 x 2
  // sorts: 43 automatic ids, then the bar items.
  std::vector<int> expected;
  for (int id = 1000; id <= 1042; ++id) expected.push_back(id);
  expected.insert(expected.end(), {32684, 59392, 59393});
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(v.GetHelpTexts().size(), 43u);
  EXPECT_EQ(v.GetHelpMessage(1043), "Missing help message");
  EXPECT_EQ(v.GetHelpMessage(1000), "Show design matrix");
  EXPECT_EQ(v.GetHelpMessage(1011),
            "Show or hide Build Point Type column. These are the point types selected when building Optimal designs. "
            "Examples: Model, Lack of Fit, Replicate.");
  EXPECT_EQ(v.GetHelpMessage(1041), "Sort rows ascending by Comments");
  EXPECT_EQ(v.GetHelpMessage(1040), "Sort rows descending by Status (Highlight, Normal, Ignore)");
  EXPECT_EQ(v.GetHelpMessage(32684), "Copies the current view to a separate window");
  // Sort item 1039 is "R&ow Status" > "&Descending".
  EXPECT_EQ(items[39].key, 32808);
  EXPECT_EQ(items[40].key, 32817);
}

TEST_F(DesignViewTest, DisplayColumnItemsAreEnabledOnlyInTheLayoutMode) {
  Open();
  const int displayKeys[] = {1782, 1809, 129, 1850, 1794, 32820, 32849};
  const struct {
    int key;
    int mode;
    bool enabled;
    const char* window;
  } steps[] = {{kKeyModeRunSheet, 1, false, "grid"},
               {kKeyModeColumnInfo, 2, false, "info"},
               {kKeyModeLayout, 0, true, "layout"}};
  for (const auto& step : steps) {
    Command(step.key);
    EXPECT_EQ(view->GetMode(), step.mode);
    EXPECT_EQ(view->GetModeButton(), step.key);
    for (int key : displayKeys) {
      const OoMenu::Item* item = FindItem(key);
      ASSERT_NE(item, nullptr) << key;
      EXPECT_EQ(item->enabled, step.enabled) << step.mode << " " << key;
    }
    const std::string kind = dynamic_cast<OoDesignLayout*>(view->GetWindow()) != nullptr       ? "layout"
                             : dynamic_cast<OoDesignInfoWindow*>(view->GetWindow()) != nullptr ? "info"
                                                                                               : "grid";
    EXPECT_EQ(kind, step.window);
  }
  // The radio items reach the same modes through key 6002.
  OoMenu& menu = view->GetViewMenu();
  menu.OnCommandRange(1001);
  EXPECT_EQ(view->GetMode(), 1);
  EXPECT_EQ(view->GetModeButton(), kKeyModeRunSheet);
  menu.OnCommandRange(1000);
  EXPECT_EQ(view->GetMode(), 0);
}

TEST_F(DesignViewTest, DisplayAllShowsTheNineLeadColumnsAndGoesToTheFirstCell) {
  OoDesignView& v = Open();
  OoDesignTable& table = *v.GetTable();
  table.SetColumnSelection({kColumnStdOrder}, true);
  view->RefreshLayout();
  auto* before = dynamic_cast<OoDesignLayout*>(v.GetWindow());
  ASSERT_NE(before, nullptr);
  before->Controller().MoveCursorTo({2, 4});
  Command(kKeyDisplayAll);
  for (OoDesignColumnKind kind : {kColumnGroup, kColumnDesignId, kColumnStdOrder, kColumnRunOrder, kColumnBlock,
                                  kColumnSpaceType, kColumnBuildType, kColumnRowStatus, kColumnComments})
    EXPECT_TRUE(v.GetTable()->IsColumnShown(kind)) << kind;
  auto* layout = dynamic_cast<OoDesignLayout*>(v.GetWindow());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->Controller().GetCurrentCell(), (OoGridCell{0, 0}));
  // The menu's column checks follow the table.
  const OoMenu::Item* block = FindItem(1783);
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->isMarked);
  // A column toggle takes it off again.
  Command(1783);
  EXPECT_FALSE(v.GetTable()->IsColumnShown(kColumnBlock));
  EXPECT_FALSE(FindItem(1783)->isMarked);
}

TEST_F(DesignViewTest, BlockDefaultIsAddedToTheStoredPreferenceAndRemovedAgain) {
  Open();
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  if (prefs.HasDefaultColumn(kColumnBlock)) prefs.RemoveDefaultColumn(kColumnBlock);
  const auto hasBlock = [&] {
    for (const std::string& word : prefs.GetDefaultColumns())
      if (word == "block") return true;
    return false;
  };
  ASSERT_FALSE(hasBlock());
  Command(1850);
  EXPECT_TRUE(hasBlock());
  EXPECT_TRUE(FindItem(1850)->isMarked);
  Command(1850);
  EXPECT_FALSE(hasBlock());
  EXPECT_FALSE(FindItem(1850)->isMarked);
}

TEST_F(DesignViewTest, RowStatusDescendingChecksOnlyItsItemAndLeavesNoUndo) {
  OoDesignView& v = Open();
  OoDesign& design = v.GetTable()->GetDesign();
  // Design row 5 highlighted (2), row 2 ignored (1), the rest normal (0).
  design.GetRun(5).rowStatus = kRowHighlighted;
  design.GetRun(2).rowStatus = kRowIgnored;
  Command(32817);
  const OoDesignTable& table = *v.GetTable();
  EXPECT_EQ(table.GetDesignRow(0), 5);
  EXPECT_EQ(table.GetDesignRow(1), 2);
  for (int row = 2; row < 8; ++row) EXPECT_EQ(table.GetRowStatus(row), kRowNormal) << row;
  const auto& checks = table.GetSortMenuChecks();
  for (std::size_t i = 0; i < checks.size(); ++i) EXPECT_EQ(checks[i], i == 15) << i;
  std::vector<OoMenu::Item> items;
  CollectItems(v.GetViewMenu(), items);
  for (const OoMenu::Item& item : items)
    if (item.commandId >= 1025 && item.commandId <= 1042) {
      EXPECT_EQ(item.isMarked, item.key == 32817) << item.key;
    }
  EXPECT_FALSE(v.GetTable()->CanUndo());
}

TEST_F(DesignViewTest, PaletteTogglesDoNotRebuildTheWindow) {
  OoDesignView& v = Open();
  OoPrintableWindow* before = v.GetWindow();
  EXPECT_FALSE(v.NeedsRefreshAfter(OoPropertyKey(kKeyShowDesignTool, 0)));
  EXPECT_FALSE(v.NeedsRefreshAfter(OoPropertyKey(kKeyShowUndoViewer, 0)));
  EXPECT_TRUE(v.NeedsRefreshAfter(OoPropertyKey(kKeyDisplayAll, 0)));
  v.GetViewMenu().OnCommandRange(1005);
  EXPECT_EQ(GetRunSheetSettings().showUndoViewer, 1);
  EXPECT_EQ(v.GetWindow(), before);
}

TEST_F(DesignViewTest, DockedDesignToolHasFourButtonsAndAPopOutCopyThree) {
  OoDesignView& v = Open();
  ASSERT_EQ(v.GetToolboxes().size(), 2u);
  EXPECT_EQ(v.GetToolboxes()[0]->GetCommandId(), kDesignToolId);
  EXPECT_EQ(v.GetToolboxes()[0]->GetTitle(), "Design Tool");
  EXPECT_EQ(v.GetToolboxes()[1]->GetCommandId(), kUndoViewerId);
  EXPECT_EQ(v.GetToolboxes()[1]->GetPageTitles(), (std::vector<std::string>{"Undo/Redo List"}));
  ASSERT_NE(v.GetDesignToolPage(), nullptr);
  EXPECT_EQ(v.GetDesignToolPage()->GetChoices().Count(), 4);
  EXPECT_EQ(v.GetDesignToolPage()->GetChoices().GetCommandId(3), kCmdPopOutView);

  Command(kKeyModeColumnInfo);
  std::unique_ptr<OoDesignView> copy(static_cast<OoDesignView*>(v.Clone()));
  copy->SetPopOut(true);
  copy->SetHostPane(m_frame);
  copy->BuildMenu();
  copy->RebuildWindow(true);
  copy->ShowToolboxes(true);
  EXPECT_EQ(copy->GetMode(), kColumnInfoSheetMode);
  ASSERT_NE(copy->GetDesignToolPage(), nullptr);
  EXPECT_EQ(copy->GetDesignToolPage()->GetChoices().Count(), 3);
  auto* info = dynamic_cast<OoDesignInfoWindow*>(copy->GetWindow());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsReadOnly());
  // The copy has its own table: its edits do not reach the docked view's.
  EXPECT_NE(copy->GetTable(), v.GetTable());
  OoValue before;
  v.GetTable()->GetCell(v.GetTable()->GetLeadColumnCount() + 3, 0, before);
  copy->GetTable()->SetCell(copy->GetTable()->GetLeadColumnCount() + 3, 0, OoValue(61.0));
  OoValue after;
  v.GetTable()->GetCell(v.GetTable()->GetLeadColumnCount() + 3, 0, after);
  EXPECT_EQ(after.ToDouble(), before.ToDouble());
  // No bar items in the copy's menu.
  std::vector<OoMenu::Item> items;
  CollectItems(copy->GetViewMenu(), items);
  EXPECT_EQ(items.back().commandId, 1042);
  copy->HideToolboxes();
  copy->DestroyWindow();
}

TEST_F(DesignViewTest, LeavingWithAGappedRunOrderAsksForTheRunOrder) {
  OoDesignView& v = Open();
  OoDesign& design = v.GetTable()->GetDesign();
  // Run orders 0, 2, 3, ..., 8: every order from 1 on moves up one.
  for (int run = 0; run < design.GetRunCount(); ++run)
    if (design.GetRunOrder(run) >= 1) design.SetRunOrder(run, design.GetRunOrder(run) + 1);
  const std::vector<int> gapped = RunOrders(design);
  {
    ShownDialogs dialogs([](wxDialog*) {});
    EXPECT_FALSE(v.CommitPendingEdit(false));
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_EQ(RunOrders(design), gapped);
  }
  ShownDialogs dialogs([](wxDialog*) {});
  dialogs.closeWith = 1;
  EXPECT_TRUE(v.CommitPendingEdit(false));
  EXPECT_EQ(dialogs.shown, 1);
  // Resequenced in their present order: each run's rank among the orders.
  std::vector<int> expected;
  for (int order : gapped) expected.push_back(order == 0 ? 0 : order - 1);
  EXPECT_EQ(RunOrders(design), expected);
}

TEST_F(DesignViewTest, GroupsOutOfRunOrderAreRenumberedOnYesAndTheViewStays) {
  OoDesignView& v = Open();
  OoDesign& design = v.GetTable()->GetDesign();
  ASSERT_TRUE(design.AreRunOrdersComplete());
  // In run order the groups read 1, 1, 0, 0, 2, 2, 3, 3: they start at 1.
  const int groups[8] = {1, 1, 0, 0, 2, 2, 3, 3};
  std::vector<int> byRunOrder(8);
  for (int run = 0; run < 8; ++run) byRunOrder[static_cast<std::size_t>(design.GetRunOrder(run))] = run;
  auto setGroups = [&] {
    for (int k = 0; k < 8; ++k) design.GetRun(byRunOrder[static_cast<std::size_t>(k)]).group = groups[k];
  };
  auto groupsInRunOrder = [&] {
    std::vector<int> out;
    for (int k = 0; k < 8; ++k) out.push_back(design.GetRun(byRunOrder[static_cast<std::size_t>(k)]).group);
    return out;
  };
  // Groups count only with a hard-to-change factor.
  design.GetFactor(0)->changeClass = kChangeClassHard;
  setGroups();
  ASSERT_FALSE(design.AreGroupsInRunOrder());
  {
    testsupport::MessageBoxRecorder boxes(0);
    EXPECT_FALSE(v.CommitPendingEdit(false));
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgGroupOrderNotSequential}));
    EXPECT_EQ(groupsInRunOrder(), (std::vector<int>{1, 1, 0, 0, 2, 2, 3, 3}));
  }
  // The editor over the Group cell of the first run in run order (group 1).
  OoDesignTable& table = *v.GetTable();
  table.ShowColumnKind(kColumnGroup);
  view->RefreshLayout();
  auto* layout = dynamic_cast<OoDesignLayout*>(v.GetWindow());
  ASSERT_NE(layout, nullptr);
  int groupColumn = -1;
  for (int column = 0; column < table.GetExtent().columns; ++column)
    if (table.GetColumnKind(column) == kColumnGroup) groupColumn = column;
  ASSERT_GE(groupColumn, 0);
  // A click on the cell, as a person goes there.
  ClickGridCell(*layout, groupColumn, 0);
  layout->ReloadEditor();
  auto* editor = static_cast<wxTextCtrl*>(layout->GetCellCursor().GetEditText()->GetPeer());
  const std::string before = editor->GetValue().utf8_string();
  ASSERT_FALSE(before.empty());
  testsupport::MessageBoxRecorder boxes(1);
  EXPECT_FALSE(v.CommitPendingEdit(false));
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(boxes.Texts()[0].rfind("The group order is not sequential. Do you want to automatically renumber", 0), 0u);
  // Renumbered along the run order: each change of group takes the next number.
  EXPECT_EQ(groupsInRunOrder(), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
  ASSERT_TRUE(v.GetTable()->CanUndo());
  EXPECT_EQ(v.GetTable()->GetUndoDescriptions().front(), "Reordered groups");
  // The editor shows its cell's new group, one less than before (1 -> 0),
  // not its old text.
  const std::string after = editor->GetValue().utf8_string();
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(std::stoi(before) - std::stoi(after), 1) << before << " -> " << after;
}

TEST_F(DesignViewTest, CenterPointsAndReplicatesPostTheirActionsOnOkOnly) {
  Open();
  testsupport::MainFrameRecorder frame;
  {
    ShownDialogs dialogs([](wxDialog*) {});
    view->ForwardCommandToWindow(kCommandAddCenterPoints, nullptr);
    EXPECT_EQ(dialogs.shown, 1);
  }
  {
    ShownDialogs dialogs([](wxDialog*) {});
    view->ForwardCommandToWindow(kCommandReplicateDesign, nullptr);
    EXPECT_EQ(dialogs.shown, 1);
  }
  EXPECT_TRUE(DesignActions(frame).empty());
  {
    ShownDialogs dialogs([](wxDialog* box) {
      auto* edit = dynamic_cast<wxTextCtrl*>(FindChild(box, kReplicateCount));
      ASSERT_NE(edit, nullptr);
      edit->ChangeValue("3");
    });
    dialogs.closeWith = 1;
    view->ForwardCommandToWindow(kCommandReplicateDesign, nullptr);
  }
  // Action 16 with (3 replicates, new block 1): a in the low, b in the high half.
  ASSERT_EQ(DesignActions(frame), (std::vector<std::uint64_t>{16}));
  for (const OoFrameMessage& m : frame.messages)
    if (m.message == kActionMessage && m.wParam == 16) {
      EXPECT_EQ(m.lParam, (std::int64_t{1} << 32) | 3);
    }
  {
    ShownDialogs dialogs([](wxDialog* box) {
      auto* edit = dynamic_cast<wxTextCtrl*>(FindChild(box, kCenterPointsCount));
      ASSERT_NE(edit, nullptr);
      edit->ChangeValue("0");
    });
    dialogs.closeWith = 1;
    frame.Clear();
    view->ForwardCommandToWindow(kCommandAddCenterPoints, nullptr);
    EXPECT_TRUE(DesignActions(frame).empty());
  }
}

TEST_F(DesignViewTest, CenterPointsIntoANewBlockPostTheCountAndTheNewBlockId) {
  Open();
  // The quick-start design has one block, id 0: a new block takes id 1.
  const OoFactorInfo& blocks = *document.GetDesign().GetBlockFactor();
  ASSERT_EQ(blocks.GetLevelCount(), 1);
  ASSERT_EQ(blocks.GetLevelId(0), 0);
  testsupport::MainFrameRecorder frame;
  ShownDialogs dialogs([](wxDialog* box) {
    auto* edit = dynamic_cast<wxTextCtrl*>(FindChild(box, kCenterPointsCount));
    auto* choice = dynamic_cast<wxChoice*>(FindChild(box, kCenterPointsBlock));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(choice, nullptr);
    edit->ChangeValue("2");
    ASSERT_TRUE(choice->SetStringSelection(kNewBlockChoice));
  });
  dialogs.closeWith = 1;
  view->ForwardCommandToWindow(kCommandAddCenterPoints, nullptr);
  EXPECT_EQ(dialogs.shown, 1);
  // Action 15 with (2 center points, block 1): a in the low, b in the high half.
  ASSERT_EQ(DesignActions(frame), (std::vector<std::uint64_t>{15}));
  for (const OoFrameMessage& m : frame.messages)
    if (m.message == kActionMessage && m.wParam == 15) {
      EXPECT_EQ(m.lParam, (std::int64_t{1} << 32) | 2);
    }
}

// The editor page for each kind of design; the designs are made in a
// document of their own and edited through the view's command.
TEST(DesignViewEditModel, TheEditorPageFollowsTheDesign) {
  InstallWindowDrawingHooks();
  constexpr int N = kFactorNumeric;
  constexpr int C = kFactorCategoric;
  constexpr int M = kFactorMixture;
  enum Groups { kNoGroups, kEqualityGroups, kOrdinaryGroup };
  const struct {
    std::vector<int> kinds;
    Groups groups;
    int page;
  } cases[] = {
      {{N, N, N}, kNoGroups, 1720},              // process factors
      {{C, N}, kNoGroups, 1720},                 // not every factor categoric
      {{C, C}, kNoGroups, 5373},                 // all categoric
      {{M, M, M}, kNoGroups, 1721},              // one mixture
      {{M, M, M, M}, kEqualityGroups, 1743},     // equality groups only
      {{M, M, M, M}, kOrdinaryGroup, 1729},      // a mixture group of its own
      {{M, M, M, N}, kNoGroups, 5282},           // mixture and process
      {{M, M, M, M, N}, kEqualityGroups, 1744},  // equality groups with process
      {{M, M, M, M, N}, kOrdinaryGroup, 5293},   // two mixtures with process
  };
  for (const auto& c : cases) {
    OoDocument own;
    testsupport::DesignBuilder(own.GetDesign()).Kinds(c.kinds, {3, 3}).Responses(1).Runs(6).Build();
    if (c.groups != kNoGroups) {
      OoMixtureGroup first;
      first.components = {0, 1};
      first.totalIsFactor = true;
      OoMixtureGroup second;
      second.components = {2, 3};
      second.totalIsFactor = c.groups == kEqualityGroups;
      own.GetDesign().GetMixtureGroups() = {first, second};
    }
    // The page is chosen from the design the Blocks dialog also reads.
    EXPECT_EQ(ModelEditPageFor(own.GetDesign()), c.page) << c.kinds.size() << " factors, groups " << c.groups;
    RecordingModelEditor editor;
    auto* v = static_cast<OoDesignView*>(NewDesignView(own));
    v->ForwardCommandToWindow(kCommandEditDesignModel, nullptr);
    EXPECT_EQ(editor.pages, (std::vector<int>{c.page})) << c.kinds.size() << " factors, groups " << c.groups;
    EXPECT_EQ(editor.title, "Base model for design");
    EXPECT_EQ(editor.help, 5365);
    OoView::DeleteView(v);
  }
  RemoveWindowDrawingHooks();
}

TEST_F(DesignViewTest, EditDesignModelIsEnabledWithAFactorAndAnInstalledEditor) {
  OoDesignView& v = Open();
  const ModelEditDialog previous = SetModelEditDialog({});
  OoCommandUpdate state;
  state.id = kCommandEditDesignModel;
  ASSERT_TRUE(v.DecideCommandUpdate(state));
  EXPECT_FALSE(state.enabled);
  {
    RecordingModelEditor editor;
    OoCommandUpdate withEditor;
    withEditor.id = kCommandEditDesignModel;
    ASSERT_TRUE(v.DecideCommandUpdate(withEditor));
    EXPECT_TRUE(withEditor.enabled);
  }
  SetModelEditDialog(previous);
}

class DesignViewModelEditTest : public DesignViewTest {
 protected:
  // Y follows the design model and has a model of its own; the build keys
  // a new base model makes stale are present.
  void Prepare() {
    OoDesign& design = document.GetDesign();
    OoResponse& y = *design.GetResponse(0);
    ASSERT_NE(y.traits, nullptr);
    y.traits->SetUseStoredDesignModel(true);
    y.SetModel(OoUserModel("1+A+B"));
    ASSERT_TRUE(y.hasModel);
    y.SetChangeFlag(2, false);
    // Keys 37 and 43 belong to an optimal build of a factorial study; they
    // hold a value no measurement of this design gives (8 runs).
    design.dictionary->SetDesignKind(design.studyType, kDesignOptimal, 0);
    for (int key : {37, 43}) design.dictionary->SetValue(key, OoValue(977), -1);
    ASSERT_EQ(StaleKeys(design), (std::vector<int>{37, 43}));
    Open();
  }
  // The keys still holding the stale value.
  static std::vector<int> StaleKeys(const OoDesign& design) {
    std::vector<int> out;
    for (int key : {37, 43, 44}) {
      OoValue value;
      if (design.dictionary->GetValue(key, value, -1) && value.ToDouble() == 977.0) out.push_back(key);
    }
    return out;
  }
  static std::vector<std::uint64_t> Discarded(const testsupport::MainFrameRecorder& frame) {
    return frame.WParams(kDiscardViewMessage);
  }
};

TEST_F(DesignViewModelEditTest, AChangedModelResetsTheFollowingResponseAndShowsTheFirstView) {
  Prepare();
  OoDesign& design = document.GetDesign();
  const OoUserModel edited("1+A+B+C+AB");
  ASSERT_NE(design.GetUserModel(), edited);
  RecordingModelEditor editor;
  editor.answer = edited;
  testsupport::MainFrameRecorder frame;
  view->ForwardCommandToWindow(kCommandEditDesignModel, nullptr);
  // Three numeric factors: the process page.
  EXPECT_EQ(editor.pages, (std::vector<int>{1720}));
  EXPECT_EQ(design.GetUserModel(), edited);
  if (document.HasEvaluation()) {
    EXPECT_EQ(*document.GetEvaluation()->model, edited);
  }
  const OoResponse& y = *design.GetResponse(0);
  EXPECT_FALSE(y.hasModel);
  EXPECT_TRUE(y.GetChangeFlag(2));
  ASSERT_NE(y.traits, nullptr);
  EXPECT_TRUE(y.traits->GetUseStoredDesignModel());
  // Action 10 with 1: the first view shown again, the current one kept.
  bool shown = false;
  for (const OoFrameMessage& m : frame.messages)
    if (m.message == kActionMessage && m.wParam == 10) shown = m.lParam == 1;
  EXPECT_TRUE(shown);
  // The evaluation views are not dropped on their own (the analysis drops
  // the summary view, kind 23, when an analysis is invalidated).
  for (std::uint64_t kind : Discarded(frame)) EXPECT_TRUE(kind != 29 && kind != 11 && kind != 12) << kind;
  EXPECT_TRUE(StaleKeys(design).empty());
}

TEST_F(DesignViewModelEditTest, AnUnchangedModelDiscardsTheEvaluationViewsOnly) {
  Prepare();
  OoDesign& design = document.GetDesign();
  RecordingModelEditor editor;
  editor.answer = design.GetUserModel();
  testsupport::MainFrameRecorder frame;
  view->ForwardCommandToWindow(kCommandEditDesignModel, nullptr);
  EXPECT_EQ(editor.current, design.GetUserModel());
  EXPECT_EQ(Discarded(frame), (std::vector<std::uint64_t>{29, 11, 12}));
  EXPECT_FALSE(frame.Has(kActionMessage, 10));
  const OoResponse& y = *design.GetResponse(0);
  EXPECT_TRUE(y.hasModel);
  EXPECT_EQ(y.GetModel(), OoUserModel("1+A+B"));
  EXPECT_TRUE(StaleKeys(design).empty());
}

TEST_F(DesignViewModelEditTest, CancelKeepsTheModelAndTheKeysButTakesTheEditedTraits) {
  Prepare();
  OoDesign& design = document.GetDesign();
  const OoUserModel before = design.GetUserModel();
  const OoAnalysisTraits* oldTraits = design.GetAnalysisTraits();
  RecordingModelEditor editor;
  testsupport::MainFrameRecorder frame;
  view->ForwardCommandToWindow(kCommandEditDesignModel, nullptr);
  EXPECT_EQ(editor.pages.size(), 1u);
  EXPECT_EQ(design.GetUserModel(), before);
  EXPECT_NE(design.GetAnalysisTraits(), oldTraits);
  ASSERT_NE(design.GetAnalysisTraits(), nullptr);
  // The factorial study is edited in factorial traits.
  EXPECT_TRUE(design.GetAnalysisTraits()->IsFactorial());
  EXPECT_TRUE(Discarded(frame).empty());
  EXPECT_FALSE(frame.Has(kActionMessage, 10));
  EXPECT_TRUE(design.GetResponse(0)->hasModel);
  EXPECT_EQ(StaleKeys(design), (std::vector<int>{37, 43}));
}

TEST_F(DesignViewTest, BlocksNeedOneMoreEmptyRunThanAddedBlocks) {
  const struct {
    int emptyRuns;
    int blocks;
    bool refused;
  } cases[] = {{2, 2, true}, {3, 2, false}, {0, 1, true}};
  for (const auto& c : cases) {
    OoDesign design;
    design.Assign(document.GetDesign());
    OoResponse& y = *design.GetResponse(0);
    for (int run = 0; run < design.GetRunCount(); ++run)
      y[static_cast<std::size_t>(run)] = run < c.emptyRuns ? kMissingValue : 50.0;
    // Free units: the runs without any response value.
    EXPECT_EQ(OoDesignView::CountFreeUnits(design), c.emptyRuns);
    EXPECT_EQ(OoDesignView::CountFreeUnits(design) < c.blocks + 1, c.refused);
  }
  // Through the command: one block and a single empty run is refused with
  // 292 in its "runs" form, and no dialog opens.
  OoDesignView& v = Open();
  ASSERT_EQ(v.GetTable()->GetDesign().GetBlockCount(), 1);
  OoResponse& y = *v.GetTable()->GetDesign().GetResponse(0);
  for (std::size_t run = 0; run < y.size(); ++run) y[run] = run == 0 ? kMissingValue : 50.0;
  testsupport::MessageBoxRecorder boxes(1);
  testsupport::MainFrameRecorder frame;
  ShownDialogs dialogs([](wxDialog*) {});
  v.ForwardCommandToWindow(kCommandSetBlocks, nullptr);
  EXPECT_EQ(dialogs.shown, 0);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgNotEnoughEmptyUnits}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "There are not enough empty runs to block.\n\nThere must be one more empty run than "
                               "additional blocks."}));
  EXPECT_TRUE(DesignActions(frame).empty());
}

TEST_F(DesignViewTest, BlocksOnTwoBlocksNeedThreeEmptyRunsAndOfferThreeFirst) {
  OoDesignView& v = Open();
  OoDesign& design = v.GetTable()->GetDesign();
  design.SetBlockCount(2);
  ASSERT_EQ(design.GetBlockCount(), 2);
  OoResponse& y = *design.GetResponse(0);
  const struct {
    std::size_t emptyRuns;
    bool refused;
  } cases[] = {{2, true}, {3, false}};
  for (const auto& c : cases) {
    for (std::size_t run = 0; run < y.size(); ++run) y[run] = run < c.emptyRuns ? kMissingValue : 50.0;
    testsupport::MessageBoxRecorder boxes(1);
    testsupport::MainFrameRecorder frame;
    std::string firstTotal;
    ShownDialogs dialogs([&firstTotal](wxDialog* box) {
      auto* totals = dynamic_cast<wxChoice*>(FindChild(box, kBlocksTotalChoice));
      ASSERT_NE(totals, nullptr);
      ASSERT_GT(totals->GetCount(), 0u);
      firstTotal = totals->GetString(0).utf8_string();
    });
    v.ForwardCommandToWindow(kCommandSetBlocks, nullptr);
    if (c.refused) {
      EXPECT_EQ(dialogs.shown, 0);
      EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"There are not enough empty runs to block.\n\nThere must be "
                                                         "one more empty run than additional blocks."}));
    } else {
      // Two blocks and one more: the smallest total offered is 3; Cancel
      // posts nothing.
      EXPECT_EQ(dialogs.shown, 1);
      EXPECT_TRUE(boxes.Texts().empty());
      EXPECT_EQ(firstTotal, "3");
    }
    EXPECT_TRUE(DesignActions(frame).empty());
  }
}

TEST_F(DesignViewTest, LeavingCopiesTheTypedResponseIntoTheDocument) {
  OoDesignView& v = Open();
  OoDesignTable& table = *v.GetTable();
  EXPECT_EQ(table.GetExtent().rows, 8);
  // Y of the run shown first.
  int yColumn = -1;
  for (int column = 0; column < table.GetExtent().columns; ++column)
    if (table.GetColumnKind(column) == kColumnResponse) yColumn = column;
  ASSERT_GE(yColumn, 0);
  const int designRow = table.GetDesignRow(0);
  ASSERT_TRUE(table.SetCell(yColumn, 0, OoValue(61.0)));
  EXPECT_TRUE(v.HasPendingEdit());
  testsupport::MessageBoxRecorder boxes(1);
  ASSERT_TRUE(v.CommitPendingEdit(false));
  ASSERT_TRUE(v.CanClose());
  OoValue stored;
  document.GetDesign().GetResponse(0)->GetRunValue(designRow, stored);
  EXPECT_EQ(stored.ToDouble(), 61.0);
  // Shown again, the view starts from the document's design.
  v.ShowToolboxes(true);
  OoValue shown;
  v.GetTable()->GetCell(yColumn, 0, shown);
  EXPECT_EQ(shown.ToDouble(), 61.0);
  EXPECT_FALSE(v.GetTable()->CanUndo());
}

// The three modes' windows and the Design Tool palette, saved as pictures.
TEST_F(DesignViewTest, PicturesOfTheThreeModesAndTheDesignTool) {
  ScratchFolder folder("design-view");
  Open();
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  const struct {
    int key;
    const char* file;
  } modes[] = {{kKeyModeLayout, "design-view-layout.png"},
               {kKeyModeRunSheet, "design-view-run-sheet.png"},
               {kKeyModeColumnInfo, "design-view-column-info.png"}};
  std::vector<std::uintmax_t> sizes;
  for (const auto& mode : modes) {
    Command(mode.key);
    view->SetWindowBounds(OoRect{0, 0, 800, 500}, true);
    PumpUntil([] { return false; }, 100);
    const std::string png = (folder.Path() / mode.file).string();
    ASSERT_TRUE(SaveWindowPng(*m_frame, png));
    KeepPicture(png);
    sizes.push_back(fs::file_size(png));
  }
  // Three different windows: three different pictures.
  EXPECT_NE(sizes[0], sizes[1]);
  EXPECT_NE(sizes[1], sizes[2]);
  OoToolbox* tool = view->GetToolboxes()[0];
  ASSERT_TRUE(tool->IsCreated());
  ASSERT_NE(tool->GetFrame(), nullptr);
  tool->Show();
  ASSERT_TRUE(PumpUntil([&] { return tool->GetFrame()->IsShownOnScreen(); }));
  // Read from the screen, the palette must lie clear of the main window.
  tool->GetFrame()->Move(950, 40);
  tool->GetFrame()->Raise();
  ASSERT_TRUE(PumpUntil([&] { return tool->GetFrame()->GetScreenPosition().x >= 950; }));
  PumpUntil([] { return false; }, 100);
  const std::string palette = (folder.Path() / "design-tool.png").string();
  ASSERT_TRUE(SaveClientAreaPng(*tool->GetFrame(), palette));
  KeepPicture(palette);
  EXPECT_GT(fs::file_size(palette), 0u);
  // The buttons show our own icons, not the missing-icon face 6300; the
  // picture holds the tiles of the four (their colours as the icon script
  // draws them).
  EXPECT_EQ(view->GetDesignToolPage()->GetShownIcons(), (std::vector<int>{3432, 3441, 3430, 3426}));
  wxImage picture;
  ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(palette), wxBITMAP_TYPE_PNG));
  auto shows = [&](unsigned char r, unsigned char g, unsigned char b) {
    for (int y = 0; y < picture.GetHeight(); ++y)
      for (int x = 0; x < picture.GetWidth(); ++x)
        if (picture.GetRed(x, y) == r && picture.GetGreen(x, y) == g && picture.GetBlue(x, y) == b) return true;
    return false;
  };
  EXPECT_TRUE(shows(60, 140, 80));   // Design Layout
  EXPECT_TRUE(shows(70, 110, 180));  // Run Sheet
  EXPECT_TRUE(shows(60, 140, 150));  // Column Info Sheet
  EXPECT_TRUE(shows(120, 90, 150));  // Pop-Out View
}

// A factor inserted on the run sheet, and the Undo/Redo Viewer beside it
// listing the insertion: one picture of the screen holding both.
TEST_F(DesignViewTest, PictureOfTheRunSheetAfterAnInsertedFactorWithTheUndoViewer) {
  ScratchFolder folder("design-view-insert");
  GetRunSheetSettings().showUndoViewer = 1;
  Open();
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  auto* layout = dynamic_cast<OoDesignLayout*>(view->GetWindow());
  ASSERT_NE(layout, nullptr);
  testsupport::MessageBoxRecorder boxes(1);
  ShownDialogs dialogs([](wxDialog* box) { TypeInto(box, kFactorNameEdit, "Temp"); });
  dialogs.closeWith = 1;
  // One factor after C: the fourth.
  ASSERT_TRUE(layout->InsertFactorsCommand(2, 1, true));
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(view->GetTable()->GetUndoDescriptions(), (std::vector<std::string>{"Inserted factor #4"}));
  EXPECT_EQ(view->GetTable()->GetDesign().GetFactor(3)->name, "Temp");

  OoToolbox* undo = view->GetToolboxes()[1];
  ASSERT_EQ(undo->GetCommandId(), kUndoViewerId);
  ASSERT_TRUE(undo->IsCreated());
  undo->Show();
  ASSERT_TRUE(PumpUntil([&] { return undo->GetFrame()->IsShownOnScreen(); }));
  // Read from the screen, the palette must lie clear of the main window.
  undo->GetFrame()->Move(920, 40);
  undo->GetFrame()->Raise();
  ASSERT_TRUE(PumpUntil([&] { return undo->GetFrame()->GetScreenPosition().x >= 920; }));
  auto* list = dynamic_cast<wxListBox*>(FindChild(undo->GetFrame(), OoUndoRedoListDialog::kUndoListId));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 1u);
  EXPECT_EQ(list->GetString(0).utf8_string(), "Inserted factor #4");
  view->SetWindowBounds(OoRect{0, 0, 800, 500}, true);
  PumpUntil([] { return false; }, 100);
  const std::string png = (folder.Path() / "run-sheet-inserted-factor.png").string();
  const wxRect palette = undo->GetFrame()->GetScreenRect();
  ASSERT_TRUE(SaveScreenAreaPng(wxPoint(0, 0), wxSize(palette.GetRight() + 10, 620), png));
  KeepPicture(png);
  EXPECT_GT(fs::file_size(png), 0u);
}

}  // namespace

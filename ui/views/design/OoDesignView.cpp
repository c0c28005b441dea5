/*
 * Runs the design view: one table model shown as editable layout, run sheet or column info sheet,
 * with its menus, palettes and commands. Menu and palette values are linked to plain ints in the
 * view and the shared settings; HandleCommand acts on the table, and SyncColumnChecks then copies
 * its state back into those ints. Edits gather in the table and reach the document through
 * ApplyDesignTable, before a design command or in CanClose. CommitPendingEdit checks run orders,
 * groups and mixture points before the sheet may be left.
 */
#include "ui/views/design/OoDesignView.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/space/ModelEditDialogHook.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/design/OoDesignInfoTable.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/dialogs/OoUndoRedoListDialog.h"
#include "ui/toolkit/palettes/OoViewChoiceList.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoDesignInfoWindow.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/design/undo/OoRandomizeRunsUndo.h"
#include "ui/views/design/dialogs/OoRunProbSetup.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/runsheet/OoWorksheetReport.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// The order of the view's column flags and the column kind of each.
constexpr OoDesignColumnKind kFlagKinds[9] = {kColumnStdOrder,  kColumnRunOrder,  kColumnDesignId,
                                              kColumnSpaceType, kColumnBuildType, kColumnBlock,
                                              kColumnComments,  kColumnGroup,     kColumnRowStatus};
// The view-menu keys of the column toggles, in the flags' order.
constexpr int kShowKeys[9] = {1782, 1784, 1781, 1780, 1807, 1783, 1793, 1804, 1809};
// The keys of the default-column toggles, in the flags' order.
constexpr int kDefaultKeys[9] = {1785, 1786, 1787, 1789, 1808, 1850, 1794, 1855, 1810};

// One sort entry: the two keys serve as menu items, as linked check values and as the commands
// HandleCommand looks up, so a new entry needs no other table. The help name completes "Sort rows
// ascending by".
struct SortItem {
  const char* text;
  int ascending;
  int descending;
  const char* helpName;
  OoDesignColumnKind kind;
};
// The "S&ort" submenus in menu order.
constexpr SortItem kSortItems[9] = {
    {"&Std Order", 32820, 32822, "Std Index", kColumnStdOrder},
    {"&Design ID", 32823, 32824, "Design ID", kColumnDesignId},
    {"&Block", 32834, 32835, "Block number", kColumnBlock},
    {"&Group", 32836, 32837, "Group number", kColumnGroup},
    {"&Run Order", 32838, 32839, "Run number", kColumnRunOrder},
    {"B&uild Point Type", 32844, 32845, "Build Point Type", kColumnBuildType},
    {"Space &Point Type", 32846, 32847, "Space Point Type", kColumnSpaceType},
    {"R&ow Status", 32808, 32817, "Status (Highlight, Normal, Ignore)", kColumnRowStatus},
    {"&Comments", 32848, 32849, "Comments", kColumnComments},
};

// Each key in kShowKeys has to pass here, since HandleCommand otherwise takes it for a
// default-column toggle or a sort.
bool IsColumnToggleKey(int key) {
  return (key >= 1780 && key <= 1784) || key == 1793 || key == 1804 || key == 1806 || key == 1807 || key == 1809;
}

constexpr int kOkCancel = 3;
constexpr int kYesNo = 2;
constexpr int kYesNoCancel = 3;
constexpr int kRandomizeWholeDesign = -1;
constexpr int kRandomizeByBlock = 3;
// Points closer than this count as unmoved.
constexpr double kPointMoveTolerance = 3e-12;

// Null when there is no window or the window is not a grid; callers test for it before moving the
// cursor.
OoController* ControllerOf(OoPrintableWindow* window) {
  if (auto* grid = dynamic_cast<OoGridView*>(window)) return &grid->Controller();
  return nullptr;
}

}  // namespace

std::string DesignViewModeName(int mode) {
  switch (mode) {
    case kDesignLayoutMode:
      return "Design Layout";
    case kRunSheetMode:
      return "Run Sheet";
    case kColumnInfoSheetMode:
      return "Column Info Sheet";
    default:
      return {};
  }
}

std::string DesignViewExportName(int mode) {
  switch (mode) {
    case kDesignLayoutMode:
      return "Layout";
    case kRunSheetMode:
      return "Worksheet";
    case kColumnInfoSheetMode:
      return "Column Info";
    default:
      return {};
  }
}

// ---------------------------------------------------------------- lifetime

OoDesignView::OoDesignView(OoDocument& document, int mode, int modeButton, bool copy)
    : m_modeButton(modeButton),
      m_modeValue(mode),
      m_document(document),
      // The study's run sheet, with the edit history it keeps; a copy shows
      // a table of its own.
      m_table(copy ? std::make_shared<OoDesignTable>() : document.GetRunSheetTable()),
      m_settings(GetRunSheetSettings()),
      m_copy(copy) {
  // The table is filled before the report is laid over it and before SyncColumnChecks reads which
  // columns it shows.
  m_document.SetUpDesignTable(*m_table);
  m_report = std::make_shared<OoWorksheetReport>(m_table);
  SetMode(mode);
  m_displayEnabled = mode == kDesignLayoutMode ? 1 : 0;
  SyncColumnChecks();
}

OoDesignView::~OoDesignView() {
  // The palettes hold the table's undo manager weakly and the page; they go
  // before the table.
  HideToolboxes();
  // Destroyed here and not left to the base class, whose destructor runs after the members are
  // gone; the layout grid holds a plain pointer to this view.
  DestroyWindow();
}

OoView* NewDesignView(OoDocument& document) { return new OoDesignView(document); }

// Moves the linked int and the base class's mode together. HandleCommand finds a mode change by
// comparing the two, so setting just one would look like a new choice.
void OoDesignView::ApplyMode(int mode) {
  m_modeValue = mode;
  SetMode(mode);
}

// ---------------------------------------------------------------- windows

OoPrintableWindow* OoDesignView::CreateWindow() {
  // The layout flag is taken from the document's design each time, as the table works on a design
  // of its own that could hold an older flag.
  m_table->GetDesign().SetLayoutFlag(m_document.GetDesign().layoutFlag);
  switch (GetMode()) {
    case kRunSheetMode: {
      m_report->RemeasureExtent();
      auto* grid =
          new OoExportableGridView(GetHostPane(), kDesignLayoutControlId, std::make_shared<OoReportTable>(m_report),
                                   "OoPrintableWindow", GetSheetFont());
      grid->SetHelpId(kRunSheetHelpId);
      grid->PutPrintOption(m_settings.showCellBorders != 0 ? 1 : 0);
      return grid;
    }
    case kColumnInfoSheetMode: {
      auto info = std::make_shared<OoDesignInfoTable>(m_table->GetDesign());
      auto* grid = new OoDesignInfoWindow(GetHostPane(), info, IsCopy());
      grid->SetHelpId(kColumnInfoHelpId);
      grid->PutPrintOption(m_settings.showCellBorders != 0 ? 1 : 0);
      return grid;
    }
    // The design layout also serves any mode value other than the two sheets. It alone gets the
    // table itself and this view, because it edits; the other windows get a report or info table
    // built over it.
    default: {
      auto* grid = new OoDesignLayout(GetHostPane(), m_document, m_table, this, m_settings, IsCopy());
      grid->SetHelpId(kDesignLayoutHelpId);
      return grid;
    }
  }
}

OoView* OoDesignView::Clone() {
  OoWaitCursor wait;
  // The final true gives the copy a table of its own and a read-only grid, so it shares neither
  // edits nor undo history with this view.
  return new OoDesignView(m_document, GetMode(), m_modeButton, true);
}

// ---------------------------------------------------------------- frame commands

void OoDesignView::ForwardUpdateToWindow(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  // Commands decided by the view are written back and end here; the rest go on to the window
  // through the base class.
  if (DecideCommandUpdate(state)) {
    WriteCommandUpdate(state, update);
    return;
  }
  OoView::ForwardUpdateToWindow(update);
}

bool OoDesignView::DecideCommandUpdate(OoCommandUpdate& state) const {
  switch (state.id) {
    case kCmdCellBorders:
      state.enabled = true;
      state.checked = m_settings.showCellBorders != 0;
      return true;
    case kCommandWriteCandidates:
      state.enabled = true;
      return true;
    case kCommandEditDesignModel:
      // Without factors the view leaves the decision to the window. With factors the command is
      // enabled only if a model edit dialog has been installed.
      if (m_table->GetDesign().GetFactorCount(true) == 0) return false;
      state.enabled = HasModelEditDialog();
      return true;
    default:
      return false;
  }
}

void OoDesignView::ForwardCommandToWindow(int commandId, OoExportStream* stream) {
  // The commands below work on the document's design, so the sheet's edits are written there
  // first. This happens for every command id, also for those passed on to the base class.
  m_document.ApplyDesignTable(*m_table);
  m_document.UpdateAfterRunChanges(false);
  switch (commandId) {
    case kCommandAugment:
      PostDocumentAction(kActionAugmentDesign, 0);
      return;
    case kCommandAddCenterPoints:
      AddCenterPoints();
      return;
    case kCommandReplicateDesign:
      ReplicateDesign();
      return;
    case kCommandSetBlocks:
      SetBlocks();
      return;
    case kCommandWriteCandidates:
      m_document.GetDesign().SaveRunsAsCandidates();
      return;
    case kCommandEditDesignModel:
      EditDesignModel();
      return;
    default:
      OoView::ForwardCommandToWindow(commandId, stream);
  }
}

// ---------------------------------------------------------------- view commands

void OoDesignView::HandleCommand(const OoPropertyKey& key) {
  const int id = key.id;
  // 1. The mode: the Design Tool's buttons, or the radio items (their value
  // link has already moved the chosen mode into the linked int).
  if (id == kKeyModeLayout || id == kKeyModeRunSheet || id == kKeyModeColumnInfo) m_modeValue = id - kKeyModeLayout;
  // Catches both routes: a button has just set m_modeValue above, while a radio item changed it
  // through its link before this call. Any other key leaves the two equal and the mode as it is.
  if (m_modeValue != GetMode()) ApplyMode(m_modeValue);
  SetModeButton(GetMode());
  m_settings.cellBordersEnabled = 1;
  m_displayEnabled = GetMode() == kDesignLayoutMode ? 1 : 0;
  if (auto* layout = dynamic_cast<OoDesignLayout*>(GetWindow())) layout->Controller().HideCursor();

  if (id == kKeyDisplayAll) {
    // 2. Every lead column in this order.
    for (OoDesignColumnKind kind : {kColumnGroup, kColumnDesignId, kColumnStdOrder, kColumnRunOrder, kColumnBlock,
                                    kColumnSpaceType, kColumnBuildType, kColumnRowStatus, kColumnComments})
      m_table->ShowColumnKind(kind);
    MoveToFirstCell();
  } else if (IsColumnToggleKey(id)) {
    // 3. The column of the key on or off; no undo record.
    const OoDesignColumnKind kind = ColumnKindFromCommand(id);
    if (m_table->IsColumnShown(kind))
      m_table->HideColumnKind(kind);
    else
      m_table->ShowColumnKind(kind);
    MoveToFirstCell();
  } else if (const OoDesignColumnKind kind = DefaultColumnKindOf(id); kind != kColumnNone) {
    // 4. The column's keyword in or out of the default columns, stored at once.
    OoGeneralPrefs& prefs = GetGeneralPrefs();
    if (prefs.HasDefaultColumn(kind))
      prefs.RemoveDefaultColumn(kind);
    else
      prefs.AddDefaultColumn(kind);
  } else {
    // 5. The sorts.
    for (const SortItem& item : kSortItems) {
      // The keys are compared in pairs, and the one that matches gives the direction: 32823 sorts
      // by Design ID ascending, 32824 descending. A key found in no entry falls through without a
      // sort.
      if (id != item.ascending && id != item.descending) continue;
      OoController* controller = ControllerOf(GetWindow());
      // The cursor is taken off the grid while the rows change places and comes back after the
      // sort; a window that is not a grid is sorted without this.
      if (controller != nullptr) controller->Deactivate();
      m_table->SortBy(item.kind, -1, id == item.ascending);
      if (controller != nullptr) controller->ShowCursorIfFocused();
      break;
    }
  }
  // 6.
  SyncColumnChecks();
}

// Called after lead columns appear or vanish, when the old column index may stand for another
// column or for none.
void OoDesignView::MoveToFirstCell() {
  if (OoController* controller = ControllerOf(GetWindow())) controller->SetCurrentCell(OoGridCell{0, 0});
}

// The two palette toggles leave the sheet's content as it was, so they need no refresh; other keys
// get the base class's answer.
bool OoDesignView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (key.id == kKeyShowDesignTool || key.id == kKeyShowUndoViewer) return false;
  return OoView::NeedsRefreshAfter(key);
}

// Ignores a mode outside the three and a button that is already chosen. The page is told only
// while the palette exists; otherwise the linked m_modeButton carries the choice until LinkValues
// connects it.
void OoDesignView::SetModeButton(int mode) {
  if (mode < kDesignLayoutMode || mode > kColumnInfoSheetMode) return;
  const int button = kKeyModeLayout + mode;
  if (button == m_modeButton) return;
  m_modeButton = button;
  if (m_toolPage != nullptr) m_toolPage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(m_modeButton));
}

// The menu checks are linked to these ints and not to the table or the preferences, so this has to
// run after each change of columns, defaults, sort or mode, or the menus show the old state.
void OoDesignView::SyncColumnChecks() {
  const OoGeneralPrefs& prefs = GetGeneralPrefs();
  for (int i = 0; i < 9; ++i) {
    m_shown[i] = m_table->IsColumnShown(kFlagKinds[i]) ? 1 : 0;
    m_defaults[i] = prefs.HasDefaultColumn(kFlagKinds[i]) ? 1 : 0;
  }
  m_displayEnabled = GetMode() == kDesignLayoutMode ? 1 : 0;
  // The table's checks come in the slot order LinkValues uses: twice the column kind for
  // ascending, the next slot for descending. m_sortChecks needs a slot for each of them.
  const auto& checks = m_table->GetSortMenuChecks();
  for (std::size_t i = 0; i < checks.size(); ++i) m_sortChecks[i] = checks[i] ? 1 : 0;
}

// ---------------------------------------------------------------- menus, palettes, links

void OoDesignView::AddViewMenuItems(OoMenu& menu) {
  // The help texts are found by position, so each item that takes a command id must be followed at
  // once by its one text, in the order the ids are given out. A missing or extra text shifts the
  // help of all later items. The list is emptied first because the menu may be built again.
  m_helpTexts.clear();
  auto help = [this](const char* text) { m_helpTexts.emplace_back(text); };
  menu.AddRadioItem(kKeyDesignViewMode, "&Design Layout", 0);
  help("Show design matrix");
  menu.AddRadioItem(kKeyDesignViewMode, "Run Sh&eet", 1);
  help("Data collection sheet for experiments");
  menu.AddRadioItem(kKeyDesignViewMode, "&Column Info Sheet", 2);
  help("Show info about columns in design layout");
  menu.AddSeparator();
  menu.AddCheckItem(kKeyShowCellBorders, "Show Cell &Borders");
  help("Toggle cell borders on/off");
  menu.AddSeparator();
  menu.AddCheckItem(kKeyShowDesignTool, "Show Design &Tool");
  help("Toggle Design Tool on/off");
  menu.AddCheckItem(kKeyShowUndoViewer, "Show &Undo/Redo Viewer");
  help("Toggle Undo/Redo Viewer on/off");
  menu.AddSeparator();

  // A submenu starts at its parent's next command id and hands its own next id back before it is
  // attached. This keeps the ids in one unbroken run across the nested menus, as the help lookup
  // needs.
  OoMenu display(menu.GetNextCommandId());
  struct Check {
    int key;
    const char* text;
    const char* help;
  };
  const Check shown[] = {
      {1782, "&Std Order", "Show or hide Std Order column"},
      {1781, "&Design ID", "Show or hide Design ID column"},
      {1783, "&Block", "Show or hide Block column"},
      {1804, "&Group", "Show or hide Group column"},
      {1784, "&Run Order", "Show or hide Run Order column"},
      {1807, "B&uild Point Type",
       "Show or hide Build Point Type column. These are the point types selected when building Optimal designs. "
       "Examples: Model, Lack of Fit, Replicate."},
      {1780, "Space &Point Type",
       "Show or hide Space Point Type column. These point types indicate where in the design space the point is. "
       "Examples: Vertex, Center, Axial."},
      {1809, "Row Status", "Show or hide Row Status column"},
      {1793, "&Comments", "Comments columns"},
  };
  for (const Check& c : shown) {
    display.AddCheckItem(c.key, c.text);
    help(c.help);
  }
  display.AddKeyedCommand(kKeyDisplayAll, "Display &All");
  help("Show all columns");

  OoMenu defaults(display.GetNextCommandId());
  const Check defaultItems[] = {
      {1785, "&Std Order", "Show or hide Std Order column for new designs"},
      {1787, "&Design ID", "Show or hide Design ID column for new designs"},
      {1850, "&Block", "Show or hide Block column"},
      {1855, "&Group", "Show or hide Group column"},
      {1786, "&Run Order", "Show or hide Run Order column for new designs"},
      {1808, "B&uild Point Type", "Show or hide Build Point Type column for new designs"},
      {1789, "Space &Point Type", "Show or hide Space Point Type column for new designs"},
      {1810, "Row &Status", "Show or hide Row Status column for new designs"},
      {1794, "&Comments", "Show or hide Comments column for new designs"},
  };
  for (const Check& c : defaultItems) {
    defaults.AddCheckItem(c.key, c.text);
    help(c.help);
  }
  display.SetNextCommandId(defaults.GetNextCommandId());
  display.AddSubmenu(defaults, "De&faults");
  display.AddSeparator();

  OoMenu sort(display.GetNextCommandId());
  for (const SortItem& item : kSortItems) {
    OoMenu direction(sort.GetNextCommandId());
    direction.AddCheckItem(item.ascending, "&Ascending");
    // The joined string is a temporary, which is fine here because the list stores its own copy of
    // the text before the statement ends.
    help(("Sort rows ascending by " + std::string(item.helpName)).c_str());
    direction.AddCheckItem(item.descending, "&Descending");
    help(("Sort rows descending by " + std::string(item.helpName)).c_str());
    sort.SetNextCommandId(direction.GetNextCommandId());
    sort.AddSubmenu(direction, item.text);
  }
  display.SetNextCommandId(sort.GetNextCommandId());
  display.AddSubmenu(sort, "S&ort");

  menu.SetNextCommandId(display.GetNextCommandId());
  menu.AddSubmenu(display, "D&isplay Columns");

  AddPopOutAndBarItems(menu);
}

std::string OoDesignView::GetHelpMessage(int id) {
  if (id == kCmdPopOutView) return "Copies the current view to a separate window";
  // Menu command ids count from 1000 in the order AddViewMenuItems pushed the texts. Id 1003 gives
  // position 3, the cell borders text; id 1025 gives position 25, the ascending sort by Std Index,
  // after 6 main, 10 display and 9 default texts.
  const int position = id - 1000;
  if (position >= 0 && position < static_cast<int>(m_helpTexts.size()))
    return m_helpTexts[static_cast<std::size_t>(position)];
  return "Missing help message";
}

void OoDesignView::CreateToolboxes() {
  // Does nothing when the palettes exist, so a second call neither doubles them nor replaces
  // m_toolPage.
  if (!GetToolboxes().empty()) return;
  OoViewChoiceList choices;
  choices.Add("Design Layout", kKeyModeLayout, 3432, false);
  choices.Add("Run Sheet", kKeyModeRunSheet, 3441, false);
  choices.Add("Column Info Sheet", kKeyModeColumnInfo, 3430, false);
  // A copy is itself a pop-out and does not offer to make another.
  if (!IsCopy()) choices.Add("Pop-Out View", kCmdPopOutView, 3426, true);
  OoToolbox* tool = CreateToolbox(GetHostPane(), kDesignToolId, "Design Tool");
  m_toolPage = new OoViewMenuChoices(GetHostPane(), choices);
  tool->AddPage(m_toolPage, "Design Tool");
  AddToolbox(tool);

  OoToolbox* undo = CreateToolbox(GetHostPane(), kUndoViewerId, "Undo/Redo Viewer");
  // This pointer shares its reference count with m_table but points at the table's undo manager
  // part, so the viewer follows the history of the very table the sheet edits.
  std::shared_ptr<OoUndoManager> manager(m_table, m_table.get());
  undo->AddPage(new OoUndoRedoListDialog(GetHostPane(), manager), "Undo/Redo List");
  AddToolbox(undo);
}

void OoDesignView::HideToolboxes() {
  // Cleared before the palettes go, so that SetModeButton cannot write to a page that no longer
  // exists.
  m_toolPage = nullptr;
  OoView::HideToolboxes();
}

// Connects menu and palette keys to ints: tag 0 carries an item's value, the "enab" tag whether it
// is enabled. The links keep addresses, so the ints must stay in place as long as the links are
// used. Those in m_settings are shared with other design views, those in the view are its own.
void OoDesignView::LinkValues() {
  const OoPropertyKey enab = OoPropertyKey(0, "enab");
  auto enabled = [&](int key) { return OoPropertyKey(key, enab.tag); };
  LinkValue(OoPropertyKey(kKeyDesignViewMode, 0), OoLink(&m_modeValue));
  LinkValue(OoPropertyKey(kKeyShowCellBorders, 0), OoLink(&m_settings.showCellBorders));
  LinkValue(enabled(kKeyShowCellBorders), OoLink(&m_settings.cellBordersEnabled));
  for (int i = 0; i < 9; ++i) {
    LinkValue(OoPropertyKey(kShowKeys[i], 0), OoLink(&m_shown[i]));
    LinkValue(enabled(kShowKeys[i]), OoLink(&m_displayEnabled));
    LinkValue(OoPropertyKey(kDefaultKeys[i], 0), OoLink(&m_defaults[i]));
    LinkValue(enabled(kDefaultKeys[i]), OoLink(&m_displayEnabled));
  }
  LinkValue(enabled(kKeyDisplayAll), OoLink(&m_displayEnabled));
  for (int k = 0; k < 9; ++k) {
    const SortItem& item = kSortItems[k];
    // Each column kind owns two neighbouring slots, found from the kind and not from the menu
    // position, since the sort menu lists the kinds in an order of its own.
    const int slot = 2 * static_cast<int>(item.kind);
    LinkValue(OoPropertyKey(item.ascending, 0), OoLink(&m_sortChecks[slot]));
    LinkValue(OoPropertyKey(item.descending, 0), OoLink(&m_sortChecks[slot + 1]));
    LinkValue(enabled(item.ascending), OoLink(&m_displayEnabled));
    LinkValue(enabled(item.descending), OoLink(&m_displayEnabled));
  }
  // The menu item and the palette itself are linked to the same int, so showing or closing the
  // palette and ticking the item stay in step. The undo viewer below works the same way.
  for (int key : {kKeyShowDesignTool, kDesignToolId}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&m_settings.showDesignTool));
    LinkValue(enabled(key), OoLink(&m_settings.designToolEnabled));
  }
  for (int key : {kKeyShowUndoViewer, kUndoViewerId}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&m_settings.showUndoViewer));
    LinkValue(enabled(key), OoLink(&m_settings.undoViewerEnabled));
  }
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&m_modeButton));
  SetModeButton(GetMode());
}

// A reload takes the document's design into the table again and replaces what the table held, so
// the checks are read afresh. A copy skips the history check because its table is not the study's
// run sheet. The inner block ends the wait cursor before the base class shows the palettes.
void OoDesignView::ShowToolboxes(bool reload) {
  {
    OoWaitCursor wait;
    if (reload) {
      // The study's history fits the design only as the sheet left it.
      if (!m_copy) m_document.CheckEditHistory();
      m_table->AssignFromDesign(m_document.GetDesign());
      SyncColumnChecks();
    }
  }
  OoView::ShowToolboxes(reload);
}

void OoDesignView::PushColumnChecks() {
  SyncColumnChecks();
  GetUIManager().PushAll();
}

// A push request first refreshes the ints and then goes on to the base class, so that it sends
// current values. The refit message is fully handled here.
bool OoDesignView::OnViewMessage(int message, void* parameter) {
  if (message == kViewMsgPushValues) SyncColumnChecks();
  if (message == kViewMsgStudyRefitted) {
    TakeStudyAgain();
    return true;
  }
  return OoView::OnViewMessage(message, parameter);
}

// ---------------------------------------------------------------- leave checks

bool OoDesignView::HasPendingEdit() {
  // An edit is pending while the editor holds one or when the table has been modified, even if the
  // window itself reports nothing.
  OoPrintableWindow* window = GetWindow();
  if (window != nullptr && window->HasPendingEdit()) return true;
  return m_table->IsModified();
}

// Runs the leave checks in turn and answers false as soon as one keeps the user on the sheet. The
// order matters: run orders have to be complete before groups can be judged against them, and both
// before the points are checked. The layout pointer is null in the two sheet modes, so steps that
// touch the editor are skipped there.
bool OoDesignView::CommitPendingEdit(bool warn) {
  OoWaitCursor wait;
  m_commitChangedStudy = false;
  OoPrintableWindow* window = GetWindow();
  auto* layout = dynamic_cast<OoDesignLayout*>(window);
  // 1. The window's own checks.
  if (window != nullptr) {
    if (window->HasPendingEdit() && !window->CanLeave()) return false;
    if (!window->CommitPendingEdit(warn)) return false;
  }
  OoDesign& design = m_table->GetDesign();
  // 2. Run orders 0, 1, 2, ... without gaps.
  if (!design.AreRunOrdersComplete()) {
    if (layout != nullptr) layout->PrepareForEdit();
    OoRunProbSetup chooser;
    const int answer = chooser.DoModalWithParent(window != nullptr ? window->GetPeer() : nullptr, kOkCancel);
    // Only answer 1 goes on to repair the run orders; any other answer returns to the sheet with
    // them unchanged.
    if (answer != 1) {
      if (window != nullptr) window->Activate();
      return false;
    }
    if (chooser.GetChoice() == kRunOrderResequence)
      m_table->ResetRunOrder();
    else
      m_table->Randomize(kRandomizeWholeDesign, kRandomizeByBlock);
    if (layout != nullptr) layout->ReloadEditor();
    if (window != nullptr) {
      window->Activate();
      if (layout != nullptr) layout->RedrawAll();
    }
  }
  // 3. Groups in run order.
  if (!design.AreGroupsInRunOrder()) {
    QueueMessage(kMsgGroupOrderNotSequential);
    // This step ends in false whichever answer is given. After a yes the groups are renumbered and
    // the rows sorted by run order, and the user sees the result before leaving again, when all
    // the checks start over.
    if (AskQueuedMessage(kYesNo) == 1) {
      if (layout != nullptr) {
        const OoTableExtent extent = m_table->GetExtent();
        // The record covers the full extent of the table and is pushed before the groups and rows
        // change. It needs the layout grid, so none is made in the other modes.
        m_table->Add(std::make_unique<OoRandomizeRunsUndo>("Reordered groups", layout, m_table.get(),
                                                           OoRect{0, 0, extent.columns, extent.rows}, false, 0));
      }
      design.RenumberGroups();
      m_table->SortBy(kColumnRunOrder, -1, true);
      // The rows and groups moved under the editor: it shows its cell again,
      // so that its old text is not taken for an edit.
      if (layout != nullptr) layout->ReloadEditor();
      if (window != nullptr) {
        window->Activate();
        if (layout != nullptr) layout->RedrawAll();
      }
    }
    return false;
  }
  // 4. Mixture runs that break the constraints are completed.
  OoIndex infeasible;
  // The check comes first in the condition because it fills the list of runs. Runs of a design
  // without mixture components are left as they are and do not stop the user from leaving.
  if (!m_document.CheckRunFeasibility(*m_table, infeasible) && design.HasMixtureComponents()) {
    OoDesign& stored = m_document.GetDesign();
    for (int run : infeasible) {
      const OoFloatArray before = design.GetRunPointArray(run);
      OoFloatArray point = before;
      bool adjusted = false;
      design.CompleteAndCheckPoint(point, before, adjusted);
      if (!adjusted) continue;
      double moved = 0.0;
      // The straight-line distance between old and new point tells a real move from rounding. Two
      // components each off by 1e-12 give about 1.4e-12, below the tolerance; shifts of 0.1 and
      // -0.1 give about 0.14 and count as a change.
      for (std::size_t i = 0; i < point.size() && i < before.size(); ++i) {
        const double d = point[i] - before[i];
        moved += d * d;
      }
      const bool changed = std::sqrt(moved) > kPointMoveTolerance;
      // The table's rows are display rows: find the run's row.
      const OoIndex& rows = m_table->GetRowMap();
      // The row map gives the run shown in each row, so it is searched backwards: with a map of 2,
      // 0, 1 the point of run 0 goes to row 1.
      for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        if (rows[static_cast<std::size_t>(row)] == run) m_table->SetRunPoint(point, row);
      // The flags are set on the table's design and on the document's; the point itself reaches
      // the document later, when the table is applied.
      for (OoDesign* d : {&design, &stored}) {
        for (int f = 0; f < d->GetFactorCount(true); ++f) {
          d->GetFactor(f)->SetChangeFlag(1, true);
          d->GetFactor(f)->SetChangeFlag(2, changed);
        }
      }
    }
  }
  // Read before the flags are cleared below, since afterwards the table no longer knows of these
  // edits. m_editedSinceWriteBack keeps the fact across several commits until CanClose has written
  // the table back, which stops TakeStudyAgain from overwriting committed edits.
  m_commitChangedStudy = m_table->HasEditsSinceClear();
  m_editedSinceWriteBack = m_editedSinceWriteBack || m_commitChangedStudy;
  m_table->ClearChangeFlags();
  return true;
}

void OoDesignView::TakeStudyAgain() {
  // Only a sheet whose edits are all in the study: an edit still in the
  // sheet alone is written back first, when the sheet is left.
  OoPrintableWindow* window = GetWindow();
  if ((window != nullptr && window->HasPendingEdit()) || m_editedSinceWriteBack || m_table->HasEditsSinceClear())
    return;
  // Setting up the table may choose its lead columns anew, so the set shown now is kept and put
  // back if it differs.
  const std::set<OoDesignColumnKind> shown = m_table->GetLeadColumns();
  m_document.SetUpDesignTable(*m_table);
  if (m_table->GetLeadColumns() != shown) m_table->SetColumnSelection(shown, true);
}

bool OoDesignView::CanClose() {
  OoWaitCursor wait;
  OoPrintableWindow* window = GetWindow();
  if (window != nullptr && window->HasPendingEdit()) window->CanLeave();
  // A sheet with no edit since it was last written back holds an older copy
  // of the study: what the study gained since (the chosen models a save
  // fitted again) must not be written over. The sheet is taken again from
  // the study first, its shown columns kept.
  TakeStudyAgain();
  m_document.ApplyDesignTable(*m_table);
  m_table->ClearChangeFlags();
  m_document.UpdateAfterRunChanges(false);
  // Set up again because the update after the run changes may have altered the study, and the
  // table should match it before the sheet counts as unedited.
  m_document.SetUpDesignTable(*m_table);
  m_editedSinceWriteBack = false;
  OoView::CanClose();
  return true;
}

// ---------------------------------------------------------------- Design Tools commands

int OoDesignView::CountFreeUnits(const OoDesign& design) {
  const int runs = design.GetRunCount();
  const int responses = design.GetResponseCount();
  // One response with a value is enough for a row to count as used; a design without responses has
  // only empty rows.
  auto hasValue = [&](int row) {
    for (int r = 0; r < responses; ++r) {
      OoValue value;
      design.GetResponse(r)->GetRunValue(row, value);
      if (!IsMissing(value.ToDouble())) return true;
    }
    return false;
  };
  if (design.HasHardToChangeFactors(0)) {
    std::map<int, bool> groupHasData;
    for (int row = 0; row < runs; ++row) {
      // The lookup enters a group as empty when it is first met, so groups that never get a value
      // are counted too.
      bool& any = groupHasData[design.GetRunGroup(row)];
      any = any || hasValue(row);
    }
    int empty = 0;
    for (const auto& [group, any] : groupHasData)
      if (!any) ++empty;
    return empty - 1;
  }
  int empty = 0;
  for (int row = 0; row < runs; ++row)
    if (!hasValue(row)) ++empty;
  return empty;
}

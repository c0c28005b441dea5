/*
 * Runs the constraint sheet and the tool that adds a constraint from a vertex. The page edits a
 * table rather than the caller's list: activation loads the table, and OnApply stores it back
 * after the controls and the open cell have been accepted. The tool works on the stored list, so
 * the page is applied before it opens and reloaded after it succeeds. The grid exists only once
 * the page has a window, and the methods that use it allow for its absence.
 */
#include "ui/views/build/constraints/OoConstraintPage.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/constraints/OoConstraintTable.h"
#include "ui/views/build/constraints/OoConstraintToolDialog.h"

#include <utility>

namespace {

// WS_VSCROLL | WS_HSCROLL.
constexpr std::uint32_t kGridScrollStyles = 0x300000u;
constexpr int kLowWidth = 80;
constexpr int kTextWidth = 200;
constexpr int kHighWidth = 80;
constexpr std::uint8_t kPrintOptionOn = 1;
// Frame buttons OK, Cancel and Help; message buttons Yes and No.
constexpr int kOkCancelHelp = 3;
constexpr int kYesNo = 2;
constexpr const char* kSheetCaption = "Edit Constraints";
constexpr const char* kPageTitle = "Inequalities";
constexpr const char* kToolCaption = "Constraint Tool";

// The hook lives in a function-local static, so it is created at first use and shared by every
// sheet until it is replaced.
std::function<void(OoPropertySheet&, OoConstraintPage&)>& SheetStartHook() {
  static std::function<void(OoPropertySheet&, OoConstraintPage&)> hook;
  return hook;
}

std::function<void(OoFrameDialog&, OoConstraintToolDialog&)>& ToolStartHook() {
  static std::function<void(OoFrameDialog&, OoConstraintToolDialog&)> hook;
  return hook;
}

}  // namespace

OoConstraintPage::OoConstraintPage(DoubleConstraintList& constraints, OoFactorTable& factors, int factorCount,
                                   int first, int boundary)
    : OoSmartPage(kPageTitle, kConstraintPageTemplate),
      m_constraints(constraints),
      m_factors(factors),
      m_table(std::make_shared<OoConstraintTable>(constraints, factors, kConstraintTableRows, factorCount, first,
                                                  boundary)) {
  m_table->notifier.SetListener(this);
  // A non-empty range from first to boundary means mixture components. With offset 0 and a group
  // size of 3 it is 0 to 3, so the tool button is hidden; with size 0 both ends are equal and the
  // button stays.
  if (first < boundary) {
    m_toolShown = 0;
    helpId = kMixtureConstraintHelpId;
  }
}

// The grid shares ownership of the table, which could therefore outlive the page; clearing the
// listener keeps it from notifying a destroyed page.
OoConstraintPage::~OoConstraintPage() { m_table->notifier.SetListener(nullptr); }

void OoConstraintPage::DefineLinks(OoControlLinks& pageLinks) {
  pageLinks.Add({OoPropertyKey(kConstraintToolButton, "show"), OoLink(&m_toolShown)});
}

bool OoConstraintPage::Validate(OoControlLinks& /*links*/, int what) {
  if (what > 1) m_modified = true;
  if (what == kConstraintToolButton) OpenConstraintTool();
  if (what == kClearConstraintsButton) ClearAll();
  return true;
}

void OoConstraintPage::AttachControls() {
  OoSmartPage::AttachControls();
  wxWindow* page = GetWindow();
  // Without a window there is no parent for the grid, and a repeated call must not create a second
  // one.
  if (page == nullptr || m_grid != nullptr) return;
  // The grid takes over the rectangle and the id of the template's control, which is then hidden.
  const OoRect place = GetControlRect(kConstraintGridId);
  SetValue(OoPropertyKey(kConstraintGridId, "show"), OoValue(0));
  auto* grid = new OoGridEdit(page, kConstraintGridId, m_table, kConstraintPageName);
  grid->AddStyleBits(kGridScrollStyles);
  // Escape in a cell only leaves that cell: the rows typed stay.
  grid->SetEscapeStaysInCell(true);
  OoWindowSpec spec = grid->GetSpec();
  spec.id = kConstraintGridId;
  spec.rect = place;
  // If the window cannot be made, m_grid stays null and the page goes on without a grid.
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  m_grid = grid;
  OoController& controller = grid->Controller();
  controller.HideCursor();
  controller.SetColumnWidths({kLowWidth, kTextWidth, kHighWidth}, false);
  grid->SetPrintOption(kPrintOptionOn);
  grid->SetBounds(place, true);
  ShowWnd(*grid, 4);
  // The cast gives null when the control is absent or of another type, and the grid then simply
  // has no tab link.
  if (auto* helper = dynamic_cast<OoTabHelper*>(FindControl(kConstraintTabHelper))) {
    helper->SetForwardWindow(grid->GetPeer());
    controller.prevWindow = helper;
    controller.homeEntryWindow = helper;
  }
  SetCommandTarget(grid);
}

bool OoConstraintPage::OnSetActive() {
  // The table is filled before the grid is told to follow it, otherwise the grid would show the
  // old rows.
  m_table->LoadFromConstraints(m_constraints);
  ReloadGrid();
  return OoSmartPage::OnSetActive();
}

bool OoConstraintPage::OnApply() {
  if (!Validate(1)) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  // A refused edit shows its own message.
  if (m_grid != nullptr && !m_grid->CanLeave()) return false;
  if (!m_table->StoreConstraints(m_constraints)) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  m_modified = false;
  return OoSmartPage::OnApply();
}

void OoConstraintPage::Notify(const OoPropertyKey& key) {
  if (key.id == kConstraintGridId) {
    m_modified = true;
    return;
  }
  OoSmartPage::Notify(key);
}

void OoConstraintPage::ReloadGrid() {
  if (m_grid == nullptr) return;
  m_grid->OnViewCommand(kCommandSyncToTable);
}

void OoConstraintPage::ClearAll() {
  // With no expression in the table there is nothing to confirm, so the question is skipped.
  if (!m_table->HasExpressions()) return;
  // A pending edit is finished first, so that it is cleared with the rest.
  if (m_grid != nullptr && !m_grid->CommitWithUndo()) return;
  QueueMessage(kMsgConfirmClearConstraints);
  if (AskQueuedMessageOver(GetWindow(), kYesNo) != 1) return;
  // The cursor is hidden while the rows are emptied and returns to the first cell at the end.
  if (m_grid != nullptr) m_grid->Controller().HideCursor();
  const OoTableExtent extent = m_table->GetExtent();
  // ClearSelection works on the current range, so the range is first stretched over the whole
  // table and afterwards reset to empty.
  m_table->SetRange(OoRect{0, 0, extent.columns, extent.rows});
  m_table->ClearSelection();
  m_table->SetRange(OoRect{0, 0, 0, 0});
  // Drops messages still queued from the clearing, so that they do not turn up with a later one.
  ClearMessageQueue();
  if (m_grid == nullptr) return;
  m_grid->Controller().MoveCursorTo({0, 0});
  ReloadGrid();
}

void OoConstraintPage::OpenConstraintTool() {
  // If the rows are refused, OnApply has already reported it and the tool does not open.
  if (!OnApply()) return;
  if (RunConstraintTool(GetWindow(), *m_table) != 1) return;
  // The tool's constraint went into the list, so the table has to be read again to show it.
  m_table->LoadFromConstraints(m_constraints);
  ReloadGrid();
}

bool RunConstraintSheet(DoubleConstraintList& constraints, OoFactorTable& factors, int factorCount, int offset,
                        int groupSize) {
  OoPropertySheet sheet(kSheetCaption, GetActiveOrMainWindow());
  sheet.SetApplyButton(false);
  // The boundary is the index just past the mixture group: offset 2 with a group size of 3 gives
  // 5.
  OoConstraintPage page(constraints, factors, factorCount, offset, offset + groupSize);
  sheet.AddPage(page);
  // Has to be called before DoModal, which returns only when the sheet has ended.
  if (SheetStartHook()) SheetStartHook()(sheet, page);
  return sheet.DoModal() == 1;
}

int RunConstraintTool(wxWindow* parent, OoConstraintTable& table) {
  OoConstraintToolDialog tool(nullptr, table, table.GetFactorTable());
  // A page without a window passes null, and the active or main window then serves as parent.
  OoFrameDialog frame(parent != nullptr ? parent : GetActiveOrMainWindow(), kToolCaption, kOkCancelHelp);
  frame.SetHelpId(kConstraintToolHelpId);
  frame.SetContent(&tool);
  if (ToolStartHook()) ToolStartHook()(frame, tool);
  return frame.RunModal();
}

// Replaces the previous hook; an empty function turns it off, because the caller tests it before
// use.
void SetConstraintSheetStartHook(std::function<void(OoPropertySheet&, OoConstraintPage&)> hook) {
  SheetStartHook() = std::move(hook);
}

void SetConstraintToolStartHook(std::function<void(OoFrameDialog&, OoConstraintToolDialog&)> hook) {
  ToolStartHook() = std::move(hook);
}

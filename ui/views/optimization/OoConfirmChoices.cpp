/*
 * Connects the confirmation settings to their controls and lets the run results be typed into a
 * grid. A changed control writes its linked field, Validate corrects and applies it and sets the
 * changed flag, and the tool page passes the key on only when that flag is set. The grid compares
 * a cell before and after the cursor leaves it and notifies its page of a difference. The entry
 * page owns the order of a reload: typed text is committed to the table, the table stores it, and
 * only then is the point of the shared factor settings loaded.
 */
#include "ui/views/optimization/OoConfirmChoices.h"

#include "design/tables/OoConfirmationDataTable.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/optimization/PredictionSetup.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/desktop/HelpTopics.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/WindowEvents.h"
#include "ui/toolkit/grid/OoController.h"

#include <algorithm>
#include <utility>

namespace {

// Stands in for a missing alpha in Validate; the view, when it reads a missing alpha from the
// table, takes the significance threshold of the math preferences instead.
constexpr double kDefaultAlpha = 0.05;

}  // namespace

// ---------------------------------------------------------------- the choices

OoConfirmChoices::OoConfirmChoices(PredictionSetup& setup, std::shared_ptr<OoConfirmationDataTable> data)
    : OoSmartObject("Confirmation Tool", kConfirmChoicesTemplate), prediction(setup), table(std::move(data)) {
  // The combo counts from 0 and the side from 1, so side 3 becomes index 2; the clamp keeps an
  // unset side such as 0 at index 0.
  sideIndex = std::clamp(prediction.side, 1, 3) - 1;
  showPoints = table && table->GetDataSetCount() > 0 ? 1 : 0;
}

// The links take the addresses of fields here and in the prediction setup, so both must outlive
// the page. The side combo is linked to sideIndex, not to the side itself, and Validate translates
// between them. One showPoints flag drives the point combo and its label, so they appear and
// vanish together.
void OoConfirmChoices::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kConfirmSideCombo, "list"), OoLink(&prediction.sideChoices)});
  links.Add({OoPropertyKey(kConfirmSideCombo), OoLink(&sideIndex)});
  links.Add({OoPropertyKey(kConfirmAlphaEdit), OoLink(&prediction.confirmationAlpha)});
  links.Add({OoPropertyKey(kConfirmRunsEdit), OoLink(&prediction.n)});
  links.Add({OoPropertyKey(kConfirmPointCombo, "list"), OoLink(&prediction.runIdChoices)});
  links.Add({OoPropertyKey(kConfirmPointCombo, "stng"), OoLink(&prediction.runIdText)});
  links.Add({OoPropertyKey(kConfirmPointCombo, "show"), OoLink(&showPoints)});
  links.Add({OoPropertyKey(kConfirmPointLabel, "show"), OoLink(&showPoints)});
}

bool OoConfirmChoices::Validate(OoControlLinks& links, int what) {
  // Cleared on entry, so reasons 0 and 1, the help button and unknown ids leave nothing for the
  // page to pass on.
  changed = false;
  switch (what) {
    case 0:
      if (prediction.side < 1 || prediction.side > 3) prediction.side = kPredictionTwoSided;
      sideIndex = prediction.side - 1;
      break;
    case 1:
      if (prediction.side < 1 || prediction.side > 3) prediction.side = kPredictionTwoSided;
      // Missing is tested before the clamp, because a missing value has no place in the range. A
      // real value is pulled to the nearest bound: 1.5 becomes 0.9999.
      if (IsMissing(prediction.confirmationAlpha))
        prediction.confirmationAlpha = kDefaultAlpha;
      else
        prediction.confirmationAlpha =
            std::clamp(prediction.confirmationAlpha, kConfirmLowestAlpha, kConfirmHighestAlpha);
      if (prediction.n < 1 || prediction.n > kConfirmMostRuns) prediction.n = 1;
      break;
    // Counts as a change even when the same point is picked again or the button is pressed twice,
    // so the command still reaches the view.
    case kConfirmPointCombo:
    case kConfirmEnterData:
      changed = true;
      break;
    case kConfirmSideCombo: {
      // Index 2 gives side 3; an index of -1, a combo without a selection, gives 0 and is clamped
      // to 1.
      const int side = std::clamp(sideIndex + 1, 1, 3);
      // Compared before the assignment below, which would otherwise make the two equal. The
      // preference is saved even if the side stayed the same.
      changed = prediction.side != side;
      prediction.side = side;
      prediction.sideChosen = true;
      OoMathPrefs& math = GetMathPrefs();
      math.SetValue(OoMathPrefs::kIntervalBound, OoValue(BoundSideName(side)));
      SaveRememberedOption(math, OoMathPrefs::kIntervalBound);
      break;
    }
    case kConfirmAlphaEdit:
      if (IsMissing(prediction.confirmationAlpha)) prediction.confirmationAlpha = kDefaultAlpha;
      CheckRealInRange(links, prediction.confirmationAlpha, kConfirmLowestAlpha, kConfirmHighestAlpha);
      changed = true;
      break;
    case kConfirmRunsEdit:
      if (prediction.n == kMissingInt) prediction.n = 1;
      CheckIntInRange(links, prediction.n, 1, kConfirmMostRuns);
      // The table gets its new row count before the key is passed on, so the view only has to lay
      // out the grid again.
      if (table) table->SetRowCount(prediction.n);
      changed = true;
      break;
    case kConfirmHelpButton:
      ShowPopupHelp(kConfirmChoicesTemplate);
      break;
    default:
      break;
  }
  showPoints = table && table->GetDataSetCount() > 0 ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- the Confirmation Tool page

OoConfirmationDlg::OoConfirmationDlg(OoConfirmChoices& choices, wxWindow* parent)
    : OoSmartToolPage(choices, parent, kConfirmChoicesTemplate), m_choices(choices) {}

void OoConfirmationDlg::PassOn(const OoPropertyKey& key) {
  // Relies on Validate having run for this key, since changed holds the outcome of the latest call
  // only.
  if (!m_choices.changed) return;
  // The chosen point's settings come first, so that the command that
  // follows stores and loads at them.
  if (key.id == kConfirmPointCombo) Broadcast(kMsgConfirmPointChosen, nullptr);
  OoSmartToolPage::PassOn(key);
}

// ---------------------------------------------------------------- the grid of the runs

OoRunDataEdit::OoRunDataEdit(wxWindow* parent, std::shared_ptr<OoConfirmationDataTable> table)
    : OoGridEdit(parent, kRunDataEditId, table, "OoRunDataEdit"), m_table(std::move(table)) {}

// The lower bound is tested before the cast, which would turn -1 into a huge index. Columns beyond
// the flags are read-only: with three flags, column 3 gives false.
bool OoRunDataEdit::IsEditableColumn(int column) const {
  if (!m_table) return false;
  const auto& flags = m_table->GetColumnFlags();
  return column >= 0 && static_cast<std::size_t>(column) < flags.size() && flags[static_cast<std::size_t>(column)];
}

void OoRunDataEdit::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor) return;
  if (IsEditableColumn(cell.column))
    cellCursor->SwitchToEditText();
  else
    cellCursor->SwitchToStaticText();
}

// A read-only column still answers 1 while the grid is editable; BeginCellEdit then gives its cell
// the static text instead of an editor.
int OoRunDataEdit::CanEditCell(const OoGridCell& cell) {
  if (!editable) return 0;
  return IsEditableColumn(cell.column) ? OoGridEdit::CanEditCell(cell) : 1;
}

bool OoRunDataEdit::EraseCursor(const OoGridCell& cell) {
  // Read before the base call, which may write the typed text into the table; afterwards the old
  // value would be lost.
  const OoValue before = CellValue(cell);
  const bool erased = OoGridEdit::EraseCursor(cell);
  TellIfChanged(cell, before);
  return erased;
}

bool OoRunDataEdit::MoveCursor(const OoGridCell& from, const OoGridCell& to) {
  const OoValue before = CellValue(from);
  const bool moved = OoGridEdit::MoveCursor(from, to);
  // The cell that was left is compared, not the one entered, because only the former can have
  // taken typed text.
  TellIfChanged(from, before);
  return moved;
}

// A cell outside the table's extent gives a default OoValue instead of reaching the table; with 3
// rows, row 3 is already outside.
OoValue OoRunDataEdit::CellValue(const OoGridCell& cell) const {
  OoValue value;
  if (m_table && cell.column >= 0 && cell.row >= 0 && cell.column < m_table->GetExtent().columns &&
      cell.row < m_table->GetExtent().rows)
    m_table->GetCell(cell.column, cell.row, value);
  return value;
}

void OoRunDataEdit::TellIfChanged(const OoGridCell& cell, const OoValue& before) {
  if (CellValue(cell) == before) return;
  if (OoNotify* listener = GetListener()) listener->Notify(OoPropertyKey(kRunDataEditId, 0));
}

// ---------------------------------------------------------------- the Confirmation Data page

OoDataEntryDlg::OoDataEntryDlg(wxWindow* parent, std::shared_ptr<OoConfirmationDataTable> table,
                               OoFactorSettings& settings)
    : OoToolDialog(parent, kDataEntryTemplate), m_table(std::move(table)), m_settings(settings) {}

void OoDataEntryDlg::AttachControls() {
  OoToolDialog::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr || !m_table) return;
  // The page can be attached again. The old grid is taken out of the control list before it is
  // destroyed, so the list never holds a dead pointer.
  if (m_grid != nullptr) {
    std::erase(controls, static_cast<OoWnd*>(m_grid));
    m_grid->Destroy();
    m_grid = nullptr;
  }
  auto* grid = new OoRunDataEdit(page, m_table);
  grid->SetListener(this);
  if (grid->CreateWnd(nullptr) == 0) {
    // m_grid is still null here, so after a failed creation the other methods simply find no grid.
    delete grid;
    return;
  }
  m_grid = grid;
  controls.push_back(m_grid);
  SetCommandTarget(m_grid);
  FitGrid();
}

// The grid takes on the table's present rows and columns first, because its wanted size depends on
// them. The page is then sized to the result, at most 400 each way, and the grid fills it from the
// corner.
void OoDataEntryDlg::FitGrid() {
  if (m_grid == nullptr) return;
  m_grid->SyncToTable(false, false);
  const OoSize size = m_grid->AdjustSize(OoSize{kDataEntryMaxSize, kDataEntryMaxSize});
  if (OoWnd* page = OoWnd::FromPeer(GetWindow())) SizeWindowTo(*page, size);
  m_grid->SetBounds(OoRect{0, 0, size.width, size.height}, true);
}

bool OoDataEntryDlg::OnResize(const OoRect& client) {
  const bool handled = OoToolDialog::OnResize(client);
  if (m_grid != nullptr) {
    m_grid->SetBounds(client, true);
    m_grid->SyncToTable(false, false);
  }
  return handled;
}

void OoDataEntryDlg::OnOKCommand() {
  // Enter in a run's cell is the grid's Enter: the value is stored (a refused
  // one is told and stays in the cell) and the next run's cell opens with its
  // text selected, so that the runs can be typed down the column.
  if (m_grid != nullptr && m_grid->Controller().IsCursorShown()) {
    m_grid->Controller().OnKey(OoKeyEvent{kKeyReturn, OoKeyEvent::kKeyDown, false, false});
    return;
  }
  OoToolDialog::OnOKCommand();
}

void OoDataEntryDlg::Notify(const OoPropertyKey& key) {
  if (key.id == kStoreAndReloadKey) {
    if (m_grid != nullptr) {
      // Text still in the cell editor is not in the table yet, so it is committed before
      // StoreCurrentData. The cursor is hidden before SelectPoint puts another point's values
      // under it.
      m_grid->CommitWithUndo();
      m_grid->OnViewCommand(kCommandHideCellCursor);
    }
    if (m_table) {
      m_table->StoreCurrentData();
      m_table->SelectPoint(m_settings);
    }
    FitGrid();
    return;
  }
  if (key.id == 0) {
    FitGrid();
    return;
  }
  OoToolDialog::Notify(key);
}

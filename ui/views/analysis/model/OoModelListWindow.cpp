/*
 * Shows the candidate terms of a model as a grid and turns keys, mouse clicks and the popup menu
 * into moves of terms between the model, the forced terms, the second (excluded) list and error.
 * Input handlers gather rows and run one term operation per row; the operation changes the shared
 * OoModelEditData and reports through NotifyOrderChange to the listeners. m_flags, one selection
 * flag per row, is written by the controller and read when a batch is gathered, so it has to keep
 * step with the table's rows. Operations called with sorted false only append, and their caller
 * has to sort the list once the batch is done.
 */
#include "ui/views/analysis/model/OoModelListWindow.h"

#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/analysis/OoEffectsTable.h"
#include "reports/analysis/OoModelTable.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWindow.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int kTermListControlId = 100;
constexpr const char* kWideLabel = "ABCDEFGHJKLMNOP";
// Has to equal the length of kWideLabel (A to H and J to P, 8 + 7 = 15), because SetColumnLayout
// measures only labels longer than this.
constexpr std::size_t kWideLabelLength = 15;
constexpr int kStatusColumnWidth = 16;
constexpr int kLeastRowHeight = 16;
// Grid key answer: arrow keys and characters.
constexpr int kWantsArrowsAndChars = 129;
// Command ids of the "Switch Alias" items.
constexpr int kFirstAliasCommand = 2001;
constexpr int kEditSelectAllCommand = 57642;

// The buffer holds the fixed words and the longest int with room to spare, and snprintf would cut
// the text rather than overrun it.
std::string ProgressLine(int count) {
  char text[96];
  std::snprintf(text, sizeof text, "Changing selection models for %d terms.", count);
  return text;
}

// A term into the model: sorted into place, or summed at the end for a batch
// that sorts once afterwards.
void AddToModel(OoModelEditData& data, const OoModelTerm& term, bool sorted) {
  if (sorted)
    data.AddTerm(term);
  else
    data.AddTermSummed(term);
}

// A term into the excluded (second) list, sorted or quietly at the end.
void AddToExcluded(OoModelEditData& data, const OoModelTerm& term, bool sorted) {
  if (sorted)
    data.AddToSecondList(term);
  else
    data.AddToSecondListQuiet(term);
}

// The term menu of a list: 173 Select/Clear, 1728 Model/Error/Exclude, else
// 1710 Model/Error/Force.
OoPopupMenu TermMenuOf(int menuId) {
  // Labels and commands pair up by position. Select and Clear send the Model and Error commands,
  // so ApplyTermCommand needs no case of its own for this menu.
  if (menuId == kTermMenuSelect) return OoPopupMenu({"&Select", "&Clear"}, {kTermCommandModel, kTermCommandError});
  if (menuId == kTermMenuExclude)
    return OoPopupMenu({"&Model", "&Error", "E&xclude"}, {kTermCommandModel, kTermCommandError, kTermCommandExclude});
  return OoPopupMenu({"&Model", "&Error", "&Force"}, {kTermCommandModel, kTermCommandError, kTermCommandForce});
}

}  // namespace

// ====================================================================== controller

OoModelListWindowController::OoModelListWindowController(OoGridV* grid, std::shared_ptr<OoTable> table,
                                                         OoSortableArray<bool>* flags)
    : OoTableController(grid, std::move(table), true, 0, 0, false), m_flags(flags) {}

// Moves the selection flag along with the cursor: going from row 3 to row 5 clears flag 3 and sets
// flag 5. The flags of other rows stay as they are. The old row has to be read before the base
// call, which moves the cursor.
bool OoModelListWindowController::MoveCursorTo(const OoGridCell& cell) {
  const int left = GetCurrentCell().row;
  const auto count = static_cast<int>(m_flags->size());
  // A move within the same row, or from no row at all, has no flag to clear.
  if (left >= 0 && left < count && left != cell.row) {
    (*m_flags)[static_cast<std::size_t>(left)] = false;
    Grid()->InvalidateCell(OoGridCell{0, left});
  }
  if (cell.row >= 0 && cell.row < count) (*m_flags)[static_cast<std::size_t>(cell.row)] = true;
  return OoTableController::MoveCursorTo(cell);
}

// Carries the grid's selected range over into the row flags. All and none are settled at once,
// whatever extend says; other ranges are turned into a first and last row.
void OoModelListWindowController::OnRangeChanged(const OoCellRange& range, bool extend) {
  OoTableController::OnRangeChanged(range, extend);
  OoSortableArray<bool>& flags = *m_flags;
  if (range.kind == OoCellRange::RangeAll) {
    std::fill(flags.begin(), flags.end(), true);
    return;
  }
  if (range.kind == OoCellRange::RangeNone) {
    std::fill(flags.begin(), flags.end(), false);
    return;
  }
  int first = range.row;
  // The last row is inclusive: row 2 with a count of 3 gives rows 2 to 4. A count of 0 puts last
  // before first, so no row lies inside.
  int last = range.row + range.rowCount - 1;
  if (range.rowCount < 0) std::swap(first, last);
  // A column selection runs through every row, so its own row numbers are not used.
  if (range.kind == OoCellRange::RangeColumns) {
    first = 0;
    last = static_cast<int>(flags.size()) - 1;
  }
  // With extend, rows outside the range keep their flags and ranges add up; without it exactly the
  // rows of the range end up flagged.
  for (int row = 0; row < static_cast<int>(flags.size()); ++row) {
    const bool inside = row >= first && row <= last;
    if (inside)
      flags[static_cast<std::size_t>(row)] = true;
    else if (!extend)
      flags[static_cast<std::size_t>(row)] = false;
  }
}

// New rows get cleared flags at the same place, so the flags behind them stay with their rows. The
// place is clamped to the flags held: inserting at 9 with 4 flags appends at 4.
void OoModelListWindowController::InsertRows(int first, int n) {
  OoTableController::InsertRows(first, n);
  if (n <= 0) return;
  const auto at = static_cast<std::size_t>(std::clamp(first, 0, static_cast<int>(m_flags->size())));
  m_flags->insert(m_flags->begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(n), false);
}

// ====================================================================== construction

OoModelListWindow::OoModelListWindow(wxWindow* parent, std::shared_ptr<OoModelEditData> data,
                                     std::shared_ptr<OoModelTable> table, LListener* listener)
    : OoExportableGridView(parent, kTermListControlId, table, "OoModelListWindow", GetSheetFont()),
      m_data(std::move(data)),
      m_terms(std::move(table)) {
  AddStyleBits(kStyleVScroll | kStyleHScroll);
  AddListener(listener);
  // Called for its side effect: it builds the kept copy of the design's terms now if the traits
  // are there. The result is not needed here.
  GetDesignModelTerms();
  // One flag for each row that either source knows, whichever has more: 10 terms, 2 error rows and
  // 3 summary rows against a table of 12 rows give 15 flags.
  int rows = 0;
  if (m_data != nullptr) rows = m_data->master.GetTermCount() + m_data->errorRowCount + m_data->summaryRowCount;
  if (m_terms != nullptr) rows = std::max(rows, m_terms->GetExtent().rows);
  m_flags.assign(static_cast<std::size_t>(rows), false);
  // The controller keeps a pointer to m_flags, not a copy. The flags are therefore sized first,
  // and the member has to stay in place as long as the controller is used.
  if (m_terms != nullptr) ReplaceTableController(new OoModelListWindowController(this, m_terms, &m_flags));
  SetColumnLayout();
}

OoModelListWindow::~OoModelListWindow() = default;

void OoModelListWindow::SetColumnLayout() {
  if (m_terms == nullptr) return;
  const OoFontSpec& font = GetSheetFont();
  // The name column is at least as wide as the 15-letter sample. A longer factor label widens it
  // to its own width plus 2: a sample of 120 and a label of 150 give 152.
  int nameWidth = MeasureText(font, kWideLabel).width;
  if (m_data != nullptr)
    for (const std::string& label : m_data->factorLabels)
      if (label.size() > kWideLabelLength) nameWidth = std::max(nameWidth, MeasureText(font, label).width + 2);
  OoController& controller = Controller();
  // Each column is checked by itself, since the table may have fewer than two.
  if (m_terms->GetExtent().columns > 0) controller.SetColumnWidth(0, kStatusColumnWidth, false);
  if (m_terms->GetExtent().columns > 1) controller.SetColumnWidth(1, nameWidth, false);
  controller.SetDefaultRowHeight(std::max(MeasureText(font, "A").height, kLeastRowHeight));
}

void OoModelListWindow::OnAttached() {
  OoExportableGridView::OnAttached();
  // Has to come before the fit below, because it sets column 0 back to the fixed width of 16.
  SetColumnLayout();
  // The status column shows words here, not icons: it grows to the widest.
  if (m_terms != nullptr && m_terms->GetExtent().columns > 0) AutoFitColumn(0, true, false);
}

// ====================================================================== rows

bool OoModelListWindow::IsTermRow(int row) const {
  // Term rows come first, and a row number is also the term's index in master. The answer is false
  // without edit data, so callers may use m_data once it is true.
  return m_data != nullptr && row >= 0 && row < m_data->master.GetTermCount();
}

// Rows lie in three blocks: terms, error rows, summary rows. With 10 terms, 2 error and 3 summary
// rows, 0 to 9 are terms, 10 and 11 the first extra kind, 12 to 14 the second, and 15 gives -1.
int OoModelListWindow::GetRowKind(int row) const {
  if (m_data == nullptr || row < 0) return -1;
  const int masters = m_data->master.GetTermCount();
  if (row < masters)
    return m_data->master.GetTerm(row).GetKind() == kTermCurvature ? kTermRowCurvature : kTermRowMaster;
  if (row < masters + m_data->errorRowCount) return kTermRowFirstExtra;
  if (row < masters + m_data->errorRowCount + m_data->summaryRowCount) return kTermRowSecondExtra;
  return -1;
}

// The text has to match exactly; the first row that does is taken, and -1 means none. The alias
// menu uses this to get from a label back to a row.
int OoModelListWindow::FindTermRow(const std::string& label) const {
  if (m_data == nullptr) return -1;
  for (int row = 0; row < m_data->master.GetTermCount(); ++row)
    if (m_data->master.GetTermText(row) == label) return row;
  return -1;
}

int OoModelListWindow::GetTermMenuId() const {
  const int purpose = m_data != nullptr ? m_data->purpose : 0;
  if (purpose == kEditFoldoverFactors || purpose == kEditDesignBaseModel) return kTermMenuSelect;
  if (purpose == kEditDesignEvaluation) return kTermMenuExclude;
  return kTermMenuForce;
}

// Brings the order codes up to date before telling anyone, so listeners find them current. The
// orders message goes out only if a code changed, the row message for every row from 0 up. The row
// is passed as the address of a local, so a listener has to read it during the call.
bool OoModelListWindow::NotifyOrderChange(int row) {
  const bool changed = m_data != nullptr && m_data->UpdateOrderCodes();
  if (changed) Broadcast(kMsgTermListOrdersChanged, nullptr);
  if (row >= 0) Broadcast(kMsgTermListRowChanged, &row);
  return changed;
}

// Flags of rows that remain are kept and added rows start cleared. The flags are resized even
// without a window, because the batches index them either way.
void OoModelListWindow::SyncRows() {
  if (m_terms != nullptr) m_flags.resize(static_cast<std::size_t>(std::max(m_terms->GetExtent().rows, 0)), false);
  if (GetPeer() == nullptr) return;
  SyncToTable(false, false);
}

// Makes the next GetDesignModelTerms build its copy afresh from the traits.
void OoModelListWindow::DropDesignModelTerms() { m_designTerms.reset(); }

const OoUserModel& OoModelListWindow::GetDesignModelTerms() const {
  if (m_designTerms.has_value()) return *m_designTerms;
  const OoAnalysisTraits* traits = m_data != nullptr ? m_data->GetTraits() : nullptr;
  if (traits == nullptr) {
    // Nothing to copy yet: no term is required, and the next check looks again.
    static const OoUserModel kNoTerms;
    return kNoTerms;
  }
  // emplace creates an empty model in the cache and the traits fill it in place. The reference
  // handed out holds until DropDesignModelTerms.
  traits->BuildDesignModel(m_designTerms.emplace());
  return *m_designTerms;
}

void OoModelListWindow::Redraw() {
  if (GetPeer() != nullptr) RedrawNow(*this);
}

void OoModelListWindow::Invalidate() {
  if (GetPeer() != nullptr) InvalidateLayout();
}

void OoModelListWindow::RepaintRow(int row) {
  // Only the status cell in column 0 is redrawn; a change of state leaves the term's name alone.
  if (GetPeer() != nullptr && row >= 0) InvalidateCell(OoGridCell{0, row});
}

// ====================================================================== checks

bool OoModelListWindow::IsProtected(const OoModelTerm& term) const { return GetDesignModelTerms().Contains(term); }

// True means the removal may go on. The question is asked only for an intercept under a mixture
// coding other than 0; any other term passes without one. m_data is used unchecked, so callers
// test it first.
bool OoModelListWindow::ConfirmInterceptRemoval(const OoModelTerm& term) const {
  if (term.GetKind() != kTermIntercept || m_data->GetMixtureCoding() == 0) return true;
  QueueMessage(kMsgRemovingCodedIntercept);
  return AskQueuedMessage(2) != 0;
}

bool OoModelListWindow::IsEvaluationWithoutFactorialRules() const {
  if (m_data == nullptr || m_data->purpose != kEditDesignEvaluation) return false;
  // The traits decide when there are any; the flag in the edit data is only the fallback.
  const OoAnalysisTraits* traits = m_data->GetTraits();
  return traits != nullptr ? !traits->IsFactorial() : !m_data->isFactorial;
}

// While this holds, terms cannot be changed by hand: OnKey beeps, and OnMouse and OnContextKey
// take the input without acting on it.
bool OoModelListWindow::IsCoxResponseModel() const {
  return m_data != nullptr && m_data->purpose == kEditResponseModel && m_data->modelKind == kModelKindCox;
}

// ====================================================================== term operations

bool OoModelListWindow::SetTermError(int row) {
  if (m_data == nullptr) return false;
  OoModelEditData& data = *m_data;
  // A row that is no term changes nothing, yet listeners are told and the answer is true.
  if (!IsTermRow(row)) {
    NotifyOrderChange(row);
    return true;
  }
  // Held by value, so the term stays usable while the lists below are changed.
  const OoModelTerm term = data.master.GetTerm(row);
  if (term.GetKind() == kTermCurvature) {
    // Curvature is in none of the term lists; ownerFlag2 holds it as 0 or 1. No method of the edit
    // data is called for it, so modified has to be set here.
    if (data.ownerFlag2 == 0) return false;
    data.ownerFlag2 = 0;
    data.modified = true;
    NotifyOrderChange(row);
    return true;
  }
  if (IsProtected(term)) {
    Beep();
    return false;
  }
  // Asked before anything is changed, so a declined question leaves the term exactly as it was.
  if (!ConfirmInterceptRemoval(term)) return false;
  // Remembered before the force is lifted. A term that was forced but stood in neither list still
  // counts as changed, while one that was already error returns false and notifies nobody.
  const bool wasForced = data.IsForced(term);
  if (wasForced) data.UnforceTerm(term);
  if (data.IsSelected(term))
    data.RemoveTerm(term);
  else if (data.IsInSecondList(term))
    data.RemoveFromSecondList(term);
  else if (!wasForced)
    return false;
  NotifyOrderChange(row);
  return true;
}

bool OoModelListWindow::SetTermModel(int row, bool sorted) {
  if (m_data == nullptr) return false;
  OoModelEditData& data = *m_data;
  if (!IsTermRow(row)) {
    NotifyOrderChange(row);
    return true;
  }
  const OoModelTerm term = data.master.GetTerm(row);
  if (term.GetKind() == kTermCurvature) {
    if (data.ownerFlag2 != 0) return false;
    data.ownerFlag2 = 1;
    data.modified = true;
    NotifyOrderChange(row);
    return true;
  }
  const bool inModel = data.IsSelected(term);
  const bool forced = data.IsForced(term);
  // Only a plain model term has nothing to do. A forced one goes on, loses its force and stays in
  // the model.
  if (inModel && !forced) return false;
  if (forced) data.UnforceTerm(term);
  if (!inModel) {
    // Taken out of the second list before it joins the model, so that it never stands in both.
    if (data.IsInSecondList(term)) data.RemoveFromSecondList(term);
    AddToModel(data, term, sorted);
  }
  NotifyOrderChange(row);
  return true;
}

bool OoModelListWindow::ForceTerm(int row) {
  if (!IsTermRow(row)) return false;
  OoModelEditData& data = *m_data;
  const OoModelTerm term = data.master.GetTerm(row);
  if (term.GetKind() == kTermCurvature) return false;
  const bool inModel = data.IsSelected(term);
  const bool forced = data.IsForced(term);
  if (inModel && forced) return false;
  if (!forced) data.ForceTerm(term);
  // Asked again instead of using inModel, so a term that ForceTerm itself put into the model is
  // not added twice. AddTerm sorts, so a batch of forced terms needs no sort afterwards.
  if (!data.IsSelected(term)) data.AddTerm(term);
  NotifyOrderChange(row);
  return true;
}

bool OoModelListWindow::ExcludeTerm(int row, bool sorted) {
  if (!IsTermRow(row)) return false;
  OoModelEditData& data = *m_data;
  const OoModelTerm term = data.master.GetTerm(row);
  if (term.GetKind() == kTermCurvature) return false;
  if (IsProtected(term)) {
    Beep();
    return false;
  }
  if (!ConfirmInterceptRemoval(term)) return false;
  if (data.IsSelected(term)) data.RemoveTerm(term);
  // A term already in the second list is not added a second time; the answer is still true.
  if (!data.IsInSecondList(term)) {
    AddToExcluded(data, term, sorted);
    NotifyOrderChange(row);
  }
  return true;
}

// Each call moves a term one step on. A forced term becomes a plain model term, a model term
// becomes error, and error becomes model. In an evaluation without factorial rules a model term
// goes to the second list instead, and from there straight back into the model; elsewhere a term
// of the second list becomes error.
bool OoModelListWindow::ToggleTerm(int row, bool sorted) {
  if (m_data == nullptr) return false;
  OoModelEditData& data = *m_data;
  if (!IsTermRow(row)) {
    NotifyOrderChange(row);
    return true;
  }
  const OoModelTerm term = data.master.GetTerm(row);
  if (term.GetKind() == kTermCurvature) {
    data.ownerFlag2 = data.ownerFlag2 != 0 ? 0 : 1;
    data.modified = true;
  } else if (data.IsSelected(term)) {
    if (IsProtected(term)) {
      Beep();
      return false;
    }
    if (!ConfirmInterceptRemoval(term)) return false;
    // Lifting the force is a step of its own: the first toggle leaves the term in the model, and
    // the second takes it out.
    if (data.IsForced(term)) {
      data.UnforceTerm(term);
    } else {
      data.RemoveTerm(term);
      if (IsEvaluationWithoutFactorialRules()) AddToExcluded(data, term, sorted);
    }
  } else if (data.IsInSecondList(term)) {
    data.RemoveFromSecondList(term);
    if (IsEvaluationWithoutFactorialRules()) AddToModel(data, term, sorted);
  } else {
    // A force left on a term outside the model is lifted first, so the term comes in as a plain
    // one.
    if (data.IsForced(term)) data.UnforceTerm(term);
    AddToModel(data, term, sorted);
  }
  NotifyOrderChange(row);
  RepaintRow(row);
  return true;
}

// Model and Exclude alone use sorted; Error only removes, and Force adds in sorted order. An
// unknown command returns false before the repaint.
bool OoModelListWindow::ApplyTermCommand(int command, const OoGridCell& cell, bool sorted) {
  bool taken = false;
  switch (command) {
    case kTermCommandError:
      taken = SetTermError(cell.row);
      break;
    case kTermCommandModel:
      taken = SetTermModel(cell.row, sorted);
      break;
    case kTermCommandForce:
      taken = ForceTerm(cell.row);
      break;
    case kTermCommandExclude:
      taken = ExcludeTerm(cell.row, sorted);
      break;
    default:
      return false;
  }
  if (GetPeer() != nullptr) InvalidateCell(cell);
  return taken;
}

// ====================================================================== batches

std::vector<int> OoModelListWindow::BatchRows() const {
  std::vector<int> rows;
  const int masters = m_data != nullptr ? m_data->master.GetTermCount() : 0;
  for (int row = 0; row < masters && row < static_cast<int>(m_flags.size()); ++row)
    if (m_flags[static_cast<std::size_t>(row)]) rows.push_back(row);
  // The cast is there because Controller() is not const; the cursor is only read.
  const int cursor = layout != nullptr ? const_cast<OoModelListWindow*>(this)->Controller().GetCurrentCell().row : -1;
  // The cursor's row belongs to the batch even when it is not flagged: flags on 2 and 4 with the
  // cursor on 3 give 2, 3, 4. It may also be an error or summary row, which the term operations
  // handle themselves.
  if (cursor >= 0 && std::find(rows.begin(), rows.end(), cursor) == rows.end()) {
    rows.push_back(cursor);
    std::sort(rows.begin(), rows.end());
  }
  return rows;
}

// The rows are a finished list, so flags that change during the run do not alter what is worked
// on. Progress appears only above the threshold, and a m_makeProgress that returns null lets the
// batch run without it.
void OoModelListWindow::RunBatch(const std::vector<int>& rows, const std::function<void(int)>& op) {
  std::shared_ptr<OoTaskProgress> progress;
  const auto count = static_cast<int>(rows.size());
  if (count > kTermProgressThreshold) {
    progress = m_makeProgress ? m_makeProgress() : std::make_shared<OoTaskProgressUI>(false);
    if (progress != nullptr) {
      progress->SetRange(0.0, count);
      progress->SetText(ProgressLine(count));
    }
  }
  for (int row : rows) {
    op(row);
    if (progress != nullptr) progress->Step(1.0);
  }
}

// ====================================================================== menus

int OoModelListWindow::TrackMenu(OoPopupMenu& menu, const OoPoint& screenPoint) {
  // A handler in m_trackMenu takes the place of the real menu. Its answer is read the same way: a
  // command id, or 0 for no choice.
  if (m_trackMenu) return m_trackMenu(menu, screenPoint);
  return menu.Track(screenPoint, GetPeer());
}

void OoModelListWindow::ShowTermMenu(const OoGridCell& cell, const OoPoint& screenPoint) {
  if (!IsTermRow(cell.row) || GetRowKind(cell.row) != kTermRowMaster) return;
  // The table may have gained rows since the flags were last sized, so they are synced once before
  // the row is used as an index.
  if (cell.row >= static_cast<int>(m_flags.size())) SyncRows();
  if (cell.row >= static_cast<int>(m_flags.size())) return;
  OoModelEditData& data = *m_data;
  const OoModelTerm term = data.master.GetTerm(cell.row);
  if (IsProtected(term)) return;
  // A click on an unflagged row makes it the whole selection. A click on a flagged row keeps the
  // others, so the command then covers all of them. The flag is set by hand as well, since without
  // a layout no cursor moves.
  if (!m_flags[static_cast<std::size_t>(cell.row)]) {
    std::fill(m_flags.begin(), m_flags.end(), false);
    if (layout != nullptr) Controller().MoveCursorTo(cell);
    m_flags[static_cast<std::size_t>(cell.row)] = true;
  }
  const int menuId = data.purpose == kEditEffectsSelection ? kTermMenuForce : GetTermMenuId();
  OoPopupMenu menu = TermMenuOf(menuId);
  std::vector<std::string> aliases;
  if (data.purpose == kEditEffectsSelection) {
    const auto* effects = dynamic_cast<const OoEffectsTable*>(m_terms.get());
    // Switching an alias swaps one term for another, so it is offered only while the table's range
    // spans at most one row.
    const bool oneRow = m_terms == nullptr || !m_terms->HasRange() || m_terms->GetClampedRange().Height() <= 1;
    if (effects != nullptr && oneRow) {
      const auto found = effects->GetAliases().find(term);
      if (found != effects->GetAliases().end()) aliases = found->second;
    }
    if (!aliases.empty()) {
      // Item ids count up from 2001 in the order of the aliases: for two aliases 2001 and 2002,
      // and the id less 2001 gives the index back below.
      OoMenuItem submenu{"Switch Alias", 0, {}, true};
      for (std::size_t i = 0; i < aliases.size(); ++i)
        submenu.submenu.push_back(OoMenuItem{aliases[i], kFirstAliasCommand + static_cast<int>(i), {}, true});
      menu.AppendItems({submenu});
      for (const OoMenuItem& item : submenu.submenu) menu.RegisterCommand(item.id);
    }
  }
  const int chosen = TrackMenu(menu, screenPoint);
  if (chosen == 0) return;
  if (chosen >= kFirstAliasCommand && chosen < kFirstAliasCommand + static_cast<int>(aliases.size())) {
    // The alias comes in before the clicked term leaves; an alias no row
    // shows changes nothing at all.
    const int aliasRow = FindTermRow(aliases[static_cast<std::size_t>(chosen - kFirstAliasCommand)]);
    if (aliasRow < 0) {
      Beep();
      return;
    }
    SetTermModel(aliasRow, true);
    SetTermError(cell.row);
    RepaintRow(aliasRow);
    RepaintRow(cell.row);
    PostToCurrentView(kViewMessageApplyChanges, 0);
    return;
  }
  const int cursor = layout != nullptr ? Controller().GetCurrentCell().row : -1;
  const bool cursorValid = cursor >= 0 && cursor < static_cast<int>(m_flags.size());
  const bool cursorFlag = cursorValid && m_flags[static_cast<std::size_t>(cursor)];
  // The cursor's row is flagged just for the gathering, and its own flag is put back after the
  // batch, so the selection looks the same as before the command.
  if (cursorValid) m_flags[static_cast<std::size_t>(cursor)] = true;
  std::vector<int> rows;
  for (int row = 0; row < data.master.GetTermCount() && row < static_cast<int>(m_flags.size()); ++row)
    if (m_flags[static_cast<std::size_t>(row)]) rows.push_back(row);
  // The row comes from the batch but the column from the click, so the cell repainted in each row
  // is the one in the clicked column.
  RunBatch(rows, [&](int row) { ApplyTermCommand(chosen, OoGridCell{cell.column, row}, true); });
  if (chosen == kTermCommandError || chosen == kTermCommandModel) data.SortSelected();
  if (chosen == kTermCommandExclude) data.SortSecondList();
  if (cursorValid) m_flags[static_cast<std::size_t>(cursor)] = cursorFlag;
  PostToCurrentView(kViewMessageApplyChanges, 0);
}

bool OoModelListWindow::OnContextKey(const OoGridCell& cell, bool /*atCell*/) {
  if (IsCoxResponseModel()) return true;
  OoPoint at{0, 0};
  if (GetPeer() != nullptr && layout != nullptr) {
    const OoRect screen = ScreenRectOf(GetPeer());
    const OoRect rect = layout->GetCellRect(cell.column, cell.row);
    // The cell's rectangle is relative to the window, so the window's screen corner is added: a
    // window at 200, 100 and a cell at 16, 48 open the menu at 216, 148. Without a window or
    // layout the point stays 0, 0.
    at = OoPoint{screen.left + rect.left, screen.top + rect.top};
  }
  ShowTermMenu(cell, at);
  return true;
}

// ====================================================================== window

bool OoModelListWindow::GetDlgCode(int& code) {
  // Without this answer the surrounding dialog would use the arrow keys to move between its
  // controls.
  code = kWantsArrowsAndChars;
  return true;
}

bool OoModelListWindow::OnKey(const OoKeyEvent& key) {
  if (key.kind != OoKeyEvent::kKeyDown || m_data == nullptr) return OoExportableGridView::OnKey(key);
  // Every key press is taken here, so the copy and select-all keys do nothing either.
  if (IsCoxResponseModel()) {
    Beep();
    return true;
  }
  OoModelEditData& data = *m_data;
  switch (key.key) {
    case kKeySpace: {
      // Counted before the batch, because unsorted toggles append to either list; the last branch
      // below compares these counts to see which list to sort.
      const int selectedBefore = data.selected.GetTermCount();
      const int excludedBefore = data.secondList.GetTermCount();
      const bool evaluation = IsEvaluationWithoutFactorialRules();
      // Space toggles, Shift+Space puts terms into the model, and Ctrl+Space makes them error or,
      // in an evaluation without factorial rules, excludes them.
      RunBatch(BatchRows(), [&](int row) {
        if (key.control) {
          if (evaluation)
            ExcludeTerm(row, false);
          else
            SetTermError(row);
        } else if (key.shift) {
          SetTermModel(row, false);
        } else {
          ToggleTerm(row, false);
        }
        RepaintRow(row);
      });
      if (key.shift) {
        data.SortSelected();
      } else if (key.control && evaluation) {
        data.SortSecondList();
      } else {
        if (data.selected.GetTermCount() != selectedBefore) data.SortSelected();
        if (data.secondList.GetTermCount() != excludedBefore) data.SortSecondList();
      }
      return true;
    }
    case kKeyInsert:
    case kKeyDelete: {
      if (data.master.GetTermCount() == 0) return true;
      const bool insert = key.key == kKeyInsert;
      // No sort follows: ForceTerm adds in sorted order and SetTermError only removes.
      RunBatch(BatchRows(), [&](int row) {
        if (insert)
          ForceTerm(row);
        else
          SetTermError(row);
        RepaintRow(row);
      });
      return true;
    }
    case 'A':
      if (key.control) {
        OnViewCommand(kEditSelectAllCommand);
        return true;
      }
      // A plain letter leaves the switch and goes to the base class.
      break;
    case 'C':
      if (key.control) {
        CopyToClipboard(false, false);
        return true;
      }
      break;
    case kKeyApps:
      if (layout != nullptr) OnContextKey(Controller().GetCurrentCell(), true);
      return true;
    default:
      break;
  }
  return OoExportableGridView::OnKey(key);
}

int OoModelListWindow::OnMouse(const OoMouseEvent& event) {
  if (IsCoxResponseModel()) return 1;
  if (layout != nullptr && (event.kind == kMouseLeftDoubleClick || event.kind == kMouseRightPress)) {
    const OoCellRange hit = layout->HitTest(event.point, false);
    const bool inCells = hit.kind == OoCellRange::RangeCell || hit.kind == OoCellRange::RangeRowHeader;
    // A right press is not passed to the base class, so the selection is still untouched when
    // ShowTermMenu decides whether to keep it.
    if (event.kind == kMouseRightPress) {
      // A hit on a row header may carry a negative column, which is raised to 0 to name a real
      // cell.
      if (inCells) ShowTermMenu(OoGridCell{std::max(hit.column, 0), hit.row}, event.screenPoint);
      return 1;
    }
    if (inCells) {
      // The base class handles the double click first, so the toggle below takes the row where the
      // cursor stands afterwards.
      const int handled = OoExportableGridView::OnMouse(event);
      (void)handled;
      ToggleTerm(Controller().GetCurrentCell().row, true);
      return 1;
    }
  }
  return OoExportableGridView::OnMouse(event);
}

void OoModelListWindow::OnDestroy() {
  // The handler is taken out of m_gone before it is called, so it runs at most once even if it
  // leads back here. It runs before the base class starts its own part of the teardown.
  if (std::function<void()> gone = std::exchange(m_gone, {})) gone();
  OoExportableGridView::OnDestroy();
}

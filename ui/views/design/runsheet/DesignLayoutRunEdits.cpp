// The run sheet's edits of runs, row status, comments, blocks, groups, lead
// columns and run order, with the undo records that replay them.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/steps/DesignRandomization.h"
#include "design/tables/DesignEditUndo.h"
#include "document/study/OoDocument.h"
#include "drawing/holder/GraphUiHook.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/design/runsheet/DesignLayoutEditSupport.h"
#include "ui/views/design/dialogs/OoCatFactorDialog.h"
#include "ui/views/design/undo/OoDeleteDesignRowUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/undo/OoIgnoreBlocksUndo.h"
#include "ui/views/design/undo/OoIgnoreGroupsUndo.h"
#include "ui/views/design/undo/OoInsertDesignRowUndo.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"
#include "ui/views/design/undo/OoRandomizeRunsUndo.h"
#include "ui/views/design/dialogs/OoRandomizeSetup.h"
#include "ui/views/design/dialogs/OoRestrictedGroupSetup.h"
#include "ui/views/design/undo/OoShowColumnsUndo.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Button sets of the questions: OK and Cancel, Yes and No.
constexpr int kButtonsOkCancel = 1;
constexpr int kButtonsYesNo = 2;
// The frame of the choosers: OK and Cancel.
constexpr int kFrameOkCancel = 3;
// The lead columns "Display All" shows, in this order.
constexpr std::array<int, 9> kDisplayAllIds = {1781, 1782, 1784, 1783, 1780, 1807, 1809, 1793, 1804};
// Command ids double as column names here. Every id in kDisplayAllIds passes this test, and 1806
// passes as well, so that column can be switched on its own but "Display All" does not bring it
// in.
bool IsToggleColumnCommand(int id) {
  return (id >= 1780 && id <= 1784) || id == 1793 || id == 1804 || id == 1806 || id == 1807 || id == 1809;
}

}  // namespace

// ---------------------------------------------------------------- helpers

OoRect OoDesignLayout::RunOrderRegion() const {
  // The run orders come back through the snapshot of the Run column; without
  // it, the selection is all there is to keep.
  const int column = m_designTable->GetColumnIndexOfKind(kColumnRunOrder);
  if (column < 0) return m_designTable->GetClampedRange();
  // OoRect excludes its right and bottom edges, so this is the whole Run column. With the column
  // at 2 and 16 rows it gives {2, 0, 3, 16}.
  return OoRect{column, 0, column + 1, m_designTable->GetExtent().rows};
}

// Does nothing until the window has a peer, so callers may change the table first and call this
// unconditionally. The view is laid out last because the reloaded editor and the frozen columns
// have to be in place by then.
void OoDesignLayout::ResyncAndRelayout() {
  if (GetPeer() == nullptr) return;
  ReloadEditor();
  SyncToTable(true, false);
  FreezeLeadColumns();
  if (m_view != nullptr) m_view->LayoutWindow();
}

// Sets the table up from the document again without losing the user's sort and selection. All four
// values are taken before SetUpDesignTable. They are put back only if the row map still has its
// old length, because a map of another length would not fit the rows.
void OoDesignLayout::RebindTable() {
  const OoIndex rowMap = m_designTable->GetRowMap();
  const int sorted = m_designTable->GetSortedColumnPosition();
  const bool ascending = m_designTable->IsSortAscending();
  const OoRect range = m_designTable->GetClampedRange();
  m_document.SetUpDesignTable(*m_designTable);
  if (m_designTable->GetRowMap().size() == rowMap.size()) {
    m_designTable->RestoreSortState(rowMap, sorted, ascending);
    m_designTable->SetRange(range);
  }
}

// Selects full rows and cuts the range to the table. With 20 rows, first 18 and count 5 select
// rows 18 and 19; first -2 and count 5 select rows 0 to 2. A negative count gives an empty range,
// since bottom cannot fall below top.
void OoDesignLayout::SelectRows(int first, int count) {
  const OoTableExtent extent = m_designTable->GetExtent();
  const int top = std::clamp(first, 0, extent.rows);
  const int bottom = std::clamp(first + count, top, extent.rows);
  m_designTable->SetRange(OoRect{0, top, extent.columns, bottom});
  RedrawAll();
}

// Common end of the row edits: table to document, document update, then document back to table.
// The table has to be applied first, or RebindTable would work from a document that lacks the
// edit. The flag decides only whether the document is marked as modified; the update and the
// redraw run either way.
void OoDesignLayout::ApplyRowEdits(bool changed) {
  m_document.ApplyDesignTable(*m_designTable);
  if (changed) m_document.SetModifiedFlag(true);
  {
    OoWaitCursor wait;
    m_document.UpdateAfterRunChanges(false);
    RebindTable();
  }
  ResyncAndRelayout();
  RedrawAll();
}

// ---------------------------------------------------------------- runs

bool OoDesignLayout::InsertRows(int position, int count) {
  if (count < 1) return false;
  const int runs = m_designTable->GetDesign().GetRunCount();
  // The limit applies to the runs of the design after the insert, and the check comes before the
  // table is touched, so a refusal leaves nothing to roll back.
  if (runs + count > kMaxDesignRuns) {
    QueueMessage(kMsgTooManyRows, runs + count, kMaxDesignRuns, "Can't insert additional design rows.");
    ShowQueuedError();
    return false;
  }
  {
    OoWaitCursor wait;
    const int rows = m_designTable->GetExtent().rows;
    // Clamping lets a position equal to the row count append at the end, and pulls one beyond it
    // back to the end. If the table refuses, neither the window nor the document is updated.
    if (!m_designTable->InsertRuns(std::clamp(position, 0, rows), count)) return false;
  }
  ResyncAndRelayout();
  ApplyRowEdits(false);
  return true;
}

// Unlike SetRunStatus, which cuts a range that is too long, this refuses any range that leaves the
// table, so a caller never loses fewer rows than it asked for.
bool OoDesignLayout::DeleteRows(int first, int count) {
  const int rows = m_designTable->GetExtent().rows;
  if (first < 0 || count < 1 || first + count > rows) return false;
  // At least one run has to remain. In a design of 16 runs, deleting 15 goes through and deleting
  // 16 stops with the message.
  if (count >= m_designTable->GetDesign().GetRunCount()) {
    QueueMessage(kMsgMustKeepOneRow);
    ShowQueuedError();
    return false;
  }
  if (!m_designTable->DeleteRows(first, count)) return false;
  ResyncAndRelayout();
  PostShowFirstView(true);
  return true;
}

// Puts back rows from saved point records. It returns without a change when saved holds fewer than
// count entries, since each restored row needs its own. No question or run limit applies here, and
// no undo record is added by this method.
void OoDesignLayout::ReinsertRows(int first, int count, const std::vector<OoDesignPointInfo>& saved) {
  if (count < 1 || saved.size() < static_cast<std::size_t>(count)) return;
  m_designTable->RestoreRuns(std::clamp(first, 0, m_designTable->GetExtent().rows), count, saved);
  ResyncAndRelayout();
  RedrawAll();
}

bool OoDesignLayout::DuplicateRows(int first, int count) {
  const int rows = m_designTable->GetExtent().rows;
  if (first < 0 || count < 1 || first + count > rows) return false;
  const int runs = m_designTable->GetDesign().GetRunCount();
  if (runs + count > kMaxDesignRuns) {
    QueueMessage(kMsgTooManyRows, runs + count, kMaxDesignRuns, "Can't duplicate design rows.");
    ShowQueuedError();
    return false;
  }
  // DuplicateRowsCommand builds its undo record on the copies lying directly below the source
  // rows. Change the placement and that record has to change with it.
  m_designTable->DuplicateRows(first, count);
  ResyncAndRelayout();
  PostShowFirstView(true);
  ApplyRowEdits(false);
  return true;
}

// Sets one status on a range and tells whether any row changed. The end is cut to the table: with
// 6 rows, first 3 and count 5 handle rows 3 to 5. It leaves the document alone; RunRowCommand
// passes the result on to ApplyRowEdits.
bool OoDesignLayout::SetRunStatus(int first, int count, int status) {
  const int rows = m_designTable->GetExtent().rows;
  const int end = std::min(first + count, rows);
  if (first < 0 || first >= end) return false;
  bool changed = false;
  // Ignoring a row needs no feasibility check, so the whole range goes to the table in one call.
  // The other statuses go row by row, because single rows may have to be refused.
  if (status == kRowIgnored) {
    OoWaitCursor wait;
    changed = m_designTable->SetRowStatus(first, end - first, status);
  } else {
    // The constraints live with the document's design; the table's copy
    // carries the runs.
    const OoDesign& design = m_document.GetDesign();
    for (int row = first; row < end; ++row) {
      // Only a row that is ignored now is tested against the constraints. An infeasible one keeps
      // its status and gets its own message with its run order value, and the loop goes on with
      // the next row.
      if (design.HasConstraints() && m_designTable->GetRowStatus(row) == kRowIgnored) {
        OoFloatArray point;
        m_designTable->GetRunPoint(row, point);
        if (!design.IsPointFeasible(point)) {
          QueueMessage(kMsgRowMustStayIgnored, m_designTable->GetRunOrderValue(row));
          ShowQueuedError();
          continue;
        }
      }
      // The call stands left of the || on purpose. The other way round, short-circuiting would
      // skip SetRowStatus for every row after the first change.
      changed = m_designTable->SetRowStatus(row, 1, status) || changed;
    }
  }
  RedrawAll();
  return changed;
}

// ---------------------------------------------------------------- blocks and groups

bool OoDesignLayout::EditBlockInfo() {
  // The pointer made from this reference has an empty owner, so it carries the address but no
  // ownership. Destroying the edit therefore does not delete the design that belongs to the table.
  OoDesign& design = m_designTable->GetDesign();
  // The edit works on the table's own copy, which it does not outlive.
  std::shared_ptr<OoDesign> copy(std::shared_ptr<OoDesign>(), &design);
  OoModifyFactor edit(copy, design.GetBlockFactor(), -1, kModifyBlockFactor, false);
  if (RunCatFactorDialog(edit, GetPeer()) != 1) return false;
  // Nothing is changed before this point, so leaving the dialog without OK has no effect. The edit
  // lands in the table's design first, is copied to the document, and only then is the table bound
  // again.
  edit.Apply();
  m_document.ApplyDesignTable(*m_designTable);
  m_document.GetDesign().ReleaseGraphColumnsData();
  m_document.SetModifiedFlag(true);
  RebindTable();
  RedrawAll();
  PostShowFirstView(true);
  return true;
}

// Does the work without asking and without an undo record; IgnoreBlocksCommand does both. The
// table is applied first so that its pending state is in the document before the flag is set on
// the document's own block factor.
void OoDesignLayout::IgnoreBlocks() {
  m_document.ApplyDesignTable(*m_designTable);
  m_document.GetDesign().GetBlockFactor()->ignored = true;
  m_document.IgnoreFactors(-1, 0);
  RebindTable();
  // The second apply hands the freshly bound table back to the document, including the sort state
  // that RebindTable may have restored.
  m_document.ApplyDesignTable(*m_designTable);
  ResyncAndRelayout();
  RedrawAll();
}

// Runs the same steps as IgnoreBlocks with the flag cleared. Keep the two in step, or switching
// blocks off and on will not lead back to the same state.
void OoDesignLayout::RestoreBlocks() {
  m_document.ApplyDesignTable(*m_designTable);
  m_document.GetDesign().GetBlockFactor()->ignored = false;
  m_document.IgnoreFactors(-1, 0);
  RebindTable();
  m_document.ApplyDesignTable(*m_designTable);
  ResyncAndRelayout();
  RedrawAll();
}

// In contrast to the blocks, the switch is set in the table's design and reaches the document
// through ApplyRowEdits. Analysis results are invalidated before that update runs. The list may
// hold null entries, which are skipped.
void OoDesignLayout::IgnoreGroups() {
  m_designTable->GetDesign().groupsSwitchedOff = true;
  m_designTable->MarkRunRegrouped();
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_document.GetAnalyses())
    if (analysis) analysis->InvalidateResults(false, false, false, false);
  ApplyRowEdits(true);
  PostShowFirstView(true);
}

// Clearing the switch is enough here because IgnoreGroups writes no group numbers itself.
void OoDesignLayout::RestoreGroups() {
  m_designTable->GetDesign().groupsSwitchedOff = false;
  m_designTable->MarkRunRegrouped();
  ApplyRowEdits(true);
  PostShowFirstView(true);
}

// ---------------------------------------------------------------- lead columns

void OoDesignLayout::HideColumns(const std::vector<int>& commandIds) {
  // The table is changed before any window test, so the columns are right even when there is no
  // peer yet. An empty list ends the method on the next line, without a reload.
  for (const int id : commandIds) m_designTable->HideColumnKind(ColumnKindFromCommand(id));
  if (commandIds.empty()) return;
  if (auto* view = dynamic_cast<OoDesignView*>(m_view)) view->PushColumnChecks();
  if (GetPeer() == nullptr) return;
  ReloadEditor();
  // Scrolling back to the origin comes before the sync, because an offset from the old set of
  // columns may not fit the new one.
  Controller().ScrollTo(0, 0);
  SyncToTable(true, false);
  std::vector<int> widths;
  // Widths are replaced only if LoadColumnWidths delivers some. The second relayout follows
  // because the frozen lead columns and the window layout depend on the widths.
  if (LoadColumnWidths(widths)) Controller().SetColumnWidths(widths, false);
  ResyncAndRelayout();
  RedrawAll();
}

// Mirror of HideColumns with the same order of steps; a change to one usually belongs in the
// other.
void OoDesignLayout::ShowColumns(const std::vector<int>& commandIds) {
  for (const int id : commandIds) m_designTable->ShowColumnKind(ColumnKindFromCommand(id));
  if (commandIds.empty()) return;
  if (auto* view = dynamic_cast<OoDesignView*>(m_view)) view->PushColumnChecks();
  if (GetPeer() == nullptr) return;
  ReloadEditor();
  Controller().ScrollTo(0, 0);
  SyncToTable(true, false);
  std::vector<int> widths;
  if (LoadColumnWidths(widths)) Controller().SetColumnWidths(widths, false);
  ResyncAndRelayout();
  RedrawAll();
}

// ---------------------------------------------------------------- run order

bool OoDesignLayout::RandomizeRunOrder() {
  // Picks one of three ways: hard-to-change factors ask for a restricted setup, two or more blocks
  // ask which block to randomize, and all other designs are randomized at once. Leaving a dialog
  // returns true, meaning that the command was handled, not that the order changed.
  OoDesign& design = m_designTable->GetDesign();
  const OoRect region = RunOrderRegion();
  int index = -1;
  int mode = 3;
  bool hideGroups = false;
  if (design.HasHardToChangeFactors()) {
    // The record is created before Randomize so that it can keep the old run order, and it is
    // added only afterwards. If the dialog is left without OK, the unique_ptr drops it and no undo
    // step appears.
    auto record = std::make_unique<OoRandomizeRunsUndo>("Randomized Runs", this, m_designTable.get(), region, false, 0);
    OoRestrictedGroupSetup setup(*m_designTable);
    if (setup.DoModalWithParent(GetPeer(), kFrameOkCancel) != 1) return true;
    switch (setup.GetChoice()) {
      case kRestrictedSingleBlock:
        index = setup.GetBlockPosition();
        mode = 1;
        break;
      case kRestrictedSingleGroup:
        index = setup.GetGroupPosition();
        mode = 1;
        break;
      // index keeps its -1 here, so no single block or group is named, while mode 1 is the same as
      // for one block or one group. A choice outside the three cases runs with -1 and mode 3.
      case kRestrictedAllGroups:
        mode = 1;
        break;
      default:
        break;
    }
    m_designTable->Randomize(index, mode);
    // The table is itself an undo manager; the qualified name selects the Add of that base class.
    m_designTable->OoUndoManager::Add(std::move(record));
  } else if (design.GetBlockCount() >= 2) {
    // Whether the group column is visible has to be read before the groups are numbered. The same
    // value goes into the undo record and decides below whether the column is hidden after
    // randomizing.
    hideGroups = m_designTable->IsColumnShown(kColumnGroup);
    auto record =
        std::make_unique<OoRandomizeRunsUndo>("Randomized Runs", this, m_designTable.get(), region, hideGroups, 0);
    OoRandomizeSetup setup(*m_designTable);
    if (setup.DoModalWithParent(GetPeer(), kFrameOkCancel) != 1) return true;
    AssignGroupNumbers(design, true);
    m_designTable->Randomize(setup.GetBlockArgument(), 3);
    if (hideGroups) SetGroupColumnShown(false);
    m_designTable->OoUndoManager::Add(std::move(record));
  } else {
    auto record = std::make_unique<OoRandomizeRunsUndo>("Randomized Runs", this, m_designTable.get(), region, false, 0);
    m_designTable->Randomize(-1, 3);
    m_designTable->OoUndoManager::Add(std::move(record));
  }
  ReloadEditor();
  RedrawAll();
  return true;
}

bool OoDesignLayout::RecalculateGroups() {
  OoDesign& design = m_designTable->GetDesign();
  int lowest = kUnsetRunNumber;
  for (int run = 0; run < design.GetRunCount(); ++run) lowest = std::min(lowest, design.GetRun(run).group);
  // The question appears when the lowest group number differs from the highest. Runs in groups 1,
  // 1, 2, 2 give 1 against 2, so the user must agree before the numbers are replaced.
  if (lowest != design.GetMaxGroup()) {
    QueueMessage(kMsgReplaceGroups);
    if (AskQueuedMessage(kButtonsOkCancel) != 1) return false;
  }
  // Added before the numbers change, as the record has to hold the state to return to. From here
  // on nothing can cancel the command.
  m_designTable->OoUndoManager::Add(std::make_unique<OoRandomizeRunsUndo>(
      "Recalculated groups", this, m_designTable.get(), RunOrderRegion(), false, 0));
  AssignGroupNumbers(design, true);
  m_designTable->SetSeparatorMode(kColumnGroup);
  m_designTable->SortBy(kColumnGroup, -1, true);
  m_designTable->MarkRunRegrouped();
  ReloadEditor();
  RedrawAll();
  return true;
}

void OoDesignLayout::ReorderRunColumn() {
  m_designTable->OoUndoManager::Add(std::make_unique<OoRandomizeRunsUndo>(
      "Reordered run column", this, m_designTable.get(), RunOrderRegion(), false, 0));
  // Renumbering has to come before the sort. Sorting by run order first would bring back the old
  // order, and the displayed one that the user wants to keep would be gone.
  m_designTable->RenumberRunsAsDisplayed();
  m_designTable->SetSeparatorMode(kColumnGroup);
  m_designTable->SortBy(kColumnRunOrder, -1, true);
  ReloadEditor();
  RedrawAll();
}

// ---------------------------------------------------------------- commands

bool OoDesignLayout::InsertRowsCommand(int position, int count) {
  auto record = std::make_unique<OoInsertDesignRowUndo>(
      RangeDescription("Inserted row #", "Inserted rows #", position, count), this, position, count, 0);
  // The record is added only after the rows are in. A refused insert, for instance above the run
  // limit, drops it and leaves the undo list as it was.
  if (!InsertRows(position, count)) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

bool OoDesignLayout::DeleteRowsCommand(int first, int count) {
  // An active drag selection is ended before the question opens. If the answer is not Yes, the
  // cursor is shown again and the table stays untouched.
  Controller().EndDragSelection();
  QueueMessage(kMsgConfirmDeleteRows, count == 1 ? "this row" : "these rows");
  if (AskQueuedMessage(kButtonsYesNo) != 1) {
    Controller().ShowCursor();
    return false;
  }
  OoWaitCursor wait;
  // Built while the rows still exist, and added only if DeleteRows succeeds, so a refusal to
  // delete the last run leaves no undo step.
  auto record = std::make_unique<OoDeleteDesignRowUndo>(
      RangeDescription("Deleted row #", "Deleted rows #", first, count), this, first, count, 0);
  if (!DeleteRows(first, count)) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

bool OoDesignLayout::DuplicateRowsCommand(int first, int count) {
  // Uses the record type of deletion, with 1 as its last argument instead of 0, and points it at
  // the copies. Duplicating rows 4 and 5 (first 4, count 2) gives a record for rows 6 and 7, while
  // its text names the source rows.
  auto record = std::make_unique<OoDeleteDesignRowUndo>(
      RangeDescription("Duplicated row #", "Duplicated rows #", first, count), this, first + count, count, 1);
  if (!DuplicateRows(first, count)) return false;
  m_designTable->OoUndoManager::Add(std::move(record));
  return true;
}

// Writes one text to all rows of the range, cut to the table. It does not refresh the document;
// the overload that opens the editor does so through ApplyRowEdits.
bool OoDesignLayout::EditComments(int first, int count, const std::string& text) {
  const int rows = m_designTable->GetExtent().rows;
  const int end = std::min(first + count, rows);
  if (first < 0 || first >= end) return false;
  OoDesign& design = m_designTable->GetDesign();
  auto record = std::make_unique<OoEditCommentUndo>(EditCommentDescription(first, end - first), m_designTable.get(),
                                                    first, end - first, 0);
  bool changed = false;
  for (int row = first; row < end; ++row) {
    // Comments are stored by design row, and a sorted table shows the rows in another order, so
    // each displayed row is translated first.
    const int designRow = m_designTable->GetDesignRow(row);
    // Equal comments are skipped. If all are equal, changed stays false and the record is dropped,
    // so confirming the same text adds no undo step.
    if (design.GetRunComment(designRow) == text) continue;
    design.SetRunComment(designRow, text);
    changed = true;
  }
  if (changed) m_designTable->OoUndoManager::Add(std::move(record));
  return changed;
}

// The editor opens on the comment of the first row, but the answer goes to the whole range and
// replaces differing comments in the other rows.
bool OoDesignLayout::EditComments(int first, int count) {
  if (first < 0 || first >= m_designTable->GetExtent().rows) return false;
  const std::string current = m_designTable->GetDesign().GetRunComment(m_designTable->GetDesignRow(first));
  // "Default" in the editor puts the comment it opened on back.
  const std::optional<std::string> text = EditGraphText(GetPeer(), current, current);
  if (!text) return false;
  const bool changed = EditComments(first, count, *text);
  ApplyRowEdits(changed);
  return changed;
}

bool OoDesignLayout::IgnoreBlocksCommand() {
  // With fewer than two blocks there is nothing to ignore, so no question is asked.
  if (m_designTable->GetDesign().GetBlockCount() < 2) return false;
  QueueMessage(kMsgConfirmIgnore, "the", "blocks");
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  // The last argument tells the record the direction: 0 for ignoring, 1 for restoring. The group
  // commands use the same convention.
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreBlocksUndo>("Ignored blocks", this, 0));
  IgnoreBlocks();
  return true;
}

bool OoDesignLayout::RestoreBlocksCommand() {
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreBlocksUndo>("Restored blocks", this, 1));
  RestoreBlocks();
  return true;
}

bool OoDesignLayout::IgnoreGroupsCommand() {
  if (m_designTable->GetDesign().GetMaxGroup() < 1) return false;
  QueueMessage(kMsgConfirmIgnore, "the", "groups");
  if (AskQueuedMessage(kButtonsYesNo) != 1) return false;
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreGroupsUndo>("Ignored groups", this, 0));
  IgnoreGroups();
  return true;
}

bool OoDesignLayout::RestoreGroupsCommand() {
  m_designTable->OoUndoManager::Add(std::make_unique<OoIgnoreGroupsUndo>("Restored groups", this, 1));
  RestoreGroups();
  return true;
}

// The current visibility decides the direction, so it is read before anything changes. The record
// gets 1 when the column is being hidden and 0 when it is being shown. A command without a column
// leaves no record.
void OoDesignLayout::ToggleColumnCommand(int commandId) {
  const OoDesignColumnKind kind = ColumnKindFromCommand(commandId);
  if (kind == kColumnNone) return;
  const std::vector<int> ids = {commandId};
  if (m_designTable->IsColumnShown(kind)) {
    m_designTable->OoUndoManager::Add(std::make_unique<OoShowColumnsUndo>("Hid column", this, ids, 1));
    HideColumns(ids);
  } else {
    m_designTable->OoUndoManager::Add(std::make_unique<OoShowColumnsUndo>("Showed column", this, ids, 0));
    ShowColumns(ids);
  }
}

void OoDesignLayout::ShowAllColumnsCommand() {
  std::vector<int> ids;
  // Only columns that are hidden now are collected, so the undo record does not name columns that
  // were visible before the command.
  for (const int id : kDisplayAllIds)
    if (!m_designTable->IsColumnShown(ColumnKindFromCommand(id))) ids.push_back(id);
  m_designTable->OoUndoManager::Add(std::make_unique<OoShowColumnsUndo>("Showed all columns", this, ids, 0));
  ShowColumns(ids);
}

bool OoDesignLayout::RunRowCommand(int commandId, int first, int count) {
  switch (commandId) {
    case kCommandInsertRowBefore:
    case kCommandInsertRowAfter:
      // As many rows are inserted as are selected. With first 3 and count 2, "before" inserts two
      // rows at 3 and "after" inserts two at 5.
      return InsertRowsCommand(commandId == kCommandInsertRowAfter ? first + count : first, count);
    case kCommandDeleteRows:
      return DeleteRowsCommand(first, count);
    case kCommandDuplicateRows:
      return DuplicateRowsCommand(first, count);
    case kCommandEditComment:
      return EditComments(first, count);
    case kCommandStatusIgnore:
    case kCommandStatusNormal:
    case kCommandStatusHighlight:
    case kCommandStatusVerification: {
      const int status = commandId == kCommandStatusIgnore         ? kRowIgnored
                         : commandId == kCommandStatusHighlight    ? kRowHighlighted
                         : commandId == kCommandStatusVerification ? kRowVerification
                                                                   : kRowNormal;
      const bool changed = SetRunStatus(first, count, status);
      // Runs even if no status changed; the flag then merely keeps the document from being marked
      // as modified.
      ApplyRowEdits(changed);
      return changed;
    }
    default:
      return false;
  }
}

// Handlers are tried in order and the first that accepts the id ends the search. The column
// matters only to the sort commands. A false result can mean an unknown id, but also a command
// that the user declined or that did not apply.
bool OoDesignLayout::RunLeadColumnCommand(int commandId, int column) {
  if (RunLeadSortCommand(commandId, column)) return true;
  if (ToggleDefaultColumnCommand(commandId)) return true;
  if (IsToggleColumnCommand(commandId)) {
    ToggleColumnCommand(commandId);
    return true;
  }
  switch (commandId) {
    case kCommandRandomize:
      return RandomizeRunOrder();
    case kCommandEditBlockInfo:
      return EditBlockInfo();
    case kCommandDisplayAll:
      ShowAllColumnsCommand();
      return true;
    case kCommandIgnoreBlocks:
      return IgnoreBlocksCommand();
    case kCommandRestoreBlocks:
      return RestoreBlocksCommand();
    case kCommandIgnoreGroups:
      return IgnoreGroupsCommand();
    case kCommandRestoreGroups:
      return RestoreGroupsCommand();
    case kCommandRecalculateGroups:
      return RecalculateGroups();
    case kCommandReorderRunColumn:
      ReorderRunColumn();
      return true;
    default:
      return false;
  }
}

/*
 * Runs the editable grid over an OoDesignTable. The table holds the cells, sort state and undo
 * history, the document holds the column widths, and the settings record carries the border option
 * and the anchor cell from one grid to the next. A cell's column kind, turned into a factor or
 * response index by ColumnIndex, decides its editor, its width entry and its header menu. Text
 * typed into a Block cell goes through ResolveBlockText before the base grid moves, leaves or
 * stores, since it may first have to add a block level. After a change to the table's columns, the
 * grid is synced and its lead columns frozen again.
 */
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/palettes/OoProgressMFC.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/design/undo/OoColumnSortUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace {

// Run-sheet rows past which the design cannot be replicated.
constexpr int kMaxDesignRows = 100000;
// Setting blocks stays enabled at 999 blocks and is disabled at 1000.
constexpr int kMaxBlocks = 1000;

// The coding is a setting of the whole process, so every run sheet shows the same one. Any coding
// other than actual counts as coded here.
bool IsCoded() { return GetProcessDisplayCoding() != kCodingActual; }

// The factor's level names, or their coded texts in coded display.
void LevelChoices(const OoFactor& factor, bool discrete, OoChoiceList& out) {
  // In actual display the names are returned with the ids GetLevelNames gave them; the loop
  // further down is for coded display.
  OoChoiceList names;
  factor.GetLevelNames(names);
  if (!IsCoded()) {
    out = names;
    return;
  }
  // Each coded text keeps its level's own id, so a choice still identifies the level although its
  // name is not shown. A discrete factor lists the level's number, other factors their coded level
  // text.
  for (int i = 0; i < factor.GetLevelCount(); ++i) {
    const int id = factor.GetLevelId(i);
    out.Add(discrete ? OoValue(factor.GetLevelValue(i)).ToString() : factor.LevelText(i, false), id);
  }
}

// A column's heading as the sheet draws it, with two spaces of room.
int HeadingFitWidth(const OoTable& table, int column) {
  // A column without a heading gives 0. LoadColumnWidths takes the larger of this and the stored
  // width, so 0 leaves the stored width as it is.
  OoStringArray lines;
  if (!table.GetColumnHeader(column, lines) || lines.empty()) return 0;
  const OoFontSpec& font = GetSheetFont();
  return MeasureTextLines(font, std::vector<std::string>(lines.begin(), lines.end())).width +
         MeasureText(font, "  ").width;
}

// The editable run sheets showing each table, oldest first.
std::map<const OoDesignTable*, std::vector<OoDesignLayout*>>& ShownRunSheets() {
  // The map is keyed by the table's address and owns neither tables nor grids. Each grid must
  // therefore take itself out before it dies, which the destructor does.
  static std::map<const OoDesignTable*, std::vector<OoDesignLayout*>> grids;
  return grids;
}

}  // namespace

// Gives the most recently created sheet still open over the table. Null when none is registered,
// which includes a table shown only in popped-out copies.
OoDesignLayout* FindRunSheetGrid(const OoDesignTable* table) {
  const auto found = ShownRunSheets().find(table);
  return found != ShownRunSheets().end() && !found->second.empty() ? found->second.back() : nullptr;
}

const OoDesignTable* RunSheetTableOf(OoDesignLayout* grid) {
  return grid != nullptr ? &grid->GetDesignTable() : nullptr;
}

// The base class is initialised before the members, so it receives its own copy of the table
// pointer before the pointer is moved into m_designTable. The document and the settings are kept
// as references and must outlive the grid, because the destructor still writes to the settings.
OoDesignLayout::OoDesignLayout(wxWindow* parent, OoDocument& document, std::shared_ptr<OoDesignTable> table,
                               OoView* view, OoRunSheetSettings& settings, bool popOut)
    : OoGridEdit(parent, kDesignLayoutControlId, table, "OoDesignLayout"),
      m_document(document),
      m_designTable(std::move(table)),
      m_view(view),
      m_settings(settings),
      m_popOut(popOut) {
  AddStyleBits(kDesignLayoutStyle);
  // This is set for a popped-out copy as well. What makes such a copy read-only is m_popOut, so
  // code that adds another way to edit has to test that flag too.
  SetEditable(true);
  PutPrintOption(m_settings.showCellBorders != 0 ? 1 : 0);
  m_designTable->SetAnchorCell(m_settings.lastAnchor);
  // The table's edit history replays through the newest editable sheet.
  if (!m_popOut) ShownRunSheets()[m_designTable.get()].push_back(this);
}

OoDesignLayout::~OoDesignLayout() {
  m_settings.lastAnchor = m_designTable->GetAnchorCell();
  // The edit history stays with the table (the study keeps it); its records
  // reach the next sheet over the table.
  const auto shown = ShownRunSheets().find(m_designTable.get());
  // A popped-out copy never registered itself, so there may be no entry, or one that belongs to
  // other grids; the erase removes this grid alone. An empty list is dropped so that no key is
  // left behind for a table that may be gone.
  if (shown != ShownRunSheets().end()) {
    std::erase(shown->second, this);
    if (shown->second.empty()) ShownRunSheets().erase(shown);
  }
}

void OoDesignLayout::FreezeLeadColumns() { Controller().SetFrozenColumns(true, m_designTable->GetLeadColumnCount()); }

void OoDesignLayout::OnAttached() {
  OoGridEdit::OnAttached();
  FreezeLeadColumns();
}

void OoDesignLayout::Activate() {
  OoGridEdit::Activate();
  // The sync comes first because the table's columns may have changed while the sheet was
  // inactive; the freeze then uses the current number of lead columns.
  SyncToTable(true, false);
  FreezeLeadColumns();
}

bool OoDesignLayout::PrepareForEdit() {
  OoWaitCursor wait;
  // A drag under way stops the edit before anything is stored. After that, a refused input leaves
  // the cursor showing, as HideCursor runs only once StoreInput has succeeded.
  if (Controller().GetDragKind() != OoCellRange::RangeNone) return false;
  return StoreInput() && Controller().HideCursor();
}

// Grid columns run lead, factors, responses. With 3 lead columns and 2 factors, column 4 is factor
// 1 and column 5 is response 0. The result is an index into the design, and -1 must not be used as
// one.
int OoDesignLayout::ColumnIndex(int column) const {
  const int lead = m_designTable->GetLeadColumnCount();
  const int factors = m_designTable->GetDesign().GetFactorCount();
  switch (m_designTable->GetColumnKind(column)) {
    case kColumnFactor:
      return column - lead;
    case kColumnResponse:
      return column - lead - factors;
    default:
      return -1;
  }
}

// ---------------------------------------------------------------- editors

int OoDesignLayout::CanEditCell(const OoGridCell& cell) {
  if (m_popOut || !IsEditable()) return kCellReadOnly;
  const OoDesign& design = m_designTable->GetDesign();
  switch (m_designTable->GetColumnKind(cell.column)) {
    case kColumnStdOrder:
    case kColumnBuildType:
      return kCellReadOnly;
    case kColumnBlock:
    case kColumnSpaceType:
    case kColumnRowStatus:
      return kCellChoice;
    case kColumnFactor:
      return design.GetFactor(ColumnIndex(cell.column))->IsCategoric() ? kCellChoice : kCellEditText;
    case kColumnResponse:
      return design.GetResponse(ColumnIndex(cell.column))->IsSimulated() ? kCellReadOnly : kCellEditText;
    case kColumnNone:
      return kCellReadOnly;
    default:
      return kCellEditText;
  }
}

void OoDesignLayout::BeginCellEdit(const OoGridCell& cell) {
  if (!cellCursor) return;
  const OoTableExtent extent = m_designTable->GetExtent();
  // The bounds are tested before the column kind and the design are looked up, as those lookups
  // rely on a cell that exists.
  if (cell.column < 0 || cell.row < 0 || cell.column >= extent.columns || cell.row >= extent.rows) return;
  if (m_popOut) {
    cellCursor->SwitchToStaticText();
    return;
  }
  const OoDesign& design = m_designTable->GetDesign();
  switch (m_designTable->GetColumnKind(cell.column)) {
    case kColumnBlock: {
      OoChoiceList choices;
      LevelChoices(*design.GetBlockFactor(), false, choices);
      // The combo box: a block that does not exist yet can be typed.
      cellCursor->EditChoiceOfList(choices, true, true);
      return;
    }
    case kColumnRowStatus: {
      // The cell's row is a display row, which sorting changes, so it is mapped to the design row
      // before the run is tested. An incomplete run gets no status list.
      if (!m_designTable->IsRunComplete(m_designTable->GetDesignRow(cell.row))) {
        cellCursor->SwitchToStaticText();
        return;
      }
      OoChoiceList choices;
      static const char* const kStatusNames[] = {"Normal", "Ignored", "Highlighted", "Verification"};
      choices.AssignTexts(kStatusNames, 4);
      cellCursor->EditChoice(choices, true, false);
      return;
    }
    case kColumnStdOrder:
    case kColumnBuildType:
    case kColumnSpaceType:
    case kColumnNone:
      cellCursor->SwitchToStaticText();
      return;
    case kColumnFactor: {
      const OoFactor& factor = *design.GetFactor(ColumnIndex(cell.column));
      // Discrete is tested before categoric. A discrete factor gets the same kind of combo box as
      // the Block column, filled with its level values; a continuous factor falls through to plain
      // text.
      if (factor.IsDiscrete()) {
        OoChoiceList choices;
        LevelChoices(factor, true, choices);
        cellCursor->EditChoiceOfList(choices, true, true);
      } else if (factor.IsCategoric()) {
        OoChoiceList choices;
        LevelChoices(factor, false, choices);
        cellCursor->EditChoice(choices, true, true);
      } else {
        cellCursor->SwitchToEditText();
      }
      return;
    }
    case kColumnResponse:
      if (design.GetResponse(ColumnIndex(cell.column))->IsSimulated())
        cellCursor->SwitchToStaticText();
      else
        cellCursor->SwitchToEditText();
      return;
    default:
      cellCursor->SwitchToEditText();
      return;
  }
}

// ---------------------------------------------------------------- commands

bool OoDesignLayout::IsEditCommandEnabled(int commandId) {
  if (m_popOut)
    return commandId == kEditCopy || commandId == kCommandTablesToWord || commandId == kCommandTablesToPowerPoint;
  return OoGridEdit::IsEditCommandEnabled(commandId);
}

void OoDesignLayout::OnUpdateCommand(OoCommandUpdate& update) {
  // Commands start enabled and the cases below narrow that, so the export and import items, which
  // only receive their text, stay enabled.
  update.enabled = true;
  const OoDesign& design = m_designTable->GetDesign();
  const int factors = design.GetFactorCount();
  // One ignored factor, or an ignored block factor, is enough to disable augmenting, center
  // points, replicating and setting blocks.
  bool anyIgnored = design.GetBlockFactor() != nullptr && design.GetBlockFactor()->ignored;
  // Starts false for a design without factors, so that an empty design is not taken for an
  // all-categoric one.
  bool allCategoric = factors > 0;
  for (int i = 0; i < factors; ++i) {
    anyIgnored = anyIgnored || design.GetFactor(i)->ignored;
    allCategoric = allCategoric && design.GetFactor(i)->IsCategoric();
  }
  switch (update.id) {
    case kCommandAugment:
    case kCommandAddCenterPoints:
    case kCommandReplicateDesign: {
      bool on = factors > 0 && !anyIgnored;
      if (update.id == kCommandAddCenterPoints) {
        // Center points need a reference point to sit at. They are refused when the design yields
        // none, when every factor is categoric, or when a factor is hard to change.
        OoFloatArray reference;
        design.GetReferencePoint(reference, true);
        on = on && !design.HasHardToChangeFactors() && !allCategoric && !reference.empty();
      }
      // One replicate doubles the rows: 50000 rows give 100000 and are allowed, 50001 give 100002
      // and are not. The product is taken in long long so that it cannot overflow an int.
      if (update.id == kCommandReplicateDesign)
        on = on && 2 * static_cast<long long>(m_designTable->GetExtent().rows) <= kMaxDesignRows;
      update.enabled = on;
      break;
    }
    case kCommandSetBlocks:
      update.enabled = design.GetBlockCount() < kMaxBlocks && !anyIgnored;
      break;
    case kCommandEditDesignModel:
      update.enabled = factors > 0;
      break;
    case kCommandExportDesign:
      update.text = "&Export Design to file...";
      break;
    case kCommandExportPwbDesign:
      update.text = "Export Design to PWB &file...";
      break;
    case kCommandImportDesign:
      update.text = "&Import Design from file...";
      break;
    default:
      break;
  }
}

void OoDesignLayout::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  // The ids are listed because OnUpdateCommand enables whatever it is given. An id that is not
  // listed has to reach the base grid, which applies its own rules.
  switch (state.id) {
    case kCommandAugment:
    case kCommandAddCenterPoints:
    case kCommandReplicateDesign:
    case kCommandSetBlocks:
    case kCommandEditDesignModel:
    case kCommandExportDesign:
    case kCommandExportPwbDesign:
    case kCommandImportDesign:
      OnUpdateCommand(state);
      WriteCommandUpdate(state, update);
      return;
    default:
      OoGridEdit::OnUpdateViewCommand(update);
  }
}

// ---------------------------------------------------------------- widths

int OoDesignLayout::DefaultLeadWidth(OoDesignColumnKind kind) {
  switch (kind) {
    case kColumnStdOrder:
    case kColumnDesignId:
    case kColumnGroup:
    case kColumnRunOrder:
    case kColumnSubgroup:
      return MeasureText(GetSheetFont(), "XXXXX").width;
    default:
      return GetDefaultColumnWidth();
  }
}

bool OoDesignLayout::LoadColumnWidths(std::vector<int>& widths) {
  OoDesignColumnSettings& settings = m_document.GetColumnSettings();
  const OoDesign& design = m_designTable->GetDesign();
  // Widths the document did not hold yet are made wide enough for their headings.
  const std::size_t storedFactors = settings.factorWidths.size();
  const std::size_t storedResponses = settings.responseWidths.size();
  ResizeFactorColumnWidths(settings, design.GetFactorCount());
  ResizeResponseColumnWidths(settings, design.GetResponseCount());
  widths.clear();
  const int columns = m_designTable->GetExtent().columns;
  for (int column = 0; column < columns; ++column) {
    const OoDesignColumnKind kind = m_designTable->GetColumnKind(column);
    if (kind == kColumnFactor || kind == kColumnResponse) {
      const bool factor = kind == kColumnFactor;
      const std::size_t index = static_cast<std::size_t>(ColumnIndex(column));
      // A reference, so a widened value also lands in the document's settings. With 3 stored
      // factor widths and 5 factors, indices 3 and 4 are widened to fit their headings, while 0 to
      // 2 keep the widths they had.
      int& width = factor ? settings.factorWidths[index] : settings.responseWidths[index];
      if (index >= (factor ? storedFactors : storedResponses))
        width = std::max(width, HeadingFitWidth(*m_designTable, column));
      widths.push_back(width);
    } else if (kind != kColumnNone) {
      auto found = settings.widths.find(kind);
      // The default is stored as well as returned, so the next load finds it in the settings.
      if (found == settings.widths.end()) found = settings.widths.emplace(kind, DefaultLeadWidth(kind)).first;
      widths.push_back(found->second);
    }
  }
  return true;
}

void OoDesignLayout::SaveColumnWidths(const std::vector<int>& widths) {
  OoDesignColumnSettings& settings = m_document.GetColumnSettings();
  const OoDesign& design = m_designTable->GetDesign();
  // The lists are brought to the design's counts first, so that the indexed writes below stay
  // inside them even when factors or responses were added since the last load.
  ResizeFactorColumnWidths(settings, design.GetFactorCount());
  ResizeResponseColumnWidths(settings, design.GetResponseCount());
  for (std::size_t column = 0; column < widths.size(); ++column) {
    const int c = static_cast<int>(column);
    const OoDesignColumnKind kind = m_designTable->GetColumnKind(c);
    if (kind == kColumnFactor)
      settings.factorWidths[static_cast<std::size_t>(ColumnIndex(c))] = widths[column];
    else if (kind == kColumnResponse)
      settings.responseWidths[static_cast<std::size_t>(ColumnIndex(c))] = widths[column];
    else if (kind != kColumnNone)
      settings.widths[kind] = widths[column];
  }
}

// ---------------------------------------------------------------- sorting

void OoDesignLayout::SortOnColumn(int column) {
  const OoDesignColumnKind kind = m_designTable->GetColumnKind(column);
  if (kind == kColumnNone) return;
  const int index = ColumnIndex(column);
  // Both kind and index have to match. Factor 0 and response 0 share index 0, and all lead columns
  // share -1, so the index alone would confuse different columns.
  const bool same = m_designTable->GetSortKind() == kind && m_designTable->GetSortColumn() == index;
  const bool ascending = same ? !m_designTable->IsSortAscending() : true;
  // The drag selection is ended and the cursor hidden before the rows move beneath them; the
  // cursor comes back once the sorted sheet has been redrawn.
  Controller().EndDragSelection();
  Controller().HideCursor();
  // The undo record is made and added while the table still has its old order, so it must stay
  // ahead of SortBy.
  m_designTable->OoUndoManager::Add(std::make_unique<OoColumnSortUndo>("Sorted table by a column", this, 0));
  m_designTable->SetSeparatorMode(kind);
  m_designTable->SortBy(kind, index, ascending);
  PostToCurrentView(kMsgRefreshLinkedControls);
  RedrawNow(*this);
  Controller().ShowCursor();
}

// The result is not whether a menu opened: true asks the caller to empty the undo history.
bool OoDesignLayout::ShowHeaderMenu(int column) {
  const OoDesignColumnKind kind = column < 0 ? kColumnNone : m_designTable->GetColumnKind(column);
  if (column < 0 || (kind != kColumnFactor && kind != kColumnResponse)) return ShowColumnMenu(column);
  int first = column;
  int count = 1;
  // The selection may begin to the left of the clicked column, so the design index is taken from
  // the resolved first column. With 3 lead columns, a click on column 6 while 5 to 7 are selected
  // gives factor index 2 and a count of 3.
  ResolveColumnSelection(column, first, count);
  if (kind == kColumnFactor) return ShowFactorColumnMenu(ColumnIndex(first), count);
  return ShowResponseColumnMenu(ColumnIndex(first), count);
}

void OoDesignLayout::RestoreSortState(const OoIndex& rowMap, int column, bool ascending) {
  m_designTable->RestoreSortState(rowMap, column, ascending);
  ReloadEditor();
  RedrawAll();
}

void OoDesignLayout::ReloadEditor() {
  // A hidden cursor has no text on show that could go stale, so nothing is loaded for it.
  if (cellCursor && !cellCursor->IsHidden()) LoadCellValue(Controller().GetCurrentCell());
}

void OoDesignLayout::SetGroupColumnShown(bool shown) {
  const bool changed =
      shown ? m_designTable->ShowColumnKind(kColumnGroup) : m_designTable->HideColumnKind(kColumnGroup);
  // The table's column set has changed by now even if the grid has no window yet; the rest only
  // brings an existing window in line.
  if (!changed || GetPeer() == nullptr) return;
  // The columns have already shifted in the table, so the editor is reloaded before the sync, and
  // once more after it when the grid has its new layout.
  ReloadEditor();
  SyncToTable(true, false);
  FreezeLeadColumns();
  ReloadEditor();
}

void OoDesignLayout::RedrawAll() {
  if (GetPeer() != nullptr) RedrawNow(*this);
}

bool OoDesignLayout::OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) {
  // The grid answers the header bands as whole columns and whole rows.
  const bool columnHeader = hit.kind == OoCellRange::RangeColumns || hit.kind == OoCellRange::RangeColumnHeader;
  const bool rowHeader = hit.kind == OoCellRange::RangeRows || hit.kind == OoCellRange::RangeRowHeader;
  if (event.kind == kMouseRightPress && (columnHeader || hit.kind == OoCellRange::RangeCorner)) {
    const int column = hit.kind == OoCellRange::RangeCorner ? -1 : hit.column;
    // A popped-out copy still consumes the right press but opens nothing. The undo history is
    // emptied only when the menu asks for it.
    if (!m_popOut && ShowHeaderMenu(column)) m_designTable->OoUndoManager::Clear();
    return true;
  }
  if (event.kind == kMouseRightPress && rowHeader) {
    if (!m_popOut) ShowDesignRowMenu(hit.row);
    return true;
  }
  if (event.kind == kMouseLeftDoubleClick && columnHeader) {
    SortOnColumn(hit.column);
    return true;
  }
  if (event.kind == kMouseRightPress && hit.kind == OoCellRange::RangeCell && !m_popOut) {
    // A cell outside the selection becomes the current one, so that the
    // cell menu's commands act on the cell clicked; a refused move (a row
    // that may not be left) opens no menu.
    const OoGridCell cell = hit.Cell();
    // The right and bottom edges are exclusive: a range with left 2 and right 4 holds columns 2
    // and 3.
    const OoRect range = m_designTable->GetClampedRange();
    const bool selected = m_designTable->HasRange() && cell.column >= range.left && cell.column < range.right &&
                          cell.row >= range.top && cell.row < range.bottom;
    if (!selected && Controller().GetCurrentCell() != cell && !Controller().MoveCursorTo(cell)) return true;
  }
  return OoGridEdit::OnOtherMouse(event, hit, extra);
}

// ---------------------------------------------------------------- typed blocks

int OoDesignLayout::ResolveBlockText(const OoGridCell& cell, const OoValue& value) {
  // Every caller has to tell the three answers apart: with -1 the value takes the ordinary path,
  // with 1 the editor's text may have changed, and with 0 nothing was added.
  if (m_designTable->GetColumnKind(cell.column) != kColumnBlock || value.IsMissing()) return -1;
  const std::string text = value.ToString();
  // An empty text or the missing marker names no block, so no new one is offered for it.
  if (text.empty() || text == "<missing>") return -1;
  OoFactor& block = *m_designTable->GetDesign().GetBlockFactor();
  const bool coded = IsCoded();
  OoChoiceList shown;
  LevelChoices(block, false, shown);
  // The text is compared with what the list shows, coded texts in coded display and names
  // otherwise, so a block picked from the list is recognised in either.
  if (shown.IdForLabel(text, true) != kNoChoiceId) return -1;
  int codedId = 0;
  if (coded) {
    const bool whole = value.ConvertsToDouble() && std::floor(value.ToDouble()) == value.ToDouble() &&
                       value.ToDouble() >= std::numeric_limits<std::int16_t>::min() &&
                       value.ToDouble() <= std::numeric_limits<std::int16_t>::max();
    if (!whole) {
      ClearMessageQueue();
      QueueMessage(kMsgValueNotInteger);
      EndCellEdit();
      return 0;
    }
    codedId = static_cast<int>(value.ToDouble());
  }
  ClearMessageQueue();
  QueueMessage(kMsgBlockDoesNotExist, text);
  // Any answer but 1 declines, and the block factor has not been touched yet.
  if (AskQueuedMessage(2) != 1) return 0;
  std::string name = text;
  int id = codedId;
  if (coded) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "Block %d", codedId);
    name = buffer;
  } else {
    id = 0;
    // Levels with ids 1, 2 and 5 give 6: gaps are not filled, so the new id cannot match an
    // existing one. Without levels the id is 0.
    for (int i = 0; i < block.GetLevelCount(); ++i) id = std::max(id, block.GetLevelId(i) + 1);
  }
  block.AddLevel(name, id);
  block.SetLevelCount(block.GetLevelCount() + 1);
  // The contrasts depend on the levels, so they are rebuilt after the level and the count are in
  // place.
  block.RebuildContrasts();
  block.SetChangeFlag(1, true);
  block.SetChangeFlag(2, true);
  // In coded display the user typed, say, 7, but the level is named "Block 7". The editor is given
  // that name, which is why callers read its value again instead of using the typed one.
  if (coded && cellCursor) cellCursor->SetValue(OoPropertyKey(0, 0), OoValue(name));
  return 1;
}

bool OoDesignLayout::CheckPendingBlock(const OoGridCell& cell) {
  if (!cellCursor || cellCursor->IsHidden() || m_designTable->GetColumnKind(cell.column) != kColumnBlock) return true;
  OoValue edited;
  cellCursor->GetValue(OoPropertyKey(0, 0), edited);
  OoValue stored;
  m_designTable->GetCell(cell.column, cell.row, stored);
  // An unchanged value is passed without a question. Otherwise only 0 refuses; a known or newly
  // added block passes, and storing it is left to the base call that follows.
  if (edited == stored || ResolveBlockText(cell, edited) != 0) return true;
  LoadCellValue(cell);
  cellCursor->FocusEditor();
  return false;
}

// True means the value is settled or there is nothing to report; false means that it stays
// refused.
bool OoDesignLayout::EndCellEditAndRefuse(const OoGridCell& cell, const OoValue& value) {
  if (m_designTable->GetColumnKind(cell.column) == kColumnBlock) {
    const int step = ResolveBlockText(cell, value);
    if (step == 0) return false;
    if (step == 1) {
      // The value is read from the editor again because adding the block may have replaced the
      // typed text. If the table still refuses it, the queued messages decide below.
      OoValue retry;
      cellCursor->GetValue(OoPropertyKey(0, 0), retry);
      if (m_designTable->SetCell(cell.column, cell.row, retry)) return true;
    }
  }
  if (QueuedMessageCount() == 0) return true;
  return OoGridEdit::EndCellEditAndRefuse(cell, value);
}

bool OoDesignLayout::MoveCursor(const OoGridCell& from, const OoGridCell& to) {
  // The check comes before the base call, so the question about a new block is settled while the
  // cursor is still on the cell being left. A declined block keeps it there.
  if (!CheckPendingBlock(from)) return false;
  return OoGridEdit::MoveCursor(from, to);
}

bool OoDesignLayout::CanLeave() {
  if (!CheckPendingBlock(Controller().GetCurrentCell())) return false;
  return OoGridEdit::CanLeave();
}

bool OoDesignLayout::StoreInput() {
  if (!CheckPendingBlock(Controller().GetCurrentCell())) return false;
  return OoGridEdit::StoreInput();
}

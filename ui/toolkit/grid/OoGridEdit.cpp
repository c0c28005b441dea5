#include "ui/toolkit/grid/OoGridEdit.h"

#include "document/binary/MemoryIO.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/tables/OoTable.h"
#include "foundation/runtime/VirtualKeys.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoTableCell.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/controls/OoComboBox.h"
#include "ui/toolkit/controls/OoEditText.h"

#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <optional>
#include <utility>

std::string ModifiedCellUndoName(int column, int row) {
  return "Modified cell at col:" + std::to_string(column + 1) + " row:" + std::to_string(row + 1);
}

OoGridEdit::OoGridEdit(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table, const std::string& name)
    : OoExportableGridView(parent, controlId, std::move(table), name, GetSheetFont()) {}

OoGridEdit::~OoGridEdit() = default;

bool OoGridEdit::IsInsideTable(const OoGridCell& cell) const {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table) return false;
  const OoTableExtent extent = table->GetExtent();
  return cell.column >= 0 && cell.row >= 0 && cell.column < extent.columns && cell.row < extent.rows;
}

bool OoGridEdit::IsEditorShown() const { return cellCursor && !cellCursor->IsHidden(); }

bool OoGridEdit::HasPendingEditAt(const OoGridCell& cell) {
  if (!IsEditorShown() || !IsInsideTable(cell)) return false;
  OoValue edited;
  OoValue stored;
  cellCursor->GetValue(OoPropertyKey(0, 0), edited);
  GetTable()->GetCell(cell.column, cell.row, stored);
  return !(edited == stored);
}

bool OoGridEdit::HasPendingEdit() { return HasPendingEditAt(Controller().GetCurrentCell()); }

void OoGridEdit::LoadCellValue(const OoGridCell& cell) {
  if (!cellCursor || !IsInsideTable(cell)) return;
  OoValue value;
  GetTable()->GetCell(cell.column, cell.row, value);
  cellCursor->SetValue(OoPropertyKey(0, 0), value);
}

void OoGridEdit::LoadCellEditor(const OoGridCell& cell) { LoadCellValue(cell); }

bool OoGridEdit::MoveCellCursor(const OoGridCell& from, const OoGridCell& to) {
  if (!cellCursor) return OoExportableGridView::MoveCursor(from, to);
  if (!OpensEditor()) return OoExportableGridView::MoveCursor(from, to);
  if (editable) BeginCellEdit(to);
  LoadCellEditor(to);
  cellCursor->ShowEditorAt(layout->GetCellRect(to.column, to.row));
  OoExportableGridView::EraseCursor(from);
  return true;
}

bool OoGridEdit::CommitCell(const OoGridCell& cell) {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table || !cellCursor) return true;
  // A cursor shown without an open editor has nothing typed to write.
  if (!IsEditorShown()) return true;
  if (!HasPendingEditAt(cell) && !(IsInsideTable(cell) && table->NeedsCommit(cell.column, cell.row))) return true;
  OoValue value;
  OoValue old;
  cellCursor->GetValue(OoPropertyKey(0, 0), value);
  table->GetCell(cell.column, cell.row, old);
  if (value == old) return true;
  auto record = std::make_unique<OoTableSelectionUndo>(ModifiedCellUndoName(cell.column, cell.row), table.get(),
                                                       OoRect{cell.column, cell.row, cell.column + 1, cell.row + 1}, 0);
  table->SetCurrentGroup(record.get());
  const bool accepted = table->SetCell(cell.column, cell.row, value);
  table->SetCurrentGroup(nullptr);
  if (!accepted && !EndCellEditAndRefuse(cell, value)) {
    cellCursor->SetValue(OoPropertyKey(0, 0), old);
    return false;
  }
  table->Add(std::move(record));
  return true;
}

bool OoGridEdit::CommitWithUndo() {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table || !cellCursor) return true;
  const OoGridCell cell = Controller().GetCurrentCell();
  bool accepted = true;
  if (HasPendingEditAt(cell)) {
    OoValue value;
    cellCursor->GetValue(OoPropertyKey(0, 0), value);
    OoTableCell shown;
    table->GetCellValue(cell.column, cell.row, shown);
    if (!(value == shown.value)) {
      auto record =
          std::make_unique<OoTableSelectionUndo>(ModifiedCellUndoName(cell.column, cell.row), table.get(),
                                                 OoRect{cell.column, cell.row, cell.column + 1, cell.row + 1}, 0);
      table->SetCurrentGroup(record.get());
      accepted = table->SetCell(cell.column, cell.row, value);
      table->SetCurrentGroup(nullptr);
      if (!accepted) accepted = EndCellEditAndRefuse(cell, value);
      if (accepted) {
        table->Add(std::move(record));
      } else {
        table->SetCell(cell.column, cell.row, shown.value);
      }
    }
  }
  if (IsEditorShown() && IsInsideTable(cell)) {
    OoTableCell now;
    table->GetCellValue(cell.column, cell.row, now);
    cellCursor->SetValue(OoPropertyKey(0, 0), now.value);
  }
  ClearMessageQueue();
  return accepted;
}

bool OoGridEdit::CanLeave() {
  const std::shared_ptr<OoTable> table = GetTable();
  const OoGridCell cell = Controller().GetCurrentCell();
  if (!table || !HasPendingEditAt(cell)) return true;
  OoValue value;
  cellCursor->GetValue(OoPropertyKey(0, 0), value);
  OoTableCell shown;
  table->GetCellValue(cell.column, cell.row, shown);
  if (value == shown.value) return true;
  // Leaving writes the value without an undo record.
  if (table->SetCell(cell.column, cell.row, value)) return true;
  return EndCellEditAndRefuse(cell, value);
}

bool OoGridEdit::StoreInput() { return CommitWithUndo(); }

bool OoGridEdit::CanStartDrag(int, const OoPoint&) { return CommitWithUndo(); }

void OoGridEdit::OnDestroy() {
  if (HasPendingEdit()) CanLeave();
  OoExportableGridView::OnDestroy();
}

void OoGridEdit::BeginCellEdit(const OoGridCell& cell) {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table || !cellCursor || !IsInsideTable(cell)) return;
  OoTableCell value;
  table->GetCellValue(cell.column, cell.row, value);
  switch (value.format.GetFlag()) {
    case 0:
      cellCursor->SwitchToEditText();
      break;
    case 1:
      cellCursor->SwitchToStaticText();
      break;
    case 2:
    case 3: {
      OoChoiceList choices;
      table->GetCellChoices(cell.column, cell.row, choices);
      cellCursor->EditChoice(choices, value.format.GetFlag() == 3, false);
      break;
    }
    default:
      break;
  }
}

int OoGridEdit::CanEditCell(const OoGridCell& cell) {
  if (!editable) return 0;
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table) return 0;
  OoTableCell value;
  table->GetCellValue(cell.column, cell.row, value);
  return value.format.GetFlag();
}

bool OoGridEdit::EndCellEdit() {
  if (!cellCursor) {
    ShowQueuedError();
    return true;
  }
  const bool wasBusy = cellCursor->IsBusy();
  cellCursor->SetBusy(true);
  if (wxWindow* peer = GetPeer(); peer != nullptr && peer->HasCapture()) peer->ReleaseMouse();
  ShowQueuedError();
  cellCursor->SetBusy(wasBusy);
  return true;
}

bool OoGridEdit::EndCellEditAndRefuse(const OoGridCell&, const OoValue&) {
  EndCellEdit();
  return false;
}

bool OoGridEdit::EraseCursor(const OoGridCell& cell) {
  if (!cellCursor) return OoExportableGridView::EraseCursor(cell);
  if (cellCursor->IsBusy()) return false;
  if (commitOnMove && !CommitCell(cell)) {
    EndCellEdit();
    cellCursor->FocusEditor();
    return false;
  }
  cellCursor->HideEditor();
  if (IsInsideTable(cell) && Controller().IsCellVisible(cell, false)) OoExportableGridView::EraseCursor(cell);
  return true;
}

bool OoGridEdit::OpensEditor() const { return userAtCell || IsEditorShown(); }

void OoGridEdit::DrawCursor(const OoGridCell& cell) {
  if (!cellCursor || cellCursor->IsBusy()) return;
  if (!OpensEditor()) {
    // Nobody has gone to a cell yet: the current cell is drawn highlighted,
    // with no editor over it.
    OoExportableGridView::DrawCursor(cell);
    return;
  }
  OpenEditorAt(cell);
}

void OoGridEdit::OpenEditorAt(const OoGridCell& cell) {
  if (editable) BeginCellEdit(cell);
  // The value goes in first: showing and focusing the editor select all its
  // text, so that what is typed next replaces it.
  LoadCellEditor(cell);
  cellCursor->ShowEditorAt(layout->GetCellRect(cell.column, cell.row));
  cellCursor->FocusEditor();
}

bool OoGridEdit::MoveCursor(const OoGridCell& from, const OoGridCell& to) {
  if (!cellCursor) return OoExportableGridView::MoveCursor(from, to);
  if (!CommitCell(from)) {
    EndCellEdit();
    cellCursor->FocusEditor();
    return false;
  }
  if (!OpensEditor()) return OoExportableGridView::MoveCursor(from, to);
  if (editable) BeginCellEdit(to);
  cellCursor->SetValue(OoPropertyKey(0, 0), OoValue());
  LoadCellEditor(to);
  cellCursor->ShowEditorAt(layout->GetCellRect(to.column, to.row));
  cellCursor->FocusEditor();
  OoExportableGridView::EraseCursor(from);
  return true;
}

void OoGridEdit::DrawCursorCell(OoDC&, const OoGridCell& cell) {
  // The open editor shows the cell: a repaint keeps what is being typed and
  // the selection of its text. A parked editor takes the cell's value.
  if (!IsEditorShown()) LoadCellEditor(cell);
}

void OoGridEdit::OnAttached() {
  cellCursor = std::make_unique<OoCellCursor>(GetPeer());
  cellCursor->ApplyFont();
  OoExportableGridView::OnAttached();
  // Escape in the cell's editor puts the cell's value back while an edit is
  // pending; without one the key goes on (to a dialog's Cancel) unless the
  // grid keeps Escape in the cell.
  GetPeer()->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // Enter in the cell's editor is the grid's: it stores the cell and
    // moves, and never reaches a dialog around the grid, which would take it
    // for its OK (and close with the value still in the editor).
    const int code = event.GetKeyCode();
    if ((code == WXK_RETURN || code == WXK_NUMPAD_ENTER) && !event.ControlDown() && !event.AltDown() && cellCursor &&
        !cellCursor->IsHidden() && cellCursor->IsEditorWindow(wxWindow::FindFocus())) {
      HandleKey(kKeyReturn, OoKeyEvent::kKeyDown, false, event.ShiftDown());
      return;
    }
    if (event.GetKeyCode() != WXK_ESCAPE || !cellCursor || !cellCursor->IsEditorWindow(wxWindow::FindFocus()) ||
        !(HasPendingEdit() || escapeStaysInCell)) {
      event.Skip();
      return;
    }
    LoadCellEditor(Controller().GetCurrentCell());
    cellCursor->FocusEditor();
  });
  // A click on the open editor of the current cell is a click on the cell:
  // the editor takes the focus with its text selected, so that what is typed
  // replaces the value. Once an edit is under way a click places the caret.
  for (OoWnd* editor :
       {static_cast<OoWnd*>(cellCursor->GetEditText()), static_cast<OoWnd*>(cellCursor->GetComboBox())}) {
    wxWindow* peer = editor != nullptr ? editor->GetPeer() : nullptr;
    if (peer == nullptr) continue;
    peer->Bind(wxEVT_LEFT_DOWN, [this, peer](wxMouseEvent& event) {
      if (!cellCursor || cellCursor->IsHidden() || cellCursor->CurrentEditorWindow() != peer || HasPendingEdit()) {
        event.Skip();
        return;
      }
      cellCursor->FocusEditor();
    });
  }
  // A right click on the open editor of the current cell (or the menu key in
  // it) opens the cell's menu, the one any other cell shows, never the text
  // field's own. What was typed stays in the editor, for Enter to store as
  // before; a command of the menu that works on the cells stores it first.
  for (OoWnd* editor :
       {static_cast<OoWnd*>(cellCursor->GetEditText()), static_cast<OoWnd*>(cellCursor->GetComboBox())}) {
    wxWindow* peer = editor != nullptr ? editor->GetPeer() : nullptr;
    if (peer == nullptr) continue;
    peer->Bind(wxEVT_CONTEXT_MENU, [this, peer](wxContextMenuEvent& event) {
      const wxPoint point = event.GetPosition();
      const bool fromKeyboard = point == wxDefaultPosition;
      if (!fromKeyboard) SetContextMenuPoint(OoPoint{point.x, point.y});
      auto* entry = dynamic_cast<wxTextEntry*>(peer);
      long from = 0;
      long to = 0;
      if (entry != nullptr) entry->GetSelection(&from, &to);
      OnContextKey(Controller().GetCurrentCell(), fromKeyboard);
      // The menu closed gives the focus back to the grid once its own
      // events are through: then the keys go back to the editor still over
      // the cell, its caret or selection as it was.
      GetPeer()->CallAfter([this, peer, entry, from, to] {
        const wxWindow* focus = wxWindow::FindFocus();
        if (!cellCursor || cellCursor->IsHidden() || cellCursor->CurrentEditorWindow() != peer ||
            (focus != nullptr && focus != GetPeer()))
          return;
        peer->SetFocus();
        if (entry != nullptr) entry->SetSelection(from, to);
      });
    });
  }
}

void OoGridEdit::OnSetFocus(wxWindow* previous) {
  if (cellCursor && cellCursor->IsEditorWindow(previous)) return;
  auto comesFrom = [previous](OoWnd* window) {
    return window != nullptr && previous != nullptr && window->GetPeer() != nullptr &&
           (previous == window->GetPeer() || previous->GetParent() == window->GetPeer());
  };
  OoController& controller = Controller();
  // Tab from the window before or after the grid goes to a cell.
  const bool entered = comesFrom(controller.endEntryWindow) || comesFrom(controller.homeEntryWindow);
  if (entered) userAtCell = true;
  if (comesFrom(controller.endEntryWindow))
    controller.OnKey(OoKeyEvent{kKeyEnd, OoKeyEvent::kKeyDown, true, false});
  else if (comesFrom(controller.homeEntryWindow))
    controller.OnKey(OoKeyEvent{kKeyHome, OoKeyEvent::kKeyDown, true, false});
  OoExportableGridView::OnSetFocus(previous);
  if (entered) OpenEditorAtCursor();
  // Typing goes to the editor over the current cell.
  if (IsEditorShown() && !cellCursor->IsBusy()) cellCursor->FocusEditor();
}

void OoGridEdit::OnKillFocus(wxWindow* next) {
  if (cellCursor && cellCursor->IsEditorWindow(next)) return;
  OoExportableGridView::OnKillFocus(next);
}

int OoGridEdit::OnMouse(const OoMouseEvent& event) {
  const bool press = event.kind == kMouseLeftPress || event.kind == kMouseRightPress;
  if (press) {
    userAtCell = true;
    if (wxWindow* peer = GetPeer(); peer != nullptr && !peer->HasFocus()) peer->SetFocus();
  }
  const bool handled = Controller().OnMouse(event);
  // A press on the current cell moves nothing: the editor opens there.
  if (press) OpenEditorAtCursor();
  return handled ? 1 : 0;
}

void OoGridEdit::OpenEditorAtCursor() {
  if (!cellCursor || cellCursor->IsBusy() || IsEditorShown() || !Controller().IsCursorShown()) return;
  const OoGridCell cell = Controller().GetCurrentCell();
  if (!Controller().IsCellVisible(cell, true)) return;
  userAtCell = true;
  OpenEditorAt(cell);
}

bool OoGridEdit::OnKey(const OoKeyEvent& key) {
  if (key.kind == OoKeyEvent::kCharacter) {
    if (StartEditWithCharacter(key)) return true;
    return OoExportableGridView::OnKey(key);
  }
  if (key.kind != OoKeyEvent::kKeyDown) return OoExportableGridView::OnKey(key);
  // Shift and Ctrl alone go nowhere yet.
  if (key.key == kKeyShift || key.key == kKeyControl) return OoExportableGridView::OnKey(key);
  if (key.key == kKeyF2 && !key.shift) {
    OpenEditorAtCursor();
    return IsEditorShown();
  }
  // A key that moves opens the editor where the cursor goes.
  const bool wasAtCell = userAtCell;
  userAtCell = true;
  const bool handled = OoExportableGridView::OnKey(key);
  if (!handled) userAtCell = wasAtCell;
  return handled;
}

bool OoGridEdit::StartEditWithCharacter(const OoKeyEvent& key) {
  if (key.control || key.key < 32 || key.key == 127) return false;
  if (!cellCursor || cellCursor->IsBusy() || IsEditorShown() || !Controller().IsCursorShown()) return false;
  const OoGridCell cell = Controller().GetCurrentCell();
  if (!IsInsideTable(cell) || CanEditCell(cell) == 1) return false;
  OpenEditorAtCursor();
  if (!IsEditorShown()) return false;
  // The character typed replaces the cell's value, as it would in the open
  // editor with its text selected.
  if (cellCursor->GetMode() == OoCellCursor::kEditText) {
    if (auto* entry = dynamic_cast<wxTextEntry*>(cellCursor->CurrentEditorWindow())) {
      entry->SelectAll();
      entry->WriteText(wxString(wxUniChar(static_cast<unsigned>(key.key))));
      entry->SetInsertionPointEnd();
    }
  }
  return true;
}

void OoGridEdit::Activate() {
  // A grid shown again opens no editor by itself; the one still open over a
  // cell stays.
  if (!IsEditorShown()) userAtCell = false;
  OoExportableGridView::Activate();
}

void OoGridEdit::ShowCursorAtChangedCell() {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table || !cellCursor) return;
  OoController& controller = Controller();
  // The keys come to the grid, not to the parked editor where nobody sees
  // what is typed.
  if (wxWindow* peer = GetPeer(); peer != nullptr && cellCursor->IsEditorWindow(wxWindow::FindFocus()))
    peer->SetFocus();
  // The single cell the undo selected becomes the current cell, shown
  // without an editor as after activation: a character typed there starts
  // the edit. A block it selected stays selected.
  const OoRect range = table->GetClampedRange();
  if (range.Width() != 1 || range.Height() != 1) return;
  const OoGridCell cell{range.left, range.top};
  if (!IsInsideTable(cell) || controller.IsCursorShown()) return;
  controller.OnRangeChanged({OoCellRange::RangeNone, 0, 0, 0, 0}, false);
  if (!controller.MoveCursorTo(cell)) return;
  userAtCell = false;
  controller.ShowCursor();
}

bool OoGridEdit::IsEditCommandEnabled(int commandId) {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table) return OoExportableGridView::IsEditCommandEnabled(commandId);
  // The program's own copy, or one another program put on the desktop.
  auto clipboardText = [] { return GetClipboardText().has_value() || DesktopClipboardOffersTable(); };
  auto copyEnabled = [&] { return IsEditorShown() ? cellCursor->EditorCanCopy() : table->HasRange(); };
  auto anyEditable = [&] {
    const OoRect range = table->GetClampedRange();
    for (int c = range.left; c < range.right; ++c)
      for (int r = range.top; r < range.bottom; ++r)
        if (CanEditCell({c, r}) != 1) return true;
    return false;
  };
  switch (commandId) {
    case kEditCopy:
      return copyEnabled();
    case kEditCut:
      if (IsEditorShown()) return cellCursor->EditorCanCopy() && cellCursor->EditorCanClear();
      return table->HasRange() && anyEditable();
    case kEditClear:
      if (IsEditorShown()) return cellCursor->EditorCanClear();
      return table->HasRange() && anyEditable();
    case kEditPaste:
      if (IsEditorShown()) return cellCursor->EditorCanPaste() && clipboardText();
      return table->HasRange() && clipboardText() && anyEditable();
    case kCommandCopyWithHeadings: {
      OoStringArray lines;
      return copyEnabled() && table->GetColumnHeader(0, lines) && !lines.empty();
    }
    case kCommandIgnoreCells:
    case kCommandNormalCells:
      return table->HasRange();
    case kEditUndo:
      return table->CanUndo();
    case kEditRedo:
      return table->CanRedo();
    default:
      return true;
  }
}

void OoGridEdit::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  const int id = update.GetId();
  if (IsEditCommand(id) || id == kCommandCopyWithHeadings || id == kCommandIgnoreCells || id == kCommandNormalCells) {
    update.Enable(IsEditCommandEnabled(id));
    return;
  }
  OoExportableGridView::OnUpdateViewCommand(update);
}

void OoGridEdit::Repaint() {
  if (wxWindow* peer = GetPeer()) {
    peer->Refresh(false);
    peer->Update();
  }
}

bool OoGridEdit::PrepareSelectionCommand() {
  const std::shared_ptr<OoTable> table = GetTable();
  if (IsEditorShown() && Controller().IsCursorShown() && !Controller().HideCursor()) return false;
  if (!table->HasRange()) {
    const OoGridCell cell = Controller().GetCurrentCell();
    table->SetRange(OoRect{cell.column, cell.row, cell.column + 1, cell.row + 1});
  }
  return true;
}

void OoGridEdit::OnViewCommand(int commandId) {
  const std::shared_ptr<OoTable> table = GetTable();
  if (!table) {
    OoExportableGridView::OnViewCommand(commandId);
    return;
  }
  switch (commandId) {
    case kCommandSyncToTable:
      SyncToTable(false, false);
      if (wxWindow* peer = GetPeer()) peer->Refresh(false);
      return;
    case kCommandHideCellCursor:
      Controller().HideCursor();
      return;
    case kCommandCopyWithHeadings:
    case kEditCopy:
      if (!PrepareSelectionCommand()) return;
      CopyToClipboard(commandId == kCommandCopyWithHeadings, false);
      Repaint();
      return;
    case kCommandIgnoreCells:
    case kCommandNormalCells:
      if (Controller().IsCursorShown()) {
        if (!Controller().HideCursor()) return;
        const OoGridCell cell = Controller().GetCurrentCell();
        table->SetRange(OoRect{cell.column, cell.row, cell.column + 1, cell.row + 1});
      }
      table->SetCellStatus(commandId == kCommandNormalCells);
      Repaint();
      return;
    case kCommandTablesToWord:
    case kCommandTablesToPowerPoint:
      OoExportableGridView::OnViewCommand(commandId);
      return;
    case kEditClear:
      if (!PrepareSelectionCommand()) return;
      table->ClearSelection();
      Repaint();
      return;
    case kEditCut:
      if (!PrepareSelectionCommand()) return;
      CopyToClipboard(false, false);
      table->ClearSelection();
      Repaint();
      return;
    case kEditPaste: {
      if (!PrepareSelectionCommand()) return;
      OoValueTable pasted;
      if (!PasteFromClipboard(pasted)) {
        wxBell();
        return;
      }
      ClearMessageQueue();
      // A single cell takes the whole source with its top-left corner there
      // (the table's tiling rules would refuse a block into one cell).
      const OoRect range = table->GetRange();
      if (range.Width() == 1 && range.Height() == 1) {
        const OoTableExtent size = pasted.GetExtent();
        table->SetRange(OoRect{range.left, range.top, range.left + size.columns, range.top + size.rows});
        if (table->GetRange().Width() != size.columns || table->GetRange().Height() != size.rows)
          table->SetRange(range);
      }
      table->PasteAtSelection(pasted);
      Repaint();
      EndCellEdit();
      return;
    }
    case kEditSelectAll: {
      OoCellRange all;
      all.kind = OoCellRange::RangeAll;
      Controller().OnRangeChanged(all, false);
      return;
    }
    case kEditUndo:
    case kEditRedo:
      // Hiding the cursor drops the pending edit.
      commitOnMove = false;
      Controller().HideCursor();
      if (commandId == kEditUndo && table->CanUndo()) table->Undo();
      if (commandId == kEditRedo && table->CanRedo()) table->Redo();
      commitOnMove = true;
      ShowCursorAtChangedCell();
      Repaint();
      return;
    default:
      OoExportableGridView::OnViewCommand(commandId);
      return;
  }
}

bool OoGridEdit::PasteFromClipboard(OoValueTable& table) {
  // What another program copied comes first.
  TakeDesktopClipboard();
  if (!OpenClipboardStore()) return false;
  // SYLK when offered, then the text with the tab between cells, then
  // comma-separated values.
  int format = OoValueTable::kFormatSylk;
  std::optional<std::string> data = GetClipboardFormat("SYLK");
  if (!data) {
    format = OoValueTable::kFormatTab;
    data = GetClipboardText();
  }
  if (!data) {
    format = OoValueTable::kFormatCsv;
    data = GetClipboardFormat(kClipboardCsvFormat);
  }
  if (!data) {
    CloseClipboardStore();
    return false;
  }
  OoMemoryStream stream{std::string_view(*data)};
  if (format == OoValueTable::kFormatTab) stream.SetSeparator(OoStream::kSeparatorTab);
  if (format == OoValueTable::kFormatCsv) stream.SetSeparatorText(",");
  const bool read = table.ReadDelimited(stream, format);
  CloseClipboardStore();
  return read;
}

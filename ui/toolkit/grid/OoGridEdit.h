#pragma once
// OoGridEdit: a table grid edited in place. Its cell cursor is a real
// control over the current cell (OoCellCursor), chosen by the flag byte of
// the cell's format (0 edit text, 1 read-only text, 2 list of numbers, 3
// list of texts; other values keep the editor). The editor's value is
// written into the table when the cursor leaves the cell, under an undo
// record "Modified cell at col:<column + 1> row:<row + 1>"; a value the
// table refuses keeps the cursor on the cell, shows the queued message and
// puts the old value back into the editor (unless EndCellEditAndRefuse
// accepts it). The grid carries out cut, copy, paste, clear, select all,
// undo and redo on the table's selection; paste reads the clipboard's SYLK
// data when offered, else its text as tab-separated cells. Window thread
// only.
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <memory>
#include <string>

inline constexpr int kCommandSyncToTable = 374;
inline constexpr int kCommandHideCellCursor = 375;
inline constexpr int kCommandIgnoreCells = 3007;
inline constexpr int kCommandNormalCells = 3010;

// The name of the undo record of one edited cell.
std::string ModifiedCellUndoName(int column, int row);

class OoGridEdit : public OoExportableGridView {
 public:
  // With the sheet font; editing and commit on move on.
  OoGridEdit(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table, const std::string& name);
  ~OoGridEdit() override;

  void SetEditable(bool on) { editable = on; }
  bool IsEditable() const { return editable; }
  // Escape in a cell's editor stays in the cell even without an edit to take
  // back, so a dialog holding the grid is not cancelled from inside it.
  void SetEscapeStaysInCell(bool on) { escapeStaysInCell = on; }
  OoCellCursor& GetCellCursor() { return *cellCursor; }

  bool IsEditCommandEnabled(int commandId) override;
  // Chooses the editor of the cell by its flag byte.
  virtual void BeginCellEdit(const OoGridCell& cell);
  // 0 when editing is off, else the cell's flag byte (1: read-only).
  virtual int CanEditCell(const OoGridCell& cell);
  // Releases the mouse and shows the queued message, if any.
  virtual bool EndCellEdit();
  // A refused value: true keeps it (and the undo record); the base shows
  // the message and refuses.
  virtual bool EndCellEditAndRefuse(const OoGridCell& cell, const OoValue& value);

  // Writes the editor's value into the cell when it changed, with an undo
  // record; false when the table refused it.
  bool CommitCell(const OoGridCell& cell);
  // The pending edit of the current cell written with an undo record; a
  // refused value is put back. The editor then shows the cell again and the
  // queued messages are cleared.
  bool CommitWithUndo();
  // The cell's raw value into the editor.
  void LoadCellValue(const OoGridCell& cell);
  // Readies the editor for the cell the cursor shows; the base loads the
  // cell's value (LoadCellValue).
  virtual void LoadCellEditor(const OoGridCell& cell);
  // Moves the editor from one cell to the other without writing anything:
  // the target's editor is chosen (while editable) and loaded, shown over
  // the target, and the cell left is drawn again. Answers true.
  bool MoveCellCursor(const OoGridCell& from, const OoGridCell& to);
  // The clipboard's SYLK data, else its text read tab-separated; false when
  // it offers neither or cannot be opened.
  bool PasteFromClipboard(OoValueTable& table);

  // Window.
  void OnAttached() override;
  bool CanLeave() override;
  bool StoreInput() override;
  void OnDestroy() override;
  bool CanStartDrag(int flags, const OoPoint& point) override;
  int OnMouse(const OoMouseEvent& event) override;
  bool OnKey(const OoKeyEvent& key) override;
  // The focus to the grid and its cursor shown; the editor opens only once
  // the user goes to a cell.
  void Activate() override;
  void OnSetFocus(wxWindow* previous) override;
  void OnKillFocus(wxWindow* next) override;
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  bool HasPendingEdit() override;

  void DrawCursorCell(OoDC& dc, const OoGridCell& cell) override;
  bool EraseCursor(const OoGridCell& cell) override;
  void DrawCursor(const OoGridCell& cell) override;
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override;

 protected:
  bool editable = true;
  bool commitOnMove = true;
  bool escapeStaysInCell = false;
  // Set by the user's first press or key on the grid, cleared when the grid
  // is activated again with no editor open.
  bool userAtCell = false;
  std::unique_ptr<OoCellCursor> cellCursor;

 private:
  bool IsInsideTable(const OoGridCell& cell) const;
  bool HasPendingEditAt(const OoGridCell& cell);
  bool IsEditorShown() const;
  // Whether the cursor shows as an open editor: once the user has gone to a
  // cell (a press, a key that moves or types, F2), or while one is open.
  bool OpensEditor() const;
  // The editor of the cell's kind, loaded, shown over it and focused.
  void OpenEditorAt(const OoGridCell& cell);
  // The editor opened over the current cell where the cursor shows there
  // without one.
  void OpenEditorAtCursor();
  // A character typed on the grid while its cursor shows without an editor:
  // the editor opens with the character in place of the cell's value.
  bool StartEditWithCharacter(const OoKeyEvent& key);
  // After Undo or Redo: the focus on the grid and the cursor shown, with no
  // editor, on the one cell the undo selected.
  void ShowCursorAtChangedCell();
  // Hides the cursor (committing the edit) and makes an empty selection the
  // current cell; false when the edit could not be committed.
  bool PrepareSelectionCommand();
  void Repaint();
};

#pragma once
// OoDesignLayout: the run sheet's editable grid over the design view's table
// model. Lead columns (frozen), then one column per factor and per response.
// It decides which cells are editable and with which editor, keeps the
// column widths in the document, sorts on a header double click (with an
// undo record) and enables the design commands the view routes to it. A
// popped-out copy is read-only. The anchor cell lives in the process-wide
// run-sheet settings record, so a rebuilt grid opens where the last one was
// left; destroying the grid empties the table model's undo history. Window
// thread only.
#include "design/tables/OoDesignTable.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <memory>
#include <string>
#include <vector>

struct OoCommandUpdate;
class OoDocument;
class OoView;
struct OoRunSheetSettings;

inline constexpr int kDesignLayoutControlId = 101;
inline constexpr int kCommandAugment = 10802;
inline constexpr int kCommandAddCenterPoints = 10803;
inline constexpr int kCommandReplicateDesign = 10804;
inline constexpr int kCommandSetBlocks = 10805;
inline constexpr int kCommandEditDesignModel = 10808;
inline constexpr int kCommandExportDesign = 32790;
inline constexpr int kCommandExportPwbDesign = 32807;
inline constexpr int kCommandImportDesign = 32811;
// Posted to the current view after a sort: refresh the linked controls.
inline constexpr int kMsgRefreshLinkedControls = 257;

// Editor kinds of CanEditCell: a text box, read-only, a choice list.
inline constexpr int kCellEditText = 0;
inline constexpr int kCellReadOnly = 1;
inline constexpr int kCellChoice = 2;

class OoDesignLayout : public OoGridEdit {
 public:
  // view may be null (a grid shown outside a design view). popOut makes the
  // copy read-only.
  OoDesignLayout(wxWindow* parent, OoDocument& document, std::shared_ptr<OoDesignTable> table, OoView* view,
                 OoRunSheetSettings& settings, bool popOut = false);
  ~OoDesignLayout() override;

  std::string GetClassName() override { return "ZRDSNLAYOUT"; }
  OoDesignTable& GetDesignTable() { return *m_designTable; }
  bool IsPopOut() const { return m_popOut; }

  // Enables and names the design commands routed to the grid.
  void OnUpdateCommand(OoCommandUpdate& update);
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  bool IsEditCommandEnabled(int commandId) override;
  void OnAttached() override;
  void Activate() override;
  // The toolkit's check that no drag is under way and that the cell cursor
  // could be hidden, under a wait cursor; every structural edit calls it.
  bool PrepareForEdit();

  void BeginCellEdit(const OoGridCell& cell) override;
  // A refused value: the Block step below, then true when the table queued
  // no message; else the message is shown and the old value comes back.
  bool EndCellEditAndRefuse(const OoGridCell& cell, const OoValue& value) override;
  // A typed Block text that names no block: in coded display a value that is
  // not a 16-bit whole number is refused (57); otherwise message 23 offers
  // to add the block ("Block %d" with the typed id in coded display, the
  // text with the largest id + 1 in actual display). -1 when the value names
  // a block (or none), 0 refused, 1 added.
  int ResolveBlockText(const OoGridCell& cell, const OoValue& value);
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override;
  bool CanLeave() override;
  bool StoreInput() override;
  int CanEditCell(const OoGridCell& cell) override;

  // Widths of every shown column in the document; lead kinds without a
  // width get their default first.
  bool LoadColumnWidths(std::vector<int>& widths) override;
  void SaveColumnWidths(const std::vector<int>& widths) override;
  // The default width of a lead kind: "XXXXX" in the sheet font for Std, ID,
  // Group, Run and Subgroup, else a one-line text box.
  static int DefaultLeadWidth(OoDesignColumnKind kind);

  // Sorts on the column (the header double click): ascending, or the other
  // way when it already is the sort column; pushes "Sorted table by a
  // column".
  void SortOnColumn(int column);
  // The display order and sort state back (the undo of a sort).
  void RestoreSortState(const OoIndex& rowMap, int column, bool ascending);

  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  // After a move to another row from a response cell: a value that differs
  // from the document's sets both change flags of the response.
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;

 private:
  // The factor or response index of a column; -1 for a lead column.
  int ColumnIndex(int column) const;
  void FreezeLeadColumns();
  // The Block step over the editor's pending value; false (the old value
  // back in the editor) when it was refused.
  bool CheckPendingBlock(const OoGridCell& cell);

  OoDocument& m_document;
  std::shared_ptr<OoDesignTable> m_designTable;
  OoView* m_view = nullptr;
  OoRunSheetSettings& m_settings;
  bool m_popOut = false;
};

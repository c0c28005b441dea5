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
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct OoCommandUpdate;
class OoConstraint;
class OoDesignPointInfo;
class OoDocument;
class OoExportStream;
class OoFactor;
class OoMixtureGroup;
class OoResponse;
class OoStream;
class OoView;
struct OoRunSheetSettings;

inline constexpr int kDesignLayoutControlId = 101;
// Both scroll bars.
inline constexpr std::uint32_t kDesignLayoutStyle = 0x300000u;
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

// Commands of the header menus that the grid itself carries out.
inline constexpr int kCommandSortAscending = 116;
inline constexpr int kCommandSortDescending = 122;
// Tests of CanDoColumnOperation.
inline constexpr int kColumnTestCombine = 2;
inline constexpr int kColumnTestNumeric = 18;
inline constexpr int kColumnTestNumericVarying = 20;
inline constexpr int kColumnTestPseudoSwitch = 21;

// Commands of the row menu.
inline constexpr int kCommandInsertRowBefore = 32818;
inline constexpr int kCommandInsertRowAfter = 32819;
inline constexpr int kCommandDeleteRows = 125;
inline constexpr int kCommandDuplicateRows = 126;
inline constexpr int kCommandEditComment = 32812;
inline constexpr int kCommandStatusNormal = 32793;
inline constexpr int kCommandStatusIgnore = 32797;
inline constexpr int kCommandStatusHighlight = 32798;
inline constexpr int kCommandStatusVerification = 32816;
// Commands of the lead-column menus.
inline constexpr int kCommandRandomize = 103;
inline constexpr int kCommandEditBlockInfo = 108;
inline constexpr int kCommandDisplayAll = 129;
inline constexpr int kCommandIgnoreBlocks = 1798;
inline constexpr int kCommandRestoreBlocks = 1799;
inline constexpr int kCommandRecalculateGroups = 1803;
inline constexpr int kCommandIgnoreGroups = 1811;
inline constexpr int kCommandRestoreGroups = 1812;
inline constexpr int kCommandReorderRunColumn = 32791;

// The column kind of a default-column key (1785 Std, 1786 Run, 1787 ID,
// 1789 Space Type, 1794 Comments, 1808 Build Type, 1810 Row Status, 1850
// Block, 1855 Group); kColumnNone for another key.
OoDesignColumnKind DefaultColumnKindOf(int key);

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

  // ------------------------------------------------------------ files (DesignLayoutFiles.cpp)
  // The file commands over an export stream: 32790 writes the design table
  // over the table's extent with its header rows (export mode on, the
  // previous mode restored), 32807 the PWB text (standard order, run order,
  // block, every factor; "." decimals whatever the locale). 32811 needs a
  // file to read and so throws here. Any of the three with a null stream
  // throws std::runtime_error "Invalid file handle."; other ids do nothing.
  void OnCommand(int commandId, OoExportStream* stream);
  // The file commands over a file stream: 32811 reads the design table from
  // it; 32790 and 32807 write through a delimited stream over it (by the
  // stream's separator). Null: "Invalid file handle.".
  void OnFileCommand(int commandId, OoStream* stream);
  // The main view's file-stream slot: OnFileCommand.
  void FileCommand(int commandId, OoStream* stream) override { OnFileCommand(commandId, stream); }
  // The main view's export slot: OnCommand.
  void ExportCommand(int commandId, OoExportStream* stream) override;
  // The import: the whole stream read as tab-delimited text when its
  // separator is a tab, else as comma-separated values split at its
  // separator; when it has at least as many rows as the design has runs
  // plus the three header lines, its first three rows are taken as header
  // rows and dropped. The rest is pasted from the table's first cell
  // (columns by position; refused values counted in message 83, a table
  // that does not fit message 84 with nothing pasted, an undo record of the
  // pasted cells); the selection comes back as it was and the grid is
  // redrawn. False when nothing was pasted or a value was refused.
  bool ImportDesign(OoStream& stream);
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
  // The Group column shown or hidden (the run-order records), the grid
  // brought to the table's columns.
  void SetGroupColumnShown(bool shown);
  void RedrawAll();
  // The editor over the current cell shows the cell again: after the rows or
  // columns moved under it, its old text must not be taken for an edit.
  void ReloadEditor();

  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  // A move of the current cell. Into another row: the row left is checked
  // first (CheckRow; a failing row takes the cursor back), then, from a
  // response cell, the run order and the response's change flags. Then the
  // cells the last value set touched are redrawn.
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;

  // ------------------------------------------------------------ header menus (DesignLayoutMenus.cpp)
  // A separator, "Sort &Ascending" (116) and "&Sort Descending" (122); the
  // one of the table's direction is checked when the column is its sort
  // column.
  void AppendSortItems(OoPopupMenu& menu, int column);
  // Over the factors first .. first + count - 1: 2 the first component's
  // mixture (its group, or all components without groups) has more than two
  // components; 18 every factor is numeric; 20 every factor is numeric and
  // its run values are not all equal (missing ones aside); 21 no factor that
  // is not a component has the first factor's default coding.
  bool CanDoColumnOperation(int test, int first, int count) const;
  // The clicked grid column and the selection: the selected whole columns
  // when they hold the clicked column and are all factor or all response
  // columns (never lead columns), else the clicked column alone, which
  // becomes the selection (column -1: an empty one). Grid columns.
  void ResolveColumnSelection(int clicked, int& first, int& count);
  // The menus as they open: the lead-column menu by the column's kind
  // (MENU_ROWCOLUMN for -1; none for the subgroup column), the factor or
  // component menu of the factors first .. first + count - 1, the response
  // menu, the row menu of the rows first .. first + count - 1, each with the
  // items added, enabled and checked for the design.
  std::optional<OoPopupMenu> BuildColumnMenu(int column);
  std::optional<OoPopupMenu> BuildFactorColumnMenu(int first, int count);
  std::optional<OoPopupMenu> BuildResponseColumnMenu(int first, int count);
  std::optional<OoPopupMenu> BuildDesignRowMenu(int first, int count);
  // Show the menu at the right press and carry out the command chosen
  // (RunLeadColumnCommand, RunFactorColumnCommand, RunResponseColumnCommand,
  // RunRowCommand). True asks the caller to empty the table's undo history:
  // a cancelled "Re&calculate Groups", a declined "&Delete Factor" and
  // "&Clear Simulation Equation"; every other command answers false. The
  // lead-column menu ends a drag selection first and shows the cell cursor
  // again at the end; the subgroup column has no menu (false).
  bool ShowColumnMenu(int column);
  bool ShowFactorColumnMenu(int first, int count);
  bool ShowResponseColumnMenu(int first, int count);
  bool ShowDesignRowMenu(int row);
  // The commands of the factor and component menus and of the response menu
  // over the factors (responses) first .. first + count - 1, design indices;
  // the answer is the menu's (above). An id they do not know does nothing.
  bool RunFactorColumnCommand(int commandId, int first, int count);
  bool RunResponseColumnCommand(int commandId, int first, int count);
  // A default-column key (1785-1787, 1789, 1794, 1808, 1810, 1850, 1855):
  // the column's keyword out of the general preference's default columns
  // when there, else in (stored at once), and the owning view's item of the
  // same key checked to match. False for another id.
  bool ToggleDefaultColumnCommand(int commandId);
  // A right press on a column header (-1: the row-number column's): the
  // menu of its kind, over the resolved selection for factors and responses.
  bool ShowHeaderMenu(int column);
  // The lead-column sorts: 116 and 122 over the lead column, or the Sort
  // submenu's keys (column ignored). False for any other command.
  bool RunLeadSortCommand(int commandId, int column);
  // The factor and response menus' sort under one record: the table's sort
  // reset (standard order), then by each of the columns in turn, from the
  // first; no separator lines.
  void SortByColumns(int firstColumn, int count, bool ascending);

  // ------------------------------------------------------------ run edits (DesignLayoutRunEdits.cpp)
  // Rows are display rows. Each operation below changes the table's design
  // copy and the grid; the commands further down build the undo records
  // around them and push a record only when its operation made its change.

  // count new runs at the row (message 118 and false past 100000 runs), the
  // grid brought to the table, the view laid out, then ApplyRowEdits(false).
  bool InsertRows(int position, int count);
  // Deletes the rows: false after message 4 when no run would remain, or
  // when the table's own question (128) is declined. The show-first-view
  // action is posted, keeping the current view.
  bool DeleteRows(int first, int count);
  // The saved runs back at first .. first + count - 1 (their cells are the
  // caller's to write back).
  void ReinsertRows(int first, int count, const std::vector<OoDesignPointInfo>& saved);
  // Copies right after the rows (message 118 and false past 100000 runs);
  // show-first-view posted, then ApplyRowEdits(false).
  bool DuplicateRows(int first, int count);
  // Ignored (1) is set on every row at once; another status row by row, a
  // row leaving Ignored on a constrained design only when its point is
  // feasible (else message 264 and it stays Ignored). True when a status
  // changed.
  bool SetRunStatus(int first, int count, int status);
  // The table applied to the document (marked modified when changed), the
  // runs and analyses brought up to date under a wait cursor, the table
  // rebound keeping its display order, the grid redrawn.
  void ApplyRowEdits(bool changed);
  // The rows selected over every column.
  void SelectRows(int first, int count);

  // The block factor in "Edit Block Info" (its level table); on OK the edit
  // is applied to the document, the Block column redrawn, the graph-column
  // data released and show-first-view posted. No undo record. True on OK.
  bool EditBlockInfo();
  // The block factor ignored or restored in the table and the document, the
  // table rebuilt from it.
  void IgnoreBlocks();
  void RestoreBlocks();
  // The table's groups-ignored flag set (the analyses' results dropped) or
  // cleared; the table applied and rebound, show-first-view posted.
  void IgnoreGroups();
  void RestoreGroups();
  // Lead columns by their menu command ids: the table's column set, the
  // frozen count, the widths, the view's linked values; with any id, the
  // grid scrolled to the top left and laid out again.
  void HideColumns(const std::vector<int>& commandIds);
  void ShowColumns(const std::vector<int>& commandIds);
  // The chooser of the design's restrictions, the randomization and its
  // record ("Randomized Runs"); a cancelled chooser changes nothing. True.
  bool RandomizeRunOrder();

  // Commands with their records and descriptions.
  // Inserts count rows at the position (the first selected row, or the row
  // after the selection), under "Inserted row(s) #" numbering the new rows.
  bool InsertRowsCommand(int position, int count);
  // Message 88, then DeleteRows under "Deleted row(s) #".
  bool DeleteRowsCommand(int first, int count);
  bool DuplicateRowsCommand(int first, int count);
  // The comment of every row that differs becomes text, under "Edited
  // comment(s) of row(s) #"; false (no record) when none differed.
  bool EditComments(int first, int count, const std::string& text);
  // The "Edit Text" box with the first row's comment, then the edit above
  // and ApplyRowEdits.
  bool EditComments(int first, int count);
  // Message 308, then IgnoreBlocks under "Ignored blocks" (two or more
  // blocks only); RestoreBlocks under "Restored blocks".
  bool IgnoreBlocksCommand();
  bool RestoreBlocksCommand();
  bool IgnoreGroupsCommand();
  bool RestoreGroupsCommand();
  // A lead column hidden ("Hid column") or shown ("Showed column") by its
  // command id; every hidden lead column shown ("Showed all columns").
  void ToggleColumnCommand(int commandId);
  void ShowAllColumnsCommand();
  // Message 310 unless every run is in one group; new group numbers, sorted
  // by Group, under "Recalculated groups". False when cancelled.
  bool RecalculateGroups();
  // Each run's run order becomes its display position ("Reordered run
  // column").
  void ReorderRunColumn();
  // The commands of the row menu and of the lead-column menus; false for an
  // id they do not carry out.
  bool RunRowCommand(int commandId, int first, int count);
  bool RunLeadColumnCommand(int commandId, int column);

  // ------------------------------------------------------------ response edits (DesignLayoutResponseEdits.cpp)
  // Responses are design indices. The operations apply the table to the
  // document, let the document (or the table's design) make the change,
  // re-key the stored graph settings, rebuild the table and bring the grid to
  // it, and push nothing; the *Command members (and the simulation and its
  // clearing, which are commands themselves) ask, build the records and push
  // them only when the change took place.

  // Each response in turn in the response dialog: OK applies the edit, redraws
  // the columns, applies the table, updates the tree titles and posts the
  // show-first-view action (keeping the current view); Cancel gives the
  // response its copy back and ends the loop. The number accepted.
  int EditResponses(int first, int count);
  // EditResponses under "Edited info for response(s) #", pushed when at least
  // one response was accepted.
  bool EditResponsesCommand(int first, int count);
  // The grid's commands; Undo and Redo of an edit of response definitions
  // (which restores the definitions in the table alone) also redraw the
  // responses' columns and publish the edit, as the edit did.
  void OnViewCommand(int commandId) override;
  // The response's column redrawn.
  void RefreshResponseColumn(int response);
  // After a response edit: the table applied, the tree titles updated and
  // show-first-view posted (keeping the current view).
  void PublishResponseEdits();
  // The edited response's column refreshed, the grid redrawn, the edit
  // published.
  void ShowEditedResponse(int response);
  // Both change flags of each response set, the columns redrawn, the table
  // applied, the tree titles updated, show-first-view posted.
  void MarkResponsesChanged(int first, int count);
  // count empty responses before the response at position, or with after
  // behind the count responses from it; each gets a width entry. False when
  // the document inserted none (message 355 declined).
  bool InsertResponses(int position, int count, bool after);
  // InsertResponses under "Inserted response(s) #" (a deletion record pushed
  // with the flag on).
  bool InsertResponsesCommand(int position, int count, bool after);
  // The document deletes the responses and their width entries go; false,
  // nothing changed, when it refused (message 355 declined).
  bool DeleteResponses(int first, int count);
  // The saved responses (definitions and run values) back at position, each
  // with a new width entry and both change flags set.
  void ReinsertResponses(int position, const std::vector<OoResponse>& saved);
  // Message 5 or 193; Yes deletes under "Deleted response(s) #".
  bool DeleteResponsesCommand(int first, int count);
  // Every run value of each response that is not simulated becomes a normal
  // draw of mean 100 and standard deviation 5 from the thread's generator,
  // both change flags set; then as MarkResponsesChanged. False when every
  // response of the range is simulated.
  bool FillWithRandom(int first, int count);
  // When some cells hold values, message 67 ("Some" or "All" and the first
  // response's name) asks OK or Cancel; then FillWithRandom under "Filled
  // response(s) #... with random data".
  bool FillWithRandomCommand(int first, int count);
  // The simulation wizard on a copy of the response's simulation (a new one
  // when that carries a password); message 67 with "All" first when no value
  // is missing. A simulation held in a design file has that file loaded into
  // the document, and the undo history is emptied whether it loads or not;
  // otherwise, after message 179 when the names differ on a partly filled
  // column, the column is simulated under "Simulated response #". False when
  // the wizard is cancelled or absent, or a question is declined.
  bool SimulateResponseColumn(int response);
  // Message 354 (OK or Cancel); OK gives the response a new default
  // simulation, its values kept. True when cleared: the caller empties the
  // undo history then.
  bool ClearSimulation(int response);
  // The responses' columns selected over every row (clamped to the columns).
  void SelectResponseColumns(int first, int count);
  // The responses' columns over every row, clamped to the table.
  OoRect ResponseColumnsRegion(int first, int count) const;

  // ------------------------------------------------------------ factor and response edits
  // (DesignLayoutFactorEdits.cpp). Factors and responses are design indices.
  // Each operation applies the table to the document, has the document make
  // the change, re-keys the stored graph settings, rebuilds the table and
  // brings the grid to it; the commands build the records around them.

  // count new numeric factors (-1 to 1, named by their letters, every run
  // value missing) before the factor at position, or with after behind the
  // count factors from it; each is edited in the factor dialog first. A name
  // some factor has already shows message 133 and the dialog again; Cancel
  // ends the loop. The accepted factors are inserted together; count becomes
  // their number. False when none was accepted.
  bool InsertFactors(int position, int& count, bool after);
  // InsertFactors under "Inserted factor(s) #" (a deletion record pushed with
  // the flag on) when at least one factor went in.
  bool InsertFactorsCommand(int position, int count, bool after);
  // The document deletes the factors (false, nothing changed, when one is in
  // a constraint of several factors: message 140); their width entries go.
  // With updateGroupColumns the Group and Subgroup columns follow the
  // remaining hard-to-change factors; groupColumnsChanged tells whether the
  // Group column's visibility changed.
  bool DeleteFactors(int first, int count, bool updateGroupColumns, bool* groupColumnsChanged = nullptr);
  // The saved factors (definitions and run values) back at position; with
  // showGroupColumns the group columns follow them again.
  void ReinsertFactors(int position, const std::vector<OoFactor>& saved, bool showGroupColumns);
  // Message 140 when the first factor is in a constraint of several factors,
  // else 89 or 194; Yes deletes under "Deleted factor(s) #".
  // declined, when given, tells whether the user answered No.
  bool DeleteFactorsCommand(int first, int count, bool* declined = nullptr);
  // The document makes the factors categoric (nominal or ordinal) or numeric
  // (continuous or discrete); true when a factor's type changed.
  bool MakeCategoric(int first, int count, bool ordinal);
  bool MakeNumeric(int first, int count, bool discrete);
  // The type change to the type code of OoChangeFactorTypeUndo: message 108
  // (to categoric) or, with a categoric factor selected, 109 (to numeric)
  // asks OK or Cancel; then "Made factor(s) #" with " discrete",
  // " continuous", " ordinal" or " nominal", pushed when a type changed.
  bool ChangeFactorTypeCommand(int first, int count, int typeCode);
  // The document swaps the components' L-pseudo and U-pseudo coding.
  void SwitchPseudoCoding(int first, int count);
  // Message 298 with the coding the first component does not use; Yes
  // switches under "Recoded component(s) #".
  bool SwitchPseudoCodingCommand(int first, int count);
  // Each factor's ignored flag set and the document told; when it refuses
  // (message 306: a factor in a constraint of several factors) every factor
  // keeps the flag it had and false is answered.
  bool IgnoreFactors(int first, int count);
  // The flags cleared and the document's analyses reset for them.
  void RestoreFactors(int first, int count);
  // Message 306 on the first factor, else 308 or 307; Yes ignores under
  // "Ignored factor(s) #" when the document accepted.
  bool IgnoreFactorsCommand(int first, int count);
  // Restores under a record with the flag on, described as the ignoring.
  void RestoreFactorsCommand(int first, int count);
  // The factors' columns selected over every row (clamped to the columns).
  void SelectFactorColumns(int first, int count);

  // Each factor in turn in its edit dialog (categoric and discrete ones in
  // "Edit Factor Info" with their level table); OK applies the edit and
  // refreshes the column, a changed standard deviation reaching the
  // responses' propagation-of-error models; Cancel ends the loop. "Edited
  // info for factor(s) #" is pushed when at least one factor was accepted.
  bool EditFactors(int first, int count);
  // After the factor's definition changed: with layoutChanged (its change
  // class changed) the group columns follow the hard-to-change factors, the
  // widths are applied again and its second change flag is set; then the
  // table is applied and show-first-view posted. True when the Group
  // column's visibility changed.
  bool RefreshFactorColumn(int factor, bool layoutChanged);
  // The combine chooser over the clicked component, message 80 when the
  // design has constraints of several factors, then the combination under
  // "Combined components #a, b into t". False (nothing changed, no record)
  // when the chooser or the question is declined or the document refuses.
  bool CombineComponentsCommand(int target);
  // The components (the target among them) merged into the target by the
  // document, the stored graph settings re-keyed with them; target becomes
  // the combined component's index. No question, no record.
  bool CombineSelectedComponents(int& target, const std::vector<int>& components);
  // The combination undone: the combined component at target goes, the
  // saved components come back at their own indices with their values, the
  // component totals are found again and the saved constraints and mixture
  // groups put back.
  void SplitCombinedComponent(int target, const std::vector<int>& components, const std::vector<OoFactor>& saved,
                              const std::vector<OoConstraint>& constraints, const std::vector<OoMixtureGroup>& groups);
  // Message 297; Yes centres the factors' ranges on their runs under
  // "Recoded factor(s) #". No changes and records nothing.
  bool RecodeFactorsCommand(int first, int count);
  // The document centres each factor's range on the mean of its runs.
  void RecodeFactors(int first, int count);
  // The table's factor definitions (put back by the recoding's record) given
  // to the document, its analyses reset, the table rebuilt.
  void RestoreFactorCoding();

  // The check of a row about to be left, with the cell tested (the cell
  // left, or the current column): true when the row may be left. An ignored
  // run passes; a feasible point of a mixture is completed, and a block
  // index past the block count raises it. A point that breaks the mixture
  // totals or the constraints asks message 134: Yes adjusts it (the tested
  // factor, and the factors the other mixtures or the process part hold,
  // kept), No ignores the run; either way the cursor goes back to the
  // tested cell and the row fails.
  bool CheckRow(int row, int column);
  // Before the view is left: every row checked in display order with the
  // current column (false when one fails); with warn, the missing-data
  // question (message 146) unless the design's one-shot flag is set, which
  // this clears either way.
  bool CommitPendingEdit(bool warn);
  // The missing-data text of the design; empty when nothing is listed.
  static std::string MissingDataText(const OoDesign& design);

 private:
  // The factor or response index of a column; -1 for a lead column.
  int ColumnIndex(int column) const;
  // A lead kind's sort under a record, then 257 posted and the grid redrawn.
  void SortLeadKind(OoDesignColumnKind kind, bool ascending);
  void FreezeLeadColumns();
  // The document's design back into the table, keeping the display order
  // when the runs stayed.
  void RebindTable();
  // The grid brought to the table's rows and columns, the view laid out.
  void ResyncAndRelayout();
  // The type codes of the factors first .. first + count - 1.
  std::vector<int> FactorTypeCodes(int first, int count) const;
  // The widths read again from the document and given to the grid.
  void ReapplyColumnWidths();
  // What the run-order records keep a snapshot of: the Run column over
  // every row, or the selection when the column is hidden.
  OoRect RunOrderRegion() const;
  // The Block step over the editor's pending value; false (the old value
  // back in the editor) when it was refused.
  bool CheckPendingBlock(const OoGridCell& cell);
  // After a response cell of another row was left: the run-order chooser
  // when the run order is not sequential, and the response's change flags
  // when its value differs from the document's.
  void CheckLeftResponse(const OoGridCell& oldCell);
  void RedrawAfterMove(const OoGridCell& oldCell);
  void RedrawRows(int first, int count);
  // The cursor back on the cell, without checking the row it leaves.
  void ReturnCursorTo(const OoGridCell& cell);

  OoDocument& m_document;
  std::shared_ptr<OoDesignTable> m_designTable;
  OoView* m_view = nullptr;
  OoRunSheetSettings& m_settings;
  bool m_popOut = false;
  bool m_returning = false;
};

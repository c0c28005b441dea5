#pragma once
// OoExportableGridView: the grid that shows a table (every report table, the
// analysis and evaluation tables, the design-information and factor tables,
// the tool pages that hold a table). The table paints its cells by writing
// itself into a graphic stream; the headings come from its heading lines; the
// selection is the table's own range. The grid copies the selection to the
// clipboard as tab text, SYLK, rich text and HTML at once, exports the whole
// table to a stream, fits column widths to their texts, resizes them by a
// drag on a divider (a line painted at the pointer while it moves) and keeps
// them in the general preferences, and opens the table's popup menu.
//
// Without a table every operation falls back to the plain grid or does
// nothing. The table outlives the grid through the shared pointer. Window
// thread only.
#include "foundation/values/OoFontSpec.h"
#include "foundation/tables/OoTable.h"
#include "ui/toolkit/grid/OoGridView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class OoPopupMenu;
class OoTableController;

// Commands of the grid's menus beside the platform's edit commands.
inline constexpr int kCommandCopyWithHeadings = 3000;
inline constexpr int kCommandHelpItemName = 3012;
inline constexpr int kCommandHelpItemId = 3013;
inline constexpr int kCommandHelpItemDescription = 3014;
inline constexpr int kCommandHelpItemTag = 3015;
inline constexpr int kCommandCopyFormula = 3016;
inline constexpr int kCommandTablesToWord = 7002;
inline constexpr int kCommandTablesToPowerPoint = 7003;
inline constexpr int kCommandExportToFile = 32790;
inline constexpr int kCommandHelp = 57670;

class OoExportableGridView : public OoGridView {
 public:
  // The grid starts with the table's extent; a table controller with a
  // row-heading column and default sizes drives it. The font is not owned.
  OoExportableGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table, const std::string& name,
                       const OoFontSpec& font);
  ~OoExportableGridView() override;

  std::shared_ptr<OoTable> GetTable() const { return m_table; }

  // Brings the grid's column and row counts to the table's, keeping the
  // current cell when it still lies inside.
  virtual void SyncToTable(bool showScrollBars, bool notifyParent);
  // The first row of each section of a report, ascending.
  virtual void SetSectionStarts(std::vector<int> rows);
  // Fits a column (-1: the row-heading column) to its widest text plus 4;
  // growOnly never narrows it.
  virtual void AutoFitColumn(int column, bool growOnly, bool redraw);
  // The widths the general preferences keep for the table; false when there
  // is no entry (a table without one, index 49, or an unreadable entry).
  virtual bool LoadColumnWidths(std::vector<int>& widths);
  virtual void SaveColumnWidths(const std::vector<int>& widths);
  // Sets the width, then saves all widths.
  virtual void SetColumnWidth(int column, int width, bool redraw);
  virtual bool IsEditCommandEnabled(int commandId);

  // The selection (or the current cell) onto the clipboard in four formats;
  // with headings the table writes its heading rows; forOffice leaves the
  // report's free text lines out of the HTML.
  void CopyToClipboard(bool withHeadings, bool forOffice);
  // The selection of a report with the heading lines of its table above it.
  void CopyWithTableHeadings();
  // The table's notes of the cell: its text and its SpreadsheetML workbook.
  void CopyReportToClipboard(const OoGridCell& cell);
  // The copy that the Word and PowerPoint export takes: the selection, or
  // the section of the report holding the one selected cell, or the whole
  // table.
  void CopyForOffice();
  // The popup menu of the cell, enabled as the grid's commands are.
  OoPopupMenu BuildContextMenu(const OoGridCell& cell);

  void PutPrintOption(std::uint8_t option) { m_printOption = option; }
  std::uint8_t SetPrintOption(std::uint8_t option);
  std::uint8_t GetPrintOption() const { return m_printOption; }
  const std::vector<int>& GetSectionStarts() const { return m_sectionStarts; }
  // The width of a column's texts (-1: the row-heading column), each cell's
  // text in the cell font with the styles it is drawn in (a bold label
  // bold); 0 when it has none.
  int MeasureColumn(int column);
  // The width each column's own cells need (one entry per column of the
  // table): each text in the font it is drawn in (a bold label bold, marked-
  // up text as rich text, a limit with its comparison sign), and the
  // column's heading lines. Text drawn across a row is left out, as no width
  // clips it: line texts (titles, notes), spanning texts, a cell written over
  // several columns, and a left-aligned text followed in its row only by
  // empty cells (a note in the first column reads on into them).
  std::vector<int> MeasureTableCells();
  // While the preferences keep no widths for the table, widens each column
  // to MeasureTableCells plus 4 (never narrower than it is; nothing is
  // saved).
  void FitColumnsToTableCells();
  // On: FitColumnsToTableCells once the window is made. Off by default.
  void SetFitsColumnsToText(bool on) { m_fitsColumnsToText = on; }
  // Where the resize line of a divider drag is painted, while one runs.
  std::optional<int> GetResizeLineX() const { return m_resizeLineX; }
  OoTableController* GetTableController() const { return m_tableController; }

  // Printable window.
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return true; }
  bool PrintsPages() override { return true; }
  // Command 32790 writes the whole table with its headings; a null stream
  // throws "Invalid command.".
  void ExportCommand(int commandId, OoExportStream* stream) override;
  void OnViewCommand(int commandId) override;
  void OnUpdateViewCommand(wxUpdateUIEvent& update) override;
  void Activate() override;
  bool CanDeactivate(bool flag) override;

  // Window.
  void OnAttached() override;
  void OnDestroy() override;
  bool OnSize(const OoRect& clientRect) override;
  bool OnScroll(const OoScrollEvent& event) override;
  bool OnSetCursor(const OoPoint& clientPoint) override;
  void Draw(OoDC& dc) override;

  // Drawing slots.
  void DrawCursorCell(OoDC& dc, const OoGridCell& cell) override;
  void DrawCell(OoDC& dc, const OoGridCell& cell) override;
  void SetCellHelpTopic(const OoGridCell& cell) override;
  void DrawRowHeader(OoDC& dc, int row, const OoRect& rect) override;
  void DrawRowHeaders(OoDC& dc) override;
  void DrawColumnHeader(OoDC& dc, int column, const OoRect& rect) override;
  void DrawColumnHeaders(OoDC& dc) override;
  void DrawCorner(OoDC& dc, const OoRect& rect) override;
  void DrawCells(OoDC& dc, const OoRect& block) override;

  // OoGridV.
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;
  void InvalidateCell(const OoGridCell& cell) override;
  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  bool OnContextKey(const OoGridCell& cell, bool atCell) override;

 protected:
  // A derived grid's own table controller over the same table in place of
  // the standard one (owned; before the window is made).
  void ReplaceTableController(OoTableController* controller);

 private:
  // The table's range clamped, or the current cell when the range is empty
  // in both directions; none when that cell lies outside the grid.
  std::optional<OoRect> CopyRange();
  void SelectAll();
  void ScrollToAnchor();
  void DrawSelectionFrame(OoDC& dc);
  void DrawHeaderBackground(OoDC& dc, const OoRect& rect, bool whole, bool highlighted);
  void StartResize(const OoPoint& point);
  void MoveResizeLine(const OoPoint& point);
  void EndResize(const OoPoint& point);
  void InvalidateResizeLine();
  // The columns a width change or a fit applies to: the selected whole
  // columns when they hold the column, else the column alone.
  std::vector<int> ColumnsFor(int column) const;

  std::vector<int> m_sectionStarts;
  std::shared_ptr<OoTable> m_table;
  OoTableController* m_tableController = nullptr;
  const OoFontSpec* m_font;
  OoPoint m_lastScroll;
  OoRect m_lastPainted;
  std::uint8_t m_printOption = 0;
  bool m_resizing = false;
  bool m_fitsColumnsToText = false;
  OoPoint m_resizePress;
  std::optional<int> m_resizeLineX;
};

// A grid over the table with both scroll bars and the sheet font, its
// window made, with the help id.
OoExportableGridView* CreateExportableGridView(wxWindow* parent, int controlId, std::shared_ptr<OoTable> table,
                                               const std::string& name, int helpId);

// A row heading cut to fit the width of the heading column less 4 pixels:
// "..." follows a text of more than three characters, and characters go from
// the end of the text before it until it fits or one is left.
std::string FitRowHeading(const std::string& text, int width, const std::function<int(const std::string&)>& measure);

// The information lines of a data item that the popup menu adds while the
// test preference ShowMissingHelpIDs is on: command id and text.
std::vector<std::pair<int, std::string>> MissingHelpIdLines(int item);

// The first count characters (code points) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count);

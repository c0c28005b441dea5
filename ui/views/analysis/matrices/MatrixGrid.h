#pragma once
// MatrixGrid<M>: the read-only grid of a matrix table (MatrixTable). It shows
// numbers, or colours with a legend strip below the cells; the column
// headings stand on end. The cell cursor is a static text over numbers and a
// colour box over colours. Its notifications (keys of the control exchange)
// go to its listener, the page, after it has acted on these:
//   2195  fit the layout again, show the scroll bars, then passed on;
//   7000  fit the layout to the changed fonts (not passed on);
//   7005  choose the shown rows and columns (the graph-columns grid);
//   7022  switch between numbers and colours;
//   7023  ask the highlight threshold ("Highlight Threshold", "|value| >");
//         a threshold set while colours show switches to numbers.
// The graph-columns correlation grid (2167) also hides element kinds as the
// graph-column matrix preferences say, and removes an element from a right
// click on a heading ("Remove Element").
#include "foundation/values/OoSize.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/views/analysis/matrices/MatrixTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OoPopupMenu;

// The grid's footer height with colours shown.
inline constexpr int kMatrixLegendHeight = 40;

// The legend strip's bar: 40 x 15, 5 in from the strip's left and top.
struct OoMatrixLegendBar {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Centre() const { return (left + right) / 2; }
};
OoMatrixLegendBar MatrixLegendBarIn(const OoRect& strip);
// The x of the legend's marker for a value inside [-1, 1].
int MatrixLegendMarkerX(const OoMatrixLegendBar& bar, double value);
// "Correlation: " and the value in "0.00", or "Undefined" when missing.
std::string MatrixLegendText(double value);

// The answer of the "Select Rows & Columns" dialog: the chosen masks (none
// chosen: empty) and whether the choice becomes the default.
struct OoMatrixElementChoice {
  OoElementMask rows;
  OoElementMask columns;
  bool rowsChosen = false;
  bool columnsChosen = false;
  bool makeDefault = false;
};
// What the grid asks the dialog: the shown masks, the labels joined with
// "|" and the masks of the elements available; none when cancelled.
struct OoMatrixElementRequest {
  OoElementMask shownRows;
  OoElementMask shownColumns;
  std::string rowLabels;
  std::string columnLabels;
  OoElementMask availableRows;
  OoElementMask availableColumns;
};
using MatrixElementChooser = std::function<std::optional<OoMatrixElementChoice>(const OoMatrixElementRequest&)>;
// The element selection dialog's owner enters it (none: 7005 does nothing).
void SetMatrixElementChooser(MatrixElementChooser chooser);

// The graph-column matrix preference that shows an element kind; -1 for a
// kind without one.
int GraphColumnMatrixPrefFor(int elementKind);

template <class M>
class MatrixGrid : public OoGridEdit {
 public:
  MatrixGrid(wxWindow* parent, std::shared_ptr<MatrixTable<M>> table, int controlId, bool showValues, bool axisCorner);

  const std::shared_ptr<MatrixTable<M>>& GetMatrixTable() const { return m_matrixTable; }
  const std::vector<int>& GetHiddenElements() const { return m_hiddenElements; }
  bool HasAxisCorner() const { return m_axisCorner; }

  // Header extent, cell sizes and the footer from the sheet font.
  void FitLayout();
  // The editor of the cell: the static text over numbers, the colour box
  // (the cell's colour, "X" over a missing cell) over colours.
  void PrepareCellEditor(const OoGridCell& cell);
  // The value the legend shows: the current cell's, missing outside.
  double GetLegendValue();

  // The commands (also reached by their keys).
  void ToggleValues();
  // The threshold dialog; true when it was confirmed.
  bool AskThreshold();
  void SelectRowsAndColumns();
  // The dialog's answer applied: the selections, and for grid 2167 the
  // default kinds stored in the preferences.
  void ApplyElementChoice(const OoMatrixElementChoice& choice);
  // The graph-column matrix preferences applied to the elements (grid 2167).
  void ApplyElementPreferences();
  // Whether the heading popup offers "Remove Element" for a column (row)
  // heading, and the removal itself.
  bool CanRemoveElement(bool column) const;
  void RemoveElement(bool column, int gridIndex);

  // OoGridEdit and its bases.
  void OnAttached() override;
  // With colours, at least as wide as the legend strip's bar and text.
  OoSize GetPreferredSize(const OoSize& limit) override;
  void LoadCellEditor(const OoGridCell& cell) override;
  bool HasVerticalHeadings() override { return true; }
  void DrawCorner(OoDC& dc, const OoRect& rect) override;
  void DrawRowHeaders(OoDC& dc) override;
  void DrawFooter(OoDC& dc, const OoRect& rect) override;
  void AutoFitColumn(int column, bool growOnly, bool redraw) override;
  bool IsEditCommandEnabled(int commandId) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  int CanEditCell(const OoGridCell& cell) override;
  bool MoveCursor(const OoGridCell& from, const OoGridCell& to) override;
  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;
  void Notify(const OoPropertyKey& key) override;

 protected:
  // Shows the heading popup at the screen point and answers the command
  // chosen (0 when dismissed).
  virtual int TrackHeaderMenu(OoPopupMenu& menu, const OoPoint& screenPoint);

 private:
  void RepaintFooter();
  // The grid row (column) showing the matrix element; -1 when none does.
  int GridRowOf(std::int64_t element) const;
  int GridColumnOf(std::int64_t element) const;
  void StoreDefaultKinds(const OoElementMask& shownColumns);

  std::shared_ptr<MatrixTable<M>> m_matrixTable;
  std::vector<int> m_hiddenElements;
  bool m_axisCorner;
  bool m_rowHeadersToBottom;
};

extern template class MatrixGrid<arma::Mat<float>>;
extern template class MatrixGrid<arma::Mat<double>>;
extern template class MatrixGrid<OoMatrix>;

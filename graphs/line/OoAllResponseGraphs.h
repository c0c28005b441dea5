#pragma once
// OoAllResponseGraphs: the all-responses graph, a scrollable grid of small
// graphs with one row per response quantity and one column per factor, every
// cell a graph of that quantity against that factor at the current factor
// settings.
//
// It is a graph at once (placed in the graph window's holder, the outer
// holder) and a holder (the inner holder, layout mode 3) that owns the small
// graphs. Cells are squares of a fixed pixel size that follow the pane's
// scroll bars; copies of the first row's x scales stay above the cells and
// copies of the first column's y scales to their left, with the factor and
// response names; the legend lists the factor settings and every row's value
// there. A reference line drawn across a row (type 3) or down a column (type
// 4) is shared by every cell of that row or column.
//
// Spaces: the inner holder's logical space is the grid; its extent is the
// part in view, moved by the scroll bars. The grid graph's own space (0 to
// 10000, the outer holder's logical space) is the inner space less the
// extent's origin.
#include "drawing/holder/OoGraphHolder.h"
#include "graphs/base/OoGraph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoGraphic;
class OoModelGraphData;

// The graph's command slot under a name of its own, so that the two bases'
// OnCommand (a graph answers whether it ran the command, a holder's window
// does not) can both be implemented by one class.
class OoAllResponsesGraphSide : public OoGraph {
 public:
  using OoGraph::OoGraph;
  bool OnCommand(int command) final { return OnGraphCommand(command); }

 protected:
  virtual bool OnGraphCommand(int command) = 0;
};

// The holder's window command under a name of its own (see above).
class OoAllResponsesHolderSide : public OoGraphHolder {
 public:
  void OnCommand(int command) final { OnHolderCommand(command); }

 protected:
  virtual void OnHolderCommand(int command) = 0;
};

class OoAllResponseGraphs : public OoAllResponsesGraphSide, public OoAllResponsesHolderSide {
 public:
  // Cells of at least this many pixels.
  static constexpr float kMinCellPixels = 100.0f;

  // The outer holder listens to both broadcasters; the inner holder runs in
  // layout mode 3; bands 0 and cells of 100 pixels until the first layout.
  OoAllResponseGraphs(OoGraphHolder* outer, std::shared_ptr<OoModelGraphData> data);
  ~OoAllResponseGraphs() override;

  // Appends a row of graphs made on this grid as their holder; the grid
  // owns them from here on (null entries are cells left empty).
  void AddRow(const std::vector<OoGraph*>& graphs);
  // The 1-based factor of each column.
  void SetColumnFactors(const std::vector<int>& factors);

  // ---------------------------------------------------------------- graph slots
  // Routes the event (grid space) to one small graph: the one holding the
  // mouse from a left press to its release, else the one under the point; a
  // right press frees a held mouse (the holder gets a left release) or
  // opens the context menu at the point.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // Wheel and scroll lay the cells out again; the outer holder repaints.
  bool OnMouseWheel(const OoMouseEvent& event, const OoPoint& point) override;
  bool OnScroll(int event) override;
  bool OnKey(const OoGraphKeyEvent& event) override;
  // The cells in view, the left band (moved by the vertical scroll only)
  // and the top band (by the horizontal only), each through its own buffer.
  void Draw(OoDC& dc, const OoRect& rect) override;
  // Every cell, whatever is in view, with both bands: for copies and files.
  void DrawCopy(OoDC& dc, OoRect rect) override;
  // Each small graph's OnLayoutChanged (its response made current first);
  // the cell size becomes (client height - 20) / 3.5 pixels; the cells are
  // laid out again.
  void OnLayoutChanged() override;
  void ClearLegend() override;
  void BuildLegend() override;
  void BuildExportLegend() override;
  std::string GetName() const override { return "All Responses"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra) override;
  // The base step, then the graph preferences sheet without axis pages; 1001
  // when the user accepts.
  void EditGraphPreferences() override;
  // The base items, then the reference-line items of the reference-line
  // graph under the point (in its own space).
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  int GetHelpId() const override { return OoGraph::GetHelpId(); }

  // ---------------------------------------------------------------- holder slots
  // Deletes every small graph and clears the decorations, rows, cells and
  // column factors.
  void DeleteGraphs() override;
  // Inner logical to outer logical (less the extent's origin), then the
  // outer holder's mapping on its client rectangle; and back.
  bool LogicalToDevice(OoPoint& point, const OoRect& pane) const override;
  bool LogicalToClient(OoPoint& point) const override;
  bool DeviceToLogical(OoPoint& point, const OoRect& pane) const override;
  bool ClientToLogical(OoPoint& point) const override;
  // The grid's device rectangle from the outer holder, then LayoutCells.
  void Layout() override;
  bool GetGraphRect(const OoGraph* graph, OoRect& rect) const override;
  bool GetGraphDeviceRect(const OoGraph* graph, OoRect& rect) const override;
  // The first graph, row by row, whose cell holds the point (inner logical;
  // left and top inclusive).
  OoGraph* GraphAtPoint(const OoPoint& point) const override;
  // int((columns + 0.5) x cell) + 10 by int((rows + 0.5) x cell) + 10 device
  // units, the width widened for the outer holder's legend.
  OoSize GetContentSize() const override;
  bool OnMouse(const OoMouseEvent& event) override;
  // The smallest id from 0 below 10000 that no reference-line graph of the
  // grid uses; -1 when none.
  int NewReflineId() const override;
  // A line of type 3 to every graph of the row it was drawn in, of type 4 to
  // every graph of its column; other types are not shared.
  void AddRefline(const OoReflineRecord& line) override;
  // Applied to every reference-line graph of the grid.
  void RemoveRefline(std::int32_t id) override;
  void RestoreRefline(std::int32_t id) override;
  void UpdateRefline(const OoReflineRecord& line) override;
  void MoveRefline(std::int32_t id, const OoPoint& point) override;
  void SetReflinePosition(std::int32_t id, const OoPoint& point) override;
  void EndReflineDrag(std::int32_t id) override;
  // Window services: the outer holder's.
  void* GetDialogParent() const override;
  void* GetWindow() const override;
  bool Invalidate() override;
  bool InvalidateRect(const OoRect& rect, bool erase) override;
  bool GetClientRect(OoRect& rect) const override;
  std::unique_ptr<OoClientDC> CreateClientDC() override;
  void Redraw() override;
  int GetScrollPosition(int bar) const override;
  void SetScrollBar(int bar, int minimum, int maximum, int page) override;

  // ---------------------------------------------------------------- the grid's own
  // The cell of row r, column k for the grid's device rectangle: a square
  // of max(100, cell size) pixels, half a cell of margin at the left and
  // top; empty when the rectangle is under 2 units either way (sets the cell
  // and band sizes).
  OoRect ComputeCellRect(int row, int column, const OoRect& device);
  // Cells, scroll bars, extent, decorations and legend for the grid's
  // device rectangle.
  void LayoutCells(const OoRect& device);
  // A cell mapped to client device units.
  OoRect GetCellDeviceRect(int row, int column) const;
  // A cell, less the extent's origin, mapped onto the viewport of a copy.
  OoRect GetExportCellRect(int row, int column, const OoRect& viewport) const;
  // Row and column of the graph; -1, -1 when it is not in the grid.
  std::pair<int, int> FindCell(const OoGraph* graph) const;
  // The legend's factor lines: on the screen the factors of columns out of
  // view and of no column are gray; in a copy none is.
  void AddFactorLegend(bool forCopy);
  // "<name> = <value>" per row at the current factor settings; on the screen
  // the rows out of view are gray.
  void AddResponseValueLines(bool forCopy);
  // The value line's text: the name, " = " and the value in six
  // significant digits.
  static std::string ValueLineText(const std::string& name, double value);

  const std::vector<std::vector<OoGraph*>>& GetRows() const { return m_rows; }
  const std::vector<int>& GetColumnFactors() const { return m_columnFactors; }
  const std::vector<std::shared_ptr<OoGraphic>>& GetRowDecorations() const { return m_rowDecorations; }
  const std::vector<std::shared_ptr<OoGraphic>>& GetColumnDecorations() const { return m_columnDecorations; }
  float GetCellPixels() const { return m_cellPixels; }
  float GetCellWidth() const { return m_cellWidth; }
  float GetCellHeight() const { return m_cellHeight; }
  float GetYBandWidth() const { return m_yBandWidth; }
  float GetXBandHeight() const { return m_xBandHeight; }
  OoRect GetCellRect(int row, int column) const;

 protected:
  bool OnGraphCommand(int command) override;
  void OnHolderCommand(int command) override;

 private:
  OoGraphHolder* Outer() const { return OoGraph::GetHolder(); }
  // The first row's column count (every row has as many columns as factors).
  int ColumnCount() const;
  // The response's display name of a row, as its label shows it.
  std::string RowName(int row) const;
  // A cell is in view horizontally or vertically.
  bool ColumnInView(int column) const;
  bool RowInView(int row) const;
  void AddCellScales();
  void AddCellLabels();
  // The legend's steps for the screen or a copy.
  void BuildGridLegend(bool forCopy);
  // The cells, then the two bands, in the DC's current window (the grid
  // space) with the extent's origin at origin.
  void DrawCellsAndBands(OoDC& dc, const OoPoint& origin, bool copy);
  void DrawDecorations(OoDC& dc, const std::vector<std::shared_ptr<OoGraphic>>& decorations, const OoRect& area,
                       const OoRect& window);

  std::vector<std::vector<OoGraph*>> m_rows;
  std::vector<std::vector<OoRect>> m_cells;
  std::vector<int> m_columnFactors;
  std::vector<std::shared_ptr<OoGraphic>> m_rowDecorations;
  std::vector<std::shared_ptr<OoGraphic>> m_columnDecorations;
  float m_cellWidth = 0.0f;
  float m_cellHeight = 0.0f;
  float m_yBandWidth = 0.0f;
  float m_xBandHeight = 0.0f;
  float m_cellPixels = kMinCellPixels;
  // The device rectangle of the last layout.
  OoRect m_device;
  // The point of the last context menu, in grid space.
  OoPoint m_menuPoint;
};

#pragma once
// ShadeGrid: the background of a contour graph painted cell by cell over
// the plot area, an n x n grid of square cells: grey levels that darken with
// the standard error of the prediction (255 white down to the darkest
// level), or the colour ramp by the response value (graduated). Whole cells
// inside the feasible region are painted as rectangles or gradient
// quadrilaterals; the cells cut by the region's edge are painted as their
// clipped polygons, with one value per polygon point.
//
// Cells and nodes are addressed (column, row) with rows counted from the
// bottom of the plot area: cell (c, r) spans x from left + c w to
// left + (c + 1) w and y from bottom - (r + 1) h to bottom - r h; node
// (c, r) is its lower-left corner. The node values are an OoMatrix of
// n + 1 rows (the columns c) and n + 1 columns (the rows r), element
// Get(r, c), as OoFn::EvaluateGrid fills it.
#include "drawing/elements/OoGraphic.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoRect.h"
#include "factors/filters/OoFn.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoPolygonList.h"
#include "numerics/OoMatrix.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ContourGraph;
class OoContourGrid;
class OoFn;

class ShadeGrid : public OoGraphic {
 public:
  // Bounds the plot rectangle; n x n cells (at least one), every cell valid,
  // cell sizes by integer division.
  ShadeGrid(const OoRect& plot, int n);
  ~ShadeGrid() override;

  // Antialiasing off; every valid cell column by column, bottom to top, as
  // a flat rectangle or (with the gradient switch on) a gradient
  // quadrilateral; then the boundary polygons without pen; antialiasing on.
  // The gradient switch is read at every draw: the display switch, and for
  // a file or picture the export switch too.
  void Draw(OoDC& dc) override;
  // Graduated shading on a graph only: section "contourGrid" with one
  // "gridPoint" row per node whose value is present: the graph's data values
  // at the node's axis values (where the value was computed), then the node
  // value (item 65534).
  void Export(OoExportStream& stream) const override;

  // The polygons of the cells that have a border node (status 0), clipped
  // to the grid's feasible outline, and the cell of each.
  void ComputePartialCells(const OoContourGrid& grid);
  // low + (high - low) x the node value of (i, j); missing outside the node
  // matrix or for a missing node value.
  double GetCellValue(int i, int j) const;

  int GetCellCount() const { return m_cellCount; }
  int GetCellWidth() const { return m_cellWidth; }
  int GetCellHeight() const { return m_cellHeight; }
  // The cell's rectangle in logical units.
  OoRect GetCellRect(int c, int r) const;
  std::uint8_t GetShade(int c, int r) const { return m_shades[Index(c, r)]; }
  void SetShade(int c, int r, std::uint8_t shade) { m_shades[Index(c, r)] = shade; }
  bool IsValid(int c, int r) const { return m_valid[Index(c, r)] != 0; }
  void SetValid(int c, int r, bool valid) { m_valid[Index(c, r)] = valid ? 1 : 0; }
  // Sets every cell's grey level.
  void FillShades(std::uint8_t shade);
  const OoFloatRange& GetRange() const { return m_range; }
  void SetRange(const OoFloatRange& range) { m_range = range; }
  const OoPolygonList& GetBoundary() const { return m_boundary; }
  OoPolygonList& GetBoundary() { return m_boundary; }
  const std::vector<std::pair<int, int>>& GetPartialCells() const { return m_partialCells; }
  const OoMatrix& GetNodeValues() const { return m_nodeValues; }
  void SetNodeValues(const OoMatrix& values) { m_nodeValues = values; }
  // The axis values of the grid's corners: node (c, r) lies at the c-th of
  // n + 1 evenly spread x values and the r-th y value.
  void SetAxisRanges(const OoPlotRect& ranges) { m_axisRanges = ranges; }
  // Node (c, r); missing outside the matrix.
  double GetNodeValue(int c, int r) const;
  bool IsGraduated() const { return m_graduated; }
  void SetGraduated(bool graduated) { m_graduated = graduated; }
  // What the last draw used.
  bool UsesGradient() const { return m_gradient; }

 private:
  std::size_t Index(int c, int r) const {
    return static_cast<std::size_t>(c) * static_cast<std::size_t>(m_cellCount) + static_cast<std::size_t>(r);
  }
  void DrawCells(OoDC& dc) const;
  void DrawBoundary(OoDC& dc) const;

  int m_cellCount = 1;
  int m_cellWidth = 0;
  int m_cellHeight = 0;
  std::vector<std::uint8_t> m_shades;
  std::vector<std::uint8_t> m_valid;
  OoFloatRange m_range;
  OoPolygonList m_boundary;
  std::vector<std::pair<int, int>> m_partialCells;
  OoMatrix m_nodeValues;
  OoPlotRect m_axisRanges;
  bool m_graduated = false;
  bool m_gradient = false;
};

// Adds the part of the rectangle inside the region outline to the collector
// as one polygon: the closed rectangle clipped to the outline, points equal
// to the one before them dropped; true when at least four points remain.
bool ClipRectToRegion(const OoRect& rect, const OoPointArray& outline, OoPolygonList& collector);

// The grey level of a value between the grey limits (e, f): 255 at e, the
// darkest level at f, linear between, truncated; limited to darkest .. 255.
// Limits that are (nearly) equal give 255; a value that is not a number
// gives the darkest level.
std::uint8_t ShadeGreyLevel(double value, double e, double f, int darkest);

// What a shading grid is filled from: the function, the response range
// (lo, hi) and the grey limits (e, f) (converted to standard errors where
// the grid shows them), the darkest grey, the contour background style
// (0 SHADED, 1 GRADUATED, 2 BANDED, 3 PLAIN), the response kind and whether
// the ramp colours replace the greys.
struct ShadeGridSettings {
  const OoFn* function = nullptr;
  OoFloatRange range;
  double greyLow = 0.0;
  double greyHigh = 1.0;
  int darkest = 120;
  int style = 0;
  int kind = 0;
  bool graduated = false;
};

// The settings a contour graph's data and preferences give; false when no
// shading applies: no standard-error model nor desirability function, a
// desirability graph or a response whose standard deviation is not above 0
// with the SHADED style.
bool ChooseShadeGridSettings(const ContourGraph& graph, ShadeGridSettings& out);
// Makes the grid over the graph's plot area with the first contour grid's
// cells, adds it to the graph and fills it: validity by node status, the
// function on the nodes, missing range ends and grey limits replaced by the
// node extremes, the node values normalised (graduated; a flat range counts
// as width 1) or held to the grey limits, the grey levels, the partial cells
// and their point values. Null without a first grid.
std::shared_ptr<ShadeGrid> FillShadeGrid(ContourGraph& graph, const ShadeGridSettings& settings);
// Both steps; false when no shading applies or there is no first grid.
bool BuildShadeGrid(ContourGraph& graph);

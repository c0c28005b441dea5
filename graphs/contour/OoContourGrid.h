#pragma once
// OoContourGrid: one function of the factors sampled on an (nx + 1) x (ny + 1)
// grid over a graph's two axes, its samples normalised to 16-bit integers and
// traced, level by level, into straight segments for a collector.
//
// The grid works in the graph's logical units: node (i, j) lies at the axis
// values x low + (x high - x low) i / nx and y low + (y high - y low) j / ny;
// row j = 0 lies on the bottom edge of the plot rectangle and rows grow
// upwards. Node arrays are stored row by row (node (i, j) at i + (nx + 1) j),
// cell arrays at i + nx j; the raw samples are an OoMatrix of nx + 1 columns
// (i) and ny + 1 rows (j).
//
// Node flags: 1 inside the constraint polygon, 2 outside, 0 outside but next
// to an inside node (the border). Cell code bits: 1 bottom edge rises to the
// right, 2 left edge rises upwards, 4 right edge rises upwards, 8 top edge
// rises to the right.
//
// The function, factor settings and graph data are not owned; the kept
// objects (the graph's axis scales) live as long as the grid.
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/contour/ContourGeometry.h"
#include "graphs/contour/OoPointListCollector.h"
#include "numerics/OoMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class OoFactorSettings;
class OoModelGraphData;
class OoTaskProgress;

inline constexpr std::uint8_t kNodeBorder = 0;
inline constexpr std::uint8_t kNodeInside = 1;
inline constexpr std::uint8_t kNodeOutside = 2;

using OoKeptObjects = std::array<std::shared_ptr<void>, 3>;

class OoContourGrid {
 public:
  // Stores the arguments and prepares the grid: the constraint polygon, the
  // node flags, the samples, the ranges and the cell codes. The requested
  // range stands in for a function that is constant over the grid. Throws
  // std::runtime_error "Constraint polygon is empty" and "Coordinates too
  // narrow. Click Default button on Factors Tool." for a constraint polygon
  // that cannot be drawn, std::invalid_argument for a grid without intervals
  // or without a function. The progress (an OoTaskProgressUI when none is
  // given) shows the evaluation and is never asked to cancel.
  OoContourGrid(int nx, int ny, const OoRect& plotRect, const OoFn* function, const OoFactorSettings* settings,
                const OoFloatRange& requestedRange, const OoPlotRect& axisRanges, const OoModelGraphData* graphData,
                OoKeptObjects kept = {}, OoTaskProgress* progress = nullptr);

  // Feeds the segments of every level inside the inside range to the
  // collector's slot of the level's index. False when no level lies inside
  // (or nothing could be sampled). Levels nearly equal to one another empty
  // the list and trace nothing.
  bool TraceLevels(OoFloatArray& levels, OoContourCollector& collector) const;
  // The segment of one level through cell (i, j), logical units; false when
  // the cell yields none.
  bool CellSegment(int i, int j, std::uint16_t level, OoContourSegment& segment) const;

  // Nice ticks over the inside range in the response's display units.
  void MakeNiceLevels(OoFloatArray& levels) const;
  // count levels spread strictly inside the inside range.
  void MakeEvenLevels(OoFloatArray& levels, int count) const;
  // start + k step for k = 0 .. count - 1.
  void MakeSteppedLevels(OoFloatArray& levels, int count, double start, double step) const;

  // Copies the constraint polygon when there is one.
  bool CopyConstraintPolygon(OoPointArray& points) const;

  const OoFloatRange& GetValueRange() const { return m_valueRange; }
  const OoFloatRange& GetInsideRange() const { return m_insideRange; }
  const OoPointArray& GetConstraintPolygon() const { return m_polygon; }
  const std::vector<std::uint8_t>& GetNodeFlags() const { return m_nodeFlags; }
  std::uint8_t GetNodeFlag(int i, int j) const { return m_nodeFlags[NodeIndex(i, j)]; }
  const OoMatrix& GetSamples() const { return m_samples; }
  std::uint16_t GetNormalized(int i, int j) const { return m_normalized[NodeIndex(i, j)]; }
  std::uint8_t GetCellCode(int i, int j) const { return m_cellCodes[CellIndex(i, j)]; }
  std::uint16_t GetCellMinimum(int i, int j) const { return m_cellMinimum[CellIndex(i, j)]; }
  std::uint16_t GetCellMaximum(int i, int j) const { return m_cellMaximum[CellIndex(i, j)]; }
  int GetNx() const { return m_nx; }
  int GetNy() const { return m_ny; }
  const OoRect& GetPlotRect() const { return m_plotRect; }
  const OoPlotRect& GetAxisRanges() const { return m_axisRanges; }
  double GetOffset() const { return m_offset; }
  double GetScale() const { return m_scale; }
  // The 16-bit value of a level (truncated, held to 0 .. 65535).
  std::uint16_t ToNormalized(double value) const;

 private:
  std::size_t NodeIndex(int i, int j) const {
    return static_cast<std::size_t>(i) + static_cast<std::size_t>(m_nx + 1) * static_cast<std::size_t>(j);
  }
  std::size_t CellIndex(int i, int j) const {
    return static_cast<std::size_t>(i) + static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(j);
  }
  int Units() const;
  void Prepare(const OoFloatRange& requestedRange, OoTaskProgress* progress);
  void BuildConstraintPolygon();
  void BuildNodeFlags();
  void Evaluate(OoTaskProgress* progress);
  void EvaluateRectangular(OoTaskProgress& progress);
  void ComputeRanges(const OoFloatRange& requestedRange);
  void Normalize();
  bool IsCandidate(int i, int j, std::uint16_t lo, std::uint16_t hi) const;
  // The logical position of an axis point (x, y), truncated, y turned over.
  OoPoint ToLogical(double x, double y) const;

  OoFloatRange m_valueRange;
  OoFloatRange m_insideRange;
  OoRect m_plotRect;
  OoPlotRect m_axisRanges;
  const OoFn* m_function = nullptr;
  const OoFactorSettings* m_settings = nullptr;
  const OoModelGraphData* m_graphData = nullptr;
  OoKeptObjects m_kept;
  OoPointArray m_polygon;
  OoMatrix m_samples;
  std::vector<std::uint16_t> m_normalized;
  std::vector<std::uint8_t> m_cellCodes;
  std::vector<std::uint16_t> m_cellMinimum;
  std::vector<std::uint16_t> m_cellMaximum;
  std::vector<std::uint8_t> m_nodeFlags;
  int m_nx = 0;
  int m_ny = 0;
  double m_offset = 0.0;
  double m_scale = 0.0;
};

// The function's value at a logical position of the plot rectangle, the
// position read through the factor settings' axis ranges in the given units
// (3 for the RealContour graph, -2 otherwise). Missing without a function or
// settings.
double FunctionValueAtPosition(const OoFn* function, const OoFactorSettings* settings, const OoRect& plotRect,
                               const OoPoint& position, int units);

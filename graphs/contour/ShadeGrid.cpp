/*
 * Shades a contour plot by colouring a square mesh of cells from a function's values at the mesh
 * nodes. BuildShadeGrid first picks the function, range and style, then FillShadeGrid evaluates
 * the nodes, scales the values in place and, unless the graph is graduated, derives a grey per
 * cell. Cells touching the constraint border are clipped into polygons with their own point
 * values. Draw later works from these stored results, whole cells first, then the clipped pieces.
 * Graduated graphs hold values scaled to the range, which Export turns back into the function's
 * units; the others hold values clamped to the grey limits.
 */
#include "graphs/contour/ShadeGrid.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFnLinearXY.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "foundation/text/StringUtils.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/MixtureGridEvaluation.h"
#include "graphs/contour/OoContourGrid.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int kStyleShaded = 0;
constexpr int kStyleGraduated = 1;
constexpr int kAxesTriangle = 7;
// What the export tells the graph when it asks for the data values.
constexpr int kExportValuesCode = -2;
constexpr int kValueItem = 65534;

// A range end that is missing (either sign of the marker).
bool IsMissingEnd(double x) { return IsMissing(x) || x == -kMissingValue; }

OoColor Grey(std::uint8_t s) { return OoColor(s, s, s); }

// The contrast ramp colour of a grey level.
OoColor ContrastOfGrey(double s) { return SolidShadingRamp(1.0 - s / 255.0); }

// The standard-error model the graph shades by: its own, else the response's.
const OoCompModelStdError* StdErrorModel(const OoModelGraphData& data) {
  if (data.GetGraphStdErrorModel()) return data.GetGraphStdErrorModel().get();
  return data.GetStdErrorFunction().get();
}

// A missing end passes unchanged.
double ScaleEnd(const OoCompModelStdError* model, double x) {
  if (model == nullptr || IsMissingEnd(x)) return x;
  return model->ScaleError(x);
}

// (v - lo) / w, w = hi - lo or 1 when the two are nearly equal; missing
// stays missing.
double Normalize(double v, const OoFloatRange& range) {
  if (IsMissing(v)) return v;
  // A width of 1 avoids dividing by nearly zero. The result is not clamped: in the range 20 to 60,
  // 30 gives 0.25 and 70 gives 1.25.
  const double width = IsNearlyEqual(range.low, range.high, kNearlyEqualTolerance, true, kNearlyEqualFloor)
                           ? 1.0
                           : range.high - range.low;
  return (v - range.low) / width;
}

std::uint8_t NodeStatus(const OoContourGrid& grid, int c, int r) {
  // Nodes run from 0 to the cell count inclusive, one more than cells, and an index beyond counts
  // as outside, so callers may pass neighbours unchecked.
  if (c < 0 || r < 0 || c > grid.GetNx() || r > grid.GetNy()) return kNodeOutside;
  return grid.GetNodeFlag(c, r);
}

// The function on the (n + 1) x (n + 1) nodes, element Get(r, c).
void EvaluateNodes(const OoFn& function, const OoModelGraphData& data, const OoContourGrid& grid, int n,
                   OoMatrix& values) {
  const auto nodes = static_cast<std::size_t>(n + 1);
  const OoFactorSettings& settings = data.GetFactorSettings();
  if (settings.GetAxesKind() == kAxesTriangle) {
    OoMatrix samples(nodes, nodes);  // column c, row r
    // The column runs fastest here: with 3 nodes a side, column 1 of row 2 is element 1 + 3 * 2 =
    // 7.
    std::vector<std::uint8_t> flags(nodes * nodes, kNodeInside);
    for (int r = 0; r <= n; ++r)
      for (int c = 0; c <= n; ++c)
        flags[static_cast<std::size_t>(c) + nodes * static_cast<std::size_t>(r)] = NodeStatus(grid, c, r);
    EvaluateMixtureGrid(function, settings, &data, samples, flags, grid.GetAxisRanges(), grid.GetConstraintPolygon(),
                        nullptr);
    values.Resize(nodes, nodes);
    // The mixture evaluation addresses samples column first, while values is row first, hence the
    // swapped arguments.
    for (std::size_t r = 0; r < nodes; ++r)
      for (std::size_t c = 0; c < nodes; ++c) values.Set(r, c, samples.Get(c, r));
    return;
  }
  function.EvaluateGrid(values, nodes, nodes, settings, grid.GetAxisRanges(), {});
}

}  // namespace

// ---------------------------------------------------------------- the graphic

ShadeGrid::ShadeGrid(const OoRect& plot, int n) : OoGraphic(plot), m_cellCount(std::max(n, 1)) {
  const OoRect& b = GetBounds();
  // Integer division drops the remainder: 1003 units over 100 cells give cells 10 wide.
  // ComputePartialCells divides the same way, so clipped pieces line up with whole cells while
  // both use the same rectangle and cell count. The count is at least 1, so the divisor is never
  // zero.
  m_cellWidth = (b.right - b.left) / m_cellCount;
  m_cellHeight = (b.bottom - b.top) / m_cellCount;
  const auto cells = static_cast<std::size_t>(m_cellCount) * static_cast<std::size_t>(m_cellCount);
  m_shades.assign(cells, 0);
  m_valid.assign(cells, 1);
}

ShadeGrid::~ShadeGrid() = default;

OoRect ShadeGrid::GetCellRect(int c, int r) const {
  const OoRect& b = GetBounds();
  // Rows count upward from the bottom edge while y grows downward. With left 0, bottom 1000 and
  // cells of 10, cell (2, 0) spans x 20 to 30 and y 990 to 1000.
  return OoRect{b.left + c * m_cellWidth, b.bottom - (r + 1) * m_cellHeight, b.left + (c + 1) * m_cellWidth,
                b.bottom - r * m_cellHeight};
}

void ShadeGrid::FillShades(std::uint8_t shade) { std::fill(m_shades.begin(), m_shades.end(), shade); }

double ShadeGrid::GetNodeValue(int c, int r) const {
  if (c < 0 || r < 0 || static_cast<std::uint64_t>(c) >= m_nodeValues.GetRowCount() ||
      static_cast<std::uint64_t>(r) >= m_nodeValues.GetColumnCount())
    return kMissingValue;
  return m_nodeValues.Get(static_cast<std::uint64_t>(r), static_cast<std::uint64_t>(c));
}

double ShadeGrid::GetCellValue(int i, int j) const {
  const double v = GetNodeValue(i, j);
  if (IsMissing(v)) return kMissingValue;
  // Undoes Normalize for a graduated graph: 0.25 in the range 20 to 60 gives 30 again.
  return m_range.low + (m_range.high - m_range.low) * v;
}

void ShadeGrid::Draw(OoDC& dc) {
  // Decided anew for each drawing, and before DrawCells and DrawBoundary, which both read it.
  // Files and metafiles need the export setting as well as the display one.
  m_gradient = GetGradientFillDisplay() && (!dc.IsFileOrMetafile() || GetGradientFillExport());
  DCImp& imp = dc.BackEnd();
  // Antialiased edges would blend with the background and show as seams between neighbouring
  // cells.
  imp.SetAntialias(false);
  DrawCells(dc);
  DrawBoundary(dc);
  imp.SetAntialias(true);
}

void ShadeGrid::DrawCells(OoDC& dc) const {
  DCImp& imp = dc.BackEnd();
  const int n = m_cellCount;
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r) {
      if (!IsValid(c, r)) continue;
      const OoRect cell = GetCellRect(c, r);
      // A flat cell takes its colour from node (c, r), its bottom-left corner. A graduated cell
      // with no value there stays unpainted.
      if (!m_gradient) {
        if (!m_graduated) {
          imp.FillRect(cell, Grey(GetShade(c, r)));
        } else if (const double v = GetNodeValue(c, r); !IsMissing(v)) {
          imp.FillRect(cell, RampColor(v));
        }
        continue;
      }
      const OoPoint corners[4] = {
          {cell.left, cell.top}, {cell.right, cell.top}, {cell.right, cell.bottom}, {cell.left, cell.bottom}};
      OoColor colors[4];
      if (m_graduated) {
        // Same order as corners, from top left clockwise; the top corners belong to row r + 1.
        const double values[4] = {GetNodeValue(c, r + 1), GetNodeValue(c + 1, r + 1), GetNodeValue(c + 1, r),
                                  GetNodeValue(c, r)};
        // One missing corner leaves the whole cell unpainted, since it has no place on the ramp.
        if (std::any_of(std::begin(values), std::end(values), [](double v) { return IsMissing(v); })) continue;
        for (int k = 0; k < 4; ++k) colors[k] = RampColor(values[k]);
      } else {
        // A neighbour beyond the last row or column repeats the vertex
        // before it: bottom-left, top-left, top-right, bottom-right.
        const OoColor bottomLeft = ContrastOfGrey(GetShade(c, r));
        // Shades are stored per cell, not per node, so index n has no entry. With n = 100, cell
        // (99, 5) takes its top left from (99, 6), and the top right and bottom right repeat that
        // colour.
        const OoColor topLeft = r + 1 < n ? ContrastOfGrey(GetShade(c, r + 1)) : bottomLeft;
        const OoColor topRight = r + 1 < n && c + 1 < n ? ContrastOfGrey(GetShade(c + 1, r + 1)) : topLeft;
        const OoColor bottomRight = c + 1 < n ? ContrastOfGrey(GetShade(c + 1, r)) : topRight;
        colors[0] = topLeft;
        colors[1] = topRight;
        colors[2] = bottomRight;
        colors[3] = bottomLeft;
      }
      imp.GradientPolygon(std::span<const OoPoint>(corners, 4), std::span<const OoColor>(colors, 4));
    }
}

void ShadeGrid::DrawBoundary(OoDC& dc) const {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(OoColor::None());
  const OoFloatArray values = m_boundary.CopyValues();
  std::size_t first = 0;
  for (std::size_t p = 0; p < m_boundary.GetPolygonCount(); ++p) {
    const auto count = static_cast<std::size_t>(m_boundary.GetPolygonSizes()[p]);
    const std::size_t start = first;
    // Advanced before any continue, so a skipped polygon does not shift the start of the next.
    first += count;
    if (count < 3 || start + count > m_boundary.GetPointCount()) continue;
    // The closing point repeats the first; the drawing closes by itself.
    const std::size_t corners = m_boundary[start] == m_boundary[start + count - 1] ? count - 1 : count;
    const std::span<const OoPoint> points(m_boundary.data() + start, corners);
    bool complete = true;
    double sum = 0.0;
    std::size_t present = 0;
    for (std::size_t k = 0; k < corners; ++k) {
      const double v = start + k < values.size() ? values[start + k] : kMissingValue;
      if (IsMissing(v)) {
        complete = false;
        continue;
      }
      sum += v;
      ++present;
    }
    // The gradient needs a value at each corner and 3 to 10 corners; other pieces fall through to
    // one flat colour.
    if (m_gradient && complete && corners >= 3 && corners <= 10) {
      std::vector<OoColor> colors;
      colors.reserve(corners);
      for (std::size_t k = 0; k < corners; ++k)
        colors.push_back(m_graduated ? RampColor(values[start + k]) : ContrastOfGrey(values[start + k]));
      imp.GradientPolygon(points, colors);
      continue;
    }
    OoColor color;
    if (m_graduated) {
      if (present == 0) continue;
      // Averages the values present: 0.2, 0.4 and a missing corner give 0.3.
      color = RampColor(sum / static_cast<double>(present));
    } else {
      // Polygon p belongs to partial cell p, because ComputePartialCells adds to both lists
      // together.
      const auto& [c, r] = m_partialCells[p];
      color = Grey(GetShade(c, r));
    }
    imp.SetBrushColor(color);
    imp.Polygon(points);
  }
}

void ShadeGrid::Export(OoExportStream& stream) const {
  const OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr || !m_graduated) return;
  // The node values were computed at evenly spread axis values (the
  // function's grid evaluation); each row names the point its value belongs to.
  const auto nodes = static_cast<std::size_t>(m_cellCount + 1);
  OoFloatArray xs;
  OoFloatArray ys;
  OoFloatRange(m_axisRanges.x0, m_axisRanges.x1).Spread(xs, nodes);
  OoFloatRange(m_axisRanges.y0, m_axisRanges.y1).Spread(ys, nodes);
  stream.SetSectionElementName("contourGrid", true);
  stream.BeginSection();
  for (int i = 0; i <= m_cellCount; ++i)
    for (int j = 0; j <= m_cellCount; ++j) {
      if (IsMissing(GetNodeValue(i, j))) continue;
      stream.SetRowElementName("gridPoint", true);
      stream.BeginRow();
      const double x = xs[static_cast<std::size_t>(i)];
      const double y = ys[static_cast<std::size_t>(j)];
      for (const auto& [value, item] : graph->GetDataValuesAtAxisValues(x, y, kExportValuesCode))
        stream.WriteNumberCell(value, item, -1, std::string(), false);
      // Written last in the row, after the graph's own items, in the function's units rather than
      // the scaled ones.
      stream.WriteNumberCell(GetCellValue(i, j), kValueItem, -1, std::string(), false);
      stream.EndRow();
    }
  stream.EndSection();
}

void ShadeGrid::ComputePartialCells(const OoContourGrid& grid) {
  m_boundary.Reset();
  m_partialCells.clear();
  const OoRect& extent = grid.GetPlotRect();
  const int columns = grid.GetNx();
  const int rows = grid.GetNy();
  const int width = (extent.right - extent.left) / columns;
  const int height = (extent.bottom - extent.top) / rows;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      const bool border = NodeStatus(grid, c, r) == kNodeBorder || NodeStatus(grid, c + 1, r) == kNodeBorder ||
                          NodeStatus(grid, c, r + 1) == kNodeBorder || NodeStatus(grid, c + 1, r + 1) == kNodeBorder;
      if (!border) continue;
      const OoRect cell{extent.left + c * width, extent.bottom - (r + 1) * height, extent.left + (c + 1) * width,
                        extent.bottom - r * height};
      // A cell whose piece collapses adds neither a polygon nor an entry, which keeps the two
      // lists in step.
      if (ClipRectToRegion(cell, grid.GetConstraintPolygon(), m_boundary)) m_partialCells.emplace_back(c, r);
    }
}

// ---------------------------------------------------------------- helpers

bool ClipRectToRegion(const OoRect& rect, const OoPointArray& outline, OoPolygonList& collector) {
  const OoPoint closed[5] = {{rect.left, rect.top},
                             {rect.right, rect.top},
                             {rect.right, rect.bottom},
                             {rect.left, rect.bottom},
                             {rect.left, rect.top}};
  OoPointArray clipped;
  ClipPolygonToConvexPolygon(outline, closed, 5, clipped);
  OoPointArray kept;
  for (const OoPoint& p : clipped)
    if (kept.empty() || !(kept.back() == p)) kept.push_back(p);
  // A closed triangle takes four points, three corners and the repeated first; anything shorter
  // covers no area and leaves the collector unchanged.
  if (kept.size() < 4) return false;
  collector.AddPolygon(kept.data(), kept.size());
  return true;
}

std::uint8_t ShadeGreyLevel(double value, double e, double f, int darkest) {
  // Clamped first, so that the casts to a byte below cannot wrap.
  darkest = std::clamp(darkest, 0, 255);
  if (IsMissing(value) || !std::isfinite(value)) return static_cast<std::uint8_t>(darkest);
  if (IsNearlyEqual(e, f, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return 255;
  // White at e, darkest at f, linear between, and e may be the larger end. With e = 0, f = 10 and
  // darkest = 55, a value of 5 gives 155.
  const double level = InterpolateLinear(value, e, f, 255.0, static_cast<double>(darkest));
  // Written as a negation so that NaN also ends at the darkest level.
  if (!(level >= darkest)) return static_cast<std::uint8_t>(darkest);
  if (level > 255.0) return 255;
  return static_cast<std::uint8_t>(std::trunc(level));
}

// ---------------------------------------------------------------- the build

bool ChooseShadeGridSettings(const ContourGraph& graph, ShadeGridSettings& out) {
  const std::shared_ptr<OoModelGraphData>& data = graph.GetModelData();
  if (!data) return false;
  const int kind = data->GetResponseKind();
  const int style = GetGraphPrefs().GetContourBackgroundIndex();
  const OoCompModelStdError* stdError = StdErrorModel(*data);
  OoDesirabilityFn* desirability = data->GetDesirabilityFn();
  // Nothing can be shaded without a standard-error model or a desirability function; out stays
  // unwritten on each refusal.
  if (stdError == nullptr && desirability == nullptr) return false;
  if (kind == kShowDesirability && style == kStyleShaded) return false;
  // The shaded style needs a positive standard deviation when response data is present; the
  // negated test refuses NaN as well.
  if (const OoResponse* response = data->GetResponseInfo();
      response != nullptr && style == kStyleShaded && !(response->stdDev > 0.0))
    return false;

  ShadeGridSettings s;
  s.kind = kind;
  s.style = style;
  s.range = data->GetResponseRange();
  const OoGeneralPrefs& general = GetGeneralPrefs();
  s.greyLow = general.GetDouble(OoGeneralPrefs::kUserComfortLow);
  s.greyHigh = general.GetDouble(OoGeneralPrefs::kUserComfortHigh);
  // A shaded prediction graph shows the standard error, not the prediction, so the range and grey
  // limits go through the same model's scale.
  if (kind == kShowStdError || (kind == kShowPrediction && style == kStyleShaded)) {
    s.function = stdError;
    s.range = OoFloatRange(ScaleEnd(stdError, s.range.low), ScaleEnd(stdError, s.range.high));
    s.greyLow = ScaleEnd(stdError, s.greyLow);
    s.greyHigh = ScaleEnd(stdError, s.greyHigh);
  } else if (kind == kShowPrediction) {
    s.function = data->GetPredictionModel().get();
  } else if (kind == kShowDesirability) {
    s.function = desirability;
  } else if (kind == kShowPoe) {
    s.function = data->GetPoeFunction().get();
  } else if (kind == kShowOverlay || kind == kShowFds) {
    s.function = data->GetResponseFunction().get();
  }
  s.graduated = style == kStyleGraduated && kind != kShowStdError &&
                (data->GetResponseFunction() || stdError != nullptr || desirability != nullptr);
  s.darkest = GetColorPrefs().GetDarkestSE();
  // The grey limits of a standard-error graph, and of the SHADED style, are
  // the response range itself.
  if (kind == kShowStdError || style == kStyleShaded) {
    // Must follow the scaling above, so that the limits copy the scaled ends.
    s.greyLow = s.range.low;
    s.greyHigh = s.range.high;
  }
  out = s;
  return true;
}

std::shared_ptr<ShadeGrid> FillShadeGrid(ContourGraph& graph, const ShadeGridSettings& settings) {
  const OoContourGrid* grid = graph.GetGrid(0);
  const std::shared_ptr<OoModelGraphData>& data = graph.GetModelData();
  if (grid == nullptr || !data) return nullptr;
  const int n = grid->GetNy();
  auto shade = std::make_shared<ShadeGrid>(graph.GetPlotArea(), n);
  graph.AddGraphic(shade, false);
  shade->SetGraduated(settings.graduated);

  // values refers to the graph's matrix, so evaluation and the scaling below change it in place.
  OoMatrix& values = graph.GetNodeValues();
  values.Clear();
  values.Resize(static_cast<std::uint64_t>(n + 1), static_cast<std::uint64_t>(n + 1));
  // A whole cell needs its four corner nodes inside; one with a border corner is left to
  // ComputePartialCells.
  for (int c = 0; c < n; ++c)
    for (int r = 0; r < n; ++r)
      shade->SetValid(c, r,
                      NodeStatus(*grid, c, r) == kNodeInside && NodeStatus(*grid, c + 1, r) == kNodeInside &&
                          NodeStatus(*grid, c, r + 1) == kNodeInside && NodeStatus(*grid, c + 1, r + 1) == kNodeInside);
  if (settings.function != nullptr) EvaluateNodes(*settings.function, *data, *grid, n, values);

  double max = -kMissingValue;
  double min = kMissingValue;
  // Runs on the raw values, before they are scaled, because the extremes replace missing range
  // ends and grey limits below.
  values.ScanMinMax(max, min);
  OoFloatRange range = settings.range;
  double e = settings.greyLow;
  double f = settings.greyHigh;
  if (IsMissingEnd(range.high)) range.high = max;
  if (IsMissingEnd(range.low)) range.low = min;
  if (IsMissingEnd(f)) f = max;
  if (IsMissingEnd(e)) e = min;

  const bool normalize = settings.style == kStyleGraduated && settings.graduated;
  // std::clamp requires its low bound first, and e may be above f.
  const double lowest = std::min(e, f);
  const double highest = std::max(e, f);
  for (double& v : values) {
    if (IsMissing(v)) continue;
    v = normalize ? Normalize(v, range) : std::clamp(v, lowest, highest);
  }
  // Has to come before the shade loop, which reads the nodes back through GetNodeValue.
  shade->SetNodeValues(values);
  shade->SetAxisRanges(grid->GetAxisRanges());
  shade->SetRange(range);

  const int darkest = std::clamp(settings.darkest, 0, 255);
  shade->FillShades(static_cast<std::uint8_t>(darkest));
  if (!settings.graduated) {
    for (int c = 0; c < n; ++c)
      for (int r = 0; r < n; ++r) {
        // Border cells also get a grey, which DrawBoundary uses for their flat pieces.
        if (NodeStatus(*grid, c, r) == kNodeOutside) continue;
        const double v = shade->GetNodeValue(c, r);
        if (IsMissing(v)) continue;  // keeps the darkest level
        shade->SetShade(c, r, ShadeGreyLevel(v, e, f, darkest));
      }
  }

  shade->ComputePartialCells(*grid);
  OoPolygonList& boundary = shade->GetBoundary();
  OoFloatArray factors;
  // Each clipped corner is evaluated at its own position instead of being interpolated from the
  // nodes. The count is final, since ComputePartialCells has run.
  for (std::size_t k = 0; k < boundary.GetPointCount(); ++k) {
    double v = kMissingValue;
    if (settings.function != nullptr && graph.FactorValuesAt(factors, boundary[k]))
      v = settings.function->Evaluate(factors);
    if (!std::isfinite(v)) v = kMissingValue;
    // A missing value stays missing in a graduated graph, but becomes the darkest grey otherwise,
    // so grey pieces have a value at every corner.
    boundary.SetPointValue(k, settings.graduated ? Normalize(v, range) : ShadeGreyLevel(v, e, f, darkest));
  }
  return shade;
}

bool BuildShadeGrid(ContourGraph& graph) {
  ShadeGridSettings settings;
  if (!ChooseShadeGridSettings(graph, settings)) return false;
  return FillShadeGrid(graph, settings) != nullptr;
}

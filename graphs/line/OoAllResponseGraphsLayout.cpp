// The all-responses grid's layout (cells, scroll bars and the extent in
// view), its decorations (the copied scales and the factor and response
// names in the two bands), its legend and its drawing on the screen and in
// copies.
#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/dc/OoMemoryDC.h"
#include "drawing/scales/TScale.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "graphs/line/OoAllResponseGraphs.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoFontPrefs.h"

#include <algorithm>
#include <sstream>

namespace {

// Graph text elements of the column and row names.
constexpr int kColumnNameElement = 3;
constexpr int kRowNameElement = 5;

OoColor Black() { return StandardColor(1); }
OoColor Gray() { return StandardColor(2); }

// The device rectangle of a rectangle in the DC's current logical window.
OoRect ToDevice(const DCImp& imp, const OoRect& rect) {
  // Each edge is mapped linearly from window to viewport. With a window from 0 to 10000 and a
  // viewport from 100 to 600, logical 5000 becomes 100 + 5000 x 500 / 10000 = 350.
  const OoRect window = imp.GetWindow();
  const OoRect viewport = imp.GetViewport();
  const auto map = [](int value, int from, int fromSize, int to, int toSize) {
    // A window without size has no scale, so each edge falls on the viewport's origin instead of
    // dividing by zero.
    if (fromSize == 0) return to;
    // The product is formed in 64 bits because a coordinate times a viewport size can exceed an
    // int.
    return to + static_cast<int>(static_cast<long long>(value - from) * toSize / fromSize);
  };
  return OoRect{map(rect.left, window.left, window.Width(), viewport.left, viewport.Width()),
                map(rect.top, window.top, window.Height(), viewport.top, viewport.Height()),
                map(rect.right, window.left, window.Width(), viewport.left, viewport.Width()),
                map(rect.bottom, window.top, window.Height(), viewport.top, viewport.Height())};
}

// The comparisons are strict, so rectangles that only touch along an edge do not overlap.
bool Overlap(const OoRect& a, const OoRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// ---------------------------------------------------------------- layout

OoRect OoAllResponseGraphs::ComputeCellRect(int row, int column, const OoRect& device) {
  // Returning here leaves the cell and band sizes of the previous layout in place.
  if (device.Width() < 2 || device.Height() < 2) return OoRect{};
  const OoRect& extent = GetExtent();
  const float p = std::max(kMinCellPixels, m_cellPixels);
  // Pixels become logical units through the ratio of extent to device: 200 pixels on a device 1000
  // wide with an extent of 10000 are 2000 units. The bands are then 1000, and column 1 runs from 1
  // x 2000 + 1000 = 3000 to 5000.
  m_cellWidth = p * static_cast<float>(extent.Width()) / static_cast<float>(device.Width());
  // The height has its own ratio, so a cell that is square in pixels may have different logical
  // width and height.
  m_cellHeight = p * static_cast<float>(extent.Height()) / static_cast<float>(device.Height());
  m_yBandWidth = m_cellWidth / 2.0f;
  m_xBandHeight = m_cellHeight / 2.0f;
  OoRect cell;
  cell.left = static_cast<int>(static_cast<float>(column) * m_cellWidth + m_cellWidth / 2.0f);
  cell.right = static_cast<int>(static_cast<float>(cell.left) + m_cellWidth);
  cell.top = static_cast<int>(static_cast<float>(row) * m_cellHeight + m_cellHeight / 2.0f);
  cell.bottom = static_cast<int>(static_cast<float>(cell.top) + m_cellHeight);
  return cell;
}

void OoAllResponseGraphs::LayoutCells(const OoRect& device) {
  // GetContentSize and DrawCopy need this rectangle later to turn the logical cell size back into
  // device units.
  m_device = device;
  m_cells.assign(m_rows.size(), {});
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    // m_cells gets the same shape as m_rows, with a rectangle even for null entries, so one pair
    // of indexes serves both.
    m_cells[r].assign(m_rows[r].size(), OoRect{});
    for (std::size_t k = 0; k < m_rows[r].size(); ++k)
      m_cells[r][k] = ComputeCellRect(static_cast<int>(r), static_cast<int>(k), device);
  }
  m_rowDecorations.clear();
  m_columnDecorations.clear();
  if (device.Width() >= 2 && device.Height() >= 2) {
    const int horizontal = GetScrollPosition(kScrollHorizontal);
    const int vertical = GetScrollPosition(kScrollVertical);
    const OoRect extent = GetExtent();
    const float width = static_cast<float>(device.Width());
    const float height = static_cast<float>(device.Height());
    const float extentWidth = static_cast<float>(extent.Width());
    const float extentHeight = static_cast<float>(extent.Height());
    const float columns = static_cast<float>(ColumnCount());
    const float rows = static_cast<float>(m_rows.size());
    // The range is the content in pixels less one, with the pane as the page. Four columns of 2000
    // units and a band of 1000, at 10000 units to 1000 pixels, give a maximum of 899.
    SetScrollBar(kScrollHorizontal, 0,
                 static_cast<int>(width / extentWidth * (columns * m_cellWidth + m_yBandWidth)) - 1, device.Width());
    SetScrollBar(kScrollVertical, 0,
                 static_cast<int>(height / extentHeight * (rows * m_cellHeight + m_xBandHeight)) - 1, device.Height());
    // Scroll positions count pixels and the extent counts logical units: position 150 at 10000
    // units to 1000 pixels puts the left edge at 1500.
    const int left = static_cast<int>(static_cast<float>(horizontal) * extentWidth / width);
    const int top = static_cast<int>(extentHeight / height * static_cast<float>(vertical));
    // Only the origin moves. The extent keeps its size, so the ratio of units to pixels, and with
    // it the cells computed above, stays valid while scrolling.
    SetExtent(OoRect{left, top, left + extent.Width(), top + extent.Height()});
    // The scales and labels are placed from the cell rectangles, so they are made after the cells
    // and anew in each layout.
    AddCellScales();
    AddCellLabels();
  }
  // Which lines are gray depends on the part in view, so the legend is rebuilt after the extent
  // has moved, on scrolling too.
  ClearLegend();
  BuildLegend();
}

void OoAllResponseGraphs::AddCellScales() {
  // At least 1, because the font size below is divided by it.
  const int workArea = std::max(1, GetDesktopWorkAreaSize().height);
  // The text follows the band's size relative to the screen: a band of 500 units and a work area
  // 1000 high multiply the font's height by 500 x 7 / 1000 = 3.5.
  const int fontSize = static_cast<int>(static_cast<float>(GetScaleFont().GetCharHeight()) *
                                        (m_xBandHeight * 7.0f / static_cast<float>(workArea)));
  if (m_rows.empty()) return;
  // The plot area's corners of a small graph in the inner holder's space.
  const auto plotCorners = [this](const XYGraph& graph, OoPoint& topLeft, OoPoint& bottomRight) {
    const OoRect plot = graph.GetPlotArea();
    topLeft = OoPoint{plot.left, plot.top};
    bottomRight = OoPoint{plot.right, plot.bottom};
    GraphToHolder(topLeft, &graph);
    GraphToHolder(bottomRight, &graph);
  };
  for (int k = 0; k < ColumnCount(); ++k) {
    // Only the first row is asked. A column whose first graph is null, is no XYGraph or has no x
    // scale gets no copy, so positions in m_columnDecorations do not match column numbers.
    const auto* graph = dynamic_cast<const XYGraph*>(m_rows.front()[static_cast<std::size_t>(k)]);
    if (!graph || !graph->GetXScale()) continue;
    OoPoint a;
    OoPoint b;
    plotCorners(*graph, a, b);
    const OoRect cell = GetCellRect(0, k);
    // A clone, because the bounds, inset, ticks, font size and graph are changed below and the
    // small graph must keep its own scale unchanged.
    std::shared_ptr<TScale> scale = graph->GetXScale()->Clone();
    // The copy spans the plot's width and stands on its top edge, half a band high, so its ticks
    // line up with the plots below.
    scale->SetBounds(OoRect{a.x, a.y - static_cast<int>(m_xBandHeight * 0.5f), b.x, a.y});
    // Lengths of the small graph's space of 10000 are reduced to the cell: an inset of 1000 in a
    // cell 2000 wide becomes 200, and the tick length of 500 in a cell 2000 high becomes 100.
    scale->SetInset(static_cast<int>(static_cast<float>(cell.Width()) / 10000.0f * 1000.0f));
    scale->SetTickLength(static_cast<int>(static_cast<float>(cell.Height()) / 10000.0f * 500.0f));
    scale->SetFontSize(fontSize);
    scale->SetLabelsOnFarSide(true);
    scale->SetGraph(this);
    m_columnDecorations.push_back(scale);
  }
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    if (m_rows[r].empty()) continue;
    const auto* graph = dynamic_cast<const XYGraph*>(m_rows[r].front());
    if (!graph || !graph->GetYScale()) continue;
    OoPoint a;
    OoPoint b;
    plotCorners(*graph, a, b);
    const OoRect cell = GetCellRect(static_cast<int>(r), 0);
    std::shared_ptr<TScale> scale = graph->GetYScale()->Clone();
    // The copy ends at the plot's left edge and reaches half a band to the left of it.
    scale->SetBounds(OoRect{a.x - static_cast<int>(m_yBandWidth * 0.5f), a.y, a.x, b.y});
    // Width and height change places compared with the x scales: this scale runs along the cell's
    // height and its ticks run along the width.
    scale->SetInset(static_cast<int>(static_cast<float>(cell.Height()) / 10000.0f * 1000.0f));
    scale->SetTickLength(static_cast<int>(static_cast<float>(cell.Width()) / 10000.0f * 500.0f));
    scale->SetFontSize(fontSize);
    scale->SetGraph(this);
    m_rowDecorations.push_back(scale);
  }
}

std::string OoAllResponseGraphs::RowName(int row) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[static_cast<std::size_t>(row)].empty())
    return std::string();
  // The first graph speaks for the whole row, so a row whose first cell is empty has no name.
  const OoGraph* graph = m_rows[static_cast<std::size_t>(row)].front();
  if (!graph) return std::string();
  const int responseKind = graph->GetResponseKind();
  const int kind = responseKind == kShowStdError ? 3 : responseKind == kShowPoe ? 4 : 1;
  // The response index counts from 0 and the number passed on counts from 1; a negative index
  // becomes 0.
  const int number = graph->GetResponseIndex() >= 0 ? graph->GetResponseIndex() + 1 : 0;
  return data->GetDisplayName(kind, number);
}

void OoAllResponseGraphs::AddCellLabels() {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const OoRect& extent = GetExtent();
  // The label size grows with the band's share of the visible height: a band of 1000 in an extent
  // of 10000 gives 0.7.
  const double sizeFactor = static_cast<double>(m_xBandHeight) * 7.0 / static_cast<double>(extent.Height());
  OoGraphHolder* outer = Outer();
  const auto make = [&](const OoPoint& at, const std::string& text, int rotation, int element) {
    auto label = std::make_shared<OoLabel>(at, text, rotation, sizeFactor, kAlignCenter, element, kAlignTop, 1);
    label->SetGraph(this);
    if (outer) label->AddListener(outer);
    return label;
  };
  for (int k = 0; k < ColumnCount(); ++k) {
    // A column beyond the list given to SetColumnFactors falls back to factor 0.
    const int factor = k < static_cast<int>(m_columnFactors.size()) ? m_columnFactors[static_cast<std::size_t>(k)] : 0;
    // A factor the name map does not hold gets an empty label, as a row does.
    const std::string name = data ? data->GetDisplayName(0, factor) : std::string();
    const OoRect cell = GetCellRect(0, k);
    // The name is centred over its column, so a cell from 3000 to 5000 puts it at x 4000. The
    // fixed y of 100 keeps it near the top of the band, which does not follow the vertical scroll.
    m_columnDecorations.push_back(make(OoPoint{(cell.left + cell.right) / 2, 100}, name, 0, kColumnNameElement));
  }
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const OoRect cell = GetCellRect(static_cast<int>(r), 0);
    m_rowDecorations.push_back(
        make(OoPoint{100, (cell.top + cell.bottom) / 2}, RowName(static_cast<int>(r)), 900, kRowNameElement));
  }
}

// ---------------------------------------------------------------- legend

bool OoAllResponseGraphs::ColumnInView(int column) const {
  // The left band covers the start of the pane, so a column must reach beyond it to count as in
  // view. With the extent starting at 4000 and a band of 1000, a column ending at 5000 is out of
  // view.
  const OoRect cell = GetCellRect(0, column);
  const OoRect& extent = GetExtent();
  return static_cast<float>(extent.left) + m_yBandWidth < static_cast<float>(cell.right) && cell.left < extent.right;
}

bool OoAllResponseGraphs::RowInView(int row) const {
  const OoRect cell = GetCellRect(row, 0);
  const OoRect& extent = GetExtent();
  // The same rule as for columns, stated the other way round: a row is out of view when it ends at
  // or above the band's lower edge or starts at or below the extent's bottom.
  return !(static_cast<float>(extent.top) + m_xBandHeight >= static_cast<float>(cell.bottom) ||
           cell.top >= extent.bottom);
}

void OoAllResponseGraphs::AddFactorLegend(bool forCopy) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  // Holds 1-based factor numbers, as m_columnFactors does. It stays empty for a copy, which shows
  // the whole grid.
  std::vector<int> gray;
  if (!forCopy) {
    for (std::size_t i = 0; i < settings.GetFactorCount(); ++i) {
      const int factor = static_cast<int>(i) + 1;
      const auto at = std::find(m_columnFactors.begin(), m_columnFactors.end(), factor);
      if (at == m_columnFactors.end() || !ColumnInView(static_cast<int>(at - m_columnFactors.begin())))
        gray.push_back(factor);
    }
  }
  AddFactorLegendLines(settings, *data, -1, gray);
}

std::string OoAllResponseGraphs::ValueLineText(const std::string& name, double value) {
  std::ostringstream text;
  text << name << " = ";
  // A missing value leaves the text ending after the equals sign. Other values use the stream's
  // default format, so 0.123456789 reads 0.123457 and 1234567 reads 1.23457e+06.
  if (value != kMissingValue) text << value;
  return text.str();
}

void OoAllResponseGraphs::AddResponseValueLines(bool forCopy) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    OoGraph* graph = m_rows[r].empty() ? nullptr : m_rows[r].front();
    // Stays 0 for a row without a first graph and for a response kind that the switch does not
    // list.
    double value = 0.0;
    if (graph) {
      // The functions fetched below belong to the current response, so the row's state has to be
      // set before they are asked for.
      PushStateToGraph(graph);
      const OoFn* fn = nullptr;
      bool known = true;
      switch (graph->GetResponseKind()) {
        case kShowPrediction:
          fn = data->GetPredictionModel().get();
          break;
        case kShowStdError:
          fn = data->GetStdErrorFunction().get();
          break;
        case kShowDesirability:
          fn = data->GetDesirabilityFn();
          break;
        case kShowPoe:
          fn = data->GetPoeFunction().get();
          break;
        default:
          known = false;
          break;
      }
      // A quantity without its function has no value to show.
      if (known) value = fn ? fn->Evaluate(data->GetFactorSettings().levels) : kMissingValue;
    }
    const bool gray = !forCopy && !RowInView(static_cast<int>(r));
    AddLegendLine(ValueLineText(RowName(static_cast<int>(r)), value), gray ? Gray() : Black(), kLegendText, -1);
  }
}

void OoAllResponseGraphs::BuildGridLegend(bool forCopy) {
  // The rows' state is switched by drawing, mouse events and the value lines, so the first graph
  // is made current again before the title is built.
  if (!m_rows.empty() && !m_rows.front().empty() && m_rows.front().front()) PushStateToGraph(m_rows.front().front());
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  BuildLegendHeader(data ? data->BuildTitle(0, false) : std::string());
  AddLegendLine("", Black(), kLegendText, -1);
  AddFactorLegend(forCopy);
  AddLegendLine("", Black(), kLegendText, -1);
  AddResponseValueLines(forCopy);
}

void OoAllResponseGraphs::BuildLegend() { BuildGridLegend(false); }

void OoAllResponseGraphs::BuildExportLegend() { BuildGridLegend(true); }

// ---------------------------------------------------------------- drawing

void OoAllResponseGraphs::DrawDecorations(OoDC& dc, const std::vector<std::shared_ptr<OoGraphic>>& decorations,
                                          const OoRect& area, const OoRect& window) {
  OoMemoryDC buffer(dc, area);
  DCImp& imp = buffer.BackEnd();
  // The window is put back before the buffer goes out of scope.
  const OoRect saved = imp.GetWindow();
  // The band keeps its place on the pane: its decorations are drawn through
  // a window moved by the scroll of one direction only.
  imp.SetWindow(
      OoRect{saved.left + window.left, saved.top + window.top, saved.right + window.left, saved.bottom + window.top});
  for (const auto& decoration : decorations)
    if (decoration) decoration->Draw(buffer);
  imp.SetWindow(saved);
}

void OoAllResponseGraphs::DrawCellsAndBands(OoDC& dc, const OoPoint& origin, bool copy) {
  DCImp& imp = dc.BackEnd();
  const OoRect window = imp.GetWindow();
  // The drawn bands are 2 per cent of a cell larger than the band itself: a cell of 2000 with a
  // band of 1000 gives 1040. They therefore cover a thin strip where the cells begin.
  const int leftBand = static_cast<int>(m_cellWidth * 0.02f + m_yBandWidth);
  const int topBand = static_cast<int>(m_cellHeight * 0.02f + m_xBandHeight);
  {
    // The cells' buffer lives only in this block and is gone before the bands are drawn, so the
    // bands come on top where they overlap the cells.
    const OoRect area{window.left + static_cast<int>(m_yBandWidth), window.top + static_cast<int>(m_xBandHeight),
                      window.right, window.bottom};
    OoMemoryDC buffer(dc, area);
    DCImp& cells = buffer.BackEnd();
    const OoRect savedWindow = cells.GetWindow();
    const OoRect savedViewport = cells.GetViewport();
    // Taken while the buffer still has its original window and viewport, since both are changed
    // for each cell below.
    const OoRect areaDevice = ToDevice(cells, area);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
      for (std::size_t k = 0; k < m_rows[r].size(); ++k) {
        OoGraph* graph = m_rows[r][k];
        if (!graph) continue;
        OoRect cell = GetCellRect(static_cast<int>(r), static_cast<int>(k));
        // Less the origin, the cell is in the window's own space, where ToDevice can map it.
        cell = OoRect{cell.left - origin.x, cell.top - origin.y, cell.right - origin.x, cell.bottom - origin.y};
        const OoRect device = ToDevice(cells, cell);
        // Cells outside the area are skipped along with those under 2 device units, so scrolling
        // costs only the graphs in view.
        if (device.Width() < 2 || device.Height() < 2 || !Overlap(device, areaDevice)) continue;
        PushStateToGraph(graph);
        // Each small graph draws in a space of 0 to 10000 that is laid over its cell's device
        // rectangle.
        cells.SetWindow(OoRect{0, 0, 10000, 10000});
        cells.SetViewport(device);
        if (copy)
          graph->DrawCopy(buffer, device);
        else
          graph->Draw(buffer, device);
        // The next cell's ToDevice reads the window and viewport, so both must be back before the
        // loop goes on.
        cells.SetWindow(savedWindow);
        cells.SetViewport(savedViewport);
      }
    }
  }
  // The row decorations get only the vertical origin and the column decorations below only the
  // horizontal one, which keeps each band fixed in the other direction.
  DrawDecorations(dc, m_rowDecorations,
                  OoRect{window.left, window.top + topBand, window.left + leftBand, window.bottom},
                  OoRect{0, origin.y, 0, origin.y});
  DrawDecorations(dc, m_columnDecorations,
                  OoRect{window.left + leftBand, window.top, window.right, window.top + topBand},
                  OoRect{origin.x, 0, origin.x, 0});
}

void OoAllResponseGraphs::Draw(OoDC& dc, const OoRect&) {
  // Without a cell size from a layout there is nothing to place.
  if (m_cellWidth <= 0.0f || m_cellHeight <= 0.0f) return;
  dc.BackEnd().SetBkColor(GetBackgroundColor());
  DrawCellsAndBands(dc, OoPoint{GetExtent().left, GetExtent().top}, false);
}

void OoAllResponseGraphs::DrawCopy(OoDC& dc, OoRect) {
  if (m_cellWidth <= 0.0f || m_cellHeight <= 0.0f || m_device.Width() < 2 || m_device.Height() < 2) return;
  DCImp& imp = dc.BackEnd();
  imp.SetBkColor(GetBackgroundColor());
  // The whole grid at its bounding size: the extent from the origin,
  // stretched from the pane's size to the grid's.
  const OoRect saved = GetExtent();
  const OoRect savedWindow = imp.GetWindow();
  // Cell sizes in device units, as in GetContentSize. The bounding size follows the same formula
  // but leaves out the legend's share.
  const float cellX = m_cellWidth * static_cast<float>(m_device.Width()) / static_cast<float>(saved.Width());
  const float cellY = m_cellHeight * static_cast<float>(m_device.Height()) / static_cast<float>(saved.Height());
  const float boundingWidth =
      static_cast<float>(static_cast<int>((static_cast<float>(ColumnCount()) + 0.5f) * cellX) + 10);
  const float boundingHeight =
      static_cast<float>(static_cast<int>((static_cast<float>(m_rows.size()) + 0.5f) * cellY) + 10);
  // Four columns of 200 pixels give a bounding width of 4.5 x 200 + 10 = 910; on a pane 1000 wide
  // with an extent of 10000 that makes a window 9100 wide, at the same scale as on the screen.
  const OoRect stretched{
      0, 0, static_cast<int>(boundingWidth / static_cast<float>(m_device.Width()) * static_cast<float>(saved.Width())),
      static_cast<int>(boundingHeight / static_cast<float>(m_device.Height()) * static_cast<float>(saved.Height()))};
  SetExtent(stretched);
  imp.SetWindow(stretched);
  // The origin is 0, not the scrolled one, so the copy starts at the first row and column. The
  // window and the extent are both restored afterwards, so the screen keeps its scroll position.
  DrawCellsAndBands(dc, OoPoint{0, 0}, true);
  imp.SetWindow(savedWindow);
  SetExtent(saved);
}

OoRect OoAllResponseGraphs::GetExportCellRect(int row, int column, const OoRect& viewport) const {
  const OoRect& extent = GetExtent();
  const OoRect cell = GetCellRect(row, column);
  // An extent without size would divide by zero in the mappings below.
  if (extent.Width() <= 0 || extent.Height() <= 0) return OoRect{};
  // With an extent of 10000 starting at 1500 and a viewport from 0 to 500, a cell edge at 3000
  // lands at 1500 x 500 / 10000 = 75.
  const auto x = [&](int value) {
    return viewport.left +
           static_cast<int>(static_cast<long long>(value - extent.left) * viewport.Width() / extent.Width());
  };
  const auto y = [&](int value) {
    return viewport.top +
           static_cast<int>(static_cast<long long>(value - extent.top) * viewport.Height() / extent.Height());
  };
  return OoRect{x(cell.left), y(cell.top), x(cell.right), y(cell.bottom)};
}

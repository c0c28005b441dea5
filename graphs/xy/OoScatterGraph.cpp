/*
 * Draws one list of values against another as a scatter plot, with a LOESS curve, reference lines,
 * a legend and a rubber band that toggles highlights. The constructor builds everything from an
 * XYScatterGraphData: the scales come first, because the curve, the warning and the points are
 * placed through them. The graph keeps axis settings, the selected point and the drag state in
 * that data object rather than in its own members. Mouse events go to the base graph and its
 * graphics, then to the reference lines, then to the rubber band or the menu. Finished edits and
 * highlight changes are announced with kGraphMsgViewChanged.
 */
#include "graphs/xy/OoScatterGraph.h"

#include "analysis/regression/LoessSmoother.h"
#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoMouseEvent.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TTransformedScale.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/text/StatusText.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/xy/PolyLineGraph.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

constexpr int kLegendTextOnly = -1;
constexpr int kDashedLine = 1;
// The warning stands this far above the top of the y axis.
constexpr int kWarningRise = 800;

OoColor Black() { return StandardColor(1); }

// The text is cut at 63 characters. With "%.3f", 0.8567 gives "0.857".
std::string Printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Formats a value as its axis does; without a scale the text stays empty.
std::string ThroughFilter(const std::shared_ptr<TTransformedScale>& scale, double value) {
  std::string text;
  if (scale) FormatByFilter(scale->GetFilter(), text, value);
  return text;
}

// An index outside the list, -1 included, reads as a missing value, so callers need no range check
// of their own.
double ValueAt(const OoFloatArray& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : kMissingValue;
}

// Gives -1 outside the list. Callers add 1 for display, so row 4 is shown as 5 and an absent row
// as 0.
int IntAt(const OoSortableArray<int>& values, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)] : -1;
}

// The marker box meets the band without holding all of it.
bool TogglesMarker(const OoRect& box, const OoRect& band) {
  // A point without a place has the box (0, 0, 0, 0) and must not react to a band near the origin.
  if (box.IsEmpty()) return false;
  // The comparisons are strict: a box that only touches the band's edge does not overlap it.
  const bool overlaps =
      box.right > band.left && box.left < band.right && box.bottom > band.top && box.top < band.bottom;
  // A band drawn wholly inside one marker leaves it alone. For a box from 100 to 250 on both axes,
  // a band from 120 to 200 toggles nothing, while one from 120 to 400 does.
  const bool holdsBand =
      box.left <= band.left && box.right >= band.right && box.top <= band.top && box.bottom >= band.bottom;
  return overlaps && !holdsBand;
}

}  // namespace

OoScatterGraph::OoScatterGraph(OoGraphHolder* holder, std::shared_ptr<XYScatterGraphData> data, OoRefLineInfo& lines)
    : ReflineGraph(holder, lines),
      m_correlation(kMissingValue),
      m_colorRange(kMissingValue, kMissingValue),
      m_data(std::move(data)),
      m_loessCurve(OoRect{}) {
  // Without data no scale, point group or content is built, which is why the other methods test
  // m_data or m_points before using them.
  if (!m_data) return;
  m_correlation = m_data->correlation;
  AddTopRightBorder();
  BuildScales();
  if (m_data->loessShown) {
    // The member takes a copy by value; the object in the graphics list is the one BuildLoessCurve
    // made.
    if (const std::shared_ptr<TSelectablePolyLine> curve = BuildLoessCurve()) m_loessCurve = *curve;
  }
  AddOutOfRangeWarning();
  BuildPointGroup();
  SetXScale(m_xScale);
  SetYScale(m_yScale);
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShow2DGridLines)) AddGridLines();
  BuildContent();
}

OoScatterGraph::~OoScatterGraph() {
  for (std::shared_ptr<TLine>& line : m_rubberBand) line.reset();
  m_data.reset();
  m_points.reset();
  m_yScale.reset();
  m_xScale.reset();
}

OoGraphData* OoScatterGraph::GetTextData() const { return m_data.get(); }

// ---------------------------------------------------------------- construction

void OoScatterGraph::BuildScales() {
  // The point group joins the graphics ahead of the scales but stays empty until BuildPointGroup
  // fills it.
  m_points = std::make_shared<OoPointGroup>(GetPlotArea());
  AddGraphic(m_points, false);
  m_xScale = std::make_shared<TTransformedScale>(GetXAxisArea());
  m_yScale = std::make_shared<TTransformedScale>(GetYAxisArea());
  AddGraphic(m_xScale, false);
  AddGraphic(m_yScale, false);
  // The settings must be in place before anyone asks for a position, since the curve and the
  // warning are placed once from what the scales then answer.
  m_xScale->ApplyAxisSettings(m_data->xAxisSettings);
  m_yScale->ApplyAxisSettings(m_data->yAxisSettings);
}

std::shared_ptr<TSelectablePolyLine> OoScatterGraph::BuildLoessCurve() {
  const OoLoessFit fit = LoessSmooth(m_data->xValues, m_data->yValues, m_data->loessBandwidth);
  const OoFloatArrayArray curve = LoessLocalFit(fit);
  OoZRArray<OoPoint> positions;
  // The fit is usable only as a pair of lists, x then y. Any other size leaves the polyline
  // without points, yet it is still added and returned.
  if (curve.size() == 2) {
    for (std::size_t i = 0; i < curve[0].size() && i < curve[1].size(); ++i)
      positions.push_back(
          OoPoint{m_xScale->ValueToPosition(curve[0][i], true), m_yScale->ValueToPosition(curve[1][i], true)});
  }
  auto line = std::make_shared<TSelectablePolyLine>(positions, GetPlotArea(), std::string());
  line->SetPickable(true);
  AddGraphic(line, true);
  return line;
}

// Shown once, centred over the plot, when some values lie outside the
// ranges the axes show; a value range with a missing end shows none.
void OoScatterGraph::AddOutOfRangeWarning() {
  const OoFloatRange xValues = OoFloatRange::FromArray(m_data->xValues);
  const OoFloatRange yValues = OoFloatRange::FromArray(m_data->yValues);
  // Lists without a usable value end here, before any comparison with the axes.
  if (IsMissing(xValues.low) || IsMissing(xValues.high) || IsMissing(yValues.low) || IsMissing(yValues.high)) return;
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kShowGraphWarnings)) return;
  const OoFloatRange xShown = m_xScale->GetRange();
  const OoFloatRange yShown = m_yScale->GetRange();
  if (xShown.Contains(xValues) && yShown.Contains(yValues)) return;
  // The midpoint is taken between positions, not values, so it is the visual centre on a
  // transformed axis too. Ends at 1500 and 7500 give 4500.
  const int x = (m_xScale->ValueToPosition(xShown.low, true) + m_xScale->ValueToPosition(xShown.high, true)) / 2;
  // Vertical positions grow downwards, so subtracting raises the text: an axis top at 2000 puts it
  // at 1200.
  const int y = m_yScale->ValueToPosition(yShown.high, true) - kWarningRise;
  AddWarning(kScatterOutsideWarning, OoPoint{x, y});
}

void OoScatterGraph::BuildPointGroup() {
  m_points->SetXScale(m_xScale);
  m_points->SetYScale(m_yScale);
  // Counting starts at index 0, so replicates are looked for among all design points.
  m_points->SetPoints(m_data->xValues, &m_data->yValues, 0);
  // The holder receives the group's click messages directly, not by way of this graph.
  if (OoGraphHolder* holder = GetHolder()) m_points->AddListener(holder);
  // Must follow SetPoints, because the index is checked against the point count. A selection of 12
  // kept from a longer list is refused when there are 10 points, and the data then records no
  // selection.
  if (!m_points->SetCurrentPoint(m_data->selectedPoint)) m_data->selectedPoint = -1;
  // Starting from the current point makes the first GetPointInfo call move on to the next marker
  // in a stack.
  m_infoMarker = m_points->GetCurrentPoint();
}

// ---------------------------------------------------------------- legend

void OoScatterGraph::BuildLegend() {
  AddProgramNameLine();
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine(
      IsMissing(m_correlation) ? std::string("Correlation: Undefined") : Printed("Correlation: %.3f", m_correlation),
      Black(), kLegendTextOnly, 0);
  if (!m_data) return;
  if (m_data->loessLegend && m_data->loessShown)
    AddLegendLine(Printed("LOESS Bandwidth: %.3f", m_data->loessBandwidth), Black(), kLegendTextOnly, 0);
  // A selection of -1 passes through here harmlessly: ShowPointLines adds nothing for it.
  if (!m_data->xValues.empty()) ShowPointLines(m_data->selectedPoint);
}

void OoScatterGraph::ShowPointLines(int marker) {
  // The marker index is shared by the point group and the data's value and row lists, so one check
  // against the point count covers the lines below.
  if (!m_data || !m_points || marker < 0 || marker >= m_points->GetPointCount()) return;
  AddLegendLine("", Black(), kLegendTextOnly, 0);
  AddLegendLine("X: " + ThroughFilter(m_xScale, ValueAt(m_data->xValues, marker)), Black(), kLegendTextOnly, 0);
  AddLegendLine("Y: " + ThroughFilter(m_yScale, ValueAt(m_data->yValues, marker)), Black(), kLegendTextOnly, 0);
  AddLegendLine("Std: " + std::to_string(IntAt(m_data->plotRows, marker) + 1), Black(), kLegendTextOnly, 0);
  AddLegendLine("Run: " + std::to_string(IntAt(m_data->runRows, marker) + 1), Black(), kLegendTextOnly, 0);
  InvalidateLegend();
}

// ---------------------------------------------------------------- point information

std::vector<int> OoScatterGraph::MarkersAt(const OoPoint& point) const {
  return m_points ? m_points->PointsAt(point) : std::vector<int>();
}

void OoScatterGraph::GetPointInfo(const OoPoint& point) {
  if (!m_points || !m_data) return;
  const std::vector<int> under = MarkersAt(point);
  if (under.empty()) return;
  // Repeated calls step through stacked markers. This relies on the list being in ascending order:
  // over 2, 5 and 9 with 5 shown last, the next is 9, then the search runs off the end and wraps
  // to 2.
  const auto next = std::upper_bound(under.begin(), under.end(), m_infoMarker);
  const int marker = next == under.end() ? under.front() : *next;
  m_infoMarker = marker;
  char text[256];
  std::snprintf(text, sizeof text, "X: %s  Y: %s  Std # %d  Run # %d",
                ThroughFilter(m_xScale, ValueAt(m_data->xValues, marker)).c_str(),
                ThroughFilter(m_yScale, ValueAt(m_data->yValues, marker)).c_str(), IntAt(m_data->plotRows, marker) + 1,
                IntAt(m_data->runRows, marker) + 1);
  SetStatusText(std::string(text));
}

// ---------------------------------------------------------------- menu and commands

void OoScatterGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  if (m_data) {
    // Texts and ids are parallel lists: every text needs its id pushed at the same place, or a
    // choice would run another item's command.
    texts.emplace_back("Graph preferences...");
    ids.push_back(kCommandGraphPreferences);
  }
  OoGraph::BuildContextMenu(texts, ids, point);
  if (m_data && m_points) {
    int count = 0;
    bool clear = false;
    bool highlight = false;
    for (int marker : MarkersAt(point)) {
      // All markers under the pointer count, whatever their state, so the plural depends on the
      // stack and not on how many would change. A stack with one highlighted and one highlightable
      // marker offers both items.
      ++count;
      if (IsPointHighlighted(marker))
        clear = true;
      else if (CanHighlightPoint(marker))
        highlight = true;
    }
    if (count > 0 && clear) {
      texts.emplace_back(count > 1 ? "Clear Points" : "Clear Point");
      ids.push_back(kCommandClearPoints);
    }
    if (count > 0 && highlight) {
      texts.emplace_back(count > 1 ? "Highlight Points" : "Highlight Point");
      ids.push_back(kCommandHighlightPoints);
    }
  }
  ReflineGraph::BuildContextMenu(texts, ids, point);
}

bool OoScatterGraph::HandleCommand(int command, const OoPoint& point) {
  // The base graph sees every command first and its result is not used; the return value is
  // settled below.
  OoGraph::OnCommand(command);
  if (ReflineGraph::OnCommand(command, point)) return true;
  switch (command) {
    // Nothing more is done for these here; they are only reported as handled.
    case kCommandGraphPreferences:
    case kCommandExportPowerpoint:
    case kCommandExportWord:
    case kCopyCommand:
      return true;
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      // The markers are looked up again from the point, so it must be the one the menu was opened
      // at. All of them get the same state, and listeners are told once, after the loop.
      for (int marker : MarkersAt(point)) SetPointHighlight(marker, command == kCommandHighlightPoints);
      Broadcast(kGraphMsgViewChanged, nullptr);
      return true;
    default:
      return false;
  }
}

void OoScatterGraph::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  ResetView();
}

// Opens the axis settings for editing and stores what was accepted. Work is done on copies, so a
// cancelled edit leaves the data as it was. An axis that cannot be edited is passed as null.
void OoScatterGraph::ResetView() {
  if (!m_data) return;
  const OoGraphColumnList& columns = m_data->columns;
  const auto offered = [&](int column, const std::shared_ptr<TTransformedScale>& scale) {
    const bool dataColumn = columns.IsFactorColumn(column, false) || columns.IsResponseColumn(column);
    const OoRef<OoFilter> filter = scale ? scale->GetFilter() : OoRef<OoFilter>();
    // An axis is editable only for a factor or response column placed after the design columns,
    // and only when its filter has no list of choices. With 4 design columns, column 3 is refused
    // and column 4 may qualify.
    return column >= columns.GetDesignColumnCount() && dataColumn && !(filter && filter->HasChoices());
  };
  const bool sameColumn = m_data->xColumn == m_data->yColumn;
  std::optional<OoAxisSettings> x;
  std::optional<OoAxisSettings> y;
  if (offered(m_data->xColumn, m_xScale)) {
    x = m_data->xAxisSettings;
    std::tie(x->label, x->defaultLabel) = GetGraphTextPair(*m_data, kTextXAxis);
  }
  if (offered(m_data->yColumn, m_yScale)) {
    y = m_data->yAxisSettings;
    std::tie(y->label, y->defaultLabel) = GetGraphTextPair(*m_data, kTextYAxis);
  }
  // One column on both axes: its title is edited on the x page only.
  const bool ySwitch = y ? y->switchA : true;
  // Cleared for the editor only; the saved value is put back before the settings are stored, so
  // the change does not persist.
  if (y && sameColumn) y->switchA = false;
  OoGraphHolder* holder = GetHolder();
  if (!EditAxisSettings(holder ? holder->GetWindow() : nullptr, x ? &*x : nullptr, y ? &*y : nullptr)) return;
  if (x) m_data->SetText(kTextXAxis, x->label);
  if (y && !sameColumn) m_data->SetText(kTextYAxis, y->label);
  if (y) y->switchA = ySwitch;
  if (x) {
    // Each accepted axis is stored twice, for this graph and under its column.
    m_data->xAxisSettings = *x;
    m_data->SetAxisSettings(m_data->xColumn, *x);
  }
  if (y) {
    m_data->yAxisSettings = *y;
    m_data->SetAxisSettings(m_data->yColumn, *y);
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- axis ranges

OoFloatRange OoScatterGraph::GetXRange() const { return m_data ? m_data->xAxisSettings.range : OoFloatRange(0, 0); }
OoFloatRange OoScatterGraph::GetYRange() const { return m_data ? m_data->yAxisSettings.range : OoFloatRange(0, 0); }

OoFloatRange OoScatterGraph::GetDefaultXRange() const {
  return m_data ? m_data->xAxisSettings.defaultRange : OoFloatRange(0, 0);
}

OoFloatRange OoScatterGraph::GetDefaultYRange() const {
  return m_data ? m_data->yAxisSettings.defaultRange : OoFloatRange(0, 0);
}

// Updates both the graph's settings and those kept for the column, so the two stay in step. The
// scales are not touched and no message is sent here.
void OoScatterGraph::StoreAxisRange(bool xAxis, const OoFloatRange& range) {
  if (!m_data) return;
  OoAxisSettings& settings = xAxis ? m_data->xAxisSettings : m_data->yAxisSettings;
  settings.range = range;
  m_data->SetAxisSettings(xAxis ? m_data->xColumn : m_data->yColumn, settings);
}

void OoScatterGraph::SetXRange(double low, double high) { StoreAxisRange(true, OoFloatRange(low, high)); }
void OoScatterGraph::SetYRange(double low, double high) { StoreAxisRange(false, OoFloatRange(low, high)); }

void OoScatterGraph::ResetAxisRanges() {
  if (!m_data) return;
  StoreAxisRange(true, m_data->xAxisSettings.defaultRange);
  StoreAxisRange(false, m_data->yAxisSettings.defaultRange);
}

// ---------------------------------------------------------------- mouse

bool OoScatterGraph::OnMouseEvent(const OoMouseEvent& event) {
  if (!m_data) return ReflineGraph::OnMouseEvent(event);
  XYScatterGraphData& data = *m_data;
  const OoPoint& point = event.point;
  // Recorded before anyone can consume the press, so a drag may also begin on a marker that
  // handles the press itself.
  if (event.kind == kMouseLeftPress) data.dragAnchor = point;
  // A press on a reference line skips the base graph, so that a marker beneath it cannot take the
  // event first.
  if (!HitsRefline(point) && OoGraph::OnMouseEvent(event)) {
    if (event.kind != kMouseDragMove) data.dragging = false;
    return true;
  }
  switch (event.kind) {
    case kMouseLeftPress:
      if (ReflineGraph::OnMouseEvent(event)) return true;
      if (IsInPlotArea(point) && IsInPlotArea(data.dragAnchor)) {
        data.dragging = false;
        data.dragAnchor = point;
        OoPointClick click;
        // Index -1 reports a click on empty plot area. The record lives on the stack, so a
        // listener must copy the index rather than keep the pointer.
        click.index = -1;
        Broadcast(kGraphMsgPointClicked, &click);
        return true;
      }
      return DragStep(event);
    case kMouseLeftRelease:
      return ReleaseRubberBand(event);
    case kMouseRightPress:
      // A menu dismissed or left unhandled arms no rubber band: the next
      // right press opens the menu again.
      if (!IsInPlotArea(point) || data.dragging) return false;
      return ShowContextMenu(event);
    case kMouseDragMove:
      return DragStep(event);
    default:
      ReflineGraph::OnMouseEvent(event);
      data.dragging = false;
      return false;
  }
}

bool OoScatterGraph::ShowContextMenu(const OoMouseEvent& event) {
  const int chosen = ChooseFromContextMenu(event);
  // The point of the press goes along, so highlight commands act on the markers the menu was built
  // for.
  return HandleCommand(chosen, event.point);
}

bool OoScatterGraph::ReleaseRubberBand(const OoMouseEvent& event) {
  XYScatterGraphData& data = *m_data;
  ReflineGraph::OnMouseEvent(event);
  // A release without a drag that began in the plot area is left unhandled.
  if (!data.dragging || !IsInPlotArea(data.dragAnchor)) return false;
  // The first drag move only arms the drag, so a band exists from the second move on.
  if (m_points && m_rubberBand[0]) {
    const OoPoint& a = data.dragAnchor;
    const OoPoint& p = event.point;
    // Dragging may go in any direction, so the corners are sorted: from (500, 300) to (200, 700)
    // the band is left 200, top 300, right 500, bottom 700.
    const OoRect band{std::min(a.x, p.x), std::min(a.y, p.y), std::max(a.x, p.x), std::max(a.y, p.y)};
    for (int i = 0; i < m_points->GetPointCount(); ++i)
      if (TogglesMarker(m_points->GetPointBox(i), band)) TogglePointHighlight(i);
  }
  data.dragging = false;
  // Drops the old anchor, so that later moves do not start a new band before the next left press.
  data.dragAnchor = OoPoint{-1, -1};
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

bool OoScatterGraph::DragStep(const OoMouseEvent& event) {
  XYScatterGraphData& data = *m_data;
  if (!IsInPlotArea(data.dragAnchor)) return false;
  if (!data.dragging) {
    data.dragging = true;
    ReflineGraph::OnMouseEvent(event);
    return true;
  }
  // While a reference line is taking the moves, no band is drawn.
  if (ReflineGraph::OnMouseEvent(event)) return true;
  OoPoint p = event.point;
  // Keeps the band inside the plot when the pointer leaves it.
  ClampPointToRect(GetPlotArea(), p);
  RemoveRubberBand();
  const OoPoint a = data.dragAnchor;
  // Five corners make a closed outline, each line joining neighbours. With p (900, 600) and anchor
  // (400, 200), the path runs through (900, 200), (400, 200) and (400, 600) back to p.
  const OoPoint corners[5] = {p, {p.x, a.y}, a, {a.x, p.y}, p};
  for (std::size_t i = 0; i < m_rubberBand.size(); ++i) {
    m_rubberBand[i] = std::make_shared<TLine>(corners[i], corners[i + 1], StandardColor(1));
    m_rubberBand[i]->SetLineStyle(kDashedLine);
    AddGraphic(m_rubberBand[i], false);
  }
  return true;
}

void OoScatterGraph::RemoveRubberBand() {
  for (std::shared_ptr<TLine>& line : m_rubberBand) {
    // The graphic is taken off the graph while the pointer still identifies it; the reset then
    // leaves the slot null, which ReleaseRubberBand reads as no band.
    if (line) RemoveGraphic(line);
    line.reset();
  }
}

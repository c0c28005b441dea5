// ContourGraph's mouse and keys: picking and dragging contours and their
// labels, the zoom box, zooming at a point, panning with the shifted mouse
// and with the arrow and page keys, the context menu and its commands
// (flags, a new contour, the default view), and the values under the
// pointer for the point information.
#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoGraphic.h"
#include "drawing/holder/OoMenuItem.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TTwoFacMixScale.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "graphs/contour/ContourGraph.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The plot area widened by this on every side still takes a press and
// holds the zoom box.
constexpr int kPressMargin = 500;
// A zoom box this size or smaller is not shown and does not zoom.
constexpr int kMinimumZoomBox = 500;
// GetContourBackgroundIndex of the banded background.
constexpr int kBackgroundBanded = 2;

// These eight codes run without a gap from 33 to 40; OnKey accepts a key by testing that range
// alone.
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// Marks that no press is recorded. EndGesture sets it, and OnLeftRelease will not zoom while it
// stands.
const OoPoint kNoPoint{-1, -1};

// The right and bottom edges are excluded: for a rectangle from 0 to 100, 0 is inside and 100 is
// not. InClosedRect accepts both ends and is used for dragging labels.
bool InHalfOpenRect(const OoRect& r, const OoPoint& p) {
  return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

bool InClosedRect(const OoRect& r, const OoPoint& p) {
  return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

OoRect Widened(const OoRect& r, int by) { return OoRect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

OoRect Moved(const OoRect& r, int dx, int dy) { return OoRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// std::clamp needs its bounds in order, so the rectangle must have left <= right and top <=
// bottom.
OoPoint ClampedInto(const OoRect& r, const OoPoint& p) {
  return OoPoint{std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.top, r.bottom)};
}

// The bands are prepared during the build, so with this style a change of levels has to be
// followed by a view change broadcast; otherwise they would still show the old levels.
bool IsBanded() { return GetGraphPrefs().GetContourBackgroundIndex() == kBackgroundBanded; }

}  // namespace

// ---------------------------------------------------------------- helpers

std::shared_ptr<OoGraphic> ContourGraph::SelectableGraphicAt(const OoPoint& point) const {
  // Runs from the last graphic added to the first, so where graphics overlap the one painted later
  // is picked.
  const auto& graphics = GetGraphics();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if (*it && (*it)->IsSelectable() && (*it)->Contains(point)) return *it;
  return nullptr;
}

// The result is a plain pointer into the graphics list and may be null. It is good only while the
// set stays in that list, so the callers look it up again for each event.
TContourSet* ContourGraph::FirstContourSet() const {
  for (const auto& graphic : GetGraphics())
    if (auto* set = dynamic_cast<TContourSet*>(graphic.get())) return set;
  return nullptr;
}

void ContourGraph::ClearCurrentDesignPoint() {
  // Without a selected point no message is sent, which spares listeners a needless click with
  // index -1.
  if (GetModelData()->GetSelectedPoint() < 0) return;
  OoPointClick click;
  click.index = -1;
  Broadcast(kGraphMsgPointClicked, &click);
}

// The caller must read the response index before it resets the selection and pass it in. The
// legend is rebuilt, and the holder laid out again, only when the index really differs.
void ContourGraph::RefreshLegendIfResponseChanged(std::int32_t before) {
  if (GetModelData()->GetSelectedLevel().response == before) return;
  ClearLegend();
  BuildLegend();
  if (OoGraphHolder* holder = GetHolder()) holder->Layout();
}

void ContourGraph::RemoveZoomBox() {
  // Each line leaves the graphics list and its slot is emptied, so calling this twice, or with no
  // box drawn, does nothing more.
  for (std::shared_ptr<TLine>& line : m_zoomBox) {
    if (line) RemoveGraphic(line);
    line.reset();
  }
}

// Resets everything a press or drag has stored. OnLeftRelease has to read the dragged contour, the
// press point and the box size first, because none of them survives this call.
void ContourGraph::EndGesture() {
  m_draggedContour.reset();
  m_draggedLabel = -1;
  m_draggedLabelContour = -1;
  if (m_contourSet) m_contourSet->SetHasSelection(false);
  InvalidateArea(GetPlotArea());
  m_dragging = false;
  m_pressPoint = kNoPoint;
  RemoveZoomBox();
  GetModelData()->SetZoomBoxSize(0);
}

// ---------------------------------------------------------------- mouse

bool ContourGraph::OnMouseEvent(const OoMouseEvent& event) {
  // This copy of the shared pointer keeps the model data alive until the handler returns, whatever
  // the messages sent meanwhile lead to.
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data) return XYGraph::OnMouseEvent(event);
  if (event.kind == kMouseLeftDoubleClick) {
    if (XYGraph::OnMouseEvent(event)) return true;
    // Shift with a double click zooms in at the point, and with Ctrl held as well it zooms out.
    // The event still counts as not handled.
    if (event.shift) ZoomAt(event.control == 0, event.point);
    return false;
  }
  // Recorded before the base class sees the event, so the press point is known even when a graphic
  // takes the press. A plot from 1000 to 5000 accepts x from 500 up to, but not including, 5500.
  if (event.kind == kMouseLeftPress && InHalfOpenRect(Widened(GetPlotArea(), kPressMargin), event.point))
    m_pressPoint = event.point;
  // The graphics get the event first, and the contour handling below runs only for what they
  // leave.
  if (XYGraph::OnMouseEvent(event)) {
    // A graphic took the release, yet the gesture ends here as always.
    if (event.kind == kMouseLeftRelease) EndGesture();
    return true;
  }
  switch (event.kind) {
    case kMouseLeftPress:
      return OnLeftPress(event);
    case kMouseLeftRelease:
      return OnLeftRelease(event);
    case kMouseRightPress:
      return OnRightPress(event);
    case kMouseDragMove:
      return OnDrag(event);
    default:
      return false;
  }
}

// Tests the label box of every line and stores both the contour's index and the line's index
// within it, the pair OnDrag needs to find the label again. The search does not stop at a hit, so
// where boxes overlap the pair ends at the last one.
bool ContourGraph::PickLabel(const OoPoint& point) {
  TContourSet* set = FirstContourSet();
  if (!set) return false;
  bool hit = false;
  for (std::size_t c = 0; c < set->GetContourCount(); ++c) {
    const std::vector<std::shared_ptr<TPolyLine>>& lines = set->GetContour(c)->GetPolylines();
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (!InHalfOpenRect(lines[k]->GetLabelBox(), point)) continue;
      lines[k]->SetContourLabelAnchor(point);
      InvalidateArea(GetPlotArea());
      m_draggedLabel = static_cast<int>(k);
      m_draggedLabelContour = static_cast<long long>(c);
      hit = true;
    }
  }
  return hit;
}

bool ContourGraph::OnLeftPress(const OoMouseEvent& event) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  // Starts a pan. The flag must be set before the broadcast so that the rebuild already uses the
  // coarse grid; OnDrag then measures movement from the anchor kept here.
  if (event.shift) {
    data->SetMousePanning(true);
    data->SetPanAnchor(event.point);
    SetGraphCursor(kCursorPan);
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  // Must be read before ResetSelectedLevel below, since the legend is refreshed by comparing this
  // index with the one after the press.
  const std::int32_t before = data->GetSelectedLevel().response;
  if (m_contourSet) m_contourSet->ClearSelection();
  data->ResetSelectedLevel();
  // The contour set has to be the frontmost selectable graphic at the point; if something else
  // covers it, or nothing is there, the press clears the selection.
  const auto set = std::dynamic_pointer_cast<TContourSet>(SelectableGraphicAt(event.point));
  if (!set) {
    data->ResetSelectedLevel();
    ClearCurrentDesignPoint();
    RefreshLegendIfResponseChanged(before);
    return false;
  }
  // Labels are tried before lines, because a label sits on its contour and a press there would
  // otherwise start to drag the level.
  if (PickLabel(event.point)) {
    data->ResetSelectedLevel();
    ClearCurrentDesignPoint();
    RefreshLegendIfResponseChanged(before);
    return true;
  }
  m_draggedContour = set->ContourAt(event.point);
  if (!m_draggedContour) {
    RefreshLegendIfResponseChanged(before);
    return false;
  }
  OoSelectedLevel& selected = data->GetSelectedLevel();
  // The selection is stored as response and level, not as a contour, so that FindCurrentContour
  // can find it again after a rebuild.
  selected.response = m_draggedContour->GetFunctionIndex();
  selected.level = m_draggedContour->GetLevel();
  if (!m_draggedContour->IsEditable()) return false;
  // When the level is not one of the listed ones, the index passed on is kNoUserLevel's value.
  set->SetSelectedIndex(FindUserLevel(m_draggedContour));
  m_draggedContour->SetSelected(true);
  set->SetHasSelection(true);
  InvalidateArea(GetPlotArea());
  RefreshLegendIfResponseChanged(before);
  return true;
}

bool ContourGraph::OnLeftRelease(const OoMouseEvent& event) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  // Clears the flag before the broadcast, so that the view is built again at full resolution.
  if (data->IsMousePanning()) {
    data->SetMousePanning(false);
    Broadcast(kGraphMsgViewChanged, nullptr);
  }
  if (!m_draggedContour) {
    // A zoom needs a real drag that moved neither a label nor a contour, a box above the minimum
    // size and a recorded press; a plain click passes none of this on to ZoomToRect.
    if (m_dragging && m_draggedLabel < 0 && data->GetZoomBoxSize() > kMinimumZoomBox && m_pressPoint != kNoPoint) {
      const OoPoint end = ClampedInto(GetPlotArea(), event.point);
      // The corners are sorted, so dragging up or to the left gives the same box as the opposite
      // way. Only the release point is clamped here; the press may lie in the margin around the
      // plot.
      const OoRect box{std::min(m_pressPoint.x, end.x), std::min(m_pressPoint.y, end.y),
                       std::max(m_pressPoint.x, end.x), std::max(m_pressPoint.y, end.y)};
      ZoomToRect(true, box);
    }
  } else {
    // The dragged level (or the picked one) becomes part of the user's list.
    OoLevelSettings record;
    BuildLevelsRecord(record);
    // Mode 0 leaves the stored levels as they are. In the other modes missing values are taken out
    // before the list is stored as the manual levels.
    if (record.mode != 0) {
      DropMissingLevels(record);
      data->SetManualLevels(record.levels);
    }
  }
  EndGesture();
  // Sent after EndGesture, so the rebuild starts with no drag in progress.
  if (IsBanded()) Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

bool ContourGraph::OnRightPress(const OoMouseEvent& event) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  bool canClear = false;
  bool canHighlight = false;
  // Outside the plot the menu opens only when at least one design point lies under the pointer;
  // otherwise the press is left to others.
  if (!IsInPlotArea(event.point) && CountPointsAt(event.point, canClear, canHighlight) < 1) return false;
  std::vector<std::string> texts;
  std::vector<int> ids;
  // Beyond the feasible region there is nothing to flag or contour, so the menu is cut down to
  // preferences and export. The place is kept in m_menuPoint, which the one-argument OnCommand
  // uses.
  if (IsOutsideOutline(event.point)) {
    m_menuPoint = event.point;
    texts = {"Graph Preferences...", "Export Graph to Word", "Export Graph to Powerpoint"};
    ids = {kCommandGraphPreferences, kCommandExportWord, kCommandExportPowerpoint};
  } else {
    BuildContextMenu(texts, ids, event.point);
  }
  std::vector<OoMenuItem> items;
  for (std::size_t i = 0; i < texts.size() && i < ids.size(); ++i) {
    OoMenuItem item{texts[i], ids[i], {}};
    // The default view can be chosen only while the graph is zoomed; all other entries are
    // enabled.
    item.enabled = ids[i] != kCommandDefaultView || data->IsZoomed();
    items.push_back(std::move(item));
  }
  OoGraphHolder* holder = GetHolder();
  const int chosen = ShowGraphPopupMenu(holder ? holder->GetWindow() : nullptr, items, event.screenPoint);
  // A result of 0 means that nothing was chosen. The command gets the point of the press, not the
  // place where the menu entry was clicked.
  if (chosen != 0) OnCommand(chosen, event.point);
  return true;
}

void ContourGraph::DrawZoomBox(const OoPoint& at) {
  const OoPoint point = ClampedInto(Widened(GetPlotArea(), kPressMargin), at);
  const OoPoint& press = m_pressPoint;
  RemoveZoomBox();
  // Five corners describe a closed path, the first repeated at the end, and each neighbouring pair
  // gives one side. The loop reads corner i + 1, so m_zoomBox may hold no more than four lines.
  const OoPoint corners[5] = {point, {point.x, press.y}, press, {press.x, point.y}, point};
  for (std::size_t i = 0; i < m_zoomBox.size(); ++i)
    m_zoomBox[i] = std::make_shared<TLine>(corners[i], corners[i + 1], StandardColor(1));
  // Only the vertical extent counts: a wide, flat box never zooms.
  const int size = static_cast<int>(std::abs(point.y - press.y) * std::sqrt(2.0));
  // The size is stored even when the box is too small, because OnLeftRelease decides by it. A
  // height of 355 gives 502 and passes the minimum of 500; 354 gives 500 after truncation and does
  // not.
  GetModelData()->SetZoomBoxSize(size);
  if (size <= kMinimumZoomBox) {
    for (std::shared_ptr<TLine>& line : m_zoomBox) line.reset();
    return;
  }
  for (const std::shared_ptr<TLine>& line : m_zoomBox) AddGraphic(line, false);
}

bool ContourGraph::OnDrag(const OoMouseEvent& event) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (data->IsMousePanning()) {
    SetGraphCursor(kCursorPan);
    const OoPoint anchor = data->GetPanAnchor();
    // The anchor moves to the pointer after every step, so each event pans by the distance since
    // the last one and not by the whole way from the press.
    Pan(anchor, event.point);
    data->SetPanAnchor(event.point);
    return true;
  }
  // Set only past the panning branch, so that the release ending a pan is not taken for the end of
  // a zoom box.
  m_dragging = true;
  if (m_draggedLabel >= 0) {
    TContourSet* set = FirstContourSet();
    // The stored indexes date from the press, so they are checked against the set as it is now. A
    // pointer outside the plot leaves the label where it was last put.
    if (!set || !InClosedRect(GetPlotArea(), event.point) || m_draggedLabelContour < 0 ||
        static_cast<std::size_t>(m_draggedLabelContour) >= set->GetContourCount())
      return false;
    const auto& lines = set->GetContour(static_cast<std::size_t>(m_draggedLabelContour))->GetPolylines();
    if (static_cast<std::size_t>(m_draggedLabel) >= lines.size()) return false;
    lines[static_cast<std::size_t>(m_draggedLabel)]->SetContourLabelAnchor(event.point);
    InvalidateArea(GetPlotArea());
    return true;
  }
  if (m_draggedContour) {
    if (!m_draggedContour->IsEditable()) return false;
    // Beyond the feasible region the contour stays where it is.
    if (IsOutsideOutline(event.point)) return true;
    // The contour is moved by giving it the value its own response has under the pointer. The
    // level is then read back from the contour into the stored selection, so both agree.
    SetContourLevel(*m_draggedContour, ValueAt(event.point, m_draggedContour->GetFunctionIndex()));
    data->GetSelectedLevel().level = m_draggedContour->GetLevel();
    return true;
  }
  if (!InHalfOpenRect(Widened(GetPlotArea(), kPressMargin), m_pressPoint)) return false;
  DrawZoomBox(event.point);
  return true;
}

bool ContourGraph::OnMouseWheel(const OoMouseEvent& event, const OoPoint& point) {
  // Unlike a press, the wheel gets no margin around the plot. Turning it away from the user zooms
  // in, with or without Ctrl, and any other wheel event zooms out.
  if (!InHalfOpenRect(GetPlotArea(), point)) return false;
  return ZoomAt(event.kind == kWheelAway || event.kind == kWheelAwayCtrl, point);
}

// ---------------------------------------------------------------- keys

bool ContourGraph::OnKey(const OoGraphKeyEvent& event) {
  // Only presses and releases pan: a character event carries the character,
  // and "!" to "(" share their codes with the page, end, home and arrow keys.
  if (event.kind != kGraphKeyDown && event.kind != kGraphKeyUp) return false;
  if (event.key < kKeyPageUp || event.key > kKeyDown) return false;
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data) return false;
  const bool resetKey = event.control && event.key == kKeyHome;
  // Releasing the key ends the coarse view and asks for a full build. The release of Ctrl+Home is
  // passed over, as that key never started a pan.
  if (event.kind == kGraphKeyUp) {
    if (resetKey) return false;
    data->SetKeyPanning(false);
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }
  // Ctrl+Home pans nothing: its view is built at full resolution at once.
  if (resetKey) {
    ResetAxisRanges();
    return true;
  }
  // Has to be set before ZoomToRect, so that the build for the moved view finds the flag and uses
  // the coarse grid while the key is held or repeats.
  data->SetKeyPanning(true);
  const OoRect plot = GetPlotArea();
  const int w = plot.right - plot.left;
  const int h = plot.bottom - plot.top;
  // Page, Home and End move the view by three tenths of the plot and the arrows by one tenth, cut
  // to whole units: a width of 4005 gives an arrow step of 400.
  const int pageX = static_cast<int>(0.3 * w);
  const int pageY = static_cast<int>(0.3 * h);
  const int stepX = static_cast<int>(0.1 * w);
  const int stepY = static_cast<int>(0.1 * h);
  int dx = 0;
  int dy = 0;
  switch (event.key) {
    case kKeyPageUp:
      dy = -pageY;
      break;
    case kKeyPageDown:
      dy = pageY;
      break;
    case kKeyEnd:
      dx = pageX;
      break;
    case kKeyHome:
      dx = -pageX;
      break;
    case kKeyLeft:
      dx = -stepX;
      break;
    case kKeyUp:
      dy = -stepY;
      break;
    case kKeyRight:
      dx = stepX;
      break;
    // Only the down arrow can get here, since the range test at the top let through just the eight
    // keys.
    default:
      dy = stepY;
      break;
  }
  // The rectangle keeps the size of the plot and is only shifted, so the view pans without a
  // change of scale. Page Down shifts it downward, toward lower y values.
  return ZoomToRect(true, Moved(plot, dx, dy));
}

// ---------------------------------------------------------------- commands

bool ContourGraph::OnCommand(int command) { return OnCommand(command, m_menuPoint); }

bool ContourGraph::OnCommand(int command, const OoPoint& point) {
  // The base class sees every command first, even those handled below; its answer is returned only
  // for commands this switch does not know.
  const bool handled = XYGraph::OnCommand(command);
  switch (command) {
    case kCommandAddFlag:
      AddFlagAt(point);
      return true;
    case kCommandAddContour:
      AddContourAt(point);
      return true;
    case kCommandDefaultView:
      ResetAxisRanges();
      return true;
    case kCommandClearPoints:
    case kCommandHighlightPoints:
      SetPointsHighlighted(command, point);
      return true;
    default:
      return handled;
  }
}

bool ContourGraph::AddContourAt(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  // The new contour follows the first response, whichever response is selected.
  const double level = ValueAt(point, 0);
  // No value there (outside the triangle): no contour and no level.
  if (!m_contourSet || IsMissing(level)) return false;
  auto contour = std::make_shared<TContour>(GetPlotArea(), level);
  m_contourSet->AddContour(contour);
  OoRef<OoFilter> format;
  GetResponseFormat(format, 0);
  const OoFormat& code = data->GetContourLevels().format;
  if (code != OoFormat()) SetFormatFilter(format, code);
  contour->SetFormat(format);
  OoFloatArray levels;
  // The present levels are copied and the new one appended, and the whole list is then stored as
  // manual, so existing contours are kept. Levels 10 and 20 with a click at 17.3 give 10, 20, 17.3
  // and the selected index 2. The list is not sorted, which is why the new entry is the last.
  for (const double v : data->GetContourLevels()) levels.push_back(v);
  levels.push_back(level);
  data->SetManualLevels(levels);
  // The new level's entry: the last of the list (the contours may be fewer
  // when some listed levels lie outside the grid's range).
  m_contourSet->SetSelectedIndex(static_cast<int>(levels.size()) - 1);
  SetContourLevel(*contour, level);
  InvalidateArea(GetPlotArea());
  if (IsBanded()) Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

std::shared_ptr<OoFlagInfo> ContourGraph::AddFlagAt(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  const OoFn* response = GetResponse(0);
  OoFloatArray values;
  // A point that cannot be turned into factor values, such as one with no response to read, gets
  // no flag and the caller receives null.
  if (!data || !response || !FactorValuesAt(values, point)) return nullptr;
  OoPoint at = point;
  OoPoint marker;
  // A click on a design point moves the flag to the point's marker, so it marks the run itself and
  // not a place slightly beside it.
  if (FindDesignPointAt(point, marker)) at = marker;
  std::shared_ptr<OoFlagInfo> flag = XYGraph::AddFlagAt(at, *response);
  // RestoreFlags compares this mark with the graph's method, so a flag in real units comes back on
  // the real contour graph only.
  if (flag && data->GetGraphMethod() == kGraphRealContour) flag->realContour = true;
  return flag;
}

// ---------------------------------------------------------------- zoom and pan

void ContourGraph::ResetRanges(bool broadcast) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  data->UpdateMixtureRanges();
  // Both zoom marks are cleared with the ranges, or the context menu would still offer the default
  // view. Without broadcast the caller has to see to the rebuild.
  data->SetZoomed(false);
  data->SetTriangleZoomed(false);
  if (broadcast) RequestRebuild();
}

void ContourGraph::ResetAxisRanges() { ResetRanges(true); }

void ContourGraph::RequestRebuild() { Broadcast(kGraphMsgViewChanged, nullptr); }

bool ContourGraph::ZoomAt(bool zoomIn, const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || data->GetGraphMethod() == kGraphRealContour) return false;
  const OoRect plot = GetPlotArea();
  const int w = plot.right - plot.left;
  const int h = plot.bottom - plot.top;
  OoRect rect;
  if (zoomIn) {
    // Shifts the plot so that its centre falls on the clicked point; the shrinking below then
    // keeps that point in the middle of the new view.
    rect = Moved(plot, point.x - (plot.left + plot.right) / 2, point.y - (plot.top + plot.bottom) / 2);
    // A quarter is cut from each side, leaving half the width: for 4000, sx is 1000 and 2000
    // remain, a twofold zoom.
    const int sx = static_cast<int>(0.5 * w) / 2;
    const int sy = static_cast<int>(0.5 * h) / 2;
    rect = OoRect{rect.left + sx, rect.top + sy, rect.right - sx, rect.bottom - sy};
  } else {
    // Zooming out keeps the centre and ignores the point. Half the width is added on each side, so
    // the range doubles and undoes the size of one zoom in.
    rect = OoRect{plot.left - w / 2, plot.top - h / 2, plot.right + w / 2, plot.bottom + h / 2};
  }
  return ZoomToRect(zoomIn, rect);
}

bool ContourGraph::ZoomToRect(bool zoomIn, const OoRect& rect) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || data->GetGraphMethod() == kGraphRealContour || !GetXScale() || !GetYScale()) return false;
  OoFactorSettings& s = data->GetFactorSettings();
  const int kind = s.GetAxesKind();
  // A triangle already in full view cannot be widened; the event counts as handled.
  if (kind == 7 && !zoomIn && !data->IsZoomed()) return true;
  const double xLow = GetXScale()->PositionToValue(rect.left);
  const double xHigh = GetXScale()->PositionToValue(rect.right);
  // Device y grows downward, so the bottom edge gives the low value and the top edge the high one.
  const double yLow = GetYScale()->PositionToValue(rect.bottom);
  const double yHigh = GetYScale()->PositionToValue(rect.top);
  const OoPlotRect range{xLow, yLow, xHigh, yHigh};
  if (kind == 7) {
    // Zooming out until the whole triangle fits returns to the default view instead of storing a
    // range that large.
    if (!zoomIn && s.IsFullView(range)) {
      if (data->IsTriangleZoomed()) ResetAxisRanges();
      return true;
    }
    // BuildContent and AddBackground read customTriangleView to draw the zoomed frame in place of
    // the full triangle.
    if (s.FitTriangleZoom(range)) {
      data->SetTriangleZoomed(true);
      s.customTriangleView = true;
    }
  }
  data->SetZoomed(true);
  // The partner components of the mixture pairs, low end first.
  OoPlotRect second{0.0, 0.0, 1.0, 1.0};
  if (kind == 6 || kind == 13) {
    if (const auto* x = dynamic_cast<const TTwoFacMixScale*>(GetXScale().get())) {
      // The partner component falls as the first one rises, so the right edge gives its low end.
      // If the pair shares a total of 1 and the first runs from 0.2 to 0.6, the partner runs from
      // 0.8 down to 0.4; min and max put the ends in order.
      const double a = x->PositionToSecondValue(rect.right);
      const double b = x->PositionToSecondValue(rect.left);
      second.x0 = std::min(a, b);
      second.x1 = std::max(a, b);
    }
    if (kind == 13) {
      if (const auto* y = dynamic_cast<const TTwoFacMixScale*>(GetYScale().get())) {
        const double a = y->PositionToSecondValue(rect.bottom);
        const double b = y->PositionToSecondValue(rect.top);
        second.y0 = std::min(a, b);
        second.y1 = std::max(a, b);
      }
    } else {
      second.y0 = yLow;
      second.y1 = yHigh;
    }
  }
  // With the mixture pair on the x axis, slot 1 holds its partner, so the y axis factor is found
  // in slot 2. Other kinds have it in slot 1.
  data->SetAxisRange(yLow, yHigh, s.GetAxisFactor(kind == 13 || kind == 6 ? 2 : 1));
  data->SetAxisRange(xLow, xHigh, s.GetAxisFactor(0));
  SetFactorRanges(range, second, true);
  return true;
}

bool ContourGraph::Pan(const OoPoint& from, const OoPoint& to) {
  // The view moves against the pointer: a drag from x = 200 to 300 shifts the rectangle by -100,
  // so the content follows the mouse.
  return ZoomToRect(true, Moved(GetPlotArea(), from.x - to.x, from.y - to.y));
}

// ---------------------------------------------------------------- point values

OoLineSeries ContourGraph::DeviceToData(const OoPoint& point) {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return OoLineSeries();
  const OoFactorSettings& s = data->GetFactorSettings();
  double x = kMissingValue;
  double y = kMissingValue;
  OoMouseEvent hover;
  hover.kind = kMouseHover;
  hover.point = point;
  // Asks for the graphic under a made-up hover event, to learn whether a design point lies there
  // without a real mouse event being handled.
  const auto group = std::dynamic_pointer_cast<OoPointGroup>(GraphicAtPoint(hover, false));
  const int index = group ? group->FirstPointAt(point) : -1;
  if (index >= 0 && static_cast<std::size_t>(index) < group->GetXValues().size() &&
      static_cast<std::size_t>(index) < group->GetYValues().size()) {
    // Over a design point its stored axis values are used, so the values shown are those of the
    // run and not of the nearest mouse position.
    x = group->GetXValues()[static_cast<std::size_t>(index)];
    y = group->GetYValues()[static_cast<std::size_t>(index)];
  } else {
    std::tie(x, y) = AxisValuesAt(point);
  }
  OoFloatArray factors;
  if (!s.PointFromPlot(factors, x, y, kDefaultUnits)) return OoLineSeries();
  OoFloatArray responses;
  // Must come before the conversion below, because the responses are evaluated with the factors in
  // the units PointFromPlot gave. An empty response slot yields a missing value, which keeps the
  // results aligned with m_responses.
  for (std::size_t i = 0; i < m_responses.size(); ++i)
    responses.push_back(m_responses[i] ? m_responses[i]->Evaluate(factors) : kMissingValue);
  if (data->GetGraphMethod() == kGraphRealContour) {
    const OoDesign* design = data->GetDesign();
    for (int slot = 0; slot < kAxisSlotCount && design; ++slot) {
      const int f = s.GetAxisFactor(slot);
      const OoFactor* factor = f >= 0 && static_cast<std::size_t>(f) < factors.size() ? design->GetFactor(f) : nullptr;
      if (!factor) continue;
      double scale = 1.0;
      double offset = 0.0;
      factor->GetCodingScaleOffset(kCodingReal, factor->GetDefaultCoding(), scale, offset);
      double& value = factors[static_cast<std::size_t>(f)];
      // Undoes value = real * scale + offset: with scale 0.1 and offset -1, a value of 0.5 becomes
      // 15. A scale of 0 cannot be undone and gives a missing value. Only factors on an axis slot
      // are converted.
      value = scale != 0.0 ? (value - offset) / scale : kMissingValue;
    }
  }
  return OoLineSeries(responses, factors, kMissingValue, m_responseTransform);
}

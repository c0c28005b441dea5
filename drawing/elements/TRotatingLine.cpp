/*
 * Keeps a guide line that the user turns about a pivot, or shifts by that pivot, inside a box. The
 * pivot and the angle are the real state; ComputeEnds derives the ends and bounds from them, and
 * Draw calls it before painting. OnMouse turns a press into a choice between shifting and turning,
 * passes moves to DragStep, and broadcasts the new position on release. The half line uses the
 * same path but pins its pivot to the first end and cuts the line there.
 */
#include "drawing/elements/TRotatingLine.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/RememberedOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The graph message "guide line moved" (EGraphMessage of the graph base).
constexpr std::uint16_t kGuideMovedMessage = 1008;

// The items of the line's menu.
constexpr int kCommandEditColor = 1001;
constexpr int kCommandResetLine = 1002;

// Below this |cos| the line counts as vertical, below this |sin| as
// horizontal.
constexpr double kAxisTolerance = 1e-4;

// The squared distance within which a press grabs the pivot.
constexpr long long kPivotReach = 100000;

// One flag shared by all rotating lines. A left press sets it and release does not clear it, so it
// tells how the latest press landed.
bool g_pivotGrabbed = false;

// The product is formed in int, so 255 gives 765 / 4 = 191 without wrapping.
std::uint8_t ThreeQuarters(int channel) { return static_cast<std::uint8_t>(channel * 3 / 4); }

// Ascending by the key, swapping only neighbours whose keys are strictly out
// of order.
template <class Key>
void BubbleSort(std::array<OoPoint, 4>& points, Key key) {
  for (std::size_t pass = 0; pass + 1 < points.size(); ++pass)
    for (std::size_t i = 0; i + 1 < points.size() - pass; ++i)
      if (key(points[i]) > key(points[i + 1])) std::swap(points[i], points[i + 1]);
}

}  // namespace

TRotatingLine::TRotatingLine(const OoPoint& first, const OoPoint& second, const OoRect& box)
    : TLine(OoPoint{box.left, box.bottom}, OoPoint{box.right, box.top}, OoColor()), m_box(box) {
  SetColor(GetColorPrefs().GetColor(OoColorPrefs::kRotatableLineColor));
  // Must come before SetEnds, whose bounds margin depends on the line width.
  SetLineWidth(GetDefaultLineWidth() + 20);
  TRotatingLine::SetEnds(first, second);
  m_resetFirst = first;
  m_resetSecond = second;
  SetPickable(true);
}

TRotatingLine::~TRotatingLine() = default;

bool TRotatingLine::IsPivotGrabbed() { return g_pivotGrabbed; }

bool TRotatingLine::BoxHolds(const OoPoint& point) const {
  return m_box.left <= point.x && point.x < m_box.right && m_box.top <= point.y && point.y < m_box.bottom;
}

void TRotatingLine::SetColor(OoColor color) {
  TLine::SetColor(color);
  m_pivotColor = color.IsNone()
                     ? color
                     : OoColor(ThreeQuarters(color.Red()), ThreeQuarters(color.Green()), ThreeQuarters(color.Blue()));
}

double TRotatingLine::SetAngleFrom(const OoPoint& a, const OoPoint& b) {
  // Exchanging a and b turns the angle by half a circle but leaves the same line. Equal points
  // give 0, a horizontal line.
  m_angle = std::atan2(static_cast<double>(a.y) - b.y, static_cast<double>(a.x) - b.x);
  return m_angle;
}

void TRotatingLine::SetEnds(const OoPoint& first, const OoPoint& second) {
  // The given points only fix the pivot and the angle; ComputeEnds then replaces them with points
  // on the box.
  m_pivot = OoPoint{(first.x + second.x) / 2, (first.y + second.y) / 2};
  SetFirst(first);
  SetSecond(second);
  SetAngleFrom(first, second);
  ComputeEnds();
}

void TRotatingLine::SetResetEnds(const OoPoint& first, const OoPoint& second) {
  m_resetFirst = first;
  m_resetSecond = second;
}

void TRotatingLine::DragTo(const OoPoint& point) {
  // A point outside the box leaves the angle as it was.
  if (BoxHolds(point)) SetAngleFrom(m_pivot, point);
}

bool TRotatingLine::NearPivot(const OoPoint& point) const {
  const long long dx = static_cast<long long>(point.x) - m_pivot.x;
  const long long dy = static_cast<long long>(point.y) - m_pivot.y;
  // The reach is about 316 units, computed in 64 bits so that the squares cannot overflow an int.
  return dy * dy + dx * dx < kPivotReach;
}

void TRotatingLine::ComputeEnds() {
  const double px = m_pivot.x;
  const double py = m_pivot.y;
  // Near the axes the tangent is huge or close to zero, and the divisions below would give useless
  // coordinates.
  if (std::fabs(std::cos(m_angle)) < kAxisTolerance) {
    SetFirst(OoPoint{m_pivot.x, m_box.top});
    SetSecond(OoPoint{m_pivot.x, m_box.bottom});
  } else if (std::fabs(std::sin(m_angle)) < kAxisTolerance) {
    SetFirst(OoPoint{m_box.left, m_pivot.y});
    SetSecond(OoPoint{m_box.right, m_pivot.y});
  } else {
    const double t = std::tan(m_angle);
    // The line is cut with all four edges, extended without limit; once sorted, the middle two
    // cuts bound the part inside. With a box from 0 to 1000 both ways, pivot (500, 400) and t =
    // 0.5, the x values are -300, 0, 1000 and 1700, so the ends are (0, 150) and (1000, 650).
    std::array<OoPoint, 4> crossings{
        OoPoint{static_cast<int>((m_box.bottom - py) / t + px), m_box.bottom},
        OoPoint{static_cast<int>((m_box.top - py) / t + px), m_box.top},
        OoPoint{m_box.left, static_cast<int>((m_box.left - px) * t + py)},
        OoPoint{m_box.right, static_cast<int>((m_box.right - px) * t + py)},
    };
    // Sorting uses the axis along which the cuts lie further apart, so truncation to int seldom
    // makes them tie.
    if (std::fabs(t) <= 1.0)
      BubbleSort(crossings, [](const OoPoint& p) { return p.x; });
    else
      BubbleSort(crossings, [](const OoPoint& p) { return p.y; });
    SetFirst(crossings[1]);
    SetSecond(crossings[2]);
  }
  // Gives even a level or upright line a box with some area. From a width of 20 on, it also covers
  // the pivot disc's radius of width + 60.
  const int margin = 4 * GetLineWidth();
  const OoPoint& a = GetFirst();
  const OoPoint& b = GetSecond();
  SetBounds(OoRect{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
                   std::max(a.y, b.y) + margin});
}

void TRotatingLine::Draw(OoDC& dc) {
  if (GetColor() == OoColor(255, 255, 255)) return;
  ComputeEnds();
  TLine::Draw(dc);
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(OoColor());
  imp.SetBrushColor(m_pivotColor);
  // Inverting lets a second identical drawing erase the first while dragging.
  const int oldRop = imp.SetRop(IsDragging() ? kRopInvert : kRopCopy);
  if (BoxHolds(m_pivot)) {
    const int r = GetLineWidth() + 60;
    imp.Ellipse(m_pivot.x - r, m_pivot.y - r, m_pivot.x + r, m_pivot.y + r);
  }
  imp.SetRop(oldRop);
  imp.SetPenWidth(GetDefaultLineWidth());
}

void TRotatingLine::DragStep(OoDC* dc, const OoPoint& point) {
  // Erases the old position, so it must run before the angle or pivot changes; the Draw at the end
  // shows the new one.
  if (dc != nullptr) Draw(*dc);
  if (!g_pivotGrabbed)
    DragTo(point);
  else if (BoxHolds(point))
    m_pivot = point;
  if (dc != nullptr) Draw(*dc);
}

void TRotatingLine::ShowMenu(const OoMouseEvent& event) {
  OoGraphHolder* holder = GetHolder();
  void* window = holder != nullptr ? holder->GetWindow() : nullptr;
  const std::vector<OoMenuItem> items{{"&Edit Color", kCommandEditColor, {}}, {"&Reset Line", kCommandResetLine, {}}};
  const int chosen = ShowGraphPopupMenu(window, items, event.screenPoint);
  if (chosen == kCommandEditColor) {
    if (const std::optional<OoColor> color = GetGraphUiHook().ChooseColor(window, "Movable Guide Line", GetColor())) {
      SetColor(*color);
      GetColorPrefs().SetColor(OoColorPrefs::kRotatableLineColor, *color);
      if (!GetColorPrefs().Save()) ReportPreferenceWriteFailure(GetColorPrefs());
    }
  } else if (chosen == kCommandResetLine) {
    // Marks the old place before the ends change; the call at the end marks the new one.
    Invalidate();
    SetEnds(m_resetFirst, m_resetSecond);
    Broadcast(kGuideMovedMessage, nullptr);
  } else {
    return;
  }
  Invalidate();
}

bool TRotatingLine::OnMouse(const OoMouseEvent& event) {
  std::unique_ptr<OoDC> dc = CreateGraphDC();
  // Without a usable context a drag still moves the line, only unpainted.
  if (dc && !dc->HasBackEnd()) dc.reset();
  bool handled = true;
  switch (event.kind) {
    case kMouseLeftPress:
      SetDragging(true);
      Invalidate();
      g_pivotGrabbed = NearPivot(event.point);
      break;
    case kMouseLeftRelease:
      // Cleared before the graph is redrawn, so that the pivot disc is painted normally, not
      // inverted.
      SetDragging(false);
      ReleaseMouseCapture();
      Broadcast(kGuideMovedMessage, nullptr);
      if (dc && GetGraph() != nullptr) GetGraph()->DrawGraph(*dc);
      break;
    case kMouseRightPress:
      ShowMenu(event);
      break;
    case kMouseDragMove:
      DragStep(dc.get(), event.point);
      break;
    default:
      handled = false;
      break;
  }
  DeleteClientDC(dc);
  return handled;
}

THalfRotatingLine::THalfRotatingLine(const OoPoint& first, const OoPoint& second, const OoRect& box)
    : TRotatingLine(first, second, box) {
  SetPivot(first);
  // Limits dragging to points right of the first end and above it, so the line cannot swing into
  // another quadrant.
  OoRect halfBox = GetDragBox();
  halfBox.left = first.x;
  halfBox.bottom = first.y;
  SetDragBox(halfBox);
}

void THalfRotatingLine::SetEnds(const OoPoint& first, const OoPoint& second) {
  TRotatingLine::SetEnds(first, second);
  // The base put the pivot at the midpoint, so the ends must be worked out again from the first
  // point.
  SetPivot(first);
  ComputeEnds();
}

// No press grabs the pivot, so every drag turns the line.
bool THalfRotatingLine::NearPivot(const OoPoint& /*point*/) const { return false; }

void THalfRotatingLine::ComputeEnds() {
  TRotatingLine::ComputeEnds();
  OoPoint first = GetFirst();
  OoPoint second = GetSecond();
  // After both swaps, first is the lower end on screen, or the left one if level. With pivot (200,
  // 800) and ends (0, 1000) and (1000, 0), first is (0, 1000) and is pulled in to the pivot.
  if (second.x < first.x) std::swap(first, second);
  if (first.y < second.y) std::swap(first, second);
  const OoPoint& pivot = GetPivot();
  if (first.x < pivot.x || first.y > pivot.y) first = pivot;
  SetFirst(first);
  SetSecond(second);
}

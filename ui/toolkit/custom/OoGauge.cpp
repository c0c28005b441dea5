/*
 * Turns presses, drags, keys and property writes into one number and paints it as a needle on a
 * track. Steps, drags and writes of the value property go through SetValue(double, bool), which
 * applies the range, avg and rounding rules, while the avg box and a press on the track at avg
 * write m_value directly. XOfValue and SetValueFromX convert between values and pixels over the
 * same track ends, so drawing, hit tests and dragging agree. During a drag Draw takes the needle
 * from the shared g_dragX; the value follows on release, or at each move when LiveDrag allows it.
 */
#include "ui/toolkit/custom/OoGauge.h"

#include "drawing/dc/OoDC.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <wx/cursor.h>
#include <wx/window.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The drag state all gauges share (window thread only): the flag, the
// needle's x at the drag's start or last move (0: at the value), and the
// gauge that drags, so that only it draws its needle there.
bool g_dragging = false;
// 0 can serve as "not moved" because TrackStart is at least 8, so on a control wide enough for a
// track a clamped needle x never equals it.
int g_dragX = 0;
const OoGauge* g_dragOwner = nullptr;

// The tolerance of the coded-range test.
const double kCodedRangeTolerance = std::sqrt(3e-12);

constexpr int kNotifyApplicationKey = 1000;
constexpr int kNotifyRightPress = 1441;

}  // namespace

OoGauge::OoGauge(wxWindow* parent, int controlId, std::shared_ptr<OoModelGraphData> graphData)
    : OoCustom(parent, controlId), m_needleColor(OoColor(255, 0, 0).ToInt()), m_graphData(std::move(graphData)) {
  const OoColor face = UiElementColor(1);
  const OoColor shadow = UiElementColor(2);
  const OoColor highlight = UiElementColor(0);
  SetColors(OoColor(0, 0, 0), face, shadow, highlight == face ? shadow : highlight);
  AddProperty(0, OoLink(&m_value));
  AddProperty(PropertyTag("mini"), OoLink(&m_minimum));
  AddProperty(PropertyTag("maxi"), OoLink(&m_maximum));
  AddProperty(PropertyTag("gran"), OoLink(&m_granularity));
  AddProperty(PropertyTag("mode"), OoLink(&m_mode));
  AddProperty(PropertyTag("bsel"), OoLink(&m_selectedLook));
  AddProperty(PropertyTag("wrld"), OoLink(&m_endLabels));
  AddProperty(PropertyTag("snap"), OoLink(&m_snap));
  AddProperty(PropertyTag("neco"), OoLink(&m_needleColor));
  AddProperty(PropertyTag("ital"), OoLink(&m_italic));
  AddProperty(PropertyTag("anim"), OoLink(&m_anim));
}

OoRect OoGauge::ClientRect() const {
  const OoSize size = GetClientSize();
  return OoRect{0, 0, size.width, size.height};
}

// A snapping gauge gives up room on the right for the avg box. At a client width of 200 the track
// runs from 15 to 185, or from 8 to 169 when snapping.
int OoGauge::TrackStart() const { return ClientRect().left + (m_snap != 0 ? 8 : 15); }
int OoGauge::TrackEnd() const { return ClientRect().right - (m_snap != 0 ? 31 : 15); }

// Linear map onto the track, rounded to the nearest pixel: with range 0 to 100 and track 15 to
// 185, value 50 gives 15 + int(85.5) = 100. An empty track or an empty range gives the track
// start, which also avoids dividing by zero. The value is not clamped, so one outside the range
// lands off the track.
int OoGauge::XOfValue(double value) const {
  const int c = TrackStart();
  const int d = TrackEnd();
  if (d <= c || m_maximum == m_minimum) return c;
  return c + static_cast<int>((value - m_minimum) * (d - c) / (m_maximum - m_minimum) + 0.5);
}

// Only snap mode reserves -2 for avg; on other gauges it is an ordinary value.
bool OoGauge::IsAvg() const { return m_snap != 0 && IsNearlyEqual(m_value, kAvg); }

double OoGauge::Step() const { return m_snap != 0 ? 1.0 : m_granularity; }

// With graph data attached the user's preference decides and "anim" is ignored.
bool OoGauge::LiveDrag() const {
  if (m_graphData) return GetGraphPrefs().GetFlag(OoGraphPrefs::kAnimateGraph);
  return m_anim != 0;
}

void OoGauge::Redraw() {
  if (GetPeer() == nullptr) return;
  // Refresh only marks the window as dirty; Update paints it at once, so the needle keeps up with
  // the pointer.
  GetPeer()->Refresh(false);
  GetPeer()->Update();
}

bool OoGauge::SetValue(double x, bool whole) {
  // Avg closes the whole values into a ring. With levels 1 to 3, a step up from 3 gives 4, which
  // is above the maximum and becomes avg; a step up from avg gives -1 and becomes 1. Downwards, 1
  // goes to 0 and so to avg, and avg goes to -3 and so to 3.
  if (m_snap != 0) {
    const int i = static_cast<int>(x);
    if (i > static_cast<int>(m_maximum) ||
        (IsNearlyEqual(m_value, m_minimum) && i == static_cast<int>(m_minimum) - 1)) {
      x = kAvg;
    } else if (IsAvg()) {
      if (i == -3) x = m_maximum;
      if (i == -1) x = m_minimum;
    }
    if (IsNearlyEqual(x, kAvg)) {
      m_value = x;
      return true;
    }
  }
  // This branch does not clamp, so an accepted value may lie outside -1 to 1; Draw then shows a
  // marker in place of the needle. A refused value leaves m_value as it was.
  if (m_snap == 0 && IsNearlyEqual(m_minimum, -1.0, kCodedRangeTolerance) &&
      IsNearlyEqual(m_maximum, 1.0, kCodedRangeTolerance)) {
    // A coded range: values beyond it are allowed up to the coded maximum.
    if (!CheckCodedLimit(x, true)) {
      ShowQueuedError();
      return false;
    }
  } else {
    if (x < m_minimum) x = m_minimum;
    if (x > m_maximum) x = m_maximum;
  }
  // Adding a half before the cut rounds to the nearest level: 2.4 becomes 2 and 2.5 becomes 3.
  if (whole && m_snap != 0) x = static_cast<int>(x + 0.5);
  if (x == m_value) return false;
  m_value = x;
  return true;
}

// The inverse of XOfValue: with range 0 to 100 and track 15 to 185, x = 100 gives 85 * 100 / 170 =
// 50. It redraws even when the value stays the same, because the needle may still stand at its
// drag position.
void OoGauge::SetValueFromX(int x) {
  if (IsAvg()) return;
  const int c = TrackStart();
  const int d = TrackEnd();
  if (x < c) x = c;
  if (x > d) x = d;
  const double value = c == d ? m_minimum : (x - c) * (m_maximum - m_minimum) / (d - c) + m_minimum;
  SetValue(value, m_snap != 0);
  Redraw();
}

bool OoGauge::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (key.id == 0 && key.tag == 0) {
    // The range rules run first and the base class receives the stored result, not the raw input:
    // 120 on a 0 to 100 gauge at 50 is passed on as 100. A refused or unchanged value returns
    // false without reaching the base class.
    if (!SetValue(value.ToDouble(), m_snap != 0)) return false;
    return OoCustom::SetValue(key, OoValue(m_value));
  }
  return OoCustom::SetValue(key, value);
}

void OoGauge::Draw(OoDC& dc) {
  const OoRect r = ClientRect();
  if (r.Width() < 25 || r.Height() < 10) return;
  DCImp& imp = dc.BackEnd();
  const int c = TrackStart();
  const int d = TrackEnd();
  const bool selected = m_selectedLook != 0;

  // Face and sunken frame.
  imp.FillRect(r, selected ? GetShadowColor() : GetFaceColor());
  dc.DrawFrame3D(r, GetShadowColor(), GetHighlightColor(), GetTextColor(), GetFaceColor());

  // Title.
  OoFontSpec font = GetFont();
  if (m_italic != 0) font.SetStyle(OoFontSpec::kItalic, true);
  dc.SetFont(font);
  const OoColor textColor = selected ? GetHighlightColor() : GetTextColor();
  imp.SetTextColor(textColor);
  imp.SetBrushColor(OoColor::None());
  // With a needle the title is centred over the track; in the other modes it is left aligned,
  // clear of the 18 pixel column that holds the axis name.
  if (m_mode == 0) {
    dc.SetTextAlign(kAlignCenter, kAlignMiddle);
    const OoRect box = m_snap != 0 ? OoRect{c - 4, r.top, d + 5, r.bottom} : OoRect{c, r.top, d, r.bottom};
    imp.DrawText(GetTitle(), box, false);
  } else {
    dc.SetTextAlign(kAlignLeft, kAlignMiddle);
    imp.DrawText(GetTitle(), OoRect{r.left + 20, r.top, m_snap != 0 ? d + 5 : r.right - 4, r.bottom}, false);
  }

  // A factor on a graph axis: the axis name, no needle.
  if (m_mode >= 1 && m_mode <= 4) {
    imp.SetPenColor(GetShadowColor());
    dc.DrawLine(r.left + 18, r.top - 1, r.left + 18, r.bottom - 1);
    imp.SetPenColor(OoColor(0, 0, 0));
    imp.SetTextColor(OoColor(0, 0, 0));
    dc.SetTextAlign(kAlignLeft, kAlignMiddle);
    imp.DrawText("X" + std::to_string(m_mode), OoRect{r.left + 3, r.top, r.left + 18, r.bottom}, false);
  }
  // Each non-zero mode ends here, so values outside 1 to 4 show the title alone.
  if (m_mode != 0) return;

  if (m_snap != 0) {
    if (!IsAvg()) {
      // One dot per level.
      const int n = m_granularity > 0 ? 1 + static_cast<int>(1.0 / m_granularity) : 1;
      const double s = n > 1 ? static_cast<double>(d - c) / (n - 1) : 0.0;
      const OoColor rings[] = {OoColor(0, 0, 0), GetShadowColor(), GetFaceColor(), OoColor(255, 255, 255)};
      for (int i = 0; i < n; ++i) {
        const int x = c + static_cast<int>(i * s);
        OoRect dot{x - 4, r.top + 12, x + 5, r.top + 21};
        // Four filled circles, each one pixel smaller on every side (9, 7, 5, then 3 pixels wide),
        // leave the outer ones visible as rings.
        for (const OoColor& ring : rings) {
          imp.SetPenColor(ring);
          imp.SetBrushColor(ring);
          dc.Ellipse(dot);
          dot = OoRect{dot.left + 1, dot.top + 1, dot.right - 1, dot.bottom - 1};
        }
      }
    }
    // The box starts 8 pixels beyond the track end, the same limit OnMouse tests for a click on
    // avg.
    const OoRect box{d + 8, r.top + 4, r.right - 2, r.bottom - 4};
    if (IsAvg())
      dc.FillGradientRect(box);
    else
      dc.DrawBevelFrame(box);
    imp.SetBrushColor(OoColor::None());
    imp.SetTextColor(GetTextColor());
    dc.SetTextAlign(kAlignLeft, kAlignMiddle);
    imp.DrawText("avg", OoRect{box.left + 1, box.top, box.right, box.bottom}, false);
  } else {
    imp.SetPenColor(textColor);
    imp.SetTextColor(textColor);
    const int m = (r.top + r.bottom) / 2;
    if (m_endLabels == 3) {
      dc.SetTextAlign(kAlignRight, kAlignMiddle);
      imp.DrawText("0", OoRect{r.left, r.top, c, r.bottom}, false);
      dc.SetTextAlign(kAlignLeft, kAlignMiddle);
      imp.DrawText("1", OoRect{d, r.top, r.right, r.bottom}, false);
    } else {
      // Without the 0 and 1 labels, a minus and a plus sign are drawn from lines, halfway between
      // the track ends and the control's edges.
      const int x1 = (r.left + c) / 2;
      dc.DrawLine(x1 - 2, m, x1 + 3, m);
      const int x2 = (r.right + d) / 2;
      dc.DrawLine(x2 - 2, m, x2 + 3, m);
      dc.DrawLine(x2, m - 2, x2, m + 3);
    }
    for (const int x : {c, (c + d) / 2, d}) dc.DrawLine(x, r.bottom - 4, x, r.bottom);
    imp.SetPenColor(OoColor(0, 0, 0));
  }

  // The needle, or a green marker at the end the value lies beyond.
  if (IsAvg()) return;
  const OoColor green = StandardColor(7);
  // The nearly equal test keeps a tiny rounding excess from replacing the needle with a marker.
  if (m_value > m_maximum && !IsNearlyEqual(m_value, m_maximum)) {
    dc.DrawMarker(9, green, OoRect{d - 10, r.top, d, r.bottom});
  } else if (m_value < m_minimum && !IsNearlyEqual(m_value, m_minimum)) {
    dc.DrawMarker(8, green, OoRect{c, r.top, c + 10, r.bottom});
  } else {
    int x = XOfValue(m_value);
    if (g_dragging && g_dragOwner == this && g_dragX != 0) {
      x = g_dragX;
      // While dragged, a snapping needle jumps from level to level. With levels 1 to 3 on a track
      // from 8 to 169, x = 60 means 1.65, which rounds to 2 and is drawn at 89.
      if (m_snap != 0 && d > c) {
        const double value = m_minimum + (x - c) * (m_maximum - m_minimum) / (d - c);
        x = XOfValue(static_cast<int>(value + 0.5));
      }
    }
    imp.SetPenColor(OoColor::FromInt(m_needleColor));
    for (int k = -1; k <= 1; ++k) dc.DrawLine(x + k, r.top + 1, x + k, r.bottom - 1);
    imp.SetPenColor(OoColor(0, 0, 0));
  }
}

bool OoGauge::OnKey(const OoKeyEvent& key) {
  // The flag is shared, so a drag on one gauge also blocks the keys of the others.
  if (key.kind != OoKeyEvent::kKeyDown || g_dragging) return false;
  if (key.key == kKeyApps) {
    NotifyParent(kNotifyApplicationKey);
    return true;
  }
  double step = key.key == kKeyRight ? Step() : key.key == kKeyLeft ? -Step() : 0.0;
  // The step is cut to what is left of the range: at 99.5 with maximum 100 a step of 1 becomes
  // 0.5, and at 100 it becomes 0, so the key is reported as unhandled. Snap mode is not cut here,
  // because SetValue has to see the overshoot to wrap through avg.
  if (m_snap == 0) {
    if (m_value + step > m_maximum) step = m_maximum - m_value;
    if (m_value + step < m_minimum) step = m_minimum - m_value;
  } else if (key.key == kKeySpace) {
    step = IsAvg() ? m_minimum - m_value : kAvg - m_value;
  }
  if (step == 0.0) return false;
  SetValue(m_value + step, true);
  Redraw();
  NotifyParent(0);
  return true;
}

int OoGauge::OnMouse(const OoMouseEvent& event) {
  const OoRect r = ClientRect();
  const int x = event.point.x;
  switch (event.kind) {
    case kMouseLeftPress: {
      if (g_dragging) return 0;
      // Read before SetFocus, so that a press beside the needle of an unfocused gauge takes the
      // focus without stepping the value.
      const bool hadFocus = HasFocus(*this);
      if (!hadFocus && GetPeer() != nullptr) GetPeer()->SetFocus();
      if (m_mode != 0) return 1;
      if (m_snap != 0 && x > TrackEnd() + 8 && x < r.right) {
        m_value = IsAvg() ? m_minimum : kAvg;
        Redraw();
        NotifyParent(0);
        return 1;
      }
      // Avg has no place on the track, and SetValueFromX and the drag moves ignore a gauge at avg,
      // so the drag starts from the minimum.
      if (IsAvg()) m_value = m_minimum;
      g_dragging = true;
      g_dragOwner = this;
      const int x0 = XOfValue(m_value);
      if (std::abs(x - x0) <= 3) {
        g_dragX = x0;
        Redraw();
      } else if (hadFocus) {
        if (x - x0 < 10)
          SetValue(m_value - Step(), true);
        else if (x - x0 > 10)
          SetValue(m_value + Step(), true);
        Redraw();
      }
      return 1;
    }
    case kMouseLeftRelease:
      if (g_dragging && g_dragOwner == this) {
        // Cleared before SetValueFromX redraws, so that the paint places the needle by the new
        // value and no longer by g_dragX.
        g_dragging = false;
        SetValueFromX(x);
        g_dragX = 0;
        g_dragOwner = nullptr;
        NotifyParent(0);
      }
      return 1;
    case kMouseRightPress:
      if (g_dragging) return 1;
      if (!HasFocus(*this) && GetPeer() != nullptr) GetPeer()->SetFocus();
      NotifyParent(kNotifyRightPress);
      return 1;
    case kMouseDragMove: {
      if (m_mode == 5 || m_mode == 6 || IsAvg() || !g_dragging || g_dragOwner != this) return 0;
      int clamped = x;
      if (clamped < TrackStart()) clamped = TrackStart();
      if (clamped > TrackEnd()) clamped = TrackEnd();
      // Moves that leave the clamped needle where it is, such as those beyond a track end, cause
      // no repaint here.
      if (clamped != g_dragX) {
        g_dragX = clamped;
        Redraw();
      }
      if (LiveDrag()) {
        SetValueFromX(x);
        NotifyParent(0);
      }
      return 1;
    }
    case kMouseDragEnd:
      // A lost capture ends the drag without a value.
      if (g_dragOwner == this && g_dragging) {
        g_dragging = false;
        g_dragX = 0;
        g_dragOwner = nullptr;
        Redraw();
      }
      return 0;
    default:
      return 0;
  }
}

void OoGauge::OnDestroy() {
  // The other gauges test the shared flag without asking for the owner, so a flag left set would
  // make them ignore presses and arrow keys.
  if (g_dragOwner == this) {
    g_dragging = false;
    g_dragX = 0;
    g_dragOwner = nullptr;
  }
  OoCustom::OnDestroy();
}

void OoGauge::OnSetFocus(wxWindow*) { NotifyParent(PropertyTag("focu")); }

bool OoGauge::GetDlgCode(int& code) {
  code = 1;
  return true;
}

bool OoGauge::OnSetCursor(const OoPoint& clientPoint) {
  if (m_mode != 0) return true;
  // The same reach of 3 pixels as the grab test in OnMouse, so the cursor changes where a press
  // takes hold of the needle.
  if (std::abs(clientPoint.x - XOfValue(m_value)) > 3) return false;
  wxSetCursor(wxCursor(wxCURSOR_SIZEWE));
  return true;
}

/*
 * Draws two crossed elliptical rings and turns a pointer drag on either of them into a rotation
 * angle. GetGeometry derives both rings from the client size, and Draw, HitTest, DrawMarks and the
 * drag start all use it, so what is painted and what can be grabbed match. A drag start fixes the
 * ring, its centre, its scales and the grab offset in the shared g_drag; moves turn the pointer
 * position into an angle, repaint and then notify the parent; the drag end clears the state.
 */
#include "ui/toolkit/custom/OoRotor.h"

#include "drawing/dc/OoDC.h"

#include <wx/window.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kHandCursor = 6217;

// The drag state all dials share (window thread only).
struct RotorDrag {
  const OoRotor* owner = nullptr;
  // 0 means that no drag runs, whatever the other fields hold.
  int ring = 0;
  double centreX = 0;
  double centreY = 0;
  double scaleX = 1;
  double scaleY = 1;
  // The pointer's angle less the ring's angle at the grab; moves subtract it, so the ring does not
  // jump to the pointer.
  double grabOffset = 0;
};
RotorDrag g_drag;

// Into (-pi, pi): whole turns are added or taken away; an angle that lands
// on -pi itself (a pointer exactly opposite the grab) keeps the nearest value
// inside.
double IntoOpenHalfTurn(double angle) {
  while (angle <= -kPi) angle += 2 * kPi;
  while (angle >= kPi) angle -= 2 * kPi;
  // The second loop turns pi into -pi, which the first loop no longer sees, so the open range
  // needs this last step.
  if (angle <= -kPi) angle = std::nextafter(-kPi, 0.0);
  return angle;
}

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t num = product < 0 ? -product : product;
  const std::int64_t den = c < 0 ? -static_cast<std::int64_t>(c) : c;
  // Adding half the divisor to the magnitude rounds it: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and with
  // -5 the sign returns afterwards to give -3.
  const std::int64_t rounded = (num + den / 2) / den;
  return static_cast<int>(negative ? -rounded : rounded);
}

OoRotor::OoRotor(wxWindow* parent, int controlId) : OoCustom(parent, controlId, "OoRotor") {
  m_background = StandardColor(1).ToInt();
  AddProperty(PropertyTag("angt"), OoLink(&m_horizontalAngle));
  AddProperty(PropertyTag("angp"), OoLink(&m_verticalAngle));
  AddProperty(PropertyTag("rtim"), OoLink(&m_rtim));
}

OoRotor::Geometry OoRotor::GetGeometry() const {
  const OoSize size = GetClientSize();
  Geometry g{};
  g.r = OoRect{0, 0, size.width, size.height};
  // The ring sizes are percentages of the client area, and dividing by 200 gives half of the band:
  // at width 100 and ring width 40, hw is 20 and the ring spans 30 to 70.
  g.hw = MulDiv(g.r.Width(), static_cast<int>(m_verticalRingWidth), 200);
  g.cx = (g.r.left + g.r.right) / 2;
  g.vx0 = g.cx - g.hw;
  g.vx1 = g.cx + g.hw;
  g.hh = MulDiv(g.r.Height(), m_horizontalRingHeight, 200);
  g.cy = (g.r.top + g.r.bottom) / 2;
  g.hy0 = g.cy - g.hh;
  g.hy1 = g.cy + g.hh;
  return g;
}

int OoRotor::HitTest(int x, int y) const {
  const Geometry g = GetGeometry();
  const double d = m_depth;
  if (g.r.Width() <= 0 || g.r.Height() <= 0) return 0;
  const double mx = (g.r.left + g.r.right) / 2.0;
  const double my = (g.r.top + g.r.bottom) / 2.0;
  // Each ring is scaled to a unit circle, where a point lies inside if the squares sum to at most
  // 1. The depth makes ring 1 taller and ring 2 wider, with the centre moved by half of it, so the
  // shadow counts as part of the ring.
  const double u1 = (x - mx) * 2 / g.r.Width();
  const double v1 = (y - (g.cy + d / 2)) * 2 / (2 * g.hh + d);
  const bool inRing1 = u1 * u1 + v1 * v1 <= 1;
  const double u2 = (x - (g.cx + d / 2)) * 2 / (2 * g.hw + d);
  const double v2 = (y - my) * 2 / g.r.Height();
  const bool inRing2 = u2 * u2 + v2 * v2 <= 1;
  if (!inRing2) return inRing1 ? 1 : 0;
  if (!inRing1) return 2;
  if (g.hw == 0) return 0;
  // The sign tells the side of the diagonal from (vx0, hy0) to (vx1, hy1). In a 100 by 100 client,
  // (60, 40) gives 30 - 10 = 20, so it is above the line and belongs to ring 2; below it ring 1
  // wins, and a point exactly on it hits neither.
  const double r = 2.0 * g.hh * (x - g.cx + g.hw) / (2.0 * g.hw) - (y - g.cy + g.hh);
  return r < 0 ? 1 : r > 0 ? 2 : 0;
}

void OoRotor::Draw(OoDC& dc) {
  const Geometry g = GetGeometry();
  const OoRect& r = g.r;
  DCImp& imp = dc.BackEnd();
  const int d = m_depth;
  imp.FillRect(r, OoColor::FromInt(m_background));
  // The back half of ring 1, above the diagonal.
  imp.SetBrushColor(GetShadowColor());
  // The paint order makes the crossing: half of ring 1, then ring 2 whole, then the other half of
  // ring 1 on top. For each piece the shadow comes first, extended by the depth, and the face
  // covers all but its edge.
  imp.PieByPoints(r.left, g.hy0, r.right, g.hy1 + d, g.vx1, g.hy1, g.vx0, g.hy0);
  imp.SetBrushColor(GetFaceColor());
  imp.PieByPoints(r.left, g.hy0, r.right, g.hy1, g.vx1, g.hy1, g.vx0, g.hy0);
  // Ring 2 over it.
  imp.SetBrushColor(GetShadowColor());
  imp.Ellipse(g.vx0, r.top, g.vx1 + d, r.bottom);
  imp.SetBrushColor(GetFaceColor());
  imp.Ellipse(g.vx0, r.top, g.vx1, r.bottom);
  // The front half of ring 1 over ring 2.
  imp.SetBrushColor(GetShadowColor());
  imp.PieByPoints(r.left, g.hy0, r.right, g.hy1 + d, g.vx0, g.hy0, g.vx1, g.hy1);
  imp.SetBrushColor(GetFaceColor());
  imp.PieByPoints(r.left, g.hy0, r.right, g.hy1, g.vx0, g.hy0, g.vx1, g.hy1);
  // The upper left edges lit.
  imp.SetPenColor(GetHighlightColor());
  imp.Arc(r.left + 1, g.hy0 + 1, r.right - 1, g.hy1 - 1, g.vx0, g.hy0, r.left, g.cy);
  imp.Arc(g.vx0 + 1, r.top + 1, g.vx1 - 1, r.bottom - 1, g.cx, r.top, g.vx0, g.hy0);
  DrawMarks(dc, 1, true);
  DrawMarks(dc, 2, true);
}

void OoRotor::DrawMarks(OoDC& dc, int ring, bool highlighted) const {
  const Geometry g = GetGeometry();
  double a = 0, b = 0, centreX = 0, centreY = 0, scaleX = 1, scaleY = 1, alpha = 0;
  if (ring == 1) {
    b = g.r.Width() * 0.48;
    a = 2 * g.hh * 0.48;
    centreX = (g.r.left + g.r.right) / 2.0;
    centreY = (g.hy0 + g.hy1) / 2.0;
    // The tangent probes below are stretched by the ring's own proportions, since a step along a
    // flat ellipse is longer in one direction than in the other.
    scaleX = a != 0 ? b / a : 1;
    alpha = m_horizontalAngle;
  } else {
    a = g.r.Height() * 0.48;
    b = 2 * g.hw * 0.48;
    centreX = (g.vx0 + g.vx1) / 2.0;
    centreY = (g.r.top + g.r.bottom) / 2.0;
    scaleY = b != 0 ? a / b : 1;
    alpha = m_verticalAngle;
  }
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(highlighted ? SystemColor(kSysColorButtonHighlight) : SystemColor(kSysColorButtonFace));
  // An end is visible where this ring lies on both sides of it.
  const auto visible = [&](double x, double y, double tx, double ty) {
    // Probing both sides along the ring hides a tick end that lies under the other ring or right
    // at its border.
    return HitTest(static_cast<int>(x + tx), static_cast<int>(y + ty)) == ring &&
           HitTest(static_cast<int>(x - tx), static_cast<int>(y - ty)) == ring;
  };
  for (int k = 0; k < 4; ++k) {
    const double beta = alpha + k * kPi / 2;
    const double innerX = centreX + std::cos(beta) * (b - 5);
    // Screen y grows downwards, so the sine is subtracted to make angles run anticlockwise.
    const double innerY = centreY - std::sin(beta) * (a - 5);
    const double outerX = centreX + std::cos(beta) * b;
    const double outerY = centreY - std::sin(beta) * a;
    const double tx = std::cos(beta + kPi / 2) * scaleX;
    const double ty = -std::sin(beta + kPi / 2) * scaleY;
    // A hidden inner end drops the whole tick; a hidden outer end leaves only the MoveTo, which
    // draws no line.
    if (!visible(innerX, innerY, tx, ty)) continue;
    imp.MoveTo(static_cast<int>(innerX), static_cast<int>(innerY));
    if (visible(outerX, outerY, tx, ty)) imp.LineTo(static_cast<int>(outerX), static_cast<int>(outerY));
  }
}

void OoRotor::Redraw() {
  if (GetPeer() == nullptr) return;
  GetPeer()->Refresh(false);
  GetPeer()->Update();
}

int OoRotor::OnMouse(const OoMouseEvent& event) {
  const int x = event.point.x;
  const int y = event.point.y;
  switch (event.kind) {
    case kMouseDragStart: {
      // One drag at a time for all dials: a second start leaves the running one untouched.
      if (g_drag.ring != 0) return 1;
      g_drag.ring = HitTest(x, y);
      if (g_drag.ring == 0) return 1;
      g_drag.owner = this;
      const Geometry g = GetGeometry();
      const OoRect box =
          g_drag.ring == 1 ? OoRect{g.r.left, g.hy0, g.r.right, g.hy1} : OoRect{g.vx0, g.r.top, g.vx1, g.r.bottom};
      const double halfWidth = box.Width() / 2.0;
      const double halfHeight = box.Height() / 2.0;
      // The shorter axis is stretched to the longer one, so that atan2 sees a circle. With a 100
      // by 40 box for ring 1, scaleY is 50 / 20 = 2.5, and a pointer 20 pixels above the centre
      // counts as 50.
      g_drag.scaleX = g_drag.ring == 1 || halfWidth == 0 ? 1.0 : halfHeight / halfWidth;
      g_drag.scaleY = g_drag.ring == 2 || halfHeight == 0 ? 1.0 : halfWidth / halfHeight;
      g_drag.centreX = box.left + box.Width() / 2;
      g_drag.centreY = box.top + box.Height() / 2;
      const double u = (x - g_drag.centreX) * g_drag.scaleX;
      const double v = (g_drag.centreY - y) * g_drag.scaleY;
      // The centre gives no direction to measure from, so the drag is dropped before it begins.
      if (std::abs(u) < 0.001 && std::abs(v) < 0.001) {
        g_drag.ring = 0;
        return 1;
      }
      // With the ring at 0.5 and the pointer at 1.2 the offset is 0.7; a move to 1.5 then turns
      // the ring to 0.8.
      g_drag.grabOffset = std::atan2(v, u) - (g_drag.ring == 1 ? m_horizontalAngle : m_verticalAngle);
      return 1;
    }
    case kMouseDragMove: {
      if (g_drag.ring == 0 || g_drag.owner != this) return 1;
      const double u = (x - g_drag.centreX) * g_drag.scaleX;
      const double v = (g_drag.centreY - y) * g_drag.scaleY;
      if (std::abs(u) < 0.001 && std::abs(v) < 0.001) return 1;
      const double angle = IntoOpenHalfTurn(std::atan2(v, u) - g_drag.grabOffset);
      const int ring = g_drag.ring;
      (ring == 1 ? m_horizontalAngle : m_verticalAngle) = angle;
      // The paint draws the marks at the new angle.
      Redraw();
      NotifyParent(PropertyTag(ring == 1 ? "angt" : "angp"));
      return 1;
    }
    case kMouseDragEnd:
      if (g_drag.ring != 0 && g_drag.owner == this) {
        // Cleared before the capture is released and the parent told, so a further drag end
        // arriving meanwhile does not send "show" again.
        g_drag.ring = 0;
        g_drag.owner = nullptr;
        if (GetPeer() != nullptr && GetPeer()->HasCapture()) GetPeer()->ReleaseMouse();
        NotifyParent(PropertyTag("show"));
      }
      return 1;
    default:
      return 1;
  }
}

void OoRotor::OnDestroy() {
  // A ring number left behind would keep the other dials from starting a drag.
  if (g_drag.owner == this) g_drag = RotorDrag{};
  OoCustom::OnDestroy();
}

bool OoRotor::OnSetCursor(const OoPoint& clientPoint) {
  const bool over = HitTest(clientPoint.x, clientPoint.y) != 0;
  // The cursor is set only when the pointer enters or leaves the rings, not on each call.
  if (over != m_handShown) {
    SetCursorResource(over ? kHandCursor : 0);
    m_handShown = over;
  }
  return over;
}

#pragma once
// OoRotor: the rotation dial of the 3D views (custom tag "rotr"): a wide
// horizontal ring (ring 1, angle "angt") and a tall vertical ring (ring 2,
// angle "angp") drawn crossed in a sham 3D look, each with four ticks at its
// angle and the quarter turns. Dragging a ring turns it: the parent hears
// "angt" or "angp" after every step and "show" when the drag ends. "rtim" is
// stored for the host only. Angles are radians; a dragged angle lies strictly
// inside (-pi, pi).
//
// The drag state (active ring, its centre, scales, grab offset) is shared by
// all dials; window thread only.
#include "ui/toolkit/custom/OoCustom.h"

class OoRotor : public OoCustom {
 public:
  static constexpr int kDepth = 5;

  OoRotor(wxWindow* parent, int controlId);

  // 0 none, 1 the horizontal ring, 2 the vertical ring (with their shadows;
  // where they overlap, the diagonal of the central square decides).
  int HitTest(int x, int y) const;

  void Draw(OoDC& dc) override;
  int OnMouse(const OoMouseEvent& event) override;
  bool OnSetCursor(const OoPoint& clientPoint) override;
  // A dial destroyed during its drag leaves no drag behind.
  void OnDestroy() override;

  double GetHorizontalAngle() const { return m_horizontalAngle; }
  double GetVerticalAngle() const { return m_verticalAngle; }

 private:
  struct Geometry {
    OoRect r;
    int hw, cx, vx0, vx1, hh, cy, hy0, hy1;
  };
  Geometry GetGeometry() const;
  void DrawMarks(OoDC& dc, int ring, bool highlighted) const;
  void Redraw();

  double m_horizontalAngle = 0.0;
  double m_verticalAngle = 0.0;
  double m_verticalRingWidth = 40.0;
  std::int32_t m_background = 0;
  short m_horizontalRingHeight = 40;
  short m_rtim = 0;
  short m_depth = kDepth;
  bool m_handShown = false;
};

// a * b / c in 64 bits, rounded to the nearest integer, halves away from
// zero; c = 0 gives -1.
int MulDiv(int a, int b, int c);

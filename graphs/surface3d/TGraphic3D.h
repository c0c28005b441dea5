#pragma once
// TGraphic3D: the base of the graphics of a 3D surface graph (mesh, flags,
// axis titles, axes, floor contours and region). It adds a visible flag and
// a fast-draw flag: while the view is turned by the mouse the graph puts its
// graphics into fast drawing (a coarse wire frame, every fourth contour
// vertex), and EndFastDraw brings back full detail through RefreshDetail.
//
// Virtual slots after the graphic's: SetVisible, EndFastDraw, BeginFastDraw,
// RefreshDetail, GetDetailWeight.
#include "drawing/elements/OoGraphic.h"

class OoSurfaceProjector;

class TGraphic3D : public OoGraphic {
 public:
  TGraphic3D() = default;
  explicit TGraphic3D(const OoRect& bounds) : OoGraphic(bounds) {}
  TGraphic3D(const TGraphic3D&) = default;
  TGraphic3D& operator=(const TGraphic3D&) = default;
  ~TGraphic3D() override;

  virtual void SetVisible(bool visible) { m_visible = visible; }
  // Fast off, then RefreshDetail, also when the graphic was not drawing fast.
  virtual void EndFastDraw();
  virtual void BeginFastDraw() { m_fast = true; }
  // Brings the graphic back to full detail; nothing in the base.
  virtual void RefreshDetail() {}
  // The same constant 1.0 in every 3D graphic.
  virtual double GetDetailWeight() const { return 1.0; }

  bool IsVisible() const { return m_visible; }
  bool IsFast() const { return m_fast; }

  // The graph as a 3D surface graph; null when it is none (or there is no
  // graph).
  OoSurfaceProjector* GetProjector() const;

 private:
  bool m_visible = false;
  bool m_fast = false;
};

#pragma once
// TRotatingLine: the movable guide line. It runs through a pivot across a
// drag box; the user turns it by dragging anywhere along it and moves it by
// dragging its pivot (a press within about 316 units of the pivot). Its
// ends are where the line through the pivot at its angle leaves the box.
// Releasing it, and "Reset Line" of its menu, broadcast the graph message
// "guide line moved" (1008).
//
// THalfRotatingLine turns about its first end: it runs from that end to the
// edge of the box.
#include "drawing/elements/TLine.h"

class TRotatingLine : public TLine {
 public:
  // A black line across the box, then: the box, the colour of the
  // RotatableLineColor preference, the pen DefaultLineWidth + 20 wide, the
  // ends (SetEnds) that "Reset Line" returns to; pickable.
  TRotatingLine(const OoPoint& first, const OoPoint& second, const OoRect& box);
  ~TRotatingLine() override;

  // Nothing for a white line. Otherwise the ends for the angle, the line,
  // and the pivot as a disc in the pivot colour while it lies in the box.
  void Draw(OoDC& dc) override;
  // Left press: dragging starts, turning or moving (by the distance to the
  // pivot). Drag: the line is drawn off, turned or moved, drawn again.
  // Left release: dragging ends, the capture is released, "guide line
  // moved" is broadcast and the graph redraws itself. Right press: the menu
  // "&Edit Color" (the colour dialog "Movable Guide Line", written to the
  // RotatableLineColor preference) and "&Reset Line". Nothing else is taken.
  bool OnMouse(const OoMouseEvent& event) override;
  // The pivot takes three quarters of each channel.
  void SetColor(OoColor color) override;
  bool IsSelectable() const override { return true; }
  std::string GetTypeName() const override { return "Rotating Line"; }

  // Pivot at the middle (integer division), the ends as given, the angle
  // from the first to the second, then the ends across the box.
  virtual void SetEnds(const OoPoint& first, const OoPoint& second);
  virtual void SetResetEnds(const OoPoint& first, const OoPoint& second);
  // The point the line turns about (and runs through when drawn next).
  virtual void SetTurningPoint(const OoPoint& pivot) { m_pivot = pivot; }
  // atan2(a.y - b.y, a.x - b.x), stored and answered.
  virtual double SetAngleFrom(const OoPoint& a, const OoPoint& b);
  // Turns the line towards the point when it lies in the box (half open);
  // the ends follow at the next ComputeEnds.
  virtual void DragTo(const OoPoint& point);
  // Squared distance to the pivot below 100000.
  virtual bool NearPivot(const OoPoint& point) const;
  // The two middle ones of the line's four crossings with the box edges
  // (sorted by x for a flat line, by y for a steep one); exactly vertical
  // and horizontal lines span the box. The bounds are the ends widened by
  // four pen widths.
  virtual void ComputeEnds();

  const OoRect& GetDragBox() const { return m_box; }
  const OoPoint& GetPivot() const { return m_pivot; }
  OoColor GetPivotColor() const { return m_pivotColor; }
  double GetAngle() const { return m_angle; }
  const OoPoint& GetResetFirst() const { return m_resetFirst; }
  const OoPoint& GetResetSecond() const { return m_resetSecond; }

  // Whether the press that began the current drag grabbed a pivot; one for
  // the whole process, as only one line is dragged at a time.
  static bool IsPivotGrabbed();

 protected:
  void SetPivot(const OoPoint& pivot) { m_pivot = pivot; }
  void SetDragBox(const OoRect& box) { m_box = box; }
  bool BoxHolds(const OoPoint& point) const;

 private:
  void ShowMenu(const OoMouseEvent& event);
  void DragStep(OoDC* dc, const OoPoint& point);

  OoRect m_box;
  OoPoint m_pivot;
  OoColor m_pivotColor;
  double m_angle = 0.0;
  OoPoint m_resetFirst;
  OoPoint m_resetSecond;
};

class THalfRotatingLine : public TRotatingLine {
 public:
  // A rotating line whose pivot is the first point; the box's left edge
  // moves to that point's x and its bottom edge to its y.
  THalfRotatingLine(const OoPoint& first, const OoPoint& second, const OoRect& box);

  std::string GetTypeName() const override { return "Half Rotating Line"; }
  // As the rotating line, then the pivot is the first point.
  void SetEnds(const OoPoint& first, const OoPoint& second) override;
  // Never: the pivot stays.
  bool NearPivot(const OoPoint& point) const override;
  // Nothing: the line turns about its first end.
  void SetTurningPoint(const OoPoint& /*pivot*/) override {}
  // As the rotating line; then the ends ordered (second right of first,
  // first below second) and the first end put on the pivot when it lies
  // left of or below it.
  void ComputeEnds() override;
};

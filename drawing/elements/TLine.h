#pragma once
// TLine: a straight segment between two logical points: guide lines, the
// limit lines of the diagnostic plots (Bonferroni, t-value, DFFITS/DFBETAS,
// diagnostic limits), point-information lines, a plot's bisecting line and
// the base of the reference lines. It broadcasts the graph message "view
// changed" (1001) when the user gives a preference-coloured line a new
// colour, so that its graph can listen for that.
//
// TPointInfoLine is a line that shows the cross cursor under the pointer.
//
// NearSegment is the hit test of every line-like graphic.
#include "drawing/elements/OoGraphic.h"
#include "foundation/tables/LBroadcaster.h"

#include <string>

// Whether the point lies near the segment from a to b: inside the box the
// two ends span widened by 50 on every side, and less than 80 units from the
// line along the axis the segment runs less along (the horizontal distance
// at the point's height for a steep segment, else the vertical distance at
// its x). A segment of zero length is decided by the box alone.
bool NearSegment(const OoPoint& point, const OoPoint& a, const OoPoint& b);

class TLine : public OoGraphic, public LBroadcaster {
 public:
  // Bounds: the rectangle the two points span, widened by 60 on every side;
  // the pen width is the DefaultLineWidth preference; type "Guide Line";
  // the segment is hit tested, pickable is off.
  TLine(const OoPoint& first, const OoPoint& second, OoColor color);
  TLine(const OoPoint& first, const OoPoint& second, OoColor color, int lineStyle);
  ~TLine() override;

  // The segment in the line's pen (inverting while dragged); afterwards the
  // old raster operation, the solid pen style and the DefaultLineWidth pen
  // width are back.
  void Draw(OoDC& dc) override;
  // A right press on a line bound to a colour preference offers the colour
  // dialog ("Color of " and the type name); an accepted colour becomes the
  // line's and the preference's, the colour preferences are saved, the line
  // repainted and "view changed" broadcast. Taken whether or not the user
  // accepts; nothing else is taken.
  bool OnMouse(const OoMouseEvent& event) override;
  // Horizontal and vertical lines are clamped to the plot area's width or
  // height; other lines have each end that lies outside moved along the
  // line to the left, right, top and bottom edges in that order.
  // std::runtime_error "Unknown graph error." outside an XY graph.
  void ClipToPlotArea() override;
  // The type name follows the preference: 28 "Bonferroni Limit", 29
  // "t-Value Limit", 34 "DFFITS/DFBETAS Limit", 35 "Diagnostic Limit", any
  // other "Guide Line".
  void SetPrefColor(bool use, int id) override;
  // NearSegment over the two ends, when the segment is hit tested or the
  // line is pickable; false otherwise.
  bool Contains(const OoPoint& point) const override;
  std::string GetTypeName() const override { return m_typeName; }
  void SetTypeName(const std::string& name) { m_typeName = name; }

  virtual void SetLineWidth(int width);
  virtual void GetEndPoints(OoPoint& first, OoPoint& second) const;
  virtual void SetLineStyle(int style);

  const OoPoint& GetFirst() const { return m_first; }
  const OoPoint& GetSecond() const { return m_second; }
  int GetLineWidth() const { return m_lineWidth; }
  int GetLineStyle() const { return m_lineStyle; }
  bool IsDragging() const { return m_dragging; }
  bool IsHitByLine() const { return m_hitByLine; }
  void SetHitByLine(bool on) { m_hitByLine = on; }

 protected:
  void SetFirst(const OoPoint& point) { m_first = point; }
  void SetSecond(const OoPoint& point) { m_second = point; }
  void SetDragging(bool on) { m_dragging = on; }

 private:
  OoPoint m_first;
  OoPoint m_second;
  int m_lineWidth = 0;
  int m_lineStyle = 0;
  bool m_dragging = false;
  bool m_hitByLine = true;
  std::string m_typeName = "Guide Line";
};

class TPointInfoLine : public TLine {
 public:
  using TLine::TLine;
  // The cross cursor; taken.
  bool OnHover(const OoPoint& point) override;
};

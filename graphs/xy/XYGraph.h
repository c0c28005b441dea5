#pragma once
// XYGraph: the base of the graphs with axis scales in the plot area (line,
// contour, diagnostic and effects graphs). It repaints parts of itself
// through its holder and gives dragged graphics a drawing context on its
// cell of the pane.
#include "drawing/elements/PlaneGeometry.h"
#include "foundation/values/OoFloatRange.h"
#include "graphs/base/OoGraph.h"
#include "graphs/xy/OoLineSeries.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoFlagInfo;
class OoFn;
struct OoFlagRowKey;
class OoLabel;
class OoFloatArray;
class TScale;

class XYGraph : public OoGraph {
 public:
  // Without graph data, or with the given data; no scales, no point group.
  explicit XYGraph(OoGraphHolder* holder);
  XYGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data);
  ~XYGraph() override;

  // The logical rectangle of this graph, repainted with erasing; nothing
  // without a holder.
  void InvalidateArea(const OoRect& area) override;
  // A client drawing context whose viewport is this graph's cell; null
  // without a holder.
  std::unique_ptr<OoDC> CreateDragDC() override;
  bool IsXYGraph() const override { return true; }
  XYGraph* GetXYGraph() override { return this; }
  const XYGraph* GetXYGraph() const override { return this; }
  const TScale* GetHorizontalScale() const override { return m_xScale.get(); }

  // The axis scales; empty until the derived graph makes them.
  const std::shared_ptr<TScale>& GetXScale() const { return m_xScale; }
  const std::shared_ptr<TScale>& GetYScale() const { return m_yScale; }
  void SetXScale(std::shared_ptr<TScale> scale) { m_xScale = std::move(scale); }
  void SetYScale(std::shared_ptr<TScale> scale) { m_yScale = std::move(scale); }

  // ---------------------------------------------------------------- design-point menu
  // With graph data that has an analysis and a point group: "Clear Point(s)"
  // (3005) when a counted point's run is highlighted, "Highlight Point(s)"
  // (3006) when one is not.
  void AddPointMenuItems(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point);
  // The design points (normal, highlighted, ignored or missing; not
  // verification runs) whose marker box holds the point. Series points
  // (kinds 0 to 6) are skipped and take no run index. canClear: a counted
  // run is highlighted; canHighlight: one is not.
  int CountPointsAt(const OoPoint& point, bool& canClear, bool& canHighlight) const;
  // 3005 clears, 3006 sets the highlight of the run of every design point
  // (any kind but 0 to 6) whose box holds the point; then 1001.
  void SetPointsHighlighted(int command, const OoPoint& point);

  // ---------------------------------------------------------------- layout
  // The band below the plot holding the x axis, and the band left of it
  // holding the y axis (in full-area mode the thin strips above and left).
  OoRect GetXAxisArea() const;
  // The plot area, the bands of both scales' ticks and numbers, and the
  // axis titles (as last drawn; at their anchors before the first drawing).
  OoRect GetAxesArea() const override;
  OoRect GetYAxisArea() const;
  // The vertices of a three-component mixture's triangle on the plot area:
  // the apex at the middle of the top edge (integer division), the others
  // at the bottom corners.
  OoPoint GetTriangleApex() const;
  OoPoint GetTriangleLeft() const;
  OoPoint GetTriangleRight() const;

  // ---------------------------------------------------------------- decorations
  // The graph title; (0, 0) stands for the default anchor. With data the
  // text is the title element's default and the label shows the element's
  // current text, so that an edited title survives a rebuild. Not added in
  // full-area mode or in holder layout mode 1; the holder listens to it.
  std::shared_ptr<OoLabel> AddTitle(const std::string& text, const OoPoint& anchor);
  // A red line inside the plot near its top that does not answer the mouse;
  // (0, 0) stands for the plot's top middle, 100 below the edge. Not added
  // in full-area mode.
  std::shared_ptr<OoLabel> AddWarning(const std::string& text, const OoPoint& anchor);
  // The axis titles. With the horizontal y-label preference both lie under
  // the plot, prefixed "X: " / "X1: " and "Y: " / "X2: " by graph method;
  // otherwise the y title stands upright at the left. Not added in
  // full-area mode; the holder listens to them.
  std::shared_ptr<OoLabel> AddXAxisTitle(const std::string& text);
  std::shared_ptr<OoLabel> AddYAxisTitle(const std::string& text);
  // Four lines along the plot area's edges: right top to bottom, bottom
  // right to left, left bottom to top, top left to right.
  void AddPlotBorder();
  // The top edge left to right and the right edge top to bottom, for graphs
  // whose axes draw the other two.
  void AddTopRightBorder();
  // Grid lines in the grid-line colour; the caller decides whether they are
  // wanted. A line per tick of both scales, or on a three-component mixture
  // (not traced) the triangle's three families of lines with their labels;
  // nothing for a zoomed view of the triangle.
  void AddGridLines();
  // The shown range texts of the triangle's components, low and high of the
  // factors on axis slots 0, 1 and 2 in that order (a contour graph keeps
  // them for its frame); false to take the factor settings' display ranges.
  virtual bool GetMixtureRangeTexts(std::array<std::string, 6>& /*texts*/) const { return false; }
  // The (low, high) range of each component of the triangular grid in
  // default units: the range texts read back through each factor's display
  // coding, or the factor settings' display range of a factor without
  // texts or whose texts are not numbers.
  void GetTriangleGridRanges(const int (&factors)[3], OoFloatRange (&ranges)[3]) const;

  // ---------------------------------------------------------------- pan and zoom
  // Whether the graph marks the reference point (the pan cursor shows while
  // it pans).
  virtual bool ShowsReferencePoint() const { return false; }
  // The axis ranges; the derived graphs keep them, here they are (0, 0) and
  // setting them does nothing.
  virtual void ResetAxisRanges() {}
  virtual OoFloatRange GetXRange() const { return OoFloatRange(0.0, 0.0); }
  virtual OoFloatRange GetYRange() const { return OoFloatRange(0.0, 0.0); }
  virtual OoFloatRange GetDefaultXRange() const { return OoFloatRange(0.0, 0.0); }
  virtual OoFloatRange GetDefaultYRange() const { return OoFloatRange(0.0, 0.0); }
  virtual void SetXRange(double /*low*/, double /*high*/) {}
  virtual void SetYRange(double /*low*/, double /*high*/) {}
  // Zooms in to half the widths centred on the point's values, or out by a
  // quarter of each width at both ends; an axis without a complete range
  // stays. False without scales or when neither axis has a complete range;
  // broadcasts 1001. The mixture ranges are not marked for recomputing.
  virtual bool ZoomAt(bool zoomIn, const OoPoint& point);
  // Shifts both ranges by data offsets and marks the mixture ranges for
  // recomputing; sends no message.
  void Pan(double shiftX, double shiftY);
  // Page Up/Down pan y by five tenths of its width, End and Home x, the
  // arrows by a tenth; Ctrl+Home resets the ranges. Then 1001. False for a
  // key up, another key, or without scales.
  bool OnKey(const OoGraphKeyEvent& event) override;
  // A wheel turn in the plot area shrinks (away from the user) or widens
  // (towards) both ranges by a sixth, keeping the values under the pointer;
  // an axis without a complete range stays. Marks the mixture ranges, then
  // 1001.
  bool OnMouseWheel(const OoMouseEvent& event, const OoPoint& point) override;

  // ---------------------------------------------------------------- picking
  // The data value of a logical coordinate through the x (y) scale; missing
  // without the scale. A two-component mixture axis answers its first
  // component.
  double XPositionToValue(int x) const;
  double YPositionToValue(int y) const;
  // The factor values (default units) at the logical point; false without
  // data or when either axis value is missing.
  bool FactorValuesAt(OoFloatArray& out, const OoPoint& point) const;
  // The data values at the logical point as (value, data item) pairs: x
  // (the slot-0 factor's value when that slot holds one; "X1 Value" when two
  // or more factors are on axes, else "X Value"), the factors of slots 1 to
  // 3, then y unless the graph's y axis is a factor (the contour methods 4,
  // 6 and 13). Empty without data or scales.
  virtual std::vector<std::pair<double, int>> PickAt(const OoPoint& point) const;
  std::vector<std::pair<double, int>> GetDataValuesAt(const OoPoint& point, int code) const override;
  // PickAt's values at the axis values x and y in place of a logical point.
  std::vector<std::pair<double, int>> PickAtAxisValues(double x, double y) const;
  // The exports' values (PickAt's, PickAtAxisValues') as the axes show them
  // (ShownValues).
  std::vector<std::pair<double, int>> GetDataValuesAtAxisValues(double x, double y, int code) const override;
  // The values with x and y, and on the contour graph the factor of its y
  // axis, as the axes show them (ToShownX, ToShownY).
  std::vector<std::pair<double, int>> ShownValues(std::vector<std::pair<double, int>> values) const;
  // Through the scale's filter on a model graph with rectangular axes.
  double ToShownX(double value) const override;
  double ToShownY(double value) const override;

  // The plot position of a flag or point-information record's coordinates:
  // the contour graphs place the factors of axis slots 0 and 1 (a
  // three-component mixture through MixtureToTriangle, the mixture process
  // graphs slot 2 on y), the one-factor, interaction and two-factor mixture
  // graphs slot 0 against the shown function's value; other graphs give
  // missing values. The data values go to x and y when given.
  virtual OoPoint GetAxisValues(const OoFlagInfo& record, double* x = nullptr, double* y = nullptr) const;
  // The cube graph's logical position of a factor-space point: from the
  // plot's bottom left corner, u = (bottom - top) / 10, the fraction
  // (v - low) / (high - low) of each axis factor's range moves 6u right
  // (X1), 6u up (X2) and 3u up and right (X3), each step truncated.
  void ProjectCubePoint(int& x, int& y, OoFloatArray point) const;

  // ---------------------------------------------------------------- plane geometry
  // On logical points, y pointing down the screen (drawing/elements/PlaneGeometry.h).
  static double PointDistance(const OoPoint& p, const OoPoint& q) { return plane::PointDistance(p, q); }
  static double SegmentAngle(const OoPoint& p, const OoPoint& q) { return plane::SegmentAngle(p, q); }
  static OoPoint RotatePoint(const OoPoint& p, const OoPoint& centre, double angle) {
    return plane::RotatePoint(p, centre, angle);
  }
  static void ExtendToLength(double length, const plane::DoublePoint& from, plane::DoublePoint& to) {
    plane::ExtendToLength(length, from, to);
  }
  // The crossing of two infinite lines, (0, 0) when parallel.
  static OoPoint LineIntersection(const OoPoint& a1, const OoPoint& a2, const OoPoint& b1, const OoPoint& b2) {
    return plane::LineIntersection(a1, a2, b1, b2);
  }
  // Side 0 top, 1 bottom, 2 left, 3 right of the plot area.
  bool SegmentCrossesPlotSide(const OoPoint& p, const OoPoint& q, int side) const {
    return plane::SegmentCrossesPlotSide(GetPlotArea(), p, q, side);
  }
  OoPoint ClipSegmentToPlot(const OoPoint& p, const OoPoint& q) const {
    return plane::ClipSegmentToPlot(GetPlotArea(), p, q);
  }
  std::vector<OoPoint> PlotBorderCrossings(const OoPoint& p, const OoPoint& q) const {
    return plane::PlotBorderCrossings(GetPlotArea(), p, q);
  }
  // The mixture (a, b, c) on the unit triangle, a at the apex (y = 1), b at
  // the bottom left (x = 0), c at the bottom right (x = 1); s is the sum of
  // the other components (scaled out and back in when above 0).
  static void MixtureToTriangle(double s, double a, double b, double c, double* x, double* y);

  // The first design point of the point group whose position through the
  // scales lies within 75 units of the point (x - 75 <= point.x < x + 75,
  // likewise y): its position, and it becomes the current point. False
  // without a point group or scales, or when no point is that close.
  bool FindDesignPointAt(const OoPoint& point, OoPoint& position);
  // The index of the point the last FindDesignPointAt found.
  int GetCurrentPoint() const { return m_currentPoint; }

  // Drops the point group; the design points are no longer shown. A
  // rebuild of the content starts here.
  void ClearPointGroup();
  bool AreDesignPointsShown() const { return m_designPointsShown; }
  void SetDesignPointsShown(bool on) { m_designPointsShown = on; }

  // ---------------------------------------------------------------- point information (XYGraphPointInfo.cpp)
  // What the graph shows at the logical point; empty here (no factor or
  // response values, no observed value, no transformation).
  virtual OoLineSeries DeviceToData(const OoPoint& point);
  // In a holder only: the values under the pointer as a new record (the
  // observed value, the shown values, the axis factors and, on a contour or
  // over a response curve, the interval ends), shown in the status bar and
  // broadcast with 1014. Nothing when the point has neither factor values
  // nor a first shown value.
  void GetPointInfo(const OoPoint& point) override;
  // One row (12, slot) "X1" to "X4" per axis slot holding a factor, with
  // that factor's value and number filter; the keys go to rows.
  virtual void GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                                const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows);
  // When the topmost graphic at the point is a point group: the mean
  // response of the design points whose markers hold the point, collected
  // until the first missing value (transformed first when the transformed
  // scale is shown) as row (1, response index) "Observed", or "Observed
  // (avg)" over two or more. False when nothing was collected.
  bool AddObservedRows(const OoTransform& transform, OoFlagInfo& record, const OoPoint& point,
                       std::vector<OoFlagRowKey>& rows);

  static OoPoint GetDefaultTitlePosition() { return {5500, 1000}; }
  static OoPoint GetXAxisTitlePosition() { return {5500, 9200}; }
  static OoPoint GetYAxisTitlePosition() { return {500, 4500}; }

  // ---------------------------------------------------------------- flags
  // A flag for each record of the graph data's flag list that has
  // coordinates, lies on the current slice (every held factor at its level,
  // within 1e-4) and, when marked new (a solution's flag, its solution's
  // index in the record's selected row), belongs to the selected solution
  // of the design's optimization. response is the function the graph shows.
  void AddFlags(const OoFn& response);
  // The flag of one record: its rows filled (the response's value, the
  // intervals, the axis factors) and a TFlag (on an overlay a TOverlayFlag)
  // placed at the record's plot position, the holder listening to it. A
  // picture for copying or export (full-area mode, holder layout 2) gets a
  // private copy of the record; otherwise the flag shares it with the graph
  // data. False without data, for a record not marked new on a one-factor
  // or interaction graph, or when the position lies more than one unit
  // outside the plot area (the record stays in the graph data).
  bool AddFlag(const std::shared_ptr<OoFlagInfo>& record, const OoFn& response);
  // The flag the user places at the logical point: a new record of the
  // factor values there (its size, new, moved and default marks cleared),
  // appended to the graph data's flags, shown through AddFlag with its
  // prediction-interval ends hidden. Empty without data or when the point
  // has no factor values.
  std::shared_ptr<OoFlagInfo> AddFlagAt(const OoPoint& point, const OoFn& response);
  // The flag of the design-point marker under the logical point (within
  // 75): a new record of that marker's factor-space point (entry i of the
  // graph data's marker points for marker i), its size switches and its
  // new, moved and default marks cleared, appended to the graph data's
  // flags and shown through AddFlag. Empty when no marker is there.
  std::shared_ptr<OoFlagInfo> AddFlagAtPoint(const OoPoint& point, const OoFn& response);
  // The overlay graph's rows of its criteria at the point, their keys
  // appended to keys; none here.
  virtual void AddOverlayInfo(const std::shared_ptr<OoFlagInfo>& /*record*/, const OoPoint& /*point*/,
                              std::vector<OoFlagRowKey>& /*keys*/) {}

 private:
  std::shared_ptr<TScale> m_xScale;
  std::shared_ptr<TScale> m_yScale;
  int m_currentPoint = 0;
  bool m_designPointsShown = false;
};

// Fixed anchors of the contour, two-categoric and mixture graphs.
inline OoPoint GetContourTitlePosition() { return {5500, 950}; }
inline OoPoint GetMixtureApexLabelPosition() { return {5500, 300}; }
inline OoPoint GetMixtureBaseLabelPosition() { return {5500, 9000}; }
inline OoPoint GetMixtureLeftLabelPosition() { return {2000, 8600}; }
inline OoPoint GetMixtureRightLabelPosition() { return {9040, 8600}; }

#pragma once
// OoPointGroup: the graphic that draws a set of points on an XY graph, most
// often the design runs. Each point is placed through the graph's x and y
// scales (or at a stored logical position), drawn as a marker whose shape and
// colour tell its kind and state, and marked with a count when several design
// points fall on one place. The group finds the point under the pointer,
// keeps a current point, tells the views which point was clicked (message
// 1000 with an OoPointClick) and writes its points to export streams.
//
// The graph that builds the group decides which points it holds and gives
// them their kinds and colours. Kinds: -2 a design point (normal or
// highlighted), -11 ignored, -12 missing, -13 a verification run; any other
// id is a series whose marker is GetMarkerShape (id). A point beyond the
// kinds list counts as a design point.
//
// Virtual slots after the graphic's: SetPoints, IsPointMissing, DrawPoint.
#include "drawing/elements/OoGraphic.h"
#include "factors/filters/OoFilter.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoGraph;
class TScale;

// The record of message 1000: the clicked point's index, -1 for none.
struct OoPointClick {
  std::int32_t index = -1;
};

// The command of the point group's "Hide reference point" item.
inline constexpr int kCommandHideReferencePoint = 1233;

class OoPointGroup : public OoGraphic, public LBroadcaster {
 public:
  // Half size of a marker box in logical units.
  static constexpr int kMarkerHalfSize = 75;
  // From this many points on, SetPoints does not count replicates.
  static constexpr int kCountLimit = 2048;

  // Colour preference 6 PointGroupColor, highlight colour preference 7
  // HighlightedPointColor, pickable, bounds = the plot area widened by 75.
  explicit OoPointGroup(const OoRect& plotArea);
  ~OoPointGroup() override;

  // ---------------------------------------------------------------- graphic slots
  void Draw(OoDC& dc) override;
  // One row per point: "point", or "designPoint" for kind -2, with its x
  // and y values.
  void Export(OoExportStream& stream) const override;
  // The cross cursor; true.
  bool OnHover(const OoPoint& point) override;
  // Left press: the next point at the pointer becomes current and 1000 is
  // sent. On a perturbation graph every other event, on a trace graph a
  // right press, offers "Hide reference point".
  bool OnMouse(const OoMouseEvent& event) override;
  void ClipToPlotArea() override {}
  void UpdateBounds() override {}
  // In the bounds and on a point.
  bool Contains(const OoPoint& point) const override;
  bool IsSelectable() const override { return true; }
  bool IsBackground() const override { return false; }
  void EndHover() override {}
  std::string GetTypeName() const override;

  // ---------------------------------------------------------------- own slots
  // Takes the points (y empty when null) with counts of 1, then counts the
  // design points at each design point's place from the first counted index
  // on (not at kCountLimit points or more).
  virtual void SetPoints(const OoFloatArray& x, const OoFloatArray* y, int firstCounted);
  // The x or the y value of point i is missing (or absent).
  virtual bool IsPointMissing(int i) const;
  // The marker of point i: ringed when current, outlined when highlighted,
  // plain otherwise; false (nothing drawn) when its position lies outside
  // the plot area widened by 1.
  virtual bool DrawPoint(OoDC& dc, int i);

  // ---------------------------------------------------------------- points
  void SetXScale(std::shared_ptr<TScale> scale) { m_xScale = std::move(scale); }
  void SetYScale(std::shared_ptr<TScale> scale) { m_yScale = std::move(scale); }
  // i (or -1) becomes current when below the point count; false otherwise.
  bool SetCurrentPoint(int i);
  int GetCurrentPoint() const { return m_currentPoint; }
  int GetPointCount() const { return m_pointCount; }
  // The marker box of point i; (0, 0, 0, 0) when it has no place.
  OoRect GetPointBox(int i) const;
  // The first point after the current one (then from 0 up to it) whose box
  // holds the point; -1 when none.
  int NextPointAt(const OoPoint& point) const;
  // The same search starting at the current point itself (0 without one).
  int FirstPointAt(const OoPoint& point) const;
  // Every point whose box holds the point, in index order.
  std::vector<int> PointsAt(const OoPoint& point) const;
  // colours[i] when given, else the highlight colour for the current or a
  // highlighted point, else the group colour.
  OoColor GetPointColor(int i) const;
  // The kind of point i; kDesignPointColorId beyond the kinds list.
  int GetPointKind(int i) const;
  // The point's kind is a design-point kind (-2, -13 to -11), or it lies
  // beyond the kinds list.
  bool IsDesignPoint(int i) const;
  bool IsHighlighted(int i) const;

  const OoFloatArray& GetXValues() const { return m_x; }
  const OoFloatArray& GetYValues() const { return m_y; }
  const OoSortableArray<short>& GetCounts() const { return m_counts; }
  void SetKinds(const OoSortableArray<int>& kinds) { m_kinds = kinds; }
  const OoSortableArray<int>& GetKinds() const { return m_kinds; }
  void SetColors(const std::vector<OoColor>& colors) { m_colors = colors; }
  const std::vector<OoColor>& GetColors() const { return m_colors; }
  void SetHighlightMask(const OoSortableArray<bool>& mask) { m_highlightMask = mask; }
  const OoSortableArray<bool>& GetHighlightMask() const { return m_highlightMask; }
  // Point i below the list's length is drawn at its logical position
  // instead of through the scales.
  void SetStoredPositions(const OoZRArray<OoPoint>& positions) { m_storedPositions = positions; }
  const OoZRArray<OoPoint>& GetStoredPositions() const { return m_storedPositions; }
  void SetLabelValues(const OoFloatArray& values, const OoRef<OoFilter>& filter);
  const OoFloatArray& GetLabelValues() const { return m_labelValues; }
  double GetNearDistance() const { return m_nearDistance; }
  OoColor GetHighlightColor() const { return m_highlightColor; }
  void SetHighlightColor(OoColor color) { m_highlightColor = color; }
  int GetMarkerHalfSize() const { return m_markerHalfSize; }
  void SetMarkerHalfSize(int size) { m_markerHalfSize = size; }

 protected:
  // The duplicate counters, for groups that add points one by one.
  OoSortableArray<short>& MutableCounts() { return m_counts; }
  // The owning graph as a graph base; null without one.
  OoGraph* GetOwningGraph() const;
  // The owning graph's first subclass-flag byte is set.
  bool UsesNearDistance() const;
  // The point's place through the scales (x = -1 without one).
  OoPoint ScalePosition(int i) const;
  // The stored position of point i, or null.
  const OoPoint* StoredPosition(int i) const;
  // The row element name of point i in an export.
  virtual std::string ExportRowName(int i) const;
  // Writes the cells of point i between the row's begin and end.
  virtual void ExportCells(OoExportStream& stream, int i) const;

 private:
  // From start on; when wrapping, then from 0 up to start.
  int SearchFrom(const OoPoint& point, int start, bool wrap) const;
  bool BoxHolds(int i, const OoPoint& point) const;
  void CountReplicates(int firstCounted);

  OoFloatArray m_x;
  OoFloatArray m_labelValues;
  OoFloatArray m_y;
  OoZRArray<OoPoint> m_storedPositions;
  OoSortableArray<short> m_counts;
  OoSortableArray<bool> m_highlightMask;
  std::shared_ptr<TScale> m_xScale;
  OoRef<OoFilter> m_filter;
  std::shared_ptr<TScale> m_yScale;
  double m_nearDistance = 0.0;
  std::int32_t m_pointCount = 0;
  std::int32_t m_markerHalfSize = kMarkerHalfSize;
  std::int32_t m_currentPoint = -1;
  bool m_conversion = true;
  OoColor m_highlightColor;
  OoSortableArray<int> m_kinds;
  std::vector<OoColor> m_colors;
};

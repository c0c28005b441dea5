#pragma once
// TContourSet: the graphic that shows all contours of a contour graph. It
// owns the contours (TContour), draws them with one pen and label font,
// places their labels so that no two overlap, finds the contour under the
// mouse and lets the user delete a contour or set its value from a context
// menu or by a double click. It reaches the contour graph it lies on
// through OoContourSetOwner and the graph data's contour levels of the
// shown response.
//
// Labels are placed lazily: adding a contour marks them dirty and the next
// draw places them. A label's placement rectangle is the text's extent
// widened by 50 units left and right, its bottom at the anchor.
#include "drawing/elements/OoGraphic.h"
#include "factors/filters/OoFilter.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFontSpec.h"
#include "foundation/values/OoRef.h"
#include "graphs/contour/TContour.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

class OoContourSetOwner;
class OoModelGraphData;
class OoPointListCollector;

class TContourSet : public OoGraphic, public LBroadcaster {
 public:
  // The selected index after a delete, and the answer for no selection.
  static constexpr int kNoSelection = INT_MAX;
  // Context menu commands of a contour.
  static constexpr int kCommandDeleteContour = 2001;
  static constexpr int kCommandSetContourValue = 2002;
  // Units added left and right of a label's text.
  static constexpr int kLabelMargin = 50;

  // Colour ContourColor, highlight HighlightedLineColor, the contour font
  // sized for the desktop, no contours.
  TContourSet(const OoRect& bounds, const OoRef<OoFilter>& format);
  ~TContourSet() override;

  // Brush the graph's background; every contour's lines, then every
  // contour's labels (placed first when dirty).
  void Draw(OoDC& dc) override;
  // Every contour exports.
  void Export(OoExportStream& stream) const override;
  bool OnHover(const OoPoint& point) override;
  // A double click edits the editable contour under the point; a right
  // press offers "Delete contour" and "Set contour value..." with the
  // graph's items. A locked set shows nothing and takes every right press.
  bool OnMouse(const OoMouseEvent& event) override;
  void SetGraph(OoGraphicOwner* graph) override;
  // Whether a contour lies under the point.
  bool Contains(const OoPoint& point) const override;
  bool IsSelectable() const override { return true; }
  std::string GetTypeName() const override { return "Contour Set"; }

  // The contours of one traced function: one per level the collector holds,
  // named by the prefix (on the overlay graph with the level too when the
  // function's level flag is set). Nothing for an empty level list.
  void AddContours(OoPointListCollector& collector, const OoRect& plotRect, const OoFloatArray& levels,
                   const OoRef<OoFilter>& format, int functionIndex, const std::string& name);
  void AddContour(const std::shared_ptr<TContour>& contour);
  // Takes the contour out, erases the level at the selected index from the
  // graph's level list when that index is in it, tells the graph which
  // contour went (the overlay graph clears the limits of the contour's own
  // function, whatever its level) and ends the selection.
  void DeleteContour(const std::shared_ptr<TContour>& contour);
  // The first contour holding the point; none when a coordinate is INT_MAX.
  std::shared_ptr<TContour> ContourAt(const OoPoint& point) const;
  // The contour at the point; the selected index becomes its level's
  // position in the graph's level list. The holder listens to the set.
  std::shared_ptr<TContour> SelectContourAt(const OoPoint& point);
  // The first contour whose level is nearly the given one; none for a
  // missing level.
  std::shared_ptr<TContour> FindContourByLevel(double level) const;
  // With a level, advance and two contours or more: the contour of the
  // function after the last one at the level (wrapping to the first);
  // otherwise the first of the function at the level (at any level for a
  // missing one).
  std::shared_ptr<TContour> FindNextContour(int functionIndex, double level, bool advance) const;
  void ClearSelection();
  void GetLevels(OoFloatArray& levels) const;
  // The selected index when below the contour count, else kNoSelection.
  int GetSelectedIndex() const;

  // Places every label again (labels become clean).
  void PlaceLabels(OoDC& dc);
  // The contour graphs' label rule: the rectangle lies inside the plot and
  // meets no placement rectangle of the set (touching does not meet).
  bool IsLabelPlaceFree(const OoRect& rect, const OoRect& plot) const;
  // A label rectangle at a point for a text extent.
  static OoRect LabelRect(const OoPoint& point, int width, int height);

  std::size_t GetContourCount() const { return m_contours.size(); }
  const std::shared_ptr<TContour>& GetContour(std::size_t index) const { return m_contours[index]; }
  const std::vector<std::shared_ptr<TContour>>& GetContours() const { return m_contours; }
  bool AreLabelsDirty() const { return m_labelsDirty; }
  void SetLabelsDirty() { m_labelsDirty = true; }
  bool IsLocked() const { return m_locked; }
  void SetLocked(bool locked) { m_locked = locked; }
  const OoFontSpec& GetLabelFont() const { return m_labelFont; }
  const OoRef<OoFilter>& GetFormat() const { return m_format; }
  OoColor GetHighlightColor() const { return m_highlightColor; }
  OoModelGraphData* GetGraphData() const { return m_graphData; }
  void SetGraphData(OoModelGraphData* data) { m_graphData = data; }
  void SetSelectedIndex(int index) { m_selectedIndex = index; }
  // A contour was picked by a left press and follows the drag until the release.
  bool HasSelection() const { return m_hasSelection; }
  void SetHasSelection(bool on) { m_hasSelection = on; }
  // The contour graph the set lies on; null on any other graph.
  OoContourSetOwner* GetContourOwner() const;
  // Whether the graph data shows the overlay (response kind 4).
  bool ShowsOverlay() const;

 private:
  // The value dialog for the contour; true when the graph took the value.
  bool EditContour(TContour& contour);
  // Mode 102, repaint, and a rebuild of a banded graph.
  void AfterEdit();
  bool OnRightPress(const OoMouseEvent& event);

  std::vector<std::shared_ptr<TContour>> m_contours;
  int m_selectedIndex = -1;
  bool m_labelsDirty = true;
  bool m_hasSelection = false;
  bool m_locked = false;
  OoFontSpec m_labelFont;
  OoRef<OoFilter> m_format;
  OoColor m_highlightColor;
  OoModelGraphData* m_graphData = nullptr;
};

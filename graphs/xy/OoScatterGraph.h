#pragma once
// OoScatterGraph: one run-sheet column against another. Every run is a
// marker at (x value, y value), optionally with a LOESS smooth of y on x;
// the legend tells the correlation of the two columns and the current run.
// The user picks runs with the mouse: a press clears the current run, a
// rubber band toggles the markers it meets, the context menu clears or
// highlights the markers under the pointer.
//
// Everything the graph shows comes from the XYScatterGraphData the
// graph-columns view owns and shares with it (values, rows, run orders,
// axis records, LOESS options, current point, drag anchor). The graph is
// built whole by its constructor; a change it makes is announced with 1001,
// after which the view makes the graph anew.
//
// The model graph data of the base stays empty: GetGraphData answers none,
// GetScatterData the scatter data, which also holds the graph's texts.
//
// This class leaves the four highlight operations empty, so on its own it
// offers no point commands and its rubber band toggles nothing;
// OoDesignTableGraph links them to the design.
#include "drawing/elements/TPolyLine.h"
#include "foundation/values/OoFloatRange.h"
#include "graphs/xy/ReflineGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class OoPointGroup;
class TLine;
class TTransformedScale;
class XYScatterGraphData;

// The text of the out-of-range warning.
inline constexpr const char* kScatterOutsideWarning = "Warning! Some design points are outside of the graph area.";

class OoScatterGraph : public ReflineGraph {
 public:
  // Builds the frame, the point group and the scales (with the data's axis
  // records), the LOESS curve when shown, the out-of-range warning, the grid
  // lines and the reference lines. A current point the group refuses becomes
  // -1 in the data.
  OoScatterGraph(OoGraphHolder* holder, std::shared_ptr<XYScatterGraphData> data, OoRefLineInfo& lines);
  ~OoScatterGraph() override;

  // ---------------------------------------------------------------- slots
  // A left press sets the drag anchor and, inside the plot, clears the
  // current run (1000 with -1); the first drag move arms the rubber band,
  // later ones draw it; the release toggles the markers it meets and
  // broadcasts 1001; a right press opens the context menu. Reference lines
  // and the graphics under the pointer come first.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The program line, the correlation, the LOESS bandwidth when both LOESS
  // flags are set, the current run.
  void BuildLegend() override;
  // The next marker under the point after the last one told of, in the
  // status bar; nothing when no marker holds the point.
  void GetPointInfo(const OoPoint& point) override;
  std::string GetName() const override { return "Scatter Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  OoGraphData* GetTextData() const override;
  // "Graph preferences...": ResetView.
  void EditGraphPreferences() override;
  // "Graph preferences...", "Copy", the Office exports; the point items;
  // the reference-line items.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The axis ranges are the data's axis records.
  OoFloatRange GetXRange() const override;
  OoFloatRange GetYRange() const override;
  OoFloatRange GetDefaultXRange() const override;
  OoFloatRange GetDefaultYRange() const override;
  void SetXRange(double low, double high) override;
  void SetYRange(double low, double high) override;
  void ResetAxisRanges() override;

  // ---------------------------------------------------------------- own slots
  // The axis sheet on the axes of factor and response columns whose scale
  // filter has no choices; accepted, the titles and records go into the
  // data and 1001 is broadcast.
  virtual void ResetView();
  virtual bool IsPointHighlighted(int /*marker*/) const { return false; }
  virtual bool CanHighlightPoint(int /*marker*/) const { return false; }
  virtual void TogglePointHighlight(int /*marker*/) {}
  virtual void SetPointHighlight(int /*marker*/, bool /*on*/) {}
  // The base's commands, then the reference-line commands; 3005 and 3006
  // clear or highlight the markers under the point and broadcast 1001.
  // False for a command nobody takes.
  virtual bool HandleCommand(int command, const OoPoint& point);

  // The current-run lines of the legend: "X: ", "Y: " through the scales'
  // filters, "Std: " and "Run: "; nothing for -1 or an index past the
  // markers.
  void ShowPointLines(int marker);

  // ---------------------------------------------------------------- state
  const std::shared_ptr<XYScatterGraphData>& GetScatterData() const { return m_data; }
  const std::shared_ptr<OoPointGroup>& GetScatterPoints() const { return m_points; }
  const std::shared_ptr<TTransformedScale>& GetScatterXScale() const { return m_xScale; }
  const std::shared_ptr<TTransformedScale>& GetScatterYScale() const { return m_yScale; }
  double GetCorrelation() const { return m_correlation; }
  const OoFloatRange& GetColorRange() const { return m_colorRange; }
  const std::array<std::shared_ptr<TLine>, 4>& GetRubberBand() const { return m_rubberBand; }
  // A copy of the LOESS curve graphic; a polyline without points when none
  // is shown.
  const TPolyLine& GetLoessCurve() const { return m_loessCurve; }

 protected:
  void SetColorRange(const OoFloatRange& range) { m_colorRange = range; }
  // The markers whose box holds the point, in index order; none without a
  // point group.
  std::vector<int> MarkersAt(const OoPoint& point) const;

 private:
  void BuildScales();
  void AddOutOfRangeWarning();
  void BuildPointGroup();
  // Adds the smooth of y on x to the graph and answers it.
  std::shared_ptr<TSelectablePolyLine> BuildLoessCurve();
  // The drag branch of the mouse: arming, then drawing the rubber band.
  bool DragStep(const OoMouseEvent& event);
  bool ReleaseRubberBand(const OoMouseEvent& event);
  bool ShowContextMenu(const OoMouseEvent& event);
  void RemoveRubberBand();
  void StoreAxisRange(bool xAxis, const OoFloatRange& range);

  std::shared_ptr<TTransformedScale> m_xScale;
  std::shared_ptr<TTransformedScale> m_yScale;
  std::shared_ptr<OoPointGroup> m_points;
  double m_correlation;
  OoFloatRange m_colorRange;
  std::shared_ptr<XYScatterGraphData> m_data;
  std::array<std::shared_ptr<TLine>, 4> m_rubberBand;
  TPolyLine m_loessCurve;
  // The marker the status bar told of last (-1 none), so that hovering
  // again moves on to the next overlapping marker.
  int m_infoMarker = -1;
};

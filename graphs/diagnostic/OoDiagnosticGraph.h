#pragma once
// OoDiagnosticGraph: the base of the residual diagnostics graphs of a fitted
// response (normal plot, residuals against predicted values, run, factor or
// group, predicted against actual, Box-Cox, Cook's distance, leverage,
// DFFITS, DFBETAS, covariance ratio and trace). It plots one point per run
// of the analysis, maps each point back to its design row, marks and colours
// the points, adds the titles and offers the lines the kinds draw: reference
// lines, limit lines in the limit colour, the zero line, and the warning
// that some points lie outside the scales.
//
// Below it the numeric-axis bases: YFloatGraph (a numeric y axis), then
// YFloatXFloatGraph (numeric x) and YFloatXIntGraph (run numbers on x). The
// kinds are in DiagnosticGraphKinds.h.
//
// Every setting comes from the shared OoDiagGraphData: the graph type shown,
// the residual kind, the colour-by column, the axis records per type (the
// graphs keep none of their own) and the guide-line ends. A graph is built
// whole by its constructor and never rebuilt: the diagnostics view asks for
// a new one when a setting changes.
//
// Point kinds: 0 an analysed run, -13 a verification run, -11 an ignored
// run; the points come in that order.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/xy/XYGraph.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class OoLabel;
class OoPointGroup;
class TLine;
class BisectLine;

// The text of the outside-points warning.
inline constexpr const char* kOutsidePointsWarning = "Warning! Some design points are outside of the graph area.";
// Point kinds of the analysed, verification and ignored runs.
inline constexpr int kDiagAnalysedPointKind = 0;
inline constexpr int kDiagVerificationPointKind = -13;
inline constexpr int kDiagIgnoredPointKind = -11;

class OoDiagnosticGraph : public XYGraph {
 public:
  // x and y have one value per run row (the design row, 0-based standard
  // order, of the point's run). Adds the point group (highlight marks,
  // colours and kinds unless the shown type is Box-Cox), the top and right
  // plot edges and the titles of the shown type; the holder listens to the
  // graph and the point group.
  OoDiagnosticGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows, int selectedPoint,
                    std::shared_ptr<OoDiagGraphData> data);
  ~OoDiagnosticGraph() override;

  // The graph data's title of the shown type.
  std::string GetName() const override;
  // The diagnostics data are no model graph data: none here; GetDiagData.
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  const std::shared_ptr<OoDiagGraphData>& GetDiagData() const { return m_data; }

  // ---------------------------------------------------------------- interaction (DiagnosticGraphInteraction.cpp)
  // A left press clears the selection, a drag with the button down draws a
  // dashed rubber band and its release toggles the highlight of the runs it
  // crosses, a double click drops the stored guide line, a right press opens
  // the context menu.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The base's items, then (but for the Box-Cox plot) "Clear Point(s)",
  // "Highlight Point(s)", "Add Comment" and "Edit Comment" as the runs of the
  // points under the position allow.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // At the position of the last context menu.
  bool OnCommand(int command) override;
  bool OnCommand(int command, const OoPoint& point);
  // The status text of the next point under the position.
  void GetPointInfo(const OoPoint& point) override;
  // "Graph preferences...": the base's, then ResetView.
  void EditGraphPreferences() override;
  // The axis sheet on copies of the shown type's editable axis records
  // (titled "X Axis" and "Y Axis", with the x and y title texts); accepted,
  // the titles and records go back into the graph data and the view changes.
  virtual void ResetView();
  // Every point whose marker box holds the position, in index order.
  std::vector<int> PointsUnder(const OoPoint& point) const;

  // ---------------------------------------------------------------- legend (DiagnosticGraphLegend.cpp)
  // The header and notes, the colour-by section and the selected point.
  void BuildLegend() override;

  // ---------------------------------------------------------------- own slots
  // The ends of a movable guide line; false (both (0, 0)) without one.
  virtual bool GetGuideLineEnds(OoPoint& first, OoPoint& second) const;
  // The x (y) axis is numeric and offered in the axis preferences.
  virtual bool HasEditableXAxis() const { return false; }
  virtual bool HasEditableYAxis() const { return true; }
  // The y values (the x values of the normal plot) are residuals.
  virtual bool IsResidualGraph() const { return false; }
  // With the ShowGraphWarnings preference on and some point outside the
  // ranges of the scales: the warning at the anchor, which then moves 295
  // down. The first anchor is the middle of the x range, 20 below the top of
  // the y range.
  virtual void AddOutsideWarning();
  // The number formats of a selected point's values.
  virtual void GetXFormat(OoFormat& format) const = 0;
  virtual void GetYFormat(OoFormat& format) const = 0;

  // ---------------------------------------------------------------- state
  const OoZRArray<int>& GetRunRows() const { return m_runRows; }
  int GetSelectedPoint() const { return m_selectedPoint; }
  OoColor GetLimitColor() const { return m_limitColor; }
  const OoFloatRange& GetColorRange() const { return m_colorRange; }
  const OoPoint& GetWarningAnchor() const { return m_warningAnchor; }
  bool GetCurvatureNote() const { return m_curvatureNote; }
  void SetCurvatureNote(bool on) { m_curvatureNote = on; }
  bool GetStudentizedFailure() const { return m_studentizedFailure; }
  void SetStudentizedFailure(bool on) { m_studentizedFailure = on; }
  const std::array<std::shared_ptr<TLine>, 4>& GetRubberBand() const { return m_rubberBand; }
  const std::shared_ptr<OoLabel>& GetXAxisTitle() const { return m_xAxisTitle; }
  const std::shared_ptr<OoLabel>& GetYAxisTitle() const { return m_yAxisTitle; }
  const std::shared_ptr<OoLabel>& GetTitle() const { return m_title; }

  // The number format of a scale with one more digit; General without the scale.
  static OoFormat ScaleFormatPlusDigit(const TScale* scale);

 protected:
  // The program-name line, the legend title, the curvature note; the residual notes.
  void AddLegendHeader();
  void AddResidualNotes();
  // The values of the points.
  const OoFloatArray& GetPointX() const;
  const OoFloatArray& GetPointY() const;

 private:
  OoZRArray<int> m_runRows;
  std::shared_ptr<OoDiagGraphData> m_data;
  std::shared_ptr<OoLabel> m_xAxisTitle;
  std::shared_ptr<OoLabel> m_yAxisTitle;
  std::shared_ptr<OoLabel> m_title;
  int m_selectedPoint = -1;
  OoColor m_limitColor;
  std::array<std::shared_ptr<TLine>, 4> m_rubberBand;
  OoFloatRange m_colorRange;
  OoPoint m_warningAnchor;
  bool m_curvatureNote = true;
  bool m_studentizedFailure = false;
  OoPoint m_menuPoint;
  // The point the last status text told of.
  int m_hoverPoint = -1;

  void RemoveRubberBand();
  void DrawRubberBand(const OoPoint& current, const OoPoint& press);
  void ToggleRunsCrossing(const OoRect& band);
  void SetRunsHighlighted(const OoPoint& point, bool on);
  void EditRunComment(const OoPoint& point);
  void AddColorBySection();
  void AddColorByValueSection();
  void AddSelectedPointSection();
};

// A numeric y axis: a TScale with five ticks in the format "0.00" fitted to
// its tick labels, or "0.00E+00" for values whose larger magnitude is at most
// 0.01 or at least 100000.
class YFloatGraph : public OoDiagnosticGraph {
 public:
  YFloatGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows, int selectedPoint,
              std::shared_ptr<OoDiagGraphData> data);

  void GetYFormat(OoFormat& format) const override { format = ScaleFormatPlusDigit(GetYScale().get()); }

  // The range of the y values, widened by shown type: ±3 for the residual
  // graphs (types 1, 2, 6) unless the residuals are raw; 0 and 1 for Cook's
  // distance and leverage; 1 for the covariance ratio; ±1 for DFFITS and
  // DFBETAS; 0 for the covariance trace; made usable for every other type.
  OoFloatRange GetDefaultYRange() const override;
  // The outlier limit of the residual kind: none (missing) for raw
  // residuals, 3 for internally studentized ones, and for externally
  // studentized ones the two-sided t value of SignificanceThreshold / n with
  // residual df - 1 degrees of freedom (n points), 3.5 when that is missing.
  double GetOutlierLimit(int residualKind) const;
  // A black line across the plot at y, DefaultLineWidth + 10 wide, with its
  // value beside it when the data's value labels are on. A y outside the y
  // scale's range widens the range, on the scale and in the stored y axis
  // record of the shown type.
  std::shared_ptr<BisectLine> AddHorizontalLine(double y);
  // A horizontal line in the limit colour bound to the colour preference
  // (35 "Diagnostic Limit", 34 "DFFITS/DFBETAS Limit"); the holder listens.
  std::shared_ptr<BisectLine> AddLimitLine(double y, bool usePreference, int colorPreference);
  std::shared_ptr<BisectLine> AddZeroLine() { return AddHorizontalLine(0.0); }
  // The y (x) axis record of the shown type for the data range in the
  // format (kind 2, reset), applied to the y (x) scale.
  void ApplyYSettingsFor(const OoFloatRange& range, const OoFormat& format);
  void ApplyXSettingsFor(const OoFloatRange& range, const OoFormat& format);

 protected:
  // The residual kind GetDefaultYRange widens for; the data's effective
  // kind until a residual graph sets the kind it shows.
  int m_residualKind = 0;
  // Switches a scale to "0.00E+00" when the larger magnitude of the range's
  // ends is at most 0.01 or at least 100000.
  static void UseScientificFormatFor(TScale& scale, const OoFloatRange& range);
  // A value axis over the points' values: their range (made usable when an
  // end is missing), five ticks, "0.00" labels or the scientific format.
  static void SetValueScaleRange(TScale& scale, const OoFloatArray& values);
};

// A numeric x axis, set up like the y axis of YFloatGraph.
class YFloatXFloatGraph : public YFloatGraph {
 public:
  YFloatXFloatGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows, int selectedPoint,
                    std::shared_ptr<OoDiagGraphData> data);

  void GetXFormat(OoFormat& format) const override { format = ScaleFormatPlusDigit(GetXScale().get()); }
};

// Run numbers on x: a TIntegralScale over the x values, or over the run rows
// plus 1 when there are fewer x values than run rows.
class YFloatXIntGraph : public YFloatGraph {
 public:
  YFloatXIntGraph(OoGraphHolder* holder, OoFloatArray x, OoFloatArray y, OoZRArray<int> runRows, int selectedPoint,
                  std::shared_ptr<OoDiagGraphData> data);

  void GetXFormat(OoFormat& format) const override;
};

// A number format from its pattern text ("0.00", "0.00E+00", "General").
OoFormat DiagFormat(const char* text);

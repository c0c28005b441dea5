#pragma once
// OoResponseLineGraph: the base of the model graphs that plot the predicted
// response along one factor: the one-factor, interaction, two-component
// mixture and simple-sample graphs (ResponseLineGraphKinds.h). The x axis
// carries the factor on axis slot 0 (a continuous scale for a numeric
// factor, one place per level for a categoric one, the run number for the
// simple sample), the y axis the response in the data's response kind. It
// draws one prediction line, or one per shown level of the factor on slot 1
// (the line factor of the interaction graph), the interval bands or least
// significant difference (LSD) bars the preferences ask for, the prediction
// points, the design points, a marker at the current setting in the holder
// layouts 1 to 3, and warnings that say what the drawing leaves out. The
// numbers behind the lines and intervals come from its OoIntervalData.
//
// Everything is built in the constructor; an edit made through the graph
// goes into the graph data and the graph broadcasts 1001, after which its
// owner makes a new graph.
//
// Pairwise mode: LSD bars are shown, UseAverageLSD is off and the data's
// selected point names a prediction point; each bar then tests the
// difference from that point, and the line itself is not drawn.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "drawing/elements/TPolyLine.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/OoLineSeries.h"
#include "graphs/xy/ReflineGraph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAxisSettings;
class OoFactor;
class OoFactorSettings;
class OoFn;
class OoIntervalData;
class OoModelGraphData;

// A curve or band edge of a response line graph: every unbroken run of a
// solid curve in one colour is one stroke; a dashed or many-coloured one is
// drawn segment by segment, as any TPolyLine.
//
// Its export writes the computed values of its vertices (given in display
// units) where they are known, not the values its logical positions map
// back to, which are only as fine as a logical unit.
class TResponseCurve : public TPolyLine {
 public:
  using TPolyLine::TPolyLine;
  void Draw(OoDC& dc) override;
  void Export(OoExportStream& stream) const override;
  // One x and one y per vertex; other sizes are not used.
  void SetVertexValues(OoFloatArray xs, OoFloatArray ys);

 private:
  OoFloatArray m_xs;
  OoFloatArray m_ys;
};

class OoResponseLineGraph : public ReflineGraph {
 public:
  // The points of a curve along a numeric factor.
  static constexpr int kCurvePoints = 200;
  // The distance between stacked warnings.
  static constexpr int kWarningStep = 295;

  // Computes and draws everything. The model is the response's function
  // (not owned, may be null); the reference lines outlive the graph.
  // std::invalid_argument without graph data.
  OoResponseLineGraph(OoGraphHolder* holder, const OoFn* model, std::shared_ptr<OoModelGraphData> data,
                      OoRefLineInfo& lines);
  ~OoResponseLineGraph() override;

  // ---------------------------------------------------------------- slots
  std::string GetName() const override = 0;
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // The title, the design points and intervals, the axis factors, the other
  // factors, the interaction lines, the pairwise comparisons of a selected
  // prediction point and the adjustment notes (OoResponseLineGraphLegend.cpp).
  void BuildLegend() override;
  // Reference lines first; a left press elsewhere clears a selected point
  // (1000 with -1), a right press shows the context menu.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The graph's commands first, then the reference lines'; 3003 opens the
  // axes sheet of the kind, 3005 and 3006 clear or highlight the design
  // points at the menu's point.
  bool OnCommand(int command) override;
  // The graph's items, the design-point items, the reference-line items.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // Ends the selection, then the axes sheet of the kind: the interaction
  // lines, the two components' axes, EditNumericAxes or EditAxes.
  void EditGraphPreferences() override;
  // The factor-space point and the response value under the point: of a
  // design or prediction point, a curve or band, or an I-beam's nearer end.
  OoLineSeries DeviceToData(const OoPoint& point) override;
  // "X1" (12, 0) with an x factor, "X2" (12, 1) with a line factor.
  void GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                        const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) override;
  // Scales, lines, intervals, points, warnings and flags.
  void BuildContent() override;
  bool ShowsReferencePoint() const override { return true; }
  // For a numeric x factor its record's shown range goes back to its design
  // range; so does the response record of the current y range.
  void ResetAxisRanges() override;
  OoFloatRange GetXRange() const override;
  OoFloatRange GetYRange() const override;
  // The design range of a numeric x factor's record; both ends missing
  // otherwise.
  OoFloatRange GetDefaultXRange() const override { return GetXDesignRange(); }
  OoFloatRange GetDefaultYRange() const override;
  // The shown range of a numeric x factor's record; nothing otherwise.
  void SetXRange(double low, double high) override;
  // The shown range of the response record.
  void SetYRange(double low, double high) override;

  OoFloatRange GetXDesignRange() const;

  // ---------------------------------------------------------------- points and names
  // The (x level, line) of a prediction point index, counting the shown
  // lines and within them the shown x levels; a numeric x factor's high
  // level is the last point of its line. (0, 0) past the shown points.
  std::pair<int, int> GetLevelPair(int index) const;
  // "A2", "A+", "A1,B-": the x factor's letter with its sign or level
  // number, then with several lines the line factor's.
  std::string GetPointName(int xLevel, int line) const;
  // Pairwise mode (see above).
  bool IsPairwise() const;
  // The selected point index names a prediction point.
  bool IsSelectedInPredictionBlock() const;

  // ---------------------------------------------------------------- the kinds' parts
  // The line factor's title as the x2Axis element's default, shown at the
  // warning anchor (interaction graph only).
  void AddInteractionSubtitle();
  // B-, B+ or B1, B2, ... beside each shown line at the first shown x level.
  void AddLineLabels();
  // One legend line per line level (interaction graph only).
  void AddInteractionLegend();
  // The sheet over the x axis, the response axis and the "Interaction
  // Lines" page; on OK the records, texts and shown levels are stored and
  // 1001 is broadcast. Cancel changes nothing.
  void EditInteractionLines();
  // The sheet over the response axis and the numeric x factor's axis; on
  // OK both records, their texts and the response format are stored and
  // 1001 is broadcast. Cancel changes nothing.
  void EditNumericAxes();
  // The sheet over the response axis and, for a categoric x factor, the "X
  // Axis Lines" choice of its shown levels (the simple sample: the response
  // axis only); on OK stored as above, the levels into the graph data.
  void EditAxes();
  // The interval lines of the legend: "Too many bars to display average
  // LSD", then "95% CI Bands" and the others shown; true when one was added.
  bool AddIntervalLegend();
  // The LSD and interval lines of prediction point (x point, line): the
  // average LSD, or the points that differ significantly from it and those
  // that do not; then each band kind's interval. True.
  bool AddPairwiseComparisons(int xPoint, int line);

  // The sheet over the two components' axes and the response axis; on OK
  // the records and texts are stored, a moved first range is fitted to its
  // partner and 1004 is broadcast, then 1001. Cancel changes nothing.
  void EditTwoComponentAxes();

  // ---------------------------------------------------------------- state
  const std::shared_ptr<OoIntervalData>& GetIntervalData() const { return m_intervals; }
  const OoFn* GetResponseModel() const { return m_responseModel; }
  int GetXFactor() const { return m_xFactor; }
  int GetLineFactor() const { return m_lineFactor; }
  int GetPointsPerLine() const { return m_pointsPerLine; }
  int GetXLevelCount() const { return m_xLevelCount; }
  int GetLineCount() const { return m_lineCount; }
  int GetShownXLevels() const { return m_shownX; }
  int GetShownLines() const { return m_shownLines; }
  bool IsXNumeric() const { return m_xNumeric; }
  bool IsLineFactorNumeric() const { return m_lineNumeric; }
  bool IsInteraction() const { return m_interaction; }
  bool ArePredictionsAdjusted() const { return m_predictionsAdjusted; }
  const OoFloatRange& GetXRangeOfLines() const { return m_xRange; }
  const OoFloatRange& GetLineRange() const { return m_lineRange; }
  const OoFloatRange& GetYDataRange() const { return m_yRange; }
  const OoFloatArray& GetPointX() const { return m_pointX; }
  const OoFloatArray& GetPointY() const { return m_pointY; }
  const OoFloatArray& GetPointLineValues() const { return m_pointLine; }
  const OoSortableArray<int>& GetPointStatus() const { return m_pointStatus; }
  int GetPredictionPointCount() const { return m_predictionPoints; }
  // The warnings shown, with the anchors they were placed at.
  const std::vector<std::pair<std::string, OoPoint>>& GetWarnings() const { return m_warnings; }

 protected:
  void InitGraph();
  void BuildXScale();
  // Line -1 is the single line (index 0).
  void BuildNumericLine(int line);
  void BuildCategoricLine(int line);
  void AddReferenceLine();
  void AddPredictionPoints();
  // The y range of the design points drawn.
  OoFloatRange AddDesignPoints();
  void AddInteractionWarning();
  void AddTruncationWarning();
  // A warning label at the anchor, which then moves down.
  void AddStackedWarning(const std::string& text);

 private:
  // The factor's level names joined by "|", as the interaction-lines record
  // lists them; empty without a factor.
  static std::string JoinLevelNames(const OoFactor* factor);
  // The lines' numbers into the interval data.
  void ComputeLines();
  bool IsLevelShown(int factor, int level) const;
  int CountShownLevels(int factor, int count) const;
  // The line factor's value on line j: its level for a categoric factor,
  // coded high for j > 0 and coded low otherwise.
  double LineValue(int line) const;
  double CodedLow(int factor) const;
  double CodedHigh(int factor) const;
  // The response model at the point; missing without one.
  double Predict(const OoFloatArray& point) const;
  // The prediction at the interval data's reference point; missing for the
  // average LSD.
  double ReferencePrediction() const;
  int XPosition(double x) const;
  int YPosition(double y) const;
  // An I-beam of the kind at point i of line li; kind 0 sets the
  // truncation flag and widens beams that miss the reference prediction.
  void AddBeam(int kind, int point, int line, int li, const OoPoint& centre, double reference);
  // The red cross (or, held at -2, the mean line) at the current setting.
  void AddSettingMarker(int line, int li);
  void AddSettingCross(double x, double y);
  bool IsHeldLine(int line) const;
  void AddContentWarnings(const OoFloatRange& designRange);
  void AddPointGroup();
  std::string FactorLetter(int factor) const;
  OoFloatArray ReferencePoint() const;

  // The line index of a curve or band from its colour; -1 when none matches.
  int LineOfColor(OoColor color) const;
  // The response format chosen in a sheet's response axis record.
  void StoreResponseFormat(const OoAxisSettings& record);

  const OoFn* m_responseModel = nullptr;
  OoFactorSettings* m_settings = nullptr;
  OoPoint m_menuPoint;
  OoRect m_pointGroupRect;
  OoFloatRange m_yRange;
  std::shared_ptr<OoIntervalData> m_intervals;
  bool m_predictionsAdjusted = false;
  OoFloatArray m_pointX;
  OoFloatArray m_pointLine;
  OoFloatArray m_pointY;
  OoSortableArray<int> m_pointStatus;
  OoSortableArray<bool> m_pointHighlighted;
  OoZRArray<OoColor> m_pointColor;
  int m_predictionPoints = 0;
  int m_pointsPerLine = kCurvePoints;
  bool m_xNumeric = true;
  bool m_lineNumeric = true;
  int m_xFactor = -1;
  int m_lineFactor = -1;
  int m_xLevelCount = 0;
  int m_lineCount = 1;
  OoFloatRange m_xRange;
  OoFloatRange m_lineRange;
  int m_shownX = 0;
  int m_shownLines = 1;
  OoPoint m_warningAnchor;
  bool m_interaction = false;
  bool m_outsideConstraints = false;
  bool m_lsdTruncated = false;
  bool m_predictionMissing = false;
  std::vector<std::pair<std::string, OoPoint>> m_warnings;
};

// Makes text the default of the data's text element (both keys 0); the
// shown text follows unless the user changed it.
void SetGraphDefaultText(OoModelGraphData& data, int element, const std::string& text);

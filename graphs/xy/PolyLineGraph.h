#pragma once
// PolyLineGraph: the XY graph of one curve per factor through a common
// reference point. The x axis is the deviation of the factor from the
// reference point, the y axis the quantity the model graph data shows. The
// curves are computed before the graph is made and handed in as a
// PolyLineCurveSet; the graph turns them into scales, selectable curves with
// arrowheads where they leave the plot, end labels, warnings and a legend.
// The perturbation and trace graphs derive from it and run the common tail
// (BuildCurves, grid lines, reference point marker, titles, the reference
// lines) in their constructors.
//
// Where a curve crosses the plot border, the crossing C is followed by two
// strokes of 150 units at +/- 30 degrees about the curve's direction: C, W1,
// C, W2, C in the curve's point list. The segments joining the border points
// of a curve that left the plot and came back are flagged; a selected curve
// draws them black.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"
#include "graphs/xy/ReflineGraph.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoAxisSettings;
class OoFn;
class OoGraphData;
class TPolyLine;

// The curves of a poly-line graph, one entry per factor; curve i of every
// array belongs to the same factor.
struct PolyLineCurveSet {
  OoFloatArrayArray deviations;
  // Missing where no value could be computed.
  OoFloatArrayArray responses;
  OoStringArray names;
  OoStringArray letters;
  std::string title;
  // "Perturbation", "Trace (Cox)", "Trace (Piepel)", "Trace (Orthogonal)".
  std::string kindName;
  // One value per design factor (trace graphs only).
  OoFloatArray referencePoint;
  // 0 Cox, 1 Piepel, 2 orthogonal (trace graphs only).
  int traceKind = 0;
  // ECoding of the x values: 1 coded, 2 L_Pseudo, 4 U_Pseudo.
  int coding = 1;
};

// Whether the response carries an output transform, and whether some curve
// has no value at one end of its range: together, on the original scale, a
// poly-line graph cannot be drawn and asks for the transformed scale.
bool CarriesTransform(const OoFn* response);
bool HasCurveWithoutRange(const PolyLineCurveSet& curves);

// The command of the context menu item "Show reference point".
inline constexpr int kCommandShowReferencePoint = 1233;

// The distinct points where the segment from p to q meets the border of the
// plot, in order from p; a segment through a corner alone meets it once.
std::vector<OoPoint> PlotSegmentCrossings(const OoRect& plot, const OoPoint& p, const OoPoint& q);

// The text of a graph text element and its second stored string (its default).
std::pair<std::string, std::string> GetGraphTextPair(OoGraphData& data, int element);

class PolyLineGraph : public ReflineGraph {
 public:
  // The reference-line part over the lines, the curve set copied, the holder
  // listening, the top and right edges; the curve set's title becomes the
  // text of graph text element 0.
  PolyLineGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves, std::shared_ptr<OoModelGraphData> data,
                OoRefLineInfo& lines, bool modelGraph);
  ~PolyLineGraph() override;

  // ---------------------------------------------------------------- own slots
  // The scales, the curves with their arrowheads, labels and end values,
  // the labels-drawn flags and the warnings.
  virtual void BuildCurves(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses);
  virtual int GetResponseAxisKey() const;
  // The title (the curve family), the deviation title on x and the
  // response title on y.
  virtual void AddAxisTitles();
  virtual bool OffersReferencePoint() const { return false; }

  // ---------------------------------------------------------------- base slots
  // Unless a reference line is hit, the base routing first; then a left
  // press selects the curve under it (1001), a right press in the plot
  // opens the context menu.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  bool OnMouseMove(const OoPoint& point) override;
  void BuildLegend() override;
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  // The base's part, then the preferences sheet over the two axis records;
  // on OK the axis titles and both records are stored and 1001 is sent.
  void EditGraphPreferences() override;
  // 1233 turns ShowReferencePoint on and sends 1001; the others go to the
  // graph base and then to the reference lines.
  bool OnCommand(int command) override;
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The y value of the curve under the point at its x (missing off every curve).
  OoLineSeries DeviceToData(const OoPoint& point) override;
  // Row 12 "Deviation": the x value at the point, over a curve.
  void GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                        const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) override;
  bool ShowsReferencePoint() const override { return false; }
  // The scales' ranges, the records' automatic ranges, and the shown ranges
  // written into the records.
  void ResetAxisRanges() override;
  OoFloatRange GetXRange() const override;
  OoFloatRange GetYRange() const override;
  OoFloatRange GetDefaultXRange() const override;
  OoFloatRange GetDefaultYRange() const override;
  void SetXRange(double low, double high) override;
  void SetYRange(double low, double high) override;

  // The response function evaluated at the point, shown as a one-point
  // group at deviation 0.
  void AddReferencePointMarker(const OoFn* response, const OoFloatArray& point);

  const std::shared_ptr<TPolyLine>& GetSelectedCurve() const { return m_selectedCurve; }
  const PolyLineCurveSet& GetCurves() const { return m_curves; }
  const OoStringArray& GetCurveNames() const { return m_curveNames; }
  const OoStringArray& GetCurveLetters() const { return m_curveLetters; }
  int GetPolyLineKind() const { return m_polyLineKind; }
  const OoFloatRange& GetResponseRange() const { return m_responseRange; }
  bool IsModelGraph() const { return m_modelGraph; }
  // The texts of the warnings shown, in order.
  const std::vector<std::string>& GetWarnings() const { return m_warnings; }

 protected:
  void SetPolyLineKind(int kind) { m_polyLineKind = kind; }
  // A derived graph that draws its own curves names the one selected.
  void SetSelectedCurve(std::shared_ptr<TPolyLine> curve) { m_selectedCurve = std::move(curve); }
  // The common tail of the derived constructors.
  void BuildGraph(int kind, const OoFn* response, const OoFloatArray& referencePoint);

 private:
  struct CurveBuild;
  // One curve o of the set: its points, clipped with arrowheads, its labels
  // and its end values; false when it is not drawn.
  bool AddCurve(CurveBuild& build, std::size_t o);
  void AddCurveWarnings(const CurveBuild& build);
  void MakeScales(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses);
  void GetAxisRecords(OoAxisSettings& x, OoAxisSettings& y) const;
  std::shared_ptr<TPolyLine> CurveAt(const OoPoint& point);

  std::shared_ptr<TPolyLine> m_selectedCurve;
  OoStringArray m_curveNames;
  OoStringArray m_curveLetters;
  int m_polyLineKind = 0;
  PolyLineCurveSet m_curves;
  OoFloatRange m_responseRange;
  bool m_modelGraph = false;
  std::vector<std::string> m_warnings;
};

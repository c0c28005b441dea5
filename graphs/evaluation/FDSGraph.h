#pragma once
// FDSGraph: the fraction-of-design-space graph of a design evaluation. Its
// one curve "FDS" gives, for every fraction of the design space from 0 to 1,
// the plotted error (standard error, variance or tolerance multiplier) not
// exceeded over that fraction. The precision asked for, the half-width d of
// the error type shown, is drawn as a horizontal line at the threshold
// d / (t s) and a vertical line where the curve reaches it; a click or drag
// in the plot moves the threshold and writes the matching d back into the
// FDS settings (1011, then 1001 for the rebuild).
//
// The graph keeps its x axis in the graph data's FDS x-axis record, clipped
// to 0..1, and its y axis in the response axis record of key kind + 2
// (kind + 6 with the variance switch), so that each error type and switch
// keeps its own range, title and format. The threshold and the fraction live
// in the graph data: a graph made later from the same data finds them.
#include "foundation/values/OoZRArray.h"
#include "graphs/xy/PolyLineGraph.h"

#include <memory>
#include <string>
#include <vector>

class FDSGraphData;
class OoGraphHolder;
class OoModelGraphData;
class OoRefLineInfo;
class TLine;
class TPolyLine;

// The help topic of the FDS graph.
inline constexpr int kFdsGraphHelpId = 10811;

// The logical points of a curve, copied.
OoZRArray<OoPoint> CopyPolyLinePoints(const TPolyLine& curve);

// The curve set from the FDS data (BuildFDSCurveSet), the graph over it, the
// curve set dropped; the FDS data becomes the graph data's. Null without
// graph data or FDS data. The caller owns the graph.
OoGraph* CreateFDSGraph(OoGraphHolder* holder, const std::shared_ptr<OoModelGraphData>& data,
                        const std::shared_ptr<FDSGraphData>& fds, OoRefLineInfo& lines);
// The FDS builder of the graphs exported by name (SetFdsGraphBuilder).
void InstallFDSGraph();

class FDSGraph : public PolyLineGraph {
 public:
  // The poly-line part as a model graph, then the curves with the threshold
  // and fraction lines, the titles and the reference lines, in that order.
  FDSGraph(OoGraphHolder* holder, const PolyLineCurveSet& curves, std::shared_ptr<OoModelGraphData> data,
           std::shared_ptr<FDSGraphData> fds, OoRefLineInfo& lines);
  ~FDSGraph() override;

  // ---------------------------------------------------------------- mouse
  // Unless a reference line is hit, the graphic under the point first. A
  // double click is refused; a drag is a press unless a reference line is
  // being dragged; a press on a reference line and every other kind go to
  // the bases. A press in the plot (with the curve and the interval switch)
  // reads the threshold and fraction off the curve where the pointer is
  // nearer to it vertically or horizontally, stores d = t x threshold x s
  // for the error type (1011) and asks for the rebuild (1001). Elsewhere the
  // threshold and fraction are cleared with both lines, and 1001 is sent
  // when both had been set.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The FDS graph does not zoom by the wheel.
  bool OnMouseWheel(const OoMouseEvent& /*event*/, const OoPoint& /*point*/) override { return false; }
  // In the plot the cross cursor and the point information (a reference
  // line under the pointer takes the hover); outside the arrow, unless a
  // graphic took the hover.
  bool OnMouseMove(const OoPoint& point) override;
  // The program name, the error summary, the region and its size, the
  // critical t with d and s, and the fraction and threshold reached. Sets
  // the holder's legend value to 2 first.
  void BuildLegend() override;
  std::string GetName() const override { return "FDS"; }
  int GetHelpId() const override { return kFdsGraphHelpId; }
  // The graph preferences sheet over the FDS x-axis record and the y
  // record (run by "Graph preferences..."): on OK the records and axis
  // titles are stored, the x format becomes the math preference FDSFormat
  // (saved), the interval switch follows a changed variance switch; 1011,
  // then 1001.
  void EditGraphPreferences() override;
  // One row (12, 0) named by the switches and the error type ("SE Mean" ...
  // "TI Multiplier" with the interval switch, "Var Mean" ... "Var Diff" with
  // the variance switch alone): the fraction at the pointer.
  void GetPointInfoRows(const OoFloatArray& factors, const std::shared_ptr<OoFlagInfo>& record,
                        const OoMouseEvent& event, std::vector<OoFlagRowKey>& rows) override;

  // ---------------------------------------------------------------- axis ranges
  // Both records' shown ranges back to their automatic ranges.
  void ResetAxisRanges() override;
  // The records' shown ranges (not the scales').
  OoFloatRange GetXRange() const override;
  OoFloatRange GetYRange() const override;
  OoFloatRange GetDefaultXRange() const override;
  OoFloatRange GetDefaultYRange() const override;
  // Clipped to 0..1.
  void SetXRange(double low, double high) override;
  // Ignored while the x range is exactly 0 to 1.
  void SetYRange(double low, double high) override;

  // ---------------------------------------------------------------- build
  // The scales, the curve, the threshold (d / t / s, squared with the
  // variance switch) and the fraction where the curve reaches it, with
  // their lines.
  void BuildCurves(const PolyLineCurveSet& curves, const OoFloatArrayArray& responses) override;
  // Error type + 2, or + 6 with the variance switch.
  int GetResponseAxisKey() const override;
  // The curve set's kind as title, "Fraction of (Paired) Design Space" on x,
  // the FDS quantity on y.
  void AddAxisTitles() override;

  const std::shared_ptr<FDSGraphData>& GetFdsData() const { return m_fds; }
  // The horizontal line at the threshold and the vertical one at the
  // fraction; null when not drawn.
  const std::shared_ptr<TLine>& GetThresholdLine() const { return m_thresholdLine; }
  const std::shared_ptr<TLine>& GetFractionLine() const { return m_fractionLine; }
  // 0 to max(1, the plotted maximum relative variance).
  OoFloatRange DefaultYRange() const;

 private:
  // A copy of the y record (created with the default y range).
  OoAxisSettings YRecord() const;
  // Threshold and fraction read off the curve at a point in the plot.
  void ReadCurveAt(const OoPoint& point, double& fraction, double& threshold) const;
  void RemoveFdsLines();

  std::shared_ptr<FDSGraphData> m_fds;
  std::shared_ptr<TLine> m_thresholdLine;
  std::shared_ptr<TLine> m_fractionLine;
};

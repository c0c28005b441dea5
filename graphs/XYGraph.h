#pragma once
// XYGraph: the base of the graphs with axis scales in the plot area (line,
// contour, diagnostic and effects graphs). It repaints parts of itself
// through its holder and gives dragged graphics a drawing context on its
// cell of the pane.
#include "graphs/OoGraph.h"

class TScale;

class XYGraph : public OoGraph {
 public:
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

  static OoPoint GetDefaultTitlePosition() { return {5500, 1000}; }
  static OoPoint GetXAxisTitlePosition() { return {5500, 9200}; }
  static OoPoint GetYAxisTitlePosition() { return {500, 4500}; }

 private:
  std::shared_ptr<TScale> m_xScale;
  std::shared_ptr<TScale> m_yScale;
};

// Fixed anchors of the contour, two-categoric and mixture graphs.
inline OoPoint GetContourTitlePosition() { return {5500, 950}; }
inline OoPoint GetMixtureApexLabelPosition() { return {5500, 300}; }
inline OoPoint GetMixtureBaseLabelPosition() { return {5500, 9000}; }
inline OoPoint GetMixtureLeftLabelPosition() { return {2000, 8600}; }
inline OoPoint GetMixtureRightLabelPosition() { return {9040, 8600}; }

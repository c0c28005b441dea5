#pragma once
// OoEffectsGraphBase: the common base of the three graphs of the effects
// view: the normal plot, the half-normal plot and the Pareto chart. Each
// plots the effects of the terms of a factorial analysis held in an
// OoEffectsGraphData and lets the user pick the model's terms by clicking
// points or bars, by dragging a rectangle over them or through a popup menu;
// the selection lives in a ModelSelector shared with the effects view.
//
// The base builds what the three share (titles, legend, error-estimate
// points, the labelled effect points, the rubber band), routes the mouse
// and the messages, and leaves eight added slots to the plots: the guide
// line (made and placed), the scales, the limit lines, the bars, the effect
// axis settings, the preference sheet and the information rows.
//
// Plot kinds (the data's graphKind): 0 normal plot, 1 half-normal plot, 2
// Pareto chart. Point i of the effect points is master term i of the
// selector, as entry i of the data's arrays.
//
// A graph is built whole by its subclass's constructor (which calls
// Rebuild) and never rebuilt in place: the view makes a new one after view
// message 256. It listens to itself, to its points and to its bars, so
// that every 1003 (selection changed) reaches ListenToMessage (OnMessage).
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/xy/XYGraph.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ModelSelector;
class OoBars;
class OoEffectsGraphData;
class TDiscreteScale;
class TLabeledPointGroup;
class TLine;
class TScale;

// The view message that has the effects view compute the analysis again and
// make its graphs anew.
inline constexpr std::uint32_t kViewMsgRecomputeEffects = 256;

class OoEffectsGraphBase : public XYGraph {
 public:
  static constexpr int kNormalPlot = 0;
  static constexpr int kHalfNormalPlot = 1;
  static constexpr int kParetoChart = 2;

  // Stores the selector and the data, listens to its own broadcaster and
  // shows "%d terms selected" with the selector's selected term count.
  OoEffectsGraphBase(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                     std::shared_ptr<ModelSelector> selector);
  ~OoEffectsGraphBase() override;

  // ---------------------------------------------------------------- graph slots
  // 1003: repaints; with RecalcSelection the view is asked to compute again
  // (256), otherwise the guide line and the points follow the selection;
  // the legend is built again (not on the Pareto chart). 1012: the
  // selector's rule again, and a repaint of the points or bars when that
  // changed the selection.
  void OnMessage(std::uint16_t id, void* parameter) override;
  // The graphics first; then presses, the rubber band over points and bars
  // and the right-press menus of a term, of information rows or of the graph.
  bool OnMouseEvent(const OoMouseEvent& event) override;
  void BuildLegend() override;
  // The status text of the term under the point, or "Error estimate".
  void GetPointInfo(const OoPoint& point) override;
  // The effects data are no model graph data: none here; GetEffectsData.
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  // The base's items, "Graph preferences..." (3003) among them.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // The graph's handling; 3003 also runs EditPreferences.
  bool OnCommand(int command) override;

  // ---------------------------------------------------------------- added slots
  // The guide line, added to the graph; empty where the plot has none.
  virtual std::shared_ptr<TLine> MakeGuideLine() = 0;
  // The guide line's ends and turning point for the fitted values (each
  // effect with its probability); the outputs come in as (0, 0).
  virtual void PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& pivot, const OoFloatArray& effects,
                              const OoFloatArray& probabilities) = 0;
  // Makes and adds the effect scale and the probability or rank scale.
  virtual void BuildScales() = 0;
  virtual void AddLimitLines() {}
  virtual void AddBars() {}
  // The effect axis record for the range, applied to the effect scale.
  virtual void ApplyEffectAxisSettings(const OoFloatRange& range) = 0;
  // The effects preference sheet on the effect axis record; accepted, the
  // record and its title go into the data and the view computes again.
  virtual void EditPreferences();
  // The information rows and their ids (term index + 1; 0 for the header):
  // with index < 0 a header and every term with an effect, else only term
  // index. shift: probabilities, or with control and normal effects the
  // p-values; without shift the effects.
  virtual void GetInfoRows(std::vector<std::string>& rows, std::vector<int>& ids, bool shift, bool control, int index);

  // ---------------------------------------------------------------- building
  // The whole picture in ten steps; the subclass constructor calls it.
  void Rebuild();
  // The title (the graph's name) and the effect and probability (or rank)
  // axis titles, effects on x when the data says so (not on the Pareto chart).
  void AddAxisTitles();
  // The green error estimates over 2000, 1000 to 9000, 8000.
  void AddErrorEstimatePoints();
  // The effect axis from the data's effect range; the probability axis's
  // range by the plot: half-normal 0 to 99.9, 99 or 95, normal 1 to 95.
  void ApplyAxisRanges();

  // ---------------------------------------------------------------- state
  const std::shared_ptr<OoEffectsGraphData>& GetEffectsData() const { return m_data; }
  const std::shared_ptr<ModelSelector>& GetSelector() const { return m_selector; }
  const std::shared_ptr<TLabeledPointGroup>& GetPoints() const { return m_points; }
  const std::shared_ptr<OoBars>& GetBars() const { return m_bars; }
  const std::shared_ptr<TScale>& GetProbabilityScale() const { return m_probabilityScale; }
  const std::shared_ptr<TScale>& GetEffectScale() const { return m_effectScale; }
  const std::shared_ptr<TDiscreteScale>& GetRankScale() const { return m_rankScale; }
  const std::shared_ptr<TLine>& GetGuideLine() const { return m_guideLine; }
  const std::shared_ptr<OoGraphic>& GetErrorEstimates() const { return m_errorEstimates; }
  const OoFloatRange& GetProbabilityRange() const { return m_probabilityRange; }
  const OoAxisSettings& GetAxisSettings() const { return m_axisSettings; }
  // Top, right, bottom and left side of the rubber band; all empty but while
  // a rectangle is dragged.
  const std::array<std::shared_ptr<TLine>, 4>& GetBand() const { return m_band; }
  bool IsDragging() const { return m_dragging; }
  const OoPoint& GetPressPoint() const { return m_pressPoint; }
  bool IsHalfNormal() const { return m_halfNormal; }
  // The data's plot kind.
  int GetPlotKind() const;

 protected:
  std::shared_ptr<TLabeledPointGroup> m_points;
  std::shared_ptr<OoBars> m_bars;
  std::shared_ptr<TScale> m_probabilityScale;
  std::shared_ptr<TScale> m_effectScale;
  std::shared_ptr<TDiscreteScale> m_rankScale;
  std::shared_ptr<TLine> m_guideLine;
  bool m_halfNormal = false;
  OoFloatRange m_probabilityRange;
  OoAxisSettings m_axisSettings;

 private:
  // The guide line placed anew for the data's fitted points; with home the
  // new ends also become the ends "Reset Line" returns to.
  void PositionGuideLine(bool home);
  // The points' x and y values: effects and probabilities as the data orients them.
  void SetPointValues();
  void RemoveBand();
  void DrawBand(const OoPoint& current);
  // Toggles the terms of the points and bars that overlap the rectangle;
  // true when any was toggled.
  bool ToggleInside(const OoRect& band);
  bool OnLeftRelease(const OoPoint& point);
  bool OnRightPress(const OoMouseEvent& event);
  // The menu of information rows at the screen point, the rows first put on
  // the clipboard.
  void OfferInfoRows(const OoMouseEvent& event, int index);
  // The menu of the term with its aliases; the answer acted upon.
  void OfferTermMenu(const OoMouseEvent& event, int term);
  void* DialogWindow() const;

  std::shared_ptr<OoGraphic> m_errorEstimates;
  std::array<std::shared_ptr<TLine>, 4> m_band;
  bool m_dragging = false;
  OoPoint m_pressPoint{-1, -1};
  std::shared_ptr<ModelSelector> m_selector;
  std::shared_ptr<OoEffectsGraphData> m_data;
};

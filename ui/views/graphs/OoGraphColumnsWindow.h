#pragma once
// OoGraphColumnsWindow: the graph window of the Graph Columns view. It shows
// the design-table scatter graph of the graph-columns data: the used runs
// of the design-level preanalysis (with the ignored and verification runs
// when the row-status visibility shows them), the X and Y columns' values,
// the correlation of the pair from the view's correlation matrix and the
// axis settings of both columns. A clicked point (1000) becomes the
// selected one and a changed view (1001) refreshes the data; either
// replaces the graph as a pending one, after the event that caused it.
#include "drawing/scales/OoAxisSettings.h"
#include "factors/response/OoPreanalysis.h"
#include "ui/views/graphs/OoGraphWindow.h"

#include <memory>

class OoDesign;
class OoMatrix;
class OoRefLineInfo;
class XYScatterGraphData;

inline constexpr int kGraphColumnsHelpId = 13103;

class OoGraphColumnsWindow : public OoGraphWindow {
 public:
  OoGraphColumnsWindow(wxWindow* parent, OoDesign& design, std::shared_ptr<XYScatterGraphData> data,
                       std::shared_ptr<OoMatrix> correlations);
  ~OoGraphColumnsWindow() override;

  // The data refreshed with force, a new graph and the legend as the graph
  // preferences say.
  void OnAttached() override;
  void OnMessage(std::uint16_t id, void* parameter) override;

  // The plotted rows, their run orders and values, the correlation, and
  // (forced, or while unset) the axis settings of both columns.
  void RefreshData(bool forced);
  // The remembered axis settings of a column for the range of its values;
  // a missing end takes the column's default range, a design column its
  // tick count (at least 1).
  OoAxisSettings ColumnAxisSettings(int column, double low, double high);
  // The design-table graph with the reference lines of the plotted pair.
  OoGraph* MakeGraph();

  const OoPreanalysis& GetPreanalysis() const { return m_preanalysis; }

 private:
  OoRefLineInfo& FindPairRefLines();

  OoDesign& m_design;
  std::shared_ptr<XYScatterGraphData> m_data;
  std::shared_ptr<OoMatrix> m_correlations;
  OoPreanalysis m_preanalysis;
  std::unique_ptr<OoRefLineInfo> m_noLines;
};

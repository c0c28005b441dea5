#pragma once
// OoGraphColumnsView: the view of the Graph Columns node (kind 30). It plots
// any column of the run sheet against any other (OoGraphColumnsWindow) over
// the design's graph-columns data, with two palettes: "Graph Columns"
// (32003; the "Grid" page with the correlation matrix of the plottable
// columns and the "Menu" page with the X and Y lists) and "LOESS Bandwidth"
// (32024; the LOESS gauge and "Show line on graph"). The correlation matrix
// is computed once per view over the used runs (with the ignored and
// verification runs when the row-status visibility shows them); a
// categoric-like column (a categoric factor, block, space type, build type
// or row status) correlates as missing, with itself too.
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoStringArray.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/graphs/OoLOESSBandwidthDialog.h"

#include <memory>

class OoDesign;
class OoDocument;
class OoGraphColumnList;
class OoGraphColumnsDialog;
class OoMatrix;
class XYScatterGraphData;

inline constexpr int kGraphColumnsToolId = 32003;
inline constexpr int kLoessToolId = 32024;
inline constexpr int kGraphColumnsShowLegend = 6005;
inline constexpr int kGraphColumnsShowTool = 6006;
inline constexpr int kGraphColumnsLegendUpdate = 6015;

// A categoric factor, or the block, space-type, build-type or row-status column.
bool IsCategoricLikeColumn(const OoGraphColumnList& columns, int column, const OoDesign& design);
// The n x n correlations of the columns but "None" over the design-level
// preanalysis's used runs (and its ignored and verification runs when the
// row-status visibility keys 2 and 4 are set); missing in every row and
// column of a categoric-like column.
std::shared_ptr<OoMatrix> GraphColumnCorrelations(OoDesign& design, const OoGraphColumnList& columns);

class OoGraphColumnsView : public OoView {
 public:
  OoGraphColumnsView(OoDocument& document, std::shared_ptr<XYScatterGraphData> data);
  // A pop-out copy over a copy of the source's data.
  OoGraphColumnsView(const OoGraphColumnsView& other, bool copy);
  ~OoGraphColumnsView() override;

  OoPrintableWindow* CreateWindow() override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  void ForwardUpdateToWindow(wxUpdateUIEvent& update) override;
  bool Deactivate(bool leaving) override;
  void HideToolboxes() override;
  void ShowToolboxes(bool flag) override;
  void AddViewMenuItems(OoMenu& menu) override;
  std::string GetHelpMessage(int index) override;
  void CreateToolboxes() override;
  void LinkValues() override;

  // The gauge and the box follow the plotted pair.
  void UpdateLoessTool();

  const std::shared_ptr<XYScatterGraphData>& GetGraphData() const { return m_data; }
  const std::shared_ptr<OoMatrix>& GetCorrelations() const { return m_correlations; }
  OoGraphColumnsDialog* GetGridPage() const { return m_gridPage; }
  OoGraphColumnsDialog* GetMenuPage() const { return m_menuPage; }
  OoLOESSBandwidthDialog* GetLoessPage() const { return m_loessPage; }
  OoLOESSBandwidthObject& GetLoessObject() { return m_loess; }

 private:
  void BuildCorrelations();

  std::int32_t m_graphsToolShown = 1;
  std::shared_ptr<XYScatterGraphData> m_data;
  OoDocument& m_document;
  std::shared_ptr<OoMatrix> m_correlations;
  OoLOESSBandwidthObject m_loess;
  OoLOESSBandwidthDialog* m_loessPage = nullptr;
  OoGraphColumnsDialog* m_gridPage = nullptr;
  OoGraphColumnsDialog* m_menuPage = nullptr;
  OoStringArray m_helpTexts;
  std::int32_t m_legend = 1;
  bool m_copy = false;
};

// The view of node kind 30: X the first factor column, Y the first response
// column (with no analysis the second factor column, else the first), both
// within the correlation matrix.
OoView* NewGraphColumnsView(OoDocument& document, OoNodeId node);

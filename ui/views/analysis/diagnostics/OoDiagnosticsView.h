#pragma once
// OoDiagnosticsView: the view of a response's Diagnostics node (view kind
// 7). It shows one diagnostic graph of the fitted model at a time in an
// OoDiagnosticsWindow, or the case statistics report in an
// OoDiagReportGridView. The graph, the residual kind and the model variant
// are chosen from the View menu or the "Diagnostics Tool" palette (its pages
// are OoDiagDialogs); every choice lives in the response's diagnostics
// graph data, which the view, its window, the pages and the graphs share (a
// pop-out copy works on a copy of it), and the window is rebuilt after each
// choice. The report's sort column and direction are the general
// preferences DiagnosticsSortColumn (47) and DiagnosticsSortAscending (48).
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "model/functions/OoUserModel.h"
#include "ui/toolkit/windows/OoView.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDiagGraphData;
class OoDiagnosticsReport;
class OoDocument;
class OoToolbox;

inline constexpr int kDiagnosticsToolId = 32013;
inline constexpr int kDiagModelGroup = 6001;
inline constexpr int kDiagResidualGroup = 6002;
inline constexpr int kDiagGraphGroup = 6003;
inline constexpr int kDiagShowTool = 6004;
inline constexpr int kDiagShowLegend = 6005;
inline constexpr int kDiagShowGuideLine = 6006;
inline constexpr int kDiagShowLimitLabels = 6007;
inline constexpr int kDiagShowCellBorders = 6008;

class OoDiagnosticsView : public OoView {
 public:
  OoDiagnosticsView(OoDocument& document, int responseIndex);
  // A pop-out copy: its own copy of the graph data, showing the same graph.
  OoDiagnosticsView(const OoDiagnosticsView& other, bool copy);
  ~OoDiagnosticsView() override;

  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool WantsBackgroundErased() override;
  bool Deactivate(bool leaving) override;
  // Forgets the palette, which closes with the view's others.
  void HideToolboxes() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int index) override;

  // The choices after the graph data; with reset the model variant, the
  // graph and the active page start afresh.
  void ResetChoices(bool reset);
  // The response's model without the terms of a factor with more than one
  // model column; the data's terms-omitted flag follows.
  void RebuildDfbetasTerms();

  const std::shared_ptr<OoDiagGraphData>& GetGraphData() const { return m_data; }
  std::shared_ptr<OoAnalysisData> GetAnalysis() const;
  int GetShownGraph() const { return m_shownGraph; }
  int GetResidualKind() const { return m_residualKind; }
  const OoUserModel& GetDfbetasTerms() const { return m_dfbetasTerms; }
  const OoSortableArray<int>& GetSortColumns() const { return m_sortColumns; }
  int GetSortPosition() const { return m_sortPosition; }
  int GetSortColumn() const { return m_sortColumn; }
  bool IsAscending() const { return m_ascending != 0; }
  const std::string& GetResidualListText() const { return m_residualList; }
  const std::string& GetSortListText() const { return m_sortList; }
  const std::string& GetFactorListText() const { return m_factorList; }
  const std::shared_ptr<OoDiagnosticsReport>& GetReport() const { return m_report; }
  OoToolbox* GetToolbox() const { return m_toolbox; }

 private:
  bool Analyzable() const;
  void BuildSortColumns();
  void BuildListTexts();
  // The sort position of the sort column; -1 when it is not offered.
  void FindSortPosition();

  OoDocument& m_document;
  int m_responseIndex = 0;
  std::shared_ptr<OoDiagGraphData> m_data;
  int m_shownGraph = 0;
  int m_residualKind = 0;
  OoToolbox* m_toolbox = nullptr;
  std::string m_factorList;
  std::string m_residualList;
  std::string m_sortList;
  std::string m_directionList = "Ascending|Descending";
  std::string m_sourceList = "Fixed|Random";
  std::string m_covarianceList = "Ratio|Trace";
  OoUserModel m_dfbetasTerms;
  std::string m_dfbetasList;
  int m_dfbetasIndex = 0;
  OoSortableArray<int> m_sortColumns;
  int m_sortPosition = -1;
  int m_descending = 0;
  int m_sortColumn = 0;
  int m_ascending = 1;
  int m_cellBorders = 0;
  int m_legend = 1;
  int m_limitLabels = 1;
  OoStringArray m_helpTexts;
  std::shared_ptr<OoDiagnosticsReport> m_report;
  bool m_copy = false;
};

// The view of node kind 7: the analysis of the node's response, analysed
// first when it is not ready; a model without terms throws
// std::runtime_error "Unable to create Diagnostics. No model was selected.".
OoView* NewDiagnosticsView(OoDocument& document, OoNodeId node);

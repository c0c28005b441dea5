#pragma once
// OoEvaluationResultsView: the evaluation's "Results" node (kind 11). It
// makes sure the evaluation has results made under the present significance
// threshold and options (evaluating the design again when not) and shows the
// design evaluation report in a grid. From its View menu the user shows the
// report's bookmarks and the evaluated design's matrices: the correlation
// matrix of the coefficients, Pearson's r of the model columns, X and, with
// whole-plot groups, Z and V. Palettes are made once and only shown or
// hidden, until the evaluated model changes.
#include "ui/toolkit/windows/OoView.h"

#include <armadillo>

#include <memory>
#include <string>

class OoBookmarksDlg;
class OoDesign;
class OoDocument;
class OoEvaluationData;
class OoMatrix;
class OoNodeId;
class OoPreanalysis;
class OoReport;
class OoToolbox;
template <class M>
class MatrixToolbox;

inline constexpr int kEvaluationResultsViewKind = 11;
inline constexpr int kEvaluationGridId = 101;

// The View menu's keys and the palettes' command ids.
inline constexpr int kEvalMenuAnnotated = 6001;
inline constexpr int kEvalMenuCellBorders = 6002;
inline constexpr int kEvalMenuBookmarks = 6003;
inline constexpr int kEvalMenuCorrelation = 32685;
inline constexpr int kEvalMenuPearson = 2174;
inline constexpr int kEvalMenuX = 2177;
inline constexpr int kEvalMenuZ = 2198;
inline constexpr int kEvalMenuV = 2204;
inline constexpr int kEvalBookmarksToolbox = 32001;
inline constexpr int kEvalXToolbox = 32004;
inline constexpr int kEvalZToolbox = 32005;
inline constexpr int kEvalVToolbox = 32006;
inline constexpr int kEvalCorrelationToolbox = 32008;
inline constexpr int kEvalPearsonToolbox = 32009;
// The two toggles that show or hide the correlation palettes in place.
inline constexpr int kEvalToggleCorrelation = 2173;
inline constexpr int kEvalTogglePearson = 2175;

class OoEvaluationResultsView : public OoView {
 public:
  explicit OoEvaluationResultsView(OoDocument& document);
  ~OoEvaluationResultsView() override;

  void OnCommand(const OoPropertyKey& key) override;
  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int index) override;

  const std::shared_ptr<OoReport>& GetReport() const { return m_report; }
  const std::shared_ptr<OoPreanalysis>& GetRunSubset() const { return m_runs; }
  int GetHelpId() const { return m_helpId; }
  OoToolbox* GetBookmarksToolbox() const { return m_bookmarks; }
  MatrixToolbox<arma::Mat<double>>* GetCorrelationToolbox() const { return m_correlation; }
  MatrixToolbox<OoMatrix>* GetPearsonToolbox() const { return m_pearson; }
  MatrixToolbox<OoMatrix>* GetXToolbox() const { return m_x; }
  MatrixToolbox<arma::Mat<float>>* GetZToolbox() const { return m_z; }
  MatrixToolbox<arma::Mat<double>>* GetVToolbox() const { return m_v; }
  int IsCorrelationShown() const { return m_correlationShown; }
  int IsPearsonShown() const { return m_pearsonShown; }

 private:
  OoEvaluationResultsView(const OoEvaluationResultsView& other, int cellBorders);

  // The runs the evaluation uses: the evaluated response's when it has a
  // valid value, else the design level's.
  void RefreshRunSubset();
  void InitValues();
  void DiscardMatrixToolboxes();
  // Shows or hides a correlation palette without rebuilding the window.
  template <class M>
  void Toggle(MatrixToolbox<M>* toolbox, int& shown);
  int EvaluatedResponseId() const;

  std::shared_ptr<OoEvaluationData> m_evaluation;
  std::shared_ptr<OoDesign> m_design;
  std::shared_ptr<OoPreanalysis> m_runs;
  std::shared_ptr<OoReport> m_report;
  int m_annotated = 0;
  int m_cellBorders = 0;
  int m_helpId = 11101;
  int m_bookmarksShown = 1;
  int m_bookmarksEnabled = 1;
  int m_correlationShown = 0;
  int m_pearsonShown = 0;
  int m_xShown = 0;
  int m_zShown = 0;
  int m_zEnabled = 1;
  int m_vShown = 0;
  int m_vEnabled = 1;
  OoToolbox* m_bookmarks = nullptr;
  OoBookmarksDlg* m_bookmarksPage = nullptr;
  MatrixToolbox<arma::Mat<double>>* m_correlation = nullptr;
  MatrixToolbox<OoMatrix>* m_pearson = nullptr;
  MatrixToolbox<OoMatrix>* m_x = nullptr;
  MatrixToolbox<arma::Mat<float>>* m_z = nullptr;
  MatrixToolbox<arma::Mat<double>>* m_v = nullptr;
};

OoView* NewEvaluationResultsView(OoDocument& document, OoNodeId id);

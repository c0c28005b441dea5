#pragma once
// OoAnovaView: the "ANOVA" step of a response (node kinds 6, 40, 41 and 42;
// the kind only chooses the help id). It makes sure the response has current
// ANOVA results, running the analysis when they are missing or out of date
// with the preferences, and shows the ANOVA report (REML, annotated, plain or
// simple-sample) in a grid. From its View menu the user shows the report's
// bookmarks, the automatic selection's log and the model's matrices: X and,
// for a mixed model, Z, V and the variance-covariance matrix of the random
// effects. Palettes are made once and then only shown or hidden.
#include "ui/toolkit/windows/OoView.h"

#include <armadillo>

#include <memory>
#include <string>

class OoAnalysisData;
class OoBookmarksDlg;
class OoDocument;
class OoMatrix;
class OoNodeId;
class OoReport;
class OoTableDialog;
class OoToolbox;
template <class M>
class MatrixToolbox;

inline constexpr int kAnovaViewKind = 6;
inline constexpr int kAnovaRemlViewKind = 40;
inline constexpr int kAnovaMlViewKind = 41;
inline constexpr int kAnovaEmsViewKind = 42;
inline constexpr int kAnovaGridId = 101;

// The View menu's keys and the palettes' command ids.
inline constexpr int kAnovaMenuAnnotated = 6001;
inline constexpr int kAnovaMenuCellBorders = 6002;
inline constexpr int kAnovaMenuBookmarks = 6003;
inline constexpr int kAnovaMenuX = 6004;
inline constexpr int kAnovaMenuZ = 6005;
inline constexpr int kAnovaMenuVarCov = 6006;
inline constexpr int kAnovaMenuV = 6007;
inline constexpr int kAnovaMenuLog = 6008;
inline constexpr int kAnovaBookmarksToolbox = 32001;
inline constexpr int kAnovaXToolbox = 32004;
inline constexpr int kAnovaZToolbox = 32005;
inline constexpr int kAnovaVToolbox = 32006;
inline constexpr int kAnovaVarCovToolbox = 32007;
inline constexpr int kAnovaLogToolbox = 32026;

class OoAnovaView : public OoView {
 public:
  // The features of the View menu, in the order of their keys 6001 to 6008.
  enum Feature { kAnnotated, kCellBorders, kBookmarks, kX, kZ, kVarCov, kV, kLog, kFeatureCount };

  OoAnovaView(OoDocument& document, OoNodeId id);
  ~OoAnovaView() override;

  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int index) override;

  int GetHelpId() const { return m_helpId; }
  int GetResponseId() const { return m_responseId; }
  const std::shared_ptr<OoReport>& GetReport() const { return m_report; }
  int IsShown(Feature feature) const { return m_shown[feature]; }
  int IsEnabled(Feature feature) const { return m_enabled[feature]; }
  OoToolbox* GetBookmarksToolbox() const { return m_bookmarks; }
  OoBookmarksDlg* GetBookmarksPage() const { return m_bookmarksPage; }
  OoToolbox* GetSelectionLogToolbox() const { return m_logToolbox; }
  MatrixToolbox<OoMatrix>* GetXToolbox() const { return m_xToolbox; }
  MatrixToolbox<arma::Mat<float>>* GetZToolbox() const { return m_zToolbox; }
  MatrixToolbox<arma::Mat<double>>* GetVToolbox() const { return m_vToolbox; }
  MatrixToolbox<arma::Mat<double>>* GetVarCovToolbox() const { return m_varCovToolbox; }

 private:
  struct CloneTag {};
  OoAnovaView(CloneTag, const OoAnovaView& other);

  std::shared_ptr<OoAnalysisData> Analysis() const;
  // The (shown, enabled) pairs as a new view starts them.
  void InitPairs();
  void CreateBookmarksToolbox();
  void CreateSelectionLogToolbox(OoAnalysisData& analysis);
  void CreateMatrixToolboxes(OoAnalysisData& analysis);

  OoDocument& m_document;
  int m_responseId = -1;
  int m_helpId = 0;
  std::shared_ptr<OoReport> m_report;
  // The annotated and cell-borders values are the shown ints of their features.
  int m_shown[kFeatureCount] = {};
  int m_enabled[kFeatureCount] = {};
  OoToolbox* m_bookmarks = nullptr;
  OoBookmarksDlg* m_bookmarksPage = nullptr;
  OoToolbox* m_logToolbox = nullptr;
  OoTableDialog* m_logPage = nullptr;
  MatrixToolbox<OoMatrix>* m_xToolbox = nullptr;
  MatrixToolbox<arma::Mat<float>>* m_zToolbox = nullptr;
  MatrixToolbox<arma::Mat<double>>* m_vToolbox = nullptr;
  MatrixToolbox<arma::Mat<double>>* m_varCovToolbox = nullptr;
};

// The view of an ANOVA node, made under the wait cursor.
OoView* NewAnovaView(OoDocument& document, OoNodeId id);

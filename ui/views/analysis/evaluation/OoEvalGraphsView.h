#pragma once
// OoEvalGraphsView: the design evaluation's "Graphs" node (view kind 12).
// Before any response is measured it shows how precisely the evaluated
// design predicts: the standard error of the design over the factor space
// (one-factor, interaction, contour, 3D, mixture trace and the other model
// graph types, in an OoModelGraphWindow without analysis or response) and,
// when the evaluation computed the fraction of design space, the FDS graph
// (an OoEvalGraphWindow, options on the "FDS" page of the "FDS Graph"
// palette).
//
// Moving between the FDS graph and a standard-error graph swaps the Factors
// Tool and the FDS page. The FDS options live in the view's FDS data and are
// copied into the design's graph settings after each command on the FDS
// graph and when the view is left, and into the evaluation results' FDS
// record when the view is left. A pop-out copy works on its own copy of the
// graph data and shares the FDS data. Window thread only.
#include "foundation/values/OoStringArray.h"
#include "ui/views/graphs/OoGraphsView.h"

#include <memory>
#include <string>

class FDSGraphData;
class OoDocument;
class OoEvaluationData;
class OoFactorsToolbox;
class OoFDSChoices;
class OoFDSChoicesDlg;
class OoToolbox;
class OoTraceChoices;

inline constexpr int kEvaluationGraphsViewKind = 12;
// The palettes of the view, by command id.
inline constexpr int kEvalFdsToolId = 32017;
inline constexpr int kEvalTraceToolId = 32016;
inline constexpr int kEvalRotationToolId = 32018;
inline constexpr int kEvalFactorsToolId = 32010;
inline constexpr int kEvalCrosshairsToolId = 32019;
// The View menu's keys: the graph types' radio group and the check items of
// the palettes and the legend.
inline constexpr int kEvalGraphTypeGroup = 6001;
inline constexpr int kEvalShowFdsChoices = 6002;
inline constexpr int kEvalShowTraceChoices = 6003;
inline constexpr int kEvalShowRotation = 6004;
inline constexpr int kEvalShowFactorsTool = 6005;
inline constexpr int kEvalShowCrosshairs = 6006;
inline constexpr int kEvalShowLegend = 6007;
inline constexpr int kEvalShowGraphsTool = 6008;
// The help id of the FDS window.
inline constexpr int kEvalFdsHelpId = 10857;

class OoEvalGraphsView : public OoGraphsView {
 public:
  explicit OoEvalGraphsView(OoDocument& document);
  ~OoEvalGraphsView() override;

  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  // "Evaluation not computed yet" when there are no results and the design
  // cannot be evaluated now.
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool WantsBackgroundErased() override { return false; }
  // The window's edit (a graph window always asks to be left through
  // CanClose), or FdsOptionsPending.
  bool HasPendingEdit() override;
  // FDS options (alpha, P, the interval width) that differ from those kept
  // with the results; none without results.
  bool FdsOptionsPending() const;
  // Stores the FDS options in the results and, on the FDS graph, in the
  // design's graph settings.
  bool CanClose() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  // 1001 and 1004 refresh the Factors Tool and rebuild the View menu; 1011
  // shows the FDS data on the FDS page again; 1014 and 1015 go on to the
  // view's listeners (the crosshairs pages).
  void OnMessage(std::uint16_t id, void* parameter) override;

  bool IsFdsAvailable() const { return m_fdsAvailable; }
  const std::shared_ptr<FDSGraphData>& GetFdsData() const { return m_fds; }
  OoFDSChoices& GetFdsChoices() const { return *m_fdsChoices; }
  OoFDSChoicesDlg* GetFdsPage() const { return m_fdsPage; }
  OoToolbox* GetFdsToolbox() const { return m_fdsToolbox; }
  OoFactorsToolbox* GetFactorsToolbox() const { return m_factorsToolbox; }
  int GetFdsPageShown() const { return m_fdsPageShown; }
  int GetFdsPageEnabled() const { return m_fdsPageEnabled; }
  int GetStdErrorState() const { return m_stdErrorState; }

 private:
  // The pop-out copy.
  OoEvalGraphsView(const OoEvalGraphsView& other, bool copy);

  // The counts of the View menu over the design's factors not held constant.
  struct FactorCounts {
    int mixture = 0;     // C
    int process = 0;     // P
    int categoric = 0;   // K
    int numeric = 0;     // N = P - K
    int groups = 0;      // G
    int largestMix = 0;  // L
  };
  FactorCounts CountFactors() const;
  // The stored FDS settings into the FDS data; the graph data bound to the
  // results with the FDS data's scale.
  void PrepareData();
  // The FDS page shows the FDS data's values again.
  void RefreshFdsPage();
  void StoreFdsSettings();

  OoDocument& m_document;
  std::shared_ptr<OoEvaluationData> m_evaluation;
  bool m_fdsAvailable = false;
  OoToolbox* m_fdsToolbox = nullptr;
  OoFDSChoicesDlg* m_fdsPage = nullptr;
  OoFactorsToolbox* m_factorsToolbox = nullptr;
  std::shared_ptr<FDSGraphData> m_fds;
  int m_fdsPageShown = 0;
  int m_fdsPageEnabled = 0;
  std::unique_ptr<OoFDSChoices> m_fdsChoices;
  std::unique_ptr<OoTraceChoices> m_traceChoices;
  int m_stdErrorState = 0;
  int m_fdsShown = 0;
};

// The view factory's entry for view kind 12.
OoView* NewEvalGraphsView(OoDocument& document);

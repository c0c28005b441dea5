#pragma once
// OoOptiGraphsView: the Graphs node of numerical optimization (view kind
// 16). Model graphs of the overall desirability, of one graph criterion or of
// all responses at the factor settings of the chosen solution, under the
// solutions strip with its response list (OoOptiClient), in an
// OoOptiGraphWindow. The View menu and the Graphs Tool offer the graph types
// the design's factors allow; the tool windows are those of the Model Graphs
// view (Trace Graph, Rotation, Factors Tool, Crosshairs Window).
//
// The current solution and the graph response index are the design's
// optimization's; the view keeps the index of the solution it last followed,
// which outlives its window. A pop-out copy works on its own copies of the
// graph data and the optimization.
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/OoStringArray.h"
#include "ui/views/graphs/OoGraphsView.h"
#include "ui/views/optimization/OoConfirmationView.h"

#include <memory>
#include <string>

class OoAnalysisData;
class OoDocument;
class OoFactorsToolbox;
class OoOptimization;
class OoOptiGraphWindow;
class OoTraceChoices;

inline constexpr int kOptiGraphsViewKind = 16;

// The View menu's keys.
inline constexpr int kOptiGraphTypeGroup = 6001;
inline constexpr int kOptiShowTraceChoices = 6002;
inline constexpr int kOptiShowFactorsTool = 6003;
inline constexpr int kOptiShowRotation = 6004;
inline constexpr int kOptiShowLegend = 6005;
inline constexpr int kOptiShowCrosshairs = 6006;
inline constexpr int kOptiShowGraphsTool = 6008;
// The Factors Tool is about to set the factors to a design run (a changed
// factor setting, 5277, is the confirmation view's kFactorSettingChanged).
inline constexpr int kFactorsToDesignRun = 5276;
// What the view broadcasts for the plus and minus keys.
inline constexpr int kMsgNextSolution = 1009;
inline constexpr int kMsgPreviousSolution = 1010;

class OoOptiGraphsView : public OoGraphsView {
 public:
  // The graph data are the optimization's numerical graph data; the node's
  // response (when it names one) chooses the default graph method.
  OoOptiGraphsView(OoDocument& document, OoNodeId node);
  // The pop-out copy: its own graph data and optimization.
  OoOptiGraphsView(const OoOptiGraphsView& other, bool copy);
  ~OoOptiGraphsView() override;

  bool CanCreateWindow(std::string& reason) override;
  // Runs the search when none is done; the client with its response list
  // around the graph window.
  OoPrintableWindow* CreateWindow() override;
  OoView* Clone() override;
  bool CanClose() override;
  bool HasPendingEdit() override;
  void HideToolboxes() override;
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  void HandleCommand(const OoPropertyKey& key) override;
  // The 3D types are refused with message 404 while all responses show.
  void SelectGraphType(int commandId) override;
  void OnMessage(std::uint16_t id, void* parameter) override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;

  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }
  // The graph window inside the view's window; null while there is none.
  OoOptiGraphWindow* GetGraphWindow() const;
  int GetLastFollowed() const { return m_lastFollowed; }
  OoFactorsToolbox* GetFactorsToolbox() const { return m_factorsToolbox; }

 private:
  void ChooseDefaultMethod();

  OoDocument& m_document;
  std::shared_ptr<OoOptimization> m_optimization;
  std::shared_ptr<OoAnalysisData> m_analysis;
  int m_responseId = -1;
  int m_lastFollowed = -1;
  OoFactorsToolbox* m_factorsToolbox = nullptr;
  std::unique_ptr<OoTraceChoices> m_traceChoices;
};

// The view factory's entry for view kind 16.
OoView* NewOptiGraphsView(OoDocument& document, OoNodeId node);

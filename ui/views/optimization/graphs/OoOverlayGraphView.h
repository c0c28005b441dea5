#pragma once
// The Graphs view of graphical optimization (view kind 21): the overlay graph
// of the overlay criteria's limits over two factors, in the solutions strip
// (OoOptiClient) with one flag per solution of the numerical optimization;
// the Factors Tool, the Graphs Tool (the contour types the design allows)
// and the Crosshairs Window.
//
// The current solution is the design's optimization's; the view keeps the
// index it last followed, which outlives its window. A pop-out copy works on
// its own copies of the graph data and the optimization.
#include "foundation/values/OoStringArray.h"
#include "ui/views/graphs/OoGraphsView.h"
#include "ui/views/graphs/OoModelGraph.h"

#include <memory>
#include <string>

class OoDocument;
class OoFactorsToolbox;
class OoOptimization;

inline constexpr int kOverlayGraphViewKind = 21;
inline constexpr int kOverlayGraphHelpId = 12101;
// The View menu's keys.
inline constexpr int kOverlayShowFactorsTool = 6001;
inline constexpr int kOverlayShowLegend = 6002;
inline constexpr int kOverlayShowCrosshairs = 6003;
inline constexpr int kOverlayGraphTypeGroup = 6004;
inline constexpr int kOverlayShowGraphsTool = 6005;

// The overlay graph's window. Made and told of a newly chosen solution
// (1000), it moves the held factors and that solution's flag to it; the
// graph comes from CreateOverlayGraph, a refused request shows "Unable to
// create graph." with its reason.
class OoOverlayGraphWindow : public OoModelGraph {
 public:
  OoOverlayGraphWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization,
                       std::shared_ptr<OoModelGraphData> graphData, int* lastFollowed);

  void BuildGraphs() override;
  // The window's own topic, whatever graph it shows.
  int GetHelpId() override { return kOverlayGraphHelpId; }
  void Notify(const OoPropertyKey& key) override;
  // A clicked point (1000) or a changed view (1001) builds the graph again,
  // handed over once the event that sent it has returned.
  void OnMessage(std::uint16_t id, void* parameter) override;

 private:
  OoGraph* MakeGraph();
  // The flag count follows the solutions; a current solution other than the
  // one followed (any, when always) moves the factors to it.
  void FollowSolution(bool always);

  std::shared_ptr<OoOptimization> m_optimization;
  int* m_lastFollowed = nullptr;
};

class OoOverlayGraphView : public OoGraphsView {
 public:
  explicit OoOverlayGraphView(OoDocument& document);
  // The pop-out copy: its own graph data and optimization.
  OoOverlayGraphView(const OoOverlayGraphView& other, bool copy);
  ~OoOverlayGraphView() override;

  bool CanCreateWindow(std::string& reason) override;
  OoPrintableWindow* CreateWindow() override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CanClose() override;
  void HideToolboxes() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  void OnMessage(std::uint16_t id, void* parameter) override;

  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }
  // The graph window inside the view's window; null while there is none.
  OoOverlayGraphWindow* GetGraphWindow() const;
  OoFactorsToolbox* GetFactorsToolbox() const { return m_factorsToolbox; }
  int GetLastFollowed() const { return m_lastFollowed; }

 private:
  OoDocument& m_document;
  std::shared_ptr<OoOptimization> m_optimization;
  OoFactorsToolbox* m_factorsToolbox = nullptr;
  int m_lastFollowed = -1;
};

// The view factory's entry for view kind 21.
OoView* NewOverlayGraphView(OoDocument& document);

#pragma once
// OoModelGraphWindow: the window of the Model Graphs view and the base of
// the optimization graph window. It turns the graph data into graphs: it
// chooses the function to draw for the response kind (the prediction, its
// standard error, the desirability or the propagation of error), builds one
// graph, one graph per factor (All Factors), one graph per optimization
// criterion or the grid of all responses against all factors, and shows a
// message graph with the reason when a graph cannot be made, so that the
// window is never left empty.
//
// A clicked design point (1000) or a changed view (1001) rebuilds the
// graphs as a pending list: the holder takes it over once the event that
// caused it has returned, so no graph is deleted inside its own handler.
// The key "draw" turns the 3D graph to the data's angles.
#include "factors/factor/FactorCodings.h"
#include "ui/views/graphs/OoModelGraph.h"

#include <vector>

class Graph3D;
class OoDesign;
class OoFn;
class OoGraph;
class OoGraphHolder;
class OoPreanalysis;
class OoRefLineInfo;

inline constexpr const char* kGraphFailedTitle = "Unable to create graph.";
inline constexpr const char* kNoGraphFunctionText = "Couldn't determine graph function.";
inline constexpr const char* kStdErrorSwitchText =
    "Can't perform a reverse transform for a standard error graph.\nSwitching to a model graph.";

class OoModelGraphWindow : public OoModelGraph {
 public:
  OoModelGraphWindow(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData,
                     std::shared_ptr<OoDiagGraphData> diagData, OoDesign* design, OoPreanalysis* responseData);

  // Puts back the input units of the function drawn for a prediction.
  bool CanLeave() override;
  void BuildGraphs() override;
  void OnMessage(std::uint16_t id, void* parameter) override;
  void Notify(const OoPropertyKey& key) override;

  // The layout mode of the data's method and all-responses flag: All
  // Factors 3 with the flag and 1 without, any other method 2 and 0.
  static int LayoutModeFor(const OoModelGraphData& data);

  // ---- the graphs of the current state
  void MakeModelGraphs(std::vector<OoGraph*>& graphs);
  OoGraph* MakeModelGraph();
  OoGraph* MakeOneFactorGraph(int factor, OoGraphHolder* holder);
  bool MakeOneFactorGraphs(std::vector<OoGraph*>& graphs, OoGraphHolder* holder);
  void MakeCriteriaGraphs(std::vector<OoGraph*>& graphs);
  void MakeAllResponsesGraphs(std::vector<OoGraph*>& graphs);
  void PrepareGraphFunction();
  OoFn* ChooseGraphFunction();
  int GetModelGraphHelpId() const;
  OoRefLineInfo& FindGraphRefLines(int method);

  OoFn* GetGraphFunction() const { return m_graphFunction; }
  Graph3D* Get3DGraph() const { return m_graph3D; }
  const OoUnitsSpec& GetSavedUnits() const { return m_savedUnits; }

 private:
  OoGraph* MakePredVsActualGraph();
  OoGraph* NewMessageGraph(const std::string& text);
  OoGraph* NewMessageGraph(const std::string& text, const std::string& more);
  // The response, kind and (for POE) POE ranges of criterion n; false when
  // the criterion gets no graph.
  bool SelectCriterion(int n, bool computePoeRanges);
  void ComputePoeRanges();

  OoDesign* m_design = nullptr;
  OoPreanalysis* m_responseData = nullptr;
  OoFn* m_graphFunction = nullptr;
  Graph3D* m_graph3D = nullptr;
  OoUnitsSpec m_savedUnits;
  // The reference lines when the design keeps none for the key.
  std::unique_ptr<OoRefLineInfo> m_noLines;
};

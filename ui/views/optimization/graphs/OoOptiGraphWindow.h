#pragma once
// OoOptiGraphWindow: the model-graph window of the numerical optimization's
// Graphs node, inside the solutions strip (OoOptiClient). It draws the
// overall desirability, one graph criterion or all responses at the factor
// settings of the optimization's current solution, with one flag per
// solution.
//
// The current solution and the graph response index belong to the design's
// one optimization; the window keeps only the index it last applied and a
// pointer to the view's last-followed solution, so that a rebuilt window
// moves the factors only when the current solution changed elsewhere.
#include "ui/views/graphs/OoModelGraphWindow.h"

#include <memory>

class OoFn;
class OoModelGraphData;
class OoOptiClient;
class OoOptimization;

// Help ids of the window while it shows all responses and the desirability.
inline constexpr int kOptiAllResponsesHelpId = 11602;
inline constexpr int kOptiDesirabilityHelpId = 11601;
// What the window broadcasts when the response shown changed.
inline constexpr int kMsgGraphResponseChanged = 1017;
// The text of the box shown when all responses are asked for on a 3D graph.
inline constexpr const char* kAllResponses2DOnlyText = "To view all responses, switch to any of the 2d graphs.";
// At most this many rows (the desirability and the criteria) start on All
// Responses when a solution is first shown.
inline constexpr int kMostAllResponsesRows = 9;

class OoOptiGraphWindow : public OoModelGraphWindow {
 public:
  // Over the optimization's design; the graph data's function becomes the
  // desirability when it has none. A solution shown for the first time (or
  // changed since the view last followed) moves the factors and its flag.
  OoOptiGraphWindow(wxWindow* parent, OoOptiClient* client, std::shared_ptr<OoOptimization> optimization,
                    std::shared_ptr<OoModelGraphData> graphData, int* lastFollowed);

  int GetHelpId() override;
  // 1000 the strip chose a solution, 1001 the response list chose an index;
  // other keys as a model-graph window's.
  void Notify(const OoPropertyKey& key) override;

  // -1 the desirability, 0 to n - 1 the graph criteria (n those of the
  // graph filter), n and above all responses; false for an index below -1
  // or all responses on a 3D graph (the list goes back, the box is shown).
  bool SelectGraphResponse(int index);
  // The selected criterion's graph index becomes that of the response
  // criterion of the same response.
  void MapToResponseCriterion();
  // An axis factor whose value at the current solution lies outside its
  // graph range gets the optimization's search range as its axis.
  void FitAxesToSolution();
  // Both response ranges of the data (the POE colour ranges) start empty and
  // widen to the function's values at the design points, on the original and
  // on the transformed scale; nothing for an invalid or empty function.
  static void ComputeGraphResponseRanges(OoModelGraphData& data, OoFn* function);

  int GetAppliedIndex() const { return m_applied; }
  const std::shared_ptr<OoOptimization>& GetOptimization() const { return m_optimization; }

 private:
  // The response list shows index + 1.
  void ShowListIndex(int index);

  OoOptiClient* m_client = nullptr;
  std::shared_ptr<OoOptimization> m_optimization;
  int* m_lastFollowed = nullptr;
  int m_applied = -2;
};

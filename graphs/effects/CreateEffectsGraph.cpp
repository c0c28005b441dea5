/*
 * Keeps a table with one maker function per plot kind, builds an effects graph through the maker
 * of the data's kind and then subscribes the listeners to the finished graph's points and bars.
 * The makers have to be entered before the first graph is asked for, because an empty slot throws.
 */
#include "graphs/effects/CreateEffectsGraph.h"

#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/effects/TLabeledPointGroup.h"

#include <array>
#include <utility>

namespace {

std::array<EffectsGraphMaker, 3>& Makers() {
  static std::array<EffectsGraphMaker, 3> makers;
  return makers;
}

// Folds unknown kinds onto the last slot, so kind 7 or -1 reads slot 2 and never indexes outside
// the three-element table.
std::size_t Slot(int kind) {
  return kind == OoEffectsGraphBase::kNormalPlot || kind == OoEffectsGraphBase::kHalfNormalPlot
             ? static_cast<std::size_t>(kind)
             : static_cast<std::size_t>(OoEffectsGraphBase::kParetoChart);
}

}  // namespace

EffectsGraphMaker SetEffectsGraphMaker(int kind, EffectsGraphMaker maker) {
  EffectsGraphMaker previous = std::move(Makers()[Slot(kind)]);
  Makers()[Slot(kind)] = std::move(maker);
  return previous;
}

std::shared_ptr<OoEffectsGraphBase> CreateEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                                       std::shared_ptr<ModelSelector> selector, LListener* listener) {
  // Has to be read before data is moved into the maker; without data the normal plot's maker is
  // used.
  const int kind = data ? data->graphKind : OoEffectsGraphBase::kNormalPlot;
  const EffectsGraphMaker& maker = Makers()[Slot(kind)];
  if (!maker) throw vqx::GraphError("Unknown graph method.");
  std::shared_ptr<OoEffectsGraphBase> graph = maker(holder, std::move(data), std::move(selector));
  if (!graph) throw vqx::GraphError("Unknown graph method.");
  for (LListener* each : {listener, static_cast<LListener*>(graph.get())}) {
    if (!each) continue;
    if (graph->GetPoints()) graph->GetPoints()->AddListener(each);
    if (graph->GetBars()) graph->GetBars()->AddListener(each);
  }
  return graph;
}

/*
 * Enters a function for each concrete effects graph class into the maker table, so that the code
 * creating graphs depends on the base class only.
 */
#include "graphs/effects/EffectsGraphKinds.h"

#include "graphs/effects/CreateEffectsGraph.h"
#include "graphs/effects/OoHalfNormalEffectsGraph.h"
#include "graphs/effects/OoNormalEffectsGraph.h"
#include "graphs/effects/OoParetoChartGraph.h"

#include <utility>

namespace {

template <class Graph>
EffectsGraphMaker MakerOf() {
  // Has no captures, so it can be stored and called repeatedly; the caller's shared references are
  // moved on into the new graph.
  return [](OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data, std::shared_ptr<ModelSelector> selector) {
    return std::shared_ptr<OoEffectsGraphBase>(std::make_shared<Graph>(holder, std::move(data), std::move(selector)));
  };
}

}  // namespace

void InstallEffectsGraphs() {
  SetEffectsGraphMaker(OoEffectsGraphBase::kNormalPlot, MakerOf<OoNormalEffectsGraph>());
  SetEffectsGraphMaker(OoEffectsGraphBase::kHalfNormalPlot, MakerOf<OoHalfNormalEffectsGraph>());
  SetEffectsGraphMaker(OoEffectsGraphBase::kParetoChart, MakerOf<OoParetoChartGraph>());
}

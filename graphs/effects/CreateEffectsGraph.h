#pragma once
// CreateEffectsGraph: the graph of the effects view for the data's plot
// kind: 0 the normal plot, 1 the half-normal plot, any other kind the Pareto
// chart. The effects view (the listener, when given) and the graph itself
// listen to the graph's points and bars, whichever it has.
//
// The plots enter their constructors into the maker table by kind
// (SetEffectsGraphMaker); a kind without a maker throws vqx::GraphError
// "Unknown graph method.".
#include "graphs/effects/OoEffectsGraphBase.h"

#include <functional>
#include <memory>

class LListener;

using EffectsGraphMaker = std::function<std::shared_ptr<OoEffectsGraphBase>(
    OoGraphHolder*, std::shared_ptr<OoEffectsGraphData>, std::shared_ptr<ModelSelector>)>;

// Kinds 0, 1 and 2 (any other kind is the Pareto chart's, 2); answers the
// maker it replaces.
EffectsGraphMaker SetEffectsGraphMaker(int kind, EffectsGraphMaker maker);

std::shared_ptr<OoEffectsGraphBase> CreateEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                                       std::shared_ptr<ModelSelector> selector, LListener* listener);

/*
 * Keeps a table with one entry per graph method and a separate overlay builder, and makes graphs
 * by calling what is installed there. The setters fill both, so a method has to be installed
 * before a graph of it is asked for. The two create functions first let the selected run act on
 * the data, then choose a builder, and turn a null graph into an exception.
 */
#include "graphs/model/ModelGraphCreation.h"

#include "design/object/OoDesign.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/optimization/OverlayGraph.h"

#include <array>
#include <utility>

namespace {

constexpr int kMethodCount = 17;
constexpr const char* kUnknownMethod = "Unknown graph method.";
constexpr const char* kInfeasibleBlend = "Mix components do not add to 100%. Please adjust reference point.";

struct BuilderEntry {
  ModelGraphBuilder build;
  ModelGraphPreparer prepare;
  PreparedGraphBuilder buildPrepared;
};

// The table is a function-local static, built on first use, so a setter called during another
// file's static initialisation still finds it constructed.
std::array<BuilderEntry, kMethodCount>& Builders() {
  static std::array<BuilderEntry, kMethodCount> table;
  return table;
}

OverlayGraphBuilder& OverlayBuilder() {
  static OverlayGraphBuilder builder;
  return builder;
}

bool IsKnownMethod(int method) { return method >= 0 && method < kMethodCount; }

// The prepared graphs: a preparer, the blend check of the trace, the builder.
OoGraph* BuildPrepared(const BuilderEntry& entry, const OoModelGraphRequest& request) {
  // A preparer that answers null ends in a null graph, which CreateModelGraph reports as an
  // unknown method. The infeasible blend is thrown from here with its own message instead.
  const std::shared_ptr<OoPreparedGraphData> prepared = entry.prepare(request);
  if (!prepared) return nullptr;
  if (request.method == kGraphTrace && !prepared->referenceBlend.empty()) {
    const OoDesign* design = request.data->GetDesign();
    if (design && !design->IsPointFeasible(prepared->referenceBlend)) throw vqx::GraphError(kInfeasibleBlend);
  }
  return entry.buildPrepared(request, prepared);
}

bool IsContourMethod(int method) { return (method >= kGraphContour && method <= 9) || method == kGraphContourMixProc; }

}  // namespace

ModelGraphBuilder SetModelGraphBuilder(int method, ModelGraphBuilder builder) {
  if (!IsKnownMethod(method)) return {};
  BuilderEntry& entry = Builders()[static_cast<std::size_t>(method)];
  // The old builder is moved out and the entry assigned at once, because a moved-from
  // std::function has no specified content. An empty answer means either an empty entry or an
  // unknown method.
  ModelGraphBuilder previous = std::move(entry.build);
  entry.build = std::move(builder);
  return previous;
}

void SetPreparedGraphBuilder(int method, ModelGraphPreparer preparer, PreparedGraphBuilder builder) {
  // Only the prepared pair is replaced; the plain builder of the same entry stays and serves again
  // once either half of the pair is empty.
  if (!IsKnownMethod(method)) return;
  BuilderEntry& entry = Builders()[static_cast<std::size_t>(method)];
  entry.prepare = std::move(preparer);
  entry.buildPrepared = std::move(builder);
}

OverlayGraphBuilder SetOverlayGraphBuilder(OverlayGraphBuilder builder) {
  OverlayGraphBuilder previous = std::move(OverlayBuilder());
  OverlayBuilder() = std::move(builder);
  return previous;
}

bool FollowSelectedRun(OoModelGraphData& data) {
  const int run = data.GetFactorSettings().GetSelectedRun();
  if (run <= 0) return false;
  // The shown run is recorded before the design is looked at, so run 25 of a 20-run design is
  // still recorded although the answer is false.
  data.SetSelectedRunShown(run);
  const OoDesign* design = data.GetDesign();
  if (!design || run > design->GetRunCount()) return false;
  // Runs count from 1 but the lookup takes a 0-based position: selected run 5 asks for
  // GetStdOrderOfRun(4).
  return data.ExtendAxesToPoint(design->GetRunPointArray(design->GetStdOrderOfRun(run - 1)), true);
}

OoModelGraphResult CreateModelGraph(int method, OoGraphHolder* holder, OoFn* model,
                                    const std::shared_ptr<OoModelGraphData>& data, const OoRefLineInfo& lines) {
  if (!data) throw vqx::GraphError(kUnknownMethod);
  OoModelGraphResult result;
  result.axesChanged = FollowSelectedRun(*data);
  // The all-factors, FDS and predicted-versus-actual graphs are made elsewhere.
  const bool excluded = method == kGraphAllFactors || method == kGraphFDS || method == kGraphPredVsActual;
  if (IsKnownMethod(method) && !excluded) {
    const BuilderEntry& entry = Builders()[static_cast<std::size_t>(method)];
    // The request shares ownership of the data but only points to the caller's reference lines, so
    // a builder must not keep that pointer beyond the call.
    const OoModelGraphRequest request{method, holder, model, data, &lines};
    if ((method == kGraphTrace || method == kGraphPerturbation) && entry.prepare && entry.buildPrepared)
      result.graph = BuildPrepared(entry, request);
    else if (entry.build)
      result.graph = entry.build(request);
  }
  if (!result.graph) throw vqx::GraphError(kUnknownMethod);
  return result;
}

OoModelGraphResult CreateOverlayGraph(OoGraphHolder* holder, const std::shared_ptr<OoModelGraphData>& data,
                                      const std::shared_ptr<OoOptimization>& optimization) {
  if (!data) throw vqx::GraphError(kUnknownMethod);
  OoModelGraphResult result;
  result.axesChanged = FollowSelectedRun(*data);
  // The method comes from the data itself, not from a parameter as in CreateModelGraph.
  if (IsContourMethod(data->GetGraphMethod()) && data->GetViewKind() == kGraphViewGraphicalOptimization)
    result.graph = OverlayBuilder() ? OverlayBuilder()(holder, optimization, data)
                                    : OverlayGraph::ValidateRequest(holder, optimization, data);
  if (!result.graph) throw vqx::GraphError(kUnknownMethod);
  return result;
}

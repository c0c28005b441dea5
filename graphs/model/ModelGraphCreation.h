#pragma once
// The one place that turns a model graph's method into a graph object.
// CreateModelGraph looks the method up in a table of builders (method ->
// builder) that the line, contour, cube and 3D graph code fills; an empty
// entry, or a builder that makes no graph, is refused with
// vqx::GraphError("Unknown graph method."). The trace entry is a preparer
// and a builder: the preparer chooses the reference blend, which must be a
// feasible point of the design before any curve is built.
//
// Before dispatching, a graph that follows the design run selected in its
// factor settings widens the factor axes to that run; the result says so,
// and the graph window then broadcasts 1004.
#include "foundation/values/OoFloatArray.h"

#include <functional>
#include <memory>

class OoFn;
class OoGraph;
class OoGraphHolder;
class OoModelGraphData;
class OoOptimization;
class OoRefLineInfo;

// What a builder gets: the holder that will own the graph, the data's
// prediction model, the data and the graph's reference lines.
struct OoModelGraphRequest {
  int method = -1;
  OoGraphHolder* holder = nullptr;
  OoFn* model = nullptr;
  std::shared_ptr<OoModelGraphData> data;
  const OoRefLineInfo* lines = nullptr;
};

// The result: the new graph (owned by the caller, never null) and whether
// the factor axes were widened to show the selected run.
struct OoModelGraphResult {
  OoGraph* graph = nullptr;
  bool axesChanged = false;
};

// What a preparer hands its builder: the reference blend the curves go
// through, and whatever else the builder's own prepared record holds.
class OoPreparedGraphData {
 public:
  virtual ~OoPreparedGraphData() = default;
  OoFloatArray referenceBlend;
};

// A builder answers the new graph, or null when it makes none.
using ModelGraphBuilder = std::function<OoGraph*(const OoModelGraphRequest&)>;
using ModelGraphPreparer = std::function<std::shared_ptr<OoPreparedGraphData>(const OoModelGraphRequest&)>;
using PreparedGraphBuilder =
    std::function<OoGraph*(const OoModelGraphRequest&, const std::shared_ptr<OoPreparedGraphData>&)>;
// The overlay graph of the graphical optimization.
using OverlayGraphBuilder = std::function<OoGraph*(OoGraphHolder*, const std::shared_ptr<OoOptimization>&,
                                                   const std::shared_ptr<OoModelGraphData>&)>;

// Installs the builder of a method (an empty one clears the entry) and
// answers the one it replaces. Methods outside 0 to 16 are ignored.
ModelGraphBuilder SetModelGraphBuilder(int method, ModelGraphBuilder builder);
// The trace (0) and perturbation (1) entries: a preparer and a builder. The
// trace's reference blend is checked against the design's region; an empty
// blend is not checked.
void SetPreparedGraphBuilder(int method, ModelGraphPreparer preparer, PreparedGraphBuilder builder);
// An empty builder leaves the overlay graph's own request check in place.
OverlayGraphBuilder SetOverlayGraphBuilder(OverlayGraphBuilder builder);

// Throws vqx::GraphError; the builders' own exceptions pass through.
OoModelGraphResult CreateModelGraph(int method, OoGraphHolder* holder, OoFn* model,
                                    const std::shared_ptr<OoModelGraphData>& data, const OoRefLineInfo& lines);
// The overlay graph for a contour method (4 to 9, 13) in the graphical
// optimization view (8): the installed overlay builder, else
// OverlayGraph::ValidateRequest; everything else throws vqx::GraphError.
OoModelGraphResult CreateOverlayGraph(OoGraphHolder* holder, const std::shared_ptr<OoModelGraphData>& data,
                                      const std::shared_ptr<OoOptimization>& optimization);

// When the factor settings' selected run (1-based) is positive: it becomes
// the data's shown run and the factor axes widen to that run's factor values
// (all runs too once they widened). Answers whether they widened.
bool FollowSelectedRun(OoModelGraphData& data);

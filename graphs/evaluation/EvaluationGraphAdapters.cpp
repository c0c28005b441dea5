// The evaluation's graph data: made here, where the graph data is known.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "graphs/model/ChooseDefaultGraphMethod.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoGraphSettingsStore.h"

namespace {

// The default graph of the evaluation's model; without a model, the graph a
// new data of the design draws.
int DefaultGraphMethod(const OoEvaluationData& setup, OoModelGraphData& data, OoDesign& design) {
  if (setup.model == nullptr) return OoModelGraphData(&design).GetGraphMethod();
  return ChooseDefaultGraphMethod(*setup.model, data.GetFactorSettings());
}

// The variance scale the user chose for the design's FDS graph.
double FdsVarianceScale(const OoDesign& design) {
  return design.graphSettings ? design.graphSettings->GetFdsSettings().GetVarianceScale() : 1.0;
}

}  // namespace

std::shared_ptr<OoModelGraphData> OoEvaluationData::GetModelGraphData(OoDesign& forDesign) {
  const bool hasFds = results != nullptr && results->HasFdsResult();
  if (graphData == nullptr) {
    graphData = std::make_shared<OoModelGraphData>(&forDesign);
    graphData->SetGraphMethod(hasFds ? kGraphFDS : DefaultGraphMethod(*this, *graphData, forDesign));
    // The FDS graph has no factors to move: its factors tool starts hidden.
    graphData->GetToolWindowState(kToolFactors).shown = hasFds ? 0 : 1;
    graphData->GetToolWindowState(kToolCrosshairs).enabled = 1;
    graphData->GetToolWindowState(kToolGraphs).enabled = 1;
  } else if (!hasFds && graphData->GetGraphMethod() == kGraphFDS) {
    // The FDS results are gone: back to the default graph of the model.
    graphData->SetGraphMethod(DefaultGraphMethod(*this, *graphData, forDesign));
  }
  graphData->SetAnalysisResponseId(responseIndex);
  // Without results nothing sets the kind: the standard error of the design.
  if (results == nullptr) graphData->SetResponseKind(kShowStdError);
  graphData->RefreshFromEvaluation(results, FdsVarianceScale(forDesign));
  return graphData;
}

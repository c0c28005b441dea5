// The evaluation's graph data: made here, where the graph data is known.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "graphs/OoGraphData.h"
#include "graphs/OoModelGraphData.h"

std::shared_ptr<OoModelGraphData> OoEvaluationData::GetModelGraphData(OoDesign& forDesign) {
  const bool hasFds = results != nullptr && results->HasFdsResult();
  if (graphData == nullptr) {
    graphData = std::make_shared<OoModelGraphData>(&forDesign);
    graphData->SetResponseKind(hasFds ? kShowFds : kShowStdError);
    if (hasFds) graphData->SetGraphMethod(kGraphFDS);
    graphData->SetAnalysisResponseId(responseIndex);
    // The FDS graph has no factors to move: its factors tool starts hidden.
    graphData->GetToolWindowState(kToolFactors).shown = hasFds ? 0 : 1;
    graphData->GetToolWindowState(kToolCrosshairs).enabled = 1;
    graphData->GetToolWindowState(kToolGraphs).enabled = 1;
  } else if (!hasFds && graphData->GetGraphMethod() == kGraphFDS) {
    // The FDS results are gone: back to the standard error and the method a
    // new graph of the design would use.
    graphData->SetResponseKind(kShowStdError);
    graphData->SetGraphMethod(OoModelGraphData(&forDesign).GetGraphMethod());
  }
  return graphData;
}

// The optimization's two cached model-graph data objects.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "foundation/values/MissingValues.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoOptimization.h"

#include <algorithm>

namespace {

// Desirability graphs: the overall desirability over the default region,
// colour ranges and response axes kept per response.
void SetUpDesirabilityGraphs(OoModelGraphData& data, const OoDesign* design, OoDesirabilityFn* desirability) {
  data.SetViewKind(kGraphViewNumericalOptimization);
  data.SetResponseKind(kShowDesirability);
  data.SetViewOptionT(0);
  data.SetDesirabilityFn(desirability);
  const double low = design && design->studyType == kStudyMixture ? 0.0 : -1.0;
  data.GetFactorSettings().SetTriangleView(low, low, 1.0, 1.0);
  data.SetRangesPerResponse(true);
  // Entry 0 serves every lookup that finds no response, so one entry remains without responses.
  data.SetColourRangeCount(static_cast<std::size_t>(std::max(1, design ? design->GetResponseCount() : 0)));
}

}  // namespace

std::shared_ptr<OoModelGraphData> OoOptimization::GetModelGraphData(bool optimizationGraphs) {
  std::shared_ptr<OoModelGraphData>& data = optimizationGraphs ? optimizationGraphData : overlayGraphData;
  if (!data) {
    data = std::make_shared<OoModelGraphData>(design);
    if (optimizationGraphs)
      SetUpDesirabilityGraphs(*data, design, desirability.get());
    else
      data->SetViewKind(kGraphViewGraphicalOptimization);
  }
  data->SetFlagCount(solutions.size());
  return data;
}

void OoOptimization::SetGraphAxesToLimits() {
  if (!design) return;
  const std::shared_ptr<OoModelGraphData> data = GetModelGraphData(true);
  const int n = design->GetFactorCount(true);
  for (int i = 0; i < n; ++i) {
    OoAxisSettings axis;
    data->GetAxisSettings(axis, i);
    axis.range = OoFloatRange(kMissingValue, kMissingValue);
    for (const OoOptiCriterion& c : criteria) {
      if (c.GetKind() == kCriterionFactor && c.GetIndex() == i && c.IsModelValid()) {
        axis.range = c.GetLimits();
        break;
      }
    }
    data->SetAxisSettings(axis, i);
  }
}

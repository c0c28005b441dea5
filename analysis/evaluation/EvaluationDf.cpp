/*
 * Splits the runs of a design into degrees of freedom for the mean, the model and the residual, on
 * a single level or on a subplot and a whole-plot level. The overload on the setup gathers the
 * counts and passes them to the other one, which resets the results, sets the mean flags, applies
 * the formula for the layout and clamps last. The flags must be set before either formula runs,
 * because both subtract them.
 */
#include "analysis/evaluation/EvaluationDf.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"

#include <algorithm>

namespace {

constexpr int kSubplotStratum = 0;
constexpr int kWholePlotStratum = 1;

// Which levels give one df to the mean.
void SetMeanFlags(OoEvaluationResults& r, const OoEvaluationDfInputs& in) {
  if (in.hasIntercept) {
    // In a split-plot design the intercept costs the whole-plot level its df, so the subplot level
    // must not pay for it again.
    r.subplotMeanFlag = !in.splitPlot;
    r.wholePlotMeanFlag = true;
  } else if (in.splitPlot) {
    r.wholePlotMeanFlag = in.hasMixtureComponents && in.wholePlotMixtureTerm;
    r.subplotMeanFlag = in.hasMixtureComponents && in.subplotMixtureTerm;
  } else if (in.hasMixtureComponents) {
    r.subplotMeanFlag = true;
    r.wholePlotMeanFlag = true;
  } else {
    r.subplotMeanFlag = false;
    r.wholePlotMeanFlag = true;
  }
}

void SplitPlotDf(OoEvaluationResults& r, const OoEvaluationDfInputs& in) {
  const int subplotMean = r.subplotMeanFlag ? 1 : 0;
  const int wholePlotMean = r.wholePlotMeanFlag ? 1 : 0;
  // With 16 runs in 4 groups, an intercept, no blocks and stratum model df of 5 and 3, the subplot
  // level gets model 5, total 12 and residual 7, and the whole-plot level model 2, total 3 and
  // residual 1.
  r.modelDf = r.stratumModelDf[kSubplotStratum] - subplotMean;
  r.totalDf = in.runs - in.groups - subplotMean;
  const auto wholePlot = r.stratumModelDf.find(kWholePlotStratum);
  r.wholePlotModelDf = (wholePlot != r.stratumModelDf.end() ? wholePlot->second : 0) - wholePlotMean;
  r.wholePlotTotalDf = in.groups - in.wholePlotBlockDf - wholePlotMean;
  r.residualDf = r.totalDf - r.modelDf;
  r.wholePlotResidualDf = std::max(0, r.wholePlotTotalDf - r.wholePlotModelDf);
}

void SingleLevelDf(OoEvaluationResults& r, const OoEvaluationDfInputs& in, int firstModelColumn) {
  const bool mixtureMean = r.subplotMeanFlag && in.hasMixtureComponents;
  // Without an intercept, 6 estimable mixture columns starting at column 0 give 5 model df, since
  // one of them stands for the mean; 12 unblocked runs then leave 11 - 5 = 6 for the residual.
  r.modelDf = firstModelColumn < 0 ? 0 : in.estimableColumns - firstModelColumn - (mixtureMean ? 1 : 0);
  r.totalDf = in.runs - (r.subplotMeanFlag ? 1 : 0);
  r.residualDf = r.totalDf - in.blockDf - r.modelDf;
}

// No df below 0, and no level's model df above its total.
void ClampDf(OoEvaluationResults& r) {
  r.totalDf = std::max(0, r.totalDf);
  r.modelDf = std::max(0, r.modelDf);
  r.wholePlotTotalDf = std::max(0, r.wholePlotTotalDf);
  r.wholePlotModelDf = std::max(0, r.wholePlotModelDf);
  // Summed after the lower clamp but before the caps below, so it keeps model df that the runs
  // cannot support: 10 model df on a total of 7 give 10 here, while modelDf drops to 7.
  r.totalModelDf = r.wholePlotModelDf + r.modelDf;
  r.modelDf = std::min(r.totalDf, r.modelDf);
  r.wholePlotModelDf = std::min(r.wholePlotTotalDf, r.wholePlotModelDf);
  r.residualDf = std::max(0, r.residualDf);
  r.wholePlotResidualDf = std::max(0, r.wholePlotResidualDf);
}

}  // namespace

void ComputeEvaluationDf(OoEvaluationResults& results, const OoEvaluationDfInputs& in, int firstModelColumn) {
  OoEvaluationResults& r = results;
  r.modelDf = r.residualDf = r.totalDf = 0;
  r.wholePlotModelDf = r.wholePlotResidualDf = r.wholePlotTotalDf = 0;
  r.totalModelDf = 0;
  r.subplotMeanFlag = r.wholePlotMeanFlag = false;
  SetMeanFlags(r, in);
  if (in.splitPlot)
    SplitPlotDf(r, in);
  else
    SingleLevelDf(r, in, firstModelColumn);
  ClampDf(r);
}

void ComputeEvaluationDf(OoEvaluationData& setup, int firstModelColumn) {
  if (setup.results == nullptr) return;
  const OoEvaluationResults& r = *setup.results;
  OoEvaluationDfInputs in;
  in.splitPlot = r.isSplitPlot;
  in.hasIntercept = r.hasIntercept;
  in.hasMixtureComponents = setup.design != nullptr && setup.design->HasMixtureComponents();
  in.runs = r.runCount;
  in.groups = r.groupCount;
  in.blockDf = r.blockDf;
  in.wholePlotBlockDf = r.wholePlotBlockDf;
  if (setup.modelData != nullptr) {
    for (const auto& term : setup.modelData->terms) {
      // Aliased columns spend no df and are left out; without model data the count stays 0.
      for (int i = 0; i < term->GetColumnCount(true); ++i)
        if (!term->IsAliased(i)) ++in.estimableColumns;
      if (!term->IsLinearMixture()) continue;
      if (term->stratum == kWholePlotStratum)
        in.wholePlotMixtureTerm = true;
      else
        in.subplotMixtureTerm = true;
    }
  }
  ComputeEvaluationDf(*setup.results, in, firstModelColumn);
}

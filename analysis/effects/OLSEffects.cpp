/*
 * Fits the effects of a response by least squares and stores the results in the members the base
 * class reads back. Calculate first builds the fitted terms, then adds alias names, partial sums
 * of squares and VIFs to the same data, and finally takes the residual and terms from it, so its
 * steps depend on their order. GetStratumError stands apart: it fits a given model on data of its
 * own and leaves the members unchanged.
 */
#include "analysis/effects/OLSEffects.h"

#include "analysis/effects/OoEffectsPartialSS.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponseInfo.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNegligible = 3e-12;
constexpr int kEffectsLogLevel = 5;

}  // namespace

void OLSEffects::Calculate(const OoFloatArray& responseValues, const OoUserModel& estimateModel,
                           const OoUserModel& designModel, const OoUserModel& errorModel) {
  pureError[kStratumSplitPlot] = pureError[kStratumOverall] = fitPureError;
  const std::shared_ptr<OoEffectsRegressData> data =
      BuildEffectsList(responseValues, estimateModel, designModel, errorModel);
  if (effectsDefined) CollectAliasNames(data, estimateModel, designModel, errorModel);
  OoSumSquares residual(kMissingValue, 0);
  OoEffectsPartialSS(data).Compute(totalSS, false, residual);
  data->ComputeVIFs();
  // Judged on the effects fit, before BuildForEffects works on the same data.
  const bool uncorrelated = AreTermEstimatesUncorrelated(*data);
  data->BuildForEffects(*fullModel, modelSpace, columnFlags, GetCurvatureGroupCount(), shapeValue);

  errorSS = data->residual.ss;
  residualDf[kStratumSplitPlot] = residualDf[kStratumOverall] = data->residual.df;
  // A residual that is rounding noise counts as zero: with a total of 100, an error of 1e-10 gives
  // the ratio 1e-12 and is cleared. The first test keeps a zero total out of the division.
  if (totalSS.ss > kNegligible && errorSS / totalSS.ss <= kNegligible) errorSS = 0.0;
  terms = data->terms;
  orthogonal =
      uncorrelated && std::all_of(terms.begin(), terms.end(), [](const std::shared_ptr<OoRegressionTerm>& term) {
        return IsMissing(term->vif) || IsNearlyEqual(1.0, term->vif);
      });
  WriteLog("Effects calculation finished", kEffectsLogLevel);
}

OoSumSquares OLSEffects::GetStratumError(int /*stratum*/, const OoUserModel& model) const {
  const ResponseTotals totals = ReadResponseTotals();
  const int b = totals.blockColumns;
  int flags = kModelColumnsTerms | (b > 0 ? kModelColumnsBlocks : 0);
  if (centrePointCount > 0 && response->curvature) flags |= kModelColumnsGroupsBefore;
  auto data = std::make_shared<OoXRegressData>(&totals.values);
  OoMatrix columns;
  const int curvatureCount = BuildEffectsMatrix(model, flags, columns);
  OoModelSpace space(modelSpace);
  data->BuildTerms(model, columns, space, flags, curvatureCount, b);
  data->NormalizeColumns();
  const std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(data, false);
  const std::vector<OoSumSquares> pairs = decomposition->ComputeTermSS();
  return pairs.empty() ? OoSumSquares() : pairs.front();
}

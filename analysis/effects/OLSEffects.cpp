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
// A correlation of two estimates below this counts as none.
constexpr double kUncorrelated = 1e-9;

// Whether the estimates of different terms are uncorrelated, (X'X)^-1 block-diagonal by term (the intercept left
// out), so that no term's coefficients change with the other terms in the model. The columns of one categoric
// factor are correlated among themselves in any design, which says nothing of that: only pairs of columns of
// different terms count. A term with one column is covered by its VIF as well.
bool AreTermEstimatesUncorrelated(const OoXRegressData& data) {
  if (data.rInverse.n_cols == 0) return true;
  const arma::mat C = data.rInverse * data.rInverse.t();
  std::vector<std::pair<std::size_t, arma::uword>> columns;
  for (std::size_t t = 0; t < data.terms.size(); ++t) {
    const OoRegressionTerm& term = *data.terms[t];
    if (term.term.GetKind() == kTermIntercept) continue;
    for (int i = 0; i < term.GetColumnCount(true); ++i) {
      if (term.IsAliased(i)) continue;
      const std::int64_t k = term.GetEstimableColumn(i);
      if (k >= 0 && static_cast<arma::uword>(k) < C.n_cols) columns.emplace_back(t, static_cast<arma::uword>(k));
    }
  }
  for (std::size_t a = 0; a < columns.size(); ++a)
    for (std::size_t b = a + 1; b < columns.size(); ++b) {
      if (columns[a].first == columns[b].first) continue;
      const arma::uword i = columns[a].second;
      const arma::uword j = columns[b].second;
      if (std::fabs(C(i, j)) > kUncorrelated * std::sqrt(C(i, i) * C(j, j))) return false;
    }
  return true;
}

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
  const bool uncorrelated = AreTermEstimatesUncorrelated(*data);
  data->BuildForEffects(*fullModel, modelSpace, columnFlags, GetCurvatureGroupCount(), shapeValue);

  errorSS = data->residual.ss;
  residualDf[kStratumSplitPlot] = residualDf[kStratumOverall] = data->residual.df;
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

/*
 * Hands the prediction evaluator two stateless functions that take everything they report from the
 * OoREMLData passed to them. Installing them again therefore sets the same pair.
 */
#include "analysis/mixed/MixedModelBinding.h"

#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/mixed/OoREMLData.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/MixedModelReaders.h"

#include <algorithm>

namespace {

std::pair<double, double> VarianceAndResidualDf(const OoREMLData& data) {
  double variance = 0.0;
  for (const auto& term : data.randomTerms) {
    // Null terms and missing components add nothing to the sum.
    if (term && !IsMissing(term->varianceComponent)) variance += term->varianceComponent;
  }
  const double runs = static_cast<double>(data.X.GetRowCount());
  const double columns = static_cast<double>(data.X.GetPositionCount());
  // Clamped at zero: 10 runs with 12 columns give 0, not -2.
  return {variance, std::max(0.0, runs - columns)};
}

double PredictionDegreesOfFreedom(const arma::vec& row, const arma::mat& covariance, const OoREMLData& data) {
  return MixedModelDegreesOfFreedom(row, covariance, data).second;
}

}  // namespace

void InstallMixedModelReaders() {
  MixedModelReaders readers;
  readers.varianceAndResidualDf = &VarianceAndResidualDf;
  readers.degreesOfFreedom = &PredictionDegreesOfFreedom;
  SetMixedModelReaders(readers);
}

/*
 * Holds the mixed-model side of the regression data: copying it, resetting it, and deriving VIFs,
 * information criteria and component standard errors from what estimation stored. The criteria
 * depend on logLikelihood and pass a missing value on, while ComputeVIFs needs a V inverse with as
 * many rows as X. Fitting code fills the public fields, and these methods mostly read them.
 */
#include "analysis/mixed/OoREMLData.h"

#include "foundation/io/LogFile.h"
#include "numerics/CholeskyFactor.h"
#include "numerics/FitStatistics.h"

#include <cmath>

namespace {

// Level of the log lines written while VIFs are computed.
constexpr int kVifLogLevel = 5;

}  // namespace

OoREMLData::OoREMLData(const OoREMLData& other) : OoXRegressData(other) {
  // This must come first: it gives the copy its own empty Z matrix, which is then filled by value,
  // so later changes to either Z do not reach the other.
  InitVarianceFields();
  informationInverse = other.informationInverse;
  // Sharing the pointer is enough for StoreVInverse, which installs a new object and does not
  // write into the old one.
  vInverse = other.vInverse;
  if (other.randomStructure) *randomStructure = *other.randomStructure;
  logLikelihood = other.logLikelihood;
  iterations = other.iterations;
  elapsedMs = other.elapsedMs;
  useML = other.useML;
  randomTerms.reserve(other.randomTerms.size());
  for (const auto& term : other.randomTerms) randomTerms.push_back(std::make_shared<OoRandomTerm>(*term));
}

// V inverse and Z become empty matrices, not null pointers. The random terms, group tests, effects
// and fixed-effect covariance are not cleared here.
void OoREMLData::InitVarianceFields() {
  useML = false;
  logLikelihood = kMissingValue;
  elapsedMs = kMissingValue;
  convergeValue = kMissingValue;
  iterations = 0;
  converged = false;
  vInverse = std::make_shared<block_mat>();
  randomStructure = std::make_shared<arma::Mat<std::int16_t>>();
}

void OoREMLData::ComputeVIFs() {
  WriteLog("Calculating VIFs", kVifLogLevel);
  const arma::mat A = X.ToArmaMatrix();
  const std::shared_ptr<block_mat> V = GetVInverse();
  // The 1 x 1 marker of a fit without variance components normally stops here, and the VIFs are
  // left as they were.
  if (!V || A.n_rows != V->Rows()) {
    WriteLog("Error - VarCov matrix doesn't match X", kVifLogLevel);
    return;
  }
  const arma::mat M = A.t() * V->TimesDense(A);
  arma::mat C;
  // The general inverse is tried when rounding keeps M from passing as positive definite.
  if (!arma::inv_sympd(C, M) && !arma::inv(C, M)) {
    WriteLog("Error - Can't invert XtViX matrix", kVifLogLevel);
    return;
  }
  NormalizeToCorrelationFull(C);
  SetVIFs(std::move(C), terms, true);
}

// Four selected X columns, one group term and the residual count as 6 parameters.
int OoREMLData::CountParameters() const { return static_cast<int>(X.GetPositionCount() + randomTerms.size()); }

double OoREMLData::GetAIC() const {
  if (IsMissing(logLikelihood)) return kMissingValue;
  return Aic(logLikelihood, CountParameters());
}

double OoREMLData::GetAICc() const {
  const double aic = GetAIC();
  if (IsMissing(aic)) return kMissingValue;
  return Aicc(aic, static_cast<int>(X.GetRowCount()), CountParameters());
}

double OoREMLData::GetBIC() const {
  if (IsMissing(logLikelihood)) return kMissingValue;
  return Bic(logLikelihood, static_cast<int>(X.GetRowCount()), CountParameters());
}

arma::vec OoREMLData::GetVarianceComponents() const {
  arma::vec out(randomTerms.size());
  for (std::size_t i = 0; i < randomTerms.size(); ++i) out(i) = randomTerms[i]->varianceComponent;
  return out;
}

std::pair<double, double> OoREMLData::GetGroupTest(int key) const {
  const auto found = groupTests.find(key);
  if (found == groupTests.end()) return {kMissingValue, kMissingValue};
  return found->second;
}

void OoREMLData::SetComponentCovariance(const arma::mat& W) {
  informationInverse = W;
  for (std::size_t i = 0; i < randomTerms.size(); ++i) {
    // Terms beyond the size of W get a missing standard error; a diagonal of 0.04 gives 0.2.
    const double w = i < W.n_rows && i < W.n_cols ? W(i, i) : kMissingValue;
    randomTerms[i]->componentStdError = IsMissing(w) || w < 0.0 ? kMissingValue : std::sqrt(w);
  }
}

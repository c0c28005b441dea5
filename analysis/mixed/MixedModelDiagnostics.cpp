/*
 * Refits the model once per run with that run's row taken out of the shared cross products, then
 * compares the refit with values captured from the full fit beforehand. The entry function gathers
 * the full fit and presets the outputs to missing; the loop then edits reml in place, refits and
 * stores. Two nested guards undo the edits: the inner one restores C after each run, the outer one
 * n and Z'Z at the end.
 */
#include "analysis/mixed/MixedModelDiagnostics.h"

#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr unsigned kBrentIterations = 500;
constexpr double kBobyqaRhoBegin = 0.1;
constexpr int kBobyqaEvaluations = 500;
const std::vector<double> kBrentUpperBounds = {4.0, 5000.0};

// The precision of the refits, lowered for large random structures.
int RefitDigits(std::int64_t q) {
  // The limits are exclusive: q = 249 gives 26, q = 250 gives 16 and q = 750 gives 12.
  if (q < 250) return 26;
  if (q < 750) return 16;
  return 12;
}

// What every run of the job reads: the full fit and the rows to delete.
struct FullFit {
  arma::vec theta;
  arma::mat phiInverse;
  double logDetPhi = 0.0;
  arma::mat information;
  arma::vec components;
  arma::vec beta;
  arma::vec fitted;
  arma::mat rows;  // [Z | X | y], one row per run
  int digits = 26;
  double tolerance = 0.0;
};

// Adds the run's outer product back into C when the run ends, however it ends.
class RestoreRun {
 public:
  // m_outer is complete before the body runs, so the destructor adds back the same matrix that was
  // subtracted. Z'Z is not touched here; the loop refreshes it.
  RestoreRun(OoREML& reml, const arma::rowvec& row) : m_reml(reml), m_outer(row.t() * row) { m_reml.C -= m_outer; }
  ~RestoreRun() { m_reml.C += m_outer; }
  RestoreRun(const RestoreRun&) = delete;
  RestoreRun& operator=(const RestoreRun&) = delete;

 private:
  OoREML& m_reml;
  arma::mat m_outer;
};

// One run less for the whole computation; n and Z'Z restored at its end.
class RestoreRunCount {
 public:
  explicit RestoreRunCount(OoREML& reml) : m_reml(reml) { --m_reml.n; }
  ~RestoreRunCount() {
    ++m_reml.n;
    // The inner guard has already put C back, so Z'Z is rebuilt from the full cross products, also
    // after a cancel or an exception.
    m_reml.RefreshZtZ();
  }
  RestoreRunCount(const RestoreRunCount&) = delete;
  RestoreRunCount& operator=(const RestoreRunCount&) = delete;

 private:
  OoREML& m_reml;
};

// theta of the fit without the run; the factor blocks belong to it. False
// when the search fails.
bool Refit(OoREML& reml, const FullFit& full, arma::vec& theta) {
  double deviance = kMissingValue;
  try {
    // One variance ratio is searched by Brent's method, several by BOBYQA starting from the full
    // fit's theta. Only std::runtime_error counts as a failed refit; other exceptions end the
    // loop.
    if (reml.k == 1) {
      BrentMinimize(reml, theta, deviance, full.digits, kBrentIterations, true, 0.0, kBrentUpperBounds);
    } else {
      BobyqaMinimize(reml, theta, deviance, kBobyqaRhoBegin, full.tolerance, kBobyqaEvaluations, full.theta,
                     arma::vec(), arma::vec());
      // The last evaluation of the search need not be at its optimum.
      reml.Deviance(theta, true);
    }
  } catch (const std::runtime_error&) {
    return false;
  }
  return true;
}

// The statistics of run i from the refit without it.
void StoreRunStatistics(const OoREML& reml, const FullFit& full, const arma::vec& theta, arma::uword i,
                        const arma::vec& y, OoMixedDiagnosticArrays& out) {
  // Rxx and Rxy are what the refit left in reml, so no other theta may be evaluated before they
  // are read.
  const arma::mat Rxx = arma::trimatu(reml.Rxx);
  const arma::vec beta = arma::solve(Rxx, reml.Rxy);
  const arma::vec components = reml.VarianceComponents(theta);
  const double sigma2 = components(components.n_elem - 1);
  const arma::rowvec x = reml.X->row(i);
  const arma::mat Rinv = arma::inv(Rxx);
  // Rinv Rinv' is the inverse of R'R; scaled by the last variance component it gives the
  // coefficient covariance without run i.
  const arma::mat covariance = sigma2 * Rinv * Rinv.t();
  const auto p = static_cast<double>(beta.n_elem);

  const arma::vec change = full.beta - beta;
  out.cooksDistance[i] = arma::as_scalar(change.t() * full.phiInverse * change) / p;
  out.covarianceTrace[i] = std::fabs(arma::trace(full.phiInverse * covariance) - p);
  double logDet = 0.0, sign = 0.0;
  arma::log_det(logDet, sign, covariance);
  // Subtracting logarithms keeps extreme determinants from under- or overflowing; equal
  // covariances give 1.
  out.covarianceRatio[i] = std::exp(logDet - full.logDetPhi);
  if (!full.information.is_empty()) {
    const arma::vec componentChange = full.components - components;
    out.randomCooksDistance[i] = arma::as_scalar(componentChange.t() * full.information * componentChange);
  }
  // Adds the variance of one observation to that of its prediction: components 3 and 1 with x Cov
  // x' = 2.25 give s = 2.5, so a deleted residual of 5 is studentized to 2.
  const double s = std::sqrt(arma::accu(components) + arma::as_scalar(x * covariance * x.t()));
  const double deleted = arma::as_scalar(x * beta);
  out.deletedPrediction[i] = deleted;
  out.dffits[i] = (full.fitted(i) - deleted) / s;
  out.externallyStudentized[i] = (y(i) - deleted) / s;
}

void RunCaseDeletionDiagnostics(OoREML& reml, const FullFit& full, OoMixedDiagnosticArrays& out, bool reportProgress,
                                const std::function<bool()>& stop) {
  const RestoreRunCount runCount(reml);
  const arma::uword n = reml.X->n_rows;
  const arma::vec y = full.rows.col(full.rows.n_cols - 1);
  arma::uword finished = 0;
  for (arma::uword i = 0; i < n; ++i) {
    if (stop()) {
      out.cancelled = true;
      return;
    }
    {
      const RestoreRun deleted(reml, full.rows.row(i));
      // Must follow the downdate and precede the refit, or Z'Z would still include the deleted
      // run.
      reml.RefreshZtZ();
      arma::vec theta;
      if (Refit(reml, full, theta)) StoreRunStatistics(reml, full, theta, i, y, out);
    }
    if (reportProgress) SetProgressFraction(static_cast<double>(finished) / static_cast<double>(n));
    ++finished;
  }
}

}  // namespace

void CalcMixedModelDiagnostics(OoREML& reml, OoMixedDiagnosticArrays& out, OoREMLData& data,
                               const std::function<bool()>& stopRequested) {
  FullFit full;
  full.theta = data.thetaEstimates;
  const arma::mat phi = data.fixedCovariance;
  full.information = data.informationMatrix;
  full.components = data.GetVarianceComponents();
  full.beta = data.GetEstimableCoefficients();
  const arma::mat Z = arma::conv_to<arma::mat>::from(*data.randomStructure);
  const arma::mat& X = *reml.X;
  if (full.beta.n_elem != X.n_cols) throw std::runtime_error("The coefficients do not match the columns of X.");
  full.fitted = X * full.beta;

  const arma::uword n = X.n_rows;
  out.cooksDistance.assign(n, kMissingValue);
  out.randomCooksDistance.clear();
  // The condition must match the one in StoreRunStatistics, which writes to this array whenever
  // the information matrix is not empty.
  if (!full.information.is_empty()) out.randomCooksDistance.assign(n, kMissingValue);
  out.dffits.assign(n, kMissingValue);
  out.externallyStudentized.assign(n, kMissingValue);
  out.covarianceTrace.assign(n, kMissingValue);
  out.covarianceRatio.assign(n, kMissingValue);
  out.deletedPrediction.assign(n, kMissingValue);

  full.rows = arma::join_rows(Z, X, reml.y);
  if (!arma::inv(full.phiInverse, phi)) throw std::runtime_error("inv(): matrix is singular");
  double sign = 0.0;
  arma::log_det(full.logDetPhi, sign, phi);
  full.digits = RefitDigits(reml.q);
  full.tolerance = REMLTolerance(full.digits);
  out.cancelled = false;

  // An empty stopRequested tests false and selects the process-wide flag; a caller's own function
  // leaves that flag untouched at the end.
  const std::function<bool()> stop = stopRequested ? stopRequested : std::function<bool()>(IsCancelRequested);
  RunWithProgress("Calculating Mixed Model Diagnostics", true, false,
                  [&](bool reportProgress) { RunCaseDeletionDiagnostics(reml, full, out, reportProgress, stop); });
  // The cancel belonged to this job.
  if (!stopRequested) SetCancelRequested(false);
}

#include "analysis/mixed/VarianceComponentEstimation.h"

#include "analysis/mixed/BobyqaSearch.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/math/tools/minima.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kBrentLower = 1e-6;
constexpr double kBobyqaLower = 1e-5;
constexpr double kBobyqaRhoBegin = 0.5;
constexpr int kBobyqaEvaluations = 500;
// An optimum closer than this to its upper bound repeats the search with a
// wider bound.
constexpr double kBoundMargin = 0.1;
// The smallest MLStopThreshold that keeps the final radius below the first.
constexpr int kLowestStopThreshold = 6;
constexpr int kLogLevel = 5;

std::vector<double> ToVector(const arma::vec& v) { return std::vector<double>(v.begin(), v.end()); }

// The MLStopThreshold the search can use: a setting below 6 would make the
// final radius reach the first one, which the minimizer refuses.
int UsableStopThreshold(int digits) {
  if (digits >= kLowestStopThreshold) return digits;
  WriteLog("MLStopThreshold " + std::to_string(digits) + " is below " + std::to_string(kLowestStopThreshold) +
               "; using " + std::to_string(kLowestStopThreshold),
           kLogLevel);
  return kLowestStopThreshold;
}

// One evaluation at theta that leaves the evaluation count as it was, so that
// the factor blocks belong to theta.
void EvaluateUncounted(OoREML& reml, const arma::vec& theta, bool fullFactorization) {
  const std::uint32_t evaluations = reml.evaluations;
  reml.Deviance(theta, fullFactorization);
  reml.evaluations = evaluations;
}

// The search of the estimation: theta and the minimized deviance. The factor
// blocks afterwards belong to the returned theta.
void RunVarianceComponentSearch(OoREML& reml, const OoREMLData& data, arma::vec& theta, double& deviance, int digits,
                                int maxEvaluations, bool reevaluate) {
  if (data.randomTerms.size() == 2) {
    BrentMinimize(reml, theta, deviance, digits, static_cast<unsigned>(std::max(maxEvaluations - 1, 0)), reevaluate,
                  kBrentLower);
    if (!reevaluate) EvaluateUncounted(reml, theta, false);
    return;
  }
  BobyqaMinimize(reml, theta, deviance, kBobyqaRhoBegin, REMLTolerance(digits), kBobyqaEvaluations, arma::vec(),
                 arma::vec(), arma::vec());
  // The last evaluation of the search need not be at its optimum.
  EvaluateUncounted(reml, theta, true);
}

}  // namespace

double REMLTolerance(int digits) { return std::pow(10.0, -(7.0 - (26.0 - digits) / 3.0)); }

void StoreVarianceComponents(const arma::vec& components, OoREMLData& data) {
  for (std::size_t i = 0; i < data.randomTerms.size() && i < components.n_elem; ++i)
    data.randomTerms[i]->varianceComponent = components(i);
}

void BobyqaMinimize(OoREML& reml, arma::vec& theta, double& deviance, double rhoBegin, double rhoEnd,
                    int maxEvaluations, const arma::vec& start, const arma::vec& lower, const arma::vec& upper) {
  const auto k = static_cast<arma::uword>(std::max(reml.k, 0));
  std::vector<double> x = ToVector(start.is_empty() ? arma::vec(k, arma::fill::ones) : start);
  if (IsMissing(rhoEnd)) rhoEnd = rhoBegin * 1e-5;
  const std::vector<double> xLower = ToVector(lower.is_empty() ? arma::vec(k, arma::fill::value(kBobyqaLower)) : lower);
  const bool givenUpper = !upper.is_empty();
  std::vector<double> xUpper = givenUpper ? ToVector(upper) : std::vector<double>(k);
  const long npt = static_cast<long>(k) + 2;
  const BobyqaObjective objective = [&reml](const std::vector<double>& point) {
    return reml.Deviance(arma::vec(point), false);
  };
  for (double bound : {10.0, 30.0, 100.0}) {
    if (!givenUpper) xUpper.assign(k, bound);
    reml.evaluations = 0;
    // A search stopped early (evaluation limit, or a step that could not be
    // made) gives what it found.
    deviance = MinimizeBobyqa(objective, x, npt, xLower, xUpper, rhoBegin, rhoEnd, maxEvaluations);
    if (givenUpper) break;
    bool inside = true;
    for (std::size_t j = 0; j < x.size(); ++j)
      if (!(xUpper[j] - x[j] > kBoundMargin)) inside = false;
    if (inside) break;
  }
  theta = arma::vec(x);
}

void BrentMinimize(OoREML& reml, arma::vec& theta, double& deviance, int bits, unsigned maxIterations, bool reevaluate,
                   double lower, const std::vector<double>& upperBounds) {
  std::vector<double> bounds = upperBounds;
  if (bounds.empty()) bounds = {2.0 + lower, 4.0 + lower, 5000.0 + lower};
  const int usedBits = std::clamp(bits, 1, 26);
  reml.evaluations = 0;
  auto objective = [&reml](double x) { return reml.Deviance(arma::vec{x}, false); };
  for (double bound : bounds) {
    std::uintmax_t iterations = maxIterations;
    const std::pair<double, double> found =
        boost::math::tools::brent_find_minima(objective, lower, bound, usedBits, iterations);
    theta = arma::vec{found.first};
    deviance = found.second;
    if (bound - found.first > kBoundMargin) break;
  }
  if (reevaluate) reml.Deviance(theta, true);
}

void EstimateVarianceComponents(OoREML& reml, OoREMLData& data, std::function<void()> callback, bool reevaluate) {
  callback = nullptr;
  const auto started = std::chrono::steady_clock::now();
  reml.useML = data.useML;
  arma::vec theta(data.randomTerms.size(), arma::fill::zeros);
  const int maxEvaluations = GetMathPrefs().GetInt(OoMathPrefs::kMLMaxIterations);
  const int digits = UsableStopThreshold(GetMathPrefs().GetInt(OoMathPrefs::kMLStopThreshold));
  reml.evaluations = 0;
  double deviance = kMissingValue;
  RunWithProgress("Estimating Variance Components", false, true,
                  [&] { RunVarianceComponentSearch(reml, data, theta, deviance, digits, maxEvaluations, reevaluate); });
  StoreVarianceComponents(reml.VarianceComponents(theta), data);
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started);
  data.elapsedMs = static_cast<double>(elapsed.count() / 1000000);
  data.converged = reml.evaluations < static_cast<std::uint32_t>(std::max(maxEvaluations, 0));
  data.iterations = reml.evaluations;
  data.thetaEstimates = theta;
  data.logLikelihood = -0.5 * deviance;
  data.convergeValue = 888.0;
}

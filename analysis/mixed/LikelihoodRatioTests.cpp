/*
 * Tests each term except the intercept by refitting the maximum-likelihood model without that
 * term's columns and comparing the two deviances. The entry point passes the preferences to a
 * progress job, which walks the terms one after another. Each refit works on its own copy of the
 * cross-product matrix C, cuts the term's rows and columns out of it and minimizes again over the
 * variance ratios. Statistic and p-value are stored in the term itself.
 */
#include "analysis/mixed/LikelihoodRatioTests.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/DistributionFunctions.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Bounds and limits of the refits: one ratio by Brent's method from this
// lower bound; several by one BOBYQA run from ones in a fixed box.
constexpr double kBrentLower = 1e-6;
constexpr double kBobyqaLower = 1e-5;
constexpr double kBobyqaUpper = 100.0;
constexpr double kBobyqaRhoBegin = 0.5;
constexpr double kBobyqaRhoEnd = 1e-5;
constexpr int kBobyqaEvaluations = 1000;
constexpr int kLogLevel = 5;

// The minimized ML deviance of the model without the term's estimable
// columns.
double RefitWithout(const OoREML& reml, const OoRegressionTerm& term, int digits, int maxIterations) {
  MLDevianceBOBYQA refit(reml.C, reml.p, reml.n, reml.q, reml.boundaries);
  refit.RemoveColumns(term.firstEstimable, term.GetColumnCount(false));
  arma::vec theta;
  double deviance = kMissingValue;
  // A single ratio is a one-dimensional search, where digits and maxIterations apply. The BOBYQA
  // branch uses its fixed constants instead: with k = 3 it starts at (1, 1, 1) and keeps every
  // ratio within 1e-5 and 100.
  if (reml.k < 2) {
    BrentMinimize(refit.Model(), theta, deviance, digits, static_cast<unsigned>(std::max(maxIterations, 0)), false,
                  kBrentLower);
  } else {
    const auto k = static_cast<arma::uword>(reml.k);
    BobyqaMinimize(refit.Model(), theta, deviance, kBobyqaRhoBegin, kBobyqaRhoEnd, kBobyqaEvaluations,
                   arma::vec(k, arma::fill::ones), arma::vec(k, arma::fill::value(kBobyqaLower)),
                   arma::vec(k, arma::fill::value(kBobyqaUpper)));
  }
  return deviance;
}

// The test of one term against the full deviance; a term without estimable
// columns is not tested.
void TestTerm(const OoREML& reml, OoRegressionTerm& term, double fullDeviance, int digits, int maxIterations) {
  const int columns = term.GetColumnCount(false);
  if (columns <= 0) return;
  const double deviance = RefitWithout(reml, term, digits, maxIterations);
  // Without a deviance the term keeps the statistic and p-value it had.
  if (IsMissing(deviance)) return;
  // A refit that ends below the full deviance still gives a statistic >= 0.
  const double delta = std::fabs(deviance - fullDeviance);
  term.SetDeltaDeviance(delta);
  // The degrees of freedom are the columns removed: a full deviance of 100 and a refit of 106.5
  // without 2 columns give 6.5 on 2.
  term.SetPValue(ChiSquareDistribution(columns, delta));
}

}  // namespace

MLDevianceBOBYQA::MLDevianceBOBYQA(const arma::mat& C, std::int64_t p, std::int64_t n, std::int64_t q,
                                   const arma::vec& boundaries) {
  m_model.useML = true;
  m_model.C = C;
  m_model.n = n;
  m_model.p = p;
  m_model.q = q;
  // Boundaries enclose the ratios' blocks, one more than there are ratios: 3 boundaries give k =
  // 2, and an empty vector gives 0 rather than -1.
  m_model.k = std::max(static_cast<std::int32_t>(boundaries.n_elem) - 1, 0);
  m_model.boundaries = boundaries;
  m_model.RefreshZtZ();
}

void MLDevianceBOBYQA::RemoveColumns(std::int64_t first, std::int64_t count) {
  if (first < 0 || count < 0 || first + count > m_model.p)
    throw std::out_of_range("Columns " + std::to_string(first) + " to " + std::to_string(first + count - 1) +
                            " are not all in the model matrix of " + std::to_string(m_model.p) + " columns.");
  // Must precede the range below, whose inclusive end would otherwise fall before its start.
  if (count == 0) return;
  // The model-matrix columns follow the q leading positions of C. With q = 12, first = 3 and count
  // = 2, rows and columns 15 to 16 go, and the leading q x q block stays as it was.
  const auto from = static_cast<arma::uword>(m_model.q + first);
  const auto to = from + static_cast<arma::uword>(count) - 1;
  m_model.C.shed_rows(from, to);
  m_model.C.shed_cols(from, to);
  m_model.p -= count;
}

double MLDevianceBOBYQA::Deviance(const arma::vec& theta) { return m_model.Deviance(theta, false); }

void RunLikelihoodRatioTests(OoREML& reml, OoREMLData& data, int digits, int maxIterations, bool reportProgress,
                             const std::function<bool()>& stopRequested) {
  if (reml.k < 1) return;
  const double logLikelihood = data.GetLogLikelihood();
  if (IsMissing(logLikelihood)) return;
  const double fullDeviance = -2.0 * logLikelihood;
  const OoRegressionTermList terms = data.terms;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    OoRegressionTerm& term = *terms[i];
    if (term.GetTerm().GetKind() != kTermIntercept) {
      // Caught per term, so one failed refit is logged and the remaining terms are still tested.
      try {
        TestTerm(reml, term, fullDeviance, digits, maxIterations);
      } catch (const std::exception& failure) {
        WriteLog("Likelihood-ratio refit without " + term.GetFullName() + " failed: " + failure.what(), kLogLevel);
      }
    }
    if (reportProgress) SetProgressFraction(static_cast<double>(i + 1) / static_cast<double>(terms.size()));
    // Polled only between terms: a refit under way runs to its end, and results already stored
    // remain.
    if (stopRequested ? stopRequested() : IsCancelRequested()) return;
  }
}

void CalcLogLikelihoodRatios(OoREML& reml, OoREMLData& data) {
  // Restricted likelihoods of models with different fixed effects are not comparable, so a REML
  // fit gets no ratios.
  if (!reml.useML) return;
  const int digits = GetMathPrefs().GetInt(OoMathPrefs::kMLStopThreshold);
  const int maxIterations = GetMathPrefs().GetInt(OoMathPrefs::kMLMaxIterations);
  RunWithProgress("Calculating log-likelihood ratios", true, false, ProgressJob([&](bool onWorker) {
                    RunLikelihoodRatioTests(reml, data, digits, maxIterations, onWorker);
                  }));
}

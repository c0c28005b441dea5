#pragma once
// Likelihood-ratio tests of the fixed terms of a mixed model fitted by
// maximum likelihood: the model is refitted by ML without a term's columns,
// its variance ratios searched afresh, and the rise of the deviance is
// referred to a chi-square distribution with the term's degrees of freedom.
//
// A refit does not rebuild X, Z or y: it deletes the term's rows and columns
// from a copy of the cross-product matrix [Z | X | y]'[Z | X | y] of the full
// fit, so each deviance costs one factorization of the reduced size.
#include "analysis/mixed/OoREML.h"

#include <armadillo>

#include <cstdint>
#include <functional>

class OoREMLData;

// The ML deviance of a reduced model: a copy of the full fit's cross
// products, from which X columns are deleted. It keeps them in an OoREML
// without X, y or factor blocks of the full fit, so that the deviance and
// the searches over the variance ratios are those of the full fit.
class MLDevianceBOBYQA {
 public:
  // Copies C (size q + p + 1) and the boundaries of the random terms' Z
  // columns; the Z'Z diagonal comes from C. k is one less than the
  // boundaries' length.
  MLDevianceBOBYQA(const arma::mat& C, std::int64_t p, std::int64_t n, std::int64_t q, const arma::vec& boundaries);

  // Deletes count X columns from X column first on (rows and columns
  // q + first .. q + first + count - 1 of C). Columns outside X:
  // std::out_of_range.
  void RemoveColumns(std::int64_t first, std::int64_t count);
  // The profiled ML deviance of the reduced model at theta.
  double Deviance(const arma::vec& theta);
  // The reduced model, for the searches over theta.
  OoREML& Model() { return m_model; }

 private:
  OoREML m_model;
};

// After an ML fit (nothing for REML): every term but the intercept is tested
// by the job "Calculating log-likelihood ratios", which can be cancelled. The
// precision and evaluation limit are the math preferences MLStopThreshold and
// MLMaxIterations.
void CalcLogLikelihoodRatios(OoREML& reml, OoREMLData& data);

// The job. For every term with estimable columns other than the intercept:
// the refit without them (one ratio by Brent's method on [1e-6, 2], widened to
// 4 and 5000 when the optimum lies at the bound; several by BOBYQA from ones
// in [1e-5, 100], at most 1000 evaluations), deltaDeviance = |D - full
// deviance| and pValue its chi-square probability on the estimable column
// count. A term whose columns are all aliased is not tested; a refit that
// fails leaves the term's values as they were. stopRequested (empty: the
// process-wide cancel flag) is polled after every term; the remaining terms
// keep their values.
void RunLikelihoodRatioTests(OoREML& reml, OoREMLData& data, int digits, int maxIterations, bool reportProgress,
                             const std::function<bool()>& stopRequested = {});

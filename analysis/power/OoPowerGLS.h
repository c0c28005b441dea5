#pragma once
// OoPowerGLS: power of the terms of a planned model with random groups (random
// blocks, whole plots), fitted by generalized least squares. For each term the
// noncentrality matrix of its columns (and of its categoric comparisons),
// adjusted for every other column under the inverse covariance V^-1, gives
// through its smallest diagonal element the weakest single comparison; the
// power is that of the F test of the term's columns against the residual of
// its error stratum (or the term's own denominator degrees of freedom).
#include "analysis/power/OoPowerBase.h"
#include "analysis/mixed/VMatrix.h"

#include <armadillo>

#include <cstdint>
#include <map>

class OoPowerGLS : public OoPowerBase {
 public:
  // groups: the random terms of the mixed model with their variance ratios;
  // randomStructure: the random-effects design Z (runs x random levels).
  OoPowerGLS(std::shared_ptr<OoXRegressData> data, const arma::Mat<std::int16_t>& randomStructure,
             OoRandomTermList groups, std::vector<double> effectSizes, double alpha,
             const std::vector<OoFactorInfo>& factors);

  // Throws, in this order, for a missing alpha, no effect size and no residual
  // degrees of freedom in the split-plot stratum; then writes the powers of
  // every ordinary model term without aliased columns that is not a linear
  // blend and has denominator degrees of freedom. A V matrix that cannot be
  // allocated (vqx::v_matrix_bad_alloc) and a failing solve
  // (std::runtime_error) reach the caller.
  void Calculate() override;

 private:
  void RunJob(bool onWorker, const std::map<int, int>& stratumDf);

  OoRandomTermList m_groups;
  arma::Mat<std::int16_t> m_randomStructure;
};

// Makes an OoPowerGLS in out, destroying what out held.
void CreatePowerGLS(std::unique_ptr<OoPowerBase>& out, std::shared_ptr<OoXRegressData> data,
                    const arma::Mat<std::int16_t>& randomStructure, OoRandomTermList groups,
                    std::vector<double> effectSizes, double alpha, const std::vector<OoFactorInfo>& factors);

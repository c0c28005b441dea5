#pragma once
// Kenward-Roger tests of the fixed effects of a mixed model: an F statistic
// for the contrasts L'beta = 0 whose covariance is inflated for the
// uncertainty of the estimated variance components, with approximate
// denominator degrees of freedom.
//
// Inputs come from a finished fit: every random term's P = X'V^-1 Z_i Z_i'
// V^-1 X, the fixed-effect covariance Phi = (X'V^-1 X)^-1, the adjusted
// covariance Phi_A and the inverse information matrix W of the variance
// components (random-term order, the residual term last).
//
// CalcMixedModelHypothesisTests forms all of them after a REML fit and tests
// every model term and every error stratum (1 whole plot, 0 split plot);
// SumGroupDf turns the stratum tests into F tests with their numerator
// degrees of freedom.
#include "analysis/mixed/OoRandomTerm.h"
#include "numerics/OoFTest.h"

#include <armadillo>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class OoREMLData;
struct OoREML;

// Positions (first, last) in a column list whose columns are compared by
// consecutive differences.
using OoPositionPair = std::pair<std::size_t, std::size_t>;

// After a fit: the Kenward-Roger tests of the data's terms and strata, run as
// the cancellable job "Calculating Mixed Model Hypothesis Tests". out receives
// the adjusted covariance Phi_A (p x p; left empty by a cancel before it is
// formed), or null when there is no data or no variance component exceeds
// 3e-12 in magnitude. Matrix failures ("inv_sympd(): matrix appears to be
// singular", ...) reach the caller as std::runtime_error.
void CalcMixedModelHypothesisTests(OoREML& reml, std::unique_ptr<arma::mat>& out, OoREMLData* data);

// The job itself. Writes every random term's P (terms share the data's
// records), the data's fixedCovariance, informationMatrix, informationInverse
// (with the components' standard errors) and groupTests, each tested term's
// fValue and denominatorDf, and Phi_A into adjusted. The information matrix is
// the expected one, or the observed one when the math preference
// ObservedInfoKR is set; components below 3e-12 get zero rows and columns in
// its inverse. stopRequested (empty: the process-wide cancel flag) is polled
// after every outer step and ends the job with what it has written; with
// reportProgress every step sets the progress fraction.
void RunKenwardRogerTests(OoREML& reml, OoREMLData& data, const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                          arma::mat& adjusted, bool reportProgress, const std::function<bool()>& stopRequested = {});

// The p x l contrast matrix of a column list: one unit column per position,
// except that the positions first .. last of a pair give last - first
// consecutive differences (column j minus column j + 1). Pairs are ignored
// when the list holds fewer columns than there are pairs; a column index not
// below p is left out.
arma::mat BuildContrastMatrix(const std::vector<std::int64_t>& columns, std::uint64_t p,
                              std::vector<OoPositionPair> pairs);

// (F, denominator df) of the test of L'beta = 0, L holding one contrast per
// column (p x l). An all-zero L gives (missing, 0); an empty beta a missing F
// with the degrees of freedom; several contrasts whose approximation breaks
// down (the moments it matches do not exist, as for an exact F test on 2
// denominator df) give (missing, missing). Inputs of inconsistent sizes raise
// std::invalid_argument; a singular L'Phi L or L'Phi_A L raises the
// std::runtime_error of the inversion.
std::pair<double, double> KenwardRogerFTest(const arma::vec& beta, const arma::mat& L,
                                            const std::vector<std::shared_ptr<OoRandomTerm>>& terms,
                                            const arma::mat& phi, const arma::mat& phiAdjusted, const arma::mat& W);

// The Kenward-Roger degrees of freedom of the linear combination row'beta
// of a mixed-model fit (one contrast, so df = 2 / A1): covariance is the
// fixed-effect covariance over the row's columns; the random terms' P and
// the inverse information matrix come from the data. Returns (missing, df);
// (missing, 0) when the data do not fit the row (no tests run, other sizes)
// or the combination has no variance. Never throws.
std::pair<double, double> MixedModelDegreesOfFreedom(const arma::vec& row, const arma::mat& covariance,
                                                     const OoREMLData& data);

// The joint tests of the strata as F tests: key 1 whole plot, key 0 split
// plot, each with the column count of its stratum's contrast matrix as
// numerator degrees of freedom and the stored (F, denominator df); F and
// probability missing when the stratum has no test.
std::map<int, OoFTest> SumGroupDf(const OoREMLData& data);

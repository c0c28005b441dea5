#pragma once
// The weight matrix of runs in whole plots (groups): the inverse covariance
// of the split-plot model, which the split-plot criterion of the optimal
// search weighs the runs with.
#include <armadillo>

// V^-1 for V = x I + A diag(d) A': A the n x g incidence matrix of the runs in
// their whole plots (groups), d the g group variances, x the residual
// variance. A missing x or |x| < 3e-12 gives the identity. Without zero
// variances the g x g Woodbury form; with zero but no negative variances the
// symmetric Woodbury form over sqrt(d / x); with both, the symmetric inverse
// of V itself. Throws std::runtime_error "inv_sympd(): matrix appears to be
// singular" (or "inv(): matrix appears to be singular") when an inversion
// fails.
arma::mat BuildSplitPlotWeight(const arma::vec& d, double x, const arma::mat& A);

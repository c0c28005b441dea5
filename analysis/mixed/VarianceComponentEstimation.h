#pragma once
// REML or ML estimation of the variance components of a mixed model: the
// search for the ratios theta_i = sigma_i / sigma that minimize the profiled
// deviance of an OoREML, one random term by Brent's method, several by
// BOBYQA, and the storing of what it finds in the regression data.
#include <armadillo>

#include <functional>
#include <vector>

struct OoREML;
class OoREMLData;

// The whole estimation, run as a job titled "Estimating Variance Components"
// that cannot be cancelled: theta, the components of every random term, the
// log-likelihood (-deviance / 2), the evaluation count, whether it stayed
// below MLMaxIterations, and the time taken. The callback is not called.
// reevaluate: the one-term search ends with a full factorization at its
// optimum. Matrix failures leave the data as it was and reach the caller.
void EstimateVarianceComponents(OoREML& reml, OoREMLData& data, std::function<void()> callback, bool reevaluate);

// Bounded minimization of the deviance over k >= 2 ratios from start (ones
// when empty) within [lower, upper] (1e-5 when empty; upper 10, then 30, then
// 100 while some ratio ends within 0.1 of its bound). rhoEnd missing:
// rhoBegin x 1e-5. Resets the evaluation count before each run.
void BobyqaMinimize(OoREML& reml, arma::vec& theta, double& deviance, double rhoBegin, double rhoEnd,
                    int maxEvaluations, const arma::vec& start, const arma::vec& lower, const arma::vec& upper);
// Minimization over one ratio on [lower, U] for U = the given upper bounds, or
// 2, 4 and 5000 above lower, until the optimum lies more than 0.1 below U;
// tolerance 2^(1 - min(bits, 26)). reevaluate: one more, full, evaluation at
// the optimum (counted).
void BrentMinimize(OoREML& reml, arma::vec& theta, double& deviance, int bits, unsigned maxIterations, bool reevaluate,
                   double lower, const std::vector<double>& upperBounds = {});
// Final trust-region radius of the search for a MLStopThreshold of digits:
// 10^-(7 - (26 - digits) / 3).
double REMLTolerance(int digits);
// Component i into the varianceComponent of the data's i-th random term.
void StoreVarianceComponents(const arma::vec& components, OoREMLData& data);

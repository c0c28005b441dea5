#pragma once
// Distribution functions and quantiles of the normal, t, chi-square, F and
// noncentral F and t distributions.
//
// Two kinds live here:
//  - thin wrappers over boost::math (F, Student t, chi-square, noncentral F
//    and t), whose domain and overflow errors, and infinite results, become
//    the missing double (other library failures reach the caller);
//  - the program's own approximations: the normal distribution function
//    (Cody's rational Chebyshev approximations of erf/erfc), two normal
//    quantiles (the ndtri rational approximations and Wichura's AS 241),
//    log gamma (Lanczos), the regularised incomplete gamma by series and
//    continued fraction, the noncentral F as a Poisson mixture and an F
//    quantile by a bracketed Brent root search.
//
// Undefined results answer the missing double (foundation/values/MissingValues.h) or
// a stated bound value; a missing or NaN argument gives the missing double.
// Nothing keeps state: every function may run on any thread.
#include <functional>

// The search function of BracketSignChange and BrentZero.
using OoSearchFunction = std::function<double(double)>;

// ---------------------------------------------------------------- wrappers over boost::math

// F distribution function at x with (df1, df2) degrees of freedom, or its upper
// tail when upperTail is set. Missing for a non-positive or non-finite df, or a
// negative or non-finite x.
double FDistribution(double x, double df1, double df2, bool upperTail);
// The x at which the F distribution function equals p; missing outside the domain.
double FQuantile(double df1, double df2, double p);
// Chi-square quantile at p; missing for df <= 0 or p outside [0, 1] (and for p = 1).
double ChiSquareQuantile(double p, double df);
// Noncentral F distribution function at x with noncentrality lambda; missing
// outside the domain (x < 0, df not above 0, lambda < 0).
double NoncentralFCdf(double x, double df1, double df2, double lambda);
// Noncentral F quantile at p with noncentrality lambda; missing outside the domain.
double NoncentralFQuantile(double p, double df1, double df2, double lambda);
// Absolute value of the noncentral t quantile at p; missing at once when
// df < 3e-12 or delta > 500, and for domain and overflow errors.
double NoncentralTQuantile(double p, double df, double delta);
// The t value whose two-sided tail probability is alpha: missing when
// df < 3e-12, alpha <= 0 or alpha > 2; closed forms for df 1 and 2.
double TwoSidedTQuantile(double alpha, double df);

// ---------------------------------------------------------------- own functions

// Student t distribution function at |t| (always >= 0.5):
// (FDistribution(t^2, 1, df, lower) + 1) / 2. Missing for df <= 0.
double TDistribution(double t, int df);
// Standard normal distribution function Phi(x).
double NormalDistribution(double x);
// Standard normal quantile. Without logP: p <= 0 gives -36 and p >= 1 gives 36.
// With logP, p holds ln of the probability: ln p >= 0 gives 4.47214e153 and
// ln p < -1e307 gives -4.47214e153; far tails are computed from ln p directly.
double InverseNormal(double p, bool logP = false);
// Standard normal quantile by Wichura's AS 241 (PPND16); missing when p <= 0 or p >= 1.
double InverseNormalAS241(double p);
// Upper tail Q of the chi-square distribution with df degrees of freedom at x:
// -1 when x < 0 or df <= 0; 1 when x is 0. With logQ the large-x branch answers
// ln Q (ask for it after the plain value has come out as 0).
double ChiSquareDistribution(double df, double x, bool logQ = false);
// ln Gamma(x) by the Lanczos approximation (g = 671/128, 14 terms); missing when x <= 0.
double LogGamma(double x);
// Lower regularised incomplete gamma P(a, x) by its series, or ln P; -1 when x <= 0.
double GammaSeriesP(double a, double x, bool logP = false);
// Upper regularised incomplete gamma Q(a, x) by its continued fraction, or ln Q.
double GammaContinuedFractionQ(double a, double x, bool logQ = false);
// Upper tail of the noncentral F distribution at F, as a Poisson mixture of
// central F distribution functions.
double NoncentralFUpperTail(double F, int df1, int df2, double lambda);
// The F value whose upper tail with (df1, df2) degrees of freedom equals
// probability; missing when the root search finds no bracket.
double InverseTail(int df1, int df2, double probability);

// Scans [low, high] in `steps` equal steps and reports the first step whose ends
// give search values of opposite signs, or whose end is an exact zero of the
// search, in bracketLow/bracketHigh. False when no step shows either.
bool BracketSignChange(double low, double high, int steps, const OoSearchFunction& search, double& bracketLow,
                       double& bracketHigh);
// A zero of search inside [low, high] by Brent's method. Missing when search has
// the same sign at both ends, or after 100 evaluations without convergence.
double BrentZero(double low, double high, double tolerance, const OoSearchFunction& search);

#pragma once
// Small statistical formulas shared by the analysis, power, optimization and
// graph code: R-squared variants, information criteria, the normal
// log-likelihood, interval half-widths for confidence, prediction and tolerance
// intervals, process capability, PRESS, plotting positions, the Shapiro-Wilk
// test and the texts of percentages.
//
// Every function answers the missing double for undefined input (a missing
// argument gives a missing result unless said otherwise); none throws.
// Quantiles and probabilities come from numerics/DistributionFunctions.h.
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoSumSquares.h"

#include <cstdint>
#include <string>

// ---------------------------------------------------------------- fit statistics

// R2 - p / (n - p - 1) (1 - R2); missing when n - p - 1 is 0.
double AdjustedRSquared(double rSquared, int n, int p);
// 1 - (a / b) (1 - R2); missing when b is 0.
double RatioAdjustedRSquared(double rSquared, int a, int b);
// 1 - residual.ss / (residual.ss + model.ss); missing when the sum is 0.
double RSquaredFromSS(const OoSumSquares& residual, const OoSumSquares& model);
// 1 - x / (a.ss + b.ss): the predicted R-squared when x is PRESS; missing when
// x, a.ss or b.ss is missing or the sum is 0.
double RSquaredFromTotal(const OoSumSquares& a, const OoSumSquares& b, double x);
// Centred sum of squares of the element-wise sum u + v, divided by x; missing
// when the lengths differ, an element is missing or x is missing or 0.
double CentredSumSquaresRatio(const IRealArray& u, const IRealArray& v, double x);
// 100 sd / |mean|; missing when mean is 0.
double CoefficientOfVariation(double sd, double mean);
// PRESS = sum of (e_i / (1 - h_i))^2; missing when h is shorter than e or some
// h_i > 1 - sqrt(3e-12) (a case with leverage 1).
double PredictionSumSquares(const IRealArray& residuals, const IRealArray& leverages);
// 2k - 2 lnL.
double Aic(double logLikelihood, int k);
// AIC + 2k(k + 1) / (n - k - 1); missing when n - k = 1.
double Aicc(double aic, int n, int k);
// k ln(n) - 2 lnL; missing when n <= 0.
double Bic(double logLikelihood, int n, int k);
// Normal log-likelihood -(n/2) ln(2 pi) - (n/2) ln(v) - S.ss / (2v) with the
// variance estimate v = S.ss / n, or S.ss / S.df with useDf; missing when v is
// undefined, below 3e-12 in magnitude or negative.
double LogLikelihoodNormal(int n, const OoSumSquares& residual, bool useDf);
// Pearson correlation of the pairs where neither value is missing
// (ArrayCorrelation); missing when a is empty.
double PairCorrelation(const OoFloatArray& a, const OoFloatArray& b);

// ---------------------------------------------------------------- intervals

// mean -+ |t(alpha, df) stdErr| with the two-sided t quantile; both ends missing
// when the quantile, the mean or the standard error is missing.
void ConfidenceInterval(double df, double alpha, double mean, double stdErr, double& low, double& high);
// |t(alpha, df) stdErr|, two-sided quantile.
double TwoSidedHalfWidth(double df, double alpha, double stdErr);
// |t(2 alpha, df) stdErr|: the one-sided half-width.
double OneSidedHalfWidth(double df, double alpha, double stdErr);
// 0 when variance is 0; else sqrt(variance / max(n, 1) + bias^2).
double RootMeanSquare(double bias, double variance, int n);
// Normal tolerance factor z sqrt(df / c): z the normal quantile at (1 + P) / 2
// (AS 241), c the chi-square quantile at alpha with df degrees of freedom;
// missing when either is missing or c is 0.
double ToleranceFactorNormal(double df, double alpha, double proportion);
// Half-width of the two-sided tolerance interval of a prediction with
// standard error stdErr and process standard deviation sd; 0 when sd <= 0.
double TwoSidedToleranceHalfWidth(double df, double alpha, double proportion, double stdErr, double sd);
// -(r sd q), q the noncentral t quantile at 1 - alpha with df degrees of
// freedom and noncentrality z(P) / r. Callers pass r = stdErr / sd and take
// the absolute value: the one-sided tolerance half-width.
double NoncentralTQuantileBound(double df, double alpha, double proportion, double ratio, double sd);

// ---------------------------------------------------------------- other functions

// Process capability: min(U - mean, mean - L) / (3 sd), or the one side given.
// Missing when mean or sd is missing, both limits are missing, L > U or sd <= 0;
// a result within 1e-4 of 0 is returned as 0.
double ComputeCpk(double mean, double sd, double lower, double upper);
// n choose k in doubles, saturating at 4294967295; 0 when n < k (or k < 0), 1 when k is 0.
std::uint32_t BinomialCoefficient(int n, int k);
// Plotting positions of a normal probability plot: out gets the length of
// values, all missing; each non-missing value gets 100 (order + 0.5) / m, with
// order its place (from 0) in a stable ascending sort of the m non-missing values.
void RankValues(const IRealArray& values, OoFloatArray& out);
// Report text of a p-value: empty for a missing p; below 1e-4 "< 0.0001", or p
// in the General format when the math preference PValuePrecise is on; "1.0000"
// at 1 or above; otherwise p in the "0.0000" format.
std::string FormatPValue(double p);
// Percent text of a fraction: y = floor(x 1000000) / 10000 written "%d%%" when
// whole (within 1e-5), else "%2.6g%%". 0.95 gives "95%".
std::string PercentText(double fraction);
// Confidence text of a significance level: 100 - floor(alpha 1000000) / 10000,
// at most 99.9999, written as PercentText does. 0.05 gives "95%".
std::string ConfidencePercentText(double alpha);
// Brings angle (radians) into 0 to 360 degrees, rewriting it whenever it
// changes, and returns the degrees rounded half up.
int NormalizeAngle(double& angle);
// degrees x pi / 180.
double DegreesToRadians(int degrees);

// Shapiro-Wilk W test of n >= 3 values sorted ascending (Royston's AS R94).
// a receives the n / 2 coefficients when init is false and is used as given
// when init is true. W becomes the statistic and pw its p-value; a negative W
// on entry asks only for the p-value of -W (W is then left as it is).
// Returns 0, or the fault: 1 n < 3, 2 n > 5000 (W and pw left at 1),
// 3 init with fewer than n / 2 coefficients, 6 a range below 1e-19, 7 values
// not in ascending order. pw is 1 on every fault.
int ShapiroWilkW(bool init, const IRealArray& x, OoFloatArray& a, double& W, double& pw);

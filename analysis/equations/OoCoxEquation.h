#pragma once
// OoCoxEquation: the Cox form of a mixture model fitted in Scheffe form. The
// Scheffe model has no intercept (linear blending terms and their products);
// the Cox polynomial has one, and its coefficients are made unique by Cox's
// constraints about a reference blend s: for every order r and every
// multiset K of r - 1 components, sum over m of s_m times the r-th derivative
// of the order-r part with respect to x_m and the members of K is 0 (for the
// linear part, sum of s_k beta_k = 0).
//
// BuildMixtureEquations converts the fitted Scheffe coefficients gamma into
// the Cox coefficients beta through the square matrix T whose column i holds
// the Scheffe expansion coefficients of Scheffe term i in every Cox term
// (rows), followed by one column per Cox constraint: gamma = T' beta (first J
// entries), 0 = T' beta (the constraints), so beta = inv(T)' (gamma, 0).
//
// Sizes by the order d of the Cox terms (q components):
//   d = 1: E = q + 1 Cox terms, J = q Scheffe terms;
//   d = 2: E = (q + 1)(q + 2) / 2, J = q (q + 1) / 2;
//   d = 3: E = C(q + 3, 3), J = C(q + 2, 3);
//   otherwise 0 and 0.
// A special cubic fit has fewer Scheffe terms than J: T is then singular and
// no Cox form results.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoSumSquares.h"

#include <armadillo>
#include <memory>
#include <vector>

struct OoCoxEquation {
  // One Cox coefficient per Cox term; empty when there is no Cox form.
  std::vector<double> coefficients;
  // The analysis's reference point, written by the caller after the build.
  OoFloatArray referenceBlend;
  // One per Cox term; missing where not computed.
  OoFloatArray tRatios;
  OoFloatArray stdErrors;
  // One per component: beta_{i+1} / (1 - s_i); missing where s_i is 1.
  OoFloatArray coxEffects;
  // The Cox terms (intercept first).
  OoUserModel terms;
  // The term names, one per Cox term, filled by the caller.
  OoStringArray names;
  bool flag = false;
};

// The Cox form of the Scheffe fit gamma over scheffeTerms.
// - referenceBlend: s, one value per component in Real coding.
// - rInverse: V, the unscaled R^-1 of the fit (J x J); may be empty.
// - coxTerms: the Cox polynomial with intercept of the fitted order over the
//   q components (factors 0 .. q - 1).
// - runCount: n, the runs of the fit.
// - residual, pureError: the results' residual and replicate statistics.
// The standard errors (sqrt(SS_res / (n - J) var_j), var the diagonal of
// inv(T)' C inv(T) with C = V V' padded with zeros) and t ratios are filled
// when the pure-error df are below the residual df and V is J x J; a V of
// another size gives the coefficients alone. q < 2, a singular T or an order
// without sizes give an empty coefficient list. No message is shown.
std::unique_ptr<OoCoxEquation> BuildMixtureEquations(const OoFloatArray& referenceBlend, const arma::mat& rInverse,
                                                     const OoUserModel& coxTerms, const OoUserModel& scheffeTerms,
                                                     const std::vector<double>& gamma, int q, int runCount,
                                                     const OoSumSquares& residual, const OoSumSquares& pureError);

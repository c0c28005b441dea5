#pragma once
// Power of a planned design: how likely the design is to find each model term
// significant when the term's effect has a given size. The effect sizes are
// signal-to-noise ratios (difference to detect over the standard deviation);
// the significance level comes from the caller. Two calculators share this
// base: ordinary least squares (OoPowerOLS) and generalized least squares for
// models with random groups (OoPowerGLS). Each is made by its factory, used
// once through Calculate, and leaves its results in the regression terms:
// every term power applies to gets its powers, in percent, one per effect
// size in their order.
#include "analysis/regression/OoXRegressData.h"

#include <cstdint>
#include <memory>
#include <vector>

class OoFactorInfo;
class OoModelTerm;

// The texts Calculate throws before any work starts.
inline constexpr const char* kPowerResidualDfText = "Not defined when the residual degrees of freedom are 0.";
inline constexpr const char* kPowerAlphaText = "Alpha is undefined.";
inline constexpr const char* kPowerEffectSizeText = "Effect size is undefined.";
// The progress caption of the power job (spelled so on screen).
inline constexpr const char* kPowerCaption = "Caclulating power";
inline constexpr const char* kPowerCancelledText = "The power calculation was cancelled.";

class OoPowerBase {
 public:
  // factors: the design's factors (only their kinds are read); the list must
  // outlive the calculator.
  OoPowerBase(std::shared_ptr<OoXRegressData> data, std::vector<double> effectSizes, double alpha,
              std::int32_t residualDf, const std::vector<OoFactorInfo>& factors);
  OoPowerBase(const OoPowerBase&) = delete;
  OoPowerBase& operator=(const OoPowerBase&) = delete;
  virtual ~OoPowerBase();

  // Validates the inputs (std::runtime_error with one of the texts above,
  // nothing written), then computes the powers as a job of RunWithProgress.
  virtual void Calculate() = 0;

  double GetAlpha() const { return m_alpha; }
  std::int32_t GetResidualDf() const { return m_residualDf; }
  const std::vector<double>& GetEffectSizes() const { return m_effectSizes; }

 protected:
  std::shared_ptr<OoXRegressData> m_data;
  // The missing value: undefined.
  double m_alpha;
  // Of the least-squares fit; 0 for generalized least squares.
  std::int32_t m_residualDf;
  const std::vector<OoFactorInfo>* m_factors;
  std::vector<double> m_effectSizes;
};

// Power in percent of an F test at level alpha with (df1, df2) degrees of
// freedom and noncentrality lambda (the central distribution when |lambda| is
// at most 3e-12); missing when the critical value or the distribution cannot
// be computed.
double PowerPercent(int df1, double df2, double lambda, double alpha);

// The structural scaling of a term's information x (the noncentrality per unit
// squared effect) by the kinds, exponents and shape of the term, so that the
// effect size refers to the change of the response over the factor's range:
// x for a process term with an odd exponent, 4x for one with only even ones,
// and for mixture and mixture-process terms a constant by degree and shape
// times 4x. Missing when x is missing.
double ScaleTermInformation(double x, const OoModelTerm& term, const std::vector<OoFactorInfo>& factors);

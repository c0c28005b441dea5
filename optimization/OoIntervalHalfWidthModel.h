#pragma once
// OoIntervalHalfWidthModel: the half width, on the transformed scale, of a
// least-significant-difference bar (kind 0), a confidence interval (1), a
// prediction interval (2) or a tolerance interval (3) of the predicted mean
// at a point, from the response's standard-error model and, when propagation
// of error is active, its propagation-of-error model.
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/filters/OoFn.h"
#include "optimization/OoPropagatedErrorController.h"

#include <memory>
#include <string>
#include <vector>

class OoCompModelStdError;
class OoDesign;
class OoFactorSettings;
class OoPoeModel;

// The interval kinds are EIntervalType (factors/vocabulary/EnumerationVocabularies.h).
// "LSD", "CI", "PI", "TI"; "Unknown" for any other kind.
std::string IntervalKindName(int kind);

class OoIntervalHalfWidthModel : public OoFn, public OoPropagatedErrorController {
 public:
  // Kind 1, two-sided, alpha and tolerance proportion from the math
  // preferences SignificanceThreshold and ToleranceLevel, one future sample,
  // no models, variance and standard deviation missing.
  OoIntervalHalfWidthModel();
  OoIntervalHalfWidthModel(const OoIntervalHalfWidthModel& other);
  OoIntervalHalfWidthModel& operator=(const OoIntervalHalfWidthModel& other) {
    Assign(other);
    return *this;
  }
  ~OoIntervalHalfWidthModel() override;

  std::string GetName() const override { return IntervalKindName(m_kind); }
  // GetHalfWidth when valid, else missing.
  double Evaluate(const OoFloatArray& point) const override;
  // A standard-error model, a variance, and residual degrees of freedom > 0.
  bool IsValid() const override;
  OoFn* Clone() const override { return new OoIntervalHalfWidthModel(*this); }

  // Each model pointer copied only when other's is set; every setting copied.
  void Assign(const OoIntervalHalfWidthModel& other);
  // Stores the model; its residual variance and the root of it become the
  // variance and the standard deviation.
  void SetModel(const std::shared_ptr<OoCompModelStdError>& model);
  void SetPoeModel(const std::shared_ptr<OoPoeModel>& model) { m_poeModel = model; }
  void SetIntervalKind(int kind) { m_kind = kind; }
  void SetAlpha(double alpha) { m_alpha = alpha; }
  void SetToleranceProportion(double proportion) { m_tolerance = proportion; }
  // 2 two-sided, any other value one-sided.
  void SetSides(int sides) { m_sides = sides; }
  void SetSampleCount(int n) { m_samples = n; }

  int GetIntervalKind() const { return m_kind; }
  int GetSides() const { return m_sides; }
  double GetAlpha() const { return m_alpha; }
  double GetToleranceProportion() const { return m_tolerance; }
  int GetSampleCount() const { return m_samples; }
  double GetVariance() const { return m_variance; }
  double GetSigma() const { return m_sigma; }
  const std::shared_ptr<OoCompModelStdError>& GetStdErrorModel() const { return m_stdErrorModel; }
  const std::shared_ptr<OoPoeModel>& GetPoeModel() const { return m_poeModel; }

  // Confidence interval or LSD (kind < 2).
  bool IsMeanInterval() const { return m_kind < kIntervalPrediction; }
  // The propagation-of-error model exists and is valid.
  bool IsUsingPoe() const;
  // The propagation-of-error model exists and has some spread.
  bool HasPoeVariation() const;
  // The propagation-of-error standard deviation when it applies, else the
  // residual standard deviation; missing when not valid.
  double GetStdDev(const OoFloatArray& point) const;
  double GetHalfWidth(const OoFloatArray& point) const;
  // Half width of the difference of the predictions at two points; 0 for
  // equal points or points of different length.
  double GetDifferenceHalfWidth(const OoFloatArray& p1, const OoFloatArray& p2) const;
  // Half width of the least-significant-difference bar at x on a graph: the
  // mean standard error of the differences between x and the comparison
  // points of the graph's axis factors (their levels, or the ends of their
  // graph ranges), times t / 2.
  double GetLsdHalfWidth(const OoFloatArray& x, const OoFactorSettings& settings, const OoDesign& design) const;

 private:
  bool PoeApplies() const;
  // The propagation-of-error variance at a point over sigma2 (1 when it does
  // not apply).
  double PoeVarianceFactor(const OoFloatArray& at, double sigma2) const;
  // The least significant difference's standard error d and degrees of
  // freedom df at x, false for a missing value. Mixture components move in
  // pairs: one difference between the two axis components swapped; other
  // factors: the mean over the comparison values v1 x v2 of the axes.
  bool SwappedComponentsDifference(const OoFloatArray& x, int first, int second, const std::vector<double>& v1,
                                   const std::vector<double>& v2, double sigma2, double& d, double& df) const;
  bool MeanAxisDifference(const OoFloatArray& x, int first, int second, const std::vector<double>& v1,
                          const std::vector<double>& v2, double sigma2, double& d, double& df) const;

  int m_kind = kIntervalConfidence;
  int m_sides = 2;
  double m_alpha;
  double m_tolerance;
  double m_sigma;
  double m_variance;
  int m_samples = 1;
  std::shared_ptr<OoCompModelStdError> m_stdErrorModel;
  std::shared_ptr<OoPoeModel> m_poeModel;
};

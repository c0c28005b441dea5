#pragma once
// OoPoeModel: propagation of error ("POE Model"). Each numeric or mixture
// factor that cannot be held exactly at its setting varies with a known
// variance; the model carries these variances through the fitted response
// model to the standard deviation of the response at any point, to first or
// to second order, optionally on the original scale of a transformed
// response.
//
// The derivatives of the fitted model are built once, symbolically, as
// computational models (BuildTerms): one first derivative per factor taking
// part, and the second derivatives that are not identically zero.
//
// Points passed to Evaluate are in the input units and converted to the model
// units (numeric coded, mixture L-pseudo); GetStdDev, GetMeanShift and
// GetSecondDerivative take points already in the model units.
#include "model/functions/OoCompModel.h"
#include "model/functions/OoParameterizedFn.h"

#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OoPoeModel : public OoParameterizedFn {
 public:
  // Nothing built, residual variance missing, both switches on, an empty
  // response model over an empty space.
  OoPoeModel();
  OoPoeModel(const OoPoeModel& other);
  OoPoeModel& operator=(const OoPoeModel& other) {
    Assign(other);
    return *this;
  }
  ~OoPoeModel() override;

  std::string GetName() const override { return "POE Model"; }
  // used sized to the factor count; cleared when asked; then the factors of
  // every first derivative that has a term.
  void GetUsedFactors(OoFactorBits& used, bool clear) const override;
  // The response model's used factors.
  void GetUsedFactorsAll(OoFactorBits& used, bool clear) const override;
  // The standard deviation at the point (input units); see the .cpp.
  double Evaluate(const OoFloatArray& point) const override;
  // Residual variance present, the space has factors, at least one first
  // derivative and every first derivative valid.
  bool IsValid() const override;
  // False when the residual variance is missing, the space has no factors or
  // a mixture component takes part; otherwise every first derivative is
  // constant.
  bool IsEmpty() const override;
  // Drops every derivative, the factor variances, the mask and the lists.
  void Invalidate() override;
  OoFn* Clone() const override { return new OoPoeModel(*this); }
  // The space copied; the derivatives and the response model get it too.
  void SetModelSpace(const OoModelSpace& space) override;

  void Assign(const OoPoeModel& other);
  // Stored, and given to the response model and to this function's output.
  void SetTransform(const OoTransform& transform);
  // One variance per factor of the design; null clears them.
  void SetFactorVariances(const OoFloatArray* variances);
  // One bit per factor: the factor takes part. Updates the factor lists.
  void SetFactorMask(const OoSortableArray<bool>& mask);
  void SetResidualVariance(double variance) { m_residualVariance = variance; }
  // The response model becomes a copy of the fitted model (evaluated in
  // actual units); this model works in coded / L-pseudo units.
  void SetResponseModel(const OoCompModel& fitted);
  void SetBackTransform(bool on) { m_backTransform = on; }
  void SetSecondOrder(bool on) { m_secondOrder = on; }
  void SetOffsetFlag(bool on) { m_offset = on; }

  // Recounts the masked factors and the masked mixture components.
  void UpdateFactorLists();
  // Differentiates the response model with respect to every masked numeric
  // or mixture factor (a factor whose derivative vanishes leaves the mask),
  // then the second derivatives when no mixture component takes part.
  void BuildTerms();
  void BuildSecondDerivatives();

  // Standard deviation on the transformed scale, residual variance included.
  double GetStdDev(const OoFloatArray& point) const;
  // Second-order shift of the mean: sum of f_ii s_i / 2 (0 with mixture
  // components taking part).
  double GetMeanShift(const OoFloatArray& point) const;
  // Some spread: a positive residual variance, or a positive factor variance
  // with a first derivative that is not constant.
  bool HasVariation() const;
  // Some pure second derivative is not identically zero.
  bool HasCurvature() const;
  // d2f / dx_a dx_b at the point (a, b first-derivative indices); 0 without
  // second derivatives; std::out_of_range for a pair never built.
  double GetSecondDerivative(int a, int b, const OoFloatArray& point) const;

  double GetResidualVariance() const { return m_residualVariance; }
  const OoFloatArray& GetFactorVariances() const { return m_factorVariances; }
  const OoSortableArray<bool>& GetFactorMask() const { return m_mask; }
  const OoSortableArray<int>& GetMaskedFactors() const { return m_maskedFactors; }
  int GetMaskedCount() const { return m_maskedCount; }
  int GetMaskedMixtureCount() const { return m_maskedMixtureCount; }
  bool HasMixtureComponents() const { return m_hasMixture; }
  const std::vector<OoCompModel>& GetFirstDerivatives() const { return m_first; }
  const std::vector<OoCompModel>& GetSecondDerivatives() const { return m_second; }
  // First-derivative index -> factor index.
  const std::map<int, int>& GetDerivativeFactors() const { return m_derivativeFactors; }
  const std::shared_ptr<OoCompModel>& GetResponseModel() const { return m_responseModel; }

 private:
  // d model / d x_factor as a term list and one coefficient per column.
  bool Differentiate(const OoUserModel& model, const OoFloatArray& coefficients, int factor, OoUserModel& outModel,
                     OoFloatArray& outCoefficients) const;
  // A computational model over this space in actual units.
  OoCompModel MakeDerivativeModel(const OoUserModel& model, const OoFloatArray& coefficients) const;
  double FirstOrderVariance(const OoFloatArray& point) const;
  double SecondOrderVariance(const OoFloatArray& point) const;
  bool UsesSecondOrder() const;
  double FactorVariance(int factor) const;

  std::vector<OoCompModel> m_first;
  std::vector<OoCompModel> m_second;
  std::map<int, int> m_derivativeFactors;
  std::map<std::pair<int, int>, int> m_secondIndex;
  bool m_hasMixture = false;
  OoSortableArray<int> m_maskedFactors;
  int m_maskedMixtureCount = 0;
  int m_maskedCount = 0;
  bool m_offset = false;
  OoFloatArray m_factorVariances;
  double m_residualVariance;
  OoSortableArray<bool> m_mask;
  OoTransform m_transform;
  bool m_backTransform = true;
  bool m_secondOrder = true;
  std::shared_ptr<OoCompModel> m_responseModel;
};

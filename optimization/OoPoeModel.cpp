/*
 * Computes the standard deviation a response shows when factor settings vary around a point, as
 * the root of the variance transmitted through the model plus the residual variance. BuildTerms
 * differentiates the response model once per masked factor, and twice when second order is on and
 * no mixture factor is masked. The variance methods then evaluate those derivatives and weight
 * them by the factor variances. The response model, model space and mask must be in place before
 * BuildTerms. Positions in m_first tie the parts together: m_derivativeFactors maps them to factor
 * numbers, and m_secondIndex uses pairs of them as keys.
 */
#include "optimization/OoPoeModel.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPropagatedErrorController.h"

#include <armadillo>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// The units the derivatives are evaluated in: the factor variances are
// variances of the actual settings.
OoUnitsSpec ActualUnits(bool offset) { return OoUnitsSpec(kCodingActual, kCodingReal, kCodingCoded, offset); }

// Both tests count: a result that is NaN or infinite is rejected as well as one carrying the
// missing marker.
bool Present(double x) { return !IsMissing(x) && std::isfinite(x); }

// The transformations whose back-transformation has first and second
// derivatives: square root to arcsine square root.
bool HasBackTransformDerivatives(int kind) { return kind >= kTransformSquareRoot && kind <= kTransformArcSinSqrt; }

}  // namespace

// Until a residual variance is set, GetStdDev and Evaluate return missing and IsValid is false.
OoPoeModel::OoPoeModel() : m_residualVariance(kMissingValue), m_responseModel(std::make_shared<OoCompModel>()) {}

// The response model is made once, as a copy of other's (Assign makes it).
OoPoeModel::OoPoeModel(const OoPoeModel& other) : OoParameterizedFn(), m_residualVariance(kMissingValue) {
  Assign(other);
}

OoPoeModel::~OoPoeModel() = default;

void OoPoeModel::Assign(const OoPoeModel& other) {
  if (&other == this) return;
  m_first = other.m_first;
  m_second = other.m_second;
  m_derivativeFactors = other.m_derivativeFactors;
  m_secondIndex = other.m_secondIndex;
  m_hasMixture = other.m_hasMixture;
  m_factorVariances = other.m_factorVariances;
  m_residualVariance = other.m_residualVariance;
  m_mask = other.m_mask;
  m_transform = other.m_transform;
  outputTransform = other.outputTransform;
  m_backTransform = other.m_backTransform;
  m_offset = other.m_offset;
  m_modelUnits = other.m_modelUnits;
  m_inputUnits = other.m_inputUnits;
  // A deep copy, so that a later SetTransform or SetModelSpace on one object does not reach the
  // response model of the other.
  m_responseModel = std::make_shared<OoCompModel>(*other.m_responseModel);
  // Has to follow the copying of the derivative lists and the response model: it hands the space
  // to each of them, and in the copy constructor m_responseModel is only made on the line before.
  SetModelSpace(other.m_space);
  m_secondOrder = other.m_secondOrder;
  m_maskedFactors = other.m_maskedFactors;
  m_maskedMixtureCount = other.m_maskedMixtureCount;
  m_maskedCount = other.m_maskedCount;
}

// Passes the space on without deriving anything again; BuildTerms refreshes the derivative terms
// and the mixture flag.
void OoPoeModel::SetModelSpace(const OoModelSpace& space) {
  if (&space != &m_space) m_space = space;
  for (OoCompModel& f : m_first) f.SetModelSpace(m_space);
  for (OoCompModel& f : m_second) f.SetModelSpace(m_space);
  m_responseModel->SetModelSpace(m_space);
}

// Derivative models already built keep the transform they were made with; BuildTerms gives them
// the new one.
void OoPoeModel::SetTransform(const OoTransform& transform) {
  m_transform = transform;
  m_responseModel->outputTransform = transform;
  outputTransform = transform;
}

// Expects variances indexed by factor number, not standard deviations: a spread of 0.5 is entered
// as 0.25. Null drops them all, after which FactorVariance reports missing for each factor.
void OoPoeModel::SetFactorVariances(const OoFloatArray* variances) {
  if (variances == nullptr) {
    m_factorVariances.clear();
  } else if (variances != &m_factorVariances) {
    m_factorVariances = *variances;
  }
}

// Updates the factor lists but not the derivatives, so BuildTerms has to follow. BuildTerms may
// clear bits again, so the stored mask can end up smaller than the one given.
void OoPoeModel::SetFactorMask(const OoSortableArray<bool>& mask) {
  if (&mask != &m_mask) m_mask = mask;
  UpdateFactorLists();
}

void OoPoeModel::SetResponseModel(const OoCompModel& fitted) {
  m_responseModel = std::make_shared<OoCompModel>(fitted);
  SetModelUnits(OoUnitsSpec(kCodingCoded, kCodingLPseudo, kCodingCoded, m_offset));
  // The same pair of units as in MakeDerivativeModel, so the response and its derivatives can be
  // evaluated at the same point.
  m_responseModel->SetModelUnits(ActualUnits(m_offset));
  m_responseModel->SetInputUnits(m_modelUnits);
}

// Turns the mask into a list of factor numbers: a mask of 1, 0, 1 gives the list 0, 2.
// m_hasMixture, set here, selects the variance formula and rules out second derivatives.
void OoPoeModel::UpdateFactorLists() {
  m_maskedCount = 0;
  m_maskedMixtureCount = 0;
  m_maskedFactors.clear();
  const int factors = m_space.GetFactorCount();
  for (std::size_t i = 0; i < m_mask.size(); ++i) {
    if (!m_mask[i]) continue;
    ++m_maskedCount;
    m_maskedFactors.push_back(static_cast<int>(i));
    if (static_cast<int>(i) < factors && m_space.GetFactor(static_cast<int>(i)).IsMixture()) ++m_maskedMixtureCount;
  }
  m_hasMixture = m_maskedMixtureCount > 0;
}

// ---------------------------------------------------------------- derivatives

bool OoPoeModel::Differentiate(const OoUserModel& model, const OoFloatArray& coefficients, int factor,
                               OoUserModel& outModel, OoFloatArray& outCoefficients) const {
  // Pieces gathered by term; each keeps one sum per model column, so pieces
  // of the same column of equal terms add up.
  std::vector<std::pair<OoModelTerm, std::vector<double>>> pieces;
  // Runs over the coefficients in step with the terms' columns. A term reporting no columns still
  // takes one coefficient, and terms beyond the last coefficient add nothing.
  std::size_t column = 0;
  for (int t = 0; t < model.GetTermCount(); ++t) {
    const OoModelTerm& term = model.GetTerm(t);
    const int columns = std::max(1, m_space.GetTermColumnCount(term));
    for (int c = 0; c < columns; ++c, ++column) {
      if (column >= coefficients.size()) break;
      const double coefficient = coefficients[column] * term.GetCoefficient();
      for (const OoTerm& monomial : term.GetMonomials()) {
        // A monomial without the factor has derivative zero. For 3A + 2AB + 4A^2 differentiated by
        // A, the pieces are the constant 3, B with 2 and A with 8.
        if (monomial.GetExponent(factor) == 0) continue;
        OoTerm d = monomial;
        d.DifferentiateStep(factor);
        const double value = coefficient * d.GetCoefficient();
        // The number now lives in value. Left in the monomial as well, it would be counted twice
        // when the result is differentiated again.
        d.SetCoefficient(1.0);
        const OoModelTerm piece(d);
        const int pieceColumns = std::max(1, m_space.GetTermColumnCount(piece));
        auto it = std::find_if(pieces.begin(), pieces.end(), [&](const auto& p) { return p.first == piece; });
        if (it == pieces.end()) {
          pieces.emplace_back(piece, std::vector<double>(static_cast<std::size_t>(pieceColumns), 0.0));
          it = pieces.end() - 1;
        }
        // A derivative can have fewer columns than its source term; the limit keeps the index
        // inside the piece's sums.
        it->second[static_cast<std::size_t>(std::min(c, pieceColumns - 1))] += value;
      }
    }
  }
  outModel.Clear();
  outCoefficients.clear();
  for (const auto& p : pieces) outModel.InsertSorted(p.first);
  // InsertSorted may reorder the terms, so the coefficients are written by walking the finished
  // model rather than the pieces.
  for (int t = 0; t < outModel.GetTermCount(); ++t) {
    for (const auto& p : pieces) {
      if (p.first == outModel.GetTerm(t)) {
        for (double v : p.second) outCoefficients.push_back(v);
        break;
      }
    }
  }
  // Pieces whose sums cancel to zero still count as terms; false means that the factor appears in
  // no term used.
  return outModel.GetTermCount() > 0;
}

OoCompModel OoPoeModel::MakeDerivativeModel(const OoUserModel& model, const OoFloatArray& coefficients) const {
  OoCompModel f(m_space);
  f.SetModelUnits(ActualUnits(m_offset));
  f.SetInputUnits(m_modelUnits);
  f.SetModel(model);
  f.SetCoefficients(coefficients);
  f.outputTransform = m_transform;
  return f;
}

// Rebuilds every derivative from the current response model and narrows the mask to factors that
// have one.
void OoPoeModel::BuildTerms() {
  UpdateFactorLists();
  m_first.clear();
  m_second.clear();
  m_derivativeFactors.clear();
  m_secondIndex.clear();
  const OoUserModel terms = m_responseModel->GetModel();
  const OoFloatArray coefficients = m_responseModel->GetCoefficients();
  const int factors = m_space.GetFactorCount();
  for (std::size_t i = 0; i < m_mask.size(); ++i) {
    if (!m_mask[i]) continue;
    const int factor = static_cast<int>(i);
    // A categoric factor has no derivative; its bit is cleared so that every
    // factor left in the mask owns one first derivative.
    if (factor >= factors || m_space.GetFactor(factor).IsCategoric()) {
      m_mask[i] = false;
      continue;
    }
    OoUserModel derivative;
    OoFloatArray derivativeCoefficients;
    if (Differentiate(terms, coefficients, factor, derivative, derivativeCoefficients)) {
      m_derivativeFactors[static_cast<int>(m_first.size())] = factor;
      m_first.push_back(MakeDerivativeModel(derivative, derivativeCoefficients));
    } else {
      m_mask[i] = false;
    }
  }
  // Repeated because bits may have been cleared above. A mixture factor that dropped out no longer
  // counts, which can allow second derivatives.
  UpdateFactorLists();
  if (!m_hasMixture && m_secondOrder) BuildSecondDerivatives();
}

void OoPoeModel::BuildSecondDerivatives() {
  m_second.clear();
  m_secondIndex.clear();
  const int n = static_cast<int>(m_first.size());
  for (int a = 0; a < n; ++a) {
    // The order of differentiation does not matter, so only pairs with a <= b are stored. With dA
    // = 3 + 2B + 8A and dB = 2A, (0,0) is the constant 8, (0,1) the constant 2, and (1,1) gets -1
    // for no derivative.
    for (int b = a; b < n; ++b) {
      OoUserModel derivative;
      OoFloatArray coefficients;
      const OoCompModel& fa = m_first[static_cast<std::size_t>(a)];
      if (fa.GetModel().GetTermCount() > 0 &&
          Differentiate(fa.GetModel(), fa.GetCoefficients(), m_derivativeFactors.at(b), derivative, coefficients)) {
        m_secondIndex[{a, b}] = static_cast<int>(m_second.size());
        m_second.push_back(MakeDerivativeModel(derivative, coefficients));
      } else {
        m_secondIndex[{a, b}] = -1;
      }
    }
  }
}

// Arguments are positions in m_first, in either order, not factor numbers. Without second
// derivatives the result is 0; otherwise an unknown pair throws, while a stored -1 means a true
// zero.
double OoPoeModel::GetSecondDerivative(int a, int b, const OoFloatArray& point) const {
  if (m_second.empty()) return 0.0;
  if (a > b) std::swap(a, b);
  const auto it = m_secondIndex.find({a, b});
  if (it == m_secondIndex.end()) throw std::out_of_range("invalid map<K, T> key");
  const int index = it->second;
  return index < 0 ? 0.0 : m_second[static_cast<std::size_t>(index)].Evaluate(point);
}

// ---------------------------------------------------------------- evaluation

double OoPoeModel::FactorVariance(int factor) const {
  return factor >= 0 && static_cast<std::size_t>(factor) < m_factorVariances.size()
             ? m_factorVariances[static_cast<std::size_t>(factor)]
             : kMissingValue;
}

double OoPoeModel::FirstOrderVariance(const OoFloatArray& point) const {
  if (!m_hasMixture) {
    double sum = 0.0;
    for (const auto& [j, factor] : m_derivativeFactors) {
      const double s = FactorVariance(factor);
      if (IsMissing(s)) break;
      const double f = m_first[static_cast<std::size_t>(j)].Evaluate(point);
      if (!Present(f)) return kMissingValue;
      // Factors are taken as independent, so no covariance enters. Slopes 2 and 3 with variances
      // 0.25 and 0.01 give 4 * 0.25 + 9 * 0.01 = 1.09.
      sum += f * f * s;
    }
    return sum;
  }
  // Mixture components move together: a change of one component is taken
  // from all of them in proportion (the Jacobian of the normalisation).
  const std::size_t n = m_maskedFactors.size();
  OoFloatArray actual;
  m_space.ConvertPoint(actual, point, ActualUnits(m_offset), nullptr);
  // Process factors keep their identity row and column, so each still adds slope squared times
  // variance.
  arma::mat J(n, n, arma::fill::eye);
  arma::vec z(n, arma::fill::zeros), total(n, arma::fill::ones), s(n, arma::fill::zeros), v(n, arma::fill::zeros);
  std::vector<bool> mixture(n, false);
  for (std::size_t d = 0; d < n; ++d) {
    const int factor = m_maskedFactors[d];
    const double variance = FactorVariance(factor);
    s(d) = IsMissing(variance) ? 0.0 : variance;
    if (factor < m_space.GetFactorCount() && m_space.GetFactor(factor).IsMixture()) {
      mixture[d] = true;
      total(d) = m_space.GetFactor(factor).mixtureTotal;
      if (total(d) == 0.0 || static_cast<std::size_t>(factor) >= actual.size()) return kMissingValue;
      z(d) = actual[static_cast<std::size_t>(factor)] / total(d);
    }
    for (const auto& [j, f] : m_derivativeFactors) {
      if (f != factor) continue;
      const double value = m_first[static_cast<std::size_t>(j)].Evaluate(point);
      if (!Present(value)) return kMissingValue;
      v(d) = value;
    }
  }
  for (std::size_t j = 0; j < n; ++j) {
    if (!mixture[j]) continue;
    for (std::size_t d = 0; d < n; ++d) {
      // Row j holds the effect of changing component j on all components. With total 1 and
      // proportions 0.3 and 0.7, the rows are (0.7, -0.7) and (-0.3, 0.3). Slopes 2 and 1 then
      // become 0.7 and -0.3, and variances of 0.01 give 0.01 * (0.49 + 0.09) = 0.0058.
      if (mixture[d]) J(j, d) = (J(j, d) - z(d)) / total(d);
    }
  }
  const arma::mat C = J.t() * arma::diagmat(s) * J;
  return arma::as_scalar(v.t() * C * v);
}

double OoPoeModel::SecondOrderVariance(const OoFloatArray& point) const {
  double variance = FirstOrderVariance(point);
  if (IsMissing(variance) || m_hasMixture || m_second.empty()) return variance;
  const int n = static_cast<int>(m_first.size());
  for (int i = 0; i < n; ++i) {
    const double si = FactorVariance(m_derivativeFactors.at(i));
    if (IsMissing(si)) continue;
    const double fii = GetSecondDerivative(i, i, point);
    if (!Present(fii)) return kMissingValue;
    // The quadratic term's variance for a normally distributed factor: a second derivative of 8
    // and a variance of 0.25 add 0.5 * 64 * 0.0625 = 2.
    variance += 0.5 * fii * fii * si * si;
    for (int l = i + 1; l < n; ++l) {
      const double sl = FactorVariance(m_derivativeFactors.at(l));
      if (IsMissing(sl)) continue;
      const double fil = GetSecondDerivative(i, l, point);
      if (!Present(fil)) return kMissingValue;
      // Each pair is visited once, so the cross term carries no factor of one half.
      variance += fil * fil * si * sl;
    }
  }
  return variance;
}

// m_secondOrder also decides whether BuildTerms makes second derivatives. UseSecondOrderPoe is
// asked at each call, so its answer can change without a rebuild.
bool OoPoeModel::UsesSecondOrder() const { return m_secondOrder && UseSecondOrderPoe(); }

double OoPoeModel::GetMeanShift(const OoFloatArray& point) const {
  if (m_hasMixture) return 0.0;
  double shift = 0.0;
  for (const auto& [i, factor] : m_derivativeFactors) {
    const double s = FactorVariance(factor);
    if (IsMissing(s)) continue;
    const double fii = GetSecondDerivative(i, i, point);
    if (!Present(fii)) return kMissingValue;
    // Curvature moves the expected response away from its value at the point: a second derivative
    // of 8 with variance 0.25 shifts it by 1.
    shift += 0.5 * fii * s;
  }
  return shift;
}

// Unlike Evaluate, uses the point as given, without ToModelPoint, and never back-transforms the
// result.
double OoPoeModel::GetStdDev(const OoFloatArray& point) const {
  if (IsMissing(m_residualVariance)) return kMissingValue;
  const double v = UsesSecondOrder() ? SecondOrderVariance(point) : FirstOrderVariance(point);
  if (IsMissing(v)) return kMissingValue;
  const double total = v + m_residualVariance;
  return total >= 0.0 && std::isfinite(total) ? std::sqrt(total) : kMissingValue;
}

double OoPoeModel::Evaluate(const OoFloatArray& point) const {
  if (IsMissing(m_residualVariance)) return kMissingValue;
  // Must outlive x, which may refer to it.
  OoFloatArray scratch;
  const OoFloatArray& x = ToModelPoint(point, scratch);
  const bool secondOrder = UsesSecondOrder();
  const double v = secondOrder ? SecondOrderVariance(x) : FirstOrderVariance(x);
  if (IsMissing(v)) return kMissingValue;
  const double w = v + m_residualVariance;
  double variance = w;
  if (m_backTransform && m_transform.kind != kTransformNone && GetResponseScaleMode() == 1) {
    double t = m_responseModel->Evaluate(x);
    if (!Present(t)) return kMissingValue;
    if (secondOrder) {
      const double shift = GetMeanShift(x);
      if (!Present(shift)) return kMissingValue;
      // The back-transformation is expanded around the expected response, so the shift goes in
      // before its derivatives are taken.
      t += shift;
    }
    // Derivatives of the back-transformation; a kind without them uses t
    // itself, a value outside the domain of a known kind gives no result.
    double d1 = t;
    double d2 = t;
    if (HasBackTransformDerivatives(m_transform.kind)) {
      d1 = m_transform.Derivative(t);
      d2 = m_transform.SecondDerivative(t);
      if (!Present(d1) || !Present(d2)) return kMissingValue;
    }
    // Second-order propagation through the back-transformation. For squaring at t = 3, d1 = 6 and
    // d2 = 2; with w = 0.04 this gives (0.08 + 36) * 0.04 = 1.4432, a standard deviation of about
    // 1.201.
    variance = (0.5 * d2 * d2 * w + d1 * d1) * w;
  }
  return variance >= 0.0 && std::isfinite(variance) ? std::sqrt(variance) : kMissingValue;
}

bool OoPoeModel::IsValid() const {
  if (IsMissing(m_residualVariance) || !m_space.HasFactors() || m_first.empty()) return false;
  for (const OoCompModel& f : m_first) {
    if (!f.IsValid()) return false;
  }
  return true;
}

// True when all first derivatives are constants, as for 3A + 5B, or when there are none. Mixtures
// are excluded because their Jacobian depends on the point even when the slopes do not.
bool OoPoeModel::IsEmpty() const {
  if (IsMissing(m_residualVariance) || !m_space.HasFactors() || m_hasMixture) return false;
  for (const OoCompModel& f : m_first) {
    if (f.GetModel().GetMaxDegree(true) != 0) return false;
  }
  return true;
}

bool OoPoeModel::HasVariation() const {
  if (!IsMissing(m_residualVariance) && m_residualVariance > 0.0) return true;
  bool spread = false;
  for (double s : m_factorVariances) spread = spread || (!IsMissing(s) && s > 0.0);
  if (!spread) return false;
  for (const OoCompModel& f : m_first) {
    if (f.GetModel().GetMaxDegree(true) != 0) return true;
  }
  return false;
}

// Looks only at the diagonal pairs, the ones GetMeanShift uses; a model whose only second
// derivative comes from AB gives false.
bool OoPoeModel::HasCurvature() const {
  if (m_second.empty() || m_hasMixture) return false;
  for (std::size_t i = 0; i < m_first.size(); ++i) {
    const auto it = m_secondIndex.find({static_cast<int>(i), static_cast<int>(i)});
    if (it != m_secondIndex.end() && it->second != -1) return true;
  }
  return false;
}

// Keeps the response model, residual variance and transform, but drops the mask and factor
// variances, which must be set again before BuildTerms can yield derivatives.
void OoPoeModel::Invalidate() {
  for (OoCompModel& f : m_first) f.Invalidate();
  for (OoCompModel& f : m_second) f.Invalidate();
  m_first.clear();
  m_second.clear();
  m_derivativeFactors.clear();
  m_secondIndex.clear();
  m_factorVariances.clear();
  m_mask.clear();
  m_maskedFactors.clear();
  m_maskedCount = 0;
  m_maskedMixtureCount = 0;
  m_hasMixture = false;
}

// Reports the factors the slopes depend on, not those in the response: 3A + 5B uses none here, 2AB
// uses both. With clear false, bits already set are kept.
void OoPoeModel::GetUsedFactors(OoFactorBits& used, bool clear) const {
  used.resize(static_cast<std::size_t>(m_space.GetFactorCount()), false);
  if (clear) std::fill(used.begin(), used.end(), false);
  for (const OoCompModel& f : m_first) {
    if (f.GetModel().GetTermCount() > 0) f.GetUsedFactors(used, false);
  }
}

void OoPoeModel::GetUsedFactorsAll(OoFactorBits& used, bool clear) const {
  m_responseModel->GetUsedFactors(used, clear);
}

// The point classifiers of a design and the space point types of its runs.
#include "design/object/SpacePointTypes.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "foundation/text/StringUtils.h"

#include <cmath>
#include <optional>

namespace {

// A value against a level or a coded centre: absolute.
constexpr double kLevelDistance = 3e-4;
// Mixture components against the reference point: relative.
constexpr double kCentreComponentTolerance = 0.0003;

bool NearlyEqual(double a, double b, double tolerance) {
  return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor);
}

// Categoric factors take no part in a classification. A discrete numeric
// factor holds coded values and counts as numeric.
bool TakesPart(const OoFactor& f) { return !f.IsCategoric(); }

double Entry(const OoFloatArray& point, std::size_t i) { return i < point.size() ? point[i] : kMissingValue; }

// Counts of the non-categoric entries seen and of those in the middle of
// their range; false when an entry is at neither end nor the middle.
bool CountEndsAndMiddles(const OoDesign& d, const OoFloatArray& point, int& seen, int& middles) {
  seen = 0;
  middles = 0;
  for (std::size_t i = 0; i < d.factors.size(); ++i) {
    const OoFactor& f = *d.factors[i];
    if (!TakesPart(f)) continue;
    const double x = Entry(point, i);
    const double low = f.GetCodedLow();
    const double high = f.GetCodedHigh();
    ++seen;
    if (std::fabs(x - (low + high) / 2.0) < kLevelDistance) {
      ++middles;
    } else if (!(std::fabs(x - low) <= kLevelDistance) && !(std::fabs(x - high) <= kLevelDistance)) {
      return false;
    }
  }
  return true;
}

// The classification of a run of a one-factor response-surface design.
ESpacePointType ClassifyOneFactor(const OoDesign& d, const OoFloatArray& point) {
  if (point.empty() || d.factors.empty() || !TakesPart(*d.factors[0])) return kPointUnclassified;
  const double x = std::fabs(point[0]);
  if (x < kNearlyEqualTolerance) return kPointCenter;
  if (NearlyEqual(x, 1.0, kNearlyEqualTolerance)) return kPointVertex;
  if (NearlyEqual(x, 0.5, kNearlyEqualTolerance)) return kPointAxialCB;
  if ((x >= 0.333 && x < 0.334) || (x >= 0.666 && x < 0.667)) return kPointThirdEdge;
  if (d.IsInteriorPoint(point)) return kPointInterior;
  return kPointUnclassified;
}

ESpacePointType ClassifyBoxBehnken(const OoDesign& d, const OoFloatArray& point) {
  if (d.IsCentrePoint(point)) return kPointCenter;
  for (std::size_t i = 0; i < d.factors.size(); ++i) {
    if (!TakesPart(*d.factors[i])) continue;
    const double x = Entry(point, i);
    if (NearlyEqual(x, -1.0, kBlendTolerance) || NearlyEqual(x, 1.0, kBlendTolerance) ||
        NearlyEqual(x, 0.0, kBlendTolerance))
      continue;
    if (d.IsFactorialPoint(point)) return kPointFactorial;
    if (d.IsInteriorPoint(point)) return kPointInterior;
    return kPointUnclassified;
  }
  return kPointIBFact;
}

ESpacePointType ClassifyFactorialPoint(const OoDesign& d, const OoFloatArray& point) {
  if (d.IsFactorialPoint(point)) return kPointFactorial;
  if (d.IsCentrePoint(point)) return kPointCenter;
  if (d.IsEdgeCentrePoint(point)) return kPointCentEdge;
  if (d.IsFaceCentrePoint(point)) return kPointPlaneCent;
  if (d.IsInteriorPoint(point)) return kPointInterior;
  return kPointUnclassified;
}

// Pentagonal, hexagonal, three-level factorial and hybrid designs.
ESpacePointType ClassifyCentredLatticePoint(const OoDesign& d, const OoFloatArray& point) {
  if (d.IsCentrePoint(point)) return kPointCenter;
  if (d.IsFactorialPoint(point)) return kPointFactorial;
  if (d.IsEdgeCentrePoint(point)) return kPointCentEdge;
  if (d.IsFaceCentrePoint(point)) return kPointPlaneCent;
  if (d.IsInteriorPoint(point)) return kPointInterior;
  return kPointUnclassified;
}

ESpacePointType ClassifyCentralCompositePoint(const OoDesign& d, const OoFloatArray& point) {
  if (d.IsFactorialPoint(point)) return kPointFactorial;
  if (d.IsAxialPoint(point)) return kPointAxial;
  if (d.IsCentrePoint(point)) return kPointCenter;
  if (d.IsEdgeCentrePoint(point)) return kPointCentEdge;
  if (d.IsInteriorPoint(point)) return kPointInterior;
  return kPointUnclassified;
}

// Nothing for a response-surface design type not classified afresh.
std::optional<ESpacePointType> ClassifyResponseSurfacePoint(const OoDesign& d, const OoFloatArray& point) {
  switch (d.designType) {
    case kDesignOneFactor:
      return ClassifyOneFactor(d, point);
    case kDesignPentagonal:
    case kDesignHexagonal:
    case kDesignThreeLevelFactorial:
    case kDesignHybrid:
      return ClassifyCentredLatticePoint(d, point);
    case kDesignCentralComposite:
      return ClassifyCentralCompositePoint(d, point);
    case kDesignBoxBehnken:
      return ClassifyBoxBehnken(d, point);
    default:
      return std::nullopt;
  }
}

}  // namespace

// ====================================================================== mixture blends

bool IsEqualBlend(const OoFloatArray& point, int m) {
  if (point.empty()) return m == 0;
  if (m <= 0) return false;
  const double share = 1.0 / m;
  int count = 0;
  for (double x : point)
    if (NearlyEqual(x, share, kBlendTolerance)) ++count;
  return count == m;
}

ESpacePointType ClassifyMixturePoint(const OoFloatArray& point) {
  const int q = static_cast<int>(point.size());
  if (IsEqualBlend(point, q)) return kPointCenter;
  if (IsEqualBlend(point, 1)) return kPointVertex;
  if (IsEqualBlend(point, 2)) return kPointCentEdge;
  if (IsEqualBlend(point, 3)) return kPointTripBlend;
  for (int m = 4; m <= q - 1; ++m)
    if (IsEqualBlend(point, m)) return static_cast<ESpacePointType>(kPointBlendBase + m);
  auto countEqual = [&point](double value) {
    int count = 0;
    for (double x : point)
      if (NearlyEqual(x, value, kBlendTolerance)) ++count;
    return count;
  };
  if (countEqual(0.333333333) == 1 && countEqual(0.666666667) == 1) return kPointThirdEdge;
  if (q > 0 && countEqual((q + 1.0) / (2.0 * q)) == 1 && countEqual(1.0 / (2.0 * q)) == q - 1) return kPointAxialCB;
  return kPointUnclassified;
}

// ====================================================================== classifiers

bool OoDesign::IsFactorialPoint(const OoFloatArray& point) const {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (factors[i]->IsCategoric()) continue;
    if (!NearlyEqual(std::fabs(Entry(point, i)), 1.0, kNearlyEqualTolerance)) return false;
  }
  return true;
}

bool OoDesign::IsCentrePoint(const OoFloatArray& point) const {
  if (referencePoint.size() != factors.size()) return false;
  int tested = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    if (!TakesPart(f)) continue;
    const double x = Entry(point, i);
    if (f.IsMixture()) {
      if (!NearlyEqual(x, referencePoint[i], kCentreComponentTolerance)) return false;
    } else if (!(std::fabs(x) < kLevelDistance)) {
      return false;
    }
    ++tested;
  }
  return tested > 0;
}

bool OoDesign::IsEdgeCentrePoint(const OoFloatArray& point) const {
  int seen = 0, middles = 0;
  if (!CountEndsAndMiddles(*this, point, seen, middles)) return false;
  return seen > 0 && middles == 1;
}

bool OoDesign::IsFaceCentrePoint(const OoFloatArray& point) const {
  int seen = 0, middles = 0;
  if (!CountEndsAndMiddles(*this, point, seen, middles)) return false;
  return seen - middles == 1;
}

bool OoDesign::IsAxialPoint(const OoFloatArray& point) const {
  int seen = 0, away = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    if (!TakesPart(*factors[i])) continue;
    ++seen;
    if (Entry(point, i) != 0.0) ++away;
  }
  return seen >= 2 && away == 1;
}

bool OoDesign::IsInteriorPoint(const OoFloatArray& point) const {
  int seen = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    if (!TakesPart(f)) continue;
    ++seen;
    const double x = Entry(point, i);
    if (IsMissing(x) || !(f.GetCodedLow() + kLevelDistance <= x && x <= f.GetCodedHigh() - kLevelDistance))
      return false;
  }
  return seen > 0;
}

// ====================================================================== classification of a run

namespace {

// The blend of the mixture components; an unclassified blend inside the
// ranges is an interior point.
ESpacePointType ClassifySimplexPoint(const OoDesign& d, const OoFloatArray& point) {
  OoFloatArray components;
  for (std::size_t i = 0; i < d.factors.size(); ++i)
    if (d.factors[i]->IsMixture()) components.push_back(point[i]);
  const ESpacePointType t = ClassifyMixturePoint(components);
  return t == kPointUnclassified && d.IsInteriorPoint(point) ? kPointInterior : t;
}

}  // namespace

void OoDesign::GetSpacePointTypes(std::map<int, int>& out, int run) const {
  OoFloatArray point;
  GetRunPoint(point, run);
  if (studyType == kStudyFactorial) {
    out = {{kFactorCategoric, ClassifyFactorialPoint(*this, point)}};
    return;
  }
  int space = kFactorCategoric;
  if (studyType == kStudyResponseSurface) {
    space = kFactorNumeric;
    if (const std::optional<ESpacePointType> t = ClassifyResponseSurfacePoint(*this, point)) {
      out = {{space, *t}};
      return;
    }
  } else if (studyType == kStudyMixture) {
    space = kFactorMixture;
    if (designType == kDesignSimplexLattice || designType == kDesignSimplexCentroid ||
        designType == kDesignSimplexScreening) {
      out = {{space, ClassifySimplexPoint(*this, point)}};
      return;
    }
  }
  // Other designs keep the types stored with the run.
  if (run >= 0 && static_cast<std::size_t>(run) < m_runs.size())
    out = m_runs[static_cast<std::size_t>(run)].GetPointTypes();
  else
    out = {{space, kPointUnclassified}};
}

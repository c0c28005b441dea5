// Mixture bookkeeping of the design: the mixture groups and the factor types
// they give, the component totals, the test that a point's components add up,
// the feasibility of a point, and the completion of a point whose components
// do not add up.
#include "design/object/OoDesign.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Below this a free or kept share of a mixture counts as empty.
constexpr double kEmptyShare = 3e-4;
// The completion has settled when a point adds up this closely.
constexpr double kCompletedSum = 1e-12;
// Bounds the rescale and clamp loop of CompleteMixturePoint. A group still unsettled after this
// many passes keeps its last values, and adjusted is then set to false.
constexpr int kMaxCompletionPasses = 100;

bool Near(double a, double b, double tolerance) { return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor); }

bool IsZeroExcess(double e) { return std::fabs(e) <= kNearlyEqualFloor; }

// An index past the end of kept counts as free, so an empty array keeps nothing fixed.
bool KeptBit(const OoZRArray<bool>& kept, std::size_t i) { return i < kept.size() && kept[i]; }

// The three rules by which a value inside its range takes a share of the
// excess. True when the value absorbed all of it.
bool AbsorbExcess(double& x, double& excess, bool& unsettled, double lo, double hi) {
  const double tol = kSqrtNearlyEqualTolerance;
  const double moved = x + excess;
  if (lo - tol < moved && moved < hi + tol) {
    x = moved;
    excess = 0.0;
    // The excess is now placed, so the flag an earlier clamp raised is withdrawn; a later clamp in
    // the same pass can raise it again.
    unsettled = false;
    return true;
  }
  // A value at its lower bound takes no share either way.
  if (Near(x, lo, tol)) return false;
  if (moved <= lo - tol) {
    // Only the part the value can give is booked: x = 0.2 with lo = 0 and excess = -0.3 leaves x =
    // 0 and excess = -0.1.
    excess += x - lo;
    x = lo;
  } else {
    // x plus excess stays constant here too: x = 0.4 with hi = 0.5 and excess = 0.3 leaves x = 0.5
    // and excess = 0.2.
    excess += x - hi;
    x = hi;
  }
  return false;
}

}  // namespace

// The argument must not be the design's own mixtureGroups, which is cleared before the argument is
// read. Factors that no group lists keep the kind they had, and component -1 stands for the block
// factor.
void OoDesign::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) {
  mixtureGroups.clear();
  const int n = static_cast<int>(factors.size());
  for (std::size_t j = 0; j < groups.size(); ++j) {
    const OoMixtureGroup& group = groups[j];
    if (group.totalIsFactor) continue;
    mixtureGroups.push_back(group);
    const auto type = static_cast<std::int32_t>(j + 2);
    for (const int c : group.components) {
      if (c == -1)
        blockFactor->kind = type;
      else if (c >= 0 && c < n)
        factors[static_cast<std::size_t>(c)]->kind = type;
    }
  }
}

// The first group listing the component wins, whereas SetComponentTotal takes the last one. The
// result is a position in mixtureGroups, or -1 when no group lists it.
int OoDesign::GetMixtureGroupOf(int component) const {
  const std::vector<OoMixtureGroup> groups = mixtureGroups;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const auto& c = groups[g].components;
    if (std::find(c.begin(), c.end(), component) != c.end()) return static_cast<int>(g);
  }
  return -1;
}

void OoDesign::SetComponentTotal(int component, double total) {
  const int n = static_cast<int>(factors.size());
  if (n == 0 || component >= n || component < -1) return;
  const OoFactor* f = GetFactor(component);
  if (!f->IsMixture()) return;
  // A missing total is resolved in order: the factor's own total if positive, then the total of a
  // group, then the design's.
  if (IsMissing(total)) {
    if (f->mixtureTotal > 0.0) {
      total = f->mixtureTotal;
    } else {
      // The last group listing the component; the design's total when no
      // group lists it.
      total = mixtureTotal;
      for (const OoMixtureGroup& group : mixtureGroups) {
        const auto& c = group.components;
        if (std::find(c.begin(), c.end(), component) != c.end()) total = group.total;
      }
    }
  }
  SetMixtureTotal(factors, total, f->kind);
}

// The first mixture factor decides for the whole design; without one the answer is kCodingLPseudo.
int OoDesign::GetMixtureDefaultCoding() const {
  for (const auto& f : factors)
    if (f->IsMixture()) return f->lPseudo ? kCodingLPseudo : kCodingUPseudo;
  return kCodingLPseudo;
}

bool OoDesign::CheckMixtureSums(const OoFloatArray& point, double tolerance, int units) const {
  if (!HasMixtureComponents()) return true;
  const std::size_t n = std::min(factors.size(), point.size());
  // A missing value in any factor, mixture or not, fails the check for a design with mixture
  // components.
  for (std::size_t i = 0; i < n; ++i)
    if (IsMissing(point[i])) return false;
  double target[2] = {0.0, 0.0};
  double sum[2] = {0.0, 0.0};
  bool seen[2] = {false, false};
  for (std::size_t i = 0; i < n; ++i) {
    const OoFactor& f = *factors[i];
    if (!f.IsMixture()) continue;
    // The index must be 0 or 1, since the arrays hold two mixtures; a factor's kind may thus be
    // kFactorMixture or the one after it.
    const int g = f.kind - kFactorMixture;
    if (!seen[g]) {
      seen[g] = true;
      target[g] = units == 2 ? f.mixtureTotal : 1.0;
    }
    // Held components lower the target instead of joining the sum: with target 1 and a held 0.2,
    // free values 0.5 and 0.3 are compared with 0.8.
    if (f.IsHeldConstant())
      target[g] -= point[i];
    else
      sum[g] += point[i];
  }
  for (int g = 0; g < 2; ++g)
    if (seen[g] && !Near(sum[g], target[g], tolerance)) return false;
  return true;
}

bool OoDesign::IsPointFeasible(const OoFloatArray& point) const {
  // An empty point passes here as well, because all_of is true for an empty range.
  if (std::all_of(point.begin(), point.end(), [](double v) { return IsMissing(v); })) return true;
  if (!CheckMixtureSums(point, kEmptyShare, 0)) return false;
  // Only non-categoric factors are counted for the constraints. The max below stops a negative
  // count from wrapping to a huge size.
  const int n = GetFactorCount(true) - CountFactorsOfType(kFactorCategoric, false, true);
  return AllConstraintsSatisfied(point, *codedConstraints, static_cast<std::size_t>(std::max(n, 0)));
}

// Positive excess is what was cut off at upper bounds, negative what was added at lower ones. A
// value of 0.7 with upper bound 0.5 becomes 0.5 and adds 0.2, which later components in the pass
// may take up.
void OoDesign::ClampComponent(OoFloatArray& point, double& excess, bool& unsettled, int l, int lastFree) const {
  const double tol = kSqrtNearlyEqualTolerance;
  const auto li = static_cast<std::size_t>(l);
  double& x = point[li];
  const double lo = factors[li]->GetCodedLow();
  const double hi = factors[li]->GetCodedHigh();
  if (x < lo - tol) {
    unsettled = true;
    excess += x - lo;
    x = lo;
  } else if (x > hi + tol) {
    unsettled = true;
    excess += x - hi;
    x = hi;
  } else if (!IsZeroExcess(excess)) {
    AbsorbExcess(x, excess, unsettled, lo, hi);
  }
  if (l != lastFree || IsZeroExcess(excess)) return;
  // Overflow left after the last free component goes to the earlier factors,
  // lowest index first.
  for (int i = 0; i < lastFree; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    // Whatever no factor can absorb stays in excess, which tells the caller to measure the sums
    // again.
    if (AbsorbExcess(point[ii], excess, unsettled, factors[ii]->GetCodedLow(), factors[ii]->GetCodedHigh())) break;
  }
}

// The caller must initialise adjusted, because a point that already adds up leaves it unwritten
// before it is read below. The point may already have been changed when the result is false.
bool OoDesign::CompleteMixturePoint(OoFloatArray& point, const OoFloatArray& fallback, bool& adjusted,
                                    OoZRArray<bool> kept) const {
  if (std::all_of(point.begin(), point.end(), [](double v) { return IsMissing(v); })) return false;
  const std::size_t n = std::min(point.size(), factors.size());
  for (std::size_t i = 0; i < n; ++i)
    if (IsMissing(point[i]) && !factors[i]->IsCategoric()) point[i] = 0.0;

  double keptSum[2] = {0.0, 0.0};
  double freeSum[2] = {0.0, 0.0};
  int lastFree = -1;
  for (std::size_t i = 0; i < n; ++i) {
    const OoFactor& f = *factors[i];
    if (!f.IsMixture()) continue;
    const int g = f.kind - kFactorMixture;
    if (KeptBit(kept, i)) {
      keptSum[g] += point[i];
    } else {
      freeSum[g] += point[i];
      lastFree = static_cast<int>(i);
    }
  }

  if (!CheckMixtureSums(point, kCompletedSum, 0)) {
    const std::size_t mixtures = mixtureGroups.empty() ? 1 : std::min<std::size_t>(mixtureGroups.size(), 2);
    std::size_t s = 0;
    for (std::size_t g = 0; g < mixtures; ++g) {
      // Groups are taken as consecutive index ranges from factor 0, sized by their component
      // counts: groups of 3 and 2 cover 0 to 2 and 3 to 4.
      std::size_t e = mixtureGroups.empty() ? static_cast<std::size_t>(GetComponentCount(true))
                                            : s + mixtureGroups[g].components.size();
      e = std::min(e, n);
      if (freeSum[g] < kEmptyShare && keptSum[g] < kEmptyShare) {
        // Nothing to rescale: the whole point becomes the fallback point. A
        // fallback of another length can't stand in for the point.
        if (fallback.size() != point.size()) return false;
        point = fallback;
        adjusted = true;
        s = e;
        continue;
      }
      bool unsettled = false;
      int passes = 0;
      do {
        double excess = 0.0;
        unsettled = false;
        for (std::size_t l = s; l < e; ++l) {
          if (KeptBit(kept, l)) continue;
          // Free components share what the kept ones leave, in their old proportions: 0.2 and 0.6
          // beside a kept 0.4 become 0.15 and 0.45.
          point[l] = freeSum[g] >= kEmptyShare ? point[l] / freeSum[g] * (1.0 - keptSum[g]) : 0.0;
          ClampComponent(point, excess, unsettled, static_cast<int>(l), lastFree);
        }
        if (!IsZeroExcess(excess)) {
          double total = 0.0;
          // Clamping changed the free values, so the next pass has to divide by their new sum for
          // the rescaled group to reach 1.
          freeSum[g] = 0.0;
          for (std::size_t l = s; l < e; ++l) {
            total += point[l];
            if (!KeptBit(kept, l)) freeSum[g] += point[l];
          }
          unsettled = !Near(total, 1.0, kSqrtNearlyEqualTolerance);
        }
        ++passes;
      } while (unsettled && passes < kMaxCompletionPasses);
      adjusted = !unsettled;
      s = e;
    }
  }

  if (constraints->empty()) return true;
  // ProjectToFeasible receives adjusted by reference, so the completion's result is saved and
  // merged back after each constraint.
  const bool afterCompletion = adjusted;
  const int count = GetFactorCount(true) - CountFactorsOfType(kFactorCategoric, false, true);
  const auto m = static_cast<std::size_t>(std::max(count, 0));
  // Constraints are visited once, in order, each seeing the point as earlier projections left it.
  for (const OoConstraint& c : *codedConstraints) {
    if (!c.IsSatisfied(point, m)) {
      if (!c.ProjectToFeasible(point, fallback, m, adjusted)) return false;
      // A projection that meets its constraint but upsets the mixture sum is rejected.
      if (!CheckMixtureSums(point, kCompletedSum, 0)) return false;
    }
    adjusted = adjusted || afterCompletion;
  }
  return true;
}

// With no component kept, the completion may rescale every mixture component.
bool OoDesign::CompleteAndCheckPoint(OoFloatArray& point, const OoFloatArray& fallback, bool& adjusted) const {
  OoZRArray<bool> kept(point.size(), false);
  return CompleteMixturePoint(point, fallback, adjusted, std::move(kept));
}

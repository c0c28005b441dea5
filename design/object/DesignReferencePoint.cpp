// The reference point of a design: one feasible point with every factor at a
// central setting, found from the runs' point types, the factor ranges or,
// failing all else, the average of the runs.
#include "design/object/OoDesign.h"

#include "foundation/MissingValues.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

namespace {

constexpr int kVertexType = 0;
constexpr int kCenterType = 7;
constexpr int kProcessSpace = 1;
constexpr int kMixtureSpace = 2;
constexpr int kSecondMixtureSpace = 3;
// Two candidate points closer than this (squared distance) are one point.
constexpr double kSamePointDistance = 3e-12;

using TypeMap = std::map<int, int>;

bool EveryTypeIs(const TypeMap& types, int type) {
  return !types.empty() && std::all_of(types.begin(), types.end(), [type](const auto& e) { return e.second == type; });
}

// No mixture space, or the mixture spaces (both, when there are two) of that type.
bool MixtureSpacesAre(const TypeMap& types, int type) {
  const auto first = types.find(kMixtureSpace);
  if (first == types.end()) return true;
  if (first->second != type) return false;
  const auto second = types.find(kSecondMixtureSpace);
  return second == types.end() || second->second == type;
}

bool IsMixtureCentroidPoint(const TypeMap& types) { return MixtureSpacesAre(types, kCenterType); }
bool IsMixtureVertexPoint(const TypeMap& types) { return MixtureSpacesAre(types, kVertexType); }
bool IsProcessVertexPoint(const TypeMap& types) {
  const auto it = types.find(kProcessSpace);
  return it != types.end() && it->second == kVertexType;
}
bool HasTypedPoints(const TypeMap& types) { return !types.empty() && types.begin()->second != -1; }

// Points made of the factors [from, to) of some runs, with near duplicates
// left out; categoric factors enter as 0.
class DistinctPoints {
 public:
  DistinctPoints(std::size_t from, std::size_t to) : from_(from), to_(to) {}

  void Add(const OoFloatArray& runPoint, const std::vector<bool>& categoric) {
    OoFloatArray p(to_ - from_, 0.0);
    for (std::size_t i = from_; i < to_; ++i) p[i - from_] = categoric[i] ? 0.0 : runPoint[i];
    for (const OoFloatArray& q : points_)
      if (SquaredDistance(p, q) <= kSamePointDistance) return;
    points_.push_back(std::move(p));
  }

  std::size_t Count() const { return points_.size(); }

  // Each factor gets the average of its non-missing values over the points.
  void AverageInto(OoFloatArray& out) const {
    for (std::size_t i = from_; i < to_; ++i) {
      double sum = 0.0;
      int count = 0;
      for (const OoFloatArray& q : points_) {
        const double v = q[i - from_];
        if (IsMissing(v)) continue;
        sum += v;
        ++count;
      }
      if (count > 0) out[i] = sum / count;
    }
  }

 private:
  std::size_t from_;
  std::size_t to_;
  std::vector<OoFloatArray> points_;
};

// Scales the listed values so that they add up to total: by total / sum, or
// each to total / count when the sum is about 0. Nothing when they already do.
void ScaleToTotal(OoFloatArray& out, const std::vector<std::size_t>& members, double sum, double total) {
  if (members.empty() || IsNearlyEqual(sum, total, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return;
  for (const std::size_t i : members)
    out[i] = std::fabs(sum) < kNearlyEqualTolerance ? total / static_cast<double>(members.size())
                                                    : out[i] * total / sum;
}

}  // namespace

bool OoDesign::ComputeReferencePoint(OoFloatArray& out) {
  const std::size_t n = factors.size();
  const std::size_t c = static_cast<std::size_t>(GetComponentCount(true));
  const std::size_t k = static_cast<std::size_t>(CountFactorsOfType(kFactorCategoric, false, true));
  std::vector<bool> categoric(n);
  for (std::size_t i = 0; i < n; ++i) categoric[i] = factors[i]->kind == kFactorCategoric;

  auto accept = [&]() {
    if (!IsPointFeasible(out)) return false;
    referencePoint = out;
    return true;
  };

  // 1. - 2. Typed runs and the current point.
  bool typed = std::any_of(runs.begin(), runs.end(), [](const auto& r) { return HasTypedPoints(r.GetPointTypes()); });
  if (typed && !mixtureGroups.empty())
    typed = std::all_of(runs.begin(), runs.end(), [](const auto& r) { return HasTypedPoints(r.GetPointTypes()); });
  const bool currentValid =
      referencePoint.size() == n &&
      std::none_of(referencePoint.begin(), referencePoint.end(), [](double v) { return IsMissing(v); }) &&
      IsPointFeasible(referencePoint);
  if (currentValid && !typed) {
    out = referencePoint;
    return true;
  }

  // 3. - 4. Centre runs.
  out.assign(n, 0.0);
  OoFloatArray point;
  for (int r = 0; r < runCount; ++r) {
    if (!EveryTypeIs(runs[static_cast<std::size_t>(r)].GetPointTypes(), kCenterType)) continue;
    GetRunFactorValues(r, point);
    for (std::size_t i = 0; i < n; ++i)
      if (!categoric[i] && !IsMissing(point[i])) out[i] = point[i];
    if (accept()) return true;
  }

  // 5. The centre of the box, the components moved onto their total in
  // proportion to their ranges.
  if (constraints->size() == 2 * c) {
    for (std::size_t i = c; i < n; ++i)
      if (!categoric[i] && !factors[i]->IsMixture())
        out[i] = (factors[i]->GetCodedLow() + factors[i]->GetCodedHigh()) / 2.0;
    double midSum = 0.0;
    double widthSum = 0.0;
    for (std::size_t j = 0; j < c; ++j) {
      midSum += (factors[j]->GetCodedLow() + factors[j]->GetCodedHigh()) / 2.0;
      widthSum += factors[j]->GetCodedHigh() - factors[j]->GetCodedLow();
    }
    for (std::size_t j = 0; j < c; ++j) {
      const double mid = (factors[j]->GetCodedLow() + factors[j]->GetCodedHigh()) / 2.0;
      const double width = factors[j]->GetCodedHigh() - factors[j]->GetCodedLow();
      out[j] = widthSum > 0.0 ? mid - (midSum - 1.0) * width / widthSum : mid;
    }
    if (accept()) return true;
  }

  // 6. Centroids and vertices of the typed runs.
  if (typed) {
    if (c > 0 && c < n) {
      int centroidRun = -1;
      int processCentreRun = -1;
      for (int r = 0; r < runCount && centroidRun < 0; ++r)
        if (IsMixtureCentroidPoint(runs[static_cast<std::size_t>(r)].GetPointTypes())) centroidRun = r;
      if (centroidRun >= 0) {
        GetRunFactorValues(centroidRun, point);
        for (std::size_t i = 0; i < c; ++i)
          if (!IsMissing(point[i])) out[i] = point[i];
      } else {
        for (int r = 0; r < runCount && processCentreRun < 0; ++r) {
          const TypeMap& types = runs[static_cast<std::size_t>(r)].GetPointTypes();
          const auto it = types.find(kProcessSpace);
          if (it != types.end() && it->second == kCenterType) processCentreRun = r;
        }
        // The process-centre run supplies every factor it has a value for.
        if (processCentreRun >= 0) {
          GetRunFactorValues(processCentreRun, point);
          for (std::size_t i = 0; i < n; ++i)
            if (!categoric[i] && !IsMissing(point[i])) out[i] = point[i];
        }
      }

      bool processAveraged = false;
      if (centroidRun >= 0) {
        DistinctPoints vertices(c, n);
        for (int r = 0; r < runCount; ++r) {
          if (!IsProcessVertexPoint(runs[static_cast<std::size_t>(r)].GetPointTypes())) continue;
          GetRunFactorValues(r, point);
          vertices.Add(point, categoric);
        }
        if (vertices.Count() + c + k >= n) {
          vertices.AverageInto(out);
          processAveraged = true;
          if (accept()) return true;
        }
      } else {
        DistinctPoints vertices(0, c);
        for (int r = 0; r < runCount; ++r) {
          if (!IsMixtureVertexPoint(runs[static_cast<std::size_t>(r)].GetPointTypes())) continue;
          GetRunFactorValues(r, point);
          vertices.Add(point, categoric);
        }
        if (vertices.Count() >= c) {
          vertices.AverageInto(out);
          if ((processCentreRun >= 0 || processAveraged) && accept()) return true;
        }
      }
    }

    DistinctPoints vertices(0, n);
    for (int r = 0; r < runCount; ++r) {
      if (!EveryTypeIs(runs[static_cast<std::size_t>(r)].GetPointTypes(), kVertexType)) continue;
      GetRunFactorValues(r, point);
      vertices.Add(point, categoric);
    }
    if (vertices.Count() + k >= n && vertices.Count() > 0) {
      vertices.AverageInto(out);
      if (accept()) return true;
    }
  }

  // 7. The current point when it was valid.
  if (currentValid) {
    out = referencePoint;
    return true;
  }

  // 8. Last fallback: the average of all runs, each mixture group scaled to
  // its total.
  out.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (categoric[i]) continue;
    double sum = 0.0;
    int count = 0;
    for (const double v : factors[i]->RunValues()) {
      if (IsMissing(v)) continue;
      sum += v;
      ++count;
    }
    if (count > 0) out[i] = sum / count;
  }
  if (!mixtureGroups.empty()) {
    for (const OoMixtureGroup& group : mixtureGroups) {
      if (group.totalIsFactor) continue;
      std::vector<std::size_t> members;
      double sum = 0.0;
      for (const int i : group.components) {
        if (i < 0 || static_cast<std::size_t>(i) >= n || factors[static_cast<std::size_t>(i)]->IsHeldConstant())
          continue;
        members.push_back(static_cast<std::size_t>(i));
        sum += factors[static_cast<std::size_t>(i)]->DefaultToActual(out[static_cast<std::size_t>(i)]);
      }
      ScaleToTotal(out, members, sum, group.total);
    }
    if (!IsPointFeasible(out)) {
      for (int r = 0; r < runCount; ++r) {
        GetRunFactorValues(r, point);
        bool inside = true;
        for (std::size_t i = 0; i < n && inside; ++i) {
          const double v = point[i];
          inside = !IsMissing(v) && v > factors[i]->GetCodedLow() + kNearlyEqualTolerance &&
                   v < factors[i]->GetCodedHigh() - kNearlyEqualTolerance;
        }
        if (!inside) continue;
        out = point;
        for (const OoMixtureGroup& group : mixtureGroups) {
          if (group.totalIsFactor) continue;
          std::vector<std::size_t> members;
          double sum = 0.0;
          for (const int i : group.components) {
            if (i < 0 || static_cast<std::size_t>(i) >= n) continue;
            members.push_back(static_cast<std::size_t>(i));
            sum += out[static_cast<std::size_t>(i)];
          }
          ScaleToTotal(out, members, sum, group.total);
        }
        break;
      }
    }
  }
  referencePoint = out;
  return IsPointFeasible(out);
}

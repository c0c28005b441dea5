// The reference point of a design: one feasible point with every factor at a
// central setting, found from the runs' point types, the factor ranges or,
// failing all else, the average of the runs.
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <vector>

namespace {

// Two candidate points closer than this (squared distance) are one point.
constexpr double kSamePointDistance = 3e-12;

using TypeMap = std::map<int, int>;

bool EveryTypeIs(const TypeMap& types, int type) {
  return !types.empty() && std::all_of(types.begin(), types.end(), [type](const auto& e) { return e.second == type; });
}

// No mixture space, or the mixture spaces (both, when there are two) of that type.
bool MixtureSpacesAre(const TypeMap& types, int type) {
  const auto first = types.find(kFactorMixture);
  if (first == types.end()) return true;
  if (first->second != type) return false;
  const auto second = types.find(kFactorMixture2);
  return second == types.end() || second->second == type;
}

bool IsMixtureCentroidPoint(const TypeMap& types) { return MixtureSpacesAre(types, kPointCenter); }
bool IsMixtureVertexPoint(const TypeMap& types) { return MixtureSpacesAre(types, kPointVertex); }
bool IsProcessVertexPoint(const TypeMap& types) {
  const auto it = types.find(kFactorNumeric);
  return it != types.end() && it->second == kPointVertex;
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
    out[i] =
        std::fabs(sum) < kNearlyEqualTolerance ? total / static_cast<double>(members.size()) : out[i] * total / sum;
}

// The ways of finding a reference point, tried in turn. Each Try leaves its
// candidate in out; an accepted candidate also becomes the design's point.
class ReferencePointSearch {
 public:
  ReferencePointSearch(OoDesign& design, OoFloatArray& out)
      : design_(design),
        out_(out),
        n_(design.factors.size()),
        c_(static_cast<std::size_t>(design.GetComponentCount(true))),
        k_(static_cast<std::size_t>(design.CountFactorsOfType(kFactorCategoric, false, true))),
        categoric_(n_) {
    for (std::size_t i = 0; i < n_; ++i) categoric_[i] = design.factors[i]->kind == kFactorCategoric;
  }

  // Some run has point types; with mixture groups every run must have them.
  bool RunsAreTyped() const {
    const auto& m_runs = design_.GetRuns();
    const auto isTyped = [](const auto& r) { return HasTypedPoints(r.GetPointTypes()); };
    const bool some = std::any_of(m_runs.begin(), m_runs.end(), isTyped);
    if (!some || design_.GetMixtureGroups().empty()) return some;
    return std::all_of(m_runs.begin(), m_runs.end(), isTyped);
  }

  // The design's point has a value for every factor and is feasible.
  bool CurrentPointIsValid() const {
    const OoFloatArray& current = design_.referencePoint;
    return current.size() == n_ &&
           std::none_of(current.begin(), current.end(), [](double v) { return IsMissing(v); }) &&
           design_.IsPointFeasible(current);
  }

  // Starting from all zeros, each centre run in turn.
  bool TryCentreRuns() {
    out_.assign(n_, 0.0);
    for (int r = 0; r < design_.GetRunCount(); ++r) {
      if (!EveryTypeIs(TypesOf(r), kPointCenter)) continue;
      CopyRunValues(r, n_, true);
      if (Accept()) return true;
    }
    return false;
  }

  // The centre of the box, the components moved onto their total in
  // proportion to their ranges.
  bool TryBoxCentre() {
    if (design_.GetConstraintList().size() != 2 * c_) return false;
    const auto& factors = design_.factors;
    for (std::size_t i = c_; i < n_; ++i)
      if (!categoric_[i] && !factors[i]->IsMixture())
        out_[i] = (factors[i]->GetCodedLow() + factors[i]->GetCodedHigh()) / 2.0;
    double midSum = 0.0;
    double widthSum = 0.0;
    for (std::size_t j = 0; j < c_; ++j) {
      midSum += (factors[j]->GetCodedLow() + factors[j]->GetCodedHigh()) / 2.0;
      widthSum += factors[j]->GetCodedHigh() - factors[j]->GetCodedLow();
    }
    for (std::size_t j = 0; j < c_; ++j) {
      const double mid = (factors[j]->GetCodedLow() + factors[j]->GetCodedHigh()) / 2.0;
      const double width = factors[j]->GetCodedHigh() - factors[j]->GetCodedLow();
      out_[j] = widthSum > 0.0 ? mid - (midSum - 1.0) * width / widthSum : mid;
    }
    return Accept();
  }

  // Centroids and vertices of the typed runs: for mixture-process designs
  // the mixture and process parts first, then the vertices of the whole space.
  bool TryTypedRuns() {
    if (c_ > 0 && c_ < n_ && TryMixtureAndProcessRuns()) return true;
    const DistinctPoints vertices = CollectPoints(0, n_, [](const TypeMap& t) { return EveryTypeIs(t, kPointVertex); });
    if (vertices.Count() + k_ >= n_ && vertices.Count() > 0) {
      vertices.AverageInto(out_);
      if (Accept()) return true;
    }
    return false;
  }

  // The average of all runs, each mixture group scaled to its total; when
  // that is not feasible, the first run inside every factor's range, scaled.
  void UseAverageOfRuns() {
    out_.assign(n_, 0.0);
    for (std::size_t i = 0; i < n_; ++i) {
      if (categoric_[i]) continue;
      double sum = 0.0;
      int count = 0;
      for (const double v : design_.factors[i]->RunValues()) {
        if (IsMissing(v)) continue;
        sum += v;
        ++count;
      }
      if (count > 0) out_[i] = sum / count;
    }
    if (design_.GetMixtureGroups().empty()) return;
    ScaleFreeComponentsToTotals();
    if (!design_.IsPointFeasible(out_)) UseFirstInteriorRun();
  }

 private:
  const TypeMap& TypesOf(int run) const { return design_.GetRun(run).GetPointTypes(); }

  bool Accept() {
    if (!design_.IsPointFeasible(out_)) return false;
    design_.referencePoint = out_;
    return true;
  }

  // The run's non-missing values of the factors [0, to); categoric factors
  // are skipped when skipCategoric.
  void CopyRunValues(int run, std::size_t to, bool skipCategoric) {
    design_.GetRunFactorValues(run, point_);
    for (std::size_t i = 0; i < to; ++i)
      if (!(skipCategoric && categoric_[i]) && !IsMissing(point_[i])) out_[i] = point_[i];
  }

  template <class Predicate>
  int FindFirstRun(Predicate isWanted) const {
    for (int r = 0; r < design_.GetRunCount(); ++r)
      if (isWanted(TypesOf(r))) return r;
    return -1;
  }

  template <class Predicate>
  DistinctPoints CollectPoints(std::size_t from, std::size_t to, Predicate isWanted) {
    DistinctPoints points(from, to);
    for (int r = 0; r < design_.GetRunCount(); ++r) {
      if (!isWanted(TypesOf(r))) continue;
      design_.GetRunFactorValues(r, point_);
      points.Add(point_, categoric_);
    }
    return points;
  }

  // The mixture centroid with the process vertices averaged; failing a
  // centroid, the process centre with the mixture vertices averaged.
  bool TryMixtureAndProcessRuns() {
    const int centroidRun = FindFirstRun(IsMixtureCentroidPoint);
    if (centroidRun >= 0) {
      CopyRunValues(centroidRun, c_, false);
      const DistinctPoints vertices = CollectPoints(c_, n_, IsProcessVertexPoint);
      if (vertices.Count() + c_ + k_ < n_) return false;
      vertices.AverageInto(out_);
      return Accept();
    }
    const int processCentreRun = FindFirstRun([](const TypeMap& types) {
      const auto it = types.find(kFactorNumeric);
      return it != types.end() && it->second == kPointCenter;
    });
    // The process-centre run supplies every factor it has a value for.
    if (processCentreRun >= 0) CopyRunValues(processCentreRun, n_, true);
    const DistinctPoints vertices = CollectPoints(0, c_, IsMixtureVertexPoint);
    if (vertices.Count() < c_) return false;
    vertices.AverageInto(out_);
    return processCentreRun >= 0 && Accept();
  }

  // Each group with a fixed total: its components not held constant, summed
  // in actual units, scaled onto the total.
  void ScaleFreeComponentsToTotals() {
    for (const OoMixtureGroup& group : design_.GetMixtureGroups()) {
      if (group.totalIsFactor) continue;
      std::vector<std::size_t> members;
      double sum = 0.0;
      for (const int i : group.components) {
        if (i < 0 || static_cast<std::size_t>(i) >= n_ ||
            design_.factors[static_cast<std::size_t>(i)]->IsHeldConstant())
          continue;
        members.push_back(static_cast<std::size_t>(i));
        sum += design_.factors[static_cast<std::size_t>(i)]->DefaultToActual(out_[static_cast<std::size_t>(i)]);
      }
      ScaleToTotal(out_, members, sum, group.total);
    }
  }

  // The first run strictly inside every factor's range, each group with a
  // fixed total scaled onto it.
  void UseFirstInteriorRun() {
    for (int r = 0; r < design_.GetRunCount(); ++r) {
      design_.GetRunFactorValues(r, point_);
      bool inside = true;
      for (std::size_t i = 0; i < n_ && inside; ++i) {
        const double v = point_[i];
        inside = !IsMissing(v) && v > design_.factors[i]->GetCodedLow() + kNearlyEqualTolerance &&
                 v < design_.factors[i]->GetCodedHigh() - kNearlyEqualTolerance;
      }
      if (!inside) continue;
      out_ = point_;
      for (const OoMixtureGroup& group : design_.GetMixtureGroups()) {
        if (group.totalIsFactor) continue;
        std::vector<std::size_t> members;
        double sum = 0.0;
        for (const int i : group.components) {
          if (i < 0 || static_cast<std::size_t>(i) >= n_) continue;
          members.push_back(static_cast<std::size_t>(i));
          sum += out_[static_cast<std::size_t>(i)];
        }
        ScaleToTotal(out_, members, sum, group.total);
      }
      return;
    }
  }

  OoDesign& design_;
  OoFloatArray& out_;
  const std::size_t n_;
  const std::size_t c_;
  const std::size_t k_;
  std::vector<bool> categoric_;
  OoFloatArray point_;
};

}  // namespace

bool OoDesign::ComputeReferencePoint(OoFloatArray& out) {
  ReferencePointSearch search(*this, out);
  const bool typed = search.RunsAreTyped();
  const bool currentValid = search.CurrentPointIsValid();
  if (currentValid && !typed) {
    out = referencePoint;
    return true;
  }
  if (search.TryCentreRuns() || search.TryBoxCentre() || (typed && search.TryTypedRuns())) return true;
  if (currentValid) {
    out = referencePoint;
    return true;
  }
  search.UseAverageOfRuns();
  referencePoint = out;
  return IsPointFeasible(out);
}

// OoFactorSettings: the mixture totals and feasible ranges of a model graph
// and its plane. Held components are kept where their mixture can still reach
// its total, held levels inside the constraints, the ranges of a component
// pair on the axes fitted to each other; positions of the graph plane become
// factor points, and the plane's feasible corners tell a graph what is left
// to draw.
#include "factors/factor/OoFactorSettings.h"

#include "factors/factor/FactorTypes.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoLinearProgram.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The two sides of the mixture triangle are sqrt(5) / 2 long in plane units;
// a component's share is its distance from the opposite side over the height.
constexpr double kSqrt5 = 2.2360679775;
constexpr double kTriangleHeight = 0.8944271909999;
// How far the three shares of a plane position may miss the total.
constexpr double kTriangleClosure = 0.01;

constexpr double kSettingsEps = 3e-12;
// How far held mixture levels stay from the ends the axes can reach.
constexpr double kMixtureMargin = 0.05;
// The coded width -1 .. 1 less the tolerance.
constexpr double kFullCodedWidth = 1.999999999997;
constexpr double kZoomStart = 3.37e38;
constexpr const char* kNoValidRange = "No valid range found due to constant levels.";

// The fitting tolerance, sqrt(3e-12).
double FittingTolerance() {
  static const double t = std::sqrt(kSettingsEps);
  return t;
}

bool NearlyEqual(double a, double b, double tolerance) {
  return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor);
}

// Component i's level and display ends inside its whole range, the display
// range around the level. True when something moved.
bool KeepInsideWholeRange(OoFactorSettings& s, std::size_t i) {
  bool changed = false;
  const auto setTo = [&changed](double& x, double value) {
    x = value;
    changed = true;
  };
  if (s.levels[i] < s.limitLow[i] - kSettingsEps)
    setTo(s.levels[i], s.limitLow[i]);
  else if (s.levels[i] > s.limitHigh[i] + kSettingsEps)
    setTo(s.levels[i], s.limitHigh[i]);
  if (s.displayLow[i] < s.limitLow[i] - kSettingsEps)
    setTo(s.displayLow[i], s.limitLow[i]);
  else if (s.displayLow[i] > s.levels[i] + kSettingsEps)
    setTo(s.displayLow[i], s.levels[i]);
  if (s.displayHigh[i] > s.limitHigh[i] + kSettingsEps)
    setTo(s.displayHigh[i], s.limitHigh[i]);
  else if (s.displayHigh[i] < s.levels[i] - kSettingsEps)
    setTo(s.displayHigh[i], s.levels[i]);
  return changed;
}

// The component lists that each add up to 1: the group records of a design
// with several mixtures, else all components as one mixture.
std::vector<std::vector<int>> MixtureGroupComponents(const OoFactorSettings& s) {
  const auto n = static_cast<int>(s.GetFactorCount());
  std::vector<std::vector<int>> groups;
  if (s.mixtureGroupCount >= 2 && !s.mixtureGroups.empty()) {
    // A group whose components add up to a major component has no total of its own.
    for (const OoMixtureGroup& g : s.mixtureGroups) {
      if (g.totalIsFactor) continue;
      std::vector<int>& components = groups.emplace_back();
      for (const int c : g.components)
        if (c >= 0 && c < n) components.push_back(c);
    }
    return groups;
  }
  std::vector<int>& all = groups.emplace_back();
  for (int i = 0; i < n; ++i)
    if (IsMixtureType(s.kinds[static_cast<std::size_t>(i)])) all.push_back(i);
  return groups;
}

// Moves the held components of one group, the one touched longest ago
// first, so that the group's total stays within reach of its axes.
bool BalanceGroup(OoFactorSettings& s, const std::vector<int>& group) {
  double sumLow = 0.0;
  double sumHigh = 0.0;
  double held = 0.0;
  bool anyOnAxis = false;
  for (const int c : group) {
    const auto k = static_cast<std::size_t>(c);
    if (s.onAxis[k] == 1) {
      anyOnAxis = true;
      sumLow += s.limitLow[k];
      sumHigh += s.limitHigh[k];
    } else {
      held += s.levels[k];
    }
  }

  // What the held components must gain (or lose): the whole rest of the
  // total without axes; else enough that the axes can still reach the total
  // within the margin.
  double d = 0.0;
  if (!anyOnAxis) {
    d = 1.0 - held;
  } else {
    const double lowBound = 1.0 - (sumHigh - kMixtureMargin);
    const double highBound = 1.0 - (sumLow + kMixtureMargin);
    if (held < lowBound)
      d = lowBound - held;
    else if (held > highBound)
      d = highBound - held;
  }

  std::vector<int> order = group;
  std::stable_sort(order.begin(), order.end(), [&s](int a, int b) {
    return s.recency[static_cast<std::size_t>(a)] > s.recency[static_cast<std::size_t>(b)];
  });
  bool changed = false;
  for (const int c : order) {
    const auto k = static_cast<std::size_t>(c);
    if (s.IsExcluded(c) || s.onAxis[k] == 1) continue;
    double room = d > 0.0 ? s.limitHigh[k] - s.levels[k] : d < 0.0 ? s.limitLow[k] - s.levels[k] : 0.0;
    if (std::fabs(d) < std::fabs(room)) room = d;
    if (std::fabs(room) <= kSettingsEps) continue;
    s.levels[k] += room;
    d -= room;
    changed = true;
    if (std::fabs(d) < kSettingsEps) break;
  }
  return changed;
}

// One corner of a pair of component ranges: x's high end and y's low end
// made to add up to the room 1 - sum, within the whole ranges of i and j.
void FitPairCorner(const OoFactorSettings& s, double sum, std::size_t i, std::size_t j, OoFloatRange& x,
                   OoFloatRange& y) {
  const double m = 1.0 - sum;
  if (m > y.low + x.high) {
    x.high = std::min(m - y.low, s.limitHigh[i]);
    if (m > y.low + x.high) y.low = std::min(m - x.high, s.limitHigh[j]);
  } else if (m < y.low + x.high) {
    y.low = std::max(m - x.high, s.limitLow[j]);
    if (m < x.high + y.low) x.high = std::max(m - y.low, s.limitLow[i]);
  }
}

// The pair's ranges as a linear program in lo_i, hi_i, lo_j, hi_j: the widest
// range of i whose ends meet j's at the room left, inside both whole ranges,
// holding both held levels. False when the ranges already do.
bool FitPairAroundHeldLevels(const OoFactorSettings& s, std::size_t i, std::size_t j, double sum, OoFloatRange& x,
                             OoFloatRange& y) {
  if (OoFactorSettings::RangesMatchMixtureSum(x, y, sum) && x.Locate(s.levels[i]) == 1 && y.Locate(s.levels[j]) == 1)
    return false;
  if (NearlyEqual(sum, 1.0, kSettingsEps)) throw vqx::VertexSpaceError(kNoValidRange);

  const double room = 1.0 - sum;
  std::vector<OoConstraint> rows;
  const auto equal = [&rows](OoConstraint c, double limit) {
    c.SetEqualTo(limit);
    rows.push_back(std::move(c));
  };
  const auto atLeast = [&rows](OoConstraint c, double limit) {
    c.SetAtLeast(limit);
    rows.push_back(std::move(c));
  };
  const auto atMost = [&rows](OoConstraint c, double limit) {
    c.SetAtMost(limit);
    rows.push_back(std::move(c));
  };
  equal({1, 0, 0, 1}, room);
  equal({0, 1, 1, 0}, room);
  atLeast({1, 0, 0, 0}, s.limitLow[i]);
  atMost({0, 1, 0, 0}, s.limitHigh[i]);
  atLeast({0, 0, 1, 0}, s.limitLow[j]);
  atMost({0, 0, 0, 1}, s.limitHigh[j]);
  atLeast({-1, 1, 0, 0}, FittingTolerance());
  atMost({1, 0, 0, 0}, s.levels[i] + kSettingsEps);
  atLeast({0, 1, 0, 0}, s.levels[i] - kSettingsEps);
  atMost({0, 0, 1, 0}, s.levels[j] + kSettingsEps);
  atLeast({0, 0, 0, 1}, s.levels[j] - kSettingsEps);
  OoFloatArray solution;
  try {
    OoLinearProgram program(rows, {0, 1, 2, 3});
    solution = program.Solve(OoFloatArray{1.0, -1.0, 0.0, 0.0}).GetSolution();
  } catch (const std::runtime_error&) {
    throw std::runtime_error(kNoValidRange);
  }
  if (solution.size() < 4) throw std::runtime_error(kNoValidRange);
  x = OoFloatRange(solution[0], solution[1]);
  y = OoFloatRange(solution[2], solution[3]);
  return true;
}

// The components of the axis factor's mixture, widest display range first,
// when the mixture has more than three free ones; else none.
std::vector<int> ComponentsByWidth(const OoFactorSettings& s, int axisFactor) {
  if (!s.IsMixtureFactor(axisFactor)) return {};
  const std::uint32_t kind = s.kinds[static_cast<std::size_t>(axisFactor)];
  const int count = s.CountFactorsOfKind(kind, false);
  if (count <= 3) return {};
  // The components of a kind are consecutive factors from its first one.
  const auto first = static_cast<int>(std::find(s.kinds.begin(), s.kinds.end(), kind) - s.kinds.begin());
  std::vector<int> ranked;
  for (int f = first; f < first + count && static_cast<std::size_t>(f) < s.GetFactorCount(); ++f) ranked.push_back(f);
  const auto width = [&s](int f) {
    const OoFloatRange r = s.GetFactorRange(static_cast<std::size_t>(f));
    return r.high - r.low;
  };
  std::stable_sort(ranked.begin(), ranked.end(), [&width](int a, int b) { return width(a) > width(b); });
  return ranked;
}

}  // namespace

// ------------------------------------------------------------------ geometry

double OoFactorSettings::SumOfConstants(std::uint32_t kind, int units) const {
  double sum = 0.0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (kinds[i] != kind || onAxis[i] != 0) continue;
    sum += units == kRealUnits ? ToRealUnits(i, levels[i]) : levels[i];
  }
  return sum;
}

OoFloatRange OoFactorSettings::GetFactorRange(std::size_t i) const {
  if (IsMixtureType(kinds[i]))
    return OoFloatRange(std::max(limitLow[i], displayLow[i]), std::min(limitHigh[i], displayHigh[i]));
  return OoFloatRange(displayLow[i], displayHigh[i]);
}

OoPlotRect OoFactorSettings::GetPlotRange(int units) const {
  const int x = GetAxisFactor(0);
  const int y = GetAxisFactor(1);
  const int z = GetAxisFactor(2);
  switch (GetAxesClass()) {
    case 0: {
      if (customTriangleView) return {triangleView[0], triangleView[1], triangleView[2], triangleView[3]};
      const double s = x >= 0 ? SumOfConstants(kinds[static_cast<std::size_t>(x)], units) : 0.0;
      return {0.0, 0.0, 1.0 - s, 1.0 - s};
    }
    case 1: {
      if (x < 0 || y < 0) {
        // One-factor graphs: only the first pair means anything.
        if (x < 0) return {-1.0, -1.0, 1.0, 1.0};
        const auto xi = static_cast<std::size_t>(x);
        return {displayLow[xi], -1.0, displayHigh[xi], 1.0};
      }
      const auto xi = static_cast<std::size_t>(x);
      const auto yi = static_cast<std::size_t>(y);
      OoPlotRect r{displayLow[xi], displayLow[yi], displayHigh[xi], displayHigh[yi]};
      if (HasSeveralMixtureGroups()) {
        // A component's high end leaves room for the held components of its groups.
        const auto heldOfGroupsOf = [&](int f) {
          double held = 0.0;
          if (!IsMixtureFactor(f)) return held;
          for (const OoMixtureGroup& g : mixtureGroups) {
            if (g.totalIsFactor) continue;
            const auto& c = g.components;
            if (std::find(c.begin(), c.end(), f) == c.end()) continue;
            for (const int comp : c)
              if (IsFactorIndex(comp) && onAxis[static_cast<std::size_t>(comp)] == 0)
                held += levels[static_cast<std::size_t>(comp)];
          }
          return held;
        };
        r.x1 -= heldOfGroupsOf(x);
        r.y1 -= heldOfGroupsOf(y);
      }
      return r;
    }
    default: {
      if (x < 0 || z < 0) return {-1.0, -1.0, 1.0, 1.0};
      const auto xi = static_cast<std::size_t>(x);
      const auto zi = static_cast<std::size_t>(z);
      return {displayLow[xi], displayLow[zi], displayHigh[xi], displayHigh[zi]};
    }
  }
}

bool OoFactorSettings::PointFromPlot(OoFloatArray& out, double x, double y, int units) const {
  if (IsMissing(x) || IsMissing(y)) return false;
  out = levels;
  const bool inside = PlaceAxisValues(out, x, y, units);
  if (units == kRealUnits && GetAxesKind() == 7) {
    // The triangle's components are already real shares; the held factors follow.
    const int s0 = GetAxisFactor(0), s1 = GetAxisFactor(1), s2 = GetAxisFactor(2);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const int f = static_cast<int>(i);
      if (f != s0 && f != s1 && f != s2) out[i] = ToRealUnits(i, out[i]);
    }
  }
  return inside;
}

bool OoFactorSettings::PlaceAxisValues(OoFloatArray& point, double x, double y, int units) const {
  if (IsMissing(x) || IsMissing(y)) return false;
  const int kind = GetAxesKind();
  if (kind == 0) return true;

  int s[kAxisSlotCount];
  for (int k = 0; k < kAxisSlotCount; ++k) s[k] = GetAxisFactor(k);
  const auto put = [&](int factor, double value) {
    if (factor >= 0 && static_cast<std::size_t>(factor) < point.size()) point[static_cast<std::size_t>(factor)] = value;
  };
  const auto value = [&](int factor) {
    return factor >= 0 && static_cast<std::size_t>(factor) < point.size() ? point[static_cast<std::size_t>(factor)]
                                                                          : 0.0;
  };
  const auto sumOfKindOf = [&](int factor, int u) {
    return factor >= 0 ? SumOfConstants(kinds[static_cast<std::size_t>(factor)], u) : 0.0;
  };

  switch (AxesClassOfKind(kind)) {
    case 0: {
      const double sum = sumOfKindOf(s[0], units == kRealUnits ? kRealUnits : kDefaultUnits);
      const double total = 1.0 - sum;
      const double bx = x / total;
      const double by = y / total;
      const double p0 = by * total;
      const double p1 =
          InterpolateLinear(std::fabs(2.0 * bx + by - 2.0) / kSqrt5, 0.0, kTriangleHeight, 0.0, 1.0) * total;
      const double p2 = InterpolateLinear(std::fabs(-2.0 * bx + by) / kSqrt5, 0.0, kTriangleHeight, 0.0, 1.0) * total;
      put(s[0], p0);
      put(s[1], p1);
      put(s[2], p2);
      // Close the sum exactly on the side the position lies nearer to.
      if (bx < 0.5)
        put(s[2], total - (value(s[1]) + value(s[0])));
      else
        put(s[1], total - (value(s[0]) + value(s[2])));
      return value(s[1]) >= 0.0 && value(s[2]) >= 0.0 && std::fabs(p1 + p0 + p2 + sum - 1.0) < kTriangleClosure;
    }
    case 1:
      put(s[0], x);
      if (kind == 4)
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
      else
        put(s[1], y);
      return true;
    default:
      put(s[0], x);
      if (kind == 13) {
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
        put(s[2], y);
        put(s[3], 1.0 - sumOfKindOf(s[2], kDefaultUnits) - y);
      } else if (kind == 6) {
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
        put(s[2], y);
      } else {
        put(s[1], y);
      }
      return true;
  }
}

bool OoFactorSettings::IsPointInSlice(const IRealArray& point, double tolerance) const {
  for (std::size_t i = 0; i < point.Size(); ++i) {
    const double v = point.ValueAt(i);
    if (IsMissing(v) || !std::isfinite(v)) return false;
  }
  for (const std::int32_t f : activeFactors) {
    const auto i = static_cast<std::size_t>(f);
    if (i >= point.Size() || i >= levels.size()) continue;
    const double v = point.ValueAt(i);
    if (onAxis[i] == 1) {
      if (displayLow[i] - v > tolerance || v - displayHigh[i] > tolerance) return false;
    } else if (std::fabs(v - levels[i]) > tolerance) {
      return false;
    }
  }
  return true;
}

void OoFactorSettings::SelectPointsInSlice(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& out) const {
  constexpr double kSliceTolerance = 1e-4;
  for (const OoFloatArray& point : points)
    if (IsPointInSlice(point, kSliceTolerance)) out.push_back(point);
}

bool OoFactorSettings::MatchesHeldLevels(const IRealArray& point, double tolerance) const {
  for (const std::int32_t f : activeFactors) {
    const auto i = static_cast<std::size_t>(f);
    if (i >= point.Size() || i >= levels.size() || onAxis[i] == 1) continue;
    const double v = point.ValueAt(i);
    if (IsMissing(v) || !(std::fabs(v - levels[i]) <= tolerance)) return false;
  }
  return true;
}

void OoFactorSettings::SelectMatchingPoints(const OoZRArray<OoFloatArray>& points, OoZRArray<OoFloatArray>& out) const {
  constexpr double kHeldTolerance = 1e-4;
  for (const OoFloatArray& point : points)
    if (MatchesHeldLevels(point, kHeldTolerance)) out.push_back(point);
}

// ------------------------------------------------------------------ mixture totals and constraints

bool OoFactorSettings::BalanceMixtureLevels() {
  bool changed = false;
  const std::size_t n = levels.size();
  for (std::size_t i = 0; i < n; ++i)
    if (IsMixtureType(kinds[i])) changed = KeepInsideWholeRange(*this, i) || changed;

  // Excluded factors stand at the reference point; that is no change of the user's.
  for (std::size_t i = 0; i < n && i < referenceLevels.size(); ++i)
    if (IsExcluded(static_cast<int>(i))) levels[i] = referenceLevels[i];

  for (const std::vector<int>& group : MixtureGroupComponents(*this)) changed = BalanceGroup(*this, group) || changed;
  return ProjectLevelsIntoConstraints() || changed;
}

bool OoFactorSettings::ProjectLevelsIntoConstraints() {
  if (constraints.empty()) return false;
  OoFloatArray work = levels;
  const auto processOrComponents = static_cast<std::size_t>(
      std::count_if(kinds.begin(), kinds.end(), [](std::uint32_t k) { return k != kFactorCategoric; }));
  for (const OoConstraint& c : constraints) {
    bool moved = false;
    c.ProjectToFeasible(work, referenceLevels, processOrComponents, moved);
  }
  for (std::size_t i = 0; i < work.size(); ++i)
    if (onAxis[i] == 1) work[i] = levels[i];
  if (work.IsNearlyEqualTo(levels, kSettingsEps, true, kNearlyEqualFloor)) return false;
  levels = work;
  return true;
}

bool OoFactorSettings::SatisfiesConstraints(const IRealArray& point) const {
  OoFloatArray compact;
  for (std::size_t i = 0; i < point.Size() && i < kinds.size(); ++i)
    if (kinds[i] != kFactorCategoric) compact.push_back(point.ValueAt(i));
  return AllConstraintsSatisfied(compact, constraints, compact.size());
}

bool OoFactorSettings::RangesMatchMixtureSum(const OoFloatRange& a, const OoFloatRange& b, double sum) {
  const double t = FittingTolerance();
  const auto near = [t](double x, double y) { return NearlyEqual(x, y, t); };
  return near(a.high - a.low, b.high - b.low) && near(a.high + b.low + sum, 1.0) && near(a.low + b.high + sum, 1.0);
}

void OoFactorSettings::FitMixturePairRanges(int i, int j) {
  if (!IsFactorIndex(i) || !IsFactorIndex(j)) return;
  const auto fi = static_cast<std::size_t>(i);
  const auto fj = static_cast<std::size_t>(j);
  const double sum = SumOfConstants(kinds[fi], kDefaultUnits);
  OoFloatRange x = GetFactorRange(fi);
  OoFloatRange y = GetFactorRange(fj);
  if (runSelected) {
    if (!FitPairAroundHeldLevels(*this, fi, fj, sum, x, y)) return;
  } else {
    FitPairCorner(*this, sum, fi, fj, x, y);
    FitPairCorner(*this, sum, fj, fi, y, x);
  }
  SetFactorRange(fi, x);
  SetFactorRange(fj, y);
}

void OoFactorSettings::FitPartnerRange(OoFloatRange& x, OoFloatRange& y, int i, int j) {
  if (!IsFactorIndex(i) || !IsFactorIndex(j)) return;
  const auto fi = static_cast<std::size_t>(i);
  const auto fj = static_cast<std::size_t>(j);
  const double t = FittingTolerance();
  const auto near = [t](double a, double b) { return NearlyEqual(a, b, t); };
  const double lowJ = limitLow[fj];
  const double highJ = limitHigh[fj];

  // x inside i's whole range and no wider than j's.
  if (x.low < limitLow[fi] - t) x.low = limitLow[fi];
  if (x.high > limitHigh[fi] + t) x.high = limitHigh[fi];
  const double sum = SumOfConstants(kinds[fi], kDefaultUnits);
  double w = x.high - x.low;
  if (w > highJ - lowJ + t) {
    x.high = x.low + (highJ - lowJ);
    w = highJ - lowJ;
  }

  // y's ends where x's opposite ends leave room, keeping x's width.
  if (x.high + y.low > 1.0 + t) {
    y.low = 1.0 - x.high;
    if (y.low < lowJ - t) y.low = lowJ;
    if (y.low + w <= highJ + t) {
      y.high = y.low + w;
    } else {
      y.high = highJ;
      y.low = highJ - w;
      if (y.low < lowJ - t) y.low = lowJ;
    }
    SetFactorRange(fj, y);
  }
  if (x.low + y.high > 1.0 + t) {
    y.high = 1.0 - x.low;
    if (y.high > highJ + t) y.high = highJ;
    if (y.high - w >= lowJ - t) {
      y.low = y.high - w;
    } else {
      y.low = lowJ;
      y.high = lowJ + w;
      if (y.high > highJ + t) y.high = highJ;
    }
    SetFactorRange(fj, y);
  }

  // The held components of i's kind take up what the corner misses of the total.
  if (!near(x.high + y.low + sum, 1.0)) {
    double e = 1.0 - (x.high + y.low + sum);
    for (std::size_t c = 0; c < levels.size() && e != 0.0; ++c) {
      if (c == fi || c == fj || kinds[c] != kinds[fi] || onAxis[c] == 1) continue;
      const double level = levels[c];
      if (level + e >= limitLow[c] - t && level + e <= limitHigh[c] + t) {
        SetFactorLevel(c, level + e);
        e = 0.0;
      } else {
        const double end = e > 0.0 ? limitHigh[c] : limitLow[c];
        SetFactorLevel(c, end);
        e -= end - level;
      }
    }
    if (std::fabs(e) > t) {
      if (e > 0.0)
        x.low += e;
      else
        x.high += e;
    }
  }

  if (near(x.high - x.low, y.high - y.low)) return;
  if (near(lowJ, x.low)) {
    displayHigh[fj] = x.high;
    y = x;
    return;
  }
  const double lowOfJ = 1.0 - (SumOfConstants(kinds[fi], kDefaultUnits) + x.high);
  if (!near(y.low, lowOfJ)) y.low = lowOfJ < lowJ - t ? lowJ : lowOfJ;
  const double highOfJ = y.low + (x.high - x.low);
  y.high = highOfJ < highJ + t ? highOfJ : highJ;
  SetFactorRange(fj, y);
}

void OoFactorSettings::GetConstraintVertices(std::vector<OoPlanePoint>& out, const OoPlotRect& rect, int units) const {
  out.clear();
  const std::vector<OoConstraint>& list = units == kRealUnits ? realConstraints : constraints;
  if (list.empty()) return;
  std::vector<OoFnLinearXY> lines(list.size());
  for (std::size_t k = 0; k < list.size(); ++k) list[k].ToLinearXY(*this, lines[k], units);
  FeasiblePolygon(lines, rect, out);
}

bool OoFactorSettings::FitTriangleZoom(const OoPlotRect& rect) {
  std::vector<OoPlanePoint> corners;
  GetConstraintVertices(corners, rect, kDefaultUnits);
  if (corners.size() < 2) return false;
  std::vector<OoFloatArray> points;
  for (const OoPlanePoint& p : corners) {
    OoFloatArray point;
    PointFromPlot(point, p.x, p.y, kDefaultUnits);  // a corner just outside the sides still counts
    if (!point.empty()) points.push_back(std::move(point));
  }
  const int marked = CountAxisFactors();
  for (int k = 0; k < marked && static_cast<std::size_t>(k) < axisSlots.size(); ++k) {
    const int f = axisSlots[static_cast<std::size_t>(k)];
    if (!IsFactorIndex(f)) continue;
    const auto i = static_cast<std::size_t>(f);
    double low = kZoomStart;
    double high = -kZoomStart;
    for (const OoFloatArray& point : points) {
      const double v = std::clamp(point[i], 0.0, 1.0);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    displayLow[i] = low;
    displayHigh[i] = high;
  }
  return true;
}

bool OoFactorSettings::HasFeasibleRegion(bool realUnits, bool allowRearrange) {
  const int units = realUnits ? kRealUnits : kDefaultUnits;
  OoPlotRect range = GetPlotRange(units);
  std::vector<OoPlanePoint> corners;
  GetConstraintVertices(corners, range, units);
  if (corners.size() < 3 && allowRearrange) {
    const std::vector<int> ranked = ComponentsByWidth(*this, GetAxisFactor(0));
    // Triples of ranks in lexicographic order until one shows a region.
    const std::size_t q = ranked.size();
    for (std::size_t r0 = 0; r0 < q && corners.size() < 3; ++r0)
      for (std::size_t r1 = r0 + 1; r1 < q && corners.size() < 3; ++r1)
        for (std::size_t r2 = r1 + 1; r2 < q && corners.size() < 3; ++r2) {
          SetAxisFactor(ranked[r0], 0);
          SetAxisFactor(ranked[r1], 1);
          SetAxisFactor(ranked[r2], 2);
          range = GetPlotRange(units);
          GetConstraintVertices(corners, range, units);
        }
  }
  if (corners.empty()) return false;
  const double t = FittingTolerance();
  const auto inside = [t](double v, double lo, double hi) {
    return (v >= lo && v <= hi) || NearlyEqual(v, lo, t) || NearlyEqual(v, hi, t);
  };
  return std::all_of(corners.begin(), corners.end(), [&](const OoPlanePoint& p) {
    return inside(p.x, range.x0, range.x1) && inside(p.y, range.y0, range.y1);
  });
}

bool OoFactorSettings::IsFullView(const OoPlotRect& rect) const {
  double limit = kFullCodedWidth;
  if (GetAxesKind() == 7) {
    // The whole triangle spans 1 - S both ways.
    const int f = GetAxisFactor(0);
    const double sum = f >= 0 ? SumOfConstants(kinds[static_cast<std::size_t>(f)], kDefaultUnits) : 0.0;
    limit = 1.0 - sum - kSettingsEps;
  }
  return rect.x1 - rect.x0 >= limit && rect.y1 - rect.y0 >= limit;
}

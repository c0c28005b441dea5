/*
 * Turns one point into candidate points by moving its active coordinates along chords of a region
 * bounded by linear constraints. The constructor prepares what does not depend on the point: the
 * constraints over the active positions, their bounds and the substitutions for the equalities.
 * Generate then works on copies, first fixing the inactive values, then choosing touched
 * boundaries to stay on, eliminating those, and stepping along each direction. Three numberings
 * meet here: factors of the point, active positions, and the free positions among these. A
 * constraint and the vector it is applied to must use the same one.
 */
#include "optimal/candidates/OoJackCandidates.h"

#include "design/steps/OoRestrictedNode.h"
#include "foundation/values/MissingValues.h"
#include "numerics/OoMatrix.h"
#include "numerics/ThreadRng.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Sizes up to about this count as zero, for coefficients as well as for the room along a chord.
constexpr double kZero = 3e-12;

// Leaves last untouched when nothing is found, so it has a meaning only for a positive count; with
// a count of 1 it is the position of the single coefficient.
int CountNonZero(const OoConstraint& c, int& last) {
  int count = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (std::fabs(c[i]) > kZero) {
      ++count;
      last = static_cast<int>(i);
    }
  return count;
}

// Moves the equalities out of the list (origins, when given, follows the
// constraints kept) and returns them.
std::vector<OoConstraint> SplitOffEqualities(std::vector<OoConstraint>& constraints, std::vector<int>* origins) {
  std::vector<OoConstraint> equalities;
  std::vector<OoConstraint> kept;
  std::vector<int> keptOrigins;
  for (std::size_t i = 0; i < constraints.size(); ++i) {
    // A constraint reads sum + constant >= 0 for sign 1, <= 0 for sign -1 and = 0 for sign 0.
    if (constraints[i].sign == 0.0) {
      equalities.push_back(std::move(constraints[i]));
      continue;
    }
    kept.push_back(std::move(constraints[i]));
    if (origins != nullptr) keptOrigins.push_back((*origins)[i]);
  }
  constraints = std::move(kept);
  if (origins != nullptr) *origins = std::move(keptOrigins);
  return equalities;
}

// A constraint over several positions that every point within the bounds
// satisfies.
bool IsRedundantWithinBounds(const OoConstraint& c, const OoFloatArray& lower, const OoFloatArray& upper) {
  int count = 0;
  for (double v : c)
    if (std::fabs(v) >= kZero) ++count;
  // A single-position constraint stays, since it may be the very source of the bound and
  // ChordAlong measures room from it.
  if (count == 1) return false;
  // For sign 1 the least sum within the bounds decides, for sign -1 the greatest. Example: x0 - x1
  // + 1 >= 0 with both in 0..1 has the least sum 0 - 1 = -1, which is not below -1, so the
  // constraint is redundant.
  double extreme = 0.0;
  for (std::size_t j = 0; j < c.size(); ++j) {
    const double lo = j < lower.size() ? lower[j] : 0.0;
    const double hi = j < upper.size() ? upper[j] : 0.0;
    if (c.sign == 1.0)
      extreme += c[j] * (c[j] > 0.0 ? lo : hi);
    else
      extreme += c[j] * (c[j] < 0.0 ? lo : hi);
  }
  return c.sign == 1.0 ? extreme >= -c.constant : extreme <= -c.constant;
}

// The axes, then k random orthonormal directions.
std::vector<OoFloatArray> AxesAndRandomDirections(std::size_t k) {
  std::vector<OoFloatArray> directions;
  for (std::size_t i = 0; i < k; ++i) {
    OoFloatArray d(k, 0.0);
    d[i] = 1.0;
    directions.push_back(std::move(d));
  }
  OoMatrix random(k, k);
  for (std::size_t i = 0; i < k; ++i) {
    OoFloatArray row(k, 0.0);
    FillRandomDirection(row);
    for (std::size_t j = 0; j < k; ++j) random.Set(j, i, row[j]);
  }
  // The columns of Q are orthonormal, so each is a unit direction. With k = 1 the column is the
  // axis again, up to its sign, and candidates may then repeat.
  random.QRComputeQ();
  for (std::size_t i = 0; i < k; ++i) {
    OoFloatArray d(k, 0.0);
    for (std::size_t j = 0; j < k; ++j) d[j] = random.Get(j, i);
    directions.push_back(std::move(d));
  }
  return directions;
}

// The chord through a point along a direction: the room to the nearest
// boundary ahead and behind (-1 for none), and the direction's length.
struct Chord {
  double roomAhead = -1.0;
  double roomBehind = -1.0;
  double length = 0.0;
};

Chord ChordAlong(const std::vector<OoConstraint>& g, const OoFloatArray& x, const OoFloatArray& d) {
  Chord chord;
  const std::size_t k = x.size();
  for (double v : d) chord.length += v * v;
  chord.length = std::sqrt(chord.length);
  for (const OoConstraint& c : g) {
    double cd = 0.0;
    double cx = c.constant;
    for (std::size_t j = 0; j < k && j < c.size(); ++j) {
      cd += c[j] * d[j];
      cx += c[j] * x[j];
    }
    // A direction parallel to the boundary never reaches it, and dividing by cd would blow up.
    if (!(std::fabs(cd) > kZero)) continue;
    const double distance = std::fabs(cx / cd) * chord.length;
    // Moving ahead lowers sign * value here, so the boundary lies ahead. Example: x = 0.5, d = 1
    // with x + 1 >= 0 and x - 1 <= 0 gives 1.5 behind and 0.5 ahead.
    if (c.sign * cd < 0.0) {
      if (chord.roomAhead < 0.0 || distance < chord.roomAhead) chord.roomAhead = distance;
    } else {
      if (chord.roomBehind < 0.0 || distance < chord.roomBehind) chord.roomBehind = distance;
    }
  }
  return chord;
}

}  // namespace

OoJackCandidates::OoJackCandidates(const std::vector<OoConstraint>& constraints, const std::vector<int>& activeFactors,
                                   int factorCount, int groupKind, int hardToChange)
    : OoCandidateGenerator(hardToChange),
      constraints_(constraints),
      activeFactors_(activeFactors),
      groupKind_(groupKind) {
  // Sorting fixes the meaning of an active position: position j is the j-th smallest active factor
  // in the projected constraints, the bounds and the flags.
  std::sort(activeFactors_.begin(), activeFactors_.end());
  activeCount_ = static_cast<int>(activeFactors_.size());
  activeFlags_.assign(static_cast<std::size_t>(std::max(factorCount, 0)), false);
  for (int f : activeFactors_)
    if (f >= 0 && f < factorCount) activeFlags_[static_cast<std::size_t>(f)] = true;
  auto isActive = [&](std::size_t f) { return f < activeFlags_.size() && activeFlags_[f]; };

  // The constraints that involve an active factor, over the active factors.
  for (const OoConstraint& c : constraints_) {
    if (c.mIsMajorComponent) continue;
    bool involved = false;
    for (int f : activeFactors_)
      if (std::fabs(c.GetCoefficient(f)) > kZero) involved = true;
    if (!involved) continue;
    const int index = static_cast<int>(projected_.size());
    OoConstraint p = c;
    p.assign(static_cast<std::size_t>(activeCount_), 0.0);
    for (int j = 0; j < activeCount_; ++j) p[static_cast<std::size_t>(j)] = c.GetCoefficient(activeFactors_[j]);
    // Inactive factors do not move, so their terms only shift the constant; FixInactiveFactors
    // adds them once the point is known.
    for (std::size_t f = 0; f < c.size(); ++f)
      if (!isActive(f) && std::fabs(c[f]) > kZero) inactiveTerms_.push_back({static_cast<int>(f), index, c[f]});
    projected_.push_back(std::move(p));
  }

  // Bounds from the single-factor constraints.
  lower_.assign(static_cast<std::size_t>(activeCount_), 0.0);
  upper_.assign(static_cast<std::size_t>(activeCount_), 0.0);
  for (const OoConstraint& p : projected_) {
    int u = -1;
    if (CountNonZero(p, u) != 1) continue;
    const double c = p[static_cast<std::size_t>(u)];
    const double bound = -p.constant / c;
    // Dividing by a negative coefficient turns the inequality round. Example: -2x + 4 >= 0 gives
    // the bound -4 / -2 = 2, and it is an upper one.
    const bool upper = (p.sign == -1.0 && c > 0.0) || (p.sign == 1.0 && c < 0.0);
    (upper ? upper_ : lower_)[static_cast<std::size_t>(u)] = bound;
  }

  reduced_ = projected_;
  reducedOrigins_.resize(projected_.size());
  for (std::size_t i = 0; i < projected_.size(); ++i) reducedOrigins_[i] = static_cast<int>(i);
  EliminateEqualities(reduced_, &reducedOrigins_, substitutions_, false, lower_, upper_);
  freeFlags_.assign(static_cast<std::size_t>(activeCount_), true);
  for (const OoConstraintPivot& s : substitutions_) freeFlags_[static_cast<std::size_t>(s.pivot)] = false;
}

std::unique_ptr<OoCandidateGenerator> OoJackCandidates::Clone() const {
  return std::make_unique<OoJackCandidates>(*this);
}

int OoJackCandidates::EliminateEqualities(std::vector<OoConstraint>& constraints, std::vector<int>* origins,
                                          std::vector<OoConstraintPivot>& substitutions, bool dropRedundant,
                                          const OoFloatArray& lower, const OoFloatArray& upper) {
  // Back to one coefficient per active position.
  std::vector<int> positions;
  // Zeros go back in at the positions removed earlier, lowest first so that each index is right
  // when used. Example: with pivots 1 and 3, (a, b, c) becomes (a, 0, b, c) and then (a, 0, b, 0,
  // c).
  for (const OoConstraintPivot& s : substitutions) positions.push_back(s.pivot);
  std::sort(positions.begin(), positions.end());
  for (OoConstraint& c : constraints)
    for (int p : positions)
      if (static_cast<std::size_t>(p) <= c.size()) c.insert(c.begin() + p, 0.0);

  std::vector<OoConstraint> equalities = SplitOffEqualities(constraints, origins);

  int added = 0;
  for (std::size_t t = 0; t < equalities.size(); ++t) {
    int e = -1;
    for (std::size_t i = equalities[t].size(); i-- > 0;)
      if (std::fabs(equalities[t][i]) > kZero) {
        e = static_cast<int>(i);
        break;
      }
    // An equality that follows from earlier ones has no coefficient left and makes no record.
    if (e < 0) continue;
    const OoConstraintPivot s(equalities[t], e);
    // The later equalities must lose position e too, or one of them could choose the same pivot
    // again.
    for (std::size_t u = t; u < equalities.size(); ++u) equalities[u] = s.ApplyTo(equalities[u]);
    for (OoConstraint& c : constraints) c = s.ApplyTo(c);
    substitutions.push_back(s);
    positions.push_back(e);
    ++added;
  }

  auto dropAt = [&](std::size_t i) {
    constraints.erase(constraints.begin() + static_cast<std::ptrdiff_t>(i));
    if (origins != nullptr) origins->erase(origins->begin() + static_cast<std::ptrdiff_t>(i));
  };
  // Going backwards keeps the indices still to be visited valid while dropAt erases. An inequality
  // whose boundary was also made an equality loses its coefficients in the elimination and goes
  // here.
  for (std::size_t i = constraints.size(); i-- > 0;) {
    int last = -1;
    if (CountNonZero(constraints[i], last) == 0) dropAt(i);
  }

  if (dropRedundant)
    for (std::size_t i = constraints.size(); i-- > 0;)
      if (IsRedundantWithinBounds(constraints[i], lower, upper)) dropAt(i);

  // The redundancy test above needs the full positions to match the bounds, so the pivots are
  // removed only now, highest first.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (OoConstraint& c : constraints)
    for (std::size_t k = positions.size(); k-- > 0;) c.RemoveCoefficient(static_cast<std::size_t>(positions[k]));
  return added;
}

std::vector<double> OoJackCandidates::MakeSteps(double a, double b, int count, double step) {
  std::vector<double> steps;
  const bool ahead = a > kZero;
  const bool behind = b > kZero;
  if (!ahead && !behind) return steps;
  if (!ahead) a = 0.0;
  if (!behind) b = 0.0;
  // A fixed step is cut at the boundary. Example: a = 0.5, b = 1.5 and step 1 give 1 and -0.5.
  if (step != kMissingValue) {
    if (behind) steps.push_back(std::min(b, step));
    if (ahead) steps.push_back(-std::min(a, step));
    return steps;
  }
  // The steps are shared in proportion to the room. Example: count 4, a = 0.5 and b = 1.5 give 3
  // behind and 1 ahead, so the steps are -0.5, 0.5, 1 and 1.5.
  int plus = static_cast<int>(count * b / (a + b));
  int minus = static_cast<int>(count * a / (a + b));
  // A side with room gets at least one step when count is 2 or more, however short it is. Example:
  // count 4, a = 1.9 and b = 0.1 round to 0 behind, which becomes 3 ahead and 1 behind.
  if (plus == 0) {
    minus = count - 1;
    plus = 1;
    if (!behind) {
      minus = count;
      plus = 0;
    }
  }
  if (minus == 0) {
    plus = count - 1;
    minus = 1;
    if (!ahead) {
      plus = count;
      minus = 0;
    }
  }
  // Truncation can lose a step, which goes to the side behind: count 5 with equal rooms gives 2
  // and 2, then 2 and 3.
  if (minus + plus != count) plus = count - minus;
  // The steps come out ascending and leave out 0, the point itself.
  for (int m = minus; m >= 1; --m) steps.push_back(-(m * a / minus));
  for (int p = 1; p <= plus; ++p) steps.push_back(p * b / plus);
  return steps;
}

std::vector<OoFloatArray> OoJackCandidates::Generate(const OoFloatArray& point, int count, double step,
                                                     int /*option*/) const {
  std::vector<OoFloatArray> result;
  const auto active = static_cast<std::size_t>(activeCount_);
  OoFloatArray a(active, 0.0);
  for (std::size_t j = 0; j < active; ++j) {
    const auto f = static_cast<std::size_t>(activeFactors_[j]);
    a[j] = f < point.size() ? point[f] : kMissingValue;
  }
  OoFloatArray b;
  for (std::size_t j = 0; j < active; ++j)
    if (freeFlags_[j]) b.push_back(a[j]);

  // Copies, because the constraints change with every point while reduced_ must stay as
  // constructed.
  std::vector<OoConstraint> g = reduced_;
  std::vector<int> origins = reducedOrigins_;
  FixInactiveFactors(point, g, origins);
  const int kept = KeepRandomTouchedBoundaries(b, g, origins);
  // Each kept boundary can take away one free coordinate, so with as many as there are coordinates
  // no direction is counted on.
  if (static_cast<std::size_t>(kept) >= b.size()) return result;

  std::vector<OoConstraintPivot> substitutions = substitutions_;
  const std::size_t before = substitutions.size();
  // Bounds can justify dropping constraints only without inactive terms. Example: x0 + x5 <= 1
  // with x5 inactive sets the bound x0 <= 1, yet at x5 = -0.5 it allows 1.5.
  EliminateEqualities(g, &origins, substitutions, inactiveTerms_.empty(), lower_, upper_);
  std::vector<bool> free = freeFlags_;
  for (std::size_t s = before; s < substitutions.size(); ++s)
    free[static_cast<std::size_t>(substitutions[s].pivot)] = false;
  OoFloatArray x;
  for (std::size_t j = 0; j < active; ++j)
    if (free[j]) x.push_back(a[j]);
  if (x.empty()) return result;

  for (const OoFloatArray& d : AxesAndRandomDirections(x.size())) {
    const Chord chord = ChordAlong(g, x, d);
    const std::vector<double> steps =
        MakeSteps(std::max(chord.roomAhead, 0.0), std::max(chord.roomBehind, 0.0), count, step);
    // A direction without room either way ends the whole generation, keeping the candidates found
    // so far.
    if (steps.empty()) return result;
    const StepFrame frame{point, x, d, chord.length, g, free, substitutions};
    AppendStepCandidates(frame, steps, result);
  }
  return result;
}

void OoJackCandidates::FixInactiveFactors(const OoFloatArray& point, std::vector<OoConstraint>& g,
                                          const std::vector<int>& origins) const {
  // Must run before the touched boundaries are looked for, as that test depends on the constants.
  // Example: x0 + x5 - 1 at x5 = 0.25 gets the constant -0.75.
  for (const InactiveTerm& term : inactiveTerms_) {
    const auto at = std::find(origins.begin(), origins.end(), term.constraint);
    if (at == origins.end()) continue;
    const auto f = static_cast<std::size_t>(term.factor);
    g[static_cast<std::size_t>(at - origins.begin())].constant +=
        term.coefficient * (f < point.size() ? point[f] : 0.0);
  }
}

int OoJackCandidates::KeepRandomTouchedBoundaries(const OoFloatArray& b, std::vector<OoConstraint>& g,
                                                  std::vector<int>& origins) {
  std::vector<int> touching;
  for (std::size_t r = 0; r < g.size(); ++r)
    if (g[r].IsOnBoundary(b)) touching.push_back(static_cast<int>(r));
  // The first kept entries of the shuffled list are a random choice without repeats.
  ShuffleIndices(std::span<int>(touching));
  const int kept = RandomIndex(static_cast<std::int32_t>(touching.size()));
  for (int i = 0; i < kept; ++i) {
    OoConstraint e = g[static_cast<std::size_t>(touching[static_cast<std::size_t>(i)])];
    // Sign 0 makes the copy an equality for the next EliminateEqualities call; the origin -1 says
    // that it stands for no projected constraint.
    e.sign = 0.0;
    g.push_back(std::move(e));
    origins.push_back(-1);
  }
  return kept;
}

void OoJackCandidates::AppendStepCandidates(const StepFrame& frame, const std::vector<double>& steps,
                                            std::vector<OoFloatArray>& result) const {
  const auto active = static_cast<std::size_t>(activeCount_);
  const std::size_t k = frame.x.size();
  for (double s : steps) {
    // Positive steps move towards the boundary behind.
    OoFloatArray y = frame.x;
    for (std::size_t j = 0; j < k; ++j) y[j] -= s * frame.d[j] / frame.length;
    bool inside = true;
    for (const OoConstraint& c : frame.g)
      if (!c.IsSatisfied(y, k)) {
        inside = false;
        break;
      }
    if (!inside) continue;
    OoFloatArray full(active, 0.0);
    for (std::size_t j = 0, next = 0; j < active; ++j)
      if (frame.free[j]) full[j] = y[next++];
    // Example: with x2 = 1 - x0 - x1 recorded first and x1 = x0 second, x0 = 0.3 gives x1 = 0.3
    // and then x2 = 0.4; the other order would use x1 while it is still 0.
    for (std::size_t i = frame.substitutions.size(); i-- > 0;) full = frame.substitutions[i].Solve(full);
    // Starting from the point keeps every inactive coordinate as it was.
    OoFloatArray candidate = frame.point;
    for (std::size_t j = 0; j < active; ++j) {
      const auto f = static_cast<std::size_t>(activeFactors_[j]);
      if (f < candidate.size()) candidate[f] = full[j];
    }
    result.push_back(std::move(candidate));
  }
}

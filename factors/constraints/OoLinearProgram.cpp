#include "factors/constraints/OoLinearProgram.h"

#include "factors/constraints/OoConstraint.h"
#include "foundation/runtime/OoTaskProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Pivot elements, reduced costs and step lengths within this of zero count as zero.
constexpr double kPivotTolerance = 3e-12;
// A basic value counts as outside a bound in phase one only when it misses the
// bound by more than this (relative to the bound, at least 1 in absolute units):
// basic values come out of a factorisation, and a value that lies on a bound in
// exact arithmetic may miss it by rounding.
constexpr double kFeasibilityTolerance = 1e-9;

const char* const kCancelledText = "you cancelled the search";
const char* const kUnboundedText = "Objective function is unbounded";
const char* const kNoBasisText = "the search couldn't find a valid basis, possibly due to inconsistent constraints";

double EntryOrZero(const IRealArray& a, std::size_t i) { return i < a.Size() ? a.ValueAt(i) : 0.0; }

// Index of value in the list, or -1.
int Find(const OoSortableArray<int>& list, int value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// An upper bound that an equality slack cannot exceed: it is held at 0.
double EffectiveUpper(const OoSortableArray<int>& kinds, const OoFloatArray& upper, int j) {
  return kinds[j] == kLpEqualitySlack ? 0.0 : upper[j];
}

}  // namespace

// ============================================================== OoSimplexState

void OoSimplexState::Initialize(const OoSortableArray<int>& kinds, const OoMatrix& a, const OoFloatArray& b,
                                const OoFloatArray& lower, const OoFloatArray& upper) {
  m_a = a;
  m_b = b;
  m_lower = lower;
  m_upper = upper;
  m_kinds = kinds;
  m_structuralCount = static_cast<int>(std::count(kinds.begin(), kinds.end(), kLpStructural));

  const int m = static_cast<int>(a.GetRowCount());
  const int total = static_cast<int>(a.GetColumnCount());
  const int n = total - m;

  m_basis.assign(static_cast<std::size_t>(m), 0);
  m_basisMatrix = OoMatrix(static_cast<std::uint64_t>(m), static_cast<std::uint64_t>(m));
  for (int i = 0; i < m; ++i) {
    m_basis[i] = n + i;
    m_basisMatrix.SetColumnFrom(i, m_a.Column(n + i));
  }
  m_atLower.clear();
  m_atLowerValues.clear();
  for (int j = 0; j < n; ++j) {
    m_atLower.push_back(j);
    m_atLowerValues.push_back(m_lower[j]);
  }
  m_atUpper.clear();
  m_atUpperValues.clear();
  m_basicValues.clear();
  m_inverseValid = false;

  // Equality slacks leave the basis for good. The replacing variable must have
  // a non-zero pivot element in the slack's row, or the basis would be singular;
  // a slack that no variable can replace (its row depends on the others) stays.
  for (int i = 0; i < m; ++i) {
    if (m_kinds[m_basis[i]] != kLpEqualitySlack) continue;
    for (int q = 0; q < total; ++q) {
      if (m_kinds[q] == kLpEqualitySlack || IsBasic(q)) continue;
      if (std::fabs(PivotColumn(q)[i]) > kPivotTolerance) {
        Pivot(i, q, true);
        break;
      }
    }
  }
  m_dirty = true;
}

bool OoSimplexState::IsBasic(int j) const { return Find(m_basis, j) >= 0; }

const OoMatrix& OoSimplexState::BasisInverse() {
  if (!m_inverseValid) {
    m_inverse = m_basisMatrix.Inverse();
    m_inverseValid = true;
  }
  return m_inverse;
}

OoVector OoSimplexState::PivotColumn(int q) {
  if (m_basis.empty()) return OoVector();
  return OoVector::MultiplyMatrix(BasisInverse(), m_a.Column(q));
}

OoFloatArray OoSimplexState::SolveBasicValues() const {
  OoFloatArray r(m_b);
  auto subtract = [&](const OoSortableArray<int>& list, const OoFloatArray& values) {
    for (std::size_t k = 0; k < list.size(); ++k) {
      const double v = values[k];
      if (v == 0.0) continue;
      const OoColumnVector& column = m_a.Column(list[k]);
      for (std::size_t i = 0; i < r.size(); ++i) r[i] -= column[i] * v;
    }
  };
  subtract(m_atLower, m_atLowerValues);
  subtract(m_atUpper, m_atUpperValues);
  if (m_basisMatrix.GetColumnCount() == 0 || r.empty()) return OoFloatArray();
  return OoFloatArray(OoMatrix::Solve(m_basisMatrix, r));
}

void OoSimplexState::ComputeBasicValues() {
  m_basicValues = SolveBasicValues();
  m_dirty = false;
}

const OoFloatArray& OoSimplexState::GetBasicValues() {
  if (m_dirty) ComputeBasicValues();
  return m_basicValues;
}

int OoSimplexState::NonbasicAt(std::size_t k) const {
  return k < m_atLower.size() ? m_atLower[k] : m_atUpper[k - m_atLower.size()];
}

OoFloatArray OoSimplexState::ComputeReducedCosts(const IRealArray& objective) {
  const std::size_t m = m_basis.size();
  OoVector y;
  if (m > 0) {
    OoVector costs(m, 0.0);
    for (std::size_t i = 0; i < m; ++i) costs[i] = EntryOrZero(objective, static_cast<std::size_t>(m_basis[i]));
    y = OoVector::MultiplyMatrix(BasisInverse(), costs, true);
  }
  OoFloatArray d(NonbasicCount(), 0.0);
  for (std::size_t k = 0; k < d.size(); ++k) {
    const int j = NonbasicAt(k);
    if (m_kinds[j] == kLpEqualitySlack) {
      d[k] = kMissingValue;
      continue;
    }
    double value = EntryOrZero(objective, static_cast<std::size_t>(j));
    if (m > 0) value -= m_a.Column(j).Dot(y);
    d[k] = k < m_atLower.size() ? value : -value;
  }
  return d;
}

OoSimplexState::Ratio OoSimplexState::RatioTest(int q, bool lowestIndexOnTies) {
  const OoVector w = PivotColumn(q);
  const OoFloatArray& x = GetBasicValues();
  const bool decreasing = IsAtUpper(q);
  const int m = static_cast<int>(m_basis.size());

  std::vector<double> ratios(static_cast<std::size_t>(m), kMissingValue);
  std::vector<char> toLower(static_cast<std::size_t>(m), 1);
  Ratio best;
  for (int i = 0; i < m; ++i) {
    const double wi = w[i];
    if (std::fabs(wi) < kPivotTolerance) continue;
    const int k = m_basis[i];
    const bool movesUp = decreasing ? wi > 0 : wi < 0;
    if (movesUp) {
      // A slack or a variable without an upper bound can grow without limit;
      // an equality slack is held at 0.
      const double upper = EffectiveUpper(m_kinds, m_upper, k);
      if ((m_kinds[k] == kLpSlack) || IsMissing(upper)) continue;
      ratios[i] = (upper - x[i]) / std::fabs(wi);
      toLower[i] = 0;
    } else {
      ratios[i] = (x[i] - m_lower[k]) / std::fabs(wi);
    }
    if (ratios[i] < best.ratio) {
      best.position = i;
      best.ratio = ratios[i];
      best.leaveAtLower = toLower[i] != 0;
    }
  }
  if (lowestIndexOnTies && best.position >= 0) {
    const double limit = best.ratio + kPivotTolerance * std::max(1.0, std::fabs(best.ratio));
    for (int i = 0; i < m; ++i) {
      if (ratios[i] <= limit && m_basis[i] < m_basis[best.position]) {
        best.position = i;
        best.ratio = ratios[i];
        best.leaveAtLower = toLower[i] != 0;
      }
    }
  }
  return best;
}

OoSimplexState::Ratio OoSimplexState::RatioToFeasibility(int q, double tolerance) {
  const OoVector w = PivotColumn(q);
  const OoFloatArray& x = GetBasicValues();
  const bool decreasing = IsAtUpper(q);
  Ratio best;
  for (std::size_t i = 0; i < m_basis.size(); ++i) {
    const double wi = w[i];
    if (std::fabs(wi) < kPivotTolerance || (decreasing ? wi < 0 : wi > 0)) continue;
    const double lower = m_lower[m_basis[i]];
    if (lower - x[i] <= tolerance * std::max(1.0, std::fabs(lower))) continue;
    const double ratio = (lower - x[i]) / std::fabs(wi);
    if (ratio < best.ratio) {
      best.position = static_cast<int>(i);
      best.ratio = ratio;
      best.leaveAtLower = true;
    }
  }
  return best;
}

bool OoSimplexState::IsAtUpper(int j) const { return Find(m_atUpper, j) >= 0; }

void OoSimplexState::FlipBound(int j) {
  const int lowerIndex = Find(m_atLower, j);
  if (lowerIndex >= 0) {
    m_atLower.Erase(static_cast<std::size_t>(lowerIndex), 1);
    m_atLowerValues.Erase(static_cast<std::size_t>(lowerIndex), 1);
    m_atUpper.push_back(j);
    m_atUpperValues.push_back(m_upper[j]);
  } else {
    const int upperIndex = Find(m_atUpper, j);
    if (upperIndex < 0) return;
    m_atUpper.Erase(static_cast<std::size_t>(upperIndex), 1);
    m_atUpperValues.Erase(static_cast<std::size_t>(upperIndex), 1);
    m_atLower.push_back(j);
    m_atLowerValues.push_back(m_lower[j]);
  }
  m_dirty = true;
}

void OoSimplexState::Pivot(int position, int q, bool leaveAtLower) {
  const int leaving = m_basis[position];
  m_basis[position] = q;
  m_basisMatrix.SetColumnFrom(static_cast<std::uint64_t>(position), m_a.Column(q));
  m_inverseValid = false;

  const int lowerIndex = Find(m_atLower, q);
  if (lowerIndex >= 0) {
    m_atLower.Erase(static_cast<std::size_t>(lowerIndex), 1);
    m_atLowerValues.Erase(static_cast<std::size_t>(lowerIndex), 1);
  } else {
    const int upperIndex = Find(m_atUpper, q);
    if (upperIndex >= 0) {
      m_atUpper.Erase(static_cast<std::size_t>(upperIndex), 1);
      m_atUpperValues.Erase(static_cast<std::size_t>(upperIndex), 1);
    }
  }
  if (leaveAtLower) {
    m_atLower.push_back(leaving);
    m_atLowerValues.push_back(m_lower[leaving]);
  } else {
    m_atUpper.push_back(leaving);
    m_atUpperValues.push_back(m_upper[leaving]);
  }
  m_dirty = true;
}

bool OoSimplexState::HasSameValues(OoSimplexState& other) {
  // By variable: two bases that hold the same numbers in other variables are
  // different points.
  GetBasicValues();
  other.GetBasicValues();
  return AreEqual(AllValues(), other.AllValues());
}

OoFloatArray OoSimplexState::AllValues() const {
  const OoFloatArray basic = m_dirty ? SolveBasicValues() : m_basicValues;
  OoFloatArray all(m_kinds.size(), 0.0);
  for (std::size_t i = 0; i < m_basis.size(); ++i) all[m_basis[i]] = basic[i];
  for (std::size_t k = 0; k < m_atLower.size(); ++k) all[m_atLower[k]] = m_atLowerValues[k];
  for (std::size_t k = 0; k < m_atUpper.size(); ++k) all[m_atUpper[k]] = m_atUpperValues[k];
  return all;
}

OoFloatArray OoSimplexState::GetSolution() const {
  OoFloatArray all = AllValues();
  all.resize(static_cast<std::size_t>(m_structuralCount));
  return all;
}

// ============================================================== OoLinearProgram

OoLinearProgram::OoLinearProgram(std::vector<OoConstraint> constraints, const std::vector<int>& variables)
    : m_constraints(std::move(constraints)), m_variables(variables) {
  std::sort(m_variables.begin(), m_variables.end());
  m_variables.erase(std::unique(m_variables.begin(), m_variables.end()), m_variables.end());
  m_n = static_cast<std::int32_t>(m_variables.size());
  m_m = 0;

  // Only the listed factors take part: a constraint that needs another factor is
  // dropped; a zero coefficient of another factor is erased, so that coefficient
  // k belongs to the k-th listed factor.
  for (std::size_t c = m_constraints.size(); c-- > 0;) {
    OoConstraint& constraint = m_constraints[c];
    for (std::size_t p = constraint.size(); p-- > 0;) {
      if (std::binary_search(m_variables.begin(), m_variables.end(), static_cast<int>(p))) continue;
      if (std::fabs(constraint[p]) > 0.0) {
        m_constraints.erase(m_constraints.begin() + static_cast<std::ptrdiff_t>(c));
        break;
      }
      constraint.Erase(p, 1);
    }
  }

  m_kinds.assign(static_cast<std::size_t>(m_n), kLpStructural);
  m_lower.assign(static_cast<std::size_t>(m_n), 0.0);
  m_upper.assign(static_cast<std::size_t>(m_n), kMissingValue);

  // A constraint on one factor is a bound of it. Several bounds on one side of a
  // factor: the tightest holds. A flagged constraint, and an equality, also stay
  // as rows.
  std::vector<char> hasLower(static_cast<std::size_t>(m_n), 0);
  std::vector<char> hasUpper(static_cast<std::size_t>(m_n), 0);
  for (std::size_t c = m_constraints.size(); c-- > 0;) {
    const OoConstraint& constraint = m_constraints[c];
    if (constraint.empty()) continue;
    int count = 0;
    std::size_t k = 0;
    for (std::size_t p = 0; p < constraint.size(); ++p) {
      if (std::fabs(constraint[p]) > 0.0) {
        ++count;
        k = p;
      }
    }
    if (count != 1) continue;
    const double u = constraint[k];
    const double v = -constraint.constant / u;
    const bool isUpper = (constraint.sign == -1.0 && u > 0.0) || (constraint.sign == 1.0 && u < 0.0);
    if (isUpper) {
      m_upper[k] = hasUpper[k] ? std::min(m_upper[k], v) : v;
      hasUpper[k] = 1;
    } else {
      m_lower[k] = hasLower[k] ? std::max(m_lower[k], v) : v;
      hasLower[k] = 1;
    }
    if (!constraint.isSingleTerm && constraint.sign != 0.0)
      m_constraints.erase(m_constraints.begin() + static_cast<std::ptrdiff_t>(c));
  }

  // Rows: sum of a_ij x_j + s_i = b_i with s_i >= 0, held at 0 for an equality.
  const std::size_t rows = m_constraints.size();
  OoMatrix a(static_cast<std::uint64_t>(m_n) + rows, rows);
  OoFloatArray b;
  for (std::size_t i = 0; i < rows; ++i) {
    OoConstraint& constraint = m_constraints[i];
    if (constraint.sign == 1.0) constraint.MakeAtMost();
    constraint.SetCoefficient(static_cast<std::size_t>(m_n) + i, 1.0);
    for (std::size_t j = 0; j < constraint.size(); ++j) a.Set(j, i, constraint[j]);
    b.push_back(-constraint.constant);
    m_kinds.push_back(constraint.sign != 0.0 ? kLpSlack : kLpEqualitySlack);
    m_lower.push_back(0.0);
    m_upper.push_back(kMissingValue);
    ++m_m;
  }

  m_state.Initialize(m_kinds, a, b, m_lower, m_upper);
}

OoLinearProgram::OoLinearProgram(const OoLinearProgram& other) = default;
OoLinearProgram::OoLinearProgram(OoLinearProgram&& other) noexcept = default;
OoLinearProgram& OoLinearProgram::operator=(const OoLinearProgram& other) = default;
OoLinearProgram& OoLinearProgram::operator=(OoLinearProgram&& other) noexcept = default;
OoLinearProgram::~OoLinearProgram() = default;

void OoLinearProgram::ExtendObjective(OoFloatArray& objective) const {
  const std::size_t total = static_cast<std::size_t>(m_n + m_m);
  if (objective.size() >= total) return;
  objective.resize(total, 0.0);
  std::fill(objective.begin() + m_n, objective.end(), 0.0);
}

OoSimplexState OoLinearProgram::Solve(OoFloatArray objective, OoTaskProgress* progress) {
  ExtendObjective(objective);
  FindFeasibleBasis(nullptr);
  const OoSimplexState start = FindFeasibleBasis(progress);
  return Optimize(objective, start, progress);
}

OoSimplexState OoLinearProgram::FindFeasibleBasis(OoTaskProgress* progress) {
  if (m_feasible) return m_state;

  // Bounds that contradict each other leave no feasible point.
  for (std::size_t j = 0; j < m_lower.size(); ++j)
    if (!IsMissing(m_upper[j]) && m_lower[j] > m_upper[j]) throw std::runtime_error(kNoBasisText);

  const std::size_t total = static_cast<std::size_t>(m_n + m_m);
  for (;;) {
    if (progress != nullptr && !progress->Step()) throw std::runtime_error(kCancelledText);

    // Cost -1 on every basic variable below its lower bound, +1 on every one
    // above its upper bound (beyond rounding).
    const OoFloatArray x = m_state.GetBasicValues();
    const OoSortableArray<int>& basis = m_state.GetBasis();
    OoFloatArray objective(total, 0.0);
    bool infeasible = false;
    for (std::size_t i = 0; i < basis.size(); ++i) {
      const int k = basis[i];
      const double lower = m_lower[k];
      const double upper = EffectiveUpper(m_kinds, m_upper, k);
      if (lower - x[i] > kFeasibilityTolerance * std::max(1.0, std::fabs(lower))) {
        objective[k] = -1.0;
        infeasible = true;
      } else if (!IsMissing(upper) && x[i] - upper > kFeasibilityTolerance * std::max(1.0, std::fabs(upper))) {
        objective[k] = 1.0;
        infeasible = true;
      }
    }
    if (!infeasible) {
      m_feasible = true;
      return m_state;
    }
    OoSimplexState result = Iterate(objective, m_state, nullptr, true);
    if (result.HasSameValues(m_state)) throw std::runtime_error(kNoBasisText);
    m_state = std::move(result);
  }
}

OoSimplexState OoLinearProgram::Optimize(const IRealArray& objective, const OoSimplexState& start,
                                         OoTaskProgress* progress) const {
  return Iterate(objective, start, progress, false);
}

OoSimplexState OoLinearProgram::Iterate(const IRealArray& objective, const OoSimplexState& start,
                                        OoTaskProgress* progress, bool feasibilityPass) const {
  OoSimplexState state(start);
  int degenerateRun = 0;
  for (;;) {
    if (progress != nullptr && !progress->Step()) throw std::runtime_error(kCancelledText);

    const OoFloatArray d = state.ComputeReducedCosts(objective);
    if (d.empty()) return state;

    // Entering variable: the most negative reduced cost, a later one having to
    // beat the earlier choice by more than the tolerance; during a long run of
    // pivots that move nothing, the lowest-indexed variable with a negative one.
    const bool lowestIndexRule = degenerateRun >= m_degenerateRunLimit;
    int entering = -1;
    double best = 0.0;
    for (std::size_t k = 0; k < d.size(); ++k) {
      const int j = state.NonbasicAt(k);
      if (state.GetKinds()[j] == kLpEqualitySlack) continue;
      if (lowestIndexRule) {
        if (d[k] < -kPivotTolerance && (entering < 0 || j < state.NonbasicAt(static_cast<std::size_t>(entering))))
          entering = static_cast<int>(k);
      } else if (d[k] < best - kPivotTolerance) {
        entering = static_cast<int>(k);
        best = d[k];
      }
    }
    if (entering < 0) return state;

    const int q = state.NonbasicAt(static_cast<std::size_t>(entering));
    OoSimplexState::Ratio ratio = state.RatioTest(q, lowestIndexRule);
    const bool bounded = !IsMissing(state.GetUpper(q));
    const double range = bounded ? state.GetUpper(q) - state.GetLower(q) : std::numeric_limits<double>::infinity();

    double step = 0.0;
    if (bounded && ratio.ratio > range) {
      state.FlipBound(q);
      step = range;
    } else {
      if (ratio.position < 0) {
        // Nothing limits the step. In phase two the objective is unbounded. In
        // phase one the costs of the pass are those of the variables that were
        // out of bounds when it began: a variable that the step brings up to its
        // violated lower bound stops it there, and the pass ends so that the
        // costs are made afresh.
        if (!feasibilityPass) throw std::runtime_error(kUnboundedText);
        ratio = state.RatioToFeasibility(q, kFeasibilityTolerance);
        if (ratio.position >= 0) state.Pivot(ratio.position, q, ratio.leaveAtLower);
        return state;
      }
      state.Pivot(ratio.position, q, ratio.leaveAtLower);
      step = std::fabs(ratio.ratio);
    }
    degenerateRun = step <= kPivotTolerance ? degenerateRun + 1 : 0;
  }
}

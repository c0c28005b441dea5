/*
 * Keeps use counts per factor level in step with the points the caller adds, removes or changes,
 * and caches the imbalance figures derived from them. Each change edits the counts first;
 * Recompute then refreshes the bounds, the imbalance and the factor together. A caller that defers
 * this with recompute false gets the old figures from the getters until the next Recompute. The
 * what-if queries apply a change, read a score and apply the opposite change, so they are not
 * const. An empty count vector marks an untracked factor throughout.
 */
#include "optimal/search/WorkBuffers.h"

#include "design/steps/OoRestrictedNode.h"
#include "foundation/values/MissingValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

// Values of a factor within this distance name the same level.
constexpr double kLevelTolerance = 3e-12;
// How far past 0 or 1 a scaled imbalance may stray through rounding.
constexpr double kScoreTolerance = 3e-12;
// floor(s + this) starts the most even allocation.
constexpr double kAllocationRounding = 0.499999999999999;

}  // namespace

WorkBuffers::WorkBuffers() : m_maxImbalance(kMissingValue) {}

WorkBuffers::WorkBuffers(const std::vector<std::vector<double>>& levelValues, double weight)
    : m_levelValues(levelValues), m_maxImbalance(kMissingValue) {
  m_counts.resize(m_levelValues.size());
  for (std::size_t i = 0; i < m_levelValues.size(); ++i) m_counts[i].assign(m_levelValues[i].size(), 0);
  SetWeight(weight);
}

// Leaves the cached factor alone, so a new weight shows after the next Recompute, and overwrites
// an earlier SetBalanceFirst. Points added or removed while the weight is 0 go uncounted, so
// raising it later requires counting them anew.
void WorkBuffers::SetWeight(double weight) {
  m_weight = weight;
  m_balanceFirst = weight == 1.0;
  m_disabled = weight == 0.0;
}

void WorkBuffers::Reset() {
  for (std::vector<int>& counts : m_counts) std::fill(counts.begin(), counts.end(), 0);
  m_pointCount = 0;
  m_imbalance = 0.0;
  m_minImbalance = 0.0;
  m_maxImbalance = kMissingValue;
  m_balanceFactor = 1.0;
}

void WorkBuffers::IgnoreFactor(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= m_counts.size()) return;
  // Both vectors are emptied but keep their slot, so the indices of the other factors do not move.
  // A point with one coordinate per tracked factor must omit this factor from now on.
  m_counts[static_cast<std::size_t>(i)].clear();
  m_levelValues[static_cast<std::size_t>(i)].clear();
  Recompute();
}

bool WorkBuffers::IsTracked(int factor) const {
  return factor >= 0 && static_cast<std::size_t>(factor) < m_counts.size() &&
         !m_counts[static_cast<std::size_t>(factor)].empty();
}

int WorkBuffers::GetCount(int factor, int level) const {
  if (!IsTracked(factor)) return 0;
  const std::vector<int>& counts = m_counts[static_cast<std::size_t>(factor)];
  return level >= 0 && static_cast<std::size_t>(level) < counts.size() ? counts[static_cast<std::size_t>(level)] : 0;
}

int WorkBuffers::LevelOf(int factor, double value) const {
  const std::vector<double>& values = m_levelValues[static_cast<std::size_t>(factor)];
  for (std::size_t k = 0; k < values.size(); ++k)
    if (std::fabs(values[k] - value) <= kLevelTolerance) return static_cast<int>(k);
  return -1;
}

void WorkBuffers::CountPoint(const IRealArray& point, int delta) {
  // With three factors and factor 1 untracked, a point of size 3 is read at positions 0 and 2,
  // while a point of size 2 supplies factors 0 and 2 from positions 0 and 1.
  const bool perFactor = point.Size() >= m_counts.size();
  std::size_t next = 0;
  for (std::size_t i = 0; i < m_counts.size(); ++i) {
    if (m_counts[i].empty()) continue;
    const std::size_t position = perFactor ? i : next++;
    if (position >= point.Size()) break;
    const int level = LevelOf(static_cast<int>(i), point.ValueAt(position));
    if (level >= 0) m_counts[i][static_cast<std::size_t>(level)] += delta;
  }
  m_pointCount += delta;
}

void WorkBuffers::AddPoint(const IRealArray& point, bool recompute) {
  if (m_disabled) return;
  CountPoint(point, 1);
  if (recompute) Recompute();
}

void WorkBuffers::RemovePoint(const IRealArray& point, bool recompute) {
  if (m_disabled) return;
  CountPoint(point, -1);
  if (recompute) Recompute();
}

void WorkBuffers::AddPoints(const std::vector<OoFloatArray>& points) {
  if (m_disabled) return;
  for (const OoFloatArray& point : points) CountPoint(point, 1);
  Recompute();
}

void WorkBuffers::ChangeLevel(int factor, double oldValue, double newValue, bool recompute) {
  if (m_disabled || !IsTracked(factor)) return;
  std::vector<int>& counts = m_counts[static_cast<std::size_t>(factor)];
  const int from = LevelOf(factor, oldValue);
  const int to = LevelOf(factor, newValue);
  if (from >= 0) --counts[static_cast<std::size_t>(from)];
  if (to >= 0) ++counts[static_cast<std::size_t>(to)];
  if (recompute) Recompute();
}

double WorkBuffers::ComputeImbalance() const {
  double imbalance = 0.0;
  const double n = m_pointCount;
  for (const std::vector<int>& counts : m_counts) {
    if (counts.empty()) continue;
    const double share = n / static_cast<double>(counts.size());
    for (int c : counts) imbalance += (c - share) * (c - share);
  }
  return imbalance;
}

void WorkBuffers::Recompute() {
  if (m_pointCount <= 0) {
    m_minImbalance = 0.0;
    m_maxImbalance = kMissingValue;
    m_imbalance = 0.0;
    m_balanceFactor = 1.0;
    return;
  }
  const int n = m_pointCount;
  double maximum = 0.0;
  double minimum = 0.0;
  std::vector<int> allocation;
  // Seven points over three levels have the share 7/3: the maximum is 21.78 + 10.89 = 32.67, and
  // the most even allocation 3, 2, 2 gives the minimum 0.67.
  for (const std::vector<int>& counts : m_counts) {
    if (counts.empty()) continue;
    const int levels = static_cast<int>(counts.size());
    const double share = static_cast<double>(n) / levels;
    maximum += (n - share) * (n - share) + (levels - 1) * share * share;
    // The rounded shares can miss the total, and the loop hands out or takes back the difference
    // one level at a time: eight points over three levels start as 3, 3, 3 and end as 2, 3, 3. An
    // exact half rounds down, so two points over four levels start from 0 and end as 1, 1, 0, 0.
    allocation.assign(counts.size(), static_cast<int>(std::floor(share + kAllocationRounding)));
    int sum = std::accumulate(allocation.begin(), allocation.end(), 0);
    while (sum != n) {
      for (int& a : allocation) {
        if (sum < n) {
          ++a;
          ++sum;
        } else if (sum > n) {
          --a;
          --sum;
        }
        if (sum == n) break;
      }
    }
    for (int a : allocation) minimum += (a - share) * (a - share);
  }
  m_maxImbalance = maximum;
  m_minImbalance = minimum;
  m_imbalance = ComputeImbalance();
  m_balanceFactor = Score(m_imbalance);
}

// Counts 4, 2, 1 have the imbalance 4.67 against bounds 0.67 and 32.67, so e = 4 / 32 = 0.125 and
// weight 1 gives 1 + 99 x 0.125 = 13.375. The bounds must belong to the present point count.
double WorkBuffers::Score(double imbalance) const {
  const double range = m_maxImbalance - m_minImbalance;
  // The bounds coincide, for example, when no factor is tracked or each tracked one has a single
  // level; returning here avoids a division by zero.
  if (range == 0.0) return 1.0;
  double e = (imbalance - m_minImbalance) / range;
  if (e > -kScoreTolerance && e < 0.0) e = 0.0;
  if (e > 1.0 && e < 1.0 + kScoreTolerance) e = 1.0;
  // The factor divides criterion values, so it must never fall below 1: an
  // imbalance outside its bounds (values that name no level) scores as a
  // balanced one.
  if (e < 0.0 || e > 1.0) e = 0.0;
  return 1.0 + 99.0 * m_weight * e;
}

double WorkBuffers::GetImbalance() const { return m_disabled ? 1.0 : m_imbalance; }
double WorkBuffers::GetMinImbalance() const { return m_disabled ? 1.0 : m_minImbalance; }
double WorkBuffers::GetMaxImbalance() const { return m_disabled ? 1.0 : m_maxImbalance; }
double WorkBuffers::GetBalanceFactor() const { return m_disabled ? 1.0 : m_balanceFactor; }

double WorkBuffers::BalanceFactorIfAdded(const IRealArray& point) {
  if (m_disabled) return 1.0;
  // The point count changes here, and with it the share and both bounds, so a full Recompute is
  // needed; the one in RemovePoint brings the cached figures back.
  AddPoint(point, true);
  const double factor = m_balanceFactor;
  RemovePoint(point, true);
  return factor;
}

double WorkBuffers::BalanceFactorIfRemoved(const IRealArray& point) {
  if (m_disabled) return 1.0;
  RemovePoint(point, true);
  const double factor = m_balanceFactor;
  AddPoint(point, true);
  return factor;
}

double WorkBuffers::BalanceFactorIfChanged(int factor, double oldValue, double newValue) {
  if (m_disabled) return 1.0;
  if (m_pointCount <= 0) return 1.0;
  // A level change keeps the point count, so the bounds still hold and only the imbalance is
  // computed again. Passing false leaves the cached figures untouched, which requires them to be
  // current on entry.
  ChangeLevel(factor, oldValue, newValue, false);
  const double score = Score(ComputeImbalance());
  ChangeLevel(factor, newValue, oldValue, false);
  return score;
}

bool WorkBuffers::IsFactorBalanced(int factor) const {
  if (!IsTracked(factor)) return true;
  const std::vector<int>& counts = m_counts[static_cast<std::size_t>(factor)];
  // Seven points over three levels give g = 2, so counts 3, 2, 2 pass and 4, 2, 1 fail at the 4.
  const int g = m_pointCount / static_cast<int>(counts.size());
  for (int c : counts)
    if (c < g || c > g + 1) return false;
  return true;
}

std::vector<UnbalancedLevel> WorkBuffers::GetUnbalancedLevels() const {
  std::vector<UnbalancedLevel> out;
  for (std::size_t i = 0; i < m_counts.size(); ++i) {
    const std::vector<int>& counts = m_counts[i];
    if (counts.empty()) continue;
    const int g = m_pointCount / static_cast<int>(counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k)
      if (counts[k] < g || counts[k] > g + 1)
        out.push_back({static_cast<int>(i), static_cast<int>(k), counts[k] < g, m_levelValues[i][k]});
  }
  return out;
}

UnbalancedLevel WorkBuffers::RandomLevel(int factor, bool under, int lowest, int highest) const {
  UnbalancedLevel out{factor, -1, under, kMissingValue};
  if (!IsTracked(factor)) return out;
  const std::vector<int>& counts = m_counts[static_cast<std::size_t>(factor)];
  std::vector<int> order(counts.size());
  std::iota(order.begin(), order.end(), 0);
  ShuffleIndices(order);
  for (int k : order) {
    const int c = counts[static_cast<std::size_t>(k)];
    if (c >= lowest && c <= highest) {
      out.level = k;
      out.value = m_levelValues[static_cast<std::size_t>(factor)][static_cast<std::size_t>(k)];
      return out;
    }
  }
  return out;
}

UnbalancedLevel WorkBuffers::RandomOverUsedLevel(int factor) const {
  if (!IsTracked(factor)) return RandomLevel(factor, false, 0, 0);
  const int g = m_pointCount / static_cast<int>(m_counts[static_cast<std::size_t>(factor)].size());
  // The threshold is lower than that of IsFactorBalanced: with counts 3, 2, 2 the factor is
  // balanced, yet level 0 is returned because 3 exceeds g = 2.
  return RandomLevel(factor, false, g + 1, INT_MAX);
}

UnbalancedLevel WorkBuffers::RandomUnderUsedLevel(int factor) const {
  if (!IsTracked(factor)) return RandomLevel(factor, true, 0, 0);
  const int g = m_pointCount / static_cast<int>(m_counts[static_cast<std::size_t>(factor)].size());
  UnbalancedLevel out = RandomLevel(factor, true, INT_MIN, g - 1);
  // A factor whose counts all reach g has no level below it; with 3, 2, 2 the second try offers
  // one of the levels used twice.
  if (out.level < 0) out = RandomLevel(factor, true, INT_MIN, g);
  return out;
}

#pragma once
// WorkBuffers: the level-balance tracker of a design under construction. It
// counts how many points use each level of each tracked factor and turns the
// counts into an imbalance, the smallest and largest imbalance n points can
// have, and a balance factor in [1, 1 + 99 x weight] by which the optimal
// search divides criterion values, so that among otherwise equal designs the
// better balanced one wins.
//
// With L levels and n points the share of a level is s = n / L and
//   imbalance = sum over tracked factors and levels of (count - s)^2,
//   maximum   = sum of (n - s)^2 + (L - 1) s^2   (every point at one level),
//   minimum   = the imbalance of the most even integer allocation,
//   factor    = 1 + 99 x weight x (imbalance - minimum) / (maximum - minimum).
// A weight of 0 switches the tracker off (every factor and query answers 1);
// a weight of 1 also means "balance first".
//
// Points either carry one coordinate per factor or one per tracked factor
// only. A value identifies the first level whose value lies within 3e-12; a
// value that names no level changes no count but still counts as a point.
//
// The what-if queries change the counts in place and undo the change, since
// they run for every candidate of every exchange step.
#include "foundation/values/OoFloatArray.h"

#include <vector>

// One level of a factor used less (under) or more than its share.
struct UnbalancedLevel {
  int factor = -1;
  int level = -1;
  bool under = false;
  double value = 0.0;
};

class WorkBuffers {
 public:
  // Tracks nothing; weight 0.
  WorkBuffers();
  // Factor i is tracked when levelValues[i] is not empty; its level k is the
  // one identified by levelValues[i][k].
  WorkBuffers(const std::vector<std::vector<double>>& levelValues, double weight);

  // Weight 1 also sets balance first, weight 0 switches counting off.
  void SetWeight(double weight);
  double GetWeight() const { return m_weight; }
  bool IsBalanceFirst() const { return m_balanceFirst; }
  void SetBalanceFirst(bool first) { m_balanceFirst = first; }
  bool IsDisabled() const { return m_disabled; }

  // Every count 0, no points.
  void Reset();
  // Factor i is no longer tracked (also while disabled).
  void IgnoreFactor(int i);

  void AddPoint(const IRealArray& point, bool recompute = true);
  void RemovePoint(const IRealArray& point, bool recompute = true);
  // Every point of the list, recomputed once at the end.
  void AddPoints(const std::vector<OoFloatArray>& points);
  // One count of the factor moves from the old value's level to the new one's.
  void ChangeLevel(int factor, double oldValue, double newValue, bool recompute = true);

  // 1.0 while disabled.
  double GetImbalance() const;
  double GetMinImbalance() const;
  double GetMaxImbalance() const;
  double GetBalanceFactor() const;
  int GetPointCount() const { return m_pointCount; }
  bool IsTracked(int factor) const;
  // Count of level k of the factor; 0 for an untracked factor or level.
  int GetCount(int factor, int level) const;
  const std::vector<std::vector<double>>& GetLevelValues() const { return m_levelValues; }

  // What-if queries; the counts are left as they were.
  double BalanceFactorIfAdded(const IRealArray& point);
  double BalanceFactorIfRemoved(const IRealArray& point);
  double BalanceFactorIfChanged(int factor, double oldValue, double newValue);

  // With g = floor(n / L): a level is unbalanced when used fewer than g or
  // more than g + 1 times.
  bool IsFactorBalanced(int factor) const;
  std::vector<UnbalancedLevel> GetUnbalancedLevels() const;
  // A level used more than g times, in random order; level -1 and the missing
  // value when there is none.
  UnbalancedLevel RandomOverUsedLevel(int factor) const;
  // A level used fewer than g times, else one used at most g times.
  UnbalancedLevel RandomUnderUsedLevel(int factor) const;

  // Recomputes the imbalance, its bounds and the balance factor.
  void Recompute();

 private:
  // Level of a tracked factor that the value names, -1 for none.
  int LevelOf(int factor, double value) const;
  void CountPoint(const IRealArray& point, int delta);
  double ComputeImbalance() const;
  // The balance factor of an imbalance against the present bounds.
  double Score(double imbalance) const;
  UnbalancedLevel RandomLevel(int factor, bool under, int lowest, int highest) const;

  std::vector<std::vector<int>> m_counts;
  std::vector<std::vector<double>> m_levelValues;
  double m_imbalance = 0.0;
  double m_minImbalance = 0.0;
  double m_maxImbalance;
  double m_balanceFactor = 1.0;
  double m_weight = 0.0;
  bool m_balanceFirst = false;
  bool m_disabled = true;
  int m_pointCount = 0;
};

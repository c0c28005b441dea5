#include "design/object/OoSamePointIndex.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The oracle: the first earlier point whose every coordinate passes
// |a - b| / (|a| + |b|) < t, or a == b, or |a| + |b| below the floor
// (7.416913333333334e-297), written out here from that rule.
bool SameCoordinate(double a, double b, double t) {
  if (a == b) return true;
  if (IsMissing(a) || IsMissing(b)) return false;
  const double s = std::fabs(a) + std::fabs(b);
  if (s <= 7.416913333333334e-297) return true;
  return std::fabs(a - b) / s < t;
}

int FirstSame(const std::vector<OoFloatArray>& points, const OoFloatArray& q, double t) {
  for (std::size_t r = 0; r < points.size(); ++r) {
    bool same = points[r].size() == q.size();
    for (std::size_t i = 0; same && i < q.size(); ++i) same = SameCoordinate(points[r][i], q[i], t);
    if (same) return static_cast<int>(r);
  }
  return -1;
}

OoFloatArray Point(std::initializer_list<double> v) { return OoFloatArray(v); }

}  // namespace

// Each row: the filed values, the query, the answer worked by hand from the rule.
TEST(OoSamePointIndex, OneCoordinateAgainstTheToleranceRule) {
  struct Case {
    std::vector<double> filed;
    double query;
    int first;
  } cases[] = {
      {{1.0}, 1.0005, 0},       // 0.0005 / 2.0005 = 2.4994e-4 < 3e-4
      {{1.0}, 1.0007, -1},      // 0.0007 / 2.0007 = 3.4988e-4
      {{1.0}, -1.0, -1},        // opposite signs differ by the whole sum
      {{5.0, 1.0}, 0.9996, 1},  // 0.0004 / 1.9996 = 2.0004e-4
      {{0.0}, 0.0, 0},
      {{0.0}, 1e-300, 0},  // both below the floor
      {{0.0}, 1e-10, -1},  // |0 - b| / |b| = 1
      {{kMissingValue}, kMissingValue, 0},
      {{kMissingValue}, 1.7e308, -1},
      {{2.0, 2.0004}, 2.0002, 0},  // both within; the first one wins
      {{-3e6}, -3.0017e6, 0},      // 1700 / 6.0017e6 = 2.8325e-4
  };
  for (const Case& c : cases) {
    OoSamePointIndex index;
    for (double v : c.filed) index.Add(Point({v}));
    EXPECT_EQ(index.FindFirst(Point({c.query})), c.first) << c.query;
  }
}

// Values packed densely on the log scale, so that many lie at the edges of the
// index's cells, in three coordinates: every query answers as a scan of every
// earlier point does.
TEST(OoSamePointIndex, DenseValuesAcrossCellEdgesAnswerAsAFullScan) {
  const double t = kReplicateTolerance;
  std::mt19937 rng(11);
  std::vector<double> values;
  // Steps of a third of the tolerance window over a span of several cells,
  // both signs, plus zero and a few plain levels.
  const double window = std::log((1 + t) / (1 - t));
  for (int k = 0; k < 600; ++k) {
    const double v = std::exp(0.5 + k * window / 3.0);
    values.push_back(v);
    values.push_back(-v);
  }
  for (double v : {0.0, 1.0, -1.0, 0.5}) values.push_back(v);
  std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
  std::uniform_int_distribution<int> small(0, 5);

  OoSamePointIndex index(t);
  std::vector<OoFloatArray> filed;
  int matches = 0;
  for (int n = 0; n < 4000; ++n) {
    // Often reuse a coordinate of an earlier point so that replicates and near
    // replicates are common.
    OoFloatArray q(3);
    const bool nearEarlier = !filed.empty() && small(rng) < 3;
    const std::size_t from = filed.empty() ? 0 : pick(rng) % filed.size();
    for (std::size_t i = 0; i < 3; ++i) {
      // Relative moves of -2.5e-4 to 2.5e-4: some stay the same point, some not.
      q[i] = nearEarlier ? filed[from][i] * (1.0 + (small(rng) - 2.5) * 1e-4) : values[pick(rng)];
    }
    const int expected = FirstSame(filed, q, t);
    ASSERT_EQ(index.FindFirst(q), expected) << "query " << n;
    if (expected >= 0) ++matches;
    index.Add(q);
    filed.push_back(q);
  }
  EXPECT_GT(matches, 500);  // the case is not vacuous
}

// A point wider than the filed ones compares its extra coordinates with the
// missing value, and filing it re-files the others.
TEST(OoSamePointIndex, WiderPointsCompareExtraCoordinatesAsMissing) {
  OoSamePointIndex index;
  index.Add(Point({1.0}));
  EXPECT_EQ(index.FindFirst(Point({1.0, kMissingValue})), 0);
  EXPECT_EQ(index.FindFirst(Point({1.0, 2.0})), -1);
  index.Add(Point({1.0, 2.0}));
  EXPECT_EQ(index.FindFirst(Point({1.0, 2.0})), 1);
  EXPECT_EQ(index.FindFirst(Point({1.0})), 0);
}

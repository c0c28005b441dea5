// Finding replicates among many design points quickly.
#pragma once

#include "foundation/values/OoFloatArray.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Two design points are the same point (replicates) when every coordinate
// agrees within this relative tolerance (IsNearlyEqual with the floor).
inline constexpr double kReplicateTolerance = 0.0003;

// The points added so far, each numbered by the order it came in, and the
// question "which is the first of them that is the same point as this one?".
//
// Sameness is the tolerant comparison of IsNearlyEqual, which is not an
// equivalence, so the points cannot simply be rounded and hashed. But for
// non-zero finite values it is a window of fixed width on log |x| with the
// sign kept, so each coordinate is filed under a cell of that scale a good
// deal wider than the window; a point that is the same as a query lies in the
// query's cell, or in the neighbour cell on a side where the query lies within
// one window of the edge. Only the points of those cells are compared, with
// the exact comparison, so the answer is the one a scan of every point gives.
// Queries too near a cell edge in too many coordinates, or holding values
// below the comparison's floor, scan every point instead.
class OoSamePointIndex {
 public:
  explicit OoSamePointIndex(double relTolerance = kReplicateTolerance);

  // Number of the first added point that is the same point as `point`, or -1.
  // Coordinates beyond the point's size count as missing values; points of
  // other sizes than the first one added are compared coordinate by
  // coordinate up to the longer size in the same way.
  int FindFirst(const OoFloatArray& point) const;

  // Files `point` under the next number (size() before the call).
  void Add(const OoFloatArray& point);

  std::size_t size() const { return mCount; }

 private:
  using Key = std::vector<std::int64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  // Cell of one coordinate; `lowNeighbour`/`highNeighbour` say whether a value
  // the same as `x` may lie in the cell below or above.
  std::int64_t CellOf(double x, bool& lowNeighbour, bool& highNeighbour, bool& scanAll) const;
  bool IsSame(std::size_t index, const OoFloatArray& point) const;
  int ScanAll(const OoFloatArray& point) const;

  double mTolerance;
  double mWindow;          // width of the tolerance window on log |x|, with a margin
  double mCell;            // width of a cell on log |x|
  std::size_t mWidth = 0;  // coordinates of the points (the largest added)
  std::size_t mCount = 0;
  std::vector<OoFloatArray> mPoints;
  std::unordered_map<Key, std::vector<int>, KeyHash> mCells;
};

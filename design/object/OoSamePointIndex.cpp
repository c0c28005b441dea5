// Finding replicates among many design points quickly.
#include "design/object/OoSamePointIndex.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

// Cell codes of the coordinates that are not filed on the log scale; the log
// cells are multiplied by 2 and offset by the sign, so these never meet them.
constexpr std::int64_t kZeroCell = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kOtherCell = std::numeric_limits<std::int64_t>::min() + 1;

// A query needing more than this many cell combinations scans every point.
constexpr std::size_t kMaxCellCombinations = 64;

double Coordinate(const OoFloatArray& p, std::size_t i) { return i < p.size() ? p[i] : kMissingValue; }

}  // namespace

OoSamePointIndex::OoSamePointIndex(double relTolerance) : mTolerance(relTolerance) {
  // |a - b| / (|a| + |b|) < t with a, b of one sign means
  // |log|a| - log|b|| < log((1 + t) / (1 - t)).
  const double t = std::clamp(relTolerance, 1e-12, 0.5);
  mWindow = std::log((1.0 + t) / (1.0 - t)) * 1.01 + 1e-12;
  mCell = 64.0 * mWindow;
}

std::size_t OoSamePointIndex::KeyHash::operator()(const Key& k) const noexcept {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::int64_t v : k) {
    h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  }
  return static_cast<std::size_t>(h);
}

std::int64_t OoSamePointIndex::CellOf(double x, bool& lowNeighbour, bool& highNeighbour, bool& scanAll) const {
  lowNeighbour = highNeighbour = false;
  if (x == 0.0) return kZeroCell;
  const double a = std::fabs(x);
  if (!std::isfinite(x) || IsMissing(x)) {
    // Only an equal value is the same: file by the bits themselves.
    return kOtherCell ^ static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(x) >> 1);
  }
  // Below the floor every value is the same as every other one there: such
  // values share the zero cell. Near the floor the two rules meet, so a query
  // this small scans.
  if (a <= 4.0 * kNearlyEqualFloor) scanAll = true;
  if (a <= 2.0 * kNearlyEqualFloor) return kZeroCell;
  // Shifted by half a cell so that 1 and the values next to it (the coded
  // levels) sit in the middle of a cell, far from its edges.
  const double l = std::log(a) / mCell + 0.5;
  const double cell = std::floor(l);
  const double offset = (l - cell) * mCell;
  lowNeighbour = offset < mWindow;
  highNeighbour = mCell - offset < mWindow;
  return static_cast<std::int64_t>(cell) * 2 + (x < 0.0 ? 1 : 0);
}

bool OoSamePointIndex::IsSame(std::size_t index, const OoFloatArray& point) const {
  const OoFloatArray& other = mPoints[index];
  const std::size_t n = std::max(other.size(), point.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!IsNearlyEqual(Coordinate(other, i), Coordinate(point, i), mTolerance, true, kNearlyEqualFloor)) return false;
  }
  return true;
}

int OoSamePointIndex::ScanAll(const OoFloatArray& point) const {
  for (std::size_t r = 0; r < mCount; ++r) {
    if (IsSame(r, point)) return static_cast<int>(r);
  }
  return -1;
}

int OoSamePointIndex::FindFirst(const OoFloatArray& point) const {
  if (mCount == 0) return -1;
  // Points wider than the ones filed compare their extra coordinates with
  // missing values; the cells cover the filed width only.
  if (point.size() > mWidth) return ScanAll(point);
  Key key(mWidth);
  std::vector<std::size_t> ambiguous;
  bool scanAll = false;
  for (std::size_t i = 0; i < mWidth; ++i) {
    bool low = false;
    bool high = false;
    key[i] = CellOf(Coordinate(point, i), low, high, scanAll);
    if (low || high) ambiguous.push_back(i);
  }
  if (scanAll || ambiguous.size() > 6) return ScanAll(point);

  // Every combination of the query's cell and its near neighbours.
  std::vector<Key> keys{key};
  for (std::size_t i : ambiguous) {
    bool low = false;
    bool high = false;
    bool unused = false;
    CellOf(Coordinate(point, i), low, high, unused);
    const std::size_t n = keys.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (low) {
        Key other = keys[k];
        other[i] -= 2;
        keys.push_back(std::move(other));
      }
      if (high) {
        Key other = keys[k];
        other[i] += 2;
        keys.push_back(std::move(other));
      }
    }
    if (keys.size() > kMaxCellCombinations) return ScanAll(point);
  }
  int first = -1;
  for (const Key& k : keys) {
    const auto it = mCells.find(k);
    if (it == mCells.end()) continue;
    for (int r : it->second) {
      if (first >= 0 && r >= first) break;
      if (IsSame(static_cast<std::size_t>(r), point)) {
        first = r;
        break;
      }
    }
  }
  return first;
}

void OoSamePointIndex::Add(const OoFloatArray& point) {
  if (point.size() > mWidth) {
    // A wider point than any before: file everything again at the new width.
    mWidth = point.size();
    mCells.clear();
    mPoints.push_back(point);
    ++mCount;
    for (std::size_t r = 0; r < mCount; ++r) {
      Key key(mWidth);
      bool low = false;
      bool high = false;
      bool scan = false;
      for (std::size_t i = 0; i < mWidth; ++i) key[i] = CellOf(Coordinate(mPoints[r], i), low, high, scan);
      mCells[key].push_back(static_cast<int>(r));
    }
    return;
  }
  Key key(mWidth);
  bool low = false;
  bool high = false;
  bool scan = false;
  for (std::size_t i = 0; i < mWidth; ++i) key[i] = CellOf(Coordinate(point, i), low, high, scan);
  mCells[key].push_back(static_cast<int>(mCount));
  mPoints.push_back(point);
  ++mCount;
}

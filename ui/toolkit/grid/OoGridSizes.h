#pragma once
// OoGridSizes: the size of every item of a grid axis, kept as one common size
// and the items that differ from it, so that an axis of millions of rows of
// one height costs nothing per row. Indices are not checked: callers keep
// them inside 0 .. Count() - 1 (an insert point may be Count()).
#include <cstdint>
#include <map>
#include <vector>

class OoGridSizes {
 public:
  OoGridSizes() = default;
  OoGridSizes(int count, int size) { Reset(count, size); }

  // count items, every one of that size.
  void Reset(int count, int size);
  int Count() const { return m_count; }
  int Get(int index) const;
  void Set(int index, int size);
  // n items of that size before item at.
  void Insert(int at, int n, int size);
  // Removes n items from at.
  void Delete(int at, int n);
  // The sum of every size, and of the items first to end - 1.
  std::int64_t Sum() const { return static_cast<std::int64_t>(m_count) * m_common + m_differenceSum; }
  std::int64_t SumRange(int first, int end) const;
  std::vector<int> ToVector() const;

 private:
  int m_count = 0;
  int m_common = 0;
  // Items whose size is not m_common, and the sum of their differences from it.
  std::map<int, int> m_different;
  std::int64_t m_differenceSum = 0;
};

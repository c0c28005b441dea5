#pragma once
// Walks every combination of the levels of several positions like an odometer:
// position i counts from 0 to radix[i] - 1, position 0 fastest. A position whose
// radix is 0 or negative never moves and is left out of counts.
#include <cstdint>

#include "foundation/values/OoZRArray.h"

class OoCombinationIterator {
 public:
  explicit OoCombinationIterator(const OoZRArray<int>& radices);
  explicit OoCombinationIterator(int count);
  OoCombinationIterator(const OoCombinationIterator&) = default;
  OoCombinationIterator& operator=(const OoCombinationIterator&) = default;
  virtual ~OoCombinationIterator() = default;

  // Advances to the next combination; false (counters unchanged) when the last
  // one had been reached.
  virtual bool Next();
  // All counters 0.
  void Reset();
  // The number of combinations: the product of the positive radices, 0 when
  // none is positive, 4294967295 when the product does not fit 32 bits.
  std::uint32_t Count() const;
  // Whether the number of combinations fits a signed 32-bit integer.
  bool CountFits() const;
  // Sets the counters to combination number n. Position 0 is the fastest, or
  // the last position with lastFastest. Positions that never move keep their
  // counters; a negative n changes nothing.
  void SetFromIndex(int n, bool lastFastest);

  int GetCount() const { return count_; }
  const OoSortableArray<int>& GetRadices() const { return radices_; }
  const OoSortableArray<int>& GetCounters() const { return counters_; }
  int operator[](int position) const { return counters_[static_cast<std::size_t>(position)]; }
  // Sets the radix of one position (for the constructor that takes a count).
  void SetRadix(int position, int radix) { radices_[static_cast<std::size_t>(position)] = radix; }

 private:
  // The product of the positive radices; false when it overflows 32 bits.
  bool Product(std::uint32_t& product) const;

  int count_;
  OoSortableArray<int> radices_;
  OoSortableArray<int> counters_;
};

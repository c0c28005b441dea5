#pragma once
// Walks every combination of the levels of several positions like an odometer:
// position i counts from 0 to radix[i] - 1, position 0 fastest. A position whose
// radix is 0 or negative never moves and is left out of counts.
#include <cstdint>
#include <vector>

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

// The most combinations of levels a walk over "every combination" visits. A
// larger set (2^21 for 21 two-level factors) is walked through the
// combinations that matter first (those of a design's runs) and a seeded
// sample of the others, up to this many; what such a walk reports is then an
// estimate.
inline constexpr std::uint32_t kCombinationWalkLimit = 4096;

// Whether the radices give more combinations than the walk limit.
bool ExceedsCombinationWalkLimit(const OoZRArray<int>& radices);

// The combinations (one counter per position, 0 where the radix is not
// positive) that a bounded walk visits. Up to limit combinations: every one,
// in the iterator's order. More: the given ones that lie within the radices,
// each once, in their order (at most limit of them), then others drawn
// uniformly from a generator seeded with seed, each once, until limit are
// listed.
std::vector<std::vector<int>> BoundedCombinations(const OoZRArray<int>& radices,
                                                  const std::vector<std::vector<int>>& given,
                                                  std::uint32_t limit = kCombinationWalkLimit,
                                                  std::uint32_t seed = 4096);

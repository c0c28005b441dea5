/*
 * Counts through combinations of levels with one counter per position, either step by step or by
 * jumping to a numbered combination. The number of combinations is computed with an overflow
 * check, and the bounded listing uses it to choose between a full walk and a seeded sample. A
 * sample takes the given combinations first and then random ones, with a set keeping out repeats.
 * Two operations of OoIndex, the complement and the largest value, are defined here as well.
 */
#include "foundation/values/OoCombinationIterator.h"

#include <random>
#include <set>

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"

#include <algorithm>
#include <limits>
#include <vector>

OoCombinationIterator::OoCombinationIterator(const OoZRArray<int>& radices)
    : count_(static_cast<int>(radices.size())),
      radices_(radices.begin(), radices.end()),
      counters_(radices.size(), 0) {}

// The radices start at 0, so no position moves until SetRadix gives it a positive one.
OoCombinationIterator::OoCombinationIterator(int count)
    : count_(count),
      radices_(static_cast<std::size_t>(std::max(count, 0)), 0),
      counters_(static_cast<std::size_t>(std::max(count, 0)), 0) {}

bool OoCombinationIterator::Next() {
  if (count_ <= 0) return false;
  for (std::size_t i = 0; i < counters_.size(); ++i) {
    // Finds the first position that can still rise and clears the faster ones before it. Radices
    // {2, 3} run 00, 10, 01, 11, 02, 12 and then answer false. A radix of 1 or less never passes
    // this test.
    if (counters_[i] < radices_[i] - 1) {
      ++counters_[i];
      for (std::size_t k = 0; k < i; ++k) counters_[k] = 0;
      return true;
    }
  }
  return false;
}

void OoCombinationIterator::Reset() { counters_.SetAll(0); }

bool OoCombinationIterator::Product(std::uint32_t& product) const {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  product = 0;
  for (std::size_t i = 0; i < radices_.size(); ++i) {
    const int radix = radices_[i];
    if (radix <= 0) continue;
    const std::uint32_t r = static_cast<std::uint32_t>(radix);
    // A product of 0 means that no positive radix has been met yet; multiplying from it would keep
    // the result at 0.
    if (product == 0) {
      product = r;
      continue;
    }
    // Tested by division before multiplying, because an unsigned product would wrap silently.
    if (kMax / product <= r) {
      product = kMax;
      return false;
    }
    product *= r;
  }
  return true;
}

std::uint32_t OoCombinationIterator::Count() const {
  std::uint32_t product = 0;
  Product(product);
  return product;
}

bool OoCombinationIterator::CountFits() const {
  if (count_ <= 0) return true;
  std::uint32_t product = 0;
  if (!Product(product)) return false;
  return product <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
}

// Place values are built from the fastest position up, then n is divided out from the slowest
// down. With radices {2, 3} and n = 3 the places are {1, 2} and the counters {1, 1}; with
// lastFastest the places are {3, 1} and the counters {1, 0}. n is not reduced by the number of
// combinations, so it must lie below Count() for the counters to stay within their radices.
void OoCombinationIterator::SetFromIndex(int n, bool lastFastest) {
  if (n < 0) return;
  constexpr long long kPlaceCap = 1LL << 40;
  const std::size_t size = radices_.size();
  // Place values, fastest position first; 0 marks a position without one.
  std::vector<long long> place(size, 0);
  long long value = 1;
  for (std::size_t k = 0; k < size; ++k) {
    const std::size_t i = lastFastest ? size - 1 - k : k;
    if (radices_[i] <= 0) continue;
    place[i] = value;
    // Past the int range every slower position reads 0; stop growing there.
    value = std::min(value * radices_[i], kPlaceCap);
  }
  long long rest = n;
  for (std::size_t k = 0; k < size; ++k) {
    const std::size_t i = lastFastest ? k : size - 1 - k;
    if (place[i] == 0) continue;
    counters_[i] = static_cast<int>(rest / place[i]);
    rest %= place[i];
  }
}

// ---------------------------------------------------------------- index operations

OoIndex OoIndex::Complement(int n) const {
  OoIndex result;
  if (n <= 0) return result;
  std::vector<bool> present(static_cast<std::size_t>(n), false);
  // Values outside 0..n-1 are ignored and repeats do no harm: {3, 1, 1} with n = 5 gives {0, 2,
  // 4}, in ascending order.
  for (const int value : *this)
    if (value >= 0 && value < n) present[static_cast<std::size_t>(value)] = true;
  for (int value = 0; value < n; ++value)
    if (!present[static_cast<std::size_t>(value)]) result.push_back(value);
  return result;
}

int OoIndex::MaxValue() const {
  if (empty()) return 0;
  int largest = front();
  for (std::size_t i = 1; i < size(); ++i)
    if ((*this)[i] > largest && (*this)[i] != kMissingInt) largest = (*this)[i];
  return largest;
}

bool ExceedsCombinationWalkLimit(const OoZRArray<int>& radices) {
  const OoCombinationIterator walk(radices);
  // Exactly 4096 combinations, such as 12 two-level positions, are still within the limit; 13
  // positions exceed it.
  return !walk.CountFits() || walk.Count() > kCombinationWalkLimit;
}

std::vector<std::vector<int>> BoundedCombinations(const OoZRArray<int>& radices,
                                                  const std::vector<std::vector<int>>& given, std::uint32_t limit,
                                                  std::uint32_t seed) {
  std::vector<std::vector<int>> out;
  OoCombinationIterator walk(radices);
  const std::size_t n = radices.size();
  if (walk.CountFits() && walk.Count() <= limit) {
    // The body runs before the first Next, since the all-zero start is a combination too. Radices
    // with none positive have a count of 0 yet yield this one row.
    do {
      out.emplace_back(walk.GetCounters().begin(), walk.GetCounters().end());
    } while (walk.Next());
    return out;
  }
  std::set<std::vector<int>> listed;
  const auto take = [&](const std::vector<int>& combination) {
    // The size is tested first, so nothing is recorded as listed once the output is full.
    if (out.size() < limit && listed.insert(combination).second) out.push_back(combination);
  };
  for (const std::vector<int>& combination : given) {
    if (combination.size() != n) continue;
    bool within = true;
    for (std::size_t i = 0; i < n && within; ++i)
      within = radices[i] > 0 ? combination[i] >= 0 && combination[i] < radices[i] : combination[i] == 0;
    if (within) take(combination);
  }
  std::mt19937 generator(seed);
  std::vector<int> combination(n, 0);
  // For a limit below 2^31 this point is reached only when more combinations exist than the limit,
  // so enough distinct ones remain to end the loop; repeats are simply drawn again.
  while (out.size() < limit) {
    for (std::size_t i = 0; i < n; ++i)
      combination[i] = radices[i] > 1 ? static_cast<int>(generator() % static_cast<std::uint32_t>(radices[i])) : 0;
    take(combination);
  }
  return out;
}

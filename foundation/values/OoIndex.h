#pragma once
// OoIndex: a list of 32-bit row or run indices, the result of every index sort.
// Also the index-sort bodies of OoSortableArray (they need OoIndex complete)
// and the joining of int lists into "|" texts.
#include "foundation/values/OoZRArray.h"

#include <cassert>
#include <string>

class OoIndex : public OoSortableArray<int> {
 public:
  using OoSortableArray<int>::OoSortableArray;
  OoIndex() = default;
  OoIndex(const OoIndex&) = default;
  OoIndex(OoIndex&&) noexcept = default;
  OoIndex& operator=(const OoIndex&) = default;
  OoIndex& operator=(OoIndex&&) noexcept = default;
  ~OoIndex() override = default;

  // The identity permutation 0, 1, ..., n-1.
  static OoIndex Identity(std::size_t n);

  // The inverse permutation: element i of the result is the position j whose
  // element is i. Every element must lie in 0..size-1.
  OoIndex Inverse() const;

  // The values 0..n-1 that do not occur in this index, ascending (defined
  // with the combinations, OoCombinationIterator.cpp).
  OoIndex Complement(int n) const;
  // The largest element that is not the missing int; 0 for an empty index
  // (defined with the combinations, OoCombinationIterator.cpp).
  int MaxValue() const;
};

template <class T, class A>
void OoSortableArray<T, A>::SortIndex(OoIndex& out, bool ascending) const {
  if (this->empty()) return;
  OoIndex start(this->size());
  std::iota(start.begin(), start.end(), 0);
  SortIndexBy(out, &start, ascending);
}

template <class T, class A>
void OoSortableArray<T, A>::SortIndexBy(OoIndex& out, const OoIndex* start, bool ascending) const {
  if (start != nullptr && start != &out) out = *start;
  const std::size_t n = std::min(this->size(), out.size());
  assert(n == this->size());
  auto first = out.begin();
  auto last = out.begin() + static_cast<std::ptrdiff_t>(n);
#ifndef NDEBUG
  for (auto it = first; it != last; ++it) assert(*it >= 0 && static_cast<std::size_t>(*it) < this->size());
#endif
  if (ascending)
    std::stable_sort(first, last,
                     [this](int a, int b) { return Less(static_cast<std::size_t>(a), static_cast<std::size_t>(b)); });
  else
    std::stable_sort(first, last, [this](int a, int b) {
      return Greater(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    });
}

// Each int written with "%d", joined by "|".
std::string JoinInts(const std::vector<int>& values);

// first, first + 1, ..., last joined by "|"; last = first - 1 gives the empty
// text. last below first - 1 is a caller error (asserted; empty text in release).
std::string JoinIntRange(int first, int last);

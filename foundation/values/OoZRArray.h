#pragma once
// The program's array family over std::vector.
//
// OoZRArray<T, A>      a vector with a virtual destructor, so arrays can be
//                      owned and deleted through base pointers.
// OoSortableArray<T, A> adds stable sorting of the elements and of index
//                      permutations (OoIndex) through the virtual Less/Greater,
//                      so a class that overrides the comparisons changes index
//                      sorting too.
//
// OoIndex (foundation/values/OoIndex.h) is the result type of every index sort; this
// header pulls it in at its end, so including either header is enough.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class OoIndex;

template <class T, class A = std::allocator<T>>
class OoZRArray : public std::vector<T, A> {
 public:
  using Base = std::vector<T, A>;
  using Base::Base;

  OoZRArray() = default;
  OoZRArray(const OoZRArray&) = default;
  OoZRArray(OoZRArray&&) noexcept = default;
  OoZRArray& operator=(const OoZRArray&) = default;
  OoZRArray& operator=(OoZRArray&&) noexcept = default;
  OoZRArray(const Base& v) : Base(v) {}
  OoZRArray(Base&& v) noexcept : Base(std::move(v)) {}
  virtual ~OoZRArray() = default;

  // Bounds-tested access: std::out_of_range "invalid vector<T> subscript".
  decltype(auto) At(std::size_t i) {
    if (i >= this->size()) throw std::out_of_range("invalid vector<T> subscript");
    return (*this)[i];
  }
  decltype(auto) At(std::size_t i) const {
    if (i >= this->size()) throw std::out_of_range("invalid vector<T> subscript");
    return (*this)[i];
  }

  // Removes count elements from index, fewer when the end comes first;
  // nothing when index is at or past the end.
  void Erase(std::size_t index, std::size_t count) {
    if (index >= this->size()) return;
    const std::size_t n = std::min(count, this->size() - index);
    this->erase(this->begin() + static_cast<std::ptrdiff_t>(index),
                this->begin() + static_cast<std::ptrdiff_t>(index + n));
  }

  // Every element set to value.
  void SetAll(const T& value) { std::fill(this->begin(), this->end(), value); }
};

template <class T, class A = std::allocator<T>>
class OoSortableArray : public OoZRArray<T, A> {
 public:
  using OoZRArray<T, A>::OoZRArray;
  OoSortableArray() = default;
  OoSortableArray(const OoSortableArray&) = default;
  OoSortableArray(OoSortableArray&&) noexcept = default;
  OoSortableArray& operator=(const OoSortableArray&) = default;
  OoSortableArray& operator=(OoSortableArray&&) noexcept = default;
  ~OoSortableArray() override = default;

  // Stable sort of the elements: < ascending, > descending; equal elements keep their order.
  virtual void Sort(bool ascending = true) {
    if constexpr (std::is_same_v<T, bool>) {
      // Bits: stable order is just the count of each value.
      const auto ones = static_cast<std::size_t>(std::count(this->begin(), this->end(), true));
      const std::size_t zeros = this->size() - ones;
      for (std::size_t i = 0; i < this->size(); ++i) (*this)[i] = ascending ? (i >= zeros) : (i < ones);
    } else if (ascending) {
      std::stable_sort(this->begin(), this->end(), [](const T& a, const T& b) { return a < b; });
    } else {
      std::stable_sort(this->begin(), this->end(), [](const T& a, const T& b) { return b < a; });
    }
  }

  // When the array is not empty, sorts the identity permutation 0..n-1 by the
  // elements (SortIndexBy); an empty array leaves out unchanged.
  virtual void SortIndex(OoIndex& out, bool ascending = true) const;

  // out = *start, then the first n entries of out (n = this array's size) are
  // stable-sorted so that the elements they name are ascending (Less) or
  // descending (Greater). start must hold at least n entries; later entries stay.
  virtual void SortIndexBy(OoIndex& out, const OoIndex* start, bool ascending = true) const;

  virtual bool Less(std::size_t i, std::size_t j) const {
    return static_cast<T>((*this)[i]) < static_cast<T>((*this)[j]);
  }
  virtual bool Greater(std::size_t i, std::size_t j) const {
    return static_cast<T>((*this)[j]) < static_cast<T>((*this)[i]);
  }
};

#include "foundation/values/OoIndex.h"

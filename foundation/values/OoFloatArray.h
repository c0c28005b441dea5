#pragma once
// Arrays of doubles.
//
// IRealArray     the small interface that the arrays and the matrix/vector code
//                share, so either can be passed where a run of doubles is asked for.
// OoAlignedAllocator  C-heap allocator of the double arrays.
// OoFloatArray   the sortable array of doubles; the missing marker is an ordinary
//                element (it sorts after every finite value), and the summary
//                operations know it.
// OoFloatArrayArray  rows of OoFloatArray.
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoAssert.h"
#include "foundation/values/OoZRArray.h"

#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <iosfwd>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

class IRealArray {
 public:
  virtual ~IRealArray() = default;
  // Pointer to element i (i < Size()).
  virtual const double* ElementPtr(std::size_t i) const = 0;
  virtual double* ElementPtr(std::size_t i) = 0;
  virtual std::size_t Size() const = 0;
  // First element, or null when the array is empty.
  virtual const double* DataOrNull() const = 0;
  virtual double* DataOrNull() = 0;
  // First element; null only when no buffer was ever allocated.
  virtual const double* Data() const = 0;
  virtual double* Data() = 0;

  // Convenience reads through the interface.
  double ValueAt(std::size_t i) const { return *ElementPtr(i); }
};

// Allocates with malloc (16-byte aligned on the 64-bit platform), frees with free.
template <class T>
class OoAlignedAllocator {
 public:
  using value_type = T;
  static constexpr std::size_t kMaxElements = (std::size_t{1} << 61) - 1;

  OoAlignedAllocator() noexcept = default;
  template <class U>
  OoAlignedAllocator(const OoAlignedAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > kMaxElements) throw std::length_error("vector<T> too long");
    if (n == 0) n = 1;
    void* p = std::malloc(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }

  template <class U>
  bool operator==(const OoAlignedAllocator<U>&) const noexcept {
    return true;
  }
};

class OoFloatArray : public OoSortableArray<double, OoAlignedAllocator<double>>, public virtual IRealArray {
 public:
  using Base = OoSortableArray<double, OoAlignedAllocator<double>>;

  OoFloatArray() = default;
  // Copies and moves take the labels along.
  OoFloatArray(const OoFloatArray& other) : IRealArray(), Base(other), m_labels(other.m_labels) {}
  OoFloatArray(OoFloatArray&& other) noexcept
      : IRealArray(), Base(std::move(other)), m_labels(std::move(other.m_labels)) {}
  OoFloatArray& operator=(const OoFloatArray& other) {
    Base::operator=(other);
    m_labels = other.m_labels;
    return *this;
  }
  OoFloatArray& operator=(OoFloatArray&& other) noexcept {
    Base::operator=(std::move(other));
    m_labels = std::move(other.m_labels);
    return *this;
  }
  ~OoFloatArray() override = default;

  // n copies of value.
  explicit OoFloatArray(std::size_t n, double value = 0.0) : Base(n, value) {}
  OoFloatArray(std::initializer_list<double> values) : Base(values) {}
  // Gather: one element per index, source[index].
  OoFloatArray(const IRealArray& source, const std::vector<int>& indices);
  // Each int converted to double (2147483647 becomes 2147483647.0).
  explicit OoFloatArray(const std::vector<int>& values);
  // Numbers parsed from text: separated by space, comma or tab (space,
  // semicolon or tab when the global locale's decimal point is a comma);
  // "NaN" gives the missing marker, other tokens atof (0 when unreadable).
  explicit OoFloatArray(const std::string& text);
  explicit OoFloatArray(const char* text) : OoFloatArray(std::string(text)) {}
  // Copy of any IRealArray.
  explicit OoFloatArray(const IRealArray& other);
  // count doubles copied from values.
  OoFloatArray(const double* values, std::size_t count);
  // The values, each with its label.
  OoFloatArray(const std::vector<double>& values, std::vector<std::string> labels);

  // Labels: one text per element where given (the names of what the values
  // are of); none by default. Element operations leave them alone.
  const std::vector<std::string>& GetLabels() const { return m_labels; }
  // The label of element i; empty when it has none.
  std::string GetLabel(std::size_t i) const { return i < m_labels.size() ? m_labels[i] : std::string(); }
  void SetLabels(std::vector<std::string> labels) { m_labels = std::move(labels); }
  // Appends a value and gives it the label (earlier elements without a label
  // get an empty one).
  void AppendLabeled(double value, const std::string& label);

  // IRealArray
  const double* ElementPtr(std::size_t i) const override {
    OO_ASSERT(i < size(), "OoFloatArray element index out of range");
    return data() + i;
  }
  double* ElementPtr(std::size_t i) override {
    OO_ASSERT(i < size(), "OoFloatArray element index out of range");
    return data() + i;
  }
  std::size_t Size() const override { return size(); }
  const double* DataOrNull() const override { return empty() ? nullptr : data(); }
  double* DataOrNull() override { return empty() ? nullptr : data(); }
  const double* Data() const override { return data(); }
  double* Data() override { return data(); }

  // This array's doubles become a copy of the other's.
  void AssignValues(const OoFloatArray& other) { Base::operator=(other); }

  // Element-wise arithmetic over this array's size; operand arrays must be at
  // least as long (asserted in debug builds).
  OoFloatArray& operator+=(const IRealArray& a);
  OoFloatArray& operator+=(double x);
  OoFloatArray& operator-=(const IRealArray& a);
  OoFloatArray& operator*=(double x);
  // Clears the sign bit of every element (the missing marker stays missing).
  void Abs();
  // This becomes a's size with this[i] = a[i] * b[i]; b at least as long as a.
  void SetProduct(const IRealArray& a, const IRealArray& b);

  // Sum of the elements (of the non-missing ones with skipMissing); 0 when empty.
  double Sum(bool skipMissing) const;
  // 0 for an empty array; with skipMissing the mean of the non-missing elements (0 when none).
  double Mean(bool skipMissing) const;
  // Mean of the non-missing elements whose index is not listed; 0 for an empty
  // array, the missing marker when nothing is left.
  double MeanExcluding(const std::vector<int>& indices) const;
  // Median of the non-missing elements, 0 when there is none.
  double MedianOfNonMissing() const;
  // Elements that are the missing marker, not a number, or +infinity.
  std::size_t CountInvalid() const;
  // Elements exactly equal to x.
  std::size_t CountEqualTo(double x) const;
  // Indices of the non-missing elements, ascending.
  void NonMissingIndices(std::vector<int>& out) const;
  // Indices j below the smaller size where neither this[j] nor other[j] is missing.
  void CommonNonMissingIndices(const IRealArray& other, std::vector<int>& out) const;
  // Every non-missing element nearly equal (3e-12, standard floor) to the
  // non-missing one before it; true with fewer than two.
  bool AllNonMissingEqual() const;
  // Every element nearly equal (1.7320508075688774e-06, standard floor) to the
  // next one; true for fewer than two elements.
  bool AreAllNearlyEqual() const;
  // False when the sizes differ, else every pair nearly equal with these arguments.
  bool IsNearlyEqualTo(const IRealArray& other, double tolerance, bool useFloor, double floor) const;
  // Every this[i] nearly equal to other[i] (relative tolerance, no floor);
  // other must be at least as long (asserted); true when this is empty.
  bool NearlyEquals(const IRealArray& other, double tolerance) const;

 private:
  std::vector<std::string> m_labels;
};

// Sizes equal and every pair exactly equal (a NaN makes them differ).
bool AreEqual(const IRealArray& a, const IRealArray& b);

// The elements in the stream's own number format, one space between, nothing after the last.
std::ostream& operator<<(std::ostream& os, const IRealArray& a);

class OoFloatArrayArray : public OoZRArray<OoFloatArray> {
 public:
  using OoZRArray<OoFloatArray>::OoZRArray;
  OoFloatArrayArray() = default;
  OoFloatArrayArray(const OoFloatArrayArray&) = default;
  OoFloatArrayArray(OoFloatArrayArray&&) noexcept = default;
  OoFloatArrayArray& operator=(const OoFloatArrayArray&) = default;
  OoFloatArrayArray& operator=(OoFloatArrayArray&&) noexcept = default;
  ~OoFloatArrayArray() override = default;

  // Every element of every row becomes x.
  void Fill(double x);
  // Every row resized to n elements; new elements are 0.
  void ResizeRows(std::size_t n);
  // Some non-empty row of the array's size with |row[i] - array[i]| <= tolerance for every i.
  bool ContainsNear(const IRealArray& array, double tolerance) const;
};

// Reorders the shorts of [first, last) in place so that the element at position
// order[j] comes to position j; nothing when the range is empty or its length
// differs from the order's.
void PermuteShortsInPlace(short* first, short* last, const std::vector<int>& order);

// sum / count, 0 for an empty vector.
double MeanOfVector(const std::vector<double>& values);

/*
 * Builds arrays of doubles by gathering, copying, converting or parsing text, then does arithmetic
 * and summaries over them. The missing marker sits among the elements as a plain double. The
 * arithmetic does not test for it, while the averages, the median and the index lists can leave it
 * out. Labels live in a separate vector, which AppendLabeled keeps in step with the values.
 * Operands come in through IRealArray, so other kinds of number runs work too. The end of the code
 * applies the same ideas to rows of arrays, shorts and plain vectors.
 */
#include "foundation/values/OoFloatArray.h"

#include "foundation/values/OoStringArray.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <locale.h>
#include <ostream>

OoFloatArray::OoFloatArray(const IRealArray& source, const std::vector<int>& indices) : Base(indices.size()) {
  const std::size_t n = source.Size();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // A negative index turns into a huge unsigned number here, so the single test i < n below
    // rejects both kinds of bad index. With assertions off such an element becomes the missing
    // marker. Example: source {5, 7} with indices {1, 0, 1} gives {7, 5, 7}.
    const auto i = static_cast<std::size_t>(indices[k]);
    assert(indices[k] >= 0 && i < n);
    (*this)[k] = i < n ? source.ValueAt(i) : kMissingValue;
  }
}

OoFloatArray::OoFloatArray(const std::vector<int>& values) : Base(values.size()) {
  for (std::size_t i = 0; i < values.size(); ++i) (*this)[i] = double(values[i]);
}

OoFloatArray::OoFloatArray(const IRealArray& other) : Base(other.Size()) {
  // Element 0 may be asked for only when there is one, hence the test. The copy relies on the
  // source holding its elements contiguously.
  if (!empty()) std::copy_n(other.ElementPtr(0), other.Size(), data());
}

OoFloatArray::OoFloatArray(const double* values, std::size_t count) : Base(count) {
  if (count > 0) std::copy_n(values, count, data());
}

OoFloatArray::OoFloatArray(const std::vector<double>& values, std::vector<std::string> labels)
    : Base(values.begin(), values.end()), m_labels(std::move(labels)) {}

void OoFloatArray::AppendLabeled(double value, const std::string& label) {
  // Must come before the push_back: it pads or cuts the labels to the old element count, so the
  // new label lands at the new value's index. With three unlabeled values, three empty labels are
  // added and both new items get index 3.
  m_labels.resize(size());
  push_back(value);
  m_labels.push_back(label);
}

OoFloatArray::OoFloatArray(const std::string& text) {
  const char decimalPoint = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  const bool commaLocale = decimalPoint == ',';
  const OoStringArray tokens(text, commaLocale ? " |;|\t" : " |,|\t", '|');
  // Created once, on first use, and kept for the life of the program, so parsing does not depend
  // on the global locale.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  reserve(tokens.size());
  // Each token is a copy because its characters may be exchanged below.
  for (std::string token : tokens) {
    // The match is exact and case-sensitive; "nan" goes on to the number reader, which yields a
    // real NaN instead of the marker.
    if (token == "NaN") {
      push_back(kMissingValue);
      continue;
    }
    // atof under the global locale: its longest numeric prefix, 0 when none.
    // Under a decimal-comma locale the comma is the decimal point and the
    // point is no part of a number, so the two exchange roles for the C reader.
    if (commaLocale)
      for (char& c : token) c = c == ',' ? '.' : c == '.' ? ',' : c;
    // Under a decimal-comma locale "1,5" has become "1.5" and gives 1.5, while "1.5" has become
    // "1,5" and gives 1, as reading stops at the comma.
    push_back(strtod_l(token.c_str(), nullptr, cLocale));
  }
}

OoFloatArray& OoFloatArray::operator+=(const IRealArray& a) {
  assert(a.Size() >= size());
  // A missing element is not skipped here; the marker is added like any number.
  for (std::size_t i = 0; i < size(); ++i) (*this)[i] += a.ValueAt(i);
  return *this;
}

OoFloatArray& OoFloatArray::operator+=(double x) {
  for (double& v : *this) v += x;
  return *this;
}

OoFloatArray& OoFloatArray::operator-=(const IRealArray& a) {
  assert(a.Size() >= size());
  for (std::size_t i = 0; i < size(); ++i) (*this)[i] -= a.ValueAt(i);
  return *this;
}

OoFloatArray& OoFloatArray::operator*=(double x) {
  for (double& v : *this) v *= x;
  return *this;
}

void OoFloatArray::Abs() {
  for (double& v : *this) v = std::fabs(v);
}

void OoFloatArray::SetProduct(const IRealArray& a, const IRealArray& b) {
  assert(b.Size() >= a.Size());
  // Either operand may be this array: given the asserted sizes, the resize drops no element the
  // loop reads, and each product is formed before its slot is overwritten.
  resize(a.Size());
  for (std::size_t i = 0; i < size(); ++i) (*this)[i] = a.ValueAt(i) * b.ValueAt(i);
}

double OoFloatArray::Sum(bool skipMissing) const {
  double sum = 0.0;
  for (double v : *this)
    if (!skipMissing || !IsMissing(v)) sum += v;
  return sum;
}

double OoFloatArray::Mean(bool skipMissing) const {
  if (empty()) return 0.0;
  // Here the marker counts both in the sum and in the divisor. The loop below leaves it out of
  // both, so {2, missing, 4} gives 6 / 2 = 3.
  if (!skipMissing) return Sum(false) / double(size());
  double sum = 0.0;
  std::size_t count = 0;
  for (double v : *this)
    if (!IsMissing(v)) {
      sum += v;
      ++count;
    }
  return count == 0 ? 0.0 : sum / double(count);
}

double OoFloatArray::MeanExcluding(const std::vector<int>& indices) const {
  if (empty()) return 0.0;
  // One flag per element makes repeated indices harmless to the count, and out-of-range ones are
  // ignored. Example: {1, 2, 3, missing} without {0, 0, 9} gives (2 + 3) / 2 = 2.5.
  std::vector<char> excluded(size(), 0);
  for (int i : indices)
    if (i >= 0 && static_cast<std::size_t>(i) < size()) excluded[static_cast<std::size_t>(i)] = 1;
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < size(); ++i) {
    const double v = (*this)[i];
    if (IsMissing(v) || excluded[i]) continue;
    sum += v;
    ++count;
  }
  return count == 0 ? kMissingValue : sum / double(count);
}

double OoFloatArray::MedianOfNonMissing() const {
  // Sorting is done on a copy, so the array keeps its order. {4, 1, 3, 2} has an even count and
  // gives the mean of the middle two, (2 + 3) / 2 = 2.5.
  std::vector<double> values;
  values.reserve(size());
  for (double v : *this)
    if (!IsMissing(v)) values.push_back(v);
  if (values.empty()) return 0.0;
  std::stable_sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::size_t OoFloatArray::CountInvalid() const {
  std::size_t count = 0;
  // An element that meets more than one of the tests is still counted once.
  for (double v : *this)
    if (IsMissing(v) || std::isnan(v) || v == std::numeric_limits<double>::infinity()) ++count;
  return count;
}

std::size_t OoFloatArray::CountEqualTo(double x) const {
  // Exact comparison: 0.0 also matches -0.0, and a NaN x matches nothing.
  return static_cast<std::size_t>(std::count(begin(), end(), x));
}

void OoFloatArray::NonMissingIndices(std::vector<int>& out) const {
  out.clear();
  for (std::size_t i = 0; i < size(); ++i)
    if (!IsMissing((*this)[i])) out.push_back(static_cast<int>(i));
}

void OoFloatArray::CommonNonMissingIndices(const IRealArray& other, std::vector<int>& out) const {
  out.clear();
  const std::size_t n = std::min(size(), other.Size());
  for (std::size_t j = 0; j < n; ++j)
    if (!IsMissing((*this)[j]) && !IsMissing(other.ValueAt(j))) out.push_back(static_cast<int>(j));
}

bool OoFloatArray::AllNonMissingEqual() const {
  bool havePrevious = false;
  double previous = 0.0;
  for (double v : *this) {
    if (IsMissing(v)) continue;
    if (havePrevious && !IsNearlyEqual(v, previous, kNearlyEqualTolerance, true, kNearlyEqualFloor)) return false;
    // Each value is compared with the last non-missing one, not with the first, so small steps may
    // add up to more than the tolerance over a long array.
    previous = v;
    havePrevious = true;
  }
  return true;
}

bool OoFloatArray::AreAllNearlyEqual() const {
  // Written as i + 1 < size() because size() - 1 would wrap around for an empty array. Unlike
  // AllNonMissingEqual, missing elements are compared too.
  for (std::size_t i = 0; i + 1 < size(); ++i)
    if (!IsNearlyEqual((*this)[i], (*this)[i + 1], kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor)) return false;
  return true;
}

bool OoFloatArray::IsNearlyEqualTo(const IRealArray& other, double tolerance, bool useFloor, double floor) const {
  if (other.Size() != size()) return false;
  for (std::size_t i = 0; i < size(); ++i)
    if (!IsNearlyEqual((*this)[i], other.ValueAt(i), tolerance, useFloor, floor)) return false;
  return true;
}

bool OoFloatArray::NearlyEquals(const IRealArray& other, double tolerance) const {
  assert(other.Size() >= size());
  // With assertions off, a shorter other array limits the comparison to the common leading part.
  const std::size_t n = std::min(size(), other.Size());
  for (std::size_t i = 0; i < n; ++i)
    if (!IsNearlyEqual((*this)[i], other.ValueAt(i), tolerance, false, 0.0)) return false;
  return true;
}

bool AreEqual(const IRealArray& a, const IRealArray& b) {
  if (a.Size() != b.Size()) return false;
  for (std::size_t i = 0; i < a.Size(); ++i)
    if (!(a.ValueAt(i) == b.ValueAt(i))) return false;
  return true;
}

std::ostream& operator<<(std::ostream& os, const IRealArray& a) {
  for (std::size_t i = 0; i < a.Size(); ++i) {
    if (i > 0) os << ' ';
    os << a.ValueAt(i);
  }
  return os;
}

// ---------------------------------------------------------------- OoFloatArrayArray

void OoFloatArrayArray::Fill(double x) {
  for (auto& row : *this) std::fill(row.begin(), row.end(), x);
}

void OoFloatArrayArray::ResizeRows(std::size_t n) {
  // Longer rows lose their tail. The labels of a row are not resized with it.
  for (auto& row : *this) row.resize(n, 0.0);
}

bool OoFloatArrayArray::ContainsNear(const IRealArray& array, double tolerance) const {
  const std::size_t n = array.Size();
  for (const auto& row : *this) {
    // Because empty rows are passed over, an empty array is never found.
    if (row.empty() || row.size() != n) continue;
    bool near = true;
    for (std::size_t i = 0; i < n && near; ++i) near = std::fabs(row[i] - array.ValueAt(i)) <= tolerance;
    if (near) return true;
  }
  return false;
}

// ---------------------------------------------------------------- short arrays, plain vectors

void PermuteShortsInPlace(short* first, short* last, const std::vector<int>& order) {
  if (first == last || static_cast<std::size_t>(last - first) != order.size()) return;
  const std::size_t n = order.size();
  // The whole order is checked before anything is written, so a bad index leaves the shorts as
  // they were.
  for (int k : order) {
    assert(k >= 0 && static_cast<std::size_t>(k) < n);
    if (k < 0 || static_cast<std::size_t>(k) >= n) return;
  }
  // Reading from a copy is needed, as a slot may be overwritten before its old value is used. {10,
  // 20, 30} with order {2, 0, 1} becomes {30, 10, 20}.
  const std::vector<short> old(first, last);
  for (std::size_t j = 0; j < n; ++j) first[j] = old[static_cast<std::size_t>(order[j])];
}

double MeanOfVector(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  double sum = 0.0;
  for (double v : values) sum += v;
  return sum / double(values.size());
}

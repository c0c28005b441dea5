/*
 * Builds and inverts index permutations, and writes ints as "|" separated text through one
 * locale-independent number writer.
 */
#include "foundation/values/OoIndex.h"

#include <cassert>
#include <charconv>

OoIndex OoIndex::Identity(std::size_t n) {
  OoIndex index(n);
  std::iota(index.begin(), index.end(), 0);
  return index;
}

OoIndex OoIndex::Inverse() const {
  OoIndex inverse(size());
  for (std::size_t j = 0; j < size(); ++j) {
    const int i = (*this)[j];
    assert(i >= 0 && static_cast<std::size_t>(i) < size());
    // Repeats the assert's test for builds without asserts, where an element out of range is
    // skipped. {2, 0, 1} inverts to {1, 2, 0}.
    if (i >= 0 && static_cast<std::size_t>(i) < size()) inverse[static_cast<std::size_t>(i)] = static_cast<int>(j);
  }
  return inverse;
}

namespace {
void AppendInt(std::string& text, int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, result.ptr);
}
}  // namespace

std::string JoinInts(const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += '|';
    AppendInt(text, values[i]);
  }
  return text;
}

std::string JoinIntRange(int first, int last) {
  assert(static_cast<long long>(last) >= static_cast<long long>(first) - 1);
  std::string text;
  // A long long counter lets the loop end when last is the largest int.
  for (long long i = first; i <= last; ++i) {
    if (i > first) text += '|';
    AppendInt(text, static_cast<int>(i));
  }
  return text;
}

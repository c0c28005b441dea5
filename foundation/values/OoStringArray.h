#pragma once
// OoStringArray: the array of texts, with case-insensitive ordering, splitting
// and joining.
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class OoStringArray : public OoSortableArray<std::string> {
 public:
  using Base = OoSortableArray<std::string>;

  OoStringArray() = default;
  OoStringArray(const OoStringArray&) = default;
  OoStringArray(OoStringArray&&) noexcept = default;
  OoStringArray& operator=(const OoStringArray&) = default;
  OoStringArray& operator=(OoStringArray&&) noexcept = default;
  ~OoStringArray() override = default;

  // n empty texts; n copies of value.
  explicit OoStringArray(std::size_t n) : Base(n) {}
  OoStringArray(std::size_t n, const std::string& value) : Base(n, value) {}
  OoStringArray(std::initializer_list<std::string> texts) : Base(texts) {}

  // Splits text at the separators. separators is a list of separators written
  // as one text, delimiter ending one and starting the next (";|,|\t" with '|'
  // gives ";", "," and tab); an empty separator means ",". A separator ends
  // the current element, so two in a row give an empty element; the single
  // space is special: runs of spaces count as one, leading spaces are dropped
  // and a trailing space leaves no empty element. An empty text gives one
  // empty element.
  OoStringArray(const std::string& text, const std::string& separators, char delimiter = '|');

  // Wraps an equation into lines: while the text is longer than width, it
  // breaks just before the first " +" or " -" at or after position width, and
  // the rest continues on the next line after six blanks. A text without such
  // a sign past the width stays one line.
  OoStringArray(const std::string& text, int width);

  // Ordering: with lengthFirst false, texts compare character by character
  // after tolower over the shorter length, then the shorter first; with
  // lengthFirst true, the shorter text first, then character by character
  // after tolower (so "9" precedes "10").
  void Sort(bool ascending = true) override;
  bool Less(std::size_t i, std::size_t j) const override;
  bool Greater(std::size_t i, std::size_t j) const override;

  // The elements in order, each followed by separator except the last (the
  // last too when trailing); a non-empty separator inside an element is
  // replaced by a single space.
  std::string Join(const std::string& separator, bool trailing = false) const;
  // Join with "|" and no trailing separator.
  std::string JoinBar() const;
  // Position of the first element equal to text (byte for byte when exact,
  // else ignoring case); -1 when there is none.
  std::int64_t IndexOf(const std::string& text, bool exact) const;
  // The choice-list search: position of the first element equal to text
  // (exact, or both upper-cased by the global locale), -1 when there is none;
  // Contains tells whether there is one (defined with the choice lists,
  // OoChoiceList.cpp).
  int Find(const std::string& text, bool exact) const;
  bool Contains(const std::string& text, bool exact) const;
  // Each element read as a double through OoValue; blank or unreadable text
  // gives the missing marker.
  OoFloatArray ToFloatArray() const;

  // Compare two texts by the ordering of this array.
  static int CompareNoCase(const std::string& a, const std::string& b, bool lengthFirst);

  bool lengthFirst = false;
};

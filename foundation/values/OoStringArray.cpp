/*
 * Splits texts into elements, orders and searches them, and joins them again. One constructor cuts
 * at listed separators, the other wraps a long equation into lines, and Join puts elements back
 * into one text. Sort, Less and Greater all order through CompareNoCase under the array's
 * lengthFirst, so after changing that field the elements need a new Sort before their order
 * matches it.
 */
#include "foundation/values/OoStringArray.h"

#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <cctype>

OoStringArray::OoStringArray(const std::string& text, const std::string& separators, char delimiter) {
  // The separator list: the delimiter ends one separator and starts the next;
  // an empty one means ",".
  std::vector<std::string> list(1);
  for (char c : separators) {
    if (c == delimiter)
      list.emplace_back();
    else
      list.back() += c;
  }
  for (auto& separator : list)
    if (separator.empty()) separator.push_back(',');

  emplace_back();
  bool lastWasSpace = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string* match = nullptr;
    // The first listed separator that matches wins, not the longest: with ";|;;" the text "a;;b"
    // gives "a", "" and "b".
    for (const auto& separator : list) {
      if (text.compare(pos, separator.size(), separator) == 0) {
        match = &separator;
        break;
      }
    }
    if (match == nullptr) {
      back() += text[pos];
      ++pos;
      continue;
    }
    pos += match->size();
    lastWasSpace = *match == " ";
    // A space only ends a non-empty element: runs of spaces count as one and
    // leading spaces are dropped.
    if (!lastWasSpace || !back().empty()) emplace_back();
  }
  // With a space as separator, "a b " arrives here as "a", "b" and "", and the last goes. The size
  // check keeps the one empty element of a text of spaces.
  if (size() > 1 && back().empty() && lastWasSpace) pop_back();
}

int OoStringArray::CompareNoCase(const std::string& a, const std::string& b, bool lengthFirst) {
  if (lengthFirst && a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Comparing as unsigned keeps bytes above 127 after the ASCII ones where plain char is signed.
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void OoStringArray::Sort(bool ascending) {
  const bool byLength = lengthFirst;
  // Descending mirrors the comparison instead of reversing the result, so texts that differ only
  // in case keep their relative order both ways.
  if (ascending)
    std::stable_sort(begin(), end(), [byLength](const std::string& a, const std::string& b) {
      return CompareNoCase(a, b, byLength) < 0;
    });
  else
    std::stable_sort(begin(), end(), [byLength](const std::string& a, const std::string& b) {
      return CompareNoCase(a, b, byLength) > 0;
    });
}

bool OoStringArray::Less(std::size_t i, std::size_t j) const {
  return CompareNoCase((*this)[i], (*this)[j], lengthFirst) < 0;
}

bool OoStringArray::Greater(std::size_t i, std::size_t j) const {
  return CompareNoCase((*this)[i], (*this)[j], lengthFirst) > 0;
}

std::string OoStringArray::Join(const std::string& separator, bool trailing) const {
  std::string text;
  for (std::size_t i = 0; i < size(); ++i) {
    std::string element = (*this)[i];
    // With "|" the element "a|b" goes out as "a b", so a later split at the bar does not take it
    // for two.
    if (!separator.empty()) ReplaceAll(element, separator, " ");
    text += element;
    if (trailing || i + 1 < size()) text += separator;
  }
  return text;
}

std::string OoStringArray::JoinBar() const { return Join("|", false); }

std::int64_t OoStringArray::IndexOf(const std::string& text, bool exact) const {
  for (std::size_t i = 0; i < size(); ++i) {
    const std::string& element = (*this)[i];
    if (exact ? element == text : EqualsNoCase(element, text)) return static_cast<std::int64_t>(i);
  }
  return -1;
}

OoFloatArray OoStringArray::ToFloatArray() const {
  OoFloatArray values(size());
  // Each conversion resets the thread's conversion-error flag, so after the loop it speaks for the
  // last element alone.
  for (std::size_t i = 0; i < size(); ++i) values[i] = OoValue((*this)[i]).ToDouble();
  return values;
}

OoStringArray::OoStringArray(const std::string& text, int width) {
  std::string rest = text;
  // A break is never sought within the continuation indent, so that every
  // break shortens what is left, whatever the width.
  const std::size_t column = width < 0 ? 0 : static_cast<std::size_t>(width);
  // The sign carried to a continuation line starts at index 6, after the six blanks, and a search
  // from 7 passes it by. A break thus removes at least 7 characters and puts back 6.
  const std::size_t from = std::max<std::size_t>(column, 7);
  while (column < rest.size()) {
    const std::size_t plus = rest.find(" +", from);
    const std::size_t minus = rest.find(" -", from);
    // npos is the largest size_t, so the minimum picks the sign that was found when the other is
    // absent.
    const std::size_t position = std::min(plus, minus);
    if (position == std::string::npos) break;
    push_back(rest.substr(0, position));
    rest = "      " + rest.substr(position);
  }
  push_back(rest);
}

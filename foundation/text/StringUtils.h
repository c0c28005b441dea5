#pragma once
// Small text and number helpers used everywhere: printf-style formatting,
// case-insensitive comparison, trimming and splitting, character filters,
// tolerant comparison of doubles and of numeric texts, rounding, and reading
// and writing numbers as text. Text is UTF-8; cuts never split a character.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Relative tolerance of the program's tolerant comparisons.
inline constexpr double kNearlyEqualTolerance = 3e-12;
// The square root of kNearlyEqualTolerance.
inline constexpr double kSqrtNearlyEqualTolerance = 1.7320508075688774e-06;
// The standard floor: two values whose magnitudes add up to no more than this
// count as equal (2.225074e-308 / 3e-12).
inline constexpr double kNearlyEqualFloor = 7.416913333333334e-297;

// ---------------------------------------------------------------- UTF-8 cuts

// Length of the longest prefix of s that is at most maxBytes long and does not
// end inside a UTF-8 sequence (s.size() when s fits). Malformed bytes are
// treated as single characters.
std::size_t Utf8SafeCut(const char* s, std::size_t length, std::size_t maxBytes);
std::size_t Utf8SafeCut(const std::string& s, std::size_t maxBytes);
// s cut to Utf8SafeCut(s, maxBytes) bytes.
void Utf8Truncate(std::string& s, std::size_t maxBytes);
// The end of the run of ASCII bytes (below 0x80) that starts at from: the
// position of the first byte from there that is 0x80 or above, or the size.
// Eight bytes are looked at in one step.
std::size_t AsciiRunEnd(std::string_view text, std::size_t from);

// ---------------------------------------------------------------- formatting

// Largest number of bytes FormatString and AssignFormat produce.
inline constexpr std::size_t kFormatLimit = 2047;

// printf formatting; at most maxBytes bytes are kept, cut at the last complete
// UTF-8 character within the limit.
std::string FormatStringV(std::size_t maxBytes, const char* format, va_list args);
// printf formatting; at most 2047 bytes, cut as above.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, assigned into target.
void AssignFormat(std::string& target, const char* format, ...) __attribute__((format(printf, 2, 3)));

// 2147483647 (the missing int) gives the empty text; other values in decimal,
// with the global locale's thousands grouping when that locale is not "C".
std::string IntToText(int value);
// The whole untrimmed text read as boost::lexical_cast<double> reads it under
// the global locale ("nan", "inf", "infinity" in any case with a sign, or a
// number as stream extraction reads it); false when that fails.
bool TryReadDouble(const std::string& text, double& value);
// The whole text read as a double under the global locale; any failure
// (empty text, leading or trailing blanks, junk) gives kMissingValue.
double StringToDouble(const std::string& text);
// While one lives on a thread, TryReadDouble there takes the global locale's
// punctuation as it was when the scope began instead of looking it up for
// every number: a file's reader holds one for the whole read, during which
// nothing changes the locale but the program's own locale installation, which
// calls RefreshNumberPunctuation. Scopes nest; the outer one's reading comes
// back at the inner one's end.
// The global locale changed: a punctuation scope of this thread reads it again.
void RefreshNumberPunctuation();
class OoNumberPunctuationScope {
 public:
  OoNumberPunctuationScope();
  ~OoNumberPunctuationScope();
  OoNumberPunctuationScope(const OoNumberPunctuationScope&) = delete;
  OoNumberPunctuationScope& operator=(const OoNumberPunctuationScope&) = delete;

 private:
  int m_previous;
};
// The text by which XML files and workbooks store a real number: "Missing"
// for the missing value and its negation; otherwise "%.15G" when precision
// <= 0, else "%.*G" with precision significant digits. printf's "C" number
// format: the program never changes the C library's locale.
std::string FormatXmlNumber(double value, int precision = 0);

// ---------------------------------------------------------------- character classes
// The classification of the C locale, whatever the process locale: only ASCII
// bytes are letters, digits or white space, so a UTF-8 sequence is never taken
// apart by a filter or a trim.

// Space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// ---------------------------------------------------------------- case

// Equal lengths and equal characters after tolower (C locale).
bool EqualsNoCase(const std::string& a, const std::string& b);
// Each ASCII byte mapped by the global locale's ctype<char> facet; bytes of
// UTF-8 sequences are left alone.
std::string ToLower(std::string text);
std::string ToUpper(std::string text);
char ToLowerChar(char c);
char ToUpperChar(char c);

// ---------------------------------------------------------------- trim, filter, split

// Remove white space (IsWhiteSpace) at the start, the end or both ends.
std::string TrimLeft(std::string text);
std::string TrimRight(std::string text);
std::string Trim(std::string text);

// The text with " ' < > & replaced by their entities, as XML and HTML output
// write cell texts and attribute values.
std::string EscapeMarkupText(const std::string& text);
// Removes every space (0x20) and nothing else.
std::string RemoveSpaces(std::string text);
// Keeps only the digits 0-9.
std::string KeepDigits(std::string text);
// Keeps only letters, or letters and digits when withDigits (C locale:
// ASCII letters only).
std::string KeepAlphanumeric(std::string text, bool withDigits);
// Replaces every occurrence of what, left to right, never searching inserted
// text again. An empty what leaves text unchanged.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
// Returns the part before the first separator and removes it from text (text
// then starts with the separator); without one, returns all and empties text.
std::string SplitAtFirst(std::string& text, const std::string& separator);
// The same at the first character of text that is in characters; an empty set never matches.
std::string SplitAtFirstOf(std::string& text, const std::string& characters);
// The pieces of a "|"-joined list, empty pieces kept; none for the empty text.
std::vector<std::string> SplitItemList(const std::string& text);

// ---------------------------------------------------------------- tolerant comparison, rounding

// -max <= x <= max: true for every finite x (the missing marker included).
bool IsWithinZeroTolerance(double x);
// a == b: true; either missing: false; useFloor and |a| + |b| <= floor: true;
// else |a - b| / (|a| + |b|) < relTol.
bool IsNearlyEqual(double a, double b, double relTol = kNearlyEqualTolerance, bool useFloor = false,
                   double floor = kNearlyEqualFloor);
// Every neighbouring pair of the count values IsNearlyEqual at
// kNearlyEqualTolerance with the standard floor; true for fewer than two.
bool AllNearlyEqual(const double* values, std::size_t count);
template <class Array>
bool AllNearlyEqual(const Array& values) {
  return AllNearlyEqual(values.data(), values.size());
}
// Numeric texts compared: trimmed equal texts are equal; else both read with
// strtod (C format; an empty text reads 0) and compared with relTol, the
// standard floor when useFloor. A text not read to its end makes them differ.
bool TextEqualsNumber(const std::string& x, const std::string& y, double relTol, bool useFloor);
// trunc(x + 0.5): 2.5 -> 3, -2.5 -> -2.
int RoundToInt(double x);
// Halves away from zero: 2.5 -> 3, -2.5 -> -3, -0.5 -> 0.
int RoundHalfAway(double x);

// ---------------------------------------------------------------- sorting records

// out = *start (when given); then the first records.size() entries of out are
// stable-sorted so that, ascending, comparison(x, y) true puts x before y;
// descending uses comparison(y, x). Entries index records.
template <class Records, class Compare>
void SortByPredicate(const Records& records, OoIndex& out, const OoIndex* start, Compare comparison, bool ascending) {
  if (start != nullptr && start != &out) out = *start;
  const std::size_t n = std::min<std::size_t>(std::size(records), out.size());
  if (n == 0) return;
  auto first = out.begin();
  auto last = out.begin() + static_cast<std::ptrdiff_t>(n);
  if (ascending)
    std::stable_sort(first, last, [&](int a, int b) {
      return static_cast<bool>(comparison(records[static_cast<std::size_t>(a)], records[static_cast<std::size_t>(b)]));
    });
  else
    std::stable_sort(first, last, [&](int a, int b) {
      return static_cast<bool>(comparison(records[static_cast<std::size_t>(b)], records[static_cast<std::size_t>(a)]));
    });
}

/*
 * Gathers the basic text operations: cutting at UTF-8 boundaries, formatting, converting numbers,
 * changing case, trimming, splitting and comparing with a tolerance. Formatted text passes through
 * FormatStringV, which cuts it with Utf8Truncate so that the limit does not split a well-formed
 * character. Reading a double depends on the global locale's punctuation, which a scope object can
 * cache per thread in tPunctuation. Code that changes the global locale inside such a scope must
 * call RefreshNumberPunctuation on that thread, or the old reading stays in use.
 */
#include "foundation/text/StringUtils.h"

#include <boost/lexical_cast.hpp>
#include <boost/lexical_cast/try_lexical_convert.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <locale.h>
#include <vector>

// ---------------------------------------------------------------- UTF-8 cuts

std::size_t Utf8SafeCut(const char* s, std::size_t length, std::size_t maxBytes) {
  // Past this return maxBytes is below length, so reading the byte at maxBytes stays inside the
  // text.
  if (length <= maxBytes) return length;
  auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; };
  // The byte at maxBytes is the first one dropped; when it continues a
  // sequence, the cut moves back to that sequence's lead byte.
  if (!isContinuation(maxBytes)) return maxBytes;
  // A UTF-8 sequence has at most three continuation bytes, so three steps back are enough to reach
  // its lead byte.
  std::size_t lead = maxBytes;
  while (lead > 0 && maxBytes - lead < 3 && isContinuation(lead)) --lead;
  const auto leadByte = static_cast<unsigned char>(s[lead]);
  if ((leadByte & 0xC0) != 0xC0) return maxBytes;  // no lead byte: malformed, cut anywhere
  std::size_t sequence = (leadByte >= 0xF0) ? 4 : (leadByte >= 0xE0) ? 3 : 2;
  // A lead byte announcing fewer bytes than follow it: the continuation bytes
  // at the cut are malformed extras and the cut may stay.
  if (lead + sequence <= maxBytes) return maxBytes;
  // For the bytes 61 E2 82 AC and a limit of 2, byte 2 is a continuation, the lead is found at 1
  // and announces 3 bytes. The sequence would end at 4, past the limit, so the answer is 1 and the
  // whole character is dropped.
  return lead;
}

std::size_t Utf8SafeCut(const std::string& s, std::size_t maxBytes) {
  return Utf8SafeCut(s.data(), s.size(), maxBytes);
}

void Utf8Truncate(std::string& s, std::size_t maxBytes) { s.resize(Utf8SafeCut(s, maxBytes)); }

std::size_t AsciiRunEnd(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const std::size_t n = text.size();
  // Clamping from to the size keeps n - i from wrapping around in the loop condition.
  std::size_t i = std::min(from, n);
  while (n - i >= sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    // One high bit among the eight bytes ends the fast loop without telling which byte has it; the
    // byte loop below finds the exact place.
    if ((word & kHighBits) != 0) break;
    i += sizeof word;
  }
  while (i < n && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// ---------------------------------------------------------------- formatting

std::string FormatStringV(std::size_t maxBytes, const char* format, va_list args) {
  char buffer[kFormatLimit + 1];
  va_list copy;
  // vsnprintf uses up the list it is given, so the first pass works on a copy and args stays
  // usable for a second one.
  va_copy(copy, args);
  const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  std::string text;
  // n leaves out the terminating null, so an n equal to the buffer size already means the output
  // was cut.
  if (static_cast<std::size_t>(n) < sizeof buffer) {
    text.assign(buffer, static_cast<std::size_t>(n));
  } else {
    // Longer than the stack buffer: format in full, then cut.
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, args);
    text.assign(big.data(), static_cast<std::size_t>(n));
  }
  Utf8Truncate(text, maxBytes);
  return text;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatStringV(kFormatLimit, format, args);
  va_end(args);
  return text;
}

void AssignFormat(std::string& target, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The new text is complete before target changes, so an argument may point into target's own
  // characters.
  target = FormatStringV(kFormatLimit, format, args);
  va_end(args);
}

std::string IntToText(int value) {
  if (value == kMissingInt) return std::string();
  // lexical_cast writes integers with the global locale's grouping when the
  // locale is not the classic one.
  return boost::lexical_cast<std::string>(value);
}

std::string FormatXmlNumber(double value, int precision) {
  // Dropping the sign gives a value and its negative the same answer.
  if (IsMissing(std::fabs(value))) return "Missing";
  char buffer[64];
  if (precision <= 0) {
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
  } else {
    // With G the precision counts significant digits, not decimals: 1234.5678 at precision 6 gives
    // 1234.57.
    std::snprintf(buffer, sizeof buffer, "%.*G", precision, value);
  }
  return buffer;
}

namespace {

// What the current thread's punctuation scope found: unknown outside a scope.
enum PunctuationReading { kPunctuationUnknown = -1, kPunctuationOther = 0, kPunctuationPlain = 1 };
// Each thread has its own reading, so a scope opened on one thread has no effect on numbers read
// by another.
thread_local int tPunctuation = kPunctuationUnknown;

// The global locale writes numbers with a point and without grouping.
int ReadPunctuation() {
  const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
  return punct.decimal_point() == '.' && punct.grouping().empty() ? kPunctuationPlain : kPunctuationOther;
}

bool PlainPunctuation() {
  // Outside a scope the locale is read anew on each call; inside one the cached reading answers.
  return (tPunctuation == kPunctuationUnknown ? ReadPunctuation() : tPunctuation) == kPunctuationPlain;
}

}  // namespace

void RefreshNumberPunctuation() {
  // Outside a scope the value must stay unknown, otherwise a reading would be cached with no scope
  // to end it.
  if (tPunctuation != kPunctuationUnknown) tPunctuation = ReadPunctuation();
}

OoNumberPunctuationScope::OoNumberPunctuationScope() : m_previous(tPunctuation) { tPunctuation = ReadPunctuation(); }

// Putting back the saved value, rather than unknown, keeps an enclosing scope's reading in force.
OoNumberPunctuationScope::~OoNumberPunctuationScope() { tPunctuation = m_previous; }

bool TryReadDouble(const std::string& text, double& value) {
  // Fast path for the plain C punctuation: std::from_chars reads the same
  // texts as the stream extraction behind lexical_cast, except that it takes
  // no leading '+' and reads "nan(...)". Anything it does not read whole
  // goes the slow way, so every failure is lexical_cast's own.
  if (PlainPunctuation() && text.find('(') == std::string::npos) {
    const char* first = text.data();
    const char* last = first + text.size();
    // One leading plus is skipped, so "+1.5" reads as 1.5. A lone plus, "++1" and "+-1" keep
    // theirs, which makes from_chars fail and leaves the verdict to lexical_cast.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
    double x = 0.0;
    const auto result = std::from_chars(first, last, x);
    // The whole text must be used: "12abc" stops after 12 and falls through, with value still
    // untouched.
    if (result.ec == std::errc() && result.ptr == last) {
      value = x;
      return true;
    }
  }
  return boost::conversion::try_lexical_convert(text, value);
}

double StringToDouble(const std::string& text) {
  double value = 0.0;
  // Empty and unreadable texts both give the missing value, so a caller that must tell failure
  // from a number uses TryReadDouble.
  if (text.empty() || !TryReadDouble(text, value)) return kMissingValue;
  return value;
}

// ---------------------------------------------------------------- case

bool EqualsNoCase(const std::string& a, const std::string& b) {
  // Equal sizes also keep the index into b valid in the loop.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Bytes from 0x80 up belong to UTF-8 sequences and pass unchanged: a single-
// byte locale would otherwise remap them and break the characters.
std::string ToLower(std::string text) {
  const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x80) c = facet.tolower(c);
  return text;
}

std::string ToUpper(std::string text) {
  const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x80) c = facet.toupper(c);
  return text;
}

char ToLowerChar(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? std::use_facet<std::ctype<char>>(std::locale()).tolower(c) : c;
}

char ToUpperChar(char c) {
  return static_cast<unsigned char>(c) < 0x80 ? std::use_facet<std::ctype<char>>(std::locale()).toupper(c) : c;
}

// ---------------------------------------------------------------- trim, filter, split

std::string TrimLeft(std::string text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  text.erase(0, i);
  return text;
}

std::string TrimRight(std::string text) {
  std::size_t n = text.size();
  while (n > 0 && IsWhiteSpace(text[n - 1])) --n;
  text.resize(n);
  return text;
}

std::string Trim(std::string text) { return TrimLeft(TrimRight(std::move(text))); }

std::string EscapeMarkupText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Each input byte is looked at once, so the ampersand of an inserted entity is not escaped
  // again.
  for (char c : text) {
    switch (c) {
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::string RemoveSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

std::string KeepDigits(std::string text) {
  std::erase_if(text, [](char c) { return !IsAsciiDigit(c); });
  return text;
}

std::string KeepAlphanumeric(std::string text, bool withDigits) {
  std::erase_if(text, [withDigits](char c) { return !(IsAsciiLetter(c) || (withDigits && IsAsciiDigit(c))); });
  return text;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // An empty pattern is found at every position and the loop would never end.
  if (what.empty()) return;
  std::size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    // Continuing after the inserted text keeps a replacement that contains the pattern from being
    // expanded again: "a" to "aa" turns "aba" into "aabaa".
    pos += with.size();
  }
}

std::string SplitAtFirst(std::string& text, const std::string& separator) {
  const std::size_t pos = text.find(separator);
  std::string head;
  if (pos == std::string::npos) {
    head.swap(text);
  } else {
    head = text.substr(0, pos);
    // The separator stays at the front of text: "a;b" split at ";" answers "a" and leaves ";b". A
    // caller that splits on must remove it first, or the next head is empty.
    text.erase(0, pos);
  }
  return head;
}

std::string SplitAtFirstOf(std::string& text, const std::string& characters) {
  // An empty set counts as no match and moves the whole text into the head, whereas an empty
  // separator in SplitAtFirst matches at 0 and gives an empty head.
  const std::size_t pos = characters.empty() ? std::string::npos : text.find_first_of(characters);
  std::string head;
  if (pos == std::string::npos) {
    head.swap(text);
  } else {
    head = text.substr(0, pos);
    text.erase(0, pos);
  }
  return head;
}

std::vector<std::string> SplitItemList(const std::string& text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    // Empty pieces are kept: "a||b" gives three pieces and "a|" gives "a" and an empty one.
    pieces.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return pieces;
}

// ---------------------------------------------------------------- tolerant comparison, rounding

bool IsWithinZeroTolerance(double x) {
  constexpr double bound = std::numeric_limits<double>::max();
  // The bound is the largest finite double, so the test passes for every finite number and fails
  // for infinities and NaN.
  return -bound <= x && x <= bound;
}

bool IsNearlyEqual(double a, double b, double relTol, bool useFloor, double floor) {
  // This also settles two zeros, so the sum s below cannot be zero when it divides.
  if (a == b) return true;
  if (IsMissing(a) || IsMissing(b)) return false;
  const double s = std::fabs(a) + std::fabs(b);
  // Near zero the ratio says little: 1e-12 and -1e-12 give 1, the largest possible. The floor
  // accepts such pairs by their size instead.
  if (useFloor && floor >= s) return true;
  // The difference is measured against the sum, not the mean: 100 and 102 give 2 / 202, about
  // 0.0099, and pass a tolerance of 0.01.
  return std::fabs(a - b) / s < relTol;
}

bool AllNearlyEqual(const double* values, std::size_t count) {
  // Only neighbours are compared. Writing i + 1 < count avoids wrapping at count 0, and lists of
  // none or one answer true.
  for (std::size_t i = 0; i + 1 < count; ++i)
    if (!IsNearlyEqual(values[i], values[i + 1], kNearlyEqualTolerance, true, kNearlyEqualFloor)) return false;
  return true;
}

namespace {
// strtod in the C number format whatever the process locale; true when the
// whole text was read (an empty text reads as 0).
bool ReadCNumber(const std::string& text, double& value) {
  // Created once on first use and kept for the life of the process, so later calls pay nothing for
  // it.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const char* begin = text.c_str();
  char* end = nullptr;
  value = strtod_l(begin, &end, cLocale);
  // Trailing characters make this false, even blanks, which is why TextEqualsNumber trims both
  // texts first.
  return end == begin + text.size();
}
}  // namespace

bool TextEqualsNumber(const std::string& x, const std::string& y, double relTol, bool useFloor) {
  const std::string a = Trim(x);
  const std::string b = Trim(y);
  if (a == b) return true;
  double p = 0.0;
  double q = 0.0;
  if (!ReadCNumber(a, p) || !ReadCNumber(b, q)) return false;
  if (p == q) return true;
  const double s = std::fabs(p) + std::fabs(q);
  if (!IsMissing(p) && !IsMissing(q)) {
    if (useFloor && s <= kNearlyEqualFloor) return true;
    if (std::fabs(p - q) / s < relTol) return true;
  }
  // Small pairs can still match by size when the ratio fails, whatever useFloor says: "0" and
  // "0.001" have ratio 1, but their sum 0.001 is within a relTol of 0.01.
  return s <= relTol;
}

int RoundToInt(double x) { return static_cast<int>(std::trunc(x + 0.5)); }

int RoundHalfAway(double x) {
  int r = static_cast<int>(std::trunc(x + 0.5));
  // trunc moves towards zero, which leaves negative values one too high: -1.4 gives trunc(-0.9) =
  // 0 and -1.5 gives trunc(-1.0) = -1. Taking one off makes them -1 and -2. The result must fit an
  // int, as the cast is undefined otherwise.
  if (x < -0.5) --r;
  return r;
}

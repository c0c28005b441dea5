/*
 * Holds a short, an int, a double or a text in one value and converts between these kinds.
 * Conversions run through a table of functions indexed by source kind and target kind; reading,
 * copying, comparing and adding values all use it. Each table function first clears a per-thread
 * error flag and sets it again if the source cannot be represented, so ConversionFailed must be
 * asked before the next conversion on the same thread. Missing is no error: each numeric kind has
 * its own marker, text uses the empty string, and conversions translate one into the other.
 */
#include "foundation/values/OoValue.h"

#include "foundation/text/StringUtils.h"

#include <boost/lexical_cast/try_lexical_convert.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

namespace {

// The conversion-error flag, one per thread.
thread_local bool tConversionFailed = false;

using Short = std::int16_t;
using Int = std::int32_t;

// An empty text counts as blank too, since the loop then finds nothing to object to.
bool IsBlank(const std::string& text) {
  for (char c : text)
    if (!IsWhiteSpace(c)) return false;
  return true;
}

// Text to a number: blank gives the marker with the flag clear; otherwise the
// whole untrimmed text through lexical_cast, the marker and the flag on failure.
template <class T>
void TextToNumber(const void* source, void* target, T marker) {
  const auto& text = *static_cast<const std::string*>(source);
  T& out = *static_cast<T*>(target);
  tConversionFailed = false;
  if (IsBlank(text)) {
    out = marker;
    return;
  }
  T value{};
  bool read = false;
  // The target type sets what is readable: "3.5" fails as an int, although a double 3.5 converts
  // to 3.
  if constexpr (std::is_same_v<T, double>)
    read = TryReadDouble(text, value);
  else
    read = boost::conversion::try_lexical_convert(text, value);
  if (read) {
    out = value;
  } else {
    // A failed read leaves the marker, not 0: the text "40000" read as a short gives kMissingShort
    // and the flag, while the int 40000 gives 0 and the flag. Only the flag tells a failed read
    // from a blank text.
    out = marker;
    tConversionFailed = true;
  }
}

std::string IntegerText(long value) {
  char buffer[24];
  // to_chars writes no terminating zero, so the length comes from result.ptr. The longest 64-bit
  // number takes 20 characters with its sign and fits the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "%G" in the C number format whatever the process locale: six significant
// digits, upper-case exponent, always a point.
std::string DoubleText(double x) {
  char buffer[64];
  // Digits past the sixth are lost: 1234567 becomes "1.23457E+06", which reads back as 1234570.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 6);
  std::string text(buffer, result.ptr);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A double to an integer type: missing gives the marker; outside [lo, hi] (or
// not a number) gives 0 and the flag; otherwise truncated toward zero.
template <class T>
void DoubleToInteger(const void* source, void* target, T marker) {
  const double x = *static_cast<const double*>(source);
  T& out = *static_cast<T*>(target);
  tConversionFailed = false;
  if (IsMissing(x)) {
    out = marker;
  } else if (!(x >= double(std::numeric_limits<T>::min()) && x <= double(std::numeric_limits<T>::max()))) {
    // The range test is on the untruncated number, so 32767.5 fails as a short although its whole
    // part would fit. Its negated form also brings a NaN here, for which both comparisons are
    // false; casting one to an integer would be undefined.
    out = 0;
    tConversionFailed = true;
  } else {
    // Losing the fraction is no failure: -2.7 gives -2 with the flag clear.
    out = static_cast<T>(std::trunc(x));
  }
}

void ShortToShort(const void* s, void* t) {
  tConversionFailed = false;
  *static_cast<Short*>(t) = *static_cast<const Short*>(s);
}
void ShortToInt(const void* s, void* t) {
  tConversionFailed = false;
  // The marker is translated, not widened; a plain cast would turn a missing short into an
  // ordinary int.
  const Short x = *static_cast<const Short*>(s);
  *static_cast<Int*>(t) = x == kMissingShort ? kMissingInt : Int{x};
}
void ShortToDouble(const void* s, void* t) {
  tConversionFailed = false;
  const Short x = *static_cast<const Short*>(s);
  *static_cast<double*>(t) = x == kMissingShort ? kMissingValue : double(x);
}
// Missing becomes an empty text, which TextToNumber reads back as the marker, so it survives the
// trip through text in both directions.
void ShortToString(const void* s, void* t) {
  tConversionFailed = false;
  const Short x = *static_cast<const Short*>(s);
  *static_cast<std::string*>(t) = x == kMissingShort ? std::string() : IntegerText(x);
}

void IntToShort(const void* s, void* t) {
  tConversionFailed = false;
  const Int x = *static_cast<const Int*>(s);
  Short& out = *static_cast<Short*>(t);
  if (x == kMissingInt) {
    out = kMissingShort;
  } else if (x < -32768 || x > 32767) {
    // 40000 ends here as 0 with the flag set, instead of wrapping to -25536.
    out = 0;
    tConversionFailed = true;
  } else {
    out = static_cast<Short>(x);
  }
}
void IntToInt(const void* s, void* t) {
  tConversionFailed = false;
  *static_cast<Int*>(t) = *static_cast<const Int*>(s);
}
void IntToDouble(const void* s, void* t) {
  tConversionFailed = false;
  const Int x = *static_cast<const Int*>(s);
  *static_cast<double*>(t) = x == kMissingInt ? kMissingValue : double(x);
}
void IntToString(const void* s, void* t) {
  tConversionFailed = false;
  const Int x = *static_cast<const Int*>(s);
  *static_cast<std::string*>(t) = x == kMissingInt ? std::string() : IntegerText(x);
}

void DoubleToShort(const void* s, void* t) { DoubleToInteger<Short>(s, t, kMissingShort); }
void DoubleToInt(const void* s, void* t) { DoubleToInteger<Int>(s, t, kMissingInt); }
void DoubleToDouble(const void* s, void* t) {
  tConversionFailed = false;
  *static_cast<double*>(t) = *static_cast<const double*>(s);
}
void DoubleToString(const void* s, void* t) {
  tConversionFailed = false;
  const double x = *static_cast<const double*>(s);
  *static_cast<std::string*>(t) = IsMissing(x) ? std::string() : DoubleText(x);
}

void StringToShort(const void* s, void* t) { TextToNumber<Short>(s, t, kMissingShort); }
void StringToInt(const void* s, void* t) { TextToNumber<Int>(s, t, kMissingInt); }
void StringToDoubleValue(const void* s, void* t) { TextToNumber<double>(s, t, kMissingValue); }
void StringToString(const void* s, void* t) {
  tConversionFailed = false;
  *static_cast<std::string*>(t) = *static_cast<const std::string*>(s);
}

}  // namespace

// Rows are source kinds and columns target kinds, both in the order short, int, double, text. The
// kind numbers index the table directly, so a change to their order must be made here as well.
const OoValueConversion kValueConversions[4][4] = {
    {ShortToShort, ShortToInt, ShortToDouble, ShortToString},
    {IntToShort, IntToInt, IntToDouble, IntToString},
    {DoubleToShort, DoubleToInt, DoubleToDouble, DoubleToString},
    {StringToShort, StringToInt, StringToDoubleValue, StringToString},
};

// Both kinds must lie in 0 to 3, and each pointer must address an object of its kind; for text
// that is a constructed std::string, because the conversion assigns to it.
void ConvertValue(int sourceKind, const void* source, int targetKind, void* target) {
  kValueConversions[sourceKind][targetKind](source, target);
}

bool ConversionFailed() { return tConversionFailed; }

// ---------------------------------------------------------------- OoValue

OoValue::OoValue(std::int16_t x) : m_kind(kValueShort) { m_payload.s = x; }
OoValue::OoValue(std::int32_t x) : m_kind(kValueInt) { m_payload.i = x; }
OoValue::OoValue(double x) : m_kind(kValueDouble) { m_payload.d = x; }
// A null pointer gives an empty text, which IsMissing reports as missing.
OoValue::OoValue(const char* text) : m_kind(kValueText), m_text(text ? text : "") {}
OoValue::OoValue(const std::string& text) : m_kind(kValueText), m_text(text) {}
// A moved-from string has an unspecified content, so it is cleared to leave the caller a
// definitely empty text.
OoValue::OoValue(std::string&& text) : m_kind(kValueText), m_text(std::move(text)) { text.clear(); }

OoValue& OoValue::operator=(const OoValue& other) {
  if (this == &other) {
    // Copying a value onto itself still clears the flag, as the table's same-kind conversions do
    // for other copies.
    tConversionFailed = false;
    return *this;
  }
  // m_kind decides which member counts. A numeric copy leaves the old m_text in place, unused
  // until the kind is text again.
  m_kind = other.m_kind;
  if (m_kind == kValueText)
    kValueConversions[kValueText][kValueText](&other.m_text, &m_text);
  else
    kValueConversions[m_kind][m_kind](other.Source(), &m_payload);
  return *this;
}

OoValue& OoValue::operator=(OoValue&& other) noexcept {
  if (this == &other) return *this;
  // No table function runs in a move, so the flag is cleared by hand.
  tConversionFailed = false;
  m_kind = other.m_kind;
  if (m_kind == kValueText)
    m_text = std::move(other.m_text);
  else
    m_payload = other.m_payload;
  return *this;
}

// Assigning a plain number or text involves no conversion and leaves the flag as the last
// conversion set it.
OoValue& OoValue::operator=(std::int16_t x) {
  m_kind = kValueShort;
  m_payload.s = x;
  return *this;
}
OoValue& OoValue::operator=(std::int32_t x) {
  m_kind = kValueInt;
  m_payload.i = x;
  return *this;
}
OoValue& OoValue::operator=(double x) {
  m_kind = kValueDouble;
  m_payload.d = x;
  return *this;
}
OoValue& OoValue::operator=(const char* text) {
  m_kind = kValueText;
  m_text = text ? text : "";
  return *this;
}
OoValue& OoValue::operator=(const std::string& text) {
  m_kind = kValueText;
  m_text = text;
  return *this;
}
OoValue& OoValue::operator=(std::string&& text) {
  m_kind = kValueText;
  m_text = std::move(text);
  text.clear();
  return *this;
}

// Gives the address that the table row for m_kind expects: a std::string for text, the payload for
// the numeric kinds.
const void* OoValue::Source() const {
  if (m_kind == kValueText) return &m_text;
  return &m_payload;
}

std::int16_t OoValue::ToShort() const {
  std::int16_t r = 0;
  kValueConversions[m_kind][kValueShort](Source(), &r);
  return r;
}
std::int32_t OoValue::ToInt() const {
  std::int32_t r = 0;
  kValueConversions[m_kind][kValueInt](Source(), &r);
  return r;
}
double OoValue::ToDouble() const {
  double r = 0;
  kValueConversions[m_kind][kValueDouble](Source(), &r);
  return r;
}
std::string OoValue::ToString() const {
  std::string r;
  kValueConversions[m_kind][kValueText](Source(), &r);
  return r;
}

// The conversion is run for its flag and the result dropped. A missing value or a blank text
// passes, since the marker is a valid outcome; "abc" does not.
bool OoValue::ConvertsToShort() const {
  ToShort();
  return !tConversionFailed;
}
bool OoValue::ConvertsToInt() const {
  ToInt();
  return !tConversionFailed;
}
bool OoValue::ConvertsToDouble() const {
  ToDouble();
  return !tConversionFailed;
}

bool OoValue::IsMissing() const {
  switch (m_kind) {
    case kValueShort:
      return m_payload.s == kMissingShort;
    case kValueInt:
      return m_payload.i == kMissingInt;
    case kValueDouble:
      // The global function has to be qualified, because inside the class the name finds this
      // member.
      return ::IsMissing(m_payload.d);
    default:
      return m_text.empty();
  }
}

// The kind stays, so a missing int is still an int and later comparisons convert to int.
void OoValue::SetMissing() {
  switch (m_kind) {
    case kValueShort:
      m_payload.s = kMissingShort;
      break;
    case kValueInt:
      m_payload.i = kMissingInt;
      break;
    case kValueDouble:
      m_payload.d = kMissingValue;
      break;
    default:
      m_text.clear();
      break;
  }
}

// Brings other to this value's kind and fills just one of the two outputs: text when this value is
// a text, payload otherwise. The flag it leaves is what operator== reads.
void OoValue::ConvertOther(const OoValue& other, void* payload, std::string* text) const {
  if (m_kind == kValueText)
    kValueConversions[other.m_kind][kValueText](other.Source(), text);
  else
    kValueConversions[other.m_kind][m_kind](other.Source(), payload);
}

// The left side sets the kind: a short 2 equals a double 2.7, which truncates to 2, but the double
// 2.7 does not equal the short 2.
bool OoValue::operator==(const OoValue& other) const {
  Payload p{};
  std::string t;
  ConvertOther(other, &p, &t);
  switch (m_kind) {
    case kValueShort:
      // Without the flag a missing short would equal the text "abc", and a short 0 would equal the
      // int 40000, as failed conversions leave the marker or 0.
      return !tConversionFailed && p.s == m_payload.s;
    case kValueInt:
      return !tConversionFailed && p.i == m_payload.i;
    case kValueDouble:
      return !tConversionFailed && p.d == m_payload.d;
    default:
      // Every kind converts to text without failing, so no flag is needed. The spelling counts:
      // the text "2.0" differs from the double 2, which is written "2".
      return m_text == t;
  }
}

// Here too the left side sets the kind: the text "10" is less than the short 9, as '1' precedes
// '9', while the short 10 is not less than the text "9".
bool OoValue::operator<(const OoValue& other) const {
  Payload p{};
  std::string t;
  ConvertOther(other, &p, &t);
  switch (m_kind) {
    case kValueShort:
      return m_payload.s < p.s;
    case kValueInt:
      return m_payload.i < p.i;
    case kValueDouble:
      return m_payload.d < p.d;
    default:
      return m_text < t;
  }
}

// The result keeps this value's kind: a short 1 plus a double 2.9 gives 3.
void OoValue::Add(const OoValue& other) {
  Payload p{};
  std::string t;
  ConvertOther(other, &p, &t);
  switch (m_kind) {
    case kValueShort:
      // The sum is formed unsigned and cut to 16 bits, so 32767 plus 1 gives -32768.
      m_payload.s =
          static_cast<std::int16_t>(static_cast<std::uint16_t>(m_payload.s) + static_cast<std::uint16_t>(p.s));
      break;
    case kValueInt:
      // Wraps like the short rather than overflowing.
      m_payload.i =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(m_payload.i) + static_cast<std::uint32_t>(p.i));
      break;
    case kValueDouble:
      m_payload.d += p.d;
      break;
    default:
      // Adding to a text appends: "3" plus the short 4 gives "34".
      m_text += t;
      break;
  }
}

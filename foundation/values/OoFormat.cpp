/*
 * Turns doubles into text according to a digits byte and a style byte, and converts that pair to
 * and from pattern texts. FormatValue fetches the settings once, lets the forced exponential
 * setting override the style, otherwise picks the printing by style, and lastly swaps in the
 * decimal point of the global C++ locale. The settings come through an atomic provider pointer, so
 * they can change between two calls, and the General style follows them. FitToValue works the
 * other way and picks a format from a number's magnitude.
 */
#include "foundation/values/OoFormat.h"

#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <clocale>
#include <cstring>
#include <locale>

namespace {

std::atomic<OoFormatSettingsProvider> g_settingsProvider{nullptr};

constexpr int kByteMax = 255;

// Clamps before narrowing, so 300 becomes 255 rather than wrapping to 44.
std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, kByteMax)); }

// Precisions handed to printf stay within what a byte of digits could ask for.
int ClampPrecision(int precision) { return std::clamp(precision, 0, kByteMax); }

// 10 to the power n (n >= 0) by repeated squaring.
double PowerOfTen(unsigned n) {
  double result = 1.0;
  double base = 10.0;
  while (n != 0) {
    if (n & 1u) result *= base;
    n >>= 1;
    // Skips the squaring after the last bit, which could overflow to infinity for large n. For n =
    // 5 the result goes to 10, then to 10 * 10^4 = 100000.
    if (n != 0) base *= base;
  }
  return result;
}

// printf of an "E" form with the exponent padded to three digits and the
// whole then right-aligned to the width (0: none).
std::string PrintExponentForm(const char* format, int precision, double x, std::size_t width) {
  std::string text = FormatString(format, precision, x);
  // Padding can lengthen the text, so it has to come before the width is compared.
  PadExponentDigits(text);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Styles 18, 19 and 21.
std::string FormatAutomatic(double x, int digits, int style) {
  const double a = std::fabs(x);
  const bool sign = style != OoFormat::kAutomatic;
  // Zero is kept out of the exponent form; in style 18 with 0 digits it prints as "0.000". The
  // limits 0.01 and 100000 themselves take the exponent form.
  if ((a > 0.0 && a <= 0.01) || a >= 100000.0) {
    if (digits > 0) return PrintExponentForm(sign ? "%+.*E" : "%.*E", digits, x, 0);
    const int precision = style == OoFormat::kSignedAutomaticLong ? 5 : 3;
    return PrintExponentForm(sign ? "%+.*E" : "%.*E", precision, x, 10);
  }
  if (digits > 0) return FormatString(sign ? "%+.*f" : "%.*f", digits, x);
  // Width 4 (7 for the long form) never pads: the shortest text is "0.00".
  if (a > 0.1) {
    if (style == OoFormat::kSignedAutomaticLong) return FormatString("%+.*f", 5, x);
    return FormatString(sign ? "%+.*f" : "%.*f", 2, x);
  }
  if (style == OoFormat::kSignedAutomaticLong) return FormatString("%+.*f", 6, x);
  return FormatString(sign ? "%+.*f" : "%.*f", 3, x);
}

// Styles 1 to 16 and 22 to 255: the exponent is built here, style digits wide.
std::string FormatScientific(double x, int digits, int width) {
  // Infinities have no exponent; they print as the fixed form does ("inf").
  if (!std::isfinite(x)) return FormatString("%.*f", digits, x);
  const double a = std::fabs(x);
  double mantissa = 0.0;
  int e = 0;
  // Below 1e-240, zero included, mantissa and exponent stay 0, which also keeps log10 away from 0.
  // Otherwise 0.00123 gives e = -3 and mantissa 1.23, so 2 digits and width 2 print "1.23E-03".
  if (a >= 1e-240) {
    e = static_cast<int>(std::floor(std::log10(a)));
    const double scale = PowerOfTen(static_cast<unsigned>(e < 0 ? -e : e));
    mantissa = e >= 0 ? x / scale : x / (1.0 / scale);
  }
  // The sign is printed apart from the exponent so that the zero padding counts digits alone.
  return FormatString("%.*fE%c%0*d", digits, mantissa, e >= 0 ? '+' : '-', width, e < 0 ? -e : e);
}

// printf writes the decimal point of the C locale; the program's numbers follow
// the global C++ locale, which may carry a decimal point of its own.
void UseGlobalDecimalPoint(std::string& text) {
  const char* cPoint = std::localeconv()->decimal_point;
  const char from = (cPoint && cPoint[0] != '\0') ? cPoint[0] : '.';
  const char to = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
  if (from != to) std::replace(text.begin(), text.end(), from, to);
}

}  // namespace

OoFormatSettingsProvider SetFormatSettingsProvider(OoFormatSettingsProvider provider) {
  return g_settingsProvider.exchange(provider);
}

OoFormatSettings GetFormatSettings() {
  // One load serves both the test and the call, so a provider swapped meanwhile cannot turn the
  // pointer null in between.
  const OoFormatSettingsProvider provider = g_settingsProvider.load();
  return provider ? provider() : OoFormatSettings{};
}

void PadExponentDigits(std::string& text) {
  std::size_t pos = 0;
  while ((pos = text.find_first_of("Ee", pos)) != std::string::npos) {
    std::size_t first = pos + 1;
    if (first < text.size() && (text[first] == '+' || text[first] == '-')) ++first;
    std::size_t end = first;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    const std::size_t count = end - first;
    // A count of 0 is an E without an exponent, and three or more digits need no padding. In
    // "1.5E+05" the count is 2, so one zero goes in after the sign.
    if (count > 0 && count < 3) {
      text.insert(first, 3 - count, '0');
      end += 3 - count;
    }
    pos = end;
  }
}

// FormatValue does not print with these digits, as it reads GeneralPrecision anew for this style.
// They still count in operator==, so with precision 6 the result does not equal General().
OoFormat::OoFormat() : m_digits(ToByte(GetFormatSettings().generalPrecision)), m_style(kGeneral) {}

void OoFormat::SetDigits(int digits) { m_digits = ToByte(digits); }

void OoFormat::SetStyle(int style) { m_style = ToByte(style); }

void OoFormat::FormatValue(double x, std::string& out) const {
  if (IsMissing(x) || IsMissing(-x) || std::isnan(x)) {
    out.clear();
    return;
  }
  const OoFormatSettings settings = GetFormatSettings();
  if (settings.forceExponential) {
    const bool sign = m_style == kSignedAutomatic || m_style == kSignedAutomaticLong;
    // The # flag keeps trailing zeros: with precision 3, 2.5 prints "2.50" and 1234.5 prints
    // "1.23E+003".
    out = PrintExponentForm(sign ? "%+#.*G" : "%#.*G", ClampPrecision(settings.forcedPrecision), x, 0);
    UseGlobalDecimalPoint(out);
    return;
  }
  switch (m_style) {
    case kFixed:
      out = FormatString("%.*f", m_digits, x);
      break;
    case kGeneral:
      out = PrintExponentForm("%.*G", ClampPrecision(settings.generalPrecision), x, 0);
      break;
    case kSignificant:
      out = PrintExponentForm("%.*G", m_digits, x, 0);
      break;
    case kAutomatic:
    case kSignedAutomatic:
    case kSignedAutomaticLong:
      out = FormatAutomatic(x, m_digits, m_style);
      break;
    default:
      // The style code itself is the exponent width here.
      out = FormatScientific(x, m_digits, m_style);
      break;
  }
  UseGlobalDecimalPoint(out);
}

std::string OoFormat::Format(double x) const {
  std::string text;
  FormatValue(x, text);
  return text;
}

void OoFormat::Parse(const std::string& text) {
  // Starts from fixed with no decimals, which is what a text without a point ends up as.
  // "0.00E+00" counts two zeros into digits 2, then two more into style 2.
  m_digits = 0;
  m_style = 0;
  const std::string upper = ToUpper(text);
  if (upper == "GENERAL") {
    m_style = kGeneral;
    m_digits = ToByte(GetFormatSettings().generalPrecision);
    return;
  }
  std::size_t pos = upper.find('.');
  if (pos == std::string::npos) return;
  ++pos;
  int digits = 0;
  while (pos < upper.size() && upper[pos] == '0') {
    ++digits;
    ++pos;
  }
  m_digits = ToByte(digits);
  if (pos + 1 < upper.size() && upper[pos] == 'E') {
    ++pos;
    if (upper[pos] == '+') ++pos;
    int style = 0;
    while (pos < upper.size() && upper[pos] == '0') {
      ++style;
      ++pos;
    }
    m_style = ToByte(style);
  }
}

void OoFormat::SetGeneral() { Parse("General"); }

std::string OoFormat::ToText() const {
  // Has to come first, or style 17 would be written as an exponent of 17 zeros.
  if (m_style == kGeneral) return "General";
  std::string text = "0";
  if (m_digits > 0) {
    text += '.';
    text.append(m_digits, '0');
  }
  if (m_style > 0) {
    text += "E+";
    text.append(m_style, '0');
  }
  return text;
}

const std::vector<std::string>& OoFormat::ListedFormats() {
  static const std::vector<std::string> kNames = {"General", "0",      "0.0",      "0.00",
                                                  "0.000",   "0.0000", "0.00E+00", "0.0000E+00"};
  return kNames;
}

std::string OoFormat::ListedFormatItems() {
  std::string items;
  for (const std::string& name : ListedFormats()) {
    if (!items.empty()) items += '|';
    items += name;
  }
  return items;
}

bool OoFormat::IsValidText(const std::string& text) {
  // The list is tried first because "General" and "0" have no point and would fail below.
  for (const std::string& name : ListedFormats()) {
    if (EqualsNoCase(text, name)) return true;
  }
  std::size_t pos = text.find('.');
  if (pos == std::string::npos || pos + 1 == text.size()) return false;
  ++pos;
  int zeros = 0;
  while (pos < text.size() && text[pos] == '0') {
    if (++zeros > 15) return false;
    ++pos;
  }
  if (pos == text.size()) return true;
  if (text[pos] != 'E' && text[pos] != 'e') return false;
  if (++pos == text.size()) return false;
  if (text[pos] == '+') ++pos;
  int exponentZeros = 0;
  while (pos < text.size() && text[pos] == '0') {
    if (++exponentZeros > 3) return false;
    ++pos;
  }
  // An exponent needs one to three zeros, so "0.00E+" fails.
  return exponentZeros > 0;
}

OoFormat& OoFormat::FitToValue(double x, int n) {
  double a = std::fabs(x);
  // Values without a magnitude (missing, infinite, not a number) are treated as 0.
  if (a < 3e-12 || !std::isfinite(a) || IsMissing(a)) a = 0.01;
  // m is the decimal exponent without its sign. For 0.00123 it is 3, so with n = 2 the last
  // branches choose the exponent form with 3 decimals; 0.05 with n = 4 has m = 2 and gets 4 fixed
  // decimals.
  const int m = std::abs(static_cast<int>(std::floor(std::log10(a))));
  if (a > 1.0) {
    // k is the number of decimals left after the m + 1 integer digits. With n = 4, 123.4 gets k =
    // 1 and shows "123.4", while 123456 gets k = -2 and shows "1.235E+5".
    const int k = n - m - 1;
    if (k >= 0) {
      *this = OoFormat(ToByte(k), kFixed);
    } else {
      *this = OoFormat(ToByte(n - 1), 1);
    }
  } else if (m > n) {
    *this = OoFormat(ToByte(m), 1);
  } else {
    *this = OoFormat(ToByte(std::max(m, n)), kFixed);
  }
  return *this;
}

void OoFormat::AddDigits(int n) {
  if (IsSpecial()) return;
  m_digits = ToByte(static_cast<int>(m_digits) + n);
}

#pragma once
// OoFormat: the number display format of the program, a 16-bit value made of
// two bytes: the low byte holds the digits, the high byte the style.
//
//   style 0          fixed, "%.*f" with the digits
//   styles 1 to 16   scientific: mantissa with the digits as decimals, "E", the
//                    exponent's sign and the exponent zero-padded to style digits
//   style 17         General: "%.*G" with the GeneralPrecision setting
//   style 18         automatic: fixed for ordinary magnitudes, exponent form for
//                    very large or very small ones
//   style 19         automatic with the sign always shown
//   style 20         significant digits, "%.*G" with the digits
//   style 21         signed automatic with 5 or 6 decimals when the digits are 0
//   styles 22 to 255 scientific, as 1 to 16
//
// The missing value and not-a-number print as the empty text. Exponents of the
// printf "E" and "G" forms always show at least three digits ("1.235E+005").
// Printing follows the decimal point of the current C locale.
//
// The three settings that steer formatting (GeneralPrecision, ForceExponential,
// ForcedPrecision) live in the math preferences; the math table installs itself
// as the settings provider. Without one the defaults 6, off, 3 apply.
#include <cstdint>
#include <string>
#include <vector>

// The settings of the number display format.
struct OoFormatSettings {
  int generalPrecision = 6;       // digits of the General style and of the default format
  bool forceExponential = false;  // every value as "%#.*G" with forcedPrecision
  int forcedPrecision = 3;
};

// A function answering the current settings; it may be called from any thread.
using OoFormatSettingsProvider = OoFormatSettings (*)();

// Installs the provider (null: the defaults) and returns the previous one.
OoFormatSettingsProvider SetFormatSettingsProvider(OoFormatSettingsProvider provider);
// The settings now in force: the provider's answer, or the defaults.
OoFormatSettings GetFormatSettings();

class OoFormat {
 public:
  // Style codes with a name; 1 to 16 and 22 to 255 are scientific.
  enum Style : std::uint8_t {
    kFixed = 0,
    kGeneral = 17,
    kAutomatic = 18,
    kSignedAutomatic = 19,
    kSignificant = 20,
    kSignedAutomaticLong = 21,
  };
  // The General format as one 16-bit value (style 17, digits 0).
  static constexpr std::uint16_t kGeneralBits = 4352;

  // General style with GeneralPrecision as the digits.
  OoFormat();
  // The style with 0 digits.
  explicit constexpr OoFormat(std::uint8_t style) : m_digits(0), m_style(style) {}
  // Digits and style.
  constexpr OoFormat(std::uint8_t digits, std::uint8_t style) : m_digits(digits), m_style(style) {}

  // The General constant (style 17, digits 0).
  static constexpr OoFormat General() { return OoFormat(0, kGeneral); }
  // From and to the 16-bit value style x 256 + digits.
  static constexpr OoFormat FromBits(std::uint16_t bits) {
    return OoFormat(static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8));
  }
  constexpr std::uint16_t GetBits() const { return static_cast<std::uint16_t>((m_style << 8) | m_digits); }

  constexpr int GetDigits() const { return m_digits; }
  constexpr int GetStyle() const { return m_style; }
  // Values outside 0..255 are held at the nearer end.
  void SetDigits(int digits);
  void SetStyle(int style);

  // The text of x in this format (empty for the missing value, its negative and NaN).
  void FormatValue(double x, std::string& out) const;
  std::string Format(double x) const;

  // Reads a pattern text ("General", "0.000", "0.00E+00", ...); a text that
  // does not match is read as far as it goes.
  void Parse(const std::string& text);
  // Parse of "General".
  void SetGeneral();
  // The pattern text of the format: "General", or "0", the decimals, the exponent.
  std::string ToText() const;
  // Whether a text is an acceptable pattern: one of the listed formats, or
  // "0." with up to 15 zeros and an optional exponent.
  static bool IsValidText(const std::string& text);
  // The program's list of number formats, in the order the format boxes
  // offer them: "General", "0", "0.0" ... "0.0000E+00" (eight texts).
  static const std::vector<std::string>& ListedFormats();
  // The same list joined with "|", as a drop-down's items.
  static std::string ListedFormatItems();
  // Chooses digits and style so that x shows with about n significant digits.
  OoFormat& FitToValue(double x, int n);
  // Adds n to the digits of styles 0 to 16, never below 0; special styles stay.
  void AddDigits(int n);
  // Style above 16.
  constexpr bool IsSpecial() const { return m_style > 16; }
  constexpr bool IsScientific() const { return (m_style >= 1 && m_style <= 16) || m_style >= 22; }

  constexpr bool operator==(const OoFormat& other) const = default;

 private:
  std::uint8_t m_digits;
  std::uint8_t m_style;
};

// Pads the exponent of every printf "E" form in the text to at least three digits
// ("1.5E+05" -> "1.5E+005").
void PadExponentDigits(std::string& text);

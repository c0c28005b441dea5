/*
 * Checks how a format, held as one byte of digits and one byte of style, turns doubles into text
 * and converts to and from pattern strings. The general precision and the forced exponential mode
 * come from a process-wide settings provider, so the fixture installs known settings before a test
 * body runs and restores the earlier ones afterwards. Tests that need other settings nest a second
 * scope inside the fixture's. Most checks walk a table of value, digits, style and expected text.
 */
#include "foundation/values/OoFormat.h"

#include "foundation/values/MissingValues.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/tests/CommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Installs a settings provider for the length of a test and puts the previous one back.
OoFormatSettings g_testSettings;
// The provider is a plain function pointer and can carry no state, so it reads the global. It
// returns the current contents on each call, which lets a test edit g_testSettings and see the
// effect without installing again.
OoFormatSettings TestSettings() { return g_testSettings; }

// Scopes nest like a stack: each one remembers the settings and provider it found, so they must
// end in reverse order of creation, as block scope ensures.
class ScopedFormatSettings {
 public:
  // The old settings are copied in the initializer list, before the body overwrites the global.
  // Saving them later would save the new ones.
  explicit ScopedFormatSettings(const OoFormatSettings& settings) : m_previousSettings(g_testSettings) {
    g_testSettings = settings;
    m_previous = SetFormatSettingsProvider(&TestSettings);
  }
  ~ScopedFormatSettings() {
    SetFormatSettingsProvider(m_previous);
    g_testSettings = m_previousSettings;
  }
  // A copy would run the destructor a second time and could reinstall settings that are already
  // out of date.
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  OoFormatSettings m_previousSettings;
  OoFormatSettingsProvider m_previous = nullptr;
};

// The default settings (precision 6, not forced, forced precision 3).
class OoFormatTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so the defaults are installed anew each
  // time, whatever the previous test changed.
  ScopedFormatSettings m_settings{OoFormatSettings{}};
};

struct FormatCase {
  double x;
  int digits;
  int style;
  const char* text;
};

}  // namespace

// The style is the high byte and the digits the low byte: 4352 = 17 * 256 + 0 is style 17 with no
// digits, and (3, 2) gives 515.
TEST_F(OoFormatTest, BytesAndConstructors) {
  EXPECT_EQ(OoFormat::General().GetBits(), 4352);
  EXPECT_EQ(OoFormat::FromBits(4352), OoFormat::General());
  EXPECT_EQ(OoFormat(3, 2).GetBits(), 2 * 256 + 3);
  // Built from a style alone, a format has 0 digits, which for the automatic styles leaves the
  // number of decimals to the value.
  const OoFormat fromStyle(OoFormat::kAutomatic);
  EXPECT_EQ(fromStyle.GetStyle(), 18);
  EXPECT_EQ(fromStyle.GetDigits(), 0);
  const OoFormat byDefault;
  EXPECT_EQ(byDefault.GetStyle(), 17);
  EXPECT_EQ(byDefault.GetDigits(), 6);
  {
    OoFormatSettings settings;
    settings.generalPrecision = 9;
    ScopedFormatSettings scoped(settings);
    // The default constructor reads the precision when it runs. The format made above under the
    // old settings holds 6, this one 9.
    EXPECT_EQ(OoFormat().GetDigits(), 9);
  }
  // One format per column: new columns take the default format.
  OoZRArray<OoFormat> columns;
  columns.resize(2);
  columns.At(1) = OoFormat(2, 0);
  EXPECT_EQ(columns.At(0), OoFormat(6, 17));
  EXPECT_EQ(columns.At(1).Format(0.5), "0.50");
  // Style 17 is the first special one; 0 to 16 are fixed or scientific, where the digits count
  // decimals.
  EXPECT_FALSE(OoFormat(3, 0).IsSpecial());
  EXPECT_FALSE(OoFormat(3, 16).IsSpecial());
  EXPECT_TRUE(OoFormat(3, 17).IsSpecial());
  EXPECT_TRUE(OoFormat(3, 255).IsSpecial());
}

// With 0 digits the size of the value picks the layout: 0.5 gets two decimals, 0.05 three, and
// 0.01 or 100000 switch to an exponent. Style 19 adds a plus sign, and style 21 also shows three
// more decimals, so 2.5 becomes +2.50000. Nonzero digits fix the decimals, but very small values
// still take an exponent.
TEST_F(OoFormatTest, AutomaticStyles) {
  const FormatCase cases[] = {
      {0.0, 0, 18, "0.000"},
      {0.5, 0, 18, "0.50"},
      {0.05, 0, 18, "0.050"},
      {0.1, 0, 18, "0.100"},
      {0.01, 0, 18, "1.000E-002"},
      {0.005, 0, 18, "5.000E-003"},
      {123456.0, 0, 18, "1.235E+005"},
      {100000.0, 0, 18, "1.000E+005"},
      {99999.5, 0, 18, "99999.50"},
      {-0.5, 0, 18, "-0.50"},
      {-123456.0, 0, 18, "-1.235E+005"},
      {1e-300, 0, 18, "1.000E-300"},
      {2.5, 0, 19, "+2.50"},
      {-2.5, 0, 19, "-2.50"},
      {0.05, 0, 19, "+0.050"},
      {123456.0, 0, 19, "+1.235E+005"},
      {2.5, 0, 21, "+2.50000"},
      {0.05, 0, 21, "+0.050000"},
      {123456.0, 0, 21, "+1.23456E+005"},
      {0.0001, 2, 18, "1.00E-004"},
      {12.5, 2, 18, "12.50"},
      {12.5, 2, 19, "+12.50"},
      {12.5, 3, 21, "+12.500"},
      {0.0001, 2, 21, "+1.00E-004"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(OoFormat(c.digits, c.style).Format(c.x), c.text) << c.x << " digits " << c.digits << " style " << c.style;
  }
}

// Style 0 counts decimals, while 17 and 20 count significant digits: 1234.5678 with 3 digits needs
// an exponent, with 5 it fits as 1234.6. Style 17 drops trailing zeros and ignores the digits in
// the format, taking the precision from the settings, hence 1.23E+005 once that is 3.
TEST_F(OoFormatTest, FixedGeneralAndSignificant) {
  const FormatCase cases[] = {
      {2.5, 0, 0, "2"},  // round half to even, as printf does
      {3.14159, 3, 0, "3.142"},
      {-1234.5, 1, 0, "-1234.5"},
      {1e20, 0, 0, "100000000000000000000"},
      {123456.789, 0, 17, "123457"},
      {1234567.0, 0, 17, "1.23457E+006"},
      {0.0001234, 0, 17, "0.0001234"},
      {0.00001234, 0, 17, "1.234E-005"},
      {1e-300, 0, 17, "1E-300"},
      {1234.5678, 3, 20, "1.23E+003"},
      {1234.5678, 5, 20, "1234.6"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(OoFormat(c.digits, c.style).Format(c.x), c.text) << c.x << " digits " << c.digits << " style " << c.style;
  }
  OoFormatSettings settings;
  settings.generalPrecision = 3;
  ScopedFormatSettings scoped(settings);
  EXPECT_EQ(OoFormat::General().Format(123456.0), "1.23E+005");
  EXPECT_EQ(OoFormat::General().Format(0.5), "0.5");
}

// Here the style is the minimum number of exponent digits, which is why 22 pads 23 to 22 places.
// The exponent is settled before the mantissa is rounded, so 9.9996 with 3 decimals prints
// 10.000E+00. Magnitudes below 1e-240 print as zero.
TEST_F(OoFormatTest, ScientificStyles) {
  const FormatCase cases[] = {
      {12345.678, 2, 2, "1.23E+04"}, {0.00012, 3, 3, "1.200E-004"}, {0.0, 1, 2, "0.0E+00"},
      {-250.0, 1, 1, "-2.5E+2"},     {9.9996, 3, 2, "10.000E+00"},  {1.0, 2, 1, "1.00E+0"},
      {1e-241, 2, 2, "0.00E+00"},    {1e-240, 2, 2, "1.00E-240"},   {6.02e23, 2, 22, "6.02E+0000000000000000000023"},
      {1.5e308, 1, 3, "1.5E+308"},   {-0.001, 0, 2, "-1E-03"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(OoFormat(c.digits, c.style).Format(c.x), c.text) << c.x << " digits " << c.digits << " style " << c.style;
  }
  // Infinities have no exponent to build.
  EXPECT_EQ(OoFormat(2, 2).Format(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(OoFormat(2, 2).Format(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST_F(OoFormatTest, MissingAndNotANumberAreEmptyInEveryStyle) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int pass = 0; pass < 2; ++pass) {
    OoFormatSettings settings;
    settings.forceExponential = pass == 1;
    ScopedFormatSettings scoped(settings);
    // The counter is an int because a std::uint8_t is always <= 255 and the loop would never end.
    for (int style = 0; style <= 255; ++style) {
      const OoFormat format(2, static_cast<std::uint8_t>(style));
      EXPECT_EQ(format.Format(kMissingValue), "") << style;
      EXPECT_EQ(format.Format(-kMissingValue), "") << style;
      EXPECT_EQ(format.Format(nan), "") << style;
      // Starting from old text shows that a missing value clears the output instead of leaving it
      // untouched.
      std::string out = "old";
      format.FormatValue(kMissingValue, out);
      EXPECT_EQ(out, "");
    }
  }
}

// The forced precision counts significant digits and trailing zeros stay, so 0.5 at precision 3 is
// 0.500. Of the style only the plus sign of 19 survives here.
TEST_F(OoFormatTest, ForceExponentialOverridesEveryStyle) {
  OoFormatSettings settings;
  settings.forceExponential = true;
  settings.forcedPrecision = 3;
  ScopedFormatSettings scoped(settings);
  EXPECT_EQ(OoFormat(2, 0).Format(12345.0), "1.23E+004");
  EXPECT_EQ(OoFormat(2, 2).Format(0.5), "0.500");
  EXPECT_EQ(OoFormat(0, 18).Format(2.0), "2.00");
  EXPECT_EQ(OoFormat(0, 19).Format(2.0), "+2.00");
  EXPECT_EQ(OoFormat(0, 21).Format(-2.0), "-2.00");
  EXPECT_EQ(OoFormat::General().Format(1e-7), "1.00E-007");
  g_testSettings.forcedPrecision = 5;
  // Five significant digits use up 12345 exactly; the decimal point remains although nothing
  // follows it.
  EXPECT_EQ(OoFormat(2, 0).Format(12345.0), "12345.");
}

TEST_F(OoFormatTest, DecimalPointFollowsTheGlobalLocale) {
  ScopedGlobalNumpunct comma(new CommaNumpunct);
  EXPECT_EQ(OoFormat(2, 0).Format(1234.5), "1234,50");
  EXPECT_EQ(OoFormat(0, 18).Format(123456.0), "1,235E+005");
  EXPECT_EQ(OoFormat(2, 2).Format(12345.678), "1,23E+04");
}

// Exponents are filled up to three digits, with or without a sign; longer ones and text without an
// exponent stay as they are.
TEST(PadExponentDigits, PadsShortExponentsOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"1.5E+05", "1.5E+005"}, {"1.5E-5", "1.5E-005"}, {"1.5E+123", "1.5E+123"}, {"1.5E+1234", "1.5E+1234"},
      {"12.5", "12.5"},        {"INF", "INF"},         {"1E7", "1E007"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    PadExponentDigits(text);
    EXPECT_EQ(text, c.out);
  }
}

// Parsing counts the zeros after the point as digits and those after E as style. An exponent
// without decimals, with a minus sign or without zeros is dropped, giving a fixed format, so the
// text written back can differ from the text read.
TEST_F(OoFormatTest, ParseAndToText) {
  struct Case {
    const char* text;
    int digits;
    int style;
    const char* back;
  } cases[] = {
      {"general", 6, 17, "General"},
      {"General", 6, 17, "General"},
      {"0.000", 3, 0, "0.000"},
      {"0.00E+00", 2, 2, "0.00E+00"},
      {"0.0000E+000", 4, 3, "0.0000E+000"},
      {"0.00e+00", 2, 2, "0.00E+00"},
      {"0.0E00", 1, 2, "0.0E+00"},
      {"0.00E-00", 2, 0, "0.00"},
      {"0E+00", 0, 0, "0"},
      {"0.00E", 2, 0, "0.00"},
      {"12", 0, 0, "0"},
      {"", 0, 0, "0"},
      {"#,##0.0", 1, 0, "0.0"},
  };
  for (const Case& c : cases) {
    // Starts from values that no row expects, so a field that Parse left alone would show up.
    OoFormat format(7, 9);
    format.Parse(c.text);
    EXPECT_EQ(format.GetDigits(), c.digits) << c.text;
    EXPECT_EQ(format.GetStyle(), c.style) << c.text;
    EXPECT_EQ(format.ToText(), c.back) << c.text;
  }
  OoFormat general(2, 0);
  general.SetGeneral();
  EXPECT_EQ(general, OoFormat(6, 17));
  // Writing takes any style but general as a count of exponent zeros, even the automatic one.
  EXPECT_EQ(OoFormat(2, 18).ToText(), "0.00E+000000000000000000");
  // More zeros than a byte holds stop at 255.
  OoFormat many(0, 0);
  many.Parse("0." + std::string(300, '0'));
  EXPECT_EQ(many.GetDigits(), 255);
}

// Stricter than parsing: "0.00E" and the empty text parse to a fixed format but are refused here.
// The character before the point is not checked, and neither is text after a complete exponent.
TEST_F(OoFormatTest, IsValidText) {
  const char* valid[] = {"0.00", "0.0E+00", "general", "GENERAL",    "0",           "0.0000E+00",
                         "0.0",  "x.00",    "0.00e0",  "0.000E+000", "0.00E+00xyz", "0.000000000000000"};
  for (const char* text : valid) EXPECT_TRUE(OoFormat::IsValidText(text)) << text;
  const std::string sixteen = "0." + std::string(16, '0');
  const char* invalid[] = {"0.", "0.00E", "0.00E+", "0.00E+0000", "0.00x", "00", "", "0.00E-00"};
  for (const char* text : invalid) EXPECT_FALSE(OoFormat::IsValidText(text)) << text;
  EXPECT_FALSE(OoFormat::IsValidText(sixteen));
}

// The second number is the count of significant digits wanted: 12.3 with 4 has two before the
// point and so gets 4 - 2 = 2 decimals. 1234.5 with 3 has too many whole digits and turns
// scientific with 2 decimals. Zero and missing values get all n as decimals.
TEST_F(OoFormatTest, FitToValue) {
  struct Case {
    double x;
    int n;
    int digits;
    int style;
  } cases[] = {
      {1234.5, 3, 2, 1},   {12.3, 4, 2, 0}, {0.0, 6, 6, 0},     {-12.3, 4, 2, 0},         {0.5, 3, 3, 0},
      {0.000012, 3, 5, 1}, {1.0, 3, 3, 0},  {99999.0, 6, 1, 0}, {kMissingValue, 3, 3, 0},
  };
  for (const Case& c : cases) {
    OoFormat format(9, 9);
    const OoFormat& result = format.FitToValue(c.x, c.n);
    // The call answers the object itself, so it can be chained.
    EXPECT_EQ(&result, &format);
    EXPECT_EQ(format.GetDigits(), c.digits) << c.x;
    EXPECT_EQ(format.GetStyle(), c.style) << c.x;
  }
}

TEST_F(OoFormatTest, AddDigits) {
  OoFormat fixed(3, 0);
  // 3 - 5 stops at 0 and the shortfall is forgotten: adding 4 next gives 4, not 2.
  fixed.AddDigits(-5);
  EXPECT_EQ(fixed, OoFormat(0, 0));
  fixed.AddDigits(4);
  EXPECT_EQ(fixed, OoFormat(4, 0));
  OoFormat scientific(2, 16);
  scientific.AddDigits(1);
  EXPECT_EQ(scientific, OoFormat(3, 16));
  OoFormat general = OoFormat::General();
  // Special styles keep their digits, since there the digits are not a plain count of decimals.
  general.AddDigits(-5);
  EXPECT_EQ(general, OoFormat::General());
  OoFormat automatic(2, 18);
  automatic.AddDigits(3);
  EXPECT_EQ(automatic, OoFormat(2, 18));
}

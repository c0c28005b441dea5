/*
 * Checks how the decimal point, digit grouping and argument separator follow the locale in
 * streams, in the expression parser and in formulas converted between locales. Two process-wide
 * settings are involved: the global locale, which is pushed and popped through holders, and the
 * chosen locale, which is the other side of each formula conversion. The fixture sets both to the
 * classic locale before a test and puts the earlier ones back afterwards. Most locales are
 * assembled from a punctuation facet, and one test needs an installed German locale and skips
 * itself without it.
 */
#include "foundation/text/LocalePunctuation.h"
#include "foundation/values/OoFormat.h"
#include "foundation/runtime/OoMuParser.h"
#include "foundation/text/StringUtils.h"
#include "testsupport/process/ScopedEnv.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

using testsupport::ScopedEnv;

namespace {

// Locales built from a numpunct facet, so no installed system locale is needed.
std::locale DecimalComma(char groupingSize = 0) {
  // std::locale counts references to its facets, so the new facet is handed over and not deleted
  // here. A grouping size of 0 means no grouping.
  return std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.', groupingSize));
}

// Its group separator is also the default argument separator of Evaluate, the clash that the
// parser test needs.
std::locale GroupedPoint() { return std::locale(std::locale::classic(), new vqx::LocalePunctuation('.', ',', 3)); }

char DecimalPointOf(const std::locale& locale) { return std::use_facet<std::numpunct<char>>(locale).decimal_point(); }

// Each call builds a new parser, so it works under the global locale of that moment. Where ',' is
// the decimal point, callers pass ';' to keep arguments apart from decimals.
double Evaluate(const std::string& formula, char argumentSeparator = ',') {
  OoMuParser parser;
  parser.SetArgSep(argumentSeparator);
  parser.SetExpr(formula);
  return parser.Eval();
}

class LocalePunctuationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A default-constructed std::locale is a copy of the current global one, so it must be taken
    // before the classic locale is installed.
    savedGlobal = std::locale();
    savedChosen = GetChosenLocale();
    InstallGlobalLocale(std::locale::classic());
    SetChosenLocale(std::locale::classic());
  }
  void TearDown() override {
    InstallGlobalLocale(savedGlobal);
    SetChosenLocale(savedChosen);
  }
  std::locale savedGlobal;
  std::locale savedChosen;
};

}  // namespace

// ---------------------------------------------------------------- facet

TEST_F(LocalePunctuationTest, FacetWritesItsPunctuation) {
  struct Case {
    char point, separator, grouping;
    const char* text;
  };
  // The grouping is a plain count, not a digit character: 2 splits 1234567 from the right into 1
  // 23 45 67.
  const Case cases[] = {{',', '.', 0, "1234567,5"},
                        {',', '.', 3, "1.234.567,5"},
                        {'.', ',', 3, "1,234,567.5"},
                        {'.', ' ', 2, "1 23 45 67.5"}};
  for (const Case& c : cases) {
    std::ostringstream out;
    out.imbue(std::locale(std::locale::classic(), new vqx::LocalePunctuation(c.point, c.separator, c.grouping)));
    out << std::fixed;
    out.precision(1);
    out << 1234567.5;
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST_F(LocalePunctuationTest, PunctuationLocaleNeverGroups) {
  const std::locale made = MakePunctuationLocale(DecimalComma(3));
  // A locale assembled from facets has no name, and the standard library reports that as "*".
  EXPECT_EQ(made.name(), "*");
  const auto& punctuation = std::use_facet<std::numpunct<char>>(made);
  EXPECT_EQ(punctuation.decimal_point(), ',');
  // The separator survives although grouping is switched off, so code that asks for it still gets
  // the source locale's character.
  EXPECT_EQ(punctuation.thousands_sep(), '.');
  EXPECT_EQ(punctuation.grouping(), "");
}

TEST_F(LocalePunctuationTest, NumberSamples) {
  EXPECT_EQ(FormatNumberSample(std::locale::classic()), "1234567.89");
  EXPECT_EQ(FormatNumberSample(DecimalComma()), "1234567,89");
  // Even a source locale that groups by three shows the sample without separators.
  EXPECT_EQ(FormatNumberSample(DecimalComma(3)), "1234567,89");
  EXPECT_EQ(FormatNumberSample(GroupedPoint()), "1234567.89");
}

TEST_F(LocalePunctuationTest, SystemLocaleEqualToCNeedsNoQuestion) {
  // LC_ALL overrides the other locale variables, so the outcome does not depend on the machine's
  // settings.
  ScopedEnv cLocale("LC_ALL", "C");
  EXPECT_FALSE(CheckSystemLocale());
}

// ---------------------------------------------------------------- push and pop

TEST_F(LocalePunctuationTest, PushingTheCurrentLocaleDoesNothing) {
  // A null holder means that nothing was installed, and popping null must then leave the locale
  // alone.
  OoLocaleHolder* holder = PushGlobalLocale("C");
  EXPECT_EQ(holder, nullptr);
  PopGlobalLocale(holder);
  EXPECT_EQ(std::locale().name(), "C");
  EXPECT_EQ(PushGlobalLocale(std::locale::classic()), nullptr);
}

TEST_F(LocalePunctuationTest, PushInstallsEverywhereAndPopRestores) {
  OoLocaleHolder* holder = PushGlobalLocale(DecimalComma());
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(DecimalPointOf(std::locale()), ',');
  EXPECT_EQ(DecimalPointOf(std::cout.getloc()), ',');
  EXPECT_EQ(DecimalPointOf(std::cerr.getloc()), ',');
  // The facet replaces only the narrow-character punctuation, so wide streams keep the classic
  // point.
  EXPECT_EQ(std::use_facet<std::numpunct<wchar_t>>(std::wcout.getloc()).decimal_point(), L'.');
  // The expression parser reads numbers with the pushed decimal point.
  EXPECT_DOUBLE_EQ(Evaluate("2,5*2", ';'), 5.0);

  // Holders nest and are popped in reverse order: removing the inner one brings back the decimal
  // comma, not the locale from before the test.
  OoLocaleHolder* inner = PushGlobalLocale("C");
  ASSERT_NE(inner, nullptr);
  EXPECT_DOUBLE_EQ(Evaluate("2.5*2"), 5.0);
  PopGlobalLocale(inner);
  EXPECT_DOUBLE_EQ(Evaluate("2,5*2", ';'), 5.0);

  PopGlobalLocale(holder);
  EXPECT_EQ(std::locale().name(), "C");
  EXPECT_EQ(DecimalPointOf(std::cout.getloc()), '.');
  EXPECT_DOUBLE_EQ(Evaluate("2.5*2"), 5.0);
}

TEST_F(LocalePunctuationTest, ParserKeepsItsArgumentSeparatorUnderGroupingLocales) {
  // A locale that groups with ',' must not make "max(1,2)" read as 12.
  InstallGlobalLocale(GroupedPoint());
  EXPECT_DOUBLE_EQ(Evaluate("max(1,2)"), 2.0);
  // A decimal-comma locale grouping with '.' lets the parser read grouped numbers.
  InstallGlobalLocale(DecimalComma(3));
  // The text 1.000,5 reads as 1000.5, and adding 1 gives 1001.5.
  EXPECT_DOUBLE_EQ(Evaluate("1.000,5+1", ';'), 1001.5);
  EXPECT_DOUBLE_EQ(Evaluate("max(1;2)", ';'), 2.0);
}

TEST_F(LocalePunctuationTest, UnknownLocaleNameThrowsAndChangesNothing) {
  // The name is rejected before anything is installed, so there is no holder to pop.
  EXPECT_THROW(PushGlobalLocale("xx_NOWHERE.NOPE"), std::runtime_error);
  EXPECT_EQ(std::locale().name(), "C");
}

TEST_F(LocalePunctuationTest, ScopePopsOnException) {
  try {
    // The scope is left through the exception, and its destructor runs before the handler, so the
    // check after the handler already sees the point again.
    OoGlobalLocaleScope scope(DecimalComma());
    EXPECT_EQ(DecimalPointOf(std::locale()), ',');
    throw std::runtime_error("file error");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(DecimalPointOf(std::locale()), '.');
}

// ---------------------------------------------------------------- chosen locale

TEST_F(LocalePunctuationTest, ChosenLocaleStartsAsCAndCanBeReplaced) {
  EXPECT_EQ(DecimalPointOf(GetChosenLocale()), '.');
  SetChosenLocale(DecimalComma());
  EXPECT_EQ(DecimalPointOf(GetChosenLocale()), ',');
}

// ---------------------------------------------------------------- formulas

TEST_F(LocalePunctuationTest, FormulasToADecimalCommaLocaleAndBack) {
  // The way back starts from the converted text. It can differ from the first text, because
  // numbers without an exponent are written anew and lose trailing zeros.
  struct Case {
    const char* pointText;
    const char* commaText;
    const char* backText;
  };
  // For example 2.0 turns into "2,", which still shows a decimal mark, and returns as 2; 0.50
  // becomes 0,5 and then 0.5.
  const Case cases[] = {
      {"2.5*A+f(1,2)", "2,5*A+f(1;2)", "2.5*A+f(1,2)"},
      {"2.0", "2,", "2"},
      {"12", "12", "12"},
      {"sin(0.50*A)+max(1.5,2.25)", "sin(0,5*A)+max(1,5;2,25)", "sin(0.5*A)+max(1.5,2.25)"},
      // Numbers with an exponent keep their digits and exponent.
      {"2.5e-4*B+1e-5", "2,5e-4*B+1e-5", "2.5e-4*B+1e-5"},
      {"1.25E+3/C", "1,25E+3/C", "1.25E+3/C"},
      // The parser gives up at ")": the numbers after it stay as written.
      {"3.5*A+(+)+4.5", "3,5*A+(+)+4.5", "3.5*A+(+)+4.5"},
      // A number the parser reads and then refuses is left alone too.
      {"1.5*x_2.5+0.5", "1,5*x_2.5+0.5", "1.5*x_2.5+0.5"},
  };
  const std::locale comma = DecimalComma();
  for (const Case& c : cases) {
    // The chosen locale is classic here, so this converts from point to comma, and the call below
    // converts back into it.
    const std::string converted = ConvertExpressionToLocale(c.pointText, comma);
    EXPECT_EQ(converted, c.commaText) << c.pointText;
    EXPECT_EQ(ConvertExpressionFromLocale(converted, comma), c.backText) << c.pointText;
  }
  EXPECT_EQ(std::locale().name(), "C");
}

TEST_F(LocalePunctuationTest, FormulasFromAFileIntoTheChosenLocale) {
  SetChosenLocale(DecimalComma());
  // With the comma locale chosen the roles are reversed: the argument names the file's
  // punctuation, and the result has the user's.
  EXPECT_EQ(ConvertExpressionFromLocale("0.75*A+pow(B,2)", std::locale::classic()), "0,75*A+pow(B;2)");
  EXPECT_EQ(ConvertExpressionToLocale("0,75*A+pow(B;2)", std::locale::classic()), "0.75*A+pow(B,2)");
  // The chosen locale's global counterpart is put back afterwards.
  EXPECT_EQ(std::locale().name(), "C");
}

TEST_F(LocalePunctuationTest, SameLocaleLeavesTheTextAlone) {
  // Equal locales return the text untouched: 1.50 keeps the zero that a real conversion would
  // drop.
  EXPECT_EQ(ConvertExpressionToLocale("1.50*A+f(1,2)", std::locale::classic()), "1.50*A+f(1,2)");
  const std::locale comma = DecimalComma();
  SetChosenLocale(comma);
  EXPECT_EQ(ConvertExpressionFromLocale("1,50*A", comma), "1,50*A");
}

TEST_F(LocalePunctuationTest, TargetGroupingNeverEntersAFormula) {
  // Grouping by three would turn 1234567.5 into 1.234.567,5; the formula must hold the plain
  // digits.
  SetChosenLocale(DecimalComma(3));
  EXPECT_EQ(ConvertExpressionFromLocale("1234567.5*A", std::locale::classic()), "1234567,5*A");
}

// The user's locale installed as the global locale leaves the C library's
// number format at "C": printf and strtod keep the decimal point that XML and
// the design files need, while the program's own formatting (OoFormat) shows
// the user's decimal comma.
TEST_F(LocalePunctuationTest, TheCLibraryNumberFormatStaysCUnderAGermanLocale) {
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  // std::locale::global with a named locale would also switch the C library's locale; the checks
  // below require that this call leaves its number format alone.
  InstallGlobalLocale(german);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(FormatXmlNumber(1.5), "1.5");
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", 1312.5);
  EXPECT_STREQ(buffer, "1312.5");
  // Under a decimal comma strtod would stop at the point and return 1312.
  EXPECT_EQ(std::strtod("1312.5", nullptr), 1312.5);
  OoFormat format;
  format.SetStyle(OoFormat::kFixed);
  format.SetDigits(1);
  // The chosen locale is still classic from SetUp, so the comma comes from the global locale
  // installed above. No group separator is added.
  EXPECT_EQ(format.Format(1312.5), "1312,5");
}

// The number punctuation of simulation equations: files hold them with a
// decimal point, typed texts follow the chosen locale, the expansion is made
// in the text's own punctuation and converted to the chosen one. Run under
// the real locale de_DE.UTF-8 (a decimal comma, "." grouping thousands) and
// under "C".
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/ResponseSimulation.h"
#include "xml/simulation/SimulationFiles.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/LocalePunctuation.h"
#include "model/space/OoModelSpace.h"
#include "numerics/ThreadRng.h"
#include "preferences/store/OoXmlMarkup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <filesystem>
#include <locale>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;
using testsupport::TempConfigFolder;

namespace {

std::optional<std::locale> GermanLocale() {
  try {
    return std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

#define SKIP_WITHOUT_GERMAN_LOCALE()                                                           \
  if (!GermanLocale()) {                                                                       \
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)"; \
  }

// The locale installed as the global one and made the chosen locale for the
// length of a test, as the program does when the user's own is preferred.
class ChosenLocaleScope {
 public:
  explicit ChosenLocaleScope(const std::locale& locale) : m_saved(GetChosenLocale()), m_global(locale) {
    SetChosenLocale(locale);
  }
  ~ChosenLocaleScope() { SetChosenLocale(m_saved); }
  ChosenLocaleScope(const ChosenLocaleScope&) = delete;
  ChosenLocaleScope& operator=(const ChosenLocaleScope&) = delete;

 private:
  std::locale m_saved;
  OoGlobalLocaleScope m_global;
};

// A file of that text in a fresh folder, removed afterwards.
class SimulationFile {
 public:
  SimulationFile(const std::string& name, const std::string& text) : m_path(Folder() / name) {
    testsupport::WriteFileBytes(m_path, text);
  }
  std::string Path() const { return m_path.string(); }
  std::string Sibling(const std::string& name) const { return (Folder() / name).string(); }

 private:
  std::filesystem::path Folder() const { return std::filesystem::path(m_folder.Root().string()); }

  TempConfigFolder m_folder{"vq10-sim-punct"};
  std::filesystem::path m_path;
};

// A categoric factor A of 3 levels, the equation with a group of two
// coefficients, and a Power transformation with lambda 0.5 and constant 0.
const char* const kCategoricSimx =
    "<VQXSimulation name=\"Groups\" creator=\"VQ10\">"
    "<factorInfo><factor type=\"Categoric\" noOfLevels=\"3\"/></factorInfo>"
    "<processCoding>Coded</processCoding><mixtureCoding>L_Pseudo</mixtureCoding>"
    "<equation>10 + {1.5,2}A</equation>"
    "<transform name=\"Power\"><arg>0.5</arg><arg>0</arg></transform>"
    "</VQXSimulation>";

// The same factor and terms in the legacy INI file.
const char* const kCategoricSim =
    "[Simulation]\n"
    "Creator=VQ10\n"
    "Factors=1\n"
    "[Factor]\n"
    "FactorType01=Categoric\n"
    "FactorLevels01=3\n"
    "[Model]\n"
    "NumTerms=2\n"
    "Term01=10\n"
    "Term02={1.5,2}A\n";

OoSimulation WithFactors(const std::vector<int>& types, const OoSortableArray<int>& levels) {
  OoSimulation s;
  s.SetFactorTypes(types, levels);
  return s;
}

// The equation element of a saved simulation file.
std::string SavedEquation(const std::string& path) {
  OoXmlMarkup doc(testsupport::ReadFileBytes(path));
  if (!doc.FindElem()) return "<no element>";
  if (!doc.FindChildElem("equation")) return "<no equation>";
  return doc.GetChildData();
}

// A number written with a decimal comma.
double CommaNumber(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || stop != text.data() + text.size()) throw std::invalid_argument(text);
  return value;
}

}  // namespace

// ---------------------------------------------------------------- files

TEST(SimulationPunctuation, ASimxFileKeepsItsPointAndTheExpansionTakesTheComma) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  MessageBoxRecorder boxes;
  const SimulationFile file("groups.simx", kCategoricSimx);
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationFile(s, file.Path(), nullptr)) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
  EXPECT_TRUE(boxes.Ids().empty());
  // "1.5" is one and a half, not 15 with a German thousands separator.
  EXPECT_EQ(s.mExpandedEquation, "10+1,5*A[1]+2*A[2]");
  EXPECT_EQ(s.mTransformParam1, 0.5);
  const std::string saved = file.Sibling("saved.simx");
  ASSERT_TRUE(s.SaveFile(saved));
  EXPECT_EQ(SavedEquation(saved), "10+1.5*A[1]+2*A[2]");
}

TEST(SimulationPunctuation, ASimxFileUnderTheCLocale) {
  MessageBoxRecorder boxes;
  const ChosenLocaleScope classic(std::locale::classic());
  const SimulationFile file("groups.simx", kCategoricSimx);
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationFile(s, file.Path(), nullptr));
  EXPECT_EQ(s.mExpandedEquation, "10+1.5*A[1]+2*A[2]");
  EXPECT_EQ(s.mTransformParam1, 0.5);
  EXPECT_EQ(s.mTransformParam2, 0.0);
}

// The element's numbers do not depend on the C library's number format
// either: a German LC_NUMERIC reads "0.5" with strtod as 0.
TEST(SimulationPunctuation, TransformArgumentsIgnoreTheCLibrarysNumberFormat) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  MessageBoxRecorder boxes;
  const SimulationFile file("groups.simx", kCategoricSimx);
  OoSimulation s;
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  const bool loaded = LoadSimulationFile(s, file.Path(), nullptr);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(s.mTransformKind, kTransformPower);
  EXPECT_EQ(s.mTransformParam1, 0.5);
  EXPECT_EQ(s.mTransformParam2, 0.0);
  EXPECT_EQ(s.mExpandedEquation, "10+1,5*A[1]+2*A[2]");
}

TEST(SimulationPunctuation, ASimFileIsReadWithItsPoint) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  MessageBoxRecorder boxes;
  const SimulationFile file("groups.sim", kCategoricSim);
  OoSimulation s;
  ASSERT_TRUE(LoadSimulationFile(s, file.Path(), nullptr));
  EXPECT_EQ(s.mExpandedEquation, "10+1,5*A[1]+2*A[2]");
}

// Loading runs under the "C" global locale while the chosen one has the
// decimal comma (as a script loads its files): the expansion in the chosen
// punctuation still passes the expression check.
TEST(SimulationPunctuation, TheEquationCheckReadsTheChosenPunctuation) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  const OoGlobalLocaleScope fileLocale("C");
  MessageBoxRecorder boxes;
  OoXmlMarkup doc(
      "<VQXSimulation><factorInfo><factor type=\"Numeric\"/></factorInfo>"
      "<equation>10 + 1.5A + max(A, 0.25)</equation></VQXSimulation>");
  OoSimulation s;
  ASSERT_TRUE(s.ReadXml(doc, nullptr, false)) << (boxes.Texts().empty() ? "" : boxes.Texts()[0]);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(s.mExpandedEquation, "10+1,5*A+max(A;0,25)");
}

// ---------------------------------------------------------------- typed texts

TEST(SimulationPunctuation, TypedTextsUnderADecimalComma) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  struct Case {
    int type;
    int levels;
    std::string text;
    std::string expanded;
  };
  const Case cases[] = {
      {kFactorCategoric, 3, "{1,5;2}A", "1,5*A[1]+2*A[2]"},
      {kFactorCategoric, 3, "{1,5|2}A", "1,5*A[1]+2*A[2]"},
      {kFactorCategoric, 3, "{1,5 2}A", "1,5*A[1]+2*A[2]"},
      {kFactorCategoric, 3, "{1,5\t2}A", "1,5*A[1]+2*A[2]"},
      {kFactorCategoric, 3, "10 + { 1,5 ; 2 }A", "10+1,5*A[1]+2*A[2]"},
      // "%G": six significant digits, an upper-case exponent below 1E-04
      // and from 1E+06 on.
      {kFactorCategoric, 3, "{0,0000015;1234567}A", "1,5E-06*A[1]+1,23457E+06*A[2]"},
      {kFactorCategoric, 3, "{-2,5;123456,7}A", "-2,5*A[1]+123457*A[2]"},
      {kFactorNumeric, 2, "2,5A", "2,5*A"},
      {kFactorNumeric, 2, "A[2,5]", "A[2,5]"},
  };
  for (const Case& c : cases) {
    OoSimulation s = WithFactors({c.type}, OoSortableArray<int>{c.levels});
    ASSERT_NO_THROW(s.StoreEquationText(c.text)) << c.text;
    EXPECT_EQ(s.mExpandedEquation, c.expanded) << c.text;
  }
  // A comma is the decimal separator: it cannot separate coefficients, and a
  // point is no decimal separator.
  const std::pair<const char*, const char*> unreadable[] = {
      {"{1,5,2}A", "{1,5,2}"}, {"{1.5;2}A", "{1.5;2}"}, {"{x;2}A", "{x;2}"}};
  for (const auto& [text, group] : unreadable) {
    OoSimulation s = WithFactors({kFactorCategoric}, OoSortableArray<int>{3});
    try {
      s.StoreEquationText(text);
      ADD_FAILURE() << text << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Found non-number inside braces in '" + std::string(group) + "'") << text;
    }
  }
  OoSimulation s = WithFactors({kFactorCategoric}, OoSortableArray<int>{3});
  try {
    s.StoreEquationText("A[x]");
    ADD_FAILURE() << "A[x] was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "Found non-integer inside brackets in 'A[x]'");
  }
}

TEST(SimulationPunctuation, TypedTextsUnderTheCLocale) {
  const ChosenLocaleScope classic(std::locale::classic());
  struct Case {
    std::string text;
    std::string expanded;
  };
  const Case cases[] = {
      {"{1.5,2}A", "1.5*A[1]+2*A[2]"},
      {"{1.5|2}A", "1.5*A[1]+2*A[2]"},
      {"{0.0000015,1234567}A", "1.5E-06*A[1]+1.23457E+06*A[2]"},
  };
  for (const Case& c : cases) {
    OoSimulation s = WithFactors({kFactorCategoric}, OoSortableArray<int>{3});
    ASSERT_NO_THROW(s.StoreEquationText(c.text)) << c.text;
    EXPECT_EQ(s.mExpandedEquation, c.expanded) << c.text;
  }
  OoSimulation s = WithFactors({kFactorCategoric}, OoSortableArray<int>{3});
  EXPECT_THROW(s.StoreEquationText("{1;2}A"), std::runtime_error);
  EXPECT_THROW(s.StoreEquationText("A[2,5]"), std::runtime_error);
}

TEST(SimulationPunctuation, ExpandingTakesTheTextsDecimalPoint) {
  // The same equation in either punctuation, whatever the global locale.
  EXPECT_EQ(ExpandSimulationEquation({2, 1}, "{1,5;2}AB + 0,5B", ','), "1,5*A[1]*B[1]+2*A[2]*B[1]+0,5*B");
  EXPECT_EQ(ExpandSimulationEquation({2, 1}, "{1.5,2}AB + 0.5B", '.'), "1.5*A[1]*B[1]+2*A[2]*B[1]+0.5*B");
  EXPECT_EQ(CoefficientSeparator(','), ';');
  EXPECT_EQ(CoefficientSeparator('.'), ',');
}

// A typed equation under the decimal comma is what the expression model
// reads: 10 + 2.5A at A = -1 and 1 is 7.5 and 12.5.
TEST(SimulationPunctuation, ATypedEquationSimulatesUnderADecimalComma) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  MessageBoxRecorder boxes;
  OoDesign d;
  DesignBuilder(d).Rows({{-1}, {1}}).Responses(1).Build();
  OoSimulation s = WithFactors({kFactorNumeric}, OoSortableArray<int>{2});
  s.SetCoding(kCodingCoded, kCodingLPseudo);
  s.SetEquationMode(true);
  s.StoreEquationText("10 + 2,5A");
  ASSERT_TRUE(SimulateResponseData(s, d, 0, true));
  const OoFloatArray& values = d.GetResponse(0)->RunValues();
  EXPECT_EQ(std::vector<double>(values.begin(), values.end()), (std::vector<double>{7.5, 12.5}));
  EXPECT_TRUE(boxes.Ids().empty());
}

// ---------------------------------------------------------------- random model

TEST(SimulationPunctuation, RandomModelsUnderADecimalCommaReadBack) {
  SKIP_WITHOUT_GERMAN_LOCALE();
  const ChosenLocaleScope german(*GermanLocale());
  OoDesign d;
  DesignBuilder(d).Numeric(1).Categoric(1, 3).Build();
  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, true);
  const OoModelSpace space(factors);
  SeedThreadRng(11);
  static const std::regex kGroup(R"(\{([0-9]+(?:,[0-9]+)?);([0-9]+(?:,[0-9]+)?)\})");
  for (int trial = 0; trial < 20; ++trial) {
    const OoSimulation s = MakeRandomSimulation(space);
    ASSERT_TRUE(s.HasEquation()) << s.mEquationText;
    OoSimulation typed = WithFactors(s.mFactorTypes, s.mFactorLevels);
    EXPECT_NO_THROW(typed.StoreEquationText(s.mEquationText)) << s.mEquationText;
    // Every group: two coefficients from 1 to 10, separated by ";".
    int groups = 0;
    for (std::size_t at = s.mEquationText.find('{'); at != std::string::npos; at = s.mEquationText.find('{', at + 1)) {
      const std::string group = s.mEquationText.substr(at, s.mEquationText.find('}', at) + 1 - at);
      std::smatch m;
      ASSERT_TRUE(std::regex_match(group, m, kGroup)) << s.mEquationText;
      for (int k : {1, 2}) {
        EXPECT_GE(CommaNumber(m[k]), 1.0) << group;
        EXPECT_LE(CommaNumber(m[k]), 10.0) << group;
      }
      ++groups;
    }
    EXPECT_GT(groups, 0) << s.mEquationText;
  }
}

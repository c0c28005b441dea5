// The quick start run under a German locale (decimal comma): every XML file
// it writes, the design file among them, keeps the decimal point, and its
// numbers read back to the values worked by hand. A simulation file read by
// a script whose user prefers that locale keeps its numbers too.
#include "testsupport/process/ScopedEnv.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <locale>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

using program_test::ProgramTest;
namespace fs = std::filesystem;

}  // namespace

TEST_F(ProgramTest, UnderAGermanLocaleTheQuickStartWritesDecimalPoints) {
  try {
    static_cast<void>(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  const testsupport::ScopedEnv lang("LANG", "de_DE.UTF-8");
  const testsupport::ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  CopyQuickStart();
  const testsupport::ProgramRun run = Vq10({"-randoff", "quickstart.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("quickstart.log");

  // An attribute or element value that is a number with a decimal comma.
  const std::regex comma(R"((="|>)-?[0-9]+,[0-9]+("|<))");
  for (const char* name : {"anova.xml", "diagnostics.xml", "optimum.xml", "factorial-runs.vqpx"}) {
    const std::string text = ReadFile(name);
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_FALSE(std::regex_search(text, comma)) << name;
  }
  pugi::xml_document anova;
  ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str()));
  // The model row of the fit worked in EndToEndTest: 1312.5 on 4 df, F 196.875.
  EXPECT_EQ(anova.select_node("//anovaRow[@name='Model']").node().attribute("sumSquares").as_double(NAN), 1312.5);
  EXPECT_EQ(anova.select_node("//anovaRow[@name='Model']").node().attribute("fValue").as_double(NAN), 196.875);
}

// The quick-start 2^3 simulated from a simulation file by a script, the
// user's decimal-comma locale preferred: the equation max(10, 9.5) = 10 (a
// decimal and an argument separator, which the chosen punctuation writes as
// "max(10;9,5)") under the inverse of Power (lambda 0.5, constant 0) is
// 10^(1 / 0.5) = 100 at every run, and the exported design writes its
// numbers with a point.
TEST_F(ProgramTest, UnderAPreferredGermanLocaleASimulationFileKeepsItsNumbers) {
  try {
    static_cast<void>(std::locale("de_DE.UTF-8"));
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
  }
  const testsupport::ScopedEnv lang("LANG", "de_DE.UTF-8");
  const testsupport::ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  fs::create_directories(PathOf("config/vqx"));
  WriteFile("config/vqx/vqx.conf",
            "<VQXPreferenceDoc><customerData><preference key=\"UsePreferredLocale\">1</preference>"
            "<preference key=\"CheckLocale\">0</preference></customerData></VQXPreferenceDoc>");
  fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", PathOf("factorial.vqpx"));
  WriteFile(
      "power.simx",
      "<VQXSimulation name=\"Power\" creator=\"VQ10\"><processCoding>Coded</processCoding>"
      "<mixtureCoding>L_Pseudo</mixtureCoding><equation>max(10, 9.5)</equation><stdDev>0</stdDev><sigDig>4</sigDig>"
      "<transform name=\"Power\"><arg>0.5</arg><arg>0</arg></transform></VQXSimulation>");
  WriteScript("power.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n"
              "<scriptLine command=\"SimulateResponse\" integerArg=\"1\"><fileName>power.simx</fileName>"
              "</scriptLine>\n"
              "<scriptLine command=\"ExportDesign\" stringArg=\"powered\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-randoff", "power.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  const std::string text = ReadFile("powered.vqpx");
  const std::regex comma(R"((="|>)-?[0-9]+,[0-9]+("|<))");
  EXPECT_FALSE(std::regex_search(text, comma)) << text;
  pugi::xml_document design;
  ASSERT_TRUE(design.load_file(PathOf("powered.vqpx").c_str()));
  int runs = 0;
  for (const pugi::xml_node& r : design.document_element().children("run")) {
    EXPECT_EQ(r.child("resVal").text().as_double(NAN), 100.0) << runs;
    ++runs;
  }
  EXPECT_EQ(runs, 8);
}

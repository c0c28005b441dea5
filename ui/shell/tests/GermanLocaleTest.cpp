// The quick start run under a German locale (decimal comma): every XML file
// it writes, the design file among them, keeps the decimal point, and its
// numbers read back to the values worked by hand.
#include "testsupport/ScopedEnv.h"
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
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
    fs::copy_file(entry.path(), PathOf(entry.path().filename().string()));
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

// The quick-start factorial through the built program with its design saved
// as a binary file and opened again: the analysis of the reopened study is
// that of the XML file.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

std::string Line(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                 const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  return line + (children.empty() ? "/>\n" : ">" + children + "</scriptLine>\n");
}

double Number(const pugi::xml_document& doc, const std::string& path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path.c_str());
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

class BinaryDesignProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", PathOf("factorial.vqpx"));
  }
  // The quick-start study exported under the name and opened from it, then
  // fitted by A + B + C + AC.
  std::string Script(const std::string& name) const {
    return Line("BuildDesign", "factorial.vqpx") +
           Line("SimulateResponse", "", 1,
                "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>") +
           Line("ExportDesign", name) + Line("OpenDesignFile", name) + Line("SetResponseModel", "A+B+C+AC") +
           Line("ResponseAnalysisSelectionType", "Manual") + Line("AnalyzeResponse", "", 1) +
           Line("ExportAnova", "anova.xml") + Line("EndSession");
  }
};

}  // namespace

// A + B + C + AC over the equation's 8 runs: the coefficients are the
// equation's (the contrasts over 8), and what the model leaves out, 0.75AB +
// 0.25ABC, is the residual: 8 x (0.75^2 + 0.25^2) = 5 on 8 - 5 = 3 df.
TEST_F(BinaryDesignProgramTest, QuickStartAnalysisSurvivesEachBinaryFormat) {
  for (const char* name : {"runs.vq8", "runs.vq7", "runs.vq6"}) {
    SCOPED_TRACE(name);
    fs::remove(PathOf("anova.xml"));
    WriteScript("binary.xml", Script(name), "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "binary.xml"});
    const std::string log = ReadFile("script.log");
    ASSERT_EQ(run.exitStatus, 0) << run.err << log;
    EXPECT_FALSE(Contains(log, "Command failed!")) << log;
    pugi::xml_document anova;
    ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str(), pugi::parse_default | pugi::parse_doctype));
    // The binary file names each unnamed factor by its letter: rows "A-A".
    const std::pair<const char*, double> coefficients[] = {
        {"Intercept", 64.25}, {"A-A", 11.5}, {"B-B", -2.5}, {"C-C", 0.75}, {"AC", 5.0}};
    for (const auto& [term, value] : coefficients)
      EXPECT_NEAR(Number(anova, std::string("//coefEstRow[@name='") + term + "']", "coefEst"), value, 1e-9) << term;
    EXPECT_NEAR(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), 8 * (0.75 * 0.75 + 0.25 * 0.25), 1e-9);
    EXPECT_EQ(Number(anova, "//anovaRow[@name='Residual']", "degF"), 3.0);
  }
}

TEST_F(BinaryDesignProgramTest, TruncatedBinaryFileEndsTheScript) {
  WriteScript("save.xml",
              Line("BuildDesign", "factorial.vqpx") + Line("ExportDesign", "runs.vq8") + Line("EndSession"));
  ASSERT_EQ(Vq10({"-ut", "save.xml"}).exitStatus, 0) << ReadFile("script.log");
  const std::string whole = ReadFile("runs.vq8");
  ASSERT_GT(whole.size(), 200U);
  WriteFile("cut.vq8", whole.substr(0, whole.size() / 2));
  WriteScript("open.xml", Line("OpenDesignFile", "cut.vq8") + Line("EndSession"), "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err << ReadFile("script.log");
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
}

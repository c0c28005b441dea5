// The fit summary and coefficients exports as a user runs them: a saved design
// file of the 3^2 design with two more centre points, a script that fits the
// quadratic and exports the fit summary, the coefficients table and the
// analysis, and the files it leaves.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

std::string ScriptLine(const std::string& command, const std::string& argument = "") {
  return "<scriptLine command=\"" + command + "\"" + (argument.empty() ? "" : " stringArg=\"" + argument + "\"") +
         "/>\n";
}

void WriteReferenceDesign(const std::string& path) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
      .Responses(1)
      .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
      .Blocks(1)
      .Build();
  design.GetResponse(0)->SetName("Yield");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

void WriteFactorialDesign(const std::string& path) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {1.0, 3.0, 4.0, 7.0})
      .Blocks(1)
      .Build();
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

// The tab-separated row of fs.txt whose first cell is the source.
std::vector<std::string> Row(const std::string& text, const std::string& source) {
  for (const std::string& line : testsupport::SplitReportLines(text)) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    if (!cells.empty() && cells[0] == source) return cells;
  }
  return {};
}

}  // namespace

// R: anova(lm(y ~ A + B), lm(y ~ A + B + A:B)) gives the 2FI step 0.0625 on 1
// df, F 0.0055962, p 0.9425; the quadratic step 77.30998 on 2 df, F 222.75.
TEST_F(ProgramTest, FitSummaryCoefficientsAndAnalysisExports) {
  WriteReferenceDesign(PathOf("reference.vqpx").string());
  WriteScript("export.xml",
              ScriptLine("OpenDesignFile", "reference.vqpx") + ScriptLine("SetResponseModel", "A B AB A^2 B^2") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n" +
                  ScriptLine("ExportFitSummary", "fs.txt") + ScriptLine("ExportFitSummary", "fs.xml") +
                  ScriptLine("ExportCoefTable", "coef.xml") + ScriptLine("ExportAnalysis", "an.txt") +
                  ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  const std::string text = ReadFile("fs.txt");
  const std::vector<std::string> step = Row(text, "2FI vs Linear");
  ASSERT_EQ(step.size(), 6u) << text;
  EXPECT_NEAR(std::stod(step[1]), 0.0625, 1e-9);
  EXPECT_EQ(step[2], "1");
  EXPECT_NEAR(std::stod(step[4]), 0.0055962, 5e-7);
  EXPECT_NEAR(std::stod(step[5]), 0.9425, 5e-5);
  const std::vector<std::string> quadratic = Row(text, "Quadratic vs 2FI");
  ASSERT_GE(quadratic.size(), 7u) << text;
  EXPECT_NEAR(std::stod(quadratic[4]), 222.75, 5e-3);
  EXPECT_EQ(quadratic[6], "Suggested");

  pugi::xml_document fs;
  ASSERT_TRUE(fs.load_file(PathOf("fs.xml").c_str()));
  EXPECT_STREQ(fs.document_element().name(), "fitSummaryReport");

  pugi::xml_document coef;
  ASSERT_TRUE(coef.load_file(PathOf("coef.xml").c_str()));
  EXPECT_STREQ(coef.document_element().name(), "coefTableLayout");
  EXPECT_STREQ(coef.select_node("//coefTable").node().attribute("coefTableType").value(), "Combined");
  EXPECT_EQ(coef.select_nodes("//coefTableResponse").size(), 1u);
  // R summary.lm: B 0.75, p 0.006956267.
  const pugi::xml_node b = coef.select_node("//modelTerm[@coefficientName='B']").node();
  EXPECT_NEAR(b.attribute("coefficient").as_double(), 0.75, 1e-9);
  EXPECT_NEAR(b.attribute("pValue").as_double(), 0.006956267, 1e-9);

  // The analysis export is XML whatever the extension: the fit summary, then the ANOVA.
  const std::string analysis = ReadFile("an.txt");
  pugi::xml_document an;
  ASSERT_TRUE(an.load_string(analysis.c_str()));
  EXPECT_STREQ(an.document_element().name(), "analysisReport");
  const pugi::xml_node first = an.document_element().first_child();
  EXPECT_STREQ(first.name(), "fitSummaryReport");
  EXPECT_STREQ(first.next_sibling().name(), "anovaReport");
}

TEST_F(ProgramTest, FitSummaryOfAFactorialAndAnUnwritableTarget) {
  WriteFactorialDesign(PathOf("factorial.vqpx").string());
  WriteReferenceDesign(PathOf("reference.vqpx").string());
  WriteScript("export.xml",
              ScriptLine("OpenDesignFile", "factorial.vqpx") +
                  "<scriptLine command=\"SetAnalysisType\"><analysisType>Factorial</analysisType></scriptLine>\n" +
                  ScriptLine("ExportFitSummary", "factorial.txt") + ScriptLine("OpenDesignFile", "reference.vqpx") +
                  ScriptLine("ExportFitSummary", "missing/fs.txt") + ScriptLine("ExportFitSummary", "fs.txt") +
                  ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  // The factorial's export and the unwritable target failed.
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_FALSE(program_test::Contains(log, "Command not available.")) << log;
  EXPECT_TRUE(Contains(run.err, "Can't write to ")) << run.err;
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_FALSE(std::filesystem::exists(PathOf("factorial.txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
  // Without a fitted model the fit summary is computed for the export.
  EXPECT_FALSE(Row(ReadFile("fs.txt"), "2FI vs Linear").empty()) << ReadFile("fs.txt") << log;
}

// A factorial analysis has an effects list, not a fit summary: the export
// fails, says why in the user's words, and leaves no file; the run counts it
// as a failure.
TEST_F(ProgramTest, FitSummaryOfAFactorialAnalysisFailsAndSaysWhy) {
  WriteFactorialDesign(PathOf("factorial.vqpx").string());
  WriteScript("export.xml",
              ScriptLine("OpenDesignFile", "factorial.vqpx") +
                  "<scriptLine command=\"SetAnalysisType\"><analysisType>Factorial</analysisType></scriptLine>\n" +
                  ScriptLine("ExportFitSummary", "factorial.txt") + ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_NE(log.find("Command failed!", log.find("Executing ExportFitSummary")), std::string::npos) << log;
  EXPECT_TRUE(Contains(run.err, "ExportFitSummary: Cannot analyze response. A factorial analysis has no fit summary;"))
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("factorial.txt")));
}

// The power report of a planned build and the evaluation's statistics as a
// user gets them: a 2^4 factorial description built by a script, its
// response power report and its evaluation for the main effects.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

// Four factors at -1 and 1 and the response Y; the script builds the 16 runs.
const char* const kFourFactorDescription = R"(<!DOCTYPE VQXXMLDoc SYSTEM "VQXXMLDoc.DTD">
<VQXXMLDoc name="factorial4.vqpx" creator="VQ10" version="10.0.7.0">
  <designInfo studyType="Factorial" studySubType="Randomized" designType="Factorial2" noOfRuns="0" noOfFactors="4" noOfResponses="1" />
  <blockInfo />
  <factorInfo>
    <factor id="A" name="" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="B" name="" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="C" name="" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
    <factor id="D" name="" unit="" type="Numeric"><numeric format="General" low="-1" high="1" stdDev="0" /></factor>
  </factorInfo>
  <constraintInfo />
  <responseInfo>
    <response id="1" name="Y" unit="" type="Normal" format="General" modelBase="Polynomial" stdDevSource="ANOVA" stdDev="0" />
  </responseInfo>
  <designModel terms="0" />
  <optimization models="0" />
  <buildInfo />
</VQXXMLDoc>
)";

// The cells of the tab-delimited line whose first cell is label.
std::vector<std::string> RowCells(const std::string& text, const std::string& label) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      cells.push_back(line.substr(from, tab - from));
    cells.push_back(line.substr(from));
    if (!cells.empty() && cells.front() == label) return cells;
    start = end + 1;
  }
  return {};
}

}  // namespace

// Power of a main effect of the 2^4 at signal/noise 2 (the default delta 2
// and sigma 1), alpha 0.05, 11 residual df: the coefficient is delta/2 = 1
// and its variance sigma^2/16, so the noncentrality is 16 (1^2 / (1/16)).
// R: pf(qf(0.95, 1, 11), 1, 11, 16, lower.tail = FALSE) = 0.9527276.
TEST_F(ProgramTest, BuildPowerReportOfAFourFactorFactorial) {
  { std::ofstream(PathOf("factorial4.vqpx")) << kFourFactorDescription; }
  WriteScript("power.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial4.vqpx\"/>\n"
              "<scriptLine command=\"ExportBuildPower\"><outputFileName>power.xml"
              "</outputFileName><model>A+B+C+D</model><varianceRatio>1</varianceRatio></scriptLine>\n"
              "<scriptLine command=\"ExportEvaluation\" stringArg=\"eval.txt\"><model>A+B+C+D</model></scriptLine>\n"
              "<scriptLine command=\"ExportEvaluation\" stringArg=\"eval.html\"><model>A+B+C+D</model></scriptLine>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "power.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  EXPECT_FALSE(Contains(ReadFile("script.log"), "Command not available."));

  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(PathOf("power.xml").c_str())) << ReadFile("power.xml");
  EXPECT_STREQ(xml.document_element().name(), "evaluationReport");
  const pugi::xpath_node_set rows = xml.select_nodes("//evalPowRow");
  ASSERT_EQ(rows.size(), 4u) << ReadFile("power.xml");
  const char* const names[] = {"A", "B", "C", "D"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const pugi::xml_node row = rows[i].node();
    EXPECT_STREQ(row.attribute("termName").as_string(), names[i]);
    EXPECT_NEAR(row.attribute("power").as_double(), 0.9527276, 5e-7) << ReadFile("power.xml");
  }

  // 16 runs, 4 model df, 11 residual df, no replicates.
  const std::string text = ReadFile("eval.txt");
  const std::pair<const char*, const char*> df[] = {{"Model         ", "4"},
                                                    {"Residuals   ", "11"},
                                                    {"  Lack of Fit", "11"},
                                                    {"  Pure Error ", "0"},
                                                    {"Corr Total   ", "15"}};
  for (const auto& [label, value] : df) {
    const std::vector<std::string> cells = RowCells(text, label);
    ASSERT_GE(cells.size(), 2u) << label << "\n" << text;
    EXPECT_EQ(cells[1], value) << label;
  }
  // The cells' own texts show in the HTML form.
  EXPECT_TRUE(Contains(ReadFile("eval.html"), "95.3 %")) << ReadFile("eval.html");
}

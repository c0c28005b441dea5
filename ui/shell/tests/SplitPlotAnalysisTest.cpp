// The mixed-model analysis of a split-plot response as a user runs it: a
// saved design file of six whole plots of the hard-to-change A, a script that
// fits A + B + AB by REML or ML and exports the design and the diagnostics,
// and what the written files say.
#include "design/object/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignBase.h"
#include "document/OoFileName.h"
#include "document/XmlDesignDocument.h"
#include "factors/FactorTypes.h"
#include "factors/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

std::string ScriptLine(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                       const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (children.empty()) return line + "/>\n";
  return line + ">" + children + "</scriptLine>\n";
}

// Whole plots of two runs, A = -1, +1, ... by plot, B = -1 then +1 within.
void WriteSplitPlotDesign(const std::string& path) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 12; ++r) rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, r % 2 == 0 ? -1.0 : 1.0});
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9, 9.8, 12.1, 14.9, 17.0})
      .Blocks(1)
      .Build();
  design.randomizationKind = kSplitPlotRuns;
  design.GetFactor(0)->changeClass = kChangeClassHard;
  for (int r = 0; r < 12; ++r) design.SetRunGroup(r, r / 2 + 1);
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

pugi::xml_document LoadXml(const std::string& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  return doc;
}

}  // namespace

// R (nlme): lme(y ~ A*B, random = ~1|wp) by REML gives the components
// 0.543333 and 0.0866667 (total 0.63, s = 0.793725) and the coefficients
// 13.416667, 1.733333, 1.133333, -0.05; by ML 0.362222 and 0.0577778 (total
// 0.42, s = 0.648074) and the same coefficients. diag(X Phi X' V^-1) = 1/3 at
// every run of the balanced plot.
TEST_F(ProgramTest, SplitPlotResponseIsFittedByRemlOrMl) {
  const struct {
    const char* children;
    const char* method;
    double stdDev;
  } cases[] = {{"", "REML", 0.793725},
               {"<scriptData><estimateMethod>ML</estimateMethod></scriptData>", "ML", 0.648074}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    WriteSplitPlotDesign(PathOf("splitplot.vqpx").string());
    WriteScript("analyse.xml",
                ScriptLine("OpenDesignFile", "splitplot.vqpx") + ScriptLine("SetResponseModel", "A+B+AB") +
                    ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                    ScriptLine("AnalyzeResponse", "", 1, c.children) + ScriptLine("ExportDesign", "fitted") +
                    ScriptLine("ExportDiagnostics", "diag.xml") + ScriptLine("EndSession"),
                "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

    const pugi::xml_document design = LoadXml(PathOf("fitted.vqpx").string());
    const pugi::xml_node model = design.select_node("//responseModel").node();
    ASSERT_TRUE(model);
    EXPECT_STREQ(model.attribute("estimateMethod").value(), c.method);
    // The hard-to-change A is written in lower case; the curvature term has
    // no coefficient.
    const std::map<std::string, double> expected = {
        {"Intercept", 13.416667}, {"a", 1.733333}, {"B", 1.133333}, {"aB", -0.05}};
    std::map<std::string, double> coefficients;
    for (const pugi::xpath_node& t : model.select_nodes(".//equationTerm[@coef]"))
      coefficients[t.node().attribute("term").value()] = t.node().attribute("coef").as_double(NAN);
    ASSERT_EQ(coefficients.size(), expected.size());
    for (const auto& [term, value] : expected) EXPECT_NEAR(coefficients[term], value, 1e-5) << term;
    const pugi::xml_node response = design.select_node("//responseInfo/response[@stdDev]").node();
    ASSERT_TRUE(response);
    EXPECT_NEAR(response.attribute("stdDev").as_double(NAN), c.stdDev, 2e-5);

    const pugi::xml_document diagnostics = LoadXml(PathOf("diag.xml").string());
    int runs = 0;
    for (const pugi::xpath_node& row : diagnostics.select_nodes("//case")) {
      ++runs;
      EXPECT_NEAR(row.node().attribute("leverage").as_double(NAN), 1.0 / 3.0, 1e-3);
    }
    EXPECT_EQ(runs, 12);
  }
}

// The mixed-model analysis of a split-plot response as a user runs it: a
// saved design file of six whole plots of the hard-to-change A, a script that
// fits A + B + AB by REML or ML and exports the design and the diagnostics,
// and what the written files say.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignBase.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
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

namespace {

// The attribute values of an element in document order.
std::vector<std::string> Values(const pugi::xml_node& node) {
  std::vector<std::string> values;
  for (const pugi::xml_attribute& a : node.attributes()) values.push_back(a.value());
  return values;
}

// The first row element of the kind whose first attribute is name.
pugi::xml_node RowNamed(const pugi::xml_node& root, const char* element, const std::string& name) {
  for (const pugi::xpath_node& row : root.select_nodes((std::string(".//") + element).c_str()))
    if (row.node().first_attribute() && name == row.node().first_attribute().value()) return row.node();
  return pugi::xml_node();
}

double At(const std::vector<std::string>& values, std::size_t i) {
  return i < values.size() ? std::strtod(values[i].c_str(), nullptr) : NAN;
}

}  // namespace

// R: summary(aov(y ~ A*B + Error(wp))) tests A against the whole-plot error
// on (1, 4): F 30.72727, p 0.005180; B and AB against the subplot error on
// (1, 4): F 177.84615, p 0.000183, and F 0.34615, p 0.587916 (pf). nlme::lme
// by REML: whole-plot variance 0.543333 and residual 0.086667; their standard
// errors from the inverse REML information 0.415966 and 0.061283; limits
// 0.543333 -/+ qnorm(0.975) 0.415966 and, with d = 2 (0.086667 / 0.061283)^2
// = 4, 4 0.086667 / qchisq(c(0.975, 0.025), 4).
TEST_F(ProgramTest, SplitPlotAnovaIsTheRemlReport) {
  WriteSplitPlotDesign(PathOf("splitplot.vqpx").string());
  WriteScript("anova.xml",
              ScriptLine("OpenDesignFile", "splitplot.vqpx") + ScriptLine("SetResponseModel", "A+B+AB") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") + ScriptLine("AnalyzeResponse", "", 1) +
                  ScriptLine("ExportAnova", "reml.xml") + ScriptLine("ExportAnalysis", "analysis.xml") +
                  ScriptLine("ExportAnova", "missing/reml.xml") + ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "anova.xml"});
  const std::string log = ReadFile("script.log");
  // Only the export into the missing folder failed.
  EXPECT_EQ(run.exitStatus, 1) << run.err << log;
  EXPECT_EQ(log.find("Command not available."), std::string::npos) << log;
  EXPECT_NE(run.err.find("Can't write to "), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));

  const pugi::xml_document anova = LoadXml(PathOf("reml.xml").string());
  const pugi::xml_node root = anova.document_element();
  ASSERT_STREQ(root.name(), "anovaReport") << ReadFile("reml.xml");
  EXPECT_STREQ(root.attribute("reportType").value(), "Detailed");

  const struct {
    const char* name;
    int df;
    double errorDf, f, p;
  } tests[] = {{"Whole-plot", 1, 4, 30.72727, 0.0051796},
               {"a", 1, 4, 30.72727, 0.0051796},
               // The joint subplot test of B and AB: F = (177.84615 + 0.34615) / 2
               // on (2, 4), p = (1 + 2 F / 4)^-2.
               {"Subplot", 2, 4, 89.09615, 0.0004820},
               {"B", 1, 4, 177.84615, 0.0001828},
               {"aB", 1, 4, 0.34615, 0.5879163}};
  for (const auto& t : tests) {
    const std::vector<std::string> row = Values(RowNamed(root, "anovaRow", t.name));
    ASSERT_EQ(row.size(), 5u) << t.name << ReadFile("reml.xml");
    EXPECT_EQ(row[1], std::to_string(t.df)) << t.name;
    EXPECT_NEAR(At(row, 2), t.errorDf, 1e-3) << t.name;
    EXPECT_NEAR(At(row, 3), t.f, 1e-3) << t.name;
    EXPECT_NEAR(At(row, 4), t.p, 1e-5) << t.name;
  }
  // A (written a: hard to change) is tested in the whole plots, B and AB in
  // the subplots.
  std::vector<std::string> order;
  for (const pugi::xpath_node& row : root.select_nodes(".//anovaRow[@degF]"))
    order.push_back(row.node().first_attribute().value());
  EXPECT_EQ(order, (std::vector<std::string>{"Whole-plot", "a", "Subplot", "B", "aB"}));

  const struct {
    const char* name;
    double v, s, low, high;
  } components[] = {{"Group", 0.543333, 0.415966, -0.271945, 1.358612},
                    {"Residual", 0.086667, 0.061283, 0.031110, 0.715635}};
  for (const auto& c : components) {
    const std::vector<std::string> row = Values(RowNamed(root, "anovaRow", c.name));
    ASSERT_EQ(row.size(), 5u) << c.name << ReadFile("reml.xml");
    EXPECT_NEAR(At(row, 1), c.v, 2e-5) << c.name;
    EXPECT_NEAR(At(row, 2), c.s, 2e-5) << c.name;
    EXPECT_NEAR(At(row, 3), c.low, 1e-4) << c.name;
    EXPECT_NEAR(At(row, 4), c.high, 1e-3) << c.name;
  }
  EXPECT_NEAR(At(Values(RowNamed(root, "anovaRow", "Total")), 1), 0.63, 2e-5);
  // -2 log-likelihood: R's logLik of the REML fit is -11.749647.
  EXPECT_NEAR(root.select_node(".//anovaSummary[@logLike]").node().attribute("logLike").as_double(NAN), 23.499294,
              1e-4);

  const std::map<std::string, double> coefficients = {
      {"Intercept", 13.416667}, {"a", 1.733333}, {"B", 1.133333}, {"aB", -0.05}};
  for (const auto& [name, b] : coefficients)
    EXPECT_NEAR(At(Values(RowNamed(root, "coefEstRow", name)), 1), b, 1e-5) << name;

  // The analysis export ends with the same report (the effects list before
  // it is empty: the mixed-model fit computed no effects).
  const pugi::xml_document analysis = LoadXml(PathOf("analysis.xml").string());
  const pugi::xml_node top = analysis.document_element();
  EXPECT_STREQ(top.name(), "analysisReport");
  const pugi::xml_node report = top.child("anovaReport");
  ASSERT_TRUE(report) << ReadFile("analysis.xml");
  EXPECT_TRUE(RowNamed(report, "anovaRow", "Group"));
  EXPECT_EQ(report, top.last_child());
}

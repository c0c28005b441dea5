// The NIST StRD linear regression sets (NIST Statistical Reference Datasets,
// public; the files in data/nist are NIST's, certified values in their
// headers) analysed as a user runs them: a design file of the data, a script
// that fits the set's model and exports the ANOVA with 15 significant digits,
// and the digits the export keeps of every certified value.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

// One certified set: its runs (the response first, then the predictors) and
// the certified parameter estimates B0, B1, ... with their standard
// deviations, the residual standard deviation, residual and regression sums
// of squares and R-squared.
struct NistSet {
  std::vector<double> y;
  std::vector<std::vector<double>> x;
  std::vector<double> parameters;
  std::vector<double> parameterSDs;
  double residualSD = NAN;
  double regressionSS = NAN;
  double residualSS = NAN;
  double rSquared = NAN;
};

NistSet ReadNistSet(const std::string& name) {
  std::ifstream in(std::string(VQ10_TEST_DATA) + "/nist/" + name + ".txt");
  NistSet set;
  std::string line;
  const std::regex parameter(R"(^\s+B(\d+)\s+(\S+)\s+(\S+)\s*$)");
  const std::regex anovaRow(R"(^(Regression|Residual)\s+\d+\s+(\S+))");
  const std::regex residualSD(R"(^\s+Standard Deviation\s+(\S+)\s*$)");
  const std::regex dataHeader(R"(^Data:\s+y\s)");
  bool data = false;
  while (std::getline(in, line)) {
    std::smatch m;
    if (data) {
      std::istringstream values(line);
      std::vector<double> row;
      double v = 0.0;
      while (values >> v) row.push_back(v);
      if (row.size() < 2) continue;
      set.y.push_back(row[0]);
      set.x.emplace_back(row.begin() + 1, row.end());
    } else if (std::regex_search(line, m, parameter)) {
      set.parameters.push_back(std::stod(m[2].str()));
      set.parameterSDs.push_back(std::stod(m[3].str()));
    } else if (std::regex_search(line, m, residualSD)) {
      set.residualSD = std::stod(m[1].str());
    } else if (std::regex_search(line, m, anovaRow)) {
      (m[1].str() == "Regression" ? set.regressionSS : set.residualSS) = std::stod(m[2].str());
    } else if (line.find("R-Squared") != std::string::npos) {
      set.rSquared = std::stod(line.substr(line.find_last_of(' ') + 1));
    } else if (std::regex_search(line, dataHeader)) {
      data = true;
    }
  }
  return set;
}

// Log relative error: the number of correct digits of x beside c.
double Digits(double x, double c) {
  if (x == c) return 15.0;
  if (c == 0.0) return std::min(15.0, -std::log10(std::fabs(x)));
  return std::min(15.0, -std::log10(std::fabs(x - c) / std::fabs(c)));
}

// The set as a response-surface design: one numeric factor per predictor
// over the predictor's range (A, B, ... in coded units), the response Y.
void WriteNistDesign(const std::string& path, const NistSet& set) {
  const std::size_t k = set.x[0].size();
  OoDesign design;
  testsupport::DesignBuilder builder(design);
  builder.Study(kStudyResponseSurface);
  for (std::size_t j = 0; j < k; ++j) {
    const auto [low, high] =
        std::minmax_element(set.x.begin(), set.x.end(), [j](const auto& a, const auto& b) { return a[j] < b[j]; });
    builder.Numeric(1, (*low)[j], (*high)[j]);
  }
  builder.Runs(static_cast<int>(set.y.size())).Responses(1).ResponseValues(0, set.y).Build();
  for (std::size_t j = 0; j < k; ++j) {
    OoFactor& f = *design.GetFactor(static_cast<int>(j));
    for (std::size_t r = 0; r < set.y.size(); ++r)
      f[r] = f.ConvertUnits(set.x[r][j], kCodingActual, f.GetDefaultCoding());
  }
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

// The polynomial a + a^2 + ... + a^degree in the script's model syntax.
std::string Polynomial(int degree) {
  std::string model = "A";
  for (int d = 2; d <= degree; ++d) model += "+A^" + std::to_string(d);
  return model;
}

std::string ScriptLine(const std::string& command, const std::string& stringArg = "", const std::string& children = "",
                       int integerArg = -1) {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (children.empty()) return line + "/>\n";
  return line + ">" + children + "</scriptLine>\n";
}

double Number(const pugi::xml_document& doc, const std::string& path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path.c_str());
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

// The standard errors of the coefficient table in its row order, as
// written: empty for a row without one.
std::vector<std::string> StandardErrors(const pugi::xml_document& doc) {
  std::vector<std::string> values;
  for (const pugi::xpath_node& row : doc.select_nodes("//coefEstRow"))
    values.emplace_back(row.node().attribute("stdError").value());
  return values;
}

// The digits of a written standard error beside the certified value c; a
// certified 0 (an exact fit) is kept by a table that writes none, or 0.
double StandardErrorDigits(const std::string& written, double c) {
  if (c == 0.0 && (written.empty() || std::stod(written) == 0.0)) return 15.0;
  if (written.empty()) return 0.0;
  return Digits(std::stod(written), c);
}

// The coefficients of the actual equation in term order, the intercept first
// when there is one.
std::vector<double> ActualCoefficients(const pugi::xml_document& doc) {
  std::vector<double> values;
  for (const pugi::xpath_node& t : doc.select_nodes("//finalEquation[@coding='Actual']/equationTerm")) {
    const pugi::xml_node term = t.node();
    if (term.attribute("intercept")) values.push_back(term.attribute("intercept").as_double(NAN));
    if (term.attribute("coef")) values.push_back(term.attribute("coef").as_double(NAN));
  }
  return values;
}

struct NistCase {
  const char* name;
  std::string model;
  // The digits of the weakest certified value that each analysis keeps: the
  // default coded analysis (its actual equation from the refit on actual
  // values) and the fit in actual units, both solved again in extended
  // precision when ill-conditioned.
  double codedDigits;
  double actualDigits;
};

}  // namespace

// Every certified value of each set to the digits given: the parameter
// estimates (the actual equation), the regression and residual sums of
// squares, R-squared and the residual standard deviation, through the coded
// analysis (the actual equation from its refit on actual values) and through
// the fit in actual units, whose coefficient table also gives the standard
// deviations of the estimates in actual units. The files' data reproduce their certified values
// to 14 digits or more in exact rational arithmetic on the decimal data
// (Python's fractions, normal equations solved exactly).
TEST_F(ProgramTest, NistLinearRegressionSetsKeepTheirCertifiedDigits) {
  // The weakest values, coded and fitted in actual units: Norris 12.2, 12.2;
  // Pontius 12.4, 12.7; Filip 11.7, 11.7 (in double precision alone 7.7, the
  // x^10 coefficient; its standard errors in actual units 11.1, in double
  // precision alone 7.9); Longley 11.1, 11.1; Wampler1 10.1, 10.1; Wampler2 13.5,
  // 13.6; Wampler3 10.1, 10.1; Wampler4 10.2, 10.2 (8.0, the coefficient of
  // x); Wampler5 9.2, 9.2 (6.0, the coefficient of x).
  const NistCase cases[] = {
      {"Norris", "A", 9, 9},
      {"Pontius", "A+A^2", 9, 9},
      {"Filip", Polynomial(10), 9, 9},
      {"Longley", "A+B+C+D+E+F", 9, 9},
      {"Wampler1", Polynomial(5), 9, 9},
      {"Wampler2", Polynomial(5), 9, 9},
      {"Wampler3", Polynomial(5), 9, 9},
      {"Wampler4", Polynomial(5), 9, 9},
      {"Wampler5", Polynomial(5), 9, 9},
  };
  for (const NistCase& c : cases) {
    SCOPED_TRACE(c.name);
    const NistSet set = ReadNistSet(c.name);
    ASSERT_FALSE(set.y.empty());
    ASSERT_FALSE(set.parameters.empty());
    WriteNistDesign(PathOf("nist.vqpx").string(), set);
    for (const bool actual : {false, true}) {
      SCOPED_TRACE(actual ? "fitted in actual units" : "coded");
      std::string lines =
          ScriptLine("OpenDesignFile", "nist.vqpx") + ScriptLine("SetPreference", "[mathDisplay]OutputPrecision=15");
      lines += ScriptLine("SetResponseModel", c.model);
      lines += ScriptLine(
          "ResponseAnalysisSelectionType", "",
          actual ? "<scriptData><modelSelection selectionMethod=\"Manual\" calcType=\"Actual\"/></scriptData>"
                 : "<scriptData><modelSelection selectionMethod=\"Manual\"/></scriptData>");
      lines +=
          ScriptLine("AnalyzeResponse", "", "", 1) + ScriptLine("ExportAnova", "anova.xml") + ScriptLine("EndSession");
      WriteScript("analyse.xml", lines, "stopOnError=\"true\"");
      const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
      ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
      pugi::xml_document anova;
      ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str()));

      std::vector<std::pair<std::string, double>> digits;
      const std::vector<double> b = ActualCoefficients(anova);
      EXPECT_EQ(b.size(), set.parameters.size());
      for (std::size_t i = 0; i < b.size() && i < set.parameters.size(); ++i)
        digits.emplace_back("B" + std::to_string(i), Digits(b[i], set.parameters[i]));
      digits.emplace_back("regression SS",
                          Digits(Number(anova, "//anovaRow[@name='Model']", "sumSquares"), set.regressionSS));
      digits.emplace_back("residual SS",
                          Digits(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), set.residualSS));
      digits.emplace_back("R-squared", Digits(Number(anova, "//anovaSummary[@rSquared]", "rSquared"), set.rSquared));
      digits.emplace_back("residual SD", Digits(Number(anova, "//*[@stdDev]", "stdDev"), set.residualSD));
      if (actual) {
        // The standard errors of the coefficients in actual units.
        const std::vector<std::string> errors = StandardErrors(anova);
        EXPECT_EQ(errors.size(), set.parameterSDs.size());
        for (std::size_t i = 0; i < errors.size() && i < set.parameterSDs.size(); ++i)
          digits.emplace_back("SE(B" + std::to_string(i) + ")", StandardErrorDigits(errors[i], set.parameterSDs[i]));
      }
      std::string line = std::string(c.name) + (actual ? " actual:" : " coded:");
      for (const auto& [what, d] : digits) {
        line += " " + what + " " + std::to_string(d).substr(0, 4);
        EXPECT_GE(d, actual ? c.actualDigits : c.codedDigits) << what;
      }
      std::cout << line << "\n";
    }
  }
}

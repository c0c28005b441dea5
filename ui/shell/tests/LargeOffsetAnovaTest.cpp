// The analysis of data with a large common offset, as a user runs it: a
// design file of one categoric factor with the NIST StRD one-way data, a
// script that fits and exports the ANOVA, and the digits the export keeps.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

// Nine groups of 201 values on a common base (SmLs02, 05 and 08): group g
// starts with base.m_g, then alternates base.(m_g - 1) and base.(m_g + 1),
// m = 4, 3, 5, 3, 5, 3, 5, 3, 5.
void WriteOneWayDesign(const std::string& path, const std::string& base) {
  const int middles[] = {4, 3, 5, 3, 5, 3, 5, 3, 5};
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int g = 0; g < 9; ++g) {
    auto add = [&](int digit) {
      y.push_back(std::stod(base + "." + std::to_string(digit)));
      rows.push_back({static_cast<double>(g)});
    };
    add(middles[g]);
    for (int i = 0; i < 100; ++i) {
      add(middles[g] - 1);
      add(middles[g] + 1);
    }
  }
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Kinds({kFactorCategoric}, {9})
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Blocks(1)
      .Build();
  design.GetResponse(0)->SetName("Y");
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

double LogRelativeError(double x, double c) {
  if (x == c) return 99.0;
  return -std::log10(std::fabs(x - c) / std::fabs(c));
}

double Number(const pugi::xml_document& doc, const std::string& path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path.c_str());
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

}  // namespace

// Exact values from the decimal data (Python's fractions): the model (between
// groups) 201 x 8 x 0.01 = 16.08 on 8 df, mean square 2.01; the residual
// (within) 9 x 200 x 0.01 = 18 on 1800 df, mean square 0.01; F = 201 and
// R^2 = 16.08 / 34.08 = 67/142. Exact arithmetic on the doubles nearest the
// data gives the log relative errors (model, residual, F, R^2) 15+, 15+,
// 15+, 15+ at base 1; 9.94, 10.29, 10.21, 10.49 at 1e6; 3.92, 4.26, 4.19,
// 4.47 at 1e12. The export must come within half a digit of them, capped at
// the 14 digits that a number written with 15 significant digits keeps. Every
// run is alone in no group, so the residual row is the pure error (its first
// row of that name).
TEST_F(ProgramTest, TheAnovaOfOneWayDataKeepsItsDigitsAtALargeOffset) {
  const struct {
    const char* base;
    double model, residual, f, r2;
  } cases[] = {
      {"1", 15, 15, 15, 15},
      {"1000000", 9.94, 10.29, 10.21, 10.49},
      {"1000000000000", 3.92, 4.26, 4.19, 4.47},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    WriteOneWayDesign(PathOf("oneway.vqpx").string(), c.base);
    WriteScript("analyse.xml",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"oneway.vqpx\"/>\n"
                "<scriptLine command=\"SetResponseModel\" stringArg=\"A\"/>\n"
                "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
                "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                "<scriptLine command=\"ExportAnova\" stringArg=\"anova.xml\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    pugi::xml_document anova;
    ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str()));
    const double digits = 0.5;
    const char* residualRow = "(//anovaRow[@name='Residual' or @name='Pure Error'])[1]";
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "sumSquares"), 16.08),
              std::min(c.model, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "meanSquare"), 2.01),
              std::min(c.model, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, residualRow, "sumSquares"), 18.0), std::min(c.residual, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, residualRow, "meanSquare"), 0.01), std::min(c.residual, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "fValue"), 201.0),
              std::min(c.f, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaSummary[@rSquared]", "rSquared"), 67.0 / 142.0),
              std::min(c.r2, 14.0) - digits);
    EXPECT_EQ(Number(anova, residualRow, "degF"), 1800.0);
  }
}

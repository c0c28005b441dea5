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

// Nine groups of 21, 201 or 2001 values on a common base (SmLs01 to SmLs09 of
// the NIST Statistical Reference Datasets, public; the pattern reproduces
// their data files value for value): group g starts with base.m_g, then
// alternates base.(m_g - 1) and base.(m_g + 1), m = 4, 3, 5, 3, 5, 3, 5, 3, 5.
void WriteOneWayDesign(const std::string& path, const std::string& base, int replicates) {
  const int middles[] = {4, 3, 5, 3, 5, 3, 5, 3, 5};
  std::vector<std::vector<double>> rows;
  std::vector<double> y;
  for (int g = 0; g < 9; ++g) {
    auto add = [&](int digit) {
      y.push_back(std::stod(base + "." + std::to_string(digit)));
      rows.push_back({static_cast<double>(g)});
    };
    add(middles[g]);
    for (int i = 0; i < replicates / 2; ++i) {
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

// Exact values from the decimal data (Python's fractions), r values a group:
// the model (between groups) 0.08 r on 8 df, mean square 0.01 r; the
// residual (within) 0.09 (r - 1) on 9 (r - 1) df, mean square 0.01; F = r and
// R^2 = 0.08 r / (0.08 r + 0.09 (r - 1)) (r = 201: 16.08, 2.01, 18, 201,
// 67/142). Exact arithmetic on the doubles nearest the data gives the log
// relative errors (model, residual, F, R^2) below. The export must come
// within half a digit of them, capped at the 14 digits that a number written
// with 15 significant digits keeps. Every run is alone in no group, so the
// residual row is the pure error (its first row of that name).
TEST_F(ProgramTest, TheAnovaOfOneWayDataKeepsItsDigitsAtALargeOffset) {
  const struct {
    const char* base;
    int replicates;
    double model, residual, f, r2;
  } cases[] = {
      {"1", 21, 15, 15, 15, 15},
      {"1", 201, 15, 15, 15, 15},
      {"1", 2001, 15, 15, 15, 15},
      {"1000000", 21, 10.05, 10.29, 10.43, 10.72},
      {"1000000", 201, 9.94, 10.29, 10.21, 10.49},
      {"1000000", 2001, 9.94, 10.29, 10.19, 10.47},
      {"1000000000000", 21, 4.03, 4.26, 4.41, 4.70},
      {"1000000000000", 201, 3.92, 4.26, 4.19, 4.47},
      {"1000000000000", 2001, 3.91, 4.26, 4.17, 4.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " x " + std::to_string(c.replicates));
    const double r = c.replicates;
    WriteOneWayDesign(PathOf("oneway.vqpx").string(), c.base, c.replicates);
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
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "sumSquares"), 0.08 * r),
              std::min(c.model, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "meanSquare"), 0.01 * r),
              std::min(c.model, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, residualRow, "sumSquares"), 0.09 * (r - 1.0)),
              std::min(c.residual, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, residualRow, "meanSquare"), 0.01), std::min(c.residual, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaRow[@name='Model']", "fValue"), r), std::min(c.f, 14.0) - digits);
    EXPECT_GE(LogRelativeError(Number(anova, "//anovaSummary[@rSquared]", "rSquared"),
                               0.08 * r / (0.08 * r + 0.09 * (r - 1.0))),
              std::min(c.r2, 14.0) - digits);
    EXPECT_EQ(Number(anova, residualRow, "degF"), 9.0 * (r - 1.0));
  }
}

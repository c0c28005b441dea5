// The numbers the response-surface tutorial's page quotes, as the program
// prints them for the tutorial's design file: the quadratic model's F-value
// and R-Squared, and the coefficients of the coded equation.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using program_test::ProgramTest;

std::filesystem::path TutorialFolder() {
  return std::filesystem::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources" / "tutorials";
}

double Number(const pugi::xml_document& doc, const char* path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path);
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

}  // namespace

// R on the 13 runs of surface.vqpx, A = (Time - 45)/5 and B = (Temperature -
// 85)/5: f <- lm(y ~ A + B + A:B + I(A^2) + I(B^2)); summary(f) gives
// F = 303.964732 on 5 and 7 df, R^2 = 0.995415, adjusted R^2 = 0.992141, and
// sigma = 0.539288; the page quotes F and R^2.
TEST_F(ProgramTest, TheSurfaceTutorialsAnovaIsThePagesAndRs) {
  std::filesystem::copy_file(TutorialFolder() / "surface.vqpx", PathOf("surface.vqpx"));
  WriteScript("analyse.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"surface.vqpx\"/>\n"
              "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
              "<scriptLine command=\"ResponseAnalysisSelectionType\" stringArg=\"Manual\"/>\n"
              "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
              "<scriptLine command=\"ExportAnova\" stringArg=\"anova.xml\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  pugi::xml_document anova;
  ASSERT_TRUE(anova.load_file(PathOf("anova.xml").c_str()));
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "fValue"), 303.964732, 1e-5);
  EXPECT_EQ(Number(anova, "//anovaRow[@name='Model']", "degF"), 5.0);
  EXPECT_NEAR(Number(anova, "//anovaSummary[@rSquared]", "rSquared"), 0.995415, 1e-6);
  EXPECT_NEAR(Number(anova, "//anovaSummary[@rSquaredAdj]", "rSquaredAdj"), 0.992141, 1e-6);
  EXPECT_NEAR(Number(anova, "//anovaSummary[@stdDev]", "stdDev"), 0.539288, 1e-6);
}

// What the tutorials' pages say of their shipped studies, against what the
// built program shows for them: each page is analysed as its steps say (the
// model its effects or fit summary leads to, the goal it sets), and every
// number the page quotes is looked up in the page and in the program's
// exports, where it must read the same to the digits quoted; the claims of
// the pages without a number (what is suggested, significant, positive or on
// an edge) are checked the same way. The reference values beside the numbers
// are R's on the runs of the shipped files.
#include "testsupport/MemoryOutput.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

std::filesystem::path Resources() {
  return std::filesystem::path(VQ10_TEST_DATA) / ".." / ".." / ".." / ".." / "resources";
}

// The line of a script that maximizes the first response between the limits.
std::string MaximizeLine(const std::string& low, const std::string& high) {
  return "<scriptLine command=\"SetOptiNumCriteria\"><scriptData><criteria modType=\"Response\" id=\"1\" "
         "goal=\"Maximize\" limitLow=\"" +
         low + "\" limitHigh=\"" + high + "\"/></scriptData></scriptLine>\n";
}

// A number of an export: the attribute of the first node the path finds.
struct Source {
  std::string file;
  std::string path;
  std::string attribute;  // empty: the node's text
};

// A number the page quotes, as it reads there; the program's value printed to
// as many decimals must read the same.
struct Quote {
  std::string phrase;  // the words of the page around the number, as written in its HTML
  std::string number;  // the number as the page prints it, "-" for a minus
  Source source;
  double reference;  // R's value
};

class TutorialPagesTest : public ProgramTest {
 protected:
  // Copies the tutorial's study, runs the script lines on it and reads the page.
  void Analyse(const std::string& tutorial, const std::string& lines) {
    std::filesystem::copy_file(Resources() / "tutorials" / (tutorial + ".vqpx"), PathOf(tutorial + ".vqpx"));
    WriteScript("analyse.xml",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"" + tutorial + ".vqpx\"/>\n" + lines +
                    "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    m_page = testsupport::ReadFileBytes(Resources() / "help" / ("tutorial-" + tutorial + ".html"));
    ASSERT_FALSE(m_page.empty());
  }

  const pugi::xml_document& Export(const std::string& file) {
    pugi::xml_document& doc = m_exports[file];
    if (!doc.first_child()) {
      EXPECT_TRUE(doc.load_file(PathOf(file).c_str())) << file;
    }
    return doc;
  }

  double Value(const Source& source) {
    const pugi::xpath_node node = Export(source.file).select_node(source.path.c_str());
    EXPECT_TRUE(node) << source.file << " " << source.path;
    const std::string text =
        source.attribute.empty() ? node.node().text().get() : node.node().attribute(source.attribute.c_str()).value();
    return text.empty() ? NAN : std::stod(text);
  }

  bool PageSays(const std::string& phrase) const { return Contains(m_page, phrase); }

  void ExpectQuotes(const std::vector<Quote>& quotes) {
    for (const Quote& quote : quotes) {
      std::string shown = quote.number;
      if (shown.front() == '-') shown = "&minus;" + shown.substr(1);
      EXPECT_TRUE(PageSays(quote.phrase)) << "the page no longer says: " << quote.phrase;
      EXPECT_TRUE(Contains(quote.phrase, shown)) << quote.phrase << " quotes no " << shown;
      const double value = Value(quote.source);
      EXPECT_EQ(Printed(value, quote.number), quote.number) << quote.phrase << ": the program shows " << value;
      EXPECT_NEAR(value, quote.reference, 1e-6 * std::max(1.0, std::fabs(quote.reference))) << quote.phrase;
    }
  }

  // The value with as many decimals as the quoted number has.
  static std::string Printed(double value, const std::string& quoted) {
    const std::size_t point = quoted.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(quoted.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }

  // The fit summary's text export marks only the quadratic model's rows "Suggested", and at least one.
  void ExpectOnlyTheQuadraticSuggested(const std::string& file) const {
    int suggested = 0;
    for (const std::string& line : testsupport::SplitReportLines(ReadFile(file))) {
      if (!Contains(line, "Suggested")) continue;
      ++suggested;
      EXPECT_EQ(line.rfind("Quadratic", 0), 0u) << line;
    }
    EXPECT_GT(suggested, 0);
  }

 private:
  std::string m_page;
  std::map<std::string, pugi::xml_document> m_exports;
};

Source Coefficient(const std::string& term) { return {"anova.xml", "//coefEstRow[@name='" + term + "']", "coefEst"}; }
Source Summary(const std::string& attribute) { return {"anova.xml", "//anovaSummary[@" + attribute + "]", attribute}; }
Source Model(const std::string& attribute) { return {"anova.xml", "//anovaRow[@name='Model']", attribute}; }
Source BestFactor(const std::string& id) {
  return {"solutions.xml", "//optiSolRow[1]/solFacVal[@id='" + id + "']", ""};
}
Source BestResponse() { return {"solutions.xml", "//optiSolRow[1]/solResVal", ""}; }

}  // namespace

// R on the 16 runs of screening.vqpx in coded units (A = (T - 29.5)/5.5,
// C = Conc - 3, D = (Stir - 22.5)/7.5): f <- lm(y ~ A + C + D + A:C + A:D)
// gives the coefficients 69.75625, 10.89375, 5.00625, 8.68125, -8.75625 and
// 8.64375, sigma 1.029138 on 10 df; the effect of C from its low to its high
// level is 2 (5.00625 - 8.75625) = -7.5 at A = +1 and 2 (5.00625 + 8.75625) =
// 27.525 at A = -1; the fit is highest at A = +1, C = -1, D = +1:
// 69.75625 + 10.89375 - 5.00625 + 8.68125 + 8.75625 + 8.64375 = 101.725.
TEST_F(TutorialPagesTest, TheScreeningPageSaysWhatTheProgramShows) {
  ASSERT_NO_FATAL_FAILURE(Analyse("screening",
                                  "<scriptLine command=\"ExportEffects\" stringArg=\"effects.xml\"/>\n"
                                  "<scriptLine command=\"SetResponseModel\" stringArg=\"A+C+D+AC+AD\"/>\n"
                                  "<scriptLine command=\"ResponseAnalysisSelectionType\" "
                                  "stringArg=\"Manual\"/>\n"
                                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                                  "<scriptLine command=\"ExportAnova\" stringArg=\"anova.xml\"/>\n" +
                                      MaximizeLine("44.2", "102") +
                                      "<scriptLine command=\"ExportOptiNumSolutions\" "
                                      "stringArg=\"solutions.xml\"/>\n"));
  ExpectQuotes({
      {"10.89 for A", "10.89", Coefficient("A-Temperature"), 10.89375},
      {"&minus;8.76 for AC", "-8.76", Coefficient("AC"), -8.75625},
      {"the estimate of D from the equation&rsquo;s 7.3 to 8.68", "8.68", Coefficient("D-Stir Rate"), 8.68125},
      {"the residual standard deviation (Std. Dev.) is 1.03", "1.03", Summary("stdDev"), 1.029138},
      {"Temperature 35 deg C", "35", BestFactor("A"), 35.0},
      {"Concentration 2 %", "2", BestFactor("C"), 2.0},
      {"Stir Rate 30 rpm", "30", BestFactor("D"), 30.0},
      {"the predicted Rate is 101.7 l/h", "101.7", BestResponse(), 101.725},
  });
  // The interaction of A and C, from the coefficients the ANOVA shows.
  const double c = Value(Coefficient("C-Concentration"));
  const double ac = Value(Coefficient("AC"));
  EXPECT_TRUE(PageSays("raises the rate by about 27.5 l/h")) << "the low temperature's effect";
  EXPECT_EQ(Printed(2 * (c - ac), "27.5"), "27.5");
  EXPECT_TRUE(PageSays("lowers it by about 7.5 l/h")) << "the high temperature's effect";
  EXPECT_EQ(Printed(2 * (c + ac), "-7.5"), "-7.5");
  // The effects picked on the half-normal plot are the five largest, each over
  // ten times the largest of the others (|CD| = 0.4125 ... |B| = 1.4125).
  ASSERT_TRUE(PageSays("shows the effects of A, C, D, AC and AD far from the line"));
  double smallestPicked = INFINITY;
  double largestLeft = 0.0;
  for (const pugi::xpath_node& row : Export("effects.xml").select_nodes("//effectsRow[@termStatus][@termEffect]")) {
    const std::string term = row.node().attribute("termName").value();
    const double effect = std::fabs(row.node().attribute("termEffect").as_double());
    const bool picked =
        term == "A-Temperature" || term == "C-Concentration" || term == "D-Stir Rate" || term == "AC" || term == "AD";
    if (picked) smallestPicked = std::min(smallestPicked, effect);
    if (!picked) largestLeft = std::max(largestLeft, effect);
  }
  EXPECT_NEAR(smallestPicked, 10.0125, 1e-9);  // C's effect, 2 x 5.00625
  EXPECT_NEAR(largestLeft, 1.4125, 1e-9);      // B's
  // "The model is significant": R's p-value of the F test is 2.1e-13.
  EXPECT_LT(Value(Model("probGtF")), 1e-10);
  // Pressure is not in the model: its name is starred in the solutions.
  EXPECT_TRUE(PageSays("Pressure is not in the model"));
  EXPECT_STREQ(Export("solutions.xml").select_node("//optiSolHead/facName[@id='B']").node().text().get(), "Pressure*");
}

// R on the 13 runs of surface.vqpx, A = (Time - 45)/5 and B = (Temperature -
// 85)/5: f <- lm(y ~ A + B + A:B + I(A^2) + I(B^2)); summary(f) gives
// F = 303.964732 on 5 and 7 df, R^2 = 0.995415; every term's p-value is below
// 1.5e-5. b <- coef(f); x <- -solve(matrix(c(2*b[4], b[6], b[6], 2*b[5]), 2),
// b[2:3]) = (0.2758893, 0.2874859), Time 46.379447 and Temperature 86.437430,
// the eigenvalues of the quadratic part both negative (a peak), where the fit
// is 81.140718.
TEST_F(TutorialPagesTest, TheSurfacePageSaysWhatTheProgramShows) {
  ASSERT_NO_FATAL_FAILURE(Analyse("surface",
                                  "<scriptLine command=\"ExportFitSummary\" stringArg=\"fit.txt\"/>\n"
                                  "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+AB+A^2+B^2\"/>\n"
                                  "<scriptLine command=\"ResponseAnalysisSelectionType\" "
                                  "stringArg=\"Manual\"/>\n"
                                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                                  "<scriptLine command=\"ExportAnova\" stringArg=\"anova.xml\"/>\n" +
                                      MaximizeLine("62.9", "85") +
                                      "<scriptLine command=\"ExportOptiNumSolutions\" "
                                      "stringArg=\"solutions.xml\"/>\n"));
  ExpectQuotes({
      {"the model's F-value is 303.96", "303.96", Model("fValue"), 303.964732},
      {"R-Squared 0.9954", "0.9954", Summary("rSquared"), 0.995415},
      {"the yield is highest, about 81.1 %", "81.1", BestResponse(), 81.140718},
      {"near Time 46.4 min", "46.4", BestFactor("A"), 46.379447},
      {"and Temperature 86.4 deg C.", "86.4", BestFactor("B"), 86.437430},
      {"read the optimum on the <b><span class=\"tab\">Solutions</span></b> tab: Time 46.4 min", "46.4",
       BestFactor("A"), 46.379447},
      {"Temperature 86.4 deg C, Yield 81.1 %", "81.1", BestResponse(), 81.140718},
  });
  // Beside the quoted ones, R's adjusted R^2 and sigma (summary(f)).
  EXPECT_EQ(Value(Model("degF")), 5.0);
  EXPECT_NEAR(Value(Summary("rSquaredAdj")), 0.992141, 1e-6);
  EXPECT_NEAR(Value(Summary("stdDev")), 0.539288, 1e-6);
  // The raised upper limit is above every yield measured (R: max(y) = 80.7).
  EXPECT_TRUE(PageSays("the highest yield measured, 80.7, to 85"));
  // The fit summary suggests the quadratic; the linear and two-factor
  // interaction models leave a lack of fit with p-values of 2.8e-5 and 2.6e-5.
  ASSERT_TRUE(PageSays("the quadratic model is suggested"));
  ExpectOnlyTheQuadraticSuggested("fit.txt");
  ASSERT_TRUE(PageSays("every term is significant"));
  for (const pugi::xpath_node& row : Export("anova.xml").select_nodes("//anovaRow[@source]"))
    EXPECT_LT(row.node().attribute("probGtF").as_double(1.0), 0.05) << row.node().attribute("source").value();
}

// R on the ten blends of mixture.vqpx: f <- lm(y ~ -1 + A + B + C + A:B +
// A:C + B:C) gives 11.276221, 8.503493, 16.421675, 21.312020, 10.228384 and
// -8.797071; on the edge B = 0 the fit 16.421675 - 5.145455 a + 10.228384 a (1 - a)
// is highest at a = (10.228384 - 5.145455) / (2 x 10.228384) = 0.248472,
// 17.053157; inside the triangle and on the other edges it is lower
// (optimize over a grid of step 0.001: the same blend).
TEST_F(TutorialPagesTest, TheMixturePageSaysWhatTheProgramShows) {
  ASSERT_NO_FATAL_FAILURE(Analyse("mixture",
                                  "<scriptLine command=\"ExportFitSummary\" stringArg=\"fit.txt\"/>\n"
                                  "<scriptLine command=\"SetResponseModel\" stringArg=\"A+B+C+AB+AC+BC\"/>\n"
                                  "<scriptLine command=\"ResponseAnalysisSelectionType\" "
                                  "stringArg=\"Manual\"/>\n"
                                  "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n"
                                  "<scriptLine command=\"ExportAnova\" stringArg=\"anova.xml\"/>\n" +
                                      MaximizeLine("8.57", "18") +
                                      "<scriptLine command=\"ExportOptiNumSolutions\" "
                                      "stringArg=\"solutions.xml\"/>\n"));
  ExpectQuotes({
      {"0.25 Polyethylene", "0.25", BestFactor("A"), 0.248472},
      {"0.75 Polypropylene", "0.75", BestFactor("C"), 0.751528},
      {"an Elongation of 17.05 %", "17.05", BestResponse(), 17.053157},
  });
  EXPECT_TRUE(PageSays("the highest elongation measured, 16.4, to 18"));
  ASSERT_TRUE(PageSays("the quadratic mixture model is suggested"));
  ExpectOnlyTheQuadraticSuggested("fit.txt");
  ASSERT_TRUE(PageSays("the linear blending terms are tested together as the linear mixture"));
  EXPECT_TRUE(Export("anova.xml").select_node("//anovaRow[@name='Linear Mixture'][@degF='2']"));
  ASSERT_TRUE(PageSays("the coefficients of AB and AC are positive (synergism), that of BC negative (antagonism)"));
  EXPECT_GT(Value(Coefficient("AB")), 0.0);
  EXPECT_GT(Value(Coefficient("AC")), 0.0);
  EXPECT_LT(Value(Coefficient("BC")), 0.0);
  ASSERT_TRUE(PageSays("on the edge between A and C, where B is absent"));
  ASSERT_TRUE(PageSays("no Polystyrene"));
  EXPECT_EQ(Value(BestFactor("B")), 0.0);
}

// The numerical optimization's solutions as the built program lists them for
// a script: a stationary point to the digits shown, the same in every
// session; one solution at a corner optimum; the same solutions under
// -randoff.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using program_test::ProgramTest;

std::string ScriptLine(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                       const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (children.empty()) return line + "/>\n";
  return line + ">" + children + "</scriptLine>\n";
}

std::string MaximizeCriteria(double low, double high) {
  std::ostringstream text;
  text << "<scriptData><criteria modType=\"Response\" id=\"1\" goal=\"Maximize\" limitLow=\"" << low
       << "\" limitHigh=\"" << high << "\"/></scriptData>";
  return text.str();
}

// One solution of the XML export: its factor and response value texts, in
// the export's order.
using SolutionTexts = std::vector<std::string>;

std::vector<SolutionTexts> ReadSolutions(const fs::path& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  std::vector<SolutionTexts> solutions;
  for (const pugi::xpath_node& row : doc.select_nodes("//optiSolRow")) {
    SolutionTexts texts{row.node().attribute("solDesire").value()};
    for (const pugi::xml_node& value : row.node().children()) texts.emplace_back(value.text().get());
    solutions.push_back(texts);
  }
  return solutions;
}

// A value printed with three decimals, as the solutions table shows it.
std::string Shown(const std::string& text) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.3f", std::stod(text));
  return printed;
}

class NumericalSolutionsProgramTest : public ProgramTest {
 protected:
  // A rotatable central composite study of Time (80 to 90 min) and Temp
  // (170 to 180 degC) with five centre runs and its yields, by standard
  // order: the factorial runs, the axial runs of Time, then of Temp, the
  // centres. The rows hold coded values.
  void WriteCentralCompositeStudy() const {
    const double alpha = std::sqrt(2.0);
    std::vector<std::vector<double>> coded{{-1, -1},   {1, -1}, {-1, 1}, {1, 1}, {-alpha, 0}, {alpha, 0}, {0, -alpha},
                                           {0, alpha}, {0, 0},  {0, 0},  {0, 0}, {0, 0},      {0, 0}};
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyResponseSurface)
        .Type(kDesignCentralComposite)
        .Numeric(1, 80.0, 90.0)
        .Numeric(1, 170.0, 180.0)
        .Rows(coded)
        .Responses(1)
        .ResponseValues(0, {71.2, 74.1, 76.0, 73.4, 70.3, 74.6, 69.8, 76.1, 78.9, 81.2, 80.6, 79.3, 80.3})
        .Build();
    design.GetFactor(0)->name = "Time";
    design.GetFactor(1)->name = "Temp";
    design.GetResponse(0)->SetName("Yield");
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("ccd.vqpx").string())));
  }

  // A 2^4 factorial with y = 10 + 2A + 3B - C + D + AB at every run.
  void WriteFactorialStudy() const {
    std::vector<std::vector<double>> rows;
    std::vector<double> y;
    for (int run = 0; run < 16; ++run) {
      std::vector<double> x;
      for (int f = 0; f < 4; ++f) x.push_back((run >> f) & 1 ? 1.0 : -1.0);
      y.push_back(10 + 2 * x[0] + 3 * x[1] - x[2] + x[3] + x[0] * x[1]);
      rows.push_back(x);
    }
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, y)
        .Build();
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("cube.vqpx").string())));
  }

  // Three components of total 1 at the vertices, edge midpoints and centroid, with y = 10 (A + B) + AB: highest,
  // 10.25, at A = B = 1/2 on the edge where C is 0, and lower at every other point of that flat edge.
  void WriteMixtureStudy() const {
    const std::vector<std::vector<double>> rows{
        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}, {1.0 / 3, 1.0 / 3, 1.0 / 3}};
    std::vector<double> y;
    for (const std::vector<double>& r : rows) y.push_back(10 * (r[0] + r[1]) + r[0] * r[1]);
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Mixture(3)
        .MixtureTotal(1.0)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, y)
        .Build();
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("mixture.vqpx").string())));
  }

  // The study fitted by the model, its response maximized between the
  // limits, the solutions exported under the name.
  void WriteOptimizeScript(const std::string& study, const std::string& model, double low, double high,
                           const std::string& solutions) const {
    WriteScript("optimize.xml",
                ScriptLine("OpenDesignFile", study) + ScriptLine("SetResponseModel", model) +
                    ScriptLine("ResponseAnalysisSelectionType", "Manual") + ScriptLine("AnalyzeResponse", "", 1) +
                    ScriptLine("SetOptiNumCriteria", "", -1, MaximizeCriteria(low, high)) +
                    ScriptLine("ExportOptiNumSolutions", solutions) + ScriptLine("EndSession"),
                "stopOnError=\"true\"");
  }

  std::vector<SolutionTexts> Optimize(const std::vector<std::string>& switches, const std::string& solutions) const {
    std::vector<std::string> arguments = switches;
    arguments.push_back("optimize.xml");
    const testsupport::ProgramRun run = Vq10(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    return ReadSolutions(PathOf(solutions));
  }
};

}  // namespace

TEST_F(NumericalSolutionsProgramTest, TheStationaryPointOfACentralCompositeStudyIsShownAlikeInEverySession) {
  ASSERT_NO_FATAL_FAILURE(WriteCentralCompositeStudy());
  WriteOptimizeScript("ccd.vqpx", "A+B+AB+A^2+B^2", 69.8, 81.2, "solutions.xml");
  // R: b <- coef(lm(Yield ~ A * B + I(A^2) + I(B^2))) in coded units
  // (0.0672810, 0.2315859) = solve(matrix(c(2 * b[4], b[6], b[6], 2 * b[5]), 2), -b[2:3]);
  // Time 85.336405, Temp 176.15793, Yield 80.275135 there, desirability
  // (80.275135 - 69.8) / 11.4 = 0.91887151.
  const SolutionTexts expected{"0.919", "85.336", "176.158", "80.275"};
  for (int session = 0; session < 2; ++session) {
    const std::vector<SolutionTexts> solutions = Optimize({"-ut"}, "solutions.xml");
    ASSERT_FALSE(solutions.empty()) << session;
    ASSERT_EQ(solutions[0].size(), expected.size()) << session;
    for (std::size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(Shown(solutions[0][i]), expected[i]) << session << " " << i << " " << solutions[0][i];
    EXPECT_NEAR(std::stod(solutions[0][1]), 85.336405, 1e-5) << session;  // a millionth of Time's 10 min
    EXPECT_NEAR(std::stod(solutions[0][2]), 176.15793, 1e-5) << session;  // a millionth of Temp's 10 degC
  }
}

TEST_F(NumericalSolutionsProgramTest, UnderRandoffTheSameStudyGivesTheSameSolutions) {
  ASSERT_NO_FATAL_FAILURE(WriteCentralCompositeStudy());
  WriteOptimizeScript("ccd.vqpx", "A+B+AB+A^2+B^2", 69.8, 81.2, "solutions.xml");
  const std::vector<SolutionTexts> first = Optimize({"-ut", "-randoff"}, "solutions.xml");
  const std::vector<SolutionTexts> second = Optimize({"-ut", "-randoff"}, "solutions.xml");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
}

TEST_F(NumericalSolutionsProgramTest, ACornerOptimumOfA2To4FactorialIsListedOnceAtTheCorner) {
  ASSERT_NO_FATAL_FAILURE(WriteFactorialStudy());
  WriteOptimizeScript("cube.vqpx", "A+B+C+D+AB", 0.0, 18.0, "solutions.xml");
  // The highest y of the cube, 18, is at (1, 1, -1, 1): desirability 1.
  const std::vector<SolutionTexts> solutions = Optimize({"-ut"}, "solutions.xml");
  ASSERT_EQ(solutions.size(), 1u);
  const SolutionTexts expected{"1", "1", "1", "-1", "1", "18"};
  ASSERT_EQ(solutions[0].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(std::stod(solutions[0][i]), std::stod(expected[i]), 2e-6) << i << " " << solutions[0][i];
}

TEST_F(NumericalSolutionsProgramTest, AMixtureOptimumOnAnEdgeIsTheOnlySolutionOnThatEdge) {
  ASSERT_NO_FATAL_FAILURE(WriteMixtureStudy());
  WriteOptimizeScript("mixture.vqpx", "A+B+C+AB", 0.0, 15.0, "solutions.xml");
  const std::vector<SolutionTexts> solutions = Optimize({"-ut"}, "solutions.xml");
  ASSERT_FALSE(solutions.empty());
  // Desirability 10.25 / 15, then A, B, C and y.
  const std::vector<double> expected{10.25 / 15.0, 0.5, 0.5, 0.0, 10.25};
  ASSERT_EQ(solutions[0].size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(std::stod(solutions[0][i]), expected[i], 1e-6) << i << " " << solutions[0][i];
  // Another point of the edge C = 0 would be a lower point of the same ridge, not an optimum.
  for (std::size_t s = 1; s < solutions.size(); ++s) EXPECT_GT(std::stod(solutions[s][3]), 1e-3) << s;
}

TEST_F(NumericalSolutionsProgramTest, GoalsSavedWithTheStudyGiveTheSameSolutionsWhenItIsReopened) {
  ASSERT_NO_FATAL_FAILURE(WriteCentralCompositeStudy());
  WriteScript("goals.xml",
              ScriptLine("OpenDesignFile", "ccd.vqpx") + ScriptLine("SetResponseModel", "A+B+AB+A^2+B^2") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") + ScriptLine("AnalyzeResponse", "", 1) +
                  ScriptLine("SetOptiNumCriteria", "", -1, MaximizeCriteria(69.8, 81.2)) +
                  ScriptLine("ExportOptiNumSolutions", "first.xml") + ScriptLine("ExportDesign", "goals.vqpx") +
                  ScriptLine("ExportDesign", "goals.vq8") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  // Under -randoff the search starts from the same points in every session.
  const testsupport::ProgramRun saved = Vq10({"-ut", "-randoff", "goals.xml"});
  ASSERT_EQ(saved.exitStatus, 0) << saved.err << ReadFile("script.log");
  const std::vector<SolutionTexts> first = ReadSolutions(PathOf("first.xml"));
  ASSERT_FALSE(first.empty());
  // The stationary point of the first test: R, solve() of the fitted
  // quadratic's gradient in coded units; Time 85.336405, Temp 176.15793.
  EXPECT_NEAR(std::stod(first[0][1]), 85.336405, 1e-5);
  EXPECT_NEAR(std::stod(first[0][2]), 176.15793, 1e-5);
  // Reopened, the goals are the file's: no criteria are set again.
  for (const std::string file : {"goals.vqpx", "goals.vq8"}) {
    WriteScript("reopen.xml",
                ScriptLine("OpenDesignFile", file) + ScriptLine("ExportOptiNumSolutions", "again.xml") +
                    ScriptLine("EndSession"),
                "stopOnError=\"true\"");
    const testsupport::ProgramRun reopened = Vq10({"-ut", "-randoff", "reopen.xml"});
    ASSERT_EQ(reopened.exitStatus, 0) << file << reopened.err << ReadFile("script.log");
    EXPECT_EQ(ReadSolutions(PathOf("again.xml")), first) << file;
  }
}

// A constrained mixture: A 0.2 to 0.8, B 0.1 to 0.6, C 0.1 to 0.5 of a
// total 1, its runs at the L-pseudo blends below (pseudo = (x - low) / 0.6),
// y = 10 (A + B) + 5 AB in the pseudo components. On the edge where C is at
// 0.1 (pseudo C 0, pseudo A + B 1) y = 10 + 5 AB is highest at pseudo A = B
// = 1/2: y 11.25, actual A 0.5, B 0.4, desirability 11.25 / 15 = 0.75; every
// other blend of that edge lies lower. Optimised, saved as XML and as a
// binary file and opened again in new sessions (the search's random starts
// differ in each): every list is the one optimum.
TEST_F(NumericalSolutionsProgramTest, AReopenedConstrainedMixtureListsTheSessionsOneOptimum) {
  const std::vector<std::vector<double>> rows{{0.8, 0.1, 0.1}, {0.3, 0.6, 0.1},   {0.2, 0.6, 0.2},   {0.2, 0.3, 0.5},
                                              {0.4, 0.1, 0.5}, {0.55, 0.35, 0.1}, {0.25, 0.6, 0.15}, {0.2, 0.45, 0.35},
                                              {0.3, 0.2, 0.5}, {0.6, 0.1, 0.3},   {0.38, 0.34, 0.28}};
  std::vector<double> y;
  for (const std::vector<double>& r : rows) y.push_back(10 * (r[0] + r[1]) + 5 * r[0] * r[1]);
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyMixture)
      .Components({{0.2, 0.8}, {0.1, 0.6}, {0.1, 0.5}})
      .MixtureTotal(1.0)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("mixture.vqpx").string())));
  WriteScript("goals.xml",
              ScriptLine("OpenDesignFile", "mixture.vqpx") + ScriptLine("SetResponseModel", "A+B+C+AB") +
                  ScriptLine("ResponseAnalysisSelectionType", "Manual") + ScriptLine("AnalyzeResponse", "", 1) +
                  ScriptLine("SetOptiNumCriteria", "", -1, MaximizeCriteria(0.0, 15.0)) +
                  ScriptLine("ExportOptiNumSolutions", "first.xml") + ScriptLine("ExportDesign", "goals.vqpx") +
                  ScriptLine("ExportDesign", "goals.vq8") + ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun saved = Vq10({"-ut", "goals.xml"});
  ASSERT_EQ(saved.exitStatus, 0) << saved.err << ReadFile("script.log");
  // Each solution as the table shows it, three decimals.
  const auto shown = [](const std::vector<SolutionTexts>& solutions) {
    std::vector<std::vector<std::string>> texts;
    for (const SolutionTexts& s : solutions) {
      std::vector<std::string> row;
      for (const std::string& t : s) row.push_back(Shown(t));
      texts.push_back(row);
    }
    return texts;
  };
  const std::vector<std::vector<std::string>> expected{{"0.750", "0.500", "0.400", "0.100", "11.250"}};
  const std::vector<SolutionTexts> first = ReadSolutions(PathOf("first.xml"));
  EXPECT_EQ(shown(first), expected);
  for (const std::string file : {"goals.vqpx", "goals.vq8"}) {
    WriteScript("reopen.xml",
                ScriptLine("OpenDesignFile", file) + ScriptLine("ExportOptiNumSolutions", "again.xml") +
                    ScriptLine("EndSession"),
                "stopOnError=\"true\"");
    const testsupport::ProgramRun reopened = Vq10({"-ut", "reopen.xml"});
    ASSERT_EQ(reopened.exitStatus, 0) << file << reopened.err << ReadFile("script.log");
    EXPECT_EQ(shown(ReadSolutions(PathOf("again.xml"))), shown(first)) << file;
  }
}

// The design evaluation export as a user runs it: the quick-start 2^3
// factorial built from its description, evaluated for A + B + C with a
// variance ratio, and the export of a study that has no design.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

const std::string kEvaluationLine =
    "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.txt\"><model>A+B+C</model>"
    "<varianceRatio>2</varianceRatio></scriptLine>\n";

// Three factors at -1 to 1 under A + B <= 1 and 16 runs for the full
// quadratic.
using RegionRuns = std::vector<std::array<double, 3>>;

// Runs that leave out the region's vertices (-1, 1, 1) and (1, 0, -1).
const RegionRuns kHandPickedRuns = {{-1, -1, -1}, {-1, -1, 1}, {1, -1, -1}, {1, -1, 1},  {1, 0, 1},  {0, 1, -1},
                                    {0, 1, 1},    {-1, 1, -1}, {0, 0, 0},   {-1, 0, 0},  {0, -1, 0}, {0.5, 0.5, 0},
                                    {0, 0, 1},    {0, 0, -1},  {-1, -1, 0}, {1, -0.5, 0}};
// The D-optimal design the program builds for the quadratic (10 model
// points, 3 for lack of fit, 3 replicates, point exchange, -randoff), in its
// run order: no run stands on the vertex (-1, 1, -1).
const RegionRuns kDOptimalRuns = {{1, -1, -1}, {-0.5, 0, -0.5}, {0, 1, -1}, {1, -1, 1},  {0, 1, 1}, {0, 0, 0.5},
                                  {-1, -1, 1}, {0, -1, 0},      {-1, 1, 0}, {-1, -1, 0}, {0, 1, 1}, {1, 0, 0},
                                  {-1, 0, 1},  {-1, -1, -1},    {1, -1, 1}, {1, -1, -1}};

std::string ConstrainedRegionStudy(const RegionRuns& runs) {
  std::ostringstream out;
  out << "<!DOCTYPE VQXXMLDoc SYSTEM \"VQXXMLDoc.DTD\">\n"
         "<VQXXMLDoc name=\"region.vqpx\" creator=\"VQ10\" version=\"10.0.7.0\">\n"
         "<designInfo studyType=\"Response Surface\" studySubType=\"Randomized\" designType=\"Optimal\" "
         "noOfRuns=\"16\" noOfFactors=\"3\" noOfResponses=\"1\" />\n<blockInfo />\n<factorInfo>\n";
  for (const char* id : {"A", "B", "C"})
    out << "<factor id=\"" << id << "\" name=\"\" unit=\"\" type=\"Numeric\">"
        << "<numeric format=\"General\" low=\"-1\" high=\"1\" stdDev=\"0\" /></factor>\n";
  out << "</factorInfo>\n<constraintInfo>\n<constraint id=\"1\" type=\"Normal\" lowLimit=\"Missing\" "
         "highLimit=\"1\"><coTerm id=\"A\">1</coTerm><coTerm id=\"B\">1</coTerm></constraint>\n"
         "</constraintInfo>\n<responseInfo><response id=\"1\" name=\"Y\" unit=\"\" type=\"Normal\" "
         "format=\"General\" modelBase=\"Polynomial\" stdDevSource=\"ANOVA\" stdDev=\"0\" /></responseInfo>\n";
  for (std::size_t r = 0; r < runs.size(); ++r) {
    out << "<run stdNo=\"" << r + 1 << "\" dsnId=\"" << r + 1 << "\" runNo=\"" << r + 1
        << "\" blockNo=\"0\" blockName=\"Block 1\" rowStatus=\"Normal\">";
    for (int f = 0; f < 3; ++f)
      out << "<facActual id=\""
          << "ABC"[f] << "\">" << runs[r][f] << "</facActual>";
    out << "<resVal id=\"1\">Missing</resVal></run>\n";
  }
  out << "</VQXXMLDoc>\n";
  return out.str();
}

}  // namespace

// The full 2^3 for its main effects: 3 model df and 4 residual df (the
// interactions), which are orthogonal to the main effects: no alias.
TEST_F(ProgramTest, EvaluationOfTheQuickStartFactorial) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  WriteScript("evaluate.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n" + kEvaluationLine +
                  "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.xml\"/>\n"
                  "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::string text = ReadFile("evaluation.txt");
  EXPECT_TRUE(Contains(text, " No aliases found for")) << text;

  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(PathOf("evaluation.xml").c_str())) << ReadFile("evaluation.xml");
  EXPECT_STREQ(xml.document_element().name(), "evaluationReport");
  EXPECT_FALSE(Contains(ReadFile("script.log"), "Command not available."));
}

TEST_F(ProgramTest, EvaluationOfAnEmptyStudyFails) {
  WriteScript("evaluate.xml", kEvaluationLine + "<scriptLine command=\"EndSession\"/>\n", "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_TRUE(Contains(run.err, "ExportEvaluation: There are no rows in the design.")) << run.err;
  EXPECT_FALSE(std::filesystem::exists(PathOf("evaluation.txt")));
}

// The quick start evaluated, then its description (no runs) opened: the
// evaluation of the study before is gone with it, so the export fails as for
// an empty study and writes nothing of the earlier report.
TEST_F(ProgramTest, EvaluationOfTheStudyBeforeIsNotExportedForARunlessOne) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  const std::string second =
      "<scriptLine command=\"ExportEvaluation\" stringArg=\"second.txt\"><model>A+B+C</model>"
      "<varianceRatio>2</varianceRatio></scriptLine>\n";
  WriteScript("evaluate.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n" + kEvaluationLine +
                  "<scriptLine command=\"OpenDesignFile\" stringArg=\"factorial.vqpx\"/>\n" + second +
                  "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  ASSERT_TRUE(Contains(ReadFile("evaluation.txt"), " No aliases found for")) << ReadFile("evaluation.txt");
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  EXPECT_FALSE(std::filesystem::exists(PathOf("second.txt")));
}

// Both exports fail on a study without runs: the one leaves the report it
// would have replaced as it was, the other makes no file, each says why in
// the user's words, and the script run counts both as failures.
TEST_F(ProgramTest, AFailedExportOfARunlessStudyLeavesNoFileAndSaysWhy) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  WriteFile("solutions.txt", "the report of an earlier run\n");
  WriteScript("export.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"factorial.vqpx\"/>\n"
              "<scriptLine command=\"ExportOptiNumSolutions\" stringArg=\"solutions.txt\"/>\n" +
                  kEvaluationLine + "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_NE(log.find("Command failed!", log.find("Executing ExportOptiNumSolutions")), std::string::npos) << log;
  EXPECT_NE(log.find("Command failed!", log.find("Executing ExportEvaluation")), std::string::npos) << log;
  EXPECT_TRUE(Contains(run.err, "line 2: ExportOptiNumSolutions: There are no rows in the design.")) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 3: ExportEvaluation: There are no rows in the design.")) << run.err;
  EXPECT_FALSE(Contains(run.err, "OoRandomPointSampler")) << run.err;
  EXPECT_EQ(ReadFile("solutions.txt"), "the report of an earlier run\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"export.xml", "factorial.vqpx", "script.log", "solutions.txt"}));
}

// A region cut by a constraint: its maximum comes from its vertices and random points, and the
// largest variance sits at a vertex no run stands on. Values from R, with
// X the 16 x 10 model matrix of the runs and f(p) the model row of a point:
//   the maximum is max over the 10 vertices of f(p)' solve(crossprod(X)) f(p)
//   (a grid of step 0.02 over the region finds no larger value);
//   G efficiency = 10 * 100 / (16 * maximum);
//   exact average = sum(diag(M %*% solve(crossprod(X)))), M the moments of
//   the model's terms over the region (volume 7), re-derived in R:
//   mom(p, q, r) = (integrate(f, -1, 0) + integrate(f, 0, 1)) * (1 - (-1)^(r + 1)) / (r + 1)
//   with f <- function(a) a^p * ((pmin(1, 1 - a))^(q + 1) - (-1)^(q + 1)) / (q + 1),
//   rel.tol = 1e-13, M[i, j] = mom(e_i + e_j) / mom(0, 0, 0): 0.4520949618 and
//   0.4153474059. For the hand-picked runs each
//   moment was integrated exactly in C and by integrate(rel.tol = 1e-13) over A
//   of the closed-form integral over B <= min(1, 1 - A); for the D-optimal runs
//   by Gauss-Legendre rules of 6 points (Golub-Welsch, exact for these degrees)
//   over [-1, 0] x [-1, 1], [0, 1] x [-1, 0] and the triangle (0, 0), (1, 0),
//   (0, 1) mapped from the square (A = u, B = (1 - u) s), times [-1, 1] in C.
struct ConstrainedRegionCase {
  const char* name;
  const RegionRuns* runs;
  const char* maximumLine;
  const char* gEfficiencyLine;
  double gEfficiency;
  double exactAverage;
};

const ConstrainedRegionCase kConstrainedRegionCases[] = {
    // 2.4528003436 at (-1, 1, 1).
    {"hand-picked", &kHandPickedRuns, "Maximum Variance Mean =  2.453 (estimated)",
     "G Efficiency =   25.5 % (estimated)", 25.481079, 0.41534741},
    // 1.5788768264 at (-1, 1, -1).
    {"D-optimal", &kDOptimalRuns, "Maximum Variance Mean =  1.579 (estimated)", "G Efficiency =   39.6 % (estimated)",
     39.58510186, 0.4520949618},
};

TEST_F(ProgramTest, EvaluationOfAConstrainedRegionFindsTheVertexMaximum) {
  for (const ConstrainedRegionCase& region : kConstrainedRegionCases) {
    SCOPED_TRACE(region.name);
    WriteFile("region.vqpx", ConstrainedRegionStudy(*region.runs));
    const std::string model = "<model>A+B+C+AB+AC+BC+A^2+B^2+C^2</model>";
    WriteScript("evaluate.xml",
                "<scriptLine command=\"OpenDesignFile\" stringArg=\"region.vqpx\"/>\n"
                "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.txt\">" +
                    model +
                    "</scriptLine>\n"
                    "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.xml\">" +
                    model +
                    "</scriptLine>\n"
                    "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    const std::string text = ReadFile("evaluation.txt");
    EXPECT_TRUE(Contains(text, region.maximumLine)) << text;
    EXPECT_TRUE(Contains(text, region.gEfficiencyLine)) << text;
    // The average over the region is the exact integral too, printed unmarked.
    std::smatch average;
    ASSERT_TRUE(std::regex_search(text, average, std::regex(R"(Average Variance Mean = +([0-9.]+)([^\r\n]*))")))
        << text;
    EXPECT_NEAR(std::stod(average[1].str()), region.exactAverage, 0.0005) << text;
    EXPECT_EQ(average[2].str(), "") << text;
    // I is integrated exactly over the region, so it carries no mark.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, std::regex(R"(I = ([0-9.]+)\r?\n)"))) << text;
    EXPECT_NEAR(std::stod(found[1].str()), region.exactAverage, 6e-6) << text;
    EXPECT_FALSE(Contains(text, "I = " + found[1].str() + " (estimated)")) << text;

    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(PathOf("evaluation.xml").c_str())) << ReadFile("evaluation.xml");
    bool seen = false;
    for (const pugi::xpath_node& row : xml.select_nodes("//evalMMRow[@gEfficiency]")) {
      const std::string value = row.node().attribute("gEfficiency").value();
      if (value.empty() || value[0] < '0' || value[0] > '9') continue;
      EXPECT_NEAR(std::stod(value), region.gEfficiency, 1e-5);
      seen = true;
    }
    EXPECT_TRUE(seen) << ReadFile("evaluation.xml");
    seen = false;
    for (const pugi::xpath_node& row : xml.select_nodes("//evalMMRow[@avgPredVar]")) {
      const std::string value = row.node().attribute("avgPredVar").value();
      if (value.empty() || value[0] < '0' || value[0] > '9') continue;
      EXPECT_NEAR(std::stod(value), region.exactAverage, 2e-8);
      seen = true;
    }
    EXPECT_TRUE(seen) << ReadFile("evaluation.xml");
  }
}

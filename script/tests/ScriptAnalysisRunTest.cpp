// Analysis scripts run end to end: script files loaded by LoadXmlScript and
// run by the console loop over the document's design, their reports read back.
#include "factors/vocabulary/DesignTypes.h"
#include "document/files/DesignFiles.h"
#include "document/files/XmlDesignDocument.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/ScriptConsoleLoop.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptDocumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace script_test {
namespace {

class ScriptAnalysisRunTest : public ScriptDocumentTest {
 protected:
  ScriptAnalysisRunTest() : m_directory(std::filesystem::current_path()) { ResetRunner(); }
  ~ScriptAnalysisRunTest() override {
    m_loop.reset();
    ResetRunner();
    GetScriptCommands().CloseLog();
    std::filesystem::current_path(m_directory);
  }

  static void ResetRunner() {
    GetScriptRunner().Clear();
    GetScriptRunner().SetStopOnError(true);
  }

  // A script file of the lines, logging to <name>.log beside it.
  std::string WriteScript(const std::string& name, const std::string& lines) const {
    const std::string path = PathOf(name + ".xml");
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"" << PathOf(name + ".log")
                        << "\">\n"
                        << lines << "</script>\n</VQXXMLScript>\n";
    return path;
  }

  // Loads the script and runs it to its end in a loop of its own (a loop
  // that met the exit request handles nothing more).
  void Run(const std::string& path) {
    m_loop.reset();
    m_loop = std::make_unique<OoScriptConsoleLoop>();
    ASSERT_TRUE(LoadXmlScript(path));
    m_loop->Pump();
  }

  static std::string Line(const std::string& command, const std::string& stringArg, int integerArg = -1) {
    std::string line = "<scriptLine command=\"" + command + "\"";
    if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
    if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
    return line + "/>\n";
  }

 private:
  std::filesystem::path m_directory;
  std::unique_ptr<OoScriptConsoleLoop> m_loop;
};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Factor names follow their letters in the ANOVA: "A-A" is factor A named A.

// The attribute of the first element that starts with the prefix (a tag
// with the attributes that pick it), as a number.
double AttributeOf(const std::string& text, const std::string& prefix, const std::string& attribute) {
  const std::size_t element = text.find(prefix);
  if (element == std::string::npos) return NAN;
  const std::size_t end = text.find('>', element);
  const std::string tag = text.substr(element, end - element);
  const std::size_t at = tag.find(" " + attribute + "=\"");
  if (at == std::string::npos) return NAN;
  return std::stod(tag.substr(at + attribute.size() + 3));
}

// The 2^3 factorial of A + B + C + AC by hand (see ScriptAnalysisCommandsTest):
// SS A 1058, B 50, C 4.5, AC 200, model 1312.5 on 4 df, residual 5 on 3 df
// (mean square 5 / 3), corrected total 1317.5 on 7 df. F = MS / (5 / 3).
// p-values: for F(1, 3) with x = sqrt(F / 3), p = 1 - (2 / pi) (atan x +
// x / (1 + x^2)); for F(4, 3), p = I_z(3/2, 2) with z = 3 / (3 + 4 F), which
// is (z^1.5 / 1.5 - z^2.5 / 2.5) / B(3/2, 2), B(3/2, 2) = 4 / 15. R^2 =
// 1312.5 / 1317.5; adjusted 1 - (5 / 3) / (1317.5 / 7); every leverage is
// 5 / 8, so PRESS = 5 / (3 / 8)^2 = 35.556 and predicted R^2 = 1 - PRESS /
// 1317.5.
TEST_F(ScriptAnalysisRunTest, AnalyseScriptWritesTheAnovaAndTheDiagnostics) {
  BuildFactorial({kFactorialY}, "A B C");
  const std::string lines = Line("SetResponseModel", "A+B+C+AC") + Line("ResponseAnalysisSelectionType", "Manual") +
                            Line("AnalyzeResponse", "", 1) + Line("ExportAnova", "anova.xml") +
                            Line("ExportDiagnostics", "diag.xml");
  Run(WriteScript("analyse", lines));
  EXPECT_FALSE(IsScriptActive());
  const std::string log = ReadText(PathOf("analyse.log"));
  EXPECT_EQ(log.find("Command failed!"), std::string::npos) << log;
  EXPECT_NE(log.find("Executing ExportDiagnostics command: "), std::string::npos);

  const std::string anova = ReadText(PathOf("anova.xml"));
  const auto row = [&](const std::string& picker, const std::string& attribute) {
    return AttributeOf(anova, "<anovaRow " + picker, attribute);
  };
  const double mse = 5.0 / 3.0;
  const auto p13 = [](double f) {
    const double x = std::sqrt(f / 3.0);
    return 1.0 - 2.0 / M_PI * (std::atan(x) + x / (1.0 + x * x));
  };
  const double z = 3.0 / (3.0 + 4.0 * 196.875);
  const double pModel = (std::pow(z, 1.5) / 1.5 - std::pow(z, 2.5) / 2.5) / (4.0 / 15.0);
  EXPECT_NEAR(row("name=\"Model\"", "sumSquares"), 1312.5, 1e-9);
  EXPECT_EQ(row("name=\"Model\"", "degF"), 4);
  EXPECT_NEAR(row("name=\"Model\"", "fValue"), 328.125 / mse, 1e-9);
  EXPECT_NEAR(row("name=\"Model\"", "probGtF"), pModel, 1e-9);
  EXPECT_NEAR(pModel, 0.000583, 5e-7);
  const struct {
    const char* source;
    double ss;
    double p;
  } terms[] = {{"A-A", 1058, 0.000137}, {"B-B", 50, 0.0120}, {"C-C", 4.5, 0.199}, {"AC", 200, 0.00163}};
  for (const auto& t : terms) {
    const std::string picker = std::string("source=\"") + t.source + "\"";
    EXPECT_NEAR(row(picker, "sumSquares"), t.ss, 1e-9) << t.source;
    EXPECT_NEAR(row(picker, "fValue"), t.ss / mse, 1e-9) << t.source;
    EXPECT_NEAR(row(picker, "probGtF"), p13(t.ss / mse), 1e-9) << t.source;
    EXPECT_NEAR(row(picker, "probGtF"), t.p, 0.005 * t.p) << t.source;
  }
  EXPECT_NEAR(row("name=\"Residual\"", "sumSquares"), 5.0, 1e-9);
  EXPECT_EQ(row("name=\"Residual\"", "degF"), 3);
  EXPECT_NEAR(row("name=\"Cor Total\"", "sumSquares"), 1317.5, 1e-9);
  EXPECT_EQ(row("name=\"Cor Total\"", "degF"), 7);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary stdDev", "rSquared"), 1312.5 / 1317.5, 1e-9);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary mean", "rSquaredAdj"), 1.0 - mse / (1317.5 / 7.0), 1e-9);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary coefVar", "rSquaredPred"), 1.0 - (5.0 / 0.140625) / 1317.5, 1e-9);
  const struct {
    const char* term;
    double coefficient;
  } coefficients[] = {{"Intercept", 64.25}, {"A-A", 11.5}, {"B-B", -2.5}, {"C-C", 0.75}, {"AC", 5.0}};
  for (const auto& c : coefficients)
    EXPECT_NEAR(AttributeOf(anova, std::string("<coefEstRow name=\"") + c.term + "\"", "coefEst"), c.coefficient, 1e-9)
        << c.term;

  const std::string diagnostics = ReadText(PathOf("diag.xml"));
  EXPECT_EQ(diagnostics.rfind("<diagnosticsReport", 0), 0u);
  for (int run = 1; run <= 8; ++run) {
    const std::string picker = "<case runOrd=\"" + std::to_string(run) + "\"";
    EXPECT_EQ(AttributeOf(diagnostics, picker, "leverage"), 0.625) << run;
    // Residuals of 0.5 for runs 1 to 4 and of 1 for runs 5 to 8 over
    // sqrt(s^2 (1 - h)) = sqrt(0.625) = 0.7906.
    EXPECT_EQ(std::fabs(AttributeOf(diagnostics, picker, "intStudResid")), run <= 4 ? 0.632 : 1.265) << run;
  }
}

TEST_F(ScriptAnalysisRunTest, AFailedExportEndsTheScriptWithItsMessageInTheLog) {
  BuildFactorial({kFactorialY}, "A B C");
  const std::string lines = Line("ExportAnova", PathOf("missing/anova.xml")) + Line("ExportDiagnostics", "diag.xml");
  Run(WriteScript("fails", lines));
  const std::string log = ReadText(PathOf("fails.log"));
  EXPECT_NE(log.find("Error: Can't write to " + PathOf("missing/anova.xml") + ". File not open."), std::string::npos)
      << log;
  EXPECT_NE(log.find("Command failed!"), std::string::npos);
  // Stopped at the error: the diagnostics are not written.
  EXPECT_FALSE(std::filesystem::exists(PathOf("diag.xml")));
}

// The two scripts of a study from its description to its ANOVA. build.xml
// builds the 2^3 factorial from a description (A, B, C from -1 to 1, response
// Y), saves it as built.vqpx and opens it again; the test then enters the
// responses; analyse.xml opens the file, fits A + B + C + AC and exports the
// ANOVA (the hand-worked values of the test above), the diagnostics and the
// optimum of maximizing Y between 45 and 90.
TEST_F(ScriptAnalysisRunTest, BuildThenAnalyseFromTheSavedFile) {
  OoDesign description;
  testsupport::DesignBuilder(description)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Build();
  description.GetResponse(0)->SetName("Y");
  const std::string describe = PathOf("describe.vqpx");
  ASSERT_TRUE(SaveXmlDocument(description, OoFileName(describe)));

  Run(WriteScript("build", Line("BuildDesign", describe) + Line("ExportDesign", "built") +
                               Line("OpenDesignFile", "built.vqpx") + Line("EndSession", "")));
  const std::string buildLog = ReadText(PathOf("build.log"));
  EXPECT_EQ(buildLog.find("Command failed!"), std::string::npos) << buildLog;
  EXPECT_EQ(CountOf(buildLog, "Command successful."), 4) << buildLog;
  ASSERT_EQ(Design().GetRunCount(), 8);
  // No command has filled the responses.
  for (int row = 0; row < 8; ++row) EXPECT_TRUE(IsMissing(Response(0).RunValues()[row])) << row;

  // Y at (A, B, C) in standard order, A changing fastest, whatever order the
  // runs were saved in.
  for (int row = 0; row < 8; ++row) {
    const int index = (Design().GetFactor(0)->RunValues()[row] > 0 ? 1 : 0) +
                      (Design().GetFactor(1)->RunValues()[row] > 0 ? 2 : 0) +
                      (Design().GetFactor(2)->RunValues()[row] > 0 ? 4 : 0);
    Response(0).RunValues()[row] = kFactorialY[static_cast<std::size_t>(index)];
  }
  ASSERT_TRUE(SaveDesignAs(PathOf("built.vqpx")));
  GetDocument().Clear();

  Run(WriteScript("analyse", Line("OpenDesignFile", "built.vqpx") + Line("SetResponseModel", "A+B+C+AC") +
                                 Line("ResponseAnalysisSelectionType", "Manual") + Line("AnalyzeResponse", "", 1) +
                                 Line("ExportAnova", "anova.xml") + Line("ExportDiagnostics", "diag.xml") +
                                 "<scriptLine command=\"SetOptiNumCriteria\"><scriptData><criteria "
                                 "modType=\"Response\" id=\"1\" goal=\"Maximize\" limitLow=\"45\" "
                                 "limitHigh=\"90\" coding=\"Actual\"/></scriptData></scriptLine>\n" +
                                 Line("ExportOptiNumSolutions", "opt.xml") + Line("EndSession", "")));
  const std::string analyseLog = ReadText(PathOf("analyse.log"));
  EXPECT_EQ(analyseLog.find("Command failed!"), std::string::npos) << analyseLog;
  EXPECT_EQ(CountOf(analyseLog, "Command successful."), 9) << analyseLog;
  const std::string anova = ReadText(PathOf("anova.xml"));
  const auto row = [&](const std::string& picker, const std::string& attribute) {
    return AttributeOf(anova, "<anovaRow " + picker, attribute);
  };
  EXPECT_NEAR(row("name=\"Model\"", "sumSquares"), 1312.5, 1e-9);
  EXPECT_EQ(row("name=\"Model\"", "degF"), 4);
  EXPECT_NEAR(row("name=\"Model\"", "fValue"), 196.875, 1e-9);
  EXPECT_NEAR(row("name=\"Model\"", "probGtF"), 0.000583, 5e-7);
  EXPECT_NEAR(row("name=\"Residual\"", "sumSquares"), 5.0, 1e-9);
  EXPECT_EQ(row("name=\"Residual\"", "degF"), 3);
  EXPECT_NEAR(row("name=\"Cor Total\"", "sumSquares"), 1317.5, 1e-9);
  EXPECT_EQ(row("name=\"Cor Total\"", "degF"), 7);
  EXPECT_NEAR(row("source=\"AC\"", "fValue"), 120.0, 1e-9);
  EXPECT_NEAR(row("source=\"AC\"", "probGtF"), 0.00163, 5e-6);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary stdDev", "rSquared"), 0.9962, 5e-5);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary mean", "rSquaredAdj"), 0.9911, 5e-5);
  EXPECT_NEAR(AttributeOf(anova, "<anovaSummary coefVar", "rSquaredPred"), 0.9730, 5e-5);
  EXPECT_NEAR(AttributeOf(anova, "<coefEstRow name=\"Intercept\"", "coefEst"), 64.25, 1e-9);
  EXPECT_NEAR(AttributeOf(anova, "<coefEstRow name=\"AC\"", "coefEst"), 5.0, 1e-9);

  // Every leverage 5 / 8; studentized residuals +-0.5 and +-1 over 0.7906.
  const std::string diagnostics = ReadText(PathOf("diag.xml"));
  EXPECT_EQ(CountOf(diagnostics, "leverage=\"0.625\""), 8);
  EXPECT_EQ(CountOf(diagnostics, "intStudResid=\"0.632\"") + CountOf(diagnostics, "intStudResid=\"-0.632\""), 4);
  EXPECT_EQ(CountOf(diagnostics, "intStudResid=\"1.265\"") + CountOf(diagnostics, "intStudResid=\"-1.265\""), 4);
  // The largest Y, 64.25 + 11.5 + 2.5 + 0.75 + 5 = 84 at A = 1, B = -1, C = 1,
  // has the desirability (84 - 45) / (90 - 45) = 0.8667.
  const std::string solutions = ReadText(PathOf("opt.xml"));
  const std::string first = "<optiSolRow solNumber=\"1\"";
  EXPECT_NEAR(AttributeOf(solutions, first, "solDesire"), 39.0 / 45.0, 1e-9);
  const std::size_t firstRow = solutions.find(first);
  ASSERT_NE(firstRow, std::string::npos);
  const std::string values = solutions.substr(firstRow, solutions.find("</optiSolRow>", firstRow) - firstRow);
  EXPECT_TRUE(values.find("<solFacVal id=\"A\">1</solFacVal>") != std::string::npos) << values;
  EXPECT_TRUE(values.find("<solFacVal id=\"B\">-1</solFacVal>") != std::string::npos) << values;
  EXPECT_TRUE(values.find("<solFacVal id=\"C\">1</solFacVal>") != std::string::npos) << values;
  EXPECT_TRUE(values.find(">84</solResVal>") != std::string::npos) << values;
}

}  // namespace
}  // namespace script_test

// Scripts run end to end by the built program: a 2^3 factorial built from its
// description, its response recorded or simulated, analysed and optimized,
// with the files it writes read back; and runs under "randoff" that must
// write the same design files.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "model/functions/OoUserModel.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/MemoryOutput.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

// Y at (A, B, C) in standard order, A changing fastest.
constexpr std::array<double, 8> kFactorialY = {60, 72, 54, 68, 52, 83, 45, 80};

// The standard-order position of a run of the 2^3 factorial from its factor
// values at -1 and 1.
int StandardPosition(double a, double b, double c) { return (a > 0 ? 1 : 0) + (b > 0 ? 2 : 0) + (c > 0 ? 4 : 0); }

pugi::xml_document LoadXml(const fs::path& path) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  EXPECT_TRUE(result) << path << ": " << result.description();
  return doc;
}

// The actual value of factor id of a run element.
double FactorValue(const pugi::xml_node& run, const char* id) {
  return run.find_child_by_attribute("facActual", "id", id).text().as_double(NAN);
}

// One run of the 2^3 factorial: its standard position and response value.
struct FactorialRun {
  int position;
  double y;
};

std::vector<FactorialRun> ReadFactorialRuns(const fs::path& path) {
  const pugi::xml_document doc = LoadXml(path);
  std::vector<FactorialRun> runs;
  for (const pugi::xml_node& run : doc.document_element().children("run")) {
    const pugi::xml_node value = run.child("resVal");
    runs.push_back({StandardPosition(FactorValue(run, "A"), FactorValue(run, "B"), FactorValue(run, "C")),
                    value ? value.text().as_double(NAN) : NAN});
  }
  return runs;
}

// Writes Y into every run of the file by its factor values, as a user would
// between two runs of the program.
void RecordFactorialResponse(const fs::path& path) {
  pugi::xml_document doc = LoadXml(path);
  const std::string responseId =
      doc.document_element().child("responseInfo").child("response").attribute("id").as_string("1");
  for (pugi::xml_node run : doc.document_element().children("run")) {
    const int position = StandardPosition(FactorValue(run, "A"), FactorValue(run, "B"), FactorValue(run, "C"));
    pugi::xml_node value = run.child("resVal");
    if (!value) {
      value = run.append_child("resVal");
      value.append_attribute("id") = responseId.c_str();
    }
    value.text() = kFactorialY[static_cast<std::size_t>(position)];
  }
  ASSERT_TRUE(doc.save_file(path.c_str(), "  ", pugi::format_default | pugi::format_no_declaration));
}

// The file's document as text without the build's elapsed time: two builds
// of one design differ in nothing else.
std::string WithoutBuildTime(const fs::path& path) {
  pugi::xml_document doc = LoadXml(path);
  for (pugi::xpath_node info : doc.select_nodes("//buildInfo")) info.node().remove_attribute("buildTime");
  std::ostringstream text;
  doc.save(text, "", pugi::format_raw);
  return text.str();
}

// An attribute of the first element an XPath picks, as a number.
double Number(const pugi::xml_document& doc, const std::string& path, const char* attribute) {
  const pugi::xpath_node node = doc.select_node(path.c_str());
  EXPECT_TRUE(node) << path;
  return node.node().attribute(attribute).as_double(NAN);
}

std::string ScriptLine(const std::string& command, const std::string& stringArg = "", int integerArg = -1,
                       const std::string& children = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (integerArg >= 0) line += " integerArg=\"" + std::to_string(integerArg) + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  if (children.empty()) return line + "/>\n";
  return line + ">" + children + "</scriptLine>\n";
}

class EndToEndTest : public ProgramTest {
 protected:
  // The 2^3 description: A, B and C from -1 to 1, response Y, no runs.
  void WriteFactorialDescription(const std::string& folder = "") const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Numeric(3)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName((Below(folder) / "cube.vqpx").string())));
  }

  // A D-optimal design for the quadratic in two factors from -1 to 1: 6
  // model points, 3 for lack of fit and 2 replicates found by point exchange
  // among the candidates, written in the description's build settings.
  void WriteOptimalDescription(const std::string& folder) const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyResponseSurface)
        .Type(kDesignOptimal)
        .Numeric(2)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    design.SetUserModel(OoUserModel("Intercept A B AB A^2 B^2"));
    OoDesignDictionary& settings = *design.dictionary;
    settings.SetDesignKind(kStudyResponseSurface, kDesignOptimal, 0);
    settings.SetValue(DictKey::kOptimalType, OoValue(0), -1);
    settings.SetValue(DictKey::kOptModelCount, OoValue(6), -1);
    settings.SetValue(DictKey::kOptLOFCount, OoValue(3), -1);
    settings.SetValue(DictKey::kReplicateCount, OoValue(2), -1);
    settings.SetValue(DictKey::kCenterPointCount, OoValue(0), -1);
    settings.SetValue(DictKey::kOptPointExch, OoValue(1), -1);
    settings.SetValue(DictKey::kOptCoordExch, OoValue(0), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName((Below(folder) / "optimal.vqpx").string())));
  }

  fs::path Below(const std::string& folder) const {
    const fs::path path = folder.empty() ? Folder() : Folder() / folder;
    fs::create_directories(path);
    return path;
  }

  void WriteScriptIn(const std::string& folder, const std::string& name, const std::string& lines,
                     const std::string& attributes = "") const {
    Below(folder);
    WriteScript(folder.empty() ? name : folder + "/" + name, lines, attributes);
  }

  // build.xml: the 2^3 factorial built, exported as built.vqpx and reopened.
  void WriteBuildScript(const std::string& folder = "") const {
    WriteFactorialDescription(folder);
    WriteScriptIn(folder, "build.xml",
                  ScriptLine("BuildDesign", "cube.vqpx") + ScriptLine("ExportDesign", "built") +
                      ScriptLine("OpenDesignFile", "built.vqpx") + ScriptLine("EndSession"));
  }
};

}  // namespace

TEST_F(EndToEndTest, BuildWritesTheEightRunsAndReopensThem) {
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<FactorialRun> runs = ReadFactorialRuns(PathOf("built.vqpx"));
  ASSERT_EQ(runs.size(), 8u);
  std::array<int, 8> seen{};
  for (const FactorialRun& r : runs) ++seen[static_cast<std::size_t>(r.position)];
  EXPECT_EQ(seen, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Executing OpenDesignFile command: ")) << log;
  EXPECT_FALSE(Contains(log, "Command failed!")) << log;
}

// The 2^3 factorial of A + B + C + AC by hand: the coefficients are the
// contrasts over 8, 64.25, 11.5, -2.5, 0.75 and 5; each sum of squares is
// 8 b^2 (A 1058, B 50, C 4.5, AC 200), the model 1312.5 on 4 df; the total
// sum of squares 34342 - 8 x 64.25^2 = 1317.5, so the residual is 5.0 on
// 3 df and F = (1312.5 / 4) / (5 / 3) = 196.875; for F(4, 3), p = I_z(3/2, 2)
// with z = 3 / (3 + 4F), (z^1.5 / 1.5 - z^2.5 / 2.5) / (4 / 15) = 0.000583.
// R^2 = 1312.5 / 1317.5 = 0.9962. Every leverage of the orthogonal design is
// p / n = 5 / 8; the residuals are +-0.5 and +-1, over sqrt(MSE (1 - h)) =
// sqrt(0.625): +-0.632 and +-1.265. The fitted Y is largest at A = 1, B = -1,
// C = 1: 64.25 + 11.5 + 2.5 + 0.75 + 5 = 84, desirability (84 - 45) / 45.
TEST_F(EndToEndTest, AnalyseReportsTheFitDiagnosticsAndOptimum) {
  WriteBuildScript();
  ASSERT_EQ(Vq10({"-ut", "build.xml"}).exitStatus, 0) << ReadFile("script.log");
  RecordFactorialResponse(PathOf("built.vqpx"));
  // The line's own elements lose their attributes: the criteria go in a
  // scriptData element.
  const std::string criteria =
      "<scriptData><criteria modType=\"Response\" id=\"1\" goal=\"Maximize\" limitLow=\"45\" limitHigh=\"90\"/>"
      "</scriptData>";
  WriteScript("analyse.xml", ScriptLine("OpenDesignFile", "built.vqpx") + ScriptLine("SetResponseModel", "A+B+C+AC") +
                                 ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                                 ScriptLine("AnalyzeResponse", "", 1) + ScriptLine("ExportAnova", "anova.xml") +
                                 ScriptLine("ExportDiagnostics", "diag.xml") +
                                 ScriptLine("SetOptiNumCriteria", "", -1, criteria) +
                                 ScriptLine("ExportOptiNumSolutions", "opt.xml") + ScriptLine("EndSession"));
  const testsupport::ProgramRun run = Vq10({"-ut", "analyse.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  const pugi::xml_document anova = LoadXml(PathOf("anova.xml"));
  const double z = 3.0 / (3.0 + 4.0 * 196.875);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "fValue"), 196.875, 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "probGtF"),
              (std::pow(z, 1.5) / 1.5 - std::pow(z, 2.5) / 2.5) / (4.0 / 15.0), 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "probGtF"), 0.000583, 5e-7);
  EXPECT_NEAR(Number(anova, "//anovaRow[@source='A']", "sumSquares"), 1058.0, 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@source='AC']", "sumSquares"), 200.0, 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), 5.0, 1e-9);
  EXPECT_EQ(Number(anova, "//anovaRow[@name='Residual']", "degF"), 3.0);
  EXPECT_NEAR(Number(anova, "//anovaSummary[@rSquared]", "rSquared"), 1312.5 / 1317.5, 1e-9);
  EXPECT_NEAR(1312.5 / 1317.5, 0.9962, 5e-5);
  const std::pair<const char*, double> coefficients[] = {
      {"Intercept", 64.25}, {"A", 11.5}, {"B", -2.5}, {"C", 0.75}, {"AC", 5.0}};
  for (const auto& [term, value] : coefficients)
    EXPECT_NEAR(Number(anova, std::string("//coefEstRow[@name='") + term + "']", "coefEst"), value, 1e-9) << term;

  const pugi::xml_document diagnostics = LoadXml(PathOf("diag.xml"));
  int cases = 0;
  for (const pugi::xpath_node& c : diagnostics.select_nodes("//case")) {
    ++cases;
    EXPECT_EQ(c.node().attribute("leverage").as_double(), 0.625);
    const double studentized = std::fabs(c.node().attribute("intStudResid").as_double());
    EXPECT_TRUE(studentized == 0.632 || studentized == 1.265) << studentized;
  }
  EXPECT_EQ(cases, 8);

  const pugi::xml_document optimum = LoadXml(PathOf("opt.xml"));
  const pugi::xml_node first = optimum.select_node("//optiSolRow[@solNumber='1']").node();
  ASSERT_TRUE(first);
  EXPECT_NEAR(first.find_child_by_attribute("solFacVal", "id", "A").text().as_double(NAN), 1.0, 1e-6);
  EXPECT_NEAR(first.find_child_by_attribute("solFacVal", "id", "B").text().as_double(NAN), -1.0, 1e-6);
  EXPECT_NEAR(first.find_child_by_attribute("solFacVal", "id", "C").text().as_double(NAN), 1.0, 1e-6);
  EXPECT_NEAR(first.child("solResVal").text().as_double(NAN), 84.0, 1e-6);
  EXPECT_NEAR(first.attribute("solDesire").as_double(NAN), 39.0 / 45.0, 1e-9);
  EXPECT_NEAR(39.0 / 45.0, 0.867, 5e-4);
}

TEST_F(EndToEndTest, SwitchesInCapitalsBehaveAsInLowerCase) {
  WriteBuildScript("lower");
  WriteBuildScript("upper");
  const testsupport::ProgramRun lower = Vq10({"-ut", "-randoff", "build.xml"}, "lower");
  const testsupport::ProgramRun upper = Vq10({"-UT", "-RandOff", "build.xml"}, "upper");
  EXPECT_EQ(lower.exitStatus, 0) << lower.err;
  EXPECT_EQ(upper.exitStatus, 0) << upper.err;
  // The same seed: the same run order.
  EXPECT_EQ(WithoutBuildTime(PathOf("upper/built.vqpx")), WithoutBuildTime(PathOf("lower/built.vqpx")));
}

TEST_F(EndToEndTest, ADesignFilesOwnScriptWritesItsCopy) {
  const std::string script =
      "<script logFile=\"script.log\">\n" + ScriptLine("ExportDesign", "copy") + ScriptLine("EndSession") + "</script>";
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("design.vqpx").string(), script));
  const testsupport::ProgramRun run = Vq10({"-ut", "design.vqpx"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  ASSERT_TRUE(fs::exists(PathOf("copy.vqpx")));
  const pugi::xml_document copy = LoadXml(PathOf("copy.vqpx"));
  EXPECT_EQ(copy.document_element().select_nodes("run").size(), 4u);
}

TEST_F(EndToEndTest, AnExportToAnUnwritableBinaryFileFailsAndTheScriptGoesOn) {
  WriteBuildScript();
  ASSERT_EQ(Vq10({"-ut", "build.xml"}).exitStatus, 0) << ReadFile("script.log");
  WriteScript("export.xml",
              ScriptLine("OpenDesignFile", "built.vqpx") + ScriptLine("ExportDesign", "missing/copy.vq8") +
                  ScriptLine("ExportDesign", "copy.vqpx") + ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  // A command failed.
  EXPECT_EQ(run.exitStatus, 1);
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_TRUE(fs::exists(PathOf("copy.vqpx")));
  EXPECT_FALSE(fs::exists(PathOf("missing")));
  EXPECT_EQ(ReadFactorialRuns(PathOf("copy.vqpx")).size(), 8u);
}

TEST_F(EndToEndTest, TwoRunsOfAnOptimalBuildUnderRandoffWriteTheSameDesign) {
  for (const std::string folder : {"first", "second"}) {
    WriteOptimalDescription(folder);
    WriteScriptIn(
        folder, "optimal.xml",
        ScriptLine("BuildDesign", "optimal.vqpx") + ScriptLine("ExportDesign", "built") + ScriptLine("EndSession"));
    const testsupport::ProgramRun run = Vq10({"-ut", "-randoff", "optimal.xml"}, folder);
    EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile(folder + "/script.log");
  }
  const std::string first = WithoutBuildTime(PathOf("first/built.vqpx"));
  EXPECT_TRUE(Contains(first, "<run ")) << first;
  EXPECT_EQ(WithoutBuildTime(PathOf("second/built.vqpx")), first);
}

namespace {

const char kSimulatedEquation[] = "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>";

}  // namespace

// The equation at the eight corners gives Y exactly (see the analysis above);
// the ANOVA of A + B + C + AC is then the one worked by hand there.
TEST_F(EndToEndTest, OneScriptSimulatesAnalysesAndReports) {
  WriteFactorialDescription();
  WriteScript("sim.xml",
              ScriptLine("BuildDesign", "cube.vqpx") + ScriptLine("SimulateResponse", "", 1, kSimulatedEquation) +
                  ScriptLine("ExportDesign", "sim") + ScriptLine("OpenDesignFile", "sim.vqpx") +
                  ScriptLine("SetResponseModel", "A+B+C+AC") + ScriptLine("ResponseAnalysisSelectionType", "Manual") +
                  ScriptLine("AnalyzeResponse", "", 1) + ScriptLine("ExportAnova", "anova.xml") +
                  ScriptLine("EndSession"));
  const testsupport::ProgramRun run = Vq10({"-ut", "-randoff", "sim.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<FactorialRun> runs = ReadFactorialRuns(PathOf("sim.vqpx"));
  ASSERT_EQ(runs.size(), 8u);
  for (const FactorialRun& r : runs) EXPECT_EQ(r.y, kFactorialY[static_cast<std::size_t>(r.position)]) << r.position;
  const pugi::xml_document anova = LoadXml(PathOf("anova.xml"));
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "fValue"), 196.875, 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), 5.0, 1e-9);
  EXPECT_EQ(Number(anova, "//anovaRow[@name='Residual']", "degF"), 3.0);
  const std::pair<const char*, double> coefficients[] = {
      {"Intercept", 64.25}, {"A", 11.5}, {"B", -2.5}, {"C", 0.75}, {"AC", 5.0}};
  for (const auto& [term, value] : coefficients)
    EXPECT_NEAR(Number(anova, std::string("//coefEstRow[@name='") + term + "']", "coefEst"), value, 1e-9) << term;
}

TEST_F(EndToEndTest, TwoRunsSimulatingWithNoiseUnderRandoffWriteTheSameDesign) {
  const std::string simulation = std::string(kSimulatedEquation) + "<stdDev>2</stdDev>";
  for (const std::string folder : {"first", "second"}) {
    WriteFactorialDescription(folder);
    WriteScriptIn(folder, "sim.xml",
                  ScriptLine("BuildDesign", "cube.vqpx") + ScriptLine("SimulateResponse", "", 1, simulation) +
                      ScriptLine("ExportDesign", "sim") + ScriptLine("EndSession"));
    const testsupport::ProgramRun run = Vq10({"-ut", "-randoff", "sim.xml"}, folder);
    EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile(folder + "/script.log");
  }
  const std::vector<FactorialRun> runs = ReadFactorialRuns(PathOf("first/sim.vqpx"));
  ASSERT_EQ(runs.size(), 8u);
  // The noise moved some value off the equation.
  int moved = 0;
  for (const FactorialRun& r : runs) moved += r.y != kFactorialY[static_cast<std::size_t>(r.position)];
  EXPECT_GT(moved, 0);
  EXPECT_EQ(WithoutBuildTime(PathOf("second/sim.vqpx")), WithoutBuildTime(PathOf("first/sim.vqpx")));
}

// What `./build.sh run` shows: the example's script run on a copy of its
// folder writes the design, the reports and the optimum worked above.
TEST_F(EndToEndTest, TheQuickStartExampleWritesItsReports) {
  CopyQuickStart();
  const testsupport::ProgramRun run = Vq10({"-randoff", "quickstart.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("quickstart.log");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"anova.html", "anova.tsv", "anova.xml", "diagnostics.xml",
                                               "factorial-runs.vq8", "factorial-runs.vqpx", "factorial.vqpx",
                                               "interaction.png", "optimum.xml", "quickstart.log", "quickstart.xml"}));
  // The model's default graph as a picture.
  EXPECT_EQ(ReadFile("interaction.png").substr(1, 3), "PNG");
  const std::vector<FactorialRun> runs = ReadFactorialRuns(PathOf("factorial-runs.vqpx"));
  ASSERT_EQ(runs.size(), 8u);
  for (const FactorialRun& r : runs) EXPECT_EQ(r.y, kFactorialY[static_cast<std::size_t>(r.position)]) << r.position;
  const pugi::xml_document anova = LoadXml(PathOf("anova.xml"));
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Model']", "fValue"), 196.875, 1e-9);
  EXPECT_NEAR(Number(anova, "//anovaRow[@name='Residual']", "sumSquares"), 5.0, 1e-9);
  const pugi::xml_document optimum = LoadXml(PathOf("optimum.xml"));
  const pugi::xml_node first = optimum.select_node("//optiSolRow[@solNumber='1']").node();
  EXPECT_NEAR(first.child("solResVal").text().as_double(NAN), 84.0, 1e-6);
  EXPECT_NEAR(first.attribute("solDesire").as_double(NAN), 39.0 / 45.0, 1e-9);
  // The fitted Y has no other local maximum over the cube (from every other corner one factor's move raises it):
  // every start ends at the one corner, listed once.
  EXPECT_EQ(optimum.select_nodes("//optiSolRow").size(), 1u);
  // Under randoff a second run finds the same solutions.
  const std::string solutions = ReadFile("optimum.xml");
  ASSERT_EQ(Vq10({"-randoff", "quickstart.xml"}).exitStatus, 0) << ReadFile("quickstart.log");
  EXPECT_EQ(ReadFile("optimum.xml"), solutions);

  // What `./build.sh run` prints of it: the Model and Residual rows of the
  // table as the report shows them (its HTML export: the report's number
  // formats, the p-value with four decimals) with their sums of squares,
  // degrees of freedom and mean squares, and the best setting with its
  // predicted Y = 84 (worked above). The exported files keep every digit.
  const testsupport::ProgramRun shown = testsupport::RunProgram(
      "/usr/bin/python3", {(fs::path(VQ10_EXAMPLES).parent_path() / "scripts" / "show-quickstart").string(), "."},
      Folder());
  EXPECT_EQ(shown.exitStatus, 0) << shown.err;
  const std::vector<std::string> lines = testsupport::SplitReportLines(shown.out);
  auto words = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
  };
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) rows.push_back(words(line));
  using Row = std::vector<std::string>;
  // SS 1312.5 on 4 df, MS 328.125, F = 328.125 / (5 / 3) = 196.875, p =
  // pf(196.875, 4, 3, lower.tail = FALSE) = 0.000583 (R).
  EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Model", "1312.50", "4", "328.12", "196.87", "0.0006"}), rows.end())
      << shown.out;
  EXPECT_NE(std::find(rows.begin(), rows.end(), Row{"Residual", "5.00", "3", "1.67"}), rows.end()) << shown.out;
  EXPECT_EQ(shown.out.find("0.0005831483429721"), std::string::npos) << shown.out;
  EXPECT_TRUE(testsupport::HasLine(lines, "Best setting found: A = 1, B = -1, C = 1: Y = 84 (desirability 0.8667)"))
      << shown.out;
}

// Confirmation runs saved with a face-centred design come back in the copy a
// script exports: between the optimization and buildInfo, with their alpha,
// count and every digit of the observations.
TEST_F(EndToEndTest, ConfirmationDataRoundTripsThroughTheProgram) {
  {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyResponseSurface)
        .Type(kDesignCentralComposite)
        .Numeric(2)
        .Responses(1)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}})
        .ResponseValues(0, {72, 72, 72, 72, 62, 62, 62, 62, 52, 53, 51})
        .Build();
    design.GetResponse(0)->name = "Y";
    design.SyncConfirmationResponses();
    OoConfirmationDataTable& table = *design.GetConfirmationTable();
    table.SetAlpha(0.1);
    OoConfirmationData set;
    set.id = 1;
    set.point = OoFloatArray{0.4, 0.2};
    set.values = OoFloatArrayArray{OoFloatArray{53.5, 54.5, 98.7654321098765}};
    table.AppendDataSet(set);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("ccd.vqpx").string())));
  }
  WriteScript("copy.xml",
              ScriptLine("OpenDesignFile", "ccd.vqpx") + ScriptLine("ExportDesign", "copy") + ScriptLine("EndSession"));
  const testsupport::ProgramRun run = Vq10({"-ut", "copy.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");

  const pugi::xml_document copy = LoadXml(PathOf("copy.vqpx"));
  std::vector<std::string> order;
  for (const pugi::xml_node& child : copy.document_element().children()) order.emplace_back(child.name());
  const auto at = [&](const char* name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
  ASSERT_LT(at("confirmationData"), static_cast<std::ptrdiff_t>(order.size()));
  EXPECT_EQ(at("confirmationData"), at("optimization") + 1);
  EXPECT_EQ(at("buildInfo"), at("confirmationData") + 1);

  const pugi::xml_node data = copy.document_element().child("confirmationData");
  EXPECT_DOUBLE_EQ(data.attribute("alpha").as_double(), 0.1);
  const pugi::xml_node runData = data.child("runData");
  EXPECT_EQ(std::string(runData.attribute("numRuns").value()), "3");
  std::vector<double> coded;
  for (const pugi::xml_node& v : runData.child("factorData").children("codedValue"))
    coded.push_back(v.text().as_double());
  EXPECT_EQ(coded, (std::vector<double>{0.4, 0.2}));
  std::vector<double> values;
  for (const pugi::xml_node& v : runData.child("responseData").children("responseValue"))
    values.push_back(v.text().as_double());
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], 53.5);
  EXPECT_EQ(values[1], 54.5);
  EXPECT_NEAR(values[2], 98.7654321098765, 98.7654321098765 * 1e-13);
}

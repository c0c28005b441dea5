#include "script/ScriptDesignCommands.h"

#include "builders/driver/OoBuildContext.h"
#include "builders/setup/OoSetupFactorial.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/study/OoDocument.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "design/tables/OoResponseTable.h"
#include "reports/evaluation/OoResponsePowerReport.h"
#include "testsupport/MemoryOutput.h"
#include "analysis/regression/OoXRegressData.h"
#include "analysis/mixed/OoREMLData.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptRunFixture.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FailingPoeModel.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using script_test::ScriptRunTest;

std::string Arguments(const std::string& elements) { return "<VQXXMLCmdArgList>" + elements + "</VQXXMLCmdArgList>"; }
std::string ScriptData(const std::string& elements) { return "<scriptData>" + elements + "</scriptData>"; }
std::string ResponseIndex(int index) { return "<responseIndex>" + std::to_string(index) + "</responseIndex>"; }

// The 2^3 runs in standard order (A fastest), each factor from -1 to 1.
const std::vector<std::vector<double>> kCube = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};

// The open study emptied before and after each test.
class DesignCommandsTest : public ScriptRunTest {
 protected:
  DesignCommandsTest() { GetDocument().Clear(); }
  ~DesignCommandsTest() override { GetDocument().Clear(); }
  static OoDesign& Design() { return GetDocument().GetDesign(); }
  static std::vector<double> Values(int response) {
    const OoFloatArray& values = Design().GetResponse(response)->RunValues();
    return std::vector<double>(values.begin(), values.end());
  }
};

// ---------------------------------------------------------------- SimulateResponse

TEST_F(DesignCommandsTest, SimulateResponseEvaluatesTheEquationOfItsArguments) {
  testsupport::DesignBuilder(Design()).Rows(kCube).Responses(1).Build();
  const std::string equation = "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation>";
  ASSERT_TRUE(SimulateResponse(1, Arguments(ScriptData(ResponseIndex(1)) + equation)));
  // Hand-worked at each corner, e.g. (-1, -1, -1): 64.25 - 11.5 + 2.5 - 0.75
  // + 0.75 + 5 - 0.25 = 60; no noise, four significant digits.
  EXPECT_EQ(Values(0), (std::vector<double>{60, 72, 54, 68, 52, 83, 45, 80}));
}

TEST_F(DesignCommandsTest, SimulateResponseIndexZeroOrOneIsTheFirstResponse) {
  for (const int index : {0, 1}) {
    GetDocument().Clear();
    testsupport::DesignBuilder(Design()).Rows(kCube).Responses(2).Build();
    ASSERT_TRUE(SimulateResponse(0, Arguments(ScriptData(ResponseIndex(index)) + "<equation>10 + 2A</equation>")))
        << index;
    EXPECT_EQ(Values(0), (std::vector<double>{8, 12, 8, 12, 8, 12, 8, 12})) << index;
    const std::vector<double> second = Values(1);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](double v) { return IsMissing(v); })) << index;
  }
}

TEST_F(DesignCommandsTest, SimulateResponseBeyondTheResponsesFailsWith231) {
  testsupport::DesignBuilder(Design()).Rows(kCube).Responses(2).Build();
  EXPECT_FALSE(SimulateResponse(0, Arguments(ScriptData(ResponseIndex(3)) + "<equation>10 + 2A</equation>")));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotAnalyzeResponse});
  EXPECT_EQ(boxes.Texts()[0], "Cannot analyze response. Invalid response index 3.");
  EXPECT_TRUE(IsMissing(Values(0)[0]));
}

TEST_F(DesignCommandsTest, SimulateResponseFromAMissingFileFailsWith156) {
  testsupport::DesignBuilder(Design()).Rows(kCube).Responses(1).Build();
  const std::string file = PathOf("absent.simx");
  EXPECT_FALSE(SimulateResponse(0, Arguments(ScriptData(ResponseIndex(1) + "<fileName>" + file + "</fileName>"))));
  ASSERT_FALSE(boxes.Ids().empty());
  EXPECT_EQ(boxes.Ids().back(), kMsgCannotRead);
  EXPECT_EQ(boxes.Texts().back(), "Can't read " + file + ". ");
  EXPECT_TRUE(IsMissing(Values(0)[0]));
}

TEST_F(DesignCommandsTest, SimulateResponseTakesAVqxSimulationElementOfItsArguments) {
  testsupport::DesignBuilder(Design()).Rows(kCube).Responses(1).Build();
  const std::string simulation = "<VQXSimulation><equation>5 - C</equation></VQXSimulation>";
  ASSERT_TRUE(SimulateResponse(0, Arguments(ScriptData(ResponseIndex(1)) + simulation)));
  EXPECT_EQ(Values(0), (std::vector<double>{6, 6, 6, 6, 4, 4, 4, 4}));
}

TEST_F(DesignCommandsTest, SimulateResponseReadsASimulationFile) {
  testsupport::DesignBuilder(Design()).Rows(kCube).Responses(1).Build();
  OoSimulation saved;
  saved.SetFactorTypes({kFactorNumeric, kFactorNumeric, kFactorNumeric}, OoSortableArray<int>{2, 2, 2});
  saved.SetEquationMode(true);
  saved.StoreEquationText("20 + 3B");
  const std::string file = PathOf("three.simx");
  ASSERT_TRUE(saved.SaveFile(file));
  ASSERT_TRUE(SimulateResponse(0, Arguments(ScriptData(ResponseIndex(1) + "<fileName>" + file + "</fileName>"))));
  EXPECT_EQ(Values(0), (std::vector<double>{17, 17, 23, 23, 17, 17, 23, 23}));
}

// ---------------------------------------------------------------- BuildDesign

// The 2^3 description: A, B, C from -1 to 1, response Y, no runs.
void DescribeCube(OoDesign& design) {
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Build();
  design.GetResponse(0)->SetName("Y");
}

TEST_F(DesignCommandsTest, BuildDesignWithNeitherFileNameBuildsTheDescribedDesign) {
  DescribeCube(Design());
  ASSERT_TRUE(BuildDesign(0, Arguments("")));
  ASSERT_EQ(Design().GetRunCount(), 8);
  ASSERT_EQ(Design().GetFactorCount(), 3);
  std::set<std::vector<double>> corners;
  for (int run = 0; run < 8; ++run) {
    std::vector<double> point;
    for (int f = 0; f < 3; ++f) point.push_back(Design().GetFactor(f)->RunValues()[static_cast<std::size_t>(run)]);
    corners.insert(point);
  }
  EXPECT_EQ(corners, std::set<std::vector<double>>(kCube.begin(), kCube.end()));
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
}

TEST_F(DesignCommandsTest, BuildDesignNamesTheBuiltDesignAfterTheOutputFile) {
  DescribeCube(Design());
  const std::string output = PathOf("built.vqpx");
  ASSERT_TRUE(BuildDesign(0, Arguments(ScriptData("<outputFileName>" + output + "</outputFileName>"))));
  EXPECT_EQ(GetDocument().GetFileName().GetPath(), output);
  // Nothing is written.
  EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(DesignCommandsTest, StartBuildPreparesTheDesignAndAsksForTheBuildWindow) {
  DescribeCube(Design());
  testsupport::MainFrameRecorder frame;
  ASSERT_TRUE(StartBuild(0, Arguments("")));
  EXPECT_EQ(frame.Codes(), std::vector<std::uint32_t>{kCmdNewDesignKeepingInfo});
  EXPECT_EQ(Design().GetRunCount(), 0);
  EXPECT_EQ(GetDocument().GetDesignTypeDescriptor().numericCount, 3);
  frame.Clear();
  EXPECT_FALSE(StartBuild(0, Arguments(ScriptData("<fileName>" + PathOf("absent.vqpx") + "</fileName>"))));
  EXPECT_TRUE(frame.Codes().empty());
}

// ---------------------------------------------------------------- OpenDesignFile

TEST_F(DesignCommandsTest, OpenDesignFileOfAMissingFileEndsTheScript) {
  const std::string log = PathOf("open.log");
  const std::string missing = PathOf("missing.vqpx");
  const std::string script = WriteScript("open.xml", "logFile=\"" + log + "\" stopOnError=\"true\"",
                                         "<scriptLine command=\"OpenDesignFile\" stringArg=\"" + missing +
                                             "\"/>\n"
                                             "<scriptLine command=\"ExportDesign\" stringArg=\"after.csv\"/>\n");
  // The real handler, not the fixture's recorder.
  ScopedCommandHandler open(script_test::kOpenDesignFile, OpenDesignFile);
  ASSERT_TRUE(LoadXmlScript(OoFileName(script)));
  loop.Pump();
  EXPECT_TRUE(ran.empty());
  const std::vector<std::string> lines = ReadLines(log);
  const auto error = std::find(lines.begin(), lines.end(), "Error: Can't read " + missing + ". ");
  ASSERT_NE(error, lines.end());
  ASSERT_NE(error + 1, lines.end());
  EXPECT_EQ(*(error + 1), "Command failed!");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Executing ExportDesign command: "), 0);
}

using testsupport::FailingPoeModel;

// The 2^3 factorial with one response "Y" and the design model A + B + C,
// saved as an XML design file; given values, the response holds them and is
// fitted by that model too.
bool SaveCube(const std::string& file, const std::vector<double>& values = {}) {
  OoDesign saved;
  testsupport::DesignBuilder builder(saved);
  builder.Study(kStudyFactorial).Type(kDesignTwoLevelFactorial).Rows(kCube).Responses(1);
  if (!values.empty()) builder.ResponseValues(0, values);
  builder.Build();
  saved.GetResponse(0)->SetName("Y");
  saved.SetUserModel(OoUserModel("Intercept A B C"));
  if (!values.empty()) saved.GetResponse(0)->SetModel(OoUserModel("Intercept A B C"));
  return SaveXmlDocument(saved, OoFileName(file));
}

// A file read whose one rebuild fails at a step is not called unreadable:
// the failed step's message is the only one, the design read stays open,
// and the open fails. The same file opens cleanly without the damage.
TEST_F(DesignCommandsTest, OpenDesignFileShowsAFailedRebuildStepAndNotCantRead) {
  const std::string file = PathOf("fitted.vqpx");
  ASSERT_TRUE(SaveCube(file, {60, 72, 54, 68, 52, 83, 45, 80}));
  int reads = 0;
  EXPECT_FALSE(OpenScriptDesignFile(file, [&reads] {
    ++reads;
    GetDocument().GetDesign().GetResponse(0)->poeModel = std::make_shared<FailingPoeModel>();
  }));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgPlainText});
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"The optimization criteria could not be rebuilt: No variance at the point."});
  EXPECT_EQ(Design().GetFactorCount(), 3);
  EXPECT_EQ(Design().GetRunCount(), 8);

  boxes.Clear();
  EXPECT_TRUE(OpenDesignFile(0, Arguments(ScriptData("<fileName>" + file + "</fileName>"))));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(Design().GetRunCount(), 8);
}

TEST_F(DesignCommandsTest, AnUnreadableDescriptionFailsBuildDesignAndChangesNothing) {
  DescribeCube(Design());
  const std::string bad = WriteFile("bad.vqpx", "<VQXXMLDoc><designInfo></VQXXMLDoc>");
  EXPECT_FALSE(BuildDesign(0, Arguments(ScriptData("<fileName>" + bad + "</fileName>"))));
  EXPECT_EQ(Design().GetFactorCount(), 3);
  EXPECT_EQ(Design().GetRunCount(), 0);
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
  EXPECT_FALSE(boxes.Ids().empty());
}

TEST_F(DesignCommandsTest, ImportDesignOpensTheFileWithoutAMessageOfItsOwn) {
  // A design with its runs and model: a file read outside a script.
  const std::string file = PathOf("cube.vqpx");
  ASSERT_TRUE(SaveCube(file));
  EXPECT_TRUE(ImportDesign(0, Arguments(ScriptData("<fileName>" + file + "</fileName>"))));
  EXPECT_EQ(Design().GetFactorCount(), 3);
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
  EXPECT_FALSE(ImportDesign(0, Arguments(ScriptData("<fileName>" + PathOf("absent.vqpx") + "</fileName>"))));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(Design().GetFactorCount(), 3);
}

// ---------------------------------------------------------------- ExportBuildPower

TEST_F(DesignCommandsTest, ExportBuildPowerOnAMixtureStudyWritesNoFile) {
  testsupport::DesignBuilder(Design())
      .Study(kStudyMixture)
      .Type(kDesignOptimal)
      .Mixture(3)
      .MixtureTotal(1)
      .Responses(1)
      .Build();
  const std::string file = PathOf("power.xml");
  EXPECT_FALSE(ExportBuildPower(0, Arguments(ScriptData("<outputFileName>" + file + "</outputFileName>"))));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DesignCommandsTest, ThePowerModelOfAResolutionThreeFractionIsTheInterceptAndA) {
  DescribeCube(Design());
  OoDesignTypeDescriptor descriptor;
  PrepareDesignForBuild(Design(), descriptor);
  OoBuildContext context(&Design(), descriptor, false);
  DesignBuilderInterface& builder = context.FindBuilder();
  // Three factors in 4 runs: the half fraction C = AB, of resolution III.
  builder.Notify(OoSetupFactorial::kKeyRunCount, 4);
  builder.UpdateDerived();
  ASSERT_EQ(builder.GetFractionFactorCount(), 2);
  const OoUserModel model = ChooseScriptPowerModel(context);
  EXPECT_EQ(model, OoUserModel("Intercept A"));

  // A script's own model is kept as it is.
  context.SetModelFromScript(true);
  context.CtxGetModel() = OoUserModel("Intercept A B C");
  EXPECT_EQ(ChooseScriptPowerModel(context), OoUserModel("Intercept A B C"));

  // The power model chosen on the response page comes before both.
  context.GetPowerModel() = OoUserModel("Intercept B");
  EXPECT_EQ(ChooseScriptPowerModel(context), OoUserModel("Intercept A B C"));
  context.SetPowerModelChosen(true);
  EXPECT_EQ(ChooseScriptPowerModel(context), OoUserModel("Intercept B"));
}

TEST_F(DesignCommandsTest, ThePowerDataOfASaturatedModelHaveNoResidual) {
  // 2^2 runs and the four columns of Intercept A B AB: 4 - 4 = 0 residual
  // degrees of freedom.
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .Build();
  EXPECT_THROW(ComputeScriptPowerData(Design(), OoUserModel("Intercept A B AB"), true, true), std::invalid_argument);
  // Without the check the data are made: one term per model term.
  const auto data = ComputeScriptPowerData(Design(), OoUserModel("Intercept A B AB"), true, false);
  ASSERT_NE(data.first, nullptr);
  EXPECT_EQ(data.first->terms.size(), 4u);
  EXPECT_EQ(data.second, nullptr);
  // Main effects leave 4 - 3 = 1 degree of freedom.
  EXPECT_NO_THROW(ComputeScriptPowerData(Design(), OoUserModel("Intercept A B"), true, true));
}

TEST_F(DesignCommandsTest, AHardToChangeFactorGivesRestrictedPowerData) {
  // A hard to change in two groups of two runs each.
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}})
      .Responses(1)
      .Build();
  Design().GetFactor(0)->changeClass = kChangeClassHard;
  Design().randomizationKind = kSplitPlotRuns;
  for (int run = 0; run < 8; ++run) Design().SetRunGroup(run, run / 2);
  const auto data = ComputeScriptPowerData(Design(), OoUserModel("Intercept A B AB"), false, false);
  EXPECT_EQ(data.first, nullptr);
  ASSERT_NE(data.second, nullptr);
  EXPECT_EQ(data.second->terms.size(), 4u);
  // The groups of the hard-to-change factor enter as random levels.
  EXPECT_NE(data.second->GetRandomStructure(), nullptr);
  // With least squares asked for, both.
  const auto both = ComputeScriptPowerData(Design(), OoUserModel("Intercept A B AB"), true, true);
  EXPECT_NE(both.first, nullptr);
  EXPECT_NE(both.second, nullptr);
}

// The full 2^3 with the script's main-effects model: 8 - 4 = 4 residual df,
// each main effect's coefficient delta/2 = 1 with variance 1/8 at the default
// signal/noise 2, so the noncentrality is 8.
// R: pf(qf(0.95, 1, 4), 1, 4, 8, lower.tail = FALSE) = 0.5716095.
TEST_F(DesignCommandsTest, ExportBuildPowerOfAFactorialWritesThePowerReport) {
  DescribeCube(Design());
  const std::string file = PathOf("power.txt");
  ASSERT_TRUE(
      ExportBuildPower(0, Arguments(ScriptData("<outputFileName>" + file + "</outputFileName><model>A+B+C</model>"))));
  EXPECT_EQ(Design().GetRunCount(), 8);
  // XML whatever the extension.
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(file.c_str()));
  EXPECT_STREQ(xml.document_element().name(), "evaluationReport");
  const pugi::xpath_node_set rows = xml.select_nodes("//evalPowRow");
  ASSERT_EQ(rows.size(), 3u);
  for (const pugi::xpath_node& row : rows) {
    EXPECT_NEAR(row.node().attribute("power").as_double(), 0.5716095, 5e-7);
  }
}

// The half fraction of the cube in 4 runs (C = AB, resolution III): the
// power report lists A alone and says why: every main effect of the fraction
// is estimated alike. The full cube with the script's model says nothing of
// the kind.
TEST_F(DesignCommandsTest, ThePowerReportOfAResolutionThreeFractionSaysWhyItListsOnlyA) {
  DescribeCube(Design());
  OoDesignTypeDescriptor descriptor;
  PrepareDesignForBuild(Design(), descriptor);
  OoBuildContext context(&Design(), descriptor, false);
  DesignBuilderInterface& builder = context.FindBuilder();
  builder.Notify(OoSetupFactorial::kKeyRunCount, 4);
  builder.UpdateDerived();
  ASSERT_EQ(builder.GetFractionFactorCount(), 2);
  const std::unique_ptr<OoResponsePowerReport> report = OoResponsePowerSetup::BuildReport(context);
  ASSERT_NE(report, nullptr);
  ASSERT_EQ(report->GetLeastSquaresRows(0).size(), 2u);
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*report));
  const std::string why =
      " Only A is listed: every main effect of this resolution III design is estimated alike, so each has the power "
      "shown for A.";
  EXPECT_NE(std::find(lines.begin(), lines.end(), why), lines.end());

  context.SetModelFromScript(true);
  context.CtxGetModel() = OoUserModel("Intercept A B C");
  const std::unique_ptr<OoResponsePowerReport> own = OoResponsePowerSetup::BuildReport(context);
  ASSERT_NE(own, nullptr);
  const std::vector<std::string> ownLines = testsupport::SplitReportLines(testsupport::WriteTabText(*own));
  EXPECT_EQ(std::find(ownLines.begin(), ownLines.end(), why), ownLines.end());
}

// ---------------------------------------------------------------- response power report

// Two responses of the cube for Intercept A B C: the first keeps its default
// inputs (delta 2, sigma 1), the second has sigma 0 and is left out.
// R: pf(qf(0.95, 1, 4), 1, 4, 8, lower.tail = FALSE) = 0.5716095.
TEST_F(DesignCommandsTest, ResponsePowerReportLeavesOutAResponseWithoutNoise) {
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(kCube)
      .Responses(2)
      .Build();
  auto table = std::make_shared<OoResponseTable>(false, nullptr, 2);
  table->SetPowerColumns(true, false);
  ASSERT_TRUE(table->SetCell(table->ColumnOfAttribute(OoResponseTable::kSigma), 1, OoValue(0.0)));
  const auto data = ComputeScriptPowerData(Design(), OoUserModel("Intercept A B C"), true, true);
  std::unique_ptr<OoResponsePowerReport> report(
      CreateResponsePowerReport(table, Design(), 0.05, data.first, data.second, 1.0));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 25);
  EXPECT_EQ(report->GetMinimumColumns(), 8);
  EXPECT_FALSE(report->IsSplitPlot());
  EXPECT_DOUBLE_EQ(report->GetSignalToNoise()[0], 2.0);
  EXPECT_DOUBLE_EQ(report->GetSignalToNoise()[1], 0.0);
  int withPower = 0;
  for (const auto& row : report->GetLeastSquaresRows(0))
    if (!row->powers.empty() && row->GetTerm().GetKind() != kTermIntercept) {
      EXPECT_NEAR(row->powers.front(), 57.16095, 5e-5);
      ++withPower;
    }
  EXPECT_EQ(withPower, 3);

  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*report));
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_EQ(count(" Power is reported at a 5.0% alpha level to detect the specified signal/noise ratio."), 1);
  EXPECT_EQ(count("Signal to noise information was not changed from the default on one or more responses."), 1);
  EXPECT_EQ(count("The power reported may not accurately reflect your process."), 1);
  EXPECT_EQ(count("R1"), 1);
  EXPECT_EQ(count("R2"), 0);
  EXPECT_EQ(count("A\tB\tC"), 1);
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("As Split-Plot:") != std::string::npos; }));
}

// A hard to change in two groups of four runs, Intercept A B, ratio 1: the
// two groups leave the whole-plot term A no df (2 groups - mean - A), so it
// has no mixed-model power ("NA*" and the footer line), while the subplot
// term B has its power. If randomized, each term is tested with 8 - 3 = 5
// residual df at signal/noise 2 / sqrt(1 + 1), noncentrality 8 (1/sqrt 2)^2 = 4:
// R: pf(qf(0.95, 1, 5), 1, 5, 4, lower.tail = FALSE) = 0.3681575.
TEST_F(DesignCommandsTest, ResponsePowerReportOfASplitPlotMarksUntestableWholePlotTerms) {
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows({{-1, -1}, {-1, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, -1}, {1, 1}})
      .Responses(1)
      .Build();
  Design().GetFactor(0)->changeClass = kChangeClassHard;
  Design().randomizationKind = kSplitPlotRuns;
  for (int run = 0; run < 8; ++run) Design().SetRunGroup(run, run / 4);
  auto table = std::make_shared<OoResponseTable>(false, nullptr, 1);
  table->SetPowerColumns(true, false);
  const auto data = ComputeScriptPowerData(Design(), OoUserModel("Intercept A B"), true, false);
  std::unique_ptr<OoResponsePowerReport> report(
      CreateResponsePowerReport(table, Design(), 0.05, data.first, data.second, 1.0));
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(report->IsSplitPlot());
  EXPECT_TRUE(report->HasUntestableWholePlotTerms());
  const std::string text = testsupport::WriteTabText(*report);
  const std::vector<std::string> lines = testsupport::SplitReportLines(text);
  EXPECT_TRUE(testsupport::HasLine(lines, " The ratio of whole-plot to subplot variance is 1 (default is 1).")) << text;
  EXPECT_TRUE(testsupport::HasLine(lines, "\tA\tB")) << text;
  const auto randomized = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.rfind("If Randomized:\t", 0) == 0; });
  ASSERT_NE(randomized, lines.end()) << text;
  double a = 0.0, b = 0.0;
  ASSERT_EQ(std::sscanf(randomized->c_str(), "If Randomized:\t%lf\t%lf", &a, &b), 2) << *randomized;
  EXPECT_NEAR(a, 0.3681575, 5e-7);
  EXPECT_NEAR(b, 0.3681575, 5e-7);
  const auto split = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("As Split-Plot:\tNA*\t", 0) == 0; });
  EXPECT_NE(split, lines.end()) << text;
  EXPECT_TRUE(
      testsupport::HasLine(lines, "* Whole-plot terms cannot be tested for significance with the current design."));
  // Never on the XML stream.
  EXPECT_EQ(testsupport::WriteXmlText(*report).find("Whole-plot terms cannot"), std::string::npos);
}

}  // namespace

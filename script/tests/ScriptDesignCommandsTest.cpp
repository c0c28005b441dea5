#include "script/ScriptDesignCommands.h"

#include "builders/OoBuildContext.h"
#include "builders/OoSetupFactorial.h"
#include "design/object/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "document/OoDocument.h"
#include "document/XmlDesignDocument.h"
#include "factors/FactorTypes.h"
#include "factors/OoResponse.h"
#include "foundation/MessageIds.h"
#include "model/OoUserModel.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptRunFixture.h"
#include "simulation/OoSimulation.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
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
  OoDesign saved;
  testsupport::DesignBuilder(saved)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(kCube)
      .Responses(1)
      .Build();
  saved.GetResponse(0)->SetName("Y");
  saved.SetUserModel(OoUserModel("Intercept A B C"));
  const std::string file = PathOf("cube.vqpx");
  ASSERT_TRUE(SaveXmlDocument(saved, OoFileName(file)));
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

TEST_F(DesignCommandsTest, ExportBuildPowerOfAFactorialMakesThePowerDataThenFailsAsNotAvailable) {
  DescribeCube(Design());
  const std::string file = PathOf("power.xml");
  const std::string log = PathOf("power.log");
  ASSERT_TRUE(GetScriptCommands().OpenLog(log));
  EXPECT_FALSE(ExportBuildPower(0, Arguments(ScriptData("<outputFileName>" + file + "</outputFileName>"))));
  GetScriptCommands().CloseLog();
  const std::vector<std::string> lines = ReadLines(log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Command not available."), lines.end());
  // The build ran for the power data; no empty report stays behind.
  EXPECT_EQ(Design().GetRunCount(), 8);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace

// Scripts that build designs from description files, run through the script
// file reader and the console loop as the program without windows runs them.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "model/functions/OoUserModel.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptBuildFixture.h"
#include "script/tests/ScriptRunFixture.h"
#include "testsupport/DescriptionText.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/FileContents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using script_test::ScriptBuildTest;

void DescribeResponseY(OoDesign& design) { design.GetResponse(0)->SetName("Y"); }

TEST_F(ScriptBuildTest, TheTwoLevelFactorialDescriptionGivesItsEightRuns) {
  const std::string file = WriteDescription("cube.vqpx", [](OoDesign& d) {
    testsupport::DesignBuilder(d).Study(kStudyFactorial).Type(kDesignTwoLevelFactorial).Numeric(3).Responses(1).Build();
    DescribeResponseY(d);
  });
  EXPECT_TRUE(RunBuildScript(file));
  // 2^3 = 8 runs, every factor at -1 and 1 in four of them.
  ASSERT_EQ(Design().GetRunCount(), 8);
  for (int f = 0; f < 3; ++f) {
    const OoFloatArray& values = Design().GetFactor(f)->RunValues();
    EXPECT_EQ(std::count(values.begin(), values.end(), -1.0), 4) << f;
    EXPECT_EQ(std::count(values.begin(), values.end(), 1.0), 4) << f;
  }
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
  EXPECT_EQ(Count("Command successful."), 2);
  EXPECT_EQ(Count("Command failed!"), 0);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheBuiltFactorialTakesTheSimulatedResponseOfTheNextLine) {
  const std::string file = WriteDescription("cube.vqpx", [](OoDesign& d) {
    testsupport::DesignBuilder(d).Study(kStudyFactorial).Type(kDesignTwoLevelFactorial).Numeric(3).Responses(1).Build();
    DescribeResponseY(d);
  });
  const std::string log = PathOf("simulate.log");
  const std::string script =
      WriteScript("simulate.xml", "logFile=\"" + log + "\" stopOnError=\"true\"",
                  "<scriptLine command=\"BuildDesign\" stringArg=\"" + file +
                      "\"/>\n"
                      "<scriptLine command=\"SimulateResponse\" integerArg=\"1\">"
                      "<equation>64.25 + 11.5A - 2.5B + 0.75C + 0.75AB + 5AC + 0.25ABC</equation></scriptLine>\n"
                      "<scriptLine command=\"EndSession\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(script)));
  EXPECT_TRUE(loop.Pump());
  ASSERT_EQ(Design().GetRunCount(), 8);
  // Y at each corner in standard order (A fastest), worked by hand: at
  // (-1, -1, -1) 64.25 - 11.5 + 2.5 - 0.75 + 0.75 + 5 - 0.25 = 60.
  const std::vector<std::vector<double>> corners = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                    {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  const std::vector<double> expected = {60, 72, 54, 68, 52, 83, 45, 80};
  for (int run = 0; run < 8; ++run) {
    std::vector<double> point;
    for (int f = 0; f < 3; ++f) point.push_back(Design().GetFactor(f)->RunValues()[run]);
    const auto corner = std::find(corners.begin(), corners.end(), point);
    ASSERT_NE(corner, corners.end()) << run;
    EXPECT_EQ(Design().GetResponse(0)->RunValues()[run], expected[corner - corners.begin()]) << run;
  }
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheRotatableCentralCompositeDescriptionGivesThirteenRuns) {
  const std::string file = WriteDescription("ccd.vqpx", [](OoDesign& d) {
    testsupport::DesignBuilder(d)
        .Study(kStudyResponseSurface)
        .Type(kDesignCentralComposite)
        .Numeric(2)
        .Responses(1)
        .Build();
    DescribeResponseY(d);
    d.SetUserModel(OoUserModel("Intercept A B AB A^2 B^2"));
    d.dictionary->SetDesignKind(kStudyResponseSurface, kDesignCentralComposite, 0);
    // One block: its 5 centre points.
    d.dictionary->SetValue(DictKey::kCCDCtrPerAxialBlk, OoValue(5), -1);
    d.dictionary->SetValue(DictKey::kCCDFacReps, OoValue(1), -1);
    d.dictionary->SetValue(DictKey::kCCDAxialReps, OoValue(1), -1);
  });
  EXPECT_TRUE(RunBuildScript(file));
  // 2^2 factorial points, 2 x 2 axial points and 5 centre points.
  ASSERT_EQ(Design().GetRunCount(), 13);
  int centres = 0;
  for (int run = 0; run < 13; ++run)
    if (Design().GetFactor(0)->RunValues()[run] == 0.0 && Design().GetFactor(1)->RunValues()[run] == 0.0) ++centres;
  EXPECT_EQ(centres, 5);
  // Rotatable: the axial points at alpha = (2^2)^(1/4) = sqrt(2).
  int axial = 0;
  for (int run = 0; run < 13; ++run)
    if (std::abs(std::abs(Design().GetFactor(0)->RunValues()[run]) - std::sqrt(2.0)) < 1e-6) ++axial;
  EXPECT_EQ(axial, 2);
  EXPECT_EQ(Count("Command failed!"), 0);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheOptimalDescriptionGivesItsPlannedRuns) {
  const std::string file = WriteDescription("optimal.vqpx", [](OoDesign& d) {
    testsupport::DesignBuilder(d).Study(kStudyResponseSurface).Type(kDesignOptimal).Numeric(2).Responses(1).Build();
    DescribeResponseY(d);
    d.SetUserModel(OoUserModel("Intercept A B AB A^2 B^2"));
    d.dictionary->SetDesignKind(kStudyResponseSurface, kDesignOptimal, 0);
    // 6 model points (the quadratic's 6 columns), 3 lack-of-fit points and 2
    // replicates, no centre points: 11 planned runs, found by point exchange.
    d.dictionary->SetValue(DictKey::kOptModelCount, OoValue(6), -1);
    d.dictionary->SetValue(DictKey::kOptLOFCount, OoValue(3), -1);
    d.dictionary->SetValue(DictKey::kReplicateCount, OoValue(2), -1);
    d.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(0), -1);
    d.dictionary->SetValue(DictKey::kOptPointExch, OoValue(1), -1);
    d.dictionary->SetValue(DictKey::kOptCoordExch, OoValue(0), -1);
  });
  EXPECT_TRUE(RunBuildScript(file));
  EXPECT_EQ(Design().GetRunCount(), 11);
  EXPECT_EQ(Count("Command successful."), 2);
  EXPECT_EQ(Count("Command failed!"), 0);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, AnInfeasibleMixtureDescriptionFailsTheBuildAndEndsTheScript) {
  // Three components of at most 0.3 each with a total of 0.9: the group
  // total reaches the sum of the highs, which the reader refuses, stopping
  // the script with message 229.
  const std::string file = WriteDescription("mixture.vqpx", [](OoDesign& d) {
    testsupport::DesignBuilder(d)
        .Study(kStudyMixture)
        .Type(kDesignOptimal)
        .Components({{0.0, 0.3}, {0.0, 0.3}, {0.0, 0.3}})
        .MixtureTotal(0.9)
        .Responses(1)
        .Build();
  });
  // The open study: the 2^3 description.
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Build();
  DescribeResponseY(Design());

  const bool exited = RunBuildScript(file);
  EXPECT_FALSE(exited);
  EXPECT_EQ(Count("Command failed!"), 1);
  EXPECT_EQ(Count("Executing EndSession command: "), 0);
  EXPECT_TRUE(GetScriptCommands().HasFailed());
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
  const std::vector<int> ids = boxes.Ids();
  EXPECT_NE(std::find(ids.begin(), ids.end(), kMsgUnbuildableDesignBatchOff), ids.end());
  // The open study as it was.
  EXPECT_EQ(Design().studyType, kStudyFactorial);
  EXPECT_EQ(Design().GetFactorCount(), 3);
  EXPECT_EQ(Design().GetRunCount(), 0);
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
}

// Descriptions a user writes, without runs or a model: the design model the
// build driver leaves, and no question asked (message 40, an aliased model).
class DescriptionModelTest : public ScriptBuildTest {
 protected:
  void ExpectDesignModel(const std::string& name, const std::string& study, const std::string& type,
                         const std::string& letters, const std::string& buildInfo, int terms) {
    const std::string file = PathOf(name + ".vqpx");
    testsupport::WriteFileBytes(file, testsupport::DescriptionText(study, type, letters, buildInfo));
    EXPECT_TRUE(RunBuildScript(file));
    EXPECT_GT(Design().GetRunCount(), 0);
    EXPECT_EQ(Design().GetUserModel().GetTermCount(), terms);
    EXPECT_EQ(Count("Command failed!"), 0);
    for (const std::string& line : LogLines()) EXPECT_EQ(line.find("aliased"), std::string::npos) << line;
    EXPECT_TRUE(boxes.Ids().empty());
  }
};

// The quadratic in three factors: 1 + 3 + 3 + 3 = 10 terms.
TEST_F(DescriptionModelTest, TheCentralCompositeGetsTheQuadratic) {
  ExpectDesignModel("ccd", "ResponseSurface", "CCD", "ABC", "<buildInfo alphaType=\"Rotatable\" />", 10);
}

// The half fraction 2^(5-1) with E = ABCD (resolution V): the intercept, 5
// main effects and 10 two-factor interactions.
TEST_F(DescriptionModelTest, TheHalfFractionGetsItsSixteenTerms) {
  ExpectDesignModel("fraction", "Factorial", "Factorial2", "ABCDE",
                    "<buildInfo noOfFullFactors=\"4\" baseFactors=\"ABCD\"><factorGenerator factor=\"E\" "
                    "generator=\"ABCD\" /></buildInfo>",
                    16);
}

// A stored linear order: the intercept and 3 main effects.
TEST_F(DescriptionModelTest, TheOptimalDesignKeepsAStoredLinearOrder) {
  ExpectDesignModel("linear", "ResponseSurface", "Optimal", "ABC",
                    "<buildInfo processOrder=\"Linear\" noOfModelPoints=\"4\" noOfLackOfFit=\"2\" "
                    "noOfReplicates=\"2\" noOfCenterPoints=\"0\" />",
                    4);
}

// No stored order: the quadratic of the response-surface optimal family.
TEST_F(DescriptionModelTest, TheOptimalDesignWithoutAnOrderGetsTheQuadratic) {
  ExpectDesignModel("optimal", "ResponseSurface", "Optimal", "ABC",
                    "<buildInfo noOfModelPoints=\"10\" noOfLackOfFit=\"3\" noOfReplicates=\"2\" "
                    "noOfCenterPoints=\"0\" />",
                    10);
}

}  // namespace

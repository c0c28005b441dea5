// The families that lay out empty rows (simple sample, historical data)
// built by the program from a description, exported and read back.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

const char kNoRows[] = "There are no rows in the design.";
const char kRowsHint[] = "Please enter a number in the Rows field.";

class EmptyRowBuildTest : public ProgramTest {
 protected:
  // A description of that study and design type with one response Y, the
  // factors describe adds and, when given, the rows.
  void WriteDescription(int study, int designType, const std::function<void(testsupport::DesignBuilder&)>& describe,
                        std::optional<int> rows) const {
    OoDesign design;
    testsupport::DesignBuilder maker(design);
    maker.Study(study).Type(designType).Responses(1);
    describe(maker);
    maker.Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(study, designType, 0);
    if (rows) design.dictionary->SetValue(DictKey::kDummyRows, OoValue(*rows), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("empty.vqpx").string())));
  }

  // Builds the description and exports the design, whatever the build did.
  testsupport::ProgramRun Build() const {
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"empty.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n");
    return Vq10({"-ut", "build.xml"});
  }

  // The exported design read back.
  void ReadBack(OoDesign& design) const {
    ASSERT_TRUE(ReadXmlDocumentFile(design, OoFileName(PathOf("built.vqpx").string())));
  }

  // Every run of the design holds no factor value, lies in block 0 and keeps
  // the place it was made in.
  static void ExpectEmptyRows(const OoDesign& design, int runs) {
    ASSERT_EQ(design.GetRunCount(), runs);
    EXPECT_EQ(design.GetBlockCount(), 1);
    for (int row = 0; row < runs; ++row) {
      for (int f = 0; f < design.GetFactorCount(); ++f)
        EXPECT_TRUE(IsMissing(design.GetFactor(f)->RunValues()[row])) << row << " " << f;
      EXPECT_EQ(design.GetBlockFactor()->RunValues()[row], 0.0) << row;
      EXPECT_EQ(design.GetRunOrder(row), row) << row;
    }
  }
};

}  // namespace

// No factors, one response, 30 rows: 30 runs in block 0, no factor column;
// a good build shows no message 157.
TEST_F(EmptyRowBuildTest, ASimpleSampleOfThirtyRows) {
  WriteDescription(
      kStudyFactorial, kDesignSimpleSample, [](auto&) {}, 30);
  const testsupport::ProgramRun run = Build();
  const std::string log = ReadFile("script.log");
  ASSERT_EQ(run.exitStatus, 0) << run.err << log;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(Contains(log, kNoRows)) << log;
  EXPECT_FALSE(Contains(log, "Command failed!")) << log;
  OoDesign design;
  ReadBack(design);
  EXPECT_EQ(design.designType, kDesignSimpleSample);
  EXPECT_EQ(design.GetFactorCount(), 0);
  EXPECT_EQ(design.GetResponseCount(), 1);
  ExpectEmptyRows(design, 30);
}

// A 0 to 10, B 5 to 50, C -1 to 1 and 25 rows: 25 runs without a factor
// value, in block 0.
TEST_F(EmptyRowBuildTest, AHistoricalResponseSurface) {
  WriteDescription(
      kStudyResponseSurface, kDesignHistoricalData,
      [](auto& d) { d.Numeric(1, 0.0, 10.0).Numeric(1, 5.0, 50.0).Numeric(1, -1.0, 1.0); }, 25);
  const testsupport::ProgramRun run = Build();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  EXPECT_EQ(run.err, "");
  OoDesign design;
  ReadBack(design);
  EXPECT_EQ(design.designType, kDesignHistoricalData);
  ASSERT_EQ(design.GetFactorCount(), 3);
  EXPECT_EQ(design.GetFactor(1)->low, 5.0);
  EXPECT_EQ(design.GetFactor(1)->high, 50.0);
  ExpectEmptyRows(design, 25);
}

// Three components 0 to 1 and 12 rows: 12 runs without a component value, in
// block 0.
TEST_F(EmptyRowBuildTest, AHistoricalMixture) {
  WriteDescription(
      kStudyMixture, kDesignHistoricalData, [](auto& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0); }, 12);
  const testsupport::ProgramRun run = Build();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  EXPECT_EQ(run.err, "");
  OoDesign design;
  ReadBack(design);
  EXPECT_EQ(design.designType, kDesignHistoricalData);
  EXPECT_EQ(design.GetFactorCount(), 3);
  ExpectEmptyRows(design, 12);
}

// Rows 0 or absent show message 157 with the hint, 200000 message 118
// naming 200000 and 100000: the line fails and no design is written.
TEST_F(EmptyRowBuildTest, RowsOutsideTheLimitsFailTheBuild) {
  struct Case {
    std::optional<int> rows;
    std::string first;
    std::string second;
  };
  const Case cases[] = {
      {0, kNoRows, kRowsHint},
      {std::nullopt, kNoRows, kRowsHint},
      {200000, "Cannot create a design with 200000 rows.", "The maximum number of rows is 100000."},
  };
  for (const Case& c : cases) {
    WriteDescription(
        kStudyResponseSurface, kDesignHistoricalData, [](auto& d) { d.Numeric(2, 0.0, 10.0); }, c.rows);
    const testsupport::ProgramRun run = Build();
    const std::string log = ReadFile("script.log");
    EXPECT_NE(run.exitStatus, 0) << c.first;
    EXPECT_TRUE(Contains(log, "Command failed!")) << log;
    EXPECT_TRUE(Contains(run.err + log, c.first)) << run.err << log;
    EXPECT_TRUE(Contains(run.err + log, c.second)) << run.err << log;
    // The failed line ends the script: nothing is exported.
    EXPECT_FALSE(std::filesystem::exists(PathOf("built.vqpx"))) << c.first;
  }
}

// A simple sample asked for no rows still shows message 157 (its own rows
// check); the build fails.
TEST_F(EmptyRowBuildTest, AZeroRowSimpleSampleShowsMessage157) {
  WriteDescription(
      kStudyFactorial, kDesignSimpleSample, [](auto&) {}, 0);
  const testsupport::ProgramRun run = Build();
  const std::string log = ReadFile("script.log");
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_TRUE(Contains(run.err, kNoRows)) << run.err;
  EXPECT_TRUE(Contains(run.err, kRowsHint)) << run.err;
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
}

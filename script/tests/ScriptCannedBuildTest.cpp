// Scripts that build the designs copied from the canned design catalogue
// (Box-Behnken, three-level factorial, minimum-run and irregular fractions)
// from description files, and descriptions the catalogue cannot build.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoValue.h"
#include "script/tests/ScriptBuildFixture.h"
#include "testsupport/DesignBuilder.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using script_test::ScriptBuildTest;

// k numeric factors from -1 to 1 and the response Y, of the study and design
// type, with centre points (per block) in the build settings and, when
// blocks > 1, that many blocks.
void Describe(OoDesign& d, int study, int type, int numeric, int centre, int blocks = 1, int categoric = 0) {
  testsupport::DesignBuilder builder(d);
  builder.Study(study).Type(type).Numeric(numeric);
  if (categoric > 0) builder.Categoric(categoric, 2);
  builder.Responses(1);
  if (blocks > 1) builder.Blocks(blocks);
  builder.Build();
  d.GetResponse(0)->SetName("Y");
  d.dictionary->SetDesignKind(study, type, 0);
  d.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(centre), -1);
}

std::vector<double> RunOf(const OoDesign& design, int row, int factors) {
  std::vector<double> values;
  for (int f = 0; f < factors; ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
  return values;
}

bool IsCentre(const std::vector<double>& run) {
  return std::all_of(run.begin(), run.end(), [](double v) { return v == 0.0; });
}

}  // namespace

TEST_F(ScriptBuildTest, TheBoxBehnkenOfThreeFactorsIsTheTextbookFifteenRuns) {
  const std::string file =
      WriteDescription("bb.vqpx", [](OoDesign& d) { Describe(d, kStudyResponseSurface, kDesignBoxBehnken, 3, 3); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 15);
  // The 12 midpoints of the cube's edges (one factor at 0, the two others at
  // +-1), once each, and 3 centre runs, in whatever order the runs come.
  std::multiset<std::vector<double>> edges;
  int centres = 0;
  for (int row = 0; row < 15; ++row) {
    const std::vector<double> run = RunOf(Design(), row, 3);
    if (IsCentre(run)) {
      ++centres;
      continue;
    }
    EXPECT_EQ(std::count(run.begin(), run.end(), 0.0), 1) << row;
    EXPECT_EQ(std::count_if(run.begin(), run.end(), [](double v) { return std::fabs(v) == 1.0; }), 2) << row;
    edges.insert(run);
  }
  EXPECT_EQ(centres, 3);
  EXPECT_EQ(edges.size(), 12u);
  EXPECT_EQ(std::set<std::vector<double>>(edges.begin(), edges.end()).size(), 12u);
  EXPECT_EQ(Design().designType, kDesignBoxBehnken);
  EXPECT_EQ(Count("Command failed!"), 0);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheThreeLevelFactorialInThreeBlocksConfoundsABC) {
  const std::string file = WriteDescription(
      "three.vqpx", [](OoDesign& d) { Describe(d, kStudyResponseSurface, kDesignThreeLevelFactorial, 3, 2, 3); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 33);
  ASSERT_EQ(Design().GetBlockCount(), 3);
  // Block b holds the 9 points whose x1 + x2 + x3 (levels taken 0 to 2) is b
  // mod 3, and 2 centre runs; the centre of the cube is one of the 9 points of
  // the first block, so that block shows 8 other points and 3 runs at the
  // centre.
  const OoFloatArray& blocks = Design().GetBlockFactor()->RunValues();
  std::vector<int> points(3, 0);
  std::vector<int> centres(3, 0);
  std::set<std::vector<double>> distinct;
  for (int row = 0; row < 33; ++row) {
    const int block = static_cast<int>(blocks[static_cast<std::size_t>(row)]);
    ASSERT_TRUE(block >= 0 && block < 3) << row;
    const std::vector<double> run = RunOf(Design(), row, 3);
    if (IsCentre(run)) {
      ++centres[static_cast<std::size_t>(block)];
      continue;
    }
    distinct.insert(run);
    ++points[static_cast<std::size_t>(block)];
    EXPECT_EQ(static_cast<int>(std::lround(run[0] + run[1] + run[2] + 3.0)) % 3, block) << row;
  }
  EXPECT_EQ(points, (std::vector<int>{8, 9, 9}));
  EXPECT_EQ(centres, (std::vector<int>{3, 2, 2}));
  EXPECT_EQ(distinct.size(), 26u);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheMinimumRunResolutionIVOfEightFactorsIsAFoldover) {
  const std::string file =
      WriteDescription("mriv.vqpx", [](OoDesign& d) { Describe(d, kStudyFactorial, kDesignMinRunResIV, 8, 0); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 18);
  // The negation of every run is a run: every main-effect column is then
  // orthogonal to every two-factor interaction column.
  std::multiset<std::vector<double>> runs;
  for (int row = 0; row < 18; ++row) runs.insert(RunOf(Design(), row, 8));
  for (const std::vector<double>& run : runs) {
    std::vector<double> negated = run;
    for (double& v : negated) v = -v;
    EXPECT_EQ(runs.count(negated), runs.count(run));
  }
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheIrregularFractionOfFiveFactorsEstimatesEveryTwoFactorInteraction) {
  const std::string file =
      WriteDescription("addel.vqpx", [](OoDesign& d) { Describe(d, kStudyFactorial, kDesignIrregularFraction, 5, 0); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 24);
  // 1, 5 main effects, 10 interactions: rank 16 (Armadillo's SVD, as R's qr
  // gives it).
  arma::mat x(24, 16);
  for (int row = 0; row < 24; ++row) {
    const std::vector<double> run = RunOf(Design(), row, 5);
    int c = 0;
    x(row, c++) = 1.0;
    for (int i = 0; i < 5; ++i) x(row, c++) = run[static_cast<std::size_t>(i)];
    for (int i = 0; i < 5; ++i)
      for (int j = i + 1; j < 5; ++j) x(row, c++) = run[static_cast<std::size_t>(i)] * run[static_cast<std::size_t>(j)];
  }
  EXPECT_EQ(arma::rank(x), 16u);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, ADescribedCentrePointCountBeyondTheLimitIsClampedAfterTheMessage) {
  const std::string file =
      WriteDescription("bb.vqpx", [](OoDesign& d) { Describe(d, kStudyResponseSurface, kDesignBoxBehnken, 3, 1500); });
  EXPECT_TRUE(RunBuildScript(file));
  // A running script logs the message it shows.
  EXPECT_EQ(Count("Error: Center points value is not within limits [0-1000]."), 1);
  EXPECT_EQ(Design().GetRunCount(), 12 + 1000);
}

TEST_F(ScriptBuildTest, ACatalogueKeyWithoutADesignFailsTheLineWithMessage167) {
  struct Case {
    int type;
    int factors;
    const char* key;
  };
  for (const Case& c : {Case{kDesignThreeLevelFactorial, 5, "THREE0501"}, Case{kDesignBoxBehnken, 22, "BB2201"},
                        Case{kDesignHybrid, 7, "HY746"}}) {
    SCOPED_TRACE(c.key);
    GetDocument().Clear();
    GetScriptCommands().ClearFailed();
    const long failedBefore = Count("Command failed!");
    const std::string file = WriteDescription(
        std::string(c.key) + ".vqpx", [&c](OoDesign& d) { Describe(d, kStudyResponseSurface, c.type, c.factors, 2); });
    EXPECT_FALSE(RunBuildScript(file));
    EXPECT_EQ(Count("Command failed!"), failedBefore + 1);
    EXPECT_TRUE(GetScriptCommands().HasFailed());
    EXPECT_EQ(Count("Error: Cannot load canned design for " + std::string(c.key) + "."), 1);
    // No runs; the factors and the response as described.
    EXPECT_EQ(Design().GetRunCount(), 0);
    EXPECT_EQ(Design().GetFactorCount(), c.factors);
    ASSERT_EQ(Design().GetResponseCount(), 1);
    EXPECT_EQ(Design().GetResponse(0)->name, "Y");
    GetScriptRunner().Clear();
  }
}

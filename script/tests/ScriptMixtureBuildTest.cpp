// Scripts that build simplex lattice and simplex centroid designs from
// description files, and a description whose mixture region is no simplex.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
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
#include <utility>
#include <vector>

namespace {

using script_test::ScriptBuildTest;

// Three components from 0 to high, total 1, the response Y, and the build
// settings: mixture order, augmentation and replicates.
void DescribeMixture(OoDesign& d, int type, int order, bool augment, int replicates, double high = 1.0) {
  testsupport::DesignBuilder(d)
      .Study(kStudyMixture)
      .Type(type)
      .Components({{0.0, high}, {0.0, high}, {0.0, high}})
      .MixtureTotal(1.0)
      .Responses(1)
      .Build();
  d.GetResponse(0)->SetName("Y");
  d.dictionary->SetDesignKind(kStudyMixture, type, 0);
  d.dictionary->SetValue(DictKey::kMixModelOrder, OoValue(order), 0);
  d.dictionary->SetValue(DictKey::kSimplexAugment, OoValue(augment ? 1 : 0), -1);
  d.dictionary->SetValue(DictKey::kReplicateCount, OoValue(replicates), -1);
}

std::vector<double> RunOf(const OoDesign& design, int row) {
  std::vector<double> values;
  for (int f = 0; f < 3; ++f) values.push_back(design.GetFactor(f)->RunValues()[row]);
  return values;
}

// The Scheffe model matrix of the runs: x1, x2, x3, the three products and,
// with the special cubic, x1 x2 x3.
arma::mat ScheffeMatrix(const OoDesign& design, bool specialCubic) {
  const int n = design.GetRunCount();
  arma::mat x(static_cast<arma::uword>(n), specialCubic ? 7 : 6);
  for (int row = 0; row < n; ++row) {
    const std::vector<double> v = RunOf(design, row);
    const arma::uword r = static_cast<arma::uword>(row);
    x(r, 0) = v[0];
    x(r, 1) = v[1];
    x(r, 2) = v[2];
    x(r, 3) = v[0] * v[1];
    x(r, 4) = v[0] * v[2];
    x(r, 5) = v[1] * v[2];
    if (specialCubic) x(r, 6) = v[0] * v[1] * v[2];
  }
  return x;
}

}  // namespace

TEST_F(ScriptBuildTest, TheQuadraticLatticeOfThreeComponentsIsTheSixPointDesign) {
  const std::string file =
      WriteDescription("lattice.vqpx", [](OoDesign& d) { DescribeMixture(d, kDesignSimplexLattice, 2, false, 0); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 6);
  // The {3, 2} lattice: the vertices and the binary blends (1/2, 1/2, 0).
  std::set<std::vector<double>> points;
  for (int row = 0; row < 6; ++row) points.insert(RunOf(Design(), row));
  EXPECT_EQ(points, (std::set<std::vector<double>>{
                        {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}}));
  // By hand: the vertex rows give the identity on x1..x3 and each blend row
  // adds 1/4 on its product column, so |det| = (1/4)^3 = 1/64.
  EXPECT_NEAR(std::fabs(arma::det(ScheffeMatrix(Design(), false))), 1.0 / 64.0, 1e-12);
  EXPECT_EQ(Design().designType, kDesignSimplexLattice);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheSpecialCubicCentroidOfThreeComponentsAddsTheCentroid) {
  const std::string file =
      WriteDescription("centroid.vqpx", [](OoDesign& d) { DescribeMixture(d, kDesignSimplexCentroid, -3, false, 0); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 7);
  std::set<std::vector<double>> points;
  for (int row = 0; row < 7; ++row) points.insert(RunOf(Design(), row));
  EXPECT_EQ(points.size(), 7u);
  // The centroid row adds (1/3)^3 = 1/27 on x1 x2 x3: |det| = 1/64 x 1/27.
  EXPECT_NEAR(std::fabs(arma::det(ScheffeMatrix(Design(), true))), 1.0 / 1728.0, 1e-12);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, TheAugmentedLatticeWithFourReplicatesHasFourteenRuns) {
  const std::string file =
      WriteDescription("replicated.vqpx", [](OoDesign& d) { DescribeMixture(d, kDesignSimplexLattice, 2, true, 4); });
  EXPECT_TRUE(RunBuildScript(file));
  ASSERT_EQ(Design().GetRunCount(), 14);
  std::set<std::vector<double>> points;
  for (int row = 0; row < 14; ++row) {
    std::vector<double> run = RunOf(Design(), row);
    for (double& v : run) v = std::round(v * 1e9) / 1e9;
    points.insert(run);
  }
  // 6 lattice points, 3 check blends and the centroid; 4 of them again.
  EXPECT_EQ(points.size(), 10u);
  EXPECT_FALSE(GetScriptCommands().HasFailed());
}

TEST_F(ScriptBuildTest, AMixtureRegionThatIsNoSimplexFailsTheLine) {
  // Each component at most 0.6: the region is a hexagon with 6 vertices.
  const std::string file = WriteDescription(
      "hexagon.vqpx", [](OoDesign& d) { DescribeMixture(d, kDesignSimplexLattice, 2, false, 0, 0.6); });
  EXPECT_FALSE(RunBuildScript(file));
  EXPECT_EQ(Count("Command failed!"), 1);
  EXPECT_TRUE(GetScriptCommands().HasFailed());
  // A running script logs the message it shows.
  const std::vector<std::string> lines = LogLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.rfind("Error: Because of the particular bounds you have selected", 0) == 0;
                         }),
            lines.end());
  EXPECT_EQ(Design().GetRunCount(), 0);
  EXPECT_EQ(Design().GetFactorCount(), 3);
  ASSERT_EQ(Design().GetResponseCount(), 1);
  EXPECT_EQ(Design().GetResponse(0)->name, "Y");
}

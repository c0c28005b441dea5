// The mixture-process builders run by the program: a description built with
// BuildDesign, exported and read back.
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

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

// Three components 0 to 1 (total 1) and D from -1 to 1.
void ThreeComponentsAndD(testsupport::DesignBuilder& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0).Numeric(1); }

class MixtureProcessBuildTest : public ProgramTest {
 protected:
  // A combined description of that design type with one response Y, the
  // factors describe adds and the given build settings.
  void WriteDescription(int designType, const std::function<void(testsupport::DesignBuilder&)>& describe,
                        const std::vector<std::pair<int, int>>& settings) const {
    OoDesign design;
    testsupport::DesignBuilder maker(design);
    maker.Study(kStudyCombined).Type(designType).Responses(1);
    // The factors are added after the study and design type are set and before Build completes the
    // design.
    describe(maker);
    maker.Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(kStudyCombined, designType, 0);
    // The last argument depends on the key: {kMixModelOrder, 2} is stored with 0,
    // {kProcessModelOrder, 1} and the other keys with -1.
    for (const auto& [key, value] : settings)
      design.dictionary->SetValue(key, OoValue(value), key == DictKey::kMixModelOrder ? 0 : -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("combined.vqpx").string())));
  }

  // Returns the run unjudged, so that tests expecting a failed build can use it too.
  testsupport::ProgramRun Build() const {
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"combined.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n");
    return Vq10({"-ut", "build.xml"});
  }

  // Fills the caller's design instead of returning one, because ASSERT_TRUE needs a function
  // returning void. The assertion leaves only this function, not the test.
  void ReadBack(OoDesign& design) const {
    ASSERT_TRUE(ReadXmlDocumentFile(design, OoFileName(PathOf("built.vqpx").string())));
  }
};

// Rank of a row-major matrix by Gaussian elimination with partial pivoting.
int Rank(std::vector<std::vector<double>> m) {
  // Counts the pivots found and is also the index of the row that takes the next one; the rows
  // before it are finished.
  int rank = 0;
  const std::size_t cols = m.empty() ? 0 : m[0].size();
  for (std::size_t c = 0; c < cols && rank < static_cast<int>(m.size()); ++c) {
    const auto r0 = static_cast<std::size_t>(rank);
    std::size_t best = r0;
    for (std::size_t r = r0; r < m.size(); ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[best][c])) best = r;
    // Nothing but rounding is left in this column, so it depends on earlier ones and uses up no
    // row. For {1,2},{2,4} the pivot 2 turns the other row into {0,0}, the second column is
    // skipped and the rank is 1. The limit is absolute, which suits entries of about 1 in size.
    if (std::fabs(m[best][c]) < 1e-9) continue;
    std::swap(m[best], m[r0]);
    for (std::size_t r = 0; r < m.size(); ++r) {
      if (r == r0) continue;
      // Taken before the inner loop, which starts at column c and overwrites m[r][c].
      const double f = m[r][c] / m[r0][c];
      for (std::size_t k = c; k < cols; ++k) m[r][k] -= f * m[r0][k];
    }
    ++rank;
  }
  return rank;
}

}  // namespace

// Quadratic blends times a linear D, 12 model points, 5 lack-of-fit points
// and 5 replicates: 22 runs on the simplex with D within -1..1; the 12 terms
// A B C AB AC BC and each of them times D have rank 12 at the runs; at least
// 5 runs repeat an earlier one.
TEST_F(MixtureProcessBuildTest, AnOptimalMixtureProcessDesign) {
  WriteDescription(kDesignOptimal, ThreeComponentsAndD,
                   {{DictKey::kMixModelOrder, 2},
                    {DictKey::kProcessModelOrder, 1},
                    {DictKey::kOptModelCount, 12},
                    {DictKey::kOptLOFCount, 5},
                    {DictKey::kReplicateCount, 5},
                    {DictKey::kCenterPointCount, 0}});
  const testsupport::ProgramRun run = Build();
  const std::string log = ReadFile("script.log");
  ASSERT_EQ(run.exitStatus, 0) << run.err << log;
  // The log is checked besides the exit status, so a failed line fails the test even if the
  // program ends with 0.
  EXPECT_FALSE(Contains(log, "Command failed!")) << log;
  OoDesign design;
  ReadBack(design);
  EXPECT_EQ(design.studyType, kStudyCombined);
  EXPECT_EQ(design.designType, kDesignOptimal);
  // Fatal, like the run count below, because the loops index 4 factors and 22 runs without further
  // checks.
  ASSERT_EQ(design.GetFactorCount(), 4);
  ASSERT_EQ(design.GetRunCount(), 22);
  std::vector<std::vector<double>> runs;
  int repeats = 0;
  for (int r = 0; r < 22; ++r) {
    std::vector<double> v;
    // The components were added before D, so v[0] to v[2] are the blend and v[3] is D.
    for (int i = 0; i < 4; ++i) v.push_back(design.GetFactor(i)->RunValues()[r]);
    EXPECT_NEAR(v[0] + v[1] + v[2], 1.0, 1e-6) << r;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(v[i], -1e-6) << r;
      EXPECT_LE(v[i], 1.0 + 1e-6) << r;
    }
    EXPECT_GE(v[3], -1.0 - 1e-6) << r;
    EXPECT_LE(v[3], 1.0 + 1e-6) << r;
    // The break counts a run once however many earlier runs it equals: three equal runs give two
    // repeats, and 22 runs on 17 distinct points give 5.
    for (const auto& earlier : runs) {
      bool same = true;
      for (std::size_t i = 0; i < 4; ++i) same = same && std::fabs(earlier[i] - v[i]) < 1e-6;
      if (same) {
        ++repeats;
        break;
      }
    }
    // Added only after the comparison, or the run would match itself.
    runs.push_back(v);
  }
  std::vector<std::vector<double>> model;
  for (const auto& v : runs) {
    // There is no constant and no D alone: as A + B + C = 1, a constant column would be the sum of
    // the first three, and D the sum of AD, BD and CD. Either would add a column without raising
    // the rank.
    const double blends[] = {v[0], v[1], v[2], v[0] * v[1], v[0] * v[2], v[1] * v[2]};
    std::vector<double> row(std::begin(blends), std::end(blends));
    for (double t : blends) row.push_back(t * v[3]);
    model.push_back(row);
  }
  // The rank equals the number of columns, so the runs can estimate each of the 12 coefficients;
  // this takes at least 12 distinct runs.
  EXPECT_EQ(Rank(model), 12);
  EXPECT_GE(repeats, 5);
}

// Historical data with rows 40: 40 runs without values, in block 0.
TEST_F(MixtureProcessBuildTest, HistoricalDataOfFortyRows) {
  WriteDescription(kDesignHistoricalData, ThreeComponentsAndD, {{DictKey::kDummyRows, 40}});
  const testsupport::ProgramRun run = Build();
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  OoDesign design;
  ReadBack(design);
  EXPECT_EQ(design.designType, kDesignHistoricalData);
  ASSERT_EQ(design.GetFactorCount(), 4);
  ASSERT_EQ(design.GetRunCount(), 40);
  EXPECT_EQ(design.GetBlockCount(), 1);
  for (int r = 0; r < 40; ++r) {
    // A run without values still exists as a row, and each factor holds the missing value there.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(IsMissing(design.GetFactor(i)->RunValues()[r])) << r << " " << i;
    EXPECT_EQ(design.GetBlockFactor()->RunValues()[r], 0.0) << r;
  }
}

// 25 factors (message 180) and historical rows 0 (message 157): the line
// fails and nothing is exported.
TEST_F(MixtureProcessBuildTest, BadSettingsFailTheBuild) {
  struct Case {
    int designType;
    // std::function lets a lambda and the named ThreeComponentsAndD stand in the same table.
    std::function<void(testsupport::DesignBuilder&)> describe;
    std::vector<std::pair<int, int>> settings;
    std::string message;
  };
  // The first case has 20 components and 5 numeric factors, the 25 of its message. The second
  // takes the factors with which forty rows build, so the row count 0 is what makes it fail.
  const Case cases[] = {
      {kDesignOptimal,
       [](testsupport::DesignBuilder& d) { d.Mixture(20, 0.0, 1.0).MixtureTotal(1.0).Numeric(5); },
       {{DictKey::kMixModelOrder, 1}, {DictKey::kProcessModelOrder, 1}},
       "There are 25 total components and factors selected."},
      {kDesignHistoricalData, ThreeComponentsAndD, {{DictKey::kDummyRows, 0}}, "There are no rows in the design."},
  };
  for (const Case& c : cases) {
    // The cases share one folder, and an export left there would defeat the check at the end of
    // the loop. Removing a file that does not exist is no error.
    std::filesystem::remove(PathOf("built.vqpx"));
    WriteDescription(c.designType, c.describe, c.settings);
    const testsupport::ProgramRun run = Build();
    const std::string log = ReadFile("script.log");
    EXPECT_NE(run.exitStatus, 0) << c.message;
    EXPECT_TRUE(Contains(log, "Command failed!")) << log;
    // Joined so that the message counts whether it appears on the error stream or in the log.
    EXPECT_TRUE(Contains(run.err + log, c.message)) << run.err << log;
    EXPECT_FALSE(std::filesystem::exists(PathOf("built.vqpx"))) << c.message;
  }
}

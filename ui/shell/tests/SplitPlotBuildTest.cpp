// Split-plot two-level factorials built by the program from a description,
// exported and read back.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

class SplitPlotBuildTest : public ProgramTest {
 protected:
  // k numeric factors from -1 to 1, the first hard of them hard to change,
  // response Y, no runs; replicates in the build settings when given.
  void WriteDescription(int factors, int hard, int replicates = 0) const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Numeric(factors)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    design.randomizationKind = kSplitPlotRuns;
    for (int f = 0; f < hard; ++f) design.GetFactor(f)->changeClass = kChangeClassHard;
    if (replicates > 0) {
      design.dictionary->SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, kSplitPlotRuns);
      design.dictionary->SetValue(DictKey::kReplicateCount, OoValue(replicates), -1);
    }
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("split.vqpx").string())));
  }

  void WriteBuildScript() const {
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"split.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
  }
};

// One run of the exported file: its group and factor values A, B, ...
struct ExportedRun {
  int group;
  std::vector<double> levels;
};

std::vector<ExportedRun> ReadRuns(const std::filesystem::path& path, int factors) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  std::vector<ExportedRun> runs;
  const std::string letters = "ABCDEFGHJKLMNOP";
  for (const pugi::xml_node& node : doc.document_element().children("run")) {
    ExportedRun run{node.attribute("groupId").as_int(-1), {}};
    for (int f = 0; f < factors; ++f) {
      // Hard-to-change factors are lettered in lower case.
      const char letter = letters[static_cast<std::size_t>(f)];
      pugi::xml_node value = node.find_child_by_attribute("facActual", "id", std::string(1, letter).c_str());
      if (!value) value = node.find_child_by_attribute("facActual", "id", std::string(1, letter - 'A' + 'a').c_str());
      run.levels.push_back(value.text().as_double(NAN));
    }
    runs.push_back(run);
  }
  return runs;
}

}  // namespace

// Six factors, A, B and C hard to change: the default 32 runs of the row
// (32, 6, w 3, q 0) with its plain alternative F = abcDE (the description's
// measured settings save no group word). By hand: the three whole-plot
// factors make 8 whole plots of 4 runs, A, B and C constant in each and the
// four (D, E) pairs in each; F = A B C D E in every run.
TEST_F(SplitPlotBuildTest, SixFactorsWithThreeHardToChangeGiveEightGroupsOfFour) {
  WriteDescription(6, 3);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 6);
  ASSERT_EQ(runs.size(), 32u);
  std::map<int, std::vector<const ExportedRun*>> groups;
  for (const ExportedRun& r : runs) {
    groups[r.group].push_back(&r);
    EXPECT_EQ(r.levels[5], r.levels[0] * r.levels[1] * r.levels[2] * r.levels[3] * r.levels[4]);
  }
  ASSERT_EQ(groups.size(), 8u);
  std::set<std::vector<double>> wholePlots;
  for (const auto& [group, members] : groups) {
    ASSERT_EQ(members.size(), 4u) << group;
    std::set<std::pair<double, double>> subplots;
    for (const ExportedRun* r : members) {
      for (int f = 0; f < 3; ++f) EXPECT_EQ(r->levels[f], members.front()->levels[f]) << group;
      subplots.insert({r->levels[3], r->levels[4]});
    }
    EXPECT_EQ(subplots.size(), 4u) << group;
    wholePlots.insert({members.front()->levels[0], members.front()->levels[1], members.front()->levels[2]});
  }
  EXPECT_EQ(wholePlots.size(), 8u);
  EXPECT_FALSE(Contains(ReadFile("script.log"), "Command failed!"));
}

// 15 factors take 256 runs per replicate; 500 replicates would be 128000
// rows: message 118, no runs, and the script line fails.
TEST_F(SplitPlotBuildTest, TooManyReplicatesFailTheBuild) {
  WriteDescription(15, 1, 500);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  EXPECT_NE(run.exitStatus, 0);
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_TRUE(Contains(run.err + log, "128000")) << run.err << log;
  EXPECT_FALSE(std::filesystem::exists(PathOf("built.vqpx")));
}

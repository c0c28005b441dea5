// Multilevel categoric factorials built by the program from a description,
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

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

class GeneralFactorialBuildTest : public ProgramTest {
 protected:
  // Categoric factors of the given level counts, the listed ones hard to
  // change, response Y, no runs; replicates and blocks when given.
  void WriteDescription(const std::vector<int>& levels, const std::vector<int>& hard, int replicates,
                        int blocks) const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignFullFactorial)
        .Kinds(std::vector<int>(levels.size(), kFactorCategoric), levels)
        .Responses(1)
        .Blocks(blocks)
        .Build();
    design.GetResponse(0)->SetName("Y");
    if (!hard.empty()) design.randomizationKind = kSplitPlotRuns;
    for (int f : hard) design.GetFactor(f)->changeClass = kChangeClassHard;
    if (replicates > 0) {
      design.dictionary->SetDesignKind(kStudyFactorial, kDesignFullFactorial, design.randomizationKind);
      design.dictionary->SetValue(DictKey::kReplicateCount, OoValue(replicates), -1);
    }
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("general.vqpx").string())));
  }

  void WriteBuildScript() const {
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"general.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
  }
};

// One exported run: its block, group and factor settings (as text).
struct ExportedRun {
  std::string block;
  int group;
  std::vector<std::string> levels;
};

std::vector<ExportedRun> ReadRuns(const std::filesystem::path& path, int factors) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  std::vector<ExportedRun> runs;
  const std::string letters = "ABCDEFGHJKLMNOP";
  for (const pugi::xml_node& node : doc.document_element().children("run")) {
    ExportedRun run{node.attribute("blockNo").as_string(node.child("block").text().as_string()),
                    node.attribute("groupId").as_int(-1),
                    {}};
    for (int f = 0; f < factors; ++f) {
      const char letter = letters[static_cast<std::size_t>(f)];
      pugi::xml_node value = node.find_child_by_attribute("facActual", "id", std::string(1, letter).c_str());
      if (!value) value = node.find_child_by_attribute("facActual", "id", std::string(1, letter - 'A' + 'a').c_str());
      run.levels.push_back(value.text().as_string());
    }
    runs.push_back(run);
  }
  return runs;
}

}  // namespace

// Factors of 2, 3 and 4 levels, 2 replicates: by hand, 2 x 24 = 48 runs, each
// of the 24 combinations twice.
TEST_F(GeneralFactorialBuildTest, TwoReplicatesHoldEveryCombinationTwice) {
  WriteDescription({2, 3, 4}, {}, 2, 1);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 3);
  ASSERT_EQ(runs.size(), 48u);
  std::map<std::vector<std::string>, int> times;
  for (const ExportedRun& r : runs) ++times[r.levels];
  EXPECT_EQ(times.size(), 24u);
  for (const auto& [levels, count] : times) EXPECT_EQ(count, 2);
  EXPECT_FALSE(Contains(ReadFile("script.log"), "Command failed!"));
}

// The same factors with noOfReplicates 2 and two blocks in the block list
// (the block count is the list's; buildInfo carries none): by hand 48 runs,
// each of the 24 combinations twice, once in block 1 and once in block 2 (the
// exchange is skipped when B = r, so each replicate is one block).
TEST_F(GeneralFactorialBuildTest, TwoReplicatesInTwoBlocksHoldEveryCombinationOnceInEachBlock) {
  WriteDescription({2, 3, 4}, {}, 2, 2);
  const std::string description = ReadFile("general.vqpx");
  ASSERT_TRUE(Contains(description, "noOfReplicates=\"2\"")) << description;
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 3);
  ASSERT_EQ(runs.size(), 48u);
  std::map<std::vector<std::string>, std::multiset<std::string>> blocksOf;
  for (const ExportedRun& r : runs) blocksOf[r.levels].insert(r.block);
  EXPECT_EQ(blocksOf.size(), 24u);
  std::set<std::string> blocks;
  for (const auto& [levels, in] : blocksOf) {
    ASSERT_EQ(in.size(), 2u);
    EXPECT_NE(*in.begin(), *in.rbegin()) << "a combination twice in block " << *in.begin();
    blocks.insert(in.begin(), in.end());
  }
  EXPECT_EQ(blocks.size(), 2u);
}

// Five factors of 10 levels with 2 replicates: 2 x 10^5 rows are too many, so
// the build keeps one replicate, 10^5 = 100000 runs, each combination once.
TEST_F(GeneralFactorialBuildTest, FiveFactorsOfTenLevelsKeepOneReplicate) {
  WriteDescription({10, 10, 10, 10, 10}, {}, 2, 1);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 5);
  ASSERT_EQ(runs.size(), 100000u);
  std::set<std::vector<std::string>> combinations;
  for (const ExportedRun& r : runs) combinations.insert(r.levels);
  EXPECT_EQ(combinations.size(), 100000u);
}

// A hard (3 levels), B and C easy (2 levels each): by hand 12 runs in 3 groups
// of 4, A constant in each group and the four (B, C) pairs in each.
TEST_F(GeneralFactorialBuildTest, AHardFactorMakesThreeGroupsOfFour) {
  WriteDescription({3, 2, 2}, {0}, 0, 1);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 3);
  ASSERT_EQ(runs.size(), 12u);
  std::map<int, std::vector<const ExportedRun*>> groups;
  for (const ExportedRun& r : runs) groups[r.group].push_back(&r);
  ASSERT_EQ(groups.size(), 3u);
  std::set<std::string> wholePlots;
  for (const auto& [group, members] : groups) {
    ASSERT_EQ(members.size(), 4u) << group;
    std::set<std::pair<std::string, std::string>> subplots;
    for (const ExportedRun* r : members) {
      EXPECT_EQ(r->levels[0], members.front()->levels[0]) << group;
      subplots.insert({r->levels[1], r->levels[2]});
    }
    EXPECT_EQ(subplots.size(), 4u) << group;
    wholePlots.insert(members.front()->levels[0]);
  }
  EXPECT_EQ(wholePlots.size(), 3u);
}

// Six factors of 10 levels: 10^6 rows even with one replicate; message 118,
// no runs, and the script line fails.
TEST_F(GeneralFactorialBuildTest, AMillionRowsFailTheBuild) {
  WriteDescription({10, 10, 10, 10, 10, 10}, {}, 0, 1);
  WriteBuildScript();
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  EXPECT_NE(run.exitStatus, 0);
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  EXPECT_TRUE(Contains(run.err + log, "1000000")) << run.err << log;
  EXPECT_FALSE(std::filesystem::exists(PathOf("built.vqpx")));
}

// The same description with the script going on after the failed line: the
// design still holds the six factors of 10 levels and the response Y as
// described, and no runs.
TEST_F(GeneralFactorialBuildTest, AMillionRowsLeaveTheFactorsAndResponsesAsDescribed) {
  WriteDescription({10, 10, 10, 10, 10, 10}, {}, 0, 1);
  WriteScript("build.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"general.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesign\" stringArg=\"after\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(PathOf("after.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype)) << run.err << log;
  const pugi::xml_node root = doc.document_element();
  EXPECT_EQ(root.child("designInfo").attribute("noOfRuns").as_int(-1), 0);
  EXPECT_FALSE(root.child("run"));
  std::string letters;
  for (const pugi::xml_node& factor : root.child("factorInfo").children("factor")) {
    letters += factor.attribute("id").as_string();
    EXPECT_STREQ(factor.attribute("type").as_string(), "Categoric");
    EXPECT_EQ(factor.child("categoric").attribute("noOfLevels").as_int(), 10);
  }
  EXPECT_EQ(letters, "ABCDEF");
  std::vector<std::string> responses;
  for (const pugi::xml_node& response : root.child("responseInfo").children("response"))
    responses.push_back(response.attribute("name").as_string());
  EXPECT_EQ(responses, std::vector<std::string>{"Y"});
}

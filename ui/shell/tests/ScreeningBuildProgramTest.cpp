// The built program on scripts that build screening designs from their
// descriptions and export them: a Plackett-Burman design with centre runs, a
// definitive screening design (unblocked and in three blocks) and a Taguchi
// L9, read back in whatever order the runs come; and the descriptions that
// name a design the catalogues lack, whose build fails.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

// Factor letters skip I.
const std::string kLetters = "ABCDEFGHJKLMNOP";

// The arguments go into the attributes as they are, so they must hold no quote, ampersand or
// less-than sign. An empty stringArg leaves the attribute out altogether, as EndSession needs no
// argument.
std::string ScriptLine(const std::string& command, const std::string& stringArg = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  return line + "/>\n";
}

// One run as read back. texts and values run in parallel, index f being factor f: the numeric
// designs are compared by values, the categoric Taguchi columns by texts.
struct ExportedRun {
  std::string block;
  std::vector<std::string> texts;
  std::vector<double> values;
};

// The factor settings (facActual) of the first k factors and the block of
// every exported run, in file order.
std::vector<ExportedRun> ReadRuns(const fs::path& path, int k) {
  pugi::xml_document doc;
  // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A file
  // that fails to load gives no runs, and the caller's ASSERT on the run count then stops the
  // test.
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  std::vector<ExportedRun> runs;
  for (const pugi::xml_node& node : doc.document_element().children("run")) {
    ExportedRun run{node.attribute("blockNo").as_string(), {}, {}};
    for (int f = 0; f < k; ++f) {
      const pugi::xml_node value =
          node.find_child_by_attribute("facActual", "id", kLetters.substr(static_cast<std::size_t>(f), 1).c_str());
      // A factor without a setting yields an empty text and NaN. NaN equals nothing, so AllZero
      // cannot take an incomplete run for a centre run, which a default of 0 would allow.
      run.texts.push_back(value.text().as_string());
      run.values.push_back(value.text().as_double(NAN));
    }
    runs.push_back(run);
  }
  return runs;
}

bool AllZero(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return v == 0.0; });
}

// A zero setting becomes -0.0, which compares equal to 0.0, so the result can still be looked up
// in a multiset of runs that contain zeros.
std::vector<double> Negated(std::vector<double> run) {
  for (double& v : run) v = -v;
  return run;
}

// Each test saves a description from this process, lets the built program turn it into built.vqpx,
// and judges only what ReadRuns finds in that file.
class ScreeningBuildTest : public ProgramTest {
 protected:
  // A description of the study, design type, factors and blocks with the
  // response Y and the given dictionary values.
  void WriteDescription(const std::string& name, int study, int type, int numeric, int categoric, int levels,
                        const std::map<int, int>& settings, int blocks = 1) const {
    OoDesign design;
    testsupport::DesignBuilder builder(design);
    builder.Study(study).Type(type).Responses(1);
    if (numeric > 0) builder.Numeric(numeric);
    if (categoric > 0) builder.Categoric(categoric, levels);
    if (blocks > 1) builder.Blocks(blocks);
    builder.Build();
    // The response exists only once Build has run, so it is named afterwards. The caller's
    // settings go into the dictionary last, after the design kind.
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(study, type, 0);
    for (const auto& [key, value] : settings) design.dictionary->SetValue(key, OoValue(value), -1);
    // ASSERT leaves only this function, not the calling test, and needs the function to return
    // void.
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf(name).string())));
  }
  // BuildDesign of the description, ExportDesign as built.vqpx.
  testsupport::ProgramRun BuildAndExport(const std::string& description) const {
    WriteScript("build.xml", ScriptLine("BuildDesign", description) + ScriptLine("ExportDesign", "built") +
                                 ScriptLine("EndSession"));
    return Vq10({"-ut", "build.xml"});
  }
};

TEST_F(ScreeningBuildTest, PlackettBurmanOfElevenFactorsIsTheTwelveRunDesignAndTwoCentreRuns) {
  WriteDescription("pb.vqpx", kStudyFactorial, kDesignPlackettBurman, 11, 0, 2, {{DictKey::kCenterPointCount, 2}});
  const testsupport::ProgramRun run = BuildAndExport("pb.vqpx");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 11);
  ASSERT_EQ(runs.size(), 14u);
  // Plackett and Burman (1946): the cyclic shifts of + + - + + + - - - + -
  // and the all-low run.
  const std::vector<double> generator{1, 1, -1, 1, 1, 1, -1, -1, -1, 1, -1};
  // A multiset makes the comparison independent of run order while still noticing a repeated run.
  // It starts with the all-low run, and the eleven shifts bring it to twelve.
  std::multiset<std::vector<double>> expected{std::vector<double>(11, -1.0)};
  for (int shift = 0; shift < 11; ++shift) {
    // Adding 11 keeps the index from going negative, since % takes the sign of its left operand.
    // For shift 1, column 0 takes generator[10] = -1 and column 1 takes generator[0] = 1.
    std::vector<double> shifted(11);
    for (int j = 0; j < 11; ++j)
      shifted[static_cast<std::size_t>(j)] = generator[static_cast<std::size_t>((j - shift + 11) % 11)];
    expected.insert(shifted);
  }
  std::multiset<std::vector<double>> found;
  int centres = 0;
  for (const ExportedRun& r : runs) {
    if (AllZero(r.values))
      ++centres;
    else
      found.insert(r.values);
  }
  EXPECT_EQ(centres, 2);
  EXPECT_EQ(found, expected);
  // X'X = 12 I over the intercept and the 11 columns of the 12 runs.
  for (int i = -1; i < 11; ++i)
    for (int j = -1; j < 11; ++j) {
      // Index -1 stands for the intercept, a column of ones, so i = -1 with j >= 0 checks that a
      // column has six high and six low runs. The terms are all 1 or -1, so the sums are exact and
      // need no tolerance.
      double sum = 0.0;
      for (const std::vector<double>& x : found)
        sum += (i < 0 ? 1.0 : x[static_cast<std::size_t>(i)]) * (j < 0 ? 1.0 : x[static_cast<std::size_t>(j)]);
      EXPECT_EQ(sum, i == j ? 12.0 : 0.0) << i << " " << j;
    }
}

TEST_F(ScreeningBuildTest, DefinitiveScreeningOfSixFactorsIsAConferenceMatrixFoldedOver) {
  WriteDescription("ds.vqpx", kStudyFactorial, kDesignDefinitiveScreening, 6, 0, 2, {});
  const testsupport::ProgramRun run = BuildAndExport("ds.vqpx");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 6);
  // Six rows of C, their six mirror images and one centre run: 2 * 6 + 1 = 13.
  ASSERT_EQ(runs.size(), 13u);
  // [C; -C; 0] with C'C = 5 I.
  std::multiset<std::vector<double>> all;
  for (const ExportedRun& r : runs) all.insert(r.values);
  EXPECT_EQ(all.count(std::vector<double>(6, 0.0)), 1u);
  for (const std::vector<double>& x : all) {
    if (!AllZero(x)) {
      // As the mirror image is itself visited by this loop, the check also proves that x occurs
      // only once.
      EXPECT_EQ(all.count(Negated(x)), 1u);
    }
  }
  auto sum = [&](auto term) {
    double s = 0.0;
    for (const std::vector<double>& x : all) s += term(x);
    return s;
  };
  for (std::size_t i = 0; i < 6; ++i) {
    // Each column of C has one zero in its six rows, leaving 5 squares of one, and the fold-over
    // doubles them to 10.
    EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[i]; }), 10.0) << i;
    for (std::size_t j = 0; j < 6; ++j) {
      // A product of three settings changes sign between x and -x, so every pair cancels. This
      // keeps main effects clear of quadratic effects; j == i is included and gives the cube.
      EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j] * x[j]; }), 0.0) << i << j;
      if (j == i) continue;
      EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j]; }), 0.0) << i << j;
      // Of the 12 runs off the centre, two have a zero in column i and two others in column j,
      // which leaves 8.
      EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[i] * x[j] * x[j]; }), 8.0) << i << j;
      // Starting k after j takes each two-factor interaction once; its product with a main effect
      // must cancel as well.
      for (std::size_t k = j + 1; k < 6; ++k) {
        if (k != i) {
          EXPECT_EQ(sum([&](const auto& x) { return x[i] * x[j] * x[k]; }), 0.0) << i << j << k;
        }
      }
    }
  }
}

TEST_F(ScreeningBuildTest, DefinitiveScreeningInThreeBlocksHasTwoPairsAndACentreRunPerBlock) {
  WriteDescription("ds3.vqpx", kStudyFactorial, kDesignDefinitiveScreening, 6, 0, 2, {}, 3);
  const testsupport::ProgramRun run = BuildAndExport("ds3.vqpx");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 6);
  // The six mirrored pairs are spread two to a block, and each block has its own centre run: 3 *
  // (2 * 2 + 1) = 15 instead of the unblocked 13.
  ASSERT_EQ(runs.size(), 15u);
  std::map<std::string, std::multiset<std::vector<double>>> blocks;
  for (const ExportedRun& r : runs) blocks[r.block].insert(r.values);
  ASSERT_EQ(blocks.size(), 3u);
  for (const auto& [block, members] : blocks) {
    EXPECT_EQ(members.size(), 5u) << block;
    EXPECT_EQ(members.count(std::vector<double>(6, 0.0)), 1u) << block;
    for (const std::vector<double>& x : members) {
      if (!AllZero(x)) {
        // The mirror image is sought among the block's own members, so a pair split between two
        // blocks fails here.
        EXPECT_EQ(members.count(Negated(x)), 1u) << block;
      }
    }
  }
}

TEST_F(ScreeningBuildTest, TaguchiL9HoldsEachLevelPairOnceInEveryTwoColumns) {
  WriteDescription("l9.vqpx", kStudyFactorial, kDesignTaguchi, 0, 4, 3, {});
  const testsupport::ProgramRun run = BuildAndExport("l9.vqpx");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<ExportedRun> runs = ReadRuns(PathOf("built.vqpx"), 4);
  ASSERT_EQ(runs.size(), 9u);
  for (std::size_t c = 0; c < 4; ++c)
    for (std::size_t d = c + 1; d < 4; ++d) {
      // With three levels to a column there are 3 * 3 = 9 possible pairs, so nine distinct pairs
      // from nine runs mean that none is missing and none repeated. The level names themselves do
      // not matter.
      std::set<std::pair<std::string, std::string>> pairs;
      std::set<std::string> levels;
      for (const ExportedRun& r : runs) {
        pairs.insert({r.texts[c], r.texts[d]});
        levels.insert(r.texts[c]);
      }
      EXPECT_EQ(levels.size(), 3u) << c;
      EXPECT_EQ(pairs.size(), 9u) << c << " " << d;
    }
}

TEST_F(ScreeningBuildTest, DesignsTheCataloguesLackFailTheBuild) {
  struct Case {
    const char* name;
    int type, numeric, categoric, levels;
  };
  // No "DS_F27C4"; nine Taguchi factors where the chosen L18 has eight columns.
  for (const Case& c :
       {Case{"ds.vqpx", kDesignDefinitiveScreening, 27, 4, 2}, Case{"tg.vqpx", kDesignTaguchi, 0, 9, 3}}) {
    SCOPED_TRACE(c.name);
    // Both cases export to the same name, so a file left from an earlier build would spoil the
    // check at the end of the loop. Removing a file that does not exist is no error.
    fs::remove(PathOf("built.vqpx"));
    WriteDescription(c.name, kStudyFactorial, c.type, c.numeric, c.categoric, c.levels, {});
    const testsupport::ProgramRun run = BuildAndExport(c.name);
    EXPECT_NE(run.exitStatus, 0);
    const std::string log = ReadFile("script.log");
    EXPECT_TRUE(Contains(log, "Command failed!")) << log;
    // The message may come on the error output or in the script log; either will do.
    EXPECT_TRUE(Contains(run.err + log, "That design is not currently available! Please choose a different one."))
        << run.err << log;
    // The script still has an ExportDesign line after the failed BuildDesign, and it must leave no
    // file behind.
    EXPECT_FALSE(fs::exists(PathOf("built.vqpx")));
  }
}

}  // namespace

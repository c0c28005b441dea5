// The design summary, constraint and column information exports as a user
// runs them: the quick-start 2^3 factorial built from its description, and a
// saved design file of two factors and one response, each exported by a
// script, with the files it leaves.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

// Each test puts its input design into the fixture's folder, writes a script from ScriptLine
// pieces, runs the program on it once and only then reads the exported files. Text exports are
// split into lines, XML exports are loaded with pugixml and queried by node. The script names its
// files relative to that folder, so the order is fixed: input file, script, run, checks.
std::string ScriptLine(const std::string& command, const std::string& argument = "") {
  // An empty argument leaves the attribute out altogether, as for EndSession. The argument goes in
  // unescaped, so it must hold no quote, ampersand or angle bracket.
  return "<scriptLine command=\"" + command + "\"" + (argument.empty() ? "" : " stringArg=\"" + argument + "\"") +
         "/>\n";
}

// Factors A (10 .. 20) and B (-1 .. 1), response R1 without values.
void WriteTwoFactorDesign(const std::string& path) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(1, 10.0, 20.0)
      .Numeric(1, -1.0, 1.0)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .Blocks(1)
      .Build();
  // Factors and the response exist only after Build, so they are named here. The column
  // information test looks for these names.
  design.GetFactor(0)->name = "A";
  design.GetFactor(1)->name = "B";
  design.GetResponse(0)->SetName("R1");
  // ASSERT_TRUE leaves only this helper, which therefore has to return void. The calling test goes
  // on after a failed save.
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path)));
}

}  // namespace

TEST_F(ProgramTest, SummaryOfTheQuickStartFactorial) {
  // The script's relative name needs a copy in the test's folder. copy_file throws when the source
  // is missing, which fails the test at once.
  fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", PathOf("factorial.vqpx"));
  // The summary is exported twice by the same command. Only the extension differs: the .txt file
  // is read as lines below, the .xml file as a document.
  WriteScript("export.xml",
              ScriptLine("BuildDesign", "factorial.vqpx") + ScriptLine("ExportSummary", "summary.txt") +
                  ScriptLine("ExportSummary", "summary.xml") + ScriptLine("ExportConstraints", "constraints.xml") +
                  ScriptLine("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-randoff", "export.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<std::string> lines = testsupport::SplitReportLines(ReadFile("summary.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "Design Summary");
  // The title has to be the first line, but the two rows may stand anywhere, so the flags collect
  // over all lines. Three factors at two levels give 2^3 = 8 runs.
  bool runs = false;
  bool blocks = false;
  for (const std::string& line : lines) {
    runs = runs || Contains(line, "\tRuns\t8");
    blocks = blocks || Contains(line, "\tBlocks\tNo Blocks");
  }
  EXPECT_TRUE(runs) << ReadFile("summary.txt");
  EXPECT_TRUE(blocks) << ReadFile("summary.txt");

  pugi::xml_document summary;
  ASSERT_TRUE(summary.load_file(PathOf("summary.xml").c_str()));
  EXPECT_STREQ(summary.document_element().name(), "designStatus");
  // The predicate picks the first dsnRow that carries the count. Without one, pugixml's null node
  // gives an empty text, so the comparison fails instead of crashing.
  EXPECT_STREQ(summary.select_node("//dsnRow[@dsnRowCount]").node().attribute("dsnRowCount").value(), "8");
  EXPECT_EQ(summary.select_nodes("//facStatDetail/facRow").size(), 3u);

  pugi::xml_document constraints;
  ASSERT_TRUE(constraints.load_file(PathOf("constraints.xml").c_str()));
  EXPECT_STREQ(constraints.document_element().name(), "constraints");
  // A design without constraints still gets a file with its root element, just no rows.
  EXPECT_TRUE(constraints.select_nodes("//constrRow").empty());
}

TEST_F(ProgramTest, ColumnInfoOfTwoFactorsAndAResponse) {
  WriteTwoFactorDesign(PathOf("two.vqpx").string());
  // With stopOnError false the script goes on to EndSession after the summary fails, yet the exit
  // status must still be 1. The column export comes before the failing line.
  WriteScript("export.xml",
              ScriptLine("OpenDesignFile", "two.vqpx") + ScriptLine("ExportColumnInfo", "info.xml") +
                  ScriptLine("ExportSummary", "missing/summary.txt") + ScriptLine("EndSession"),
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  // The summary under a missing folder failed.
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "Can't write to ")) << run.err;
  EXPECT_FALSE(fs::exists(PathOf("missing")));

  pugi::xml_document info;
  ASSERT_TRUE(info.load_file(PathOf("info.xml").c_str())) << ReadFile("info.xml");
  const pugi::xml_node root = info.document_element();
  EXPECT_STREQ(root.name(), "columnInfoSheet");
  const pugi::xml_node header = root.child("infoHeader");
  ASSERT_TRUE(header);
  // The header element must be there, but empty.
  EXPECT_FALSE(header.first_child());
  const pugi::xml_object_range<pugi::xml_named_node_iterator> rows = root.child("infoTable").children("infoRow");
  // The range only iterates, so the nodes are copied to get a count and an index. They are handles
  // into info, which has to outlive them.
  std::vector<pugi::xml_node> list(rows.begin(), rows.end());
  ASSERT_EQ(list.size(), 3u) << ReadFile("info.xml");
  const std::vector<std::string> names = {"name", "unit", "type", "changes", "stdDev", "low", "high"};
  for (const pugi::xml_node& row : list) {
    // The vector comparison fixes the order of the seven attributes as well as their names, for
    // the response's row too.
    std::vector<std::string> attributes;
    for (const pugi::xml_attribute& a : row.attributes()) attributes.push_back(a.name());
    EXPECT_EQ(attributes, names);
  }
  EXPECT_STREQ(list[0].attribute("name").value(), "A");
  EXPECT_STREQ(list[0].attribute("type").value(), "Factor");
  EXPECT_STREQ(list[0].attribute("low").value(), "10");
  EXPECT_STREQ(list[0].attribute("high").value(), "20");
  EXPECT_STREQ(list[1].attribute("name").value(), "B");
  EXPECT_STREQ(list[2].attribute("name").value(), "R1");
  EXPECT_STREQ(list[2].attribute("type").value(), "Response");
  // A missing attribute would also read as an empty text. The name check above is what shows that
  // these are present and blank.
  EXPECT_STREQ(list[2].attribute("changes").value(), "");
  EXPECT_STREQ(list[2].attribute("low").value(), "");
}

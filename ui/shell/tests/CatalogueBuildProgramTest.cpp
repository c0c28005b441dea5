// The built program on scripts that build designs of fixed shape from their
// descriptions (a Box-Behnken and a three-level factorial copied from the
// canned design catalogue, a simplex lattice) and export them: the exported
// runs, read back in whatever order they come, are the textbook designs.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"
#include "ui/shell/tests/StudyRoundTrip.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;
namespace fs = std::filesystem;

std::string ScriptLine(const std::string& command, const std::string& stringArg = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  return line + "/>\n";
}

// The factor values (facActual, by factor id) of every run of an exported
// design, in file order.
std::vector<std::vector<double>> ReadRuns(const fs::path& path, const std::vector<std::string>& ids) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
  EXPECT_TRUE(result) << path << ": " << result.description();
  std::vector<std::vector<double>> runs;
  for (const pugi::xml_node& run : doc.document_element().children("run")) {
    std::vector<double> values;
    for (const std::string& id : ids)
      values.push_back(run.find_child_by_attribute("facActual", "id", id.c_str()).text().as_double(NAN));
    runs.push_back(values);
  }
  return runs;
}

bool IsCentre(const std::vector<double>& run) {
  return std::all_of(run.begin(), run.end(), [](double v) { return v == 0.0; });
}

class CatalogueBuildTest : public ProgramTest {
 protected:
  // Three numeric factors from -1 to 1 and the response Y, of the design
  // type, with centre points (per block) and blocks.
  void WriteDescription(const std::string& name, int type, int centre, int blocks) const {
    OoDesign design;
    testsupport::DesignBuilder builder(design);
    builder.Study(kStudyResponseSurface).Type(type).Numeric(3).Responses(1);
    if (blocks > 1) builder.Blocks(blocks);
    builder.Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(kStudyResponseSurface, type, 0);
    design.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(centre), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf(name).string())));
  }
  // Three components from 0 to 1, total 1, and Y: the quadratic simplex
  // lattice without augmentation or replicates.
  void WriteLatticeDescription(const std::string& name) const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyMixture)
        .Type(kDesignSimplexLattice)
        .Components({{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}})
        .MixtureTotal(1.0)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(kStudyMixture, kDesignSimplexLattice, 0);
    design.dictionary->SetValue(DictKey::kMixModelOrder, OoValue(2), 0);
    design.dictionary->SetValue(DictKey::kSimplexAugment, OoValue(0), -1);
    design.dictionary->SetValue(DictKey::kReplicateCount, OoValue(0), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf(name).string())));
  }
  // BuildDesign of the description, ExportDesign as built.vqpx.
  void BuildAndExport(const std::string& description) const {
    WriteScript("build.xml", ScriptLine("BuildDesign", description) + ScriptLine("ExportDesign", "built") +
                                 ScriptLine("EndSession"));
    const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
    EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  }
};

TEST_F(CatalogueBuildTest, TheBoxBehnkenOfThreeFactorsIsTheEdgeMidpointsAndThreeCentreRuns) {
  WriteDescription("bb.vqpx", kDesignBoxBehnken, 3, 1);
  BuildAndExport("bb.vqpx");
  const std::vector<std::vector<double>> runs = ReadRuns(PathOf("built.vqpx"), {"A", "B", "C"});
  ASSERT_EQ(runs.size(), 15u);
  // Each of the 12 midpoints of the cube's edges once (one factor at 0, the
  // others at +-1), and 3 centre runs.
  std::set<std::vector<double>> edges;
  int centres = 0;
  for (const std::vector<double>& run : runs) {
    if (IsCentre(run)) {
      ++centres;
      continue;
    }
    EXPECT_EQ(std::count(run.begin(), run.end(), 0.0), 1);
    EXPECT_EQ(std::count_if(run.begin(), run.end(), [](double v) { return std::fabs(v) == 1.0; }), 2);
    edges.insert(run);
  }
  EXPECT_EQ(edges.size(), 12u);
  EXPECT_EQ(centres, 3);
}

TEST_F(CatalogueBuildTest, TheThreeLevelFactorialInThreeBlocksHasThirtyThreeRuns) {
  WriteDescription("three.vqpx", kDesignThreeLevelFactorial, 2, 3);
  BuildAndExport("three.vqpx");
  const std::vector<std::vector<double>> runs = ReadRuns(PathOf("built.vqpx"), {"A", "B", "C"});
  ASSERT_EQ(runs.size(), 33u);
  // The 27 points of the 3^3 once each and 6 centre runs (2 per block).
  std::set<std::vector<double>> points;
  int centres = 0;
  for (const std::vector<double>& run : runs) {
    if (IsCentre(run))
      ++centres;
    else
      points.insert(run);
  }
  EXPECT_EQ(points.size(), 26u);  // the centre of the cube is one of the 27
  EXPECT_EQ(centres, 7);
}

TEST_F(CatalogueBuildTest, TheQuadraticSimplexLatticeIsTheVerticesAndTheBinaryBlends) {
  WriteLatticeDescription("lattice.vqpx");
  BuildAndExport("lattice.vqpx");
  const std::vector<std::vector<double>> runs = ReadRuns(PathOf("built.vqpx"), {"A", "B", "C"});
  ASSERT_EQ(runs.size(), 6u);
  // The {3, 2} lattice: (1, 0, 0) and its permutations, (1/2, 1/2, 0) and its
  // permutations.
  EXPECT_EQ(
      std::set<std::vector<double>>(runs.begin(), runs.end()),
      (std::set<std::vector<double>>{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0}, {0.5, 0, 0.5}, {0, 0.5, 0.5}}));
}

}  // namespace

// A response-surface study (the Box-Behnken of three factors) and a mixture
// (the quadratic simplex lattice), each saved as XML twice and through VQX8.
TEST_F(CatalogueBuildTest, ResponseSurfaceAndMixtureStudiesRoundTripThroughXmlAndVqx8) {
  WriteDescription("bb.vqpx", kDesignBoxBehnken, 3, 1);
  WriteLatticeDescription("lattice.vqpx");
  for (const char* description : {"bb.vqpx", "lattice.vqpx"}) {
    SCOPED_TRACE(description);
    WriteScript("trip.xml", program_test::StudyRoundTripScript("BuildDesign", description), "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "trip.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    program_test::CheckStudyRoundTrip(ReadFile("first.vqpx"), ReadFile("again.vqpx"), ReadFile("back.vqpx"));
  }
}

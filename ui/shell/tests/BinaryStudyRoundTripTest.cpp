// Studies built by the program, saved as binary files and opened again: what
// the reopened study writes as XML is what the study wrote before the binary
// save (hard-to-change factors, whole plots, the estimation method, the
// variance ratio and every run's build point type), and the older binary
// formats say what they leave out.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"
#include "ui/shell/tests/StudyRoundTrip.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

std::string Line(const std::string& command, const std::string& stringArg = "") {
  std::string line = "<scriptLine command=\"" + command + "\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  return line + "/>\n";
}

pugi::xml_document Load(const fs::path& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  return doc;
}

// The attribute of every node the path selects, in document order.
std::vector<std::string> Attributes(const pugi::xml_document& doc, const char* path, const char* attribute) {
  std::vector<std::string> values;
  for (const pugi::xpath_node& node : doc.select_nodes(path))
    values.emplace_back(node.node().attribute(attribute).value());
  return values;
}

class BinaryStudyRoundTripTest : public ProgramTest {
 protected:
  // Four numeric factors from -1 to 1, A and B hard to change, response Y,
  // no runs: the description of a split-plot two-level factorial.
  void WriteSplitPlotDescription() const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Numeric(4)
        .Responses(1)
        .Build();
    design.GetResponse(0)->SetName("Y");
    design.randomizationKind = kSplitPlotRuns;
    for (int f = 0; f < 2; ++f) design.GetFactor(f)->changeClass = kChangeClassHard;
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("split.vqpx").string())));
  }

  // A response-surface study of two factors in five runs, each run with its
  // build point type: model, model, lack of fit, replicate, centre.
  void WriteStudyWithBuildPointTypes() const {
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Study(kStudyResponseSurface)
        .Type(kDesignOptimal)
        .Rows({{-1, -1}, {1, 1}, {-1, 1}, {1, 1}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {1, 2, 3, 4, 5})
        .Build();
    design.GetResponse(0)->SetName("Y");
    const int types[] = {kBuildPointModel, kBuildPointModel, kBuildPointLackOfFit, kBuildPointReplicate,
                         kBuildPointCenter};
    for (int run = 0; run < 5; ++run) design.SetBuildPointType(run, types[run]);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("typed.vqpx").string())));
  }

  // Builds the description (or opens the study), exports it as first.vqpx
  // and as the binary file, opens the binary file and exports it as
  // second.vqpx.
  testsupport::ProgramRun RoundTrip(const std::string& description, const std::string& binary,
                                    const char* command = "BuildDesign") const {
    WriteScript("round.xml",
                Line(command, description) + Line("ExportDesign", "first.vqpx") + Line("ExportDesign", binary) +
                    Line("OpenDesignFile", binary) + Line("ExportDesign", "second.vqpx") + Line("EndSession"),
                "stopOnError=\"true\"");
    return Vq10({"-ut", "round.xml"});
  }
};

// What a run, a factor and a response model write that the binary file must
// bring back.
struct Kept {
  const char* path;
  const char* attribute;
};

constexpr Kept kKeptByVqx8[] = {
    {"//run", "groupId"},
    {"//run", "buildPointId"},
    {"//run", "buildPointName"},
    {"//factor", "id"},
    {"//factor", "changes"},
    {"//responseModel", "estimateMethod"},
    {"//buildInfo", "varianceRatio"},
};

}  // namespace

// The split-plot factorial of four factors, two hard to change: the built
// study has whole plots (a, b constant within a group), hard factors and
// REML, and VQX8 keeps them all, with each run's build point type.
TEST_F(BinaryStudyRoundTripTest, Vqx8KeepsASplitPlotStudy) {
  WriteSplitPlotDescription();
  const testsupport::ProgramRun run = RoundTrip("split.vqpx", "split.vq8");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const pugi::xml_document first = Load(PathOf("first.vqpx"));
  const pugi::xml_document second = Load(PathOf("second.vqpx"));
  // The built study as the window shows it: a and b hard to change (lower
  // case ids), 16 runs in whole plots of the four (a, b) pairs.
  EXPECT_EQ(Attributes(first, "//factor", "changes"), (std::vector<std::string>{"Hard", "Hard", "", ""}));
  const std::vector<std::string> groups = Attributes(first, "//run", "groupId");
  ASSERT_EQ(groups.size(), 16u);
  EXPECT_GE(std::set<std::string>(groups.begin(), groups.end()).size(), 4u);
  EXPECT_EQ(Attributes(first, "//responseModel", "estimateMethod"), std::vector<std::string>{"REML"});
  for (const Kept& kept : kKeptByVqx8)
    EXPECT_EQ(Attributes(second, kept.path, kept.attribute), Attributes(first, kept.path, kept.attribute))
        << kept.path << " " << kept.attribute;
}

// Every run's build point type comes back from VQX8, by number and name.
TEST_F(BinaryStudyRoundTripTest, Vqx8KeepsEveryRunsBuildPointType) {
  WriteStudyWithBuildPointTypes();
  const testsupport::ProgramRun run = RoundTrip("typed.vqpx", "typed.vq8", "OpenDesignFile");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const pugi::xml_document first = Load(PathOf("first.vqpx"));
  const pugi::xml_document second = Load(PathOf("second.vqpx"));
  EXPECT_EQ(Attributes(first, "//run", "buildPointId"), (std::vector<std::string>{"0", "0", "1", "2", "3"}));
  EXPECT_EQ(Attributes(second, "//run", "buildPointId"), (std::vector<std::string>{"0", "0", "1", "2", "3"}));
  EXPECT_EQ(Attributes(second, "//run", "buildPointName"),
            (std::vector<std::string>{"Model", "Model", "Lack of Fit", "Replicate", "Center"}));
  // The runs have no point types (the study was made without a builder):
  // pointId -1, from XML and from VQX8 alike.
  EXPECT_EQ(Attributes(first, "//run", "pointId"), std::vector<std::string>(5, "-1"));
  EXPECT_EQ(Attributes(second, "//run", "pointId"), std::vector<std::string>(5, "-1"));
}

// The older formats hold no change classes, whole plots, estimation method or
// build point types: the save says so in plain words and still writes the
// file.
TEST_F(BinaryStudyRoundTripTest, OlderFormatsSayWhatTheyLeaveOut) {
  WriteSplitPlotDescription();
  WriteStudyWithBuildPointTypes();
  struct Case {
    const char* study;
    const char* command;
    std::vector<const char*> lost;
  };
  const Case cases[] = {
      {"split.vqpx", "BuildDesign", {"Hard-to-Change Factors", "Whole Plots", "REML Estimation"}},
      {"typed.vqpx", "OpenDesignFile", {"Build Point Types"}},
  };
  for (const Case& c : cases) {
    for (const char* binary : {"study.vq7", "study.vq6"}) {
      SCOPED_TRACE(std::string(c.study) + " " + binary);
      const testsupport::ProgramRun run = RoundTrip(c.study, binary, c.command);
      ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
      EXPECT_TRUE(fs::exists(PathOf(binary)));
      const std::string said = run.out + run.err;
      EXPECT_TRUE(Contains(said, "The following features are not supported")) << said;
      for (const char* feature : c.lost) EXPECT_TRUE(Contains(said, feature)) << feature << "\n" << said;
    }
  }
  // VQX8 keeps them all and says nothing.
  const testsupport::ProgramRun run = RoundTrip("split.vqpx", "study.vq8");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  EXPECT_FALSE(Contains(run.out + run.err, "The following features are not supported")) << run.err;
}

// The split-plot factorial and the quick-start factorial, each saved as XML
// twice and through VQX8.
TEST_F(BinaryStudyRoundTripTest, StudiesRoundTripThroughXmlAndVqx8) {
  WriteSplitPlotDescription();
  CopyQuickStart();
  for (const char* study : {"split.vqpx", "factorial.vqpx"}) {
    SCOPED_TRACE(study);
    WriteScript("trip.xml", program_test::StudyRoundTripScript("BuildDesign", study), "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "trip.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    program_test::CheckStudyRoundTrip(ReadFile("first.vqpx"), ReadFile("again.vqpx"), ReadFile("back.vqpx"));
  }
}

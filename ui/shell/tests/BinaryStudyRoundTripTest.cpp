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
#include "foundation/values/OoValue.h"
#include "testsupport/FileContents.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"
#include "ui/shell/tests/StudyRoundTrip.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

namespace {

// A study as its builder is asked for it: the kind, the factors, the ones
// hard to change, the build settings (dictionary key and value; the mixture
// order under index 0), a constraint of the description when given, and the
// model the simulated response is fitted with (none for historical data,
// whose runs have no settings).
struct BuilderStudy {
  const char* name;
  int study;
  int type;
  int randomization;
  std::function<void(testsupport::DesignBuilder&)> factors;
  std::vector<int> hard;
  std::vector<std::pair<int, int>> settings;
  const char* constraint;
  const char* model;
  // The blocks the build makes.
  int blocks = 1;
};

// Three components from 0 to 1, total 1.
void ThreeComponents(testsupport::DesignBuilder& d) { d.Mixture(3, 0.0, 1.0).MixtureTotal(1.0); }

// A + B <= 1 over factors (or components) A and B.
constexpr const char kSumOfAAndBAtMostOne[] =
    "<constraintInfo>\n<constraint id=\"1\" type=\"Normal\" lowLimit=\"Missing\" highLimit=\"1\"><coTerm "
    "id=\"A\">1</coTerm><coTerm id=\"B\">1</coTerm></constraint>\n</constraintInfo>";
// A <= 0.6 over the components.
constexpr const char kComponentAAtMostSixTenths[] =
    "<constraintInfo>\n<constraint id=\"1\" type=\"Normal\" lowLimit=\"Missing\" highLimit=\"0.6\"><coTerm "
    "id=\"A\">1</coTerm></constraint>\n</constraintInfo>";

const std::vector<BuilderStudy>& BuilderStudies() {
  using namespace DictKey;
  const auto numeric = [](int count) { return [count](testsupport::DesignBuilder& d) { d.Numeric(count); }; };
  // Numeric factors in blocks.
  const auto blocked = [](int count, int blocks) {
    return [count, blocks](testsupport::DesignBuilder& d) { d.Numeric(count).Blocks(blocks); };
  };
  const auto categoric = [](std::vector<int> levels) {
    return
        [levels](testsupport::DesignBuilder& d) { d.Kinds(std::vector<int>(levels.size(), kFactorCategoric), levels); };
  };
  const auto componentsAndD = [](testsupport::DesignBuilder& d) {
    ThreeComponents(d);
    d.Numeric(1);
  };
  const std::vector<std::pair<int, int>> optimal = {{kOptimalType, 0},    {kOptModelCount, 6},    {kOptLOFCount, 2},
                                                    {kReplicateCount, 2}, {kCenterPointCount, 0}, {kOptPointExch, 1},
                                                    {kOptCoordExch, 0}};
  const std::vector<std::pair<int, int>> mixtureOptimal = {{kMixModelOrder, 2},  {kOptimalType, 0},
                                                           {kOptModelCount, 6},  {kOptLOFCount, 2},
                                                           {kReplicateCount, 2}, {kCenterPointCount, 0}};
  const std::vector<std::pair<int, int>> combinedOptimal = {{kMixModelOrder, 1},  {kProcessModelOrder, 1},
                                                            {kOptModelCount, 6},  {kOptLOFCount, 2},
                                                            {kReplicateCount, 2}, {kCenterPointCount, 0}};
  static const std::vector<BuilderStudy> studies = {
      // Factorial, randomized.
      {"two-level",
       kStudyFactorial,
       kDesignTwoLevelFactorial,
       0,
       numeric(3),
       {},
       {{kCenterPointCount, 2}},
       "",
       "A+B+C"},
      {"min-run characterize", kStudyFactorial, kDesignMinRunResV, 0, numeric(6), {}, {}, "", "A+B"},
      {"irregular", kStudyFactorial, kDesignIrregularFraction, 0, numeric(5), {}, {}, "", "A+B"},
      {"min-run screen", kStudyFactorial, kDesignMinRunResIV, 0, numeric(6), {}, {}, "", "A+B"},
      {"Plackett-Burman",
       kStudyFactorial,
       kDesignPlackettBurman,
       0,
       numeric(11),
       {},
       {{kCenterPointCount, 2}},
       "",
       "A+B"},
      {"Taguchi", kStudyFactorial, kDesignTaguchi, 0, categoric({3, 3, 3, 3}), {}, {}, "", "A+B"},
      {"multilevel categoric",
       kStudyFactorial,
       kDesignFullFactorial,
       0,
       categoric({3, 2}),
       {},
       {{kReplicateCount, 2}},
       "",
       "A+B"},
      {"optimal factorial", kStudyFactorial, kDesignOptimal, 0, categoric({3, 2}), {}, optimal, "", "A+B"},
      {"definitive screening", kStudyFactorial, kDesignDefinitiveScreening, 0, numeric(6), {}, {}, "", "A+B"},
      {"blocked definitive screening",
       kStudyFactorial,
       kDesignDefinitiveScreening,
       0,
       blocked(6, 3),
       {},
       {},
       "",
       "A+B",
       3},
      {"blocked two-level",
       kStudyFactorial,
       kDesignTwoLevelFactorial,
       0,
       blocked(4, 2),
       {},
       {{kBlockCount, 2}, {kCenterPointCount, 1}},
       "",
       "A+B+C+D",
       2},
      {"simple sample",
       kStudyFactorial,
       kDesignSimpleSample,
       0,
       categoric({2}),
       {},
       {{kDummyRows, 6}},
       "",
       "Intercept"},
      // Factorial, split-plot.
      {"split-plot two-level",
       kStudyFactorial,
       kDesignTwoLevelFactorial,
       kSplitPlotRuns,
       numeric(4),
       {0, 1},
       {},
       "",
       "A+B+C+D"},
      {"split-plot multilevel categoric",
       kStudyFactorial,
       kDesignFullFactorial,
       kSplitPlotRuns,
       categoric({3, 4}),
       {0},
       {{kReplicateCount, 2}},
       "",
       "A+B"},
      {"split-plot optimal factorial",
       kStudyFactorial,
       kDesignOptimal,
       kSplitPlotRuns,
       categoric({3, 2, 2}),
       {0},
       optimal,
       "",
       "A+B"},
      // Response surface, randomized.
      {"central composite", kStudyResponseSurface, kDesignCentralComposite, 0, numeric(2), {}, {}, "", "A+B+AB"},
      {"blocked central composite",
       kStudyResponseSurface,
       kDesignCentralComposite,
       0,
       blocked(3, 2),
       {},
       {{kBlockCount, 2}},
       "",
       "A+B+C",
       2},
      {"Box-Behnken",
       kStudyResponseSurface,
       kDesignBoxBehnken,
       0,
       numeric(3),
       {},
       {{kCenterPointCount, 3}},
       "",
       "A+B+C"},
      {"one factor", kStudyResponseSurface, kDesignOneFactor, 0, numeric(1), {}, {}, "", "A"},
      {"3-level factorial",
       kStudyResponseSurface,
       kDesignThreeLevelFactorial,
       0,
       numeric(3),
       {},
       {{kCenterPointCount, 2}},
       "",
       "A+B+C"},
      {"hybrid", kStudyResponseSurface, kDesignHybrid, 0, numeric(3), {}, {}, "", "A+B+C"},
      {"pentagonal", kStudyResponseSurface, kDesignPentagonal, 0, numeric(2), {}, {}, "", "A+B"},
      {"hexagonal", kStudyResponseSurface, kDesignHexagonal, 0, numeric(2), {}, {}, "", "A+B"},
      {"optimal response surface",
       kStudyResponseSurface,
       kDesignOptimal,
       0,
       numeric(2),
       {},
       optimal,
       kSumOfAAndBAtMostOne,
       "A+B+AB"},
      {"user-defined response surface", kStudyResponseSurface, kDesignUserDefined, 0, numeric(2), {}, {}, "", "A+B"},
      {"historical response surface",
       kStudyResponseSurface,
       kDesignHistoricalData,
       0,
       numeric(2),
       {},
       {{kDummyRows, 5}},
       "",
       ""},
      // Response surface, split-plot.
      {"split-plot central composite",
       kStudyResponseSurface,
       kDesignCentralComposite,
       kSplitPlotRuns,
       numeric(3),
       {0},
       {},
       "",
       "A+B+C"},
      {"split-plot optimal response surface",
       kStudyResponseSurface,
       kDesignOptimal,
       kSplitPlotRuns,
       numeric(3),
       {0},
       optimal,
       "",
       "A+B+C"},
      // Mixtures.
      {"simplex lattice",
       kStudyMixture,
       kDesignSimplexLattice,
       0,
       ThreeComponents,
       {},
       {{kMixModelOrder, 2}},
       "",
       "A+B+C"},
      {"simplex centroid", kStudyMixture, kDesignSimplexCentroid, 0, ThreeComponents, {}, {}, "", "A+B+C"},
      {"simplex screening",
       kStudyMixture,
       kDesignSimplexScreening,
       0,
       [](testsupport::DesignBuilder& d) { d.Mixture(6, 0.0, 1.0).MixtureTotal(1.0); },
       {},
       {{kCenterPointCount, 2}},
       "",
       "A+B+C+D+E+F"},
      {"nonsimplex screening",
       kStudyMixture,
       kDesignNonSimplexScreening,
       0,
       [](testsupport::DesignBuilder& d) { d.Mixture(6, 0.0, 0.5).MixtureTotal(1.0); },
       {},
       {{kCenterPointCount, 2}, {kMixScrVerticesDesired, 12}},
       "",
       "A+B+C+D+E+F"},
      {"optimal mixture",
       kStudyMixture,
       kDesignOptimal,
       0,
       ThreeComponents,
       {},
       mixtureOptimal,
       kComponentAAtMostSixTenths,
       "A+B+C"},
      {"user-defined mixture", kStudyMixture, kDesignUserDefined, 0, ThreeComponents, {}, {}, "", "A+B+C"},
      {"historical mixture", kStudyMixture, kDesignHistoricalData, 0, ThreeComponents, {}, {{kDummyRows, 5}}, "", ""},
      // Combined mixture and process.
      {"optimal combined", kStudyCombined, kDesignOptimal, 0, componentsAndD, {}, combinedOptimal, "", "A+B+C"},
      {"user-defined combined", kStudyCombined, kDesignUserDefined, 0, componentsAndD, {}, {}, "", "A+B+C"},
      {"historical combined", kStudyCombined, kDesignHistoricalData, 0, componentsAndD, {}, {{kDummyRows, 5}}, "", ""},
      {"split-plot optimal combined",
       kStudyCombined,
       kDesignOptimal,
       kSplitPlotRuns,
       componentsAndD,
       {3},
       combinedOptimal,
       "",
       "A+B+C"},
  };
  return studies;
}

// The description of the study, its build settings and constraint saved as
// an XML design without runs.
void WriteBuilderDescription(const BuilderStudy& study, const fs::path& path) {
  OoDesign design;
  testsupport::DesignBuilder maker(design);
  maker.Study(study.study).Type(study.type).Responses(1);
  study.factors(maker);
  maker.Build();
  design.GetResponse(0)->SetName("Y");
  design.randomizationKind = study.randomization;
  for (int f : study.hard) design.GetFactor(f)->changeClass = kChangeClassHard;
  design.dictionary->SetDesignKind(study.study, study.type, study.randomization);
  for (const auto& [key, value] : study.settings)
    design.dictionary->SetValue(key, OoValue(value), key == DictKey::kMixModelOrder ? 0 : -1);
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(path.string())));
  if (std::string(study.constraint).empty()) return;
  std::string text = testsupport::ReadFileBytes(path);
  const std::size_t at = text.find("<constraintInfo />");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, std::string("<constraintInfo />").size(), study.constraint);
  testsupport::WriteFileBytes(path, text);
}

// The study built, its response simulated (50 with noise) and fitted, then
// saved as XML twice and as VQX8, and the VQX8 file opened and saved as XML.
std::string BuilderRoundTripScript(const BuilderStudy& study) {
  std::string lines = Line("BuildDesign", "description.vqpx");
  if (!std::string(study.model).empty())
    lines +=
        "<scriptLine command=\"SimulateResponse\" integerArg=\"1\"><equation>50</equation><stdDev>1</stdDev>"
        "</scriptLine>\n" +
        Line("SetResponseModel", study.model) + Line("ResponseAnalysisSelectionType", "Manual") +
        "<scriptLine command=\"AnalyzeResponse\" integerArg=\"1\"/>\n";
  for (const auto& [command, file] : std::vector<std::pair<std::string, std::string>>{{"ExportDesign", "first.vqpx"},
                                                                                      {"OpenDesignFile", "first.vqpx"},
                                                                                      {"ExportDesign", "again.vqpx"},
                                                                                      {"ExportDesign", "study.vq8"},
                                                                                      {"OpenDesignFile", "study.vq8"},
                                                                                      {"ExportDesign", "back.vqpx"}})
    lines += Line(command, file);
  return lines + Line("EndSession");
}

// The saved study saved in an older format, opened and saved as XML.
std::string OlderFormatScript(const std::string& format) {
  return Line("OpenDesignFile", "first.vqpx") + Line("ExportDesign", "study.vq" + format) +
         Line("OpenDesignFile", "study.vq" + format) + Line("ExportDesign", "back" + format + ".vqpx") +
         Line("EndSession");
}

// The texts of every node the path selects, in document order.
std::vector<std::string> Texts(const pugi::xml_document& doc, const char* path) {
  std::vector<std::string> values;
  for (const pugi::xpath_node& node : doc.select_nodes(path)) values.emplace_back(node.node().text().get());
  return values;
}

bool AnyNot(const std::vector<std::string>& values, const std::string& value) {
  return std::any_of(values.begin(), values.end(), [&](const std::string& v) { return v != value; });
}

// What an older format keeps of the saved study (every run's values and
// response values) and what its save says it leaves out: each study leaf the
// study has, and no other. A format without the design type refuses the save
// in plain words and writes nothing.
void CheckOlderFormat(const pugi::xml_document& first, const std::string& said, const fs::path& folder,
                      const std::string& format) {
  if (Contains(said, "This design type is not supported with the VQX" + format + " file format.")) {
    EXPECT_FALSE(fs::exists(folder / ("study.vq" + format)));
    return;
  }
  const fs::path back = folder / ("back" + format + ".vqpx");
  ASSERT_TRUE(fs::exists(back)) << said;
  const pugi::xml_document reopened = Load(back);
  EXPECT_EQ(Texts(reopened, "//run/facActual"), Texts(first, "//run/facActual"));
  EXPECT_EQ(Texts(reopened, "//run/resVal"), Texts(first, "//run/resVal"));
  const std::vector<std::string> methods = Attributes(first, "//responseModel", "estimateMethod");
  const std::vector<std::string> groups = Attributes(first, "//run", "groupId");
  const std::pair<const char*, bool> leaves[] = {
      {"Hard-to-Change Factors", AnyNot(Attributes(first, "/VQXXMLDoc/factorInfo/factor", "changes"), "")},
      {"Whole Plots",
       std::any_of(groups.begin(), groups.end(), [](const std::string& g) { return g != "" && g != "0"; })},
      {"REML Estimation", std::find(methods.begin(), methods.end(), "REML") != methods.end()},
      {"Build Point Types", AnyNot(Attributes(first, "//run", "buildPointId"), "5")},
  };
  for (const auto& [feature, kept] : leaves) EXPECT_EQ(Contains(said, feature), kept) << feature << "\n" << said;
}

}  // namespace

// Every kind of study the builders make, built by its builder from a
// description, its response simulated and fitted: the XML written twice is
// the same but for its name, VQX8 brings back the runs, factors, groups,
// blocks, point and build point types and the estimation method, and VQX7 and
// VQX6 keep the runs' values and say what they leave out.
TEST_F(BinaryStudyRoundTripTest, EveryBuilderKindRoundTripsThroughXmlAndTheBinaryFormats) {
  for (const BuilderStudy& study : BuilderStudies()) {
    SCOPED_TRACE(study.name);
    for (const char* file :
         {"first.vqpx", "again.vqpx", "back.vqpx", "back7.vqpx", "back6.vqpx", "study.vq7", "study.vq6"})
      fs::remove(PathOf(file));
    WriteBuilderDescription(study, PathOf("description.vqpx"));
    WriteScript("trip.xml", BuilderRoundTripScript(study), "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "-randoff", "trip.xml"});
    EXPECT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    if (run.exitStatus != 0) continue;
    const std::string first = ReadFile("first.vqpx");
    EXPECT_TRUE(Contains(first, "<run ")) << first;
    const std::vector<std::string> blocks = Attributes(Load(PathOf("first.vqpx")), "//run", "blockNo");
    EXPECT_EQ(std::set<std::string>(blocks.begin(), blocks.end()).size(), static_cast<std::size_t>(study.blocks));
    if (!std::string(study.model).empty()) {
      EXPECT_TRUE(Contains(first, "<compModel")) << "no fitted model";
    }
    program_test::CheckStudyRoundTrip(first, ReadFile("again.vqpx"), ReadFile("back.vqpx"));
    for (const std::string format : {"7", "6"}) {
      SCOPED_TRACE("VQX" + format);
      WriteScript("older.xml", OlderFormatScript(format), "stopOnError=\"true\"");
      const testsupport::ProgramRun older = Vq10({"-ut", "older.xml"});
      CheckOlderFormat(Load(PathOf("first.vqpx")), older.out + older.err, Folder(), format);
    }
  }
}

namespace {

// A leaf VQX8 writes that the older formats do not, and the path and
// attribute of the XML that shows what it carries, with the value the study
// writes when it has none (no attribute: the path selects nothing then).
struct AddedLeaf {
  const char* tag;
  const char* path;
  const char* attribute;
  const char* without;
};

constexpr AddedLeaf kLeavesVqx8Adds[] = {
    {"grpi", "//run", "groupId", "0"},
    {"bpty", "//run", "buildPointId", "5"},
    {"frst", "/VQXXMLDoc/factorInfo/factor", "changes", ""},
    {"remt", "//responseModel", "estimateMethod", ""},
    {"blnk", "/VQXXMLDoc/factorInfo/factor", "name", "(none blank)"},
    {"CNFD", "//confirmationData/runData", nullptr, ""},
    {"calp", "//confirmationData", "alpha", ""},
    {"rsim", "//response/VQXSimulation", nullptr, ""},
};

// Whether some node the path selects has an attribute value other than the
// study's default (for "name": a blank name, the one thing "blnk" keeps).
bool ShowsTheLeaf(const pugi::xml_document& doc, const AddedLeaf& leaf) {
  for (const pugi::xpath_node& node : doc.select_nodes(leaf.path)) {
    if (!leaf.attribute) return true;
    const pugi::xml_attribute attribute = node.node().attribute(leaf.attribute);
    if (std::string(leaf.attribute) == "name" ? attribute && std::string(attribute.value()).empty()
                                              : std::string(attribute.value()) != leaf.without)
      return true;
  }
  return false;
}

}  // namespace

// The fuzz targets of the binary design file start from seeds of every leaf
// VQX8 writes: for each leaf it adds to the older formats, some "VQX8" seed
// holds it and opens in the program with what the leaf carries.
TEST_F(BinaryStudyRoundTripTest, TheBinaryFuzzSeedsHoldEveryLeafVqx8Adds) {
  const fs::path seeds = fs::path(VQ10_FUZZ_SEEDS) / "binary_design_file";
  std::vector<std::string> vqx8;
  for (const std::string& name : testsupport::FileNamesIn(seeds))
    if (testsupport::ReadFileBytes(seeds / name).rfind("VQX8", 0) == 0) vqx8.push_back(name);
  // Some seeds are damaged files, which the program refuses: each seed is
  // opened by a run of its own.
  for (std::size_t i = 0; i < vqx8.size(); ++i) {
    const std::string stem = "seed" + std::to_string(i);
    fs::copy_file(seeds / vqx8[i], PathOf(stem + ".vq8"));
    WriteScript(stem + ".xml",
                Line("OpenDesignFile", stem + ".vq8") + Line("ExportDesign", stem + ".vqpx") + Line("EndSession"));
    Vq10({"-ut", stem + ".xml"});
  }
  for (const AddedLeaf& leaf : kLeavesVqx8Adds) {
    SCOPED_TRACE(leaf.tag);
    bool held = false;
    for (std::size_t i = 0; i < vqx8.size() && !held; ++i) {
      const std::string bytes = testsupport::ReadFileBytes(seeds / vqx8[i]);
      const fs::path opened = PathOf("seed" + std::to_string(i) + ".vqpx");
      held = bytes.find(leaf.tag) != std::string::npos && fs::exists(opened) && ShowsTheLeaf(Load(opened), leaf);
    }
    EXPECT_TRUE(held) << "no seed of " << vqx8.size() << " VQX8 seeds shows " << leaf.tag;
  }
}

namespace {

// The response's simulation as the XML writes it, one text per response that
// has one.
std::vector<std::string> SimulationTexts(const pugi::xml_document& doc) {
  std::vector<std::string> texts;
  for (const pugi::xpath_node& node : doc.select_nodes("//response/VQXSimulation")) {
    std::ostringstream text;
    node.node().print(text);
    texts.push_back(text.str());
  }
  return texts;
}

}  // namespace

// The quick-start factorial built and its response simulated (an equation in
// A, B and C with noise of standard deviation 1.5, four significant digits):
// VQX8 keeps the simulation, so the study reopened writes the same
// VQXSimulation element; VQX7 says in plain words that it leaves it out.
TEST_F(BinaryStudyRoundTripTest, Vqx8KeepsAResponsesSimulation) {
  CopyQuickStart();
  WriteScript("simulated.xml",
              Line("BuildDesign", "factorial.vqpx") +
                  "<scriptLine command=\"SimulateResponse\" integerArg=\"1\"><equation>64.25 + 11.5A - 2.5B + "
                  "0.75C</equation><stdDev>1.5</stdDev></scriptLine>\n" +
                  Line("ExportDesign", "first.vqpx") + Line("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun built = Vq10({"-ut", "simulated.xml"});
  ASSERT_EQ(built.exitStatus, 0) << built.err << ReadFile("script.log");
  const std::vector<std::string> written = SimulationTexts(Load(PathOf("first.vqpx")));
  ASSERT_EQ(written.size(), 1u) << ReadFile("first.vqpx");
  EXPECT_TRUE(Contains(written[0], "<stdDev>1.5</stdDev>")) << written[0];

  const testsupport::ProgramRun run = RoundTrip("first.vqpx", "study.vq8", "OpenDesignFile");
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  EXPECT_FALSE(Contains(run.out + run.err, "The following features are not supported")) << run.err;
  EXPECT_EQ(SimulationTexts(Load(PathOf("second.vqpx"))), written);

  const testsupport::ProgramRun older = RoundTrip("first.vqpx", "study.vq7", "OpenDesignFile");
  ASSERT_EQ(older.exitStatus, 0) << older.err << ReadFile("script.log");
  EXPECT_TRUE(Contains(older.out + older.err, "Response Simulation")) << older.out + older.err;
}

// The quick-start factorial built: the confirmation's own significance level
// and interval side, set in the confirmation window apart from the graphs'
// significance, come back from VQX8 as the study wrote them, and a study
// that holds none gains none.
TEST_F(BinaryStudyRoundTripTest, Vqx8KeepsTheConfirmationsSignificanceLevel) {
  CopyQuickStart();
  WriteScript("build.xml",
              Line("BuildDesign", "factorial.vqpx") + Line("ExportDesign", "built.vqpx") + Line("EndSession"),
              "stopOnError=\"true\"");
  const testsupport::ProgramRun built = Vq10({"-ut", "build.xml"});
  ASSERT_EQ(built.exitStatus, 0) << built.err << ReadFile("script.log");
  const std::string study = ReadFile("built.vqpx");
  ASSERT_TRUE(Contains(study, "<run ")) << study;
  const std::size_t at = study.find("  <buildInfo");
  ASSERT_NE(at, std::string::npos);
  const char* const elements[] = {"", "  <confirmationData alpha=\"0.1\" />\n",
                                  "  <confirmationData alpha=\"0.01\" intervalBound=\"Low\" />\n"};
  for (const char* element : elements) {
    SCOPED_TRACE(element);
    WriteFile("confirmation.vqpx", study.substr(0, at) + element + study.substr(at));
    const testsupport::ProgramRun run = RoundTrip("confirmation.vqpx", "study.vq8", "OpenDesignFile");
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    const pugi::xml_document first = Load(PathOf("first.vqpx"));
    const pugi::xml_document second = Load(PathOf("second.vqpx"));
    EXPECT_EQ(first.select_nodes("//confirmationData").size(), std::string(element).empty() ? 0u : 1u);
    for (const char* attribute : {"alpha", "intervalBound"})
      EXPECT_EQ(Attributes(second, "//confirmationData", attribute), Attributes(first, "//confirmationData", attribute))
          << attribute;
  }
}

// A study opened and saved again by the built program, more than once: the
// second save writes what the first wrote.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using program_test::ProgramTest;

std::string Line(const std::string& command, const std::string& stringArg) {
  return "<scriptLine command=\"" + command + "\" stringArg=\"" + stringArg + "\"/>\n";
}

std::vector<std::string> FactorTexts(const std::string& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  std::vector<std::string> texts;
  for (const pugi::xpath_node& node : doc.select_nodes("//run/facActual")) texts.emplace_back(node.node().text().get());
  return texts;
}

// The actual factor values of the study.
constexpr double kActuals[] = {0.2, 0.6, 1.7, 12.5, 333.3, 999};

}  // namespace

// A one-factor response-surface study over 0.2 to 999, opened and saved three
// times: each save writes the factor values the one before wrote (the value
// 0.6 once lost 5.7e-14 a save, never settling), and they are the study's
// values to within the conversion's reach (0.6 within 1e-13).
TEST_F(ProgramTest, ResavedStudyKeepsItsFactorValues) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyResponseSurface)
      .Type(kDesignOptimal)
      .Numeric(1, 0.2, 999)
      .Responses(1)
      .Runs(6)
      .Build();
  design.GetResponse(0)->SetName("Y");
  OoFactor& factor = *design.GetFactor(0);
  factor.name = "Dose";
  for (std::size_t run = 0; run < std::size(kActuals); ++run)
    factor.RunValues()[run] = factor.ConvertUnits(kActuals[run], kCodingActual, kCodingCoded);
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("study.vqpx").string())));

  WriteScript("resave.xml",
              Line("OpenDesignFile", "study.vqpx") + Line("ExportDesign", "first.vqpx") +
                  Line("OpenDesignFile", "first.vqpx") + Line("ExportDesign", "second.vqpx") +
                  Line("OpenDesignFile", "second.vqpx") + Line("ExportDesign", "third.vqpx") +
                  "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "resave.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::vector<std::string> first = FactorTexts(PathOf("first.vqpx").string());
  ASSERT_EQ(first.size(), std::size(kActuals));
  EXPECT_EQ(FactorTexts(PathOf("second.vqpx").string()), first);
  EXPECT_EQ(FactorTexts(PathOf("third.vqpx").string()), first);
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_NEAR(std::stod(first[i]), kActuals[i], 1e-13 * std::max(1.0, kActuals[i])) << first[i];
}

namespace {

// The attributes of the first node the path selects, as name="value" texts.
std::vector<std::string> AttributesOf(const pugi::xml_document& doc, const char* path) {
  std::vector<std::string> texts;
  const pugi::xml_node node = doc.select_node(path).node();
  for (const pugi::xml_attribute& attribute : node.attributes())
    texts.push_back(std::string(attribute.name()) + "=\"" + attribute.value() + "\"");
  return texts;
}

pugi::xml_document LoadDocument(const std::string& path) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype)) << path;
  return doc;
}

}  // namespace

// A build description (three unnamed factors, a response, the build settings
// of a two-level factorial with 4 centre points, no runs) opened and saved
// twice, as XML and through VQX8: it keeps "no criteria" (not the five
// default ones), its build settings and its blank factor names.
TEST_F(ProgramTest, ResavedBuildDescriptionKeepsWhatItHolds) {
  OoDesign design;
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Numeric(3)
      .Responses(1)
      .Build();
  design.GetResponse(0)->SetName("Y");
  design.dictionary->SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, 0);
  design.dictionary->SetValue(DictKey::kCenterPointCount, OoValue(4), -1);
  ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf("description.vqpx").string())));

  WriteScript("resave.xml",
              Line("OpenDesignFile", "description.vqpx") + Line("ExportDesign", "first.vqpx") +
                  Line("OpenDesignFile", "first.vqpx") + Line("ExportDesign", "second.vqpx") +
                  Line("ExportDesign", "description.vq8") + Line("OpenDesignFile", "description.vq8") +
                  Line("ExportDesign", "third.vqpx") + "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "resave.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const pugi::xml_document original = LoadDocument(PathOf("description.vqpx").string());
  ASSERT_EQ(AttributesOf(original, "//optimization"), std::vector<std::string>{"models=\"0\""});
  // The open completes the build settings of the description's kind; what
  // the first save writes, the others write again.
  const std::vector<std::string> settings = AttributesOf(LoadDocument(PathOf("first.vqpx").string()), "//buildInfo");
  EXPECT_NE(std::find(settings.begin(), settings.end(), "noOfCenterPoints=\"4\""), settings.end());
  for (const char* name : {"first.vqpx", "second.vqpx", "third.vqpx"}) {
    SCOPED_TRACE(name);
    const pugi::xml_document saved = LoadDocument(PathOf(name).string());
    EXPECT_EQ(AttributesOf(saved, "//optimization"), std::vector<std::string>{"models=\"0\""});
    EXPECT_TRUE(saved.select_nodes("//optimization/criteria").empty());
    EXPECT_TRUE(saved.select_nodes("//run").empty());
    EXPECT_EQ(AttributesOf(saved, "//buildInfo"), settings);
    std::vector<std::string> names;
    for (const pugi::xpath_node& node : saved.select_nodes("//factor"))
      names.emplace_back(node.node().attribute("name").value());
    EXPECT_EQ(names, (std::vector<std::string>{"", "", ""}));
  }
}

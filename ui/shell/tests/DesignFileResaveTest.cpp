// A study opened and saved again by the built program, more than once: the
// second save writes what the first wrote.
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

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

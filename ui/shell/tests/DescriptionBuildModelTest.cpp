// Designs built by script from description files written the way a user
// writes them (no runs, no model, only the build settings they care about):
// the design model the saved design holds.
#include "testsupport/DescriptionText.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
using testsupport::DescriptionText;

// The term texts of the saved design's designModel element, and its terms
// attribute.
struct SavedModel {
  int terms = -1;
  std::vector<std::string> texts;
};

class DescriptionBuildModelTest : public ProgramTest {
 protected:
  // Builds the description by script, saves the design as built.vqpx and
  // reads its design model back.
  SavedModel BuildAndRead(const std::string& description) {
    WriteFile("description.vqpx", description);
    WriteScript("build.xml",
                "<scriptLine command=\"BuildDesign\" stringArg=\"description.vqpx\"/>\n"
                "<scriptLine command=\"ExportDesign\" stringArg=\"built\"/>\n"
                "<scriptLine command=\"EndSession\"/>\n",
                "stopOnError=\"true\"");
    m_run = Vq10({"-ut", "build.xml"});
    EXPECT_EQ(m_run.exitStatus, 0) << m_run.err << ReadFile("script.log");
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(PathOf("built.vqpx").c_str(), pugi::parse_default | pugi::parse_doctype));
    const pugi::xml_node model = doc.document_element().child("designModel");
    SavedModel saved;
    saved.terms = model.attribute("terms").as_int(-1);
    for (const pugi::xml_node& term : model.children()) saved.texts.push_back(term.text().as_string());
    return saved;
  }

  // The build asked nothing and reported no aliased model (message 40).
  void ExpectNoAliasQuestion() const {
    const std::string log = ReadFile("script.log");
    EXPECT_FALSE(Contains(log, "aliased")) << log;
    EXPECT_FALSE(Contains(m_run.err, "aliased")) << m_run.err;
    EXPECT_FALSE(Contains(log, "Command failed!")) << log;
  }

  testsupport::ProgramRun m_run;
};

}  // namespace

// A rotatable CCD in three factors with no model order: the quadratic, 1 +
// 3 + 3 + 3 = 10 terms.
TEST_F(DescriptionBuildModelTest, CentralCompositeWithoutAnOrderGetsTheQuadratic) {
  const SavedModel saved =
      BuildAndRead(DescriptionText("ResponseSurface", "CCD", "ABC", "<buildInfo alphaType=\"Rotatable\" />"));
  EXPECT_EQ(saved.terms, 10);
  EXPECT_EQ(saved.texts.size(), 10u);
  ExpectNoAliasQuestion();
}

// The half fraction 2^(5-1) with E = ABCD: its plan's model, the intercept,
// the 5 main effects and the 10 two-factor interactions (resolution V).
TEST_F(DescriptionBuildModelTest, HalfFractionGetsItsSixteenTerms) {
  const SavedModel saved =
      BuildAndRead(DescriptionText("Factorial", "Factorial2", "ABCDE",
                                   "<buildInfo noOfFullFactors=\"4\" baseFactors=\"ABCD\">"
                                   "<factorGenerator factor=\"E\" generator=\"ABCD\" /></buildInfo>"));
  EXPECT_EQ(saved.terms, 16);
  ExpectNoAliasQuestion();
}

// An optimal design whose description stores the linear order keeps it: the
// intercept and the three main effects.
TEST_F(DescriptionBuildModelTest, OptimalWithAStoredLinearOrderKeepsIt) {
  const SavedModel saved =
      BuildAndRead(DescriptionText("ResponseSurface", "Optimal", "ABC",
                                   "<buildInfo processOrder=\"Linear\" noOfModelPoints=\"4\" noOfLackOfFit=\"2\" "
                                   "noOfReplicates=\"2\" noOfCenterPoints=\"0\" />"));
  EXPECT_EQ(saved.terms, 4);
  ExpectNoAliasQuestion();
}

// Without an order the optimal design of a response-surface study takes the
// quadratic.
TEST_F(DescriptionBuildModelTest, OptimalWithoutAnOrderGetsTheQuadratic) {
  const SavedModel saved =
      BuildAndRead(DescriptionText("ResponseSurface", "Optimal", "ABC",
                                   "<buildInfo noOfModelPoints=\"10\" noOfLackOfFit=\"3\" noOfReplicates=\"2\" "
                                   "noOfCenterPoints=\"0\" />"));
  EXPECT_EQ(saved.terms, 10);
  ExpectNoAliasQuestion();
}

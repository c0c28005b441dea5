// The analysis of a design without factors, run by the built program: the
// model is the mean alone, its statistics are those of the sample, and the
// fitted model and standard deviation come back from the XML and binary
// saves.
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/files/OoFileName.h"
#include "document/files/XmlDesignDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoValue.h"
#include "testsupport/DesignBuilder.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

std::string Line(const std::string& command, const std::string& stringArg = "") {
  std::string line = "<scriptLine command=\"" + command + "\" integerArg=\"1\"";
  if (!stringArg.empty()) line += " stringArg=\"" + stringArg + "\"";
  return line + "/>\n";
}

// The fitted model's terms and coefficients and the response's standard
// deviation, as the saved file holds them.
struct SavedFit {
  std::vector<std::string> terms;
  std::vector<std::string> coefficients;
  std::string stdDev;
};

SavedFit ReadSavedFit(const std::string& text) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_doctype));
  SavedFit fit;
  for (const pugi::xpath_node& node : doc.select_nodes("//responseModel/compModel/equationTerm")) {
    if (node.node().attribute("coef").empty()) continue;
    fit.terms.emplace_back(node.node().attribute("term").value());
    fit.coefficients.emplace_back(node.node().attribute("coef").value());
  }
  fit.stdDev = doc.select_node("//responseInfo/response").node().attribute("stdDev").value();
  return fit;
}

// The analysis exported, the study saved as XML and as VQX8, each opened
// again and analysed and saved once more.
std::string AnalyseSaveAndReopen() {
  return Line("AnalyzeResponse") + Line("ExportAnova", "anova.txt") + Line("ExportCoefTable", "coef.txt") +
         Line("ExportDesign", "first.vqpx") + Line("ExportDesign", "study.vq8") + Line("OpenDesignFile", "first.vqpx") +
         Line("ExportDesign", "again.vqpx") + Line("ExportAnova", "anova2.txt") + Line("OpenDesignFile", "study.vq8") +
         Line("ExportDesign", "back.vqpx") + Line("ExportAnova", "anova3.txt") + Line("EndSession");
}

class SimpleSampleAnalysisTest : public ProgramTest {
 protected:
  // A simple sample of six rows and one response Y; the factors describe
  // adds stand for what a description may still carry from a study of
  // factors (the build drops them), the values, when given, are the runs'.
  void WriteSample(const std::string& name, const std::vector<int>& categoricLevels,
                   const std::vector<double>& values) const {
    OoDesign design;
    testsupport::DesignBuilder maker(design);
    maker.Study(kStudyFactorial).Type(kDesignSimpleSample).Responses(1);
    if (!categoricLevels.empty())
      maker.Kinds(std::vector<int>(categoricLevels.size(), kFactorCategoric), categoricLevels);
    if (!values.empty()) maker.Runs(static_cast<int>(values.size())).ResponseValues(0, values);
    maker.Build();
    design.GetResponse(0)->SetName("Y");
    design.dictionary->SetDesignKind(kStudyFactorial, kDesignSimpleSample, 0);
    design.dictionary->SetValue(DictKey::kDummyRows, OoValue(6), -1);
    ASSERT_TRUE(SaveXmlDocument(design, OoFileName(PathOf(name).string())));
  }

  // The fit of first.vqpx comes back from XML (again.vqpx) and VQX8
  // (back.vqpx), and every ANOVA export is the same.
  void ExpectTheFitSurvives() const {
    const SavedFit first = ReadSavedFit(ReadFile("first.vqpx"));
    for (const char* file : {"again.vqpx", "back.vqpx"}) {
      SCOPED_TRACE(file);
      const SavedFit reopened = ReadSavedFit(ReadFile(file));
      EXPECT_EQ(reopened.terms, first.terms);
      EXPECT_EQ(reopened.coefficients, first.coefficients);
      EXPECT_EQ(reopened.stdDev, first.stdDev);
    }
    EXPECT_EQ(ReadFile("anova2.txt"), ReadFile("anova.txt"));
    EXPECT_EQ(ReadFile("anova3.txt"), ReadFile("anova.txt"));
  }
};

}  // namespace

// Six observations 4, 7, 5, 9, 6, 8 opened and analysed: the mean alone, with
// the statistics of R's lm(y ~ 1) on them, and no other term.
TEST_F(SimpleSampleAnalysisTest, TheMeanOfRawDataAndItsStatistics) {
  WriteSample("sample.vqpx", {}, {4, 7, 5, 9, 6, 8});
  WriteScript("a.xml", Line("OpenDesignFile", "sample.vqpx") + AnalyseSaveAndReopen(), "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "a.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::string anova = ReadFile("anova.txt");
  EXPECT_TRUE(Contains(anova, "ANOVA for simple sample")) << anova;
  // y <- c(4,7,5,9,6,8); f <- lm(y ~ 1): residual SS sum(resid(f)^2) = 17.5 on
  // 5 df; sd(y) = 1.87082869338697; coef 6.5 with standard error
  // 0.763762615825973 and confint(f) 4.53668569301968 to 8.46331430698033;
  // C.V. 100 * sd(y) / mean(y) = 28.7819798982611; PRESS
  // sum((resid(f) / (1 - hatvalues(f)))^2) = 25.2.
  EXPECT_TRUE(Contains(anova, "Residual\t17.5\t5\t3.5\r\n")) << anova;
  EXPECT_TRUE(Contains(anova, "Std. Dev.\t1.870828693387\t\tMean\t6.5\r\n")) << anova;
  EXPECT_TRUE(Contains(anova, "C.V. %\t28.781979898261\t\tPRESS\t25.2\r\n")) << anova;
  EXPECT_TRUE(Contains(anova, "Intercept\t6.5\t1\t0.76376261582597\t4.5366856930197\t8.4633143069803\r\n")) << anova;
  EXPECT_FALSE(Contains(anova, "\n  A\t")) << anova;
  const SavedFit fit = ReadSavedFit(ReadFile("first.vqpx"));
  EXPECT_EQ(fit.terms, std::vector<std::string>{"Intercept"});
  EXPECT_EQ(fit.coefficients, std::vector<std::string>{"6.5"});
  EXPECT_EQ(fit.stdDev, "1.87082869338697");
  ExpectTheFitSurvives();
}

// A simple sample built from a description that still names a categoric
// factor, its response simulated and analysed in the same session: the model
// is the mean alone (no term of the factor the build dropped), and the fit
// comes back from XML and VQX8.
TEST_F(SimpleSampleAnalysisTest, ABuiltSampleIsFittedWithTheMeanAlone) {
  for (const std::vector<int>& levels : {std::vector<int>{}, std::vector<int>{2}}) {
    SCOPED_TRACE(levels.size());
    WriteSample("description.vqpx", levels, {});
    WriteScript("a.xml",
                Line("BuildDesign", "description.vqpx") +
                    "<scriptLine command=\"SimulateResponse\" integerArg=\"1\"><equation>50</equation>"
                    "<stdDev>1</stdDev></scriptLine>\n" +
                    AnalyseSaveAndReopen(),
                "stopOnError=\"true\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "-randoff", "a.xml"});
    ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
    const std::string anova = ReadFile("anova.txt");
    EXPECT_TRUE(Contains(anova, "ANOVA for simple sample")) << anova;
    EXPECT_FALSE(Contains(anova, "\n  A\t")) << anova;
    const SavedFit fit = ReadSavedFit(ReadFile("first.vqpx"));
    EXPECT_EQ(fit.terms, std::vector<std::string>{"Intercept"});
    EXPECT_NE(fit.stdDev, "0");
    ExpectTheFitSurvives();
  }
}

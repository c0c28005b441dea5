// The design evaluation export as a user runs it: the quick-start 2^3
// factorial built from its description, evaluated for A + B + C with a
// variance ratio, and the export of a study that has no design.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

const std::string kEvaluationLine =
    "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.txt\"><model>A+B+C</model>"
    "<varianceRatio>2</varianceRatio></scriptLine>\n";

}  // namespace

// The full 2^3 for its main effects: 3 model df and 4 residual df (the
// interactions), which are orthogonal to the main effects: no alias.
TEST_F(ProgramTest, EvaluationOfTheQuickStartFactorial) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  WriteScript("evaluate.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n" + kEvaluationLine +
                  "<scriptLine command=\"ExportEvaluation\" stringArg=\"evaluation.xml\"/>\n"
                  "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  ASSERT_EQ(run.exitStatus, 0) << run.err << ReadFile("script.log");
  const std::string text = ReadFile("evaluation.txt");
  EXPECT_TRUE(Contains(text, " No aliases found for")) << text;

  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_file(PathOf("evaluation.xml").c_str())) << ReadFile("evaluation.xml");
  EXPECT_STREQ(xml.document_element().name(), "evaluationReport");
  EXPECT_FALSE(Contains(ReadFile("script.log"), "Command not available."));
}

TEST_F(ProgramTest, EvaluationOfAnEmptyStudyFails) {
  WriteScript("evaluate.xml", kEvaluationLine + "<scriptLine command=\"EndSession\"/>\n", "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  ASSERT_TRUE(std::filesystem::exists(PathOf("evaluation.txt")));
  EXPECT_EQ(ReadFile("evaluation.txt"), "");
}

// The quick start evaluated, then its description (no runs) opened: the
// evaluation of the study before is gone with it, so the export fails as for
// an empty study and writes nothing of the earlier report.
TEST_F(ProgramTest, EvaluationOfTheStudyBeforeIsNotExportedForARunlessOne) {
  std::filesystem::copy_file(std::filesystem::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx",
                             PathOf("factorial.vqpx"));
  const std::string second =
      "<scriptLine command=\"ExportEvaluation\" stringArg=\"second.txt\"><model>A+B+C</model>"
      "<varianceRatio>2</varianceRatio></scriptLine>\n";
  WriteScript("evaluate.xml",
              "<scriptLine command=\"BuildDesign\" stringArg=\"factorial.vqpx\"/>\n" + kEvaluationLine +
                  "<scriptLine command=\"OpenDesignFile\" stringArg=\"factorial.vqpx\"/>\n" + second +
                  "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "evaluate.xml"});
  ASSERT_TRUE(Contains(ReadFile("evaluation.txt"), " No aliases found for")) << ReadFile("evaluation.txt");
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  EXPECT_EQ(ReadFile("second.txt"), "");
}

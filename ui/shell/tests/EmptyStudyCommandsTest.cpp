// Script commands on a study that holds no design: each fails with a message
// (or does what it does without a design), and the program never crashes.
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

TEST_F(ProgramTest, ExportingTheEmptyStudyFailsAndWritesNoFile) {
  WriteScript("export.xml", "<scriptLine command=\"ExportDesign\" stringArg=\"x.vqpx\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  EXPECT_TRUE(Contains(run.err, "Failed to save x.vqpx. The study holds no design.")) << run.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{"export.xml", "script.log"}));
}

TEST_F(ProgramTest, ABuildWithoutADesignFailsAndTheNextLineStillRuns) {
  // A build from a missing file, and one whose file name is lost to a
  // misspelt attribute, which builds the empty study.
  const std::string builds[] = {
      "<scriptLine command=\"BuildDesign\" stringArg=\"nofile.vqpx\"/>\n",
      "<scriptLine command=\"BuildDesign\" stringArgs=\"nofile.vqpx\"/>\n",
  };
  for (const std::string& build : builds) {
    WriteScript("build.xml", build + "<scriptLine command=\"ExportDesign\" stringArg=\"x.vqpx\"/>\n",
                "stopOnError=\"false\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
    EXPECT_EQ(run.exitStatus, 1) << build << run.err;
    const std::string log = ReadFile("script.log");
    EXPECT_TRUE(Contains(log, "Executing ExportDesign command: ")) << log;
    EXPECT_EQ(CountOf(log, "Command failed!"), 2) << log;
    EXPECT_TRUE(Contains(run.err, "line 2: ExportDesign: Failed to save x.vqpx. The study holds no design.")) << run.err;
    EXPECT_EQ(Files(), (std::vector<std::string>{"build.xml", "script.log"}));
  }
}

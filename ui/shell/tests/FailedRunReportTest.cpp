// A run of the program that ends with a failure says why on standard error:
// each failed script line with its command and reason; a run that succeeds
// writes nothing there.
#include "testsupport/DesignFileWriter.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

}  // namespace

TEST_F(ProgramTest, AnUnknownCommandIsReportedOnStandardError) {
  // The failing command comes first, so the report must number it 1.
  WriteScript("bogus.xml",
              "<scriptLine command=\"Bogus\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n",
              "stopOnError=\"true\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "bogus.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  // The trailing newline is part of the match, so the reason must end there, with nothing appended
  // after "unknown command".
  EXPECT_TRUE(Contains(run.err, "line 1: Bogus: unknown command\n")) << run.err;
}

TEST_F(ProgramTest, AFailedOpenOfAMissingFileIsReportedWithItsReason) {
  WriteScript("missing.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"nofile.vqpx\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "missing.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  // The match stops after "Can't read " and the file name is looked for separately, so the text
  // between them is left open.
  EXPECT_TRUE(Contains(run.err, "line 1: OpenDesignFile: Can't read ")) << run.err;
  EXPECT_TRUE(Contains(run.err, "nofile.vqpx")) << run.err;
}

TEST_F(ProgramTest, AScriptWithoutALogStillSaysWhyItFailed) {
  // Written with WriteFile so that the script element carries no attributes at all, and therefore
  // names no log.
  WriteFile("nolog.xml",
            "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script>\n"
            "<scriptLine command=\"OpenDesignFile\" stringArg=\"nofile.vqpx\"/>\n"
            "</script>\n</VQXXMLScript>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "nolog.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(Contains(run.err, "line 1: OpenDesignFile: ")) << run.err;
}

TEST_F(ProgramTest, AMalformedDesignFileIsReportedByNameWithStatusOne) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("cut.vqpx").string()));
  std::string text = ReadFile("cut.vqpx");
  // Cutting from the last closing root tag to the end leaves the root element open, so the XML is
  // not well formed. If the tag were absent, rfind would give npos and erase would throw, failing
  // the test.
  text.erase(text.rfind("</VQXXMLDoc>"));
  WriteFile("cut.vqpx", text);
  WriteScript("open.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"cut.vqpx\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "open.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  // The parser's wording is not pinned, just the line, the command and the file name.
  EXPECT_TRUE(Contains(run.err, "line 1: OpenDesignFile: ")) << run.err;
  EXPECT_TRUE(Contains(run.err, "cut.vqpx")) << run.err;
}

TEST_F(ProgramTest, ASuccessfulScriptWritesNothingToStandardError) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("plain.vqpx").string()));
  WriteScript("copy.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"plain.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesign\" stringArg=\"copy\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "copy.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  // An exact comparison, so even a warning from a run with status 0 fails here.
  EXPECT_EQ(run.err, "");
}

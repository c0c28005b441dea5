// The built program run as a child process: exit statuses, messages and the
// files its scripts write.
#include "testsupport/DesignFileWriter.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;
namespace fs = std::filesystem;

}  // namespace

// An empty command line counts as a request for help: the usage goes to standard output with
// status 0, while the errors tested below go to standard error with a nonzero status.
TEST_F(ProgramTest, WithoutAFileItPrintsItsUsageAndEndsWithZero) {
  const testsupport::ProgramRun run = Vq10({});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(Contains(run.out, "Usage: vq10")) << run.out;
}

// x.vqpx is never created, yet the status is 2 and not the 1 of a missing file, so the switch has
// to be judged before the file is looked at. The message names the switch without its leading
// dash.
TEST_F(ProgramTest, AnUnknownSwitchEndsWithTwo) {
  const testsupport::ProgramRun run = Vq10({"-no-such-switch", "x.vqpx"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_TRUE(Contains(run.err, "vq10: unknown switch 'no-such-switch'")) << run.err;
}

TEST_F(ProgramTest, AMissingFileOrAFolderEndsWithOneAndItsMessage) {
  // The folder has to exist before the runs, or its two cases would get the "File not found."
  // message instead.
  fs::create_directory(PathOf("folder"));
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The path stands last in each row because the loop prints arguments.back() to tell which case
  // failed. The rows cover runs with and without -ut, and switches in mixed case.
  const Case cases[] = {
      {{"-ut", "nofile.vqpx"}, "Can't read nofile.vqpx. File not found."},
      {{"-ut", "folder"}, "Can't read folder. It is a directory."},
      {{"nofile.vqpx"}, "Can't read nofile.vqpx. File not found."},
      {{"-UT", "-RandOff", "folder"}, "Can't read folder. It is a directory."},
  };
  for (const Case& c : cases) {
    const testsupport::ProgramRun run = Vq10(c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.arguments.back();
    // The whole of standard error is compared, so one extra line of output fails the case.
    EXPECT_EQ(run.err, c.message + "\n");
  }
}

TEST_F(ProgramTest, AnEmptyScriptEndsWithZeroAndClosesItsLog) {
  // The script holds no command, not even EndSession; the exitOnFinish attribute goes into the
  // script element through the third argument.
  WriteScript("empty.xml", "", "exitOnFinish=\"1\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "empty.xml"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(ReadFile("script.log"), "Begin log for script.log\n\nEnd log.\n");
}

TEST_F(ProgramTest, ACommandThatFailsEndsWithOneAndItsLogSaysSo) {
  // The switches in capitals: visual-test mode prints a line per command.
  WriteScript("python.xml", "<scriptLine command=\"ExecutePython\" stringArg=\"print(1)\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-UT", "-VT", "python.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  // The script has a single command, so the line printed for it carries the number 1.
  EXPECT_TRUE(Contains(run.out, "not ok 1 ExecutePython")) << run.out;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!"));
}

TEST_F(ProgramTest, AScriptThatIsNotWellFormedRunsNothingAndEndsWithOne) {
  // Written with WriteFile because WriteScript would add the closing tags. The ExportDesign line
  // is complete in itself, so a reader that ran commands as it met them would get as far as
  // running it.
  WriteFile("cut.xml", "<VQXXMLScript><script logFile=\"script.log\"><scriptLine command=\"ExportDesign\"/>");
  const testsupport::ProgramRun run = Vq10({"-ut", "cut.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_FALSE(run.err.empty());
  // Neither script.log nor an export may appear, which shows that the whole file is parsed before
  // the log is opened. Files() already leaves out the config folder.
  EXPECT_EQ(Files(), (std::vector<std::string>{"cut.xml"}));
}

TEST_F(ProgramTest, ADesignFileWithoutAScriptOpensWritesNothingAndEndsWithZero) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("plain.vqpx").string()));
  // The bytes are kept for the last check: the list of names alone would not notice the file being
  // rewritten in place.
  const std::string before = ReadFile("plain.vqpx");
  const testsupport::ProgramRun run = Vq10({"-ut", "plain.vqpx"});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(Files(), std::vector<std::string>{"plain.vqpx"});
  EXPECT_EQ(ReadFile("plain.vqpx"), before);
}

TEST_F(ProgramTest, AMalformedDesignFileEndsWithOneAndLeavesNoFile) {
  // Its script would write a copy and end the session.
  const std::string script =
      "<script logFile=\"script.log\">\n<scriptLine command=\"ExportDesign\" stringArg=\"copy\"/>\n"
      "<scriptLine command=\"EndSession\"/>\n</script>";
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("cut.vqpx").string(), script));
  std::string text = ReadFile("cut.vqpx");
  // Cuts from the last closing tag to the end, so the script inside stays whole and only the
  // document is broken. Were the tag absent, rfind would give npos and erase would throw, failing
  // the test.
  text.erase(text.rfind("</VQXXMLDoc>"));
  WriteFile("cut.vqpx", text);
  const testsupport::ProgramRun run = Vq10({"-ut", "cut.vqpx"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(Contains(run.err, "The XML file is not well formed.")) << run.err;
  EXPECT_EQ(Files(), std::vector<std::string>{"cut.vqpx"});
}

TEST_F(ProgramTest, AScriptOpeningAMissingFileEndsWithOneAndItsLogSaysSo) {
  WriteScript("missing.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"nofile.vqpx\"/>\n"
              "<scriptLine command=\"EndSession\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "missing.xml"});
  EXPECT_EQ(run.exitStatus, 1);
  const std::string log = ReadFile("script.log");
  EXPECT_TRUE(Contains(log, "Command failed!")) << log;
  // The failed open ends the script: the session is not ended by it.
  EXPECT_FALSE(Contains(log, "Executing EndSession command: ")) << log;
}

TEST_F(ProgramTest, AFileThatIsNeitherRegularNorAFolderEndsWithOneAtOnce) {
  // Opened, a FIFO without a writer would block the program for good.
  ASSERT_EQ(mkfifo(PathOf("pipe.vqpx").c_str(), 0600), 0);
  // The element type is spelled out because a range-for cannot deduce one from nested braces.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"pipe.vqpx"}, std::vector<std::string>{"-ut", "pipe.vqpx"}}) {
    const testsupport::ProgramRun run = Vq10(arguments);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.err, "Can't read pipe.vqpx. File is a system file.\n");
  }
}

TEST_F(ProgramTest, WithoutADisplayEveryCommandLineRunsWithoutWindows) {
  const std::string script =
      "<script logFile=\"script.log\">\n<scriptLine command=\"ExportDesign\" stringArg=\"copy.vqpx\"/>\n"
      "<scriptLine command=\"EndSession\"/>\n</script>";
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("plain.vqpx").string(), script));
  const testsupport::ProgramRun opened = Vq10({"plain.vqpx"});
  EXPECT_EQ(opened.exitStatus, 0) << opened.err;
  // Status 0 alone would also come from a run that merely opened the file; the copy proves that
  // the design's own script ran without -ut.
  EXPECT_TRUE(fs::exists(PathOf("copy.vqpx")));
  const testsupport::ProgramRun testMode = Vq10({"-ut"});
  EXPECT_EQ(testMode.exitStatus, 0);
  EXPECT_TRUE(Contains(testMode.out, "Usage: vq10")) << testMode.out;
}

TEST_F(ProgramTest, ADisplayThatCannotBeOpenedEndsWithThree) {
  // No server answers on :97; WAYLAND_DISPLAY stays unset.
  const std::map<std::string, std::string> display{{"DISPLAY", ":97"}};
  // RunProgram is called directly here because Vq10 has no parameter for environment variables.
  const testsupport::ProgramRun run = testsupport::RunProgram(VQ10_PROGRAM, {}, Folder(), display);
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_TRUE(Contains(run.err,
                       "vq10: cannot open the display :97. Unset DISPLAY and WAYLAND_DISPLAY to run "
                       "without windows."))
      << run.err;
  // Switches answered before either path, test mode and scripts stay
  // without windows.
  const testsupport::ProgramRun version = testsupport::RunProgram(VQ10_PROGRAM, {"-version"}, Folder(), display);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_TRUE(Contains(version.out, "10.0.7")) << version.out;
  // Status 2 and not 3 shows that the bad switch is reported before the display is tried.
  const testsupport::ProgramRun unknown = testsupport::RunProgram(VQ10_PROGRAM, {"-nonsense"}, Folder(), display);
  EXPECT_EQ(unknown.exitStatus, 2);
  const testsupport::ProgramRun testMode = testsupport::RunProgram(VQ10_PROGRAM, {"-ut"}, Folder(), display);
  EXPECT_EQ(testMode.exitStatus, 0);
  WriteScript("empty.xml", "", "exitOnFinish=\"1\"");
  // No -ut here: the script file by itself must keep the run off the window path.
  const testsupport::ProgramRun script = testsupport::RunProgram(VQ10_PROGRAM, {"empty.xml"}, Folder(), display);
  EXPECT_EQ(script.exitStatus, 0) << script.err;
}

TEST_F(ProgramTest, WithoutTheWindowProgramBesideItTheWindowPathEndsWithOne) {
  // vq10 alone in a folder: scripts still run, the window path says what is
  // missing instead of ending as if the windows had closed. The folder gets
  // a hard link, not a copy of the large program file.
  fs::create_directory(PathOf("alone"));
  const fs::path copy = PathOf("alone") / "vq10";
  std::error_code linkError;
  // The error_code overload reports a failure instead of throwing. A hard link cannot cross file
  // systems, so a temporary folder on another one leads to the skip below and not to a failed
  // test.
  fs::create_hard_link(VQ10_PROGRAM, copy, linkError);
  if (linkError) GTEST_SKIP() << "no hard link of " << VQ10_PROGRAM << " here: " << linkError.message();
  const std::map<std::string, std::string> display{{"DISPLAY", ":97"}};
  // DISPLAY is set so that the window path is chosen. The working folder stays Folder(), while the
  // expected message names a path in "alone", so the window program is looked for beside the
  // executable. Status 1 and not 3 means its absence is reported ahead of the unreachable display.
  const testsupport::ProgramRun run = testsupport::RunProgram(copy, {}, Folder(), display);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_TRUE(Contains(run.err, "vq10: cannot start the window program " + (PathOf("alone") / "vq10-windows").string() +
                                    ": No such file or directory"))
      << run.err;
  WriteScript("empty.xml", "", "exitOnFinish=\"1\"");
  const testsupport::ProgramRun script = testsupport::RunProgram(copy, {"empty.xml"}, Folder(), display);
  EXPECT_EQ(script.exitStatus, 0) << script.err;
}

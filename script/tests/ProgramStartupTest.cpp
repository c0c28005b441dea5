#include "script/ProgramStartup.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/UnitTestMode.h"
#include "foundation/runtime/VisualTestMode.h"
#include "numerics/ThreadRng.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/tests/ScopedCommandHandler.h"
#include "testsupport/DesignFileWriter.h"
#include "testsupport/FileContents.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOpenDesignFile = 0x8102;
constexpr std::uint32_t kExportDesign = 0x8104;
// Message numbers are 0x8100 plus the table row: 0x8127 is row 39.
constexpr std::uint32_t kEndSession = 0x8127;

// The start-up in this process over stand-in commands: OpenDesignFile and
// ExportDesign record their file names (ExportDesign fails when told to),
// EndSession asks the frame to exit as its handler does.
class ProgramStartupTest : public ::testing::Test {
 protected:
  // The current folder is noted first because running a script moves the process into the script's
  // folder.
  ProgramStartupTest() : m_directory(std::filesystem::current_path()) {
    // Lines left by an earlier test would otherwise run along with this test's script.
    ResetRunner();
    // The handlers are held by pointer, so the growing vector does not move them.
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kOpenDesignFile, Recorder()));
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kExportDesign, [this](int, std::string text) {
      ran.push_back(OoScriptArgs(std::move(text)).GetFileName());
      // Read when the command runs, not when the handler is set up, so a test can set exportFails
      // in its body. The name is recorded before the failure is returned.
      return !exportFails;
    }));
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kEndSession, [this](int, std::string) {
      ran.push_back("EndSession");
      // Posts the request and returns, so EndSession itself still ends as a successful command
      // with its lines in the log.
      PostExitCommand();
      return true;
    }));
  }
  ~ProgramStartupTest() override {
    m_handlers.clear();
    ResetRunner();
    GetScriptCommands().CloseLog();
    SetUnitTestMode(false);
    SetVisualTestMode(false);
    // One test fixes the seed; a fresh one keeps later tests from running on its sequence.
    ReseedThreadRngRandom();
    std::filesystem::current_path(m_directory);
  }

  static void ResetRunner() {
    GetScriptRunner().Clear();
    // A script can turn this off, and the setting would outlast it.
    GetScriptRunner().SetStopOnError(true);
  }

  // The returned function keeps a pointer to the fixture, so it may not be called once the fixture
  // is gone.
  ScriptCommandFunction Recorder() {
    return [this](int, std::string text) {
      ran.push_back(OoScriptArgs(std::move(text)).GetFileName());
      return true;
    };
  }

  std::string PathOf(const std::string& name) const { return (m_folder.Root() / name).string(); }

  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = PathOf(name);
    testsupport::WriteFileBytes(path, text);
    return path;
  }

  // A script file logging to script.log.
  std::string WriteScript(const std::string& name, const std::string& lines) const {
    return WriteFile(name, "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"" + PathOf("script.log") +
                               "\">\n" + lines + "</script>\n</VQXXMLScript>\n");
  }

  // Without a file name the attribute is left out altogether, as for EndSession, which takes no
  // argument.
  static std::string Line(const std::string& command, const std::string& file = std::string()) {
    if (file.empty()) return "<scriptLine command=\"" + command + "\"/>\n";
    return "<scriptLine command=\"" + command + "\" stringArg=\"" + file + "\"/>\n";
  }

  // The whole log as one string, meant for searching; the exact lines are compared in the runner's
  // tests.
  std::string Log() const { return testsupport::ReadFileBytes(PathOf("script.log")); }

  // Test mode is the default, which sends messages to standard error instead of a box. Requests
  // with other switches are built in the test itself.
  static int Run(const std::string& fileName, bool testMode = true) {
    OoStartupRequest request;
    request.testMode = testMode;
    request.fileName = fileName;
    return RunProgramStartup(request);
  }

  std::vector<std::string> ran;  // the stand-ins' files, in run order
  bool exportFails = false;
  testsupport::MessageBoxRecorder boxes;

 private:
  std::filesystem::path m_directory;
  testsupport::TempConfigFolder m_folder{"vq10-startup"};
  std::vector<std::unique_ptr<ScopedCommandHandler>> m_handlers;
};

}  // namespace

TEST_F(ProgramStartupTest, FileChecksNameTheReason) {
  WriteFile("plain.vqpx", "x");
  std::filesystem::create_directory(PathOf("folder.vqpx"));
  // An empty answer means no objection. The check looks at what kind of file it is, not at its
  // contents: "x" is no design, yet plain.vqpx passes. An empty name counts as a missing file.
  EXPECT_EQ(CheckCommandLineFile(PathOf("missing.vqpx")), "File not found.");
  EXPECT_EQ(CheckCommandLineFile(PathOf("folder.vqpx")), "It is a directory.");
  EXPECT_EQ(CheckCommandLineFile(PathOf("plain.vqpx")), "");
  EXPECT_EQ(CheckCommandLineFile(""), "File not found.");
}

TEST_F(ProgramStartupTest, AFileThatIsNeitherRegularNorAFolderIsASystemFile) {
  // Neither is opened: a FIFO without a writer would block its reader.
  ASSERT_EQ(mkfifo(PathOf("pipe.vqpx").c_str(), 0600), 0);
  EXPECT_EQ(CheckCommandLineFile(PathOf("pipe.vqpx")), "File is a system file.");
  EXPECT_FALSE(IsXmlScriptFile(PathOf("pipe.vqpx")));
  // A character device, the other kind besides the pipe that gets this answer.
  EXPECT_EQ(CheckCommandLineFile("/dev/null"), "File is a system file.");
}

TEST_F(ProgramStartupTest, ScriptFilesAreKnownByTheirRoot) {
  struct Case {
    const char* text;
    bool script;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?>\n<VQXXMLScript><script/></VQXXMLScript>", true},
      {"<vqx7XmlScript><script/></vqx7XmlScript>", true},
      {"<VQXXMLDoc><script/></VQXXMLDoc>", false},
      {"<VQXXMLScript><script>", false},  // not well formed
      {"VQX8 binary", false},
  };
  // One file name serves every case, so the answer has to come from the contents: a known root
  // element in a text that is well formed to its end.
  for (const Case& c : cases) EXPECT_EQ(IsXmlScriptFile(WriteFile("kind.xml", c.text)), c.script) << c.text;
}

TEST_F(ProgramStartupTest, WithoutAFileNothingRunsAndTheStatusIsZero) {
  EXPECT_EQ(Run(""), kExitSuccess);
  EXPECT_TRUE(ran.empty());
  // Start-up leaves test mode on after it returns; the fixture's destructor switches it off.
  EXPECT_TRUE(IsUnitTestMode());
}

TEST_F(ProgramStartupTest, AMissingFileOrAFolderShowsMessage156AndEndsWithOne) {
  std::filesystem::create_directory(PathOf("folder"));
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {{PathOf("nofile.vqpx"), "Can't read " + PathOf("nofile.vqpx") + ". File not found."},
                        {PathOf("folder"), "Can't read " + PathOf("folder") + ". It is a directory."}};
  // Each name is run twice, in and out of test mode, with the same text and exit status expected
  // and just the place of the message differing.
  for (const Case& c : cases) {
    // In test mode no box shows it: it goes to standard error all the same.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run(c.name), kExitFailure);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.text + "\n");
    EXPECT_TRUE(boxes.boxes.empty());
    // Out of test mode the display shows it.
    EXPECT_EQ(Run(c.name, false), kExitFailure);
    // Asserted, since Texts()[0] needs at least one box.
    ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotRead});
    EXPECT_EQ(boxes.Texts()[0], c.text);
    // Emptied so that the next case starts with no boxes, as its first check demands.
    boxes.Clear();
  }
}

// "late" stands after EndSession and must not run, even though it was loaded with the rest.
TEST_F(ProgramStartupTest, AScriptRunsUntilEndSession) {
  const std::string script =
      WriteScript("run.xml", Line("OpenDesignFile", "built.vqpx") + Line("EndSession") + Line("ExportDesign", "late"));
  EXPECT_EQ(Run(script), kExitSuccess);
  EXPECT_EQ(ran, (std::vector<std::string>{"built.vqpx", "EndSession"}));
  // The script works in its own folder.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), PathOf("")));
  EXPECT_NE(Log().find("Executing EndSession command: "), std::string::npos);
}

TEST_F(ProgramStartupTest, AScriptWithoutEndSessionEndsWhenNothingIsQueued) {
  // Once the queue runs dry the start-up returns by itself, so a script without EndSession does
  // not leave the program waiting.
  EXPECT_EQ(Run(WriteScript("run.xml", Line("ExportDesign", "a") + Line("ExportDesign", "b"))), kExitSuccess);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(IsScriptActive());
}

TEST_F(ProgramStartupTest, AFailedCommandEndsTheRunWithOne) {
  exportFails = true;
  const std::string script = WriteScript("fail.xml", Line("ExportDesign", "copy") + Line("OpenDesignFile", "next"));
  EXPECT_EQ(Run(script), kExitFailure);
  // stopOnError is on unless the script turns it off.
  EXPECT_EQ(ran, std::vector<std::string>{"copy"});
  // The log keeps the failure, so the reason for the status can be found after the run.
  EXPECT_NE(Log().find("Command failed!"), std::string::npos);
}

TEST_F(ProgramStartupTest, ALineNamingNoCommandEndsTheRunWithOne) {
  EXPECT_EQ(Run(WriteScript("unknown.xml", Line("NoSuchCommand") + Line("ExportDesign", "a"))), kExitFailure);
  // The valid ExportDesign line after the unknown one is not reached either.
  EXPECT_TRUE(ran.empty());
}

TEST_F(ProgramStartupTest, AScriptThatCannotBeReadRunsNothingAndEndsWithOne) {
  // Well formed, but the second element has a small "l". The correct line before it must not run,
  // so the whole file has to be accepted before the first command starts.
  const std::string misspelled = WriteScript("misspelled.xml", Line("ExportDesign", "a") + "<scriptline/>\n");
  // Broken off before its closing tags, so it is not well formed.
  const std::string cut = WriteFile("cut.xml", "<VQXXMLScript><script><scriptLine command=\"ExportDesign\"/>");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run(misspelled), kExitFailure);
  EXPECT_EQ(Run(cut), kExitFailure);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ran.empty());
  // The message names the element that was not understood, which lets the writer of the script
  // find the spelling mistake.
  EXPECT_NE(err.find("<scriptline...>"), std::string::npos) << err;
  EXPECT_FALSE(IsScriptActive());
}

TEST_F(ProgramStartupTest, RandoffSeedsTheWindowThreadWith2100) {
  // Takes the first two numbers of the sequence for comparison. If start-up drew a number after
  // seeding, the next RandomInt() would give "second" where "first" is expected.
  SeedThreadRng(2100);
  const std::uint32_t first = RandomInt();
  const std::uint32_t second = RandomInt();
  OoStartupRequest request;
  request.testMode = true;
  request.fixedSeed = true;
  request.visualTestMode = true;
  ASSERT_EQ(RunProgramStartup(request), kExitSuccess);
  EXPECT_TRUE(IsVisualTestMode());
  EXPECT_EQ(GetThreadRngSeed(), 2100u);
  EXPECT_EQ(RandomInt(), first);
  EXPECT_EQ(RandomInt(), second);
}

// ---------------------------------------------------------------- design files

namespace {

std::string ScriptElement(const std::string& lines) { return "<script>\n" + lines + "</script>"; }

// Changes the first match alone. The assertion leaves this helper and not the calling test; the
// file then stays as it was and the failure is reported.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = testsupport::ReadFileBytes(path);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  testsupport::WriteFileBytes(path, text);
}

}  // namespace

TEST_F(ProgramStartupTest, ADesignFileWithoutAScriptOpensAndRunsNothing) {
  const std::string path = PathOf("plain.vqpx");
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(path));
  EXPECT_EQ(Run(path), kExitSuccess);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
  // Compares the files themselves and not the spelling of the paths, which may differ.
  EXPECT_TRUE(std::filesystem::equivalent(GetDocument().GetFileName().GetPath(), path));
}

TEST_F(ProgramStartupTest, TheNamedDesignFilesScriptRunsUnasked) {
  const std::string path = PathOf("design.vqpx");
  ASSERT_TRUE(
      testsupport::WriteSmallDesignFile(path, ScriptElement(Line("ExportDesign", "copy") + Line("EndSession"))));
  EXPECT_EQ(Run(path), kExitSuccess);
  EXPECT_EQ(ran, (std::vector<std::string>{"copy", "EndSession"}));
  EXPECT_EQ(GetDocument().GetDesign().GetRunCount(), 4);
}

TEST_F(ProgramStartupTest, ADesignFileThatCannotBeReadRunsNoneOfItsScript) {
  const std::string script = ScriptElement(Line("ExportDesign", "copy") + Line("EndSession"));
  // Well formed, but without its factors.
  const std::string noFactors = PathOf("nofactors.vqpx");
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(noFactors, script));
  // Both tags are renamed so that the file stays well formed and fails for its missing factors
  // alone.
  Replace(noFactors, "<factorInfo>", "<factorList>");
  Replace(noFactors, "</factorInfo>", "</factorList>");
  const std::string cut = PathOf("cut.vqpx");
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(cut, script));
  // Without the closing root tag the file is no longer well formed, the second way in which
  // reading can fail.
  Replace(cut, "</VQXXMLDoc>", "");
  for (const std::string& path : {noFactors, cut}) {
    EXPECT_EQ(Run(path), kExitFailure) << path;
    // The script in the file is intact in both cases, so an empty list shows that it waits for the
    // design to be read successfully.
    EXPECT_TRUE(ran.empty()) << path;
    EXPECT_FALSE(IsScriptActive());
    EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
  }
}

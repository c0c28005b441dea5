#include "script/OoScriptCommands.h"

#include "foundation/io/DeviceIO.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/VisualTestMode.h"
#include "script/tests/ScopedCommandHandler.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Messages of rows counted from 0x8100 in the command table.
constexpr std::uint32_t kXmlDiff = 0x8128;
constexpr std::uint32_t kExportDtd = 0x8103;
constexpr std::uint32_t kExportDesign = 0x8104;
// 0x812E - 0x8100 = 46, the last of the 47 rows, so a row added or removed earlier in the table
// shifts this number.
constexpr std::uint32_t kExecutePython = 0x812E;

// Line feeds are dropped and a blank line stays as an empty string, which the expected lists below
// rely on. A file that can't be opened gives an empty vector, not an error.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A script log file in a fresh folder, closed (with its closing line) at the end.
class ScriptLogFile {
 public:
  // m_folder is declared before m_path and so exists when the path is built from it. A constructor
  // can't use the ASSERT macros, which return from the function, hence EXPECT.
  ScriptLogFile() : m_path((m_folder.Root() / "script.log").string()) {
    EXPECT_TRUE(GetScriptCommands().OpenLog(m_path));
  }
  // The body runs before the members are destroyed, so the log is closed while its folder still
  // exists.
  ~ScriptLogFile() { GetScriptCommands().CloseLog(); }
  const std::string& Path() const { return m_path; }
  // Tests call this with the log still open, so they depend on each line reaching the file as it
  // is written.
  std::vector<std::string> Lines() const { return ReadLines(m_path); }

 private:
  testsupport::TempConfigFolder m_folder{"vq10-script-log"};
  std::string m_path;
};

// The row number and the message number are tied together: row 0 is 0x8100 and row 46 is 0x812E.
// The size is asserted first because table[46] would otherwise be read out of range.
TEST(ScriptCommandTableTest, HoldsFortySevenRowsWithTheirArgumentElements) {
  const auto table = GetScriptCommandTable();
  ASSERT_EQ(table.size(), 47u);
  EXPECT_EQ(GetScriptCommands().GetRowCount(), 47);
  EXPECT_STREQ(table[0].name, "BuildDesign");
  EXPECT_STREQ(table[35].name, "LoadXmlDoc");
  EXPECT_STREQ(table[46].name, "ExecutePython");
  // Each name looks up as its own row's message.
  for (std::size_t row = 0; row < table.size(); ++row)
    EXPECT_EQ(GetScriptCommands().LookupCommand(table[row].name), static_cast<int>(0x8100 + row)) << table[row].name;
}

// An unknown or empty name gives message 0 and argument element 10244. HaltScript and EndSession
// have 10244 as well, so the message, not the element, tells whether a command exists.
TEST(ScriptCommandTableTest, LooksNamesUpIgnoringLetterCase) {
  const struct {
    const char* name;
    int message;
    int argElement;
  } cases[] = {
      {"builddesign", 0x8100, 361},      {"BUILDDESIGN", 0x8100, 361},
      {"BuildDesign", 0x8100, 361},      {"setpreference", 0x811E, 359},
      {"SetResponseModel", 0x810B, 382}, {"HaltScript", 0x8125, 10244},
      {"EndSession", 0x8127, 10244},     {"ExecutePython", 0x812E, 359},
      {"NoSuchCommand", 0, 10244},       {"", 0, 10244},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetScriptCommands().LookupCommand(c.name), c.message) << c.name;
    EXPECT_EQ(GetScriptCommands().GetArgElementId(c.name), c.argElement) << c.name;
  }
}

// The numbers sit on both sides of the table: 0x80FF is one before the first row and 0x812F one
// after the last. Such a message is turned away before it is counted, logged or marked as a
// failure.
TEST(ScriptCommandsTest, AMessageOutsideTheTableFailsWithoutALogLine) {
  ScriptLogFile log;
  const int count = GetScriptCommands().GetCommandCount();
  const bool failed = GetScriptCommands().HasFailed();
  EXPECT_FALSE(GetScriptCommands().ExecuteCommand(0x812F, 0, ""));
  EXPECT_FALSE(GetScriptCommands().ExecuteCommand(0x8FFF, 0, ""));
  EXPECT_FALSE(GetScriptCommands().ExecuteCommand(0x80FF, 0, ""));
  EXPECT_EQ(GetScriptCommands().GetCommandCount(), count);
  EXPECT_EQ(GetScriptCommands().HasFailed(), failed);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Begin log for " + log.Path()});
}

TEST(ScriptCommandsTest, LogsTheCommandItsArgumentsAndItsSuccess) {
  testsupport::StatusTextRecorder status;
  int integerSeen = -1;
  std::string textSeen;
  const std::string arguments =
      "<VQXXMLCmdArgList><fileName>a.csv</fileName><responseIndex>2</responseIndex></VQXXMLCmdArgList>";
  // The handler gets the integer and the raw argument text. The log shows the parsed form instead,
  // where responseIndex 2 becomes "Response 2".
  ScopedCommandHandler handler(kExecutePython, [&](int integer, std::string text) {
    integerSeen = integer;
    textSeen = std::move(text);
    // Written while the command runs, so this line must land between the arguments and the result
    // line.
    GetScriptCommands().WriteLog("handler line");
    return true;
  });
  // Declared outside the block because they are compared after the log object is gone.
  std::vector<std::string> lines;
  std::string path;
  {
    ScriptLogFile log;
    path = log.Path();
    EXPECT_TRUE(GetScriptCommands().ExecuteCommand(kExecutePython, 2, arguments));
    // Read before the destructor closes the log, which is why the expected list has no "End log."
    // line.
    lines = log.Lines();
  }
  EXPECT_EQ(integerSeen, 2);
  EXPECT_EQ(textSeen, arguments);  // the text as given, not the parsed record
  // The argument lines end in a line feed of their own, then WriteLog's.
  const std::vector<std::string> expected = {
      "Begin log for " + path,
      "Executing ExecutePython command: ",
      "fileName = a.csv",
      "",
      "responseIndex = Response 2",
      "",
      "handler line",
      "Command successful.",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(status.texts, std::vector<std::string>{"Script completed."});
}

TEST(ScriptCommandsTest, AFailedCommandSetsTheFailedFlagForGood) {
  testsupport::StatusTextRecorder status;
  ScopedCommandHandler fails(kExportDtd, [](int, std::string) { return false; });
  ScopedCommandHandler succeeds(kExportDesign, [](int, std::string) { return true; });
  ScriptLogFile log;
  // Earlier tests may have failed commands too, so the count is compared with this starting value.
  const int failures = GetScriptCommands().GetFailureCount();
  EXPECT_FALSE(GetScriptCommands().ExecuteCommand(kExportDtd, 0, ""));
  EXPECT_TRUE(GetScriptCommands().ExecuteCommand(kExportDesign, 0, ""));
  // The later success does not clear the flag set by ExportDTD.
  EXPECT_TRUE(GetScriptCommands().HasFailed());
  EXPECT_EQ(GetScriptCommands().GetFailureCount(), failures + 1);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Script failed to complete.", "Script completed."}));
  const std::vector<std::string> lines = log.Lines();
  // "", the empty argument line of a command without arguments.
  const std::vector<std::string> expected = {
      "Begin log for " + log.Path(),
      "Executing ExportDTD command: ",
      "",
      "Command failed!",
      "Executing ExportDesign command: ",
      "",
      "Command successful.",
  };
  EXPECT_EQ(lines, expected);
}

TEST(ScriptCommandsTest, XmlDiffWithoutFilesReportsTheAnswerDocument) {
  // XMLDiff without files: its one failure goes to standard output, the
  // log has the command's lines alone.
  ScriptLogFile log;
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(GetScriptCommands().ExecuteCommand(kXmlDiff, 0, ""));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "(0):Failure: Answer document is not well formed In test: \"\" In suite: \"None\" \n");
  const std::vector<std::string> lines = log.Lines();
  // Opening line, command line, empty argument line, result. The assertion also keeps lines[3] in
  // range.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "Executing XMLDiff command: ");
  EXPECT_EQ(lines[3], "Command failed!");
}

TEST(ScriptCommandsTest, VisualTestModePrintsThePlanOnceAndOneLinePerCommand) {
  ScopedCommandHandler succeeds(kExportDtd, [](int, std::string) { return true; });
  ScopedCommandHandler fails(kExportDesign, [](int, std::string) { return false; });
  SetVisualTestMode(true);
  // The printed numbers continue the process-wide count. With 5 commands run before, the output is
  // "ok 6 ExportDTD" and "not ok 7 ExportDesign", without a plan line.
  const int before = GetScriptCommands().GetCommandCount();
  ::testing::internal::CaptureStdout();
  GetScriptCommands().ExecuteCommand(kExportDtd, 0, "");
  GetScriptCommands().ExecuteCommand(kExportDesign, 0, "");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // The mode is process-wide, so it is switched off again for the tests that follow.
  SetVisualTestMode(false);
  // The plan line "1..0" comes before the process's first command only.
  const std::string expected = std::string(before == 0 ? "1..0\n" : "") + "ok " + std::to_string(before + 1) +
                               " ExportDTD\nnot ok " + std::to_string(before + 2) + " ExportDesign\n";
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(GetScriptCommands().GetCommandCount(), before + 2);
}

TEST(ScriptCommandsTest, AnExceptionFromAHandlerIsShownAndFailsTheCommand) {
  testsupport::MessageBoxRecorder boxes;
  {
    // The return type is spelled out because a body that just throws would be deduced as void,
    // which does not fit a handler returning bool.
    ScopedCommandHandler throws(kExportDtd, [](int, std::string) -> bool { throw std::runtime_error("x"); });
    EXPECT_FALSE(GetScriptCommands().ExecuteCommand(kExportDtd, 0, ""));
  }
  {
    ScopedCommandHandler throws(kExportDesign,
                                [](int, std::string) -> bool { throw XFileError(XFileError::kWriteError); });
    // The file name in the arguments is what the message for a file error names.
    EXPECT_FALSE(GetScriptCommands().ExecuteCommand(
        kExportDesign, 0, "<VQXXMLCmdArgList><fileName>out.vqpx</fileName></VQXXMLCmdArgList>"));
  }
  // A standard exception is shown as its own text. A file error gets the "can't write" message,
  // built from the file name and the error's text.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgPlainText, kMsgCannotWrite}));
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[0], "x");
  EXPECT_EQ(boxes.Texts()[1], "Can't write to out.vqpx. " + GetFileErrorText(XFileError::kWriteError));
  EXPECT_TRUE(GetScriptCommands().HasFailed());
}

TEST(ScriptLogTest, WithoutALogFileTheLineStillReachesTheProgramLog) {
  testsupport::TempConfigFolder folder("vq10-program-log");
  const std::string programLog = (folder.Root() / "program.log").string();
  const int level = GetLogLevel();
  SetLogLevel(4);
  SetLogFilePath(programLog, false);
  ASSERT_FALSE(GetScriptCommands().IsLogOpen());
  // False means that no script log took the line, although it still went to the program log.
  EXPECT_FALSE(GetScriptCommands().WriteLog("a script line"));
  SetLogLevel(level);
  SetLogFilePath("", true);
  const std::vector<std::string> lines = ReadLines(programLog);
  ASSERT_FALSE(lines.empty());
  // A search, not a comparison, so that the program log may put other text around the line.
  EXPECT_NE(lines.back().find("a script line"), std::string::npos);
}

TEST(ScriptLogTest, OpeningTheOpenLogAgainKeepsIt) {
  std::vector<std::string> lines;
  std::string path;
  {
    ScriptLogFile log;
    path = log.Path();
    EXPECT_TRUE(GetScriptCommands().WriteLog("first"));
    EXPECT_TRUE(GetScriptCommands().OpenLog(log.Path()));
    EXPECT_TRUE(GetScriptCommands().WriteLog("second"));
    // Closed by hand to get the closing lines into the file before it is read. The destructor then
    // calls CloseLog a second time.
    EXPECT_TRUE(GetScriptCommands().CloseLog());
    EXPECT_FALSE(GetScriptCommands().IsLogOpen());
    lines = log.Lines();
  }
  // One opening line, with "first" still there: the second OpenLog neither emptied the file nor
  // started it anew.
  EXPECT_EQ(lines, (std::vector<std::string>{"Begin log for " + path, "first", "second", "", "End log."}));
}

TEST(ScriptLogTest, AWriteErrorClosesTheLog) {
  // Every write to /dev/full fails with "no space left on device".
  EXPECT_FALSE(GetScriptCommands().OpenLog("/dev/full"));
  EXPECT_FALSE(GetScriptCommands().IsLogOpen());
  EXPECT_FALSE(GetScriptCommands().WriteLog("lost"));
}

}  // namespace

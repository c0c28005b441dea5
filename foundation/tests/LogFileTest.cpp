/*
 * Checks which messages reach the log file, how lines are stamped, and when the file is opened,
 * appended to or truncated. Level and file name are process-wide and outlive a test, so the
 * fixture resets them before and after each one. Every test works in a folder of its own, made the
 * current directory because most log names are relative. Files are read back while the log may
 * still hold them open, so the checks also rely on text reaching the file with each call.
 */
#include "foundation/io/LogFile.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDirectory = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    folder = fs::temp_directory_path() / ("vq10-log-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    CloseLog();
  }

  void TearDown() override {
    CloseLog();
    // The working directory moves back before the folder is deleted; otherwise the next SetUp
    // would ask for a current directory that no longer exists.
    fs::current_path(previousDirectory);
    fs::remove_all(folder);
  }

  // Level 0 and a fresh name: the open file is closed and nothing reopens.
  static void CloseLog() {
    SetLogLevel(0);
    // The counter makes each name new, since it is the change of name that closes the file.
    static int counter = 0;
    SetLogFilePath("closed-" + std::to_string(++counter) + ".log", false);
  }

  // Binary mode keeps line breaks as written. A file that cannot be opened reads as an empty
  // string.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path previousDirectory;
  fs::path folder;
};

}  // namespace

TEST_F(LogFileTest, LevelZeroWritesNothingAndCreatesNoFile) {
  SetLogFilePath("", false);
  SetLogLevel(0);
  // A message of level 0 is not written either, although it does not exceed the log level.
  WriteLog("hidden", 0);
  WriteLog("hidden", 1);
  WriteLogFormat(boost::format("%1%") % 5, 1);
  EXPECT_FALSE(fs::exists(folder / "VQX.log"));
  EXPECT_EQ(GetLogLevel(), 0);
}

TEST_F(LogFileTest, LevelThreeWritesLevelsOneToThreeUnstamped) {
  SetLogLevel(3);
  SetLogFilePath("three.log", false);
  // Messages from level 1 up to the log level pass, so 4 and 5 are dropped at level 3.
  for (int level = 1; level <= 5; ++level) WriteLog("line " + std::to_string(level), level);
  EXPECT_EQ(Read(folder / "three.log"), "line 1\nline 2\nline 3\n");
}

TEST_F(LogFileTest, LevelFiveStampsEveryLine) {
  // Stamping starts at 5; the formatted lines tested further down at level 4 carry no time.
  SetLogLevel(5);
  SetLogFilePath("five.log", false);
  WriteLog("first", 1);
  WriteLog("second", 5);
  const std::string text = Read(folder / "five.log");
  // asctime form without its line break, e.g. "Thu Dec 17 20:13:23 2026: "
  const std::regex line(R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: (first|second))");
  std::istringstream lines(text);
  std::string one;
  int count = 0;
  while (std::getline(lines, one)) {
    EXPECT_TRUE(std::regex_match(one, line)) << one;
    ++count;
  }
  EXPECT_EQ(count, 2);
}

TEST_F(LogFileTest, DefaultNameIsVQXLogInTheWorkingFolder) {
  SetLogLevel(2);
  SetLogFilePath("", false);
  WriteLog("default", 2);
  EXPECT_EQ(Read(folder / "VQX.log"), "default\n");
}

TEST_F(LogFileTest, FirstLineOpensTheFileForAppending) {
  { std::ofstream("lazy.log") << "earlier\n"; }
  SetLogFilePath("lazy.log", false);  // level 0: only the name is stored
  EXPECT_EQ(Read(folder / "lazy.log"), "earlier\n");
  SetLogLevel(1);
  // The false given with the name does not truncate here: a file first opened by a written line is
  // appended to.
  WriteLog("later", 1);
  EXPECT_EQ(Read(folder / "lazy.log"), "earlier\nlater\n");
}

TEST_F(LogFileTest, NewNameClosesTheOldFileAndTruncatesTheNewOne) {
  {
    std::ofstream("b.log") << "stale\n";
    std::ofstream("c.log") << "kept\n";
  }
  SetLogLevel(3);
  SetLogFilePath("a.log", false);
  WriteLog("to a", 1);
  // With the level above 0 the change of name opens b.log at once and, because of false, drops its
  // stale line. The true for c.log keeps the old content.
  SetLogFilePath("b.log", false);
  WriteLog("to b", 1);
  SetLogFilePath("c.log", true);
  WriteLog("to c", 1);
  EXPECT_EQ(Read(folder / "a.log"), "to a\n");
  EXPECT_EQ(Read(folder / "b.log"), "to b\n");
  EXPECT_EQ(Read(folder / "c.log"), "kept\nto c\n");
}

TEST_F(LogFileTest, OpenLogFileKeepsOrReopens) {
  SetLogLevel(1);
  SetLogFilePath("open.log", false);
  WriteLog("one", 1);
  EXPECT_TRUE(OpenLogFile(false, false));  // already open: kept
  WriteLog("two", 1);
  EXPECT_EQ(Read(folder / "open.log"), "one\ntwo\n");
  EXPECT_TRUE(OpenLogFile(true, false));  // reopened, truncated
  WriteLog("three", 1);
  EXPECT_EQ(Read(folder / "open.log"), "three\n");
}

TEST_F(LogFileTest, NewlineFlagJoinsPieces) {
  SetLogLevel(1);
  SetLogFilePath("pieces.log", false);
  WriteLog("a", 1, false);
  WriteLog("b", 1, false);
  WriteLog("c", 1);
  EXPECT_EQ(Read(folder / "pieces.log"), "abc\n");
}

TEST_F(LogFileTest, FormattedLines) {
  SetLogLevel(4);
  SetLogFilePath("format.log", false);
  WriteLogFormat(boost::format("seed %1% after %2% tries") % 12345u % 3, 4);
  // Level 4 passes, so the format is turned into text and the missing second argument throws
  // before anything reaches the file.
  EXPECT_THROW(WriteLogFormat(boost::format("%1% and %2%") % 1, 4), boost::io::too_few_args);
  WriteLogFormat(boost::format("%1% and %2%") % 1, 5);  // not written, not formatted
  EXPECT_EQ(Read(folder / "format.log"), "seed 12345 after 3 tries\n");
}

TEST_F(LogFileTest, UnopenableFileSilencesTheLog) {
  SetLogLevel(3);
  // The parent folders do not exist and must not be created, so opening fails.
  SetLogFilePath((folder / "missing" / "folder" / "x.log").string(), false);
  EXPECT_FALSE(OpenLogFile(true, false));
  WriteLog("lost", 1);  // no throw, no output
  EXPECT_FALSE(fs::exists(folder / "missing"));
  // A new name is enough to recover; the level is still 3 from the start of the test.
  SetLogFilePath("back.log", false);
  WriteLog("found", 1);
  EXPECT_EQ(Read(folder / "back.log"), "found\n");
}

TEST_F(LogFileTest, LinesFromManyThreadsDoNotInterleave) {
  SetLogLevel(3);
  SetLogFilePath("threads.log", false);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      // Each thread repeats a single letter, so a line with two different letters, or of another
      // length, shows that writes were mixed.
      for (int i = 0; i < 200; ++i) WriteLog(std::string(40, static_cast<char>('a' + t)), 2);
    });
  }
  for (auto& thread : threads) thread.join();
  std::istringstream lines(Read(folder / "threads.log"));
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // The fatal check also guards line[0] below against an empty line.
    ASSERT_EQ(line.size(), 40u);
    EXPECT_EQ(line.find_first_not_of(line[0]), std::string::npos);
    ++count;
  }
  // 4 threads times 200 lines: none lost, none split.
  EXPECT_EQ(count, 800);
}

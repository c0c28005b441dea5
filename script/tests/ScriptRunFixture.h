#pragma once
// What the runner and script-file tests share: the console frame, a fresh
// runner before and after each test, a folder for script files and logs, the
// current directory put back (loading a script file changes it), and test
// handlers that record the lines they run.
#include "foundation/runtime/MainFramePosting.h"
#include "script/OoScriptArgs.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"
#include "script/ScriptConsoleLoop.h"
#include "script/tests/ScopedCommandHandler.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace script_test {

// Messages of some rows of the command table.
inline constexpr std::uint32_t kOpenDesignFile = 0x8102;
inline constexpr std::uint32_t kExportDtd = 0x8103;
inline constexpr std::uint32_t kExportDesign = 0x8104;
inline constexpr std::uint32_t kRunScript = 0x8124;
inline constexpr std::uint32_t kHaltScript = 0x8125;

class ScriptRunTest : public ::testing::Test {
 protected:
  ScriptRunTest() : m_directory(std::filesystem::current_path()) {
    ResetRunner();
    // OpenDesignFile and ExportDesign succeed, ExportDTD fails; each records
    // its file name.
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kOpenDesignFile, Recorder(true)));
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kExportDesign, Recorder(true)));
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kExportDtd, Recorder(false)));
    // HaltScript and RunScript as their handlers do it.
    m_handlers.push_back(std::make_unique<ScopedCommandHandler>(kHaltScript, [](int, std::string) {
      PostToMainFrame(kCmdHaltScript);
      return true;
    }));
  }
  ~ScriptRunTest() override {
    m_handlers.clear();
    ResetRunner();
    GetScriptCommands().CloseLog();
    std::filesystem::current_path(m_directory);
  }

  static void ResetRunner() {
    GetScriptRunner().Clear();
    GetScriptRunner().SetStopOnError(true);
  }

  ScriptCommandFunction Recorder(bool result) {
    return [this, result](int, std::string text) {
      ran.push_back(OoScriptArgs(std::move(text)).GetFileName());
      return result;
    };
  }

  // Writes a file in the test's folder and answers its path.
  std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = (m_folder.Root() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string PathOf(const std::string& name) const { return (m_folder.Root() / name).string(); }

  // A script file with the script element's attributes and lines.
  std::string WriteScript(const std::string& name, const std::string& attributes, const std::string& lines) const {
    return WriteFile(name, "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script " + attributes + ">\n" + lines +
                               "</script>\n</VQXXMLScript>\n");
  }

  static std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::vector<std::string> ran;  // file names of the recorded lines, in run order
  testsupport::MessageBoxRecorder boxes;
  OoScriptConsoleLoop loop;

 private:
  std::filesystem::path m_directory;
  testsupport::TempConfigFolder m_folder{"vq10-script-run"};
  std::vector<std::unique_ptr<ScopedCommandHandler>> m_handlers;
};

}  // namespace script_test

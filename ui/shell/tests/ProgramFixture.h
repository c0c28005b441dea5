#pragma once
// What the tests of the built program share: a folder of their own (with the
// configuration folders the child inherits), vq10 run there, and the files it
// leaves.
#include "testsupport/FileContents.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace program_test {

namespace fs = std::filesystem;

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ProgramTest : public ::testing::Test {
 protected:
  // Runs vq10 in the test's folder, or in a folder below it.
  testsupport::ProgramRun Vq10(const std::vector<std::string>& arguments, const std::string& below = "") const {
    return testsupport::RunProgram(VQ10_PROGRAM, arguments, below.empty() ? Folder() : Folder() / below);
  }

  fs::path Folder() const { return fs::path(m_folder.Root().string()); }
  fs::path PathOf(const std::string& name) const { return Folder() / name; }

  void WriteFile(const std::string& name, const std::string& text) const {
    testsupport::WriteFileBytes(PathOf(name), text);
  }

  // A script file logging to script.log.
  void WriteScript(const std::string& name, const std::string& lines, const std::string& attributes = "") const {
    WriteFile(name, "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n<script logFile=\"script.log\" " + attributes + ">\n" +
                        lines + "</script>\n</VQXXMLScript>\n");
  }

  std::string ReadFile(const std::string& name) const { return testsupport::ReadFileBytes(PathOf(name)); }

  // The files of the quick-start example copied into the test's folder.
  void CopyQuickStart() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VQ10_EXAMPLES) / "quickstart"))
      fs::copy_file(entry.path(), PathOf(entry.path().filename().string()));
  }

  // The copied quick-start script with the lines run before its session
  // ends, written under the name.
  void WriteQuickStartWith(const std::string& name, const std::string& lines) const {
    std::string script = ReadFile("quickstart.xml");
    const std::size_t at = script.find("<scriptLine command=\"EndSession\"/>");
    ASSERT_NE(at, std::string::npos);
    script.insert(at, lines);
    WriteFile(name, script);
  }

  // The files of the test's folder, by name, without the configuration
  // folder the child shares.
  std::vector<std::string> Files() const {
    std::vector<std::string> names = testsupport::FileNamesIn(Folder());
    std::erase(names, "config");
    return names;
  }

 private:
  testsupport::TempConfigFolder m_folder{"vq10-program"};
};

}  // namespace program_test

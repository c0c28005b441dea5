#pragma once
// The fixture of the tests that build designs from description files through
// a script: a fresh document and command state, a description written from a
// design made by the test, and the script BuildDesign + EndSession with its
// log.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/files/XmlDesignDocument.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace script_test {

class ScriptBuildTest : public ScriptRunTest {
 protected:
  ScriptBuildTest() {
    GetDocument().Clear();
    GetScriptCommands().ClearFailed();
  }
  ~ScriptBuildTest() override { GetDocument().Clear(); }

  static OoDesign& Design() { return GetDocument().GetDesign(); }

  // A description file: a design without runs, made by describe and saved.
  std::string WriteDescription(const std::string& name, const std::function<void(OoDesign&)>& describe) {
    OoDesign design;
    describe(design);
    const std::string path = PathOf(name);
    EXPECT_TRUE(SaveXmlDocument(design, OoFileName(path)));
    return path;
  }

  // Runs the script BuildDesign (the description file) + EndSession with a
  // log, and answers whether the loop ended on the exit request.
  bool RunBuildScript(const std::string& description) {
    m_log = PathOf("build.log");
    const std::string script = WriteScript("build.xml", "logFile=\"" + m_log + "\" stopOnError=\"true\"",
                                           "<scriptLine command=\"BuildDesign\" stringArg=\"" + description +
                                               "\"/>\n"
                                               "<scriptLine command=\"EndSession\"/>\n");
    EXPECT_TRUE(LoadXmlScript(OoFileName(script)));
    return loop.Pump();
  }
  std::vector<std::string> LogLines() const { return ReadLines(m_log); }
  long Count(const std::string& line) const {
    const std::vector<std::string> lines = LogLines();
    return std::count(lines.begin(), lines.end(), line);
  }

 private:
  std::string m_log;
};

}  // namespace script_test

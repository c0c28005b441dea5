/*
 * Tests the commands that steer a script run and its settings, either by calling a command
 * directly with a small XML argument document or by loading a script file and pumping the
 * fixture's message loop. Outcomes are read from the return value, the recorded message boxes, the
 * log file, and ran, which collects the arguments of the ExportDesign lines that were reached. The
 * document, the script command state and the preference tables are global, so fixtures and tests
 * reset what they depend on. Where a log is checked, it is opened by hand, closed after the
 * command and only then read back.
 */
#include "script/ScriptControlCommands.h"

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/VisualTestMode.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptRunFixture.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using script_test::ScriptRunTest;

constexpr std::uint32_t kExportDesign = script_test::kExportDesign;

// An argument document with one element under its root.
std::string Arguments(const std::string& element) { return "<VQXXMLCmdArgList>" + element + "</VQXXMLCmdArgList>"; }
// The text goes into the XML unescaped, so a caller must not pass a literal ampersand or less-than
// sign.
std::string StringData(const std::string& text) {
  return Arguments("<scriptData><stringData>" + text + "</stringData></scriptData>");
}
// The commands that read or write a file take their path from this element, while the preference
// texts travel in stringData. The path is not escaped either.
std::string FileName(const std::string& path) {
  return Arguments("<scriptData><fileName>" + path + "</fileName></scriptData>");
}

// One preference text and the three parts expected from it; an empty area means that the text
// names none.
struct SetCase {
  const char* text;
  const char* area;
  const char* name;
  const char* value;
};

TEST(PreferenceTextTest, SetPreferenceTakesAreaNameAndValueAsTheyStand) {
  const SetCase cases[] = {
      {"[mathAnalysis]SignificanceThreshold=0.05", "mathAnalysis", "SignificanceThreshold", "0.05"},
      // Blanks stay: the name keeps its trailing blank, the value its leading one.
      {"SignificanceThreshold = 0.05", "", "SignificanceThreshold ", " 0.05"},
      // A "]" before the first "[" is no area.
      {"]x[=1", "", "]x[", "1"},
      // Only the first "=" divides.
      {"[reml]Key=a=b", "reml", "Key", "a=b"},
  };
  for (const SetCase& c : cases) {
    // The parser answers an optional, so the ASSERT must come before the dereferences below.
    const std::optional<OoPreferenceText> parsed = ParseSetPreferenceText(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->area, c.area) << c.text;
    EXPECT_EQ(parsed->name, c.name) << c.text;
    EXPECT_EQ(parsed->value, c.value) << c.text;
  }
  // Without an equals sign there is no result at all, not a result with an empty value.
  EXPECT_FALSE(ParseSetPreferenceText("[mathAnalysis]SignificanceThreshold"));
}

// Unlike the set parser, this one answers a plain value and has no failure: a text with only an
// area leaves the name empty, and an empty text leaves both empty. The blank after the bracket
// stays part of the name.
TEST(PreferenceTextTest, RestoreDefaultPreferenceTakesTheRestAsTheName) {
  const OoPreferenceText group = ParseRestorePreferenceText("[reml]");
  EXPECT_EQ(group.area, "reml");
  EXPECT_EQ(group.name, "");
  const OoPreferenceText named = ParseRestorePreferenceText("[mathAnalysis] SignificanceThreshold");
  EXPECT_EQ(named.area, "mathAnalysis");
  EXPECT_EQ(named.name, " SignificanceThreshold");
  const OoPreferenceText empty = ParseRestorePreferenceText("");
  EXPECT_EQ(empty.area, "");
  EXPECT_EQ(empty.name, "");
}

// The math and general tables over a preference file of a fresh folder.
class PreferenceCommandsTest : public ScriptRunTest {
 protected:
  // Both tables are reached through global accessors and outlive the test, so each starts from its
  // defaults and is pointed at prefs.conf in the test's own folder.
  PreferenceCommandsTest() {
    SetHasApplicationObject(false);
    RegisterMathPrefs();
    GetMathPrefs().ResetToDefaults();
    GetMathPrefs().SetStore(MakeXmlPreferenceStore(PathOf("prefs.conf")));
    GetGeneralPrefs().ResetToDefaults();
    GetGeneralPrefs().SetStore(MakeXmlPreferenceStore(PathOf("prefs.conf")));
  }
  // Puts the defaults back and detaches the stores, so that a later test neither sees changed
  // values nor keeps using a file of this test's folder.
  ~PreferenceCommandsTest() override {
    GetMathPrefs().ResetToDefaults();
    GetMathPrefs().SetStore(nullptr);
    GetGeneralPrefs().ResetToDefaults();
    GetGeneralPrefs().SetStore(nullptr);
  }
  // Reads the value from the live table, so a test checks the effect of a command as well as its
  // return value.
  static double Significance() { return GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold); }
};

TEST_F(PreferenceCommandsTest, SetPreferenceSetsTheEntryOfTheArea) {
  EXPECT_TRUE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold=0.01")));
  EXPECT_DOUBLE_EQ(Significance(), 0.01);
  // The blank left in the name names no entry.
  EXPECT_FALSE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold =0.02")));
  // Still the 0.01 of the first call: 0.02 here would mean that the name had been trimmed and the
  // entry found.
  EXPECT_DOUBLE_EQ(Significance(), 0.01);
}

TEST_F(PreferenceCommandsTest, SetPreferenceWithoutEqualsFailsWithItsLogLine) {
  const std::string log = PathOf("script.log");
  ASSERT_TRUE(GetScriptCommands().OpenLog(log));
  EXPECT_FALSE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold")));
  GetScriptCommands().CloseLog();
  const std::vector<std::string> lines = ReadLines(log);
  // Guards the index below; the failure text is the second line of the log.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Can't set preference, missing equals operator.");
  EXPECT_DOUBLE_EQ(Significance(), 0.05);
}

TEST_F(PreferenceCommandsTest, RestoreDefaultPreferenceRestoresTheGroupOrEveryTable) {
  // Moves the value away from its default of 0.05, since a restore could not be seen otherwise.
  ASSERT_TRUE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold=0.01")));
  // The reml group is served by the math table: the whole table comes back.
  EXPECT_TRUE(RestoreDefaultPreference(0, StringData("[reml]")));
  EXPECT_DOUBLE_EQ(Significance(), 0.05);

  ASSERT_TRUE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold=0.01")));
  // Entry 38 is the one XmlCodingPref changes, as the check after the set shows. Its default is
  // taken from the table before the change instead of being written into the test.
  const OoValue generalDefault = GetGeneralPrefs().GetValue(38);
  ASSERT_TRUE(SetPreference(0, StringData("XmlCodingPref=coded")));
  // If "coded" were already the default, the comparison after the restore would hold even when
  // nothing was restored.
  ASSERT_NE(GetGeneralPrefs().GetValue(38).ToString(), generalDefault.ToString());
  // Neither area nor name: both the math and the general table come back.
  EXPECT_TRUE(RestoreDefaultPreference(0, StringData("")));
  EXPECT_DOUBLE_EQ(Significance(), 0.05);
  EXPECT_EQ(GetGeneralPrefs().GetValue(38).ToString(), generalDefault.ToString());
  EXPECT_FALSE(RestoreDefaultPreference(0, StringData("NoSuchPreference")));
}

TEST_F(PreferenceCommandsTest, ExportAndImportGoThroughOnePreferenceFile) {
  ASSERT_TRUE(SetPreference(0, StringData("[mathAnalysis]SignificanceThreshold=0.01")));
  const std::string file = PathOf("exported.conf");
  EXPECT_TRUE(ExportPreferences(0, FileName(file)));
  // Without this reset the import could do nothing and the value would still be 0.01.
  GetMathPrefs().ResetToDefaults();
  ASSERT_DOUBLE_EQ(Significance(), 0.05);
  EXPECT_TRUE(ImportPreferences(0, FileName(file)));
  EXPECT_DOUBLE_EQ(Significance(), 0.01);
  // A folder that does not exist: the export fails with message 168 and
  // writes nothing, the import fails.
  const std::string missing = PathOf("missing/folder/prefs.conf");
  boxes.Clear();
  EXPECT_FALSE(ExportPreferences(0, FileName(missing)));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  // rfind from position 0 is a starts-with test; whatever follows the path and its full stop is
  // left open.
  EXPECT_EQ(boxes.Texts()[0].rfind("Can't write to " + missing + ".", 0), 0u) << boxes.Texts()[0];
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(ImportPreferences(0, FileName(missing)));
}

TEST_F(ScriptRunTest, ExportCommandListWritesEveryCommandInTableOrder) {
  const std::string file = PathOf("commands.xml");
  EXPECT_TRUE(ExportCommandList(0, FileName(file)));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file.c_str()));
  const pugi::xml_node root = doc.child("commandListReport");
  ASSERT_TRUE(root);
  std::vector<std::string> names;
  for (const pugi::xml_node command : root.children("command")) names.push_back(command.attribute("name").value());
  // Pins the size of the command table: adding or removing a command changes this number, and may
  // move the positions checked below.
  ASSERT_EQ(names.size(), 47u);
  EXPECT_EQ(names.front(), "BuildDesign");
  EXPECT_EQ(names[2], "OpenDesignFile");
  EXPECT_EQ(names.back(), "ExecutePython");
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(ScriptRunTest, ExportCommandListToAFolderThatDoesNotExistFailsWith168) {
  const std::string file = PathOf("missing/commands.xml");
  EXPECT_FALSE(ExportCommandList(0, FileName(file)));
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_EQ(boxes.Texts()[0], "Can't write to " + file + ". File not open.");
}

// Because this command fails for any argument, the alert test further down uses it as a script
// line that is sure to fail.
TEST(ExecutePythonTest, FailsWhateverItIsGiven) {
  EXPECT_FALSE(ExecutePython(0, StringData("print(1)")));
  EXPECT_FALSE(ExecutePython(0, ""));
}

TEST_F(ScriptRunTest, ScriptFailureAlertReportsFailureSuccessOrNothing) {
  // The failed state is shared, so a failure left by another test would turn the silent first call
  // into an alert.
  GetScriptCommands().ClearFailed();
  const std::string alert = Arguments("<alertOnSuccess>true</alertOnSuccess>");
  EXPECT_TRUE(ScriptFailureAlert(0, ""));
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(ScriptFailureAlert(0, alert));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Script succeeded."});
  boxes.Clear();

  // Visual-test mode shows nothing.
  SetVisualTestMode(true);
  EXPECT_TRUE(ScriptFailureAlert(0, alert));
  // The mode is a global switch and is turned off again at once, so that later tests get their
  // message boxes.
  SetVisualTestMode(false);
  EXPECT_TRUE(boxes.Texts().empty());
}

// The failed state must outlive the script that set it: loading and running the second script does
// not clear it, and a failure is reported even without alertOnSuccess.
TEST_F(ScriptRunTest, ScriptFailureAlertReportsAFailureOfAnEarlierScript) {
  GetScriptCommands().ClearFailed();
  // The first script fails at its ExecutePython line; the second only alerts.
  const std::string first = WriteScript("first.xml", "stopOnError=\"true\"",
                                        "<scriptLine command=\"ExecutePython\"/>\n"
                                        "<scriptLine command=\"ExportDesign\" stringArg=\"never.csv\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(first)));
  loop.Pump();
  // stopOnError kept the ExportDesign line after the failure from running.
  EXPECT_TRUE(ran.empty());
  const std::string second = WriteScript("second.xml", "", "<scriptLine command=\"ScriptFailureAlert\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(second)));
  loop.Pump();
  std::vector<std::string> texts;
  for (const OoMessageBoxRequest& box : boxes.boxes) texts.push_back(box.text);
  EXPECT_EQ(texts, std::vector<std::string>{"Script failed! See log file for details."});
}

// Records the modified flag the document is given.
class ModifiedRecorder : public OoDocumentHost {
 public:
  void SetModifiedFlag(bool modified) override { flags.push_back(modified); }
  std::string GetPathName() const override { return std::string(); }
  std::vector<bool> flags;
};

TEST_F(ScriptRunTest, EndSessionAsTheLastLineEndsTheLoopWithoutASaveQuestion) {
  ModifiedRecorder host;
  GetDocument().AttachHost(&host);
  GetDocument().SetModifiedFlag(true);
  const std::string script = WriteScript("end.xml", "",
                                         "<scriptLine command=\"ExportDesign\" stringArg=\"a.csv\"/>\n"
                                         "<scriptLine command=\"EndSession\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(script)));
  const bool exited = loop.Pump();
  // The host is a local object. It is detached before the checks because a failing ASSERT leaves
  // the test at once, and the document would keep a pointer to a destroyed host.
  GetDocument().AttachHost(nullptr);
  EXPECT_TRUE(exited);
  EXPECT_EQ(ran, std::vector<std::string>{"a.csv"});
  ASSERT_FALSE(host.flags.empty());
  // Only the last flag counts, as the test itself set the document modified beforehand. Ending on
  // false is what lets the session close without a question.
  EXPECT_FALSE(host.flags.back());
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(ScriptRunTest, RunScriptRunsTheLoadedLinesBeforeTheRestOfTheCaller) {
  const std::string inner =
      WriteScript("inner.xml", "", "<scriptLine command=\"ExportDesign\" stringArg=\"inner.csv\"/>\n");
  const std::string outer = WriteScript("outer.xml", "",
                                        "<scriptLine command=\"RunScript\" stringArg=\"" + inner +
                                            "\"/>\n"
                                            "<scriptLine command=\"ExportDesign\" stringArg=\"outer.csv\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(outer)));
  loop.Pump();
  // Lines appended to the queue instead of put in front would give outer.csv before inner.csv.
  EXPECT_EQ(ran, (std::vector<std::string>{"inner.csv", "outer.csv"}));
}

TEST_F(ScriptRunTest, RunScriptOfAFileThatIsNoScriptFails) {
  // Well-formed XML with the wrong root element, so the failure concerns the expected header and
  // not the reading of the file.
  const std::string notScript = WriteFile("plain.xml", "<?xml version=\"1.0\"?>\n<other/>\n");
  EXPECT_FALSE(RunScript(0, FileName(notScript)));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgExpectedHeader});
}

TEST_F(ScriptRunTest, KillScriptEndsTheRunAfterTheLineAlreadyPosted) {
  // The kill is posted behind the next line's message: that line still runs,
  // the one after it does not.
  const std::string script = WriteScript("kill.xml", "",
                                         "<scriptLine command=\"KillScript\"/>\n"
                                         "<scriptLine command=\"ExportDesign\" stringArg=\"next.csv\"/>\n"
                                         "<scriptLine command=\"ExportDesign\" stringArg=\"later.csv\"/>\n");
  ASSERT_TRUE(LoadXmlScript(OoFileName(script)));
  loop.Pump();
  EXPECT_EQ(ran, std::vector<std::string>{"next.csv"});
  // later.csv was dropped from the queue, not left waiting for the next pump.
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
}

class OptiCriteriaTest : public ScriptRunTest {
 protected:
  // Two numeric factors and one response, so factor id 1 exists and id 9 does not. The criteria
  // are rebuilt last because they are made from the finished design.
  OptiCriteriaTest() {
    GetDocument().Clear();
    testsupport::DesignBuilder(GetDocument().GetDesign())
        .Study(kStudyResponseSurface)
        .Numeric(2)
        .Responses(1)
        .Runs(4)
        .Build();
    GetDocument().GetDesign().GetOptimization()->RebuildCriteria(true);
  }
  ~OptiCriteriaTest() override { GetDocument().Clear(); }
  // Runs the command with a log of its own and answers the log text, each line ended by a newline;
  // the command's own result comes back through the reference.
  std::string LogLines(const std::string& arguments, bool& result) {
    const std::string log = PathOf("criteria.log");
    EXPECT_TRUE(GetScriptCommands().OpenLog(log));
    result = SetOptiNumCriteria(0, arguments);
    GetScriptCommands().CloseLog();
    std::string text;
    for (const std::string& line : ReadLines(log)) text += line + "\n";
    return text;
  }
};

TEST_F(OptiCriteriaTest, OnlyAMissingCriterionFailsTheCommand) {
  bool result = false;
  // Factor A gets a maximize goal; an invalid goal type is only logged.
  const std::string logged = LogLines(Arguments(R"(<criteria modType="Factor" id="1" goal="Maximize" coding="Actual"/>)"
                                                R"(<criteria modType="other" id="1" coding="Actual"/>)"),
                                      result);
  EXPECT_TRUE(result);
  EXPECT_NE(logged.find("Cannot set Numeric Optimization Criteria: invalid Goal Type."), std::string::npos);
  // The second element is reported for its goal alone, not as a missing model as well.
  EXPECT_EQ(logged.find("cannot find OptiModel"), std::string::npos);

  const std::string missing =
      LogLines(Arguments(R"(<criteria modType="Factor" id="9" goal="Maximize" coding="Actual"/>)"), result);
  // The same valid goal as before, but for factor 9 of a design with two factors: here the command
  // itself fails, besides logging the reason.
  EXPECT_FALSE(result);
  EXPECT_NE(missing.find("Cannot set Numeric Optimization Criteria: cannot find OptiModel."), std::string::npos);
}

}  // namespace

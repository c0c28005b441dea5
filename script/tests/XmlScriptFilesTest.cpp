/*
 * Checks how script XML becomes queued command lines and runner settings. ReadScriptOf feeds an
 * in-memory script element to the reader, LoadXmlScript takes whole files, and ReadXmlScript takes
 * a script embedded in a design document; Queued then shows what reached the runner. The runner
 * and the script log are global, so the tests lean on the fixture resetting both around each test,
 * and a test that reads several scripts in a row clears the queue itself where leftovers would
 * count.
 */
#include "script/XmlScriptFiles.h"

#include "foundation/text/MessageIds.h"
#include "preferences/store/OoXmlMarkup.h"
#include "script/tests/ScriptRunFixture.h"

#include <gtest/gtest.h>

namespace script_test {
namespace {

// The lines the runner holds.
std::vector<OoScriptLine> Queued() {
  const OoScriptLineQueue& queue = GetScriptRunner().GetQueue();
  // A copy, so the lines stay readable after the runner's queue is cleared or changed.
  return std::vector<OoScriptLine>(queue.begin(), queue.end());
}

// Reads the script element of a document whose root holds the lines.
bool ReadScriptOf(const std::string& lines, const std::string& attributes = "status=\"off\"") {
  // With the default status "off" the lines are queued and the runner is not started.
  OoXmlMarkup doc("<VQXXMLScript><script " + attributes + ">" + lines + "</script></VQXXMLScript>");
  // Moves to the root element first; ReadXmlScriptElement expects the script element as a child of
  // the current position.
  doc.FindElem();
  // The answer tells whether the script asks to build the document's own design, not whether
  // reading succeeded.
  return ReadXmlScriptElement(doc);
}

TEST_F(ScriptRunTest, TheArgumentsOfALineGoIntoItsCommandsElements) {
  // The same stringArg lands in a different element for each command: fileName, stringData or
  // model. The lower-case setresponsemodel shows that the command's case does not matter for this.
  ReadScriptOf(R"(<scriptLine command="ExportAnova" integerArg="2" stringArg="anova.txt"/>)"
               R"(<scriptLine command="SetPreference" stringArg="a=b"/>)"
               R"(<scriptLine command="setresponsemodel" stringArg="A+B"/>)"
               R"(<scriptLine command="HaltScript" stringArg="x"/>)");
  const std::vector<OoScriptLine> lines = Queued();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].command, "ExportAnova");
  EXPECT_EQ(lines[0].integerArgument, 2);
  OoXmlMarkup args(lines[0].argumentText);
  ASSERT_TRUE(args.FindElem("VQXXMLCmdArgList"));
  ASSERT_TRUE(args.FindChildElem("scriptData"));
  args.IntoElem();
  ASSERT_TRUE(args.FindChildElem());
  // The integer argument comes before the string argument, and FindChildElem walks forward, so
  // these checks depend on that order.
  EXPECT_EQ(args.GetChildTagName(), "responseIndex");
  EXPECT_EQ(args.GetChildData(), "2");
  ASSERT_TRUE(args.FindChildElem());
  EXPECT_EQ(args.GetChildTagName(), "fileName");
  EXPECT_EQ(args.GetChildData(), "anova.txt");
  EXPECT_FALSE(args.FindChildElem());

  EXPECT_EQ(OoScriptArgs(lines[1].argumentText).GetStringData(), "a=b");
  EXPECT_EQ(OoScriptArgs(lines[2].argumentText).GetModel(), "A+B");
  // A command without an argument element sees no argument, and the document
  // still parses.
  EXPECT_EQ(lines[3].integerArgument, 1);
  OoXmlMarkup halt(lines[3].argumentText);
  EXPECT_TRUE(halt.IsWellFormed());
  EXPECT_EQ(OoScriptArgs(lines[3].argumentText).GetTextLines(), "");
}

TEST_F(ScriptRunTest, ChildElementsAreCopiedWithoutTheirOwnAttributes) {
  ReadScriptOf(R"(<scriptLine command="SetOptiNumCriteria"><scriptData><response id="2" delta="3" sigma="1"/>)"
               R"(</scriptData><response id="5" delta="1" sigma="1"/></scriptLine>)");
  const std::vector<OoScriptLine> lines = Queued();
  ASSERT_EQ(lines.size(), 1u);
  // No integerArg is given, yet the value is 2 and not the 1 of a line without arguments; it
  // matches the id of the response inside scriptData.
  EXPECT_EQ(lines[0].integerArgument, 2);
  const OoScriptArgs args(lines[0].argumentText);
  // Only the response inside scriptData keeps its attributes.
  ASSERT_EQ(args.GetDelta().size(), 2u);
  // Response id 2 fills index 1. The size of 2 also shows that the outer response, id 5, added
  // nothing: its id was lost in the copy.
  EXPECT_DOUBLE_EQ(args.GetDelta()[1], 3.0);
}

TEST_F(ScriptRunTest, CopyXmlChildrenCopiesTheWholeSubtree) {
  OoXmlMarkup source(R"(<a><b x="1" y="2"><c>text</c><d z="3"/></b><e>more</e></a>)");
  source.FindElem();
  OoXmlMarkup target("<root><copy/></root>");
  target.FindElem();
  target.FindChildElem();
  ASSERT_TRUE(source.FindChildElem("b"));
  // Copies from the child position of one document to that of the other: the children of b go into
  // copy, while b's own x and y stay behind.
  CopyXmlChildren(source, target);
  // Parses the target's text afresh, so the checks see the written document and not the positions
  // left by the copy.
  OoXmlMarkup copied(target.GetDoc());
  copied.FindElem();
  ASSERT_TRUE(copied.FindChildElem("copy"));
  copied.IntoElem();
  ASSERT_TRUE(copied.FindChildElem("c"));
  EXPECT_EQ(copied.GetChildData(), "text");
  ASSERT_TRUE(copied.FindChildElem("d"));
  EXPECT_EQ(copied.GetChildAttrib("z"), "3");
  // Nothing follows d, so b's sibling e was not copied along.
  EXPECT_FALSE(copied.FindChildElem());
}

TEST_F(ScriptRunTest, ABuildLineWithoutArgumentsBuildsTheDocumentsDesign) {
  // True needs a build command with no earlier line and no file, given either as stringArg or as a
  // child element. An integerArg alone does not count as an argument here, and startbuild is
  // accepted like BuildDesign.
  const struct {
    const char* lines;
    bool builds;
  } cases[] = {
      {R"(<scriptLine command="BuildDesign"/>)", true},
      {R"(<scriptLine command="startbuild" integerArg="1"/>)", true},
      {R"(<scriptLine command="OpenDesignFile" stringArg="a"/><scriptLine command="BuildDesign"/>)", false},
      {R"(<scriptLine command="BuildDesign" stringArg="a.vqpx"/>)", false},
      {R"(<scriptLine command="BuildDesign"><fileName>a</fileName></scriptLine>)", false},
      {R"(<scriptLine command="ExportDesign"/>)", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadScriptOf(c.lines), c.builds) << c.lines;
    // Keeps one case's lines from standing in the queue before those of the next.
    GetScriptRunner().ClearQueue();
  }
}

TEST_F(ScriptRunTest, APythonElementRunsAfterTheLines) {
  ReadScriptOf(R"(<scriptLine command="ExportDesign"/><python>print(1)</python>)");
  const std::vector<OoScriptLine> lines = Queued();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].command, "ExecutePython");
  EXPECT_EQ(lines[1].integerArgument, 1);
  // The Python text is held as it is, without the VQXXMLCmdArgList wrapper that ordinary lines
  // get.
  EXPECT_EQ(lines[1].argumentText, "print(1)");
}

TEST_F(ScriptRunTest, TheScriptElementSetsTheRunnerAndTheLog) {
  const std::string log = PathOf("settings.log");
  // The fixture starts with stopOnError true, so the false below can come only from this "0".
  ReadScriptOf("", "status=\"On\" logFile=\"" + log + "\" exitOnFinish=\"true\" stopOnError=\"0\"");
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kRunning);
  EXPECT_TRUE(GetScriptRunner().GetExitOnFinish());
  EXPECT_FALSE(GetScriptRunner().GetStopOnError());
  EXPECT_TRUE(GetScriptCommands().IsLogOpen());
  // An unknown status leaves the state alone, "off" as the log file closes the log, and the absent
  // exitOnFinish keeps its earlier value.
  ReadScriptOf("", "status=\"sometimes\" logFile=\"off\"");
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kRunning);
  EXPECT_FALSE(GetScriptCommands().IsLogOpen());
  EXPECT_TRUE(GetScriptRunner().GetExitOnFinish());
}

TEST_F(ScriptRunTest, AStoppedScriptIsQueuedWithoutRunning) {
  ASSERT_TRUE(LoadXmlScript(WriteScript("off.xml", "status=\"off\"", R"(<scriptLine command="ExportDesign"/>)")));
  // Nothing was posted to the console loop, so no step is waiting to run the queued line.
  EXPECT_EQ(loop.PendingCount(), 0u);
  EXPECT_EQ(Queued().size(), 1u);
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kStopped);
}

TEST_F(ScriptRunTest, AMisspelledTagIsReportedWithItsLineAndNothingIsQueued) {
  const std::string script =
      WriteScript("misspelled.xml", "stopOnError=\"false\"",
                  "<scriptLine command=\"ExportDesign\"/>\n<scriptline command=\"ExportDesign\"/>\n");
  ASSERT_TRUE(LoadXmlScript(script));
  EXPECT_TRUE(Queued().empty());
  // The script asked for false, so the fixture's true shows that the tags are checked before any
  // attribute is applied.
  EXPECT_TRUE(GetScriptRunner().GetStopOnError());
  EXPECT_EQ(loop.PendingCount(), 0u);
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUnrecognizedScriptTag});
  // The file: the declaration, the root, the script element, then the lines.
  EXPECT_EQ(boxes.Texts()[0].rfind("WARNING -- The XML tag <scriptline...> at line 5 is not recognized.", 0), 0u);
}

TEST_F(ScriptRunTest, AMisspelledTagAfterManyGoodLinesIsStillReportedWithItsLine) {
  const std::string script =
      WriteScript("misspelled-late.xml", "stopOnError=\"false\"",
                  "<scriptLine command=\"ExportDesign\"/>\n<scriptLine command=\"ExportDesign\"/>\n"
                  "<scriptLine command=\"ExportDesign\"/>\n<scriptLines command=\"ExportDesign\"/>\n"
                  "<scriptLine command=\"ExportDesign\"/>\n");
  ASSERT_TRUE(LoadXmlScript(script));
  // The good lines on both sides of the wrong tag are dropped too; a script is queued whole or not
  // at all.
  EXPECT_TRUE(Queued().empty());
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgUnrecognizedScriptTag});
  // The declaration, the root, the script element, three good lines, then the misspelled one.
  EXPECT_EQ(boxes.Texts()[0].rfind("WARNING -- The XML tag <scriptLines...> at line 7 is not recognized.", 0), 0u);
}

TEST_F(ScriptRunTest, AFileThatIsNotAScriptQueuesNothing) {
  const std::string cut = WriteFile("cut.xml", "<VQXXMLScript><script><scriptLine command=\"ExportDesign\"/>");
  EXPECT_FALSE(LoadXmlScript(cut));
  // Well formed but with another root, so it gets past the first check and fails on the header.
  // Both failures answer false, unlike a misspelled tag, where the load still answers true.
  const std::string other = WriteFile("other.xml", "<VQXXMLDoc><script/></VQXXMLDoc>");
  EXPECT_FALSE(LoadXmlScript(other));
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(GetScriptRunner().GetStopOnError());
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgXmlNotWellFormed, kMsgExpectedHeader}));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"The XML file is not well formed. Load aborted.",
                                                     "Expected header VQXXMLScript, not found."}));
}

TEST_F(ScriptRunTest, TheOlderRootIsAScriptFileToo) {
  const std::string script = WriteFile("older.xml",
                                       "<vqx7XmlScript><script status=\"off\"><scriptLine command=\"ExportDesign\"/>"
                                       "</script></vqx7XmlScript>");
  EXPECT_TRUE(LoadXmlScript(script));
  EXPECT_EQ(Queued().size(), 1u);
}

TEST_F(ScriptRunTest, AScriptFileMakesItsFolderCurrentUnlessAScriptRuns) {
  const std::string script = WriteScript("here.xml", "status=\"off\"", "");
  ASSERT_TRUE(LoadXmlScript(script));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(script).parent_path());

  // Leaves the script's folder first; otherwise an unchanged directory could not be told from one
  // set again.
  std::filesystem::current_path("/");
  GetScriptRunner().SetState(OoScriptRunner::kRunning);
  ASSERT_TRUE(LoadXmlScript(script));
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path("/"));
  // A script active already is not started again.
  EXPECT_EQ(loop.PendingCount(), 0u);
}

TEST_F(ScriptRunTest, ADesignDocumentsScriptRunsOnlyWhenAllowed) {
  const std::string path = WriteFile("design.vqpx", "<VQXXMLDoc><script logFile=\"" + PathOf("design.log") +
                                                        "\"><scriptLine command=\"ExportDesign\"/><scriptLine "
                                                        "command=\"ExportDesign\"/></script></VQXXMLDoc>");
  OoXmlMarkup doc;
  ASSERT_TRUE(doc.Load(path));
  doc.FindElem();
  // Without a question nothing of the script is applied.
  EXPECT_FALSE(ReadXmlScript(doc));
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(GetScriptCommands().IsLogOpen());
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kStopped);

  std::string askedFile;
  int askedLines = -1;
  // The question gets the document's path and the number of script lines, and its true lets the
  // script be read.
  const DocumentScriptQuestion previous = SetDocumentScriptQuestion([&](const std::string& file, int lines) {
    askedFile = file;
    askedLines = lines;
    return true;
  });
  // The earlier read may have moved the position, so the document goes back to its root before
  // each new read.
  doc.ResetPos();
  doc.FindElem();
  ReadXmlScript(doc);
  // The lambda refers to locals of this test, so it must not stay installed after they are gone.
  SetDocumentScriptQuestion(previous);
  EXPECT_EQ(askedFile, path);
  EXPECT_EQ(askedLines, 2);
  EXPECT_EQ(Queued().size(), 2u);
  EXPECT_TRUE(GetScriptCommands().IsLogOpen());

  // A document read while a script runs is read without asking.
  GetScriptRunner().ClearQueue();
  doc.ResetPos();
  doc.FindElem();
  ReadXmlScript(doc);
  // Two lines arrive although the question was taken out again, whereas the first read, with the
  // runner stopped, queued none.
  EXPECT_EQ(Queued().size(), 2u);
}

}  // namespace
}  // namespace script_test

/*
 * Runs whole scripts from XML file to finished commands. A test writes a script, LoadXmlScript
 * hands its lines to the runner's queue, and loop.Pump() handles the posted messages, through
 * which the command handlers run. The handlers note their file names in "ran", so its order is the
 * order of execution. The runner is shared by the whole process; a test that checks it must start
 * from an empty queue.
 */
#include "script/OoScriptRunner.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "script/XmlScriptFiles.h"
#include "script/tests/ScriptRunFixture.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace script_test {
namespace {

// The stringArg attribute reaches the command as its fileName argument. Nothing is escaped, so
// neither text may hold a quote, "<" or "&".
std::string Line(const std::string& command, const std::string& file) {
  return "<scriptLine command=\"" + command + "\" stringArg=\"" + file + "\"/>\n";
}

TEST_F(ScriptRunTest, TheLogOfOneSuccessfulCommand) {
  const std::string log = PathOf("run.log");
  const std::string script = WriteScript("one.xml", "logFile=\"" + log + "\"", Line("OpenDesignFile", "a.vqpx"));
  ASSERT_TRUE(LoadXmlScript(script));
  loop.Pump();
  EXPECT_EQ(ran, std::vector<std::string>{"a.vqpx"});
  const std::vector<std::string> expected = {
      "Begin log for " + log,
      "Executing OpenDesignFile command: ",
      "fileName = a.vqpx",
      "",
      "Command successful.",
      "",
      "End log.",
  };
  // The test does not close the log: the closing lines are there because the end of the script
  // closes it.
  EXPECT_EQ(ReadLines(log), expected);
  EXPECT_FALSE(IsScriptActive());
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
}

TEST_F(ScriptRunTest, AFailedCommandStopsTheScriptWhenAsked) {
  const std::string lines = Line("ExportDesign", "1") + Line("ExportDTD", "2") + Line("OpenDesignFile", "3");
  const std::string log = PathOf("stop.log");
  ASSERT_TRUE(LoadXmlScript(WriteScript("stop.xml", "logFile=\"" + log + "\" stopOnError=\"true\"", lines)));
  loop.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "2"}));
  // Calling back() on an empty vector is undefined, so a missing log must end the test here.
  ASSERT_FALSE(ReadLines(log).empty());
  EXPECT_EQ(ReadLines(log).back(), "Command failed!");
  EXPECT_FALSE(IsScriptActive());
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
}

// The same three lines as in the test before, with stopOnError off: "3" runs after the failure and
// the log gets its normal closing line.
TEST_F(ScriptRunTest, AFailedCommandIsFollowedByTheNextOneOtherwise) {
  const std::string lines = Line("ExportDesign", "1") + Line("ExportDTD", "2") + Line("OpenDesignFile", "3");
  const std::string log = PathOf("go-on.log");
  ASSERT_TRUE(LoadXmlScript(WriteScript("go-on.xml", "logFile=\"" + log + "\" stopOnError=\"false\"", lines)));
  loop.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_FALSE(ReadLines(log).empty());
  EXPECT_EQ(ReadLines(log).back(), "End log.");
}

// Trace: "1" runs, the halt is handled, "3" is already on its way and still runs, and "4" stays in
// the queue. A script therefore can't count on HaltScript to hold back the line directly after it.
TEST_F(ScriptRunTest, AHaltedScriptWaitsForTheResume) {
  const std::string lines = Line("ExportDesign", "1") + "<scriptLine command=\"HaltScript\"/>\n" +
                            Line("ExportDesign", "3") + Line("ExportDesign", "4");
  ASSERT_TRUE(LoadXmlScript(WriteScript("halt.xml", "", lines)));
  loop.Pump();
  // The line after the halt was posted before the halt took effect.
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(GetScriptRunner().GetState(), OoScriptRunner::kStopped);
  // Resuming is a posted command like the others, so nothing moves until the next Pump.
  PostToMainFrame(kCmdResumeScript);
  loop.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
}

TEST_F(ScriptRunTest, AScriptRunByAScriptRunsBeforeTheCallersNextLine) {
  // The handler loads the inner file while "outer 2" is still waiting. Its result is that of the
  // load, so an inner script that can't be loaded fails the RunScript command.
  ScopedCommandHandler runScript(
      kRunScript, [](int, std::string text) { return LoadXmlScript(OoScriptArgs(std::move(text)).GetFileName()); });
  // Written first because the outer script needs its path.
  const std::string inner =
      WriteScript("inner.xml", "", Line("ExportDesign", "inner 1") + Line("ExportDesign", "inner 2"));
  const std::string outer = WriteScript("outer.xml", "", Line("RunScript", inner) + Line("ExportDesign", "outer 2"));
  ASSERT_TRUE(LoadXmlScript(outer));
  loop.Pump();
  EXPECT_EQ(ran, (std::vector<std::string>{"inner 1", "inner 2", "outer 2"}));
}

TEST_F(ScriptRunTest, WithExitOnFinishTheLoopEndsAtTheExitRequest) {
  const std::string lines = Line("ExportDesign", "1") + Line("OpenDesignFile", "2");
  ASSERT_TRUE(LoadXmlScript(WriteScript("exit.xml", "exitOnFinish=\"true\"", lines)));
  EXPECT_TRUE(IsScriptActive());
  // Pump returns true when it ended at an exit request.
  EXPECT_TRUE(loop.Pump());
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "2"}));
}

// The exit flag alone keeps both answers true, even with the state at stopped, so the state by
// itself does not tell whether a script is finished.
TEST_F(ScriptRunTest, AScriptIsActiveWhileTheProgramIsToLeaveAtItsEnd) {
  GetScriptRunner().SetState(OoScriptRunner::kStopped);
  GetScriptRunner().SetExitOnFinish(true);
  EXPECT_TRUE(IsScriptActive());
  EXPECT_TRUE(IsScriptRunning());
}

TEST_F(ScriptRunTest, AnUnknownCommandAsTheFirstLineEndsTheRun) {
  const std::string log = PathOf("unknown.log");
  const std::string lines = "<scriptLine command=\"NoSuchCommand\"/>\n" + Line("ExportDesign", "2");
  // The failure count carries over between tests, so the check is for one more than this.
  const int failures = GetScriptCommands().GetFailureCount();
  ASSERT_TRUE(LoadXmlScript(WriteScript("unknown.xml", "logFile=\"" + log + "\"", lines)));
  loop.Pump();
  EXPECT_TRUE(ran.empty());
  // The script did not do what it asked: a failure, as of a failed command.
  EXPECT_EQ(GetScriptCommands().GetFailureCount(), failures + 1);
  EXPECT_TRUE(GetScriptCommands().HasFailed());
  EXPECT_FALSE(IsScriptActive());
  EXPECT_TRUE(GetScriptRunner().GetQueue().empty());
  const std::vector<std::string> logLines = ReadLines(log);
  // The opening line and the complaint, nothing else: the run ends without "End log.", as it does
  // after a failed command with stopOnError on.
  ASSERT_EQ(logLines.size(), 2u);
  EXPECT_EQ(logLines[1], "Unrecognized command \"NoSuchCommand\"");
}

TEST_F(ScriptRunTest, AnEmptyScriptFinishesAtOnce) {
  const std::string log = PathOf("empty.log");
  // With no lines there is no command whose end could finish the script, yet the log must still be
  // closed and the exit requested. Here exitOnFinish is given as "1", elsewhere as "true"; both
  // count as on.
  ASSERT_TRUE(LoadXmlScript(WriteScript("empty.xml", "logFile=\"" + log + "\" exitOnFinish=\"1\"", "")));
  EXPECT_TRUE(loop.Pump());
  EXPECT_EQ(ReadLines(log), (std::vector<std::string>{"Begin log for " + log, "", "End log."}));
}

TEST_F(ScriptRunTest, AKilledLinesMessageStillCarriesItsText) {
  OoScriptLineQueue batch;
  // Queued by hand, without a script file, so that the test controls the moment between posting
  // and handling.
  batch.push_back({"OpenDesignFile", 1, "<VQXXMLCmdArgList><fileName>kept.vqpx</fileName></VQXXMLCmdArgList>", false});
  GetScriptRunner().Enqueue(batch);
  GetScriptRunner().SetState(OoScriptRunner::kRunning);
  EXPECT_TRUE(GetScriptRunner().Run());  // posts the line's message
  GetScriptRunner().Clear();             // frees the line before the message is handled
  loop.Pump();
  // The message must hold its own text. If it referred to the queued line, the handler would read
  // memory already freed by Clear().
  EXPECT_EQ(ran, std::vector<std::string>{"kept.vqpx"});
}

// A document action posted while the console loop is the main frame runs on
// the open study when the loop reaches it: three replicates of a 2^2
// factorial make 4 + 3 * 4 = 16 runs.
TEST_F(ScriptRunTest, APostedDocumentActionRunsOnTheOpenStudy) {
  // The document is shared by the process, so it is cleared before the study is built and again at
  // the end.
  OoDocument& document = GetDocument();
  document.Clear();
  OoDesign& design = document.GetDesign();
  // The rows are the four corners of two factors at -1 and 1, hence the 4 runs before the action.
  testsupport::DesignBuilder(design)
      .Study(kStudyFactorial)
      .Numeric(2)
      .Responses(1)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Build();
  design.PrepareAllAnalyses();
  document.SetAnalysis(0, std::make_shared<OoAnalysisData>(&design, 0));
  document.GetNodeTree().Rebuild(document, false);

  PostDocumentActionPair(kActionAddReplicates, 3, 0);
  EXPECT_EQ(design.GetRunCount(), 4);  // not before the loop handles it
  loop.Pump();
  EXPECT_EQ(design.GetRunCount(), 16);
  document.Clear();
}

// Works without the fixture, so it clears the runner itself at both ends.
TEST(OoScriptRunnerTest, EnqueuePutsTheBatchAheadOfTheWaitingLines) {
  OoScriptRunner& runner = GetScriptRunner();
  runner.Clear();
  OoScriptLineQueue first{{"A", 0, "", false}, {"B", 0, "", false}};
  OoScriptLineQueue second{{"C", 0, "", false}, {"D", 0, "", false}};
  runner.Enqueue(first);
  // The second batch goes in front as a block and keeps its own order: C, D, then A, B. This is
  // what lets a nested script finish before its caller goes on.
  runner.Enqueue(second);
  // Enqueue takes the lines out of the batch it is given, so a caller can't queue the same batch
  // twice.
  EXPECT_TRUE(first.empty());
  std::vector<std::string> order;
  for (const OoScriptLine& line : runner.GetQueue()) order.push_back(line.command);
  EXPECT_EQ(order, (std::vector<std::string>{"C", "D", "A", "B"}));
  runner.Clear();
  // Stopping on errors is the default, set again here for whichever test comes next.
  runner.SetStopOnError(true);
}

}  // namespace
}  // namespace script_test

// Script commands on a study that holds no design, or without their
// arguments: each fails with a message (or does what it does without them),
// and the program never crashes.
#include "script/OoScriptCommands.h"
#include "testsupport/DesignFileWriter.h"
#include "ui/shell/tests/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using program_test::Contains;
using program_test::ProgramTest;

// The first tests each run one short script and check the exit status, the messages and the files
// left behind. The rest is a parameterized test that takes every row of the program's command
// table through four scenarios: a study that is empty or holds a design, and a line with its usual
// arguments or none. FindUsualLine supplies the arguments, RunScenario writes and runs the script
// in a folder of its own, and LoggedCommands turns the log into names and outcomes to compare. A
// command added to the table needs a row in kUsualLines, or its test fails.
int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes behind each match, so overlapping matches count once: "aa" is found twice
  // in "aaaa". The part must not be empty, or the position would never advance and the loop would
  // not end.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace

TEST_F(ProgramTest, ExportingTheEmptyStudyFailsAndWritesNoFile) {
  WriteScript("export.xml", "<scriptLine command=\"ExportDesign\" stringArg=\"x.vqpx\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(ReadFile("script.log"), "Command failed!")) << ReadFile("script.log");
  EXPECT_TRUE(Contains(run.err, "Failed to save x.vqpx. The study holds no design.")) << run.err;
  // The full listing shows that no x.vqpx was made, nor a file under another name.
  EXPECT_EQ(Files(), (std::vector<std::string>{"export.xml", "script.log"}));
}

TEST_F(ProgramTest, ABuildWithoutADesignFailsAndTheNextLineStillRuns) {
  // A build from a missing file, and one whose file name is lost to a
  // misspelt attribute, which builds the empty study.
  const std::string builds[] = {
      "<scriptLine command=\"BuildDesign\" stringArg=\"nofile.vqpx\"/>\n",
      "<scriptLine command=\"BuildDesign\" stringArgs=\"nofile.vqpx\"/>\n",
  };
  for (const std::string& build : builds) {
    // stopOnError false is what lets the export run after the failed build. The same script name
    // is used in both passes, so the second replaces the first.
    WriteScript("build.xml", build + "<scriptLine command=\"ExportDesign\" stringArg=\"x.vqpx\"/>\n",
                "stopOnError=\"false\"");
    const testsupport::ProgramRun run = Vq10({"-ut", "build.xml"});
    EXPECT_EQ(run.exitStatus, 1) << build << run.err;
    const std::string log = ReadFile("script.log");
    EXPECT_TRUE(Contains(log, "Executing ExportDesign command: ")) << log;
    // The build and the export both fail, which makes two. The log has to start afresh with each
    // run, or the second pass would count four.
    EXPECT_EQ(CountOf(log, "Command failed!"), 2) << log;
    // The message gives the position among the script's commands: the export is the second.
    EXPECT_TRUE(Contains(run.err, "line 2: ExportDesign: Failed to save x.vqpx. The study holds no design."))
        << run.err;
    EXPECT_EQ(Files(), (std::vector<std::string>{"build.xml", "script.log"}));
  }
}

TEST_F(ProgramTest, ExportingWithoutAFileNameFailsAndWritesNoFile) {
  // A design is opened first, so the missing file name is the only reason left for the export to
  // fail.
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("design.vqpx").string()));
  WriteScript("export.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"design.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesign\"/>\n");
  const testsupport::ProgramRun run = Vq10({"-ut", "export.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 2: ExportDesign: Failed to save the design: no file name was given.")) << run.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{"design.vqpx", "export.xml", "script.log"}));
}

TEST_F(ProgramTest, ASimulationWithoutAnEquationFailsAndKeepsTheResponsesValues) {
  ASSERT_TRUE(testsupport::WriteSmallDesignFile(PathOf("design.vqpx").string()));
  // The table is exported on both sides of the simulation. stopOnError false is needed for the
  // second export, which comes after the failing line.
  WriteScript("simulate.xml",
              "<scriptLine command=\"OpenDesignFile\" stringArg=\"design.vqpx\"/>\n"
              "<scriptLine command=\"ExportDesignTable\" stringArg=\"before.txt\"/>\n"
              "<scriptLine command=\"SimulateResponse\" integerArg=\"1\"/>\n"
              "<scriptLine command=\"ExportDesignTable\" stringArg=\"after.txt\"/>\n",
              "stopOnError=\"false\"");
  const testsupport::ProgramRun run = Vq10({"-ut", "simulate.xml"});
  EXPECT_EQ(run.exitStatus, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "line 3: SimulateResponse: Cannot simulate ")) << run.err;
  EXPECT_TRUE(Contains(run.err, ": the simulation has no equation.")) << run.err;
  // The measured values 1, 2, 3 and 4.5 stay.
  EXPECT_TRUE(Contains(ReadFile("before.txt"), "\t4.5")) << ReadFile("before.txt");
  // Comparing the whole files catches a change in any column. The check for 4.5 above keeps two
  // equally empty tables from passing.
  EXPECT_EQ(ReadFile("after.txt"), ReadFile("before.txt"));
}

// ---------------------------------------------------------------- every row of the command table

namespace {

// A row's usual script line after its command attribute, whether a study
// without a design must make it fail, and whether its usual arguments open
// a design file (design.vqpx) first.
struct UsualLine {
  // Must equal the name in the program's command table, since FindUsualLine compares the whole
  // text.
  const char* command;
  // Raw XML that also closes the element: it starts with a blank before an attribute, or with the
  // bracket that ends the tag, and is just "/>" for a command without arguments.
  const char* rest;
  // True demands a failure on an empty study. False demands nothing about the outcome, only that
  // there is one.
  bool needsDesign;
  // True lifts the demand for a failure, because the line brings its own design. BuildDesign and
  // ExportBuildPower have both flags set for this reason.
  bool opensDesign;
};

// clang-format off
const UsualLine kUsualLines[] = {
    {"BuildDesign", R"( stringArg="design.vqpx"/>)", true, true},
    {"StartBuild", R"( stringArg="design.vqpx"/>)", false, true},
    {"OpenDesignFile", R"( stringArg="design.vqpx"/>)", false, true},
    {"ExportDTD", R"( stringArg="dtd,all"/>)", false, false},
    {"ExportDesign", R"( stringArg="out.vqpx"/>)", true, false},
    {"ExportDesignTable", R"( stringArg="table.txt"/>)", false, false},
    {"AnalyzeResponse", R"( integerArg="1"/>)", true, false},
    {"SetAnalysisType", R"( integerArg="1"><analysisType>Polynomial</analysisType></scriptLine>)", true, false},
    {"ImportDesign", R"( stringArg="design.vqpx"/>)", false, true},
    {"ExportSummary", R"( stringArg="summary.txt"/>)", false, false},
    {"ExportEvaluation", R"( stringArg="evaluation.txt"/>)", true, false},
    {"SetResponseModel", R"( stringArg="A+B"/>)", true, false},
    {"ResponseAnalysisSelectionType", R"( stringArg="Manual"/>)", true, false},
    {"ExportAnalysis", R"( stringArg="analysis.txt"/>)", true, false},
    {"ExportEffects", R"( stringArg="effects.txt"/>)", true, false},
    {"ExportFitSummary", R"( stringArg="fitsummary.txt"/>)", true, false},
    {"ExportConstraints", R"( stringArg="constraints.txt"/>)", false, false},
    {"ExportCoefTable", R"( stringArg="coefficients.txt"/>)", false, false},
    {"ExportColumnInfo", R"( stringArg="columns.txt"/>)", false, false},
    {"SetOptiNumCriteria",
     R"(><scriptData><criteria modType="Response" id="1" goal="Maximize" limitLow="0" limitHigh="10"/></scriptData></scriptLine>)",
     true, false},
    {"ExportOptiNumCriteria", R"( stringArg="criteria.xml"/>)", false, false},
    {"ExportOptiNumSolutions", R"( stringArg="solutions.xml"/>)", false, false},
    {"ExportOptiGraphCriteria", R"( stringArg="graphcriteria.xml"/>)", false, false},
    {"SetResponseTransform", R"( stringArg="Natural Log"/>)", true, false},
    {"ExportAnova", R"( integerArg="1" stringArg="anova.txt"/>)", true, false},
    {"ExportDiagnostics", R"( stringArg="diagnostics.txt"/>)", true, false},
    {"ExportPointPrediction", R"( stringArg="prediction.txt"/>)", true, false},
    {"ExportAMTPoints", R"( stringArg="points.txt"/>)", true, false},
    {"ExportConfirmation", R"( stringArg="confirmation.txt"/>)", true, false},
    {"ExportBuildPower", R"(><inputFileName>design.vqpx</inputFileName><outputFileName>power.xml</outputFileName></scriptLine>)",
     true, true},
    {"SetPreference", R"( stringArg="[mathAnalysis]SignificanceThreshold=0.01"/>)", false, false},
    {"ExportPreferences", R"( stringArg="preferences.conf"/>)", false, false},
    {"ImportPreferences", R"( stringArg="preferences.conf"/>)", false, false},
    {"RestoreDefaultPreference", R"( stringArg="[mathAnalysis]"/>)", false, false},
    {"ExportCommandList", R"( stringArg="commands.txt"/>)", false, false},
    {"LoadXmlDoc", R"( stringArg="design.vqpx"/>)", false, true},
    {"RunScript", R"( stringArg="inner.xml"/>)", false, false},
    {"HaltScript", "/>", false, false},
    {"KillScript", "/>", false, false},
    {"EndSession", "/>", false, false},
    {"XMLDiff", R"( stringArg="design.vqpx"/>)", false, false},
    {"ScriptFailureAlert", "/>", false, false},
    {"SimulateResponse", R"( integerArg="1"><equation>1 + A</equation></scriptLine>)", true, false},
    {"ExportGraph", R"( stringArg="graph.png"/>)", true, false},
    {"SetRowStatus", R"( stringArg="highlight"><stdIndex>1</stdIndex></scriptLine>)", false, false},
    {"ExportSelectionLog", R"( stringArg="selection.txt"/>)", true, false},
    {"ExecutePython", R"x( stringArg="print(1)"/>)x", false, false},
};
// clang-format on

const UsualLine* FindUsualLine(const std::string& command) {
  // The left side is a std::string, so this compares texts and not pointers. The pointer returned
  // leads into the constant table and stays valid for the whole run.
  for (const UsualLine& line : kUsualLines)
    if (command == line.command) return &line;
  // Null tells the caller that the command has no row here, which it reports as a failed test.
  return nullptr;
}

// The rest is appended as it stands and has to close the element. "BuildDesign" with "/>" gives a
// scriptLine that has only its command attribute.
std::string ScriptLine(const std::string& command, const std::string& rest) {
  return "<scriptLine command=\"" + command + "\"" + rest + "\n";
}

// What the study holds when the line runs, and whether the line carries its
// usual arguments or none.
struct Scenario {
  // Serves as the folder's name, the directory the program runs in and the label in failure
  // messages.
  const char* folder;
  // Each entry must hold exactly one command, since the number of entries is taken as the position
  // of the tested command in the log.
  std::vector<std::string> linesBefore;
  bool usualArguments;
  // Set by hand to agree with linesBefore. It stays true after the failed builds, which leave no
  // design behind.
  bool emptyStudy;
};

// The folder names must differ: a second scenario in the same folder would find the first one's
// log and exports in its starting list of files. Only the two scenarios with usual arguments can
// demand a failure, and only the two bare ones check the files.
const Scenario kScenarios[] = {
    {"empty", {}, true, true},
    {"failed-build",
     {ScriptLine("BuildDesign", R"( stringArg="nofile.vqpx"/>)"), ScriptLine("BuildDesign", "/>")},
     true,
     true},
    {"empty-bare", {}, false, true},
    {"design-bare", {ScriptLine("OpenDesignFile", R"( stringArg="design.vqpx"/>)")}, false, false},
};

// The commands the log shows, each with its outcome ("" when it has none).
struct LoggedCommand {
  std::string name;
  std::string outcome;
};

// Goes through the log line by line. An "Executing" line opens a new entry, and the first outcome
// line after it completes that entry. Other lines are passed over, as are an outcome before any
// command and a second outcome for the same one.
std::vector<LoggedCommand> LoggedCommands(const std::string& log) {
  std::vector<LoggedCommand> commands;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    // A last line without a line break still counts. The start then moves past the end of the log
    // and the loop stops.
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(start, end - start);
    // Only the carriage return is stripped. The blank at the end of the line belongs to the suffix
    // and has to stay.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string prefix = "Executing ";
    const std::string suffix = " command: ";
    // The length check keeps prefix and suffix from overlapping and requires a name of at least
    // one character.
    if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + suffix.size() &&
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
      // For "Executing ExportDesign command: " the line has 32 characters, and the prefix and the
      // suffix have 10 each, so the name is the 12 characters from position 10.
      commands.push_back({line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()), ""});
    } else if ((line == "Command successful." || line == "Command failed!") && !commands.empty() &&
               commands.back().outcome.empty()) {
      commands.back().outcome = line;
    }
    start = end + 1;
  }
  return commands;
}

// The parameter is the index of a row in the command table, so each command is a test of its own
// and a crash in one is reported under its name.
class EveryScriptCommand : public ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  // Runs the script of the scenario for the row in a folder of its own.
  void RunScenario(const ScriptCommandEntry& row, const UsualLine& usual, const Scenario& scenario) const {
    SCOPED_TRACE(std::string(row.name) + " " + scenario.folder);
    const std::filesystem::path folder = Folder() / scenario.folder;
    std::filesystem::create_directory(folder);
    // Every scenario gets the design file, even one with an empty study, because usual lines and
    // linesBefore refer to it by name. A failed ASSERT here ends this scenario only, and the
    // caller goes on with the next.
    ASSERT_TRUE(testsupport::WriteSmallDesignFile((folder / "design.vqpx").string()));
    // RunScript's usual argument names this file. Its script is empty, so it adds no command to
    // those counted in the log.
    testsupport::WriteFileBytes(folder / "inner.xml",
                                "<?xml version=\"1.0\"?>\n<VQXXMLScript><script/></VQXXMLScript>\n");
    std::string lines;
    for (const std::string& line : scenario.linesBefore) lines += line;
    // Without usual arguments the tag is closed at once, so the line carries nothing but the
    // command's name.
    lines += ScriptLine(row.name, scenario.usualArguments ? usual.rest : "/>");
    // The next line: it runs whatever the line before did, unless that
    // ended the session.
    lines += ScriptLine("ExportCommandList", R"( stringArg="next.txt"/>)");
    testsupport::WriteFileBytes(folder / "script.xml",
                                "<?xml version=\"1.0\"?>\n<VQXXMLScript>\n"
                                "<script logFile=\"script.log\" stopOnError=\"false\">\n" +
                                    lines + "</script>\n</VQXXMLScript>\n");
    // Taken after the inputs are written and before the program starts, so whatever is listed
    // later and not here was made by the run.
    const std::vector<std::string> before = testsupport::FileNamesIn(folder);

    const testsupport::ProgramRun run = Vq10({"-ut", "script.xml"}, scenario.folder);
    // A crash or an abort ends with the signal's number.
    EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << run.exitStatus << "\n" << run.err;

    const bool endsTheSession = std::string(row.name) == "EndSession";
    const std::vector<LoggedCommand> logged = LoggedCommands(testsupport::ReadFileBytes(folder / "script.log"));
    const std::size_t at = scenario.linesBefore.size();
    // The tested line and the one after it follow linesBefore: after the two failed builds four
    // commands are expected, or three for EndSession. HaltScript and KillScript are held to the
    // full number too. This has to be an ASSERT, as the lines below index the list.
    ASSERT_EQ(logged.size(), at + (endsTheSession ? 1 : 2)) << run.err;
    // A command that was started but never finished would be left with an empty outcome.
    for (const LoggedCommand& command : logged) EXPECT_FALSE(command.outcome.empty()) << command.name;
    EXPECT_EQ(logged[at].name, row.name);
    if (!endsTheSession) {
      // The following export must succeed whatever the tested command did, which shows that the
      // session is still usable after a failure.
      EXPECT_EQ(logged[at + 1].outcome, "Command successful.");
      EXPECT_TRUE(std::filesystem::exists(folder / "next.txt"));
    }
    // A command that needs a design fails on a study without one.
    if (scenario.emptyStudy && scenario.usualArguments && usual.needsDesign && !usual.opensDesign) {
      EXPECT_EQ(logged[at].outcome, "Command failed!") << run.err;
    }
    // Without its argument a command writes no file.
    if (!scenario.usualArguments) {
      // Applies with and without an open design. The allowed names are the inputs, the log and the
      // following line's own export, so a file written under a made-up name is caught.
      std::vector<std::string> expected = before;
      expected.push_back("script.log");
      if (!endsTheSession) expected.push_back("next.txt");
      // Vectors compare by position, so the added names have to be sorted into place: next.txt
      // belongs between inner.xml and script.log.
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(testsupport::FileNamesIn(folder), expected);
    }
  }
};

}  // namespace

TEST_P(EveryScriptCommand, EndsWithAnOutcomeOnAStudyWithoutADesignAndWithoutItsArgument) {
  const ScriptCommandEntry& row = GetScriptCommandTable()[static_cast<std::size_t>(GetParam())];
  const UsualLine* usual = FindUsualLine(row.name);
  // Stops here because the pointer is dereferenced in the loop below.
  ASSERT_NE(usual, nullptr) << row.name << " has no usual line in this test";
  // Each scenario starts the program anew, so no study or setting in memory carries over from one
  // to the next.
  for (const Scenario& scenario : kScenarios) RunScenario(row, *usual, scenario);
}

// The end of Range is exclusive, so the indexes run from 0 to the table's size less one, and a new
// table row is covered without a change here.
INSTANTIATE_TEST_SUITE_P(CommandTable, EveryScriptCommand,
                         ::testing::Range(0, static_cast<int>(GetScriptCommandTable().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The command's name becomes the test's suffix in place of the index.
                           // GoogleTest requires suffixes to be unique and to consist of letters,
                           // digits and underscores, so the table's names have to meet that.
                           return std::string(GetScriptCommandTable()[static_cast<std::size_t>(info.param)].name);
                         });

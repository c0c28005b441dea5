#include "script/ScriptPredictionCommands.h"

#include "factors/factor/FactorCodings.h"
#include "foundation/text/MessageIds.h"
#include "script/OoScriptCommands.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/tests/ScriptDocumentFixture.h"
#include "testsupport/FileContents.h"
#include "testsupport/ScriptRunRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace script_test {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The value of every attribute of that name that holds a number (the
// header rows hold the column titles), in document order.
std::vector<double> AttributeValues(const std::string& text, const std::string& attribute) {
  std::vector<double> values;
  const std::string key = " " + attribute + "=\"";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const char* start = text.c_str() + at + key.size();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    if (end != start && *end == '"') values.push_back(value);
  }
  return values;
}

// The script log in a file of the test's folder for the object's life.
class ScriptLogFile {
 public:
  explicit ScriptLogFile(std::string path) : m_path(std::move(path)) {
    EXPECT_TRUE(GetScriptCommands().OpenLog(m_path));
  }
  ~ScriptLogFile() { GetScriptCommands().CloseLog(); }
  ScriptLogFile(const ScriptLogFile&) = delete;
  ScriptLogFile& operator=(const ScriptLogFile&) = delete;
  // What the commands wrote after the log's first line.
  std::string Text() const {
    const std::string text = testsupport::ReadFileBytes(m_path);
    return text.substr(std::min(text.size(), text.find('\n') + 1));
  }

 private:
  std::string m_path;
};

// The first response's predicted mean of every report, in order.
std::vector<double> Means(const std::string& text) { return AttributeValues(text, "predValue"); }

void ExpectValues(const std::vector<double>& found, const std::vector<double>& expected) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k], expected[k], 1e-9) << k;
}

// The 2^3 factorial fitted with A + B + C + AC. With the responses of
// kFactorialY in standard order the coefficients are the contrasts / 8:
// mean 514 / 8 = 64.25, A 92 / 8 = 11.5, B -20 / 8 = -2.5, C 6 / 8 = 0.75,
// AC 40 / 8 = 5.
class PredictionExportTest : public ScriptDocumentTest {
 protected:
  PredictionExportTest() {
    BuildFactorial({kFactorialY});
    EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
    EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
    EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
    boxes.Clear();
  }
  static double Predicted(double a, double b, double c) { return 64.25 + 11.5 * a - 2.5 * b + 0.75 * c + 5 * a * c; }
  std::string Target() const { return PathOf("prediction.xml"); }
  std::string FileArgs(const std::string& elements) { return Args("<fileName>" + Target() + "</fileName>" + elements); }
  static std::string Coded(double a, double b, const std::string& c) {
    return "<codedPoint><codedValue>" + std::to_string(a) + "</codedValue><codedValue>" + std::to_string(b) +
           "</codedValue><codedValue>" + c + "</codedValue></codedPoint>";
  }
  static std::string Actual(const std::string& a, const std::string& b, const std::string& c) {
    return "<actualPoint><levelValue>" + a + "</levelValue><levelValue>" + b + "</levelValue><levelValue>" + c +
           "</levelValue></actualPoint>";
  }
};

TEST_F(PredictionExportTest, WithoutPointsTheReportIsAtTheReferencePoint) {
  ASSERT_TRUE(ExportPointPrediction(0, FileArgs("")));
  const std::string text = ReadText(Target());
  EXPECT_EQ(Count(text, "<pointPrediction"), 1) << text;
  // The reference point of the cube is its centre: the mean alone.
  ExpectValues(Means(text), {64.25});
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(PredictionExportTest, TwoActualPointsGiveTwoReportsEachAtItsOwnValues) {
  ASSERT_TRUE(ExportPointPrediction(0, FileArgs(Actual("0.5", "-0.5", "1") + Actual("-1", "-1", "-1"))));
  const std::string text = ReadText(Target());
  EXPECT_EQ(Count(text, "<pointPrediction"), 2) << text;
  // 64.25 + 5.75 + 1.25 + 0.75 + 2.5 = 74.5; 64.25 - 11.5 + 2.5 - 0.75 + 5 = 59.5.
  ExpectValues(Means(text), {Predicted(0.5, -0.5, 1), Predicted(-1, -1, -1)});
  EXPECT_DOUBLE_EQ(Predicted(0.5, -0.5, 1), 74.5);
  // The display coding is back at its own value.
  EXPECT_EQ(GetProcessDisplayCoding(), kCodingActual);
}

TEST_F(PredictionExportTest, ReadingActualPointsPutsTheDisplayCodingBack) {
  const int saved = SetProcessDisplayCoding(kCodingCoded);
  EXPECT_TRUE(ExportPointPrediction(0, FileArgs(Actual("0.5", "-0.5", "1"))));
  // Past the coded maximum (5): the command fails before the target opens.
  const ScriptLogFile log(PathOf("script.log"));
  testsupport::ScriptRunRecorder script;
  EXPECT_FALSE(
      ExportPointPrediction(0, Args("<fileName>" + PathOf("bad.xml") + "</fileName>" + Actual("7", "0", "0"))));
  EXPECT_EQ(GetProcessDisplayCoding(), kCodingCoded);
  SetProcessDisplayCoding(saved);
  EXPECT_FALSE(std::filesystem::exists(PathOf("bad.xml")));
  EXPECT_EQ(log.Text(), "\nCannot predict bad point: coded value invalid.\n");
  // The limit check's message 81, shown as an error line of the running script.
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].rfind("Error: Value [7.00] is outside valid range for coded values [-5.00 .. 5.00].", 0),
            0u)
      << script.lines[0];
}

TEST_F(PredictionExportTest, EveryRunInRunOrderWhenEitherListSaysAll) {
  // Rows 0 and 2 swap their places in run order.
  Design().SetRunOrder(0, 2);
  Design().SetRunOrder(2, 0);
  ASSERT_TRUE(ExportPointPrediction(0, FileArgs("<runIndex>all</runIndex><stdIndex>2</stdIndex>")));
  const std::string text = ReadText(Target());
  EXPECT_EQ(Count(text, "<pointPrediction"), 8) << text;
  // Runs 1 to 8: rows 2, 1, 0, 3, ..., 7; row r sets A, B, C by its bits.
  const int rows[] = {2, 1, 0, 3, 4, 5, 6, 7};
  std::vector<double> expected;
  for (const int r : rows) expected.push_back(Predicted(r & 1 ? 1 : -1, r & 2 ? 1 : -1, r & 4 ? 1 : -1));
  ExpectValues(Means(text), expected);
  ExpectValues(AttributeValues(text, "run"), {1, 2, 3, 4, 5, 6, 7, 8});
}

TEST_F(PredictionExportTest, AStandardOrderEntryCarriesTheRunNumberOfItsRow) {
  // The first row (stdIndex 1) is the third run.
  Design().SetRunOrder(0, 2);
  Design().SetRunOrder(2, 0);
  ASSERT_TRUE(
      ExportPointPrediction(0, FileArgs("<stdIndex>1</stdIndex><runIndex>1</runIndex><stdIndex>99</stdIndex>")));
  const std::string text = ReadText(Target());
  // The run of run order 0 (row 2) first, then the stdIndex entry; 99 is past the runs.
  EXPECT_EQ(Count(text, "<pointPrediction"), 2) << text;
  ExpectValues(Means(text), {Predicted(-1, 1, -1), Predicted(-1, -1, -1)});
  ExpectValues(AttributeValues(text, "run"), {1, 3});
}

TEST_F(PredictionExportTest, ABadCodedPointIsLoggedAndSkipped) {
  const ScriptLogFile log(PathOf("script.log"));
  ASSERT_TRUE(ExportPointPrediction(0, FileArgs(Coded(0.5, 0.5, "Missing") + Coded(0.5, -0.5, "1"))));
  const std::string text = ReadText(Target());
  EXPECT_EQ(Count(text, "<pointPrediction"), 1) << text;
  ExpectValues(Means(text), {74.5});
  EXPECT_EQ(log.Text(), "\nCannot predict bad point.\n");
  // A point of two values is no point of this design: skipped without a line.
  EXPECT_TRUE(ExportConfirmation(0, FileArgs("<codedPoint><codedValue>1</codedValue><codedValue>1</codedValue>"
                                             "</codedPoint>" +
                                             Coded(0.5, 0.5, "Missing") + Coded(0.5, -0.5, "1"))));
  EXPECT_EQ(Count(ReadText(Target()), "<confirmationReport"), 1);
  EXPECT_EQ(log.Text(), "\nCannot predict bad point.\n\nCannot confirm bad point.\n");
}

TEST_F(PredictionExportTest, NoUsablePointFailsWithTheTargetEmpty) {
  const ScriptLogFile log(PathOf("script.log"));
  EXPECT_FALSE(ExportPointPrediction(0, FileArgs(Coded(0.5, 0.5, "Missing"))));
  EXPECT_EQ(ReadText(Target()), "");
}

TEST_F(PredictionExportTest, ConfirmationRunsReplaceNOnlyFromOne) {
  const struct {
    const char* elements;
    int n;
  } cases[] = {{"", 1}, {"<confirmationRuns>0</confirmationRuns>", 1}, {"<confirmationRuns>3</confirmationRuns>", 3}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ExportConfirmation(0, FileArgs(Coded(0.5, -0.5, "1") + c.elements)));
    const std::string text = ReadText(Target());
    EXPECT_EQ(Count(text, "<confirmationReport"), 1) << text;
    ExpectValues(AttributeValues(text, "confirmReps"), {static_cast<double>(c.n)});
    ExpectValues(Means(text), {74.5});
  }
}

// The report reads the side again from the math preferences each time it
// is written: the command's intervalBound must still hold.
TEST_F(PredictionExportTest, IntervalBoundChoosesTheSideOfTheConfirmationReport) {
  const struct {
    const char* elements;
    const char* side;
  } cases[] = {{"", "Two-sided"},
               {"<intervalBound>Low</intervalBound>", "Lower"},
               {"<intervalBound>High</intervalBound>", "Upper"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ExportConfirmation(0, FileArgs(Coded(0.5, -0.5, "1") + c.elements)));
    const std::string text = ReadText(Target());
    EXPECT_NE(text.find(std::string("intervalBound=\"") + c.side + "\""), std::string::npos) << c.side << "\n" << text;
    for (const char* other : {"Two-sided", "Lower", "Upper"}) {
      if (std::string(other) != c.side) {
        EXPECT_EQ(text.find(std::string("intervalBound=\"") + other + "\""), std::string::npos) << other;
      }
    }
  }
}

TEST_F(PredictionExportTest, AStudyWithoutADesignHasNothingToPredict) {
  Document().Clear();
  EXPECT_FALSE(ExportPointPrediction(0, FileArgs("")));
  EXPECT_FALSE(ExportAMTPoints(0, FileArgs("")));
  EXPECT_FALSE(std::filesystem::exists(Target()));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCannotAnalyzeResponse, kMsgCannotAnalyzeResponse}));
}

// A 2^2 factorial in A and B (-1 to 1) with Y = 10, 22, 30, 38 in standard
// order, fitted with A + B: mean 100 / 4 = 25, A (-10 + 22 - 30 + 38) / 4 = 5,
// B (-10 - 22 + 30 + 38) / 4 = 9.
class AmtPointsTest : public ScriptDocumentTest {
 protected:
  AmtPointsTest() {
    testsupport::DesignBuilder(Design())
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1)
        .ResponseValues(0, {10, 22, 30, 38})
        .Blocks(1)
        .Build();
    Design().GetFactor(0)->name = "A";
    Design().GetFactor(1)->name = "B";
    Design().SetAnalysisTraits(Design().MakeAnalysisTraits(kModelKindFactorial, -1));
    Response(0).name = "Y";
    Response(0).SetAnalysisTraits(*Design().GetAnalysisTraits());
    Design().PrepareAllAnalyses();
    Document().RebuildAnalyses(false, false);
    EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B</model>")));
    EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
    EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  }
};

TEST_F(AmtPointsTest, FivePredictionsThenFiveConfirmationsInOneAmtReportWhateverTheExtension) {
  for (const char* name : {"points.xml", "points.txt"}) {
    ASSERT_TRUE(ExportAMTPoints(0, Args(std::string("<fileName>") + PathOf(name) + "</fileName>")));
    const std::string text = ReadText(PathOf(name));
    ASSERT_EQ(text.rfind("<amtReport", 0), 0u) << text;
    EXPECT_EQ(Count(text, "<amtReport"), 1);
    EXPECT_NE(text.find("</amtReport>"), std::string::npos);
    EXPECT_EQ(Count(text, "<pointPrediction"), 5) << text;
    EXPECT_EQ(Count(text, "<confirmationReport"), 5) << text;
    EXPECT_LT(text.rfind("<pointPrediction"), text.find("<confirmationReport"));
    // The centre, A at -1 and +1, B at -1 and +1 (the other at the centre),
    // in both halves: 25, 25 - 5, 25 + 5, 25 - 9, 25 + 9.
    ExpectValues(AttributeValues(text, "predValue"), {25, 20, 30, 16, 34, 25, 20, 30, 16, 34});
  }
}

}  // namespace
}  // namespace script_test

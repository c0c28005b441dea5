// What a plain reader finds in the files the export commands write for a
// blocked central composite design: XML that a conforming parser accepts,
// no byte a text format forbids, style codes written as each format writes
// them.
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "script/ScriptExportCommands.h"
#include "script/tests/BlockedCcdFixture.h"
#include "testsupport/readers/ExportChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace script_test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

using ExportedFilesTest = BlockedCcdTest;

// Every report that can carry superscript and subscript codes, to every
// stream kind: the XML parses without recovery, no file holds a control
// byte, the plain forms hold "^" where HTML holds its tag.
TEST_F(ExportedFilesTest, NoStreamWritesTheStyleCodes) {
  ASSERT_TRUE(SetResponseTransform(1, Args("<stringData>natural log</stringData>")));
  ASSERT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  const struct {
    const char* report;
    bool (*command)(int, std::string);
    const char* more;
  } reports[] = {
      {"evaluation", &ExportEvaluation, "<model>A+B+AB+A^2+B^2</model>"},
      {"fitsummary", &ExportFitSummary, "<responseIndex>1</responseIndex>"},
      {"anova", &ExportAnova, "<responseIndex>1</responseIndex>"},
      {"diagnostics", &ExportDiagnostics, "<responseIndex>1</responseIndex>"},
      {"coefficients", &ExportCoefTable, ""},
  };
  for (const auto& r : reports) {
    for (const char* extension : {".xml", ".tsv", ".csv", ".txt", ".html"}) {
      const std::string name = std::string(r.report) + extension;
      ASSERT_TRUE(r.command(1, FileArgs(name, r.more))) << name;
      const std::string text = ReadText(PathOf(name));
      ASSERT_FALSE(text.empty()) << name;
      EXPECT_EQ(testsupport::ControlBytes(text), std::vector<std::size_t>{}) << name;
      if (std::string(extension) == ".xml") {
        EXPECT_EQ(testsupport::XmlParseError(text), "") << name;
      }
    }
  }
  // The inverse's superscript: plain "^-1" in the text forms, a tag in HTML
  // (the XML form holds the determinant as numbers).
  EXPECT_TRUE(Contains(ReadText(PathOf("evaluation.tsv")), "Determinant of (X'X)^-1"));
  EXPECT_TRUE(Contains(ReadText(PathOf("evaluation.html")), "<sup>-1</sup>"));
  EXPECT_TRUE(boxes.Ids().empty());
}

// The quick-start factorial as its description builds it: no factor has a
// name. Every table calls them by their letters, as the ANOVA's source rows do.
TEST_F(ScriptDocumentTest, UnnamedFactorsAreCalledByTheirLetters) {
  BuildFactorial({kFactorialY});
  for (int f = 0; f < 3; ++f) Design().GetFactor(f)->name.clear();
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
  ASSERT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  OoOptimization& optimization = *Design().GetOptimization();
  optimization.RebuildCriteria(true);
  OoOptiCriterion& criterion = *optimization.FindResponseCriterion(Design().GetResponseId(0));
  OoOptiGoal goal = criterion.GetDisplayGoal();
  goal.SetKind(kGoalMaximize);
  goal.SetLimits(45.0, 90.0);
  criterion.SetGoal(goal);

  for (const char* name : {"solutions.xml", "solutions.tsv"})
    ASSERT_TRUE(ExportOptiNumSolutions(1, Args("<fileName>" + PathOf(name) + "</fileName>"))) << name;
  const std::string xml = ReadText(PathOf("solutions.xml"));
  for (const char* letter : {"A", "B", "C"})
    EXPECT_TRUE(Contains(xml, std::string("<facName id=\"") + letter + "\">" + letter + "</facName>")) << xml;
  EXPECT_FALSE(Contains(xml, "></facName>")) << xml;
  EXPECT_TRUE(Contains(ReadText(PathOf("solutions.tsv")), "Number\tA\tB\tC\tY")) << ReadText(PathOf("solutions.tsv"));

  // The actual-units equation names its terms (A, B, C, A * C; least squares).
  ASSERT_TRUE(ExportAnova(1, Args("<fileName>" + PathOf("anova.xml") + "</fileName>")));
  const std::string anova = ReadText(PathOf("anova.xml"));
  EXPECT_FALSE(Contains(anova, "term=\"\"")) << anova;
  EXPECT_FALSE(Contains(anova, "term=\"*\"")) << anova;
  EXPECT_TRUE(Contains(anova, "term=\"A * C\"") || Contains(anova, "term=\"AC\"")) << anova;
}

// Two replicates of the 2^2 factorial fitted by A + B + AB: the residual is
// all pure error (8 - 4 = 4 df), written once under that name.
TEST_F(ScriptDocumentTest, AResidualOfPureErrorIsOneRow) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0});
  testsupport::DesignBuilder(Design())
      .Study(kStudyFactorial)
      .Type(kDesignTwoLevelFactorial)
      .Rows(rows)
      .Responses(1)
      .ResponseValues(0, {10, 14, 11, 19, 12, 15, 10, 20})
      .Blocks(1)
      .Build();
  Design().SetAnalysisTraits(Design().MakeAnalysisTraits(kModelKindFactorial, -1));
  Response(0).name = "Y";
  Response(0).SetAnalysisTraits(*Design().GetAnalysisTraits());
  Design().PrepareAllAnalyses();
  GetDocument().RebuildAnalyses(false, false);
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A+B+AB</model>")));
  ASSERT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
  ASSERT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  for (const char* name : {"anova.xml", "anova.tsv"}) {
    ASSERT_TRUE(ExportAnova(1, Args("<fileName>" + PathOf(name) + "</fileName>"))) << name;
    const std::string text = ReadText(PathOf(name));
    EXPECT_EQ(Count(text, "Pure Error"), 1) << name << "\n" << text;
    EXPECT_FALSE(Contains(text, "Lack of Fit")) << name;
  }
  // Pure error: the two runs at each corner differ by 2, 1, 1 and 1 (R:
  // deviance(lm(y ~ factor(A):factor(B)))): (4 + 1 + 1 + 1) / 2 = 3.5 on 4 df.
  EXPECT_TRUE(Contains(ReadText(PathOf("anova.tsv")), "Pure Error\t3.5\t4\t0.875")) << ReadText(PathOf("anova.tsv"));
}

// A factorial analysis has no fit summary: the command fails, writes no
// file, and its message says why.
TEST_F(ScriptDocumentTest, AFactorialFitSummaryFailsAndSaysWhy) {
  BuildFactorial({kFactorialY}, "A+B+C+AC");
  ASSERT_FALSE(ExportFitSummary(1, Args("<fileName>fitsummary.xml</fileName>")));
  EXPECT_FALSE(std::filesystem::exists("fitsummary.xml"));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. A factorial analysis has no fit "
                                                    "summary; ExportEffects writes its effects list."});
}

}  // namespace
}  // namespace script_test

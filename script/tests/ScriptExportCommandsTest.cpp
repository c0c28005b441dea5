/*
 * Runs the script export commands against small designs with hand-computed results and compares
 * the files they write. A test builds a study in the process-wide document, passes a command an
 * XML argument string naming a file in the temporary folder, then checks the returned flag, the
 * text read back and the message boxes recorded. Because commands and tests work on that one
 * document, a test may also change factors, goals or traits directly between building and
 * exporting. Tests of failing exports expect false, the exact messages or their ids and, in most
 * cases, that no file was created.
 */
#include "script/ScriptExportCommands.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/AnovaResults.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/DesignRandomization.h"
#include "factors/factor/FactorTypes.h"
#include "document/files/DesignFiles.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageIds.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptiGoal.h"
#include "optimization/OoOptimization.h"
#include "script/ScriptAnalysisCommands.h"
#include "script/tests/ScriptDocumentFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace script_test {
namespace {

using ExportCommandsTest = ScriptDocumentTest;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts occurrences by searching again one character after the last hit, so overlapping matches
// count too: "aa" occurs twice in "aaa". The patterns used below begin with an attribute or
// element name, where this makes no difference.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The attribute of the first element that starts with the prefix, as a number.
double AttributeOf(const std::string& text, const std::string& prefix, const std::string& attribute) {
  // A missing element or attribute gives NaN instead of a failure here. EXPECT_NEAR fails on NaN
  // because no comparison with it holds, so the calling test still reports the absence.
  const std::size_t element = text.find(prefix);
  if (element == std::string::npos) return NAN;
  // The tag is cut before its closing bracket, so an attribute of a later element can't be picked
  // up by mistake. Without a closing bracket the count is huge and substr stops at the end of the
  // text.
  const std::string tag = text.substr(element, text.find('>', element) - element);
  // The leading space keeps a name from matching the tail of a longer one. The value starts 3
  // characters past the name's own length: the space, the equals sign and the opening quote.
  const std::size_t at = tag.find(" " + attribute + "=\"");
  if (at == std::string::npos) return NAN;
  // stod stops at the closing quote. An attribute that is present but empty makes it throw
  // std::invalid_argument, which is different from the NaN of an absent one.
  return std::stod(tag.substr(at + attribute.size() + 3));
}

// Splits at line feeds and drops carriage returns, so files with either line ending give the same
// lines. Text after the last line feed is not returned: "a\r\nb" yields just "a". Tests that count
// lines or use the last one therefore rely on the file ending with a line feed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  return lines;
}

// Starts each of its tests from a finished fit, so they can call an export at once. Tests that
// need an unfitted, changed or failing analysis use the plain fixture and build their own state.
class FittedExportTest : public ScriptDocumentTest {
 protected:
  // The 2^3 factorial fitted with A + B + C + AC as a script would.
  FittedExportTest() {
    // No model is passed here, which leaves the response unfitted; the three commands below then
    // supply the model, choose manual selection and run the analysis, in that order.
    BuildFactorial({kFactorialY});
    // EXPECT is used because the ASSERT macros return from the function and can't be used in a
    // constructor. A failed step is recorded and the test body still runs, so look at the first
    // failure reported.
    EXPECT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
    EXPECT_TRUE(ResponseAnalysisSelectionType(1, Args("<stringData>Manual</stringData>")));
    EXPECT_TRUE(AnalyzeResponse(1, Args("<responseIndex>1</responseIndex>")));
  }
  // The path goes into the XML unescaped, so the name must not contain markup characters such as
  // an ampersand or an angle bracket.
  std::string FileArgs(const std::string& name) { return Args("<fileName>" + PathOf(name) + "</fileName>"); }
};

// An unknown extension (rtf) and no extension at all both fall back to the XML report; html gets a
// page, and txt and tsv get tab-separated text.
TEST_F(FittedExportTest, TheExtensionChoosesTheStream) {
  const struct {
    const char* name;
    const char* start;
  } cases[] = {
      {"anova.xml", "<anovaReport"},
      {"anova", "<anovaReport"},
      {"anova.rtf", "<anovaReport"},
      {"anova.html", "<html"},
  };
  for (const auto& c : cases) {
    // ASSERT stops the test when an export fails, since the next line reads the file it should
    // have written. The streamed name tells which case of the loop failed.
    ASSERT_TRUE(ExportAnova(1, FileArgs(c.name))) << c.name;
    EXPECT_TRUE(Contains(ReadText(PathOf(c.name)), c.start)) << c.name;
  }
  // Tab-separated text: the A row holds SS 1058 on 1 df and F = 1058 / (5 / 3) = 634.8.
  for (const char* name : {"anova.txt", "anova.tsv"}) {
    ASSERT_TRUE(ExportAnova(1, FileArgs(name))) << name;
    const std::string text = ReadText(PathOf(name));
    EXPECT_FALSE(Contains(text, "<anovaReport")) << name;
    // The cells after the term name are sum of squares, degrees of freedom, mean square and F.
    // With 1 df the mean square equals the sum of squares, hence 1058 twice.
    EXPECT_TRUE(Contains(text, "A-A\t1058\t1\t1058\t634.8")) << name;
  }
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(FittedExportTest, CsvUnderADecimalCommaIsSeparatedBySemicolons) {
  std::locale german;
  try {
    // Constructing a named locale throws std::runtime_error when the system doesn't have it. The
    // test is then skipped, not failed, as the machine and not the export is the cause.
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh makes it)";
  }
  {
    // The scope object lives only for the inner block, so the first export runs under the German
    // locale and the later one to plain.csv runs after it has been destroyed.
    OoGlobalLocaleScope scope(german);
    ASSERT_TRUE(ExportAnova(1, FileArgs("anova.csv")));
  }
  // With a decimal comma, F is written 634,8, and a comma between cells would split it into two.
  // The separator therefore changes to a semicolon together with the decimal sign.
  EXPECT_TRUE(Contains(ReadText(PathOf("anova.csv")), "A-A;1058;1;1058;634,8"));
  ASSERT_TRUE(ExportAnova(1, FileArgs("plain.csv")));
  EXPECT_TRUE(Contains(ReadText(PathOf("plain.csv")), "A-A,1058,1,1058,634.8"));
}

TEST_F(FittedExportTest, TwoAngleBracketsAppendToTheFile) {
  const std::string path = PathOf("kept.txt");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the export opens it.
  std::ofstream(path) << "kept line\n";
  // The two angle brackets in front of the path are written as entities because the argument is
  // XML.
  ASSERT_TRUE(ExportAnova(1, Args("<fileName>&gt;&gt;" + path + "</fileName>")));
  const std::string appended = ReadText(path);
  // rfind with start position 0 can match only at the beginning, so comparing its result with 0
  // tests that the text starts with the given string. The same form is used for report roots
  // further down.
  EXPECT_EQ(appended.rfind("kept line\n", 0), 0u);
  EXPECT_TRUE(Contains(appended, "A-A\t1058"));
  // Without them the file is replaced.
  ASSERT_TRUE(ExportAnova(1, Args("<fileName>" + path + "</fileName>")));
  EXPECT_FALSE(Contains(ReadText(path), "kept line"));
}

TEST_F(FittedExportTest, ATargetInAMissingFolderFailsWithMessage168) {
  const std::string path = PathOf("no-such-folder/anova.xml");
  EXPECT_FALSE(ExportAnova(1, Args("<fileName>" + path + "</fileName>")));
  // Comparing the whole list checks both that the message appeared and that no second one followed
  // it.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't write to " + path + ". File not open."});
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The leverage of every run of a saturated-less 2^3 fit of p = 5 columns is
// p / n = 5 / 8 = 0.625; the residuals are +-1 and +-0.5 (their squares sum
// to the residual SS 5) and s^2 (1 - h) = (5 / 3) (3 / 8) = 0.625, so the
// internally studentized residuals are +-1 / 0.7906 = +-1.265 and +-0.632.
TEST_F(FittedExportTest, DiagnosticsAfterTheFitFillTheSlotsAndWriteTheReport) {
  const std::string path = PathOf("diag.xml");
  ASSERT_TRUE(ExportDiagnostics(1, Args("<fileName>" + path + "</fileName>")));
  // The export has to leave the case diagnostics in the analysis itself, not just in the file, so
  // the slot is checked as well.
  EXPECT_NE(Document().GetAnalysis(0)->GetCaseDiagnostics(false), nullptr);
  const std::string text = ReadText(path);
  EXPECT_EQ(text.rfind("<diagnosticsReport", 0), 0u);
  // One leverage per run: the design is balanced and orthogonal, so the 8 runs share the same
  // value.
  EXPECT_EQ(Count(text, "leverage=\"0.625\""), 8);
  // Runs 1 to 4 have residuals of 0.5, 5 to 8 of 1. Externally studentized:
  // t = r sqrt((n - p - 1) / (n - p - r^2)), 0.632 sqrt(2 / 2.6) = 0.555 and
  // 1.265 sqrt(2 / 1.4) = 1.512.
  EXPECT_EQ(Count(text, "intStudResid=\"0.632\"") + Count(text, "intStudResid=\"-0.632\""), 4);
  // Both signs are counted and added because the residuals alternate: run 5 is 52 against a fitted
  // 51 (+1), run 6 is 83 against 84 (-1). The quote in the pattern keeps the positive form from
  // matching the negative one.
  EXPECT_EQ(Count(text, "intStudResid=\"1.265\"") + Count(text, "intStudResid=\"-1.265\""), 4);
  EXPECT_EQ(Count(text, "extStudResid=\"0.555\"") + Count(text, "extStudResid=\"-0.555\""), 4);
  EXPECT_EQ(Count(text, "extStudResid=\"1.512\"") + Count(text, "extStudResid=\"-1.512\""), 4);
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(ExportCommandsTest, DiagnosticsBeforeAnyFitAreAnInvalidAnalysis) {
  // Without a model nothing is fitted when the analyses are rebuilt.
  BuildFactorial({kFactorialY});
  // Establishes the precondition: if the build had produced a fit, the refusal tested below would
  // have no reason to occur.
  ASSERT_EQ(Document().GetAnalysis(0)->GetAnovaResults(), nullptr);
  const std::string path = PathOf("diag.xml");
  EXPECT_FALSE(ExportDiagnostics(1, Args("<fileName>" + path + "</fileName>")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid analysis."});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ExportCommandsTest, AnovaFitsFirstWhenTheModelChanged) {
  BuildFactorial({kFactorialY}, "A B C");
  // The build has already fitted A, B and C, and this replaces the model without a call to
  // analyze. The export has to notice that the stored fit no longer matches.
  ASSERT_TRUE(SetResponseModel(1, Args("<model>A+B+C+AC</model>")));
  const std::string path = PathOf("anova.txt");
  // The fit of A + B + C + AC leaves 5 on 3 df to the residual.
  ASSERT_TRUE(ExportAnova(1, Args("<responseIndex>1</responseIndex><fileName>" + path + "</fileName>")));
  // The old fit has no AC row and would leave 5 + 200 = 205 on 4 df in the residual. The new one
  // gives F = 200 / (5 / 3) = 120, so this line can only come from a refit.
  EXPECT_TRUE(Contains(ReadText(path), "AC\t200\t1\t200\t120"));
  EXPECT_EQ(Document().GetAnalysis(0)->GetAnovaResults()->residual.df, 3);
}

TEST_F(ExportCommandsTest, AnovaOfAResponseWhoseFitFailsIsAnEmptyModel) {
  BuildFactorial({kFactorialY}, "A B C");
  // The model changed since the fit, and the fit now fails.
  Response(0).SetModel(OoUserModel("Intercept A B"));
  // Replaces the fitting function with one that throws, which makes the refit fail on demand
  // without needing data that can't be fitted.
  Document().GetAnalysis(0)->SetLeastSquaresFit(
      [](OoAnalysisData&, bool) { throw std::runtime_error("The fit failed."); });
  const std::string path = PathOf("anova.xml");
  EXPECT_FALSE(ExportAnova(1, Args("<fileName>" + path + "</fileName>")));
  // Two messages in this order: the text of the exception from the attempted refit, then the
  // export's own refusal to write a report.
  const std::vector<std::string> expected = {"Cannot analyze response. The fit failed.",
                                             "Cannot analyze response. Empty model."};
  EXPECT_EQ(boxes.Texts(), expected);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ExportCommandsTest, AnovaOfAnEmptyResponseShowsBothMessages) {
  // The second response is given no values, so its runs hold missing values while the first
  // response can be fitted normally.
  BuildFactorial({kFactorialY, {}}, "A B");
  const std::string path = PathOf("anova.xml");
  // The responseIndex element picks the response here: the first argument is still 1, yet the
  // messages concern response 2.
  EXPECT_FALSE(ExportAnova(1, Args("<responseIndex>2</responseIndex><fileName>" + path + "</fileName>")));
  const std::vector<std::string> expected = {"Cannot analyze response. Response 2 is empty.",
                                             "Cannot analyze response. Invalid analysis."};
  EXPECT_EQ(boxes.Texts(), expected);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(FittedExportTest, AnalysisIsXmlWhateverTheExtension) {
  const std::string path = PathOf("analysis.txt");
  ASSERT_TRUE(ExportAnalysis(1, Args("<fileName>" + path + "</fileName>")));
  const std::string text = ReadText(path);
  // The report root contains the effects list first, then the ANOVA. Line ends are a carriage
  // return and a line feed, which ReadText preserves by opening the file in binary mode.
  EXPECT_EQ(text.rfind("<analysisReport>\r\n<effectsReport>", 0), 0u);
  const std::size_t effects = text.find("</effectsReport>");
  const std::size_t anova = text.find("<anovaReport");
  // Both positions are checked before being compared; npos is the largest value, so a missing
  // ANOVA would otherwise satisfy the less-than test.
  ASSERT_NE(effects, std::string::npos);
  ASSERT_NE(anova, std::string::npos);
  EXPECT_LT(effects, anova);
  EXPECT_NE(text.find("</anovaReport>\r\n</analysisReport>\r\n"), std::string::npos);
  // Empty cells are written, as empty attributes.
  EXPECT_TRUE(Contains(text, "termName=\"Intercept\" termEffect=\"\""));
  EXPECT_TRUE(boxes.Ids().empty());
}

// The effects of the 2^3 factorial: A's standardized effect is twice its
// coefficient, 23; its SS 1058 is 1058 / 1317.5 = 80.30% of the total.
TEST_F(FittedExportTest, EffectsToXmlLeaveEmptyCellsOut) {
  const std::string path = PathOf("effects.xml");
  ASSERT_TRUE(ExportEffects(1, Args("<fileName>" + path + "</fileName>")));
  const std::string text = ReadText(path);
  EXPECT_EQ(text.rfind("<effectsReport>", 0), 0u);
  // Unlike the effects inside the analysis report, which carry empty attributes, the separate
  // effects export omits an attribute that has no value.
  EXPECT_FALSE(Contains(text, "=\"\""));
  // The prefix includes the status and the term name, so the first matching element is the row of
  // A and not just the first row of the list.
  EXPECT_NEAR(AttributeOf(text, "<effectsRow termStatus=\"Error\" termName=\"A-A\"", "termEffect"), 23.0, 1e-9);
  EXPECT_NEAR(AttributeOf(text, "<effectsRow termStatus=\"Error\" termName=\"A-A\"", "termSS"), 1058.0, 1e-9);
  EXPECT_NEAR(AttributeOf(text, "<effectsRow termStatus=\"Error\" termName=\"A-A\"", "percentContribution"),
              100.0 * 1058.0 / 1317.5, 1e-9);
}

TEST_F(ExportCommandsTest, EffectsNeedFactorialRulesAPolynomialAnalysisExportsItsFitSummary) {
  BuildFactorial({kFactorialY}, "A B C");
  for (int r = 0; r < Design().GetResponseCount(); ++r)
    Response(r).SetAnalysisTraits(*Design().MakeAnalysisTraits(kModelKindPolynomial, -1));
  // The traits were changed on the responses after the study was built, so the analyses are
  // rebuilt for the polynomial rules to take effect.
  Document().RebuildAnalyses(false, false);
  EXPECT_FALSE(ExportEffects(1, Args("<fileName>" + PathOf("effects.xml") + "</fileName>")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. Invalid analysis."});
  EXPECT_FALSE(std::filesystem::exists(PathOf("effects.xml")));
  // The analysis of polynomial rules holds the fit summary before the ANOVA.
  boxes.Clear();
  EXPECT_TRUE(ExportAnalysis(1, Args("<fileName>" + PathOf("analysis.txt") + "</fileName>")));
  EXPECT_TRUE(boxes.Ids().empty());
  const std::string text = ReadText(PathOf("analysis.txt"));
  EXPECT_EQ(text.rfind("<analysisReport>\r\n<fitSummaryReport>", 0), 0u);
  const std::size_t summary = text.find("</fitSummaryReport>");
  const std::size_t anova = text.find("<anovaReport");
  ASSERT_NE(summary, std::string::npos);
  ASSERT_NE(anova, std::string::npos);
  EXPECT_LT(summary, anova);
  // The fit summary alone; Linear vs Mean of A, B, C: (1058 + 50 + 4.5) / 3 on 3 df.
  ASSERT_TRUE(ExportFitSummary(1, Args("<fileName>" + PathOf("fs.xml") + "</fileName>")));
  const std::string fs = ReadText(PathOf("fs.xml"));
  EXPECT_EQ(fs.rfind("<fitSummaryReport>", 0), 0u);
  // The attribute holds the sum of squares, not the mean square: 1058 + 50 + 4.5 = 1112.5, before
  // any division by 3.
  EXPECT_NEAR(AttributeOf(fs, "<residRow residSource=\"Linear vs Mean\"", "residSS"), 1112.5, 1e-9);
  EXPECT_TRUE(boxes.Ids().empty());
}

// A factorial analysis has no fit summary: the export fails and says why.
TEST_F(FittedExportTest, FitSummaryOfAFactorialAnalysisFailsAndWritesNothing) {
  // The txt extension would select a text report, but the refusal comes from the kind of analysis,
  // so no file may appear.
  EXPECT_FALSE(ExportFitSummary(1, FileArgs("fs.txt")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("fs.txt")));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Cannot analyze response. A factorial analysis has no fit "
                                                    "summary; ExportEffects writes its effects list."});
}

TEST_F(FittedExportTest, ReportTargetUnderAMissingFolderFails) {
  const std::string target = PathOf("missing/fs.txt");
  EXPECT_FALSE(ExportCoefTable(0, Args("<fileName>" + target + "</fileName>")));
  // The number of messages is asserted before the first is read, so an empty list fails the test
  // instead of being indexed out of range.
  ASSERT_EQ(boxes.Ids().size(), 1u);
  EXPECT_EQ(boxes.Ids()[0], kMsgCannotWrite);
}

// R's summary(lm(y ~ A + B + C + A:C)) of the 2^3 factorial: coefficients
// 64.25, 11.5, -2.5, 0.75 and 5; p-values of A 1.371065e-04, B 0.01196691,
// C 0.1988922, AC 0.001628625.
TEST_F(FittedExportTest, CoefficientsTableOfTheFit) {
  ASSERT_TRUE(ExportCoefTable(0, FileArgs("coef.xml")));
  const std::string text = ReadText(PathOf("coef.xml"));
  EXPECT_EQ(text.rfind("<coefTableLayout>", 0), 0u);
  EXPECT_TRUE(Contains(text, "coefTableType=\"Combined\""));
  EXPECT_EQ(Count(text, "<coefTableResponse "), 1);
  EXPECT_NEAR(AttributeOf(text, "<modelTerm coefficientName=\"A\"", "coefficient"), 11.5, 1e-9);
  // The tolerance is absolute. For a p-value near 1.4e-04 a difference of 1e-9 still checks about
  // five significant digits.
  EXPECT_NEAR(AttributeOf(text, "<modelTerm coefficientName=\"A\"", "pValue"), 1.371065e-04, 1e-9);
  EXPECT_NEAR(AttributeOf(text, "<modelTerm coefficientName=\"AC\"", "pValue"), 0.001628625, 1e-9);
  EXPECT_NEAR(AttributeOf(text, "<modelTerm coefficientName=\"C\"", "coefficient"), 0.75, 1e-9);
  // As text: the header (the design model seeds the columns, so AB, BC and
  // ABC stay empty), the response row, its p-value row and the legend.
  ASSERT_TRUE(ExportCoefTable(0, FileArgs("coef.txt")));
  const std::vector<std::string> lines = Lines(ReadText(PathOf("coef.txt")));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Response\tIntercept\tA\tB\tC\tAB\tAC\tBC\tABC");
  // The empty cells keep the columns aligned: the two tabs after 0.75 enclose the missing AB, and
  // the two after 5 stand before the missing BC and ABC.
  EXPECT_EQ(lines[1], "Y\t64.25\t11.5\t-2.5\t0.75\t\t5\t\t");
  // The intercept has no p-value, so its cell is empty and A's comes second. Only the start of the
  // line is compared, which leaves A's further digits and the other terms free.
  EXPECT_EQ(lines[2].rfind("p=\t\t0.000137106461", 0), 0u) << lines[2];
  EXPECT_EQ(lines[4], "Legend\t\tp <.01\t.01<= p <.05\t.05<= p <.10\tp >=.10\t\t\t");
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(FittedExportTest, SummaryOfTheFactorial) {
  ASSERT_TRUE(ExportSummary(0, FileArgs("summary.txt")));
  const std::vector<std::string> lines = Lines(ReadText(PathOf("summary.txt")));
  EXPECT_EQ(lines[0], "Design Summary");
  // The rows are searched for over all lines because their position in the summary is not part of
  // what is tested; a flag stays true once its row has been found.
  bool runs = false;
  bool blocks = false;
  for (const std::string& line : lines) {
    runs = runs || Contains(line, "\tRuns\t8");
    blocks = blocks || Contains(line, "\tBlocks\tNo Blocks");
  }
  EXPECT_TRUE(runs);
  EXPECT_TRUE(blocks);
  // Y: 8 observations from 45 to 83, mean 514 / 8 = 64.25.
  EXPECT_TRUE(Contains(ReadText(PathOf("summary.txt")), "R1\tY\t\t8\tFactorial\t45\t83\t64.25\t"));
  ASSERT_TRUE(ExportSummary(0, FileArgs("summary.xml")));
  const std::string xml = ReadText(PathOf("summary.xml"));
  EXPECT_EQ(xml.rfind("<designStatus>", 0), 0u) << xml;
  EXPECT_TRUE(Contains(xml, "dsnRowCount=\"8\""));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(FittedExportTest, SummaryUnderAMissingFolderFails) {
  const std::string path = PathOf("missing/summary.txt");
  EXPECT_FALSE(ExportSummary(0, Args("<fileName>" + path + "</fileName>")));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgCannotWrite});
}

TEST_F(FittedExportTest, ConstraintsOfADesignWithout) {
  ASSERT_TRUE(ExportConstraints(0, FileArgs("constraints.xml")));
  const std::string xml = ReadText(PathOf("constraints.xml"));
  EXPECT_EQ(xml.rfind("<constraints>", 0), 0u) << xml;
  EXPECT_TRUE(Contains(xml, "<constrDetail>"));
  // A design without constraints still gets the detail element, just with no rows in it.
  EXPECT_FALSE(Contains(xml, "<constrRow"));
  OoConstraint sum{1.0, 1.0};  // A + B <= 1
  sum.SetAtMost(1.0);
  // The same design is exported again after receiving one constraint. The expected text has the
  // left side with unit coefficients left out, then the limit 1.
  Design().SetConstraints({sum});
  ASSERT_TRUE(ExportConstraints(0, FileArgs("constraints.txt")));
  EXPECT_TRUE(Contains(ReadText(PathOf("constraints.txt")), "\tA + B\t1"));
}

TEST_F(FittedExportTest, ColumnInfoOfTheFactorial) {
  ASSERT_TRUE(ExportColumnInfo(0, FileArgs("info.xml")));
  const std::string xml = ReadText(PathOf("info.xml"));
  EXPECT_EQ(xml.rfind("<columnInfoSheet>", 0), 0u) << xml;
  // Three factors and one response make 4 rows.
  EXPECT_EQ(Count(xml, "<infoRow "), 4);
  EXPECT_TRUE(Contains(xml, "<infoRow name=\"A\" unit=\"\" type=\"Factor\" changes=\"Easy\""));
  EXPECT_TRUE(Contains(xml, "<infoRow name=\"Y\" unit=\"\" type=\"Response\" changes=\"\""));
  // The response's low and high are its smallest and largest observed values, 45 and 83, as no
  // limits were set for it.
  EXPECT_TRUE(Contains(xml, "low=\"45\" high=\"83\""));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(FittedExportTest, SelectionLogOfTheFit) {
  const std::string path = PathOf("selection.xml");
  ASSERT_TRUE(ExportSelectionLog(1, Args("<fileName>" + path + "</fileName>")));
  EXPECT_TRUE(Contains(ReadText(path), "<modelSelectionReport"));
}

// Y = 64.25 + 11.5 A - 2.5 B + 0.75 C + 5 AC is largest at A = 1, B = -1,
// C = 1 (the AC term and the C term agree there): 64.25 + 11.5 + 2.5 + 0.75 +
// 5 = 84, so maximizing between 45 and 90 gives (84 - 45) / 45 = 0.8667.
TEST_F(FittedExportTest, SolutionsAreSearchedWhenNotCurrent) {
  OoOptimization& optimization = *Design().GetOptimization();
  // The criteria are rebuilt before the lookup below, whose result is dereferenced at once and so
  // has to exist.
  optimization.RebuildCriteria(true);
  OoOptiCriterion& criterion = *optimization.FindResponseCriterion(Design().GetResponseId(0));
  // This is a copy of the goal: the changes to its kind and limits reach the criterion only
  // through SetGoal.
  OoOptiGoal goal = criterion.GetDisplayGoal();
  goal.SetKind(kGoalMaximize);
  // The upper limit lies above the reachable 84, so the desirability stays below 1 and shows the
  // exact optimum. An upper limit of 84 or less would give 1 there and hide the ratio.
  goal.SetLimits(45.0, 90.0);
  criterion.SetGoal(goal);
  // Without this check a search done earlier would make the test pass even if the solutions export
  // never started one.
  ASSERT_FALSE(optimization.IsSearchDone());

  const std::string criteria = PathOf("criteria.xml");
  ASSERT_TRUE(ExportOptiNumCriteria(1, Args("<fileName>" + criteria + "</fileName>")));
  EXPECT_TRUE(Contains(ReadText(criteria), "<optimizationCriteria"));

  const std::string solutions = PathOf("solutions.xml");
  ASSERT_TRUE(ExportOptiNumSolutions(1, Args("<fileName>" + solutions + "</fileName>")));
  EXPECT_TRUE(optimization.IsSearchDone());
  ASSERT_GE(optimization.GetSolutionCount(), 1);
  EXPECT_NEAR(optimization.GetSolutionFactorValue(0, 0), 1.0, 1e-6);
  EXPECT_NEAR(optimization.GetSolutionFactorValue(0, 1), -1.0, 1e-6);
  EXPECT_NEAR(optimization.GetSolutionFactorValue(0, 2), 1.0, 1e-6);
  // The desirability is (84 - 45) / (90 - 45) = 39 / 45. The file below holds the same number
  // rounded to 14 decimals.
  EXPECT_NEAR(optimization.GetSolutionValue(0), 39.0 / 45.0, 1e-6);
  const std::string text = ReadText(solutions);
  EXPECT_TRUE(Contains(text, "<optimizationReport"));
  EXPECT_TRUE(Contains(text, "solDesire=\"0.86666666666667\""));
  EXPECT_TRUE(Contains(text, ">84</solResVal>"));
}

TEST_F(FittedExportTest, GraphicalCriteriaWithoutAReportLeaveAnEmptyFile) {
  const std::string path = PathOf("overlay.xml");
  // Having no overlay report to write doesn't count as a failure: the command returns true and the
  // file is created.
  ASSERT_TRUE(ExportOptiGraphCriteria(1, Args("<fileName>" + path + "</fileName>")));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FittedExportTest, DesignTableShowsTheLeadingColumnsAndTheFilteredRuns) {
  const std::string path = PathOf("runs.txt");
  // Runs with A above 0: standard orders 2, 4, 6 and 8.
  ASSERT_TRUE(ExportDesignTable(
      1,
      Args("<fileName>" + path +
           "</fileName><filter><key>Factor</key><operator>&gt;</operator><value>0</value><index>1</index></filter>")));
  const std::vector<std::string> lines = Lines(ReadText(path));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Std\tID\tBlock\tGroup\tRun\tBuild Type\tSpace Type\tRow Status\tComments\tA:A\tB:B\tC:C\tY");
  std::vector<std::string> runs;
  for (const std::string& line : lines)
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') runs.push_back(line.substr(0, line.find('\t')));
  // Only lines starting with a digit are runs, which leaves out the header and the line above it;
  // the first cell is the standard order.
  EXPECT_EQ(runs, (std::vector<std::string>{"2", "4", "6", "8"}));
  // The last line is standard order 8, with A, B and C at 1 and the response 80. This ties the
  // filtered rows to their own values, not just to their numbers.
  EXPECT_TRUE(Contains(lines.back(), "\t1\t1\t1\t80"));
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(FittedExportTest, DesignIsSavedUnderTheNameWithTheDesignExtension) {
  ASSERT_TRUE(ExportDesign(1, Args("<fileName>" + PathOf("saved") + "</fileName>")));
  // The argument had no extension, so the file is looked for under the name with vqpx added.
  const std::string text = ReadText(PathOf("saved.vqpx"));
  EXPECT_TRUE(Contains(text, "<VQXXMLDoc"));
  // Read back: the eight runs with their responses.
  GetDocument().Clear();
  ASSERT_TRUE(OpenDocument(PathOf("saved.vqpx")));
  ASSERT_EQ(Design().GetRunCount(), 8);
  // The values are compared exactly, without a tolerance, so saving and opening must return the
  // same doubles.
  for (int row = 0; row < 8; ++row) EXPECT_EQ(Response(0).RunValues()[row], kFactorialY[row]) << row;
  EXPECT_TRUE(boxes.Ids().empty());
}

TEST_F(ExportCommandsTest, DtdFilesGoToTheFolder) {
  const std::string folder = PathOf("dtd");
  std::filesystem::create_directory(folder);
  // The element holds a folder and, after a comma, a word for what to write, not a file name. The
  // folder is created beforehand.
  ASSERT_TRUE(ExportDTD(1, Args("<fileName>" + folder + ",all</fileName>")));
  EXPECT_FALSE(std::filesystem::is_empty(folder));
}

// The 2^3 factorial evaluated for A + B + C: X'X = 8 I, so the model takes 3
// df, the 8 - 1 - 3 = 4 others are the residual; the two-factor interactions
// of the error model are orthogonal to the main effects, so no alias is found.
TEST_F(ExportCommandsTest, EvaluationOfTheScriptModel) {
  BuildFactorial({kFactorialY});
  const std::string path = PathOf("evaluation.txt");
  ASSERT_TRUE(ExportEvaluation(0, Args("<fileName>" + path +
                                       "</fileName><model>A+B+C</model>"
                                       "<varianceRatio>2</varianceRatio>")));
  const std::string text = ReadText(path);
  EXPECT_TRUE(Contains(text, " No aliases found for")) << text;
  const std::shared_ptr<OoEvaluationData>& evaluation = Document().GetEvaluation();
  // The model completed with the intercept became the evaluation's.
  EXPECT_EQ(*evaluation->model, OoUserModel("Intercept A B C"));
  ASSERT_NE(evaluation->GetResults(), nullptr);
  EXPECT_EQ(evaluation->GetResults()->modelDf, 3);
  EXPECT_EQ(evaluation->GetResults()->residualDf, 4);
  EXPECT_TRUE(boxes.Ids().empty());

  // As XML, under its root; a model without terms keeps the evaluated one.
  const std::string xml = PathOf("evaluation.xml");
  ASSERT_TRUE(ExportEvaluation(0, Args("<fileName>" + xml + "</fileName>")));
  EXPECT_EQ(ReadText(xml).rfind("<evaluationReport", 0), 0u) << ReadText(xml).substr(0, 200);
  EXPECT_EQ(*evaluation->model, OoUserModel("Intercept A B C"));
}

TEST_F(ExportCommandsTest, EvaluationOfASplitPlotKeepsItsVarianceRatio) {
  // B hard to change: the 2^3 in 4 whole plots of 2 runs. The ratio goes to
  // build parameter 53, which the split-plot evaluation reads.
  BuildFactorial({kFactorialY});
  // Factor positions are zero-based here, so 1 is B.
  Design().GetFactor(1)->changeClass = kChangeClassHard;
  Design().randomizationKind = kSplitPlotRuns;
  Design().dictionary->SetDesignKind(kStudyFactorial, kDesignTwoLevelFactorial, kSplitPlotRuns);
  // Group numbers are assigned after the change class and the split-plot kind have been set, and
  // the analyses are prepared again last so that they start from the regrouped design.
  AssignGroupNumbers(Design(), false);
  Design().PrepareAllAnalyses();
  const std::string path = PathOf("evaluation.txt");
  ASSERT_TRUE(ExportEvaluation(0, Args("<fileName>" + path +
                                       "</fileName><model>A+B+C</model>"
                                       "<varianceRatio>2</varianceRatio>")));
  OoValue ratio;
  ASSERT_TRUE(Design().dictionary->GetValue(DictKey::kVarianceRatio, ratio, -1));
  // The ratio is checked twice: here as stored in the design's dictionary, and below as used in
  // the results. A value that was stored but not read would pass only the first check.
  EXPECT_EQ(ratio.ToDouble(), 2.0);
  const std::shared_ptr<OoEvaluationResults>& results = Document().GetEvaluation()->GetResults();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isSplitPlot);
  EXPECT_EQ(results->groupCount, 4);
  EXPECT_EQ(results->varianceRatio, 2.0);
}

TEST_F(ExportCommandsTest, EvaluationWithoutRunsSaysSoAndLeavesNoFile) {
  // A design without runs is not evaluated, and message 157 says why.
  BuildFactorial({kFactorialY});
  // Results left from the build are cleared before the runs are removed, so the export can't fall
  // back on an earlier evaluation.
  Document().GetEvaluation()->ClearResults();
  Design().SetRunCount(0);
  const std::string path = PathOf("evaluation.xml");
  EXPECT_FALSE(ExportEvaluation(0, Args("<fileName>" + path + "</fileName><model>A+B</model>")));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{157});
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ExportCommandsTest, EvaluationOfAnEmptyStudyFails) {
  // A study without runs says so (message 157) and makes no file.
  const std::string path = PathOf("evaluation.xml");
  // Nothing is built here, so the command meets the document as the fixture cleared it; the test
  // above reaches the same message from a study whose runs were removed.
  EXPECT_FALSE(ExportEvaluation(0, Args("<fileName>" + path + "</fileName><model>A+B</model>")));
  EXPECT_EQ(boxes.Ids(), std::vector<int>{157});
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace script_test

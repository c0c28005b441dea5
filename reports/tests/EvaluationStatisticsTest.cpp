// The statistics sections of the evaluation report: degrees of freedom,
// standard errors with VIF and power, leverages, the information-matrix
// measures and the fraction-of-design-space table, over hand-made results.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/evaluation/OoEvaluationResults.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoEvaluationReport.h"
#include "foundation/export/OoStringExportStream.h"
#include "testsupport/MemoryOutput.h"

namespace {

// Holds one math preference at a test's value for as long as the object lives. The preferences are
// shared by the whole process through GetMathPrefs(), so a value left behind would change the
// tests that run later. Give the object a name: an unnamed temporary would put the old value back
// at the end of its own statement.
class MathPrefScope {
 public:
  // The old value is read in the initializer list, before the body overwrites it. Reading it in
  // the body after SetValue would save the test's own value.
  MathPrefScope(std::size_t index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  // The destructor also runs when an ASSERT returns early or an exception unwinds the test, so the
  // restore needs no call at the end. Scopes in one block are undone in reverse order, so two on
  // the same index would still end at the first saved value.
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }

 private:
  std::size_t m_index;
  OoValue m_saved;
};

// The tab-separated cells of each line.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : testsupport::SplitReportLines(text)) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    // Empty cells are kept, so a cell's index is its column: "a\t\tb" gives "a", "", "b". The
    // search restarts one past each tab.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      cells.push_back(line.substr(from, tab - from));
    // What follows the last tab is a cell too. A line without tabs becomes one cell, an empty line
    // one empty cell, and a trailing tab adds an empty last cell.
    cells.push_back(line.substr(from));
    rows.push_back(cells);
  }
  return rows;
}

// The cells of the first row whose first cell is label.
std::vector<std::string> Row(const std::string& text, const std::string& label) {
  // The comparison is exact, padding included: "Model         " of the ordinary df table and
  // "Model" of the split-plot one are different labels. A test that drops the trailing spaces gets
  // the empty result, which reads as a missing row.
  for (const auto& row : Rows(text))
    if (!row.empty() && row.front() == label) return row;
  // An absent label gives an empty vector, which the tests use to check that a row was not
  // written. Calling back() or indexing needs a row that exists.
  return {};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The texts every cell shows (numbers in their cell's own text or format),
// one after the other.
std::string ShownText(OoExportable& report) {
  OoStringExportStream stream;
  // The rectangle reaches to INT_MAX both ways so that no row or column of the report is cut off.
  // Nothing separates the cells in the result, so an expected text may span neighbouring cells, as
  // the design-space test does.
  report.Write(stream, OoRect{0, 0, INT_MAX, INT_MAX});
  return stream.GetText();
}

int CountLines(const std::string& text, const std::string& line) {
  const auto lines = testsupport::SplitReportLines(text);
  // Only whole lines count, so a line that merely contains the text adds nothing.
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The full 2^4 factorial evaluated for its main effects by hand, at basis
// standard deviation 1: X'X = 16 I, so every coefficient's standard error is
// 1/4 and every VIF 1; each leverage is the 5 columns over 16 runs, 0.3125;
// det (X'X)^-1 = 16^-5 = 9.5367431640625E-7 and its trace 5/16 = 0.3125;
// I over the cube [-1, 1]^4 = (1 + 4 x 1/3) / 16 = 0.1458333; the power of
// each main effect at signal/noise 2 with 11 residual df is that of a
// noncentral F with 1 and 11 df and noncentrality 16 x (2/2)^2 = 16:
// R pf(qf(0.95, 1, 11), 1, 11, 16, lower.tail = FALSE) = 0.9527276.
std::shared_ptr<OoEvaluationResults> FactorialResults() {
  // Each call builds a new record, so a test may change fields freely without affecting another
  // test. Fields that depend on each other must be changed together by the test, as nothing here
  // recomputes them.
  auto r = std::make_shared<OoEvaluationResults>();
  r->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  const char* names[] = {"A", "B", "C", "D"};
  for (int k = 0; k < 4; ++k) {
    // The intercept holds column 0, so the four factors take columns 1 to 4, one each. This has to
    // agree with firstModelColumn and modelColumnCount below.
    auto term = std::make_shared<OoRegressionTerm>(OoModelTerm(names[k]), k + 1, 1);
    term->stdErrors = {0.25};
    term->vif = 1.0;
    // Powers are stored in percent. The tab text writes them divided by 100, 0.9527276, while the
    // shown cell reads "95.3 %".
    term->powers = {95.27276};
    r->terms.push_back(term);
  }
  r->terms[0]->stdErrors = {0.25};
  r->isFactorialTraits = true;
  r->studyTypeName = "Factorial";
  r->modelDescription = "Main effects";
  r->factors.resize(4);
  r->layout.interceptColumn = 0;
  r->layout.firstModelColumn = 1;
  r->layout.modelColumnCount = 4;
  r->hasIntercept = true;
  r->hasSingleColumnTerm = true;
  r->hasNonCategoricFactors = true;
  r->totalModelDf = 4;
  // The counts add up: 1 for the intercept, 4 for the model and 11 for the residual make the 16
  // runs.
  r->runCount = 16;
  r->modelDf = 4;
  r->residualDf = 11;
  r->pureErrorDf = 0;
  r->subplotMeanFlag = true;
  r->powerAlpha = 0.05;
  r->powerComputed = true;
  r->snrList = {2.0};
  // The leverages sum to the number of model columns, 16 x 0.3125 = 5, and are all equal to their
  // average, so none is flagged in the unchanged record.
  r->leverage = OoFloatArray(16, 0.3125);
  for (int run = 0; run < 16; ++run) {
    r->runOrders.push_back(run);
    r->runIndexes.push_back(run);
    r->pointTypeTexts.push_back("Fact");
  }
  r->conditionNumber = r->conditionNumberWithBlocks = 1.0;
  // The determinant is held as a mantissa and a power of ten, here 9.5367431640625 and -7. The
  // record has no blocks, so each measure has the same value with and without them.
  r->detMantissa = r->detMantissaWithBlocks = 9.5367431640625;
  r->detExponent = r->detExponentWithBlocks = -7;
  r->traceInverse = r->traceInverseWithBlocks = 0.3125;
  r->integratedVariance = (1.0 + 4.0 / 3.0) / 16.0;
  r->scaledDOptimality = 1.0;
  r->annotate = false;
  return r;
}

}  // namespace

// The ordinary df table: lack of fit = residual - pure error, never below 0.
TEST(EvaluationStatistics, DegreesOfFreedomTable) {
  struct Case {
    int modelDf, residualDf, pureErrorDf;
    const char* lackOfFit;
  };
  // 16 runs less the mean: 15 = model + residual.
  const Case cases[] = {{5, 10, 4, "6"}, {5, 10, 12, "0"}};
  for (const Case& c : cases) {
    // A new record for each case keeps the df of one case out of the next.
    auto r = FactorialResults();
    r->modelDf = c.modelDf;
    r->residualDf = c.residualDf;
    r->pureErrorDf = c.pureErrorDf;
    std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
    const std::string text = testsupport::WriteTabText(*report);
    EXPECT_EQ(Row(text, "Model         "), (std::vector<std::string>{"Model         ", std::to_string(c.modelDf)}));
    EXPECT_EQ(Row(text, "Residuals   "), (std::vector<std::string>{"Residuals   ", std::to_string(c.residualDf)}));
    // The first case gives 10 - 4 = 6. The second would give 10 - 12 = -2 and has to print 0.
    EXPECT_EQ(Row(text, "  Lack of Fit"), (std::vector<std::string>{"  Lack of Fit", c.lackOfFit}));
    EXPECT_EQ(Row(text, "  Pure Error "), (std::vector<std::string>{"  Pure Error ", std::to_string(c.pureErrorDf)}));
    EXPECT_EQ(Row(text, "Corr Total   "), (std::vector<std::string>{"Corr Total   ", "15"}));
    EXPECT_TRUE(Row(text, "Blocks       ").empty());
  }
}

TEST(EvaluationStatistics, SplitPlotSubplotModelAboveItsTotalIsMarked) {
  auto r = FactorialResults();
  r->isSplitPlot = true;
  r->wholePlotModelDf = 1;
  r->wholePlotTotalDf = 3;
  r->wholePlotMeanFlag = false;
  // The subplot model has 3 df against a total of 2, which is what brings out the "+" after its
  // count. The whole-plot model, 1 df of 3, stays within its total and prints without a mark.
  r->modelDf = 3;
  r->totalDf = 2;
  r->stratumModelDf = {{0, 3}, {1, 1}};
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_TRUE(testsupport::HasLine(testsupport::SplitReportLines(text), " Whole-plot Degrees of Freedom"));
  EXPECT_EQ(Row(text, "Total (Groups)"), (std::vector<std::string>{"Total (Groups)", "3"}));
  EXPECT_EQ(Row(text, "Corr Total"), (std::vector<std::string>{"Corr Total", "2"}));
  // The whole-plot model row comes first, then the subplot one with its mark.
  std::vector<std::vector<std::string>> models;
  // Both strata label their model row "Model", and Row would return only the first, so the rows
  // are gathered here in report order.
  for (const auto& row : Rows(text))
    if (!row.empty() && row.front() == "Model") models.push_back(row);
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0][1], "1");
  EXPECT_EQ(models[1][1], "3+");
}

// The power line over the power column heads it with the line of column
// headings under it: a copy of a term's row with its headings has both.
TEST(EvaluationStatistics, ThePowerLineIsAHeadingOfTheStandardErrorTable) {
  auto r = FactorialResults();
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const auto lines = testsupport::SplitReportLines(testsupport::WriteTabText(*report));
  // -1 stands for not found, and the checks below on it keep the first match of each line. Index 0
  // could not serve, as it is a valid row.
  std::int32_t power = -1, term = -1, a = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto row = static_cast<std::int32_t>(i);
    if (power < 0 && Contains(lines[i], "Power at 5 % alpha level")) power = row;
    if (term < 0 && lines[i].starts_with("Term\t")) term = row;
    if (a < 0 && lines[i].starts_with("A\t")) a = row;
  }
  ASSERT_GE(power, 0);
  ASSERT_EQ(term, power + 1);
  ASSERT_GT(a, term);
  std::vector<std::int32_t> rows;
  // The line number in the tab text is used as the report's row number, which holds because each
  // row is written as one line. The rectangle covers the five columns of the row of A alone, its
  // far edges being exclusive.
  EXPECT_TRUE(report->GetTableHeadingRows(OoRect{0, a, 5, a + 1}, rows));
  EXPECT_EQ(rows, (std::vector<std::int32_t>{power, term}));
}

TEST(EvaluationStatistics, StandardErrorsVifAndPowerOfTheFactorial) {
  auto r = FactorialResults();
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  const char* names[] = {"A", "B", "C", "D"};
  for (const char* name : names) {
    const std::vector<std::string> row = Row(text, name);
    // The size is asserted before the cells are indexed, and a failure prints the whole report.
    // The five cells are the term, its standard error, VIF, Ri-squared and one power, as snrList
    // has one ratio.
    ASSERT_EQ(row.size(), 5u) << name << "\n" << text;
    EXPECT_EQ(row[1], "0.25");
    EXPECT_EQ(row[2], "1");
    EXPECT_EQ(row[3], "0");          // Ri-squared 1 - 1/1
    EXPECT_EQ(row[4], "0.9527276");  // p / 100
  }
  // The intercept has a standard error in the record but gets no row of its own.
  EXPECT_TRUE(Row(text, "Intercept").empty());
  const auto lines = testsupport::SplitReportLines(text);
  EXPECT_TRUE(testsupport::HasLine(lines, " [1] Basis Std. Dev. = 1.0")) << text;
  // The df note belongs to the split-plot df column only.
  EXPECT_FALSE(Contains(text, "Approximate DF used for power calculations."));
  EXPECT_EQ(Row(text, "Term"), (std::vector<std::string>{"Term", "StdErr [1]", "VIF", "Ri-Squared", "2 Std. Dev."}));
  EXPECT_TRUE(testsupport::HasLine(lines, "Delta=2, Sigma=1"));
  EXPECT_TRUE(Contains(text, "Power at 5 % alpha level to detect signal/noise ratio of"));
  EXPECT_TRUE(Contains(text, "2 Std. Dev."));

  const std::string shown = ShownText(*report);
  EXPECT_TRUE(Contains(shown, "95.3 %"));
  EXPECT_TRUE(Contains(shown, "0.0000"));  // Ri-squared in its own format

  // The leverages and the matrix measures.
  EXPECT_TRUE(Contains(text, "0.3125"));
  EXPECT_EQ(Row(text, "          Average ="), (std::vector<std::string>{"          Average =", "0.3125"}));
  EXPECT_FALSE(Contains(text, " #"));
  EXPECT_TRUE(testsupport::HasLine(lines, "          Condition Number of Coefficient Matrix = 1.000"));
  EXPECT_TRUE(Contains(text, "Determinant of (X'X)"));
  EXPECT_TRUE(Contains(text, " = 9.537E-7"));
  EXPECT_TRUE(Contains(text, " = 0.312"));  // "%5.3f" of 0.3125, rounded to even
  EXPECT_TRUE(testsupport::HasLine(lines, "          I (Cuboidal) = 0.14583"));
  EXPECT_TRUE(testsupport::HasLine(lines, "Power is evaluated over the -1 to +1 coded factor space."));
}

TEST(EvaluationStatistics, PowerIsCappedInItsTextAndShownOnATermsFirstColumn) {
  auto r = FactorialResults();
  // To one decimal 99.96 would round to "100.0 %", a certainty the report does not claim, so the
  // shown text stops at "99.9 %". The tab text keeps the real value, 0.9996.
  r->terms[1]->powers = {99.96};
  // A two-column term: its power on the first row only.
  auto wide = std::make_shared<OoRegressionTerm>(OoModelTerm("E"), 5, 2);
  wide->stdErrors = {0.5, 0.5};
  wide->powers = {60.0};
  r->terms.push_back(wide);
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_EQ(Row(text, "A").back(), "0.9996");
  const std::string shown = ShownText(*report);
  EXPECT_TRUE(Contains(shown, "99.9 %"));
  EXPECT_FALSE(Contains(shown, "100.0 %"));
  int powerCells = 0;
  // The last cell tells the row with the power apart from the term's other row: 60 percent is
  // written as 0.6.
  for (const auto& row : Rows(text))
    if (!row.empty() && row.front() == "E" && row.size() >= 4 && row.back() == "0.6") ++powerCells;
  EXPECT_EQ(powerCells, 1);
}

TEST(EvaluationStatistics, PowerNoteReplacesThePowerValuesOnce) {
  auto r = FactorialResults();
  r->powerNote = "Not defined when the residual degrees of freedom are 0.";
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_EQ(Row(text, "A").back(), r->powerNote);
  // The note takes the power cell of the first term only. Row B ends after Ri-squared and so has 4
  // cells in place of 5.
  EXPECT_EQ(Row(text, "B").size(), 4u);
}

TEST(EvaluationStatistics, LeveragesAboveTheLimitAreFlagged) {
  auto r = FactorialResults();
  // Average 0.25: with limit 2 the threshold is 0.5.
  r->leverage = OoFloatArray(16, 0.2);
  // Two runs at 0.6 and fourteen at 0.2 give 1.2 + 2.8 = 4.0, an average of 0.25. With the limit
  // of 2, 0.6 lies above the threshold of 0.5 and 0.2 below it.
  r->leverage[0] = 0.6;
  r->leverage[1] = 0.6;
  r->leverage[2] = 0.2;  // sum 4.0 over 16
  const MathPrefScope limit(OoMathPrefs::kLeverageLimit, OoValue(2.0));
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  const auto lines = testsupport::SplitReportLines(text);
  EXPECT_TRUE(testsupport::HasLine(lines, "          # Case(s) with leverage > 2.0000 *(average leverage)"));
  EXPECT_EQ(Row(text, "          Average ="), (std::vector<std::string>{"          Average =", "0.25"}));
  const std::string shown = ShownText(*report);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '#'), 2) << shown;  // the two runs
  EXPECT_TRUE(Contains(shown, "0.6 #"));
}

TEST(EvaluationStatistics, MissingLeveragesAndTheNotFullRankLines) {
  auto r = FactorialResults();
  r->leverage = OoFloatArray(16, kMissingValue);
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  std::string text = testsupport::WriteTabText(*report);
  auto lines = testsupport::SplitReportLines(text);
  EXPECT_TRUE(testsupport::HasLine(
      lines, "          The leverages could not be calculated as the 'hat' matrix is not full rank."));
  EXPECT_TRUE(Row(text, "          Average =").empty());

  r->leverage = OoFloatArray(16, 0.3125);
  // A single missing value must be left out of both the sum and the count. Taken as 0 over 16
  // runs, it would pull the average down to about 0.293.
  r->leverage[3] = kMissingValue;
  report.reset(CreateEvaluationReport(r.get()));
  text = testsupport::WriteTabText(*report);
  lines = testsupport::SplitReportLines(text);
  EXPECT_TRUE(testsupport::HasLine(
      lines, "          One or more of the leverages cannot be calculated as the 'hat' matrix is not full rank."));
  // The average of the 15 that exist.
  EXPECT_EQ(Row(text, "          Average =").back(), "0.3125");
}

TEST(EvaluationStatistics, MeasureTexts) {
  struct Case {
    double condition;
    const char* line;
  };
  const Case cases[] = {{250000.0, "          Condition Number of Coefficient Matrix =   2.50E+05"},
                        {12.5, "          Condition Number of Coefficient Matrix = 12.500"}};
  for (const Case& c : cases) {
    auto r = FactorialResults();
    // Both condition numbers are set so that the expected line does not depend on which of the two
    // the report prints.
    r->conditionNumber = r->conditionNumberWithBlocks = c.condition;
    std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
    EXPECT_TRUE(testsupport::HasLine(testsupport::SplitReportLines(testsupport::WriteTabText(*report)), c.line))
        << c.line;
  }

  auto r = FactorialResults();
  r->fds.maxValue = 0.5;
  r->fds.minValue = 0.25;
  r->fds.meanValue = 0.3;
  r->fds.gEfficiency = 85.3;
  // A missing criterion leaves the text after the equals sign blank, while the XML writes 0 in its
  // place.
  r->scaledDOptimality = kMissingValue;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const auto lines = testsupport::SplitReportLines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(testsupport::HasLine(lines, "          G Efficiency =   85.3 % "));
  EXPECT_TRUE(testsupport::HasLine(lines, "          Maximum Variance Mean =  0.500"));
  EXPECT_TRUE(testsupport::HasLine(lines, "          Scaled D-optimality Criterion = "));
  const std::string xml = testsupport::WriteXmlText(*report);
  // The value may be written as an element or as an attribute; either form passes.
  EXPECT_TRUE(Contains(xml, "gScaledDopt>0<") || Contains(xml, "gScaledDopt=\"0\"")) << xml;
}

// Over a constrained region the average is marked as the maximum is, unless it
// was integrated exactly.
TEST(EvaluationStatistics, ConstrainedRegionAverageMarkedWhenSampled) {
  for (const bool integrated : {false, true}) {
    auto r = FactorialResults();
    r->fds.spaceKind = FdsResult::kGeneralSpace;
    r->fds.maxValue = 0.5;
    r->fds.minValue = 0.25;
    r->fds.meanValue = 0.3;
    // Only the average depends on this flag. The maximum keeps its "(estimated)" mark in both
    // passes.
    r->fds.meanIntegrated = integrated;
    std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
    const auto lines = testsupport::SplitReportLines(testsupport::WriteTabText(*report));
    EXPECT_TRUE(testsupport::HasLine(lines, "          Maximum Variance Mean =  0.500 (estimated)"));
    EXPECT_TRUE(testsupport::HasLine(
        lines, std::string("          Average Variance Mean =  0.300") + (integrated ? "" : " (estimated)")))
        << integrated;
  }
}

TEST(EvaluationStatistics, FractionOfDesignSpaceRows) {
  const MathPrefScope shown(OoMathPrefs::kShowFDSTableInReport, OoValue(1));
  struct Case {
    int bins;
    std::size_t fractions;
    std::size_t differences;
    std::size_t rows;
  };
  // min(bins + 128, fractions), and never past a shorter difference curve.
  const Case cases[] = {{10, 1000, 1000, 138}, {100, 50, 50, 50}, {100, 50, 20, 20}};
  for (const Case& c : cases) {
    // This scope ends with each pass, so the bin count goes back to its old value before the next
    // case sets its own.
    const MathPrefScope bins(OoMathPrefs::kFDSBins, OoValue(c.bins));
    auto r = FactorialResults();
    r->fds.minValue = 0.5;
    r->fds.maxValue = 0.5;
    // Constant curves make all rows of the table identical, so counting one line counts the rows.
    // The cases give min(138, 1000) = 138, min(228, 50) = 50, and 20 where the difference curve
    // ends first.
    r->fds.valueLevels.assign(c.fractions, 0.5);
    r->fds.valueFractions.assign(c.fractions, 0.25);
    r->fds.differenceLevels.assign(c.differences, 0.5);
    r->fds.differenceFractions.assign(c.differences, 0.75);
    r->fds.tiMultiplier = 1.0;
    std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
    const std::string text = testsupport::WriteTabText(*report);
    // v = 0.5: sqrt(0.5), 0.5, sqrt(1.5), 1.5; sqrt(0.5) + 1; w = 0.5 the same.
    const std::string row =
        "0.25\t0.70710678118655\t0.5\t1.2247448713916\t1.5\t1.7071067811865\t0.70710678118655\t0.5\t0.75";
    EXPECT_EQ(CountLines(text, row), static_cast<int>(c.rows)) << c.bins << " " << c.fractions;
    if (c.rows == 138) {
      const std::string shownText = ShownText(*report);
      // The pieces join into one string because the shown cells follow each other without a
      // separator: fraction, sqrt(0.5), 0.5, sqrt(1.5) and 1.5, each rounded by its own format.
      EXPECT_TRUE(Contains(shownText,
                           "0.2500"
                           "0.707"
                           "0.500"
                           "1.225"
                           "1.500"))
          << shownText.substr(0, 2000);
    }
  }
}

TEST(EvaluationStatistics, MixtureWithASlackComponentShowsNoVif) {
  auto r = FactorialResults();
  r->isFactorialTraits = false;
  for (OoFactorInfo& factor : r->factors) factor.kind = kFactorMixture;
  r->slackComponent = 3;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_TRUE(testsupport::HasLine(testsupport::SplitReportLines(text), " VIF and Ri-Squared values not calculated."));
  // The terms still carry a VIF of 1, yet both the VIF and the Ri-squared columns disappear, so
  // the power moves up to the third cell.
  EXPECT_EQ(Row(text, "Term"), (std::vector<std::string>{"Term", "StdErr [1]", "2 Std. Dev."}));
  EXPECT_EQ(Row(text, "A"), (std::vector<std::string>{"A", "0.25", "0.9527276"}));
}

TEST(EvaluationStatistics, XmlStreamWritesNoNoteMarks) {
  auto r = FactorialResults();
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string xml = testsupport::WriteXmlText(*report);
  // The tab text has "[1]" in the StdErr heading and in the note under the table; the XML must
  // carry neither, but still the values.
  EXPECT_FALSE(Contains(xml, "[1]")) << xml;
  EXPECT_FALSE(Contains(xml, "Basis Std. Dev. = 1.0")) << xml;
  EXPECT_TRUE(Contains(xml, "0.9527276")) << xml;
}

TEST(EvaluationStatistics, FractionOfDesignSpaceHeader) {
  const MathPrefScope shown(OoMathPrefs::kShowFDSTableInReport, OoValue(1));
  const MathPrefScope bins(OoMathPrefs::kFDSBins, OoValue(10));
  auto r = FactorialResults();
  r->fds.spaceKind = 1;
  r->fds.radius = 1.414;
  r->fds.pointCount = 100000;
  r->fds.meanValue = 0.25;
  // One point in each curve is enough here, since only the lines above the table are checked.
  r->fds.valueLevels = r->fds.differenceLevels = {0.5};
  r->fds.valueFractions = r->fds.differenceFractions = {1.0};
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(r.get()));
  const std::string text = testsupport::WriteTabText(*report);
  EXPECT_EQ(Row(text, "Spherical "), (std::vector<std::string>{"Spherical ", "Space", "Radius = ", "1.414"}));
  EXPECT_EQ(Row(text, "Points = "), (std::vector<std::string>{"Points = ", "100000"}));
  // sqrt(0.25) = 0.5.
  EXPECT_EQ(Row(text, "Average "), (std::vector<std::string>{"Average ", "Std. Error =", "0.5"}));
  // No tolerance interval: no tolerance row.
  EXPECT_TRUE(Row(text, "  Tolerance:").empty());
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_TRUE(Contains(xml, "spaceType=\"Spherical\"")) << xml;
  // The label belongs to the text layout. In the XML the radius appears as a bare value, and the
  // kind of space as an attribute.
  EXPECT_FALSE(Contains(xml, "Radius = ")) << xml;
  EXPECT_TRUE(Contains(xml, "1.414")) << xml;
}

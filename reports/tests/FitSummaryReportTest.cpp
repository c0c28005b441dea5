// The fit summary report: its tables over a fit summary made by the analysis
// engine, and its texts and markers over records set up by hand.
#include "reports/analysis/OoFitSummaryReport.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/RichText.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

std::vector<Cells> TabRows(OoReport& report) {
  std::vector<Cells> rows;
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(report))) {
    Cells cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// The rows whose first cell is the text, in report order.
std::vector<Cells> RowsOf(const std::vector<Cells>& rows, const std::string& first) {
  std::vector<Cells> found;
  for (const Cells& row : rows)
    if (!row.empty() && row[0] == first) found.push_back(row);
  return found;
}

double Number(const Cells& row, std::size_t i) { return i < row.size() ? std::stod(row[i]) : kMissingValue; }

std::string Cell(const Cells& row, std::size_t i) { return i < row.size() ? row[i] : std::string(); }

// The 3^2 design in coded A, B (A fastest) with two more centre points, the
// response of the ANOVA report tests, and its fit summary.
class FitSummaryOfAnAnalysis : public ::testing::Test {
 protected:
  void Compute() {
    testsupport::DesignBuilder(m_design)
        .Study(kStudyResponseSurface)
        .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
        .Blocks(1)
        .Build();
    OoResponse& r = *m_design.GetResponse(0);
    r.name = "Yield";
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    ASSERT_TRUE(m_analysis->ComputeFitSummary());
    m_report = CreateFitSummaryReport(m_analysis->GetFitSummary().get());
  }

  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::unique_ptr<OoFitSummaryReport> m_report;
};

}  // namespace

// Every number is R's, from nested least-squares fits of the data:
//   A <- c(-1,0,1,-1,0,1,-1,0,1,0,0); B <- c(-1,-1,-1,0,0,0,1,1,1,0,0)
//   y <- c(45.2,48.1,46.0,49.3,53.0,50.2,46.8,49.9,47.1,52.4,53.5)
//   f0 <- lm(y ~ 1); f1 <- lm(y ~ A + B); f2 <- update(f1, ~ . + A:B)
//   f3 <- update(f2, ~ . + I(A^2) + I(B^2))
//   anova(f0, f1); anova(f1, f2); anova(f2, f3)   # each step over the larger model's residual
//   pe <- 2 * var(c(53.0, 52.4, 53.5))            # pure error 0.60667 on 2
//   lof <- deviance(f) - pe on df.residual(f) - 2; pf((lof / df) / (pe / 2), df, 2, lower.tail = FALSE)
//   summary(f)$sigma, $r.squared, $adj.r.squared; PRESS = sum((resid(f) / (1 - hatvalues(f)))^2)
//   predicted R^2 = 1 - PRESS / sum((y - mean(y))^2); mean vs total 11 * mean(y)^2.
TEST_F(FitSummaryOfAnAnalysis, TablesOfTheReferenceDesign) {
  Compute();
  const std::vector<Cells> rows = TabRows(*m_report);
  EXPECT_EQ(rows[0], (Cells{"Response", "1", "Yield", "Transform:", "None"}));

  const struct {
    const char* source;
    double ss;
    int df;
    double f, p;
  } sequential[] = {{"Mean vs Total", 26656.56818, 1, kMissingValue, kMissingValue},
                    {"Linear vs Mean", 4.04167, 2, 0.2066, 0.8175},
                    {"2FI vs Linear", 0.06250, 1, 0.0056, 0.9425},
                    {"Quadratic vs 2FI", 77.30998, 2, 222.75, 1.298e-05}};
  for (const auto& e : sequential) {
    const std::vector<Cells> found = RowsOf(rows, e.source);
    ASSERT_EQ(found.size(), 1u) << e.source;
    const Cells& row = found[0];
    EXPECT_NEAR(Number(row, 1), e.ss, 5e-5) << e.source;
    EXPECT_EQ(Cell(row, 2), std::to_string(e.df)) << e.source;
    EXPECT_NEAR(Number(row, 3), e.ss / e.df, 5e-5) << e.source;
    if (IsMissing(e.f)) continue;
    EXPECT_NEAR(Number(row, 4), e.f, 5e-3 * e.f) << e.source;
    EXPECT_NEAR(Number(row, 5), e.p, 1e-3 * e.p) << e.source;
  }
  // The quadratic step is the suggested model of this design.
  EXPECT_EQ(Cell(RowsOf(rows, "Quadratic vs 2FI")[0], 6), "Suggested");

  // Lack of fit: the residual of each model less the pure error.
  const struct {
    const char* source;
    double ss;
    int df;
    double f, p;
  } lackOfFit[] = {{"Linear", 77.63348, 6, 42.656, 0.0231},
                   {"2FI", 77.57098, 5, 51.146, 0.0193},
                   {"Quadratic", 0.26101, 3, 0.2868, 0.8350}};
  for (const auto& e : lackOfFit) {
    // The order's rows: summary, lack of fit, model summary.
    const std::vector<Cells> found = RowsOf(rows, e.source);
    ASSERT_EQ(found.size(), 3u) << e.source;
    const Cells& row = found[1];
    EXPECT_NEAR(Number(row, 1), e.ss, 5e-5) << e.source;
    EXPECT_EQ(Cell(row, 2), std::to_string(e.df)) << e.source;
    EXPECT_NEAR(Number(row, 4), e.f, 5e-4 * e.f) << e.source;
    EXPECT_NEAR(Number(row, 5), e.p, 5e-5) << e.source;
    // The summary repeats the lack-of-fit p-value.
    EXPECT_NEAR(Number(found[0], 2), e.p, 5e-5) << e.source;
  }
  const Cells pure = RowsOf(rows, "Pure Error")[0];
  EXPECT_NEAR(Number(pure, 1), 0.60667, 5e-6);
  EXPECT_EQ(Cell(pure, 2), "2");

  const struct {
    const char* source;
    double sd, r2, adjusted, predicted, press;
  } statistics[] = {{"Linear", 3.12730, 0.04912, -0.18860, -0.92352, 158.270},
                    {"2FI", 3.34189, 0.04988, -0.35732, -3.63869, 381.680},
                    {"Quadratic", 0.41658, 0.98945, 0.97891, 0.95998, 3.29258}};
  for (const auto& e : statistics) {
    const Cells row = RowsOf(rows, e.source)[2];
    EXPECT_NEAR(Number(row, 1), e.sd, 5e-6) << e.source;
    EXPECT_NEAR(Number(row, 2), e.r2, 5e-6) << e.source;
    EXPECT_NEAR(Number(row, 3), e.adjusted, 5e-6) << e.source;
    EXPECT_NEAR(Number(row, 4), e.predicted, 5e-6) << e.source;
    EXPECT_NEAR(Number(row, 5), e.press, 5e-4) << e.source;
    // The summary shows the same adjusted and predicted R-squared.
    const Cells summary = RowsOf(rows, e.source)[0];
    EXPECT_NEAR(Number(summary, 3), e.adjusted, 5e-6) << e.source;
    EXPECT_NEAR(Number(summary, 4), e.predicted, 5e-6) << e.source;
  }
  EXPECT_EQ(Cell(RowsOf(rows, "Quadratic")[2], 6), "Suggested");

  // The tables and their notes, with the style codes dropped by the text file.
  for (const char* title : {" Summary (detailed tables shown below)", " Sequential Model Sum of Squares [Type I]",
                            " Lack of Fit Tests", " Model Summary Statistics"})
    EXPECT_EQ(RowsOf(rows, title).size(), 1u) << title;
  EXPECT_EQ(
      RowsOf(rows, "\" \"\"Lack of Fit Tests\"\": Want the selected model to have insignificant lack-of-fit.\"").size(),
      1u);
  EXPECT_TRUE(m_shown.Ids().empty());
}

// The p-value texts of a report shown with its formats, and the XML root.
TEST_F(FitSummaryOfAnAnalysis, PValueTextsAndXmlRoot) {
  Compute();
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(testsupport::WriteXmlText(*m_report).c_str()));
  EXPECT_STREQ(xml.document_element().name(), "fitSummaryReport");
  const pugi::xml_node step = xml.select_node("//residRow[@residSource='2FI vs Linear']").node();
  ASSERT_TRUE(step);
  EXPECT_NEAR(step.attribute("residSS").as_double(), 0.0625, 1e-9);
  EXPECT_EQ(step.attribute("residDF").as_int(), 1);
  EXPECT_NEAR(step.attribute("residProbGtF").as_double(), 0.9425, 5e-5);

  // The cells carry FormatPValue texts: "< 0.0001" below 1e-4, four decimals else.
  const OoFitSummaryResults& r = *m_analysis->GetFitSummary();
  OoSumSquares residual = r.correctedTotal;
  for (int i = 0; i <= 2; ++i) residual.Subtract(r.rows[static_cast<std::size_t>(i)].sequential);
  const OoSumSquares& quadratic = r.rows[2].sequential;
  const OoFTest test = MakeFTest(quadratic.ss / quadratic.df, residual.ss / residual.df, quadratic.df, residual.df);
  EXPECT_EQ(test.FormatPValue(), "< 0.0001");
}

namespace {

// A fit summary of the reference design set up by hand: the Linear, 2FI and
// Quadratic steps and totals of the test above (R values), the quadratic
// suggested, all rows of full rank.
OoFitSummaryResults ReferenceRecord(bool pureError) {
  OoFitSummaryResults r;
  r.correctedTotal = OoSumSquares(82.2818181818, 10);
  r.meanSS = OoSumSquares(26656.5681818, 1);
  r.total = OoSumSquares(26738.85, 11);
  r.pureError = pureError ? OoSumSquares(0.6066666667, 2) : OoSumSquares(0.0, 0);
  r.studyType = kStudyResponseSurface;
  const OoSumSquares linear(4.0416666667, 2);
  const OoSumSquares twoFactor(0.0625, 1);
  const OoSumSquares quadratic(77.3099760766, 2);
  OoSumSquares below;
  const double press[] = {158.270407, 381.679506, 3.292578};
  const char* names[] = {"Linear", "2FI", "Quadratic"};
  const OoSumSquares steps[] = {linear, twoFactor, quadratic};
  for (int i = 0; i < 3; ++i) {
    r.AddRow(steps[i], below, press[i], names[i], {i + 1, 0, 0})->leveragesValid = true;
    below.Add(steps[i]);
  }
  r.lastUsableRow = 2;
  r.bestByAdjusted = 2;
  r.bestByPredicted = 2;
  return r;
}

std::vector<Cells> RowsOfReport(const OoFitSummaryResults& results) {
  OoFitSummaryReport report(&results);
  return TabRows(report);
}

}  // namespace

TEST(FitSummaryReport, WithoutPureErrorNoLackOfFitTable) {
  const OoFitSummaryResults r = ReferenceRecord(false);
  const std::vector<Cells> rows = RowsOfReport(r);
  EXPECT_TRUE(RowsOf(rows, " Lack of Fit Tests").empty());
  EXPECT_TRUE(RowsOf(rows, "Pure Error").empty());
  // The summary keeps an empty lack-of-fit cell before the R-squared values.
  const Cells summary = RowsOf(rows, "Linear")[0];
  EXPECT_NEAR(Number(summary, 1), 0.8175, 5e-5);
  EXPECT_EQ(Cell(summary, 2), "");
  EXPECT_NEAR(Number(summary, 3), -0.18860, 5e-6);
  // Linear, 2FI and Quadratic appear in the summary and model statistics only.
  EXPECT_EQ(RowsOf(rows, "Quadratic").size(), 2u);
}

TEST(FitSummaryReport, WithoutSuggestionTheMeanIsSuggested) {
  OoFitSummaryResults r = ReferenceRecord(true);
  r.bestByAdjusted = -1;
  r.bestByPredicted = -1;
  const std::vector<Cells> rows = RowsOfReport(r);
  const Cells mean = RowsOf(rows, "Mean vs Total")[0];
  EXPECT_EQ(mean.size(), 7u);
  EXPECT_EQ(Cell(mean, 6), "Suggested");
  // The summary's mean row: F = 26656.568 / (82.28182 / 10) on (1, 10), p far below 1e-4.
  const std::vector<Cells> summary = RowsOf(rows, "Mean");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_LT(Number(summary[0], 1), 1e-4);
  EXPECT_EQ(Cell(summary[0], 5), "Suggested");
  for (const Cells& row : RowsOf(rows, "Quadratic")) EXPECT_EQ(std::count(row.begin(), row.end(), "Suggested"), 0);

  // One suggestion alone: the mean is still marked in the sequential table, the
  // summary has no mean row.
  r.bestByAdjusted = 2;
  const std::vector<Cells> one = RowsOfReport(r);
  EXPECT_EQ(Cell(RowsOf(one, "Mean vs Total")[0], 6), "Suggested");
  EXPECT_TRUE(RowsOf(one, "Mean").empty());
}

TEST(FitSummaryReport, ModelTooLargeInEveryTable) {
  OoFitSummaryResults r = ReferenceRecord(true);
  r.rows[2].sequential.ss = kMissingValue;
  const std::vector<Cells> rows = RowsOfReport(r);
  const std::vector<Cells> quadratic = RowsOf(rows, "Quadratic");
  ASSERT_EQ(quadratic.size(), 4u);
  for (const Cells& row : quadratic) EXPECT_EQ(row, (Cells{"Quadratic", " Not Calculated as Model is Too Large."}));
}

TEST(FitSummaryReport, RankWarningAndUndefinedPress) {
  OoFitSummaryResults r = ReferenceRecord(true);
  r.rows[1].leveragesValid = false;
  r.rows[1].press = kMissingValue;
  const std::vector<std::string> lines =
      testsupport::SplitReportLines(testsupport::WriteTabText(*std::make_unique<OoFitSummaryReport>(&r)));
  EXPECT_TRUE(testsupport::HasLine(lines, " *** WARNING:"));
  EXPECT_TRUE(
      testsupport::HasLine(lines, std::string(29, ' ') + "Do not select the model[s] highlighted in red below."));
  EXPECT_TRUE(testsupport::HasLine(
      lines, std::string(29, ' ') + "The 'hat' matrix X(X'X)^-1X' for these models is not full rank,"));
  EXPECT_TRUE(testsupport::HasLine(lines, "+ Case(s) with leverage of 1.0000: PRESS statistic not defined"));
  std::vector<Cells> rows = RowsOfReport(r);
  const Cells statistics = RowsOf(rows, "2FI")[2];
  EXPECT_EQ(Cell(statistics, 4), "");
  EXPECT_EQ(Cell(statistics, 5), "+");
}

TEST(FitSummaryReport, NoRowsWriteNothing) {
  const OoFitSummaryResults empty;
  OoFitSummaryReport report(&empty);
  EXPECT_EQ(testsupport::WriteTabText(report), "");
}

namespace {

// A mixture-process record of 2 x 2 combinations, the mixture part Mean or
// Linear, the process part Mean or 2FI (the process fastest).
OoFitSummaryResults CombinedRecord() {
  OoFitSummaryResults r;
  r.mixtureProcess = true;
  r.correctedTotal = OoSumSquares(10.0, 7);
  r.partStrides = {2, 1};
  const char* parts[][2] = {{"Mean", "Mean"}, {"Mean", "2FI"}, {"Linear", "Mean"}, {"Linear", "2FI"}};
  const OoSumSquares models[] = {{0.0, 0}, {1.0, 1}, {6.0, 2}, {8.0, 3}};
  for (int i = 0; i < 4; ++i) {
    OoFitSummaryRow* row =
        r.AddRow(models[i], OoSumSquares(), 1.0, std::string(parts[i][0]) + " x " + parts[i][1], {0, 0, 0});
    row->partNames = {parts[i][0], parts[i][1]};
    row->leveragesValid = true;
    r.partTests[static_cast<std::size_t>(i)] = {OoFTest(), OoFTest()};
  }
  // Linear x 2FI: the process step F = 2 / (2 / 4) on (1, 4): p = 0.1161 (R: pf(4, 1, 4, lower.tail = FALSE)).
  r.partTests[3][1] = OoFTest(4.0, 1, 4.0);
  r.lastUsableRow = 3;
  r.bestByAdjusted = 3;
  r.bestByPredicted = 3;
  return r;
}

}  // namespace

TEST(FitSummaryReport, CombinedTableOfAMixtureProcessDesign) {
  const OoFitSummaryResults r = CombinedRecord();
  const std::vector<Cells> rows = RowsOfReport(r);
  EXPECT_EQ(RowsOf(rows, "   Combined Model Mixture Process Fit Summary Table ").size(), 1u);
  EXPECT_EQ(RowsOf(rows, "    Suggested Model[s] ")[0], (Cells{"    Suggested Model[s] ", "", "", "Mix", "Process"}));
  // Abbreviated orders; 2FI stays as it is and adds nothing to the legend.
  EXPECT_EQ(RowsOf(rows, "   M = Mean     L = Linear     ").size(), 1u);
  std::vector<Cells> combinations;
  for (const Cells& row : rows)
    if (row.size() >= 2 && (row[0] == "M" || row[0] == "L")) combinations.push_back(row);
  // The four rows and, before the block where the process returns to Mean, the reference row M M.
  ASSERT_EQ(combinations.size(), 5u);
  EXPECT_EQ(combinations[0][1], "M");
  EXPECT_EQ(combinations[1][1], "2FI");
  EXPECT_EQ(combinations[2], (Cells{"M", "M"}));
  EXPECT_EQ(combinations[3][0], "L");
  // No pure error: the p-values, then adjusted and predicted R-squared, no lack-of-fit column.
  const Cells& last = combinations[4];
  EXPECT_EQ(Cell(last, 1), "2FI");
  EXPECT_EQ(Cell(last, 2), "");
  EXPECT_NEAR(Number(last, 3), 0.1161, 5e-5);
  // Adjusted R^2 = 1 - (2 / 4) / (10 / 7) = 0.65; predicted 1 - 1 / 10.
  EXPECT_NEAR(Number(last, 4), 0.65, 1e-12);
  EXPECT_NEAR(Number(last, 5), 0.9, 1e-12);
  EXPECT_EQ(Cell(last, 6), "Suggested");
  // Row 0 shows no statistics.
  EXPECT_EQ(combinations[0].size(), 2u);
  const std::string text = testsupport::WriteTabText(*std::make_unique<OoFitSummaryReport>(&r));
  EXPECT_EQ(text.find("Lack of Fit"), std::string::npos);
  EXPECT_NE(text.find("Prob>F values are for Mix, Process."), std::string::npos);
  EXPECT_NE(text.find("both Mixture and Process and the model is not aliased."), std::string::npos);
}

TEST(FitSummaryReport, CombinedAliasedRowsAndMissingMap) {
  OoFitSummaryResults r = CombinedRecord();
  r.rows[3].aliased = true;
  OoFitSummaryReport report(&r);
  EXPECT_TRUE(report.IsCombinedModelAliased());
  const std::vector<Cells> rows = TabRows(report);
  EXPECT_EQ(RowsOf(rows, "* The combined model is aliased").size(), 1u);
  // Where texts are shown, the aliased row's p-values are marked.
  testsupport::MemoryOutput out;
  {
    OoHTMLStream html(&out.memory, false, true);
    report.Write(html, OoRect{0, 0, 2147483647, 2147483647});
  }
  EXPECT_NE(out.Text().find("* 0.1161"), std::string::npos);

  // A mixture-mixture design whose analysis names no mixture group has no parts.
  r.multipleMixtures = true;
  r.mixtureProcess = false;
  OoFitSummaryReport mixtures(&r);
  try {
    testsupport::WriteTabText(mixtures);
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Couldn't find combined model map.");
  }
}

// A mixture ladder with a Special Quartic step (no pure error), worked by
// hand: corrected total 100 on 20 df; steps Linear 40/2, Quadratic 20/3,
// Special Cubic 10/1, Cubic 5/3, Special Quartic 25/3, Quartic 8/3. The
// quartic model holds Linear, Quadratic, Special Quartic and Quartic, so
// Quartic vs Cubic = 25 + 8 - 10 - 5 = 18 on 2 df against the quartic's
// residual 100 - 40 - 20 - 25 - 8 = 7 on 9 df: F = 11.5714, p 0.003252
// (R: pf(9 / (7 / 9), 2, 9, lower.tail = FALSE)). Sp Quartic vs Quadratic:
// 25/3 over the residual 15 on 12 df, p 0.006714; Quartic vs Sp Quartic: 8/3
// over 7/9, p 0.065795.
TEST(FitSummaryReport, SpecialQuarticRows) {
  OoFitSummaryResults r;
  r.correctedTotal = OoSumSquares(100.0, 20);
  r.meanSS = OoSumSquares(500.0, 1);
  r.total = OoSumSquares(600.0, 21);
  r.studyType = kStudyMixture;
  const char* names[] = {"Linear", "Quadratic", "Special Cubic", "Cubic", "Special Quartic", "Quartic"};
  const OoSumSquares steps[] = {{40, 2}, {20, 3}, {10, 1}, {5, 3}, {25, 3}, {8, 3}};
  for (int i = 0; i < 6; ++i) r.AddRow(steps[i], OoSumSquares(), 1.0, names[i], {i + 1, 0, 0})->leveragesValid = true;
  r.lastUsableRow = 5;
  const std::vector<Cells> rows = RowsOfReport(r);

  std::vector<std::string> sources;
  bool inSequential = false;
  for (const Cells& row : rows) {
    if (!row.empty() && row[0] == " Sequential Model Sum of Squares [Type I]") inSequential = true;
    if (!row.empty() && row[0] == " Model Summary Statistics") inSequential = false;
    if (inSequential && (row.empty() || row.size() >= 3)) sources.push_back(row.empty() ? "" : row[0]);
  }
  const std::vector<std::string> expected = {"",
                                             "Source",
                                             "Mean vs Total",
                                             "Linear vs Mean",
                                             "Quadratic vs Linear",
                                             "",
                                             "Sp Cubic vs Quadratic",
                                             "Cubic vs Sp Cubic",
                                             "Quartic vs Cubic",
                                             "Residual",
                                             "",
                                             "Sp Quartic vs Quadratic",
                                             "Quartic vs Sp Quartic",
                                             "Residual",
                                             "Total"};
  // The sequential rows up to the notes.
  ASSERT_GE(sources.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(sources.begin(), sources.begin() + expected.size()), expected);

  const std::vector<Cells> quartic = RowsOf(rows, "Quartic vs Cubic");
  // The summary's row, then the sequential one.
  ASSERT_EQ(quartic.size(), 2u);
  EXPECT_NEAR(Number(quartic[0], 1), 0.003252, 5e-7);
  EXPECT_NEAR(Number(quartic[1], 1), 18.0, 1e-12);
  EXPECT_EQ(Cell(quartic[1], 2), "2");
  EXPECT_NEAR(Number(quartic[1], 4), 9.0 / (7.0 / 9.0), 1e-9);
  EXPECT_NEAR(Number(quartic[1], 5), 0.003252, 5e-7);
  for (const Cells& row : RowsOf(rows, "Sp Quartic vs Quadratic")) {
    const std::size_t p = row.size() >= 6 ? 5 : 1;
    EXPECT_NEAR(Number(row, p), 0.006714, 5e-7);
  }
  const std::vector<Cells> last = RowsOf(rows, "Quartic vs Sp Quartic");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_NEAR(Number(last[1], 5), 0.065795, 5e-7);
  // The summary's extra row repeats that test.
  EXPECT_NEAR(Number(last[0], 1), 0.065795, 5e-7);
  // A mixture study names its coding.
  EXPECT_EQ(RowsOf(rows, " *** Mixture Component Coding is " + CodingName(0) + ". ***").size(), 1u);
}

// The design's own reduced model A B A^2 B^2 of the reference design, from
// R's lm(y ~ A + B + I(A^2) + I(B^2)): model 81.35164274 on 4 df, p
// 5.72987e-06; lack of fit 0.32350877 on 4 against the pure error, p 0.879040;
// adjusted R^2 0.981159; PRESS 2.465292, predicted R^2 0.970038.
TEST(FitSummaryReport, RecommendedDesignModelRow) {
  OoFitSummaryResults r = ReferenceRecord(true);
  OoFitSummaryRow& design = r.SetDesignModelRow(OoSumSquares(81.35164274, 4), 2.465292, "Reduced Quadratic", {2, 0, 0});
  ASSERT_TRUE(r.ScoreDesignModelRow());
  r.designModelRecommended = true;
  EXPECT_NEAR(design.adjustedRSquared, 0.981159, 5e-7);
  const std::vector<Cells> rows = RowsOfReport(r);
  const Cells header = RowsOf(rows, "")[0];
  EXPECT_EQ(Cell(header, 1), "Model");
  const std::vector<Cells> found = RowsOf(rows, "Design Model");
  ASSERT_EQ(found.size(), 1u);
  const Cells& row = found[0];
  ASSERT_EQ(row.size(), 6u);
  EXPECT_NEAR(Number(row, 1), 5.72987e-06, 5e-11);
  EXPECT_NEAR(Number(row, 2), 0.879040, 5e-7);
  EXPECT_NEAR(Number(row, 3), 0.981159, 5e-7);
  EXPECT_NEAR(Number(row, 4), 0.970038, 5e-7);
  EXPECT_EQ(row[5], "Recommended");
  EXPECT_EQ(RowsOf(rows, " *** Design Model is recommended over Suggested Models ***").size(), 1u);
}

// The diagnostics report over the case statistics of the reduced 2^4
// filtration-rate model A, C, D, AC, AD (16 runs, every leverage 6/16 = 0.375,
// residual df 10).
#include "reports/analysis/OoDiagnosticsReport.h"

#include "analysis/response/OoCaseDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <armadillo>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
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

// The case rows: ten cells whose first is a run number.
std::vector<Cells> CaseRows(const std::vector<Cells>& rows) {
  std::vector<Cells> cases;
  for (const Cells& row : rows)
    if (row.size() == 10 && !row[0].empty() && std::isdigit(static_cast<unsigned char>(row[0][0])))
      cases.push_back(row);
  return cases;
}

// The case statistics by their textbook formulas, from the least-squares fit
// of y on the coded model columns: r = e / (s sqrt(1 - h)), t = r sqrt((n - p
// - 1) / (n - p - r^2)), D = r^2 h / ((1 - h) p), DFFITS = t sqrt(h / (1 - h)).
OoCaseDiagnostics FiltrationDiagnostics(double dffitsLimit) {
  const double y[] = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};
  arma::mat x(16, 6);
  arma::vec response(16);
  for (int run = 0; run < 16; ++run) {
    const double a = (run & 1) ? 1 : -1, c = (run & 4) ? 1 : -1, d = (run & 8) ? 1 : -1;
    x.row(run) = arma::rowvec{1, a, c, d, a * c, a * d};
    response(run) = y[run];
  }
  const arma::vec beta = arma::solve(x, response);
  const arma::vec e = response - x * beta;
  const arma::vec h = arma::diagvec(x * arma::inv(x.t() * x) * x.t());
  const double n = 16, p = 6, s = std::sqrt(arma::dot(e, e) / (n - p));
  OoCaseDiagnostics diagnostics;
  for (int i = 0; i < 16; ++i) {
    const double r = e(i) / (s * std::sqrt(1 - h(i)));
    const double t = r * std::sqrt((n - p - 1) / (n - p - r * r));
    diagnostics.actual.push_back(y[i]);
    diagnostics.predicted.push_back(y[i] - e(i));
    diagnostics.residuals.push_back(e(i));
    diagnostics.leverage.push_back(h(i));
    diagnostics.internallyStudentized.push_back(r);
    diagnostics.externallyStudentized.push_back(t);
    diagnostics.cooksDistance.push_back(r * r * h(i) / ((1 - h(i)) * p));
    diagnostics.dffits.push_back(t * std::sqrt(h(i) / (1 - h(i))));
    diagnostics.runOrders.push_back(i);
    diagnostics.observationOrder.push_back(i);
    diagnostics.caseIndex.push_back(i);
  }
  diagnostics.cooksDistanceLimit = 0.95436;  // median of F(6, 10)
  diagnostics.dffitsLimit = dffitsLimit;
  diagnostics.residualDf = 10;
  return diagnostics;
}

OoDiagnosticsReport::Settings FiltrationSettings() {
  OoDiagnosticsReport::Settings settings;
  settings.responseIndex = 0;
  settings.responseName = "Filtration Rate";
  settings.residual = OoSumSquares(195.125, 10);
  return settings;
}

bool HasText(const std::vector<Cells>& rows, const std::string& text) {
  for (const Cells& row : rows)
    if (!row.empty() && row[0] == text) return true;
  return false;
}

}  // namespace

TEST(OoDiagnosticsReport, FiltrationLimitsAndMarks) {
  OoCaseDiagnostics diagnostics = FiltrationDiagnostics(1.8371);
  OoDiagnosticsReport report(&diagnostics, nullptr, FiltrationSettings());
  std::vector<Cells> rows = TabRows(report);
  // t = qt(1 - 0.05 / 16 / 2, 9) = 3.9969 and the leverage factor 2: nothing
  // exceeds a limit, so no note is printed.
  for (const Cells& row : rows) EXPECT_TRUE(row.empty() || row[0].rfind(" [", 0) != 0) << row[0];
  const std::vector<Cells> cases = CaseRows(rows);
  ASSERT_EQ(cases.size(), 16u);
  EXPECT_EQ(cases[0][0], "1");
  EXPECT_EQ(cases[0][4], "0.375");
  EXPECT_EQ(cases[0][5], "-0.358");  // -0.35794
  EXPECT_EQ(cases[0][6], "-0.342");  // -0.34177
  EXPECT_EQ(cases[0][7], "0.013");   // 0.012812
  EXPECT_EQ(cases[0][8], "-0.265");  // -0.26473
  EXPECT_EQ(cases[0][9], "1");
  for (const Cells& c : cases)
    for (const std::string& cell : c) EXPECT_EQ(cell.find('['), std::string::npos) << cell;

  // With h = 1.2247 runs 5, 7 and 14 exceed the DFFITS limit.
  diagnostics.dffitsLimit = 1.2247;
  rows = TabRows(report);
  int marked = 0;
  for (const Cells& c : CaseRows(rows))
    if (c[8].find(" [1]") != std::string::npos) {
      ++marked;
      EXPECT_TRUE(c[0] == "5" || c[0] == "7" || c[0] == "14") << c[0];
    }
  EXPECT_EQ(marked, 3);
  EXPECT_TRUE(HasText(rows, " [1] Exceeds limits."));
}

TEST(OoDiagnosticsReport, FootnoteTextsOfTheLimits) {
  OoCaseDiagnostics diagnostics = FiltrationDiagnostics(1.8371);
  diagnostics.leverage[2] = 1.0;               // a run of leverage 1: footnote 5, and above 2 x average
  diagnostics.externallyStudentized[3] = 4.5;  // above t = 3.9969
  OoDiagnosticsReport report(&diagnostics, nullptr, FiltrationSettings());
  const std::vector<Cells> rows = TabRows(report);
  EXPECT_TRUE(HasText(rows, " [1] Observation with leverage > 2.00 *(average leverage)."));
  EXPECT_TRUE(HasText(rows,
                      " [2] Case(s) with leverage of 1.0000: Student Residuals, Cooks Distance & External "
                      "Stud. Residuals undefined."));
  EXPECT_TRUE(HasText(rows, " [3] Observation with |External Stud. Residuals| > 4.00"));
  const std::vector<Cells> cases = CaseRows(rows);
  EXPECT_EQ(cases[2][4], "1.000 [1,2]");
  EXPECT_EQ(cases[3][6], "4.500 [3]");
}

TEST(OoDiagnosticsReport, OverSpecifiedModelAndRowHighlight) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(16).Build();
  OoCaseDiagnostics diagnostics = FiltrationDiagnostics(1.8371);
  diagnostics.internallyStudentized.clear();
  OoDiagnosticsReport report(&diagnostics, &design, FiltrationSettings());
  const std::vector<Cells> rows = TabRows(report);
  EXPECT_TRUE(HasText(rows, "Diagnostic graphs cannot be created because the model is over-specified."));
  EXPECT_EQ(report.GetFirstCaseRow(), 10);
  EXPECT_FALSE(report.SetRowHighlight(9, true));
  EXPECT_TRUE(report.SetRowHighlight(10, true));
  EXPECT_TRUE(design.IsRunHighlighted(0, -1));
  EXPECT_FALSE(report.SetRowHighlight(26, true));
}

TEST(OoDiagnosticsReport, XmlCasesWithoutMarks) {
  OoCaseDiagnostics diagnostics = FiltrationDiagnostics(1.2247);
  OoDiagnosticsReport report(&diagnostics, nullptr, FiltrationSettings());
  const std::string xml = testsupport::WriteXmlText(report);
  EXPECT_NE(xml.find("<diagnosticsReport"), std::string::npos);
  EXPECT_NE(xml.find("reportType=\"Detailed\""), std::string::npos);
  EXPECT_NE(xml.find("<diagnosticsHeader"), std::string::npos);
  EXPECT_NE(xml.find("<case "), std::string::npos);
  EXPECT_EQ(xml.find("[1]"), std::string::npos);
  EXPECT_EQ(xml.find("Exceeds limits."), std::string::npos);
}

// ---------------------------------------------------------------- a report of a real analysis

namespace {

// A response analysed by Analyze, with the case diagnostics of its fits made
// as the diagnostics view makes them.
class DiagnosticsReportOfAnAnalysis : public ::testing::Test {
 protected:
  void SetUp() override { m_savedAdjusted = GetMathPrefs().GetValue(OoMathPrefs::kUseAdjustedModel); }
  void TearDown() override { GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, m_savedAdjusted); }

  void Analyze(const std::vector<std::vector<double>>& rows, const std::vector<double>& y, const char* model,
               bool curvature) {
    m_analysis.reset();
    m_design = std::make_unique<OoDesign>();
    testsupport::DesignBuilder(*m_design)
        .Study(kStudyFactorial)
        .Rows(rows)
        .Responses(1)
        .ResponseValues(0, y)
        .Blocks(1)
        .Build();
    OoResponse& r = *m_design->GetResponse(0);
    r.name = "Filtration Rate";
    r.curvature = curvature;
    r.SetAnalysisTraits(*m_design->MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel(model));
    m_design->PrepareAllAnalyses();
    m_analysis = std::make_shared<OoAnalysisData>(m_design.get(), 0);
    m_analysis->Analyze(true);
    m_analysis->SetCaseDiagnostics(false, std::make_unique<OoCaseDiagnostics>(*m_analysis, false));
    if (m_analysis->GetAlternativeAnovaResults() != nullptr)
      m_analysis->SetCaseDiagnostics(true, std::make_unique<OoCaseDiagnostics>(*m_analysis, true));
  }

  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  OoValue m_savedAdjusted;
  std::unique_ptr<OoDesign> m_design;
  std::shared_ptr<OoAnalysisData> m_analysis;
};

}  // namespace

// The reduced 2^4 filtration model fitted by the analysis engine. In R:
//   d <- expand.grid(A=c(-1,1), B=c(-1,1), C=c(-1,1), D=c(-1,1))
//   y <- c(45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96)
//   f <- lm(y ~ A + C + D + A:C + A:D, data = d)
//   cbind(fitted(f), resid(f), hatvalues(f), rstandard(f), rstudent(f), cooks.distance(f), dffits(f))
// run 1: 46.25, -1.25, 0.375, -0.35794273, -0.34177078, 0.01281230, -0.26473451;
// run 14: 92.375, -6.375, 0.375, -1.82550792, -2.12091267, 0.33324792, -1.64285189.
// Nothing reaches a limit: |rstudent| < qt(1 - 0.05 / 16 / 2, 9) = 3.9969,
// |DFFITS| < 3 sqrt(6 / 16) = 1.8371. Box-Cox over seq(-3, 3, 0.2): with
// cv(l) the log residual sum of squares of the normalized transform (see
// OoCaseDiagnosticsTest.cpp), the curve stays below its grid minimum +
// qchisq(0.95, 1) / 10 between uniroot's -2.2746 and 1.3098 and is least at
// optimize's -0.5361: to hundredths -2.27, 1.31 and -0.54, so lambda 1 (no
// transformation) is inside the interval.
TEST_F(DiagnosticsReportOfAnAnalysis, FiltrationCasesAndBoxCox) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 16; ++r)
    rows.push_back({r & 1 ? 1.0 : -1.0, r & 2 ? 1.0 : -1.0, r & 4 ? 1.0 : -1.0, r & 8 ? 1.0 : -1.0});
  Analyze(rows, {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96}, "Intercept A C D AC AD", false);
  const std::unique_ptr<OoDiagnosticsReport> report =
      CreateDiagnosticsReport(m_analysis, m_design.get(), OoFloatRange(), false);
  ASSERT_NE(report, nullptr);
  const std::vector<Cells> rowsOut = TabRows(*report);
  ASSERT_FALSE(rowsOut.empty());
  EXPECT_EQ(rowsOut[0], (Cells{"Response", "1", "Filtration Rate", "", "", "Transform:", "None"}));
  const std::vector<Cells> cases = CaseRows(rowsOut);
  ASSERT_EQ(cases.size(), 16u);
  EXPECT_EQ(cases[0], (Cells{"1", "45", "46.25", "-1.25", "0.375", "-0.358", "-0.342", "0.013", "-0.265", "1"}));
  EXPECT_EQ(cases[13], (Cells{"14", "86", "92.375", "-6.375", "0.375", "-1.826", "-2.121", "0.333", "-1.643", "14"}));
  for (const Cells& c : cases)
    for (const std::string& cell : c) EXPECT_EQ(cell.find('['), std::string::npos) << cell;
  EXPECT_TRUE(HasText(rowsOut, "Constant"));
  const Cells boxCox = {"0", "-2.27", "1.31", "-0.54", "None"};
  EXPECT_NE(std::find(rowsOut.begin(), rowsOut.end(), boxCox), rowsOut.end());
}

// A 2^2 factorial, y = 3, 5, 7, 9, with three centre runs 6.5, 7, 7.5, fitted
// both ways. The curvature choice shows the fit of the other curvature
// setting, whose centre runs are predicted by the centre-point coefficient
// when it is the adjusted fit. In R, with C the centre-run indicator:
//   y <- c(3,5,7,9,6.5,7,7.5); A <- c(-1,1,-1,1,0,0,0); B <- c(-1,-1,1,1,0,0,0)
//   C <- c(0,0,0,0,1,1,1); fitted(lm(y ~ A + B + C))[5]   # 7
//   fitted(lm(y ~ A + B))[5]                             # 6.4285714 = mean(y)
TEST_F(DiagnosticsReportOfAnAnalysis, CurvatureChoiceShowsTheOtherFit) {
  const std::vector<std::vector<double>> rows = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}};
  for (const int adjusted : {0, 1}) {
    for (const bool choice : {false, true}) {
      SCOPED_TRACE(testing::Message() << "preference " << adjusted << ", choice " << choice);
      GetMathPrefs().SetValue(OoMathPrefs::kUseAdjustedModel, OoValue(adjusted));
      Analyze(rows, {3, 5, 7, 9, 6.5, 7, 7.5}, "Intercept A B", true);
      ASSERT_NE(m_analysis->GetAlternativeAnovaResults(), nullptr);
      const std::unique_ptr<OoDiagnosticsReport> report =
          CreateDiagnosticsReport(m_analysis, m_design.get(), OoFloatRange(), choice);
      ASSERT_NE(report, nullptr);
      const std::vector<Cells> out = TabRows(*report);
      const std::vector<Cells> cases = CaseRows(out);
      ASSERT_EQ(cases.size(), 7u);
      const bool adjustedShown = choice != (adjusted != 0);
      EXPECT_NEAR(std::stod(cases[4][2]), adjustedShown ? 7.0 : 6.4285714286, 1e-9);
      EXPECT_EQ(HasText(out, " [1] Predicted values of center points include center point coefficient."),
                adjustedShown);
      EXPECT_EQ(out[0][2], "Filtration Rate (adjusted)");
    }
  }
}

// Leverages that cannot be calculated on a mixture design: the warning above
// the cases ends on the mixture hints, a slack model suggested or a change of
// model or slack component.
TEST(OoDiagnosticsReport, TheLeverageWarningOfAMixtureEndsOnItsHints) {
  const std::string indent(15, ' ');
  struct Case {
    bool slackNote;
    std::vector<std::string> hints;
  };
  const Case cases[] = {
      {true, {indent + "A slack model is suggested as it may have a full rank 'hat' matrix."}},
      {false,
       {indent + "Changing the model back to Scheffe or changing the slack Component ",
        indent + "may result in a full rank 'hat' matrix."}},
  };
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1).Responses(1).Runs(16).Build();
  for (const Case& c : cases) {
    OoCaseDiagnostics diagnostics = FiltrationDiagnostics(1.8371);
    diagnostics.leverage[2] = kMissingValue;
    OoDiagnosticsReport::Settings settings = FiltrationSettings();
    settings.slackNote = c.slackNote;
    OoDiagnosticsReport report(&diagnostics, &design, settings);
    const std::vector<Cells> rows = TabRows(report);
    std::vector<std::string> expected = {indent + "as the 'hat' matrix is not full rank.",
                                         indent + "The numerical ANOVA results for this model are not reliable.",
                                         indent + "Please select another model."};
    expected.insert(expected.end(), c.hints.begin(), c.hints.end());
    expected.push_back(indent + "Check your Mixture constraints.");
    expected.push_back(indent + "Highly constrained Component[s] may result in a poorly conditioned 'hat' matrix.");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].empty() || rows[i][0] != " *** WARNING:  One or more of the leverages cannot be calculated") continue;
      for (std::size_t j = i + 1; j < rows.size() && lines.size() < expected.size(); ++j)
        lines.push_back(rows[j].empty() ? std::string() : rows[j][0]);
      break;
    }
    EXPECT_EQ(lines, expected) << c.slackNote;
  }
}

// The ANOVA report: title, ANOVA table, error rows, curvature summary and fit
// statistics, as the tab-delimited export writes them.
#include "reports/analysis/OoBasicAnovaReport.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/response/OoTransform.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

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

// The first row whose first cell is the text; empty when none.
Cells RowOf(const std::vector<Cells>& rows, const std::string& first) {
  for (const Cells& row : rows)
    if (!row.empty() && row[0] == first) return row;
  return {};
}

bool HasRow(const std::vector<Cells>& rows, const std::string& first) { return !RowOf(rows, first).empty(); }

double Number(const Cells& row, std::size_t i) { return i < row.size() ? std::stod(row[i]) : kMissingValue; }

std::shared_ptr<OoRegressionTerm> Term(const char* text, double ss, int columns = 1) {
  auto term = std::make_shared<OoRegressionTerm>(OoModelTerm(text), 0, columns);
  term->ss = OoSumSquares(ss, columns);
  return term;
}

// The 3^2 design with two centre points, y = 45.2, 48.1, 46.0, 49.3, 53.0,
// 50.2, 46.8, 49.9, 47.1, 52.4, 53.5, fitted with the quadratic model. The
// sums of squares are R's (lm; drop1 for the Type III terms):
//   Model 81.41414 on 5, A 0.66667, B 3.375, AB 0.0625, A^2 22.16449,
//   B^2 34.82949, residual 0.86768 on 5, pure error 0.60667 on 2, corrected
//   total 82.28182 on 10, mean 49.22727, R^2 0.98945, adjusted 0.97891,
//   PRESS 3.29258.
std::shared_ptr<AnovaResults> QuadraticResults(const OoDesign& design) {
  auto r = std::make_shared<AnovaResults>();
  r->responseId = design.GetResponse(0)->index;
  r->responseName = "Yield";
  r->studyTypeText = "Response Surface";
  r->modelText = "Quadratic";
  r->ssType = 3;
  r->model = OoSumSquares(81.41414, 5);
  r->residual = OoSumSquares(0.86768, 5);
  r->pureError = OoSumSquares(0.60667, 2);
  r->correctedTotal = OoSumSquares(82.28182, 10);
  r->mean = 49.22727;
  r->rSquared = 0.98945;
  r->adjustedRSquared = 0.97891;
  r->press = 3.29258;
  r->adequatePrecision = 25.5;
  r->modelMatrixShape.interceptColumn = 0;
  r->anovaRows = {Term("Intercept", kMissingValue),
                  Term("A", 0.66667),
                  Term("B", 3.375),
                  Term("AB", 0.0625),
                  Term("A^2", 22.16449),
                  Term("B^2", 34.82949)};
  r->anovaRows[0]->term = OoModelTerm::OfKind(kTermIntercept);
  return r;
}

class QuadraticReport : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fastest, then the two centre points.
    testsupport::DesignBuilder(design)
        .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
        .Build();
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    design.PrepareAnalysis(design.GetResponse(0)->index);
  }
  OoDesign design;
};

}  // namespace

TEST_F(QuadraticReport, AnovaTableAndFitStatistics) {
  auto report = CreateAnovaReport(QuadraticResults(design), &design, nullptr);
  const std::vector<Cells> rows = TabRows(*report);
  EXPECT_TRUE(HasRow(rows, "        ANOVA for Response Surface Quadratic model"));
  EXPECT_TRUE(HasRow(rows, "Analysis of variance table [Partial sum of squares - Type III]"));
  const Cells response = RowOf(rows, "Response");
  ASSERT_GE(response.size(), 3u);
  EXPECT_EQ(response[1], "1");
  EXPECT_EQ(response[2], "Yield");

  // Model: MS 81.41414 / 5 = 16.28283, F = 16.28283 / (0.86768 / 5) = 93.830.
  const Cells model = RowOf(rows, "Model");
  ASSERT_GE(model.size(), 6u);
  EXPECT_NEAR(Number(model, 1), 81.41414, 1e-9);
  EXPECT_EQ(model[2], "5");
  EXPECT_NEAR(Number(model, 3), 16.282828, 1e-6);
  EXPECT_NEAR(Number(model, 4), 93.830, 1e-3);
  EXPECT_LT(Number(model, 5), 1e-4);  // shown "< 0.0001"
  // Terms, with F and p from R: A 3.8417 0.1073; B 19.449 0.0070; AB 0.3602
  // 0.5746; A^2 127.72; B^2 200.71 (pf(F, 1, 5, lower.tail = FALSE)).
  const struct {
    const char* name;
    double ss, f, p;
  } terms[] = {{"  A", 0.66667, 3.8417, 0.1073},
               {"  B", 3.375, 19.449, 0.0070},
               {"  AB", 0.0625, 0.3602, 0.5746},
               {"  A^2", 22.16449, 127.72, kMissingValue},  // the power as markup, shown plain here
               {"  B^2", 34.82949, 200.71, kMissingValue}};
  for (const auto& t : terms) {
    const Cells row = RowOf(rows, t.name);
    ASSERT_GE(row.size(), 6u) << t.name;
    EXPECT_NEAR(Number(row, 1), t.ss, 1e-9) << t.name;
    EXPECT_EQ(row[2], "1") << t.name;
    EXPECT_NEAR(Number(row, 4), t.f, t.f * 2e-4) << t.name;  // R's values to 5 digits
    if (!IsMissing(t.p)) {
      EXPECT_NEAR(Number(row, 5), t.p, 1e-4) << t.name;
    }
  }
  // Lack of fit 0.86768 - 0.60667 = 0.26101 on 3: F 0.2868, p 0.8350.
  const Cells lack = RowOf(rows, "Lack of Fit");
  ASSERT_GE(lack.size(), 6u);
  EXPECT_NEAR(Number(lack, 1), 0.26101, 1e-9);
  EXPECT_EQ(lack[2], "3");
  EXPECT_NEAR(Number(lack, 4), 0.2868, 1e-4);
  EXPECT_NEAR(Number(lack, 5), 0.8350, 1e-4);
  EXPECT_EQ(RowOf(rows, "Residual")[2], "5");
  EXPECT_EQ(RowOf(rows, "Pure Error")[2], "2");
  EXPECT_EQ(RowOf(rows, "Cor Total")[2], "10");
  EXPECT_FALSE(HasRow(rows, "  These rows were ignored for this analysis."));

  // s = sqrt(0.86768 / 5) = 0.41658; C.V. % = 100 s / 49.22727 = 0.84623;
  // Pred R^2 = 1 - 3.29258 / (0.86768 + 81.41414) = 0.95998.
  const Cells sd = RowOf(rows, "Std. Dev.");
  ASSERT_GE(sd.size(), 5u);
  EXPECT_NEAR(Number(sd, 1), 0.41658, 1e-5);
  EXPECT_EQ(sd[3], "R-Squared");
  EXPECT_NEAR(Number(RowOf(rows, "C.V. %"), 1), 0.84623, 1e-5);
  EXPECT_NEAR(Number(RowOf(rows, "C.V. %"), 4), 0.95998, 1e-5);
  EXPECT_NEAR(Number(RowOf(rows, "PRESS"), 1), 3.29258, 1e-9);
  EXPECT_FALSE(HasRow(rows, "-2 Log Likelihood"));  // no likelihood: four rows
}

TEST_F(QuadraticReport, UnreplicatedAndPureErrorOnlyResiduals) {
  auto results = QuadraticResults(design);
  results->pureError = OoSumSquares(0, 0);
  results->press = kMissingValue;
  auto report = CreateAnovaReport(results, &design, nullptr);
  std::vector<Cells> rows = TabRows(*report);
  EXPECT_TRUE(HasRow(rows, "Residual"));
  EXPECT_FALSE(HasRow(rows, "Lack of Fit"));
  EXPECT_FALSE(HasRow(rows, "Pure Error"));
  EXPECT_EQ(RowOf(rows, "C.V. %")[4], "N/A");
  EXPECT_EQ(RowOf(rows, "PRESS")[1], "N/A");
  EXPECT_TRUE(HasRow(rows, " Case(s) with leverage of 1.0000: Pred R-Squared and PRESS statistic not defined"));

  auto pureOnly = QuadraticResults(design);
  pureOnly->pureError = pureOnly->residual;
  rows = TabRows(*CreateAnovaReport(pureOnly, &design, nullptr));
  EXPECT_TRUE(HasRow(rows, "Pure Error"));
  EXPECT_FALSE(HasRow(rows, "Residual"));
  EXPECT_FALSE(HasRow(rows, "Lack of Fit"));
}

TEST_F(QuadraticReport, LikelihoodRowsAndFilledPValues) {
  auto results = QuadraticResults(design);
  // Normal log-likelihood of the fit: -n/2 (log(2 pi RSS/n) + 1), n = 11;
  // k = 1 + 5 = 6: BIC = k log(n) - 2 lnL, AICc = 2k - 2 lnL + 2k(k+1)/(n-k-1).
  const double n = 11, k = 6, rss = 0.86768;
  const double lnL = -n / 2 * (std::log(2 * M_PI * rss / n) + 1);
  results->logLikelihood = lnL;
  auto report = CreateAnovaReport(results, &design, nullptr);
  // Without regression data the missing p-values come from the sums of squares.
  EXPECT_NEAR(results->anovaRows[1]->pValue, 0.1073, 1e-4);
  const std::vector<Cells> rows = TabRows(*report);
  const Cells likelihood = RowOf(rows, "-2 Log Likelihood");
  ASSERT_GE(likelihood.size(), 5u);
  EXPECT_NEAR(Number(likelihood, 1), -2 * lnL, 1e-9);
  EXPECT_NEAR(Number(likelihood, 4), k * std::log(n) - 2 * lnL, 1e-9);
  const Cells aicc = RowOf(rows, "");
  bool found = false;
  for (const Cells& row : rows)
    if (row.size() == 5 && row[3] == "AICc") {
      found = true;
      EXPECT_NEAR(Number(row, 4), 2 * k - 2 * lnL + 2 * k * (k + 1) / (n - k - 1), 1e-9);
    }
  EXPECT_TRUE(found);
}

TEST(SimpleSampleReport, MeanAndStatisticsWithoutModelRow) {
  OoDesign design;
  testsupport::DesignBuilder(design).Responses(1).Runs(4).Build();
  auto results = std::make_shared<AnovaResults>();
  results->responseId = design.GetResponse(0)->index;
  results->responseName = "Y";
  // y = 2, 4, 6, 8: mean 5, corrected total 20 on 3, s = sqrt(20/3).
  results->residual = OoSumSquares(20, 3);
  results->correctedTotal = OoSumSquares(20, 3);
  results->mean = 5;
  results->press = 35.5556;
  const std::vector<Cells> rows = TabRows(*CreateSimpleSampleReport(results, &design));
  EXPECT_TRUE(HasRow(rows, "        ANOVA for simple sample"));
  EXPECT_TRUE(HasRow(rows, "Analysis of variance table"));
  EXPECT_FALSE(HasRow(rows, "Model"));
  EXPECT_FALSE(HasRow(rows, "Cor Total"));
  const Cells sd = RowOf(rows, "Std. Dev.");
  ASSERT_GE(sd.size(), 5u);
  EXPECT_NEAR(Number(sd, 1), std::sqrt(20.0 / 3), 1e-12);
  EXPECT_EQ(sd[3], "Mean");
  EXPECT_NEAR(Number(RowOf(rows, "C.V. %"), 1), 100 * std::sqrt(20.0 / 3) / 5, 1e-9);
}

TEST(MixtureModelName, GroupsJoinedByTheirKinds) {
  EXPECT_EQ(MixtureModelName({}), "Linear Mixture");
  OoMixtureGroup linear, mean, equality;
  linear.modelOrder = 2;
  mean.modelOrder = 0;
  equality.totalIsFactor = true;
  EXPECT_EQ(MixtureModelName({linear, linear}), "Linear x Linear Mixture");
  EXPECT_EQ(MixtureModelName({linear, equality, mean}), "Linear x Mean Mixture");
}

TEST_F(QuadraticReport, CurvatureSummaryOnlyWithResidualDf) {
  auto used = QuadraticResults(design);
  auto other = QuadraticResults(design);
  const std::vector<Cells> rows = TabRows(*CreateAnovaReport(used, &design, other));
  EXPECT_TRUE(HasRow(rows, "ANOVA Summary"));
  EXPECT_TRUE(HasRow(rows, "Model Summary"));

  used->residual = OoSumSquares(0, 0);
  other->residual = OoSumSquares(0, 0);
  const std::vector<Cells> none = TabRows(*CreateAnovaReport(used, &design, other));
  EXPECT_FALSE(HasRow(none, "ANOVA Summary"));
}

TEST(AnovaReportHeader, IgnoredRunsWrapPast85Characters) {
  // 30 of 40 runs ignored: " 1," ... " 23," makes 87 characters, then the
  // continuation starts with 19 blanks and the last run has no comma.
  OoDesign design;
  std::vector<std::vector<double>> rows;
  for (int run = 0; run < 40; ++run) rows.push_back({run % 2 ? 1.0 : -1.0, run % 4 < 2 ? 1.0 : -1.0});
  testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, std::vector<double>(40, 1.0)).Build();
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  OoResponse* response = design.GetResponse(0);
  for (int run = 0; run < 30; ++run) response->IgnoreRun(run);
  design.PrepareAnalysis(response->index);
  auto results = std::make_shared<AnovaResults>();
  results->responseId = response->index;
  const std::vector<std::string> lines =
      testsupport::SplitReportLines(testsupport::WriteTabText(*CreateAnovaReport(results, &design, nullptr)));
  EXPECT_TRUE(testsupport::HasLine(lines, "  These rows were ignored for this analysis."));
  EXPECT_TRUE(testsupport::HasLine(
      lines, "     1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,"));
  EXPECT_TRUE(testsupport::HasLine(lines, std::string(19, ' ') + " 24, 25, 26, 27, 28, 29, 30"));
}

TEST_F(QuadraticReport, CoefficientsWithIntervalsAndVif) {
  // R: confint(lm(y ~ A + B + A:B + I(A^2) + I(B^2))), df 5, t = 2.570582;
  // VIF = 1 / (1 - R^2_j) of the model columns.
  auto results = QuadraticResults(design);
  const struct {
    double c, e, vif;
  } fitted[] = {
      {52.86316, 0.21370, kMissingValue}, {0.33333, 0.17007, 1},      {0.75, 0.17007, 1}, {-0.125, 0.20829, 1},
      {-2.95789, 0.26173, 1.0766},        {-3.70789, 0.26173, 1.0766}};
  for (std::size_t i = 0; i < 6; ++i) {
    results->anovaRows[i]->SetCoefficient(0, fitted[i].c);
    results->anovaRows[i]->stdErrors[0] = fitted[i].e;
    results->anovaRows[i]->vif = fitted[i].vif;
  }
  const std::vector<Cells> rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  bool headers = false;
  for (const Cells& row : rows)
    if (row.size() >= 6 && row[1] == "Coefficient" && row[4] == "95% CI" && row[5] == "95% CI") headers = true;
  EXPECT_TRUE(headers);
  const Cells factorRow = RowOf(rows, "Factor");
  ASSERT_GE(factorRow.size(), 7u);
  EXPECT_EQ(factorRow[6], "VIF");
  const struct {
    const char* name;
    double low, high;
  } intervals[] = {{"Intercept", 52.31383, 53.41249}, {"A", -0.10384, 0.77050},    {"B", 0.31283, 1.18717},
                   {"AB", -0.66042, 0.41042},         {"A^2", -3.63068, -2.28511}, {"B^2", -4.38068, -3.03511}};
  for (std::size_t i = 0; i < 6; ++i) {
    const Cells row = RowOf(rows, intervals[i].name);
    ASSERT_GE(row.size(), 6u) << intervals[i].name;
    EXPECT_NEAR(Number(row, 1), fitted[i].c, 1e-9);
    EXPECT_EQ(row[2], "1");
    EXPECT_NEAR(Number(row, 4), intervals[i].low, 1e-4) << intervals[i].name;
    EXPECT_NEAR(Number(row, 5), intervals[i].high, 1e-4) << intervals[i].name;
  }
  EXPECT_NEAR(Number(RowOf(rows, "A^2"), 6), 1.0766, 1e-9);
  EXPECT_EQ(RowOf(rows, "Intercept").size(), 6u);  // no VIF for the intercept
}

TEST(AnovaReportTreatmentMeans, PairwiseDifferencesAgainstPooledError) {
  // Levels (20, 22), (25, 27, 26), (18, 17, 19): means 21, 26, 18; MSE 6 / 5 =
  // 1.2. R: pooled-SD t tests without adjustment:
  //   1 vs 2: d -5, SE sqrt((1/2 + 1/3) 1.2) = 1, t -5, p 0.0041;
  //   1 vs 3: 3, 1, 3, 0.0301; 2 vs 3: 8, sqrt(0.8) = 0.894427, 8.9443, 0.0003.
  OoDesign design;
  testsupport::DesignBuilder(design).Categoric(1, 3).Responses(1).Runs(8).Build();
  auto results = std::make_shared<AnovaResults>();
  results->responseId = design.GetResponse(0)->index;
  results->residual = OoSumSquares(6, 5);
  results->treatments = {2, 3, 3};
  results->treatmentMeans = OoFloatArray{21, 26, 18};
  results->treatmentStdErrors = OoFloatArray{std::sqrt(0.6), std::sqrt(0.4), std::sqrt(0.4)};
  results->anovaRows = {Term("A", 10, 2)};
  const std::vector<Cells> rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  const struct {
    const char* pair;
    double d, e, t, p;
  } want[] = {
      {"  1 vs  2", -5, 1, -5, 0.0041}, {"  1 vs  3", 3, 1, 3, 0.0301}, {"  2 vs  3", 8, 0.894427, 8.9443, 0.0003}};
  for (const auto& w : want) {
    const Cells row = RowOf(rows, w.pair);
    ASSERT_GE(row.size(), 6u) << w.pair;
    EXPECT_NEAR(Number(row, 1), w.d, 1e-12);
    EXPECT_EQ(row[2], "5");
    EXPECT_NEAR(Number(row, 3), w.e, 1e-6);
    EXPECT_NEAR(Number(row, 4), w.t, 1e-4);
    EXPECT_NEAR(Number(row, 5), w.p, 1e-4);
  }
  EXPECT_FALSE(HasRow(rows, " Final Equation in Terms of Coded Factors:"));
}

TEST_F(QuadraticReport, CodedAndActualEquations) {
  auto results = QuadraticResults(design);
  const OoModelSpace space(&design);
  const OoUserModel model("Intercept A B AB A^2 B^2");
  results->fittedEquation =
      OoAnovaTableData(OoFloatArray{52.86316, 0.33333, 0.75, -0.125, -2.95789, -3.70789}, model, space);
  results->hierarchical = 1;
  std::vector<Cells> rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  EXPECT_TRUE(HasRow(rows, " Final Equation in Terms of Coded Factors:"));
  EXPECT_TRUE(HasRow(rows, " Final Equation in Terms of Actual Factors:"));
  bool squareRow = false, interceptRow = false, responseRow = false;
  for (const Cells& row : rows) {
    if (row.size() == 3 && row[0].empty() && row[2] == " * A^2") squareRow = Number(row, 1) == -2.95789;
    if (row.size() == 2 && row[0].empty() && Number(row, 1) == 52.86316) interceptRow = true;
    if (row.size() == 3 && row[0].empty() && row[1] == "Yield" && row[2] == " =") responseRow = true;
  }
  EXPECT_TRUE(squareRow);
  EXPECT_TRUE(interceptRow);  // the intercept has no term text
  EXPECT_TRUE(responseRow);

  // A model that is not hierarchical has no actual equation.
  results->hierarchical = 0;
  rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  EXPECT_TRUE(HasRow(rows, " Not available, because this model is not hierarchical."));
  // An aliased model fitted in coded units has none either.
  results->hierarchical = 1;
  results->aliasedTerm = 1;
  rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  EXPECT_TRUE(HasRow(rows, " Not available for aliased models."));
  EXPECT_TRUE(HasRow(rows, "                        W A R N I N G                       "));
}

TEST(AnovaReportMixture, PiepelEffectsWithTestsAndEmptyDirectionsLeftOut) {
  // Three components, a linear Scheffe model (no intercept, no slack): only the
  // Piepel direction holds values. Gradient 1.5 with standard error 0.5 on 4
  // df: t = 3, p = 1 - t (t^2 + 6) / (t^2 + 4)^(3/2) = 0.039942 (the t
  // distribution with 4 df in closed form). Component A sits at 1 in reals,
  // so its gradients are left empty while its effect stays.
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1).Responses(1).Runs(6).Build();
  auto results = std::make_shared<AnovaResults>();
  results->responseId = design.GetResponse(0)->index;
  results->residual = OoSumSquares(4, 4);
  results->anovaRows = {Term("A", 1), Term("B", 1), Term("C", 1)};
  results->componentEffects = {OoFloatArray(), OoFloatArray{3, -4, 1}, OoFloatArray()};
  results->componentSlopes = {OoFloatArray(), OoFloatArray{1.5, -2, 1.5}, OoFloatArray()};
  results->componentEffectStdErrors = {OoFloatArray(), OoFloatArray{0.5, 0.5, 0.5}, OoFloatArray()};
  results->pseudoSlopes = {OoFloatArray(), OoFloatArray{1, 2, 3}, OoFloatArray()};
  results->componentEffectsBasePoint = OoFloatArray{1, 0, 0};
  auto report = CreateAnovaReport(results, &design, nullptr);
  const std::vector<std::string> labels = report->GetFactorLabels();
  const std::vector<Cells> rows = TabRows(*report);
  EXPECT_TRUE(HasRow(rows, "  Constraint Region Bounded Component Effects for Piepel Direction"));
  EXPECT_FALSE(HasRow(rows, "  Constraint Region Bounded Component Effects for Cox Direction"));
  EXPECT_FALSE(HasRow(rows, "  Constraint Region Bounded Component Effects for Orthogonal Direction"));
  EXPECT_TRUE(HasRow(rows, " Base Point in Terms of Pseudo Components:"));

  Cells c;
  for (const Cells& row : rows)
    if (row.size() == 7 && row[0] == labels[2]) c = row;
  ASSERT_EQ(c.size(), 7u);
  EXPECT_DOUBLE_EQ(Number(c, 1), 1.5);
  EXPECT_DOUBLE_EQ(Number(c, 2), 1);
  EXPECT_DOUBLE_EQ(Number(c, 3), 0.5);
  EXPECT_NEAR(Number(c, 4), 3, 1e-12);
  EXPECT_NEAR(Number(c, 5), 0.039942, 1e-6);
  EXPECT_DOUBLE_EQ(Number(c, 6), 3);  // gradient in pseudo units

  Cells a;
  for (const Cells& row : rows)
    if (row.size() >= 3 && row[0] == labels[0] && row[2] == "3") a = row;
  ASSERT_GE(a.size(), 3u);
  EXPECT_EQ(a[1], "");  // at 1 in reals: no gradient
}

// ---------------------------------------------------------------- a report of a real analysis

namespace {

// The 3^2 design with two more centre points of the tests above, factors
// Temperature and Time, fitted with the quadratic model by the analysis
// engine (Type III), its response optionally transformed.
class AnovaReportOfAnAnalysis : public ::testing::Test {
 protected:
  void Analyze(const OoTransform& transform = OoTransform()) {
    testsupport::DesignBuilder(m_design)
        .Study(kStudyResponseSurface)
        .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
        .Blocks(1)
        .Build();
    m_design.GetFactor(0)->name = "Temperature";
    m_design.GetFactor(1)->name = "Time";
    OoResponse& r = *m_design.GetResponse(0);
    r.name = "Yield";
    r.SetTransform(transform);
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel("Intercept A B AB A^2 B^2"));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->Analyze(true);
    m_report = CreateAnovaReport(m_analysis->GetAnovaResults(), &m_design, m_analysis->GetAlternativeAnovaResults());
  }
  // The report row of the line that follows the first line equal to title by offset.
  int RowAfter(const std::string& title, int offset) {
    const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*m_report));
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == title) return static_cast<int>(i) + offset;
    return -1;
  }

  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::unique_ptr<OoAnovaReport> m_report;
};

}  // namespace

// Every number below is R's, from
//   A <- c(-1,0,1,-1,0,1,-1,0,1,0,0); B <- c(-1,-1,-1,0,0,0,1,1,1,0,0)
//   y <- c(45.2,48.1,46.0,49.3,53.0,50.2,46.8,49.9,47.1,52.4,53.5)
//   f <- lm(y ~ A + B + A:B + I(A^2) + I(B^2))
//   anova(lm(y ~ 1), f)                      # Model 81.414143 on 5, F 93.830180, p 6.1335e-05
//   drop1(f, scope = ~ ., test = "F")        # the Type III rows
//   summary(f); confint(f)                   # coefficients, standard errors, intervals
//   pe <- 2 * var(c(53.0, 52.4, 53.5))      # pure error 0.6066667 on 2
//   lof <- deviance(f) - pe; pf((lof / 3) / (pe / 2), 3, 2, lower.tail = FALSE)
//   sum((resid(f) / (1 - hatvalues(f)))^2)   # PRESS
// and, for the likelihood rows, the normal log-likelihood with the variance
// estimate RSS / 5: l <- -11/2 log(2 pi) - 11/2 log(RSS / 5) - 5 / 2, k = 6:
// -2 l = 5.9515176, BIC = 6 log(11) - 2 l = 20.338889, AICc = 12 - 2 l + 84 / 4 = 38.951518.
TEST_F(AnovaReportOfAnAnalysis, QuadraticFittedByTheAnalysisEngine) {
  Analyze();
  const std::vector<Cells> rows = TabRows(*m_report);
  EXPECT_TRUE(HasRow(rows, "        ANOVA for Response Surface Quadratic model"));
  EXPECT_TRUE(HasRow(rows, "Analysis of variance table [Partial sum of squares - Type III]"));
  EXPECT_EQ(RowOf(rows, "Response"), (Cells{"Response", "1", "Yield"}));

  const struct {
    const char* source;
    double ss;
    int df;
    double f, p;
  } table[] = {{"Model", 81.414142743, 5, 93.830180182, 6.133492313e-05},
               {"  A-Temperature", 0.666666667, 1, 3.841682252, 0.1072850716},
               {"  B-Time", 3.375, 1, 19.448516403, 0.006956266642},
               {"  AB", 0.0625, 1, 0.360157711, 0.5745793044},
               {"  A^2", 22.164491228, 1, 127.723398878, 9.481332336e-05},
               {"  B^2", 34.829491228, 1, 200.705757469, 3.154971451e-05},
               {"Lack of Fit", 0.261008772, 3, 0.286822828, 0.8350141490}};
  for (const auto& t : table) {
    const Cells row = RowOf(rows, t.source);
    ASSERT_EQ(row.size(), 6u) << t.source;
    EXPECT_NEAR(Number(row, 1), t.ss, 1e-8) << t.source;
    EXPECT_EQ(row[2], std::to_string(t.df)) << t.source;
    EXPECT_NEAR(Number(row, 3), t.ss / t.df, 1e-8) << t.source;
    EXPECT_NEAR(Number(row, 4), t.f, 1e-6 * t.f) << t.source;
    EXPECT_NEAR(Number(row, 5), t.p, 1e-6 * t.p) << t.source;
  }
  const struct {
    const char* source;
    double ss;
    int df;
  } errors[] = {{"Residual", 0.867675439, 5}, {"Pure Error", 0.606666667, 2}, {"Cor Total", 82.281818182, 10}};
  for (const auto& e : errors) {
    const Cells row = RowOf(rows, e.source);
    ASSERT_GE(row.size(), 3u) << e.source;
    EXPECT_NEAR(Number(row, 1), e.ss, 1e-8) << e.source;
    EXPECT_EQ(row[2], std::to_string(e.df)) << e.source;
  }

  // s = sqrt(RSS / 5); C.V. % = 100 s / mean(y); Pred R^2 = 1 - PRESS / 82.281818.
  const struct {
    const char* left;
    double leftValue;
    const char* right;
    double rightValue;
  } statistics[] = {{"Std. Dev.", 0.4165754286, "R-Squared", 0.9894548339},
                    {"Mean", 49.227272727, "Adj R-Squared", 0.9789096678},
                    {"C.V. %", 0.8462289408, "Pred R-Squared", 0.9599841317},
                    {"PRESS", 3.292578401, "Adeq Precision", 25.593474672},
                    {"-2 Log Likelihood", 5.951517611, "BIC", 20.338889248}};
  for (const auto& s : statistics) {
    const Cells row = RowOf(rows, s.left);
    ASSERT_EQ(row.size(), 5u) << s.left;
    EXPECT_NEAR(Number(row, 1), s.leftValue, 1e-8) << s.left;
    EXPECT_EQ(row[3], s.right);
    EXPECT_NEAR(Number(row, 4), s.rightValue, 1e-8) << s.right;
  }
  bool aicc = false;
  for (const Cells& row : rows)
    if (row.size() == 5 && row[3] == "AICc") aicc = std::fabs(Number(row, 4) - 38.951517611) < 1e-8;
  EXPECT_TRUE(aicc);

  // Coefficients, standard errors, 95% intervals (t 2.570582 on 5 df) and VIFs
  // 1 / (1 - R^2) of each column on the others.
  const struct {
    const char* term;
    double c, e, low, high, vif;
  } coefficients[] = {{"Intercept", 52.863157895, 0.213698686, 52.313827935, 53.412487855, kMissingValue},
                      {"A-Temperature", 0.333333333, 0.170066207, -0.103835768, 0.770502435, 1.0},
                      {"B-Time", 0.75, 0.170066207, 0.312830899, 1.187169101, 1.0},
                      {"AB", -0.125, 0.208287714, -0.660420615, 0.410420615, 1.0},
                      {"A^2", -2.957894737, 0.261726370, -3.630683788, -2.285105685, 1.0765550239},
                      {"B^2", -3.707894737, 0.261726370, -4.380683788, -3.035105685, 1.0765550239}};
  for (const auto& c : coefficients) {
    const Cells row = RowOf(rows, c.term);
    ASSERT_EQ(row.size(), IsMissing(c.vif) ? 6u : 7u) << c.term;
    EXPECT_NEAR(Number(row, 1), c.c, 1e-8) << c.term;
    EXPECT_EQ(row[2], "1");
    EXPECT_NEAR(Number(row, 3), c.e, 1e-8) << c.term;
    EXPECT_NEAR(Number(row, 4), c.low, 1e-8) << c.term;
    EXPECT_NEAR(Number(row, 5), c.high, 1e-8) << c.term;
    if (!IsMissing(c.vif)) {
      EXPECT_NEAR(Number(row, 6), c.vif, 1e-8) << c.term;
    }
  }

  // The coded equation holds the coefficients; the actual one, in factor
  // names, the same numbers here (coded and actual units agree over -1..1).
  EXPECT_TRUE(HasRow(rows, " Final Equation in Terms of Coded Factors:"));
  EXPECT_TRUE(HasRow(rows, " Final Equation in Terms of Actual Factors:"));
  int squares = 0;
  for (const Cells& row : rows) {
    if (row.size() != 3 || !row[0].empty()) continue;
    if (row[2] == " * A^2" || row[2] == " * Temperature^2") {
      EXPECT_NEAR(Number(row, 1), -2.957894737, 1e-8) << row[2];
      ++squares;
    }
  }
  EXPECT_EQ(squares, 2);
  EXPECT_TRUE(m_shown.Ids().empty());
}

// The note of an equation cell is the text of that equation's table, its
// workbook carrying the title and, for a transformed response, the scale.
TEST_F(AnovaReportOfAnAnalysis, NoteOfAnEquationCell) {
  OoTransform ln;
  MakeTransform(ln, kTransformNaturalLog, false, 0.0, 0.0);
  Analyze(ln);
  const AnovaResults& results = *m_analysis->GetAnovaResults();
  const int coded = RowAfter(" Final Equation in Terms of Coded Factors:", 3);
  const int actual = RowAfter(" Final Equation in Terms of Actual Factors:", 3);
  ASSERT_GT(coded, 0);
  ASSERT_GT(actual, coded);
  EXPECT_EQ(m_report->EquationRegionAt(1, coded), 1);
  EXPECT_EQ(m_report->EquationRegionAt(1, actual), 0);

  // Coefficients to six digits: ln(y) fitted, the intercept 3.96847 (R:
  // coef(lm(log(y) ~ A + B + A:B + I(A^2) + I(B^2)))[1]).
  const std::string codedText = m_report->GetNote(1, coded, 0);
  EXPECT_EQ(codedText, results.fittedEquation.ToText());
  EXPECT_NE(codedText.find("3.96847"), std::string::npos) << codedText;
  EXPECT_EQ(m_report->GetNote(1, actual, 0), results.GetActualEquation().ToText());
  EXPECT_NE(m_report->GetNote(1, actual, 0).find("Temperature"), std::string::npos);
  EXPECT_EQ(m_report->GetNote(1, coded, 1), "");

  const std::string workbook = m_report->GetNote(1, actual, 2);
  EXPECT_NE(workbook.find("Final Equation in Terms of Actual Factors:"), std::string::npos);
  EXPECT_NE(workbook.find("Note that all results are for the transformed response using Natural Log scale."),
            std::string::npos);
  // Outside the equations: the coded equation under no title of its own.
  EXPECT_EQ(m_report->EquationRegionAt(0, 0), -1);
  EXPECT_EQ(m_report->GetNote(0, 0, 0), results.fittedEquation.ToText());
}

namespace {

// The first cells of the rows that follow the first row whose first cell is
// heading, up to count of them.
std::vector<std::string> LinesAfter(const std::vector<Cells>& rows, const std::string& heading, std::size_t count,
                                    std::size_t from = 0) {
  std::vector<std::string> lines;
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (rows[i].empty() || rows[i][0] != heading) continue;
    for (std::size_t j = i + 1; j < rows.size() && lines.size() < count; ++j)
      lines.push_back(rows[j].empty() ? std::string() : rows[j][0]);
    break;
  }
  return lines;
}

const std::string kIndent(15, ' ');

}  // namespace

// A mixture model whose leverages cannot be calculated: the ANOVA table's
// warning ends on the mixture hints, a slack model suggested when the design
// names no slack component, a change of model or slack component otherwise.
TEST(AnovaReportMixture, TheLeverageWarningEndsOnTheMixtureHints) {
  struct Case {
    int slack;
    std::vector<std::string> hints;
  };
  const Case cases[] = {
      {-1, {kIndent + "A slack model is suggested as it may have a full rank 'hat' matrix."}},
      {1,
       {kIndent + "Changing the model back to Scheffe or changing the slack Component ",
        kIndent + "may result in a full rank 'hat' matrix."}},
  };
  for (const Case& c : cases) {
    OoDesign design;
    testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1).Responses(1).Runs(6).Build();
    design.slackComponent = c.slack;
    auto results = std::make_shared<AnovaResults>();
    results->responseId = design.GetResponse(0)->index;
    results->residual = OoSumSquares(4, 4);
    results->anovaRows = {Term("A", 1), Term("B", 1), Term("C", 1)};
    results->leverageFailure = 1;
    const std::vector<Cells> rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
    std::vector<std::string> expected = {kIndent + "The numerical ANOVA results for this model are not reliable.",
                                         kIndent + "Please select another model."};
    expected.insert(expected.end(), c.hints.begin(), c.hints.end());
    expected.push_back(kIndent + "Check your Mixture constraints.");
    expected.push_back(kIndent + "Highly constrained Component[s] may result in a poorly conditioned 'hat' matrix.");
    std::vector<std::string> lines =
        LinesAfter(rows, " *** WARNING: One or more of the leverages cannot be calculated", expected.size() + 1);
    ASSERT_EQ(lines.size(), expected.size() + 1) << c.slack;
    EXPECT_EQ(lines[0].rfind(kIndent + "as the 'hat' matrix X(X'X)", 0), 0u) << lines[0];
    lines.erase(lines.begin());
    EXPECT_EQ(lines, expected) << c.slack;
  }
}

// A combined mixture with a process factor: the groups' composition above
// the ANOVA table, and the equality group's component C fixed by A - 0.5 B
// (+ 0 D, left out; 1e-9 E printed in the General format's three-digit
// exponent).
TEST(AnovaReportMixture, CombinedMixturesAndTheEqualityComponentAreListed) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(5).MixtureTotal(1).Numeric(1).Responses(1).Runs(12).Build();
  OoMixtureGroup equality;
  equality.totalIsFactor = true;
  equality.components = {0, 1, 2, 3, 4};
  equality.coefficients = {1.0, -0.5, 1.0, 0.0, 1e-9};
  equality.majorComponent = 2;
  OoMixtureGroup mixture;
  mixture.components = {0, 1, 3};
  mixture.coefficients = {1, 1, 1};
  mixture.total = 1.0;
  design.GetMixtureGroups() = {mixture, equality};
  auto results = std::make_shared<AnovaResults>();
  results->responseId = design.GetResponse(0)->index;
  results->residual = OoSumSquares(4, 4);
  results->anovaRows = {Term("A", 1), Term("B", 1), Term("C", 1)};
  const std::vector<Cells> rows = TabRows(*CreateAnovaReport(results, &design, nullptr));
  const std::vector<Cells> expected = {{"Mixtures", "Total", "Components"},
                                       {"Mixture 1", "1", " A B D"},
                                       {"Process ", "Factors", " F"},
                                       {},
                                       {"Mixture Equality Component mDesign"},
                                       {"Fixed"},
                                       {"Component", "Components"},
                                       {"C", "+ A -0.5 B +1E-009 E "}};
  std::size_t at = 0;
  while (at < rows.size() && (rows[at].empty() || rows[at][0] != "Combined Mixtures Analysis")) ++at;
  ASSERT_LT(at + expected.size(), rows.size());
  EXPECT_EQ(std::vector<Cells>(rows.begin() + static_cast<std::ptrdiff_t>(at + 1),
                               rows.begin() + static_cast<std::ptrdiff_t>(at + 1 + expected.size())),
            expected);
}

// The REML report of a mixed-model fit, written from hand-built REML data of
// the split plot of 3 heats (whole plots, two each) by 4 coatings: 6 whole
// plots, 24 runs, model heats (A, 2 columns), coating (B, 3 columns) and
// heats:coating (AB, 6 columns), significance threshold 0.05 (the default).
//
// Reference values (R 4.3: aov(y ~ heats*coating + Error(wp)), nlme::lme(y ~
// heats*coating, random = ~1|wp)): residual variance 124.541667, whole-plot
// variance 1172.166667 with standard error 982.601663 (from the REML
// information); heats F 2.75484 on (2, 3), coating F 11.47976 on (3, 9),
// heats:coating F 4.37571 on (6, 9).
#include "reports/analysis/OoREMLReport.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "analysis/regression/OoColumnIndexedMatrix.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoHTMLStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::HasLine;

// The expected limits and totals below rest on these figures: 9 x 124.541667 = 1120.875 is the
// residual sum of squares stored by the fixture, and 1172.166667 + 124.541667 = 1296.708333 is the
// Total row.
constexpr double kResidualVariance = 124.541667;
// s = v sqrt(2 / 9): the residual term carries 9 df.
constexpr double kResidualStdError = 58.709505;
// The standard error is nearly as large as the estimate, so the Wald interval reaches below zero
// and exercises a negative lower limit.
constexpr double kWholePlotVariance = 1172.166667;
constexpr double kWholePlotStdError = 982.601663;

// Builds a fixed-effect term with its F test filled in. Stratum 1 places it in the whole-plot
// group and 0 in the subplot group. The p-value is left unset on purpose: the report derives it
// from F and the two df while it is being constructed.
std::shared_ptr<OoRegressionTerm> Term(OoModelTerm model, std::int64_t first, int columns, int stratum, double f,
                                       double errorDf) {
  auto term = std::make_shared<OoRegressionTerm>(std::move(model), first, columns);
  term->stratum = stratum;
  term->fValue = f;
  term->denominatorDf = errorDf;
  for (int c = 0; c < columns; ++c) {
    // The value depends on the column position, so coefficients differ across the model: A starts
    // at column 1 and gets 20 and 30, B starts at 3 and gets 40, 50 and 60. The write to stdErrors
    // below is by index without a resize, so it relies on the constructor having made room for
    // that many columns.
    term->SetCoefficient(c, 10.0 * (first + c + 1));
    term->stdErrors[static_cast<std::size_t>(c)] = 0.5;
  }
  return term;
}

// Builds a variance component with estimate v and standard error s. Stratum 0 is the residual and
// passes 1; another stratum passes 6, the number of whole plots.
std::shared_ptr<OoRandomTerm> Component(int stratum, const std::string& name, double v, double s) {
  auto term = std::make_shared<OoRandomTerm>(0, stratum == 0 ? 1 : 6, stratum, name);
  term->varianceComponent = v;
  term->componentStdError = s;
  return term;
}

// Holds the data and the results that point to it. Both share one OoREMLData object, so a test can
// edit f.data and the report sees the change, provided the edit comes before Report(), because
// construction already computes p-values from it.
struct Fixture {
  std::shared_ptr<OoREMLData> data = std::make_shared<OoREMLData>();
  std::shared_ptr<AnovaResults> results = std::make_shared<AnovaResults>();

  Fixture() {
    // Only the shape matters here: 24 runs by 1 + 2 + 3 + 6 = 12 model columns. The entries are
    // zeros, and the figures the tests expect are set directly on the terms.
    data->X = OoColumnIndexedMatrix(arma::mat(24, 12, arma::fill::zeros));
    // The first-column indexes must follow on without gaps: intercept 0, A 1 to 2, B 3 to 5, AB 6
    // to 11. The tests also reach the terms by this position, so terms[1] has to stay A and
    // terms[2] has to stay B.
    data->terms = {Term(OoModelTerm::OfKind(kTermIntercept), 0, 1, 0, kMissingValue, kMissingValue),
                   Term(OoModelTerm("A"), 1, 2, 1, 2.75484, 3.0), Term(OoModelTerm("B"), 3, 3, 0, 11.47976, 9.0),
                   Term(OoModelTerm("AB"), 6, 6, 0, 4.37571, 9.0)};
    // Replaces the 10 that Term() gave the intercept, so the coefficient looked up later has a
    // value of its own.
    data->terms[0]->SetCoefficient(0, 13.5);
    // The joint subplot test of B and AB: F = (3 11.47976 + 6 4.37571) / 9.
    data->groupTests[1] = {2.75484, 3.0};
    // Group tests are keyed by stratum and hold F and the error df. The numerator df is left for
    // the report to fill in. Here (34.43928 + 26.25426) / 9 = 6.743727.
    data->groupTests[0] = {6.743727, 9.0};
    // The whole-plot component comes first and the residual second; tests that change a component
    // index them in this order.
    data->randomTerms = {Component(1, "Whole Plot", kWholePlotVariance, kWholePlotStdError),
                         Component(0, "Residual", kResidualVariance, kResidualStdError)};
    // Shown as -2 log likelihood, this gives 100.5 in both the text and the XML export.
    data->logLikelihood = -50.25;
    data->converged = true;
    data->iterations = 7;
    data->elapsedMs = 12.0;
    results->regressionData = data;
    // 9 v on the 9 subplot df.
    results->residual = OoSumSquares(1120.875, 9);
    results->rSquared = 0.9;
    results->adjustedRSquared = 0.8;
  }

  // Each call constructs a new report from the current state of the data. The design pointer is
  // null, so the test that needs a group count calls CreateREMLReport itself with a design.
  std::unique_ptr<OoREMLReport> Report(bool annotated = false) { return CreateREMLReport(results, nullptr, annotated); }
};

// Splits a line at its tabs. Empty cells in the middle are kept, but std::getline yields nothing
// after a final tab, so "B\t" gives one cell and an empty line gives none. The cell counts
// asserted below depend on this.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  return cells;
}

// The cells of the first line whose first cell is name; empty when none.
std::vector<std::string> RowOf(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines) {
    std::vector<std::string> cells = Cells(line);
    // The match is exact, including the indent: "  A" is the term row under its group, and "A"
    // would not find it.
    if (!cells.empty() && cells[0] == name) return cells;
  }
  return {};
}

// Reads cell i as a number, with the missing value for a cell that is absent or empty. Text such
// as "NA" has no leading number and reads as 0, so the tests compare those cells as strings.
double Number(const std::vector<std::string>& cells, std::size_t i) {
  if (i >= cells.size() || cells[i].empty()) return kMissingValue;
  return std::strtod(cells[i].c_str(), nullptr);
}

std::vector<std::string> Lines(OoReport& report) {
  return testsupport::SplitReportLines(testsupport::WriteTabText(report));
}

// Looks for the fragment anywhere inside a line, which suits checks that a message is absent
// whatever text surrounds it.
bool Contains(const std::vector<std::string>& lines, const std::string& fragment) {
  for (const std::string& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

// Sets the global significance threshold for one scope and puts the former value back at its end,
// also when an ASSERT leaves the test early. Without the restore, later tests in the same process
// would run at another confidence level.
class SignificanceThreshold {
 public:
  // The old value is read in the initializer list, before the body overwrites the preference; the
  // other order would save the new value.
  explicit SignificanceThreshold(double alpha) : m_old(GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold)) {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(alpha));
  }
  ~SignificanceThreshold() { GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(m_old)); }

 private:
  double m_old;
};

}  // namespace

TEST(ResidualVarianceInterval, ChiSquareLimits) {
  // d = 2 (v / s)^2 = 9; R: 9 v / qchisq(c(0.975, 0.025), 9) and, at alpha
  // 0.1, 9 v / qchisq(c(0.95, 0.05), 9).
  const struct { double alpha, low, high; } cases[] = {{0.05, 58.922814, 415.079010}, {0.1, 66.249571, 337.093823}};
  for (const auto& c : cases) {
    // The limits are d v over the upper and lower chi-square quantiles. With v / s = 2.12132, d is
    // 9, and at alpha 0.05 this gives 1120.875 / 19.0228 = 58.92 and 1120.875 / 2.70039 = 415.08.
    // The interval is not symmetric about v.
    const auto [low, high] = ResidualVarianceInterval(kResidualVariance, kResidualStdError, c.alpha);
    EXPECT_NEAR(low, c.low, 1e-4) << c.alpha;
    EXPECT_NEAR(high, c.high, 1e-4) << c.alpha;
  }
  // A standard error of 0 (infinite df), negative or missing: no limits.
  for (double s : {0.0, -1.0, kMissingValue}) {
    const auto [low, high] = ResidualVarianceInterval(kResidualVariance, s, 0.05);
    EXPECT_TRUE(IsMissing(low)) << s;
    EXPECT_TRUE(IsMissing(high)) << s;
  }
}

// Checks what the constructor writes back before any output is made: p-values go into the shared
// terms, and numerator df into the group tests.
TEST(REMLReport, ConstructionCompletesTheTermTests) {
  Fixture f;
  const auto report = f.Report();
  EXPECT_TRUE(report->IsREMLReport());
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 1);
  EXPECT_FALSE(report->IsPerfectFit());
  EXPECT_FALSE(report->AreGroupsAliased());
  // p from F and df (R: pf(F, df1, df2, lower.tail = FALSE)).
  EXPECT_NEAR(f.data->terms[1]->pValue, 0.2093206, 1e-6);
  // For comparison, the whole-plot p above can be checked by hand: with numerator df 2 and error
  // df 3 the upper tail is (1 + 2F / 3)^-1.5, so F = 2.75484 gives 2.83656^-1.5 = 0.20932.
  EXPECT_NEAR(f.data->terms[2]->pValue, 0.0019769, 1e-6);
  EXPECT_NEAR(f.data->terms[3]->pValue, 0.0240665, 1e-6);
  // Numerator df of the groups: the columns of their terms.
  EXPECT_EQ(report->GetGroupTest(1).numeratorDf, 2);
  // B's 3 columns plus AB's 6. The intercept is also in stratum 0 but is not counted, otherwise
  // this would be 10.
  EXPECT_EQ(report->GetGroupTest(0).numeratorDf, 9);
  EXPECT_TRUE(report->HasGroupTerms(1));
  EXPECT_TRUE(report->HasGroupTerms(0));
  // Absent keys are added with F and p missing.
  EXPECT_TRUE(IsMissing(report->GetGroupTest(5).F));
  // Asking for the test of stratum 5 created an entry, yet the stratum still has no terms. Whether
  // a group exists must therefore be judged by its terms and not by the presence of a key.
  EXPECT_FALSE(report->HasGroupTerms(5));
  // A fresh AnovaResults carries no regression data, and construction has to refuse it with an
  // exception.
  EXPECT_THROW(CreateREMLReport(std::make_shared<AnovaResults>(), nullptr, false), std::invalid_argument);
}

TEST(REMLReport, FixedEffectsComponentsAndStatistics) {
  Fixture f;
  const std::vector<std::string> lines = Lines(*f.Report());
  EXPECT_TRUE(HasLine(lines, "        REML (REstricted Maximum Likelihood) analysis for selected model"));
  EXPECT_TRUE(HasLine(lines, "        Kenward-Roger p-values"));
  EXPECT_TRUE(HasLine(lines, "Fixed Effects [Type III]"));
  EXPECT_FALSE(Contains(lines, "Iterations:"));
  EXPECT_FALSE(Contains(lines, "did not converge"));

  // The cells after the name are term df, error df, F and p. A group row and its single term
  // agree, as with Whole-plot and A, while Subplot carries the joint test of B and AB.
  const struct {
    const char* name;
    double df, errorDf, f;
    double p;
  } rows[] = {{"Whole-plot", 2, 3, 2.75484, 0.2093206},
              {"  A", 2, 3, 2.75484, 0.2093206},
              // R: pf(6.743727, 9, 9, lower.tail = FALSE).
              {"Subplot", 9, 9, 6.743727, 0.0044867},
              {"  B", 3, 9, 11.47976, 0.0019769},
              {"  AB", 6, 9, 4.37571, 0.0240665}};
  for (const auto& r : rows) {
    const std::vector<std::string> cells = RowOf(lines, r.name);
    // The ASSERT ends the test at a missing or short row, so the checks below do not report the
    // same cause four more times.
    ASSERT_GE(cells.size(), 5u) << r.name;
    EXPECT_NEAR(Number(cells, 1), r.df, 1e-9) << r.name;
    EXPECT_NEAR(Number(cells, 2), r.errorDf, 1e-9) << r.name;
    EXPECT_NEAR(Number(cells, 3), r.f, 1e-4) << r.name;
    EXPECT_NEAR(Number(cells, 4), r.p, 1e-6) << r.name;
  }
  // Whole plot before subplot, each group's terms after its row.
  std::vector<std::string> order;
  // Stops at the components heading so that rows in later sections with the same names cannot
  // enter the list. A blank line splits into no cells, hence the test for empty before taking the
  // first one.
  for (const std::string& line : lines) {
    if (line == "Variance Components") break;
    const std::string first = Cells(line).empty() ? "" : Cells(line)[0];
    if (first == "Whole-plot" || first == "Subplot" || first == "  A" || first == "  B" || first == "  AB")
      order.push_back(first);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Whole-plot", "  A", "Subplot", "  B", "  AB"}));

  // Components: Wald limits v -/+ z s (R: qnorm(0.975) = 1.959964) and the
  // residual's chi-square limits on 9 df.
  EXPECT_TRUE(HasLine(lines, "Source\tVariance\tStdErr\t95% CI Low\t95% CI High"));
  const std::vector<std::string> whole = RowOf(lines, "  Whole Plot");
  ASSERT_EQ(whole.size(), 5u);
  EXPECT_NEAR(Number(whole, 1), kWholePlotVariance, 1e-4);
  EXPECT_NEAR(Number(whole, 2), kWholePlotStdError, 1e-4);
  // 1172.166667 - 1.959964 x 982.601663 = -753.697. The Wald limit is not cut off at zero,
  // although a variance cannot be negative.
  EXPECT_NEAR(Number(whole, 3), -753.697204, 1e-3);
  EXPECT_NEAR(Number(whole, 4), 3098.030537, 1e-3);
  const std::vector<std::string> residual = RowOf(lines, "  Residual");
  ASSERT_EQ(residual.size(), 5u);
  EXPECT_NEAR(Number(residual, 3), 58.922814, 1e-3);
  EXPECT_NEAR(Number(residual, 4), 415.079010, 1e-3);
  EXPECT_NEAR(Number(RowOf(lines, "Total"), 1), 1296.708333, 1e-3);

  // Fit statistics with their labels on a plain stream: -2 L = 100.5.
  const std::vector<std::string> likelihood = RowOf(lines, "-2 Log Likelihood");
  // Two statistics share the row: the first label and its value are cells 0 and 1, and the label
  // of the second is cell 3.
  ASSERT_EQ(likelihood.size(), 5u);
  EXPECT_NEAR(Number(likelihood, 1), 100.5, 1e-9);
  EXPECT_EQ(likelihood[3], "BIC");
  EXPECT_EQ(RowOf(lines, "R-Squared")[3], "AIC");
  EXPECT_EQ(RowOf(lines, "Adj R-Squared")[3], "AICc");

  // Coefficients in their groups.
  EXPECT_TRUE(HasLine(lines, "Whole-plot Terms:"));
  EXPECT_TRUE(HasLine(lines, "Subplot Terms:"));
  EXPECT_NEAR(Number(RowOf(lines, "  Intercept"), 1), 13.5, 1e-9);
}

TEST(REMLReport, ThresholdSetsTheConfidenceLevel) {
  // Must exist before the report is built and written. An alpha of 0.1 changes both the heading,
  // to 100 (1 - 0.1) = 90%, and the quantiles behind the limits.
  const SignificanceThreshold threshold(0.1);
  Fixture f;
  const std::vector<std::string> lines = Lines(*f.Report());
  EXPECT_TRUE(HasLine(lines, "Source\tVariance\tStdErr\t90% CI Low\t90% CI High"));
  // R: 1172.166667 -/+ qnorm(0.95) 982.601663; 9 v / qchisq(c(0.95, 0.05), 9).
  const std::vector<std::string> whole = RowOf(lines, "  Whole Plot");
  EXPECT_NEAR(Number(whole, 3), -444.069242, 1e-3);
  EXPECT_NEAR(Number(whole, 4), 2788.402576, 1e-3);
  const std::vector<std::string> residual = RowOf(lines, "  Residual");
  EXPECT_NEAR(Number(residual, 3), 66.249571, 1e-3);
  EXPECT_NEAR(Number(residual, 4), 337.093823, 1e-3);
}

TEST(REMLReport, AnnotatedSignificanceWordsAtTheThreshold) {
  Fixture f;
  // A whole-plot p of exactly 0.05: F(2, 3) = 9.552094 (R: qf(0.95, 2, 3)).
  f.data->groupTests[1] = {9.552094, 3.0};
  f.data->terms[1]->pValue = 0.05;
  // Sets the threshold explicitly, even though it equals the default, so the outcome does not hang
  // on the preference in force when the test starts.
  const SignificanceThreshold threshold(0.05);
  const auto report = f.Report(true);
  // At the threshold the term is not significant; B and AB are.
  EXPECT_EQ(report->GetSignificantTerms(), "B, AB");
  const std::vector<std::string> lines = Lines(*report);
  EXPECT_TRUE(HasLine(lines, "Use your mouse to right click on individual cells for definitions."));
  const std::vector<std::string> whole = RowOf(lines, "Whole-plot");
  // The annotated report adds a sixth cell with the verdict in words; the plain report's row ends
  // at p.
  ASSERT_EQ(whole.size(), 6u);
  // Here (1 + 2 x 9.552094 / 3)^-1.5 = 7.368063^-1.5, which is 0.05 to within the tolerance of
  // 1e-7.
  EXPECT_NEAR(Number(whole, 4), 0.05, 1e-7);
  EXPECT_EQ(whole[5], "not significant");
  const std::vector<std::string> sub = RowOf(lines, "Subplot");
  ASSERT_EQ(sub.size(), 6u);
  EXPECT_EQ(sub[5], "significant");
  EXPECT_TRUE(HasLine(lines, "In this case B, AB are significant model terms. "));
  EXPECT_TRUE(HasLine(lines, "   4) Box-Cox plot for power transformations."));
}

// Convergence and perfect fit are crossed. A perfect fit replaces the fixed effects table by its
// message only when the estimation also failed to converge; with convergence the table is written
// as usual. Failure without a perfect fit keeps the table and adds the warnings.
TEST(REMLReport, NoConvergenceAndPerfectFits) {
  const struct {
    bool converged;
    bool perfect;
    std::vector<std::string> present, absent;
  } cases[] = {
      {false,
       true,
       {"The selected model perfectly fits the observed data.",
        "Unable to estimate variance components for this model.", "Only OLS coefficient estimates are displayed.",
        "Try reducing your model."},
       {"Fixed Effects [Type III]", "REML did not converge."}},
      {true, true, {}, {"Fixed Effects [Type III]", "The selected model perfectly fits the observed data."}},
      {false,
       false,
       {"REML did not converge.", "The variance estimates may not have reached full precision.",
        "Try increasing the number of iterations or lowering the precision threshold.", "Fixed Effects [Type III]"},
       {"The selected model perfectly fits the observed data."}},
  };
  for (const auto& c : cases) {
    // Names the failing case by two digits, convergence first: "01" is no convergence with a
    // perfect fit.
    SCOPED_TRACE(std::to_string(c.converged) + std::to_string(c.perfect));
    Fixture f;
    f.data->converged = c.converged;
    if (c.perfect) {
      // One tiny component is positive and the other negative, so the fit has to be recognised by
      // the size of the variances, whatever their sign.
      f.data->randomTerms[0]->varianceComponent = 2e-12;
      f.data->randomTerms[1]->varianceComponent = -2e-12;
    }
    const auto report = f.Report();
    EXPECT_EQ(report->IsPerfectFit(), c.perfect);
    const std::vector<std::string> lines = Lines(*report);
    for (const std::string& line : c.present) EXPECT_TRUE(HasLine(lines, line)) << line;
    for (const std::string& line : c.absent) EXPECT_FALSE(HasLine(lines, line)) << line;
    // Components and statistics follow in every case.
    EXPECT_TRUE(HasLine(lines, "Variance Components"));
    EXPECT_FALSE(RowOf(lines, "-2 Log Likelihood").empty());
  }
}

TEST(REMLReport, UndefinedTestsAreMarked) {
  Fixture f;
  // A negative error df leaves the F test without a reference distribution. The numerator df is
  // still known, so the row keeps its 9, and one marked cell stands in place of the error df, F
  // and p.
  f.data->groupTests[0] = {6.743727, -1.0};
  const std::vector<std::string> lines = Lines(*f.Report());
  const std::vector<std::string> sub = RowOf(lines, "Subplot");
  ASSERT_EQ(sub.size(), 3u);
  EXPECT_EQ(sub[1], "9");
  EXPECT_EQ(sub[2], "Not defined [1]");
  EXPECT_TRUE(HasLine(lines,
                      " [1] Unable to compute test statistic due to numerical issues. Reduce your model or augment the "
                      "design."));
}

TEST(REMLReport, XmlRowsAndNoLabels) {
  Fixture f;
  // The iteration count, time and convergence value are looked for as XML attributes, where the
  // fixture's 7 iterations and 12 ms appear as bare numbers.
  f.data->converged = false;
  f.data->convergeValue = 0.003;
  const std::string xml = testsupport::WriteXmlText(*f.Report());
  EXPECT_NE(xml.find("<anovaReport"), std::string::npos);
  EXPECT_NE(xml.find("reportType=\"Detailed\""), std::string::npos);
  EXPECT_NE(xml.find("iterations=\"7\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("time=\"12\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("converge=\"0.003\""), std::string::npos) << xml;
  // The XML carries the statistics as attributes, so the label text of the plain export must not
  // appear, while the value itself does, as logLike.
  EXPECT_EQ(xml.find("Log Likelihood"), std::string::npos);
  EXPECT_EQ(xml.find("\"AICc\""), std::string::npos);
  EXPECT_NE(xml.find("logLike=\"100.5\""), std::string::npos);
}

TEST(REMLReport, MaximumLikelihoodChiSquareTests) {
  Fixture f;
  f.data->useML = true;
  // Clears F on the terms, so that a p-value can come only from the change in deviance.
  for (const auto& term : f.data->terms) {
    term->fValue = kMissingValue;
    term->denominatorDf = 1.0;
  }
  // R: pchisq(3.2, 2, lower.tail = FALSE) = 0.2018965; B's p is given.
  f.data->terms[1]->deltaDeviance = 3.2;
  f.data->terms[2]->deltaDeviance = 20.0;
  f.data->terms[2]->pValue = 0.0001;
  f.data->randomTerms[0]->componentStdError = kMissingValue;
  const auto report = f.Report();
  // The chi-square df is the term's column count. For 2 df the upper tail is exp(-x / 2), so 3.2
  // gives exp(-1.6) = 0.2018965.
  EXPECT_NEAR(f.data->terms[1]->pValue, 0.2018965, 1e-6);
  const std::vector<std::string> lines = Lines(*report);
  EXPECT_TRUE(HasLine(lines, "       ML (Maximum Likelihood) analysis for selected model"));
  EXPECT_TRUE(HasLine(lines, "      Chi-squared Log Likelihood Ratio p-values"));
  const std::vector<std::string> a = RowOf(lines, "  A");
  // Likelihood ratio rows have no error df: the cells are name, df, chi-square and p.
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[1], "2");
  EXPECT_NEAR(Number(a, 2), 3.2, 1e-9);
  EXPECT_NEAR(Number(a, 3), 0.2018965, 1e-6);
  // The missing standard error marks the heading; its interval stays empty.
  EXPECT_TRUE(HasLine(lines, "Source\tVariance\tStdErr [1]\t95% CI Low\t95% CI High"));
  EXPECT_EQ(RowOf(lines, "  Whole Plot").size(), 2u);
  EXPECT_TRUE(HasLine(lines, " [1] One or more standard errors couldn't be calculated."));
}

TEST(REMLReport, GroupsAliased) {
  Fixture f;
  // The flag has to be set before the report is constructed for AreGroupsAliased() to be checked
  // on it.
  f.results->SetStatusFlag4(1);
  const auto report = f.Report();
  EXPECT_TRUE(report->AreGroupsAliased());
  const std::vector<std::string> lines = Lines(*report);
  EXPECT_EQ(RowOf(lines, "  Whole Plot [1]"), (std::vector<std::string>{"  Whole Plot [1]", "NA", "NA", "NA", "NA"}));
  // The aliased component is left out of the sum: Total is the residual's 124.541667 and not
  // 1296.708333.
  EXPECT_NEAR(Number(RowOf(lines, "Total"), 1), kResidualVariance, 1e-6);
  EXPECT_TRUE(HasLine(
      lines, " [1] One or more terms are aliased with the groups. Remove aliased terms or augment the design."));
}

TEST(REMLReport, OneGroupHasNoSubHeadings) {
  Fixture f;
  // Moving A to stratum 0 leaves stratum 1 without terms. Its group test is erased as well, so the
  // data describe a single group throughout.
  f.data->terms[1]->stratum = 0;
  f.data->groupTests.erase(1);
  const auto report = f.Report();
  EXPECT_FALSE(report->HasGroupTerms(1));
  const std::vector<std::string> lines = Lines(*report);
  EXPECT_TRUE(RowOf(lines, "Whole-plot").empty());
  EXPECT_FALSE(HasLine(lines, "Whole-plot Terms:"));
  EXPECT_FALSE(HasLine(lines, "Subplot Terms:"));
  // The term row keeps its two-space indent even though no group row stands above it.
  EXPECT_FALSE(RowOf(lines, "  A").empty());
}

TEST(REMLReport, ZeroResidualStdErrorLeavesTheLimitsEmpty) {
  Fixture f;
  // With s = 0 the df 2 (v / s)^2 would be infinite, so no limits exist. The row then ends after
  // the standard error, which is still written as 0.
  f.data->randomTerms[1]->componentStdError = 0.0;
  const std::vector<std::string> lines = Lines(*f.Report());
  const std::vector<std::string> residual = RowOf(lines, "  Residual");
  ASSERT_EQ(residual.size(), 3u);
  EXPECT_NEAR(Number(residual, 1), kResidualVariance, 1e-6);
  EXPECT_EQ(residual[2], "0");
}

TEST(REMLReport, WholePlotTermAsWideAsTheGroupsIsMarked) {
  // Two whole plots: A's 2 columns + 1 reach the group count, and the plain
  // stream puts the mark before the name.
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  // Puts runs 0 and 1 in group 1 and runs 2 and 3 in group 2.
  for (int r = 0; r < 4; ++r) design.SetRunGroup(r, r / 2 + 1);
  OoPreanalysis* record = design.GetPreanalysis(design.GetResponseId(0));
  ASSERT_NE(record, nullptr);
  record->usedRuns = {0, 1, 2, 3};
  Fixture f;
  // Ties the results to the design's response, whose preanalysis record lists the used runs.
  f.results->responseId = design.GetResponseId(0);
  const auto report = CreateREMLReport(f.results, &design, false);
  ASSERT_EQ(report->GetGroupCount(), 2);
  const std::vector<std::string> lines = Lines(*report);
  // The mark goes in front of the indented name, so the two spaces of "  A" follow it. B is a
  // subplot term and stays unmarked despite its 3 columns.
  EXPECT_FALSE(RowOf(lines, " [1]  A").empty());
  EXPECT_FALSE(RowOf(lines, "  B").empty());
  EXPECT_TRUE(HasLine(lines, " [1] Term aliased with groups."));

  // On a rich-text stream the mark follows the name as a superscript.
  testsupport::MemoryOutput out;
  {
    // The inner block destroys the stream before the text is read from memory, so whatever it
    // writes at its end is included.
    OoHTMLStream html(&out.memory, false, true);
    report->Write(html, OoRect{0, 0, 2147483647, 2147483647});
  }
  // The probabilities here are rounded to four decimals, unlike the tab export: 0.0019769 becomes
  // 0.0020 and 0.0044867 becomes 0.0045.
  const std::string text = out.Text();
  EXPECT_NE(text.find(">A<u><sup>1</sup></u></td>"), std::string::npos) << text;
  // The p-values in the report's own text.
  for (const char* p : {">0.2093</td>", ">0.0020</td>", ">0.0241</td>", ">0.0045</td>"})
    EXPECT_NE(text.find(p), std::string::npos) << p;
}

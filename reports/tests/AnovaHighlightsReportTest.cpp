// The annotated ANOVA report: its paragraphs chosen by the statistics of the
// fit against the significance threshold 0.05 (the default), with the numbers
// of the filtration-rate example.
#include "reports/analysis/OoAnovaHighlightsReport.h"

#include "analysis/regression/OoRegressionTerm.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorLetters.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::HasLine;

// Builds a term with one degree of freedom, so its mean square equals its sum of squares. No
// p-value is set here; the report has to get significance from the sums of squares.
std::shared_ptr<OoRegressionTerm> Term(const std::string& text, double ss) {
  auto term = std::make_shared<OoRegressionTerm>(OoModelTerm(text), 0, 1);
  term->ss = OoSumSquares(ss, 1);
  return term;
}

// The reduced 2^4 filtration model A, C, D, AC, AD.
std::shared_ptr<AnovaResults> FiltrationResults() {
  auto r = std::make_shared<AnovaResults>();
  // The parts add up: the five terms sum to 5535.8125, and with the residual 195.125 they give
  // 5730.9375. The degrees of freedom do too, 5 + 10 = 15, one less than the 16 runs of the
  // fixture's design. Keep these sums when changing a number.
  r->model = OoSumSquares(5535.8125, 5);
  r->residual = OoSumSquares(195.125, 10);
  r->correctedTotal = OoSumSquares(5730.9375, 15);
  r->anovaRows = {Term("A", 1870.5625), Term("C", 390.0625), Term("D", 855.5625), Term("AC", 1314.0625),
                  Term("AD", 1105.5625)};
  return r;
}

// Whether a line holds the fragment (the delimited export quotes lines that
// hold quotes, so quoted texts are matched by their unquoted parts).
bool HasFragment(const std::vector<std::string>& lines, const std::string& fragment) {
  // Lines are searched one at a time, so a fragment must not run across a line break of the
  // report.
  for (const std::string& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Lines(OoReport& report) {
  return testsupport::SplitReportLines(testsupport::WriteTabText(report));
}

// The framework builds a new fixture for each test, so changes to the design do not reach the next
// one. The reports take its address and are created inside the test bodies, so the design outlives
// them.
class AnovaHighlights : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::DesignBuilder(design).Numeric(4).Responses(1).Runs(16).Build();
    // The traits are made from the design itself, so this follows Build.
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  }
  OoDesign design;
};

}  // namespace

TEST_F(AnovaHighlights, ModelAndTermParagraphs) {
  // F = (5535.8125 / 5) / (195.125 / 10) = 56.74, p < 0.0001 reads 0.01%.
  auto report = CreateAnovaHighlightsReport(FiltrationResults(), &design, nullptr);
  // The list is asked for before anything is written. The weakest term, C, has F = 390.0625 /
  // 19.5125 = 19.99 on 1 and 10 degrees of freedom, p about 0.0012, so all five fall below 0.05.
  EXPECT_EQ(report->GetSignificantTerms(), "A, C, D, AC, AD");
  const std::vector<std::string> lines = Lines(*report);
  EXPECT_TRUE(HasLine(lines, "The Model F-value of 56.74 implies the model is significant. There is only"));
  EXPECT_TRUE(HasLine(lines, "a 0.01% chance that an F-value this large could occur due to noise."));
  EXPECT_TRUE(HasLine(lines, "In this case A, C, D, AC, AD are significant model terms. "));
  EXPECT_TRUE(HasFragment(lines, "less than 0.0500 indicate model terms are significant."));
  EXPECT_TRUE(HasLine(lines, "Use your mouse to right click on individual cells for definitions."));
  EXPECT_TRUE(HasLine(lines, "   4) Box-Cox plot for power transformations."));
}

// The pair holds the two lines of the note, and its wording depends on p: 0.00003 and 0.05 read as
// significant, 0.07 and 0.4 each get a wording of their own. A p of 0.00003 would be 0.003%, but
// the text does not go below 0.01%.
TEST(AnovaHighlightsNotes, ModelFByItsPValue) {
  EXPECT_EQ(AnovaNoteModelF(56.74, 0.00003).second,
            "a 0.01% chance that an F-value this large could occur due to noise.");
  const auto middle = AnovaNoteModelF(2.5, 0.07);
  EXPECT_EQ(middle.first, "The Model F-value of 2.50 implies there is a 7.00% chance that an F-value");
  const auto weak = AnovaNoteModelF(1.2, 0.4);
  EXPECT_EQ(weak.second, "40.00 % chance that a F-value this large could occur due to noise.");
  // p equal to alpha counts as significant for the model.
  EXPECT_EQ(AnovaNoteModelF(4, 0.05).first,
            "The Model F-value of 4.00 implies the model is significant. There is only");
}

TEST(AnovaHighlightsNotes, TermListsAndTheirWrapping) {
  // Element 1 is the sentence naming the terms. It uses the singular for one term and has its own
  // form for an empty list.
  EXPECT_EQ(AnovaNoteTermPValues("A", "Prob > F")[1], "In this case A is a significant model term. ");
  EXPECT_EQ(AnovaNoteTermPValues("", "Prob > F")[1], "In this case there are no significant model terms. ");
  // 25 terms A to Z (no I): the first line ends "X, Y," at 84 characters.
  std::string list;
  // Indexes 0 to 24 give 25 letters because the letter sequence skips I.
  for (int i = 0; i < 25; ++i) list += (i ? ", " : "") + FactorLetterToString(FactorLetterFromIndex(i));
  const std::vector<std::string> lines = AnovaNoteTermPValues(list, "Prob > F");
  ASSERT_GE(lines.size(), 3u);
  // 13 characters of "In this case " plus 24 letters with comma and blank, less the final blank:
  // 13 + 24 * 3 - 1 = 84.
  EXPECT_EQ(lines[1].size(), 84u);
  EXPECT_EQ(lines[1].substr(lines[1].size() - 5), "X, Y,");
  // The blank after the last comma moves to the start of the next line.
  EXPECT_EQ(lines[2], " Z are significant model terms. ");
}

TEST(AnovaHighlightsNotes, PredictedRSquared) {
  // PRESS 499.52: pred = 1 - 499.52 / 5730.9375 = 0.9128, adj 0.9489.
  const double predicted = 1 - 499.52 / 5730.9375;
  // The two values are only 0.036 apart, which counts as agreement; the next case, 0.25 apart,
  // gets a different note of five lines.
  EXPECT_EQ(AnovaNotePredRSquared(predicted, 0.94893)[0],
            "The \"Pred R-Squared\" of 0.9128 is in reasonable agreement with the \"Adj R-Squared\" of 0.9489;");
  EXPECT_EQ(AnovaNotePredRSquared(0.70, 0.95).size(), 5u);
  // The gap here is 1.05, larger than in the case before, yet the negative value decides the text.
  EXPECT_EQ(AnovaNotePredRSquared(-0.1, 0.95)[0],
            "A negative \"Pred R-Squared\" implies that the overall mean may be a better predictor of your ");
  // A missing adjusted value gives no lines at all, so the caller has nothing to print.
  EXPECT_TRUE(AnovaNotePredRSquared(0.7, kMissingValue).empty());
}

TEST_F(AnovaHighlights, LackOfFitCurvatureAndPrecision) {
  // Lack of fit (0.890555 - 0.530080 = 0.360475 on 3) against pure error
  // 0.530080 on 4: F = 0.91, p = 0.5125 (R: pf(0.9067, 3, 4, lower = FALSE)).
  auto results = FiltrationResults();
  // Lack of fit is not stored but follows from the residual less the pure error, so both must be
  // set together. Here F = (0.360475 / 3) / (0.530080 / 4) = 0.9067, printed as 0.91.
  results->residual = OoSumSquares(0.890555, 7);
  results->pureError = OoSumSquares(0.530080, 4);
  results->correctedTotal = OoSumSquares(100, 12);
  results->model = OoSumSquares(99.1, 5);
  // A ratio of exactly 4 still reads as adequate, while 3.5 further down does not. The two
  // wordings also print different decimals, 4.000 and 3.50.
  results->adequatePrecision = 4;
  std::vector<std::string> lines = Lines(*CreateAnovaHighlightsReport(results, &design, nullptr));
  EXPECT_TRUE(HasFragment(lines, "of 0.91 implies the Lack of Fit is not significant"));
  EXPECT_TRUE(HasFragment(lines, "error. There is a 51.25% chance that a"));
  EXPECT_TRUE(HasLine(lines,
                      "ratio of 4.000 indicates an adequate signal. This model can be used to navigate the "
                      "design space."));

  // Lack of fit 0.00425 on 3 against 0.00052 on 4: F = 10.90, p = 0.0215.
  results->residual = OoSumSquares(0.00477, 7);
  // The same results object is changed in place and a new report is created from it. F = (0.00425
  // / 3) / (0.00052 / 4) = 10.90.
  results->pureError = OoSumSquares(0.00052, 4);
  results->adequatePrecision = 3.5;
  lines = Lines(*CreateAnovaHighlightsReport(results, &design, nullptr));
  EXPECT_TRUE(HasFragment(lines, "of 10.90 implies the Lack of Fit is significant. There is only a"));
  EXPECT_TRUE(HasFragment(lines, "2.15% chance that a"));
  EXPECT_TRUE(HasFragment(lines, "measures the signal to noise ratio. A ratio of 3.50 indicates an inadequate"));

  // Curvature 10 on 1 against residual (6, 6): F = 10, p = 0.0195.
  results = FiltrationResults();
  // Starting from fresh results drops the pure error and precision of the cases above. The
  // residual mean square is 6 / 6 = 1, so F equals the curvature's 10.
  results->curvature = OoSumSquares(10, 1);
  results->residual = OoSumSquares(6, 6);
  lines = Lines(*CreateAnovaHighlightsReport(results, &design, nullptr));
  EXPECT_TRUE(HasFragment(lines, "of 10.00 implies there is significant curvature (as measured by"));
  EXPECT_TRUE(HasFragment(lines, "the design space. There is only a 1.95% chance that a"));
}

TEST_F(AnovaHighlights, NoResidualNoTestParagraphsAndXml) {
  auto results = FiltrationResults();
  // With no residual degrees of freedom there is no error mean square to divide by, so neither the
  // model's F sentence nor the list of significant terms may appear.
  results->residual = OoSumSquares(0, 0);
  const auto report = CreateAnovaHighlightsReport(results, &design, nullptr);
  const std::vector<std::string> lines = Lines(*report);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("The Model F-value"), std::string::npos);
    EXPECT_EQ(line.find("In this case"), std::string::npos);
  }
  // The same report object is written a second time, now as XML, so writing must not use it up.
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_NE(xml.find("<anovaReport"), std::string::npos);
  EXPECT_NE(xml.find("reportType=\"Annotated\""), std::string::npos);
}

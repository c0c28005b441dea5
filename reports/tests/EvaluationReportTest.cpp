// The evaluation report of stored results: empty model, header, alias notes
// and lists, defining contrasts and the mixture coding block.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/streams/OoDelimitedStream.h"
#include "reports/evaluation/OoEvaluationReport.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

namespace {

using TermList = std::vector<std::shared_ptr<OoRegressionTerm>>;

// Changes one math preference for the life of a local object. The destructor puts the old value
// back, also when a failed ASSERT leaves the test early, so later tests don't inherit the change.
class MathPrefScope {
 public:
  // The old value is read in the initialiser list, before the body overwrites it; reading it after
  // SetValue would save the new value and restore nothing.
  MathPrefScope(std::size_t index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }

 private:
  std::size_t m_index;
  OoValue m_saved;
};

// The 2^(4-1) fraction D = ABC fitted for the two-factor interaction model;
// BC, BD and CD are aliased with AD, AC and AB.
TermList HalfFractionTerms() {
  // Static because its address is handed to the regression data below and so stays valid after
  // this function returns.
  static const OoFloatArray kNoResponse;
  const char* names[] = {"A", "B", "C", "D", "AB", "AC", "AD", "BC", "BD", "CD"};
  // Eight runs by eleven columns: the intercept, four main effects and six two-factor
  // interactions. At most eight columns can be independent, so three interactions have to turn out
  // aliased.
  arma::mat x(8, 11);
  for (int run = 0; run < 8; ++run) {
    // The bits of run give A, B and C, with A changing fastest, and D is their product. Run 3
    // gives a = 1, b = 1, c = -1, d = -1, so a * b and c * d are both 1. This holds in each run,
    // as c * d = a * b * c * c = a * b.
    const double a = (run & 1) ? 1 : -1, b = (run & 2) ? 1 : -1, c = (run & 4) ? 1 : -1, d = a * b * c;
    // The order after the leading 1 has to match names, because the term for names[k] is tied to
    // column k + 1.
    const double row[] = {1, a, b, c, d, a * b, a * c, a * d, b * c, b * d, c * d};
    for (int k = 0; k < 11; ++k) x(run, k) = row[k];
  }
  auto data = std::make_shared<OoXRegressData>(&kNoResponse);
  data->X = OoColumnIndexedMatrix(x);
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  for (int k = 0; k < 10; ++k)
    data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm(names[k]), k + 1, 1));
  // The steps depend on their order: the columns are scaled before they are decomposed, the
  // decomposition is then applied to data, and only after that are the alias links looked for.
  data->NormalizeColumns();
  auto decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  OoTermAliasLinks(data).LinkAliases();
  // Copies the shared pointers, so the terms live on in the result when data goes out of scope.
  return TermList(data->terms.begin(), data->terms.end());
}

// Only the terms and their alias links are computed; the other fields are set by hand to agree
// with them. Each call builds new results, so a test can change its own without touching
// another's.
std::shared_ptr<OoEvaluationResults> HalfFractionResults() {
  auto results = std::make_shared<OoEvaluationResults>();
  results->terms = HalfFractionTerms();
  for (const auto& term : results->terms)
    if (term->GetTerm().GetKind() != kTermIntercept)
      results->aliasLinkCount += static_cast<int>(term->CountAliasLinks());
  // Counts the terms left out (BC, BD and CD), whereas aliasLinkCount counts each pair from both
  // of its ends and comes to 6.
  results->aliasedTermCount = 3;
  results->isFactorialTraits = true;
  results->studyTypeName = "Factorial";
  results->modelDescription = "2FI";
  results->factors.resize(4);
  results->layout.interceptColumn = 0;
  results->layout.firstModelColumn = 1;
  // Eight independent columns less the intercept: A, B, C, D, AB, AC and AD.
  results->layout.modelColumnCount = 7;
  results->totalModelDf = 7;
  // Factor numbers here start at 1, unlike the component indexes of the mixture groups. D = ABC
  // multiplied by D on both sides gives I = ABCD, the single word 1 2 3 4.
  results->definingWords = {OoSortableArray<int>{1, 2, 3, 4}};
  // Eight runs fitted with eight independent columns reproduce each observation exactly, so each
  // leverage is 1.
  results->leverage = OoFloatArray(8, 1.0);
  results->annotate = false;
  return results;
}

using testsupport::HasLine;

std::vector<std::string> Lines(const std::string& text) { return testsupport::SplitReportLines(text); }

}  // namespace

TEST(OoEvaluationReport, EmptyModelWritesOnlyTheSpacerAndItsLine) {
  OoEvaluationResults results;
  results.totalModelDf = -1;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(&results));
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 14);
  const std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  const std::vector<std::string> expected{
      "", "             Design Matrix Evaluation for an empty model is not possible.", ""};
  // The complete output is compared rather than searched, so a header or alias line written for an
  // empty model would fail here.
  EXPECT_EQ(lines, expected);
  // The XML stream gets neither the header nor the spacer row.
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_NE(xml.find("evaluationReport"), std::string::npos);
  EXPECT_EQ(xml.find("factors"), std::string::npos);
}

TEST(OoEvaluationReport, HalfFractionAliasesAndContrast) {
  auto results = HalfFractionResults();
  ASSERT_EQ(results->aliasLinkCount, 6);  // AB-CD, AC-BD, AD-BC both ways
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  ASSERT_EQ(report->GetAliasList().GetEntryCount(), 8u);
  const std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, "             4 Factors: A, B, C, D"));
  EXPECT_TRUE(HasLine(lines, "             Design Matrix Evaluation for Factorial 2FI Model"));
  // The phrase may not occur within any line, so each line is searched for it instead of being
  // compared as a whole.
  EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Aliases above") != std::string::npos; }));
  EXPECT_TRUE(HasLine(lines, "     Factorial Effects Aliases"));
  EXPECT_TRUE(HasLine(lines, "     [AB] = AB + CD"));
  EXPECT_TRUE(HasLine(lines, "     [AC] = AC + BD"));
  EXPECT_TRUE(HasLine(lines, "     [AD] = AD + BC"));
  EXPECT_TRUE(HasLine(lines, " There are 3 aliased terms found in the 2FI Model."));
  EXPECT_TRUE(HasLine(lines, "Design Matrix Evaluation Performed Omitting Aliased Terms"));
  EXPECT_TRUE(HasLine(lines, "     I = ABCD"));
  EXPECT_TRUE(HasLine(lines, "0\t0\t0\t1"));  // one word of length 4

  // The anchor cell lives with the results.
  report->SetAnchorCell(OoAnchorCell{2, 5});
  // The setter writes through the plain pointer into results, which therefore has to outlive the
  // report. A second report on the same results starts from the stored cell.
  EXPECT_EQ(results->anchorCell.column, 2);
  EXPECT_EQ(results->anchorCell.row, 5);
  std::unique_ptr<OoEvaluationReport> again(CreateEvaluationReport(results.get()));
  EXPECT_EQ(again->GetAnchorCell().row, 5);
}

TEST(OoEvaluationReport, XmlAliasRowsCarryCoefficientAndName) {
  auto results = HalfFractionResults();
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_NE(xml.find("CD"), std::string::npos);
  EXPECT_EQ(xml.find("[AB] = AB + CD"), std::string::npos);  // the text lines are for the other streams
}

TEST(OoEvaluationReport, TooManyAliasesAndAliasListSwitchedOff) {
  auto results = HalfFractionResults();
  // Only the count is raised; the terms still carry their six links. The empty list thus shows
  // that the count alone suppresses it, and 32768 itself already falls under the limit named in
  // the message.
  results->aliasLinkCount = 32768;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  EXPECT_TRUE(report->GetAliasList().IsEmpty());
  std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, " Too many [>= 32768 ] aliases found for 2FI Model.  Alias report not shown."));
  EXPECT_FALSE(HasLine(lines, "     [AB] = AB + CD"));

  results = HalfFractionResults();
  // The object needs a name: an unnamed temporary would restore the preference at the end of this
  // statement, before the report is created and written. With the list off, the count of aliased
  // terms is still reported, but the defining contrast and its word lengths go too.
  MathPrefScope off(OoMathPrefs::kShowEvalAliasList, OoValue(0));
  report.reset(CreateEvaluationReport(results.get()));
  lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, " There are 3 aliased terms found in the 2FI Model."));
  EXPECT_FALSE(HasLine(lines, "     [AB] = AB + CD"));
  EXPECT_FALSE(HasLine(lines, "     I = ABCD"));
  EXPECT_FALSE(HasLine(lines, "     Defining Contrast Word Lengths"));
}

TEST(OoEvaluationReport, NoAliasesAnnotatedAndGroupAliases) {
  auto results = HalfFractionResults();
  results->aliasLinkCount = 0;
  results->aliasedTermCount = 0;
  results->terms.resize(5);  // intercept and main effects: nothing aliased
  results->annotate = true;
  results->modelReduced = true;
  // Two entries, so that the separator shows: the names are joined by a comma and a blank on one
  // indented line.
  results->untestableWholePlotTerms = {"A", "BC"};
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  const std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, "   Use your mouse to right click on individual cells for definitions."));
  EXPECT_TRUE(HasLine(lines, "Error Model reduced in size from selection as the size was too large"));
  EXPECT_TRUE(HasLine(lines, " No aliases found for 2FI Model"));
  EXPECT_FALSE(HasLine(lines, "Design Matrix Evaluation Performed Omitting Aliased Terms"));
  EXPECT_TRUE(HasLine(lines, "Groups are aliased with the following terms:"));
  EXPECT_TRUE(HasLine(lines, "  A, BC"));
  EXPECT_TRUE(HasLine(lines, "     Watch for aliases among terms you need to estimate."));
}

TEST(OoEvaluationReport, LeverageWarningWithUserAddedTerms) {
  auto results = HalfFractionResults();
  results->modelDescription = "2FI User Added";
  // One missing leverage among eight is enough to bring up the warning.
  results->leverage[3] = kMissingValue;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  const std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, " *** WARNING:  One or more of the leverages cannot be calculated"));
  // The exponent -1 of the inverse is written as superscript markup.
  const auto warning = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. The rest is checked in pieces below, which leaves the markup characters around
    // the exponent open.
    return l.rfind("               as the 'hat' matrix X(X'X)", 0) == 0;
  });
  ASSERT_NE(warning, lines.end());
  EXPECT_NE(warning->find("-1"), std::string::npos);
  EXPECT_NE(warning->find("X' is not full rank."), std::string::npos);
  EXPECT_TRUE(HasLine(lines, "               Removing User Added terms should result in a full rank 'hat' matrix."));
  EXPECT_FALSE(HasLine(lines, "               Check your Mixture constraints."));
}

// On a mixture the leverage warning ends on the mixture hints: a slack model
// suggested without a slack component, a change of model or slack component
// with one.
TEST(OoEvaluationReport, TheLeverageWarningOfAMixtureEndsOnItsHints) {
  const std::string indent(15, ' ');
  struct Case {
    int slack;
    std::vector<std::string> hints;
  };
  // The slack component is an index from 0, with -1 for none; 2 is the third component, C.
  const Case cases[] = {
      {-1, {indent + "A slack model is suggested as it may have a full rank 'hat' matrix."}},
      {2,
       {indent + "Changing the model back to Scheffe or changing the slack Component ",
        indent + "may result in a full rank 'hat' matrix."}},
  };
  for (const Case& c : cases) {
    auto results = HalfFractionResults();
    results->aliasLinkCount = 0;
    results->terms.resize(1);
    results->factors.resize(3);
    for (OoFactorInfo& f : results->factors) f.kind = kFactorMixture;
    results->slackComponent = c.slack;
    results->leverage[0] = kMissingValue;
    std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
    const std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
    std::vector<std::string> expected = {indent + "Please select another model."};
    expected.insert(expected.end(), c.hints.begin(), c.hints.end());
    expected.push_back(indent + "Check your Mixture constraints.");
    expected.push_back(indent + "Highly constrained Component[s] may result in a poorly conditioned 'hat' matrix.");
    const auto at = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(at, lines.end()) << c.slack;
    // Has to come before the range is built, since at plus the expected size could otherwise pass
    // the end of lines. The comparison then covers consecutive lines, so a changed order or an
    // extra line between the hints fails as well.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - at), expected.size()) << c.slack;
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(expected.size())), expected) << c.slack;
  }
}

TEST(OoEvaluationReport, MixtureCodingSlackAndEqualityGroup) {
  auto results = HalfFractionResults();
  results->aliasLinkCount = 0;
  results->terms.resize(1);
  results->factors.resize(3);
  for (OoFactorInfo& f : results->factors) f.kind = kFactorMixture;
  results->pseudoCoding = 2;
  results->slackComponent = 2;
  std::unique_ptr<OoEvaluationReport> report(CreateEvaluationReport(results.get()));
  std::vector<std::string> lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, " *** Mixture Component Coding is L_Pseudo. ***"));
  EXPECT_TRUE(HasLine(lines, " *** Component C is the Slack Variable. ***"));
  EXPECT_FALSE(HasLine(lines, "Combined Mixtures Design"));  // no groups, no process factors

  // C fixed by A - 0.5 B (+ 0 D, left out; 1e-9 E is printed, in the General
  // format's three-digit exponent).
  results->factors.resize(6);
  results->factors[3].kind = kFactorMixture;
  results->factors[4].kind = kFactorMixture;
  // pseudoCoding is still 2 from the first half, yet the coding line now reads Real, so that field
  // alone does not decide the wording.
  results->mixtureUnits = 1;
  OoMixtureGroup equality;
  equality.totalIsFactor = true;
  equality.components = {0, 1, 2, 3, 4};
  // Coefficients run parallel to components. The major component C stands alone on the left, its
  // own 1.0 is not printed, and A's coefficient of 1 shrinks to a bare plus sign.
  equality.coefficients = {1.0, -0.5, 1.0, 0.0, 1e-9};
  equality.majorComponent = 2;
  OoMixtureGroup mixture;
  // C is left out of this group, as the equality determines it.
  mixture.components = {0, 1, 3};
  mixture.coefficients = {1, 1, 1};
  mixture.total = 1.0;
  results->mixtureGroups = {mixture, equality};
  report.reset(CreateEvaluationReport(results.get()));
  lines = Lines(testsupport::WriteTabText(*report));
  EXPECT_TRUE(HasLine(lines, " *** Mixture Component Coding is Real. ***"));
  EXPECT_TRUE(HasLine(lines, "Combined Mixtures Design"));
  EXPECT_TRUE(HasLine(lines, "Mixtures\tTotal\tComponents"));
  EXPECT_TRUE(HasLine(lines, "Mixture 1\t1\t A B D"));
  EXPECT_TRUE(HasLine(lines, "Process \tFactors\t F"));
  EXPECT_TRUE(HasLine(lines, "Mixture Equality Component Design"));
  EXPECT_TRUE(HasLine(lines, "C\t+ A -0.5 B +1E-009 E "));
}

TEST(OoEvaluationResults, PointOrderSortsByTheChosenKey) {
  OoEvaluationResults results;
  results.leverage = {0.5, 0.25, 0.75};
  results.runOrders = {3, 1, 2};
  results.runIndexes = {1, 2, 0};
  results.pointTypeTexts = {"Vertex", "Center", "Edge"};
  struct Case {
    int key;
    std::vector<int> order;
  };
  // The expected lists hold row positions, smallest value first. Key 1 follows the leverages: 0.25
  // in row 1, 0.5 in row 0, 0.75 in row 2. Key 4 follows runIndexes: 0 in row 2, 1 in row 0, 2 in
  // row 1. Keys 0 and 2 share 1, 2, 0, which ascending run orders and alphabetical point types
  // both give.
  for (const Case& c : {Case{0, {1, 2, 0}}, Case{1, {1, 0, 2}}, Case{2, {1, 2, 0}}, Case{4, {2, 0, 1}}}) {
    results.SortPointOrder(c.key);
    EXPECT_EQ(std::vector<int>(results.displayOrder.begin(), results.displayOrder.end()), c.order) << c.key;
  }
  // A copy has its own evaluator and standard-error model.
  const OoEvaluationResults copy = results;
  EXPECT_NE(copy.GetStdErrorModel(), results.GetStdErrorModel());
  EXPECT_EQ(copy.leverage.size(), 3u);
  // Nothing in this test sets the condition number or the equivalence, so these are the starting
  // values of new results, carried over by the copy.
  EXPECT_TRUE(IsMissing(copy.conditionNumber));
  EXPECT_DOUBLE_EQ(copy.olsGlsEquivalence, 1.0);
}

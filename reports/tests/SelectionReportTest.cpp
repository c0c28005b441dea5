// The model-selection report: the method header, the step table, the models
// of an all-hierarchical search, the term lists and the curvature footnote,
// as the tab-delimited and XML exports write them.
#include "reports/analysis/OoStepwiseLogTable.h"
#include "reports/analysis/SelectionReport.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/MemoryOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::HasLine;

// The 2^4 filtration-rate example: corrected total (5730.9375, 15); the model
// A, C, D, AC, AD leaves the residual (195.125, 10).
const OoSumSquares kTotal(5730.9375, 15);
// Zero on 0 df stands for a design without blocks, so the total is used whole when R-squared is
// computed.
const OoSumSquares kNoBlocks(0, 0);

// Makes one logged step. The name serves twice, as the text of the step and as the source of its
// model term; residual is the residual left after the step.
OoSelectionStep Step(const std::string& name, bool added, double f, double p, OoSumSquares residual) {
  OoSelectionStep step;
  step.name = name;
  step.term = OoModelTerm(name);
  step.added = added;
  step.test.F = f;
  step.test.p = p;
  step.residual = residual;
  return step;
}

// An alpha that is not given stays missing, which lets a test check that the report leaves it out.
OoStepwiseChoices Settings(int method, int criterion, double alphaIn = kMissingValue, double alphaOut = kMissingValue) {
  OoStepwiseChoices settings;
  settings.method = method;
  settings.criterion = criterion;
  settings.alphaIn = alphaIn;
  settings.alphaOut = alphaOut;
  return settings;
}

// Writes the report anew on each call, so two calls can be compared to show that writing does not
// change the report.
std::vector<std::string> TabLines(SelectionReport& report) {
  return testsupport::SplitReportLines(testsupport::WriteTabText(report));
}

// The main effects of the first n factor letters.
OoStepwiseResults::TermSet MainEffects(int n) {
  OoStepwiseResults::TermSet terms;
  // The letter sequence has no I, so index 8 is J and 25 terms reach Z.
  for (int i = 0; i < n; ++i) terms.insert(OoModelTerm(FactorLetterToString(FactorLetterFromIndex(i))));
  return terms;
}

}  // namespace

TEST(OoStepwiseLogTable, StepwisePValueColumnsAndCells) {
  // R-squared = 1 - 195.125 / 5730.9375 = 0.96595; MSE = 195.125 / 10.
  OoStepwiseResults log;
  // The second step has 0 residual df on purpose: its mean square cannot be formed and has to come
  // out missing.
  log.steps = {Step("A", true, 95.8648, 1.9283e-6, {195.125, 10}), Step("B", false, 0.0, 1.0, {195.125, 0})};
  const auto table = CreateStepwiseLogTable(log, Settings(OoStepwiseChoices::kStepwise, OoStepwiseChoices::kPValue),
                                            kTotal, kNoBlocks, OoFormat::FromBits(0x1200));
  ASSERT_EQ(table->GetExtent().columns, 6);
  const std::vector<std::vector<std::string>> headers = {
      {"", ""}, {"", "Term"}, {"F", "Value"}, {"p-value", "Prob > F"}, {"", "R-Squared"}, {"", "MSE"}};
  OoStringArray lines;
  for (int column = 0; column < 6; ++column) {
    // The same array is passed for each column, so the comparison holds only if the call replaces
    // the old contents.
    table->GetColumnHeader(column, lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), headers[static_cast<std::size_t>(column)])
        << column;
  }
  OoTableCell cell;
  table->GetCellValue(0, 0, cell);
  EXPECT_EQ(cell.value.Text(), "Added");
  table->GetCellValue(3, 0, cell);
  // The value 1.9283e-6 would round to 0.0000 at four decimals, so the cell shows a bound instead.
  EXPECT_EQ(cell.text, "< 0.0001");
  table->GetCellValue(3, 1, cell);
  EXPECT_EQ(cell.text, "1.0000");
  table->GetCellValue(4, 0, cell);
  EXPECT_NEAR(cell.value.ToDouble(), 0.965952, 1e-6);
  // The cell keeps the full 0.965952 and carries the format separately; rounding happens only for
  // display.
  EXPECT_EQ(cell.format.GetNumberFormat().Format(cell.value.ToDouble()), "0.9660");
  table->GetCellValue(5, 0, cell);
  EXPECT_DOUBLE_EQ(cell.value.ToDouble(), 19.5125);
  table->GetCellValue(5, 1, cell);  // no residual df
  EXPECT_TRUE(IsMissing(cell.value.ToDouble()));

  EXPECT_EQ(table->GetCellDataItem(1, 0).id, 715);  // added in a stepwise log
  EXPECT_EQ(table->GetCellDataItem(1, 1).id, 719);  // removed
  // The index of the data item is the row of the step, which leads back to the log entry.
  EXPECT_EQ(table->GetCellDataItem(1, 1).index, 1);
  EXPECT_EQ(table->GetCellDataItem(0, 0).id, -1);
  EXPECT_EQ(table->GetCellDataItem(2, 5).id, -1);  // not a step row
}

// Shows which columns each choice yields. Forward and backward logs have no leading Added or
// Removed column, because the method fixes the direction, so the term moves to column 0.
TEST(OoStepwiseLogTable, ColumnsByCriterionAndMethod) {
  OoStepwiseResults log;
  log.steps = {Step("A", false, 1.0, 0.5, {10, 5})};
  struct Case {
    int method;
    int criterion;
    bool total;
    std::vector<int> kinds;
    int termItem;
  };
  using T = OoStepwiseLogTable;
  const Case cases[] = {
      {OoStepwiseChoices::kForward, OoStepwiseChoices::kAICc, true, {T::kTerm, T::kAICc}, 602},
      {OoStepwiseChoices::kBackward, OoStepwiseChoices::kBIC, true, {T::kTerm, T::kBIC}, 603},
      {OoStepwiseChoices::kBackward, OoStepwiseChoices::kPValue, false, {T::kTerm, T::kFValue, T::kPValue}, 603},
      // All hierarchical is laid out as backward elimination.
      {OoStepwiseChoices::kAllHierarchical, OoStepwiseChoices::kPValue, false, {T::kTerm, T::kFValue, T::kPValue}, 603},
      {OoStepwiseChoices::kBackward, OoStepwiseChoices::kAdjRSquared, true, {T::kTerm}, 603},
  };
  for (const Case& c : cases) {
    // A missing total leaves nothing to measure R-squared against; for the p-value criterion the
    // R-Squared and MSE columns are then absent.
    const OoSumSquares total = c.total ? kTotal : OoSumSquares(kMissingValue, 0);
    const auto table =
        CreateStepwiseLogTable(log, Settings(c.method, c.criterion), total, kNoBlocks, OoFormat::FromBits(0x1200));
    std::vector<int> kinds;
    for (int column = 0; column < table->GetExtent().columns; ++column) kinds.push_back(table->GetColumnKind(column));
    EXPECT_EQ(kinds, c.kinds) << c.method << " " << c.criterion;
    // The one step is logged as not added, yet the forward case expects 602: outside a stepwise
    // log the item follows the method and not the step's own flag.
    EXPECT_EQ(table->GetCellDataItem(0, 0).id, c.termItem) << c.method;
  }
}

TEST(SelectionReport, StepwiseReportOnATabStream) {
  OoStepwiseResults log;
  log.steps = {Step("A", true, 95.8648, 1.9283e-6, {195.125, 10})};
  // The last argument tells whether variance parameters were estimated by maximum likelihood;
  // false keeps the R-Squared and MSE columns.
  auto report = CreateSelectionReport(log, Settings(OoStepwiseChoices::kStepwise, OoStepwiseChoices::kPValue, 0.1, 0.1),
                                      kTotal, kNoBlocks, false);
  const std::vector<std::string> lines = TabLines(*report);
  EXPECT_TRUE(HasLine(lines, "Stepwise Regression"));
  // Alphas in the report's automatic number format.
  EXPECT_TRUE(HasLine(lines, "  Criteria: Alpha to Enter = 0.100, Alpha to Exit = 0.100"));
  EXPECT_TRUE(HasLine(lines, "\t\tF\tp-value"));
  EXPECT_TRUE(HasLine(lines, "\tTerm\tValue\tProb > F\tR-Squared\tMSE"));
  // The delimited export keeps the numbers whole: R-squared 0.965952..., MSE 19.5125.
  bool found = false;
  // Calling rfind with position 0 tests for a prefix. The p-value is exported as 1.9283e-06, where
  // the table cell itself shows "< 0.0001".
  for (const std::string& line : lines)
    if (line.rfind("Added\tA\t95.8648\t1.9283e-06\t0.965952", 0) == 0) {
      found = true;
      EXPECT_EQ(line.substr(line.rfind('\t')), "\t19.5125") << line;
    }
  EXPECT_TRUE(found);
  // Writing twice gives the same text.
  EXPECT_EQ(TabLines(*report), lines);
}

TEST(SelectionReport, MaximumLikelihoodAndInformationCriteria) {
  OoStepwiseResults log;
  log.steps = {Step("A", false, 2.0, 0.2, {195.125, 10})};
  // With maximum likelihood the R-Squared and MSE columns are dropped although a total is
  // supplied, so the headings end at the p-value.
  auto ml = CreateSelectionReport(log, Settings(OoStepwiseChoices::kBackward, OoStepwiseChoices::kPValue, 0.05, 0.1),
                                  kTotal, kNoBlocks, true);
  std::vector<std::string> lines = TabLines(*ml);
  EXPECT_TRUE(HasLine(lines, "  Variance parameters estimated using Maximum Likelihood"));
  EXPECT_TRUE(HasLine(lines, "Term\tF\tp-value"));
  EXPECT_TRUE(HasLine(lines, "Removed\tValue\tProb > F"));

  // An information criterion uses no alphas, so they stay missing and the criteria line gives just
  // the name AICc.
  auto aicc = CreateSelectionReport(log, Settings(OoStepwiseChoices::kForward, OoStepwiseChoices::kAICc), kTotal,
                                    kNoBlocks, false);
  lines = TabLines(*aicc);
  EXPECT_TRUE(HasLine(lines, "Forward Regression"));
  EXPECT_TRUE(HasLine(lines, "  Criteria: AICc"));
  EXPECT_TRUE(HasLine(lines, "Term"));
  EXPECT_TRUE(HasLine(lines, "Added\tAICc"));
}

TEST(SelectionReport, EachMethodShowsItsOwnAlpha) {
  OoStepwiseResults log;
  log.steps = {Step("A", true, 2.0, 0.2, {195.125, 10})};
  // Both alphas are set in the two reports, so a line with the wrong one, or with both, would fail
  // the match.
  auto forward = CreateSelectionReport(
      log, Settings(OoStepwiseChoices::kForward, OoStepwiseChoices::kPValue, 0.05, 0.1), kTotal, kNoBlocks, false);
  // What is tested is which alpha shows; its text is the report's number format's.
  const OoFormat format = OoFormat::FromBits(0x1200);
  EXPECT_TRUE(HasLine(TabLines(*forward), "  Criteria: Alpha to Enter = " + format.Format(0.05)));
  auto backward = CreateSelectionReport(
      log, Settings(OoStepwiseChoices::kBackward, OoStepwiseChoices::kPValue, 0.05, 0.1), kTotal, kNoBlocks, false);
  EXPECT_TRUE(HasLine(TabLines(*backward), "  Criteria: Alpha to Exit = " + format.Format(0.1)));
}

TEST(SelectionReport, TermListsWrapAfterTheTermThatPassesTheWidth) {
  // 25 main effects A to Z (no I): "    " + 23 x "X, " is 73 characters.
  const std::vector<std::string> lines = WrapTermList(MainEffects(25), 70, "    ");
  ASSERT_EQ(lines.size(), 2u);
  // The width is tested after a term is appended: 22 terms make 4 + 22 x 3 = 70 characters, which
  // does not pass 70, so X is still added and the line ends at 73.
  EXPECT_EQ(lines[0].size(), 73u);
  EXPECT_EQ(lines[0].substr(0, 10), "    A, B, ");
  EXPECT_EQ(lines[0].substr(64), "V, W, X, ");
  // The last term has no separator after it, while a wrapped line keeps its trailing comma and
  // space.
  EXPECT_EQ(lines[1], "    Y, Z");
  EXPECT_TRUE(WrapTermList({}, 70, "    ").empty());
}

TEST(SelectionReport, AllHierarchicalModelsAndCancelLine) {
  OoStepwiseResults log;
  const double adjusted[] = {0.80, 0.85, 0.90, 0.95, 0.70, 0.60};
  // Models are keyed by adjusted R-squared and a number, here the count of terms: 0.95 goes with A
  // to D. The values are out of order so that the report's ranking is really tested.
  for (int i = 0; i < 6; ++i) log.models[{adjusted[i], i + 1}] = MainEffects(i + 1);
  log.searchCutShort = true;
  log.largestSizeAssessed = 7;
  OoStepwiseChoices settings = Settings(OoStepwiseChoices::kAllHierarchical, OoStepwiseChoices::kPValue);
  // The curvature term puts the mark on the R-Squared heading and the footnote under the table.
  settings.includeCurvature = true;
  auto report = CreateSelectionReport(log, settings, kTotal, kNoBlocks, false);
  const std::vector<std::string> lines = TabLines(*report);
  EXPECT_TRUE(HasLine(lines, "All Hierarchical Search"));
  EXPECT_TRUE(HasLine(lines, "  All Hierarchical search cancelled. Models greater than size 7 were not assessed."));
  EXPECT_TRUE(HasLine(lines, "  Models found during All Hierarchical search:"));
  EXPECT_TRUE(HasLine(lines, "\tAdjusted\tTerms"));
  EXPECT_TRUE(HasLine(lines, "\tR-Squared [1]\tRemoved"));
  // The four largest adjusted R-squared values, best first.
  EXPECT_TRUE(HasLine(lines, "Selected\t0.95\tA, B, C, D"));
  EXPECT_TRUE(HasLine(lines, "\t0.9\tA, B, C"));
  EXPECT_TRUE(HasLine(lines, "\t0.85\tA, B"));
  EXPECT_TRUE(HasLine(lines, "\t0.8\tA"));
  // Six models are logged but four are listed, so 0.70 and 0.60 fall away.
  EXPECT_FALSE(HasLine(lines, "\t0.7\tA, B, C, D, E"));
  EXPECT_TRUE(HasLine(lines, " [1] Values calculated with Curvature term included."));

  const std::string xml = testsupport::WriteXmlText(*report);
  // Marks and footnotes belong to the text layout and must not reach the XML.
  EXPECT_EQ(xml.find("[1]"), std::string::npos);
  EXPECT_EQ(xml.find("Values calculated"), std::string::npos);
}

TEST(SelectionReport, EmptyLogAndXmlTermRows) {
  OoStepwiseResults log;
  // Forced terms are listed even when the log holds no steps, next to the message that nothing was
  // added or removed.
  log.forcedTerms = MainEffects(2);
  auto report = CreateSelectionReport(log, Settings(OoStepwiseChoices::kForward, OoStepwiseChoices::kPValue, 0.05),
                                      kTotal, kNoBlocks, false);
  const std::vector<std::string> lines = TabLines(*report);
  EXPECT_TRUE(HasLine(lines, "No terms were added or removed by automatic selection."));
  EXPECT_TRUE(HasLine(lines, "  Terms forced into model before automatic selection:"));
  EXPECT_TRUE(HasLine(lines, "    A, B"));

  const std::string xml = testsupport::WriteXmlText(*report);
  EXPECT_NE(xml.find("<modelSelectionReport"), std::string::npos) << xml;
  // The exit alpha was not given, so its attribute is omitted and not written as a missing value.
  EXPECT_NE(xml.find("<selectionAlpha swAlphaIn=\"0.05\" />"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("swAlphaOut"), std::string::npos);
  EXPECT_NE(xml.find("<forcedTerms>"), std::string::npos) << xml;
  // XML gives each term its own element, where the tab export joins them as "A, B".
  EXPECT_NE(xml.find("<term>A</term>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<term>B</term>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Forward Regression"), std::string::npos);
}

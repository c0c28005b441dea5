// The design-side reports: the constraint report, the column information
// sheet and the design summary, as the tab-delimited and XML exports write
// them, with values worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "factors/factor/FactorCodings.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoVersion.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "reports/design/OoConstraintReport.h"
#include "reports/design/OoDesignInfoTable.h"
#include "reports/design/OoDesignStatusReport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

namespace {

using testsupport::DesignBuilder;
using testsupport::HasLine;

// Runs the report through the tab-delimited export and cuts the text into lines. Tests can then
// match a whole row with its tabs, so an empty cell counts too: "\tA + B\t6" means that the low
// cell is empty.
std::vector<std::string> TabLines(OoExportable& report) {
  return testsupport::SplitReportLines(testsupport::WriteTabText(report));
}

// The display codings for the length of a test.
class DisplayCodings {
 public:
  // The two setters hand back the coding that was in force before, so a single call both switches
  // the coding and saves the old one for the destructor. The codings are settings shared by all
  // reports, not arguments of one report.
  DisplayCodings(int process, int mixture)
      : m_process(SetProcessDisplayCoding(process)), m_mixture(SetMixtureDisplayCoding(mixture)) {}
  // Runs on every way out of the scope, including the early return of a failed ASSERT, so a coding
  // chosen by one test does not leak into the next.
  ~DisplayCodings() {
    SetProcessDisplayCoding(m_process);
    SetMixtureDisplayCoding(m_mixture);
  }

 private:
  // These hold the codings to go back to, not the ones asked for in the constructor.
  int m_process;
  int m_mixture;
};

// Builds a one-factor limit with coefficient 1: atLeast true gives factor >= limit, false gives
// factor <= limit. The factor is a zero-based index, so Single(0, 0.4, false) reads A <= 0.4.
OoConstraint Single(int factor, double limit, bool atLeast) {
  OoConstraint c;
  c.SetCoefficient(static_cast<std::size_t>(factor), 1.0);
  if (atLeast)
    c.SetAtLeast(limit);
  else
    c.SetAtMost(limit);
  c.SetSingleTerm(true);
  return c;
}

// One numeric factor A "Temp" over 0..1 with 0.1 <= A <= 0.4.
void MakeTempDesign(OoDesign& d) {
  DesignBuilder(d).Numeric(1, 0.0, 1.0).Runs(2).Build();
  d.GetFactor(0)->name = "Temp";
  // The two limits are separate constraints on the same factor. The report is expected to join
  // them into one row with both a low and a high cell, "0.1", "A:Temp" and "0.4", not to print two
  // rows.
  d.SetConstraints({Single(0, 0.1, true), Single(0, 0.4, false)});
}

}  // namespace

TEST(OoConstraintReport, SingleFactorRangeInActualAndCodedUnits) {
  OoDesign d;
  MakeTempDesign(d);
  {
    // The scope object is declared before the report and lives until the block ends, so the
    // codings hold both while the report is built and while it is written.
    const DisplayCodings codings(kCodingActual, kCodingLPseudo);
    OoConstraintReport report(d);
    EXPECT_EQ(report.GetColumnWidthPrefIndex(), 8);
    const std::vector<std::string> lines = TabLines(report);
    EXPECT_TRUE(HasLine(lines, "Design Constraints"));
    EXPECT_TRUE(HasLine(lines, "Process Coding:\tActual"));
    // The design has no mixture components, so the mixture coding must not be printed even though
    // the scope has set one.
    EXPECT_FALSE(HasLine(lines, "Mixture Coding:\tPseudo"));
    EXPECT_TRUE(HasLine(lines, "Low\tConstraint\tHigh"));
    EXPECT_TRUE(HasLine(lines, "0.1\tA:Temp\t0.4"));
  }
  {
    // Coded u = (x - 0.5) / 0.5: 0.1 gives -0.8 and 0.4 gives -0.2.
    const DisplayCodings codings(kCodingCoded, kCodingLPseudo);
    OoConstraintReport report(d);
    const std::vector<std::string> lines = TabLines(report);
    EXPECT_TRUE(HasLine(lines, "Process Coding:\tCoded"));
    EXPECT_TRUE(HasLine(lines, "-0.8\tA:Temp\t-0.2"));
  }
}

TEST(OoConstraintReport, TermsEqualitiesAndXml) {
  OoDesign d;
  DesignBuilder(d).Numeric(2, 0.0, 10.0).Runs(2).Build();
  OoConstraint weighted{2.0, -0.5};  // 2A - 0.5B <= 1
  weighted.SetAtMost(1.0);
  OoConstraint sum{1.0, 1.0};  // A + B = 6
  sum.SetEqualTo(6.0);
  d.SetConstraints({weighted, sum});
  const DisplayCodings codings(kCodingActual, kCodingLPseudo);
  OoConstraintReport report(d);
  // The first coefficient keeps the padding of its width of six, hence the blank in " 2.000". The
  // second is printed as a separate minus sign and its magnitude 0.500. Coefficients of 1, as in A
  // + B, are left out of the text.
  const std::vector<std::string> lines = TabLines(report);
  // printf("%6.3lf * ", 2.0) and printf("%5.3lf * ", 0.5); no low limit.
  EXPECT_TRUE(HasLine(lines, "\t 2.000 * A - 0.500 * B\t1"));
  // An equality: empty low cell, the value in the total cell.
  EXPECT_TRUE(HasLine(lines, "\tA + B\t6"));

  const std::string xml = testsupport::WriteXmlText(report);
  EXPECT_NE(xml.find("<constraints"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<constrDetail"), std::string::npos) << xml;
  // The XML keeps the two kinds of limit in different attributes: the equality's 6 goes to total,
  // while the upper bound of the weighted constraint goes to hiLimit.
  EXPECT_NE(xml.find("constraint=\"A + B\" total=\"6\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("hiLimit=\"1\""), std::string::npos) << xml;
}

// No constraint is set here, yet the report ends with a row for the sum of all components. The
// total is 1 in both codings, so only the coding line differs between the two passes.
TEST(OoConstraintReport, MixtureTotalRowWithoutGroups) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Mixture(3, 0.0, 1.0).MixtureTotal(1.0).Runs(3).Build();
  for (int coding : {kCodingLPseudo, kCodingReal}) {
    const DisplayCodings codings(kCodingActual, coding);
    OoConstraintReport report(d);
    const std::vector<std::string> lines = TabLines(report);
    EXPECT_TRUE(HasLine(lines, coding == kCodingReal ? "Mixture Coding:\tReal" : "Mixture Coding:\tPseudo"));
    EXPECT_EQ(lines.back(), "\tA+B+C\t1");
  }
}

// Components A (0.2 .. 2), B and C (0 .. 2) with total 2 and A <= 1.2. In
// L-pseudo units p = (x - 0.2) / (2 - 0.2): 1.0 / 1.8 = 0.55555555555556
// (%.14g); in real units 1.2 / 2 = 0.6.
TEST(OoConstraintReport, MixtureCodingsChooseTheList) {
  OoDesign d;
  DesignBuilder(d)
      .Study(kStudyMixture)
      .Components({{0.2, 2.0}, {0.0, 2.0}, {0.0, 2.0}})
      .MixtureTotal(2.0)
      .Runs(3)
      .Build();
  // The name differs from the factor's letter, so that the expected "A:X" shows the letter and the
  // name as two separate parts.
  d.GetFactor(0)->name = "X";
  d.SetConstraints({Single(0, 1.2, false)});
  // Each case shows the same limit of 1.2 in another coding. The U-pseudo case expects the same
  // number as the L-pseudo one, so both go through (1.2 - 0.2) / 1.8.
  const struct {
    int coding;
    std::string row;
  } cases[] = {
      {kCodingActual, "\tA:X\t1.2"},
      {kCodingLPseudo, "\tA:X\t0.55555555555556"},
      {kCodingUPseudo, "\tA:X\t0.55555555555556"},
      {kCodingReal, "\tA:X\t0.6"},
  };
  for (const auto& c : cases) {
    const DisplayCodings codings(kCodingActual, c.coding);
    OoConstraintReport report(d);
    const std::vector<std::string> lines = TabLines(report);
    EXPECT_TRUE(HasLine(lines, c.row)) << c.coding << "\n" << testsupport::WriteTabText(report);
    // The total row: the design's total in actual units, else 1.
    EXPECT_EQ(lines.back(), c.coding == kCodingActual ? "\tA+B+C\t2" : "\tA+B+C\t1");
  }
}

// Without constraints the column header must be the last line: there are no detail rows, and a
// design of numeric factors gets no total row either.
TEST(OoConstraintReport, EmptyListGivesTitleCodingsAndHeader) {
  OoDesign d;
  DesignBuilder(d).Numeric(2).Runs(2).Build();
  OoConstraintReport report(d);
  EXPECT_TRUE(report.GetActualConstraints().empty());
  const std::vector<std::string> lines = TabLines(report);
  EXPECT_TRUE(HasLine(lines, "Design Constraints"));
  EXPECT_EQ(lines.back(), "Low\tConstraint\tHigh");
}

// ------------------------------------------------------------------ column information

namespace {

// Gives the sheet four rows: 0 is the numeric factor, 1 the categoric one, 2 is R1 with values and
// 3 is R2 without any. The tests below address cells by these row numbers, so adding a factor
// would shift the response rows.
void MakeInfoDesign(OoDesign& d) {
  DesignBuilder(d)
      .Numeric(1, 10.0, 20.0)
      .Categoric(1, 3)
      .Responses(2)
      .Runs(3)
      .ResponseValues(0, {4.0, 9.0, 6.5})
      .Build();
  // Only the level texts change; each level's own id is read and passed back. Levels 0 and 2 are
  // the first and last of three, the ones the sheet shows as low and high.
  d.GetFactor(1)->SetLevel(0, "low", d.GetFactor(1)->GetLevelId(0));
  d.GetFactor(1)->SetLevel(2, "high", d.GetFactor(1)->GetLevelId(2));
  d.GetResponse(0)->name = "R1";
  d.GetResponse(1)->name = "R2";
}

std::string CellText(const OoDesignInfoTable& table, int column, int row) {
  OoValue value;
  table.GetCell(column, row, value);
  return value.ToString();
}

}  // namespace

TEST(OoDesignInfoTable, CellsOfFactorsAndResponses) {
  OoDesign d;
  MakeInfoDesign(d);
  OoDesignInfoTable table(d);
  // Seven columns by four rows, two factors plus two responses. Column indexes therefore run from
  // 0 to 6, which is why the header of column 7 is refused below.
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{7, 4}));
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 7);
  OoStringArray lines;
  ASSERT_TRUE(table.GetColumnHeader(4, lines));
  EXPECT_EQ(lines, OoStringArray{"Std. Dev."});
  EXPECT_FALSE(table.GetColumnHeader(7, lines));
  EXPECT_EQ(table.GetCellDataItem(6, 0).id, 155);

  OoTableCell cell;
  table.GetCellValue(2, 0, cell);
  EXPECT_EQ(cell.value.ToString(), "Factor");
  // The flag is 1 on the type cell and on the observed range of a response, and 0 on the low limit
  // of a factor, which can be edited through SetCell.
  EXPECT_EQ(cell.format.GetFlag(), 1);
  table.GetCellValue(5, 0, cell);
  EXPECT_DOUBLE_EQ(cell.value.ToDouble(), 10.0);
  EXPECT_EQ(cell.format.GetAlignment(), OoCellFormat::kAlignRight);
  EXPECT_EQ(cell.format.GetFlag(), 0);
  // A categoric factor has no numeric spread, so its deviation reads "N/A" and its low and high
  // cells carry level texts in place of numbers.
  EXPECT_EQ(CellText(table, 4, 1), "N/A");
  EXPECT_EQ(CellText(table, 5, 1), "low");
  EXPECT_EQ(CellText(table, 6, 1), "high");
  EXPECT_EQ(CellText(table, 3, 0), "Easy");
  EXPECT_EQ(CellText(table, 2, 2), "Response");
  // The observed range of R1: 4 .. 9.
  table.GetCellValue(5, 2, cell);
  EXPECT_DOUBLE_EQ(cell.value.ToDouble(), 4.0);
  EXPECT_EQ(cell.format.GetFlag(), 1);
  table.GetCellValue(6, 2, cell);
  EXPECT_DOUBLE_EQ(cell.value.ToDouble(), 9.0);
  EXPECT_FALSE(table.IsMixtureComponentRow(0));
}

TEST(OoDesignInfoTable, NameEditsAndDuplicates) {
  OoDesign d;
  MakeInfoDesign(d);
  d.GetFactor(0)->name = "A";
  d.GetFactor(1)->name = "B";
  OoDesignInfoTable table(d);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_FALSE(table.SetCell(0, 1, OoValue(std::string("A"))));
  // This must be an ASSERT: the next line reads the first recorded text, which does not exist if
  // no box was shown.
  ASSERT_EQ(boxes.Ids(), std::vector<int>{kMsgDuplicateName});
  EXPECT_EQ(boxes.Texts()[0], "This design already has a Factor/Component A. The names must all be different.");
  EXPECT_EQ(d.GetFactor(1)->name, "B");
  // A response may take a factor's name, not another response's.
  EXPECT_TRUE(table.SetCell(0, 2, OoValue(std::string("A"))));
  EXPECT_EQ(d.GetResponse(0)->name, "A");
  EXPECT_FALSE(table.SetCell(0, 3, OoValue(std::string("A"))));
  EXPECT_EQ(boxes.Ids().back(), kMsgDuplicateName);
  EXPECT_TRUE(d.GetResponse(1)->GetChangeFlag(1));
}

TEST(OoDesignInfoTable, RangeAndStdDevEdits) {
  OoDesign d;
  MakeInfoDesign(d);
  OoDesignInfoTable table(d);
  // The message queue is shared by the whole process. It is emptied first because each case below
  // counts exactly the messages it caused.
  ClearMessageQueue();
  // One edit and its outcome; a message of 0 means that nothing may be queued.
  struct Case {
    int column;
    int row;
    OoValue value;
    bool accepted;
    int message;
  };
  // The cases run in order on one design, so each starts from what the earlier ones left. The
  // refused edits must leave the range at 10 to 20; only then is Low = 12 valid, and it is the
  // value checked after the loop.
  const Case cases[] = {
      {5, 0, OoValue(20.0), false, kMsgMinimumNotBelowMaximum},  // Low = High
      {6, 0, OoValue(5.0), false, kMsgUpperNotAboveLower},       // High below Low
      {6, 1, OoValue(std::string("low")), false, kMsgCategoricLevelsNotDistinct},
      {5, 0, OoValue(12.0), true, 0},
      {6, 1, OoValue(std::string("top")), true, 0},
      {5, 2, OoValue(1.0), true, 0},  // a response's range: nothing changes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.SetCell(c.column, c.row, c.value), c.accepted) << c.column << "," << c.row;
    if (c.message != 0) {
      // Stops the test if the queue is empty, since the next line dereferences the message it
      // takes.
      ASSERT_EQ(QueuedMessageCount(), 1u);
      EXPECT_EQ(TakeNextQueuedMessage()->id, c.message);
    }
    // Checked for accepted edits too: they must queue nothing, and a refused edit must leave
    // nothing behind once its one message is taken.
    EXPECT_EQ(QueuedMessageCount(), 0u);
  }
  EXPECT_DOUBLE_EQ(d.GetFactor(0)->low, 12.0);
  EXPECT_EQ(CellText(table, 6, 1), "top");
  OoValue low;
  // The entry of 1 in the response's low cell was answered with true, yet the cell still shows 4,
  // the smallest value of R1.
  table.GetCell(5, 2, low);
  EXPECT_DOUBLE_EQ(low.ToDouble(), 4.0);

  // A categoric factor's standard deviation stays 0; a numeric one takes the entry.
  EXPECT_TRUE(table.SetCell(4, 1, OoValue(3.0)));
  EXPECT_DOUBLE_EQ(d.GetFactor(1)->stdDev, 0.0);
  // This method takes a factor index, and SetResponseStdDev below takes a response index, so 0
  // there means R1, whereas SetCell reaches R1 through row 2.
  table.SetFactorStdDev(0, OoValue(2.0));
  EXPECT_DOUBLE_EQ(d.GetFactor(0)->stdDev, 2.0);
  // An empty entry clears a response's entered-deviation flag.
  d.GetResponse(0)->SetStdDevEntered(true);
  table.SetResponseStdDev(0, OoValue(std::string()));
  EXPECT_FALSE(d.GetResponse(0)->GetChangeFlag(4));
  EXPECT_FALSE(d.GetResponse(0)->IsStdDevEntered());
}

namespace {

// With the range -1 to 1 the centre is 0 and the half-range 1, so actual and coded values are the
// same number and the coefficients need no conversion.
OoFactorInfo NumericFactor() {
  OoFactorInfo f;
  f.SetNumericRange(-1.0, 1.0);
  return f;
}

// The response fitted with y = 10 + 3A + 4B and a propagation-of-error model
// over A alone, with A's variance 0.01.
void WirePoe(OoResponse& r, const OoModelSpace& space) {
  r.BindModelSpace(&space);
  r.GetCompModel()->SetModel(OoUserModel("Intercept A B"));
  // The coefficients follow the order of the terms in the model text: 10 for the intercept, 3 for
  // A and 4 for B.
  r.GetCompModel()->SetCoefficients(OoFloatArray{10.0, 3.0, 4.0});
  OoPoeModel& poe = *r.GetPoeModel();
  const OoFloatArray variances{0.01, 0.0};
  poe.SetModelSpace(space);
  poe.SetFactorVariances(&variances);
  poe.SetFactorMask(OoSortableArray<bool>{true, false});
  poe.SetResidualVariance(1.0);
  poe.SetResponseModel(*r.GetCompModel());
  // Comes after the model space, variances, mask, residual variance and response model are set,
  // because the terms are built from them.
  poe.BuildTerms();
  r.SetPoeFlag(true);
}

}  // namespace

TEST(OoDesignInfoTable, FactorStdDevFeedsThePropagationOfError) {
  // The responses are bound to this space by its address, so it has to outlive the design. Being
  // static, it lasts until the program ends.
  static const OoModelSpace space({NumericFactor(), NumericFactor()});
  OoDesign d;
  DesignBuilder(d).Numeric(2).Responses(2).Runs(2).Build();
  for (int k = 0; k < 2; ++k) WirePoe(*d.GetResponse(k), space);
  ASSERT_TRUE(d.GetResponse(0)->GetPoeModel()->IsValid());
  OoDesignInfoTable table(d);
  // A standard deviation of 2 for B: its variance 2^2 = 4 in every response's model.
  EXPECT_TRUE(table.SetCell(4, 1, OoValue(2.0)));
  for (int k = 0; k < 2; ++k) {
    const OoPoeModel& poe = *d.GetResponse(k)->GetPoeModel();
    // WirePoe left B with variance 0 and its mask entry false. The single edit in row 1 must
    // change both in each of the two responses, while the 0.01 of A stays untouched.
    const OoFloatArray variances = OoDesignInfoTable::GetPoeVariances(poe);
    ASSERT_EQ(variances.size(), 2u);
    EXPECT_DOUBLE_EQ(variances[0], 0.01);
    EXPECT_DOUBLE_EQ(variances[1], 4.0);
    EXPECT_TRUE(poe.GetFactorMask()[1]);
    EXPECT_TRUE(d.GetResponse(k)->GetChangeFlag(3));
  }
  EXPECT_TRUE(d.GetFactor(1)->GetChangeFlag(3));
  EXPECT_DOUBLE_EQ(d.GetFactor(1)->stdDev, 2.0);
}

TEST(OoDesignInfoTable, EnteredDeviationOfATransformedResponseWarns) {
  OoDesign d;
  MakeInfoDesign(d);
  OoTransform log;
  log.kind = kTransformNaturalLog;
  d.GetResponse(0)->SetTransform(log);
  d.GetResponse(0)->SetStdDevEntered(true);
  OoDesignInfoTable table(d);
  testsupport::MessageBoxRecorder boxes;
  EXPECT_TRUE(table.SetCell(4, 2, OoValue(1.5)));
  EXPECT_DOUBLE_EQ(d.GetResponse(0)->stdDev, 1.5);
  // The warning does not block the edit: SetCell returns true and 1.5 is stored, with one message
  // shown because the response has a log transform and an entered deviation.
  EXPECT_EQ(boxes.Ids(), std::vector<int>{kMsgEnteredStdDevWithTransform});
  // The same value again changes nothing and asks nothing.
  EXPECT_TRUE(table.SetCell(4, 2, OoValue(1.5)));
  EXPECT_EQ(boxes.Ids().size(), 1u);
}

TEST(OoDesignInfoTable, XmlOfFactorsAndResponse) {
  OoDesign d;
  DesignBuilder(d).Numeric(2, -1.0, 1.0).Responses(1).Runs(2).Build();
  d.GetFactor(0)->name = "A";
  d.GetFactor(1)->name = "B";
  d.GetResponse(0)->name = "R1";
  OoDesignInfoTable table(d);
  // The rows are matched as plain text, so the checks also pin the order of the attributes and the
  // number format: -1 is written without decimals.
  const std::string xml = testsupport::WriteXmlText(table);
  EXPECT_NE(xml.find("<columnInfoSheet"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<infoTable"), std::string::npos) << xml;
  EXPECT_NE(
      xml.find("<infoRow name=\"A\" unit=\"\" type=\"Factor\" changes=\"Easy\" stdDev=\"0\" low=\"-1\" high=\"1\""),
      std::string::npos)
      << xml;
  // A response without values: empty low and high kept.
  EXPECT_NE(xml.find("name=\"R1\" unit=\"\" type=\"Response\" changes=\"\" stdDev=\"0\" low=\"\" high=\"\""),
            std::string::npos)
      << xml;
}

// ------------------------------------------------------------------ design summary

namespace {

// The 2^2 factorial with a centre point in A (10 .. 20) and B (100 .. 200),
// responses R1 = 3 5 7 9 6, R2 all missing, R3 = -4 -2 -4 -2 -3, R4 = -1 3 -1 3 1.
void MakeSummaryDesign(OoDesign& d) {
  const double m = kMissingValue;
  // The runs are given in coded units: for A, -1 is 10, 1 is 20 and 0 is 15; for B they are 100,
  // 200 and 150. The statistics expected below are worked from these actual values.
  DesignBuilder(d)
      .Study(kStudyFactorial)
      .Type(kDesignFullFactorial)
      .Numeric(1, 10.0, 20.0)
      .Numeric(1, 100.0, 200.0)
      .Responses(4)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}})
      .ResponseValues(0, {3, 5, 7, 9, 6})
      .ResponseValues(1, {m, m, m, m, m})
      .ResponseValues(2, {-4, -2, -4, -2, -3})
      .ResponseValues(3, {-1, 3, -1, 3, 1})
      .Build();
  d.GetFactor(0)->name = "Temp";
  d.GetFactor(0)->units = "C";
  d.PrepareAllAnalyses();
}

// The line of the table whose first cell is the text.
std::string LineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  // Searching backwards from position 0 can only match at the start, so this is a prefix test, and
  // the first matching line wins. Callers add a tab, as in "R1\t", to end the cell. With no match
  // the result is empty, so a check that some text is absent would pass on a missing line; such a
  // check needs another one proving that the line exists.
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0) return line;
  return std::string();
}

class FileVersionScope {
 public:
  // OoFileVersion() gives a reference to a shared value. The old version is copied in the
  // initialiser list, before the body overwrites it, and the destructor puts it back.
  explicit FileVersionScope(const OoVersion& v) : m_saved(OoFileVersion()) { OoFileVersion() = v; }
  ~FileVersionScope() { OoFileVersion() = m_saved; }

 private:
  OoVersion m_saved;
};

}  // namespace

TEST(OoDesignStatusReport, FactorAndResponseTables) {
  OoDesign d;
  MakeSummaryDesign(d);
  const FileVersionScope version(OoVersion{10, 0, 7, 0});
  OoDesignStatusReport report(d);
  EXPECT_EQ(report.GetColumnWidthPrefIndex(), 10);
  const std::vector<std::string> lines = TabLines(report);
  EXPECT_TRUE(HasLine(lines, "Design Summary"));
  EXPECT_TRUE(HasLine(lines, "File Version\t10.0.7.0"));
  // The empty cell before "Runs" is where the optimal designs of the next test show their exchange
  // method.
  EXPECT_EQ(LineStartingWith(lines, "Design Type"), "Design Type\tFull Factorial\t\tRuns\t5");
  EXPECT_NE(LineStartingWith(lines, "Design Model").find("Blocks\tNo Blocks"), std::string::npos);
  // No build time: the model row ends with the blocks.
  EXPECT_EQ(LineStartingWith(lines, "Design Model").find("Build Time"), std::string::npos);

  // A: 10 20 10 20 15, mean 15, sd sqrt(100 / 4) = 5; B: mean 150, sd 50.
  const std::string a = LineStartingWith(lines, "A\tTemp\tC\tNumeric\tContinuous\t10\t20\t");
  ASSERT_FALSE(a.empty());
  // Only the end of the coded cell is matched, from the equals sign on: 10 is the actual value of
  // the coded low, and the text before it is left open.
  EXPECT_NE(a.find("=10\t"), std::string::npos) << a;
  EXPECT_NE(a.find("=20\t15\t5"), std::string::npos) << a;
  const std::string b = LineStartingWith(lines, "B\t");
  // B takes 100, 100, 200, 200 and 150. The squared deviations from 150 add up to 10000, and the
  // root of 10000 / 4 is 50.
  EXPECT_NE(b.find("\t100\t200\t"), std::string::npos) << b;
  EXPECT_NE(b.find("=200\t150\t50"), std::string::npos) << b;

  // R1: min 3, max 9, mean 6, sd sqrt(20 / 4) = 2.2360679774998 (%.14g), ratio 3.
  EXPECT_NE(LineStartingWith(lines, "R1\t").find("\t5\tPolynomial\t3\t9\t6\t2.2360679774998\t3\tNone"),
            std::string::npos)
      << LineStartingWith(lines, "R1\t");
  // With every value missing the count is 0 and the four statistics read "No Data", while the
  // ratio reads "N/A", as it does for R4, whose range crosses zero.
  EXPECT_NE(LineStartingWith(lines, "R2\t").find("\t0\tPolynomial\tNo Data\tNo Data\tNo Data\tNo Data\tN/A\tNone"),
            std::string::npos)
      << LineStartingWith(lines, "R2\t");
  // -4 .. -2: the larger magnitude over the smaller, 2; -1 .. 3: N/A.
  EXPECT_NE(LineStartingWith(lines, "R3\t").find("\t-4\t-2\t-3\t"), std::string::npos);
  EXPECT_NE(LineStartingWith(lines, "R3\t").find("\t2\tNone"), std::string::npos) << LineStartingWith(lines, "R3\t");
  EXPECT_NE(LineStartingWith(lines, "R4\t").find("\tN/A\tNone"), std::string::npos) << LineStartingWith(lines, "R4\t");
}

TEST(OoDesignStatusReport, BuildTimeAndExchangeMethod) {
  struct Case {
    std::vector<std::pair<int, int>> parameters;
    std::string method;
  };
  // The keys decide the method together. Both exchanges on, or no key at all, give "Best";
  // coordinate exchange on by itself names it, and off gives "Point Exchange". Candidate method 4
  // outranks that: the last case also has coordinate exchange off, yet reads "Block Exchange".
  const Case cases[] = {
      {{{DictKey::kOptCoordExch, 1}, {DictKey::kOptPointExch, 1}}, "Best"},
      {{{DictKey::kOptCoordExch, 0}}, "Point Exchange"},
      {{{DictKey::kOptCoordExch, 1}}, "Coordinate Exchange"},
      {{}, "Best"},
      {{{DictKey::kBuildCandMethod, 4}, {DictKey::kOptCoordExch, 0}}, "Block Exchange"},
  };
  // Each case gets a fresh design, because a key left over from the case before would change the
  // method shown.
  for (const Case& c : cases) {
    OoDesign d;
    DesignBuilder(d).Study(kStudyResponseSurface).Type(kDesignOptimal).Numeric(2).Responses(1).Runs(4).Build();
    d.dictionary->SetDesignKind(d.studyType, d.designType, 0);
    for (const auto& [key, value] : c.parameters) d.dictionary->SetValue(key, OoValue(value), -1);
    OoDesignStatusReport report(d);
    const std::string row = LineStartingWith(TabLines(report), "Design Type");
    EXPECT_NE(row.find("\t" + c.method + "\tRuns\t4"), std::string::npos) << row;
  }
  OoDesign d;
  DesignBuilder(d).Study(kStudyResponseSurface).Type(kDesignOptimal).Numeric(2).Runs(4).Build();
  d.dictionary->SetDesignKind(d.studyType, d.designType, 0);
  // This design sets the build time and no exchange key. The time is stored as the number 250.0
  // and printed as "250", in the model row that has no such cell when the key is absent.
  d.dictionary->SetValue(DictKey::kBuildTime, OoValue(250.0), -1);
  OoDesignStatusReport report(d);
  EXPECT_NE(LineStartingWith(TabLines(report), "Design Model").find("Build Time (ms)\t250"), std::string::npos);
}

TEST(OoDesignStatusReport, EqualityGroupEquation) {
  OoDesign d;
  DesignBuilder(d).Study(kStudyMixture).Mixture(3, 0.0, 1.0).MixtureTotal(1.0).Runs(3).Build();
  // The group describes A + 0.5 B - C with A, index 0, as the major component. A stands alone in
  // the first cell and the other terms follow in the second; the coefficient -1 of C is printed as
  // a bare minus sign.
  OoMixtureGroup group;
  group.components = OoSortableArray<int>{0, 1, 2};
  group.coefficients = OoFloatArray{1.0, 0.5, -1.0};
  group.totalIsFactor = true;
  group.majorComponent = 0;
  d.GetMixtureGroups().push_back(group);
  OoDesignStatusReport report(d);
  const std::vector<std::string> lines = TabLines(report);
  EXPECT_TRUE(HasLine(lines, "Mixture Equality Component Design"));
  // Each term is followed by a blank.
  EXPECT_TRUE(HasLine(lines, "A\t+0.5 B - C ")) << testsupport::WriteTabText(report);
}

TEST(OoDesignStatusReport, XmlRowsNameTheirItems) {
  OoDesign d;
  MakeSummaryDesign(d);
  OoDesignStatusReport report(d);
  const std::string xml = testsupport::WriteXmlText(report);
  EXPECT_NE(xml.find("<designStatus"), std::string::npos) << xml;
  EXPECT_NE(xml.find("dsnRowCount=\"5\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("noBlocks=\"No Blocks\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<facRow facAbbr=\"A\" facName=\"Temp\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<resRow resAbbr=\"R1\""), std::string::npos) << xml;
  // The header rows of the factor and response tables write nothing.
  EXPECT_EQ(xml.find("resAbbr=\"Response\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("facAbbr=\"Factor\""), std::string::npos) << xml;
}

// The optimization reports: the criteria, the solutions and start points of
// a search, and the graphical optimization's ranges.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/ThreadRng.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/streams/OoDelimitedStream.h"
#include "reports/optimization/OoOptiSetupReport.h"
#include "reports/optimization/OoOptiSolutionReport.h"
#include "reports/optimization/OoOverlayRangeReport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <memory>
#include <string>
#include <vector>

using testsupport::DesignBuilder;

namespace {

// The range passed to every Write call here. Its far ends are the largest 32-bit int, far beyond
// the rows and columns these small designs produce.
constexpr OoRect kAll{0, 0, 2147483647, 2147483647};

// Overrides one math preference for a scope. The preferences are shared state reached through
// GetMathPrefs(), so the destructor puts the old value back even when a failed ASSERT leaves the
// test early. Without that, tests run later would see the changed setting.
class MathPrefScope {
 public:
  // The old value is read in the initializer list, before the body overwrites it; swapping the two
  // would save the new value.
  MathPrefScope(int index, const OoValue& value) : m_index(index), m_saved(GetMathPrefs().GetValue(index)) {
    GetMathPrefs().SetValue(index, value);
  }
  ~MathPrefScope() { GetMathPrefs().SetValue(m_index, m_saved); }
  // A copy would restore the saved value a second time when it is destroyed, possibly over a
  // setting made in between.
  MathPrefScope(const MathPrefScope&) = delete;
  MathPrefScope& operator=(const MathPrefScope&) = delete;

 private:
  int m_index;
  OoValue m_saved;
};

// Every text cell with the row it is on and its style bits.
class CellRecorder : public OoExportStream {
 public:
  struct Cell {
    int row;
    std::string text;
    int style;
  };
  // Answering false asks reports for plain text, so tests can compare cell texts without markup.
  bool SupportsRichText() const override { return false; }
  void WriteText(const std::string& text, int, int) override { Add(text); }
  // A missing value is recorded as an empty cell rather than skipped, so the cells after it keep
  // their places in the row. The stream's own number format is bypassed: numbers are recorded with
  // up to six significant digits.
  void WriteNumber(double value, int, int, const std::string&, bool) override {
    Add(IsMissing(value) ? std::string() : FormatNumber(value));
  }
  void WriteInteger(long value, int, int) override { Add(std::to_string(value)); }
  // The base class handles the line first, then its text is recorded as a cell. A hidden line adds
  // no cell, so Find returns null for it unless another cell has the same text.
  void SetLineText(bool shown, const std::string& text, int id, int index) override {
    OoExportStream::SetLineText(shown, text, id, index);
    if (shown) Add(text);
  }
  void WriteSpanningText(const std::string& text, int, int, int) override { Add(text); }
  // The texts of one row, tab-separated.
  std::string Row(int row) const {
    // Cells are joined in the order they were written. A tab is added once the result has some
    // text, so an empty cell at the start of a row leaves no tab, while a later empty one does.
    std::string out;
    for (const Cell& c : cells)
      if (c.row == row) out += (out.empty() ? "" : "\t") + c.text;
    return out;
  }
  // Matches the whole text, leading spaces included, and returns the first hit or null. The
  // pointer goes into the cells vector, so it holds only until another cell is recorded.
  const Cell* Find(const std::string& text) const {
    for (const Cell& c : cells)
      if (c.text == text) return &c;
    return nullptr;
  }
  std::vector<Cell> cells;

 private:
  // %g drops trailing zeros and keeps six significant digits: 0.48412291827593 becomes "0.484123"
  // and -0.5 stays "-0.5".
  static std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  // Row and style are read from the stream at the moment of writing, so a format change made
  // afterwards does not alter cells already recorded.
  void Add(const std::string& text) { cells.push_back({GetRow(), text, GetFormat().GetStyle()}); }
};

// The inner block ends the stream's life before the memory is read, so anything it still writes on
// destruction is part of the returned text.
std::string WriteTabs(OoReport& report) {
  testsupport::MemoryOutput out;
  {
    OoDelimitedStream stream(&out.memory);
    report.Write(stream, kAll);
  }
  return out.Text();
}

std::string WriteXml(OoReport& report) {
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    report.Write(stream, kAll);
  }
  return out.Text();
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Numeric A (-1..1) and B (-1..1) at five runs; y1 = A and y2 = -A fitted
// exactly and maximized. B is in no model.
struct SearchedDesign {
  // The order matters: the design is built and its analyses prepared, then the models are
  // attached, and the criteria are rebuilt last, so that they can be looked up and given goals.
  // Members are destroyed in reverse order, so the design outlives the space that was given its
  // address.
  SearchedDesign() {
    design = std::make_shared<OoDesign>();
    OoDesign& d = *design;
    DesignBuilder(d)
        .Study(kStudyResponseSurface)
        .Rows({{-1.0, -1.0}, {-0.5, 1.0}, {0.0, 0.0}, {0.5, -1.0}, {1.0, 1.0}})
        .Responses(2)
        .ResponseValues(0, {-1.0, -0.5, 0.0, 0.5, 1.0})
        .ResponseValues(1, {1.0, 0.5, 0.0, -0.5, -1.0})
        .Build();
    d.GetFactor(0)->name = "Time";
    d.GetFactor(1)->name = "Speed";
    d.GetResponse(0)->name = "Up";
    d.GetResponse(1)->name = "Down";
    d.PrepareAllAnalyses();
    space = std::make_unique<OoModelSpace>(&d);
    for (int r = 0; r < 2; ++r) {
      OoResponse& response = *d.GetResponse(r);
      response.BindModelSpace(space.get());
      OoUserModel model;
      model.AddTerm(OoModelTerm(OoTerm()));
      model.AddTerm(OoModelTerm("A"));
      response.GetCompModel()->SetModel(model);
      // Coefficients follow the order in which the terms were added: 0 for the first, then the
      // slope of A. At A = 0.25 this gives 0.25 for the first response and -0.25 for the second.
      response.GetCompModel()->SetCoefficients(OoFloatArray{0.0, r == 0 ? 1.0 : -1.0});
      response.ConnectModels(false, true);
    }
    optimization = d.GetOptimization();
    optimization->RebuildCriteria(true);
    for (int r = 0; r < 2; ++r) {
      OoOptiCriterion& c = *optimization->FindResponseCriterion(r);
      // g is a copy; its changes reach the criterion through SetGoal.
      OoOptiGoal g = c.GetDisplayGoal();
      g.SetKind(kGoalMaximize);
      c.SetGoal(g);
    }
  }
  std::shared_ptr<OoDesign> design;
  std::unique_ptr<OoModelSpace> space;
  std::shared_ptr<OoOptimization> optimization;
};

}  // namespace

// Solution 0 at A = 0.25, B = 0.5: y1 = 0.25, y2 = -0.25; d1 = (0.25 + 1) / 2 = 0.625,
// d2 = (1 - 0.25) / 2 = 0.375, D = sqrt(0.625 * 0.375) = 0.48412291827593.
// Solution 1 at A = -0.5, B = 0: d1 = 0.25, d2 = 0.75, D = sqrt(0.1875) = 0.43301270189222.
void AddTwoSolutions(OoOptimization& o) {
  // The desirability function and the search variables are set up from the current goals and
  // models before a solution is added, so goals or coefficients must be changed before this call.
  o.GetDesirabilityFn().Rebuild();
  o.SetupSearchVariables();
  const OoFloatArray widths{2.0, 2.0};
  // ASSERT_TRUE needs a function returning void and leaves only this helper on failure; the
  // calling test carries on. The widths of 2 are the length of the range -1..1 of each factor.
  ASSERT_TRUE(o.AddSolution(OoFloatArray{0.25, 0.5}, widths, 0.001));
  ASSERT_TRUE(o.AddSolution(OoFloatArray{-0.5, 0.0}, widths, 0.001));
}

TEST(OptimizationReports, SetupReportListsRangesAndCriteria) {
  SearchedDesign f;
  OoOptimization& o = *f.optimization;
  // Down: minimize with weights 2 (lower) and 0.5 (upper): only the upper one is shown.
  OoOptiCriterion& down = *o.FindResponseCriterion(1);
  OoOptiGoal g = down.GetDisplayGoal();
  g.SetKind(kGoalMinimize);
  g.SetWeights(2.0, 0.5);
  g.SetImportance(4);
  down.SetGoal(g);
  OoOptiCriterion& up = *o.FindResponseCriterion(0);
  OoOptiGoal t = up.GetDisplayGoal();
  t.SetKind(kGoalTarget);
  t.SetTargetValue(0.5);
  t.SetWeights(3.0, 0.25);
  up.SetGoal(t);
  auto report = CreateOptiSetupReport(f.optimization);
  // Each report names its own column width preference: 20 here, 19 for the solutions and 21 for
  // the overlay ranges.
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 20);
  const std::string text = WriteTabs(*report);
  const std::string expected =
      "Factor ranges\r\n"
      "\r\n"
      "Name\tLow\tHigh\r\n"
      "Time\t-1\t1\r\n"
      "Speed\t-1\t1\r\n"
      "\r\n"
      "\r\n"
      "Constraints\r\n"
      "\r\n"
      "\t\tLower\tUpper\tLower\tUpper\r\n"
      "Name\tGoal\tLimit\tLimit\tWeight\tWeight\tImportance\r\n"
      // "in range": no weights; importance stored 2 shows as 3.
      "A: Time\t is in range \t-1\t1\t\t\t3\r\n"
      "B: Speed\t is in range \t-1\t1\t\t\t3\r\n"
      // Target: both weights; minimize: the upper one; importance stored 4 shows as 5.
      "Up\t is target = 0.5\t-1\t1\t3\t0.25\t3\r\n"
      "Down\t minimize \t-1\t1\t\t0.5\t5\r\n";
  EXPECT_EQ(text, expected);
  // The same report object is written a second time, so writing must not use up its contents. In
  // XML the lower weight that does not apply is left out as an attribute, where the text form
  // keeps an empty cell.
  const std::string xml = WriteXml(*report);
  EXPECT_NE(xml.find("<resRow resName=\"Down\" resGoal=\"minimize\" resLowLim=\"-1\" resHiLim=\"1\" resHiWt=\"0.5\" "
                     "resImport=\"5\" />"),
            std::string::npos)
      << xml;
}

TEST(OptimizationReports, SolutionRowsAreTakenWhenTheReportIsMade) {
  SearchedDesign f;
  OoOptimization& o = *f.optimization;
  AddTwoSolutions(o);
  // The index counts from 0, so this selects the solution printed as number 2.
  o.SetCurrentSolution(1);
  auto report = CreateOptiSolutionReport(f.optimization);
  EXPECT_EQ(report->GetColumnWidthPrefIndex(), 19);
  ASSERT_EQ(report->GetResponseTexts().size(), 2u);
  EXPECT_EQ(report->GetResponseTexts()[0], (std::vector<std::string>{"0.25", "-0.25"}));
  EXPECT_EQ(report->GetFactorTexts()[1], (std::vector<std::string>{"-0.5", "0"}));
  // Clearing before the first Write shows that the rows come from the texts taken at creation, not
  // from the live optimization.
  o.ClearSolutions();  // the report keeps what it took

  CellRecorder cells;
  report->Write(cells, kAll);
  // One combination: the plain title. B is in no model.
  ASSERT_NE(cells.Find("Solutions"), nullptr);
  EXPECT_EQ(cells.Row(cells.Find("Number")->row), "Number\tTime\tSpeed*\tUp\tDown\tDesirability");
  const int first = cells.Find("Number")->row + 1;
  EXPECT_EQ(cells.Row(first), "1\t0.25\t0.5\t0.25\t-0.25\t0.484123");
  // The selected solution gets one more cell after its desirability; the row above ends without
  // it.
  EXPECT_EQ(cells.Row(first + 1), "2\t-0.5\t0\t-0.5\t0.5\t0.433013\tSelected");
  EXPECT_NE(cells.Find("*Has no effect on optimization results."), nullptr);
  EXPECT_NE(cells.Find("2 Solutions found"), nullptr);
  EXPECT_NE(cells.Find("No Starting Points!"), nullptr);

  constexpr int kItalicBit = 2;
  constexpr int kUnderlineBit = 8;
  for (const CellRecorder::Cell& c : cells.cells) {
    // In the selected row the cells are underlined except the solution number, which the next
    // check covers along with the unselected row.
    if (c.row == first + 1 && c.text != "2") {
      EXPECT_TRUE(c.style & kUnderlineBit) << c.text;
    }
    if (c.row == first || c.text == "2") {
      EXPECT_FALSE(c.style & kUnderlineBit) << c.text;
    }
  }
  EXPECT_TRUE(cells.Find("Speed*")->style & kItalicBit);
  EXPECT_FALSE(cells.Find("Time")->style & kItalicBit);
  for (const CellRecorder::Cell& c : cells.cells) {
    // In the first row "0.5" is the value of Speed, the factor without effect, so it is italic
    // like its heading. The row test matters because the second row also has a "0.5", the value of
    // Down.
    if (c.row == first && c.text == "0.5") {
      EXPECT_TRUE(c.style & kItalicBit);
    }
  }

  const std::string xml = WriteXml(*report);
  EXPECT_NE(xml.find("<facName id=\"B\">Speed*</facName>"), std::string::npos) << xml;
  // XML carries the desirability with 14 significant digits, while the recorder shows 0.433013 for
  // the same value.
  EXPECT_NE(xml.find("<optiSolRow solNumber=\"2\" solDesire=\"0.43301270189222\" solSelect=\"Selected\">"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<solResVal id=\"4\">0.5</solResVal>"), std::string::npos) << xml;
}

// Numbers printed in the stream's current format, as the report's grid shows them.
class FormattedCellRecorder : public CellRecorder {
 public:
  // The qualified call skips the %g version in CellRecorder. The base class formats the number,
  // and its text reaches the cells through one of the overridden text writers.
  void WriteNumber(double value, int id, int index, const std::string& text, bool markup) override {
    OoExportStream::WriteNumber(value, id, index, text, markup);
  }
};

// A solution's cells keep the three decimals of their column, however small
// the value: a factor value near zero (a search ends there from a random
// start) prints as "0.000", never in exponent form. A negative one keeps its
// sign, as printf's fixed form gives everywhere else in the program.
TEST(OptimizationReports, SolutionCellsKeepThreeDecimalsForEveryMagnitude) {
  struct Case {
    double time;        // coded A of the solution
    double slope;       // Up = slope * A, Down = -A
    const char* cells;  // the solution's row
  };
  const Case cases[] = {
      {5.75222e-5, 1.0, "1\t0.000\t0.500\t0.000\t-0.000"},
      {-5.75222e-5, 1.0, "1\t-0.000\t0.500\t-0.000\t0.000"},
      {0.0, 1.0, "1\t0.000\t0.500\t0.000\t0.000"},
      {1e-12, 1.0, "1\t0.000\t0.500\t0.000\t-0.000"},
      // 0.0005 is stored a little above itself (0.000500000000000000010), so it rounds up.
      {0.0005, 1.0, "1\t0.001\t0.500\t0.001\t-0.001"},
      {1.0, 123456.789, "1\t1.000\t0.500\t123456.789\t-1.000"},
  };
  for (const Case& c : cases) {
    // A fresh design per case keeps the solution at number 1, in the row right below the headings.
    SearchedDesign f;
    OoOptimization& o = *f.optimization;
    // Replaces the fixture's slope before the rebuild. With slope 123456.789 and A = 1, Up is
    // 123456.789 and prints with its three decimals.
    f.design->GetResponse(0)->GetCompModel()->SetCoefficients(OoFloatArray{0.0, c.slope});
    o.GetDesirabilityFn().Rebuild();
    o.SetupSearchVariables();
    ASSERT_TRUE(o.AddSolution(OoFloatArray{c.time, 0.5}, OoFloatArray{2.0, 2.0}, 0.001)) << c.time;
    FormattedCellRecorder cells;
    CreateOptiSolutionReport(f.optimization)->Write(cells, kAll);
    ASSERT_NE(cells.Find("Number"), nullptr);
    const std::string row = cells.Row(cells.Find("Number")->row + 1);
    // The desirability ends the row; its value is not the point here.
    EXPECT_EQ(row.substr(0, row.rfind('\t')), c.cells) << c.time;
  }
}

TEST(OptimizationReports, SixCombinationsAreNamedInTheTitles) {
  // Categoric A (2 levels) and B (3 levels): 2 x 3 combinations, one random start each.
  auto d = std::make_shared<OoDesign>();
  DesignBuilder(*d).Study(kStudyFactorial).Categoric(1, 2).Categoric(1, 3).Rows({{0, 0}, {1, 1}, {0, 2}}).Build();
  const std::shared_ptr<OoOptimization>& o = d->GetOptimization();
  o->RebuildCriteria(true);
  // With no design points as starts, just the random ones remain, which makes the expected count
  // 6. The scope must be in place before the search runs.
  MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(0));
  o->SearchOptimum();
  ASSERT_EQ(o->GetCombinationCount(), 6);
  CellRecorder cells;
  CreateOptiSolutionReport(o)->Write(cells, kAll);
  EXPECT_NE(cells.Find("Solutions for 6 combinations of categoric factor levels"), nullptr);
  EXPECT_NE(cells.Find("Number of Starting Points:  6 for 6 combinations of categoric factor levels"), nullptr);
  EXPECT_NE(cells.Find("6 Solutions found"), nullptr);
}

// Nothing is searched or added, so the criteria table is followed by notes in place of the
// solution and start point tables. The missing "Desirability" heading shows that the solution
// table is left out entirely.
TEST(OptimizationReports, WithoutSolutionsTheCriteriaAndTheNoteRemain) {
  SearchedDesign f;
  const std::string text = WriteTabs(*CreateOptiSolutionReport(f.optimization));
  EXPECT_NE(text.find("Up\t maximize \t-1\t1\t1\t1\t3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("No Solutions found!"), std::string::npos) << text;
  EXPECT_NE(text.find("No Starting Points!"), std::string::npos) << text;
  EXPECT_EQ(text.find("Desirability"), std::string::npos) << text;
}

TEST(OptimizationReports, TooManyStartPointsAreListedOnlyInXml) {
  // One numeric factor and no response: every random start is kept, up to the limit.
  auto d = std::make_shared<OoDesign>();
  DesignBuilder(*d).Study(kStudyResponseSurface).Rows({{-1.0}, {1.0}}).Build();
  const std::shared_ptr<OoOptimization>& o = d->GetOptimization();
  o->RebuildCriteria(true);
  MathPrefScope designPoints(OoMathPrefs::kOptiNumDesignPoints, OoValue(0));
  // Asks for as many cycles as there may be start points, so the search ends exactly at the limit
  // of 32767 that switches the printed list off.
  MathPrefScope cycles(OoMathPrefs::kOptiCycleCount, OoValue(OoOptimization::kMaxStartPoints));
  o->SearchOptimum();
  ASSERT_EQ(o->GetStartPointCount(), 32767);
  auto report = CreateOptiSolutionReport(o);
  CellRecorder cells;
  report->Write(cells, kAll);
  const CellRecorder::Cell* title =
      cells.Find(" Too many [>= 32767 ] Starting Points found.  Starting Points report not shown.");
  ASSERT_NE(title, nullptr);
  // The title's row is also the row of the last recorded cell, so no start point was printed below
  // it.
  EXPECT_EQ(cells.cells.back().row, title->row);  // nothing after the title
  const std::string xml = WriteXml(*report);
  EXPECT_EQ(Count(xml, "<optiStpRow>"), 32767);
}

TEST(OptimizationReports, OverlayReportNamesTheOverlayGoal) {
  SearchedDesign f;
  OoOptimization& o = *f.optimization;
  struct Case {
    double low, high;
    const char* row;
  };
  const double M = kMissingValue;
  // The goal's name follows from which limits are present, not from the maximize goal set by the
  // fixture: both give "in range", a lower one alone "minimum", an upper one alone "maximum",
  // neither "None". A missing limit leaves an empty cell.
  for (const Case& c : {Case{-0.5, 0.5, "Up\tin range\t-0.5\t0.5"}, Case{-0.5, M, "Up\tminimum\t-0.5\t"},
                        Case{M, 0.5, "Up\tmaximum\t\t0.5"}, Case{M, M, "Up\tNone\t\t"}}) {
    OoOptiCriterion& up = *o.FindResponseCriterion(0);
    OoOptiGoal g = up.GetDisplayGoal();
    // Both limits are replaced on each pass, so nothing carries over from the case before,
    // although the design is shared.
    g.SetOverlayLimits(c.low, c.high);
    up.SetGoal(g);
    auto report = CreateOverlayRangeReport(f.optimization);
    EXPECT_EQ(report->GetColumnWidthPrefIndex(), 21);
    const std::string text = WriteTabs(*report);
    // The line breaks on both sides make the match cover the whole row, so an extra cell or a
    // wrong limit at its end would fail.
    EXPECT_NE(text.find(std::string("\r\n") + c.row + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Factor constraints\r\n\r\nName\tLow\tHigh\r\nTime\t-1\t1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Name\tGoal\tLower Limit\tUpper Limit\r\n"), std::string::npos) << text;
  }
}

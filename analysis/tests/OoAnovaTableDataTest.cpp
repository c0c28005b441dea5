/*
 * Checks a table that holds one row of coefficients per fitted equation, with a model naming the
 * columns and a space describing the factors. The tests edit rows and columns, rewrite an equation
 * in other units, and then compare the plain text and the spreadsheet XML made from the table.
 * Workbook checks go through a small formula evaluator, so they prove the number a spreadsheet
 * would show as well as the formula text. Each test builds its own table, and several start from
 * the same five-term quadratic.
 */
#include "analysis/equations/OoAnovaTableData.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/terms/OoTerm.h"
#include "model/functions/OoUserModel.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

OoFactorInfo Numeric(const std::string& name, double low, double high) {
  OoFactorInfo f;
  f.name = name;
  f.SetNumericRange(low, high);
  return f;
}

// The level count is taken from the name list, so the two cannot disagree. Factors are lettered by
// their place in the space, so a categoric factor listed second is B in model strings whatever its
// name is.
OoFactorInfo Categoric(const std::string& name, const OoStringArray& levels) {
  OoFactorInfo f;
  f.name = name;
  f.MakeCategoricNamed(static_cast<int>(levels.size()), levels);
  return f;
}

// 10 + 2A - 0.25B + 1.5AB + 0.5A^2 over A (100 to 200) and B (10 to 30),
// entered at A = 150, B = 20.
OoAnovaTableData QuadraticEquation() {
  // Coefficients follow the order of the terms in the model string, and the entry point follows
  // the order of the factors in the space. Tests that use this table rely on column 1 being A and
  // column 4 being A^2.
  const OoModelSpace space({Numeric("Temperature", 100, 200), Numeric("Time", 10, 30)});
  OoAnovaTableData table(OoFloatArray{10, 2, -0.25, 1.5, 0.5}, OoUserModel("Intercept A B AB A^2"), space);
  table.SetReferencePoint(OoFloatArray{150, 20});
  return table;
}

// A newline at the very end gives no extra empty line, so the last element is the last line with
// text whether or not the writer ends it with a newline.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A small reader of the workbook that computes its cells as a spreadsheet
// program would: numbers, products of numbers and R1C1 references, and SUM
// over a column range. Rows and columns count from 1.
class Sheet {
 public:
  // Copies everything the tests ask for into the two maps while walking the rows once. pugixml
  // answers a missing element with a null node that has no children, so XML of another shape gives
  // a rowCount of 0. Tests should look at loaded before they trust the cells.
  explicit Sheet(const std::string& xml) {
    loaded = static_cast<bool>(m_doc.load_string(xml.c_str()));
    int r = 0;
    for (pugi::xml_node row : m_doc.child("Workbook").child("Worksheet").child("Table").children("Row")) {
      // Positions come purely from document order, so an empty Row or Cell element still counts
      // and keeps those after it in place.
      ++r;
      int c = 0;
      for (pugi::xml_node cell : row.children("Cell")) {
        ++c;
        const std::string formula = cell.attribute("ss:Formula").value();
        // The first character is the equals sign that starts a spreadsheet formula. Dropping it
        // here lets Value and the tests work with the bare expression.
        if (!formula.empty()) m_formulas[{r, c}] = formula.substr(1);
        m_texts[{r, c}] = cell.child("Data").text().get();
      }
    }
    rowCount = r;
  }

  // An absent cell and an empty one both read as an empty string. Looking up with find keeps the
  // method const and adds no entries.
  std::string Text(int r, int c) const {
    const auto it = m_texts.find({r, c});
    return it == m_texts.end() ? std::string() : it->second;
  }
  std::string Formula(int r, int c) const {
    const auto it = m_formulas.find({r, c});
    return it == m_formulas.end() ? std::string() : it->second;
  }

  // Evaluates a cell by recursion, which ends at cells without a formula. A formula takes
  // precedence over the cell's stored text, so a stale or missing result in the XML cannot make a
  // test pass. Formulas must not refer to each other in a circle.
  double Value(int r, int c) const {
    const std::string f = Formula(r, c);
    // Empty text converts to 0, just as a spreadsheet treats a blank cell in a product or sum.
    if (f.empty()) return std::atof(Text(r, c).c_str());
    if (f.rfind("SUM(", 0) == 0) {
      // SUM(R[+a]C[0]:R[+b]C[0])
      int a = 0;
      int b = 0;
      // The %d conversion accepts the explicit plus sign. Offsets count from the cell that holds
      // the formula: in row 7, SUM(R[+3]C[0]:R[+7]C[0]) adds rows 10 to 14 of the same column,
      // both ends included.
      std::sscanf(f.c_str(), "SUM(R[%d]C[0]:R[%d]C[0])", &a, &b);
      double sum = 0.0;
      for (int k = a; k <= b; ++k) sum += Value(r + k, c);
      return sum;
    }
    double product = 1.0;
    // For example, 1.5*R[-9]C[-1]*R[-8]C[-1] in row 13, column 3 splits into three parts: the
    // number 1.5, cell (4, 2) and cell (5, 2). With 150 and 20 entered there, the product is 4500.
    std::istringstream parts(f);
    for (std::string part; std::getline(parts, part, '*');) {
      int dr = 0;
      int dc = 0;
      // Both offsets must be read for the part to count as a reference. A plain number fails at
      // the leading R and is converted by atof instead.
      if (std::sscanf(part.c_str(), "R[%d]C[%d]", &dr, &dc) == 2)
        product *= Value(r + dr, c + dc);
      else
        product *= std::atof(part.c_str());
    }
    return product;
  }

  bool loaded = false;
  int rowCount = 0;

 private:
  pugi::xml_document m_doc;
  // Both maps are keyed by row and column. A key is in m_formulas only if the cell has a formula,
  // and that is how Value tells computed cells from entered ones.
  std::map<std::pair<int, int>, std::string> m_texts;
  std::map<std::pair<int, int>, std::string> m_formulas;
};

}  // namespace

// ---------------------------------------------------------------- filling

TEST(OoAnovaTableData, SetRowGrowsTheRowListAndReplacesARow) {
  OoAnovaTableData table = QuadraticEquation();
  // The table has one row, so writing row 2 must also create row 1, which stays empty because
  // nothing was given for it.
  table.SetRow(OoFloatArray{1, 2, 3, 4, 5}, 2);
  ASSERT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetRow(0), (std::vector<double>{10, 2, -0.25, 1.5, 0.5}));
  EXPECT_TRUE(table.GetRow(1).empty());
  EXPECT_EQ(table.GetRow(2), (std::vector<double>{1, 2, 3, 4, 5}));

  table.SetRow(OoFloatArray{9, 8, 7, 6, 5}, 0);
  ASSERT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.GetRow(0), (std::vector<double>{9, 8, 7, 6, 5}));
  EXPECT_EQ(table.GetRow(2), (std::vector<double>{1, 2, 3, 4, 5}));
  // Reading past either end gives an empty row and does not grow the table, unlike writing with
  // SetRow.
  EXPECT_TRUE(table.GetRow(3).empty());
  EXPECT_TRUE(table.GetRow(-1).empty());
  EXPECT_EQ(table.GetCoefficientCount(), 5);
}

TEST(OoAnovaTableData, SetCoefficientIgnoresCellsOutsideTheTable) {
  OoAnovaTableData table = QuadraticEquation();
  // The column comes first and the row second. The three calls that follow name a column past the
  // end, a row past the end and a negative column; each must leave the table as it is, so a single
  // cell never adds a row.
  table.SetCoefficient(1, 0, 4.0);
  table.SetCoefficient(5, 0, 99.0);
  table.SetCoefficient(0, 1, 99.0);
  table.SetCoefficient(-1, 0, 99.0);
  EXPECT_EQ(table.GetRow(0), (std::vector<double>{10, 4, -0.25, 1.5, 0.5}));
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(FloatArrayArrayAt(table, 1, 0), 4.0);
  EXPECT_EQ(OoAnovaTableData().GetCoefficientCount(), 0);
}

TEST(OoAnovaTableData, CopyIsDeepAndAssignmentSharesModelAndSpace) {
  const OoAnovaTableData source = QuadraticEquation();
  OoAnovaTableData copy(source);
  // Copy construction and assignment differ on purpose here: the copy has its own model and space,
  // so removing a column from it cannot reach the source, while the assigned table below refers to
  // the very same objects.
  EXPECT_NE(&copy.GetModel(), &source.GetModel());
  EXPECT_NE(&copy.GetModelSpace(), &source.GetModelSpace());
  // Removing column 4 takes A^2 out of the model and its 0.5 out of the row together, which keeps
  // terms and coefficients in step.
  copy.RemoveColumn(4);
  EXPECT_EQ(source.GetModel().GetTermCount(), 5);
  EXPECT_EQ(copy.GetModel().GetTermCount(), 4);
  EXPECT_EQ(copy.GetRow(0), (std::vector<double>{10, 2, -0.25, 1.5}));
  EXPECT_EQ(copy.GetReferencePoint(), source.GetReferencePoint());

  OoAnovaTableData assigned;
  assigned = source;
  EXPECT_EQ(&assigned.GetModel(), &source.GetModel());
  EXPECT_EQ(&assigned.GetModelSpace(), &source.GetModelSpace());
  EXPECT_EQ(assigned.GetRow(0), source.GetRow(0));
  EXPECT_EQ(assigned.GetReferencePoint(), source.GetReferencePoint());
}

TEST(OoAnovaTableData, SetModelTakesTheComputedModelAndAppendsToTheCategoricLists) {
  const OoModelSpace space(
      {Numeric("A", -1, 1), Categoric("Catalyst", {"lo", "hi"}), Categoric("Dye", {"x", "y", "z"})});
  OoCompModel fitted(space);
  fitted.SetModel(OoUserModel("Intercept A B C"));
  // Columns: intercept, A, B (one contrast), C (two contrasts).
  fitted.SetCoefficients(OoFloatArray{1, 2, 3, 4, 5});

  OoAnovaTableData table;
  table.SetModel(fitted);
  EXPECT_EQ(table.GetRow(0), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(table.GetModel(), OoUserModel("Intercept A B C"));
  EXPECT_EQ(table.GetCategoricFactors(), (OoSortableArray<short>{1, 2}));
  EXPECT_EQ(table.GetLevelCounts(), (OoSortableArray<int>{2, 3}));

  // A second call adds the same factors to the lists again. Code that reads level combinations
  // from these lists therefore needs SetModel to have run just once on the table.
  table.SetModel(fitted);
  EXPECT_EQ(table.GetCategoricFactors(), (OoSortableArray<short>{1, 2, 1, 2}));
  EXPECT_EQ(table.GetLevelCounts(), (OoSortableArray<int>{2, 3, 2, 3}));
}

TEST(OoAnovaTableData, RemoveCategoricTermsTakesEveryColumnOfTheTerm) {
  const OoModelSpace space(
      {Numeric("A", -1, 1), Categoric("Catalyst", {"lo", "hi"}), Categoric("Dye", {"x", "y", "z"})});
  // B and C follow each other: after B goes, C stands at the same index.
  OoAnovaTableData table(OoFloatArray{1, 3, 4, 5, 2}, OoUserModel("Intercept B C A"), space);
  // The second row has the same column order as the first: intercept, B, two columns for C, then
  // A. It shows that columns leave every equation and not only the first.
  table.SetRow(OoFloatArray{6, 8, 9, 10, 7}, 1);
  table.RemoveCategoricTerms();
  EXPECT_EQ(table.GetModel(), OoUserModel("Intercept A"));
  EXPECT_EQ(table.GetRow(0), (std::vector<double>{1, 2}));
  EXPECT_EQ(table.GetRow(1), (std::vector<double>{6, 7}));
  // The categoric lists still describe the equations' level combinations.
  EXPECT_EQ(table.GetLevelCounts(), (OoSortableArray<int>{2, 3}));
}

TEST(OoAnovaTableData, CategoricLevelCountsWithTheLastFactorFastest) {
  const OoModelSpace space({Categoric("Catalyst", {"lo", "hi"}), Categoric("Dye", {"x", "y", "z"})});
  const OoAnovaTableData table(OoFloatArray{0, 0, 0, 0}, OoUserModel("Intercept A B"), space);
  // Combination j is read like a mixed-radix number with the last factor as the lowest digit. With
  // 2 and 3 levels, j = 4 gives 4 / 3 = 1 for B and 4 % 3 = 1 for C.
  const int expected[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(table.GetCategoricLevel(j, 0), expected[j][0]) << j;
    EXPECT_EQ(table.GetCategoricLevel(j, 1), expected[j][1]) << j;
  }
  // A factor index outside the categoric list gives level 0.
  EXPECT_EQ(table.GetCategoricLevel(4, 2), 0);
  EXPECT_EQ(table.GetCategoricLevel(4, -1), 0);
}

TEST(OoAnovaTableData, ColumnNamesFollowTheColumns) {
  OoAnovaTableData table = QuadraticEquation();
  EXPECT_EQ(table.GetEquationText(1), "A");
  EXPECT_EQ(table.GetEquationText(4), "A^2");
  EXPECT_EQ(table.GetEquationText(5), "");
  // After A goes, the later names move one column left, so an index kept from before the removal
  // now means another term.
  table.RemoveColumn(1);
  EXPECT_EQ(table.GetEquationText(1), "B");
  EXPECT_EQ(table.GetEquationText(3), "A^2");
}

// ---------------------------------------------------------------- coding change

TEST(OoAnovaTableData, TransformFactorsRewritesTheEquationInNewUnits) {
  // Coded x = -3 + 0.02 A and -2 + 0.1 B put into 10 + 2x1 - 0.25x2 + 1.5x1x2
  // + 0.5x1^2, by hand: intercept 10 - 6 + 0.5 + 9 + 4.5 = 18;
  // A: 0.04 - 0.06 - 0.06 = -0.08; B: -0.025 - 0.45 = -0.475;
  // AB: 1.5 (0.002) = 0.003; A^2: 0.5 (0.0004) = 0.0002.
  OoAnovaTableData table = QuadraticEquation();
  // This second equation is there to be lost: the transformation rewrites row 0 and leaves a table
  // of one row, as the row count below confirms.
  table.SetRow(OoFloatArray{1, 1, 1, 1, 1}, 1);
  // Slopes come first, then offsets, one of each per factor. A = 200 becomes -3 + 0.02 (200) = 1
  // and B = 30 becomes -2 + 0.1 (30) = 1.
  table.TransformFactors(OoFloatArray{0.02, 0.1}, OoFloatArray{-3, -2}, false);
  const OoUserModel& model = table.GetModel();
  ASSERT_EQ(model.GetTermCount(), 5);
  ASSERT_EQ(table.GetRowCount(), 1);
  const struct {
    const char* term;
    double coefficient;
  } expected[] = {{"Intercept", 18}, {"A", -0.08}, {"B", -0.475}, {"AB", 0.003}, {"A^2", 0.0002}};
  double value = 0.0;
  for (const auto& e : expected) {
    // Terms are looked up by name because their order after the expansion is not part of what is
    // tested.
    const int k = model.IndexOf(OoModelTerm(e.term));
    ASSERT_GE(k, 0) << e.term;
    EXPECT_NEAR(FloatArrayArrayAt(table, k, 0), e.coefficient, 1e-12) << e.term;
    // Dividing by the term's own coefficient leaves just the product of the factor values, which
    // the table's coefficient then scales. The sum is 18 - 16 - 14.25 + 18 + 8 = 13.75.
    value += FloatArrayArrayAt(table, k, 0) * model.GetTerm(k).GetFirstMonomialTerm().Evaluate(OoFloatArray{200, 30}) /
             model.GetTerm(k).GetCoefficient();
  }
  // At A = 200, B = 30 the coded point is (1, 1): 10 + 2 - 0.25 + 1.5 + 0.5.
  EXPECT_NEAR(value, 13.75, 1e-10);
}

TEST(OoAnovaTableData, TransformFactorsKeepsANewInterceptOnlyWhenItIsNotZero) {
  const OoModelSpace space({Numeric("A", 0, 1), Numeric("B", 0, 1)});
  const struct {
    double offset;
    bool drop;
    OoUserModel model;
    std::vector<double> row;
  } cases[] = {
      // 2 (-3 + x) = -6 + 2x; B is not used and stays out.
      {-3.0, false, OoUserModel("Intercept A"), {-6, 2}},
      // 2 (0 + x): the new intercept is 0 and goes.
      {0.0, false, OoUserModel("A"), {2}},
  };
  for (const auto& c : cases) {
    OoAnovaTableData table(OoFloatArray{2}, OoUserModel("A"), space);
    // B's slope of 5 and offset of 7 must have no effect, since the model has no B term. Both
    // cases pass false as the last argument, so a zero intercept goes even when dropping was not
    // asked for.
    table.TransformFactors(OoFloatArray{1, 5}, OoFloatArray{c.offset, 7}, c.drop);
    EXPECT_EQ(table.GetModel(), c.model) << c.offset;
    EXPECT_EQ(table.GetRow(0), c.row) << c.offset;
  }
}

TEST(OoAnovaTableData, TransformFactorsDropsOtherNewZeroTermsOnlyWhenAsked) {
  // (0 + 2x)^2 = 0 + 0x + 4x^2: the intercept always goes, the zero A term
  // only with the flag.
  const OoModelSpace space({Numeric("A", 0, 1)});
  OoAnovaTableData keep(OoFloatArray{1}, OoUserModel("A^2"), space);
  keep.TransformFactors(OoFloatArray{2}, OoFloatArray{0}, false);
  EXPECT_EQ(keep.GetModel(), OoUserModel("A A^2"));
  EXPECT_EQ(keep.GetRow(0), (std::vector<double>{0, 4}));

  OoAnovaTableData drop(OoFloatArray{1}, OoUserModel("A^2"), space);
  drop.TransformFactors(OoFloatArray{2}, OoFloatArray{0}, true);
  EXPECT_EQ(drop.GetModel(), OoUserModel("A^2"));
  EXPECT_EQ(drop.GetRow(0), (std::vector<double>{4}));
}

// ---------------------------------------------------------------- plain text

TEST(OoAnovaTableData, ToTextWritesOneLinePerEquation) {
  const OoModelSpace space({Numeric("A", -1, 1), Numeric("B", -1, 1)});
  OoAnovaTableData table(OoFloatArray{10, 2, -0.25}, OoUserModel("Intercept A B"), space);
  EXPECT_EQ(table.ToText(), "10 + 2 * A + -0.25 * B\n");
  // Numbers are written with six significant digits, so 1.23456789 becomes 1.23457. A zero
  // coefficient still gets its term, which keeps the lines of all equations alike.
  table.SetRow(OoFloatArray{1.23456789, 0, 3}, 1);
  EXPECT_EQ(table.ToText(), "10 + 2 * A + -0.25 * B\n1.23457 + 0 * A + 3 * B\n");

  // Without any factors in the space the text is empty, even though the row holds an intercept.
  EXPECT_EQ(OoAnovaTableData(OoFloatArray{1}, OoUserModel("Intercept"), OoModelSpace()).ToText(), "");
}

TEST(OoAnovaTableData, ToTextWritesEveryColumnOfACategoricTerm) {
  // Column names of a several-column term need the design the space is bound to.
  OoDesign design;
  testsupport::DesignBuilder(design).Categoric(1, 3).Build();
  const OoModelSpace space(&design);
  // Three levels take two contrast columns, which makes three coefficients with the intercept. The
  // object is a named local declared before the table, so it lives until the test ends and covers
  // naming and writing as well as construction.
  TermColumnCountScope counts(OoZRArray<int>{2});
  const OoAnovaTableData table(OoFloatArray{1, 2, 3}, OoUserModel("Intercept A"), space);
  const std::string first = table.GetEquationText(1);
  const std::string second = table.GetEquationText(2);
  EXPECT_NE(first, second);
  EXPECT_EQ(table.ToText(), "1 + 2 * " + first + " + 3 * " + second + "\n");
}

// ---------------------------------------------------------------- workbook

TEST(OoAnovaTableData, WorkbookComputesTheEquationFromTheEntrySheet) {
  // An empty second argument means no note, so the two extra rows of a note are absent from the
  // row count.
  const std::string xml = QuadraticEquation().ToSpreadsheetXml("Final Equation in Terms of Actual Factors", "");
  const std::vector<std::string> lines = Lines(xml);
  ASSERT_GE(lines.size(), 8u);
  const std::vector<std::string> head = {
      "<?xml version=\"1.0\"?>",
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"",
      " xmlns:o=\"urn:schemas-microsoft-com:office:office\"",
      " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"",
      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"",
      " xmlns:html=\"http://www.w3.org/TR/REC-html40\">",
      " <Worksheet ss:Name=\"test\">",
      // T + 8 + U = 5 + 8 + 2 rows.
      "<Table ss:ExpandedColumnCount=\"5\" ss:ExpandedRowCount=\"15\" >",
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  EXPECT_EQ(lines[9], "<Row />");
  EXPECT_EQ(lines[12], "<Cell /><Cell/>");
  EXPECT_EQ(lines.back(), "</Workbook>");

  const Sheet sheet(xml);
  ASSERT_TRUE(sheet.loaded);
  EXPECT_EQ(sheet.rowCount, 15);
  EXPECT_EQ(sheet.Text(1, 1), "Final Equation in Terms of Actual Factors");
  EXPECT_EQ(sheet.Text(3, 1), "Factor entry sheet:");
  EXPECT_EQ(sheet.Text(3, 4), "-1 Level");
  EXPECT_EQ(sheet.Text(3, 5), "+1 Level");
  // The columns are label, entered value, a blank, then the low and high ends of the range. The
  // formulas below read column 2 of these rows, so moving the block would break them.
  const std::vector<std::vector<std::string>> entries = {{"A - Temperature", "150", "", "100", "200"},
                                                         {"B - Time", "20", "", "10", "30"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(sheet.Text(4 + r, 1 + c), entries[r][c]) << r << c;
  EXPECT_EQ(sheet.Text(7, 2), "F(...)=");
  EXPECT_EQ(sheet.Formula(7, 3), "SUM(R[+3]C[0]:R[+7]C[0])");
  EXPECT_EQ(sheet.Text(9, 1), "Term");
  // Offsets depend on the term's own row. A stands in row 11 and B in row 12, so the same R[-7]
  // reaches rows 4 and 5. The square names its cell twice, because it is written as a product and
  // not as a power.
  const std::vector<std::vector<std::string>> terms = {{"1", "10", "10*1"},
                                                       {"A", "2", "2*R[-7]C[-1]"},
                                                       {"B", "-0.25", "-0.25*R[-7]C[-1]"},
                                                       {"AB", "1.5", "1.5*R[-9]C[-1]*R[-8]C[-1]"},
                                                       {"A^2", "0.5", "0.5*R[-10]C[-1]*R[-10]C[-1]"}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(sheet.Text(10 + k, 2), terms[k][1]) << k;
    EXPECT_EQ(sheet.Formula(10 + k, 3), terms[k][2]) << k;
  }
  // 10 + 2 (150) - 0.25 (20) + 1.5 (150)(20) + 0.5 (150)^2 = 10 + 300 - 5 + 4500 + 11250.
  EXPECT_DOUBLE_EQ(sheet.Value(7, 3), 16055.0);
}

TEST(OoAnovaTableData, WorkbookEscapesItsTextsAndEndsWithTheNote) {
  const OoModelSpace space({Numeric("Salt & <Pepper>", 0, 1)});
  OoAnovaTableData table(OoFloatArray{1, 2}, OoUserModel("Intercept A"), space);
  const std::string xml = table.ToSpreadsheetXml("R&D <coded>", "Sqrt(Y) & more");
  const Sheet sheet(xml);
  // Loading is itself a check on the escaping, as a raw < or & in the title, factor name or note
  // would break the XML. The parser turns the entities back, so the texts below compare with the
  // originals.
  ASSERT_TRUE(sheet.loaded);
  // T + 8 + U + 2 = 2 + 8 + 1 + 2; no entry value gives 0.
  EXPECT_NE(xml.find("ss:ExpandedRowCount=\"13\""), std::string::npos);
  EXPECT_EQ(sheet.rowCount, 13);
  EXPECT_EQ(sheet.Text(1, 1), "R&D <coded>");
  EXPECT_EQ(sheet.Text(4, 1), "A - Salt & <Pepper>");
  EXPECT_EQ(sheet.Text(4, 2), "0");
  EXPECT_EQ(sheet.Text(12, 1), "Sqrt(Y) & more");
  // With 0 entered for A, the equation 1 + 2A leaves its intercept.
  EXPECT_DOUBLE_EQ(sheet.Value(6, 3), 1.0);
}

TEST(OoAnovaTableData, WorkbookHasOneEquationPerCategoricCombination) {
  const OoModelSpace space(
      {Numeric("A", 0, 10), Categoric("Catalyst", {"lo", "hi"}), Categoric("Dye", {"x", "y", "z"})});
  OoAnovaTableData table(OoFloatArray{0, 0, 0, 0, 0}, OoUserModel("Intercept A B C"), space);
  // Must come before the rows are set: it leaves the columns Intercept and A, which the two-value
  // rows then match. The level counts survive and still give 2 x 3 = 6 equations.
  table.RemoveCategoricTerms();
  // Equation j: j + (j + 1) A, entered at A = 2.
  for (int j = 0; j < 6; ++j) table.SetRow(OoFloatArray{double(j), double(j + 1)}, j);
  // One value is enough, because only the numeric factor has an entry row.
  table.SetReferencePoint(OoFloatArray{2});

  const Sheet sheet(table.ToSpreadsheetXml("t", ""));
  ASSERT_TRUE(sheet.loaded);
  // (T + 4 + 2 + 2) E + 4 + U = 10 (6) + 5.
  EXPECT_EQ(sheet.rowCount, 65);
  EXPECT_EQ(sheet.Text(4, 1), "A - A");
  // Equation j starts at row 6 + 10 j: title, B, C, empty row, value row.
  for (int j = 0; j < 6; ++j) {
    const int first = 6 + 10 * j;
    EXPECT_EQ(sheet.Text(first, 1), "Categoric equation " + std::to_string(j + 1) + ":");
    EXPECT_EQ(sheet.Text(first + 4, 2), "F(...)=");
    // For j = 2 the equation is 2 + 3A, which is 8 at A = 2. All equations read the one shared
    // entry cell, though each block lies ten rows further from it.
    EXPECT_DOUBLE_EQ(sheet.Value(first + 4, 3), j + (j + 1) * 2.0) << j;
  }
  // Equation 3 (j = 2): B at level 0, C at level 2.
  EXPECT_EQ(sheet.Text(27, 1), "B - Catalyst");
  EXPECT_EQ(sheet.Text(27, 2), "lo");
  EXPECT_EQ(sheet.Text(28, 1), "C - Dye");
  EXPECT_EQ(sheet.Text(28, 2), "z");
}

TEST(OoAnovaTableData, WorkbookIsEmptyWhenColumnsAreNotTerms) {
  const OoModelSpace space({Categoric("Dye", {"x", "y", "z"})});
  // Two terms stand against three coefficients because the categoric term has not been removed.
  // Columns then cannot be matched to terms one by one, and the result is an empty string instead
  // of a partial workbook.
  const OoAnovaTableData table(OoFloatArray{1, 2, 3}, OoUserModel("Intercept A"), space);
  EXPECT_EQ(table.ToSpreadsheetXml("t", "n"), "");
}

TEST(OoAnovaTableData, WorkbookLabelsMixtureRangesMinimumAndMaximum) {
  OoFactorInfo a = Numeric("Water", 0, 1);
  // The kind alone switches the headings from -1 Level and +1 Level; the range is set in the same
  // way as for other numeric factors.
  a.kind = kFactorMixture;
  const OoModelSpace space({a});
  const OoAnovaTableData table(OoFloatArray{3}, OoUserModel("A"), space);
  const Sheet sheet(table.ToSpreadsheetXml("t", ""));
  EXPECT_EQ(sheet.Text(3, 4), "Minimum");
  EXPECT_EQ(sheet.Text(3, 5), "Maximum");
}

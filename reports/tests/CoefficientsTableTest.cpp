// The coefficients table: keys, cells, colours, headers and its XML layout
// over fits made by the analysis engine.
#include "reports/analysis/OoCoefficientsTable.h"

#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoHTMLStream.h"
#include "reports/analysis/OoBasicAnovaReport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

OoColor Pref(int entry) { return GetColorPrefs().GetColor(entry); }

std::string ColumnHeader(const OoCoefficientsTable& table, int column) {
  OoStringArray lines;
  table.GetColumnHeader(column, lines);
  return lines.empty() ? std::string() : lines[0];
}

std::string RowHeader(const OoCoefficientsTable& table, int row) {
  OoStringArray lines;
  table.GetRowHeader(row, lines);
  return lines.empty() ? std::string() : lines[0];
}

double Value(const OoCoefficientsTable& table, int column, int row) {
  OoValue value;
  table.GetCell(column, row, value);
  return value.ToDouble();
}

class CoefficientsTableOfAFit : public ::testing::Test {
 protected:
  // One response fitted with the model over the runs (A, B) and values.
  void Fit(const std::vector<std::vector<double>>& runs, const std::vector<double>& y, const char* model) {
    testsupport::DesignBuilder(m_design)
        .Study(kStudyResponseSurface)
        .Rows(runs)
        .Responses(1)
        .ResponseValues(0, y)
        .Blocks(1)
        .Build();
    OoResponse& r = *m_design.GetResponse(0);
    r.name = "Yield";
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel(model));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_shared<OoAnalysisData>(&m_design, 0);
    m_analysis->Analyze(true);
    m_table = std::make_unique<OoCoefficientsTable>(&m_design, [this](int) { return m_analysis; });
  }
  // The column of the term's header.
  int ColumnOf(const std::string& name) const {
    for (int c = 0; c < m_table->GetExtent().columns; ++c)
      if (ColumnHeader(*m_table, c) == name) return c;
    return -1;
  }

  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  OoDesign m_design;
  std::shared_ptr<OoAnalysisData> m_analysis;
  std::unique_ptr<OoCoefficientsTable> m_table;
};

const std::vector<std::vector<double>> kReferenceRuns = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0},
                                                         {-1, 1},  {0, 1},  {1, 1},  {0, 0},  {0, 0}};
const std::vector<double> kReferenceY = {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5};

// A rotatable central composite design of two factors with five centre
// points, in standard order, and its Yield.
constexpr double kAlpha = 1.4142135623730951;
const std::vector<std::vector<double>> kCentralCompositeRuns = {
    {-1, -1},    {1, -1}, {-1, 1}, {1, 1}, {-kAlpha, 0}, {kAlpha, 0}, {0, -kAlpha},
    {0, kAlpha}, {0, 0},  {0, 0},  {0, 0}, {0, 0},       {0, 0}};
const std::vector<double> kCentralCompositeY = {71.2, 74.1, 76.0, 73.4, 70.3, 74.6, 69.8,
                                                76.1, 78.9, 81.2, 80.6, 79.3, 80.3};

// The cells as a window or a copied report shows them: numbers in the
// stream's number format, one row of texts per row written.
class ShownCellsStream : public OoExportStream {
 public:
  bool SupportsRichText() const override { return false; }
  void OnBeginRow() override { rows.emplace_back(); }
  void WriteText(const std::string& text, int, int) override {
    if (rows.empty()) rows.emplace_back();
    rows.back().push_back(text);
  }
  void WriteRaw(const std::string& text) override { WriteText(text, -1, -1); }
  void WriteEmptyCell(bool) override { WriteText(std::string(), -1, -1); }

  std::vector<std::vector<std::string>> rows;
};

std::vector<std::vector<std::string>> ShownRows(OoExportable& exportable) {
  ShownCellsStream stream;
  exportable.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  return stream.rows;
}

}  // namespace

// R: summary(lm(y ~ A + B + A:B + I(A^2) + I(B^2))) of the 3^2 design with two
// more centre points: coefficients 52.86316, 0.33333, 0.75, -0.125, -2.95789,
// -3.70789; p-values A 0.1072851, B 0.006956267, AB 0.5745793, A^2
// 9.481332e-05, B^2 3.154971e-05.
TEST_F(CoefficientsTableOfAFit, QuadraticCoefficientsPValuesAndColours) {
  Fit(kReferenceRuns, kReferenceY, "Intercept A B AB A^2 B^2");
  m_table->BuildData(true, true, 0, 1, 1);
  // Two rows of the response, an empty row and the legend; six term columns.
  EXPECT_EQ(m_table->GetExtent(), (OoTableExtent{6, 4}));
  EXPECT_EQ(RowHeader(*m_table, 0), "Yield");
  EXPECT_EQ(RowHeader(*m_table, 1), "p=");
  EXPECT_EQ(RowHeader(*m_table, 2), "");
  EXPECT_EQ(RowHeader(*m_table, 3), "Legend");

  const struct {
    const char* term;
    double coefficient;
    double p;
    int color;
  } terms[] = {{"Intercept", 52.8631579, kMissingValue, OoColorPrefs::kPValuePoorColor},
               {"A", 0.3333333, 0.1072851, OoColorPrefs::kPValuePoorColor},
               {"B", 0.75, 0.006956267, OoColorPrefs::kPValueExcellentColor},
               {"AB", -0.125, 0.5745793, OoColorPrefs::kPValuePoorColor},
               {"A^2", -2.9578947, 9.481332e-05, OoColorPrefs::kPValueExcellentColor},
               {"B^2", -3.7078947, 3.154971e-05, OoColorPrefs::kPValueExcellentColor}};
  for (const auto& t : terms) {
    const int c = ColumnOf(t.term);
    ASSERT_GE(c, 0) << t.term;
    EXPECT_NEAR(Value(*m_table, c, 0), t.coefficient, 1e-6) << t.term;
    if (IsMissing(t.p))
      EXPECT_TRUE(IsMissing(Value(*m_table, c, 1))) << t.term;
    else
      EXPECT_NEAR(Value(*m_table, c, 1), t.p, 1e-6 * t.p + 1e-9) << t.term;
    EXPECT_EQ(m_table->GetCellColor(c, 0), Pref(t.color)) << t.term;
    EXPECT_EQ(m_table->GetCellColor(c, 1), Pref(t.color)) << t.term;
  }
  // The legend texts in columns 1 to 4, in their colours.
  const int legend[] = {OoColorPrefs::kPValueExcellentColor, OoColorPrefs::kPValueGoodColor,
                        OoColorPrefs::kPValueFairColor, OoColorPrefs::kPValuePoorColor};
  const char* texts[] = {"p <.01", ".01<= p <.05", ".05<= p <.10", "p >=.10"};
  for (int k = 0; k < 4; ++k) {
    OoValue v;
    m_table->GetCell(k + 1, 3, v);
    EXPECT_EQ(v.ToString(), texts[k]);
    EXPECT_EQ(m_table->GetCellColor(k + 1, 3), Pref(legend[k]));
  }

  // The p-value rows print FormatPValue texts where the stream shows texts.
  std::string html;
  {
    testsupport::MemoryOutput out;
    OoHTMLStream stream(&out.memory, false, true);
    m_table->Write(stream, OoRect{0, 0, 6, 4});
    html = out.Text();
  }
  EXPECT_NE(html.find("&lt; 0.0001"), std::string::npos);
  EXPECT_NE(html.find("0.1073"), std::string::npos);
  EXPECT_NE(html.find("0.0070"), std::string::npos);

  // XML: one response element holding a row per term; the type says both are shown.
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(testsupport::WriteXmlText(*m_table).c_str()));
  EXPECT_STREQ(xml.document_element().name(), "coefTableLayout");
  EXPECT_EQ(xml.select_nodes("//coefTableResponse").size(), 1u);
  EXPECT_STREQ(xml.select_node("//coefTable").node().attribute("coefTableType").value(), "Combined");
  const pugi::xml_node response = xml.select_node("//coefTableResponse").node();
  EXPECT_STREQ(response.attribute("responseName").value(), "Yield");
  EXPECT_STREQ(response.attribute("rowTerms").value(), "6");
  const pugi::xml_node b = xml.select_node("//modelTerm[@coefficientName='B']").node();
  EXPECT_NEAR(b.attribute("coefficient").as_double(), 0.75, 1e-9);
  EXPECT_NEAR(b.attribute("pValue").as_double(), 0.006956267, 1e-9);
  EXPECT_TRUE(m_shown.Ids().empty());
}

// Three runs for three coefficients: no residual df, so no p-values and every
// coloured cell takes the poor colour.
TEST_F(CoefficientsTableOfAFit, NoResidualDfEveryCellPoor) {
  Fit({{-1, -1}, {1, -1}, {-1, 1}}, {1.0, 3.0, 4.0}, "Intercept A B");
  m_table->BuildData(true, true, 0, 1, 1);
  // Three terms, but the legend needs five columns.
  EXPECT_EQ(m_table->GetExtent(), (OoTableExtent{5, 4}));
  // y = 3.5 + A + 1.5 B through the three points.
  EXPECT_NEAR(Value(*m_table, ColumnOf("A"), 0), 1.0, 1e-9);
  EXPECT_NEAR(Value(*m_table, ColumnOf("B"), 0), 1.5, 1e-9);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(IsMissing(Value(*m_table, c, 1)));
    EXPECT_EQ(m_table->GetCellColor(c, 0), Pref(OoColorPrefs::kPValuePoorColor));
  }
  EXPECT_EQ(ColumnHeader(*m_table, 3), "");
}

TEST_F(CoefficientsTableOfAFit, LayoutsOfTheOptions) {
  Fit(kReferenceRuns, kReferenceY, "Intercept A B AB A^2 B^2");
  // p-values only: every response row is headed "p=", and the XML type says so.
  m_table->BuildData(true, false, 0, 1, 0);
  EXPECT_EQ(m_table->GetExtent(), (OoTableExtent{6, 1}));
  EXPECT_EQ(RowHeader(*m_table, 0), "p=");
  EXPECT_NEAR(Value(*m_table, ColumnOf("A"), 0), 0.1072851, 1e-6);
  EXPECT_NE(testsupport::WriteXmlText(*m_table).find("coefTableType=\"p-values\""), std::string::npos);
  // Neither: the coefficients are shown.
  m_table->BuildData(false, false, 0, 0, 0);
  EXPECT_TRUE(m_table->ShowsCoefficients());
  EXPECT_EQ(RowHeader(*m_table, 0), "Yield");
  EXPECT_NEAR(Value(*m_table, ColumnOf("B"), 0), 0.75, 1e-9);
  EXPECT_EQ(m_table->GetCellColor(ColumnOf("B"), 0), StandardColor(1));
  EXPECT_NE(testsupport::WriteXmlText(*m_table).find("coefTableType=\"Coefficients\""), std::string::npos);
}

// The AB coefficient of the central composite study, coef(lm(y ~ A + B + A:B +
// I(A^2) + I(B^2)))["A:B"] = -1.375 in R ((71.2 - 74.1 - 76.0 + 73.4) / 4),
// reads the same in the ANOVA's coefficient table, in its coded equation and
// in the Coefficients Table.
TEST_F(CoefficientsTableOfAFit, OneCoefficientPrintsAlikeInEveryTable) {
  Fit(kCentralCompositeRuns, kCentralCompositeY, "Intercept A B AB A^2 B^2");
  std::unique_ptr<OoAnovaReport> report =
      CreateAnovaReport(m_analysis->GetAnovaResults(), &m_design, m_analysis->GetAlternativeAnovaResults());
  ASSERT_NE(report, nullptr);
  std::vector<std::string> anova;
  std::vector<std::string> equation;
  for (const std::vector<std::string>& row : ShownRows(*report)) {
    if (row.size() >= 2 && row[0] == "AB" && anova.empty()) anova.push_back(row[1]);
    if (row.size() == 3 && row[0].empty() && row[2] == " * AB" && equation.empty()) equation.push_back(row[1]);
  }
  ASSERT_EQ(anova.size(), 1u);
  ASSERT_EQ(equation.size(), 1u);
  EXPECT_NEAR(std::stod(anova[0]), -1.375, 0.005);

  m_table->BuildData(false, true, 0, 0, 0);
  const int column = ColumnOf("AB");
  ASSERT_GE(column, 0);
  EXPECT_NEAR(Value(*m_table, column, 0), -1.375, 1e-9);
  const std::vector<std::vector<std::string>> table = ShownRows(*m_table);
  ASSERT_FALSE(table.empty());
  // The response's row, headed by its name.
  const std::vector<std::string>& yield = table.back();
  ASSERT_EQ(yield.size(), static_cast<std::size_t>(m_table->GetExtent().columns) + 1);
  EXPECT_EQ(yield[0], "Yield");
  EXPECT_EQ(yield[static_cast<std::size_t>(column) + 1], anova[0]);
  EXPECT_EQ(equation[0], anova[0]);
  EXPECT_TRUE(m_shown.Ids().empty());
}

// The model editor's term table and the effects list: the columns of the
// effects and ANOVA forms, the error and summary rows, the status words and
// the cell formats, the statuses taken from the model edit data, and the
// XML form. Numbers are those of the unreplicated 2^4 filtration-rate
// experiment (Montgomery, Design and Analysis of Experiments, Example 6.2):
// effects A 21.625 ... ABCD 1.375, each sum of squares 16 (effect / 2)^2 =
// 4 effect^2, total 5730.9375.
#include "reports/analysis/OoEffectsTable.h"

#include "analysis/effects/OLSEffects.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoExportStream.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OoRect kAll{0, 0, 2147483647, 2147483647};

// The filtration effects in standard order.
const std::vector<std::pair<std::string, double>> kFiltrationEffects = {
    {"A", 21.625},  {"B", 3.125},   {"AB", 0.125},   {"C", 9.875},    {"AC", -18.125},
    {"BC", 2.375},  {"ABC", 1.875}, {"D", 14.625},   {"AD", 16.625},  {"BD", -0.375},
    {"ABD", 4.125}, {"CD", -1.125}, {"ACD", -1.625}, {"BCD", -2.625}, {"ABCD", 1.375}};

std::shared_ptr<OoRegressionTerm> Term(const std::string& text, double ss, double effect = kMissingValue) {
  auto term = std::make_shared<OoRegressionTerm>(OoUserModel(text).GetTerm(0), 0, 1);
  term->ss = OoSumSquares(ss, 1);
  term->effect = effect;
  return term;
}

// Effects whose results are set by hand.
class StoredEffects : public OLSEffects {
 public:
  StoredEffects() : OLSEffects(nullptr, nullptr, nullptr, nullptr, false) {}
  void SetTerms(OoRegressionTermList list) { terms = std::move(list); }
  void SetResidual(double ss, int df) {
    errorSS = ss;
    residualDf[kStratumSplitPlot] = residualDf[kStratumOverall] = df;
  }
  void SetPureErrorPair(double ss, int df) {
    pureError[kStratumSplitPlot] = pureError[kStratumOverall] = OoSumSquares(ss, df);
  }
  void SetEffectsForm(bool on) { effectsDefined = on; }
  void SetGroupVaried(bool on) { groupVaried = on; }
  void SetAliases(std::map<OoModelTerm, std::vector<std::string>> map) { aliasNames = std::move(map); }
};

// The reduced filtration model A, C, D, AC, AD with its residual 195.125 on
// 10 df (Montgomery Table 6.13), no replicates.
std::unique_ptr<StoredEffects> ReducedFiltration() {
  auto effects = std::make_unique<StoredEffects>();
  OoRegressionTermList list;
  for (const char* name : {"A", "C", "D", "AC", "AD"})
    for (const auto& [n, e] : kFiltrationEffects)
      if (n == name) list.push_back(Term(n, 4 * e * e, e));
  effects->SetTerms(list);
  effects->SetResidual(195.125, 10);
  effects->SetPureErrorPair(0.0, 0);
  effects->SetEffectsForm(false);
  return effects;
}

int RowOf(const OoTable& table, const std::string& name) {
  for (std::int32_t row = 0; row < table.GetExtent().rows; ++row) {
    OoValue value;
    table.GetCell(1, row, value);
    if (value.ToString() == name) return row;
  }
  return -1;
}

OoValue Cell(const OoEffectsTable& table, int item, std::int32_t row) {
  OoValue value;
  table.GetCell(table.FindColumn(item), row, value);
  return value;
}

// Every cell a table writes, with the format it was written in.
class CellRecorder : public OoExportStream {
 public:
  struct Written {
    int column;
    int row;
    std::string text;
    int code;
    int alignment;
    bool markup;
    OoColor text_color;
    OoColor back_color;
  };
  bool SupportsRichText() const override { return true; }
  void WriteText(const std::string& text, int, int) override { Add(text, -1); }
  void WriteCodedText(int code, const std::string& text, int, int) override { Add(text, code); }
  void WriteMarkupText(const std::string& text, int, int) override { Add(text, -1); }
  void WriteNumber(double value, int, int, const std::string&, bool) override {
    Add(IsMissing(value) ? std::string() : GetFormat().GetNumberFormat().Format(value), -1);
  }
  void WriteInteger(long value, int, int) override { Add(value == kMissingInt ? "" : std::to_string(value), -1); }
  const Written& At(int column, int row) const {
    for (const Written& w : cells)
      if (w.column == column && w.row == row) return w;
    static const Written none{};
    return none;
  }
  std::vector<Written> cells;

 private:
  void Add(const std::string& text, int code) {
    const OoCellFormat& f = GetFormat();
    cells.push_back({GetColumn(), GetRow(), text, code, f.GetAlignment(),
                     (f.GetStyle() & OoCellFormat::kStyleMarkup) != 0, f.GetTextColor(), f.GetBackColor()});
  }
};

// Numeric factors (A Temperature, B Pressure, ...) under factorial traits,
// with edit data over the candidates Intercept A B AB unless told otherwise.
struct EditSpace {
  explicit EditSpace(int count = 2) : factors(MakeFactors(count)), space(factors), traits(MakeTraits(factors)) {}

  std::unique_ptr<OoModelEditData> Make(const OoUserModel& current, int purpose, bool forcedList,
                                        const std::string& master = "Intercept A B AB") {
    return std::make_unique<OoModelEditData>(current, OoUserModel(master), nullptr, purpose, space, traits.get(),
                                             forcedList);
  }

  static std::vector<OoFactorInfo> MakeFactors(int count) {
    std::vector<OoFactorInfo> list(static_cast<std::size_t>(count));
    const char* names[] = {"Temperature", "Pressure", "Concentration", "Stirring"};
    for (int i = 0; i < count; ++i) list[static_cast<std::size_t>(i)].name = names[i % 4];
    return list;
  }
  static std::unique_ptr<OoAnalysisTraits> MakeTraits(const std::vector<OoFactorInfo>& factors) {
    OoFactorInfoList shared;
    for (const OoFactorInfo& f : factors) shared.push_back(std::make_shared<OoFactorInfo>(f));
    return MakeAnalysisTraits(shared, nullptr, kModelKindFactorial, -1, false);
  }

  std::vector<OoFactorInfo> factors;
  OoModelSpace space;
  std::unique_ptr<OoAnalysisTraits> traits;
  testsupport::StatusTextRecorder status;
};

class FiltrationAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_saved);
    ClearModelCaches(true, true);
  }

  OoValue m_saved;
  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
};

// The filtration rates in standard order (A fastest).
const std::vector<double> kFiltrationRates = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};

void MakeFactorial(OoDesign& d, const std::vector<std::vector<double>>& rows, const std::vector<double>& y,
                   const std::string& designModel, const std::string& model) {
  testsupport::DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  d.SetUserModel(OoUserModel(designModel));
  OoResponse& r = *d.GetResponse(0);
  r.curvature = false;
  r.SetAnalysisTraits(*d.MakeAnalysisTraits(kModelKindFactorial, -1));
  r.SetModel(OoUserModel(model));
  d.PrepareAllAnalyses();
}

std::vector<std::vector<double>> StandardOrder(int factors) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < (1 << factors); ++r) {
    std::vector<double> row;
    for (int f = 0; f < factors; ++f) row.push_back(r & (1 << f) ? 1.0 : -1.0);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// ---------------------------------------------------------------- the two forms

// The effects of the whole 2^4 from the analysis: every term's effect and
// sum of squares, % contribution = 100 SS / 5730.9375 (A 100 x 1870.5625 /
// 5730.9375 = 32.6397, AC 1314.0625 -> 22.9293, AD 1105.5625 -> 19.2911,
// D 855.5625 -> 14.9288, C 390.0625 -> 6.8063). The fit is saturated and
// unreplicated: residual and pure-error df are both 0, so no error rows; Lenth
// (PSE 1.5 x 1.75 = 2.625 on 15/3 = 5 df) gives the summary rows. In R:
//   qt(0.975, 5) * 2.625                          # 6.747777319
//   qt(1 - (1 - 0.95^(1/15)) / 2, 5) * 2.625      # 13.69895956
TEST_F(FiltrationAnalysis, EffectsForm) {
  OoDesign d;
  MakeFactorial(d, StandardOrder(4), kFiltrationRates, "Intercept A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD",
                "Intercept A C D AC AD");
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A C D AC AD"));
  ASSERT_NE(analysis.GetEffects(), nullptr);
  const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*analysis.GetEffects(), 0, false);

  EXPECT_TRUE(table->IsEffectsForm());
  EXPECT_FALSE(table->IsSplit());
  EXPECT_FALSE(table->AreAliasesShown());
  EXPECT_EQ(table->GetColumnIds(), (std::vector<int>{294, 273, 275, 276, 272}));
  OoStringArray header;
  table->GetColumnHeader(3, header);
  EXPECT_EQ(header, (OoStringArray{"Sum of Squares"}));
  EXPECT_NEAR(table->GetTotal(), 5730.9375, 1e-8);

  for (const auto& [name, effect] : kFiltrationEffects) {
    const int row = RowOf(*table, name);
    ASSERT_GE(row, 0) << name;
    EXPECT_NEAR(Cell(*table, 275, row).ToDouble(), effect, 1e-9) << name;
    EXPECT_NEAR(Cell(*table, 276, row).ToDouble(), 4 * effect * effect, 1e-8) << name;
  }
  const std::map<std::string, double> contribution = {
      {"A", 32.63972954}, {"AC", 22.92927641}, {"AD", 19.29112820}, {"D", 14.92884018}, {"C", 6.80625988}};
  for (const auto& [name, percent] : contribution)
    EXPECT_NEAR(Cell(*table, 272, RowOf(*table, name)).ToDouble(), percent, 1e-6) << name;

  EXPECT_EQ(table->GetErrorRowCount(), 0);
  EXPECT_EQ(RowOf(*table, "Lack of Fit"), -1);
  EXPECT_EQ(table->GetSummaryRowCount(), 2);
  const int me = RowOf(*table, "Lenth's ME");
  ASSERT_EQ(me, table->GetExtent().rows - 2);
  EXPECT_NEAR(Cell(*table, 275, me).ToDouble(), 6.747777319, 1e-6);
  EXPECT_NEAR(Cell(*table, 275, me + 1).ToDouble(), 13.69895956, 1e-6);
  EXPECT_EQ(table->GetRowStatus(me), kTermStatusNone);
}

// A hard-to-change factor A over four whole plots of two runs (the split
// plot of the effects tests): the groups vary, so the whole-plot stratum's
// pure error (6 df) and residual (4 groups - 2 columns = 2 df) give no error
// rows; A is a whole-plot term, so the table is split, and without Lenth's
// margins the summary is "Residuals" with its df.
TEST_F(FiltrationAnalysis, GroupsVary) {
  OoDesign d;
  MakeFactorial(d, {{-1}, {-1}, {1}, {1}, {-1}, {-1}, {1}, {1}}, {10, 12, 20, 23, 14, 15, 19, 21}, "Intercept A",
                "Intercept A");
  d.GetFactor(0)->changeClass = kChangeClassHard;
  for (std::size_t r = 0; r < 8; ++r) d.GetRuns()[r].group = static_cast<int>(r / 2);
  d.PrepareAllAnalyses();
  OoAnalysisData analysis(&d, 0);
  analysis.ComputeEffects(OoUserModel("Intercept A"));
  const std::shared_ptr<OoEffects> effects = analysis.GetEffects();
  ASSERT_NE(effects, nullptr);
  ASSERT_TRUE(effects->IsGroupVaried());
  ASSERT_EQ(effects->GetPureErrorDf(kStratumWholePlot), 6);

  const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, kStratumWholePlot, false);
  EXPECT_TRUE(table->IsSplit());
  EXPECT_EQ(table->GetColumnIds(), (std::vector<int>{294, 273, 275}));
  EXPECT_EQ(table->GetErrorRowCount(), 0);
  EXPECT_EQ(table->GetSummaryRowCount(), 1);
  const int residuals = RowOf(*table, "Residuals");
  ASSERT_EQ(residuals, table->GetExtent().rows - 1);
  EXPECT_EQ(Cell(*table, 275, residuals).ToInt(), 2);
}

// A 21.625: SS 1870.5625 on 1 df, F = 1870.5625 / (195.125 / 10) = 95.8648,
// p < 0.0001; C: F = 390.0625 / 19.5125 = 19.9904, p = 0.0012 (R:
// pf(19.9904, 1, 10, lower = FALSE) = 0.001195). Without replicates the
// whole residual is lack of fit.
TEST(EffectsTable, AnovaForm) {
  const auto effects = ReducedFiltration();
  const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, false);
  EXPECT_FALSE(table->IsEffectsForm());
  EXPECT_EQ(table->GetColumnIds(), (std::vector<int>{294, 273, 293, 276, 289, 290, 291}));

  const int a = RowOf(*table, "A");
  EXPECT_EQ(Cell(*table, 293, a).ToInt(), 1);
  EXPECT_NEAR(Cell(*table, 276, a).ToDouble(), 1870.5625, 1e-9);
  EXPECT_NEAR(Cell(*table, 289, a).ToDouble(), 1870.5625, 1e-9);
  EXPECT_NEAR(Cell(*table, 290, a).ToDouble(), 95.86483023, 1e-6);
  EXPECT_EQ(Cell(*table, 291, a).ToString(), "< 0.0001");
  const int c = RowOf(*table, "C");
  EXPECT_NEAR(Cell(*table, 290, c).ToDouble(), 19.99039077, 1e-6);
  EXPECT_EQ(Cell(*table, 291, c).ToString(), "0.0012");

  struct Row {
    const char* name;
    int df;
    double ss;
    double ms;
  };
  const Row rows[] = {{"Lack of Fit", 10, 195.125, 19.5125}, {"Pure Error", 0, 0.0, kMissingValue}};
  for (const Row& expected : rows) {
    const int row = RowOf(*table, expected.name);
    ASSERT_GE(row, 5) << expected.name;
    EXPECT_EQ(table->GetRowStatus(row), kTermStatusNotSelected) << expected.name;
    EXPECT_EQ(Cell(*table, 293, row).ToInt(), expected.df) << expected.name;
    EXPECT_DOUBLE_EQ(Cell(*table, 276, row).ToDouble(), expected.ss) << expected.name;
    EXPECT_DOUBLE_EQ(Cell(*table, 289, row).ToDouble(), expected.ms) << expected.name;
    EXPECT_TRUE(Cell(*table, 290, row).IsMissing()) << expected.name;
  }
  const int residuals = RowOf(*table, "Residuals");
  ASSERT_EQ(residuals, 7);
  EXPECT_EQ(Cell(*table, 293, residuals).ToInt(), 10);
  EXPECT_DOUBLE_EQ(Cell(*table, 276, residuals).ToDouble(), 195.125);
  EXPECT_DOUBLE_EQ(Cell(*table, 289, residuals).ToDouble(), 19.5125);
  EXPECT_EQ(table->GetErrorRowCount(), 2);
  EXPECT_EQ(table->GetSummaryRowCount(), 1);
}

// A model term in stratum 1 (the whole plot) makes the table split: the
// ANOVA form loses the F tests, the effects form the sums of squares and
// percentages. With varying groups there are no error rows, only
// "Residuals".
TEST(EffectsTable, SplitModelAndVaryingGroups) {
  struct Case {
    bool effectsForm;
    std::vector<int> columns;
  };
  const Case cases[] = {{false, {294, 273, 293, 276, 289}}, {true, {294, 273, 275}}};
  for (const Case& c : cases) {
    const auto effects = ReducedFiltration();
    effects->SetEffectsForm(c.effectsForm);
    effects->SetGroupVaried(true);
    effects->GetTable()[3]->stratum = kStratumWholePlot;
    const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, false);
    EXPECT_TRUE(table->IsSplit()) << c.effectsForm;
    EXPECT_EQ(table->GetColumnIds(), c.columns) << c.effectsForm;
    EXPECT_EQ(table->GetErrorRowCount(), 0) << c.effectsForm;
    EXPECT_EQ(RowOf(*table, "Residuals"), 5) << c.effectsForm;
    EXPECT_EQ(table->GetExtent().rows, 6) << c.effectsForm;
  }

  // A term outside the model (the intercept) in another stratum does not split.
  const auto effects = ReducedFiltration();
  auto intercept = Term("Intercept", 150000.0);
  intercept->stratum = kStratumWholePlot;
  OoRegressionTermList list = effects->GetTable();
  list.push_back(intercept);
  effects->SetTerms(list);
  EXPECT_FALSE(BuildEffectsTable(*effects, 0, false)->IsSplit());
}

// Aliased terms: B shares its column with another term, BC was not estimated.
TEST(EffectsTable, ShowAliased) {
  for (const bool showAliased : {false, true}) {
    const auto effects = ReducedFiltration();
    OoRegressionTermList list = effects->GetTable();
    auto b = Term("B", kMissingValue);
    b->MarkAliased(0);
    list.push_back(b);
    list.push_back(Term("BC", kMissingValue));
    effects->SetTerms(list);
    const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, showAliased);
    for (const char* name : {"B", "BC"}) {
      const int row = RowOf(*table, name);
      EXPECT_EQ(Cell(*table, 276, row).ToString(), showAliased ? "Aliased" : "") << name;
      EXPECT_EQ(Cell(*table, 293, row).ToString(), "") << name;
      EXPECT_EQ(table->GetRowStatus(row), kTermStatusAliased) << name;
    }
  }
}

// Percentages need a total above 3e-12; error rows join the total.
TEST(EffectsTable, ContributionTotal) {
  OoEffectsTable table;
  table.FillRows({Term("A", 0.0, 0.0), Term("B", 0.0, 0.0)}, OoSumSquares(0.0, 0), nullptr, true);
  EXPECT_EQ(table.GetTotal(), 0.0);
  EXPECT_TRUE(Cell(table, 272, 0).IsMissing());

  // 3 + 1 + error 4 = 8: A 37.5%, B 12.5%, the error row 50%.
  OoEffectsTable second;
  second.FillRows({Term("A", 3.0, 1.0), Term("B", 1.0, 0.5)}, OoSumSquares(4.0, 2), nullptr, true);
  second.AddErrorRow("Lack of Fit", 2, 4.0, true);
  second.AddFooterRow("Residuals", {OoValue(2), OoValue(4.0)});
  EXPECT_DOUBLE_EQ(second.GetTotal(), 8.0);
  EXPECT_DOUBLE_EQ(Cell(second, 272, 0).ToDouble(), 37.5);
  EXPECT_DOUBLE_EQ(Cell(second, 272, 1).ToDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Cell(second, 272, 2).ToDouble(), 50.0);
  EXPECT_TRUE(Cell(second, 275, 2).IsMissing());
  // The summary row keeps what it was given.
  EXPECT_TRUE(Cell(second, 272, 3).IsMissing());
}

// With aliases shown an empty text stands in front of the summary values;
// a term's aliases are joined by blanks.
TEST(EffectsTable, AliasesColumn) {
  OoEffectsTable table;
  const OoEffectsTable::AliasMap aliases = {{OoUserModel("A").GetTerm(0), {"BCD", "ABCDE"}}};
  table.FillRows({Term("A", 4.0, 2.0), Term("B", 1.0, 1.0)}, OoSumSquares(), &aliases, true);
  EXPECT_EQ(table.GetColumnIds(), (std::vector<int>{294, 273, 295, 275, 276, 272}));
  EXPECT_EQ(Cell(table, 295, 0).ToString(), "BCD ABCDE");
  EXPECT_EQ(Cell(table, 295, 1).ToString(), "");
  table.AddFooterRow("Lenth's ME", {OoValue(6.75)});
  EXPECT_EQ(Cell(table, 295, 2).ToString(), "");
  EXPECT_DOUBLE_EQ(Cell(table, 275, 2).ToDouble(), 6.75);
  EXPECT_EQ(table.GetCellDataItem(2, 0).id, 295);
  EXPECT_EQ(table.GetCellDataItem(2, 0).index, kMissingInt);
  EXPECT_EQ(table.GetCellDataItem(6, 0).id, -1);
  EXPECT_EQ(table.FindColumn(290), -1);
}

// ---------------------------------------------------------------- words and formats

TEST(ModelTable, StatusWords) {
  struct Case {
    int status;
    int kind;
    bool forcedList;
    int code;
    const char* word;
  };
  const Case cases[] = {
      {0, kEditDesignEvaluation, false, 1701, "Ignore"}, {0, kEditEffectsSelection, false, 7779, "Error"},
      {0, kEditResponseModel, false, 7778, "Error"},     {1, kEditFoldoverFactors, false, 1702, ">"},
      {1, kEditDesignBaseModel, true, 1702, ">"},        {1, kEditResponseModel, true, 1704, "Force"},
      {1, kEditResponseModel, false, 7780, "Model"},     {1, kEditEffectsSelection, true, 7780, "Model"},
      {2, kEditPowerModel, false, 1703, "Require"},      {3, kEditDesignEvaluation, false, 7779, "Error"},
      {3, kEditPowerModel, false, 7779, "Error"},        {3, kEditOptimalBaseModel, false, 7778, "Error"},
      {5, kEditResponseModel, false, 1704, "Force"},     {6, kEditResponseModel, false, 1706, "Aliased"},
      {4, kEditResponseModel, false, kNoStatusWord, ""}, {-1, kEditEffectsSelection, false, kNoStatusWord, ""},
  };
  for (const Case& c : cases) {
    const int code = OoModelTable::StatusCodeFor(c.status, c.kind, c.forcedList);
    EXPECT_EQ(code, c.code) << c.status << " " << c.kind;
    EXPECT_EQ(OoModelTable::StatusWord(code), c.word) << c.status << " " << c.kind;
  }
}

// Term rows on the usual background, right aligned in the table text colour;
// the name centred as markup with its exponent superscript; error rows read
// "Error", summary rows have no word and stand on interface colour 9.
TEST(EffectsTable, WrittenCells) {
  OoEffectsTable table;
  const OoEffectsTable::AliasMap aliases = {{OoUserModel("A^2").GetTerm(0), {"B"}}};
  table.FillRows({Term("A^2", 4.0, 2.0)}, OoSumSquares(), &aliases, true);
  table.AddErrorRow("Pure Error", 2, 1.0, true);
  table.AddFooterRow("Residuals", {OoValue(2)});
  CellRecorder stream;
  table.Write(stream, kAll);

  const auto& status = stream.At(0, 0);
  EXPECT_EQ(status.text, "Error");
  EXPECT_EQ(status.code, kStatusWordError);
  EXPECT_EQ(status.alignment, OoCellFormat::kAlignRight);
  EXPECT_EQ(status.text_color, UiElementColor(8));
  EXPECT_EQ(status.back_color, OoCellFormat().GetBackColor());

  const auto& name = stream.At(1, 0);
  EXPECT_EQ(name.text,
            "A\x01+\x2b"
            "2\x01+-");
  EXPECT_EQ(name.alignment, OoCellFormat::kAlignCenter);
  EXPECT_TRUE(name.markup);

  const auto& alias = stream.At(2, 0);
  EXPECT_EQ(alias.text, "B");
  EXPECT_EQ(alias.alignment, OoCellFormat::kAlignLeft);
  EXPECT_EQ(alias.text_color, UiElementColor(13));
  EXPECT_EQ(stream.At(3, 0).alignment, OoCellFormat::kAlignRight);
  EXPECT_EQ(stream.At(3, 0).text_color, UiElementColor(8));

  EXPECT_EQ(stream.At(0, 1).text, "Error");
  EXPECT_EQ(stream.At(1, 1).text, "Pure Error");
  const auto& summary = stream.At(0, 2);
  EXPECT_EQ(summary.text, "");
  EXPECT_EQ(summary.code, -1);
  EXPECT_EQ(summary.back_color, UiElementColor(9));
  EXPECT_EQ(stream.At(4, 2).back_color, UiElementColor(9));
}

TEST(EffectsTable, XmlForm) {
  const auto effects = ReducedFiltration();
  effects->SetEffectsForm(true);
  const std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, false);
  table->SetExportMode(true);
  const std::string xml = testsupport::WriteXmlText(*table);
  EXPECT_NE(xml.find("<effectsReport"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<effectsHead"), std::string::npos) << xml;
  EXPECT_NE(xml.find("termSS=\"Sum of Squares\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("<effectsRow termStatus=\"Error\" termName=\"A\" termEffect=\"21.625\" termSS=\"1870.5625\" "
                     "percentContribution=\"32.6397"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("termName=\"Lack of Fit\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("</effectsReport>"), std::string::npos) << xml;
}

// ---------------------------------------------------------------- statuses from the model editor

// A model table over the candidates Intercept A B AB with B in the second
// list: the intercept is required by the factorial rules, A selected, AB
// not selected; B reads "Error", "Ignore" for a design evaluation and
// "Force" in a response model whose second list holds forced terms.
TEST(ModelTable, StatusesFromTheEditData) {
  struct Case {
    int kind;
    bool forcedList;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {kEditResponseModel, false, {"Require", "Model", "Error", "Error"}},
      {kEditDesignEvaluation, false, {"Require", "Model", "Ignore", "Error"}},
      {kEditResponseModel, true, {"Require", "Force", "Force", "Error"}},
  };
  for (const Case& c : cases) {
    EditSpace edit;
    auto data = edit.Make(OoUserModel("Intercept A"), c.kind, c.forcedList);
    data->AddToSecondList(OoUserModel("B").GetTerm(0));
    OoModelTable table;
    table.Resize(2, 4);
    OoEffectsTable::SetFromTerm(table, *data, -1);
    EXPECT_EQ(table.GetModelKind(), c.kind);
    CellRecorder stream;
    table.Write(stream, kAll);
    for (int row = 0; row < 4; ++row) EXPECT_EQ(stream.At(0, row).text, c.words[row]) << c.kind << " row " << row;
    EXPECT_EQ(stream.At(1, 3).text, "AB");

    // One row at a time gives the same status.
    for (int row = 1; row < 4; ++row) {
      const int all = table.GetRowStatus(row);
      table.CellAt(0, row) = OoValue(4);
      OoEffectsTable::SetFromTerm(table, *data, row);
      EXPECT_EQ(table.GetRowStatus(row), all) << c.kind << " row " << row;
    }
  }
}

// The estimable list: a candidate missing from it reads "Aliased".
TEST(ModelTable, EstimableList) {
  EditSpace edit;
  auto data = edit.Make(OoUserModel("Intercept A"), kEditResponseModel, false);
  data->reference = OoUserModel("Intercept A B");
  OoModelTable table;
  table.Resize(2, 4);
  OoEffectsTable::SetFromTerm(table, *data, -1);
  EXPECT_EQ(table.GetRowStatus(2), kTermStatusNotSelected);
  EXPECT_EQ(table.GetRowStatus(3), kTermStatusAliased);
  table.UpdateRow(*data, OoUserModel(), 3);
  EXPECT_EQ(table.GetRowStatus(3), kTermStatusAliased);
}

// Marks are found whatever the order of the list.
TEST(ModelTable, MarkTermsInAnyOrder) {
  EditSpace edit;
  auto data = edit.Make(OoUserModel(), kEditResponseModel, false);
  OoModelTable table;
  table.Resize(2, 4);
  table.UpdateAllRows(*data, OoUserModel());
  table.MarkTerms(*data, OoUserModel("AB A B"), kTermStatusForced);
  for (int row = 1; row < 4; ++row) EXPECT_EQ(table.GetRowStatus(row), kTermStatusForced) << row;
  EXPECT_EQ(table.GetRowStatus(0), kTermStatusNotSelected);
  EXPECT_EQ(table.GetRowStatus(4), kTermStatusNone);
}

TEST(ModelTable, TermNames) {
  EditSpace edit;
  auto data = edit.Make(OoUserModel(), kEditResponseModel, false);
  data->factorLabels = {"A-Temperature", "B-Pressure"};
  EXPECT_EQ(OoModelTable::GetTermName(*data, 1, true), "A-Temperature");
  EXPECT_EQ(OoModelTable::GetTermName(*data, 1, false), "A");
  EXPECT_EQ(OoModelTable::GetTermName(*data, 3, true), "AB");
  EXPECT_EQ(OoModelTable::GetTermName(*data, 0, true), "Intercept");
}

// Row -1 sizes the table to the candidates plus the error and summary rows:
// missing rows go in before the last row, surplus rows leave from just
// before it, and the last row stays last.
TEST(ModelTable, SizedToTheEditData) {
  struct Case {
    int rows;
    int errorRows;
    int summaryRows;
    int wanted;
  };
  const Case cases[] = {{3, 2, 1, 7}, {9, 1, 1, 6}, {4, 0, 0, 4}};
  for (const Case& c : cases) {
    EditSpace edit;
    auto data = edit.Make(OoUserModel(), kEditResponseModel, false);
    data->errorRowCount = c.errorRows;
    data->summaryRowCount = c.summaryRows;
    OoModelTable table;
    table.Resize(2, c.rows);
    table.CellAt(1, c.rows - 1) = OoValue(std::string("last"));
    OoEffectsTable::SetFromTerm(table, *data, -1);
    ASSERT_EQ(table.GetExtent().rows, c.wanted) << c.rows;
    if (c.wanted > 4) {
      EXPECT_EQ(table.CellAt(1, c.wanted - 1).ToString(), "last") << c.rows;
    }
  }

  // Nothing wanted: every row goes.
  EditSpace edit;
  OoModelEditData empty(OoUserModel(), OoUserModel(), nullptr, kEditResponseModel, edit.space, nullptr, false);
  OoModelTable table;
  table.Resize(2, 3);
  OoEffectsTable::SetFromTerm(table, empty, -1);
  EXPECT_EQ(table.GetExtent().rows, 0);
}

// The effects list of an effects selection: flags follow the edit data, one
// at a time. A term first left in the error and then selected reads "Model".
TEST(EffectsTable, StatusesFromTheEditData) {
  EditSpace edit(4);
  auto data = edit.Make(OoUserModel(), kEditEffectsSelection, false, "A C D AC AD");
  const auto effects = ReducedFiltration();
  std::unique_ptr<OoEffectsTable> table = BuildEffectsTable(*effects, 0, false);
  // The list keeps its error and summary rows.
  data->errorRowCount = table->GetErrorRowCount();
  data->summaryRowCount = table->GetSummaryRowCount();
  const int a = RowOf(*table, "A");
  const int c = RowOf(*table, "C");
  EXPECT_EQ(table->GetRowStatus(a), kTermStatusNotSelected);

  data->AddToSecondList(OoUserModel("A").GetTerm(0));
  data->ForceTerm(OoUserModel("C").GetTerm(0));
  OoEffectsTable::SetFromTerm(*table, *data, -1);
  EXPECT_EQ(table->GetRowStatus(a), kTermStatusError);
  EXPECT_EQ(table->GetRowStatus(c), kTermStatusForced);
  CellRecorder first;
  table->Write(first, kAll);
  EXPECT_EQ(first.At(0, a).text, "Error");
  EXPECT_EQ(first.At(0, c).text, "Force");

  data->RemoveFromSecondList(OoUserModel("A").GetTerm(0));
  data->AddTerm(OoUserModel("A").GetTerm(0));
  data->UnforceTerm(OoUserModel("C").GetTerm(0));
  OoEffectsTable::SetFromTerm(*table, *data, RowOf(*table, "AD"));
  EXPECT_EQ(table->GetRowStatus(a), kTermStatusError);
  OoEffectsTable::SetFromTerm(*table, *data, 0);
  EXPECT_EQ(table->GetExtent().rows, 8);
  EXPECT_EQ(table->GetRowStatus(a), kTermStatusSelected);
  EXPECT_FALSE(effects->GetTable()[0]->rowFlags.error);
  OoEffectsTable::SetFromTerm(*table, *data, -1);
  EXPECT_EQ(table->GetRowStatus(c), kTermStatusNotSelected);
  CellRecorder second;
  table->Write(second, kAll);
  EXPECT_EQ(second.At(0, a).text, "Model");
  // The error and summary rows keep their stored statuses.
  EXPECT_EQ(second.At(0, RowOf(*table, "Lack of Fit")).text, "Error");
  EXPECT_EQ(second.At(0, RowOf(*table, "Residuals")).text, "");
}

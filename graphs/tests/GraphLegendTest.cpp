// Legend blocks of graphs: factor sections, coding lines, the program line,
// interval labels and the run lines.
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "drawing/elements/OoFlagInfo.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "factors/factor/OoFactorSettings.h"
#include "foundation/values/OoColor.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "factors/factor/FactorCodings.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using graphtest::LegendTexts;
using graphtest::PlainGraph;
using graphtest::TestHolder;

// The part of each line before " = " (the letter and name of a factor line).
std::vector<std::string> Heads(const TestHolder& holder) {
  std::vector<std::string> heads;
  // A text without " = " makes find return npos, so substr keeps the whole text; section headings
  // pass through uncut, while "A: Temperature = 1.5" becomes "A: Temperature".
  for (const auto& entry : holder.GetLegend().GetEntries())
    heads.push_back(entry.text.substr(0, entry.text.find(" = ")));
  return heads;
}

// Holds the significance threshold at 0.05 for the tests below, because the interval labels take
// their percentage from it: 100 * (1 - 0.05) gives "95%". The preferences are shared by the whole
// process, so the earlier value has to be put back after each test.
class GraphLegendBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedAlpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  // Runs even when a failed ASSERT leaves the test body early, so a changed threshold does not
  // leak into the next test.
  void TearDown() override { GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_savedAlpha); }

 private:
  OoValue m_savedAlpha;
};

// Seven factors run A to G: four numeric ones, then three mixture components. A and B are put on
// the axes and so drop out of the legend, which leaves two sections whose letters carry on from
// one to the other.
TEST_F(GraphLegendBlocks, AProcessSectionThenTheComponentSection) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(4).Mixture(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& settings = data->GetFactorSettings();
  // The axes are emptied first so that the two calls below alone decide which factors are on them.
  // SetAxisFactor takes the factor index, then the axis index, both counted from 0.
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddFactorLegendLines(settings, *data, -1, {});
  const std::vector<std::string> heads = Heads(holder);
  // Seven is two headings plus C, D, E, F and G. The ASSERT stops the test before the indexed
  // reads below could run past the end, and prints the lines that were found.
  ASSERT_EQ(heads.size(), 7u) << ::testing::PrintToString(LegendTexts(holder));
  EXPECT_EQ(heads[0], GetDisplayCodingName(1) + " Factors");
  EXPECT_EQ(heads[1], "C: " + settings.GetFactorName(2));
  EXPECT_EQ(heads[2], "D: " + settings.GetFactorName(3));
  EXPECT_EQ(heads[3], GetDisplayCodingName(2) + " Components");
  EXPECT_EQ(heads[4], "E: " + settings.GetFactorName(4));
  EXPECT_EQ(heads[5], "F: " + settings.GetFactorName(5));
  EXPECT_EQ(heads[6], "G: " + settings.GetFactorName(6));
  const auto& entries = holder.GetLegend().GetEntries();
  EXPECT_EQ(entries[0].kind, -1);
  EXPECT_EQ(entries[1].kind, -5);

  // Factor D highlighted, E gray (1-based 5 in the gray list).
  holder.GetLegend().GetEntries().clear();
  // The highlighted factor is a 0-based index (3 is D) but the gray list counts from 1 (5 is E,
  // index 4). With the headings at entries 0 and 3, D is entry 2 and E is entry 4; F at entry 5
  // shows the ordinary colour. Lines are appended, so the legend had to be emptied first for these
  // positions to hold.
  graph.AddFactorLegendLines(settings, *data, 3, {5});
  EXPECT_EQ(holder.GetLegend().GetEntries()[2].color, GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor));
  EXPECT_EQ(holder.GetLegend().GetEntries()[4].color, StandardColor(2));
  EXPECT_EQ(holder.GetLegend().GetEntries()[5].color, StandardColor(1));
}

// With graph method 0 the traced flags matter: B has false and gets "*" before its letter, while A
// has true and stays plain. No factor is on an axis, so the section is a heading plus three lines.
TEST_F(GraphLegendBlocks, ATraceGraphStarsAFactorWithoutACurve) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& settings = data->GetFactorSettings();
  settings.ClearAxes(0);
  data->SetGraphMethod(0);
  data->GetTracedFactors() = {true, false, true};
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddFactorLegendSection(1, settings, *data, -1, {});
  const std::vector<std::string> heads = Heads(holder);
  ASSERT_EQ(heads.size(), 4u);
  EXPECT_EQ(heads[1], "A: " + settings.GetFactorName(0));
  EXPECT_EQ(heads[2], "*B: " + settings.GetFactorName(1));
}

TEST_F(GraphLegendBlocks, CodingLinesAndTheUPseudoNote) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  // Each pass builds its own holder, so the entry count starts from zero both times. Without
  // allLPseudo the coding line takes colour 9 and a second line explains the inversion; with it
  // there is one line in colour 1.
  for (const bool allLPseudo : {false, true}) {
    data->GetFactorSettings().allLPseudo = allLPseudo;
    TestHolder holder;
    PlainGraph graph(&holder, data);
    graph.AddCodingLegend(data->GetFactorSettings());
    const auto& entries = holder.GetLegend().GetEntries();
    ASSERT_EQ(entries.size(), allLPseudo ? 1u : 2u);
    EXPECT_EQ(entries[0].text, "Component Coding: " + GetDisplayCodingName(2));
    EXPECT_EQ(entries[0].color, allLPseudo ? StandardColor(1) : StandardColor(9));
    // The second entry exists in this pass alone; reading it in the other would go past the end of
    // the vector.
    if (!allLPseudo) {
      EXPECT_EQ(entries[1].text, "Highs/Lows inverted by U_Pseudo coding");
      EXPECT_EQ(entries[1].color, StandardColor(9));
    }
  }
}

// Five factors of three types give two lines, one per coding group and not one per factor. The
// mixture factors are added to the design first, so their line leads.
TEST_F(GraphLegendBlocks, CodingGroupsInFirstMetOrder) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).Numeric(1).Categoric(1).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  // Keeps the note about inverted highs and lows out of the legend, which would otherwise be an
  // extra line here.
  data->GetFactorSettings().allLPseudo = true;
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddCodingLegend(data->GetFactorSettings());
  EXPECT_EQ(LegendTexts(holder), (std::vector<std::string>{"Component Coding: " + GetDisplayCodingName(2),
                                                           "Factor Coding: " + GetDisplayCodingName(1)}));
}

// The same legend gets the line twice, before and after the text is replaced. The first entry
// keeps the default, so a line's text is fixed when it is added and does not follow later changes
// to the graph data.
TEST_F(GraphLegendBlocks, TheProgramLineUntilTheUserReplacesIt) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddProgramNameLine();
  data->SetText(kTextProgramName, "Made by the lab");
  graph.AddProgramNameLine();
  const auto& entries = holder.GetLegend().GetEntries();
  ASSERT_EQ(entries.size(), 2u);
  // The two escapes are the UTF-8 bytes of the registered sign. A hex escape runs on over every
  // hex digit that follows it, so the space after \xAE is what ends it.
  EXPECT_EQ(entries[0].text, "Tessaryn\xC2\xAE Software");
  EXPECT_EQ(entries[0].kind, -14);
  EXPECT_EQ(entries[1].text, "Made by the lab");

  TestHolder bare;
  // A graph without data has no replaced text to read and must fall back to the default line
  // instead of following the null pointer.
  PlainGraph noData(&bare, nullptr);
  noData.AddProgramNameLine();
  EXPECT_EQ(LegendTexts(bare), (std::vector<std::string>{"Tessaryn\xC2\xAE Software"}));
}

TEST_F(GraphLegendBlocks, AxisFactorLinesWithAndWithoutValues) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(3).Responses(1).Build();
  design.GetFactor(0)->name = "Temperature";
  design.GetFactor(2)->name = "Time";
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoFactorSettings& settings = data->GetFactorSettings();
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  // Factor 2 goes on axis 1, so the line reads "X2 = C": the X number comes from the axis and the
  // letter from the factor. Skipping B shows that the two are numbered apart.
  settings.SetAxisFactor(2, 1);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddAxisFactorLegend(settings, nullptr, *data);
  // One value for two axes: X1 gets " = 1.5", and X2, which has no value, is written as if no list
  // had been passed. A list shorter than the axes is therefore valid input.
  const std::vector<std::string> values{"1.5"};
  graph.AddAxisFactorLegend(settings, &values, *data);
  EXPECT_EQ(LegendTexts(holder), (std::vector<std::string>{"X1 = A: Temperature", "X2 = C: Time",
                                                           "X1 = A: Temperature = 1.5", "X2 = C: Time"}));
  EXPECT_EQ(holder.GetLegend().GetEntries()[0].kind, -5);
}

// The numeric factor takes letter A and is left out, so the categoric ones appear as B and C. An
// empty line sets the section off from what stands above it.
TEST_F(GraphLegendBlocks, CategoricFactorLines) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Categoric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  TestHolder holder;
  PlainGraph graph(&holder, data);
  graph.AddCategoricFactorsLegend(*data);
  EXPECT_EQ(LegendTexts(holder), (std::vector<std::string>{"", "Categoric Factors", "B", "C"}));
}

// The first two lines are the same in both layouts. In layout 0 the third is the given title with
// "**" appended; in layout 2 the title is ignored and "All Responses" stands in its place.
TEST_F(GraphLegendBlocks, HeaderWithTitleOrAllResponses) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  for (const int layout : {0, 2}) {
    TestHolder holder;
    holder.SetLayoutMode(layout);
    PlainGraph graph(&holder, data);
    graph.BuildLegendHeaderMarked("Yield");
    EXPECT_EQ(LegendTexts(holder),
              (std::vector<std::string>{"Tessaryn\xC2\xAE Software", "Factor Coding: " + GetDisplayCodingName(1),
                                        layout == 0 ? "Yield**" : "All Responses"}));
  }
}

TEST_F(GraphLegendBlocks, StdErrorShadingLineByKindMethodAndShading) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  OoGraphPrefs& prefs = GetGraphPrefs();
  // The base fixture restores the threshold alone, so this test saves its two preferences itself.
  // The loop below uses EXPECT, which lets the test run on to the restoring lines; a failed ASSERT
  // there would return before them.
  const OoValue savedContour = prefs.GetValue(OoGraphPrefs::kContourBackground);
  const OoValue savedSurface = prefs.GetValue(OoGraphPrefs::kSurfaceType3D);
  struct Case {
    int kind;
    int method;
    const char* contour;
    const char* surface;
    bool line;
  };
  // A standard error graph gets the line whatever the two preferences say. For a prediction,
  // method 4 follows the contour preference and method 7 the surface one; rows two to four cross
  // the values to show that each ignores the other. Method 2 follows neither, and desirability
  // gets no line even with both set to SHADED.
  const Case cases[] = {
      {kShowStdError, 2, "GRADUATED", "GRADUATED", true}, {kShowPrediction, 4, "SHADED", "GRADUATED", true},
      {kShowPrediction, 4, "GRADUATED", "SHADED", false}, {kShowPrediction, 7, "GRADUATED", "SHADED", true},
      {kShowPrediction, 2, "SHADED", "SHADED", false},    {kShowDesirability, 4, "SHADED", "SHADED", false},
  };
  for (const Case& c : cases) {
    prefs.SetValue(OoGraphPrefs::kContourBackground, OoValue(c.contour));
    prefs.SetValue(OoGraphPrefs::kSurfaceType3D, OoValue(c.surface));
    data->SetResponseKind(c.kind);
    data->SetGraphMethod(c.method);
    TestHolder holder;
    PlainGraph graph(&holder, data);
    graph.AddStdErrorShadingLine();
    EXPECT_EQ(LegendTexts(holder), c.line ? std::vector<std::string>{"Std Error Shading"} : std::vector<std::string>{})
        << c.kind << " " << c.method << " " << c.contour << " " << c.surface;
  }
  prefs.SetValue(OoGraphPrefs::kContourBackground, savedContour);
  prefs.SetValue(OoGraphPrefs::kSurfaceType3D, savedSurface);
}

// The first argument picks CI, PI or TI (1 to 3), the second the low or high end (1 or 2), and the
// flag adds the star.
TEST_F(GraphLegendBlocks, IntervalEndLabels) {
  EXPECT_EQ(OoGraph::IntervalEndLabel(1, 2, true), "95% CI High*");
  EXPECT_EQ(OoGraph::IntervalEndLabel(2, 1, false), "95% PI Low");
  // The threshold is read at each call, so the next label changes at once: 100 * (1 - 0.01) gives
  // "99%".
  GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.01));
  EXPECT_EQ(OoGraph::IntervalEndLabel(3, 2, false), "99% TI High");
}

// The limit is 23 characters. A comment of 24 is cut to its first 20 plus "...", which is 23
// again; one of exactly 23 stays whole. The quotes are not counted.
TEST_F(GraphLegendBlocks, RunLinesCutLongComments) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Build();
  // Run index and run order both count from 0 here, while the legend shows them from 1: index 2
  // with order 4 reads "Std # 3 Run # 5".
  design.SetRunOrder(2, 4);
  design.SetRunComment(2, "abcdefghijklmnopqrstuvwx");  // 24 characters
  design.SetRunComment(1, "abcdefghijklmnopqrstuvw");   // 23 characters
  TestHolder holder;
  PlainGraph graph(&holder, nullptr);
  graph.AddRunLegend(2, design);
  graph.AddRunLegend(1, design);
  const auto& entries = holder.GetLegend().GetEntries();
  // Each run gives two entries, the numbers and then the comment, so the comments are at 1 and 3.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].text, "Std # 3 Run # 5");
  EXPECT_EQ(entries[1].text, "\"abcdefghijklmnopqrst...\"");
  EXPECT_EQ(entries[1].kind, -9);
  // The entry carries the 0-based run index, not the shown number 3, so the run can be found again
  // from the legend line.
  EXPECT_EQ(entries[1].extra, 2);
  EXPECT_EQ(entries[3].text, "\"abcdefghijklmnopqrstuvw\"");
}

}  // namespace

// ---------------------------------------------------------------- interval rows of an analysis

namespace {

// The 3^2 design with two more centre points (A fastest), fitted with the
// full quadratic model.
class IntervalRows : public GraphLegendBlocks {
 protected:
  // Builds the design, fits its one response and hands the results to m_data. Call it before
  // creating a graph, since m_data is null until then. The defaults give the full quadratic on the
  // plain scale.
  void Analyze(const OoTransform& transform = OoTransform(), const char* model = "Intercept A B AB A^2 B^2") {
    testsupport::DesignBuilder(m_design)
        .Study(kStudyResponseSurface)
        .Rows({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {0, 0}, {0, 0}})
        .Responses(1)
        .ResponseValues(0, {45.2, 48.1, 46.0, 49.3, 53.0, 50.2, 46.8, 49.9, 47.1, 52.4, 53.5})
        .Blocks(1)
        .Build();
    // Transform, traits and model are all set before the analyses are prepared and run, so that
    // the fit uses them.
    OoResponse& r = *m_design.GetResponse(0);
    r.SetTransform(transform);
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindPolynomial, -1));
    r.SetModel(OoUserModel(model));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->Analyze(true);
    m_data = std::make_shared<OoModelGraphData>(&m_design);
    // Copies nothing by itself until called: the graph data was made from the design, and this
    // step is what gives it the fit that the interval rows are computed from.
    m_data->RefreshFromAnalysis(*m_analysis);
  }
  void SetBound(const char* side) { GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, OoValue(side)); }
  void SetUp() override {
    // The base comes first to set the threshold behind the "95%" labels; TearDown undoes things in
    // the reverse order.
    GraphLegendBlocks::SetUp();
    m_savedBound = GetMathPrefs().GetValue(OoMathPrefs::kIntervalBound);
    m_savedMode = GetResponseScaleMode();
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kIntervalBound, m_savedBound);
    SetResponseScaleMode(m_savedMode);
    GraphLegendBlocks::TearDown();
  }
  std::vector<int> Kinds(const std::vector<OoFlagRowKey>& rows) const {
    std::vector<int> kinds;
    for (const auto& key : rows) kinds.push_back(key.kind);
    return kinds;
  }

  // Declared before the analysis and the graph data, which are built on its address. Members are
  // destroyed in reverse order, so the design outlives both.
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<OoModelGraphData> m_data;
  OoValue m_savedBound;
  int m_savedMode = 0;
};

TEST_F(IntervalRows, TwoSidedIntervalsAndStandardErrorsAtAPoint) {
  Analyze();
  SetBound("Two-sided");
  // The interval rows go into the record and the key list, not into a legend, so the graph needs
  // no holder here.
  PlainGraph graph(nullptr, m_data);
  OoFlagInfo record;
  std::vector<OoFlagRowKey> rows;
  const OoFloatArray point{-0.25, 0.75};
  graph.AddIntervalInfo(point, record, rows, false);
  // The order is that of the display, not of the kind numbers: prediction, confidence and
  // tolerance limits, then the two standard errors.
  EXPECT_EQ(Kinds(rows), (std::vector<int>{4, 5, 2, 3, 6, 7, 10, 11}));
  // R: fit <- lm(y ~ A + B + A:B + I(A^2) + I(B^2)); predict(fit, data.frame(A = -0.25, B = 0.75),
  // interval = "prediction" / "confidence", se.fit = TRUE); SE Pred = sqrt(se.fit^2 + sigma^2).
  struct Row {
    int kind;
    const char* label;
    double value;
    double tolerance;
  };
  // Both intervals are centred on the prediction 51.0952. Eleven runs less six model terms leave 5
  // degrees of freedom, for which the two-sided 95% t value is 2.5706: times SE Mean 0.227323 that
  // gives 0.5844 for the CI, and times SE Pred 0.474564 it gives 1.2199 for the PI.
  const Row expected[] = {
      {4, "95% PI Low", 49.87530, 5e-5},  {5, "95% PI High", 52.31511, 5e-5}, {2, "95% CI Low", 50.51085, 5e-5},
      {3, "95% CI High", 51.67956, 5e-5}, {10, "SE Mean", 0.227323, 5e-6},    {11, "SE Pred", 0.474564, 5e-6},
  };
  for (const Row& row : expected) {
    const OoFlagRow* found = record.FindRow({row.kind, 0});
    ASSERT_NE(found, nullptr) << row.kind;
    EXPECT_EQ(found->label, row.label);
    EXPECT_NEAR(found->value, row.value, row.tolerance) << row.label;
  }
  // The tolerance label goes on after its first ten characters with a "(p=" part, so the start and
  // that part are checked separately.
  EXPECT_EQ(record.FindRow({6, 0})->label.substr(0, 10), "95% TI Low");
  EXPECT_NE(record.FindRow({6, 0})->label.find(" (p="), std::string::npos);
}

// A low bound drops the high ends 5, 3 and 7 but keeps the standard errors, which belong to no
// side. Passing true as the last argument leaves out 10 and 11 as well.
TEST_F(IntervalRows, ALowBoundGivesTheLowRowsOnly) {
  Analyze();
  SetBound("Low");
  PlainGraph graph(nullptr, m_data);
  OoFlagInfo record;
  std::vector<OoFlagRowKey> rows;
  graph.AddIntervalInfo(OoFloatArray{0.0, 0.0}, record, rows, false);
  EXPECT_EQ(Kinds(rows), (std::vector<int>{4, 2, 6, 10, 11}));
  rows.clear();
  graph.AddIntervalInfo(OoFloatArray{0.0, 0.0}, record, rows, true);
  EXPECT_EQ(Kinds(rows), (std::vector<int>{4, 2, 6}));
}

// The limits of a log response can be carried back through the exponential, but a standard error
// on the log scale has no single counterpart on the original one. Rows 10 and 11 are still present
// and hold kMissingValue, so a reader of the record must test for it.
TEST_F(IntervalRows, TheOriginalScaleOfALogResponseHasNoStandardErrors) {
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  Analyze(log);
  SetBound("Two-sided");
  SetResponseScaleMode(1);
  PlainGraph graph(nullptr, m_data);
  OoFlagInfo record;
  std::vector<OoFlagRowKey> rows;
  graph.AddIntervalInfo(OoFloatArray{0.0, 0.0}, record, rows, false);
  ASSERT_NE(record.FindRow({10, 0}), nullptr);
  EXPECT_EQ(record.FindRow({10, 0})->value, kMissingValue);
  EXPECT_EQ(record.FindRow({11, 0})->value, kMissingValue);
}

TEST_F(IntervalRows, NothingWithoutAnalysisOrForPoe) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  PlainGraph graph(nullptr, data);
  OoFlagInfo record;
  std::vector<OoFlagRowKey> rows;
  // No analysis was run for this local design. The result is no rows at all, unlike the log case
  // above, where the rows exist with missing values.
  graph.AddIntervalInfo(OoFloatArray{0.0, 0.0}, record, rows, false);
  EXPECT_TRUE(rows.empty());
  data->SetResponseKind(kShowPoe);
  PlainGraph poe(nullptr, data);
  poe.AddIntervalInfo(OoFloatArray{0.0, 0.0}, record, rows, false);
  EXPECT_TRUE(rows.empty());
}

// The model uses A alone, so B is listed below an empty line and a heading.
TEST_F(IntervalRows, FactorsNotInTheModel) {
  Analyze(OoTransform(), "Intercept A A^2");
  TestHolder holder;
  PlainGraph graph(&holder, m_data);
  graph.AddFactorsNotInModelLegend(*m_data);
  EXPECT_EQ(LegendTexts(holder), (std::vector<std::string>{"", "Factors not in Model", "B"}));
  EXPECT_EQ(holder.GetLegend().GetEntries()[2].kind, -5);
  OoFactorSettings& settings = m_data->GetFactorSettings();
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  EXPECT_FALSE(OoGraph::AxisFactorsNotInModel(*m_data));
  // One axis factor outside the model is enough for true: A is in it, B is not.
  settings.SetAxisFactor(1, 1);
  EXPECT_TRUE(OoGraph::AxisFactorsNotInModel(*m_data));
  settings.ClearAxes(0);
  // Empty axes also give true, so the result does not prove that some axis factor is missing from
  // the model.
  EXPECT_TRUE(OoGraph::AxisFactorsNotInModel(*m_data));  // no axis factors
}

// When no factor is left out, the empty line and the heading are left out too, so the legend stays
// empty.
TEST_F(IntervalRows, EveryFactorInTheModel) {
  Analyze();
  TestHolder holder;
  PlainGraph graph(&holder, m_data);
  graph.AddFactorsNotInModelLegend(*m_data);
  EXPECT_TRUE(holder.GetLegend().GetEntries().empty());
  OoFactorSettings& settings = m_data->GetFactorSettings();
  settings.ClearAxes(0);
  settings.SetAxisFactor(0, 0);
  settings.SetAxisFactor(1, 1);
  EXPECT_FALSE(OoGraph::AxisFactorsNotInModel(*m_data));
}

}  // namespace

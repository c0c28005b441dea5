// The effects graph base over the unreplicated 2^4 filtration-rate
// experiment (Montgomery, Design and Analysis of Experiments, Example 6.2:
// effects A 21.625, B 3.125, C 9.875, D 14.625, AB 0.125, AC -18.125,
// AD 16.625, BC 2.375, BD -0.375, CD -1.125, ABC 1.875, ABD 4.125,
// ACD -1.625, BCD -2.625, ABCD 1.375), with A C D AC AD selected. A small
// plot fills the eight added slots: a rotating guide line whose placement
// depends only on the number of fitted effects, a plain effect scale and a
// normal or half-normal probability scale.
#include "graphs/effects/OoEffectsGraphBase.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TLine.h"
#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TScaleProbabilityHalf.h"
#include "drawing/scales/TScaleProbabilityNormal.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "graphs/effects/CreateEffectsGraph.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/effects/TLabeledPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelSelector.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rates stand in the row order of StandardOrder(4), so A changes fastest. The A effect can be
// checked by hand: the odd positions sum to 647 and the even ones to 474, and (647 - 474) / 8 =
// 21.625. Reordering the list changes the expected effects, ranks and W values below.
const std::vector<double> kFiltrationRates = {45, 71, 48, 65, 68, 60, 80, 65, 43, 100, 45, 104, 75, 86, 70, 96};
const char* const kFullModel = "Intercept A B C D AB AC AD BC BD CD ABC ABD ACD BCD ABCD";
const char* const kChosenModel = "Intercept A C D AC AD";
// PostToCurrentView's frame message.
constexpr std::uint32_t kPostToCurrentView = 1035;

// Bit f of the row number gives the level of factor f, so the first factor alternates with each
// row. Row 5, binary 0101, becomes +1 -1 +1 -1. The order has to match the response values, which
// are paired with the rows by position.
std::vector<std::vector<double>> StandardOrder(int factors) {
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < (1 << factors); ++r) {
    std::vector<double> row;
    for (int f = 0; f < factors; ++f) row.push_back(r & (1 << f) ? 1.0 : -1.0);
    rows.push_back(row);
  }
  return rows;
}

OoFloatArray Ticks(std::initializer_list<double> values) {
  OoFloatArray ticks;
  for (double v : values) ticks.push_back(v);
  return ticks;
}

// The eight slots filled as simply as the base allows: the guide line from
// (2000, 1000 + 100 n) to (9040, 8040 - 100 n) turning about the plot's
// middle, n the number of fitted effects.
class SmallEffectsGraph : public OoEffectsGraphBase {
 public:
  // Rebuild runs here and not in the base constructor, because virtual calls made there would not
  // reach the overrides below. The half-normal flag is set first, since BuildScales reads it to
  // choose the probability scale. The kind is read through GetEffectsData because data has already
  // been moved from.
  SmallEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                    std::shared_ptr<ModelSelector> selector)
      : OoEffectsGraphBase(holder, std::move(data), std::move(selector)) {
    m_halfNormal = GetEffectsData()->graphKind == kHalfNormalPlot;
    GetEffectsData()->SetHalfNormal(m_halfNormal);
    Rebuild();
  }

  std::string GetName() const override { return "Small Effects Plot"; }
  // These end points are provisional: PlaceGuideLine supplies the real ones, and the guide line
  // test finds the reset ends at the placed positions, not at these.
  std::shared_ptr<TLine> MakeGuideLine() override {
    auto line = std::make_shared<TRotatingLine>(OoPoint{2000, 8000}, OoPoint{3000, 5000}, GetPlotArea());
    AddGraphic(line, false);
    return line;
  }
  // For n = 8 the ends are (2000, 1800) and (9040, 7240), for n = 7 they are (2000, 1700) and
  // (9040, 7340). The 100 n terms cancel in the midpoint, so the pivot is (5520, 4520) for all n
  // and a changed n shows up purely as a changed angle.
  void PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& pivot, const OoFloatArray& effects,
                      const OoFloatArray&) override {
    const int n = static_cast<int>(effects.size());
    // Recorded per call, so a test sees both how often the line was placed and with how many
    // effects.
    fitted.push_back(n);
    p1 = {2000, 1000 + 100 * n};
    p2 = {9040, 8040 - 100 * n};
    pivot = {5520, 4520};
  }
  void BuildScales() override {
    // The effect scale takes the x band when effectOnX is set and the y band otherwise; the
    // probability scale gets the one left over.
    const bool effectOnX = GetEffectsData()->effectOnX;
    const OoRect effectBand = effectOnX ? GetXAxisArea() : GetYAxisArea();
    const OoRect otherBand = effectOnX ? GetYAxisArea() : GetXAxisArea();
    OoFormat format;
    format.Parse("0.000");
    m_effectScale = std::make_shared<TScale>(effectBand, false, format);
    // The half-normal ticks can start at 0, where the half-normal quantile is 0. The normal ticks
    // stay between 1 and 99, as the normal quantile is infinite at 0 and 100.
    if (m_halfNormal)
      m_probabilityScale =
          std::make_shared<TScaleProbabilityHalf>(otherBand, Ticks({0, 10, 20, 30, 50, 70, 80, 90, 95}));
    else
      m_probabilityScale =
          std::make_shared<TScaleProbabilityNormal>(otherBand, m_probabilityRange.low, m_probabilityRange.high,
                                                    Ticks({1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99}));
    AddGraphic(m_effectScale, false);
    AddGraphic(m_probabilityScale, false);
  }
  // Needs the scale made by BuildScales. The settings are kept in m_axisSettings as well as
  // applied, so the base and the scale work from the same record.
  void ApplyEffectAxisSettings(const OoFloatRange& range) override {
    m_axisSettings = GetEffectsData()->GetEffectAxisSettings(range);
    m_effectScale->ApplyAxisSettings(m_axisSettings);
  }

  // Number of fitted effects for each PlaceGuideLine call, oldest first.
  std::vector<int> fitted;
};

// A chart of four bars over the plot (offset 300, pitch 400) for the given
// terms, their values fixed: no probability scale, no points, no guide line.
class SmallParetoChart : public OoEffectsGraphBase {
 public:
  // The bar terms are stored before Rebuild runs, because AddBars reads them during it. They are
  // indices into the selector's master terms.
  SmallParetoChart(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                   std::shared_ptr<ModelSelector> selector, std::vector<int> barTerms)
      : OoEffectsGraphBase(holder, std::move(data), std::move(selector)), terms(std::move(barTerms)) {
    GetEffectsData()->effectKey = 3;
    Rebuild();
  }

  std::string GetName() const override { return "Small Pareto Chart"; }
  // A null line goes with the empty PlaceGuideLine below: there is nothing to place.
  std::shared_ptr<TLine> MakeGuideLine() override { return nullptr; }
  void PlaceGuideLine(OoPoint&, OoPoint&, OoPoint&, const OoFloatArray&, const OoFloatArray&) override {}
  void BuildScales() override {
    OoFormat format;
    format.Parse("0.000");
    m_effectScale = std::make_shared<TScale>(GetYAxisArea(), false, format);
    AddGraphic(m_effectScale, false);
  }
  void ApplyEffectAxisSettings(const OoFloatRange& range) override {
    m_axisSettings = GetEffectsData()->GetEffectAxisSettings(range);
    m_effectScale->ApplyAxisSettings(m_axisSettings);
  }
  // The arrays run in parallel, one entry per bar, and the four fixed values mean that terms must
  // hold four indices. Whether a bar counts as in the model is taken from the selector at this
  // moment.
  void AddBars() override {
    OoFloatArray values = Ticks({0.9, 0.7, 0.5, 0.3});
    OoStringArray labels;
    OoSortableArray<bool> inModel;
    OoSortableArray<bool> positive;
    for (int term : terms) {
      labels.push_back(OoModelTable::GetTermName(*GetSelector(), term, true));
      inModel.push_back(GetSelector()->IsMasterTermSelected(term));
      positive.push_back(true);
    }
    m_bars =
        std::make_shared<OoBars>(values, labels, inModel, positive, GetPlotArea(), 4, 400, GetSelector(), 300, 1.0);
    // Links each bar to its master term, so that a band or a menu over the bar can act on the
    // right term. The order must be that of the values and labels.
    for (int term : terms) m_bars->TermIndex().push_back(term);
    m_bars->AddListener(this);
    AddGraphic(m_bars, false);
  }

  std::vector<int> terms;
};

// A selector whose stored rule changes the selection once.
class RuleSelector : public ModelSelector {
 public:
  using ModelSelector::ModelSelector;
  // The post-increment makes the first call return true and later ones false, while refreshes
  // counts the calls. This lets a test compare a refresh that changed something with one that did
  // not.
  bool RefreshSelection() override { return refreshes++ == 0; }
  int refreshes = 0;
};

using graphtest::LegendTexts;

// Matches the whole string, so a title that is merely part of a longer label does not count.
bool HasLabel(const OoGraph& graph, const std::string& text) {
  for (const auto& graphic : graph.GetGraphics())
    if (const auto label = std::dynamic_pointer_cast<OoLabel>(graphic); label && label->GetString() == text)
      return true;
  return false;
}

// Line style 1 marks the sides of the rubber band here: four while a drag is under way, none
// before or after.
int CountDashedLines(const OoGraph& graph) {
  int count = 0;
  for (const auto& graphic : graph.GetGraphics())
    if (const auto line = std::dynamic_pointer_cast<TLine>(graphic); line && line->GetLineStyle() == 1) ++count;
  return count;
}

int CountMessages(const graphtest::MessageLog& log, int id) {
  return static_cast<int>(std::count(log.ids.begin(), log.ids.end(), id));
}

OoPoint Centre(const OoRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Shift and control are stored as 1 or 0 in the event, and default to not held.
OoMouseEvent Event(int kind, OoPoint point, bool shift = false, bool control = false) {
  OoMouseEvent event;
  event.kind = kind;
  event.point = point;
  event.shift = shift ? 1 : 0;
  event.control = control ? 1 : 0;
  return event;
}

// AnalyseFiltration is not part of SetUp, because the test of inaccurate effects works without a
// design or a selector. The other tests call it first.
class EffectsGraphBaseTest : public ::testing::Test {
 protected:
  // RecalcSelection is on by default; the tests keep the graph as it is
  // unless they turn it on.
  void SetUp() override {
    // The reset has to come before the line below, or it would undo the switched-off
    // RecalcSelection.
    GetGraphPrefs().ResetToDefaults();
    GetGraphPrefs().SetValue(OoGraphPrefs::kRecalcSelection, OoValue(0));
    TLabeledPointGroup::ResetSelectionHint();
    // The old threshold is kept before it is overwritten, so that TearDown can put it back. The
    // 0.05 makes the tests independent of what was stored before.
    m_saved = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_saved);
    GetGraphPrefs().ResetToDefaults();
    TLabeledPointGroup::ResetSelectionHint();
    // Keeps models cached for this test's design from carrying over into the next test.
    ClearModelCaches(true, true);
  }

  // The filtration effects with A C D AC AD selected; the selector's
  // candidates are the effects' model terms in their order.
  void AnalyseFiltration() {
    // The order matters: the design and its models must be in place before the analyses are
    // prepared, the effects are computed from those, and the master terms are taken from the
    // finished effects table.
    testsupport::DesignBuilder(m_design)
        .Study(kStudyFactorial)
        .Rows(StandardOrder(4))
        .Responses(1)
        .ResponseValues(0, kFiltrationRates)
        .Build();
    m_design.SetUserModel(OoUserModel(kFullModel));
    OoResponse& r = *m_design.GetResponse(0);
    r.curvature = false;
    r.SetAnalysisTraits(*m_design.MakeAnalysisTraits(kModelKindFactorial, -1));
    r.SetModel(OoUserModel(kChosenModel));
    m_design.PrepareAllAnalyses();
    m_analysis = std::make_unique<OoAnalysisData>(&m_design, 0);
    m_analysis->ComputeEffects(OoUserModel(kChosenModel));
    ASSERT_NE(m_analysis->GetEffects(), nullptr);
    // Collecting the terms in table order makes a master index also the index of the effect's
    // point and p-value. IndexOf, PointOf and the checks on pValues depend on this.
    OoUserModel master;
    for (const auto& t : m_analysis->GetEffects()->GetTable())
      if (t->IsModelTerm(true)) master.terms.push_back(t->GetTerm());
    m_selector = std::make_shared<RuleSelector>(OoUserModel(kChosenModel), master, OoUserModel(kFullModel));
  }

  // The data of the plot kind over the filtration effects, from tests when asked.
  std::shared_ptr<OoEffectsGraphData> Data(int kind, bool tests = false, bool guideLine = false) {
    // Each call makes a new data object, so edits to one plot's titles or axis do not reach
    // another's. The effects and the selector stay shared, so a selection made through one graph
    // is seen by all graphs of the test. Kind and guide line flag must be set before a graph is
    // built, because its constructor reads them.
    auto data = std::make_shared<OoEffectsGraphData>(5);
    data->Refresh(m_analysis->GetEffects(), m_selector, tests, false);
    data->graphKind = kind;
    data->graphFlag = guideLine;
    return data;
  }

  // Gives the position among the master terms, intercept included, or -1 for an unknown name. Menu
  // ids of information rows are this index plus one, which leaves 0 for the header.
  int IndexOf(const std::string& name) const {
    for (int i = 0; i < m_selector->master.GetTermCount(); ++i)
      if (m_selector->master.GetTermText(i) == name) return i;
    return -1;
  }
  std::string NameOf(const std::string& term) const {
    return OoModelTable::GetTermName(*m_selector, IndexOf(term), true);
  }
  // The middle of the marker of a term.
  static OoPoint PointOf(const OoEffectsGraphBase& graph, int i) { return Centre(graph.GetPoints()->GetPointBox(i)); }

  // The significance threshold found by SetUp, put back by TearDown.
  OoValue m_saved;
  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  testsupport::StatusTextRecorder m_status;
  // Menus and sheets do not open but are recorded here. Queued menuAnswers are used up in order,
  // and a menu without one counts as dismissed; likewise an effects sheet without a queued edit
  // counts as cancelled. Answers therefore have to be queued before the event that opens the menu.
  testsupport::GraphUiRecorder m_ui;
  testsupport::ScopedClipboard m_clipboard;
  graphtest::TestHolder m_holder;
  // Declared before m_analysis, which holds a pointer to it: members are destroyed in reverse
  // order, so the analysis goes first.
  OoDesign m_design;
  std::unique_ptr<OoAnalysisData> m_analysis;
  std::shared_ptr<RuleSelector> m_selector;
};

TEST_F(EffectsGraphBaseTest, InaccurateNormalEffectsRaiseMessage391AndWarn) {
  auto data = std::make_shared<OoEffectsGraphData>(5);
  data->Refresh(nullptr, nullptr, true, false);
  data->graphKind = 0;
  // The flag and the term names are set before the graph is constructed, since the message is
  // raised while it is being built. Neither effects nor a selector are needed for that.
  data->inaccurate = true;
  data->inaccurateTerms = {"A", "AB"};
  SmallEffectsGraph graph(&m_holder, data, nullptr);
  ASSERT_EQ(m_shown.Ids(), (std::vector<int>{kMsgNormalEffectsInaccurate}));
  EXPECT_NE(m_shown.Texts()[0].find("Normal effects for terms A, AB have very small p-values"), std::string::npos);
  EXPECT_TRUE(HasLabel(graph, "Warning! Normal effect values inaccurate!"));
}

TEST_F(EffectsGraphBaseTest, StatusTitlesAndNoMessageWithoutWarnings) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0), m_selector);
  // Intercept and the five chosen terms.
  ASSERT_FALSE(m_status.texts.empty());
  EXPECT_EQ(m_status.texts.front(), "6 terms selected");
  EXPECT_TRUE(m_shown.boxes.empty());
  EXPECT_TRUE(HasLabel(graph, "Small Effects Plot"));
  EXPECT_TRUE(HasLabel(graph, "Standardized Effect"));
  EXPECT_TRUE(HasLabel(graph, "Normal % Probability"));
  // Text 3 is the title along x and text 5 the one along y. With the effect on x, text 3 names the
  // effect; the upright plot below swaps the two.
  EXPECT_EQ(graph.GetEffectsData()->GetText(3), "Standardized Effect");
  EXPECT_EQ(graph.GetEffectsData()->GetText(5), "Normal % Probability");

  // Effects upright: the titles change axes.
  auto upright = Data(1);
  // Has to precede the construction, where the scales are assigned to their bands.
  upright->effectOnX = false;
  SmallEffectsGraph half(&m_holder, upright, m_selector);
  EXPECT_EQ(upright->GetText(3), "Half-Normal % Probability");
  EXPECT_EQ(upright->GetText(5), "|Standardized Effect|");
  // The half-normal plot shows its error estimates: none are left over here.
  ASSERT_NE(half.GetErrorEstimates(), nullptr);
  EXPECT_TRUE(upright->errorPoints.empty());
  EXPECT_EQ(graph.GetErrorEstimates(), nullptr);
}

TEST_F(EffectsGraphBaseTest, ShapiroWilkLegendOfTheUnselectedEffects) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0), m_selector);
  // Construction alone is not relied on for the legend; it is built explicitly here, whereas a
  // later selection builds it again by itself.
  graph.BuildLegend();
  const std::vector<std::string> texts = LegendTexts(m_holder);
  const auto at = std::find(texts.begin(), texts.end(), "Shapiro-Wilk test");
  ASSERT_NE(at, texts.end());
  // Guards the two dereferences after the heading. The ten values tested are the fifteen effects
  // without the five selected ones.
  ASSERT_LT(at + 2, texts.end());
  EXPECT_EQ(*(at - 1), "");
  // R: shapiro.test(c(3.125, 0.125, 2.375, -0.375, -1.125, 1.875, 4.125,
  //   -1.625, -2.625, 1.375)): W = 0.974232, p-value = 0.927073.
  EXPECT_EQ(*(at + 1), "W-value = 0.974");
  EXPECT_EQ(*(at + 2), "p-value = 0.927");
  // The response label and a blank line after the program line.
  EXPECT_EQ(texts[1], graph.GetEffectsData()->responseLabel);
  EXPECT_EQ(texts[2], "");
  // One line per factor, then both signs.
  const std::string factorA = "A: " + graph.GetEffectsData()->factorNames[0];
  EXPECT_NE(std::find(texts.begin(), texts.end(), factorA), texts.end());
  const auto& entries = m_holder.GetLegend().GetEntries();
  // The size is unsigned, so size() - 2 would wrap round for fewer than two entries.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2].text, "Positive Effects ");
  EXPECT_EQ(entries[entries.size() - 2].kind, 0);
  EXPECT_EQ(entries[entries.size() - 2].color, GetColorPrefs().GetColor(OoColorPrefs::kPositiveEffectColor));
  EXPECT_EQ(entries.back().text, "Negative Effects ");
  EXPECT_EQ(entries.back().color, GetColorPrefs().GetColor(OoColorPrefs::kNegativeEffectColor));
}

// The signs are hidden when the preference is on, the data come from tests and the plot is
// half-normal. The normal plot with the same data and preference still shows them.
TEST_F(EffectsGraphBaseTest, TwoLevelNormalEffectsHideTheSignsOnTheHalfNormalPlot) {
  AnalyseFiltration();
  GetGraphPrefs().SetValue(OoGraphPrefs::kTwoLevelNormalEffects, OoValue(1));
  for (const auto& [kind, signs] : std::vector<std::pair<int, bool>>{{1, false}, {0, true}}) {
    // Both passes share m_holder, so the legend is emptied first and each pass is judged by its
    // own lines.
    m_holder.ClearLegend();
    SmallEffectsGraph graph(&m_holder, Data(kind, true), m_selector);
    graph.BuildLegend();
    const std::vector<std::string> texts = LegendTexts(m_holder);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Positive Effects ") != texts.end(), signs) << kind;
  }
}

TEST_F(EffectsGraphBaseTest, ShiftControlRightPressCopiesThePValueRows) {
  AnalyseFiltration();
  auto data = Data(0, true);
  SmallEffectsGraph graph(&m_holder, data, m_selector);
  const int b = IndexOf("B");
  ASSERT_GE(b, 0);
  // The p-value is held as its base-10 logarithm: -12 appears in the row as 1E-12. It is changed
  // after the graph was built and still shows, so the rows are made from the data at the time of
  // the press.
  data->pValues[static_cast<std::size_t>(b)] = -12.0;
  graphtest::MessageLog log;
  graph.AddListener(&log);

  // A point in the upper left of the plot. The assertion makes sure that no marker lies there,
  // because a press on a marker would give that term's row alone.
  const OoPoint empty{2500, 1500};
  ASSERT_EQ(graph.GetPoints()->NextPointAt(empty), -1);
  // Row ids are the master index plus one, so this answer chooses B's row.
  m_ui.menuAnswers.push_back(b + 1);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, empty, true, true)));
  const std::optional<std::string> copied = GetClipboardText();
  ASSERT_TRUE(copied.has_value());
  ASSERT_EQ(m_ui.menus.size(), 1u);
  const std::vector<OoMenuItem>& rows = m_ui.menus[0];
  // The header and the fifteen effects; the intercept has none.
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0].text, "Term\tp-value");
  EXPECT_EQ(rows[0].id, 0);
  std::string joined;
  // The clipboard text is the rows joined by CR LF, header included and without a break at the
  // end.
  for (const OoMenuItem& row : rows) joined += (joined.empty() ? "" : "\r\n") + row.text;
  EXPECT_EQ(*copied, joined);
  const auto bRow = std::find_if(rows.begin(), rows.end(), [&](const OoMenuItem& row) { return row.id == b + 1; });
  ASSERT_NE(bRow, rows.end());
  EXPECT_EQ(bRow->text, NameOf("B") + ":\t1E-12");
  for (const OoMenuItem& row : rows) {
    if (row.id == 0) continue;
    // rfind with start position 0 is a test for a prefix: it gives 0 when the row starts with the
    // name, and otherwise npos.
    EXPECT_EQ(row.text.rfind(OoModelTable::GetTermName(*m_selector, row.id - 1, true) + ":\t", 0), 0u);
  }
  // The chosen row's term goes into the model.
  EXPECT_TRUE(m_selector->IsMasterTermSelected(b));
  EXPECT_EQ(CountMessages(log, kGraphMsgEffectsSelection), 1);

  // Over a point: only its row, no header.
  const int a = IndexOf("A");
  // No answer is queued any more, so this menu is dismissed; the row is copied to the clipboard
  // all the same.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, PointOf(graph, a), true, true)));
  ASSERT_EQ(m_ui.menus.size(), 2u);
  ASSERT_EQ(m_ui.menus[1].size(), 1u);
  EXPECT_EQ(m_ui.menus[1][0].id, a + 1);
  EXPECT_EQ(GetClipboardText().value_or(""), m_ui.menus[1][0].text);
  EXPECT_EQ(m_ui.menus[1][0].text.rfind(NameOf("A") + ":\t", 0), 0u);

  // Shift alone gives the probabilities.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, empty, true, false)));
  ASSERT_EQ(m_ui.menus.size(), 3u);
  EXPECT_EQ(m_ui.menus[2][0].text, "Term\t% Prob");
}

TEST_F(EffectsGraphBaseTest, InformationRowHeadersAndValues) {
  AnalyseFiltration();
  struct Case {
    int kind;
    bool tests;
    bool shift;
    bool control;
    const char* header;
  };
  // With shift the rows give probabilities, except that shift and control together give p-values
  // when the data come from tests. Without tests the same keys still give "% Prob". Without shift
  // the rows give effects, as absolute values on the half-normal plot or when control is held with
  // test data.
  const Case cases[] = {
      {0, false, false, false, "Term\tEffect"}, {1, false, false, false, "Term\t|Effect|"},
      {0, true, false, true, "Term\t|Effect|"}, {0, false, true, true, "Term\t% Prob"},
      {0, true, true, false, "Term\t% Prob"},   {0, true, true, true, "Term\tp-value"},
  };
  for (const Case& c : cases) {
    auto data = Data(c.kind, c.tests);
    SmallEffectsGraph graph(&m_holder, data, m_selector);
    std::vector<std::string> rows;
    std::vector<int> ids;
    // Index -1 asks for all terms with a header row. A master index asks for that term alone,
    // without a header.
    graph.GetInfoRows(rows, ids, c.shift, c.control, -1);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], c.header) << c.kind << c.tests << c.shift << c.control;
  }
  // Without shift the effect, with shift alone the plotting position: A, the
  // largest of 15, at 100 x 14.5 / 15 = 96.6667.
  auto data = Data(0);
  SmallEffectsGraph graph(&m_holder, data, m_selector);
  const int a = IndexOf("A");
  std::vector<std::string> rows;
  std::vector<int> ids;
  graph.GetInfoRows(rows, ids, false, false, a);
  EXPECT_EQ(rows, (std::vector<std::string>{NameOf("A") + ":\t21.625"}));
  EXPECT_EQ(ids, (std::vector<int>{a + 1}));
  rows.clear();
  ids.clear();
  graph.GetInfoRows(rows, ids, true, false, a);
  ASSERT_EQ(rows.size(), 1u);
  // Comparing just the leading digits leaves the number of decimals open.
  EXPECT_EQ(rows[0].rfind(NameOf("A") + ":\t96.66", 0), 0u);
  // The intercept has no effect: no row.
  rows.clear();
  graph.GetInfoRows(rows, ids, false, false, IndexOf("Intercept"));
  EXPECT_TRUE(rows.empty());
}

TEST_F(EffectsGraphBaseTest, RubberBandAroundNoPointAndAroundTwoPoints) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0), m_selector);
  graphtest::MessageLog log;
  graph.AddListener(&log);
  // Counted before the drag, so that the check after the release shows that the four sides were
  // taken out again.
  const std::size_t graphics = graph.GetGraphics().size();

  // Around no point; a drag past the plot's corner draws to the corner.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftPress, {2500, 1500})));
  // The corner (500, 500) lies outside the plot, whose upper left corner is (2000, 1000), so the
  // band is cut off there.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragMove, {500, 500})));
  EXPECT_EQ(CountDashedLines(graph), 4);
  EXPECT_EQ(graph.GetBand()[0]->GetFirst(), (OoPoint{2000, 1000}));
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragMove, {3000, 2000})));
  // Still four after a second move: the sides of the previous position do not pile up.
  EXPECT_EQ(CountDashedLines(graph), 4);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftRelease, {3000, 2000})));
  EXPECT_EQ(CountDashedLines(graph), 0);
  EXPECT_EQ(graph.GetGraphics().size(), graphics);
  // No marker lies inside the band, so nothing is toggled and no selection message is sent.
  EXPECT_EQ(CountMessages(log, kGraphMsgEffectsSelection), 0);
  EXPECT_FALSE(graph.IsDragging());
  for (const auto& side : graph.GetBand()) EXPECT_EQ(side, nullptr);

  // Around A and AD, the two largest effects, both selected.
  const int a = IndexOf("A");
  const int ad = IndexOf("AD");
  const OoRect boxA = graph.GetPoints()->GetPointBox(a);
  const OoRect boxAD = graph.GetPoints()->GetPointBox(ad);
  // The smallest rectangle around both markers, widened by 20 units on each side so that the
  // markers lie fully inside and the press misses them.
  const OoRect band{std::min(boxA.left, boxAD.left) - 20, std::min(boxA.top, boxAD.top) - 20,
                    std::max(boxA.right, boxAD.right) + 20, std::max(boxA.bottom, boxAD.bottom) + 20};
  int inside = 0;
  for (int i = 0; i < graph.GetPoints()->GetPointCount(); ++i) {
    const OoRect box = graph.GetPoints()->GetPointBox(i);
    // The strict comparisons count overlapping boxes and leave out those that merely touch. The
    // count must be 2, or the band would toggle a third term as well.
    if (box.left < band.right && band.left < box.right && box.top < band.bottom && band.top < box.bottom) ++inside;
  }
  ASSERT_EQ(inside, 2);
  log.ids.clear();
  // The drag goes from the lower left to the upper right, with y growing downwards, so the band
  // has to work when the release lies above the press.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftPress, {band.left, band.bottom})));
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseDragMove, {band.right, band.top})));
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftRelease, {band.right, band.top})));
  // A band toggles the terms in it: A and AD were selected and drop out, while AC outside it
  // stays. One message covers both changes.
  EXPECT_FALSE(m_selector->IsMasterTermSelected(a));
  EXPECT_FALSE(m_selector->IsMasterTermSelected(ad));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(IndexOf("AC")));
  EXPECT_EQ(CountMessages(log, kGraphMsgEffectsSelection), 1);
  EXPECT_EQ(CountDashedLines(graph), 0);
  // (-1, -1) stands for no press in progress.
  EXPECT_EQ(graph.GetPressPoint(), (OoPoint{-1, -1}));
}

TEST_F(EffectsGraphBaseTest, ASelectionMovesTheGuideLineAndKeepsItsHome) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0, false, true), m_selector);
  auto line = std::dynamic_pointer_cast<TRotatingLine>(graph.GetGuideLine());
  ASSERT_NE(line, nullptr);
  // Eight smallest effects of fifteen: floor(15 x 0.5 + 0.5) = 8, all unselected.
  ASSERT_EQ(graph.fitted, (std::vector<int>{8}));
  EXPECT_EQ(line->GetResetFirst(), (OoPoint{2000, 1800}));
  EXPECT_EQ(line->GetResetSecond(), (OoPoint{9040, 7240}));

  // A press on AB, the smallest effect, selects it through the points.
  const int ab = IndexOf("AB");
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftPress, PointOf(graph, ab))));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(ab));
  // AB keeps its place among the eight but gives no point: seven fitted.
  ASSERT_EQ(graph.fitted, (std::vector<int>{8, 7}));
  // The second placement turns the line but leaves its reset position at the n = 8 ends.
  EXPECT_EQ(line->GetResetFirst(), (OoPoint{2000, 1800}));
  EXPECT_EQ(line->GetResetSecond(), (OoPoint{9040, 7240}));
  EXPECT_EQ(line->GetPivot(), (OoPoint{5520, 4520}));
  // The angle belongs to n = 7, from (9040, 7340) towards (2000, 1700), hence first end minus
  // second end in both arguments.
  EXPECT_NEAR(line->GetAngle(), std::atan2(1700.0 - 7340.0, 2000.0 - 9040.0), 1e-12);
  // RecalcSelection is switched off by SetUp, so the graph updates itself and the view is not
  // asked to compute again.
  EXPECT_TRUE(m_frame.messages.empty());
  // The legend again, for the nine unselected effects: R shapiro.test(c(3.125,
  // 2.375, -0.375, -1.125, 1.875, 4.125, -1.625, -2.625, 1.375)) gives W =
  // 0.956, p-value = 0.757.
  const std::vector<std::string> texts = LegendTexts(m_holder);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "W-value = 0.956"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "p-value = 0.757"), texts.end());
}

TEST_F(EffectsGraphBaseTest, RecalcSelectionAsksTheViewToComputeAgain) {
  AnalyseFiltration();
  // Set before the press, which is where the graph has to choose between updating itself and
  // posting to the view.
  GetGraphPrefs().SetValue(OoGraphPrefs::kRecalcSelection, OoValue(1));
  SmallEffectsGraph graph(&m_holder, Data(0, false, true), m_selector);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseLeftPress, PointOf(graph, IndexOf("AB")))));
  EXPECT_TRUE(m_frame.Has(kPostToCurrentView, kViewMsgRecomputeEffects));
  // The guide line waits for the new graph.
  EXPECT_EQ(graph.fitted, (std::vector<int>{8}));
}

TEST_F(EffectsGraphBaseTest, PreferenceSheetCancelledStoresNothing) {
  AnalyseFiltration();
  auto data = Data(0);
  SmallEffectsGraph graph(&m_holder, data, m_selector);
  const OoAxisSettings before = data->effectsAxis;
  // The graph's menu away from the points, "Graph preferences..." chosen.
  m_ui.menuAnswers.push_back(kCommandGraphPreferences);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, {2500, 1500})));
  ASSERT_EQ(m_ui.menus.size(), 1u);
  EXPECT_EQ(m_ui.menus[0].front().text, "Graph preferences...");
  // No edit is queued, so the sheet is recorded as opened and then cancelled: tick count and title
  // stay, and nothing is posted.
  EXPECT_EQ(m_ui.effectsSheets, (std::vector<bool>{true}));
  EXPECT_EQ(data->effectsAxis.tickCount, before.tickCount);
  EXPECT_EQ(data->GetText(3), "Standardized Effect");
  EXPECT_FALSE(m_frame.Has(kPostToCurrentView, kViewMsgRecomputeEffects));

  // Accepted: the record and its title go into the data; the view computes again.
  m_ui.effectsEdits.push_back([](OoAxisSettings* axis) {
    EXPECT_EQ(axis->label, "Standardized Effect");
    axis->label = "Filtration Effect";
    axis->tickCount = 7;
    return true;
  });
  EXPECT_TRUE(graph.OnCommand(kCommandGraphPreferences));
  EXPECT_EQ(data->effectsAxis.tickCount, 7);
  EXPECT_TRUE(data->effectsAxis.switchA);
  EXPECT_EQ(data->GetText(3), "Filtration Effect");
  EXPECT_TRUE(m_frame.Has(kPostToCurrentView, kViewMsgRecomputeEffects));
}

TEST_F(EffectsGraphBaseTest, HalfNormalSheetClearsTheFirstSwitch) {
  AnalyseFiltration();
  auto data = Data(1);
  SmallEffectsGraph graph(&m_holder, data, m_selector);
  // Starts as true, so the check below also fails when the sheet never opens.
  bool offered = true;
  m_ui.effectsEdits.push_back([&](OoAxisSettings* axis) {
    offered = axis->switchA;
    return false;
  });
  EXPECT_TRUE(graph.OnCommand(kCommandGraphPreferences));
  EXPECT_FALSE(offered);
  EXPECT_FALSE(m_frame.Has(kPostToCurrentView, kViewMsgRecomputeEffects));
}

TEST_F(EffectsGraphBaseTest, TermMenuAndPointInformation) {
  AnalyseFiltration();
  auto data = Data(0);
  SmallEffectsGraph graph(&m_holder, data, m_selector);
  const int b = IndexOf("B");
  // Aliases are looked up by the term itself, not by its master index. Two names are enough to
  // check the joining in the status text and the item count of the menu.
  data->aliasNames[m_selector->master.GetTerm(b)] = {"CDE", "ACDE"};

  graph.GetPointInfo(PointOf(graph, b));
  EXPECT_EQ(m_status.texts.back(), "{" + NameOf("B") + "] = CDE + ACDE");
  graph.GetPointInfo(PointOf(graph, IndexOf("C")));
  EXPECT_EQ(m_status.texts.back(), NameOf("C"));
  graph.GetPointInfo({2500, 1500});
  EXPECT_EQ(m_status.texts.back(), "Error estimate");

  // The term, a separator and its aliases; the first item toggles the term.
  graphtest::MessageLog log;
  graph.AddListener(&log);
  // In the term menu, 1 is the id of the first item, the term itself. The information rows instead
  // use the master index plus one.
  m_ui.menuAnswers.push_back(1);
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, PointOf(graph, b))));
  ASSERT_EQ(m_ui.menus.size(), 1u);
  // One term, one empty separator and two aliases.
  ASSERT_EQ(m_ui.menus[0].size(), 4u);
  EXPECT_EQ(m_ui.menus[0][0].text, NameOf("B"));
  EXPECT_EQ(m_ui.menus[0][1].text, "");
  EXPECT_EQ(m_ui.menus[0][2].text, "CDE");
  EXPECT_TRUE(m_selector->IsMasterTermSelected(b));
  EXPECT_EQ(CountMessages(log, kGraphMsgEffectsSelection), 1);
  // A dismissed menu changes nothing.
  EXPECT_TRUE(graph.OnMouseEvent(Event(kMouseRightPress, PointOf(graph, b))));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(b));
  EXPECT_TRUE(m_frame.messages.empty());
}

TEST_F(EffectsGraphBaseTest, ResetSelectionRepaintsThePointsWhenTheRuleChangedIt) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0), m_selector);
  const std::size_t before = m_holder.invalidatedRects.size();
  // The first message makes RefreshSelection return true and the points are invalidated. The
  // second gets false, and the number of invalidated rectangles stays as it was.
  graph.OnMessage(1012, nullptr);
  EXPECT_EQ(m_selector->refreshes, 1);
  EXPECT_GT(m_holder.invalidatedRects.size(), before);
  const std::size_t after = m_holder.invalidatedRects.size();
  graph.OnMessage(1012, nullptr);
  EXPECT_EQ(m_holder.invalidatedRects.size(), after);
}

TEST_F(EffectsGraphBaseTest, CreateEffectsGraphByPlotKind) {
  AnalyseFiltration();
  // Setting a maker returns the previous one, which is kept for restoring. With null in its place
  // the creation must throw instead of returning an empty pointer.
  const EffectsGraphMaker none = SetEffectsGraphMaker(0, nullptr);
  try {
    CreateEffectsGraph(&m_holder, Data(0), m_selector, nullptr);
    ADD_FAILURE() << "no maker, no graph";
  } catch (const vqx::GraphError& error) {
    EXPECT_STREQ(error.what(), "Unknown graph method.");
  }
  SetEffectsGraphMaker(
      0, [](OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data, std::shared_ptr<ModelSelector> selector) {
        return std::make_shared<SmallEffectsGraph>(holder, std::move(data), std::move(selector));
      });
  graphtest::MessageLog view;
  const std::shared_ptr<OoEffectsGraphBase> graph = CreateEffectsGraph(&m_holder, Data(0), m_selector, &view);
  // Put back before the assertions, since a failing ASSERT leaves the test at once and the maker
  // outlives the test.
  SetEffectsGraphMaker(0, none);
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetName(), "Small Effects Plot");
  // The view and the graph both listen to the points, so the view hears of a selection directly
  // and gets it once.
  EXPECT_TRUE(graph->GetPoints()->HasListener(&view));
  EXPECT_TRUE(graph->GetPoints()->HasListener(graph.get()));
  // A press on a point reaches the view through the points.
  EXPECT_TRUE(graph->OnMouseEvent(Event(kMouseLeftPress, PointOf(*graph, IndexOf("B")))));
  EXPECT_EQ(CountMessages(view, kGraphMsgEffectsSelection), 1);
}

TEST_F(EffectsGraphBaseTest, ProbabilityAxisFormatOfNormalEffects) {
  AnalyseFiltration();
  // Plotting positions 100 (k - 0.5) / 15 run from 3.33 to 96.67: inside 1
  // to 99, the scale keeps its format. Normal effects compare the high end
  // with 2.326785332558966 instead: one decimal.
  SmallEffectsGraph estimates(&m_holder, Data(0), m_selector);
  EXPECT_NE(estimates.GetProbabilityScale()->GetFilter()->GetFormat().ToText(), "0.0");
  SmallEffectsGraph normal(&m_holder, Data(0, true), m_selector);
  EXPECT_EQ(normal.GetProbabilityScale()->GetFilter()->GetFormat().ToText(), "0.0");
}

TEST_F(EffectsGraphBaseTest, RubberBandAndMenuOverParetoBars) {
  AnalyseFiltration();
  const std::vector<int> terms = {IndexOf("A"), IndexOf("B"), IndexOf("C"), IndexOf("D")};
  SmallParetoChart chart(&m_holder, Data(2), m_selector, terms);
  EXPECT_EQ(chart.GetPoints(), nullptr);
  EXPECT_EQ(chart.GetProbabilityScale(), nullptr);
  EXPECT_TRUE(HasLabel(chart, "Rank"));
  EXPECT_TRUE(HasLabel(chart, "t-Value of |Effect|"));
  graphtest::MessageLog log;
  chart.AddListener(&log);
  // Step (9040 - 600 - 2000) / 3 = 2146: bars at x 2200..2400, 4346..4546,
  // 6492..6692 and 8638..8838, each down to 8040 - 300 = 7740.
  ASSERT_EQ(chart.GetBars()->GetBarRect(1), (OoRect{4346, 3232, 4546, 7740}));
  // The band spans x 2100 to 4600 and so covers the first two bars; the third starts at 6492. A
  // was selected and drops out, B comes in.
  EXPECT_TRUE(chart.OnMouseEvent(Event(kMouseLeftPress, {2100, 7900})));
  EXPECT_TRUE(chart.OnMouseEvent(Event(kMouseDragMove, {4600, 1200})));
  EXPECT_TRUE(chart.OnMouseEvent(Event(kMouseLeftRelease, {4600, 1200})));
  EXPECT_FALSE(m_selector->IsMasterTermSelected(terms[0]));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(terms[1]));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(terms[2]));
  EXPECT_TRUE(m_selector->IsMasterTermSelected(terms[3]));
  EXPECT_EQ(CountMessages(log, kGraphMsgEffectsSelection), 1);
  // The chart builds no legend again on a selection.
  EXPECT_TRUE(m_holder.GetLegend().GetEntries().empty());

  // Bars 2 and 3 (C and D, both in the model) are outside the band.
  // A right press on bar 2 offers its term.
  EXPECT_TRUE(chart.OnMouseEvent(Event(kMouseRightPress, {6590, 7000})));
  ASSERT_EQ(m_ui.menus.size(), 1u);
  EXPECT_EQ(m_ui.menus[0][0].text, NameOf("C"));
}

// The plot drawn through the cairo back end: unselected positive and
// negative effects in their colours. Set VQ10_TEST_PNG_DIR to keep it.
TEST_F(EffectsGraphBaseTest, DrawnIntoAPng) {
  AnalyseFiltration();
  SmallEffectsGraph graph(&m_holder, Data(0, false, true), m_selector);
  // Without the variable the picture goes into the test's temporary configuration folder.
  const char* kept = std::getenv("VQ10_TEST_PNG_DIR");
  const fs::path file = fs::path(kept ? kept : m_config.Root().string()) / "effects.png";
  {
    // The inner scope ends the drawing context before the file is read back.
    OoDC dc;
    // The picture is 1000 by 1000 pixels for 10000 by 10000 drawing units, so ten units make one
    // pixel. The division by 10 in the lambda below relies on that.
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file.string()));
    dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
    graph.DrawGraph(dc);
  }
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  // Cairo reports a file it cannot read through the status of the returned surface, not through a
  // null pointer.
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);
  // The stride is the length of a row in bytes, which may be more than the pixels need, so rows
  // are found with it and not with the width.
  const int stride = cairo_image_surface_get_stride(image);
  const auto at = [&](const OoPoint& p) {
    // A pixel is a native-endian 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue
    // in 0 to 7.
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(pixels + (p.y / 10) * stride)[p.x / 10];
    return OoColor(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                   static_cast<std::uint8_t>(pixel));
  };
  // ABD is 4.125 and BCD is -2.625, both unselected, so their markers show the two sign colours.
  // The sample is taken at the middle of the marker, away from its edges.
  EXPECT_EQ(at(PointOf(graph, IndexOf("ABD"))), GetColorPrefs().GetColor(OoColorPrefs::kPositiveEffectColor));
  EXPECT_EQ(at(PointOf(graph, IndexOf("BCD"))), GetColorPrefs().GetColor(OoColorPrefs::kNegativeEffectColor));
  cairo_surface_destroy(image);
}

}  // namespace

// The Pareto chart of effects: ranks, bars, the two limits, the legend's
// warning and the information rows. The t-values are set by hand on data
// without an analysis (the data then keeps what it is given), one per
// master term of the selector, the intercept's missing.
#include "graphs/effects/OoParetoChartGraph.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TDiscreteScale.h"
#include "drawing/scales/TScale.h"
#include "document/files/OoFileName.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelSelector.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoModelTable.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedClipboard.h"
#include "testsupport/StatusTextRecorder.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Marks a term without a t-value. It fills index 0 of the tables, the intercept's place, so that
// an index into a table is also the index of the master term.
const double m = kMissingValue;

// Ten terms with t-values out of order: by size B 3.5, AB 3.1, D 2.8,
// AE 2.2, AD 1.7, A 1.2, E 0.9, BC 0.6, C 0.4, AC 0.2.
const char* const kTenTerms = "Intercept A B C D E AB AC AD AE BC";
// One value per word of kTenTerms, in the same order: index 6 is AB with 3.1. A term added to one
// list needs its value at the same place in the other.
const std::vector<double> kTenTValues = {m, 1.2, 3.5, 0.4, 2.8, 0.9, 3.1, 0.2, 1.7, 2.2, 0.6};

// The intercept and the first n products of the letters A to F, smallest
// orders first.
std::string Terms(int n) {
  std::vector<std::string> terms;
  // Each bit of the mask stands for one letter, so mask 5 (binary 101) gives "AC". The 63 masks
  // are all the products there are, and n must not exceed 63.
  for (int mask = 1; mask < 64; ++mask) {
    std::string term;
    for (int f = 0; f < 6; ++f)
      if (mask & (1 << f)) term += static_cast<char>('A' + f);
    terms.push_back(term);
  }
  // The sort must be stable: products of one length keep their mask order, which makes the list
  // the same on each run. Terms(40) then holds the 6 single letters, the 15 pairs and the first 19
  // of the 20 triples.
  std::stable_sort(terms.begin(), terms.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  std::string text = "Intercept";
  for (int i = 0; i < n; ++i) text += " " + terms[static_cast<std::size_t>(i)];
  return text;
}

using graphtest::LegendTexts;

// Collects by dynamic cast, so objects of classes derived from T are included. The order is that
// of the graph's own list, which the limit test relies on when it takes the Bonferroni line as the
// first of two.
template <class T>
std::vector<std::shared_ptr<T>> GraphicsOf(const OoGraph& graph) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& graphic : graph.GetGraphics())
    if (auto typed = std::dynamic_pointer_cast<T>(graphic)) out.push_back(typed);
  return out;
}

// Searching backwards from position 0 can match only at the start of the text, so this is a prefix
// test. The first match wins, and null means that no label fits, so callers assert before they
// read it.
std::shared_ptr<OoLabel> LabelStartingWith(const OoGraph& graph, const std::string& start) {
  for (const auto& label : GraphicsOf<OoLabel>(graph))
    if (label->GetString().rfind(start, 0) == 0) return label;
  return nullptr;
}

OoPoint Centre(const OoRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The shift state is a number in the event, 1 for held. With it a right press brings up the menu
// of t-values that the rows test reads from m_ui.
OoMouseEvent RightPress(OoPoint point, bool shift) {
  OoMouseEvent event;
  event.kind = kMouseRightPress;
  event.point = point;
  event.shift = shift ? 1 : 0;
  return event;
}

class ParetoChartTest : public ::testing::Test {
 protected:
  // The preferences are shared by the whole test program. The old threshold is read before 0.05
  // replaces it, because the expected limits are quantiles at exactly that alpha and TearDown has
  // to put the old value back.
  void SetUp() override {
    GetGraphPrefs().ResetToDefaults();
    GetGraphPrefs().SetValue(OoGraphPrefs::kRecalcSelection, OoValue(0));
    m_alpha = GetMathPrefs().GetValue(OoMathPrefs::kSignificanceThreshold);
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, OoValue(0.05));
  }
  void TearDown() override {
    GetMathPrefs().SetValue(OoMathPrefs::kSignificanceThreshold, m_alpha);
    GetGraphPrefs().ResetToDefaults();
  }

  // The chart's data over the terms with one t-value per master term and
  // the error degrees of freedom; the intercept alone is selected.
  std::shared_ptr<OoEffectsGraphData> Data(const std::string& terms, const std::vector<double>& tValues, int df) {
    m_selector = std::make_shared<ModelSelector>(OoUserModel("Intercept"), OoUserModel(terms), OoUserModel(terms));
    auto data = std::make_shared<OoEffectsGraphData>(5);
    data->Refresh(nullptr, m_selector, false, false);
    data->tests = false;
    data->graphKind = OoEffectsGraphBase::kParetoChart;
    data->values.assign(tValues.begin(), tValues.end());
    data->signedValues = data->values;
    // With no error degrees of freedom the sum of squares is 0 as well, which is the case of a
    // chart without limits.
    data->errorSS = OoSumSquares(df > 0 ? 1.0 : 0.0, df);
    // A nonzero value lets the t-values count. The test without error degrees of freedom sets it
    // to 0 to get a chart with terms but no bars.
    data->stratumValue = 1.0;
    return data;
  }
  // The expected rows take their names from here, so the tests don't depend on how a term's name
  // is spelled out. Data must have run first, since the selector is dereferenced.
  std::string NameOf(int term) const { return OoModelTable::GetTermName(*m_selector, term, true); }

  OoValue m_alpha;
  // As members, the folder and the recorders exist before SetUp touches the preferences and last
  // until after TearDown.
  testsupport::TempConfigFolder m_config;
  testsupport::MessageBoxRecorder m_shown;
  testsupport::MainFrameRecorder m_frame;
  testsupport::StatusTextRecorder m_status;
  testsupport::GraphUiRecorder m_ui;
  testsupport::ScopedClipboard m_clipboard;
  // Declared after the recorders and therefore destroyed before them, so they are still in place
  // while the holder goes away.
  graphtest::TestHolder m_holder;
  std::shared_ptr<ModelSelector> m_selector;
};

TEST_F(ParetoChartTest, BonferroniAndTValueLimitsOfTenEffectsOnEightDf) {
  auto data = Data(kTenTerms, kTenTValues, 8);
  OoParetoChartGraph chart(&m_holder, data, m_selector);
  EXPECT_EQ(chart.GetName(), "Pareto Chart");
  EXPECT_EQ(data->effectKey, 3);
  // Eleven values less the missing one of the intercept. This count is also the number among which
  // the Bonferroni limit shares alpha.
  EXPECT_EQ(chart.GetEffectCount(), 10);
  EXPECT_EQ(chart.GetErrorDf(), 8);
  EXPECT_EQ(chart.GetGuideLine(), nullptr);
  EXPECT_EQ(chart.GetProbabilityScale(), nullptr);
  EXPECT_EQ(chart.GetPoints(), nullptr);
  // R: qt(1 - 0.05 / 10 / 2, 8) = 3.832519, qt(1 - 0.05 / 2, 8) = 2.306004.
  EXPECT_NEAR(chart.GetBonferroniLimit(), 3.832519, 5e-7);
  // Both limits are two-sided. The plain one leaves 0.05 / 2 = 0.025 in each tail, the Bonferroni
  // one 0.05 / 10 / 2 = 0.0025, hence the larger value. The tolerance is half a unit of the sixth
  // decimal given above.
  EXPECT_NEAR(chart.GetTValueLimit(), 2.306004, 5e-7);

  // The largest t is 3.5: the axis grows to the Bonferroni limit.
  EXPECT_GE(chart.GetAxisSettings().range.high, 3.832519 - 5e-7);
  EXPECT_GE(chart.GetEffectScale()->GetRange().high, 3.832519 - 5e-7);
  EXPECT_EQ(chart.GetAxisSettings().range.low, 0.0);

  // The expectations below go by position: the Bonferroni line is added before the t-value line.
  const auto lines = GraphicsOf<BisectLine>(chart);
  ASSERT_EQ(lines.size(), 2u);
  const int width = GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10;
  const OoRect plot = chart.GetPlotArea();
  const TScale& t = *chart.GetEffectScale();
  struct Expected {
    const char* type;
    int color;
    const char* label;
  };
  const Expected expected[] = {{"Bonferroni Limit", OoColorPrefs::kBonferroniLineColor, "Bonferroni Limit 3.83252"},
                               {"t-Value Limit", OoColorPrefs::kTValueLineColor, "t-Value Limit 2.306"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const BisectLine& line = *lines[i];
    // The height is worked out with the chart's own scale, so the check holds for whatever range
    // the axis has been given.
    const int y = t.ValueToPosition(line.GetValue(), true);
    EXPECT_EQ(line.GetTypeName(), expected[i].type);
    EXPECT_EQ(line.GetColor(), GetColorPrefs().GetColor(static_cast<std::size_t>(expected[i].color)));
    EXPECT_EQ(line.GetLineWidth(), width);
    // Both ends share one y and span the plot area, so the limit is a horizontal line across all
    // bars.
    EXPECT_EQ(line.GetFirst(), (OoPoint{plot.left, y}));
    EXPECT_EQ(line.GetSecond(), (OoPoint{plot.right, y}));
    const auto label = LabelStartingWith(chart, expected[i].type);
    ASSERT_NE(label, nullptr);
    // The labels show six significant digits without trailing zeros: 3.832519 becomes 3.83252, and
    // 2.306004 becomes 2.306.
    EXPECT_EQ(label->GetString(), expected[i].label);
    const OoLabelText& text = label->GetLabelText();
    // y grows downwards, so the anchor is one line width above the line. Aligned right and bottom,
    // the text ends at the plot's right edge and stands on top of its line.
    EXPECT_EQ(text.GetAnchor(), (OoPoint{plot.right, y - width}));
    EXPECT_EQ(text.GetSizeFactor(), 0.5);
    EXPECT_EQ(text.GetHorizontalAlign(), kAlignRight);
    EXPECT_EQ(text.GetVerticalAlign(), kAlignBottom);
    EXPECT_EQ(text.GetTextElement(), 0);
    EXPECT_EQ(text.GetFontChoice(), 1);
  }

  // Limits turned off: neither lines nor labels.
  GetGraphPrefs().SetValue(OoGraphPrefs::kParetoShowTLimits, OoValue(0));
  // The preference is changed before the second chart is built, and that chart gets data and a
  // selector of its own.
  auto again = Data(kTenTerms, kTenTValues, 8);
  OoParetoChartGraph plain(&m_holder, again, m_selector);
  EXPECT_TRUE(GraphicsOf<BisectLine>(plain).empty());
  EXPECT_EQ(LabelStartingWith(plain, "t-Value Limit"), nullptr);
}

TEST_F(ParetoChartTest, BarsRanksAndRowsFollowTheOrderNotTheTerms) {
  auto data = Data(kTenTerms, kTenTValues, 8);
  OoParetoChartGraph chart(&m_holder, data, m_selector);
  // Terms by decreasing t: B AB D AE AD A E BC C AC.
  const std::vector<int> byRank = {2, 6, 4, 9, 8, 1, 5, 10, 3, 7};
  const std::vector<double> tByRank = {3.5, 3.1, 2.8, 2.2, 1.7, 1.2, 0.9, 0.6, 0.4, 0.2};
  const std::shared_ptr<OoBars>& bars = chart.GetBars();
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->GetCount(), 10);
  ASSERT_EQ(bars->GetValues().size(), 10u);
  const double top = chart.GetEffectScale()->GetRange().high;
  EXPECT_EQ(bars->GetMaximum(), top);
  for (int n = 0; n < 10; ++n) {
    const auto k = static_cast<std::size_t>(n);
    EXPECT_EQ(bars->TermIndex()[k], byRank[k]) << n;
    // A bar's value is its share of the axis, not the t-value itself. The axis reaches at least
    // 3.83 here, so even the bar of 3.5 stays below 1.
    EXPECT_NEAR(bars->GetValues()[k], tByRank[k] / top, 1e-12) << n;
  }
  // The intercept alone is selected: no bar is in the model.
  for (bool in : bars->GetSelected()) EXPECT_FALSE(in);

  // The rank axis: levels "1" to "10" over 0 to 9.
  const TDiscreteScale& ranks = *chart.GetRankScale();
  EXPECT_EQ(ranks.GetTickCount(), 10);
  EXPECT_EQ(ranks.GetFilter()->FormatValue(0), "1");
  EXPECT_EQ(ranks.GetFilter()->FormatValue(9), "10");
  EXPECT_EQ(ranks.GetRange().low, 0.0);
  EXPECT_EQ(ranks.GetRange().high, 9.0);
  // Each bar stands on its rank's tick (the bars' integer step drifts a
  // unit per bar at most); the pitch is the band over the
  // ticks, at most 1.75 end insets.
  const OoRect band = chart.GetXAxisArea();
  // Both candidates are whole numbers: the division by the ten ticks drops the remainder, and the
  // cast cuts off the fraction of 1.75 insets.
  EXPECT_EQ(bars->GetPitch(), std::min((band.right - band.left) / 10, static_cast<int>(1.75 * ranks.GetInset())));
  for (int n = 0; n < 10; ++n) {
    const OoRect box = bars->GetBarRect(n);
    // The allowance grows with the rank by integer division: 1 for the first two bars, 5 for the
    // tenth.
    EXPECT_NEAR(box.left + (box.right - box.left) / 2, ranks.TickPosition(n), 1 + n / 2) << n;
  }

  // Rows: the header and every rank.
  std::vector<std::string> rows;
  std::vector<int> ids;
  chart.GetInfoRows(rows, ids, false, false, -1);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[0], "Term\tt-value");
  EXPECT_EQ(ids[0], 0);
  EXPECT_EQ(rows[1], NameOf(2) + ":\t3.5");
  // A row's id is its term index plus one, which leaves 0 for the header. B is term 2 and has id
  // 3; AC is term 7 and has id 8.
  EXPECT_EQ(ids[1], 3);
  EXPECT_EQ(rows[10], NameOf(7) + ":\t0.2");
  EXPECT_EQ(ids[10], 8);

  // A shift right press over the third bar: the third-largest t alone.
  EXPECT_TRUE(chart.OnMouseEvent(RightPress(Centre(bars->GetBarRect(2)), true)));
  ASSERT_EQ(m_ui.menus.size(), 1u);
  ASSERT_EQ(m_ui.menus[0].size(), 1u);
  EXPECT_EQ(m_ui.menus[0][0].text, NameOf(4) + ":\t2.8");
  EXPECT_EQ(m_ui.menus[0][0].id, 5);
  // Away from the bars: the header and every bar in rank order.
  EXPECT_TRUE(chart.OnMouseEvent(RightPress({chart.GetPlotArea().left + 50, chart.GetPlotArea().top + 50}, true)));
  ASSERT_EQ(m_ui.menus.size(), 2u);
  ASSERT_EQ(m_ui.menus[1].size(), 11u);
  EXPECT_EQ(m_ui.menus[1][0].text, "Term\tt-value");
  // The menu index is shifted by one for the header, and the id by one for the same reason as in
  // the rows.
  for (int n = 0; n < 10; ++n)
    EXPECT_EQ(m_ui.menus[1][static_cast<std::size_t>(n) + 1].id, byRank[static_cast<std::size_t>(n)] + 1);
}

TEST_F(ParetoChartTest, FortyEffectsShowAtMostParetoMaxTicksBars) {
  std::vector<double> t = {m};
  // 17 and 40 have no common factor, so the values are 1 to 40, each once and out of order: 1, 18,
  // 35, 12 and so on. Without ties the ranking is unambiguous, and the largest, 40, comes at i =
  // 7.
  for (int i = 0; i < 40; ++i) t.push_back(1 + (i * 17) % 40);
  struct Case {
    int force;
    int warnings;
    int bars;
    bool warned;
  };
  // Forcing the tick limit cuts the chart to 31 bars. The warning needs both a cut and the
  // warnings preference: the second case has nothing to warn of, the third is cut silently.
  const Case cases[] = {{1, 1, 31, true}, {0, 1, 40, false}, {1, 0, 31, false}};
  for (const Case& c : cases) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kParetoForceMaxTicks, OoValue(c.force));
    GetGraphPrefs().SetValue(OoGraphPrefs::kShowGraphWarnings, OoValue(c.warnings));
    auto data = Data(Terms(40), t, 20);
    OoParetoChartGraph chart(&m_holder, data, m_selector);
    ASSERT_NE(chart.GetBars(), nullptr);
    EXPECT_EQ(chart.GetBars()->GetCount(), c.bars) << c.force << c.warnings;
    EXPECT_EQ(static_cast<int>(chart.GetBars()->GetValues().size()), c.bars);
    EXPECT_EQ(chart.GetRankScale()->GetTickCount(), c.bars);
    EXPECT_EQ(chart.GetRankScale()->GetRange().high, c.bars - 1.0);
    // The largest shown first: 40, then 39 ...
    EXPECT_EQ(chart.GetBars()->GetValues()[0], 40.0 / chart.GetEffectScale()->GetRange().high);
    // The holder is shared by the three charts of the loop, so its legend is emptied before each
    // chart writes its own.
    chart.ClearLegend();
    chart.BuildLegend();
    const std::vector<std::string> texts = LegendTexts(m_holder);
    // Guards the step of three back from the end in the next line.
    ASSERT_GE(texts.size(), 3u);
    const std::vector<std::string> last(texts.end() - 3, texts.end());
    if (c.warned) {
      // 40 terms less the 31 shown leaves 9. The warning takes the last three entries of the
      // legend, each of them red.
      EXPECT_EQ(last, (std::vector<std::string>{"Warning!", "9 out of 40 terms", "not displayed"}));
      const auto& entries = m_holder.GetLegend().GetEntries();
      for (std::size_t i = entries.size() - 3; i < entries.size(); ++i) EXPECT_EQ(entries[i].color, OoColor(255, 0, 0));
    } else {
      EXPECT_EQ(std::find(texts.begin(), texts.end(), "Warning!"), texts.end()) << c.force << c.warnings;
    }
  }
}

TEST_F(ParetoChartTest, NoPresentEffectWarnsAndDrawsNoMissingLimit) {
  const std::vector<double> none(11, m);
  auto data = Data(kTenTerms, none, 8);
  OoParetoChartGraph chart(&m_holder, data, m_selector);
  // Missing values don't count as effects, even though the selector still has ten terms.
  EXPECT_EQ(chart.GetEffectCount(), 0);
  const auto warning = LabelStartingWith(chart, "No residual degrees of freedom.");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetLabelText().GetAnchor(), (OoPoint{5500, 1100}));
  EXPECT_TRUE(chart.GetRankScale()->GetLevelMask().empty());
  // Without a ranked effect there is no bars object at all, so code that uses GetBars has to allow
  // for null.
  EXPECT_EQ(chart.GetBars(), nullptr);
  std::vector<std::string> rows;
  std::vector<int> ids;
  chart.GetInfoRows(rows, ids, false, false, -1);
  // The header row remains when there is nothing to list.
  EXPECT_EQ(rows, (std::vector<std::string>{"Term\tt-value"}));

  // With error degrees of freedom but nothing to share alpha among, the
  // Bonferroni limit does not exist: no line, no label, the axis not
  // stretched to it. The t-value limit stands.
  EXPECT_TRUE(IsMissing(chart.GetBonferroniLimit()));
  EXPECT_EQ(LabelStartingWith(chart, "Bonferroni Limit"), nullptr);
  const auto lines = GraphicsOf<BisectLine>(chart);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->GetTypeName(), "t-Value Limit");
  // The upper bound shows that the missing Bonferroni value has not been taken for a number and
  // stretched the axis.
  const double high = chart.GetAxisSettings().range.high;
  EXPECT_GE(high, 2.306004);
  EXPECT_LT(high, 10.0);
}

TEST_F(ParetoChartTest, WithoutErrorDfNoLimitsAndTheAxisToTheLargestT) {
  auto data = Data(kTenTerms, kTenTValues, 0);
  OoParetoChartGraph chart(&m_holder, data, m_selector);
  EXPECT_TRUE(GraphicsOf<BisectLine>(chart).empty());
  EXPECT_EQ(LabelStartingWith(chart, "t-Value Limit"), nullptr);
  EXPECT_EQ(chart.GetAxisSettings().range.low, 0.0);
  // With no limit to make room for, the axis ends exactly at the largest t-value, unlike the chart
  // on 8 degrees of freedom.
  EXPECT_EQ(chart.GetAxisSettings().range.high, 3.5);
  EXPECT_EQ(chart.GetBars()->GetCount(), 10);

  // A stratum without t-values: the terms count, but no rank, no bar and
  // an axis from 0 to 1.
  data = Data(kTenTerms, kTenTValues, 0);
  data->stratumValue = 0.0;
  OoParetoChartGraph empty(&m_holder, data, m_selector);
  EXPECT_EQ(empty.GetEffectCount(), 10);
  // The warning goes by the effect count, which is 10 here and was 0 in the test before, and not
  // by the lack of bars.
  EXPECT_EQ(LabelStartingWith(empty, "No residual degrees of freedom."), nullptr);
  EXPECT_EQ(empty.GetBars(), nullptr);
  // With no t-value to scale by, the axis falls back to an end of 1, so its range is never empty
  // here.
  EXPECT_EQ(empty.GetAxisSettings().range.high, 1.0);
}

TEST_F(ParetoChartTest, PressingABarTogglesItsTerm) {
  auto data = Data(kTenTerms, kTenTValues, 8);
  OoParetoChartGraph chart(&m_holder, data, m_selector);
  // The view listens to the bars.
  graphtest::MessageLog log;
  // The log hears what the bars send, so the count at the end shows that one press gives one
  // selection message.
  chart.GetBars()->AddListener(&log);
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = Centre(chart.GetBars()->GetBarRect(1));
  EXPECT_TRUE(chart.OnMouseEvent(press));
  // Bar 1 is AB, term 6.
  EXPECT_TRUE(m_selector->IsMasterTermSelected(6));
  EXPECT_TRUE(chart.GetBars()->GetSelected()[1]);
  // B is the bar next to AB. It stays unselected, so the press reached one bar only.
  EXPECT_FALSE(m_selector->IsMasterTermSelected(2));
  EXPECT_EQ(std::count(log.ids.begin(), log.ids.end(), kGraphMsgEffectsSelection), 1);
}

// The numbers of an SVG path's data.
std::vector<double> Numbers(const std::string& d) {
  std::vector<double> numbers;
  std::string token;
  // The added space ends the last number, which would otherwise stay in the token. Any character
  // but a digit, point or minus is a separator: "M 10 20.5" gives 10 and 20.5. Exponents are not
  // understood.
  for (const char c : d + " ") {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
      token += c;
    } else if (!token.empty()) {
      numbers.push_back(std::stod(token));
      token.clear();
    }
  }
  return numbers;
}

// In SVG coordinates y grows downwards, so top is the smaller number and bottom minus top is the
// height.
struct Box {
  double left, top, right, bottom;
};

// The boxes of the filled paths of the colour.
void CollectFilled(const pugi::xml_node& node, OoColor color, std::vector<Box>& out) {
  for (const pugi::xml_node& child : node.children()) {
    const std::string style = child.attribute("style").value();
    if (std::string(child.name()) == "path" && style.find("fill:rgb(") != std::string::npos) {
      // cairo writes the channels as percentages.
      double rgb[3];
      const std::size_t at = style.find("fill:rgb(");
      // All three channels must be read before they are compared. A percentage times 2.55 gives
      // the 0 to 255 scale, and a difference below 1 absorbs the rounding of the written
      // percentage.
      if (std::sscanf(style.c_str() + at, "fill:rgb(%lf%%,%lf%%,%lf%%)", &rgb[0], &rgb[1], &rgb[2]) == 3 &&
          std::fabs(rgb[0] * 2.55 - color.Red()) < 1 && std::fabs(rgb[1] * 2.55 - color.Green()) < 1 &&
          std::fabs(rgb[2] * 2.55 - color.Blue()) < 1) {
        const std::vector<double> n = Numbers(child.attribute("d").value());
        // The box starts inside out, so the first point sets all four sides.
        Box box{1e300, 1e300, -1e300, -1e300};
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
          box.left = std::min(box.left, n[i]);
          box.right = std::max(box.right, n[i]);
          box.top = std::min(box.top, n[i + 1]);
          box.bottom = std::max(box.bottom, n[i + 1]);
        }
        // Four corners make eight numbers; a path with fewer is no bar and is dropped.
        if (n.size() >= 8) out.push_back(box);
      }
    }
    // Runs for each child whether or not it matched, since the bars may be nested in groups.
    CollectFilled(child, color, out);
  }
}

// The chart of t-values 6, 4 and 2 through the holder's export: three bars
// in the positive effects' colour whose heights go 3 : 2 : 1, evenly spaced.
TEST_F(ParetoChartTest, ExportedSvgHoldsThreeBarsInProportion) {
  const fs::path folder(m_config.Root().string());
  const std::string file = (folder / "pareto.svg").string();
  graphtest::TestHolder holder(OoRect{0, 0, 1000, 800});
  // With 0 degrees of freedom there are no limits, so the axis ends at 6. By rank the bars are B
  // with 6, C with 4 and A with 2.
  auto data = Data("Intercept A B C", {m, 2.0, 6.0, 4.0}, 0);
  holder.SetGraph(new OoParetoChartGraph(&holder, data, m_selector));
  // The qualified name calls the base class's export itself, whatever TestHolder may override.
  holder.OoGraphHolder::Export(kExportGraphCommand, file);
  // Optional: when the variable names a folder, a picture is written there for looking at. The
  // checks don't depend on it.
  if (const char* kept = std::getenv("VQ10_TEST_PNG_DIR"))
    holder.OoGraphHolder::Export(kExportGraphCommand, (fs::path(kept) / "pareto.png").string());
  holder.SetGraph(nullptr);
  EXPECT_TRUE(m_shown.Ids().empty());

  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(file.c_str()));
  std::vector<Box> boxes;
  CollectFilled(svg.document_element(), GetColorPrefs().GetColor(OoColorPrefs::kPositiveEffectColor), boxes);
  ASSERT_EQ(boxes.size(), 3u);
  // The order of the paths in the file is not relied on; from left to right the boxes are the
  // ranks.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
  const double h0 = boxes[0].bottom - boxes[0].top;
  const double h1 = boxes[1].bottom - boxes[1].top;
  const double h2 = boxes[2].bottom - boxes[2].top;
  // 6 / 2 = 3 and 4 / 2 = 2, each with one percent of allowance for the rounding of coordinates.
  EXPECT_NEAR(h0 / h2, 3.0, 0.03);
  EXPECT_NEAR(h1 / h2, 2.0, 0.02);
  // Heights can be compared as t-values only if all bars stand on one base line.
  for (const Box& box : boxes) EXPECT_NEAR(box.bottom, boxes[0].bottom, 0.01);
  const double step = boxes[1].left - boxes[0].left;
  // A step wider than a bar means there is a gap between neighbours.
  EXPECT_GT(step, boxes[0].right - boxes[0].left);
  EXPECT_NEAR(boxes[2].left - boxes[1].left, step, 0.2);
}

}  // namespace

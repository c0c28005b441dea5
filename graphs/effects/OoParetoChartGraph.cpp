/*
 * Draws a bar chart of t-values in descending order, with optional limit lines and a legend
 * warning when bars are left out. BuildScales collects the present t-values and sorts an index
 * over them, and the bars, the rank labels and the info rows all look terms up through that index.
 * ApplyEffectAxisSettings then sizes the value axis to the largest t-value and the limits. AddBars
 * divides by the top of that axis, so it depends on both steps. The number of bars comes from
 * ShownCount, which applies the preference for a maximum.
 */
#include "graphs/effects/OoParetoChartGraph.h"

#include "drawing/dc/DCImp.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TDiscreteScale.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoCategoryFilter.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "graphs/diagnostic/BisectLine.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "model/terms/ModelSelector.h"
#include "numerics/DistributionFunctions.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoModelTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The effect kind of the chart: t-values of the absolute effects.
constexpr int kTValueEffectKey = 3;
// Legend symbol: text only.
constexpr int kTextOnly = -1;
// The limit labels: graph text element 0 in the second font.
constexpr int kLimitLabelElement = 0;
constexpr int kLimitLabelFont = 1;
constexpr double kLimitLabelSize = 0.5;
// The widest bar pitch, in end insets of the rank axis.
constexpr double kMaxPitchInsets = 1.75;

const OoColor kWarningRed(255, 0, 0);

// The stratum's effects have t-values: its error value is positive.
bool HasTValues(const OoEffectsGraphData& data) { return !IsMissing(data.stratumValue) && data.stratumValue > 0.0; }

// The rank axis's filter: level i shows labels[i].
OoRef<OoFilter> RankFilter(const OoStringArray& labels) {
  // Builds a categoric factor with one named level per label, so the discrete axis can show rank
  // numbers as its level names.
  OoFactorInfo ranks;
  ranks.MakeCategoricNamed(static_cast<int>(labels.size()), labels);
  return OoRef<OoFilter>(new OoCategoryFilter(ranks, true));
}

}  // namespace

OoParetoChartGraph::OoParetoChartGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                       std::shared_ptr<ModelSelector> selector)
    : OoEffectsGraphBase(holder, std::move(data), std::move(selector)) {
  // Set before Rebuild, so that the values read while building are already t-values.
  if (GetEffectsData()) GetEffectsData()->effectKey = kTValueEffectKey;
  Rebuild();
}

OoParetoChartGraph::~OoParetoChartGraph() = default;

// The maximum counts only when it is forced and smaller than what is present. With 31 present and
// a maximum of 20 the result is 20 if forced, otherwise 31; a forced negative maximum gives 0.
int OoParetoChartGraph::ShownCount(int present) const {
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int most = prefs.GetInt(OoGraphPrefs::kParetoMaxTicks);
  if (prefs.GetFlag(OoGraphPrefs::kParetoForceMaxTicks) && most < present) return std::max(most, 0);
  return present;
}

// Looks up in two steps: m_order maps the rank to a position among the present t-values, and
// m_termOf maps that position to the term. For effects missing, 2.0, 5.0 the positions hold terms
// 1 and 2, m_order is 1, 0, and rank 0 yields term 2. Ranks without a term yield kNoTerm.
int OoParetoChartGraph::TermAtRank(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= m_order.size()) return kNoTerm;
  const int position = m_order[static_cast<std::size_t>(n)];
  if (position < 0 || static_cast<std::size_t>(position) >= m_termOf.size()) return kNoTerm;
  return m_termOf[static_cast<std::size_t>(position)];
}

// Follows the same order array as TermAtRank, so both answer for the same bar. A rank outside the
// array or without a value gives a missing value.
double OoParetoChartGraph::TValueAtRank(int n) const {
  if (n < 0 || static_cast<std::size_t>(n) >= m_order.size()) return kMissingValue;
  const int position = m_order[static_cast<std::size_t>(n)];
  if (position < 0 || static_cast<std::size_t>(position) >= m_tValues.size()) return kMissingValue;
  return m_tValues[static_cast<std::size_t>(position)];
}

void OoParetoChartGraph::BuildScales() {
  const std::shared_ptr<OoEffectsGraphData>& data = GetEffectsData();
  const OoFloatArray& effects = data->values;
  // This count is also the divisor of the Bonferroni limit.
  m_effectCount = static_cast<int>(effects.size() - effects.CountInvalid());
  // Only a warning: the axes are still created below, with empty arrays behind them.
  if (m_effectCount < 1) {
    const OoPoint title = GetDefaultTitlePosition();
    AddWarning("No residual degrees of freedom.", OoPoint{title.x, title.y + 100});
  }

  const auto count = static_cast<std::size_t>(std::max(m_effectCount, 0));
  // Every rank starts out without a term, so ranks that receive no t-value below are recognised
  // and skipped by the lookups.
  m_order.assign(count, kNoTerm);
  m_termOf.assign(count, kNoTerm);
  m_tValues.clear();
  m_errorDf = data->GetErrorDf();

  if (HasTValues(*data)) {
    for (std::size_t term = 0; term < effects.size(); ++term) {
      const double t = effects[term];
      // An infinite value has to be kept out as well, because the largest t-value sets the top of
      // the axis.
      if (IsMissing(t) || !std::isfinite(t)) continue;
      const std::size_t position = m_tValues.size();
      // Keeps the writes below inside m_termOf and m_order, which were sized by the count above.
      if (position >= count) break;
      m_tValues.push_back(t);
      m_termOf[position] = static_cast<int>(term);
      m_order[position] = static_cast<int>(position);
    }
    // Largest first; equal t-values keep their term order.
    OoIndex sorted;
    m_tValues.SortIndex(sorted, false);
    // The sorted index replaces the term order written in the loop. It covers just the collected
    // t-values; later ranks keep kNoTerm.
    std::copy(sorted.begin(), sorted.end(), m_order.begin());
  }

  OoStringArray labels;
  for (int n = 0; n < static_cast<int>(m_order.size()); ++n) {
    if (TermAtRank(n) == kNoTerm || IsMissing(TValueAtRank(n))) continue;
    // Numbered by the labels already made and not by n, so the labels run 1, 2, 3 without gaps.
    labels.push_back(std::to_string(labels.size() + 1));
  }

  OoFormat format;
  format.Parse("0.000");
  m_effectScale = std::make_shared<TScale>(GetYAxisArea(), false, format);
  AddGraphic(m_effectScale, false);

  m_rankScale = std::make_shared<TDiscreteScale>(GetXAxisArea(), false, RankFilter(labels));
  AddGraphic(m_rankScale, false);
  const int shown = ShownCount(static_cast<int>(labels.size()));
  m_rankScale->SetTickCount(shown);
  // Ranks count from 0, so five bars span 0 to 4.
  OoFloatRange ranks(0.0, shown - 1.0);
  m_rankScale->SetRange(ranks);

  // This chart has no probability axis.
  m_probabilityScale.reset();
}

double OoParetoChartGraph::GetBonferroniLimit() const {
  const double alpha = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  // Without a present effect there is nothing to divide the level among.
  if (m_effectCount < 1) return kMissingValue;
  // The level is shared equally among the present effects: 0.05 over 10 effects gives 0.005 for
  // each. The smaller level makes this limit at least as high as the plain t-value limit.
  return TwoSidedTQuantile(alpha / m_effectCount, m_errorDf);
}

double OoParetoChartGraph::GetTValueLimit() const {
  return TwoSidedTQuantile(GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold), m_errorDf);
}

// Ignores the range passed in and derives its own from the t-values and limits, so BuildScales
// must have filled m_tValues and m_errorDf. With a largest t-value of 4.2 and limits of 5.1 and
// 2.3 the range handed to the settings is 0 to 5.1. Without t-values it starts from 0 to 1.
void OoParetoChartGraph::ApplyEffectAxisSettings(const OoFloatRange& /*range*/) {
  const std::shared_ptr<OoEffectsGraphData>& data = GetEffectsData();
  if (!data || !m_effectScale) return;
  double top = 1.0;
  if (HasTValues(*data) && !m_tValues.empty()) top = TValueAtRank(0);
  OoFloatRange range(0.0, top);
  // Limits need at least one error degree of freedom, the same condition as in AddLimits. The
  // preference that hides the lines is not consulted, so hiding them does not change the axis.
  if (m_errorDf > 0) {
    for (const double limit : {GetBonferroniLimit(), GetTValueLimit()})
      if (!IsMissing(limit)) range.Grow(limit);
  }
  m_axisSettings = data->GetEffectAxisSettings(range);
  m_effectScale->ApplyAxisSettings(m_axisSettings);
}

void OoParetoChartGraph::AddLimitLines() {
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kParetoShowTLimits)) AddLimits();
}

void OoParetoChartGraph::AddLimits() {
  if (m_errorDf < 1 || !m_effectScale) return;
  const double bonferroni = GetBonferroniLimit();
  const double tLimit = GetTValueLimit();
  std::shared_ptr<BisectLine> bonferroniLine;
  std::shared_ptr<BisectLine> tLine;
  if (!IsMissing(bonferroni)) bonferroniLine = AddLimitLine(bonferroni, OoColorPrefs::kBonferroniLineColor);
  if (!IsMissing(tLimit)) tLine = AddLimitLine(tLimit, OoColorPrefs::kTValueLineColor);
  // The fallback is the same sum that AddLimitLine uses, so the Bonferroni label keeps its
  // distance when there is no t-value line.
  const int width = tLine ? tLine->GetLineWidth() : GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10;
  const OoRect plot = GetPlotArea();
  const auto label = [&](const std::string& prefix, double value) {
    const int y = m_effectScale->ValueToPosition(value, true);
    // Right-aligned at the plot's edge and set off from the line by its width, so the text does
    // not sit on the line.
    auto text =
        std::make_shared<OoLabel>(OoPoint{plot.right, y - width}, prefix + OoValue(value).ToString(), 0,
                                  kLimitLabelSize, kAlignRight, kLimitLabelElement, kAlignBottom, kLimitLabelFont);
    AddGraphic(text, false);
  };
  if (bonferroniLine) label("Bonferroni Limit ", bonferroni);
  if (tLine) label("t-Value Limit ", tLimit);
}

// Uses m_effectScale without a check; AddLimits has already made sure that it exists.
std::shared_ptr<BisectLine> OoParetoChartGraph::AddLimitLine(double value, int colorPreference) {
  const int y = m_effectScale->ValueToPosition(value, true);
  const OoRect plot = GetPlotArea();
  auto line = std::make_shared<BisectLine>(value, OoPoint{plot.left, y}, OoPoint{plot.right, y});
  AddGraphic(line, false);
  line->SetLineWidth(GetGraphPrefs().GetInt(OoGraphPrefs::kDefaultLineWidth) + 10);
  // Coloured by the preference, whose name the line takes.
  line->SetPrefColor(true, colorPreference);
  return line;
}

void OoParetoChartGraph::AddBars() {
  const std::shared_ptr<OoEffectsGraphData>& data = GetEffectsData();
  const std::shared_ptr<ModelSelector>& selector = GetSelector();
  if (!data || !m_effectScale || !m_rankScale) return;
  // Starts from the number of t-values, so without any no bars are created and m_bars is not
  // touched here.
  const int shown = ShownCount(static_cast<int>(m_tValues.size()));
  if (shown < 1) return;
  // Read from the scale after the axis settings were applied, since they may have changed the top.
  const double top = m_effectScale->GetRange().high;

  OoFloatArray values;
  OoStringArray labels;
  OoSortableArray<bool> inModel;
  OoSortableArray<bool> positive;
  OoIndex terms;
  for (int n = 0; n < shown; ++n) {
    const int term = TermAtRank(n);
    inModel.push_back(selector && term != kNoTerm && selector->IsMasterTermSelected(term));
    // Bars are stored as fractions of the axis height: a t-value of 3 under a top of 6 becomes
    // 0.5. The top is passed to the bars along with them.
    values.push_back(TValueAtRank(n) / top);
    labels.push_back(selector && term != kNoTerm ? OoModelTable::GetTermName(*selector, term, true) : std::string());
    // The t-values are absolute, so the sign of the effect has to come from the data. A rank
    // without a term counts as positive.
    positive.push_back(term == kNoTerm || data->IsPositive(term));
    terms.push_back(term);
  }

  const int count = m_rankScale->GetTickCount();
  const OoRect band = GetXAxisArea();
  const int inset = m_rankScale->GetInset();
  // The band is divided evenly among the ticks, then capped so that a few bars do not become very
  // wide. For a band of 8000 and an inset of 300 the cap is 525: 40 ticks keep a pitch of 200,
  // while 4 ticks drop from 2000 to 525.
  int pitch = count > 0 ? (band.right - band.left) / count : 0;
  pitch = std::min(pitch, static_cast<int>(kMaxPitchInsets * inset));

  m_bars =
      std::make_shared<OoBars>(values, labels, inModel, positive, GetPlotArea(), count, pitch, selector, inset, top);
  // Entry n is the term of bar n, in the same rank order as the values and labels.
  for (int term : terms) m_bars->TermIndex().push_back(term);
  // As the points of the probability plots: the presses go to the bars first.
  m_bars->SetKeepsSelection(true);
  m_bars->AddListener(this);
  AddGraphic(m_bars, false);
}

void OoParetoChartGraph::BuildLegend() {
  OoEffectsGraphBase::BuildLegend();
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int present = static_cast<int>(m_tValues.size());
  const int most = prefs.GetInt(OoGraphPrefs::kParetoMaxTicks);
  // The warning needs the maximum to be forced and exceeded, which is when ShownCount cuts bars
  // off, and graph warnings to be switched on.
  if (!prefs.GetFlag(OoGraphPrefs::kParetoForceMaxTicks) || present <= most ||
      !prefs.GetFlag(OoGraphPrefs::kShowGraphWarnings))
    return;
  AddLegendLine("Warning!", kWarningRed, kTextOnly, -1);
  // With 31 t-values and a maximum of 20 this reads "11 out of 31 terms".
  AddLegendLine(std::to_string(present - most) + " out of " + std::to_string(present) + " terms", kWarningRed,
                kTextOnly, -1);
  AddLegendLine("not displayed", kWarningRed, kTextOnly, -1);
}

void OoParetoChartGraph::GetInfoRows(std::vector<std::string>& rows, std::vector<int>& ids, bool /*shift*/,
                                     bool /*control*/, int index) {
  const std::shared_ptr<ModelSelector>& selector = GetSelector();
  if (!selector) return;
  const auto row = [&](int n) {
    const int term = TermAtRank(n);
    const double t = TValueAtRank(n);
    if (term == kNoTerm || IsMissing(t)) return;
    rows.push_back(OoModelTable::GetTermName(*selector, term, true) + ":\t" + OoValue(t).ToString());
    // Shifted by one because id 0 belongs to the heading row.
    ids.push_back(term + 1);
  };
  // An index of 0 or more is a rank and gives that bar's row alone, without the heading; a rank
  // with no term gives no row.
  if (index >= 0) {
    row(index);
    return;
  }
  rows.push_back("Term\tt-value");
  ids.push_back(0);
  // Runs over the full order and not over ShownCount, so terms whose bars were cut off are still
  // listed.
  for (int n = 0; n < static_cast<int>(m_order.size()); ++n) row(n);
}

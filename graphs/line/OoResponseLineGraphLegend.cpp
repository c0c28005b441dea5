// The response line graph's legend: the header, the design points and the
// interval lines, the factors, the interaction lines, the pairwise
// comparisons of a selected prediction point and the adjustment notes.
#include "graphs/line/OoResponseLineGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFilter.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/OoIntervalData.h"
#include "graphs/model/OoModelGraphData.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// A prediction that equals its interval's high end has the low end as its
// far end.
constexpr double kSameEnd = 3e-12;

OoColor Black() { return StandardColor(1); }

// The legend styles of the band kinds 1 to 3.
int BandStyle(int kind) { return kind == 1 ? -8 : kind == 2 ? -6 : -7; }

// One known end is enough for an interval to be listed; an interval with both ends missing is
// skipped by the callers.
bool HasAnEnd(const OoFloatRange& range) { return !IsMissing(range.low) || !IsMissing(range.high); }

// The interval in the scale's display units, low end first.
OoFloatRange ToDisplay(const OoRef<OoFilter>& filter, const OoFloatRange& stored) {
  OoFloatRange shown = filter ? filter->ToDisplayPair(stored) : stored;
  // A filter can reverse the order, as an inverse does: 2 to 4 becomes 0.5 to 0.25 and is swapped
  // to 0.25 to 0.5. The ends are compared only when both are present, since a missing marker has
  // no place in the order.
  if (!IsMissing(shown.low) && !IsMissing(shown.high) && shown.high < shown.low) std::swap(shown.low, shown.high);
  return shown;
}

double ToDisplay(const OoRef<OoFilter>& filter, double stored) {
  // A missing value is passed through as it is, because converting the marker would turn it into
  // an ordinary-looking number.
  return filter && !IsMissing(stored) ? filter->ToDisplay(stored) : stored;
}

// Without a filter, as when there is no y scale, the text comes from a default format.
std::string FormatIn(const OoRef<OoFilter>& filter, double value) {
  std::string text;
  if (filter)
    filter->GetFormat().FormatValue(value, text);
  else
    OoFormat().FormatValue(value, text);
  return text;
}

}  // namespace

void OoResponseLineGraph::BuildLegend() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (!d) return;
  const OoColor black = Black();
  const int method = d->GetGraphMethod();
  const bool simple = method == kGraphSimpleSample;
  const std::string title = d->BuildTitle(0, d->GetOptions().titleTransformed);
  // This one flag chooses the marked header here and adds the "**" note at the end, so the mark
  // and its explanation appear together.
  const bool predictionsMarked = m_predictionsAdjusted && d->GetResponseKind() == kShowPrediction;
  if (predictionsMarked)
    BuildLegendHeaderMarked(title);
  else
    BuildLegendHeader(title);

  // The selected point's place, for the axis factor lines.
  const int selected = d->GetSelectedPoint();
  // The selected number may be -1 or may lie past the current points, so it is checked against the
  // array before it is used as an index.
  const bool hasSelection = selected >= 0 && static_cast<std::size_t>(selected) < m_pointX.size();
  std::vector<std::string> values;
  if (hasSelection) {
    const auto at = static_cast<std::size_t>(selected);
    const auto filterOf = [this](int factor) {
      const auto f = static_cast<std::size_t>(factor);
      return factor >= 0 && f < m_settings->filters.size() ? m_settings->filters[f] : OoRef<OoFilter>();
    };
    std::string text;
    if (!simple && m_xFactor >= 0) FormatByFilter(filterOf(m_xFactor), text, m_pointX[at]);
    // The x text is added even when it is empty, so that the line factor's text keeps the second
    // place in the list.
    values.push_back(text);
    if (m_lineFactor >= 0 && at < m_pointLine.size()) {
      std::string line;
      FormatByFilter(filterOf(m_lineFactor), line, m_pointLine[at]);
      values.push_back(line);
    }
  }

  // The point arrays hold the prediction points first and the design points after them, so any
  // surplus over m_predictionPoints means that there are design points.
  const bool designPoints = static_cast<int>(m_pointX.size()) > m_predictionPoints;
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowDesignPoints) && designPoints) {
    const bool blackPoints = m_interaction && !m_lineNumeric;
    AddLegendLine("Design Points", blackPoints ? black : GetGraphColor(kDesignPointColorId), kDesignPointColorId, -1);
    AddIntervalLegend();
    AddLegendLine("", black, kLegendText, -1);
    // The subtraction turns a place in the joint arrays into a design point number. With 6
    // prediction points, selected point 8 is design point 2, while a selected prediction point
    // gives a negative number.
    if (hasSelection) AddDesignPointLegend(*d, selected - m_predictionPoints);
  } else {
    AddIntervalLegend();
    AddLegendLine("", black, kLegendText, -1);
  }

  // A simple sample has no axis factors to describe, so the factor and interaction blocks are left
  // out along with the blank lines that separate them.
  if (!simple) {
    AddAxisFactorLegend(*m_settings, hasSelection ? &values : nullptr, *d);
    AddLegendLine("", black, kLegendText, -1);
    AddFactorLegendLines(*m_settings, *d, -1, {});
    AddLegendLine("", black, kLegendText, -1);
    AddInteractionLegend();
    AddLegendLine("", black, kLegendText, -1);
  }

  if (IsSelectedInPredictionBlock()) {
    // The level pair can be worked out from the selected number only inside the prediction block,
    // since design points do not lie on the grid of x levels and lines.
    const auto [xPoint, line] = GetLevelPair(selected);
    AddPairwiseComparisons(xPoint, line);
  }
  if (m_intervals && m_intervals->HasPoeMark() && GetAdjustedIntervals()) {
    AddLegendLine("* Intervals adjusted for", black, kLegendText, -1);
    AddLegendLine("  variation in the factors", black, kLegendText, -1);
  }
  if (predictionsMarked) {
    AddLegendLine("", black, kLegendText, -1);
    AddLegendLine("** Predictions adjusted for", black, kLegendText, -1);
    AddLegendLine("   variation in the factors", black, kLegendText, -1);
  }
}

bool OoResponseLineGraph::AddIntervalLegend() {
  const std::shared_ptr<OoModelGraphData>& d = GetModelData();
  if (!d || !m_intervals) return false;
  const OoMathPrefs& math = GetMathPrefs();
  // The star is added under the same two conditions as the "* Intervals adjusted for" note in
  // BuildLegend. Change both together, or a star may appear without its note.
  const bool marked = GetAdjustedIntervals() && m_intervals->HasPoeMark();
  const std::string suffix = marked ? " Bands*" : " Bands";
  const std::string prefix = ConfidencePercentText(math.GetDouble(OoMathPrefs::kSignificanceThreshold)) + " ";
  bool added = false;
  // This line stands in for bars that are wanted and available but too many to draw.
  if (d->GetIntervalDisplay(kIntervalLSDBars) && d->IsLsdAvailable() && m_intervals->TooManyLsdBars()) {
    AddLegendLine("Too many bars to display average LSD", Black(), kLegendText, -1);
    added = true;
  }
  // Kinds 1 to 3 are the bands. Kind 0, the LSD bars, gets no band line here and is described in
  // AddPairwiseComparisons. The text is built from the confidence percentage, the name of the type
  // and the suffix; kind 3 also states its tolerance level.
  for (int kind = 1; kind <= 3; ++kind) {
    if (!m_intervals->IsIntervalShown(kind)) continue;
    std::string text = prefix + IntervalTypeName(kind) + suffix;
    if (kind == 3) text += " (p=" + PercentText(math.GetDouble(OoMathPrefs::kToleranceLevel)) + ")";
    AddLegendLine(text, GetGraphColor(0), BandStyle(kind), -1);
    added = true;
  }
  return added;
}

// Lists the intervals of the prediction point at the given x level and line. Kinds other than 0
// take one line each, while kind 0 becomes either an average LSD or a comparison with the other
// prediction points. The result is false only without interval data; true does not mean that a
// line was added.
bool OoResponseLineGraph::AddPairwiseComparisons(int xPoint, int line) {
  if (!m_intervals) return false;
  const OoColor black = Black();
  const OoRef<OoFilter> filter = GetYScale() ? GetYScale()->GetFilter() : OoRef<OoFilter>();
  const std::string equals = m_intervals->HasPoeMark() ? "* = (" : " = (";
  const auto pairText = [&](const OoFloatRange& shown) {
    return equals + FormatIn(filter, shown.low) + ", " + FormatIn(filter, shown.high) + ")";
  };
  for (int kind = 0; kind < OoIntervalData::kKindCount; ++kind) {
    if (!m_intervals->IsIntervalShown(kind)) continue;
    const OoFloatRange interval = m_intervals->GetInterval(kind, xPoint, line);
    if (!HasAnEnd(interval)) continue;
    if (kind != 0) {
      AddLegendLine(IntervalTypeName(kind) + pairText(ToDisplay(filter, interval)), black, kLegendText, -1);
      continue;
    }
    const OoFloatArray& reference = m_intervals->GetReferencePoint();
    // Pairwise comparison needs a reference point at which the model has a value. If the point is
    // empty, the model is absent or the value is missing, the interval is given as an average LSD
    // instead.
    const bool average = reference.empty() || !m_responseModel || IsMissing(m_responseModel->Evaluate(reference));
    if (average) {
      AddLegendLine("Average LSD" + pairText(ToDisplay(filter, interval)), black, kLegendText, -1);
      continue;
    }
    AddLegendLine("Pairwise comparisons for " + GetPointName(xPoint, line) + (m_intervals->HasPoeMark() ? "*" : ""),
                  black, kLegendText, -1);
    AddLegendLine("     Point = (Prediction, Interval)", black, kLegendText, -1);
    const int points = m_shownX * m_shownLines;
    // The grid is walked twice, first for the points that differ and then for those that do not.
    // Each pass begins with a blank line, but its heading waits for the first point that belongs
    // there, so an empty group has no heading.
    for (const bool different : {true, false}) {
      AddLegendLine("", black, kLegendText, -1);
      bool headed = false;
      for (int index = 0; index < points; ++index) {
        const auto [p, l] = GetLevelPair(index);
        if (p == xPoint && l == line) continue;
        const OoFloatRange other = m_intervals->GetInterval(0, p, l);
        if (!HasAnEnd(other)) continue;
        // Contains gives one answer per point, so a point with an interval lands in exactly one of
        // the two groups. The test uses the stored values; conversion for display comes after it
        // and cannot change the grouping.
        if (other.Contains(interval) == different) continue;
        if (!headed) {
          AddLegendLine(different ? "  Significantly different:" : "  Not significantly different:", black, kLegendText,
                        -1);
          headed = true;
        }
        const OoFloatRange shown = ToDisplay(filter, other);
        const double prediction = ToDisplay(filter, m_intervals->GetPrediction(p, l));
        // The prediction is one end of the interval, and this picks the other. For a prediction of
        // 5, an interval of 3 to 5 shows as (5, 3) and one of 5 to 7 as (5, 7). The tolerance
        // absorbs rounding from the conversion to display units.
        const double far = IsNearlyEqual(prediction, shown.high, kSameEnd) ? shown.low : shown.high;
        AddLegendLine(
            "     " + GetPointName(p, l) + equals + FormatIn(filter, prediction) + ", " + FormatIn(filter, far) + ")",
            black, kLegendText, -1);
      }
    }
  }
  return true;
}

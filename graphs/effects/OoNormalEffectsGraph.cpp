/*
 * Builds the normal probability plot and holds the position helpers that the half-normal plot uses
 * as well. PositionsOf turns effects and percentages into paired axis positions, and ToScreen maps
 * such a pair to a screen point for the orientation. PlaceGuideLine takes the pairs, chooses a
 * pivot and a fallback line, then replaces the line with a fitted one if the fit succeeds. It
 * needs the scales that BuildScales creates, and BuildScales in turn reads the range of plotted
 * probabilities.
 */
#include "graphs/effects/OoNormalEffectsGraph.h"

#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TScaleProbabilityNormal.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/xy/FitLineInPositions.h"
#include "graphs/effects/OoEffectsGraphData.h"

#include <algorithm>
#include <utility>

namespace effectsplot {

AxisPositions PositionsOf(const OoFloatArray& effects, const TScale& effectScale, const OoFloatArray& probabilities,
                          const TScale& probabilityScale) {
  AxisPositions positions;
  // If the arrays differ in length, the tail of the longer one is ignored.
  const std::size_t n = std::min(effects.size(), probabilities.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A pair is dropped as a whole, so u and v stay equally long and share an index. After a drop
    // that index no longer matches the one in the input arrays.
    if (IsMissing(effects[i]) || IsMissing(probabilities[i])) continue;
    // The probabilities are percentages: the half-normal axis converts them
    // only when asked, as the points' positions do.
    positions.u.push_back(effectScale.ValueToPosition(effects[i], true, true));
    positions.v.push_back(probabilityScale.ValueToPosition(probabilities[i], true, true));
  }
  return positions;
}

// The pair (3000, 5000) becomes x 3000, y 5000 with effects along x, and x 5000, y 3000 otherwise.
OoPoint ToScreen(int u, int v, bool effectOnX) { return effectOnX ? OoPoint{u, v} : OoPoint{v, u}; }

}  // namespace effectsplot

namespace {

// The middle of the sorted positions; for an even count the truncated mean
// of the two middle ones.
int Median(std::vector<int> values) {
  // Sorts its own copy; sorting the caller's array would break the pairing of u and v that the fit
  // relies on. The array must not be empty. For 40, 10, 31, 20 the middle values are 20 and 31,
  // giving 25.
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  if (n % 2 == 1) return values[n / 2];
  return (values[n / 2 - 1] + values[n / 2]) / 2;
}

OoFormat EffectFormat() {
  OoFormat format;
  format.Parse("0.000");
  return format;
}

}  // namespace

OoNormalEffectsGraph::OoNormalEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                           std::shared_ptr<ModelSelector> selector)
    : OoEffectsGraphBase(holder, std::move(data), std::move(selector)) {
  m_halfNormal = false;
  if (GetEffectsData()) GetEffectsData()->SetHalfNormal(false);
  // The flags are set first so that the rebuild sees a normal plot, and the call sits here because
  // a base constructor cannot reach these overrides.
  Rebuild();
}

OoNormalEffectsGraph::~OoNormalEffectsGraph() = default;

std::shared_ptr<TLine> OoNormalEffectsGraph::MakeGuideLine() {
  auto line = std::make_shared<TRotatingLine>(OoPoint{2000, 8000}, OoPoint{3000, 5000}, GetPlotArea());
  AddGraphic(line, false);
  return line;
}

// With a lowest value of 0.5 and a highest of 99.5 the ticks run from 0.1 to 99.9. Limits of
// exactly 1 and 99, or missing ones, leave the fixed list from 1 to 99.
OoFloatArray OoNormalEffectsGraph::ProbabilityTicks(double lowest, double highest) {
  OoFloatArray ticks;
  if (!IsMissing(lowest) && lowest < 1.0) ticks.push_back(0.1);
  for (double tick : {1.0, 5.0, 10.0, 20.0, 30.0, 50.0, 70.0, 80.0, 90.0, 95.0, 99.0}) ticks.push_back(tick);
  if (!IsMissing(highest) && highest > 99.0) ticks.push_back(99.9);
  return ticks;
}

void OoNormalEffectsGraph::BuildScales() {
  const bool effectOnX = GetEffectsData() && GetEffectsData()->effectOnX;
  const double lowest = m_probabilityRange.low;
  const double highest = m_probabilityRange.high;
  m_effectScale = std::make_shared<TScale>(effectOnX ? GetXAxisArea() : GetYAxisArea(), false, EffectFormat());
  // A missing limit falls back to 1 or 99, the outermost fixed ticks, so the scale gets usable
  // ends even when nothing is plotted.
  m_probabilityScale = std::make_shared<TScaleProbabilityNormal>(
      effectOnX ? GetYAxisArea() : GetXAxisArea(), IsMissing(lowest) ? 1.0 : lowest,
      IsMissing(highest) ? 99.0 : highest, ProbabilityTicks(lowest, highest));
  AddGraphic(m_effectScale, false);
  AddGraphic(m_probabilityScale, false);
}

void OoNormalEffectsGraph::ApplyEffectAxisSettings(const OoFloatRange& range) {
  if (!GetEffectsData() || !m_effectScale) return;
  m_axisSettings = GetEffectsData()->GetEffectAxisSettings(range);
  m_effectScale->ApplyAxisSettings(m_axisSettings);
}

void OoNormalEffectsGraph::PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& pivot, const OoFloatArray& effects,
                                          const OoFloatArray& probabilities) {
  if (!GetEffectsData() || !m_effectScale || !m_probabilityScale) return;
  const bool effectOnX = GetEffectsData()->effectOnX;
  const effectsplot::AxisPositions at =
      effectsplot::PositionsOf(effects, *m_effectScale, probabilities, *m_probabilityScale);
  const std::size_t count = at.u.size();

  int pivotU = 0;
  int pivotV = 0;
  if (count > 0) {
    // The two medians are taken separately, so the pivot need not coincide with a plotted point.
    pivotU = Median(at.u);
    pivotV = Median(at.v);
  } else {
    const OoFloatRange range = m_probabilityScale->GetRange();
    pivotU = m_effectScale->ValueToPosition(0.0, true, true);
    // The midpoint is taken in percent before conversion: a range of 1 to 99 gives 50.
    pivotV = m_probabilityScale->ValueToPosition(range.low + 0.5 * (range.high - range.low), true, true);
  }

  // Along the probability axis through the pivot, across the plot.
  const OoRect plot = GetPlotArea();
  const auto acrossPlot = [&](int u) {
    if (effectOnX) {
      p1 = OoPoint{u, plot.top};
      p2 = OoPoint{u, plot.bottom};
    } else {
      p1 = OoPoint{plot.left, u};
      p2 = OoPoint{plot.right, u};
    }
  };
  // Placed before the fit as the fallback: it remains when there are fewer than two pairs or the
  // fit fails.
  acrossPlot(pivotU);

  if (count >= 2) {
    std::vector<OoPoint> positions;
    for (std::size_t i = 0; i < count; ++i) positions.push_back(OoPoint{at.u[i], at.v[i]});
    double slope = kMissingValue;
    double intercept = kMissingValue;
    OoRect box;
    if (FitLineInPositions(positions, slope, intercept, box, OoFloatArray())) {
      if (!IsMissing(slope)) {
        // The line is evaluated at both ends of the box. With slope 0.5 and intercept 1000, u 2000
        // gives v 2000 and u 6000 gives v 4000; fractions are cut off by the cast.
        p1 = effectsplot::ToScreen(box.left, static_cast<int>(box.left * slope + intercept), effectOnX);
        p2 = effectsplot::ToScreen(box.right, static_cast<int>(box.right * slope + intercept), effectOnX);
      } else {
        // All effects at one position: the line runs along the probability
        // axis through the middle of their box.
        pivotU = box.left + (box.right - box.left) / 2;
        p1 = effectsplot::ToScreen(pivotU, box.top, effectOnX);
        p2 = effectsplot::ToScreen(pivotU, box.bottom, effectOnX);
      }
    }
  } else if (count == 1) {
    // The median of a single value is the value itself, so the fallback line already passes
    // through this point.
    pivotU = at.u[0];
    pivotV = at.v[0];
  }
  // Converted last, because the branches above may still change the pivot in axis positions.
  pivot = effectsplot::ToScreen(pivotU, pivotV, effectOnX);
}

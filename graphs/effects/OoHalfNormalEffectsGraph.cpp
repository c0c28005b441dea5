/*
 * Builds a probability plot with an effect axis and a half-normal probability axis, and works out
 * the two ends of a guide line that starts at the origin. The constructor marks the data as
 * half-normal before it calls Rebuild. BuildScales creates both axes; ApplyEffectAxisSettings and
 * PlaceGuideLine return without effect until the axes they use exist. PlaceGuideLine fits in
 * positions along the effect and probability axes and turns the results into screen points, so one
 * calculation serves both orientations.
 */
#include "graphs/effects/OoHalfNormalEffectsGraph.h"

#include "drawing/elements/TRotatingLine.h"
#include "drawing/scales/TScale.h"
#include "drawing/scales/TScaleProbabilityHalf.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/xy/FitLineInPositions.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/effects/OoNormalEffectsGraph.h"

#include <cstdlib>
#include <utility>

OoHalfNormalEffectsGraph::OoHalfNormalEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                                                   std::shared_ptr<ModelSelector> selector)
    : OoEffectsGraphBase(holder, std::move(data), std::move(selector)) {
  m_halfNormal = true;
  // Reads the stored pointer because the parameter was passed on with std::move and may be empty
  // by now.
  if (GetEffectsData()) GetEffectsData()->SetHalfNormal(true);
  // Has to run in this constructor: during the base constructor virtual calls would not yet reach
  // the overrides of this class.
  Rebuild();
}

OoHalfNormalEffectsGraph::~OoHalfNormalEffectsGraph() = default;

std::string OoHalfNormalEffectsGraph::GetName() const {
  const int stratum = GetEffectsData() ? GetEffectsData()->stratum : -1;
  if (stratum == 1) return "Half-Normal Plot of Whole-Plot Effects";
  if (stratum == 0) return "Half-Normal Plot of Subplot Effects";
  return "Half-Normal Plot";
}

std::shared_ptr<TLine> OoHalfNormalEffectsGraph::MakeGuideLine() {
  auto line = std::make_shared<THalfRotatingLine>(OoPoint{2000, 8000}, OoPoint{3000, 5000}, GetPlotArea());
  AddGraphic(line, false);
  return line;
}

// The list stays in ascending order. A highest value of 97 adds 99, and 99.5 adds both 99 and
// 99.9; exactly 95 or a missing value adds nothing.
OoFloatArray OoHalfNormalEffectsGraph::ProbabilityTicks(double highest) {
  OoFloatArray ticks;
  for (double tick : {0.0, 10.0, 20.0, 30.0, 50.0, 70.0, 80.0, 90.0, 95.0}) ticks.push_back(tick);
  if (!IsMissing(highest) && highest > 95.0) ticks.push_back(99.0);
  if (!IsMissing(highest) && highest > 99.0) ticks.push_back(99.9);
  return ticks;
}

void OoHalfNormalEffectsGraph::BuildScales() {
  const bool effectOnX = GetEffectsData() && GetEffectsData()->effectOnX;
  OoFormat format;
  format.Parse("0.000");
  m_effectScale = std::make_shared<TScale>(effectOnX ? GetXAxisArea() : GetYAxisArea(), false, format);
  m_probabilityScale = std::make_shared<TScaleProbabilityHalf>(effectOnX ? GetYAxisArea() : GetXAxisArea(),
                                                               ProbabilityTicks(m_probabilityRange.high));
  AddGraphic(m_effectScale, false);
  AddGraphic(m_probabilityScale, false);
}

void OoHalfNormalEffectsGraph::ApplyEffectAxisSettings(const OoFloatRange& range) {
  if (!GetEffectsData() || !m_effectScale) return;
  m_axisSettings = GetEffectsData()->GetEffectAxisSettings(range);
  m_effectScale->ApplyAxisSettings(m_axisSettings);
}

// If the data or a scale is absent, p1 and p2 keep the values the caller gave them.
void OoHalfNormalEffectsGraph::PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& /*pivot*/, const OoFloatArray& effects,
                                              const OoFloatArray& probabilities) {
  if (!GetEffectsData() || !m_effectScale || !m_probabilityScale) return;
  const bool effectOnX = GetEffectsData()->effectOnX;
  // The origin: effect 0 at the low end of the probability axis.
  const int originU = m_effectScale->ValueToPosition(0.0, true, true);
  const int originV = m_probabilityScale->ValueToPosition(m_probabilityScale->GetRange().low, true, true);
  p1 = effectsplot::ToScreen(originU, originV, effectOnX);
  // Straight along the probability axis to the plot's edge: its top with
  // probabilities upright, its right edge with them along x.
  const OoRect plot = GetPlotArea();
  // This end also stands when two or more values give no fit or no slope, so p2 is set in every
  // case past the first check.
  p2 = effectOnX ? OoPoint{p1.x, plot.top} : OoPoint{plot.right, p1.y};

  const effectsplot::AxisPositions at =
      effectsplot::PositionsOf(effects, *m_effectScale, probabilities, *m_probabilityScale);
  const std::size_t count = at.u.size();
  if (count >= 2) {
    std::vector<OoPoint> positions;
    for (std::size_t i = 0; i < count; ++i) positions.push_back(OoPoint{at.u[i], at.v[i]});
    double slope = kMissingValue;
    double intercept = kMissingValue;
    OoRect box;
    // The box is measured along u, so left and right mean the effect axis even when effects are
    // upright. With originU 8000 and a box from 3000 to 7900, the distances are 5000 and 100, so
    // the far end is 3000.
    if (FitLineInPositions(positions, slope, intercept, box, OoFloatArray()) && !IsMissing(slope)) {
      // The end of the fitted box away from the origin: its right with
      // effects along x, its top with effects upright.
      const int far = std::abs(box.right - originU) >= std::abs(box.left - originU) ? box.right : box.left;
      p2 = effectsplot::ToScreen(far, static_cast<int>(far * slope + intercept), effectOnX);
    }
  } else if (count == 1) {
    p2 = effectsplot::ToScreen(at.u[0], at.v[0], effectOnX);
  }
}

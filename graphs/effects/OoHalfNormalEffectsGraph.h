#pragma once
// OoHalfNormalEffectsGraph: the half-normal probability plot of the effects
// view: the absolute effects at their half-normal plotting positions. Its
// guide line starts at the origin (effect 0 at the lowest probability of
// the axis) and turns about it; its far end follows the fit through the
// small effects.
#include "graphs/effects/OoEffectsGraphBase.h"

#include <memory>
#include <string>

class OoHalfNormalEffectsGraph : public OoEffectsGraphBase {
 public:
  // The base, the data told that this is the half-normal plot (its effect
  // kind follows), then Rebuild.
  OoHalfNormalEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                           std::shared_ptr<ModelSelector> selector);
  ~OoHalfNormalEffectsGraph() override;

  // By the data's stratum: 1 the whole plots, 0 the subplots, else plain.
  std::string GetName() const override;

  // A THalfRotatingLine from (2000, 8000) to (3000, 5000) within the plot area.
  std::shared_ptr<TLine> MakeGuideLine() override;
  // p1 the origin; p2 straight along the probability axis to the plot's
  // edge, or with two or more values the fitted line's point at the far end
  // of the fitted box, or with one value that value's point. The pivot is
  // not set: the line turns about p1.
  void PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& pivot, const OoFloatArray& effects,
                      const OoFloatArray& probabilities) override;
  // The effect axis ("0.000") and the half-normal probability axis from 0
  // to 95 percent, with 99 above a highest plotted probability over 95 and
  // 99.9 above one over 99.
  void BuildScales() override;
  void ApplyEffectAxisSettings(const OoFloatRange& range) override;

  // The probability ticks for the highest plotted probability.
  static OoFloatArray ProbabilityTicks(double highest);
};

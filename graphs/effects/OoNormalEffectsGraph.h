#pragma once
// OoNormalEffectsGraph: the normal probability plot of the effects view.
// Each effect stands at its normal plotting position; a turnable guide line
// runs through the small effects, fitted in logical positions through the
// unselected effects with the smallest absolute values (and the error
// estimates), so that the effects far off it stand out.
//
// Orientation: with the data's effectOnX the effects lie along x and the
// probabilities along y, else the other way round. The guide line is placed
// in (effect, probability) positions and only then put on the axes as
// shown, so that it lies the same way to the data in both orientations.
#include "graphs/effects/OoEffectsGraphBase.h"

#include <memory>
#include <string>

// The guide-line fit shared by the two probability plots.
namespace effectsplot {

// The positions of the effects and probabilities along their own axes (u
// along the effect axis, v along the probability axis), probabilities as
// percentages; pairs with a missing value are left out.
struct AxisPositions {
  std::vector<int> u;
  std::vector<int> v;
};
AxisPositions PositionsOf(const OoFloatArray& effects, const TScale& effectScale, const OoFloatArray& probabilities,
                          const TScale& probabilityScale);
// The screen point of a position pair for the orientation.
OoPoint ToScreen(int u, int v, bool effectOnX);

}  // namespace effectsplot

class OoNormalEffectsGraph : public OoEffectsGraphBase {
 public:
  // The base, the data told that this is the normal plot, then Rebuild.
  OoNormalEffectsGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                       std::shared_ptr<ModelSelector> selector);
  ~OoNormalEffectsGraph() override;

  std::string GetName() const override { return "Normal Plot"; }

  // A TRotatingLine from (2000, 8000) to (3000, 5000) within the plot area.
  std::shared_ptr<TLine> MakeGuideLine() override;
  // The pivot is the median point (with no values effect 0 at the middle
  // of the probability range); two or more values: the fitted line across
  // the fitted box, or with all effects at one position the line along the
  // probability axis through the box's middle; one value: the pivot is its
  // point and the line runs along the probability axis through it.
  void PlaceGuideLine(OoPoint& p1, OoPoint& p2, OoPoint& pivot, const OoFloatArray& effects,
                      const OoFloatArray& probabilities) override;
  // The effect axis ("0.000") and the normal probability axis over 1 to 95
  // percent in steps, with 0.1 below a lowest position under 1 and 99.9
  // above a highest one over 99.
  void BuildScales() override;
  void ApplyEffectAxisSettings(const OoFloatRange& range) override;

  // The probability ticks for the lowest and highest plotted probability.
  static OoFloatArray ProbabilityTicks(double lowest, double highest);
};

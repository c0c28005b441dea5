#pragma once
// OoEffectsGraphData: what the normal plot, the half-normal plot and the
// Pareto chart of effects show for one error stratum of one response's
// analysis: one value per term of the effects, the theoretical positions of
// the error estimates, ranks, signs and the error the effects are judged
// against.
//
// The analysis keeps one per stratum key (1 the hard-to-change part of a
// split-plot design, 0 its easy-to-change part, 5 a design without
// restriction), creates it on first request and refreshes it on every
// request from its effects and the current term selection.
//
// Graph kinds: 0 normal plot, 1 half-normal plot, 2 Pareto chart.
//
// Entry i of values, signedValues, valueRanks and pValues belongs to master
// term i of the selector: the analysis lists the effects' model terms as the
// selector's candidates, in the effects' order.
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "drawing/scales/OoAxisSettings.h"
#include "graphs/base/OoGraphData.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/OoSumSquares.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ModelSelector;
class OoEffects;

class OoEffectsGraphData : public OoGraphData {
 public:
  // The view kind follows the stratum: 1 "EffectsHTC" for 1, 2 "EffectsETC"
  // for 0, 3 "EffectsNoRestriction" for 5; other keys leave it unset.
  explicit OoEffectsGraphData(int stratumKey);
  OoEffectsGraphData(const OoEffectsGraphData& other) = default;

  OoDesign* GetDesign() const override { return nullptr; }
  // The design's index of the effects' response; without effects (a data
  // made before its analysis computed them) the analysis's response when it
  // was given, else -1.
  int GetResponse() const override;
  void SetAnalysisResponse(int position) { analysisResponse = position; }
  OoGraphTextKey GetTextKey(int element, int index, int level) const override;
  // The effect-axis records that the user changed, as "axis" elements of
  // the types "effects", "absEffects" and "tValue"; Load reads those types.
  void SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const override;
  void LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) override;

  // Takes the new effects and selection (and, from new effects, the
  // aliases' names). useTests: the effects are shown as
  // normal quantiles of the terms' tests; separate: the pure error is plotted
  // apart from the effects.
  void Refresh(const std::shared_ptr<OoEffects>& newEffects, const std::shared_ptr<ModelSelector>& newSelector,
               bool useTests, bool separate);
  // Half-normal on or off; the effect axis key follows (0 off, 2 with tests, else 1).
  void SetHalfNormal(bool on);
  // n normal scores, spread for the normal or the half-normal plot and
  // scaled by ErrorScale (by 1 with tests); empty for n <= 0.
  OoFloatArray NormalScores(int n) const;
  // 0 when the error is missing or has no degrees of freedom; else its root
  // mean square, times errorScale when that is set.
  double ErrorScale() const;

  // Fills values, pValues, signedValues, errorPoints and the ranks for the
  // graph kind: from the terms' tests (tests set, not the Pareto chart) or
  // from their estimates. The error points are the normal scores of the
  // stratum's residual degrees of freedom (separatePureError), else the
  // scores that the effects leave over when all shown terms and the
  // residual degrees of freedom share one set of scores.
  void Compute();
  // Per entry of signedValues: not below 0; all true without estimates.
  OoSortableArray<bool> GetSigns() const;
  bool IsPositive(int i) const;
  // The entry of values largest in absolute value; -1 when none.
  int GetLargestEffect() const;
  // The effects' terms that are model terms without an aliased column and
  // with a sum of squares (only those the stratum accepts, when the effects
  // restrict terms per stratum).
  int CountShownTerms(const OoEffects& shown) const;
  // Appends the points the guide line is fitted through: the error points,
  // then the smallest unselected effects up to lineFraction of all points.
  void GetGuideLinePoints(OoFloatArray& xs, OoFloatArray& ys) const;
  // The range of values and errorPoints; of valueRanks and errorRanks.
  OoFloatRange GetValueRange() const;
  OoFloatRange GetRankRange() const;
  // {W, p} of the Shapiro-Wilk test of the unselected effects; both missing
  // with fewer than four of them or when the test fails.
  std::pair<double, double> GetShapiroWilk() const;
  // The aliases' names of master term i; empty when none.
  std::vector<std::string> GetAliasNames(int i) const;
  // The alias called name stands for the effect at position from now on.
  void ChooseAlias(int position, const std::string& name);
  // The t value the Pareto chart's limit line stands at: the two-sided t
  // quantile at SignificanceThreshold on the stratum's error degrees of
  // freedom for the selection; 0 without effects or error degrees of freedom.
  double GetParetoLimit() const;
  // The error degrees of freedom the t-values are judged on: the stratum's
  // error for the selection; without effects those of errorSS.
  int GetErrorDf() const;
  // The effect-axis record of the current kind brought up to the range.
  OoAxisSettings GetEffectAxisSettings(OoFloatRange range);
  // Stores an edited record as the current kind's.
  void SetAxisSettings(const OoAxisSettings& record);

  const std::shared_ptr<OoEffects>& GetEffects() const { return effects; }
  const std::shared_ptr<ModelSelector>& GetSelector() const { return selector; }
  bool IsInaccurate() const { return inaccurate; }
  std::vector<std::string> GetInaccurateTerms() const { return inaccurateTerms; }
  // Whether the effects offer estimates, and whether they restrict terms
  // per stratum; false without effects.
  bool AreEstimatesAvailable() const;
  bool AreTermsRestricted() const;

  // ---------------------------------------------------------------- state
  OoFloatArray pValues;
  bool tests = false;
  bool separatePureError = false;
  bool noEffects = false;
  bool halfNormal = false;
  OoFloatArray values;
  OoFloatArray errorPoints;
  OoFloatArray signedValues;
  OoFloatArray valueRanks;
  OoFloatArray errorRanks;
  std::map<OoModelTerm, std::vector<std::string>> aliasNames;
  OoStringArray factorNames;
  // Per graph kind 0 to 2: labels and choices of the effects graphs.
  std::array<OoStringArray, 3> kindLabels;
  std::array<OoStringArray, 3> kindChoices;
  std::array<OoSortableArray<bool>, 3> kindFlags;
  OoAxisSettings effectsAxis;
  OoAxisSettings absEffectsAxis;
  OoAxisSettings tValueAxis;
  std::string responseLabel;
  OoSumSquares errorSS;
  double errorScale = kMissingValue;
  double stratumValue = kMissingValue;
  bool effectOnX = true;
  // Read by the effects graphs: graphFlag shows the guide line.
  bool graphFlag = true;
  OoFactor graphFactor;
  std::int32_t graphKind = 1;
  std::int32_t effectKey = 0;
  std::int32_t stratum = 5;
  double lineFraction = 0.5;
  bool inaccurate = false;
  std::vector<std::string> inaccurateTerms;
  // The design's index of the response whose analysis holds this data.
  int analysisResponse = -1;

 private:
  // Master term i is in the current selection.
  bool IsSelectedAt(std::size_t i) const;
  void ComputeFromTests();
  void ComputeFromEstimates();
  void ComputeErrorPoints(int residualDf);
  // The record of the current kind.
  OoAxisSettings& CurrentAxis();

  std::shared_ptr<OoEffects> effects;
  std::shared_ptr<ModelSelector> selector;
};

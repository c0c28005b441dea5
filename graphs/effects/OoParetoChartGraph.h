#pragma once
// OoParetoChartGraph: the Pareto chart of the effects view: one upright bar
// per term with a present t-value, the absolute t-values largest first over
// a rank axis, with the t-value limit and the Bonferroni limit drawn across
// the plot. Pressing a bar, or enclosing bars in a dragged rectangle,
// toggles their terms as the points of the probability plots do.
//
// Bar n, rank label n + 1, its sign and information row n all belong to the
// term termOf[order[n]]: order holds the positions of tValues by decreasing
// t-value.
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/effects/OoEffectsGraphBase.h"

#include <climits>
#include <memory>
#include <string>

class BisectLine;

class OoParetoChartGraph : public OoEffectsGraphBase {
 public:
  // termOf's entry for a position without a term.
  static constexpr int kNoTerm = INT_MAX;

  // The base, the data's effect kind 3 (t-values of the absolute effects),
  // then Rebuild.
  OoParetoChartGraph(OoGraphHolder* holder, std::shared_ptr<OoEffectsGraphData> data,
                     std::shared_ptr<ModelSelector> selector);
  ~OoParetoChartGraph() override;

  std::string GetName() const override { return "Pareto Chart"; }

  // No guide line.
  std::shared_ptr<TLine> MakeGuideLine() override { return nullptr; }
  void PlaceGuideLine(OoPoint&, OoPoint&, OoPoint&, const OoFloatArray&, const OoFloatArray&) override {}
  // Counts the present effects (warning "No residual degrees of freedom."
  // without any), collects their t-values and terms and orders them; the
  // t-value axis ("0.000") upright and the rank axis along x with one level
  // "1", "2", ... per t-value, cut to ParetoMaxTicks under
  // ParetoForceMaxTicks.
  void BuildScales() override;
  // With ParetoShowTLimits: AddLimits.
  void AddLimitLines() override;
  // One bar per shown rank, each the fraction of the axis top its t-value is.
  void AddBars() override;
  // The range argument is not used: 0 to the largest t-value (1 without
  // one), widened to both limits when there are error degrees of freedom.
  void ApplyEffectAxisSettings(const OoFloatRange& range) override;
  // The base legend; then, when bars are left out and graph warnings are
  // shown, "Warning!", "<hidden> out of <all> terms" and "not displayed"
  // in red.
  void BuildLegend() override;
  // With index < 0 the header "Term\tt-value" (id 0) and every rank, else
  // rank index only; "name:\t<t-value>", id term + 1. shift and control
  // are not used.
  void GetInfoRows(std::vector<std::string>& rows, std::vector<int>& ids, bool shift, bool control, int index) override;

  // Nothing without error degrees of freedom; else the Bonferroni and the
  // t-value lines, each with its label at the plot's right just above it. A
  // missing limit gets neither line nor label.
  void AddLimits();
  // The limit line across the plot at the value, DefaultLineWidth + 10
  // wide, coloured by (and named after) the colour preference.
  std::shared_ptr<BisectLine> AddLimitLine(double value, int colorPreference);
  // The two-sided t quantiles at SignificanceThreshold divided by the number
  // of present effects, and at SignificanceThreshold, on errorDf degrees of
  // freedom; missing when they do not exist.
  double GetBonferroniLimit() const;
  double GetTValueLimit() const;

  int GetEffectCount() const { return m_effectCount; }
  int GetErrorDf() const { return m_errorDf; }
  const OoFloatArray& GetTValues() const { return m_tValues; }
  const OoIndex& GetOrder() const { return m_order; }
  const OoSortableArray<int>& GetTermOf() const { return m_termOf; }

 private:
  // The number of ranks shown: at most ParetoMaxTicks under ParetoForceMaxTicks.
  int ShownCount(int present) const;
  // The term of rank n; kNoTerm when it has none.
  int TermAtRank(int n) const;
  double TValueAtRank(int n) const;

  int m_effectCount = 0;
  int m_errorDf = 0;
  OoFloatArray m_tValues;
  OoIndex m_order;
  OoSortableArray<int> m_termOf;
};

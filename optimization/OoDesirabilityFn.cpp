/*
 * Multiplies the desirabilities of the listed criteria, each raised to its exponent. Rebuild fills
 * two parallel arrays, positions in the criteria list and their exponents, which the evaluations
 * only read, so a changed importance alters the exponents only at the next Rebuild.
 */
#include "optimization/OoDesirabilityFn.h"

#include "optimization/OoOptiCriterion.h"

#include <cmath>

OoDesirabilityFn::OoDesirabilityFn(std::vector<OoOptiCriterion>& list) : criteria(&list) {}

void OoDesirabilityFn::Rebuild() {
  listed.clear();
  exponents.clear();
  double sum = 0.0;
  auto weighted = [](const OoOptiGoal& g) {
    const int k = g.GetKind();
    return k == kGoalMaximize || k == kGoalMinimize || k == kGoalTarget || k == kGoalCpk ||
           (k == kGoalInRange && g.UsesInterval());
  };
  for (std::size_t i = 0; i < criteria->size(); ++i) {
    const OoOptiCriterion& c = (*criteria)[i];
    if (!c.included || !c.IsModelValid() || c.GetGoal().GetKind() == kGoalNone) continue;
    if (c.GetKind() == kCriterionFactor && c.notInModel) continue;
    listed.push_back(static_cast<int>(i));
    // Importances 3 and 1 add 4 and 2, so sum is 6 and the exponents are 4/6 and 2/6; the weighted
    // exponents add up to 1.
    if (weighted(c.GetGoal())) sum += c.GetGoal().GetImportance() + 1;
  }
  for (int i : listed) {
    const OoOptiGoal& g = (*criteria)[static_cast<std::size_t>(i)].GetGoal();
    if (!weighted(g))
      exponents.push_back(1.0);
    else
      exponents.push_back(sum > 0.0 ? (g.GetImportance() + 1) / sum : 0.0);
  }
}

double OoDesirabilityFn::Product(const OoFloatArray& point, bool withIntervals) const {
  double d = 1.0;
  for (std::size_t n = 0; n < listed.size(); ++n) {
    const double di = (*criteria)[static_cast<std::size_t>(listed[n])].GetDesirability(point, withIntervals);
    if (di == 1.0) continue;
    if (d == 0.0) break;
    d *= std::pow(di, exponents[n]);
  }
  return d;
}

double OoDesirabilityFn::EvaluatePenalized(const OoFloatArray& point, double scale) const {
  double d = 1.0;
  double penalties = 0.0;
  for (std::size_t n = 0; n < listed.size(); ++n) {
    OoOptiCriterion& c = (*criteria)[static_cast<std::size_t>(listed[n])];
    const double di = c.GetDesirability(point, true);
    penalties += c.GetPenalty();
    // Skips only the multiplication: unlike Product, the loop goes on once d is 0, because each
    // criterion's penalty still has to be added after its GetDesirability call.
    if (di == 1.0 || d == 0.0) continue;
    d *= std::pow(di, exponents[n]);
  }
  return d - scale * penalties;
}

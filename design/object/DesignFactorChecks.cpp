// Factor checks against the analysed runs, whole-plot placement of an edited
// run and change-class counts.
#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <limits>

namespace {

// Checks whether a factor still varies over the runs an analysis uses, and takes one that no
// longer does out of the design, user and response models. Numeric factors are ignored only if the
// user agrees, while categoric ones lose their unused levels without a question. Separately, an
// edited run is matched to a whole plot by comparing factor settings.
constexpr int kYesNoButtons = 2;
constexpr int kAnswerYes = 1;

}  // namespace

void OoDesign::TakeFactorOutOfModels(int factor) {
  if (factor < 0) return;  // no model term uses the block factor
  if (traits) {
    if (OoUserModel* model = traits->GetDesignModel()) model->RemoveTermsWithFactor(factor);
  }
  userModel->RemoveTermsWithFactor(factor);
  // A response that uses the factor has its models reset as a whole, not just stripped of the
  // affected terms.
  for (auto& r : responses)
    if (r->GetModel().UsesFactor(factor)) r->ResetModels();
}

// True only when a categoric factor becomes held constant during this call. A numeric factor gives
// false even when the user has just agreed to ignore it.
bool OoDesign::CheckFactorVariation(int factor, const OoPreanalysis& record) {
  OoFactor* f = GetFactor(factor);
  if (f == nullptr) return false;

  if (!f->IsCategoric()) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    bool any = false;
    const int used = record.GetUsedRunCount();
    for (int j = 0; j < used; ++j) {
      const int run = record.GetUsedRun(j);
      if (run < 0 || static_cast<std::size_t>(run) >= f->size()) continue;
      const double v = (*f)[static_cast<std::size_t>(run)];
      if (IsMissing(v)) continue;
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      any = true;
    }
    // Without any value the bounds are still infinite, so no question is asked.
    if (any && IsNearlyEqual(lowest, highest) && !f->IsHeldConstant()) {
      QueueMessage(kMsgOnlyOneLevelInData, f->name);
      if (AskQueuedMessage(kYesNoButtons) == kAnswerYes) {
        f->ignored = true;
        TakeFactorOutOfModels(factor);
      }
    }
    return false;
  }

  // Read before DropUnusedLevels, so that the test below can tell a factor that has just become
  // constant from one that already was.
  const bool wasHeld = f->IsHeldConstant();
  if (record.GetUsedRunCount() > 0 && f->DropUnusedLevels(record, false, !wasHeld)) {
    QueueMessage(kMsgContrastsAdjusted, f->name);
    ShowQueuedError();
    CheckSimulatedResponses();
  }
  if (f->IsHeldConstant() && !wasHeld) {
    TakeFactorOutOfModels(factor);
    return true;
  }
  return false;
}

// Returns a run order and a group: those of the first other run with identical key settings, or
// else the largest order and a new group.
std::pair<int, int> OoDesign::FindWholePlotFor(int row) const {
  const std::size_t n = m_runs.size();
  // The factors whose settings define a whole plot: every hard-to-change one.
  std::vector<const OoFactor*> keys;
  for (const auto& f : factors)
    if (f->changeClass != kChangeClassEasy) keys.push_back(f.get());
  // Runs in different blocks therefore never share a whole plot.
  keys.push_back(blockFactor.get());

  auto valueOf = [](const OoFactor& f, std::size_t r) { return r < f.size() ? f[r] : kMissingValue; };
  const auto b = static_cast<std::size_t>(row);
  for (std::size_t i = 0; i < n; ++i) {
    if (i == b) continue;
    const bool same =
        std::all_of(keys.begin(), keys.end(), [&](const OoFactor* f) { return valueOf(*f, i) == valueOf(*f, b); });
    if (same) return {m_runs[i].runOrder, m_runs[i].group};
  }

  // Run orders and groups that were never set (the largest int) take no
  // part: the next group would overflow, and the run would lose its order.
  constexpr int kUnset = std::numeric_limits<int>::max();
  // Stays unset if no other run has an order; orders 3, unset and 7 give 7.
  int largestOrder = kUnset;
  int largestGroup = -1;
  bool other = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (i == b) continue;
    other = true;
    const int order = m_runs[i].runOrder;
    if (order != kUnset && (largestOrder == kUnset || order > largestOrder)) largestOrder = order;
    if (m_runs[i].group != kUnset && m_runs[i].group > largestGroup) largestGroup = m_runs[i].group;
  }
  if (!other) return {-1, 0};
  // Groups 0, 0 and 1 give 2; if none is set, -1 + 1 starts at group 0.
  return {largestOrder, largestGroup + 1};
}

int OoDesign::CountFactorsOfHardness(int changeClass) const {
  return static_cast<int>(
      std::count_if(factors.begin(), factors.end(), [&](const auto& f) { return f->changeClass == changeClass; }));
}

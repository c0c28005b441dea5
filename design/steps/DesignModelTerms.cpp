// The master term list of a design (the design model of its analysis traits,
// from which every analysis chooses its model) and the consistency of a
// mixture model with the design's slack component.
#include "design/object/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "foundation/MissingValues.h"
#include "model/CombinedModels.h"
#include "model/ModelGeneration.h"
#include "model/OoAnalysisTraits.h"
#include "model/OoModelSpace.h"
#include "model/OoUserModel.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kOkButton = -1;
// Limits of the master model: model columns, and bytes of its model matrix
// over the runs.
constexpr int kMaxMasterColumns = 32766;
constexpr std::int64_t kMaxMasterBytes = 1024000000;
// Mixture group model orders above 3 in magnitude fall back to quadratic,
// except the modified order.
constexpr int kGroupOrderModified = 99;
constexpr int kGroupOrderQuadratic = 2;
// Mixture-process crossing: products up to this degree.
constexpr int kMixtureProcessDegree = 6;
// Scheffe family of the first mixture, polynomial family of process factors.
constexpr int kFamilyMixture = 2;
constexpr int kFamilyPolynomial = 1;

bool HasInterceptTerm(const OoUserModel& model) {
  return std::any_of(model.terms.begin(), model.terms.end(), [](const OoModelTerm& t) { return t.IsIntercept(); });
}

// A model order a standard model exists for.
bool IsStandardOrder(int code) { return code >= -4 && code <= 6; }

void RemoveTermsOfHeldFactors(OoUserModel& model, const std::vector<std::shared_ptr<OoFactor>>& factors) {
  for (std::size_t i = 0; i < factors.size(); ++i)
    if (factors[i]->IsHeldConstant()) model.RemoveTermsWithFactor(static_cast<int>(i));
}

}  // namespace

bool OoDesign::MakeModelTerms(int slack, OoUserModel& candidate, OoUserModel& user) const {
  // Every negative index means none (the design's own default is -999), and
  // so does 2147483647.
  if (slack < 0 || slack == INT_MAX) slack = -1;
  const int q = std::min(GetComponentCount(true), static_cast<int>(factors.size()));
  auto isHeld = [&](int i) { return factors[static_cast<std::size_t>(i)]->IsHeldConstant(); };

  // 1.-3. The candidate model.
  bool result = true;
  if (slack != -1) {
    if (candidate.UsesFactor(slack) || candidate.GetTermCount() < 2) {
      candidate.Clear();
      result = false;
    }
  } else {
    for (int i = 0; i < q; ++i) {
      if (!isHeld(i) && !candidate.UsesFactor(i)) {
        candidate.Clear();
        result = false;
        break;
      }
    }
  }

  // 4.
  if (user.GetTermCount() == 0) return result;

  // 5. The user model's free component.
  int n = 0;
  int w = -1;
  for (int i = 0; i < q; ++i) {
    const bool used = user.UsesFactor(i);
    if (isHeld(i) || used) ++n;
    if (!used && w < 0) w = i;
  }
  if (n >= q) w = -1;

  // 6. Rebuilt at its own order around the slack component.
  if (w == slack || !traits || n < 1) return result;
  const int order = user.GetOrderCode(*traits);
  if (!IsStandardOrder(order)) return result;  // no standard model to rebuild it as

  const int total = static_cast<int>(factors.size());
  std::vector<int> components, process;
  for (int i = 0; i < total; ++i) {
    if (i < q)
      components.push_back(i);
    else if (!isHeld(i))
      process.push_back(i);
  }
  if (q == total) {
    user = GenerateModelTerms(kFamilyMixture, order, components, slack);
    RemoveTermsOfHeldFactors(user, factors);
  } else {
    OoUserModel mixture = GenerateModelTerms(kFamilyMixture, order, components, slack);
    RemoveTermsOfHeldFactors(mixture, factors);
    const OoUserModel processPart = GenerateModelTerms(kFamilyPolynomial, order, process, -1);
    user = BuildCombinedModel(mixture, processPart, kMixtureProcessDegree);
  }
  return result;
}

void OoDesign::BuildMasterTermList() {
  // 1.-2.
  PrepareAnalysis(-1);
  if (designType == kDesignHistoricalData && slackComponent == kNoSlackComponent) slackComponent = -1;

  // 3. Mixture groups.
  OoUserModel master;
  bool anyActive = false;
  for (OoMixtureGroup& g : mixtureGroups) {
    if (g.totalIsFactor) continue;
    anyActive = true;
    if (std::abs(g.modelOrder) > 3 && g.modelOrder != kGroupOrderModified) g.modelOrder = kGroupOrderQuadratic;
  }
  auto designModelOf = [](const OoAnalysisTraits& t) {
    const OoUserModel* model = t.GetDesignModel();
    return model != nullptr ? *model : OoUserModel();
  };

  // 4. The present traits' design model.
  if (traits && traits->GetSlackComponent() >= -1) {
    traits->SetComponentGroups(mixtureGroups);
    traits->SetHasFreeGroups(anyActive);
    master = designModelOf(*traits);
    slackComponent = traits->GetSlackComponent();
    if (anyActive && HasInterceptTerm(master)) {
      const int groupCount = static_cast<int>(mixtureGroups.size());
      int kindZero = 0;
      bool marked = false;
      bool stopped = false;
      bool reload = false;
      for (const OoMixtureGroup& g : mixtureGroups) {
        if (g.totalIsFactor) continue;
        const bool noSlack = g.majorComponent == -1;
        if (noSlack && g.modelOrder != 0) {
          stopped = true;
          reload = kindZero < groupCount;
          break;
        }
        if (g.modelOrder == 0) {
          ++kindZero;
          if (noSlack) marked = true;
        }
      }
      if (!stopped && marked && kindZero < groupCount) reload = true;
      if (reload) {
        ClearModelCaches(false, false);
        master = designModelOf(*traits);
      }
    }
  } else if (slackComponent == INT_MAX) {
    slackComponent = -1;
  }

  // 5. New traits for the family and the slack component.
  SetAnalysisTraits(MakeAnalysisTraits(GetAnalysisFamily(), slackComponent));
  traits->SetComponentGroups(mixtureGroups);
  traits->SetHasFreeGroups(anyActive);

  // 6.
  if (master.GetTermCount() < 2)
    master = designModelOf(*traits);
  else
    traits->SetDesignModel(master);

  // 7. A single mixture: the design model and the user model agree with the slack.
  if (HasMixtureComponents() && mixtureGroups.empty()) {
    OoUserModel candidate = master;
    MakeModelTerms(slackComponent, candidate, *userModel);
    if (candidate != master) {
      traits->SetDesignModel(candidate);
      master = designModelOf(*traits);
    }
  }

  // 8. The blocks the design-level runs use.
  blockFactor->resize(static_cast<std::size_t>(std::max(runCount, 0)), kMissingValue);
  if (designPreanalysis->GetUsedRunCount() > 0) blockFactor->DropUnusedLevels(*designPreanalysis, false, false);

  // 9. Every factor tested again over the design-level runs.
  bool changed = false;
  for (int i = static_cast<int>(factors.size()) - 1; i >= 0; --i) {
    const bool wasHeld = factors[static_cast<std::size_t>(i)]->IsHeldConstant();
    if (CheckFactorVariation(i, *designPreanalysis)) changed = true;
    // A factor the user chose to ignore leaves this copy of the list too.
    if (!wasHeld && factors[static_cast<std::size_t>(i)]->IsHeldConstant()) master.RemoveTermsWithFactor(i);
  }
  auto reloadAfterChange = [&]() {
    ClearModelCaches(false, false);
    if (slackComponent >= 0) traits->ClearSlackModel();
  };
  if (changed) {
    reloadAfterChange();
    master = designModelOf(*traits);
  }

  // 10. Within the computation's limits.
  const OoModelSpace space(this);
  if (space.TrimModelToFit(master, kMaxMasterColumns, 0, kMaxMasterBytes, runCount)) {
    reloadAfterChange();
    traits->SetDesignModel(master);
    if (master.GetTermCount() < userModel->GetTermCount() ||
        master.GetMaxDegree(true) < userModel->GetMaxDegree(true)) {
      std::vector<OoModelTerm> dropped;
      for (const OoModelTerm& t : userModel->terms) {
        if (master.Contains(t)) continue;
        const bool inResponses = std::any_of(responses.begin(), responses.end(),
                                             [&](const auto& r) { return r->GetModel().Contains(t); });
        if (!inResponses) dropped.push_back(t);
      }
      for (const OoModelTerm& t : dropped) userModel->RemoveTerm(t);
    }
    QueueMessage(kMsgTermsBeyondLimits, "Master Term List", master.GetDescription(*traits));
    AskQueuedMessage(kOkButton);
  }

  // 11. The user model's terms belong to the master list.
  if (designType != kDesignHistoricalData)
    for (const OoModelTerm& t : userModel->terms)
      if (!master.Contains(t)) master.AddTerm(t);
  traits->SetDesignModel(master);

  // 12. Every response's traits and model functions.
  for (auto& r : responses) {
    if (HasMixtureComponents() && r->traits) {
      OoAnalysisTraits& own = *r->traits;
      if (own.GetComponentGroups().size() != mixtureGroups.size()) own.SetComponentGroups(mixtureGroups);
      own.SetHasFreeGroups(anyActive);
      // Traits set to use the stored design model already see the user model
      // through it; storing the user model as their design model would
      // overwrite the family's shared design model, the master list itself.
      if (!own.GetUseStoredDesignModel()) own.SetDesignModel(master);
    }
    r->BindModelSpace(&space);
  }
}

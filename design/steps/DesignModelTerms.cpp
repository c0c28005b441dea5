// The master term list of a design (the design model of its analysis traits,
// from which every analysis chooses its model) and the consistency of a
// mixture model with the design's slack component.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int kOkButton = -1;
// Limits of the master model: model columns, and bytes of its model matrix
// over the runs.
constexpr int kMaxMasterColumns = 32766;
constexpr std::int64_t kMaxMasterBytes = 1024000000;
// Mixture-process crossing: products up to this degree.
constexpr int kMixtureProcessDegree = 6;

bool HasInterceptTerm(const OoUserModel& model) {
  return std::any_of(model.terms.begin(), model.terms.end(), [](const OoModelTerm& t) { return t.IsIntercept(); });
}

// A model order a standard model exists for.
bool IsStandardOrder(int code) { return code >= -4 && code <= 6; }

void RemoveTermsOfHeldFactors(OoUserModel& model, const std::vector<std::shared_ptr<OoFactor>>& factors) {
  for (std::size_t i = 0; i < factors.size(); ++i)
    if (factors[i]->IsHeldConstant()) model.RemoveTermsWithFactor(static_cast<int>(i));
}

OoUserModel DesignModelOf(const OoAnalysisTraits& t) {
  const OoUserModel* model = t.GetDesignModel();
  return model != nullptr ? *model : OoUserModel();
}

void ForgetCachedModels(OoDesign& design) {
  ClearModelCaches(false, false);
  if (design.slackComponent >= 0) design.traits->ClearSlackModel();
}

// Group model orders above 3 in magnitude become quadratic (the modified
// order stays). True when some group has a fixed total.
bool LimitGroupModelOrders(std::vector<OoMixtureGroup>& groups) {
  bool anyActive = false;
  for (OoMixtureGroup& g : groups) {
    if (g.totalIsFactor) continue;
    anyActive = true;
    if (std::abs(g.modelOrder) > 3 && g.modelOrder != kOrderModified) g.modelOrder = kOrderQuadratic;
  }
  return anyActive;
}

// Whether the traits' design model must be read again for the groups: when
// a free group without a slack component has a model order, or (there being
// none) some group of order 0 has no slack component; in either case only
// while fewer groups than all have been seen at order 0.
bool GroupModelsNeedReload(const std::vector<OoMixtureGroup>& groups) {
  const int groupCount = static_cast<int>(groups.size());
  int kindZero = 0;
  bool marked = false;
  for (const OoMixtureGroup& g : groups) {
    if (g.totalIsFactor) continue;
    const bool noSlack = g.majorComponent == -1;
    if (noSlack && g.modelOrder != 0) return kindZero < groupCount;
    if (g.modelOrder == 0) {
      ++kindZero;
      if (noSlack) marked = true;
    }
  }
  return marked && kindZero < groupCount;
}

// The present traits' design model, with the groups passed to the traits
// and the design taking the traits' slack component; empty without usable
// traits.
OoUserModel PresentDesignModel(OoDesign& design, bool anyActive) {
  OoUserModel master;
  if (design.traits && design.traits->GetSlackComponent() >= -1) {
    OoAnalysisTraits& traits = *design.traits;
    traits.SetComponentGroups(design.mixtureGroups);
    traits.SetHasFreeGroups(anyActive);
    master = DesignModelOf(traits);
    design.slackComponent = traits.GetSlackComponent();
    if (anyActive && HasInterceptTerm(master) && GroupModelsNeedReload(design.mixtureGroups)) {
      ClearModelCaches(false, false);
      master = DesignModelOf(traits);
    }
  } else if (design.slackComponent == INT_MAX) {
    design.slackComponent = -1;
  }
  return master;
}

// Every factor tested again over the design-level runs; a factor that stops
// varying leaves the master list. True when some factor's variation changed.
bool RetestFactorVariation(OoDesign& design, OoUserModel& master) {
  bool changed = false;
  for (int i = static_cast<int>(design.factors.size()) - 1; i >= 0; --i) {
    const bool wasHeld = design.factors[static_cast<std::size_t>(i)]->IsHeldConstant();
    if (design.CheckFactorVariation(i, *design.designPreanalysis)) changed = true;
    // A factor the user chose to ignore leaves this copy of the list too.
    if (!wasHeld && design.factors[static_cast<std::size_t>(i)]->IsHeldConstant()) master.RemoveTermsWithFactor(i);
  }
  return changed;
}

// The master list trimmed to the computation's limits; user-model terms it
// lost that no response uses go too, and the user is told.
void KeepWithinLimits(OoDesign& design, const OoModelSpace& space, OoUserModel& master) {
  if (!space.TrimModelToFit(master, kMaxMasterColumns, 0, kMaxMasterBytes, design.GetRunCount())) return;
  ForgetCachedModels(design);
  design.traits->SetDesignModel(master);
  OoUserModel& user = *design.userModel;
  if (master.GetTermCount() < user.GetTermCount() || master.GetMaxDegree(true) < user.GetMaxDegree(true)) {
    std::vector<OoModelTerm> dropped;
    for (const OoModelTerm& t : user.terms) {
      if (master.Contains(t)) continue;
      const bool inResponses = std::any_of(design.responses.begin(), design.responses.end(),
                                           [&](const auto& r) { return r->GetModel().Contains(t); });
      if (!inResponses) dropped.push_back(t);
    }
    for (const OoModelTerm& t : dropped) user.RemoveTerm(t);
  }
  QueueMessage(kMsgTermsBeyondLimits, "Master Term List", master.GetDescription(*design.traits));
  AskQueuedMessage(kOkButton);
}

// Every response's traits and model functions.
void UpdateResponseTraits(OoDesign& design, const OoModelSpace& space, const OoUserModel& master, bool anyActive) {
  for (auto& r : design.responses) {
    if (design.HasMixtureComponents() && r->traits) {
      OoAnalysisTraits& own = *r->traits;
      if (own.GetComponentGroups().size() != design.mixtureGroups.size()) own.SetComponentGroups(design.mixtureGroups);
      own.SetHasFreeGroups(anyActive);
      // Traits set to use the stored design model already see the user model
      // through it; storing the user model as their design model would
      // overwrite the family's shared design model, the master list itself.
      if (!own.GetUseStoredDesignModel()) own.SetDesignModel(master);
    }
    r->BindModelSpace(&space);
  }
}

}  // namespace

bool OoDesign::MakeModelTerms(int slack, OoUserModel& candidate, OoUserModel& user) const {
  // Every negative index means none (the design's own default is -999), and
  // so does 2147483647.
  if (slack < 0 || slack == INT_MAX) slack = -1;
  const int q = std::min(GetComponentCount(true), static_cast<int>(factors.size()));
  auto isHeld = [&](int i) { return factors[static_cast<std::size_t>(i)]->IsHeldConstant(); };

  // The candidate model.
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

  if (user.GetTermCount() == 0) return result;

  // The user model's free component.
  int n = 0;
  int w = -1;
  for (int i = 0; i < q; ++i) {
    const bool used = user.UsesFactor(i);
    if (isHeld(i) || used) ++n;
    if (!used && w < 0) w = i;
  }
  if (n >= q) w = -1;

  // Rebuilt at its own order around the slack component.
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
    user = GenerateModelTerms(kFactorMixture, order, components, slack);
    RemoveTermsOfHeldFactors(user, factors);
  } else {
    OoUserModel mixture = GenerateModelTerms(kFactorMixture, order, components, slack);
    RemoveTermsOfHeldFactors(mixture, factors);
    const OoUserModel processPart = GenerateModelTerms(kFactorNumeric, order, process, -1);
    user = BuildCombinedModel(mixture, processPart, kMixtureProcessDegree);
  }
  return result;
}

void OoDesign::BuildMasterTermList() {
  PrepareAnalysis(-1);
  if (designType == kDesignHistoricalData && slackComponent == kNoSlackComponent) slackComponent = -1;
  const bool anyActive = LimitGroupModelOrders(mixtureGroups);
  OoUserModel master = PresentDesignModel(*this, anyActive);

  // New traits for the family and the slack component.
  SetAnalysisTraits(MakeAnalysisTraits(GetAnalysisFamily(), slackComponent));
  traits->SetComponentGroups(mixtureGroups);
  traits->SetHasFreeGroups(anyActive);
  if (master.GetTermCount() < 2)
    master = DesignModelOf(*traits);
  else
    traits->SetDesignModel(master);

  // A single mixture: the design model and the user model agree with the slack.
  if (HasMixtureComponents() && mixtureGroups.empty()) {
    OoUserModel candidate = master;
    MakeModelTerms(slackComponent, candidate, *userModel);
    if (candidate != master) {
      traits->SetDesignModel(candidate);
      master = DesignModelOf(*traits);
    }
  }

  // The blocks the design-level runs use.
  blockFactor->resize(static_cast<std::size_t>(std::max(m_runCount, 0)), kMissingValue);
  if (designPreanalysis->GetUsedRunCount() > 0) blockFactor->DropUnusedLevels(*designPreanalysis, false, false);

  if (RetestFactorVariation(*this, master)) {
    ForgetCachedModels(*this);
    master = DesignModelOf(*traits);
  }
  const OoModelSpace space(this);
  KeepWithinLimits(*this, space, master);

  // The user model's terms belong to the master list.
  if (designType != kDesignHistoricalData)
    for (const OoModelTerm& t : userModel->terms)
      if (!master.Contains(t)) master.AddTerm(t);
  traits->SetDesignModel(master);

  UpdateResponseTraits(*this, space, master, anyActive);
}

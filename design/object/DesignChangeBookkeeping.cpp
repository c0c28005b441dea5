// One pass over the change flags that edits leave on the block factor, the
// factors and the responses: what became stale is prepared again, and the
// caller learns what has to be refitted.
#include "design/object/OoDesign.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "optimization/OoOptimization.h"

#include <algorithm>

namespace {

// The navigation node kind whose cached view an analysis change makes stale.
constexpr int kAnalysisViewKind = 30;

void ClearFirstThreeFlags(OoDataInfo& info) {
  info.changeFlag1 = false;
  info.changeFlag2 = false;
  info.changeFlag3 = false;
}

// The block factor sized to the runs and its unused levels dropped.
void RefreshChangedBlocks(OoDesign& design) {
  OoFactor& blocks = *design.blockFactor;
  blocks.resize(static_cast<std::size_t>(std::max(design.GetRunCount(), 0)), kMissingValue);
  design.PrepareAnalysis(-1);
  if (design.designPreanalysis->GetUsedRunCount() > 0) blocks.DropUnusedLevels(*design.designPreanalysis, false, false);
  blocks.changeFlag1 = false;
  blocks.changeFlag2 = false;
}

// The factors' flags, last to first: a structural change sets redo and
// prepares the design-level analysis once. True when some factor started or
// stopped varying.
bool ConsumeFactorFlags(OoDesign& design, bool& redo, bool& thirdFlag) {
  bool prepared = false;
  bool variationChanged = false;
  for (int i = static_cast<int>(design.factors.size()) - 1; i >= 0; --i) {
    OoFactor& f = *design.factors[static_cast<std::size_t>(i)];
    const bool structural = f.changeFlag2 || (f.IsCategoric() && f.changeFlag1);
    if (structural) redo = true;
    if (f.changeFlag3) thirdFlag = true;
    if (redo && !prepared) {
      design.PrepareAnalysis(-1);
      prepared = true;
    }
    ClearFirstThreeFlags(f);
    if (structural && design.CheckFactorVariation(i, *design.designPreanalysis)) variationChanged = true;
  }
  return variationChanged;
}

// The model caches and the slack model go; the design model is set again.
void RenewDesignModel(OoDesign& design) {
  if (!design.traits) return;
  ClearModelCaches(false, false);
  if (design.slackComponent >= 0) design.traits->ClearSlackModel();
  if (const OoUserModel* model = design.traits->GetDesignModel()) {
    const OoUserModel copy = *model;
    design.traits->SetDesignModel(copy);
  }
}

// The responses' flags: a changed response, or every one on redo, is
// prepared again.
void ConsumeResponseFlags(OoDesign& design, bool redo, std::vector<bool>& changedResponses, bool& thirdFlag) {
  changedResponses.assign(design.responses.size(), false);
  for (std::size_t k = 0; k < design.responses.size(); ++k) {
    OoResponse& r = *design.responses[k];
    if (r.changeFlag2) {
      changedResponses[k] = true;
      design.PrepareAnalysis(r.index);
    } else if (redo) {
      design.PrepareAnalysis(r.index);
    }
    if (r.changeFlag3) thirdFlag = true;
    ClearFirstThreeFlags(r);
  }
}

// Only some responses changed: the design-level traits follow the kind of
// the responses' traits, the optimization drops what it found, and the
// changed responses lose their transforms.
void UpdateAfterResponseChanges(OoDesign& design, const std::vector<bool>& changedResponses) {
  auto responseFactorial = [](const OoResponse& r) {
    const OoAnalysisTraits* own = r.GetAnalysisTraits();
    return own != nullptr && own->IsFactorial();
  };
  const auto& responses = design.responses;
  const bool noneFactorial =
      std::none_of(responses.begin(), responses.end(), [&](const auto& r) { return responseFactorial(*r); });
  const bool allFactorial =
      std::all_of(responses.begin(), responses.end(), [&](const auto& r) { return responseFactorial(*r); });
  if (design.traits && design.traits->IsFactorial() && noneFactorial) {
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, design.slackComponent));
    design.PrepareAnalysis(-1);
  }
  if (design.traits && !design.traits->IsFactorial() && allFactorial) {
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, design.slackComponent));
    design.PrepareAnalysis(-1);
  }
  DiscardOptimizationViews(true);
  // The kept solutions belong to the old responses; the criteria's models
  // follow the new ones.
  if (design.optimization) {
    design.optimization->ClearSolutions();
    design.optimization->ClearSearchDone();
    design.optimization->UpdateAllResponseModels();
  }
  for (std::size_t k = 0; k < responses.size(); ++k)
    if (changedResponses[k]) design.SetResponseTransform(responses[k]->index, OoTransform());
}

}  // namespace

void OoDesign::ConsumeChangeFlags(bool& designChanged, bool& redo, std::vector<bool>& changedResponses,
                                  bool& thirdFlag) {
  designChanged = valuesChanged;
  thirdFlag = false;
  redo = blockFactor->changeFlag2;
  if (pendingPreparation) {
    PrepareAnalysis(-1);
    pendingPreparation = false;
    redo = true;
  }
  if (blockFactor->changeFlag2) RefreshChangedBlocks(*this);
  if (ConsumeFactorFlags(*this, redo, thirdFlag)) RenewDesignModel(*this);
  ConsumeResponseFlags(*this, redo, changedResponses, thirdFlag);
  const bool anyResponse = std::find(changedResponses.begin(), changedResponses.end(), true) != changedResponses.end();
  if (redo || anyResponse) DiscardCachedView(kAnalysisViewKind);

  // Everything is redone: the optimization's criteria start again from
  // their default goals.
  if (redo) {
    if (optimization) optimization->RebuildCriteria(true);
    return;
  }
  if (anyResponse) UpdateAfterResponseChanges(*this, changedResponses);
}

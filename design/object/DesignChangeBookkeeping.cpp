// One pass over the change flags that edits leave on the block factor, the
// factors and the responses: what became stale is prepared again, and the
// caller learns what has to be refitted.
#include "design/object/OoDesign.h"
#include "factors/OoTransform.h"
#include "foundation/MainFramePosting.h"
#include "foundation/MissingValues.h"
#include "model/OoAnalysisTraits.h"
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

}  // namespace

void OoDesign::ConsumeChangeFlags(bool& designChanged, bool& redo, std::vector<bool>& changedResponses,
                                  bool& thirdFlag) {
  // 1.
  designChanged = valuesChanged;
  thirdFlag = false;
  redo = blockFactor->changeFlag2;
  if (pendingPreparation) {
    PrepareAnalysis(-1);
    pendingPreparation = false;
    redo = true;
  }

  // 2. The blocks changed.
  if (blockFactor->changeFlag2) {
    blockFactor->resize(static_cast<std::size_t>(std::max(runCount, 0)), kMissingValue);
    PrepareAnalysis(-1);
    if (designPreanalysis->GetUsedRunCount() > 0) blockFactor->DropUnusedLevels(*designPreanalysis, false, false);
    blockFactor->changeFlag1 = false;
    blockFactor->changeFlag2 = false;
  }

  // 3. The factors, last to first.
  bool prepared = false;
  bool variationChanged = false;
  for (int i = static_cast<int>(factors.size()) - 1; i >= 0; --i) {
    OoFactor& f = *factors[static_cast<std::size_t>(i)];
    const bool structural = f.changeFlag2 || (f.IsCategoric() && f.changeFlag1);
    if (structural) redo = true;
    if (f.changeFlag3) thirdFlag = true;
    if (redo && !prepared) {
      PrepareAnalysis(-1);
      prepared = true;
    }
    ClearFirstThreeFlags(f);
    if (structural && CheckFactorVariation(i, *designPreanalysis)) variationChanged = true;
  }
  if (variationChanged && traits) {
    ClearModelCaches(false, false);
    if (slackComponent >= 0) traits->ClearSlackModel();
    if (const OoUserModel* model = traits->GetDesignModel()) {
      const OoUserModel copy = *model;
      traits->SetDesignModel(copy);
    }
  }

  // 4. The responses.
  changedResponses.assign(responses.size(), false);
  for (std::size_t k = 0; k < responses.size(); ++k) {
    OoResponse& r = *responses[k];
    if (r.changeFlag2) {
      changedResponses[k] = true;
      PrepareAnalysis(r.index);
    } else if (redo) {
      PrepareAnalysis(r.index);
    }
    if (r.changeFlag3) thirdFlag = true;
    ClearFirstThreeFlags(r);
  }
  const bool anyResponse = std::find(changedResponses.begin(), changedResponses.end(), true) != changedResponses.end();

  // 5.
  if (redo || anyResponse) DiscardCachedView(kAnalysisViewKind);

  // 6. Everything is redone: the optimization's criteria start again from
  // their default goals.
  if (redo) {
    if (optimization) optimization->RebuildCriteria(true);
    return;
  }
  if (!anyResponse) return;

  // 7. Only some responses changed.
  auto responseFactorial = [](const OoResponse& r) {
    const OoAnalysisTraits* own = r.GetAnalysisTraits();
    return own != nullptr && own->IsFactorial();
  };
  const bool noneFactorial = std::none_of(responses.begin(), responses.end(),
                                          [&](const auto& r) { return responseFactorial(*r); });
  const bool allFactorial = std::all_of(responses.begin(), responses.end(),
                                        [&](const auto& r) { return responseFactorial(*r); });
  if (traits && traits->IsFactorial() && noneFactorial) {
    SetAnalysisTraits(MakeAnalysisTraits(kModelKindPolynomial, slackComponent));
    PrepareAnalysis(-1);
  }
  if (traits && !traits->IsFactorial() && allFactorial) {
    SetAnalysisTraits(MakeAnalysisTraits(kModelKindFactorial, slackComponent));
    PrepareAnalysis(-1);
  }
  DiscardOptimizationViews(true);
  // The kept solutions belong to the old responses; the criteria's models
  // follow the new ones.
  if (optimization) {
    optimization->ClearSolutions();
    optimization->ClearSearchDone();
    optimization->UpdateAllResponseModels();
  }
  for (std::size_t k = 0; k < responses.size(); ++k)
    if (changedResponses[k]) SetResponseTransform(responses[k]->index, OoTransform());
}

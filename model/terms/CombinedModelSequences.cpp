// The model sequences of the mixture and process parts of a combined design.
#include "model/terms/CombinedModelSequences.h"

#include "factors/vocabulary/ChoiceVocabularies.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A part past the end of choices gets one shared empty list, so a caller may pass fewer lists than
// there are parts. The list is static because a reference to it is returned.
const OoChoiceList& ChoicesAt(const std::vector<OoChoiceList>& choices, std::size_t part) {
  static const OoChoiceList kNone;
  return part < choices.size() ? choices[part] : kNone;
}

}  // namespace

void BuildCategoricProcessModelSequence(const OoFactorKinds& kinds, int slack, int rc,
                                        std::vector<OoOrderedModel>& sequence) {
  int categoric = 0;
  int numeric = 0;
  for (int k : kinds.GetKinds()) {
    if (k == 0) ++categoric;
    if (k == 1) ++numeric;
  }
  // Mixture order 0 makes BuildMixtureProcessModel return the process part alone, and budget 0
  // switches off its lowering, so no order is reduced behind the caller's back.
  auto model = [&](int order) { return BuildMixtureProcessModel(kinds, 0, order, slack, false, 0); };
  // The model of order, holding the last entry's terms first when extend.
  auto extended = [&](int order, bool extend) {
    const OoUserModel built = model(order);
    if (!extend || sequence.empty()) return built;
    OoUserModel out = sequence.back().model;
    out.AddTermsFrom(built);
    return out;
  };

  AppendOrderedModel(sequence, model(0), 0, kinds);
  AppendOrderedModel(sequence, model(1), 1, kinds);
  if (rc == 1) return;
  // The sign of rc matters below. With numeric factors, -3 gives top 3, which adds the quadratic
  // but not the cubic, while 3 adds both; -2 stops after the 2FI model.
  const int top = std::abs(rc);

  if (numeric == 0) {
    OoChoiceList offered = FactorialOrderChoices(categoric);
    offered.RemoveId(kOrderDesignModel);
    for (int i = 0; i < offered.Count(); ++i) {
      const int o = offered.IdAt(i);
      // Orders 0 and 1 are already in the sequence, so only 2 and 3 are taken from the offer.
      if (o >= 2 && o <= 3 && o <= top) AppendOrderedModel(sequence, model(o), o, kinds);
    }
    return;
  }

  if (categoric + numeric > 1) AppendOrderedModel(sequence, model(-2), -2, kinds);
  if (rc == 2 || top > 2) AppendOrderedModel(sequence, extended(2, numeric >= 1), 2, kinds);
  if (rc == 3 || top > 3) AppendOrderedModel(sequence, extended(3, numeric >= 2), 3, kinds);
}

void BuildCombinedModelSequences(const OoFactorKinds& kinds, const OoAnalysisTraits& traits,
                                 std::vector<std::vector<OoOrderedModel>>& sequences,
                                 const std::vector<OoChoiceList>& choices, const OoUserModel& current) {
  const int slack = traits.GetSlackComponent();
  const std::vector<OoMixtureGroup>& groups = traits.GetComponentGroups();
  const bool process = traits.GetFactorCount(false) > traits.CountMixtureComponents(false);

  // Mixture side: the groups count only when one of them has its flag clear.
  const auto freeGroups = static_cast<std::size_t>(
      std::count_if(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
  // u is both the number of mixture parts and the index of the process side: two groups with a
  // clear flag take parts 0 and 1, and the process side goes to 2.
  std::size_t u = 1;
  if (freeGroups > 0) {
    kinds.BuildGroupModelSequences(2, groups, sequences, choices);
    u = freeGroups;
  } else {
    std::vector<OoOrderedModel> mixture;
    kinds.BuildKindModelSequence(2, slack, mixture, ChoicesAt(choices, 0));
    if (sequences.empty()) sequences.resize(1);
    sequences[0] = std::move(mixture);
  }
  if (!process) return;

  // Only the categoric route below uses rc; the purely numeric sequence is steered by its choices
  // instead.
  const int rc = ExtractModelPart(kinds, 1, current, slack).ClassifyOrder(traits, 1);
  int categoric = 0;
  int numeric = 0;
  for (int k : kinds.GetKinds()) {
    if (k == 0) ++categoric;
    if (k == 1) ++numeric;
  }

  std::vector<OoOrderedModel> processSide;
  if (categoric == 0)
    kinds.BuildKindModelSequence(1, -1, processSide, ChoicesAt(choices, u));
  else
    BuildCategoricProcessModelSequence(kinds, slack, rc, processSide);

  if (categoric + numeric > 0) {
    // The list is only ever lengthened here, so entries beyond u that the caller already holds
    // survive.
    if (sequences.size() <= u) sequences.resize(u + 1);
    sequences[u] = std::move(processSide);
  }
}

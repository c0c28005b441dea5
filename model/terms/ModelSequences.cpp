// The sequences of standard models (mean, linear, ..., cubic) offered for one
// factor kind or for each component group: members of OoFactorKinds.
#include "model/terms/OoFactorKinds.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoMixtureGroup.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/ModelParts.h"
#include "model/functions/OoUserModel.h"

namespace {

// A copy of the last entry's model followed by the terms of model it lacks.
OoUserModel ExtendLast(const std::vector<OoOrderedModel>& sequence, const OoUserModel& model) {
  // Needs a non-empty sequence, which the mean and linear entries ensure. Working on a copy leaves
  // the last entry unchanged.
  OoUserModel extended = sequence.back().model;
  extended.AddTermsFrom(model);
  return extended;
}

}  // namespace

void OoFactorKinds::BuildKindModelSequence(int kind, int slack, std::vector<OoOrderedModel>& sequence,
                                           const OoChoiceList& choices) const {
  int components = 0;
  // Held components are counted too, as held factors are in n.
  for (int k : m_kinds) components += IsMixtureType(k) ? 1 : 0;
  const int n = GetCount();
  auto model = [&](int order, bool squares = false) {
    return GenerateOrderModel(*this, kind, order, slack, false, squares);
  };

  AppendOrderedModel(sequence, model(0), 0, *this);
  AppendOrderedModel(sequence, model(1), 1, *this);

  bool interactions = false;
  bool twoFactorAdded = false;
  // True for two or more process factors, or for a slack component among at least three
  // components. The flag is set even when -2 is not offered; the quadratic then extends the linear
  // entry.
  if ((kind < 2 && n - components > 1) || (slack >= 0 && components > 2)) {
    interactions = true;
    if (choices.HasId(-2)) {
      AppendOrderedModel(sequence, model(-2), -2, *this);
      twoFactorAdded = true;
    }
  }
  // Left out when the -2 entry went in, so a sequence holds at most one of the two.
  if (!twoFactorAdded && kind >= 2 && components >= 4 && choices.HasId(-1))
    AppendOrderedModel(sequence, model(-1, true), -1, *this);

  if (choices.HasId(2)) {
    const OoUserModel quadratic = model(2);
    AppendOrderedModel(sequence, interactions ? ExtendLast(sequence, quadratic) : quadratic, 2, *this);
  }
  // This entry cannot come between an extended quadratic and cubic: interactions need a process
  // kind or a slack component, and both are excluded here.
  if (choices.HasId(-3) && kind >= 2 && slack == -1 && components >= 3)
    AppendOrderedModel(sequence, model(-3), -3, *this);
  if (choices.HasId(3)) {
    const OoUserModel cubic = model(3);
    AppendOrderedModel(sequence, interactions ? ExtendLast(sequence, cubic) : cubic, 3, *this);
  }
}

void OoFactorKinds::BuildGroupModelSequences(int kind, const std::vector<OoMixtureGroup>& groups,
                                             std::vector<std::vector<OoOrderedModel>>& sequences,
                                             const std::vector<OoChoiceList>& choices) const {
  bool anyFlagged = false;
  for (const OoMixtureGroup& g : groups) anyFlagged = anyFlagged || g.totalIsFactor;

  std::size_t j = 0;  // position among the unflagged groups
  for (std::size_t u = 0; u < groups.size(); ++u) {
    const OoMixtureGroup& group = groups[u];
    if (group.totalIsFactor) continue;
    // Grown before the reference below is bound, because a resize may move the inner vectors.
    // Lists past the last unflagged group stay as they were.
    if (sequences.size() <= j) sequences.resize(j + 1);
    std::vector<OoOrderedModel>& sequence = sequences[j];
    sequence.clear();
    static const OoChoiceList kNoChoices;
    const OoChoiceList& offered = j < choices.size() ? choices[j] : kNoChoices;

    std::vector<int> members;
    // The range tests shield IsHeld, which throws for an index without a factor; such a component
    // stays in members.
    for (int c : group.components)
      if (c < 0 || c >= GetCount() || !IsHeld(c)) members.push_back(c);
    const int family = static_cast<int>(u) + 2;
    auto model = [&](int order, bool squares = false) {
      return GenerateModelTerms(family, order, members, group.majorComponent, false, squares);
    };

    sequence.emplace_back(GenerateOrderModel(*this, kind, 0), 0);
    sequence.emplace_back(model(1), 1);
    int ofGroupKind = 0;
    for (int k : m_kinds) ofGroupKind += k == static_cast<int>(j) + 2 ? 1 : 0;
    if (group.majorComponent >= 0 && offered.HasId(-2))
      sequence.emplace_back(model(-2), -2);
    else if (ofGroupKind > 3 && offered.HasId(-1))
      sequence.emplace_back(model(-1, true), -1);
    if (offered.HasId(2)) sequence.emplace_back(model(2), 2);
    // Counts the components that are not held: with three components and one held, two remain and
    // the special cubic is left out.
    if (members.size() > 2 && offered.HasId(-3)) sequence.emplace_back(model(-3), -3);
    if (offered.HasId(3)) sequence.emplace_back(model(3), 3);

    // Done once the sequence is complete, so the optional entries lose these terms as well as the
    // mean and linear ones.
    if (anyFlagged)
      for (OoOrderedModel& entry : sequence)
        for (const OoMixtureGroup& g : groups)
          if (g.totalIsFactor && g.majorComponent >= 0) entry.model.RemoveTermsWithFactor(g.majorComponent);
    ++j;
  }
}

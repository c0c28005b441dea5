/*
 * Splits a model into the terms that concern one kind of factor or one component group, and builds
 * a starting model for a list of factor kinds. The three extractors share one path: a mask marks
 * the factors to leave out, a copy of each term has them cleared, terms of several monomials may
 * collapse to their first one, and FirstOfEqualTerms merges the duplicates this produces. Factor
 * indices in the kinds, the masks and the terms must therefore agree.
 */
#include "model/terms/ModelParts.h"

#include "factors/factor/FactorTypes.h"
#include "foundation/values/OoChoiceList.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The parts are gathered, then the first of each set of equal terms kept in
// order by the model's hashed merge: searching the kept ones for every term
// grew with the square of the count, and a damaged file's model may hold tens
// of thousands of terms.
OoUserModel FirstOfEqualTerms(std::vector<OoModelTerm>&& parts) {
  OoUserModel model;
  model.AddTermsFrom(std::move(parts));
  return model;
}

// Groups with totalIsFactor set are passed over, so a slack component counts here just when its
// group is unflagged.
bool AnyFreeGroupHasSlack(const std::vector<OoMixtureGroup>& groups) {
  for (const OoMixtureGroup& g : groups)
    if (!g.totalIsFactor && g.majorComponent >= 0) return true;
  return false;
}

}  // namespace

OoUserModel ExtractModelPart(const OoFactorKinds& kinds, int part, const OoUserModel& model, int slack) {
  const bool mixturePart = part == 0;
  OoSortableArray<bool> mask(static_cast<std::size_t>(kinds.GetCount()), false);
  for (int i = 0; i < kinds.GetCount(); ++i) {
    const int kind = kinds.GetKind(i);
    // True marks a factor to clear. With kinds 2, 2, 1 and the second component held, part 0 marks
    // factors 1 and 2, and part 1 marks factors 0 and 1.
    mask[static_cast<std::size_t>(i)] =
        mixturePart ? (IsProcessType(kind) || (IsMixtureType(kind) && kinds.IsHeld(i))) : IsMixtureType(kind);
  }
  const bool dropBare = mixturePart && slack == -1;

  std::vector<OoModelTerm> parts;
  parts.reserve(model.terms.size());
  for (const OoModelTerm& term : model.terms) {
    OoModelTerm copy(term);
    // The model's own intercept skips both the clearing and the drop, so it stays even without a
    // slack component. A term that becomes an intercept by clearing does not.
    if (!copy.IsIntercept()) {
      copy.ClearFactors(mask);
      if (dropBare && copy.IsIntercept()) continue;
    }
    const int count = copy.GetMonomialCount();
    // A mixture term of degree 3 or more with two or three monomials stays whole, so AB(A-B), held
    // as A^2B - AB^2, survives part 0. In part 1 such a term is cut to one monomial.
    if (count >= 2 && (!mixturePart || copy.GetDegree() < 3 || count >= 4)) {
      copy = copy.GetFirstMonomialTerm();
      if (dropBare && copy.GetDegree() > 1) continue;
    }
    parts.push_back(std::move(copy));
  }
  OoUserModel result = FirstOfEqualTerms(std::move(parts));
  // Worked out from the merged terms, since the dropped ones may have carried the flags.
  result.squaresAdded = std::any_of(result.terms.begin(), result.terms.end(),
                                    [](const OoModelTerm& t) { return t.HasFlaggedMonomial(); });
  result.SortTerms();
  return result;
}

OoUserModel ExtractGroupsModelPart(const OoFactorKinds& kinds, int part, const OoUserModel& model,
                                   const std::vector<OoMixtureGroup>& groups) {
  const bool mixturePart = part == 0;
  OoSortableArray<bool> mask(static_cast<std::size_t>(kinds.GetCount()), false);
  for (int i = 0; i < kinds.GetCount(); ++i)
    mask[static_cast<std::size_t>(i)] = mixturePart ? IsProcessType(kinds.GetKind(i)) : IsMixtureType(kinds.GetKind(i));
  const bool noSlack = !AnyFreeGroupHasSlack(groups);

  std::vector<OoModelTerm> parts;
  parts.reserve(model.terms.size());
  for (const OoModelTerm& term : model.terms) {
    OoModelTerm copy(term);
    if (!copy.IsIntercept()) {
      copy.ClearFactors(mask);
      if (mixturePart && noSlack && copy.IsIntercept()) continue;
    }
    if (copy.GetMonomialCount() == 2 && (!mixturePart || copy.GetDegree() < 3)) {
      copy = copy.GetFirstMonomialTerm();
      if (noSlack && copy.GetDegree() > 1) continue;
    }
    parts.push_back(std::move(copy));
  }
  OoUserModel result = FirstOfEqualTerms(std::move(parts));
  for (const OoMixtureGroup& g : groups)
    if (g.totalIsFactor && g.majorComponent >= 0) result.RemoveTermsWithFactor(g.majorComponent);
  result.SortTerms();
  return result;
}

OoUserModel ExtractGroupModelPart(const OoFactorKinds& kinds, bool empty, const OoUserModel& model,
                                  const OoMixtureGroup& group, int index) {
  if (empty) return OoUserModel();

  OoSortableArray<bool> mask(static_cast<std::size_t>(kinds.GetCount()), true);
  // Starts from a mask with everything marked and unmarks the group's own components, the reverse
  // of the other extractors. The range test has to come first because GetKind throws for a bad
  // index.
  for (int c : group.components)
    if (c >= 0 && c < kinds.GetCount() && kinds.GetKind(c) == index + 2) mask[static_cast<std::size_t>(c)] = false;
  const bool noSlack = group.majorComponent == -1;

  OoTaskProgressUI progress(0.0, static_cast<double>(model.terms.size()), false);
  progress.SetText("Building Combined Model");
  std::vector<OoModelTerm> parts;
  parts.reserve(model.terms.size());
  for (const OoModelTerm& term : model.terms) {
    // Stepped before the continue statements, so dropped terms count towards the total as well.
    progress.Step();
    OoModelTerm copy(term);
    if (!copy.IsIntercept()) {
      copy.ClearFactors(mask);
      if (noSlack && copy.IsIntercept()) continue;
    }
    if (copy.GetMonomialCount() == 2 && copy.GetDegree() < 3) {
      copy = copy.GetFirstMonomialTerm();
      if (noSlack && copy.GetDegree() > 1) continue;
    }
    parts.push_back(std::move(copy));
  }
  OoUserModel result = FirstOfEqualTerms(std::move(parts));
  if (result.IsEmpty())
    result = InterceptModel();
  else
    result.SortTerms();
  return result;
}

OoUserModel BuildDefaultModel(const OoFactorKinds& kinds, int slack) {
  const int n = kinds.GetCount();
  int q = 0;
  int numeric = 0;
  for (int kind : kinds.GetKinds()) {
    q += IsMixtureType(kind) ? 1 : 0;
    numeric += kind == kFactorNumeric ? 1 : 0;
  }

  // Ten components alone start at order 3, 14 at order 2 and 31 at order 1. With process factors
  // present, 9 factors in total start at 3 and 10 at 2.
  int k;
  if (q == n)
    k = q <= 9 ? 4 : q <= 13 ? 3 : q <= 30 ? 2 : 1;
  else
    k = n <= 9 ? 3 : n <= 30 ? 2 : 1;

  // BuildStandardModel gets the component count but no held flags, so terms of held components are
  // stripped afterwards. The indices fit because the components are the leading factors.
  OoUserModel mixture = BuildStandardModel(2, k, q, slack);
  for (int i = 0; i < n; ++i)
    if (kinds.IsHeld(i)) mixture.RemoveTermsWithFactor(i);

  OoUserModel process;
  if (q < n) {
    if (numeric == 0) {
      process = GenerateOrderModel(kinds, 0, k);
    } else {
      process = GenerateOrderModel(kinds, 1, k);
      if (kinds.HasCategoric()) process = BuildCombinedModelByOrder(process, GenerateOrderModel(kinds, 0, k), k);
    }
  }

  // Widened to 64 bits before multiplying, since the product of the two counts can exceed an int.
  // Both models are read by reference, so each test sees the truncated sizes. A pure mixture
  // leaves process empty, which gives 0 and keeps the order.
  auto product = [&] {
    return static_cast<std::int64_t>(mixture.terms.size()) * static_cast<std::int64_t>(process.terms.size());
  };
  // Lowering ends at the mean at the latest: both parts then hold at most the intercept.
  while (product() >= kMaxCombinedTerms + 1 && k > 0) {
    k = k == 2 ? -2 : k == -2 ? 1 : k - 1;
    mixture.TruncateToOrder(k, false);
    process.TruncateToOrder(k, false);
  }

  if (q >= n) return mixture;
  return BuildCombinedModel(mixture, process, 6);
}

void AppendOrderedModel(std::vector<OoOrderedModel>& sequence, const OoUserModel& model, int order,
                        const OoFactorKinds& kinds) {
  sequence.emplace_back(model, order);
  // Bound after emplace_back, which may move the vector's elements and would leave an earlier
  // reference dangling.
  OoUserModel& appended = sequence.back().model;
  for (int i = 0; i < kinds.GetCount(); ++i)
    if (kinds.IsHeld(i)) appended.RemoveTermsWithFactor(i);
}

// Order codes and one-line descriptions of models: which standard model a
// term list is, whether it lacks terms of that model (reduced) or holds more
// (extra terms), and the text shown for it.
#include "model/functions/OoUserModel.h"

#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/TermCounts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// An empty list counts as all flagged, since all_of is true on no elements. DescribeMixturePart
// and ClassifyOrderDetailed rely on this: a mixture without component groups takes their
// single-mixture path, not the per-group one.
bool AllGroupsFlagged(const std::vector<OoMixtureGroup>& groups) {
  return std::all_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
}

// GetOrderCode and GetDescription subtract this from the component count, so 4 components with one
// flagged group count as 3.
int FlaggedGroupCount(const std::vector<OoMixtureGroup>& groups) {
  return static_cast<int>(
      std::count_if(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; }));
}

// Component groups exist and not all of them are flagged.
bool HasFreeGroups(const OoAnalysisTraits& traits) {
  const auto& groups = traits.GetComponentGroups();
  // The empty check is needed because AllGroupsFlagged is true for no groups, and a plain mixture
  // must not be treated as grouped.
  return !groups.empty() && !AllGroupsFlagged(groups);
}

// At degree 2 this separates the full quadratic (code 2) from the model of cross products alone
// (code -2): A, B, AB gives false, and adding A^2 gives true. A model without terms gives false.
bool AnyExponentAbove1(const OoUserModel& model) {
  return std::any_of(model.terms.begin(), model.terms.end(),
                     [](const OoModelTerm& t) { return t.GetMaxExponent() > 1; });
}

// Some monomial of the term holds the non-zero exponent.
bool HasExponent(const OoModelTerm& term, short exponent) {
  for (const OoTerm& m : term.GetMonomials()) {
    bool found = false;
    // The visitor cannot stop early, so the flag accumulates over the exponents of one monomial.
    // The early exit comes between monomials.
    m.ForEachNonZeroExponent([&found, exponent](std::size_t, short e) { found = found || e == exponent; });
    if (found) return true;
  }
  return false;
}

// Degree 2 of a mixture: squares only -1 (Linear+Squared), squares beside
// cross products -2 (Partial Quadratic), no square 2 (Quadratic).
int SquareScan(const OoUserModel& model) {
  bool square = false;
  bool cross = false;
  for (const OoModelTerm& t : model.terms) {
    // Constant and linear terms say nothing about the kind of degree 2 model and are passed over.
    // Among the rest, A^2 alone gives -1, A^2 with AB gives -2, and AB alone gives 2.
    if (t.GetDegree() < 2) continue;
    if (HasExponent(t, 2))
      square = true;
    else
      cross = true;
  }
  if (!square) return 2;
  return cross ? -2 : -1;
}

// Degree 3 of a mixture: the first term with an exponent above 1 decides.
int FirstTermRule(const OoUserModel& model) {
  // The result depends on term order, because the scan stops at the first power. ABC with only
  // linear and two-factor terms gives -3, a first power like A^2 B gives 3, and a first power like
  // A^3 gives 99.
  for (const OoModelTerm& t : model.terms) {
    const short e = t.GetMaxExponent();
    if (e <= 1) continue;
    return e == 2 ? 3 : kOrderModified;
  }
  return -3;
}

// Degree 4 of a mixture: an exponent of 3 among the quartic terms makes the
// full quartic; exponents of 2 at most the special quartic.
int Degree4Scan(const OoUserModel& model) {
  short largest = 0;
  for (const OoModelTerm& t : model.terms) {
    // Lower-degree terms are left out so that a cubic power cannot influence the choice. A^2 BC
    // alone gives -4, while a term holding A^3 B gives 4 at once. With ABCD as the only quartic
    // term the largest exponent is 1, which also gives 4.
    if (t.GetDegree() != 4) continue;
    largest = std::max(largest, t.GetMaxExponent());
    if (largest >= 3) return 4;
  }
  return largest == 2 ? -4 : 4;
}

std::string OrderText(int degree) { return "Order " + std::to_string(degree); }

// The label of id, or fallback when the list has no such id.
std::string LabelOr(const OoChoiceList& list, int id, const std::string& fallback) {
  // This looks up by id, whereas IdAtOr99 takes a position in the list. The two are not
  // interchangeable, since ids may be negative order codes.
  const int index = list.IndexOfId(id);
  return index < 0 ? fallback : list.LabelAt(index);
}

// The id at index, or 99 past the end of the list.
int IdAtOr99(const OoChoiceList& list, int index) {
  return index >= 0 && index < list.Count() ? list.IdAt(index) : kOrderModified;
}

// The process part of the traits' design model cut to order d.
int DesignProcessPartSize(const OoAnalysisTraits& traits, const OoFactorKinds& kinds, int d, int code) {
  const OoUserModel* design = traits.GetDesignModel();
  if (design == nullptr) return 0;
  // The cuts are made on a copy, so the design model held by the traits stays as it is. Without a
  // design model the result is 0, and no model can then count as reduced against it.
  OoUserModel model = *design;
  model.TruncateToOrder(d, false);
  // A second cut is needed only when the order code differs from the degree, as the first one has
  // already applied d.
  if (code != d) model.TruncateToOrder(code, false);
  return ExtractModelPart(kinds, 1, model, -1).GetTermCount();
}

std::string DescribeFactorialModel(const OoUserModel& model, const OoAnalysisTraits& traits) {
  const OoFactorKinds kinds = traits.GetFactorKinds();
  const int size = model.GetTermCount();
  const int d = model.GetMaxDegree(true);
  OoChoiceList list;
  GetModelOrderNames(list, traits, 0);
  // The degree serves as a position in the list here, capped at the highest order of the traits.
  const std::string text = list.LabelAt(std::min(traits.GetMaxModelOrder(), d));
  bool reduced = false;
  // Without mixture components the full model's size follows from a formula. With them, the
  // yardstick is the process part of the design model, cut to the same degree.
  if (traits.CountMixtureComponents(false) == 0) {
    const int expected =
        d == 0 ? 1 : FactorialTermCount(d, traits.CountNumericFactors(false) + traits.CountCategoricFactors(false));
    reduced = size < expected;
  } else {
    reduced = size < DesignProcessPartSize(traits, kinds, d, d);
  }
  return reduced ? "Reduced " + text : text;
}

// The description of a mixture or combined model as its parts add to it:
// the text, whether terms are missing (reduced) or added (extra), and the
// mixture part's order code and term count.
struct ModelDescription {
  std::string text;
  bool reduced = false;
  bool extra = false;
  // Signed order code, or the plain degree when the part matches no standard order.
  // DescribeProcessPart uses its absolute value.
  int mixtureCode = 0;
  int mixtureTerms = 1;
};

// Must run before DescribeProcessPart, which appends to the text and reads the mixture code and
// term count set here.
void DescribeMixturePart(const OoUserModel& model, const OoAnalysisTraits& traits, bool withProcess,
                         ModelDescription& description) {
  const OoFactorKinds kinds = traits.GetFactorKinds();
  const auto& groups = traits.GetComponentGroups();
  OoUserModel part;
  // Without process factors the whole model is the mixture part. Otherwise the part is extracted,
  // per group when component groups exist.
  if (!withProcess)
    part = model;
  else if (groups.empty())
    part = ExtractModelPart(kinds, 0, model, traits.GetSlackComponent());
  else
    part = ExtractGroupsModelPart(kinds, 0, model, groups);
  description.mixtureTerms = part.GetTermCount();

  if (!AllGroupsFlagged(groups)) {
    description.mixtureCode = GroupsOrderDescription(part, description.text, traits, description.reduced);
    return;
  }
  // A combined model with only process terms has an empty mixture part. It is treated as a mean of
  // one term, so that the product of part sizes in DescribeProcessPart equals the process part's
  // size and not 0.
  if (description.mixtureTerms == 0 && withProcess) {
    description.text = "Mean";
    description.mixtureCode = 0;
    description.mixtureTerms = 1;
    return;
  }
  const int code = part.ClassifyOrderDetailed(traits, 0, description.reduced, description.extra);
  const int partDegree = part.GetMaxDegree(true);
  // Code 99 would push the sum of orders in DescribeProcessPart past 6 and mark the model reduced,
  // so the degree takes its place.
  if (code == kOrderModified) {
    description.text = OrderText(partDegree);
    description.mixtureCode = partDegree;
  } else {
    OoChoiceList labels;
    GetModelOrderNames(labels, traits, 14);
    description.text = LabelOr(labels, code, OrderText(partDegree));
    description.mixtureCode = code;
  }
}

void DescribeProcessPart(const OoUserModel& model, const OoAnalysisTraits& traits, bool withMixture,
                         ModelDescription& description) {
  const int d = model.GetMaxDegree(true);
  // Both flags need a starting value, because ClassifyOrderDetailed returns without writing them
  // when the model has inverse terms.
  bool r = false;
  bool x = false;
  if (!withMixture) {
    const int code = model.ClassifyOrderDetailed(traits, 1, r, x);
    OoChoiceList labels;
    GetModelOrderNames(labels, traits, 0);
    description.text += LabelOr(labels, code, OrderText(d));
  } else {
    const OoUserModel processPart = ExtractModelPart(traits.GetFactorKinds(), 1, model, -1);
    const int code = processPart.ClassifyOrderDetailed(traits, 1, r, x);
    int t = 0;
    // Besides 99, this catches -99, the code of an empty process part.
    if (std::abs(code) > 6 || code == kOrderModified) {
      description.text += OrderText(d);
      t = processPart.GetMaxDegree(true);
    } else {
      OoChoiceList labels;
      if (traits.HasCategoricProcessOnly())
        GetFactorialOrderNames(labels, traits, false);
      else
        GetPolynomialOrderNames(labels, traits, false);
      description.text += LabelOr(labels, code, OrderText(d));
      t = code;
    }
    // Even when both parts are complete, their crossing may not be. A process part of 3 terms and
    // a mixture part of 3 terms ask for 9, so a model of 8 is reduced. Part orders that add up to
    // more than 6 also count as reduced. The product is formed in 64 bits so that it cannot
    // overflow an int.
    if (!description.reduced && !r)
      description.reduced = std::abs(t) + std::abs(description.mixtureCode) > 6 ||
                            static_cast<long long>(model.GetTermCount()) <
                                static_cast<long long>(processPart.GetTermCount()) * description.mixtureTerms;
  }
  description.reduced = description.reduced || r;
  description.extra = description.extra || x;
}

}  // namespace

// ====================================================================== order codes

int OoUserModel::GetOrderCode(const OoAnalysisTraits& traits) const {
  // The order of the two checks matters to callers: an empty model gives -99, and 99 is left for
  // models that have terms but no standard order.
  if (IsEmpty()) return kOrderEmpty;
  if (HasInverseTerms()) return kOrderModified;
  const int d = GetMaxDegree(true);

  if (traits.IsFactorial()) {
    OoChoiceList list;
    GetModelOrderNames(list, traits, 0);
    // Degrees above the highest order are capped to it, and a position past the end of the list
    // gives 99.
    return IdAtOr99(list, std::min(d, traits.GetMaxModelOrder()));
  }

  const int c = traits.CountMixtureComponents(false);
  const int g = FlaggedGroupCount(traits.GetComponentGroups());
  const bool slack = traits.GetSlackComponent() != -1;
  const bool freeGroups = HasFreeGroups(traits);
  switch (d) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      // Process factors, or more than two net components under a slack or free-group model, leave
      // only the choice between 2 and -2. The squares-only code -1 comes from SquareScan alone,
      // which is reached for an ordinary mixture.
      if (traits.CountProcessFactors(false) > 0 || ((slack || freeGroups) && c - g > 2))
        return AnyExponentAbove1(*this) ? 2 : -2;
      if (c - g == 0 || slack || freeGroups) return 2;
      return SquareScan(*this);
    case 3:
      // The special cubic is told apart by products of three different components, so with fewer
      // than three the code is simply 3.
      if (c - g < 3 || slack || freeGroups) return 3;
      return FirstTermRule(*this);
    case 4:
      if (c - g < 3 || slack || freeGroups) return 4;
      return Degree4Scan(*this);
    case 5:
      return 5;
    case 6:
      return 6;
    default:
      return kOrderModified;
  }
}

// Classifies a part the caller has usually extracted already: a is 0 for the mixture part and 1
// for the process part. Unlike GetOrderCode, it uses the component count without subtracting
// flagged groups.
int OoUserModel::ClassifyOrder(const OoAnalysisTraits& traits, int a) const {
  if (IsEmpty()) return kOrderEmpty;
  if (HasInverseTerms()) return kOrderModified;
  int d = GetMaxDegree(true);

  if (traits.IsFactorial() || (a == 1 && traits.HasCategoricProcessOnly())) {
    // In a design that also has mixture components, the degree is measured on the process part
    // alone, so that component powers do not raise the factorial order.
    if (traits.CountMixtureComponents(false) > 0) {
      const OoUserModel part = ExtractModelPart(traits.GetFactorKinds(), 1, *this, -1);
      d = part.IsEmpty() ? 0 : part.GetMaxDegree(true);
    }
    OoChoiceList list;
    GetFactorialOrderNames(list, traits, false);
    // A degree that is no id of the list is returned as the code itself. Otherwise d is used as a
    // position.
    if (!list.HasId(d)) return d;
    return IdAtOr99(list, d);
  }

  const int c = traits.CountMixtureComponents(false);
  const bool slack = traits.GetSlackComponent() != -1;
  switch (d) {
    case 0:
      return 0;
    case 1:
      return 1;
    case 2:
      if (a == 1 || (a == 0 && slack && c > 2)) return AnyExponentAbove1(*this) ? 2 : -2;
      if (a != 0 || slack) return 2;
      return SquareScan(*this);
    case 3:
      if (c < 3 || slack || a == 1) return 3;
      return FirstTermRule(*this);
    case 4:
      if (c < 3 || slack || a != 0 || HasFreeGroups(traits)) return 4;
      return Degree4Scan(*this);
    case 5:
      return 5;
    case 6:
      return 6;
    default:
      return kOrderModified;
  }
}

// Finds the order code of part a and compares its size with the standard model of that order. With
// inverse terms it returns 99 before touching reduced or extra, so callers must initialise both.
int OoUserModel::ClassifyOrderDetailed(const OoAnalysisTraits& traits, int a, bool& reduced, bool& extra) const {
  if (HasInverseTerms()) return kOrderModified;
  extra = false;
  const OoFactorKinds kinds = traits.GetFactorKinds();
  const int size = GetTermCount();

  if (traits.IsFactorial()) {
    const int code = GetOrderCode(traits);
    int expected = 0;
    if (traits.CountMixtureComponents(false) == 0)
      expected =
          code == 0 ? 1
                    : FactorialTermCount(code, traits.CountCategoricFactors(false) + traits.CountNumericFactors(false));
    else
      expected = DesignProcessPartSize(traits, kinds, GetMaxDegree(true), code);
    reduced = size < expected;
    extra = expected < size;
    return code;
  }

  // Must be cleared before the group branch below, because GroupsOrderDescription only ORs into
  // it.
  reduced = false;
  const auto& groups = traits.GetComponentGroups();
  const OoUserModel part = (a != 0 || groups.empty()) ? ExtractModelPart(kinds, a, *this, traits.GetSlackComponent())
                                                      : ExtractGroupsModelPart(kinds, 0, *this, groups);
  int code = 0;
  if (a != 0 || AllGroupsFlagged(groups)) {
    code = part.ClassifyOrder(traits, a);
  } else {
    std::string ignored;
    code = GroupsOrderDescription(part, ignored, traits, reduced);
  }

  // One part is classified per call, so at least one of these two codes is 0.
  const int mixtureCode = a == 0 ? code : 0;
  int processCode = a == 0 ? 0 : code;
  // The term count is taken for the full cubic or quartic. The returned code keeps its sign.
  if (processCode == -3) processCode = 3;
  if (processCode == -4) processCode = 4;

  if (code == kOrderModified) return kOrderModified;
  // No standard model is counted beyond order 6. An empty part, with code -99, also ends here and
  // is reported as reduced.
  if (std::abs(mixtureCode) + std::abs(processCode) > 6) {
    reduced = true;
    return code;
  }

  const int mixtureCount = traits.StandardTermCount(mixtureCode, 0, traits.CountMixtureComponents(false), 0, 0);
  int processCount = 1;
  if (processCode != 0) {
    if (traits.CountCategoricFactors(false) == 0) {
      processCount = PolynomialTermCount(processCode, traits.CountProcessFactors(false));
    } else {
      // With categoric factors present the count comes from building the model: the numeric and
      // categoric models of the order are combined and their terms counted. If one kind has no
      // free factor, GenerateOrderModel supplies the intercept alone for it.
      const OoUserModel numeric = GenerateOrderModel(kinds, 1, processCode);
      const OoUserModel categoric = GenerateOrderModel(kinds, 0, processCode);
      processCount = BuildCombinedModelByOrder(numeric, categoric, processCode).GetTermCount();
    }
  }
  const long long expected = static_cast<long long>(mixtureCount) * processCount;

  // User-added terms of the design model that the part holds, of the order's
  // degree, come on top of the standard count, so that they cannot make up
  // for missing standard terms.
  long long allowance = 0;
  if (!UserAddedTerms().empty()) {
    const OoUserModel* design = traits.GetDesignModel();
    if (design != nullptr && design->IntersectsCombinedModel()) {
      for (const OoModelTerm& t : design->terms) {
        if (!IsInCombinedModel(t) || !part.Contains(t)) continue;
        const int degree = t.GetDegree();
        if (degree == std::abs(mixtureCode) || degree == std::abs(processCode)) ++allowance;
      }
    }
  }
  const long long partSize = part.GetTermCount();
  // The allowance raises only the lower bound. With 6 expected and 1 allowed, a part of 6 terms is
  // reduced, since one of them is user-added. A part of 7 is not reduced but has extra terms. With
  // an allowance of 2, a part of 7 is both.
  reduced = reduced || partSize < expected + allowance;
  extra = partSize > expected;
  return code;
}

// Classifies one component group by itself. For a missing or flagged group it returns 99 and
// leaves reduced unchanged.
int OoUserModel::GetGroupOrderCode(const OoAnalysisTraits& traits, int group, bool& reduced) const {
  const auto& groups = traits.GetComponentGroups();
  if (groups.empty() || group < 0 || group >= static_cast<int>(groups.size())) return kOrderModified;
  const OoMixtureGroup& g = groups[static_cast<std::size_t>(group)];
  if (g.totalIsFactor) return kOrderModified;

  const OoFactorKinds kinds = traits.GetFactorKinds();
  // Mixture kinds start at 2, so group 0 maps to kind 2 and group 1 to kind 3.
  const OoUserModel part = g.modelOrder != 0 ? ExtractGroupModelPart(kinds, false, *this, g, group)
                                             : GenerateOrderModel(kinds, group + 2, 0);
  const std::unique_ptr<OoAnalysisTraits> sub = GroupMixtureTraits(traits, g, group);
  const int code = part.ClassifyOrder(*sub, 0);
  // No term count is below -1, so a group past the second can be marked reduced only at code 0.
  int expected = -1;
  if (code == 0)
    expected = 1;
  else if (group <= 1)
    expected = FamilyTermCount(code, 2, sub->CountMixtureComponents(false), 0, 0);
  reduced = part.GetTermCount() < expected;
  if (code == kOrderModified) return part.IsEmpty() ? 0 : part.GetMaxDegree(true);
  return code;
}

// Joins the labels of the unflagged groups with " x " and returns the code of largest absolute
// value. The text is replaced, but reduced is only ever raised, so the caller sets its starting
// value.
int GroupsOrderDescription(const OoUserModel& model, std::string& text, const OoAnalysisTraits& traits, bool& reduced) {
  OoChoiceList labels;
  GetModelOrderNames(labels, traits, 14);
  text.clear();
  int largest = 0;
  bool first = true;
  const auto& groups = traits.GetComponentGroups();
  for (int j = 0; j < static_cast<int>(groups.size()); ++j) {
    if (groups[static_cast<std::size_t>(j)].totalIsFactor) continue;
    bool r = false;
    const int code = model.GetGroupOrderCode(traits, j, r);
    reduced |= r;
    if (!first) text += " x ";
    first = false;
    text += LabelOr(labels, code, "Mean");
    // The comparison is strict, so the first group wins a tie: codes -2 and then 2 return -2.
    if (std::abs(code) > std::abs(largest)) largest = code;
  }
  return largest;
}

// ====================================================================== description

std::string OoUserModel::GetDescription(const OoAnalysisTraits& traits) const {
  if (IsEmpty()) return "No model chosen";

  if (IntersectsCombinedModel()) {
    // The terms that are not user-added are described by a recursive call. If none remain, the
    // result reads "(No model chosen + User Added Terms)".
    OoUserModel rest;
    for (const OoModelTerm& t : terms)
      if (!IsInCombinedModel(t) && !rest.Contains(t)) rest.terms.push_back(t);
    rest.SortTerms();
    return "(" + rest.GetDescription(traits) + " + User Added Terms)";
  }
  if (traits.IsFactorial()) return DescribeFactorialModel(*this, traits);

  const int p = traits.CountProcessFactors(false);
  // When each component is offset by a flagged group, q is 0 and the model is described by its
  // process part alone.
  const int q = traits.CountMixtureComponents(false) - FlaggedGroupCount(traits.GetComponentGroups());
  ModelDescription description;
  if (q > 0) {
    DescribeMixturePart(*this, traits, p > 0, description);
    if (p > 0) description.text += " x ";
  }
  if (p > 0) DescribeProcessPart(*this, traits, q > 0, description);

  std::string& text = description.text;
  if (HasInverseTerms()) text = "(" + text + " + InverseTerms)";
  // Both flags can be set at once, and missing terms then take precedence over extra ones in the
  // text.
  if (description.reduced) return "Reduced " + text;
  if (description.extra) return text + " + Extra Terms";
  return text;
}

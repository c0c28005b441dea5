/*
 * Holds the editing state for one model: the candidate terms in master, the chosen ones in
 * selected, a second list, a forced list, and order codes that sum up the selection. Term edits
 * change the lists and then call Touch, which sets modified and refreshes the status text. Order,
 * kind and slack setters record the new code, rebuild master where needed, take the mixture or
 * process part that is to stay, and combine it with a new part. After that come forced terms, the
 * second list and the maxOrder cap, and UpdateOrderCodes classifies the result again. The order
 * codes and master must agree, because a part at order 0 has its factors cut from the candidates
 * and needs RebuildMaster to return. The choice-list methods at the end change no state and offer
 * orders according to factor counts and candidate degrees.
 */
#include "model/space/OoModelEditData.h"

#include "factors/response/OoStepwiseChoices.h"
#include "factors/vocabulary/ChoiceVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StatusText.h"
#include "model/terms/CombinedModels.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/OoFactorKinds.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/TermCounts.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// These purposes may keep the kOrderDesignModel entry in their choice lists, provided the design
// reference has terms. For other purposes the entry is removed.
bool IsPurposeWithDesignModel(int purpose) { return purpose == 1 || purpose == 2 || purpose == 4 || purpose == 7; }

void RemoveIds(OoChoiceList& list, std::initializer_list<int> ids) {
  // Removal repeats until the list reports nothing more to remove, so an id that is listed twice
  // disappears completely.
  for (int id : ids)
    while (list.RemoveId(id)) {
    }
}

// Every group with its flag set is modelled within the common mixture.
bool AllGroupsFixed(const std::vector<OoMixtureGroup>& groups) {
  // An empty list also gives true, so callers that need real groups test empty() as well.
  return std::all_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return g.totalIsFactor; });
}

// The intercept removed from a model.
void RemoveIntercept(OoUserModel& model) { model.RemoveTerm(OoModelTerm::OfKind(kTermIntercept)); }

// The x_i x_j x_k terms: degree 3, no exponent above 1.
void RemoveCubicProducts(OoUserModel& model) {
  // remove_if keeps the remaining terms in their order, so a sorted model stays sorted and needs
  // no new sort.
  model.terms.erase(std::remove_if(model.terms.begin(), model.terms.end(),
                                   [](const OoModelTerm& t) { return t.GetDegree() == 3 && t.GetMaxExponent() == 1; }),
                    model.terms.end());
}

// The model without its user-added terms.
OoUserModel WithoutUserAdded(const OoUserModel& model) {
  // Works on a copy, so the model passed in keeps its user-added terms.
  OoUserModel out = model;
  out.terms.erase(
      std::remove_if(out.terms.begin(), out.terms.end(), [](const OoModelTerm& t) { return IsInCombinedModel(t); }),
      out.terms.end());
  return out;
}

// The letter text of factor i.
std::string LetterOf(int i) { return FactorLetterToString(FactorLetterFromIndex(i)); }

}  // namespace

// ====================================================================== construction

OoModelEditData::OoModelEditData(const OoUserModel& current, const OoUserModel& masterTerms,
                                 const OoUserModel* designRef, int owner, const OoModelSpace& givenSpace,
                                 OoAnalysisTraits* givenTraits, bool flag)
    : ModelSelector(current, masterTerms, OoUserModel()),
      purpose(owner),
      space(std::make_unique<OoModelSpace>(givenSpace)),
      ownerFlag(flag),
      designModelRef(designRef),
      traits(givenTraits) {
  // Without traits the designModel member stays as it was default-built, and ResetToDesignModel
  // then copies that into the selection.
  if (traits != nullptr) traits->GetDesignModel(designModel);

  // Must exist before ResetAlphas runs, which writes both alphas through this pointer.
  selection = std::make_unique<OoStepwiseChoices>();
  selection->method = OoStepwiseChoices::kManual;
  selection->criterion = OoStepwiseChoices::kAICc;
  ResetAlphas();

  // This count bounds the factor indices used throughout, held factors included. The other count
  // is what TrimMaster compares with the active mixture components.
  factorCount = space->GetFactorCount(true);
  activeFactorCount = space->GetFactorCount(false);
  defaultCoding = factorCount > 0 ? space->GetFactor(0).GetDefaultCoding() : kCodingCoded;
  const int components = space->CountMixtureComponents(true);
  isMixture = components > 0;
  hasProcessFactors = components < factorCount;
  // The start value differs from the coding about to be set, since SetMixtureCoding returns early
  // on an equal value. It also returns early unless isMixture is set, so that line has to come
  // first.
  mixtureCoding = -2;
  if (isMixture) SetMixtureCoding(defaultCoding);

  estimationMethod = 0;
  // 5 stands for no single stratum: the reset and clear methods then act on the whole selection
  // instead of looking terms up in effectTerms.
  groupFilter = 5;
  varianceRatio = GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio);
  BuildFactorLabels(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowFullFactorNames));

  isFactorial = traits != nullptr && traits->IsFactorial();
  modelKind = traits != nullptr ? traits->GetModelKind() : kModelKindPolynomial;
  coxActive = modelKind == kModelKindCox;

  const bool groups = traits != nullptr && traits->HasComponentGroups();
  // For the two base-model purposes, a mixture with process factors or component groups is capped
  // at the degree its candidates reach, at most kOrderHighest. Other cases get 99 as the cap.
  if ((purpose == kEditOptimalBaseModel || purpose == kEditDesignBaseModel) && isMixture &&
      (hasProcessFactors || groups))
    maxOrder = std::min<int>(master.GetMaxDegree(true), kOrderHighest);
  else
    maxOrder = 99;

  // The three vectors run parallel to the component groups of the traits: entry j in each belongs
  // to group j. Fixed groups have entries too, so indices never need translating.
  if (traits != nullptr) {
    const auto& list = traits->GetComponentGroups();
    for (std::size_t j = 0; j < list.size(); ++j) {
      groupIds.push_back(static_cast<std::int32_t>(j));
      groupOrders.push_back(list[j].modelOrder);
      groupEqualityComponents.push_back(list[j].majorComponent);
    }
  }
  // Runs after the group vectors are filled, because it may overwrite groupOrders. The search for
  // a zero group has to see those fresh codes, and master is then cut to match them.
  UpdateOrderCodes();
  const bool zeroGroup = std::find(groupOrders.begin(), groupOrders.end(), 0) != groupOrders.end();
  if (mixtureOrder == 0 || zeroGroup) ResetMasterGroups();
  UpdateStatus();
}

// The term count was written to a status text that outlives this object, so the idle text is put
// back.
OoModelEditData::~OoModelEditData() { SetStatusText(kIdleStatusTextId); }

// Common end of an edit. Call it after the lists have changed, because the status text takes its
// count from selected at that moment.
void OoModelEditData::Touch() {
  modified = true;
  UpdateStatus();
}

void OoModelEditData::UpdateStatus() const {
  // The longest int has 11 characters and the fixed text 15, so 64 bytes hold any count.
  char text[64];
  std::snprintf(text, sizeof text, "%d terms selected", selected.GetTermCount());
  SetStatusText(std::string(text));
}

// A label is the factor letter, or the letter, a hyphen and the name. RemoveGroupLabels finds
// labels by exactly this form, so both must change together. The flag is remembered for
// RebuildMaster, which builds the labels anew.
void OoModelEditData::BuildFactorLabels(bool withNames) {
  labelsWithNames = withNames;
  factorLabels.clear();
  for (int i = 0; i < factorCount; ++i) {
    std::string label = LetterOf(i);
    if (withNames && !space->GetFactor(i).name.empty()) label += "-" + space->GetFactor(i).name;
    factorLabels.push_back(label);
  }
}

// ====================================================================== term edits

void OoModelEditData::ToggleMasterTerm(int i) {
  // An index outside the candidates is ignored and does not mark the model as modified.
  if (i < 0 || i >= master.GetTermCount()) return;
  const OoModelTerm term = master.GetTerm(i);
  // Read before the base class toggles the term, since membership is different afterwards. A term
  // that was selected is now leaving and must leave the forced list too, or InsertForcedTerms
  // would bring it back.
  const bool wasSelected = selected.Contains(term);
  ModelSelector::ToggleMasterTerm(i);
  if (wasSelected) forced.RemoveTerm(term);
  Touch();
}

// Makes no check for a slack component, for duplicates or for membership in master. AddTermChecked
// is the entry that does this.
void OoModelEditData::AddTerm(const OoModelTerm& term) {
  selected.InsertSorted(term);
  Touch();
}

void OoModelEditData::AddTermSummed(const OoModelTerm& term) {
  selected.AddTerm(term, false);
  Touch();
}

void OoModelEditData::RemoveTerm(const OoModelTerm& term) {
  selected.RemoveTerm(term);
  Touch();
}

// Returns false only for a term that uses the slack component. True means the term is now in both
// master and selected, even when it was there before and nothing changed.
bool OoModelEditData::AddTermChecked(const OoModelTerm& term) {
  // -1 means no slack component, which is also the value used when there are no traits.
  const int slack = traits != nullptr ? traits->GetSlackComponent() : -1;
  if (slack >= 0 && term.UsesFactor(slack)) {
    QueueMessage(kMsgTermHasSlack, TermKindName(term), LetterOf(slack));
    ShowQueuedError();
    return false;
  }
  if (term.HasInverseFactor() && !master.HasInverseTerms()) {
    QueueMessage(kMsgInversePowersInActual);
    ShowQueuedError();
  }
  // A term new to the candidates joins them and, unless the user-added set
  // holds it already, that set; a candidate of the standard model stays out
  // of the user-added set.
  bool changed = false;
  if (!master.Contains(term)) {
    master.InsertSorted(term);
    if (!term.IsIntercept() && !IsInCombinedModel(term)) UserAddedTerms().insert(term);
    changed = true;
  }
  if (!selected.Contains(term)) {
    selected.InsertSorted(term);
    changed = true;
  }
  // Nothing was inserted, so modified stays as it was.
  if (!changed) return true;
  Touch();
  return true;
}

// Forcing does not select the term at once. It enters the selection later, through ResetToForced,
// InsertForcedTerms or a switch to the manual method.
void OoModelEditData::ForceTerm(const OoModelTerm& term) {
  if (!forced.Contains(term)) forced.InsertSorted(term);
  Touch();
}

void OoModelEditData::UnforceTerm(const OoModelTerm& term) {
  forced.RemoveTerm(term);
  Touch();
}

void OoModelEditData::AddToSecondList(const OoModelTerm& term) {
  if (!secondList.Contains(term)) secondList.InsertSorted(term);
  // After a hand edit the list no longer stands for a plain order, so its code becomes
  // kOrderModified.
  secondOrder = kOrderModified;
  Touch();
}

// Neither sets modified nor refreshes the status, which suits adding many terms in a row.
// SortSecondList can close such a run, as it sorts and calls Touch.
void OoModelEditData::AddToSecondListQuiet(const OoModelTerm& term) {
  secondList.AddTerm(term, false);
  secondOrder = kOrderModified;
}

void OoModelEditData::RemoveFromSecondList(const OoModelTerm& term) {
  secondList.RemoveTerm(term);
  secondOrder = kOrderModified;
  Touch();
}

void OoModelEditData::SortSecondList() {
  secondList.SortTerms();
  Touch();
}

void OoModelEditData::SortSelected() {
  selected.SortTerms();
  Touch();
}

void OoModelEditData::ReplaceReferenceTerm(const OoModelTerm& newTerm, const OoModelTerm& oldTerm) {
  reference.AddTerm(newTerm, false);
  // When both terms are equal the removal is skipped, as it would take out the term just added.
  if (!(newTerm == oldTerm)) reference.RemoveTerm(oldTerm);
  Touch();
}

// The result compares term counts, not contents: going from 8 terms to 6 gives true, while 6 terms
// replaced by 6 others give false.
bool OoModelEditData::ResetToDesignModel() {
  const int before = selected.GetTermCount();
  selected = designModel;
  Touch();
  return selected.GetTermCount() != before;
}

bool OoModelEditData::ResetToDesignModelForGroup() {
  // With no stratum chosen, or no map from terms to strata, the whole selection is reset.
  if (groupFilter == 5 || effectTerms.empty()) return ResetToDesignModel();
  const int before = selected.GetTermCount();
  selected.terms.erase(std::remove_if(selected.terms.begin(), selected.terms.end(),
                                      [this](const OoModelTerm& t) {
                                        // Takes out terms of the filtered stratum that the design
                                        // model lacks. Terms missing from the map stay, and design
                                        // terms that are not selected are not added here.
                                        const auto it = effectTerms.find(t);
                                        return it != effectTerms.end() && it->second == groupFilter &&
                                               !designModel.Contains(t);
                                      }),
                       selected.terms.end());
  Touch();
  return selected.GetTermCount() != before;
}

void OoModelEditData::ResetToForced() {
  // The new selection is the forced terms plus those selected terms that the design reference also
  // holds. The additions are not placed in order, hence the sort before the copy to selected.
  OoUserModel kept = forced;
  for (const OoModelTerm& term : selected.terms)
    if (DesignRefHasTerms() && designModelRef->Contains(term) && !kept.Contains(term)) kept.AddTerm(term);
  kept.SortTerms();
  selected = kept;
  Touch();
}

void OoModelEditData::ClearStratumSelection(int stratum) {
  selected.terms.erase(std::remove_if(selected.terms.begin(), selected.terms.end(),
                                      [this, stratum](const OoModelTerm& t) {
                                        // Forced and design-reference terms are spared before the
                                        // stratum is looked at, so they survive even stratum 5,
                                        // which clears everything else. With one stratum given, a
                                        // term missing from the map stays.
                                        if (forced.Contains(t)) return false;
                                        if (DesignRefHasTerms() && designModelRef->Contains(t)) return false;
                                        if (stratum == 5 || effectTerms.empty()) return true;
                                        const auto it = effectTerms.find(t);
                                        return it != effectTerms.end() && it->second == stratum;
                                      }),
                       selected.terms.end());
  Touch();
}

// Lowers the candidate degree to what the component groups can reach. Candidates above the limit
// stay if they are selected or user-added, so the selection never loses its backing in master
// here.
void OoModelEditData::TrimMaster() {
  if (traits == nullptr || isFactorial) return;
  const auto& groups = traits->GetComponentGroups();
  int top = kOrderHighest;
  if (!groups.empty() && !AllGroupsFixed(groups)) {
    const int freeGroups = static_cast<int>(
        std::count_if(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
    // Each free group contributes up to degree 3, and active factors outside the mixture add 3
    // more. Two free groups with process factors give 2 * 3 + 3 = 9.
    top = 3 * freeGroups;
    if (space->CountMixtureComponents(false) != activeFactorCount) top += 3;
  }
  if (master.GetMaxDegree(true) <= top) return;
  const int before = master.GetTermCount();
  master.terms.erase(std::remove_if(master.terms.begin(), master.terms.end(),
                                    [&](const OoModelTerm& t) {
                                      return t.GetDegree() > top && !selected.Contains(t) && !IsInCombinedModel(t);
                                    }),
                     master.terms.end());
  if (master.GetTermCount() != before) Touch();
}

// ====================================================================== order codes

bool OoModelEditData::UpdateOrderCodes() {
  // Derives the order codes from the current lists and returns whether any of them changed. It
  // leaves the term lists alone, so it can be called after any edit.
  if (traits == nullptr) return false;
  const int oldProcess = processOrder;
  const int oldMixture = mixtureOrder;
  const int oldSecond = secondOrder;
  const std::vector<std::int32_t> oldGroups = groupOrders;
  // Compared once up front, so that an irregular selection can be reported as the design model
  // instead of as a modified one.
  const bool equalsDesign = DesignRefHasTerms() && selected == *designModelRef;

  bool reduced = false;
  bool extra = false;
  processOrder = selected.ClassifyOrderDetailed(*traits, 1, reduced, extra);
  // Missing or extra terms mean that the plain order does not describe the selection.
  if (reduced || extra) processOrder = equalsDesign ? kOrderDesignModel : kOrderModified;

  if (isFactorial) {
    mixtureOrder = 0;
    if (secondList.IsEmpty()) {
      secondOrder = kOrderEmpty;
    } else {
      const int d = secondList.GetMinDegree();
      // The second list keeps a plain order only while the selection stays below its lowest
      // degree. With a lowest degree of 3, a selection up to degree 2 gives code 3, and one
      // selected term of degree 3 gives kOrderModified.
      bool reached = d == 0 || selected.GetMaxDegree(true) >= d;
      for (const OoModelTerm& t : master.terms)
        if (!reached && t.GetDegree() >= d && selected.Contains(t)) reached = true;
      secondOrder = reached ? kOrderModified : d;
    }
  } else {
    const auto& groups = traits->GetComponentGroups();
    if (isMixture) {
      // Without free groups one code describes the whole mixture. Otherwise each group gets its
      // own code and mixtureOrder is left untouched here.
      if (groups.empty() || AllGroupsFixed(groups)) {
        bool r = false;
        bool x = false;
        mixtureOrder = selected.ClassifyOrderDetailed(*traits, 0, r, x);
        if (r || x) mixtureOrder = kOrderModified;
      } else {
        groupOrders.resize(groups.size(), 0);
        for (std::size_t j = 0; j < groups.size(); ++j) {
          bool r = false;
          groupOrders[j] = selected.GetGroupOrderCode(*traits, static_cast<int>(j), r);
        }
      }
    }
    secondOrder = secondList.IsEmpty() ? kOrderEmpty : secondList.GetMaxDegree(true);

    // A combined model with component groups: the term count the orders imply.
    if (isMixture && hasProcessFactors && !groups.empty() && !AllGroupsFixed(groups)) {
      // The combined model crosses the parts, so the expected size is a product. Group models of 3
      // and 2 terms with a process model of 3 give 18, and a selection of 17 terms is then no
      // plain model.
      long long expected = 1;
      bool known = true;
      for (std::size_t j = 0; j < groups.size() && known; ++j) {
        if (groups[j].totalIsFactor) continue;
        // Held components take no part in the model and would inflate the expected count.
        int members = 0;
        for (int c : groups[j].components)
          if (c >= 0 && c < factorCount && !space->IsFactorHeld(c)) ++members;
        const int count = FamilyTermCount(groupOrders[j], 2, members, 0, 0);
        // A negative count means there is no term count for that order. The product is then not
        // used, and processOrder keeps the value classified above.
        if (count < 0) known = false;
        expected *= count;
      }
      const int processCount = traits->StandardTermCount(processOrder, 1, 0, traits->CountNumericFactors(false),
                                                         traits->CountCategoricFactors(false));
      if (processCount < 0) known = false;
      if (known && expected * processCount != selected.GetTermCount())
        processOrder = equalsDesign ? kOrderDesignModel : kOrderModified;
    }
  }
  return oldProcess != processOrder || oldMixture != mixtureOrder || oldSecond != secondOrder ||
         oldGroups != groupOrders;
}

// Cuts master down to fit the parts whose order is 0. It is destructive: the removed candidates
// come back only by loading the design model again, as RebuildMaster does.
void OoModelEditData::ResetMasterGroups() {
  if (!isMixture || traits == nullptr) return;
  const OoFactorKinds kinds(*space);
  const auto& groups = traits->GetComponentGroups();
  if (groups.empty() || AllGroupsFixed(groups)) {
    // One common mixture at order 0: with process factors their part of the candidates remains,
    // otherwise the intercept alone. If there is a slack component and no process factors, master
    // is left as it is.
    if (mixtureOrder != 0) return;
    if (hasProcessFactors)
      master = ExtractModelPart(kinds, 1, master, -1);
    else if (traits->GetSlackComponent() == -1)
      master = InterceptModel();
    return;
  }
  // The factors of the groups whose order is 0 leave every candidate term.
  OoSortableArray<bool> mask(static_cast<std::size_t>(kinds.GetCount()), false);
  bool any = false;
  bool otherPart = false;
  for (std::size_t j = 0; j < groups.size(); ++j) {
    if (groups[j].totalIsFactor) continue;
    const bool zero = j < groupOrders.size() && groupOrders[j] == 0;
    if (!zero) {
      otherPart = true;
      continue;
    }
    for (int c : groups[j].components)
      if (c >= 0 && c < kinds.GetCount()) {
        mask[static_cast<std::size_t>(c)] = true;
        any = true;
      }
  }
  // No free group has order 0, so the candidates already fit.
  if (!any) return;
  OoUserModel result;
  for (const OoModelTerm& term : master.terms) {
    OoModelTerm copy(term);
    if (!copy.IsIntercept()) {
      copy.ClearFactors(mask);
      // A term made up entirely of masked factors shrinks to an intercept. It is dropped when
      // another free group still has a nonzero order, because that group supplies the mixture
      // terms; the intercept itself passes unchanged.
      if (copy.IsIntercept() && otherPart) continue;
    }
    // Clearing factors can leave a term with several monomials, which is reduced to its first. One
    // with no monomial left is skipped.
    if (copy.GetMonomialCount() >= 2) copy = copy.GetFirstMonomialTerm();
    if (copy.GetMonomialCount() == 0) continue;
    result.AddTerm(copy, false);
  }
  result.SortTerms();
  // Replaced only at the end, since the loop reads master while it builds the result.
  master = result;
}

// Loads the full candidates again and then removes the parts still at order 0. A group of -1 means
// the whole mixture part; otherwise it is the index of the group that returns.
void OoModelEditData::RebuildMaster(int group) {
  if (traits == nullptr) return;
  OoUserModel restored;
  traits->GetDesignModel(restored);
  // With no design model to restore from, the present candidates and labels stay.
  if (restored.IsEmpty()) return;
  master = restored;

  // The part being restored no longer counts as order 0 while the other
  // parts of order 0 are taken out again.
  const int savedMixture = mixtureOrder;
  std::int32_t savedGroup = 0;
  const bool validGroup = group >= 0 && group < static_cast<int>(groupOrders.size());
  // The temporary nonzero code keeps ResetMasterGroups from cutting the very part being restored.
  // The saved codes go back right after the call, so callers see them unchanged.
  if (group < 0 && mixtureOrder == 0) mixtureOrder = kOrderModified;
  if (validGroup) {
    savedGroup = groupOrders[static_cast<std::size_t>(group)];
    if (savedGroup == 0) groupOrders[static_cast<std::size_t>(group)] = kOrderModified;
  }
  ResetMasterGroups();
  mixtureOrder = savedMixture;
  if (validGroup) groupOrders[static_cast<std::size_t>(group)] = savedGroup;

  // All labels are built first, then those of the other zero groups are removed again. This brings
  // back the labels of the restored group.
  BuildFactorLabels(labelsWithNames);
  const auto& groups = traits->GetComponentGroups();
  for (std::size_t j = 0; j < groups.size() && j < groupOrders.size(); ++j)
    if (static_cast<int>(j) != group && groupOrders[j] == 0 && !groups[j].totalIsFactor)
      RemoveGroupLabels(static_cast<int>(j));
}

void OoModelEditData::RemoveGroupLabels(int group) {
  if (traits == nullptr) return;
  const auto& groups = traits->GetComponentGroups();
  if (group < 0 || group >= static_cast<int>(groups.size())) return;
  for (int c : groups[static_cast<std::size_t>(group)].components) {
    const std::string letter = LetterOf(c);
    // Labels are searched by text because earlier removals shift positions, so a factor index no
    // longer equals a label index. The hyphen in the test keeps a letter from matching a longer
    // text that merely begins with it.
    for (int i = static_cast<int>(factorLabels.size()) - 1; i >= 0; --i) {
      const std::string& label = factorLabels[static_cast<std::size_t>(i)];
      if (label == letter || label.rfind(letter + "-", 0) == 0) {
        factorLabels.erase(factorLabels.begin() + i);
        break;
      }
    }
  }
}

// ====================================================================== choices

bool OoModelEditData::SetMaxOrder(int order) {
  if (order == maxOrder) return false;
  maxOrder = order;
  if (order != kOrderModified) {
    // Order codes can be negative while the cap is a degree, so code -2 caps at degree 2 just as 2
    // does. The cut can change what the selection classifies as, hence the new codes.
    selected.RemoveAboveDegree(std::abs(order));
    UpdateOrderCodes();
  }
  Touch();
  return true;
}

// Cuts the selection without touching codes or status. Callers follow it with UpdateOrderCodes or
// Touch as they need.
void OoModelEditData::ApplyMaxOrder() {
  if (maxOrder != kOrderModified) selected.RemoveAboveDegree(std::abs(maxOrder));
}

void OoModelEditData::CutMixtureModel(OoUserModel& model, int order) const {
  // Mixture components add up to a constant, so an intercept would be a linear combination of the
  // linear terms. Once one component is left out as slack, that dependence is gone and the
  // intercept may stay.
  const bool noSlack = traits == nullptr || traits->GetSlackComponent() == -1;
  model.TruncateToOrder(order, false);
  if (noSlack) RemoveIntercept(model);
  if (order == 4 && noSlack) RemoveCubicProducts(model);
}

OoUserModel OoModelEditData::MixturePart(const OoUserModel& model) const {
  const OoFactorKinds kinds(*space);
  // Groups need their own extraction because each belongs to a separate mixture, and the slack
  // component does not enter in that case.
  if (traits != nullptr && traits->HasComponentGroups())
    return ExtractGroupsModelPart(kinds, 0, model, traits->GetComponentGroups());
  return ExtractModelPart(kinds, 0, model, traits != nullptr ? traits->GetSlackComponent() : -1);
}

// Removes selected terms at the top candidate degree or above that master does not hold. Missing
// terms of lower degree are not looked for.
void OoModelEditData::TrimSelectedToMaster() {
  const int h = master.GetMaxDegree(true);
  if (master.GetTermCount() >= selected.GetTermCount() && selected.GetMaxDegree(true) < h) return;
  for (int i = selected.GetTermCount() - 1; i >= 0; --i) {
    const OoModelTerm& t = selected.GetTerm(i);
    // Relies on selected being sorted by degree: walking from the end, the first lower term ends
    // the search. Going backwards also keeps the remaining indices valid after an erase.
    if (t.GetDegree() < h) break;
    if (!master.Contains(t)) selected.EraseTerm(i);
  }
}

void OoModelEditData::InsertForcedTerms(OoUserModel& model) const {
  for (const OoModelTerm& t : forced.terms)
    if (!model.Contains(t)) model.InsertSorted(t);
}

void OoModelEditData::FinishOrderChange() {
  // The second list is synchronised before the cap is applied, so terms that the cap takes out are
  // not added to it here.
  if (purpose == kEditDesignEvaluation) SyncSecondList();
  ApplyMaxOrder();
  UpdateOrderCodes();
  Touch();
}

// Builds the selection anew for a mixture order and keeps its process part. Passing force rebuilds
// at the same order, which SetSlackComponent needs after changing the candidates. False means the
// selection was not rebuilt, even if the code was recorded.
bool OoModelEditData::SetMixtureOrder(int order, bool force) {
  if (order == mixtureOrder && !force) return false;
  const int previous = mixtureOrder;
  mixtureOrder = order;
  if (order == kOrderModified || !isMixture || traits == nullptr) return false;

  const OoFactorKinds kinds(*space);
  const int slack = traits->GetSlackComponent();
  // The candidates of a mixture part chosen as "Mean" come back with any other
  // order (the pure mixture too: its candidates were cut to the intercept).
  if (previous == 0 && order != 0) RebuildMaster(-1);

  if (hasProcessFactors) {
    // The design model is a choice for the whole model, so both codes take it together. When the
    // mixture part leaves it, the process part can no longer claim it and counts as modified.
    if (order == kOrderDesignModel) processOrder = kOrderDesignModel;
    if (previous == kOrderDesignModel && order != kOrderDesignModel) processOrder = kOrderModified;
    if (order == kOrderDesignModel && DesignRefHasTerms()) {
      selected = *designModelRef;
      if (purpose == kEditDesignEvaluation) SyncSecondList();
      ApplyMaxOrder();
      Touch();
      return true;
    }
    // Must be taken before selected is overwritten below, as this is the part that survives the
    // change.
    const OoUserModel process = ExtractModelPart(kinds, 1, selected, -1);
    OoUserModel mixture;
    if (order != 0) {
      // An intercept in the selection without a slack component points to a mixture part that was
      // cut away, so the full candidates are loaded before the new mixture part is drawn from
      // them.
      if (slack == -1 && selected.Contains(OoModelTerm::OfKind(kTermIntercept))) {
        OoUserModel design;
        traits->GetDesignModel(design);
        if (!design.IsEmpty()) master = design;
      }
      mixture = ExtractModelPart(kinds, 0, master, slack);
      CutMixtureModel(mixture, order);
    } else {
      // At order 0 the mixture part stays empty, and the candidates lose it too.
      ResetMasterGroups();
    }
    selected = BuildCombinedModel(mixture, process, kOrderHighest);
    TrimSelectedToMaster();
  } else {
    if (order == kOrderDesignModel && DesignRefHasTerms()) {
      selected = *designModelRef;
    } else if (traits->HasComponentGroups()) {
      selected = BuildMixtureGroupModel(kinds, traits->GetComponentGroups(), order, false, false);
    } else if (order != 0) {
      selected = master;
      CutMixtureModel(selected, order);
    } else {
      selected = InterceptModel();
      // Without a slack component the candidates shrink to the intercept as well. Leaving order 0
      // later depends on RebuildMaster to bring them back.
      if (slack == -1) master = selected;
    }
    // The second list of an active Cox model follows the mixture order and is rebuilt when it
    // classifies differently.
    if (purpose == kEditResponseModel && coxActive && selected.GetTermCount() > 0 &&
        secondList.ClassifyOrder(*traits, 1) != order)
      secondList = BuildStandardModel(1, order, factorCount);
  }
  // Forced terms go in before the cap, so the cap applies to them too. The codes are then
  // classified again, because the cut selection may no longer match the requested order.
  if (purpose == kEditResponseModel) InsertForcedTerms(selected);
  if (purpose == kEditDesignEvaluation) SyncSecondList();
  if (maxOrder != kOrderModified) {
    selected.RemoveAboveDegree(std::abs(maxOrder));
    UpdateOrderCodes();
  }
  Touch();
  return true;
}

// Counterpart of SetMixtureOrder: the mixture part stays and the process part is rebuilt. Does
// nothing without process factors.
bool OoModelEditData::SetProcessOrder(int order) {
  if (order == processOrder || !hasProcessFactors) return false;
  const int previous = processOrder;
  processOrder = order;
  if (order == kOrderModified) return false;
  Touch();

  const bool groups = traits != nullptr && traits->HasComponentGroups();
  if (isMixture) {
    if (order == kOrderDesignModel) {
      if (!groups) {
        // The old zero has to be noted before the code is overwritten, and RebuildMaster comes
        // after the new code is in place. The group loop below keeps the same order for each
        // group.
        const bool wasZero = mixtureOrder == 0;
        mixtureOrder = kOrderDesignModel;
        if (wasZero) RebuildMaster(-1);
      } else {
        for (std::size_t j = 0; j < groupOrders.size(); ++j) {
          const bool wasZero = groupOrders[j] == 0;
          SetGroupRecordOrder(static_cast<int>(j), kOrderDesignModel);
          if (wasZero) RebuildMaster(static_cast<int>(j));
        }
      }
    } else if (previous == kOrderDesignModel) {
      if (!groups)
        mixtureOrder = kOrderModified;
      else
        for (std::size_t j = 0; j < groupOrders.size(); ++j) SetGroupRecordOrder(static_cast<int>(j), kOrderModified);
    }
  }
  if (order == kOrderDesignModel && DesignRefHasTerms()) {
    selected = *designModelRef;
    if (purpose == kEditDesignEvaluation) SyncSecondList();
    ApplyMaxOrder();
    Touch();
    return true;
  }

  const OoFactorKinds kinds(*space);
  if (traits != nullptr && isMixture) {
    // User-added terms are left out so that they do not become part of the mixture model being
    // combined.
    const OoUserModel mixture = MixturePart(WithoutUserAdded(selected));
    const OoUserModel masterProcess = ExtractModelPart(kinds, 1, master, -1);
    // If the candidates' process part reaches degree 1 and order 2 is asked for, truncating master
    // alone could not supply the terms. The cached model is used only when it reaches further than
    // master does.
    if (masterProcess.GetMaxDegree(true) < std::abs(order)) {
      // The candidates grow by the process part of the family's model, when
      // that reaches further.
      const OoUserModel* cached = traits->GetCachedModel();
      if (cached != nullptr && !cached->IsEmpty()) {
        const OoUserModel cachedProcess = ExtractModelPart(kinds, 1, *cached, -1);
        if (cachedProcess.GetMaxDegree(true) > masterProcess.GetMaxDegree(true))
          master = BuildCombinedModel(MixturePart(master), cachedProcess, kOrderHighest);
      }
    }
    OoUserModel process = master;
    // With two or more mixture terms, user-added candidates are removed first so that they do not
    // feed the process side of the combination.
    if (process.IntersectsCombinedModel() && mixture.GetTermCount() >= 2) process = WithoutUserAdded(process);
    process = ExtractModelPart(kinds, 1, process, -1);
    process.TruncateToOrder(order, false);
    selected = BuildCombinedModel(mixture, process, kOrderHighest);
    TrimSelectedToMaster();
    if (purpose == kEditResponseModel) InsertForcedTerms(selected);
  } else {
    OoUserModel model = master;
    // An empty process model is stored as order 0 and built by truncating to degree 0.
    if (order == kOrderEmpty) processOrder = 0;
    model.TruncateToOrder(order == kOrderEmpty ? 0 : order, false);
    if (purpose == kEditResponseModel) InsertForcedTerms(model);
    selected = model;
  }
  if (purpose == kEditDesignEvaluation) SyncSecondList();
  if (maxOrder != kOrderModified) {
    selected.RemoveAboveDegree(std::abs(maxOrder));
    UpdateOrderCodes();
  }
  // Touch ran before the selection was rebuilt, so the term count is shown again.
  UpdateStatus();
  return true;
}

// The order of a group is stored twice, in groupOrders and in the group records of the traits.
// Writing both here keeps them in step; the record list is copied, changed and handed back as a
// whole.
void OoModelEditData::SetGroupRecordOrder(int group, int order) {
  if (group < 0 || group >= static_cast<int>(groupOrders.size())) return;
  groupOrders[static_cast<std::size_t>(group)] = order;
  if (traits == nullptr) return;
  std::vector<OoMixtureGroup> groups = traits->GetComponentGroups();
  if (group >= static_cast<int>(groups.size())) return;
  groups[static_cast<std::size_t>(group)].modelOrder = order;
  traits->SetComponentGroups(groups);
}

// Needs non-null traits, which SetGroupOrder has checked. The orders resolved here go into a local
// copy of the groups and are not written back to the traits.
void OoModelEditData::RebuildFromGroupOrders() {
  const OoFactorKinds kinds(*space);
  std::vector<OoMixtureGroup> groups = traits->GetComponentGroups();
  for (std::size_t j = 0; j < groups.size() && j < groupOrders.size(); ++j) {
    if (groups[j].totalIsFactor) continue;
    int code = groupOrders[j];
    if (code == kOrderModified || code == kOrderDesignModel) {
      // Kept parts are rebuilt at the order they classify as.
      bool reduced = false;
      code = selected.GetGroupOrderCode(*traits, static_cast<int>(j), reduced);
      // A group that fits no plain order is rebuilt at order 1, since a model can be built only
      // from a real order.
      if (code == kOrderModified) code = 1;
    }
    groups[j].modelOrder = code;
  }
  const OoUserModel mixture = BuildMixtureGroupModel(kinds, groups, 1, false, false);
  if (hasProcessFactors)
    selected = BuildCombinedModel(mixture, ExtractModelPart(kinds, 1, selected, -1), kOrderHighest);
  else
    selected = mixture;
}

// Changes the order of one group and rebuilds the selection from all group orders. An order equal
// to the present one, or kOrderModified, is refused with false.
bool OoModelEditData::SetGroupOrder(int group, int order) {
  if (group < 0 || group >= static_cast<int>(groupOrders.size()) || traits == nullptr) return false;
  const int previous = groupOrders[static_cast<std::size_t>(group)];
  if (order == previous || order == kOrderModified || !isMixture) return false;

  // Coming from order 0 the candidates and labels of the group must be restored. Going to order 0
  // the labels leave now and the candidates follow in ResetMasterGroups, once the new code is
  // recorded.
  if (previous == 0) {
    groupOrders[static_cast<std::size_t>(group)] = order;
    RebuildMaster(group);
  } else if (order == 0) {
    RemoveGroupLabels(group);
  }
  SetGroupRecordOrder(group, order);

  // As with the other order setters, the design model is taken or left by all groups and the
  // process part together. Groups that were at 0 get their candidates back.
  if (order == kOrderDesignModel) {
    for (int j = 0; j < static_cast<int>(groupOrders.size()); ++j) {
      if (j == group) continue;
      const bool wasZero = groupOrders[static_cast<std::size_t>(j)] == 0;
      SetGroupRecordOrder(j, kOrderDesignModel);
      if (wasZero) RebuildMaster(j);
    }
    if (hasProcessFactors) processOrder = kOrderDesignModel;
  } else if (previous == kOrderDesignModel) {
    for (int j = 0; j < static_cast<int>(groupOrders.size()); ++j)
      if (j != group) SetGroupRecordOrder(j, kOrderModified);
    if (hasProcessFactors) processOrder = kOrderModified;
  }

  if (order == kOrderDesignModel && DesignRefHasTerms()) {
    selected = *designModelRef;
    FinishOrderChange();
    return true;
  }
  // Has to run after the code of the group is set to 0, because the groups to cut are found by
  // their codes.
  if (order == 0) ResetMasterGroups();
  RebuildFromGroupOrders();
  FinishOrderChange();
  if (purpose == kEditResponseModel && coxActive && mixtureOrder >= 1 && mixtureOrder <= 3)
    secondList = BuildStandardModel(1, mixtureOrder, factorCount);
  return true;
}

bool OoModelEditData::SetSecondOrder(int order) {
  if (order == secondOrder) return false;
  secondOrder = order;
  if (order == kOrderEmpty) {
    secondList.Clear();
  } else {
    secondList = master;
    secondList.RemoveTermsOfOrder(std::abs(order));
    // A term belongs to one list at a time, so whatever enters the second list leaves the
    // selection.
    for (const OoModelTerm& t : secondList.terms) selected.RemoveTerm(t);
  }
  if (isFactorial && traits != nullptr) {
    // The removal above may have taken terms from the factorial model, so its order is classified
    // again.
    bool reduced = false;
    bool extra = false;
    processOrder = selected.ClassifyOrderDetailed(*traits, 1, reduced, extra);
    if (reduced || extra) processOrder = kOrderModified;
  }
  Touch();
  return true;
}

// Brings the second list into line with the selection: selected candidates leave it, and
// unselected ones join it unless the model is factorial. A factorial list therefore only shrinks
// here.
void OoModelEditData::SyncSecondList() {
  for (const OoModelTerm& t : master.terms) {
    const bool chosen = selected.Contains(t);
    const bool listed = secondList.Contains(t);
    if (chosen && listed)
      secondList.RemoveTerm(t);
    else if (!chosen && !listed && !isFactorial)
      secondList.terms.push_back(t);
  }
  secondList.SortTerms();
  const int d = secondList.GetMinDegree();
  // An empty list, or one that starts at the degree of the process order, is reported as having no
  // order of its own.
  if (d <= 0 || d == processOrder) {
    secondOrder = kOrderEmpty;
    return;
  }
  bool missing = false;
  for (const OoModelTerm& t : master.terms)
    if (t.GetDegree() >= secondOrder && !secondList.Contains(t)) {
      missing = true;
      break;
    }
  secondOrder = missing ? kOrderModified : d;
}

bool OoModelEditData::SetModelKind(int kind) {
  if (kind == modelKind) return false;
  const int previous = modelKind;
  modelKind = kind;
  if (kind == kModelKindPolynomial || kind == kModelKindFactorial)
    SwitchToProcessKind(kind);
  else
    SwitchToMixtureKind(previous, kind);
  Touch();
  return true;
}

void OoModelEditData::SwitchToProcessKind(int kind) {
  if (traits != nullptr) {
    // The new traits are made while the old ones still exist, because traits may already point to
    // ownedTraits and the assignment below destroys that object. From here on this object edits
    // its own traits and no longer those passed to the constructor.
    std::unique_ptr<OoAnalysisTraits> replaced = traits->MakeAnalysisTraits(kind, traits->GetSlackComponent());
    ownedTraits = std::move(replaced);
    traits = ownedTraits.get();
    isFactorial = traits->IsFactorial();
    const int top = traits->GetMaxModelOrder();
    // A selection beyond the highest order of the new kind is cut first, so that processOrder
    // stays within range.
    if (top < processOrder) {
      selected.TruncateToOrder(top, false);
      processOrder = top;
    }
    master.Clear();
    if (purpose == kEditDesignEvaluation && traits->GetFamilyCache() != nullptr) traits->GetFamilyCache()->Clear();
    traits->GetDesignModel(master);
    if (purpose == kEditDesignEvaluation) secondList.Clear();
  }
  // Candidates have changed with the kind, so selected terms without a counterpart are dropped,
  // walking backwards to keep indices valid. A single loss makes the order modified.
  for (int i = selected.GetTermCount() - 1; i >= 0; --i) {
    if (master.Contains(selected.GetTerm(i))) continue;
    selected.EraseTerm(i);
    processOrder = kOrderModified;
  }
  if (kind == kModelKindPolynomial) {
    // Order 2 becomes -2, the code HasOrderCodeMinusTwo tests for; any other order becomes
    // modified.
    processOrder = processOrder == 2 ? -2 : kOrderModified;
    if (!(coxActive && purpose == kEditResponseModel)) {
      for (const OoModelTerm& t : master.terms)
        if (!selected.Contains(t) && !secondList.Contains(t)) secondList.terms.push_back(t);
      secondList.SortTerms();
    }
  } else {
    secondList.Clear();
  }
}

void OoModelEditData::SwitchToMixtureKind(int previous, int kind) {
  // Going from Scheffe to Cox keeps the candidates and the user-added terms. The other changes
  // discard both and load the candidates anew.
  const bool scheffeToCox = previous == kModelKindScheffe && kind == kModelKindCox;
  if (previous == kModelKindCox && !scheffeToCox) secondList.Clear();
  if (master.IntersectsCombinedModel() && !scheffeToCox) {
    QueueMessage(kMsgSlackChangeDropsTerms);
    AskQueuedMessage(-1);
    // Emptied before master is loaded again, so that old user-added terms are no longer counted as
    // such.
    UserAddedTerms().clear();
  }
  // Cleared first, because EnterCoxModel further down sets it again when the new kind is Cox.
  if (purpose == kEditResponseModel) coxActive = false;
  if (kind == kModelKindSlack) {
    coxActive = false;
    secondList.Clear();
  }
  if ((kind == kModelKindScheffe || kind == kModelKindCox) && traits != nullptr) {
    traits->ClearSlackComponent();
    if (kind == kModelKindCox) EnterCoxModel();
    if (!scheffeToCox) {
      master.Clear();
      if (traits->GetFamilyCache() != nullptr) traits->GetFamilyCache()->Clear();
      traits->GetDesignModel(master);
    }
  }
  if (kind != kModelKindCox) secondList.Clear();
}

// Sets up a Cox model: the selection gets a standard model of order 1 to 3 and the second list a
// matching one. Needs non-null traits, which the caller has checked.
void OoModelEditData::EnterCoxModel() {
  if (master.IsEmpty()) {
    if (traits->GetFamilyCache() != nullptr) traits->GetFamilyCache()->Clear();
    traits->GetDesignModel(master);
  }
  master.RemoveFlaggedTerms();
  int order = std::abs(mixtureOrder);
  if (order != 1 && order != 2 && order != 3) {
    const int code = selected.ClassifyOrder(*traits, 0);
    // Used when the present order is not 1, 2 or 3 in size. A classified code of 0 gives 1, -2
    // gives 2, and anything of size 3 or more gives 3.
    order = code == 0 ? 1 : (std::abs(code) < 3 ? std::abs(code) : 3);
  }
  // A mixtureOrder of -2 gives order 2, which differs, so the selection is rebuilt. A mixtureOrder
  // of 2 leaves the selection as it is.
  if (order != mixtureOrder) {
    mixtureOrder = order;
    selected = BuildStandardModel(2, order, factorCount);
  }
  coxActive = true;
  secondList = BuildStandardModel(1, order, factorCount);
  selection->method = OoStepwiseChoices::kManual;
  traits->SetCoxKind();
  secondOrder = order;
  traits->SetDesignModel(master);
}

namespace {

// A term of one mixture component times one process factor.
bool IsComponentProcessPair(const OoModelTerm& t, const OoModelSpace& space) {
  // Degree 2 over two distinct factors means each appears once, so squares and higher powers are
  // ruled out before the factors are counted by type.
  if (t.GetFactorCount() != 2 || t.GetDegree() != 2) return false;
  int components = 0;
  int process = 0;
  for (int i = 0; i < space.GetFactorCount(true); ++i) {
    if (!t.UsesFactor(i)) continue;
    if (IsMixtureType(space.GetFactorKind(i, true)))
      ++components;
    else
      ++process;
  }
  return components == 1 && process == 1;
}

}  // namespace

// Changes the slack component and rebuilds candidates and selection around it. Any negative index
// means none, and choosing the present component again returns false.
bool OoModelEditData::SetSlackComponent(int index) {
  if (traits == nullptr) return false;
  if (index < 0) index = -1;
  if (index == traits->GetSlackComponent()) return false;
  const int previous = traits->GetSlackComponent();
  const OoFactorKinds kinds(*space);

  // Collects the candidates beyond the default model of the former slack setting. This has to
  // happen before the traits change, since that default can no longer be read from them
  // afterwards.
  OoUserModel dropped;
  if (selected.IntersectsCombinedModel()) {
    OoUserModel design;
    if (previous == -1)
      traits->GetDesignModel(design);
    else
      design = BuildDefaultModel(kinds, previous);
    if (!master.IsEmpty() && master.GetTermCount() > design.GetTermCount()) {
      for (const OoModelTerm& t : master.terms)
        if (!design.Contains(t) && !t.UsesFactor(index)) dropped.AddTerm(t, false);
      dropped.SortTerms();
    }
  }
  // Noted before master is cleared, so the new candidates are limited to the degree the old ones
  // had.
  const int d = master.GetMaxDegree(true);

  traits->SetSlackComponent(index);
  traits->ClearSlackModel();
  if (traits->GetFamilyCache() != nullptr) traits->GetFamilyCache()->Clear();
  master.Clear();
  traits->GetDesignModel(master);
  if (d > 0) master.TruncateToOrder(d, false);
  traits->SetDesignModel(master);

  // Column cap: terms come off the end of the candidates (user-added terms
  // and component-by-process pairs spared) until the columns fit. A walk
  // that finds nothing to remove ends the cap with the candidates as they are.
  long long columns = space->CountModelColumns(master, kAllChangeClasses);
  while (columns > kMaxCandidateColumns && master.GetMaxDegree(true) > 1) {
    bool removed = false;
    for (int i = master.GetTermCount() - 1; i >= 0; --i) {
      const OoModelTerm& t = master.GetTerm(i);
      // The walk stops at the first linear term, so those are never removed; this relies on master
      // being sorted by degree.
      if (t.GetDegree() == 1) break;
      if (IsInCombinedModel(t)) continue;
      if (hasProcessFactors && IsComponentProcessPair(t, *space)) continue;
      // The columns must be subtracted before the erase, because t refers to the term inside
      // master.
      columns -= space->GetTermColumnCount(t);
      master.EraseTerm(i);
      removed = true;
      break;
    }
    if (!removed) break;
  }
  traits->SetDesignModel(master);

  for (const OoModelTerm& t : dropped.terms) selected.RemoveTerm(t);

  // Order -3 is replaced by 2. A modified order, or order 0 without a slack component, is replaced
  // by 1, so that the forced rebuild below starts from an order it can build.
  if (mixtureOrder == -3)
    SetMixtureOrder(2, false);
  else if (mixtureOrder == kOrderModified || (mixtureOrder == 0 && traits->GetSlackComponent() == -1))
    SetMixtureOrder(1, false);
  if (purpose == kEditDesignEvaluation) SyncSecondList();
  // The order is unchanged here, so without force the call would return early and leave a
  // selection built on the old candidates.
  SetMixtureOrder(mixtureOrder, true);
  Touch();
  return true;
}

bool OoModelEditData::SetMixtureCoding(int coding) {
  if (!isMixture || coding == mixtureCoding) return false;
  mixtureCoding = coding;
  Touch();
  return true;
}

bool OoModelEditData::SetOwnerChoice(int id) {
  if (id == ownerChoice) return false;
  ownerChoice = id;
  // Sets the flag directly instead of calling Touch, since the number of selected terms is
  // unaffected.
  modified = true;
  return true;
}

bool OoModelEditData::SetEstimationMethod(int code) {
  if (code == estimationMethod) return false;
  estimationMethod = code;
  modified = true;
  return true;
}

void OoModelEditData::SetSelectionSettings(const OoStepwiseChoices& settings) { *selection = settings; }

OoStepwiseChoices OoModelEditData::GetSelectionSettings() const {
  OoStepwiseChoices out = *selection;
  // The curvature setting is worked out from the current terms at each call, so the stored value
  // is not what callers receive.
  out.includeCurvature = HasCurvatureTerm();
  return out;
}

int OoModelEditData::GetSelectionMethod() const { return selection->method; }

int OoModelEditData::GetSelectionCriterion() const { return selection->criterion; }

bool OoModelEditData::SetSelectionMethod(int method) {
  if (method == selection->method) return false;
  selection->method = method;
  ResetAlphas();
  // The manual method has no separate forced terms: they are moved into the selection, so none is
  // lost, and the forced list is then emptied.
  if (method == OoStepwiseChoices::kManual) {
    for (const OoModelTerm& t : forced.terms)
      if (!selected.Contains(t)) selected.InsertSorted(t);
    forced.Clear();
  }
  Touch();
  return true;
}

bool OoModelEditData::SetSelectionCriterion(int criterion) {
  if (criterion == selection->criterion) return false;
  selection->criterion = criterion;
  modified = true;
  return true;
}

void OoModelEditData::ResetAlphas() {
  const double alpha = OoMathPrefs::GetAlphaStepwise();
  selection->alphaIn = alpha;
  selection->alphaOut = alpha;
}

void OoModelEditData::SetGroupNames(const std::map<OoModelTerm, std::int32_t>& names) {
  effectTerms = names;
  hasEffectTerms = !effectTerms.empty();
}

// ====================================================================== queries

bool OoModelEditData::HasPartialQuadratic() const {
  // Looks for code -2 in the common mixture order and in each group order, as either can carry it.
  if (!isMixture) return false;
  if (mixtureOrder == -2) return true;
  return std::find(groupOrders.begin(), groupOrders.end(), -2) != groupOrders.end();
}

bool OoModelEditData::HasOrderCodeMinusTwo() const {
  return HasPartialQuadratic() || (hasProcessFactors && processOrder == -2);
}

bool OoModelEditData::HasSlackComponent() const { return traits != nullptr && traits->GetSlackComponent() != -1; }

// ====================================================================== choice lists

void OoModelEditData::ApplyCommonRemovals(OoChoiceList& list) const {
  // Without a mean, order 0 has nothing to offer. The design entry also needs a design reference
  // with terms, because choosing it copies that model.
  if (noMean) RemoveIds(list, {0});
  if (!(IsPurposeWithDesignModel(purpose) && DesignRefHasTerms())) RemoveIds(list, {kOrderDesignModel});
}

OoChoiceList OoModelEditData::GetCodingChoices() const {
  OoChoiceList list = GetCodingNames(defaultCoding);
  const int index = list.IndexOfId(defaultCoding);
  // Moves the default coding to the front and keeps the rest in order: with the default at index 2
  // of 4 the permutation is 2, 0, 1, 3.
  if (index > 0) {
    OoZRArray<int> order;
    order.push_back(index);
    for (int i = 0; i < list.Count(); ++i)
      if (i != index) order.push_back(i);
    list.Permute(order);
  }
  return list;
}

OoChoiceList OoModelEditData::GetModelKindChoices() const {
  if (purpose == kEditResponseModel && isFactorial) {
    const OoChoiceList all = GetModelKindNames(5);
    OoChoiceList list;
    list.Add(all.LabelForId(kModelKindFactorial), kModelKindFactorial);
    return list;
  }
  const int active = space->CountMixtureComponents(false);
  const bool groups = traits != nullptr && traits->HasComponentGroups();
  const bool slack = HasSlackComponent();
  // The selector picks a set of kind names. Without active components it is 0; a stored design
  // model that is reduced or has order code -3 takes precedence over the purpose and group cases.
  int selector = 0;
  if (active == 0) {
    selector = 0;
  } else if (traits != nullptr && traits->GetUseStoredDesignModel() && traits->GetStoredDesignModel() &&
             (traits->GetStoredDesignModel()->GetDescription(*traits).find("Reduce") != std::string::npos ||
              traits->GetStoredDesignModel()->GetOrderCode(*traits) == -3)) {
    selector = slack ? 3 : 1;
  } else if (purpose == kEditResponseModel && active == factorCount) {
    selector = groups ? 2 : 4;
  } else {
    selector = groups ? 1 : 3;
  }
  return GetModelKindNames(selector);
}

OoChoiceList OoModelEditData::GetAliasOrderChoices() const {
  OoChoiceList list;
  // Alias orders exist only when a factorial design is evaluated; other cases get an empty list.
  if (purpose != kEditDesignEvaluation || !isFactorial || traits == nullptr) return list;
  GetModelOrderNames(list, *traits, 1);
  RemoveIds(list, {0, kOrderDesignModel});
  list.Add("None", kOrderEmpty);
  return list;
}

OoChoiceList OoModelEditData::GetSelectionMethodChoices() const {
  OoChoiceList list;
  SelectionMethodNames(list, true);
  if (coxActive)
    RemoveIds(list, {OoStepwiseChoices::kStepwise, OoStepwiseChoices::kForward, OoStepwiseChoices::kBackward});
  if (isFactorial) RemoveIds(list, {OoStepwiseChoices::kStepwise});
  if (IsREMLAnalysis()) RemoveIds(list, {OoStepwiseChoices::kStepwise, OoStepwiseChoices::kAllHierarchical});
  return list;
}

OoChoiceList OoModelEditData::GetSlackChoices() const {
  if (!isMixture || (traits != nullptr && traits->HasComponentGroups())) return OoChoiceList();
  std::vector<int> indices;
  // Held components are not offered, because they do not vary in the model.
  for (int i = 0; i < factorCount; ++i)
    if (IsMixtureType(space->GetFactorKind(i, true)) && !space->IsFactorHeld(i)) indices.push_back(i);
  return ComponentPrefixText(indices, false);
}

OoChoiceList OoModelEditData::GetHigherOrderChoices() const {
  OoChoiceList list;
  const bool groups = traits != nullptr && traits->HasComponentGroups();
  if ((purpose == kEditOptimalBaseModel || purpose == kEditDesignBaseModel) && isMixture && traits != nullptr &&
      (hasProcessFactors || groups))
    list = HigherOrderChoices(*traits, master.GetMaxDegree(true));
  if (!(IsPurposeWithDesignModel(purpose) && DesignRefHasTerms())) RemoveIds(list, {kOrderDesignModel});
  return list;
}

OoChoiceList OoModelEditData::GetMixtureOrderChoices() const {
  OoChoiceList list;
  if (!isMixture || traits == nullptr || traits->HasComponentGroups()) return list;
  const int a = space->CountMixtureComponents(false);
  const bool slack = HasSlackComponent();
  // The flags are bits: 5 is 1 + 4 and 13 is 1 + 4 + 8, so bit 8 is left out when there is no
  // mean. More than 3 active components are needed for either.
  int flags = (OoMathPrefs::GetAllowPQMTerms() != 0 && a > 3) ? (noMean ? 5 : 13) : 1;
  if ((purpose == kEditDesignEvaluation || purpose == kEditResponseModel) && !coxActive) flags |= 2;
  GetModelOrderNames(list, *traits, flags);

  const OoUserModel* cached = traits->GetCachedModel();
  // 3 means no limit from the cached model, and the removals at the end are then skipped.
  int g = 3;
  if (a < factorCount) {
    if (!slack)
      RemoveIds(list, {4, -4});
    else
      RemoveIds(list, {0, 6, 5, 4});
    if (master.GetTermCount() >= 513 && master.GetMaxDegree(true) <= 5 && cached != nullptr)
      g = ExtractModelPart(OoFactorKinds(*space), 0, *cached, traits->GetSlackComponent()).ClassifyOrder(*traits, 0);
  } else {
    if (!slack) {
      // The limits grow tighter with the number of components. With 10 components and no Cox model
      // order 4 goes and -4 stays; with 14, orders 4, -4 and 3 are gone while -3 stays.
      if (a > 9 || coxActive) RemoveIds(list, {4});
      if (a > 10 || coxActive) RemoveIds(list, {-4});
      if (a >= 14) RemoveIds(list, {3});
      if (a > 14 || coxActive) RemoveIds(list, {-3});
      if (a >= 31) RemoveIds(list, {2});
      if (coxActive) RemoveIds(list, {-1, kOrderModified});
    } else {
      RemoveIds(list, {6, 5});
      if (a > 8) RemoveIds(list, {4});
      if (a >= 14) RemoveIds(list, {3});
      if (a >= 31) RemoveIds(list, {2, -2});
      RemoveIds(list, {0});
    }
    if (((flags & 2) == 0 || selected.ClassifyOrder(*traits, 0) != 0) && cached != nullptr)
      g = cached->ClassifyOrder(*traits, 0);
  }
  // Orders beyond what the cached model reaches are withdrawn. A code of -3 removes 3 but keeps
  // -3; a code of 2 without slack removes 3 and -3; a code of 1 removes 2 as well.
  if (a > 0 && g != 3) {
    if (std::abs(g) <= 3) {
      RemoveIds(list, {3});
      if (std::abs(g) < 3 && !slack) RemoveIds(list, {-3});
    }
    if (std::abs(g) < 2) RemoveIds(list, {2});
  }
  ApplyCommonRemovals(list);
  return list;
}

OoChoiceList OoModelEditData::GetProcessOrderChoices() const {
  OoChoiceList list;
  if (traits == nullptr) return list;
  const OoFactorKinds kinds(*space);
  const int b = master.GetMaxDegree(true);
  const int p = traits->CountNumericFactors(false);
  const bool groups = traits->HasComponentGroups();
  if (isFactorial) {
    GetModelOrderNames(list, *traits, 1);
    const int top = traits->GetMaxModelOrder();
    // Removes the orders above the candidates' degree. Ids beyond the highest order are special
    // codes, not degrees, and stay in the list.
    for (int i = list.Count() - 1; i >= 0; --i)
      if (list.IdAt(i) > std::abs(b) && list.IdAt(i) <= top) list.RemoveAt(i);
  } else if (p > 0 || !isMixture) {
    GetPolynomialOrderNames(list, *traits, true);
    if (!isMixture) {
      // High orders need few numeric factors and candidates that reach them. With 6 factors and
      // candidates of degree 6, order 6 is removed while 5 and 4 stay.
      if (!(p <= 5 && b >= 6)) RemoveIds(list, {6});
      if (!(p <= 6 && b > 4)) RemoveIds(list, {5});
      if (p > 8 || b < 4) RemoveIds(list, {4});
    } else {
      RemoveIds(list, {4, 5, 6});
    }
    if (groups && ExtractModelPart(kinds, 1, master, -1).ClassifyOrder(*traits, 1) < 3) RemoveIds(list, {3});
  } else {
    GetFactorialOrderNames(list, *traits, true);
    if (groups) RemoveIds(list, {3});
  }
  if (!isFactorial && hasProcessFactors && !(b > 5 && isMixture)) {
    // The process part of the candidates decides what can be built. A code of -2 removes 3 and 2
    // but keeps -2, and a code of 1 removes all three.
    const int c =
        isMixture ? ExtractModelPart(kinds, 1, master, -1).ClassifyOrder(*traits, 1) : master.ClassifyOrder(*traits, 1);
    if (c < 3) RemoveIds(list, {3});
    if (c <= 1) RemoveIds(list, {2});
    if (std::abs(c) < 2) RemoveIds(list, {-2});
  }
  ApplyCommonRemovals(list);
  return list;
}

std::vector<OoChoiceList> OoModelEditData::GetGroupOrderChoices() const {
  std::vector<OoChoiceList> lists;
  if (traits == nullptr || !isMixture) return lists;
  const auto& groups = traits->GetComponentGroups();
  for (std::size_t j = 0; j < groups.size(); ++j) {
    OoChoiceList list;
    // A fixed group still gets an entry, left empty, so that list j belongs to group j.
    if (!groups[j].totalIsFactor) {
      // The group is treated as a mixture of its own, so the limits follow its own active members
      // rather than the whole space.
      const std::unique_ptr<OoAnalysisTraits> sub = GroupMixtureTraits(*traits, groups[j], static_cast<int>(j));
      const int members = sub->CountMixtureComponents(false);
      int flags = 1 | 2;
      if (OoMathPrefs::GetAllowPQMTerms() != 0 && members > 3) flags |= 4 | 8;
      MixtureOrderNames(list, *sub, flags);
      ApplyCommonRemovals(list);
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

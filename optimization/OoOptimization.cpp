/*
 * Keeps the criteria of an optimization in step with the design's factors and responses and
 * supplies the minimiser with a function to minimise. A rebuild makes or keeps the criteria,
 * attaches their models, then splits the factors into searched, discrete and dependent ones.
 * During a search a vertex of searched values becomes a complete factor point, its mixture is
 * closed, and the negated desirability is returned. Points found are scored against the criteria
 * and kept in a capped solution list. Factor criteria are keyed by position in the design,
 * response criteria by response id, so inserting or deleting factors means renumbering.
 */
#include "optimization/OoOptimization.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorNameOrLetter.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The three kinds a rebuild makes for a response, all removed or invalidated together. Interval
// criteria are not among them.
bool IsResponseSide(int kind) {
  return kind == kCriterionResponse || kind == kCriterionPoe || kind == kCriterionStdError;
}

// The kinds whose goal follows the response's data range and transformation; POE and standard
// error criteria are passed over by the callers that use this.
bool IsResponseOrInterval(int kind) { return kind == kCriterionResponse || kind == kCriterionInterval; }

constexpr const char* kUpdatingModelsCaption = "Updating optimization models";
// The criteria of a response, in their order: its prediction, POE and
// standard error.
constexpr std::array<int, 3> kResponseCriterionKindOrder = {kCriterionResponse, kCriterionPoe, kCriterionStdError};
constexpr std::size_t kResponseCriterionKinds = kResponseCriterionKindOrder.size();

// The kinds and indices of the criteria a rebuild makes, in their order: a
// criterion for each factor not held constant, then three for each response.
std::vector<std::pair<int, int>> RebuiltCriterionKeys(const OoDesign& design) {
  std::vector<std::pair<int, int>> keys;
  const int factorCount = design.GetFactorCount(true);
  // Held factors are skipped but the index stays the design position, so with factor 1 of 0 to 2
  // held the keys are 0 and 2.
  for (int i = 0; i < factorCount; ++i)
    if (!design.GetFactor(i)->IsHeldConstant()) keys.emplace_back(kCriterionFactor, i);
  for (int p = 0; p < design.GetResponseCount(); ++p)
    for (int kind : kResponseCriterionKindOrder) keys.emplace_back(kind, design.GetResponseId(p));
  return keys;
}

// Whether the list holds the criteria of the keys in their order, none of
// them twice: a rebuild that keeps the settings would make each criterion
// again from itself.
bool HoldsEachOnceInOrder(const std::vector<OoOptiCriterion>& criteria, const std::vector<std::pair<int, int>>& keys) {
  if (criteria.size() != keys.size()) return false;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (criteria[i].GetKind() != keys[i].first || criteria[i].GetIndex() != keys[i].second) return false;
  // A copy is sorted because the order of keys itself was compared above. Equal neighbours mean a
  // repeated key, such as two responses with one id, which has to go through MakeCriteriaAnew.
  std::vector<std::pair<int, int>> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// Where the response's own criterion stands in the list; the list's length
// when it has none.
std::size_t ResponseCriterionAt(const std::vector<OoOptiCriterion>& criteria, int id) {
  const auto found = std::find_if(criteria.begin(), criteria.end(), [id](const OoOptiCriterion& c) {
    return c.GetKind() == kCriterionResponse && c.GetIndex() == id;
  });
  return static_cast<std::size_t>(found - criteria.begin());
}

// The search range of a factor criterion.
OoFloatRange FactorCriterionRange(const OoFactorInfo& f) {
  // Categoric factors run over level numbers starting at 0, mixture components between their coded
  // limits, and the rest in coded units. ResetFactorRanges differs for mixtures, where it takes
  // the range of the run values.
  if (f.IsCategoric()) return OoFloatRange(0.0, f.GetDegreesOfFreedom(false));
  if (f.IsMixture()) return OoFloatRange(f.GetCodedLow(), f.GetCodedHigh());
  return OoFloatRange(-1.0, 1.0);
}

// Sets the response scale mode for a block and puts the former one back on leaving it, also when
// an exception passes through. Copying is barred because a second destructor would restore the
// mode twice.
class ScaleModeScope {
 public:
  explicit ScaleModeScope(int mode) : previous(SetResponseScaleMode(mode)) {}
  ~ScaleModeScope() { SetResponseScaleMode(previous); }
  ScaleModeScope(const ScaleModeScope&) = delete;
  ScaleModeScope& operator=(const ScaleModeScope&) = delete;

 private:
  int previous;
};

}  // namespace

// ====================================================================== life

OoOptimization::OoOptimization(OoDesign* owner)
    : design(owner),
      desirability(std::make_unique<OoDesirabilityFn>(criteria)),
      minimiser(std::make_unique<OoNelderMead>(*this)),
      combinations(std::make_unique<OoCombinationIterator>(0)) {
  // The criteria list is handed to the desirability function and this object to the minimiser, so
  // neither helper can be shared with another optimization.
  ApplyStdErrorPreference(4);
}

// The copy and the move in one member list: Other is a const reference (every
// list copied) or an rvalue (the lists and criteria moved); the flags and
// scalars are copied either way.
template <typename Other>
OoOptimization::OoOptimization(FromOther, Other&& other, OoDesign* owner)
    : runList(std::forward<Other>(other).runList),
      design(owner),
      currentSolution(other.currentSolution),
      graphCriterion(other.graphCriterion),
      mixtureComponents(std::forward<Other>(other).mixtureComponents),
      currentPoint(std::forward<Other>(other).currentPoint),
      usedFactors(std::forward<Other>(other).usedFactors),
      optimizationGraphData(std::forward<Other>(other).optimizationGraphData),
      overlayGraphData(std::forward<Other>(other).overlayGraphData),
      factorRanges(std::forward<Other>(other).factorRanges),
      criteria(std::forward<Other>(other).criteria),
      solutions(std::forward<Other>(other).solutions),
      startPoints(std::forward<Other>(other).startPoints),
      overlayFlags(std::forward<Other>(other).overlayFlags),
      searchVariables(std::forward<Other>(other).searchVariables),
      discreteFactors(std::forward<Other>(other).discreteFactors),
      discreteValues(std::forward<Other>(other).discreteValues),
      combinationCount(other.combinationCount),
      penaltyScale(other.penaltyScale),
      hasMixtureComponents(other.hasMixtureComponents),
      searchDone(other.searchDone),
      resultsChanged(other.resultsChanged),
      intervalGoals(other.intervalGoals),
      desirability(std::make_unique<OoDesirabilityFn>(criteria)),
      minimiser(std::make_unique<OoNelderMead>(*this)),
      combinations(std::make_unique<OoCombinationIterator>(*other.combinations)) {
  // The desirability function and the minimiser were made anew above instead of being taken from
  // the other object, since they work on this object's criteria and on this object itself.
  factorNotInModel = other.factorNotInModel;
  discreteNumericPresent = other.discreteNumericPresent;
  curvaturePresent = other.curvaturePresent;
  // The other object's design pointer is still readable after a move, because the member list
  // moves only its lists and points and leaves that pointer alone.
  RemakeFactorModels(other.design);
}

OoOptimization::OoOptimization(const OoOptimization& other, OoDesign* owner)
    : OoOptimization(FromOther{}, other, owner) {}

OoOptimization::OoOptimization(OoOptimization&& other, OoDesign* owner)
    : OoOptimization(FromOther{}, std::move(other), owner) {}

// A factor's model reads the factors of the design it was made for: for a
// new owner (a design file read into a design of its own, then taken into
// the open study) it is made anew over the owner's factors.
void OoOptimization::RemakeFactorModels(const OoDesign* previous) {
  // With the same owner the models already read the right factors, and without one there is
  // nothing to make them over.
  if (design == nullptr || design == previous) return;
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor() || !c.HasModel()) continue;
    // A position the new owner does not have keeps its old model, as there is no factor to make a
    // new one from.
    if (c.GetIndex() < 0 || c.GetIndex() >= design->GetFactorCount(true)) continue;
    c.RemakeFactorModel(*design);
  }
}

OoOptimization::~OoOptimization() = default;

// ====================================================================== criteria list

void OoOptimization::RebuildCriteria(bool reset) {
  // With reset the old criteria, their settings and the solutions are dropped first. Without it a
  // criterion keeps its settings when one of the same kind and index is wanted again.
  if (reset) ClearCriteria();
  penaltyScale = 0.0;
  // Without a design or a study type the rebuild stops here, and criteria not cleared above stay
  // as they are.
  if (!design || design->studyType == kStudyNone) return;

  ResetFactorRanges();
  const int factorCount = design->GetFactorCount(true);
  // Cleared before the response models are refreshed below, because that step marks slack
  // components in this list again.
  usedFactors.assign(static_cast<std::size_t>(factorCount), false);
  // When the list already matches what would be made, it is kept in place and no criterion has to
  // be moved out and taken back.
  if (!reset && HoldsEachOnceInOrder(criteria, RebuiltCriterionKeys(*design)))
    KeepCriteriaInPlace();
  else
    MakeCriteriaAnew(reset);

  // Both ways above leave the factor models to this loop, so a kept criterion also follows a
  // factor whose type or limits changed.
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor) continue;
    const std::shared_ptr<OoFactor> f = design->GetFactorShared(c.GetIndex());
    SetCriterionModel(c, f, c.GetIndex(), FactorCriterionRange(*f), *design);
  }
  UpdateAllResponseModels();
  // This reads the goals and factors of the criteria, so it has to follow the loop that hands the
  // factors over.
  SetupSearchVariables();
  // Newly made standard error criteria have not seen the preference yet, so it is applied after
  // the list is complete.
  ApplyStdErrorPreference(4);
  searchDone = false;
  desirability->Clear();
}

// Does to the existing list what making it anew would have done besides moving the settings, so
// that both ways leave the same state behind.
void OoOptimization::KeepCriteriaInPlace() {
  // What a criterion made anew and given its old settings would not carry.
  for (OoOptiCriterion& c : criteria) c.intervalsOffered = false;
  // As adding the response criteria does.
  if (design->GetResponseCount() < 1) return;
  desirability->Clear();
  ReleaseModels();
}

void OoOptimization::MakeCriteriaAnew(bool reset) {
  const int factorCount = design->GetFactorCount(true);
  // The old list stays alive until this method ends because settings are taken out of it below;
  // clear() then gives the member a definite empty state.
  std::vector<OoOptiCriterion> old = std::move(criteria);
  criteria.clear();
  // An upper bound, since held factors are skipped: 5 factors and 2 responses reserve 5 + 3 * 2 =
  // 11 places.
  criteria.reserve(static_cast<std::size_t>(factorCount) +
                   kResponseCriterionKinds * static_cast<std::size_t>(std::max(design->GetResponseCount(), 0)));
  for (int i = 0; i < factorCount; ++i) {
    if (design->GetFactor(i)->IsHeldConstant()) continue;
    OoOptiCriterion& c = criteria.emplace_back();
    c.SetKind(kCriterionFactor);
    // The index is the position in the design, not in this list, so it stays right when held
    // factors leave gaps.
    c.SetIndex(i);
  }
  // The models are not updated here, because the settings still have to be taken over;
  // RebuildCriteria updates them once afterwards.
  AddResponseCriteria(0, design->GetResponseCount(), false);

  // The settings of a criterion kept: the old one is taken over whole, its
  // models with it (the old list is dropped here).
  if (!reset) {
    // One slot for each old criterion, pointing to the new one that took it. The pointers stay
    // valid because the new list no longer grows here.
    std::vector<OoOptiCriterion*> takenBy(old.size(), nullptr);
    for (OoOptiCriterion& c : criteria) {
      auto it = std::find_if(old.begin(), old.end(), [&](const OoOptiCriterion& o) {
        return o.GetIndex() == c.GetIndex() && o.GetKind() == c.GetKind();
      });
      if (it == old.end()) continue;
      // A second criterion of the same kind and index (a damaged file's
      // repeated response id) copies the first one's.
      OoOptiCriterion*& first = takenBy[static_cast<std::size_t>(it - old.begin())];
      if (first != nullptr) {
        // The old criterion has already been taken over by the first match, so a repeat has to
        // copy from that new one and not from the old list.
        c.Assign(*first);
      } else {
        c.Take(*it);
        first = &c;
      }
    }
  }
}

// Besides the criteria this drops what was derived from them: ranges, start points, solutions and
// the run list, which lets FillDesignRuns fill it again. The current point keeps its values while
// the selection goes to -1.
void OoOptimization::ClearCriteria() {
  criteria.clear();
  factorRanges.clear();
  solutions.clear();
  startPoints = OoFloatArrayArray();
  runList.clear();
  currentSolution = -1;
  desirability->Clear();
}

// Forgets the search results alone; criteria, factor ranges and the run list stay usable for the
// next search.
void OoOptimization::ClearSolutions() {
  solutions.clear();
  startPoints = OoFloatArrayArray();
  currentSolution = -1;
}

// Drops the data held for the optimization and overlay graphs. The models attached to the criteria
// are not touched.
void OoOptimization::ReleaseModels() {
  optimizationGraphData.reset();
  overlayGraphData.reset();
}

// Removes the criteria of the deleted positions and moves the later ones down. Deleting 2 factors
// from position 1 drops 1 and 2, and 3 becomes 1. Response criteria are keyed by id and need no
// change.
void OoOptimization::DeleteFactors(int first, int count) {
  if (count < 1) return;
  const int end = first + count;
  std::erase_if(criteria, [&](const OoOptiCriterion& c) {
    return c.GetKind() == kCriterionFactor && c.GetIndex() >= first && c.GetIndex() < end;
  });
  // The ranges are one per factor position and may be fewer than the factors, so the end is cut to
  // the list's length before erasing.
  if (first >= 0 && static_cast<std::size_t>(first) < factorRanges.size()) {
    const std::size_t last = std::min(factorRanges.size(), static_cast<std::size_t>(end));
    factorRanges.erase(factorRanges.begin() + first, factorRanges.begin() + static_cast<std::ptrdiff_t>(last));
  }
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || c.GetIndex() < end) continue;
    c.SetIndex(c.GetIndex() - count);
    // The factor's model reads the point entry of the factor's old position:
    // make it anew for the new one.
    if (design && c.GetFactor() && c.HasModel()) c.RemakeFactorModel(*design);
  }
  desirability->Clear();
  searchDone = false;
  ReleaseModels();
}

// Makes room for new factors without creating criteria for them: later positions move up, so
// inserting 2 at position 1 turns 1 into 3. A rebuild adds the missing criteria.
void OoOptimization::InsertFactors(int first, int count) {
  if (count < 1 || first < 0) return;
  // A position equal to the size is allowed and appends. Beyond it the list is left alone, since
  // inserting past the end is undefined.
  if (static_cast<std::size_t>(first) <= factorRanges.size()) {
    // The new factors get the coded range -1 to 1, whatever their type; ResetFactorRanges works
    // out the range by type.
    OoOptiFactorRange numeric;
    numeric.low = -1.0;
    numeric.high = 1.0;
    factorRanges.insert(factorRanges.begin() + first, static_cast<std::size_t>(count), numeric);
  }
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || c.GetIndex() < first) continue;
    c.SetIndex(c.GetIndex() + count);
    if (design && c.GetFactor() && c.HasModel()) c.RemakeFactorModel(*design);
  }
  desirability->Clear();
  searchDone = false;
  ReleaseModels();
}

// Positions are turned into ids through the design, so this has to be called while the design
// still holds the responses. The remaining criteria need no renumbering.
void OoOptimization::DeleteResponses(int first, int count) {
  if (count < 1) return;
  for (int p = first; p < first + count; ++p) {
    if (!design || p < 0 || p >= design->GetResponseCount()) continue;
    const int id = design->GetResponseId(p);
    std::erase_if(criteria,
                  [&](const OoOptiCriterion& c) { return IsResponseSide(c.GetKind()) && c.GetIndex() == id; });
  }
  desirability->Clear();
  ReleaseModels();
  searchDone = false;
}

// ====================================================================== response criteria

OoFloatRange OoOptimization::ResponseDataRange(int id) const {
  // An id the design does not know gives a default range and no error; callers pass it on
  // unchecked.
  const OoResponse* r = design ? design->FindResponseById(id) : nullptr;
  return r ? OoFloatRange::FromArray(r->RunValues()) : OoFloatRange();
}

void OoOptimization::ResetResponseCriterion(int id) {
  // Only the first prediction or interval criterion of the response is reset; its POE and standard
  // error criteria keep their goals.
  for (OoOptiCriterion& c : criteria) {
    if (IsResponseOrInterval(c.GetKind()) && c.GetIndex() == id) {
      c.ResetResponseGoal(ResponseDataRange(id));
      return;
    }
  }
}

// The data range is read anew and handed over together with the transformation. The design must
// therefore already hold the run values the criterion is to see.
void OoOptimization::OnResponseTransformChanged(int id, const OoTransform& transform) {
  for (OoOptiCriterion& c : criteria) {
    if (IsResponseOrInterval(c.GetKind()) && c.GetIndex() == id) {
      c.ApplyTransformChange(transform, ResponseDataRange(id));
      return;
    }
  }
}

void OoOptimization::InvalidateResponseModels(int id) {
  // Runs through the whole list without stopping at the first match, because prediction, POE and
  // standard error each have a model of their own.
  for (OoOptiCriterion& c : criteria)
    if (IsResponseSide(c.GetKind()) && c.GetIndex() == id && c.GetModel()) c.GetModel()->Invalidate();
}

// Counts a goal on any criterion of the response, interval criteria included, even when the
// criterion is excluded at present. IsResponseInDesirability is the narrower question.
bool OoOptimization::HasResponseGoal(int id) const {
  return std::any_of(criteria.begin(), criteria.end(), [id](const OoOptiCriterion& c) {
    return (IsResponseSide(c.GetKind()) || IsResponseOrInterval(c.GetKind())) && c.GetIndex() == id &&
           c.GetGoal().GetKind() != kGoalNone;
  });
}

void OoOptimization::UpdateResponseRange(int id) {
  for (OoOptiCriterion& c : criteria) {
    if (IsResponseOrInterval(c.GetKind()) && c.GetIndex() == id) {
      c.SetResponseDataRange(ResponseDataRange(id));
      return;
    }
  }
}

// Gives the prediction, POE and standard error criteria of one response their models and ranges,
// in that order. The caller has to check the design and the position. A missing POE or standard
// error criterion ends the work early, leaving those before it updated.
void OoOptimization::RefreshResponseCriteria(int position, std::size_t criterion) {
  const int id = design->GetResponseId(position);
  const std::shared_ptr<OoResponse> response = design->GetResponseShared(id);
  if (!response || criterion >= criteria.size()) return;
  criteria[criterion].SetResponseModel(response, ResponseDataRange(id));

  if (const OoAnalysisTraits* traits = response->GetAnalysisTraits()) {
    // The slack component is noted here so that GetUsedFactors can report it beside the factors
    // the models name themselves. The list grows when the component lies past its end.
    const int k = traits->GetSlackComponent();
    if (k >= 0) {
      if (usedFactors.size() <= static_cast<std::size_t>(k)) usedFactors.resize(static_cast<std::size_t>(k) + 1, false);
      usedFactors[static_cast<std::size_t>(k)] = true;
    }
  }

  // Stays at its default when the response has no usable POE model; the criterion is still handed
  // the response and that range.
  OoFloatRange poeRange;
  if (const auto& poe = response->GetPoeModel(); poe && poe->IsValid() && !poe->IsEmpty()) {
    // The range over the runs is taken in scale mode 0, and the former mode is back before the
    // standard error is handled.
    ScaleModeScope scope(0);
    poeRange = design->GetCompModelRangeOverRuns(*poe);
  }
  auto find = [&](int kind) {
    return std::find_if(criteria.begin(), criteria.end(),
                        [&](const OoOptiCriterion& c) { return c.GetKind() == kind && c.GetIndex() == id; });
  };
  auto poeCriterion = find(kCriterionPoe);
  if (poeCriterion == criteria.end()) return;
  poeCriterion->SetPoeModel(response, poeRange);

  OoFloatRange seRange;
  if (const auto& se = response->GetStdErrorModel(); se && !se->GetModel().IsEmpty()) {
    seRange = design->GetCompModelRangeOverRuns(*se);
    // In a balanced design the standard error can be the same at each run, which leaves a range of
    // no width. The value at the reference point widens it: runs at 0.5 and a reference value of
    // 0.35 give 0.35 to 0.5.
    if (!IsMissing(seRange.low) && !IsMissing(seRange.high) && IsNearlyEqual(seRange.low, seRange.high, 3e-12) &&
        (design->HasMixtureComponents() || design->CountFactorsOfType(kFactorNumeric, false, true) > 0)) {
      OoFloatArray reference;
      design->GetReferencePoint(reference, true);
      const double v = se->Evaluate(reference);
      if (!IsMissing(v)) seRange.Grow(v);
    }
  }
  auto seCriterion = find(kCriterionStdError);
  if (seCriterion == criteria.end()) return;
  seCriterion->SetStdErrorModel(response, seRange);
}

void OoOptimization::AddResponseCriteria(int first, int count, bool update) {
  if (count < 1 || !design) return;
  // The new criteria go before those of the first response standing after position first, or at
  // the end. The design must already hold the new responses, as the comparison uses its present
  // order.
  auto position = std::find_if(criteria.begin(), criteria.end(), [&](const OoOptiCriterion& c) {
    return IsResponseSide(c.GetKind()) && design->GetResponseIndex(c.GetIndex()) > first;
  });
  std::size_t at = static_cast<std::size_t>(position - criteria.begin());
  for (int k = 0; k < count; ++k) {
    const int p = first + k;
    if (p < 0 || p >= design->GetResponseCount()) continue;
    const int id = design->GetResponseId(p);
    for (int kind : kResponseCriterionKindOrder) {
      // The reference is used only until the next emplace, which may move the list's elements; the
      // place itself is therefore kept as an index.
      OoOptiCriterion& c = *criteria.emplace(criteria.begin() + static_cast<std::ptrdiff_t>(at));
      c.SetKind(kind);
      c.SetIndex(id);
      ++at;
    }
  }
  desirability->Clear();
  if (update) UpdateAllResponseModels();
  ReleaseModels();
}

void OoOptimization::SetCriterionModel(OoOptiCriterion& criterion, const std::shared_ptr<OoFactor>& factor, int index,
                                       const OoFloatRange& range, const OoDesign& owner) {
  criterion.SetFactorModel(factor, index, range, owner);
}

void OoOptimization::UpdateResponseModels(int position) {
  if (!design || position < 0 || position >= design->GetResponseCount()) return;
  // A response without its own prediction criterion is left here, before a progress job is started
  // for it.
  const std::size_t at = ResponseCriterionAt(criteria, design->GetResponseId(position));
  if (at == criteria.size()) return;
  RunWithProgress(kUpdatingModelsCaption, false, true,
                  [this, position, at]() { RefreshResponseCriteria(position, at); });
}

void OoOptimization::UpdateAllResponseModels() {
  if (!design) return;
  const auto hasCriterion = [this](int position) {
    return ResponseCriterionAt(criteria, design->GetResponseId(position)) < criteria.size();
  };
  // Looks for one response with a criterion first, so that no job is started when there is nothing
  // to refresh.
  bool any = false;
  for (int p = 0; p < design->GetResponseCount() && !any; ++p) any = hasCriterion(p);
  if (!any) return;
  // Every response in one job, in their order: a job handed to the worker and
  // back costs two thread switches, which a study of many responses paid for
  // each of them.
  RunWithProgress(kUpdatingModelsCaption, false, true, [this]() {
    for (int p = 0; p < design->GetResponseCount(); ++p) {
      const std::size_t at = ResponseCriterionAt(criteria, design->GetResponseId(p));
      if (at < criteria.size()) RefreshResponseCriteria(p, at);
    }
  });
}

// Puts a stored goal and the usage flag on the criterion of the given kind and index. Returns
// false, changing nothing, when the list has no such criterion.
bool OoOptimization::SetCriterionActive(int kind, int index, bool notInAnyModel, const OoOptiGoal& goal) {
  auto it = std::find_if(criteria.begin(), criteria.end(),
                         [&](const OoOptiCriterion& c) { return c.GetKind() == kind && c.GetIndex() == index; });
  if (it == criteria.end()) return false;
  it->notInModel = notInAnyModel;
  it->storedNotInModel = notInAnyModel;
  if ((kind == kCriterionResponse || kind == kCriterionPoe) && it->GetResponse()) {
    const std::shared_ptr<OoResponseInfo>& response = it->GetResponse();
    if (it->GetModel()) it->GetModel()->outputTransform = response->GetTransform();
    // For a Cpk goal the limits also serve as the specification limits of the response's Cpk
    // model, with the scale they are meant on. A response without such a model is passed over.
    if (goal.GetKind() == kGoalCpk) {
      if (const auto& cpk = *response->GetCpkModelSlot())
        cpk->SetSpecLimits(goal.GetLimits(), goal.UsesOriginalScale());
    }
  }
  // A stored goal holds no data range: a factor keeps its own (both goals
  // keep their codings, so the ranges stay in their units).
  const OoFloatRange working = it->GetGoal().DataRange();
  // Both ranges are held by value and read before SetGoal, since the goal handed in may bring none
  // and they could not be recovered afterwards.
  const OoFloatRange shown = it->GetDisplayGoal().DataRange();
  it->SetGoal(goal);
  if (kind == kCriterionFactor) {
    // Only a range with both ends missing counts as absent; one with a single known end is kept as
    // the goal brought it.
    const auto absent = [](const OoFloatRange& r) { return IsMissing(r.low) && IsMissing(r.high); };
    if (absent(it->GetGoal().DataRange())) it->GetGoal().SetDataRange(working);
    if (absent(it->GetDisplayGoal().DataRange())) it->GetDisplayGoal().SetDataRange(shown);
  }
  return true;
}

int OoOptimization::SetResponseCriterionScale(int id, int scale) {
  for (OoOptiCriterion& c : criteria)
    if (IsResponseOrInterval(c.GetKind()) && c.GetIndex() == id) return c.SetScale(scale);
  // The answer when the response has no prediction or interval criterion; otherwise the
  // criterion's own answer is passed back.
  return 1;
}

void OoOptimization::UpdateCurvatureFlags() {
  // The overall flag is rebuilt from nothing, so it drops when the last response with a ready
  // model is gone.
  curvaturePresent = false;
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionResponse) continue;
    c.curvatureAdjusted = c.GetResponse() && c.GetResponse()->IsResponseModelReady();
    if (c.curvatureAdjusted) curvaturePresent = true;
  }
}

bool OoOptimization::IsResponseInDesirability(int id) const {
  // The first prediction criterion of the response decides. It must be included and have a goal;
  // whether its model is valid is not asked here.
  for (const OoOptiCriterion& c : criteria)
    if (c.GetKind() == kCriterionResponse && c.GetIndex() == id)
      return c.included && c.GetGoal().GetKind() != kGoalNone;
  return false;
}

void OoOptimization::ApplyStdErrorPreference(int) {
  // Sets the flag in both directions, so switching the preference off also takes out criteria that
  // were included. They can still be listed with kFilterAll and kFilterStdErrors, which
  // PassesFilter answers before it looks at the flag.
  const bool include = OoMathPrefs::GetIncludeStdErrorModels();
  for (OoOptiCriterion& c : criteria)
    if (c.GetKind() == kCriterionStdError) c.included = include;
}

// ====================================================================== queries

bool OoOptimization::PassesFilter(const OoOptiCriterion& c, int filter) const {
  // The first two filters ignore whether a criterion is included; from there on an excluded one
  // fails them all.
  if (filter == kFilterAll) return true;
  if (filter == kFilterStdErrors) return c.GetKind() == kCriterionStdError;
  if (!c.included) return false;
  if (filter == kFilterListed) return true;
  // A POE criterion also needs a model that is not empty. Validity is tested first, before the
  // model is dereferenced.
  const bool usable = c.IsModelValid() && (c.GetKind() != kCriterionPoe || !c.GetModel()->IsEmpty());
  const bool isFactor = c.GetKind() == kCriterionFactor;
  switch (filter) {
    case kFilterListed:
      return true;
    case kFilterInSearch:
      return isFactor || usable;
    case kFilterResponseModels:
    case kFilterGraphical:
      return !isFactor && usable;
    case kFilterReported:
      // A criterion is left out of the reports only when it has no goal and is marked hidden;
      // setting a goal brings it back.
      return (isFactor || usable) && !(c.GetGoal().GetKind() == kGoalNone && c.GetGoal().GetHideOnReport() != 0);
    case kFilterDesirability:
    case kFilterDesirabilityAlso:
      // A factor that is in no model cannot change a prediction, so its goal is kept out of the
      // desirability.
      return c.IsModelValid() && c.GetGoal().GetKind() != kGoalNone && !(isFactor && c.notInModel);
    default:
      return false;
  }
}

int OoOptimization::CountCriteria(int filter) const {
  return static_cast<int>(std::count_if(criteria.begin(), criteria.end(),
                                        [&](const OoOptiCriterion& c) { return PassesFilter(c, filter); }));
}

// Counts n among the criteria that pass the filter, so the same n can mean different criteria
// under different filters. The reference holds until the list changes.
OoOptiCriterion& OoOptimization::GetCriterion(int n, int filter) {
  int seen = 0;
  for (OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, filter)) continue;
    if (seen == n) return c;
    ++seen;
  }
  // Past the filtered ones: the first criterion, as callers expect; an empty
  // list has none to give.
  if (criteria.empty()) throw std::out_of_range("The optimization has no criteria.");
  return criteria.front();
}

// The counterpart of GetCriterion. It compares addresses and not contents, so a copy of a
// criterion gives -1, as does one the filter rejects.
int OoOptimization::GetCriterionPosition(const OoOptiCriterion& criterion, int filter) const {
  int seen = 0;
  for (const OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, filter)) continue;
    if (&c == &criterion) return seen;
    ++seen;
  }
  return -1;
}

// Returns a pointer into the list, or null. It must not be kept across a rebuild or an insertion,
// which may move the criteria.
OoOptiCriterion* OoOptimization::FindResponseCriterion(int id) {
  for (OoOptiCriterion& c : criteria)
    if (c.GetKind() == kCriterionResponse && c.GetIndex() == id) return &c;
  return nullptr;
}

void OoOptimization::GetCriterionNames(std::vector<std::string>& out, int filter) const {
  out.clear();
  for (const OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, filter)) continue;
    std::string prefix;
    // At most one mark is given: a factor in no model shows the star even when it is discrete too.
    if (c.GetKind() == kCriterionFactor && c.notInModel)
      prefix = "* ";
    else if (c.GetKind() == kCriterionFactor && c.discreteNumeric)
      prefix = "# ";
    else if (c.GetKind() == kCriterionResponse && c.curvatureAdjusted)
      prefix = "^ ";
    out.push_back(prefix + c.GetName(true));
  }
}

void OoOptimization::CreateOverlayGraphCriteria(std::vector<OoFn*>& functions, std::vector<int>& positions,
                                                std::vector<int>& kinds, int filter) {
  // The three lists run in parallel, one entry per function. A response with two interval ends
  // takes three entries with the same position, so positions may read 0, 0, 0, 1. The pointers
  // remain owned by the criteria.
  functions.clear();
  positions.clear();
  kinds.clear();
  int k = 0;
  for (OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, filter)) continue;
    auto append = [&](OoFn* fn, int kind) {
      functions.push_back(fn);
      kinds.push_back(kind);
      positions.push_back(k);
    };
    append(c.GetModel(), c.GetKind());
    const OoOptiGoal& g = c.GetGoal();
    if (c.GetKind() == kCriterionResponse && g.GetSecondIntervalFlag() != 0) {
      const std::pair<double, const std::shared_ptr<OoIntervalEndPointModel>*> ends[] = {
          {g.GetOverlayLimits().low, &c.GetLowModel()}, {g.GetOverlayLimits().high, &c.GetHighModel()}};
      for (const auto& [limit, model] : ends) {
        // An overlay limit not set needs no curve, and an end point model not made cannot give
        // one.
        if (IsMissing(limit) || !*model) continue;
        // The end point model takes the interval settings of the present goal before it is handed
        // out, so a graph does not draw with earlier ones.
        ApplyGoalInterval(**model, g);
        append(model->get(), kOverlayIntervalEnd);
      }
    }
    ++k;
  }
}

bool OoOptimization::HasCpkGoal() const {
  return std::any_of(criteria.begin(), criteria.end(),
                     [](const OoOptiCriterion& c) { return c.included && c.GetGoal().GetKind() == kGoalCpk; });
}

// ====================================================================== ranges and access

void OoOptimization::ResetFactorRanges() {
  // Makes one range for each factor, held ones included, so that the list can be indexed by design
  // position.
  factorRanges.clear();
  if (!design) return;
  for (int i = 0; i < design->GetFactorCount(true); ++i) {
    const OoFactor& f = *design->GetFactor(i);
    OoOptiFactorRange r;
    if (f.IsCategoric()) {
      r.low = 0.0;
      r.high = f.GetDegreesOfFreedom(false);
    } else if (f.IsMixture()) {
      // Mixture components take the spread of their run values. Without runs the ends may be
      // missing, which CompleteMixture allows for.
      const OoFloatRange values = OoFloatRange::FromArray(f.RunValues());
      r.low = values.low;
      r.high = values.high;
    } else {
      r.low = -1.0;
      r.high = 1.0;
    }
    factorRanges.push_back(r);
  }
}

void OoOptimization::CopyFactorRanges(std::vector<std::pair<double, double>>& out) const {
  const std::size_t n = design ? static_cast<std::size_t>(design->GetFactorCount(true)) : factorRanges.size();
  out.resize(n);
  // Resizing keeps what the caller's list held before, so it is overwritten with zeros when there
  // are fewer ranges than factors.
  if (factorRanges.size() < n) std::fill(out.begin(), out.end(), std::pair<double, double>{0.0, 0.0});
  for (std::size_t j = 0; j < std::min(n, factorRanges.size()); ++j)
    out[j] = {factorRanges[j].low, factorRanges[j].high};
}

int OoOptimization::GetFactorCount(bool all) const { return design ? design->GetFactorCount(all) : 0; }

OoFactor* OoOptimization::GetFactor(int i) const { return design ? design->GetFactor(i) : nullptr; }

// Splits the factors into those the minimiser moves, those held at a discrete value, and the
// mixture components that follow from the others. With free components 0, 1 and 2 in a single
// mixture, 0 and 1 are searched and 2 is worked out.
void OoOptimization::SetupSearchVariables() {
  mixtureComponents.clear();
  discreteFactors.clear();
  discreteValues.clear();
  searchVariables.clear();
  if (!design) return;
  const int n = design->GetFactorCount(true);
  for (int i = 0; i < n; ++i)
    if (design->GetFactor(i)->IsMixture()) mixtureComponents.push_back(i);
  // Has to be set before FindDependentComponents is called below, which returns nothing while it
  // is false.
  hasMixtureComponents = !mixtureComponents.empty();

  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor()) continue;
    const OoOptiGoal& g = c.GetGoal();
    if (g.GetKind() == kGoalEqualTo || c.GetFactor()->IsCategoric() || g.GetRestrictDiscrete()) {
      discreteFactors.push_back(c.GetIndex());
      // Runs in parallel with discreteFactors. An equal to goal gives its value; the other
      // discrete factors start at 0.
      discreteValues.push_back(g.GetKind() == kGoalEqualTo ? g.GetGoalValue() : 0.0);
    }
  }

  // Comes after the discrete factors are known, because a component held at a discrete value
  // should not be the one that closes the mixture.
  const std::vector<int> dependent = FindDependentComponents();

  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor()) continue;
    const OoOptiGoal& g = c.GetGoal();
    // The opposite of the test in the first loop, so a factor is never both discrete and searched.
    if (c.GetFactor()->IsCategoric() || g.GetRestrictDiscrete() || g.GetKind() == kGoalEqualTo) continue;
    if (std::find(dependent.begin(), dependent.end(), c.GetIndex()) != dependent.end()) continue;
    searchVariables.push_back(c.GetIndex());
  }
}

bool OoOptimization::HasOwnMixtureGroups() const {
  // Tells whether the design has a mixture group with a total of its own; otherwise the components
  // are treated as one mixture that adds up to 1.
  if (!design) return false;
  const auto& groups = design->GetMixtureGroups();
  return std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; });
}

// Picks the component that takes up the remainder. With own groups the answer has one entry for
// each of them in the design's order, and CompleteMixture relies on that order.
std::vector<int> OoOptimization::FindDependentComponents() const {
  std::vector<int> dependent;
  if (!hasMixtureComponents || mixtureComponents.empty()) return dependent;
  auto isDiscrete = [&](int i) {
    return std::find(discreteFactors.begin(), discreteFactors.end(), i) != discreteFactors.end();
  };
  if (HasOwnMixtureGroups()) {
    for (const OoMixtureGroup& g : design->GetMixtureGroups()) {
      if (g.totalIsFactor) continue;
      // Stays -1 when the group's components are all discrete. The entry is still added so that
      // later groups keep their place.
      int largest = -1;
      for (int k : g.components)
        if (!isDiscrete(k)) largest = std::max(largest, k);
      dependent.push_back(largest);
    }
  } else {
    int last = -1;
    for (int k : mixtureComponents)
      if (!isDiscrete(k)) last = k;
    // When each component is discrete the first one is named all the same, so a single mixture has
    // a dependent component in any case.
    dependent.push_back(last >= 0 ? last : mixtureComponents.front());
  }
  return dependent;
}

void OoOptimization::CompleteMixture(OoFloatArray& point) const {
  if (mixtureComponents.empty() || !design) return;
  // Marks the discrete factors for CompleteMixturePoint, which receives the flags further down
  // along with the point.
  OoZRArray<bool> kept(point.size(), false);
  for (int i : discreteFactors)
    if (i >= 0 && static_cast<std::size_t>(i) < kept.size()) kept[static_cast<std::size_t>(i)] = true;
  OoFloatArray reference;
  design->GetReferencePoint(reference, true);
  auto at = [](OoFloatArray& a, int i) -> double& { return a[static_cast<std::size_t>(i)]; };
  auto inside = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < point.size(); };

  const std::vector<int> dependent = FindDependentComponents();
  if (HasOwnMixtureGroups()) {
    std::size_t n = 0;
    for (const OoMixtureGroup& g : design->GetMixtureGroups()) {
      if (g.totalIsFactor) continue;
      // Advances once for each group with its own total, skipping the same groups as
      // FindDependentComponents; the two loops must stay alike.
      const int c = dependent[n++];
      if (!inside(c)) continue;
      double total = 0.0;
      double others = 0.0;
      for (int k : g.components) {
        if (!inside(k)) continue;
        // The group's total is whatever the reference point holds for its components. With a total
        // of 0.6 and others at 0.4, the dependent one gets 0.2.
        if (static_cast<std::size_t>(k) < reference.size()) total += at(reference, k);
        if (k != c) others += at(point, k);
      }
      at(point, c) = total - others;
    }
  } else if (!dependent.empty() && inside(dependent.front())) {
    // A single mixture of total 1: the free components clamped into their
    // ranges and scaled back when they overfill it; the dependent one takes
    // the rest.
    const int k = dependent.front();
    double sum = 0.0;
    for (int j : mixtureComponents) {
      if (j == k || !inside(j)) continue;
      if (static_cast<std::size_t>(j) < factorRanges.size()) {
        // A range end not known (no runs yet) does not clamp.
        const OoOptiFactorRange& r = factorRanges[static_cast<std::size_t>(j)];
        if (!IsMissing(r.high)) at(point, j) = std::min(at(point, j), r.high);
        if (!IsMissing(r.low)) at(point, j) = std::max(at(point, j), r.low);
      }
      // Added after clamping, so the test for overfilling sees the values that will be used.
      sum += at(point, j);
    }
    // With 0.7 and 0.5 the sum is 1.2; dividing by it gives about 0.583 and 0.417, and nothing is
    // left for the dependent component. The shares among the components stay the same.
    if (sum > 1.0) {
      const double scale = sum;
      sum = 0.0;
      for (int j : mixtureComponents) {
        if (j == k || !inside(j)) continue;
        at(point, j) /= scale;
        sum += at(point, j);
      }
    }
    at(point, k) = 1.0 - sum;
  }

  if (!design->IsPointFeasible(point)) {
    bool adjusted = false;
    // A missing first coordinate marks a point that could not be completed; Objective tests for
    // it.
    if (!design->CompleteMixturePoint(point, reference, adjusted, kept) && !point.empty()) point[0] = kMissingValue;
  }
}

void OoOptimization::ToFactorPoint(const IRealArray& variables, OoFloatArray& point) const {
  // Factors the search does not move (held ones) stay at the reference point.
  if (design) design->GetReferencePoint(point, true);
  // The order below matters: searched values, then discrete ones, and the mixture last, because it
  // is closed over the values the others have by then.
  const int factorCount = GetFactorCount(true);
  if (point.size() < static_cast<std::size_t>(factorCount)) point.resize(static_cast<std::size_t>(factorCount), 0.0);
  for (std::size_t i = 0; i < searchVariables.size() && i < variables.Size(); ++i)
    point[static_cast<std::size_t>(searchVariables[i])] = variables.ValueAt(i);
  // discreteValues is read by the same index as discreteFactors, so whoever changes one list must
  // change the other.
  for (std::size_t j = 0; j < discreteFactors.size(); ++j)
    point[static_cast<std::size_t>(discreteFactors[j])] = discreteValues[j];
  CompleteMixture(point);
}

double OoOptimization::Objective(const IRealArray& variables) {
  OoFloatArray point;
  // The vertex holds only the searched variables; the tests and the desirability below need the
  // whole factor point.
  ToFactorPoint(variables, point);
  // Clamping or closing the mixture can still leave a coordinate outside its range, so the
  // completed point is tested and not the vertex.
  for (std::size_t j = 0; j < point.size() && j < factorRanges.size(); ++j)
    if (point[j] < factorRanges[j].low || point[j] > factorRanges[j].high) return kNoSolutionValue;
  if (point.empty() || IsMissing(point[0]) || !design->IsPointFeasible(point)) return kNoSolutionValue;
  // The minimiser looks for the lowest value, so the desirability is negated. The penalty scale
  // lets points where it is 0 still differ from one another.
  return -desirability->EvaluatePenalized(point, penaltyScale);
}

void OoOptimization::GetBounds(int i, double& low, double& high) const {
  // Here i counts the searched variables and not the factors. The checked access throws for an
  // index outside either list.
  const OoOptiFactorRange& r =
      factorRanges.at(static_cast<std::size_t>(searchVariables.at(static_cast<std::size_t>(i))));
  low = std::min(r.low, r.high);
  high = std::max(r.low, r.high);
}

std::string OoOptimization::GetVariableName(int i) const {
  return FactorLetterToString(FactorLetterFromIndex(searchVariables.at(static_cast<std::size_t>(i))));
}

void OoOptimization::ApplyConstraints(IRealArray& vertex) {
  // Keeps the free components from using more than the whole, which would leave the dependent one
  // below zero. Without a mixture the vertex is not changed.
  if (mixtureComponents.empty() || !design) return;
  auto isComponent = [&](int f) {
    return std::find(mixtureComponents.begin(), mixtureComponents.end(), f) != mixtureComponents.end();
  };
  if (HasOwnMixtureGroups()) {
    OoFloatArray reference;
    design->GetReferencePoint(reference, true);
    for (const OoMixtureGroup& g : design->GetMixtureGroups()) {
      if (g.totalIsFactor) continue;
      auto inGroup = [&](int f) {
        return std::find(g.components.begin(), g.components.end(), f) != g.components.end();
      };
      double total = 0.0;
      // As in CompleteMixture, the group's total comes from the reference point, so both agree on
      // what the group must add up to.
      for (int k : g.components)
        if (k >= 0 && static_cast<std::size_t>(k) < reference.size()) total += reference[static_cast<std::size_t>(k)];
      double sum = 0.0;
      for (std::size_t i = 0; i < searchVariables.size() && i < vertex.Size(); ++i)
        if (inGroup(searchVariables[i])) sum += vertex.ValueAt(i);
      // A sum below the total is fine, as the dependent component takes the rest. One equal within
      // rounding is left alone, so the vertex is not shifted for nothing.
      if (IsNearlyEqual(sum, total, kSqrtNearlyEqualTolerance, true, kNearlyEqualFloor) || sum <= total) continue;
      // With a total of 0.8 and a sum of 1.0 the components are multiplied by 0.8, which keeps
      // their proportions.
      for (std::size_t i = 0; i < searchVariables.size() && i < vertex.Size(); ++i)
        if (inGroup(searchVariables[i])) *vertex.ElementPtr(i) *= total / sum;
    }
    return;
  }
  if (vertex.Size() == 0) return;
  double sum = 0.0;
  for (std::size_t i = 0; i < searchVariables.size() && i < vertex.Size(); ++i)
    if (isComponent(searchVariables[i])) sum += vertex.ValueAt(i);
  if (sum <= 1.0) return;
  // The sum is above 1 here, so the division cannot meet zero. Variables that are not components
  // keep their values.
  for (std::size_t i = 0; i < searchVariables.size() && i < vertex.Size(); ++i)
    if (isComponent(searchVariables[i])) *vertex.ElementPtr(i) /= sum;
}

bool OoOptimization::EvaluatePoint(const OoFloatArray& point, OoOptiSolution& record) {
  record.point = point;
  record.values.assign(criteria.size(), 0.0);
  record.desirabilities.assign(criteria.size(), 0.0);
  std::size_t k = 0;
  for (OoOptiCriterion& c : criteria) {
    // Values and desirabilities are packed by position among the reported criteria, not by
    // position in the list. Entries past the last reported one stay 0, and changing the filter
    // changes what an index means.
    if (!PassesFilter(c, kFilterReported)) continue;
    record.values[k] = c.GetModelValue(point);
    const bool hasGoal = c.GetGoal().GetKind() != kGoalNone;
    const bool inPlay = c.IsModelValid() && hasGoal && !(c.GetKind() == kCriterionFactor && c.notInModel);
    // A goal that cannot be judged, because its model is invalid or its factor is in no model,
    // gets 0. A criterion without a goal gets the neutral 1.
    record.desirabilities[k] = inPlay ? c.GetDesirability(point, true) : (hasGoal ? 0.0 : 1.0);
    ++k;
  }
  record.overall = desirability->Evaluate(point);
  // The second evaluation is needed only when a goal uses intervals; otherwise both results are
  // the same number.
  record.overallWithoutIntervals = intervalGoals ? desirability->EvaluateWithoutIntervals(point) : record.overall;
  return true;
}

// Returns true only when the point was stored as a solution of its own. A better duplicate
// replaces the kept one but still returns false, so the answer does not tell whether the list
// changed.
bool OoOptimization::AddSolution(const OoFloatArray& point, const OoFloatArray& widths, double tolerance) {
  OoOptiSolution candidate;
  if (!EvaluatePoint(point, candidate)) return false;
  if (!searchVariables.empty() && !solutions.empty()) {
    for (OoOptiSolution& kept : solutions) {
      const std::size_t n = std::min({kept.point.size(), candidate.point.size(), widths.size()});
      bool duplicate = true;
      // The widths act as multipliers of the difference: 0.02 apart with width 0.5 gives 0.01, to
      // be compared with the tolerance. One coordinate too far away is enough to make the points
      // distinct.
      for (std::size_t j = 0; j < n && duplicate; ++j)
        duplicate = std::fabs(kept.point[j] - candidate.point[j]) * widths[j] <= tolerance;
      if (!duplicate) continue;
      // On a tie the kept solution stays. The method returns straight after this, so the candidate
      // moved from is not used again.
      if (candidate.overall > kept.overall) kept = std::move(candidate);
      return false;
    }
  }
  const int cap = OoMathPrefs::GetMaxOptSolns();
  if (static_cast<int>(solutions.size()) < cap) {
    solutions.push_back(std::move(candidate));
    return true;
  }
  // Reached with an empty list when the preference allows no solutions; there is nothing to
  // replace then.
  if (solutions.empty()) return false;
  // The first of the worst kept solutions.
  std::size_t worst = 0;
  double lowest = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < solutions.size(); ++i) {
    if (solutions[i].overall < lowest) {
      lowest = solutions[i].overall;
      worst = i;
    }
  }
  // Only a strictly better worst solution keeps its place; with equal scores the new point takes
  // it.
  if (solutions[worst].overall > candidate.overall) return false;
  solutions[worst] = std::move(candidate);
  return true;
}

const OoOptiSolution& OoOptimization::GetSolution(int i) const {
  // An index outside the list, -1 included, falls through to the current point; use
  // GetSolutionChecked where a wrong index should be noticed.
  if (i >= 0 && static_cast<std::size_t>(i) < solutions.size()) return solutions[static_cast<std::size_t>(i)];
  return currentPoint;
}

const OoOptiSolution& OoOptimization::GetSolutionChecked(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= solutions.size()) throw std::out_of_range("Value out of range");
  return solutions[static_cast<std::size_t>(i)];
}

void OoOptimization::SelectSolution(int i) {
  // The checked access throws before either member is written, so a wrong index leaves the former
  // selection whole.
  currentPoint = GetSolutionChecked(i);
  currentSolution = i;
}

// ====================================================================== factor usage and checks

void OoOptimization::UpdateFactorUsage() {
  // These flags describe the design as a whole and are built again from nothing. The curvature
  // flag is only cleared here; UpdateCurvatureFlags sets it.
  factorNotInModel = false;
  discreteNumericPresent = false;
  curvaturePresent = false;
  if (!design) return;
  // A single simulated response makes the factors count as used without asking the models.
  bool anySimulated = false;
  for (int r = 0; r < design->GetResponseCount(); ++r)
    anySimulated = anySimulated || design->GetResponse(r)->IsSimulated();
  for (OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor()) continue;
    const OoFactorInfo& f = *c.GetFactor();
    c.discreteNumeric = f.IsDiscrete();
    if (c.discreteNumeric) discreteNumericPresent = true;

    bool used = anySimulated;
    for (int r = 0; r < design->GetResponseCount() && !used; ++r)
      used = design->GetResponse(r)->GetModel().UsesFactor(c.GetIndex());

    // Acts on the change from used to unused only, so a factor already out of the models is not
    // fixed a second time over a goal set since. Mixture components are left alone.
    if (!used && !c.notInModel && IsProcessType(f.kind)) {
      // A factor in no model is held at a value: the middle, unless it is
      // held already (the value the user typed, as a design file gives it
      // back).
      OoOptiGoal g = c.GetDisplayGoal();
      if (g.GetKind() != kGoalEqualTo) {
        g.SetKind(kGoalEqualTo);
        // A categoric factor is held at level 0, another at the middle of its range in display
        // units: 10 to 30 gives 20.
        const double value = f.IsCategoric() ? 0.0 : g.DataRange().Mid();
        g.SetTargetValue(value);
        c.SetGoal(g);
      }
    } else if (used && c.notInModel) {
      OoOptiGoal g = c.GetDisplayGoal();
      // An equal to goal may be the value it was held at while unused, so it is opened to in
      // range; other goals stay as they are.
      if (g.GetKind() == kGoalEqualTo) g.SetKind(kGoalInRange);
      c.SetGoal(g);
    }
    // Written after the branches above, which compare the new usage with the old flag to find a
    // change.
    c.notInModel = !used;
    c.storedNotInModel = !used;
    if (!used) factorNotInModel = true;
  }
}

bool OoOptimization::CheckFactorValue(int index, double x) const {
  const OoFactor* f = design ? design->GetFactor(index) : nullptr;
  if (!f) return false;
  const double tol = kSqrtNearlyEqualTolerance;
  if (f->IsMixture()) {
    if (x < tol && f->GetCodedHigh() > tol) x = 0.0;
    const int from = f->lPseudo ? kCodingLPseudo : kCodingUPseudo;
    // Value and limits are converted to the display coding first, so the message shows the numbers
    // in the units the user sees.
    const int to = GetMixtureDisplayCoding();
    double lo = f->ConvertUnits(f->GetCodedLow(), from, to);
    double hi = f->ConvertUnits(f->GetCodedHigh(), from, to);
    const double value = f->ConvertUnits(x, from, to);
    // The conversion can turn the order of the ends around, and the comparisons need the lower one
    // first.
    if (lo > hi) std::swap(lo, hi);
    // The slack is relative to each limit, five times the tolerance, so a limit of exactly 0 gets
    // none.
    if (value < (1.0 - 5.0 * tol) * lo || value > (1.0 + 5.0 * tol) * hi) {
      QueueMessage(kMsgFactorOutOfRange, value, lo, hi, FactorNameOrLetter(f->name, f->index));
      ShowQueuedError();
      return false;
    }
    return true;
  }
  if (f->kind == kFactorCategoric && !f->IsDiscrete()) {
    const double lo = f->GetCodedLow();
    const double hi = f->GetCodedHigh();
    if (x >= lo - tol && x <= hi + tol) return true;
    // Coded limits that coincide leave only one possible value, which is reported with a message
    // of its own.
    if (IsNearlyEqual(lo, hi, tol))
      QueueMessage(kMsgFactorAliased, f->name);
    else
      QueueMessage(kMsgFactorOutOfRange, x, lo, hi, FactorNameOrLetter(f->name, f->index));
    ShowQueuedError();
    return false;
  }
  if (CheckCodedLimit(x, true)) return true;
  ShowQueuedError();
  return false;
}

bool OoOptimization::CheckFactorGoalsInRange(int filter) {
  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !PassesFilter(c, filter)) continue;
    const OoOptiGoal& g = c.GetGoal();
    switch (g.GetKind()) {
      case kGoalMaximize:
      // These kinds aim at one value, and GetGoalValue picks it by kind: the upper limit for
      // maximize, the lower one for minimize.
      case kGoalMinimize:
      case kGoalTarget:
      case kGoalEqualTo:
      case kGoalCpk:
        if (!CheckFactorValue(c.GetIndex(), g.GetGoalValue())) return false;
        break;
      case kGoalInRange:
        // Both ends are tested from the lower up, and the first failure ends the check, so the
        // user sees one message at a time. Goals of kind none are not tested.
        if (!CheckFactorValue(c.GetIndex(), g.GetLimits().low) || !CheckFactorValue(c.GetIndex(), g.GetLimits().high))
          return false;
        break;
      default:
        break;
    }
  }
  return true;
}

bool OoOptimization::CheckTargetsWithinLimits(int filter) {
  for (const OoOptiCriterion& c : criteria) {
    if (!IsResponseSide(c.GetKind()) || !PassesFilter(c, filter)) continue;
    const OoOptiGoal& g = c.GetGoal();
    if (g.GetKind() != kGoalTarget) continue;
    const double t = g.GetGoalValue();
    // Written as a negated conjunction so that a NaN among the three numbers also fails the check.
    if (!(g.GetLimits().low <= t && t <= g.GetLimits().high)) return false;
  }
  return true;
}

// ====================================================================== design runs

void OoOptimization::FillDesignRuns() {
  // Fills the list once and leaves it alone until ClearCriteria empties it; changed runs are not
  // picked up before then.
  if (!runList.empty() || !design) return;
  const OoPreanalysis* record = design->GetPreanalysis(-1);
  if (!record) return;
  for (int j = 0; j < record->GetUsedRunCount(); ++j) runList.push_back(record->GetUsedRun(j));
}

void OoOptimization::GetDesignRunPoint(int i, OoFloatArray& point) const {
  // Here i is a place in the used run list, which GetDesignRun turns into the design's run. A
  // design must be present.
  design->GetRunPoint(point, GetDesignRun(i));
}

// ====================================================================== used factors and solutions

void OoOptimization::GetUsedFactors(OoFactorBits& bits, bool clear) const {
  // Without clear the result is added to the bits already set, which lets a caller gather several
  // optimizations in one list.
  if (clear) std::fill(bits.begin(), bits.end(), false);
  for (const OoOptiCriterion& c : criteria) {
    if (!c.included || !c.IsModelValid() || c.GetGoal().GetKind() == kGoalNone) continue;
    // A factor with an in range goal expresses no preference, so its own criterion does not make
    // it used; a response model may still name it.
    if (c.GetKind() == kCriterionFactor && (c.notInModel || c.GetGoal().GetKind() == kGoalInRange)) continue;
    // Passing false keeps the model from clearing what the criteria before it have set.
    c.GetModel()->GetUsedFactors(bits, false);
  }
  // Grown before the slack components are marked, because their positions may lie beyond what the
  // models have set.
  if (bits.size() < usedFactors.size()) bits.resize(usedFactors.size(), false);
  for (std::size_t i = 0; i < usedFactors.size(); ++i)
    if (usedFactors[i]) bits[i] = true;
}

namespace {

// Index -1 stands for the current point. Other indices outside the list give null, which the
// getters below turn into 0.
const OoOptiSolution* SolutionAt(const std::vector<OoOptiSolution>& list, const OoOptiSolution& current, int i) {
  if (i == -1) return &current;
  if (i >= 0 && static_cast<std::size_t>(i) < list.size()) return &list[static_cast<std::size_t>(i)];
  return nullptr;
}

double Entry(const OoFloatArray& values, int j) {
  return j >= 0 && static_cast<std::size_t>(j) < values.size() ? values[static_cast<std::size_t>(j)] : 0.0;
}

}  // namespace

double OoOptimization::GetSolutionValue(int i) const {
  const OoOptiSolution* s = SolutionAt(solutions, currentPoint, i);
  return s ? s->overall : 0.0;
}

double OoOptimization::GetSolutionValueNoIntervals(int i) const {
  const OoOptiSolution* s = SolutionAt(solutions, currentPoint, i);
  return s ? s->overallWithoutIntervals : 0.0;
}

double OoOptimization::GetSolutionFactorValue(int i, int j) const {
  const OoOptiSolution* s = SolutionAt(solutions, currentPoint, i);
  return s ? Entry(s->point, j) : 0.0;
}

double OoOptimization::GetSolutionCriterionValue(int i, int j) const {
  const OoOptiSolution* s = SolutionAt(solutions, currentPoint, i);
  return s ? Entry(s->values, j) : 0.0;
}

// ====================================================================== goal validation

bool OoOptimization::ValidateGoals(int filter, int editedPosition) {
  // These two checks come first because the mixture test below puts the goal values into a trial
  // point and expects them to be usable.
  if (!CheckFactorGoalsInRange(filter)) return false;
  if (!CheckTargetsWithinLimits(filter)) return false;

  std::vector<const OoOptiCriterion*> components;
  int others = 0;
  double equalSum = 0.0;
  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor()) continue;
    const bool equal = c.GetGoal().GetKind() == kGoalEqualTo;
    if (c.GetFactor()->IsMixture()) {
      components.push_back(&c);
      if (equal) equalSum += c.GetGoal().GetGoalValue();
    } else if (!equal) {
      ++others;
    }
  }
  if (components.empty()) return true;

  const double tol = kSqrtNearlyEqualTolerance;
  const bool sumIsOne = std::fabs(equalSum - 1.0) <= tol;
  bool valid = false;
  // Components fixed to a full sum of 1 leave nothing to search unless a process factor is free.
  // Fixed at 0.5 and 0.5 with one free numeric factor the goals may pass; without it they are
  // rejected.
  if ((sumIsOne && others >= 1) || (equalSum < 1.0 && !sumIsOne)) {
    // editedPosition counts among the mixture components. A position past them means no component
    // was edited, and the trial point is not needed.
    if (editedPosition >= static_cast<int>(components.size())) {
      valid = true;
    } else {
      // A trial point: the reference point with the goal values put in.
      OoFloatArray point;
      design->GetReferencePoint(point, true);
      for (const OoOptiCriterion& c : criteria) {
        if (c.GetKind() != kCriterionFactor) continue;
        const int k = c.GetGoal().GetKind();
        if ((k == kGoalTarget || k == kGoalEqualTo) && static_cast<std::size_t>(c.GetIndex()) < point.size())
          point[static_cast<std::size_t>(c.GetIndex())] = c.GetGoal().GetGoalValue();
      }
      bool ranOut = false;
      // Each of the two mixture kinds has to add up to 1 on its own, so they are balanced
      // separately.
      for (int kind : {kFactorMixture, kFactorMixture2}) {
        std::vector<std::size_t> group;
        for (std::size_t n = 0; n < components.size(); ++n)
          if (components[n]->GetFactor()->kind == kind) group.push_back(n);
        if (group.empty()) continue;
        auto value = [&](std::size_t n) -> double& {
          return point[static_cast<std::size_t>(components[n]->GetIndex())];
        };
        double sum = 0.0;
        for (std::size_t n : group) sum += value(n);
        if (std::fabs(sum - 1.0) <= tol) continue;
        bool done = false;
        for (std::size_t n : group) {
          const int k = components[n]->GetGoal().GetKind();
          // The component being edited counts as free even with a target or an equal to goal, so
          // the others do not have to make up for it alone.
          const bool free = (k != kGoalTarget && k != kGoalEqualTo) || static_cast<int>(n) == editedPosition;
          if (!free) continue;
          const OoFactorInfo& f = *components[n]->GetFactor();
          const double end = sum < 1.0 ? f.GetCodedHigh() : f.GetCodedLow();
          // The sum if this component went to its limit. With a sum of 0.9, a value of 0.3 and an
          // upper limit of 0.6 it is 1.2, so the limit is not needed and the component stops at
          // 0.4.
          const double moved = sum - value(n) + end;
          if ((sum < 1.0 && moved >= 1.0) || (sum > 1.0 && moved <= 1.0)) {
            value(n) = 1.0 - (sum - value(n));
            done = true;
            break;
          }
          // Going to the limit is not enough, so the component stays there and the next free one
          // takes up what remains.
          value(n) = end;
          sum = moved;
        }
        // The free components were used up before the group reached 1, so no point can satisfy
        // these goals together.
        if (!done) ranOut = true;
      }
      // Balancing by coded limits alone does not prove the point, so the design checks the mixture
      // sums of the finished point as well.
      valid = !ranOut && design->CheckMixtureSums(point, 3e-4, 0);
    }
  }
  if (valid) return true;
  QueueMessage(kMsgFixedComponentsReachTotal);
  ShowQueuedError();
  return false;
}

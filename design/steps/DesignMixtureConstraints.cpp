// The design's constraints beyond their storage: bound constraints for the
// builders, the factors that constraints tie together, the combination of
// several mixture components into one, and the check and repair of a design's
// runs against its mixture totals and constraints after it has been read.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"

#include "factors/constraints/ConstraintDuplicates.h"
#include "factors/factor/FactorLetters.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <set>

namespace {

// The cached view that a component combination makes stale.
constexpr int kFactorsView = 9;

bool Near(double a, double b, double tolerance) { return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor); }

OoConstraint Bound(std::size_t position, double limit, bool atLeast) {
  OoConstraint c;
  c.SetCoefficient(position, 1.0);
  if (atLeast)
    c.SetAtLeast(limit);
  else
    c.SetAtMost(limit);
  c.SetSingleTerm(true);
  return c;
}

// The list without its mixture-group constraints, through the two-sided form
// and back (limits on the same sum merged).
OoConstraintList WithoutGroupSums(const std::vector<OoConstraint>& list) {
  std::vector<OoConstraint> rest(list);
  DropMajorComponentConstraints(rest);
  OoConstraintList out;
  ToDoubleConstraints(rest).ToOneSided(out);
  return out;
}

bool HasGroupSums(const std::vector<OoConstraint>& list) {
  return std::any_of(list.begin(), list.end(), [](const OoConstraint& c) { return c.mIsMajorComponent; });
}

// ---------------------------------------------------------------------- combining components

// The combined component is fixed only when all its parts are.
bool AllPartsIgnored(const std::vector<std::shared_ptr<OoFactor>>& factors, int target,
                     const OoSortableArray<int>& list) {
  const auto n = static_cast<int>(factors.size());
  bool held = target >= 0 && target < n && factors[static_cast<std::size_t>(target)]->ignored;
  for (const int w : list)
    if (w >= 0 && w < n) held = held && factors[static_cast<std::size_t>(w)]->ignored;
  return held;
}

// Every run value in actual units.
std::vector<OoFloatArray> ActualRunValues(const std::vector<std::shared_ptr<OoFactor>>& factors) {
  std::vector<OoFloatArray> values(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    values[i].resize(f.RunValues().size());
    for (std::size_t r = 0; r < f.RunValues().size(); ++r) values[i][r] = f.DefaultToActual(f.RunValues()[r]);
  }
  return values;
}

// The listed components' letters joined by " + ".
std::string CombinedName(const OoSortableArray<int>& list) {
  std::string name;
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (k > 0) name += " + ";
    name += FactorLetterToString(FactorLetterFromIndex(list[k]));
  }
  return name;
}

// Constraints and groups: each listed component merges into the target.
void MergeIntoTarget(OoConstraintList& working, std::vector<OoMixtureGroup>& groups, int target,
                     const OoSortableArray<int>& list) {
  int position = target;
  for (std::size_t k = list.size(); k-- > 0;) {
    const int w = list[k];
    if (w == target) continue;
    ::MergeFactor(working, groups, w, position);
    if (w < position) --position;
  }
}

// The listed components' values summed into the target's.
void SumIntoTarget(std::vector<OoFloatArray>& values, int target, const OoSortableArray<int>& list) {
  auto& targetValues = values[static_cast<std::size_t>(target)];
  for (const int w : list) {
    if (w == target) continue;
    const auto& from = values[static_cast<std::size_t>(w)];
    for (std::size_t r = 0; r < targetValues.size() && r < from.size(); ++r) {
      if (IsMissing(from[r])) continue;
      targetValues[r] = IsMissing(targetValues[r]) ? from[r] : targetValues[r] + from[r];
    }
  }
}

// The merged components leave the design, last first; the optimization's
// criteria go with them. The factors are numbered again.
void RemoveMergedComponents(OoDesign& design, std::vector<OoFloatArray>& values, int target,
                            const OoSortableArray<int>& list) {
  auto& factors = design.factors;
  bool removedAny = false;
  for (std::size_t k = list.size(); k-- > 0;) {
    const int w = list[k];
    if (w == target || w < 0 || w >= static_cast<int>(factors.size())) continue;
    const auto at = static_cast<std::ptrdiff_t>(w);
    factors.erase(factors.begin() + at);
    values.erase(values.begin() + at);
    design.userModel->RemoveFactor(w);
    if (static_cast<std::size_t>(w) < design.referencePoint.size())
      design.referencePoint.erase(design.referencePoint.begin() + at);
    removedAny = true;
  }
  if (removedAny && design.optimization) design.optimization->ClearCriteria();
  for (std::size_t i = 0; i < factors.size(); ++i) factors[i]->index = static_cast<int>(i);
}

// Range, flags and name of the combined component; its range spans its
// summed values (from the mixture total down when none is present).
void SetCombinedComponent(OoFactor& combined, const OoFloatArray& values, double mixtureTotal, bool held,
                          const std::string& name) {
  double low = mixtureTotal;
  double high = 0.0;
  for (const double v : values) {
    if (IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  combined.low = low;
  combined.high = high;
  combined.heldConstant = false;
  combined.ignored = held;
  combined.name = name;
}

// Run values back in each factor's default coding.
void StoreInDefaultCoding(std::vector<std::shared_ptr<OoFactor>>& factors, const std::vector<OoFloatArray>& values) {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    OoFactor& f = *factors[i];
    const int coding = f.GetDefaultCoding();
    for (std::size_t r = 0; r < values[i].size() && r < f.RunValues().size(); ++r)
      if (!IsMissing(values[i][r])) f.RunValues()[r] = f.ConvertUnits(values[i][r], kCodingActual, coding);
  }
}

// Constraints that some run now violates are dropped from both lists; the
// responses' models are reset.
void DropViolatedConstraints(OoDesign& design) {
  design.RecodeConstraints();
  OoConstraintList& coded = *design.codedConstraints;
  OoConstraintList& constraints = *design.constraints;
  const int count = design.GetFactorCount(true) - design.CountFactorsOfType(kFactorCategoric, true, false);
  const auto m = static_cast<std::size_t>(std::max(count, 0));
  std::vector<bool> violated(coded.size(), false);
  OoFloatArray point;
  for (int r = 0; r < design.GetRunCount(); ++r) {
    design.GetRunFactorValues(r, point);
    for (std::size_t q = 0; q < coded.size(); ++q)
      if (!violated[q] && !coded[q].IsSatisfied(point, m)) violated[q] = true;
  }
  for (auto& response : design.responses) response->ResetModels();
  for (std::size_t q = violated.size(); q-- > 0;) {
    if (!violated[q]) continue;
    const auto at = static_cast<std::ptrdiff_t>(q);
    if (q < constraints.size()) constraints.erase(constraints.begin() + at);
    coded.erase(coded.begin() + at);
  }
}

// Every run's point types become unknown.
void ForgetPointTypes(OoDesign& design) {
  std::map<int, int> types;
  for (const auto& f : design.factors) types[f->kind] = -1;
  for (auto& run : design.GetRuns()) run.SetPointTypes(types);
}

// ---------------------------------------------------------------------- mixture-constraint check

// Each mixture group's total (the one mixture's without groups) is looked up
// again.
void ClearComponentTotals(OoDesign& design) {
  if (design.mixtureGroups.empty()) {
    design.SetComponentTotal(0, kMissingValue);
    return;
  }
  int first = 0;
  for (const OoMixtureGroup& group : design.mixtureGroups) {
    design.SetComponentTotal(first, kMissingValue);
    first += static_cast<int>(group.components.size());
  }
}

// Each run's missing components completed from the reference point, under a
// progress display; an adjusted run keeps its new component values. A run
// whose adjustment had to move a process factor as well (a broken constraint
// on process factors) keeps every value as it was: storing its moved
// components alone would change the blend without meeting the constraint, and
// the run check that follows ignores the run.
void CompleteMixtureRuns(OoDesign& design, const OoFloatArray& reference) {
  RunWithProgress("Checking mixture constraints", false, false, [&design, &reference](bool) {
    using Clock = std::chrono::steady_clock;
    auto lastReport = Clock::now();
    OoFloatArray point;
    for (int r = 0; r < design.GetRunCount(); ++r) {
      const auto now = Clock::now();
      if (now - lastReport >= std::chrono::milliseconds(100)) {
        SetProgressFraction(static_cast<double>(r) / design.GetRunCount());
        lastReport = now;
      }
      design.GetRunFactorValues(r, point);
      const OoFloatArray stored = point;
      bool adjusted = false;
      if (!design.CompleteAndCheckPoint(point, reference, adjusted) || !adjusted) continue;
      bool processMoved = false;
      for (std::size_t i = 0; i < design.factors.size() && i < point.size() && i < stored.size(); ++i)
        if (!design.factors[i]->IsMixture() && !design.factors[i]->IsCategoric() && !IsMissing(stored[i]) &&
            point[i] != stored[i])
          processMoved = true;
      if (processMoved) continue;
      for (std::size_t i = 0; i < design.factors.size() && i < point.size(); ++i)
        if (design.factors[i]->IsMixture()) design.factors[i]->RunValues()[static_cast<std::size_t>(r)] = point[i];
    }
  });
}

// Scales the run's components onto each failed group-sum constraint's limit
// and stores them. False when a failed constraint is not a group sum, or the
// scaling cannot satisfy it.
bool ScaleRunOntoGroupSums(OoDesign& design, int run) {
  const int count = design.GetFactorCount(true) - design.CountFactorsOfType(kFactorCategoric, false, true);
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  const auto m = static_cast<std::size_t>(design.GetComponentCount(true));
  OoFloatArray point;
  design.GetRunFactorValues(run, point);
  for (const OoConstraint& q : *design.codedConstraints) {
    if (q.IsSatisfied(point, n)) continue;
    if (!q.mIsMajorComponent) return false;
    // The constraint's own weighted sum is what must reach its limit.
    double sum = 0.0;
    for (std::size_t i = 0; i < m && i < point.size(); ++i)
      if (q.GetCoefficient(static_cast<std::ptrdiff_t>(i)) != 0.0)
        sum += q.GetCoefficient(static_cast<std::ptrdiff_t>(i)) * point[i];
    const double limit = std::fabs(q.constant);
    if (std::fabs(sum) <= kNearlyEqualTolerance || Near(limit, sum, 1e-12)) return false;
    for (std::size_t i = 0; i < m && i < point.size(); ++i)
      if (q.GetCoefficient(static_cast<std::ptrdiff_t>(i)) != 0.0) point[i] *= limit / sum;
    if (!q.IsSatisfied(point, n)) return false;
    for (std::size_t i = 0; i < m && i < point.size(); ++i)
      design.factors[i]->RunValues()[static_cast<std::size_t>(run)] = point[i];
  }
  return true;
}

}  // namespace

// ====================================================================== bound constraints

void OoDesign::AddFactorBoundConstraints(std::vector<OoConstraint>& list, bool processOnly, bool includeHeld) const {
  std::size_t p = 0;
  for (const auto& f : factors) {
    if (f->IsHeldConstant() && !includeHeld) continue;
    const bool qualifies = f->IsDiscrete() || (!f->IsCategoric() && (!processOnly || !f->IsMixture()));
    if (qualifies) {
      list.push_back(Bound(p, f->low, true));
      list.push_back(Bound(p, f->high, false));
    }
    ++p;
  }
}

void OoDesign::AddComponentBoundConstraints(std::vector<OoConstraint>& list) const {
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    if (!f.IsMixture()) continue;
    list.push_back(Bound(i, f.low, true));
    list.push_back(Bound(i, f.high, false));
  }
}

int OoDesign::MarkConstrainedFactors(OoSortableArray<bool>& out, const OoUserModel& model) const {
  const std::size_t n = factors.size();
  out.assign(n, false);
  int marked = 0;
  auto mark = [&](std::size_t i) {
    if (out[i]) return;
    out[i] = true;
    ++marked;
  };
  for (const OoConstraint& c : *codedConstraints) {
    if (c.mIsMajorComponent) continue;
    int used = 0;
    for (std::size_t i = 0; i < n && i < c.size(); ++i)
      if (c[i] != 0.0 && model.UsesFactor(static_cast<int>(i))) ++used;
    if (used < 2) continue;
    for (std::size_t i = 0; i < n && i < c.size(); ++i)
      if (c[i] != 0.0) mark(i);
  }
  bool constrained[2] = {false, false};
  for (std::size_t i = 0; i < n; ++i) {
    const OoFactor& f = *factors[i];
    if (f.IsMixture() && model.UsesFactor(static_cast<int>(i)) &&
        !Near(f.GetCodedHigh(), 1.0, kSqrtNearlyEqualTolerance))
      constrained[f.kind - kFactorMixture] = true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const OoFactor& f = *factors[i];
    if (f.IsMixture() && constrained[f.kind - kFactorMixture] && model.UsesFactor(static_cast<int>(i))) mark(i);
  }
  return marked;
}

// ====================================================================== combining components

bool OoDesign::CombineComponents(int& target, const OoSortableArray<int>& list) {
  if (target < 0 || target >= static_cast<int>(factors.size())) return false;
  // Without group-sum constraints the user's constraints are kept as they are.
  const bool hadGroupSums = !mixtureGroups.empty() && HasGroupSums(*constraints);
  OoConstraintList working = hadGroupSums ? WithoutGroupSums(*constraints) : OoConstraintList(*constraints);
  std::vector<OoMixtureGroup> groups = mixtureGroups;
  const bool held = AllPartsIgnored(factors, target, list);
  std::vector<OoFloatArray> values = ActualRunValues(factors);
  // The name comes from the letters before anything is removed.
  const std::string name = CombinedName(list);

  MergeIntoTarget(working, groups, target, list);
  SumIntoTarget(values, target, list);
  RemoveMergedComponents(*this, values, target, list);
  target -= static_cast<int>(std::count_if(list.begin(), list.end(), [target](int w) { return w < target; }));
  const auto t = static_cast<std::size_t>(target);
  SetCombinedComponent(*factors[t], values[t], mixtureTotal, held, name);
  SetComponentTotal(0, kMissingValue);

  // The groups that still are mixtures.
  if (!groups.empty()) {
    std::erase_if(groups, [](const OoMixtureGroup& g) { return g.components.size() < 2; });
    SetMixtureGroups(groups);
    if (hadGroupSums && !mixtureGroups.empty()) AddMixtureGroupConstraints(working, mixtureGroups);
  }
  // The constraint list with bounds for the new ranges.
  *constraints = std::move(working);
  UpdateBoundConstraints();
  RemoveDuplicates(*constraints);
  if (factors.size() == 2)
    std::erase_if(*constraints, [](const OoConstraint& c) {
      return std::count_if(c.begin(), c.end(), [](double v) { return v != 0.0; }) == 2;
    });

  StoreInDefaultCoding(factors, values);
  DropViolatedConstraints(*this);
  ForgetPointTypes(*this);
  DiscardCachedView(kFactorsView);
  return true;
}

// ====================================================================== mixture-constraint check

void OoDesign::CheckMixtureConstraints() {
  PrepareAllAnalyses();
  ClearComponentTotals(*this);
  RecodeConstraints();
  if (traits)
    for (auto& response : responses)
      if (!response->GetAnalysisTraits()) response->SetAnalysisTraits(*traits);

  if (m_runCount > 0) {
    OoFloatArray reference = referencePoint;
    const bool complete = reference.size() == factors.size() &&
                          std::none_of(reference.begin(), reference.end(), [](double v) { return IsMissing(v); });
    if (!complete || !IsPointFeasible(reference)) ComputeReferencePoint(reference);
    if (HasMixtureComponents()) CompleteMixtureRuns(*this, reference);
  }

  if (!groupsSwitchedOff &&
      std::any_of(factors.begin(), factors.end(), [](const auto& f) { return f->changeClass != kChangeClassEasy; }))
    randomizationKind = kSplitPlotRuns;

  RefreshSpacePointTypes();
  for (std::size_t r = 0; r < m_runs.size(); ++r) m_runs[r].standardOrder = static_cast<int>(r);

  // A design without runs (a description a build starts from) has nothing
  // to check: its missing rows are no error.
  if (m_runCount == 0) return;
  OoSortableArray<int> bad;
  if (CheckRunsAgainstConstraints(bad)) return;

  // Repair: a run that fails a mixture-group constraint has its group scaled
  // back onto the group's sum; any other failure makes the run ignored.
  bool anyUnrepaired = false;
  for (const int e : bad) {
    if (e < 0 || e >= m_runCount) continue;
    if (!ScaleRunOntoGroupSums(*this, e)) {
      m_runs[static_cast<std::size_t>(e)].rowStatus = kRowIgnored;
      anyUnrepaired = true;
    }
  }
  if (anyUnrepaired) ShowQueuedError();
}

bool OoDesign::CheckRunsAgainstConstraints(OoSortableArray<int>& bad) const {
  if (m_runCount == 0) return QueueMessage(kMsgNoDesignRows, "");
  if (designType == kDesignHistoricalData || !HasMixtureComponents()) return true;

  int badSumRun = -1;
  if (FindRunWithBadMixtureSum(1.0, badSumRun) != -1) badSumRun = -1;

  const int count = GetFactorCount(true) - CountFactorsOfType(kFactorCategoric, false, true);
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  int lastRun = -1;
  int lastConstraint = -1;
  OoFloatArray point;
  for (int j = 0; j < m_runCount; ++j) {
    if (m_runs[static_cast<std::size_t>(j)].rowStatus == kRowIgnored) continue;
    GetRunFactorValues(j, point);
    for (std::size_t q = 0; q < codedConstraints->size(); ++q) {
      if ((*codedConstraints)[q].IsSatisfied(point, n)) continue;
      bad.push_back(j);
      lastRun = j;
      lastConstraint = static_cast<int>(q);
      break;
    }
  }
  if (lastRun < 0 && badSumRun < 0) return true;
  if (lastRun >= 0 && badSumRun < 0) return QueueMessage(kMsgRunBreaksConstraint, lastRun + 1, lastConstraint + 1);
  if (std::find(bad.begin(), bad.end(), badSumRun) == bad.end()) bad.push_back(badSumRun);
  return QueueMessage(kMsgComponentSumNotTotal, GetRunOrder(badSumRun) + 1, mixtureTotal);
}

int OoDesign::FindRunWithBadMixtureSum(double target, int& run) const {
  const bool twoMixtures = HasFactorOfType(kFactorMixture2);
  for (int j = 0; j < m_runCount; ++j) {
    const auto r = static_cast<std::size_t>(j);
    double sums[2] = {0.0, 0.0};
    int missing = 0;
    for (const auto& f : factors) {
      if (!f->IsMixture()) continue;
      const double v = r < f->RunValues().size() ? f->RunValues()[r] : kMissingValue;
      if (IsMissing(v)) {
        ++missing;
        continue;
      }
      sums[f->kind - kFactorMixture] += v;
    }
    bool bad = missing > 0 || !Near(sums[0], target, kSqrtNearlyEqualTolerance);
    if (twoMixtures && !Near(sums[1], target, kSqrtNearlyEqualTolerance)) bad = true;
    if (bad) {
      run = j;
      return -1;
    }
  }
  return m_runCount;
}

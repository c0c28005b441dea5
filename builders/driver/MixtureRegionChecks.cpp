/*
 * Decides whether a mixture region is a simplex by counting its vertices, and runs the constraint
 * editor and stores its result. The simplex answer combines fresh counts, which take linear
 * constraints into account, with answers the factor table caches per group. EditConstraints works
 * on a two-sided copy of the context's list, writes it back only when accepted in a storing mode,
 * and may then turn bounds on one component into factor limits. Changing a limit that way marks
 * the cached answer of its group as stale, which is what keeps the two halves consistent.
 */
#include "builders/driver/MixtureRegionChecks.h"

#include "builders/driver/ConstraintEditorHook.h"
#include "builders/driver/DesignBuilderInterface.h"
#include "builders/driver/OoBuildContext.h"
#include "design/tables/OoFactorTable.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "design/points/CandidateOverflowException.h"
#include "design/points/OoExtremeVertices.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Serves as the tolerance of both helpers below and also as a plain amount added to the total in
// ApplySingleComponentBounds.
constexpr double kTau = kSqrtNearlyEqualTolerance;

bool NearlyZero(double x) { return IsNearlyEqual(x, 0.0, kTau, true, kNearlyEqualFloor); }
bool NearlyEqualTau(double a, double b) { return IsNearlyEqual(a, b, kTau, true, kNearlyEqualFloor); }

// The vertex test of one group: vertices of its region, and whether it is a
// simplex (at least one vertex, at most one per component).
bool GroupVertexTest(const OoFactorTable& table, const std::vector<int>& components, double total,
                     const std::vector<OoConstraint>& constraints, int& vertexCount) {
  OoTaskProgressUI progress(true);
  progress.SetText("Checking if the design space is a simplex. Enumerating vertices.");
  vertexCount = CountRegionVertices(table, components, total, constraints, &progress);
  // Three components free from 0 to the total give a triangle with 3 vertices, which passes; an
  // upper limit that cuts off one corner gives 4, which does not. The count is handed back in
  // either case.
  return vertexCount >= 1 && vertexCount <= static_cast<int>(components.size());
}

bool IsCombinedOnPage(const OoBuildContext& context, int page) {
  return context.studyType == kStudyCombined && context.GetCurrentCombinedPage() == page;
}

constexpr int kMixturePage = 2;
constexpr int kProcessPage = 3;

// What the constraint editor works on: the factor count, the first factor's
// offset and the size of the component group.
struct EditorFactors {
  int count;
  int offset;
  int groupSize;
};

// With 3 components in the first group and 2 in the second, the mixture page of a combined study
// gives count 3, offset 0, size 3 for group 0, and count 5, offset 3, size 2 for group 1. On the
// process page the offset skips the mixture components.
EditorFactors FactorsToStore(const OoBuildContext& context, int group) {
  EditorFactors factors{context.GetNumericFactorCount(), 0, 0};
  if (IsCombinedOnPage(context, kProcessPage)) {
    factors.offset = context.mixtureComponentTotal;
  } else if (IsCombinedOnPage(context, kMixturePage)) {
    const int first = context.GetCountByKind(kFactorMixture);
    const int second = context.GetCountByKind(kFactorMixture2);
    factors.count = group == 1 ? first + second : first;
    factors.offset = group == 1 ? first : 0;
    factors.groupSize = group == 1 ? second : first;
  }
  if (context.studyType == kStudyMixture) factors.groupSize = context.GetCountByKind(kFactorMixture);
  return factors;
}

void DropSingleTermConstraints(DoubleConstraintList& constraints) {
  DoubleConstraintList kept;
  for (const DoubleConstraint& c : constraints)
    if (!c.isSingleTerm) kept.push_back(c);
  // Only the elements were copied, so the list's own flags have to be carried over by hand or the
  // assignment would lose them.
  kept.hasFixedSums = constraints.hasFixedSums;
  kept.hasZeroSums = constraints.hasZeroSums;
  constraints = std::move(kept);
}

// Constraints cannot span a categoric factor: the categoric rows must come
// first. False, with the message shown, when a numeric row precedes one.
bool CategoricFactorsComeFirst(const OoFactorTable& table) {
  bool categoricSeen = false;
  for (int row = 0; row < table.GetRowCount(); ++row) {
    const int entry = table.EntryOfRow(row);
    if (entry >= table.GetEntryCount()) break;
    if (table.GetEntry(entry).IsCategoric()) {
      categoricSeen = true;
    } else if (categoricSeen) {
      QueueMessage(kMsgCategoricBetweenNumeric);
      AskQueuedMessage(-1);
      return false;
    }
  }
  return true;
}

// The first constraint with coefficient 1 on factor j and no other term.
const DoubleConstraint* FindSingleComponentBound(const DoubleConstraintList& constraints, int j) {
  for (const DoubleConstraint& c : constraints) {
    // The coefficient itself must be 1, since the bound is later used as a limit without dividing;
    // a constraint on twice the component is passed over.
    if (!NearlyEqualTau(c.GetCoefficient(j), 1.0)) continue;
    bool alone = true;
    for (std::size_t i = 0; i < c.size() && alone; ++i)
      if (static_cast<int>(i) != j && !NearlyZero(c[i])) alone = false;
    // The pointer refers into the caller's list and holds only as long as that list is not
    // changed.
    if (alone) return &c;
  }
  return nullptr;
}

// A bound on one component becomes its limits.
void ApplySingleComponentBounds(OoFactorTable& table, const DoubleConstraintList& constraints, int factorCount) {
  const double total = table.GetGroupTotals().at(0);
  bool warned = false;
  for (int j = 0; j < factorCount; ++j) {
    const DoubleConstraint* bound = FindSingleComponentBound(constraints, j);
    if (bound == nullptr) continue;
    OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(j));
    // The old limits are kept to detect a real change below, so that an unchanged component does
    // not discard the cached simplex answer.
    const double low = entry.low;
    const double high = entry.high;
    // Only a limit still at its default, 0 or the total, is replaced. With a total of 1 and a
    // bound of 0.2 to 0.6, limits 0 to 1 become 0.2 to 0.6, but a low already set to 0.1 stays.
    if (NearlyZero(entry.low) && !IsMissing(bound->low)) entry.SetLow(bound->low, false);
    if (NearlyEqualTau(entry.high, total) && !IsMissing(bound->high)) entry.SetHigh(bound->high, false);
    // New limits make the group's cached simplex answer stale.
    if (entry.IsMixture() && (entry.low != low || entry.high != high))
      table.SetSimplexCurrent(entry.kind - kFactorMixture, false);
    // One message is enough for the whole list, and it names the first component concerned. It is
    // only queued here, not shown.
    if (!warned && !IsMissing(bound->high) && bound->high > total + kTau) {
      QueueMessage(kMsgComponentMaximumAboveTotal, FactorLetterToString(FactorLetterFromIndex(j)));
      warned = true;
    }
  }
}

}  // namespace

int CountRegionVertices(const OoFactorTable& table, const std::vector<int>& components, double total,
                        const std::vector<OoConstraint>& constraints, OoTaskProgress* progress) {
  std::vector<int> freeFactors;
  double fixedSum = 0.0;
  for (int f : components) {
    const OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(f));
    if (entry.fixed)
      fixedSum += entry.high;
    else
      freeFactors.push_back(f);
  }
  // Fixed components use up part of the total, and the rest is what the free ones share: a total
  // of 100 with one component fixed at 20 leaves 80, and a limit of 40 then becomes 0.5.
  const double available = total - fixedSum;
  // The negated comparison also turns away a NaN, which a plain test for zero or less would let
  // through to the divisions below.
  if (freeFactors.empty() || !(available > 0.0)) return 0;
  // A lone free component has to take everything that is available, so the region is a single
  // point and needs no enumeration.
  if (freeFactors.size() == 1) return 1;

  // Coordinates in fractions of the available total: u = x / T'.
  std::vector<OoConstraint> bounds;
  for (std::size_t k = 0; k < freeFactors.size(); ++k) {
    const OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(freeFactors[k]));
    OoConstraint low;
    low.SetCoefficient(k, 1.0);
    low.SetAtLeast(entry.low / available);
    bounds.push_back(low);
    OoConstraint high;
    high.SetCoefficient(k, 1.0);
    high.SetAtMost(entry.high / available);
    bounds.push_back(high);
  }
  std::vector<OoConstraint> linear;
  for (const OoConstraint& c : constraints) {
    OoConstraint u;
    bool usesFree = false;
    // Positions are renumbered: k counts the free components, while the constraint is indexed by
    // design factor. As x is u times the available total, each coefficient is multiplied by it.
    for (std::size_t k = 0; k < freeFactors.size(); ++k) {
      const double a = c.GetCoefficient(freeFactors[k]);
      if (IsMissing(a)) continue;
      u.SetCoefficient(k, a * available);
      if (a != 0.0) usesFree = true;
    }
    // A constraint without a free component cannot shape the region in these coordinates.
    if (!usesFree) continue;
    double constant = c.constant;
    for (int f : components) {
      const OoFactorTableEntry& entry = table.GetEntry(table.EntryOfFactor(f));
      // The contribution of a fixed component is a known number, so it moves into the constant.
      // With 80 available and x3 fixed at 20, x1 + x3 - 60 becomes 80 u1 - 40.
      if (entry.fixed) constant += c.GetCoefficient(f) * entry.high;
    }
    u.constant = constant;
    u.sign = c.sign;
    linear.push_back(u);
  }
  // Cancelling and candidate overflow are passed on ahead of the general handler, so that neither
  // can be mistaken for an empty region; callers have to expect both.
  try {
    OoExtremeVertices region(static_cast<int>(freeFactors.size()), OoExtremeVertices::kMixtureRegion, bounds, linear);
    region.ComputeVertices(progress);
    return static_cast<int>(region.GetVertices().size());
  } catch (const CancelException&) {
    throw;
  } catch (const CandidateOverflowException&) {
    throw;
  } catch (const std::runtime_error&) {
    // Constraints that leave no region.
    return 0;
  }
}

bool IsGroupRegionSimplex(OoBuildContext& context, int& vertexCount) {
  const OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return false;
  const int count = context.GetCountByKind(kFactorMixture) + context.GetCountByKind(kFactorMixture2);
  std::vector<int> components;
  // Takes design indices from 0 up, which relies on the mixture components standing before all
  // other factors.
  for (int f = 0; f < count; ++f) components.push_back(f);
  const double total = table->GetGroupTotals().at(static_cast<std::size_t>(context.currentComponentGroup == 1 ? 1 : 0));
  return GroupVertexTest(*table, components, total, context.GetActiveConstraints(), vertexCount);
}

OoSortableArray<bool> FixedComponentFlags(const OoBuildContext* context) {
  OoSortableArray<bool> fixed;
  if (context != nullptr && context->GetFactorTable() != nullptr) {
    OoFloatArray lows;
    OoFloatArray highs;
    context->CtxGetFactorLows(lows, kFactorMixture);
    context->CtxGetFactorHighs(highs, kFactorMixture);
    // Equal limits mean a fixed component.
    for (std::size_t i = 0; i < lows.size() && i < highs.size(); ++i) fixed.push_back(IsNearlyEqual(lows[i], highs[i]));
  }
  const int n = context != nullptr ? context->GetFactorCount() : static_cast<int>(fixed.size());
  // The flags are brought to the context's factor count, with false for the factors after the
  // components: 3 components, the second fixed, among 5 factors give false, true, false, false,
  // false. A negative count is raised to 0 because as a size it would be enormous.
  fixed.resize(static_cast<std::size_t>(std::max(n, 0)), false);
  return fixed;
}

// Several paths answer without enumerating and leave vertexCount as it was, so the caller should
// give it a value beforehand. With several groups it ends as the count of the last one tested.
bool IsMixtureRegionSimplex(OoBuildContext& context, int& vertexCount) {
  OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return false;
  if (context.CtxHasMixtureGroups()) {
    const std::vector<OoMixtureGroup>& groups = context.CtxGetMixtureGroups();
    const int tableGroups = static_cast<int>(std::min<std::size_t>(groups.size(), 2));
    // The cached answers exist for at most two groups and are asked first, as one refusal spares
    // the vertex enumeration.
    for (int g = 0; g < tableGroups; ++g)
      if (!table->IsGroupSimplex(g)) return false;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const OoMixtureGroup& group = groups[g];
      // A group whose total is itself a factor has no constant total to test against.
      if (group.totalIsFactor) continue;
      const std::vector<int> components(group.components.begin(), group.components.end());
      const double total = table->GetGroupTotals().at(g < 2 ? g : 0);
      if (!GroupVertexTest(*table, components, total, context.GetActiveConstraints(), vertexCount)) return false;
    }
    return true;
  }
  // Without linear constraints the limits alone shape the region and the cached answer is enough;
  // otherwise both the enumeration and the cached answer must agree.
  if (context.GetActiveConstraints().empty()) return table->IsGroupSimplex(0);
  if (!IsGroupRegionSimplex(context, vertexCount)) return false;
  return table->IsGroupSimplex(0);
}

int CountNonZeroCoefficients(const OoConstraint& constraint) {
  // Missing coefficients are left out like zeros: 1, 0, missing and -1 count as 2.
  int count = 0;
  for (double c : constraint)
    if (!IsMissing(c) && !NearlyZero(c)) ++count;
  return count;
}

bool EditConstraints(OoBuildContext& context, int mode) {
  OoFactorTable* table = context.GetFactorTable();
  if (table == nullptr) return false;
  const bool combined = context.studyType == kStudyCombined;
  const bool processList = context.studyType == kStudyResponseSurface || IsCombinedOnPage(context, kProcessPage);
  const int group = context.currentComponentGroup == 1 ? 1 : 0;

  // The list in two-sided form.
  const OoConstraintList& source = processList ? context.GetConstraintsForKind(kFactorNumeric)
                                               : context.GetConstraintsForKind(group + kFactorMixture);
  // The editor gets this converted copy, so Cancel leaves the context's constraints as they were.
  DoubleConstraintList constraints = ToDoubleConstraints(source);
  // In modes other than 1 and 3 the editor runs on the full list, its answer is returned, and the
  // edited copy is dropped.
  const bool storing = mode == 1 || mode == 3;

  EditorFactors factors{context.GetNumericFactorCount(), 0, 0};
  if (storing) {
    DropSingleTermConstraints(constraints);
    factors = FactorsToStore(context, group);
  }
  // Checked before the editor opens, so a refused table costs the user no edits.
  if (!CategoricFactorsComeFirst(*table)) return false;

  const bool accepted = RunConstraintEditor(constraints, *table, factors.count, factors.offset, factors.groupSize);
  if (!accepted || !storing) return accepted;

  // Store the edited list.
  OoConstraintList oneSided;
  constraints.ToOneSided(oneSided);
  // A combined study keeps one list per kind, so only the list of the current page is replaced and
  // the other part's constraints stay.
  if (!combined)
    context.SetActiveConstraints(oneSided);
  else
    context.SetConstraintsForKind(processList ? kFactorNumeric : group + kFactorMixture, oneSided);

  const bool mixturePage = context.studyType == kStudyMixture || IsCombinedOnPage(context, kMixturePage);
  // Comes after storing and applies to mixture pages only, because the limits are compared with
  // the mixture total, which process factors do not share.
  if (mixturePage && factors.count > 0) ApplySingleComponentBounds(*table, constraints, factors.count);
  return accepted;
}

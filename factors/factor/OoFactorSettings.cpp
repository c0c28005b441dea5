/*
 * Keeps the state of a graph's axes and of the factors around them. The data are parallel vectors
 * with one entry per factor (level, kind, display range, flags), sized together by Initialize;
 * axisSlots runs the other way, from axis slot to factor index, with -1 for an empty slot.
 * Placement is recorded twice, in the slots and in the onAxis marks, so a change has to look after
 * both. PlaceFactorOnAxis and ChooseGraphMethodForFactors settle on a graph method, put the wanted
 * factors on slots and hand over to ArrangeAxesForMethod, which drops unfit factors, fills the
 * slots the method uses and clears the rest. Kinds and exclusions must be set before that, since
 * the filling depends on them.
 */
#include "factors/factor/OoFactorSettings.h"

#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "factors/vocabulary/GraphMethods.h"

#include <algorithm>
#include <cmath>

namespace {

// The axes-kind table: {kind, categoric, numeric, mixture}; kind 14 ends it.
constexpr std::int32_t kAxesKinds[15][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 1, 0},  {3, 1, 0, 0},  {4, 0, 0, 2},  {5, 0, 2, 0},  {6, 0, 1, 2},  {7, 0, 0, 3},
    {8, 1, 1, 0}, {9, 1, 0, 2}, {10, 2, 0, 0}, {11, 1, 0, 1}, {12, 0, 1, 1}, {13, 0, 0, 4}, {14, 0, 0, 0},
};

}  // namespace

OoFactorSettings::OoFactorSettings(std::size_t n) { Initialize(n); }

void OoFactorSettings::Initialize(std::size_t n) {
  // An equal share per factor, so four factors start at 0.25 each; the test for 0 avoids a
  // division by zero.
  const double share = n == 0 ? 1.0 : 1.0 / static_cast<double>(n);
  recency.resize(n);
  // Ages start as the permutation 0 .. n - 1, the form that MarkFactorRecent relies on and
  // preserves.
  for (std::size_t i = 0; i < n; ++i) recency[i] = static_cast<std::int32_t>(i);
  levels.assign(n, 0.0);
  displayLow.assign(n, -1.0);
  displayHigh.assign(n, 1.0);
  limitLow.assign(n, 0.0);
  limitHigh.assign(n, 1.0);
  onAxis.assign(n, 0);
  continuous.assign(n, 1);
  averageLevel.assign(n, 0.0);
  // The slots name factors 0 to 3 although no factor is marked in onAxis yet, so CountAxisFactors
  // gives 0 at this point. With fewer than four factors some slots hold indexes without a factor,
  // which is why readers test IsFactorIndex before using a slot.
  axisSlots = {0, 1, 2, 3};
  runSelected = false;
  levelStep.assign(n, 0.1);
  filters.assign(n, OoRef<OoFilter>());
  selectedRun = 0;
  codingMaps.assign(n, {1.0, 0.0});
  names.assign(n, std::string());
  for (std::size_t i = 0; i < n; ++i) names[i] = FactorLetterToString(FactorLetterFromIndex(static_cast<int>(i)));
  kinds.assign(n, kFactorNumeric);
  constraints.clear();
  realConstraints.clear();
  referenceLevels.assign(n, share);
  ownerLevels.assign(n, share);
  mixtureGroupCount = 0;
  heldConstant.assign(n, false);
  fixed.assign(n, false);
  allLPseudo = true;
  mixtureGroups.clear();
  activeFactors.clear();
  customTriangleView = false;
  triangleView = {0.0, 0.0, 1.0, 1.0};
}

// Compares levels, ranges, marks and slots. Kinds, names, mixture groups, exclusions and the
// selected run take no part, so settings that differ in those alone compare equal.
bool OoFactorSettings::operator==(const OoFactorSettings& other) const {
  return AreEqual(levels, other.levels) && AreEqual(displayLow, other.displayLow) &&
         AreEqual(displayHigh, other.displayHigh) && AreEqual(limitLow, other.limitLow) &&
         AreEqual(limitHigh, other.limitHigh) && onAxis == other.onAxis && continuous == other.continuous &&
         axisSlots == other.axisSlots;
}

// ------------------------------------------------------------------ levels

void OoFactorSettings::SetFactorLevel(std::size_t i, double x) {
  // The index is not checked here. The levels no longer stand for the selected run once one of
  // them is changed, so the selection is dropped.
  levels[i] = x;
  ClearSelectedRun(true);
}

void OoFactorSettings::SetLevels(const IRealArray& values) {
  // The shorter length decides: three values for five factors set the first three and leave the
  // other two as they were.
  const std::size_t n = std::min(values.Size(), levels.size());
  for (std::size_t i = 0; i < n; ++i) levels[i] = values.ValueAt(i);
  ClearSelectedRun(true);
}

// Takes the factor off the axes before fixing its level, since a factor on an axis varies. An
// index without a factor changes no level but still ends the run selection.
void OoFactorSettings::HoldFactorAt(int i, double x) {
  RemoveFromAxes(i);
  if (IsFactorIndex(i)) levels[static_cast<std::size_t>(i)] = x;
  ClearSelectedRun(true);
}

void OoFactorSettings::SetSelectedRun(int run) {
  selectedRun = run;
  runSelected = true;
}

// Forgets the run number; with alsoFlag false, runSelected keeps its value although selectedRun is
// -1.
void OoFactorSettings::ClearSelectedRun(bool alsoFlag) {
  selectedRun = -1;
  if (alsoFlag) runSelected = false;
}

// ------------------------------------------------------------------ per factor

void OoFactorSettings::SetFactorRange(std::size_t i, const OoFloatRange& range) {
  displayLow[i] = range.low;
  displayHigh[i] = range.high;
}

void OoFactorSettings::SetFactorKind(std::size_t i, std::uint32_t kind) {
  kinds[i] = kind;
  // The group count only grows here: kind 2 raises it to at least 1, and kind 3 to at least 2 even
  // when no factor has kind 2.
  if (IsMixtureType(kind) && static_cast<std::int32_t>(kind) - 2 >= mixtureGroupCount)
    mixtureGroupCount = static_cast<std::int32_t>(kind) - 1;
}

double OoFactorSettings::ToRealUnits(std::size_t i, double x) const { return ApplyLinearMap(codingMaps[i], x); }

// Clears the mark but leaves axisSlots alone. While the factor is excluded, GetAxisFactor and
// GetAxisSlotOf answer -1 for it, so its leftover slot entry does not show through them.
void OoFactorSettings::SetHeldConstant(std::size_t i, bool on) {
  heldConstant[i] = on;
  onAxis[i] = 0;
}

void OoFactorSettings::SetFixed(std::size_t i, bool on) {
  fixed[i] = on;
  onAxis[i] = 0;
}

// Held constant and fixed both keep a factor off the axes. A negative index or one past the end
// answers false, so a false result does not prove that the factor exists.
bool OoFactorSettings::IsExcluded(int i) const {
  if (i < 0) return false;
  const auto k = static_cast<std::size_t>(i);
  return (k < heldConstant.size() && heldConstant[k]) || (k < fixed.size() && fixed[k]);
}

bool OoFactorSettings::IsMixtureFactor(int i) const {
  return IsFactorIndex(i) && IsMixtureType(kinds[static_cast<std::size_t>(i)]);
}

bool OoFactorSettings::HasMixtureComponents() const {
  return std::any_of(kinds.begin(), kinds.end(), [](std::uint32_t k) { return IsMixtureType(k); });
}

bool OoFactorSettings::HasSeveralMixtureGroups() const { return mixtureGroupCount > 1 && !mixtureGroups.empty(); }

bool OoFactorSettings::IsMixtureProcess() const {
  // Two mixture groups are enough, even without a process factor; with fewer, a component and a
  // factor of another kind must both be present.
  if (mixtureGroupCount > 1) return true;
  if (kinds.empty()) return false;
  const bool someMixture = HasMixtureComponents();
  const bool someOther = std::any_of(kinds.begin(), kinds.end(), [](std::uint32_t k) { return !IsMixtureType(k); });
  return someMixture && someOther;
}

int OoFactorSettings::CountFactorsOfKind(std::uint32_t kind, bool includeExcluded) const {
  int count = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i] == kind && (includeExcluded || !IsExcluded(static_cast<int>(i)))) ++count;
  return count;
}

// Makes factor i the youngest (age 0) and ages just those that were younger than it, so the ages
// stay a permutation. With ages {0, 1, 2}, marking factor 2 gives {1, 2, 0}.
void OoFactorSettings::MarkFactorRecent(std::size_t i) {
  const std::int32_t old = recency[i];
  for (std::int32_t& age : recency)
    if (age < old) ++age;
  recency[i] = 0;
}

// The list is a snapshot: a later SetHeldConstant or SetFixed does not reach it until it is built
// again.
void OoFactorSettings::BuildActiveFactorList() {
  activeFactors.clear();
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (!IsExcluded(static_cast<int>(i))) activeFactors.push_back(static_cast<std::int32_t>(i));
}

// ------------------------------------------------------------------ constraints and groups

void OoFactorSettings::SetMixtureGroups(const std::vector<OoMixtureGroup>& groups) {
  mixtureGroups = groups;
  std::int32_t active = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // A group whose total is itself a factor is not counted and sets no kinds. For the others the
    // position in the list decides the kind, so components of group 0 get kind 2 and those of
    // group 1 get kind 3.
    if (groups[g].totalIsFactor) continue;
    ++active;
    for (const int c : groups[g].components)
      if (IsFactorIndex(c)) kinds[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(g + 2);
  }
  // An earlier, larger count is kept, for instance one raised by SetFactorKind.
  mixtureGroupCount = std::max(mixtureGroupCount, active);
}

// The first group that lists i wins; -1 when no group does. Groups whose total is a factor are
// searched too.
int OoFactorSettings::GetMixtureGroupOf(int i) const {
  for (std::size_t g = 0; g < mixtureGroups.size(); ++g) {
    const auto& c = mixtureGroups[g].components;
    if (std::find(c.begin(), c.end(), i) != c.end()) return static_cast<int>(g);
  }
  return -1;
}

std::vector<std::int32_t> OoFactorSettings::GetMixtureGroupIds() const {
  std::vector<std::int32_t> ids;
  for (const OoMixtureGroup& g : mixtureGroups)
    if (!g.totalIsFactor) ids.push_back(g.majorComponent);
  return ids;
}

void OoFactorSettings::SetTriangleView(double xLow, double yLow, double xHigh, double yHigh) {
  triangleView = {xLow, yLow, xHigh, yHigh};
}

// ------------------------------------------------------------------ names

std::string OoFactorSettings::GetFactorLabel(std::size_t i) const {
  return FactorLetterLabel(static_cast<int>(i), names[i]);
}

std::string OoFactorSettings::GetFactorKindName(std::size_t i) const {
  switch (kinds[i]) {
    case 0:
      return "Categoric";
    case 1:
      return "Numeric";
    case 2:
      // The number is added once there is a second group to tell it from.
      return mixtureGroupCount < 2 ? "Mixture" : "Mixture 1";
    case 3:
      return FormatString("Mixture %d", static_cast<int>(kinds[i]) - 1);
    default:
      return "Unknown";
  }
}

std::string OoFactorSettings::GetAxisSlotName(int slot) {
  if (slot < 0 || slot >= kAxisSlotCount) return {};
  return "X" + std::to_string(slot + 1);
}

// The inverse of GetAxisSlotName, in either letter case: "x2" gives slot 1. Text that names no
// slot gives -1.
int OoFactorSettings::AxisIndexFromName(const std::string& text) {
  const std::string upper = ToUpper(text);
  for (int s = 0; s < kAxisSlotCount; ++s)
    if (upper == GetAxisSlotName(s)) return s;
  return -1;
}

std::string OoFactorSettings::GetAxisName(int i) const {
  if (!IsExcluded(i))
    for (int s = 0; s < kAxisSlotCount && static_cast<std::size_t>(s) < axisSlots.size(); ++s)
      if (axisSlots[static_cast<std::size_t>(s)] == i) return GetAxisSlotName(s);
  return "Constant";
}

// ------------------------------------------------------------------ axis slots

void OoFactorSettings::ResetDisplayRange(std::size_t i) {
  // Used when a factor leaves the axes, so that a range narrowed for one graph does not come back
  // with the factor later.
  displayLow[i] = limitLow[i];
  displayHigh[i] = limitHigh[i];
}

// Sets the slot and nothing else; the caller looks after the onAxis marks. The slot must not be
// negative, because the cast would turn it into a huge index. SetAxisFactor tests this first.
void OoFactorSettings::SetSlot(int slot, int factor) {
  const auto s = static_cast<std::size_t>(slot);
  if (s >= axisSlots.size()) axisSlots.resize(s + 1, -1);
  axisSlots[s] = factor;
}

// Reads a slot as callers should see it: a slot beyond the list, an index without a factor and an
// excluded factor all come back as -1, the value of an empty slot.
int OoFactorSettings::GetAxisFactor(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= axisSlots.size()) return -1;
  const int f = axisSlots[static_cast<std::size_t>(slot)];
  if (!IsFactorIndex(f) || IsExcluded(f)) return -1;
  return f;
}

std::array<std::int32_t, 4> OoFactorSettings::GetAxisFactors() const {
  std::array<std::int32_t, 4> factors{};
  for (std::size_t slot = 0; slot < factors.size(); ++slot) factors[slot] = GetAxisFactor(static_cast<int>(slot));
  return factors;
}

int OoFactorSettings::GetAxisSlotOf(int i) const {
  if (IsExcluded(i)) return -1;
  // How many leading slots count depends on what is on the axes: two for the kinds listed here,
  // three for three components, otherwise four. With three components on the axes, a factor still
  // standing on slot 3 is therefore reported as -1.
  int used = 4;
  switch (GetAxesKind()) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
    case 14:
      used = 2;
      break;
    case 7:
      used = 3;
      break;
    default:
      break;
  }
  const std::size_t m = std::min({levels.size(), static_cast<std::size_t>(used), axisSlots.size()});
  for (std::size_t s = 0; s < m; ++s)
    if (axisSlots[s] == i) return static_cast<int>(s);
  return -1;
}

int OoFactorSettings::CountAxisFactors() const {
  return static_cast<int>(std::count(onAxis.begin(), onAxis.end(), short{1}));
}

// Goes by the slots and not by the marks. With no factor on any slot it falls back to the kind of
// factor 0, and to numeric when there are no factors, so callers get a usable kind.
std::uint32_t OoFactorSettings::GetFirstAxisKind() const {
  for (const int f : axisSlots)
    if (IsFactorIndex(f)) return kinds[static_cast<std::size_t>(f)];
  return kinds.empty() ? std::uint32_t{kFactorNumeric} : kinds[0];
}

void OoFactorSettings::SetAxisFactor(int i, int slot) {
  // A negative slot or an excluded factor turns the call into a removal.
  if (slot < 0 || (IsFactorIndex(i) && IsExcluded(i))) {
    if (i >= 0) RemoveFromAxes(i);
    return;
  }
  const int old = static_cast<std::size_t>(slot) < axisSlots.size() ? axisSlots[static_cast<std::size_t>(slot)] : -1;
  SetSlot(slot, i);
  // A negative i empties the slot and stops before the marks are touched. PlaceFactorOnAxis can
  // arrive here with an empty partner; the slot then emptied held the factor that it places next.
  if (i < 0) return;
  if (IsFactorIndex(i)) onAxis[static_cast<std::size_t>(i)] = 1;
  // During a swap or a filling a factor can stand on two slots for a while, so the displaced one
  // loses its mark only when no other slot still names it.
  if (old != i && IsFactorIndex(old) && std::find(axisSlots.begin(), axisSlots.end(), old) == axisSlots.end())
    onAxis[static_cast<std::size_t>(old)] = 0;
}

// Later slots move up and an empty one is added at the end, so the list keeps its length: removing
// 7 from {4, 7, 2, -1} gives {4, 2, -1, -1}. A factor that is on no slot keeps its display range.
void OoFactorSettings::RemoveFromAxes(int i) {
  if (!IsFactorIndex(i)) return;
  const auto k = static_cast<std::size_t>(i);
  onAxis[k] = 0;
  const auto it = std::find(axisSlots.begin(), axisSlots.end(), i);
  if (it == axisSlots.end()) return;
  axisSlots.erase(it);
  axisSlots.push_back(-1);
  ResetDisplayRange(k);
}

// Inserts instead of overwriting, so the factors from the slot onward move down: moving 1 to slot
// 0 of {3, 5, 1, -1} gives {1, 3, 5, -1}. A factor that was on no slot makes the list one entry
// longer, which ClearAxes cuts back.
void OoFactorSettings::MoveAxisFactor(int i, int slot) {
  if (i < 0 || slot < 0 || static_cast<std::size_t>(slot) >= axisSlots.size()) return;
  axisSlots.erase(std::remove(axisSlots.begin(), axisSlots.end(), i), axisSlots.end());
  if (IsFactorIndex(i)) onAxis[static_cast<std::size_t>(i)] = 1;
  // Taking i out may have left the list shorter than the slot asked for; the insertion then goes
  // to the end.
  const std::size_t at = std::min(static_cast<std::size_t>(slot), axisSlots.size());
  axisSlots.insert(axisSlots.begin() + static_cast<std::ptrdiff_t>(at), i);
}

// Empties the slots from first on; 0 or less also clears every mark and resets every display
// range. ClearAxes(2) on {1, 4, 1, 6} gives {1, 4, -1, -1}: factor 6 loses its mark, while factor
// 1 keeps its own because of slot 0.
void OoFactorSettings::ClearAxes(int first) {
  if (first <= 0) {
    axisSlots.assign(kAxisSlotCount, -1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      onAxis[i] = 0;
      ResetDisplayRange(i);
    }
    return;
  }
  const auto kept = static_cast<std::size_t>(first);
  for (std::size_t s = kept; s < axisSlots.size(); ++s) {
    const int f = axisSlots[s];
    // A factor the filling left on a lower slot as well stays on the axes.
    if (IsFactorIndex(f) && !IsOnSlotBelow(f, kept)) {
      onAxis[static_cast<std::size_t>(f)] = 0;
      ResetDisplayRange(static_cast<std::size_t>(f));
    }
    axisSlots[s] = -1;
  }
  // Brings the list back to its standard length, which MoveAxisFactor may have exceeded.
  axisSlots.resize(kAxisSlotCount, -1);
}

bool OoFactorSettings::IsOnSlotBelow(int factor, std::size_t end) const {
  const auto last = axisSlots.begin() + static_cast<std::ptrdiff_t>(std::min(end, axisSlots.size()));
  return std::find(axisSlots.begin(), last, factor) != last;
}

// Works in two passes: matching slots are first set to -1, then the gaps are closed in order and
// the length restored, because erasing inside the loop would invalidate it. Gaps close even when
// nothing matches.
void OoFactorSettings::RemoveAxisFactorsWhere(const FactorPredicate& predicate) {
  for (std::int32_t& f : axisSlots) {
    if (!IsFactorIndex(f)) continue;
    const auto k = static_cast<std::size_t>(f);
    if (!predicate(kinds[k], f)) continue;
    onAxis[k] = 0;
    ResetDisplayRange(k);
    f = -1;
  }
  const std::size_t n = axisSlots.size();
  axisSlots.erase(std::remove(axisSlots.begin(), axisSlots.end(), -1), axisSlots.end());
  axisSlots.resize(n, -1);
}

// ------------------------------------------------------------------ axes of a graph method

int OoFactorSettings::CountProcessFactors() const {
  // Excluded factors are left out, so the count tells how many process factors can still go on an
  // axis.
  return CountFactorsOfKind(kFactorCategoric, false) + CountFactorsOfKind(kFactorNumeric, false);
}

std::uint32_t OoFactorSettings::KindOf(int i) const {
  // Equal to no real kind, so callers can compare the result without testing the index first.
  constexpr std::uint32_t kNoKind = 0xFFFFFFFFu;
  return IsFactorIndex(i) ? kinds[static_cast<std::size_t>(i)] : kNoKind;
}

// Fills count slots from first on with factors that pass the predicate: those already on slots
// first, then the preferred ones, then the others by index. Returns how many were placed, which
// can be fewer than count. Slots outside that stretch are not cleared here.
int OoFactorSettings::FillAxes(int first, int count, const std::vector<int>& preferred,
                               const FactorPredicate& predicate) {
  if (first < 0 || count <= 0) return 0;
  const auto eligible = [&](int f) { return IsFactorIndex(f) && !IsExcluded(f) && predicate(KindOf(f), f); };
  const auto wanted = static_cast<std::size_t>(count);

  // The fitting factors already on the slots keep their order; placing them
  // from the last one down never overwrites one not yet placed.
  std::vector<int> found;
  for (std::size_t s = 0; s < axisSlots.size() && found.size() < wanted; ++s)
    if (eligible(axisSlots[s])) found.push_back(axisSlots[s]);
  // Suppose factor 5 does not fit in {5, 8, 2, -1} and two slots are wanted. Then found is {8, 2},
  // slot 1 takes 2, slot 0 takes 8, and {8, 2, 2, -1} results. Factor 8 loses its mark in the
  // first step and regains it in the second; the spare 2 is left for ClearAxes(2).
  for (std::size_t k = found.size(); k-- > 0;) SetAxisFactor(found[k], first + static_cast<int>(k));

  int placed = static_cast<int>(found.size());
  const auto placeNext = [&](int f) {
    // Skipping marked factors prevents placing one twice and keeps a second filling from taking
    // what an earlier one put on other slots.
    if (placed >= count || !eligible(f) || onAxis[static_cast<std::size_t>(f)] == 1) return;
    SetAxisFactor(f, first + placed);
    ++placed;
  };
  for (const int f : preferred) placeNext(f);
  for (int f = 0; f < static_cast<int>(levels.size()); ++f) placeNext(f);
  return placed;
}

int OoFactorSettings::FillAxesWithKind(int first, int count, std::uint32_t kind) {
  return FillAxes(first, count, {}, [kind](std::uint32_t k, int) { return k == kind; });
}

std::vector<int> OoFactorSettings::GetAllowedAxes(int i, int method) const {
  if (!IsFactorIndex(i)) return {};
  const bool component = IsMixtureFactor(i);
  // With a single process factor there is nothing to put on a second axis.
  const std::vector<int> processSlots = CountProcessFactors() <= 1 ? std::vector<int>{0} : std::vector<int>{0, 1};
  switch (method) {
    case kGraphOneFactor:
      return component ? std::vector<int>{0, 1} : std::vector<int>{0};
    case kGraphInteraction:
    case kGraphTwoFactorMix:
      return component ? std::vector<int>{0, 1} : processSlots;
    case kGraphContour:
    case kGraphRealContour:
    case kGraph3D:
      if (!component) return processSlots;
      // A group with more than two usable components is drawn with three of them on the axes, so
      // slot 2 is open as well.
      return CountFactorsOfKind(KindOf(i), false) > 2 ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 1};
    case kGraphCombinedMix:
    case kGraph3DMixMix:
      return component ? std::vector<int>{0, 1, 2, 3} : processSlots;
    case kGraph3DMixMixProc:
    case kGraphContourMixProc:
      if (component) return {0, 1};
      // Slots 0 and 1 belong to the components and slot 2 to the numeric factor, as
      // ArrangeAxesForMethod fills them. A categoric factor gets slot 0; placing it makes
      // PlaceFactorOnAxis switch to another method.
      return KindOf(i) == kFactorNumeric ? std::vector<int>{2} : std::vector<int>{0};
    case kGraphCube:
      return {0, 1, 2};
    default:
      return {};
  }
}

void OoFactorSettings::DropIncompatibleAxisFactors(int method) {
  if (CountAxisFactors() == 0 || method > kGraphContourMixProc) return;
  const auto isComponent = [](std::uint32_t kind, int) { return IsMixtureType(kind); };
  // The first factor passing the test among the first slots, as many as
  // there are marked factors; -1 when none.
  const auto firstMarkedSlotFactor = [this](const std::function<bool(int)>& test) {
    const int marked = CountAxisFactors();
    for (int j = 0; j < marked && static_cast<std::size_t>(j) < axisSlots.size(); ++j) {
      const int f = axisSlots[static_cast<std::size_t>(j)];
      if (IsFactorIndex(f) && test(f)) return f;
    }
    return -1;
  };
  switch (method) {
    case kGraphOneFactor: {
      // The factor to keep must be found before ClearAxes, which empties the slots and marks it is
      // looked up in.
      const int keep = firstMarkedSlotFactor([this](int f) { return !IsMixtureFactor(f); });
      ClearAxes(0);
      if (keep >= 0) SetAxisFactor(keep, 0);
      break;
    }
    case kGraphContour:
    case kGraphRealContour:
    case kGraph3D: {
      // Read once before the removal: the slots change while RemoveAxisFactorsWhere runs, and the
      // answer would change with them.
      const std::uint32_t firstKind = GetFirstAxisKind();
      RemoveAxisFactorsWhere([firstKind](std::uint32_t kind, int) { return kind != firstKind; });
      break;
    }
    case kGraphCombinedMix:
    case kGraph3DMixMix:
    case kGraphTwoFactorMix:
      RemoveAxisFactorsWhere([](std::uint32_t kind, int) { return !IsMixtureType(kind); });
      break;
    case kGraphInteraction:
      RemoveAxisFactorsWhere(isComponent);
      break;
    case kGraph3DMixMixProc:
    case kGraphContourMixProc: {
      RemoveAxisFactorsWhere([](std::uint32_t kind, int) { return kind == kFactorCategoric; });
      // Looked up after the categoric factors are gone, so the slots are closed up again and agree
      // with the smaller number of marks. Its group is the one that stays; components of the other
      // group go next.
      const int component = firstMarkedSlotFactor([this](int f) { return IsMixtureFactor(f); });
      if (component < 0) break;
      const std::uint32_t mixtureKind = KindOf(component);
      RemoveAxisFactorsWhere(
          [mixtureKind](std::uint32_t kind, int) { return kind != mixtureKind && kind != kFactorNumeric; });
      break;
    }
    case kGraphCube:
      // Components, and categoric factors of more than two levels.
      RemoveAxisFactorsWhere([this](std::uint32_t kind, int f) {
        const auto i = static_cast<std::size_t>(f);
        return IsMixtureType(kind) || (kind == kFactorCategoric && continuous[i] == 0 && levelStep[i] != 1.0);
      });
      break;
    case kGraphTrace:
    case kGraphPerturbation:
    case kGraphAllFactors:
      ClearAxes(0);
      break;
    default:
      break;
  }
}

// The order matters: unfit factors are dropped, the kind that leads is read from what remains, the
// slots are filled, and whatever lies beyond them is cleared.
bool OoFactorSettings::ArrangeAxesForMethod(int method, const std::vector<int>& preferred) {
  DropIncompatibleAxisFactors(method);
  const std::uint32_t a = GetFirstAxisKind();
  const std::uint32_t componentKind = IsMixtureType(a) ? a : std::uint32_t{kFactorMixture};
  int count = 0;
  switch (method) {
    case kGraphOneFactor:
    case kGraphInteraction:
      count = method == kGraphOneFactor ? 1 : 2;
      FillAxes(0, count, preferred, [](std::uint32_t kind, int) { return kind < kFactorMixture; });
      break;
    case kGraphContour:
    case kGraphRealContour:
    case kGraph3D: {
      // The first axis's kind if it has enough factors, else the mixtures,
      // else the numeric factors.
      std::vector<std::uint32_t> order{a};
      for (const std::uint32_t k : {std::uint32_t{kFactorMixture}, std::uint32_t{kFactorMixture2}})
        if (k != a) order.push_back(k);
      if (a != kFactorNumeric) order.push_back(kFactorNumeric);
      // With one categoric factor leading, two numeric ones and no components, the order is 0, 2,
      // 3, 1. Kind 0 has one factor of the two it needs, kinds 2 and 3 have none of three, and
      // kind 1 has enough, so two numeric factors are placed.
      for (const std::uint32_t k : order) {
        count = IsMixtureType(k) ? 3 : 2;
        if (CountFactorsOfKind(k, false) >= count) {
          FillAxesWithKind(0, count, k);
          break;
        }
      }
      break;
    }
    case kGraphCombinedMix:
    case kGraph3DMixMix:
      // The upper pair goes first to rescue factors on the lower slots. From {a1, b1, -1, -1}, b1
      // is copied to slot 2 before a second factor of the first kind overwrites slot 1, so it
      // stays on the axes. The other order would lose it to whichever factor comes first by index.
      FillAxesWithKind(2, 2, a == kFactorMixture ? kFactorMixture2 : kFactorMixture);
      FillAxesWithKind(0, 2, a);
      count = 4;
      break;
    case kGraph3DMixMixProc:
    case kGraphContourMixProc:
      // The numeric factor moves to slot 2 before the components take slots 0 and 1, where it may
      // be standing.
      FillAxesWithKind(2, 1, kFactorNumeric);
      FillAxesWithKind(0, 2, componentKind);
      count = 3;
      break;
    case kGraphCube:
      FillAxes(0, 3, preferred, [this](std::uint32_t kind, int f) {
        return kind == kFactorNumeric || (kind == kFactorCategoric && levelStep[static_cast<std::size_t>(f)] == 1.0);
      });
      count = 3;
      break;
    case kGraphTwoFactorMix:
      FillAxesWithKind(0, 2, componentKind);
      count = 2;
      break;
    default:
      break;
  }
  // Methods that set no count arrive with 0, which clears the axes completely.
  ClearAxes(count);
  return BalanceMixtureLevels();
}

// Puts factor c on a slot and returns the graph method to use, which differs from the one passed
// in when c does not suit it. Nothing changes when c is already there.
int OoFactorSettings::PlaceFactorOnAxis(int c, int slot, int method, const std::vector<int>& preferred) {
  int b = GetAxisFactor(slot);
  if (b == c) return method;
  const std::uint32_t kind = KindOf(c);
  const bool component = IsMixtureType(kind);
  const int process = CountProcessFactors();
  const int ofKind = CountFactorsOfKind(kind, false);

  switch (method) {
    case kGraphOneFactor:
    case kGraphInteraction:
      if (component)
        method = kGraphTwoFactorMix;
      else if (process == 1)
        method = kGraphOneFactor;
      break;
    case kGraphContour:
    case kGraphRealContour:
    case kGraph3D:
      if (component) {
        if (ofKind == 2) method = kGraphTwoFactorMix;
      } else if (process == 1) {
        method = kGraphOneFactor;
      } else if (ofKind <= 1) {
        method = kGraphInteraction;
      }
      break;
    case kGraphCombinedMix:
    case kGraph3DMixMix:
      if (!component) method = ofKind == 1 ? kGraphOneFactor : kGraphContour;
      break;
    case kGraph3DMixMixProc:
    case kGraphContourMixProc:
      if (kind == kFactorCategoric) method = ofKind == 1 ? kGraphOneFactor : kGraphContour;
      break;
    case kGraphTwoFactorMix:
      if (!component) method = process < 2 ? kGraphOneFactor : kGraphInteraction;
      break;
    default:
      break;
  }

  const bool pairMethod = method == kGraphCombinedMix || method == kGraph3DMixMix;
  const bool mixProcessMethod = method == kGraph3DMixMixProc || method == kGraphContourMixProc;
  // Each pair of slots holds one mixture group. To put a factor of the second group on slot 0 of
  // {a1, a2, b1, b2}, the pairs are exchanged first to {b1, b2, a1, a2}; the swap below then stays
  // within a group. The marks need no change, as the same factors remain.
  if (pairMethod && (b < 0 || KindOf(b) != kind)) {
    // The two pairs of slots change places.
    const std::vector<std::int32_t> old = axisSlots;
    const auto at = [&old](std::size_t s) { return s < old.size() ? old[s] : -1; };
    axisSlots = {at(2), at(3), at(0), at(1)};
    b = GetAxisFactor(slot);
  } else if (mixProcessMethod && component && (b < 0 || KindOf(b) != kind)) {
    // The first two factors of c's kind become the pair.
    int firstOfKind = -1;
    for (int f = 0; f < static_cast<int>(levels.size()) && firstOfKind < 0; ++f)
      if (KindOf(f) == kind) firstOfKind = f;
    if (firstOfKind >= 0) {
      SetAxisFactor(firstOfKind, 0);
      // The next index is taken without testing its kind; the ArrangeAxesForMethod call below
      // sorts out a factor that does not belong there.
      if (IsFactorIndex(firstOfKind + 1)) SetAxisFactor(firstOfKind + 1, 1);
    }
    b = GetAxisFactor(slot);
  }

  // c takes the slot; the factor that was there takes c's old slot.
  const auto d = std::find(axisSlots.begin(), axisSlots.end(), c);
  if (c >= 0 && d != axisSlots.end()) SetAxisFactor(b, static_cast<int>(d - axisSlots.begin()));
  SetAxisFactor(c, slot);

  const bool keepsSlots = pairMethod || mixProcessMethod;
  // ArrangeAxesForMethod takes the leading kind from the first slot, so c stands there during the
  // call and goes to the wanted slot afterwards. The component methods tie slots to kinds and are
  // left in place.
  if (!keepsSlots) MoveAxisFactor(c, 0);
  ArrangeAxesForMethod(method, preferred);
  // The mark is tested because the arranging may have dropped c.
  if (!keepsSlots && IsFactorIndex(c) && onAxis[static_cast<std::size_t>(c)] == 1) MoveAxisFactor(c, slot);
  return method;
}

// Picks a method from the kinds of the first three factors listed. The method passed in decides
// only the family: 3D, line graph or contour. An empty list leaves the axes clear and gives a
// trace or perturbation graph by the kind of factor 0.
int OoFactorSettings::ChooseGraphMethodForFactors(const std::vector<int>& factors, int method) {
  ClearAxes(0);
  if (factors.empty()) return !kinds.empty() && IsMixtureType(kinds[0]) ? kGraphTrace : kGraphPerturbation;

  const bool threeD = method == kGraph3D || method == kGraph3DMixMix || method == kGraph3DMixMixProc;
  const bool lineGraph = method == kGraphOneFactor || method == kGraphInteraction;
  int result = threeD ? kGraph3D : kGraphContour;
  const std::uint32_t f0 = KindOf(factors[0]);
  // Missing second and third factors take the first one's kind, so the comparisons below need no
  // length tests of their own.
  const std::uint32_t f1 = factors.size() > 1 ? KindOf(factors[1]) : f0;
  const std::uint32_t f2 = factors.size() > 2 ? KindOf(factors[2]) : f0;
  const int mixPairs = threeD ? kGraph3DMixMix : kGraphCombinedMix;
  const int mixProcess = threeD ? kGraph3DMixMixProc : kGraphContourMixProc;

  if (factors.size() == 1) {
    if (!IsMixtureType(f0))
      result = kGraphOneFactor;
    else if (CountFactorsOfKind(f0, false) == 2)
      result = kGraphTwoFactorMix;
  } else if (IsMixtureType(f0) || IsMixtureType(f1)) {
    if (f0 == f1) {
      if (factors.size() == 2)
        result = kGraphTwoFactorMix;
      else if (f2 != f0)
        result = IsMixtureType(f2) ? mixPairs : f2 != kFactorNumeric ? kGraphTwoFactorMix : mixProcess;
    } else if (IsMixtureType(f0) && IsMixtureType(f1)) {
      result = mixPairs;
    } else {
      result = f1 == kFactorNumeric ? mixProcess : kGraphTwoFactorMix;
    }
  } else if (f0 == kFactorNumeric && f1 == kFactorNumeric) {
    result = threeD ? kGraph3D : lineGraph ? kGraphInteraction : kGraphContour;
  } else if (f0 == kFactorCategoric && f1 == kFactorCategoric) {
    result = threeD ? kGraph3D : kGraphInteraction;
  } else if ((f0 == kFactorNumeric && f1 == kFactorCategoric) || f0 == kFactorCategoric) {
    result = kGraphInteraction;
  }

  // The listed factors go on the slots in their order, so that the filling finds them there first
  // and prefers them. Excluded ones are rejected by FillAxes.
  for (std::size_t k = 0; k < factors.size() && k < static_cast<std::size_t>(kAxisSlotCount); ++k)
    MoveAxisFactor(factors[k], static_cast<int>(k));
  ArrangeAxesForMethod(result, {});
  return result;
}

// Counts the marked factors by kind and looks the three counts up in the table: one categoric
// factor and two components give 9. Combinations not listed, such as three numeric factors, give
// 14.
int OoFactorSettings::GetAxesKind() const {
  std::int32_t c = 0, m = 0, x = 0;
  for (std::size_t i = 0; i < onAxis.size(); ++i) {
    if (onAxis[i] != 1) continue;
    if (kinds[i] == kFactorCategoric)
      ++c;
    else if (kinds[i] == kFactorNumeric)
      ++m;
    else if (IsMixtureType(kinds[i]))
      ++x;
  }
  // Three components form a triangle only within one group. With groups {0, 1, 2} and {3, 4} and
  // factors 0, 1 and 3 on the axes, the first group has two of them, so x becomes 2 and the kind
  // is 4 instead of 7.
  if (HasSeveralMixtureGroups() && x == 3) {
    for (const OoMixtureGroup& g : mixtureGroups) {
      if (g.totalIsFactor) continue;
      int onAxes = 0;
      for (const int comp : g.components)
        if (IsFactorIndex(comp) && onAxis[static_cast<std::size_t>(comp)] == 1) ++onAxes;
      if (onAxes == 0) continue;
      if (onAxes < 3) x = 2;
      break;
    }
  }
  for (const auto& row : kAxesKinds) {
    // The closing row has zero counts and must not be compared; empty axes are matched by row 0.
    if (row[0] == 14) break;
    if (row[1] == c && row[2] == m && row[3] == x) return row[0];
  }
  return 14;
}

int OoFactorSettings::GetAxesClass() const { return AxesClassOfKind(GetAxesKind()); }

// Class 0 is the three-component kind, and class 1 holds exactly the kinds for which GetAxisSlotOf
// looks at two slots. A kind moved in one of the two lists needs a look at the other.
int OoFactorSettings::AxesClassOfKind(int kind) {
  switch (kind) {
    case 7:
      return 0;
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10:
    case 14:
      return 1;
    default:
      return 2;
  }
}

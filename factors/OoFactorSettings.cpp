/*
 * Tracks which factors of a graph sit on its axis slots and at what level the others are held, and
 * turns a position on the graph plane into a full factor point. Axis membership is stored twice:
 * axisSlots gives the order of the factors, onAxis marks which factors are plotted. GetAxesKind
 * derives the kind of graph from the marks, while GetPlotRange and PlaceAxisValues use that kind
 * and then read the factors from the slots, so both records have to agree. Initialize sizes the
 * per-factor arrays first; kinds, groups and limits come next, then the axes. IsPointInSlice
 * relies on the list that BuildActiveFactorList makes from the exclusion bits.
 */
#include "factors/OoFactorSettings.h"

#include "factors/FactorLetters.h"
#include "factors/FactorTypes.h"
#include "factors/OoFnLinearXY.h"
#include "foundation/MissingValues.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// The axes-kind table: {kind, categoric, numeric, mixture}; kind 14 ends it.
constexpr std::int32_t kAxesKinds[15][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 1}, {2, 0, 1, 0},  {3, 1, 0, 0},  {4, 0, 0, 2},  {5, 0, 2, 0},  {6, 0, 1, 2},  {7, 0, 0, 3},
    {8, 1, 1, 0}, {9, 1, 0, 2}, {10, 2, 0, 0}, {11, 1, 0, 1}, {12, 0, 1, 1}, {13, 0, 0, 4}, {14, 0, 0, 0},
};

// The two sides of the mixture triangle are sqrt(5) / 2 long in plane units;
// a component's share is its distance from the opposite side over the height.
constexpr double kSqrt5 = 2.2360679775;
// Equals 2 / sqrt(5), the distance from a corner of the unit triangle to its opposite slanted
// side, so a corner gets share 1.
constexpr double kTriangleHeight = 0.8944271909999;
// Largest error allowed in the sum of the shares before PlaceAxisValues reports a position as
// outside.
constexpr double kTriangleClosure = 0.01;

}  // namespace

OoFactorSettings::OoFactorSettings(std::size_t n) { Initialize(n); }

void OoFactorSettings::Initialize(std::size_t n) {
  const double share = n == 0 ? 1.0 : 1.0 / static_cast<double>(n);
  recency.resize(n);
  for (std::size_t i = 0; i < n; ++i) recency[i] = static_cast<std::int32_t>(i);
  levels.assign(n, 0.0);
  displayLow.assign(n, -1.0);
  displayHigh.assign(n, 1.0);
  limitLow.assign(n, 0.0);
  limitHigh.assign(n, 1.0);
  onAxis.assign(n, 0);
  continuous.assign(n, 1);
  averageLevel.assign(n, 0.0);
  // The slots name factors 0 to 3, yet no mark is set, so GetAxesKind returns 0 until
  // SetAxisFactor or MoveAxisFactor marks a factor. With fewer than four factors the surplus
  // entries are rejected by IsFactorIndex.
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

// Kinds, exclusions, coding maps, groups and constraints take no part, so two records that differ
// in those alone compare equal.
bool OoFactorSettings::operator==(const OoFactorSettings& other) const {
  return AreEqual(levels, other.levels) && AreEqual(displayLow, other.displayLow) &&
         AreEqual(displayHigh, other.displayHigh) && AreEqual(limitLow, other.limitLow) &&
         AreEqual(limitHigh, other.limitHigh) && onAxis == other.onAxis && continuous == other.continuous &&
         axisSlots == other.axisSlots;
}

// ------------------------------------------------------------------ levels

void OoFactorSettings::SetFactorLevel(std::size_t i, double x) {
  levels[i] = x;
  ClearSelectedRun(true);
}

void OoFactorSettings::SetLevels(const IRealArray& values) {
  // Factors beyond the end of a shorter array keep their present level.
  const std::size_t n = std::min(values.Size(), levels.size());
  for (std::size_t i = 0; i < n; ++i) levels[i] = values.ValueAt(i);
  ClearSelectedRun(true);
}

void OoFactorSettings::HoldFactorAt(int i, double x) {
  RemoveFromAxes(i);
  if (IsFactorIndex(i)) levels[static_cast<std::size_t>(i)] = x;
  ClearSelectedRun(true);
}

// The levels are not touched here, and SetFactorLevel, SetLevels and HoldFactorAt end a selection.
// To show a run, set its levels first and select it afterwards.
void OoFactorSettings::SetSelectedRun(int run) {
  selectedRun = run;
  runSelected = true;
}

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
  // Kind 2 is group 1 and kind 3 is group 2. With one known group, kind 3 gives 3 - 2 = 1 >= 1,
  // and the count becomes 3 - 1 = 2. The count is never lowered here.
  if (IsMixtureType(kind) && static_cast<std::int32_t>(kind) - 2 >= mixtureGroupCount)
    mixtureGroupCount = static_cast<std::int32_t>(kind) - 1;
}

double OoFactorSettings::ToRealUnits(std::size_t i, double x) const { return ApplyLinearMap(codingMaps[i], x); }

void OoFactorSettings::SetHeldConstant(std::size_t i, bool on) {
  heldConstant[i] = on;
  // The slot keeps the index, but GetAxisFactor returns -1 for it as long as the factor is
  // excluded. The mark is cleared when the bit is switched off too, so lifting an exclusion does
  // not by itself put the factor back on an axis.
  onAxis[i] = 0;
}

void OoFactorSettings::SetFixed(std::size_t i, bool on) {
  fixed[i] = on;
  onAxis[i] = 0;
}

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

// SetFactorKind can raise the count without any group record, so the records are tested as well:
// the callers go on to walk them.
bool OoFactorSettings::HasSeveralMixtureGroups() const { return mixtureGroupCount > 1 && !mixtureGroups.empty(); }

bool OoFactorSettings::IsMixtureProcess() const {
  // Two mixture groups count as a mixture process even when no numeric or categoric factor is
  // present.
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

// Keeps the ages a permutation of 0 to n-1. Marking factor 2 in {0, 1, 2, 3} ages the two younger
// factors and gives {1, 2, 0, 3}; older factors keep their age.
void OoFactorSettings::MarkFactorRecent(std::size_t i) {
  const std::int32_t old = recency[i];
  for (std::int32_t& age : recency)
    if (age < old) ++age;
  recency[i] = 0;
}

// The list is a snapshot: changing an exclusion bit does not update it, so it has to be built
// again before IsPointInSlice is used.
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
    // A skipped group still takes up its position. If group 0 has the flag set and group 1 has it
    // clear, the components of group 1 get kind 3 while the active count is 1.
    if (groups[g].totalIsFactor) continue;
    ++active;
    for (const int c : groups[g].components)
      if (IsFactorIndex(c)) kinds[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(g + 2);
  }
  // The count can only grow here; Initialize is what sets it back to 0.
  mixtureGroupCount = std::max(mixtureGroupCount, active);
}

// Searches groups with the totalIsFactor flag too, and the first match wins, whereas
// SetMixtureGroups lets the last clear group decide a shared component's kind.
int OoFactorSettings::GetMixtureGroupOf(int i) const {
  for (std::size_t g = 0; g < mixtureGroups.size(); ++g) {
    const auto& c = mixtureGroups[g].components;
    if (std::find(c.begin(), c.end(), i) != c.end()) return static_cast<int>(g);
  }
  return -1;
}

void OoFactorSettings::SetTriangleView(double xLow, double yLow, double xHigh, double yHigh) {
  // GetPlotRange uses these corners only while customTriangleView is on, and that flag is not
  // switched here.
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

int OoFactorSettings::AxisIndexFromName(const std::string& text) {
  const std::string upper = ToUpper(text);
  for (int s = 0; s < kAxisSlotCount; ++s)
    if (upper == GetAxisSlotName(s)) return s;
  return -1;
}

std::string OoFactorSettings::GetAxisName(int i) const {
  // An excluded factor reads as "Constant" even when a slot still holds its index.
  if (!IsExcluded(i))
    for (int s = 0; s < kAxisSlotCount && static_cast<std::size_t>(s) < axisSlots.size(); ++s)
      if (axisSlots[static_cast<std::size_t>(s)] == i) return GetAxisSlotName(s);
  return "Constant";
}

// ------------------------------------------------------------------ axis slots

void OoFactorSettings::ResetDisplayRange(std::size_t i) {
  // The limits have to be filled in beforehand. Initialize leaves them at 0..1, so a reset with
  // those defaults narrows a display range of -1..1 to 0..1.
  displayLow[i] = limitLow[i];
  displayHigh[i] = limitHigh[i];
}

// Callers must rule out a negative slot, which the cast would turn into a huge index. A slot past
// the end grows the list: slot 5 on four slots makes six, with slot 4 empty.
void OoFactorSettings::SetSlot(int slot, int factor) {
  const auto s = static_cast<std::size_t>(slot);
  if (s >= axisSlots.size()) axisSlots.resize(s + 1, -1);
  axisSlots[s] = factor;
}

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
  // Slots the graph does not use are ignored, so a leftover factor in them is not reported. The
  // two-slot kinds are the class 1 kinds of AxesClassOfKind, and the two lists must stay in step.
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
  // Counts marks, not slots, so a factor sitting on two slots counts once.
  return static_cast<int>(std::count(onAxis.begin(), onAxis.end(), short{1}));
}

std::uint32_t OoFactorSettings::GetFirstAxisKind() const {
  // Unlike GetAxisFactor, this does not pass over an excluded factor.
  for (const int f : axisSlots)
    if (IsFactorIndex(f)) return kinds[static_cast<std::size_t>(f)];
  return kinds.empty() ? std::uint32_t{kFactorNumeric} : kinds[0];
}

void OoFactorSettings::SetAxisFactor(int i, int slot) {
  if (slot < 0 || (IsFactorIndex(i) && IsExcluded(i))) {
    if (i >= 0) RemoveFromAxes(i);
    return;
  }
  // Read before SetSlot overwrites the entry, because the replaced factor may have to lose its
  // mark below.
  const int old = static_cast<std::size_t>(slot) < axisSlots.size() ? axisSlots[static_cast<std::size_t>(slot)] : -1;
  SetSlot(slot, i);
  if (i < 0) return;
  if (IsFactorIndex(i)) onAxis[static_cast<std::size_t>(i)] = 1;
  // The search runs on the updated slots. Putting factor 1 on slot 0 of {0, 1, 2, 3} gives {1, 1,
  // 2, 3}: factor 0 has no slot left and loses its mark. Had it still held another slot, it would
  // stay marked.
  if (old != i && IsFactorIndex(old) && std::find(axisSlots.begin(), axisSlots.end(), old) == axisSlots.end())
    onAxis[static_cast<std::size_t>(old)] = 0;
}

void OoFactorSettings::RemoveFromAxes(int i) {
  if (!IsFactorIndex(i)) return;
  const auto k = static_cast<std::size_t>(i);
  onAxis[k] = 0;
  const auto it = std::find(axisSlots.begin(), axisSlots.end(), i);
  // A factor that held no slot keeps its display range as it is.
  if (it == axisSlots.end()) return;
  // Removing factor 1 from {0, 1, 2, 3} leaves {0, 2, 3, -1}: the factors behind it move to the
  // next lower axis and the slot count stays the same.
  axisSlots.erase(it);
  axisSlots.push_back(-1);
  ResetDisplayRange(k);
}

void OoFactorSettings::MoveAxisFactor(int i, int slot) {
  if (i < 0 || slot < 0 || static_cast<std::size_t>(slot) >= axisSlots.size()) return;
  // Takes out every occurrence. Moving factor 3 to slot 1 of {0, 1, 2, 3} gives {0, 3, 1, 2}; a
  // factor that held no slot makes the list one entry longer.
  axisSlots.erase(std::remove(axisSlots.begin(), axisSlots.end(), i), axisSlots.end());
  if (IsFactorIndex(i)) onAxis[static_cast<std::size_t>(i)] = 1;
  // The slot was checked against the old size, and the removal may have shortened the list. With
  // {1, 1, 2, 3}, moving factor 1 to slot 3 leaves {2, 3}, so it is inserted at 2, the end.
  const std::size_t at = std::min(static_cast<std::size_t>(slot), axisSlots.size());
  axisSlots.insert(axisSlots.begin() + static_cast<std::ptrdiff_t>(at), i);
}

void OoFactorSettings::ClearAxes(int first) {
  if (first <= 0) {
    axisSlots.assign(kAxisSlotCount, -1);
    // Runs over all factors, not just those in slots, so held factors get their whole range back
    // as well.
    for (std::size_t i = 0; i < levels.size(); ++i) {
      onAxis[i] = 0;
      ResetDisplayRange(i);
    }
    return;
  }
  for (std::size_t s = static_cast<std::size_t>(first); s < axisSlots.size(); ++s) {
    const int f = axisSlots[s];
    if (IsFactorIndex(f)) {
      onAxis[static_cast<std::size_t>(f)] = 0;
      ResetDisplayRange(static_cast<std::size_t>(f));
    }
    axisSlots[s] = -1;
  }
  // Also drops entries beyond the fourth slot that SetSlot or MoveAxisFactor may have added.
  axisSlots.resize(kAxisSlotCount, -1);
}

void OoFactorSettings::RemoveAxisFactorsWhere(const std::function<bool(std::uint32_t, int)>& predicate) {
  for (std::int32_t& f : axisSlots) {
    if (!IsFactorIndex(f)) continue;
    const auto k = static_cast<std::size_t>(f);
    if (!predicate(kinds[k], f)) continue;
    onAxis[k] = 0;
    ResetDisplayRange(k);
    // Only blanks the entry, since erasing here would disturb the loop. If factors 0 and 2 match
    // in {0, 1, 2, 3}, the loop leaves {-1, 1, -1, 3} and the lines below make it {1, 3, -1, -1}.
    f = -1;
  }
  const std::size_t n = axisSlots.size();
  axisSlots.erase(std::remove(axisSlots.begin(), axisSlots.end(), -1), axisSlots.end());
  axisSlots.resize(n, -1);
}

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
  // Three components form a triangle only when they belong to one group. The first clear group
  // with a component on the axes decides: if it has one or two of them there, the count drops to
  // 2, and with no other factor plotted the result is the pair kind 4 instead of 7.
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
    // The end row has zero counts as well, so it must not be matched; row 0 has already caught the
    // case of no axes.
    if (row[0] == 14) break;
    if (row[1] == c && row[2] == m && row[3] == x) return row[0];
  }
  return 14;
}

int OoFactorSettings::GetAxesClass() const { return AxesClassOfKind(GetAxesKind()); }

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
    // Kind 0, with nothing plotted, lands here too, which is why PlaceAxisValues returns for kind
    // 0 before asking for the class.
    default:
      return 2;
  }
}

// ------------------------------------------------------------------ geometry

double OoFactorSettings::SumOfConstants(std::uint32_t kind, int units) const {
  double sum = 0.0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Excluded factors are part of the sum, because SetHeldConstant and SetFixed clear their
    // marks. Their share therefore stays reserved in the mixture total.
    if (kinds[i] != kind || onAxis[i] != 0) continue;
    sum += units == kRealUnits ? ToRealUnits(i, levels[i]) : levels[i];
  }
  return sum;
}

OoFloatRange OoFactorSettings::GetFactorRange(std::size_t i) const {
  if (IsMixtureType(kinds[i]))
    return OoFloatRange(std::max(limitLow[i], displayLow[i]), std::min(limitHigh[i], displayHigh[i]));
  return OoFloatRange(displayLow[i], displayHigh[i]);
}

OoPlotRect OoFactorSettings::GetPlotRange(int units) const {
  const int x = GetAxisFactor(0);
  const int y = GetAxisFactor(1);
  const int z = GetAxisFactor(2);
  switch (GetAxesClass()) {
    case 0: {
      if (customTriangleView) return {triangleView[0], triangleView[1], triangleView[2], triangleView[3]};
      const double s = x >= 0 ? SumOfConstants(kinds[static_cast<std::size_t>(x)], units) : 0.0;
      // Held components shrink the triangle: with 0.2 held, both directions run from 0 to 0.8, the
      // same total that PlaceAxisValues divides by.
      return {0.0, 0.0, 1.0 - s, 1.0 - s};
    }
    case 1: {
      if (x < 0 || y < 0) {
        // One-factor graphs: only the first pair means anything.
        if (x < 0) return {-1.0, -1.0, 1.0, 1.0};
        const auto xi = static_cast<std::size_t>(x);
        return {displayLow[xi], -1.0, displayHigh[xi], 1.0};
      }
      const auto xi = static_cast<std::size_t>(x);
      const auto yi = static_cast<std::size_t>(y);
      OoPlotRect r{displayLow[xi], displayLow[yi], displayHigh[xi], displayHigh[yi]};
      if (HasSeveralMixtureGroups()) {
        // A component's high end leaves room for the held components of its groups.
        const auto heldOfGroupsOf = [&](int f) {
          // Adds the unplotted components of each clear group that lists f. A display high of 1
          // with 0.3 held ends the axis at 0.7. The levels are used in default units.
          double held = 0.0;
          if (!IsMixtureFactor(f)) return held;
          for (const OoMixtureGroup& g : mixtureGroups) {
            if (g.totalIsFactor) continue;
            const auto& c = g.components;
            if (std::find(c.begin(), c.end(), f) == c.end()) continue;
            for (const int comp : c)
              if (IsFactorIndex(comp) && onAxis[static_cast<std::size_t>(comp)] == 0)
                held += levels[static_cast<std::size_t>(comp)];
          }
          return held;
        };
        r.x1 -= heldOfGroupsOf(x);
        r.y1 -= heldOfGroupsOf(y);
      }
      return r;
    }
    default: {
      if (x < 0 || z < 0) return {-1.0, -1.0, 1.0, 1.0};
      const auto xi = static_cast<std::size_t>(x);
      const auto zi = static_cast<std::size_t>(z);
      return {displayLow[xi], displayLow[zi], displayHigh[xi], displayHigh[zi]};
    }
  }
}

bool OoFactorSettings::PointFromPlot(OoFloatArray& out, double x, double y, int units) const {
  if (IsMissing(x) || IsMissing(y)) return false;
  // Follows the check for missing input so that a rejected position leaves out untouched. The held
  // factors get their values here, and PlaceAxisValues then overwrites the plotted ones.
  out = levels;
  const bool inside = PlaceAxisValues(out, x, y, units);
  if (units == kRealUnits && GetAxesKind() == 7) {
    // The triangle's components are already real shares; the held factors follow.
    const int s0 = GetAxisFactor(0), s1 = GetAxisFactor(1), s2 = GetAxisFactor(2);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const int f = static_cast<int>(i);
      // The three plotted components are left out because the coding map would convert them a
      // second time.
      if (f != s0 && f != s1 && f != s2) out[i] = ToRealUnits(i, out[i]);
    }
  }
  return inside;
}

bool OoFactorSettings::PlaceAxisValues(OoFloatArray& point, double x, double y, int units) const {
  if (IsMissing(x) || IsMissing(y)) return false;
  const int kind = GetAxesKind();
  // Nothing is plotted, so the held levels already are the point.
  if (kind == 0) return true;

  int s[kAxisSlotCount];
  for (int k = 0; k < kAxisSlotCount; ++k) s[k] = GetAxisFactor(k);
  const auto put = [&](int factor, double value) {
    if (factor >= 0 && static_cast<std::size_t>(factor) < point.size()) point[static_cast<std::size_t>(factor)] = value;
  };
  const auto value = [&](int factor) {
    return factor >= 0 && static_cast<std::size_t>(factor) < point.size() ? point[static_cast<std::size_t>(factor)]
                                                                          : 0.0;
  };
  const auto sumOfKindOf = [&](int factor, int u) {
    return factor >= 0 ? SumOfConstants(kinds[static_cast<std::size_t>(factor)], u) : 0.0;
  };

  switch (AxesClassOfKind(kind)) {
    case 0: {
      const double sum = sumOfKindOf(s[0], units == kRealUnits ? kRealUnits : kDefaultUnits);
      const double total = 1.0 - sum;
      // Scales the position to the unit triangle, whose corners (0.5, 1), (0, 0) and (1, 0) are
      // pure slot 0, 1 and 2. With 0.2 held, (0.4, 0.4) becomes (0.5, 0.5); the shares 0.5, 0.25
      // and 0.25 times the total 0.8 give 0.4, 0.2 and 0.2.
      const double bx = x / total;
      const double by = y / total;
      const double p0 = by * total;
      const double p1 =
          InterpolateLinear(std::fabs(2.0 * bx + by - 2.0) / kSqrt5, 0.0, kTriangleHeight, 0.0, 1.0) * total;
      const double p2 = InterpolateLinear(std::fabs(-2.0 * bx + by) / kSqrt5, 0.0, kTriangleHeight, 0.0, 1.0) * total;
      put(s[0], p0);
      put(s[1], p1);
      put(s[2], p2);
      // Close the sum exactly on the side the position lies nearer to.
      if (bx < 0.5)
        put(s[2], total - (value(s[1]) + value(s[0])));
      else
        put(s[1], total - (value(s[0]) + value(s[2])));
      // Tests the raw shares, since the stored ones were just closed to the total. Distances carry
      // no sign, so beyond a slanted side the raw sum exceeds 1. With nothing held, (0.1, 0.5)
      // gives 0.5 + 0.65 + 0.15 = 1.3, and closing sets slot 2 to -0.15. The point is written even
      // when the result is false.
      return value(s[1]) >= 0.0 && value(s[2]) >= 0.0 && std::fabs(p1 + p0 + p2 + sum - 1.0) < kTriangleClosure;
    }
    case 1:
      put(s[0], x);
      if (kind == 4)
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
      else
        put(s[1], y);
      return true;
    default:
      put(s[0], x);
      if (kind == 13) {
        // Two pairs: x drives slots 0 and 1, y drives slots 2 and 3, and each pair is closed with
        // the held sum of its own first factor's kind.
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
        put(s[2], y);
        put(s[3], 1.0 - sumOfKindOf(s[2], kDefaultUnits) - y);
      } else if (kind == 6) {
        // One mixture pair along x, closed to its total, with the numeric factor along y; the pair
        // must therefore be on slots 0 and 1 and the numeric factor on slot 2.
        put(s[1], 1.0 - sumOfKindOf(s[0], kDefaultUnits) - x);
        put(s[2], y);
      } else {
        put(s[1], y);
      }
      return true;
  }
}

bool OoFactorSettings::IsPointInSlice(const IRealArray& point, double tolerance) const {
  for (std::size_t i = 0; i < point.Size(); ++i) {
    const double v = point.ValueAt(i);
    // Needed before the comparisons below: a NaN makes each of them false and would pass as a
    // match. Coordinates of excluded factors are checked here too.
    if (IsMissing(v) || !std::isfinite(v)) return false;
  }
  // Excluded factors are not compared. While the list is empty, as Initialize leaves it, any point
  // with finite, present coordinates passes.
  for (const std::int32_t f : activeFactors) {
    const auto i = static_cast<std::size_t>(f);
    if (i >= point.Size() || i >= levels.size()) continue;
    const double v = point.ValueAt(i);
    if (onAxis[i] == 1) {
      // The tolerance widens the range at both ends: with 0.01 and a display high of 1, a value of
      // 1.005 passes and 1.02 does not.
      if (displayLow[i] - v > tolerance || v - displayHigh[i] > tolerance) return false;
    } else if (std::fabs(v - levels[i]) > tolerance) {
      return false;
    }
  }
  return true;
}

// The checks the build pages run on the factor table before a design is
// built: per-row validation with its repairs, the mixture range adjustment,
// the split-plot change classes, the simplex test of a mixture group and the
// choice between L_Pseudo and U_Pseudo coding.
#include "design/tables/OoFactorTable.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "design/points/OoExtremeVertices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Used by IsFullSimplex on unscaled limits; the scaled tests of IsGroupSimplex use e instead.
constexpr double kSimplexTolerance = 1e-8;
constexpr double e = OoFactorTable::kMixtureTolerance;

std::string FormatText(const char* format, const std::string& text) {
  // The spare 256 bytes hold the words of the format. snprintf cuts a longer result short rather
  // than writing past the buffer.
  std::vector<char> buffer(text.size() + 256);
  std::snprintf(buffer.data(), buffer.size(), format, text.c_str());
  return buffer.data();
}

// Every character of the text is one of "0123456789.eE-+" and the text reads
// as a number.
bool LooksNumeric(const std::string& text) {
  // The character test goes first because it stops texts such as "nan" or "0x10" that a number
  // parser might take. "1e5" passes on to the conversion, and so does "1-2", which StringToDouble
  // has to judge.
  if (text.empty() || text.find_first_not_of("0123456789.eE-+") != std::string::npos) return false;
  return !IsMissing(StringToDouble(text));
}

// R_L and R_U of pseudo bounds: 1 minus the sum of the lows, the sum of the
// highs minus 1.
void PseudoRemainders(const OoFloatArray& lows, const OoFloatArray& highs, double& rl, double& ru) {
  // Lows 0.1, 0.2, 0.3 with highs 0.5, 0.6, 0.7 give rl = 0.4 and ru = 0.8. The loop runs on the
  // lows, so highs must be at least as long.
  double sumLow = 0.0;
  double sumHigh = 0.0;
  for (std::size_t k = 0; k < lows.size(); ++k) {
    sumLow += lows[k];
    sumHigh += highs[k];
  }
  rl = 1.0 - sumLow;
  ru = sumHigh - 1.0;
}

// The free components' limits of a mixture group as fractions of the total
// available to them, with their pseudo remainders.
template <class Entries, class GroupBounds>
void ScaledGroupLimits(const Entries& entries, const GroupBounds& bounds, OoFloatArray& lows, OoFloatArray& highs,
                       double& rl, double& ru) {
  // The limits are appended, so callers pass empty arrays. With a total of 100 and one component
  // fixed at 20, 80 is available and a low of 8 becomes 0.1.
  for (int entry : bounds.freeEntries) {
    lows.push_back(entries[static_cast<std::size_t>(entry)].low / bounds.available);
    highs.push_back(entries[static_cast<std::size_t>(entry)].high / bounds.available);
  }
  PseudoRemainders(lows, highs, rl, ru);
}

// Every (high'_k - low'_k) / r is nearly 1.
bool AllWidthsMatch(const OoFloatArray& lows, const OoFloatArray& highs, double r) {
  // With r = 0.4 a width of 0.4 passes, while 0.3 gives 0.75 and ends the test. Empty arrays pass,
  // so a caller has to rule out an empty group itself.
  for (std::size_t k = 0; k < lows.size(); ++k)
    if (!IsNearlyEqual((highs[k] - lows[k]) / r, 1.0, e)) return false;
  return true;
}

// Per mixture kind: the fixed components and the sums of the lows and highs.
struct ComponentSums {
  std::map<int, int> fixedCounts;
  std::map<int, double> lows;
  std::map<int, double> highs;
};

// The row's name differs from every earlier factor's. Factors without a
// name of their own (a study kept for a new build may have them) go by
// their letters, which differ already.
bool CheckNameIsNew(const OoFactorTable& table, int row, const std::string& name) {
  if (name.empty()) return true;
  // Comparing with earlier factors alone keeps a row from matching itself and reports a duplicate
  // at the later of the two rows.
  const int factor = table.GetFactorIndexOfRow(row);
  for (int other = 0; other < factor; ++other)
    if (table.GetRowText(table.EntryOfFactor(other)) == name)
      return QueueMessage(kMsgDuplicateName, FormatText("Factor/Component %s", name));
  return true;
}

// Continuous numeric bounds: a missing bound gets a default and swapped
// bounds are switched, each refused; equal bounds are refused.
bool ValidateNumericBounds(OoFactorTableEntry& entry, const std::string& name) {
  if (IsMissing(entry.low)) {
    // A high of 5 gives a low of -1, a high of -3 gives -4, so the low ends up below the high. If
    // both are missing, the low becomes -1 here and the next validation fills in a high of 1.
    entry.SetLow(entry.high - e > -1.0 || IsMissing(entry.high) ? -1.0 : entry.high - 1.0, false);
    return QueueMessage(kMsgMinimumMissing, name);
  }
  if (IsMissing(entry.high)) {
    // The mirror case: a low of 0 gives a high of 1, a low of 3 gives 4.
    entry.SetHigh(entry.low + e < 1.0 ? 1.0 : entry.low + 1.0, false);
    return QueueMessage(kMsgMaximumMissing, name);
  }
  // Tested before the order of the bounds, so that a reversal within the tolerance is reported as
  // equality and not switched.
  if (IsNearlyEqual(entry.low, entry.high, e)) return QueueMessage(kMsgLowEqualsHigh, name);
  if (entry.high < entry.low) {
    // Both values are read before either setter runs; otherwise the new low would overwrite the
    // value meant for the high.
    const double low = entry.high;
    const double high = entry.low;
    entry.SetLow(low, false);
    entry.SetHigh(high, false);
    return QueueMessage(kMsgLowNotBelowHigh, name, "\n\nThe low and high values will be switched.");
  }
  return true;
}

// Mixture component bounds within 0 .. total, each repair refused; equal
// bounds fix the component, refused when too few components stay free. The
// bounds of an accepted component join the sums.
bool ValidateComponentBounds(OoFactorTable& table, OoFactorTableEntry& entry, const std::string& name,
                             ComponentSums& sums) {
  const double total = table.GetGroupTotals().at(static_cast<std::size_t>(entry.kind - kFactorMixture));
  // A repaired bound makes the group's cached simplex answer stale.
  struct StaleOnRepair {
    OoFactorTable& table;
    const OoFactorTableEntry& entry;
    double low;
    double high;
    // Running in the destructor covers each return below, whichever repair was made. The bounds
    // saved on entry decide whether anything moved.
    ~StaleOnRepair() {
      if (entry.low != low || entry.high != high) table.SetSimplexCurrent(entry.kind - kFactorMixture, false);
    }
  } staleOnRepair{table, entry, entry.low, entry.high};
  if (IsMissing(entry.low)) {
    entry.SetLow(0.0, false);
    return QueueMessage(kMsgMinimumMissing, name);
  }
  if (IsMissing(entry.high)) {
    entry.SetHigh(total, false);
    return QueueMessage(kMsgMaximumMissing, name);
  }
  if (entry.low < -e) {
    entry.SetLow(0.0, false);
    return QueueMessage(kMsgComponentMinimumNegative, name);
  }
  if (entry.low > entry.high + e) {
    // With a total of 1, bounds 0.7 and 0.4 become 0.7 and 1, while 1.2 and 0.4 become 0 and 1. A
    // low at or above the total is dropped because it would leave no room below the new high.
    if (entry.low >= total) entry.SetLow(0.0, false);
    entry.SetHigh(total, false);
    return QueueMessage(kMsgMinimumNotBelowMaximum, name);
  }
  // The tolerance scales with the total here. This refusal changes no bound, so the entry stays as
  // typed.
  if (entry.high > (1.0 + e) * total) return QueueMessage(kMsgComponentMaximumAboveTotal, name);
  if (IsNearlyEqual(entry.low, entry.high, e)) {
    // GetMixtureGroupBounds relies on this flag to split the group, so both branches write it and
    // a component that was fixed before can become free again.
    entry.fixed = true;
    const int fixedCount = ++sums.fixedCounts[entry.kind];
    const int components = table.GetKindCount(entry.kind);
    // Of three components the second fixed one is refused: the total would then determine the last
    // one, and nothing could vary.
    if (fixedCount >= components - 1) return QueueMessage(kMsgTooFewVaryingComponents, fixedCount, components);
  } else {
    entry.fixed = false;
  }
  // Fixed components join the sums as well, because Validate compares them with the whole total
  // and not with the available part.
  sums.highs[entry.kind] += entry.high;
  sums.lows[entry.kind] += entry.low;
  return true;
}

// Nominal levels are distinct; allNumeric turns false when some level does
// not look like a number.
bool ValidateNominalLevels(const OoFactorTable& table, int entryIndex, const OoFactorTableEntry& entry,
                           const std::string& name, bool& allNumeric) {
  const OoStringArray texts = table.GetLevelTexts(entryIndex);
  const int count = std::min<int>(entry.levelCount, static_cast<int>(texts.size()));
  for (int i = 0; i < count; ++i) {
    // Levels are compared as text, so "1" and "1.0" are distinct here, whereas
    // ValidateNumericLevels compares their values.
    const std::string& text = texts[static_cast<std::size_t>(i)];
    for (int j = 0; j < i; ++j)
      if (texts[static_cast<std::size_t>(j)] == text) return QueueMessage(kMsgCategoricLevelsNotDistinct, name);
    // The flag is only ever cleared, so the caller must start it as true.
    if (!LooksNumeric(text)) allNumeric = false;
  }
  return true;
}

}  // namespace

// Splits a group into fixed and free components and works out what the fixed ones leave over. The
// bounds of a fixed component agree within the tolerance, so its high stands for its value. A
// negative first index means no entries, and the whole total stays available.
OoFactorTable::MixtureGroupBounds OoFactorTable::GetMixtureGroupBounds(int group) const {
  MixtureGroupBounds bounds;
  const auto [first, last] = GetGroupEntryRange(group);
  if (first >= 0)
    for (int i = first; i <= last && i < GetEntryCount(); ++i) {
      const OoFactorTableEntry& entry = m_entries[static_cast<std::size_t>(i)];
      if (entry.fixed)
        bounds.fixedSum += entry.high;
      else
        bounds.freeEntries.push_back(i);
    }
  bounds.available = m_groupTotals.at(static_cast<std::size_t>(group)) - bounds.fixedSum;
  return bounds;
}

// Requires the levels to be distinct numbers in increasing order. Levels out of order can be
// rearranged on request, but the call still returns false, so the table has to be validated again
// afterwards.
bool OoFactorTable::ValidateNumericLevels(int entry, const std::string& name) {
  OoFactorTableEntry& e0 = m_entries[static_cast<std::size_t>(entry)];
  const int count = e0.levelCount;
  std::vector<double> values;
  std::vector<std::string> texts;
  for (int level = 0; level < count; ++level) {
    const std::string text = GetLevelText(entry, level);
    const double value = StringToDouble(text);
    if (IsMissing(value)) return QueueMessage(kMsgLevelsNotUniqueNumbers, name);
    for (double earlier : values)
      if (IsNearlyEqual(earlier, value, kNearlyEqualTolerance)) return QueueMessage(kMsgLevelsNotUniqueNumbers, name);
    values.push_back(value);
    texts.push_back(text);
  }
  std::vector<int> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Sorts positions instead of values, so the texts can follow: values 3, 1, 2 give the order 1,
  // 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
  bool sorted = true;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (values[i] != values[static_cast<std::size_t>(order[i])]) sorted = false;
  if (sorted) return true;

  // On consent the texts are written back from the copies taken above. Overwriting one level
  // therefore loses nothing, and each number keeps the spelling it was typed with.
  QueueMessage(kMsgLevelsNotIncreasing, name);
  if (AskQueuedMessage(2) > 0)
    for (std::size_t i = 0; i < order.size(); ++i)
      if (values[i] != values[static_cast<std::size_t>(order[i])])
        SetLevelText(entry, static_cast<int>(i), texts[static_cast<std::size_t>(order[i])], false);
  return false;
}

// Goes through the rows in order and stops at the first refusal, so one call reports one problem.
// Because several checks repair the entry and still refuse, callers may need repeated calls before
// the table is accepted.
bool OoFactorTable::Validate() {
  const int rows = GetRowCount();
  bool numericLooking = false;
  ComponentSums sums;
  int lastEntry = -1;

  for (int row = 0; row < rows; ++row) {
    const int entryIndex = EntryOfRow(row);
    if (entryIndex >= GetEntryCount()) break;
    lastEntry = entryIndex;
    OoFactorTableEntry& entry = m_entries[static_cast<std::size_t>(entryIndex)];
    const std::string name = GetRowText(entryIndex);
    if (!CheckNameIsNew(*this, row, name)) return false;

    // Without a change column every factor is easy to change.
    if (!m_changeColumn) entry.changeClass = kChangeClassEasy;

    const bool discreteNumeric = entry.IsNumeric() && entry.IsDiscrete();
    const bool ordinal = entry.IsCategoric() && entry.subtype == kFactorSubtypeContinuous;
    // Ordinal factors are categoric with the continuous subtype. Their levels need the same
    // increasing numbers as those of a discrete numeric factor.
    if ((discreteNumeric || ordinal) && !ValidateNumericLevels(entryIndex, name)) return false;
    if (entry.IsContinuousNumeric() && !ValidateNumericBounds(entry, name)) return false;
    if (entry.IsMixture() && !ValidateComponentBounds(*this, entry, name, sums)) return false;
    if (entry.IsCategoric() && entry.subtype == kFactorSubtypeDiscrete) {
      bool allNumeric = true;
      if (!ValidateNominalLevels(*this, entryIndex, entry, name, allNumeric)) return false;
      // One factor whose levels all look like numbers is enough to raise the advice at the end.
      if (GetDesignType() == kDesignFullFactorial && !numericLooking && allNumeric) numericLooking = true;
    }
  }

  // The component sums against the total.
  if (lastEntry >= 0 && m_entries[static_cast<std::size_t>(lastEntry)].IsMixture()) {
    const int kind = m_entries[static_cast<std::size_t>(lastEntry)].kind;
    const double total = m_groupTotals.at(static_cast<std::size_t>(kind - kFactorMixture));
    // Lows of 0.5, 0.3 and 0.2 already use up a total of 1, so at most one blend would remain. The
    // highs below must exceed the total for the same reason.
    if (sums.lows[kind] >= (1.0 - e) * total) return QueueMessage(kMsgLowerBoundsReachTotal);
    if (sums.highs[kind] <= (1.0 + e) * total) return QueueMessage(kMsgTotalReachesUpperBounds);
    // This return ends the mixture case, so the advice on numeric-looking levels is not reached
    // from here.
    return AdjustMixtureRanges();
  }

  // Advice on numeric-looking levels.
  if (numericLooking && GetDesignType() == kDesignFullFactorial && !m_changeColumn) {
    QueueMessage(kMsgLevelsLookNumeric);
    // The answer is ignored, since this is advice and the table is accepted either way.
    AskQueuedMessage(0);
  }
  return true;
}

// Tightens bounds that the rest of the mixture makes unreachable. Returns true if no bound moves;
// otherwise it shows the new ranges and returns false, whether or not they are accepted.
bool OoFactorTable::AdjustMixtureRanges() {
  // New bounds go into the copy while the sums keep reading m_entries. The result thus does not
  // depend on the order of the rows, and declining leaves the table untouched.
  std::vector<OoFactorTableEntry> copy = m_entries;
  std::vector<int> rows;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int entry = EntryOfRow(row);
    // Despite its name, rows collects entry indexes, which the loops below use directly on the
    // entries.
    if (entry < GetEntryCount() && m_entries[static_cast<std::size_t>(entry)].IsMixture()) rows.push_back(entry);
  }
  auto sumOfOthers = [&](int entry, bool lows) {
    const int kind = m_entries[static_cast<std::size_t>(entry)].kind;
    double sum = 0.0;
    for (int other : rows) {
      const OoFactorTableEntry& o = m_entries[static_cast<std::size_t>(other)];
      if (other != entry && o.kind == kind) sum += lows ? o.low : o.high;
    }
    return sum;
  };
  auto totalOf = [&](int entry) {
    return m_groupTotals.at(static_cast<std::size_t>(m_entries[static_cast<std::size_t>(entry)].kind - kFactorMixture));
  };

  bool changed = false;
  for (int entry : rows) {
    const double high = m_entries[static_cast<std::size_t>(entry)].high;
    // The others take up at least the sum of their lows. With a total of 1 and other lows of 0.3
    // and 0.1, a high of 0.9 comes down to 0.6.
    double candidate = std::min(high, totalOf(entry) - sumOfOthers(entry, true));
    // Round-off near zero becomes exactly 0, which matters because IsFullSimplex compares lows
    // with 0.0 without a tolerance.
    if (std::fabs(candidate) < e) candidate = 0.0;
    if (!IsNearlyEqual(candidate, high, e)) {
      copy[static_cast<std::size_t>(entry)].SetHigh(candidate, false);
      changed = true;
    }
  }
  for (int entry : rows) {
    const double low = m_entries[static_cast<std::size_t>(entry)].low;
    // The others supply at most the sum of their highs. With a total of 1 and other highs of 0.4
    // and 0.5, a low of 0 rises to 0.1.
    double candidate = std::max(low, totalOf(entry) - sumOfOthers(entry, false));
    if (std::fabs(candidate) < e) candidate = 0.0;
    if (!IsNearlyEqual(candidate, low, e)) {
      copy[static_cast<std::size_t>(entry)].SetLow(candidate, false);
      changed = true;
    }
  }
  if (!changed) return true;

  std::string text = "\nThe adjusted ranges are\n";
  for (int entry : rows) {
    const OoFactorTableEntry& c = copy[static_cast<std::size_t>(entry)];
    char line[256];
    std::snprintf(line, sizeof line, "%.4g < %s < %.4g\n", c.low, GetLetter(entry).c_str(), c.high);
    text += line;
  }
  QueueMessage(kMsgMixtureLimitsAdjusted, text);
  if (AskQueuedMessage(1) != 0) {
    // After the move copy must not be read again, so the loop below takes the kinds from
    // m_entries.
    m_entries = std::move(copy);
    // The new bounds make the groups' cached simplex answers stale.
    for (int entry : rows) SetSimplexCurrent(m_entries[static_cast<std::size_t>(entry)].kind - kFactorMixture, false);
  }
  return false;
}

// Succeeds as soon as both an easy and a hard factor turn up among the chosen kinds. With no
// active entries the message about the missing easy factor is the one queued.
bool OoFactorTable::CheckChangeClasses(const std::set<int>& kinds) const {
  bool easy = false;
  bool hard = false;
  for (int entry : GetActiveEntries(kinds)) {
    if (m_entries[static_cast<std::size_t>(entry)].changeClass == kChangeClassEasy)
      easy = true;
    else
      hard = true;
    if (easy && hard) return true;
  }
  if (!easy) return QueueMessage(kMsgNoEasyFactor);
  return QueueMessage(kMsgNoHardFactor);
}

bool OoFactorTable::IsFullSimplex(int group) const {
  // Two components that add up to a constant can only vary along a line segment, which is a
  // simplex whatever the limits.
  if (GetKindCount(group + kFactorMixture) == 2) return true;
  const MixtureGroupBounds bounds = GetMixtureGroupBounds(group);
  if (bounds.freeEntries.empty()) return false;
  const double r = m_entries[static_cast<std::size_t>(bounds.freeEntries.front())].high;
  for (std::size_t k = 1; k < bounds.freeEntries.size(); ++k) {
    const OoFactorTableEntry& entry = m_entries[static_cast<std::size_t>(bounds.freeEntries[k])];
    if (entry.low != 0.0 || !IsNearlyEqual(entry.high, r, kSimplexTolerance)) return false;
  }
  // With a total of 100 and one component fixed at 20, free components running from 0 to 80 pass,
  // as their common high equals the available 80.
  return IsNearlyEqual(r, bounds.available, kSimplexTolerance);
}

// Answers from the cache if it can, then tries cheap tests, and enumerates vertices last because
// that is slow enough to need a progress display.
bool OoFactorTable::IsGroupSimplex(int group) {
  const std::size_t g = static_cast<std::size_t>(group);
  const MixtureGroupBounds bounds = GetMixtureGroupBounds(group);
  // The available amount is part of the cache key, so a changed total or fixed component forces a
  // new answer even if the flag still says current.
  if (m_simplexCurrent.at(g) && m_simplexTotals.at(g) == bounds.available) return m_simplexResults.at(g);

  if (IsFullSimplex(group)) {
    m_simplexResults.at(g) = true;
    m_simplexCurrent.at(g) = true;
    m_simplexTotals.at(g) = bounds.available;
    return true;
  }
  if (bounds.freeEntries.empty()) return false;

  const OoFactorTableEntry& first = m_entries[static_cast<std::size_t>(bounds.freeEntries.front())];
  // A simplex parallel to the full one lets each component vary by the same amount, so unequal
  // widths settle the question without enumeration.
  const double width = first.high - first.low;
  for (std::size_t k = 1; k < bounds.freeEntries.size(); ++k) {
    const OoFactorTableEntry& entry = m_entries[static_cast<std::size_t>(bounds.freeEntries[k])];
    if (std::fabs((entry.high - entry.low) - width) > e) return false;
  }

  const int q = static_cast<int>(bounds.freeEntries.size());
  OoFloatArray lows;
  OoFloatArray highs;
  double rl = 0.0;
  double ru = 0.0;
  ScaledGroupLimits(m_entries, bounds, lows, highs, rl, ru);

  bool simplex = false;
  // Equal widths w give rl + ru = q * w. A simplex needs w equal to rl or ru, which makes one
  // remainder q - 1 times the other, so equal remainders rule it out for q above 2.
  if (!IsNearlyEqual(rl, ru, e)) {
    OoTaskProgressUI progress(0.0, q, true);
    progress.SetText("Checking if the design space is a simplex. Enumerating vertices.");
    const int vertices = CountMixtureVertices(static_cast<int>(lows.size()), lows, highs, &progress);
    // A simplex in q components has exactly q vertices.
    if (vertices == q) {
      const bool lPseudo = m_lPseudoFlags.at(g);
      simplex = AllWidthsMatch(lows, highs, lPseudo ? rl : ru);
      if (!simplex) {
        // The other remainder is tried if the stored coding is not the one the remainders favour.
        // Lows 0.1, 0.2, 0.1 and highs 0.4, 0.5, 0.4 give rl = 0.6 and ru = 0.3; the width 0.3
        // fails against rl under L_Pseudo but matches ru.
        const bool c = ru + e > rl;
        if (c != lPseudo) simplex = AllWidthsMatch(lows, highs, lPseudo ? ru : rl);
      }
    }
  }
  // Result, flag and available amount are stored together, since the shortcut at the top reads all
  // three.
  m_simplexResults.at(g) = simplex;
  m_simplexCurrent.at(g) = true;
  m_simplexTotals.at(g) = bounds.available;
  return simplex;
}

void OoFactorTable::ChooseMixtureCoding(int group) {
  const MixtureGroupBounds bounds = GetMixtureGroupBounds(group);
  OoFloatArray lows;
  OoFloatArray highs;
  double rl = 0.0;
  double ru = 0.0;
  ScaledGroupLimits(m_entries, bounds, lows, highs, rl, ru);

  // L_Pseudo is set first so that the early returns below leave it in force.
  m_lPseudoFlags.at(static_cast<std::size_t>(group)) = true;
  // U_Pseudo is considered only if rl is clearly the larger, for example rl = 0.6 against ru =
  // 0.3.
  if (IsNearlyEqual(rl, ru, e) || rl < ru) return;
  if (GetDesignType() == kDesignOptimal) {
    QueueMessage(kMsgAskUPseudoCoding);
    // For an optimal design the user may decline and keep L_Pseudo; other designs are told of the
    // switch and get it regardless.
    if (AskQueuedMessage(2) == 0) return;
  } else {
    QueueMessage(kMsgSwitchingToUPseudo);
    AskQueuedMessage(0);
  }
  m_lPseudoFlags.at(static_cast<std::size_t>(group)) = false;
}

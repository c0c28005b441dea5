/*
 * Keeps a pool of factor entries and presents part of it as a table whose rows, letters and
 * columns depend on the kind counts and the layout. The pool may hold more entries than the counts
 * ask for: a shared walk in pool order decides which are active, and row, factor and entry indices
 * are translated through it. Changing the counts inserts entries but does not remove any, while
 * changing the layout renumbers the columns and may convert entries from one kind to another. Each
 * entry keeps its bounds, level count, level texts and default flags in step through its own
 * setters, which the table calls for typed values, axial scaling and conversions.
 */
#include "design/tables/OoFactorTable.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "foundation/export/OoTableCell.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Kinds are used as indices 0 to 3 into the local arrays and as keys of the count maps. A further
// kind would also need a place in the array initialisers, in the insertion order of SetKindCounts
// and in the "all groups" set of GetFixedFlags.
constexpr int kKindCount = 4;

// The program's tolerant comparison with the standard floor.
bool Near(double a, double b, double tolerance = kNearlyEqualTolerance) {
  return IsNearlyEqual(a, b, tolerance, true, kNearlyEqualFloor);
}

// A number as the table shows it ("%G").
std::string NumberText(double x) { return OoValue(x).ToString(); }

// The typed value as a finite number; false when it is none.
bool ReadNumber(const OoValue& value, double& out) {
  // The output is written before the last test, so after a false return it may hold a missing or
  // infinite value. Callers must go by the return value, as LevelNumber does.
  if (!value.ConvertsToDouble()) return false;
  out = value.ToDouble();
  return !IsMissing(out) && std::isfinite(out);
}

// The number a level text stands for; missing when it is none.
double LevelNumber(const std::string& text) {
  double x = kMissingValue;
  return ReadNumber(OoValue(text), x) ? x : kMissingValue;
}

std::string LevelName(int level, const std::string& letter) {
  return "Level " + std::to_string(level + 1) + " of " + letter;
}

bool ValidKind(int kind) { return kind >= 0 && kind < kKindCount; }

}  // namespace

// ============================================================== entry

OoFactorTableEntry::OoFactorTableEntry() : levelTexts{"-1", "1"}, defaultLevels(2, true) {}

// The level texts are rebuilt first. Pruning follows when the rebuild reports hand-set inner
// levels, which it must not overwrite. Pruning may then move the bound again, so after a true
// return the low bound can differ from the value passed in.
bool OoFactorTableEntry::SetLow(double value, bool pruneLevels) {
  if (value == low) return false;
  low = value;
  if (!RebuildLevelTexts() && pruneLevels) PruneLevels(true);
  return true;
}

bool OoFactorTableEntry::SetHigh(double value, bool pruneLevels) {
  if (value == high) return false;
  high = value;
  if (!RebuildLevelTexts() && pruneLevels) PruneLevels(false);
  return true;
}

// Drops the numeric levels beyond the new bound and pulls the bound in to the outermost level
// left. With levels -1, 0.5 and 1 and the low bound set to 0, -1 goes, the count becomes 2 and the
// low bound ends at 0.5. Texts that are not numbers cannot be compared and are kept.
void OoFactorTableEntry::PruneLevels(bool belowLow) {
  const double bound = belowLow ? low : high;
  const std::size_t n = std::min({static_cast<std::size_t>(std::max(levelCount, 0)), levelTexts.size()});
  OoStringArray kept;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = LevelNumber(levelTexts[i]);
    const bool outside = !IsMissing(x) && (belowLow ? x < bound : x > bound);
    if (!outside) kept.push_back(levelTexts[i]);
  }
  // A factor keeps at least two levels: a bound past all but one of them
  // leaves the levels as they are.
  if (kept.size() < 2) return;
  levelTexts = kept;
  levelCount = static_cast<std::int32_t>(kept.size());
  // The levels that remain are all marked as set by hand, so a later rebuild will not space them
  // evenly again while there is an inner level among them.
  defaultLevels.assign(kept.size(), false);
  const double edge = LevelNumber(belowLow ? kept.front() : kept.back());
  if (!IsMissing(edge)) (belowLow ? low : high) = edge;
}

// Returns false in one case: the range is in order but an inner level was set by hand, so the
// texts were left alone. True does not mean that texts were written; it is also the answer for
// other kinds, missing bounds and a reversed range.
bool OoFactorTableEntry::RebuildLevelTexts() {
  if (!IsNumeric()) return true;
  const auto n = static_cast<std::size_t>(std::max(levelCount, 0));
  if (levelTexts.size() < n) levelTexts.resize(n);
  if (defaultLevels.size() < n) defaultLevels.resize(n, true);
  // A bound being typed leaves the texts as they are.
  if (IsMissing(low) || IsMissing(high) || n < 2) return true;
  // A range closed to a point still gives two levels, both with the text of the high bound. With
  // three or more levels a closed range falls through to the order test below and keeps its texts.
  if (Near(low, high) && n == 2) {
    levelTexts[0] = levelTexts[1] = NumberText(high);
    return true;
  }
  if (!(low < high)) return true;
  // The flags of the first and last level are not looked at, since the ends follow the bounds.
  // With two levels there is no inner one, so the texts are always written from the bounds here.
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (!defaultLevels[i]) return false;
  // Levels are spaced evenly with both bounds included: 0 to 10 with five levels gives a step of
  // 2.5 and the texts 0, 2.5, 5, 7.5 and 10.
  const double step = (high - low) / static_cast<double>(n - 1);
  for (std::size_t i = 0; i < n; ++i) levelTexts[i] = NumberText(low + static_cast<double>(i) * step);
  return true;
}

// For a numeric factor the last level stays last and the change happens in the middle; for other
// kinds levels are added or dropped at the end. A negative letter index leaves the default names
// of non-numeric levels unwritten.
void OoFactorTableEntry::ResizeLevels(std::int32_t count, int letterIndex) {
  if (count == levelCount || count < 1) return;
  const auto oldCount = static_cast<std::size_t>(std::max(levelCount, 1));
  const auto newCount = static_cast<std::size_t>(count);
  if (levelTexts.size() < oldCount) levelTexts.resize(oldCount);
  if (defaultLevels.size() < oldCount) defaultLevels.resize(oldCount, true);
  // Taken as a copy because the arrays are resized and the slots overwritten before the text is
  // stored again.
  const std::string lastText = levelTexts[oldCount - 1];
  const bool lastDefault = defaultLevels[oldCount - 1];
  if (levelTexts.size() < newCount) levelTexts.resize(newCount);
  if (defaultLevels.size() < newCount) defaultLevels.resize(newCount, true);

  if (IsNumeric()) {
    levelTexts[newCount - 1] = lastText;
    defaultLevels[newCount - 1] = lastDefault;
    // When growing, the old last slot becomes an inner level, so it is emptied and marked as
    // default for the rebuild to fill. Going from the levels -1 and 1 to three gives -1, an empty
    // text and 1, and the rebuild then writes 0 in the middle.
    if (newCount > oldCount) {
      levelTexts[oldCount - 1].clear();
      defaultLevels[oldCount - 1] = true;
    } else {
      levelTexts.resize(newCount);
      defaultLevels.resize(newCount);
    }
    // The count must be set before the rebuild, which takes the number of levels from it.
    levelCount = count;
    RebuildLevelTexts();
    return;
  }
  // The arrays are not shortened for these kinds, so names past a lowered count stay stored and
  // come back when the count grows again.
  levelCount = count;
  if (letterIndex >= 0) {
    const std::string letter = FactorLetterToString(FactorLetterFromIndex(letterIndex));
    for (std::size_t i = 0; i < newCount; ++i)
      if (defaultLevels[i]) levelTexts[i] = LevelName(static_cast<int>(i), letter);
  }
}

// ============================================================== table: construction

OoFactorTable::OoFactorTable(std::int32_t* designType, const std::map<int, int>& kindCounts, bool numericAndCategoric)
    : m_groupUnits(2),
      m_groupTotals(2, 1.0),
      m_designType(designType),
      m_simplexResults(2, false),
      m_simplexCurrent(2, false),
      m_simplexTotals(2, kMissingValue),
      m_lPseudoFlags(2, true) {
  static const char* const kKinds[] = {"Numeric", "Categoric"};
  static const char* const kNumericSubtypes[] = {"Continuous", "Discrete"};
  // The discrete subtype is shown as "Nominal", the first text here, but as "Discrete", the second
  // text, in the numeric list. A position in one list therefore does not mean the same subtype in
  // the other.
  static const char* const kCategoricSubtypes[] = {"Nominal", "Ordinal"};
  static const char* const kChangeClasses[] = {"Easy", "Hard"};
  m_kindsList.AssignTexts(kKinds, 2);
  m_numericSubtypeList.AssignTexts(kNumericSubtypes, 2);
  m_categoricSubtypeList.AssignTexts(kCategoricSubtypes, 2);
  m_changeList.AssignTexts(kChangeClasses, 2);

  SetKindCounts(kindCounts);
  if (numericAndCategoric)
    SetLayoutNumericCategoric(kFactorTableKinds, false);
  else
    SetLayout(kFactorTableLevels, kindCounts, false);
}

OoFactorTable::~OoFactorTable() = default;

// ============================================================== pool walk

int OoFactorTable::CountingKind(const OoFactorTableEntry& entry) const {
  // In the kinds layout a row can be either numeric or categoric, and both draw on the numeric
  // count. Without this, an entry switched to categoric there would be measured against another
  // count and could drop out of the table.
  if (m_layout == kFactorTableKinds && entry.kind == kFactorCategoric) return kFactorNumeric;
  return entry.kind;
}

// Visits the first entries of each kind, up to that kind's count, and passes the pool index and
// the running factor index; a visitor returning false ends the walk. With the pool categoric,
// categoric, numeric and a count of one for each kind, entries 0 and 2 are visited as factors 0
// and 1. Entry 1 stays in the pool but is inactive.
template <class Visit>
void OoFactorTable::WalkActive(Visit visit) const {
  int taken[kKindCount] = {0, 0, 0, 0};
  int limit[kKindCount];
  for (int k = 0; k < kKindCount; ++k) limit[k] = GetKindCount(k);
  int factor = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const int k = CountingKind(m_entries[i]);
    if (!ValidKind(k) || taken[k] >= limit[k]) continue;
    ++taken[k];
    if (!visit(static_cast<int>(i), factor)) return;
    ++factor;
  }
}

int OoFactorTable::GetFactorCount() const {
  int n = 0;
  for (int k = 0; k < kKindCount; ++k) n += GetKindCount(k);
  return n;
}

int OoFactorTable::GetRowCount() const {
  int n = 0;
  for (int k = 0; k < kKindCount; ++k)
    if (IsKindShown(k)) n += GetKindCount(k);
  return n;
}

int OoFactorTable::GetKindCount(int kind) const {
  const auto it = m_kindCounts.find(kind);
  return it == m_kindCounts.end() ? 0 : it->second;
}

bool OoFactorTable::IsKindShown(int kind) const {
  const auto it = m_shownKinds.find(kind);
  return it != m_shownKinds.end() && it->second;
}

// An index without a factor gives 0, the same as the first entry, so the caller must check the
// range beforehand.
int OoFactorTable::EntryOfFactor(int factor) const {
  int result = 0;
  WalkActive([&](int entry, int index) {
    if (index != factor) return true;
    result = entry;
    return false;
  });
  return result;
}

// Counts active entries of the shown kinds until the row is reached. A row past the end gives the
// entry count, which is not a valid index; IsChangeLocked tests for this before it reads the
// entry.
int OoFactorTable::EntryOfRow(int row) const {
  int result = GetEntryCount();
  int visible = 0;
  WalkActive([&](int entry, int) {
    if (!IsKindShown(m_entries[static_cast<std::size_t>(entry)].kind)) return true;
    if (visible++ != row) return true;
    result = entry;
    return false;
  });
  return result;
}

// Hidden kinds are skipped as rows but still use up factor indices, so a factor keeps its letter
// whichever kinds are shown. If a categoric factor is hidden and the numeric one after it is
// shown, row 0 gives factor index 1.
int OoFactorTable::GetFactorIndexOfRow(int row) const {
  int result = 0;
  int visible = 0;
  WalkActive([&](int entry, int index) {
    if (!IsKindShown(m_entries[static_cast<std::size_t>(entry)].kind)) return true;
    if (visible++ != row) return true;
    result = index;
    return false;
  });
  return result;
}

// Counts the active entries before this one, so an inactive entry also gets an answer: the index
// of the next active factor. The result is unique for active entries alone.
int OoFactorTable::GetFactorIndexOfEntry(int entry) const {
  int result = 0;
  WalkActive([&](int i, int) {
    if (i >= entry) return false;
    ++result;
    return true;
  });
  return result;
}

bool OoFactorTable::IsEntryActive(int entry) const {
  bool active = false;
  // The walk goes up through the pool, so the first active entry at or beyond the wanted one
  // settles the question.
  WalkActive([&](int i, int) {
    if (i < entry) return true;
    active = i == entry;
    return false;
  });
  return active;
}

int OoFactorTable::GetEntryKind(int entry, bool fold) const {
  const OoFactorTableEntry& e = GetEntry(entry);
  if (fold && m_layout == kFactorTableKinds && e.kind == kFactorCategoric) return kFactorNumeric;
  return e.kind;
}

bool OoFactorTable::IsDiscrete(int entry) const { return GetEntry(entry).IsDiscrete(); }

// Filters by the stored kind, not the counting kind. In the kinds layout a categoric entry that is
// active through the numeric count is therefore still listed as categoric.
std::vector<int> OoFactorTable::GetActiveEntries(const std::set<int>& kinds) const {
  std::vector<int> result;
  WalkActive([&](int entry, int) {
    if (kinds.count(m_entries[static_cast<std::size_t>(entry)].kind) != 0) result.push_back(entry);
    return true;
  });
  return result;
}

OoFloatArray OoFactorTable::GetHighs(int kind) const {
  OoFloatArray result;
  for (const int entry : GetActiveEntries({kind})) result.push_back(m_entries[static_cast<std::size_t>(entry)].high);
  return result;
}

OoFloatArray OoFactorTable::GetLows(int kind) const {
  OoFloatArray result;
  for (const int entry : GetActiveEntries({kind})) result.push_back(m_entries[static_cast<std::size_t>(entry)].low);
  return result;
}

OoSortableArray<bool> OoFactorTable::GetFixedFlags(int group) const {
  // Group -1 asks for every kind; otherwise the mixture groups 0 and 1 are the kinds 2 and 3.
  const std::set<int> kinds = group == -1 ? std::set<int>{0, 1, 2, 3} : std::set<int>{group + 2};
  OoSortableArray<bool> result;
  for (const int entry : GetActiveEntries(kinds)) result.push_back(m_entries[static_cast<std::size_t>(entry)].fixed);
  return result;
}

long long OoFactorTable::GetCategoricCombinationCount() const {
  long long product = 1;
  for (const int entry : GetActiveEntries({kFactorCategoric})) {
    const long long n = std::max(m_entries[static_cast<std::size_t>(entry)].levelCount, 1);
    // The division tests for overflow before multiplying, and the product stays at the largest
    // value once it would pass it. Factors with 2, 3 and 4 levels give 24, and no categoric factor
    // at all gives 1.
    product = product > LLONG_MAX / n ? LLONG_MAX : product * n;
  }
  return product;
}

// Relies on the entries of one group lying side by side, as SetKindCounts inserts them. If entries
// remain but the count is 0, the last index is one below the first, which is an empty range; -1
// for both means that the pool has no entry of the group.
std::pair<int, int> OoFactorTable::GetGroupEntryRange(int group) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].kind == group + 2) {
      const int first = static_cast<int>(i);
      return {first, first + GetKindCount(group + 2) - 1};
    }
  return {-1, -1};
}

bool OoFactorTable::HasVisibleMixtureRow() const {
  bool found = false;
  WalkActive([&](int entry, int) {
    const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
    if (IsKindShown(e.kind) && e.IsMixture()) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

int OoFactorTable::GetAttributeCount() const {
  // The first level column comes right after the fixed columns, so its index is also their number.
  // With four fixed columns and visible factors of 2 and 5 levels the table is 9 columns wide.
  int count = m_columns.firstLevel;
  if ((m_layout == kFactorTableLevels || m_layout == kFactorTableCategoricLevels) && !HasVisibleMixtureRow()) {
    int most = 0;
    WalkActive([&](int entry, int) {
      const OoFactorTableEntry& e = m_entries[static_cast<std::size_t>(entry)];
      if (IsKindShown(e.kind)) most = std::max(most, static_cast<int>(e.levelCount));
      return true;
    });
    count += most;
  }
  return count;
}

// ============================================================== texts

std::string OoFactorTable::GetLetter(int entry) const {
  return FactorLetterToString(FactorLetterFromIndex(GetFactorIndexOfEntry(entry)));
}

std::string OoFactorTable::GetRowText(int entry) const {
  const OoFactorTableEntry& e = GetEntry(entry);
  if (!e.defaultName) return e.name;
  const OoFactorLetter letter = FactorLetterFromIndex(GetFactorIndexOfEntry(entry));
  switch (e.changeClass) {
    case kChangeClassEasy:
      return FactorLetterWithCase(letter, 0);
    case kChangeClassHard:
      return FactorLetterWithCase(letter, 1);
    default:
      return FactorLetterToString(letter);
  }
}

std::string OoFactorTable::GetLevelText(int entry, int level) const {
  const OoFactorTableEntry& e = GetEntry(entry);
  if (level < 0) return std::string();
  const auto i = static_cast<std::size_t>(level);
  // Default names of categoric levels are put together on each read instead of taken from the
  // store, so they follow the letter when factors before this one come or go. Level 0 of factor B
  // reads "Level 1 of B".
  if (e.IsCategoric() && i < e.defaultLevels.size() && e.defaultLevels[i]) return LevelName(level, GetLetter(entry));
  return i < e.levelTexts.size() ? e.levelTexts[i] : std::string();
}

OoStringArray OoFactorTable::GetLevelTexts(int entry) const {
  OoStringArray texts;
  const int n = GetEntry(entry).levelCount;
  for (int i = 0; i < n; ++i) texts.push_back(GetLevelText(entry, i));
  return texts;
}

std::string OoFactorTable::GetTypeText(int entry) const {
  const OoFactorTableEntry& e = GetEntry(entry);
  if (m_layout == kFactorTableKinds) return e.kind == kFactorNumeric ? "Numeric" : "Categoric";
  if (!e.IsCategoric()) return e.IsDiscrete() ? "Discrete" : "Continuous";
  return e.IsDiscrete() ? "Nominal" : "Ordinal";
}

std::string OoFactorTable::GetChangeText(int entry) const {
  switch (GetEntry(entry).changeClass) {
    case kChangeClassEasy:
      return "Easy";
    case kChangeClassHard:
      return "Hard";
    case kChangeClassVeryHard:
      return "Very Hard";
    default:
      return std::string();
  }
}

std::string OoFactorTable::GetAttributeName(int attribute) const {
  const OoFactorTableColumns& c = m_columns;
  if (attribute < 0) return std::string();
  // Level columns are tested first, as they have no upper limit here: if they begin at column 4,
  // column 6 is "L[3]".
  if (c.firstLevel >= 0 && attribute >= c.firstLevel) return "L[" + std::to_string(attribute - c.firstLevel + 1) + "]";
  const bool historical = GetDesignType() == kDesignHistoricalData;
  if (attribute == c.name) return "Name";
  if (attribute == c.units) return "Units";
  if (attribute == c.change) return "Change";
  if (attribute == c.type) return "Type";
  if (attribute == c.levels) return "Levels";
  if (attribute == c.low) return historical ? "Min" : "Low";
  if (attribute == c.high) return historical ? "Max" : "High";
  if (attribute == c.minusAlpha) return "-alpha";
  if (attribute == c.plusAlpha) return "+alpha";
  return std::string();
}

std::string OoFactorTable::GetFactorHeader(int entry) const {
  const int kind = GetEntry(entry).kind;
  const char* word = kind == kFactorCategoric ? "Categoric" : kind == kFactorNumeric ? "Numeric" : "Mixture";
  return GetLetter(entry) + " [" + word + "]";
}

// ============================================================== entry edits

void OoFactorTable::SetName(int entry, const std::string& text, bool isDefault) {
  OoFactorTableEntry& e = GetEntry(entry);
  const bool differs = text != e.name;
  e.name = text;
  // Entering the text that is already stored does not turn a default name into a user's name.
  // While the flag is set, GetRowText shows the letter and not the stored text.
  if (isDefault || differs) e.defaultName = isDefault;
}

void OoFactorTable::SetUnits(int entry, const std::string& text) { GetEntry(entry).units = text; }

bool OoFactorTable::SetLevelCount(int entry, int count) {
  if (count < kMinLevelCount || count > kMaxLevelCount)
    return QueueMessage(kMsgValueOutOfRange, count, kMinLevelCount, kMaxLevelCount);
  OoFactorTableEntry& e = GetEntry(entry);
  if (count == e.levelCount) return false;
  e.ResizeLevels(count, GetFactorIndexOfEntry(entry));
  // Sent after the resize, so that whoever reacts finds the new count and level texts in place. An
  // unchanged count returns earlier and sends nothing.
  Notify(kLevelCountChanged);
  return true;
}

bool OoFactorTable::SetLevelText(int entry, int level, const std::string& text, bool isDefault) {
  OoFactorTableEntry& e = GetEntry(entry);
  if (level < 0) return false;
  const auto i = static_cast<std::size_t>(level);
  if (e.levelTexts.size() <= i) e.levelTexts.resize(i + 1);
  if (e.defaultLevels.size() <= i) e.defaultLevels.resize(i + 1, true);

  std::string stored = text;
  // Numbers are brought to the table's own form before the comparison, so "0.50" typed over a
  // stored 0.5 is no change and leaves the level's default flag alone.
  if (e.IsNumeric() || e.IsMixture()) stored = NumberText(OoValue(text).ToDouble());
  bool changed = false;
  // Marking a level as default sets the flag but does not store the text passed in, and it is not
  // reported as a change.
  if (isDefault) {
    e.defaultLevels[i] = true;
  } else if (stored != e.levelTexts[i]) {
    e.levelTexts[i] = stored;
    e.defaultLevels[i] = false;
    changed = true;
  }
  // For a categoric level the flag follows the caller even if the text is the same, so a name
  // confirmed by the user stops following the factor letter.
  if (e.IsCategoric()) e.defaultLevels[i] = isDefault;
  return changed;
}

void OoFactorTable::InitEntryAsKind(int entry, int kind) {
  OoFactorTableEntry& e = GetEntry(entry);
  e.kind = kind;
  if (e.IsMixture()) e.low = 0.0;
  if (e.IsCategoric()) e.subtype = kFactorSubtypeDiscrete;
  // Under axial entry a numeric factor starts at the axial values of the
  // default range, as long as no earlier entry has a range of its own.
  if (m_axialEntry != 1 || !e.IsNumeric()) return;
  // Every earlier entry in the pool is compared, whatever its kind and whether or not it is
  // active.
  for (int i = 0; i < entry; ++i) {
    const OoFactorTableEntry& before = m_entries[static_cast<std::size_t>(i)];
    if (!Near(before.low, -m_alpha) || !Near(before.high, m_alpha)) return;
  }
  e.SetLow(-m_alpha, false);
  e.SetHigh(m_alpha, false);
}

// ============================================================== layout and counts

void OoFactorTable::SetKindCounts(const std::map<int, int>& counts) {
  if (counts == m_kindCounts) return;
  m_kindCounts = counts;

  int have[kKindCount] = {0, 0, 0, 0};
  int last[kKindCount] = {-1, -1, -1, -1};
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const int k = CountingKind(m_entries[i]);
    if (!ValidKind(k)) continue;
    ++have[k];
    last[k] = static_cast<int>(i);
  }
  // Insertion points of kinds without an entry: categoric after the numeric
  // entries (or the mixtures), numeric after the mixtures, the second group
  // after the first.
  const auto lastMixture = [&] { return last[3] != -1 ? last[3] : last[2]; };
  if (have[0] == 0) last[0] = last[1] != -1 ? last[1] : lastMixture();
  if (have[1] == 0) last[1] = lastMixture();
  if (have[3] == 0 && last[2] != -1) last[3] = last[2];

  // The components are inserted first: the design holds them before the
  // numeric and categoric factors, so a fresh pool of every kind must too.
  // Each insertion moves along the insertion points of the kinds after it.
  static constexpr int kInsertionOrder[kKindCount] = {kFactorMixture, kFactorMixture2, kFactorCategoric,
                                                      kFactorNumeric};
  // From an empty pool with two mixture components, one categoric and two numeric factors, the
  // components go to 0 and 1, the categoric factor to 2 and the numeric ones to 3 and 4. Entries
  // behind an insertion move up by one, so entry indices obtained before this call may no longer
  // fit.
  for (int step = 0; step < kKindCount; ++step) {
    const int k = kInsertionOrder[step];
    const int wanted = GetKindCount(k);
    while (have[k] < wanted) {
      const int position = last[k] + 1;
      m_entries.insert(m_entries.begin() + position, OoFactorTableEntry());
      InitEntryAsKind(position, k);
      ++have[k];
      for (int later = step; later < kKindCount; ++later) ++last[kInsertionOrder[later]];
    }
  }
}

void OoFactorTable::SetLayout(int layout, const std::map<int, int>& shownKinds, bool changeColumn) {
  const int previous = m_layout;
  m_layout = layout;
  m_changeColumn = changeColumn;
  // All kinds are written each time: one that is absent from the map or has a value of 0 becomes
  // hidden, whatever the layout before showed.
  for (int k = 0; k < kKindCount; ++k) {
    const auto it = shownKinds.find(k);
    m_shownKinds[k] = it != shownKinds.end() && it->second > 0;
  }
  const bool mixtureRows = HasMixtureRows();
  const bool levelColumns = layout == kFactorTableLevels || layout == kFactorTableCategoricLevels;

  // Columns are numbered from left to right as they are granted. The levels layout without
  // mixtures or a change column gives name 0, units 1, type 2, levels 3 and the first level at 4;
  // the axial one gives name, units, low, high and the two alpha columns, 0 to 5.
  OoFactorTableColumns c;
  std::int32_t next = 0;
  c.name = next++;
  if (!mixtureRows) c.units = next++;
  if (changeColumn) c.change = next++;
  if (!mixtureRows && (layout == kFactorTableLevels || layout == kFactorTableKinds)) c.type = next++;
  if (!mixtureRows && levelColumns) c.levels = next++;
  // Mixture rows get bounds in every layout, in place of the type and level columns. They have no
  // units column either, as units are held for each mixture group.
  if (mixtureRows || !levelColumns) {
    c.low = next++;
    c.high = next++;
    if (layout == kFactorTableAxial) {
      c.minusAlpha = next++;
      c.plusAlpha = next++;
    }
  }
  c.firstLevel = next;
  m_columns = c;

  if (layout == kFactorTableCategoricLevels)
    for (OoFactorTableEntry& e : m_entries)
      if (e.IsCategoric()) e.subtype = kFactorSubtypeDiscrete;

  // Entries switched to categoric in the kinds layout were counted as numeric. Outside it they
  // would be measured against the categoric count, so they become plain two-level numeric factors,
  // inactive entries included.
  if (previous == kFactorTableKinds && layout != kFactorTableKinds && IsKindShown(kFactorNumeric)) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      OoFactorTableEntry& e = m_entries[i];
      if (!e.IsCategoric()) continue;
      // The kind has to change before the resize and the setters, because they choose the numeric
      // treatment of the level texts by it.
      e.kind = kFactorNumeric;
      e.subtype = kFactorSubtypeContinuous;
      if (e.levelCount != 2) {
        e.ResizeLevels(2, GetFactorIndexOfEntry(static_cast<int>(i)));
        Notify(kLevelCountChanged);
      }
      // The setters return early if the bound already has this value, and then the texts are not
      // rewritten; that is why the rebuild is also called directly afterwards.
      e.SetLow(-1.0, false);
      e.SetHigh(1.0, false);
      // Level names of the categoric factor give way to the numbers.
      e.RebuildLevelTexts();
    }
  }
}

void OoFactorTable::SetLayoutForKind(int layout, int kind, bool changeColumn) {
  SetLayout(layout, {{kind, 1}}, changeColumn);
}

void OoFactorTable::SetLayoutNumericCategoric(int layout, bool changeColumn) {
  SetLayout(layout, {{kFactorCategoric, 1}, {kFactorNumeric, 1}}, changeColumn);
}

// ============================================================== axial entry

void OoFactorTable::SetAxialEntry(int axialEntry, double alpha) {
  // The old alpha is kept because the bounds were entered with it. Leaving axial entry must divide
  // by that value even if a new alpha arrives in the same call.
  const double previousAlpha = m_alpha;
  const int previousEntry = m_axialEntry;
  if (alpha != previousAlpha) {
    // Ranges held as axial values that are still the default range follow
    // the new alpha.
    if (axialEntry == 1 && previousEntry == 1) {
      const bool allDefault = std::all_of(m_entries.begin(), m_entries.end(), [&](const OoFactorTableEntry& e) {
        return Near(e.low, -previousAlpha) && Near(e.high, previousAlpha);
      });
      if (allDefault)
        for (OoFactorTableEntry& e : m_entries) {
          e.SetLow(-alpha, false);
          e.SetHigh(alpha, false);
        }
    }
    m_alpha = alpha;
  }
  // If the entry mode stays the same, ranges other than the default one keep their numbers under a
  // new alpha.
  if (axialEntry == previousEntry) return;
  m_axialEntry = axialEntry;
  // Back from axial values: divide by the alpha they were entered with.
  RescaleAxial(axialEntry == 1 ? alpha : 1.0 / previousAlpha);
}

// Widens or narrows each numeric range about its centre. For 10 to 20 and a factor of 2 the centre
// is 15 and the half width grows from 5 to 10, giving 5 to 25.
void OoFactorTable::RescaleAxial(double factor) {
  for (OoFactorTableEntry& e : m_entries) {
    if (!e.IsNumeric() || IsMissing(e.low) || IsMissing(e.high)) continue;
    const double centre = e.low + (e.high - e.low) / 2.0;
    const double half = (e.high - centre) * factor;
    // When centre and half width agree within the tolerance, the low bound is set to exactly 0, so
    // that no rounding remainder shows up in the table: 5 to 15 with a factor of 2 gives 0 to 20.
    const double low = Near(centre, half) ? 0.0 : centre - half;
    // Pruning is off, since it could drop hand-set levels and pull the scaled bound in to one of
    // them.
    e.SetLow(low, false);
    e.SetHigh(centre + half, false);
  }
}

// ============================================================== change classes

int OoFactorTable::SetChangeClassOfNth(int n, int changeClass, int kind) {
  int seen = 0;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].kind != kind) continue;
    if (seen++ == n) {
      m_entries[i].changeClass = changeClass;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The first pool entry of the kind passes its class on to all the others of that kind; without any
// such entry nothing happens.
void OoFactorTable::UnifyChangeClass(int kind) {
  const auto first =
      std::find_if(m_entries.begin(), m_entries.end(), [&](const OoFactorTableEntry& e) { return e.kind == kind; });
  if (first == m_entries.end()) return;
  const std::int32_t changeClass = first->changeClass;
  for (OoFactorTableEntry& e : m_entries)
    if (e.kind == kind) e.changeClass = changeClass;
}

void OoFactorTable::ResetChangeClasses() {
  for (OoFactorTableEntry& e : m_entries) e.changeClass = kChangeClassEasy;
}

// Looks through the whole pool, inactive entries included, and matches the hard class alone; a
// very hard factor does not count.
bool OoFactorTable::HasHardFactor(const std::set<int>& kinds) const {
  return std::any_of(m_entries.begin(), m_entries.end(), [&](const OoFactorTableEntry& e) {
    return kinds.count(e.kind) != 0 && e.changeClass == kChangeClassHard;
  });
}

bool OoFactorTable::IsChangeLocked(int row) const {
  if (m_layout == kFactorTableKinds) return true;
  const int entry = EntryOfRow(row);
  // A mixture row is locked unless it is the first row of the table. A row past the end counts as
  // not locked, and the index test must stay ahead of the access to the entry.
  return row != 0 && entry < GetEntryCount() && m_entries[static_cast<std::size_t>(entry)].IsMixture();
}

// ============================================================== mixture groups and search state

void OoFactorTable::SetGroupUnits(int group, const std::string& units) {
  // The constructor makes two slots, for groups 0 and 1. A negative group turns into a very large
  // index in the cast, so the bounds check of at() catches it too.
  m_groupUnits.at(static_cast<std::size_t>(group)) = units;
}

void OoFactorTable::SetGroupTotal(int group, double total) {
  m_groupTotals.at(static_cast<std::size_t>(group)) = total;
}

bool OoFactorTable::AreActualRangesFound(int kind) const {
  // Uses find so that asking does not add an entry to the map; a kind without a record counts as
  // not found.
  const auto it = m_actualRangesFound.find(kind);
  return it != m_actualRangesFound.end() && it->second;
}

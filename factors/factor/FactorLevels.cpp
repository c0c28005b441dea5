// Level lists of categoric and discrete factors, and the changes of kind that
// keep a factor's runs meaningful (OoFactorInfo and OoFactor members).
#include "factors/factor/ContrastMatrices.h"
#include "factors/factor/LevelsInStep.h"
#include "factors/factor/OoFactor.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/filters/OoFnLinearXY.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"

#include "factors/response/OoPreanalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

constexpr int kYesNoButtons = 2;
constexpr int kAnswerYes = 1;
const char* const kMissingLevelText = "Missing";

// The text of a number as the level lists show it: "%G" for a double, the
// decimal integer for an index.
std::string NumberText(double x) { return OoValue(x).ToString(); }
std::string IndexText(int i) { return OoValue(static_cast<std::int32_t>(i)).ToString(); }

// A level name read as a number; the missing value when it is none.
double NameAsNumber(const std::string& name) { return OoValue(name).ToDouble(); }

bool NearlyEqualLevel(double a, double b) {
  return IsNearlyEqual(a, b, kNearlyEqualTolerance, true, kNearlyEqualFloor);
}

// Index of the first value nearly equal (3e-12) to x, -1 when there is none.
int FindNearlyEqual(const OoFloatArray& values, double x) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (NearlyEqualLevel(values[i], x)) return static_cast<int>(i);
  return -1;
}

// Every level name read as a number, in list order.
OoFloatArray LevelNamesAsNumbers(const OoChoiceList& levels, int count) {
  OoFloatArray values;
  for (int i = 0; i < count; ++i) values.push_back(NameAsNumber(levels.LabelAt(i)));
  return values;
}

// The level ids after the unused levels leave: the used ones become
// 0 .. u - 1 in list order, the unused ones take the ids from u up.
std::vector<int> RenumberUsedLevels(const std::vector<int>& oldIds, const std::set<int>& used, int u) {
  const int entries = static_cast<int>(oldIds.size());
  std::vector<int> newIds = oldIds;
  auto isUsed = [&used](int id) { return used.count(id) != 0; };

  // First pass: each unused entry, in list order, swaps ids with the used
  // entry of the largest id at or above u not yet swapped (the first such
  // entry among equal ids), so that the used levels move below u. Those
  // entries are ordered once: a damaged file's tens of thousands of levels
  // made a search of them all for every unused entry.
  std::vector<std::pair<int, int>> partners;
  for (int e = 0; e < entries; ++e) {
    const int id = oldIds[static_cast<std::size_t>(e)];
    if (id >= u && isUsed(id)) partners.emplace_back(id, e);
  }
  std::sort(partners.begin(), partners.end(), [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::size_t nextPartner = 0;
  for (int k = 0; k < entries && nextPartner < partners.size(); ++k) {
    const std::size_t kk = static_cast<std::size_t>(k);
    if (isUsed(newIds[kk])) continue;
    std::swap(newIds[kk], newIds[static_cast<std::size_t>(partners[nextPartner++].second)]);
  }

  // Second pass: the ids below u go back, ascending, to the entries holding
  // them in list order.
  std::vector<int> low;
  for (int id : newIds)
    if (id < u) low.push_back(id);
  std::sort(low.begin(), low.end());
  std::size_t next = 0;
  for (int& id : newIds)
    if (id < u) id = low[next++];
  return newIds;
}

// The contrast matrix of u levels: polynomial contrasts at the levels' names
// read as numbers for an ordinal subtype.
OoMatrix ContrastsForLevels(int subtype, int u, const std::vector<int>& ids, const OoStringArray& names) {
  if (subtype < 1) return MakeContrasts(u, false);
  OoFloatArray positions(static_cast<std::size_t>(u), kMissingValue);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const int id = ids[k];
    if (id >= 0 && id < u) positions[static_cast<std::size_t>(id)] = NameAsNumber(names[k]);
  }
  return MakePolynomialContrasts(positions, false);
}

// The runs and the level list take the new ids.
void ApplyLevelIds(OoFactor& factor, const std::vector<int>& oldIds, const std::vector<int>& newIds,
                   const OoStringArray& names) {
  const int entries = static_cast<int>(oldIds.size());
  std::map<int, int> renumber;
  for (int k = entries - 1; k >= 0; --k)  // the first entry of an id wins
    renumber[oldIds[static_cast<std::size_t>(k)]] = newIds[static_cast<std::size_t>(k)];
  for (double& v : factor.RunValues()) {
    if (IsMissing(v)) continue;
    const auto it = renumber.find(static_cast<int>(v));
    if (it != renumber.end()) v = static_cast<double>(it->second);
  }
  for (int k = 0; k < entries; ++k)
    factor.SetLevel(k, names[static_cast<std::size_t>(k)], newIds[static_cast<std::size_t>(k)]);
}

}  // namespace

// ---------------------------------------------------------------- level list

int OoFactorInfo::AddLevel(const std::string& name, int id) {
  const int index = levels.Add(name, id);
  if (id >= 0) SetLevelValue(id, static_cast<double>(id));
  return index;
}

int OoFactorInfo::AppendLevel(const std::string& name, int id) {
  ++levelCount;
  const int index = levels.Add(name, id);
  MakeCategoric(levelCount, true);
  return index;
}

void OoFactorInfo::RemoveLevel(int i) {
  levels.RemoveAt(i);
  --levelCount;
  twoLevel = levelCount == 2;
}

void OoFactorInfo::SetLevelCount(int n) {
  levelCount = n;
  twoLevel = n == 2;
}

int OoFactorInfo::GetLevelId(int i) const { return levels.IdAt(i); }

int OoFactorInfo::GetLevelIdByName(const std::string& name) const { return levels.IdForLabel(name, true); }

void OoFactorInfo::GetLevelNames(OoChoiceList& out) const { out = levels; }

std::string OoFactorInfo::GetLevelName(int id) const { return levels.LabelForId(id); }

double OoFactorInfo::GetLevelValue(int i) const {
  if (IsProcessType(kind) && subtype == kSubtypeDiscrete && i >= 0 && static_cast<std::size_t>(i) < levelValues.size())
    return levelValues[static_cast<std::size_t>(i)];
  return static_cast<double>(i);
}

OoFloatArray OoFactorInfo::GetLevelValues() const { return levelValues; }

void OoFactorInfo::SetLevelValue(int i, double value) {
  if (i < 0) return;
  const std::size_t index = static_cast<std::size_t>(i);
  // New entries hold their own index, as the value of an unlisted level.
  for (std::size_t k = levelValues.size(); k <= index; ++k) levelValues.push_back(static_cast<double>(k));
  levelValues[index] = value;
}

void OoFactorInfo::SetLevel(int i, const std::string& name, int id) {
  if (i < 0) return;
  if (levels.Count() < i + 1) levels.Resize(i + 1);
  levels.SetAt(i, name, id);
  // A discrete factor keeps each level's setting in coded units.
  const double value = subtype == kSubtypeDiscrete ? ConvertUnits(NameAsNumber(name), kCodingActual, kCodingCoded)
                                                   : static_cast<double>(id);
  SetLevelValue(i, value);
}

void OoFactorInfo::SetLevelValues(const OoFloatArray& values, bool actualUnits) {
  levelValues.clear();
  // ConvertUnits maps as GetCodingMap does and gives the missing value, not
  // an infinity, for a range of zero width.
  const int coding = GetDefaultCoding();
  for (double x : values) levelValues.push_back(actualUnits ? ConvertUnits(x, kCodingActual, coding) : x);
  levelValues.Sort(true);
}

// ---------------------------------------------------------------- making a factor categoric

void OoFactorInfo::MakeCategoric(int n, bool relabelAll) {
  n = std::max(n, 0);
  kind = kFactorCategoric;
  low = 0.0;
  high = 0.0;
  // Entries that the resize creates have no name yet: they are labelled too.
  const int first = relabelAll ? 0 : std::clamp(levelCount, 0, levels.Count());
  levels.Resize(n);
  for (int i = first; i < n; ++i) SetLevel(i, IndexText(i), i);
  levelCount = n;
  twoLevel = n == 2;
  contrasts = std::make_shared<OoMatrix>(MakeContrasts(n, false));
}

void OoFactorInfo::MakeCategoricNamed(int n, const OoStringArray& names) {
  n = std::max(n, 0);
  kind = kFactorCategoric;
  low = 0.0;
  high = 0.0;
  levels.Resize(n);
  for (int i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    SetLevel(i, k < names.size() ? names[k] : IndexText(i), i);
  }
  levelCount = n;
  twoLevel = n == 2;
  RebuildContrasts();
}

void OoFactorInfo::MakeTwoLevelCategoric() {
  MakeCategoric(2, true);
  twoLevel = true;
}

void OoFactorInfo::RebuildContrasts() {
  const int n = std::max(levelCount, 0);
  if (subtype <= 0) {
    contrasts = std::make_shared<OoMatrix>(MakeContrasts(n, false));
    return;
  }
  // An ordinal factor's levels sit at the numbers their names give, in id order.
  OoFloatArray positions;
  for (int id = 0; id < n; ++id) positions.push_back(NameAsNumber(GetLevelName(id)));
  contrasts = std::make_shared<OoMatrix>(MakePolynomialContrasts(positions, false));
}

// ---------------------------------------------------------------- discrete numeric factors

void OoFactorInfo::MakeDiscrete(double lowValue, double highValue, const OoFloatArray& settings) {
  kind = kFactorCategoric;
  subtype = kSubtypeDiscrete;
  if (contrasts->GetRowCount() > 0) contrasts = std::make_shared<OoMatrix>();

  OoFloatArray list;
  auto addSetting = [&list](double x) {
    if (FindNearlyEqual(list, x) < 0) list.push_back(x);
  };
  for (double x : settings) addSetting(x);
  addSetting(lowValue);
  addSetting(highValue);
  list.Sort(true);

  const int n = static_cast<int>(list.size());
  levelCount = n;
  // A discrete factor is numeric: it has no contrasts to read as a two-level one.
  twoLevel = false;
  levels.Resize(n);
  for (int i = 0; i < n; ++i) levels.SetAt(i, NumberText(list[static_cast<std::size_t>(i)]), i);
  low = lowValue;
  high = highValue;
  SetLevelValues(list, true);
}

void OoFactor::MakeDiscreteFromRuns() {
  OoFloatArray values = RunValues();
  values.Sort(true);  // the missing value sorts last
  const bool toActual = kind != kFactorCategoric || IsDiscrete();
  const OoCodingMap map = GetCodingMap(kCodingCoded, kCodingActual);
  OoFloatArray settings;
  double previous = kMissingValue;
  for (double v : values) {
    if (IsMissing(v)) break;
    if (!IsMissing(previous) && NearlyEqualLevel(v, previous)) continue;
    previous = v;
    settings.push_back(toActual ? ApplyLinearMap(map, v) : v);
  }
  // A categoric factor has no numeric range (low and high 0): its settings,
  // the level ids, span it.
  double lowValue = low, highValue = high;
  if (!toActual && settings.size() >= 2) {
    lowValue = settings.front();
    highValue = settings.back();
  }
  MakeDiscrete(lowValue, highValue, settings);
  kind = kFactorNumeric;
}

void OoFactorInfo::AddDiscreteLevel(double x) {
  OoFloatArray values = LevelNamesAsNumbers(levels, levels.Count());
  if (FindNearlyEqual(values, x) >= 0) return;
  values.push_back(x);
  values.Sort(true);
  const int n = static_cast<int>(values.size());
  levelCount = n;
  levels.Resize(n);
  levelValues.resize(values.size());
  for (int j = 0; j < n; ++j) SetLevel(j, NumberText(values[static_cast<std::size_t>(j)]), j);
}

void OoFactorInfo::RemoveDiscreteLevel(double x) {
  const OoFloatArray values = LevelNamesAsNumbers(levels, levels.Count());
  OoFloatArray kept;
  for (double v : values)
    if (!NearlyEqualLevel(v, x)) kept.push_back(v);
  if (kept.size() == values.size()) return;
  const int n = static_cast<int>(kept.size());
  levelCount = n;
  levels.Resize(n);
  levelValues.resize(kept.size());
  for (int j = 0; j < n; ++j) SetLevel(j, NumberText(kept[static_cast<std::size_t>(j)]), j);
}

// ---------------------------------------------------------------- changes of kind

bool OoFactorInfo::ConvertToNumeric(bool asDiscrete) {
  if (subtype == kSubtypeDiscrete) {
    SetNumericRange(low, high);
    contrasts = std::make_shared<OoMatrix>();
    return true;
  }

  // Every level in use must be named by a number.
  const int named = std::min(levelCount, levels.Count());
  for (int i = 0; i < named; ++i)
    if (!OoValue(levels.LabelAt(i)).ConvertsToDouble()) return false;
  const OoFloatArray levelNumbers = LevelNamesAsNumbers(levels, std::max(named, 0));

  // The runs in actual units: the number each run's level name gives. A
  // definition without runs takes the level numbers themselves.
  OoFloatArray* runs = dynamic_cast<OoFactor*>(this);
  OoFloatArray actual;
  if (runs == nullptr || runs->empty()) {
    actual = levelNumbers;
  } else {
    actual.assign(runs->size(), kMissingValue);
    for (std::size_t r = 0; r < runs->size(); ++r) {
      const double v = (*runs)[r];
      if (IsMissing(v)) continue;
      const std::string name = GetLevelName(LevelOfRunValue(v));
      actual[r] = std::strtod(name.c_str(), nullptr);
    }
  }

  double lo = kMissingValue, hi = kMissingValue;
  for (double x : actual) {
    if (IsMissing(x)) continue;
    if (IsMissing(lo) || x < lo) lo = x;
    if (IsMissing(hi) || x > hi) hi = x;
  }
  if (NearlyEqualLevel(lo, hi) || IsMissing(lo)) return false;

  SetNumericRange(lo, hi);
  if (runs != nullptr && !runs->empty())
    for (std::size_t r = 0; r < runs->size(); ++r) (*runs)[r] = ConvertUnits(actual[r], kCodingActual, kCodingCoded);
  if (asDiscrete) {
    MakeDiscrete(lo, hi, levelNumbers);
    kind = kFactorNumeric;
  }
  contrasts = std::make_shared<OoMatrix>();
  return true;
}

void OoFactor::ConvertToCategoric(int newSubtype) {
  // One text per distinct stored value, ordered by value; the missing value
  // sorts after every other.
  const bool toActual = kind != kFactorCategoric || IsDiscrete();
  const OoCodingMap map = GetCodingMap(GetDefaultCoding(), kCodingActual);
  std::map<double, std::string> texts;
  for (double v : RunValues()) {
    if (texts.count(v) != 0) continue;
    texts[v] = IsMissing(v) ? std::string(kMissingLevelText) : NumberText(toActual ? ApplyLinearMap(map, v) : v);
  }

  OoStringArray names;
  for (const auto& entry : texts) names.push_back(entry.second);
  if (names.size() <= 1) {
    // A single value (or none) still gives a factor of two levels.
    if (names.empty() || names[0] == kMissingLevelText) {
      names.clear();
      names.push_back(name + "1");
    }
    names.push_back(name + "2");
  }

  subtype = newSubtype;
  MakeCategoricNamed(static_cast<int>(names.size()), names);

  for (double& v : RunValues()) {
    const std::string& text = texts.at(v);
    v = text == kMissingLevelText ? kMissingValue : static_cast<double>(GetLevelIdByName(text));
  }

  if (names.back() == kMissingLevelText) {
    // "Missing" stays in the list without being a level: the level count,
    // twoLevel and the contrasts are those of the real levels.
    levelCount = static_cast<int>(names.size()) - 1;
    twoLevel = levelCount == 2;
    RebuildContrasts();
  }
}

// ---------------------------------------------------------------- dropping unused levels

std::set<int> OoFactor::CollectUsedLevels(const OoPreanalysis& rows) const {
  std::set<int> used;
  for (int j = 0; j < rows.usedRunCount; ++j) {
    const double v = RunValues().at(static_cast<std::size_t>(rows.GetUsedRun(j)));
    if (!IsMissing(v)) used.insert(static_cast<int>(v));
  }
  return used;
}

bool OoFactor::DropUnusedLevels(const OoPreanalysis& rows, bool fixTwoLevel, bool ask) {
  if (kind != kFactorCategoric || rows.usedRunCount <= 0) return false;
  return DropLevelsNotIn(CollectUsedLevels(rows), fixTwoLevel, ask);
}

bool OoFactor::DropLevelsNotIn(const std::set<int>& used, bool fixTwoLevel, bool ask) {
  // Runs that are all missing use no level: there is nothing to keep.
  if (used.empty()) return false;

  const int oldCount = levelCount;
  const int u = static_cast<int>(used.size());
  const int largest = *used.rbegin();
  const int inUse = static_cast<int>(GetCodedHigh()) + 1;
  if (largest < inUse && u == inUse) return false;
  // The renumbering moves the runs by their levels' entries: a run at a level
  // the list does not name would keep an id past the new count.
  if (std::string fault = RunLevelFault(*this, true); !fault.empty()) throw std::runtime_error(fault);

  const int entries = levels.Count();
  std::vector<int> oldIds(static_cast<std::size_t>(entries));
  OoStringArray names;
  for (int k = 0; k < entries; ++k) {
    oldIds[static_cast<std::size_t>(k)] = levels.IdAt(k);
    names.push_back(levels.LabelAt(k));
  }
  const std::vector<int> newIds = RenumberUsedLevels(oldIds, used, u);

  const std::shared_ptr<OoMatrix> entryContrasts = contrasts;
  levelCount = u;
  contrasts = std::make_shared<OoMatrix>(ContrastsForLevels(subtype, u, newIds, names));
  twoLevel = u == 2;
  if (fixTwoLevel) FixTwoLevelContrast();

  const bool changed = newIds != oldIds;
  auto applyNewIds = [&]() {
    if (changed) ApplyLevelIds(*this, oldIds, newIds, names);
  };

  if (u == oldCount && !changed) return false;
  if (u != 1 || fixTwoLevel) {
    applyNewIds();
    return true;
  }
  if (ask) {
    QueueMessage(kMsgOnlyOneLevelInData, name);
    if (AskQueuedMessage(kYesNoButtons) == kAnswerYes) {
      contrasts = std::make_shared<OoMatrix>(MakeContrasts(1, false));
      ignored = true;
      applyNewIds();
      return false;
    }
  }
  // Cancelled: the factor keeps its levels and its own contrast matrix.
  levelCount = oldCount;
  contrasts = entryContrasts;
  twoLevel = oldCount == 2;
  return false;
}

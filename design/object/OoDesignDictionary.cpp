/*
 * Keeps a design's build parameters as named entries in the inherited store, guarded by one fixed
 * key table that all dictionaries share. A checked write turns an id or an older name into a
 * current key name, tests that key against a study, design type and subtype, and stores the value
 * under a plain or an indexed name. Reads by id pass the same kind test, while reads by name take
 * the name as given. The calls that name no kind use the dictionary's own, so SetDesignKind has to
 * come before them.
 */
#include "design/object/OoDesignDictionary.h"

#include "factors/vocabulary/DesignTypes.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "preferences/store/OoTestPrefs.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Any study type, design type or subtype.
constexpr int kAny = -1;

// A row refers to its list of kinds without owning it; MakeKeyTable copies both the name and the
// list into the finished key.
struct KeyRow {
  int id;
  const char* name;
  bool indexed;
  bool yesNo;
  int xmlAttribute;
  std::initializer_list<OoStudyAndDesignType> appliesTo;
};

// The key table in registration order.
std::vector<OoDictionaryKey> MakeKeyTable() {
  // Each triple below is study type, design type, subtype. {M, A, A} takes in every mixture
  // design, while {F, 10, 1} takes only a factorial of design type 10 with subtype 1.
  const int F = kStudyFactorial, R = kStudyResponseSurface, M = kStudyMixture, C = kStudyCombined, A = kAny;
  const KeyRow rows[] = {
      {0, "CatFacCount", false, false, -1, {{F, 19, A}, {F, 10, A}, {F, 26, A}, {F, 20, A}, {R, A, A}, {C, A, A}}},
      {1, "NumFacCount", false, false, -1, {{F, 26, A}, {R, A, A}, {C, A, A}}},
      {2, "MixFacCount", true, false, -1, {{M, A, A}, {C, A, A}}},
      {3,
       "CenterPointCount",
       false,
       false,
       311,
       {{F, 2, A},
        {F, 22, A},
        {F, 23, A},
        {F, 26, A},
        {F, 4, A},
        {F, 3, A},
        {R, 8, A},
        {R, 1, A},
        {R, 9, A},
        {R, 17, A},
        {R, 5, A},
        {R, 6, A},
        {R, 10, A},
        {M, 13, A},
        {M, 18, A},
        {M, 10, A},
        {C, 10, A}}},
      {4,
       "BlockCount",
       false,
       false,
       149,
       {{A, 10, A},
        {A, 14, A},
        {M, A, A},
        {C, A, A},
        {F, 2, A},
        {F, 19, A},
        {F, 26, A},
        {F, 25, A},
        {F, 2, 1},
        {R, 7, A},
        {R, 8, A},
        {R, 1, A},
        {R, 9, A}}},
      {19, "FacFullFactors", false, false, 309, {{F, 2, A}}},
      {20, "FacBaseFactors", false, false, 313, {{F, 2, A}}},
      {21, "FacBaseFactor", true, false, 313, {{F, 2, A}}},
      {22, "FacFactorGens", false, false, -1, {{F, 2, A}}},
      {23, "FacFactorGen", true, false, 316, {{F, 2, A}}},
      {24, "FacBlockGens", false, false, -1, {{F, 2, A}, {F, 2, 0}}},
      {25, "FacBlockGen", true, false, 319, {{F, 2, A}, {F, 2, 0}}},
      {26, "FacGroupGens", false, false, -1, {{F, 2, A}, {F, 2, 1}}},
      {27, "FacGroupGen", true, false, 316, {{F, 2, A}, {F, 2, 1}}},
      {5, "ReplicateCount", false, false, 326, {{A, 10, A}, {F, 2, A}, {F, 19, A}, {M, 11, A}, {M, 12, A}}},
      {6, "GFD_BlockReplicates", false, false, -1, {{F, 19, A}}},
      {7, "TaguchiSubType", false, false, -1, {{F, 20, A}}},
      {8, "CCD_Type", false, false, 330, {{R, 7, A}}},
      {9, "CCD_Fraction", false, false, -1, {{R, 7, A}}},
      {10, "CCD_AlphaType", false, false, 331, {{R, 7, A}}},
      {11, "CCD_AlphaUser", false, false, 328, {{R, 7, A}}},
      {16, "CCD_Entry", false, false, -1, {{R, 7, A}}},
      {14, "CCD_FacReps", false, false, 312, {{R, 7, A}}},
      {15, "CCD_AxialReps", false, false, 329, {{R, 7, A}}},
      {13, "CCD_CtrPerFacBlk", false, false, 311, {{R, 7, A}}},
      {12, "CCD_CtrPerAxialBlk", false, false, 332, {{R, 7, A}}},
      {18, "DummyRows", false, false, 337, {{A, 21, A}, {F, 25, A}}},
      {28, "MixScrIsSimplex", false, false, -1, {{M, 13, A}, {M, 18, A}}},
      {29, "MixScrIncAxialCB", false, true, 334, {{M, 13, A}}},
      {30, "MixScrIncCentroids", false, true, 335, {{M, 13, A}}},
      {31, "MixScrVerticesDesired", false, false, 336, {{M, 18, A}}},
      {32, "SimplexAugment", false, true, 333, {{M, 11, A}, {M, 12, A}}},
      {33, "UseExtraMinResIVRuns", false, true, 323, {{F, 23, A}}},
      {34, "OptCoordExch", false, true, 327, {{A, 10, A}}},
      {35, "OptPointExch", false, true, 482, {{A, 10, A}}},
      {36, "OptLOFCount", false, false, 325, {{A, 10, A}}},
      {37, "OptModelCount", false, false, 414, {{A, 10, A}}},
      {38, "OptimalType", false, false, 416, {{A, 10, A}}},
      {39, "BuildCandMethod", false, false, 483, {{A, 10, A}}},
      {40, "BuildModelPoint", false, false, 485, {{A, 10, A}}},
      {41, "FailedBuildAttempts", false, false, 486, {{A, 10, A}}},
      {42, "ForceCatBalance", false, true, 340, {{F, 10, A}, {R, 10, A}, {C, 10, A}}},
      {43,
       "ProcessModelOrder",
       false,
       false,
       324,
       {{F, 10, A}, {F, 14, A}, {R, 10, A}, {R, 14, A}, {R, 1, A}, {C, 10, A}, {C, 14, A}}},
      {44, "MixModelOrder", true, false, 344, {{M, 11, A}, {M, 12, A}, {M, 10, A}, {M, 14, A}, {C, 10, A}, {C, 14, A}}},
      {45, "BuildTime", false, false, 484, {{A, A, A}}},
      {46,
       "UseCandidateType",
       true,
       true,
       -1,
       {{R, 10, A}, {R, 14, A}, {M, 10, A}, {M, 14, A}, {C, 10, A}, {C, 14, A}}},
      {47, "NumGroups", false, false, 512, {{F, 10, 1}, {R, 10, 1}, {C, 10, 1}}},
      {48, "NumSubgroups", false, false, 513, {}},
      {49, "NumCenterGroups", false, false, 514, {{R, 10, 1}, {C, 10, 1}}},
      {50, "RunCount", false, false, 515, {{F, 2, 1}}},
      {51, "WPFactors", false, false, 516, {{F, 2, 1}}},
      {52, "WPFullFactors", false, false, 517, {{F, 2, 1}}},
      {53, "VarianceRatio", false, false, 627, {{F, A, 1}, {F, 26, 0}, {R, A, 1}, {C, A, 1}}},
  };
  std::vector<OoDictionaryKey> keys;
  keys.reserve(std::size(rows));
  for (const KeyRow& row : rows) {
    OoDictionaryKey key;
    key.id = row.id;
    key.xmlAttribute = row.xmlAttribute;
    key.yesNo = row.yesNo;
    key.name = row.name;
    // Copies the kinds, because the arrays behind the row's list end with the local rows when the
    // function returns.
    key.appliesTo.assign(row.appliesTo.begin(), row.appliesTo.end());
    key.indexed = row.indexed;
    keys.push_back(std::move(key));
  }
  return keys;
}

// from may equal the text's length, as it does for a name ending in an underscore; the range is
// then empty and the answer false.
bool HasDigit(const std::string& text, std::size_t from) {
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The name ends in "_..." whose text after the last underscore holds a digit.
bool HasIndexSuffix(const std::string& name) {
  // Only the text after the last underscore counts: "MixFacCount_1" has a suffix, while "CCD_Type"
  // and "1FRSM_Fac" have none, since the digit of the latter stands in front.
  const std::size_t underscore = name.rfind('_');
  return underscore != std::string::npos && HasDigit(name, underscore + 1);
}

// The number formed by all digits of the text; -1 when it has none.
int DigitsOf(const std::string& text) {
  // Starting at -1 keeps "no digits" apart from a real 0. "FacFactorGen12" gives 12; other
  // characters are skipped, so digits with text between them run together.
  int value = -1;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    const int digit = c - '0';
    if (value < 0) value = 0;
    // Tested before the multiplication so that the int cannot overflow: 214748364 followed by 7
    // still gives 2147483647, but followed by 8 it stops and returns 214748364.
    if (value > (2147483647 - digit) / 10) return value;  // keeps an absurd suffix in range
    value = value * 10 + digit;
  }
  return value;
}

// Splits a family member's name in place: "FacBaseFactor3" and "FacBaseFactor_3" both become
// "FacBaseFactor" with index 3, and the bare family name gets index -1. When it returns false,
// name and index are untouched.
bool ResolvesFamily(std::string& name, int& index, const char* family, const char* count) {
  const std::string prefix(family);
  // The count's name has to be ruled out first, because "FacBaseFactors" also begins with
  // "FacBaseFactor" and would otherwise be taken for a member without a number.
  if (name == count || name.compare(0, prefix.size(), prefix) != 0) return false;
  index = DigitsOf(name);
  name = prefix;
  return true;
}

// One table for every dictionary: it never changes, and a design is made
// (and copied) often enough that a table of its own was most of its cost.
const std::vector<OoDictionaryKey>& KeyTable() {
  // Built on the first call and not changed afterwards, so the key pointers handed out by FindKey
  // and the name views held by KeyPositionsByName stay valid.
  static const std::vector<OoDictionaryKey> table = MakeKeyTable();
  return table;
}

// Each key's positions in the key table by its name, in table order.
using KeyPositions = std::unordered_map<std::string_view, std::vector<std::size_t>>;

const KeyPositions& KeyPositionsByName() {
  // The views point at the names inside the key table. Asking for the table while this map is
  // being made also has the table finished first, so it is destroyed after the map.
  static const KeyPositions positions = [] {
    KeyPositions made;
    const std::vector<OoDictionaryKey>& table = KeyTable();
    for (std::size_t i = 0; i < table.size(); ++i) made[std::string_view(table[i].name)].push_back(i);
    return made;
  }();
  return positions;
}

// The positions of the keys whose MatchesName takes the name, in table order:
// those of that very name, and for a name with an index suffix the indexed
// keys of the name before it instead of the indexed ones of the whole name.
std::vector<std::size_t> MatchingKeyPositions(const std::string& name) {
  // This has to accept the same names as OoDictionaryKey::MatchesName; a change to the suffix rule
  // belongs in both.
  const std::vector<OoDictionaryKey>& table = KeyTable();
  const KeyPositions& byName = KeyPositionsByName();
  std::vector<std::size_t> matching;
  const bool suffixed = HasIndexSuffix(name);
  // Without a suffix an indexed key is found by its bare name too: "MixFacCount" matches here,
  // whereas "MixFacCount_1" is left to the lookup of its base below.
  if (const auto whole = byName.find(std::string_view(name)); whole != byName.end())
    for (std::size_t i : whole->second)
      if (!suffixed || !table[i].indexed) matching.push_back(i);
  if (suffixed) {
    const std::string_view base = std::string_view(name).substr(0, name.rfind('_'));
    if (const auto family = byName.find(base); family != byName.end())
      for (std::size_t i : family->second)
        if (table[i].indexed) matching.push_back(i);
    // The two lookups append one after the other, so their positions are sorted back into table
    // order.
    std::sort(matching.begin(), matching.end());
  }
  return matching;
}

// A key name of older files, the name it has now and the index it stands for.
struct NewerKeyName {
  // Both fields go straight to the caller of ResolveOlderKeyName; index is -1 when the older name
  // says nothing about one.
  const char* name;
  int index;
};

const std::unordered_map<std::string_view, NewerKeyName>& OlderKeyNames() {
  static const std::unordered_map<std::string_view, NewerKeyName> names = [] {
    std::unordered_map<std::string_view, NewerKeyName> made;
    // try_emplace keeps the first entry of a name, so a name listed a second time would not
    // replace the earlier mapping. The map holds views, which is fine for string literals but
    // would not be for temporary strings.
    const auto add = [&made](std::initializer_list<const char*> older, const char* newer) {
      for (const char* name : older) made.try_emplace(name, NewerKeyName{newer, -1});
    };
    add({"GFD_Factors", "TaguchiFactors", "OptFACFactor", "BB_CatFac", "1FRSM_CatFac", "3Lvl_CatFac", "PentCatFac",
         "HexCatFac", "HybridCatFac", "DummyRSMCatFac", "MixProcCat", "OptCatFactor", "UserRsmCatFactorCount"},
        "CatFacCount");
    add({"1FRSM_Fac", "BB_Fac", "3Lvl_Factors", "PentFac", "HexFactor", "HybridFac", "DummyRSMFactor",
         "UserRsmFactorCount", "UserRsmNumFactorCount", "CCD_Fac", "MixProcNum", "OptNumFactor"},
        "NumFacCount");
    // Carries index 1, so its value is stored as "MixFacCount_1". Its companion "MixProcMix1"
    // carries none and, stored without an index, ends up as "MixFacCount_0".
    made.try_emplace("MixProcMix2", NewerKeyName{"MixFacCount", 1});
    add({"MixScrFac", "SimLatFac", "SimCentFac", "UserMixFac", "MixProcMix1", "OptFactor", "DOptFactor"},
        "MixFacCount");
    add({"GFD_NumBlocks", "BB_Blocks", "3Lvl_Blocks", "CCD_BlockCount", "SimLatBlocks", "SimCentBlocks", "FacBlocks",
         "OptBlocks", "DOptBlocks"},
        "BlockCount");
    add({"GFD_Replicates", "FacReps", "SimCentReps", "SimLatReps", "OptRepCount", "DOptRepCount"}, "ReplicateCount");
    add({"1FRSM_CPs", "BB_CPs", "3Lvl_CPs", "PentCPs", "HexCPs", "HybridCPs", "FacCenterPoints", "MixScrCenterPoints",
         "OptCPCount", "DOptCPCount", "MixScrReps"},
        "CenterPointCount");
    add({"1FRSM_Model"}, "ProcessModelOrder");
    add({"DummyRSMRows"}, "DummyRows");
    add({"DOptCoordExch"}, "OptCoordExch");
    add({"DOptLOFCount"}, "OptLOFCount");
    add({"DOptModelCount"}, "OptModelCount");
    add({"SimLatMOrder", "SimCentMOrder"}, "MixModelOrder");
    add({"SimLatAugs", "SimCentAugs"}, "SimplexAugment");
    made.try_emplace("Mix1ModelOrder", NewerKeyName{"MixModelOrder", 0});
    made.try_emplace("Mix2ModelOrder", NewerKeyName{"MixModelOrder", 1});
    add({"GFD_Blocked"}, "GFD_BlockReplicates");
    return made;
  }();
  return names;
}

// Names no dictionary takes any more.
bool IsRetiredKeyName(const std::string& name) {
  // Tested after the older names are resolved, so a name listed here must not also be a key of
  // OlderKeyNames, or it would be renamed before it is looked up.
  static const std::unordered_set<std::string_view> retired{
      "MixProcFact",  "CatBalanceParam", "NumSplits",    "Split0NumPlots", "Split1NumPlots",
      "OptStudyType", "DOptStudyType",   "AdjustDesign", "AdjustMinDist",  "AdjustStartDist",
      "SimLatSlack",  "MixScrAugs",      "MixScrSlack",  "CCD_TypeIndex",  "CCD_EnterAsAlpha"};
  return retired.contains(std::string_view(name));
}

}  // namespace

// ====================================================================== keys

std::string OoDictionaryKey::GetName(int index) const {
  // A plain key ignores the index. For an indexed key -1 and 0 give the same name, so
  // "MixFacCount_0" is the entry reached when no index is given.
  if (!indexed) return name;
  return FormatString("%s_%d", name.c_str(), index < 0 ? 0 : index);
}

// One matching triple is enough, with -1 in any place matching everything. An empty list matches
// no kind, as with "NumSubgroups", so a checked store of such a key is dropped.
bool OoDictionaryKey::AppliesTo(int study, int design, int subtype) const {
  return std::any_of(appliesTo.begin(), appliesTo.end(), [&](const OoStudyAndDesignType& kind) {
    return (kind.studyType == -1 || kind.studyType == study) && (kind.designType == -1 || kind.designType == design) &&
           (kind.subtype == -1 || kind.subtype == subtype);
  });
}

// The text before the last underscore must equal the name in full, not just begin with it. For an
// indexed key "MixFacCount_2" matches "MixFacCount", and so does the bare name.
bool OoDictionaryKey::MatchesName(const std::string& other) const {
  if (indexed && HasIndexSuffix(other)) return other.compare(0, other.rfind('_'), name) == 0;
  return other == name;
}

void ResolveOlderKeyName(std::string& name, int& index) {
  // Cleared first, so that a name no rule touches comes back with -1 rather than with the caller's
  // earlier value.
  index = -1;
  const auto& older = OlderKeyNames();
  if (const auto found = older.find(std::string_view(name)); found != older.end()) {
    index = found->second.index;
    name = found->second.name;
    return;
  }
  // Else, when it is one, a family's member name becomes the family's and its
  // number the index.
  if (ResolvesFamily(name, index, "FacBaseFactor", "FacBaseFactors")) return;
  // Current names take this path as well: "FacFactorGen_2" is split into "FacFactorGen" and 2, and
  // SetValueByName joins them again when it stores.
  if (ResolvesFamily(name, index, "FacFactorGen", "FacFactorGens")) return;
  ResolvesFamily(name, index, "FacBlockGen", "FacBlockGens");
}

// ====================================================================== dictionary

OoDesignDictionary::OoDesignDictionary() : m_keys(&KeyTable()) {}

OoDesignDictionary::~OoDesignDictionary() = default;

// Changes only what later calls are checked against. Entries stored under the earlier kind stay in
// the store, even when their keys do not belong to the new one.
void OoDesignDictionary::SetDesignKind(int study, int design, int subtype) {
  m_study = study;
  m_design = design;
  m_subtype = subtype;
}

// The pointer leads into the shared table and stays valid after this dictionary is gone.
const OoDictionaryKey* OoDesignDictionary::FindKey(int id) const {
  for (const OoDictionaryKey& key : *m_keys) {
    if (key.id == id) return &key;
  }
  return nullptr;
}

// With index -1 a suffix in the name itself decides the entry; an indexed key named without one is
// stored at index 0.
void OoDesignDictionary::SetValue(const std::string& name, const OoValue& value) {
  SetValueByName(name, value, m_study, m_design, m_subtype, -1);
}

void OoDesignDictionary::SetValue(int id, const OoValue& value, int index) {
  SetValueForKind(id, value, m_study, m_design, m_subtype, index);
}

void OoDesignDictionary::SetValueForKind(int id, const OoValue& value, int study, int design, int subtype, int index) {
  const OoDictionaryKey* key = FindKey(id);
  if (key == nullptr) return;
  // The index goes along with the finished name because resolving may strip the suffix again, as
  // it does for the generator families.
  SetValueByName(key->GetName(index), value, study, design, subtype, index);
}

// Rewrites both arguments even when the answer is false, so a caller that still needs the name as
// typed must pass a copy, as SetValueByName does.
bool OoDesignDictionary::IsKnownName(std::string& name, int& index) const {
  ResolveOlderKeyName(name, index);
  if (IsRetiredKeyName(name)) return false;
  if (m_design == kDesignUserDefined && name == "CenterPointCount") return false;
  return !MatchingKeyPositions(name).empty();
}

void OoDesignDictionary::SetValueByName(const std::string& name, const OoValue& value, int study, int design,
                                        int subtype, int index) {
  GetStore();  // a dictionary without a store fails before anything else
  std::string resolved = name;
  int resolvedIndex = -1;
  if (!IsKnownName(resolved, resolvedIndex)) return;
  // An index above 0 carried by the older name wins over the caller's. An index of 0 needs no such
  // step: with the caller's -1, GetName arrives at "_0" anyway.
  if (resolvedIndex > 0) index = resolvedIndex;

  const OoDictionaryKey* chosen = nullptr;
  // A single match outside the kind ends the store, whatever was chosen before it; when several
  // matches all belong, the last in table order is used.
  for (std::size_t position : MatchingKeyPositions(resolved)) {
    const OoDictionaryKey& key = (*m_keys)[position];
    if (!key.AppliesTo(study, design, subtype)) {
      // The preference decides only whether the user is told; the value is dropped either way.
      if (GetTestPrefs().GetFlag(OoTestPrefs::kShowInvalidDictKeys)) {
        QueueMessage(kMsgBadDictionaryKey, key.GetName(-1), std::string(" does not belong to current design"));
        AskQueuedMessage(-1);
      }
      return;
    }
    chosen = &key;
  }
  if (chosen == nullptr) return;
  // The name already says which entry is meant, so it is used as it stands. Going through
  // GetName(-1) here would put a value for "MixFacCount_1" into "MixFacCount_0".
  if (chosen->indexed && index == -1 && HasIndexSuffix(resolved)) {
    GetStore()[resolved] = value;
  } else {
    GetStore()[chosen->GetName(index)] = value;
  }
}

// Older names are not resolved here and the kind is not checked. Index 2 turns "MixFacCount" into
// "MixFacCount_2", but leaves "MixFacCount_1" alone. Pass -1 for a plain key, since an index of 0
// would look for "BlockCount_0".
bool OoDesignDictionary::GetValueByName(const std::string& name, OoValue& value, int index) const {
  if (index >= 0 && !HasIndexSuffix(name))
    return OoDictionary::GetValue(FormatString("%s_%d", name.c_str(), index), value);
  return OoDictionary::GetValue(name, value);
}

bool OoDesignDictionary::GetValueForKind(int id, OoValue& value, int study, int design, int subtype, int index) const {
  for (const OoDictionaryKey& key : *m_keys) {
    if (key.id == id && key.AppliesTo(study, design, subtype)) return GetValueByName(key.GetName(index), value, index);
  }
  // Touched even though there is nothing to read, so that a dictionary without a store fails here
  // just as it does when a key is found.
  GetStore();
  return false;
}

bool OoDesignDictionary::GetValue(int id, OoValue& value, int index) const {
  return GetValueForKind(id, value, m_study, m_design, m_subtype, index);
}

// Answers whether the key belongs to the dictionary's kind, not whether a value is stored for it;
// GetMissingKeys tells the latter.
bool OoDesignDictionary::HasKey(int id) const {
  return std::any_of(m_keys->begin(), m_keys->end(), [&](const OoDictionaryKey& key) {
    return key.id == id && key.AppliesTo(m_study, m_design, m_subtype);
  });
}

OoZRArray<OoDictionaryKey> OoDesignDictionary::GetKeysFor(int study, int design, int subtype) const {
  OoZRArray<OoDictionaryKey> keys;
  for (const OoDictionaryKey& key : *m_keys) {
    if (key.AppliesTo(study, design, subtype)) keys.push_back(key);
  }
  return keys;
}

OoZRArray<OoDictionaryKey> OoDesignDictionary::GetMissingKeys() const {
  const Store& store = GetStore();
  OoZRArray<OoDictionaryKey> keys;
  for (const OoDictionaryKey& key : *m_keys) {
    // An indexed key is looked up at index 0 alone: with only "MixFacCount_1" stored, the key
    // still counts as missing.
    if (key.AppliesTo(m_study, m_design, m_subtype) && store.find(key.GetName(-1)) == store.end()) keys.push_back(key);
  }
  return keys;
}

int OoDesignDictionary::CountMissingKeys() const { return static_cast<int>(GetMissingKeys().size()); }

// Takes out index 0 of an indexed key and leaves its other entries, such as "FacFactorGen_3". The
// kind is not checked, so a key left from an earlier kind can be removed.
void OoDesignDictionary::RemoveKey(int id) {
  const OoDictionaryKey* key = FindKey(id);
  if (key != nullptr) Remove(key->GetName(-1));
}

void OoDesignDictionary::Retain(std::vector<int> ids) {
  // The values are copied out before Clear empties the store, then stored again through the key
  // check. Ids that do not belong to the current kind are lost, and so are the entries of indexed
  // keys above index 0.
  std::vector<std::pair<int, OoValue>> kept;
  for (int id : ids) {
    OoValue value;
    if (GetValue(id, value, -1)) kept.emplace_back(id, value);
  }
  Clear();
  for (const auto& [id, value] : kept) SetValue(id, value, -1);
}

void OoDesignDictionary::Clear() { GetStore().clear(); }

#pragma once
// OoDesignDictionary: the build parameters of a design (factor and centre-point
// counts, blocks, replicates, central composite options, fraction generators,
// optimal-search settings, split-plot counts) over a fixed table of 53 keys.
// Each key knows the design kinds it belongs to; a store checks the key
// against the dictionary's design kind and maps names of older versions onto
// the current ones.
#include "foundation/values/OoDictionary.h"
#include "foundation/values/OoZRArray.h"

#include <string>
#include <vector>

// One design kind; in an applicability list -1 matches every value.
struct OoStudyAndDesignType {
  int studyType = 0;
  int designType = 0;
  int subtype = 0;  // 0 randomized, 1 split-plot, 2 supersaturated
};

// One build parameter.
struct OoDictionaryKey {
  int id = -1;
  int xmlAttribute = -1;  // id of the XML attribute carrying it; -1 none
  bool yesNo = false;
  std::string name;
  OoZRArray<OoStudyAndDesignType> appliesTo;
  bool indexed = false;

  // The key's name; for an indexed key "name_index" ("name_0" for index -1).
  std::string GetName(int index) const;
  // Some entry of the applicability list matches the kind.
  bool AppliesTo(int study, int design, int subtype) const;
  // An indexed key compares the text before the last underscore when the text
  // after it holds a digit; otherwise the whole name is compared.
  bool MatchesName(const std::string& name) const;
};

// Key ids of the table.
namespace DictKey {
enum : int {
  kCatFacCount = 0,
  kNumFacCount = 1,
  kMixFacCount = 2,
  kCenterPointCount = 3,
  kBlockCount = 4,
  kReplicateCount = 5,
  kGFDBlockReplicates = 6,
  kTaguchiSubType = 7,
  kCCDType = 8,
  kCCDFraction = 9,
  kCCDAlphaType = 10,
  kCCDAlphaUser = 11,
  kCCDCtrPerAxialBlk = 12,
  kCCDCtrPerFacBlk = 13,
  kCCDFacReps = 14,
  kCCDAxialReps = 15,
  kCCDEntry = 16,
  kDummyRows = 18,
  kFacFullFactors = 19,
  kFacBaseFactors = 20,
  kFacBaseFactor = 21,
  kFacFactorGens = 22,
  kFacFactorGen = 23,
  kFacBlockGens = 24,
  kFacBlockGen = 25,
  kFacGroupGens = 26,
  kFacGroupGen = 27,
  kMixScrIsSimplex = 28,
  kMixScrIncAxialCB = 29,
  kMixScrIncCentroids = 30,
  kMixScrVerticesDesired = 31,
  kSimplexAugment = 32,
  kUseExtraMinResIVRuns = 33,
  kOptCoordExch = 34,
  kOptPointExch = 35,
  kOptLOFCount = 36,
  kOptModelCount = 37,
  kOptimalType = 38,
  kBuildCandMethod = 39,
  kBuildModelPoint = 40,
  kFailedBuildAttempts = 41,
  kForceCatBalance = 42,
  kProcessModelOrder = 43,
  kMixModelOrder = 44,
  kBuildTime = 45,
  kUseCandidateType = 46,
  kNumGroups = 47,
  kNumSubgroups = 48,
  kNumCenterGroups = 49,
  kRunCount = 50,
  kWPFactors = 51,
  kWPFullFactors = 52,
  kVarianceRatio = 53,
};
}  // namespace DictKey

// Rewrites a name used by older versions into the current key name; index is
// -1, or the index that the old name carries. Names no rule fits stay.
void ResolveOlderKeyName(std::string& name, int& index);

class OoDesignDictionary : public OoDictionary {
 public:
  OoDesignDictionary();
  ~OoDesignDictionary() override;

  using OoDictionary::GetValue;
  using OoDictionary::SetValue;

  // Stores with the key check under the dictionary's kind (index -1).
  void SetValue(const std::string& name, const OoValue& value) override;
  // Keeps index -1 of each listed key that has a value; drops everything else.
  virtual void Retain(std::vector<int> ids);
  // Erases every entry; the key table and the kind stay.
  virtual void Clear();

  void SetDesignKind(int study, int design, int subtype);
  int GetStudyType() const { return m_study; }
  int GetDesignType() const { return m_design; }
  int GetSubtype() const { return m_subtype; }

  void SetValue(int id, const OoValue& value, int index);
  void SetValueForKind(int id, const OoValue& value, int study, int design, int subtype, int index);
  // The store with key check: a retired name, a name of no key and the
  // centre-point count of a user-defined design are dropped silently; a name
  // whose key does not belong to the kind is dropped with message 287 when
  // the test preference ShowInvalidDictKeys is on.
  void SetValueByName(const std::string& name, const OoValue& value, int study, int design, int subtype, int index);

  bool GetValue(int id, OoValue& value, int index) const;
  bool GetValueForKind(int id, OoValue& value, int study, int design, int subtype, int index) const;
  // index >= 0 appends "_index" unless the name already ends in a suffix with
  // a digit; -1 reads the name as it is.
  bool GetValueByName(const std::string& name, OoValue& value, int index) const;

  bool HasKey(int id) const;
  OoZRArray<OoDictionaryKey> GetKeysFor(int study, int design, int subtype) const;
  int CountMissingKeys() const;
  OoZRArray<OoDictionaryKey> GetMissingKeys() const;
  void RemoveKey(int id);

  // The name, after older names are resolved, is a key of the table and not a
  // retired one (nor "CenterPointCount" on a user-defined design).
  bool IsKnownName(std::string& name, int& index) const;

  // The key table in registration order.
  const std::vector<OoDictionaryKey>& GetKeys() const { return *m_keys; }
  // The first key with the id, or null.
  const OoDictionaryKey* FindKey(int id) const;

 private:
  const std::vector<OoDictionaryKey>* m_keys;
  int m_study = 0;
  int m_design = 0;
  int m_subtype = 0;
};

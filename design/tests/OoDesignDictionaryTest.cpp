/*
 * Checks the dictionary that stores a design's settings under registered keys. A store by name
 * first maps older names to current ones, and the design kind (study, design and subtype) then
 * decides whether the key is accepted. Reads by id follow the same kind, while the base class
 * gives access by stored name without that check. The tests therefore set the kind before they
 * store values, and read back through the base class where they need to see what is really held.
 * The last tests show how a design owns its dictionary and when that dictionary counts as
 * complete.
 */
#include "design/object/OoDesignDictionary.h"

#include "design/object/OoDesign.h"

#include "foundation/text/MessageCatalogue.h"
#include "preferences/store/OoTestPrefs.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

class OoDesignDictionaryTest : public testing::Test {
 protected:
  // Preferences and message modes are shared between tests, so they are reset both before and
  // after. The recorder is a member, which means it is built before this body runs and destroyed
  // after the destructor body.
  OoDesignDictionaryTest() {
    GetTestPrefs().ResetToDefaults();
    ResetMessageModes();
  }
  ~OoDesignDictionaryTest() override {
    GetTestPrefs().ResetToDefaults();
    ResetMessageModes();
  }

  // The qualified call selects the base class lookup by stored name. It finds an entry even when
  // its key does not apply to the current design kind, where a read by id would fail.
  static std::string Text(const OoDesignDictionary& d, const std::string& name) {
    OoValue v;
    return d.OoDictionary::GetValue(name, v) ? v.ToString() : std::string("<absent>");
  }

  MessageBoxRecorder messages;
};

}  // namespace

TEST_F(OoDesignDictionaryTest, KeyTableHas53KeysInRegistrationOrder) {
  OoDesignDictionary d;
  // There are 53 distinct ids, the highest is 53 and 17 is absent, so they are not simply 1 to 53.
  // An id is therefore no position in this list: keys[21] and FindKey(21) are looked up in
  // different ways.
  const auto& keys = d.GetKeys();
  ASSERT_EQ(keys.size(), 53u);
  std::set<int> ids;
  for (const auto& key : keys) ids.insert(key.id);
  EXPECT_EQ(ids.size(), 53u);
  EXPECT_EQ(ids.count(17), 0u);
  EXPECT_EQ(*ids.rbegin(), 53);
  EXPECT_EQ(keys[4].name, "BlockCount");
  EXPECT_EQ(keys[5].name, "FacFullFactors");
  EXPECT_EQ(keys[14].name, "ReplicateCount");
  EXPECT_EQ(keys[20].name, "CCD_AlphaUser");
  EXPECT_EQ(keys[21].name, "CCD_Entry");
  EXPECT_EQ(keys.back().name, "VarianceRatio");
  EXPECT_EQ(d.FindKey(21)->xmlAttribute, 313);
  EXPECT_TRUE(d.FindKey(46)->indexed);
  EXPECT_TRUE(d.FindKey(46)->yesNo);
  EXPECT_TRUE(d.FindKey(48)->appliesTo.empty());
  // An id without a key gives a null pointer, so the result has to be tested unless the id is
  // known to exist.
  EXPECT_EQ(d.FindKey(17), nullptr);
}

TEST_F(OoDesignDictionaryTest, KeyNamesApplicabilityAndMatching) {
  OoDesignDictionary d;
  const OoDictionaryKey& mixOrder = *d.FindKey(DictKey::kMixModelOrder);
  // An indexed key treats -1, meaning no index, as index 0 and writes the suffix "_0". A key
  // without indexes ignores the number, as "BuildTime" with 3 shows.
  EXPECT_EQ(mixOrder.GetName(-1), "MixModelOrder_0");
  EXPECT_EQ(mixOrder.GetName(0), "MixModelOrder_0");
  EXPECT_EQ(mixOrder.GetName(2), "MixModelOrder_2");
  EXPECT_EQ(d.FindKey(DictKey::kBuildTime)->GetName(3), "BuildTime");

  // An indexed key matches its bare name or the name with a numeric suffix, and case counts. A key
  // without indexes refuses a suffix altogether.
  EXPECT_TRUE(mixOrder.MatchesName("MixModelOrder_1"));
  EXPECT_TRUE(mixOrder.MatchesName("MixModelOrder"));
  EXPECT_FALSE(mixOrder.MatchesName("MixModelOrder_x"));
  EXPECT_FALSE(mixOrder.MatchesName("mixModelOrder_1"));
  EXPECT_FALSE(d.FindKey(DictKey::kBuildTime)->MatchesName("BuildTime_0"));

  struct Case {
    int id, study, design, subtype;
    bool applies;
  };
  // The subtype can decide by itself: kNumGroups applies to 3, 10, 1 but not to 3, 10, 0.
  // kBuildTime is accepted even for the made-up kind 9, 99, 5.
  const Case cases[] = {
      {DictKey::kBlockCount, 4, 2, 1, true},      {DictKey::kBlockCount, 4, 20, 0, false},
      {DictKey::kBlockCount, 1, 14, 0, true},     {DictKey::kReplicateCount, 2, 13, 0, false},
      {DictKey::kReplicateCount, 1, 10, 2, true}, {DictKey::kNumGroups, 3, 10, 0, false},
      {DictKey::kNumGroups, 3, 10, 1, true},      {DictKey::kVarianceRatio, 4, 26, 0, true},
      {DictKey::kVarianceRatio, 4, 2, 0, false},  {DictKey::kVarianceRatio, 4, 2, 1, true},
      {DictKey::kNumSubgroups, 3, 10, 1, false},  {DictKey::kBuildTime, 9, 99, 5, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.FindKey(c.id)->AppliesTo(c.study, c.design, c.subtype), c.applies) << c.id << " " << c.design;
  }
}

TEST_F(OoDesignDictionaryTest, OlderNamesResolve) {
  struct Case {
    const char* old;
    const char* current;
    int index;
  };
  // Older names that count from 1 are moved to indexes from 0, so "Mix2ModelOrder" becomes index
  // 1, while "FacBaseFactor3" keeps its 3. "FacBaseFactors" does not end in a number and stays
  // whole, and the current name "MixModelOrder_1" is not split.
  const Case cases[] = {
      {"GFD_Factors", "CatFacCount", -1},         {"CCD_Fac", "NumFacCount", -1},
      {"MixProcMix1", "MixFacCount", -1},         {"MixProcMix2", "MixFacCount", 1},
      {"DOptBlocks", "BlockCount", -1},           {"FacReps", "ReplicateCount", -1},
      {"MixScrReps", "CenterPointCount", -1},     {"1FRSM_Model", "ProcessModelOrder", -1},
      {"DummyRSMRows", "DummyRows", -1},          {"DOptCoordExch", "OptCoordExch", -1},
      {"DOptLOFCount", "OptLOFCount", -1},        {"DOptModelCount", "OptModelCount", -1},
      {"SimCentMOrder", "MixModelOrder", -1},     {"SimLatAugs", "SimplexAugment", -1},
      {"FacBaseFactor3", "FacBaseFactor", 3},     {"FacBaseFactor_12", "FacBaseFactor", 12},
      {"FacBaseFactors", "FacBaseFactors", -1},   {"FacFactorGen_2", "FacFactorGen", 2},
      {"FacBlockGens", "FacBlockGens", -1},       {"FacBlockGen1", "FacBlockGen", 1},
      {"Mix1ModelOrder", "MixModelOrder", 0},     {"Mix2ModelOrder", "MixModelOrder", 1},
      {"GFD_Blocked", "GFD_BlockReplicates", -1}, {"MixModelOrder_1", "MixModelOrder_1", -1},
      {"gfd_factors", "gfd_factors", -1},
  };
  for (const Case& c : cases) {
    std::string name = c.old;
    // The start value 99 shows that the function sets the index in these cases, to -1 when the
    // name carries none. Both arguments are changed in place.
    int index = 99;
    ResolveOlderKeyName(name, index);
    EXPECT_EQ(name, c.current) << c.old;
    EXPECT_EQ(index, c.index) << c.old;
  }
}

TEST_F(OoDesignDictionaryTest, KnownNames) {
  OoDesignDictionary d;
  struct Case {
    const char* name;
    int design;
    bool known;
  };
  const Case cases[] = {{"CCD_TypeIndex", 7, false},     {"MixScrSlack", 13, false},     {"Nonsense", 2, false},
                        {"CenterPointCount", 14, false}, {"FacCenterPoints", 14, false}, {"CenterPointCount", 2, true},
                        {"FacBaseFactor_4", 2, true},    {"NumSubgroups", 10, true}};
  for (const Case& c : cases) {
    // The kind has to be set before the question is asked: "CenterPointCount" is known for design
    // 2 but not for 14.
    d.SetDesignKind(3, c.design, 0);
    std::string name = c.name;
    int index = 0;
    EXPECT_EQ(d.IsKnownName(name, index), c.known) << c.name;
  }
}

TEST_F(OoDesignDictionaryTest, OlderIndexedNamesStoreUnderTheirIndex) {
  OoDesignDictionary d;
  d.SetDesignKind(4, 2, 0);
  // The older spelling without an underscore is stored as "FacBaseFactor_3". The two indexes are
  // separate entries, which makes the count 2.
  d.SetValue("FacBaseFactor3", OoValue(5));
  d.SetValue("FacBaseFactor_0", OoValue(6));
  EXPECT_EQ(Text(d, "FacBaseFactor_3"), "5");
  EXPECT_EQ(Text(d, "FacBaseFactor_0"), "6");
  EXPECT_EQ(d.GetCount(), 2);

  OoDesignDictionary c;
  c.SetDesignKind(5, 10, 0);
  c.SetValue("Mix2ModelOrder", OoValue(2));
  c.SetValue("MixProcMix2", OoValue(3));
  // This name resolves to "MixFacCount" with index -1, and the key then writes -1 as "_0".
  c.SetValue("MixProcMix1", OoValue(4));
  EXPECT_EQ(Text(c, "MixModelOrder_1"), "2");
  EXPECT_EQ(Text(c, "MixFacCount_1"), "3");
  EXPECT_EQ(Text(c, "MixFacCount_0"), "4");
  EXPECT_EQ(c.GetCount(), 3);
}

TEST_F(OoDesignDictionaryTest, NameValuePairsReadBackUnchanged) {
  OoDesignDictionary d;
  d.SetDesignKind(5, 10, 0);
  d.SetValue(DictKey::kMixModelOrder, OoValue(2), 1);
  d.SetValue(DictKey::kMixModelOrder, OoValue(3), 0);
  d.SetValue(DictKey::kMixFacCount, OoValue(4), 1);
  d.SetValue(DictKey::kUseCandidateType, OoValue(std::string("1,2,5")), 1);
  d.SetValue(DictKey::kOptLOFCount, OoValue(5), -1);
  d.SetValue(DictKey::kBuildTime, OoValue(1.25), -1);
  ASSERT_EQ(d.GetCount(), 6);

  OoDesignDictionary copy;
  // The copy needs the same kind first, because SetValue refuses keys that do not belong to the
  // current one.
  copy.SetDesignKind(5, 10, 0);
  for (int i = 0; i < d.GetCount(); ++i) {
    std::string name;
    OoValue value;
    d.GetEntry(i, name, value);
    copy.SetValue(name, value);
  }
  ASSERT_EQ(copy.GetCount(), d.GetCount());
  for (int i = 0; i < d.GetCount(); ++i) {
    std::string a, b;
    OoValue va, vb;
    d.GetEntry(i, a, va);
    copy.GetEntry(i, b, vb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(va, vb) << a;
    // The kind is compared as well as the value, so an integer, a text and a fraction must keep
    // their types on the way through.
    EXPECT_EQ(va.Kind(), vb.Kind()) << a;
  }
}

TEST_F(OoDesignDictionaryTest, KeyOfAnotherKindIsRefusedWithMessageOnlyWhenAsked) {
  OoDesignDictionary d;
  d.SetDesignKind(2, 13, 0);
  d.SetValue(DictKey::kCenterPointCount, OoValue(3), -1);
  // Replicates do not apply to design 13, so nothing is stored. With default preferences the
  // refusal is silent, and the same call further down shows a box once the preference is set.
  d.SetValue(DictKey::kReplicateCount, OoValue(2), -1);
  EXPECT_EQ(d.GetCount(), 1);
  EXPECT_EQ(Text(d, "ReplicateCount"), "<absent>");
  EXPECT_TRUE(messages.boxes.empty());

  GetTestPrefs().SetValue(OoTestPrefs::kShowInvalidDictKeys, OoValue(1));
  d.SetValue(DictKey::kReplicateCount, OoValue(2), -1);
  EXPECT_EQ(Text(d, "CenterPointCount"), "3");  // a failed store removes nothing
  EXPECT_EQ(d.GetCount(), 1);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_EQ(messages.boxes[0].id, 287);
  EXPECT_EQ(messages.boxes[0].text,
            "Invalid design dictionary key:\n\nReplicateCount does not belong to current design");

  // Retired names and the centre-point count of a user-defined design go silently.
  messages.Clear();
  d.SetValue("CCD_EnterAsAlpha", OoValue(1));
  // Changing the kind does not remove stored entries. The 3 saved under design 13 is still there,
  // and both attempts to store 4 under design 14 are dropped without a message although the
  // preference is still on.
  d.SetDesignKind(3, 14, 0);
  d.SetValue("CenterPointCount", OoValue(4));
  d.SetValue(DictKey::kCenterPointCount, OoValue(4), -1);
  EXPECT_TRUE(messages.boxes.empty());
  EXPECT_EQ(Text(d, "CenterPointCount"), "3");
}

TEST_F(OoDesignDictionaryTest, ReadingByIdAndIndex) {
  OoDesignDictionary d;
  d.SetDesignKind(2, 11, 0);
  // SetNumber stores under the plain name without asking whether the key fits design 11. SetValue
  // by id does ask, so the 4 is refused and the 3 remains.
  d.SetNumber("NumSubgroups", 3);
  d.SetValue(DictKey::kNumSubgroups, OoValue(4), -1);
  EXPECT_EQ(Text(d, "NumSubgroups"), "3");
  d.SetValue(DictKey::kBuildTime, OoValue(12), -1);
  d.SetValue(DictKey::kMixModelOrder, OoValue(2), 0);

  OoValue v(std::string("keep"));
  // A key without indexes is read with -1; index 0 fails, and a failed read leaves the caller's
  // value as it was.
  EXPECT_FALSE(d.GetValue(DictKey::kBuildTime, v, 0));
  EXPECT_EQ(v.ToString(), "keep");
  EXPECT_TRUE(d.GetValue(DictKey::kBuildTime, v, -1));
  EXPECT_EQ(v.ToInt(), 12);
  OoValue a, b;
  // For an indexed key -1 and 0 read the same entry.
  EXPECT_TRUE(d.GetValue(DictKey::kMixModelOrder, a, -1));
  EXPECT_TRUE(d.GetValue(DictKey::kMixModelOrder, b, 0));
  EXPECT_EQ(a.ToInt(), 2);
  EXPECT_EQ(b.ToInt(), 2);
  EXPECT_FALSE(d.GetValue(DictKey::kMixModelOrder, b, 1));
  // Not applicable to the kind: false even though stored.
  EXPECT_FALSE(d.GetValue(DictKey::kNumSubgroups, v, -1));
  // The kind passed in is used here instead of the dictionary's own 2, 11, 0, so the same stored
  // value is found for one kind and refused for another.
  EXPECT_TRUE(d.GetValueForKind(DictKey::kMixModelOrder, v, 5, 14, 0, 0));
  EXPECT_FALSE(d.GetValueForKind(DictKey::kMixModelOrder, v, 4, 2, 0, 0));
  // Nothing has been stored for kSimplexAugment, so HasKey tells whether a key applies to the kind
  // and not whether it has a value.
  EXPECT_TRUE(d.HasKey(DictKey::kSimplexAugment));
  EXPECT_FALSE(d.HasKey(DictKey::kCCDType));
  EXPECT_FALSE(d.HasKey(17));
}

TEST_F(OoDesignDictionaryTest, MissingKeysRemoveRetainAndClear) {
  OoDesignDictionary d;
  d.SetDesignKind(2, 11, 0);
  // Simplex lattice: MixFacCount, BlockCount, ReplicateCount, SimplexAugment, MixModelOrder, BuildTime.
  const auto keys = d.GetKeysFor(2, 11, 0);
  std::vector<std::string> names;
  for (const auto& key : keys) names.push_back(key.name);
  EXPECT_EQ(names, (std::vector<std::string>{"MixFacCount", "BlockCount", "ReplicateCount", "SimplexAugment",
                                             "MixModelOrder", "BuildTime"}));
  EXPECT_EQ(d.CountMissingKeys(), 6);
  d.SetValue(DictKey::kMixFacCount, OoValue(3), 0);
  d.SetValue(DictKey::kMixFacCount, OoValue(2), 1);
  d.SetValue(DictKey::kBlockCount, OoValue(1), -1);
  d.SetValue(DictKey::kMixModelOrder, OoValue(2), -1);
  d.SetNumber("Unrelated", 1);
  // Two indexes of MixFacCount satisfy one key, and the unrelated number satisfies none. Three of
  // the six keys are covered and three are missing.
  EXPECT_EQ(d.CountMissingKeys(), 3);
  const auto missing = d.GetMissingKeys();
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_EQ(missing[0].name, "ReplicateCount");
  EXPECT_EQ(missing[2].name, "BuildTime");

  d.RemoveKey(DictKey::kBlockCount);
  // Removing an id that has no key changes nothing; the count rises to 4 because of kBlockCount.
  d.RemoveKey(17);
  EXPECT_EQ(d.CountMissingKeys(), 4);

  // Four entries are left at this point. MixFacCount_0 stays, while MixFacCount_1 goes although
  // its key is listed, and the listed but absent kBlockCount is not created.
  d.Retain({DictKey::kMixFacCount, DictKey::kBlockCount});
  EXPECT_EQ(d.GetCount(), 1);
  EXPECT_EQ(Text(d, "MixFacCount_0"), "3");
  d.Retain({});
  EXPECT_EQ(d.GetCount(), 0);

  d.SetNumber("A", 1);
  // Clear removes the entries and leaves the design kind in place.
  d.Clear();
  EXPECT_EQ(d.GetCount(), 0);
  EXPECT_EQ(d.GetDesignType(), 11);
}

TEST_F(OoDesignDictionaryTest, DesignOwnsAnEmptyDictionaryThatSurvivesClear) {
  OoDesign design;
  ASSERT_NE(design.dictionary, nullptr);
  EXPECT_EQ(design.dictionary->GetCount(), 0);
  EXPECT_EQ(design.dictionary->GetStudyType(), 0);
  // A new dictionary has study type 0, and SetNumber works without a kind being set. The entry is
  // still there after the design is cleared.
  design.dictionary->SetNumber("BuildTime", 2);
  design.Clear();
  EXPECT_EQ(design.dictionary->GetCount(), 1);
}

TEST_F(OoDesignDictionaryTest, DesignDictionaryIsCompleteWhenNoApplicableKeyIsMissing) {
  OoDesign design;
  design.dictionary->SetDesignKind(2, 11, 0);
  EXPECT_FALSE(design.IsDictionaryComplete());
  design.dictionary->SetValue(DictKey::kMixFacCount, OoValue(3), -1);
  design.dictionary->SetValue(DictKey::kBlockCount, OoValue(1), -1);
  design.dictionary->SetValue(DictKey::kReplicateCount, OoValue(1), -1);
  design.dictionary->SetValue(DictKey::kSimplexAugment, OoValue(0), -1);
  design.dictionary->SetValue(DictKey::kMixModelOrder, OoValue(2), -1);
  // Five of the six keys are present now and BuildTime is still missing.
  EXPECT_FALSE(design.IsDictionaryComplete());
  // A value of 0 is enough, because completeness depends on an entry being present and not on what
  // it holds.
  design.dictionary->SetNumber("BuildTime", 0);
  EXPECT_TRUE(design.IsDictionaryComplete());
}

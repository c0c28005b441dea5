/*
 * Checks the preference store that keeps typed values in the sections of a profile file, and the
 * machine-wide defaults it reads from a separate file for a product. A value stored with another
 * type than its entry needs counts as absent. Machine defaults are read after the user's values:
 * they replace an entry's default, and its current value only where that still equals the old
 * default. The profile path is a static setting shared by the stores, so tests that change it
 * clear it again at the end.
 */
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace preftest;

// The machine file is written and looked up under this same text; with two different texts the
// defaults would not be found.
constexpr const char* kProduct = "Tessaryn 10";

class RegistryPreferences : public PreferenceFolderTest {
 protected:
  static std::unique_ptr<OoPreferenceInterface> Store() { return std::make_unique<OoRegistryPreferences>(); }
  void WriteMachine(const std::string& sections) {
    WriteFile(MachineFile(kProduct), "<profile>" + sections + "</profile>");
  }
};

// One integer entry with built-in default 0 and one path entry, in customerData.
class MachineTable : public OoPreferences {
 public:
  // Tests address Interval as index 0 and DataPath as index 1, so the order of these two calls
  // matters.
  MachineTable() : OoPreferences(std::make_unique<OoRegistryPreferences>()) {
    m_entries.push_back(OoPrefEntry("Interval", kPrefInteger, kPrefGroupCustomerData, OoValue(0)));
    m_entries.push_back(OoPrefEntry("DataPath", kPrefText, kPrefGroupCustomerData, OoValue("")));
  }
};

TEST_F(RegistryPreferences, DefaultStoreDependsOnTheApplicationObject) {
  // Without an application object the default store is the XML one, and with it the registry one.
  // The temporary store lives until the end of the full expression, long enough for the cast to be
  // compared.
  EXPECT_NE(dynamic_cast<OoXMLPreferences*>(MakeDefaultPreferenceStore().get()), nullptr);
  SetHasApplicationObject(true);
  EXPECT_NE(dynamic_cast<OoRegistryPreferences*>(MakeDefaultPreferenceStore().get()), nullptr);
  // A table made without a store argument takes the default store, so the switch above has to come
  // first.
  SampleTable table;
  EXPECT_NE(dynamic_cast<OoRegistryPreferences*>(&table.GetStore()), nullptr);
  EXPECT_NE(dynamic_cast<OoRegistryPreferences*>(table.GetStore().CreateDefault().get()), nullptr);
}

TEST_F(RegistryPreferences, FirstRunLoadsFalseKeepsDefaultsAndSaveWritesEveryEntry) {
  SampleTable table(Store());
  table.SetValue(kCount, OoValue(11));
  // No profile exists yet, so the load gives false. It leaves the 11 set in memory and does not
  // reset it.
  EXPECT_FALSE(table.Load());
  EXPECT_EQ(table.GetInt(kCount), 11);
  EXPECT_EQ(table.GetInt(kPrecision), 4);
  ASSERT_TRUE(table.Save());
  // The save goes to the profile alone and makes no XML configuration file.
  EXPECT_FALSE(fs::exists(ConfigFile()));
  ASSERT_TRUE(fs::exists(ProfileFile()));

  // Integer kinds are stored as integers, the others as texts.
  using R = OoRegistryPreferences;
  EXPECT_TRUE(R::HasValueOfType("mathDisplay", "Precision", ERegistryType::Integer));
  EXPECT_TRUE(R::HasValueOfType("mathDisplay", "ShowGrid", ERegistryType::Integer));
  EXPECT_TRUE(R::HasValueOfType("mathAnalysis", "Alpha", ERegistryType::Text));
  EXPECT_TRUE(R::HasValueOfType("reml", "Title", ERegistryType::Text));
  // The type has to match exactly: Title is there as text, so asking for an integer fails just as
  // asking for an absent name does.
  EXPECT_FALSE(R::HasValueOfType("reml", "Title", ERegistryType::Integer));
  EXPECT_FALSE(R::HasValueOfType("reml", "Nothing", ERegistryType::Text));
  // The last argument is the fallback. Getting 11 and "0.05" instead of -1 and "?" shows that
  // stored values were read.
  EXPECT_EQ(R::ReadInt("mathAnalysis", "Count", -1), 11);
  EXPECT_EQ(R::ReadText("mathAnalysis", "Alpha", "?"), "0.05");

  SampleTable reread(Store());
  EXPECT_TRUE(reread.Load());
  EXPECT_EQ(reread.GetInt(kCount), 11);
  // Alpha lies in the profile as text, and the load turns it back into a double.
  EXPECT_EQ(reread.GetValue(kAlpha).Kind(), kValueDouble);
  EXPECT_DOUBLE_EQ(reread.GetDouble(kAlpha), 0.05);
}

TEST_F(RegistryPreferences, ValuesOfTheWrongTypeOrTheAbsentMarkerAreNotRead) {
  using R = OoRegistryPreferences;
  ASSERT_TRUE(R::WriteText("mathDisplay", "ShowGrid", "0"));  // a boolean stored as text
  // A text of five question marks counts as no value, so the title keeps its default and ReadEntry
  // gives false further down.
  ASSERT_TRUE(R::WriteText("reml", "Title", "?????"));
  ASSERT_TRUE(R::WriteInt("mathAnalysis", "Alpha", 1));       // a real stored as integer
  ASSERT_TRUE(R::WriteText("mathDisplay", "Ratio", "lots"));  // unlimited real, no number
  ASSERT_TRUE(R::WriteInt("mathDisplay", "Precision", 16));   // outside 2..15

  SampleTable table(Store());
  EXPECT_FALSE(table.Load());
  EXPECT_EQ(table.GetInt(kShowGrid), 1);
  EXPECT_EQ(table.GetText(kTitle), "none");
  EXPECT_DOUBLE_EQ(table.GetDouble(kAlpha), 0.05);
  // "lots" has the right stored type, so it is read, but it is no number. The result is the
  // missing value and not the entry's default.
  EXPECT_EQ(table.GetDouble(kRatio), kMissingValue);
  // 16 is refused by the range rule, which puts the default 4 in its place.
  EXPECT_EQ(table.GetInt(kPrecision), 4);

  OoRegistryPreferences store;
  OoPrefEntry title = table.GetEntry(kTitle);
  EXPECT_FALSE(store.ReadEntry(title));
  // Title is text and Precision an integer, so each read asks for the wrong type and gets its
  // fallback.
  EXPECT_EQ(R::ReadInt("reml", "Title", -5), -5);
  EXPECT_EQ(R::ReadText("mathDisplay", "Precision", "fallback"), "fallback");
}

TEST_F(RegistryPreferences, ProfilePathCanBeSetAndUnreadableProfileIsNeverOverwritten) {
  const fs::path profile = Root() / "shell" / "profile.xml";
  fs::create_directories(profile.parent_path());
  // Static, so it holds beyond this table and this test until the empty path at the end clears it.
  OoRegistryPreferences::SetProfilePath(profile.string());
  SampleTable table(Store());
  ASSERT_TRUE(table.Save());
  EXPECT_TRUE(fs::exists(profile));
  EXPECT_FALSE(fs::exists(ProfileFile()));

  // A profile that is not a profile document is kept as a backup.
  WriteFile(profile, "garbage");
  ASSERT_TRUE(table.Save());
  fs::path backup = profile;
  // += appends to the file name and gives profile.xml.bak; the / operator would name a file below
  // profile.xml instead.
  backup += ".bak";
  EXPECT_EQ(ReadFile(backup), "garbage");
  OoRegistryPreferences::SetProfilePath({});
}

TEST_F(RegistryPreferences, FailedProfileWriteIsReported) {
  // A plain file cannot hold p.xml, so the write fails whatever rights the user running the test
  // has.
  WriteFile(Root() / "blocker", "x");
  OoRegistryPreferences::SetProfilePath((Root() / "blocker" / "p.xml").string());
  SampleTable table(Store());
  EXPECT_FALSE(table.Save());
  // SetByName writes to the store as well, so it reports the same failure.
  EXPECT_FALSE(table.SetByName("Count", OoValue("3")));
  EXPECT_FALSE(OoRegistryPreferences::WriteInt("a", "b", 1));
  OoRegistryPreferences::SetProfilePath({});
}

TEST_F(RegistryPreferences, MachineDefaultTakesPrecedenceOverUnsetAndDefaultValues) {
  WriteMachine(R"(<section name="customerData">
      <value name="Interval" type="integer">30</value>
      <value name="DataPath" type="text">/srv/shared</value></section>)");
  struct Case {
    const char* name;
    std::optional<int> stored;
    int expected;
  };
  // 30 becomes the default in all three cases. It also becomes the current value when nothing is
  // stored, or when the stored 0 equals the built-in default; a stored 5 differs from that default
  // and stays.
  const std::vector<Case> cases = {{"no stored value", std::nullopt, 30}, {"stored 0", 0, 30}, {"stored 5", 5, 5}};
  for (const Case& c : cases) {
    // Each pass starts without a profile, so a value stored for one case cannot reach the next.
    fs::remove(ProfileFile());
    if (c.stored) {
      ASSERT_TRUE(OoRegistryPreferences::WriteInt("customerData", "Interval", *c.stored));
    }
    MachineTable table;
    // Comes before the machine defaults, so that a stored 0 is already in place when 30 replaces
    // it. The result is not checked, as it is false without a profile.
    table.Load();
    EXPECT_TRUE(table.ReadMachineDefaults(kProduct)) << c.name;
    EXPECT_EQ(table.GetInt(0), c.expected) << c.name;
    EXPECT_EQ(table.GetDefault(0).ToInt(), 30) << c.name;
    EXPECT_EQ(table.GetText(1), "/srv/shared") << c.name;
    table.SetValue(0, OoValue(77));
    // The reset goes from 77 to 30 and not to the built-in 0, so the machine value has replaced
    // the default itself.
    table.ResetToDefaults();
    EXPECT_EQ(table.GetInt(0), 30) << c.name;
  }
}

TEST_F(RegistryPreferences, MachineValuesBeyondTheirLimitsOrMissingGiveFalse) {
  struct Case {
    const char* name;
    std::string section;
    bool result;
    int interval;
    std::string path;
  };
  // A text of 300 characters is refused, while one of 255 is still taken whole.
  const std::string longText(300, 'x');
  const std::string text255(255, 'y');
  // One bad value makes the call false but does not stop the others: with the long path Interval
  // still becomes 30, and with a bad Interval the path still becomes "p".
  const std::vector<Case> cases = {
      {"300-character text",
       R"(<value name="Interval" type="integer">30</value>
          <value name="DataPath" type="text">)" +
           longText + "</value>",
       false, 30, ""},
      {"255-character text",
       R"(<value name="Interval" type="integer">30</value>
          <value name="DataPath" type="text">)" +
           text255 + "</value>",
       true, 30, text255},
      {"integer beyond 4 bytes", R"(<value name="Interval" type="integer">4294967296</value>
          <value name="DataPath" type="text">p</value>)",
       false, 0, "p"},
      {"unsigned 4-byte integer", R"(<value name="Interval" type="integer">0xFFFFFFFF</value>
          <value name="DataPath" type="text">p</value>)",
       true, -1, "p"},
      {"integer stored as text", R"(<value name="Interval" type="text">30</value>
          <value name="DataPath" type="text">p</value>)",
       false, 0, "p"},
      {"value missing in the group", R"(<value name="DataPath" type="text">p</value>)", false, 0, "p"},
  };
  for (const Case& c : cases) {
    WriteMachine(R"(<section name="customerData">)" + c.section + "</section>");
    MachineTable table;
    EXPECT_EQ(table.ReadMachineDefaults(kProduct), c.result) << c.name;
    // 0xFFFFFFFF fits in four bytes and gives -1 as a signed integer. 4294967296 is one more than
    // that, so it is refused and the built-in 0 stays.
    EXPECT_EQ(table.GetInt(0), c.interval) << c.name;
    EXPECT_EQ(table.GetText(1), c.path) << c.name;
  }
}

TEST_F(RegistryPreferences, AbsentMachineKeysAreNoFailure) {
  MachineTable table;
  // No file, or a file without the group, means that no defaults are set, and that counts as
  // success. A value missing inside an existing group gives false, as the test above shows.
  EXPECT_TRUE(table.ReadMachineDefaults(kProduct));  // no machine file
  // The same name in another section is not taken; the group has to match too.
  WriteMachine(R"(<section name="misc"><value name="Interval" type="integer">9</value></section>)");
  EXPECT_TRUE(table.ReadMachineDefaults(kProduct));  // no customerData group
  EXPECT_TRUE(table.ReadMachineDefaults("Other 10"));
  EXPECT_TRUE(table.ReadMachineDefaults("../escape"));
  EXPECT_EQ(table.GetInt(0), 0);
  std::vector<OoPrefEntry> none;
  // With no entries there is nothing to look up, so the result is true.
  EXPECT_TRUE(OoRegistryPreferences().ReadMachineDefaults(kProduct, none));
}

}  // namespace

// The test, VarTran, graph-column and customer-data tables.
#include "document/files/ProductIdentity.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "preferences/groups/OoAppPrefs.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphColumnMatrixPrefs.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoRegistryPreferences.h"
#include "preferences/store/OoTestPrefs.h"
#include "preferences/groups/OoVarTranPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

namespace fs = preftest::fs;
using preftest::ReadFile;
using preftest::WriteFile;

// Loading the test table changes the log level and log path of the whole process, so the
// destructor puts both back however the test ends. It runs before the base class destructor, so a
// log path inside the test folder is given up first.
class InstallationPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  ~InstallationPrefsTest() override {
    SetLogLevel(0);
    SetLogFilePath("", false);
  }
  std::string FilePath() const { return (Root() / "install.conf").string(); }
  // Each table gets a store object of its own; tables in one test share data only through the
  // file, and so only after a Save or WriteGroup.
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }
  // A preference file holding the given preference elements of one group.
  void WriteGroup(const std::string& group, const std::string& preferences) const {
    WriteFile(FilePath(), "<VQXPreferenceDoc><" + group + ">" + preferences + "</" + group + "></VQXPreferenceDoc>");
  }
  // The value goes in unescaped, so a log path containing & would make the document unreadable.
  static std::string Pref(const std::string& key, const std::string& value) {
    return "<preference key=\"" + key + "\">" + value + "</preference>";
  }
};

TEST_F(InstallationPrefsTest, LogLevelComesFromLogLevelElseWriteLogFile) {
  struct Case {
    int logLevel;
    int writeLogFile;
    int expected;
  };
  // A LogLevel other than 0 wins, and WriteLogFile then has no say: 2 with 1 gives 2, and 5 with 0
  // gives 5. Only at level 0 does WriteLogFile count, and its 1 then stands for level 3.
  const Case cases[] = {{2, 1, 2}, {0, 1, 3}, {0, 0, 0}, {5, 0, 5}};
  const std::string logPath = (Root() / "run.log").string();
  for (const Case& c : cases) {
    WriteGroup("test", Pref("LogLevel", std::to_string(c.logLevel)) +
                           Pref("WriteLogFile", std::to_string(c.writeLogFile)) + Pref("LogFilePathName", logPath));
    OoTestPrefs table(FileStore());
    EXPECT_TRUE(table.Load());
    EXPECT_EQ(GetLogLevel(), c.expected) << c.logLevel << " " << c.writeLogFile;
    // Clears the level between cases. Otherwise the 3 left by the second case could still be in
    // force when the third one expects 0.
    SetLogLevel(0);
    SetLogFilePath("", false);
  }
}

TEST_F(InstallationPrefsTest, LoadOpensTheLogFileWithoutAppending) {
  const fs::path logPath = Root() / "logs" / "run.log";
  // The old content is there so that the final comparison can tell a file started anew from one
  // that was appended to.
  WriteFile(logPath, "an old line\n");
  WriteGroup("test", Pref("WriteLogFile", "1") + Pref("LogFilePathName", logPath.string()));
  OoTestPrefs table(FileStore());
  table.Load();
  // No LogLevel is stored, so the 3 comes from WriteLogFile alone.
  ASSERT_EQ(GetLogLevel(), 3);
  // The message has the same level as the log, so the limit is inclusive.
  WriteLog("a new line", 3);
  // The log is still open while the file is read, so the line must already have been written out.
  // The exact comparison also rules out a time or level in front of the text.
  EXPECT_EQ(ReadFile(logPath), "a new line\n");
}

TEST_F(InstallationPrefsTest, TestTableEntries) {
  const char* keys[] = {"ShowPaths", "ShowMissingDictKeys", "ShowInvalidDictKeys", "InternalTest",      "WriteLogFile",
                        "LogLevel",  "LogFilePathName",     "ShowMissingTooltips", "ShowMissingHelpIDs"};
  OoTestPrefs table(FileStore());
  // Asserted, not just expected, because the loop below uses the key count as its bound for
  // GetEntry.
  ASSERT_EQ(table.GetEntryCount(), std::size(keys));
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    const OoPrefEntry& e = table.GetEntry(i);
    EXPECT_EQ(e.key, keys[i]);
    EXPECT_EQ(e.group, kPrefGroupTest);
    // The kind follows from the position: LogLevel is a choice, LogFilePathName a text, and the
    // other seven are booleans. An entry moved without its constant fails here.
    const int kind = i == OoTestPrefs::kLogLevel          ? kPrefChoice
                     : i == OoTestPrefs::kLogFilePathName ? kPrefText
                                                          : kPrefBoolean;
    EXPECT_EQ(e.kind, kind) << keys[i];
    // Only the text entry has a blank default; the choice and the booleans start at 0.
    EXPECT_EQ(e.defaultValue.ToString(), kind == kPrefText ? "" : "0") << keys[i];
  }
}

TEST_F(InstallationPrefsTest, VarTranEntriesOutsideTheirLimitsLoadAsDefaults) {
  struct Case {
    const char* key;
    std::size_t index;
    const char* stored;
    int expected;
  };
  // The limits are inclusive, and a value outside is replaced by the default, not by the nearest
  // limit. For VtMaxSymbolLength, 4 and 32 are kept while 3 and 40 both give 10. For VtPrecision,
  // 0 is a proper value; for VtEstimationMethod it is not and gives 6.
  const Case cases[] = {
      {"VtMaxSymbolLength", OoVarTranPrefs::kVtMaxSymbolLength, "40", 10},
      {"VtMaxSymbolLength", OoVarTranPrefs::kVtMaxSymbolLength, "32", 32},
      {"VtMaxSymbolLength", OoVarTranPrefs::kVtMaxSymbolLength, "4", 4},
      {"VtMaxSymbolLength", OoVarTranPrefs::kVtMaxSymbolLength, "3", 10},
      {"VtPrecision", OoVarTranPrefs::kVtPrecision, "0", 0},
      {"VtPrecision", OoVarTranPrefs::kVtPrecision, "16", 6},
      {"VtEstimationMethod", OoVarTranPrefs::kVtEstimationMethod, "0", 6},
      {"VtEstimationMethod", OoVarTranPrefs::kVtEstimationMethod, "8", 8},
  };
  for (const Case& c : cases) {
    WriteGroup("varTran", Pref(c.key, c.stored));
    OoVarTranPrefs table(FileStore());
    EXPECT_TRUE(table.Load());
    EXPECT_EQ(table.GetInt(c.index), c.expected) << c.key << " " << c.stored;
  }
  // This table is not loaded, although the file still holds the last case with method 8. The 6
  // read below shows that building a table reads nothing from its store.
  OoVarTranPrefs table(FileStore());
  EXPECT_EQ(table.GetEntry(OoVarTranPrefs::kVtPrecision).group, kPrefGroupVarTran);
  EXPECT_EQ(table.GetInt(OoVarTranPrefs::kVtPrecision), 6);
  EXPECT_EQ(table.GetInt(OoVarTranPrefs::kVtEstimationMethod), 6);
  EXPECT_EQ(table.GetInt(OoVarTranPrefs::kVtMaxSymbolLength), 10);
}

TEST_F(InstallationPrefsTest, GraphColumnMatrixDefaultsAndSwitches) {
  using M = OoGraphColumnMatrixPrefs;
  // The order is that of M::Index, since the loop casts the row number to it. A new column has to
  // take the same place in both.
  const std::vector<std::pair<const char*, bool>> rows = {
      {"GraphColumnPref_StdOrder", false},   {"GraphColumnPref_Run", true},       {"GraphColumnPref_Block", true},
      {"GraphColumnMatrixPref_Group", true}, {"GraphColumnPref_DesignID", false}, {"GraphColumnPref_SpaceType", false},
      {"GraphColumnPref_BuildType", false},  {"GraphColumnPref_Factors", true},   {"GraphColumnPref_Responses", true}};
  M table(FileStore());
  ASSERT_EQ(table.GetEntryCount(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(table.GetEntry(i).key, rows[i].first);
    // The entries are integers, though they are read and set as switches.
    EXPECT_EQ(table.GetEntry(i).kind, kPrefInteger);
    EXPECT_EQ(table.GetEntry(i).group, kPrefGroupGraphColumnMatrix);
    EXPECT_EQ(table.GetFlag(static_cast<M::Index>(i)), rows[i].second) << rows[i].first;
  }
  // One column that is hidden by default is shown and one that is shown is hidden, so neither
  // result after loading can come from the defaults.
  table.SetShown(M::kDesignID, true);
  table.SetShown(M::kFactors, false);
  // The switch is kept as the number 1, not as a word.
  EXPECT_EQ(table.GetValue(M::kDesignID).ToString(), "1");
  table.Save();
  M loaded(FileStore());
  loaded.Load();
  EXPECT_TRUE(loaded.GetFlag(M::kDesignID));
  EXPECT_FALSE(loaded.GetFlag(M::kFactors));
}

TEST_F(InstallationPrefsTest, CustomerDataEntriesSitAtTheirIndices) {
  using C = OoCustDataPrefs;
  struct Row {
    std::size_t index;
    const char* key;
    int kind;
    const char* defaultText;
  };
  // Lists positions, not just keys, because code reaches these entries by index. Position 26 is
  // checked below for having no key.
  const Row rows[] = {
      {11, "SplashPath", kPrefText, ""},
      {12, "SplashTimeMS", kPrefInteger, "1000"},
      {13, "DeleteBeforeSave", kPrefBoolean, "0"},
      {14, "CheckForUpdates", kPrefInteger, "86400"},
      {15, "LastCheckedForUpdates", kPrefInteger, "0"},
      {16, "LastUpdateVersion", kPrefText, ""},
      {17, "ShowAboutOnStartup", kPrefBoolean, "0"},
      {18, "ShowSplash", kPrefBoolean, "1"},
      {19, "DataPath", kPrefText, ""},
      {20, "ScriptPath", kPrefText, ""},
      {21, "HelpFilePathName", kPrefText, ""},
      {22, "TutorialPath", kPrefText, ""},
      {23, "TutorialUrl", kPrefText, ""},
      {24, "UseMKL", kPrefBoolean, "1"},
      {25, "ApplicationPath", kPrefBoolean, "1"},
      {27, "CheckLocale", kPrefBoolean, "1"},
      {28, "UsePreferredLocale", kPrefBoolean, "0"},
      {30, "UpdateTimeoutSeconds", kPrefInteger, "20"},
      {31, "SupportAddress", kPrefText, ""},
      {32, "HomePageAddress", kPrefText, ""},
      {33, "UpdatePageAddress", kPrefText, ""},
  };
  // The service's address is a build setting, empty unless the build names
  // a service: no update service is asked by default.
  {
    C defaults(FileStore());
    EXPECT_EQ(defaults.GetText(C::kUpdateServiceAddress), "");
  }
  C table(FileStore());
  ASSERT_EQ(table.GetEntryCount(), 34u);
  for (const Row& r : rows) {
    const OoPrefEntry& e = table.GetEntry(r.index);
    EXPECT_EQ(e.key, r.key) << r.index;
    EXPECT_EQ(e.kind, r.kind) << r.key;
    EXPECT_EQ(e.group, kPrefGroupCustomerData) << r.key;
    // The values are compared as text, so one column serves numbers, booleans and texts alike.
    EXPECT_EQ(table.GetValue(r.index).ToString(), r.defaultText) << r.key;
  }
  // Positions 0 to 10 and 26 hold entries without a key. They keep the later entries at their
  // indices; taking one out would shift all those behind it.
  for (std::size_t unused = 0; unused < 11; ++unused) EXPECT_TRUE(table.GetEntry(unused).key.empty());
  EXPECT_TRUE(table.GetEntry(26).key.empty());
  // Only CheckForUpdates has limits.
  EXPECT_EQ(table.GetEntry(C::kCheckForUpdates).minimum.ToInt(), 0);
  // A missing maximum means there is no upper limit, unlike the 0 above, which is a real minimum.
  EXPECT_TRUE(table.GetEntry(C::kSplashTimeMS).maximum.IsMissing());
}

// The support address the messages name is the preference, empty unless set.
TEST_F(InstallationPrefsTest, LoadGivesTheMessagesTheSupportAddress) {
  // The address belongs to the whole process and the fixture does not reset it, so the test keeps
  // the old one and puts it back at the end.
  const std::string before = GetSupportEmailAddress();
  {
    OoCustDataPrefs table(FileStore());
    table.SetValue(OoCustDataPrefs::kSupportAddress, OoValue(std::string("help@example.org")));
    ASSERT_TRUE(table.Save());
  }
  OoCustDataPrefs table(FileStore());
  // Cleared after the table is built, so the address found afterwards can only have come from
  // Load.
  SetSupportEmailAddress("");
  EXPECT_TRUE(table.Load());
  EXPECT_EQ(GetSupportEmailAddress(), "help@example.org");
  // A blank address has to be passed on as well; Load must not skip it and leave the former
  // address in the messages.
  table.SetValue(OoCustDataPrefs::kSupportAddress, OoValue(std::string()));
  ASSERT_TRUE(table.Save());
  EXPECT_TRUE(table.Load());
  EXPECT_EQ(GetSupportEmailAddress(), "");
  SetSupportEmailAddress(before);
}

// Of the 34 positions, twelve have no key, which leaves 22 to be written. An entry without a key
// must be neither saved, found by name nor counted as missing.
TEST_F(InstallationPrefsTest, UnusedCustomerDataPositionsNeverReachTheStore) {
  OoCustDataPrefs table(FileStore());
  ASSERT_TRUE(table.Save());
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(FilePath().c_str()));
  const pugi::xml_node group = doc.child("VQXPreferenceDoc").child("customerData");
  std::vector<std::string> keys;
  for (const pugi::xml_node& p : group.children("preference")) keys.push_back(p.attribute("key").value());
  // The seventeen installation entries, the update service's two and the
  // program's three addresses.
  EXPECT_EQ(keys.size(), 22u);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), std::string()), 0);
  // In pugixml a child that does not exist is a null node, equal to a default-made one, so this
  // says that no misc element was written.
  EXPECT_EQ(doc.child("VQXPreferenceDoc").child("misc"), pugi::xml_node());
  EXPECT_FALSE(table.SaveEntry(0));
  // Without a guard, a search for the blank name would match the first position that has no key.
  EXPECT_FALSE(table.SetByName("", OoValue(1)));
  EXPECT_TRUE(table.Load());

  // The profile store: every used entry found after a save means a full load.
  SetHasApplicationObject(true);
  OoCustDataPrefs profiled(std::make_unique<OoRegistryPreferences>());
  // The profile is still empty, so Load reports false. After the save it reports true, which it
  // could not do if the positions without a key counted as missing. Over an XML file a single
  // stored entry is enough for true, as the VarTran test shows.
  EXPECT_FALSE(profiled.Load());
  ASSERT_TRUE(profiled.Save());
  EXPECT_TRUE(profiled.Load());
  // Makes sure that no value with a blank name was written into the section.
  EXPECT_FALSE(OoRegistryPreferences::HasValueOfType("customerData", "", ERegistryType::Integer));
}

TEST_F(InstallationPrefsTest, CheckForUpdatesBelowItsMinimumLoadsAsTheDefault) {
  // The minimum of 0 is itself allowed and must not be taken for "not set"; only -5 lies below it
  // and gives the default.
  const std::pair<const char*, int> cases[] = {{"-5", 86400}, {"0", 0}, {"3600", 3600}};
  for (const auto& [stored, expected] : cases) {
    WriteGroup("customerData", Pref("CheckForUpdates", stored));
    OoCustDataPrefs table(FileStore());
    table.Load();
    EXPECT_EQ(table.GetInt(OoCustDataPrefs::kCheckForUpdates), expected) << stored;
  }
}

TEST_F(InstallationPrefsTest, MachineDataPathReachesUsersWithoutAPathOfTheirOwn) {
  SetHasApplicationObject(true);
  const std::string product = GetProductNameWithVersion();
  // Plays the part of settings made for the whole machine. The file's place depends on the product
  // key, so both sides have to use the same text.
  WriteFile(MachineFile(product), R"(<profile><section name="customerData">)"
                                  R"(<value name="DataPath" type="text">/srv/designs</value>)"
                                  R"(<value name="SplashTimeMS" type="integer">2500</value>)"
                                  R"(</section></profile>)");
  {
    OoCustDataPrefs table;  // the profile store: nothing of the user's yet
    table.Load();
    EXPECT_EQ(table.GetText(OoCustDataPrefs::kDataPath), "/srv/designs");
    // The machine's value becomes the entry's default too, not just its current value.
    EXPECT_EQ(table.GetDefault(OoCustDataPrefs::kDataPath).ToString(), "/srv/designs");
    EXPECT_EQ(table.GetInt(OoCustDataPrefs::kSplashTimeMS), 2500);
  }
  // The user's file names only DataPath, to show what happens to an entry it leaves out.
  WriteFile(ProfileFile(), R"(<profile><section name="customerData">)"
                           R"(<value name="DataPath" type="text">/home/me/designs</value>)"
                           R"(</section></profile>)");
  OoCustDataPrefs table;
  table.Load();
  EXPECT_EQ(table.GetText(OoCustDataPrefs::kDataPath), "/home/me/designs");
  // The fallback works entry by entry: the user's own path wins, while the splash time still comes
  // from the machine file.
  EXPECT_EQ(table.GetInt(OoCustDataPrefs::kSplashTimeMS), 2500);
}

TEST_F(InstallationPrefsTest, ProductKeyIsTheProductNameAndMajorVersion) {
  // The text also takes part in finding the machine file, so changing it changes where
  // machine-wide settings are looked for.
  EXPECT_EQ(GetProductNameWithVersion(), "Tessaryn 10");
}

TEST_F(InstallationPrefsTest, StampUpdateCheckSetsTheTimeWithoutSaving) {
  OoCustDataPrefs table(FileStore());
  // Clock readings before and after the call enclose the stamp, so the test holds even if the
  // second changes in between.
  const std::int64_t before = std::time(nullptr);
  table.StampUpdateCheck();
  const std::int64_t after = std::time(nullptr);
  const int stamp = table.GetInt(OoCustDataPrefs::kLastCheckedForUpdates);
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  // Nothing was written, so a caller who wants the stamp to last has to call Save.
  EXPECT_FALSE(fs::exists(FilePath()));
}

TEST_F(InstallationPrefsTest, EachTableServesItsGroups) {
  // Several groups may lead to one table: four go to the general table and two to the application
  // table.
  const std::vector<std::pair<int, OoPreferences*>> cases = {
      {kPrefGroupMiscOld, &GetGeneralPrefs()},
      {kPrefGroupMisc, &GetGeneralPrefs()},
      {kPrefGroupReports, &GetGeneralPrefs()},
      {kPrefGroupDebugFlags, &GetGeneralPrefs()},
      {kPrefGroupFont, &GetFontPrefs()},
      {kPrefGroupBrowser, &GetAppPrefs()},
      {kPrefGroupHelp, &GetAppPrefs()},
      {kPrefGroupVarTran, &GetVarTranPrefs()},
      {kPrefGroupGraphColumnMatrix, &GetGraphColumnMatrixPrefs()},
      {kPrefGroupTest, &GetTestPrefs()},
      {kPrefGroupCustomerData, &GetCustDataPrefs()},
  };
  // Compares addresses, because a separate table with equal values would not share later changes.
  for (const auto& [group, table] : cases) EXPECT_EQ(&GetPreferencesForGroup(group), table) << group;
}

TEST_F(InstallationPrefsTest, ExportLeavesOutTheTestAndCustomerDataTables) {
  const std::string path = (Root() / "export.conf").string();
  // The four groups expected below come from four different tables, so an export that stopped
  // after the first one would fail.
  ASSERT_TRUE(OoPreferences::ExportAll(path));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  const pugi::xml_node root = doc.child("VQXPreferenceDoc");
  EXPECT_TRUE(root.child("varTran"));
  EXPECT_TRUE(root.child("browser"));
  EXPECT_TRUE(root.child("font"));
  EXPECT_TRUE(root.child("reports"));
  // A child that is not there converts to false, so no separate test for its existence is needed.
  EXPECT_FALSE(root.child("test"));
  EXPECT_FALSE(root.child("customerData"));
}

}  // namespace

/*
 * Exercises the functions that work across all preference tables: finding a group's name and
 * table, setting a value by key and group, restoring defaults, and loading, exporting and
 * importing everything. The fixture binds six small tables to their slots and leaves the others
 * unbound, so that the global functions reach these tables and the temporary configuration folder.
 * Most tests change every value, call one global function, then compare the tables in memory with
 * the text in the preference file. The test and customer-data tables are followed separately,
 * because resets and exports pass them over while loading does not.
 */
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"
#include "testsupport/process/ScopedEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScopedEnv;

namespace {

using namespace preftest;

TEST(PreferenceGroupNames, FirstRowWinsAndUnknownIdsGiveTheMarkersName) {
  // The 24 rows include the end marker with id -1. An id that matches no row, such as 23 or 99,
  // gets that marker's name, "test", which is also the name of the real group 19.
  EXPECT_EQ(OoPreferenceGroups.size(), 24u);
  EXPECT_EQ(OoPreferenceGroups.back().id, -1);
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "misc"},  {1, "mathDisplay"},   {7, "effectsGraphs"},  {15, "misc"}, {18, "graphColumnMatrix"},
      {19, "test"}, {20, "customerData"}, {22, "autoSelection"}, {23, "test"}, {-1, "test"},
      {99, "test"}};
  for (const auto& [id, name] : cases) EXPECT_EQ(GetPreferenceGroupName(id), name) << id;
}

TEST(PreferenceGroupNames, CheckedNameNeedsTheIdAtItsPosition) {
  EXPECT_EQ(GetPreferenceGroupNameChecked(0), "misc");
  EXPECT_EQ(GetPreferenceGroupNameChecked(9), "color");
  EXPECT_EQ(GetPreferenceGroupNameChecked(22), "autoSelection");
  // Position 23 exists, but its row has id -1, so position and id disagree. The unchecked lookup
  // gives "test" for the same number.
  EXPECT_EQ(GetPreferenceGroupNameChecked(23), "ERROR");  // the end marker, id -1
  EXPECT_EQ(GetPreferenceGroupNameChecked(24), "ERROR");
  EXPECT_EQ(GetPreferenceGroupNameChecked(-1), "ERROR");
  for (const OoPreferenceGroup& row : OoPreferenceGroups) {
    // The two excluded groups are the ones whose tables the whole-set reset and the export leave
    // out.
    EXPECT_EQ(row.excluded, row.id == 19 || row.id == 20 || row.id == -1) << row.id;
  }
}

TEST(PreferenceGroupNames, EachGroupIsServedByItsTable) {
  using T = EPrefTable;
  // Ids with no table of their own, such as 40 and -1, fall back to the general table. The ids of
  // one table are not contiguous: math has 1 to 3, 10 to 12 and 22.
  const std::vector<std::pair<int, T>> cases = {
      {0, T::General}, {15, T::General}, {17, T::General},     {21, T::General}, {-1, T::General}, {40, T::General},
      {1, T::Math},    {2, T::Math},     {3, T::Math},         {10, T::Math},    {11, T::Math},    {12, T::Math},
      {22, T::Math},   {4, T::Graph},    {7, T::Graph},        {8, T::Font},     {9, T::Color},    {13, T::App},
      {16, T::App},    {14, T::VarTran}, {18, T::GraphColumn}, {19, T::Test},    {20, T::CustData}};
  for (const auto& [id, table] : cases) EXPECT_EQ(GetPreferenceTableOfGroup(id), table) << id;
}

// Tables of our own bound to the general, math, graph, colour, test and
// customer-data slots; the other slots stay unbound.
std::unique_ptr<SmallTable> g_general;
std::unique_ptr<SampleTable> g_math;
std::unique_ptr<SmallTable> g_graph;
std::unique_ptr<SmallTable> g_color;
std::unique_ptr<SmallTable> g_test;
std::unique_ptr<SmallTable> g_custData;

// The accessors look up the pointer at each call, so MakeTables can put new tables in place
// without binding the slots again. They may only be called while the tables exist.
OoPreferences& GeneralTable() { return *g_general; }
OoPreferences& MathTable() { return *g_math; }
OoPreferences& GraphTable() { return *g_graph; }
OoPreferences& ColorTable() { return *g_color; }
OoPreferences& TestTable() { return *g_test; }
OoPreferences& CustDataTable() { return *g_custData; }

// Owns the bindings for the length of one test. The base class sets up the temporary folder first,
// so tables are created with that folder already in effect.
class PreferenceGroups : public PreferenceFolderTest {
 protected:
  PreferenceGroups() {
    MakeTables();
    // The other slots are unbound for the test; every slot gets its binding back after.
    for (int t = 0; t < kPrefTableCount; ++t) {
      // Setting an accessor returns the one it replaces. All slots are saved here, before any is
      // bound to a table of the test, so that the destructor puts back the bindings found at the
      // start.
      m_saved[t] = SetPreferenceTableAccessor(static_cast<EPrefTable>(t), nullptr);
    }
    SetPreferenceTableAccessor(EPrefTable::General, GeneralTable);
    SetPreferenceTableAccessor(EPrefTable::Math, MathTable);
    SetPreferenceTableAccessor(EPrefTable::Graph, GraphTable);
    SetPreferenceTableAccessor(EPrefTable::Color, ColorTable);
    SetPreferenceTableAccessor(EPrefTable::Test, TestTable);
    SetPreferenceTableAccessor(EPrefTable::CustData, CustDataTable);
  }
  ~PreferenceGroups() override {
    // The bindings go back before the tables are destroyed. In the other order a slot would for a
    // while lead to an accessor that dereferences an empty pointer.
    for (int t = 0; t < kPrefTableCount; ++t) {
      SetPreferenceTableAccessor(static_cast<EPrefTable>(t), m_saved[t]);
    }
    g_general.reset();
    g_math.reset();
    g_graph.reset();
    g_color.reset();
    g_test.reset();
    g_custData.reset();
  }

  // Fresh tables at their defaults on the default store.
  static void MakeTables() {
    // Each assignment destroys the previous table, so pointers taken from Tables() or references
    // to a table do not survive a second call.
    g_general = std::make_unique<SmallTable>(kPrefGroupMisc, "General");
    g_math = std::make_unique<SampleTable>();
    g_graph = std::make_unique<SmallTable>(kPrefGroupXYGraphs, "Graph");
    g_color = std::make_unique<SmallTable>(kPrefGroupColor, "Color");
    g_test = std::make_unique<SmallTable>(kPrefGroupTest, "Test");
    g_custData = std::make_unique<SmallTable>(kPrefGroupCustomerData, "Cust");
  }

  static std::vector<OoPreferences*> Tables() {
    return {g_general.get(), g_math.get(), g_graph.get(), g_color.get(), g_test.get(), g_custData.get()};
  }

  // Gives every entry of every table a value different from its default.
  static void ChangeEverything() {
    for (SmallTable* t : {g_general.get(), g_graph.get(), g_color.get(), g_test.get(), g_custData.get()}) {
      t->SetValue(0, OoValue(42));
      t->SetValue(1, OoValue("changed"));
      t->SetValue(2, OoValue(0x0000FF));
    }
    // These values differ from the defaults but stay inside the limits, for instance 9 in 2..15
    // and 50 in 1..100. A value outside them would be put back to its default by the range rule
    // and spoil the comparison after a save or load.
    g_math->SetValue(kPrecision, OoValue(9));
    g_math->SetValue(kAlpha, OoValue(0.01));
    g_math->SetValue(kShowGrid, OoValue(0));
    g_math->SetValue(kTitle, OoValue("changed"));
    g_math->SetValue(kCount, OoValue(70));
    g_math->SetValue(kRatio, OoValue(0.125));
    g_math->SetValue(kExchanges, OoValue(50));
  }

  static bool AtDefaults(const OoPreferences& table) {
    for (std::size_t i = 0; i < table.GetEntryCount(); ++i) {
      // Comparing as text lets a value read from a file as "4" equal an integer default of 4.
      if (table.GetValue(i).ToString() != table.GetDefault(i).ToString()) return false;
    }
    return true;
  }

  PreferenceTableAccessor m_saved[kPrefTableCount] = {};

  // True when every table is on an XML store on the default file.
  bool AllOnDefaultStore() const {
    for (OoPreferences* t : Tables()) {
      // The cast gives null for a store of another type, which counts as a failure just like a
      // wrong path.
      auto* store = dynamic_cast<OoXMLPreferences*>(&t->GetStore());
      if (!store || store->GetFilePath() != ConfigFile().string()) return false;
    }
    return true;
  }
};

TEST_F(PreferenceGroups, UnboundSlotsAreServedByAnEmptyTableThatNothingSaves) {
  EXPECT_EQ(&GetPreferencesForGroup(kPrefGroupMathDisplay), g_math.get());
  // Reports belongs to the general table, and the unknown id 77 falls back to it too. A known
  // group whose slot is unbound gets a table with no entries instead.
  EXPECT_EQ(&GetPreferencesForGroup(kPrefGroupReports), g_general.get());
  EXPECT_EQ(&GetPreferencesForGroup(77), g_general.get());
  EXPECT_EQ(GetPreferencesForGroup(kPrefGroupBrowser).GetEntryCount(), 0u);
  // The return value is the accessor just removed. Optimal is also a math group, so the next
  // lookup shows that unbinding affects every group of that slot.
  EXPECT_EQ(SetPreferenceTableAccessor(EPrefTable::Math, nullptr), &MathTable);
  EXPECT_EQ(GetPreferencesForGroup(kPrefGroupOptimal).GetEntryCount(), 0u);
  // With the last slots unbound, the restore and the reset below have only empty tables to work
  // on. The restore still reports success, and no preference file appears.
  for (const EPrefTable t :
       {EPrefTable::General, EPrefTable::Graph, EPrefTable::Color, EPrefTable::Test, EPrefTable::CustData}) {
    SetPreferenceTableAccessor(t, nullptr);
  }
  EXPECT_TRUE(RestorePreferenceDefaults("", "font"));
  ResetAllPreferences(-1, true);
  EXPECT_FALSE(fs::exists(ConfigFile()));
}

TEST_F(PreferenceGroups, SetPreferenceValueChoosesTheTableByGroupName) {
  struct Case {
    const char* key;
    const char* value;
    const char* group;
    bool result;
  };
  // The cases run in order on the same tables. Precision goes from 4 to 9, 10 and 11, and each
  // later attempt to set 12 or empty text is refused, which is why 11 is expected at the end.
  const std::vector<Case> cases = {
      {"Precision", "9", "mathDisplay", true},
      {"precision", "10", "MATHDISPLAY", true},
      {"Precision", "11", "reml", true},  // any group of the math table
      {"Precision", "12", "", false},     // the general table has no such key
      {"Precision", "12", "noSuchGroup", false},
      {"", "12", "mathDisplay", false},
      {"Precision", "", "mathDisplay", false},
      {"GeneralNumber", "5", "", true},
      {"GeneralText", "five", "Misc", true},
      {"TestNumber", "3", "test", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetPreferenceValue(c.key, c.value, c.group), c.result) << c.key << " " << c.group;
  }
  EXPECT_EQ(g_math->GetInt(kPrecision), 11);
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "11");
  EXPECT_EQ(g_general->GetInt(0), 5);
  EXPECT_EQ(g_general->GetText(1), "five");
  EXPECT_EQ(*StoredText(ConfigFile(), "test", "TestNumber"), "3");
}

TEST_F(PreferenceGroups, SetPreferenceValueRenamesLegacyNamesAndAppliesTheRangeRule) {
  // Both the old key and the old group are translated, so the value reaches the entry whose key is
  // "OptimalExchanges".
  EXPECT_TRUE(SetPreferenceValue("DOptimalExchange", "7", "DOptimal"));
  EXPECT_EQ(g_math->GetInt(kExchanges), 7);
  EXPECT_TRUE(SetPreferenceValue("OptimalExchange", "500", "optimal"));
  // 500 is above the limit of 100, so the default 10 is kept and written. The call still returns
  // true: a value replaced by the range rule is not a failure.
  EXPECT_EQ(g_math->GetInt(kExchanges), 10);
  EXPECT_EQ(*StoredText(ConfigFile(), "optimal", "OptimalExchanges"), "10");

  std::string key = "DOptimalRandBoot";
  std::string group = "doptimal";  // renaming compares exactly
  // Key and group are renamed independently. The key matches its old spelling and loses the D,
  // while the lower-case group does not match and stays as it is.
  RenameLegacyPrefName(key, group);
  EXPECT_EQ(key, "OptimalRandBoot");
  EXPECT_EQ(group, "doptimal");
}

TEST_F(PreferenceGroups, SetPreferenceValueReportsAFailedWrite) {
  // A regular file stands where the store's path needs a folder, so the store cannot create its
  // file below it.
  WriteFile(Root() / "blocker", "x");
  g_math->SetStore(MakeXmlPreferenceStore((Root() / "blocker" / "p.conf").string()));
  EXPECT_FALSE(SetPreferenceValue("Precision", "9", "mathDisplay"));
}

TEST_F(PreferenceGroups, RestoreDefaultsOfAGroupResetsAndSavesItsWholeTable) {
  ChangeEverything();
  EXPECT_TRUE(RestorePreferenceDefaults("", "MathDISPLAY"));
  EXPECT_TRUE(AtDefaults(*g_math));  // other groups of the table too
  // Title is in reml, not in the group that was named. Restoring one group therefore discards the
  // user's values in every group that shares its table.
  EXPECT_EQ(*StoredText(ConfigFile(), "reml", "Title"), "none");
  EXPECT_FALSE(AtDefaults(*g_color));
  EXPECT_TRUE(RestorePreferenceDefaults("", "color"));
  EXPECT_TRUE(AtDefaults(*g_color));
  // The default colour 0x00FF00 is stored in decimal, 65280.
  EXPECT_EQ(*StoredText(ConfigFile(), "color", "ColorColor"), "65280");
  // An unknown group is refused here. It does not fall back to the general table as a lookup by id
  // does, which would wipe values nobody named.
  EXPECT_FALSE(RestorePreferenceDefaults("", "noSuchGroup"));
  EXPECT_FALSE(AtDefaults(*g_general));
}

TEST_F(PreferenceGroups, RestoreDefaultsByNameResetsOneEntryOfWhicheverTableHasIt) {
  ChangeEverything();
  EXPECT_TRUE(RestorePreferenceDefaults("COUNT", ""));
  EXPECT_EQ(g_math->GetInt(kCount), 7);
  // Precision is in the same table and keeps its changed value, so a restore by name is limited to
  // the one entry.
  EXPECT_EQ(g_math->GetInt(kPrecision), 9);
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Count"), "7");
  EXPECT_TRUE(RestorePreferenceDefaults("GraphText", "reml"));  // the group plays no part
  EXPECT_EQ(g_graph->GetText(1), "abc");
  EXPECT_FALSE(RestorePreferenceDefaults("NoSuchKey", ""));
}

TEST_F(PreferenceGroups, RestoreEverythingLeavesTestAndCustomerDataAlone) {
  ChangeEverything();
  EXPECT_TRUE(RestorePreferenceDefaults("", ""));
  EXPECT_TRUE(AtDefaults(*g_general));
  EXPECT_TRUE(AtDefaults(*g_math));
  EXPECT_TRUE(AtDefaults(*g_graph));
  EXPECT_TRUE(AtDefaults(*g_color));
  EXPECT_FALSE(AtDefaults(*g_test));
  EXPECT_FALSE(AtDefaults(*g_custData));
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "4");
  // The test table is neither reset nor saved, so its group has no element in the file.
  EXPECT_FALSE(StoredText(ConfigFile(), "test", "TestNumber"));
}

TEST_F(PreferenceGroups, ResetAllSkipsTheExceptedGroupAndSavesOnlyWhenAsked) {
  ChangeEverything();
  // The first argument names the group whose table is spared, here colour. With -1 no further
  // table is spared, but the test and customer-data tables are still passed over.
  ResetAllPreferences(kPrefGroupColor, false);
  EXPECT_FALSE(AtDefaults(*g_color));
  EXPECT_TRUE(AtDefaults(*g_math));
  EXPECT_FALSE(AtDefaults(*g_test));
  EXPECT_FALSE(fs::exists(ConfigFile()));
  ResetAllPreferences(-1, true);
  EXPECT_TRUE(AtDefaults(*g_color));
  EXPECT_EQ(*StoredText(ConfigFile(), "color", "ColorNumber"), "1");
}

// A folder in the place of the preference file: no write can replace it.
// Every whole-set reset says it was not saved, naming the tables, and the
// tables are at their defaults in memory all the same.
TEST_F(PreferenceGroups, AResetThePreferenceFileRefusesSaysSo) {
  // The folder inside makes the preference file's path a directory that is not empty, which a file
  // cannot be renamed over.
  fs::create_directories(ConfigFile() / "held");
  ChangeEverything();
  std::vector<OoPreferences*> refused;
  EXPECT_FALSE(ResetAllPreferences(-1, true, &refused));
  // The vectors are compared element by element, so this also fixes the order in which refused
  // tables are reported.
  const std::vector<OoPreferences*> resettable = {g_general.get(), g_math.get(), g_graph.get(), g_color.get()};
  EXPECT_EQ(refused, resettable);
  for (OoPreferences* t : resettable) EXPECT_TRUE(AtDefaults(*t));
  EXPECT_FALSE(AtDefaults(*g_test));
  // Not saving: nothing to refuse.
  EXPECT_TRUE(ResetAllPreferences(-1, false));
  // The script's restores: a whole group, one entry, everything.
  const struct {
    std::string name;
    std::string group;
  } restores[] = {{"", "color"}, {"Precision", ""}, {"", ""}};
  for (const auto& r : restores) {
    // The values are changed again before each restore, because the one before has already reset
    // tables in memory despite returning false.
    ChangeEverything();
    EXPECT_FALSE(RestorePreferenceDefaults(r.name, r.group)) << r.name << "/" << r.group;
  }
  EXPECT_TRUE(fs::is_directory(ConfigFile()));
}

// An import read whole but refused by the preference file: false, the
// tables refused named, and the values read held in memory.
TEST_F(PreferenceGroups, AnImportThePreferenceFileRefusesSaysSoAndKeepsWhatWasRead) {
  ChangeEverything();
  const fs::path exported = Root() / "all.xml";
  ASSERT_TRUE(OoPreferences::ExportAll(exported.string()));
  // New tables start at their defaults, so the changed values found below can only have come from
  // the import.
  MakeTables();
  fs::create_directories(ConfigFile() / "held");
  std::vector<OoPreferences*> refused;
  EXPECT_FALSE(OoPreferences::ImportAll(exported.string(), &refused));
  // All six tables are named, even test and customer data, whose values the export leaves out: the
  // import saves each table whether or not the file held anything for it.
  EXPECT_EQ(refused.size(), Tables().size());
  EXPECT_EQ(g_math->GetInt(kPrecision), 9);
  EXPECT_EQ(g_color->GetText(1), "changed");
  // After the import the tables must be back on the user's file. Otherwise a later save would go
  // to the exported document.
  EXPECT_TRUE(AllOnDefaultStore());
  // Once the file takes writes the import is whole.
  fs::remove_all(ConfigFile());
  // Emptied so that the check below sees only what the second import reports.
  refused.clear();
  EXPECT_TRUE(OoPreferences::ImportAll(exported.string(), &refused));
  EXPECT_TRUE(refused.empty());
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "9");
}

TEST_F(PreferenceGroups, InitAllLoadsEveryTable) {
  ChangeEverything();
  // Each table is saved directly, so test and customer data reach the file as well. That lets the
  // test show that loading covers them although resets and exports do not.
  for (OoPreferences* t : Tables()) ASSERT_TRUE(t->Save());
  MakeTables();
  InitAllPreferences();
  EXPECT_EQ(g_math->GetInt(kPrecision), 9);
  EXPECT_EQ(g_test->GetText(1), "changed");
  EXPECT_EQ(g_custData->GetText(1), "changed");
  EXPECT_EQ(g_color->GetInt(2), 0x0000FF);
}

TEST_F(PreferenceGroups, ExportThenImportIntoAFreshFolderReproducesAllButTestAndCustomerData) {
  ChangeEverything();
  const fs::path exported = Root() / "export" / "all.xml";
  fs::create_directories(exported.parent_path());
  ASSERT_TRUE(OoPreferences::ExportAll(exported.string()));
  EXPECT_TRUE(AllOnDefaultStore());
  // The export writes the values in memory to the named file and leaves the user's own preference
  // file uncreated.
  EXPECT_FALSE(fs::exists(ConfigFile()));
  EXPECT_EQ(*StoredText(exported, "xyGraphs", "GraphText"), "changed");
  EXPECT_FALSE(StoredText(exported, "test", "TestNumber"));
  EXPECT_FALSE(StoredText(exported, "customerData", "CustNumber"));

  // A fresh installation: an empty configuration folder and new tables.
  ScopedEnv fresh("XDG_CONFIG_HOME", (Root() / "fresh").c_str());
  // The tables are rebuilt after the environment variable changes, so that their default stores
  // use the fresh folder. The store path is checked at the end of the test.
  MakeTables();
  ASSERT_TRUE(OoPreferences::ImportAll(exported.string()));
  EXPECT_EQ(g_math->GetInt(kPrecision), 9);
  EXPECT_DOUBLE_EQ(g_math->GetDouble(kAlpha), 0.01);
  EXPECT_EQ(g_math->GetInt(kShowGrid), 0);
  EXPECT_EQ(g_math->GetText(kTitle), "changed");
  EXPECT_DOUBLE_EQ(g_math->GetDouble(kRatio), 0.125);
  EXPECT_EQ(g_math->GetInt(kExchanges), 50);
  for (SmallTable* t : {g_general.get(), g_graph.get(), g_color.get()}) {
    EXPECT_EQ(t->GetInt(0), 42);
    EXPECT_EQ(t->GetText(1), "changed");
    EXPECT_EQ(t->GetInt(2), 0x0000FF);
  }
  // The export held nothing for these two tables, so the import leaves them at their defaults.
  EXPECT_TRUE(AtDefaults(*g_test));
  EXPECT_TRUE(AtDefaults(*g_custData));

  // The imported values are the user's stored values now.
  const fs::path freshFile = Root() / "fresh" / "vqx" / "vqx.conf";
  EXPECT_EQ(*StoredText(freshFile, "mathDisplay", "Precision"), "9");
  EXPECT_EQ(*StoredText(freshFile, "color", "ColorText"), "changed");
  auto* store = dynamic_cast<OoXMLPreferences*>(&g_math->GetStore());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetFilePath(), freshFile.string());
}

TEST_F(PreferenceGroups, ImportOfANonPreferenceFileFailsAndRestoresEveryStore) {
  const fs::path bogus = Root() / "bogus.xml";
  // The first content is well-formed XML with the wrong root element, the second is no XML at all.
  // Both must fail without changing a value or leaving a store on the bogus file.
  for (const std::string& content : {std::string("<notPreferences/>"), std::string("junk")}) {
    WriteFile(bogus, content);
    EXPECT_FALSE(OoPreferences::ImportAll(bogus.string())) << content;
    EXPECT_TRUE(AllOnDefaultStore()) << content;
    for (OoPreferences* t : Tables()) EXPECT_TRUE(AtDefaults(*t)) << content;
  }
  EXPECT_FALSE(OoPreferences::ImportAll((Root() / "missing.xml").string()));
  EXPECT_TRUE(AllOnDefaultStore());
}

TEST_F(PreferenceGroups, ExportToAPlaceThatCannotBeWrittenFails) {
  WriteFile(Root() / "blocker", "x");
  EXPECT_FALSE(OoPreferences::ExportAll((Root() / "blocker" / "all.xml").string()));
  // A failed export must also put the stores back, or the next save would go to the place that
  // cannot be written.
  EXPECT_TRUE(AllOnDefaultStore());
}

}  // namespace

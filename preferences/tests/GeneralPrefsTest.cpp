/*
 * Exercises the general preference table: the column widths of reports, the columns shown by
 * default in the run sheet, and single options. Widths are held as text, a count followed by the
 * numbers; the column list is held as keywords joined by "|", or as "init" for the initial set.
 * Changing widths or columns writes the file at once, without a Save, so the tests read the stored
 * text directly. Load turns the column text into the list in memory.
 */
#include "preferences/groups/OoGeneralPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = preftest::fs;
using G = OoGeneralPrefs;
using Widths = std::vector<int>;

// Column kinds of the run sheet.
constexpr int kColumnStdOrder = 0;
constexpr int kColumnDesignId = 1;
constexpr int kColumnRunOrder = 4;
constexpr int kColumnSubgroup = 12;

class GeneralPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  std::string FilePath() const { return (Root() / "general.conf").string(); }
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }
  // The optional keeps an entry missing from the file apart from one stored as empty text:
  // comparing with "" fails when there is no entry.
  std::optional<std::string> Stored(const std::string& group, const std::string& key) const {
    return preftest::StoredText(FilePath(), group, key);
  }
};

TEST_F(GeneralPrefsTest, EntriesHaveTheirKeysKindsGroupsAndDefaults) {
  G table(FileStore());
  ASSERT_EQ(table.GetEntryCount(), 49u);
  for (std::size_t i = 0; i < 32; ++i) {
    const OoPrefEntry& e = table.GetEntry(i);
    EXPECT_EQ(e.kind, kPrefText) << i;
    EXPECT_EQ(e.group, kPrefGroupReports) << i;
    // Of the 32 width entries this one alone has a default, a count of 7 and seven widths. The
    // others start empty, meaning that no widths were ever stored.
    EXPECT_EQ(e.defaultValue.ToString(), i == G::kAnovaREML ? "7 100 80 80 80 80 80 80" : "") << i;
  }
  EXPECT_EQ(table.GetEntry(0).key, "Anova");
  EXPECT_EQ(table.GetEntry(23).key, "ConfirmationReport");
  EXPECT_EQ(table.GetEntry(31).key, "VertexTable");

  struct Row {
    std::size_t index;
    const char* key;
    int kind;
    const char* defaultText;
  };
  const Row rows[] = {
      {32, "AnovaAnnotation", kPrefBoolean, "1"},
      {33, "OmitDesignDescription", kPrefBoolean, "0"},
      {34, "FactorTableAsRows", kPrefBoolean, "1"},
      {35, "DefaultColumnStrings", kPrefText, "init"},
      {36, "ShowPValColors", kPrefBoolean, "1"},
      {37, "ShowPValColorLegend", kPrefBoolean, "1"},
      {38, "XmlCodingPref", kPrefText, "actual"},
      {39, "XmlRunOrder", kPrefBoolean, "1"},
      {40, "UserComfortLow", kPrefReal, "0.5"},
      {41, "UserComfortHigh", kPrefReal, "1.5"},
      {42, "SaveAnalysis", kPrefBoolean, "0"},
      {43, "SaveDFBETAS", kPrefBoolean, "1"},
      {44, "SaveStdErr", kPrefBoolean, "1"},
      {45, "OptiResultsView", kPrefInteger, "1"},
      {46, "ShowButtonIcons", kPrefBoolean, "1"},
      {47, "DiagnosticsSortColumn", kPrefText, "RunOrder"},
      {48, "DiagnosticsSortAscending", kPrefBoolean, "1"},
  };
  for (const Row& r : rows) {
    const OoPrefEntry& e = table.GetEntry(r.index);
    EXPECT_EQ(e.key, r.key) << r.index;
    EXPECT_EQ(e.kind, r.kind) << r.index;
    EXPECT_EQ(e.group, kPrefGroupMisc) << r.index;
    EXPECT_EQ(e.defaultValue.ToString(), r.defaultText) << r.index;
    EXPECT_TRUE(e.label.empty()) << r.index;
    EXPECT_TRUE(e.minimum.IsMissing() && e.maximum.IsMissing()) << r.index;
  }
}

TEST_F(GeneralPrefsTest, WidthListsReadAsTheirCountSays) {
  // The result and the widths are separate expectations, since a read can fail and still hand back
  // the widths it reached.
  struct Case {
    std::string text;
    bool result;
    Widths widths;
  };
  // The list gets as many places as the count says, and places not read stay 0: the first text has
  // count 3 and widths 40 and 50, so the third is 0 and the read fails. Sizing a list for
  // 2000000000 ints would take about 8 GB, so such a count has to be refused beforehand.
  const std::vector<Case> cases = {
      {"3" + std::string(" 40 ") + " 50 ", false, {40, 50, 0}},  // fewer widths than the count
      {"7 100 80 80 80 80 80 80", true, {100, 80, 80, 80, 80, 80, 80}},
      {"2 100  80 ", true, {100, 80}},
      {"2 10 20 30", true, {10, 20}},  // numbers beyond the count are ignored
      {"0", true, {}},
      {"x 10", true, {}},  // no leading integer: a count of 0
      {"", false, {}},
      {"3 10 x 30", false, {10, 0, 0}},  // an unreadable width ends the list
      {"-1 10", false, {}},              // a negative count
      {"2000000000 1 2", false, {}},     // more widths than the text could hold
      {"99999999999999 1", false, {}},   // a count beyond int
  };
  G table(FileStore());
  for (const Case& c : cases) {
    table.SetValue(G::kAnova, OoValue(c.text));
    // Filled with values that no case expects, so leftovers would show: the caller's list is
    // replaced even when the read fails.
    Widths widths = {7, 7};
    EXPECT_EQ(table.GetColumnWidths(G::kAnova, widths), c.result) << c.text;
    EXPECT_EQ(widths, c.widths) << c.text;
  }
  Widths widths;
  EXPECT_TRUE(table.GetColumnWidths(G::kAnovaREML, widths));  // the default
  EXPECT_EQ(widths, (Widths{100, 80, 80, 80, 80, 80, 80}));
}

TEST_F(GeneralPrefsTest, WidthIndexOutsideTheTableIsRefused) {
  G table(FileStore());
  Widths widths = {1, 2};
  EXPECT_FALSE(table.GetColumnWidths(G::kNoWidthPreference, widths));
  EXPECT_FALSE(table.GetColumnWidths(-1, widths));
  EXPECT_EQ(widths, (Widths{1, 2}));  // left unchanged

  // A refused index must not reach the file, which a valid one would create at once. The loop
  // below also catches widths written into some other entry.
  table.SetColumnWidths(G::kNoWidthPreference, {10, 20});
  table.SetColumnWidths(-1, {10, 20});
  EXPECT_FALSE(fs::exists(FilePath()));
  for (std::size_t i = 0; i < table.GetEntryCount(); ++i) {
    EXPECT_EQ(table.GetValue(i).ToString(), table.GetDefault(i).ToString()) << i;
  }
}

TEST_F(GeneralPrefsTest, SetColumnWidthsStoresTheWidthListAtOnce) {
  G table(FileStore());
  table.SetColumnWidths(G::kRunSheet, {100, 80, 80});
  // Each width is written with a blank on both sides, hence the double blanks between neighbours:
  // "3", " 100 ", " 80 ", " 80 ".
  EXPECT_EQ(table.GetText(G::kRunSheet), "3 100  80  80 ");
  EXPECT_EQ(Stored("reports", "RunSheet"), "3 100  80  80 ");
  table.SetColumnWidths(G::kCoefTable, {});
  // An empty list is stored as "0", which reads back as a success with no widths, whereas empty
  // text reads as a failure.
  EXPECT_EQ(Stored("reports", "CoefTable"), "0");

  G loaded(FileStore());
  loaded.Load();
  Widths widths;
  EXPECT_TRUE(loaded.GetColumnWidths(G::kRunSheet, widths));
  EXPECT_EQ(widths, (Widths{100, 80, 80}));
  EXPECT_TRUE(loaded.GetColumnWidths(G::kCoefTable, widths));
  EXPECT_TRUE(widths.empty());
  EXPECT_EQ(G::FormatColumnWidths({-5, 0}), "2 -5  0 ");
}

TEST_F(GeneralPrefsTest, FirstRunShowsRunOrderAndStandardOrder) {
  G table(FileStore());
  EXPECT_TRUE(table.GetDefaultColumns().empty());  // filled by Load
  table.Load();
  EXPECT_EQ(table.GetDefaultColumns(), (OoStringArray{"runorder", "stdorder"}));
  EXPECT_TRUE(table.IsColumnListInitial());
  EXPECT_TRUE(table.HasDefaultColumn(kColumnStdOrder));
  EXPECT_TRUE(table.HasDefaultColumn(kColumnRunOrder));
  EXPECT_FALSE(table.HasDefaultColumn(kColumnDesignId));
  EXPECT_FALSE(table.HasDefaultColumn(99));
  table.Save();
  // Save writes the marker and not the two keywords it stands for, so the list still counts as
  // initial at the next Load.
  EXPECT_EQ(Stored("misc", "DefaultColumnStrings"), "init");
}

TEST_F(GeneralPrefsTest, ShowingAndHidingColumnsStoresTheSortedListAtOnce) {
  G table(FileStore());
  table.Load();
  // Taking stdorder out of the initial pair leaves "runorder", and that real list replaces the
  // marker in the file.
  table.RemoveDefaultColumn(kColumnStdOrder);
  EXPECT_EQ(Stored("misc", "DefaultColumnStrings"), "runorder");
  EXPECT_FALSE(table.IsColumnListInitial());
  table.AddDefaultColumn(kColumnDesignId);
  EXPECT_EQ(Stored("misc", "DefaultColumnStrings"), "designid|runorder");
  table.AddDefaultColumn(kColumnSubgroup);
  table.AddDefaultColumn(kColumnSubgroup);  // already there
  EXPECT_EQ(Stored("misc", "DefaultColumnStrings"), "designid|runorder|subgroup");
  table.AddDefaultColumn(99);  // a kind without a keyword adds nothing
  EXPECT_EQ(table.GetDefaultColumns().size(), 3u);

  G other(FileStore());
  other.Load();
  EXPECT_EQ(other.GetDefaultColumns(), (OoStringArray{"designid", "runorder", "subgroup"}));
  EXPECT_TRUE(other.HasDefaultColumn(kColumnSubgroup));
  EXPECT_FALSE(other.HasDefaultColumn(kColumnStdOrder));

  for (const int kind : {kColumnDesignId, kColumnRunOrder, kColumnSubgroup}) table.RemoveDefaultColumn(kind);
  EXPECT_EQ(Stored("misc", "DefaultColumnStrings"), "");
  table.Load();  // an empty text keeps the list in memory
  EXPECT_TRUE(table.GetDefaultColumns().empty());
  // This table still holds the three columns from its earlier Load, and the empty text does not
  // clear them. A fresh table has no earlier list, so it ends up with none, and it is not initial
  // because the stored text is empty and not "init".
  other.Load();
  EXPECT_EQ(other.GetDefaultColumns().size(), 3u);
  G fresh(FileStore());
  fresh.Load();
  EXPECT_TRUE(fresh.GetDefaultColumns().empty());
  EXPECT_FALSE(fresh.IsColumnListInitial());
}

TEST_F(GeneralPrefsTest, ResetPutsTheListBackToInitialAtTheNextLoad) {
  G table(FileStore());
  table.Load();
  table.AddDefaultColumn(kColumnDesignId);
  table.ResetToDefaults();
  EXPECT_TRUE(table.IsColumnListInitial());
  // The two initial columns plus designid. The reset put the entry's text back to "init" but left
  // this list alone.
  EXPECT_EQ(table.GetDefaultColumns().size(), 3u);  // not rebuilt by the reset
  // Needed before the Load: adding the column had already stored a real list in the file, and
  // loading without this Save would read that list back.
  table.Save();
  table.Load();
  EXPECT_EQ(table.GetDefaultColumns(), (OoStringArray{"runorder", "stdorder"}));
}

}  // namespace

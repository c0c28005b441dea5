/*
 * Tests one preference table and its store: setting and resetting by key, copying, redirecting the
 * store, number formats and the shared instance. Values live in memory and reach the file only
 * through a save, so many checks read both sides, the getter and the stored text. SetByName saves
 * by itself, whereas SetValue and the resets wait for an explicit Save.
 */
#include "foundation/text/LocalePunctuation.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace {

using namespace preftest;

class Preferences : public PreferenceFolderTest {};

// A decimal-comma number format that needs no installed system locale.
class CommaPunctuation : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // An empty grouping means that no thousands separators are written, so the decimal comma is the
  // only difference from the C format.
  std::string do_grouping() const override { return ""; }
};

TEST_F(Preferences, SetByNameMatchesKeysIgnoringCaseAndStoresTheValue) {
  SampleTable table;
  EXPECT_TRUE(table.SetByName("precision", OoValue("12")));
  EXPECT_EQ(table.GetInt(kPrecision), 12);
  // The file uses the key as the entry declares it, not the spelling of the call.
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "12");

  // The range rule applies on the way to the store, and in memory too.
  EXPECT_TRUE(table.SetByName("PRECISION", OoValue("40")));
  // 40 is above the limit of 15, so the default 4 replaces it. The call still reports success
  // because the key was found and the value stored.
  EXPECT_EQ(table.GetInt(kPrecision), 4);
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "4");
}

TEST_F(Preferences, SetByNameOfAnUnknownKeyChangesAndWritesNothing) {
  SampleTable table;
  EXPECT_FALSE(table.SetByName("NoSuchKey", OoValue("1")));
  EXPECT_FALSE(fs::exists(ConfigFile()));
  for (std::size_t i = 0; i < table.GetEntryCount(); ++i) {
    EXPECT_EQ(table.GetValue(i).ToString(), table.GetDefault(i).ToString());
  }
}

TEST_F(Preferences, ResetWithoutSaveIsUndoneByTheNextLoad) {
  SampleTable table;
  table.SetValue(kPrecision, OoValue(9));
  table.SetValue(kTitle, OoValue("mine"));
  ASSERT_TRUE(table.Save());
  table.ResetToDefaults();
  EXPECT_EQ(table.GetInt(kPrecision), 4);
  EXPECT_EQ(table.GetText(kTitle), "none");
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Precision"), "9");
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 9);
  EXPECT_EQ(table.GetText(kTitle), "mine");
}

TEST_F(Preferences, ResetEntryByNameResetsOneEntryInMemory) {
  SampleTable table;
  table.SetValue(kCount, OoValue(99));
  table.SetValue(kTitle, OoValue("mine"));
  EXPECT_TRUE(table.ResetEntryByName("COUNT"));
  EXPECT_EQ(table.GetInt(kCount), 7);
  EXPECT_EQ(table.GetText(kTitle), "mine");
  // The whole key must match. "Counts" merely begins with a known key and resets nothing.
  EXPECT_FALSE(table.ResetEntryByName("Counts"));
  EXPECT_FALSE(fs::exists(ConfigFile()));
}

TEST_F(Preferences, CopyHasTheEntriesAndSavesToTheSamePlace) {
  SampleTable table;
  table.SetValue(kPrecision, OoValue(6));
  SampleTable copy;
  copy.SetValue(kTitle, OoValue("other"));
  // Assignment replaces all the entries, so the title set on the copy goes back to "none". The
  // copy gets a store object of its own for the same file, which is how the 8 it saves reaches the
  // original through Load.
  copy = table;
  EXPECT_EQ(copy.GetInt(kPrecision), 6);
  EXPECT_EQ(copy.GetText(kTitle), "none");
  EXPECT_NE(&copy.GetStore(), &table.GetStore());
  copy.SetValue(kPrecision, OoValue(8));
  ASSERT_TRUE(copy.Save());
  ASSERT_TRUE(table.Load());
  EXPECT_EQ(table.GetInt(kPrecision), 8);

  const SampleTable constructed(table);
  EXPECT_EQ(constructed.GetInt(kPrecision), 8);
  // GetStore cannot be called on a const table, hence the const_cast. The cast to the XML type
  // shows that a copy-constructed table has a working store too.
  EXPECT_NE(dynamic_cast<const OoXMLPreferences*>(&const_cast<SampleTable&>(constructed).GetStore()), nullptr);
}

TEST_F(Preferences, SetStoreRedirectsLoadAndSaveAndNullRestoresTheDefault) {
  SampleTable table;
  const fs::path other = Root() / "elsewhere.xml";
  table.SetStore(MakeXmlPreferenceStore(other.string()));
  table.SetValue(kCount, OoValue(21));
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(*StoredText(other, "mathAnalysis", "Count"), "21");
  EXPECT_FALSE(fs::exists(ConfigFile()));
  // Null means the default store, not no store. The value 21 is still in memory, so the second
  // save writes it to the user's file.
  table.SetStore(nullptr);
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(*StoredText(ConfigFile(), "mathAnalysis", "Count"), "21");
}

TEST_F(Preferences, LoadAndSaveReadAndWriteNumbersInTheCFormat) {
  WriteFile(ConfigFile(),
            "<VQXPreferenceDoc><mathAnalysis><preference key=\"Alpha\">0.25</preference>"
            "</mathAnalysis></VQXPreferenceDoc>");
  // The locale takes ownership of the facet and deletes it, so there is no matching delete here.
  const std::locale comma(std::locale::classic(), new CommaPunctuation);
  OoGlobalLocaleScope user(comma);
  SampleTable table;
  ASSERT_TRUE(table.Load());
  // A stream using the comma format would stop at the point and read 0, and would write 0.75 as
  // "0,75". The file must stay readable whatever number format the user has.
  EXPECT_DOUBLE_EQ(table.GetDouble(kAlpha), 0.25);
  table.SetValue(kRatio, OoValue(0.75));
  ASSERT_TRUE(table.Save());
  EXPECT_EQ(*StoredText(ConfigFile(), "mathDisplay", "Ratio"), "0.75");
  // The user's format is back after the file work.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
}

TEST_F(Preferences, SingletonIsBuiltOnceAtItsDefaultsWithoutLoading) {
  WriteFile(ConfigFile(),
            "<VQXPreferenceDoc><mathDisplay><preference key=\"Precision\">9</preference>"
            "</mathDisplay></VQXPreferenceDoc>");
  SampleTable& table = GetPreferenceSingleton<SampleTable>();
  EXPECT_EQ(&GetPreferenceSingleton<SampleTable>(), &table);
  // The file says 9, but building the instance does not read it, so a caller that wants the stored
  // values must load them.
  EXPECT_EQ(table.GetInt(kPrecision), 4);
}

TEST_F(Preferences, GetValueOutsideTheTableThrows) {
  SampleTable table;
  // kSampleCount is one past the last entry, the smallest index that must be refused.
  EXPECT_THROW(table.GetValue(kSampleCount), std::out_of_range);
  EXPECT_THROW(table.GetDefault(kSampleCount), std::out_of_range);
}

}  // namespace

/*
 * Exercises the font preference table, the text form of a font (a height, then the face name) and
 * the current fonts returned by functions such as GetSheetFont. A choice set in the table reaches
 * the file by Save, and Load puts the table's fonts into the current ones; setting or resetting
 * the table does not touch them. The current fonts are shared by all tests here, which is why the
 * fixture resets them at both ends.
 */
#include "preferences/groups/OoFontPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"
#include "testsupport/process/ScopedFontMetricsHook.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using F = OoFontPrefs;

// The current fonts start and end as before any load.
class FontPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  FontPrefsTest() { ResetCurrentFonts(); }
  ~FontPrefsTest() override { ResetCurrentFonts(); }
  std::string FilePath() const { return (Root() / "fonts.conf").string(); }
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }

 private:
  // The heights below are the records' own, not measured ones.
  ScopedFontMetricsHook m_unmeasured{nullptr};
};

// The accessor returns a reference to the shared font, so a call shows its state at that moment.
// The last member is a character height, while the number in the default text becomes a cell
// height at Load.
struct FontRow {
  const char* key;
  const char* label;
  const char* defaultText;
  OoFontSpec& (*current)();
  int heightBeforeLoad;
};

const FontRow kRows[] = {
    {"SheetFont", "Spreadsheet Font", "14 Arial", GetSheetFont, 11},
    {"ModelFont", "Model Editor Font", "14 Arial", GetModelFont, 11},
    {"ControlFont", "Dialog Control Font", "14 Arial", GetControlFont, 11},
    {"FlagFont", "Graph Flag Font", "14 Arial", GetFlagFont, 14},
    {"ContourFont", "Graph Contour Font", "18 Arial", GetContourFont, 16},
    {"LabelFont", "Graph Label Font", "18 Arial", GetLabelFont, 18},
    {"ScaleFont", "Graph Axes Font", "18 Arial", GetScaleFont, 18},
    {"LegendFont", "Graph Legend Font", "16 Arial", GetLegendFont, 16},
    {"TitleFont", "Graph Title Font", "18 Arial", GetTitleFont, 18},
    {"ReflineFont", "Graph Refline Font", "16 Arial", GetReflineFont, 16},
};

TEST_F(FontPrefsTest, EntriesAndLabels) {
  F table(FileStore());
  ASSERT_EQ(table.GetEntryCount(), 10u);
  const OoStringArray labels = table.ListLabels();
  ASSERT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels.front(), "Spreadsheet Font");
  EXPECT_EQ(labels.back(), "Graph Refline Font");
  for (std::size_t i = 0; i < 10; ++i) {
    const OoPrefEntry& e = table.GetEntry(i);
    EXPECT_EQ(e.key, kRows[i].key);
    EXPECT_EQ(labels[i], kRows[i].label);
    EXPECT_EQ(e.kind, kPrefFont);
    EXPECT_EQ(e.group, kPrefGroupFont);
    EXPECT_EQ(e.defaultValue.ToString(), kRows[i].defaultText);
  }
  // The text form puts the height first, "16 Arial", and the structure puts the face first.
  EXPECT_EQ(table.GetDefaultFont(F::kReflineFont), (OoFontChoice{"Arial", 16}));
  EXPECT_EQ(GetDefaultFontFace(), "Arial");
}

TEST_F(FontPrefsTest, CurrentFontsBeforeAndAfterTheFirstLoad) {
  for (const FontRow& row : kRows) {
    const OoFontSpec& font = row.current();
    EXPECT_EQ(font.GetFace(), "Arial") << row.key;
    EXPECT_EQ(font.GetCharHeight(), row.heightBeforeLoad) << row.key;
    EXPECT_EQ(font.GetCellHeight(), 0) << row.key;
  }
  F table(FileStore());
  // Load returns false with nothing stored but still fills the current fonts. Their heights change
  // measure as well: the contour font goes from character height 16 to cell height 18, and the
  // measure not in use is 0.
  EXPECT_FALSE(table.Load());  // nothing stored: the defaults
  for (const FontRow& row : kRows) {
    const OoFontSpec& font = row.current();
    EXPECT_EQ(font.GetFace(), "Arial") << row.key;
    // stoi stops at the blank, so "18 Arial" gives 18.
    EXPECT_EQ(font.GetCellHeight(), std::stoi(row.defaultText)) << row.key;
    EXPECT_EQ(font.GetCharHeight(), 0) << row.key;
  }
  EXPECT_EQ(GetSheetFont().GetCellHeight(), 14);
}

TEST_F(FontPrefsTest, SetFontSpecReachesTheCurrentFontAtTheNextLoad) {
  F table(FileStore());
  table.Load();
  table.SetFontSpec(F::kContourFont, {"Courier New", 12});
  EXPECT_EQ(table.GetText(F::kContourFont), "12 Courier New");
  EXPECT_EQ(table.GetFont(F::kContourFont), (OoFontChoice{"Courier New", 12}));
  EXPECT_EQ(GetContourFont().GetFace(), "Arial");  // not before the Load
  EXPECT_EQ(GetContourFont().GetCellHeight(), 18);
  table.Save();
  EXPECT_EQ(preftest::StoredText(FilePath(), "font", "ContourFont"), "12 Courier New");
  table.Load();
  EXPECT_EQ(GetContourFont().GetFace(), "Courier New");
  EXPECT_EQ(GetContourFont().GetCellHeight(), 12);
  // The fonts that were not set stay at their defaults through the same Load.
  EXPECT_EQ(GetLabelFont().GetFace(), "Arial");

  table.ResetToDefaults();  // the table only
  EXPECT_EQ(GetContourFont().GetFace(), "Courier New");
}

TEST_F(FontPrefsTest, ParseFontChoice) {
  struct Case {
    std::string text;
    OoFontChoice choice;
  };
  // Without a leading number the whole text is the face and the height is 0. A negative height is
  // kept, a line break ends the face, and trailing blanks stay. The NUL case passes its length of
  // 14 because a plain literal would end at the first NUL; cutting at the last one leaves "14
  // Arial", a NUL and "junk", and cutting at the first leaves "14 Arial".
  const Case cases[] = {
      {"10 Times New Roman", {"Times New Roman", 10}},
      {"12     Arial", {"Arial", 12}},  // blanks before the face are dropped
      {"  9\tArial Narrow ", {"Arial Narrow ", 9}},
      {std::string("14 Arial\0junk\0", 14), {"Arial", 14}},  // cut at the last NUL, then at the first
      {"16 Arial\nSecond line", {"Arial", 16}},
      {"-3 Arial", {"Arial", -3}},
      {"Arial", {"Arial", 0}},
      {"", {"", 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFontChoice(c.text), c.choice) << c.text;
  const OoFontChoice choice{"Times New Roman", 10};
  // A face that contains blanks survives the round trip, since the blanks after its first
  // character belong to the name.
  EXPECT_EQ(ParseFontChoice(FontChoiceToText(choice)), choice);
}

TEST_F(FontPrefsTest, StoredTextWithSeveralBlanksGivesAFaceWithoutLeadingBlanks) {
  preftest::WriteFile(FilePath(),
                      "<VQXPreferenceDoc><font><preference key=\"TitleFont\">"
                      "20    Liberation Serif</preference></font></VQXPreferenceDoc>");
  F table(FileStore());
  table.Load();
  EXPECT_EQ(GetTitleFont().GetFace(), "Liberation Serif");
  EXPECT_EQ(GetTitleFont().GetCellHeight(), 20);
}

}  // namespace

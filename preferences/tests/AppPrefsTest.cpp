/*
 * Exercises the application preference table, from window placement to the default document name,
 * against an XML file under the fixture's folder. Setters change the table in memory, Save writes
 * the file and Load reads it back, so the round trip uses a second table on the same path.
 * Rectangles and points are held as blank-separated integers, and their conversions are also
 * tested directly, without a table.
 */
#include "preferences/groups/OoAppPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using A = OoAppPrefs;

class AppPrefsTest : public preftest::PreferenceFolderTest {
 protected:
  std::string FilePath() const { return (Root() / "app.conf").string(); }
  // A new store object on the same path for each call, so two tables in a test share data through
  // the file and not through memory.
  std::unique_ptr<OoPreferenceInterface> FileStore() const { return std::make_unique<OoXMLPreferences>(FilePath()); }
};

TEST_F(AppPrefsTest, FreshDefaults) {
  A table(FileStore());
  ASSERT_EQ(table.GetEntryCount(), 9u);
  const char* keys[] = {"BrowserFrame", "BrowserShowCommand", "BrowserMinimized", "BrowserMaximized", "MaxMRUCount",
                        "TreeWidth",    "TabWidth",           "TabHeight",        "DefaultDocName"};
  const int kinds[] = {kPrefRect,   kPrefInteger, kPrefPoint,  kPrefPoint, kPrefInteger,
                       kPrefChoice, kPrefChoice,  kPrefChoice, kPrefText};
  // Entries are matched by position, so adding or moving one means changing both arrays and the
  // count of 9 together.
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(table.GetEntry(i).key, keys[i]);
    EXPECT_EQ(table.GetEntry(i).kind, kinds[i]) << keys[i];
    EXPECT_EQ(table.GetEntry(i).group, kPrefGroupBrowser) << keys[i];
    EXPECT_TRUE(table.GetEntry(i).label.empty()) << keys[i];
  }
  EXPECT_EQ(table.GetBrowserShowCommand(), 3);
  // The outer parentheses keep the commas of the braced value from being taken as separators of
  // macro arguments.
  EXPECT_EQ(table.GetBrowserFrame(), (OoRect{0, 0, 0, 0}));
  EXPECT_EQ(table.GetText(A::kBrowserFrame), "0 0 0 0");
  EXPECT_EQ(table.GetBrowserMinimized(), (OoPoint{0, 0}));
  EXPECT_EQ(table.GetText(A::kBrowserMaximized), "0 0");
  EXPECT_EQ(table.GetMaxMRUCount(), 10);
  EXPECT_EQ(table.GetDefault(A::kMaxMRUCount).ToInt(), 10);
  EXPECT_EQ(table.GetTreeWidth(), 200);
  EXPECT_EQ(table.GetTabWidth(), 125);
  EXPECT_EQ(table.GetTabHeight(), 20);
  EXPECT_EQ(table.GetDefaultDocName(), "MyDesign.vqpx");
  EXPECT_FALSE(table.Load());  // nothing stored: the defaults stay
  EXPECT_EQ(table.GetDefaultDocName(), "MyDesign.vqpx");
}

TEST_F(AppPrefsTest, RecentFileCountOutsideZeroTo24LoadsAsTen) {
  // Both bounds are inclusive. A count outside them falls back to the default, not to the nearest
  // bound: 25 gives 10, not 24.
  const std::pair<const char*, int> cases[] = {{"25", 10}, {"-1", 10}, {"0", 0}, {"24", 24}};
  for (const auto& [stored, expected] : cases) {
    preftest::WriteFile(FilePath(), std::string("<VQXPreferenceDoc><browser><preference "
                                                "key=\"MaxMRUCount\">") +
                                        stored + "</preference></browser></VQXPreferenceDoc>");
    A table(FileStore());
    table.Load();
    EXPECT_EQ(table.GetMaxMRUCount(), expected) << stored;
  }
}

TEST_F(AppPrefsTest, TextFormsOfRectanglesAndPoints) {
  struct RectCase {
    const char* text;
    OoRect rect;
  };
  // Numbers that are not there become 0, and any white space separates them. In "7 x 9 10" the 7
  // is read, the x ends the reading, and 9 and 10 are not used. The smallest int is written as
  // -2147483647 - 1 because 2147483648 does not fit an int.
  const RectCase rects[] = {
      {"5 6", {5, 6, 0, 0}},
      {"0 0 0 0", {0, 0, 0, 0}},
      {"-10 20 -30 40", {-10, 20, -30, 40}},
      {"  1\t2\n3   4 5", {1, 2, 3, 4}},
      {"7 x 9 10", {7, 0, 0, 0}},  // reading stops at the first non-number
      {"", {0, 0, 0, 0}},
      {"99999999999 1 2 3", {0, 0, 0, 0}},  // beyond 32 bits is no number
      {"-2147483648 2147483647", {-2147483647 - 1, 2147483647, 0, 0}},
  };
  for (const RectCase& c : rects) EXPECT_EQ(TextToRect(c.text), c.rect) << c.text;

  struct PointCase {
    const char* text;
    OoPoint point;
  };
  const PointCase points[] = {{"", {0, 0}}, {"3 -4", {3, -4}}, {"12", {12, 0}}, {"a 1", {0, 0}}};
  for (const PointCase& c : points) EXPECT_EQ(TextToPoint(c.text), c.point) << c.text;

  EXPECT_EQ(RectToText({-1, 2, 300, -40}), "-1 2 300 -40");
  EXPECT_EQ(PointToText({0, -7}), "0 -7");
  EXPECT_EQ(TextToRect(RectToText({-1, 2, 300, -40})), (OoRect{-1, 2, 300, -40}));
}

TEST_F(AppPrefsTest, PlacementSettersChangeMemoryUntilSaved) {
  A table(FileStore());
  table.SetBrowserFrame({10, 20, 810, 620});
  table.SetBrowserMinimized({-32000, -32000});
  table.SetBrowserMaximized({-8, -8});
  table.SetBrowserShowCommand(3);
  EXPECT_EQ(table.GetText(A::kBrowserFrame), "10 20 810 620");
  EXPECT_FALSE(preftest::fs::exists(FilePath()));
  table.Save();

  A loaded(FileStore());
  EXPECT_TRUE(loaded.Load());
  EXPECT_EQ(loaded.GetBrowserFrame(), (OoRect{10, 20, 810, 620}));
  EXPECT_EQ(loaded.GetBrowserMinimized(), (OoPoint{-32000, -32000}));
  EXPECT_EQ(loaded.GetBrowserMaximized(), (OoPoint{-8, -8}));
  EXPECT_EQ(loaded.GetBrowserShowCommand(), 3);
}

TEST_F(AppPrefsTest, DefaultDocumentNameIsAlwaysABareFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"Plant.vqpx", "Plant.vqpx"},
      {"", "MyDesign.vqpx"},
      {"C:\\designs\\a.vqpx", "MyDesign.vqpx"},
      {"/home/me/a.vqpx", "MyDesign.vqpx"},
  };
  A table(FileStore());
  // One table takes the names in turn, so a refused name must also displace the "Plant.vqpx" set
  // first. A path is refused whole, with either kind of separator: "/home/me/a.vqpx" does not
  // become "a.vqpx".
  for (const auto& [name, stored] : cases) {
    table.SetDefaultDocName(name);
    EXPECT_EQ(table.GetDefaultDocName(), stored) << name;
  }
}

}  // namespace

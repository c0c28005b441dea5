/*
 * Checks a dictionary of named values that is ordered by the bytes of its names. SetValue and
 * SetNumber store under a name, GetValue looks a name up, and GetEntry reads by zero-based
 * position in the sorted order. The cases cover replacement, absent names, positions past the end
 * and number text that ignores the global locale.
 */
#include "foundation/values/OoDictionary.h"

#include "foundation/text/LocalePunctuation.h"

#include <gtest/gtest.h>

#include <locale>

TEST(OoDictionaryTest, StoresInByteOrderAndListsEntries) {
  OoDictionary d;
  d.SetValue("b", OoValue(2));
  d.SetValue("B", OoValue(std::string("upper")));
  d.SetValue("a", OoValue(1.5));
  d.SetValue("b", OoValue(3));  // replaces
  EXPECT_EQ(d.GetCount(), 3);
  const OoStringArray names = d.GetNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], "B");  // upper case sorts first byte-wise
  EXPECT_EQ(names[1], "a");
  EXPECT_EQ(names[2], "b");

  std::string name;
  OoValue value;
  d.GetEntry(2, name, value);
  EXPECT_EQ(name, "b");
  EXPECT_EQ(value.ToInt(), 3);
  d.GetEntry(1, name, value);
  EXPECT_EQ(value.ToDouble(), 1.5);
  // Three entries occupy positions 0 to 2, so 3 is past the end: the name is emptied and the value
  // reset to a 16-bit zero, overwriting what the previous call left.
  d.GetEntry(3, name, value);
  EXPECT_EQ(name, "");
  EXPECT_EQ(value, OoValue(static_cast<std::int16_t>(0)));
  EXPECT_EQ(value.Kind(), OoValue(static_cast<std::int16_t>(0)).Kind());
}

TEST(OoDictionaryTest, GetValueLeavesOutputOnAbsentNameAndRemoveErases) {
  OoDictionary d;
  d.SetValue("x", OoValue(7));
  OoValue out(std::string("unchanged"));
  // Names are case-sensitive, so "X" does not find "x" and the caller's value survives.
  EXPECT_FALSE(d.GetValue("X", out));
  EXPECT_EQ(out.ToString(), "unchanged");
  EXPECT_TRUE(d.GetValue("x", out));
  EXPECT_EQ(out.ToInt(), 7);
  d.Remove("missing");
  d.Remove("x");
  EXPECT_EQ(d.GetCount(), 0);
}

TEST(OoDictionaryTest, SetNumberWritesShortestTextInCFormat) {
  struct Case {
    double value;
    const char* text;
  };
  // Text carries at most 15 significant digits, so 1/3 ends after fifteen threes, and whole
  // numbers get no decimal point.
  const Case cases[] = {{0.1, "0.1"}, {20, "20"}, {-2.5, "-2.5"}, {1e20, "1E+20"}, {1.0 / 3.0, "0.333333333333333"}};
  // A decimal-comma global locale must not change the stored text.
  OoGlobalLocaleScope comma(std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.')));
  OoDictionary d;
  for (const Case& c : cases) {
    d.SetNumber("n", c.value);
    OoValue v;
    ASSERT_TRUE(d.GetValue("n", v));
    EXPECT_EQ(v.ToString(), c.text) << c.value;
  }
}

/*
 * Checks how a preference entry takes its label, limits and default from each constructor form,
 * and how its range rule rewrites a value in place. The rule is run over a table of cases, each
 * pairing an entry with a stored value and the value that must be left. The last test moves from
 * single entries to a SampleTable, where a value that passed the rule is read back through a typed
 * getter.
 */
#include "preferences/store/OoPrefEntry.h"
#include "preferences/store/OoPreferences.h"
#include "preferences/tests/PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using preftest::SampleTable;

TEST(PrefEntry, ConstructionFormsStartAtTheirDefault) {
  const OoPrefEntry labelled("Contour", "Contour colour", kPrefColor, 9, OoValue(0x123456));
  EXPECT_EQ(labelled.label, "Contour colour");
  EXPECT_TRUE(labelled.minimum.IsMissing());
  EXPECT_TRUE(labelled.maximum.IsMissing());
  EXPECT_EQ(labelled.current.ToInt(), 0x123456);

  // The form without a label leaves it empty, and the two trailing values become minimum and
  // maximum. The current value starts at the default, 4, not at a limit.
  const OoPrefEntry limited("Digits", kPrefInteger, 1, OoValue(4), OoValue(2), OoValue(15));
  EXPECT_TRUE(limited.label.empty());
  EXPECT_EQ(limited.minimum.ToInt(), 2);
  EXPECT_EQ(limited.maximum.ToInt(), 15);
  EXPECT_EQ(limited.current.ToInt(), 4);

  const OoPrefEntry plain("Format", kPrefText, 1, OoValue("0.000"));
  EXPECT_EQ(plain.group, 1);
  EXPECT_TRUE(plain.maximum.IsMissing());
  EXPECT_EQ(plain.current.ToString(), "0.000");
}

struct RangeCase {
  const char* name;
  OoPrefEntry entry;
  OoValue stored;
  OoValue expected;  // compared as text, and by kind where it matters
};

TEST(PrefEntry, RangeRuleReplacesOutOfLimitValuesByTheDefault) {
  const OoPrefEntry digits("Digits", kPrefInteger, 1, OoValue(4), OoValue(2), OoValue(15));
  const OoPrefEntry choice("Choice", kPrefChoice, 1, OoValue(1), OoValue(0), OoValue(3));
  const OoPrefEntry alpha("Alpha", kPrefReal, 2, OoValue(0.05), OoValue(0.0001), OoValue(0.9999));
  // Double limits act on an integer entry through the int conversion: 0.0001 is 0.
  const OoPrefEntry count("Count", kPrefInteger, 1, OoValue(3), OoValue(0.0001), OoValue(9.9));
  // A boolean needs no limits of its own. "-1" ends as 0 although the default is 1, so a negative
  // number is not simply replaced by the default, while a word, "0.0" and empty text do end at the
  // default.
  const OoPrefEntry flag("Flag", kPrefBoolean, 1, OoValue(1));
  // The limits 2..3 are there to show that a text entry ignores them: "99" stays.
  const OoPrefEntry text("Text", kPrefText, 1, OoValue("x"), OoValue(2), OoValue(3));
  const OoPrefEntry off("Off", -1, 1, OoValue(4), OoValue(2), OoValue(15));

  const std::vector<RangeCase> cases = {
      {"16 above 2..15", digits, OoValue("16"), OoValue("4")},
      {"15 is inside", digits, OoValue("15"), OoValue("15")},
      {"2 is inside", digits, OoValue("2"), OoValue("2")},
      {"1 below", digits, OoValue("1"), OoValue("4")},
      {"a word", digits, OoValue("abc"), OoValue("4")},
      {"a decimal point", digits, OoValue("3.5"), OoValue("4")},
      {"an int value", digits, OoValue(16), OoValue(4)},
      {"choice above", choice, OoValue(4), OoValue(1)},
      {"real 1 above", alpha, OoValue("1"), OoValue(0.05)},
      {"real inside", alpha, OoValue("0.5"), OoValue("0.5")},
      {"real at the limit", alpha, OoValue(0.9999), OoValue(0.9999)},
      {"real below", alpha, OoValue(0.00001), OoValue(0.05)},
      {"double minimum acts as 0", count, OoValue(0), OoValue(0)},
      {"double maximum acts as 9", count, OoValue(9), OoValue(9)},
      {"double maximum acts as 9, 10 above", count, OoValue(10), OoValue(3)},
      {"boolean 5", flag, OoValue("5"), OoValue(1)},
      {"boolean 0", flag, OoValue("0"), OoValue(0)},
      {"boolean -1", flag, OoValue("-1"), OoValue(0)},
      {"boolean word", flag, OoValue("yes"), OoValue(1)},
      {"boolean with a point", flag, OoValue("0.0"), OoValue(1)},
      {"boolean empty", flag, OoValue(""), OoValue(1)},
      {"text ignores limits", text, OoValue("99"), OoValue("99")},
      {"negative kind", off, OoValue("99"), OoValue("99")},
  };
  for (const RangeCase& c : cases) {
    // Validate changes its argument, and the case is const, so it works on a copy.
    OoValue value = c.stored;
    c.entry.Validate(value);
    EXPECT_EQ(value.ToString(), c.expected.ToString()) << c.name;
    // Comparing as text cannot tell the text "1" from the integer 1. For booleans the kind is
    // checked too, since stored text such as "5" must come out as an integer.
    if (c.entry.kind == kPrefBoolean) {
      EXPECT_EQ(value.Kind(), kValueInt) << c.name;
    }
  }
}

TEST(PrefEntry, UnlimitedEntryKeepsTextThatIsNoNumberAndItsGetterGivesTheMarker) {
  SampleTable table;  // building touches no file
  for (std::size_t i = 0; i < table.GetEntryCount(); ++i) {
    EXPECT_EQ(table.GetValue(i).ToString(), table.GetDefault(i).ToString()) << i;
  }
  // Count has no limits, so the rule lets "many" through unchanged. The failure shows only at the
  // getter, which gives the missing marker and not the default 7.
  OoPrefEntry count = table.GetEntry(preftest::kCount);
  OoValue stored("many");
  count.Validate(stored);
  EXPECT_EQ(stored.ToString(), "many");
  table.SetValue(preftest::kCount, stored);
  EXPECT_EQ(table.GetInt(preftest::kCount), kMissingInt);
  table.SetValue(preftest::kRatio, OoValue("half"));
  EXPECT_EQ(table.GetDouble(preftest::kRatio), kMissingValue);
}

}  // namespace

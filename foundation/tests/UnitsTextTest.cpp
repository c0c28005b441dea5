/*
 * Checks how units, footnotes and lists are turned into text: bracketed or rich unit suffixes,
 * joined units, footnote lines that appear once their mark is used, and joining with a conjunction
 * or a bar. The tests compare whole strings, so spaces and commas count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/values/OoStringArray.h"
#include "foundation/text/RichText.h"
#include "foundation/text/UnitsText.h"

TEST(UnitsText, SuffixPlainRichAndEmpty) {
  EXPECT_EQ(UnitsSuffix(OoUnitsText("g/L")), " [g/L]");
  EXPECT_EQ(UnitsSuffix(OoUnitsText("")), "");
  EXPECT_EQ(UnitsSuffix(OoUnitsText("", true)), "");
  const std::string rich = UnitsSuffix(OoUnitsText("2", true));
  // A rich unit gets no brackets or leading space, and the two codes close in the reverse of the
  // order they open.
  EXPECT_EQ(rich,
            MakeRichCode(4, true) + MakeRichCode(5, true) + "2" + MakeRichCode(5, false) + MakeRichCode(4, false));
  EXPECT_EQ(RichTextToPlain("x" + rich), "x^2");
  EXPECT_EQ(NameWithUnits("Time", OoUnitsText("min")), "Time [min]");
  EXPECT_EQ(NameWithUnits("Time", OoUnitsText()), "Time");
  EXPECT_EQ(UnitsWithText(OoUnitsText("1"), " Note"), " [1] Note");
}

TEST(UnitsText, JoinedUnits) {
  const std::vector<OoUnitsText> units{OoUnitsText("g"), OoUnitsText(""), OoUnitsText("L")};
  EXPECT_EQ(NameWithJoinedUnits("Y", units), "Y [g,L]");
  EXPECT_EQ(NameWithJoinedUnits("Y", std::vector<OoUnitsText>{}), "Y");
  EXPECT_EQ(NameWithJoinedUnits("Y", std::vector<OoUnitsText>{OoUnitsText(""), OoUnitsText("")}), "Y");
  const std::vector<OoUnitsText> leadingEmpty{OoUnitsText("", true), OoUnitsText("kg")};
  const OoUnitsText joined = JoinUnits(leadingEmpty);
  EXPECT_EQ(joined.text, "kg");
  EXPECT_TRUE(joined.rich);  // the first entry's flag

  std::string list;
  AppendJoined(list, "");
  EXPECT_EQ(list, "");
  AppendJoined(list, "a");
  // An empty item adds nothing, not even a comma, so a, empty, b gives a,b.
  AppendJoined(list, "");
  AppendJoined(list, "b");
  EXPECT_EQ(list, "a,b");
}

TEST(Footnote, LineOnlyWhenEnabledAndUsed) {
  OoFootnote note("Value is estimated.", true, "", 1, 4711);
  EXPECT_EQ(note.GetLine(), (OoFootnoteLine{1, -1, ""}));
  note.SetMarkText("2");
  // Taking the mark from an enabled note leaves it used, and its line then carries 4711 and the
  // text instead of -1 and nothing.
  const OoUnitsText mark = note.TakeMark();
  EXPECT_EQ(mark, OoUnitsText("2"));
  EXPECT_TRUE(note.IsUsed());
  EXPECT_EQ(note.GetLine(), (OoFootnoteLine{1, 4711, " [2] Value is estimated."}));

  note.SetRich(true);
  EXPECT_EQ(note.GetLine().text, UnitsSuffix(OoUnitsText("2", true)) + " Value is estimated.");

  // Disabling hides the line again even though the mark was taken before.
  note.SetEnabled(false);
  EXPECT_EQ(note.TakeMark(), OoUnitsText());
  EXPECT_EQ(note.GetLine(), (OoFootnoteLine{1, -1, ""}));
}

TEST(JoinWithConjunction, Cases) {
  struct Case {
    std::vector<std::string> texts;
    std::string separator;
    std::string conjunction;
    // Puts a comma before the conjunction from three texts on; two texts get none, and without a
    // conjunction it changes nothing.
    bool serial;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ", ", "and", false, ""},
      {{"A"}, ", ", "and", true, "A"},
      {{"A", "B"}, ", ", "or", false, "A or B"},
      {{"A", "B"}, ", ", "or", true, "A or B"},
      {{"A", "B", "C"}, ", ", "and", false, "A, B and C"},
      {{"A", "B", "C"}, ", ", "and", true, "A, B, and C"},
      {{"A", "B", "C"}, " ; ", "and", true, "A, B, and C"},  // the conjunction forces ", "
      {{"A", "B", "C"}, " ", "", false, "A B C"},
      {{"A", "B", "C"}, "+", "", true, "A+B+C"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoinWithConjunction(c.texts, c.separator, c.conjunction, c.serial), c.expected) << c.expected;
}

TEST(JoinWithBar, JoinsWithBar) {
  // The old content shows that the result replaces the string rather than being appended to it.
  std::string out = "old";
  EXPECT_EQ(JoinWithBar(OoStringArray{"a", "b", "c"}, out), "a|b|c");
  EXPECT_EQ(out, "a|b|c");
}

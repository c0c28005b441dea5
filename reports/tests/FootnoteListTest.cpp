// The footnote list of a report: numbering by first reference, sorting and
// the printed lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/streams/OoFootnoteList.h"

TEST(OoFootnoteList, MarksFollowTheFirstReferenceAndCollectInMarkOrder) {
  OoFootnoteList notes;
  notes.AddNote(3, "Three.", true, "", 1, 33);
  notes.AddNote(0, "Zero.", true, "", 1, 30);
  notes.AddNote(2, "Two.", true, "", 5, 32);
  notes.AddNote(2, "Replaced?", true, "", 1, 99);  // the first definition wins
  EXPECT_EQ(notes.GetNoteCount(), 3u);

  notes.SetOutputMode(true, false);
  EXPECT_EQ(notes.GetMark(2), OoUnitsText("1"));
  EXPECT_EQ(notes.GetMark(3), OoUnitsText("2"));
  EXPECT_EQ(notes.GetMark(2), OoUnitsText("1"));  // asked again: same mark
  EXPECT_EQ(notes.GetMark(7), OoUnitsText());     // never added: empty, the counter stays
  EXPECT_EQ(notes.GetMark(0), OoUnitsText("3"));

  // Written again: the same order of reference numbers the same way.
  notes.SetOutputMode(true, false);
  EXPECT_EQ(notes.GetMark(2), OoUnitsText("1"));
  EXPECT_EQ(notes.GetMark(3), OoUnitsText("2"));
  std::vector<OoFootnoteLine> lines;
  EXPECT_EQ(notes.CollectNotes(lines), 2);
  const std::vector<OoFootnoteLine> expected{{5, 32, " [1] Two."}, {1, 33, " [2] Three."}};
  EXPECT_EQ(lines, expected);
  // The used flags are cleared: nothing more to collect.
  lines.clear();
  EXPECT_EQ(notes.CollectNotes(lines), 0);
  EXPECT_TRUE(lines.empty());
}

TEST(OoFootnoteList, DisabledNoteTakesANumberButPrintsNothing) {
  OoFootnoteList notes;
  notes.AddNote(1, "One.", true, "", 1, -1);
  notes.AddNote(2, "Two.", true, "", 1, -1);
  notes.SetOutputMode(true, false);
  notes.SetNoteEnabled(1, false);
  notes.SetNoteEnabled(9, false);  // ignored
  EXPECT_EQ(notes.GetMark(1), OoUnitsText());
  EXPECT_EQ(notes.GetMark(2), OoUnitsText("2"));  // the gap of the disabled note
  std::vector<OoFootnoteLine> lines;
  EXPECT_EQ(notes.CollectNotes(lines), 2);  // both were used
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, " [2] Two.");
}

TEST(OoFootnoteList, XmlOutputHasEmptyMarksAndNoLines) {
  OoFootnoteList notes;
  notes.AddNote(4, "Four.", true, "", 1, 12);
  notes.SetOutputMode(false, false);  // the XML stream
  EXPECT_EQ(notes.GetMark(4), OoUnitsText());
  std::vector<OoFootnoteLine> lines;
  EXPECT_EQ(notes.CollectNotes(lines), 1);
  EXPECT_TRUE(lines.empty());
}

TEST(OoFootnoteList, RichMarksAreUnderlinedSuperscripts) {
  OoFootnoteList notes;
  notes.AddNote(1, "One.", true, "", 1, 3);
  notes.SetOutputMode(true, true);
  EXPECT_EQ(notes.GetMark(1), OoUnitsText("1", true));
  std::vector<OoFootnoteLine> lines;
  notes.CollectNotes(lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, UnitsSuffix(OoUnitsText("1", true)) + " One.");
}

TEST(NumericAscending, MarksCompareAsNumbersAndEmptyMarksGoLast) {
  const OoFootnote two("a", true, "2", 1, -1);
  const OoFootnote ten("b", true, "10", 1, -1);
  const OoFootnote none("c", true, "", 1, -1);
  const NumericAscending before;
  EXPECT_TRUE(before(two, ten));  // 2 before 10, not as text
  EXPECT_FALSE(before(ten, two));
  EXPECT_TRUE(before(ten, none));
  EXPECT_FALSE(before(none, two));
  EXPECT_FALSE(before(none, none));
}

TEST(OoFootnoteList, CopiesAreIndependent) {
  OoFootnoteList notes;
  notes.AddNote(1, "One.", true, "", 1, -1);
  OoFootnoteList copy = notes;
  copy.SetOutputMode(true, false);
  EXPECT_EQ(copy.GetMark(1), OoUnitsText("1"));
  notes.SetOutputMode(true, false);
  std::vector<OoFootnoteLine> lines;
  EXPECT_EQ(notes.CollectNotes(lines), 0);
}

TEST(OoFootnoteList, ClearForgetsEveryNote) {
  OoFootnoteList notes;
  notes.AddNote(1, "One.", true, "", 1, 31);
  notes.SetOutputMode(true, false);
  EXPECT_EQ(notes.GetMark(1), OoUnitsText("1"));
  notes.Clear();
  EXPECT_EQ(notes.GetNoteCount(), 0u);
  EXPECT_EQ(notes.GetMark(1), OoUnitsText());
  notes.AddNote(1, "Again.", true, "", 1, 31);  // a key can be defined anew
  notes.SetOutputMode(true, false);
  EXPECT_EQ(notes.GetMark(1), OoUnitsText("1"));
}

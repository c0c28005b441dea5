/*
 * Checks a font description made of a face, a cell or character height, an escapement, style bits
 * and a tab expansion. One height is set and the other is derived through a process-wide metrics
 * hook, or reads 0 when no hook is installed. Tests that expect that 0 therefore install a null
 * hook first. The remaining cases cover equality, copying, the "face,height" text form and the
 * filling of an OoLogFont.
 */
#include "foundation/values/OoFontSpec.h"

#include "testsupport/process/ScopedFontMetricsHook.h"

#include <gtest/gtest.h>

namespace {

TEST(OoFontSpec, ConstructionSetsOneHeight) {
  const ScopedFontMetricsHook unmeasured{nullptr};
  const OoFontSpec system;
  EXPECT_EQ(system.GetFace(), "System");
  EXPECT_EQ(system.GetCharHeight(), 8);
  EXPECT_EQ(system.GetCellHeight(), 0);

  // The last argument chooses what the number means: true for a cell height, false for a character
  // height.
  const OoFontSpec cell("Arial", 14, true);
  EXPECT_EQ(cell.GetCellHeight(), 14);
  EXPECT_EQ(cell.GetCharHeight(), 0);
  const OoFontSpec chars("Arial", 11, false);
  EXPECT_EQ(chars.GetCellHeight(), 0);
  EXPECT_EQ(chars.GetCharHeight(), 11);
  EXPECT_EQ(chars.GetEscapement(), 0);
  EXPECT_EQ(chars.GetStyleBits(), 0);

  const OoFontSpec chosen = OoFontSpec::FromFontChoice({"Courier New", 12});
  EXPECT_EQ(chosen.GetFace(), "Courier New");
  EXPECT_EQ(chosen.GetCellHeight(), 12);
  EXPECT_EQ(chosen.GetCharHeight(), 0);
}

TEST(OoFontSpec, StyleBitsAreDrawingStateNotIdentity) {
  OoFontSpec bold("Arial", 10, false);
  // SetStyle takes an index, not a bit: 1 is bold, 4 underline, 5 superscript, 6 subscript, and 0
  // resets. An index without a style, such as 7, maps to no bits.
  bold.SetStyle(1, true);
  bold.SetStyle(4, true);
  EXPECT_EQ(bold.GetStyleBits(), OoFontSpec::kBold | OoFontSpec::kUnderline);

  // Copy construction drops the style bits while assignment carries them over. Equals ignores
  // them, so all three fonts compare equal.
  const OoFontSpec copied(bold);
  EXPECT_EQ(copied.GetStyleBits(), 0);
  // Declared first and assigned afterwards on purpose: initialising from bold in one statement
  // would call the copy constructor instead.
  OoFontSpec assigned;
  assigned = bold;
  EXPECT_TRUE(assigned.HasStyle(OoFontSpec::kBold));
  EXPECT_TRUE(copied.Equals(bold));
  EXPECT_TRUE(assigned.Equals(copied));

  bold.SetStyle(4, false);
  EXPECT_EQ(bold.GetStyleBits(), OoFontSpec::kBold);
  bold.SetStyle(2, true);
  bold.SetStyle(0, true);  // reset clears every bit
  EXPECT_EQ(bold.GetStyleBits(), 0);
  EXPECT_EQ(OoFontSpec::StyleBitOfIndex(6), OoFontSpec::kSubscript);
  EXPECT_EQ(OoFontSpec::StyleBitOfIndex(7), 0);
}

// Tab expansion behaves the opposite way to the style bits: copy construction takes it and
// assignment leaves it alone. Equals ignores it too.
TEST(OoFontSpec, TabExpansionStaysWithTheTargetOnAssignment) {
  OoFontSpec expanding("Arial", 10, false);
  expanding.SetTabExpansion(4);
  EXPECT_EQ(OoFontSpec().GetTabExpansion(), 0);
  EXPECT_EQ(OoFontSpec(expanding).GetTabExpansion(), 4);  // a copy takes it
  EXPECT_TRUE(expanding.Equals(OoFontSpec("Arial", 10, false)));

  OoFontSpec target;
  target = expanding;  // assignment keeps the target's 0 ...
  EXPECT_EQ(target.GetTabExpansion(), 0);
  EXPECT_EQ(target.GetFace(), "Arial");
  OoFontSpec plain("Times New Roman", 12, true);
  expanding = plain;  // ... and the target's 4
  EXPECT_EQ(expanding.GetTabExpansion(), 4);
  EXPECT_EQ(expanding.GetFace(), "Times New Roman");
}

TEST(OoFontSpec, HeightSettersClearTheOtherHeight) {
  // Without the null hook, the cleared height could come back as a measured value instead of 0.
  const ScopedFontMetricsHook unmeasured{nullptr};
  OoFontSpec font("Arial", 10, false);
  font.SetCellHeight(12);
  EXPECT_EQ(font.GetCellHeight(), 12);
  EXPECT_EQ(font.GetCharHeight(), 0);
  font.SetCharHeight(9);
  EXPECT_EQ(font.GetCellHeight(), 0);
  EXPECT_EQ(font.GetCharHeight(), 9);

  // The same number as a cell height and as a character height makes two different fonts.
  EXPECT_FALSE(font.Equals(OoFontSpec("Arial", 9, true)));
  EXPECT_FALSE(font.Equals(OoFontSpec("arial", 9, false)));  // faces compare exactly
  OoFontSpec turned("Arial", 9, false);
  // Unlike the style bits, the escapement is part of a font's identity.
  turned.SetEscapement(900);
  EXPECT_FALSE(font.Equals(turned));
}

TEST(OoFontSpec, TextForm) {
  const ScopedFontMetricsHook unmeasured{nullptr};
  // Either kind of height prints as a bare number: here 8 is a character height, and the 14 below
  // is a cell height.
  EXPECT_EQ(OoFontSpec().ToString(), "System,8");
  EXPECT_EQ(OoFontSpec("Times New Roman", 14, true).ToString(), "Times New Roman,14");

  struct Case {
    const char* text;
    bool ok;
    const char* face;
    int cell;
    int chars;
  };
  // The sign picks the height: a negative number is stored, sign included, as the character
  // height, and a positive one becomes the cell height. Text without a comma, a face or a number
  // is rejected and leaves the default font as it was.
  const Case cases[] = {
      {"Arial,-12", true, "Arial", 0, -12},
      {"Arial,12", true, "Arial", 12, 0},
      {"Courier New, 0", true, "Courier New", 0, 0},
      {"Arial", false, "System", 0, 8},
      {",10", false, "System", 0, 8},
      {"Arial,x", false, "System", 0, 8},
  };
  for (const Case& c : cases) {
    OoFontSpec font;
    EXPECT_EQ(font.FromString(c.text), c.ok) << c.text;
    EXPECT_EQ(font.GetFace(), c.face) << c.text;
    EXPECT_EQ(font.GetCellHeight(), c.cell) << c.text;
    EXPECT_EQ(font.GetCharHeight(), c.chars) << c.text;
  }
}

TEST(OoFontSpec, FillLogFont) {
  // Filled with leftovers and reused for each font below, so a field that FillLogFont failed to
  // overwrite would show up.
  OoLogFont logFont;
  logFont.faceName = "left over";
  logFont.orientation = 5;

  // "Arial,-12": a character height of 12, described as the height 12 taken
  // negative by the description's sign rule (minus -12 gives 12).
  OoFontSpec arial;
  ASSERT_TRUE(arial.FromString("Arial,-12"));
  EXPECT_EQ(arial.GetCharHeight(), -12);
  arial.FillLogFont(logFont);
  EXPECT_EQ(logFont.height, 12);
  EXPECT_EQ(logFont.weight, 400);
  EXPECT_FALSE(logFont.italic || logFont.underline || logFont.strikeOut);
  EXPECT_EQ(logFont.orientation, 0);
  EXPECT_EQ(logFont.faceName, "Arial");

  // Character height 12: -12; superscript -12 * 3 / 4 + 1 = -9 + 1 = -8.
  OoFontSpec small("Arial", 12, false);
  small.SetStyle(5, true);
  small.FillLogFont(logFont);
  EXPECT_EQ(logFont.height, -8);
  // Cell height 20 subscript: 20 * 3 / 4 + 1 = 16.
  OoFontSpec cell("Arial", 20, true);
  cell.SetStyle(6, true);
  cell.SetStyle(1, true);
  cell.SetStyle(2, true);
  cell.SetStyle(3, true);
  cell.SetStyle(4, true);
  cell.SetEscapement(900);
  cell.FillLogFont(logFont);
  EXPECT_EQ(logFont.height, 16);
  EXPECT_EQ(logFont.weight, 700);
  EXPECT_TRUE(logFont.italic && logFont.underline && logFont.strikeOut);
  EXPECT_EQ(logFont.escapement, 900);
  // The one escapement value is written to both angle fields.
  EXPECT_EQ(logFont.orientation, 900);

  // The face is cut to 31 bytes, never inside a character: 30 letters and a
  // two-byte "é" keep the 30 letters.
  const std::string letters(30, 'a');
  // The face is 33 bytes long, so the cut at 31 keeps one letter after the thirty.
  OoFontSpec(letters + "bcd", 10, true).FillLogFont(logFont);
  EXPECT_EQ(logFont.faceName, letters + "b");
  OoFontSpec(letters + "\xC3\xA9", 10, true).FillLogFont(logFont);
  EXPECT_EQ(logFont.faceName, letters);
}

}  // namespace

namespace {

// A face of ascent 1 and descent 0.25 per em, for one test.
class FakeMetricsScope {
 public:
  // Declared before the hook because members are destroyed in reverse order: the lambda writes to
  // this counter, so the counter has to outlive the hook.
  int calls = 0;

 private:
  ScopedFontMetricsHook m_hook{[this](const std::string&, std::uint16_t) {
    ++calls;
    return OoFontMetrics{1.0, 0.25};
  }};
};

// Em 10: cell 10 + round(2.5) = 13; em 15: 15 + round(3.75) = 19. Cell 25:
// char 25 / 1.25 = 20; cell 16: 12.8, truncated 12.
TEST(OoFontSpec, UnsetHeightsAreMeasuredOnceThroughTheHook) {
  const FakeMetricsScope metrics;
  const OoFontSpec chars("Any", 10, false);
  EXPECT_EQ(chars.GetCellHeight(), 13);
  EXPECT_EQ(chars.GetCellHeight(), 13);
  // The second GetCellHeight call reuses the first result and does not reach the hook again.
  EXPECT_EQ(metrics.calls, 1);
  EXPECT_EQ(OoFontSpec("Any", 15, false).GetCellHeight(), 19);
  // A negative character height is measured by its magnitude, so -15 gives the same 19 as 15.
  EXPECT_EQ(OoFontSpec("Any", -15, false).GetCellHeight(), 19);
  EXPECT_EQ(OoFontSpec("Any", 25, true).GetCharHeight(), 20);
  OoFontSpec cell("Any", 16, true);
  EXPECT_EQ(cell.GetCharHeight(), 12);
  // A new height or face is measured again; the set heights stay as set.
  cell.SetCellHeight(25);
  // Setting the cell height discards the derived 12, and 25 / 1.25 gives 20.
  EXPECT_EQ(cell.GetCharHeight(), 20);
  // Text and equality use the height that was set, not the derived 20, so a font that has been
  // measured still equals a fresh one.
  EXPECT_EQ(cell.ToString(), "Any,25");
  EXPECT_TRUE(cell.Equals(OoFontSpec("Any", 25, true)));
  // Neither height set: nothing to measure.
  OoFontSpec none("Any", 0, true);
  EXPECT_EQ(none.GetCharHeight(), 0);
  EXPECT_EQ(none.GetCellHeight(), 0);
}

TEST(OoFontSpec, WithoutAHookUnsetHeightsStayZero) {
  const ScopedFontMetricsHook unmeasured{nullptr};
  EXPECT_EQ(OoFontSpec("Arial", 14, false).GetCellHeight(), 0);
  EXPECT_EQ(OoFontSpec("Arial", 16, true).GetCharHeight(), 0);
}

}  // namespace

// Labels: font sizes, measuring (blank text, alignment, turned text),
// drawing with and without background, hovering, editing through the graph
// UI hook and the graph, and export.
#include "drawing/elements/OoLabel.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoStringExportStream.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using drawingtest::GraphicTestOwner;

// Every byte 100 wide and a line 200 high.
class LabelTest : public testing::Test {
 protected:
  OoRect MeasureOf(OoLabel& label) {
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200);
    return label.GetLabelText().Measure(*dc);
  }
  bool Logged(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
  // rfind with position 0 matches at the start of an entry, which lets a test rule out a kind of
  // call whatever its arguments.
  bool LoggedStart(const std::string& start) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  }

  // Contexts of one test add to the same log, so a test that draws again clears it first; an
  // earlier Fill would otherwise spoil a later check for none.
  std::vector<std::string> log;
  int deletions = 0;
};

TEST_F(LabelTest, FontsAreScaledFromTheirRecords) {
  // The heights worked out below start from 18, so with another height in the font records the
  // test stops here.
  ASSERT_EQ(GetTitleFont().GetCharHeight(), 18);
  ASSERT_EQ(GetLabelFont().GetCharHeight(), 18);
  // 18 × 300 / 16 = 337 in integers, × 1.4 = 471.8 → 471.
  OoLabel title({5500, 1000}, "T", 0, 1.4, kAlignCenter, 0, kAlignBottom, 0);
  EXPECT_EQ(title.GetLabelText().GetFont().GetCharHeight(), 471);
  EXPECT_EQ(title.GetLabelText().GetFont().GetFace(), GetTitleFont().GetFace());
  // The label font, size factor 0.9: int(337 × 0.9) = 303.
  OoLabel warning({5500, 1100}, "W", 0, 0.9, kAlignCenter, 13, kAlignTop, 1);
  EXPECT_EQ(warning.GetLabelText().GetFont().GetCharHeight(), 303);
  // The factor applies to the scaled record height, not to the current one: 337 × 2 = 674, where
  // 303 × 2 would give 606.
  warning.GetLabelText().SetSizeFactor(2.0);
  EXPECT_EQ(warning.GetLabelText().GetFont().GetCharHeight(), 674);
  // The argument form: top aligned, factor 1.
  OoLabel axis({5500, 9200}, "X", 900, 3, 7, 8, 1, kAlignCenter);
  EXPECT_EQ(axis.GetLabelText().GetVerticalAlign(), kAlignTop);
  EXPECT_EQ(axis.GetLabelText().GetRotation(), kLabelTurned90);
  // The arguments 7 and 8 are kept as given; an accepted edit passes such a pair on to the graph.
  EXPECT_EQ(axis.GetElementArgA(), 7);
  EXPECT_EQ(axis.GetElementArgB(), 8);
  EXPECT_EQ(axis.GetLabelText().GetFont().GetCharHeight(), 337);
  EXPECT_TRUE(axis.IsEditable());
}

TEST_F(LabelTest, RotationComesFromTheEscapement) {
  // Escapements count tenths of a degree. Of the values tried here only the two quarter turns are
  // recognised; 450, which is 45 degrees, falls back to upright.
  EXPECT_EQ(LabelRotationOfEscapement(900), kLabelTurned90);
  EXPECT_EQ(LabelRotationOfEscapement(2700), kLabelTurned270);
  EXPECT_EQ(LabelRotationOfEscapement(450), kLabelUpright);
  EXPECT_EQ(LabelRotationOfEscapement(0), kLabelUpright);
}

TEST_F(LabelTest, TextsAndNumbers) {
  OoLabel number({0, 0}, 2.5, 0, OoFormat(2, 0), 1.0, kAlignLeft, 10, kAlignTop);
  std::string expected;
  OoFormat(2, 0).FormatValue(2.5, expected);
  EXPECT_EQ(number.GetString(), expected);
  // A display text takes texts; a number replaces the value.
  OoLabel label({0, 0}, "value", 0, 1.0, kAlignLeft, 0, kAlignTop, 0);
  std::string shown = "shown";
  // The label keeps the pointer and both reads and writes the string through it, so the string has
  // to live as long as it is set.
  label.GetLabelText().SetDisplayText(&shown);
  EXPECT_EQ(label.GetString(), "shown");
  label.SetText(OoValue("edited"));
  EXPECT_EQ(shown, "edited");
  // The edit went to the display text alone and left the label's own value as it was. Once the
  // pointer is taken away, the next edit changes that value.
  EXPECT_EQ(label.GetLabelText().GetValue().ToString(), "value");
  label.GetLabelText().SetDisplayText(nullptr);
  label.SetText(OoValue("own"));
  EXPECT_EQ(label.GetString(), "own");
}

struct MeasureCase {
  const char* text;
  int escapement;
  int horizontal;
  int vertical;
  OoRect rect;
};

TEST_F(LabelTest, MeasuresFromTheAnchorByTheAlignment) {
  // Anchor (5000, 5000); each byte 100 × 200; turned text reports its
  // footprint (200 wide, 100 per byte high).
  const MeasureCase cases[] = {
      {"ABCD", 0, kAlignLeft, kAlignTop, {5000, 5000, 5400, 5200}},
      {"ABCD", 0, kAlignCenter, kAlignTop, {4800, 5000, 5200, 5200}},
      {"ABCD", 0, kAlignRight, kAlignTop, {4600, 5000, 5000, 5200}},
      {"ABCD", 0, kAlignCenter, kAlignBottom, {4800, 4800, 5200, 5000}},
      {"ABCD", 0, kAlignCenter, kAlignMiddle, {4800, 4900, 5200, 5100}},
      // Blank and empty texts measure as "XXXX".
      {"", 0, kAlignLeft, kAlignTop, {5000, 5000, 5400, 5200}},
      {"  \t", 0, kAlignLeft, kAlignTop, {5000, 5000, 5400, 5200}},
      // Turned right-aligned text extends upwards from the anchor.
      {"ABC", 900, kAlignRight, kAlignTop, {5000, 4700, 5200, 5000}},
      {"ABC", 2700, kAlignCenter, kAlignTop, {5000, 4850, 5200, 5150}},
      {"ABC", 900, kAlignLeft, kAlignBottom, {5000, 4700, 5200, 5000}},
  };
  // A turned text runs along the vertical axis, so the horizontal alignment moves it up or down:
  // three bytes are 300 high, centred 4850 to 5150. Its line height of 200 extends to the right
  // from x 5000 in these cases.
  for (const MeasureCase& c : cases) {
    OoLabel label({5000, 5000}, c.text, c.escapement, 1.0, c.horizontal, 0, c.vertical, 1);
    EXPECT_EQ(MeasureOf(label), c.rect) << "'" << c.text << "' " << c.escapement << " " << c.horizontal;
  }
}

TEST_F(LabelTest, DrawFillsTheGraphBackgroundExceptForElement14AndFiles) {
  GraphicTestOwner owner;  // white background
  OoLabel title({5000, 5000}, "AB", 0, 1.0, kAlignLeft, 0, kAlignTop, 0);
  title.SetGraph(&owner);
  title.SetColor(OoColor(0, 0, 255));
  {
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200);
    title.Draw(*dc);
  }
  // Draw measures the text and sets the bounds from it: 5000 to 5200 both ways, with 10 added on
  // each side. The fill covers the measured rectangle without that margin, in white, 16777215
  // being 0xFFFFFF.
  EXPECT_EQ(title.GetBounds(), (OoRect{4990, 4990, 5210, 5210}));
  EXPECT_TRUE(Logged("Fill (5000,5000,5200,5200) 16777215"));
  EXPECT_TRUE(Logged("DrawText AB (5000,5000) 0"));

  log.clear();
  OoLabel unnamed({5000, 5000}, "AB", 0, 1.0, kAlignLeft, OoLabel::kUnnamedElement, kAlignTop, 0);
  unnamed.SetGraph(&owner);
  {
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200);
    unnamed.Draw(*dc);
  }
  EXPECT_FALSE(LoggedStart("Fill"));
  EXPECT_TRUE(Logged("DrawText AB (5000,5000) 0"));

  log.clear();
  {
    // The same title as above, with its graph still set; only the context's kind differs, so that
    // is what stops the fill.
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200, kDrawingFile);
    title.Draw(*dc);
  }
  EXPECT_FALSE(LoggedStart("Fill"));

  // Without a graph the background is black.
  log.clear();
  OoLabel alone({5000, 5000}, "AB", 0, 1.0, kAlignLeft, 0, kAlignTop, 0);
  {
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200);
    alone.Draw(*dc);
  }
  EXPECT_TRUE(Logged("Fill (5000,5000,5200,5200) 0"));
}

TEST_F(LabelTest, HoverHighlightsAnEditableLabel) {
  testsupport::GraphUiRecorder ui;
  GraphicTestOwner owner;
  OoLabel label({5000, 5000}, "AB", 0, 1.0, kAlignLeft, 0, kAlignTop, 0);
  label.SetGraph(&owner);
  EXPECT_TRUE(label.OnHover({5000, 5000}));
  EXPECT_EQ(ui.cursors, std::vector<int>{kCursorText});
  EXPECT_TRUE(label.GetLabelText().IsHighlighted());
  // The highlight is shown by a repaint, so switching it on invalidates the label once and
  // EndHover does so a second time.
  EXPECT_EQ(owner.invalidated.size(), 1u);
  {
    auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 200);
    label.Draw(*dc);
  }
  // The highlight reaches 5 beyond the text on each side and takes the place of the background
  // fill.
  EXPECT_TRUE(Logged("Translucent (4995,4995,5205,5205)"));
  EXPECT_FALSE(LoggedStart("Fill"));
  label.EndHover();
  EXPECT_FALSE(label.GetLabelText().IsHighlighted());
  EXPECT_EQ(owner.invalidated.size(), 2u);

  OoLabel warning({5000, 5000}, "W", 0, 0.9, kAlignCenter, 13, kAlignTop, 1);
  warning.SetEditable(false);
  EXPECT_FALSE(warning.OnHover({5000, 5000}));
  OoMouseEvent event;
  event.kind = kMouseLeftDoubleClick;
  EXPECT_FALSE(warning.OnMouse(event));
  EXPECT_TRUE(ui.textEdits.empty());
}

TEST_F(LabelTest, AnAcceptedEditGoesToTheGraphAndTheLabel) {
  testsupport::GraphUiRecorder ui;
  GraphicTestOwner owner;
  drawingtest::WindowlessHolder holder;
  owner.holder = &holder;
  owner.defaultText = "Default";
  // These sizes apply to the contexts the owner creates, which the label uses to measure its new
  // text.
  owner.charWidth = 100;
  owner.charHeight = 200;
  OoLabel label({5000, 5000}, "Old", 0, 5, 1, 2, 1, kAlignLeft);
  label.SetGraph(&owner);
  // The recorder answers the editor from this queue, so the answer has to be there before the
  // click.
  ui.textAnswers.push_back(std::string("Longer"));
  OoMouseEvent event;
  event.kind = kMouseLeftDoubleClick;
  // One double click runs the whole path: the graph is asked for the default text, the editor gets
  // the old and the default text, and the answer goes both to the graph and into the label.
  EXPECT_TRUE(label.OnMouse(event));
  ASSERT_EQ(ui.textEdits.size(), 1u);
  EXPECT_EQ(ui.textEdits[0], (std::pair<std::string, std::string>{"Old", "Default"}));
  EXPECT_EQ(owner.defaultAsks, (std::vector<std::tuple<int, int, int>>{{5, 1, 2}}));
  EXPECT_EQ(owner.stored, (std::vector<std::tuple<int, std::string, int, int>>{{5, "Longer", 1, 2}}));
  EXPECT_EQ(label.GetString(), "Longer");
  // Measured again on a context of the graph: six bytes, top aligned.
  EXPECT_EQ(label.GetBounds(), (OoRect{4990, 4990, 5610, 5210}));
  EXPECT_EQ(holder.invalidations, 1);
}

TEST_F(LabelTest, ACancelledEditKeepsTheText) {
  testsupport::GraphUiRecorder ui;
  GraphicTestOwner owner;
  OoLabel label({5000, 5000}, "Old", 0, 1.0, kAlignLeft, 0, kAlignTop, 0);
  label.SetGraph(&owner);
  // Through the menu's one item, then cancelled.
  ui.menuAnswers.push_back(1001);
  OoMouseEvent event;
  event.kind = kMouseRightPress;
  EXPECT_TRUE(label.OnMouse(event));
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 1u);
  EXPECT_EQ(ui.menus[0][0].text, "&Edit Text");
  // The editor did open; with no text answer queued it counts as cancelled, so neither label nor
  // graph changes.
  EXPECT_EQ(ui.textEdits.size(), 1u);
  EXPECT_EQ(label.GetString(), "Old");
  EXPECT_TRUE(owner.stored.empty());
  // A dismissed menu opens no editor; a press is taken, a release not.
  EXPECT_TRUE(label.OnMouse(event));
  // The one menu answer is used up, so the second press finds the menu dismissed and the count
  // stays at 1.
  EXPECT_EQ(ui.textEdits.size(), 1u);
  event.kind = kMouseLeftPress;
  EXPECT_TRUE(label.OnMouse(event));
  event.kind = kMouseLeftRelease;
  EXPECT_FALSE(label.OnMouse(event));
}

TEST_F(LabelTest, ExportsALabelElementOfItsElementType) {
  GraphicTestOwner owner;
  OoLabel title({5500, 1000}, "T", 0, 1.4, kAlignCenter, 0, kAlignBottom, 0);
  title.SetGraph(&owner);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    title.Export(stream);
    // The type attribute is used up by its element; left in the stream it would show up on the
    // next one.
    EXPECT_TRUE(stream.GetAttributes().empty());
  }
  EXPECT_EQ(out.Text(), "<label type=\"title\">T</label>\r\n");
  EXPECT_EQ(title.GetInfoText(), "T");
  // Element 14 has no name: no type.
  OoLabel unnamed({0, 0}, "U", 0, 1.0, kAlignLeft, OoLabel::kUnnamedElement, kAlignTop, 0);
  unnamed.SetGraph(&owner);
  testsupport::MemoryOutput plain;
  {
    OoXmlStream stream(&plain.memory);
    unnamed.Export(stream);
  }
  EXPECT_EQ(plain.Text(), "<label>U</label>\r\n");
}

}  // namespace

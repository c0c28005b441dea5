/*
 * Checks that the drawing facade turns each request into the right calls on its back end, in the
 * right order. The fixture puts a recording back end into an OoDC, and each test makes a few calls
 * and compares the log of strings, or reads the font and alignment state back through BackEnd().
 * Later tests cover the order of pens in the 3D frames and the ownership of back ends, where
 * replacing one destroys it and a file back end writes its image as it goes.
 */
#include "drawing/dc/OoDC.h"

#include "drawing/tests/RecordingBackEnd.h"

#include "document/files/OoFileName.h"
#include "foundation/text/RichText.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::RecordingBackEnd;

class OoDCTest : public ::testing::Test {
 protected:
  void SetUp() override { dc.SetBackEnd(std::make_unique<RecordingBackEnd>(log, deletions)); }

  // The back end reports into log and deletions until it is destroyed, so both must stay declared
  // before dc, which owns it.
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
};

// Right and bottom are exclusive: a rectangle of 10 ends at 9. The fourth line returns to the
// start, so the corner at (0,0) is closed.
TEST_F(OoDCTest, RectOutlineLeavesOutTheRightAndBottomEdges) {
  dc.DrawRectOutline({0, 0, 10, 10});
  const std::vector<std::string> expected = {"MoveTo (0,0)", "LineTo (9,0)", "LineTo (9,9)", "LineTo (0,9)",
                                             "LineTo (0,0)"};
  EXPECT_EQ(log, expected);
}

TEST_F(OoDCTest, ForwardedShapes) {
  dc.DrawLine(1, 2, 3, 4);
  // The second argument is a size and not a corner: 10 + 5 = 15 and 20 + 6 = 26.
  dc.EllipseAt({10, 20}, {5, 6});
  dc.Rectangle({1, 1, 4, 4});
  dc.TextOut("A", {7, 8});
  const std::vector<std::string> expected = {"MoveTo (1,2)", "LineTo (3,4)", "Ellipse (10,20)(15,26)",
                                             "Rectangle (1,1)(4,4)", "TextOut A (7,8)"};
  EXPECT_EQ(log, expected);
}

// An equal font makes SetFont do nothing at all, so the italic bit is not copied either. To change
// only the style of the current font, callers need SetFontStyle or SetFontStyleBits.
TEST_F(OoDCTest, EqualFontSelectsNothing) {
  OoFontSpec arial("Arial", 12, false);
  dc.SetFont(arial);
  ASSERT_EQ(log, std::vector<std::string>{"SelectFont force"});
  log.clear();
  arial.SetStyle(kRichItalic, true);  // style bits are no part of equality
  dc.SetFont(arial);
  dc.SetFont(OoFontSpec("Arial", 12, false));
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(dc.BackEnd().GetFont().HasStyle(OoFontSpec::kItalic));
}

// The tab expansion belongs to the font held by the back end, and a new font must not overwrite
// it. The font passed here never had 4 set.
TEST_F(OoDCTest, SetFontCopiesStyleAndKeepsTheTabExpansion) {
  dc.SetTabExpansion(4);
  OoFontSpec bold("Arial", 14, false);
  bold.SetStyle(kRichBold, true);
  dc.SetFont(bold);
  const OoFontSpec& current = dc.BackEnd().GetFont();
  EXPECT_TRUE(current.HasStyle(OoFontSpec::kBold));
  EXPECT_EQ(current.GetFace(), "Arial");
  EXPECT_EQ(current.GetCharHeight(), 14);
  EXPECT_EQ(current.GetTabExpansion(), 4);
}

// These setters change the stored font or alignment without a SelectFont call. SetFontStyle
// switches one style on, while SetFontStyleBits replaces the whole set: the underline is gone
// after kBold is written.
TEST_F(OoDCTest, InPlaceSettersDoNotSelect) {
  dc.SetTextRotation(900);
  dc.SetFontSize(20);
  dc.SetFontStyle(kRichUnderline, true);
  dc.SetTextAlign(kAlignRight, kAlignBottom);
  EXPECT_TRUE(log.empty());
  const DCImp& imp = dc.BackEnd();
  EXPECT_EQ(imp.GetFont().GetEscapement(), 900);
  EXPECT_EQ(imp.GetFont().GetCharHeight(), 20);
  EXPECT_EQ(imp.GetFont().GetStyleBits(), OoFontSpec::kUnderline);
  EXPECT_EQ(imp.GetHorizontalAlign(), kAlignRight);
  EXPECT_EQ(imp.GetVerticalAlign(), kAlignBottom);
  dc.SetFontStyleBits(OoFontSpec::kBold);
  EXPECT_EQ(imp.GetFont().GetStyleBits(), OoFontSpec::kBold);
}

TEST(DCImpTest, Defaults) {
  std::vector<std::string> log;
  int deletions = 0;
  const RecordingBackEnd imp(log, deletions);
  EXPECT_EQ(imp.GetFont().GetFace(), "System");
  EXPECT_EQ(imp.GetFont().GetCharHeight(), 8);
  EXPECT_EQ(imp.GetHorizontalAlign(), kAlignCenter);
  EXPECT_EQ(imp.GetVerticalAlign(), kAlignMiddle);
}

// The frame's eight lines, the pen changing between them.
TEST_F(OoDCTest, Frame3DDrawsEightLinesInFourColours) {
  // The outer lines end at 10 - 1 = 9 and 8 - 1 = 7, the inner ones at 8 and 6. After "Pen 2" and
  // "Pen 4" there is no MoveTo: the lines go on from where the last one ended, so the calls cannot
  // be reordered. Red is the low byte of a colour, hence the plain pen numbers 1 to 4.
  dc.DrawFrame3D({0, 0, 10, 8}, OoColor(1, 0, 0), OoColor(2, 0, 0), OoColor(3, 0, 0), OoColor(4, 0, 0));
  const std::vector<std::string> expected = {
      "Pen 1", "MoveTo (0,7)", "LineTo (0,0)", "LineTo (9,0)", "Pen 2", "LineTo (9,7)", "LineTo (0,7)",
      "Pen 3", "MoveTo (1,5)", "LineTo (1,1)", "LineTo (8,1)", "Pen 4", "LineTo (8,6)", "LineTo (1,6)"};
  EXPECT_EQ(log, expected);
}

TEST_F(OoDCTest, FixedFramesTakeTheElementColours) {
  // Keeps only the pen changes and empties the log, so each frame is read by itself.
  const auto pens = [this] {
    std::vector<std::string> found;
    for (const std::string& call : log) {
      if (call.rfind("Pen ", 0) == 0) found.push_back(call);
    }
    log.clear();
    return found;
  };
  const auto pen = [](int element) { return "Pen " + std::to_string(UiElementColor(element).Value()); };
  const OoRect rect{0, 0, 20, 20};
  dc.DrawRaisedFrame(rect);
  EXPECT_EQ(pens(), (std::vector<std::string>{pen(1), pen(3), pen(0), pen(2)}));
  dc.DrawPressedFrame(rect);
  EXPECT_EQ(pens(), (std::vector<std::string>{pen(3), pen(0), pen(2), pen(1)}));
  dc.DrawSunkenFrame(rect);
  EXPECT_EQ(pens(), (std::vector<std::string>{pen(2), pen(0), pen(3), pen(1)}));

  // Bevel: white down to the half-way colour of white and button shadow.
  dc.DrawBevelFrame(rect);
  OoColor halfway(255, 255, 255);
  halfway.Average(UiElementColor(2));
  ASSERT_FALSE(log.empty());
  // The gradient entry has to be read before pens() is called, because that clears the log. The
  // bevel's lines use the same pens as the raised frame.
  EXPECT_EQ(log.front(), "Gradient (0,0)(20,20)" + std::to_string(OoColor(255, 255, 255).Value()) + " " +
                             std::to_string(halfway.Value()) + " down");
  EXPECT_EQ(pens(), (std::vector<std::string>{pen(1), pen(3), pen(0), pen(2)}));
}

TEST(OoDCBackEnd, ReplacingDeletesTheOldBackEndOnce) {
  std::vector<std::string> log;
  int deletions = 0;
  testsupport::TempConfigFolder folder("vq10-drawing");
  const std::filesystem::path first = std::filesystem::path(folder.Root().string()) / "first.png";
  {
    // The block makes dc's destructor part of the test: the first image is written when its back
    // end is replaced, the second only when dc goes out of scope. The recording back end is
    // counted once, at its replacement.
    OoDC dc;
    EXPECT_FALSE(dc.HasBackEnd());
    EXPECT_FALSE(dc.IsFileOrMetafile());
    dc.SetBackEnd(std::make_unique<RecordingBackEnd>(log, deletions));
    EXPECT_FALSE(dc.IsPrinting());
    dc.SetCairo(kDrawingFile, {10, 10}, OoFileName(first.string()));
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(dc.IsFileOrMetafile());
    // The second cairo back end replaces the first, which writes its file.
    dc.SetCairo(kDrawingFile, {10, 10}, OoFileName((first.parent_path() / "second.png").string()));
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(first.parent_path() / "second.png"));
  }
  EXPECT_EQ(deletions, 1);
  EXPECT_TRUE(std::filesystem::exists(first.parent_path() / "second.png"));
}

}  // namespace

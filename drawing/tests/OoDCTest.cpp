#include "drawing/OoDC.h"

#include "document/OoFileName.h"
#include "foundation/RichText.h"
#include "testsupport/TempConfigFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A back end that writes down the calls the facade makes of it.
class RecordingBackEnd : public DCImp {
 public:
  RecordingBackEnd(std::vector<std::string>& log, int& deletions)
      : DCImp(kDrawingMemory), m_log(log), m_deletions(deletions) {}
  ~RecordingBackEnd() override { ++m_deletions; }

  OoDeviceContext* GetHandle() const override { return nullptr; }
  void Finish() override { Log("Finish"); }
  OoPixelRows GetPixels() override { return {}; }
  void MoveTo(int x, int y) override { Log("MoveTo " + Point(x, y)); }
  void LineTo(int x, int y) override { Log("LineTo " + Point(x, y)); }
  void Rectangle(int l, int t, int r, int b) override { Log("Rectangle " + Point(l, t) + Point(r, b)); }
  void FocusRect(const OoRect&) override { Log("FocusRect"); }
  bool Ellipse(int l, int t, int r, int b) override {
    Log("Ellipse " + Point(l, t) + Point(r, b));
    return true;
  }
  bool PieByPoints(int, int, int, int, int, int, int, int) override { return true; }
  bool PieByAngles(int, int, int, int, double, double) override { return true; }
  bool Arc(int, int, int, int, int, int, int, int) override { return true; }
  bool Chord(int, int, int, int, double, double) override { return true; }
  bool Polygon(std::span<const OoPoint>) override { return true; }
  bool BeginPath() override { return true; }
  bool EndPath() override { return true; }
  bool StrokePath() override { return true; }
  bool FillPath() override { return true; }
  bool StrokeAndFillPath() override { return true; }
  int DottedLine(int, int, int, int) override { return 0; }
  void PlayMetafile(const OoMetafilePicture&, const OoRect&) override {}
  bool Polyline(std::span<const OoPoint>) override { return true; }
  bool PolyPolygon(std::span<const OoPoint>, std::span<const int>) override { return true; }
  void SelectFont(bool force) override { Log(force ? "SelectFont force" : "SelectFont"); }
  OoColor SetTextColor(OoColor color) override { return color; }
  void SetPenColor(OoColor color) override { Log("Pen " + std::to_string(color.Value())); }
  void SetBrushColor(OoColor) override {}
  OoColor SetBkColor(OoColor color) override { return color; }
  int SetPenWidth(int width) override { return width; }
  int SetPenStyle(int style) override { return style; }
  int SetRop(int code) override { return code; }
  void SetMapMode(int) override {}
  void SetWindow(const OoRect&) override {}
  OoRect GetWindow() const override { return {}; }
  void SetViewport(const OoRect&) override {}
  OoRect GetViewport() const override { return {}; }
  double GetScaleRatio() const override { return 1.0; }
  void FillRect(const OoRect&, OoColor) override {}
  void GradientRect(const OoRect& r, OoColor c1, OoColor c2, bool horizontal) override {
    Log("Gradient " + Point(r.left, r.top) + Point(r.right, r.bottom) + std::to_string(c1.Value()) + " " +
        std::to_string(c2.Value()) + (horizontal ? " across" : " down"));
  }
  void GradientPolygon(std::span<const OoPoint>, std::span<const OoColor>) override {}
  void InvertRect(const OoRect&) override {}
  void TranslucentRect(const OoRect&) override {}
  int IntersectClipRect(const OoRect&) override { return 0; }
  OoSize GetTextExtent(const std::string&) override { return {}; }
  OoSize GetRichTextExtent(const std::string&) override { return {}; }
  void DrawRichText(const std::string&, const OoRect&) override {}
  void TextOut(const std::string& text, const OoPoint& p) override { Log("TextOut " + text + " " + Point(p.x, p.y)); }
  int DrawText(const std::string&, const OoRect&, bool) override { return 0; }
  OoRect DrawTextCalcRect(const std::string&, const OoRect& rect) override { return rect; }

 private:
  static std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
  void Log(const std::string& call) { m_log.push_back(call); }

  std::vector<std::string>& m_log;
  int& m_deletions;
};

class OoDCTest : public ::testing::Test {
 protected:
  void SetUp() override { dc.SetBackEnd(std::make_unique<RecordingBackEnd>(log, deletions)); }

  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
};

TEST_F(OoDCTest, RectOutlineLeavesOutTheRightAndBottomEdges) {
  dc.DrawRectOutline({0, 0, 10, 10});
  const std::vector<std::string> expected = {"MoveTo (0,0)", "LineTo (9,0)", "LineTo (9,9)", "LineTo (0,9)",
                                             "LineTo (0,0)"};
  EXPECT_EQ(log, expected);
}

TEST_F(OoDCTest, ForwardedShapes) {
  dc.DrawLine(1, 2, 3, 4);
  dc.EllipseAt({10, 20}, {5, 6});
  dc.Rectangle({1, 1, 4, 4});
  dc.TextOut("A", {7, 8});
  const std::vector<std::string> expected = {"MoveTo (1,2)", "LineTo (3,4)", "Ellipse (10,20)(15,26)",
                                             "Rectangle (1,1)(4,4)", "TextOut A (7,8)"};
  EXPECT_EQ(log, expected);
}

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
  dc.DrawFrame3D({0, 0, 10, 8}, OoColor(1, 0, 0), OoColor(2, 0, 0), OoColor(3, 0, 0), OoColor(4, 0, 0));
  const std::vector<std::string> expected = {
      "Pen 1", "MoveTo (0,7)", "LineTo (0,0)", "LineTo (9,0)", "Pen 2", "LineTo (9,7)", "LineTo (0,7)",
      "Pen 3", "MoveTo (1,5)", "LineTo (1,1)", "LineTo (8,1)", "Pen 4", "LineTo (8,6)", "LineTo (1,6)"};
  EXPECT_EQ(log, expected);
}

TEST_F(OoDCTest, FixedFramesTakeTheElementColours) {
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

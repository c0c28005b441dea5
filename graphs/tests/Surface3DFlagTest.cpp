// The flags of a 3D surface graph: their box, hit area, pole repaint and the
// delete command through a fake graph UI hook.
#include "drawing/dc/OoDC.h"
#include "factors/filters/OoFormatFilter.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/surface3d/OoSurfaceProjector.h"
#include "graphs/surface3d/TFlag3D.h"
#include "graphs/surface3d/TLabel3D.h"
#include "preferences/groups/OoFontPrefs.h"
#include "testsupport/ScopedDisplayMetrics.h"
#include "graphs/tests/GraphTestSupport.h"
#include "testsupport/GraphUiRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A graph that projects a point (x, y, z) in factor units to (1000 x, 1000 (10 - z)).
class FakeSurfaceGraph : public graphtest::PlainGraph, public OoSurfaceProjector {
 public:
  explicit FakeSurfaceGraph(std::shared_ptr<OoModelGraphData> data) : PlainGraph(nullptr, std::move(data)) {}
  // Unlike ProjectDataPoint this one uses y and lets z increase the result; the flag places
  // expected below follow ProjectDataPoint.
  OoPoint ProjectPoint(double x, double y, double z, double) const override {
    return OoPoint{static_cast<int>(1000 * x), static_cast<int>(1000 * (y + z))};
  }
  // Ignores y and turns z round, as screen y grows downwards: z = 2 gives 8000 and z = 3 gives
  // 7000.
  OoPoint ProjectDataPoint(double x, double, double z, double, double) const override {
    return OoPoint{static_cast<int>(1000 * x), static_cast<int>(1000 * (10 - z))};
  }
  void RebuildFlags() override { ++rebuilds; }
  // Stores the area without repainting, so a test can compare the areas and their order.
  void InvalidateArea(const OoRect& area) override { invalidated.push_back(area); }
  int rebuilds = 0;
  std::vector<OoRect> invalidated;
};

// An empty text.
class BlankFilter : public OoFormatFilter {
 public:
  // Whatever the value, the text has no extent, which leaves the flag's margins as the whole box.
  std::string FormatValue(double) const override { return ""; }
};

// A DC with its recorder. The log and the counter stand before the DC because members are
// destroyed in reverse order and the back end refers to both.
struct Drawn {
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  explicit Drawn(int charWidth) {
    auto back = std::make_unique<drawingtest::RecordingBackEnd>(log, deletions);
    // The text measures are set while the pointer is still held here; after the move below it is
    // null.
    back->charWidth = charWidth;
    back->charHeight = 200;
    dc.SetBackEnd(std::move(back));
  }
};

TEST(TFlag3DTest, AnEmptyTextHasTheMarginBox) {
  FakeSurfaceGraph graph(nullptr);
  TFlag3D flag(MakeSharedFlagInfo());
  flag.SetGraph(&graph);
  flag.SetPoint(5.0, 0.0, 2.0, 1.0);
  flag.SetValue(1.0, OoRef<OoFilter>(new BlankFilter));
  Drawn drawn(100);
  flag.Draw(drawn.dc);
  // Top = (5000, 1000 * (10 - 1.15)) = (5000, 8850); base (5000, 8000).
  EXPECT_EQ(flag.GetBounds(), (OoRect{4960, 8830, 5000, 8850}));
  // The pole comes first in the log, from the base up to the flag's top. The box leaves 40 by 20
  // units of margin, and the empty text adds no height although a character is 200 high.
  EXPECT_EQ(drawn.log[0], "MoveTo (5000,8000)");
  EXPECT_EQ(drawn.log[1], "LineTo (5000,8850)");
}

TEST(TFlag3DTest, BoxAroundTheValueAndTextPlace) {
  FakeSurfaceGraph graph(nullptr);
  TFlag3D flag(MakeSharedFlagInfo());
  flag.SetGraph(&graph);
  flag.SetPoint(5.0, 0.0, 2.0, 1.0);
  // Two fixed decimals make four characters, \"1.50\". The value differs from the one in the test
  // before, yet the top stays at 8850: it follows the point, not the value.
  flag.SetValue(1.5, MakeFormatFilter(OoFormat(2, OoFormat::kFixed)));
  Drawn drawn(100);
  flag.Draw(drawn.dc);
  // "1.50": 400 wide, 200 high; box (5000 - 440, 8850 - 220) to (5000, 8850);
  // text half the margins inside, at (4580, 8640).
  EXPECT_EQ(flag.GetBounds(), (OoRect{4560, 8630, 5000, 8850}));
  // Searched for anywhere in the log, so drawing calls may be added around the text without
  // breaking the test.
  EXPECT_NE(std::find(drawn.log.begin(), drawn.log.end(), "TextOut 1.50 (4580,8640)"), drawn.log.end());
}

TEST(TFlag3DTest, ContainsUpTo200UnitsOutside) {
  TFlag3D flag(MakeSharedFlagInfo());
  // The bounds are set directly, so no drawing or graph is needed. The near edges count and the
  // far ones do not: 1000 - 200 = 800 is inside, while 2000 + 200 = 2200 and 1500 + 200 = 1700 are
  // outside.
  flag.SetBounds(OoRect{1000, 1000, 2000, 1500});
  EXPECT_TRUE(flag.Contains({800, 1200}));
  EXPECT_FALSE(flag.Contains({799, 1200}));
  EXPECT_TRUE(flag.Contains({2199, 1200}));
  EXPECT_FALSE(flag.Contains({2200, 1200}));
  EXPECT_TRUE(flag.Contains({1500, 800}));
  EXPECT_FALSE(flag.Contains({1500, 1700}));
}

TEST(TFlag3DTest, WithoutASurfaceGraphEverythingIsAtTheOrigin) {
  // This graph is no OoSurfaceProjector, so the flag has nothing to project with and must fall
  // back to (0, 0) instead of failing.
  graphtest::PlainGraph graph(nullptr);
  TFlag3D flag(MakeSharedFlagInfo());
  flag.SetGraph(&graph);
  flag.SetPoint(5.0, 0.0, 2.0, 1.0);
  EXPECT_EQ(flag.TopPoint(), (OoPoint{0, 0}));
  EXPECT_EQ(flag.BasePoint(), (OoPoint{0, 0}));
}

TEST(TFlag3DTest, InvalidateCoversBoxAndPole) {
  FakeSurfaceGraph graph(nullptr);
  TFlag3D flag(MakeSharedFlagInfo());
  flag.SetGraph(&graph);
  flag.SetPoint(3.0, 0.0, 2.0, 1.0);
  // The right edge is put at 3000, the projected x of the point, as drawing would place it. The
  // pole then has no width of its own, and the 50 units on both sides give its area a width of
  // 100.
  flag.SetBounds(OoRect{2000, 1000, 3000, 1200});
  EXPECT_TRUE(flag.Invalidate());
  ASSERT_EQ(graph.invalidated.size(), 2u);
  EXPECT_EQ(graph.invalidated[0], (OoRect{1950, 950, 3050, 1250}));
  // Between (right, top) = (3000, 1000) and the base (3000, 8000), widened by 50.
  EXPECT_EQ(graph.invalidated[1], (OoRect{2950, 950, 3050, 8050}));
}

TEST(TFlag3DTest, DeleteFlagThroughItsMenu) {
  auto data = std::make_shared<OoModelGraphData>(nullptr);
  auto record = MakeSharedFlagInfo();
  // The same record is shared by the model's list and the flag, so deleting the flag has an entry
  // to take out of the model as well.
  data->GetWritableFlags().push_back(record);
  FakeSurfaceGraph graph(data);
  auto flag = std::make_shared<TFlag3D>(record);
  graph.AddGraphic(flag, false);
  const std::size_t before = graph.GetGraphics().size();
  testsupport::GraphUiRecorder ui;
  // Answers are queued before the press because the menu is answered inside OnMouse. An answer of
  // 0 chooses no command: the press is taken, but the flag stays.
  ui.menuAnswers.push_back(0);
  OoMouseEvent event;
  event.kind = kMouseRightPress;
  EXPECT_TRUE(flag->OnMouse(event));
  ASSERT_EQ(ui.menus.size(), 1u);
  ASSERT_EQ(ui.menus[0].size(), 1u);
  EXPECT_EQ(ui.menus[0][0].text, "&Delete Flag");
  EXPECT_EQ(ui.menus[0][0].id, 1001);
  EXPECT_EQ(graph.GetGraphics().size(), before);

  ui.menuAnswers.push_back(1001);
  // The raw pointer is for this one call. The handler drops the graph's reference, the last one
  // outside the handler, so the flag must stay alive until OnMouse returns, and raw must not be
  // used afterwards.
  TFlag3D* raw = flag.get();
  flag.reset();  // the graph holds the only reference now
  event.kind = kMouseRightPress;
  EXPECT_TRUE(raw->OnMouse(event));
  EXPECT_EQ(graph.GetGraphics().size(), before - 1);
  EXPECT_TRUE(data->GetFlags().empty());
  // One rebuild after two presses: the menu left without a choice caused none.
  EXPECT_EQ(graph.rebuilds, 1);

  // Through the graph's own routing: the flag under the pointer takes the
  // right press and leaves the list inside its handler.
  auto second = std::make_shared<TFlag3D>(MakeSharedFlagInfo());
  // The graph finds its target by position, so this flag needs bounds around (3100, 3100). Its
  // record was never put into the model's list, and the graphic must still go.
  second->SetBounds(OoRect{3000, 3000, 3400, 3200});
  graph.AddGraphic(second, false);
  second.reset();
  ui.menuAnswers.push_back(1001);
  event.point = OoPoint{3100, 3100};
  EXPECT_TRUE(graph.OnMouseEvent(event));
  EXPECT_EQ(graph.GetGraphics().size(), before - 1);

  // A left press is not the flag's, so it reports the event as not taken.
  event.kind = kMouseLeftPress;
  TFlag3D other(MakeSharedFlagInfo());
  EXPECT_FALSE(other.OnMouse(event));
}

// ------------------------------------------------------------------ axis titles

// Writes down the fills, and the graph text the label stores.
class FillLog : public drawingtest::RecordingBackEnd {
 public:
  FillLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  // The left edge is enough to tell the calls apart: 1000 for the plain fill, 995 for the
  // highlight, which reaches 5 units further out.
  void FillRect(const OoRect& r, OoColor) override { m_calls.push_back("Fill " + std::to_string(r.left)); }
  void TranslucentRect(const OoRect& r) override { m_calls.push_back("Translucent " + std::to_string(r.left)); }

 private:
  std::vector<std::string>& m_calls;
};

class TextGraph : public FakeSurfaceGraph {
 public:
  TextGraph() : FakeSurfaceGraph(nullptr) {}
  std::string GetTextElementName(int element) const override { return "element " + std::to_string(element); }
  // Keeps the element and its text and drops the two trailing numbers, which the tests do not
  // compare.
  void SetElementText(int element, const std::string& text, int, int) override { stored.emplace_back(element, text); }
  std::vector<std::pair<int, std::string>> stored;
};

TEST(TLabel3DTest, FontIsLabelFontEnlarged) {
  OoDisplayMetrics metrics;
  metrics.workArea = OoRect{0, 0, 1920, 1000};
  // Must be in force before the label is made, as the font height is checked without any later
  // call that could resize it. A work area 1000 high gives the factor 10, so a font height of 12
  // would become 12 * 10 * 1.6 = 192.
  testsupport::ScopedDisplayMetrics display(metrics);
  const TLabel3D label("X1", 0, 3);
  // h * (10000 div 1000) * 1.6, truncated.
  EXPECT_EQ(label.GetLabelText().GetFont().GetCharHeight(), static_cast<int>(GetLabelFont().GetCharHeight() * 16));
  EXPECT_EQ(label.GetLabelText().GetHorizontalAlign(), 1);
  EXPECT_EQ(label.GetLabelText().GetVerticalAlign(), 4);
  EXPECT_EQ(label.GetLabelText().GetTextElement(), 3);
}

TEST(TLabel3DTest, HighlightAndBackgroundByTarget) {
  struct Case {
    bool highlighted;
    int kind;
    const char* expected;  // the fill call, empty for none
  } cases[] = {
      {false, kDrawingMemory, "Fill 1000"},
      {false, kDrawingFile, ""},
      {true, kDrawingMemory, "Translucent 995"},
      {true, kDrawingFile, "Translucent 995"},
  };
  for (const Case& c : cases) {
    TLabel3D label("Title", 0, 3);
    // With these alignments the text starts at the anchor and runs right and down, so its left
    // edge is 1000.
    label.SetPlacement({1000, 2000}, 1, 4, 0);
    label.GetLabelText().SetHighlighted(c.highlighted);
    std::vector<std::string> log;
    int deletions = 0;
    auto back = std::make_unique<FillLog>(log, deletions);
    back->charWidth = 100;
    back->charHeight = 200;
    back->SetKind(c.kind);
    OoDC dc;
    dc.SetBackEnd(std::move(back));
    label.Draw(dc);
    // Stays empty when no fill was logged, which is what an unhighlighted label drawn to a file
    // must give; the highlight is drawn for both targets.
    std::string fill;
    for (const std::string& line : log)
      if (line.rfind("Fill", 0) == 0 || line.rfind("Translucent", 0) == 0) fill = line;
    EXPECT_EQ(fill, c.expected) << c.highlighted << " " << c.kind;
    // "Title": 500 by 200 from (1000, 2000), widened by 10.
    EXPECT_EQ(label.GetBounds(), (OoRect{990, 1990, 1510, 2210}));
  }
}

TEST(TLabel3DTest, HoverEditAndCancel) {
  TextGraph graph;
  auto label = std::make_shared<TLabel3D>("Old", 0, 5);
  graph.AddGraphic(label, false);
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(label->OnHover({0, 0}));
  EXPECT_EQ(ui.cursors.back(), 6);
  EXPECT_TRUE(label->GetLabelText().IsHighlighted());
  label->EndHover();
  EXPECT_FALSE(label->GetLabelText().IsHighlighted());

  // An empty optional stands for a cancelled text dialog: the double click is taken, but the label
  // keeps its text and the graph is told nothing.
  ui.textAnswers.push_back(std::nullopt);
  OoMouseEvent event;
  event.kind = kMouseLeftDoubleClick;
  EXPECT_TRUE(label->OnMouse(event));
  EXPECT_EQ(label->GetLabelText().GetString(), "Old");
  EXPECT_TRUE(graph.stored.empty());

  // The right press uses two answers in turn, first the menu command and then the text. The double
  // click above went to the dialog without a menu.
  ui.menuAnswers.push_back(1001);
  ui.textAnswers.push_back(std::string("New"));
  event.kind = kMouseRightPress;
  EXPECT_TRUE(label->OnMouse(event));
  ASSERT_EQ(ui.menus.back().size(), 1u);
  EXPECT_EQ(ui.menus.back()[0].text, "&Edit Text");
  EXPECT_EQ(label->GetLabelText().GetString(), "New");
  ASSERT_EQ(graph.stored.size(), 1u);
  // The new text reaches the graph under element 5, the number given to the label's constructor.
  EXPECT_EQ(graph.stored[0], (std::pair<int, std::string>{5, "New"}));

  event.kind = kMouseLeftPress;
  EXPECT_TRUE(label->OnMouse(event));
  // The label takes the press itself but leaves the drag that follows to others.
  event.kind = kMouseDragMove;
  EXPECT_FALSE(label->OnMouse(event));
}

}  // namespace

// The bar set in both forms, the category scale and the desirability bar
// graph: the geometry of the bars, what they draw and how they take the
// mouse, and the graph drawn into a PNG.
#include "graphs/optimization/OoBarGraph.h"

#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/scales/TScale.h"
#include "drawing/tests/GraphicTestOwner.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/MissingValues.h"
#include "graphs/optimization/OoBars.h"
#include "graphs/optimization/OoCategoryScale.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/terms/ModelSelector.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoColorPrefs.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

OoFloatArray Values(std::initializer_list<double> values) {
  OoFloatArray array;
  for (double v : values) array.push_back(v);
  return array;
}

OoSortableArray<bool> Flags(std::initializer_list<bool> flags) {
  OoSortableArray<bool> array;
  for (bool f : flags) array.push_back(f);
  return array;
}

OoStringArray Labels(std::initializer_list<const char*> texts) {
  OoStringArray array;
  for (const char* t : texts) array.push_back(t);
  return array;
}

OoColor Pref(std::size_t id) { return GetColorPrefs().GetColor(id); }

// The default plot area (2000, 1000) to (9040, 8040).
constexpr OoRect kPlot{2000, 1000, 9040, 8040};

// Four criteria and the combined value: pitch 7040 / (5 + 2) = 1005.
OoBars DesirabilityBars(const OoFloatArray& values) {
  return OoBars(values, Flags({true, true, false, true, true}), Flags({true, false, false, false, false}), kPlot, 5,
                1005, 0);
}

std::vector<std::string> Starting(const std::vector<std::string>& log, const std::string& head) {
  std::vector<std::string> out;
  for (const auto& line : log) {
    if (line.rfind(head, 0) == 0) out.push_back(line);
  }
  return out;
}

TEST(OoBars, DesirabilityGeometry) {
  const OoBars bars = DesirabilityBars(Values({0.5, 0.0, 1.0, 0.25, 0.3}));
  // (left + 0, top + 1005, right - 0, bottom - 1005).
  EXPECT_EQ(bars.GetInner(), (OoRect{2000, 2005, 9040, 7035}));
  // top = 2005 + 1005 / 4 = 2256; bottom = top + 1005 / 2 = 2758;
  // right = 2000 + 7040 * 0.5 = 5520.
  EXPECT_EQ(bars.GetBarRect(0), (OoRect{2000, 2256, 5520, 2758}));
  // A value of 0 still gives a bar one unit wide.
  EXPECT_EQ(bars.GetBarRect(1), (OoRect{2000, 3261, 2001, 3763}));
  EXPECT_EQ(bars.GetBarRect(2), (OoRect{2000, 4266, 9040, 4768}));
  // 7040 * 0.25 = 1760.
  EXPECT_EQ(bars.GetBarRect(3), (OoRect{2000, 5271, 3760, 5773}));
}

TEST(OoBars, DesirabilityColours) {
  const OoBars bars = DesirabilityBars(Values({0.5, 0.5, 0.5, 0.5, 0.5}));
  EXPECT_EQ(bars.GetBarColor(0), Pref(OoColorPrefs::kHighlightedPointColor));    // active, goal set
  EXPECT_EQ(bars.GetBarColor(1), Pref(OoColorPrefs::kHighlightedLineColor));     // active, no goal
  EXPECT_EQ(bars.GetBarColor(2), Pref(OoColorPrefs::kOutsideConstraintsColor));  // inactive
  EXPECT_EQ(bars.GetBackgroundColor(), Pref(OoColorPrefs::kBarGraphBackgroundColor));
}

TEST(OoBars, DesirabilityDrawingStopsAtAMissingValue) {
  OoBars bars = DesirabilityBars(Values({0.5, 0.0, kMissingValue, 0.25, 0.3}));
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  bars.Draw(*dc);
  const std::string panel = "Fill (2000,2005,9040,7035) " + std::to_string(bars.GetBackgroundColor().Value());
  const std::vector<std::string> fills = Starting(log, "Fill");
  const std::vector<std::string> expected = {
      panel, "Fill (2000,2256,5520,2758) " + std::to_string(bars.GetBarColor(0).Value()),
      "Fill (2000,3261,2001,3763) " + std::to_string(bars.GetBarColor(1).Value())};
  EXPECT_EQ(fills, expected);
  // Grid lines at 2000 + 7040 * k / 4.
  EXPECT_EQ(Starting(log, "MoveTo"),
            (std::vector<std::string>{"MoveTo (3760,2005)", "MoveTo (5520,2005)", "MoveTo (7280,2005)"}));
  // The values beside the bars, 100 right of their ends, at their middles.
  const std::vector<std::string> texts = Starting(log, "TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "TextOut 0.5 (5620,2507)");
  EXPECT_EQ(texts[1], "TextOut 0 (2101,3512)");
}

TEST(OoBars, LeftPressOnDesirabilityBarsDoesNothing) {
  OoBars bars = DesirabilityBars(Values({0.5, 0.5, 0.5, 0.5, 0.5}));
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {3000, 2500};
  ASSERT_TRUE(bars.Contains(press.point));
  EXPECT_FALSE(bars.OnMouse(press));
  EXPECT_TRUE(bars.GetSelected()[0]);
}

// Five effects over the plot area, offset 300, pitch 400.
OoBars ParetoBars(const OoSortableArray<bool>& inModel) {
  return OoBars(Values({1.0, 0.8, 0.5, 0.3, 0.1}), Labels({"A", "C", "AC", "D", "AD"}), inModel,
                Flags({true, false, true, false, true}), kPlot, 5, 400, nullptr, 300, 21.625);
}

TEST(OoBars, ParetoGeometryAndColours) {
  const OoBars bars = ParetoBars(Flags({false, false, false, false, false}));
  EXPECT_EQ(bars.GetInner(), (OoRect{2000, 1300, 9040, 7740}));
  // step = (9040 - 600 - 2000) / 4 = 1610; x = 2 * 1610 + 2000 + 300 - 100
  // = 5420; top = 0.5 * 6440 + 1300 = 4520, the middle of the inner height.
  EXPECT_EQ(bars.GetBarRect(2), (OoRect{5420, 4520, 5620, 7740}));
  EXPECT_EQ(bars.GetBarRect(0), (OoRect{2200, 1300, 2400, 7740}));
  EXPECT_EQ(bars.GetBarColor(0), Pref(OoColorPrefs::kPositiveEffectColor));
  EXPECT_EQ(bars.GetBarColor(1), Pref(OoColorPrefs::kNegativeEffectColor));
  EXPECT_EQ(bars.GetHighlightColor(), Pref(OoColorPrefs::kTermInModelColor));
  EXPECT_EQ(bars.BarAt({5500, 6000}), 2);
  EXPECT_EQ(bars.BarAt({5500, 4000}), -1);  // above the bar
  EXPECT_EQ(bars.GetBarRect(7), (OoRect{-1, -1, -1, -1}));
}

TEST(OoBars, ParetoLabelsStayInsideTheGraphic) {
  OoBars bars = ParetoBars(Flags({true, false, true, false, true}));
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 100);
  bars.Draw(*dc);
  // Labels 100 a byte. Bar 0 at 2200..2400, centre 2300: 2300 - 100 >= 2000,
  // centred, half its width (100) above its top 1300. Bar 2: centre 5520,
  // top 4520. Bar 4 at 4 * 1610 + 2200 = 8640..8840, centre 8740, top
  // 0.9 * 6440 + 1300 = 7096: 8740 + 200 <= 9040, centred.
  const std::vector<std::string> texts = Starting(log, "TextOut");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "TextOut A (2300,1200)");
  EXPECT_EQ(texts[1], "TextOut AC (5520,4420)");
  EXPECT_EQ(texts[2], "TextOut AD (8740,6996)");
  // The term-in-model marks: a quarter of 200 in at the sides, min(50, h / 4)
  // at top and bottom.
  const std::string mark = "Fill (5470,4570,5570,7690) " + std::to_string(bars.GetHighlightColor().Value());
  EXPECT_NE(std::find(log.begin(), log.end(), mark), log.end());
}

TEST(OoBars, ParetoLabelNearAnEdgeIsAlignedInside) {
  // Labels four bytes of 100 each.
  OoBars bars(Values({1.0, 1.0}), Labels({"LLLL", "RRRR"}), Flags({true, true}), Flags({true, true}),
              OoRect{0, 0, 1000, 1000}, 2, 200, nullptr, 300, 1.0);
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions, 100, 100);
  bars.Draw(*dc);
  // n = 1, step = (1000 - 600) / 1 = 400; bar 0 at 0 + 300 - 50 = 250..350,
  // centre 300: 300 - 400 < 0, left-aligned at 0 + 100 / 2. Bar 1 at
  // 650..750, centre 700: 700 + 400 > 1000, right-aligned at 1000 - 50.
  // Both tops at 300, the labels 100 / 2 above.
  const std::vector<std::string> texts = Starting(log, "TextOut");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "TextOut LLLL (50,250)");
  EXPECT_EQ(texts[1], "TextOut RRRR (950,250)");
}

struct Counter : LListener {
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

TEST(OoBars, ToggleBarDoesNotBroadcast) {
  OoBars bars = ParetoBars(Flags({false, false, false, false, false}));
  Counter counter;
  bars.AddListener(&counter);
  bars.ToggleBar(2);
  EXPECT_TRUE(bars.GetSelected()[2]);
  EXPECT_TRUE(counter.ids.empty());
  bars.ToggleBar(2);
  EXPECT_FALSE(bars.GetSelected()[2]);
}

// A left press on a Pareto bar toggles its term in the model (through the
// term index), flips its flag and broadcasts 1003 once; a press beside the
// bars and any other kind of press are not taken.
TEST(OoBars, ParetoPressTogglesTheTermAndBroadcasts) {
  auto selector = std::make_shared<ModelSelector>(OoUserModel("A"), OoUserModel("A B C"), OoUserModel("A B C"));
  OoBars bars(Values({1.0, 0.6, 0.2}), Labels({"A", "B", "C"}), Flags({true, false, false}), Flags({true, true, true}),
              kPlot, 3, 400, selector, 300, 10.0);
  // Bar 0 is term 0 (A), bar 1 term 2 (C), bar 2 term 1 (B).
  bars.TermIndex().push_back(0);
  bars.TermIndex().push_back(2);
  bars.TermIndex().push_back(1);
  Counter counter;
  bars.AddListener(&counter);
  // n = 2, step = (9040 - 600 - 2000) / 2 = 3220; bar 1 at 3220 + 2200 =
  // 5420..5620, its top 0.4 * 6440 + 1300 = 3876.
  OoMouseEvent press;
  press.kind = kMouseLeftPress;
  press.point = {5500, 5000};
  EXPECT_TRUE(bars.OnMouse(press));
  EXPECT_TRUE(selector->IsMasterTermSelected(2));
  EXPECT_FALSE(selector->IsMasterTermSelected(1));
  EXPECT_TRUE(bars.GetSelected()[1]);
  EXPECT_EQ(counter.ids, std::vector<int>{1003});
  press.point = {5500, 3000};  // above the bar
  EXPECT_FALSE(bars.OnMouse(press));
  press.point = {5500, 5000};
  press.kind = kMouseRightPress;
  EXPECT_FALSE(bars.OnMouse(press));
  EXPECT_EQ(counter.ids.size(), 1u);
}

TEST(OoCategoryScale, TicksAndLabels) {
  OoCategoryScale scale(Labels({"R1", "R2", "R3", "Combined"}), OoRect{0, 2005, 2000, 7035});
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  scale.Draw(*dc);
  // H = 5029; y = 2005 + 5029 * i / 4: 2005, 3262, 4519, 5776; last 7034.
  // x0 = 2000 - 200 - 1 = 1799; half = 5029 / 8 = 628.
  EXPECT_EQ(Starting(log, "MoveTo"),
            (std::vector<std::string>{"MoveTo (1799,2005)", "MoveTo (1799,3262)", "MoveTo (1799,4519)",
                                      "MoveTo (1799,5776)", "MoveTo (1799,7034)"}));
  EXPECT_EQ(Starting(log, "LineTo"),
            (std::vector<std::string>{"LineTo (1999,2005)", "LineTo (1999,3262)", "LineTo (1999,4519)",
                                      "LineTo (1999,5776)", "LineTo (1999,7034)"}));
  EXPECT_EQ(Starting(log, "TextOut"),
            (std::vector<std::string>{"TextOut R1 (1799,2633)", "TextOut R2 (1799,3890)", "TextOut R3 (1799,5147)",
                                      "TextOut Combined (1799,6404)"}));
}

TEST(OoCategoryScale, NoLabelsDrawNothing) {
  OoCategoryScale scale(OoStringArray(), OoRect{0, 2005, 2000, 7035});
  std::vector<std::string> log;
  int deletions = 0;
  auto dc = drawingtest::MakeLoggingDC(log, deletions);
  scale.Draw(*dc);
  EXPECT_TRUE(Starting(log, "MoveTo").empty());
}

std::unique_ptr<OoBarGraph> FourCriteria(OoGraphHolder* holder) {
  return std::make_unique<OoBarGraph>(holder, "Desirability", Values({0.5, 0.8, 0.0, 1.0, 0.6}), OoFloatRange(0.0, 1.0),
                                      Labels({"R1", "R2", "R3", "R4", "Combined"}),
                                      Flags({true, false, true, true, true}),
                                      Flags({true, false, false, false, false}));
}

TEST(OoBarGraph, LayoutOfFourCriteriaAndTheCombinedValue) {
  graphtest::TestHolder holder;
  auto graph = FourCriteria(&holder);
  EXPECT_EQ(graph->GetName(), "Desirability");
  EXPECT_EQ(graph->GetPitch(), 1005);  // 7040 / 7
  ASSERT_TRUE(graph->GetBars());
  EXPECT_EQ(graph->GetBars()->GetInner(), (OoRect{2000, 2005, 9040, 7035}));
  EXPECT_EQ(graph->GetBars()->GetCount(), 5);
  EXPECT_EQ(graph->GetBars()->GetBarRect(0), (OoRect{2000, 2256, 5520, 2758}));
  // The value axis just below the panel, its ends on the panel's edges.
  ASSERT_TRUE(graph->GetValueAxis());
  EXPECT_EQ(graph->GetValueAxis()->GetBounds(), (OoRect{2000, 7035, 9040, 7835}));
  EXPECT_EQ(graph->GetValueAxis()->GetInset(), 0);
  EXPECT_EQ(graph->GetCategoryScale()->GetBounds(), (OoRect{0, 2005, 2000, 7035}));
  EXPECT_EQ(graph->GetCategoryScale()->GetLabels().size(), 5u);
}

TEST(OoBarGraph, OnlyARightPressIsTaken) {
  graphtest::TestHolder holder;
  auto graph = FourCriteria(&holder);
  OoMouseEvent event;
  event.point = {3000, 2500};
  for (int kind : {kMouseLeftPress, kMouseLeftRelease, kMouseLeftDoubleClick, kMouseDragMove}) {
    event.kind = kind;
    EXPECT_FALSE(graph->OnMouseEvent(event)) << kind;
  }
  EXPECT_TRUE(graph->GetBars()->GetSelected()[0]);
  event.kind = kMouseRightPress;
  EXPECT_TRUE(graph->OnMouseEvent(event));
}

TEST(OoBarGraph, DrawnIntoAPng) {
  testsupport::TempConfigFolder folder{"vq10-bargraph-png"};
  const std::string file = (std::filesystem::path(folder.Root().string()) / "bars.png").string();
  graphtest::TestHolder holder;
  auto graph = FourCriteria(&holder);
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    graph->DrawGraph(dc);
  }
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image), 1000);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // One pixel per ten logical units; cairo stores 0xAARRGGBB.
  const auto at = [&](int x, int y) {
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + (y / 10) * stride)[x / 10];
    return OoColor(static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                   static_cast<std::uint8_t>(pixel));
  };
  // Between bar 0 (2256..2758) and bar 1 (3261..3763): the panel.
  EXPECT_EQ(at(3000, 3000), Pref(OoColorPrefs::kBarGraphBackgroundColor));
  // Bar 0, active with its goal set, to x 5520.
  EXPECT_EQ(at(3000, 2500), Pref(OoColorPrefs::kHighlightedPointColor));
  // Bar 1, inactive, to x 2000 + 0.8 * 7040 = 7632.
  EXPECT_EQ(at(7000, 3500), Pref(OoColorPrefs::kOutsideConstraintsColor));
  // Bar 0 ends at 5520: the panel again beyond it.
  EXPECT_EQ(at(6500, 2500), Pref(OoColorPrefs::kBarGraphBackgroundColor));
  cairo_surface_destroy(image);
}

}  // namespace

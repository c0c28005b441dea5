// The contour graph's mouse and keys: the zoom box and its size rule,
// zooming at a point and to a rectangle, key and mouse panning, the context
// menu inside and outside the feasible region, adding contours and flags,
// dragging contours and labels, and the gesture state every release clears.
//
// The plot area is 2000, 1000 - 9040, 8040 (7040 square); over the default
// ranges -1 .. 1 a logical unit is 2 / 7040 of a factor unit, the centre
// (5520, 4520) is (0, 0), x = 2000 + 3520 (A + 1), y = 8040 - 3520 (B + 1).
#include "graphs/contour/ContourGraph.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoMenuItem.h"
#include "drawing/elements/TLine.h"
#include "drawing/scales/TScale.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "graphs/contour/OoContourLevels.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

constexpr OoRect kPlot{2000, 1000, 9040, 8040};
constexpr OoPoint kCentre{5520, 4520};

// a + b x0 + c x1.
class PlaneFn : public OoFn {
 public:
  PlaneFn(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}
  std::string GetName() const override { return "plane"; }
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0] + m_c * p[1]; }
  OoFn* Clone() const override { return new PlaneFn(*this); }

 private:
  double m_a;
  double m_b;
  double m_c;
};

// A contour graph that records the rectangles it is asked to show and its resets.
class RecordingGraph : public ContourGraph {
 public:
  using ContourGraph::ContourGraph;
  bool ZoomToRect(bool zoomIn, const OoRect& rect) override {
    rects.push_back(rect);
    zoomIns.push_back(zoomIn);
    return ContourGraph::ZoomToRect(zoomIn, rect);
  }
  void ResetAxisRanges() override {
    ++resets;
    ContourGraph::ResetAxisRanges();
  }
  std::vector<OoRect> rects;
  std::vector<bool> zoomIns;
  int resets = 0;
};

// A design of the factors, its graph data showing the first response's
// prediction, the axes on the given factors, and a graph over the plane
// 5 + 2A - B (levels given before the graph is built, manual).
struct Fixture {
  Fixture(const std::function<void(testsupport::DesignBuilder&)>& make, std::vector<int> axes, int method,
          std::vector<double> levels = {}) {
    testsupport::DesignBuilder builder(design);
    make(builder);
    builder.Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    for (std::size_t slot = 0; slot < axes.size(); ++slot) s.SetAxisFactor(static_cast<int>(slot), axes[slot]);
    data->SetGraphMethod(method);
    if (!levels.empty()) {
      OoContourLevels& record = data->GetContourLevels();
      record.mode = kContourLevelsManual;
      record.assign(levels.begin(), levels.end());
      record.count = static_cast<std::int32_t>(levels.size());
    }
    graph = std::make_unique<RecordingGraph>(&holder, &plane, data);
    graph->AddListener(&log);
  }
  explicit Fixture(int method = kGraphContour, std::vector<double> levels = {})
      : Fixture([](testsupport::DesignBuilder& b) { b.Numeric(2); }, {0, 1}, method, std::move(levels)) {}

  bool Mouse(int kind, const OoPoint& at, bool shift = false, bool control = false) {
    OoMouseEvent event;
    event.kind = kind;
    event.point = at;
    event.screenPoint = at;
    event.shift = shift ? 1 : 0;
    event.control = control ? 1 : 0;
    return graph->OnMouseEvent(event);
  }
  bool Key(int key, bool released, bool control = false) {
    return KeyOfKind(key, released ? kGraphKeyUp : kGraphKeyDown, control);
  }
  bool KeyOfKind(int key, int kind, bool control = false) {
    OoGraphKeyEvent event;
    event.key = key;
    event.kind = kind;
    event.control = control;
    return graph->OnKey(event);
  }
  OoFloatRange Display(int factor) const {
    const OoFactorSettings& s = data->GetFactorSettings();
    return {s.displayLow[static_cast<std::size_t>(factor)], s.displayHigh[static_cast<std::size_t>(factor)]};
  }
  int Rebuilds() const { return static_cast<int>(std::count(log.ids.begin(), log.ids.end(), kGraphMsgViewChanged)); }
  bool HasGraphic(const OoGraphic* g) const {
    for (const auto& entry : graph->GetGraphics())
      if (entry.get() == g) return true;
    return false;
  }
  int CountLines() const {
    int n = 0;
    for (const auto& entry : graph->GetGraphics())
      if (dynamic_cast<const TLine*>(entry.get())) ++n;
    return n;
  }
  void ExpectGestureCleared() const {
    EXPECT_EQ(graph->GetPressPoint(), (OoPoint{-1, -1}));
    EXPECT_FALSE(graph->IsDragging());
    EXPECT_EQ(graph->GetDraggedLabel(), -1);
    EXPECT_EQ(graph->GetDraggedLabelContour(), -1);
    EXPECT_EQ(graph->GetDraggedContour(), nullptr);
    for (const auto& line : graph->GetZoomBox()) {
      EXPECT_EQ(line, nullptr);
    }
  }

  // Design points would lie over the contours the tests press on.
  ScopedGraphPref points{OoGraphPrefs::kShowDesignPoints, OoValue(0)};
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  graphtest::MessageLog log;
  PlaneFn plane{5.0, 2.0, -1.0};
  std::unique_ptr<RecordingGraph> graph;
};

// A point on the first polyline of a contour (its middle point).
OoPoint OnContour(const TContour& contour) {
  const auto& points = contour.GetPolylines().front()->GetPoints();
  return points[points.size() / 2];
}

// ---------------------------------------------------------------- zoom box

TEST(ContourGraphZoomBox, OnlyAVerticalExtentOverFiveHundredOverSqrtTwoZooms) {
  struct Case {
    int dy;
    int dx;
    int size;  // trunc(dy x sqrt 2)
    bool shown;
  };
  // 354 x 1.41421 = 500.6 (500, not over 500); 355 x 1.41421 = 502.04;
  // 100 x 1.41421 = 141.4 however wide the box.
  for (const Case& c : {Case{354, 1000, 500, false}, Case{355, 1000, 502, true}, Case{100, 5000, 141, false}}) {
    SCOPED_TRACE(c.dy);
    Fixture f;
    // No contours under the gesture.
    f.graph->ClearGraphics();
    const OoPoint press{3000, 2000};
    const OoPoint end{press.x + c.dx, press.y + c.dy};
    EXPECT_FALSE(f.Mouse(kMouseLeftPress, press));
    EXPECT_EQ(f.graph->GetPressPoint(), press);
    EXPECT_TRUE(f.Mouse(kMouseDragMove, end));
    EXPECT_EQ(f.data->GetZoomBoxSize(), c.size);
    EXPECT_EQ(f.CountLines(), c.shown ? 4 : 0);
    if (c.shown) {
      for (const auto& line : f.graph->GetZoomBox()) {
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(f.HasGraphic(line.get()));
      }
    }
    EXPECT_TRUE(f.Mouse(kMouseLeftRelease, end));
    f.ExpectGestureCleared();
    EXPECT_EQ(f.CountLines(), 0);
    if (!c.shown) {
      EXPECT_TRUE(f.graph->rects.empty());
      EXPECT_FALSE(f.data->IsZoomed());
      EXPECT_EQ(f.Display(0).low, -1.0);
      EXPECT_EQ(f.Display(0).high, 1.0);
      continue;
    }
    ASSERT_EQ(f.graph->rects.size(), 1u);
    EXPECT_EQ(f.graph->rects[0], (OoRect{3000, 2000, 4000, 2355}));
    EXPECT_TRUE(f.data->IsZoomed());
    // x: -1 + 2 (1000 / 7040) = -0.715909.., -1 + 2 (2000 / 7040) = -0.431818..;
    // y: 1 - 2 (1355 / 7040) = 0.615056.. at the bottom, 1 - 2 (1000 / 7040) = 0.715909.. at the top.
    EXPECT_NEAR(f.Display(0).low, -0.7159090909, 1e-9);
    EXPECT_NEAR(f.Display(0).high, -0.4318181818, 1e-9);
    EXPECT_NEAR(f.Display(1).low, 0.6150568182, 1e-9);
    EXPECT_NEAR(f.Display(1).high, 0.7159090909, 1e-9);
    EXPECT_GE(f.Rebuilds(), 1);
  }
}

TEST(ContourGraphZoomBox, TheBoxIsDrawnInBlackOverTheGraph) {
  Fixture f(kGraphContour, {3.0, 5.0, 7.0});
  testsupport::TempConfigFolder folder{"vq10-contour-zoom-box"};
  const std::string file = (std::filesystem::path(folder.Root().string()) / "box.png").string();
  // Pressed off the contours (5 + 2A - B is 6.28 at (7000, 4000)).
  ASSERT_FALSE(f.Mouse(kMouseLeftPress, {7000, 4000}));
  ASSERT_TRUE(f.Mouse(kMouseDragMove, {4000, 7000}));
  ASSERT_EQ(f.CountLines() >= 4, true);
  {
    OoDC dc;
    dc.SetCairo(kDrawingFile, {1000, 1000}, OoFileName(file));
    f.graph->DrawGraph(dc);
  }
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  // One pixel per ten logical units; the darkest of three pixels across a line.
  const auto darkest = [&](int x, int y, bool vertical) {
    int best = 3 * 255;
    for (int d = -1; d <= 1; ++d) {
      const int px = x / 10 + (vertical ? d : 0);
      const int py = y / 10 + (vertical ? 0 : d);
      const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + py * stride)[px];
      best = std::min(best, static_cast<int>(((pixel >> 16) & 255) + ((pixel >> 8) & 255) + (pixel & 255)));
    }
    return best;
  };
  // The sides x = 4000 and x = 7000, y = 4000 and y = 7000, away from the
  // corners and the contours: a black line of one pixel on the pixel edge
  // halves the background (yellow, 255 + 255 + 0, here) in the two pixels
  // it touches, 127 + 127 + 0.
  const int background = darkest(5000, 6500, true);
  EXPECT_GE(background, 500);
  for (const int side :
       {darkest(4000, 5500, true), darkest(7000, 5500, true), darkest(5500, 4000, false), darkest(5500, 7000, false)})
    EXPECT_LE(side, background / 2 + 2);
  cairo_surface_destroy(image);
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {4000, 7000}));
}

TEST(ContourGraphZoomBox, AReleaseAGraphicTakesStillEndsTheGesture) {
  Fixture f;
  f.graph->ClearGraphics();
  ASSERT_FALSE(f.Mouse(kMouseLeftPress, {3000, 2000}));
  ASSERT_TRUE(f.Mouse(kMouseDragMove, {4000, 4000}));
  ASSERT_EQ(f.CountLines(), 4);
  // A graphic that takes every event lies under the release.
  auto box = std::make_shared<graphtest::BoxGraphic>(OoRect{3900, 3900, 4100, 4100});
  f.graph->AddGraphic(box, false);
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {4000, 4000}));
  EXPECT_EQ(box->events, std::vector<int>{kMouseLeftRelease});
  f.ExpectGestureCleared();
  EXPECT_EQ(f.CountLines(), 0);
  EXPECT_TRUE(f.graph->rects.empty());
}

TEST(ContourGraphZoomBox, TheReleasePointIsClampedIntoThePlot) {
  Fixture f;
  f.graph->ClearGraphics();
  EXPECT_FALSE(f.Mouse(kMouseLeftPress, {8000, 6000}));
  // The box follows the pointer only as far as 500 beyond the plot.
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {9900, 9900}));
  EXPECT_EQ(f.graph->GetZoomBox()[0]->GetFirst(), (OoPoint{9540, 8540}));
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {9900, 9900}));
  ASSERT_EQ(f.graph->rects.size(), 1u);
  EXPECT_EQ(f.graph->rects[0], (OoRect{8000, 6000, 9040, 8040}));
}

TEST(ContourGraphZoomBox, APressFarOutsideThePlotDrawsNoBox) {
  Fixture f;
  f.graph->ClearGraphics();
  // 1499 lies more than 500 left of the plot's left edge 2000.
  EXPECT_FALSE(f.Mouse(kMouseLeftPress, {1499, 3000}));
  EXPECT_EQ(f.graph->GetPressPoint(), (OoPoint{-1, -1}));
  EXPECT_FALSE(f.Mouse(kMouseDragMove, {5000, 6000}));
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {5000, 6000}));
  EXPECT_TRUE(f.graph->rects.empty());
  // The widened area takes its left edge and not its right one.
  EXPECT_FALSE(f.Mouse(kMouseLeftPress, {1500, 500}));
  EXPECT_EQ(f.graph->GetPressPoint(), (OoPoint{1500, 500}));
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {1500, 500}));
  EXPECT_FALSE(f.Mouse(kMouseLeftPress, {9540, 3000}));
  EXPECT_EQ(f.graph->GetPressPoint(), (OoPoint{-1, -1}));
}

// ---------------------------------------------------------------- zoom at a point

TEST(ContourGraphZoom, AShiftedDoubleClickZoomsInOrOutAroundThePoint) {
  Fixture f;
  f.graph->ClearGraphics();
  // In: the plot moved onto (4000, 3000), then 1760 (= int(0.5 x 7040) / 2)
  // taken off every side: half the size.
  EXPECT_FALSE(f.Mouse(kMouseLeftDoubleClick, {4000, 3000}, true));
  // Out: 3520 added on every side of the plot itself: double the size.
  EXPECT_FALSE(f.Mouse(kMouseLeftDoubleClick, {4000, 3000}, true, true));
  // Without shift nothing zooms.
  EXPECT_FALSE(f.Mouse(kMouseLeftDoubleClick, {4000, 3000}));
  ASSERT_EQ(f.graph->rects.size(), 2u);
  EXPECT_EQ(f.graph->rects[0], (OoRect{2240, 1240, 5760, 4760}));
  EXPECT_EQ(f.graph->rects[1], (OoRect{-1520, -2520, 12560, 11560}));
  EXPECT_EQ(f.graph->zoomIns, (std::vector<bool>{true, false}));
  // The second zoom's view: the values at -1520 and 12560 are -1 - 1 and 1 + 1.
  EXPECT_NEAR(f.Display(0).low, -2.0, 1e-12);
  EXPECT_NEAR(f.Display(0).high, 2.0, 1e-12);
}

TEST(ContourGraphZoom, TheRebuiltGraphShowsTheZoomedView) {
  Fixture f;
  ASSERT_TRUE(f.graph->ZoomAt(true, {4000, 3000}));
  // The graph the holder makes on 1001 reads the view from the graph data:
  // x from -1 + 2 (240 / 7040) to -1 + 2 (3760 / 7040), y from
  // -1 + 2 (3280 / 7040) to -1 + 2 (6800 / 7040).
  ContourGraph rebuilt(&f.holder, &f.plane, f.data);
  const OoFloatRange x = rebuilt.GetXScale()->GetRange();
  const OoFloatRange y = rebuilt.GetYScale()->GetRange();
  EXPECT_NEAR(x.low, -0.9318181818, 1e-9);
  EXPECT_NEAR(x.high, 0.0681818182, 1e-9);
  EXPECT_NEAR(y.low, -0.0681818182, 1e-9);
  EXPECT_NEAR(y.high, 0.9318181818, 1e-9);
  // (4000, 3000) was A = -0.431818.., B = 0.431818..: 5 + 2A - B = 3.704545..,
  // now the value at the centre.
  EXPECT_NEAR(rebuilt.ValueAt(kCentre, 0), 3.7045454545, 1e-9);
}

TEST(ContourGraphZoom, TheWheelZoomsInsideThePlotOnly) {
  Fixture f;
  OoMouseEvent wheel;
  for (const int kind : {kWheelAway, kWheelAwayCtrl, kWheelTowards, kWheelTowardsCtrl}) {
    wheel.kind = kind;
    EXPECT_TRUE(f.graph->OnMouseWheel(wheel, kCentre));
  }
  wheel.kind = kWheelAway;
  EXPECT_FALSE(f.graph->OnMouseWheel(wheel, {9040, 4520}));  // the right edge is outside
  EXPECT_EQ(f.graph->zoomIns, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(f.graph->rects[0], (OoRect{3760, 2760, 7280, 6280}));
}

TEST(ContourGraphZoom, TheTriangleZoomsOutOnlyFromAZoomedView) {
  Fixture f([](testsupport::DesignBuilder& b) { b.Mixture(3).MixtureTotal(1.0); }, {0, 1, 2}, kGraphContour);
  ASSERT_EQ(f.data->GetFactorSettings().GetAxesKind(), 7);
  // A design keeps its components' bounds as constraints: here 0 <= each.
  std::vector<OoConstraint> bounds;
  for (std::size_t k = 0; k < 3; ++k) {
    OoConstraint c{0.0, 0.0, 0.0};
    c[k] = 1.0;
    c.SetAtLeast(0.0);
    bounds.push_back(c);
  }
  f.data->GetFactorSettings().SetConstraints(bounds);
  const OoFloatRange before = f.Display(0);
  // Not zoomed: zooming out changes nothing and asks no rebuild.
  EXPECT_TRUE(f.graph->ZoomAt(false, kCentre));
  EXPECT_FALSE(f.data->IsZoomed());
  EXPECT_EQ(f.Rebuilds(), 0);
  EXPECT_EQ(f.graph->resets, 0);
  // In: the sub-triangle of the middle half.
  EXPECT_TRUE(f.graph->ZoomAt(true, kCentre));
  EXPECT_TRUE(f.data->IsZoomed());
  EXPECT_TRUE(f.data->IsTriangleZoomed());
  EXPECT_TRUE(f.data->GetFactorSettings().customTriangleView);
  EXPECT_LT(f.Display(0).high - f.Display(0).low, before.high - before.low);
  EXPECT_EQ(f.Rebuilds(), 1);
  // Out over the whole triangle: the full triangle again.
  EXPECT_TRUE(f.graph->ZoomAt(false, kCentre));
  EXPECT_EQ(f.graph->resets, 1);
  EXPECT_FALSE(f.data->IsZoomed());
  EXPECT_FALSE(f.data->IsTriangleZoomed());
  EXPECT_FALSE(f.data->GetFactorSettings().customTriangleView);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(f.Display(c).low, 0.0);
    EXPECT_EQ(f.Display(c).high, 1.0);
  }
  EXPECT_EQ(f.Rebuilds(), 2);
}

TEST(ContourGraphZoom, TheRealUnitsGraphNeitherZoomsNorPans) {
  Fixture f(kGraphRealContour);
  const OoFloatRange x = f.Display(0);
  const OoFloatRange y = f.Display(1);
  EXPECT_FALSE(f.graph->ZoomAt(true, kCentre));
  EXPECT_FALSE(f.graph->ContourGraph::ZoomToRect(true, {3000, 3000, 5000, 5000}));
  EXPECT_FALSE(f.graph->Pan(kCentre, {6000, 5000}));
  EXPECT_FALSE(f.Key(34, false));
  EXPECT_EQ(f.Display(0).low, x.low);
  EXPECT_EQ(f.Display(0).high, x.high);
  EXPECT_EQ(f.Display(1).low, y.low);
  EXPECT_EQ(f.Display(1).high, y.high);
  EXPECT_FALSE(f.data->IsZoomed());
}

// ---------------------------------------------------------------- panning

TEST(ContourGraphPan, KeysMoveTheViewByTenthsAndThreeTenthsOfThePlot) {
  struct Case {
    int key;
    int dx;
    int dy;
  };
  // 0.3 x 7040 = 2112, 0.1 x 7040 = 704.
  const Case cases[] = {{33, 0, -2112}, {34, 0, 2112}, {35, 2112, 0}, {36, -2112, 0},
                        {37, -704, 0},  {38, 0, -704}, {39, 704, 0},  {40, 0, 704}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Fixture f;
    EXPECT_TRUE(f.Key(c.key, false));
    EXPECT_TRUE(f.data->IsKeyPanning());
    ASSERT_EQ(f.graph->rects.size(), 1u);
    EXPECT_EQ(f.graph->rects[0], (OoRect{2000 + c.dx, 1000 + c.dy, 9040 + c.dx, 8040 + c.dy}));
    const int before = f.Rebuilds();
    EXPECT_TRUE(f.Key(c.key, true));
    EXPECT_FALSE(f.data->IsKeyPanning());
    EXPECT_EQ(f.Rebuilds(), before + 1);
  }
  Fixture f;
  EXPECT_FALSE(f.Key(41, false));
  EXPECT_FALSE(f.Key(32, false));
  // Page down: y values 1 - 2 (2112 + 7040) / 7040 = -1.6 .. 0.4.
  EXPECT_TRUE(f.Key(34, false));
  EXPECT_NEAR(f.Display(1).low, -1.6, 1e-12);
  EXPECT_NEAR(f.Display(1).high, 0.4, 1e-12);
  // Right arrow: x values shifted by 704 x 2 / 7040 = 0.2.
  EXPECT_TRUE(f.Key(39, false));
  EXPECT_NEAR(f.Display(0).low, -0.8, 1e-12);
  EXPECT_NEAR(f.Display(0).high, 1.2, 1e-12);
}

TEST(ContourGraphPan, TypedCharactersPanNothing) {
  // "!" is 33 and "&" 38, the codes of Page Up and Up among the keys.
  Fixture f;
  for (const int character : {'!', '"', '#', '$', '%', '&', '\'', '('}) {
    SCOPED_TRACE(character);
    EXPECT_FALSE(f.KeyOfKind(character, kGraphKeyCharacter));
  }
  EXPECT_TRUE(f.graph->rects.empty());
  EXPECT_FALSE(f.data->IsKeyPanning());
  EXPECT_EQ(f.Display(0).low, -1.0);
  EXPECT_EQ(f.Display(1).high, 1.0);
  // The Page Up key itself still pans.
  EXPECT_TRUE(f.KeyOfKind(33, kGraphKeyDown));
  EXPECT_EQ(f.graph->rects.size(), 1u);
}

TEST(ContourGraphPan, ControlHomeResetsTheRangesAndPansNothing) {
  Fixture f;
  ASSERT_TRUE(f.Key(39, false));
  ASSERT_TRUE(f.Key(39, true));
  ASSERT_TRUE(f.data->IsZoomed());
  f.graph->rects.clear();
  const int before = f.Rebuilds();
  EXPECT_TRUE(f.Key(36, false, true));
  EXPECT_TRUE(f.graph->rects.empty());
  EXPECT_EQ(f.graph->resets, 1);
  EXPECT_EQ(f.Rebuilds(), before + 1);
  EXPECT_FALSE(f.data->IsZoomed());
  EXPECT_EQ(f.Display(0).low, -1.0);
  EXPECT_EQ(f.Display(0).high, 1.0);
  // The reset builds at full resolution: no panning flag is left set.
  EXPECT_FALSE(f.data->IsKeyPanning());
  EXPECT_FALSE(f.Key(36, true, true));
  EXPECT_EQ(f.Rebuilds(), before + 1);
}

TEST(ContourGraphPan, AShiftedPressPansWithTheMouseUntilTheRelease) {
  Fixture f;
  f.graph->ClearGraphics();
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(f.Mouse(kMouseLeftPress, {5000, 5000}, true));
  EXPECT_TRUE(f.data->IsMousePanning());
  EXPECT_EQ(f.data->GetPanAnchor(), (OoPoint{5000, 5000}));
  EXPECT_EQ(f.Rebuilds(), 1);
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {5704, 5000}));
  EXPECT_EQ(f.data->GetPanAnchor(), (OoPoint{5704, 5000}));
  // The view follows the pointer: moved by from - to = (-704, 0).
  ASSERT_EQ(f.graph->rects.size(), 1u);
  EXPECT_EQ(f.graph->rects[0], (OoRect{1296, 1000, 8336, 8040}));
  EXPECT_NEAR(f.Display(0).low, -1.2, 1e-12);
  EXPECT_EQ(ui.cursors, (std::vector<int>{kCursorPan, kCursorPan}));
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {5704, 5000}));
  EXPECT_FALSE(f.data->IsMousePanning());
  f.ExpectGestureCleared();
  EXPECT_EQ(f.graph->rects.size(), 1u);
}

// ---------------------------------------------------------------- context menu

std::vector<std::string> Texts(const std::vector<OoMenuItem>& items) {
  std::vector<std::string> texts;
  for (const OoMenuItem& item : items) texts.push_back(item.text);
  return texts;
}

const OoMenuItem* FindItem(const std::vector<OoMenuItem>& items, int id) {
  for (const OoMenuItem& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

TEST(ContourGraphMenu, OutsideTheFeasibleRegionOnlyThreeItems) {
  Fixture f(kGraphContour, {3.0});
  // The region A, B in -0.5 .. 0.5.
  f.graph->SetRegionOutline(OoPointArray{{3760, 2760}, {3760, 6280}, {7280, 6280}, {7280, 2760}, {3760, 2760}});
  testsupport::GraphUiRecorder ui;
  EXPECT_TRUE(f.Mouse(kMouseRightPress, {2500, 1500}));
  ASSERT_EQ(ui.menus.size(), 1u);
  EXPECT_EQ(Texts(ui.menus[0]),
            (std::vector<std::string>{"Graph Preferences...", "Export Graph to Word", "Export Graph to Powerpoint"}));
  EXPECT_EQ(ui.menus[0][0].id, 3003);
  EXPECT_EQ(ui.menus[0][1].id, 7021);
  EXPECT_EQ(ui.menus[0][2].id, 7004);

  // Inside and not zoomed: "Default view window" is offered disabled.
  EXPECT_TRUE(f.Mouse(kMouseRightPress, {6000, 5000}));
  ASSERT_EQ(ui.menus.size(), 2u);
  const OoMenuItem* reset = FindItem(ui.menus[1], 3004);
  ASSERT_NE(reset, nullptr);
  EXPECT_FALSE(reset->enabled);
  for (const int id : {3001, 3002}) {
    ASSERT_NE(FindItem(ui.menus[1], id), nullptr);
    EXPECT_TRUE(FindItem(ui.menus[1], id)->enabled);
  }
  f.data->SetZoomed(true);
  EXPECT_TRUE(f.Mouse(kMouseRightPress, {6000, 5000}));
  EXPECT_TRUE(FindItem(ui.menus[2], 3004)->enabled);

  // Outside the plot and off the design points: not taken, no menu.
  EXPECT_FALSE(f.Mouse(kMouseRightPress, {1000, 500}));
  EXPECT_EQ(ui.menus.size(), 3u);
}

TEST(ContourGraphMenu, TheDefaultViewCommandRestoresTheRanges) {
  Fixture f;
  ASSERT_TRUE(f.graph->ZoomAt(true, {4000, 3000}));
  ASSERT_TRUE(f.data->IsZoomed());
  testsupport::GraphUiRecorder ui;
  ui.menuAnswers.push_back(3004);
  f.graph->ClearGraphics();
  const int before = f.Rebuilds();
  EXPECT_TRUE(f.Mouse(kMouseRightPress, {6000, 5000}));
  EXPECT_FALSE(f.data->IsZoomed());
  EXPECT_EQ(f.Display(0).low, -1.0);
  EXPECT_EQ(f.Display(1).high, 1.0);
  EXPECT_EQ(f.Rebuilds(), before + 1);
}

// ---------------------------------------------------------------- adding contours

TEST(ContourGraphAddContour, TheValueAtThePointJoinsTheLevelsAndIsTracedAtOnce) {
  Fixture f(kGraphContour, {3.0, 4.0});
  const std::shared_ptr<TContourSet>& set = f.graph->GetContourSet();
  ASSERT_EQ(set->GetContourCount(), 2u);
  testsupport::GraphUiRecorder ui;
  ui.menuAnswers.push_back(ContourGraph::kCommandAddContour);
  EXPECT_TRUE(f.Mouse(kMouseRightPress, kCentre));
  // 5 + 2 x 0 - 0 at the centre.
  const OoContourLevels& record = f.data->GetContourLevels();
  EXPECT_EQ(std::vector<double>(record.begin(), record.end()), (std::vector<double>{3.0, 4.0, 5.0}));
  EXPECT_EQ(record.mode, kContourLevelsManual);
  ASSERT_EQ(set->GetContourCount(), 3u);
  const std::shared_ptr<TContour>& added = set->GetContour(2);
  EXPECT_DOUBLE_EQ(added->GetLevel(), 5.0);
  ASSERT_FALSE(added->GetPolylines().empty());
  // Every traced point lies on 2A - B = 0 (the 16-bit samples within a few units).
  for (const auto& line : added->GetPolylines())
    for (const OoPoint& p : line->GetPoints()) {
      const double a = (p.x - 2000) / 3520.0 - 1.0;
      const double b = (8040 - p.y) / 3520.0 - 1.0;
      EXPECT_NEAR(2.0 * a - b, 0.0, 3e-3) << p.x << ", " << p.y;
    }
  EXPECT_TRUE(f.HasGraphic(set.get()));
}

// ---------------------------------------------------------------- dragging contours

TEST(ContourGraphDrag, AMovableContourFollowsThePointer) {
  Fixture f(kGraphContour, {5.0});
  const std::shared_ptr<TContourSet>& set = f.graph->GetContourSet();
  ASSERT_EQ(set->GetContourCount(), 1u);
  const std::shared_ptr<TContour> contour = set->GetContour(0);
  const OoPoint on = OnContour(*contour);
  EXPECT_TRUE(f.Mouse(kMouseLeftPress, on));
  EXPECT_EQ(f.graph->GetDraggedContour(), contour);
  EXPECT_TRUE(contour->IsSelected());
  EXPECT_TRUE(set->HasSelection());
  EXPECT_EQ(set->GetSelectedIndex(), 0);
  EXPECT_EQ(f.data->GetSelectedLevel().level, 5.0);
  // (6224, 4520) is A = 0.2, B = 0: 5.4.
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {6224, 4520}));
  EXPECT_NEAR(contour->GetLevel(), 5.4, 1e-9);
  EXPECT_NEAR(f.data->GetSelectedLevel().level, 5.4, 1e-9);
  const std::size_t lines = contour->GetPolylines().size();
  const OoPoint first = contour->GetPolylines().front()->GetPoints().front();
  // (12000, 4520) is A = 1.84: 8.68 lies above the grid's 2 .. 8, nothing
  // is traced and the contour keeps its paths and level.
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {12000, 4520}));
  EXPECT_NEAR(contour->GetLevel(), 5.4, 1e-9);
  ASSERT_EQ(contour->GetPolylines().size(), lines);
  EXPECT_EQ(contour->GetPolylines().front()->GetPoints().front(), first);
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {12000, 4520}));
  f.ExpectGestureCleared();
  EXPECT_FALSE(set->HasSelection());
  const OoContourLevels& record = f.data->GetContourLevels();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_NEAR(record[0], 5.4, 1e-9);
  EXPECT_EQ(record.mode, kContourLevelsManual);
}

TEST(ContourGraphDrag, AContourThatMayNotMoveIsNotDragged) {
  Fixture f(kGraphContour, {5.0});
  const std::shared_ptr<TContour> contour = f.graph->GetContourSet()->GetContour(0);
  contour->SetEditable(false);
  const OoPoint on = OnContour(*contour);
  EXPECT_FALSE(f.Mouse(kMouseLeftPress, on));
  EXPECT_FALSE(contour->IsSelected());
  EXPECT_FALSE(f.Mouse(kMouseDragMove, {6224, 4520}));
  EXPECT_EQ(contour->GetLevel(), 5.0);
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {6224, 4520}));
  f.ExpectGestureCleared();
}

TEST(ContourGraphDrag, OutsideTheFeasibleRegionTheLevelStays) {
  Fixture f(kGraphContour, {5.0});
  const std::shared_ptr<TContour> contour = f.graph->GetContourSet()->GetContour(0);
  const OoPoint on = OnContour(*contour);
  ASSERT_TRUE(f.Mouse(kMouseLeftPress, on));
  f.graph->SetRegionOutline(OoPointArray{{3760, 2760}, {3760, 6280}, {7280, 6280}, {7280, 2760}, {3760, 2760}});
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {8000, 4520}));
  EXPECT_EQ(contour->GetLevel(), 5.0);
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {8000, 4520}));
}

// ---------------------------------------------------------------- dragging labels

TEST(ContourGraphDrag, ALabelMovesInsideThePlotOnly) {
  Fixture f(kGraphContour, {3.0, 5.0});
  const std::shared_ptr<TContourSet>& set = f.graph->GetContourSet();
  ASSERT_EQ(set->GetContourCount(), 2u);
  // The second contour's label placed in a box around its line's middle.
  const std::shared_ptr<TPolyLine>& line = set->GetContour(1)->GetPolylines().front();
  const OoPoint mid = OnContour(*set->GetContour(1));
  line->SetContourLabelAnchor(mid);
  line->SetLabelBox({mid.x - 200, mid.y - 100, mid.x + 200, mid.y + 100});
  EXPECT_TRUE(f.Mouse(kMouseLeftPress, {mid.x + 150, mid.y}));
  EXPECT_EQ(f.graph->GetDraggedLabel(), 0);
  EXPECT_EQ(f.graph->GetDraggedLabelContour(), 1);
  EXPECT_EQ(f.graph->GetDraggedContour(), nullptr);
  EXPECT_EQ(line->GetContourLabelAnchor(), (OoPoint{mid.x + 150, mid.y}));
  // The plot's edge is inside the closed rectangle; beyond it nothing moves.
  EXPECT_TRUE(f.Mouse(kMouseDragMove, {9040, 8040}));
  EXPECT_EQ(line->GetContourLabelAnchor(), (OoPoint{9040, 8040}));
  EXPECT_FALSE(f.Mouse(kMouseDragMove, {9041, 5000}));
  EXPECT_EQ(line->GetContourLabelAnchor(), (OoPoint{9040, 8040}));
  // A label drag never zooms, however tall.
  EXPECT_TRUE(f.Mouse(kMouseLeftRelease, {9041, 5000}));
  EXPECT_TRUE(f.graph->rects.empty());
  f.ExpectGestureCleared();
  EXPECT_EQ(set->GetContour(1)->GetLevel(), 5.0);
}

// ---------------------------------------------------------------- flags

TEST(ContourGraphFlags, AFlagSnapsToADesignPointWithinSeventyFiveUnits) {
  struct Case {
    OoPoint at;
    double a;  // the flag's A
  };
  // The design point (0, 0) sits at the centre. 70 units right is within
  // its marker box (x - 75 <= px < x + 75); 80 is not: A = 80 / 3520.
  for (const Case& c : {Case{{5590, 4520}, 0.0}, Case{{5600, 4520}, 80.0 / 3520.0}, Case{{5445, 4520}, 0.0},
                        Case{{5595, 4520}, 75.0 / 3520.0}}) {
    SCOPED_TRACE(c.at.x);
    Fixture f;
    auto group = std::make_shared<OoPointGroup>(kPlot);
    group->SetXScale(f.graph->GetXScale());
    group->SetYScale(f.graph->GetYScale());
    const OoFloatArray x{0.0};
    const OoFloatArray y{0.0};
    group->SetPoints(x, &y, 0);
    f.graph->SetPointGroup(group);
    f.graph->AddGraphic(group, false);
    const std::size_t before = f.data->GetFlags().size();
    const std::shared_ptr<OoFlagInfo> flag = f.graph->AddFlagAt(c.at);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(f.data->GetFlags().size(), before + 1);
    EXPECT_EQ(f.data->GetFlags().back(), flag);
    EXPECT_NEAR((*flag)[0], c.a, 1e-9);
    EXPECT_NEAR((*flag)[1], 0.0, 1e-9);
    EXPECT_FALSE(flag->realContour);
  }
}

TEST(ContourGraphFlags, NoFlagOutsideTheTrianglesSlantedSides) {
  Fixture f([](testsupport::DesignBuilder& b) { b.Mixture(3).MixtureTotal(1.0); }, {0, 1, 2}, kGraphContour);
  const std::size_t before = f.data->GetFlags().size();
  // Near the top left corner of the plot: left of the left side.
  EXPECT_EQ(f.graph->AddFlagAt({2100, 1100}), nullptr);
  EXPECT_EQ(f.data->GetFlags().size(), before);
  // The centre of the base lies inside.
  EXPECT_NE(f.graph->AddFlagAt({5520, 7900}), nullptr);
  EXPECT_EQ(f.data->GetFlags().size(), before + 1);
}

TEST(ContourGraphFlags, TheAddFlagCommandPutsAFlagAtTheMenuPoint) {
  Fixture f(kGraphContour, {3.0});
  testsupport::GraphUiRecorder ui;
  ui.menuAnswers.push_back(ContourGraph::kCommandAddFlag);
  const std::size_t before = f.data->GetFlags().size();
  EXPECT_TRUE(f.Mouse(kMouseRightPress, {6224, 4520}));
  ASSERT_EQ(f.data->GetFlags().size(), before + 1);
  EXPECT_NEAR((*f.data->GetFlags().back())[0], 0.2, 1e-9);
}

// ---------------------------------------------------------------- point values

TEST(ContourGraphPointValues, TheFactorsAndEveryResponseUnderThePointer) {
  Fixture f;
  const OoLineSeries values = f.graph->DeviceToData({6224, 4520});
  ASSERT_EQ(values.factorValues.size(), 2u);
  EXPECT_NEAR(values.factorValues[0], 0.2, 1e-9);
  EXPECT_NEAR(values.factorValues[1], 0.0, 1e-9);
  ASSERT_EQ(values.responseValues.size(), 1u);
  EXPECT_NEAR(values.responseValues[0], 5.4, 1e-9);
  EXPECT_TRUE(IsMissing(values.observed));
}

}  // namespace

// The shading grid of a contour graph: grey levels between the grey limits,
// clamping and normalising the node values, validity and the partial cells
// of a constrained region, the choice that refuses shading, its drawing
// (flat and gradient, grey and graduated, and a PNG through the cairo back
// end) and its export. Values are worked by hand over linear functions whose
// node values are exact (nodes at A = -1 + 2c/n).
#include "graphs/contour/ShadeGrid.h"

#include "design/object/OoDesign.h"
#include "document/files/OoFileName.h"
#include "drawing/dc/CairoDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "factors/factor/FactorTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoDrawingColors.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/XYGraph.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/tests/GraphTestSupport.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/ScopedPreference.h"
#include "xml/OoXmlStream.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// a + b A.
class LinearFn : public OoFn {
 public:
  LinearFn(double a, double b) : m_a(a), m_b(b) {}
  std::string GetName() const override { return "linear"; }
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0]; }
  OoFn* Clone() const override { return new LinearFn(*this); }

 private:
  double m_a;
  double m_b;
};

// The gradient switches of one test.
class ScopedGradient {
 public:
  ScopedGradient(bool display, bool exported) : m_display(GetGradientFillDisplay()), m_export(GetGradientFillExport()) {
    SetGradientFillSwitches(display, exported);
  }
  ~ScopedGradient() { SetGradientFillSwitches(m_display, m_export); }

 private:
  bool m_display;
  bool m_export;
};

// A contour graph over two numeric factors on -1 .. 1 and its first grid of
// n x n cells over the plot area.
struct ShadeFixture {
  explicit ShadeFixture(int n, double a = 0.0, double b = 1.0) : fn(a, b) {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    data->SetGraphMethod(kGraphContour);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    s.SetAxisFactor(0, 0);
    s.SetAxisFactor(1, 1);
    graph = std::make_unique<ContourGraph>(&holder, &fn, data);
    graph->SetGrid(
        0, std::make_unique<OoContourGrid>(n, n, graph->GetPlotArea(), &fn, &s, OoFloatRange(),
                                           OoPlotRect{-1.0, -1.0, 1.0, 1.0}, nullptr, OoKeptObjects{}, &progress));
  }
  ShadeGridSettings Grey(double e, double f) const {
    ShadeGridSettings s;
    s.function = &fn;
    s.range = OoFloatRange(e, f);
    s.greyLow = e;
    s.greyHigh = f;
    s.darkest = 120;
    s.style = 0;
    return s;
  }
  ShadeGridSettings Graduated(const OoFloatRange& range) const {
    ShadeGridSettings s;
    s.function = &fn;
    s.range = range;
    s.style = 1;
    s.graduated = true;
    return s;
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  LinearFn fn;
  testsupport::RecordingProgress progress;
  std::unique_ptr<ContourGraph> graph;
};

TEST(ShadeGrid, GreyLevelsRunFromWhiteToTheDarkest) {
  struct Case {
    double value, e, f;
    int darkest, grey;
  };
  const Case cases[] = {
      {5.0, 0.0, 10.0, 120, 187},            // 255 + 5 (120 - 255) / 10 = 187.5
      {0.0, 0.0, 10.0, 120, 255},            // at e
      {10.0, 0.0, 10.0, 120, 120},           // at f
      {2.5, 0.0, 10.0, 120, 221},            // 255 - 33.75 = 221.25
      {12.0, 0.0, 10.0, 120, 120},           // beyond f: limited to the darkest
      {-4.0, 0.0, 10.0, 120, 255},           // below e: limited to white
      {kMissingValue, 0.0, 10.0, 120, 120},  // no number: the darkest
      {3.0, 2.0, 2.0, 120, 255},             // equal limits: white
      {1.0, 0.0, 2.0, 0, 127},               // 255 - 127.5
  };
  for (const Case& c : cases) EXPECT_EQ(ShadeGreyLevel(c.value, c.e, c.f, c.darkest), c.grey) << c.value;
}

TEST(ShadeGrid, TheConstructorSplitsThePlotIntoEqualCells) {
  const ShadeGrid grid(OoRect{2000, 1000, 9040, 8040}, 20);
  EXPECT_EQ(grid.GetCellCount(), 20);
  EXPECT_EQ(grid.GetCellWidth(), 352);  // 7040 / 20
  EXPECT_EQ(grid.GetCellHeight(), 352);
  EXPECT_TRUE(grid.IsValid(0, 0));
  EXPECT_TRUE(grid.IsValid(19, 19));
  // Row 0 at the bottom.
  EXPECT_EQ(grid.GetCellRect(0, 0), (OoRect{2000, 7688, 2352, 8040}));
  EXPECT_EQ(grid.GetCellRect(1, 19), (OoRect{2352, 1000, 2704, 1352}));
  EXPECT_TRUE(IsMissing(grid.GetCellValue(0, 0)));  // no node values yet
  // A point on the right or bottom edge lies outside.
  EXPECT_TRUE(grid.Contains({2000, 1000}));
  EXPECT_FALSE(grid.Contains({9040, 5000}));
  EXPECT_FALSE(grid.Contains({5000, 8040}));
}

TEST(ShadeGrid, GreyCellsTakeTheLevelOfTheirLowerLeftNode) {
  // Node c lies at A = -1 + c / 2; 5 + 5 A gives 0, 2.5, 5, 7.5, 10.
  struct Case {
    double a, b;
    std::vector<int> greys;     // cells c = 0 .. 3
    std::vector<double> nodes;  // nodes c = 0 .. 4 after clamping to (0, 10)
  };
  const Case cases[] = {
      {5.0, 5.0, {255, 221, 187, 153}, {0.0, 2.5, 5.0, 7.5, 10.0}},  // 153.75 at 7.5
      // 5 + 9 A: -4, 0.5, 5, 9.5, 14, held to 0 and 10.
      {5.0, 9.0, {255, 248, 187, 126}, {0.0, 0.5, 5.0, 9.5, 10.0}},  // 248.25, 126.75
      // 5 - 9 A: 14 at the left is held to 10, the darkest.
      {5.0, -9.0, {120, 126, 187, 248}, {10.0, 9.5, 5.0, 0.5, 0.0}},
  };
  for (const Case& c : cases) {
    ShadeFixture f(4, c.a, c.b);
    const auto shade = FillShadeGrid(*f.graph, f.Grey(0.0, 10.0));
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->IsGraduated());
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row) EXPECT_EQ(shade->GetShade(col, row), c.greys[col]) << col << ", " << row;
    for (int col = 0; col <= 4; ++col) EXPECT_DOUBLE_EQ(shade->GetNodeValue(col, 2), c.nodes[col]) << col;
    EXPECT_TRUE(shade->GetPartialCells().empty());  // no constraint
  }
}

TEST(ShadeGrid, GraduatedNodesAreNormalisedByTheResponseRange) {
  struct Case {
    OoFloatRange range;
    std::vector<double> nodes;  // 5 + 5 A at c = 0 .. 4: 0, 2.5, 5, 7.5, 10
    double cellValue1;          // GetCellValue(1, 0)
  };
  const Case cases[] = {
      {OoFloatRange(0.0, 10.0), {0.0, 0.25, 0.5, 0.75, 1.0}, 2.5},
      // Missing ends become the node extremes 0 and 10.
      {OoFloatRange(), {0.0, 0.25, 0.5, 0.75, 1.0}, 2.5},
      // A flat range: v - lo, no division; the cell value is lo.
      {OoFloatRange(3.0, 3.0), {-3.0, -0.5, 2.0, 4.5, 7.0}, 3.0},
  };
  for (const Case& c : cases) {
    ShadeFixture f(4, 5.0, 5.0);
    const auto shade = FillShadeGrid(*f.graph, f.Graduated(c.range));
    ASSERT_NE(shade, nullptr);
    EXPECT_TRUE(shade->IsGraduated());
    for (int col = 0; col <= 4; ++col) EXPECT_DOUBLE_EQ(shade->GetNodeValue(col, 1), c.nodes[col]) << col;
    EXPECT_DOUBLE_EQ(shade->GetCellValue(1, 0), c.cellValue1);
    EXPECT_TRUE(IsMissing(shade->GetCellValue(5, 0)));  // beyond the nodes
    // Graduated cells keep the darkest grey they were filled with.
    EXPECT_EQ(shade->GetShade(0, 0), 120);
  }
}

TEST(ShadeGrid, AMissingNodeValueKeepsTheDarkestGrey) {
  // 1 / A is no number at A = 0 (node c = 2 of 4).
  class Reciprocal : public OoFn {
   public:
    std::string GetName() const override { return "reciprocal"; }
    double Evaluate(const OoFloatArray& p) const override { return p[0] == 0.0 ? kMissingValue : 1.0 / p[0]; }
    OoFn* Clone() const override { return new Reciprocal(*this); }
  } reciprocal;
  ShadeFixture f(4);
  ShadeGridSettings s = f.Grey(-2.0, 2.0);
  s.function = &reciprocal;
  const auto shade = FillShadeGrid(*f.graph, s);
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(IsMissing(shade->GetNodeValue(2, 0)));
  EXPECT_EQ(shade->GetShade(2, 0), 120);
  // Node 1 at A = -0.5: 1 / A = -2, the low limit: white.
  EXPECT_EQ(shade->GetShade(1, 0), 255);
}

// The constraint A + B <= 0 over -1 .. 1 on a 2 x 2 grid of a 1000-unit
// square: nodes (c, r) at A = c - 1, B = r - 1.
struct ConstrainedGrid {
  ConstrainedGrid() : settings(2) {
    for (std::size_t i = 0; i < 2; ++i) settings.SetFactorKind(i, kFactorNumeric);
    settings.ClearAxes(0);
    settings.SetAxisFactor(0, 0);
    settings.SetAxisFactor(1, 1);
    for (std::size_t i = 0; i < 2; ++i) settings.SetFactorRange(i, OoFloatRange(-1.0, 1.0));
    OoConstraint sum{1.0, 1.0};
    sum.SetAtMost(0.0);
    settings.SetConstraints({sum});
  }
  OoFactorSettings settings;
  LinearFn fn{0.0, 1.0};
  testsupport::RecordingProgress progress;
};

double PolygonArea(const OoPoint* p, std::size_t n) {
  double twice = 0.0;
  for (std::size_t k = 0; k + 1 < n; ++k)
    twice += static_cast<double>(p[k].x) * p[k + 1].y - static_cast<double>(p[k + 1].x) * p[k].y;
  return std::fabs(twice) / 2.0;
}

TEST(ShadeGrid, TheCellsCutByTheRegionBecomeClippedPolygons) {
  ConstrainedGrid c;
  const OoContourGrid grid(2, 2, {0, 0, 1000, 1000}, &c.fn, &c.settings, OoFloatRange(), {-1.0, -1.0, 1.0, 1.0},
                           nullptr, {}, &c.progress);
  // Node status [r][c]: {1, 1, 1}, {1, 1, 0}, {1, 0, 0}.
  ShadeGrid shade(OoRect{0, 0, 1000, 1000}, 2);
  shade.ComputePartialCells(grid);
  // The region is the triangle below y = x in logical units (the diagonal
  // from (0, 0) to (1000, 1000)). Cell (1, 1), the top right, touches it at
  // one point only; cells (0, 1) and (1, 0) keep half a cell each.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 0}};
  EXPECT_EQ(shade.GetPartialCells(), expected);
  const OoPolygonList& boundary = shade.GetBoundary();
  ASSERT_EQ(boundary.GetPolygonCount(), 2u);
  std::size_t first = 0;
  for (std::size_t p = 0; p < 2; ++p) {
    const auto n = static_cast<std::size_t>(boundary.GetPolygonSizes()[p]);
    EXPECT_EQ(boundary[first], boundary[first + n - 1]) << "closed";
    EXPECT_DOUBLE_EQ(PolygonArea(boundary.data() + first, n), 125000.0);  // 500 x 500 / 2
    first += n;
  }
}

TEST(ShadeGrid, ClipRectToRegionNeedsFourPoints) {
  const OoPointArray triangle{{0, 1000}, {1000, 1000}, {0, 0}, {0, 1000}};
  struct Case {
    OoRect rect;
    bool added;
    double area;
  };
  const Case cases[] = {
      {{0, 500, 500, 1000}, true, 250000.0},     // wholly inside: the closed rectangle
      {{500, 500, 1000, 1000}, true, 125000.0},  // half of it
      {{600, 0, 1000, 400}, false, 0.0},         // wholly outside
  };
  for (const Case& c : cases) {
    OoPolygonList list;
    EXPECT_EQ(ClipRectToRegion(c.rect, triangle, list), c.added) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(list.GetPolygonCount(), c.added ? 1u : 0u);
    if (c.added) {
      EXPECT_DOUBLE_EQ(PolygonArea(list.data(), static_cast<std::size_t>(list.GetPolygonSizes()[0])), c.area);
    }
  }
  // Without an outline the rectangle is kept whole: five points.
  OoPolygonList whole;
  EXPECT_TRUE(ClipRectToRegion({10, 20, 30, 40}, OoPointArray{}, whole));
  EXPECT_EQ(whole.GetPointCount(), 5u);
}

TEST(ShadeGrid, AConstrainedBuildMarksTheCellsOutsideInvalid) {
  ShadeFixture f(2);
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(0.0);
  OoFactorSettings& s = f.data->GetFactorSettings();
  s.SetConstraints({sum});
  f.graph->SetGrid(
      0, std::make_unique<OoContourGrid>(2, 2, f.graph->GetPlotArea(), &f.fn, &s, OoFloatRange(),
                                         OoPlotRect{-1.0, -1.0, 1.0, 1.0}, nullptr, OoKeptObjects{}, &f.progress));
  const auto shade = FillShadeGrid(*f.graph, f.Grey(-1.0, 1.0));
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(shade->IsValid(0, 0));
  EXPECT_FALSE(shade->IsValid(1, 0));
  EXPECT_FALSE(shade->IsValid(0, 1));
  EXPECT_FALSE(shade->IsValid(1, 1));
  ASSERT_EQ(shade->GetPartialCells().size(), 2u);
  // Each boundary point takes the grey of A there: a point at the plot's
  // left edge has A = -1, the low limit, white; every value lies between
  // the darkest and white.
  const OoFloatArray values = shade->GetBoundary().CopyValues();
  ASSERT_EQ(values.size(), shade->GetBoundary().GetPointCount());
  for (std::size_t k = 0; k < values.size(); ++k) {
    const OoPoint& p = shade->GetBoundary()[k];
    const double a = -1.0 + 2.0 * (p.x - 2000) / 7040.0;
    EXPECT_EQ(values[k], ShadeGreyLevel(a, -1.0, 1.0, 120)) << p.x;
  }
}

// ---------------------------------------------------------------- the choice

TEST(ShadeGrid, TheChoiceRefusesWhatCannotBeShaded) {
  std::vector<OoOptiCriterion> none;
  OoDesirabilityFn desirability(none);
  struct Case {
    const char* background;
    int kind;
    bool withResponse;  // its standard-error model comes with it
    bool withDesirability;
    double stdDev;
    bool shaded;
  };
  const Case cases[] = {
      {"SHADED", kShowDesirability, false, true, 1.0, false},    // desirability is never grey
      {"GRADUATED", kShowDesirability, false, true, 1.0, true},  // ... but graded
      {"GRADUATED", kShowPrediction, false, false, 1.0, false},  // no model to shade by
      {"SHADED", kShowPrediction, true, false, 0.0, false},      // no deviation to shade by
      {"SHADED", kShowPrediction, true, false, 2.0, true},
      {"GRADUATED", kShowPrediction, true, false, 0.0, true},  // the deviation only matters for greys
  };
  for (const Case& c : cases) {
    ShadeFixture f(4);
    ScopedGraphPref background(OoGraphPrefs::kContourBackground, OoValue(c.background));
    f.data->GetResponseInfo()->stdDev = c.stdDev;
    if (!c.withResponse) f.data->SetResponse(-1);
    ASSERT_EQ(f.data->GetStdErrorFunction() != nullptr, c.withResponse);
    f.data->SetResponseKind(c.kind);
    f.data->SetDesirabilityFn(c.withDesirability ? &desirability : nullptr);
    ShadeGridSettings s;
    EXPECT_EQ(ChooseShadeGridSettings(*f.graph, s), c.shaded) << c.background << " " << c.kind << " " << c.stdDev;
    // A refusal adds no grid.
    if (!c.shaded) {
      f.graph->ClearGraphics();  // the construction's own grid goes
      EXPECT_FALSE(BuildShadeGrid(*f.graph));
      for (const auto& g : f.graph->GetGraphics()) EXPECT_EQ(std::dynamic_pointer_cast<ShadeGrid>(g), nullptr);
    } else if (c.withResponse) {
      // A prediction graph shaded or graded by a model of the response.
      EXPECT_EQ(s.function,
                c.background == std::string("SHADED")
                    ? static_cast<const OoFn*>(f.data->GetGraphStdErrorModel() ? f.data->GetGraphStdErrorModel().get()
                                                                               : f.data->GetStdErrorFunction().get())
                    : f.data->GetPredictionModel().get());
    }
  }
}

TEST(ShadeGrid, ADesirabilityGraphIsGradedByItsFunction) {
  // No criteria: the desirability is 1 everywhere, the range (0, 1).
  std::vector<OoOptiCriterion> none;
  OoDesirabilityFn desirability(none);
  ShadeFixture f(4);
  ScopedGraphPref background(OoGraphPrefs::kContourBackground, OoValue("GRADUATED"));
  f.data->SetResponseKind(kShowDesirability);
  f.data->SetDesirabilityFn(&desirability);
  ShadeGridSettings s;
  ASSERT_TRUE(ChooseShadeGridSettings(*f.graph, s));
  EXPECT_EQ(s.function, &desirability);
  EXPECT_TRUE(s.graduated);
  EXPECT_EQ(s.style, 1);
  ASSERT_TRUE(BuildShadeGrid(*f.graph));
  const auto shade = std::dynamic_pointer_cast<ShadeGrid>(f.graph->GetGraphics().back());
  ASSERT_NE(shade, nullptr);
  EXPECT_TRUE(shade->IsGraduated());
  EXPECT_DOUBLE_EQ(shade->GetNodeValue(3, 3), 1.0);  // (1 - 0) / (1 - 0)
  EXPECT_DOUBLE_EQ(shade->GetCellValue(3, 3), 1.0);
}

// ---------------------------------------------------------------- drawing

class DrawLog : public drawingtest::RecordingBackEnd {
 public:
  DrawLog(std::vector<std::string>& log, int& deletions) : RecordingBackEnd(log, deletions), m_calls(log) {}
  void SetAntialias(bool on) override { m_calls.push_back(on ? "Antialias on" : "Antialias off"); }
  void FillRect(const OoRect&, OoColor color) override { m_calls.push_back("FillRect " + Hex(color)); }
  void GradientPolygon(std::span<const OoPoint> points, std::span<const OoColor> colors) override {
    std::string call = "Gradient " + std::to_string(points.size());
    for (const OoColor& c : colors) call += " " + Hex(c);
    m_calls.push_back(call);
  }

 private:
  static std::string Hex(OoColor c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", c.Value());
    return text;
  }
  std::vector<std::string>& m_calls;
};

std::vector<std::string> DrawnCalls(ShadeGrid& shade) {
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
  dc.SetBackEnd(std::make_unique<DrawLog>(log, deletions));
  shade.Draw(dc);
  return log;
}

TEST(ShadeGrid, FlatAndGradientCellsFollowTheSwitchAtEveryDraw) {
  // One column of two cells; greys 255 (bottom) and 0 (top).
  ShadeGrid shade(OoRect{0, 0, 1000, 2000}, 2);
  shade.FillShades(255);
  shade.SetShade(0, 1, 0);
  shade.SetValid(1, 0, false);
  shade.SetValid(1, 1, false);
  {
    ScopedGradient off(false, false);
    EXPECT_EQ(DrawnCalls(shade), (std::vector<std::string>{"Antialias off", "FillRect FFFFFF", "FillRect 000000",
                                                           "Pen 4294967295", "Antialias on"}));
    EXPECT_FALSE(shade.UsesGradient());
  }
  ScopedGradient on(true, false);
  // Gradient vertices top-left, top-right, bottom-right, bottom-left: the
  // contrast colours of cells (0, 1), (1, 1), (1, 0) and (0, 0): white for
  // grey 255 (x = 0), black for grey 0 (x = 1). The top cell has no row
  // above it: its top-left repeats its bottom-left and its top-right the
  // top-left; its bottom-right is cell (1, 1), white.
  const std::vector<std::string> calls = DrawnCalls(shade);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1], "Gradient 4 000000 FFFFFF FFFFFF FFFFFF");
  EXPECT_EQ(calls[2], "Gradient 4 000000 000000 FFFFFF 000000");
  EXPECT_TRUE(shade.UsesGradient());
}

std::uint32_t PixelOf(cairo_surface_t* image, int x, int y) {
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0x00FFFFFFu;
}

TEST(ShadeGrid, AGraduatedGridDrawnToAPngShowsItsValues) {
  testsupport::TempConfigFolder folder("vq10-shade");
  ScopedGradient off(false, false);
  // 5 + 5 A over 4 x 4 cells: the cells' values rise from left to right.
  ShadeFixture f(4, 5.0, 5.0);
  const auto graduated = FillShadeGrid(*f.graph, f.Graduated(OoFloatRange(0.0, 10.0)));
  const auto grey = FillShadeGrid(*f.graph, f.Grey(0.0, 10.0));
  ASSERT_NE(graduated, nullptr);
  ASSERT_NE(grey, nullptr);
  for (const auto& [name, shade] : {std::pair{"graduated", graduated}, std::pair{"grey", grey}}) {
    const std::string path = (folder.Root() / (std::string(name) + ".png")).string();
    {
      OoDC dc;
      dc.SetCairo(kDrawingFile, OoSize{1000, 1000}, OoFileName(path));
      dc.BackEnd().FillRect(OoRect{0, 0, 10000, 10000}, OoColor(255, 255, 255));
      shade->Draw(dc);
      dc.BackEnd().Finish();
    }
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // Cell (c, 1) has its centre at logical (2000 + 1760 c + 880, 8040 -
    // 1760 - 880), pixel / 10.
    std::vector<std::uint32_t> centres;
    for (int c = 0; c < 4; ++c) centres.push_back(PixelOf(image, (2880 + 1760 * c) / 10, 540));
    for (int c = 1; c < 4; ++c) EXPECT_NE(centres[c], centres[c - 1]) << name << " " << c;
    if (std::string(name) == "grey") {
      // Greys 255, 221, 187, 153.
      EXPECT_EQ(centres[0], 0xFFFFFFu);
      EXPECT_EQ(centres[1], 0xDDDDDDu);
      EXPECT_EQ(centres[3], 0x999999u);
    }
    cairo_surface_destroy(image);
  }
}

// ---------------------------------------------------------------- export

class PointGraph : public XYGraph {
 public:
  PointGraph() : XYGraph(nullptr) {}
  std::string GetName() const override { return "Contour"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return nullptr; }
  // x and y in thousands, as the factors A and B.
  std::vector<std::pair<double, int>> GetDataValuesAt(const OoPoint& p, int) const override {
    return {{p.x / 1000.0, 35585}, {p.y / 1000.0, 35586}};
  }
  // The axis values as they are.
  std::vector<std::pair<double, int>> GetDataValuesAtAxisValues(double x, double y, int) const override {
    return {{x, 35585}, {y, 35586}};
  }
};

std::string Exported(const ShadeGrid& shade) {
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    shade.Export(stream);
  }
  return out.Text();
}

TEST(ShadeGrid, AGraduatedGridExportsEveryNodeAtItsOwnPoint) {
  auto shade = std::make_shared<ShadeGrid>(OoRect{2000, 1000, 9040, 8040}, 20);
  // Node (c, r) holds c / 20; the range (10, 30). The nodes were computed
  // over A from -1 to 1 and B from 0 to 2, 21 values each.
  OoMatrix nodes(21, 21);
  for (std::uint64_t r = 0; r <= 20; ++r)
    for (std::uint64_t c = 0; c <= 20; ++c) nodes.Set(r, c, static_cast<double>(c) / 20.0);
  nodes.Set(5, 3, kMissingValue);  // no row for node (3, 5)
  shade->SetNodeValues(nodes);
  shade->SetAxisRanges(OoPlotRect{-1.0, 0.0, 1.0, 2.0});
  shade->SetRange(OoFloatRange(10.0, 30.0));
  // Without a graph, and grey, nothing is written.
  shade->SetGraduated(true);
  EXPECT_EQ(Exported(*shade), "");
  PointGraph graph;
  graph.AddGraphic(shade, false);
  shade->SetGraduated(false);
  EXPECT_EQ(Exported(*shade), "");
  shade->SetGraduated(true);
  const std::string text = Exported(*shade);
  // Node (0, 0) at (-1, 0) holds 10 + 20 x 0 = 10; node (0, 1) lies at B = 0.1.
  const std::string first =
      "<contourGrid>\r\n<gridPoint x=\"-1\" y=\"0\">10</gridPoint>\r\n"
      "<gridPoint x=\"-1\" y=\"0.1\">10</gridPoint>\r\n";
  EXPECT_EQ(text.substr(0, first.size()), first) << text.substr(0, 300);
  std::size_t rows = 0;
  for (std::size_t at = text.find("<gridPoint"); at != std::string::npos; at = text.find("<gridPoint", at + 1)) ++rows;
  EXPECT_EQ(rows, 440u);  // 21 x 21 nodes less the missing one
  // Node (3, 0): A = -1 + 3 x 0.1 = -0.7, value 10 + 20 x 0.15 = 13.
  EXPECT_NE(text.find("<gridPoint x=\"-0.7\" y=\"0\">13</gridPoint>"), std::string::npos);
  EXPECT_EQ(text.find("<gridPoint x=\"-0.7\" y=\"0.5\">"), std::string::npos);  // node (3, 5)
  // The last node at (1, 2): 10 + 20 x 1 = 30.
  EXPECT_NE(text.find("<gridPoint x=\"1\" y=\"2\">30</gridPoint>"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 16), "</contourGrid>\r\n");
}

}  // namespace

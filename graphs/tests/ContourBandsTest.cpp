// The banded background of the contour graph: the node tests, the band
// index, the corner code of a cell outside the region, one cell's piece,
// and the band regions of a plane over an unconstrained square, whose areas
// are worked by hand from the plane's level lines.
#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/factor/OoFactorSettings.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "graphs/contour/ContourGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/contour/OoContourGrid.h"
#include "graphs/contour/TContour.h"
#include "graphs/contour/TContourSet.h"
#include "graphs/contour/TOverlayRegion.h"
#include "graphs/tests/GraphTestSupport.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/RecordingProgress.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// a + b A + c B.
class PlaneFn : public OoFn {
 public:
  PlaneFn(double a, double b, double c) : m_a(a), m_b(b), m_c(c) {}
  std::string GetName() const override { return "plane"; }
  double Evaluate(const OoFloatArray& p) const override { return m_a + m_b * p[0] + m_c * p[1]; }
  OoFn* Clone() const override { return new PlaneFn(*this); }

 private:
  double m_a, m_b, m_c;
};

// A contour graph over two numeric factors on -1 .. 1 with n x n band cells.
struct BandFixture {
  explicit BandFixture(int n) {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    data->SetGraphMethod(kGraphContour);
    OoFactorSettings& s = data->GetFactorSettings();
    s.ClearAxes(0);
    s.SetAxisFactor(0, 0);
    s.SetAxisFactor(1, 1);
    for (std::size_t i = 0; i < 2; ++i) s.SetFactorRange(i, OoFloatRange(-1.0, 1.0));
    graph = std::make_unique<ContourGraph>(&holder, &plane, data);
    graph->SetGridSize(n, n);
    OoMatrix& nodes = graph->GetNodeValues();
    nodes.Resize(static_cast<std::uint64_t>(n + 1), static_cast<std::uint64_t>(n + 1));
  }
  // Band node (i, j), row 0 at the top.
  void SetNode(int i, int j, double v) {
    graph->GetNodeValues().Set(static_cast<std::uint64_t>(graph->GetGridRows() - j), static_cast<std::uint64_t>(i), v);
  }
  void SetLevels(const std::vector<double>& levels) {
    auto set = std::make_shared<TContourSet>(graph->GetPlotArea(), OoRef<OoFilter>());
    for (const double level : levels) set->AddContour(std::make_shared<TContour>(graph->GetPlotArea(), level));
    graph->SetContourSet(set);
  }
  std::vector<std::shared_ptr<TOverlayRegion>> Regions() const {
    std::vector<std::shared_ptr<TOverlayRegion>> regions;
    for (const auto& g : graph->GetGraphics())
      if (auto r = std::dynamic_pointer_cast<TOverlayRegion>(g)) regions.push_back(r);
    return regions;
  }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  PlaneFn plane{0.0, 1.0, 1.0};
  std::unique_ptr<ContourGraph> graph;
};

double PolygonsArea(const OoPolygonList& list) {
  double total = 0.0;
  std::size_t first = 0;
  for (std::size_t p = 0; p < list.GetPolygonCount(); ++p) {
    const auto n = static_cast<std::size_t>(list.GetPolygonSizes()[p]);
    double twice = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      const OoPoint& a = list[first + k];
      const OoPoint& b = list[first + (k + 1) % n];
      twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    total += std::fabs(twice) / 2.0;
    first += n;
  }
  return total;
}

TEST(ContourBands, NodeInBandMatchesTheEndsWithinTheTolerance) {
  struct Case {
    double low, high, value;
    bool in;
    double out;
  };
  const Case cases[] = {
      {2.0, 4.0, 3.5, true, 4.0},             // upper half: 3.5 + 1 > 4
      {2.0, 4.0, 2.5, true, 2.0},             // lower half
      {2.0, 4.0, 4.000000000001, true, 4.0},  // |v - 4| / (v + 4) below 3e-12
      {2.0, 4.0, 1.0, false, -1.0},
      {kMissingValue, 4.0, 5.0, true, 4.0},  // at or above the high end
      {kMissingValue, 4.0, 3.0, false, -1.0},
      {2.0, kMissingValue, 1.0, true, 2.0},    // at or below the low end
      {2.0, 4.0, kMissingValue, false, -1.0},  // a missing node
  };
  BandFixture f(1);
  for (const Case& c : cases) {
    f.SetNode(0, 0, c.value);
    const double band[2] = {c.low, c.high};
    double out = -1.0;
    EXPECT_EQ(f.graph->NodeInBand(band, &out, 0, 0), c.in) << c.value;
    EXPECT_EQ(out, c.out) << c.value;
  }
}

TEST(ContourBands, EdgeLevelNamesTheEndAnEdgeCrosses) {
  struct Case {
    double a, b, c;
    bool crosses;
    double out;
  };
  const Case cases[] = {
      {1.0, 3.0, 1.0, true, 2.0},    // A-B rises through the low end
      {5.0, 3.0, 5.0, true, 4.0},    // A-B falls through the high end only
      {5.0, 1.0, 5.0, true, 4.0},    // through both: A above the band names the high end
      {3.0, 3.0, 3.5, false, -1.0},  // inside the band
      {1.0, 0.0, 1.5, false, -1.0},  // below it
  };
  BandFixture f(1);
  const double band[2] = {2.0, 4.0};
  for (const Case& c : cases) {
    f.SetNode(0, 0, c.a);
    f.SetNode(1, 0, c.b);
    f.SetNode(0, 1, c.c);
    double out = -1.0;
    EXPECT_EQ(f.graph->EdgeLevel(band, &out, {0, 0}, {1, 0}, {0, 1}), c.crosses) << c.a << " " << c.b;
    EXPECT_EQ(out, c.out);
  }
}

TEST(ContourBands, TheBandIndexDividesTheRangeEvenly) {
  // Four levels over (0, 8): thresholds 0, 2, 4, 6.
  OoMatrix values(1, 6);
  const double v[6] = {1.0, 7.0, 2.0, -1.0, 5.0, kMissingValue};
  for (std::uint64_t k = 0; k < 6; ++k) values.Set(0, k, v[k]);
  OoMatrix index(1, 6);
  for (std::uint64_t k = 0; k < 6; ++k) index.Set(0, k, 9.0);
  ContourGraph::ComputeBandIndex(index, values, OoFloatArray{10.0, 20.0, 30.0, 40.0}, OoFloatRange(0.0, 8.0));
  const double expected[6] = {1.0, 4.0, 9.0, 0.0, 3.0, 9.0};  // 2 and the missing value keep what they had
  for (std::uint64_t k = 0; k < 6; ++k) EXPECT_EQ(index.Get(0, k), expected[k]) << k;
}

TEST(ContourBands, ACellWhoseCornersAllLieOutsideAddsNothing) {
  BandFixture f(4);
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 4; ++j) f.SetNode(i, j, 3.0);
  // A triangle inside cell (0, 0): (2000, 1000) - (3760, 2760).
  f.graph->SetRegionOutline(OoPointArray{{2100, 1100}, {2100, 1500}, {2500, 1500}, {2100, 1100}});
  const double band[2] = {2.0, 4.0};
  double levels[4];
  EXPECT_EQ(f.graph->GetCornerCode(band, levels, 2, 2), 0);
  EXPECT_TRUE(f.graph->IsCellOutside());
  f.graph->FillBandCell(band, 2, 2);
  EXPECT_EQ(f.graph->GetBandRegion().GetPolygonCount(), 0u);
  // Cell (0, 0) has its top-left corner (2000, 1000) outside too, yet every
  // corner lies outside this small triangle: nothing either.
  f.graph->FillBandCell(band, 0, 0);
  EXPECT_EQ(f.graph->GetBandRegion().GetPolygonCount(), 0u);
}

TEST(ContourBands, TwoCornersInTheBandKeepHalfTheCell) {
  BandFixture f(1);
  // Top nodes 0, bottom nodes 10; band (5, 20) holds the bottom edge, and
  // both side edges cross 5 halfway.
  f.SetNode(0, 0, 0.0);
  f.SetNode(1, 0, 0.0);
  f.SetNode(0, 1, 10.0);
  f.SetNode(1, 1, 10.0);
  OoPointArray outline;
  f.graph->GetRegionOutline(outline);  // the plot area: no grid
  EXPECT_EQ(outline, (OoPointArray{{2000, 1000}, {2000, 8040}, {9040, 8040}, {9040, 1000}, {2000, 1000}}));
  f.graph->SetRegionOutline(outline);
  const double band[2] = {5.0, 20.0};
  double levels[4];
  EXPECT_EQ(f.graph->GetCornerCode(band, levels, 0, 0), 3);  // corners 0 and 1
  f.graph->FillBandCell(band, 0, 0);
  ASSERT_EQ(f.graph->GetBandRegion().GetPolygonCount(), 1u);
  EXPECT_DOUBLE_EQ(PolygonsArea(f.graph->GetBandRegion()), 7040.0 * 3520.0);
}

TEST(ContourBands, CornerLevelsPairedAlongTheRowsGiveTwoHalfCells) {
  BandFixture f(1);
  // Top nodes 0, bottom nodes 10, as above.
  f.SetNode(0, 0, 0.0);
  f.SetNode(1, 0, 0.0);
  f.SetNode(0, 1, 10.0);
  f.SetNode(1, 1, 10.0);
  OoPointArray outline;
  f.graph->GetRegionOutline(outline);
  f.graph->SetRegionOutline(outline);
  // Bottom corners 0 and 1 at 5, top corners 2 and 3 at 2.5: only the first
  // test holds. The bottom half up to 5 (halfway), and the top part down to
  // 2.5 (a quarter of the way from 0 to 10).
  const double levels[4] = {5.0, 5.0, 2.5, 2.5};
  f.graph->FillCellByCornerLevels(levels, 0, 0);
  const OoPolygonList& pieces = f.graph->GetBandRegion();
  ASSERT_EQ(pieces.GetPolygonCount(), 2u);
  EXPECT_DOUBLE_EQ(PolygonsArea(pieces), 7040.0 * 3520.0 + 7040.0 * 1760.0);
}

// The plane A + B over the square at 20 x 20 cells.
struct PlaneBands : BandFixture {
  PlaneBands() : BandFixture(20), background(OoGraphPrefs::kContourBackground, OoValue("BANDED")), desirability(none) {
    data->SetPredictionModel(std::make_shared<PlaneFn>(0.0, 1.0, 1.0));
    data->SetDesirabilityFn(&desirability);
    graph->SetGrid(0, std::make_unique<OoContourGrid>(20, 20, graph->GetPlotArea(), &plane, &data->GetFactorSettings(),
                                                      OoFloatRange(), OoPlotRect{-1.0, -1.0, 1.0, 1.0}, nullptr,
                                                      OoKeptObjects{}, &progress));
    // Each test sets its levels and builds its regions itself: neither the
    // construction's contours nor its regions stay.
    graph->ClearGraphics();
    SetLevels({});
  }
  // The colour fraction of a value within the response range, its missing
  // ends the node extremes (-2, 2).
  double Fraction(double v) const {
    OoFloatRange r = data->GetResponseRange();
    if (IsMissing(r.low)) r.low = -2.0;
    if (IsMissing(r.high)) r.high = 2.0;
    return (v - r.low) / (r.high - r.low);
  }
  ScopedGraphPref background;
  std::vector<OoOptiCriterion> none;
  OoDesirabilityFn desirability;
  testsupport::RecordingProgress progress;
};

TEST(ContourBands, ThreeLevelsGiveFourBandsCoveringThePlot) {
  PlaneBands f;
  f.SetLevels({1.15, -0.75, 0.35});  // sorted by the build
  f.graph->BuildBandRegions();
  const auto regions = f.Regions();
  ASSERT_EQ(regions.size(), 4u);
  // Areas in (A, B) units of the 2 x 2 square: A + B <= -0.75 is a triangle
  // with legs 1.25 (0.78125); A + B > 0.35 one with legs 1.65 (1.36125),
  // A + B > 1.15 one with legs 0.85 (0.36125). One unit is 7040^2 / 4.
  const double unit = 7040.0 * 7040.0 / 4.0;
  const double expected[4] = {0.78125, 4.0 - 1.36125 - 0.78125, 1.36125 - 0.36125, 0.36125};
  double total = 0.0;
  for (std::size_t b = 0; b < 4; ++b) {
    const double area = PolygonsArea(regions[b]->GetPolygons());
    EXPECT_NEAR(area / unit, expected[b], 0.02) << b;
    total += area;
  }
  EXPECT_NEAR(total / (7040.0 * 7040.0), 1.0, 0.005);
  // Colours at the bands' middles within the node range (-2, 2) (the
  // response range has no ends here): band 0 (-2, -0.75) at 0.15625.
  EXPECT_EQ(regions[0]->GetColor(), RampColor(f.Fraction(-1.375)));  // (-2 - 0.75) / 2
  EXPECT_EQ(regions[3]->GetColor(), RampColor(f.Fraction(1.575)));   // (1.15 + 2) / 2
}

TEST(ContourBands, NoLevelGivesOneBandOverTheWholeRange) {
  PlaneBands f;
  f.graph->BuildBandRegions();
  const auto regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_NEAR(PolygonsArea(regions[0]->GetPolygons()) / (7040.0 * 7040.0), 1.0, 0.005);
  EXPECT_EQ(regions[0]->GetColor(), RampColor(f.Fraction(0.0)));  // (-2 + 2) / 2
  EXPECT_EQ(f.graph->GetBandColor(), regions[0]->GetColor());
}

TEST(ContourBands, AFlatResponseColoursItsBandWithoutADivisionByZero) {
  PlaneBands f;
  f.data->SetPredictionModel(std::make_shared<PlaneFn>(3.0, 0.0, 0.0));
  f.graph->BuildBandRegions();
  const auto regions = f.Regions();
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_NEAR(PolygonsArea(regions[0]->GetPolygons()) / (7040.0 * 7040.0), 1.0, 0.005);
  // Without response range ends the range is (3, 3): width 1, (3 - 3) / 1 = 0.
  if (IsMissing(f.data->GetResponseRange().low)) {
    EXPECT_EQ(regions[0]->GetColor(), RampColor(0.0));
  }
}

TEST(ContourBands, OnlyTheBandedBackgroundPreparesBands) {
  PlaneBands f;
  f.graph->PrepareBands();
  EXPECT_EQ(f.Regions().size(), 1u);
  f.graph->ClearGraphics();
  {
    ScopedGraphPref shaded(OoGraphPrefs::kContourBackground, OoValue("SHADED"));
    f.graph->PrepareBands();
    EXPECT_TRUE(f.Regions().empty());
  }
  f.data->SetResponseKind(kShowStdError);
  f.graph->PrepareBands();
  EXPECT_TRUE(f.Regions().empty());
}

}  // namespace

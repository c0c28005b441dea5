// Picking on an XY graph: the data values at a logical point with their
// data items; the mixture projection onto the unit triangle; a curve's
// export through the graph's data values.
#include "graphs/xy/XYGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/TPolyLine.h"
#include "drawing/scales/TScale.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "xml/OoXmlStream.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class PickGraph : public XYGraph {
 public:
  explicit PickGraph(std::shared_ptr<OoModelGraphData> data) : XYGraph(nullptr, std::move(data)) {}
  std::string GetName() const override { return "Pick Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
};

std::shared_ptr<TScale> MakeScale(const OoRect& bounds) {
  auto scale = std::make_shared<TScale>(bounds, false, OoFormat(3, 0));
  OoFloatRange range(-1.0, 1.0);
  scale->SetRange(range);
  return scale;
}

std::vector<int> Items(const std::vector<std::pair<double, int>>& values) {
  std::vector<int> items;
  for (const auto& value : values) items.push_back(value.second);
  return items;
}

struct PickFixture {
  explicit PickFixture(int method, std::initializer_list<int> axisFactors) {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(method);
    OoFactorSettings& settings = data->GetFactorSettings();
    for (int factor = 0; factor < 2; ++factor) settings.SetAxisFactor(factor, -1);  // off every axis
    int slot = 0;
    for (const int factor : axisFactors) settings.SetAxisFactor(factor, slot++);
    graph = std::make_unique<PickGraph>(data);
    graph->SetXScale(MakeScale({2000, 8040, 9040, 8840}));
    graph->SetYScale(MakeScale({1000, 1000, 2000, 8040}));
  }
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<PickGraph> graph;
};

TEST(XYGraphPicking, AContourWithTwoAxisFactorsAnswersX1AndX2WithoutY) {
  PickFixture f(4, {0, 1});
  const OoPoint point{3760, 2760};
  const auto values = f.graph->PickAt(point);
  // 35587 "GRAPH: X1 Value", 35588 "GRAPH: X2 Value".
  EXPECT_EQ(Items(values), (std::vector<int>{35587, 35588}));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_DOUBLE_EQ(values[0].first, f.graph->GetXScale()->PositionToValue(point.x));
  EXPECT_DOUBLE_EQ(values[1].first, f.graph->GetYScale()->PositionToValue(point.y));
}

TEST(XYGraphPicking, AOneFactorGraphAnswersXAndY) {
  PickFixture f(0, {0});
  const auto values = f.graph->PickAt({3760, 2760});
  // 35585 "GRAPH: X Value", 35586 "GRAPH: Y Value".
  EXPECT_EQ(Items(values), (std::vector<int>{35585, 35586}));
}

TEST(XYGraphPicking, NothingWithoutScales) {
  PickFixture f(0, {0});
  f.graph->SetXScale(nullptr);
  EXPECT_TRUE(f.graph->PickAt({3760, 2760}).empty());
}

TEST(XYGraphPicking, MixtureToTriangleVertices) {
  struct Case {
    double s, a, b, c, x, y;
  };
  // y = a; x = (c / (b + c) - 0.5)(1 - a) + 0.5, 0.5 when b + c = 0; with s
  // > 0 the parts are divided by 1 - s first and the point scaled by it.
  const Case cases[] = {
      {0, 1, 0, 0, 0.5, 1},         {0, 0, 1, 0, 0, 0},
      {0, 0, 0, 1, 1, 0},           {0, 0.5, 0.25, 0.25, 0.5, 0.5},  // (0.5 - 0.5) × 0.5 + 0.5
      {0, 0.2, 0.2, 0.6, 0.7, 0.2},                                  // (0.75 - 0.5) × 0.8 + 0.5
      {0.5, 0.5, 0, 0, 0.25, 0.5},                                   // a / 0.5 = 1: (0.5, 1) × 0.5
  };
  for (const Case& c : cases) {
    double x = -1;
    double y = -1;
    XYGraph::MixtureToTriangle(c.s, c.a, c.b, c.c, &x, &y);
    EXPECT_NEAR(y, c.y, 1e-12) << c.a << " " << c.b << " " << c.c;
    EXPECT_NEAR(x, c.x, 1e-12) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(XYGraphPicking, PlaneGeometryMembers) {
  EXPECT_NEAR(XYGraph::SegmentAngle({0, 0}, {10, -10}), -0.7853981633974483, 1e-12);  // -pi / 4
  EXPECT_EQ(XYGraph::RotatePoint({10, 0}, {0, 0}, 1.5707963267948966), (OoPoint{0, 10}));
  EXPECT_EQ(XYGraph::LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}), (OoPoint{5, 5}));
  EXPECT_EQ(XYGraph::LineIntersection({0, 0}, {10, 10}, {0, 5}, {10, 15}), (OoPoint{0, 0}));
  PickFixture f(0, {0});
  // The plot area is (2000, 1000, 9040, 8040).
  EXPECT_EQ(f.graph->ClipSegmentToPlot({12000, 5000}, {5000, 5000}), (OoPoint{9040, 5000}));
}

TEST(XYGraphPicking, FindDesignPointAtTakesTheFirstPointWithin75) {
  PickFixture f(0, {0});
  OoPoint position{-7, -7};
  EXPECT_FALSE(f.graph->FindDesignPointAt({5520, 4520}, position));  // no point group
  auto group = std::make_shared<OoPointGroup>(OoRect{2000, 1000, 9040, 8040});
  group->SetXScale(f.graph->GetXScale());
  group->SetYScale(f.graph->GetYScale());
  group->SetGraph(f.graph.get());
  f.graph->SetPointGroup(group);
  const OoFloatArray x{0.5, 0.0, 0.0};
  const OoFloatArray y{0.5, 0.0, 0.0};
  group->SetPoints(x, &y, 0);
  // The scale ends lie 400 inside the bands: (0, 0) at the plot centre
  // (5520, 4520), (0.5, 0.5) at (5520 + 1560, 4520 - 1560).
  EXPECT_TRUE(f.graph->FindDesignPointAt({5520 + 74, 4520 - 75}, position));
  EXPECT_EQ(position, (OoPoint{5520, 4520}));
  EXPECT_EQ(f.graph->GetCurrentPoint(), 1);
  EXPECT_TRUE(f.graph->FindDesignPointAt({7080, 2960}, position));
  EXPECT_EQ(f.graph->GetCurrentPoint(), 0);
  EXPECT_FALSE(f.graph->FindDesignPointAt({5520 + 75, 4520}, position));
  EXPECT_FALSE(f.graph->FindDesignPointAt({5520, 4520 - 76}, position));
  EXPECT_EQ(position, (OoPoint{7080, 2960}));
}

TEST(XYGraphPicking, AxisBandsAndTriangleVertices) {
  PickFixture f(0, {0});
  EXPECT_EQ(f.graph->GetXAxisArea(), (OoRect{2000, 8040, 9040, 8840}));
  EXPECT_EQ(f.graph->GetYAxisArea(), (OoRect{1000, 1000, 2000, 8040}));
  // The plot (2000, 1000, 9040, 8040): apex at 2000 + 7040 / 2.
  EXPECT_EQ(f.graph->GetTriangleApex(), (OoPoint{5520, 1000}));
  EXPECT_EQ(f.graph->GetTriangleLeft(), (OoPoint{2000, 8040}));
  EXPECT_EQ(f.graph->GetTriangleRight(), (OoPoint{9040, 8040}));
}

TEST(XYGraphPicking, ACurveExportsTheDataValuesOfItsPoints) {
  PickFixture f(0, {0});
  // The curve writes one row of what the graph picks at each point.
  TPolyLine curve(OoZRArray<OoPoint>{{3760, 2760}, {5520, 4520}}, OoRect{0, 0, 10000, 10000}, "Fit");
  curve.SetGraph(f.graph.get());
  ASSERT_EQ(f.graph->PickAt({3760, 2760}).size(), 2u);
  testsupport::MemoryOutput out;
  {
    OoXmlStream stream(&out.memory);
    curve.Export(stream);
  }
  const std::string text = out.Text();
  // The scales keep 400 units free at each end of their band: x at 3760
  // is -1 + 2 (3760 - 2400) / (9040 - 2000 - 800) = -22 / 39, y at 2760
  // +22 / 39; the plot centre is (0, 0).
  EXPECT_EQ(text,
            "<line label=\"Fit\">\r\n<lineSegment x=\"-0.56410256410256\" y=\"0.56410256410256\" />\r\n"
            "<lineSegment x=\"0\" y=\"0\" />\r\n</line>\r\n");
  // Outside an XY graph nothing is written.
  TPolyLine alone(OoZRArray<OoPoint>{{1, 1}}, OoRect{0, 0, 10, 10}, "Fit");
  testsupport::MemoryOutput none;
  {
    OoXmlStream stream(&none.memory);
    alone.Export(stream);
  }
  EXPECT_TRUE(none.Text().empty());
}

// ---------------------------------------------------------------- axis values of a record

OoFlagInfo Record(std::initializer_list<double> coordinates) {
  OoFlagInfo record;
  for (const double c : coordinates) record.push_back(c);
  return record;
}

// 2 A + 1, so that the one-factor graph's y is known.
class Line : public OoFn {
 public:
  std::string GetName() const override { return "Line"; }
  double Evaluate(const OoFloatArray& p) const override { return 2.0 * p[0] + 1.0; }
  OoFn* Clone() const override { return new Line(*this); }
};

// Scales -1 to 1 with the default inset of 400: x over 2400..8640, y from
// 7640 (low) up to 1400 (high). (0.5, -0.5): x = 2400 + 1.5 / 2 * 6240 =
// 7080, y = 7640 - 0.5 / 2 * 6240 = 6080.
TEST(XYGraphPicking, AContourPlacesTheRecordsAxisFactors) {
  PickFixture f(4, {0, 1});
  double x = 0.0, y = 0.0;
  const OoPoint p = f.graph->GetAxisValues(Record({0.5, -0.5}), &x, &y);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, -0.5);
  EXPECT_EQ(p.x, 7080);
  EXPECT_EQ(p.y, 6080);
}

// Swapped axes: B on slot 0 gives x, A on slot 1 gives y.
TEST(XYGraphPicking, AxisValuesFollowTheSlots) {
  PickFixture f(4, {1, 0});
  double x = 0.0, y = 0.0;
  f.graph->GetAxisValues(Record({0.5, -0.5}), &x, &y);
  EXPECT_DOUBLE_EQ(x, -0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
}

// One factor, response kind 0: y is the prediction at the record, 2 * 0.25 + 1.
TEST(XYGraphPicking, AOneFactorGraphPlacesThePrediction) {
  PickFixture f(2, {0});
  f.data->SetResponseKind(0);
  f.data->SetPredictionModel(std::make_shared<Line>());
  double x = 0.0, y = 0.0;
  f.graph->GetAxisValues(Record({0.25, 0.0}), &x, &y);
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, 1.5);
}

// A trace (method 0) places no record: both values missing, and the point
// is the scales' marker for a missing value.
TEST(XYGraphPicking, ATraceGivesMissingAxisValues) {
  PickFixture f(0, {0});
  double x = 0.0, y = 0.0;
  const OoPoint p = f.graph->GetAxisValues(Record({0.25, 0.0}), &x, &y);
  EXPECT_TRUE(IsMissing(x));
  EXPECT_TRUE(IsMissing(y));
  EXPECT_EQ(p.x, INT_MAX);
  EXPECT_EQ(p.y, INT_MAX);
}

// Three components on a contour: the triangle's vertices, a at the apex
// (0.5, 1), b bottom left (0, 0), c bottom right (1, 0); the centroid at
// ((1/3 / (2/3) - 0.5) * (2/3) + 0.5, 1/3) = (0.5, 1/3).
TEST(XYGraphPicking, AMixtureContourPlacesTheRecordOnTheTriangle) {
  OoDesign design;
  testsupport::DesignBuilder(design).Mixture(3).MixtureTotal(1.0).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetGraphMethod(4);
  for (int factor = 0; factor < 3; ++factor) data->GetFactorSettings().SetAxisFactor(factor, factor);
  ASSERT_EQ(data->GetFactorSettings().GetAxesKind(), 7);
  PickGraph graph(data);
  struct Case {
    std::initializer_list<double> record;
    double x, y;
  };
  const Case cases[] = {{{1.0, 0.0, 0.0}, 0.5, 1.0},
                        {{0.0, 1.0, 0.0}, 0.0, 0.0},
                        {{0.0, 0.0, 1.0}, 1.0, 0.0},
                        {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 0.5, 1.0 / 3}};
  for (const Case& c : cases) {
    double x = 0.0, y = 0.0;
    graph.GetAxisValues(Record(c.record), &x, &y);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
}

}  // namespace

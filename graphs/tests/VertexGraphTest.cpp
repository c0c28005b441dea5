// The vertex graph: the vertex alone without a run there, every run at the
// vertex drawn on it in its status colour, the value label below it, the
// legend, the point data and the flag position, which are always the
// vertex's.
#include "graphs/line/VertexGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/scales/TInvisibleScale.h"
#include "factors/filters/OoFn.h"
#include "foundation/values/MissingValues.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/tests/GraphTestSupport.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ScopedGraphPref;

// 20 + 3A + 5B: at the held point A = 1, B = -1 it is 18.
class LineFn : public OoFn {
 public:
  std::string GetName() const override { return "line"; }
  double Evaluate(const OoFloatArray& p) const override { return 20.0 + 3.0 * p[0] + 5.0 * p[1]; }
  OoFn* Clone() const override { return new LineFn(*this); }
};

struct VertexFixture {
  explicit VertexFixture(const std::vector<std::vector<double>>& rows, const std::vector<double>& values) {
    testsupport::DesignBuilder(design).Rows(rows).Responses(1).ResponseValues(0, values).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    data->SetGraphMethod(kGraphContour);
    data->SetResponse(design.GetResponseId(0));
    data->SetResponseKind(kShowPrediction);
    OoFactorSettings& settings = data->GetFactorSettings();
    settings.SetAxisFactor(0, 0);
    settings.SetAxisFactor(1, 1);
    settings.SetFactorLevel(0, 1.0);
    settings.SetFactorLevel(1, -1.0);
  }
  std::unique_ptr<VertexGraph> Make() { return std::make_unique<VertexGraph>(&holder, &model, data); }

  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  graphtest::TestHolder holder;
  LineFn model;
  ScopedGraphPref ignored{OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(0)};
};

bool HasLine(const graphtest::TestHolder& holder, const std::string& text) {
  for (const auto& entry : holder.GetLegend().GetEntries())
    if (entry.text == text) return true;
  return false;
}

// No run at (1, -1): the group holds the vertex alone, black, and the legend
// has no "Design Points" line.
TEST(VertexGraph, NoRunAtTheVertex) {
  VertexFixture f({{-1, -1}, {1, 1}}, {30, 40});
  const auto graph = f.Make();
  const auto& group = graph->GetPointGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetPointCount(), 1);
  EXPECT_DOUBLE_EQ(group->GetXValues()[0], 0.5);
  EXPECT_DOUBLE_EQ(group->GetYValues()[0], 0.5);
  EXPECT_EQ(group->GetPointColor(0), StandardColor(1));
  EXPECT_TRUE(f.data->GetCurvePoints().empty());
  // The graph's own settings hold no axis factor.
  EXPECT_EQ(graph->GetFactorSettings().CountAxisFactors(), 0);
  EXPECT_EQ(f.data->GetFactorSettings().CountAxisFactors(), 2);
  graph->BuildLegend();
  EXPECT_FALSE(HasLine(f.holder, "Design Points"));
  EXPECT_EQ(graph->GetName(), "Vertex");
}

// Three runs at the vertex (one ignored, shown by the preference): four
// points at (0.5, 0.5), each run in its status colour, the values as
// observed; the legend names the design points.
TEST(VertexGraph, ThreeRunsOnTheVertex) {
  VertexFixture f({{1, -1}, {-1, 1}, {1, -1}, {1, -1}}, {11, 12, 13, 14});
  ScopedGraphPref show(OoGraphPrefs::kShowIgnoredDesignPoints, OoValue(1));
  testsupport::MessageBoxRecorder boxes;
  f.design.SetRowStatus({2}, kRowIgnored);
  f.data->SetSelectedPoint(1);
  const auto graph = f.Make();
  const auto& group = graph->GetPointGroup();
  ASSERT_EQ(group->GetPointCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(group->GetXValues()[static_cast<std::size_t>(i)], 0.5);
    EXPECT_DOUBLE_EQ(group->GetYValues()[static_cast<std::size_t>(i)], 0.5);
  }
  ASSERT_EQ(f.data->GetGraphRuns().size(), 3u);
  for (int i = 1; i < 4; ++i) {
    const int row = f.data->GetGraphRuns()[static_cast<std::size_t>(i - 1)];
    const int colorId = row == 2 ? kIgnoredPointColorId : kDesignPointColorId;
    EXPECT_EQ(group->GetPointKind(i), colorId) << i;
    EXPECT_EQ(group->GetPointColor(i), GetGraphColor(colorId)) << i;
  }
  const std::vector<double> values(f.data->GetValueArray().begin(), f.data->GetValueArray().end());
  EXPECT_EQ(values, (std::vector<double>{11, 13, 14}));
  graph->BuildLegend();
  EXPECT_TRUE(HasLine(f.holder, "Design Points"));
  bool valueLine = false;
  for (const auto& entry : f.holder.GetLegend().GetEntries())
    if (entry.text.find(" = ") != std::string::npos && entry.text.find("11") != std::string::npos) valueLine = true;
  EXPECT_TRUE(valueLine);
}

// The predicted value 20 + 3 - 5 = 18 written 150 below the vertex, element
// 10 at size 0.8, centred; the vertex is the middle of the axis bands.
TEST(VertexGraph, ValueLabelBelowTheVertex) {
  VertexFixture f({{-1, -1}}, {30});
  const auto graph = f.Make();
  EXPECT_NE(dynamic_cast<const TInvisibleScale*>(graph->GetXScale().get()), nullptr);
  const OoPoint vertex = graph->GetVertexPosition();
  const OoRect plot = graph->GetPlotArea();
  EXPECT_NEAR(vertex.x, (plot.left + plot.right) / 2, 1);
  EXPECT_NEAR(vertex.y, (plot.top + plot.bottom) / 2, 1);
  const OoLabel* value = nullptr;
  for (const auto& g : graph->GetGraphics())
    if (const auto* label = dynamic_cast<const OoLabel*>(g.get());
        label && label->GetLabelText().GetTextElement() == kTextContourPoint)
      value = label;
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetLabelText().GetAnchor(), (OoPoint{vertex.x, vertex.y + 150}));
  EXPECT_DOUBLE_EQ(value->GetLabelText().GetSizeFactor(), 0.8);
  EXPECT_EQ(value->GetLabelText().GetHorizontalAlign(), 2);
  EXPECT_NE(value->GetString().find("18"), std::string::npos) << value->GetString();
  ASSERT_EQ(graph->GetPredictedValues().size(), 1u);
  EXPECT_DOUBLE_EQ(graph->GetPredictedValues()[0], 18.0);
}

// Every point asks for the vertex's data and position.
TEST(VertexGraph, PointDataAndFlagPositionAreTheVertex) {
  VertexFixture f({{-1, -1}}, {30});
  const auto graph = f.Make();
  const OoLineSeries series = graph->DeviceToData(OoPoint{2500, 7000});
  ASSERT_EQ(series.responseValues.size(), 1u);
  EXPECT_DOUBLE_EQ(series.responseValues[0], 18.0);
  EXPECT_EQ(series.factorValues, (OoFloatArray{1.0, -1.0}));
  EXPECT_TRUE(IsMissing(series.observed));
  OoFlagInfo record;
  record.assign({-1.0, 1.0});
  double x = 0;
  double y = 0;
  EXPECT_EQ(graph->GetAxisValues(record, &x, &y), graph->GetVertexPosition());
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.5);
}

}  // namespace

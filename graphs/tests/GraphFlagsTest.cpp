// A prediction flag on a graph: deleting it from its menu takes its record
// out of the graph data's flag list and the flag out of the graph.
#include "design/object/OoDesign.h"
#include "drawing/elements/TFlag.h"
#include "drawing/elements/OoFlagInfo.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/tests/GraphTestSupport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/GraphUiRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using graphtest::PlainGraph;

TEST(GraphFlags, DeleteFromTheMenuRemovesTheRecordAndTheFlag) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
  auto data = std::make_shared<OoModelGraphData>(&design);
  data->SetFlagCount(2);
  const std::shared_ptr<OoFlagInfo> first = data->GetFlags()[0];
  const std::shared_ptr<OoFlagInfo> second = data->GetFlags()[1];
  PlainGraph graph(nullptr, data);
  std::weak_ptr<TFlag> watch;
  {
    auto flag =
        std::make_shared<TFlag>(first, graph.GetPlotArea(), OoPoint{5000, 5000}, std::vector<OoFlagRowKey>{{0, 0}});
    graph.AddGraphic(flag, false);
    watch = flag;
  }
  ASSERT_EQ(graph.GetGraphics().size(), 1u);
  testsupport::GraphUiRecorder ui;
  ui.menuAnswers.push_back(TFlag::kCommandDelete);
  OoMouseEvent right;
  right.kind = kMouseRightPress;
  EXPECT_TRUE(watch.lock()->OnMouse(right));
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(graph.GetGraphics().empty());
  ASSERT_EQ(data->GetFlags().size(), 1u);
  EXPECT_EQ(data->GetFlags()[0], second);

  // A record the list does not hold leaves it as it was.
  graph.RemoveFlag(MakeSharedFlagInfo());
  graph.RemoveFlag(nullptr);
  ASSERT_EQ(data->GetFlags().size(), 1u);
  EXPECT_EQ(data->GetFlags()[0], second);
}

}  // namespace

// Panning with the keys, zooming with the wheel and about a point.
#include "graphs/xy/XYGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/scales/TScale.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/model/OoModelGraphData.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps its ranges, and its scales' ranges with them, defaults x 0-10, y 0-100.
class RangeGraph : public XYGraph {
 public:
  // Both scales go in before the reset, because the range setters it calls write through
  // GetXScale() and GetYScale(). The fields x and y already hold their initial values when this
  // body runs, so nothing overwrites the reset afterwards.
  explicit RangeGraph(std::shared_ptr<OoModelGraphData> data) : XYGraph(nullptr, std::move(data)) {
    SetXScale(std::make_shared<TScale>(OoRect{2000, 8040, 9040, 8840}, false, OoFormat(3, 0)));
    SetYScale(std::make_shared<TScale>(OoRect{1000, 1000, 2000, 8040}, false, OoFormat(3, 0)));
    ResetAxisRanges();
  }
  std::string GetName() const override { return "Range Graph"; }
  std::shared_ptr<OoModelGraphData> GetGraphData() const override { return GetModelData(); }
  void ResetAxisRanges() override {
    SetXRange(0, 10);
    SetYRange(0, 100);
  }
  OoFloatRange GetXRange() const override { return x; }
  OoFloatRange GetYRange() const override { return y; }
  void SetXRange(double low, double high) override {
    x = OoFloatRange(low, high);
    // A range with a missing end is stored in the field but not passed on, so the scale keeps its
    // last complete range.
    if (!IsMissing(low) && !IsMissing(high)) GetXScale()->SetRange(x);
  }
  void SetYRange(double low, double high) override {
    y = OoFloatRange(low, high);
    if (!IsMissing(low) && !IsMissing(high)) GetYScale()->SetRange(y);
  }
  OoFloatRange x{0, 0};
  OoFloatRange y{0, 0};
};

class Messages : public LListener {
 public:
  // Ids are kept in order of arrival, so a test can check how many messages one action sent as
  // well as which.
  void OnMessage(std::uint16_t id, void*) override { ids.push_back(id); }
  std::vector<int> ids;
};

class PanZoomTest : public testing::Test {
 protected:
  PanZoomTest() {
    testsupport::DesignBuilder(design).Numeric(2).Responses(1).Build();
    data = std::make_shared<OoModelGraphData>(&design);
    graph = std::make_unique<RangeGraph>(data);
    // Listening starts once the graph is built, so nothing sent during construction is recorded.
    graph->AddListener(&messages);
  }
  // messages is declared after graph and so is destroyed first; the graph must let go of the
  // listener before that happens.
  ~PanZoomTest() override { graph->RemoveListener(&messages); }
  void ExpectRanges(double xl, double xh, double yl, double yh) {
    EXPECT_DOUBLE_EQ(graph->x.low, xl);
    EXPECT_DOUBLE_EQ(graph->x.high, xh);
    EXPECT_DOUBLE_EQ(graph->y.low, yl);
    EXPECT_DOUBLE_EQ(graph->y.high, yh);
  }
  // Declared first and so destroyed last, since data is built on its address.
  OoDesign design;
  std::shared_ptr<OoModelGraphData> data;
  std::unique_ptr<RangeGraph> graph;
  Messages messages;
  // The centre of the plot area (2000, 1000, 9040, 8040).
  const OoPoint centre{5520, 4520};
};

TEST_F(PanZoomTest, KeysPanByTenthsOfTheRanges) {
  struct Case {
    int key;
    bool control;
    double xl, xh, yl, yh;
  };
  // u = 10 / 10 = 1, w = 100 / 10 = 10; Page keys and End/Home move five of them.
  const Case cases[] = {
      {39, false, 1, 11, 0, 100},  {37, false, -1, 9, 0, 100},  {38, false, 0, 10, 10, 110},
      {40, false, 0, 10, -10, 90}, {33, false, 0, 10, 50, 150}, {34, false, 0, 10, -50, 50},
      {35, false, 5, 15, 0, 100},  {36, false, -5, 5, 0, 100},
  };
  for (const Case& c : cases) {
    // Pans add to the current ranges, so each case starts again from 0-10 and 0-100. Clearing the
    // mark and the ids ties what is checked below to this one key.
    graph->ResetAxisRanges();
    data->SetMixtureRangesPending(false);
    messages.ids.clear();
    EXPECT_TRUE(graph->OnKey(OoGraphKeyEvent{c.key, 0, c.control, false})) << c.key;
    ExpectRanges(c.xl, c.xh, c.yl, c.yh);
    EXPECT_TRUE(data->IsMixtureRangesPending()) << c.key;
    EXPECT_EQ(messages.ids, std::vector<int>{1001}) << c.key;
  }
}

TEST_F(PanZoomTest, CtrlHomeResetsAndOtherEventsDoNothing) {
  graph->SetXRange(3, 4);
  EXPECT_TRUE(graph->OnKey(OoGraphKeyEvent{36, 0, true, false}));
  ExpectRanges(0, 10, 0, 100);
  // A reset leaves the mixture mark alone, whereas a pan sets it.
  EXPECT_FALSE(data->IsMixtureRangesPending());
  EXPECT_EQ(messages.ids, std::vector<int>{1001});
  messages.ids.clear();
  EXPECT_FALSE(graph->OnKey(OoGraphKeyEvent{39, 1, false, false}));  // key up
  EXPECT_FALSE(graph->OnKey(OoGraphKeyEvent{65, 0, false, false}));
  EXPECT_TRUE(graph->OnKey(OoGraphKeyEvent{39, 2, false, false}));  // a character event pans too
  // The step counts from 0-10, which also shows that the two refused events above moved nothing.
  ExpectRanges(1, 11, 0, 100);
}

TEST_F(PanZoomTest, TheWheelZoomsAboutThePointer) {
  graph->SetXRange(0, 12);
  OoMouseEvent away;
  away.kind = kWheelAway;
  // A sixth of 12 is 2, split by the pointer's place: half and half at the centre.
  EXPECT_TRUE(graph->OnMouseWheel(away, centre));
  EXPECT_NEAR(graph->x.low, 1, 1e-12);
  EXPECT_NEAR(graph->x.high, 11, 1e-12);
  EXPECT_TRUE(data->IsMixtureRangesPending());
  EXPECT_EQ(messages.ids, std::vector<int>{1001});
  graph->SetXRange(0, 12);
  // At the left edge the whole step comes off the high end.
  EXPECT_TRUE(graph->OnMouseWheel(away, {2000, 4520}));
  // The value under the pointer stays put: its share of the width is (2000 - 2000) / 7040 = 0, so
  // the low end gives up nothing and the high end goes from 12 to 10.
  EXPECT_NEAR(graph->x.low, 0, 1e-12);
  EXPECT_NEAR(graph->x.high, 10, 1e-12);
  graph->SetXRange(0, 12);
  OoMouseEvent towards;
  towards.kind = kWheelTowardsCtrl;
  EXPECT_TRUE(graph->OnMouseWheel(towards, centre));
  // Widening uses the same step of 2, now added: 0 - 1 and 12 + 1.
  EXPECT_NEAR(graph->x.low, -1, 1e-12);
  EXPECT_NEAR(graph->x.high, 13, 1e-12);
  EXPECT_FALSE(graph->OnMouseWheel(away, {9040, 4520}));  // the plot's right edge is out
  OoMouseEvent other;
  other.kind = 5;
  EXPECT_FALSE(graph->OnMouseWheel(other, centre));
}

TEST_F(PanZoomTest, ZoomAtHalvesAndWidensWithoutMarkingTheMixtureRanges) {
  EXPECT_TRUE(graph->ZoomAt(true, centre));
  // Zooming in takes a quarter of the width off each end: 10 / 4 = 2.5 and 100 / 4 = 25.
  ExpectRanges(2.5, 7.5, 25, 75);
  EXPECT_FALSE(data->IsMixtureRangesPending());
  EXPECT_EQ(messages.ids, std::vector<int>{1001});
  graph->SetXRange(0, 12);
  EXPECT_TRUE(graph->ZoomAt(false, centre));
  // Zooming out adds a quarter at each end, 12 / 4 = 3, so the width grows from 12 to 18. Out is
  // therefore not the inverse of in, which halves.
  EXPECT_DOUBLE_EQ(graph->x.low, -3);
  EXPECT_DOUBLE_EQ(graph->x.high, 15);
  // Right of the centre by a quarter of the plot: g = (5520 - 7280) / 7040
  // × 10 = -2.5, so x 0 + 2.5 + 2.5 = 5 to 10 - (-2.5) - 2.5 = 10.
  graph->ResetAxisRanges();
  EXPECT_TRUE(graph->ZoomAt(true, {7280, 4520}));
  // Unlike the wheel, ZoomAt moves the chosen point to the middle: 5280 / 7040 of 10 is 7.5, the
  // centre of 5 to 10.
  EXPECT_DOUBLE_EQ(graph->x.low, 5);
  EXPECT_DOUBLE_EQ(graph->x.high, 10);
}

TEST_F(PanZoomTest, AnAxisWithoutACompleteRangeStays) {
  graph->SetXRange(0, 12);
  graph->SetYRange(kMissingValue, 100);
  // One complete axis is enough for success: x widens while y keeps its missing low end and its
  // 100.
  EXPECT_TRUE(graph->ZoomAt(false, centre));
  EXPECT_DOUBLE_EQ(graph->x.low, -3);
  EXPECT_DOUBLE_EQ(graph->x.high, 15);
  EXPECT_TRUE(IsMissing(graph->y.low));
  EXPECT_DOUBLE_EQ(graph->y.high, 100);
  graph->SetXRange(kMissingValue, kMissingValue);
  messages.ids.clear();
  // With neither axis complete the zoom reports failure and sends no message.
  EXPECT_FALSE(graph->ZoomAt(true, centre));
  OoMouseEvent away;
  EXPECT_FALSE(graph->OnMouseWheel(away, centre));
  EXPECT_TRUE(messages.ids.empty());
}

}  // namespace

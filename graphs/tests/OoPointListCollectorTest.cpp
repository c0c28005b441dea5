// The segment collector's chains and the polygon list of the shading passes.
#include "graphs/contour/OoPointListCollector.h"
#include "graphs/contour/OoPolygonList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = OoZRArray<OoPoint>;

// Keeps a copy of each polyline it is handed, in call order, so a test can tell how many chains of
// a level were emitted and compare their points afterwards.
class RecordingContour : public OoPolylineTarget {
 public:
  void AddPolyline(const OoZRArray<OoPoint>& points) override { polylines.push_back(points); }
  std::vector<Points> polylines;
};

// Each segment starts at the tail left by the one before, so four segments make one chain of five
// points with (0, 0) both first and last. Finishing must leave this closed chain as it is,
// although its own head and tail coincide.
TEST(OoPointListCollectorTest, ARingClosesIntoOneChain) {
  OoPointListCollector collector(1);
  collector.AddSegment(0, {0, 0, 10, 0});
  collector.AddSegment(0, {10, 0, 10, 10});
  collector.AddSegment(0, {10, 10, 0, 10});
  collector.AddSegment(0, {0, 10, 0, 0});
  collector.FinishChains();
  const auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  RecordingContour contour;
  collector.EmitPolylines(0, contour);
  ASSERT_EQ(contour.polylines.size(), 1u);
  EXPECT_EQ(contour.polylines[0], chains[0]);
}

TEST(OoPointListCollectorTest, SegmentsExtendAndJoinChains) {
  OoPointListCollector collector(1);
  collector.AddSegment(0, {0, 0, 1, 0});
  collector.AddSegment(0, {5, 0, 6, 0});
  EXPECT_EQ(collector.GetChains(0).size(), 2u);
  // Tail of the first meets head of the second: one chain.
  collector.AddSegment(0, {1, 0, 5, 0});
  // The linking segment joins both chains at once, before FinishChains runs. Its ends are already
  // stored as (1, 0) and (5, 0), so nothing is added and each stays in the chain once.
  auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], (Points{{0, 0}, {1, 0}, {5, 0}, {6, 0}}));
  // Reversed segments attach too: before the head and after the tail.
  collector.AddSegment(0, {-1, 0, 0, 0});
  collector.AddSegment(0, {7, 0, 6, 0});
  chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], (Points{{-1, 0}, {0, 0}, {1, 0}, {5, 0}, {6, 0}, {7, 0}}));
}

// The third segment touches two heads, (0, 10) of the second chain and (0, 0) of the first, but
// extends just the second. The chains then share the head (0, 0), which FinishChains resolves by
// reversing the second and putting it before the first. Both copies of (0, 0) stay: 3 + 2 = 5
// points.
TEST(OoPointListCollectorTest, ChainsMeetingHeadToHeadMergeWithTheCommonPointTwice) {
  OoPointListCollector collector(1);
  collector.AddSegment(0, {0, 0, 10, 0});   // P -> Q
  collector.AddSegment(0, {0, 10, 0, 20});  // H -> T
  collector.AddSegment(0, {0, 10, 0, 0});   // H meets the second chain's head: P goes before it
  auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[1], (Points{{0, 0}, {0, 10}, {0, 20}}));
  collector.FinishChains();
  chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], (Points{{0, 20}, {0, 10}, {0, 0}, {0, 0}, {10, 0}}));
}

// With a shared tail the second chain is the one reversed again, but here it goes after the first:
// (0, 0), (10, 0), (10, 5), then (10, 5), (20, 0), (30, 0). The meeting point is kept from both
// sides.
TEST(OoPointListCollectorTest, FinishChainsJoinsTailToTail) {
  OoPointListCollector collector(1);
  collector.AddSegment(0, {0, 0, 10, 0});
  collector.AddSegment(0, {30, 0, 20, 0});
  collector.AddSegment(0, {20, 0, 10, 5});  // the second chain's tail becomes (10, 5)
  collector.AddSegment(0, {10, 0, 10, 5});  // and so does the first's: no head there to join
  ASSERT_EQ(collector.GetChains(0).size(), 2u);
  collector.FinishChains();
  const auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0], (Points{{0, 0}, {10, 0}, {10, 5}, {10, 5}, {20, 0}, {30, 0}}));
}

// A collector made for 3 levels takes levels 0 to 2. Segments for 3 and -1 are dropped without an
// error, and the empty third contour shows that they did not end up in the last level.
TEST(OoPointListCollectorTest, OnlyChainsOfMoreThanThreePointsAreEmitted) {
  OoPointListCollector collector(3);
  collector.AddSegment(0, {0, 0, 10, 0});
  collector.AddSegment(0, {10, 0, 20, 0});  // three points
  collector.AddSegment(1, {0, 0, 10, 0});
  collector.AddSegment(1, {10, 0, 20, 0});
  collector.AddSegment(1, {20, 0, 30, 0});  // four points
  collector.AddSegment(3, {0, 0, 1, 1});    // no such level
  collector.AddSegment(-1, {0, 0, 1, 1});
  collector.FinishChains();
  RecordingContour first, second, third;
  collector.EmitPolylines(0, first);
  collector.EmitPolylines(1, second);
  collector.EmitPolylines(2, third);
  EXPECT_TRUE(first.polylines.empty());
  ASSERT_EQ(second.polylines.size(), 1u);
  EXPECT_EQ(second.polylines[0].size(), 4u);
  EXPECT_TRUE(third.polylines.empty());
}

TEST(OoPointListCollectorTest, ManyChainsAndLongChainsGrowTheirStores) {
  OoPointListCollector collector(1);
  for (int k = 0; k < 25; ++k) collector.AddSegment(0, {100 * k, 0, 100 * k + 1, 0});
  // These segments lie on y = 50, apart from the 25 separate chains on y = 0, and each begins
  // where the last one ended. They add one chain, number 25, with 250 + 1 points.
  for (int k = 0; k < 250; ++k) collector.AddSegment(0, {k, 50, k + 1, 50});
  const auto chains = collector.GetChains(0);
  ASSERT_EQ(chains.size(), 26u);
  EXPECT_EQ(chains[25].size(), 251u);
  EXPECT_EQ(chains[25].back(), (OoPoint{250, 50}));
}

TEST(OoPolygonListTest, SideBySideQuadrilateralsMerge) {
  OoPolygonList list;
  list.Reset();
  EXPECT_EQ(list.GetPoints(), nullptr);
  const OoPoint first[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const OoPoint second[] = {{10, 0}, {10, 10}, {20, 10}, {20, 0}, {10, 0}};
  list.AddPolygonMerging(first, 5);
  // The second polygon starts with (10, 0), (10, 10), the first one's right edge walked the other
  // way. The shared edge disappears and the far corners (20, 10), (20, 0) take its place, so the
  // merged outline still has five points.
  list.AddPolygonMerging(second, 5);
  ASSERT_EQ(list.GetPolygonCount(), 1u);
  ASSERT_EQ(list.GetPointCount(), 5u);
  // The comparison below sees the list as its base array, whose size must equal the used point
  // count, so spare room has to go first.
  list.ShrinkToFit();
  EXPECT_EQ(static_cast<const OoZRArray<OoPoint>&>(list), (Points{{0, 0}, {0, 10}, {20, 10}, {20, 0}, {0, 0}}));
  EXPECT_EQ(list.GetSizes()[0], 5);

  // A polygon that does not continue the last one is added on its own.
  const OoPoint third[] = {{50, 50}, {50, 60}, {60, 60}, {60, 50}, {50, 50}};
  list.AddPolygonMerging(third, 5);
  EXPECT_EQ(list.GetPolygonCount(), 2u);
  EXPECT_EQ(list.GetPointCount(), 10u);
  EXPECT_EQ(list.GetPointValues().size(), 10u);
}

TEST(OoPolygonListTest, APassBeyondTheReservedRoomGrowsTheList) {
  OoPolygonList list;
  list.Reset();
  // 14000 closed quadrilaterals: 70000 points and 14000 polygons.
  for (int k = 0; k < 14000; ++k) {
    // Neighbouring quadrilaterals share an edge here too, but AddPolygon keeps them apart. Polygon
    // k fills the points 5k to 5k + 4: index 69999 is the closing point of k = 13999, and index 5
    // is the first point of k = 1.
    const OoPoint quad[] = {{k, 0}, {k, 1}, {k + 1, 1}, {k + 1, 0}, {k, 0}};
    list.AddPolygon(quad, 5);
  }
  EXPECT_EQ(list.GetPointCount(), 70000u);
  EXPECT_EQ(list.GetPolygonCount(), 14000u);
  list.ShrinkToFit();
  EXPECT_EQ(list.size(), 70000u);
  EXPECT_EQ(list.GetPolygonSizes().size(), 14000u);
  EXPECT_EQ(list[69999], (OoPoint{13999, 0}));
  EXPECT_EQ(list.GetPointValues().size(), 70000u);
  const OoPolygonList copy = list;
  EXPECT_EQ(copy.GetPointCount(), 70000u);
  EXPECT_EQ(copy[5], (OoPoint{1, 0}));
}

}  // namespace

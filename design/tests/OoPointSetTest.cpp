// Point sets: appending, crossing, centroid and mean, point-type lookup,
// inserted coordinates and removal of points outside constraints.
#include <gtest/gtest.h>

#include "factors/constraints/OoConstraint.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "design/points/OoPointSet.h"
#include "design/points/PointTypeMaps.h"
#include "testsupport/RecordingProgress.h"

#include <vector>

using testsupport::RecordingProgress;

namespace {

// Gives point i the value base + i in every coordinate, so a crossed point shows which source
// points it came from. All points get type 0.
OoPointSet Numbered(int kind, int count, int dimension, double base) {
  OoPointSet s(kind);
  for (int i = 0; i < count; ++i) s.AddPoint(OoFloatArray(static_cast<std::size_t>(dimension), base + i), 0);
  return s;
}

}  // namespace

TEST(OoPointSet, AppendSetsTheDimensionOnce) {
  OoPointSet s;
  EXPECT_EQ(s.GetSpaceKind(), 1);
  EXPECT_EQ(s.GetDimension(), 0u);
  // The first point fixes the dimension at 2; the longer point appended next is accepted without
  // changing it.
  s.AddPoint(OoFloatArray{0.5, 0.5}, 1);
  s.Append(OoFloatArray{1.0, 0.0, 2.0}, {{2, 0}});
  EXPECT_EQ(s.GetDimension(), 2u);
  EXPECT_EQ(s.Size(), 2u);
  // AddPoint files the type under the set's own kind, here 1, while Append takes a complete map
  // from the caller.
  EXPECT_EQ(s.GetPointTypes(0), (OoPointTypeMap{{1, 1}}));
  s.Clear();
  EXPECT_EQ(s.GetDimension(), 0u);
  EXPECT_TRUE(s.IsEmpty());
  // Clear forgets the points and the dimension but keeps the kind.
  EXPECT_EQ(s.GetSpaceKind(), 1);
}

TEST(OoPointSet, CrossOrdersTheSecondSetFastest) {
  const OoPointSet a = Numbered(2, 3, 2, 10.0);  // (10,10), (11,11), (12,12)
  const OoPointSet b = Numbered(1, 4, 1, 0.0);   // (0), (1), (2), (3)
  const OoPointSet c = a.Cross(b, nullptr);
  ASSERT_EQ(c.Size(), 12u);
  EXPECT_EQ(c.GetDimension(), 3u);
  EXPECT_EQ(c.GetSpaceKind(), 1);
  for (std::size_t i = 0; i < 12; ++i) {
    const OoFloatArray& p = c.GetPoint(i);
    ASSERT_EQ(p.size(), 3u);
    // Row i holds point i / 4 of the first set and point i % 4 of the second. Row 6, for example,
    // is (11, 11) with (2), giving (11, 11, 2).
    EXPECT_DOUBLE_EQ(p[0], 10.0 + static_cast<double>(i / 4));
    EXPECT_DOUBLE_EQ(p[1], 10.0 + static_cast<double>(i / 4));
    EXPECT_DOUBLE_EQ(p[2], static_cast<double>(i % 4));
    EXPECT_EQ(c.GetPointTypes(i), (OoPointTypeMap{{1, 0}, {2, 0}}));
  }
  EXPECT_EQ(FormatPointTypeSet(c.GetPointTypes(0)), "Vertex x Vertex");

  // The first set's entry wins for a kind both maps hold.
  OoPointSet d(1);
  d.AddPoint(OoFloatArray{5.0}, 7);
  // Both sets have kind 1, so their entries collide: the type 0 of b is kept and the 7 of d is
  // dropped.
  EXPECT_EQ(b.Cross(d, nullptr).GetPointTypes(0), (OoPointTypeMap{{1, 0}}));

  // An empty side gives a copy of the other, with its kind.
  const OoPointSet empty(3);
  const OoPointSet e = empty.Cross(b, nullptr);
  EXPECT_EQ(e.Size(), 4u);
  EXPECT_EQ(e.GetSpaceKind(), 1);
  EXPECT_EQ(a.Cross(empty, nullptr).GetSpaceKind(), 2);

  RecordingProgress cancel;
  // Requested before the call, so Cross must look at the progress object while it works and throw
  // instead of returning a partial set.
  cancel.RequestCancel();
  EXPECT_THROW(a.Cross(b, &cancel), CancelException);
}

// The second set's coordinates start at the first set's dimension, not at the end of the
// individual point. The short point (3) therefore becomes (3, missing, 9), and the 9 stays in its
// own column.
TEST(OoPointSet, CrossLeavesShortPointsMissing) {
  OoPointSet a(2);
  a.AddPoint(OoFloatArray{1.0, 2.0}, 0);
  a.AddPoint(OoFloatArray{3.0}, 0);  // shorter than the set's dimension
  OoPointSet b(1);
  b.AddPoint(OoFloatArray{9.0}, 0);
  const OoPointSet c = a.Cross(b, nullptr);
  EXPECT_DOUBLE_EQ(c.GetPoint(1)[0], 3.0);
  EXPECT_TRUE(IsMissing(c.GetPoint(1)[1]));
  EXPECT_DOUBLE_EQ(c.GetPoint(1)[2], 9.0);
}

// The centroid is sought in three steps: a centre point if there is one, else the mean of the
// vertices if there are enough of them, else the mean of all points. An empty set gives an empty
// array for both results.
TEST(OoPointSet, CentroidAndMean) {
  OoPointSet s(1);
  EXPECT_TRUE(s.Centroid().empty());
  EXPECT_TRUE(s.Mean().empty());
  // Square vertices and one edge centre: the vertices' mean.
  s.AddPoint(OoFloatArray{-1.0, -1.0}, 0);
  s.AddPoint(OoFloatArray{1.0, -1.0}, 0);
  s.AddPoint(OoFloatArray{-1.0, 1.0}, 0);
  s.AddPoint(OoFloatArray{1.0, 1.0}, 0);
  s.AddPoint(OoFloatArray{1.0, 0.0}, 1);
  EXPECT_EQ(s.Centroid(), (OoFloatArray{0.0, 0.0}));
  // The mean counts the edge centre as well: the first coordinates add up to 1 over five points,
  // which gives 0.2.
  EXPECT_EQ(s.Mean(), (OoFloatArray{0.2, 0.0}));
  // A Center point wins even after the vertices.
  s.AddPoint(OoFloatArray{0.1, 0.1}, 7);
  EXPECT_EQ(s.Centroid(), (OoFloatArray{0.1, 0.1}));

  // Fewer vertices than the dimension: the mean of every point.
  OoPointSet t(1);
  t.AddPoint(OoFloatArray{0.0, 0.0, 0.0}, 0);
  t.AddPoint(OoFloatArray{3.0, 3.0, 3.0}, 1);
  t.AddPoint(OoFloatArray{0.0, 3.0, 0.0}, 0);
  // Two vertices are too few for three dimensions, so the edge point counts too: the second
  // coordinate is (0 + 3 + 3) / 3 = 2.
  EXPECT_EQ(t.Centroid(), (OoFloatArray{1.0, 2.0, 1.0}));
}

TEST(OoPointSet, FindPointTypes) {
  OoPointSet s(2);
  s.Append(OoFloatArray{0.5, 0.5, 0.0}, {{2, 1}});
  s.Append(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3}, {{2, 7}, {1, 0}});
  // Coordinates are compared with a tolerance: a difference of 2e-8 still matches, and so do the
  // seven-digit thirds below, which are about 3e-8 off.
  EXPECT_EQ(s.FindPointTypes(OoFloatArray{0.5 + 2e-8, 0.5, 1e-12}), (OoPointTypeMap{{2, 1}}));
  EXPECT_EQ(s.FindPointTypes(OoFloatArray{0.3333333, 0.3333333, 0.3333333}), (OoPointTypeMap{{1, 0}, {2, 7}}));
  const OoPointTypeMap unknown = s.FindPointTypes(OoFloatArray{0.5, 0.4, 0.1});
  // A point that is not found yields type -1 under the set's own kind, not an empty map.
  EXPECT_EQ(unknown, (OoPointTypeMap{{2, -1}}));
  EXPECT_EQ(FormatPointTypeSet(unknown), "Unknown");
  EXPECT_FALSE(s.Contains(OoFloatArray{0.5}));  // shorter than the held point
  EXPECT_EQ(s.FindPoint(OoFloatArray{1.0 / 3, 1.0 / 3, 1.0 / 3}), 1);

  OoPointSet withEmpty(1);
  // A held point without coordinates has nothing that could differ, so it matches whatever is
  // looked up.
  withEmpty.Append(OoFloatArray{}, {{1, 5}});
  EXPECT_EQ(withEmpty.FindPointTypes(OoFloatArray{4.0}), (OoPointTypeMap{{1, 5}}));
}

TEST(OoPointSet, InsertZeroCoordinateAndRemove) {
  OoPointSet s(1);
  s.InsertZeroCoordinate(0);  // nothing in an empty set
  EXPECT_EQ(s.GetDimension(), 0u);
  s.AddPoint(OoFloatArray{1.0, 2.0}, 0);
  s.AddPoint(OoFloatArray{3.0, 4.0}, 1);
  s.InsertZeroCoordinate(2);  // at the dimension: appended
  EXPECT_EQ(s.GetPoint(0), (OoFloatArray{1.0, 2.0, 0.0}));
  s.InsertZeroCoordinate(1);
  // The points were (3, 4, 0) after the first insertion; a zero at index 1 moves the 4 and the old
  // zero one place to the right.
  EXPECT_EQ(s.GetPoint(1), (OoFloatArray{3.0, 0.0, 4.0, 0.0}));
  EXPECT_EQ(s.GetDimension(), 4u);
  s.InsertZeroCoordinate(9);  // beyond the points: nothing
  EXPECT_EQ(s.GetDimension(), 4u);
  s.RemovePoint(0);
  ASSERT_EQ(s.Size(), 1u);
  // The types are removed together with their point, so the remaining point still has its own type
  // 1.
  EXPECT_EQ(s.GetPointTypes(0), (OoPointTypeMap{{1, 1}}));
}

TEST(OoPointSet, RemovePointsOutside) {
  OoPointSet s(1);
  for (double a : {-1.0, 0.0, 1.0})
    for (double b : {-1.0, 0.0, 1.0}) s.AddPoint(OoFloatArray{a, b}, 0);
  OoConstraint sum{1.0, 1.0};
  sum.SetAtMost(1.0);  // a + b <= 1 removes (1, 1)
  OoConstraint first{1.0, 0.0};
  first.SetAtLeast(0.0);  // a >= 0 removes the three points with a = -1
  // The sum constraint removes one of the nine grid points and the other removes three, with no
  // overlap, so 4 go and 5 stay.
  EXPECT_EQ(s.RemovePointsOutside({sum, first}), 4);
  ASSERT_EQ(s.Size(), 5u);
  EXPECT_EQ(s.GetPoint(0), (OoFloatArray{0.0, -1.0}));
  // The point (1, 0) lies exactly on a + b = 1 and is kept, and the survivors stay in their
  // original order.
  EXPECT_EQ(s.GetPoint(4), (OoFloatArray{1.0, 0.0}));
  OoPointSet empty;
  EXPECT_EQ(empty.RemovePointsOutside({sum}), 0);
}

TEST(PointTypeMaps, AllEqual) {
  // An empty map counts as centre and as vertex at once, because no entry contradicts either; a
  // caller that must tell them apart has to test for empty first.
  EXPECT_TRUE(IsCenterPointTypes({}));
  EXPECT_TRUE(IsVertexPointTypes({}));
  EXPECT_TRUE(IsCenterPointTypes({{1, 7}, {2, 7}}));
  EXPECT_FALSE(IsCenterPointTypes({{1, 7}, {2, 0}}));
  EXPECT_TRUE(IsVertexPointTypes({{2, 0}}));
  EXPECT_TRUE(AllPointTypesEqual({{1, 11}, {0, 11}}, 11));
}

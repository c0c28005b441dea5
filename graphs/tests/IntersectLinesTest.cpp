// The crossing of two infinite lines: by hand on small integer lines.
#include "graphs/base/IntersectLines.h"

#include <gtest/gtest.h>

TEST(IntersectLines, CrossingsAndParallelLines) {
  const struct {
    OoPoint a1, a2, b1, b2;
    bool crosses;
    OoPoint at;
  } cases[] = {
      // The two diagonals of a 10 x 10 square meet in its centre.
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
      // y = x meets x = 10 beyond both segments: the lines are infinite.
      {{0, 0}, {1, 1}, {10, 0}, {10, 1}, true, {10, 10}},
      // y = x / 3 meets x = 1 at y = 1/3, truncated to 0.
      {{0, 0}, {3, 1}, {1, 0}, {1, 5}, true, {1, 0}},
      // A horizontal line at y = 7 across a segment from (2, 1) to (4, 9):
      // x = 2 + (7 - 1) / 8 * 2 = 3.5, truncated to 3.
      {{2, 1}, {4, 9}, {0, 7}, {100, 7}, true, {3, 7}},
      // Parallel, and the same line twice.
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, {-1, -1}},
      {{0, 0}, {10, 10}, {2, 2}, {5, 5}, false, {-1, -1}},
      // A line of two equal points has no direction.
      {{3, 3}, {3, 3}, {0, 10}, {10, 0}, false, {-1, -1}},
  };
  for (const auto& c : cases) {
    OoPoint at{-1, -1};
    EXPECT_EQ(IntersectLines(c.a1, c.a2, c.b1, c.b2, at), c.crosses) << c.a1.x << "," << c.a1.y;
    EXPECT_EQ(at, c.at) << c.a1.x << "," << c.a1.y;
  }
}

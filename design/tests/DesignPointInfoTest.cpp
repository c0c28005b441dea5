/*
 * Checks the run record's default values, the rule that its point type map always holds an entry,
 * and the order that RowStatusBefore gives runs by their row status.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "design/object/OoDesignPointInfo.h"

TEST(DesignPointInfo, Defaults) {
  const OoDesignPointInfo run;
  EXPECT_EQ(run.standardOrder, 0);
  EXPECT_EQ(run.runOrder, 0);
  EXPECT_TRUE(run.name.empty());
  EXPECT_TRUE(run.comment.empty());
  EXPECT_EQ(run.group, 0);
  EXPECT_EQ(run.secondGroup, 0);
  EXPECT_EQ(run.GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{0, -1}}));
  EXPECT_EQ(run.buildPointType, 5);
  EXPECT_EQ(run.rowStatus, 0);
}

TEST(DesignPointInfo, PointTypeMapIsNeverEmpty) {
  OoDesignPointInfo run;
  run.SetPointTypes({{2, 4}, {3, 1}});
  EXPECT_EQ(run.GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{2, 4}, {3, 1}}));
  // The arguments are value, then key, the reverse of the map's pairs: (7, 1) is stored as {1, 7},
  // and both earlier entries are gone.
  run.SetOnlyPointType(7, 1);
  EXPECT_EQ(run.GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{1, 7}}));
  // Setting an empty map brings back the default entry {0, -1}.
  run.SetPointTypes({});
  EXPECT_EQ(run.GetPointTypes(), (OoDesignPointInfo::PointTypeMap{{0, -1}}));
}

TEST(DesignPointInfo, RowStatusDisplayOrder) {
  std::vector<OoDesignPointInfo> runs(4);
  for (int i = 0; i < 4; ++i) {
    runs[static_cast<std::size_t>(i)].rowStatus = i;
    runs[static_cast<std::size_t>(i)].standardOrder = i;
  }
  std::stable_sort(runs.begin(), runs.end(), RowStatusBefore);
  std::vector<int> order;
  for (const OoDesignPointInfo& run : runs) order.push_back(run.rowStatus);
  // Highlighted runs come first, then normal, verification and ignored ones, so the order is not
  // numeric.
  EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1}));

  // Every pair of statuses; equal statuses are equivalent.
  const bool before[4][4] = {
      // b:  0      1      2      3
      {false, true, false, true},    // a = 0 normal
      {false, false, false, false},  // a = 1 ignored
      {true, true, false, true},     // a = 2 highlighted
      {false, true, false, false},   // a = 3 verification
  };
  // Only rowStatus changes between comparisons; the other fields keep equal defaults. The false
  // diagonal matters because std::stable_sort needs a strict ordering.
  OoDesignPointInfo a, b;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      a.rowStatus = x;
      b.rowStatus = y;
      EXPECT_EQ(RowStatusBefore(a, b), before[x][y]) << x << " " << y;
    }
}

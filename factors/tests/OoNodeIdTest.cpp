/*
 * Checks that a node id packs a kind and an index into one integer as kind * 10000 + index, and
 * that the kind predicates depend on the kind alone. One test pins packing and unpacking; the
 * other compares three predicates with written-out kind lists, then probes single codes at the
 * edges of a kind.
 */
#include "factors/vocabulary/OoNodeId.h"

#include <gtest/gtest.h>

TEST(OoNodeId, CodeKindAndIndex) {
  const OoNodeId id(24, 3);
  EXPECT_EQ(id.GetCode(), 240003);
  EXPECT_EQ(id.GetKind(), 24);
  EXPECT_EQ(id.GetIndex(), 3);
  // An index of -1 is stored as 0, so the code is 1 * 10000 + 0 = 10000.
  EXPECT_EQ(OoNodeId(1, -1).GetCode(), 10000);
  EXPECT_EQ(OoNodeId(1, 0), OoNodeId(1, -1));
  EXPECT_NE(OoNodeId(1, 1), OoNodeId(1, 0));
  EXPECT_EQ(OoNodeId(240003), id);
  EXPECT_EQ(OoNodeId().GetCode(), 0);
  // Kind is code / 10000 truncated toward zero.
  EXPECT_EQ(OoNodeId(-1).GetKind(), 0);
  EXPECT_EQ(OoNodeId(-40001).GetKind(), -4);
}

TEST(OoNodeId, KindPredicates) {
  for (int kind = -2; kind <= 45; ++kind) {
    const bool report = (kind >= 4 && kind <= 8) || kind == 22 || kind == 28 || (kind >= 38 && kind <= 42);
    const bool command = kind == 8 || kind == 14 || kind == 20 || kind == 27 || kind == 31;
    const bool graph = kind == 4 || kind == 7 || kind == 8 || kind == 12 || kind == 15 || kind == 16 || kind == 21 ||
                       kind == 30 || kind == 38 || kind == 39;
    for (int index : {0, 1, 9999}) {
      const OoNodeId id(kind, index);
      EXPECT_EQ(id.IsReportKind(), report) << kind << " " << index;
      EXPECT_EQ(id.IsCommandRangeKind(), command) << kind << " " << index;
      EXPECT_EQ(id.IsKindInSet(), graph) << kind << " " << index;
    }
  }
  EXPECT_TRUE(OoNodeId(40000).IsReportKind());
  EXPECT_TRUE(OoNodeId(49999).IsReportKind());
  EXPECT_FALSE(OoNodeId(39999).IsReportKind());
  EXPECT_FALSE(OoNodeId(90000).IsReportKind());
  EXPECT_FALSE(OoNodeId(-40000).IsReportKind());
  // -49999 truncates to kind -4, which must not match kind 4 by magnitude.
  EXPECT_FALSE(OoNodeId(-49999).IsReportKind());
  EXPECT_TRUE(OoNodeId(310005).IsCommandRangeKind());
  EXPECT_FALSE(OoNodeId(320000).IsCommandRangeKind());
  EXPECT_FALSE(OoNodeId(-80000).IsCommandRangeKind());
}

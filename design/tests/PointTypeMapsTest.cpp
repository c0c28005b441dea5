#include "design/points/PointTypeMaps.h"

#include "factors/vocabulary/PointTypeNames.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
  OoPointTypeMap types;
  int code;
};

}  // namespace

TEST(PointTypeMaps, CombinedCodes) {
  const CodeCase cases[] = {{{{1, 5}}, 5},                      // one space: its type
                            {{{0, 11}, {1, 5}}, 5},             // one space and the categoric one
                            {{{0, 11}, {2, 104}}, 104},         //
                            {{{2, -1}}, -1},                    // one space keeps -1 as it is
                            {{{2, 0}, {1, 11}}, 0 + 12 * 256},  // 3072
                            {{{2, 1}, {3, 7}}, 1 + 8 * 256},    // second mixture in byte 1
                            {{{2, 2}, {3, 0}, {1, 10}}, 2 + 1 * 256 + 11 * 65536},
                            {{{0, 11}, {2, 7}, {1, 7}}, 7 + 8 * 256},
                            {{{2, -1}, {1, 11}}, 255 + 12 * 256},  // Unknown takes only its own byte
                            {{{0, 11}, {1, 7}, {3, 7}}, -1},       // several spaces without the first mixture
                            {{}, -1}};
  for (const CodeCase& c : cases) EXPECT_EQ(SummarizePointTypeSet(c.types), c.code) << FormatPointTypeSet(c.types);
}

TEST(PointTypeMaps, CrossedCandidateRoundTrip) {
  const OoPointTypeMap types = {{2, 0}, {1, 11}};
  EXPECT_EQ(FormatPointTypeSet(types), "Vertex x Factorial");
  EXPECT_EQ(SummarizePointTypeSet(types), 3072);
  EXPECT_EQ(DecodePointTypeSet(3072, {1, 2}), types);
}

TEST(PointTypeMaps, Decoding) {
  EXPECT_EQ(DecodePointTypeSet(5, {0, 1}), (OoPointTypeMap{{1, 5}}));
  EXPECT_EQ(DecodePointTypeSet(11, {0}), (OoPointTypeMap{{0, 11}}));
  // No second byte: the mixture alone.
  EXPECT_EQ(DecodePointTypeSet(4, {1, 2}), (OoPointTypeMap{{2, 4}}));
  // Three spaces encode three bytes but decode to the two mixtures only.
  const int code = SummarizePointTypeSet({{1, 10}, {2, 2}, {3, 0}});
  EXPECT_EQ(DecodePointTypeSet(code, {1, 2, 3}), (OoPointTypeMap{{2, 2}, {3, 0}}));
  // -1 reads 255 in the low byte, which is named Unknown.
  const OoPointTypeMap unknown = DecodePointTypeSet(-1, {1, 2});
  EXPECT_EQ(unknown, (OoPointTypeMap{{2, 255}}));
  EXPECT_EQ(FormatPointTypeSet(unknown), "Unknown");
}

TEST(PointTypeMaps, AllEqualTests) {
  EXPECT_TRUE(IsCenterPointTypes({}));
  EXPECT_TRUE(IsVertexPointTypes({}));
  EXPECT_TRUE(IsCenterPointTypes({{1, 7}, {2, 7}}));
  EXPECT_FALSE(IsCenterPointTypes({{1, 7}, {2, 0}}));
  EXPECT_TRUE(IsVertexPointTypes({{2, 0}}));
  EXPECT_TRUE(AllPointTypesEqual({{0, 11}, {1, 11}}, 11));
  EXPECT_FALSE(AllPointTypesEqual({{0, 11}, {1, 10}}, 11));
}

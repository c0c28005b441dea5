/*
 * Builds small designs and checks the list of columns by which a graph can plot or colour its
 * points. Build lays the names out in one sequence: the design columns that apply, then factors,
 * responses and a closing "None". A position in that sequence is then turned into a kind, a factor
 * or response index, or the values and colours of the requested runs. Build must come first, and
 * positions shift with blocks, groups and factors, so code should ask FindKind rather than keep a
 * fixed number.
 */
#include "graphs/xy/OoGraphColumnList.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

// Run indexes count from 0, so 4 runs give 0, 1, 2, 3 and result i belongs to run i.
std::vector<int> AllRuns(const OoDesign& design) {
  std::vector<int> runs(static_cast<std::size_t>(design.GetRunCount()));
  std::iota(runs.begin(), runs.end(), 0);
  return runs;
}

}  // namespace

TEST(OoGraphColumnListTest, DefaultListHoldsTheEightDesignKinds) {
  const OoGraphColumnList list;
  EXPECT_EQ(list.designKinds, (std::vector<std::int32_t>{20, 21, 22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(list.factorCount, 1);
  EXPECT_EQ(list.responseCount, 1);
  EXPECT_TRUE(list.names.empty());
}

// With one block and no groups, only two design columns stand before the responses. These start at
// column 2, so column 3 is response 3 - 2 = 1, and an absent kind is found at -1.
TEST(OoGraphColumnListTest, NoFactorsOneBlockNoGroups) {
  OoDesign design;
  testsupport::DesignBuilder(design).Responses(2).Runs(3).Build();
  design.GetResponse(0)->SetName("Yield");
  design.GetResponse(1)->SetName("Cost");
  OoGraphColumnList list;
  list.Build(design);
  EXPECT_EQ(list.names, (OoStringArray{"Run", "Row Status", "Yield", "Cost", "None"}));
  EXPECT_EQ(list.FindKind(kGraphColumnResponse), 2);
  EXPECT_EQ(list.FindKind(kGraphColumnNone), 4);
  EXPECT_EQ(list.FindKind(kGraphColumnBlock), -1);
  EXPECT_EQ(list.GetKind(3), kGraphColumnResponse);
  EXPECT_EQ(list.ToResponseIndex(3), 1);
}

TEST(OoGraphColumnListTest, BlockPrecedesGroupAndFactorsFollowDesignColumns) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Runs(4).Blocks(2).Build();
  for (int r = 0; r < 4; ++r) design.SetRunGroup(r, r / 2 + 1);  // groups 1, 1, 2, 2
  OoGraphColumnList list;
  list.Build(design);
  ASSERT_EQ(list.GetDesignColumnCount(), 8);
  EXPECT_EQ(list.GetColumnName(2), "Block");
  EXPECT_EQ(list.GetColumnName(3), "Group");
  EXPECT_EQ(list.GetColumnName(8), "A:" + design.GetFactor(0)->name);
  EXPECT_EQ(list.FindKind(kGraphColumnGroup), 3);
  // The block column counts as a factor column only when the second argument asks for it.
  EXPECT_TRUE(list.IsFactorColumn(2, true));
  EXPECT_FALSE(list.IsFactorColumn(2, false));
  // Design columns take 0 to 7, so the two factors stand at 8 and 9, and column 9 is factor 9 - 8
  // = 1. Column 10 is the response, which has no factor index.
  EXPECT_EQ(list.ToFactorIndex(9), 1);
  EXPECT_EQ(list.ToFactorIndex(10), -1);
}

TEST(OoGraphColumnListTest, IndexOutsideTheListIsNone) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(2).Build();
  OoGraphColumnList list;
  list.Build(design);
  const std::vector<int> runs = AllRuns(design);
  const int none = list.FindKind(kGraphColumnNone);
  ASSERT_EQ(none, 8);  // six design columns, one factor, one response
  for (int column : {-1, none, none + 1, 1000}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(list.GetKind(column), kGraphColumnNone);
    EXPECT_EQ(list.GetColumnName(column), (column == none ? "None" : ""));
    EXPECT_EQ(list.ToFactorIndex(column), -1);
    EXPECT_EQ(list.ToResponseIndex(column), -1);
    // The values keep one missing entry per requested run, while the colours come back empty, so a
    // caller must check the colour array before indexing it by run.
    const OoFloatArray values = list.GetColumnValues(column, runs, design);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_TRUE(IsMissing(values[0]) && IsMissing(values[1]));
    EXPECT_TRUE(list.GetColumnColors(column, runs, design).empty());
  }
}

TEST(OoGraphColumnListTest, StandardOrderColoursRampFromZeroToNMinusOneOverN) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(4).Build();
  OoGraphColumnList list;
  list.Build(design);
  const std::vector<int> runs = AllRuns(design);
  OoFloatRange range;
  const OoZRArray<OoColor> colors = list.GetColumnColors(list.FindKind(kGraphColumnStdOrder), runs, design, &range);
  ASSERT_EQ(colors.size(), 4u);
  // Values 1..4 over n = 4: (v - 1) / 4 = 0, 0.25, 0.5, 0.75.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(colors[static_cast<std::size_t>(i)], RampColor(i / 4.0));
  // The range receives the standard orders themselves, not the ramp fractions.
  EXPECT_EQ(range.low, 1.0);
  EXPECT_EQ(range.high, 4.0);
}

// With low and high both 7, scaling by (v - low) / (high - low) would be 0 / 0, so a constant
// column takes the low end of the ramp.
TEST(OoGraphColumnListTest, ConstantResponseColoursWithFractionZero) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(3).ResponseValues(0, {7, 7, 7}).Build();
  OoGraphColumnList list;
  list.Build(design);
  const OoZRArray<OoColor> colors = list.GetColumnColors(list.FindKind(kGraphColumnResponse), AllRuns(design), design);
  ASSERT_EQ(colors.size(), 3u);
  for (const OoColor& c : colors) EXPECT_EQ(c, RampColor(0.0));
}

TEST(OoGraphColumnListTest, MissingResponseValueKeepsTheRangeAndGetsBlack) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(3).ResponseValues(0, {10, kMissingValue, 20}).Build();
  OoGraphColumnList list;
  list.Build(design);
  OoFloatRange range;
  const OoZRArray<OoColor> colors =
      list.GetColumnColors(list.FindKind(kGraphColumnResponse), AllRuns(design), design, &range);
  ASSERT_EQ(colors.size(), 3u);
  // Range 10..20 over the present values: fractions 0 and 1.
  EXPECT_EQ(colors[0], RampColor(0.0));
  // The missing run keeps its place with the default colour, so colours still line up with runs.
  EXPECT_EQ(colors[1], OoColor());
  EXPECT_EQ(colors[2], RampColor(1.0));
  EXPECT_EQ(range.low, 10.0);
  EXPECT_EQ(range.high, 20.0);
}

TEST(OoGraphColumnListTest, RowStatusTakesTheShiftedPaletteByDistinctStatus) {
  OoDesign design;
  testsupport::DesignBuilder(design).Numeric(1).Responses(1).Runs(4).Build();
  design.SetRowStatus({1}, kRowHighlighted);
  design.SetRowStatus({3}, kRowIgnored);
  OoGraphColumnList list;
  list.Build(design);
  const int column = list.FindKind(kGraphColumnRowStatus);
  const OoFloatArray values = list.GetColumnValues(column, AllRuns(design), design);
  // Distinct statuses ascending: normal 0, ignored 1, highlighted 2.
  EXPECT_EQ(values, (OoFloatArray{0, 2, 0, 1}));
  // The status value serves as the palette index: run 1 has value 2 and gets GetGraphColor(2,
  // true).
  const OoZRArray<OoColor> colors = list.GetColumnColors(column, AllRuns(design), design);
  ASSERT_EQ(colors.size(), 4u);
  EXPECT_EQ(colors[0], GetGraphColor(0, true));
  EXPECT_EQ(colors[1], GetGraphColor(2, true));
  EXPECT_EQ(colors[3], GetGraphColor(1, true));
}

TEST(OoGraphColumnListTest, KeywordTableBothWays) {
  EXPECT_EQ(GraphColumnKeywords().at(24), "designID");
  // Keywords match by exact case, and an unknown one gives -1.
  EXPECT_EQ(GraphColumnKindOfKeyword("group"), 23);
  EXPECT_EQ(GraphColumnKindOfKeyword("Group"), -1);
  EXPECT_EQ(GraphColumnKeywords().size(), 11u);
}

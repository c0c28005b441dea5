// The run-sheet table model: column keywords, headers, cells of every kind,
// default columns, sorting and cell stores.
#include <gtest/gtest.h>

#include "design/tables/OoDesignTable.h"
#include "design/tests/RunSheetTestSupport.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MessageBoxRecorder.h"

#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

using runsheettest::RowMap;
using runsheettest::RunOrders;

namespace {

// Copies the lines into a plain vector so that a whole header can be compared with a literal list
// in one step.
std::vector<std::string> Header(const OoDesignTable& t, int column) {
  OoStringArray lines;
  t.GetColumnHeader(column, lines);
  return {lines.begin(), lines.end()};
}

}  // namespace

// Typed column names and menu commands lead to the same column kinds, and 11 stands for none.
TEST(OoDesignTable, ColumnKeywordsAndCommands) {
  // Case, spaces and hyphens do not matter, and several words can name one kind. The whole text
  // has to match: "run order x" gives 11, as the empty text does.
  const std::pair<const char*, int> keywords[] = {
      {"Std Order", 0}, {"stdnum", 0},     {"Design ID", 1}, {"block", 2},        {"Whole-Plot", 3},
      {"sub plot", 12}, {"Run Number", 4}, {"type", 6},      {"Build Type", 5},   {"Notes", 8},
      {"status", 7},    {"Component", 9},  {"response", 10}, {"run order x", 11}, {"", 11}};
  for (const auto& [text, kind] : keywords) EXPECT_EQ(ParseColumnKeyword(text), kind) << text;
  // Two commands, 1780 and 1789, lead to the same kind 6, so a command cannot be recovered from
  // its kind.
  const std::pair<int, int> commands[] = {{1780, 6}, {1789, 6}, {1781, 1},  {1785, 0}, {1850, 2}, {1786, 4},
                                          {1794, 8}, {1855, 3}, {1806, 12}, {1808, 5}, {1809, 7}, {1805, 11}};
  for (const auto& [id, kind] : commands) EXPECT_EQ(ColumnKindFromCommand(id), kind) << id;
}

// A column header has three lines, such as "Factor 3", "C:Time" and "min". Lead columns fill only
// the middle one.
TEST(OoDesignTable, HeadersOfLeadFactorAndResponseColumns) {
  OoDesign d;
  DesignBuilder(d).Rows({{0.5, 0.5, 0.0}, {0.0, 0.5, 0.5}}).Responses(1).Blocks(1).Build();
  for (int i = 0; i < 2; ++i) d.GetFactor(i)->kind = kFactorMixture;
  d.GetFactor(0)->name = "Water";
  d.GetFactor(2)->name = "Time";
  d.GetFactor(2)->units = "min";
  OoMixtureGroup excluded;
  excluded.totalIsFactor = true;
  excluded.components = {0};
  OoMixtureGroup group;
  group.components = {1};
  d.mixtureGroups = {excluded, group};
  d.GetResponse(0)->name = "Yield";
  d.GetResponse(0)->units = "%";
  d.GetRuns()[1].comment = "spilled";

  OoDesignTable t;
  t.AssignFromDesign(d);
  // The kinds are given out of order on purpose. The table shows them in its own fixed order, with
  // the subgroup last of the three.
  t.SetColumnSelection({kColumnSubgroup, kColumnStdOrder, kColumnRunOrder}, true);
  // Three lead columns, three factors and one response, so the factors begin at column 3 and the
  // response is column 6.
  EXPECT_EQ(t.GetExtent().columns, 3 + 3 + 1);
  EXPECT_EQ(t.GetExtent().rows, 2);
  EXPECT_EQ(Header(t, 0), (std::vector<std::string>{"", "Std", ""}));
  EXPECT_EQ(Header(t, 1), (std::vector<std::string>{"", "Run", ""}));
  EXPECT_EQ(Header(t, 2), (std::vector<std::string>{"", "Subgroup", ""}));
  // Component 0 is listed only by the excluded group; component 1 is the
  // first member of the first group that counts.
  EXPECT_EQ(Header(t, 3), (std::vector<std::string>{"Component 1", "A:Water", ""}));
  // Group 1, component 1: the group whose total is a factor is not counted, so the second group in
  // the list gets number 1.
  EXPECT_EQ(Header(t, 4)[0], "Mix 1-1");
  EXPECT_EQ(Header(t, 5), (std::vector<std::string>{"Factor 3", "C:Time", "min"}));
  EXPECT_EQ(Header(t, 6), (std::vector<std::string>{"Response 1", "Yield", "%"}));
  OoStringArray lines;
  // One past the last column is refused by the return value.
  EXPECT_FALSE(t.GetColumnHeader(7, lines));
  EXPECT_TRUE(t.GetCornerHeader(lines));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Select");
  EXPECT_FALSE(t.GetRowHeader(0, lines));
  // Row 1 has a header because its run carries a comment, which the star marks; row 0 has none.
  EXPECT_TRUE(t.GetRowHeader(1, lines));
  EXPECT_EQ(lines[0], "*");
  EXPECT_EQ(t.GetColumnWidthPrefIndex(), 9);
  // Looks the column up by response id and not by position among the responses.
  EXPECT_EQ(t.GetResponseColumn(d.GetResponseId(0)), 6);
}

// Groups, subgroups, standard orders and run orders are stored from 0 and shown from 1; an unset
// number shows as empty text.
TEST(OoDesignTable, CellsOfEveryLeadKind) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  // Stored as 2, so the group cell is expected to show 3.
  d.GetRuns()[0].group = 2;
  d.GetRuns()[0].secondGroup = kUnsetRunNumber;
  d.GetRuns()[1].runOrder = kUnsetRunNumber;
  d.GetRuns()[0].buildPointType = kBuildPointCenter;
  d.GetRuns()[0].SetPointTypes({{1, 11}});
  d.GetRuns()[0].rowStatus = kRowHighlighted;
  d.GetRuns()[0].comment = "first";
  d.GetRuns()[0].designId = 7;
  OoDesignTable t;
  t.AssignFromDesign(d);
  // With all ten lead kinds shown, the factor is column 10 and the response column 11.
  t.SetColumnSelection({kColumnStdOrder, kColumnDesignId, kColumnBlock, kColumnGroup, kColumnRunOrder, kColumnBuildType,
                        kColumnSpaceType, kColumnRowStatus, kColumnComments, kColumnSubgroup},
                       true);
  ASSERT_EQ(t.GetLeadColumnCount(), 10);
  // Sorted on run order: the run without one comes last.
  ASSERT_EQ(RowMap(t), (std::vector<int>{0, 1}));
  auto cell = [&t](int column, int row) {
    OoValue v;
    t.GetCell(column, row, v);
    return v;
  };
  EXPECT_EQ(cell(0, 0).ToInt(), 1);
  // The design id is shown as stored, without adding 1 as for the orders and groups.
  EXPECT_EQ(cell(1, 0).ToInt(), 7);
  EXPECT_EQ(cell(2, 0).ToString(), "Block 1");
  EXPECT_EQ(cell(3, 0).ToInt(), 3);
  EXPECT_EQ(cell(4, 0).ToInt(), 1);
  EXPECT_EQ(cell(4, 1).ToString(), "");
  EXPECT_EQ(cell(5, 0).ToString(), "Center");
  EXPECT_EQ(cell(6, 0).ToString(), "Factorial");
  EXPECT_EQ(cell(7, 0).ToString(), "Highlighted");
  EXPECT_EQ(cell(8, 0).ToString(), "first");
  // An unset subgroup is an empty text cell, whereas the response without a value in column 11 is
  // a missing value.
  EXPECT_EQ(cell(9, 0).Kind(), kValueText);
  EXPECT_EQ(cell(9, 0).ToString(), "");
  EXPECT_EQ(cell(9, 1).ToInt(), 1);
  EXPECT_DOUBLE_EQ(cell(10, 1).ToDouble(), 1.0);
  EXPECT_TRUE(cell(11, 0).IsMissing());
  EXPECT_EQ(t.GetColumnKind(10), kColumnFactor);
  EXPECT_EQ(t.GetColumnKind(11), kColumnResponse);
  EXPECT_EQ(t.GetColumnKind(12), kColumnNone);
  // Asks for the stored number, so the unset mark itself comes back and not the empty text shown
  // in the cell.
  EXPECT_EQ(t.GetRunOrderValue(1), kUnsetRunNumber);
}

// The default columns come from the design: the block column needs more than one block, and the
// group column a factor with a change class other than 0.
TEST(OoDesignTable, DefaultColumnsFollowDesignTypeBlocksAndChangeClasses) {
  struct Case {
    int designType, blocks, firstClass, secondClass;
    bool std, block, group, subgroup;
  };
  // The subgroup column appears only when classes 1 and 2 both occur. {1, 1} and {2, 0} give a
  // group column alone, {2, 1} gives both.
  const Case cases[] = {
      {19, 1, 0, 0, true, false, false, false}, {10, 2, 0, 0, false, true, false, false},
      {14, 1, 1, 0, false, false, true, false}, {21, 1, 2, 0, false, false, true, false},
      {25, 1, 2, 1, false, false, true, true},  {9, 3, 1, 1, true, true, true, false},
  };
  for (const Case& c : cases) {
    OoDesign d;
    DesignBuilder(d).Rows({{-1.0, -1.0}, {1.0, 1.0}}).Responses(1).Blocks(1).Build();
    d.designType = c.designType;
    d.SetBlockCount(c.blocks);
    d.GetFactor(0)->changeClass = c.firstClass;
    d.GetFactor(1)->changeClass = c.secondClass;
    OoDesignTable t;
    t.AssignFromDesign(d);
    // With false, the empty set means that the table picks the defaults itself; with true, as at
    // the end of this test, it means no lead columns.
    t.SetColumnSelection({}, false);
    EXPECT_EQ(t.IsColumnShown(kColumnStdOrder), c.std) << c.designType;
    // The run order column is among the defaults in each of the cases.
    EXPECT_TRUE(t.IsColumnShown(kColumnRunOrder));
    EXPECT_EQ(t.IsColumnShown(kColumnBlock), c.block) << c.designType;
    EXPECT_EQ(t.IsColumnShown(kColumnGroup), c.group) << c.designType;
    EXPECT_EQ(t.IsColumnShown(kColumnSubgroup), c.subgroup) << c.designType;
  }
  // Keep with an empty set leaves no lead columns.
  OoDesignTable t;
  t.SetColumnSelection({}, true);
  EXPECT_EQ(t.GetLeadColumnCount(), 0);
}

// The order is kept as a row map from display row to run. Most sorts start from the current map,
// so the steps of this test build on each other.
TEST(OoDesignTable, SortingStandardOrderIgnoresDisplayOrderOthersStable) {
  OoDesign d;
  DesignBuilder(d).Rows({{1.0}, {-1.0}, {1.0}, {-1.0}, {0.0}}).Responses(1).Blocks(1).Build();
  // Run orders by row: row 1 has 0, row 3 has 1, row 4 has 2, row 0 has 3 and row 2 has 4. That
  // gives the first expected map.
  const int orders[] = {3, 0, 4, 1, 2};
  const int ids[] = {2, 1, 2, 1, 3};
  for (int r = 0; r < 5; ++r) {
    d.GetRun(r).runOrder = orders[r];
    d.GetRun(r).designId = ids[r];
  }
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder, kColumnDesignId, kColumnRunOrder}, true);
  // Initially on run order ascending.
  EXPECT_EQ(RowMap(t), (std::vector<int>{1, 3, 4, 0, 2}));
  // Clicking the sorted column again toggles the direction.
  t.SortBy(kColumnRunOrder, -1, !t.IsSortAscending());
  EXPECT_EQ(RowMap(t), (std::vector<int>{2, 0, 4, 3, 1}));
  // The run order is the third lead column here, hence position 2.
  EXPECT_EQ(t.GetSortedColumnPosition(), 2);
  EXPECT_FALSE(t.IsSortedColumnAscending());
  // Entry 9 is the one checked while the sort on run order is descending; entry 8 is not.
  EXPECT_TRUE(t.GetSortMenuChecks()[9]);
  EXPECT_FALSE(t.GetSortMenuChecks()[8]);
  // Design ids: ties keep the current (descending run order) order in both directions.
  t.SortBy(kColumnDesignId, -1, true);
  EXPECT_EQ(RowMap(t), (std::vector<int>{3, 1, 2, 0, 4}));
  t.SortBy(kColumnDesignId, -1, false);
  // Descending puts id 3 first, but rows 2, 0 and rows 3, 1 keep their order within equal ids; the
  // list is not simply reversed.
  EXPECT_EQ(RowMap(t), (std::vector<int>{4, 2, 0, 3, 1}));
  // Standard order does not depend on the current display order.
  t.SortBy(kColumnStdOrder, -1, false);
  EXPECT_EQ(RowMap(t), (std::vector<int>{4, 3, 2, 1, 0}));
  t.SortBy(kColumnStdOrder, -1, true);
  EXPECT_EQ(RowMap(t), (std::vector<int>{0, 1, 2, 3, 4}));
  // A factor sort is stable and marks the factor's column.
  t.SortByFactor(0, true);
  // The values by row are 1, -1, 1, -1, 0. From standard order, rows 1 and 3 come first, then 4,
  // then 0 and 2, with ties kept in order.
  EXPECT_EQ(RowMap(t), (std::vector<int>{1, 3, 4, 0, 2}));
  // The first factor follows the three lead columns.
  EXPECT_EQ(t.GetSortedColumnPosition(), 3);
  // A factor index out of range sorts on standard order.
  t.SortByFactor(5, false);
  EXPECT_EQ(RowMap(t), (std::vector<int>{4, 3, 2, 1, 0}));
  // Kind 11 leaves the order and clears the mark; a restore puts a map back.
  const OoIndex saved = t.GetRowMap();
  t.SortBy(kColumnNone, -1, true);
  EXPECT_EQ(RowMap(t), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(t.GetSortedColumnPosition(), -1);
  // Moves away from the saved order first, so that the restore has something to put back.
  t.SortBy(kColumnRunOrder, -1, true);
  // The restore takes the map as given, together with the kind (0, the standard order) and the
  // direction.
  t.RestoreSortState(saved, 0, false);
  EXPECT_EQ(RowMap(t), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(t.GetSortKind(), kColumnStdOrder);
}

// As (group, subgroup) the rows are (1,0), (0,1), (1,0), (0,0). Group 0 gives rows 3 and 1, group
// 1 gives rows 0 and 2, which tie and keep their order.
TEST(OoDesignTable, GroupSortIsGroupThenSubgroup) {
  OoDesign d;
  DesignBuilder(d).Rows({{0}, {0}, {0}, {0}}).Responses(1).Blocks(1).Build();
  const int groups[] = {1, 0, 1, 0};
  const int subgroups[] = {0, 1, 0, 0};
  for (int r = 0; r < 4; ++r) {
    d.GetRun(r).group = groups[r];
    d.GetRun(r).secondGroup = subgroups[r];
  }
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SortBy(kColumnGroup, -1, true);
  EXPECT_EQ(RowMap(t), (std::vector<int>{3, 1, 0, 2}));
}

// Whether lines are drawn depends on both the chosen kind and the columns shown.
TEST(OoDesignTable, SeparatorMode) {
  OoDesignTable t;
  t.SetColumnSelection({kColumnBlock, kColumnStdOrder}, true);
  t.SetSeparatorMode(kColumnBlock);
  EXPECT_TRUE(t.HasSeparatorLines());
  t.SetSeparatorMode(kColumnDesignId);
  EXPECT_FALSE(t.HasSeparatorLines());
  // This mode gives lines although the subgroup column is not among the selected ones.
  t.SetSeparatorMode(kColumnSubgroup);
  EXPECT_TRUE(t.HasSeparatorLines());
  t.ShowColumnKind(kColumnRunOrder);
  // The same mode gave lines before. With the run order column shown as well, it gives none.
  t.SetSeparatorMode(kColumnBlock);
  EXPECT_FALSE(t.HasSeparatorLines());
}

// The design id stands for a combination of factor values, so typing a value can change the id of
// the run.
TEST(OoDesignTable, TypedFactorValueTakesDesignIdOfEqualRun) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0, -1.0}, {1.0, -1.0}, {-1.0, 1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder}, true);
  // Run 3 becomes equal to run 1.
  EXPECT_TRUE(t.SetCell(2, 2, OoValue(-1.0)));
  // Column 2 is the second factor, after one lead column. The run goes from (-1, 1) to (-1, -1),
  // which is run 0, and takes over its id 1.
  EXPECT_EQ(t.GetDesign().GetRuns()[2].designId, 1);
  EXPECT_TRUE(t.AreDesignIdsChanged());
  // A run with a typed value is no longer the point that was built, so its build type is dropped.
  EXPECT_EQ(t.GetDesign().GetRuns()[2].buildPointType, kBuildPointNotApplicable);
  EXPECT_TRUE(t.GetDesign().valuesChanged);
  // A unique combination keeps its id.
  EXPECT_TRUE(t.SetCell(1, 1, OoValue(0.5)));
  EXPECT_EQ(t.GetDesign().GetRuns()[1].designId, 2);
  EXPECT_TRUE(t.IsModified());
  t.ClearChangeFlags();
  EXPECT_FALSE(t.AreDesignIdsChanged());
}

TEST(OoDesignTable, ClearingAFactorValueIgnoresTheRunTypingItBackRestores) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0, -1.0}, {1.0, 1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnStdOrder}, true);
  // Empty text stores a missing value. The run is then incomplete and is set to ignored without
  // the user asking for it.
  EXPECT_TRUE(t.SetCell(1, 1, OoValue(std::string())));
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowIgnored);
  EXPECT_FALSE(t.IsRunComplete(1));
  EXPECT_TRUE(t.SetCell(1, 1, OoValue(1.0)));
  // Completing the run lifts the automatic ignored status again.
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowNormal);
  EXPECT_TRUE(t.IsRunComplete(1));
}

TEST(OoDesignTable, UnknownBlockNameStoresMissingAndIgnoresRun) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  d.SetBlockCount(2);
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnBlock}, true);
  // A block is typed by its label and stored as a zero-based number: "Block 2" becomes 1.0.
  EXPECT_TRUE(t.SetCell(0, 1, OoValue("Block 2")));
  EXPECT_EQ(t.GetDesign().GetBlockFactor()->at(1), 1.0);
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowNormal);
  // The label belongs to no block. The run loses its valid block, becomes incomplete and is
  // therefore ignored; no new block is made.
  t.SetCell(0, 0, OoValue("Day 9"));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].rowStatus, kRowIgnored);
  EXPECT_TRUE(t.IsRefreshNeeded());
  OoValue v;
  t.GetCell(0, 0, v);
  // The cell must not fall back to the name of an existing block, which would hide that the entry
  // was not understood.
  EXPECT_NE(v.ToString(), "Block 1");
  EXPECT_NE(v.ToString(), "Block 2");
  EXPECT_FALSE(t.IsRunComplete(0) && v.ToString().empty());
}

// Group and subgroup cells follow the same rule: an integer n is stored as n - 1, and any other
// type of value unsets the number.
TEST(OoDesignTable, GroupCellsTakeIntegersOnly) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnGroup, kColumnSubgroup}, true);
  struct Case {
    OoValue value;
    int stored;
  };
  // Integers of both widths count, so 3 is stored as 2 and 1 as 0. The double 2.0 and the text "4"
  // are not converted, unlike in the run order cell.
  const Case cases[] = {{OoValue(std::int32_t{3}), 2},
                        {OoValue(std::int16_t{1}), 0},
                        {OoValue(2.0), kUnsetRunNumber},
                        {OoValue("4"), kUnsetRunNumber}};
  for (const Case& c : cases) {
    EXPECT_TRUE(t.SetCell(0, 0, c.value));
    EXPECT_EQ(t.GetDesign().GetRuns()[0].group, c.stored) << c.value.ToString();
    EXPECT_TRUE(t.SetCell(1, 1, c.value));
    EXPECT_EQ(t.GetDesign().GetRuns()[1].secondGroup, c.stored) << c.value.ToString();
  }
  // Unset groups leave the runs incomplete, hence ignored.
  EXPECT_EQ(t.GetDesign().GetRuns()[0].rowStatus, kRowIgnored);
  // The last case of the loop left the group unset; typing an integer completes the run and makes
  // it normal again.
  EXPECT_TRUE(t.SetCell(0, 0, OoValue(std::int32_t{1})));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].rowStatus, kRowNormal);
}

TEST(OoDesignTable, CommentsRunOrderAndDesignIdCells) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  // The three columns are design id, run order and comments, in this order, so the comment is
  // column 2.
  t.SetColumnSelection({kColumnDesignId, kColumnRunOrder, kColumnComments}, true);
  // A new table counts its runs as edited; only row edits clear that.
  EXPECT_TRUE(t.IsModified());
  EXPECT_TRUE(t.SetCell(2, 0, OoValue("late")));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].comment, "late");
  EXPECT_TRUE(t.AreRunsEdited());
  EXPECT_TRUE(t.SetCell(1, 0, OoValue(std::int32_t{5})));
  // The typed 5 counts from 1, so 4 is stored.
  EXPECT_EQ(t.GetDesign().GetRuns()[0].runOrder, 4);
  EXPECT_TRUE(t.SetCell(1, 0, OoValue(std::string())));
  EXPECT_EQ(t.GetDesign().GetRuns()[0].runOrder, kUnsetRunNumber);
  EXPECT_TRUE(t.SetCell(0, 1, OoValue(std::int32_t{9})));
  // The design id is stored as typed, without the shift by one that the run order gets.
  EXPECT_EQ(t.GetDesign().GetRuns()[1].designId, 9);
  EXPECT_TRUE(t.IsModified());
}

// This cell reads text and doubles too. The number is cut to an integer and lowered by 1; what
// cannot be read unsets the order, yet the store still returns true.
TEST(OoDesignTable, RunOrderCellReadsNumbersAndUnsetsAnythingElse) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRunOrder}, true);
  struct Case {
    OoValue typed;
    int runOrder;
  };
  // "3.0" gives 2, and 2.9 is cut to 2, which gives 1. 1e12 does not fit an int. -2147483648 does,
  // but one less would not, so it is unset as well.
  const Case cases[] = {
      {OoValue("3.0"), 2},
      {OoValue("7"), 6},
      {OoValue(2.9), 1},
      {OoValue("abc"), kUnsetRunNumber},
      {OoValue(1e12), kUnsetRunNumber},
      {OoValue(-2147483648.0), kUnsetRunNumber},
  };
  for (const Case& c : cases) {
    // Set back to a valid order before each case, so that an unset result can come only from the
    // store under test.
    t.GetDesign().GetRuns()[0].runOrder = 0;
    EXPECT_TRUE(t.SetCell(0, 0, c.typed)) << c.typed.ToString();
    EXPECT_EQ(t.GetDesign().GetRuns()[0].runOrder, c.runOrder) << c.typed.ToString();
  }
}

// A discrete factor accepts its levels at once. For any other value the user is asked, and a
// refusal leaves the cell as it was.
TEST(OoDesignTable, UnmatchedDiscreteLevelAsksBeforeStoring) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoFactor& f = *d.GetFactor(0);
  f.subtype = kSubtypeDiscrete;
  f.levelCount = 2;
  f.levelValues.clear();
  f.levelValues.push_back(-1.0);
  f.levelValues.push_back(1.0);
  OoDesignTable t;
  t.AssignFromDesign(d);
  // No lead columns, so the factor is column 0.
  t.SetColumnSelection({}, true);
  OoValue before;
  t.GetCell(0, 0, before);
  {
    // Answers the message box with 0, which the table takes as a refusal, and records the id of
    // the question.
    MessageBoxRecorder no(0);
    EXPECT_FALSE(t.SetCell(0, 0, OoValue(0.3)));
    EXPECT_EQ(no.Ids(), (std::vector<int>{289}));
  }
  OoValue after;
  t.GetCell(0, 0, after);
  EXPECT_DOUBLE_EQ(after.ToDouble(), before.ToDouble());
  {
    // A level value matches without a question (relative 1e-6).
    MessageBoxRecorder no(0);
    // The value was read from row 0, so it is a level as the cell shows it, and it is stored into
    // row 1 without a message box.
    EXPECT_TRUE(t.SetCell(0, 1, before));
    EXPECT_TRUE(no.Ids().empty());
  }
}

// The status is typed as a word in any case, but only a complete run can be made normal by hand.
TEST(OoDesignTable, RowStatusCells) {
  OoDesign d;
  DesignBuilder(d).Rows({{-1.0}, {1.0}, {-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  OoDesignTable t;
  t.AssignFromDesign(d);
  t.SetColumnSelection({kColumnRowStatus}, true);
  EXPECT_TRUE(t.SetCell(0, 1, OoValue("highlighted")));
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowHighlighted);
  EXPECT_TRUE(t.IsRefreshNeeded());
  EXPECT_TRUE(t.SetCell(0, 1, OoValue("Normal")));
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowNormal);
  // An unknown word is refused and the status stays, unlike an unknown block name, which is stored
  // as missing.
  EXPECT_FALSE(t.SetCell(0, 1, OoValue("sideways")));
  EXPECT_EQ(t.GetDesign().GetRuns()[1].rowStatus, kRowNormal);
  // An ignored run that is not complete keeps its status.
  t.SetCell(1, 2, OoValue(std::string()));
  ASSERT_EQ(t.GetDesign().GetRuns()[2].rowStatus, kRowIgnored);
  // The factor value is still empty, so typing "Normal" cannot bring the run back; the value has
  // to be filled in first.
  EXPECT_FALSE(t.SetCell(0, 2, OoValue("Normal")));
  EXPECT_EQ(t.GetDesign().GetRuns()[2].rowStatus, kRowIgnored);
}

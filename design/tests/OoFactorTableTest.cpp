/*
 * Drives OoFactorTable and its entries through their public calls and checks the resulting
 * entries, cell texts, cell formats, listener codes and queued messages. Tests build a pool of
 * entries from pairs of kind and count, pick a layout, and address cells by the positions that
 * GetColumns gives for that layout. The preferences and the message queue are global, so the
 * fixture resets them around each test. The tables also receive the address of the fixture's
 * design type, so a test can change the design after the table exists.
 */
#include "design/tables/OoFactorTable.h"

#include "factors/factor/FactorLetters.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "foundation/export/OoTableCell.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Counts = std::map<int, int>;

// Kind numbers as the table takes and stores them. The components of a second mixture group use
// kFactorMixture2 instead.
constexpr int kCategoric = 0;
constexpr int kNumeric = 1;
constexpr int kMixture = 2;

// Remembers the codes the table sends to its listener.
class Recorder : public OoNotify {
 public:
  // Keeps only the id, in order of arrival. Tests compare the whole vector, so an extra
  // notification fails them just as a missing one does.
  void Notify(const OoPropertyKey& key) override { codes.push_back(key.id); }
  std::vector<int> codes;
};

// Factors as rows, upper-case letters, no pending messages; restored after.
class FactorTableTest : public testing::Test {
 protected:
  // The order matters: resetting the preferences after SetAsRows could overwrite the orientation
  // that the tests count on.
  FactorTableTest() {
    GetGeneralPrefs().ResetToDefaults();
    SetAsRows(true);
    ResetFactorLetterCase();
    ClearMessageQueue();
  }
  // Both are global state that outlives the fixture, so a test that turned the grid or left a
  // message queued must not affect the next one.
  ~FactorTableTest() override {
    GetGeneralPrefs().ResetToDefaults();
    ClearMessageQueue();
  }

  // Decides how cell addresses are read. With factors as rows the first index is the attribute and
  // the second the factor; with factors as columns it is the other way round.
  static void SetAsRows(bool asRows) {
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kFactorTableAsRows, OoValue(asRows ? 1 : 0));
  }

  // Text of the cell at (row, attribute) with factors as rows.
  static std::string Text(const OoFactorTable& t, int row, int attribute) {
    // GetCell takes the column first, so the two arguments swap places here. After
    // SetAsRows(false) this helper would address the wrong cell.
    OoValue v;
    t.GetCell(attribute, row, v);
    return v.ToString();
  }

  // Removes one message per call. An empty queue gives an empty string, so a test expecting a text
  // fails on the comparison instead of reading an empty optional.
  static std::string TakeMessage() {
    const std::optional<OoMessage> m = TakeNextQueuedMessage();
    return m ? m->text : std::string();
  }

  // Tables keep following this variable through the pointer they were built with: NamesAndHeaders
  // assigns it later and the headers change from Low and High to Min and Max.
  std::int32_t designType = 19;
};

// ---------------------------------------------------------------- entries

TEST_F(FactorTableTest, FreshEntry) {
  // The defaults agree with each other: two levels, two texts equal to the bounds, and two flags
  // marking those texts as not typed. Later tests start from this -1 to 1 range.
  const OoFactorTableEntry e;
  EXPECT_EQ(e.name, "<None>");
  EXPECT_EQ(e.low, -1.0);
  EXPECT_EQ(e.high, 1.0);
  EXPECT_EQ(e.units, "");
  EXPECT_EQ(e.kind, kNumeric);
  EXPECT_EQ(e.levelCount, 2);
  EXPECT_EQ(e.levelTexts, (OoStringArray{"-1", "1"}));
  EXPECT_EQ(e.defaultLevels, (OoSortableArray<bool>{true, true}));
  EXPECT_FALSE(e.fixed);
  EXPECT_EQ(e.subtype, kFactorSubtypeContinuous);
  EXPECT_EQ(e.changeClass, 0);
  EXPECT_TRUE(e.defaultName);
}

// Follows one entry through the two states of its level texts: spaced from the bounds while the
// inner levels are defaults, and left in place once an inner level is typed.
TEST_F(FactorTableTest, LevelTextsSpreadEvenlyUntilAnInnerLevelIsTyped) {
  OoFactorTableEntry e;
  e.subtype = kFactorSubtypeDiscrete;
  // The second argument asks for pruning of levels outside the new bound; here it is off.
  e.SetLow(0.0, false);
  // Five levels over 0 to 1 have four gaps, so the step is 1 / 4 = 0.25. The second argument is
  // the factor index used to name categoric levels, which a numeric entry does not need.
  e.ResizeLevels(5, -1);
  EXPECT_EQ(e.levelTexts, (OoStringArray{"0", "0.25", "0.5", "0.75", "1"}));

  // The flag and the text are separate fields, so both are set by hand. The cleared flag is what
  // protects the inner levels from being respaced.
  e.defaultLevels[1] = false;
  e.levelTexts[1] = "0.3";
  EXPECT_FALSE(e.RebuildLevelTexts());
  // True reports that the high changed, not that the texts did: the last text below is still "1"
  // although the high is now 2.
  EXPECT_TRUE(e.SetHigh(2.0, false));
  EXPECT_EQ(e.levelTexts, (OoStringArray{"0", "0.3", "0.5", "0.75", "1"}));
  EXPECT_FALSE(e.SetHigh(2.0, false));  // the same value changes nothing

  // Pruning drops the levels above the new high; the high becomes the new last level.
  EXPECT_TRUE(e.SetHigh(0.6, true));
  // 0.75 and 1 lie above 0.6 and are dropped. The high then snaps to the remaining 0.5 instead of
  // keeping 0.6, and the surviving levels all count as typed, even those that were defaults.
  EXPECT_EQ(e.levelCount, 3);
  EXPECT_EQ(e.levelTexts, (OoStringArray{"0", "0.3", "0.5"}));
  EXPECT_EQ(e.defaultLevels, (OoSortableArray<bool>{false, false, false}));
  EXPECT_EQ(e.high, 0.5);
  // ... and below the new low.
  EXPECT_TRUE(e.SetLow(0.1, true));
  // "0" lies below 0.1 and goes, so the low becomes 0.3, the first level left, not the 0.1 passed
  // in.
  EXPECT_EQ(e.levelTexts, (OoStringArray{"0.3", "0.5"}));
  EXPECT_EQ(e.low, 0.3);
}

// Covers ranges that cannot be spaced normally: bounds that are almost equal, a missing bound,
// reversed bounds, and an entry that is not numeric.
TEST_F(FactorTableTest, RebuildEdgeCases) {
  OoFactorTableEntry e;
  e.low = 3.0;
  // The bounds differ by only 3e-13, too little to show in the texts. The entry still gets two
  // levels, both written "3".
  e.high = 3.0 * (1 + 1e-13);
  EXPECT_TRUE(e.RebuildLevelTexts());
  EXPECT_EQ(e.levelTexts, (OoStringArray{"3", "3"}));

  // A bound being typed (missing) or low above high leave the texts alone.
  e.low = 0.0;
  e.high = kMissingValue;
  // The result is true although the texts stay as they were, so true must not be read as "texts
  // changed". False was seen above for a typed inner level.
  EXPECT_TRUE(e.RebuildLevelTexts());
  EXPECT_EQ(e.levelTexts, (OoStringArray{"3", "3"}));
  e.high = -1.0;
  EXPECT_TRUE(e.RebuildLevelTexts());
  EXPECT_EQ(e.levelTexts, (OoStringArray{"3", "3"}));

  // Other kinds are not touched.
  OoFactorTableEntry c;
  c.kind = kCategoric;
  // The bound is set on a categoric entry, whose texts are names, so they must not be replaced by
  // numbers.
  c.SetHigh(5.0, false);
  EXPECT_EQ(c.levelTexts, (OoStringArray{"-1", "1"}));
}

// Resizing treats the kinds differently: numeric levels stay tied to the range, while categoric
// ones get names built from their position and the factor's letter.
TEST_F(FactorTableTest, ResizeNumericKeepsTheLastLevelAndCategoricNamesLevels) {
  OoFactorTableEntry e;
  e.SetHigh(3.0, false);
  // The range is -1 to 3, so three levels are 4 / 2 = 2 apart.
  e.ResizeLevels(3, -1);
  EXPECT_EQ(e.levelTexts, (OoStringArray{"-1", "1", "3"}));
  // Shrinking does not just cut the tail, which would leave "-1" and "1" and lose the high of 3.
  e.ResizeLevels(2, -1);
  EXPECT_EQ(e.levelTexts, (OoStringArray{"-1", "3"}));

  OoFactorTableEntry c;
  c.kind = kCategoric;
  // Factor index 1 is the second letter, hence "of B".
  c.ResizeLevels(3, 1);
  EXPECT_EQ(c.levelCount, 3);
  EXPECT_EQ(c.levelTexts, (OoStringArray{"Level 1 of B", "Level 2 of B", "Level 3 of B"}));
}

// ---------------------------------------------------------------- the pool

TEST_F(FactorTableTest, LoweringACountKeepsEntriesForLater) {
  OoFactorTable t(&designType, {{kNumeric, 3}}, false);
  // The layout also names the kinds that appear as rows, so the numeric entries are the rows
  // counted below.
  t.SetLayout(kFactorTableRange, {{kNumeric, 1}}, false);
  t.SetKindCounts({{kNumeric, 5}});
  ASSERT_EQ(t.GetEntryCount(), 5);
  t.SetName(3, "Temp", false);
  t.GetEntry(3).SetLow(20.0, false);
  t.GetEntry(3).SetHigh(80.0, false);
  t.SetName(4, "Time", false);

  // Lowering the count makes entries 3 and 4 inactive without deleting them. The pool stays at
  // five while the factor and row counts drop to three.
  t.SetKindCounts({{kNumeric, 3}});
  EXPECT_EQ(t.GetEntryCount(), 5);
  EXPECT_EQ(t.GetFactorCount(), 3);
  EXPECT_EQ(t.GetRowCount(), 3);
  EXPECT_FALSE(t.IsEntryActive(3));
  // The two lookups fail differently. EntryOfRow gives 5, which is no valid entry, while
  // EntryOfFactor gives 0, which is also the index of a real entry, so its caller has to know that
  // the factor exists.
  EXPECT_EQ(t.EntryOfRow(3), 5);  // out of range: the pool size
  EXPECT_EQ(t.EntryOfFactor(3), 0);

  // Raising the count wakes the sleeping entries instead of adding fresh ones, so the names and
  // bounds given before come back.
  t.SetKindCounts({{kNumeric, 5}});
  EXPECT_EQ(t.GetEntryCount(), 5);
  EXPECT_EQ(Text(t, 3, 0), "Temp");
  EXPECT_EQ(Text(t, 3, 2), "20");
  EXPECT_EQ(Text(t, 3, 3), "80");
  EXPECT_EQ(Text(t, 4, 0), "Time");
}

TEST_F(FactorTableTest, FreshCountsPutCategoricEntriesFirst) {
  // Applies to a pool built in one go. InsertionPointsOfLaterKinds shows that a categoric entry
  // added to an existing numeric pool goes last instead.
  const OoFactorTable t(&designType, {{kCategoric, 2}, {kNumeric, 3}}, false);
  ASSERT_EQ(t.GetEntryCount(), 5);
  const int kinds[] = {kCategoric, kCategoric, kNumeric, kNumeric, kNumeric};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.GetEntry(i).kind, kinds[i]) << i;
    EXPECT_EQ(t.GetFactorIndexOfEntry(i), i);
    EXPECT_EQ(t.EntryOfRow(i), i);
  }
  EXPECT_EQ(t.GetEntry(0).subtype, kFactorSubtypeDiscrete);
  EXPECT_EQ(t.GetEntry(2).subtype, kFactorSubtypeContinuous);
  // The result holds pool indexes, not positions within the kind, so the numeric entries start at
  // 2.
  EXPECT_EQ(t.GetActiveEntries({kNumeric}), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(t.GetFactorCount(), 5);
  EXPECT_EQ(t.GetKindCount(kMixture), 0);
}

// A fresh pool of two mixtures and a process factor, as a combined build
// starts it: the first group's three components, the second group's two,
// then the numeric factor, the order in which the design holds them.
TEST_F(FactorTableTest, FreshCountsPutTheComponentsBeforeTheProcessFactors) {
  const OoFactorTable t(&designType, {{kMixture, 3}, {kFactorMixture2, 2}, {kNumeric, 1}}, false);
  ASSERT_EQ(t.GetEntryCount(), 6);
  // The pool order is not the order of the kind numbers: kMixture is 2 and kNumeric is 1, yet the
  // components come first.
  const int kinds[] = {kMixture, kMixture, kMixture, kFactorMixture2, kFactorMixture2, kNumeric};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.GetEntry(i).kind, kinds[i]) << i;
  EXPECT_EQ(t.GetActiveEntries({kNumeric}), (std::vector<int>{5}));
  // The range is inclusive at both ends: the second group occupies entries 3 and 4.
  EXPECT_EQ(t.GetGroupEntryRange(1), (std::pair<int, int>{3, 4}));
  EXPECT_EQ(t.GetEntry(5).low, -1.0);
}

TEST_F(FactorTableTest, InsertionPointsOfLaterKinds) {
  // The kinds are added in separate steps because it is the insertion into an existing pool that
  // is tested, not the fresh order.
  OoFactorTable t(&designType, {{kNumeric, 2}}, false);
  // Categoric entries go after the numeric ones, mixture components before.
  t.SetKindCounts({{kNumeric, 2}, {kCategoric, 1}});
  t.SetKindCounts({{kNumeric, 2}, {kCategoric, 1}, {kMixture, 2}});
  ASSERT_EQ(t.GetEntryCount(), 5);
  const int kinds[] = {kMixture, kMixture, kNumeric, kNumeric, kCategoric};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.GetEntry(i).kind, kinds[i]) << i;
  // A mixture component starts at a low of 0, unlike the -1 of a numeric entry.
  EXPECT_EQ(t.GetEntry(0).low, 0.0);
  EXPECT_EQ(t.GetGroupEntryRange(0), (std::pair<int, int>{0, 1}));
  // A group without components is reported as -1 for both ends.
  EXPECT_EQ(t.GetGroupEntryRange(1), (std::pair<int, int>{-1, -1}));
  // Only the shown kinds are rows.
  t.SetLayoutForKind(kFactorTableRange, kNumeric, false);
  EXPECT_EQ(t.GetRowCount(), 2);
  // Rows skip the two components, so row 0 is entry 2.
  EXPECT_EQ(t.EntryOfRow(0), 2);
  // The factor index still counts the hidden components: row 1 is the second numeric factor but
  // the fourth factor overall, index 3.
  EXPECT_EQ(t.GetFactorIndexOfRow(1), 3);
}

TEST_F(FactorTableTest, KindsLayoutCountsCategoricAsNumeric) {
  // The last argument selects the kinds layout, in which the type cell switches a factor between
  // numeric and categoric.
  OoFactorTable t(&designType, {{kNumeric, 4}}, true);
  EXPECT_EQ(t.GetLayout(), kFactorTableKinds);
  // Without a change column the type is attribute 2, after name and units; 1 is the row.
  ASSERT_TRUE(t.SetCell(2, 1, OoValue("Categoric")));
  EXPECT_EQ(t.GetEntryKind(1, false), kCategoric);
  // Passing true folds categoric into numeric, which is how this layout counts its factors.
  EXPECT_EQ(t.GetEntryKind(1, true), kNumeric);
  t.SetKindCounts({{kNumeric, 3}});
  EXPECT_EQ(t.GetEntryCount(), 4);  // the categoric entry counts as numeric: nothing inserted
  // Entry 1 uses up one of the three requested numeric places, so entries 0 to 2 are active and
  // entry 3 is not.
  EXPECT_EQ(t.GetFactorCount(), 3);
  EXPECT_EQ(t.GetActiveEntries({kCategoric}), (std::vector<int>{1}));
  EXPECT_EQ(t.GetActiveEntries({kNumeric}), (std::vector<int>{0, 2}));
  EXPECT_EQ(t.GetActiveEntries({kCategoric, kNumeric}), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(t.IsEntryActive(3));
}

TEST_F(FactorTableTest, FactorQueries) {
  OoFactorTable t(&designType, {{kCategoric, 2}, {kNumeric, 2}}, false);
  t.SetLevelCount(0, 3);
  t.SetLevelCount(1, 4);
  t.GetEntry(2).SetLow(10.0, false);
  t.GetEntry(3).SetHigh(7.0, false);
  // The product of the categoric level counts, 3 * 4; the numeric factors do not enter it.
  EXPECT_EQ(t.GetCategoricCombinationCount(), 12);
  EXPECT_EQ(t.GetLows(kNumeric), (OoFloatArray{10.0, -1.0}));
  EXPECT_EQ(t.GetHighs(kNumeric), (OoFloatArray{1.0, 7.0}));
  // The argument picks a mixture group, and -1 stands for all active factors. Group 0 gives an
  // empty list here because there are no components.
  EXPECT_EQ(t.GetFixedFlags(-1).size(), 4u);
  EXPECT_TRUE(t.GetFixedFlags(0).empty());
  EXPECT_TRUE(t.IsDiscrete(0));
  EXPECT_FALSE(t.IsDiscrete(2));
}

// ---------------------------------------------------------------- layouts

struct LayoutCase {
  int layout;
  bool mixture;
  bool change;
  // Expected positions, where -1 means that the layout has no such column.
  OoFactorTableColumns columns;
  // May equal firstLevel: the range layout has 4 of both, so its level positions lie past the last
  // attribute. The levels layout counts them too: firstLevel 4 plus two levels gives 6.
  int attributeCount;
};

TEST_F(FactorTableTest, ColumnsOfEachLayout) {
  // name, units, type, change, levels, low, high, firstLevel, -alpha, +alpha
  const LayoutCase cases[] = {
      {kFactorTableRange, false, false, {0, 1, -1, -1, -1, 2, 3, 4, -1, -1}, 4},
      {kFactorTableRange, false, true, {0, 1, -1, 2, -1, 3, 4, 5, -1, -1}, 5},
      {kFactorTableMixedRange, false, false, {0, 1, -1, -1, -1, 2, 3, 4, -1, -1}, 4},
      {kFactorTableLevels, false, false, {0, 1, 2, -1, 3, -1, -1, 4, -1, -1}, 6},
      {kFactorTableAxial, false, false, {0, 1, -1, -1, -1, 2, 3, 6, 4, 5}, 6},
      {kFactorTableKinds, false, true, {0, 1, 3, 2, -1, 4, 5, 6, -1, -1}, 6},
      {kFactorTableCategoricLevels, false, false, {0, 1, -1, -1, 2, -1, -1, 3, -1, -1}, 5},
      {kFactorTableLevels, true, false, {0, -1, -1, -1, -1, 1, 2, 3, -1, -1}, 3},
      {kFactorTableRange, true, true, {0, -1, -1, 1, -1, 2, 3, 4, -1, -1}, 4},
      {kFactorTableCategoricLevels, true, false, {0, -1, -1, -1, -1, 1, 2, 3, -1, -1}, 3},
  };
  for (const LayoutCase& c : cases) {
    // The same layout gives different columns for mixtures, which for instance have no units, so
    // the kind has to be part of each case.
    const int kind = c.mixture ? kMixture : kNumeric;
    // A new table for each case keeps the previous layout's changes to the entries out of the next
    // check.
    OoFactorTable t(&designType, {{kind, 3}}, false);
    t.SetLayoutForKind(c.layout, kind, c.change);
    const OoFactorTableColumns& got = t.GetColumns();
    // Flattened into vectors so that one comparison covers all ten positions and a failure prints
    // them together.
    const std::vector<int> expected = {c.columns.name,       c.columns.units,    c.columns.type, c.columns.change,
                                       c.columns.levels,     c.columns.low,      c.columns.high, c.columns.firstLevel,
                                       c.columns.minusAlpha, c.columns.plusAlpha};
    const std::vector<int> actual = {got.name, got.units, got.type,       got.change,     got.levels,
                                     got.low,  got.high,  got.firstLevel, got.minusAlpha, got.plusAlpha};
    EXPECT_EQ(actual, expected) << "layout " << c.layout << " mixture " << c.mixture;
    EXPECT_EQ(t.GetAttributeCount(), c.attributeCount) << "layout " << c.layout << " mixture " << c.mixture;
  }
}

TEST_F(FactorTableTest, LeavingTheKindsLayoutMakesCategoricFactorsNumeric) {
  OoFactorTable t(&designType, {{kNumeric, 2}}, true);
  Recorder listener;
  t.SetListener(&listener);
  ASSERT_TRUE(t.SetCell(2, 1, OoValue("Categoric")));
  ASSERT_TRUE(t.SetLevelCount(1, 3));
  t.SetLevelText(1, 0, "Red", false);
  // Written straight to the field to leave a bound that the switch has to reset.
  t.GetEntry(1).low = 5.0;
  // Drops the codes of the setup edits, so that the final check sees only what the layout switch
  // sends.
  listener.codes.clear();

  // A range layout cannot hold a categoric factor, so entry 1 becomes a default numeric one: the
  // text "Red", the third level and the low of 5 all go.
  t.SetLayoutForKind(kFactorTableRange, kNumeric, false);
  const OoFactorTableEntry& e = t.GetEntry(1);
  EXPECT_EQ(e.kind, kNumeric);
  EXPECT_EQ(e.subtype, kFactorSubtypeContinuous);
  EXPECT_EQ(e.levelCount, 2);
  EXPECT_EQ(e.low, -1.0);
  EXPECT_EQ(e.high, 1.0);
  EXPECT_EQ(t.GetLevelTexts(1), (OoStringArray{"-1", "1"}));
  // One code is sent, for the level count going from 3 to 2.
  EXPECT_EQ(listener.codes, (std::vector<int>{OoFactorTable::kLevelCountChanged}));
}

TEST_F(FactorTableTest, CategoricLevelsLayoutMakesCategoricFactorsNominal) {
  OoFactorTable t(&designType, {{kCategoric, 1}}, false);
  t.SetCell(2, 0, OoValue("Ordinal"));
  // The subtype field is shared between the kinds: for a categoric factor "Ordinal" is stored as
  // the continuous value and "Nominal" as the discrete one.
  EXPECT_EQ(t.GetEntry(0).subtype, kFactorSubtypeContinuous);
  t.SetLayoutForKind(kFactorTableCategoricLevels, kCategoric, false);
  // This layout has no type column, so the ordinal choice is not kept.
  EXPECT_EQ(t.GetEntry(0).subtype, kFactorSubtypeDiscrete);
  OoTableCell cell;
  t.GetCellValue(t.GetColumns().levels, 0, cell);
  // The level count is still readable here, but flagged. Elsewhere in these tests, flagged cells
  // are the ones that ignore what is typed.
  EXPECT_EQ(cell.format.GetFlag(), 1);
  EXPECT_EQ(cell.value.ToString(), "2");
}

// ---------------------------------------------------------------- texts

TEST_F(FactorTableTest, CategoricLevelTextsNameTheLetter) {
  OoFactorTable t(&designType, {{kNumeric, 1}}, false);
  // Adding the categoric factor afterwards places it second, so its letter is B.
  t.SetKindCounts({{kNumeric, 1}, {kCategoric, 1}});
  t.SetLayoutNumericCategoric(kFactorTableLevels, false);
  ASSERT_EQ(t.GetEntry(1).kind, kCategoric);
  ASSERT_TRUE(t.SetCell(t.GetColumns().levels, 1, OoValue(3)));
  const int first = t.GetColumns().firstLevel;
  EXPECT_EQ(Text(t, 1, first), "Level 1 of B");
  EXPECT_EQ(Text(t, 1, first + 1), "Level 2 of B");
  EXPECT_EQ(Text(t, 1, first + 2), "Level 3 of B");
  // Row 0 has only two levels. The cell beyond them reads as empty text, since the categoric
  // factor's third level makes the column exist.
  EXPECT_EQ(Text(t, 0, first + 2), "");
  EXPECT_EQ(Text(t, 1, t.GetColumns().type), "Nominal");
  EXPECT_EQ(Text(t, 0, t.GetColumns().type), "Continuous");
  // A typed level keeps its text.
  ASSERT_TRUE(t.SetCell(first + 1, 1, OoValue("Blue")));
  EXPECT_EQ(t.GetLevelTexts(1), (OoStringArray{"Level 1 of B", "Blue", "Level 3 of B"}));
}

TEST_F(FactorTableTest, DiscreteLevelsFollowTheRangeUntilALevelIsTyped) {
  OoFactorTable t(&designType, {{kNumeric, 1}}, false);
  // The reference is kept across the edits below; the layout does not change, so the positions
  // stay valid.
  const OoFactorTableColumns& c = t.GetColumns();
  ASSERT_TRUE(t.SetCell(c.type, 0, OoValue("Discrete")));
  ASSERT_TRUE(t.SetCell(c.levels, 0, OoValue(5)));
  ASSERT_TRUE(t.SetCell(c.firstLevel, 0, OoValue(0.0)));  // the first level sets the low
  EXPECT_EQ(t.GetEntry(0).low, 0.0);
  EXPECT_EQ(t.GetLevelTexts(0), (OoStringArray{"0", "0.25", "0.5", "0.75", "1"}));

  ASSERT_TRUE(t.SetCell(c.firstLevel + 1, 0, OoValue("0.30")));
  // A typed number is stored in its normal form, without the trailing zero.
  EXPECT_EQ(t.GetLevelText(0, 1), "0.3");
  ASSERT_TRUE(t.SetCell(c.firstLevel + 4, 0, OoValue(2.0)));  // the last level sets the high
  EXPECT_EQ(t.GetEntry(0).high, 2.0);
  // Typing the last level moves both the high and its own text, while the inner levels keep their
  // values because one of them was typed. SetHigh on an entry, by contrast, left the last text
  // alone in the same state.
  EXPECT_EQ(t.GetLevelTexts(0), (OoStringArray{"0", "0.3", "0.5", "0.75", "2"}));
}

TEST_F(FactorTableTest, LevelCountOutsideTheRangeQueuesMessage58) {
  OoFactorTable t(&designType, {{kCategoric, 1}}, false);
  Recorder listener;
  t.SetListener(&listener);
  const int levels = t.GetColumns().levels;
  // The nearest value below the range and the nearest above it.
  for (const int count : {1, 1000}) {
    EXPECT_FALSE(t.SetCell(levels, 0, OoValue(count)));
    // Taking the message in each pass also empties the queue, which the last check of this test
    // depends on.
    EXPECT_EQ(TakeMessage(), "Value [" + std::to_string(count) + "] is outside valid range [2 .. 999].");
    EXPECT_EQ(t.GetEntry(0).levelCount, 2);
  }
  // False covers both a refused count and an unchanged one; only the refusal queues a message.
  EXPECT_FALSE(t.SetLevelCount(0, 2));  // unchanged
  EXPECT_TRUE(t.SetLevelCount(0, 999));
  // Just the step from 2 to 999 is reported; the two refusals and the unchanged count send
  // nothing.
  EXPECT_EQ(listener.codes, (std::vector<int>{OoFactorTable::kLevelCountChanged}));
  EXPECT_EQ(QueuedMessageCount(), 0u);
}

TEST_F(FactorTableTest, SetLevelTextNormalisesNumbersAndKeepsDefaults) {
  OoFactorTable t(&designType, {{kCategoric, 1}, {kNumeric, 1}}, false);
  EXPECT_TRUE(t.SetLevelText(1, 0, "-1.50", false));
  EXPECT_EQ(t.GetEntry(1).levelTexts[0], "-1.5");
  EXPECT_FALSE(t.GetEntry(1).defaultLevels[0]);
  EXPECT_FALSE(t.SetLevelText(1, 0, "-1.5", false));
  // A default text only sets the flag.
  EXPECT_FALSE(t.SetLevelText(1, 0, "7", true));
  // The "7" passed along with the default flag is discarded.
  EXPECT_EQ(t.GetEntry(1).levelTexts[0], "-1.5");
  EXPECT_TRUE(t.GetEntry(1).defaultLevels[0]);
  // A categoric level's flag follows the call.
  EXPECT_TRUE(t.SetLevelText(0, 1, "High", false));
  EXPECT_EQ(t.GetLevelText(0, 1), "High");
  // False although the flag changes: the result speaks of the stored text only. With the flag set,
  // the generated name is shown again in place of "High".
  EXPECT_FALSE(t.SetLevelText(0, 1, "High", true));
  EXPECT_EQ(t.GetLevelText(0, 1), "Level 2 of A");
}

TEST_F(FactorTableTest, NamesAndHeaders) {
  OoFactorTable t(&designType, {{kNumeric, 2}}, false);
  EXPECT_EQ(t.GetRowText(1), "B");
  t.SetName(1, "Temp", false);
  EXPECT_EQ(t.GetRowText(1), "Temp");
  // Marking the name as default brings the letter back, whatever text is passed.
  t.SetName(1, "Temp", true);
  EXPECT_EQ(t.GetRowText(1), "B");
  t.GetEntry(1).changeClass = 1;
  // A hard-to-change factor without a name of its own shows its letter in lower case.
  EXPECT_EQ(t.GetRowText(1), "b");

  t.SetLayoutForKind(kFactorTableAxial, kNumeric, true);
  // The level names follow directly after +alpha, the last column of this layout.
  const std::vector<std::string> names = {"Name", "Units", "Change", "Low", "High", "-alpha", "+alpha", "L[1]", "L[2]"};
  for (int a = 0; a < static_cast<int>(names.size()); ++a)
    EXPECT_EQ(t.GetAttributeName(a), names[static_cast<std::size_t>(a)]);
  // Changed after the table was built, and picked up on the next call.
  designType = kDesignHistoricalData;
  EXPECT_EQ(t.GetAttributeName(3), "Min");
  EXPECT_EQ(t.GetAttributeName(4), "Max");
  EXPECT_EQ(t.GetFactorHeader(0), "A [Numeric]");
  EXPECT_EQ(t.GetChangeText(1), "Hard");
}

// ---------------------------------------------------------------- axial entry

TEST_F(FactorTableTest, AxialCellsAndSwitchingAxialEntry) {
  designType = kDesignCentralComposite;
  OoFactorTable t(&designType, {{kNumeric, 1}}, false);
  t.SetLayoutForKind(kFactorTableAxial, kNumeric, false);
  // The first argument switches axial entry on or off, the second is alpha. While it is off, low
  // and high hold the factorial range and the alpha cells are computed.
  t.SetAxialEntry(0, 2.0);
  const OoFactorTableColumns& c = t.GetColumns();
  ASSERT_TRUE(t.SetCell(c.low, 0, OoValue(10.0)));
  ASSERT_TRUE(t.SetCell(c.high, 0, OoValue(20.0)));
  // The centre is 15 and the half range 5, so alpha 2 gives 15 - 2 * 5 = 5 and 15 + 2 * 5 = 25.
  EXPECT_EQ(Text(t, 0, c.minusAlpha), "5");
  EXPECT_EQ(Text(t, 0, c.plusAlpha), "25");
  OoTableCell cell;
  t.GetCellValue(c.minusAlpha, 0, cell);
  EXPECT_EQ(cell.format.GetFlag(), 1);
  EXPECT_EQ(cell.format.GetTextColor(), UiElementColor(13));
  t.GetCellValue(c.low, 0, cell);
  EXPECT_EQ(cell.format.GetFlag(), 0);
  EXPECT_EQ(cell.format.GetTextColor(), UiElementColor(8));
  // Typed alpha values are ignored while axial entry is off.
  EXPECT_TRUE(t.SetCell(c.minusAlpha, 0, OoValue(0.0)));
  // SetCell returned true, so success does not prove that a value was stored; the unchanged low
  // does.
  EXPECT_EQ(t.GetEntry(0).low, 10.0);

  t.SetAxialEntry(1, 2.0);
  // Switching on changes what the fields mean: low and high now hold the axial range, and the low
  // and high cells are computed back from it, 15 - 10 / 2 = 10 and 15 + 10 / 2 = 20.
  EXPECT_EQ(t.GetEntry(0).low, 5.0);
  EXPECT_EQ(t.GetEntry(0).high, 25.0);
  EXPECT_EQ(Text(t, 0, c.low), "10");
  EXPECT_EQ(Text(t, 0, c.high), "20");
  EXPECT_EQ(Text(t, 0, c.minusAlpha), "5");
  t.GetCellValue(c.low, 0, cell);
  EXPECT_EQ(cell.format.GetFlag(), 1);
  t.GetCellValue(c.plusAlpha, 0, cell);
  EXPECT_EQ(cell.format.GetFlag(), 0);
  // Now the alpha cells take values and the factorial cells do not.
  EXPECT_TRUE(t.SetCell(c.plusAlpha, 0, OoValue(35.0)));
  EXPECT_EQ(t.GetEntry(0).high, 35.0);
  EXPECT_TRUE(t.SetCell(c.high, 0, OoValue(99.0)));
  EXPECT_EQ(t.GetEntry(0).high, 35.0);
  // Puts back the 25 so that switching off can return to exactly 10 and 20. With 35 the centre
  // would be 20 and the half range 7.5.
  EXPECT_TRUE(t.SetCell(c.plusAlpha, 0, OoValue(25.0)));

  // The way back divides the half range by alpha: 15 ± 10 / 2.
  t.SetAxialEntry(0, 2.0);
  EXPECT_EQ(t.GetEntry(0).low, 10.0);
  EXPECT_EQ(t.GetEntry(0).high, 20.0);
}

TEST_F(FactorTableTest, ComputedAxialCellsSnapToZeroAndShowNothingWithoutABound) {
  OoFactorTable t(&designType, {{kNumeric, 1}}, false);
  t.SetLayoutForKind(kFactorTableAxial, kNumeric, false);
  t.SetAxialEntry(0, 3.0);
  t.GetEntry(0).SetLow(0.2, false);
  t.GetEntry(0).SetHigh(0.4, false);
  OoValue v;
  t.GetCell(t.GetColumns().minusAlpha, 0, v);
  // The centre is 0.3 and the half range 0.1, so the result is 0.3 - 3 * 0.1. Floating point can
  // leave a tiny remainder there, while the cell must give exactly 0.
  EXPECT_EQ(v.ToDouble(), 0.0);
  t.GetEntry(0).high = kMissingValue;
  t.GetCell(t.GetColumns().plusAlpha, 0, v);
  // With one bound missing there is nothing to compute from, and the cell gives empty text, not a
  // number.
  EXPECT_EQ(v.Kind(), kValueText);
  EXPECT_EQ(v.ToString(), "");
}

TEST_F(FactorTableTest, AlphaChangesUnderAxialEntry) {
  OoFactorTable t(&designType, {{kNumeric, 2}}, false);
  // Switching on with a new alpha scales the default range once.
  t.SetAxialEntry(1, 2.0);
  EXPECT_EQ(t.GetEntry(0).low, -2.0);
  EXPECT_EQ(t.GetEntry(1).high, 2.0);
  // Default axial ranges follow a new alpha; a new entry starts at them.
  t.SetAxialEntry(1, 3.0);
  // Scaled from the factorial range of -1 to 1, not from the previous axial one: the result is 3,
  // where 2 * 3 would give 6.
  EXPECT_EQ(t.GetEntry(0).low, -3.0);
  EXPECT_EQ(t.GetEntry(1).high, 3.0);
  t.SetKindCounts({{kNumeric, 3}});
  // A factor added while axial entry is on starts at the axial bounds, in its level texts as well,
  // so that it matches the others.
  EXPECT_EQ(t.GetEntry(2).low, -3.0);
  EXPECT_EQ(t.GetEntry(2).high, 3.0);
  EXPECT_EQ(t.GetEntry(2).levelTexts, (OoStringArray{"-3", "3"}));
  // Switching off divides by the alpha the values were entered with.
  t.GetEntry(0).SetLow(5.0, false);
  t.GetEntry(0).SetHigh(25.0, false);
  t.SetAxialEntry(0, 4.0);
  // The values were entered under alpha 3, so the half range of 10 is divided by 3 and not by the
  // new 4. The call must therefore use the old alpha before it stores the new one.
  EXPECT_DOUBLE_EQ(t.GetEntry(0).low, 15.0 - 10.0 / 3.0);
  EXPECT_DOUBLE_EQ(t.GetEntry(0).high, 15.0 + 10.0 / 3.0);
  EXPECT_DOUBLE_EQ(t.GetEntry(1).low, -1.0);
  EXPECT_EQ(t.GetAlpha(), 4.0);
}

// ---------------------------------------------------------------- the grid

TEST_F(FactorTableTest, OrientationExtentAndHeaders) {
  OoFactorTable t(&designType, {{kNumeric, 3}}, false);
  t.SetLayoutForKind(kFactorTableRange, kNumeric, false);
  // The extent is given as columns, then rows: four attributes by three factors.
  EXPECT_EQ(t.GetExtent(), (OoTableExtent{4, 3}));
  OoStringArray lines;
  ASSERT_TRUE(t.GetColumnHeader(2, lines));
  EXPECT_EQ(lines, (OoStringArray{"Low"}));
  ASSERT_TRUE(t.GetRowHeader(1, lines));
  EXPECT_EQ(lines, (OoStringArray{"B [Numeric]"}));
  EXPECT_FALSE(t.GetColumnHeader(4, lines));
  // A failed header call also clears the list, so the text of an earlier header cannot remain in
  // it.
  EXPECT_TRUE(lines.empty());

  SetAsRows(false);
  // The same table turns at once, since the preference is looked up on use and not copied when the
  // table is built.
  EXPECT_EQ(t.GetExtent(), (OoTableExtent{3, 4}));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t.GetColumnHeader(i, lines));
    EXPECT_EQ(lines, (OoStringArray{std::string(1, static_cast<char>('A' + i)) + " [Numeric]"}));
  }
  EXPECT_FALSE(t.GetColumnHeader(3, lines));
  ASSERT_TRUE(t.GetRowHeader(3, lines));
  EXPECT_EQ(lines, (OoStringArray{"High"}));
  EXPECT_FALSE(t.GetRowHeader(4, lines));
  // Cells are addressed (factor, attribute).
  ASSERT_TRUE(t.SetCell(2, 2, OoValue(-5.0)));
  EXPECT_EQ(t.GetEntry(2).low, -5.0);
  EXPECT_EQ(t.GetColumnWidthPrefIndex(), 15);
}

TEST_F(FactorTableTest, LevelsLayoutCellsAndFormats) {
  OoFactorTable t(&designType, {{kCategoric, 1}, {kNumeric, 1}}, false);
  t.SetLevelCount(0, 3);
  const OoFactorTableColumns& c = t.GetColumns();
  // The number of level columns follows the factor with the most levels, here the categoric one
  // with 3; the numeric one has 2.
  ASSERT_EQ(t.GetAttributeCount(), c.firstLevel + 3);
  t.GetEntry(1).SetLow(10.0, false);
  t.GetEntry(1).SetHigh(20.0, false);

  // A continuous factor has no level count to choose, although its levelCount field still holds 2.
  EXPECT_EQ(Text(t, 1, c.levels), "N/A");
  EXPECT_EQ(Text(t, 1, c.firstLevel), "10");
  EXPECT_EQ(Text(t, 1, c.firstLevel + 1), "20");
  EXPECT_EQ(Text(t, 0, c.levels), "3");

  const OoColor buttonHighlight = UiElementColor(0);
  OoTableCell cell;
  t.GetCellValue(c.levels, 1, cell);
  EXPECT_EQ(cell.format.GetFlag(), 1);
  EXPECT_EQ(cell.format.GetTextColor(), UiElementColor(13));
  EXPECT_EQ(cell.format.GetBackColor(), buttonHighlight);
  EXPECT_EQ(cell.value.ToString(), "N/A");
  t.GetCellValue(c.levels, 0, cell);
  EXPECT_EQ(cell.format.GetFlag(), 0);
  EXPECT_EQ(cell.format.GetTextColor(), UiElementColor(8));

  // A separate cell object, so that no format from the previous reads can show through.
  OoTableCell beyond;
  t.GetCellValue(c.firstLevel + 2, 1, beyond);
  EXPECT_EQ(beyond.format.GetFlag(), 1);
  EXPECT_EQ(beyond.format.GetBackColor(), StandardColor(3));
  // Pins the grey itself, in addition to its place in the standard colours.
  EXPECT_EQ(beyond.format.GetBackColor(), OoColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(beyond.format.GetTextColor(), UiElementColor(8));
  EXPECT_EQ(beyond.value.ToString(), "");

  // A continuous factor ignores a typed level count; a level past the count takes nothing.
  EXPECT_TRUE(t.SetCell(c.levels, 1, OoValue(4)));
  EXPECT_EQ(t.GetEntry(1).levelCount, 2);
  EXPECT_TRUE(t.SetCell(c.firstLevel + 2, 1, OoValue(5.0)));
  // The cell write returned true but must not have grown the list; the column exists only for the
  // other factor's third level.
  EXPECT_EQ(t.GetEntry(1).levelTexts.size(), 2u);
  // Discrete and back: Continuous returns to two levels.
  ASSERT_TRUE(t.SetCell(c.type, 1, OoValue("Discrete")));
  ASSERT_TRUE(t.SetCell(c.levels, 1, OoValue(3)));
  EXPECT_EQ(t.GetLevelTexts(1), (OoStringArray{"10", "15", "20"}));
  ASSERT_TRUE(t.SetCell(c.type, 1, OoValue("Continuous")));
  // Returning to Continuous drops the middle level and keeps the two bounds.
  EXPECT_EQ(t.GetEntry(1).levelCount, 2);
  EXPECT_EQ(t.GetLevelTexts(1), (OoStringArray{"10", "20"}));
}

TEST_F(FactorTableTest, ChangeCellOfAFactor) {
  OoFactorTable t(&designType, {{kNumeric, 2}}, false);
  t.SetLayoutForKind(kFactorTableRange, kNumeric, true);
  Recorder listener;
  t.SetListener(&listener);
  const OoFactorTableColumns& c = t.GetColumns();
  OoChoiceList choices;
  ASSERT_TRUE(t.GetCellChoices(c.change, 1, choices));
  EXPECT_EQ(choices.Labels(), (OoStringArray{"Easy", "Hard"}));

  ASSERT_TRUE(t.SetCell(c.change, 1, OoValue("Hard")));
  // The change class alters the name cell too, by way of the lower-case letter, which is why that
  // cell is reported as dependent below.
  EXPECT_EQ(Text(t, 1, c.name), "b");
  EXPECT_EQ(Text(t, 1, c.change), "Hard");
  EXPECT_EQ(Text(t, 0, c.change), "Easy");
  EXPECT_EQ(listener.codes, (std::vector<int>{OoFactorTable::kChangeClassEdited}));
  OoCellBlock block;
  ASSERT_TRUE(t.GetDependentCells(c.change, 1, block));
  // After the leading 7 come the first column, first row, column count and row count: one name
  // cell in row 1.
  EXPECT_EQ(block, (OoCellBlock{7, c.name, 1, 1, 1}));
  EXPECT_TRUE(t.HasHardFactor({kNumeric}));
  EXPECT_FALSE(t.HasHardFactor({kMixture}));

  // Factors as columns: the block is transposed.
  SetAsRows(false);
  // The arguments swap along with the block: the factor is now the column and the attribute the
  // row.
  ASSERT_TRUE(t.GetDependentCells(1, c.change, block));
  EXPECT_EQ(block, (OoCellBlock{7, 1, c.name, 1, 1}));
}

TEST_F(FactorTableTest, ChangeCellOfAMixture) {
  OoFactorTable t(&designType, {{kMixture, 3}}, false);
  t.SetLayoutForKind(kFactorTableRange, kMixture, true);
  const OoFactorTableColumns& c = t.GetColumns();
  OoChoiceList choices;
  EXPECT_TRUE(t.GetCellChoices(c.change, 0, choices));
  // Components share one change class, edited through the first of them. The others are locked:
  // they offer no choices and their cells are flagged.
  for (const int row : {1, 2}) {
    EXPECT_TRUE(t.IsChangeLocked(row));
    EXPECT_FALSE(t.GetCellChoices(c.change, row, choices));
    OoTableCell cell;
    t.GetCellValue(c.change, row, cell);
    EXPECT_EQ(cell.format.GetFlag(), 1);
  }
  EXPECT_FALSE(t.IsChangeLocked(0));
  ASSERT_TRUE(t.SetCell(c.change, 0, OoValue("Hard")));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.GetEntry(i).changeClass, 1);
  OoCellBlock block;
  ASSERT_TRUE(t.GetDependentCells(c.change, 0, block));
  // The edit reaches all components, so the block spans the name and change columns over three
  // rows.
  EXPECT_EQ(block, (OoCellBlock{7, c.name, 0, 2, 3}));
}

TEST_F(FactorTableTest, MixtureComponentBecomesFixedWhenLowMeetsHigh) {
  OoFactorTable t(&designType, {{kMixture, 3}}, false);
  t.SetLayoutForKind(kFactorTableRange, kMixture, false);
  const OoFactorTableColumns& c = t.GetColumns();
  // Both flags are set beforehand so that the edit below can be seen to clear them: results
  // computed from the old bounds no longer hold.
  t.SetSimplexCurrent(0, true);
  t.SetActualRangesFound(kMixture, true);
  ASSERT_TRUE(t.SetCell(c.high, 1, OoValue(0.5)));
  EXPECT_FALSE(t.IsSimplexCurrent(0));
  EXPECT_FALSE(t.AreActualRangesFound(kMixture));
  EXPECT_FALSE(t.GetEntry(1).fixed);

  // Lies 5e-8 above the high of 0.5. That is within the tolerance, so the bounds count as meeting
  // and the component is fixed, not given a reversed range; both bounds take the typed value.
  const double typed = 0.5 * (1 + 1e-7);
  ASSERT_TRUE(t.SetCell(c.low, 1, OoValue(typed)));
  EXPECT_TRUE(t.GetEntry(1).fixed);
  EXPECT_EQ(t.GetEntry(1).low, typed);
  EXPECT_EQ(t.GetEntry(1).high, typed);
  EXPECT_EQ(t.GetFixedFlags(0), (OoSortableArray<bool>{false, true, false}));
  // Moving the bounds apart frees it again.
  ASSERT_TRUE(t.SetCell(c.low, 1, OoValue(0.1)));
  EXPECT_FALSE(t.GetEntry(1).fixed);
  // Freeing the component does not restore the old 0.5; the high stays at the value it took when
  // it was fixed.
  EXPECT_EQ(t.GetEntry(1).high, typed);
}

TEST_F(FactorTableTest, NonNumericBoundsAreRefusedWithAMessage) {
  designType = kDesignCentralComposite;
  OoFactorTable t(&designType, {{kNumeric, 1}}, false);
  t.SetLayoutForKind(kFactorTableAxial, kNumeric, false);
  t.SetName(0, "Temp", false);
  t.SetActualRangesFound(kNumeric, true);
  const OoFactorTableColumns& c = t.GetColumns();
  struct Case {
    int attribute;
    const char* value;
    const char* message;
  };
  // Empty text and "inf" are refused like plain words, and the alpha cells use the same messages
  // as the bounds.
  const Case cases[] = {
      {c.low, "abc", "Minimum for Temp must be a number."},
      {c.high, "abc", "Maximum for Temp must be a number."},
      {c.minusAlpha, "", "Minimum for Temp must be a number."},
      {c.plusAlpha, "x", "Maximum for Temp must be a number."},
      {c.low, "inf", "Minimum for Temp must be a number."},
  };
  for (const Case& k : cases) {
    EXPECT_FALSE(t.SetCell(k.attribute, 0, OoValue(k.value)));
    EXPECT_EQ(TakeMessage(), k.message);
  }
  EXPECT_EQ(t.GetEntry(0).low, -1.0);
  EXPECT_EQ(t.GetEntry(0).high, 1.0);
  // A refused edit changes no bound, so the ranges found earlier remain valid.
  EXPECT_TRUE(t.AreActualRangesFound(kNumeric));

  // A level of a numeric factor must be a number.
  t.SetLayoutForKind(kFactorTableLevels, kNumeric, false);
  EXPECT_FALSE(t.SetCell(t.GetColumns().firstLevel, 0, OoValue("low")));
  // A level cell has its own message, which does not name the factor.
  EXPECT_EQ(TakeMessage(), "Value must be numeric.");
  EXPECT_EQ(t.GetLevelTexts(0), (OoStringArray{"-1", "1"}));
}

TEST_F(FactorTableTest, TypeCellOfTheKindsLayout) {
  OoFactorTable t(&designType, {{kNumeric, 2}}, true);
  const OoFactorTableColumns& c = t.GetColumns();
  OoChoiceList choices;
  ASSERT_TRUE(t.GetCellChoices(c.type, 0, choices));
  EXPECT_EQ(choices.Labels(), (OoStringArray{"Numeric", "Categoric"}));
  EXPECT_FALSE(t.GetCellChoices(c.name, 0, choices));
  EXPECT_TRUE(t.IsChangeLocked(0));

  ASSERT_TRUE(t.SetCell(c.type, 0, OoValue("Categoric")));
  EXPECT_EQ(t.GetEntry(0).kind, kCategoric);
  EXPECT_EQ(t.GetEntry(0).subtype, kFactorSubtypeDiscrete);
  EXPECT_EQ(Text(t, 0, c.type), "Categoric");
  // For a categoric factor the low and high columns show its two level texts instead of bounds.
  EXPECT_EQ(Text(t, 0, c.low), "Level 1 of A");
  EXPECT_EQ(Text(t, 0, c.high), "Level 2 of A");
  OoCellBlock block;
  ASSERT_TRUE(t.GetDependentCells(c.type, 0, block));
  // Changing the kind rewrites those two cells, so the block starts at low and is two columns
  // wide.
  EXPECT_EQ(block, (OoCellBlock{7, c.low, 0, 2, 1}));

  ASSERT_TRUE(t.SetCell(c.type, 0, OoValue("Numeric")));
  EXPECT_EQ(t.GetEntry(0).kind, kNumeric);
  EXPECT_EQ(t.GetEntry(0).subtype, kFactorSubtypeContinuous);
  // "Level 1 of A" and "Level 2 of A" are not numbers, so the range falls back to the default.
  EXPECT_EQ(t.GetEntry(0).low, -1.0);
  EXPECT_EQ(t.GetEntry(0).high, 1.0);
  EXPECT_EQ(t.GetLevelTexts(0), (OoStringArray{"-1", "1"}));

  // Level texts that are numbers become the range.
  ASSERT_TRUE(t.SetCell(c.type, 1, OoValue("Categoric")));
  ASSERT_TRUE(t.SetCell(c.low, 1, OoValue("10")));
  ASSERT_TRUE(t.SetCell(c.high, 1, OoValue("20")));
  EXPECT_EQ(t.GetLevelTexts(1), (OoStringArray{"10", "20"}));
  // Here both texts are numbers, so switching back takes them over as the bounds.
  ASSERT_TRUE(t.SetCell(c.type, 1, OoValue("Numeric")));
  EXPECT_EQ(t.GetEntry(1).low, 10.0);
  EXPECT_EQ(t.GetEntry(1).high, 20.0);
}

TEST_F(FactorTableTest, TypeChoicesAndDependentBlocksOfOtherLayouts) {
  OoFactorTable t(&designType, {{kCategoric, 1}, {kNumeric, 1}}, false);
  const OoFactorTableColumns& c = t.GetColumns();
  OoChoiceList choices;
  ASSERT_TRUE(t.GetCellChoices(c.type, 0, choices));
  EXPECT_EQ(choices.Labels(), (OoStringArray{"Nominal", "Ordinal"}));
  ASSERT_TRUE(t.GetCellChoices(c.type, 1, choices));
  EXPECT_EQ(choices.Labels(), (OoStringArray{"Continuous", "Discrete"}));
  EXPECT_FALSE(t.GetCellChoices(c.name, 1, choices));

  OoCellBlock block;
  ASSERT_TRUE(t.GetDependentCells(c.type, 1, block));
  // Three columns: the level count and the two levels next to it.
  EXPECT_EQ(block, (OoCellBlock{7, c.levels, 1, 3, 1}));
  EXPECT_FALSE(t.GetDependentCells(c.type, 0, block));        // categoric
  EXPECT_FALSE(t.GetDependentCells(c.firstLevel, 1, block));  // continuous
  t.SetCell(c.type, 1, OoValue("Discrete"));
  t.SetLevelCount(1, 4);
  ASSERT_TRUE(t.GetDependentCells(c.firstLevel + 3, 1, block));
  // The last level sets the high, which can affect the count cell and all four levels: 1 + 4 = 5
  // columns.
  EXPECT_EQ(block, (OoCellBlock{7, c.levels, 1, 5, 1}));
  // An inner level moves neither bound, so no other cell depends on it.
  EXPECT_FALSE(t.GetDependentCells(c.firstLevel + 1, 1, block));

  // Axial layout: the factorial and axial pairs depend on each other.
  t.SetLayoutForKind(kFactorTableAxial, kNumeric, false);
  // Positions differ between layouts, so they are read again after the switch.
  const OoFactorTableColumns& a = t.GetColumns();
  ASSERT_TRUE(t.GetDependentCells(a.high, 0, block));
  // Editing a factorial bound changes both computed alpha cells, since each depends on the centre
  // and the half range.
  EXPECT_EQ(block, (OoCellBlock{7, a.minusAlpha, 0, 2, 1}));
  EXPECT_FALSE(t.GetDependentCells(a.units, 0, block));
}

TEST_F(FactorTableTest, ChangeClassHelpers) {
  OoFactorTable t(&designType, {{kCategoric, 1}, {kNumeric, 3}}, false);
  // Counts within the kind from 0 but returns the pool index: the second numeric factor is entry
  // 2, after the categoric entry 0.
  EXPECT_EQ(t.SetChangeClassOfNth(1, 1, kNumeric), 2);
  // There are three numeric factors, so position 3 does not exist.
  EXPECT_EQ(t.SetChangeClassOfNth(3, 1, kNumeric), -1);
  EXPECT_TRUE(t.HasHardFactor({kNumeric}));
  EXPECT_FALSE(t.HasHardFactor({kCategoric}));
  t.SetChangeClassOfNth(0, 2, kNumeric);
  t.UnifyChangeClass(kNumeric);
  // Before the call the numeric classes were 2, 1 and 0; afterwards all three are 2.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(t.GetEntry(i).changeClass, 2);
  t.ResetChangeClasses();
  EXPECT_FALSE(t.HasHardFactor({kCategoric, kNumeric}));
}

}  // namespace

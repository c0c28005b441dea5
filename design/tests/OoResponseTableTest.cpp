/*
 * Drives two grid tables, one for responses and one for block names, through the cell interface a
 * grid would use, and compares the cells with the values stored behind them. The response table
 * shows names and units until the power inputs are switched on; its columns then depend on whether
 * proportion responses are allowed, and a row's type decides which inputs apply to it. Refused
 * inputs may queue a message on a process-wide queue, which the fixture empties around each test.
 * Both tables can also be filled from a design, and the block names table shares its row count
 * with the caller.
 */
#include "design/tables/OoBlockNamesTable.h"
#include "design/object/OoDesign.h"
#include "design/tables/OoResponseTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoValue.h"
#include "foundation/export/OoTableCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using RT = OoResponseTable;

std::string CellText(const OoTable& table, int column, int row) {
  // The marker text survives when GetCell does not write to the value, which tells an ignored cell
  // from one that is really empty.
  OoValue v("untouched");
  table.GetCell(column, row, v);
  return v.ToString();
}

double CellNumber(const OoTable& table, int column, int row) {
  OoValue v;
  table.GetCell(column, row, v);
  return v.ToDouble();
}

std::vector<std::string> Header(const OoTable& table, int column) {
  OoStringArray lines;
  table.GetColumnHeader(column, lines);
  return {lines.begin(), lines.end()};
}

// A table of count rows with the power inputs shown; with proportions when asked.
std::unique_ptr<RT> PowerTable(int count, bool proportions) {
  auto table = std::make_unique<RT>(false, nullptr, count);
  table->SetHasProportionResponses(proportions);
  table->SetPowerColumns(true, false);
  return table;
}

// The message queue is shared by the whole process, and several tests count its messages, so it is
// emptied before and after each test.
class ResponseTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessageQueue(); }
  void TearDown() override { ClearMessageQueue(); }
};

TEST_F(ResponseTableTest, NewTableShowsNamesAndUnitsOnly) {
  RT table(false, nullptr, 3);
  EXPECT_EQ(table.GetExtent().columns, 2);
  EXPECT_EQ(table.GetExtent().rows, 3);
  EXPECT_EQ(CellText(table, 0, 0), "R1");
  EXPECT_EQ(CellText(table, 0, 2), "R3");
  EXPECT_EQ(CellText(table, 1, 1), "");
  EXPECT_EQ(Header(table, 0), std::vector<std::string>{"Name"});
  EXPECT_EQ(Header(table, 1), std::vector<std::string>{"Units"});
  OoStringArray lines;
  // Columns 0 and 1 are the whole layout, so a header past them is reported as absent through the
  // return value.
  EXPECT_FALSE(table.GetColumnHeader(2, lines));
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 26);
}

TEST_F(ResponseTableTest, LayoutsAndHeaders) {
  auto powerOwned = PowerTable(2, false);
  RT& power = *powerOwned;
  EXPECT_EQ(power.GetExtent().columns, 5);
  // Codes identify an attribute whatever the layout, while columns are positions on screen.
  // Without proportions the codes 2, 5, 6 and 7 have no column, so signal to noise, code 8,
  // appears in column 4.
  const int powerCodes[] = {0, 1, 3, 4, 8};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(power.AttributeOfColumn(c), powerCodes[c]);
  EXPECT_EQ(power.AttributeOfColumn(5), -1);
  EXPECT_EQ(power.ColumnOfAttribute(RT::kSignalToNoise), 4);
  EXPECT_EQ(Header(power, 2), (std::vector<std::string>{"Diff. to detect", "Delta(\"Signal\")"}));
  // Some headers of the power layout take two lines, so a short one gets an empty first line.
  // Without the power columns it is a single line again.
  EXPECT_EQ(Header(power, 0), (std::vector<std::string>{"", "Name"}));

  auto proportionOwned = PowerTable(2, true);
  RT& proportion = *proportionOwned;
  EXPECT_EQ(proportion.GetExtent().columns, 9);
  for (int c = 0; c < 9; ++c) EXPECT_EQ(proportion.AttributeOfColumn(c), c);
  EXPECT_EQ(Header(proportion, 7), (std::vector<std::string>{"Run Variation", "(% of p-bar)"}));

  proportion.SetPowerColumns(false, false);
  EXPECT_EQ(proportion.GetExtent().columns, 2);
  EXPECT_EQ(Header(proportion, 1), std::vector<std::string>{"Units"});
}

TEST_F(ResponseTableTest, ProportionTypeFillsAndContinuousClears) {
  auto tableOwned = PowerTable(2, true);
  RT& table = *tableOwned;
  // Choosing the type fills the inputs of the row: p-bar 0.5, run variation 2 %, delta 0.1, 50
  // samples per run and a unit text. Sigma has no use in such a row and becomes missing.
  ASSERT_TRUE(table.SetCell(2, 0, OoValue("Proportion")));
  EXPECT_TRUE(table.IsProportionRow(0));
  EXPECT_EQ(CellText(table, 2, 0), "Proportion");
  EXPECT_DOUBLE_EQ(CellNumber(table, 6, 0), 0.5);
  EXPECT_DOUBLE_EQ(CellNumber(table, 7, 0), 2.0);
  EXPECT_DOUBLE_EQ(CellNumber(table, 3, 0), 0.1);
  EXPECT_EQ(CellNumber(table, 5, 0), 50);
  EXPECT_EQ(CellText(table, 1, 0), "proportion");
  EXPECT_TRUE(IsMissing(table.GetSigma(0)));

  table.SetCell(2, 0, OoValue("Continuous"));
  EXPECT_FALSE(table.IsProportionRow(0));
  // The units still held the text filled in by the switch, so turning back clears it.
  EXPECT_EQ(CellText(table, 1, 0), "");
  EXPECT_DOUBLE_EQ(table.GetDelta(0), 2.0);
  EXPECT_DOUBLE_EQ(table.GetSigma(0), 1.0);
  EXPECT_EQ(table.GetSamplesPerRunOf(0), kMissingInt);
  // The delta reads as 2.0 but still counts as a default, because nobody has entered it.
  EXPECT_TRUE(table.IsCellDefaulted(3, 0));

  // Units the user typed stay when the row turns back.
  table.SetCell(2, 1, OoValue("Proportion"));
  table.SetCell(1, 1, OoValue("proportion of parts"));
  table.SetCell(2, 1, OoValue("proportion"));  // not exactly "Proportion": continuous
  EXPECT_FALSE(table.IsProportionRow(1));
  EXPECT_EQ(CellText(table, 1, 1), "proportion of parts");
}

TEST_F(ResponseTableTest, RowsFrom999OnAreNeitherReadNorWritten) {
  auto tableOwned = PowerTable(1001, false);
  RT& table = *tableOwned;
  EXPECT_TRUE(table.SetCell(0, 998, OoValue("last")));
  EXPECT_EQ(CellText(table, 0, 998), "last");
  // The write reports success and changes nothing, as the default name read below shows. The last
  // usable row is 998, even though the table has 1001.
  EXPECT_TRUE(table.SetCell(0, 999, OoValue("beyond")));
  EXPECT_EQ(CellText(table, 0, 999), "untouched");
  EXPECT_EQ(table.GetNames()[999], "R1000");
  EXPECT_EQ(CellText(table, 5, 0), "untouched");
  EXPECT_TRUE(table.SetCell(-1, 0, OoValue(1.0)));
}

TEST_F(ResponseTableTest, SignalToNoise) {
  auto tableOwned = PowerTable(1, true);
  RT& table = *tableOwned;
  table.SetResponseType(0, OoValue("Continuous"));
  ASSERT_TRUE(table.SetCell(3, 0, OoValue(1.0)));
  ASSERT_TRUE(table.SetCell(4, 0, OoValue(0.5)));
  // For a continuous row the ratio is delta over sigma, 1.0 / 0.5 = 2.
  EXPECT_DOUBLE_EQ(CellNumber(table, 8, 0), 2.0);
  // Sigma 0 is stored as missing: no ratio.
  ASSERT_TRUE(table.SetCell(4, 0, OoValue(0.0)));
  EXPECT_TRUE(IsMissing(table.GetSignalToNoise(0)));

  // A proportion row with the default inputs: p-bar 0.5, delta 0.1, 50
  // samples per run, run variation 2 %, every method averaged. The values were
  // computed in R 4.2 (options(digits = 17)); v is the variance ratio:
  //   normal  0.1 / sqrt(0.02^2 * 0.25 + 0.25 / 50)             = 1.4002800840280096
  //   arcsine (asin(sqrt(0.55)) - asin(sqrt(0.45))) / sqrt(0.0204 / 4)   = 1.4026244492097806
  //   logit   abs(qlogis(0.55) - qlogis(0.45)) / sqrt(0.0204 / 0.25)     = 1.4049758915185020
  //   their mean 1.4026268082520974; with v = 1 divided by sqrt(1 / v + 1): 0.99180692758910127
  table.SetResponseType(0, OoValue("Proportion"));
  EXPECT_NEAR(table.GetSignalToNoise(0), 1.4026268082520974, 1e-12);
  table.SetVarianceRatio(1.0);
  EXPECT_NEAR(table.GetSignalToNoise(0), 0.99180692758910127, 1e-12);
  // A missing variance ratio takes the correction out again. With arcsine and logit switched off
  // as well, the mean is the normal method alone.
  table.SetVarianceRatio(kMissingValue);
  table.SetUsesArcsine(false);
  table.SetUsesLogit(false);
  EXPECT_NEAR(table.GetSignalToNoise(0), 1.4002800840280096, 1e-12);
}

TEST_F(ResponseTableTest, DeltaOnAProportionRowIsChecked) {
  auto tableOwned = PowerTable(1, true);
  RT& table = *tableOwned;
  table.SetResponseType(0, OoValue("Proportion"));
  // The two proportions compared lie half of delta either side of p-bar. Around 0.5 there is room
  // for 0.5 each way, so delta must stay below 1. The refused 1.2 leaves the old 0.1 in place.
  EXPECT_FALSE(table.SetCell(3, 0, OoValue(1.2)));
  auto message = TakeNextQueuedMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, 376);
  EXPECT_EQ(message->text, "For the current value of Proportion(0.5), Delta(1.2) must be strictly in the range (0,1).");
  EXPECT_DOUBLE_EQ(table.GetDelta(0), 0.1);
  EXPECT_DOUBLE_EQ(table.GetPBar(0), 0.5);

  // The sign is dropped before the range is checked: -0.9 is stored as 0.9, which lies within (0,
  // 1).
  EXPECT_TRUE(table.SetCell(3, 0, OoValue(-0.9)));
  EXPECT_DOUBLE_EQ(table.GetDelta(0), 0.9);
  EXPECT_EQ(QueuedMessageCount(), 0u);

  // Zero is refused while proportions are in the table.
  EXPECT_FALSE(table.SetCell(3, 0, OoValue(0.0)));
  EXPECT_EQ(QueuedMessageCount(), 1u);
}

TEST_F(ResponseTableTest, PBarIsChecked) {
  auto tableOwned = PowerTable(1, true);
  RT& table = *tableOwned;
  table.SetResponseType(0, OoValue("Proportion"));
  // Half of this delta, 0.1, must fit on both sides of p-bar, so the accepted range is 0.1 to 0.9
  // with both ends excluded.
  table.SetCell(3, 0, OoValue(0.2));
  struct Case {
    double pBar;
    bool accepted;
  };
  const Case cases[] = {{0.95, false}, {0.9, false}, {0.1, false}, {0.0, false}, {0.11, true}, {0.7, true}};
  for (const Case& c : cases) {
    // Emptied for each case, so the count below belongs to this one input.
    ClearMessageQueue();
    EXPECT_EQ(table.SetCell(6, 0, OoValue(c.pBar)), c.accepted) << c.pBar;
    EXPECT_EQ(QueuedMessageCount(), c.accepted ? 0u : 1u) << c.pBar;
  }
  // The last accepted case; a refused value leaves the stored one alone.
  EXPECT_DOUBLE_EQ(table.GetPBar(0), 0.7);
  table.SetCell(6, 0, OoValue(0.95));
  EXPECT_EQ(TakeNextQueuedMessage()->text,
            "For the current value of Delta(0.2), Proportion(0.95) must be strictly in the range (0.1,0.9).");
}

TEST_F(ResponseTableTest, SamplesPerRunRange) {
  auto tableOwned = PowerTable(1, true);
  RT& table = *tableOwned;
  table.SetResponseType(0, OoValue("Proportion"));
  // Zero samples are refused silently, unlike a bad delta or p-bar, which queues a message.
  EXPECT_FALSE(table.SetCell(5, 0, OoValue(0)));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  // The largest 32-bit integer is refused, while the value one below it is accepted.
  EXPECT_FALSE(table.SetCell(5, 0, OoValue(2147483647)));
  EXPECT_TRUE(table.SetCell(5, 0, OoValue(2147483646)));
  EXPECT_TRUE(table.SetCell(5, 0, OoValue(1)));
  EXPECT_EQ(table.GetSamplesPerRunOf(0), 1);
}

TEST_F(ResponseTableTest, SigmaAndRunVariationCells) {
  auto tableOwned = PowerTable(2, true);
  RT& table = *tableOwned;
  table.SetResponseType(1, OoValue("Proportion"));
  // A negative sigma is stored as its absolute value. Entering it also fixes the unset delta of
  // the row at 2.0, which then no longer counts as a default.
  EXPECT_TRUE(table.SetCell(4, 0, OoValue(-3.0)));
  EXPECT_DOUBLE_EQ(table.GetSigma(0), 3.0);
  EXPECT_DOUBLE_EQ(table.GetDeltas()[0], 2.0);
  EXPECT_FALSE(table.IsCellDefaulted(3, 0));  // delta became 2 with the sigma
  EXPECT_TRUE(table.SetCell(7, 1, OoValue(-5.0)));
  EXPECT_DOUBLE_EQ(table.GetRunVariation(1), 5.0);
  // Clearing the run variation means no variation, so it is stored as 0 and not as missing.
  EXPECT_TRUE(table.SetCell(7, 1, OoValue(kMissingValue)));
  EXPECT_DOUBLE_EQ(table.GetRunVariation(1), 0.0);
}

TEST_F(ResponseTableTest, UnsetInputsAndDefaults) {
  auto tableOwned = PowerTable(2, true);
  RT& table = *tableOwned;
  // A table without rows has nothing left to fill in.
  EXPECT_FALSE(RT(false, nullptr, 0).HasUnsetPowerInputs());
  EXPECT_TRUE(table.HasUnsetPowerInputs());
  table.SetCell(3, 0, OoValue(1.0));
  table.SetCell(3, 1, OoValue(1.0));
  // Entering delta is enough: sigma takes its 1.0 along, just as entering sigma brings in delta in
  // the test above.
  EXPECT_FALSE(table.HasUnsetPowerInputs());
  EXPECT_EQ(table.GetSigmas()[0], 1.0);
  EXPECT_EQ(table.GetPBars()[0], 0.5);
  EXPECT_EQ(table.GetRunVariations()[1], 2.0);
  // The new row comes with a default name and unset inputs, so the table as a whole counts as
  // incomplete again.
  table.SetResponseCount(3);
  EXPECT_EQ(table.GetNames()[2], "R3");
  EXPECT_TRUE(table.HasUnsetPowerInputs());
}

TEST_F(ResponseTableTest, CellFormats) {
  auto tableOwned = PowerTable(2, true);
  RT& table = *tableOwned;
  table.SetResponseType(1, OoValue("Proportion"));
  const OoColor gray = UiElementColor(13);
  const OoColor text = UiElementColor(8);
  const OoColor shadow = UiElementColor(2);
  // Starts from a fresh cell on each call, so no format carries over from the cell looked at
  // before.
  auto format = [&](int column, int row) {
    OoTableCell cell;
    table.GetCellValue(column, row, cell);
    return cell.format;
  };
  // Continuous row: delta and sigma unset are grey; proportion-only cells blank.
  EXPECT_EQ(format(3, 0).GetTextColor(), gray);
  EXPECT_EQ(format(5, 0).GetBackColor(), shadow);
  EXPECT_EQ(format(5, 0).GetFlag(), 1);
  EXPECT_EQ(format(0, 0).GetTextColor(), text);
  // Once a value has been entered, the cell changes from grey to the normal text colour.
  table.SetCell(3, 0, OoValue(1.0));
  EXPECT_EQ(format(3, 0).GetTextColor(), text);
  // Proportion row: sigma blank, samples editable.
  EXPECT_EQ(format(4, 1).GetBackColor(), shadow);
  EXPECT_EQ(format(5, 1).GetFlag(), 0);
  EXPECT_EQ(format(7, 1).GetTextColor(), text);
  // Ratio: red outside [0.001, 10].
  table.SetCell(4, 0, OoValue(0.5));  // 1 / 0.5 = 2
  EXPECT_EQ(format(8, 0).GetTextColor(), gray);
  table.SetCell(4, 0, OoValue(0.05));  // 20
  EXPECT_EQ(format(8, 0).GetTextColor(), StandardColor(5));
  table.SetCell(4, 0, OoValue(2000.0));  // 0.0005
  EXPECT_EQ(format(8, 0).GetTextColor(), StandardColor(5));
  // The ratio is calculated from the other cells, and it carries the same flag as the blanked
  // ones.
  EXPECT_EQ(format(8, 0).GetFlag(), 1);
}

TEST_F(ResponseTableTest, ChoicesAndDependentCells) {
  auto tableOwned = PowerTable(2, true);
  RT& table = *tableOwned;
  OoChoiceList choices;
  // The type column offers its two choices as a list; the delta column has none, and the call says
  // so by returning false.
  EXPECT_TRUE(table.GetCellChoices(2, 0, choices));
  EXPECT_EQ(choices.Count(), 2);
  EXPECT_FALSE(table.GetCellChoices(3, 0, choices));
  OoCellBlock block;
  // Units affect no other cell, whereas a new sigma, column 4, makes other cells of the table out
  // of date, and those are returned as a block.
  EXPECT_FALSE(table.GetDependentCells(1, 0, block));
  ASSERT_TRUE(table.GetDependentCells(4, 1, block));
  EXPECT_EQ(block, (OoCellBlock{7, 2, 1, 7, 1}));
}

TEST_F(ResponseTableTest, BuiltFromADesign) {
  OoDesign design(kStudyFactorial, 2);
  design.InsertResponses(0, 3, false);
  OoResponse& r0 = *design.GetResponse(0);
  r0.name = "Yield";
  r0.units = "%";
  r0.delta = 1.5;
  r0.sigma = 0.5;
  OoResponse& r1 = *design.GetResponse(1);
  // Makes the second response a proportion, so the table has to read its separate proportion
  // inputs and not the plain delta and sigma.
  r1.SetPowerResponseType(1);
  r1.SetPropDelta(0.2);
  r1.SetPropGrandMean(0.3);
  r1.SetPropRunVarPercent(4.0);
  r1.SetPropSamplesPerRun(20);

  // The count of 99 is not used when a design is given; the table takes the design's three
  // responses.
  RT table(true, &design, 99);
  EXPECT_EQ(table.GetResponseCount(), 3);
  EXPECT_TRUE(table.HasProportionResponses());
  EXPECT_EQ(table.GetNames()[0], "Yield");
  EXPECT_DOUBLE_EQ(table.GetDelta(0), 1.5);
  EXPECT_DOUBLE_EQ(table.GetSigma(0), 0.5);
  EXPECT_DOUBLE_EQ(table.GetDelta(1), 0.2);
  EXPECT_DOUBLE_EQ(table.GetPBar(1), 0.3);
  EXPECT_DOUBLE_EQ(table.GetRunVariation(1), 4.0);
  EXPECT_EQ(table.GetSamplesPerRunOf(1), 20);
  // The third response was left as inserted, so its delta shows as a default and not as an entered
  // value.
  EXPECT_TRUE(table.IsCellDefaulted(3, 2));
  EXPECT_EQ(table.GetExtent().columns, 2);

  design.randomizationKind = kSplitPlotRuns;
  RT splitPlot(true, &design, 0);
  EXPECT_FALSE(splitPlot.HasProportionResponses());
  // The row keeps its type but not the design's proportion inputs.
  EXPECT_TRUE(splitPlot.IsProportionRow(1));
  // The proportion defaults, 0.5 and 0.1, stand where the ordinary design gave 0.3 and 0.2.
  EXPECT_DOUBLE_EQ(splitPlot.GetPBar(1), 0.5);
  EXPECT_DOUBLE_EQ(splitPlot.GetDelta(1), 0.1);
}

// ---------------------------------------------------------------- block names

TEST(BlockNamesTableTest, FromADesignWithMoreThan1000Blocks) {
  OoDesign design(kStudyFactorial, 2);
  design.SetBlockCount(1200);
  int count = 0;
  // The count is passed by reference: the constructor writes the number of rows back, here 1200
  // cut down to 1000.
  OoBlockNamesTable table(true, &design, count);
  EXPECT_EQ(count, 1000);
  EXPECT_EQ(table.GetExtent().rows, 1000);
  EXPECT_EQ(table.GetExtent().columns, 1);
}

TEST(BlockNamesTableTest, NamesFromTheDesignAndDefaultsBeyond) {
  OoDesign design(kStudyFactorial, 2);
  design.SetBlockCount(2);
  // Names the first block and leaves the second with the name the table expects for it, "Block 2".
  design.GetBlockFactor()->SetLevel(0, "Monday", design.GetBlockFactor()->GetLevelId(0));
  int count = 0;
  OoBlockNamesTable table(true, &design, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(CellText(table, 0, 0), "Monday");
  EXPECT_EQ(CellText(table, 0, 1), "Block 2");
  EXPECT_EQ(CellText(table, 0, 2), "untouched");
  // The table reads the caller's variable at each access, so raising it brings further rows into
  // view with default names. The variable must therefore live as long as the table.
  count = 4;
  EXPECT_EQ(CellText(table, 0, 3), "Block 4");
  OoStringArray lines;
  EXPECT_TRUE(table.GetColumnHeader(0, lines));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Block Names");
  EXPECT_FALSE(table.GetColumnHeader(1, lines));
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 2);
}

TEST(BlockNamesTableTest, TheEmptyStudysUnnamedBlocksKeepTheirDefaultNames) {
  // A fresh design's block factor counts two levels and names none.
  OoDesign design;
  // Confirms the starting point of the test: there are no level names to copy, so the names must
  // come from the table's defaults.
  ASSERT_EQ(design.GetBlockFactor()->levels.Count(), 0);
  int count = 0;
  OoBlockNamesTable table(true, &design, count);
  // The row count follows the design's number of blocks, not the number of named levels, which is
  // zero.
  EXPECT_EQ(count, design.GetBlockCount());
  for (int row = 0; row < count; ++row) EXPECT_EQ(CellText(table, 0, row), "Block " + std::to_string(row + 1));
}

TEST(BlockNamesTableTest, CellsOutsideAreIgnoredButWritesSucceed) {
  // Without a design the incoming value sets the number of rows, with the same limit of 1000.
  int count = 1500;  // held by the caller, clamped
  OoBlockNamesTable table(false, nullptr, count);
  EXPECT_EQ(count, 1000);
  count = 3;
  EXPECT_TRUE(table.SetCell(0, 2, OoValue("Late")));
  EXPECT_EQ(table.GetNames()[2], "Late");
  EXPECT_TRUE(table.SetCell(1, 0, OoValue("x")));
  // Row 3 is just past the count of 3, so the text is dropped although the call reports success.
  // The name stored there stays "Block 4".
  EXPECT_TRUE(table.SetCell(0, 3, OoValue("x")));
  EXPECT_TRUE(table.SetCell(0, -1, OoValue("x")));
  EXPECT_EQ(table.GetNames()[0], "Block 1");
  EXPECT_EQ(table.GetNames()[3], "Block 4");
  EXPECT_EQ(CellText(table, 1, 0), "untouched");
}

}  // namespace

// The grid writes every response cell when its cursor leaves, changed or not.
TEST_F(ResponseTableTest, EveryCellNeedsCommit) {
  // No cell has been edited here, so a true result cannot come from a change.
  RT table(false, nullptr, 2);
  EXPECT_TRUE(table.NeedsCommit(0, 0));
  EXPECT_TRUE(table.NeedsCommit(1, 1));
}

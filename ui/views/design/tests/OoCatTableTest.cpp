// The level tables of the factor edit dialogs, without a window: headings,
// rebuilt names and default contrasts, refused discrete values, Apply of
// levels and contrasts onto the factor, and the XML they write.
#include "ui/views/design/dialogs/OoCatTable.h"
#include "ui/views/design/dialogs/OoDiscreteNumTable.h"

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::DesignBuilder;
using testsupport::MessageBoxRecorder;

std::string ColumnHeader(const OoTable& table, int column) {
  OoStringArray lines;
  table.GetColumnHeader(column, lines);
  return lines.empty() ? std::string() : lines[0];
}

std::string RowHeader(const OoTable& table, int row) {
  OoStringArray lines;
  table.GetRowHeader(row, lines);
  return lines.empty() ? std::string() : lines[0];
}

double Cell(const OoTable& table, int column, int row) {
  OoValue value;
  table.GetCell(column, row, value);
  return value.ToDouble();
}

std::string CellText(const OoTable& table, int column, int row) {
  OoValue value;
  table.GetCell(column, row, value);
  return value.ToString();
}

void NameLevels(OoFactor& factor, const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) factor.SetLevel(static_cast<int>(i), names[i], static_cast<int>(i));
}

// A design of factors A (numeric), B and C (categoric, three levels named
// "lo", "mid", "hi") with six runs at the levels 0, 1, 2, 0, 1, 2.
class OoCatTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignBuilder(design).Numeric(1).Categoric(2, 3).Runs(6).Blocks(2).Build();
    for (int i = 1; i <= 2; ++i) {
      design.GetFactor(i)->name = i == 1 ? "B" : "C";
      NameLevels(*design.GetFactor(i), {"lo", "mid", "hi"});
      for (int r = 0; r < 6; ++r) (*design.GetFactor(i))[r] = r % 3;
    }
  }
  OoFactor& B() { return *design.GetFactor(1); }
  OoFactor& C() { return *design.GetFactor(2); }

  OoDesign design;
  MessageBoxRecorder boxes;
};

TEST_F(OoCatTableTest, TheHeadingsNameTheFactorLetterAndTheRowNumbers) {
  OoCatTable table(&B(), false);
  ASSERT_EQ(table.GetExtent(), (OoTableExtent{3, 3}));
  EXPECT_EQ(ColumnHeader(table, 0), "Name");
  EXPECT_EQ(ColumnHeader(table, 1), "B[1]");
  EXPECT_EQ(ColumnHeader(table, 2), "B[2]");
  for (int row = 0; row < 3; ++row) EXPECT_EQ(RowHeader(table, row), std::to_string(row + 1));
  EXPECT_EQ(CellText(table, 0, 0), "lo");
  EXPECT_EQ(CellText(table, 0, 2), "hi");
  // The standard contrasts of three levels: level i < 2 has 1 in contrast i,
  // the last level -1 in both.
  const double expected[3][2] = {{1, 0}, {0, 1}, {-1, -1}};
  for (int level = 0; level < 3; ++level)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(Cell(table, c + 1, level), expected[level][c]) << level << "," << c;
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 3);
  EXPECT_EQ(table.GetRowLevelIds(), (std::vector<int>{0, 1, 2}));

  OoCatTable blocks(design.GetBlockFactor(), true);
  EXPECT_EQ(ColumnHeader(blocks, 0), "Name");
  EXPECT_EQ(ColumnHeader(blocks, 1), "[1]");
  EXPECT_EQ(RowHeader(blocks, 1), "2");
}

TEST_F(OoCatTableTest, MoreLevelsKeepTheNamesAndNameTheNewOnes) {
  OoCatTable nominal(&C(), false);
  ASSERT_TRUE(nominal.RebuildLevels(5));
  ASSERT_EQ(nominal.GetExtent(), (OoTableExtent{5, 5}));
  const std::vector<std::string> names = {"lo", "mid", "hi", "Level 4 of C", "Level 5 of C"};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(CellText(nominal, 0, row), names[row]) << row;
  // Five standard contrasts: the last level reads -1 in all four.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Cell(nominal, c + 1, 4), -1.0);
  EXPECT_EQ(Cell(nominal, 4, 3), 1.0);

  OoCatTable blocks(design.GetBlockFactor(), true);
  ASSERT_TRUE(blocks.RebuildLevels(3));
  EXPECT_EQ(CellText(blocks, 0, 2), "Block 3");
}

// Orthogonal polynomials of three equally spaced levels: linear (-1, 0, 1),
// quadratic (1, -2, 1) (any design-of-experiments text, e.g. Montgomery,
// Design and Analysis of Experiments, table of orthogonal polynomials).
TEST_F(OoCatTableTest, AnOrdinalFactorContinuesItsNumbers) {
  OoFactor& f = B();
  f.MakeCategoric(2, true);
  NameLevels(f, {"10", "20"});
  OoCatTable table(&f, false);
  table.SetContrastKind(1);
  ASSERT_TRUE(table.RebuildLevels(3));
  EXPECT_EQ(CellText(table, 0, 2), "30.000000");  // 2 x 20 - 10
  const double linear[3] = {-1, 0, 1};
  const double quadratic[3] = {1, -2, 1};
  for (int level = 0; level < 3; ++level) {
    EXPECT_DOUBLE_EQ(Cell(table, 1, level), linear[level]) << level;
    EXPECT_DOUBLE_EQ(Cell(table, 2, level), quadratic[level]) << level;
  }
}

TEST_F(OoCatTableTest, AnOrdinalRebuildOverWordsIsRefusedAndLeavesTheTable) {
  OoFactor& f = B();
  f.MakeCategoric(2, true);
  NameLevels(f, {"low", "high"});
  OoCatTable table(&f, false);
  table.SetContrastKind(1);
  EXPECT_FALSE(table.RebuildLevels(2));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgLevelsNotUniqueNumbers}));
  EXPECT_EQ(boxes.Texts().at(0), "Levels for factor B must be unique numeric values.");
  EXPECT_EQ(CellText(table, 0, 0), "low");
  EXPECT_EQ(CellText(table, 0, 1), "high");
  EXPECT_EQ(Cell(table, 1, 0), -1.0);
}

TEST_F(OoCatTableTest, AFactorNamedBlockInAnyCaseGetsPlusOneMinusOne) {
  for (const std::string name : {"BLOCK", "block", "Block"}) {
    OoFactor& f = B();
    f.MakeCategoric(2, true);
    f.name = name;
    OoCatTable table(&f, false);
    // The standard two-level contrast reads -1, +1 before the rebuild.
    ASSERT_EQ(Cell(table, 1, 0), -1.0);
    ASSERT_TRUE(table.RebuildLevels(2));
    EXPECT_EQ(Cell(table, 1, 0), 1.0) << name;
    EXPECT_EQ(Cell(table, 1, 1), -1.0) << name;
  }
  OoFactor& other = B();
  other.name = "Blocks";
  OoCatTable table(&other, false);
  ASSERT_TRUE(table.RebuildLevels(2));
  EXPECT_EQ(Cell(table, 1, 0), -1.0);
}

TEST_F(OoCatTableTest, ApplyRenamesAndAddsLevelsAndDropsTheRunsOfRemovedOnes) {
  OoCatTable table(&C(), false);
  ASSERT_TRUE(table.RebuildLevels(4));
  ASSERT_TRUE(table.SetCell(0, 0, OoValue("cold")));
  ASSERT_TRUE(table.Apply());
  OoFactor& f = C();
  EXPECT_EQ(f.GetLevelCount(), 4);
  EXPECT_EQ(f.levels.LabelForId(0), "cold");
  EXPECT_EQ(f.levels.LabelForId(3), "Level 4 of C");
  EXPECT_EQ(f.GetContrastCount(), 3);
  EXPECT_TRUE(f.changeFlag2);
  EXPECT_EQ(table.GetContrastKind(), 0);

  // Down to two levels: the runs at level 2 and 3 lose their values.
  OoCatTable two(&f, false);
  ASSERT_TRUE(two.RebuildLevels(2));
  ASSERT_TRUE(two.Apply());
  EXPECT_EQ(f.GetLevelCount(), 2);
  EXPECT_EQ(f.levels.Count(), 2);
  const std::vector<double> runs(f.RunValues().begin(), f.RunValues().end());
  EXPECT_EQ(runs[0], 0.0);
  EXPECT_EQ(runs[1], 1.0);
  EXPECT_TRUE(IsMissing(runs[2]));
  EXPECT_TRUE(IsMissing(runs[5]));
}

TEST_F(OoCatTableTest, DuplicateNamesOrBadContrastsLeaveTheFactorUnchanged) {
  const OoFactor before = C();
  OoCatTable same(&C(), false);
  ASSERT_TRUE(same.SetCell(0, 2, OoValue("lo")));
  EXPECT_FALSE(same.Apply());
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgCategoricLevelsNotDistinct}));
  EXPECT_EQ(boxes.Texts().at(0), "For categoric factor C, the levels must all be different.");
  EXPECT_EQ(C().levels, before.levels);

  boxes.Clear();
  OoCatTable bad(&C(), false);
  bad.SetContrastKind(-1);
  // Column [1] reads 1, 0, 1: its sum is 2, the column sums add to 2 - 1 = 1.
  ASSERT_TRUE(bad.SetCell(1, 2, OoValue(1.0)));
  EXPECT_FALSE(bad.Apply());
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgInvalidContrasts}));
  EXPECT_EQ(boxes.Texts().at(0), "The contrasts for C are invalid. The sum of the column sums must be 0.");
  EXPECT_EQ(C().GetContrast(0, 2), -1.0);
  EXPECT_FALSE(C().changeFlag2);
}

TEST_F(OoCatTableTest, EditedContrastsEqualToTheDefaultsKeepTheEditedKind) {
  OoCatTable table(&C(), false);
  table.SetContrastKind(-1);
  ASSERT_TRUE(table.Apply());
  EXPECT_EQ(table.GetContrastKind(), -1);

  // A matrix other than the defaults turns the nominal defaults into edited
  // contrasts: (1, 0, -1) and (0, 1, -1) swapped still spans the space.
  OoCatTable swapped(&C(), false);
  swapped.SetContrastKind(0);
  for (int level = 0; level < 3; ++level) {
    const double first = Cell(swapped, 1, level);
    ASSERT_TRUE(swapped.SetCell(1, level, OoValue(Cell(swapped, 2, level))));
    ASSERT_TRUE(swapped.SetCell(2, level, OoValue(first)));
  }
  ASSERT_TRUE(swapped.Apply());
  EXPECT_EQ(swapped.GetContrastKind(), -1);
  EXPECT_EQ(C().GetContrast(0, 1), 1.0);
}

// Written as plain table rows, cells without a data item would leave the XML
// document empty.
TEST_F(OoCatTableTest, TheCategoricTableWritesOneContrastElementPerLevel) {
  OoCatTable table(&B(), false);
  table.SetRange(OoRect{0, 0, 3, 3});
  const std::string xml = testsupport::WriteXmlText(table);
  EXPECT_NE(xml.find("<catTable"), std::string::npos) << xml;
  std::size_t count = 0;
  for (std::size_t at = xml.find("<contrast"); at != std::string::npos; at = xml.find("<contrast", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << xml;
  // Each cell is a child element named after its heading: the second level's
  // name, and its contrasts 0 and 1.
  EXPECT_NE(xml.find("<name>\r\nmid</name>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<b2>\r\n1</b2>"), std::string::npos) << xml;
}

// A discrete factor over 1 .. 3 with the settings 1, 2 and 3 and runs at
// actual 1, 2, 3, 1, 2, 3 (coded -1, 0, 1).
class OoDiscreteNumTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignBuilder(design).Numeric(1).Runs(6).Build();
    OoFactor& f = Factor();
    f.name = "A";
    f.MakeDiscrete(1.0, 3.0, OoFloatArray{1.0, 2.0, 3.0});
    f.NormalizeDiscreteKind();
    for (int r = 0; r < 6; ++r) f[r] = (r % 3) - 1.0;
  }
  OoFactor& Factor() { return *design.GetFactor(0); }
  double Actual(int run) { return Factor().ConvertUnits(Factor()[run], kCodingCoded, kCodingActual); }

  OoDesign design;
  MessageBoxRecorder boxes;
};

TEST_F(OoDiscreteNumTableTest, TypedValuesMustBeNumbersNoOtherRowHolds) {
  struct Case {
    int row;
    OoValue typed;
    bool accepted;
    std::string kept;  // the row's text afterwards
  };
  const Case cases[] = {
      {2, OoValue("2"), false, "3"},     // row 2 holds 2 already
      {1, OoValue("2.0"), true, "2"},    // its own value: nothing changes
      {0, OoValue("hot"), false, "1"},   // a word
      {0, OoValue(""), false, "1"},      // an empty cell
      {2, OoValue("3.5"), true, "3.5"},  // a new number, written "%G"
  };
  for (const Case& c : cases) {
    OoDiscreteNumTable table(&Factor());
    boxes.Clear();
    EXPECT_EQ(table.SetCell(0, c.row, c.typed), c.accepted) << c.typed.ToString();
    EXPECT_EQ(CellText(table, 0, c.row), c.kept) << c.typed.ToString();
    if (c.accepted) {
      EXPECT_TRUE(boxes.Ids().empty()) << c.typed.ToString();
    } else {
      EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgLevelsNotUniqueNumbers})) << c.typed.ToString();
    }
  }
  OoDiscreteNumTable table(&Factor());
  EXPECT_EQ(ColumnHeader(table, 0), "Levels");
  EXPECT_EQ(RowHeader(table, 2), "3");
  EXPECT_EQ(table.GetColumnWidthPrefIndex(), 49);
}

TEST_F(OoDiscreteNumTableTest, OneLevelNameStillShowsTwoRows) {
  OoFactor& f = Factor();
  f.levels.Resize(1);
  OoDiscreteNumTable table(&f);
  ASSERT_EQ(table.GetExtent(), (OoTableExtent{1, 2}));
  EXPECT_EQ(CellText(table, 0, 0), "1");
  EXPECT_EQ(CellText(table, 0, 1), "");
}

TEST_F(OoDiscreteNumTableTest, FewerLevelsAskAndOkKeepsEveryActualValue) {
  OoDiscreteNumTable table(&Factor());
  table.Resize(1, 2);
  table.ResizeLevels(2);
  ASSERT_TRUE(table.SetCell(0, 1, OoValue("3")));
  ASSERT_EQ(CellText(table, 0, 0), "1");
  ASSERT_EQ(CellText(table, 0, 1), "3");

  // Cancel: nothing changes.
  boxes.answer = 0;
  const OoFactor before = Factor();
  EXPECT_FALSE(table.Apply(false));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgDiscreteLevelsReduced}));
  EXPECT_EQ(Factor().levels, before.levels);

  // OK: the range stays 1 .. 3, so every run keeps its actual value, and the
  // level 2 is gone.
  boxes.Clear();
  boxes.answer = 1;
  EXPECT_TRUE(table.Apply(true));
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgDiscreteLevelsReduced}));
  EXPECT_NE(boxes.Texts().at(0).find("you will be better served rebuilding the design"), std::string::npos);
  EXPECT_EQ(Factor().GetLevelCount(), 2);
  EXPECT_EQ(Factor().levels.LabelAt(0), "1");
  EXPECT_EQ(Factor().levels.LabelAt(1), "3");
  const double actual[6] = {1, 2, 3, 1, 2, 3};
  for (int r = 0; r < 6; ++r) EXPECT_NEAR(Actual(r), actual[r], 1e-12) << r;
  EXPECT_TRUE(Factor().changeFlag2);
}

// 1, 2, 3 -> 1, 2, 5: the range becomes 1 .. 5 (middle 3, half-width 2).
// Yes moves each run with its level: actual 3 becomes 5 (coded 1). No keeps
// the actual values: 3 is coded (3 - 3) / 2 = 0.
TEST_F(OoDiscreteNumTableTest, ChangedLevelsAskWhetherTheRunsFollowThem) {
  for (const int answer : {1, 0, -1}) {
    SetUp();
    OoDiscreteNumTable table(&Factor());
    ASSERT_TRUE(table.SetCell(0, 2, OoValue("5")));
    boxes.Clear();
    boxes.answer = answer;
    EXPECT_EQ(table.Apply(false), answer != -1);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgAdjustToDiscreteLevels}));
    if (answer == -1) {
      EXPECT_EQ(Factor().high, 3.0);
      continue;
    }
    EXPECT_EQ(Factor().high, 5.0);
    EXPECT_NEAR(Actual(2), answer == 1 ? 5.0 : 3.0, 1e-12) << answer;
    EXPECT_NEAR(Actual(1), 2.0, 1e-12) << answer;
    EXPECT_EQ(Factor().levels.LabelAt(2), "5");
  }
}

TEST_F(OoDiscreteNumTableTest, TheDiscreteTableWritesOneLevelElementPerRow) {
  OoDiscreteNumTable table(&Factor());
  table.SetRange(OoRect{0, 0, 1, 3});
  const std::string xml = testsupport::WriteXmlText(table);
  EXPECT_NE(xml.find("<levelTable"), std::string::npos) << xml;
  std::size_t count = 0;
  for (std::size_t at = xml.find("<level>"); at != std::string::npos; at = xml.find("<level>", at + 1)) ++count;
  EXPECT_EQ(count, 3u) << xml;
}

}  // namespace

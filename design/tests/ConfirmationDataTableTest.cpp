// The confirmation table: alpha and side limits, the grid stored into data
// sets and loaded back by point, counts and means on the transformed scale.
#include "design/tables/OoConfirmationDataTable.h"

#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "factors/factor/OoFactorSettings.h"
#include "preferences/groups/OoMathPrefs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A table of two response columns holding the rows of values (missing where
// NAN) at the point.
void Fill(OoConfirmationDataTable& table, const OoFloatArray& point, const std::vector<std::vector<double>>& rows) {
  table.Resize(2, static_cast<std::int32_t>(rows.size()));
  table.SetRowCount(static_cast<int>(rows.size()));
  table.SetCurrentPoint(point);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < 2; ++c)
      table.SetCell(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r),
                    std::isnan(rows[r][c]) ? OoValue(kMissingValue) : OoValue(rows[r][c]));
}

}  // namespace

TEST(ConfirmationDataTableTest, StartsEmptyTwoSidedWithoutAlpha) {
  const OoConfirmationDataTable table;
  EXPECT_EQ(table.GetExtent().columns, 0);
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetSide(), 3);
  EXPECT_TRUE(IsMissing(table.GetAlpha()));
  EXPECT_EQ(table.GetCurrentId(), -1);
  EXPECT_FALSE(table.HasData());
}

TEST(ConfirmationDataTableTest, AlphaAndSideOutsideTheirRangesFallBack) {
  OoConfirmationDataTable table;
  table.SetAlpha(0.1);
  EXPECT_DOUBLE_EQ(table.GetAlpha(), 0.1);
  for (double bad : {1.0, 0.0, 5e-5, kMissingValue}) {
    table.SetAlpha(bad);
    EXPECT_DOUBLE_EQ(table.GetAlpha(), OoMathPrefs::GetPowerSignificanceThreshold()) << bad;
  }
  table.SetSide(1);
  EXPECT_EQ(table.GetSide(), 1);
  table.SetSide(0);
  EXPECT_EQ(table.GetSide(), 3);
  table.SetSide(4);
  EXPECT_EQ(table.GetSide(), 3);
}

TEST(ConfirmationDataTableTest, AnAllMissingGridStoresNothing) {
  OoConfirmationDataTable table;
  Fill(table, OoFloatArray{0.4, 0.2}, {{NAN, NAN}, {NAN, NAN}});
  table.StoreCurrentData();
  EXPECT_TRUE(table.GetDataSets().empty());
  EXPECT_EQ(table.GetDataSetCount(), 0);
  EXPECT_FALSE(table.HasData());
}

TEST(ConfirmationDataTableTest, StoredDataComesBackAtAMatchingPoint) {
  OoConfirmationDataTable table;
  Fill(table, OoFloatArray{0.4, 0.2}, {{53.5, 7.0}, {54.5, NAN}, {55.0, NAN}});
  table.StoreCurrentData();
  ASSERT_EQ(table.GetDataIds(), std::vector<int>{1});
  EXPECT_TRUE(table.HasData());

  // A second point gets its own set; storing the first again replaces it.
  Fill(table, OoFloatArray{-1.0, 1.0}, {{60.0, NAN}});
  table.StoreCurrentData();
  Fill(table, OoFloatArray{0.4, 0.2}, {{53.5, 7.0}, {54.5, 8.0}, {55.0, NAN}});
  table.StoreCurrentData();
  EXPECT_EQ(table.GetDataIds(), (std::vector<int>{1, 2}));

  // Within 3e-4 of the sum of magnitudes the point is the same one:
  // 0.00008 / 0.80008 = 1e-4.
  EXPECT_TRUE(table.LoadDataAt(OoFloatArray{0.40008, 0.2}));
  EXPECT_EQ(table.GetCurrentId(), 1);
  EXPECT_EQ(table.GetRowCount(), 3);
  EXPECT_EQ(table.CountValues(0), 3);
  EXPECT_EQ(table.CountValues(1), 2);
  EXPECT_EQ(table.CountValues(2), 0);
  bool domainError = true;
  // (53.5 + 54.5 + 55) / 3 = 54.333...
  EXPECT_NEAR(table.DataMean(0, OoTransform(), domainError), 163.0 / 3.0, 1e-12);
  EXPECT_FALSE(domainError);

  // A point off by more misses (0.0003 / 0.8003 = 3.7e-4): the grid empties
  // and no set is current.
  EXPECT_FALSE(table.LoadDataAt(OoFloatArray{0.4003, 0.2}));
  EXPECT_EQ(table.GetCurrentId(), -1);
  EXPECT_EQ(table.CountValues(0), 0);

  OoFloatArray point;
  ASSERT_TRUE(table.GetDataPoint(2, point));
  EXPECT_EQ(point, (OoFloatArray{-1.0, 1.0}));
  EXPECT_FALSE(table.GetDataPoint(3, point));
}

TEST(ConfirmationDataTableTest, SelectPointTakesTheHeldLevels) {
  OoConfirmationDataTable table;
  Fill(table, OoFloatArray{0.4, 0.2}, {{53.5, 1.0}});
  table.StoreCurrentData();
  table.SetCurrentPoint(OoFloatArray{});
  OoFactorSettings settings(2);
  settings.SetLevels(OoFloatArray{0.4, 0.2});
  EXPECT_TRUE(table.SelectPoint(settings));
  EXPECT_EQ(table.GetCurrentPoint(), (OoFloatArray{0.4, 0.2}));
  EXPECT_EQ(table.CountValues(0), 1);
}

TEST(ConfirmationDataTableTest, PointsOfOtherSizesNeverMatch) {
  EXPECT_TRUE(OoConfirmationDataTable::MatchesPoint(OoFloatArray{1.0, 0.0}, OoFloatArray{1.0, 0.0}));
  EXPECT_FALSE(OoConfirmationDataTable::MatchesPoint(OoFloatArray{1.0}, OoFloatArray{1.0, 0.0}));
  EXPECT_TRUE(OoConfirmationDataTable::MatchesPoint(OoFloatArray{}, OoFloatArray{}));
}

TEST(ConfirmationDataTableTest, TheMeanOfALogResponseHoldingZeroIsADomainError) {
  OoConfirmationDataTable table;
  Fill(table, OoFloatArray{0.0}, {{1.0, NAN}, {0.0, NAN}, {4.0, NAN}});
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  bool domainError = false;
  EXPECT_TRUE(IsMissing(table.DataMean(0, log, domainError)));
  EXPECT_TRUE(domainError);

  // Without the zero: the mean of the logs, (ln 1 + ln 4) / 2 = ln 2.
  table.SetCell(0, 1, OoValue(kMissingValue));
  EXPECT_NEAR(table.DataMean(0, log, domainError), std::log(2.0), 1e-14);
  EXPECT_FALSE(domainError);
  // A column outside the table: missing, no domain error.
  EXPECT_TRUE(IsMissing(table.DataMean(5, log, domainError)));
  EXPECT_FALSE(domainError);
}

TEST(ConfirmationDataTableTest, RowCountResizesEveryColumnAndResetEmptiesAll) {
  OoConfirmationDataTable table;
  Fill(table, OoFloatArray{0.0}, {{1.0, 2.0}});
  table.SetRowCount(3);
  EXPECT_EQ(table.GetExtent().rows, 3);
  // The new rows hold no observation.
  EXPECT_EQ(table.CountValues(0), 1);
  table.SetRowCount(-1);
  EXPECT_EQ(table.GetRowCount(), 3);
  table.SetRowCount(0);
  EXPECT_EQ(table.GetExtent().rows, 0);

  table.SetAlpha(0.1);
  table.SetSide(1);
  Fill(table, OoFloatArray{0.0}, {{1.0, 2.0}});
  table.StoreCurrentData();
  table.Reset();
  EXPECT_EQ(table.GetExtent().columns, 0);
  EXPECT_TRUE(table.GetDataSets().empty());
  EXPECT_TRUE(IsMissing(table.GetAlpha()));
  EXPECT_EQ(table.GetSide(), 3);
  EXPECT_EQ(table.GetRowCount(), 1);
  EXPECT_TRUE(table.GetCurrentPoint().empty());
}

TEST(ConfirmationDataTableTest, AppendedAndResizedColumnsGetFormatsAndFlags) {
  OoConfirmationDataTable table;
  table.Resize(2, 1);
  table.SetColumnFlag(1, false);
  table.AppendColumn({OoValue(1.0)}, "Y3");
  ASSERT_EQ(table.GetColumnFlags().size(), 3U);
  EXPECT_FALSE(table.GetColumnFlags()[1]);
  EXPECT_TRUE(table.GetColumnFlags()[2]);
  EXPECT_EQ(table.GetColumnFormats().size(), 3U);
  table.Resize(3, 2);
  EXPECT_TRUE(table.GetColumnFlags()[1]);
  EXPECT_EQ(table.CountValues(2), 0);
}

// A run's cell takes a number, typed or stored, or nothing; a text that is no
// number is refused with its message and the cell keeps its value.
TEST(ConfirmationDataTableTest, ARunCellTakesNumbersAndRefusesOtherText) {
  OoConfirmationDataTable table;
  table.Resize(1, 2);
  struct Case {
    const char* what;
    OoValue value;
    bool accepted;
    double stored;  // the cell's number afterwards
  };
  const Case cases[] = {
      {"typed number", OoValue(std::string("10.1")), true, 10.1},
      {"number", OoValue(9.8), true, 9.8},
      {"two numbers run together", OoValue(std::string("10.19.8")), false, 9.8},
      {"letters", OoValue(std::string("abc")), false, 9.8},
      {"nothing", OoValue(std::string()), true, kMissingValue},
  };
  for (const Case& c : cases) {
    ClearMessageQueue();
    EXPECT_EQ(table.SetCell(0, 0, c.value), c.accepted) << c.what;
    EXPECT_EQ(QueuedMessageCount(), c.accepted ? 0u : 1u) << c.what;
    OoValue cell;
    table.GetCell(0, 0, cell);
    if (IsMissing(c.stored))
      EXPECT_TRUE(cell.IsMissing()) << c.what;
    else
      EXPECT_DOUBLE_EQ(cell.ToDouble(), c.stored) << c.what;
  }
  ClearMessageQueue();
}

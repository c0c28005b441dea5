#include "analysis/OoColumnIndexedMatrix.h"

#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

namespace {

// A 3-row data matrix with four source columns.
arma::mat Data4() {
  return arma::mat{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
}

std::vector<std::int64_t> Map(const OoColumnIndexedMatrix& m) { return m.Positions(); }

}  // namespace

TEST(OoColumnIndexedMatrix, FromMatrixTakesEachRowAsASourceColumn) {
  // 2 rows x 3 columns: the rows become two source columns of three elements.
  OoMatrix m(3, 2);
  for (std::uint64_t c = 0; c < 3; ++c)
    for (std::uint64_t r = 0; r < 2; ++r) m.Set(c, r, 10.0 * r + c);
  const OoColumnIndexedMatrix x(m);
  EXPECT_EQ(x.GetRowCount(), 3u);
  EXPECT_EQ(x.GetSourceColumnCount(), 2u);
  EXPECT_EQ(x.GetPositionCount(), 2u);
  EXPECT_EQ(x.GetPosition(0), 0);
  EXPECT_EQ(x.GetPosition(1), 1);
  EXPECT_FALSE(x.IsAliased(0));
  EXPECT_FALSE(x.IsAliased(1));
  EXPECT_DOUBLE_EQ(x.Data()(2, 1), 12.0);
  EXPECT_DOUBLE_EQ(x.Data()(1, 0), 1.0);

  // ToMatrix and back gives the selected columns again.
  const OoColumnIndexedMatrix back(x.ToMatrix());
  EXPECT_TRUE(arma::approx_equal(back.Data(), x.ToArmaMatrix(), "absdiff", 0.0));
}

TEST(OoColumnIndexedMatrix, DropAndSelectRestoreTheMapsButKeepTheAliasedBit) {
  OoColumnIndexedMatrix x(Data4());
  x.DropColumn(1, true);
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{0, 2, 3}));
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{0, -1, 1, 2}));
  EXPECT_TRUE(x.IsAliased(1));
  EXPECT_DOUBLE_EQ(x.GetColumn(1)(0), 3.0);  // data untouched, position 1 shows source 2

  EXPECT_EQ(x.SelectColumn(1), 1);
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{0, 1, 2, 3}));
  EXPECT_TRUE(x.IsAliased(1));

  // A source column out of range changes nothing.
  EXPECT_EQ(x.SelectColumn(4), -1);
  EXPECT_EQ(x.GetPositionCount(), 4u);
}

TEST(OoColumnIndexedMatrix, ResetIndexKeepsExistingAliasedBits) {
  OoColumnIndexedMatrix x(Data4());
  x.DropColumn(2, true);
  x.SelectAllColumns();
  EXPECT_EQ(x.GetPositionCount(), 4u);
  EXPECT_TRUE(x.IsAliased(2));
  x.DeselectAll(false);
  EXPECT_EQ(x.GetPositionCount(), 0u);
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{-1, -1, -1, -1}));
  EXPECT_FALSE(x.IsAliased(2));
  x.Clear();
  EXPECT_EQ(x.GetSourceColumnCount(), 0u);
  EXPECT_TRUE(x.Aliased().empty());
}

TEST(OoColumnIndexedMatrix, AppendingAndRemovingColumns) {
  OoColumnIndexedMatrix x;
  x.AppendColumns(arma::mat(3, 0));
  EXPECT_EQ(x.GetSourceColumnCount(), 0u);
  x.AppendColumns(OoMatrix());
  EXPECT_EQ(x.GetSourceColumnCount(), 0u);

  x.AppendColumns(Data4());
  EXPECT_EQ(x.GetPositionCount(), 4u);
  x.DropColumn(0, false);
  x.AppendColumns(arma::mat(arma::vec{13, 14, 15}));
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(x.GetPosition(4), 3);

  // Removing the highest source column at the last position deletes its data.
  x.RemoveColumn(3);
  EXPECT_EQ(x.GetSourceColumnCount(), 4u);
  EXPECT_EQ(x.Data().n_cols, 4u);
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{-1, 0, 1, 2}));

  // A row-count mismatch is the matrix library's error.
  EXPECT_THROW(x.AppendColumns(arma::mat(2, 1, arma::fill::zeros)), std::logic_error);
}

TEST(OoColumnIndexedMatrix, SubColumnNorm) {
  const OoColumnIndexedMatrix x(arma::mat{{7, 1}, {3, 2}, {4, 2}});
  EXPECT_DOUBLE_EQ(x.SubColumnNorm(0), std::sqrt(74.0));
  EXPECT_DOUBLE_EQ(x.SubColumnNorm(1), std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(x.SubColumnNorm(3), 0.0);
}

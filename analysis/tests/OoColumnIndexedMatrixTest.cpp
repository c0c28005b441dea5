#include "analysis/regression/OoColumnIndexedMatrix.h"

#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

namespace {

// A 3-row data matrix with four source columns.
arma::mat Data4() { return arma::mat{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}; }

std::vector<std::int64_t> Map(const OoColumnIndexedMatrix& m) { return m.Positions(); }

}  // namespace

TEST(OoColumnIndexedMatrix, FromMatrixTakesEachModelColumnAsASourceColumn) {
  // A model matrix as the model space builds it: 3 model columns over 5 runs
  // (3 OoMatrix columns of 5 rows), element (run r, model column c) = 10 c + r.
  OoMatrix m(3, 5);
  for (std::uint64_t c = 0; c < 3; ++c)
    for (std::uint64_t r = 0; r < 5; ++r) m.Set(c, r, 10.0 * c + r);
  const OoColumnIndexedMatrix x(m);
  EXPECT_EQ(x.GetRowCount(), 5u);
  EXPECT_EQ(x.GetSourceColumnCount(), 3u);
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{0, 1, 2}));
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(x.Aliased(), (std::vector<bool>{false, false, false}));
  EXPECT_DOUBLE_EQ(x.Data()(4, 1), 14.0);  // run 4 of model column 1
  EXPECT_DOUBLE_EQ(x.Data()(0, 2), 20.0);

  // ToMatrix gives the model-space orientation back, and constructing from it
  // gives the selected columns.
  const OoMatrix same = x.ToMatrix();
  ASSERT_EQ(same.GetColumnCount(), 3u);
  ASSERT_EQ(same.GetRowCount(), 5u);
  EXPECT_DOUBLE_EQ(same.Get(1, 4), 14.0);
  OoColumnIndexedMatrix dropped(x);
  dropped.DropColumn(1, false);
  const OoColumnIndexedMatrix back(dropped.ToMatrix());
  EXPECT_TRUE(arma::approx_equal(back.Data(), dropped.ToArmaMatrix(), "absdiff", 0.0));
  EXPECT_TRUE(arma::approx_equal(back.Data(), arma::mat(x.Data().cols(arma::uvec{0, 2})), "absdiff", 0.0));

  // An OoMatrix with no columns appends nothing; one with columns is appended
  // column by column.
  OoColumnIndexedMatrix y(x);
  y.AppendColumns(OoMatrix(0, 5));
  EXPECT_EQ(y.GetSourceColumnCount(), 3u);
  y.AppendColumns(OoMatrix(OoFloatArray{7, 7, 7, 7, 7}));
  EXPECT_EQ(y.GetSourceColumnCount(), 4u);
  EXPECT_EQ(y.GetPosition(3), 3);
  EXPECT_DOUBLE_EQ(y.Data()(2, 3), 7.0);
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

  // A source column out of range changes nothing, and selecting a selected
  // column again keeps it where it is.
  EXPECT_EQ(x.SelectColumn(4), -1);
  EXPECT_EQ(x.GetPositionCount(), 4u);
  x.DropColumn(0, false);
  EXPECT_EQ(x.SelectColumn(2), 1);
  EXPECT_EQ(x.Columns(), (std::vector<std::uint64_t>{1, 2, 3}));
  EXPECT_EQ(Map(x), (std::vector<std::int64_t>{-1, 0, 1, 2}));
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
  x.SelectAllColumns();
  x.DropColumn(3, true);
  EXPECT_EQ(x.ResetIndex(4), 4u);
  EXPECT_EQ(x.Aliased(), (std::vector<bool>{false, false, false, true}));
  x.Clear();
  EXPECT_EQ(x.GetSourceColumnCount(), 0u);
  EXPECT_EQ(x.GetPositionCount(), 0u);
  EXPECT_EQ(x.Data().n_elem, 0u);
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

TEST(OoColumnIndexedMatrix, AssignWithColumnsIsAssignFollowedByAppendColumns) {
  // Column 1 out of use and column 2 aliased; two extra columns appended
  // after the four sources: sources 4 and 5 at positions 2 and 3, as the two
  // steps make them. Also an empty matrix and no extra columns.
  OoColumnIndexedMatrix selected(Data4());
  selected.DropColumn(2, true);
  selected.DropColumn(1, false);
  const arma::mat extra{{-1, -2}, {-3, -4}, {-5, -6}};
  struct Case {
    const char* name;
    OoColumnIndexedMatrix other;
    arma::mat columns;
  };
  const Case cases[] = {{"selected with extra", selected, extra},
                        {"selected without extra", selected, arma::mat(3, 0)},
                        {"empty with extra", OoColumnIndexedMatrix(), extra}};
  for (const Case& c : cases) {
    OoColumnIndexedMatrix twoSteps;
    twoSteps.Assign(c.other);
    twoSteps.AppendColumns(c.columns);
    OoColumnIndexedMatrix once;
    once.AssignWithColumns(c.other, c.columns);
    EXPECT_TRUE(arma::approx_equal(once.Data(), twoSteps.Data(), "absdiff", 0.0)) << c.name;
    EXPECT_EQ(once.Columns(), twoSteps.Columns()) << c.name;
    EXPECT_EQ(once.Positions(), twoSteps.Positions()) << c.name;
    EXPECT_EQ(once.Aliased(), twoSteps.Aliased()) << c.name;
  }
  OoColumnIndexedMatrix once;
  once.AssignWithColumns(selected, extra);
  EXPECT_EQ(once.Columns(), (std::vector<std::uint64_t>{0, 3, 4, 5}));
  EXPECT_EQ(once.Positions(), (std::vector<std::int64_t>{0, -1, -1, 1, 2, 3}));
  EXPECT_DOUBLE_EQ(once.ColumnData(2)[1], -3.0);
}

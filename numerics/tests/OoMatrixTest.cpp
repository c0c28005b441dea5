// Storage, shape and access of OoMatrix.
#include "numerics/OoMatrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Columns = std::vector<std::vector<double>>;

// The elements in storage order (column after column).
std::vector<double> Stored(const OoMatrix& m) { return std::vector<double>(m.begin(), m.end()); }

void ExpectShape(const OoMatrix& m, std::uint64_t rows, std::uint64_t columns) {
  EXPECT_EQ(m.GetRowCount(), rows);
  EXPECT_EQ(m.GetColumnCount(), columns);
  EXPECT_EQ(m.size(), rows * columns);
}

// One view per column, over that column's elements.
void ExpectViewsMatch(const OoMatrix& m) {
  for (std::uint64_t j = 0; j < m.GetColumnCount(); ++j) {
    EXPECT_EQ(m.Column(j).Size(), m.GetRowCount());
    if (m.empty())
      EXPECT_EQ(m.Column(j).Data(), nullptr);
    else
      EXPECT_EQ(m.Column(j).Data(), m.data() + j * m.GetRowCount());
  }
}

std::string ThrownText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

}  // namespace

TEST(OoMatrixStorage, Constructors) {
  const OoMatrix empty;
  ExpectShape(empty, 0, 0);
  EXPECT_EQ(empty.kind, OoMatrix::kGeneral);
  EXPECT_EQ(empty.GetQRWorkspace(), -1);
  EXPECT_EQ(empty.GetInversionWorkspace(), -1);

  const OoMatrix zeros(3, 2);  // 3 columns of 2 rows
  ExpectShape(zeros, 2, 3);
  EXPECT_EQ(Stored(zeros), std::vector<double>(6, 0.0));
  ExpectViewsMatch(zeros);

  EXPECT_EQ(Stored(OoMatrix(std::uint64_t{3})), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));

  const OoMatrix single(OoFloatArray{4, 5, 6});
  ExpectShape(single, 3, 1);
  EXPECT_EQ(Stored(single), (std::vector<double>{4, 5, 6}));

  const OoMatrix fromColumns(Columns{{1, 2}, {3, 4}, {5, 6}});
  ExpectShape(fromColumns, 2, 3);
  EXPECT_EQ(fromColumns.Get(1, 0), 3.0);  // column 1, row 0
  EXPECT_EQ(fromColumns.Get(2, 1), 6.0);
  ExpectShape(OoMatrix(Columns{}), 0, 0);

  EXPECT_EQ(ThrownText([] {
              OoMatrix m(Columns{{1, 2}, {3, 4, 5}});
            }),
            "Uneven 2d array can't be converted to a matrix.");
}

TEST(OoMatrixStorage, ResizeKeepsLinearPositions) {
  OoMatrix m(Columns{{1, 2}, {3, 4}, {5, 6}});  // 2 x 3
  const double* before = m.data();
  m.Resize(3, 2);  // the same shape: nothing happens
  EXPECT_EQ(m.data(), before);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 3, 4, 5, 6}));

  m.Resize(2, 3);  // becomes 3 x 2 with the six elements in linear order
  ExpectShape(m, 3, 2);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(m.Get(1, 0), 4.0);
  ExpectViewsMatch(m);

  m.kind = OoMatrix::kSymmetric;
  m.Resize(3, 3);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 0, 0}));
  EXPECT_EQ(m.kind, OoMatrix::kSymmetric);  // the kind does not change
}

TEST(OoMatrixStorage, ResizeBeyondMemoryLeavesTheMatrixAndReportsTheFullCounts) {
  OoMatrix m(Columns{{1, 2}});
  // 2^20 rows x 2^40 columns: more elements than a vector may hold.
  EXPECT_EQ(ThrownText([&] { m.Resize(std::uint64_t{1} << 40, std::uint64_t{1} << 20); }),
            "Ran out of memory creating matrix with 1048576 rows and 1099511627776 columns "
            "(9223372036854775808 bytes).");
  // Too many even to count the bytes in 64 bits.
  EXPECT_EQ(ThrownText([&] { m.Resize(std::uint64_t{1} << 40, std::uint64_t{1} << 40); }),
            "Ran out of memory creating matrix with 1099511627776 rows and 1099511627776 columns "
            "(9671406556917033397649408 bytes).");
  ExpectShape(m, 2, 1);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2}));
  ExpectViewsMatch(m);
}

TEST(OoMatrixStorage, SetRowCountRelaysColumns) {
  OoMatrix m(Columns{{1, 2, 3}, {4, 5, 6}});  // 3 x 2
  m.SetRowCount(2);
  ExpectShape(m, 2, 2);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 4, 5}));
  ExpectViewsMatch(m);

  m.SetRowCount(3);
  ExpectShape(m, 3, 2);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 0, 4, 5, 0}));
  ExpectViewsMatch(m);

  OoMatrix noColumns;
  noColumns.SetRowCount(4);
  ExpectShape(noColumns, 4, 0);
}

TEST(OoMatrixStorage, SetColumnCountAndRemoveColumns) {
  OoMatrix m(Columns{{1, 2}, {3, 4}, {5, 6}});
  m.SetColumnCount(4);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 0}));
  m.SetColumnCount(3);

  m.RemoveColumns(1, 0);
  m.RemoveColumns(3, 1);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 3, 4, 5, 6}));

  m.RemoveColumns(1, 1);
  ExpectShape(m, 2, 2);
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2, 5, 6}));
  ExpectViewsMatch(m);

  m.RemoveColumns(1, 5);  // cut at the last column
  EXPECT_EQ(Stored(m), (std::vector<double>{1, 2}));
}

TEST(OoMatrixStorage, AppendAndInsertColumnsAndRows) {
  OoMatrix m;
  EXPECT_EQ(m.AppendColumn(OoVector{1, 2, 3, 4}), 0u);
  ExpectShape(m, 4, 1);

  OoMatrix noColumns;
  noColumns.SetRowCount(2);
  EXPECT_EQ(noColumns.AppendRow(OoVector{}), 2u);
  ExpectShape(noColumns, 3, 0);

  OoMatrix a(Columns{{1, 2}, {3, 4}});
  EXPECT_EQ(a.AppendColumn(OoVector{5, 6, 99}), 2u);  // only the first rows elements
  EXPECT_EQ(a.AppendRow(OoVector{7, 8, 9}), 2u);
  EXPECT_EQ(Stored(a), (std::vector<double>{1, 2, 7, 3, 4, 8, 5, 6, 9}));
  ExpectViewsMatch(a);

  a.InsertColumn(OoVector{-1, -2, -3}, 1);
  EXPECT_EQ(Stored(a), (std::vector<double>{1, 2, 7, -1, -2, -3, 3, 4, 8, 5, 6, 9}));
  a.InsertRow(OoVector{10, 20, 30, 40}, 0);
  EXPECT_EQ(Stored(a), (std::vector<double>{10, 1, 2, 7, 20, -1, -2, -3, 30, 3, 4, 8, 40, 5, 6, 9}));
  a.RemoveRow(0);
  a.RemoveColumns(1, 1);
  EXPECT_EQ(Stored(a), (std::vector<double>{1, 2, 7, 3, 4, 8, 5, 6, 9}));

  EXPECT_THROW(a.AppendColumn(OoVector{1}), std::invalid_argument);
  EXPECT_THROW(a.InsertRow(OoVector{1, 2, 3}, 5), std::invalid_argument);
}

TEST(OoMatrixStorage, AppendMatrices) {
  OoMatrix a(Columns{{1, 2}});
  a.AppendColumns(OoMatrix(Columns{{3, 4}, {5, 6}}));
  EXPECT_EQ(Stored(a), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  a.AppendColumns(OoMatrix(3, 0));  // no rows: nothing
  ExpectShape(a, 2, 3);
  EXPECT_THROW(a.AppendColumns(OoMatrix(1, 3)), std::invalid_argument);

  a.AppendRows(OoMatrix(Columns{{7}, {8}, {9}, {10}}));  // extra columns of other are ignored
  EXPECT_EQ(Stored(a), (std::vector<double>{1, 2, 7, 3, 4, 8, 5, 6, 9}));
  EXPECT_THROW(a.AppendRows(OoMatrix(2, 1)), std::invalid_argument);

  a.AppendColumns(a);  // itself
  ExpectShape(a, 3, 6);
  EXPECT_EQ(a.Get(5, 2), 9.0);

  OoMatrix empty;
  OoMatrix symmetric(std::uint64_t{2});
  symmetric.kind = OoMatrix::kSymmetric;
  empty.AppendRows(symmetric);
  EXPECT_EQ(Stored(empty), Stored(symmetric));
  EXPECT_EQ(empty.kind, OoMatrix::kSymmetric);
}

TEST(OoMatrixStorage, CopiesAreDeepAndKeepTheirOwnWorkspaces) {
  OoMatrix a(Columns{{4, 2}, {2, 3}});
  a.Invert();
  a.QRDecompose();
  ASSERT_GT(a.GetQRWorkspace(), 0);
  ASSERT_GT(a.GetInversionWorkspace(), 0);

  OoMatrix copy(a);
  EXPECT_EQ(copy.GetQRWorkspace(), -1);
  EXPECT_EQ(copy.GetInversionWorkspace(), -1);
  EXPECT_EQ(copy.kind, a.kind);
  EXPECT_EQ(Stored(copy), Stored(a));
  EXPECT_NE(copy.data(), a.data());
  ExpectViewsMatch(copy);

  OoMatrix target(Columns{{1}});
  target.Invert();
  const std::int32_t own = target.GetInversionWorkspace();
  target.Assign(OoMatrix(std::uint64_t{5}));
  EXPECT_EQ(target.GetInversionWorkspace(), own);
  EXPECT_EQ(target.GetQRWorkspace(), -1);
  ExpectShape(target, 5, 5);

  OoMatrix moved(std::move(copy));
  ExpectShape(moved, 2, 2);
  ExpectViewsMatch(moved);
  ExpectShape(copy, 0, 0);

  target.kind = OoMatrix::kUpper;
  target.Clear();
  ExpectShape(target, 0, 0);
  EXPECT_EQ(target.kind, OoMatrix::kUpper);
  EXPECT_EQ(target.GetInversionWorkspace(), own);
}

TEST(OoMatrixStorage, RowAndColumnAccess) {
  OoMatrix m(Columns{{1, 2, 3}, {4, 5, 6}});  // 3 x 2
  const OoVector second = m.GetRow(1);
  EXPECT_EQ(std::vector<double>(second.begin(), second.end()), (std::vector<double>{2, 5}));

  OoVector row(3, 0.0);
  m.CopyRowTo(2, row);
  EXPECT_EQ(std::vector<double>(row.begin(), row.end()), (std::vector<double>{3, 6, 0}));
  m.SetRowFrom(0, OoVector{-1, -4});
  OoVector column(3, 0.0);
  m.CopyColumnTo(1, column);
  EXPECT_EQ(std::vector<double>(column.begin(), column.end()), (std::vector<double>{-4, 5, 6}));
  m.SetColumnFrom(0, OoVector{7, 8, 9});
  EXPECT_EQ(Stored(m), (std::vector<double>{7, 8, 9, -4, 5, 6}));

  m.Column(1).Scale(2);  // views write through to the matrix
  EXPECT_EQ(m.Get(1, 2), 12.0);
  EXPECT_THROW(m.CopyColumnTo(0, row = OoVector(2, 0.0)), std::invalid_argument);
}

TEST(OoMatrixStorage, Transposes) {
  OoMatrix m(Columns{{1, 2}, {3, 4}, {5, 6}});  // 2 x 3: rows (1 3 5), (2 4 6)
  m.kind = OoMatrix::kUpper;
  const OoMatrix t = m.Transposed();
  ExpectShape(t, 3, 2);
  EXPECT_EQ(Stored(t), (std::vector<double>{1, 3, 5, 2, 4, 6}));
  EXPECT_EQ(t.kind, OoMatrix::kGeneral);

  m.TransposeInPlace();
  ExpectShape(m, 3, 2);
  EXPECT_EQ(Stored(m), Stored(t));
  ExpectViewsMatch(m);
  EXPECT_EQ(m.kind, OoMatrix::kUpper);

  OoMatrix square(Columns{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  square.kind = OoMatrix::kSymmetric;
  square.TransposeInPlace();
  EXPECT_EQ(Stored(square), (std::vector<double>{1, 4, 7, 2, 5, 8, 3, 6, 9}));
  EXPECT_EQ(square.kind, OoMatrix::kSymmetric);

  square.CopyUpperToLower();  // upper triangle now: 2, 3, 6
  EXPECT_EQ(Stored(square), (std::vector<double>{1, 2, 3, 2, 5, 6, 3, 6, 9}));
}

TEST(OoMatrixStorage, SumsAndTests) {
  const OoMatrix m(Columns{{1, 2, 3}, {4, 5, 6}});
  const OoFloatArray columnSums = m.ColumnSums();
  EXPECT_EQ(std::vector<double>(columnSums.begin(), columnSums.end()), (std::vector<double>{6, 15}));
  const OoVector rowSums = m.RowSums();
  EXPECT_EQ(std::vector<double>(rowSums.begin(), rowSums.end()), (std::vector<double>{5, 7, 9}));
  EXPECT_TRUE(OoMatrix().RowSums().empty());

  EXPECT_FALSE(m.HasMissing());
  EXPECT_TRUE(OoMatrix(Columns{{1, kMissingValue}}).HasMissing());
  EXPECT_FALSE(OoMatrix(Columns{{1, 1.7976929e308}}).HasMissing());
}

TEST(OoMatrixStorage, ScanMinMaxSkipsMissingAndKeepsTheSeeds) {
  const OoMatrix m(Columns{{3, kMissingValue, -2}, {7, 0.5, kMissingValue}});
  double max = -1e300;
  double min = 1e300;
  m.ScanMinMax(max, min);
  EXPECT_EQ(max, 7.0);  // largest of 3, -2, 7, 0.5
  EXPECT_EQ(min, -2.0);
  // Seeds beyond every element stay.
  double high = 10.0;
  double low = -10.0;
  m.ScanMinMax(high, low);
  EXPECT_EQ(high, 10.0);
  EXPECT_EQ(low, -10.0);
  // Every element missing: the seeds stay as given.
  double none = kMissingValue;
  double neg = -kMissingValue;
  OoMatrix(Columns{{kMissingValue}}).ScanMinMax(neg, none);
  EXPECT_EQ(neg, -kMissingValue);
  EXPECT_EQ(none, kMissingValue);
}

TEST(OoMatrixStorage, HasZeroDiagonal) {
  struct Case {
    Columns columns;
    std::uint64_t count;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{{1, 0}, {0, 1}, {0, 0}}, 0, true},                // 2 x 3: fewer rows than columns
      {{{1, 0, 0}, {0, 2e-12, 0}, {0, 0, 5}}, 0, true},   // diagonal (1, 2e-12, 5)
      {{{1, 0, 0}, {0, 4e-12, 0}, {0, 0, 5}}, 0, false},  // diagonal (1, 4e-12, 5)
      {{{1, 0, 0}, {0, -3e-12, 0}, {0, 0, 5}}, 0, true},  // the limit itself counts as zero
      {{{1, 0, 0}, {0, 2e-12, 0}, {0, 0, 5}}, 1, false},  // only the first diagonal element
      {{{1, 0, 0}, {0, 2, 0}}, 0, false},                 // 3 x 2
      {{}, 0, false},                                     // empty
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(OoMatrix(cases[c].columns).HasZeroDiagonal(cases[c].count), cases[c].expected);
  }
  EXPECT_TRUE(OoMatrix(Columns{{1, 0}, {0, 1}}).HasZeroDiagonal(3));  // fewer rows than asked
}

TEST(OoMatrixStorage, Kronecker) {
  const OoMatrix identity(std::uint64_t{2});
  const OoMatrix row(Columns{{3}, {4}});  // 1 x 2: (3, 4)
  const OoMatrix k = identity.Kronecker(row);
  ExpectShape(k, 2, 4);
  EXPECT_EQ(Stored(k.Transposed()), (std::vector<double>{3, 4, 0, 0, 0, 0, 3, 4}));  // the rows in order

  // [1 2; 3 4] ⊗ [0 1; 1 0]
  const OoMatrix a(Columns{{1, 3}, {2, 4}});
  const OoMatrix b(Columns{{0, 1}, {1, 0}});
  EXPECT_EQ(Stored(a.Kronecker(b).Transposed()), (std::vector<double>{0, 1, 0, 2, 1, 0, 2, 0, 0, 3, 0, 4, 3, 0, 4, 0}));
}

#if VQ10_ASSERTIONS_ENABLED
// Checked builds stop at an index past the shape, even one that lands inside the element block.
TEST(OoMatrixDeathTest, ElementAndColumnIndicesAreCheckedInCheckedBuilds) {
  OoMatrix m(2, 3);  // 3 x 2: element (column 0, row 3) would be element (column 1, row 0)
  EXPECT_DEATH(m.Get(0, 3), "OoMatrix element index out of range");
  EXPECT_DEATH(m.Set(2, 0, 1.0), "OoMatrix element index out of range");
  EXPECT_DEATH(m.Column(2), "OoMatrix column index out of range");
  EXPECT_DEATH(m.Column(0)[3], "OoColumnVector element index out of range");
}
#endif

// Factorisations, solvers and products of OoMatrix.
#include "numerics/OoMatrix.h"

#include "foundation/io/LogFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Columns = std::vector<std::vector<double>>;

// Only std::runtime_error is caught. std::invalid_argument derives from std::logic_error and would
// escape, so the shape checks below use EXPECT_THROW instead. The closing text matches no expected
// message, so a call that fails to throw shows up as a plain mismatch.
std::string ThrownText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// The upper triangle (row <= column) of a square matrix, column by column.
std::vector<double> Upper(const OoMatrix& m) {
  // Get takes the column first and the row second, as does the (columns, rows) constructor. For a
  // 3 x 3 matrix the order is (1,1), (1,2), (2,2), (1,3), (2,3), (3,3) in row, column terms, and
  // the expected lists below follow it.
  std::vector<double> v;
  for (std::uint64_t j = 0; j < m.GetColumnCount(); ++j)
    for (std::uint64_t i = 0; i <= j; ++i) v.push_back(m.Get(j, i));
  return v;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  // A failed ASSERT leaves only this helper, before an element beyond the shorter vector is read;
  // the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Elements come column by column and include the triangle that a symmetric or triangular kind
// ignores, so a comparison through Stored also pins what lies there.
std::vector<double> Stored(const OoMatrix& m) { return std::vector<double>(m.begin(), m.end()); }
std::vector<double> Values(const OoVector& v) { return std::vector<double>(v.begin(), v.end()); }

// A plain triple loop: the product the library results are checked against.
OoMatrix NaiveProduct(const OoMatrix& a, const OoMatrix& b) {
  // The kind is not consulted: every element of both factors is read. A triangular or symmetric
  // operand must therefore be written out in full before it is passed here.
  OoMatrix c(b.GetColumnCount(), a.GetRowCount());
  for (std::uint64_t j = 0; j < b.GetColumnCount(); ++j)
    for (std::uint64_t i = 0; i < a.GetRowCount(); ++i) {
      double sum = 0;
      for (std::uint64_t k = 0; k < a.GetColumnCount(); ++k) sum += a.Get(k, i) * b.Get(j, k);
      c.Set(j, i, sum);
    }
  return c;
}

// The symmetric 3 x 3 matrix of the inversion examples and its inverse, 1/67 of
// the adjugate (hand-worked in exact fractions).
const Columns kSpd = {{4, 2, 1}, {2, 5, 3}, {1, 3, 6}};
// The first row of kSpd times the first column here, before the division, is 4*21 - 2*9 + 1*1 =
// 67, the determinant. The inverse is symmetric too, so listing it by rows or by columns gives the
// same numbers.
const std::vector<double> kSpdInverse = {21 / 67.0,  -9 / 67.0, 1 / 67.0,   -9 / 67.0, 23 / 67.0,
                                         -10 / 67.0, 1 / 67.0,  -10 / 67.0, 16 / 67.0};
// The second column is twice the first. Elimination with 2 as the pivot leaves 2 - 0.5*4 = 0
// without rounding, which is why the messages can be compared with an exact 0.
const Columns kSingular = {{1, 2}, {2, 4}};

// Sends the log to a temporary file while the object lives. Level and path are set through free
// functions and not saved first, so two captures must not overlap. The process id in the name
// keeps test processes running side by side out of each other's file.
class LogCapture {
 public:
  LogCapture() : m_path(std::filesystem::temp_directory_path() / ("oomatrix-log-" + std::to_string(::getpid()))) {
    SetLogLevel(5);
    SetLogFilePath(m_path.string(), false);
  }
  // The log is pointed away from the file before the file is removed. The level goes to 0 whatever
  // it was before the capture.
  ~LogCapture() {
    SetLogLevel(0);
    SetLogFilePath("", false);
    std::filesystem::remove(m_path);
  }
  // Opens the file afresh on each call and reads it to the end, so it returns what has reached the
  // file by then. It has to be called before the destructor removes the file.
  std::string Text() const {
    std::ifstream in(m_path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path m_path;
};

}  // namespace

// ---------------------------------------------------------------- inversion

TEST(OoMatrixInvert, GeneralMatrixMatchesTheExactInverse) {
  OoMatrix a(kSpd);
  a.Invert();
  ExpectNear(Stored(a), kSpdInverse, 1e-12);
  EXPECT_EQ(a.kind, OoMatrix::kGeneral);
  // The workspace must hold at least one element per row of the matrix, here 3; a larger one is
  // allowed.
  EXPECT_GE(a.GetInversionWorkspace(), 3);

  const OoMatrix original(kSpd);
  // Inverse leaves its object alone, where Invert overwrites it. The next check compares with a
  // freshly built matrix to show that.
  const OoMatrix inverse = original.Inverse();
  EXPECT_EQ(Stored(original), Stored(OoMatrix(kSpd)));
  ExpectNear(Stored(inverse), kSpdInverse, 1e-12);
}

TEST(OoMatrixInvert, SymmetricKindChangesOnlyTheUpperTriangle) {
  OoMatrix a(kSpd);
  a.kind = OoMatrix::kSymmetric;
  // Mark the lower triangle: the routines must neither read nor write it.
  a.Set(0, 1, 99);
  a.Set(0, 2, 99);
  a.Set(1, 2, 99);
  a.Invert();
  EXPECT_EQ(a.Get(0, 1), 99);
  EXPECT_EQ(a.Get(0, 2), 99);
  EXPECT_EQ(a.Get(1, 2), 99);
  // Mirroring overwrites the 99s, so the checks on them have to come first. Afterwards the whole
  // matrix can be held against the full inverse.
  a.CopyUpperToLower();
  ExpectNear(Stored(a), kSpdInverse, 1e-12);
  EXPECT_EQ(a.kind, OoMatrix::kSymmetric);

  OoMatrix two(Columns{{2, 7}, {1, 3}});  // upper triangle [2 1; . 3]: inverse [3 -1; -1 2] / 5
  two.kind = OoMatrix::kSymmetric;
  two.Invert();
  EXPECT_EQ(two.Get(0, 1), 7);
  // The determinant is 2*3 - 1*1 = 5, giving 3/5, -1/5 and 2/5 in the order of Upper.
  ExpectNear(Upper(two), {0.6, -0.2, 0.4}, 1e-15);
}

TEST(OoMatrixInvert, TriangularKinds) {
  OoMatrix upper(Columns{{2, 5}, {1, 4}});  // [2 1; 0 4], 5 below the diagonal is ignored
  upper.kind = OoMatrix::kUpper;
  upper.Invert();
  // The diagonal inverts to 1/2 and 1/4, and the element above it becomes -1/(2*4) = -0.125.
  ExpectNear(Upper(upper), {0.5, -0.125, 0.25}, 1e-15);

  OoMatrix lower(Columns{{2, 1}, {5, 4}});  // [2 0; 1 4]
  lower.kind = OoMatrix::kLower;
  lower.Invert();
  EXPECT_DOUBLE_EQ(lower.Get(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(lower.Get(0, 1), -0.125);
  EXPECT_DOUBLE_EQ(lower.Get(1, 1), 0.25);
  // The 5 sits above the diagonal, outside the triangle of a lower matrix, and has to survive the
  // inversion.
  EXPECT_EQ(lower.Get(1, 0), 5);
}

TEST(OoMatrixInvert, FailuresAreThrownAndTheSingularOneLogged) {
  // An empty matrix is reported as a runtime_error with a text, a matrix that is not square as an
  // invalid_argument. Diagonals in the messages count from 1.
  EXPECT_EQ(ThrownText([] { OoMatrix().Invert(); }), "Can't invert an empty matrix.");
  EXPECT_THROW(OoMatrix(3, 2).Invert(), std::invalid_argument);

  LogCapture log;
  OoMatrix singular(kSingular);
  EXPECT_EQ(ThrownText([&] { singular.Invert(); }), "Couldn't invert singular matrix, diagonal 2 was 0.");
  const std::string text = log.Text();
  // The leading colon and the final newline tie the message to the end of a log line; what the log
  // writes before the colon is left open.
  EXPECT_NE(text.find(": Couldn't invert singular matrix, diagonal 2 was 0.\n"), std::string::npos) << text;

  // The matrix is [1 1; 0 0]. Its zero is already on the diagonal, so the triangular kind has to
  // find it without a factorisation.
  OoMatrix triangular(Columns{{1, 0}, {1, 0}});
  triangular.kind = OoMatrix::kUpper;
  EXPECT_EQ(ThrownText([&] { triangular.Invert(); }), "Couldn't invert singular matrix, diagonal 2 was 0.");
}

// ---------------------------------------------------------------- linear systems

TEST(OoMatrixSolve, SolutionsForEachKindWithAndWithoutTheCheck) {
  // b = A (1, 2, 3) for the matrix of the inversion examples.
  const OoVector b{11, 21, 25};
  for (std::int32_t kind : {OoMatrix::kGeneral, OoMatrix::kSymmetric}) {
    for (bool check : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (check ? " checked" : ""));
      OoMatrix a(kSpd);
      a.kind = kind;
      const OoMatrix before(a);
      ExpectNear(Values(OoMatrix::Solve(a, b, check)), {1, 2, 3}, 1e-13);
      EXPECT_EQ(Stored(a), Stored(before));  // works on a copy
    }
  }
  // A single count builds the identity matrix, unlike the two-count constructor.
  const OoMatrix identity(std::uint64_t{3});
  EXPECT_EQ(Values(OoMatrix::Solve(identity, OoVector{4, -5, 6})), (std::vector<double>{4, -5, 6}));
  // An empty system is no error: it has an empty solution.
  EXPECT_TRUE(OoMatrix::Solve(OoMatrix(), OoVector{}).empty());
}

TEST(OoMatrixSolve, SingularMatrices) {
  // The right-hand side (1, 2) is consistent, as x = (1, 0) solves the system, yet a singular
  // matrix is still refused. Without the check the zero pivot is reported; with it the condition
  // number is judged first and gives another message.
  const OoMatrix singular(kSingular);
  EXPECT_EQ(ThrownText([&] {
              OoMatrix::Solve(singular, OoVector{1, 2});
            }),
            "LU solve failed! U(2, 2) is 0, and U is exactly singular.");
  EXPECT_EQ(ThrownText([&] {
              OoMatrix::Solve(singular, OoVector{1, 2}, true);
            }),
            "LU solve failed! Condition number was near zero.");

  // Both pivots of the zero matrix are 0. The text names the second, which fits a factorisation of
  // the upper triangle that works from the last column back.
  OoMatrix symmetric(Columns{{0, 0}, {0, 0}});
  symmetric.kind = OoMatrix::kSymmetric;
  EXPECT_EQ(ThrownText([&] {
              OoMatrix::Solve(symmetric, OoVector{1, 2});
            }),
            "LU solve failed! D(2, 2) is 0, and D is exactly singular.");
  EXPECT_EQ(ThrownText([&] {
              OoMatrix::Solve(symmetric, OoVector{1, 2}, true);
            }),
            "LU solve failed! Condition number was near zero.");
}

TEST(OoMatrixSolve, ShapesAreCheckedFirst) {
  // Two columns and three rows: the right-hand side fits the rows, but the matrix is not square.
  // The next line has a square matrix and a right-hand side that is too short.
  EXPECT_THROW(OoMatrix::Solve(OoMatrix(2, 3), OoVector{1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(OoMatrix::Solve(OoMatrix(std::uint64_t{3}), OoVector{1, 2}), std::invalid_argument);
}

TEST(OoMatrixSolve, ConditionNumberFactorsInPlace) {
  OoMatrix a(Columns{{2, 0}, {0, 0.001}});
  std::shared_ptr<std::vector<int>> pivots;
  // The value is the reciprocal condition number, 0.001 / 2 = 0.0005, so a value near zero means
  // nearly singular. The pivot vector starts out null and is filled by the call.
  EXPECT_NEAR(OoMatrix::ConditionNumber(a, true, false, pivots), 0.0005, 1e-15);
  ASSERT_TRUE(pivots);
  EXPECT_EQ(pivots->size(), 2u);

  OoMatrix b(Columns{{2, 1}, {1, 3}});
  std::shared_ptr<std::vector<int>> none;
  // With these flags no condition number comes back, but b is still overwritten by its factors:
  // the multiplier 1/2 lands below the diagonal.
  EXPECT_TRUE(IsMissing(OoMatrix::ConditionNumber(b, false, true, none)));
  EXPECT_EQ(b.Get(0, 1), 0.5);  // L of the LU factors, below the diagonal
}

TEST(OoMatrixLeastSquares, FitsAndFailures) {
  // y = b0 + b1 x through (0, 1), (1, 2), (2, 2), (3, 4): b0 = 0.9, b1 = 0.9.
  const OoMatrix x(Columns{{1, 1, 1, 1}, {0, 1, 2, 3}});
  const OoMatrix y(Columns{{1, 2, 2, 4}});
  const OoMatrix fit = OoMatrix::LeastSquares(x, y);
  // The result keeps the four rows of y, although there are only two coefficients; these stand in
  // the first two rows of the column.
  ASSERT_EQ(fit.GetRowCount(), 4u);
  EXPECT_NEAR(fit.Get(0, 0), 0.9, 1e-14);
  EXPECT_NEAR(fit.Get(0, 1), 0.9, 1e-14);

  const OoMatrix square(kSpd);
  // The second right-hand side is the first column of kSpd, so its solution is (1, 0, 0). Each
  // column is solved on its own.
  const OoMatrix twoSides(Columns{{11, 21, 25}, {4, 2, 1}});
  const OoMatrix exact = OoMatrix::LeastSquares(square, twoSides);
  ExpectNear(Stored(exact), {1, 2, 3, 1, 0, 0}, 1e-13);

  EXPECT_EQ(ThrownText([] { OoMatrix::LeastSquares(OoMatrix(3, 2), OoMatrix(1, 2)); }),
            "Can't solve underdetermined system.");
  EXPECT_EQ(ThrownText([] {
              OoMatrix::LeastSquares(OoMatrix(Columns{{1, 1, 1}, {0, 0, 0}}), OoMatrix(Columns{{1, 2, 3}}));
            }),
            "Least squares failed, diagonal 2 of R was 0.");
  EXPECT_THROW(OoMatrix::LeastSquares(x, OoMatrix(1, 3)), std::invalid_argument);
}

// ---------------------------------------------------------------- rank and QR

TEST(OoMatrixRank, RankBySvd) {
  struct Case {
    const char* name;
    OoMatrix matrix;
    std::uint64_t rank;
  };
  // With a largest singular value of 1, the cut lies between 2e-12, which no longer counts, and
  // 5e-12, which does. Matrices without rows or columns have rank 0 and do not throw.
  const std::vector<Case> cases = {
      {"equal columns", OoMatrix(Columns{{1, 2, 3}, {1, 2, 3}}), 1},
      {"2 x 3 of rank 2", OoMatrix(Columns{{1, 0}, {0, 1}, {1, 1}}), 2},
      {"no rows", OoMatrix(3, 0), 0},
      {"no columns", OoMatrix(0, 3), 0},
      {"smallest singular value 5e-12", OoMatrix(Columns{{1, 0}, {0, 5e-12}}), 2},
      {"smallest singular value 2e-12", OoMatrix(Columns{{1, 0}, {0, 2e-12}}), 1},
      {"absolute threshold", OoMatrix(Columns{{1e-11, 0}, {0, 1e-11}}), 2},
      {"zero", OoMatrix(2, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> before = Stored(c.matrix);
    EXPECT_EQ(c.matrix.RankBySvd(), c.rank);
    EXPECT_EQ(Stored(c.matrix), before);
  }
}

TEST(OoMatrixQR, DecomposeLeavesTheSquareRFactor) {
  // A'A = [3 3; 3 5] = R'R: |R| = [√3 √3; 0 √2].
  OoMatrix a(Columns{{1, 1, 1}, {0, 1, 2}});
  // QRDecomposed returns the factor as a new matrix, while QRDecompose replaces the 3 x 2 matrix
  // by its 2 x 2 R. Both must give identical elements.
  const OoMatrix copy = a.QRDecomposed();
  EXPECT_EQ(a.GetRowCount(), 3u);  // the original stays
  a.QRDecompose();
  EXPECT_EQ(a.GetRowCount(), 2u);
  EXPECT_EQ(a.GetColumnCount(), 2u);
  EXPECT_EQ(a.kind, OoMatrix::kUpper);
  EXPECT_GE(a.GetQRWorkspace(), 2);
  EXPECT_EQ(Stored(a), Stored(copy));
  const double r3 = std::sqrt(3.0), r2 = std::sqrt(2.0);
  // R is unique only up to the sign of each row, so magnitudes are compared.
  ExpectNear({std::fabs(a.Get(0, 0)), std::fabs(a.Get(1, 0)), std::fabs(a.Get(1, 1))}, {r3, r3, r2}, 1e-14);
  EXPECT_FALSE(a.HasZeroDiagonal());

  // The second column is twice the first, so nothing of it remains beyond the first direction and
  // the second diagonal of R has to count as zero.
  OoMatrix dependent(Columns{{1, 2, 3}, {2, 4, 6}});
  dependent.QRDecompose();
  EXPECT_TRUE(dependent.HasZeroDiagonal());
}

TEST(OoMatrixQR, Failures) {
  EXPECT_EQ(ThrownText([] { OoMatrix(3, 2).QRDecompose(); }), "Can't do QR factorization on a matrix with m < n");
  EXPECT_EQ(ThrownText([] { OoMatrix().QRDecompose(); }), "Can't do QR on an empty matrix.");
  EXPECT_EQ(ThrownText([] { OoMatrix(3, 2).QRComputeQ(); }), "Can't do QR Factorization on Matrix with m < n");
}

TEST(OoMatrixQR, ComputeQGivesOrthonormalColumnsInOrder) {
  const OoMatrix square(kSpd);
  OoMatrix q(square);
  q.QRComputeQ();
  ASSERT_EQ(q.GetRowCount(), 3u);
  ASSERT_EQ(q.GetColumnCount(), 3u);
  // Q'Q = I and Q'A is upper triangular (= R).
  ExpectNear(Stored(q.Multiply(q, OoMatrix::Side::Left, true)), Stored(OoMatrix(std::uint64_t{3})), 1e-14);
  // Q'A being upper triangular means that column k of A is a combination of the first k columns of
  // Q, so no columns were exchanged.
  const OoMatrix r = q.Multiply(square, OoMatrix::Side::Left, true);
  EXPECT_NEAR(r.Get(0, 1), 0.0, 1e-14);
  EXPECT_NEAR(r.Get(0, 2), 0.0, 1e-14);
  EXPECT_NEAR(r.Get(1, 2), 0.0, 1e-14);

  // 3 x 2: the two orthonormal columns of the Gram-Schmidt basis.
  OoMatrix thin(Columns{{1, 1, 1}, {0, 1, 2}});
  thin.QRComputeQ();
  ASSERT_EQ(thin.GetRowCount(), 3u);
  ASSERT_EQ(thin.GetColumnCount(), 2u);
  // The first column is (1, 1, 1)/√3. Taking the mean 1 from (0, 1, 2) leaves (-1, 0, 1), which
  // has length √2. Signs are open, except for the middle 0, which needs no fabs.
  const double s = 1 / std::sqrt(3.0), t = 1 / std::sqrt(2.0);
  ExpectNear({std::fabs(thin.Get(0, 0)), std::fabs(thin.Get(0, 1)), std::fabs(thin.Get(0, 2))}, {s, s, s}, 1e-14);
  ExpectNear({std::fabs(thin.Get(1, 0)), thin.Get(1, 1), std::fabs(thin.Get(1, 2))}, {t, 0, t}, 1e-14);
}

TEST(OoMatrixQR, InverseCrossProduct) {
  // Model matrix of a 2^2 factorial with intercept: X'X = 4 I.
  const OoMatrix x(Columns{{1, 1, 1, 1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}});
  const OoMatrix inverse = x.InverseCrossProduct();
  EXPECT_EQ(inverse.kind, OoMatrix::kSymmetric);
  ASSERT_EQ(inverse.GetColumnCount(), 3u);
  ASSERT_EQ(inverse.GetRowCount(), 3u);
  ExpectNear(Upper(inverse), {0.25, 0, 0.25, 0, 0, 0.25}, 1e-15);

  // A general full-rank case against the exact inverse of X'X = kSpd's
  // companion: X'X for X = columns (1,1,0), (0,1,1), (1,0,1) is [2 1 1; 1 2 1; 1 1 2],
  // whose inverse is [3 -1 -1; -1 3 -1; -1 -1 3] / 4.
  const OoMatrix y(Columns{{1, 1, 0}, {0, 1, 1}, {1, 0, 1}});
  ExpectNear(Upper(y.InverseCrossProduct()), {0.75, -0.25, 0.75, -0.25, -0.25, 0.75}, 1e-14);

  // The zero column gets through the QR step and fails when R is inverted, with the same text as
  // Invert. Three columns in two rows already fail in the QR step.
  EXPECT_EQ(ThrownText([] {
              OoMatrix(Columns{{1, 1, 1, 1}, {0, 0, 0, 0}}).InverseCrossProduct();
            }),
            "Couldn't invert singular matrix, diagonal 2 was 0.");
  EXPECT_EQ(ThrownText([] { OoMatrix(3, 2).InverseCrossProduct(); }),
            "Can't do QR factorization on a matrix with m < n");
}

// ---------------------------------------------------------------- products

TEST(OoMatrixProducts, CrossProductOfAGeneralMatrix) {
  const OoMatrix a(Columns{{1, 2, 3}, {4, 5, 6}});  // 3 x 2
  const OoMatrix outer = a.CrossProduct();
  ASSERT_EQ(outer.GetRowCount(), 3u);
  EXPECT_EQ(outer.kind, OoMatrix::kSymmetric);
  // A A' = [17 22 27; 22 29 36; 27 36 45], zeros below the diagonal.
  EXPECT_EQ(Stored(outer), (std::vector<double>{17, 0, 0, 22, 29, 0, 27, 36, 45}));

  // The first argument selects A'A instead of A A', the second scales the product.
  const OoMatrix inner = a.CrossProduct(true, 2.0);
  ASSERT_EQ(inner.GetRowCount(), 2u);
  EXPECT_EQ(inner.kind, OoMatrix::kSymmetric);
  EXPECT_EQ(Stored(inner), (std::vector<double>{28, 0, 64, 154}));  // 2 A'A, A'A = [14 32; 32 77]

  // An empty operand gives an empty product, not the 3 x 3 matrix of zeros that the outer sizes
  // would suggest.
  EXPECT_EQ(OoMatrix(0, 3).CrossProduct().size(), 0u);
  EXPECT_EQ(OoMatrix(3, 0).CrossProduct(true).GetColumnCount(), 0u);
}

TEST(OoMatrixProducts, CrossProductOfTriangularKindsUsesTheirTriangle) {
  // U = [1 2; 0 3] with 7 below the diagonal that must not count.
  OoMatrix u(Columns{{1, 7}, {2, 3}});
  u.kind = OoMatrix::kUpper;
  // U U' = [5 6; 6 9], U'U = [1 2; 2 13]
  EXPECT_EQ(Upper(u.CrossProduct()), (std::vector<double>{5, 6, 9}));
  EXPECT_EQ(Upper(u.CrossProduct(true)), (std::vector<double>{1, 2, 13}));
  // Half of U U': 0.5 * (5, 6, 9).
  EXPECT_EQ(Upper(u.CrossProduct(false, 0.5)), (std::vector<double>{2.5, 3, 4.5}));

  // L = [1 0; 2 3] with 7 above the diagonal.
  OoMatrix l(Columns{{1, 2}, {7, 3}});
  l.kind = OoMatrix::kLower;
  // L'L = [5 6; 6 9], L L' = [1 2; 2 13]
  const OoMatrix ltl = l.CrossProduct(true);
  EXPECT_EQ(Stored(ltl), (std::vector<double>{5, 0, 6, 9}));
  EXPECT_EQ(ltl.kind, OoMatrix::kSymmetric);
  EXPECT_EQ(Upper(l.CrossProduct()), (std::vector<double>{1, 2, 13}));
}

TEST(OoMatrixProducts, GeneralMultiply) {
  const OoMatrix a(Columns{{1, 2}, {3, 4}, {5, 6}});  // 2 x 3
  const OoMatrix b(Columns{{1, 0, 2}, {-1, 1, 0}});   // 3 x 2
  EXPECT_EQ(Stored(a.Multiply(b)), Stored(NaiveProduct(a, b)));
  EXPECT_EQ(Stored(a.Multiply(b)), (std::vector<double>{11, 14, 2, 2}));
  // A'·B' (3 x 2 times 2 x 3)
  EXPECT_EQ(Stored(a.Multiply(b, OoMatrix::Side::Left, true, true)),
            Stored(NaiveProduct(a.Transposed(), b.Transposed())));

  const OoMatrix c0(Columns{{1, 1}, {1, 1}});
  EXPECT_EQ(Stored(a.Multiply(b, OoMatrix::Side::Left, false, false, 2.0, 1e-12, &c0)),
            (std::vector<double>{22, 28, 4, 4}));  // beta too small: C0 ignored
  // alpha * A B + beta * C0 with alpha 1 and beta -1 takes 1 from each element of (11, 14, 2, 2).
  EXPECT_EQ(Stored(a.Multiply(b, OoMatrix::Side::Left, false, false, 1.0, -1.0, &c0)),
            (std::vector<double>{10, 13, 1, 1}));

  EXPECT_EQ(a.Multiply(OoMatrix(0, 3)).size(), 0u);
  EXPECT_EQ(a.Multiply(OoMatrix(0, 3)).GetColumnCount(), 0u);
  EXPECT_THROW(a.Multiply(a), std::invalid_argument);
  // b times a would have fitting sizes, 3 x 2 by 2 x 3, but a general matrix does not accept the
  // right side.
  EXPECT_THROW(a.Multiply(b, OoMatrix::Side::Right), std::invalid_argument);
  EXPECT_THROW(a.Multiply(b, OoMatrix::Side::Left, false, false, 1.0, 1.0, &a), std::invalid_argument);
}

TEST(OoMatrixProducts, TriangularAndSymmetricMultiply) {
  OoMatrix u(Columns{{1, 7}, {2, 3}});  // [1 2; 0 3], 7 ignored
  u.kind = OoMatrix::kUpper;
  OoMatrix full(Columns{{1, 0}, {2, 3}});  // the same matrix written out
  const OoMatrix b(Columns{{1, 2}, {3, 4}});

  EXPECT_EQ(Stored(u.Multiply(b)), Stored(NaiveProduct(full, b)));
  EXPECT_EQ(Stored(u.Multiply(b, OoMatrix::Side::Right)), Stored(NaiveProduct(b, full)));
  EXPECT_EQ(Stored(u.Multiply(b, OoMatrix::Side::Left, true)), Stored(NaiveProduct(full.Transposed(), b)));
  // Only upper times upper keeps the triangular kind. U'U fills both triangles, so its result is
  // general.
  EXPECT_EQ(u.Multiply(b).kind, OoMatrix::kGeneral);
  EXPECT_EQ(u.Multiply(u).kind, OoMatrix::kUpper);
  EXPECT_EQ(u.Multiply(u, OoMatrix::Side::Left, true).kind, OoMatrix::kGeneral);

  OoMatrix s(Columns{{2, 99}, {1, 3}});  // [2 1; 1 3] from the upper triangle
  s.kind = OoMatrix::kSymmetric;
  const OoMatrix sFull(Columns{{2, 1}, {1, 3}});
  const OoMatrix wide(Columns{{1, 2}, {0, 1}, {1, 0}});  // 2 x 3
  EXPECT_EQ(Stored(s.Multiply(wide)), Stored(NaiveProduct(sFull, wide)));
  // The two transpose flags go with the place in the product, not with the object: the first is
  // for the left factor, which is wide here because s stands on the right. On the next line the
  // second flag turns the transposed wide back.
  EXPECT_EQ(Stored(s.Multiply(wide, OoMatrix::Side::Right, true)), Stored(NaiveProduct(wide.Transposed(), sFull)));
  EXPECT_EQ(Stored(s.Multiply(wide.Transposed(), OoMatrix::Side::Left, false, true)),
            Stored(NaiveProduct(sFull, wide)));
  const OoMatrix c0(Columns{{1, 1}, {1, 1}, {1, 1}});
  OoMatrix expected = NaiveProduct(sFull, wide);
  // The same as alpha 2 and beta 1 with a C0 of ones.
  for (double& v : expected) v = 2 * v + 1;
  EXPECT_EQ(Stored(s.Multiply(wide, OoMatrix::Side::Left, false, false, 2.0, 1.0, &c0)), Stored(expected));

  EXPECT_THROW(s.Multiply(wide, OoMatrix::Side::Right), std::invalid_argument);
  EXPECT_THROW(u.Multiply(wide, OoMatrix::Side::Right), std::invalid_argument);
}

// ---------------------------------------------------------------- eigenvalues and correlation

TEST(OoMatrixEigen, SymmetricEigenvaluesAscending) {
  OoMatrix a(Columns{{2, 50}, {1, 2}});  // [2 1; 1 2] from the upper triangle
  ExpectNear(Values(a.SymmetricEigenvalues()), {1, 3}, 1e-14);

  OoMatrix b(kSpd);
  const OoVector lambda = b.SymmetricEigenvalues();
  ASSERT_EQ(lambda.size(), 3u);
  // Sum and product of the eigenvalues are checked against 4 + 5 + 6 and the determinant behind
  // kSpdInverse, so no eigenvalue has to be worked out by hand.
  EXPECT_NEAR(lambda[0] + lambda[1] + lambda[2], 15.0, 1e-13);  // trace
  EXPECT_NEAR(lambda[0] * lambda[1] * lambda[2], 67.0, 1e-11);  // determinant
  EXPECT_LT(lambda[0], lambda[1]);
  EXPECT_LT(lambda[1], lambda[2]);

  OoMatrix wide(3, 2);
  // A matrix that is not square gives an empty result here, where most other routines throw.
  EXPECT_TRUE(wide.SymmetricEigenvalues().empty());
  OoMatrix empty;
  EXPECT_TRUE(empty.SymmetricEigenvalues().empty());
}

TEST(OoMatrixEigen, NormalizeToCorrelation) {
  OoMatrix c(Columns{{4, 7, 7}, {2, 9, 7}, {1, 3, 0}});  // upper [4 2 1; . 9 3; . . 0]
  // Each element above the diagonal is divided by the roots of its two diagonals: 2 / (2*3) = 1/3.
  c.NormalizeToCorrelation();
  // The zero diagonal gives 0 off the diagonal and stays 0 itself.
  EXPECT_EQ(Upper(c), (std::vector<double>{1, 2 / 6.0, 1, 0, 0, 0}));
  EXPECT_EQ(c.Get(0, 1), 7);  // the lower triangle is not touched

  OoMatrix tiny(Columns{{8e-24, 0}, {1e-24, 1}});  // diagonal not above 9.000000000000001e-24
  tiny.NormalizeToCorrelation();
  // Unlike the zero diagonal above, the tiny positive one leaves its row as it was: neither 8e-24
  // nor 1e-24 is scaled.
  EXPECT_EQ(Upper(tiny), (std::vector<double>{8e-24, 1e-24, 1}));
  EXPECT_THROW(OoMatrix(3, 2).NormalizeToCorrelation(), std::invalid_argument);
}

TEST(OoMatrixEigen, CorrelationConditionNumber) {
  EXPECT_EQ(OoMatrix(3, 0).CorrelationConditionNumber(), 0.0);
  EXPECT_EQ(OoMatrix(Columns{{1}, {2}, {3}}).CorrelationConditionNumber(), 1.0);

  const Columns orthogonal = {{1, -1, 1, -1}, {1, 1, -1, -1}};
  EXPECT_NEAR(OoMatrix(orthogonal).CorrelationConditionNumber(), 1.0, 1e-14);
  Columns withZero = orthogonal;
  // A zero column has no direction and must be left out. Counted in, it would add an eigenvalue of
  // 0 and spoil the ratio of 1.
  withZero.insert(withZero.begin() + 1, {0, 0, 0, 0});
  EXPECT_NEAR(OoMatrix(withZero).CorrelationConditionNumber(), 1.0, 1e-14);

  // Two columns with cosine r: eigenvalues 1 ± r.
  const Columns close = {{1, 2, 3, 4}, {1, 2, 3, 5}};
  // The cosine is taken without centring: 1 + 4 + 9 + 20 = 34 over the root of 30 * 39. The ratio
  // is about 332, and the small 1 - r magnifies rounding, hence the wider tolerance.
  const double r = 34.0 / std::sqrt(30.0 * 39.0);  // 0.99399908854796...
  EXPECT_NEAR(OoMatrix(close).CorrelationConditionNumber(), (1 + r) / (1 - r), 1e-8);

  // Columns that are all zero give a missing value, while a matrix without rows gave 0. Dependent
  // columns have r = 1 and a smallest eigenvalue of 0, and the result is again missing, not
  // infinite.
  EXPECT_TRUE(IsMissing(OoMatrix(2, 3).CorrelationConditionNumber()));                     // nothing left
  EXPECT_TRUE(IsMissing(OoMatrix(Columns{{1, 2}, {2, 4}}).CorrelationConditionNumber()));  // dependent
}

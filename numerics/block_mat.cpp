/*
 * Implements a block-diagonal matrix as a list of dense blocks, so sums, products, factors and
 * inverses work block by block. The factories funnel blocks through AppendBlock, which keeps the
 * row and column totals in step with the list. Add and Times hand both lists to CombineBlocks,
 * which walks them in parallel and merges blocks whose ranges nest. The dense operations instead
 * keep a running row and column offset that locates the current block in the full matrix. The
 * constant-blocks flag selects shortcuts in the products, so it may be true just while the
 * elements within each block are equal.
 */
#include "numerics/block_mat.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Both dimensions must be zero. A 0 x 3 block does not count as empty: SkipEmpty stops at it and
// RequireSquare then rejects it.
bool IsEmptyBlock(const arma::mat& block) { return block.n_rows == 0 && block.n_cols == 0; }

// Armadillo reports a non-square operand by printing and throwing
// std::logic_error; we throw the same kind of error quietly.
void RequireSquare(const arma::mat& block, const char* operation) {
  if (block.n_rows != block.n_cols) {
    throw std::logic_error(std::string(operation) + ": given matrix must be square sized");
  }
}

// std::invalid_argument derives from std::logic_error, so a handler for the latter catches this,
// ThrowNotNested and RequireSquare alike, but not the std::runtime_error of a failed factorisation
// or inversion.
void RequireShape(bool ok, const char* operation) {
  if (!ok) {
    throw std::invalid_argument(std::string("block_mat::") + operation +
                                ": the dense operand does not fit the block matrix");
  }
}

[[noreturn]] void ThrowNotNested(const char* operation) {
  throw std::invalid_argument(std::string("block_mat::") + operation +
                              ": the block structures of the operands do not match");
}

enum class Combination { Sum, Product };

// Skips the 0 x 0 blocks of a list from position index on.
void SkipEmpty(const std::vector<arma::mat>& blocks, std::size_t& index) {
  while (index < blocks.size() && IsEmptyBlock(blocks[index])) {
    ++index;
  }
}

// Two blocks of equal size combined.
arma::mat CombineEqualBlocks(const arma::mat& A, const arma::mat& B, Combination how, bool constantLeft) {
  if (how == Combination::Sum) {
    return A + B;
  }
  // With equal rows in A, the rows of A * B are equal too, so one row is computed and repeated.
  // For A = 2 x 2 of 1.5 and B = (2, 1; 1, 3) that row is (4.5, 6).
  if (constantLeft) {
    return arma::repmat(A.row(0) * B, A.n_rows, 1);
  }
  return A * B;
}

// The larger left block A with the following blocks of the right list, which
// lie inside A's range, folded in; j moves past them.
arma::mat AbsorbRightBlocks(const arma::mat& A, const std::vector<arma::mat>& right, std::size_t& j, Combination how,
                            bool constantLeft, const char* operation) {
  // Work happens on a copy because A belongs to the operand. For a sum, the elements outside the
  // smaller blocks keep A's value, since the other matrix is zero there.
  arma::mat C = A;
  arma::uword g = 0;
  while (g < A.n_rows) {
    // Skipping here as well as in the caller lets 0 x 0 blocks stand between the smaller blocks;
    // past this point Bk has at least one row, so f below cannot wrap and g advances on each pass.
    SkipEmpty(right, j);
    if (j == right.size()) {
      ThrowNotNested(operation);
    }
    const arma::mat& Bk = right[j];
    RequireSquare(Bk, operation);
    // A block that sticks out of A's range means partial overlap. With A of size 3 against blocks
    // 2 and 2, the first fits, then 2 + 2 > 3 throws.
    if (g + Bk.n_rows > A.n_rows) {
      ThrowNotNested(operation);
    }
    const arma::uword f = g + Bk.n_rows - 1;
    if (how == Combination::Sum) {
      C.submat(g, g, f, f) += Bk;
    } else if (constantLeft) {
      // Columns g .. f of the copy are still equal columns of A,
      // so their product with Bk is that column times the
      // column sums of Bk.
      arma::mat product = C.col(g) * arma::sum(Bk, 0);
      C.cols(g, f) = product;
    } else {
      // A right block mixes just the columns in its own range, so each group of columns can be
      // replaced independently of the others. The product goes to a temporary first because C is
      // both its source and its target.
      arma::mat product = C.cols(g, f) * Bk;
      C.cols(g, f) = product;
    }
    g = f + 1;
    ++j;
  }
  return C;
}

// The larger right block B with the following blocks of the left list, which
// lie inside B's range, folded in; i moves past them.
arma::mat AbsorbLeftBlocks(const std::vector<arma::mat>& left, std::size_t& i, const arma::mat& B, Combination how,
                           bool constantLeft, const char* operation) {
  // Mirror image of AbsorbRightBlocks: a block on the left mixes rows, so C is rewritten in groups
  // of rows g .. f instead of columns.
  arma::mat C = B;
  arma::uword g = 0;
  while (g < B.n_rows) {
    SkipEmpty(left, i);
    if (i == left.size()) {
      ThrowNotNested(operation);
    }
    const arma::mat& Ak = left[i];
    RequireSquare(Ak, operation);
    if (g + Ak.n_rows > B.n_rows) {
      ThrowNotNested(operation);
    }
    const arma::uword f = g + Ak.n_rows - 1;
    if (how == Combination::Sum) {
      C.submat(g, g, f, f) += Ak;
    } else if (constantLeft) {
      // Equal rows in Ak give equal rows in the product, so one row is formed and written to the
      // whole group. The row is a separate object because the assignment overwrites the rows it
      // was computed from.
      arma::rowvec row = Ak.row(0) * C.rows(g, f);
      C.rows(g, f).each_row() = row;
    } else {
      arma::mat product = Ak * C.rows(g, f);
      C.rows(g, f) = product;
    }
    g = f + 1;
    ++i;
  }
  return C;
}

// Walks the block lists of M and N together. Blocks of equal size combine
// directly; a larger block of one operand absorbs the smaller blocks of the
// other that lie inside its range, giving one result block.
std::vector<arma::mat> CombineBlocks(const block_mat& M, const block_mat& N, Combination how) {
  const char* operation = how == Combination::Sum ? "Add" : "Times";
  const std::vector<arma::mat>& left = M.Blocks();
  const std::vector<arma::mat>& right = N.Blocks();
  // Every block of a constant-block M has equal rows and equal columns, so
  // a product with it is formed from one row (or one column) per block.
  const bool constantLeft = M.HasConstantBlocks();

  std::vector<arma::mat> result;
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    SkipEmpty(left, i);
    SkipEmpty(right, j);
    // Either list running out ends the walk; whether that is a proper end is decided after the
    // loop, by looking for blocks left in the other list.
    if (i == left.size() || j == right.size()) {
      break;
    }
    const arma::mat& A = left[i];
    const arma::mat& B = right[j];
    RequireSquare(A, operation);
    RequireSquare(B, operation);

    // Both blocks start at the same row here, because each step consumes equal totals from the two
    // lists. Sizes {2, 2} against {1, 1, 2} first absorb the two 1 x 1 blocks into the 2 x 2 one,
    // then combine the equal pair, giving two result blocks.
    if (A.n_rows == B.n_rows) {
      result.push_back(CombineEqualBlocks(A, B, how, constantLeft));
      ++i;
      ++j;
    } else if (A.n_rows > B.n_rows) {
      // The call advances j past the absorbed blocks, so just the index of the larger block is
      // moved here.
      result.push_back(AbsorbRightBlocks(A, right, j, how, constantLeft, operation));
      ++i;
    } else {
      result.push_back(AbsorbLeftBlocks(left, i, B, how, constantLeft, operation));
      ++j;
    }
  }
  SkipEmpty(left, i);
  SkipEmpty(right, j);
  // Catches operands of different total size. For {2, 2} against {4, 2}, the 4 absorbs both left
  // blocks and the right-hand 2 remains.
  if (i != left.size() || j != right.size()) {
    ThrowNotNested(operation);
  }
  return result;
}

}  // namespace

void block_mat::AppendBlock(arma::mat&& block) {
  // The sizes are read before the move, since the moved-from matrix need not keep its dimensions.
  m_rows += block.n_rows;
  m_columns += block.n_cols;
  m_blocks.push_back(std::move(block));
}

block_mat block_mat::FromSizes(const std::vector<std::uint64_t>& sizes, double value) {
  block_mat result;
  result.m_blocks.reserve(sizes.size());
  for (std::uint64_t size : sizes) {
    if (size == 0) {
      continue;
    }
    const auto n = static_cast<arma::uword>(size);
    arma::mat block(n, n);
    block.fill(value);
    result.AppendBlock(std::move(block));
  }
  // Set after the blocks are filled; it also holds for a result without blocks, where there is
  // nothing to contradict it.
  result.m_constantBlocks = true;
  return result;
}

// Unlike FromSizes, a size of 0 is not skipped: count blocks of 0 x 0 are stored and BlockCount()
// reports them.
block_mat block_mat::Uniform(std::uint64_t size, std::uint64_t count, double value) {
  block_mat result;
  result.m_blocks.reserve(static_cast<std::size_t>(count));
  const auto n = static_cast<arma::uword>(size);
  for (std::uint64_t k = 0; k < count; ++k) {
    arma::mat block(n, n);
    block.fill(value);
    result.AppendBlock(std::move(block));
  }
  result.m_constantBlocks = true;
  return result;
}

block_mat block_mat::FromBlocks(const std::vector<arma::mat>& blocks) {
  // The explicit copy is a temporary, so overload resolution picks the moving version below and
  // the caller's matrices stay intact.
  return FromBlocks(std::vector<arma::mat>(blocks));
}

block_mat block_mat::FromBlocks(std::vector<arma::mat>&& blocks) {
  block_mat result;
  result.m_blocks.reserve(blocks.size());
  for (arma::mat& block : blocks) {
    result.AppendBlock(std::move(block));
  }
  return result;
}

block_mat block_mat::FromDense(const arma::mat& matrix) {
  block_mat result;
  result.AppendBlock(arma::mat(matrix));
  return result;
}

block_mat block_mat::Scaled(double x) const {
  // Copying the object carries the flag over, which remains true because equal elements stay equal
  // after multiplication by x.
  block_mat result(*this);
  for (arma::mat& block : result.m_blocks) {
    block *= x;
  }
  return result;
}

void block_mat::AddToDiagonal(double x) {
  for (arma::mat& block : m_blocks) {
    block.diag() += x;
  }
  // With the flag left set, a 2 x 2 zero block plus 1 on the diagonal would be multiplied as if
  // both rows were (1, 0). The flag is cleared even for 1 x 1 blocks, which costs just the
  // shortcut.
  m_constantBlocks = false;
}

block_mat block_mat::Add(const block_mat& other) const {
  // A 0 x 0 operand acts as the neutral element, which lets a sum be accumulated from a
  // default-constructed matrix. Without this exit the walk would reject it as a mismatch.
  if (other.m_rows == 0 && other.m_columns == 0) {
    return *this;
  }
  if (m_rows == 0 && m_columns == 0) {
    return other;
  }
  return FromBlocks(CombineBlocks(*this, other, Combination::Sum));
}

// There is no shortcut for an empty operand as in Add: 0 x 0 times a matrix with non-empty blocks
// fails the nesting check, while two empty operands give an empty result.
block_mat block_mat::Times(const block_mat& other) const {
  return FromBlocks(CombineBlocks(*this, other, Combination::Product));
}

arma::mat block_mat::TimesDense(const arma::mat& S) const {
  RequireShape(S.n_rows == m_columns, "TimesDense");
  arma::mat result(static_cast<arma::uword>(m_rows), S.n_cols, arma::fill::zeros);
  if (S.n_cols == 0) {
    return result;
  }
  arma::uword row = 0;
  arma::uword column = 0;
  for (const arma::mat& block : m_blocks) {
    // The bounds are unsigned, so a zero dimension would wrap in the "- 1" below. Such a block
    // still moves the offsets; a 3 x 0 block leaves three zero rows in the result.
    if (block.n_rows > 0 && block.n_cols > 0) {
      const auto source = S.rows(column, column + block.n_cols - 1);
      if (m_constantBlocks) {
        // The block's equal rows produce equal result rows, so one vector-matrix product serves
        // them all.
        arma::rowvec first = block.row(0) * source;
        result.rows(row, row + block.n_rows - 1).each_row() = first;
      } else {
        result.rows(row, row + block.n_rows - 1) = block * source;
      }
    }
    row += block.n_rows;
    column += block.n_cols;
  }
  return result;
}

arma::mat block_mat::DenseTimes(const arma::mat& S) const {
  RequireShape(S.n_cols == m_rows, "DenseTimes");
  arma::mat result(S.n_rows, static_cast<arma::uword>(m_columns), arma::fill::zeros);
  if (S.n_rows == 0) {
    return result;
  }
  arma::uword row = 0;
  arma::uword column = 0;
  for (const arma::mat& block : m_blocks) {
    if (block.n_rows > 0 && block.n_cols > 0) {
      // Multiplying from the right swaps the roles: the block's row range selects columns of S,
      // and its column range selects columns of the result.
      const auto source = S.cols(row, row + block.n_rows - 1);
      if (m_constantBlocks) {
        arma::vec first = source * block.col(0);
        result.cols(column, column + block.n_cols - 1).each_col() = first;
      } else {
        result.cols(column, column + block.n_cols - 1) = source * block;
      }
    }
    row += block.n_rows;
    column += block.n_cols;
  }
  return result;
}

arma::mat block_mat::PlusDense(const arma::mat& S) const {
  RequireShape(S.n_rows == m_rows && S.n_cols == m_columns, "PlusDense");
  arma::mat result = S;
  arma::uword row = 0;
  arma::uword column = 0;
  for (const arma::mat& block : m_blocks) {
    if (block.n_rows > 0 && block.n_cols > 0) {
      result.submat(row, column, row + block.n_rows - 1, column + block.n_cols - 1) += block;
    }
    row += block.n_rows;
    column += block.n_cols;
  }
  return result;
}

block_mat block_mat::CholeskyUpper() const {
  std::vector<arma::mat> factors;
  factors.reserve(m_blocks.size());
  for (const arma::mat& block : m_blocks) {
    RequireSquare(block, "chol()");
    arma::mat factor;
    // The factorisation reads the upper triangle only; handing it the
    // symmetric completion keeps Armadillo from warning about a block
    // whose lower triangle differs.
    if (!arma::chol(factor, arma::symmatu(block), "upper")) {
      throw std::runtime_error("chol(): failed to converge");
    }
    factors.push_back(std::move(factor));
  }
  return FromBlocks(std::move(factors));
}

block_mat block_mat::Inverse() const {
  std::vector<arma::mat> inverses;
  inverses.reserve(m_blocks.size());
  for (const arma::mat& block : m_blocks) {
    RequireSquare(block, "inv()");
    arma::mat inverse;
    if (!arma::inv(inverse, block)) {
      throw std::runtime_error("inv(): matrix appears to be singular");
    }
    inverses.push_back(std::move(inverse));
  }
  return FromBlocks(std::move(inverses));
}

arma::vec block_mat::Diagonal() const {
  arma::vec result(static_cast<arma::uword>(m_rows), arma::fill::zeros);
  arma::uword row = 0;
  for (const arma::mat& block : m_blocks) {
    // A block need not be square. A 2 x 3 block supplies two elements, a 3 x 2 block supplies two
    // and leaves its third row at zero.
    const arma::uword length = std::min(block.n_rows, block.n_cols);
    if (length > 0) {
      result.subvec(row, row + length - 1) = block.diag();
    }
    row += block.n_rows;
  }
  return result;
}

double block_mat::Trace() const {
  double sum = 0.0;
  for (const arma::mat& block : m_blocks) {
    sum += arma::trace(block);
  }
  return sum;
}

arma::mat block_mat::ToDense() const {
  arma::mat result(static_cast<arma::uword>(m_rows), static_cast<arma::uword>(m_columns), arma::fill::zeros);
  arma::uword row = 0;
  arma::uword column = 0;
  for (const arma::mat& block : m_blocks) {
    if (block.n_rows > 0 && block.n_cols > 0) {
      result.submat(row, column, row + block.n_rows - 1, column + block.n_cols - 1) = block;
    }
    row += block.n_rows;
    column += block.n_cols;
  }
  return result;
}

block_mat operator*(double x, const block_mat& M) { return M.Scaled(x); }

block_mat operator*(const block_mat& M, double x) { return M.Scaled(x); }

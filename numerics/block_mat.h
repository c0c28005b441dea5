#pragma once
// Block-diagonal matrix held as the dense list of its diagonal blocks.
//
// The variance matrices of the mixed-model and generalized least squares
// fits are block diagonal (one block per whole plot or group). Keeping only
// the blocks lets their inverses, Cholesky factors, traces and products with
// dense matrices cost the sum over the blocks; the full matrix is formed only
// by ToDense().
//
// Block k starts at row (sum of the row counts of blocks 0 .. k-1) and at
// column (sum of their column counts); everything outside the blocks is zero.
// The constant-blocks flag records that every block has all its elements
// equal: it is set by the two filling constructors (FromSizes, Uniform), kept
// by scaling and cleared by every other operation that makes a block_mat.
// Products with a dense matrix use it to form one row or column per block.
//
// A block_mat is used by one thread at a time; copies copy the blocks.

#include <armadillo>

#include <cstdint>
#include <vector>

class block_mat {
 public:
  // 0 x 0, no blocks, flag clear.
  block_mat() = default;

  // One square size x size block for every non-zero size, every element
  // equal to value; flag set.
  static block_mat FromSizes(const std::vector<std::uint64_t>& sizes, double value);
  // count square size x size blocks, every element equal to value; flag set.
  static block_mat Uniform(std::uint64_t size, std::uint64_t count, double value);
  // The given matrices, copied, as the diagonal blocks; flag clear.
  static block_mat FromBlocks(const std::vector<arma::mat>& blocks);
  static block_mat FromBlocks(std::vector<arma::mat>&& blocks);
  // The whole matrix as a single block; flag clear.
  static block_mat FromDense(const arma::mat& matrix);

  std::uint64_t Rows() const { return m_rows; }
  std::uint64_t Columns() const { return m_columns; }
  bool HasConstantBlocks() const { return m_constantBlocks; }
  const std::vector<arma::mat>& Blocks() const { return m_blocks; }
  std::size_t BlockCount() const { return m_blocks.size(); }

  // Every block multiplied by x; the flag is kept.
  block_mat Scaled(double x) const;
  // In place: x added to every diagonal element of every block; flag cleared.
  void AddToDiagonal(double x);

  // this + other. When either operand is 0 x 0 the result is a copy of the
  // other, flag included. The two block structures must nest (every block
  // of one lies inside a block of the other) and cover the same total;
  // otherwise std::invalid_argument.
  block_mat Add(const block_mat& other) const;
  // this x other, block by block, under the same nesting rule as Add.
  block_mat Times(const block_mat& other) const;

  // The dense products this x S (S has Columns() rows) and S x this
  // (S has Rows() columns), and the dense sum S + this (S is Rows() x
  // Columns()). A dense operand of another shape: std::invalid_argument.
  arma::mat TimesDense(const arma::mat& S) const;
  arma::mat DenseTimes(const arma::mat& S) const;
  arma::mat PlusDense(const arma::mat& S) const;

  // Every block replaced by its upper Cholesky factor U (U'U = block).
  // A block that is not positive definite: std::runtime_error
  // "chol(): failed to converge".
  block_mat CholeskyUpper() const;
  // Every block replaced by its inverse. A singular block:
  // std::runtime_error "inv(): matrix appears to be singular".
  block_mat Inverse() const;

  // The diagonals of the blocks in order, as one column of Rows() elements.
  arma::vec Diagonal() const;
  // The sum of the diagonal elements of all blocks.
  double Trace() const;
  // The full Rows() x Columns() matrix.
  arma::mat ToDense() const;

 private:
  void AppendBlock(arma::mat&& block);

  std::uint64_t m_rows = 0;
  std::uint64_t m_columns = 0;
  bool m_constantBlocks = false;
  std::vector<arma::mat> m_blocks;
};

// x * M: the same as M.Scaled(x).
block_mat operator*(double x, const block_mat& M);
block_mat operator*(const block_mat& M, double x);

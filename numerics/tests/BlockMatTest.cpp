/*
 * Checks the block-diagonal matrix mainly by expanding results with ToDense() and comparing them
 * with the same operation on ordinary dense matrices. Near does the comparison and
 * RuntimeErrorText turns a failure into text that can be compared. Operands come in constant-block
 * and general form, because the products take different paths for the two. Further tests pin the
 * flag, the exception types and messages, and that operands stay unchanged.
 */
#include "numerics/block_mat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Whether two matrices have the same shape and agree within tol.
::testing::AssertionResult Near(const arma::mat& actual, const arma::mat& expected, double tol = 1e-12) {
  // The shape is compared first because subtracting matrices of different sizes makes Armadillo
  // throw, which would hide the readable message.
  if (actual.n_rows != expected.n_rows || actual.n_cols != expected.n_cols) {
    return ::testing::AssertionFailure() << "shape " << actual.n_rows << "x" << actual.n_cols << ", expected "
                                         << expected.n_rows << "x" << expected.n_cols;
  }
  // An empty matrix has no maximum, so two matching empty shapes count as difference 0.
  const double difference = actual.n_elem == 0 ? 0.0 : arma::abs(actual - expected).max();
  if (difference > tol) {
    return ::testing::AssertionFailure() << "largest difference " << difference << "\nactual\n"
                                         << actual << "expected\n"
                                         << expected;
  }
  return ::testing::AssertionSuccess();
}

// Catches std::runtime_error and nothing else, so a std::logic_error from a shape check escapes
// and fails the test instead of being mistaken for the expected text.
template <typename Call>
std::string RuntimeErrorText(Call call) {
  try {
    call();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "no error";
}

// A block matrix whose blocks do not have all elements equal.
block_mat TwoByTwoBlocks() { return block_mat::FromBlocks({arma::mat{{2, 1}, {1, 3}}, arma::mat{{4, -1}, {0.5, 5}}}); }

}  // namespace

TEST(BlockMat, FromSizesSkipsZeroSizesAndSetsFlag) {
  // The zero in the middle must neither leave a block behind nor shift the next one: the 3 x 3
  // block starts at row 2.
  const block_mat M = block_mat::FromSizes({2, 0, 3}, 1.5);
  EXPECT_EQ(M.BlockCount(), 2u);
  EXPECT_EQ(M.Rows(), 5u);
  EXPECT_EQ(M.Columns(), 5u);
  EXPECT_TRUE(M.HasConstantBlocks());

  arma::mat expected(5, 5, arma::fill::zeros);
  expected.submat(0, 0, 1, 1).fill(1.5);
  expected.submat(2, 2, 4, 4).fill(1.5);
  EXPECT_TRUE(Near(M.ToDense(), expected));
}

TEST(BlockMat, DefaultIsEmpty) {
  const block_mat M;
  EXPECT_EQ(M.Rows(), 0u);
  EXPECT_EQ(M.Columns(), 0u);
  EXPECT_EQ(M.BlockCount(), 0u);
  EXPECT_FALSE(M.HasConstantBlocks());
  EXPECT_EQ(M.ToDense().n_elem, 0u);
  EXPECT_EQ(M.Trace(), 0.0);
}

TEST(BlockMat, UniformThenAddToDiagonalInvertsToIdentity) {
  // Zero blocks plus 1 on the diagonal make the 6 x 6 identity, which is its own inverse, so the
  // expected result needs no separate calculation.
  block_mat M = block_mat::Uniform(2, 3, 0.0);
  EXPECT_EQ(M.Rows(), 6u);
  EXPECT_EQ(M.BlockCount(), 3u);
  EXPECT_TRUE(M.HasConstantBlocks());
  EXPECT_TRUE(Near(M.ToDense(), arma::zeros(6, 6)));

  M.AddToDiagonal(1.0);
  EXPECT_FALSE(M.HasConstantBlocks());
  const block_mat inverse = M.Inverse();
  EXPECT_EQ(inverse.BlockCount(), 3u);
  EXPECT_FALSE(inverse.HasConstantBlocks());
  EXPECT_TRUE(Near(inverse.ToDense(), arma::eye(6, 6)));
}

TEST(BlockMat, FromBlocksAndFromDenseClearFlag) {
  const block_mat blocks = TwoByTwoBlocks();
  EXPECT_FALSE(blocks.HasConstantBlocks());
  EXPECT_EQ(blocks.Rows(), 4u);
  // A single 2 x 3 block shows that construction accepts a non-square matrix; squareness is
  // demanded later, by the operations that need it.
  const block_mat dense = block_mat::FromDense(arma::mat{{1, 2, 3}, {4, 5, 6}});
  EXPECT_FALSE(dense.HasConstantBlocks());
  EXPECT_EQ(dense.BlockCount(), 1u);
  EXPECT_EQ(dense.Rows(), 2u);
  EXPECT_EQ(dense.Columns(), 3u);
}

TEST(BlockMat, ScalingKeepsFlag) {
  const block_mat M = block_mat::FromSizes({2, 1}, 2.0);
  const block_mat left = 3.0 * M;
  const block_mat right = M * 3.0;
  EXPECT_TRUE(left.HasConstantBlocks());
  EXPECT_TRUE(Near(left.ToDense(), 3.0 * M.ToDense()));
  EXPECT_TRUE(Near(right.ToDense(), M.Scaled(3.0).ToDense()));
  // Scaling must carry the flag over in both states, not set it.
  EXPECT_FALSE(TwoByTwoBlocks().Scaled(2.0).HasConstantBlocks());
}

TEST(BlockMat, TraceAndDiagonal) {
  const block_mat M = block_mat::FromSizes({2, 3}, 2.0);
  // Five diagonal elements of 2.0 give 10; the general blocks give 2 + 3 + 4 + 5 = 14.
  EXPECT_DOUBLE_EQ(M.Trace(), 10.0);
  EXPECT_TRUE(Near(M.Diagonal(), arma::vec(5, arma::fill::value(2.0))));
  EXPECT_TRUE(Near(TwoByTwoBlocks().Diagonal(), arma::vec{2, 3, 4, 5}));
  EXPECT_DOUBLE_EQ(TwoByTwoBlocks().Trace(), 14.0);
}

TEST(BlockMat, AddWithEmptyOperandCopiesTheOther) {
  const block_mat M = block_mat::FromSizes({2, 1}, 0.5);
  // The default matrix is tried on each side, since the two cases leave Add through different
  // exits. The flag surviving shows that the other operand was copied rather than rebuilt through
  // FromBlocks.
  const block_mat sum = block_mat().Add(M);
  EXPECT_TRUE(sum.HasConstantBlocks());
  EXPECT_TRUE(Near(sum.ToDense(), M.ToDense()));
  const block_mat other = M.Add(block_mat());
  EXPECT_TRUE(other.HasConstantBlocks());
  EXPECT_TRUE(Near(other.ToDense(), M.ToDense()));
}

TEST(BlockMat, AddAndTimesOverNestedStructuresMatchDense) {
  // Walks of blocks of equal sizes, of a larger block on either side, and
  // of a mixture of both.
  const block_mat twoTwo = TwoByTwoBlocks();
  // All six operands are 4 x 4 in total, with block sizes that nest in one another, so each of the
  // 36 ordered pairs is valid. A pair such as twoTwo and mixed absorbs two 1 x 1 blocks first and
  // then combines two equal blocks.
  const block_mat four = block_mat::FromDense(arma::mat{{1, 2, 0, 1}, {2, 5, 1, 0}, {0, 1, 3, 2}, {1, 0, 2, 4}});
  const block_mat mixed = block_mat::FromBlocks(
      {arma::mat(1, 1, arma::fill::value(7.0)), arma::mat(1, 1, arma::fill::ones), arma::mat{{2, 1}, {-1, 3}}});
  const block_mat constant = block_mat::FromSizes({2, 2}, 1.5);
  // As left operands, the three constant matrices reach each shortcut of the product: equal
  // blocks, a wide left block over smaller right ones, and small left blocks under a wide right
  // one.
  const block_mat constantWide = block_mat::FromSizes({4}, -0.5);
  const block_mat constantNarrow = block_mat::FromSizes({1, 1, 2}, 2.0);

  const block_mat* operands[] = {&twoTwo, &four, &mixed, &constant, &constantWide, &constantNarrow};
  for (const block_mat* M : operands) {
    for (const block_mat* N : operands) {
      const block_mat sum = M->Add(*N);
      // The flag must be clear even when both operands are constant. Adding constantWide to
      // constant gives 1.0 inside the 2 x 2 blocks and -0.5 outside, so the merged 4 x 4 block is
      // not constant.
      EXPECT_FALSE(sum.HasConstantBlocks());
      EXPECT_TRUE(Near(sum.ToDense(), M->ToDense() + N->ToDense()));
      const block_mat product = M->Times(*N);
      EXPECT_FALSE(product.HasConstantBlocks());
      EXPECT_TRUE(Near(product.ToDense(), M->ToDense() * N->ToDense()));
    }
  }
}

TEST(BlockMat, TimesOfSmallBlocksWithOneLargeBlockGivesOneBlock) {
  const block_mat M = TwoByTwoBlocks();
  const arma::mat large{{1, 2, 0, 1}, {2, 5, 1, 0}, {0, 1, 3, 2}, {1, 0, 2, 4}};
  const block_mat product = M.Times(block_mat::FromDense(large));
  // Two 2 x 2 blocks lie inside the 4 x 4 one, so the result takes the coarser structure. ASSERT
  // stops the test before Blocks()[0] is read from a list of another length.
  ASSERT_EQ(product.BlockCount(), 1u);
  EXPECT_TRUE(Near(product.Blocks()[0], M.ToDense() * large));
}

TEST(BlockMat, MismatchedStructuresAreRejected) {
  const block_mat three = block_mat::FromSizes({3}, 1.0);
  const block_mat twoTwo = block_mat::FromSizes({2, 2}, 1.0);
  const block_mat fourTwo = block_mat::FromSizes({4, 2}, 1.0);
  // Sizes 3 and {2, 2} overlap partially, from either side: the second 2 would end at row 4,
  // beyond the 3.
  EXPECT_THROW((void)three.Add(twoTwo), std::invalid_argument);
  EXPECT_THROW((void)twoTwo.Times(three), std::invalid_argument);
  // Here the first 4 rows nest properly and the fault shows up at the end, when the block of size
  // 2 has no partner.
  EXPECT_THROW((void)twoTwo.Times(fourTwo), std::invalid_argument);
  EXPECT_THROW((void)fourTwo.Add(twoTwo), std::invalid_argument);
}

TEST(BlockMat, DenseProductsAndSumMatchDense) {
  // S is 5 x 3, matching the five columns of each operand; its transpose serves for the product
  // from the other side, and S * S.t() supplies a 5 x 5 matrix for the sum.
  const arma::mat S{{1, -2, 0.5}, {0, 3, 1}, {2, 1, -1}, {4, 0, 2}, {-1, 1, 1}};
  const block_mat operands[] = {
      block_mat::FromSizes({2, 3}, 1.5),
      block_mat::FromSizes({1, 4}, -2.0),
      block_mat::FromBlocks({arma::mat{{2, 1}, {1, 3}}, arma::mat{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}}),
  };
  for (const block_mat& M : operands) {
    const arma::mat dense = M.ToDense();
    EXPECT_TRUE(Near(M.TimesDense(S), dense * S));
    EXPECT_TRUE(Near(M.DenseTimes(S.t()), S.t() * dense));
    const arma::mat square = S * S.t();
    EXPECT_TRUE(Near(M.PlusDense(square), square + dense));
  }
}

TEST(BlockMat, DenseOperandsOfTheWrongShapeAreRejected) {
  const block_mat M = block_mat::FromSizes({2, 3}, 1.0);
  // M is 5 x 5, so each call breaks one dimension. The contents of the dense matrices do not
  // matter because the shape is checked before any element is read.
  EXPECT_THROW((void)M.TimesDense(arma::mat(4, 2)), std::invalid_argument);
  EXPECT_THROW((void)M.DenseTimes(arma::mat(2, 4)), std::invalid_argument);
  EXPECT_THROW((void)M.PlusDense(arma::mat(5, 4)), std::invalid_argument);
}

TEST(BlockMat, CholeskyUpperFactorsEveryBlock) {
  // The blocks get 1.5 on the diagonal and 0.5 elsewhere, which is positive definite. Without the
  // added 1.0 they would be singular.
  block_mat V = block_mat::FromSizes({2, 3}, 0.5);
  V.AddToDiagonal(1.0);
  const block_mat U = V.CholeskyUpper();
  EXPECT_FALSE(U.HasConstantBlocks());
  const arma::mat dense = U.ToDense();
  // Clearing everything below the diagonal must change nothing, which proves the factor is upper
  // triangular; the next check alone would also accept other square roots.
  EXPECT_TRUE(Near(arma::trimatu(dense), dense));
  EXPECT_TRUE(Near(dense.t() * dense, V.ToDense()));
  // Hand-worked: chol((4, 2; 2, 5)) = (2, 1; 0, 2).
  const block_mat small = block_mat::FromDense(arma::mat{{4, 2}, {2, 5}}).CholeskyUpper();
  EXPECT_TRUE(Near(small.ToDense(), arma::mat{{2, 1}, {0, 2}}));
}

TEST(BlockMat, FailuresCarryTheLibraryTexts) {
  // The bad block comes second here and first in the singular case below, so neither position may
  // be overlooked. Its determinant is 1 - 4 = -3; the singular one has 4 - 4 = 0.
  const block_mat indefinite = block_mat::FromBlocks({arma::eye(2, 2), arma::mat{{1, 2}, {2, 1}}});
  EXPECT_EQ(RuntimeErrorText([&] { (void)indefinite.CholeskyUpper(); }), "chol(): failed to converge");
  const block_mat singular = block_mat::FromBlocks({arma::mat{{1, 2}, {2, 4}}, arma::eye(3, 3)});
  EXPECT_EQ(RuntimeErrorText([&] { (void)singular.Inverse(); }), "inv(): matrix appears to be singular");
  const block_mat zeroBlocks = block_mat::Uniform(2, 2, 0.0);
  EXPECT_EQ(RuntimeErrorText([&] { (void)zeroBlocks.Inverse(); }), "inv(): matrix appears to be singular");
}

TEST(BlockMat, OperandsAreLeftUnchanged) {
  const block_mat M = TwoByTwoBlocks();
  const arma::mat before = M.ToDense();
  (void)M.Inverse();
  (void)M.CholeskyUpper();
  (void)M.Times(M);
  (void)M.Add(M);
  (void)M.Scaled(4.0);
  // A tolerance of 0.0 demands exact equality, so even a rounding-sized change to M fails.
  EXPECT_TRUE(Near(M.ToDense(), before, 0.0));
}

/*
 * Checks that a new random term has its columns and stratum but no structure, no P and missing
 * estimates, and that a copy can be changed without touching its source.
 */
#include "analysis/mixed/OoRandomTerm.h"

#include "foundation/values/MissingValues.h"

#include <gtest/gtest.h>

TEST(OoRandomTerm, NewTermHasNoEstimateYet) {
  std::string name = "Group";
  const OoRandomTerm t(0, 4, 1, std::move(name));
  EXPECT_EQ(t.firstColumn, 0u);
  EXPECT_EQ(t.levelCount, 4u);
  EXPECT_EQ(t.stratum, 1);
  EXPECT_EQ(t.name, "Group");
  EXPECT_EQ(t.structure.Rows(), 0u);
  EXPECT_EQ(t.structure.BlockCount(), 0u);
  EXPECT_EQ(t.P.n_elem, 0u);
  EXPECT_TRUE(IsMissing(t.varianceComponent));
  EXPECT_TRUE(IsMissing(t.componentStdError));
}

TEST(OoRandomTerm, CopiesAreIndependent) {
  OoRandomTerm source(8, 1, 0, "Residual");
  // Eight 1 x 1 blocks of 1.0: the dense form is the 8 x 8 identity that the copy is compared with
  // below.
  source.structure = block_mat::Uniform(1, 8, 1.0);
  source.P = arma::mat(2, 2, arma::fill::eye);
  source.varianceComponent = 2.5;

  OoRandomTerm copy(source);
  copy.varianceComponent = 4.0;
  copy.P(0, 1) = 3.0;
  EXPECT_DOUBLE_EQ(source.varianceComponent, 2.5);
  EXPECT_DOUBLE_EQ(source.P(0, 1), 0.0);
  EXPECT_EQ(copy.structure.BlockCount(), 8u);
  EXPECT_TRUE(arma::approx_equal(copy.structure.ToDense(), arma::mat(8, 8, arma::fill::eye), "absdiff", 0.0));
  EXPECT_EQ(copy.name, "Residual");
}

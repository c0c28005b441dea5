// Prediction evaluator: quadratic forms of both matrix kinds, row mapping,
// scaling switches, conversion back to the plain standard error, loading.
#include "optimization/OoPredictionEvaluator.h"

#include "foundation/MissingValues.h"
#include "model/OoModelSpace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

OoPredictionEvaluator WithMatrix(const arma::mat& m, bool factorFlag, double errorVariance) {
  OoPredictionEvaluator e;
  e.SetCovariance(m, {}, {}, 0, factorFlag);
  e.errorVariance = errorVariance;
  e.UpdateVarianceScale();
  return e;
}

}  // namespace

TEST(OoPredictionEvaluatorTest, QuadraticFormsOfBothMatrixKinds) {
  // x'Mx with M = (X'X)^-1: (1, 2) gives 2 + 2 * 0.5 * 2 + 4 = 8.
  const OoPredictionEvaluator inverse = WithMatrix({{2.0, 0.5}, {0.5, 1.0}}, false, 4.0);
  EXPECT_DOUBLE_EQ(inverse.GetLeverage(OoFloatArray{1, 2}), 8.0);
  EXPECT_DOUBLE_EQ(inverse.GetStdError(OoFloatArray{1, 2}), std::sqrt(32.0));
  // |x'R^-1|^2: (1, 1) times [[1, 2], [0, 3]] is (1, 5), 26.
  const OoPredictionEvaluator factor = WithMatrix({{1.0, 2.0}, {0.0, 3.0}}, true, 1.0);
  EXPECT_DOUBLE_EQ(factor.GetLeverage(OoFloatArray{1, 1}), 26.0);
  EXPECT_EQ(factor.GetColumnCount(), 2);
  // Rows of another length cannot be used.
  EXPECT_TRUE(IsMissing(inverse.GetStdError(OoFloatArray{1, 2, 3})));
  EXPECT_TRUE(IsMissing(inverse.GetStdError(OoFloatArray{1})));
  // A negative form from rounding is reported as 0.
  const OoPredictionEvaluator negative = WithMatrix(-arma::eye(2, 2), false, 1.0);
  EXPECT_EQ(negative.GetStdError(OoFloatArray{1, 1}), 0.0);
}

TEST(OoPredictionEvaluatorTest, RowMappingWithSkipAndZeroLists) {
  OoPredictionEvaluator e;
  // Row position 1 is not in the fit; matrix column 1 (a block column) gets no value.
  e.SetCovariance(arma::diagmat(arma::vec{1.0, 100.0, 2.0}), {false, true, false}, {false, true, false}, 1, false);
  const OoFloatArray mapped = e.MapRow(OoFloatArray{3, 7, 5});
  ASSERT_EQ(mapped.size(), 3u);
  EXPECT_EQ(mapped[0], 3.0);
  EXPECT_EQ(mapped[1], 0.0);
  EXPECT_EQ(mapped[2], 5.0);
  EXPECT_DOUBLE_EQ(e.GetLeverage(OoFloatArray{3, 7, 5}), 9.0 + 50.0);
  EXPECT_EQ(e.GetLoaderFlag(), 1);
  // More usable positions than columns.
  EXPECT_TRUE(e.MapRow(OoFloatArray{1, 1, 1, 1, 1}).empty());
  EXPECT_TRUE(IsMissing(e.GetLeverage(OoFloatArray{1, 1, 1, 1, 1})));
}

TEST(OoPredictionEvaluatorTest, VarianceScaleAndSwitches) {
  OoPredictionEvaluator e = WithMatrix(arma::eye(2, 2), false, kMissingValue);
  e.returnVariance = true;
  e.fdsMode = true;
  e.extraFactor = 2.5;
  e.UpdateVarianceScale();
  EXPECT_EQ(e.GetVarianceScale(), 1.0);
  e.errorVariance = 4.0;
  e.UpdateVarianceScale();
  EXPECT_DOUBLE_EQ(e.GetVarianceScale(), 10.0);

  // Back to the plain standard error sqrt(error variance x q), q = 5 here.
  const OoFloatArray row{1, 2};
  for (bool variance : {false, true}) {
    e.returnVariance = variance;
    e.UpdateVarianceScale();
    EXPECT_DOUBLE_EQ(e.ToStandardError(e.GetStdError(row)), std::sqrt(20.0)) << variance;
  }
  e.plainStdError = true;
  EXPECT_DOUBLE_EQ(e.GetStdError(row), std::sqrt(20.0));

  const OoPredictionEvaluator copy(e);
  EXPECT_DOUBLE_EQ(copy.GetStdError(row), std::sqrt(20.0));
  EXPECT_EQ(copy.GetColumnCount(), 2);
}

TEST(OoPredictionEvaluatorTest, LoadMarksBlockColumnsAndRemovesGroupColumns) {
  // Columns: intercept, one block column, two terms, one group column.
  arma::mat m = arma::diagmat(arma::vec{1, 2, 3, 4, 5});
  OoModelMatrixShape shape;
  shape.interceptColumn = 0;
  shape.firstBlockColumn = 1;
  shape.blockColumnCount = 1;
  shape.firstModelColumn = 2;
  shape.modelColumnCount = 2;
  shape.firstGroupColumn = 4;
  shape.groupColumnCount = 1;
  std::vector<bool> skip(5, false);
  OoPredictionEvaluator e;
  e.Load(m, shape, skip, false);
  EXPECT_TRUE(skip.empty());
  EXPECT_EQ(e.GetColumnCount(), 4);
  EXPECT_EQ(e.GetZeroList(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(e.GetLoaderFlag(), 1);
  // A row of intercept and terms: 1 + 3 * 4 + 4 * 9.
  EXPECT_DOUBLE_EQ(e.GetLeverage(OoFloatArray{1, 2, 3}), 1 + 12 + 36);
}

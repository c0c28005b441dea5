// Prediction evaluator: quadratic forms of both matrix kinds, row mapping,
// scaling switches, conversion back to the plain standard error, loading.
#include "model/functions/OoPredictionEvaluator.h"

#include "analysis/mixed/MixedModelBinding.h"
#include "analysis/mixed/OoREMLData.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoModelSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

OoPredictionEvaluator WithMatrix(const arma::mat& m, bool factorFlag, double errorVariance) {
  OoPredictionEvaluator e;
  e.SetCovariance(m, {}, {}, 0, factorFlag);
  e.errorVariance = errorVariance;
  e.UpdateVarianceScale();
  return e;
}

// Mixed-model data of a fit with one fixed column over 12 runs: a random
// term and the residual with variance components 3 and 2, P = 2 and 4, and
// W = diag(0.05, 0.05). With Phi = 0.5 and the row (1): M_i = Phi P_i Phi /
// Phi = 0.5 P_i = 1 and 2, A1 = 0.05 x 1 + 0.05 x 4 = 0.25, df = 2 / A1 = 8.
std::shared_ptr<OoREMLData> MixedData() {
  auto data = std::make_shared<OoREMLData>();
  data->X = OoColumnIndexedMatrix(arma::mat(12, 1, arma::fill::ones));
  const double components[] = {3.0, 2.0};
  const double p[] = {2.0, 4.0};
  for (int i = 0; i < 2; ++i) {
    auto term = std::make_shared<OoRandomTerm>(i == 0 ? 0 : 12, i == 0 ? 4 : 1, i == 0 ? 1 : 0, "");
    term->varianceComponent = components[i];
    term->P = arma::mat(1, 1, arma::fill::value(p[i]));
    data->randomTerms.push_back(term);
  }
  data->informationInverse = 0.05 * arma::eye(2, 2);
  return data;
}

}  // namespace

TEST(OoPredictionEvaluatorTest, MainEffectsOfATwoByTwoFactorial) {
  // 2^2 main effects: X'X = 4 I, (X'X)^-1 = 0.25 I, R = 2 I, R^-1 = 0.5 I.
  // The row (1, 1, 1) has q = 3 x 0.25 = 0.75; with error variance 2 the
  // standard error is sqrt(1.5) = 1.2247449.
  struct Case {
    double diagonal;
    bool factorFlag;
  };
  for (const Case& c : {Case{0.25, false}, Case{0.5, true}}) {
    const OoPredictionEvaluator e = WithMatrix(c.diagonal * arma::eye(3, 3), c.factorFlag, 2.0);
    const OoFloatArray row{1, 1, 1};
    EXPECT_DOUBLE_EQ(e.GetLeverage(row), 0.75) << c.factorFlag;
    EXPECT_NEAR(e.GetStdError(row), 1.2247449, 1e-7) << c.factorFlag;
    EXPECT_TRUE(IsMissing(e.GetStdError(OoFloatArray{1, 1}))) << c.factorFlag;
    EXPECT_TRUE(arma::approx_equal(e.GetCovariance(), 0.25 * arma::eye(3, 3), "absdiff", 1e-15));
  }
}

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

  // A row that cannot be used stays missing whatever the scale and switches.
  for (bool plain : {false, true}) {
    for (bool variance : {false, true}) {
      e.plainStdError = plain;
      e.returnVariance = variance;
      e.UpdateVarianceScale();
      EXPECT_EQ(e.GetStdError(OoFloatArray{1, 2, 3}), kMissingValue) << plain << variance;
    }
  }
  e.plainStdError = true;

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

TEST(OoPredictionEvaluatorTest, DegreesOfFreedomOfABoundMixedModel) {
  OoPredictionEvaluator e = WithMatrix(arma::mat(1, 1, arma::fill::value(0.5)), false, 1.0);
  e.residualDf = 5.0;
  EXPECT_EQ(e.GetDegreesOfFreedom(OoFloatArray{1}), 5.0);

  auto data = MixedData();
  InstallMixedModelReaders();
  e.SetMixedModel(data);
  EXPECT_TRUE(e.mixedModelBound);
  EXPECT_DOUBLE_EQ(e.mixedModelVariance, 5.0);  // 3 + 2
  EXPECT_DOUBLE_EQ(e.GetSigma(), 5.0);
  EXPECT_DOUBLE_EQ(e.residualDf, 11.0);  // 12 runs, one fixed column
  EXPECT_NEAR(e.GetDegreesOfFreedom(OoFloatArray{1}), 8.0, 1e-12);
  // The same covariance as R^-1 = sqrt(0.5).
  OoPredictionEvaluator factor = WithMatrix(arma::mat(1, 1, arma::fill::value(std::sqrt(0.5))), true, 1.0);
  factor.SetMixedModel(data);
  EXPECT_NEAR(factor.GetDegreesOfFreedom(OoFloatArray{1}), 8.0, 1e-12);
  // A row that cannot be mapped.
  EXPECT_EQ(e.GetDegreesOfFreedom(OoFloatArray{1, 1}), 0.0);

  // Copies share the reference; once the data are gone the df are 0.
  const OoPredictionEvaluator copy(e);
  EXPECT_NEAR(copy.GetDegreesOfFreedom(OoFloatArray{1}), 8.0, 1e-12);
  data.reset();
  factor = OoPredictionEvaluator();
  EXPECT_EQ(e.GetDegreesOfFreedom(OoFloatArray{1}), 0.0);
  EXPECT_EQ(copy.GetDegreesOfFreedom(OoFloatArray{1}), 0.0);

  // Clearing only drops the flag: the stored df and the error variance rule again.
  e.ClearMixedModel();
  EXPECT_FALSE(e.mixedModelBound);
  EXPECT_EQ(e.GetDegreesOfFreedom(OoFloatArray{1}), 11.0);
  EXPECT_DOUBLE_EQ(e.GetSigma(), 1.0);
}

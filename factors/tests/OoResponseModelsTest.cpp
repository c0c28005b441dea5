// The computational and standard-error models of a response definition: created
// with it, bound to its own evaluator, deep-copied, used to compute run values.
#include "factors/OoResponse.h"

#include "factors/OoFactorInfo.h"
#include "foundation/MissingValues.h"
#include "model/OoCompModel.h"
#include "model/OoCompModelStdError.h"
#include "model/OoModelSpace.h"
#include "model/OoUserModel.h"
#include "optimization/OoPredictionEvaluator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

OoModelSpace TwoNumericFactors() { return OoModelSpace(std::vector<OoFactorInfo>{OoFactorInfo(), OoFactorInfo()}); }

}  // namespace

TEST(OoResponseModelsTest, CreatedWithTheDefinitionAndBoundToItsEvaluator) {
  const OoModelSpace space = TwoNumericFactors();
  const OoResponseInfo r(&space);
  ASSERT_NE(r.GetCompModel(), nullptr);
  ASSERT_NE(r.GetStdErrorModel(), nullptr);
  ASSERT_NE(r.GetEvaluator(), nullptr);
  EXPECT_EQ(r.GetStdErrorModel()->GetPredictionEvaluator(), r.GetEvaluator().get());
  EXPECT_EQ(r.GetCompModel()->GetModelSpace().GetFactorCount(), 2);
  EXPECT_EQ(r.GetStdErrorModel()->GetModelSpace().GetFactorCount(), 2);
  EXPECT_FALSE(r.GetCompModel()->IsValid());
}

TEST(OoResponseModelsTest, CopiesOwnTheirModelsAndEvaluator) {
  const OoModelSpace space = TwoNumericFactors();
  OoResponseInfo source(&space);
  source.GetCompModel()->SetModel(OoUserModel("Intercept A"));
  source.GetCompModel()->SetCoefficients(OoFloatArray{1, 2});
  source.GetEvaluator()->errorVariance = 4.0;

  OoResponseInfo copy(source);
  EXPECT_NE(copy.GetCompModel(), source.GetCompModel());
  EXPECT_NE(copy.GetEvaluator(), source.GetEvaluator());
  EXPECT_EQ(copy.GetStdErrorModel()->GetPredictionEvaluator(), copy.GetEvaluator().get());
  EXPECT_EQ(copy.GetEvaluator()->errorVariance, 4.0);
  EXPECT_DOUBLE_EQ(copy.GetCompModel()->Evaluate(OoFloatArray{1.0, 0.0}), 3.0);

  copy.GetCompModel()->SetExpression("100");
  EXPECT_DOUBLE_EQ(source.GetCompModel()->Evaluate(OoFloatArray{1.0, 0.0}), 3.0);
  copy.ResetModels();
  EXPECT_FALSE(copy.GetCompModel()->IsValid());
  EXPECT_TRUE(source.GetCompModel()->IsValid());

  // An equation response has no error mean square.
  copy.SetResponseType(kResponseEquation);
  EXPECT_TRUE(IsMissing(copy.GetEvaluator()->errorVariance));
  EXPECT_EQ(source.GetEvaluator()->errorVariance, 4.0);
}

TEST(OoResponseModelsTest, EvaluateRunUsesTheComputationalModel) {
  const OoModelSpace space = TwoNumericFactors();
  OoResponse r;
  r.BindModelSpace(&space);
  r.assign(3, 0.0);
  r.EvaluateRun(0, OoFloatArray{1.0, 1.0});
  EXPECT_TRUE(IsMissing(r[0]));  // no equation yet
  r.GetCompModel()->SetExpression("A + 10 * B");
  r.EvaluateRun(1, OoFloatArray{1.0, 2.0});
  EXPECT_DOUBLE_EQ(r[1], 21.0);
  EXPECT_THROW(r.EvaluateRun(3, OoFloatArray{1.0, 2.0}), std::out_of_range);
}

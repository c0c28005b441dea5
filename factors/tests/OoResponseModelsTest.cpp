// The computational and standard-error models of a response definition: created
// with it, bound to its own evaluator, deep-copied, used to compute run values.
#include "factors/response/OoResponse.h"

#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "optimization/OoResponseModel.h"
#include "optimization/OoResponseStdDevModel.h"
#include "xml/simulation/OoSimulation.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

OoModelSpace TwoNumericFactors() { return OoModelSpace(std::vector<OoFactorInfo>{OoFactorInfo(), OoFactorInfo()}); }

// With a range of -1 to 1 the actual and coded values coincide, so 10 + 2A at 1.0 is 12 on either
// scale.
OoModelSpace OneCodedFactor() {
  OoFactorInfo f;
  f.SetNumericRange(-1.0, 1.0);
  return OoModelSpace(std::vector<OoFactorInfo>{f});
}

// An equation simulation 10 + 2A over one numeric factor.
OoSimulation EquationSimulation() {
  OoSimulation s;
  s.SetFactorTypes({1}, OoSortableArray<int>{2});
  s.StoreEquationText("10 + 2A");
  // False is the setting that lets SetSimulation turn a response into an equation response; with
  // true it becomes a normal one.
  s.SetEquationMode(false);
  return s;
}

}  // namespace

TEST(OoResponseModelsTest, CreatedWithTheDefinitionAndBoundToItsEvaluator) {
  const OoModelSpace space = TwoNumericFactors();
  const OoResponseInfo r(&space);
  ASSERT_NE(r.GetCompModel(), nullptr);
  ASSERT_NE(r.GetStdErrorModel(), nullptr);
  ASSERT_NE(r.GetEvaluator(), nullptr);
  // The standard-error model refers to the definition's evaluator and has no separate one, so a
  // fit stored in the evaluator reaches it directly.
  EXPECT_EQ(r.GetStdErrorModel()->GetPredictionEvaluator(), r.GetEvaluator().get());
  EXPECT_EQ(r.GetCompModel()->GetModelSpace().GetFactorCount(), 2);
  EXPECT_EQ(r.GetStdErrorModel()->GetModelSpace().GetFactorCount(), 2);
  // A model space alone is not enough: the model becomes valid only with an expression, or with
  // terms and coefficients.
  EXPECT_FALSE(r.GetCompModel()->IsValid());
}

TEST(OoResponseModelsTest, CopiesOwnTheirModelsAndEvaluator) {
  const OoModelSpace space = TwoNumericFactors();
  OoResponseInfo source(&space);
  source.GetCompModel()->SetModel(OoUserModel("Intercept A"));
  // One coefficient per term, in term order: 1 for the intercept and 2 for A, so A = 1 gives 1 + 2
  // * 1 = 3.
  source.GetCompModel()->SetCoefficients(OoFloatArray{1, 2});
  source.GetEvaluator()->errorVariance = 4.0;

  OoResponseInfo copy(source);
  EXPECT_NE(copy.GetCompModel(), source.GetCompModel());
  EXPECT_NE(copy.GetEvaluator(), source.GetEvaluator());
  // Copying the evaluator is not enough. The copied standard-error model must also be bound to the
  // new one, or later fits of the source would change the copy's results.
  EXPECT_EQ(copy.GetStdErrorModel()->GetPredictionEvaluator(), copy.GetEvaluator().get());
  EXPECT_EQ(copy.GetEvaluator()->errorVariance, 4.0);
  EXPECT_DOUBLE_EQ(copy.GetCompModel()->Evaluate(OoFloatArray{1.0, 0.0}), 3.0);

  // Replaces the terms of the copy with a constant; a shared model would make the source return
  // 100 as well.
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
  // A default-constructed response gets its model space here, before the equation below refers to
  // the factors A and B.
  r.BindModelSpace(&space);
  r.assign(3, 0.0);
  r.EvaluateRun(0, OoFloatArray{1.0, 1.0});
  // Evaluating without a valid model overwrites the old 0.0 with a missing value and does not
  // throw.
  EXPECT_TRUE(IsMissing(r[0]));  // no equation yet
  r.GetCompModel()->SetExpression("A + 10 * B");
  r.EvaluateRun(1, OoFloatArray{1.0, 2.0});
  // A = 1 and B = 2 give 1 + 10 * 2 = 21.
  EXPECT_DOUBLE_EQ(r[1], 21.0);
  // The array holds runs 0 to 2. Run 3 throws and does not extend it.
  EXPECT_THROW(r.EvaluateRun(3, OoFloatArray{1.0, 2.0}), std::out_of_range);
}

TEST(OoResponseModelsTest, EveryModelFunctionIsCreatedAndWired) {
  const OoModelSpace space = OneCodedFactor();
  OoResponseInfo r(&space);
  ASSERT_NE(r.GetResponseModel(), nullptr);
  ASSERT_NE(r.GetStdDevModel(), nullptr);
  ASSERT_NE(r.GetIntervalLowModel(), nullptr);
  ASSERT_NE(r.GetIntervalHighModel(), nullptr);
  ASSERT_NE(r.GetPoeModel(), nullptr);
  ASSERT_NE(*r.GetCpkModelSlot(), nullptr);
  ASSERT_NE(r.GetSimulation(), nullptr);
  EXPECT_EQ(r.GetSimulation()->mName, "New Simulation");
  // The model functions exist from the start but count as ready only after ConnectModels.
  EXPECT_FALSE(r.IsResponseModelReady());
  // The wiring is compared by address: each function must refer to this definition's own models,
  // not to equal ones elsewhere.
  EXPECT_EQ(r.GetResponseModel()->GetFittedModel(), r.GetCompModel());
  EXPECT_EQ(r.GetStdDevModel()->GetFittedModel(), r.GetStdErrorModel());
  EXPECT_EQ(r.GetStdDevModel()->GetPoeModel(), r.GetPoeModel());
  EXPECT_EQ(r.GetIntervalLowModel()->GetEndSelector(), 0);
  EXPECT_EQ(r.GetIntervalHighModel()->GetEndSelector(), 1);
  EXPECT_EQ(r.GetPoeModel()->GetModelSpace().GetFactorCount(), 1);

  // The standard deviation reaches the response, standard-deviation and
  // propagation-of-error models as a variance.
  r.GetCompModel()->SetExpression("10 + 2 * A");
  // One call updates several models: 2.0 arrives as the variance 2 * 2 = 4, and the
  // standard-deviation model returns its root, 2.
  r.SetStdDev(2.0);
  EXPECT_DOUBLE_EQ(r.GetPoeModel()->GetResidualVariance(), 4.0);
  EXPECT_DOUBLE_EQ(r.GetStdDevModel()->GetVariance(), 4.0);
  EXPECT_DOUBLE_EQ(r.GetStdDevModel()->Evaluate(OoFloatArray{1.0}), 2.0);
  EXPECT_DOUBLE_EQ(r.GetResponseModel()->Evaluate(OoFloatArray{1.0}), 12.0);

  // Cpk from the rewired models: mean 12, sigma 2, limits 6 and 18.
  r.ConnectModels(true, true);
  EXPECT_TRUE(r.IsResponseModelReady());
  // The slot is a pointer to the holder of the model, hence two dereferences.
  OoCpkModel& cpk = **r.GetCpkModelSlot();
  cpk.SetSpecLimits(OoFloatRange(6.0, 18.0), 0);
  // The nearer limit decides: min(18 - 12, 12 - 6) / (3 * 2) = 1.
  EXPECT_DOUBLE_EQ(cpk.Evaluate(OoFloatArray{1.0}), 1.0);
}

TEST(OoResponseModelsTest, CopyRewiresItsOwnModelsAndKeepsReadiness) {
  const OoModelSpace space = OneCodedFactor();
  OoResponseInfo source(&space);
  source.GetCompModel()->SetExpression("10 + 2 * A");
  source.SetStdDev(2.0);
  source.ConnectModels(false, true);
  (*source.GetCpkModelSlot())->SetSpecLimits(OoFloatRange(6.0, 18.0), GetResponseScaleMode());

  OoResponseInfo copy(source);
  EXPECT_TRUE(copy.IsResponseModelReady());
  EXPECT_FALSE(copy.GetResponseModel()->GetBiasCorrection());
  EXPECT_NE(copy.GetResponseModel(), source.GetResponseModel());
  EXPECT_NE(copy.GetPoeModel(), source.GetPoeModel());
  EXPECT_EQ(copy.GetResponseModel()->GetFittedModel(), copy.GetCompModel());
  // The half-width model nested inside the interval model needs the same rewiring; it would
  // otherwise still point into the source.
  EXPECT_EQ(copy.GetIntervalLowModel()->GetHalfWidthMember().GetStdErrorModel(), copy.GetStdErrorModel());
  EXPECT_DOUBLE_EQ(copy.GetPoeModel()->GetResidualVariance(), 4.0);
  EXPECT_DOUBLE_EQ((*copy.GetCpkModelSlot())->GetSpecLimits(0).high, 18.0);
  // Combines the copied limits 6 and 18 with the mean 12 and sigma 2 of the copy's own models,
  // which gives 1 again.
  EXPECT_DOUBLE_EQ((*copy.GetCpkModelSlot())->Evaluate(OoFloatArray{1.0}), 1.0);

  // A source that was never fitted gives a copy that is not ready.
  const OoResponseInfo fresh(&space);
  EXPECT_FALSE(OoResponseInfo(fresh).IsResponseModelReady());
}

TEST(OoResponseModelsTest, EquationSimulationMakesAnEquationResponse) {
  const OoModelSpace space = OneCodedFactor();
  OoResponse r;
  r.BindModelSpace(&space);
  // Set first, so that the missing value found below can only come from SetSimulation.
  r.GetEvaluator()->errorVariance = 4.0;
  r.SetSimulation(EquationSimulation());
  EXPECT_EQ(r.type, kResponseEquation);
  EXPECT_TRUE(r.IsSimulated());
  EXPECT_TRUE(IsMissing(r.GetEvaluator()->errorVariance));
  r.assign(1, 0.0);
  r.EvaluateRun(0, OoFloatArray{0.5});
  // 10 + 2 * 0.5 = 11, computed from the simulation's equation with no expression set by hand.
  EXPECT_DOUBLE_EQ(r[0], 11.0);

  // The copy owns its own simulation.
  OoResponse copy(r);
  EXPECT_TRUE(copy.IsSimulated());
  EXPECT_NE(copy.GetSimulation(), r.GetSimulation());
  // Simulated responses keep their equation through ResetModels.
  copy.ResetModels();
  EXPECT_TRUE(copy.GetCompModel()->IsValid());

  // Puts a new default simulation in place and takes away the equation that came from the old one.
  r.ResetSimulation();
  EXPECT_FALSE(r.IsSimulated());
  EXPECT_EQ(r.GetSimulation()->mName, "New Simulation");
  EXPECT_FALSE(r.GetCompModel()->IsValid());

  OoSimulation simulate = EquationSimulation();
  simulate.SetEquationMode(true);
  // The copy was an equation response until here; storing a simulation in the other mode turns it
  // back into a normal one.
  copy.SetSimulation(simulate);
  EXPECT_EQ(copy.type, kResponseNormal);
  EXPECT_FALSE(copy.IsSimulated());
}

TEST(OoResponseModelsTest, ResetModelsAndEquationTypeDropPropagationOfError) {
  const OoModelSpace space = OneCodedFactor();
  OoResponseInfo r(&space);
  r.GetPoeModel()->SetFactorMask(OoSortableArray<bool>{true});
  EXPECT_EQ(r.GetPoeModel()->GetMaskedCount(), 1);
  r.ResetModels();
  EXPECT_EQ(r.GetPoeModel()->GetMaskedCount(), 0);
  // The mask is set again because ResetModels has just cleared it, and the change of type must
  // clear it by itself.
  r.GetPoeModel()->SetFactorMask(OoSortableArray<bool>{true});
  r.SetResponseType(kResponseEquation);
  EXPECT_EQ(r.GetPoeModel()->GetMaskedCount(), 0);
}

TEST(OoResponseModelsTest, CopyKeepsTheFittedVarianceOfItsStandardDeviationModel) {
  // A fit with residual variance 4 and no standard deviation of the
  // response's own: the standard deviation of a prediction is 2, in the copy
  // as in the source, and the copy's propagation-of-error model keeps the
  // source's residual variance.
  const OoModelSpace space = OneCodedFactor();
  OoResponseInfo source(&space);
  source.GetCompModel()->SetExpression("10 + 2 * A");
  source.GetEvaluator()->errorVariance = 4.0;
  // Follows the assignment of errorVariance, so that the scale is brought up to date before the
  // models are connected and evaluated.
  source.GetEvaluator()->UpdateVarianceScale();
  source.ConnectModels(true, true);
  // Deliberately not the fitted 4: a copy that took this variance from the evaluator would show 4
  // and fail below.
  source.GetPoeModel()->SetResidualVariance(9.0);
  ASSERT_DOUBLE_EQ(source.GetStdDevModel()->Evaluate(OoFloatArray{1.0}), 2.0);

  const OoResponseInfo copy(source);
  EXPECT_DOUBLE_EQ(copy.GetStdDevModel()->Evaluate(OoFloatArray{1.0}), 2.0);
  EXPECT_DOUBLE_EQ(copy.GetPoeModel()->GetResidualVariance(), 9.0);
  EXPECT_DOUBLE_EQ(copy.stdDev, source.stdDev);
}

TEST(OoResponseModelsTest, ModelFunctionsOutliveTheirDefinition) {
  // A caller keeps the interval model of a fitted response after the
  // definition is gone: mean 10 + 2A, standard error 1 (q = 0.25, error
  // variance 4), 10 df; the high end at A = 1 is 12 + t(0.05, 10).
  const OoModelSpace space = OneCodedFactor();
  std::shared_ptr<OoIntervalEndPointModel> high;
  {
    OoResponseInfo r(&space);
    r.GetCompModel()->SetExpression("10 + 2 * A");
    r.GetStdErrorModel()->SetModel(OoUserModel("Intercept"));
    OoPredictionEvaluator& fit = *r.GetEvaluator();
    // The standard-error model has the intercept as its only term, so a 1 by 1 matrix fits it and
    // q is 0.25 at any point. The standard error is sqrt(0.25 * 4) = 1.
    fit.SetCovariance(arma::mat(1, 1, arma::fill::value(0.25)), {}, {}, 0, false);
    fit.errorVariance = 4.0;
    fit.residualDf = 10.0;
    fit.UpdateVarianceScale();
    r.ConnectModels(true, true);
    // Only this shared pointer survives the block, so the interval model must itself keep alive
    // the mean model, the standard-error model and the evaluator it computes with.
    high = r.GetIntervalHighModel();
    high->SetAlpha(0.05);
  }
  // The number is the two-sided 5 percent point of Student's t with 10 degrees of freedom,
  // multiplied by the standard error of 1.
  EXPECT_NEAR(high->Evaluate(OoFloatArray{1.0}), 12.0 + 2.2281388519649, 1e-9);
}

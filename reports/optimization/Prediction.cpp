/*
 * Evaluates a response's model functions at one point and collects the results in a Prediction
 * whose values start out missing. The ordinary computation goes from mean and median through the
 * standard errors to the interval ends and stops early once standard errors cannot be had, leaving
 * the rest missing. The propagation-of-error computation takes that ordinary result as input,
 * because it rescales its standard error and follows its decision about the mean, so the ordinary
 * one must run first. Both configure an end-point model and hand it to the same routine for the
 * interval ends.
 */
#include "reports/optimization/Prediction.h"

#include "factors/response/OoResponseInfo.h"
#include "factors/response/OoTransform.h"
#include "model/functions/OoCompModelStdError.h"
#include "numerics/FitStatistics.h"
#include "optimization/OoCpkModel.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoIntervalHalfWidthModel.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"
#include "optimization/OoResponseStdDevModel.h"
#include "preferences/groups/OoMathPrefs.h"

#include <cmath>

namespace {

// A standard error this small against a present, non-zero mean is 0.
constexpr double kNegligibleRatio = 3e-12;

// Rounding noise is judged relative to the mean: against a mean of 1000, magnitudes below 3e-9
// become 0. A missing or zero mean gives no scale to compare with, so the value is then left
// alone.
void SnapNegligible(double& value, double mean) {
  if (IsMissing(value) || IsMissing(mean) || mean == 0.0) return;
  if (std::fabs(value / mean) < kNegligibleRatio) value = 0.0;
}

// Sets the math preference Use2ndOrderPOE for its lifetime and puts the
// saved value back when it ends, whichever way the computation leaves.
class SecondOrderPoeScope {
 public:
  // The old value is read in the initializer list, before the body overwrites the preference.
  explicit SecondOrderPoeScope(int value) : m_saved(GetMathPrefs().GetInt(OoMathPrefs::kUse2ndOrderPOE)) {
    GetMathPrefs().SetValue(OoMathPrefs::kUse2ndOrderPOE, OoValue(value));
    m_armed = true;
  }
  ~SecondOrderPoeScope() {
    if (m_armed) GetMathPrefs().SetValue(OoMathPrefs::kUse2ndOrderPOE, OoValue(m_saved));
  }
  // A copy would write the saved value back a second time, possibly in the middle of another
  // computation.
  SecondOrderPoeScope(const SecondOrderPoeScope&) = delete;
  SecondOrderPoeScope& operator=(const SecondOrderPoeScope&) = delete;

 private:
  int m_saved;
  bool m_armed = false;
};

// Simulated responses are refused even when they carry a valid standard error model.
bool StdErrorsAvailable(const OoResponseInfo& response) {
  const auto& se = response.GetStdErrorModel();
  return !response.IsSimulated() && se != nullptr && se->IsValid();
}

}  // namespace

// The result is never null; whatever could not be computed stays missing, so readers must test
// each value.
std::shared_ptr<Prediction> ComputePrediction(const OoResponseInfo& response, const OoFloatArray& point,
                                              const PredictionSetup& setup, bool cpk) {
  auto prediction = std::make_shared<Prediction>(setup);
  auto& v = prediction->values;
  // The mean, and the median (the plain back-transform).
  OoResponseModel mean(*response.GetResponseModel());
  mean.SetPropagatedError(false);
  OoResponseModel median(*response.GetResponseModel());
  median.SetPropagatedError(false);
  median.SetBiasCorrection(false);

  const int mode = GetResponseScaleMode();
  const bool original = mode == 1 && response.GetTransform().kind != kTransformNone;
  // The mean is withheld only when the scale mode is 1, the response is transformed and bias
  // correction is off in the model or the preferences. The median is still reported then.
  prediction->meanAvailable = !original || (mean.GetBiasCorrection() && UseTransformBiasCorrection()) ? 1 : 0;
  if (prediction->meanAvailable != 0) v[kPredictedMean] = mean.Evaluate(point);
  v[kPredictedMedian] = median.Evaluate(point);
  // From here on the standard error model is dereferenced without further checks.
  if (!StdErrorsAvailable(response)) return prediction;

  const OoCompModelStdError& se = *response.GetStdErrorModel();
  const double u = se.Evaluate(point);
  v[kStdErrorMean] = IsMissing(u) ? kMissingValue : se.RescaleByEvaluator(u);
  // When the mean was withheld it is missing, and this leaves the standard error unchanged.
  SnapNegligible(v[kStdErrorMean], v[kPredictedMean]);
  if (IsMissing(v[kStdErrorMean])) return prediction;

  OoResponseStdDevModel stdDev(*response.GetStdDevModel());
  stdDev.SetPropagatedError(false);
  v[kPredictedStdDev] = stdDev.Evaluate(point);
  v[kResidualVariance] = se.GetSigma();

  OoIntervalEndPointModel ends(*response.GetIntervalLowModel());
  ends.SetBiasCorrection(true);
  ends.SetPropagatedError(true);
  ends.SetPrediction(mean);
  ends.SetPropagatedError(false);
  // Level, proportion and n have to be set before ComputeIntervalEnds, which only switches side,
  // end and interval kind.
  ends.SetAlpha(setup.alpha);
  ends.SetToleranceProportion(setup.toleranceProportion);
  ends.SetSampleCount(setup.n);

  v[kStdErrorPrediction] = RootMeanSquare(v[kStdErrorMean], v[kResidualVariance], setup.n);
  SnapNegligible(v[kStdErrorPrediction], v[kPredictedMean]);
  ComputeIntervalEnds(*prediction, ends, point);

  if (cpk && response.cpkModel != nullptr) {
    OoCpkModel capability(*response.cpkModel);
    capability.SetPropagatedError(false);
    v[kPredictedCpk] = capability.Evaluate(point);
  }
  return prediction;
}

// When skip is set or the response has no valid model for it, the row comes back flagged as
// propagation of error with all values missing.
std::shared_ptr<Prediction> ComputePoePrediction(const OoResponseInfo& response, bool skip, const OoFloatArray& point,
                                                 const Prediction& ordinary, const PredictionSetup& setup, bool cpk) {
  // Declared first so that the setup's choice is in force for every Evaluate below.
  const SecondOrderPoeScope secondOrder(setup.secondOrder);
  auto prediction = std::make_shared<Prediction>(setup);
  prediction->isPoe = 1;
  prediction->meanAvailable = ordinary.meanAvailable;
  const auto& poe = response.GetPoeModel();
  if (poe == nullptr || !poe->IsValid() || skip) return prediction;
  auto& v = prediction->values;

  OoResponseModel mean(*response.GetResponseModel());
  mean.SetPropagatedError(true);
  OoIntervalEndPointModel ends(*response.GetIntervalLowModel());
  ends.SetPrediction(mean);
  ends.SetPropagatedError(true);
  ends.SetAlpha(setup.alpha);
  ends.SetToleranceProportion(setup.toleranceProportion);
  ends.SetSampleCount(setup.n);
  OoResponseModel median(*response.GetResponseModel());
  // A true skip has already returned, so this switches bias correction off, and the next test
  // comes down to the end-point model's flag and the preference.
  median.SetBiasCorrection(skip);
  // This flag gates the median here; the interval ends are computed whatever it says.
  prediction->poeAvailable = ends.GetPropagatedError() != skip && UsePoeAdjustment() ? 1 : 0;

  v[kPredictedStdDev] = poe->Evaluate(point);
  // A missing deviation gives a missing variance, which in turn makes the standard error of the
  // mean missing.
  const double variance = IsMissing(v[kPredictedStdDev]) ? kMissingValue : v[kPredictedStdDev] * v[kPredictedStdDev];
  if (prediction->meanAvailable != 0) v[kPredictedMean] = mean.Evaluate(point);
  if (prediction->poeAvailable != 0) v[kPredictedMedian] = median.Evaluate(point);

  // The standard error of the mean carried from the residual variance to the
  // transmitted one.
  const double s = ordinary.values[kStdErrorMean];
  const double e = ordinary.values[kResidualVariance];
  const auto& se = response.GetStdErrorModel();
  if (IsMissing(variance)) {
    v[kStdErrorMean] = kMissingValue;
  } else if (!IsMissing(s) && s > 0.0) {
    // With s = 2, e = 4 and a transmitted variance of 9 the result is sqrt(4 / 4 * 9) = 3. The
    // test on e keeps a zero residual variance out of the division.
    v[kStdErrorMean] = !IsMissing(e) && e > 0.0 ? std::sqrt(s * s / e * variance) : kMissingValue;
  } else if (se != nullptr) {
    // Without a positive ordinary standard error there is nothing to rescale, so it is built from
    // the leverage: 0.25 with a deviation of 3 gives 0.5 * 3 = 1.5. A negative leverage would have
    // no real root and yields missing.
    const double leverage = se->GetLeverage(point);
    v[kStdErrorMean] =
        !IsMissing(leverage) && leverage >= 0.0 ? std::sqrt(leverage) * v[kPredictedStdDev] : kMissingValue;
  }
  v[kStdErrorPrediction] = RootMeanSquare(v[kStdErrorMean], variance, setup.n);
  ComputeIntervalEnds(*prediction, ends, point);

  if (cpk && response.cpkModel != nullptr) {
    OoCpkModel capability(*response.cpkModel);
    capability.SetPropagatedError(true);
    v[kPredictedCpk] = capability.Evaluate(point);
  }
  return prediction;
}

// Changes the caller's model: its side flag, end selector and interval kind are left at the last
// combination evaluated.
void ComputeIntervalEnds(Prediction& prediction, OoIntervalEndPointModel& model, const OoFloatArray& point) {
  auto& v = prediction.values;
  // Evaluates with whatever end selector and side flag are current, so both must be set before it
  // is called.
  const auto end = [&](int kind) {
    model.SetIntervalKind(kind);
    return model.Evaluate(point);
  };
  const auto lowEnds = [&] {
    model.SetEndSelector(0);
    v[kConfidenceLow] = end(kIntervalConfidence);
    v[kToleranceLow] = end(kIntervalTolerance);
    v[kPredictionLow] = end(kIntervalPrediction);
  };
  const auto highEnds = [&] {
    model.SetEndSelector(1);
    v[kConfidenceHigh] = end(kIntervalConfidence);
    v[kToleranceHigh] = end(kIntervalTolerance);
    v[kPredictionHigh] = end(kIntervalPrediction);
  };
  // The side flag is 1 for a single bound and 2 for both, and is set before any end is evaluated.
  switch (prediction.setup.side) {
    case kPredictionLowerOnly:
      model.SetSideFlag(1);
      lowEnds();
      break;
    case kPredictionUpperOnly:
      model.SetSideFlag(1);
      highEnds();
      break;
    default:
      model.SetSideFlag(2);
      lowEnds();
      highEnds();
      break;
  }
}

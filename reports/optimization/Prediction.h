#pragma once
// Prediction: what a point prediction reports for one response at one point
// (mean, median, spreads, standard errors, interval ends, Cpk), computed from
// the response's model functions, for the ordinary fit or with propagation of
// error. Computed afresh for every report row; nothing is cached.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "reports/optimization/PredictionSetup.h"

#include <array>
#include <cstdint>
#include <memory>

class OoIntervalEndPointModel;
class OoResponseInfo;

// Positions of the values of a prediction.
enum EPredictionValue : int {
  kPredictedMean = 0,     // bias-corrected where the response model corrects
  kPredictedMedian = 1,   // back-transformed without bias correction
  kResidualVariance = 2,  // the fit's error variance
  kPredictedStdDev = 3,
  kStdErrorMean = 4,  // "SE Mean"
  kConfidenceLow = 5,
  kConfidenceHigh = 6,
  kStdErrorPrediction = 7,  // "SE Pred"
  kPredictionLow = 8,
  kPredictionHigh = 9,
  kToleranceLow = 10,
  kToleranceHigh = 11,
  kPredictedCpk = 12,
  kPredictionValueCount = 13
};

struct Prediction {
  // Every value missing, every flag clear, the setup copied.
  explicit Prediction(const PredictionSetup& predictionSetup) : setup(predictionSetup) { values.fill(kMissingValue); }

  std::array<double, kPredictionValueCount> values;
  // Computed with propagation of error.
  std::uint8_t isPoe = 0;
  // The propagation-of-error median and intervals are available.
  std::uint8_t poeAvailable = 0;
  // The mean (value 0) is available.
  std::uint8_t meanAvailable = 0;
  PredictionSetup setup;
};

// The ordinary prediction of the response at the point (one value per factor,
// in the units the response's models take); cpk asks for the Cpk too.
std::shared_ptr<Prediction> ComputePrediction(const OoResponseInfo& response, const OoFloatArray& point,
                                              const PredictionSetup& setup, bool cpk);
// The propagation-of-error row of the same response and point; ordinary is
// what ComputePrediction gave there. The math preference Use2ndOrderPOE
// follows the setup for the duration and is restored on every way out.
std::shared_ptr<Prediction> ComputePoePrediction(const OoResponseInfo& response, bool skip, const OoFloatArray& point,
                                                 const Prediction& ordinary, const PredictionSetup& setup, bool cpk);
// The confidence, prediction and tolerance ends (values 5, 6, 8 to 11) from a
// configured end-point model, by the setup's side; the ends a side does not
// show stay missing.
void ComputeIntervalEnds(Prediction& prediction, OoIntervalEndPointModel& model, const OoFloatArray& point);

// Factors in [first, last) (shared factor pointers) held constant or fixed.
template <class It>
int CountHiddenFactors(It first, It last) {
  int count = 0;
  for (; first != last; ++first) count += (*first)->IsHeldConstant() ? 1 : 0;
  return count;
}

// Mixture components in [first, last); without all those held constant or
// fixed are passed over.
template <class It>
int CountComponentFactors(It first, It last, bool all) {
  int count = 0;
  for (; first != last; ++first) count += (*first)->IsMixture() && (all || !(*first)->IsHeldConstant()) ? 1 : 0;
  return count;
}

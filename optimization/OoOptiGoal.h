#pragma once
// OoOptiGoal: what the user asks of one optimization variable (a factor, a
// response, the propagation of error or the standard error of a response):
// the goal kind, the limits of the desirability ramp, its weights, the
// importance, the target, the Cpk limits, the interval options, the overlay
// limits and a few values only the views and reports read.
//
// A plain value record: copying copies every field, the text included.
// OoOptiDisplayRecord is what a criterion hands to the criteria grid and the
// reports: its goal in display units with the texts that go with it.
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

// Goal kinds; goals and design files hold them as plain int32.
enum EGoalKind : std::int32_t {
  kGoalNone = 0,
  kGoalMaximize = 1,
  kGoalMinimize = 2,
  kGoalTarget = 3,
  kGoalInRange = 4,
  kGoalEqualTo = 5,
  kGoalCpk = 6,
};

// Dialog choices that show an interval type.
inline constexpr std::int32_t kIntervalControlConfidence = 1229;
inline constexpr std::int32_t kIntervalControlPrediction = 1230;
inline constexpr std::int32_t kIntervalControlTolerance = 1097;

class OoOptiGoal {
 public:
  // The defaults below and an empty text.
  OoOptiGoal();

  // Every field back to its default except the text and the out-of-range
  // penalty; alpha and the tolerance proportion come from the math
  // preferences as they are now.
  void SetDefaults();

  // ---------------------------------------------------------------- fields
  void SetRestrictDiscrete(bool on) { restrictDiscrete = on; }
  bool GetRestrictDiscrete() const { return restrictDiscrete; }
  void SetKind(int value) { kind = value; }
  int GetKind() const { return kind; }
  void SetImportance(int value) { importance = value; }
  int GetImportance() const { return importance; }
  void SetNumeric(int value) { numeric = value; }
  int IsNumeric() const { return numeric; }
  void SetLimits(double lower, double upper) {
    limits.low = lower;
    limits.high = upper;
  }
  void SetLimitPair(const OoFloatRange& pair) { limits = pair; }
  const OoFloatRange& GetLimits() const { return limits; }
  OoFloatRange* GetDataRange() { return &dataRange; }
  const OoFloatRange& DataRange() const { return dataRange; }
  void SetDataRange(const OoFloatRange& pair) { dataRange = pair; }
  void SetDataRangeValues(double low, double high) { dataRange = OoFloatRange(low, high); }
  const OoFloatRange& GetCpkRange() const { return cpkRange; }
  void SetCpkRange(double low, double high) { cpkRange = OoFloatRange(low, high); }
  void SetCpkPair(double low, double high) { cpkLimits = OoFloatRange(low, high); }
  OoFloatRange* GetCpkLimits() { return &cpkLimits; }
  const OoFloatRange& CpkLimits() const { return cpkLimits; }
  const OoFloatRange& GetOverlayLimits() const { return overlay; }
  void SetOverlayLimits(double low, double high) { overlay = OoFloatRange(low, high); }
  void SetOverlayLimitPair(const OoFloatRange& pair) { overlay = pair; }
  double* GetOverlayHighPtr() { return &overlay.high; }
  const std::pair<double, double>& GetWeights() const { return weights; }
  void SetWeights(double lower, double upper) { weights = {lower, upper}; }
  void SetWeightPair(const std::pair<double, double>& pair) { weights = pair; }
  void SetLowerWeight(double w) { weights.first = w; }
  void SetUpperWeight(double w) { weights.second = w; }
  int GetCoding() const { return coding; }
  void SetCoding(int value) { coding = value; }
  int UsesOriginalScale() const { return originalScale; }
  void SetScale(int value) { originalScale = value; }
  int GetIntervalType() const { return intervalType; }
  // Also sets the interval control id: 1 -> 1229, 2 -> 1230, 3 -> 1097, else 0.
  void SetIntervalType(int type);
  std::int32_t* GetIntervalControlId() { return &intervalControlId; }
  void SetIntervalFlag(int value) { useInterval = value; }
  // "Use interval" is set and the goal is not a Cpk goal.
  bool UsesInterval() const { return useInterval != 0 && kind != kGoalCpk; }
  int GetIntervalFlag() const { return useInterval; }
  int GetSecondIntervalFlag() const { return showInterval; }
  void SetSecondIntervalFlag(int value) { showInterval = value; }
  std::int32_t* GetSecondIntervalFlagPtr() { return &showInterval; }
  double GetAlpha() const { return intervalParams.first; }
  void SetAlpha(double value) { intervalParams.first = value; }
  double GetToleranceProportion() const { return intervalParams.second; }
  void SetToleranceProportion(double value) { intervalParams.second = value; }
  std::pair<double, double>* GetIntervalParams() { return &intervalParams; }
  double GetPenalty() const { return penalty; }
  // A numeric goal stores x as its target value; a categoric goal stores x
  // truncated toward zero as its target level.
  void SetTargetValue(double x);
  double GetTargetValue() const { return targetValue; }
  double* GetTargetValuePtr() { return &targetValue; }
  std::int32_t* GetLevelIndexPtr() { return &targetLevel; }
  int GetTargetLevel() const { return targetLevel; }
  int GetHideOnReport() const { return hideOnReport; }
  void SetHideOnReport(int value) { hideOnReport = value; }
  const std::string& GetText() const { return text; }
  void SetText(const std::string& value) { text = value; }
  double* GetCpkHighPtr() { return &cpkLimits.high; }
  double* GetUpperWeightPtr() { return &weights.second; }

  // The value the goal aims at: the upper limit (maximize), the lower limit
  // (minimize), the Cpk limit high (Cpk), else the target value, or the
  // target level of a categoric goal.
  double GetGoalValue() const;
  // " none ", " maximize ", " is target = 3", ...; every text starts with a blank.
  std::string GetGoalText(const OoFormat& format) const;
  // Field by field in a fixed order; doubles exactly. Restrict to discrete,
  // hide on report, the control id and the penalty take no part; the
  // interval settings count only when either goal shows or uses an interval.
  bool Equals(const OoOptiGoal& other) const;

  // The desirability in [0, 1] of a value x (is a factor, is a mixture
  // component; a and b the distances to the interval ends of an interval
  // goal, c a Cpk value; missing when not used). Writes the out-of-range
  // penalty.
  double ComputeDesirability(double x, bool isFactor, bool isMixture, double a, double b, double c);

 private:
  bool restrictDiscrete = false;
  std::int32_t kind = kGoalNone;
  std::int32_t importance = 2;
  std::int32_t numeric = 1;
  OoFloatRange limits{kMissingValue, kMissingValue};
  OoFloatRange dataRange{kMissingValue, kMissingValue};
  OoFloatRange cpkRange{0.0, 1.5};
  OoFloatRange cpkLimits{0.0, 1.5};
  OoFloatRange overlay{kMissingValue, kMissingValue};
  std::pair<double, double> weights{1.0, 1.0};
  std::int32_t coding = 1;
  std::int32_t originalScale = 0;
  std::int32_t intervalType = 0;
  std::int32_t intervalControlId = kIntervalControlConfidence;
  std::int32_t useInterval = 0;
  std::int32_t showInterval = 0;
  std::pair<double, double> intervalParams{0.05, 0.99};
  double penalty = 0.0;
  double targetValue = kMissingValue;
  std::int32_t hideOnReport = 0;
  std::int32_t targetLevel = 0;
  std::string text;
};

// The goal kind labels of the criteria views: 0 "none" ... 6 "Cpk".
std::unique_ptr<std::map<int, std::string>> BuildGoalKindNames();

// What a criterion hands to the criteria grid, the reports and the overlay graph.
struct OoOptiDisplayRecord {
  OoOptiGoal goal;
  std::string name;
  std::string label;
  std::string units;
  OoFormat format = OoFormat::General();
  OoTransform transform;
  std::int32_t criterionKind = 0;
  OoFloatRange factorRange{0.0, 0.0};
  std::int32_t validationMessage = 0;

  std::string GetGoalText() const { return goal.GetGoalText(format); }
  // Whether the goal value, the limits and the overlay limits lie in the
  // domain of the transformation (on the original scale) or of its inverse
  // (on the transformed scale); otherwise false with the transformation's
  // name in message.
  bool CheckTransformDomain(std::string& message) const;
};

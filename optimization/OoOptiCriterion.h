#pragma once
// OoOptiCriterion: one variable of the multi-response optimization with its
// goal: a factor (kind 0), a response's prediction (1), the propagation of
// error of a response (2) or the standard error of a response's prediction
// (3). It evaluates its variable through a model function, turns the value
// into a desirability by its goal, and converts its goal between the units
// the user sees (the display goal) and the units it is evaluated in (the
// working goal).
//
// A criterion owns its model and its two interval end-point models (a copy
// clones them) and shares its response and factor definitions.
#include "factors/filters/OoFn.h"
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoOptiGoal.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class OoDesign;
class OoFactorInfo;
class OoResponseInfo;
class OoCompModel;
class OoIntervalEndPointModel;

// Criterion kinds. 4 "Interval" and 5 "User" are names of the design file's
// vocabulary; look-ups of a response's criterion accept 4 as well as 1.
// Criteria and design files hold the kind as a plain int32.
enum ECriterionKind : std::int32_t {
  kCriterionFactor = 0,
  kCriterionResponse = 1,
  kCriterionPoe = 2,
  kCriterionStdError = 3,
  kCriterionInterval = 4,
};

class OoOptiCriterion {
 public:
  // Default goals, kind 0, index 0, included, no model, new end-point models.
  OoOptiCriterion();
  OoOptiCriterion(const OoOptiCriterion& other);
  OoOptiCriterion& operator=(const OoOptiCriterion& other);
  // What a copy takes, the model and end-point models themselves instead of
  // copies (other keeps none); the intervals-offered flag stays as a copy
  // leaves it. A vector of criteria grows and fills by these.
  OoOptiCriterion(OoOptiCriterion&& other) noexcept;
  OoOptiCriterion& operator=(OoOptiCriterion&& other) noexcept;
  ~OoOptiCriterion();

  // Releases the response, factor and model; included set, every other flag
  // clear; new one-sided end-point models for the low (0) and high (1) end,
  // made on first use.
  void Reset();
  // Copies index, kind, factor type, the flags (not the intervals-offered
  // one), both pointers and both goals; the model is cloned and the
  // end-point models copied.
  void Assign(const OoOptiCriterion& other);
  // Assign by moving: other's model and end-point models are taken (new
  // end-point models where other has none).
  void Take(OoOptiCriterion& other) noexcept;

  // ---------------------------------------------------------------- accessors
  int GetKind() const { return kind; }
  void SetKind(int value) { kind = value; }
  int GetIndex() const { return index; }
  void SetIndex(int value) { index = value; }
  int GetFactorType() const { return factorType; }
  const OoOptiGoal& GetGoal() const { return goal; }
  OoOptiGoal& GetGoal() { return goal; }
  const OoOptiGoal& GetDisplayGoal() const { return displayGoal; }
  OoOptiGoal& GetDisplayGoal() { return displayGoal; }
  const std::shared_ptr<OoResponseInfo>& GetResponse() const { return response; }
  const std::shared_ptr<OoFactorInfo>& GetFactor() const { return factor; }
  // A factor criterion's model is made on first use (most loads never use
  // it), over the design it was set up for.
  OoFn* GetModel() const { return modelDesign.load(std::memory_order_acquire) ? MakeFactorModel() : model.get(); }
  void SetModel(std::unique_ptr<OoFn> value) {
    model = std::move(value);
    modelDesign.store(nullptr, std::memory_order_release);
  }
  // Whether the criterion has a model, made or still to be made.
  bool HasModel() const { return model != nullptr || modelDesign.load(std::memory_order_acquire) != nullptr; }
  // The factor model is made again, on first use, over this design and the
  // criterion's factor and index as they are then.
  void RemakeFactorModel(const OoDesign& design);
  // The end-point models; new one-sided ones are made on first use (a load
  // makes dozens of criteria and reads the end-point models of none).
  const std::shared_ptr<OoIntervalEndPointModel>& GetLowModel() const {
    if (endModelsPending.load(std::memory_order_acquire)) MakeEndModels();
    return lowModel;
  }
  const std::shared_ptr<OoIntervalEndPointModel>& GetHighModel() const {
    if (endModelsPending.load(std::memory_order_acquire)) MakeEndModels();
    return highModel;
  }
  // The transformation of the criterion's model (none without a model).
  OoTransform GetTransformKind() const;
  bool IsModelValid() const {
    const OoFn* fn = GetModel();
    return fn && fn->IsValid();
  }
  bool UsesIntervalNotTarget() const { return goal.UsesInterval() && goal.GetKind() != kGoalTarget; }
  OoFloatRange GetLimits() const { return goal.GetLimits(); }
  double GetPenalty() const { return goal.GetPenalty(); }
  double GetOverlayLow() const { return goal.GetOverlayLimits().low; }
  double GetOverlayHigh() const { return goal.GetOverlayLimits().high; }
  // The working goal's overlay high, for a control that edits it in place.
  double* GetOverlayHighPtr() { return goal.GetOverlayHighPtr(); }

  // Flags.
  bool notInModel = false;
  bool included = true;
  bool discreteNumeric = false;
  bool storedNotInModel = false;
  bool curvatureAdjusted = false;
  bool intervalsOffered = false;

  // ---------------------------------------------------------------- names
  // The response's name (kinds 1 to 3) or the factor's name (kind 0); empty
  // without a source.
  std::string GetSourceName() const;
  // Factor: "A: name"; otherwise the source name.
  std::string GetFactorLabel() const;
  // Kind 1: the name with the model's transformation (without it on the
  // original scale unless flag); 2 "POE(f(name))"; 3 "StdErr(f(name))";
  // 0 the factor label.
  std::string GetName(bool flag) const;

  // ---------------------------------------------------------------- evaluation
  // The criterion's value at a point (factor values in working units). A
  // response criterion evaluates on its working goal's scale, a POE
  // criterion on the transformed scale; the scale mode is restored.
  double GetModelValue(const OoFloatArray& point) const;
  // The desirability at the point; writes the working goal's penalty.
  double GetDesirability(const OoFloatArray& point, bool withIntervals);

  // ---------------------------------------------------------------- goals
  // Converts the source goal into the destination goal's units (coding or
  // scale): see the criterion kinds in the source.
  void ConvertGoal(OoOptiGoal& destination, const OoOptiGoal& source) const;
  // A goal in display units: it becomes the display goal and, converted,
  // the working goal. A response criterion also gives the response's Cpk
  // model the goal's limits.
  void SetGoal(const OoOptiGoal& source);
  // Fits the working goal to a new range of its variable.
  void FitGoalToRange(const OoFloatRange& range, const OoFactorInfo* rangeFactor);
  // A working value in display units, and as text in the display format.
  double ToDisplayUnits(double x) const;
  std::string FormatDisplayValue(double x) const;
  // Fills the record the criteria editors and reports show; for a factor
  // criterion returns the goal value in display units, otherwise 0.
  double FillDisplayRecord(OoOptiDisplayRecord& record) const;
  // Switches the display goal to a scale; returns the previous one.
  int SetScale(int scale);
  // The goal reset for the response's data range: model transformation
  // none, both goals default, display scale the current scale mode, range
  // as data range and limits.
  void ResetResponseGoal(const OoFloatRange& range);
  // The display goal follows a new transformation T of the response (data
  // values' range R); the working goal becomes a copy of it.
  void ApplyTransformChange(const OoTransform& transform, const OoFloatRange& range);
  // The data range of a response criterion whose response has no fit: both
  // goals take it, their limits at the old range's ends moving with it.
  void SetResponseDataRange(const OoFloatRange& range);

  // ---------------------------------------------------------------- models
  // A factor criterion of the design's factor.
  void SetFactorModel(const std::shared_ptr<OoFactorInfo>& source, int factorIndex, const OoFloatRange& range,
                      const OoDesign& design);
  // A response criterion: the response's fitted model and its observed range.
  // A goal already fitted to the data keeps what the user set when the range
  // moves (a corrected value); limits still at the old range's ends move
  // with them. A goal new to the data is reset when its limits miss them.
  void SetResponseModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& range);
  // A POE criterion: the response's propagation-of-error model and its range.
  void SetPoeModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& range);
  // A standard-error criterion: the response's standard-error model.
  void SetStdErrorModel(const std::shared_ptr<OoResponseInfo>& source, const OoFloatRange& range);

 private:
  // The goal set-up shared by the POE and standard-error models.
  void ApplyModelRange(const OoFloatRange& range, bool responseKind);
  // What Assign and Take both copy: index, kind, factor type and the flags
  // (not the intervals-offered one).
  void AssignFlags(const OoOptiCriterion& other) noexcept;
  // Makes the factor model still to be made.
  OoFn* MakeFactorModel() const;
  // Makes the new end-point models still to be made.
  void MakeEndModels() const;
  // New end-point models are to be made on first use (Reset's), in place of
  // lowModel and highModel.
  void SetEndModelsPending();

  OoOptiGoal goal;
  OoOptiGoal displayGoal;
  std::int32_t kind = kCriterionFactor;
  std::int32_t factorType = 0;
  std::shared_ptr<OoResponseInfo> response;
  std::shared_ptr<OoFactorInfo> factor;
  mutable std::unique_ptr<OoFn> model;
  // The design a factor model still to be made is made over; none once made.
  mutable std::atomic<const OoDesign*> modelDesign{nullptr};
  std::int32_t index = 0;
  mutable std::shared_ptr<OoIntervalEndPointModel> lowModel;
  mutable std::shared_ptr<OoIntervalEndPointModel> highModel;
  mutable std::atomic<bool> endModelsPending{false};
};

// The model of a factor criterion: the factor's value in working units, or
// the level index of a categoric factor, as a computed model over the
// design's model space.
void BuildFactorModel(const OoDesign& design, const OoFactorInfo& factor, int factorIndex, OoCompModel& model);

// Gives an interval end-point model the goal's interval kind, significance
// level and tolerance proportion.
void ApplyGoalInterval(OoIntervalEndPointModel& model, const OoOptiGoal& goal);

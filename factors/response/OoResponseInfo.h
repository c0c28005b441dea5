#pragma once
// OoResponseInfo: the definition of one response of a design: what is
// measured, how it is transformed before analysis, the model it is analysed
// with, the model functions a fit leaves behind (prediction, standard
// deviation, interval ends, equation, standard error, propagation of error,
// Cpk), the automatic selection settings, the power inputs, an optional
// simulation that computes its values from an equation, and the runs left out
// of its analysis. OoResponse (OoResponse.h) adds the run values.
//
// OoResponseFilter is the display filter of a response's values.
//
// The definition owns its selection settings, transformation, both models and
// traits (a copy never shares them) and holds the eight model functions and
// the simulation by shared pointer (graphs and optimization keep the
// functions alive while they evaluate them). The model functions, the
// prediction evaluator, the analysis traits and the simulation live in higher
// subsystems and are only forward-declared here. The evaluator, the eight
// model functions and the simulation are always present (the functions wired
// to each other from the start); the traits are null until set.
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoDataInfo.h"
#include "factors/filters/OoFilter.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFormat.h"
#include "foundation/values/OoRef.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

struct OoStepwiseChoices;
class OoUserModel;
class OoAnalysisTraits;
class OoModelSpace;
class OoSimulation;
class OoPredictionEvaluator;
class OoResponseModel;
class OoResponseStdDevModel;
class OoIntervalEndPointModel;
class OoCompModel;
class OoCompModelStdError;
class OoPoeModel;
class OoCpkModel;
class OoFn;

// Response types: a measured response, or one whose values come from an equation.
inline constexpr std::int32_t kResponseNormal = 0;
inline constexpr std::int32_t kResponseEquation = 1;

class OoResponseInfo : public OoDataInfo {
 public:
  // Every field at its initial value, the name "Untitled", the selection
  // settings and both models created empty, the eight model functions and a
  // default simulation created and wired (ConnectModels(true, false)).
  OoResponseInfo();
  // As above; the computational, propagation-of-error and standard-error
  // models receive the space when it is given (BindModelSpace).
  explicit OoResponseInfo(const OoModelSpace* space);
  // The owned parts created empty, then Assign.
  OoResponseInfo(const OoResponseInfo& other);
  OoResponseInfo& operator=(const OoResponseInfo& other);
  ~OoResponseInfo() override;

  // The whole definition copied from other (nothing when other is this); a
  // copy never shares an owned part with its source.
  void Assign(const OoResponseInfo& other);

  // Stores the standard deviation and hands the variance sd^2 to the
  // response, standard-deviation and propagation-of-error models.
  void SetStdDev(double value) override;
  // The standard deviation was entered by the user: the flag the design file
  // keeps and the fourth change flag, which the analysis and its reports
  // read, set together.
  void SetStdDevEntered(bool entered) {
    stdDevEntered = entered;
    changeFlag4 = entered;
  }
  bool IsStdDevEntered() const { return stdDevEntered; }

  // ---------------------------------------------------------------- ignored runs
  // Keeps the ignored runs in step with runs inserted (delta > 0) or deleted
  // (delta < 0) at position: deleted runs leave the set, later ones move.
  void ShiftIgnoredRuns(int position, int delta);
  void IgnoreRun(int run) { ignoredRuns.insert(run); }
  // Removing an index that is not there does nothing.
  void UnignoreRun(int run) { ignoredRuns.erase(run); }
  bool IsRunIgnored(int run) const { return ignoredRuns.count(run) != 0; }
  bool HasIgnoredRuns() const { return !ignoredRuns.empty(); }
  // The ignored run indices in ascending order.
  void GetIgnoredRuns(OoSortableArray<int>& out) const;

  // ---------------------------------------------------------------- model and analysis state
  // model becomes a copy of the given one. With at least one term hasModel
  // becomes true; otherwise the traits, when present, put the design model of
  // the response's family in its place and hasModel becomes false.
  void SetModel(const OoUserModel& value);
  void SetCoxModel(const OoUserModel& value);
  const OoUserModel& GetModel() const { return *model; }
  const OoUserModel& GetCoxModel() const { return *coxModel; }
  // The model set to the empty model through SetModel (so the design model
  // takes its place), the Cox model cleared, the computed models invalidated
  // (the computational model only when the response is not simulated).
  void ResetModels();
  // Wires the eight model functions to each other after a fit or a copy:
  // correct is the response model's bias-correction flag, ready its ready flag.
  void ConnectModels(bool correct, bool ready);
  bool IsResponseModelReady() const;
  // Copies the state of a prediction evaluator into this definition's.
  void SetPredictionEvaluator(const OoPredictionEvaluator& value);

  const OoTransform& GetTransform() const { return transform; }
  void SetTransform(const OoTransform& t) { transform = t; }
  // Copies t into the output transformation of a model function.
  static void SetFnTransform(OoFn& function, const OoTransform& t);

  // Stores the type; type 1 also invalidates the propagation-of-error model
  // and makes the evaluator's error mean square missing.
  void SetResponseType(std::int32_t value);

  // A copy of the simulation becomes the response's. An equation simulation
  // (kind 3) makes the type 1 and hands its equation to the computational
  // model; any other makes it 0.
  void SetSimulation(const OoSimulation& value);
  // A new default simulation; a response that was simulated also resets its
  // models.
  void ResetSimulation();
  // A simulation of kind 3 (an equation) is set and the type is 1.
  bool IsSimulated() const;
  // The computational model takes the simulation's equation and the units;
  // nothing without a simulation.
  void ApplySimulationEquation(const OoUnitsSpec& units);
  // The units of the simulation's equation: its numeric and mixture codings,
  // categoric coded, no offset (default units without a simulation).
  OoUnitsSpec GetSimulationUnits() const;
  const std::shared_ptr<OoSimulation>& GetSimulation() const { return simulation; }

  std::int32_t GetEstimationMethod() const { return estimationMethod; }
  // Nothing when code is the stored one; otherwise stores it, and with
  // refresh asks the main window to rebuild its navigation tree.
  void SetEstimationMethod(std::int32_t code, bool refresh = false);

  // The traits made from the given ones for the model kind (3 factorial,
  // others polynomial), with their order, model space and component groups.
  void SetAnalysisTraits(const OoAnalysisTraits& value);
  void SetAnalysisTraitsOfKind(const OoAnalysisTraits& value, int kind);
  // The current traits remade for the model kind (design file readers).
  void RebuildAnalysisTraits(int kind);
  const OoAnalysisTraits* GetAnalysisTraits() const { return traits.get(); }
  // The traits' design model, and their design model for a given model; null
  // without traits.
  OoUserModel* GetTraitsDesignModel() const;
  OoUserModel* GetTraitsDesignModelFor(const OoUserModel& value) const;

  // The computational, propagation-of-error and standard-error models receive
  // the space (nothing when it is null).
  void BindModelSpace(const OoModelSpace* space);
  // coxReferencePoint becomes a copy of the values (empty for null).
  void SetCoxReferencePoint(const OoFloatArray* values);
  const OoFloatArray& GetCoxReferencePoint() const { return coxReferencePoint; }

  // ---------------------------------------------------------------- plain accessors
  const std::shared_ptr<OoResponseModel>& GetResponseModel() const { return responseModel; }
  const std::shared_ptr<OoCompModel>& GetCompModel() const { return compModel; }
  const std::shared_ptr<OoCompModelStdError>& GetStdErrorModel() const { return stdErrorModel; }
  const std::shared_ptr<OoResponseStdDevModel>& GetStdDevModel() const { return stdDevModel; }
  const std::shared_ptr<OoIntervalEndPointModel>& GetIntervalLowModel() const { return intervalLowModel; }
  const std::shared_ptr<OoIntervalEndPointModel>& GetIntervalHighModel() const { return intervalHighModel; }
  const std::shared_ptr<OoPoeModel>& GetPoeModel() const { return poeModel; }
  std::shared_ptr<OoCpkModel>* GetCpkModelSlot() { return &cpkModel; }
  const std::shared_ptr<OoPredictionEvaluator>& GetEvaluator() const { return evaluator; }

  const OoStepwiseChoices& GetSelectionSettings() const { return *selection; }
  void SetSelectionMethod(int method);
  void SetSelectionCriterion(int criterion);
  void SetAlphaIn(double alpha);
  void SetAlphaOut(double alpha);

  bool GetPoeFlag() const { return poeReady; }
  void SetPoeFlag(bool value) { poeReady = value; }
  std::int32_t GetPowerResponseType() const { return responseType; }
  void SetPowerResponseType(std::int32_t value) { responseType = value; }
  std::int32_t GetPropSamplesPerRun() const { return propSamplesPerRun; }
  void SetPropSamplesPerRun(std::int32_t value) { propSamplesPerRun = value; }
  double GetPropDelta() const { return propDelta; }
  void SetPropDelta(double value) { propDelta = value; }
  double GetPropGrandMean() const { return propGrandMean; }
  void SetPropGrandMean(double value) { propGrandMean = value; }
  double GetPropRunVarPercent() const { return propRunVarPerc; }
  void SetPropRunVarPercent(double value) { propRunVarPerc = value; }
  void SetName(const std::string& value) { name = value; }

  // ---------------------------------------------------------------- texts and display
  // "0.000" when mode (the response scale mode) is not 1 and the response is
  // transformed; otherwise the response's own format.
  OoFormat GetNumberFormat(int mode) const;
  // "R<n+1>:<name>", n being the response's position in the design.
  std::string GetLabel(int n) const;
  // A new display filter with the response's number format.
  OoRef<OoFilter> MakeFilter() const;

  // ---------------------------------------------------------------- fields, in file order
  // 0 measured ("Normal"), 1 values from an equation ("Equation").
  std::int32_t type = kResponseNormal;
  // Number format of the values.
  OoFormat format = OoFormat::General();
  // Automatic model selection settings (never null).
  std::unique_ptr<OoStepwiseChoices> selection;
  OoTransform transform;
  // The terms of the response's model and the Cox form of it (never null).
  std::unique_ptr<OoUserModel> model;
  std::unique_ptr<OoUserModel> coxModel;
  // The fitted model's state for predictions and standard errors.
  std::shared_ptr<OoPredictionEvaluator> evaluator;
  // The eight model functions.
  std::shared_ptr<OoResponseModel> responseModel;
  std::shared_ptr<OoResponseStdDevModel> stdDevModel;
  std::shared_ptr<OoIntervalEndPointModel> intervalLowModel;
  std::shared_ptr<OoIntervalEndPointModel> intervalHighModel;
  std::shared_ptr<OoCompModel> compModel;
  std::shared_ptr<OoCompModelStdError> stdErrorModel;
  std::shared_ptr<OoPoeModel> poeModel;
  std::shared_ptr<OoCpkModel> cpkModel;
  // Number format of propagation-of-error values.
  OoFormat poeFormat;
  // The analysis built the propagation-of-error model.
  bool poeReady = false;
  // The model family rules of the response; null until set.
  std::shared_ptr<OoAnalysisTraits> traits;
  // Run indices (0-based) left out of the response's analysis.
  std::set<std::int32_t> ignoredRuns;
  // Coded reference blend of the Cox model.
  OoFloatArray coxReferencePoint;
  // Power inputs of a continuous response: difference to detect and
  // estimated standard deviation.
  double delta = kMissingValue;
  double sigma = kMissingValue;
  // The standard deviation was entered by the user rather than taken from
  // the ANOVA; set through SetStdDevEntered, which keeps change flag 4 equal.
  bool stdDevEntered = false;
  bool curvature = true;
  // Coding of the model's equation: 0 coded, 1 real, 2 actual.
  std::int32_t calcType = 0;
  // Show the equation in actual units also for a non-hierarchical model.
  bool hierarchicalActual = false;
  std::shared_ptr<OoSimulation> simulation;
  // Power inputs of a proportion response.
  std::int32_t propSamplesPerRun = kMissingInt;
  double propGrandMean = kMissingValue;
  double propDelta = kMissingValue;
  double propRunVarPerc = kMissingValue;
  // 0 continuous, 1 proportion (power calculation).
  std::int32_t responseType = 0;
  // model holds terms chosen for the response.
  bool hasModel = false;
  // 0 none/OLS, 2 ML, 3 REML, 4 EMS.
  std::int32_t estimationMethod = 0;
};

// The display filter of a response's values: numbers shown in the response's
// format, values within 3e-12 of 0 shown as 0, typed text read as a number.
class OoResponseFilter : public OoFilter {
 public:
  OoResponseFilter() = default;
  explicit OoResponseFilter(const OoFormat& format) : OoFilter(format) {}

  OoFloatRange ToDisplayPair(const OoFloatRange& stored) const override { return stored; }
  std::string FormatValue(double stored) const override;
  double ToDisplay(double stored) const override;
  OoFloatRange FromDisplayPair(const OoFloatRange& displayed) const override { return displayed; }
  double FromDisplay(double displayed) const override { return displayed; }
  double ParseText(const std::string& text) const override;
  bool HasChoices() const override { return false; }
  bool GetChoices(OoChoiceList&) const override { return false; }
};

// Reorders values in place so that element j takes the value that stood at
// position permutation[j]; nothing when values is empty or the lengths differ.
// Swaps along the permutation's cycles, at most one swap per element.
void ApplyPermutation(OoFloatArray& values, const OoSortableArray<int>& permutation);

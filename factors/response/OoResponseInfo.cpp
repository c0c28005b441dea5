/*
 * Builds, copies and rewires the definition of a response: the parts it owns alone, the model
 * functions other holders may share, and the state that ties them together. The functions refer to
 * each other through pointers, so replacing one calls for ConnectModels again, as in Assign.
 * Setters for the type, the simulation and the standard deviation push their effect into the
 * functions at once. ApplyPermutation, a free function, reorders run values.
 */
#include "factors/response/OoResponseInfo.h"

#include "factors/response/OoStepwiseChoices.h"
#include "factors/filters/OoFn.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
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

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

// The prediction evaluator and the eight model functions are created with
// the definition and wired to each other at once, so that every function
// refers to this definition's own parts from the start. The analysis traits
// stay null until set.

OoResponseInfo::OoResponseInfo()
    : selection(std::make_unique<OoStepwiseChoices>()),
      model(std::make_unique<OoUserModel>()),
      coxModel(std::make_unique<OoUserModel>()),
      evaluator(std::make_shared<OoPredictionEvaluator>()),
      responseModel(std::make_shared<OoResponseModel>()),
      stdDevModel(std::make_shared<OoResponseStdDevModel>()),
      intervalLowModel(std::make_shared<OoIntervalEndPointModel>()),
      intervalHighModel(std::make_shared<OoIntervalEndPointModel>()),
      compModel(std::make_shared<OoCompModel>()),
      stdErrorModel(std::make_shared<OoCompModelStdError>()),
      poeModel(std::make_shared<OoPoeModel>()),
      cpkModel(std::make_shared<OoCpkModel>()),
      simulation(std::make_shared<OoSimulation>()) {
  name = "Untitled";
  // ConnectModels does not hand the evaluator to the standard-error model, so this is done
  // separately here and again in Assign.
  stdErrorModel->SetPredictionEvaluator(std::shared_ptr<const OoPredictionEvaluator>(evaluator));
  ConnectModels(true, false);
}

OoResponseInfo::OoResponseInfo(const OoModelSpace* space) : OoResponseInfo() { BindModelSpace(space); }

// The default constructor runs first because Assign copies into the owned objects through their
// pointers and needs them to exist.
OoResponseInfo::OoResponseInfo(const OoResponseInfo& other) : OoResponseInfo() { Assign(other); }

OoResponseInfo& OoResponseInfo::operator=(const OoResponseInfo& other) {
  Assign(other);
  return *this;
}

OoResponseInfo::~OoResponseInfo() = default;

// Two ways of copying are used. The selection settings, both term models, the evaluator and the
// computational, standard-error and propagation-of-error models keep their objects and take over
// the source's state; the other five functions are replaced by new objects. What the wiring reads,
// such as the transformation, must be copied before ConnectModels runs.
void OoResponseInfo::Assign(const OoResponseInfo& other) {
  if (&other == this) return;
  OoDataInfo::operator=(other);
  format = other.format;
  transform = other.transform;
  *model = *other.model;
  *coxModel = *other.coxModel;
  changeFlag4 = other.changeFlag4;
  type = other.type;
  *selection = *other.selection;
  simulation = other.simulation != nullptr ? std::make_shared<OoSimulation>(*other.simulation)
                                           : std::make_shared<OoSimulation>();
  poeReady = other.poeReady;
  poeFormat = other.poeFormat;
  ignoredRuns = other.ignoredRuns;
  curvature = other.curvature;
  coxReferencePoint = other.coxReferencePoint;
  calcType = other.calcType;
  hierarchicalActual = other.hierarchicalActual;
  delta = other.delta;
  sigma = other.sigma;
  stdDevEntered = other.stdDevEntered;
  hasModel = other.hasModel;
  estimationMethod = other.estimationMethod;
  propSamplesPerRun = other.propSamplesPerRun;
  propGrandMean = other.propGrandMean;
  propDelta = other.propDelta;
  propRunVarPerc = other.propRunVarPerc;
  responseType = other.responseType;
  if (other.traits != nullptr) traits = std::shared_ptr<OoAnalysisTraits>(other.traits->Clone());
  if (other.compModel != nullptr) compModel->Assign(*other.compModel);
  if (other.evaluator != nullptr) evaluator->Assign(*other.evaluator);
  if (other.stdErrorModel != nullptr) stdErrorModel->CopyDefinition(*other.stdErrorModel);
  stdErrorModel->SetPredictionEvaluator(std::shared_ptr<const OoPredictionEvaluator>(evaluator));
  if (other.poeModel != nullptr) poeModel->Assign(*other.poeModel);
  // New functions: graphs and optimization criteria that still hold the old
  // ones keep what they had.
  responseModel = std::make_shared<OoResponseModel>();
  intervalLowModel = std::make_shared<OoIntervalEndPointModel>();
  intervalHighModel = std::make_shared<OoIntervalEndPointModel>();
  stdDevModel = std::make_shared<OoResponseStdDevModel>();
  cpkModel = std::make_shared<OoCpkModel>();
  cpkModel->outputTransform = transform;
  if (other.cpkModel != nullptr) {
    const int mode = GetResponseScaleMode();
    cpkModel->SetSpecLimits(other.cpkModel->GetSpecLimits(mode), mode);
  }
  // The flag comes from the source's response model, since this definition's own was just replaced
  // by a new one.
  const bool correct = other.responseModel != nullptr ? other.responseModel->GetBiasCorrection() : true;
  ConnectModels(correct, other.IsResponseModelReady());
  // The base's standard deviation only: the models wired above already hold
  // the source's variances (the fit's residual variance among them), which
  // the override would replace by the square of this value.
  OoDataInfo::SetStdDev(other.stdDev);
  estimationMethod = other.estimationMethod;
}

void OoResponseInfo::SetStdDev(double value) {
  OoDataInfo::SetStdDev(value);
  // A missing standard deviation gives a missing variance rather than the square of the missing
  // marker; 2.5 gives 6.25.
  const double variance = IsMissing(value) ? kMissingValue : value * value;
  responseModel->SetVariance(variance);
  stdDevModel->SetVariance(variance);
  poeModel->SetResidualVariance(variance);
}

// ---------------------------------------------------------------- ignored runs

void OoResponseInfo::ShiftIgnoredRuns(int position, int delta) {
  if (ignoredRuns.empty()) return;
  const std::vector<std::int32_t> runs(ignoredRuns.begin(), ignoredRuns.end());
  ignoredRuns.clear();
  const long long first = position;
  // For a deletion this is the first run after the deleted block: position 2 and delta -3 give 5,
  // so runs 2 to 4 are dropped and run 5 becomes 2. For an insertion it lies below position, so
  // the loop drops nothing; delta 3 then moves run 2 to 5 and leaves run 1. The wider type keeps
  // the subtraction from overflowing.
  const long long pastDeleted = first - static_cast<long long>(delta);
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    const long long c = *it;
    if (c >= first && c < pastDeleted) continue;  // the run was deleted
    ignoredRuns.insert(static_cast<std::int32_t>(c >= first ? c + delta : c));
  }
}

void OoResponseInfo::GetIgnoredRuns(OoSortableArray<int>& out) const {
  out.assign(ignoredRuns.begin(), ignoredRuns.end());
}

// ---------------------------------------------------------------- model and analysis state

void OoResponseInfo::SetModel(const OoUserModel& value) {
  if (&value != model.get()) *model = value;
  hasModel = !model->IsEmpty();
  // hasModel stays false even when the design model now fills the model: it tells whether terms
  // were chosen, not whether the model is empty.
  if (!hasModel && traits != nullptr) traits->GetDesignModel(*model);
}

OoUserModel* OoResponseInfo::GetTraitsDesignModel() const {
  return traits != nullptr ? traits->GetDesignModel() : nullptr;
}

OoUserModel* OoResponseInfo::GetTraitsDesignModelFor(const OoUserModel& value) const {
  return traits != nullptr ? traits->GetDesignModelFor(value) : nullptr;
}

void OoResponseInfo::SetCoxModel(const OoUserModel& value) {
  if (&value != coxModel.get()) *coxModel = value;
}

void OoResponseInfo::ResetModels() {
  SetModel(OoUserModel());
  coxModel->Clear();
  // A simulated response keeps its computational model, which holds the simulation's equation and
  // not a fit result.
  if (!IsSimulated()) compModel->Invalidate();
  poeModel->Invalidate();
  stdErrorModel->Invalidate();
}

// The response and standard-deviation models must be fully set before the Cpk model receives them,
// because it takes them by reference and not by shared pointer. The two interval functions are
// wired alike and differ only in the end selector, 0 for the low end and 1 for the high end.
void OoResponseInfo::ConnectModels(bool correct, bool ready) {
  const double variance = IsMissing(stdDev) ? kMissingValue : stdDev * stdDev;
  responseModel->SetFittedModel(compModel);
  responseModel->SetPoeModel(poeModel);
  responseModel->SetTransform(transform);
  responseModel->SetVariance(variance);
  responseModel->SetBiasCorrection(correct);
  responseModel->SetReady(ready);

  stdDevModel->SetPoeModel(poeModel);
  // The variance the standard deviation gives, unless the fit holds one: the
  // Cpk model below copies this model, so a copy of a definition gets the
  // same Cpk as its source.
  stdDevModel->SetVariance(variance);
  stdDevModel->SetModel(stdErrorModel);
  stdDevModel->SetMeanModel(compModel);
  stdDevModel->outputTransform = transform;

  cpkModel->outputTransform = transform;
  cpkModel->SetResponseModel(*responseModel);
  cpkModel->SetStdDevModel(*stdDevModel);

  intervalLowModel->SetStdErrorModel(stdErrorModel);
  intervalLowModel->SetPoeModel(poeModel);
  intervalLowModel->SetEndSelector(0);
  intervalLowModel->SetPrediction(responseModel);

  intervalHighModel->SetStdErrorModel(stdErrorModel);
  intervalHighModel->SetPoeModel(poeModel);
  intervalHighModel->SetEndSelector(1);
  intervalHighModel->SetPrediction(responseModel);
}

bool OoResponseInfo::IsResponseModelReady() const { return responseModel != nullptr && responseModel->IsReady(); }

// Assigning into the existing evaluator, rather than replacing it, keeps the standard-error model
// reading the same object.
void OoResponseInfo::SetPredictionEvaluator(const OoPredictionEvaluator& value) { evaluator->Assign(value); }

void OoResponseInfo::SetFnTransform(OoFn& function, const OoTransform& t) { function.outputTransform = t; }

void OoResponseInfo::SetResponseType(std::int32_t value) {
  type = value;
  if (value == kResponseEquation) {
    // Setting the type back to 0 later does not restore what is cleared here.
    poeModel->Invalidate();
    evaluator->errorVariance = kMissingValue;
    evaluator->UpdateVarianceScale();
  }
}

void OoResponseInfo::SetSimulation(const OoSimulation& value) {
  simulation = std::make_shared<OoSimulation>(value);
  // A simulation of another mode stops here with type 0 and leaves the model functions as they
  // are.
  if (simulation->mMode != kSimulationEquationOnly) {
    type = kResponseNormal;
    return;
  }
  type = kResponseEquation;
  poeModel->Invalidate();
  evaluator->errorVariance = kMissingValue;
  evaluator->UpdateVarianceScale();
  // Starting from the computational model's present units keeps their other settings; only the
  // numeric and mixture codings come from the simulation. GetSimulationUnits instead builds the
  // units afresh.
  OoUnitsSpec units = compModel->GetModelUnits();
  units.numericCoding = simulation->mProcessCoding;
  units.mixtureCoding = simulation->mMixtureCoding;
  ApplySimulationEquation(units);
}

void OoResponseInfo::ApplySimulationEquation(const OoUnitsSpec& units) {
  if (!simulation) return;
  compModel->SetExpression(simulation->HasEquation() ? simulation->mExpandedEquation : simulation->mEquationText);
  compModel->SetModelUnits(units);
}

OoUnitsSpec OoResponseInfo::GetSimulationUnits() const {
  if (!simulation) return OoUnitsSpec();
  return OoUnitsSpec(simulation->mProcessCoding, simulation->mMixtureCoding, kCodingCoded, false);
}

void OoResponseInfo::ResetSimulation() {
  // Asked before the simulation is replaced, because IsSimulated reads the simulation's mode and
  // would afterwards answer for the new one.
  const bool wasSimulated = IsSimulated();
  simulation = std::make_shared<OoSimulation>();
  if (wasSimulated) ResetModels();
}

bool OoResponseInfo::IsSimulated() const {
  // Both conditions count: SetResponseType(0) ends the simulated state although the simulation
  // itself is kept.
  return simulation != nullptr && simulation->mMode == kSimulationEquationOnly && type == kResponseEquation;
}

void OoResponseInfo::SetEstimationMethod(std::int32_t code, bool refresh) {
  // An unchanged code returns before the refresh, so the navigation tree is not rebuilt even when
  // refresh is true.
  if (code == estimationMethod) return;
  estimationMethod = code;
  if (refresh) RefreshNodeTree(true);
}

void OoResponseInfo::SetAnalysisTraits(const OoAnalysisTraits& value) {
  SetAnalysisTraitsOfKind(value, value.GetModelKind());
}

void OoResponseInfo::SetAnalysisTraitsOfKind(const OoAnalysisTraits& value, int kind) {
  // Made from the given traits: their factors, stored design model and
  // component groups (the group flag set when some group is a mixture of its
  // own); then their design model order.
  std::shared_ptr<OoAnalysisTraits> made(value.MakeAnalysisTraits(kind, value.GetSlackComponent()));
  made->SetDesignModelOrder(value.GetDesignModelOrder());
  if (!value.HasComponentGroups()) made->SetComponentGroups({});
  traits = std::move(made);
}

void OoResponseInfo::RebuildAnalysisTraits(int kind) {
  if (traits == nullptr) return;
  // The clone gives the remake a source of its own, which stays alive when traits lets go of the
  // old object.
  const std::unique_ptr<OoAnalysisTraits> current = traits->Clone();
  SetAnalysisTraitsOfKind(*current, kind);
}

void OoResponseInfo::BindModelSpace(const OoModelSpace* space) {
  if (space == nullptr) return;
  compModel->SetModelSpace(*space);
  poeModel->SetModelSpace(*space);
  stdErrorModel->SetModelSpace(*space);
}

void OoResponseInfo::SetCoxReferencePoint(const OoFloatArray* values) {
  if (values == nullptr) {
    coxReferencePoint.clear();
  } else if (values != &coxReferencePoint) {
    coxReferencePoint = *values;
  }
}

void OoResponseInfo::SetSelectionMethod(int method) { selection->method = method; }
void OoResponseInfo::SetSelectionCriterion(int criterion) { selection->criterion = criterion; }
void OoResponseInfo::SetAlphaIn(double alpha) { selection->alphaIn = alpha; }
void OoResponseInfo::SetAlphaOut(double alpha) { selection->alphaOut = alpha; }

// ---------------------------------------------------------------- texts and display

OoFormat OoResponseInfo::GetNumberFormat(int mode) const {
  if (mode != 1 && transform.kind != kTransformNone) {
    OoFormat three;
    three.Parse("0.000");
    return three;
  }
  return format;
}

// The position is zero-based: 0 with the name Yield gives R1:Yield.
std::string OoResponseInfo::GetLabel(int n) const { return "R" + std::to_string(n + 1) + ":" + name; }

OoRef<OoFilter> OoResponseInfo::MakeFilter() const { return OoRef<OoFilter>(new OoResponseFilter(format)); }

// ---------------------------------------------------------------- OoResponseFilter

double OoResponseFilter::ToDisplay(double stored) const { return std::fabs(stored) < 3e-12 ? 0.0 : stored; }

// Going through ToDisplay first means that -1e-13 is formatted as 0 and not as a tiny negative
// number.
std::string OoResponseFilter::FormatValue(double stored) const { return GetFormat().Format(ToDisplay(stored)); }

double OoResponseFilter::ParseText(const std::string& text) const { return FromDisplay(StringToDouble(Trim(text))); }

// ---------------------------------------------------------------- ApplyPermutation

void ApplyPermutation(OoFloatArray& values, const OoSortableArray<int>& permutation) {
  const std::size_t n = values.size();
  if (n == 0 || permutation.size() != n) return;
  // Only a true permutation of 0..n-1 is applied; anything else would read
  // outside the array or lose values.
  std::vector<char> seen(n, 0);
  // n distinct entries within 0..n-1 can only be a full permutation, so {0, 0, 1} is refused at
  // its second entry. The check ends before the first swap, so a refused call leaves values
  // untouched.
  for (std::size_t j = 0; j < n; ++j) {
    const int p = permutation[j];
    if (p < 0 || static_cast<std::size_t>(p) >= n || seen[static_cast<std::size_t>(p)]) return;
    seen[static_cast<std::size_t>(p)] = 1;
  }
  // where[k]: the position that now holds the value that stood at k.
  std::vector<std::size_t> where(n), holds(n);
  // holds is the inverse of where: holds[j] is the original position of the value now at j. Each
  // swap must update both.
  for (std::size_t k = 0; k < n; ++k) where[k] = holds[k] = k;
  for (std::size_t j = 0; j < n; ++j) {
    // Values {10, 20, 30} with permutation {2, 0, 1}: at j = 0 the 30 is fetched from 2, giving
    // {30, 20, 10}; where[0] is now 2, so at j = 1 the 10 is fetched from there, giving {30, 10,
    // 20}; at j = 2 the value is already in place. from is never below j, since earlier positions
    // hold their final values.
    const std::size_t from = where[static_cast<std::size_t>(permutation[j])];
    if (from == j) continue;
    std::swap(values[j], values[from]);
    // The value that stood at j moved to 'from'.
    const std::size_t displaced = holds[j];
    where[displaced] = from;
    holds[from] = displaced;
    holds[j] = static_cast<std::size_t>(permutation[j]);
    where[holds[j]] = j;
  }
}

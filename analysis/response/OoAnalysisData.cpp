/*
 * Takes one response from its data to a published model. ComputeBlocks clears the results and
 * takes fresh private copies of the pre-analysis and block factor; Analyze then picks one of three
 * roads, and PublishFit hands the outcome to the response and the optimization. Results pass
 * between these steps through members, so a fit has to store its results before the code after it
 * reads them. BuildEquations is a separate entry that starts from least-squares results already
 * held and rebuilds the propagation-of-error model. Many accessors forward to the response, looked
 * up by id on each call, so they show its present state.
 */
#include "analysis/response/OoAnalysisData.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "analysis/effects/OoEffects.h"
#include "analysis/equations/OoEquationBuilder.h"
#include "analysis/mixed/OoREMLData.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoModelSpace.h"

#include <boost/format.hpp>

#include <cmath>
#include <stdexcept>

namespace {

// Designs with more runs than this start on the model road.
constexpr int kEffectsRoadRunLimit = 2000;
// Node kind of the summary view.
constexpr int kSummaryViewKind = 23;
// Node kind of the point prediction view.
constexpr int kPointPredictionViewKind = 27;
// Below this a sum of factor standard deviations counts as none.
constexpr double kStdDevZeroTolerance = 3e-12;

// The standard deviation the user entered for the response, or missing.
double EnteredStdDev(const OoResponse& response) {
  // The flag has to be tested because stdDev is not only for entered values: BuildEquations stores
  // the fitted one there when the flag is off.
  return response.changeFlag4 && !IsMissing(response.stdDev) ? response.stdDev : kMissingValue;
}

// Every design factor is categoric.
bool AllFactorsCategoric(const OoDesign& design) {
  // A design without factors passes too, since 0 >= 0.
  return design.CountFactorsOfType(kFactorCategoric, false, true) >= design.GetFactorCount(true);
}

// Queues the catalogue message for a transformation that the observed range
// refuses; nothing for a kind and code without one.
void QueueTransformMessage(const OoTransform& transform, int code, double low, double high,
                           const std::string& responseName) {
  const std::string name = transform.GetName();
  // The code comes from CheckDomain and its meaning depends on the kind. A pair without a message
  // here still counts as a refusal, because ValidateTransform returns the code either way.
  switch (transform.kind) {
    case kTransformSquareRoot:
    case kTransformNaturalLog:
    case kTransformBase10Log:
      QueueMessage(kMsgTransformConstantBelowZero, name, low, transform.parameter1);
      break;
    case kTransformInverseSqrt:
      if (code == 1) QueueMessage(kMsgTransformConstantBelowZero, name, low, transform.parameter1);
      if (code == 3) QueueMessage(kMsgTransformNonPositive, name);
      break;
    case kTransformInverse:
      QueueMessage(kMsgInverseMixedSigns);
      break;
    case kTransformPower:
      if (code == 1 || code == 2 || code == 5) {
        // The same codes get two texts, split by the size of the exponent: 0.005 or -0.005 is
        // reported as too near zero, 0.01 and beyond as out of range.
        if (std::fabs(transform.parameter1) < 0.01) {
          QueueMessage(kMsgPowerLambdaNearZero);
        } else {
          QueueMessage(kMsgPowerLambdaOutOfRange, transform.parameter1);
        }
      } else if (code == 3) {
        QueueMessage(kMsgPowerConstantNotPositive, name, low, transform.parameter2);
      }
      break;
    case kTransformLogit:
      if (code == 1) QueueMessage(kMsgLogitLowerLimit, low);
      if (code == 2) QueueMessage(kMsgLogitUpperLimit, high);
      if (code == 4) QueueMessage(kMsgLogitLimitsMissing);
      break;
    case kTransformArcSinSqrt:
      QueueMessage(kMsgArcSinSqrtRange, responseName, low, high);
      break;
    case kTransformNone:
      if (code == 4) QueueMessage(kMsgMissingResponseValues, "Missing response values.");
      break;
    default:
      break;
  }
}

// The id of the response at the index; a null design or an index outside the
// responses is refused.
int ResponseIdAt(const OoDesign* design, int responseIndex) {
  // Runs inside the constructor's initializer list, so a bad argument throws before the
  // constructor body looks up the response. With three responses, index 3 is refused with the
  // range 0 to 2.
  if (design == nullptr) throw std::runtime_error("Null design.");
  const int count = design->GetResponseCount();
  if (responseIndex < 0 || responseIndex >= count) {
    throw std::out_of_range(
        (boost::format("Response index %1% is invalid, must be between 0 and %2%.") % responseIndex % (count - 1))
            .str());
  }
  return design->GetResponseId(responseIndex);
}

}  // namespace

// The design is kept as a plain pointer that is never deleted here, so it must outlive the
// analysis.
OoAnalysisData::OoAnalysisData(OoDesign* design, int responseIndex)
    : m_design(design),
      m_responseId(ResponseIdAt(design, responseIndex)),
      m_selectionLog(std::make_unique<OoStepwiseResults>()),
      m_selectionSettings(std::make_unique<OoStepwiseChoices>()) {
  OoResponse* response = Response();
  // This is a copy: the fits change it freely, and the response sees the changes only when
  // PublishFit writes it back.
  m_predictionEvaluator = *response->GetEvaluator();
  if (response->hasModel) response->GetCompModel()->SetModel(response->GetModel());
  OoResponseInfo::SetFnTransform(*response->GetCompModel(), response->GetTransform());
  m_curvatureInModel = response->curvature;
  ComputeBlocks(true);
}

// Defaulted here and not in the header, because the header only forward-declares OoCaseDiagnostics
// and a unique_ptr needs the complete type to delete it.
OoAnalysisData::~OoAnalysisData() = default;

OoResponse* OoAnalysisData::Response() const { return m_design->GetResponseById(m_responseId); }

void OoAnalysisData::ComputeBlocks(bool showMessage) {
  m_fitSummary.reset();
  m_effects.reset();
  m_anovaResults.reset();
  m_alternativeAnovaResults.reset();
  m_mixedModelResults.reset();
  m_regressionData.reset();
  m_alternativeRegressionData.reset();
  m_fitSummaryCancelled = false;
  m_wholePlotNodeShown = false;

  const OoPreanalysis* designRecord = m_design->GetPreanalysis(m_responseId);
  // Copied by value, so later changes to the design's record do not reach this analysis until the
  // copy is taken again. A response without a record gets a default one.
  m_preanalysis = designRecord != nullptr ? *designRecord : OoPreanalysis();
  m_blockFactor = *m_design->GetBlockFactor();
  // showMessage is tested last on purpose: DropUnusedLevels does the actual dropping, and it must
  // run even when the message is suppressed. When all runs are used the first test fails and the
  // block factor stays as copied.
  if (m_preanalysis.GetUsedRunCount() < m_design->GetRunCount() &&
      m_blockFactor.DropUnusedLevels(m_preanalysis, true, false) && showMessage) {
    QueueMessage(kMsgContrastsAdjusted, "Blocks");
    AskQueuedMessage(0);
  }
  m_mixedModel = m_design->IsGroupVaried(m_responseId);

  const OoAnalysisTraits* traits = GetAnalysisTraits();
  // The limit is inclusive: a factorial design of 2000 runs can still start on the effects road,
  // one of 2001 starts on the model road.
  const bool effectsRoad = traits != nullptr && traits->IsFactorial() && !OoMathPrefs::GetUseNumericSelection() &&
                           m_design->GetRunCount() <= kEffectsRoadRunLimit;
  m_viewState = effectsRoad ? kViewStateEffects : kViewStateModel;
  // The effects road is not taken for granted with a mixed model. Until a state is set,
  // GetViewState reports the model road while HasViewState is false.
  if (m_mixedModel && m_viewState == kViewStateEffects) m_viewState = kViewStateUndecided;
}

void OoAnalysisData::InvalidateResults(bool clearDesignModel, bool showBlockMessage, bool resetResponseModels,
                                       bool resetViewState) {
  // ComputeBlocks picks a view state of its own, so the present one is saved first and put back
  // below unless a reset is asked for.
  const int viewState = m_viewState;
  ComputeBlocks(showBlockMessage);
  ReleaseGraphData();
  OoResponse* response = Response();
  if (clearDesignModel && response->GetAnalysisTraits() != nullptr) {
    if (OoUserModel* designModel = response->GetAnalysisTraits()->GetDesignModel()) designModel->Clear();
  }
  m_selectionSettings->method = OoStepwiseChoices::kManual;
  m_selectionLog->Reset();
  m_viewState = resetViewState ? kViewStateUndecided : viewState;
  // The transformation is lost here, so a caller that installs a new one has to do it after this
  // call.
  response->SetTransform(OoTransform());
  if (!response->changeFlag4) response->SetStdDev(kMissingValue);
  // Centre points switch the curvature term on; without them the flag keeps its value and is not
  // switched off.
  if (m_preanalysis.centerPointCount >= 1) m_curvatureInModel = true;

  OoOptimization* optimization = m_design->GetOptimization().get();
  if (resetResponseModels) {
    response->ResetModels();
    if (optimization != nullptr) optimization->InvalidateResponseModels(m_responseId);
  }
  // This does not depend on resetResponseModels: as soon as the response has a goal, solutions
  // found with the earlier results are cleared and the goal's range is brought up to date.
  if (optimization != nullptr && optimization->HasResponseGoal(m_responseId)) {
    optimization->ClearSolutions();
    optimization->UpdateResponseRange(m_responseId);
    optimization->ReleaseModels();
  }
  m_diagnostics.reset();
  m_alternativeDiagnostics.reset();
  DiscardOptimizationViews(false);
  DiscardCachedView(kSummaryViewKind);
}

void OoAnalysisData::ReleaseGraphData() {
  m_diagGraphData.reset();
  m_modelGraphData.reset();
}

int OoAnalysisData::ValidateTransform(const OoTransform& transform) const {
  double low = m_preanalysis.responseMinimum;
  double high = m_preanalysis.responseMaximum;
  // For a logit, a missing first parameter blanks the low end of the range and a missing second
  // one the high end. CheckDomain and the message both get the blanked values; other kinds see the
  // observed range unchanged.
  if (transform.kind == kTransformLogit) {
    if (IsMissing(transform.parameter1)) low = kMissingValue;
    if (IsMissing(transform.parameter2)) high = kMissingValue;
  }
  const int code = transform.CheckDomain(low, high);
  if (code != 0) QueueTransformMessage(transform, code, low, high, Response()->name);
  return code;
}

std::shared_ptr<AnovaResults> OoAnalysisData::GetAnovaResults() const {
  return m_mixedModel ? m_mixedModelResults : m_anovaResults;
}

std::shared_ptr<OoREMLData> OoAnalysisData::GetRegressionData() const {
  if (m_mixedModelResults == nullptr) return {};
  // The cast yields an empty pointer when the results hold regression data of another type, so
  // callers have to test the result.
  return std::dynamic_pointer_cast<OoREMLData>(m_mixedModelResults->GetRegressionData());
}

std::shared_ptr<OoDiagGraphData> OoAnalysisData::GetDiagGraphData() {
  if (m_diagGraphData == nullptr) m_diagGraphData = std::make_shared<OoDiagGraphData>();
  m_diagGraphData->SetSource(m_design, m_responseId);
  // Without case diagnostics only the source is set and the refresh is skipped.
  if (m_diagnostics != nullptr) m_diagGraphData->Refresh(m_diagnostics.get(), m_alternativeDiagnostics.get());
  return m_diagGraphData;
}

std::shared_ptr<OoModelGraphData> OoAnalysisData::GetModelGraphData() {
  // Remembered before the object is made, because afterwards a new one cannot be told from an old
  // one and the default graph must be chosen only once, after the refresh.
  const bool made = m_modelGraphData == nullptr;
  if (made) m_modelGraphData = std::make_shared<OoModelGraphData>(m_design);
  m_modelGraphData->RefreshFromAnalysis(*this);
  // A new data opens on the model's default graph, as the model graph view
  // would; a graph chosen since, or read from the design file, stays.
  if (made) m_modelGraphData->ChooseModelDefaultGraph(GetUserModel(), GetAnalysisTraits());
  return m_modelGraphData;
}

std::shared_ptr<OoEffectsGraphData> OoAnalysisData::GetEffectsGraphData(int key,
                                                                        const std::shared_ptr<ModelSelector>& source) {
  // Indexing the map inserts an empty entry for a new key. The reference makes the assignment
  // below land in the map, so later calls with the key find the same object.
  std::shared_ptr<OoEffectsGraphData>& entry = m_effectsGraphData[key];
  if (entry == nullptr) entry = std::make_shared<OoEffectsGraphData>(key);
  // Before the effects are computed the data still knows whose it is: its
  // saved state is written and read under this response's index.
  entry->SetAnalysisResponse(m_design->GetResponseIndex(m_responseId));
  const OoGraphPrefs& prefs = GetGraphPrefs();
  entry->Refresh(m_effects, source, prefs.GetInt(OoGraphPrefs::kTwoLevelNormalEffects) == 1,
                 prefs.GetInt(OoGraphPrefs::kSeparatePureError) != 0);
  return entry;
}

std::shared_ptr<OoEffectsGraphData> OoAnalysisData::FindEffectsGraphData(int key) const {
  const auto found = m_effectsGraphData.find(key);
  return found == m_effectsGraphData.end() ? nullptr : found->second;
}

OoRegressionTermList OoAnalysisData::GetEffectTermNames() const {
  return m_effects == nullptr ? OoRegressionTermList() : m_effects->GetTable();
}

std::shared_ptr<OoCompModel> OoAnalysisData::GetModelFunction() const { return Response()->GetCompModel(); }

std::shared_ptr<OoCompModelStdError> OoAnalysisData::GetStdErrorModel() const { return Response()->GetStdErrorModel(); }

std::shared_ptr<OoPoeModel> OoAnalysisData::GetPoeModel() const { return Response()->GetPoeModel(); }

const OoUserModel& OoAnalysisData::GetUserModel() const { return Response()->GetModel(); }

const OoUserModel& OoAnalysisData::GetCompModelTerms() const { return Response()->GetCompModel()->GetModel(); }

OoUserModel* OoAnalysisData::GetTraitsModel() const {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  return traits == nullptr ? nullptr : traits->GetDesignModel();
}

const OoAnalysisTraits* OoAnalysisData::GetAnalysisTraits() const { return Response()->GetAnalysisTraits(); }

const OoTransform& OoAnalysisData::GetTransform() const { return Response()->GetTransform(); }

int OoAnalysisData::GetCalcCoding() const { return Response()->calcType; }

OoPreanalysis* OoAnalysisData::GetResponseData() const { return m_design->GetPreanalysis(m_responseId); }

const OoFloatArray& OoAnalysisData::GetReferencePoint() {
  OoResponse* response = Response();
  const OoFloatArray& point = response->GetCoxReferencePoint();
  // The length test catches a point set for another number of factors: three stored values in a
  // four-factor design are replaced as a whole, not extended.
  if (point.empty() || static_cast<int>(point.size()) != m_design->GetFactorCount(true)) {
    OoFloatArray designPoint;
    m_design->GetReferencePoint(designPoint, true);
    response->SetCoxReferencePoint(&designPoint);
  }
  // Fetched again so that the result does not depend on how the setter stored the new point. The
  // reference belongs to the response, so a later change of the point shows through it.
  return response->GetCoxReferencePoint();
}

double OoAnalysisData::ReferencePointDeviation(const IRealArray& point) const {
  const OoFloatArray& reference = Response()->GetCoxReferencePoint();
  const std::size_t n = reference.size();
  // Checked up front so the loop never reads past the end. The message names the first index that
  // is absent: two values against a reference of three give index 2 and the range 0 to 1. Extra
  // values in the point are ignored.
  if (point.Size() < n) {
    const long long size = static_cast<long long>(point.Size());
    throw std::out_of_range(
        (boost::format("Factor index %1% is invalid, must be between 0 and %2%.") % size % (size - 1)).str());
  }
  // Reference (0.5, 0.5) and point (0.2, 0.9) differ by 0.3 and -0.4; the squares add up to 0.25
  // and the result is 0.5.
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = reference[i] - point.ValueAt(i);
    sum += d * d;
  }
  return std::sqrt(sum);
}

void OoAnalysisData::SetCaseDiagnostics(bool alternative, std::unique_ptr<OoCaseDiagnostics> diagnostics) {
  (alternative ? m_alternativeDiagnostics : m_diagnostics) = std::move(diagnostics);
}

// ---------------------------------------------------------------- the analysis driver: the steps that reach the
// optimization and the propagation-of-error model

void OoAnalysisData::Analyze(bool quiet) {
  OoResponse& response = *Response();
  const bool simulated = response.IsSimulated();
  if (response.GetModel().IsEmpty() && !simulated) {
    m_anovaResults.reset();
    m_alternativeAnovaResults.reset();
    throw std::runtime_error("No model specified.");
  }
  // A simulated response is not exempt from this test, only from the one for an empty model.
  if (HasNoData()) {
    response.SetModel(OoUserModel());
    // The arguments keep the design model, show the block message, leave the response's models
    // alone and set the view state to undecided.
    InvalidateResults(false, true, false, true);
    throw std::runtime_error("No response data.");
  }
  if (!quiet) ReleaseGraphData();
  // Dropped before the fit starts, so a fit that throws cannot leave diagnostics of the previous
  // model behind.
  m_diagnostics.reset();
  m_alternativeDiagnostics.reset();

  // Simulation is tested before the mixed-model flag, so a simulated response of a split-plot
  // design is not fitted.
  if (simulated) {
    AnalyzeSimulatedResponse();
  } else if (m_mixedModel) {
    FitMixedModel();
  } else {
    FitLeastSquares(quiet);
  }
  // Reached only when the road above returned normally. After an exception the response keeps the
  // evaluator it had.
  PublishFit();
}

void OoAnalysisData::FitLeastSquares(bool quiet) {
  const LeastSquaresFit fit = m_leastSquaresFit
                                  ? m_leastSquaresFit
                                  : LeastSquaresFit([](OoAnalysisData& a, bool q) { a.AnalyzeLeastSquares(q); });
  m_alternativeAnovaResults.reset();
  if (FitsBothCurvatureModels()) {
    // The setting the preference does not prefer is fitted first and kept as the alternative.
    const bool adjusted = OoMathPrefs::GetUseAdjustedModel() != 0;
    // With the adjusted model preferred, the first fit runs without the curvature term and becomes
    // the alternative, and the second runs with it and stays current. With the preference off the
    // roles are swapped.
    m_curvatureInModel = !adjusted;
    fit(*this, quiet);
    // Both fits write to the same members, so the first outcome has to be moved aside before the
    // second run replaces it.
    m_alternativeAnovaResults = std::move(m_anovaResults);
    m_alternativeRegressionData = std::move(m_regressionData);
    m_anovaResults.reset();
    m_regressionData.reset();
    // The setting is stamped on each result because the member changes between the fits and no
    // longer tells which fit is which.
    if (m_alternativeAnovaResults) m_alternativeAnovaResults->curvatureInModel = m_curvatureInModel;
    m_curvatureInModel = adjusted;
    // Always quiet, so that the user is not asked the sums-of-squares question a second time.
    fit(*this, true);
    if (m_anovaResults) m_anovaResults->curvatureInModel = m_curvatureInModel;
    // Set whichever fit is current. PublishFit and BuildEquations take the curvature setting from
    // the results, not from this member.
    m_curvatureInModel = true;
  } else {
    fit(*this, quiet);
  }
  // Guards the dereference below against a replacement fit that stored nothing.
  if (!m_anovaResults) throw std::runtime_error("The least-squares fit left no results.");

  m_residualSS = m_anovaResults->residual;
  const double entered = EnteredStdDev(*Response());
  // An entered deviation of 2 gives an error variance of 4, whatever the fit says. Otherwise a
  // residual sum of squares of 12 on 4 degrees of freedom gives 3, and zero degrees of freedom
  // give the missing value instead of a division by zero.
  if (!IsMissing(entered)) {
    m_predictionEvaluator.errorVariance = entered * entered;
  } else if (m_residualSS.df != 0) {
    m_predictionEvaluator.errorVariance = m_residualSS.ss / m_residualSS.df;
  } else {
    m_predictionEvaluator.errorVariance = kMissingValue;
  }
  // Has to follow the branches above, so that the scale is worked out with the new error variance.
  m_predictionEvaluator.UpdateVarianceScale();
  DiscardCachedView(kPointPredictionViewKind);
}

void OoAnalysisData::FitMixedModel() {
  AnalyzeMixedModel();
  if (!m_mixedModelResults) throw std::runtime_error("The mixed-model fit left no results.");
  OoResponse& response = *Response();
  AnovaResults& results = *m_mixedModelResults;
  results.anovaRows = results.GetTermList();
  results.responseId = m_responseId;
  results.fittedEquation.SetModel(*response.GetCompModel());
  results.responseName = response.name;
  DiscardCachedView(kPointPredictionViewKind);

  // A whole-plot term without whole-plot error, or components fixed at 0: no
  // total variance to predict with, and a note in the results.
  const bool noWholePlotError = HasUntestableWholePlotTerm();
  const bool componentsAtZero = m_varianceComponentsAtZero;
  if (noWholePlotError || componentsAtZero) {
    // PublishFit turns this missing variance into a missing standard deviation of the response.
    m_predictionEvaluator.mixedModelVariance = kMissingValue;
    results.SetStatusFlag2(1);
    // Bits already set in the byte are kept: with both conditions true, a byte of 4 becomes 7. The
    // setter for byte 3 matches index 2 of the zero-based array.
    results.SetStatusFlag3(
        static_cast<std::uint8_t>(results.statusFlags[2] | (noWholePlotError ? 1 : 0) | (componentsAtZero ? 2 : 0)));
  }
}

void OoAnalysisData::PublishFit() {
  OoResponse& response = *Response();
  // A mixed-model fit brings its own degrees of freedom, which the least-squares residual must not
  // overwrite.
  if (!m_predictionEvaluator.mixedModelBound) m_predictionEvaluator.residualDf = m_residualSS.df;
  response.SetPredictionEvaluator(m_predictionEvaluator);
  if (m_predictionEvaluator.mixedModelBound) {
    const double variance = m_predictionEvaluator.mixedModelVariance;
    // A negative variance has no square root and is treated like a missing one; 6.25 gives 2.5.
    response.SetStdDev(IsMissing(variance) || variance < 0.0 ? kMissingValue : std::sqrt(variance));
  }
  const std::shared_ptr<AnovaResults> results = GetAnovaResults();
  // GetAnovaResults may be empty, as after a simulated response, and curvature then counts as
  // absent.
  const bool curvature = results != nullptr && results->curvatureInModel;
  // The response model corrects for transformation bias and carries the
  // curvature setting of the fit, which the optimization reads.
  response.ConnectModels(true, curvature);
  if (OoOptimization* optimization = m_design->GetOptimization().get()) {
    optimization->UpdateResponseModels(m_design->GetResponseIndex(m_responseId));
    optimization->FillDesignRuns();
  }
}

void OoAnalysisData::BuildEquations() {
  // Least-squares results are required; with only a mixed-model fit the call changes nothing.
  if (!m_anovaResults) return;
  OoResponse& response = *Response();
  double sum = 0.0;
  for (int i = 0; i < m_design->GetFactorCount(true); ++i) sum += std::fabs(m_design->GetFactor(i)->stdDev);
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  // All four conditions must hold: some factor varies, the model has a term of at least first
  // degree, no slack component is set (-1) and at least one factor is not categoric.
  const bool build = sum > kStdDevZeroTolerance && response.GetModel().GetMaxDegree(true) >= 1 &&
                     (traits == nullptr || traits->GetSlackComponent() == -1) && !AllFactorsCategoric(*m_design);
  if (build) {
    const OoPreanalysis* record = m_design->GetPreanalysis(m_responseId);
    // Taken again from the design, so that the response values and the equation rest on its
    // present record and not on the copy made by ComputeBlocks.
    m_preanalysis = record != nullptr ? *record : OoPreanalysis();
    OoFloatArray values;
    m_design->GetResponseValues(values, m_responseId, m_preanalysis);
    OoEquationBuilder builder(*m_design, static_cast<unsigned>(m_design->GetResponseIndex(m_responseId)),
                              m_anovaResults, m_anovaResults->curvatureInModel);
    OoCompModel equation;
    // A block factor without degrees of freedom, such as one with a single block, is passed as
    // null and adds nothing to the equation.
    builder.Build(equation, values, m_blockFactor.GetDegreesOfFreedom() > 0 ? &m_blockFactor : nullptr);
    const OoSumSquares& residual = m_anovaResults->residual;
    const double fitted = residual.df > 0 ? residual.RootMeanSquare() : 0.0;
    // Must come before BuildPoeModel, which reads the response's standard deviation for the
    // residual variance. An entered value stays, while storedStdDev below gets the fitted one in
    // either case.
    if (!response.changeFlag4) response.SetStdDev(fitted);
    response.storedStdDev = fitted;
    BuildPoeModel(equation);
  } else {
    response.GetPoeModel()->Invalidate();
    response.SetPoeFlag(false);
  }
  // Done on both branches, so the optimization learns of a dropped propagation-of-error model as
  // well as of a new one.
  if (OoOptimization* optimization = m_design->GetOptimization().get()) {
    optimization->UpdateResponseModels(m_design->GetResponseIndex(m_responseId));
  }
}

void OoAnalysisData::BuildPoeModel(const OoCompModel& modelFunction) {
  OoResponse& response = *Response();
  OoPoeModel& poe = *response.GetPoeModel();
  // Invalidated first, so that each early return below leaves the model unusable instead of
  // keeping terms of an earlier fit.
  poe.Invalidate();
  if (AllFactorsCategoric(*m_design)) return;
  const int coding = GetCalcCoding();
  // With an aliased term the model is built only in real or actual coding.
  if (m_anovaResults && m_anovaResults->aliasedTerm != 0 && coding != kCalcReal && coding != kCalcActual) return;
  if (!modelFunction.IsValid()) return;
  const OoUserModel& fitted = modelFunction.GetModel();
  if (fitted.GetMaxDegree(true) < 1) return;

  const int factorCount = m_design->GetFactorCount(true);
  double sum = 0.0;
  for (int i = 0; i < factorCount; ++i) {
    const double sd = m_design->GetFactor(i)->stdDev;
    // One used factor with an unknown deviation rules out the whole model. An unused one is left
    // out of the sum and gets a missing variance below.
    if (IsMissing(sd)) {
      // A factor the model does not use may go without a standard deviation.
      if (fitted.UsesFactor(i)) return;
      continue;
    }
    sum += std::fabs(sd);
  }
  // Deviations that are all zero pass on no variation from the factors, so there is nothing to
  // build.
  if (IsNearlyEqual(sum, 0.0, kStdDevZeroTolerance, true)) return;

  poe.SetTransform(response.GetTransform());
  poe.SetModelSpace(OoModelSpace(m_design));
  OoFloatArray variances(static_cast<std::size_t>(factorCount), 0.0);
  OoSortableArray<bool> mask;
  const OoUserModel& model = response.GetModel();
  for (int i = 0; i < factorCount; ++i) {
    const OoFactor& factor = *m_design->GetFactor(i);
    // A deviation of 0.2 becomes a variance of 0.04. Each pass fills one variance and one mask
    // entry, which keeps both arrays in step with the factor index.
    variances[static_cast<std::size_t>(i)] = IsMissing(factor.stdDev) ? kMissingValue : factor.stdDev * factor.stdDev;
    // Categoric factors are masked out even when the model uses them.
    mask.push_back(model.UsesFactor(i) && !factor.IsCategoric());
  }
  poe.SetFactorVariances(&variances);
  poe.SetFactorMask(mask);
  const double sd = response.stdDev;
  poe.SetResidualVariance(IsMissing(sd) ? kMissingValue : sd * sd);
  poe.SetResponseModel(modelFunction);
  // Called last, once the transformation, model space, variances, mask and response model are all
  // in place.
  poe.BuildTerms();
  response.SetPoeFlag(true);
}

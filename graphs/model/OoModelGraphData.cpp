/*
 * Holds the state behind a model graph: the graph method, the factor slice, the response with the
 * models drawn for it, and the axes, titles and number formats. The constructor picks a graph
 * method from the design. SetResponse, RefreshFromAnalysis or RefreshFromEvaluation then binds the
 * functions to draw, and the title, text key and format queries read the result. Those queries
 * depend on three shared settings: the graph method, the response kind and the response scale
 * mode. The run and point queries refill buffers owned by the object, so a returned reference
 * shows the latest fill.
 */
#include "graphs/model/OoModelGraphData.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorLetters.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoPreanalysis.h"
#include "graphs/base/DesignRunLookup.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "model/space/OoAnalysisTraits.h"
#include "numerics/FitStatistics.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "optimization/OoResponseModel.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <cmath>
#include <numbers>

namespace {

// These radian values must agree with the whole degrees 45 and 70 that SetDefaultRotation stores
// beside them.
constexpr double kDefaultRotationH = std::numbers::pi / 4.0;
constexpr double kDefaultRotationV = 70.0 * std::numbers::pi / 180.0;

// The graph a new model graph draws, from the design's factor counts: the
// first rule that holds decides.
std::int32_t ChooseInitialGraphMethod(const OoDesign& design) {
  // The order of the tests matters. Two counted factors in a mixture design return the two-factor
  // mix graph before the numeric and categoric counts are looked at.
  const int counted = design.GetFactorCount(false);
  if (counted == 0) return kGraphSimpleSample;
  if (counted == 1) return kGraphOneFactor;
  const bool mixture = design.HasMixtureComponents();
  if (counted == 2 && mixture) return kGraphTwoFactorMix;
  const int numeric = design.CountFactorsOfType(kFactorNumeric, false, true);
  const int categoric = design.CountFactorsOfType(kFactorCategoric, false, true);
  // One numeric and one categoric factor pass this test and give the interaction graph. Two
  // numeric factors fail it because numeric is 2, and without mixture components they end at the
  // contour graph.
  if (!mixture && numeric <= 1 && categoric <= 1) return kGraphInteraction;
  if (design.GetComponentCount(true) == 2 && numeric == 1) return kGraphContourMixProc;
  return kGraphContour;
}

// {shown, enabled} of each tool window of a new graph.
std::array<OoToolWindowState, kGraphToolWindowCount> DefaultToolWindows(bool singleFactor) {
  // Rows are matched to windows by position, so a new tool window needs its row at the same index
  // as its constant. Row 1 is the one that varies: it is hidden and disabled for a design with a
  // single factor.
  std::array<OoToolWindowState, kGraphToolWindowCount> states{};
  const std::int32_t factorsTool = singleFactor ? 0 : 1;
  const std::int32_t shownEnabled[kGraphToolWindowCount][2] = {
      {0, 0}, {factorsTool, factorsTool}, {0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 1}, {0, 1}, {0, 1}};
  for (std::size_t i = 0; i < kGraphToolWindowCount; ++i) {
    states[i].shown = shownEnabled[i][0];
    states[i].enabled = shownEnabled[i][1];
  }
  return states;
}

}  // namespace

// The graph method and the factor settings are filled in before FitAxesToMethod is called, and
// that order has to stay. A null design is accepted: the graph method keeps its initial value and
// the factor settings are initialized for zero factors.
OoModelGraphData::OoModelGraphData(OoDesign* design)
    : m_design(design),
      m_useVariance(GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation)),
      m_showTraceEndPoints(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowTraceEndPts) ? 1 : 0) {
  SetViewKind(kGraphViewModel);
  // Zero without a design, which also keeps the level loop below from touching the null pointer.
  const int factorCount = m_design ? m_design->GetFactorCount(true) : 0;
  if (m_design) m_graphMethod = ChooseInitialGraphMethod(*m_design);
  m_toolWindows = DefaultToolWindows(m_design && m_design->GetFactorCount(false) == 1);
  m_curveArrays.resize(1);
  if (m_design)
    m_design->InitFactorSettings(m_factorSettings);
  else
    m_factorSettings.Initialize(0);
  FitAxesToMethod();
  m_levelShown.resize(static_cast<std::size_t>(factorCount));
  for (int i = 0; i < factorCount; ++i) {
    const int levels = m_design->GetFactor(i)->GetLevelCount();
    // A factor without levels keeps an empty list, so code reading m_levelShown must check the
    // inner size first.
    if (levels > 0) m_levelShown[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(levels), true);
  }
  SetDefaultRotation();
  SetColourRangeCount(1);
}

// Copies member by member, so a new member has to be added to this list by hand or the copy starts
// with its default. The run and point buffers are left out because they are refilled on demand.
// The prediction and interval models are left out too; SetResponse or RefreshFromAnalysis sets
// them in the copy.
OoModelGraphData::OoModelGraphData(const OoModelGraphData& other)
    : OoGraphData(other),
      m_design(other.m_design),
      m_desirability(other.m_desirability),
      m_graphMethod(other.m_graphMethod),
      m_rotationH(other.m_rotationH),
      m_rotationV(other.m_rotationV),
      m_rotationHDegrees(other.m_rotationHDegrees),
      m_rotationVDegrees(other.m_rotationVDegrees),
      m_selectedPoint(other.m_selectedPoint),
      m_useVariance(other.m_useVariance),
      m_rangesPerResponse(other.m_rangesPerResponse),
      m_mixtureCheckPending(other.m_mixtureCheckPending),
      m_defaultGraphModel(other.m_defaultGraphModel),
      m_mixtureRangesPending(other.m_mixtureRangesPending),
      m_options(other.m_options),
      m_varianceRatio(other.m_varianceRatio),
      m_poeRange(other.m_poeRange),
      m_poeRangeTransformed(other.m_poeRangeTransformed),
      m_toolWindows(other.m_toolWindows),
      m_showTraceEndPoints(other.m_showTraceEndPoints),
      m_viewOptionT(other.m_viewOptionT),
      m_curveArrays(other.m_curveArrays),
      m_levelShown(other.m_levelShown),
      m_allLevelsShown(other.m_allLevelsShown),
      m_fdsData(other.m_fdsData),
      m_fdsThreshold(other.m_fdsThreshold),
      m_fdsFraction(other.m_fdsFraction),
      m_fdsXAxis(other.m_fdsXAxis),
      m_graphRuns(other.m_graphRuns),
      m_valueRuns(other.m_valueRuns),
      m_response(other.m_response),
      m_factorSettings(other.m_factorSettings),
      m_responseId(other.m_responseId),
      m_traceReference(other.m_traceReference),
      m_allResponses(other.m_allResponses),
      m_displayNames(other.m_displayNames),
      m_responseKind(other.m_responseKind),
      m_deviationAxis(other.m_deviationAxis),
      m_responseAxes(other.m_responseAxes),
      m_responseAxesTransformed(other.m_responseAxesTransformed),
      m_factorAxes(other.m_factorAxes),
      m_predictionRanges(other.m_predictionRanges),
      m_predictionRangesTransformed(other.m_predictionRangesTransformed),
      m_stdErrorRanges(other.m_stdErrorRanges),
      m_poeRanges(other.m_poeRanges),
      m_poeRangesTransformed(other.m_poeRangesTransformed),
      m_desirabilityRange(other.m_desirabilityRange),
      m_analysis(other.m_analysis),
      m_analysisResponseId(other.m_analysisResponseId),
      m_responseFunction(other.m_responseFunction),
      m_stdErrorFunction(other.m_stdErrorFunction),
      m_poeFunction(other.m_poeFunction),
      m_refreshV(other.m_refreshV),
      m_refreshW(other.m_refreshW) {
  SetViewKind(other.GetViewKind());
}

OoModelGraphData::~OoModelGraphData() = default;

// Turns the stored response ID into the response's index in the design. An ID of -1 stands for no
// response and gives -1, which ResponseKey turns into number 0.
int OoModelGraphData::GetResponse() const {
  if (m_responseId == -1 || !m_design) return -1;
  return m_design->GetResponseIndex(m_responseId);
}

// Tells which text element carries the response's name for the current graph method. GetTextKey
// asks this first, so moving a method to another case also changes which element loses its
// ordinary key.
int OoModelGraphData::ResponseElement() const {
  switch (m_graphMethod) {
    case kGraphTrace:
    case kGraphPerturbation:
    case kGraphOneFactor:
    case kGraphAllFactors:
    case kGraphInteraction:
    case kGraphTwoFactorMix:
    case kGraphSimpleSample:
      return kTextYAxis;
    case kGraphContour:
    case kGraphRealContour:
    case kGraphCombinedMix:
    case kGraphContourMixProc:
      return m_responseKind == kShowOverlay ? kTextNoElement : kTextTitle;
    case kGraph3D:
    case kGraph3DMixMix:
    case kGraph3DMixMixProc:
      return kTextZAxis;
    case kGraphCube:
      return kTextSubTitle;
    default:
      return kTextNoElement;
  }
}

OoGraphTextKey OoModelGraphData::ResponseKey() const {
  // Key numbers count from 1: response index 2 gives number 3, and no response gives 0.
  const int r = GetResponse();
  switch (m_responseKind) {
    case kShowPrediction:
      return {GetResponseScaleMode() == 0 ? kSeriesTransformedResponse : kSeriesResponse, r + 1};
    case kShowDesirability:
      return {kSeriesResponse, 0};
    case kShowStdError:
      return {kSeriesStdError, r + 1};
    case kShowPoe:
      return {kSeriesPoe, r + 1};
    default:
      return {kSeriesUnknown, 0};
  }
}

// Factor numbers in keys count from 1 as well, so the factor with index 0 on the slot has key
// number 1.
OoGraphTextKey OoModelGraphData::FactorKeyOnAxis(int slot) const {
  return {kSeriesFactor, m_factorSettings.GetAxisFactor(slot) + 1};
}

OoGraphTextKey OoModelGraphData::GetTextKey(int element, int index, int level) const {
  // Tested before the switch so that the response wins over the element's usual key. On a 3D graph
  // the z axis returns here, and the factor key for slot 2 further down serves the other methods.
  if (element == ResponseElement()) return ResponseKey();
  switch (element) {
    case kTextTitle:
      return {kSeriesTitle, m_graphMethod};
    case kTextSubTitle:
      return {kSeriesSubTitle, m_graphMethod};
    case kTextFactorLevel:
    case kTextCubeCorner: {
      const int factorCount = static_cast<int>(m_factorSettings.GetFactorCount());
      if (index < 0 || level < 0 || index >= factorCount || !m_design) return {kSeriesUnknown, 0};
      int offset = 0;
      // Levels of the factors are numbered in one run from 0. With level counts 2, 3 and 2, level
      // 1 of factor 2 gets 2 + 3 + 1 = 6.
      for (int f = 0; f < index; ++f) offset += m_design->GetFactor(f)->GetLevelCount();
      return {kSeriesFactorLevel, level + offset};
    }
    case kTextXAxis:
      if (m_graphMethod == kGraphTrace || m_graphMethod == kGraphPerturbation) return {kSeriesDeviation, 0};
      if (m_graphMethod == kGraphFDS) return {kSeriesFds, 0};
      if (m_graphMethod == kGraphPredVsActual) return {kSeriesActual, 0};
      if (m_graphMethod == kGraphSimpleSample) return {kSeriesDesignColumn, 0};
      return FactorKeyOnAxis(0);
    case kTextX2Axis:
      return FactorKeyOnAxis(1);
    case kTextYAxis: {
      // The FDS graph's axis names the quantity its data shows.
      if (m_graphMethod == kGraphFDS) {
        if (!m_fdsData) return {kSeriesUnknown, 0};
        return {kSeriesFds, m_fdsData->GetErrorType() + 1};
      }
      if (m_graphMethod == kGraphPredVsActual) return {kSeriesPredicted, 0};
      const int axesKind = m_factorSettings.GetAxesKind();
      // Axes kinds 13 and 6 take the y axis factor from slot 2 and the other kinds from slot 1.
      // The cube uses slot 1 whatever the axes kind is.
      if (m_graphMethod == kGraphCube || (axesKind != 13 && axesKind != 6)) return FactorKeyOnAxis(1);
      return FactorKeyOnAxis(2);
    }
    case kTextZAxis:
      return FactorKeyOnAxis(2);
    case kTextY2Axis:
      return FactorKeyOnAxis(3);
    case kTextContour:
    case kTextContourPoint:
    case kTextMixLow:
    case kTextMixHigh:
    case kTextWarning:
    case 16:
      return {kSeriesUndefined, 0};
    case kTextProgramName:
      return {kSeriesProgramName, m_graphMethod};
    default:
      return {kSeriesUnknown, 0};
  }
}

void OoModelGraphData::SetFlagCount(std::size_t n) {
  // Shrinking drops flags from the end, so the first n keep their identity and state; growing
  // appends new ones.
  if (m_flags.size() > n) m_flags.resize(n);
  while (m_flags.size() < n) m_flags.push_back(MakeSharedFlagInfo());
  // Runs over old and new flags alike, so a flag kept from before loses its full size mark too.
  for (const std::shared_ptr<OoFlagInfo>& flag : m_flags) flag->fullSize = false;
}

void OoModelGraphData::SetDefaultRotation() {
  m_rotationH = kDefaultRotationH;
  m_rotationV = kDefaultRotationV;
  m_rotationHDegrees = 45;
  m_rotationVDegrees = 70;
}

// Indexing goes through at(), so a bad window number throws std::out_of_range. A negative number
// converts to a huge index and throws as well.
const OoToolWindowState& OoModelGraphData::GetToolWindowState(int window) const {
  return m_toolWindows.at(static_cast<std::size_t>(window));
}

OoToolWindowState& OoModelGraphData::GetToolWindowState(int window) {
  return m_toolWindows.at(static_cast<std::size_t>(window));
}

// False for an empty array as well as for one whose values are all missing.
bool HasNonMissingValue(const OoFloatArray& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!IsMissing(values[i])) return true;
  return false;
}

// Binds the graph to a response by ID. The functions come straight from the response, while the
// prediction and interval end models are clones private to this object. The clones are cached per
// response, so switching back to an earlier response can reuse them.
void OoModelGraphData::SetResponse(std::int32_t responseId) {
  OoResponse* response = (responseId == -1 || !m_design) ? nullptr : m_design->FindResponseById(responseId);
  // An unknown ID is treated like -1. The members bound to the old response are cleared together
  // so that no function of it is drawn under the new state.
  if (!response) {
    m_responseId = -1;
    m_response = nullptr;
    m_responseFunction.reset();
    m_stdErrorFunction.reset();
    m_poeFunction.reset();
    m_analysis = nullptr;
    m_predictionModel.reset();
    m_intervalLowModel.reset();
    m_intervalHighModel.reset();
    return;
  }
  m_responseId = responseId;
  m_response = response;
  m_responseFunction = response->GetCompModel();
  // The first visit to a response creates its entry here, with empty copies.
  ResponseModelCopies& copies = m_responseModelCopies[responseId];
  const void* prediction = response->GetResponseModel().get();
  const void* low = response->GetIntervalLowModel().get();
  const void* high = response->GetIntervalHighModel().get();
  // The entry remembers the addresses of the response's models, not their contents, so new clones
  // are made when the response holds another object. The last test covers a fresh entry and a
  // response without a prediction model.
  if (copies.prediction != prediction || copies.low != low || copies.high != high || !copies.predictionCopy) {
    copies.prediction = prediction;
    copies.low = low;
    copies.high = high;
    // Clone hands over a new object that the entry then owns. A response without the model leaves
    // the copy null.
    copies.predictionCopy.reset(response->GetResponseModel() ? response->GetResponseModel()->Clone() : nullptr);
    copies.lowCopy.reset(response->GetIntervalLowModel() ? response->GetIntervalLowModel()->Clone() : nullptr);
    copies.highCopy.reset(response->GetIntervalHighModel() ? response->GetIntervalHighModel()->Clone() : nullptr);
  }
  // Shares the clone with the cache entry. RefreshFromAnalysis resets the member alone, so the
  // entry keeps its clone.
  m_predictionModel = copies.predictionCopy;
  m_stdErrorFunction = response->GetStdErrorModel();
  m_poeFunction = response->GetPoeModel();
  m_intervalLowModel = copies.lowCopy;
  m_intervalHighModel = copies.highCopy;
  // The document's analysis of the response, when the design is the
  // document's; any other design keeps only an analysis of that response.
  OoDocument& document = GetDocument();
  // Compares addresses: another design object with equal contents does not count as the document's
  // design.
  if (&document.GetDesign() == m_design) {
    const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(responseId);
    // m_analysis is a plain pointer and does not keep the analysis alive. The ID check keeps an
    // analysis of a different response from being stored.
    m_analysis = analysis && analysis->GetResponseId() == responseId ? analysis.get() : nullptr;
  } else if (m_analysis && m_analysis->GetResponseId() != responseId) {
    m_analysis = nullptr;
  }
}

// Takes its models from an analysis instead of from a response ID. The design must be set and must
// hold the analysis' response, with its three models and its evaluator present, because they are
// used here without a null test.
void OoModelGraphData::RefreshFromAnalysis(OoAnalysisData& analysis) {
  m_refreshV = false;
  m_refreshW = false;
  m_analysis = &analysis;
  m_analysisResponseId = analysis.GetResponseId();
  OoResponse* response = m_design->GetResponseById(m_analysisResponseId);
  m_response = response;
  m_responseId = response->index;
  m_responseFunction = response->GetCompModel();
  // Clones anew on each call and bypasses the cache of SetResponse, so the graph gets the models
  // as they stand now.
  m_predictionModel.reset(response->GetResponseModel()->Clone());
  m_intervalLowModel.reset(response->GetIntervalLowModel()->Clone());
  m_intervalHighModel.reset(response->GetIntervalHighModel()->Clone());

  const std::shared_ptr<OoPredictionEvaluator>& evaluator = response->GetEvaluator();
  // The preference is read again on each refresh. The evaluator belongs to the response and is not
  // copied, so the setting reaches its other users too.
  evaluator->returnVariance = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation);
  evaluator->UpdateVarianceScale();

  // Has to come before MakeGraphStdErrorModel, which copies its definition and units from
  // m_stdErrorFunction.
  m_stdErrorFunction = response->GetStdErrorModel();
  MakeGraphStdErrorModel(evaluator);
  m_poeFunction = analysis.GetPoeModel();
}

// Builds a separate standard error function for the graph, so that its evaluator and input units
// can differ from those of m_stdErrorFunction. m_stdErrorFunction must not be null.
void OoModelGraphData::MakeGraphStdErrorModel(std::shared_ptr<const OoPredictionEvaluator> evaluator) {
  m_graphStdErrorModel = std::make_shared<OoCompModelStdError>();
  m_graphStdErrorModel->CopyDefinition(*m_stdErrorFunction);
  m_graphStdErrorModel->SetPredictionEvaluator(std::move(evaluator));
  OoUnitsSpec units = m_stdErrorFunction->GetInputUnits();
  // The real contour graph evaluates at real factor values; the other methods keep the numeric
  // coding of the source function.
  if (m_graphMethod == kGraphRealContour) units.numericCoding = kCodingReal;
  m_graphStdErrorModel->SetInputUnits(units);
}

// Binds the graph to a design evaluation rather than to a fitted response. The graph method must
// already be set, since it decides between the FDS quantity and the standard error.
void OoModelGraphData::RefreshFromEvaluation(const std::shared_ptr<OoEvaluationResults>& results, double value) {
  m_viewOptionT = 0;
  // Null results leave the object as it was, apart from the view option reset above.
  if (!results) return;
  SetViewKind(kGraphViewEvaluation);
  const bool fds = m_graphMethod == kGraphFDS;
  m_responseKind = fds ? kShowFds : kShowStdError;
  OoPredictionEvaluator& evaluator = results->GetPredictionEvaluator();
  evaluator.returnVariance = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation);
  evaluator.UpdateVarianceScale();
  // UpdateVarianceScale follows each changed setting, and the last call sees all three. A further
  // setting must be stored before a call to it, or the scale would not reflect it.
  evaluator.fdsMode = fds;
  evaluator.UpdateVarianceScale();
  evaluator.extraFactor = value;
  evaluator.UpdateVarianceScale();
  // The ratio is kept for split-plot results that have one, and is missing in the other cases, so
  // a ratio from an earlier evaluation does not linger.
  m_varianceRatio = results->isSplitPlot && !IsMissing(results->varianceRatio) ? results->varianceRatio : kMissingValue;
  // The results own the function and its evaluator; sharing their ownership
  // keeps both alive while a graph still draws after a new evaluation.
  m_stdErrorFunction = std::shared_ptr<OoCompModelStdError>(results, results->GetStdErrorModel());
  // The results' own function binds by plain pointer: the results hold it.
  m_stdErrorFunction->SetPredictionEvaluator(&evaluator);
  // The graph's own function is not held by the results, so its evaluator pointer shares their
  // ownership. Doing the same for the results' own function would make a cycle that never frees
  // them.
  MakeGraphStdErrorModel(std::shared_ptr<const OoPredictionEvaluator>(results, &evaluator));
}

// ====================================================================== scale queries

namespace {

// A null response counts as untransformed.
bool IsTransformed(const OoResponse* response) { return response && response->GetTransform().kind != kTransformNone; }

}  // namespace

// Uses find because operator[] would insert an entry, which a const method cannot do. An unknown
// pair gives an empty string.
std::string OoModelGraphData::GetDisplayName(int kind, int number) const {
  const auto it = m_displayNames.find({kind, number});
  return it == m_displayNames.end() ? std::string() : it->second;
}

// False in one case: scale mode 1 with a transformed response. For an untransformed response this
// is true while IsOnTransformedScale is false, so the two are not interchangeable.
bool OoModelGraphData::ShowsModelScale() const {
  return !(GetResponseScaleMode() == 1 && m_responseId != -1 && IsTransformed(m_response));
}

bool OoModelGraphData::IsOnTransformedScale() const {
  return m_responseId != -1 && IsTransformed(m_response) && GetResponseScaleMode() == 0;
}

// The stored mode counts for predictions and overlays; the other kinds report 0 whatever is
// stored.
int OoModelGraphData::GetScaleMode() const {
  return m_responseKind == kShowPrediction || m_responseKind == kShowOverlay ? GetResponseScaleMode() : 0;
}

bool OoModelGraphData::IsFactorialModel(bool force) const {
  const OoAnalysisTraits* traits = m_response ? m_response->GetAnalysisTraits() : nullptr;
  // Here force overrides the traits. Without traits the study type decides and force has no
  // effect, which is why SetIntervalDisplay adds its own flag to the result.
  if (traits) return traits->IsFactorial() || force;
  return m_design && m_design->studyType == kStudyFactorial;
}

// ====================================================================== titles and formats

namespace {

// The names of the FDS quantities 0 to 3.
const char* const kFdsQuantityNames[] = {"Mean", "Pred", "Diff", "TI Multiplier"};

}  // namespace

std::string OoModelGraphData::BuildTitle(int decoration, bool forceTransformed) const {
  const std::string name = m_response ? m_response->name : std::string();
  // Mode 0 is the transformed scale; forceTransformed asks for the transformed name in mode 1 too.
  const bool decorate = GetResponseScaleMode() == 0 || forceTransformed;
  const auto decoratedName = [&] {
    if (!decorate) return OoTransform().FormatName(name, decoration);
    // The transformation of the bound function comes first, since that is the function drawn. The
    // response's own one is the fallback, and a default one serves when there is neither.
    const OoTransform& t = m_responseFunction ? m_responseFunction->outputTransform
                                              : (m_response ? m_response->GetTransform() : OoTransform());
    return t.FormatName(name, decoration);
  };
  switch (m_responseKind) {
    case kShowPrediction: {
      std::string title = decoratedName();
      // Units belong to the untransformed response, so mode 0 leaves them out. Units of "min" add
      // " (min)" to the name.
      if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowUnits) && GetResponseScaleMode() == 1 && m_response &&
          !m_response->units.empty())
        title += " (" + m_response->units + ")";
      return title;
    }
    case kShowStdError: {
      std::string title;
      // Without a response, with both flags set and the variance preference off, the title reads
      // "Scaled Std Error of Design".
      if (m_stdErrorFunction && m_stdErrorFunction->HasBothFlags()) title = "Scaled ";
      title += GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation) ? "Variance of " : "Std Error of ";
      return title + (m_response ? name : std::string("Design"));
    }
    case kShowDesirability:
      return "Desirability";
    case kShowPoe:
      return "POE(" + decoratedName() + ")";
    case kShowOverlay:
      return "Overlay Plot";
    case kShowFds: {
      if (!m_fdsData) return "FDS";
      std::string title;
      const double scale = m_fdsData->GetSettings().GetVarianceScale();
      // The tolerance is about 1.7e-6, so a variance scale that differs from 1 by rounding alone
      // does not add "Scaled".
      if (m_fdsData->ShowsVariance() && !IsNearlyEqual(scale, 1.0, std::sqrt(3e-12))) title = "Scaled ";
      const int quantity = m_fdsData->GetErrorType();
      // The tolerance quantity is a multiplier, so it gets neither the variance nor the standard
      // error prefix.
      if (quantity != OoGraphSettingsRecord::kTolerance)
        title += m_fdsData->ShowsVariance() ? "Variance " : "Std Error ";
      // The range check guards the name table. Quantity 0 with standard errors gives "Std Error
      // Mean"; a quantity outside 0 to 3 keeps just the prefix.
      if (quantity >= 0 && quantity <= 3) title += kFdsQuantityNames[quantity];
      return title;
    }
    default:
      return std::string();
  }
}

std::string OoModelGraphData::GetFactorTitle(int factor) const {
  if (!m_design || factor < 0 || factor >= m_design->GetFactorCount(true)) return std::string();
  const OoFactor* f = m_design->GetFactor(factor);
  // Letter A, name Time and units min give "A: Time (min)" when the preference shows units, else
  // "A: Time".
  std::string title = FactorLetterToString(FactorLetterFromIndex(factor)) + ": " + f->name;
  if (GetGraphPrefs().GetFlag(OoGraphPrefs::kShowUnits) && !f->units.empty()) title += " (" + f->units + ")";
  return title;
}

OoFormat OoModelGraphData::GetKindFormat(int kind) const {
  // Replaced first, so that the tests below see a real kind.
  if (kind == kKindCurrent) kind = m_responseKind;
  if (kind == kShowStdError) return OoMathPrefs::GetStdErrFormat();
  if (m_response) {
    if (kind == kShowPrediction || kind == kShowOverlay) return m_response->format;
    if (kind == kShowPoe) return m_response->poeFormat;
  }
  // Reached by the remaining kinds, and by predictions, overlays and POE when no response is set.
  OoFormat format;
  format.Parse("0.000");
  return format;
}

OoRef<OoFilter> OoModelGraphData::GetAxisFormat(int axis, bool useStored) const {
  // Comes before the stored axes, so a filter stored on an axis has no effect for standard error
  // and FDS graphs.
  if (m_responseKind == kShowStdError || m_responseKind == kShowFds)
    return MakeFormatFilter(OoMathPrefs::GetStdErrFormat());
  if (useStored) {
    // Here axis is a position in the stored axes, with -1 standing for the response axis.
    const int position = axis == -1 ? GetResponseAxisIndex() : axis;
    const std::vector<OoAxisSettings>& axes = CurrentResponseAxes();
    if (position >= 0 && static_cast<std::size_t>(position) < axes.size()) {
      const OoAxisSettings& record = axes[static_cast<std::size_t>(position)];
      // A record with a missing range counts as not set, so its filter is passed over and the
      // default for the response kind applies.
      if (!record.HasMissingRange() && record.filter) return record.filter;
    }
  }
  const OoRef<OoFilter> coded = MakeFormatFilter(OoMathPrefs::GetCodedFormat());
  switch (m_responseKind) {
    case kShowPrediction:
      return m_response ? m_response->MakeFilter() : coded;
    case kShowPoe:
      // Takes over just the number format of the response's filter and wraps it in a new filter.
      return m_response ? MakeFormatFilter(m_response->MakeFilter()->GetFormat()) : coded;
    case kShowOverlay: {
      // For overlays axis is a response ID, not a position, because an overlay can show several
      // responses.
      const OoResponse* shown = m_design ? m_design->FindResponseById(axis) : nullptr;
      return shown ? shown->MakeFilter() : coded;
    }
    default:
      return coded;
  }
}

void OoModelGraphData::SetResponseFormat(const OoFormat& format) {
  // The format is written to the response itself, not to this graph, so it also affects other
  // users of that response. Kinds other than prediction and POE change nothing.
  if (!m_response) return;
  if (m_responseKind == kShowPrediction) m_response->format = format;
  if (m_responseKind == kShowPoe) m_response->poeFormat = format;
}

// ====================================================================== design points

const OoIndex& OoModelGraphData::GetShownRuns() {
  // The list is made once and refilled on each call. A reference from an earlier call therefore
  // sees the new contents.
  if (!m_shownRuns) m_shownRuns = std::make_unique<OoIndex>();
  m_shownRuns->clear();
  if (m_design) m_design->GetRunsOnSlice(*m_shownRuns, &m_factorSettings, true);
  return *m_shownRuns;
}

const OoIndex& OoModelGraphData::GetAllRuns() {
  if (!m_allRuns) m_allRuns = std::make_unique<OoIndex>();
  m_allRuns->clear();
  // Passes no factor settings, so the current slice plays no part in the choice of runs.
  if (m_design) m_design->GetRunsOnSlice(*m_allRuns, nullptr, false);
  return *m_allRuns;
}

const OoFloatArrayArray& OoModelGraphData::GetDesignPoints(bool includeIgnored) {
  // Both branches refill the list that GetShownRuns returns, so a call with false also changes
  // what a holder of that reference sees. Copy the runs first if both sets are needed.
  if (includeIgnored) {
    GetShownRuns();
  } else {
    if (!m_shownRuns) m_shownRuns = std::make_unique<OoIndex>();
    m_shownRuns->clear();
    if (m_design) m_design->GetRunsOnSlice(*m_shownRuns, &m_factorSettings, false);
  }
  if (!m_shownRunPoints) m_shownRunPoints = std::make_unique<OoFloatArrayArray>();
  m_shownRunPoints->clear();
  if (m_design) m_design->GetRunPoints(*m_shownRunPoints, *m_shownRuns);
  return *m_shownRunPoints;
}

const OoFloatArrayArray& OoModelGraphData::GetAllDesignPoints() {
  // Refills the run list first, so the points match the design as it is now.
  const OoIndex& runs = GetAllRuns();
  if (!m_allRunPoints) m_allRunPoints = std::make_unique<OoFloatArrayArray>();
  m_allRunPoints->clear();
  if (m_design) m_design->GetRunPoints(*m_allRunPoints, runs);
  return *m_allRunPoints;
}

double OoModelGraphData::GetPointResponseValue(std::size_t i) const {
  // Missing is the answer for each failed step: no response, an index past the list, or a row
  // outside the response's values.
  if (!m_response || i >= m_valueRuns.size()) return kMissingValue;
  // The list holds run orders; the response keeps its values by design row,
  // and a randomized run sheet puts the two apart.
  const int run = m_valueRuns[i];
  // If run order 5 sits in design row 2, the value read is element 2. Without a design the run
  // number itself serves as the row.
  const int row = m_design != nullptr ? RowOfRunOrder(*m_design, run) : run;
  if (row < 0 || static_cast<std::size_t>(row) >= m_response->RunValues().size()) return kMissingValue;
  return m_response->RunValues()[static_cast<std::size_t>(row)];
}

// ====================================================================== graph view state

void OoModelGraphData::SetRotation(double horizontal, double vertical) {
  // The radians are kept as given and the degree members are derived from them. Change the
  // rotation through this method so that the two pairs stay in step.
  m_rotationH = horizontal;
  m_rotationV = vertical;
  m_rotationHDegrees = NormalizeAngle(m_rotationH);
  m_rotationVDegrees = NormalizeAngle(m_rotationV);
}

void OoModelGraphData::SetIntervalDisplay(bool forceFactorial) {
  // Cleared before the early return, so an equation response ends with no intervals shown.
  m_intervalDisplay.fill(false);
  if (m_response && m_response->type == kResponseEquation) return;
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (m_graphMethod == kGraphSimpleSample) {
    // A simple sample shows bands whatever the display type preference says, and leaves LSD bars
    // and end points off.
    m_intervalDisplay[kIntervalBands] = true;
  } else {
    // Selects between the factorial and the other set of preferences. The second test makes
    // forceFactorial count even when the response has no traits.
    const bool factorial = IsFactorialModel(forceFactorial) || forceFactorial;
    const int displayType = prefs.GetInt(factorial ? OoGraphPrefs::kLSDDisplayTypeFact : OoGraphPrefs::kLSDDisplayType);
    // The display type picks at most one style: 0 gives bars, 1 gives bands, and another value
    // gives neither.
    m_intervalDisplay[kIntervalLSDBars] = displayType == 0;
    m_intervalDisplay[kIntervalBands] = displayType == 1;
    m_intervalDisplay[kIntervalEndPoints] =
        prefs.GetFlag(factorial ? OoGraphPrefs::kShowEndPointsFact : OoGraphPrefs::kShowEndPointsPoly);
  }
  // These three flags apply to simple samples too, and are set independently of the bar and band
  // choice above.
  m_intervalDisplay[kIntervalCIBand] = prefs.GetInt(OoGraphPrefs::kDoLSDCIBands) > 0;
  m_intervalDisplay[kIntervalTIBand] = prefs.GetInt(OoGraphPrefs::kDoLSDTIBands) > 0;
  m_intervalDisplay[kIntervalPIBand] = prefs.GetInt(OoGraphPrefs::kDoLSDPIBands) > 0;
}

#include "graphs/OoModelGraphData.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/FactorCodings.h"
#include "factors/OoResponse.h"
#include "model/OoCompModel.h"
#include "model/OoCompModelStdError.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoPredictionEvaluator.h"
#include "optimization/OoResponseModel.h"
#include "factors/FactorTypes.h"
#include "factors/OoFactor.h"
#include "factors/OoTransform.h"
#include "foundation/MissingValues.h"
#include "foundation/OoValue.h"
#include "preferences/OoGraphPrefs.h"
#include "preferences/OoMathPrefs.h"
#include "preferences/OoXmlMarkup.h"
#include "xml/OoXmlVocabulary.h"

#include <numbers>

namespace {

// Vocabulary ids of the saved state.
constexpr int kXmlAxis = 565;
constexpr int kXmlAxisType = 566;
constexpr int kXmlAxisIndex = 567;
constexpr int kXmlFlag = 593;
// The type of a factor's axis record.
constexpr const char* kFactorAxisType = "factor";

constexpr double kDefaultRotationH = std::numbers::pi / 4.0;
constexpr double kDefaultRotationV = 70.0 * std::numbers::pi / 180.0;

// The graph a new model graph draws, from the design's factor counts: the
// first rule that holds decides.
std::int32_t ChooseInitialGraphMethod(const OoDesign& design) {
  const int counted = design.GetFactorCount(false);
  if (counted == 0) return kGraphSimpleSample;
  if (counted == 1) return kGraphOneFactor;
  const bool mixture = design.HasMixtureComponents();
  if (counted == 2 && mixture) return kGraphTwoFactorMix;
  const int numeric = design.CountFactorsOfType(kFactorNumeric, false, true);
  const int categoric = design.CountFactorsOfType(kFactorCategoric, false, true);
  if (!mixture && numeric <= 1 && categoric <= 1) return kGraphInteraction;
  if (design.GetComponentCount(true) == 2 && numeric == 1) return kGraphContourMixProc;
  return kGraphContour;
}

// {shown, enabled} of each tool window of a new graph.
std::array<OoToolWindowState, kGraphToolWindowCount> DefaultToolWindows(bool singleFactor) {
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

OoModelGraphData::OoModelGraphData(OoDesign* design)
    : m_design(design),
      m_useVariance(GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation)),
      m_showTraceEndPoints(GetGraphPrefs().GetFlag(OoGraphPrefs::kShowTraceEndPts) ? 1 : 0) {
  SetViewKind(kGraphViewModel);
  const int factorCount = m_design ? m_design->GetFactorCount(true) : 0;
  if (m_design) m_graphMethod = ChooseInitialGraphMethod(*m_design);
  m_toolWindows = DefaultToolWindows(m_design && m_design->GetFactorCount(false) == 1);
  m_factorSettings.Initialize(static_cast<std::size_t>(factorCount));
  m_levelShown.resize(static_cast<std::size_t>(factorCount));
  for (int i = 0; i < factorCount; ++i) {
    const int levels = m_design->GetFactor(i)->GetLevelCount();
    if (levels > 0) m_levelShown[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(levels), true);
  }
  SetDefaultRotation();
  SetColourRangeCount(1);
}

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
      m_toolWindows(other.m_toolWindows),
      m_showTraceEndPoints(other.m_showTraceEndPoints),
      m_viewOptionT(other.m_viewOptionT),
      m_levelShown(other.m_levelShown),
      m_factorSettings(other.m_factorSettings),
      m_responseId(other.m_responseId),
      m_responseKind(other.m_responseKind),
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

int OoModelGraphData::GetResponse() const {
  if (m_responseId == -1 || !m_design) return -1;
  return m_design->GetResponseIndex(m_responseId);
}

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

OoGraphTextKey OoModelGraphData::FactorKeyOnAxis(int slot) const {
  return {kSeriesFactor, m_factorSettings.GetAxisFactor(slot) + 1};
}

OoGraphTextKey OoModelGraphData::GetTextKey(int element, int index, int level) const {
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
      // The fraction-of-design-space data that would name the quantity is
      // held by the FDS graph; without it the axis has no key of its own.
      if (m_graphMethod == kGraphFDS) return {kSeriesUnknown, 0};
      if (m_graphMethod == kGraphPredVsActual) return {kSeriesPredicted, 0};
      const int axesKind = m_factorSettings.GetAxesKind();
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

void OoModelGraphData::SaveSettings(const std::shared_ptr<OoXmlMarkup>& xml) const {
  if (!xml) return;
  for (std::size_t k = 0; k < m_factorAxes.size(); ++k)
    if (m_factorAxes[k].IsChanged(true)) m_factorAxes[k].SaveXml(*xml, kFactorAxisType, static_cast<int>(k), false);
  xml->ResetMainPos();
  while (xml->FindElem(GetXmlName(kXmlFlag))) xml->RemoveElem();
  xml->ResetMainPos();
  for (const std::shared_ptr<OoFlagInfo>& flag : m_flags)
    if (!flag->isNew) flag->SaveFlag(*xml);
}

void OoModelGraphData::LoadSettings(const std::shared_ptr<OoXmlMarkup>& xml) {
  if (!xml) return;
  while (xml->FindElem(GetXmlName(kXmlAxis))) {
    if (xml->GetAttrib(GetXmlName(kXmlAxisType)) != kFactorAxisType) continue;
    const std::int32_t index = OoValue(xml->GetAttrib(GetXmlName(kXmlAxisIndex))).ToInt();
    if (index < 0 || index == kMissingInt) continue;
    const std::size_t k = static_cast<std::size_t>(index);
    if (m_factorAxes.size() <= k) m_factorAxes.resize(k + 1);
    m_factorAxes[k].LoadXml(*xml);
  }
  xml->ResetMainPos();
  m_flags.clear();
  while (xml->FindElem(GetXmlName(kXmlFlag))) {
    std::shared_ptr<OoFlagInfo> flag = MakeSharedFlagInfo();
    flag->LoadFlag(*xml);
    m_flags.push_back(std::move(flag));
  }
}

void OoModelGraphData::GetAxisSettings(OoAxisSettings& out, int factor) {
  if (factor < 0 || !m_design || factor >= m_design->GetFactorCount(true)) {
    out = OoAxisSettings();
    return;
  }
  const std::size_t i = static_cast<std::size_t>(factor);
  if (m_factorAxes.size() <= i) m_factorAxes.resize(i + 1);
  OoAxisSettings& record = m_factorAxes[i];
  const OoFactor* f = m_design->GetFactor(factor);
  if (record.IsUnset()) {
    const bool mixture = f->IsMixture();
    record.title = "X Axis";
    record.axisKind = mixture ? kAxisMixtureComponent : kAxisFactor;
    record.allowDescending = mixture && !m_factorSettings.allLPseudo;
    record.SetFilter(f->MakeFilter(), record.formatSet);
  }
  record.SetDefaultRange(OoFloatRange(f->GetCodedLow(), f->GetCodedHigh()));
  if (record.HasMissingRange() || (f->GetDisplayCoding() != record.coding && !record.IsChanged(true)))
    record.ResetToDefaults();
  record.coding = f->GetDisplayCoding();
  if (f->GetType() == kFactorCategoric) {
    record.tickCount = f->GetLevelCount();
    record.defaultTickCount = f->GetLevelCount();
  }
  out = record;
}

void OoModelGraphData::SetAxisSettings(const OoAxisSettings& record, int factor) {
  if (factor < 0) return;
  const std::size_t i = static_cast<std::size_t>(factor);
  if (m_factorAxes.size() <= i) m_factorAxes.resize(i + 1);
  m_factorAxes[i] = record;
}

void OoModelGraphData::SetAxisRange(double low, double high, int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= m_factorAxes.size()) return;
  OoAxisSettings& record = m_factorAxes[static_cast<std::size_t>(factor)];
  record.SetRanges(OoFloatRange(low, high), record.defaultRange);
}

void OoModelGraphData::ResetAxisRange(int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= m_factorAxes.size() ||
      static_cast<std::size_t>(factor) >= m_factorSettings.GetFactorCount())
    return;
  OoAxisSettings& record = m_factorAxes[static_cast<std::size_t>(factor)];
  record.SetRanges(m_factorSettings.GetFactorRange(static_cast<std::size_t>(factor)), record.defaultRange);
}

void OoModelGraphData::SetColourRangeCount(std::size_t n) {
  for (OoZRArray<OoFloatRange>* ranges :
       {&m_predictionRanges, &m_predictionRangesTransformed, &m_stdErrorRanges, &m_poeRanges, &m_poeRangesTransformed})
    ranges->resize(n, OoFloatRange(kMissingValue, kMissingValue));
}

void OoModelGraphData::SetFlagCount(std::size_t n) {
  if (m_flags.size() > n) m_flags.resize(n);
  while (m_flags.size() < n) m_flags.push_back(MakeSharedFlagInfo());
  for (const std::shared_ptr<OoFlagInfo>& flag : m_flags) flag->fullSize = false;
}

void OoModelGraphData::SetDefaultRotation() {
  m_rotationH = kDefaultRotationH;
  m_rotationV = kDefaultRotationV;
  m_rotationHDegrees = 45;
  m_rotationVDegrees = 70;
}

const OoToolWindowState& OoModelGraphData::GetToolWindowState(int window) const {
  return m_toolWindows.at(static_cast<std::size_t>(window));
}

OoToolWindowState& OoModelGraphData::GetToolWindowState(int window) {
  return m_toolWindows.at(static_cast<std::size_t>(window));
}

bool HasNonMissingValue(const OoFloatArray& values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!IsMissing(values[i])) return true;
  return false;
}

void OoModelGraphData::SetResponse(std::int32_t responseId) {
  OoResponse* response = (responseId == -1 || !m_design) ? nullptr : m_design->GetResponseById(responseId);
  if (!response) {
    m_responseId = -1;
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
  m_responseFunction = response->GetCompModel();
  m_predictionModel.reset(response->GetResponseModel() ? response->GetResponseModel()->Clone() : nullptr);
  m_stdErrorFunction = response->GetStdErrorModel();
  m_intervalLowModel.reset(response->GetIntervalLowModel() ? response->GetIntervalLowModel()->Clone() : nullptr);
  m_intervalHighModel.reset(response->GetIntervalHighModel() ? response->GetIntervalHighModel()->Clone() : nullptr);
  if (m_analysis && m_analysis->GetResponseId() != responseId) m_analysis = nullptr;
  m_poeFunction = m_analysis ? m_analysis->GetPoeModel() : nullptr;
}

void OoModelGraphData::RefreshFromAnalysis(OoAnalysisData& analysis) {
  m_refreshV = false;
  m_refreshW = false;
  m_analysis = &analysis;
  m_analysisResponseId = analysis.GetResponseId();
  OoResponse* response = m_design->GetResponseById(m_analysisResponseId);
  m_responseId = response->index;
  m_responseFunction = response->GetCompModel();
  m_predictionModel.reset(response->GetResponseModel()->Clone());
  m_intervalLowModel.reset(response->GetIntervalLowModel()->Clone());
  m_intervalHighModel.reset(response->GetIntervalHighModel()->Clone());

  const std::shared_ptr<OoPredictionEvaluator>& evaluator = response->GetEvaluator();
  evaluator->returnVariance = GetMathPrefs().GetFlag(OoMathPrefs::kUseVarianceForEvaluation);
  evaluator->UpdateVarianceScale();

  m_stdErrorFunction = response->GetStdErrorModel();
  m_graphStdErrorModel = std::make_shared<OoCompModelStdError>();
  m_graphStdErrorModel->CopyDefinition(*m_stdErrorFunction);
  m_graphStdErrorModel->SetPredictionEvaluator(std::shared_ptr<const OoPredictionEvaluator>(evaluator));
  OoUnitsSpec units = m_stdErrorFunction->GetInputUnits();
  if (m_graphMethod == kGraphRealContour) units.numericCoding = kCodingReal;
  m_graphStdErrorModel->SetInputUnits(units);
  m_poeFunction = analysis.GetPoeModel();
}

// The axes of a model graph (factor, response and deviation axes) and the
// colour ranges of its shaded surfaces.
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/filters/OoFormatFilter.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/text/StringUtils.h"
#include "graphs/model/ChooseDefaultGraphMethod.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// A model's terms in order, each closed by a blank: two models give the same
// text only when they hold the same terms.
std::string ModelTermsText(const OoUserModel& model) {
  std::string text;
  for (int i = 0; i < model.GetTermCount(); ++i) text += model.GetTermText(i) + ' ';
  return text;
}

// Index style of the surface and contour shading choices: "SHADED".
constexpr int kShadedSurface = 2;
// The same choice has another index in the contour list than in the surface list, so the two
// constants cannot be swapped.
constexpr int kShadedContour = 0;

// A range with one end missing counts as not set.
bool IsComplete(const OoFloatRange& r) { return !IsMissing(r.low) && !IsMissing(r.high); }

// Stands for "nothing stored": IsComplete is false for it, so GetColourRange answers the default
// instead.
OoFloatRange MissingRange() { return OoFloatRange(kMissingValue, kMissingValue); }

// An axes kind whose second mixture axis sits on slot 2.
bool SecondAxisOnSlotTwo(int axesKind) { return axesKind == 13 || axesKind == 6; }

}  // namespace

// ====================================================================== factor axes

void OoModelGraphData::GetAxisSettings(OoAxisSettings& out, int factor) {
  // Creates the record of a factor on first use, refreshes what depends on the design and hands
  // out a copy. Changes to that copy take effect only through SetAxisSettings. A factor the design
  // does not have gets a default record and nothing is stored.
  if (factor < 0 || !m_design || factor >= m_design->GetFactorCount(true)) {
    out = OoAxisSettings();
    return;
  }
  const std::size_t i = static_cast<std::size_t>(factor);
  // Grown before the reference below is taken, since resizing may move the records.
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
  // The default follows the design on each call, while the shown range is replaced only when it is
  // missing, or when the display coding has changed and the record has not been changed from its
  // defaults.
  record.SetDefaultRange(OoFloatRange(f->GetCodedLow(), f->GetCodedHigh()));
  if (record.HasMissingRange() || (f->GetDisplayCoding() != record.coding && !record.IsChanged(true)))
    record.ResetToDefaults();
  // Stored after the comparison above; earlier, a change of coding would go unnoticed.
  record.coding = f->GetDisplayCoding();
  // A categoric axis has one tick per level, so a factor with 4 levels gets 4 ticks. Set on each
  // call because the number of levels may change.
  if (f->GetType() == kFactorCategoric) {
    record.tickCount = f->GetLevelCount();
    record.defaultTickCount = f->GetLevelCount();
  }
  out = record;
}

// Grows the list when needed. Records skipped on the way are default ones, which GetAxisSettings
// fills when they are first asked for.
void OoModelGraphData::SetAxisSettings(const OoAxisSettings& record, int factor) {
  if (factor < 0) return;
  const std::size_t i = static_cast<std::size_t>(factor);
  if (m_factorAxes.size() <= i) m_factorAxes.resize(i + 1);
  m_factorAxes[i] = record;
}

// Does not grow the list: a range for an axis without a record is dropped. The default range is
// passed back unchanged, so a reset can still return to it.
void OoModelGraphData::SetAxisRange(double low, double high, int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= m_factorAxes.size()) return;
  OoAxisSettings& record = m_factorAxes[static_cast<std::size_t>(factor)];
  record.SetRanges(OoFloatRange(low, high), record.defaultRange);
}

// Takes the shown range from the factor settings, not from the record's default range, which stays
// as it was. The factor must exist in both the axis list and the settings.
void OoModelGraphData::ResetAxisRange(int factor) {
  if (factor < 0 || static_cast<std::size_t>(factor) >= m_factorAxes.size() ||
      static_cast<std::size_t>(factor) >= m_factorSettings.GetFactorCount())
    return;
  OoAxisSettings& record = m_factorAxes[static_cast<std::size_t>(factor)];
  record.SetRanges(m_factorSettings.GetFactorRange(static_cast<std::size_t>(factor)), record.defaultRange);
}

// Widens each axis just enough to reach the point and tells whether one had to move. The cube
// graph is left alone.
bool OoModelGraphData::ExtendAxesToPoint(const OoFloatArray& point, bool alsoRuns) {
  if (m_graphMethod == kGraphCube) return false;
  bool changed = false;
  for (std::size_t i = 0; i < point.size(); ++i) {
    // A missing coordinate has no place on an axis.
    if (IsMissing(point[i])) continue;
    const int factor = static_cast<int>(i);
    OoAxisSettings axis;
    // Also creates the record if there is none yet, which SetAxisRange needs.
    GetAxisSettings(axis, factor);
    // Answer 0 moves the low end to the point and 2 the high end. With a shown range of -1 to 1, a
    // coordinate of 1.5 gives 2 and the range becomes -1 to 1.5.
    switch (axis.range.Locate(point[i])) {
      case 0:
        SetAxisRange(point[i], axis.range.high, factor);
        changed = true;
        break;
      case 2:
        SetAxisRange(axis.range.low, point[i], factor);
        changed = true;
        break;
      default:
        break;
    }
  }
  // The runs are visited only when the point itself moved an axis.
  if (changed && alsoRuns) ExtendAxesToRuns();
  return changed;
}

// Takes the runs in run order and looks up each point by its standard order. Passing false keeps
// ExtendAxesToPoint from calling back into this loop.
void OoModelGraphData::ExtendAxesToRuns() {
  if (!m_design) return;
  const int runs = m_design->GetRunCount();
  for (int order = 0; order < runs; ++order)
    ExtendAxesToPoint(m_design->GetRunPointArray(m_design->GetStdOrderOfRun(order)), false);
}

// Resets both response lists, not just the one for the current scale, so a later change of scale
// does not bring an old range back.
void OoModelGraphData::ResetAllAxes() {
  m_deviationAxis.Reset(true);
  for (OoAxisSettings& axis : m_responseAxes) axis.Reset(true);
  for (OoAxisSettings& axis : m_responseAxesTransformed) axis.Reset(true);
  for (OoAxisSettings& axis : m_factorAxes) axis.Reset(true);
}

// Copies the levels, so the caller's array need not outlive the call.
void OoModelGraphData::SetTraceReference(const IRealArray& levels) {
  m_traceReference.resize(levels.Size());
  for (std::size_t i = 0; i < levels.Size(); ++i) m_traceReference[i] = levels.ValueAt(i);
}

void OoModelGraphData::ResetForDefault() {
  // Storing a missing range makes the shown colours fall back to their default range.
  SetShownColourRange(MissingRange());
  // Read before the flag is cleared below; afterwards the request to reset the axes would be lost.
  const bool resetAxes = m_refreshW;
  m_refreshV = false;
  m_refreshW = false;
  if (resetAxes) ResetAllAxes();
  SetDefaultRotation();
}

// Replaces the records of the two mixture axes with fresh ones, keeping just the number format.
// The second axis is on slot 2 for axes kinds 6 and 13 and on slot 1 otherwise.
void OoModelGraphData::ResetMixtureAxes() {
  const int second = SecondAxisOnSlotTwo(m_factorSettings.GetAxesKind()) ? 2 : 1;
  for (const int slot : {0, second}) {
    const int factor = m_factorSettings.GetAxisFactor(slot);
    if (factor < 0 || static_cast<std::size_t>(factor) >= m_factorAxes.size()) continue;
    OoAxisSettings& record = m_factorAxes[static_cast<std::size_t>(factor)];
    // Must be taken before the record is overwritten, as the format lives in its filter.
    const OoFormat format = record.GetFilterFormat();
    record = OoAxisSettings();
    record.filter = MakeFormatFilter(format);
  }
}

// Gives each factor that is not excluded its full display range and returns the axes kind.
// Clearing the pending flag first means FitAxesToMethod will not repeat the work.
int OoModelGraphData::UpdateMixtureRanges() {
  m_mixtureRangesPending = false;
  for (std::size_t i = 0; i < m_factorSettings.GetFactorCount(); ++i) {
    const int f = static_cast<int>(i);
    if (m_factorSettings.IsExcluded(f)) continue;
    if (m_factorSettings.IsMixtureFactor(f)) {
      // A component runs from 0 to what the constants of its mixture leave over: constants adding
      // up to 0.2 give a high end of 0.8.
      m_factorSettings.SetDisplayLow(i, 0.0);
      m_factorSettings.SetDisplayHigh(i,
                                      1.0 - m_factorSettings.SumOfConstants(m_factorSettings.kinds[i], kDefaultUnits));
    } else {
      m_factorSettings.SetDisplayLow(i, -1.0);
      m_factorSettings.SetDisplayHigh(i, 1.0);
    }
  }
  // The old axis records still hold ranges from before the update, so they are dropped.
  ResetMixtureAxes();
  const int axesKind = m_factorSettings.GetAxesKind();
  if (axesKind != 6 && axesKind != 4 && axesKind != 13) m_factorSettings.customTriangleView = false;
  m_mixtureCheckPending = false;
  // Together with the test above, the custom triangle view survives for axes kinds 6 and 13 alone.
  if (axesKind == 4) m_factorSettings.customTriangleView = false;
  return axesKind;
}

// Arranges the axes for the current graph method and answers whether the settings changed. Without
// a design or without factors nothing is touched.
bool OoModelGraphData::FitAxesToMethod() {
  if (!m_design || m_design->GetFactorCount(true) == 0) return false;
  // Taken before the mixture update, so changes made there count in the answer too.
  const OoFactorSettings before = m_factorSettings;
  const int axesKind = m_factorSettings.GetAxesKind();
  if (m_mixtureRangesPending && (axesKind == 4 || axesKind == 6 || axesKind == 7) &&
      (m_graphMethod == kGraphCombinedMix || m_graphMethod == kGraph3DMixMix))
    UpdateMixtureRanges();
  // Indexes of the factors the model uses, in ascending order. The list stays empty when there is
  // no response.
  std::vector<int> modelFactors;
  if (m_response) {
    const OoUserModel& model = m_response->GetModel();
    for (int i = 0; i < m_design->GetFactorCount(true); ++i)
      if (model.UsesFactor(i)) modelFactors.push_back(i);
  }
  m_factorSettings.ArrangeAxesForMethod(m_graphMethod, modelFactors);
  return !(m_factorSettings == before);
}

void OoModelGraphData::ChooseModelDefaultGraph(const OoUserModel& model, const OoAnalysisTraits* traits) {
  // Remembered so that HoldsGraphFor can tell whether the graph was chosen for the same terms.
  m_defaultGraphModel = ModelTermsText(model);
  m_graphMethod = ChooseDefaultGraphMethod(model, m_factorSettings);
  // A design without factors has nothing to move along, so the crosshairs and factors tools are
  // disabled with the sample graph.
  if (!m_design || m_design->GetFactorCount(false) == 0) {
    m_graphMethod = kGraphSimpleSample;
    GetToolWindowState(kToolCrosshairs).enabled = 0;
    GetToolWindowState(kToolFactors).enabled = 0;
    return;
  }
  // Without traits, or for an analysis that is not factorial, the choice made from the ranked
  // factors stands.
  if (traits == nullptr || !traits->IsFactorial()) return;
  // One categoric and one numeric factor on the axes.
  constexpr int kCategoricNumericAxes = 8;
  if (m_graphMethod == kGraphContour ||
      (m_graphMethod == kGraphInteraction && m_factorSettings.GetAxesKind() == kCategoricNumericAxes)) {
    // A model whose highest degree is 1 has no interaction to show. With numeric factors and terms
    // A, B and AB, the ranking gives a contour graph, and a highest degree of 2 turns it into an
    // interaction graph.
    m_graphMethod = model.GetMaxDegree(true) <= 1 ? kGraphOneFactor : kGraphInteraction;
    // The axes were placed for the earlier method, so they are arranged again for the new one.
    FitAxesToMethod();
    GetToolWindowState(kToolCrosshairs).shown = GetToolWindowState(kToolWindow4).shown;
  }
}

// Compares term texts in their order: "A B " and "B A " count as different models, while other
// properties of the model play no part.
bool OoModelGraphData::HoldsGraphFor(const OoUserModel& model) const {
  return m_defaultGraphModel == ModelTermsText(model);
}

// ====================================================================== response axes

std::vector<OoAxisSettings>& OoModelGraphData::CurrentResponseAxes() {
  // Mode 1 uses the untransformed list. Both lists share the same positions, so a position stays
  // good when the scale changes.
  return GetResponseScaleMode() == 1 ? m_responseAxes : m_responseAxesTransformed;
}

const std::vector<OoAxisSettings>& OoModelGraphData::CurrentResponseAxes() const {
  return GetResponseScaleMode() == 1 ? m_responseAxes : m_responseAxesTransformed;
}

// With ranges per response each response owns three places after place 0. For GetResponse() equal
// to 2 the base is 3 * 2 + 1 = 7, the standard error is at 8 and kShowPoe at 9, and the next
// response starts at 10. Otherwise the places are 0, 1 and 2. Desirability uses place 0 in both
// cases.
int OoModelGraphData::ResponseAxisPosition(int kind) const {
  int base = 0;
  if (m_rangesPerResponse && m_responseId != -1) base = 3 * GetResponse() + 1;
  switch (kind) {
    case kShowStdError:
      return base + 1;
    case kShowPoe:
      return base + 2;
    case kShowDesirability:
      return 0;
    default:
      return base;
  }
}

int OoModelGraphData::GetResponseAxisIndex() const { return ResponseAxisPosition(m_responseKind); }

// Finds or creates the record, fits its range to the data when allowed and hands out a copy. A
// negative position means the kind now shown.
void OoModelGraphData::GetResponseAxisSettings(OoAxisSettings& out, const OoFloatRange& dataRange, int position) {
  if (position < 0) position = GetResponseAxisIndex();
  // The computed position can be negative as well: a GetResponse() of -1 gives a base of -2.
  if (position < 0) {
    out = OoAxisSettings();
    return;
  }
  const std::size_t p = static_cast<std::size_t>(position);
  // Both lists grow together, and before the reference below is taken, since growing may move the
  // records.
  if (m_responseAxes.size() <= p) m_responseAxes.resize(p + 1);
  if (m_responseAxesTransformed.size() <= p) m_responseAxesTransformed.resize(p + 1);
  OoAxisSettings& record = CurrentResponseAxes()[p];
  if (record.IsUnset()) {
    record.title = "Y Axis";
    record.axisKind = kAxisResponse;
    record.SetFilter(GetAxisFormat(position, false), record.formatSet);
  }
  const bool force = GetGraphPrefs().GetFlag(OoGraphPrefs::kForceYScaleAutoAdjust);
  const bool dataComplete = IsComplete(dataRange);
  // A range that was changed from its default is kept even if data falls outside it, unless an end
  // is missing. An unchanged one is computed again when the data does not fit or the preference
  // forces it.
  const bool recompute = record.HasMissingRange() ||
                         (!record.IsChanged(false) && dataComplete && (!record.range.Contains(dataRange) || force));
  if (recompute) {
    OoFloatRange range;
    if (force && dataComplete) {
      range = dataRange;
    } else {
      // Without the preference the axis only widens. A default response range of 12 to 18, data
      // from 15 to 25 and a shown range of 10 to 20 give 10 to 25.
      range = GetDefaultResponseRange();
      if (dataComplete) range.Extend(dataRange);
      if (IsComplete(record.defaultRange)) range.Extend(record.range);
    }
    // If the range is still incomplete, the data range alone is used when it has both ends.
    if (!IsComplete(range)) range = dataComplete ? dataRange : GetDefaultResponseRange();
    // A range without width is opened by 0.01 each way.
    if (IsComplete(range) && IsNearlyEqual(range.low, range.high, 3e-12))
      range = range.high == 0.0 ? OoFloatRange(-0.01, 0.01) : OoFloatRange(range.low - 0.01, range.low + 0.01);
    // The default is set first because the reset then makes it the shown range.
    record.SetDefaultRange(range);
    record.ResetToDefaults();
  }
  out = record;
}

// Here just -1 stands for the kind now shown; other negative positions are ignored. The record
// goes into the list of the current scale.
void OoModelGraphData::SetResponseAxisSettings(const OoAxisSettings& record, int position) {
  if (position == -1) position = GetResponseAxisIndex();
  if (position < 0) return;
  const std::size_t p = static_cast<std::size_t>(position);
  if (m_responseAxes.size() <= p) m_responseAxes.resize(p + 1);
  if (m_responseAxesTransformed.size() <= p) m_responseAxesTransformed.resize(p + 1);
  CurrentResponseAxes()[p] = record;
}

// The range an axis starts from before data widens it. A missing range is the answer when the kind
// has none or its source is absent.
OoFloatRange OoModelGraphData::GetDefaultResponseRange() const {
  switch (m_responseKind) {
    case kShowPrediction: {
      if (!m_analysis || !m_design) return MissingRange();
      const OoPreanalysis* record = m_design->GetPreanalysis(m_responseId);
      if (!record) return MissingRange();
      OoFloatRange range(record->responseMinimum, record->responseMaximum);
      if (GetResponseScaleMode() != 1) {
        const OoTransform& t = m_analysis->GetTransform();
        range = OoFloatRange(t.Transform(range.low), t.Transform(range.high));
      }
      return range;
    }
    // The FDS data comes first, then 0 up to the root mean square of the residuals, then a plain 0
    // to 1.
    case kShowStdError:
      if (m_fdsData)
        return OoFloatRange(m_fdsData->ToPlotted(m_fdsData->minimum), m_fdsData->ToPlotted(m_fdsData->maximum));
      if (m_analysis) return OoFloatRange(0.0, m_analysis->GetResidualSS().RootMeanSquare());
      return OoFloatRange(0.0, 1.0);
    case kShowDesirability:
    case kShowFds:
      return OoFloatRange(0.0, 1.0);
    case kShowPoe:
      return m_poeRange;
    default:
      return MissingRange();
  }
}

// ====================================================================== deviation axis

void OoModelGraphData::GetDeviationAxisSettings(OoAxisSettings& out, const OoFloatRange& range) {
  // The title, kind and three-decimal format are set once, on first use.
  if (m_deviationAxis.IsUnset()) {
    m_deviationAxis.title = "X Axis";
    OoFormat format;
    format.Parse("0.000");
    m_deviationAxis.SetFilter(MakeFormatFilter(format), m_deviationAxis.formatSet);
    m_deviationAxis.axisKind = kAxisDeviation;
  }
  // A new range changes the default alone; the shown range follows only while it is missing, so
  // later calls do not move the axis.
  if (IsComplete(range)) m_deviationAxis.SetDefaultRange(range);
  if (m_deviationAxis.HasMissingRange()) m_deviationAxis.ResetToDefaults();
  out = m_deviationAxis;
}

// ====================================================================== colour ranges

void OoModelGraphData::SetColourRangeCount(std::size_t n) {
  // The lists are kept at one length, as each is indexed by response. New entries are missing and
  // therefore read as the default range. Desirability has a single range and no list.
  for (OoZRArray<OoFloatRange>* ranges :
       {&m_predictionRanges, &m_predictionRangesTransformed, &m_stdErrorRanges, &m_poeRanges, &m_poeRangesTransformed})
    ranges->resize(n, MissingRange());
}

// Falls back to entry 0 when ranges are shared or the response cannot be placed: index 3 in a list
// of 2 gives 0. The caller must check that the list is not empty.
std::size_t OoModelGraphData::ColourIndex(int responseId, std::size_t size) const {
  if (!m_rangesPerResponse || responseId == -1 || !m_design) return 0;
  const int index = m_design->GetResponseIndex(responseId);
  if (index < 0 || static_cast<std::size_t>(index) >= size) return 0;
  return static_cast<std::size_t>(index);
}

// The standard error has one list for both scales. Null means the kind has no list; desirability
// is handled by the callers before they come here.
const OoZRArray<OoFloatRange>* OoModelGraphData::ColourArray(int kind, bool transformed) const {
  switch (kind) {
    case kShowPrediction:
      return transformed ? &m_predictionRangesTransformed : &m_predictionRanges;
    case kShowStdError:
      return &m_stdErrorRanges;
    case kShowPoe:
      return transformed ? &m_poeRangesTransformed : &m_poeRanges;
    default:
      return nullptr;
  }
}

OoZRArray<OoFloatRange>* OoModelGraphData::ColourArray(int kind, bool transformed) {
  // std::as_const picks the const overload; without it this method would call itself. Casting the
  // const away is allowed because the object is not const here.
  return const_cast<OoZRArray<OoFloatRange>*>(std::as_const(*this).ColourArray(kind, transformed));
}

// True when the colours show the standard error although the graph shows the prediction, which
// depends on the graph method and the shading preference, or when the standard error itself is
// shown.
bool OoModelGraphData::UsesStdErrorColours() const {
  if (m_responseKind == kShowStdError) return true;
  if (m_responseKind != kShowPrediction) return false;
  const OoGraphPrefs& prefs = GetGraphPrefs();
  if (m_graphMethod == kGraph3D && prefs.GetSurfaceTypeIndex() == kShadedSurface) return true;
  return (m_graphMethod == kGraphContour || m_graphMethod == kGraphRealContour) &&
         prefs.GetContourBackgroundIndex() == kShadedContour;
}

// A stored range counts only with both ends present; an empty list or a missing end leads to the
// default.
OoFloatRange OoModelGraphData::GetColourRange(int kind, bool transformed, int responseId) const {
  OoFloatRange stored = MissingRange();
  if (kind == kShowDesirability) {
    stored = m_desirabilityRange;
  } else if (const OoZRArray<OoFloatRange>* ranges = ColourArray(kind, transformed)) {
    if (!ranges->empty()) stored = (*ranges)[ColourIndex(responseId, ranges->size())];
  } else {
    return MissingRange();
  }
  return IsComplete(stored) ? stored : GetDefaultColourRange(kind, transformed, responseId);
}

OoFloatRange OoModelGraphData::GetKindColourRange(bool transformed) const {
  return GetColourRange(UsesStdErrorColours() ? kShowStdError : m_responseKind, transformed, m_responseId);
}

// The standard error has no transformed range, so the scale matters just for the other kinds.
OoFloatRange OoModelGraphData::GetResponseRange() const {
  return GetKindColourRange(!UsesStdErrorColours() && IsOnTransformedScale());
}

OoFloatRange OoModelGraphData::GetDefaultColourRange(int kind, bool transformed, int responseId) const {
  switch (kind) {
    case kShowPrediction: {
      if (responseId == -1 || !m_design) return MissingRange();
      const OoPreanalysis* record = m_design->GetPreanalysis(responseId);
      if (!record) return MissingRange();
      const OoFloatRange range(record->responseMinimum, record->responseMaximum);
      const OoResponse* response = m_design->FindResponseById(responseId);
      // If the response is not found, the range stays on the original scale.
      return transformed && response ? response->GetTransform().TransformPair(range) : range;
    }
    case kShowStdError:
      return OoFloatRange(0.5, 1.5);
    case kShowDesirability:
      return OoFloatRange(0.0, 1.0);
    case kShowPoe:
      return transformed ? m_poeRangeTransformed : m_poeRange;
    default:
      return MissingRange();
  }
}

// Answers the default even when another range is stored; GetResponseRange is the one that honours
// the stored range.
OoFloatRange OoModelGraphData::GetShownDefaultColourRange() const {
  // Has to agree with the standard error range in GetDefaultColourRange.
  if (UsesStdErrorColours()) return OoFloatRange(0.5, 1.5);
  return GetDefaultColourRange(m_responseKind, IsOnTransformedScale(), m_responseId);
}

// A range for a list without entries is dropped, so SetColourRangeCount has to come first. Storing
// a missing range brings the default back.
void OoModelGraphData::SetColourRange(const OoFloatRange& range, int kind, bool transformed, int responseId) {
  if (kind == kShowDesirability) {
    m_desirabilityRange = range;
    return;
  }
  OoZRArray<OoFloatRange>* ranges = ColourArray(kind, transformed);
  if (!ranges || ranges->empty()) return;
  (*ranges)[ColourIndex(responseId, ranges->size())] = range;
}

// Chooses the kind the same way as GetKindColourRange, so a range written here is the one
// GetResponseRange reads.
void OoModelGraphData::SetShownColourRange(const OoFloatRange& range) {
  SetColourRange(range, UsesStdErrorColours() ? kShowStdError : m_responseKind, IsOnTransformedScale(), m_responseId);
}

// The bookkeeping of the analysis of one response: the results record and
// its sums-of-squares type, the checks the analysis makes on a fit, and the
// state queries of the navigation tree and the analysis views, and the small
// setters between the analysis, its response and its results.
#include "analysis/response/AnovaResults.h"
#include "analysis/effects/OoEffects.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/mixed/OoREMLData.h"
#include "design/object/OoDesign.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/RememberedOptions.h"

#include <string>
#include <utility>

namespace {

// Compared with the response's GetEstimationMethod in UsesML and UsesEMS. Both also require
// m_mixedModel, so without a mixed model the two queries answer false whatever method the response
// holds.
constexpr int kEstimationML = 2;
constexpr int kEstimationEMS = 4;

// The name message 207 gives a sums-of-squares type: only the type the
// default could be is named by its number, any other reads "Type I".
std::string SSTypeName(int type, bool categoric) {
  // ChooseSSType calls this only after it has ruled out the default, so a categoric 2 or a numeric
  // 3 does not get here from there. A categoric 3 reads "Type III", a numeric 2 "Type II", and a 1
  // of either sort "Type I".
  if (categoric && type == 3) return "Type III";
  if (!categoric && type == 2) return "Type II";
  return "Type I";
}

}  // namespace

// Starts a fresh record, so whatever the previous one held, its ssType included, is gone from this
// analysis. Must run before ChooseSSType, which does nothing without a record and reads the
// categoricSSSource set here.
void OoAnalysisData::CreateAnovaResults(const OoSortableArray<bool>& factorFlags) {
  m_anovaResults = std::make_shared<AnovaResults>();
  const OoUserModel& model = GetUserModel();
  // One categoric factor that the model uses and that has more than one degree of freedom is
  // enough: with 2 the source becomes 1, with 1 it stays 0. Null factors are skipped.
  bool multiColumnCategoric = false;
  for (int i = 0; i < m_design->GetFactorCount(); ++i) {
    const OoFactor* factor = m_design->GetFactor(i);
    if (factor != nullptr && factor->kind == kFactorCategoric && model.UsesFactor(i) &&
        factor->GetDegreesOfFreedom(false) > 1)
      multiColumnCategoric = true;
  }
  m_anovaResults->categoricSSSource = multiColumnCategoric ? 1 : 0;
  m_anovaResults->mixtureGroups.clear();
  m_anovaResults->factorFlags = factorFlags;
  m_anovaResults->hasModelTerms = GetCompModelTerms().GetTermCount() > 0;
}

void OoAnalysisData::ChooseSSType(bool quiet) {
  if (m_anovaResults == nullptr) return;
  const bool categoric = m_anovaResults->categoricSSSource == 1;
  // The preference is stored before the quiet test, so a quiet call still applies a type other
  // than the default, just without asking.
  m_anovaResults->ssType = categoric ? OoMathPrefs::GetCategoricSSType() : OoMathPrefs::GetNumericSSType();
  if (quiet) return;
  // The default depends on the source: 2 for categoric, 3 for numeric. A numeric preference of 2
  // therefore raises the question, while a categoric 2 returns on the next line.
  const int defaultType = categoric ? 2 : 3;
  if (m_anovaResults->ssType == defaultType) return;
  const std::string current = SSTypeName(m_anovaResults->ssType, categoric);
  const std::string preferred = defaultType == 2 ? "Type II" : "Type III";
  QueueMessage(kMsgSSTypeNotDefault, current, preferred, current);
  // Any answer but 0 keeps the type from the preferences, and nothing is saved.
  if (AskQueuedMessage(2) != 0) return;
  // The record is changed before the preference is saved, so this analysis uses the default even
  // if the write fails.
  m_anovaResults->ssType = defaultType;
  OoMathPrefs& prefs = GetMathPrefs();
  prefs.SetValue(categoric ? OoMathPrefs::kCategoricSSType : OoMathPrefs::kNumericSSType, OoValue(defaultType));
  // The user chose the default on purpose: a file that refuses it is told.
  if (!prefs.Save()) ReportPreferenceWriteFailure(prefs);
}

bool OoAnalysisData::HasUntestableWholePlotTerm() const {
  if (m_mixedModelResults == nullptr) return false;
  const std::shared_ptr<OoREMLData> data = GetRegressionData();
  // The check applies to mixed-model fits not made by maximum likelihood; all others answer false.
  if (data == nullptr || data->useML) return false;
  const int groups = m_design->GetGroupCount(m_responseId, false);
  // A whole-plot term (stratum 1) is untestable when its columns plus one for the intercept use up
  // the groups. With 4 groups, 3 columns give 3 + 1 >= 4 and the answer is true; 2 columns give 3
  // and pass.
  for (const std::shared_ptr<OoRegressionTerm>& term : data->terms)
    if (term->term.GetKind() != kTermIntercept && term->stratum == 1 && term->GetColumnCount(true) + 1 >= groups)
      return true;
  return false;
}

// Although const, this writes to the shared results record: aliased terms outside the model set
// nonModelTermAliased. The scan stops at the first aliased model term, so the flag reflects only
// the terms before it, and it is not cleared here.
bool OoAnalysisData::HasAliasedModelTerm() const {
  if (m_anovaResults == nullptr) return false;
  for (const std::shared_ptr<OoRegressionTerm>& term : m_anovaResults->GetTermList()) {
    if (!term->IsAliased(-1)) continue;
    if (term->IsModelTerm(false)) return true;
    m_anovaResults->nonModelTermAliased = true;
  }
  return false;
}

bool OoAnalysisData::HasMissingVarianceComponent() const {
  const std::shared_ptr<OoREMLData> data = GetRegressionData();
  if (data == nullptr) return false;
  // Null entries are skipped, so a list without random terms answers false.
  for (const auto& term : data->randomTerms)
    if (term != nullptr && IsMissing(term->varianceComponent)) return true;
  return false;
}

bool OoAnalysisData::HasModel() const { return Response()->hasModel; }

bool OoAnalysisData::ResponseHasModelTerms() const { return GetUserModel().GetTermCount() > 0; }

bool OoAnalysisData::IsSimulatedFromEquation() const { return Response()->IsSimulated(); }

bool OoAnalysisData::UsesEMS() const { return m_mixedModel && Response()->GetEstimationMethod() == kEstimationEMS; }

bool OoAnalysisData::UsesML() const { return m_mixedModel && Response()->GetEstimationMethod() == kEstimationML; }

bool OoAnalysisData::DesignModelHasInverseTerms() const {
  const OoUserModel* designModel = GetTraitsModel();
  return designModel != nullptr && designModel->HasInverseTerms();
}

// The order matters: a simulated response is ready without a model or results, and the model
// function is asked only once both exist.
bool OoAnalysisData::IsModelReady() const {
  if (IsSimulatedFromEquation()) return true;
  if (!HasModel()) return false;
  if (GetAnovaResults() == nullptr) return false;
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  // An empty factorial model counts as ready only if the mean-only choice was accepted; without an
  // effects object this test is passed over.
  if (traits != nullptr && traits->IsFactorial() && !ResponseHasModelTerms() && m_effects != nullptr &&
      !m_effects->IsMeanOnlyAccepted())
    return false;
  return GetModelFunction()->IsValid();
}

// Offered only while there is no fit summary and none was cancelled, and not for mixed or
// factorial analyses; missing traits also mean no.
bool OoAnalysisData::CanSuggestModel() const {
  if (m_fitSummary != nullptr || m_mixedModel || m_fitSummaryCancelled) return false;
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  return traits != nullptr && !traits->IsFactorial();
}

std::string OoAnalysisData::GetStudyTypeName() const {
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  return traits == nullptr ? std::string() : AnalysisStudyTypeName(*traits);
}

void OoAnalysisData::SetUserModel(const OoUserModel& model) { Response()->SetModel(model); }

void OoAnalysisData::SetResponseModelSpec(const OoUserModel& model) { Response()->GetCompModel()->SetModel(model); }

void OoAnalysisData::SetPredictionVector(const OoFloatArray* values) { Response()->SetCoxReferencePoint(values); }

void OoAnalysisData::SetResponseAnalysisKind(int kind) { Response()->calcType = kind; }

void OoAnalysisData::SetIncludeActualModel(bool include) { Response()->hierarchicalActual = include; }

void OoAnalysisData::LoadSelectionSettings() {
  OoResponse* response = Response();
  *m_selectionSettings = response->GetSelectionSettings();
  // Held by value, so SetModel receives a copy that does not change while the response replaces
  // its own model.
  const OoUserModel model = response->GetModel();
  response->SetModel(model);
}

void OoAnalysisData::SetSelectionSettings(const OoStepwiseChoices& settings) { *m_selectionSettings = settings; }

// Replaces the logged terms instead of adding to them; an empty vector leaves the log empty.
void OoAnalysisData::SetSelectionLogTerms(const std::vector<OoModelTerm>& terms) {
  m_selectionLog->hierarchicalTermsAdded.clear();
  m_selectionLog->hierarchicalTermsAdded.insert(terms.begin(), terms.end());
}

void OoAnalysisData::SetTransform(const OoTransform& transform) {
  InvalidateResults(false, true, false, true);
  OoResponse* response = Response();
  // A standard deviation is in the units of the transformed response, so an old value does not
  // carry over to a new transform. changeFlag4 spares the one set through SetStdDev, while
  // storedStdDev is zeroed either way.
  if (!response->changeFlag4) response->SetStdDev(0.0);
  response->storedStdDev = 0.0;
  response->SetTransform(transform);
  m_changed = true;
}

void OoAnalysisData::SetStudyTypeName(AnovaResults& results, std::string text) {
  results.studyTypeName = std::move(text);
}

void OoAnalysisData::SetModelOrderCode(AnovaResults& results, int code) { results.modelOrderCode = code; }

void OoAnalysisData::SetStudyType(AnovaResults& results, int type) { results.studyType = type; }

// Null empties the record, so values from an earlier model do not linger.
void OoAnalysisData::SetModelRecordValues(OoFloatArray& record, const OoFloatArray* values) {
  record = values != nullptr ? *values : OoFloatArray();
}

void OoAnalysisData::SetPredictionExtraFactor(OoPredictionEvaluator& evaluator, double factor) {
  evaluator.extraFactor = factor;
  // Must follow the assignment, so that the update runs with the new factor in place.
  evaluator.UpdateVarianceScale();
}

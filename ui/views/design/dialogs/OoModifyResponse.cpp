/*
 * Edits one response through working fields: Init loads them from the response and the design,
 * Validate keeps them consistent while the dialog is open, and Apply writes them back. Standard
 * deviation and analysis kind each come as a pair, the field plus a source or last applied choice,
 * so that a real change can be told from a repeated notice. Apply runs its steps in a fixed order,
 * because a new deviation has to reach the prediction and optimization side, and a changed
 * analysis kind can replace the traits that the design-model option is then set on.
 */
#include "ui/views/design/dialogs/OoModifyResponse.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/text/StringUtils.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"

#include <algorithm>
#include <utility>

namespace {

// Analysis kinds handed to RebuildAnalysisTraits.
constexpr int kTraitsPolynomial = 1;
constexpr int kTraitsMixtureLinearSquared = 2;
constexpr int kTraitsFactorial = 3;
constexpr int kTraitsMixture = 5;

// Question sets: OK only, Yes and No.
constexpr int kOkOnly = -1;
constexpr int kYesNo = 2;

}  // namespace

// A response without runs counts as having no data, because all_of answers true for an empty
// range.
bool HasNoResponseData(const OoResponse& response) {
  const OoFloatArray& runs = response.RunValues();
  return std::all_of(runs.begin(), runs.end(), [](double x) { return IsMissing(x); });
}

OoModifyResponse::OoModifyResponse(std::shared_ptr<OoDesign> design, OoResponse* response, int index)
    : OoSmartObject("Response", kResponseDialog), m_design(std::move(design)), m_response(response), m_index(index) {
  Init();
}

OoModifyResponse::~OoModifyResponse() = default;

// The response's own traits decide; the design's are asked when it has none, and with neither the
// answer is false. Init and ApplyAnalysisKind both use this, so they compare against the same
// starting kind.
bool OoModifyResponse::TraitsAreFactorial() const {
  if (m_response != nullptr && m_response->GetAnalysisTraits() != nullptr)
    return m_response->GetAnalysisTraits()->IsFactorial();
  return m_design && m_design->GetAnalysisTraits() != nullptr && m_design->GetAnalysisTraits()->IsFactorial();
}

void OoModifyResponse::Init() {
  if (m_response == nullptr || !m_design) return;
  const OoResponse& r = *m_response;
  const OoDesign& d = *m_design;
  name = r.name;
  units = r.units;
  const bool noData = HasNoResponseData(r);
  stdDev = noData ? kMissingValue : r.stdDev;
  // The whole "or" is the condition of the ?: here: without data, or with a group-varied response,
  // the deviation controls are disabled.
  m_stdDevEditable = noData || d.IsGroupVaried(r.index) ? 0 : 1;
  m_formatChoices = OoFormat::ListedFormatItems();
  formatText = r.format.ToText();
  const bool factorial = TraitsAreFactorial();
  analysisKind = factorial ? kResponseFactorial : kResponsePolynomial;
  m_appliedKind = analysisKind;
  m_factorialAllowed = d.HasMixtureComponents() ? 0 : 1;
  m_polynomialAllowed = d.HasNumericOrMixtureFactors() ? 1 : 0;
  const OoAnalysisTraits* designTraits = d.GetAnalysisTraits();
  const bool designFactorial = designTraits != nullptr && designTraits->IsFactorial();
  // The option needs the response, the design's traits and the study type to agree. If all three
  // are factorial, or none is, the result is 1; a polynomial response in a factorial design gives
  // 0.
  m_designModelOnlyAllowed =
      factorial == designFactorial && designFactorial == (d.studyType == kStudyFactorial) ? 1 : 0;
  m_analysisShown = d.GetFactorCount(false) > 0 ? 1 : 0;
  stdDevSource = r.IsStdDevEntered() ? kResponseEnteredStdDev : kResponseAnovaStdDev;
  OoAnalysisTraits* traits = r.traits.get();
  designModelOnly = traits != nullptr && traits->GetUseStoredDesignModel() ? 1 : 0;
  // An option that is no longer allowed is switched off in the response's traits right here, not
  // in Apply. The pointer cannot be null at this point, since designModelOnly is nonzero just when
  // traits exist.
  if (m_designModelOnlyAllowed == 0 && designModelOnly != 0) {
    traits->SetUseStoredDesignModel(false);
    designModelOnly = 0;
  }
}

void OoModifyResponse::DefineLinks(OoControlLinks& links) {
  links.Add({OoPropertyKey(kResponseNameEdit), OoLink(&name)});
  links.Add({OoPropertyKey(kResponseUnitsEdit), OoLink(&units)});
  links.Add({OoPropertyKey(kResponseStdDevEdit), OoLink(&stdDev)});
  // One int enables the edit and both source buttons, so they are switched on or off together.
  for (const int id : {kResponseStdDevEdit, kResponseAnovaStdDev, kResponseEnteredStdDev})
    links.Add({OoPropertyKey(id, "enab"), OoLink(&m_stdDevEditable)});
  links.Add({OoPropertyKey(kResponseFormatCombo, "list"), OoLink(&m_formatChoices)});
  links.Add({OoPropertyKey(kResponseFormatCombo, "stng"), OoLink(&formatText)});
  links.Add({OoPropertyKey(kResponseFactorial), OoLink(&analysisKind)});
  links.Add({OoPropertyKey(kResponsePolynomial), OoLink(&analysisKind)});
  links.Add({OoPropertyKey(kResponseFactorial, "enab"), OoLink(&m_factorialAllowed)});
  links.Add({OoPropertyKey(kResponsePolynomial, "enab"), OoLink(&m_polynomialAllowed)});
  links.Add({OoPropertyKey(kResponseDesignModelOnly), OoLink(&designModelOnly)});
  links.Add({OoPropertyKey(kResponseDesignModelOnly, "enab"), OoLink(&m_designModelOnlyAllowed)});
  for (const int id : {kResponseFactorial, kResponsePolynomial, kResponseDesignModelOnly})
    links.Add({OoPropertyKey(id, "show"), OoLink(&m_analysisShown)});
  links.Add({OoPropertyKey(kResponseAnovaStdDev), OoLink(&stdDevSource)});
  links.Add({OoPropertyKey(kResponseEnteredStdDev), OoLink(&stdDevSource)});
}

bool OoModifyResponse::CheckUniqueName() {
  if (!m_design) return true;
  for (int i = 0; i < m_design->GetResponseCount(); ++i) {
    const OoResponse* other = m_design->GetResponse(i);
    if (other == m_response || i == m_index) continue;
    // The answer of QueueMessage is passed on as the refusal, so this check relies on it being
    // false. The message is just queued here; Validate shows it itself on OK.
    if (other->name == name) return QueueMessage(kMsgDuplicateName, "Response " + name);
  }
  return true;
}

bool OoModifyResponse::Validate(OoControlLinks& /*links*/, int what) {
  switch (what) {
    case 1:
      // A name typed just before OK is checked once more, and the refusal shown.
      if (!CheckUniqueName()) {
        ShowQueuedError();
        return false;
      }
      return true;
    case kResponseNameEdit:
      return CheckUniqueName();
    case kResponseStdDevEdit:
    case kResponseEnteredStdDev:
      // Typing a deviation selects the "entered" source as well, so ApplyStdDev does not take the
      // typed number for the calculated one.
      stdDevSource = kResponseEnteredStdDev;
      return true;
    case kResponseAnovaStdDev:
      // Going back to the calculated source also brings back its number and drops whatever was
      // typed.
      if (m_response != nullptr) stdDev = m_response->storedStdDev;
      stdDevSource = kResponseAnovaStdDev;
      return true;
    case kResponseDesignModelOnly:
      if (designModelOnly != 0) {
        QueueMessage(kMsgAnalyzeOnlyDesignModel);
        // Any answer but 1 takes the tick away again.
        if (AskQueuedMessage(kYesNo) != 1) designModelOnly = 0;
      }
      return true;
    case kResponseFactorial:
    case kResponsePolynomial: {
      // A notice from the button that is not chosen, or a repeat of the kind already handled, ends
      // here, so the message appears once per change.
      if (analysisKind != what || analysisKind == m_appliedKind) return true;
      m_appliedKind = analysisKind;
      const bool toFactorial = analysisKind == kResponseFactorial;
      QueueMessage(toFactorial ? kMsgPolynomialToFactorial : kMsgFactorialToPolynomial);
      void* parent = runningDialog != nullptr ? static_cast<void*>(runningDialog->GetWindow()) : nullptr;
      AskQueuedMessageOver(parent, kOkOnly);
      // The option was chosen for the previous kind of analysis, so it is cleared and its
      // availability worked out again.
      designModelOnly = 0;
      const OoAnalysisTraits* designTraits = m_design ? m_design->GetAnalysisTraits() : nullptr;
      const bool designFactorial = designTraits != nullptr && designTraits->IsFactorial();
      m_designModelOnlyAllowed = toFactorial == designFactorial ? 1 : 0;
      return true;
    }
    default:
      return true;
  }
}

// Answers true when the value or its source changed, which is what makes Apply call
// ApplyPropagation. An emptied field means going back to the calculated deviation.
bool OoModifyResponse::ApplyStdDev() {
  OoResponse& r = *m_response;
  const double anova = r.storedStdDev;
  if (IsMissing(stdDev)) {
    stdDev = anova;
    r.SetStdDevEntered(false);
    stdDevSource = kResponseAnovaStdDev;
  }
  if (IsNearlyEqual(stdDev, r.stdDev)) {
    // The value is the same, so just the source can differ. The entered flag has two states, so
    // flipping it is enough to make them agree.
    const bool agrees = (stdDevSource == kResponseEnteredStdDev) == r.IsStdDevEntered();
    if (agrees) return false;
    r.SetStdDevEntered(!r.IsStdDevEntered());
    return true;
  }
  r.SetStdDev(stdDev);
  // The deviation counts as calculated just when that source is chosen and the number matches it.
  // With a calculated 2.0, a value of 2.5 is flagged as entered even if the calculated source is
  // selected.
  r.SetStdDevEntered(!(stdDevSource == kResponseAnovaStdDev && IsNearlyEqual(stdDev, anova)));
  if (r.IsStdDevEntered() && r.GetTransform().kind != kTransformNone) {
    QueueMessage(kMsgEnteredStdDevWithTransform);
    AskQueuedMessage(kOkOnly);
  }
  return true;
}

// Carries the new deviation to what was computed from the old one. It runs after ApplyStdDev, so
// r.stdDev below is already the new value.
void OoModifyResponse::ApplyPropagation() {
  OoResponse& r = *m_response;
  // A deviation of 2.5 gives a variance of 6.25. The field can still be missing when the
  // calculated deviation is missing too, and then the missing marker is passed on instead of being
  // squared.
  const double variance = IsMissing(stdDev) ? kMissingValue : stdDev * stdDev;
  if (r.GetPoeFlag()) {
    // A nonzero deviation raises change flag 3, while a zero one is written straight into the
    // model as its residual variance.
    if (r.stdDev != 0.0)
      r.SetChangeFlag(3, true);
    else
      r.GetPoeModel()->SetResidualVariance(variance);
  } else if (r.GetModel().GetTermCount() > 0 && r.GetModel().GetMaxDegree(true) > 1 &&
             m_design->HasNumericOrMixtureFactors()) {
    r.SetChangeFlag(3, true);
  }
  OoPredictionEvaluator& evaluator = *r.GetEvaluator();
  evaluator.errorVariance = variance;
  evaluator.UpdateVarianceScale();
  DiscardOptimizationViews(true);
  DiscardResponseViews(r.index);
}

void OoModifyResponse::ApplyFormat() {
  OoResponse& r = *m_response;
  m_design->formatMark = 0;
  OoFormat parsed;
  parsed.Parse(formatText);
  if (parsed == r.format) return;
  AskForcedPrecision(*m_design, kResponseForcedPrecisionQuestion);
  r.format = parsed;
}

void OoModifyResponse::ApplyAnalysisKind() {
  OoResponse& r = *m_response;
  const bool factorial = analysisKind == kResponseFactorial;
  // Nothing is rebuilt when the kind already matches, which matters because the steps below reset
  // the response's models.
  if (factorial == TraitsAreFactorial()) return;
  int kind = kTraitsPolynomial;
  if (factorial) {
    kind = kTraitsFactorial;
  } else if (m_design->HasMixtureComponents()) {
    // The model order has to be read before RebuildAnalysisTraits, since it decides which mixture
    // kind is rebuilt.
    const OoAnalysisTraits* traits = r.GetAnalysisTraits();
    const bool linearSquared = traits != nullptr && traits->GetDesignModelOrder() == kOrderLinearSquared;
    kind = linearSquared ? kTraitsMixtureLinearSquared : kTraitsMixture;
  }
  r.RebuildAnalysisTraits(kind);
  r.SetChangeFlag(2, true);
  r.ResetModels();
}

void OoModifyResponse::ApplyDesignModelOnly() {
  OoResponse& r = *m_response;
  // Fetched afresh because ApplyAnalysisKind may have rebuilt the traits just before.
  OoAnalysisTraits* traits = r.traits.get();
  if (traits == nullptr) return;
  // A tick in a disabled option counts as off.
  const bool wanted = m_designModelOnlyAllowed != 0 && designModelOnly != 0;
  if (wanted == traits->GetUseStoredDesignModel()) return;
  const std::shared_ptr<OoUserModel>& stored = traits->GetStoredDesignModel();
  // Without a stored design model there is nothing to switch to, so new traits are made by the
  // design. Model kind, slack component and component groups are carried over from the old ones,
  // which would otherwise lose these settings.
  if (!stored || stored->IsEmpty()) {
    std::unique_ptr<OoAnalysisTraits> made =
        m_design->MakeAnalysisTraits(traits->GetModelKind(), traits->GetSlackComponent());
    made->SetComponentGroups(traits->GetComponentGroups());
    made->SetHasFreeGroups(traits->HasFreeGroups());
    made->SetUseStoredDesignModel(wanted);
    r.SetAnalysisTraits(*made);
    // The response's traits are read again, as the earlier pointer may refer to an object that
    // SetAnalysisTraits replaced.
    if (r.traits) r.traits->SetUseStoredDesignModel(wanted);
  } else {
    traits->SetUseStoredDesignModel(wanted);
  }
  r.SetChangeFlag(2, true);
  r.ResetModels();
  DiscardOptimizationViews(true);
  DiscardResponseViews(r.index);
}

void OoModifyResponse::Apply() {
  if (m_response == nullptr || !m_design) return;
  OoResponse& r = *m_response;
  // A blank name becomes R and the position counted from 1: index 0 gives "R1". The working field
  // is changed too, so the comparison below sees the final name.
  if (Trim(name).empty()) name = FormatString("R%d", m_index + 1);
  if (name != r.name) r.name = name;
  if (units != r.units) r.units = units;
  // Views and the evaluator are refreshed just when the deviation or its source really changed.
  if (ApplyStdDev()) ApplyPropagation();
  ApplyFormat();
  ApplyAnalysisKind();
  ApplyDesignModelOnly();
  r.SetChangeFlag(1, true);
}

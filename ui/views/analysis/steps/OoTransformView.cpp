/*
 * Lets the user choose a response's transformation, its parameters and the coding for the
 * analysis. OoSmartTransform holds working copies loaded from the analysis; the controls edit
 * these through links, and Validate reacts to a chosen radio or coding. HasPendingEdit compares
 * the copies with the analysis, and CanClose drops the old models and results before it writes the
 * copies back. The range texts come from the response data and have to be computed after each
 * load, which clears them.
 */
#include "ui/views/analysis/steps/OoTransformView.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/OoNodeId.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/space/OoAnalysisTraits.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/views/analysis/NoDataReason.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kAdvice =
    "A ratio greater than 10 usually indicates a transformation is required. For ratios less than 3 the power "
    "transforms have little effect.";
constexpr const char* kConstantLabel = "&Constant, k";
constexpr int kCoxModelKind = 4;
constexpr int kAnalysisCoded = 0;
constexpr int kAnalysisReal = 1;
constexpr int kAnalysisActual = 2;

std::string General(double x) { return OoFormat().Format(x); }

// Components held constant do not count, so a design whose components are all held gets the coding
// list without "Pseudo" and "Real".
bool HasFreeMixtureComponents(const OoDocument& document) {
  const std::shared_ptr<OoDesign>& design = document.GetDesignShared();
  if (!design) return false;
  for (int i = 0; i < design->GetFactorCount(true); ++i)
    if (const OoFactor* factor = design->GetFactor(i);
        factor != nullptr && factor->IsMixture() && !factor->IsHeldConstant())
      return true;
  return false;
}

}  // namespace

int TransformKindFromControlId(int controlId) { return controlId - kTransformFirstRadio; }

// The radio ids run in the order of the transform kinds, so the two numbers differ by a constant
// and each function undoes the other.
int ControlIdFromTransformKind(int kind) { return kind + kTransformFirstRadio; }

// Divides the larger magnitude by the smaller for a range on one side of zero: 2 to 50 gives 25,
// and so does -50 to -2. The limits may come in either order. A range that touches or spans zero,
// such as 0 to 8, has no ratio and gives the missing value.
double TransformRangeRatio(double low, double high) {
  if (IsMissing(low) || IsMissing(high)) return kMissingValue;
  if (low > high) std::swap(low, high);
  if (low > 0) return high / low;
  if (high < 0) {
    const double a = std::fabs(low);
    const double b = std::fabs(high);
    return std::max(a, b) / std::min(a, b);
  }
  return kMissingValue;
}

std::string TransformRangeText(double low, double high) {
  if (IsMissing(low) || IsMissing(high)) return "Response is empty";
  if (low > high) std::swap(low, high);
  std::string text = "Response ranges from " + General(low) + " to " + General(high);
  const double ratio = TransformRangeRatio(low, high);
  // Both limits are known by now, so a missing ratio points to a range that touches or contains
  // zero.
  if (IsMissing(ratio)) return text + ".\nRatio max to min not computed (range contains 0).";
  return text + ".\nRatio of max to min is " + General(ratio);
}

// ---------------------------------------------------------------- the page

OoSmartTransform::OoSmartTransform(std::shared_ptr<OoAnalysisData> analysisIn, bool mixture)
    : OoSmartObject("Edit Transformation", kTransformPageTemplate),
      rangeLow(kMissingValue),
      rangeHigh(kMissingValue),
      hasMixture(mixture),
      analysis(std::move(analysisIn)) {
  // Without an analysis no transform is loaded and the coding list stays empty.
  if (!analysis) return;
  if (const OoAnalysisTraits* traits = analysis->GetAnalysisTraits()) modelKind = traits->GetModelKind();
  LoadFromTransform(analysis->GetTransform());
  BuildCodingList(analysis->GetCalcCoding());
}

void OoSmartTransform::LoadFromTransform(const OoTransform& transform) {
  kind = transform.kind;
  // An unknown kind becomes "none", because the radio and picture ids are computed from it by
  // plain addition.
  if (kind < 0 || kind > 8) kind = kTransformNone;
  selectedRadio = ControlIdFromTransformKind(kind);
  firstParameter = transform.parameter1;
  secondParameter = transform.parameter2;
  rangeText.clear();
  adviceText.clear();
  DeriveFromKind();
}

// Rebuilds what the page shows from kind alone. Both edits start hidden, so a kind without a case
// below shows no parameters. Parameters already entered are kept, apart from the zeros replaced
// for power and logit.
void OoSmartTransform::DeriveFromKind() {
  pictureId = kTransformFirstPicture + kind;
  firstLabel.clear();
  secondLabel.clear();
  firstShown = 0;
  secondShown = 0;
  switch (kind) {
    case kTransformSquareRoot:
    case kTransformNaturalLog:
    case kTransformBase10Log:
    case kTransformInverseSqrt:
    case kTransformInverse:
      firstLabel = kConstantLabel;
      firstDefault = 0.0;
      firstShown = 1;
      break;
    case kTransformPower:
      firstLabel = "&Lambda";
      secondLabel = kConstantLabel;
      secondDefault = 0.0;
      firstDefault = 1.0;
      // A power of zero would make every response the same, and zero is what OnTransformChosen
      // leaves after a new choice, so the power starts at 1.
      if (firstParameter == 0.0) firstParameter = 1.0;
      firstShown = secondShown = 1;
      break;
    case kTransformLogit:
      firstLabel = "&Lower bound";
      secondLabel = "&Upper bound";
      firstDefault = secondDefault = kMissingValue;
      // Two zeros stand for bounds not entered yet, as an interval from 0 to 0 has no room for
      // responses. A single zero is kept, so bounds of 0 and 100 stay as they are.
      if (firstParameter == 0.0 && secondParameter == 0.0) firstParameter = secondParameter = kMissingValue;
      firstShown = secondShown = 1;
      break;
    default:
      break;
  }
}

// Position and id differ between the two lists: "Actual" has id 2 but sits at index 2 with mixture
// components and at index 1 without. That is why codingIndex is looked up by id.
void OoSmartTransform::BuildCodingList(int value) {
  coding = value;
  codingListText.clear();
  codings = OoChoiceList();
  if (hasMixture) {
    codings.Add("Pseudo", kAnalysisCoded);
    codings.Add("Real", kAnalysisReal);
    codings.Add("Actual", kAnalysisActual);
  } else {
    codings.Add("Coded", kAnalysisCoded);
    codings.Add("Actual", kAnalysisActual);
  }
  // A coding the list lacks, such as Real without mixture components, falls back to coded.
  // HasPendingEdit then reports a difference from the analysis even though the user changed
  // nothing.
  if (!codings.HasId(coding)) coding = kAnalysisCoded;
  for (int i = 0; i < codings.Count(); ++i) codingListText += (i > 0 ? "|" : "") + codings.LabelAt(i);
  codingLabel = "Coding for Analysis: ";
  codingIndex = codings.IndexOfId(coding);
}

void OoSmartTransform::ComputeRangeTexts() {
  rangeLow = rangeHigh = kMissingValue;
  if (analysis)
    if (const OoPreanalysis* data = analysis->GetResponseData()) {
      rangeLow = data->responseMinimum;
      rangeHigh = data->responseMaximum;
    }
  // MakePageTransform reads these members later, so they are put in order here and not only inside
  // the text function.
  if (!IsMissing(rangeLow) && !IsMissing(rangeHigh) && rangeLow > rangeHigh) std::swap(rangeLow, rangeHigh);
  rangeText = TransformRangeText(rangeLow, rangeHigh);
  adviceText = kAdvice;
}

// The negative flag needs the whole range below zero: -9 to -2 sets it, -9 to 2 does not. Until
// ComputeRangeTexts has run, the limits are missing and the flag is false.
OoTransform OoSmartTransform::MakePageTransform() const {
  const bool negative = !IsMissing(rangeLow) && !IsMissing(rangeHigh) && rangeLow < 0 && rangeHigh < 0;
  OoTransform transform;
  MakeTransform(transform, kind, negative, firstParameter, secondParameter);
  return transform;
}

// Only parameters in view are filled. For logit the default is itself missing, so empty bounds
// stay empty.
void OoSmartTransform::FillDefaults() {
  if (firstShown != 0 && IsMissing(firstParameter)) firstParameter = firstDefault;
  if (secondShown != 0 && IsMissing(secondParameter)) secondParameter = secondDefault;
}

// On entry codingIndex is the new position in the list while coding is still the old choice, which
// is kept in case the user declines.
void OoSmartTransform::OnCodingChosen() {
  const int previous = coding;
  switch (codingIndex) {
    case 0:
      if (modelKind == kCoxModelKind) {
        QueueMessage(kMsgCodingNeedsScheffe, "Pseudo");
        AskQueuedMessage(0);
      }
      coding = kAnalysisCoded;
      break;
    // Index 1 means Real in the list of three and Actual in the list of two; index 2 exists only
    // with mixture components.
    case 1:
      coding = hasMixture ? kAnalysisReal : kAnalysisActual;
      break;
    case 2:
      if (modelKind == kCoxModelKind) {
        QueueMessage(kMsgCodingNeedsScheffe, "Actual");
        AskQueuedMessage(0);
      }
      coding = kAnalysisActual;
      break;
    default:
      break;
  }
  // Only Actual asks for confirmation. An answer other than 1 restores both the coding and its
  // list position, so the two stay in step.
  if (coding != kAnalysisActual) return;
  QueueMessage(kMsgAskActualCoding);
  if (AskQueuedMessage(2) == 1) return;
  coding = previous;
  codingIndex = codings.IndexOfId(previous);
}

// The message about entered standard deviations does not stop the change, as its answer is not
// used.
void OoSmartTransform::OnTransformChosen(int newKind) {
  if (newKind != kind && newKind != kTransformNone && analysis != nullptr) {
    const OoResponse* response =
        analysis->GetDesign() != nullptr ? analysis->GetDesign()->FindResponseById(analysis->GetResponseId()) : nullptr;
    if (response != nullptr && response->IsStdDevEntered()) {
      QueueMessage(kMsgStdDevWithTransformChosen);
      AskQueuedMessage(0);
    }
  }
  kind = newKind;
  // A parameter is a constant, a power or a bound depending on the kind, so old numbers are not
  // carried over. The zeros also make DeriveFromKind put in the starting values for power and
  // logit.
  firstParameter = secondParameter = 0.0;
  firstDefault = secondDefault = 0.0;
  DeriveFromKind();
}

bool OoSmartTransform::Validate(OoControlLinks&, int what) {
  if (what == kTransformCodingCombo) {
    OnCodingChosen();
  } else if (what >= kTransformFirstRadio && what <= kTransformLastRadio) {
    OnTransformChosen(TransformKindFromControlId(what));
  } else if (what == 0) {
    DeriveFromKind();
  }
  // The radio is set from kind again after any control, so the selected button cannot drift from
  // the transformation in use.
  selectedRadio = ControlIdFromTransformKind(kind);
  return true;
}

void OoSmartTransform::DefineLinks(OoControlLinks& links) {
  // The radios share one value, which holds a control id and not a transform kind.
  for (int id = kTransformFirstRadio; id <= kTransformLastRadio; ++id)
    links.Add({OoPropertyKey(id), OoLink(&selectedRadio)});
  links.Add({OoPropertyKey(kTransformFirstEdit, "form"), OoLink(&m_numberFormat)});
  links.Add({OoPropertyKey(kTransformFirstEdit), OoLink(&firstParameter)});
  links.Add({OoPropertyKey(kTransformFirstEdit, "show"), OoLink(&firstShown)});
  links.Add({OoPropertyKey(kTransformSecondEdit, "form"), OoLink(&m_numberFormat)});
  links.Add({OoPropertyKey(kTransformSecondEdit), OoLink(&secondParameter)});
  links.Add({OoPropertyKey(kTransformSecondEdit, "show"), OoLink(&secondShown)});
  links.Add({OoPropertyKey(kTransformFirstLabel), OoLink(&firstLabel)});
  links.Add({OoPropertyKey(kTransformSecondLabel), OoLink(&secondLabel)});
  links.Add({OoPropertyKey(kTransformCodingCombo, "list"), OoLink(&codingListText)});
  links.Add({OoPropertyKey(kTransformCodingCombo), OoLink(&codingIndex)});
  links.Add({OoPropertyKey(kTransformCodingLabel), OoLink(&codingLabel)});
  links.Add({OoPropertyKey(kTransformCodingCombo, "show"), OoLink(&showCoding)});
  links.Add({OoPropertyKey(kTransformCodingLabel, "show"), OoLink(&showCoding)});
  links.Add({OoPropertyKey(kTransformPicture), OoLink(&pictureId)});
  links.Add({OoPropertyKey(kTransformRangeText), OoLink(&rangeText)});
  links.Add({OoPropertyKey(kTransformAdviceText), OoLink(&adviceText)});
}

// ---------------------------------------------------------------- the window

OoTransformWindow::OoTransformWindow(wxWindow* parent, OoSmartTransform& page)
    : OoSmartPageWindow(parent, "OoTransformWindow", page, kTransformPageTemplate) {
  SetHelpId(kTransformWindowHelpId);
}

// ---------------------------------------------------------------- the view

namespace {

// Throws instead of returning null, so a view cannot be constructed without an analysis and its
// methods use m_analysis without testing it.
std::shared_ptr<OoAnalysisData> AnalysisOfNode(OoDocument& document, OoNodeId id) {
  const int index = id.GetIndex();
  if (index < 0 || index >= document.GetAnalysisCount() || !document.GetAnalysis(index))
    throw std::runtime_error("The response has no analysis.");
  return document.GetAnalysis(index);
}

}  // namespace

OoTransformView::OoTransformView(OoDocument& document, OoNodeId id)
    : m_document(document),
      m_analysis(AnalysisOfNode(document, id)),
      m_page(m_analysis, HasFreeMixtureComponents(document)) {}

// The range texts come last because LoadFromTransform clears them. Choices not yet stored are
// overwritten by the analysis's values, and ShowToolboxes does this on each call.
void OoTransformView::ReloadPage() {
  m_page.LoadFromTransform(m_analysis->GetTransform());
  m_page.BuildCodingList(m_analysis->GetCalcCoding());
  m_page.ComputeRangeTexts();
}

bool OoTransformView::CanCreateWindow(std::string& reason) {
  const OoDesign& design = m_document.GetDesign();
  const int count = design.GetFactorCount(true);
  // A factor is usable unless it is a mixture component held constant. A design with no factors at
  // all passes this check, since the refusal needs a count above 0.
  int usable = 0;
  for (int i = 0; i < count; ++i)
    if (const OoFactor* factor = design.GetFactor(i);
        factor != nullptr && (!factor->IsMixture() || !factor->IsHeldConstant()))
      ++usable;
  if (count > 0 && usable == 0) {
    reason = "No factors";
    QueueMessage(kMsgAllFactorsConstant, "Analysis");
    ShowQueuedError();
    PostShowFirstView(false);
    return false;
  }
  if (m_analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    QueueMessage(kMsgNoDataToAnalyze);
    ShowQueuedError();
    PostShowFirstView(false);
    return false;
  }
  // This refusal only gives its reason to the caller; the two above also show an error and post a
  // move to the first view.
  if (m_analysis->IsSimulatedFromEquation()) {
    reason = "Equation only";
    return false;
  }
  return true;
}

OoPrintableWindow* OoTransformView::CreateWindow() {
  const OoWaitCursor wait;
  if (m_analysis->HasNoData()) {
    QueueMessage(kMsgNoDataToAnalyze);
    ShowQueuedError();
    return OoView::CreateWindow();
  }
  // Computed just before the window is made, so it opens with the response's current limits.
  m_page.ComputeRangeTexts();
  return new OoTransformWindow(GetHostPane(), m_page);
}

// Compares what closing would store with what is stored, so going back to the same kind,
// parameters and coding leaves nothing pending.
bool OoTransformView::HasPendingEdit() {
  if (m_analysis->HasNoData()) return false;
  return !(m_page.MakePageTransform() == m_analysis->GetTransform()) || m_page.coding != m_analysis->GetCalcCoding();
}

// Stores nothing; the page's choices are written in CanClose.
bool OoTransformView::CommitPendingEdit(bool) { return !m_analysis->HasNoData(); }

// This applies the page as well as answering. It does not test for a change first, so each call
// with data resets the models and the selection log and invalidates results.
bool OoTransformView::CanClose() {
  if (m_analysis->HasNoData()) return false;
  // Must come before the transform is built: a constant left empty is then stored as 0 and an
  // empty power as 1.
  m_page.FillDefaults();
  const int responseId = m_analysis->GetResponseId();
  OoResponse* response = m_document.GetDesign().FindResponseById(responseId);
  if (response != nullptr) response->ResetModels();
  m_analysis->ResetSelectionLog();
  // The view state survives the invalidation.
  const int viewState = m_analysis->HasViewState() ? m_analysis->GetViewState() : kViewStateUndecided;
  m_analysis->InvalidateResults(false, true, false, true);
  m_analysis->SetViewState(viewState);
  DiscardResponseViews(responseId);
  // The transform is given to the document's response and to the analysis. HasPendingEdit compares
  // with the analysis, so leaving that one out would keep the edit pending.
  m_document.SetResponseTransform(responseId, m_page.MakePageTransform());
  m_analysis->SetTransform(m_page.MakePageTransform());
  if (m_page.coding != m_analysis->GetCalcCoding()) {
    m_analysis->SetResponseAnalysisKind(m_page.coding);
    // For a Cox model, a change to Pseudo or Actual coding clears the slack component; a change to
    // Real keeps it.
    if (response != nullptr && response->traits != nullptr && response->traits->GetModelKind() == kCoxModelKind &&
        m_page.coding != kAnalysisReal)
      response->traits->ClearSlackComponent();
  }
  SetCloseAnswer(true);
  // Set again after the setters above, so the view state ends as it was read before the
  // invalidation.
  m_analysis->SetViewState(viewState);
  return true;
}

void OoTransformView::ShowToolboxes(bool flag) {
  ReloadPage();
  OoView::ShowToolboxes(flag);
}

std::string OoTransformView::GetHelpMessage(int) { return "Missing help message"; }

OoView* NewTransformView(OoDocument& document, OoNodeId id) { return new OoTransformView(document, id); }

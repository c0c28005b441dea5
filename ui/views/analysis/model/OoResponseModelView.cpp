/*
 * Runs the model step of one response: copies its model and candidate terms into edit data, shows
 * them in a window, and on leaving stores the choices and fits the response again. CanCreateWindow
 * first makes sure the response has usable data; CreateWindow then fills m_editData and records
 * the model, the second list and the slack variable as a baseline. HasPendingEdit and CanClose
 * look for differences from what is stored, and CanClose calls ApplyModel only when it finds one,
 * after which the baseline moves forward. The base point in m_factorSettings takes part in the
 * same comparison for pure mixtures. Until CreateWindow has made the edit data, the commands and
 * the leaving checks have nothing to work on and return early.
 */
#include "ui/views/analysis/model/OoResponseModelView.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/runtime/CancelException.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelGeneration.h"
#include "model/terms/OoModelTerm.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelWindow.h"
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kEquationReason = "Equation Only response";
// A shifted lower limit has to exceed this, so a limit of exactly 0 counts as not positive.
constexpr double kShiftTolerance = 3e-12;
// The value a factor's smaller limit has once the shift is added.
constexpr double kPositiveConstant = 0.02;
// Observations x columns x 8 bytes above this exceed the regression's reach.
constexpr double kMaxRegressionBytes = 1024000000.0;
// The views of the response that the Cox coding switch makes stale: the
// transformation and the fit summary.
constexpr int kTransformViewKind = 22;
constexpr int kCodingStaleSummaryKind = 5;
constexpr int kEvaluationModelViewKind = 29;

// The remembered slack variable, -1 for none.
int SlackOf(const OoAnalysisTraits* traits) { return traits != nullptr ? traits->GetSlackComponent() : -1; }

// Works on a copy, so the caller's model keeps its intercept until the result is stored.
OoUserModel WithoutIntercept(const OoUserModel& model) {
  OoUserModel out = model;
  out.RemoveTerm(OoModelTerm::OfKind(kTermIntercept));
  return out;
}

// The groups with the edit data's choices: each group without the equality
// flag its order, every group its equality component; groups the edit data
// does not know keep theirs.
std::vector<OoMixtureGroup> WithGroupChoices(std::vector<OoMixtureGroup> groups, const OoModelEditData& data) {
  // Choices are matched to groups by position, and either list may be shorter: with three groups
  // and two orders, the third group keeps its own order.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!groups[g].totalIsFactor && g < data.groupOrders.size()) groups[g].modelOrder = data.groupOrders[g];
    if (g < data.groupEqualityComponents.size()) groups[g].majorComponent = data.groupEqualityComponents[g];
  }
  return groups;
}

}  // namespace

// ====================================================================== OoModelView

OoModelView::OoModelView(int templateId, const OoUserModel& model) : m_templateId(templateId), m_modelAtBuild(model) {}

OoModelView::~OoModelView() = default;

bool OoModelView::CanCreateWindow(std::string& /*reason*/) { return true; }

// Null when there is no window or it is of another class, so callers test the result before they
// ask for the dialog.
OoModelWindow* OoModelView::GetModelWindow() const { return dynamic_cast<OoModelWindow*>(GetWindow()); }

// ====================================================================== construction

int ResponseModelPageFor(const OoDocument& document) {
  // The cast only reaches the non-const accessor; the design is read through a const reference.
  const OoDesign& design = const_cast<OoDocument&>(document).GetDesign();
  int components = 0;
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (IsMixtureType(design.GetFactor(i)->kind)) ++components;
  // Groups matter only once there are components: no components gives the plain page, three
  // components without groups the mixture page, three components in two groups the groups page.
  if (components == 0) return kResponseModelPage;
  return design.GetMixtureGroups().empty() ? kResponseMixtureModelPage : kResponseGroupsModelPage;
}

// The base class starts with an empty model because Response() needs m_document and m_responseId,
// which are set only after the base is built. The response's own model replaces it in the body.
OoResponseModelView::OoResponseModelView(OoDocument& document, int responseId)
    : OoModelView(ResponseModelPageFor(document), OoUserModel()), m_document(document), m_responseId(responseId) {
  OoResponse* response = Response();
  if (response != nullptr) {
    m_modelAtBuild = response->GetModel();
    if (const OoAnalysisTraits* traits = response->GetAnalysisTraits()) {
      if (const OoUserModel* design = traits->GetDesignModelFor(response->GetModel()))
        m_inverseTerms = design->HasInverseTerms();
      m_showBasePoint = traits->GetModelKind() == kModelKindCox ? 1 : 0;
    }
  }
  const OoDesign& design = document.GetDesign();
  int components = 0;
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (IsMixtureType(design.GetFactor(i)->kind)) ++components;
  // Only a pure mixture has a base point. Three components and one process factor make 3 against
  // 4, so the tool, its menu item and its toolbox are left out.
  m_basePointAllowed = components > 0 && components == design.GetFactorCount(true);
  if (m_basePointAllowed) {
    // The base point of a Cox model starts at the response's reference point.
    design.InitFactorSettings(m_factorSettings);
    m_factorSettings.ClearAxes(0);
    if (const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(responseId))
      m_factorSettings.SetLevels(analysis->GetReferencePoint());
  }
}

// One level per factor in the order of the settings, the same order in which the reference point
// was loaded, so the two can be compared directly.
OoFloatArray OoResponseModelView::BasePoint() const {
  OoFloatArray point;
  for (std::size_t i = 0; i < m_factorSettings.GetFactorCount(); ++i)
    point.push_back(m_factorSettings.GetFactorLevel(i));
  return point;
}

// The limit is about 1.73e-6: a deviation of 1e-6 counts as unmoved, one of 2e-6 as moved. This
// keeps rounding in the settings from causing a new fit.
bool OoResponseModelView::BasePointMoved() const {
  if (!m_basePointAllowed) return false;
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  if (analysis == nullptr) return false;
  try {
    return analysis->ReferencePointDeviation(BasePoint()) >= std::sqrt(3e-12);
  } catch (const std::out_of_range&) {
    // A point that cannot be matched to the reference point counts as moved, so it is stored
    // instead of being dropped.
    return true;
  }
}

OoResponseModelView::~OoResponseModelView() = default;

// Looked up by id at each call rather than kept as a pointer, so callers must allow for null.
OoResponse* OoResponseModelView::Response() const { return m_document.GetDesign().FindResponseById(m_responseId); }

std::shared_ptr<OoAnalysisData> OoResponseModelView::GetAnalysis() const {
  return m_document.GetOrCreateAnalysis(m_responseId);
}

OoView* NewResponseModelView(OoDocument& document, int nodeIndex) {
  // The node index is used only to find the analysis here; the view keeps the response's id and
  // finds its analysis by that from then on.
  if (nodeIndex < 0 || nodeIndex >= document.GetAnalysisCount())
    throw std::runtime_error("No analysis for the response.");
  const std::shared_ptr<OoAnalysisData>& analysis = document.GetAnalysis(nodeIndex);
  if (analysis == nullptr) throw std::runtime_error("No analysis for the response.");
  return new OoResponseModelView(document, analysis->GetResponseId());
}

// ====================================================================== the window

bool OoResponseModelView::CanCreateWindow(std::string& reason) {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  // Refused without a reason text, unlike the refusals below.
  if (analysis == nullptr) return false;
  if (analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    return false;
  }
  if (analysis->IsSimulatedFromEquation()) {
    reason = kEquationReason;
    return false;
  }
  // Existing results prove that a fit is possible, so nothing is computed again.
  if (analysis->GetAnovaResults() != nullptr) return true;
  try {
    if (analysis->CanSuggestModel()) analysis->ComputeFitSummary();
  } catch (const std::bad_alloc&) {
    reason = "Out of memory.";
    return false;
  }
  // A response without terms takes the design's model first, so that Analyze has something to fit.
  if (!analysis->ResponseHasModelTerms()) analysis->SetUserModel(m_document.GetDesign().GetUserModel());
  // A mixed-model analysis is shown without a trial fit, so a failing fit cannot refuse the window
  // here.
  if (analysis->IsMixedModel()) return true;
  try {
    analysis->Analyze(false);
  } catch (const std::runtime_error& error) {
    reason = error.what();
    return false;
  }
  return true;
}

// The candidates and the selected terms are finished first, through merges and cuts, because the
// edit data is built from both. The call also changes stored state: it sets the response's model,
// may replace the design models of other responses, and clears the fit summary's reduceModel flag.
// Returns null when the response, its analysis or its traits are missing.
OoPrintableWindow* OoResponseModelView::CreateWindow() {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  OoDesign& design = m_document.GetDesign();
  if (analysis == nullptr || response == nullptr || response->traits == nullptr) return nullptr;
  OoAnalysisTraits* traits = response->traits.get();

  // The candidates: the traits' design model, made for the slack variable.
  OoUserModel* traitsModel = analysis->GetTraitsModel();
  OoUserModel candidates = traitsModel != nullptr ? *traitsModel : OoUserModel();
  m_slackVariable = SlackOf(traits);
  if (design.GetMixtureGroups().empty()) {
    OoUserModel user = analysis->GetUserModel();
    // The terms are made in a separate copy, so an unsuccessful attempt never reaches the
    // candidates; the traits' design model is then fetched and stored again instead.
    OoUserModel made = candidates;
    if (design.MakeModelTerms(m_slackVariable, made, user)) {
      candidates = made;
    } else {
      traits->GetDesignModel(candidates);
      traits->SetDesignModel(candidates);
    }
  }
  // Taken before any merge, so that the later test can tell inverse terms brought in by the
  // selected model from those the candidates already had.
  m_inverseTerms = candidates.HasInverseTerms();
  try {
    // Running out of memory here costs only the fit summary: the window still opens, and the steps
    // below test for a null fit. CanCreateWindow, by contrast, refuses the window in that case.
    if (analysis->CanSuggestModel()) analysis->ComputeFitSummary();
  } catch (const std::bad_alloc&) {
  }
  OoUserModel selected = analysis->GetUserModel();
  // The baseline is taken before the cuts below. A model that a cut really shortens therefore
  // differs from it, and CanClose applies the shorter model even if the user touches nothing.
  m_modelAtBuild = selected;

  // Terms of the combined model join the candidates once.
  if (selected.IntersectsCombinedModel() && !candidates.IntersectsCombinedModel()) {
    candidates.Merge(selected);
    // A response counts as having a custom list only when the stored design model is in use,
    // present and not empty. The merged candidates of such a response stay out of the evaluation's
    // and the design's shared traits.
    const bool custom = traits->GetUseStoredDesignModel() && traits->GetStoredDesignModel() != nullptr &&
                        !traits->GetStoredDesignModel()->IsEmpty();
    if (!custom) {
      if (m_document.HasEvaluation()) m_document.GetAnalysisTraits()->SetDesignModel(candidates);
      if (design.GetAnalysisTraits() != nullptr) design.GetAnalysisTraits()->SetDesignModel(candidates);
    }
    // The cached page could still show the list from before the merge.
    DiscardCachedView(kEvaluationModelViewKind);
    // The other responses follow: their own design model when they keep a
    // custom one, else the merged list.
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      OoResponse* other = design.GetResponse(r);
      if (other == response || other == nullptr || other->traits == nullptr) continue;
      const OoAnalysisTraits& otherTraits = *other->traits;
      const bool otherCustom = otherTraits.GetUseStoredDesignModel() && otherTraits.GetStoredDesignModel() != nullptr &&
                               !otherTraits.GetStoredDesignModel()->IsEmpty();
      other->traits->SetDesignModel(otherCustom ? design.GetUserModel() : candidates);
    }
  }
  // The forced terms come back while the response keeps an automatic
  // selection method.
  const OoUserModel forced = response->GetSelectionSettings().method != OoStepwiseChoices::kManual
                                 ? analysis->GetForcedTerms()
                                 : OoUserModel();
  // The computational model of a Cox model is its own parameterisation;
  // otherwise the computational model only mirrors the fitted one.
  m_secondListAtBuild = traits->GetModelKind() == kModelKindCox ? analysis->GetCompModelTerms() : OoUserModel();
  // True only when the merge above brought the first inverse powers into the candidates;
  // candidates that already had them cause no message.
  if (!m_inverseTerms && candidates.HasInverseTerms()) {
    QueueMessage(kMsgInversePowersInActual);
    ShowQueuedError();
  }
  // Without a custom list, the candidates must be able to hold the selected model. Six candidates
  // against eight selected terms are merged, and so are ten against eight when the selected model
  // has the higher degree; ten against eight of equal degree stay as they are.
  const bool custom = traits->GetUseStoredDesignModel() && traits->GetStoredDesignModel() != nullptr &&
                      !traits->GetStoredDesignModel()->IsEmpty();
  if ((candidates.GetTermCount() < selected.GetTermCount() ||
       candidates.GetMaxDegree(true) < selected.GetMaxDegree(true)) &&
      !custom)
    candidates.Merge(selected);
  response->SetModel(selected);

  // A fit summary that recommends the partial quadratic model has the
  // candidates cut to that order, once per fit summary.
  bool pqmAliased = false;
  // Remembered until the edit data exists, because the forced terms are put back through it.
  bool reduced = false;
  const std::shared_ptr<OoFitSummaryResults> fit = analysis->GetFitSummary();
  if (fit != nullptr) {
    if (fit->reduceModel) {
      reduced = true;
      // The cut starts from the candidates and not from the response's model, so terms the user
      // had removed can come back.
      selected = candidates;
      selected.TruncateToOrder(kOrderTwoFactorOrPartialQuadratic, false);
      // The flag lives in the shared fit summary; clearing it keeps the next opening from cutting
      // the user's later choice. m_fitResetSeen passes the news to HasPendingEdit, since
      // data.modified is not set for this cut.
      fit->reduceModel = false;
      m_fitResetSeen = true;
    }
    pqmAliased = fit->linearSquaredListed && fit->quadraticAliased;
  }

  // A definitive screening design's model is cut to quadratic order once.
  bool screeningCut = false;
  if (design.designType == kDesignDefinitiveScreening && !m_screeningTruncated) {
    // Starts from the candidates again, so when both cuts apply this one replaces the result of
    // the first.
    selected = candidates;
    selected.TruncateToOrder(kOrderQuadratic, false);
    // Kept in the view, so building the window again leaves the user's model alone.
    m_screeningTruncated = true;
    screeningCut = true;
  }

  const OoModelSpace space(&design);
  m_editData = std::make_shared<OoModelEditData>(selected, candidates, traitsModel, kEditResponseModel, space, traits,
                                                 space.GetBlockDf(analysis->GetPreanalysis()) > 0);
  OoModelEditData& data = *m_editData;
  data.SetEstimationMethod(response->GetEstimationMethod());
  // The selection tests categoric models by the sums-of-squares type in force.
  OoStepwiseChoices settings = response->GetSelectionSettings();
  settings.useTypeIISS = space.UseCategoricSSType2(selected);
  data.SetSelectionSettings(settings);
  data.secondList = m_secondListAtBuild;
  data.forced = forced;
  // The cut keeps the forced terms, as a cut to an order in the editor does.
  if (reduced) {
    data.InsertForcedTerms(data.selected);
    // Follows the insertion so that the codes belong to the final list.
    data.UpdateOrderCodes();
  }
  // The first owner flag: the analysis runs the mixed-model (REML) path.
  data.ownerFlag1 = analysis->IsMixedModel() ? 1 : 0;
  if (fit != nullptr && !fit->estimableTerms.IsEmpty()) {
    // The candidates no fit of the fit summary could estimate are marked.
    data.reference = fit->estimableTerms;
    data.fitSummaryAliased = fit->estimableTerms.TermsNotIn(candidates);
  }
  data.pqmAliased = pqmAliased;
  data.screeningCut = screeningCut;
  data.hasCompModelList = !m_secondListAtBuild.IsEmpty();
  // Only the screening cut marks the new edit data as modified; the other differences are found by
  // comparison.
  data.modified = screeningCut;
  // A split-plot analysis with effects: each effect term with its stratum.
  if (analysis->IsMixedModel() && analysis->HasEffects()) {
    // Keyed by term, so if a term occurs twice the later stratum counts.
    std::map<OoModelTerm, std::int32_t> groups;
    for (const auto& term : analysis->GetEffectTermNames()) groups[term->GetTerm()] = term->stratum;
    data.SetGroupNames(groups);
  }

  auto* window = new OoModelWindow(GetHostPane(), GetTemplateId(), m_editData, analysis, "OoResponseModelView");
  if (OoModelEditDialog* dialog = window->GetDialog()) dialog->SetListener(this);
  window->SetHelpId(kResponseModelHelpId);
  return window;
}

// ====================================================================== commands

void OoResponseModelView::HandleCommand(const OoPropertyKey& key) {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (analysis == nullptr || response == nullptr || m_editData == nullptr) return;
  OoAnalysisTraits* traits = response->traits.get();
  const OoAnalysisTraits* edited = m_editData->GetTraits();
  switch (key.id) {
    // A key of 0 is handled like a change of the model kind.
    case 0:
    case kModelKindCombo:
      if (m_basePointAllowed) {
        m_showBasePoint = m_editData->modelKind == kModelKindCox ? 1 : 0;
        // A second list that differs from the one at build needs coding 1. Another coding is
        // announced and switched, and the two views computed in the old coding are discarded,
        // before ApplyModel runs the fit.
        if (m_editData->secondList != m_secondListAtBuild) {
          const int coding = analysis->GetCalcCoding();
          if (coding != 1) {
            QueueMessage(kMsgCoxNeedsRealCoding, coding != 0 ? "Actual" : "Pseudo");
            AskQueuedMessage(0);
            analysis->SetResponseAnalysisKind(1);
            DiscardCachedView(kTransformViewKind);
            DiscardCachedView(kCodingStaleSummaryKind);
          }
          ApplyModel();
          // The baseline becomes "no slack variable", which is what CanClose then compares the
          // edited choice with.
          if (m_editData->modelKind == kModelKindCox) m_slackVariable = -1;
        }
      }
      // Applies to designs outside the pure mixtures too. The slack choice goes into the
      // response's traits at once and does not wait for CanClose.
      if (traits != nullptr) {
        if (m_editData->modelKind == kModelKindScheffe) traits->ClearSlackComponent();
        if (m_editData->modelKind == kModelKindSlack && edited != nullptr)
          traits->SetSlackComponent(edited->GetSlackComponent());
      }
      return;
    case kSlackCombo:
      // The stored second list is emptied before the slack variable changes. The baseline follows
      // immediately, so this choice alone does not look like a slack change to CanClose.
      analysis->SetResponseModelSpec(OoUserModel());
      if (traits != nullptr && edited != nullptr) traits->SetSlackComponent(edited->GetSlackComponent());
      m_slackVariable = SlackOf(traits);
      return;
    case kEffectsGraphsButton:
      SendNodeMessage1043(m_responseId);
      return;
    case kBasePointSheetKey:
    case kShowBasePointCommand:
      if (!m_basePointAllowed) return;
      if (OoModelWindow* window = GetModelWindow(); window != nullptr && window->GetDialog() != nullptr)
        window->GetDialog()->CommitAllChoices();
      Broadcast(1004, nullptr);
      return;
    case kEstimationMethodKey:
      if (OoMenu* menu = GetExtraMenu()) {
        // The method goes into the edit data only; CanClose hands it to the response.
        OoValue value;
        if (menu->GetValue(OoPropertyKey(kEstimationMethodKey, 0), value))
          m_editData->SetEstimationMethod(value.ToInt());
      }
      return;
    default:
      return;
  }
}

bool OoResponseModelView::NeedsRefreshAfter(const OoPropertyKey& key) {
  // The slack choice is not among these keys, so it gets the base class's answer while a change of
  // model kind asks for no refresh.
  switch (key.id) {
    case kModelKindCombo:
    case kCmdPaletteTabStrip:
    case kBasePointSheetKey:
    case kShowBasePointCommand:
    case kEstimationMethodKey:
      return false;
    default:
      return OoView::NeedsRefreshAfter(key);
  }
}

std::string OoResponseModelView::GetHelpMessage(int id) {
  return id == 1000 ? "Show Base Point Tool for Cox models" : "Missing help message";
}

void OoResponseModelView::HideToolboxes() {
  // The pointer does not own the toolbox, so it is cleared before the base class puts the
  // toolboxes away.
  m_factorsToolbox = nullptr;
  OoView::HideToolboxes();
}

void OoResponseModelView::CreateToolboxes() {
  if (!m_basePointAllowed || !GetToolboxes().empty()) return;
  OoDesign& design = m_document.GetDesign();
  // The settings were set up in the constructor, so the names are copied again in case factors
  // have been renamed since.
  design.CopyFactorNamesTo(m_factorSettings);
  // The toolbox gets the same settings object that BasePoint reads, which ties it to the
  // comparison made on leaving.
  m_factorsToolbox = CreateFactorsToolbox(GetHostPane(), *this, design, m_factorSettings, nullptr);
  if (m_factorsToolbox != nullptr) AddToolbox(m_factorsToolbox);
}

void OoResponseModelView::LinkValues() {
  if (!m_basePointAllowed) return;
  // Both commands are linked to one variable, so the menu item and the toolbox command show the
  // same state. The links hold the address of a member of this view.
  LinkValue(OoPropertyKey(kShowBasePointCommand, 0), OoLink(&m_showBasePoint));
  LinkValue(OoPropertyKey(kFactorsToolCommand, 0), OoLink(&m_showBasePoint));
}

void OoResponseModelView::AddViewMenuItems(OoMenu& menu) {
  if (m_basePointAllowed) {
    menu.AddCheckItem(kShowBasePointCommand, "Show &Base Point Tool");
    menu.AddSeparator();
  }
  OoView::AddViewMenuItems(menu);
}

void BuildEstimationMethodMenu(OoMenu& menu, int responseMethod, int recommended, bool allowed) {
  std::string reml = "&Restricted Maximum Likelihood";
  // With a single method on offer there is nothing to recommend, so the label stays bare.
  if (allowed) {
    reml += " (small designs)";
    if (recommended == kEstimationREML) reml += " RECOMMENDED";
  }
  menu.AddRadioItem(kEstimationMethodKey, reml, kEstimationREML, kEstimationREMLCommand);
  if (allowed) {
    std::string ml = "&Maximum Likelihood (large designs)";
    if (recommended == kEstimationML) ml += " RECOMMENDED";
    menu.AddRadioItem(kEstimationMethodKey, ml, kEstimationML, kEstimationMLCommand);
  }
  // With both methods allowed, a response method of 0 and a recommended 2 select 2, while a
  // response method of 3 keeps 3. With only REML allowed, even a stored 2 shows as 3.
  const int chosen = !allowed ? kEstimationREML : (responseMethod != 0 ? responseMethod : recommended);
  menu.SetValue(OoPropertyKey(kEstimationMethodKey, 0), OoValue(static_cast<std::int32_t>(chosen)));
}

void OoResponseModelView::CreateExtraMenu() {
  // The old menu is taken out of the interfaces and the shell while its pointer is still good;
  // SetExtraMenu(nullptr) gives it up last.
  if (OoMenu* previous = GetExtraMenu()) {
    GetInterfaces().RemoveMember(previous);
    if (OoShellServices* shell = GetShellServices()) shell->RemoveViewMenu(previous);
    SetExtraMenu(nullptr);
  }
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  // An analysis that is no longer a mixed model ends here, with the old menu gone and no new one
  // made.
  if (analysis == nullptr || response == nullptr || !analysis->IsMixedModel()) return;
  const OoPreanalysis* data = analysis->GetResponseData();
  const int recommended = data != nullptr ? data->GetComputeMode() : kEstimationREML;
  // A method of 0 means none has been chosen. The recommended one then differs from a response
  // that still holds 0, so it counts as a pending edit and is stored on leaving.
  if (m_editData != nullptr && m_editData->GetEstimationMethod() == 0) m_editData->SetEstimationMethod(recommended);
  const OoDesign& design = m_document.GetDesign();
  const bool allowed = !(design.studyType == kStudyCombined && design.designSubtype == 1);
  auto menu = std::make_unique<OoMenu>();
  BuildEstimationMethodMenu(*menu,
                            m_editData != nullptr ? m_editData->GetEstimationMethod() : response->GetEstimationMethod(),
                            recommended, allowed);
  // Taken before the move, after which the unique pointer is empty.
  OoMenu* shown = menu.get();
  SetExtraMenu(std::move(menu));
  if (OoShellServices* shell = GetShellServices()) shell->InsertViewMenu(shown, "&Analysis");
}

// ====================================================================== leaving

void OoResponseModelView::CheckInverseTermShift() {
  if (m_editData == nullptr) return;
  OoDesign& design = m_document.GetDesign();
  const OoUserModel& selected = m_editData->selected;
  for (int t = 0; t < selected.GetTermCount(); ++t) {
    const OoModelTerm& term = selected.GetTerm(t);
    if (!term.HasInverseFactor()) continue;
    // The letters written directly before "^-".
    const std::string text = selected.GetTermText(t);
    // Only factors that carry the inverse power matter: "A^-1B" yields the letter A, so B is left
    // alone although the term uses it.
    std::set<std::string> letters;
    for (std::size_t at = text.find("^-"); at != std::string::npos; at = text.find("^-", at + 2))
      if (at > 0) letters.insert(text.substr(at - 1, 1));
    for (int f = 0; f < design.GetFactorCount(true); ++f) {
      if (!term.UsesFactor(f)) continue;
      const std::string letter = FactorLetterToString(FactorLetterFromIndex(f));
      if (letters.count(letter) == 0) continue;
      OoFactor& factor = *design.GetFactor(f);
      // The limits may be stored in either order. Limits of 0 and 10 without a correction give a
      // shift of 0.02, and a smaller limit of -5 gives 5.02. On a later call the shifted limit is
      // 0.02 and passes the test, so neither the shift nor the message is repeated.
      const double smaller = std::min(factor.low, factor.high);
      if (smaller + factor.inverseCorrection > kShiftTolerance) continue;
      factor.inverseCorrection = kPositiveConstant - smaller;
      char shift[32];
      std::snprintf(shift, sizeof shift, "%.4f", factor.inverseCorrection);
      QueueMessage(kMsgPositiveConstantAdded, letter, shift);
      ShowQueuedError();
    }
  }
}

// Stores the choices first and fits once at the end, so whatever the fit depends on must be set
// above the Analyze call. CanClose uses it on leaving, and HandleCommand when a change of model
// kind brings another second list.
void OoResponseModelView::ApplyModel() {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (analysis == nullptr || response == nullptr || m_editData == nullptr) return;
  OoModelEditData& data = *m_editData;
  OoDesign& design = m_document.GetDesign();
  OoAnalysisTraits* traits = response->traits.get();
  analysis->SetForcedTerms(data.forced);
  // The mixture groups and their orders.
  if (traits != nullptr && !traits->HasComponentGroups() && !design.GetMixtureGroups().empty())
    traits->SetComponentGroups(design.GetMixtureGroups());
  // Traits that had no groups have just received the design's, so the editor's orders can be laid
  // over them here.
  if (traits != nullptr && traits->HasComponentGroups())
    traits->SetComponentGroups(WithGroupChoices(traits->GetComponentGroups(), data));
  CheckInverseTermShift();
  const bool factorialEffects = traits != nullptr && traits->IsFactorial() && analysis->GetViewState() == 2;
  // For a factorial response in view state 2 the selected terms are not stored; missing effects
  // are computed from an intercept-only model instead.
  if (!factorialEffects) {
    if (traits != nullptr && data.GetTraits() != nullptr &&
        data.GetTraits()->GetModelKind() != traits->GetModelKind()) {
      // Only these two kinds change the traits here. A slack component has already been stored by
      // HandleCommand or CanClose.
      if (data.GetTraits()->GetModelKind() == kModelKindScheffe) traits->ClearSlackComponent();
      if (data.GetTraits()->GetModelKind() == kModelKindCox) traits->SetCoxKind();
    }
    analysis->SetUserModel(data.selected);
  } else if (!analysis->HasEffects()) {
    try {
      analysis->ComputeEffects(InterceptModel());
    } catch (const CancelException&) {
      // Cancelled: the response has no effects, as before.
    }
  }
  // An emptied second list also differs from a filled one and is stored as empty.
  if (data.secondList != m_secondListAtBuild) analysis->SetResponseModelSpec(data.secondList);
  if (BasePointMoved()) {
    const OoFloatArray point = BasePoint();
    analysis->SetPredictionVector(&point);
  }
  // Has to precede the fit, which would otherwise still see the design model with its intercept.
  RemoveMixtureIntercept();
  try {
    analysis->Analyze(false);
  } catch (const std::runtime_error& error) {
    // A failed fit is only logged, and the choices stay stored. Running out of memory is not a
    // runtime_error and passes on to the caller.
    WriteLog(error.what(), 1);
  }
}

void OoResponseModelView::RemoveMixtureIntercept() {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (analysis == nullptr || response == nullptr || response->traits == nullptr) return;
  OoAnalysisTraits& traits = *response->traits;
  const OoDesign& design = m_document.GetDesign();
  // A mixture's design model holds no intercept.
  if (traits.HasComponentGroups() || traits.GetSlackComponent() != -1) return;
  // The components of a mixture add up to a fixed total, so an intercept would repeat the sum of
  // the linear terms. With a slack variable one component is left out and the intercept keeps its
  // meaning, hence the exit above.
  if (design.studyType != kStudyCombined && design.studyType != kStudyMixture) return;
  OoUserModel* model = analysis->GetTraitsModel();
  if (model == nullptr || !model->Contains(OoModelTerm::OfKind(kTermIntercept))) return;
  // Copied before the caches are cleared, so the pointer into the traits' model is not needed
  // afterwards.
  const OoUserModel copy = WithoutIntercept(*model);
  ClearModelCaches(true, true);
  traits.SetDesignModel(copy);
}

bool OoResponseModelView::HasPendingEdit() {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (m_editData == nullptr || analysis == nullptr || response == nullptr) return false;
  if (OoModelWindow* window = GetModelWindow(); window != nullptr && window->GetDialog() != nullptr)
    window->GetDialog()->CommitAllChoices();
  // Runs on each query, so asking for a pending edit can itself change the design model.
  RemoveMixtureIntercept();
  if (m_editData->GetEstimationMethod() != response->GetEstimationMethod() || m_editData->screeningCut) return true;
  // Read and cleared together, so a cut by the fit summary is reported once. When the test above
  // has already returned true, the flag is kept for the next query.
  const bool fitReset = std::exchange(m_fitResetSeen, false);
  // Without results the steps after this one have nothing to show, so the model counts as pending
  // even when untouched.
  if (analysis->GetAnovaResults() == nullptr) return true;
  return m_editData->modified || fitReset || BasePointMoved();
}

bool OoResponseModelView::CommitPendingEdit(bool /*ask*/) {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (m_editData == nullptr || analysis == nullptr || response == nullptr) return true;
  if (OoModelWindow* window = GetModelWindow(); window != nullptr && window->GetDialog() != nullptr)
    window->GetDialog()->CommitAllChoices();
  // The checks work on a copy, which the hierarchy check may extend; the edit data changes only
  // once the list is accepted.
  OoUserModel list = m_editData->selected;
  // An empty list skips the size check; CanClose is where it is refused.
  if (!list.IsEmpty()) {
    const OoModelSpace space(&m_document.GetDesign());
    // Columns are counted instead of terms because a categoric term can need several: the main
    // effect of a four-level factor takes three.
    const int columns = space.CountModelColumns(list, kAllChangeClasses);
    if (!ModelSizeAllowed(columns, analysis->GetPreanalysis().GetUsedRunCount())) return false;
  }
  CheckInverseTermShift();
  analysis->UpdateTermRecords(list);
  if (!GetMathPrefs().GetFlag(OoMathPrefs::kDoHierarchyCheck)) return true;
  if (!analysis->CheckModelHierarchy(list)) return false;
  // The completed list goes to both the analysis and the edit data, so the editor and the response
  // do not drift apart.
  if (list != m_editData->selected) {
    analysis->SetUserModel(list);
    m_editData->selected = list;
    // Added terms of the combined model join the candidates.
    if (list.IntersectsCombinedModel()) {
      // The merge is done on a copy, so the traits' own model does not change here.
      OoUserModel* traitsModel = analysis->GetTraitsModel();
      OoUserModel merged = traitsModel != nullptr ? *traitsModel : OoUserModel();
      merged.Merge(list);
      m_editData->master = merged;
    }
  }
  return true;
}

bool ModelSizeAllowed(int columns, double observations) {
  // 32766 columns still pass and 32767 are refused.
  if (columns > kMaxModelColumns) {
    QueueMessage(kMsgRegressionMatrixTooLarge, columns, kMaxModelColumns);
    ShowQueuedError();
    return false;
  }
  // The product is formed in floating point, so large counts cannot overflow. With 1000 columns,
  // 128000 observations reach the limit exactly and pass; one more is refused.
  if (observations * columns * 8.0 > kMaxRegressionBytes) {
    QueueMessage(kMsgTooManyModelTerms, columns, kMaxModelColumns);
    ShowQueuedError();
    return false;
  }
  return true;
}

bool OoResponseModelView::CanClose() {
  // Comes before the checks, so the response's views are discarded even when leaving is then
  // refused.
  DiscardResponseViews(m_responseId);
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  OoResponse* response = Response();
  if (m_editData == nullptr || analysis == nullptr || response == nullptr) return OoView::CanClose();
  if (m_editData->selected.IsEmpty()) {
    QueueMessage(kMsgEmptyModelChosen);
    ShowQueuedError();
    return false;
  }
  if (!OoView::CanClose()) return false;
  // The forced terms are kept also when nothing else needs applying.
  analysis->SetForcedTerms(m_editData->forced);
  OoAnalysisTraits* traits = response->traits.get();
  const OoAnalysisTraits* edited = m_editData->GetTraits();
  const int editedSlack = SlackOf(edited);
  const std::shared_ptr<AnovaResults> results = analysis->GetAnovaResults();
  // One difference is enough. If none is found the view closes without a new fit, and existing
  // results stay valid for the steps after it.
  const bool needsApplying =
      m_editData->selected != m_modelAtBuild || m_editData->secondList != m_secondListAtBuild ||
      editedSlack != m_slackVariable || results == nullptr || results->NeedsRecalculation() || BasePointMoved() ||
      (traits != nullptr && edited != nullptr && traits->GetModelKind() != edited->GetModelKind()) ||
      m_editData->GetEstimationMethod() != response->GetEstimationMethod();
  if (!needsApplying) return true;
  // Set before ApplyModel so that the fit uses the chosen method.
  response->SetEstimationMethod(m_editData->GetEstimationMethod(), true);
  // The slack variable and any reset of the models come before ApplyModel, which then stores the
  // chosen model over the reset one.
  if (editedSlack != m_slackVariable && traits != nullptr) {
    traits->SetSlackComponent(editedSlack);
    if (m_document.GetNodeTree().GetCurrentChildIndex() < 2) response->ResetModels();
  }
  try {
    ApplyModel();
  } catch (const std::bad_alloc&) {
    QueueMessage(kMsgOutOfMemory, "");
    ShowQueuedError();
    // Leaving is refused and the baseline stays where it was, so the next attempt finds the model
    // differences again.
    return false;
  }
  // From here the stored state is the baseline, so closing again without a change applies nothing.
  m_modelAtBuild = m_editData->selected;
  m_secondListAtBuild = m_editData->secondList;
  m_slackVariable = editedSlack;
  m_editData->modified = false;
  m_editData->screeningCut = false;
  // Repeated after the fit, so that a view cached since the first call cannot keep the old
  // results.
  DiscardResponseViews(m_responseId);
  DiscardOptimizationViews(true);
  return true;
}

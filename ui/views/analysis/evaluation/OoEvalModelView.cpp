/*
 * Lets the user choose the model, alias candidates, power inputs, mixture coding and variance
 * ratio with which a design is evaluated. CreateWindow copies the evaluation's settings into the
 * shared edit data, which the dialog works on, and keeps a copy of the starting values. Commands
 * act on that edit data, and CanClose compares it with the starting values, writes back what
 * differs and drops results that no longer fit. The results and graphs views are cached elsewhere
 * by kind, so they are discarded along with the results they show. Before CreateWindow has made
 * the edit data, commands do nothing.
 */
#include "ui/views/analysis/evaluation/OoEvalModelView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/ModelParts.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/views/analysis/model/OoModelEditDialog.h"
#include "ui/views/analysis/model/OoModelWindow.h"
#include "ui/views/build/evaluation/OoEvalPowerOptionsDialog.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kEvaluationResultsKind = 11;
// Must stay equal to kEvaluationGraphsViewKind, or the graphs view would outlive the results it
// was built on.
constexpr int kEvaluationGraphsKind = 12;
// The thresholds kept with the results count as the preferences' when they
// agree to sqrt(3e-12) relative, or both lie below the smallest normal double
// over 3e-12.
constexpr double kThresholdFloor = 7.416913333333334e-297;
constexpr int kYesNoCancel = 3;
constexpr int kAnswerYes = 1;
// Only yes and cancel are tested for, so any other answer counts as no.
constexpr int kAnswerCancel = -1;
// The evaluation's mixture codes: 0 the design's pseudo coding, 1 Real, 2 Actual.
constexpr int kEvalUnitsPseudo = 0;
constexpr int kEvalUnitsReal = 1;
constexpr int kEvalUnitsActual = 2;

// The tolerance is about 1.73e-6 relative: 0.05 and 0.0500000001 count as the same threshold,
// while 0.05 and 0.051 do not and lead to a new evaluation.
bool SameThreshold(double kept, double preference) {
  return IsNearlyEqual(kept, preference, std::sqrt(3e-12), true, kThresholdFloor);
}

int CountMixtureComponents(const OoDesign& design) {
  int components = 0;
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (IsMixtureType(design.GetFactor(i)->kind)) ++components;
  return components;
}

bool HasNumericFactor(const OoDesign& design) {
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (!design.GetFactor(i)->IsCategoric()) return true;
  return false;
}

// The ECoding of an evaluation mixture code, and back.
int CodingOfUnits(int units, int pseudo) {
  // The pseudo coding is passed in because it depends on the evaluation; the other two codes map
  // to fixed codings. Any code but 1 and 2 falls back to it.
  if (units == kEvalUnitsReal) return kCodingReal;
  if (units == kEvalUnitsActual) return kCodingActual;
  return pseudo;
}

// Goes back from a coding to the stored code. Every coding other than Actual and Real becomes 0,
// so the particular pseudo coding is not kept here.
int UnitsOfCoding(int coding) {
  if (coding == kCodingActual) return kEvalUnitsActual;
  if (coding == kCodingReal) return kEvalUnitsReal;
  return kEvalUnitsPseudo;
}

// -1 stands for no slack component and is also the answer without traits, so callers need no null
// check of their own.
int SlackOf(const OoAnalysisTraits* traits) { return traits != nullptr ? traits->GetSlackComponent() : -1; }

// The design's mixture groups without an equality component whose equality
// component is unset: the free groups of the hierarchy rules.
int CountFreeGroups(const OoDesign& design) {
  // Of three groups, one with totalIsFactor set, one with majorComponent 2 and one with
  // majorComponent -1, only the last is counted.
  int count = 0;
  for (const OoMixtureGroup& group : design.GetMixtureGroups())
    if (!group.totalIsFactor && group.majorComponent == -1) ++count;
  return count;
}

bool AnyGroupWithoutEquality(const std::vector<OoMixtureGroup>& groups) {
  for (const OoMixtureGroup& group : groups)
    if (!group.totalIsFactor) return true;
  return false;
}

}  // namespace

// Picks the dialog page from the design alone. Mixture components take precedence over numeric
// factors, and one group without an equality component is enough for the groups page: with two
// groups of which one has totalIsFactor set, the result is kEvalModelGroupsPage.
int ChooseEvalModelTemplate(const OoDocument& document) {
  const OoDesign& design = document.GetDesign();
  if (CountMixtureComponents(design) > 0) {
    const std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
    if (groups.empty()) return kEvalModelMixturePage;
    return AnyGroupWithoutEquality(groups) ? kEvalModelGroupsPage : kEvalModelEqualityPage;
  }
  return HasNumericFactor(design) ? kEvalModelPage : kEvalModelCategoricPage;
}

// The base class is given the evaluation's model by dereference, so the document must already hold
// an evaluation with a model when the view is made.
OoEvalModelView::OoEvalModelView(OoDocument& document)
    : OoModelView(ChooseEvalModelTemplate(document), *document.GetEvaluation()->model),
      m_document(document),
      m_powerInputs(kMissingValue) {
  // A starting value only; CreateWindow replaces it with the evaluation's own power inputs.
  m_powerInputs.LoadFromMathPrefs();
}

OoEvalModelView::~OoEvalModelView() = default;

OoView* NewEvalModelView(OoDocument& document) { return new OoEvalModelView(document); }

OoEvaluationData& OoEvalModelView::Evaluation() const { return *m_document.GetEvaluation(); }

// ====================================================================== the window

bool OoEvalModelView::CanCreateWindow(std::string& /*reason*/) {
  // An evaluation needs at least one used run. Without one the user is told, the first view is
  // posted and the window is refused; the reason text stays unset because the message has already
  // been shown.
  const OoPreanalysis* rows = m_document.GetDesign().GetPreanalysisDesignLevel();
  if (rows == nullptr || rows->GetUsedRunCount() <= 0) {
    QueueMessage(kMsgNoDataToAnalyze);
    ShowQueuedError();
    PostShowFirstView(false);
    return false;
  }
  OoEvaluationData& evaluation = Evaluation();
  if (evaluation.HasResults()) {
    const OoEvaluationResults& results = *evaluation.GetResults();
    const OoMathPrefs& prefs = GetMathPrefs();
    // The results keep the two thresholds they were computed with. If either preference has moved
    // since, the design is evaluated again before the window is built.
    if (!SameThreshold(results.significanceAlpha, prefs.GetDouble(OoMathPrefs::kSignificanceThreshold)) ||
        !SameThreshold(results.powerAlpha, prefs.GetDouble(OoMathPrefs::kPowerSignificanceThreshold)))
      evaluation.EvaluateDesign();
  }
  return true;
}

OoPrintableWindow* OoEvalModelView::CreateWindow() {
  const OoWaitCursor wait;
  OoEvaluationData& evaluation = Evaluation();
  OoDesign& design = m_document.GetDesign();
  OoAnalysisTraits* traits = evaluation.traits.get();
  // Everything below works through the traits, so without them the base class supplies the window
  // and no edit data is made.
  if (traits == nullptr) return OoView::CreateWindow();
  const int slack = SlackOf(traits);

  // The selected list; a mixture model without a slack variable keeps no
  // intercept beside other terms.
  OoUserModel selected = *evaluation.model;
  const OoModelTerm intercept = OoModelTerm::OfKind(kTermIntercept);
  // An intercept that is the only term stays, so the list is not emptied here: intercept, A, B
  // becomes A, B, but a lone intercept is kept.
  if (traits->CountMixtureComponents(true) > 0 && selected.Contains(intercept) && slack == -1 &&
      selected.GetTermCount() >= 2)
    selected.RemoveTerm(intercept);
  // The baseline is taken after the intercept was removed, so that removal alone does not look
  // like a user's edit in CanClose.
  m_modelAtBuild = selected;

  // The ignored terms, the power inputs, the response and the coding.
  m_secondListAtBuild = *evaluation.aliasCandidates;
  m_powerInputs = evaluation.GetPowerSpec();
  m_responseChoice = evaluation.responseIndex;
  // "Design Only" works on the power preferences as they are now (another
  // window may have changed them since the evaluation took its copy).
  if (m_responseChoice < 0) m_powerInputs.LoadFromMathPrefs();
  m_mixtureCoding = CodingOfUnits(evaluation.mixtureUnits, evaluation.pseudoCoding);

  const std::vector<OoMixtureGroup>& designGroups = design.GetMixtureGroups();
  if (!designGroups.empty()) {
    // The groups must reach the traits before the candidates are fetched below, since the orders
    // checked there are read from the traits' groups.
    traits->SetComponentGroups(designGroups);
    traits->SetHasFreeGroups(AnyGroupWithoutEquality(designGroups));
  }

  // The candidates: the traits' design model, made again when it does not
  // fit the slack variable or the mixture orders.
  m_candidates.Clear();
  traits->GetDesignModel(m_candidates);
  bool remake = false;
  if (!designGroups.empty()) {
    // A group whose model order is 0 forces the candidates to be made again; one such group is
    // enough.
    for (const OoMixtureGroup& group : traits->GetComponentGroups())
      if (group.modelOrder == 0) remake = true;
  } else if (m_candidates.IsEmpty()) {
    remake = true;
  } else {
    // Copies are handed over, so whatever the call does to its lists, the candidates and the
    // selection stay as they are.
    OoUserModel made = m_candidates;
    OoUserModel user = selected;
    if (!design.MakeModelTerms(slack, made, user)) {
      remake = true;
    } else if (CountMixtureComponents(design) > 0 &&
               ExtractModelPart(traits->GetFactorKinds(), 0, m_candidates, slack).ClassifyOrder(*traits, 0) == 0) {
      remake = true;
    }
  }
  if (remake) {
    // The caches, and with a slack variable the stored model too, are cleared before asking again;
    // otherwise the same unfitting candidates could come back.
    ClearModelCaches(true, true);
    if (slack != -1) traits->SetStoredDesignModel(nullptr);
    m_candidates.Clear();
    traits->GetDesignModel(m_candidates);
    traits->SetDesignModel(m_candidates);
  }
  // Every selected term has to be among the candidates. Signs that one is not are fewer candidates
  // than selected terms or a lower highest degree, for example a cubic selection over quadratic
  // candidates. Combined models are merged in any case.
  if (!selected.IsEmpty() &&
      (m_candidates.GetTermCount() < selected.GetTermCount() ||
       m_candidates.GetMaxDegree(true) < selected.GetMaxDegree(true) || selected.IntersectsCombinedModel()))
    m_candidates.Merge(selected);
  // These are the design's own traits, not the evaluation's, and they may be null.
  const OoAnalysisTraits* designTraits = design.GetAnalysisTraits();
  const OoUserModel* designModel = designTraits != nullptr ? designTraits->GetDesignModel() : nullptr;
  if (designModel != nullptr && designModel->IntersectsCombinedModel() && !m_candidates.IntersectsCombinedModel())
    m_candidates.Merge(*designModel);

  // The responses whose power inputs may be used, by their position.
  OoChoiceList responses;
  responses.Add("Design Only", kDesignOnlyChoice);
  // The id is the response's position, which is what LoadPowerSpecFromResponse expects back as the
  // owner choice.
  for (int r = 0; r < design.GetResponseCount(); ++r) responses.Add(design.GetResponse(r)->name, r);

  const OoModelSpace space(&design);
  m_editData = std::make_shared<OoModelEditData>(selected, m_candidates, designModel, kEditDesignEvaluation, space,
                                                 traits, false);
  OoModelEditData& data = *m_editData;
  data.ownerChoices = responses;
  data.SetOwnerChoice(m_responseChoice);
  data.secondList = m_secondListAtBuild;
  data.powerFlag = design.IsGroupVaried(-1);
  data.SetMixtureCoding(m_mixtureCoding);
  data.forced.Clear();
  // The preference is the default; a ratio stored with the design overrides it if it is present,
  // not missing and convertible to a number.
  data.varianceRatio = GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio);
  OoValue stored;
  if (design.dictionary != nullptr && design.dictionary->GetValue(DictKey::kVarianceRatio, stored, -1) &&
      stored.ConvertsToDouble() && !stored.IsMissing())
    data.varianceRatio = stored.ToDouble();
  data.modified = true;
  m_storedChange = false;

  auto* window = new OoModelWindow(GetHostPane(), GetTemplateId(), m_editData, nullptr, "OoEvalModelView");
  // The listener is this view, which is how the dialog's commands reach HandleCommand.
  if (OoModelEditDialog* dialog = window->GetDialog()) dialog->SetListener(this);
  window->SetHelpId(kEvaluationModelHelpId);
  return window;
}

// ====================================================================== commands

void OoEvalModelView::ReleaseResults(bool graphsToo) {
  // The graphs view can be left cached by passing false, as the model kind command does; the
  // results themselves are cleared either way.
  DiscardCachedView(kEvaluationResultsKind);
  if (graphsToo) DiscardCachedView(kEvaluationGraphsKind);
  Evaluation().ClearResults();
}

void OoEvalModelView::HandleCommand(const OoPropertyKey& key) {
  if (m_editData == nullptr) return;
  switch (key.id) {
    case kModelKindCombo: {
      // Writes the pending edits to the evaluation first, because the page that holds them is
      // about to be replaced.
      CanClose();
      OoEvaluationData& evaluation = Evaluation();
      const OoAnalysisTraits* edited = m_editData->GetTraits();
      // The edit data may work on traits of its own. The evaluation takes a clone, so the two do
      // not share an object, and only when the factorial kind really changed.
      if (edited != nullptr && evaluation.traits != nullptr && edited != evaluation.traits.get() &&
          edited->IsFactorial() != evaluation.traits->IsFactorial())
        evaluation.SetTraits(edited->Clone());
      ReleaseResults(false);
      // The page is made again over the new traits once the combo's own
      // event is over: the combo belongs to the page.
      PostRefreshLayout();
      return;
    }
    case kOptionsButton:
      RunEvaluationOptions();
      return;
    case kPowerOptionsButton:
      RunPowerOptions();
      return;
    case kVarianceRatioEdit:
      StoreVarianceRatio();
      return;
    default:
      return;
  }
}

void OoEvalModelView::RunEvaluationOptions() {
  OoEvaluationSettings before;
  GetMathPrefs().GetEvaluationOptions(before);
  OoShellServices* shell = GetShellServices();
  const OoDesign& design = m_document.GetDesign();
  // True only for a design without constraints that has at least one numeric factor.
  const bool fdsSpace = !(design.HasConstraints() || !HasNumericFactor(design));
  if (shell == nullptr || !shell->ShowEvaluationOptions(fdsSpace)) return;
  OoEvaluationSettings after;
  GetMathPrefs().GetEvaluationOptions(after);
  const bool shownChanged = before.showAliasList != after.showAliasList || before.showPower != after.showPower ||
                            before.showLeverage != after.showLeverage ||
                            before.showMatrixMeasure != after.showMatrixMeasure;
  bool fdsChanged = before.calculateFDS != after.calculateFDS;
  // The FDS details count only while the calculation is switched on: a new number of points with
  // calculateFDS at 0 before and after changes nothing.
  if (!fdsChanged && after.calculateFDS != 0)
    fdsChanged = before.fdsPoints != after.fdsPoints || before.fdsBins != after.fdsBins ||
                 before.fdsRadiusType != after.fdsRadiusType || before.fdsSphereRadius != after.fdsSphereRadius ||
                 before.sphericalFDSSpace != after.sphericalFDSSpace;
  OoEvaluationData& evaluation = Evaluation();
  if (evaluation.HasResults() && fdsChanged) ReleaseResults(true);
  // Done even if no option changed. The results are cleared only if a shown part or an FDS option
  // did.
  DiscardCachedView(kEvaluationResultsKind);
  if (shownChanged || fdsChanged) evaluation.ClearResults();
}

void OoEvalModelView::RunPowerOptions() {
  // Must come before the next line: it compares the combo's choice with m_responseChoice to decide
  // whether to load other inputs.
  SyncPowerSpec();
  m_responseChoice = m_editData->ownerChoice;
  const std::string name = m_editData->GetGroupNameList().LabelForId(m_editData->ownerChoice);
  // Proportion responses only where the runs lie in several groups.
  const std::optional<OoResponsePowerSpec> edited =
      RunEvalPowerOptions(GetHostPane(), m_powerInputs, name, m_editData->powerFlag);
  // Cancelling or confirming unchanged values keeps the results. Changed values are held in
  // m_powerInputs and reach the evaluation with the next SyncPowerSpec.
  if (!edited || edited->Equals(m_powerInputs)) return;
  ReleaseResults(true);
  m_powerInputs = *edited;
}

void OoEvalModelView::StoreVarianceRatio() {
  DiscardCachedView(kEvaluationResultsKind);
  OoDesign& design = m_document.GetDesign();
  if (design.dictionary != nullptr) {
    OoValue stored;
    const bool same = design.dictionary->GetValue(DictKey::kVarianceRatio, stored, -1) && stored.ConvertsToDouble() &&
                      !stored.IsMissing() && stored.ToDouble() == m_editData->varianceRatio;
    // The flag is raised only for a value that differs exactly from the stored one, or where none
    // was usable; the results are cleared regardless.
    if (!same) m_storedChange = true;
    design.dictionary->SetValue(DictKey::kVarianceRatio, OoValue(m_editData->varianceRatio), -1);
  }
  OoEvaluationData& evaluation = Evaluation();
  evaluation.ClearResults();
  evaluation.MarkChanged();
}

bool OoEvalModelView::NeedsRefreshAfter(const OoPropertyKey&) { return false; }

// ====================================================================== the power inputs

void OoEvalModelView::LoadPowerSpecFromResponse(int position) {
  const OoDesign& design = m_document.GetDesign();
  // A position outside the responses leaves the current power inputs untouched.
  if (position < 0 || position >= design.GetResponseCount()) return;
  m_powerInputs.LoadFromResponse(*design.GetResponse(position));
}

void OoEvalModelView::SyncPowerSpec() {
  if (m_editData == nullptr) return;
  const int chosen = m_editData->ownerChoice;
  // A new choice replaces the inputs by those of its source, the preferences or a response.
  if (chosen != m_responseChoice) {
    if (chosen < 0)
      m_powerInputs.LoadFromMathPrefs();
    else
      LoadPowerSpecFromResponse(chosen);
  }
  OoEvaluationData& evaluation = Evaluation();
  if (!evaluation.GetPowerSpec().Equals(m_powerInputs)) evaluation.SetPowerSpec(m_powerInputs);
  // Saved only if "Design Only" was already the choice before. After a switch from response 2 to
  // "Design Only" the inputs have just been loaded from the preferences, so there is nothing to
  // write back. Inputs of a response never overwrite the preferences.
  if (chosen < 0 && m_responseChoice < 0) {
    m_powerInputs.SaveToMathPrefs();
    SaveRememberedOptions(GetMathPrefs());
  }
}

// ====================================================================== leaving

bool OoEvalModelView::CommitPendingEdit(bool /*ask*/) {
  if (m_editData == nullptr) return true;
  // The dialog's open choices must be in the edit data before the selected list is copied below,
  // or the last edit would be lost.
  if (OoModelWindow* window = GetModelWindow(); window != nullptr && window->GetDialog() != nullptr)
    window->GetDialog()->CommitAllChoices();
  OoUserModel list = m_editData->selected;
  OoDesign& design = m_document.GetDesign();
  OoEvaluationData& evaluation = Evaluation();
  OoAnalysisTraits* traits = evaluation.traits.get();
  // Groups changed through the traits go back to the design here, ahead of the preference test, so
  // this happens even with the hierarchy check switched off.
  if (!design.GetMixtureGroups().empty() && traits != nullptr &&
      design.GetMixtureGroups() != traits->GetComponentGroups()) {
    design.SetMixtureGroups(traits->GetComponentGroups());
    m_storedChange = true;
  }
  if (!GetMathPrefs().GetFlag(OoMathPrefs::kDoHierarchyCheck)) return true;

  const bool slack = SlackOf(traits) >= 0;
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  OoUserModel missing;
  if (list.EnforceHierarchy(missing, factors, slack, traits != nullptr && traits->IsFactorial(),
                            CountFreeGroups(design)))
    return true;
  // A quartic pure mixture needs no pure cubes of single components.
  if (design.HasMixtureComponents() && !design.HasProcessFactors() && !slack && list.GetMaxDegree(true) == 4) {
    // Runs from the end, so erasing a term does not shift those still to be looked at.
    for (int i = missing.GetTermCount() - 1; i >= 0; --i) {
      const OoModelTerm& term = missing.GetTerm(i);
      if (term.GetDegree() == 3 && term.GetFactorCount() == 1) missing.EraseTerm(i);
    }
  }
  if (missing.IsEmpty()) return true;
  QueueMessage(kMsgModelNotHierarchical);
  const int answer = AskQueuedMessage(kYesNoCancel);
  // Cancel keeps the user on the page; no leaves with the model as chosen, without the missing
  // terms.
  if (answer == kAnswerCancel) return false;
  if (answer != kAnswerYes) return true;
  list.AddMissingTerms(missing.terms);
  // Both the edit data and the evaluation get the completed list. m_modelAtBuild is not updated,
  // so CanClose still compares against the list the window was built with.
  m_editData->selected = list;
  *evaluation.model = list;
  if (evaluation.HasResults()) {
    DiscardCachedView(kEvaluationResultsKind);
    DiscardCachedView(kEvaluationGraphsKind);
  }
  // The traits' design model has to hold the combined terms as well, so the completed list is
  // merged into it and becomes the new candidates.
  if (list.IntersectsCombinedModel() && traits != nullptr) {
    OoUserModel merged;
    traits->GetDesignModel(merged);
    merged.Merge(list);
    traits->SetDesignModel(merged);
    m_candidates = merged;
  }
  return true;
}

bool OoEvalModelView::CanClose() {
  if (m_editData == nullptr) return OoView::CanClose();
  // An empty model cannot be evaluated, so leaving is refused before anything is written.
  if (m_editData->selected.IsEmpty()) {
    QueueMessage(kMsgEmptyModelChosen);
    ShowQueuedError();
    return false;
  }
  if (!OoView::CanClose()) return false;
  OoEvaluationData& evaluation = Evaluation();
  bool changed = false;

  // Runs while m_responseChoice still holds the earlier choice; updating that first would hide a
  // switch of response and keep the wrong inputs.
  SyncPowerSpec();
  m_responseChoice = m_editData->ownerChoice;
  if (m_responseChoice != evaluation.responseIndex) {
    evaluation.SetResponseIndex(m_responseChoice);
    changed = true;
  }
  // The coding is compared only for mixtures and is stored as the evaluation's code, for example
  // kCodingActual as 2.
  if (m_editData->isMixture && m_editData->GetMixtureCoding() != m_mixtureCoding) {
    m_mixtureCoding = m_editData->GetMixtureCoding();
    evaluation.mixtureUnits = UnitsOfCoding(m_mixtureCoding);
    changed = true;
  }
  const OoAnalysisTraits* edited = m_editData->GetTraits();
  // Unlike the model kind command, this also looks at the slack component, so a new slack variable
  // alone replaces the evaluation's traits.
  if (edited != nullptr && evaluation.traits != nullptr && edited != evaluation.traits.get() &&
      (edited->IsFactorial() != evaluation.traits->IsFactorial() ||
       edited->GetSlackComponent() != evaluation.traits->GetSlackComponent())) {
    evaluation.SetTraits(edited->Clone());
    changed = true;
  }
  if (m_editData->secondList != m_secondListAtBuild) {
    *evaluation.aliasCandidates = m_editData->secondList;
    // The baselines move along with each write, so calling CanClose again without further edits
    // finds no change and keeps the results.
    m_secondListAtBuild = m_editData->secondList;
    changed = true;
  }
  if (m_editData->selected != m_modelAtBuild) {
    *evaluation.model = m_editData->selected;
    m_modelAtBuild = m_editData->selected;
    evaluation.refreshResultsViews = true;
    changed = true;
  }
  // One release covers all the changes above, graphs included. Without results there is nothing to
  // discard, and the evaluation is not marked.
  if (changed && evaluation.HasResults()) {
    ReleaseResults(true);
    evaluation.MarkChanged();
  }
  m_editData->modified = false;
  return true;
}

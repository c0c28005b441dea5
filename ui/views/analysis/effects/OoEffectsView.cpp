/*
 * Shows the effects of one response's analysis as a half-normal, normal or Pareto graph or as a
 * numeric list, and carries the terms picked there into the analysis. The windows and the commands
 * share m_editData. Recompute copies its selected model to the analysis, and ApplySelection then
 * checks hierarchy, recomputes the effects and runs the analysis. CreateWindow does similar
 * catching up when the selection differs from the snapshots, which hold the last state taken in.
 * Availability flags, linked to the menu items, decide what can be chosen.
 */
#include "ui/views/analysis/effects/OoEffectsView.h"

#include "analysis/effects/OoEffects.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/selection/AutomaticSelection.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "foundation/runtime/CancelException.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/effects/OoEffectsGraphBase.h"
#include "graphs/effects/OoEffectsGraphData.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/ModelCodes.h"
#include "model/terms/OoModelTerm.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/analysis/effects/OoEffectsListWindow.h"
#include "ui/views/analysis/model/OoResponseModelView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

constexpr const char* kEquationReason = "Equation only";
constexpr const char* kGraphHelp = "Use to select significant effects. Click on significant effects.";
constexpr const char* kNumericHelp = "List of all effects. Right-click to assign terms to model, error, or ignore.";
constexpr double kRegressionBytes = 1024000000.0;
constexpr double kStratumZeroFloor = 7.416913333333334e-297;
constexpr int kMixedModelKind = 4;

// Whole-plot nodes are judged in stratum 1 and subplot nodes in stratum 0. Other kinds get 5, the
// same code that EffectGroupCodes gives a term without a stratum.
int StratumOfKind(int kind) {
  if (kind == kNodeWholePlotEffects) return 1;
  if (kind == kNodeSubplotEffects) return 0;
  return 5;
}

// Parses the text as a whole model and takes its first term, so further terms in it are ignored. A
// text without a term throws, and OnViewMessage turns that into a log line.
OoModelTerm TermFromText(const std::string& text) {
  const OoUserModel model(text);
  if (model.IsEmpty()) throw std::invalid_argument("No term in \"" + text + "\".");
  return model.GetTerm(0);
}

// Each effect term with the error stratum it is judged in (5 where the
// effects keep no strata).
std::map<OoModelTerm, std::int32_t> EffectGroupCodes(const OoEffects* effects, const OoRegressionTermList& terms) {
  std::map<OoModelTerm, std::int32_t> codes;
  for (const std::shared_ptr<OoRegressionTerm>& term : terms) {
    if (term == nullptr) continue;
    int code = 5;
    if (effects != nullptr) {
      const auto& strata = effects->GetTermStrata();
      if (const auto found = strata.find(term->GetTerm()); found != strata.end()) code = found->second;
    }
    // The code depends on the term alone, so it does no harm that emplace keeps the first entry
    // when a term comes twice.
    codes.emplace(term->GetTerm(), code);
  }
  return codes;
}

}  // namespace

// ====================================================================== aliasing

EffectsAliasing FindAliasing(const OoEffects& effects, bool restricted) {
  // One walk over the table answers two questions: whether a model term has an alias link, and
  // whether at least two model terms have an effect value. With restricted set, only terms of
  // degree 2 or less are searched and only links of degree 2 or less count.
  EffectsAliasing found;
  int defined = 0;
  for (const std::shared_ptr<OoRegressionTerm>& term : effects.GetTable()) {
    if (term == nullptr || !term->IsModelTerm(false)) continue;
    // Both the missing-value marker and NaN mean that the term has no effect.
    if (term->effect != kMissingValue && !std::isnan(term->effect)) ++defined;
    if (!found.aliased && (!restricted || term->GetTerm().GetDegree() <= 2)) {
      for (int c = 0; c < term->GetColumnCount(true) && !found.aliased; ++c)
        for (const OoAliasLink& link : term->GetAliasLinks(c))
          if (!restricted || link.degree <= 2) {
            found.aliased = true;
            break;
          }
    }
    // The first effect with a value leaves this false and the second makes it true. The walk stops
    // early only when both answers are yes, since either one may still change until then.
    found.defined = defined > 1;
    if (found.aliased && found.defined) break;
  }
  return found;
}

// ====================================================================== model size

bool EffectsModelSizeAllowed(int columns, int runsUsed) {
  // This cap is independent of the design and comes first. The second one, below, shrinks as the
  // runs grow. Either failure shows its message here, so the caller only has to stop.
  if (columns > kMaxModelColumns) {
    QueueMessage(kMsgRegressionMatrixTooLarge, columns, kMaxModelColumns);
    ShowQueuedError();
    return false;
  }
  // At least one run is assumed, which keeps the division below from being by zero. At eight bytes
  // a value, 1000 runs allow 1024000000 / 8000 = 128000 columns. The largest result, 128000000 for
  // one run, still fits an int.
  const long long runs = std::max(1, runsUsed);
  const int limit = static_cast<int>(static_cast<long long>(kRegressionBytes) / (8LL * runs));
  if (columns > limit) {
    QueueMessage(kMsgTooManyModelTerms, columns, limit);
    ShowQueuedError();
    return false;
  }
  return true;
}

// ====================================================================== construction

OoEffectsView::OoEffectsView(OoDocument& document, int kind, int analysisIndex) : m_document(document), m_kind(kind) {
  // Set before anything else because UpdateAvailability and BuildEditData both read it further
  // down.
  m_stratumKey = StratumOfKind(kind);
  if (analysisIndex < 0 || analysisIndex >= document.GetAnalysisCount())
    throw std::runtime_error("No analysis for the response.");
  m_analysis = document.GetAnalysis(analysisIndex);
  if (m_analysis == nullptr) throw std::runtime_error("No analysis for the response.");
  m_responseId = m_analysis->GetResponseId();
  // An analysis without ANOVA results counts as out of date, so that ApplySelection analyses it
  // even when the selection has not changed.
  m_outOfDate = m_analysis->GetAnovaResults() == nullptr;
  m_transformSnapshot = m_analysis->GetTransform();
  const OoPreferences& graph = GetGraphPrefs();
  m_guideLine = graph.GetInt(OoGraphPrefs::kShowNormalGuideLine) != 0 ? 1 : 0;
  m_verticalScale = graph.GetInt(OoGraphPrefs::kVerticalNormalScale) != 0 ? 1 : 0;
  m_fullNames = graph.GetInt(OoGraphPrefs::kShowFullFactorNames) != 0 ? 1 : 0;
  UpdateAvailability();
  // The warning counts as given when there is no aliasing to warn of or the preference skips it,
  // and AcceptsNextStep then does not ask. UpdateAvailability must have run first, as it sets
  // m_aliasCheckWanted.
  m_aliasWarningDone = m_aliasCheckWanted == 0 || GetMathPrefs().GetInt(OoMathPrefs::kSkipFactorialAliasWarning) != 0;
  if (m_halfNormalAvailable == 0 && m_normalAvailable == 0) {
    SetDisplayKind(kEffectsNumeric);
    m_toolShown = 0;
  } else if (m_halfNormalAvailable == 0) {
    SetDisplayKind(kEffectsNumeric);
  } else {
    SetDisplayKind(OoMathPrefs::GetUseNumericSelection() ? kEffectsNumeric : kEffectsHalfNormal);
  }
  // Reads the display kind, so it has to follow the choice made above.
  UpdateEnables();
  BuildEditData();
}

OoEffectsView::~OoEffectsView() = default;

OoView* NewEffectsView(OoDocument& document, OoNodeId id) {
  return new OoEffectsView(document, id.GetKind(), id.GetIndex());
}

// The copy goes through the ordinary constructor, which wants an index, so the analysis is looked
// up by comparison. The constructor picks its own display kind and flags from the preferences; the
// assignments that follow replace them with this view's.
OoView* OoEffectsView::Clone() {
  int index = 0;
  for (int i = 0; i < m_document.GetAnalysisCount(); ++i)
    if (m_document.GetAnalysis(i) == m_analysis) index = i;
  auto* copy = new OoEffectsView(m_document, m_kind, index);
  copy->m_stratumKey = m_stratumKey;
  copy->SetDisplayKind(m_displayKind);
  copy->m_normalAvailable = m_normalAvailable;
  copy->m_halfNormalAvailable = m_halfNormalAvailable;
  copy->m_byProbabilityAvailable = m_byProbabilityAvailable;
  copy->m_clearAvailable = m_clearAvailable;
  copy->m_recalculateAvailable = 1;
  copy->m_aliasCheckWanted = m_aliasCheckWanted;
  copy->m_orthogonalityNoteShown = m_orthogonalityNoteShown;
  copy->m_hierarchyAnswered = m_hierarchyAnswered;
  copy->m_meanOnlyConfirmed = m_meanOnlyConfirmed;
  copy->m_guideLine = m_guideLine;
  copy->m_verticalScale = m_verticalScale;
  copy->m_fullNames = m_fullNames;
  copy->m_legendShown = m_legendShown;
  copy->m_toolShown = m_toolShown;
  // The copy does not give the alias warning, whether or not this view has given it.
  copy->m_aliasWarningDone = true;
  copy->UpdateEnables();
  // The edit data is made afresh from the analysis and not shared with the copy, so picks that
  // have not yet reached the analysis stay with this view.
  copy->BuildEditData();
  return copy;
}

bool OoEffectsView::ResponseHasData() const { return m_analysis != nullptr && !m_analysis->HasNoData(); }

// Returns 0 when the design has no response with this id. CreateWindow and CreateExtraMenu treat a
// stored 0 as a method still to be filled in.
int OoEffectsView::ResponseEstimationMethod() const {
  const OoResponse* response = m_document.GetDesign().FindResponseById(m_responseId);
  return response != nullptr ? response->GetEstimationMethod() : 0;
}

// Sets the flags that the menu items are linked to, from the factors, the analysis and the effects
// if there are some. It is called again after commands, because new effects can change the
// answers.
void OoEffectsView::UpdateAvailability() {
  const OoDesign& design = m_document.GetDesign();
  bool twoLevel = true;
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor* factor = design.GetFactor(f);
    // One categoric factor with 2 or more degrees of freedom, as three levels give, rules out the
    // normal plot. The Pareto chart hangs on the same flag in LinkValues and goes with it.
    if (factor != nullptr && factor->kind == kFactorCategoric && factor->GetDegreesOfFreedom() >= 2) twoLevel = false;
  }
  const bool normal = twoLevel && !m_analysis->UsesEMS();
  m_normalAvailable = normal ? 1 : 0;
  m_halfNormalAvailable = 1;
  m_aliasCheckWanted = m_normalAvailable;
  if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects()) {
    // A term can be judged by probability only against a residual, so the stratum needs residual
    // degrees of freedom. Mixed models are left out, and SelectByProbability returns early for
    // them too.
    m_byProbabilityAvailable = !m_analysis->IsMixedModel() && effects->GetResidualDf(m_stratumKey) > 0 ? 1 : 0;
    // Links of whatever degree keep the check wanted here. The narrower search, up to degree 2, is
    // made only when AcceptsNextStep is about to warn.
    if (m_aliasCheckWanted != 0 && !FindAliasing(*effects, false).aliased) m_aliasCheckWanted = 0;
  } else {
    m_byProbabilityAvailable = 0;
  }
  m_clearAvailable = 1;
  // The one-factor categoric case comes last because it overrides flags set above: even a
  // two-level factor loses the normal plot, selection by probability and the alias check.
  if (design.GetFactorCount(false) == 1 && design.GetFactorCount(true) > 0 && design.GetFactor(0) != nullptr &&
      design.GetFactor(0)->kind == kFactorCategoric) {
    m_normalAvailable = 0;
    m_byProbabilityAvailable = 0;
    m_aliasCheckWanted = 0;
  }
}

void OoEffectsView::UpdateEnables() {
  m_recalculateAvailable = 1;
  // The graph kinds are numbered below kEffectsNumeric, so this comparison turns the guide line,
  // scale, name and legend items off for the list.
  m_graphOptionsAvailable = m_displayKind < kEffectsNumeric ? 1 : 0;
  if (m_displayKind == kEffectsNumeric) m_legendShown = 0;
}

// Keeps the display kind, the tool's button and the view's mode in step, so the kind should be
// changed through here. The kind is an index into kChoices, which means the kinds must run from 0
// to 3 in this order: 2 gives the Pareto button. A kind out of range gets the numeric button.
void OoEffectsView::SetDisplayKind(int kind) {
  static constexpr int kChoices[] = {kEffectsToolHalfNormal, kEffectsToolNormal, kEffectsToolPareto,
                                     kEffectsToolNumeric};
  m_displayKind = kind;
  m_toolChoice = kChoices[kind < 0 || kind > 3 ? 3 : kind];
  SetMode(kind);
}

// Makes new edit data from the model the analysis holds now. Terms picked in the previous edit
// data but not stored in the analysis are lost.
void OoEffectsView::BuildEditData() {
  OoResponse* response = m_document.GetDesign().FindResponseById(m_responseId);
  OoStepwiseChoices settings =
      response != nullptr ? response->GetSelectionSettings() : m_analysis->GetSelectionSettings();
  OoUserModel forced;
  // With a method other than manual, the intercept is forced into the model, and ClearSelection on
  // the list goes back to these forced terms.
  if (settings.method != OoStepwiseChoices::kManual) forced = OoUserModel("Intercept");
  // The design model's required terms join the current model.
  OoUserModel current = m_analysis->GetUserModel();
  m_requiredModel = OoUserModel();
  if (const OoAnalysisTraits* traits = m_analysis->GetAnalysisTraits()) {
    traits->BuildDesignModel(m_requiredModel);
    bool added = false;
    // A current model of Intercept and A with required terms A and B becomes Intercept, A and B.
    // The analysis is given the result only if a term was added.
    for (int t = 0; t < m_requiredModel.GetTermCount(); ++t)
      if (!current.Contains(m_requiredModel.GetTerm(t))) {
        current.AddTerm(m_requiredModel.GetTerm(t));
        added = true;
      }
    if (added) m_analysis->SetUserModel(current);
  }
  OoUserModel* master = m_analysis->GetTraitsModel();
  const OoModelSpace space(&m_document.GetDesign());
  auto traits = response != nullptr ? response->traits.get() : nullptr;
  m_editData = std::make_shared<OoModelEditData>(current, master != nullptr ? *master : OoUserModel(), &m_requiredModel,
                                                 kEditEffectsSelection, space, traits, false);
  m_editData->SetEstimationMethod(ResponseEstimationMethod());
  // Asked of the model after the required terms have joined, since the answer depends on the terms
  // in it.
  settings.useTypeIISS = space.UseCategoricSSType2(current);
  m_editData->SetSelectionSettings(settings);
  m_editData->forced = forced;
  m_editData->ownerFlag2 = m_analysis->IsCurvatureInModel() ? 1 : 0;
  m_editData->groupFilter = m_stratumKey;
  // Before the first computation there are no effects, and each term gets code 5. CreateWindow
  // sets the groups again once the effects exist.
  m_editData->SetGroupNames(EffectGroupCodes(m_analysis->GetEffects().get(), m_analysis->GetEffectTermNames()));
}

// ====================================================================== the window

bool OoEffectsView::CanCreateWindow(std::string& reason) {
  if (m_analysis == nullptr || m_analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    PostShowFirstView(false);
    return false;
  }
  if (m_analysis->IsSimulatedFromEquation()) {
    reason = kEquationReason;
    return false;
  }
  return true;
}

// Marks the edit data as taken in. CreateWindow and ApplySelection find a change by comparing
// against these values, so a call made before the analysis has caught up would hide a change that
// is still waiting.
void OoEffectsView::TakeSnapshots() {
  m_selectionSnapshot = m_editData->selected;
  m_curvatureSnapshot = m_editData->ownerFlag2 != 0;
  m_transformSnapshot = m_analysis->GetTransform();
}

void OoEffectsView::RecomputeEffectsIntoEditData() {
  try {
    m_analysis->ComputeEffects(m_editData->selected);
  } catch (const CancelException&) {
    // Cancelled: the effects and the lists are as they were.
    return;
  }
  // Cleared only after the computation has succeeded. If the analysis then has no effects, the
  // list stays empty, and CreateWindow fills an empty list when it can.
  m_editData->master.Clear();
  if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects())
    m_editData->master = effects->GetEstimableModelTerms();
}

void OoEffectsView::PreSelect() {
  const OoPreferences& graph = GetGraphPrefs();
  // An automatic choice is made only for a selection of fewer than two terms, so terms already
  // picked are not replaced. Where a normal plot is available the two-level preference must ask
  // for it as well, and a user who prefers numeric selection gets none.
  const bool wanted = !m_analysis->IsMixedModel() && !m_analysis->UsesEMS() &&
                      (m_normalAvailable == 0 || graph.GetInt(OoGraphPrefs::kTwoLevelNormalEffects) == 1) &&
                      m_editData->selected.GetTermCount() < 2 &&
                      graph.GetInt(OoGraphPrefs::kBonferroniSelection) != 0 && m_halfNormalAvailable != 0 &&
                      !OoMathPrefs::GetUseNumericSelection();
  if (!wanted) return;
  const OoUserModel master = m_editData->master;
  // With no candidates there is nothing to choose from. The selection is emptied and the analysis
  // keeps the model it has.
  if (master.IsEmpty()) {
    m_editData->selected = OoUserModel();
    return;
  }
  const OoUserModel forced("Intercept");
  OoStepwiseChoices settings = m_editData->GetSelectionSettings();
  settings.method = OoStepwiseChoices::kForward;
  settings.criterion = OoStepwiseChoices::kPValue;
  // A Bonferroni limit: the threshold is divided among the candidates, with the intercept not
  // counted. A threshold of 0.05 and 16 terms give 0.05 / 15, about 0.0033, for a term to enter.
  settings.alphaIn = OoMathPrefs::GetSignificanceThreshold() / (master.GetTermCount() - 1);
  settings.alphaOut = kMissingValue;
  settings.useTypeIISS = m_editData->GetSpace().UseCategoricSSType2(master);
  m_editData->SetSelectionSettings(settings);
  try {
    const auto result = RunAutomaticSelection({master, forced}, settings, m_analysis, {}, nullptr);
    // The choice goes to the edit data and to the analysis alike, because CreateWindow takes a
    // difference between the two as a change. Marking the analysis out of date makes the next
    // ApplySelection run it.
    m_editData->selected = result.first;
    m_analysis->SetUserModel(result.first);
    m_outOfDate = true;
  } catch (const std::bad_alloc&) {
  }
}

// Brings the analysis and the edit data into step before making a window, and the order matters:
// missing effects are computed, snapshots still due are taken, a changed selection is recomputed,
// and only then are the availability flags and the kind of window settled.
OoPrintableWindow* OoEffectsView::CreateWindow() {
  if (m_analysis == nullptr || m_editData == nullptr) return nullptr;
  m_refreshSuppressed = false;
  // The estimable terms were found under the old transform, so the list is emptied here and filled
  // again below from the effects.
  if (!(m_analysis->GetTransform() == m_transformSnapshot)) {
    m_transformSnapshot = m_analysis->GetTransform();
    m_editData->master.Clear();
  }
  if (!GetToolboxes().empty() && ((m_displayKind == kEffectsHalfNormal && m_halfNormalAvailable == 0) ||
                                  (m_displayKind == kEffectsNormal && m_normalAvailable == 0)))
    SetDisplayKind(kEffectsNumeric);

  if (!m_analysis->HasEffects()) {
    // Comes before the computation so that the effects are computed for the terms it picks.
    PreSelect();
    if (m_editData->GetEstimationMethod() == 0) m_editData->SetEstimationMethod(ResponseEstimationMethod());
    try {
      m_analysis->ComputeEffects(m_editData->selected);
      RefreshNodeTree(true, true);
    } catch (const std::bad_alloc&) {
      // From now on ApplySelection lets the user leave without a check or an analysis. The
      // exception still goes on to the caller, so no window is made this time.
      m_graphicalSelectionOff = true;
      QueueMessage(kMsgOutOfMemory, " Turning off graphical model selection.");
      ShowQueuedError();
      SendNodeMessage1042(m_responseId);
      throw;
    }
    // Read back so that the edit data and the analysis agree on the model; a check further down
    // compares the two.
    m_editData->selected = m_analysis->GetUserModel();
    m_editData->ownerFlag2 = m_analysis->IsCurvatureInModel() ? 1 : 0;
    if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects())
      m_byProbabilityAvailable = !m_analysis->IsMixedModel() && effects->GetResidualDf(m_stratumKey) > 0 ? 1 : 0;
  }
  const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects();
  // Orthogonal effects do not change with the other terms, so the note counts as shown and the
  // question below is not put.
  if (effects != nullptr && effects->IsOrthogonal()) m_orthogonalityNoteShown = true;
  // Recompute asks for this when there are no effects yet, and ApplySelection when nothing has
  // changed. Taking the selection as the new base here keeps the comparison below from seeing it
  // as a change.
  if (m_snapshotPending != 0) {
    m_selectionSnapshot = m_editData->selected;
    m_curvatureSnapshot = m_editData->ownerFlag2 != 0;
    m_snapshotPending = 0;
  }
  // The model the study keeps as first shown, after any automatic choice:
  // looking changes nothing, a term picked does.
  if (!m_keptModelTaken) {
    m_keptModel = m_analysis->GetUserModel();
    m_keptModelTaken = true;
  }
  if (effects != nullptr) {
    if (m_editData->master.IsEmpty()) m_editData->master = effects->GetEstimableModelTerms();
    m_editData->SetGroupNames(EffectGroupCodes(effects.get(), effects->GetTable()));
  }
  if (!m_orthogonalityNoteShown) {
    QueueMessage(kMsgDesignNotOrthogonal,
                 GetGraphPrefs().GetInt(OoGraphPrefs::kRecalcSelection) != 0
                     ? "The coefficients will change depending on the other model terms."
                     : "Click \"Recalculate\" to see how the coefficients change depending on the other model terms.");
    AskQueuedMessage(0);
    m_orthogonalityNoteShown = true;
  }
  if (m_analysis->GetPreanalysis().GetUsedRunCount() <= 0 || effects == nullptr)
    return CreateMessageWindow("The response column doesn't have any data.", "", 0);

  // A change of terms, a change of curvature or an analysis holding another model each lead to a
  // new computation. The model is stored first, and the other views of the response are discarded
  // because they show the old one. The snapshots are left alone, so ApplySelection still sees a
  // changed selection.
  if (m_editData->selected != m_selectionSnapshot || (m_editData->ownerFlag2 != 0) != m_curvatureSnapshot ||
      m_analysis->GetUserModel() != m_editData->selected) {
    m_analysis->SetUserModel(m_editData->selected);
    RecomputeEffectsIntoEditData();
    m_outOfDate = true;
    DiscardResponseViews(m_responseId);
    Broadcast(kEffectsMsgSelectionChanged, nullptr);
  }
  // Fetched again, because the recomputation above may have replaced the effects held in the
  // earlier pointer.
  const std::shared_ptr<OoEffects> shown = m_analysis->GetEffects();
  if (shown != nullptr) {
    const EffectsAliasing aliasing = FindAliasing(*shown, false);
    if (!aliasing.aliased) m_aliasCheckWanted = 0;
    // Fewer than two effects with a value turn off the normal and Pareto plots, selection by
    // probability and the alias check.
    if (!aliasing.defined) {
      m_normalAvailable = 0;
      m_byProbabilityAvailable = 0;
      m_aliasCheckWanted = 0;
    }
  }
  if (!GetToolboxes().empty() && m_analysis->IsSimulatedFromEquation()) SetDisplayKind(kEffectsNumeric);
  // MakeGraphWindow returns null when there is no graph data or when a Pareto chart has no error
  // to use. In both cases the list is made instead.
  if (m_displayKind < kEffectsNumeric) {
    if (OoPrintableWindow* window = MakeGraphWindow()) return window;
  }
  return MakeListWindow();
}

OoPrintableWindow* OoEffectsView::MakeGraphWindow() {
  m_graphData = m_analysis->GetEffectsGraphData(m_stratumKey, m_editData);
  if (m_graphData == nullptr) return nullptr;
  OoEffectsGraphData& data = *m_graphData;
  // The graph describes the response as the effects found it.
  if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects())
    data.graphFactor = effects->GetDataDescription();
  // This table and kHelp have three entries indexed by the display kind, so the method may be
  // called only for a graph kind. CreateWindow tests for that before the call.
  static constexpr int kCodes[] = {OoEffectsGraphBase::kHalfNormalPlot, OoEffectsGraphBase::kNormalPlot,
                                   OoEffectsGraphBase::kParetoChart};
  static constexpr int kHelp[] = {10401, 10402, 10403};
  data.graphKind = kCodes[m_displayKind];
  if (m_displayKind == kEffectsPareto) {
    // The stratum's error for the selection: the effects left out of it. The
    // residual of the effects' own fit is zero for a saturated design, though
    // the unpicked effects give an error to judge the t-values on.
    const OoSumSquares error = data.GetEffects() != nullptr
                                   ? data.GetEffects()->GetStratumError(m_stratumKey, m_editData->selected)
                                   : data.errorSS;
    // A missing error, or one without degrees of freedom, is turned into zero and so takes the
    // same way out as a true zero.
    const double first = IsMissing(error.ss) || error.df <= 0 ? 0.0 : error.ss;
    if (std::fabs(first) <= kStratumZeroFloor) {
      // No error to judge the t-values on: the list instead.
      SetDisplayKind(kEffectsNumeric);
      Beep();
      UpdateAvailability();
      UpdateEnables();
      // The switch to the list came from here and not from a click, so the menu and the tool have
      // to be told. The four radio items share one value, the display kind, and each is set to
      // numeric.
      for (const int key : {kEffectsMenuHalfNormal, kEffectsMenuNormal, kEffectsMenuPareto, kEffectsMenuNumeric})
        GetViewMenu().SetValue(OoPropertyKey(key, 0), OoValue(static_cast<std::int32_t>(kEffectsNumeric)));
      if (m_toolPage != nullptr)
        m_toolPage->SetValue(OoPropertyKey(kEffectsToolChoiceKey, 0), OoValue(std::int32_t{kEffectsToolNumeric}));
      return nullptr;
    }
  }
  data.graphFlag = m_guideLine != 0;
  data.effectOnX = m_verticalScale != 0;
  // The graph window shares this edit data, so the labels are made before the window is.
  m_editData->BuildFactorLabels(m_fullNames != 0);
  // Definitive screening designs have their own topics, five higher: a normal plot then gets 10402
  // + 5 = 10407.
  int help = kHelp[m_displayKind];
  if (const OoAnalysisTraits* traits = m_analysis->GetAnalysisTraits();
      traits != nullptr && traits->IsDefinitiveScreening())
    help += 5;
  if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects())
    m_stratumErrorPair = effects->GetStratumPair(m_stratumKey);
  const bool pareto = m_displayKind == kEffectsPareto;
  // The legend command changes the preference, and the flag picks it up here when the graph is
  // made again. Pareto charts have a preference of their own.
  m_legendShown = (pareto ? GetGraphPrefs().GetParetoLegend() : GetGraphPrefs().GetEffectsLegend()) != 0 ? 1 : 0;
  auto* window = new OoEffectsGraphWindow(GetHostPane(), &m_document.GetDesign(), m_graphData, m_editData, this,
                                          m_legendShown != 0);
  window->SetHelpId(help);
  return window;
}

OoPrintableWindow* OoEffectsView::MakeListWindow() {
  m_editData->modelKind = kMixedModelKind;
  const int help = m_normalAvailable != 0 ? 10404 : 10405;
  auto* window = new OoEffectsListWindow(GetHostPane(), m_analysis, m_editData, m_stratumKey, help, this);
  return window;
}

// ====================================================================== commands

bool OoEffectsView::OnViewMessage(int message, void* parameter) {
  if (OoView::OnViewMessage(message, parameter)) return true;
  if (message != kViewMsgAddTerm && message != kViewMsgRemoveTerm) return false;
  // The sender hands over a string made with new. It is owned from here on, so it is freed on each
  // of the returns below, the failed parse included.
  const std::unique_ptr<std::string> text(static_cast<std::string*>(parameter));
  if (text == nullptr || m_editData == nullptr) return true;
  try {
    const OoModelTerm term = TermFromText(*text);
    if (message == kViewMsgAddTerm)
      m_editData->AddTerm(term);
    else
      m_editData->RemoveTerm(term);
  } catch (const std::exception& error) {
    // A text that is no term is logged, and the message still counts as handled. The selection and
    // the layout stay as they were.
    WriteLog(error.what(), 1);
    return true;
  }
  RefreshLayout();
  return true;
}

void OoEffectsView::ClearSelection() {
  m_refreshSuppressed = false;
  Broadcast(kEffectsMsgClearSelection, nullptr);
  // The list shows the whole model and resets it to the forced terms. A graph clears only its own
  // stratum: on a subplot node the whole-plot terms stay selected.
  if (m_displayKind == kEffectsNumeric)
    m_editData->ResetToForced();
  else
    m_editData->ClearStratumSelection(m_stratumKey);
  if (GetGraphPrefs().GetInt(OoGraphPrefs::kRecalcSelection) != 0 || m_displayKind > kEffectsNormal) {
    DiscardResponseViews(m_responseId);
  } else {
    // On the half-normal and normal plots without recalculation, the listeners only hear of the
    // change. m_refreshSuppressed then makes NeedsRefreshAfter say no, so this command does not
    // lead to a new window.
    Broadcast(kEffectsMsgSelectionChanged, nullptr);
    m_refreshSuppressed = true;
  }
}

void OoEffectsView::Recalculate() {
  // Recompute has to come first: it stores the selection in the analysis and refuses a model that
  // is too large. Only then may ApplySelection check and analyse it.
  if (Recompute()) {
    ApplySelection(true);
    m_forceApply = false;
  }
}

void OoEffectsView::SelectByProbability() {
  if (m_analysis->IsMixedModel()) return;
  if (!OoView::CanClose()) return;
  const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects();
  if (effects == nullptr) return;
  // Replaces the whole selection and does not add to it. The effects are not recomputed here;
  // CreateWindow does that when it finds the selection different from its snapshot.
  m_editData->selected = effects->SignificantTermsModel(OoMathPrefs::GetSignificanceThreshold());
  m_analysis->SetUserModel(m_editData->selected);
}

void OoEffectsView::HandleCommand(const OoPropertyKey& key) {
  if (m_analysis == nullptr || m_editData == nullptr) return;
  // Each command starts with refreshing allowed again. This must stand before the switch, because
  // ClearSelection may turn it off for the command being handled.
  m_refreshSuppressed = false;
  const int kindBefore = m_displayKind;
  const int choiceBefore = m_toolChoice;
  switch (key.id) {
    case kEffectsToolHalfNormal:
    case kEffectsMenuHalfNormal:
      SetDisplayKind(kEffectsHalfNormal);
      break;
    case kEffectsToolNormal:
    case kEffectsMenuNormal:
      SetDisplayKind(kEffectsNormal);
      break;
    case kEffectsToolPareto:
    case kEffectsMenuPareto:
      SetDisplayKind(kEffectsPareto);
      break;
    case kEffectsToolNumeric:
    case kEffectsMenuNumeric:
      SetDisplayKind(kEffectsNumeric);
      break;
    case kEffectsToolClear:
    case kEffectsMenuClear:
      ClearSelection();
      // When the preference asks for recalculation, the cleared model is also checked and analysed
      // at once.
      if (GetGraphPrefs().GetInt(OoGraphPrefs::kRecalcSelection) != 0) Recalculate();
      break;
    case kEffectsMenuClearAll:
      ClearSelection();
      break;
    case kEffectsToolRecalculate:
    case kEffectsMenuRecalculate:
      Recalculate();
      break;
    case kEffectsMenuByProbability:
      SelectByProbability();
      break;
    case kEffectsMenuLegend: {
      OoGraphPrefs& prefs = GetGraphPrefs();
      // The legend differs from the check items below: its preference is flipped here, not copied
      // from the linked flag.
      if (kindBefore == kEffectsPareto)
        prefs.SetParetoLegend(prefs.GetParetoLegend() != 0 ? 0 : 1);
      else
        prefs.SetEffectsLegend(prefs.GetEffectsLegend() != 0 ? 0 : 1);
      break;
    }
    case kEffectsMenuGuideLine:
      // The check item is linked to m_guideLine, so the flag already holds the new state and is
      // only copied to the preference. The vertical scale and full names work the same way.
      GetGraphPrefs().SetValue(OoGraphPrefs::kShowNormalGuideLine, OoValue(static_cast<std::int32_t>(m_guideLine)));
      SaveRememberedOptions(GetGraphPrefs());
      break;
    case kEffectsMenuVerticalScale:
      GetGraphPrefs().SetValue(OoGraphPrefs::kVerticalNormalScale, OoValue(static_cast<std::int32_t>(m_verticalScale)));
      SaveRememberedOptions(GetGraphPrefs());
      break;
    case kEffectsMenuFullNames:
      GetGraphPrefs().SetValue(OoGraphPrefs::kShowFullFactorNames, OoValue(static_cast<std::int32_t>(m_fullNames)));
      SaveRememberedOptions(GetGraphPrefs());
      break;
    case kEstimationMethodKey:
      if (OoMenu* menu = GetExtraMenu()) {
        OoValue value;
        if (menu->GetValue(OoPropertyKey(kEstimationMethodKey, 0), value))
          m_editData->SetEstimationMethod(value.ToInt());
      }
      RecomputeEffectsIntoEditData();
      AfterChange();
      // Set after AfterChange because ApplySelection, called inside it, clears the flag. The next
      // ApplySelection therefore analyses again even without a change of terms.
      m_outOfDate = true;
      break;
    default:
      break;
  }
  // The menu items are linked to the display kind and the tool to its choice, so one of them may
  // hold the new value before the command arrives. Comparing both finds a change from either side.
  // A switch of display also applies the selection, just as Recalculate does.
  if (m_displayKind != kindBefore || m_toolChoice != choiceBefore) {
    SetMode(m_displayKind);
    if (m_toolPage != nullptr)
      m_toolPage->SetValue(OoPropertyKey(kEffectsToolChoiceKey, 0), OoValue(static_cast<std::int32_t>(m_toolChoice)));
    if (Recompute()) {
      ApplySelection(true);
      m_forceApply = false;
    }
  }
  UpdateAvailability();
  UpdateEnables();
}

bool OoEffectsView::NeedsRefreshAfter(const OoPropertyKey& key) {
  // A change of method has already redone the layout through AfterChange, so a second refresh is
  // refused.
  if (key.id == kEstimationMethodKey || m_refreshSuppressed) return false;
  return OoView::NeedsRefreshAfter(key);
}

void OoEffectsView::AfterChange() {
  // Makes ApplySelection treat the state as changed even if the terms are the same, as they are
  // when only the estimation method was altered. The hierarchy question is not put on this path.
  m_forceApply = true;
  ApplySelection(false);
  UpdateAvailability();
  UpdateEnables();
  RefreshLayout();
}

// ====================================================================== menus, tool, links

void OoEffectsView::AddViewMenuItems(OoMenu& menu) {
  // Fills the tool's choices and the help texts along with the menu, so both are emptied first.
  // GetHelpMessage finds a text by position: add exactly one with each menu item, in the same
  // order, and none for a separator.
  m_toolChoices.Clear();
  m_helpTexts.clear();
  if (m_halfNormalAvailable != 0) {
    m_toolChoices.Add("Half-Normal", kEffectsToolHalfNormal, 3515, false);
    menu.AddRadioItem(kEffectsMenuHalfNormal, "&Half-Normal Plot", kEffectsHalfNormal);
    m_helpTexts.push_back(kGraphHelp);
  }
  // The tool leaves out a plot that is not available, while the menu keeps the item and shows it
  // disabled through its linked flag. Pareto follows the same rule.
  if (m_normalAvailable != 0) m_toolChoices.Add("Normal", kEffectsToolNormal, 3516, false);
  menu.AddRadioItem(kEffectsMenuNormal, "&Normal Plot", kEffectsNormal);
  m_helpTexts.push_back(kGraphHelp);
  if (m_normalAvailable != 0) m_toolChoices.Add("Pareto", kEffectsToolPareto, 3517, false);
  menu.AddRadioItem(kEffectsMenuPareto, "Paret&o Chart", kEffectsPareto);
  m_helpTexts.push_back(kGraphHelp);
  m_toolChoices.Add("Numeric", kEffectsToolNumeric, 3518, false);
  menu.AddRadioItem(kEffectsMenuNumeric, "N&umeric", kEffectsNumeric);
  m_helpTexts.push_back(kNumericHelp);
  menu.AddSeparator();
  const std::shared_ptr<OoEffects> effects = m_analysis != nullptr ? m_analysis->GetEffects() : nullptr;
  // The item is present only if the stratum has pure error, which takes replicates. Whether it is
  // enabled is a separate test, made in UpdateAvailability on the residual degrees of freedom.
  if (effects != nullptr && effects->GetPureErrorDf(m_stratumKey) > 0) {
    menu.AddKeyedCommand(kEffectsMenuByProbability, "Select by &Probability");
    char text[160];
    std::snprintf(text, sizeof text, "For any design with replicates, this will select terms with Prob < %.2f. ",
                  OoMathPrefs::GetSignificanceThreshold());
    m_helpTexts.push_back(text);
  }
  m_toolChoices.Add("Clear Selection", kEffectsMenuClear, 6257, true);
  menu.AddKeyedCommand(kEffectsMenuClear, "&Clear Selection");
  m_helpTexts.push_back("Sends all model terms to the error pool");
  menu.AddKeyedCommand(kEffectsMenuClearAll, "Clear &All");
  m_helpTexts.push_back("Sends all terms to the error pool");
  m_toolChoices.Add("Recalculate", kEffectsMenuRecalculate, 6293, false);
  menu.AddKeyedCommand(kEffectsMenuRecalculate, "&Recalculate Effects");
  m_helpTexts.push_back("Recalculates Effects for the current model");
  menu.AddSeparator();
  menu.AddCheckItem(kEffectsMenuShowTool, "Show Effects &Tool");
  m_helpTexts.push_back("Show Effects Tool for switching between views");
  menu.AddCheckItem(kEffectsMenuLegend, "Show &Legend");
  m_helpTexts.push_back("Toggles graph legend on/off");
  menu.AddCheckItem(kEffectsMenuGuideLine, "Show &Guide Line");
  m_helpTexts.push_back("Toggles guide line on/off");
  menu.AddCheckItem(kEffectsMenuVerticalScale, "&Vertical Normal Scale");
  m_helpTexts.push_back("Changes axis used for Normal scale");
  menu.AddCheckItem(kEffectsMenuFullNames, "&Full Factor Names");
  m_helpTexts.push_back("Toggles full factor names on/off");
  menu.AddSeparator();
  OoView::AddViewMenuItems(menu);
}

std::string OoEffectsView::GetHelpMessage(int id) {
  // Help ids start at 1000 for the first item added, so 1002 gives the third text. An id past the
  // end, such as that of an item added by the base class, gets the fixed answer.
  const int index = id - 1000;
  if (index >= 0 && index < static_cast<int>(m_helpTexts.size())) return m_helpTexts[static_cast<std::size_t>(index)];
  return "Missing help message.";
}

void OoEffectsView::CreateExtraMenu() {
  // The interface list and the shell know the old menu by its raw pointer, so it is taken from
  // both before SetExtraMenu gives it up.
  if (OoMenu* previous = GetExtraMenu()) {
    GetInterfaces().RemoveMember(previous);
    if (OoShellServices* shell = GetShellServices()) shell->RemoveViewMenu(previous);
    SetExtraMenu(nullptr);
  }
  if (m_analysis == nullptr || !m_analysis->IsMixedModel() || m_editData == nullptr) return;
  const OoPreanalysis* data = m_analysis->GetResponseData();
  // The method recommended by the response's data is used, or REML when there is none. It also
  // becomes the stored method if that is still 0.
  const int recommended = data != nullptr ? data->GetComputeMode() : kEstimationREML;
  if (m_editData->GetEstimationMethod() == 0) m_editData->SetEstimationMethod(recommended);
  auto menu = std::make_unique<OoMenu>();
  BuildEstimationMethodMenu(*menu, ResponseEstimationMethod(), recommended, true);
  // Ownership moves to the view on the next line, but the shell still needs the pointer
  // afterwards.
  OoMenu* shown = menu.get();
  SetExtraMenu(std::move(menu));
  if (OoShellServices* shell = GetShellServices()) shell->InsertViewMenu(shown, "&Analysis");
}

void OoEffectsView::CreateToolboxes() {
  if (!GetToolboxes().empty() || m_toolShown == 0) return;
  // The tool's choices are a by-product of building the menu. If no menu has been built yet, a
  // throwaway one is filled to get them.
  if (m_toolChoices.Count() == 0) {
    OoMenu scratch;
    AddViewMenuItems(scratch);
  }
  OoToolbox* tool = CreateToolbox(GetHostPane(), kSelectionToolId, "Selection Tool");
  if (tool == nullptr) return;
  m_toolPage = new OoViewMenuChoices(GetHostPane(), m_toolChoices);
  tool->AddPage(m_toolPage, "Effects");
  AddToolbox(tool);
}

void OoEffectsView::HideToolboxes() {
  // The page goes with its toolbox. Clearing the pointer first makes HandleCommand and
  // MakeGraphWindow skip it from then on.
  m_toolPage = nullptr;
  OoView::HideToolboxes();
}

// Ties the menu and tool values to members by address, so using an item writes straight into the
// view. The four display items share one member, which makes them exclusive. Links under "enab"
// hold the enabled state instead, and several items may share a flag: Pareto uses the normal
// plot's.
void OoEffectsView::LinkValues() {
  for (const int key : {kEffectsMenuHalfNormal, kEffectsMenuPareto, kEffectsMenuNormal, kEffectsMenuNumeric})
    LinkValue(OoPropertyKey(key, 0), OoLink(&m_displayKind));
  LinkValue(OoPropertyKey(kEffectsMenuGuideLine, 0), OoLink(&m_guideLine));
  LinkValue(OoPropertyKey(kEffectsMenuVerticalScale, 0), OoLink(&m_verticalScale));
  LinkValue(OoPropertyKey(kEffectsMenuFullNames, 0), OoLink(&m_fullNames));
  LinkValue(OoPropertyKey(kEffectsToolChoiceKey, 0), OoLink(&m_toolChoice));
  LinkValue(OoPropertyKey(kEffectsMenuLegend, 0), OoLink(&m_legendShown));
  LinkValue(OoPropertyKey(kSelectionToolId, 0), OoLink(&m_toolShown));
  LinkValue(OoPropertyKey(kEffectsMenuShowTool, 0), OoLink(&m_toolShown));
  const auto enable = [this](int key, int* flag) { LinkValue(OoPropertyKey(key, "enab"), OoLink(flag)); };
  enable(kEffectsMenuHalfNormal, &m_halfNormalAvailable);
  enable(kEffectsMenuShowTool, &m_halfNormalAvailable);
  enable(kEffectsMenuNormal, &m_normalAvailable);
  enable(kEffectsMenuPareto, &m_normalAvailable);
  enable(kEffectsMenuByProbability, &m_byProbabilityAvailable);
  for (const int key : {kEffectsToolClear, kEffectsMenuClear, kEffectsMenuClearAll}) enable(key, &m_clearAvailable);
  for (const int key : {kEffectsToolRecalculate, kEffectsMenuRecalculate}) enable(key, &m_recalculateAvailable);
  for (const int key : {kEffectsMenuGuideLine, kEffectsMenuVerticalScale, kEffectsMenuFullNames, kEffectsMenuLegend})
    enable(key, &m_graphOptionsAvailable);
}

// ====================================================================== applying and checking

bool OoEffectsView::HasPendingEdit() {
  // A response with data answers yes whether or not something was changed. The comparison of
  // methods decides only when there is no data.
  return ResponseHasData() ||
         (m_editData != nullptr && m_editData->GetEstimationMethod() != ResponseEstimationMethod());
}

bool OoEffectsView::CommitPendingEdit(bool /*ask*/) { return ResponseHasData(); }

// Asking changes the answer: m_keptModel moves on to the present model, so a second call without a
// new pick finds none. HasUncountedChange makes the same comparison without moving it.
bool OoEffectsView::EditsDocument() {
  bool picked = false;
  if (m_keptModelTaken && m_analysis != nullptr) {
    const OoUserModel& model = m_analysis->GetUserModel();
    picked = model != m_keptModel;
    // The next leave counts from the model the study keeps now.
    m_keptModel = model;
  }
  return picked || OoView::EditsDocument();
}

bool OoEffectsView::HasUncountedChange() {
  return m_keptModelTaken && m_analysis != nullptr && m_analysis->GetUserModel() != m_keptModel;
}

void OoEffectsView::OnStudySaved() {
  // The file keeps the terms picked so far.
  if (m_keptModelTaken && m_analysis != nullptr) m_keptModel = m_analysis->GetUserModel();
  OoView::OnStudySaved();
}

bool OoEffectsView::Deactivate(bool /*leaving*/) {
  HideToolboxes();
  return true;
}

// Stores the edited selection in the analysis and says whether the caller may go on. The effects
// are not recomputed here; that is left to ApplySelection.
bool OoEffectsView::Recompute() {
  if (!ResponseHasData() || m_editData == nullptr) return false;
  if (!OoView::CanClose()) return false;
  // Without effects there is no earlier result to compare with, so CreateWindow is asked to take
  // the selection as its base once it has computed them.
  if (!m_analysis->HasEffects()) {
    m_snapshotPending = 1;
    return true;
  }
  const OoUserModel& selected = m_editData->selected;
  if (selected.GetTermCount() >= 1) {
    const int columns = m_editData->GetSpace().CountModelColumns(selected, kMixedModelKind);
    if (!EffectsModelSizeAllowed(columns, m_analysis->GetPreanalysis().GetUsedRunCount())) return false;
  }
  m_analysis->SetUserModel(selected);
  // No terms, or a single one, need no hierarchy check. The earlier answers are dropped, so a
  // larger model or a return to the mean alone is asked about afresh.
  if (selected.GetTermCount() < 2) {
    DiscardResponseViews(m_responseId);
    m_hierarchyAnswered = false;
    m_meanOnlyConfirmed = false;
    return true;
  }
  // Two or more terms are selected, yet the analysis has no model for them. The caller stops here,
  // and the old answers no longer apply.
  if (!m_analysis->HasModel()) {
    m_hierarchyAnswered = false;
    m_meanOnlyConfirmed = false;
    return false;
  }
  return true;
}

void OoEffectsView::ApplySelection(bool withCheck) {
  if (m_analysis == nullptr || m_editData == nullptr) return;
  // Set after a computation ran out of memory. The state is marked as settled so that the user can
  // still leave the view.
  if (m_graphicalSelectionOff) {
    m_hierarchyAnswered = true;
    m_leaveAllowed = true;
    m_outOfDate = false;
    return;
  }
  const bool modelChanged = m_editData->selected != m_selectionSnapshot;
  const bool changed = modelChanged || (m_editData->ownerFlag2 != 0) != m_curvatureSnapshot || m_forceApply;
  // An answer about hierarchy holds only for the selection it was given for.
  if (changed) m_hierarchyAnswered = false;
  bool redone = false;
  bool cancelled = false;
  // The check may extend the selection, recompute the effects and take new snapshots. That is why
  // the selection is compared again below and modelChanged is not reused.
  if (withCheck) cancelled = CheckHierarchy(redone);
  OoResponse* response = m_document.GetDesign().FindResponseById(m_responseId);
  if (changed) {
    if (m_editData->selected != m_selectionSnapshot ||
        (response != nullptr && m_editData->GetEstimationMethod() != response->GetEstimationMethod())) {
      RecomputeEffectsIntoEditData();
      m_outOfDate = true;
    }
  }
  // Stored after the comparison above, which would otherwise find no difference between the two
  // methods and leave the effects uncomputed.
  if (response != nullptr) response->SetEstimationMethod(m_editData->GetEstimationMethod(), true);
  if (changed || m_outOfDate) {
    m_outOfDate = false;
    // With redone set, CheckHierarchy has already analysed the model, discarded the views and
    // taken the snapshots.
    if (!redone) {
      try {
        m_analysis->Analyze(false);
      } catch (const std::runtime_error& error) {
        WriteLog(error.what(), 1);
      }
      // Done even if the analysis failed: the views show the old model, and the new snapshots keep
      // the same selection from counting as a change again.
      DiscardResponseViews(m_responseId);
      DiscardOptimizationViews(true);
      TakeSnapshots();
    }
  }
  if (!changed && !cancelled && !m_hierarchyAnswered) m_snapshotPending = 1;
  // The result of the last hierarchy check: Cancel keeps the user here.
  m_leaveAllowed = !cancelled;
}

// Returns true only when the user cancels. redone becomes true only when the completed model was
// analysed here, which tells ApplySelection not to do it again. Each question settled is
// remembered in m_hierarchyAnswered, so it is not put twice for one selection.
bool OoEffectsView::CheckHierarchy(bool& redone) {
  redone = false;
  if (!GetMathPrefs().GetFlag(OoMathPrefs::kDoHierarchyCheck) || m_hierarchyAnswered) return false;
  OoDesign& design = m_document.GetDesign();
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, false);
  const OoAnalysisTraits* traits = m_analysis->GetAnalysisTraits();
  const bool factorial = traits != nullptr && traits->IsFactorial();
  OoUserModel missing;
  // A selection of A and AB without B is not hierarchical and leaves B in missing. A hierarchical
  // one needs no question.
  if (m_editData->selected.EnforceHierarchy(missing, factors, false, factorial, 0)) return false;
  // Aliased parents cannot be added.
  const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects();
  if (effects != nullptr) {
    OoUserModel kept;
    for (int t = 0; t < missing.GetTermCount(); ++t) {
      bool aliased = false;
      for (const std::shared_ptr<OoRegressionTerm>& term : effects->GetTable())
        if (term != nullptr && term->GetTerm() == missing.GetTerm(t) && term->IsAliased(-1)) aliased = true;
      if (!aliased) kept.AddTerm(missing.GetTerm(t));
    }
    missing = kept;
  }
  const OoModelSpace& space = m_editData->GetSpace();
  const int runs = m_analysis->GetPreanalysis().GetUsedRunCount();
  // Counts what the model already uses up: block degrees of freedom, model columns and one for
  // curvature. With 16 runs, 1 for blocks, 14 columns and curvature the count is 16, no room is
  // left for a parent, and the question below is not put.
  const int count = space.GetBlockDf(m_analysis->GetPreanalysis()) +
                    space.CountModelColumns(m_editData->selected, kMixedModelKind) +
                    (m_analysis->HasCurvatureRuns() ? 1 : 0);
  // All the missing parents were aliased, so there is nothing to offer and the user is only told.
  // Answer 0 settles the matter; after another answer the message comes again at the next check.
  if (missing.IsEmpty()) {
    QueueMessage(kMsgHierarchyAliased);
    if (AskQueuedMessage(0) == 0) m_hierarchyAnswered = true;
    return false;
  }
  if (count >= runs) return false;
  QueueMessage(kMsgModelNotHierarchical);
  const int answer = AskQueuedMessage(3);
  // Answer -1 is Cancel and 0 is No. Any other answer goes on to complete the model.
  if (answer == -1) return true;
  if (answer == 0) {
    if (m_analysis->GetCalcCoding() == 2) {
      m_analysis->SetIncludeActualModel(true);
    } else if (!m_analysis->IsMixedModel()) {
      QueueMessage(kMsgShowCodedModelOnly);
      m_analysis->SetIncludeActualModel(AskQueuedMessage(2) == 0);
    }
    if (m_editData->selected != m_selectionSnapshot) {
      RecomputeEffectsIntoEditData();
      m_analysis->SetUserModel(m_editData->selected);
    }
    // The model stays as picked. redone is still false, so analysing it is left to ApplySelection.
    m_hierarchyAnswered = true;
    return false;
  }
  // Yes: the missing parents join, as far as the runs allow. A parent the
  // view's stratum does not hold belongs to the other stratum of a split-plot
  // study.
  OoUserModel completed = m_editData->selected;
  std::vector<OoModelTerm> added;
  const bool splitPlot = effects != nullptr && effects->IsGroupVaried();
  bool otherStratum = false;
  // Joining and recording go together, because the list of added terms is handed to the analysis
  // afterwards.
  const auto add = [&](const OoModelTerm& term) {
    completed.AddTerm(term);
    added.push_back(term);
    if (splitPlot && !effects->IsTermInStratum(term, m_stratumKey)) otherStratum = true;
  };
  int next = 0;
  // Parents join until there are as many terms as runs. With 8 runs, 6 terms and 3 missing
  // parents, two join and next stops at 2, so the third is asked about below.
  for (; next < missing.GetTermCount() && completed.GetTermCount() < runs; ++next) {
    const OoModelTerm& term = missing.GetTerm(next);
    if (!completed.Contains(term)) add(term);
  }
  completed.SortTerms();
  bool keepSelected = false;
  if (next < missing.GetTermCount()) {
    QueueMessage(kMsgHierarchyAliased);
    // Answer 1 leaves the selection as picked. Any other answer adds the remaining parents too,
    // this time without regard to the number of runs.
    keepSelected = AskQueuedMessage(2) == 1;
    if (!keepSelected)
      for (; next < missing.GetTermCount(); ++next)
        if (!completed.Contains(missing.GetTerm(next))) add(missing.GetTerm(next));
  }
  if (!keepSelected) {
    completed.SortTerms();
    m_editData->selected = completed;
    m_analysis->SetUserModel(completed);
    if (completed != m_selectionSnapshot) {
      RecomputeEffectsIntoEditData();
      TakeSnapshots();
    }
  }
  // A failure leaves redone and the answer false, so ApplySelection decides by its own flags
  // whether to analyse, and the question can come again.
  try {
    m_analysis->Analyze(false);
  } catch (const std::runtime_error& error) {
    WriteLog(error.what(), 1);
    return false;
  }
  m_analysis->SetSelectionLogTerms(added);
  if (otherStratum) m_analysis->hierarchyOtherStratum = true;
  redone = true;
  m_hierarchyAnswered = true;
  DiscardResponseViews(m_responseId);
  DiscardOptimizationViews(true);
  TakeSnapshots();
  return false;
}

// A single selected term is taken to be the mean alone, without looking at which term it is.
bool OoEffectsView::MeanOnly() const { return m_editData != nullptr && m_editData->selected.GetTermCount() == 1; }

bool OoEffectsView::AcceptsNextStep() {
  if (m_editData == nullptr || m_editData->selected.IsEmpty()) return true;
  if (MeanOnly()) {
    if (!m_meanOnlyConfirmed) {
      const OoDesign& design = m_document.GetDesign();
      // Starts as consent, so a design for which either factor count is zero passes without the
      // question. Only answer 0 keeps the user here.
      int answer = 1;
      if (design.GetFactorCount(true) != 0 && design.GetFactorCount(false) != 0) {
        QueueMessage(kMsgMeanOnlyModel);
        answer = AskQueuedMessage(2);
      }
      if (answer == 0) return false;
      m_meanOnlyConfirmed = true;
      if (const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects()) effects->SetMeanOnlyAccepted(true);
    }
  } else {
    // Picking more terms withdraws the confirmation, so a later return to the mean alone is asked
    // about again.
    m_meanOnlyConfirmed = false;
  }
  if (m_aliasCheckWanted != 0 && m_displayKind != kEffectsNumeric && !m_aliasWarningDone) {
    // Marked before the search and the question, so the warning is given at most once, whatever
    // the answer.
    m_aliasWarningDone = true;
    const std::shared_ptr<OoEffects> effects = m_analysis->GetEffects();
    if (effects != nullptr && FindAliasing(*effects, true).aliased) {
      QueueMessage(kMsgDesignHasAliasedTerms);
      // Answer 1 stays in this view and turns to the list. As no menu item was used, the radio
      // items are set by hand before the layout is redone.
      if (AskQueuedMessage(2) == 1) {
        SetDisplayKind(kEffectsNumeric);
        UpdateAvailability();
        UpdateEnables();
        for (const int key : {kEffectsMenuHalfNormal, kEffectsMenuNormal, kEffectsMenuPareto, kEffectsMenuNumeric})
          GetViewMenu().SetValue(OoPropertyKey(key, 0), OoValue(static_cast<std::int32_t>(kEffectsNumeric)));
        RefreshLayout();
        return false;
      }
    }
  }
  return true;
}

bool OoEffectsView::CanClose() {
  const bool applied = Recompute();
  if (!applied) return false;
  // Set beforehand because ApplySelection can return early without deciding. It turns false when
  // the user cancels the hierarchy question, and that keeps the view open.
  m_leaveAllowed = true;
  ApplySelection(true);
  const bool answer = m_leaveAllowed ? applied : false;
  SetCloseAnswer(true);
  m_forceApply = false;
  return answer;
}

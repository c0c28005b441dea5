// The document's analysis machinery: the analyses and the evaluation kept in
// step with the design after loads and edits, and the views and tree that
// follow them.
#include "analysis/response/OoAnalysisData.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/RecomputeDiagnostics.h"
#include "design/object/DesignDictionarySync.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoUserModel.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Above this many runs the model terms are always selected numerically.
constexpr int kGraphicalSelectionRunLimit = 2000;

// The analysis rebuilt after a load: its transformation checked, then fitted.
// A failure of any kind (a numerical one, an index past a matrix, memory)
// leaves it unfitted and drops what it queued: the design the load took stays
// open with the analysis to fit again. True when fitted.
bool FitQuietly(OoAnalysisData& analysis) {
  try {
    // A non-zero result is turned into an exception, so a rejected transformation takes the same
    // path as a failed fit: the queue is emptied and false comes back.
    if (analysis.ValidateTransform(analysis.GetTransform()) != 0) throw std::runtime_error("Bad transform.");
    analysis.Analyze(false);
    return true;
  } catch (const std::exception&) {
    ClearMessageQueue();
    return false;
  }
}

// A fit the file kept only as the terms of its model (the binary formats keep
// no coefficients) of a response fitted with its default model: fitted again
// on opening, as one with a chosen model is.
bool HasFitToRestore(const OoAnalysisData& analysis) {
  const OoResponse* response = analysis.GetDesign()->FindResponseById(analysis.GetResponseId());
  // A null response has nothing to restore, and an analysis that already has a model is caught by
  // the other tests in RebuildAnalyses, so neither counts here.
  if (response == nullptr || analysis.HasModel()) return false;
  const std::shared_ptr<OoCompModel>& fit = response->GetCompModel();
  // The terms must be present while the fit itself is not valid. An empty model gives nothing to
  // fit, and a valid fit needs no second one.
  return fit != nullptr && !fit->GetModel().IsEmpty() && !fit->IsValid();
}

// One step of the rebuild after the fits. A failure of any kind (a
// numerical one, an index past a matrix, memory) is shown as "<what>: <its
// text>" and gives false; the steps after it still run.
bool RunRebuildStep(const std::string& what, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    // The step's own text is queued before the error is shown, since ShowQueuedError works from
    // the queue. Only exceptions derived from std::exception are turned into a message; another
    // kind would pass through to the caller.
    QueueMessage(kMsgPlainText, what + ": " + error.what());
    ShowQueuedError();
    return false;
  }
}

// Graphical selection of the terms is offered when the effects can be shown
// as normal and Pareto plots, which expected mean squares do not allow.
bool CanSelectGraphically(const OoAnalysisData& analysis) { return !analysis.UsesEMS(); }

// An analysis without traits counts as not factorial, so SelectAnalysisNode can ask before any
// traits have been set.
bool HasFactorialTraits(const OoAnalysisData& analysis) {
  const OoAnalysisTraits* traits = analysis.GetAnalysisTraits();
  return traits != nullptr && traits->IsFactorial();
}

}  // namespace

// Builds new traits for the family and slack component and gives them the design's mixture groups.
// The caller owns the result, and the design is unchanged until the traits are installed. One
// group whose total is not a factor is enough to set the free-groups flag: with three groups of
// which two have totalIsFactor set, the flag is true, and with no groups at all it is false.
std::unique_ptr<OoAnalysisTraits> MakeDesignTraits(const OoDesign& design, int family, int slack) {
  std::unique_ptr<OoAnalysisTraits> traits = design.MakeAnalysisTraits(family, slack);
  const std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
  traits->SetComponentGroups(groups);
  traits->SetHasFreeGroups(
      std::any_of(groups.begin(), groups.end(), [](const OoMixtureGroup& g) { return !g.totalIsFactor; }));
  return traits;
}

// ---------------------------------------------------------------- analyses

bool OoDocument::RebuildAnalyses(bool resetColumnSettings, bool postTreeRefresh) {
  // The steps run in dependency order: evaluation, analyses, fits, optimization, tree, graphs. The
  // result is false when a guarded step failed, but a response that could not be fitted does not
  // make it false, as FitQuietly only leaves that analysis unfitted.
  OoDesign& design = *m_design;
  bool any = false;
  bool rebuilt = true;
  if (design.GetAnalysisTraits() != nullptr && design.GetRunCount() > 0) {
    if (resetColumnSettings) {
      ResetViewColumnSettings(m_columnSettings);
      design.BuildMasterTermList();
    }
    // A failed evaluation leaves none: the document makes one again where it
    // needs one (EnsureEvaluation).
    rebuilt = RunRebuildStep("The design evaluation could not be made", [&] {
      // The old evaluation is released before the new one is made. If the constructor throws, the
      // pointer stays null and not at an evaluation of the earlier state, which is what lets
      // EnsureEvaluation try again later.
      m_evaluation.reset();
      m_evaluation = std::make_shared<OoEvaluationData>(m_design.get(), *design.GetAnalysisTraits());
    });
    // The list is matched to the responses by position. Going from five analyses to three
    // responses drops the last two, and going from three to five adds two null slots that the loop
    // fills. Analyses already present are kept, with the models and states they hold.
    m_analyses.resize(static_cast<std::size_t>(design.GetResponseCount()));
    for (std::size_t i = 0; i < m_analyses.size(); ++i)
      if (m_analyses[i] == nullptr)
        m_analyses[i] = std::make_shared<OoAnalysisData>(m_design.get(), static_cast<int>(i));

    int fitted = 0;
    for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses) {
      // An analysis is fitted when it has a model that is not ready, when its response is
      // simulated from an equation, or when only the terms of a default fit were kept. Others stay
      // as they are until they are shown.
      const bool wanted = (!analysis->IsModelReady() && analysis->HasModel()) || analysis->IsSimulatedFromEquation() ||
                          HasFitToRestore(*analysis);
      if (wanted && FitQuietly(*analysis)) ++fitted;
    }
    if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization()) {
      // The compound assignment evaluates its right side even when rebuilt is already false, so an
      // earlier failure does not skip this step. With a short-circuiting && it would.
      rebuilt &= RunRebuildStep("The optimization criteria could not be rebuilt", [&] {
        optimization->RebuildCriteria(false);
        // Responses with neither a model nor a simulation equation get their range updated
        // separately, after the criteria exist again.
        for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
          if (!analysis->HasModel() && !analysis->IsSimulatedFromEquation())
            optimization->UpdateResponseRange(analysis->GetResponseId());
      });
    }
    any = fitted > 0;
  } else {
    // No evaluation of the study before survives into one without runs or
    // analysis traits, to be shown or exported for it.
    m_evaluation.reset();
  }
  // The tree is either refreshed later through the posted action or rebuilt here at once, in which
  // case a failure is reported and counted in the result.
  if (postTreeRefresh)
    PostDocumentActionPair(kActionRefreshNodeTree, 1, 0);
  else
    rebuilt &= RunRebuildStep("The navigation tree could not be rebuilt", [&] { m_nodeTree.Rebuild(*this, false); });
  rebuilt &= RunRebuildStep("The graphs could not be set up", [&] { RefreshGraphData(); });
  // The first view is asked for only when at least one fit succeeded, and by posting, so it is
  // handled after this method has returned.
  if (any) PostDocumentAction(kActionShowFirstView, 0);
  return rebuilt;
}

void OoDocument::PrepareAnalyses() {
  OoDesign& design = *m_design;
  // The dictionary is emptied and filled again at the design level before the analyses are
  // prepared from it.
  design.dictionary->Clear();
  SyncDesignDictionary(design, EDictionaryPreparation::kDesignLevelOnly);
  design.PrepareAllAnalyses();

  // The flag is set before ConsumeChangeFlags so that the block factor is part of what is
  // collected there. The evaluation is renewed whatever the flags say, since true is passed below
  // in place of renewEvaluation.
  design.GetBlockFactor()->SetChangeFlag(2, true);
  bool refreshFitted = false;
  bool renewEvaluation = false;
  bool rebuildEquations = false;
  std::vector<bool> changed;
  design.ConsumeChangeFlags(refreshFitted, renewEvaluation, changed, rebuildEquations);
  UpdateAnalyses(refreshFitted, true, changed, rebuildEquations, 0, false, 1);
}

void OoDocument::UpdateAnalyses(bool refreshFitted, bool renewEvaluation, const std::vector<bool>& changedResponses,
                                bool rebuildEquations, int invalidationMode, bool keepDesignModel, int resetMode) {
  // Brings the evaluation and the analyses in line with a change. Renewing the evaluation counts
  // as a change of every response reached by the loop, even one whose own flag is false; this is
  // how ResetAnalyses and OnConstraintsChanged reset them all with a vector of false.
  OoDesign& design = *m_design;
  if (renewEvaluation) {
    // Graph data and views of the evaluation are let go before the evaluation itself, so that none
    // of them outlives the object it shows.
    ReleaseGraphData();
    DiscardEvaluationViews();
    m_evaluation.reset();
    EnsureEvaluation();
    if (!keepDesignModel) {
      m_evaluation->ResetModel();
      RenewDesignTraits();
    }
  }

  // Only positions found in both lists are visited, so a flag vector of another length than the
  // analysis list cannot index past either.
  const std::size_t count = std::min(changedResponses.size(), m_analyses.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<OoAnalysisData>& analysis = m_analyses[i];
    if (analysis == nullptr) continue;
    const int id = analysis->GetResponseId();
    OoResponse* response = design.GetResponseById(id);
    if (changedResponses[i] || renewEvaluation) {
      SetModifiedFlag(true);
      // The evaluation can be tied to one response by its index. Its results are then stale too,
      // even when the evaluation as a whole is not renewed.
      if (m_evaluation != nullptr && m_evaluation->responseIndex == static_cast<int>(i)) {
        DiscardEvaluationViews();
        m_evaluation->graphData.reset();
        m_evaluation->ClearResults();
      }
      // The fitted equations go. Changed values alone keep the chosen terms
      // and the view state, refitted when the analysis is next shown; a
      // change of the factors or of the design model starts the response's
      // models again.
      const bool valuesOnly = !renewEvaluation;
      analysis->InvalidateResults(invalidationMode != 0, resetMode != 0, false, !valuesOnly);
      DiscardResponseViews(id);
      // A response defined by an equation keeps its models, as they do not come from a fit to the
      // runs.
      if (response->type != kResponseEquation) {
        // Both hasModel and the terms are read before ResetModels, which would otherwise take them
        // away. The terms are held as a copy and put back only when the values alone changed;
        // after a change of the factors they might name terms that no longer apply.
        const bool keepTerms = valuesOnly && response->hasModel;
        const OoUserModel terms = response->GetModel();
        response->ResetModels();
        if (keepTerms) response->SetModel(terms);
      }
    } else if (refreshFitted && analysis->GetAnovaResults() != nullptr) {
      // The response's values are unchanged here, so the fit stands and only its diagnostics are
      // computed again. This needs existing ANOVA results; an unfitted analysis is passed over.
      analysis->ReleaseGraphData();
      RecomputeDiagnostics(*analysis);
      DiscardResponseViews(id);
    }
    if (rebuildEquations) analysis->BuildEquations();
  }
}

bool OoDocument::RefitChosenModel(OoAnalysisData& analysis) {
  const int responseId = analysis.GetResponseId();
  const OoResponse* response = m_design->GetResponseById(responseId);
  // Nothing is done for a response that is already analyzable or whose analysis has no view state
  // yet, so false can also mean that no refit was needed.
  if (response == nullptr || IsResponseAnalyzable(responseId) || !analysis.HasViewState()) return false;
  if (!response->hasModel || response->GetModel().IsEmpty()) return false;
  try {
    analysis.Analyze(false);
  } catch (const std::exception&) {
    ClearMessageQueue();
  }
  // The answer comes from the state after the attempt, not from whether Analyze threw. A caught
  // failure leaves its messages cleared and normally gives false.
  return IsResponseAnalyzable(responseId);
}

bool OoDocument::RefitChosenModels() {
  bool fitted = false;
  // Every analysis gets its attempt; a success does not end the loop, and one success is enough
  // for true.
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
    if (analysis != nullptr && RefitChosenModel(*analysis)) fitted = true;
  return fitted;
}

void OoDocument::EnsureEvaluation() {
  // An existing evaluation is kept, so callers may call this freely before using m_evaluation.
  // Code that wants a new one must reset the pointer first, as UpdateAnalyses does.
  if (m_evaluation != nullptr) return;
  const OoDesign& design = *m_design;
  if (const OoAnalysisTraits* traits = design.GetAnalysisTraits()) {
    m_evaluation = std::make_shared<OoEvaluationData>(m_design.get(), *traits);
    return;
  }
  // Without traits on the design, the evaluation is made from a set built for the purpose. The
  // design itself is not given them.
  const std::unique_ptr<OoAnalysisTraits> traits =
      MakeDesignTraits(design, design.GetAnalysisFamily(), design.slackComponent);
  m_evaluation = std::make_shared<OoEvaluationData>(m_design.get(), *traits);
}

void OoDocument::RenewDesignTraits() {
  OoDesign& design = *m_design;
  EnsureEvaluation();
  OoEvaluationData& evaluation = *m_evaluation;
  std::unique_ptr<OoAnalysisTraits> traits =
      MakeDesignTraits(design, design.GetAnalysisFamily(), design.slackComponent);
  // The evaluation gets a clone and the design gets the original, so the two can differ later. The
  // clone must be taken first, because the move on the next line leaves the local pointer null.
  // For the same reason the design model is later set on both.
  evaluation.SetTraits(traits->Clone());
  design.SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(std::move(traits)));

  ClearModelCaches(true, true, false);
  OoAnalysisTraits& evaluationTraits = *evaluation.traits;
  if (evaluationTraits.GetSlackComponent() != -1) evaluationTraits.ClearSlackModel();
  OoUserModel designModel;
  if (const OoUserModel* stored = evaluationTraits.GetDesignModel()) designModel = *stored;
  // The user's terms are added to the stored design model except for historical data, where the
  // stored model is used alone. A missing stored model starts as an empty one.
  if (design.designType != kDesignHistoricalData) designModel.Merge(design.GetUserModel());

  // The size guard over the design-level runs.
  const OoModelSpace space(m_design.get());
  const OoPreanalysis& designRuns = *design.GetPreanalysisDesignLevel();
  // Blocks use up degrees of freedom as well, so they are counted with the model's columns: 20
  // columns and 2 for blocks give 22 to hold against the limit for the used runs. The trimming
  // comes before the model is set on either traits object, so both get the same reduced one.
  const int columns = space.CountModelColumns(designModel, kAllChangeClasses) + space.GetBlockDf(designRuns);
  TrimDesignModel(designModel, space, columns, DesignModelColumnLimit(designRuns.GetUsedRunCount()),
                  design.GetComponentCount(true), design.GetFactorCount(true));

  design.GetAnalysisTraits()->SetDesignModel(designModel);
  evaluationTraits.SetDesignModel(designModel);
  if (evaluationTraits.IsFactorial()) {
    // For a factorial the candidates already in the evaluation are kept and only the evaluated
    // terms are taken out. Otherwise the list is built anew from the design model.
    OoUserModel& remaining = *evaluation.aliasCandidates;
    const OoUserModel& evaluated = *evaluation.model;
    for (int t = evaluated.GetTermCount() - 1; t >= 0; --t) remaining.RemoveTerm(evaluated.GetTerm(t));
  } else {
    SetRemainingTerms(designModel);
  }
}

void OoDocument::InstallDesignTraits(std::unique_ptr<OoAnalysisTraits> traits, bool clearDesignModel,
                                     bool remainingTerms) {
  OoDesign& design = *m_design;
  EnsureEvaluation();
  m_evaluation->SetTraits(traits->Clone());
  design.SetAnalysisTraits(std::shared_ptr<OoAnalysisTraits>(std::move(traits)));
  OoAnalysisTraits& evaluationTraits = *m_evaluation->traits;
  // The design's traits have just been replaced, so this tests the new ones. Unless they are
  // factorial the stored design model is emptied, and what follows starts from the user's terms
  // alone, or from nothing for historical data.
  if (clearDesignModel || !design.GetAnalysisTraits()->IsFactorial()) evaluationTraits.SetDesignModel(OoUserModel());
  OoUserModel designModel;
  if (const OoUserModel* stored = evaluationTraits.GetDesignModel()) designModel = *stored;
  if (design.designType != kDesignHistoricalData) designModel.Merge(design.GetUserModel());
  design.GetAnalysisTraits()->SetDesignModel(designModel);
  if (remainingTerms && !design.GetAnalysisTraits()->IsFactorial()) SetRemainingTerms(designModel);
}

void OoDocument::SetRemainingTerms(const OoUserModel& designModel) {
  const OoDesign& design = *m_design;
  OoEvaluationData& evaluation = *m_evaluation;
  OoUserModel& remaining = *evaluation.aliasCandidates;
  // The remaining terms are the design model less the evaluated terms: with A, B, AB and BC in the
  // first and A and B in the second, AB and BC remain.
  remaining = designModel;
  const bool mixtureStudy = design.studyType == kStudyMixture || design.studyType == kStudyCombined;
  // The components of a mixture have a fixed sum, so a full mixture model carries no separate
  // intercept and it is listed as remaining. With a slack component left out this does not hold,
  // and it is not added.
  if (mixtureStudy && evaluation.traits->GetSlackComponent() == -1)
    remaining.InsertSorted(OoModelTerm::OfKind(kTermIntercept));
  const OoUserModel& evaluated = *evaluation.model;
  for (int t = evaluated.GetTermCount() - 1; t >= 0; --t) remaining.RemoveTerm(evaluated.GetTerm(t));
}

void OoDocument::TrimFactorialRemainingTerms() {
  // Without an evaluation, or with no remaining terms, there is nothing to trim.
  if (m_evaluation == nullptr) return;
  OoUserModel& remaining = *m_evaluation->aliasCandidates;
  if (remaining.IsEmpty()) return;
  const OoUserModel& evaluated = *m_evaluation->model;
  const int order = evaluated.GetMaxDegree(true);
  for (int t = evaluated.GetTermCount() - 1; t >= 0; --t)
    if (remaining.Contains(evaluated.GetTerm(t))) remaining.RemoveTerm(evaluated.GetTerm(t));
  // Up to order 3 only the evaluated terms are removed. Above it, design-model terms of degree up
  // to that order go as well: for an evaluated order of 4, a remaining term of degree 4 in the
  // design model is dropped and one of degree 5 stays.
  if (order <= 3) return;
  const OoAnalysisTraits* traits = m_design->GetAnalysisTraits();
  const OoUserModel* designModel = traits != nullptr ? traits->GetDesignModel() : nullptr;
  if (designModel == nullptr) return;
  for (int t = designModel->GetTermCount() - 1; t >= 0; --t) {
    const OoModelTerm& term = designModel->GetTerm(t);
    if (term.GetDegree() <= order && remaining.Contains(term)) remaining.RemoveTerm(term);
  }
}

// Searches by response id, not by position, and passes over empty slots. The result is null when
// no analysis belongs to the id, which callers must test.
std::shared_ptr<OoAnalysisData> OoDocument::FindAnalysisOf(int responseId) const {
  for (const std::shared_ptr<OoAnalysisData>& analysis : m_analyses)
    if (analysis != nullptr && analysis->GetResponseId() == responseId) return analysis;
  return nullptr;
}

void OoDocument::ResetAnalyses() {
  OoDesign& design = *m_design;
  OoFloatArray reference;
  design.ComputeReferencePoint(reference);
  design.SetReferencePoint(reference);
  // The vector of false has one entry for each response, and the renewal flag makes UpdateAnalyses
  // reset them all. This also installs the design's new traits, so the design model copied to the
  // responses below is the renewed one.
  UpdateAnalyses(false, true, std::vector<bool>(static_cast<std::size_t>(design.GetResponseCount()), false), false, 0,
                 false, 1);

  const std::unique_ptr<OoAnalysisTraits> traits =
      MakeDesignTraits(design, design.GetAnalysisFamily(), design.slackComponent);
  const OoAnalysisTraits* designTraits = design.GetAnalysisTraits();
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    OoResponse* response = design.GetResponse(i);
    response->ResetModels();
    response->SetAnalysisTraits(*traits);
    // The model carried by the response's traits is emptied first, so nothing old is left when the
    // design has no model to copy.
    if (OoUserModel* model = response->GetTraitsDesignModel()) model->Clear();
    if (response->traits != nullptr && designTraits != nullptr && designTraits->GetDesignModel() != nullptr)
      response->traits->SetDesignModel(*designTraits->GetDesignModel());
    if (const std::shared_ptr<OoAnalysisData> analysis = FindAnalysisOf(response->index))
      analysis->SetPredictionVector(&reference);
  }
  ReleaseGraphData();
  design.dictionary->Clear();
  SyncDesignDictionary(design);
}

void OoDocument::UpdateAfterRunChanges(bool keepDesignModel) {
  bool refreshFitted = false;
  bool renewEvaluation = false;
  bool rebuildEquations = false;
  std::vector<bool> changed;
  m_design->ConsumeChangeFlags(refreshFitted, renewEvaluation, changed, rebuildEquations);
  UpdateAnalyses(refreshFitted, renewEvaluation, changed, rebuildEquations, 0, keepDesignModel, 1);

  // The shared pointer keeps the current node alive through the rebuild, so it can still be used
  // to select its counterpart in the new tree.
  const std::shared_ptr<OoNode> current = m_nodeTree.GetCurrentNode();
  m_nodeTree.Rebuild(*this, false);
  if (current != nullptr) m_nodeTree.SelectNode(*current);
  PostDocumentActionPair(kActionRefreshNodeTree, 0, 0);
}

void OoDocument::OnConstraintsChanged() {
  OoDesign& design = *m_design;
  // The constraints are recoded before the evaluation and the optimization criteria are renewed,
  // so that both work from the new coding.
  design.RecodeConstraints();
  UpdateAnalyses(false, true, std::vector<bool>(static_cast<std::size_t>(design.GetResponseCount()), false), false, 0,
                 false, 1);
  if (const std::shared_ptr<OoOptimization>& optimization = design.GetOptimization())
    optimization->RebuildCriteria(true);
  design.PrepareAllAnalyses();
  SetModifiedFlag(true);
  RefreshView();
}

bool OoDocument::SetResponseTransform(int responseId, const OoTransform& transform) {
  // The transformation is set on the response and on its analysis, which is created if needed, so
  // the two agree. No fit is made here.
  m_design->SetResponseTransform(responseId, transform);
  const std::shared_ptr<OoAnalysisData> analysis = GetOrCreateAnalysis(responseId);
  analysis->SetTransform(transform);
  return true;
}

// ---------------------------------------------------------------- views and tree

void OoDocument::RefreshView() {
  // The notes node is the fallback when the design node cannot be selected, so a view can be
  // placed in either case.
  if (!m_nodeTree.SelectNode(kNodeDesign, -1)) m_nodeTree.SelectNode(kNodeNotes, -1);
  ReplaceCurrentView(GetActiveView());
  if (m_host != nullptr) LayoutCurrentView();
}

void OoDocument::ShowFirstView(bool keepCurrentView) {
  if (!m_nodeTree.SelectNode(kNodeDesign, -1)) m_nodeTree.SelectNode(kNodeNotes, -1);
  // Passing null in place of the active view is the one difference from RefreshView.
  ReplaceCurrentView(keepCurrentView ? GetActiveView() : nullptr);
  if (m_host != nullptr) LayoutCurrentView();
}

bool OoDocument::SelectAnalysisNode(OoNodeId id) {
  if (!id.IsReportKind() || id.GetIndex() >= GetAnalysisCount()) return false;
  const std::shared_ptr<OoAnalysisData>& analysis = m_analyses[static_cast<std::size_t>(id.GetIndex())];
  // A view state that is already set is left alone, so the choice below is made only once for an
  // analysis until the state is cleared.
  if (analysis == nullptr || analysis->HasViewState()) return false;
  // The limit itself still allows graphical selection: 2000 runs can lead to the effects, 2001 go
  // straight to the model.
  if (OoMathPrefs::GetUseNumericSelection() || m_design->GetRunCount() > kGraphicalSelectionRunLimit) {
    analysis->SetViewState(kViewStateModel);
  } else {
    const bool grouped = analysis->IsMixedModel();
    const bool factorial = HasFactorialTraits(*analysis);
    // A factorial mixed model starts at the effects only if they can be plotted. When expected
    // mean squares are used no state is set here, and the test that follows falls through to the
    // model.
    if (grouped && factorial && CanSelectGraphically(*analysis)) analysis->SetViewState(kViewStateEffects);
    if (!analysis->HasViewState()) {
      if (!grouped && factorial) {
        analysis->SetViewState(kViewStateEffects);
      } else {
        analysis->SetViewState(kViewStateModel);
        return false;
      }
    }
  }
  // The nodes follow the view state, so the tree is rebuilt and the same node selected again by
  // kind and index.
  m_nodeTree.Rebuild(*this, false);
  m_nodeTree.SelectNode(id.GetKind(), id.GetIndex());
  return true;
}

void UpdateTreeTitles(OoDocument& document) {
  // The refresh is posted only when UpdateTitles reports a change.
  if (document.GetNodeTree().UpdateTitles(document)) PostDocumentActionPair(kActionRefreshNodeTree, 0, 0);
}

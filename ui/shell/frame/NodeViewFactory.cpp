/*
 * Chooses, prepares and creates the view behind a navigation tree node. OpenNodeView runs the
 * preparation for the node's kind, which may fit a model, ask a message or rewrite the id to
 * another step, and then passes the id as it stands to CreateViewForNode, which looks for a
 * creator in the shared map. Redirection travels only through the id reference, so code that
 * follows a preparation must read the kind afresh. Registration and lookup share that map without
 * a lock.
 */
#include "ui/shell/frame/NodeViewFactory.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/filters/OoFn.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "ui/shell/frame/CMainFrame.h"
#include "ui/shell/app/CVQXDoc.h"
#include "ui/shell/start/OoPlaceholderView.h"
#include "ui/toolkit/windows/OoView.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLastViewKind = 42;

std::map<int, OoViewCreator>& Creators() {
  // Being local to the function, the map is built on first use, so a registration made during
  // static initialization already finds it constructed.
  static std::map<int, OoViewCreator> creators;
  return creators;
}

// Group nodes and steps that have no view of their own.
bool HasNoView(int kind) {
  switch (kind) {
    case 3:
    case 10:
    case 13:
    case 17:
    case kNodeGraphical:
    case kNodeNumerical:
    case kNodeResponse:
    case kNodeEvaluation:
      return true;
    default:
      return kind < 0 || kind > kLastViewKind;
  }
}

// The node's title in the document's tree; the kind's name when the tree has
// no such node.
std::string NodeTitle(const OoDocument& document, OoNodeId id) {
  const OoNodeTree& tree = document.GetNodeTree();
  const std::shared_ptr<OoNode>& root = tree.GetRoot();
  if (root != nullptr) {
    if (id.GetKind() == kNodeNotes) return root->title;
    if (std::shared_ptr<OoNode> node = root->Find(id.GetKind(), id.GetIndex())) return node->title;
    // The exact index has precedence; only when it finds nothing is the same kind sought under
    // index -1, and after that the kind's name stands in.
    if (std::shared_ptr<OoNode> node = root->Find(id.GetKind(), -1)) return node->title;
  }
  return tree.GetKindName(id.GetKind());
}

// The analysis of the node's response; null when the index names none.
std::shared_ptr<OoAnalysisData> AnalysisOf(const OoDocument& document, OoNodeId id) {
  const int index = id.GetIndex();
  if (index < 0 || index >= document.GetAnalysisCount()) return nullptr;
  return document.GetAnalysis(index);
}

// Keeps the index, so a redirected request stays with the same response.
OoNodeId Step(int kind, OoNodeId id) { return OoNodeId(kind, id.GetIndex()); }

bool AskMessage(int messageId) {
  QueueMessage(messageId);
  AskQueuedMessage(0);
  return true;
}

// A response whose results a change of its values dropped keeps its chosen
// terms: they are fitted again before a step shows them, and the tree's
// title says so.
void RefitChosenModel(OoDocument& document, OoAnalysisData& analysis) {
  // Titles are refreshed only when the document reports that it fitted the model again.
  if (document.RefitChosenModel(analysis)) UpdateTreeTitles(document);
}

// The analysis steps of a response once its transformation passed: the
// cached effects view that keeps the user there, or null for the factory.
OoView* PrepareAnalysisStep(OoDocument& document, OoNodeId& id) {
  // Null does not mean failure: the factory goes on with id, which may by then name another step.
  // Only a non-null result ends the opening early.
  const std::shared_ptr<OoAnalysisData> analysis = AnalysisOf(document, id);
  if (analysis == nullptr) return nullptr;
  // The model graphs of a response simulated from an equation skip the checks and redirections
  // below.
  if (id.GetKind() == kNodeModelGraphs && analysis->IsSimulatedFromEquation()) return nullptr;
  const int responseId = analysis->GetResponseId();
  const OoAnalysisTraits* traits = analysis->GetAnalysisTraits();
  const bool factorial = traits != nullptr && traits->IsFactorial();
  OoDesign& design = document.GetDesign();

  if (design.IsAnalysisEmpty(responseId)) {
    if (!document.IsResponseAnalyzable(responseId)) {
      // The model is edited as a copy, so it has to be set back before Analyze can work with the
      // added intercept.
      OoUserModel model = analysis->GetUserModel();
      model.InsertSorted(OoModelTerm::OfKind(kTermIntercept));
      analysis->SetUserModel(model);
      analysis->Analyze(false);
    }
    return nullptr;
  }
  // Whole-plot effects take precedence over the remaining checks: the request is turned to their
  // step and the node's shown flag is cleared.
  if (document.HasWholePlotEffects(responseId)) {
    analysis->SetWholePlotNodeShown(false);
    id = Step(kNodeWholePlotEffects, id);
    return nullptr;
  }
  // The refit must precede the check below; otherwise a response whose dropped results can be
  // restored would be judged by its state before the fit.
  RefitChosenModel(document, *analysis);
  if (!document.IsResponseAnalyzable(responseId)) {
    AskMessage(kMsgModelNotAnalyzed);
    // View state 2 leads back to an effects step, the subplot one for a group-varied response; any
    // other state leads to the model step.
    if (analysis->GetViewState() != 2)
      id = Step(kNodeModel, id);
    else
      id = Step(design.IsGroupVaried(responseId) ? kNodeSubplotEffects : kNodeEffects, id);
    return nullptr;
  }
  if (factorial) {
    // A response left without terms keeps the design model as its own,
    // flagged as no model.
    if (!analysis->HasModel() || analysis->GetUserModel().IsEmpty()) {
      AskMessage(kMsgEmptyModelChosen);
      id = Step(kNodeEffects, id);
      return nullptr;
    }
    // A cached effects view can hold the user back. The id changes along with the returned view,
    // so that the caller does not file the effects view under the step first asked for.
    if (analysis->GetEffects() != nullptr) {
      const OoNodeId effects = Step(kNodeEffects, id);
      OoView* cached = GetCachedView(effects.GetCode());
      if (cached != nullptr && !cached->AcceptsNextStep()) {
        id = effects;
        return cached;
      }
    }
  }
  return nullptr;
}

// The model the evaluation looks at: the design's when it names no response
// or every run of the named response is missing, else that response's.
const OoUserModel& EvaluatedModel(const OoDocument& document, const OoEvaluationData& evaluation) {
  OoDesign& design = document.GetDesign();
  const int position = evaluation.responseIndex;
  // The position indexes both the design's responses and the document's analyses, so it must lie
  // within both counts.
  if (position < 0 || position >= design.GetResponseCount() || position >= document.GetAnalysisCount())
    return design.GetUserModel();
  OoIndex runs;
  for (int run = 0; run < design.GetRunCount(); ++run) runs.push_back(run);
  OoFloatArray values;
  design.GetResponseValuesForRuns(values, design.GetResponseId(position), runs, nullptr);
  // With no runs both counts are 0, so the design's model is used here too.
  if (values.CountInvalid() == static_cast<std::size_t>(design.GetRunCount())) return design.GetUserModel();
  return document.GetAnalysis(position)->GetUserModel();
}

void PrepareEvaluationResults(OoDocument& document, OoNodeId& id) {
  OoEvaluationData& evaluation = *document.GetEvaluation();
  const bool hasTerms = !EvaluatedModel(document, evaluation).IsEmpty();
  bool evaluated = true;
  // Existing results are kept; the evaluation runs only when there are terms and no results. A
  // missing model or a failed run leads to the evaluation's model step without a message from
  // here.
  if (hasTerms && !evaluation.HasResults()) evaluated = evaluation.EvaluateDesign();
  if (!hasTerms || !evaluated) id = OoNodeId(kNodeEvaluationModel, 0);
}

void PrepareEvaluationGraphs(OoDocument& document, OoNodeId& id) {
  OoEvaluationData& evaluation = *document.GetEvaluation();
  const bool hasTerms = !EvaluatedModel(document, evaluation).IsEmpty();
  if (evaluation.HasResults() && hasTerms) return;
  // Unlike the results step, this evaluates even without terms, and again when results exist but
  // the terms are gone. The message is for the empty model only; a failed evaluation with terms
  // redirects without it.
  if (evaluation.EvaluateDesign() && hasTerms) return;
  if (!hasTerms) AskMessage(kMsgEmptyModelChosen);
  id = OoNodeId(kNodeEvaluationModel, 0);
}

// The responses simulated from an equation get a model function before an
// optimization view reads them; a fit that fails is left for the view.
void AnalyzeEquationResponses(const OoDocument& document) {
  for (const std::shared_ptr<OoAnalysisData>& analysis : document.GetAnalyses()) {
    if (analysis == nullptr || !analysis->IsSimulatedFromEquation()) continue;
    const std::shared_ptr<OoCompModel> function = analysis->GetModelFunction();
    // A response that already has a valid function is passed over, so opening several optimization
    // views does not fit it each time.
    if (analysis->HasModel() && function != nullptr && function->IsValid()) continue;
    try {
      analysis->Analyze(true);
    } catch (const std::runtime_error&) {
    }
  }
}

}  // namespace

OoViewCreator RegisterViewCreator(int kind, OoViewCreator creator) {
  std::map<int, OoViewCreator>& creators = Creators();
  OoViewCreator previous;
  const auto found = creators.find(kind);
  if (found != creators.end()) {
    // The old creator is moved out before the erase, which would destroy it.
    previous = std::move(found->second);
    creators.erase(found);
  }
  // An empty creator is never stored, so the lookup in CreateViewForNode cannot call an empty
  // function, which would throw.
  if (creator) creators.emplace(kind, std::move(creator));
  return previous;
}

OoView* CreateViewForNode(OoDocument& document, OoNodeId id) {
  const int kind = id.GetKind();
  // This test and the one for 35 come before the lookup, so a creator registered for one of those
  // kinds is not called.
  if (HasNoView(kind)) return new OoEmptyView;
  if (kind == 35) {
    PostNewDesignKeepingInfo();
    return new OoEmptyView;
  }
  const auto found = Creators().find(kind);
  // A creator may decline by returning null; the node then gets the placeholder, as if none were
  // registered.
  if (found != Creators().end())
    if (OoView* view = found->second(document, id)) return view;
  return new OoPlaceholderView(NodeTitle(document, id));
}

OoView* OpenNodeView(OoDocument& document, OoNodeId& id) {
  switch (id.GetKind()) {
    case kNodeEffects:
    case kNodeFitSummary:
    case kNodeModel:
    case kNodeSubplotEffects:
      // The result can be ignored: on failure id already names the Transform step, and either way
      // the view is made from id below.
      CheckNodeTransform(id);
      break;
    case kNodeAnova:
    case kNodeDiagnostics:
    case kNodeModelGraphs:
    case kNodeAnovaReml:
    case kNodeAnovaMl:
    case kNodeAnovaEms:
      // After a failed check id names the Transform step, so the analysis preparation must not run
      // on it and redirect it again.
      if (CheckNodeTransform(id))
        if (OoView* cached = PrepareAnalysisStep(document, id)) return cached;
      break;
    case kNodeEvaluationResults:
      PrepareEvaluationResults(document, id);
      break;
    case kNodeEvaluationGraphs:
      PrepareEvaluationGraphs(document, id);
      break;
    case kNodeNumericalCriteria:
    case kNodeGraphicalCriteria:
    case kNodeOptimization:
    case kNodePointPrediction:
      AnalyzeEquationResponses(document);
      break;
    case kNodeWholePlotEffects:
      if (CheckNodeTransform(id))
        if (std::shared_ptr<OoAnalysisData> analysis = AnalysisOf(document, id)) analysis->SetWholePlotNodeShown(false);
      break;
    default:
      break;
  }
  return CreateViewForNode(document, id);
}

bool CanReuseCachedView(OoNodeId id) {
  switch (id.GetKind()) {
    case kNodeEffects:
    case kNodeAnova:
    case kNodeDiagnostics:
    case kNodeModelGraphs:
    case kNodeAnovaReml:
    case kNodeAnovaMl:
    case kNodeAnovaEms: {
      // A node whose index names no analysis answers false, so its view is made anew.
      const std::shared_ptr<OoAnalysisData> analysis = AnalysisOf(GetDocument(), id);
      return analysis != nullptr && analysis->IsModelReady();
    }
    default:
      return true;
  }
}

bool CheckNodeTransform(OoNodeId& id) {
  const std::shared_ptr<OoAnalysisData> analysis = AnalysisOf(GetDocument(), id);
  // A result of 0 means the transformation can be applied. A node without an analysis passes too,
  // as there is nothing to validate.
  if (analysis == nullptr || analysis->ValidateTransform(analysis->GetTransform()) == 0) return true;
  ShowQueuedError();
  id = Step(kNodeTransform, id);
  return false;
}

void InstallNodeViewFactory() { SetNodeViewFactory(OoNodeViewFactory{CanReuseCachedView, OpenNodeView}); }

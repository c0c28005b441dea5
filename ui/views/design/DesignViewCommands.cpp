// The "Design Tools" commands of the design view: center points, replicates,
// blocks and the design's base model. Each shows its dialog over the design
// the run sheet has just been copied into; the first three post on OK the
// document action that does the work later from the main frame's queue.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/DesignDictionarySync.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/tables/OoDesignTable.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "factors/response/OoResponse.h"
#include "model/space/ModelEditDialogHook.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelEditData.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "ui/views/design/dialogs/AddBlocksSetup.h"
#include "ui/views/design/dialogs/AddCenterpointsSetup.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/dialogs/OoReplicateDialog.h"

namespace {

constexpr int kOkCancel = 3;
constexpr int kYesNoCancel = 3;
constexpr int kMsgTooManyReplicates = 259;
// The evaluation views dropped after a base model edit that reset no response.
constexpr int kEvaluationViewKinds[3] = {29, 11, 12};
// The build keys a new base model makes stale: "OptModelCount",
// "ProcessModelOrder", "MixModelOrder".
constexpr int kStaleModelKeys[3] = {37, 43, 44};

wxWindow* ParentOf(OoView& view) {
  OoPrintableWindow* window = view.GetWindow();
  return window != nullptr ? window->GetPeer() : view.GetHostPane();
}

}  // namespace

void OoDesignView::AddCenterPoints() {
  const OoDesign& design = GetDocument().GetDesign();
  AddCenterpointsSetup setup(*design.GetBlockFactor());
  if (setup.DoModalWithParent(ParentOf(*this), kOkCancel) != 1) return;
  if (setup.GetCount() > 0 && setup.GetBlockId() >= 0)
    PostDocumentActionPair(kActionAddCenterPoints, setup.GetCount(), setup.GetBlockId());
}

void OoDesignView::ReplicateDesign() {
  const OoDesign& design = GetDocument().GetDesign();
  const int runs = design.GetRunCount();
  OoReplicateDialog dialog(runs, design.GetBlockCount());
  int answer = dialog.DoModalWithParent(ParentOf(*this), kOkCancel);
  while (static_cast<long long>(runs) * (dialog.GetReplicates() + 1) > kMaxDesignRuns) {
    QueueMessage(kMsgTooManyReplicates);
    AskQueuedMessage(kYesNoCancel);
    answer = dialog.DoModalWithParent(ParentOf(*this), kOkCancel);
  }
  if (answer == 1) PostDocumentActionPair(kActionAddReplicates, dialog.GetReplicates(), dialog.GetNewBlock());
}

void OoDesignView::SetBlocks() {
  OoDesign& design = GetDocument().GetDesign();
  // 1. The distinct points: the runs less the replicated ones.
  const OoUserModel model = design.GetUserModel();
  const int runs = design.GetRunCount();
  int distinct = runs;
  if (const OoPreanalysis* record = design.GetPreanalysisDesignLevel()) {
    OoDesign::PureError pureError;
    design.ComputePureError(pureError, *record, OoFloatArray());
    distinct = runs - pureError.degreesOfFreedom;
  }
  // 2, 3. Enough empty runs or groups for one more than the added blocks.
  const bool groups = design.HasHardToChangeFactors(0);
  const int freeUnits = CountFreeUnits(design);
  const int blocks = design.GetBlockCount();
  if (freeUnits < blocks + 1) {
    QueueMessage(kMsgNotEnoughEmptyUnits, groups ? "groups" : "runs", groups ? "group" : "run");
    ShowQueuedError();
    return;
  }
  // 4. The dialog.
  AddBlocksSetup setup(blocks + 1, freeUnits, runs, distinct, model, design);
  if (setup.DoModalWithParent(ParentOf(*this), kOkCancel) != 1) return;
  if (setup.GetTotalBlocks() < 0) return;
  design.SetUserModel(setup.GetWorkingModel());
  PostDocumentActionPair(kActionAddBlocks, setup.GetTotalBlocks(), setup.GetDistribution());
}

void OoDesignView::EditDesignModel() {
  OoDesign& design = GetDocument().GetDesign();
  OoAnalysisTraits* designTraits = design.GetAnalysisTraits();
  // 1. The base model: the traits' design model completed for the design.
  OoUserModel base;
  if (designTraits != nullptr && designTraits->GetDesignModel() != nullptr) base = *designTraits->GetDesignModel();
  // MakeModelTerms may rebuild the user model it is given: it gets a copy,
  // the design's own stays as it is until the editor's OK.
  OoUserModel user = design.GetUserModel();
  design.MakeModelTerms(designTraits != nullptr ? designTraits->GetSlackComponent() : -1, base, user);
  // 2., 3. The page, the traits of the edit's kind and the model space.
  const int page = ModelEditPageFor(design);
  std::shared_ptr<OoAnalysisTraits> traits(MakeModelEditTraits(design));
  const OoModelSpace space(&design);
  // 4. The editor.
  bool accepted = false;
  OoUserModel edited;
  {
    OoModelEditData data(design.GetUserModel(), base, nullptr, kEditDesignBaseModel, space, traits.get(), false);
    accepted = RunModelEditDialog(data, page, kBlocksModelTitle, kBlocksModelHelp);
    edited = data.selected;
  }
  // 5. The edited traits are kept whatever the answer.
  std::vector<OoMixtureGroup>& groups = design.GetMixtureGroups();
  const std::vector<OoMixtureGroup>& editedGroups = traits->GetComponentGroups();
  for (std::size_t g = 0; g < groups.size() && g < editedGroups.size(); ++g)
    groups[g].modelOrder = editedGroups[g].modelOrder;
  design.SetAnalysisTraits(traits);
  if (!accepted) return;
  // 6. A new model replaces the design's and the evaluation's; the responses
  // that follow the design model start again from it.
  bool anyReset = false;
  if (edited != design.GetUserModel()) {
    design.SetUserModel(edited);
    if (GetDocument().HasEvaluation()) {
      const std::shared_ptr<OoEvaluationData>& evaluation = GetDocument().GetEvaluation();
      if (evaluation->model == nullptr)
        evaluation->model = std::make_unique<OoUserModel>(edited);
      else
        *evaluation->model = edited;
    }
    for (int r = 0; r < design.GetResponseCount(); ++r) {
      OoResponse& response = *design.GetResponse(r);
      if (response.traits == nullptr || !response.traits->GetUseStoredDesignModel()) continue;
      response.ResetModels();
      response.SetChangeFlag(2, true);
      DiscardResponseViews(response.index);
      if (const std::shared_ptr<OoAnalysisData> analysis = GetDocument().GetOrCreateAnalysis(response.index))
        analysis->InvalidateResults(false, true, false, true);
      const int kind = response.traits->GetModelKind();
      const int order = response.traits->GetDesignModelOrder();
      const std::vector<OoMixtureGroup> ownGroups = response.traits->GetComponentGroups();
      response.SetAnalysisTraitsOfKind(*traits, kind);
      response.traits->SetDesignModelOrder(order);
      response.traits->SetComponentGroups(ownGroups);
      response.traits->SetUseStoredDesignModel(true);
      anyReset = true;
    }
  }
  if (anyReset) {
    DiscardOptimizationViews(true);
    PostShowFirstView(true);
  } else {
    for (int kind : kEvaluationViewKinds) DiscardCachedView(kind);
  }
  if (design.dictionary != nullptr)
    for (int key : kStaleModelKeys) design.dictionary->RemoveKey(key);
  SyncDesignDictionary(design);
}

// The "Design Tools" commands of the design view: center points, replicates
// and blocks. Each shows its setup dialog over the design the run sheet has
// just been copied into, and on OK posts the document action that does the
// work later from the main frame's queue.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "document/OoDocument.h"
#include "factors/OoFactor.h"
#include "foundation/MainFramePosting.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "model/OoUserModel.h"
#include "ui/views/design/AddBlocksSetup.h"
#include "ui/views/design/AddCenterpointsSetup.h"
#include "ui/views/design/OoDesignView.h"
#include "ui/views/design/OoReplicateDialog.h"

namespace {

constexpr int kOkCancel = 3;
constexpr int kYesNoCancel = 3;
constexpr int kMsgTooManyReplicates = 259;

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

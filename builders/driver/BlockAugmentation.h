#pragma once
// Adding blocks to a design that already has measured runs, when the user
// augments it to a larger number of blocks: measured runs stay in their
// blocks, and the empty runs (or, with hard-to-change factors, the empty whole
// plots) are shared out over the blocks, then the block search improves the
// split. The design's runs are then renumbered block by block, randomized
// within every block, and the model is stored.
class OoDesign;
class OoDesignBuilder;
class OoUserModel;

// Where the center points of the empty runs go: as the block search places
// them, or spread evenly over the blocks first. The values are the choices of
// the block augmentation dialog.
enum ECenterPointBlocking : int {
  kCenterPointsDOptimally = 5371,
  kCenterPointsEvenly = 5372,
};

// Nothing unless blockCount > 1. The builder is bound to the design and sets
// its block count, then its blocks and model. Throws std::runtime_error
// ("Not enough empty groups to add blocks", "Not enough empty runs to add
// blocks", or the failure of AddBlocksToDesign) before any run's block
// changes.
void AddBlocksToGroups(OoDesignBuilder& builder, OoDesign& design, const OoUserModel& model, int blockCount,
                       int centerPoints);

// What AddBlocks did: nothing (the placement failed), the blocks were added,
// or they were added and the user wants the design evaluation opened.
enum EAddBlocksResult : int {
  kAddBlocksFailed = 0,
  kAddBlocksDone = 1,
  kAddBlocksOpenEvaluation = 2,
};

// The Add Blocks command: AddBlocksToGroups over the design's own model. A
// failure is shown with message 158 (the design's blocks stay as they were);
// success asks message 217 whether to go to the design evaluation.
EAddBlocksResult AddBlocks(OoDesign& design, int blockCount, int centerPoints);

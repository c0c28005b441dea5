/*
 * Spreads runs over blocks in two stages: a block bootstrap picks a starting assignment, then a
 * block exchanger improves it. One entry point works on the rows already in a search's work
 * matrix; the other fills a work matrix from the design's used runs and maps the rows' blocks back
 * to run numbers. Both take the block coding from the same function. When the bootstrap fails, the
 * first returns quietly and the second throws. The two helpers that deal in plain block numbers
 * and counts need no design.
 */
#include "optimal/search/OptimalBlocks.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/MakeOptimalityCriterion.h"
#include "optimal/search/OoBlockExchanger.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/criteria/OoLinearOptimality.h"
#include "optimal/search/OoWorkMatrix.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr char kUnableToAddBlocksText[] =
    "Unable to add blocks. There may not be enough degrees of freedom in the design to support the number of blocks "
    "chosen. Try adding additional runs by augmenting, or removing terms from the Design Model.";

std::shared_ptr<OoOptimalityCriterion> BlockCriterion(OoDesign& design, const AlgCandidateData& candidates) {
  // A candidate set without counts is treated as a D search.
  const OoCandidateCounts* counts = candidates.GetCounts();
  const int kind = counts != nullptr ? counts->optimalityCriterion : kCriterionD;
  if (kind == kCriterionA) return std::make_shared<OoAOptimality>();
  if (kind == kCriterionI) return std::make_shared<OoIVOptimality>(MomentMatrixInModelRowOrder(design, true));
  return std::make_shared<OoDOptimality>();
}

// The runs in use, in order.
std::vector<int> UsedRuns(OoDesign& design) {
  // The preanalysis record is read only after this call has prepared it; without a record the list
  // stays empty.
  design.PrepareAnalysis(-1);
  std::vector<int> runs;
  if (const OoPreanalysis* record = design.GetPreanalysis(-1))
    for (int j = 0; j < record->GetUsedRunCount(); ++j) runs.push_back(record->GetUsedRun(j));
  return runs;
}

// Room for every group the runs name (a group number outside the runs'
// range names none).
int GroupCount(const OoDesign& design, const std::vector<int>& runs) {
  // The answer must exceed the largest 0-based group in use: with a group count of 3 and a run in
  // group 4 it is 5.
  int count = std::max(design.GetGroupCount(-1, true), 1);
  for (int run : runs) {
    const int group = design.GetRunGroup(run);
    if (group >= 0 && group < design.GetRunCount()) count = std::max(count, group + 1);
  }
  return count;
}

}  // namespace

arma::mat BlockCoding(const OoDesign& design, int blockCount) {
  const OoFactor* factor = design.GetBlockFactor();
  const std::shared_ptr<OoMatrix> contrasts = factor != nullptr ? factor->GetContrastMatrix() : nullptr;
  const auto levels = static_cast<std::uint64_t>(blockCount);
  // The matrix is used only when it fits exactly: for 3 blocks it must have 2 rows and 3 columns.
  // Armadillo copies the buffer, column by column, so the result does not depend on the factor's
  // storage afterwards.
  if (contrasts && contrasts->GetColumnCount() == levels && contrasts->GetRowCount() + 1 == levels)
    return arma::mat(contrasts->data(), contrasts->GetRowCount(), contrasts->GetColumnCount());
  return OoWorkRows::DefaultBlockCoding(blockCount);
}

void BlockOptimalDesign(OoDesign& design, const std::shared_ptr<OoWorkMatrix>& work, const AlgCandidateData& candidates,
                        OoTaskProgress& progress) {
  if (!progress.Refresh() || candidates.blockCount <= 1) return;
  work->SetCriterion(nullptr);
  OoBlockBootstrap bootstrap(BlockCoding(design, candidates.blockCount), {}, {});
  if (!SelectInitialPoints(bootstrap, *work, false)) return;
  const std::shared_ptr<OoOptimalityCriterion> criterion = BlockCriterion(design, candidates);
  MakeBlockExchanger({})->Run(work, criterion);
}

OoZRArray<int> AddBlocksToDesign(OoDesign& design, const OoUserModel& model, OoZRArray<int> blocks,
                                 OoZRArray<bool> fixed, int blockCount) {
  const int runCount = design.GetRunCount();
  // Filled with zeros first, so a run not in use gets the same answer as a run in the first block.
  OoZRArray<int> result(static_cast<std::size_t>(runCount), 0);
  if (blockCount <= 1) return result;

  const std::vector<int> runs = UsedRuns(design);
  const OoModelSpace space(&design);
  const std::shared_ptr<OoWorkMatrix> work = MakeWorkMatrix(model, space, 1);
  const bool grouped = design.HasHardToChangeFactors();
  const int groups = grouped ? GroupCount(design, runs) : 1;
  if (grouped) work->SetGroups(groups, runCount);

  // A list of another length is ignored as a whole, and the bootstrap then receives no starting
  // blocks.
  const bool listed = blocks.size() == static_cast<std::size_t>(runCount);
  if (listed) PlaceRunsWithoutBlock(blocks, blockCount);
  std::vector<int> initialBlocks;
  OoSortableArray<bool> fixedRows;
  OoFloatArray point;
  // Row c of the work matrix stands for runs[c]. The starting blocks, the flags and the rows must
  // grow in step here, because the result is mapped back by that index.
  for (int run : runs) {
    if (listed) initialBlocks.push_back(blocks[static_cast<std::size_t>(run)]);
    // The flags name runs; the bootstrap and the exchanger count rows.
    fixedRows.push_back(static_cast<std::size_t>(run) < fixed.size() && fixed[static_cast<std::size_t>(run)]);
    design.GetRunPoint(point, run);
    int group = -1;
    if (grouped) {
      group = design.GetRunGroup(run);
      if (group < 0 || group >= groups) group = 0;
    }
    work->AddRow(point, -1, group);
  }
  work->FixAllRows();
  // Each block after the first takes a column of its own beside the model's:
  // with fewer runs than columns no assignment can be estimated, whatever the
  // bootstrap's repairs make of the rows.
  const auto columns = static_cast<std::size_t>(work->GetModelRowLength()) + static_cast<std::size_t>(blockCount - 1);
  if (runs.size() < columns) throw std::runtime_error(kUnableToAddBlocksText);

  OoBlockBootstrap bootstrap(BlockCoding(design, blockCount), initialBlocks,
                             std::vector<bool>(fixedRows.begin(), fixedRows.end()));
  if (!SelectInitialPoints(bootstrap, *work, false)) throw std::runtime_error(kUnableToAddBlocksText);
  if (MakeBlockExchanger(fixedRows)->Run(work, nullptr) == kInvalidCriterionValue)
    throw std::runtime_error(kUnableToAddBlocksText);

  for (std::size_t c = 0; c < runs.size() && static_cast<int>(c) < work->GetRowCount(); ++c)
    result[static_cast<std::size_t>(runs[c])] = work->GetBlockOfRow(static_cast<int>(c));
  return result;
}

// Shares are whole numbers, rounded down. With counts 3, 6, 0 and total 12 the share starts at 4;
// the block of 6 goes, leaving 6 runs for 2 blocks and a share of 3. The next pass takes out the
// block of 3, which had passed at 4, and the answer is 3.
int FairBlockSize(const std::vector<int>& counts, int total) {
  if (total == 0 || counts.empty()) return 0;
  int left = static_cast<int>(counts.size());
  int share = total / left;
  std::vector<bool> takenOut(counts.size(), false);
  for (bool tookOne = true; tookOne;) {
    tookOne = false;
    for (std::size_t b = 0; b < counts.size(); ++b) {
      if (takenOut[b] || counts[b] < share) continue;
      takenOut[b] = true;
      tookOne = true;
      // Leaving before the last block is taken out also keeps the division below from meeting left
      // == 0.
      if (left == 1 || share == 0) return 0;
      total -= counts[b];
      --left;
      share = total / left;
    }
  }
  return share;
}

// Valid entries are all counted before any run is placed, so later ones influence earlier
// placements. With 2 blocks, 0, -1, 5 becomes 0, 1, 0: the -1 goes to the empty block 1, then the
// 5 meets a tie and goes to block 0.
void PlaceRunsWithoutBlock(OoZRArray<int>& blocks, int blockCount) {
  // Without blocks, sizes would be empty and there would be no smallest entry to pick.
  if (blockCount < 1) return;
  auto names = [&](int block) { return block >= 0 && block < blockCount; };
  std::vector<int> sizes(static_cast<std::size_t>(blockCount), 0);
  for (int block : blocks)
    if (names(block)) ++sizes[static_cast<std::size_t>(block)];
  for (int& block : blocks) {
    if (names(block)) continue;
    block = static_cast<int>(std::min_element(sizes.begin(), sizes.end()) - sizes.begin());
    ++sizes[static_cast<std::size_t>(block)];
  }
}

#include "builders/driver/BlockAugmentation.h"

#include "builders/driver/OoDesignBuilder.h"
#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "optimal/search/OptimalBlocks.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// A run is measured when some response holds a value in it.
bool IsMeasured(const OoDesign& design, int row) {
  for (int i = 0; i < design.GetResponseCount(); ++i) {
    const OoResponse& response = *design.GetResponse(i);
    if (static_cast<std::size_t>(row) < response.size() && !IsMissing(response[static_cast<std::size_t>(row)]))
      return true;
  }
  return false;
}

bool IsCenterRun(const OoDesign& design, int row) {
  std::map<int, int> types;
  design.GetSpacePointTypes(types, row);
  return std::any_of(types.begin(), types.end(), [](const auto& entry) { return entry.second == kPointCenter; });
}

// The initial blocks and the fixed runs handed to the block search, with the
// runs and center points each block holds so far.
class BlockSpread {
 public:
  BlockSpread(int runs, int blocks)
      : blockOfRun(static_cast<std::size_t>(runs), -1),
        fixed(static_cast<std::size_t>(runs), false),
        m_runs(static_cast<std::size_t>(blocks), 0),
        m_centers(static_cast<std::size_t>(blocks), 0) {}

  // The run's present block, or block 0 when it has none of the new blocks.
  int PresentBlock(const OoDesignBuilder& builder, int row) const {
    const int block = builder.GetRunBlock(row);
    return block >= 0 && block < BlockCount() ? block : 0;
  }
  void Place(int row, int block, bool center) {
    blockOfRun[static_cast<std::size_t>(row)] = block;
    ++m_runs[static_cast<std::size_t>(block)];
    if (center) ++m_centers[static_cast<std::size_t>(block)];
  }
  bool IsPlaced(int row) const { return blockOfRun[static_cast<std::size_t>(row)] != -1; }
  int BlockCount() const { return static_cast<int>(m_runs.size()); }
  int Runs(int block) const { return m_runs[static_cast<std::size_t>(block)]; }
  int Centers(int block) const { return m_centers[static_cast<std::size_t>(block)]; }
  const std::vector<int>& RunsPerBlock() const { return m_runs; }
  const std::vector<int>& CentersPerBlock() const { return m_centers; }

  // The first block whose count is exactly target; when none is, the block
  // with the fewest runs (the first on ties), so that every run gets a block.
  int BlockForSpare(const std::vector<int>& counts, int target) const {
    const auto exact = std::find(counts.begin(), counts.end(), target);
    if (exact != counts.end()) return static_cast<int>(exact - counts.begin());
    return static_cast<int>(std::min_element(m_runs.begin(), m_runs.end()) - m_runs.begin());
  }

  OoZRArray<int> blockOfRun;
  OoZRArray<bool> fixed;

 private:
  std::vector<int> m_runs;
  std::vector<int> m_centers;
};

// Split-plot designs: the empty whole plots, in increasing group number, go
// to the blocks in turn, block i taking E / a plots plus one while i < E mod
// a. The runs of measured plots stay in their blocks.
void SpreadEmptyGroups(const OoDesign& design, const OoDesignBuilder& builder, BlockSpread& spread) {
  const int blocks = spread.BlockCount();
  std::vector<int> emptyGroups;
  for (const auto& [group, empty] : design.GetGroupsWithoutData())
    if (empty) emptyGroups.push_back(group);
  const int count = static_cast<int>(emptyGroups.size());
  if (count / blocks < 1) throw std::runtime_error("Not enough empty groups to add blocks");
  std::map<int, int> blockOfGroup;
  std::size_t next = 0;
  for (int block = 0; block < blocks; ++block)
    for (int k = 0; k < count / blocks + (block < count % blocks ? 1 : 0); ++k)
      blockOfGroup[emptyGroups[next++]] = block;
  for (int row = 0; row < builder.GetRunCount(); ++row) {
    const auto found = blockOfGroup.find(design.GetRunGroup(row));
    if (found != blockOfGroup.end()) {
      spread.Place(row, found->second, false);
    } else {
      spread.Place(row, spread.PresentBlock(builder, row), false);
      spread.fixed[static_cast<std::size_t>(row)] = true;
    }
  }
}

// Designs without whole plots: measured runs stay in their blocks; the empty
// runs fill every block up to a fair size, in row order. Spread evenly, the
// center points go first, each block up to a fair number of them, and keep
// the block they get.
void SpreadEmptyRuns(const OoDesign& design, const OoDesignBuilder& builder, bool centersEvenly, BlockSpread& spread) {
  const int n = builder.GetRunCount();
  std::vector<int> centers;
  for (int row = 0; row < n; ++row) {
    const bool measured = IsMeasured(design, row);
    const bool center = centersEvenly && IsCenterRun(design, row);
    if (center) centers.push_back(row);
    if (measured) spread.Place(row, spread.PresentBlock(builder, row), center);
    spread.fixed[static_cast<std::size_t>(row)] = measured || center;
  }
  const int size = FairBlockSize(spread.RunsPerBlock(), n);
  if (size == 0) throw std::runtime_error("Not enough empty runs to add blocks");

  if (centersEvenly) {
    const int share = FairBlockSize(spread.CentersPerBlock(), static_cast<int>(centers.size()));
    auto nextCenter = centers.begin();
    auto unplacedCenter = [&]() {
      while (nextCenter != centers.end() && spread.IsPlaced(*nextCenter)) ++nextCenter;
      return nextCenter != centers.end();
    };
    for (int block = 0; block < spread.BlockCount(); ++block)
      while (spread.Centers(block) < share && spread.Runs(block) < size && unplacedCenter())
        spread.Place(*nextCenter, block, true);
    for (int row : centers)
      if (!spread.IsPlaced(row)) spread.Place(row, spread.BlockForSpare(spread.CentersPerBlock(), share), true);
  }

  int nextRun = 0;
  auto unplacedRun = [&]() {
    while (nextRun < n && spread.IsPlaced(nextRun)) ++nextRun;
    return nextRun < n;
  };
  for (int block = 0; block < spread.BlockCount(); ++block)
    while (spread.Runs(block) < size && unplacedRun()) spread.Place(nextRun, block, false);
  for (int row = 0; row < n; ++row)
    if (!spread.IsPlaced(row)) spread.Place(row, spread.BlockForSpare(spread.RunsPerBlock(), size), false);
}

}  // namespace

void AddBlocksToGroups(OoDesignBuilder& builder, OoDesign& design, const OoUserModel& model, int blockCount,
                       int centerPoints) {
  if (blockCount <= 1) return;
  builder.SetDesign(&design);
  builder.SetBlockCount(blockCount);
  const int n = builder.GetRunCount();
  BlockSpread spread(n, blockCount);
  if (design.HasHardToChangeFactors())
    SpreadEmptyGroups(design, builder, spread);
  else
    SpreadEmptyRuns(design, builder, centerPoints == kCenterPointsEvenly, spread);

  const OoZRArray<int> blocks = AddBlocksToDesign(design, model, spread.blockOfRun, spread.fixed, blockCount);
  for (int row = 0; row < n; ++row) builder.SetRunBlock(row, blocks[static_cast<std::size_t>(row)]);
  builder.SortRunsByBlock();
  builder.RandomizeRuns(-1);
  builder.SetModel(model);
}

EAddBlocksResult AddBlocks(OoDesign& design, int blockCount, int centerPoints) {
  OoDesignBuilder builder;
  try {
    const OoUserModel model = design.GetUserModel();
    AddBlocksToGroups(builder, design, model, blockCount, centerPoints);
  } catch (const std::runtime_error& e) {
    QueueMessage(kMsgAugmentationFailed, e.what());
    ShowQueuedError();
    return kAddBlocksFailed;
  }
  QueueMessage(kMsgAugmentBlocksDone);
  // Yes (1) opens the evaluation; buttons Yes and No.
  return AskQueuedMessage(2) != 0 ? kAddBlocksOpenEvaluation : kAddBlocksDone;
}

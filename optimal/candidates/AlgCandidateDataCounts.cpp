// Run counts and whole-plot groups of a candidate-based build: required and
// recommended model points and groups, center-point groups, the checks the
// builder dialog makes when it accepts its counts, blocks and model changes.
#include "optimal/candidates/AlgCandidateData.h"

#include "design/object/OoDesign.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace {

// Upper bound on the runs of a build. ComputeModelPoints caps the model points with it, and the
// two centre-group maxima divide what is left of it.
constexpr std::int64_t kMaxRuns = 100000;
constexpr int kYesNoButtons = 2;

}  // namespace

// Rank of the model matrix, block columns included, over the design's used runs. Both outputs are
// zeroed first, so the early return of 0 for a design without runs leaves them at zero as well.
std::int64_t DesignModelRank(OoDesign& design, const OoUserModel& model, std::int64_t& blockColumns,
                             std::int64_t* columns) {
  blockColumns = 0;
  if (columns != nullptr) *columns = 0;
  design.PrepareAnalysis(-1);
  OoPreanalysis runs;
  if (const OoPreanalysis* used = design.GetPreanalysisDesignLevel()) runs = *used;
  // With no run marked as used, every run of the design counts, in its stored order. Without this
  // a design that has no usable preanalysis would report rank 0 and look as if it estimated
  // nothing.
  if (runs.GetUsedRunCount() <= 0) {
    runs = OoPreanalysis();
    for (int r = 0; r < design.GetRunCount(); ++r) {
      runs.usedRuns.push_back(r);
      runs.usedRunOrders.push_back(r);
    }
    runs.usedRunCount = design.GetRunCount();
  }
  if (runs.GetUsedRunCount() <= 0) return 0;

  // One column per factor, one row per used run, in the factors' stored units.
  const int factorCount = design.GetFactorCount(true);
  const auto runCount = static_cast<std::uint64_t>(runs.GetUsedRunCount());
  // The column count comes first here: a design with 4 factors and 12 runs gives a 4 by 12
  // argument pair, and Set takes the factor before the run.
  OoMatrix points(static_cast<std::uint64_t>(factorCount), runCount);
  for (std::uint64_t j = 0; j < runCount; ++j) {
    const auto run = static_cast<std::size_t>(runs.GetUsedRun(static_cast<int>(j)));
    for (int i = 0; i < factorCount; ++i)
      points.Set(static_cast<std::uint64_t>(i), j, design.GetFactor(i)->RunValues().at(run));
  }
  const OoModelSpace space(&design);
  OoModelMatrixShape shape;
  OoMatrix matrix;
  space.BuildModelMatrix(shape, points, model, kModelColumnsBlocks | kModelColumnsTerms, matrix, &runs,
                         design.GetBlockFactor(), 0);
  blockColumns = shape.blockColumnCount;
  if (columns != nullptr) *columns = static_cast<std::int64_t>(matrix.GetColumnCount());
  return static_cast<std::int64_t>(matrix.RankBySvd());
}

int AlgCandidateData::CountModelColumns(int changeClass) const {
  if (model == nullptr || design == nullptr) return 0;
  const OoModelSpace space(design);
  return space.CountModelColumns(*model, changeClass);
}

// Each run yields one map, and the set drops equal maps, so runs with maps A, A, B, A count as 2.
// The result is at least 1, which keeps the products with the group count from dropping to zero
// for an empty design.
int AlgCandidateData::CountDistinctPointTypes() const {
  if (design == nullptr) return 1;
  std::set<std::map<int, int>> distinct;
  for (int run = 0; run < design->GetRunCount(); ++run) {
    std::map<int, int> types;
    design->GetSpacePointTypes(types, run);
    distinct.insert(types);
  }
  return std::max(static_cast<int>(distinct.size()), 1);
}

// The groups come first because ComputeModelPoints reads requiredGroups and extraGroups. Passing
// false leaves a chosen number of model points alone when the set does not augment a design.
void AlgCandidateData::ComputeCounts() {
  if (IsSplitPlot()) {
    ComputeRequiredGroups();
    if (augment) counts->extraGroups = counts->RecommendedExtraGroups(MultiMixtureOrCombined());
  }
  ComputeModelPoints(false);
}

void CategoricalCandidateData::ComputeCounts() {
  AlgCandidateData::ComputeCounts();
  if (counts->replicates < 0) counts->replicates = 0;
  counts->centerPoints = 0;
  categoricBalancePossible = IsSplitPlot() ? 0 : 1;
}

// The base computation runs first and its results are then overwritten, so the order matters: no
// model points are required or proposed, and only point exchange stays available. The space flags
// are refreshed last, once the new settings are in place.
void UserDefinedCandidateData::ComputeCounts() {
  AlgCandidateData::ComputeCounts();
  counts->requiredModelPoints = 0;
  counts->modelPoints = 0;
  counts->lackOfFitPoints = -1;
  counts->replicates = -1;
  if (counts->centerPoints < 0) counts->centerPoints = 0;
  counts->optimalSearch = 0;
  replicatesAllowed = 0;
  coordinateExchangeAvailable = 0;
  pointExchangeAvailable = 1;
  categoricBalancePossible = 0;
  kindsEditable = 1;
  RefreshSpaceFlags();
}

// Sets the required model points and, depending on the branch, the model points on top of them.
// For a new design the flag decides whether the group rule may replace the model points; for an
// augmented one it decides whether the required groups are recomputed.
void AlgCandidateData::ComputeModelPoints(bool flag) {
  OoCandidateCounts& c = *counts;
  const std::int64_t modelColumns = CountModelColumns(kAllChangeClasses);
  const std::int64_t groups = c.requiredGroups + c.extraGroups;
  if (!augment) {
    // One run per model column plus one for each block after the first, raised to the group count
    // where there are groups. 10 columns in 3 blocks need 12 runs; with 15 groups they need 15.
    std::int64_t required = modelColumns + blockCount - 1;
    if (groups != 0) {
      required = std::max(required, groups);
      c.groupsTotal = groups;
    }
    c.requiredModelPoints = required;
    // Loaded model points must survive this call, since the next step still has to convert them;
    // hence the flag is suppressed while modelPointsLoaded is set.
    if (groups > 1) ComputeGroupModelPoints(flag && !c.modelPointsLoaded);
    if (c.modelPointsLoaded) {
      // A loaded value is a total and becomes the part beyond the required points: 20 loaded with
      // 12 required leaves 8. Clearing modelPointsLoaded makes this happen once; a second pass
      // would subtract the required points again.
      c.modelPoints = std::max<std::int64_t>(c.modelPoints - c.requiredModelPoints, 0);
      c.modelPointsLoaded = false;
    }
    c.blockPoints = blockCount - 1;
    return;
  }

  // Augmentation: what the existing runs already estimate is not required
  // again. Their rank counts the block columns of the existing blocks as well,
  // so those columns are counted with the model's; otherwise a design in
  // several blocks would need fewer points than it lacks, even fewer than
  // none.
  std::int64_t rank = 0;
  std::int64_t runs = 0;
  std::int64_t blockColumns = 0;
  if (design != nullptr && model != nullptr) {
    try {
      rank = DesignModelRank(*design, *model, blockColumns, nullptr);
      runs = design->GetRunCount();
    } catch (const std::exception& e) {
      // When the rank can't be computed the existing runs are credited with nothing, so the whole
      // model is required again instead of the build failing.
      WriteLog(e.what(), 5);
      rank = 0;
      blockColumns = 0;
    }
  }
  const std::int64_t newBlock = (design == nullptr || blockIndex >= design->GetBlockCount()) ? 1 : 0;
  c.blockPoints = newBlock;
  // With 10 model columns, 2 block columns, rank 8 from 12 runs and a new block, this gives 1 +
  // (10 + 2 - 8) = 5.
  std::int64_t h = newBlock + (modelColumns + blockColumns - std::min(rank, runs));
  if (IsSplitPlot()) {
    if (flag) ComputeRequiredGroups();
    h = std::max(h, c.extraGroups + 2 * c.requiredGroups);
  }
  c.requiredModelPoints = h;
  if (studyType == kStudyFactorial) {
    const std::int64_t g = c.requiredGroups + c.extraGroups;
    // Aims at one run of each distinct point type in every group, less the required points, but
    // never below h. With h = 5, 4 types and 6 groups that is max(5, 24 - 5) = 19.
    c.modelPoints = std::max(h, CountDistinctPointTypes() * g - h);
  } else {
    c.modelPoints = h;
  }
  // Only the model points give way at the limit: 60000 required and 60000 model points become
  // 60000 and 40000.
  if (c.modelPoints + c.requiredModelPoints >= kMaxRuns)
    c.modelPoints = std::max<std::int64_t>(kMaxRuns - c.requiredModelPoints, 0);
}

// Reads requiredModelPoints and subplotParameters, so both must be up to date. The recommendation
// is always stored; modelPoints changes only when the flag is set.
void AlgCandidateData::ComputeGroupModelPoints(bool flag) {
  OoCandidateCounts& c = *counts;
  const std::int64_t g = c.requiredGroups + c.extraGroups;
  const std::int64_t r = c.requiredModelPoints;
  const std::int64_t s = c.subplotParameters;
  std::int64_t v = 0;
  if (augment) {
    v = std::max(r, CountDistinctPointTypes() * g - r);
  } else {
    // The total r + v reaches at least two runs per group and at least s + g + 3. With g = 8, r =
    // 12 and s = 9 the terms are 4, 8 and 0, so v is 8 and 20 points are recommended.
    v = std::max({2 * g - r, s - r + g + 3, std::int64_t{0}});
    if (MultiMixtureOrCombined()) v += 3;
  }
  c.recommendedModelPoints = r + v;
  if (flag) c.modelPoints = v;
}

// Splits the model columns into those of the hard-to-change factors, which drive the number of
// groups, and the rest, kept as subplotParameters. Without a design or such factors the counts
// stay as they are.
void AlgCandidateData::ComputeRequiredGroups() {
  if (design == nullptr || !design->HasHardToChangeFactors(kChangeClassHard)) return;
  OoCandidateCounts& c = *counts;
  std::int64_t w = CountModelColumns(kChangeClassHard);
  const std::int64_t s = CountModelColumns(kAllChangeClasses) - w;
  if (blockCount > 1) w += blockCount;
  if (!augment) {
    c.requiredGroups = w;
    c.recommendedExtraGroups = c.RecommendedExtraGroups(MultiMixtureOrCombined());
  } else {
    const std::int64_t existing = design->CountAllGroups();
    // An augmentation asks for at least two groups in a new block and one in an existing block,
    // even if the design already has enough groups.
    const std::int64_t m = blockIndex >= design->GetBlockCount() ? 2 : 1;
    if (existing > w) {
      c.requiredGroups = m;
      c.recommendedExtraGroups = 0;
    } else {
      // Only the shortfall is required: w = 6 with 4 existing groups in an existing block gives 2.
      // With 5 existing groups and a new block the shortfall is 1, but the minimum of 2 applies.
      c.requiredGroups = std::max(w - existing, m);
      c.recommendedExtraGroups = c.RecommendedExtraGroups(MultiMixtureOrCombined());
    }
  }
  c.subplotParameters = s;
}

// Keeps centerPoints equal to groups times group size. Removing the last group clears the size,
// and adding groups again starts at size 2, so 3 groups with size 0 become 6 points.
bool AlgCandidateData::UpdateCenterPoints() {
  OoCandidateCounts& c = *counts;
  if (c.centerGroups == 0) {
    c.centerGroupSize = 0;
  } else if (c.centerGroupSize == 0) {
    c.centerGroupSize = 2;
  }
  c.centerPoints = static_cast<std::int32_t>(c.centerGroups * c.centerGroupSize);
  return true;
}

std::uint64_t AlgCandidateData::MaxCenterGroupSize() const {
  const OoCandidateCounts& c = *counts;
  const std::int64_t rest = kMaxRuns - c.replicates - c.modelPoints - c.requiredModelPoints - c.lackOfFitPoints;
  // Returning here keeps a negative remainder from turning into a huge unsigned number. The
  // divisor below falls back to 1 when there are no centre groups yet.
  if (rest <= 0) return 0;
  return static_cast<std::uint64_t>(rest / (c.centerGroups > 0 ? c.centerGroups : 1));
}

std::uint64_t AlgCandidateData::MaxCenterGroups() const {
  const OoCandidateCounts& c = *counts;
  const std::int64_t rest = kMaxRuns - c.replicates - c.modelPoints - c.requiredModelPoints - c.lackOfFitPoints;
  if (rest <= 0) return 0;
  // A size below 2 is taken as 2, the size UpdateCenterPoints gives to new centre groups, so the
  // maximum still holds once that default is applied.
  return static_cast<std::uint64_t>(rest / (c.centerGroupSize >= 2 ? c.centerGroupSize : 2));
}

// Offers to raise the extra groups but never blocks the dialog: it returns true whatever the
// answer.
bool AlgCandidateData::CheckGroups() {
  OoCandidateCounts& c = *counts;
  if (c.requiredGroups == 0) ComputeRequiredGroups();
  ComputeModelPoints(true);
  ComputeGroupModelPoints(true);
  // A quarter of the required groups, rounded up, but at least 2: 12 required groups give 3, and 5
  // give 2.
  const std::int64_t t =
      std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(static_cast<double>(c.requiredGroups) * 0.25)), 2);
  if (c.extraGroups + c.centerGroups == 0) {
    QueueMessage(kMsgTooFewGroupsForHardTerms, static_cast<int>(c.requiredGroups + 1));
    if (AskQueuedMessage(kYesNoButtons) != 0) c.extraGroups = 1;
  } else if (c.extraGroups + c.centerGroups < t) {
    const std::int64_t recommended = c.RecommendedExtraGroups(MultiMixtureOrCombined());
    QueueMessage(kMsgTooFewGroups, static_cast<int>(c.requiredGroups + recommended));
    // Centre groups already count towards the recommendation, so only the remainder becomes extra
    // groups.
    if (AskQueuedMessage(kYesNoButtons) != 0) c.extraGroups = recommended - c.centerGroups;
  }
  return true;
}

bool AlgCandidateData::CheckPointCounts() {
  OoCandidateCounts& c = *counts;
  if (c.lackOfFitPoints > 0 || c.modelPoints + c.requiredModelPoints > 0) return true;
  // Replicates alone are enough only when they go into an existing block of the design. For a new
  // block they are reset to 0 and the counts are refused.
  if (augment && c.replicates > 0) {
    if (design != nullptr && blockIndex < design->GetBlockCount()) return true;
    c.replicates = 0;
    QueueMessage(kMsgReplicatesRefused);
    return false;
  }
  ComputeModelPoints(true);
  QueueMessage(kMsgNeedModelPoint);
  return false;
}

// An augmentation keeps its block count. Otherwise the groups are recomputed before the model
// points, as the groups depend on the block count and the model points on both.
void AlgCandidateData::SetBlockCount(int n) {
  if (augment) return;
  blockCount = std::max(n, 1);
  if (design != nullptr) design->SetBlockCount(blockCount);
  if (IsSplitPlot()) ComputeRequiredGroups();
  ComputeModelPoints(true);
}

void AlgCandidateData::OnModelChanged() {
  if (IsSplitPlot()) {
    ComputeRequiredGroups();
    ComputeModelPoints(true);
  }
  for (std::vector<int>& list : counts->kindsPerType) list.clear();
  ChooseDefaultKinds(false);
  const int m1 = CountFactorsOfKind(kFactorMixture);
  const int m2 = CountFactorsOfKind(kFactorMixture2);
  const int o2 = GetModelOrder(kFactorMixture);
  const int o3 = GetModelOrder(kFactorMixture2);
  const int o1 = GetModelOrder(kFactorNumeric);
  // A mixture is high when the order exceeds 3 and a mixture has more than 3 components; the
  // absolute value lets negative order codes count by their size.
  const bool highMixture = (std::abs(o2) > 3 || std::abs(o3) > 3) && (m1 > 3 || m2 > 3);
  if ((highMixture || o1 >= 5) && IsOptimalSearch() && !readFromFile && studyType != kStudyFactorial) {
    SwitchToCoordinateExchange(true, kMsgCandidatesInadequateSwitch);
    // Leaving here matters, as the lines below would make point exchange available again.
    return;
  }
  // From 20 factors on, the availability of point exchange is left as it stands.
  if (factors.size() > 19) return;
  pointExchangeAvailable = 1;
  RefreshChoices();
}

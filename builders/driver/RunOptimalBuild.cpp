/*
 * Builds an optimal design, or augments an existing one, and writes the new runs into it.
 * RunOptimalBuild loads the design into a work matrix, adds centre points, searches the
 * candidates, blocks, replicates and balances, and touches the design's runs only when the rows
 * are final. Work rows up to the loaded count are the design's own runs; that boundary tells each
 * later step which rows are new. A failure or cancel leaves by exception after the reference point
 * and an added block have been put back.
 */
#include "builders/driver/RunOptimalBuild.h"

#include "builders/driver/OoDesignBuilder.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoCombinationIterator.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "optimal/search/OptimalBlocks.h"
#include "optimal/search/OptimalBuildSteps.h"
#include "optimal/search/SearchOptimalDesign.h"
#include "optimal/search/WorkBuffers.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kZeroValue = 3e-12;
constexpr int kOkButton = -1;
constexpr int kNoGroupIndex = 2147483647;

// Discrete numeric factors need more levels than the model's highest power
// of them.
void CheckFactorLevels(const OoDesign& design, const OoUserModel& model) {
  // A factor with k levels supports powers up to k - 1. With power 2 and two levels the test 2 >=
  // 2 fails the build, and the message asks for 3 levels.
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor& f = *design.GetFactor(i);
    if (!f.IsDiscrete() || (f.kind != kFactorCategoric && f.kind != kFactorNumeric)) continue;
    const int power = model.GetMaxExponentOf(i);
    if (power >= f.GetLevelCount())
      throw std::runtime_error(boost::str(
          boost::format("Factor %s has too few levels to estimate the model. Increase to at least %d levels or reduce "
                        "the model.") %
          FactorLetterToString(FactorLetterFromIndex(i)) % (power + 1)));
  }
}

// The build's copies of the factors: in a factorial study every numeric
// factor becomes discrete with the two levels of its range.
std::vector<OoFactorInfo> FactorCopies(const OoDesign& design, int studyType) {
  std::vector<OoFactorInfo> copies;
  design.GetFactorInfos(copies, false);
  if (studyType == kStudyFactorial)
    for (OoFactorInfo& f : copies)
      if (f.kind == kFactorNumeric && !f.IsDiscrete()) {
        // A numeric range of -1 to 1 becomes the two levels -1 and 1. The kind is set to numeric
        // after MakeDiscrete and before NormalizeDiscreteKind, so the latter starts from a numeric
        // factor. Only the copies change; the design's factors stay continuous.
        f.MakeDiscrete(f.low, f.high, OoFloatArray{f.low, f.high});
        f.kind = kFactorNumeric;
        f.NormalizeDiscreteKind();
      }
  return copies;
}

// Level values of the categoric factors, an empty list for the others.
std::vector<std::vector<double>> LevelLists(const std::vector<OoFactorInfo>& factors) {
  std::vector<std::vector<double>> lists;
  for (const OoFactorInfo& f : factors) {
    std::vector<double> levels;
    if (f.IsCategoric())
      for (double v : f.GetLevelValues()) levels.push_back(v);
    // Added for noncategoric factors too, so that list i belongs to factor i.
    lists.push_back(std::move(levels));
  }
  return lists;
}

// The combinations of categoric levels the center points are placed at: at
// most the walk limit, as AddCenterPoints walks them.
std::int64_t CategoricCombinations(const std::vector<OoFactorInfo>& factors) {
  std::int64_t m = 1;
  // Capping after each factor keeps the product from growing with the number of factors. Two and
  // three levels give 6; without categoric factors the result is 1, and a factor without levels
  // counts as one.
  for (const OoFactorInfo& f : factors)
    if (f.IsCategoric()) m = std::min<std::int64_t>(m * std::max(f.GetLevelCount(), 1), kCombinationWalkLimit + 1);
  return std::min<std::int64_t>(m, kCombinationWalkLimit);
}

// Moves the new runs (from firstRun on) into a scratch block, randomizes
// that block and moves them back.
void RandomizeNewRuns(OoDesignBuilder& builder, OoDesign& design, int firstRun, int block, bool existingBlock) {
  // A block made for this build holds nothing but new runs and can be shuffled as a whole. In an
  // existing block that would reorder the old runs as well, hence the detour through a scratch
  // block.
  if (!existingBlock) {
    builder.RandomizeRuns(block);
    return;
  }
  const int scratch = builder.AddBlock();
  for (int run = firstRun; run < design.GetRunCount(); ++run) builder.SetRunBlock(run, scratch);
  builder.RandomizeRuns(scratch);
  for (int run = firstRun; run < design.GetRunCount(); ++run) builder.SetRunBlock(run, block);
  // Only after the runs have moved back, so the block is empty when it goes. Being the last one,
  // its removal does not renumber the others.
  builder.RemoveBlock(scratch);
}

void SetDisplayCodings(int studyType) {
  // A combined study passes both tests and resets both codings.
  if (studyType != kStudyMixture) SetProcessDisplayCoding(0);
  if (studyType == kStudyMixture || studyType == kStudyCombined) SetMixtureDisplayCoding(0);
}

}  // namespace

// Appends the work rows from firstRow on to the design's runs. With 12 work rows and firstRow 8,
// four runs are inserted at the end and filled from positions 8 to 11 of the sorted order.
void WriteNewRuns(OoDesignBuilder& builder, const OoWorkMatrix& work, OoDesign& design, int firstRow) {
  const int rows = work.GetRowCount();
  if (rows <= firstRow) return;
  const int first = design.GetRunCount();
  builder.InsertRuns(first, rows - firstRow);
  const OoIndex order = work.SortedRowOrder(firstRow);
  const int factorCount = design.GetFactorCount(true);
  for (int j = 0; j < rows - firstRow; ++j) {
    const int row = order[static_cast<std::size_t>(firstRow + j)];
    const int run = first + j;
    builder.SetRunBlock(run, work.GetBlockOfRow(row));
    const OoFloatArray& point = work.GetPoint(row);
    for (int i = 0; i < factorCount; ++i) {
      double v = design.GetFactor(i)->IsHeldConstant() ? 0.0 : point[static_cast<std::size_t>(i)];
      if (std::fabs(v) < kZeroValue) v = 0.0;
      builder.SetFactorValue(i, run, v);
    }
    const std::uint64_t group = work.GetGroupOfRow(row);
    // The marker for "no group" is tested on the 64-bit value, before the cast to int could alter
    // it.
    builder.SetRunGroup(run, group == OoWorkMatrix::kNoGroup ? kNoGroupIndex : static_cast<int>(group));
    builder.SetBuildPointType(run, work.GetBuildPointType(row));
  }
}

void WarnWhenAugmentedModelAliased(const OoDesign& design, const AlgCandidateData& set) {
  const OoUserModel& model = *set.GetModel();
  OoDesign scratch;
  // The groups are set on a copy, so the rank is taken with the candidate set's mixture groups
  // while the design keeps its own.
  scratch.Assign(design);
  scratch.SetMixtureGroups(set.mixtureGroups);
  std::int64_t blockColumns = 0;
  std::int64_t columns = 0;
  const std::int64_t rank = DesignModelRank(scratch, model, blockColumns, &columns);
  // Block columns are taken off both sides, leaving the model terms alone. With 12 columns, 2 of
  // them for blocks, and rank 11, 9 of 10 terms can be estimated and the user is warned; the runs
  // stay.
  if (rank - blockColumns >= columns - blockColumns) return;
  const std::string description =
      design.GetAnalysisTraits() != nullptr ? model.GetDescription(*design.GetAnalysisTraits()) : std::string();
  QueueMessage(kMsgAugmentedModelAliased, DesignTypeName(design.designType), description,
               static_cast<int>(rank - blockColumns), static_cast<int>(columns - blockColumns));
  AskQueuedMessage(kOkButton);
}

bool RunOptimalBuild(OoDesignBuilder& builder, OoDesign& design, AlgCandidateData& set, int studyType) {
  builder.SetDesign(&design);
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunOrder(run, run);
  // Read before the build alters the traits; decides near the end whether the design moves to the
  // response surface study.
  const bool factorialTraits = design.GetAnalysisTraits() != nullptr && design.GetAnalysisTraits()->IsFactorial();

  // The block for new runs; a "new block" choice adds one.
  const int blocksBefore = design.GetBlockCount();
  // Indices from the block count on ask for a new block: with 2 blocks, index 2 adds one, and
  // AddBlock answers its index. blockAdded makes each way out that wrote no runs remove it again.
  int block = set.blockIndex;
  bool blockAdded = false;
  if (block >= blocksBefore) {
    block = builder.AddBlock();
    blockAdded = true;
  }

  // A failed or cancelled build leaves the design's reference point too.
  OoFloatArray referenceBefore;
  design.GetReferencePoint(referenceBefore, true);
  bool written = false;
  int runsBefore = design.GetRunCount();
  const int designTypeBefore = design.designType;
  // One display with Cancel for the whole build, from the candidates to the
  // runs written: a cancel anywhere leaves the design as it was.
  OoTaskProgressUI progress(true);
  progress.SetValue(0.0);  // the display's half second counts from here
  const auto stopWhenCancelled = [&progress] {
    if (progress.IsCancelled()) throw CancelException(kCancelledBuildText);
  };
  try {
    const OoUserModel& model = *set.GetModel();
    OoCandidateCounts& counts = *set.GetCounts();
    design.PrepareAnalysis(-1);
    // Runs before the search, so a model the levels cannot support fails early.
    CheckFactorLevels(design, model);

    const std::vector<OoFactorInfo> factors = FactorCopies(design, studyType);
    const WorkBuffers tracker(LevelLists(factors), counts.balanceTolerance);
    const OoModelSpace space(factors);
    const bool augmenting = design.GetRunCount() > 0;
    // A new design is searched as one block and divided afterwards; an augmented one keeps its
    // existing blocks.
    const int blockCount = augmenting ? std::max(design.GetBlockCount(), 1) : 1;
    const std::shared_ptr<OoWorkMatrix> work =
        MakeWorkMatrix(model, space, blockCount, static_cast<std::uint64_t>(design.GetRunCount()), tracker);
    work->LoadDesign(design);
    work->SetDefaultBlock(block);
    // Taken after loading and before anything is added: rows below this index are old, rows from
    // it on are new.
    const int existing = work->GetRowCount();
    const bool hard = design.HasHardToChangeFactors();

    if (hard && counts.centerGroups > 0 && counts.centerPoints > 0) {
      // Each combination of categoric levels gets its own centre points: 6 combinations with 2
      // centre groups and 4 centre points make 12 groups and 24 points. These sizes serve
      // AddCenterPoints only and are replaced by those of the model points before the search.
      const std::int64_t m = CategoricCombinations(factors);
      work->SetGroups(static_cast<int>(m * counts.centerGroups), static_cast<int>(m * counts.centerPoints));
    }
    // Has to come before the centroid is read and the centre points are placed, as both draw on
    // the computed set.
    ComputeCandidatePoints(set, true, false);
    const OoFloatArray centre = set.GetCentroid();
    builder.SetReferencePoint(centre);
    AddCenterPoints(*work, set);
    if (hard)
      work->SetGroups(static_cast<int>(counts.requiredGroups + counts.extraGroups),
                      static_cast<int>(counts.requiredModelPoints + counts.modelPoints));

    const std::shared_ptr<OoCandidateWorkMatrix> candidates = MakeCandidateWorkMatrix(model, space, blockCount);
    const bool pointExchange = counts.pointExchangeRuns == 1;
    if (pointExchange && set.GetPointCount() > 0)
      candidates->AddCandidates(set.GetPoints().GetPoints(), block, &progress);
    // Groups are built from the candidates, so the list is filled first.
    if (hard) candidates->BuildGroups();
    candidates->SetCandidateStart(pointExchange && set.readFromFile);
    if (counts.forceCategoricBalance != 0) work->SetBalanceWeight(1.0);

    SearchOptimalDesign(design, *work, *candidates, set, space, &progress);

    if (augmenting) {
      // New rows of an augmented design all go to the chosen block, wherever the search had put
      // them.
      for (int row = existing; row < work->GetRowCount(); ++row) work->SetBlockOfRow(row, block);
    } else {
      BlockOptimalDesign(design, work, set, progress);
    }
    AddLeverageReplicates(design, *work, set, augmenting ? block : -1, &progress);
    // The last look at this display. Up to here nothing has been written to the runs, so a cancel
    // needs no runs removed.
    stopWhenCancelled();
    BalanceCategoricLevels(design, *work, existing, set);

    const int newRows = work->GetRowCount() - existing;
    const std::int64_t requested = counts.requiredModelPoints + counts.modelPoints;
    // With hard-to-change factors a short result is not written at all: 13 new rows against 10
    // required and 5 further model points give the message and a false answer. Without such
    // factors fewer rows are accepted.
    if (newRows > 0 && hard && newRows < requested) {
      QueueMessage(kMsgTooFewRunsFound, std::to_string(newRows), std::to_string(requested));
      AskQueuedMessage(kOkButton);
    } else if (newRows > 0) {
      const int firstRun = design.GetRunCount();
      // Together with written, tells the cancel handler which runs to take out.
      runsBefore = firstRun;
      WriteNewRuns(builder, *work, design, existing);
      written = true;
      if (augmenting) {
        // Needs the new runs in the design, because the rank is that of old and new runs together.
        WarnWhenAugmentedModelAliased(design, set);
        RandomizeNewRuns(builder, design, firstRun, block, block < blocksBefore);
      }

      if (factorialTraits && studyType == kStudyResponseSurface)
        builder.SetStudyType(kStudyResponseSurface, design.randomizationKind);
      // A factorial study with numeric factors keeps its design type.
      if (!(studyType == kStudyFactorial && design.HasFactorOfType(kFactorNumeric)))
        builder.SetDesignType(kDesignOptimal);
      builder.SetModel(model);
      // The analysis kind of a mixture study: the candidate set's model-order
      // code, which the traits keep as their slack component.
      if (studyType == kStudyMixture || studyType == kStudyCombined) builder.SetSlackComponent(set.analysisKind);
      builder.SetReferencePoint(centre);
      // A false answer means the user stopped. Throwing sends it through the handler below, which
      // removes the runs already written.
      if (!AssignPointTypes(builder, set.GetPoints(), existing)) throw CancelException(kCancelledBuildText);
    }
  } catch (const CancelException&) {
    // Runs written before the cancel go again, with the design type they
    // brought.
    if (written) {
      // The runs go before the added block does, so no run still refers to the block when it is
      // removed.
      builder.RemoveRuns(runsBefore, design.GetRunCount() - runsBefore);
      builder.SetDesignType(designTypeBefore);
    }
    builder.SetReferencePoint(referenceBefore);
    if (blockAdded) builder.RemoveBlock(block);
    // Rethrown unchanged, so the caller can tell a cancel from a failure.
    throw;
  } catch (const std::exception& e) {
    builder.SetReferencePoint(referenceBefore);
    if (blockAdded) builder.RemoveBlock(block);
    // Callers get a runtime_error carrying the text; the original exception type is not kept.
    throw std::runtime_error(e.what());
  }
  // Covers the ways out without an exception: no new rows, or too few for the groups.
  if (!written && blockAdded) builder.RemoveBlock(block);
  SetDisplayCodings(studyType);
  return written;
}

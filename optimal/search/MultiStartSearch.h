#pragma once
// The multi-start optimal search: many independent trials, each from its own
// random initial design improved by an exchanger under a criterion, run as
// tasks on a ThreadPool; the best design wins.
//
// Trials come in TrialGroup records: one initial-design method, one exchanger
// and one criterion (prototypes, cloned per trial) and a number of trials,
// with the group's best design so far, guarded by the group's own lock while
// trials run.
//
// A trial of many restarts runs as a few independent pieces (TrialPieceCount,
// the same count whatever the number of workers), each a task. Task i of the
// search (counting over the pieces, trials and groups in order) seeds its
// thread's generator with base seed + i, the base seed drawn once per search
// from the calling thread's generator, so a search repeats from that seed
// whatever thread runs which task. The progress counts trials.
#include "optimal/search/OoOptimalExchanger.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class OoBootstrap;
class OoOptimalityCriterion;
class OoTaskProgress;
class OoWorkMatrix;

// The texts of a search that produced no design.
inline constexpr char kSearchMemoryFailureText[] =
    "A design of the specified size cannot be computed due to memory limitations. Reduce the size of the model or the "
    "number of runs requested.";
inline constexpr char kSearchFailureText[] =
    "The optimal build algorithm was unable to generate a design. Click the Help button for more information and for "
    "suggested solutions.";
// Said when a cancel stopped the trials and the best design so far is kept.
inline constexpr char kSearchStoppedText[] =
    "The design search was cancelled before it finished. The design built is the best one found so far.";

struct TrialGroup {
  // No prototypes; the trial count from the math preference OptimalRandBoot.
  TrialGroup();
  // A trial count of 0 means the math preference OptimalRandBoot.
  TrialGroup(std::shared_ptr<OoBootstrap> bootstrap, std::shared_ptr<OoOptimalExchanger> exchanger,
             std::shared_ptr<OoOptimalityCriterion> criterion, int trialCount = 0);
  // Shares the prototypes and the best design, with a clone of the criterion
  // of its own; the copy has no lock.
  TrialGroup(const TrialGroup& other);
  TrialGroup(TrialGroup&& other) noexcept;
  TrialGroup& operator=(TrialGroup&& other) noexcept;
  ~TrialGroup();

  void Swap(TrialGroup& other) noexcept;

  std::atomic<int> memoryFailure{0};
  int trialCount = 0;
  std::shared_ptr<OoBootstrap> bootstrap;
  std::shared_ptr<OoOptimalExchanger> exchanger;
  std::shared_ptr<OoOptimalityCriterion> criterion;
  std::unique_ptr<std::mutex> lock;
  std::shared_ptr<OoWorkMatrix> bestDesign;
  // The value recorded with the best design; kLargestCriterionValue: none.
  double bestValue = kLargestCriterionValue;
  double bestBalanceFactor = kLargestCriterionValue;
  // The task index of the best design; -1 none. Of designs that compare as
  // equal the lowest index wins, so the result does not depend on the order
  // in which the pool's threads finish.
  int bestTrial = -1;
};

// Runs every group's trials and returns the index of the group whose best
// design has the largest value of the comparison criterion (a fresh
// evaluation; the lower index on ties). runCount is the number of rows each
// trial adds to the template's fixed rows. Shows progress with a cancel
// button; a cancel there keeps the designs found so far and says so
// (kSearchStoppedText as a message). Given a progress, it reports on that
// one instead, and when that asks to stop the trials stop (inside a pass
// over a large candidate set too, OoCandidatePassCancel) and
// CancelException (kCancelledBuildText) leaves with no design taken. The
// cancel flag is clear on every way out. std::runtime_error with
// kSearchMemoryFailureText or kSearchFailureText when no group has a design.
int MultiStartSearch(std::vector<TrialGroup>& groups, const OoWorkMatrix& templateMatrix, int runCount,
                     OoOptimalityCriterion& criterion, OoTaskProgress* progress = nullptr);

// One trial of a search, or one of its pieces, on the calling thread, seeded
// with baseSeed + taskIndex: skipped when a cancel is requested; a memory failure marks the
// group; a trial stopped by CancelException, a failed trial ("Optimal try failed!" in the log) or one whose
// design is not fixed rows + runCount rows is dropped; otherwise the design
// replaces the group's best when it is better by more than 3e-12, or as good
// and better balanced, or as good, as well balanced and of a lower task
// index. A group's first design is kept whatever its value, until a valid one
// or (both invalid) one of a lower task index comes.
void RunTrialTask(std::uint32_t baseSeed, int taskIndex, TrialGroup& group, const OoWorkMatrix& templateMatrix,
                  int runCount, bool balanceCycle, int pieces = 1);

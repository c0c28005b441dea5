#include "optimal/search/MultiStartSearch.h"

#include "foundation/io/LogFile.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/ThreadPool.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoCandidatePassCancel.h"
#include "optimal/criteria/OoOptimalityCriterion.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

int TrialCountOrDefault(int trialCount) {
  return trialCount != 0 ? trialCount : GetMathPrefs().GetInt(OoMathPrefs::kOptimalRandBoot);
}

// How often the calling thread looks at the pending count (at once when the
// last trial ends).
constexpr std::chrono::milliseconds kPollInterval(10);

// Clears the cancel flag when the search is left, whichever way.
struct CancelFlagClearer {
  CancelFlagClearer() { SetCancelRequested(false); }
  ~CancelFlagClearer() { SetCancelRequested(false); }
  CancelFlagClearer(const CancelFlagClearer&) = delete;
  CancelFlagClearer& operator=(const CancelFlagClearer&) = delete;
};

std::string ProgressText(int finished, int total) {
  return str(boost::format("Searching for optimal design.\n%1% of %2% trial designs completed.") % finished % total);
}

// The tasks and the trials they make up.
struct TaskCount {
  int tasks = 0;
  int trials = 0;
};

// Queues one task per piece of each trial of every group (TrialPieceCount),
// numbering them on over the trials and groups.
// With watchCancel the trials also look at the cancel inside the criteria's
// passes over a large candidate set (OoCandidatePassCancel). A task that
// fails stops the others (through the cancel flag) and leaves its error in
// its future.
TaskCount EnqueueTrials(ThreadPool& pool, std::vector<TrialGroup>& groups, const OoWorkMatrix& templateMatrix,
                        int runCount, bool balanceCycle, bool watchCancel, std::vector<std::future<void>>& futures) {
  const std::uint32_t baseSeed = RandomInt();
  TaskCount count;
  int& index = count.tasks;
  for (TrialGroup& group : groups) {
    group.lock = std::make_unique<std::mutex>();
    group.memoryFailure = 0;
    const int pieces = group.exchanger && group.criterion
                           ? TrialPieceCount(*group.exchanger, group.criterion->GetKind(), templateMatrix.HasGroups(),
                                             runCount, templateMatrix.GetModelRowLength())
                           : 1;
    count.trials += std::max(group.trialCount, 0);
    for (int t = 0; t < group.trialCount * pieces; ++t, ++index) {
      futures.push_back(
          pool.Enqueue([baseSeed, index, &group, &templateMatrix, runCount, balanceCycle, pieces, watchCancel] {
            std::optional<OoCandidatePassCancel::Watch> watch;
            if (watchCancel) watch.emplace();
            try {
              RunTrialTask(baseSeed, index, group, templateMatrix, runCount, balanceCycle, pieces);
            } catch (...) {
              SetCancelRequested(true);
              throw;
            }
          }));
    }
  }
  return count;
}

// Shows the finished count (in trials, whose pieces are tasks) until every
// task has finished, on the given progress or a display of its own, and
// turns a cancel of it into the cancel flag. True when the given progress
// asked to stop.
bool WatchTrials(ThreadPool& pool, TaskCount count, OoTaskProgress* given) {
  const int total = count.trials;
  std::optional<OoTaskProgressUI> own;
  OoTaskProgress& progress = given != nullptr ? *given : own.emplace(0.0, static_cast<double>(total), true);
  progress.SetRange(0.0, static_cast<double>(total));
  progress.SetText(ProgressText(0, total));
  int lastPending = -1;
  bool stopped = false;
  for (;;) {
    const int pending = pool.GetPending();
    bool going = true;
    if (pending != lastPending) {
      lastPending = pending;
      const auto done = static_cast<int>(static_cast<std::int64_t>(count.tasks - pending) * total /
                                         std::max<std::int64_t>(count.tasks, 1));
      progress.SetText(ProgressText(done, total));
      going = progress.SetValue(static_cast<double>(done));
    }
    going = progress.Refresh() && going;
    if (!going || progress.IsCancelled()) {
      if (given != nullptr) stopped = true;
      if (!IsCancelRequested()) SetCancelRequested(true);
    }
    if (pending <= 0) return stopped;
    pool.WaitUntilIdle(kPollInterval);
  }
}

// The group whose best design the criterion values highest, -1 when none.
// Values within the tolerance are ties (equal designs found in another row
// order differ by rounding), and ties keep the lower index.
int ChooseBestGroup(std::vector<TrialGroup>& groups, OoOptimalityCriterion& criterion) {
  int chosen = -1;
  double best = kInvalidCriterionValue;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!groups[g].bestDesign) continue;
    const double value = criterion.Evaluate(*groups[g].bestDesign, true);
    if (IsInvalid(value)) continue;
    if (chosen < 0 || value > best + kCriterionTolerance) {
      best = value;
      chosen = static_cast<int>(g);
    }
  }
  return chosen;
}

// The first error left in the tasks' futures, in task order; the pool has
// ended, so every future is ready.
std::exception_ptr FirstTaskError(std::vector<std::future<void>>& futures) {
  std::exception_ptr first;
  for (std::future<void>& future : futures) {
    try {
      future.get();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  return first;
}

bool AnyMemoryFailure(const std::vector<TrialGroup>& groups) {
  for (const TrialGroup& group : groups)
    if (group.memoryFailure != 0) return true;
  return false;
}

// Whether a trial's design takes the group's best place. The order is that of
// the value (to within the tolerance), then the balance, then the lower task
// index, so that the best does not depend on which trial finished first. The
// group's first design is kept whatever its value, so that a group whose
// trials all give invalid values still has one; a valid one replaces it.
bool ReplacesBest(const TrialGroup& group, double value, double balanceFactor, int taskIndex) {
  if (!group.bestDesign) return true;
  const bool lowerIndex = group.bestTrial < 0 || taskIndex < group.bestTrial;
  const bool bestInvalid = IsInvalid(group.bestValue);
  if (IsInvalid(value)) return bestInvalid && lowerIndex;
  if (bestInvalid) return true;
  const double diff = value - group.bestValue;
  if (diff > kCriterionTolerance) return true;
  if (diff < -kCriterionTolerance) return false;
  if (balanceFactor != group.bestBalanceFactor) return balanceFactor < group.bestBalanceFactor;
  return lowerIndex;
}

}  // namespace

// ---------------------------------------------------------------- trial groups

TrialGroup::TrialGroup() : trialCount(TrialCountOrDefault(0)) {}

TrialGroup::TrialGroup(std::shared_ptr<OoBootstrap> bootstrap_, std::shared_ptr<OoOptimalExchanger> exchanger_,
                       std::shared_ptr<OoOptimalityCriterion> criterion_, int trialCount_)
    : trialCount(TrialCountOrDefault(trialCount_)),
      bootstrap(std::move(bootstrap_)),
      exchanger(std::move(exchanger_)),
      criterion(std::move(criterion_)) {}

TrialGroup::TrialGroup(const TrialGroup& other)
    : memoryFailure(other.memoryFailure.load()),
      trialCount(other.trialCount),
      bootstrap(other.bootstrap),
      exchanger(other.exchanger),
      criterion(other.criterion ? std::shared_ptr<OoOptimalityCriterion>(other.criterion->Clone()) : nullptr),
      bestDesign(other.bestDesign),
      bestValue(other.bestValue),
      bestBalanceFactor(other.bestBalanceFactor),
      bestTrial(other.bestTrial) {}

TrialGroup::TrialGroup(TrialGroup&& other) noexcept { Swap(other); }

TrialGroup& TrialGroup::operator=(TrialGroup&& other) noexcept {
  Swap(other);
  return *this;
}

TrialGroup::~TrialGroup() = default;

void TrialGroup::Swap(TrialGroup& other) noexcept {
  const int failure = memoryFailure.load();
  memoryFailure = other.memoryFailure.load();
  other.memoryFailure = failure;
  std::swap(trialCount, other.trialCount);
  bootstrap.swap(other.bootstrap);
  exchanger.swap(other.exchanger);
  criterion.swap(other.criterion);
  lock.swap(other.lock);
  bestDesign.swap(other.bestDesign);
  std::swap(bestValue, other.bestValue);
  std::swap(bestBalanceFactor, other.bestBalanceFactor);
  std::swap(bestTrial, other.bestTrial);
}

// ---------------------------------------------------------------- the search

void RunTrialTask(std::uint32_t baseSeed, int taskIndex, TrialGroup& group, const OoWorkMatrix& templateMatrix,
                  int runCount, bool balanceCycle, int pieces) {
  if (IsCancelRequested()) return;
  SeedThreadRng(baseSeed + static_cast<std::uint32_t>(taskIndex));
  const std::shared_ptr<OoOptimalityCriterion> criterion = group.criterion;
  const std::shared_ptr<OoOptimalExchanger> exchanger = group.exchanger;
  const std::shared_ptr<OoBootstrap> bootstrap = group.bootstrap;

  std::pair<double, std::shared_ptr<OoWorkMatrix>> trial;
  try {
    trial = RunTrial(templateMatrix, *bootstrap, *exchanger, *criterion, runCount, balanceCycle, pieces);
  } catch (const std::bad_alloc&) {
    group.memoryFailure = 1;
    return;
  } catch (const CancelException&) {
    // Stopped inside a pass over the candidates: no design.
    return;
  }
  const auto& [value, design] = trial;
  // A design cut short (candidates ran out, or a cancel while it was being
  // filled) has not the runs asked for: it is no result.
  if (!design || design->GetRowCount() != templateMatrix.GetFixedRowCount() + runCount) {
    WriteLog("Optimal try failed!", 4);
    return;
  }

  const double balanceFactor = design->GetBalanceTracker().GetBalanceFactor();
  std::lock_guard guard(*group.lock);
  if (ReplacesBest(group, value, balanceFactor, taskIndex)) {
    group.bestDesign = design;
    group.bestValue = value;
    group.bestBalanceFactor = balanceFactor;
    group.bestTrial = taskIndex;
  }
}

int MultiStartSearch(std::vector<TrialGroup>& groups, const OoWorkMatrix& templateMatrix, int runCount,
                     OoOptimalityCriterion& criterion, OoTaskProgress* progress) {
  const double weight = templateMatrix.GetBalanceWeight();
  const bool balanceCycle = weight > 0.0 && weight < 1.0;
  const CancelFlagClearer clearer;
  // Every trial copies the template: its model rows are made current first,
  // so that the copies only read it.
  templateMatrix.GetModelMatrix();
  bool stoppedByCaller = false;
  std::vector<std::future<void>> futures;
  {
    ThreadPool pool(GetMathPrefs().GetThreadCount());
    try {
      stoppedByCaller = WatchTrials(
          pool, EnqueueTrials(pool, groups, templateMatrix, runCount, balanceCycle, progress != nullptr, futures),
          progress);
    } catch (...) {
      // The tasks still queued return at once; the pool then ends.
      SetCancelRequested(true);
      throw;
    }
  }
  // The caller's progress asked to stop: no design is taken.
  if (stoppedByCaller) throw CancelException(kCancelledBuildText);
  // A trial that failed fails the search: its error, not a design found by
  // the trials it stopped.
  if (const std::exception_ptr error = FirstTaskError(futures)) std::rethrow_exception(error);
  const bool stopped = IsCancelRequested();
  const int chosen = ChooseBestGroup(groups, criterion);
  if (chosen >= 0) {
    if (stopped) {
      QueueMessage(kMsgPlainText, kSearchStoppedText);
      ShowQueuedMessageOver(nullptr, -1, std::string(), {});
    }
    return chosen;
  }
  throw std::runtime_error(AnyMemoryFailure(groups) ? kSearchMemoryFailureText : kSearchFailureText);
}

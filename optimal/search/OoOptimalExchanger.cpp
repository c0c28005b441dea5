#include "optimal/search/OoOptimalExchanger.h"

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/ThreadRng.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

// The size (free rows x model columns^2) up to which a trial runs all its
// restarts: the 56 runs of a quadratic in 6 factors (28 columns).
constexpr double kRestartFullSize = 50000.0;

// Restarts without a gain after which a trial of an exchanger that starts
// fresh chains begins a new one (kStagnantRestarts, or as many as the free
// runs beyond the model's columns where those are more: spare runs give a
// design room to move along equal values, which takes longer to gain), and what
// the new chain's initial design and search count against the restarts.
constexpr int kStagnantRestarts = 10;
constexpr int kFreshStartCost = 8;

// The balance weight of the next step of a balance cycle.
double NextBalanceWeight(double weight) {
  if (weight == 0.0) return 0.5;
  if (weight == 0.5) return 1.0;
  return 0.0;
}

// The restarts of a trial: each perturbs the design of the current chain
// and runs the search again; a result that is not worse becomes the design
// to perturb next (so that the search moves along designs of equal value),
// a worse one goes back to it. A chain that has gone its stagnant limit of
// restarts without a gain (see kStagnantRestarts) has settled into its local optimum, which small
// moves seldom leave: the trial then begins a new chain from a fresh
// initial design (startAfresh), counted as kFreshStartCost restarts, and
// keeps the best design of all its chains.
// Their number falls with the square of the design's size beyond
// kRestartFullSize (free rows x model columns^2), so that large searches keep
// their time.
void RestartFromBest(OoOptimalExchanger& search, const std::shared_ptr<OoWorkMatrix>& design,
                     const std::shared_ptr<OoOptimalityCriterion>& judge, bool raw, int pieces,
                     const std::function<bool()>& startAfresh) {
  const int free = design->GetRowCount() - design->GetFixedRowCount();
  const int all = TrialRestartCount(search, judge->GetKind(), design->HasGroups(), free, design->GetModelRowLength());
  if (all <= 0) return;
  // A piece's own initial design stands for one of the fresh chains the
  // whole trial would have begun.
  const int restarts = pieces <= 1 ? all : std::max(1, (all - (pieces - 1) * kFreshStartCost) / pieces);
  const double columns = static_cast<double>(design->GetModelRowLength());
  const int most = std::min(free, std::max(2, static_cast<int>(search.GetRestartShare() * free)));
  const int stagnantLimit =
      search.StartsFreshChains() ? std::max(kStagnantRestarts, free - static_cast<int>(columns)) : 0;
  double best = EvaluateScaled(*design, *judge, raw, true);
  if (IsInvalid(best)) return;
  const auto tolerance = [](double value) { return kCriterionTolerance * std::max(1.0, std::fabs(value)); };
  // Puts a kept design back as the one the search works on.
  const auto restore = [&](const OoWorkMatrix& from) {
    *design = from;
    design->SetCriterion(judge);
    judge->Evaluate(*design, true);
  };
  // The trial's best design so far and the current chain's.
  OoWorkMatrix kept(*design);
  kept.SetCriterion(nullptr);
  OoWorkMatrix chainKept(kept);
  double chain = best;
  int stagnant = 0;
  // The restarts' searches skip the finishing step of every Run; the design
  // they end with takes it once.
  search.SetFinishEveryRun(false);
  bool moved = false;
  for (int r = 0; r < restarts; ++r) {
    if (IsCancelRequested()) break;
    if (stagnantLimit > 0 && stagnant >= stagnantLimit && r + kFreshStartCost < restarts) {
      r += kFreshStartCost - 1;
      stagnant = 0;
      const bool started = startAfresh();
      const double value = started ? EvaluateScaled(*design, *judge, raw, true) : kInvalidCriterionValue;
      if (IsInvalid(value)) {
        // No fresh design: the chain goes on from where it was.
        restore(chainKept);
        continue;
      }
      chain = value;
      chainKept = *design;
      chainKept.SetCriterion(nullptr);
      if (value - best > tolerance(best)) {
        best = value;
        kept = chainKept;
        moved = true;
      }
      continue;
    }
    const int rows = most <= 2 ? most : 2 + RandomIndex(most - 1);
    if (!search.Perturb(*design, rows)) break;
    search.Run(design, judge);
    const double value = EvaluateScaled(*design, *judge, raw, true);
    if (!IsInvalid(value) && value - chain > tolerance(chain)) {
      stagnant = 0;
    } else {
      ++stagnant;
    }
    if (!IsInvalid(value) && !(value - chain < -tolerance(chain))) {
      chain = std::max(chain, value);
      chainKept = *design;
      chainKept.SetCriterion(nullptr);
      if (!(value - best < -tolerance(best))) {
        best = std::max(best, value);
        kept = chainKept;
        moved = true;
      }
    } else {
      restore(chainKept);
    }
  }
  search.SetFinishEveryRun(true);
  // The trial ends with its best design, whichever chain found it.
  if (chain - best < -tolerance(best)) restore(kept);
  if (moved && !IsCancelRequested()) search.FinishRun(design, judge);
}

}  // namespace

int TrialRestartCount(const OoOptimalExchanger& search, int criterionKind, bool groups, int free,
                      std::uint64_t columns) {
  // D, A and I only (their exchanges value every candidate at once; the
  // distance criteria would multiply long trials), never over whole plots or
  // where no pass may run.
  if (criterionKind != kCriterionD && criterionKind != kCriterionA && criterionKind != kCriterionI) return 0;
  if (search.GetRestarts() <= 0 || groups) return 0;
  if (!search.IsLoopUnlimited() && search.GetLoopLimit() <= 0) return 0;
  if (free <= 0) return 0;
  const double c = static_cast<double>(columns);
  const double share = std::min(1.0, kRestartFullSize / (free * c * c));
  return static_cast<int>(std::max(1.0, std::floor(search.GetRestarts() * search.GetRestartBudgetShare())) * share *
                          share);
}

int TrialPieceCount(const OoOptimalExchanger& search, int criterionKind, bool groups, int free, std::uint64_t columns) {
  const int restarts = TrialRestartCount(search, criterionKind, groups, free, columns);
  return std::clamp(restarts / kLeastPieceRestarts, 1, kMostTrialPieces);
}

OoOptimalExchanger::OoOptimalExchanger()
    : m_loopUnlimited(GetMathPrefs().GetInt(OoMathPrefs::kOptimalLoopsInfinite) != 0),
      m_loopLimit(GetMathPrefs().GetInt(OoMathPrefs::kOptimalLoops)) {}

OoOptimalExchanger::~OoOptimalExchanger() = default;

double OoOptimalExchanger::Run(const std::shared_ptr<OoWorkMatrix>& work,
                               const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  double value = EvaluateScaled(*work, *criterion, false, false);
  work->SetCriterion(criterion);
  for (int pass = 0; m_loopUnlimited || pass < m_loopLimit; ++pass) {
    if (IsCancelRequested()) break;
    const double previous = value;
    value = Iterate(*work, *criterion);
    // A gain from 0 is infinite; 0 kept at 0 gives no number and stops.
    if (!((value - previous) / std::fabs(previous) > kRelativeGainToContinue)) break;
  }
  return value;
}

bool OoOptimalExchanger::Perturb(OoWorkMatrix& /*work*/, int /*rows*/) { return false; }

int OoOptimalExchanger::GetRunStepCount(int n) const { return m_loopUnlimited ? 0 : n * m_loopLimit; }

double EvaluateScaled(const OoWorkMatrix& work, OoOptimalityCriterion& criterion, bool raw, bool refresh) {
  const double value = criterion.Evaluate(work, refresh);
  if (IsInvalid(value) || raw) return value;
  return value / work.GetBalanceTracker().GetBalanceFactor();
}

std::pair<double, std::shared_ptr<OoWorkMatrix>> RunTrial(const OoWorkMatrix& templateMatrix,
                                                          const OoBootstrap& bootstrap,
                                                          const OoOptimalExchanger& exchanger,
                                                          const OoOptimalityCriterion& criterion, int runCount,
                                                          bool balanceCycle, int pieces) {
  auto design = std::make_shared<OoWorkMatrix>(templateMatrix);
  const std::unique_ptr<OoBootstrap> start = bootstrap.Clone();
  const std::unique_ptr<OoOptimalExchanger> search = exchanger.Clone();
  const std::shared_ptr<OoOptimalityCriterion> judge = criterion.Clone();
  const int fixedRows = templateMatrix.GetFixedRowCount();
  design->SetFixedRowCount(static_cast<std::uint64_t>(fixedRows));
  if (balanceCycle) design->SetBalanceWeight(NextBalanceWeight(design->GetBalanceWeight()));

  // A random initial design filled up to the run count and improved: the
  // trial's first, and the first of each later chain of its restarts (on a
  // fresh copy of the template).
  enum class Start { kMade, kNoInitialDesign, kShort };
  const double balanceWeight = design->GetBalanceWeight();
  bool first = true;
  const auto startDesign = [&]() {
    if (!first) {
      *design = templateMatrix;
      design->SetFixedRowCount(static_cast<std::uint64_t>(fixedRows));
      design->SetBalanceWeight(balanceWeight);
    }
    first = false;
    design->SetCriterion(nullptr);
    const bool started = SelectInitialPoints(*start, *design, true);
    const auto placed = static_cast<std::int64_t>(start->GetCount());
    design->SetCriterion(judge);
    if (!started) return Start::kNoInitialDesign;
    for (std::int64_t i = placed; i < runCount; ++i) search->AddPoints(*design, 1, *judge);
    if (design->GetRowCount() != fixedRows + runCount) return Start::kShort;
    search->Run(design, judge);
    return Start::kMade;
  };
  const Start made = startDesign();
  if (made == Start::kNoInitialDesign) return {kInvalidCriterionValue, nullptr};
  if (made == Start::kShort) return {kInvalidCriterionValue, design};
  RestartFromBest(*search, design, judge, balanceCycle, pieces, [&] { return startDesign() == Start::kMade; });
  return {EvaluateScaled(*design, *judge, balanceCycle, true), design};
}

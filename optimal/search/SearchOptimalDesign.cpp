/*
 * Plans and runs the search that fills a work matrix with model points and, where asked,
 * lack-of-fit points. Planning turns the counts into trial groups, each a bootstrap, an exchanger
 * and a criterion, and shares the trials among them. The winning group's design is copied into the
 * work matrix and fixed before a separate lack-of-fit search adds rows to it. Under I, the best D
 * design may get lack-of-fit points too and replace the first result. The counts finally record
 * which criterion and exchanger produced the design.
 */
#include "optimal/search/SearchOptimalDesign.h"

#include "design/object/OoDesign.h"
#include "design/object/OoDesignPointInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/RunWithProgress.h"
#include "model/space/OoModelSpace.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "optimal/candidates/AlgCandidateData.h"
#include "optimal/criteria/MakeOptimalityCriterion.h"
#include "optimal/search/MultiStartSearch.h"
#include "optimal/search/OoBootstrap.h"
#include "optimal/search/OoBootstrapPointSelector.h"
#include "optimal/search/OoCandidateWorkMatrix.h"
#include "optimal/criteria/OoDOptimality.h"
#include "optimal/search/OoOptimalCoordinateExchanger.h"
#include "optimal/search/OoOptimalPointExchanger.h"
#include "optimal/search/OoSplitPlotExchangers.h"
#include "optimal/search/OoWorkMatrix.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Every factor of type 0, discrete numeric factors counted as categoric.
bool AllCategoricWide(const OoDesign& design) {
  // A design without factors answers false here and in the strict test below, so it takes the
  // general path rather than the all-categoric one.
  const int n = design.GetFactorCount(true);
  for (int i = 0; i < n; ++i)
    if (design.GetFactor(i)->kind != kFactorCategoric) return false;
  return n > 0;
}

// Every factor categoric, discrete numeric factors counted as numeric.
bool AllCategoricStrict(const OoDesign& design) {
  const int n = design.GetFactorCount(true);
  for (int i = 0; i < n; ++i)
    if (!design.GetFactor(i)->IsCategoric()) return false;
  return n > 0;
}

double AdjustStart() { return GetMathPrefs().GetDouble(OoMathPrefs::kOptimalAdjustStart); }
double AdjustStop() { return GetMathPrefs().GetDouble(OoMathPrefs::kOptimalAdjustStop); }

std::shared_ptr<OoOptimalityCriterion> MakeCriterion(int kind, OoDesign& design, bool ignoreWholePlots,
                                                     double varianceRatio) {
  std::shared_ptr<OoOptimalityCriterion> criterion =
      MakeOptimalityCriterion(kind, design, ignoreWholePlots, varianceRatio);
  // Turning a null result into an exception lets the callers use the criterion without testing it.
  if (!criterion) throw std::runtime_error("Unknown optimality criterion.");
  return criterion;
}

// What the search works with, made once per call.
struct SearchSetup {
  // These references name the arguments of the planning call, so the setup must not outlive it.
  OoDesign& design;
  OoWorkMatrix& work;
  const OoCandidateWorkMatrix& candidates;
  OoCandidateCounts& counts;
  const OoRandomPointSampler& sampler;
  bool splitPlot;
  // The wide flag picks the bootstrap and the strict flag the coordinate exchanger. With discrete
  // numeric factors they can differ, which pairs the all-categoric bootstrap with an adjustment
  // exchanger.
  bool wide;
  bool strict;
};

// Builds the group that does not draw on the candidate matrix: its start comes from the design's
// levels or the random sampler, and its exchanger also depends on whether the work matrix has
// groups.
TrialGroup CoordinateGroup(SearchSetup& s, const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  std::shared_ptr<OoBootstrap> bootstrap;
  if (s.wide)
    bootstrap = std::make_shared<OoAllCatBootstrap>(s.design);
  else
    bootstrap = std::make_shared<OoCoordinateBootstrap>(s.sampler);
  std::shared_ptr<OoOptimalExchanger> exchanger;
  if (s.strict) {
    if (s.splitPlot)
      exchanger = std::make_shared<OoCPStarSplitExchanger>(s.design, s.sampler);
    else
      exchanger = std::make_shared<OoCPStarExchanger>(s.design);
  } else if (s.splitPlot) {
    exchanger = std::make_shared<AdjustmentSplitExchanger>(s.design, AdjustStart(), AdjustStop());
  } else {
    exchanger = std::make_shared<OoAdjustmentExchanger>(s.design, AdjustStart(), AdjustStop());
  }
  return TrialGroup(bootstrap, exchanger, criterion);
}

TrialGroup PointGroup(SearchSetup& s, const std::shared_ptr<OoOptimalityCriterion>& criterion) {
  std::shared_ptr<OoBootstrap> bootstrap;
  // A candidate start overrides the all-categoric shortcut, so the trials then begin from the
  // candidate rows.
  if (s.wide && !s.candidates.GetCandidateStart())
    bootstrap = std::make_shared<OoAllCatBootstrap>(s.design);
  else
    bootstrap = std::make_shared<OoCandidateBootstrap>(CopyCandidateWorkMatrix(s.candidates));
  std::shared_ptr<OoOptimalExchanger> exchanger;
  if (s.splitPlot)
    exchanger = std::make_shared<OoSPDExchanger>(&s.candidates);
  else
    exchanger = std::make_shared<OoDETMAXExchanger>(&s.candidates);
  return TrialGroup(bootstrap, exchanger, criterion);
}

// Rows from the fixed ones on get the type; then every row is fixed.
void MarkNewRows(OoWorkMatrix& work, int type) {
  // Fixing the rows moves the boundary this loop starts from, so the types have to be written
  // first.
  for (int row = work.GetFixedRowCount(); row < work.GetRowCount(); ++row) work.SetBuildPointType(row, type);
  work.FixAllRows();
}

// Among the D groups, the one with the largest recorded best value; -1 when
// none recorded a value.
int BestDGroup(const std::vector<TrialGroup>& groups) {
  int found = -1;
  double best = kInvalidCriterionValue;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const TrialGroup& g = groups[i];
    // Groups without a design are skipped, so an index returned from here can be used to reach
    // bestDesign without a further test.
    if (!g.criterion || g.criterion->GetKind() != kCriterionD || !g.bestDesign) continue;
    if (g.bestValue == kLargestCriterionValue) continue;
    // The strict comparison keeps the earlier group on a tie.
    if (g.bestValue > best) {
      best = g.bestValue;
      found = static_cast<int>(i);
    }
  }
  return found;
}

}  // namespace

// Dividing what is left by the groups still to serve spreads the remainder: 10 trials over 4
// groups give 2, 2, 3, 3.
void ShareTrials(std::vector<TrialGroup>& groups) {
  int total = GetMathPrefs().GetInt(OoMathPrefs::kOptimalRandBoot);
  const int n = static_cast<int>(groups.size());
  for (int i = 0; i < n; ++i) {
    // Each group served gets at least one trial, even when the preference is smaller than the
    // number of groups.
    const int share = std::max(total / (n - i), 1);
    TrialGroup& group = groups[static_cast<std::size_t>(i)];
    group.trialCount = share;
    // A group's trials share the restarts of kRestartBudgetStarts trials
    // among themselves, as the same search run alone with that many starts
    // does: a group of "Best" is never weaker than its search alone.
    const double restartShare = share > kRestartBudgetStarts ? static_cast<double>(kRestartBudgetStarts) / share : 1.0;
    if (group.exchanger) group.exchanger->SetRestartBudgetShare(restartShare);
    total -= share;
    if (total < 1) {
      // Once the trials run out, the groups at the end are dropped. With 2 trials and 4 groups the
      // first two get one each and the rest go, so the order in which groups were added is their
      // priority.
      groups.resize(static_cast<std::size_t>(i) + 1);
      return;
    }
  }
}

// True when lack-of-fit points can simply be extra runs of the model search. It takes all three
// conditions: strictly categoric factors, the distance preference off and no forced balance.
bool LackOfFitInModelSearch(const OoDesign& design, const OoCandidateCounts& counts) {
  return AllCategoricStrict(design) && !GetMathPrefs().GetFlag(OoMathPrefs::kOptimalCatUsesDistLOF) &&
         counts.forceCategoricBalance == 0;
}

// The exchanger follows the kind that won the model search, in its split-plot form when there are
// hard-to-change factors. Any kind other than point exchange takes the adjustment branch. The
// criterion is distance, and the bootstrap is the empty one.
std::unique_ptr<TrialGroup> MakeLackOfFitGroup(OoDesign& design, const OoCandidateWorkMatrix& candidates,
                                               int exchangerKind) {
  const bool hard = design.HasHardToChangeFactors();
  std::shared_ptr<OoOptimalExchanger> exchanger;
  if (exchangerKind == kExchangerPoint) {
    if (hard)
      exchanger = std::make_shared<OoSPDExchanger>(&candidates);
    else
      exchanger = std::make_shared<OoDETMAXExchanger>(&candidates);
  } else if (hard) {
    exchanger = std::make_shared<AdjustmentSplitExchanger>(design, AdjustStart(), AdjustStop());
  } else {
    exchanger = std::make_shared<OoAdjustmentExchanger>(design, AdjustStart(), AdjustStop());
  }
  const std::shared_ptr<OoOptimalityCriterion> criterion =
      MakeCriterion(kCriterionDistance, design, true, kLargestCriterionValue);
  return std::make_unique<TrialGroup>(std::make_shared<OoEmptyBootstrap>(), exchanger, criterion);
}

void SearchLackOfFitPoints(TrialGroup& group, const OoWorkMatrix& work, int count,
                           const OoOptimalityCriterion& /*criterion*/) {
  RunWithProgress(kLackOfFitSearchCaption, true, false, [&group, &work, count](bool) {
    auto [value, design] = RunTrial(work, *group.bootstrap, *group.exchanger, *group.criterion, count, false);
    // A failed trial leaves the group untouched. Callers must test bestDesign, which is how they
    // learn whether points were found.
    if (value == kInvalidCriterionValue || !design) return;
    group.bestDesign = design;
    group.bestValue = value;
    group.bestBalanceFactor = design->GetBalanceTracker().GetBalanceFactor();
  });
}

// Only decides how to search and starts no trial, but it may already enlarge the group capacity of
// the work matrix. The candidate matrix must outlive the returned plan.
OoSearchPlan PlanOptimalSearch(OoDesign& design, OoWorkMatrix& work, const OoCandidateWorkMatrix& candidates,
                               AlgCandidateData& set, const OoModelSpace& space) {
  OoCandidateCounts& counts = *set.GetCounts();
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  OoSearchPlan plan;
  // The sampler is held by pointer in the plan because groups are built on a reference to it; its
  // address stays the same when the plan is moved.
  plan.sampler = std::make_unique<OoRandomPointSampler>(space, design.GetCheckConstraints(), reference);
  SearchSetup s{design,
                work,
                candidates,
                counts,
                *plan.sampler,
                work.HasGroups(),
                AllCategoricWide(design),
                AllCategoricStrict(design)};

  // Lack-of-fit points with the model points, or by a search of their own.
  plan.lackOfFitPoints = counts.lackOfFitPoints > 0 ? counts.lackOfFitPoints : 0;
  plan.modelRuns = static_cast<int>(counts.requiredModelPoints + counts.modelPoints);
  // With 6 required, 4 model and 5 lack-of-fit points, a separate search leaves 10 model runs,
  // while a joint one makes 15.
  plan.separateLackOfFit = !(LackOfFitInModelSearch(design, counts) || plan.lackOfFitPoints == 0);
  if (!plan.separateLackOfFit) {
    plan.modelRuns += plan.lackOfFitPoints;
    // The joint search places the lack-of-fit points together with the model points, so the groups
    // need the extra room before it starts.
    if (s.splitPlot && plan.lackOfFitPoints > 0)
      work.AddGroupCapacity(work.GroupsUsedByFixedRows(), plan.lackOfFitPoints);
  }

  plan.criterion = MakeCriterion(counts.optimalityCriterion, design, false, counts.varianceRatio);
  std::vector<TrialGroup>& groups = plan.groups;
  // Both flags may be set, in which case coordinate and point exchange compete as separate groups
  // under the same criterion object.
  if (counts.coordinateExchangeRuns == 1) groups.push_back(CoordinateGroup(s, plan.criterion));
  if (counts.pointExchangeRuns == 1) groups.push_back(PointGroup(s, plan.criterion));
  if (groups.empty()) throw std::runtime_error(kSearchFailureText);
  // Under I with a separate lack-of-fit search, D groups search beside the I
  // groups and offer the alternative start of the lack-of-fit search.
  if (plan.criterion->GetKind() == kCriterionI && plan.separateLackOfFit) {
    // The size is taken before the loop because the loop appends to the same vector; reading it
    // afresh would go on copying the copies.
    const std::size_t n = groups.size();
    for (std::size_t i = 0; i < n; ++i) {
      TrialGroup copy(groups[i]);
      copy.criterion = std::make_shared<OoDOptimality>();
      // An exchanger of its own: the group's restart share is its own.
      copy.exchanger = groups[i].exchanger->Clone();
      groups.push_back(std::move(copy));
    }
  }
  // Runs after all groups are in place, since the shares depend on their number. The D copies
  // stand last, so they are the first to go when trials are scarce.
  ShareTrials(groups);
  return plan;
}

void SearchOptimalDesign(OoDesign& design, OoWorkMatrix& work, const OoCandidateWorkMatrix& candidates,
                         AlgCandidateData& set, const OoModelSpace& space, OoTaskProgress* progress) {
  OoCandidateCounts& counts = *set.GetCounts();
  const bool splitPlot = work.HasGroups();
  OoSearchPlan plan = PlanOptimalSearch(design, work, candidates, set, space);
  std::vector<TrialGroup>& groups = plan.groups;
  const std::shared_ptr<OoOptimalityCriterion>& criterion = plan.criterion;
  const int lackOfFit = plan.lackOfFitPoints;
  // With the caller's progress a cancel of a lack-of-fit search ends the
  // step as one of the model search does.
  const auto stopWhenCancelled = [progress] {
    // Without a progress the request stays set and the function goes on; the flag read further
    // down then skips the alternative search.
    if (progress == nullptr || !IsCancelRequested()) return;
    // The request is cleared before the throw, so the exception alone carries the cancel onward.
    SetCancelRequested(false);
    throw CancelException(kCancelledBuildText);
  };

  int winner = MultiStartSearch(groups, work, plan.modelRuns, *criterion, progress);
  work.CopyFrom(*groups[static_cast<std::size_t>(winner)].bestDesign, true);
  // Must come before the lack-of-fit search, which adds to fixed rows; it also keeps the two kinds
  // of points apart by type.
  MarkNewRows(work, kBuildPointModel);
  counts.criterionUsed = criterion->GetKind();

  if (plan.separateLackOfFit) {
    const int firstExchangerKind = groups[static_cast<std::size_t>(winner)].exchanger->GetKind();
    std::unique_ptr<TrialGroup> lackOfFitGroup = MakeLackOfFitGroup(design, candidates, firstExchangerKind);
    std::unique_ptr<TrialGroup> alternative;
    int alternativeGroup = -1;
    if (criterion->GetKind() == kCriterionI) {
      alternativeGroup = BestDGroup(groups);
      if (alternativeGroup >= 0)
        alternative = MakeLackOfFitGroup(design, candidates,
                                         groups[static_cast<std::size_t>(alternativeGroup)].exchanger->GetKind());
    }
    // Room is made in the groups before the search, as in the joint case, but here only after the
    // model rows are fixed.
    if (splitPlot) work.AddGroupCapacity(work.GroupsUsedByFixedRows(), lackOfFit);
    SearchLackOfFitPoints(*lackOfFitGroup, work, lackOfFit, *criterion);
    stopWhenCancelled();
    const bool cancelled = IsCancelRequested();
    if (lackOfFitGroup->bestDesign) work.CopyFrom(*lackOfFitGroup->bestDesign, true);
    // No row beyond the fixed ones means that the search added nothing. The user is told, and the
    // build continues with the model points alone.
    if (work.GetRowCount() <= work.GetFixedRowCount()) {
      QueueMessage(kMsgNoLackOfFitPoints);
      AskQueuedMessage(-1);
    }
    MarkNewRows(work, kBuildPointLackOfFit);

    if (alternative && !cancelled) {
      // The best D design with lack-of-fit points of its own replaces the I
      // design when the I criterion prefers it.
      OoWorkMatrix& start = *groups[static_cast<std::size_t>(alternativeGroup)].bestDesign;
      start.FixAllRows();
      SearchLackOfFitPoints(*alternative, start, lackOfFit, *criterion);
      stopWhenCancelled();
      if (alternative->bestDesign) start.CopyFrom(*alternative->bestDesign, true);
      MarkNewRows(start, kBuildPointLackOfFit);
      if (criterion->Evaluate(start, true) > criterion->Evaluate(work, true)) {
        work.CopyFrom(start, true);
        counts.criterionUsed = kCriterionD;
        // The winner moves with the design, so that the exchanger recorded at the end belongs to
        // the rows actually kept.
        winner = alternativeGroup;
      }
    }
  }
  counts.exchangerUsed = groups[static_cast<std::size_t>(winner)].exchanger->GetKind();
}

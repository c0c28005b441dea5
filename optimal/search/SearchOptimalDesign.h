#pragma once
// The search step of an optimal build: from the candidate set's counts and
// flags it chooses the exchange methods (coordinate exchange over the region,
// point exchange over the candidates, or both), their initial designs and
// exchangers, shares the trials among them, runs the multi-start search and
// leaves the winning design in the build's work matrix. Lack-of-fit points are
// chosen with the model points, or afterwards by a distance-based search of
// their own.
#include "factors/constraints/OoRandomPointSampler.h"
#include "optimal/search/MultiStartSearch.h"

#include <memory>
#include <vector>

class AlgCandidateData;
class OoCandidateWorkMatrix;
class OoDesign;
class OoModelSpace;
class OoOptimalityCriterion;
class OoTaskProgress;
class OoWorkMatrix;
struct OoCandidateCounts;

// The caption of the lack-of-fit search's progress display.
inline constexpr char kLackOfFitSearchCaption[] = "Searching for optimal lack-of-fit points";

// work: the build's work matrix, its existing runs and forced center points
// already in and fixed; candidates: the candidate work matrix; space: the
// model space of the build. Afterwards work holds the design with every row
// fixed and typed (the rows fixed before, then Model rows, then Lack of Fit
// rows), and the counts hold the kinds of the exchanger and criterion that
// made it. The multi-start search's errors pass on. Given a progress, the
// searches report on it, and a cancel in any of them (the model search or
// the lack-of-fit searches) ends the step with CancelException
// (kCancelledBuildText), work as it was and the cancel flag clear; without
// one, a cancel keeps the best design found so far.
void SearchOptimalDesign(OoDesign& design, OoWorkMatrix& work, const OoCandidateWorkMatrix& candidates,
                         AlgCandidateData& set, const OoModelSpace& space, OoTaskProgress* progress = nullptr);

// The groups of a search before it runs: the coordinate exchange group and
// the point exchange group as the counts choose them (initial designs and
// exchangers by the factors' kinds, split-plot forms when the work matrix has
// groups), then, under I with a separate lack-of-fit search, a D copy of each,
// with the trials shared among them. The groups' initial designs and
// exchangers read the plan's sampler.
struct OoSearchPlan {
  std::unique_ptr<OoRandomPointSampler> sampler;
  std::shared_ptr<OoOptimalityCriterion> criterion;
  std::vector<TrialGroup> groups;
  int modelRuns = 0;  // the rows the search adds, lack-of-fit points joined when not separate
  int lackOfFitPoints = 0;
  bool separateLackOfFit = false;
};

// Plans the search on work (which reserves room for lack-of-fit points that
// join the model search in split-plot work).
OoSearchPlan PlanOptimalSearch(OoDesign& design, OoWorkMatrix& work, const OoCandidateWorkMatrix& candidates,
                               AlgCandidateData& set, const OoModelSpace& space);

// Shares the trials of the math preference OptimalRandBoot among the groups
// in order: group i gets the trials left / (groups - i), at least 1; the
// groups after the one that takes the last trial are dropped. A group of
// more than kRestartBudgetStarts trials shares the restarts of that many
// among them (SetRestartBudgetShare), as its search run alone with as many
// starts does.
void ShareTrials(std::vector<TrialGroup>& groups);

// Whether the lack-of-fit points join the model search: every factor is
// categoric (discrete numeric factors count as numeric), the math preference
// OptimalCatUsesDistLOF is off and categoric balance is not forced.
bool LackOfFitInModelSearch(const OoDesign& design, const OoCandidateCounts& counts);

// A group that adds points by distance to the rows already in the design: the
// distance criterion, no initial points, and point exchange over the
// candidates (exchangerKind 2) or adjustment exchange (any other kind), in
// their split-plot forms when the design has hard-to-change factors.
std::unique_ptr<TrialGroup> MakeLackOfFitGroup(OoDesign& design, const OoCandidateWorkMatrix& candidates,
                                               int exchangerKind);

// One trial of the group adding count rows to work, under a progress display;
// a design it finds becomes the group's best design. criterion only travels
// along: the trial uses the group's own.
void SearchLackOfFitPoints(TrialGroup& group, const OoWorkMatrix& work, int count,
                           const OoOptimalityCriterion& criterion);

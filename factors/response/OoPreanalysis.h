#pragma once
// OoPreanalysis: the snapshot of which runs one response's analysis uses. The
// design keeps one record per response, in response order, and one
// design-level record (response id -1). The analysis, the graphs, the reports
// and the factor operations read a record; none of them decides again which
// runs take part. A record is not updated by later edits of the design: the
// design fills it anew.
//
// Runs that the analysis takes no notice of at all (excluded runs: a missing
// block, factor or response value) are in none of the run lists and have the
// point code -1.
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoZRArray.h"

#include <cstdint>

// Estimation method codes answered by GetComputeMode.
inline constexpr int kComputeModeML = 2;
inline constexpr int kComputeModeREML = 3;

class OoPreanalysis {
 public:
  // Response id -1, every list empty, every count 0, the response range missing.
  OoPreanalysis() = default;
  OoPreanalysis(const OoPreanalysis&) = default;
  OoPreanalysis& operator=(const OoPreanalysis&) = default;

  // 0 <= run < the number of point codes and the run's point code is not -1.
  bool IsRunUsed(int run) const;
  // The default estimation method: REML (3) for a split-plot combined design
  // (study type 5, randomization kind 1), or at most 500 groups, or at most
  // 2000 used runs; ML (2) otherwise.
  int GetComputeMode() const;

  int GetUsedRunCount() const { return usedRunCount; }
  // Run index of the j-th used run in run-table order; std::out_of_range
  // when j is not below the length of the used-run list.
  int GetUsedRun(int j) const;
  // The used runs ordered by ascending run order (ties keep run-table order):
  // element j is the run index of the j-th used run in run order. Only the
  // first GetUsedRunCount() used runs take part.
  OoIndex GetUsedRunsInRunOrder() const;

  // Centre-point masks are held per combination of categoric levels.
  bool combinationsTracked = false;
  // Product of the level counts of the considered categoric factors.
  std::int32_t combinationCount = 0;
  // The response the record belongs to; -1 for the design level.
  std::int32_t responseId = -1;
  // Study type and randomization kind of the design when filled.
  std::int32_t studyType = 0;
  std::int32_t randomizationKind = 0;
  // Number of runs the analysis uses.
  std::int32_t usedRunCount = 0;
  // Distinct group numbers among the used runs (0 for the design level).
  std::int32_t groupCount = 0;
  // One bit per run of the design; a set bit marks a used centre point of a
  // factorial analysis. One mask per combination of categoric levels that
  // holds a centre point, or a single mask.
  OoZRArray<OoSortableArray<bool>> centerPointMasks;
  // One code per run: -1 for a run the analysis does not use, otherwise a
  // code folded from its non-categoric factor values.
  OoSortableArray<int> pointCodes;
  // Run index of every used run, in run-table order.
  OoSortableArray<int> usedRuns;
  // Run order of every used run, parallel to usedRuns: the key that sorts
  // the used runs into run order.
  OoSortableArray<int> usedRunOrders;
  // Run index of every run set aside as ignored, and as a verification run.
  OoSortableArray<int> ignoredRuns;
  OoSortableArray<int> verificationRuns;
  // Lowest and highest response value over the used runs.
  double responseMinimum = kMissingValue;
  double responseMaximum = kMissingValue;
  // Used runs marked in a centre-point mask.
  std::int32_t centerPointCount = 0;
};

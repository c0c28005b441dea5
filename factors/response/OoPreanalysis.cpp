/*
 * Answers questions about which runs an analysis uses, in what order, and which estimation mode
 * suits its size. Positions among the used runs and run numbers of the table are different
 * indices; GetUsedRun turns the first into the second.
 */
#include "factors/response/OoPreanalysis.h"

#include "factors/vocabulary/DesignTypes.h"

#include <stdexcept>
#include <string>

bool OoPreanalysis::IsRunUsed(int run) const {
  return run >= 0 && static_cast<std::size_t>(run) < pointCodes.size() &&
         pointCodes[static_cast<std::size_t>(run)] != -1;
}

int OoPreanalysis::GetComputeMode() const {
  constexpr int kRandomizationSplitPlot = 1;
  if (studyType == kStudyCombined && randomizationKind == kRandomizationSplitPlot) return kComputeModeREML;
  // ML needs both limits exceeded: 600 groups with 1500 runs still give REML, 600 with 2500 give
  // ML.
  if (groupCount <= 500 || usedRunCount <= 2000) return kComputeModeREML;
  return kComputeModeML;
}

int OoPreanalysis::GetUsedRun(int j) const {
  if (j < 0 || static_cast<std::size_t>(j) >= usedRuns.size())
    throw std::out_of_range("Used run " + std::to_string(j) + " is not in the analysis, which uses " +
                            std::to_string(usedRuns.size()) + " runs.");
  return usedRuns[static_cast<std::size_t>(j)];
}

OoIndex OoPreanalysis::GetUsedRunsInRunOrder() const {
  const int n = usedRunCount;
  OoSortableArray<int> keys;
  keys.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  for (int j = 0; j < n; ++j) {
    // A record whose run orders were not filled sorts in run-table order.
    const std::size_t k = static_cast<std::size_t>(j);
    keys.push_back(k < usedRunOrders.size() ? usedRunOrders[k] : j);
  }
  OoIndex order;
  keys.SortIndex(order, true);
  OoIndex runs;
  runs.reserve(order.size());
  // The sort yields positions, not runs: usedRuns {4, 7, 9} with run orders {3, 1, 2} gives
  // positions 1, 2, 0 and so runs 7, 9, 4. GetUsedRun throws if usedRunCount exceeds the list.
  for (int position : order) runs.push_back(GetUsedRun(position));
  return runs;
}

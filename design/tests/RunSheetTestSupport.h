#pragma once
// Shared pieces of the run-sheet tests: the run orders and row map of a table.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"

#include <vector>

namespace runsheettest {

inline std::vector<int> RunOrders(const OoDesignTable& t) {
  std::vector<int> out;
  for (int r = 0; r < t.GetDesign().GetRunCount(); ++r) out.push_back(t.GetDesign().GetRuns()[r].runOrder);
  return out;
}

inline std::vector<int> RowMap(const OoDesignTable& t) { return {t.GetRowMap().begin(), t.GetRowMap().end()}; }

}  // namespace runsheettest

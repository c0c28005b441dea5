#pragma once
// Shared set-up of the run-sheet tests: a design of numeric factors given
// run by run, and the run orders and row map of a table.
#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"

#include <vector>

namespace runsheettest {

// Numeric factors; run r holds rows[r], one block, group 0, run order and
// standard order r, design id r + 1.
inline void MakeDesign(OoDesign& d, const std::vector<std::vector<double>>& rows, int responses = 1) {
  d.SetRunCount(static_cast<int>(rows.size()));
  d.SetSize(rows.empty() ? 0 : static_cast<int>(rows[0].size()), responses);
  d.SetBlockCount(1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    (*d.GetBlockFactor())[r] = 0;
    d.GetRuns()[r].runOrder = static_cast<int>(r);
    d.GetRuns()[r].standardOrder = static_cast<int>(r);
    d.GetRuns()[r].designId = static_cast<int>(r) + 1;
    for (std::size_t i = 0; i < rows[r].size(); ++i) (*d.GetFactor(static_cast<int>(i)))[r] = rows[r][i];
  }
}

inline std::vector<int> RunOrders(const OoDesignTable& t) {
  std::vector<int> out;
  for (int r = 0; r < t.GetDesign().GetRunCount(); ++r) out.push_back(t.GetDesign().GetRuns()[r].runOrder);
  return out;
}

inline std::vector<int> RowMap(const OoDesignTable& t) { return {t.GetRowMap().begin(), t.GetRowMap().end()}; }

}  // namespace runsheettest

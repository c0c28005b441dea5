/*
 * Finds a run's row by scanning the design, and compares a run's factor values with a given point.
 */
#include "graphs/base/DesignRunLookup.h"

#include "design/object/OoDesign.h"

int RowOfRunOrder(const OoDesign& design, int runOrder) {
  for (int row = 0; row < design.GetRunCount(); ++row)
    if (design.GetRunOrder(row) == runOrder) return row;
  return -1;
}

bool RunPointEquals(const OoDesign& design, int runOrder, const OoFloatArray& point) {
  if (runOrder < 0 || runOrder >= design.GetRunCount()) return false;
  const OoFloatArray run = design.GetRunPointArray(design.GetStdOrderOfRun(runOrder));
  if (run.size() != point.size()) return false;
  // No tolerance is applied, so values that differ only by rounding do not match.
  for (std::size_t i = 0; i < run.size(); ++i)
    if (run[i] != point[i]) return false;
  return true;
}

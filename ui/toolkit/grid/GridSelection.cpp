/*
 * One function-local static, made on first use, serves every caller.
 */
#include "ui/toolkit/grid/GridSelection.h"

OoGridSelectionCells& GridSelection() {
  static OoGridSelectionCells cells;
  return cells;
}

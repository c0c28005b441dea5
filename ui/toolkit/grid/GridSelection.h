#pragma once
// The selection cells every grid of the process shares: where the current
// selection started, where it ends now and the end cell at the previous drag
// event. One grid selection at a time; the last grid that changes them wins.
// Window thread only, without locks.
#include "ui/toolkit/grid/OoCellRange.h"

struct OoGridSelectionCells {
  OoGridCell selectionAnchor;
  OoGridCell selectionEnd;
  OoGridCell lastDragCell;
};

OoGridSelectionCells& GridSelection();

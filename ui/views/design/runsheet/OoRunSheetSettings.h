#pragma once
// OoRunSheetSettings: the one process-wide record that every design view and
// run sheet shares. It is never stored; a new process starts with the
// initial values below. Window thread only.
#include "foundation/tables/OoAnchorCell.h"

struct OoRunSheetSettings {
  int showCellBorders = 1;
  int cellBordersEnabled = 1;
  int showDesignTool = 1;
  int designToolEnabled = 1;
  int reserved = 0;
  int showUndoViewer = 0;
  int undoViewerEnabled = 1;
  // Where the last run sheet left its anchor cell; a new run sheet starts
  // there.
  OoAnchorCell lastAnchor;
};

OoRunSheetSettings& GetRunSheetSettings();

#pragma once
// The page set-up of printing: one process-wide record that the Page Setup
// command keeps after OK and the printing of the views reads, and the
// dialog (wx's generic one: the desktop's lacks the margins).
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

class wxPrintData;
class wxWindow;

struct OoPageSettings {
  int paperSize = 0;      // the toolkit's paper id; 0 none kept
  int orientation = 0;    // 1 portrait, 2 landscape; 0 none kept
  OoRect margins;         // millimetres: left, top, right, bottom
  OoRect minimumMargins;  // millimetres, as the dialog's data gave them
  OoSize paper;           // millimetres, width and height; 0 none kept
  int uses = 0;           // runs of the dialog
  bool accepted = false;  // an OK has kept the values above
};

OoPageSettings& GetPageSettings();

// The printer settings of the program: paper, orientation and printer that
// Page Setup edits, that every print job and preview starts from and that a
// finished print dialog keeps.
wxPrintData& PrinterData();

// Runs the dialog over owner (null: the active window). Settings kept from
// an earlier OK preset its orientation (when 1 or 2) and margins. OK keeps the margins, minimum margins, paper and an
// orientation of 1 or 2, and answers true; Cancel keeps nothing.
bool RunPageSetupDialog(wxWindow* owner);

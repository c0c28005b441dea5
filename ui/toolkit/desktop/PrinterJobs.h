#pragma once
// The printer's jobs: a printout run on the desktop's printer, with or
// without its print dialog, or shown in a preview frame, through the
// printer driver (WxPrintoutAdapter, which calls the installed print steps).
#include <memory>
#include <string>

class OoPrintout;
class wxWindow;

enum class EPrintRun { kWithDialog, kDirect, kPreview };

// Takes the printout; false when the job could not start or was cancelled
// (a preview answers whether its frame opened). The print dialog offers a
// page range only when pagesOffered, the selection only when
// selectionOffered; the pages print by its choice.
bool RunPrinterJob(std::unique_ptr<OoPrintout> printout, const std::string& title, EPrintRun run, wxWindow* parent,
                   bool pagesOffered = true, bool selectionOffered = false);

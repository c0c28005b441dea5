#pragma once
// The printer's jobs: a printout run on the desktop's printer, with or
// without its print dialog, or shown in a preview frame, through the
// printer driver (WxPrintoutAdapter, which calls the installed print steps).
#include <memory>
#include <string>

class OoPrintout;
class wxWindow;

enum class EPrintRun { kWithDialog, kDirect, kPreview };

// How a job ended: printed (or its preview frame opened), cancelled by the
// user in the print dialog, or failed (it could not start, the printing went
// wrong, it drew no page, or the file it printed to was not written).
enum class EPrintResult { kDone, kCancelled, kFailed };

// Takes the printout. The print dialog offers a page range only when
// pagesOffered, the selection only when selectionOffered; the pages print by
// its choice.
EPrintResult RunPrinterJob(std::unique_ptr<OoPrintout> printout, const std::string& title, EPrintRun run,
                           wxWindow* parent, bool pagesOffered = true, bool selectionOffered = false);

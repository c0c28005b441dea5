#include "ui/toolkit/desktop/PrinterJobs.h"

#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/wx/WxPrintoutAdapter.h"

#include <wx/print.h>

EPrintResult RunPrinterJob(std::unique_ptr<OoPrintout> printout, const std::string& title, EPrintRun run,
                           wxWindow* parent, bool pagesOffered, bool selectionOffered) {
  if (!printout) return EPrintResult::kFailed;
  if (run == EPrintRun::kPreview) {
    // The frame owns the preview, which owns the adapter.
    wxPrintDialogData previewData(PrinterData());
    auto* preview = new wxPrintPreview(new WxPrintoutAdapter(std::move(printout), title, true), nullptr, &previewData);
    if (!preview->IsOk()) {
      delete preview;
      return EPrintResult::kFailed;
    }
    auto* frame = new wxPreviewFrame(preview, parent, wxString::FromUTF8(title));
    frame->Initialize();
    frame->Show(true);
    return EPrintResult::kDone;
  }
  WxPrintoutAdapter adapter(std::move(printout), title);
  wxPrintDialogData data(PrinterData());
  data.EnablePageNumbers(pagesOffered);
  data.EnableSelection(selectionOffered);
  wxPrinter printer(&data);
  adapter.SetDialogData(&printer.GetPrintDialogData());
  if (!printer.Print(parent, &adapter, run == EPrintRun::kWithDialog))
    return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? EPrintResult::kCancelled : EPrintResult::kFailed;
  // The printer and paper chosen in the print dialog are where the next job
  // starts.
  PrinterData() = printer.GetPrintDialogData().GetPrintData();
  return EPrintResult::kDone;
}

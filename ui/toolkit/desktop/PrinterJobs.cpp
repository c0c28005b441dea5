#include "ui/toolkit/desktop/PrinterJobs.h"

#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/wx/WxPrintoutAdapter.h"

#include <wx/print.h>

bool RunPrinterJob(std::unique_ptr<OoPrintout> printout, const std::string& title, EPrintRun run, wxWindow* parent,
                   bool pagesOffered, bool selectionOffered) {
  if (!printout) return false;
  if (run == EPrintRun::kPreview) {
    // The frame owns the preview, which owns the adapter.
    wxPrintDialogData previewData(PrinterData());
    auto* preview = new wxPrintPreview(new WxPrintoutAdapter(std::move(printout), title, true), nullptr, &previewData);
    if (!preview->IsOk()) {
      delete preview;
      return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent, wxString::FromUTF8(title));
    frame->Initialize();
    frame->Show(true);
    return true;
  }
  WxPrintoutAdapter adapter(std::move(printout), title);
  wxPrintDialogData data(PrinterData());
  data.EnablePageNumbers(pagesOffered);
  data.EnableSelection(selectionOffered);
  wxPrinter printer(&data);
  adapter.SetDialogData(&printer.GetPrintDialogData());
  if (!printer.Print(parent, &adapter, run == EPrintRun::kWithDialog)) return false;
  // The printer and paper chosen in the print dialog are where the next job
  // starts.
  PrinterData() = printer.GetPrintDialogData().GetPrintData();
  return true;
}

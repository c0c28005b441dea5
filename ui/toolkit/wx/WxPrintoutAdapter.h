#pragma once
// The printer's print driver: a wxPrintout that runs an OoPrintout on the
// printer's cairo context (an OoPrinterDC, kind 2), page by page. It owns the
// printout and deletes it when it goes.
#include "ui/toolkit/desktop/OoPrintout.h"

#include <wx/print.h>

#include <memory>
#include <string>

class WxPrintoutAdapter : public wxPrintout {
 public:
  WxPrintoutAdapter(std::unique_ptr<OoPrintout> printout, const std::string& title, bool preview = false);
  ~WxPrintoutAdapter() override;

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void OnEndPrinting() override;

  OoPrintout& Printout() const { return *m_printout; }
  int TotalPages() const { return m_total; }
  // The pages drawn on the printer so far.
  int PagesPrinted() const { return m_printed; }
  // The rectangle each page is printed into: the DC's page inside a margin
  // of a twentieth of its smaller side.
  OoRect PrintableRect() const;
  // The printable rectangle, the printer's resolution and the preview flag
  // for the print steps.
  OoPrintDevice Device() const;
  // The printer's pixels to the inch in the pixels of the DC drawn on; empty
  // when the printer does not say.
  OoSize PixelsPerInch() const;
  // The print dialog's choices the pages are printed by (null: all pages);
  // kept by the caller.
  void SetDialogData(const wxPrintDialogData* data) { m_dialogData = data; }

 private:
  std::unique_ptr<OoPrintout> m_printout;
  bool m_preview;
  int m_total = 0;
  int m_printed = 0;
  const wxPrintDialogData* m_dialogData = nullptr;
};

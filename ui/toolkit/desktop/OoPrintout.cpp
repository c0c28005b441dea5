/*
 * Runs a printout through a fixed sequence of steps and can send its pages to a PDF file through
 * cairo. PrintToPdfFile takes the steps from GetPrintSteps, asks BeginPrinting for the page total,
 * prints pages 1 to that total and calls EndPrinting last. The plain steps pass the work to
 * PreparePrintout and PrintPrintoutPage, which fill the printout's public fields around calls to
 * its virtual methods. The installed steps are one process-wide pointer, shared by every job and
 * not owned here.
 */
#include "ui/toolkit/desktop/OoPrintout.h"

#include "drawing/dc/OoPrinterDC.h"
#include "foundation/io/FileReplacement.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

OoPrintout::OoPrintout(OoPrintableWindow* printed, const std::string& /*name*/) : window(printed) {}

std::vector<OoStringArray> OoPrintout::BuildPageTexts(OoDC& /*dc*/, const OoRect& /*rect*/) { return {}; }

void OoPrintout::Paginate(OoDC& /*dc*/, const OoRect& /*rect*/) {}

// One page unless overridden, so a printout of a single page can leave pagination alone and just
// implement PrintPage.
int OoPrintout::GetPageCount(const OoRect& /*rect*/) { return 1; }

void OoPrintout::ToLogical(OoDC& /*dc*/, OoRect& /*rect*/) {}

void OoPrintout::DrawTitle(OoDC& /*dc*/, const OoRect& /*rect*/) {}

void OoPrintout::SetSelectionOnly(int /*on*/) { selectionOnly = 0; }

std::string FormatPrintFooter(int page, int total, const std::string& view, const std::string& document,
                              const std::string& date) {
  std::string text = "page " + std::to_string(page) + " of " + std::to_string(total);
  // The document is named only along with a view: view "Plot" of document "A" on page 2 of 5 gives
  // "page 2 of 5  for Plot of A", while a document without a view is dropped.
  if (!view.empty()) text += "  for " + view + " of " + document;
  if (!date.empty()) text += "  " + date;
  return text;
}

int PreparePrintout(OoPrintout& printout, OoDC& dc, const OoRect& printable) {
  printout.SetSelectionOnly(0);
  // Paginate runs before the count because an override of GetPageCount may depend on the layout it
  // made.
  printout.Paginate(dc, printable);
  printout.pageCount = printout.GetPageCount(printable);
  // A negative extraPageCount takes pages away: 3 and -1 print 2 pages, while 1 and -4 make -3,
  // which is raised to 0.
  return std::max(0, printout.pageCount + printout.extraPageCount);
}

void PrintPrintoutPage(OoPrintout& printout, OoDC& dc, int page, int /*total*/, const OoRect& rect, bool preview,
                       const std::string& footer) {
  printout.pageRect = rect;
  printout.footerText = footer;
  printout.PrintPage(dc, page, rect, preview);
}

namespace {

class PlainPrintSteps : public OoPrintSteps {
 public:
  int BeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) override {
    return PreparePrintout(printout, dc, device.printable);
  }
  void PrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage) override {
    PrintPrintoutPage(printout, dc, page, lastPage, device.printable, device.preview,
                      FormatPrintFooter(page, lastPage));
  }
};

// Returns a reference to the static pointer so that SetPrintSteps can assign through the call.
OoPrintSteps*& InstalledPrintSteps() {
  static OoPrintSteps* steps = nullptr;
  return steps;
}

}  // namespace

OoPrintSteps* SetPrintSteps(OoPrintSteps* steps) {
  OoPrintSteps* previous = InstalledPrintSteps();
  InstalledPrintSteps() = steps;
  return previous;
}

OoPrintSteps& GetPrintSteps() {
  static PlainPrintSteps plain;
  OoPrintSteps* steps = InstalledPrintSteps();
  return steps != nullptr ? *steps : plain;
}

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

std::string CairoText(cairo_status_t status) { return cairo_status_to_string(status); }

}  // namespace

bool PrintToPdfFile(OoPrintout& printout, const std::string& path, const OoSize& pageSize, std::string* error) {
  std::string failure;
  // Two margins of 36 points use up 72, so a side of 72 is refused and one of 73 leaves a single
  // point. The test comes before the target file is touched.
  if (pageSize.width <= 2 * kPdfPageMargin || pageSize.height <= 2 * kPdfPageMargin) {
    if (error != nullptr) *error = "The page is too small to print on.";
    return false;
  }
  const OoRect printable{kPdfPageMargin, kPdfPageMargin, pageSize.width - kPdfPageMargin,
                         pageSize.height - kPdfPageMargin};
  const bool written = WriteFileReplacing(path, [&](const std::string& temporary) {
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create(temporary.c_str(), pageSize.width, pageSize.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      failure = "The PDF file could not be made: " + CairoText(cairo_surface_status(surface.get()));
      return false;
    }
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    OoPrintSteps& steps = GetPrintSteps();
    OoPrintDevice device;
    device.printable = printable;
    int total = 0;
    {
      // The counting gets a dc of its own, gone before page 1; each page then starts with a fresh
      // one on the same context.
      OoPrinterDC dc(context.get(), pageSize);
      total = steps.BeginPrinting(printout, dc, device);
    }
    for (int page = 1; page <= total; ++page) {
      {
        OoPrinterDC dc(context.get(), pageSize);
        steps.PrintPage(printout, dc, device, page, total);
      }
      cairo_show_page(context.get());
    }
    steps.EndPrinting(printout);
    // The context holds a reference to the surface, so it is released first. Finishing the surface
    // writes out the rest of the PDF, and write errors show in its status only after that.
    context.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
      failure = "The PDF file could not be written: " + CairoText(status);
      return false;
    }
    // Tested last, so that an empty job also goes through EndPrinting and closes its surface
    // before it is refused.
    if (total == 0) {
      failure = "There is nothing to print.";
      return false;
    }
    return true;
  });
  // An empty failure here means the callback gave no reason of its own, so the message speaks of
  // the file as a whole.
  if (!written && failure.empty()) failure = "The file \"" + path + "\" could not be written.";
  if (error != nullptr) *error = written ? std::string() : failure;
  return written;
}

bool PrintWindowToPdfFile(OoPrintableWindow& window, const std::string& path, const OoSize& pageSize,
                          std::string* error) {
  OoPrintInfo info;
  std::unique_ptr<OoPrintout> printout(window.CreatePrintout(&info));
  if (!printout) {
    if (error != nullptr) *error = "Cannot print from this view!";
    return false;
  }
  return PrintToPdfFile(*printout, path, pageSize, error);
}

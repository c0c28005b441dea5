/*
 * Drives an OoPrintout through the wx print framework: wx asks for the page range and then for
 * single pages, and the calls go on to the shared print steps with an OoPrinterDC on the cairo
 * context of the wx DC. The page total found in OnPreparePrinting is what GetPageInfo, HasPage and
 * OnPrintPage go by, so no page prints before it has run. Device is built afresh for every step,
 * since its sizes depend on the DC set at that moment.
 */
#include "ui/toolkit/wx/WxPrintoutAdapter.h"

#include "drawing/dc/OoPrinterDC.h"

#include <cairo.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The cairo context of the DC the page is printed on, or null. The graphics
// context keeps it alive and must outlive the drawing.
std::unique_ptr<wxGraphicsContext> CairoContextOf(wxDC* dc) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  // wx has no cairo renderer on builds without cairo, so callers must expect null.
  if (dc == nullptr || renderer == nullptr) return nullptr;
  return std::unique_ptr<wxGraphicsContext>(renderer->CreateContextFromUnknownDC(*dc));
}

}  // namespace

WxPrintoutAdapter::WxPrintoutAdapter(std::unique_ptr<OoPrintout> printout, const std::string& title, bool preview)
    : wxPrintout(wxString::FromUTF8(title)), m_printout(std::move(printout)), m_preview(preview) {}

WxPrintoutAdapter::~WxPrintoutAdapter() = default;

OoRect WxPrintoutAdapter::PrintableRect() const {
  wxDC* dc = GetDC();
  if (dc == nullptr) return {};
  const wxSize size = dc->GetSize();
  // A DC of 5100 by 6600 pixels gets a margin of 255, so the rectangle runs from 255, 255 to 4845,
  // 6345.
  const int margin = std::min(size.x, size.y) / 20;
  return OoRect{margin, margin, size.x - margin, size.y - margin};
}

OoSize WxPrintoutAdapter::PixelsPerInch() const {
  int x = 0;
  int y = 0;
  GetPPIPrinter(&x, &y);
  if (x <= 0 || y <= 0) return OoSize{};
  // The printer's resolution, in the pixels of the DC drawn on: a preview
  // draws the page into a picture of the size it is shown at, so an inch
  // there is the share of the page's printer pixels the picture has.
  int pageWidth = 0;
  int pageHeight = 0;
  GetPageSizePixels(&pageWidth, &pageHeight);
  const wxDC* dc = GetDC();
  if (dc != nullptr && pageWidth > 0 && pageHeight > 0) {
    const wxSize size = dc->GetSize();
    if (size.x > 0 && size.y > 0) {
      // With a 600 per inch printer and a page 5100 pixels wide, a preview picture 850 wide gives
      // 600 * 850 / 5100 = 100.
      x = static_cast<int>(std::lround(static_cast<double>(x) * size.x / pageWidth));
      y = static_cast<int>(std::lround(static_cast<double>(y) * size.y / pageHeight));
    }
  }
  // Checked again because a very small picture can round the scaled value down to 0.
  if (x <= 0 || y <= 0) return OoSize{};
  return OoSize{x, y};
}

void WxPrintoutAdapter::OnPreparePrinting() {
  wxDC* dc = GetDC();
  if (dc == nullptr) return;
  const wxSize size = dc->GetSize();
  std::unique_ptr<wxGraphicsContext> graphics = CairoContextOf(dc);
  cairo_t* context = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  OoPrinterDC page(context, OoSize{size.x, size.y});
  // The steps run even with a null cairo context, whereas OnPrintPage refuses to print without
  // one.
  m_total = GetPrintSteps().BeginPrinting(*m_printout, page, Device());
}

void WxPrintoutAdapter::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = m_total;
  *pageFrom = m_total > 0 ? 1 : 0;
  *pageTo = m_total;
}

bool WxPrintoutAdapter::HasPage(int page) { return page >= 1 && page <= m_total; }

bool WxPrintoutAdapter::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || !HasPage(page)) return false;
  std::unique_ptr<wxGraphicsContext> graphics = CairoContextOf(dc);
  auto* context = graphics ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (context == nullptr) return false;
  const wxSize size = dc->GetSize();
  {
    // The inner block destroys the target before the flush, while graphics still keeps the cairo
    // context alive.
    OoPrinterDC target(context, OoSize{size.x, size.y});
    GetPrintSteps().PrintPage(*m_printout, target, Device(), page, m_total);
  }
  graphics->Flush();
  ++m_printed;
  return true;
}

void WxPrintoutAdapter::OnEndPrinting() { GetPrintSteps().EndPrinting(*m_printout); }

OoPrintDevice WxPrintoutAdapter::Device() const {
  OoPrintDevice device;
  device.printable = PrintableRect();
  // An unknown resolution leaves the device's default in place.
  if (const OoSize perInch = PixelsPerInch(); perInch.width > 0 && perInch.height > 0) device.pixelsPerInch = perInch;
  device.preview = m_preview;
  if (m_dialogData != nullptr) {
    // A selection takes precedence over a page range; with all pages chosen the default range
    // stays.
    if (m_dialogData->GetSelection()) {
      device.info.selectionOnly = true;
    } else if (!m_dialogData->GetAllPages()) {
      device.info.fromPage = m_dialogData->GetFromPage();
      device.info.toPage = m_dialogData->GetToPage();
    }
  }
  return device;
}

#pragma once
// OoPrinterDC: a drawing context on one printed page (kind 2): the cairo
// context of a printer or of a PDF page, handed in and left alive (the
// drawing context saves its state and puts it back at the end). Device
// units are the page's: printer dots, or points on a PDF page.
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoSize.h"

#include <cairo.h>

#include <memory>

class OoDeviceContext;

class OoPrinterDC : public OoDC {
 public:
  // A null context draws into an image of the page size instead.
  OoPrinterDC(cairo_t* context, const OoSize& pageSize);
  ~OoPrinterDC() override;

  OoDeviceContext& GetDeviceContext() const { return *m_device; }

 private:
  std::unique_ptr<OoDeviceContext> m_device;
};

#include "drawing/dc/OoPrinterDC.h"

#include "drawing/dc/OoDeviceContext.h"

OoPrinterDC::OoPrinterDC(cairo_t* context, const OoSize& pageSize)
    : m_device(context != nullptr ? OoDeviceContext::CreateOverContext(context, pageSize)
                                  : OoDeviceContext::CreateImage(pageSize.width, pageSize.height)) {
  SetHdc(m_device.get(), kDrawingPrinter);
}

// The back end lets go of the device context before it goes.
OoPrinterDC::~OoPrinterDC() {
  if (HasBackEnd()) BackEnd().Finish();
}

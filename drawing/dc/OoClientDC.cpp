/*
 * Gives a client area's drawing its device from a cairo context passed in, from the context the
 * hook finds for a window, or from a white image. Attach then puts a raster back end on that
 * device, and the destructor takes things down in the reverse order.
 */
#include "drawing/dc/OoClientDC.h"

#include "drawing/dc/OoDeviceContext.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

ClientContextHook& Hook() {
  static ClientContextHook hook;
  return hook;
}

OoWindowPaintContext FindPaintContext(void* window) {
  ClientContextHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    // Copied under the lock but called after it is released, so a hook that itself calls
    // SetClientContextHook does not deadlock.
    hook = Hook();
  }
  if (!hook || window == nullptr) return {};
  return hook(window);
}

}  // namespace

ClientContextHook SetClientContextHook(ClientContextHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(hook));
}

OoClientDC::OoClientDC(cairo_t* context, const OoSize& clientSize)
    : m_device(context != nullptr ? OoDeviceContext::CreateOverContext(context, clientSize)
                                  : OoDeviceContext::CreateImage(clientSize.width, clientSize.height)) {
  Attach();
}

OoClientDC::OoClientDC(const OoSize& clientSize)
    : m_device(OoDeviceContext::CreateImage(clientSize.width, clientSize.height)) {
  Attach();
}

OoClientDC::OoClientDC(void* window) : m_window(window) {
  OoWindowPaintContext paint = FindPaintContext(window);
  if (paint.context != nullptr) {
    m_device = OoDeviceContext::CreateOverContext(paint.context, paint.size);
    m_release = std::move(paint.release);
  } else {
    m_device = OoDeviceContext::CreateImage(1, 1);
  }
  Attach();
}

void OoClientDC::Attach() { SetHdc(m_device.get(), kDrawingClient); }

OoClientDC::~OoClientDC() {
  if (HasBackEnd()) BackEnd().Finish();
  m_device.reset();
  // Comes last: by now the device context has restored the window's cairo context and dropped its
  // reference to it.
  if (m_release) m_release();
}

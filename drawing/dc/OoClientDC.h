#pragma once
// OoClientDC: a drawing context on a window's client area (kind 1).
//
// The window layer hands in the paint context of a window (a cairo context
// it keeps alive; the drawing context saves its state and puts it back at
// the end), or installs the client-context hook through which a window's
// context is found. Without a window (the program without windows, tests)
// the client area is an image of the client size, opaque white.
#include "drawing/dc/OoDC.h"
#include "foundation/values/OoSize.h"

#include <cairo.h>

#include <functional>
#include <memory>

class OoDeviceContext;

// What the window layer hands out for a window's client area: its context
// (kept alive by the window layer), its size in pixels, and what to do when
// the drawing context is done with it.
struct OoWindowPaintContext {
  cairo_t* context = nullptr;
  OoSize size;
  std::function<void()> release;
};

// Finds the paint context of a window (the window layer's handle); a null
// context means the window has none.
using ClientContextHook = std::function<OoWindowPaintContext(void* window)>;
// Installs the hook (an empty one removes it) and answers the previous one.
ClientContextHook SetClientContextHook(ClientContextHook hook);

class OoClientDC : public OoDC {
 public:
  // Over a context handed in, not owned: drawn into and left alive.
  OoClientDC(cairo_t* context, const OoSize& clientSize);
  // The client area of the program without windows: an image of the size.
  explicit OoClientDC(const OoSize& clientSize);
  // The window's context from the client-context hook; without a hook or a
  // context, an image of one pixel.
  explicit OoClientDC(void* window);
  ~OoClientDC() override;

  void* GetWindow() const { return m_window; }
  // The device context drawn on.
  OoDeviceContext& GetDeviceContext() const { return *m_device; }

 private:
  void Attach();

  void* m_window = nullptr;
  std::unique_ptr<OoDeviceContext> m_device;
  std::function<void()> m_release;
};

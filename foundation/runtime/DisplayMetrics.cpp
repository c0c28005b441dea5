/*
 * Answers questions about the screen through one process-wide hook guarded by a mutex. The getters
 * ask it afresh and cache nothing, so two calls may see different metrics.
 */
#include "foundation/runtime/DisplayMetrics.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

DisplayMetricsHook& Hook() {
  static DisplayMetricsHook hook;
  return hook;
}

}  // namespace

DisplayMetricsHook SetDisplayMetricsHook(DisplayMetricsHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(hook));
}

OoDisplayMetrics GetDisplayMetrics() {
  DisplayMetricsHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = Hook();
  }
  // Called on a copy after unlocking, so the hook may itself install another one without deadlock.
  return hook ? hook() : OoDisplayMetrics();
}

OoRect GetDesktopWorkArea() { return GetDisplayMetrics().workArea; }

OoSize GetDesktopWorkAreaSize() {
  const OoRect area = GetDesktopWorkArea();
  return {area.Width(), area.Height()};
}

OoRect GetVirtualScreenRect() { return GetDisplayMetrics().virtualScreen; }

int GetScreenColorDepth() { return GetDisplayMetrics().colorDepth; }

#pragma once
// What the program knows of the screen: the desktop's work area (the screen
// without the panels), the virtual screen over all monitors and the colour
// depth. The window layer installs the hook that asks the display; without
// one (the program without windows, tests) the fixed defaults below hold.
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <functional>

struct OoDisplayMetrics {
  OoRect workArea{0, 0, 1920, 1040};
  OoRect virtualScreen{0, 0, 1920, 1080};
  // Bits per pixel.
  int colorDepth = 32;
};

using DisplayMetricsHook = std::function<OoDisplayMetrics()>;

// Installs the hook (an empty one removes it) and answers the previous one.
DisplayMetricsHook SetDisplayMetricsHook(DisplayMetricsHook hook);

// The hook's answer, else the defaults.
OoDisplayMetrics GetDisplayMetrics();
OoRect GetDesktopWorkArea();
OoSize GetDesktopWorkAreaSize();
OoRect GetVirtualScreenRect();
int GetScreenColorDepth();

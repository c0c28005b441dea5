/*
 * Checks the desktop metric queries with their fallback values and while a scoped set of metrics
 * is installed.
 */
#include "foundation/runtime/DisplayMetrics.h"

#include "testsupport/ScopedDisplayMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayMetrics, DefaultsWithoutADisplay) {
  EXPECT_EQ(GetDesktopWorkAreaSize(), (OoSize{1920, 1040}));
  EXPECT_EQ(GetDesktopWorkArea(), (OoRect{0, 0, 1920, 1040}));
  EXPECT_EQ(GetScreenColorDepth(), 32);
}

TEST(DisplayMetrics, FollowsAnInstalledHook) {
  OoDisplayMetrics metrics;
  // The edges are left, top, right and bottom, so the height is 800 - 30 = 770.
  metrics.workArea = {0, 30, 1280, 800};
  metrics.virtualScreen = {-1280, 0, 1920, 1080};
  metrics.colorDepth = 24;
  {
    const testsupport::ScopedDisplayMetrics display(metrics);
    EXPECT_EQ(GetDesktopWorkAreaSize(), (OoSize{1280, 770}));
    EXPECT_EQ(GetVirtualScreenRect(), (OoRect{-1280, 0, 1920, 1080}));
    EXPECT_EQ(GetScreenColorDepth(), 24);
  }
  // Leaving the inner scope removed the installed metrics, so the defaults must be back.
  EXPECT_EQ(GetDesktopWorkAreaSize(), (OoSize{1920, 1040}));
}

}  // namespace

/*
 * Keeps the drawing settings in one block of atomics that is ready before any code runs, and reads
 * and writes them without a lock. Colours are held as their 32-bit values: Store takes them out of
 * an OoColor and Load builds the colour again. Fields are copied by hand, so a new field of
 * OoDrawingColors needs a line in DrawingState, in its constructor, in GetDrawingColors and in
 * SetDrawingColors.
 */
#include "foundation/runtime/OoDrawingColors.h"

#include <atomic>
#include <cstdint>

namespace {

// These serve both as the initial values and in ResetDrawingSettings, so the start state and the
// reset state stay the same.
constexpr int kDefaultRampMode = 3;
constexpr bool kDefaultGradientDisplay = true;
constexpr bool kDefaultGradientExport = false;

// One atomic per field of OoDrawingColors.
struct DrawingState {
  std::atomic<std::uint32_t> lowShading;
  std::atomic<std::uint32_t> midShading;
  std::atomic<std::uint32_t> highShading;
  std::atomic<std::uint32_t> lowGridShading;
  std::atomic<std::uint32_t> highGridShading;
  std::atomic<std::uint32_t> designPoint;
  std::atomic<std::uint32_t> missingPoint;
  std::atomic<std::uint32_t> ignoredPoint;
  std::atomic<std::uint32_t> verificationPoint;
  std::atomic<std::uint32_t> subsurfaceTint;
  std::atomic<std::uint32_t> highlightedCell;
  std::atomic<std::uint32_t> solidShading;
  std::atomic<double> transparencyPercent;
  // The mode and the two switches are not part of OoDrawingColors, so they take their defaults
  // here and SetDrawingColors leaves them alone.
  std::atomic<int> rampMode{kDefaultRampMode};
  std::atomic<bool> gradientDisplay{kDefaultGradientDisplay};
  std::atomic<bool> gradientExport{kDefaultGradientExport};

  // Must stay constexpr: g_state is constinit, and an initialiser that cannot be evaluated at
  // compile time would not compile.
  constexpr explicit DrawingState(const OoDrawingColors& c)
      : lowShading(c.lowShading.Value()),
        midShading(c.midShading.Value()),
        highShading(c.highShading.Value()),
        lowGridShading(c.lowGridShading.Value()),
        highGridShading(c.highGridShading.Value()),
        designPoint(c.designPoint.Value()),
        missingPoint(c.missingPoint.Value()),
        ignoredPoint(c.ignoredPoint.Value()),
        verificationPoint(c.verificationPoint.Value()),
        subsurfaceTint(c.subsurfaceTint.Value()),
        highlightedCell(c.highlightedCell.Value()),
        solidShading(c.solidShading.Value()),
        transparencyPercent(c.transparencyPercent) {}
};

// Constant-initialised, so it is valid before any static constructor runs.
constinit DrawingState g_state{OoDrawingColors{}};

// Relaxed order is enough because each value stands alone; no other data is published through it.
OoColor Load(const std::atomic<std::uint32_t>& field) { return OoColor(field.load(std::memory_order_relaxed)); }

void Store(std::atomic<std::uint32_t>& field, const OoColor& color) {
  field.store(color.Value(), std::memory_order_relaxed);
}

}  // namespace

OoDrawingColors GetDrawingColors() {
  // Starts with the default colours, so a field not copied below would answer its default instead
  // of the current setting.
  OoDrawingColors c;
  c.lowShading = Load(g_state.lowShading);
  c.midShading = Load(g_state.midShading);
  c.highShading = Load(g_state.highShading);
  c.lowGridShading = Load(g_state.lowGridShading);
  c.highGridShading = Load(g_state.highGridShading);
  c.designPoint = Load(g_state.designPoint);
  c.missingPoint = Load(g_state.missingPoint);
  c.ignoredPoint = Load(g_state.ignoredPoint);
  c.verificationPoint = Load(g_state.verificationPoint);
  c.subsurfaceTint = Load(g_state.subsurfaceTint);
  c.highlightedCell = Load(g_state.highlightedCell);
  c.solidShading = Load(g_state.solidShading);
  c.transparencyPercent = g_state.transparencyPercent.load(std::memory_order_relaxed);
  return c;
}

void SetDrawingColors(const OoDrawingColors& c) {
  Store(g_state.lowShading, c.lowShading);
  Store(g_state.midShading, c.midShading);
  Store(g_state.highShading, c.highShading);
  Store(g_state.lowGridShading, c.lowGridShading);
  Store(g_state.highGridShading, c.highGridShading);
  Store(g_state.designPoint, c.designPoint);
  Store(g_state.missingPoint, c.missingPoint);
  Store(g_state.ignoredPoint, c.ignoredPoint);
  Store(g_state.verificationPoint, c.verificationPoint);
  Store(g_state.subsurfaceTint, c.subsurfaceTint);
  Store(g_state.highlightedCell, c.highlightedCell);
  Store(g_state.solidShading, c.solidShading);
  g_state.transparencyPercent.store(c.transparencyPercent, std::memory_order_relaxed);
}

// Single loads spare a ramp the copy of the whole struct. Calls made one after another may fall on
// both sides of a SetDrawingColors.
OoColor GetLowShadingColor() { return Load(g_state.lowShading); }
OoColor GetMidShadingColor() { return Load(g_state.midShading); }
OoColor GetHighShadingColor() { return Load(g_state.highShading); }
OoColor GetSolidShadingColor() { return Load(g_state.solidShading); }

int GetColorRampMode() { return g_state.rampMode.load(std::memory_order_relaxed); }
// The mode is stored as given; keeping it within 1 to 3 is up to the caller.
void SetColorRampMode(int mode) { g_state.rampMode.store(mode, std::memory_order_relaxed); }

bool GetGradientFillDisplay() { return g_state.gradientDisplay.load(std::memory_order_relaxed); }
bool GetGradientFillExport() { return g_state.gradientExport.load(std::memory_order_relaxed); }
void SetGradientFillSwitches(bool display, bool exportPictures) {
  // Two separate stores: a reader in between sees the new display switch with the old export
  // switch.
  g_state.gradientDisplay.store(display, std::memory_order_relaxed);
  g_state.gradientExport.store(exportPictures, std::memory_order_relaxed);
}

void ResetDrawingSettings() {
  SetDrawingColors(OoDrawingColors{});
  SetColorRampMode(kDefaultRampMode);
  SetGradientFillSwitches(kDefaultGradientDisplay, kDefaultGradientExport);
}

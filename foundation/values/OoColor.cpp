/*
 * Does the arithmetic on packed colours and supplies the palette, the interface colours and the
 * shading ramps. Blends and ramps split a colour into three int channels, work on each one and
 * join the bytes again, which leaves the top byte 0. Interface colours go through a replaceable
 * provider function, with a fixed table as the fallback. RampColor and SolidShadingRamp read the
 * process-wide settings on each call, so a changed setting shows at the next call without any
 * refresh.
 */
#include "foundation/values/OoColor.h"

#include "foundation/runtime/OoDrawingColors.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

struct Channels {
  int r, g, b;
};

// The three bytes of a colour (blue as bits 16-23).
Channels Split(const OoColor& c) {
  // The top byte is dropped, so "no colour" takes part in blends and ramps as white (255, 255,
  // 255).
  const std::uint32_t v = c.Value();
  return {static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu), static_cast<int>((v >> 16) & 0xFFu)};
}

OoColor Join(int r, int g, int b) {
  return OoColor(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// from + trunc((to - from) * t), kept inside 0..255; a t that is not a number
// leaves the channel as it is.
int Step(int from, int to, double t) {
  // Truncation goes toward the starting value: from 200 to 100 with t = 0.255 the move is -25.5,
  // cut to -25, which gives 175.
  const double moved = std::trunc(static_cast<double>(to - from) * t);
  if (std::isnan(moved)) return from;
  // Clamped while still a double, because converting a double outside the int range is undefined;
  // a huge or infinite t therefore ends at 0 or 255.
  return static_cast<int>(std::clamp(static_cast<double>(from) + moved, 0.0, 255.0));
}

OoColor StepColor(const OoColor& from, const OoColor& to, double t) {
  const Channels a = Split(from);
  const Channels b = Split(to);
  return Join(Step(a.r, b.r, t), Step(a.g, b.g, t), Step(a.b, b.b, t));
}

// One channel of the peak ramp at x in 0..1.
int PeakChannel(int a, int b, double x) {
  // The peak is taken per channel, so a ramp from red to blue passes through magenta at 0.5. With
  // a = 100 and b = 200, x = 0.25 gives 150 and the whole second half stays at 200; swapped, the
  // first half stays at 200 and x = 0.75 gives 150.
  const int m = std::max(a, b);
  if (x < 0.5) return a + static_cast<int>(std::trunc((m - a) * 2.0 * x));
  return m - static_cast<int>(std::trunc((m - b) * 2.0 * (x - 0.5)));
}

struct PaletteRow {
  std::uint32_t value;
  const char* name;
};

// The position in this table is the index StandardColor takes, so entries must keep their order.
// Values have red in the low byte, which is why 0x0000FF is red.
constexpr PaletteRow kPalette[] = {
    {OoColor::kNoneValue, ""}, {0x000000, "black"}, {0x808080, "gray"},      {0xC0C0C0, "lightgray"},
    {0xFFFFFF, "white"},       {0x0000FF, "red"},   {0x8080FF, "lightred"},  {0x00FF00, "green"},
    {0x80FF80, "lightgreen"},  {0xFF0000, "blue"},  {0xFF8080, "lightblue"}, {0x00FFFF, "yellow"},
    {0xFF00FF, "magenta"},     {0xFFFF00, "cyan"},  {0x000080, "maroon"},
};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

// The desktop colours used until the window toolkit installs its provider.
OoColor FixedSystemColor(int id) {
  switch (id) {
    case kSysColorWindow:
      return OoColor(255, 255, 255);
    case kSysColorWindowFrame:
      return OoColor(100, 100, 100);
    case kSysColorWindowText:
      return OoColor(0, 0, 0);
    case kSysColorHighlight:
      return OoColor(0, 120, 215);
    case kSysColorHighlightText:
      return OoColor(255, 255, 255);
    case kSysColorButtonFace:
      return OoColor(240, 240, 240);
    case kSysColorButtonShadow:
      return OoColor(160, 160, 160);
    case kSysColorGrayText:
      return OoColor(109, 109, 109);
    case kSysColorButtonText:
      return OoColor(0, 0, 0);
    case kSysColorButtonHighlight:
      return OoColor(255, 255, 255);
    default:
      return OoColor();
  }
}

// Atomic, so that the provider can be exchanged while other threads ask for colours.
std::atomic<SystemColorProvider> g_systemColorProvider{nullptr};

// System colour of each interface element; -1 marks the fixed black.
constexpr int kUiElements[] = {
    kSysColorButtonHighlight, kSysColorButtonFace, kSysColorButtonShadow, -1,
    kSysColorButtonText,      kSysColorWindow,     kSysColorWindow,       kSysColorWindowFrame,
    kSysColorWindowText,      kSysColorButtonFace, kSysColorButtonText,   kSysColorHighlight,
    kSysColorHighlightText,   kSysColorGrayText,
};
constexpr int kUiElementCount = static_cast<int>(std::size(kUiElements));

const OoColor kWhite(255, 255, 255);
const OoColor kBlack(0, 0, 0);

}  // namespace

OoColor& OoColor::Average(const OoColor& other) {
  const Channels a = Split(*this);
  const Channels b = Split(other);
  *this = Join((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
  return *this;
}

OoColor& OoColor::Blend(const OoColor& other, double t) {
  *this = StepColor(*this, other, t);
  return *this;
}

OoColor StandardColor(int index) {
  if (index < 0 || index >= kPaletteSize) return OoColor();
  return OoColor(kPalette[index].value);
}

std::string ColorName(const OoColor& color) {
  // Starts at 1 to pass over the nameless "no colour" entry, which therefore gets the numeric text
  // "R: 255 G: 255 B: 65535".
  for (int i = 1; i < kPaletteSize; ++i) {
    if (kPalette[i].value == color.Value()) return kPalette[i].name;
  }
  char text[64];
  std::snprintf(text, sizeof text, "R: %d G: %d B: %d", color.Red(), color.Green(), color.Blue());
  return text;
}

OoColor SystemColor(int id) {
  // The pointer is loaded once into a local, so a provider removed between the test and the call
  // cannot lead to a call through null.
  if (const SystemColorProvider provider = g_systemColorProvider.load()) return provider(id);
  return FixedSystemColor(id);
}

SystemColorProvider SetSystemColorProvider(SystemColorProvider provider) {
  return g_systemColorProvider.exchange(provider);
}

OoColor UiElementColor(int index) {
  if (index < 0 || index >= kUiElementCount) return OoColor();
  const int id = kUiElements[index];
  return id < 0 ? OoColor() : SystemColor(id);
}

OoColor WindowColor() { return SystemColor(kSysColorWindow); }
OoColor WindowTextColor() { return SystemColor(kSysColorWindowText); }

std::array<double, 3> ColorToUnitVector(const OoColor& color) {
  const Channels c = Split(color);
  return {c.b / 255.0, c.g / 255.0, c.r / 255.0};
}

// In the ramps an x that is not a number counts as below 0.
OoColor LinearColorRamp(double x, const OoColor& a, const OoColor& b) {
  // Outside 0..1 the end colour is returned as stored, top byte included; inside, the result is
  // rebuilt from its three bytes.
  if (x < 0.0 || std::isnan(x)) return a;
  if (x > 1.0) return b;
  return StepColor(a, b, x);
}

OoColor PeakColorRamp(double x, const OoColor& a, const OoColor& b) {
  // The test for not-a-number has to come first: PeakChannel would otherwise convert such a value
  // to int, which is undefined.
  if (x < 0.0 || std::isnan(x)) return a;
  if (x > 1.0) return b;
  const Channels ca = Split(a);
  const Channels cb = Split(b);
  return Join(PeakChannel(ca.r, cb.r, x), PeakChannel(ca.g, cb.g, x), PeakChannel(ca.b, cb.b, x));
}

OoColor ThreeColorRamp(double x, const OoColor& a, const OoColor& b, const OoColor& c) {
  if (x < 0.0 || std::isnan(x)) x = 0.0;
  if (x > 1.0) return c;
  // Each half is stretched to 0..1: x = 0.25 becomes 0.5 between a and b, and x = 0.5 becomes 0
  // between b and c, which is b itself.
  if (x < 0.5) return PeakColorRamp(2.0 * x, a, b);
  return PeakColorRamp(2.0 * (x - 0.5), b, c);
}

OoColor RampColor(double x) {
  switch (GetColorRampMode()) {
    case 1:
      return LinearColorRamp(x, GetLowShadingColor(), GetHighShadingColor());
    case 2:
      return PeakColorRamp(x, GetLowShadingColor(), GetHighShadingColor());
    case 3:
      return ThreeColorRamp(x, GetLowShadingColor(), GetMidShadingColor(), GetHighShadingColor());
    default:
      return kWhite;
  }
}

OoColor SolidShadingRamp(double x) {
  // Replaced before the clamp, which would pass a value that is not a number straight through; it
  // ends up as white.
  if (std::isnan(x)) x = 0.0;
  x = std::clamp(x, 0.0, 1.0);
  const OoColor& target = x < 0.5 ? kWhite : kBlack;
  // The fraction is the distance from the middle: x = 0.25 and x = 0.75 both give 0.5, halfway to
  // white and halfway to black, and x = 0.5 gives 0, the solid colour itself.
  return StepColor(GetSolidShadingColor(), target, std::fabs(2.0 * x - 1.0));
}

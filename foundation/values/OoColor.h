#pragma once
// OoColor: one 32-bit colour in the layout 0x00BBGGRR (red in the low byte,
// then green and blue, the top byte 0); all bits set means "no colour"
// (automatic). Also the standard palette with its names, the colours of
// interface elements, and the colour ramps that shade contour and 3D graphs
// by a value's position between the lowest and the highest value shown.
//
// The ramps read the process-wide ramp settings kept in OoDrawingColors.h,
// which the colour and graph preference tables set when they are loaded.
#include <array>
#include <cstdint>
#include <string>

class OoColor {
 public:
  // The value of "no colour".
  static constexpr std::uint32_t kNoneValue = 0xFFFFFFFFu;

  // Black.
  constexpr OoColor() = default;
  constexpr OoColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : m_value(static_cast<std::uint32_t>(red) | (static_cast<std::uint32_t>(green) << 8) |
                (static_cast<std::uint32_t>(blue) << 16)) {}
  // Any 32-bit value, as stored (the preference tables keep a colour as an int).
  constexpr explicit OoColor(std::uint32_t value) : m_value(value) {}
  static constexpr OoColor FromInt(std::int32_t value) { return OoColor(static_cast<std::uint32_t>(value)); }
  static constexpr OoColor None() { return OoColor(kNoneValue); }

  constexpr std::uint32_t Value() const { return m_value; }
  // The value as the int a preference entry holds (none is -1).
  constexpr std::int32_t ToInt() const { return static_cast<std::int32_t>(m_value); }
  constexpr bool IsNone() const { return m_value == kNoneValue; }

  // Bits 0-7 and 8-15.
  constexpr int Red() const { return static_cast<int>(m_value & 0xFFu); }
  constexpr int Green() const { return static_cast<int>((m_value >> 8) & 0xFFu); }
  // Bits 16-31: the blue byte for every colour but "none".
  constexpr int Blue() const { return static_cast<int>(m_value >> 16); }

  // Each channel becomes (this + other) / 2, rounded down.
  OoColor& Average(const OoColor& other);
  // Each channel moves toward the other's by the fraction t: this +
  // trunc((other - this) * t), truncated toward zero. t is not clamped, so
  // the blend may extrapolate; a channel that would leave 0..255 stops there.
  OoColor& Blend(const OoColor& other, double t);

  friend constexpr bool operator==(const OoColor&, const OoColor&) = default;

 private:
  std::uint32_t m_value = 0;
};

// Colour of the standard palette: 0 none, 1 black, 2 gray, 3 light gray,
// 4 white, 5 red, 6 light red, 7 green, 8 light green, 9 blue, 10 light blue,
// 11 yellow, 12 magenta, 13 cyan, 14 maroon; black outside 0 to 14.
OoColor StandardColor(int index);
// The palette name of a colour of indices 1 to 14 ("black" ... "maroon");
// any other value gives "R: r G: g B: b" in decimal (blue as bits 16-31).
std::string ColorName(const OoColor& color);

// System colours of the desktop, by their Windows numbers.
enum ESystemColor : int {
  kSysColorWindow = 5,
  kSysColorWindowFrame = 6,
  kSysColorWindowText = 8,
  kSysColorHighlight = 13,
  kSysColorHighlightText = 14,
  kSysColorButtonFace = 15,
  kSysColorButtonShadow = 16,
  kSysColorGrayText = 17,
  kSysColorButtonText = 18,
  kSysColorButtonHighlight = 20,
};
// The desktop's colour of that number: from the provider the window toolkit
// installs, else from a fixed table of light-theme colours (black for a number
// the table does not hold).
OoColor SystemColor(int id);
using SystemColorProvider = OoColor (*)(int id);
// Installs the toolkit's provider (null: back to the fixed table); answers the
// previous one.
SystemColorProvider SetSystemColorProvider(SystemColorProvider provider);

// Colour of an interface element, read at each call: 0 button highlight,
// 1 button face, 2 button shadow, 3 black, 4 button text, 5 and 6 window,
// 7 window frame, 8 window text, 9 button face, 10 button text, 11 highlight,
// 12 highlight text, 13 gray text; black outside 0 to 13.
OoColor UiElementColor(int index);
OoColor WindowColor();
OoColor WindowTextColor();

// (blue, green, red) / 255, blue first.
std::array<double, 3> ColorToUnitVector(const OoColor& color);

// Ramps over x from 0 to 1.
// a below 0, b above 1; between, each channel a + trunc((b - a) * x).
OoColor LinearColorRamp(double x, const OoColor& a, const OoColor& b);
// a below 0, b above 1; between, each channel rises from a to the larger of
// its two values (reached at 0.5) and falls from there to b.
OoColor PeakColorRamp(double x, const OoColor& a, const OoColor& b);
// x below 0 counts as 0, c above 1; the peak ramp from a to b on the first
// half and from b to c on the second.
OoColor ThreeColorRamp(double x, const OoColor& a, const OoColor& b, const OoColor& c);
// The ramp of the process-wide ramp mode over the process-wide low, middle
// and high colours: 1 linear (low, high), 2 peak (low, high), 3 three colours;
// white for any other mode.
OoColor RampColor(double x);
// x clamped to 0..1: white at 0, the process-wide solid shading colour at
// 0.5, black at 1, linear (truncated) between.
OoColor SolidShadingRamp(double x);

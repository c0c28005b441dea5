#pragma once
// The process-wide drawing settings that graphs, grids and the drawing back
// ends read directly: the drawing colours (OoDrawingColors), the colour-ramp
// mode and the gradient-fill switches. They are written when the colour and
// graph preference tables are loaded and hold the values below until then.
//
// Every field is kept in its own atomic, so drawing on a worker thread while
// the window thread loads the preferences is safe; a reader may then see some
// fields before and some after the load.
#include "foundation/values/OoColor.h"

struct OoDrawingColors {
  OoColor lowShading{0, 0, 255};
  OoColor midShading{0, 255, 0};
  OoColor highShading{255, 0, 0};
  OoColor lowGridShading{0, 0, 255};
  OoColor highGridShading{255, 0, 0};
  OoColor designPoint{255, 0, 0};
  OoColor missingPoint{128, 128, 128};
  OoColor ignoredPoint{180, 0, 0};
  OoColor verificationPoint{128, 128, 128};
  OoColor subsurfaceTint{255, 184, 184};
  OoColor highlightedCell{0, 0, 255};
  OoColor solidShading{128, 128, 128};
  // Transparency, in percent, of translucent highlight fills.
  double transparencyPercent = 12.5;

  friend bool operator==(const OoDrawingColors&, const OoDrawingColors&) = default;
};

// A copy of the current drawing colours.
OoDrawingColors GetDrawingColors();
// Replaces the drawing colours (the colour table's Load).
void SetDrawingColors(const OoDrawingColors& colors);

// The ramp colours alone, for the ramps.
OoColor GetLowShadingColor();
OoColor GetMidShadingColor();
OoColor GetHighShadingColor();
OoColor GetSolidShadingColor();

// The colour-ramp mode of RampColor: 1 linear, 2 peak, 3 three colours (the
// graph preference ShadingColorsUsed; 3 until it is loaded).
int GetColorRampMode();
void SetColorRampMode(int mode);

// Whether shaded areas are drawn with gradient fills on screen (on until the
// graph preferences are loaded) and in exported pictures (off until then).
bool GetGradientFillDisplay();
bool GetGradientFillExport();
void SetGradientFillSwitches(bool display, bool exportPictures);

// Every setting back to its value before any load.
void ResetDrawingSettings();

#pragma once
// OoRampGeometry: where the parts of one desirability ramp lie in its
// rectangle, computed afresh for each drawing (OoDesireRamp::ComputeGeometry).
// The rectangle is cut into four quarters of height q: a free quarter on top,
// the band (desirability 1 at yOne down to 0 at yZero, the value axis), the
// quarter of the axis labels and the bottom quarter for the title. The value
// axis runs from axisL to axisR; a value v lies at x = v * scale + offset.

struct OoRampGeometry {
  int q = 0;           // height of the band
  int fontHeight = 0;  // character height of the ramp's texts
  int cx = 0;          // centre of the titles
  int tick = 0;        // length of ticks, marker diameter, label offset
  int yOne = 0;        // top of the band
  int yZero = 0;       // bottom of the band and the value axis
  int axisL = 0;
  int axisR = 0;
  double scale = 0.0;
  double offset = 0.0;
  double limLo = 0.0;
  double limHi = 0.0;
  double rngLo = 0.0;
  double rngHi = 0.0;
  int xLimLo = 0;  // the left edge when limLo is missing
  int xLimHi = 0;  // the right edge when limHi is missing
  int xRngLo = 0;
  int xRngHi = 0;
};

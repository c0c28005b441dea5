#pragma once
// OoDesireRamp: the picture of one optimization criterion's goal. A value
// axis over the criterion's range and above it the desirability, from 0 at
// the bottom of a band to 1 at its top, as a function of the value, with the
// limits, the target, the weights and the data range marked.
//
// It draws from a display record it does not own and keeps no copy of the
// goal: read-only in the results view (a marker at `value`, the value in the
// title), interactive as the base of OoRampControl, whose drags write the
// weights and the target into the record. Mode 1 (graphical optimization)
// shows the overlay limits as a box without curves.
//
// No window is needed: it draws on any OoDC.
#include "foundation/values/OoChoiceList.h"
#include "foundation/values/OoColor.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoPoint.h"
#include "foundation/values/OoRect.h"
#include "ui/views/optimization/OoRampGeometry.h"

#include <string>

class OoDC;
struct OoOptiDisplayRecord;

// Pen kinds of OoDesireRamp::SelectPen.
enum ERampPen : int {
  kRampPenErase = 0,
  kRampPenDraw = 1,
  kRampPenDrag = 2,
};

// Ramp modes.
inline constexpr int kRampNormalMode = 0;
inline constexpr int kRampOverlayMode = 1;

class OoDesireRamp {
 public:
  // value 0, value2 missing, rect 0, 0, 640, 480, no level names; the three
  // marker colours from the colour preferences as they are now.
  OoDesireRamp(OoOptiDisplayRecord* displayRecord, int rampMode, bool isInteractive);

  void SetRect(const OoRect& r) { rect = r; }
  // The whole ramp.
  void Draw(OoDC& dc);

  // The x of a value on the axis: 0 for a missing value, the centre when
  // the axis holds a single value.
  int ValueToX(double v) const;
  double XToValue(int x) const;
  // The height of the desirability at a value (yZero for a missing one).
  int ValueToY(double v) const;
  // The weight whose handle would sit at that height, from 0.1 to 10.
  double YToWeight(int y) const;

  // (lo, hi): the data range widened to the limits that are set.
  OoFloatRange GetAxisRange() const;
  OoRampGeometry ComputeGeometry() const;
  // The data range is reversed or neither of its ends holds a value.
  bool IsResponseEmpty() const;

  // The lower (side 0) or upper (side 1) part of the curve, with the weight
  // handle of an interactive ramp.
  void DrawSide(OoDC& dc, int side, int penKind);
  // The thick line at the goal value of an interactive ramp.
  void DrawGoalLine(OoDC& dc, int penKind);
  // The 8 x 8 handle halfway between the goal value and the limit on that
  // side, at the curve's height there; empty where the side has no handle.
  OoRect GetWeightHandleRect(int side) const;
  // The marks and labels of the data range under the band.
  void DrawRangeMarks(OoDC& dc, const OoRampGeometry& g);
  // 0 erase (window colour), 1 draw (window-text colour); 2, the drag pen,
  // draws as 1, since drags repaint the whole ramp.
  void SelectPen(OoDC& dc, int penKind);

  // The pairs the ramp shows: the goal's limits (the Cpk limits for a Cpk
  // goal, the overlay limits in overlay mode) and its data range (the Cpk
  // range for a Cpk goal in normal mode).
  OoFloatRange LimitsPair() const;
  OoFloatRange DataRangePair() const;
  // The goal kind the drawing follows: "in range" throughout in overlay mode.
  int DrawnKind() const;

  // ---------------------------------------------------------------- fields
  bool interactive;
  // The value in the title and at the marker.
  double value = 0.0;
  // A Cpk goal's Cpk value at the point; when set it places the marker.
  double value2;
  OoRect rect{0, 0, 640, 480};
  OoOptiDisplayRecord* record;
  // Level names of a categoric factor.
  OoChoiceList levelNames;
  OoColor noGoalColour;
  OoColor factorColour;
  OoColor responseColour;
  int mode;

 private:
  int GoalX() const;
  std::string LevelLabel(int level) const;
  std::string ValueTitle() const;
  void DrawCurve(OoDC& dc, const OoPoint& p, const OoPoint& q, double w);
  void DrawLimitMarks(OoDC& dc, const OoRampGeometry& g, int kind);
  void DrawDesirabilityLine(OoDC& dc, const OoRampGeometry& g, int kind);
  void DrawMarker(OoDC& dc, const OoRampGeometry& g, int kind);
  void DrawNumericRangeMarks(OoDC& dc, const OoRampGeometry& g, int kind);
  void DrawCategoricRangeMarks(OoDC& dc, const OoRampGeometry& g);
};

/*
 * Draws one criterion's desirability against its value, and converts between values, weights and
 * pixels for code that drags the handles. Draw takes the pixel layout from ComputeGeometry and
 * hands it to the steps for marks, curve, data range and marker; these share the pen and font set
 * on the DC, so their order matters. The layout is worked out again from rect, mode and the
 * display record on each call, so a changed weight or limit shows at the next draw. LimitsPair and
 * DataRangePair choose which numbers are shown, and the axis and the curve heights both depend on
 * them.
 */
#include "ui/views/optimization/OoDesireRamp.h"

#include "drawing/dc/OoDC.h"
#include "foundation/text/StringUtils.h"
#include "optimization/OoOptiGoal.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The desirabilities of the weights 10 and 0.1 at the middle of a side: the
// ends of the heights a weight handle can take.
const double kWeightTenHeight = std::pow(0.5, 10.0);
const double kWeightTenthHeight = std::pow(0.5, 0.1);

// A limit this close to the end of the data range gets no mark of its own in DrawLimitMarks,
// because DrawRangeMarks already labels that place.
constexpr double kNearLimitTolerance = 1e-6;
constexpr int kHandleHalf = 4;
constexpr int kGoalLineWidth = 5;
// Two exact ends and 20 points between them. DrawCurve divides by a literal 20, so the two numbers
// have to change together.
constexpr int kCurvePoints = 22;

// A real truncated toward zero, held inside the int range (and 0 for NaN),
// so that far or missing values still give a drawable coordinate.
int Truncate(double x) {
  // NaN has to go first: it fails both comparisons below and would reach the cast, which is
  // undefined for it.
  if (std::isnan(x)) return 0;
  constexpr double kLimit = 1e9;
  // 1e9 is below the int maximum of 2147483647, so ticks and text heights can still be added to a
  // clamped coordinate, and the difference of two clamped ones, 2e9 at most, fits an int too.
  if (x > kLimit) return static_cast<int>(kLimit);
  if (x < -kLimit) return static_cast<int>(-kLimit);
  return static_cast<int>(x);
}

int TruncateFloat(float x) { return Truncate(static_cast<double>(x)); }

// An end of the data range that holds no value.
bool IsAbsentEnd(double x) { return IsMissing(x) || x == -kMissingValue; }

std::string FormatNumber(const OoFormat& format, double x) {
  std::string text;
  format.FormatValue(x, text);
  return text;
}

// Sixteen bytes hold the longest int, 11 characters with its sign, and the terminator.
std::string LevelNumberText(int index) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%d", index);
  return buffer.data();
}

// The pen width of the graph preference DefaultLineWidth: 1 up to 10, 2 up
// to 17, 3 above.
int PreferredPenWidth() {
  const int command = GetGraphPrefs().GetLineWidthCommand();
  if (command == OoGraphPrefs::kLineWidthMediumCommand) return 2;
  if (command == OoGraphPrefs::kLineWidthThickCommand) return 3;
  return 1;
}

void Line(OoDC& dc, int x1, int y1, int x2, int y2) { dc.DrawLine(x1, y1, x2, y2); }

void Text(OoDC& dc, const std::string& text, int x, int y, int horizontal, int vertical) {
  // A format or level with nothing to show leaves no mark. The alignment set below stays on the
  // DC, which is why each text passes its own.
  if (text.empty()) return;
  dc.SetTextAlign(horizontal, vertical);
  dc.TextOut(text, OoPoint{x, y});
}

}  // namespace

// The record must not be null and has to outlive the ramp, since the methods read through the
// pointer without a check. value2 starts missing, so the marker follows value until a Cpk is set.
// The colours are taken once here, while the pen width and the font are read again at each Draw.
OoDesireRamp::OoDesireRamp(OoOptiDisplayRecord* displayRecord, int rampMode, bool isInteractive)
    : interactive(isInteractive),
      value2(kMissingValue),
      record(displayRecord),
      noGoalColour(GetColorPrefs().GetColor(OoColorPrefs::kOutsideConstraintsColor)),
      factorColour(GetColorPrefs().GetColor(OoColorPrefs::kHighlightedLineColor)),
      responseColour(GetColorPrefs().GetColor(OoColorPrefs::kHighlightedPointColor)),
      mode(rampMode) {}

// ---------------------------------------------------------------- pairs and geometry

OoFloatRange OoDesireRamp::LimitsPair() const {
  const OoOptiGoal& goal = record->goal;
  // Overlay mode is tested before the kind, so a Cpk goal shows its overlay limits there and not
  // its Cpk limits. DataRangePair makes the same choice; if the two disagreed, limits and data
  // would share one axis in different units.
  if (mode == kRampOverlayMode) return goal.GetOverlayLimits();
  if (goal.GetKind() == kGoalCpk) return goal.CpkLimits();
  return goal.GetLimits();
}

OoFloatRange OoDesireRamp::DataRangePair() const {
  const OoOptiGoal& goal = record->goal;
  if (mode != kRampOverlayMode && goal.GetKind() == kGoalCpk) return goal.GetCpkRange();
  return goal.DataRange();
}

int OoDesireRamp::DrawnKind() const { return mode == kRampOverlayMode ? kGoalInRange : record->goal.GetKind(); }

// Data of 20 to 80 with a low limit of 10 and no high limit gives 10 to 80. A missing limit is
// passed over, as it must not stretch the axis.
OoFloatRange OoDesireRamp::GetAxisRange() const {
  const OoFloatRange limits = LimitsPair();
  const OoFloatRange data = DataRangePair();
  double lo = data.low;
  if (!IsMissing(limits.low) && limits.low < lo) lo = limits.low;
  double hi = data.high;
  if (!IsMissing(limits.high) && limits.high > hi) hi = limits.high;
  // One missing end takes the other's value, which turns the axis into a single value. ValueToX
  // and ComputeGeometry then use the centre instead of dividing by zero.
  if (IsMissing(lo)) lo = hi;
  if (IsMissing(hi)) hi = lo;
  return OoFloatRange(lo, hi);
}

OoRampGeometry OoDesireRamp::ComputeGeometry() const {
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right;
  const int w = rect.Width();
  const int h = rect.Height();
  OoRampGeometry g;
  // The height is cut into quarters and the desirability band is the second one from the top. For
  // the rect 0, 0, 640, 480 this gives q = 120, fontHeight = 45, tick = 37, yOne = 120 and yZero =
  // 240. Since y grows downward, yOne is the smaller number.
  g.q = h / 4;
  g.fontHeight = g.q * 3 / 8;
  g.cx = (l + r) / 2;
  g.tick = (g.q - g.q * 3 / 8) / 2;
  g.yOne = t + g.q;
  g.yZero = t + 2 * g.q;
  // A sixth of the width stays free on each side: 640 / 6 = 106, so the axis runs from 106 to 534.
  g.axisL = l + w / 6;
  g.axisR = r - w / 6;
  const OoFloatRange axis = GetAxisRange();
  if (axis.high != axis.low) {
    // Pixels per unit, and then the x at which the value 0 would fall. An axis of 0 to 100 on the
    // default rect has a scale of 4.28 and an offset of 106. ValueToX computes the same mapping
    // without these two, so a change here has to be made there as well.
    g.scale = (w - 2 * (w / 6)) / (axis.high - axis.low);
    g.offset = l + w / 6 - g.scale * axis.low;
  } else {
    // A single value sits in the middle.
    g.scale = 0.0;
    g.offset = g.cx;
  }
  const OoFloatRange limits = LimitsPair();
  const OoFloatRange data = DataRangePair();
  g.limLo = limits.low;
  g.limHi = limits.high;
  g.rngLo = data.low;
  g.rngHi = data.high;
  // An open end goes to the edge of the rect, beyond the axis, so that the picture runs out to the
  // border. limLo and limHi stay missing and still tell an open end from a real limit.
  g.xLimLo = IsMissing(g.limLo) ? l : Truncate(g.limLo * g.scale + g.offset);
  g.xLimHi = IsMissing(g.limHi) ? r : Truncate(g.limHi * g.scale + g.offset);
  g.xRngLo = Truncate(g.rngLo * g.scale + g.offset);
  g.xRngHi = Truncate(g.rngHi * g.scale + g.offset);
  return g;
}

bool OoDesireRamp::IsResponseEmpty() const {
  const OoFloatRange data = DataRangePair();
  if (IsAbsentEnd(data.low) && IsAbsentEnd(data.high)) return true;
  return data.low > data.high;
}

// ---------------------------------------------------------------- values and heights

int OoDesireRamp::ValueToX(double v) const {
  if (IsMissing(v)) return 0;
  const OoFloatRange axis = GetAxisRange();
  const int l = rect.left;
  const int r = rect.right;
  const int w = rect.Width();
  if (axis.high == axis.low) return (l + r) / 2;
  // On the default rect with an axis of 0 to 100, the value 25 gives 428 * 25 / 100 + 0 + 106 =
  // 213.
  return Truncate((r - l - 2 * (w / 6)) * (v - axis.low) / (axis.high - axis.low) + l + w / 6);
}

// The inverse of ValueToX: with an axis of 0 to 100, x = 213 gives (213 - 106) * 100 / 428 = 25.
// Pixels beside the axis are not clamped and give values beyond its ends, so a caller that needs a
// value on the axis has to bound it.
double OoDesireRamp::XToValue(int x) const {
  const OoFloatRange axis = GetAxisRange();
  const int l = rect.left;
  const int r = rect.right;
  const int w = rect.Width();
  const int span = r - l - 2 * (w / 6);
  // The span is zero for a rect without width; the low end stands in for a division by zero.
  if (span == 0) return axis.low;
  return static_cast<double>(x - l - w / 6) * (axis.high - axis.low) / span + axis.low;
}

// Overlay mode and the kinds "none" and "in range" know two heights, top and bottom. The other
// kinds turn v into its fraction r between the limits, then into a closeness e to the desirable
// place, raise e to the weight and scale it by the band height.
int OoDesireRamp::ValueToY(double v) const {
  const OoRampGeometry g = ComputeGeometry();
  const int top = g.yOne;
  const int bottom = g.yZero;
  if (IsMissing(v)) return bottom;
  const OoFloatRange limits = LimitsPair();
  const bool lowSet = !IsMissing(limits.low);
  const bool highSet = !IsMissing(limits.high);
  const OoOptiGoal& goal = record->goal;
  const int kind = goal.GetKind();
  if (mode == kRampOverlayMode) {
    if (!lowSet && !highSet) return bottom;
    // An unset limit does not restrict: with a low limit of 10 alone, a value of 500 is at the
    // top.
    return (!lowSet || v >= limits.low) && (!highSet || v <= limits.high) ? top : bottom;
  }
  if (kind == kGoalNone) return top;
  if (kind == kGoalInRange) {
    // The added terms serve a goal with one open end: without a low limit, being under the high
    // one is enough.
    const bool inside = limits.Locate(v) == 1 || (!lowSet && v < limits.high) || (!highSet && v > limits.low);
    return inside ? top : bottom;
  }
  const double r = limits.Fraction(v);
  // At the limits and beyond them the height is fixed, which leaves pow a base between 0 and 1.
  // Minimize is at its best at the low end, maximize and Cpk at the high end, and a target is at
  // the bottom at both.
  if (r <= 0) return kind == kGoalMinimize ? top : bottom;
  if (1 - r <= 0) return kind == kGoalMaximize || kind == kGoalCpk ? top : bottom;
  // An "equal to" goal matches none of the branches below and keeps e = 0, which puts it at the
  // bottom.
  double e = 0.0;
  double f = 1.0;
  const auto& weights = goal.GetWeights();
  if (kind == kGoalMaximize || kind == kGoalCpk) {
    e = r;
    f = weights.first;
  } else if (kind == kGoalMinimize) {
    e = 1 - r;
    f = weights.second;
  } else if (kind == kGoalTarget) {
    // The target splits the span into two sides with a weight each. With h = 0.5, r = 0.2 and r =
    // 0.8 both give e = 0.4, the first raised to weights.first and the second to weights.second.
    const double h = limits.Fraction(goal.GetGoalValue());
    if (r < h) {
      e = h == 0 ? 0.0 : r / h;
      f = weights.first;
    } else {
      e = h == 1 ? 0.0 : (1 - r) / (1 - h);
      f = weights.second;
    }
  }
  // With e = 0.25, a weight of 2 and the default rect this is 240 - 0.0625 * 120 = 232.5,
  // truncated to 232. A weight above 1 pulls the curve down between its ends, one below 1 lifts
  // it.
  return Truncate(bottom - std::pow(e, f) * g.q);
}

// Undoes the placement of the handle. Halfway along a side e is 0.5, so the desirability there is
// 0.5 to the power of the weight, and a logarithm to the base 0.5 gives the weight back. A
// straight line through the pixels of the weights 10 and 0.1 turns y into that desirability.
double OoDesireRamp::YToWeight(int y) const {
  const OoRampGeometry g = ComputeGeometry();
  const double c = kWeightTenHeight;
  const double d = kWeightTenthHeight;
  const int yc = g.yZero - static_cast<int>(g.q * c + 0.5);
  // The pixel for 0.1 is taken one lower than its rounded height, so a handle at the rounded
  // height itself already passes d and gives exactly 0.1. On the default rect the line runs from y
  // = 240 for weight 10 to y = 129 for 0.1; y = 180 gives v of about 0.505 and a weight of about
  // 0.99.
  const double slope = ((g.yZero - static_cast<int>(g.q * d + 0.5) + 1) - yc) / (d - c);
  // Both pixels coincide when the band is one pixel high; weight 1 then replaces a division by
  // zero.
  if (slope == 0) return 1.0;
  const double v = (y - (yc - c * slope)) / slope;
  // Bounding v before the logarithm holds the weight between 0.1 and 10, and keeps the zero or
  // negative v of a point below the band away from log.
  if (v < c) return 10.0;
  if (v > d) return 0.1;
  return std::log(v) / std::log(0.5);
}

// ---------------------------------------------------------------- drawing

void OoDesireRamp::SelectPen(OoDC& dc, int penKind) {
  // Width and style are left as they were, so the curve of a categoric goal stays dotted and
  // DrawGoalLine can set its own width afterwards.
  DCImp& imp = dc.BackEnd();
  imp.SetRop(kRopCopy);
  imp.SetPenColor(penKind == kRampPenErase ? UiElementColor(6) : UiElementColor(8));
}

std::string OoDesireRamp::LevelLabel(int level) const {
  // A level the list does not name has no label (rather than "Modified").
  return levelNames.HasId(level) ? levelNames.LabelForId(level) : std::string();
}

int OoDesireRamp::GoalX() const { return ValueToX(record->goal.GetGoalValue()); }

std::string OoDesireRamp::ValueTitle() const {
  if (IsMissing(value)) return "N/A";
  if (record->goal.IsNumeric()) return FormatNumber(record->format, value);
  // Levels are whole numbers held as reals. The 0.001 lifts a value such as 1.9995 to level 2,
  // where a plain floor would give 1.
  const int level = static_cast<int>(std::floor(value + 0.001));
  std::string label = LevelLabel(level);
  // Levels count from 0 and the numbers shown from 1, so level 2 without a name is titled "3".
  if (label.empty()) label = LevelNumberText(level + 1);
  return label;
}

void OoDesireRamp::Draw(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  const int kind = DrawnKind();
  // The background, colours and font are set before the checks for an empty or constant response,
  // because their messages need them too.
  imp.FillRect(rect, StandardColor(4));
  imp.SetBrushColor(StandardColor(4));
  imp.SetRop(kRopCopy);
  imp.SetPenStyle(kPenSolid);
  imp.SetPenColor(WindowTextColor());
  imp.SetTextColor(WindowTextColor());
  imp.SetPenWidth(PreferredPenWidth());
  const OoRampGeometry g = ComputeGeometry();
  OoFontSpec font = GetLabelFont();
  font.SetCharHeight(g.fontHeight);
  font.SetStyle(1, false);
  dc.SetFont(font);
  const int middleY = (rect.top + rect.bottom) / 2;
  // Tested before the constant case: with both data ends missing and no limits the axis can
  // collapse as well, and the other message would appear.
  if (IsResponseEmpty()) {
    Text(dc, "Response is empty", g.cx, middleY, kAlignCenter, kAlignMiddle);
    return;
  }
  const OoFloatRange axis = GetAxisRange();
  if (axis.low == axis.high) {
    Text(dc, record->criterionKind == 0 ? "Factor is constant" : "Response doesn't vary", g.cx, middleY, kAlignCenter,
         kAlignMiddle);
    return;
  }
  std::string title = record->name;
  if (!interactive) title += " = " + ValueTitle();
  Text(dc, title, g.cx, rect.bottom - 1, kAlignCenter, kAlignBottom);
  // The Cpk goes on its own line above the title, so a read-only Cpk ramp shows both the value and
  // the Cpk computed from it.
  if (kind == kGoalCpk && !interactive) {
    const std::string cpk =
        "Cpk(" + record->transform.FormatName(record->label, 0) + ") = " + FormatNumber(record->format, value2);
    Text(dc, cpk, g.cx, rect.bottom - g.fontHeight - 10, kAlignCenter, kAlignBottom);
  }
  // The flat parts outside the limits.
  if (kind == kGoalNone || kind == kGoalMinimize)
    Line(dc, rect.left, g.yOne, g.xLimLo, g.yOne);
  else if (!IsMissing(g.limLo))
    Line(dc, rect.left, g.yZero, g.xLimLo, g.yZero);
  // An open high end puts xLimHi on the right edge, where the line has no length, so no test for a
  // missing limit is needed on this side.
  if (kind == kGoalNone || kind == kGoalMaximize || kind == kGoalCpk)
    Line(dc, rect.right, g.yOne, g.xLimHi, g.yOne);
  else
    Line(dc, rect.right, g.yZero, g.xLimHi, g.yZero);
  DrawLimitMarks(dc, g, kind);
  // Set after the limit marks, which stay solid. The curve is then dotted until
  // DrawCategoricRangeMarks turns the pen solid again.
  if (!record->goal.IsNumeric()) imp.SetPenStyle(kPenDot);
  DrawDesirabilityLine(dc, g, kind);
  DrawRangeMarks(dc, g);
  // Follows the range marks because DrawGoalLine leaves the pen width at 1 and not at the
  // preferred width.
  if (kind != kGoalNone && kind != kGoalInRange) DrawGoalLine(dc, kRampPenDraw);
  DrawMarker(dc, g, kind);
}

void OoDesireRamp::DrawLimitMarks(OoDC& dc, const OoRampGeometry& g, int kind) {
  const OoFormat& format = record->format;
  const OoOptiGoal& goal = record->goal;
  const int xg = GoalX();
  const bool marksLimits = kind != kGoalNone && kind != kGoalEqualTo;
  if (marksLimits && !IsNearlyEqual(g.limLo, g.rngLo, kNearLimitTolerance)) {
    // For minimize the low limit is where the desirability reaches 1, so its line spans the whole
    // band; the other kinds get a short tick up from the bottom.
    if (!IsMissing(g.limLo)) Line(dc, g.xLimLo, g.yZero, g.xLimLo, kind == kGoalMinimize ? g.yOne : g.yZero - g.tick);
    const std::string text = FormatNumber(format, g.limLo);
    if (kind == kGoalMinimize)
      Text(dc, text, g.xLimLo, g.yOne, kAlignRight, kAlignBottom);
    else if (kind != kGoalTarget || xg != g.xLimLo)
      Text(dc, text, g.xLimLo, g.yZero - g.tick, kAlignRight, kAlignBottom);
  }
  if (marksLimits && !IsNearlyEqual(g.limHi, g.rngHi, kNearLimitTolerance)) {
    const bool risingEnd = kind == kGoalMaximize || kind == kGoalCpk;
    // The upper limit of a rising goal gets a full-height line when the data ends short of it.
    // Otherwise a tick is enough, as the mark of a numeric data maximum reaches the top there.
    if (!IsMissing(g.limHi))
      Line(dc, g.xLimHi, g.yZero, g.xLimHi, risingEnd && g.xRngHi < g.xLimHi ? g.yOne : g.yZero - g.tick);
    const std::string text = FormatNumber(format, g.limHi);
    if (risingEnd)
      Text(dc, text, g.xLimHi, g.yOne, kAlignLeft, kAlignBottom);
    else if (kind != kGoalTarget || xg != g.xLimHi)
      Text(dc, text, g.xLimHi, g.yZero - g.tick, kAlignLeft, kAlignBottom);
  }
  // The target's tick and value; "equal to" writes its value in the same place.
  if (kind == kGoalTarget) {
    Line(dc, xg, g.yOne, xg, g.yOne - g.tick);
    Text(dc, FormatNumber(format, goal.GetGoalValue()), xg, g.yOne - g.tick, kAlignCenter, kAlignBottom);
  } else if (kind == kGoalEqualTo) {
    std::string text;
    if (goal.IsNumeric()) {
      text = FormatNumber(format, goal.GetGoalValue());
    } else {
      // A categoric goal without a text of its own falls back on the name of the level held in
      // value.
      text = goal.GetText();
      if (text.empty()) text = LevelLabel(static_cast<int>(std::floor(value + 0.001)));
    }
    Text(dc, text, xg, g.yOne - g.tick, kAlignCenter, kAlignBottom);
  }
}

void OoDesireRamp::DrawDesirabilityLine(OoDC& dc, const OoRampGeometry& g, int kind) {
  DCImp& imp = dc.BackEnd();
  switch (kind) {
    case kGoalNone:
      // With no goal the box spans the axis and not the limits.
      imp.MoveTo(g.axisL, g.yZero);
      imp.LineTo(g.axisL, g.yOne);
      imp.LineTo(g.axisR, g.yOne);
      imp.LineTo(g.axisR, g.yZero);
      break;
    case kGoalMaximize:
    case kGoalMinimize:
    case kGoalTarget:
    case kGoalCpk:
      // Side 0 rises to the goal value and side 1 falls away from it: maximize and Cpk draw the
      // first, minimize the second and a target both.
      if (kind != kGoalMinimize) DrawSide(dc, 0, kRampPenDraw);
      if (kind != kGoalMaximize && kind != kGoalCpk) DrawSide(dc, 1, kRampPenDraw);
      break;
    case kGoalInRange:
      // An open end starts at the top without a vertical line, so the box looks unbounded there.
      // Each LineTo continues from the last point, so the calls follow the outline from left to
      // right.
      if (IsMissing(g.limLo)) {
        imp.MoveTo(g.xLimLo, g.yOne);
      } else {
        imp.MoveTo(g.xLimLo, g.yZero);
        imp.LineTo(g.xLimLo, g.yOne);
      }
      imp.LineTo(g.xLimHi, g.yOne);
      if (!IsMissing(g.limHi)) imp.LineTo(g.xLimHi, g.yZero);
      break;
    case kGoalEqualTo:
      Line(dc, g.xLimLo, g.yZero, g.axisR, g.yZero);
      break;
    default:
      break;
  }
}

void OoDesireRamp::DrawMarker(OoDC& dc, const OoRampGeometry& g, int kind) {
  if (interactive || IsMissing(value)) return;
  DCImp& imp = dc.BackEnd();
  if (kind == kGoalNone)
    imp.SetBrushColor(noGoalColour);
  else
    imp.SetBrushColor(record->criterionKind == 0 ? factorColour : responseColour);
  // value2 goes first when it is set, because the axis of a Cpk goal is in Cpk units and value
  // would land in the wrong place. A missing value hides the marker even then.
  const double v = IsMissing(value2) ? value : value2;
  const int left = Truncate(v * g.scale + g.offset - g.tick / 2);
  const int top = ValueToY(v) - g.tick / 2;
  // A marker that would come too near a side edge is left out. With tick = 37 and the default
  // rect, left has to lie from 37 to 602.
  if (left - g.tick < rect.left || left + g.tick >= rect.right) return;
  imp.SetPenStyle(kPenSolid);
  dc.Ellipse(OoRect{left, top, left + g.tick, top + g.tick});
}

// ---------------------------------------------------------------- sides and handles

void OoDesireRamp::DrawSide(OoDC& dc, int side, int penKind) {
  const OoOptiGoal& goal = record->goal;
  const int kind = goal.GetKind();
  if (kind == kGoalNone || kind == kGoalEqualTo || mode == kRampOverlayMode) return;
  const OoRampGeometry g = ComputeGeometry();
  const OoFloatRange limits = LimitsPair();
  // A goal value above the upper limit leaves no falling part to draw, and one below the lower
  // limit no rising part.
  const int where = limits.Locate(goal.GetGoalValue());
  const int xg = GoalX();
  // p is the end where the desirability is 0 and q the end where it is 1. DrawCurve raises the
  // fraction of the way from p to q to the weight, so swapping them would bend the curve the wrong
  // way.
  OoPoint p;
  OoPoint q;
  double w = 1.0;
  if (side == 1) {
    if (where == 2) return;
    w = goal.GetWeights().second;
    p = OoPoint{g.xLimHi - 1, g.yZero};
    q = OoPoint{xg + 1, g.yOne};
    if (interactive) {
      // An interactive ramp pulls the curve in by one pixel at the limit and by three at the goal
      // value, which leaves room for the 5-pixel goal line.
      p.x -= 1;
      q.x += 3;
    }
  } else {
    if (where == 0) return;
    w = goal.GetWeights().first;
    p = OoPoint{g.xLimLo, g.yZero};
    q = OoPoint{xg, g.yOne};
    if (interactive) {
      p.x += 1;
      q.x -= 3;
    }
  }
  SelectPen(dc, penKind);
  DrawCurve(dc, p, q, w);
  // The drag pen draws the bare curve. A goal that uses an interval has no handle either, unless
  // it is a target.
  if (penKind != kRampPenDrag && interactive && (!goal.UsesInterval() || kind == kGoalTarget)) {
    const OoRect handle = GetWeightHandleRect(side);
    if (!handle.IsEmpty()) {
      // The handle's outline is solid also on a categoric goal's dashed ramp.
      DCImp& imp = dc.BackEnd();
      const int style = imp.SetPenStyle(kPenSolid);
      dc.Rectangle(handle);
      imp.SetPenStyle(style);
    }
  }
  dc.BackEnd().SetRop(kRopCopy);
}

void OoDesireRamp::DrawCurve(OoDC& dc, const OoPoint& p, const OoPoint& q, double w) {
  std::array<OoPoint, kCurvePoints> points{};
  points.front() = p;
  points.back() = q;
  // Evenly spaced in the angle of the slope w t^(w - 1) between t = 0.01
  // and t = 0.99, so that the points crowd where the curve bends.
  const double a0 = std::atan(w * std::pow(0.01, w - 1));
  // For w = 2 the angles run from about 0.02 to 1.10. The middle one, i = 10, has a slope of about
  // 0.63 and so t of about 0.31 instead of 0.5.
  const double a1 = std::atan(w * std::pow(0.99, w - 1));
  for (int i = 1; i <= kCurvePoints - 2; ++i) {
    // tan turns the angle back into a slope s, and (s / w)^(1 / (w - 1)) solves s = w t^(w - 1)
    // for t. With w = 1 the slope is constant and the exponent would divide by zero, so those
    // points are spaced evenly in t.
    const double t = w == 1.0 ? i / 20.0 : std::pow(std::tan((a1 - a0) * i / 20.0 + a0) / w, 1.0 / (w - 1));
    points[static_cast<std::size_t>(i)] =
        OoPoint{Truncate(p.x + t * (q.x - p.x)), Truncate(p.y + std::pow(t, w) * (q.y - p.y))};
  }
  dc.BackEnd().Polyline(points);
}

OoRect OoDesireRamp::GetWeightHandleRect(int side) const {
  const OoOptiGoal& goal = record->goal;
  const int kind = goal.GetKind();
  const OoFloatRange limits = LimitsPair();
  double mid = 0.0;
  if (side == 1) {
    if (kind == kGoalMaximize || (kind == kGoalCpk && mode != kRampOverlayMode)) return {};
    // Halfway in value is the point for which YToWeight inverts the curve; a handle placed
    // elsewhere would read back as a different weight.
    mid = (goal.GetGoalValue() + limits.high) / 2;
  } else {
    if (kind == kGoalMinimize) return {};
    mid = (goal.GetGoalValue() + limits.low) / 2;
  }
  const int x = ValueToX(mid);
  const int y = ValueToY(mid);
  return OoRect{x - kHandleHalf, y - kHandleHalf, x + kHandleHalf, y + kHandleHalf};
}

void OoDesireRamp::DrawGoalLine(OoDC& dc, int penKind) {
  if (!interactive || mode != kRampNormalMode || record->goal.GetKind() == kGoalNone) return;
  const OoRampGeometry g = ComputeGeometry();
  DCImp& imp = dc.BackEnd();
  SelectPen(dc, penKind);
  imp.SetPenWidth(kGoalLineWidth);
  const int xg = GoalX();
  Line(dc, xg, rect.top + g.q, xg, rect.top + 2 * g.q);
  imp.SetPenWidth(1);
  imp.SetRop(kRopCopy);
}

// ---------------------------------------------------------------- data range

void OoDesireRamp::DrawRangeMarks(OoDC& dc, const OoRampGeometry& g) {
  if (record->goal.IsNumeric())
    DrawNumericRangeMarks(dc, g, DrawnKind());
  else
    DrawCategoricRangeMarks(dc, g);
}

void OoDesireRamp::DrawNumericRangeMarks(OoDC& dc, const OoRampGeometry& g, int kind) {
  // The straight heights between the limits, in single precision.
  const float band = static_cast<float>(g.yZero - g.yOne);
  // Follows a straight line whatever the weights are; distance is counted from the place where the
  // desirability is 1. With yOne = 120, a band of 120 and a rising goal from x = 106 to 534, a
  // data minimum at 213 gives 120 + 120 * 321 / 428 = 210.
  const auto height = [&](int distance, int span) {
    return TruncateFloat(static_cast<float>(g.yOne) +
                         band * static_cast<float>(std::abs(distance)) / static_cast<float>(span));
  };
  const int limitSpan = g.xLimHi - g.xLimLo;
  const int xg = GoalX();
  const int left = xg - g.xLimLo;
  const int right = g.xLimHi - xg;
  const int below = g.yZero + g.tick;
  const bool lowSet = !IsMissing(g.limLo);
  // The mark at the data minimum; none for the kinds that leave it out.
  bool drawLow = true;
  int lowEnd = g.yZero;
  switch (kind) {
    case kGoalMaximize:
    case kGoalCpk:
      // Data starting inside the limits is marked up to the line; data starting at or before the
      // limit has desirability 0 there and gets a tick below the axis.
      lowEnd = g.xLimLo < g.xRngLo ? height(g.xRngLo - g.xLimHi, limitSpan) : below;
      break;
    case kGoalMinimize:
      // For minimize, data starting at or before the low limit is already at desirability 1, so
      // the mark spans the band.
      lowEnd = g.xLimLo < g.xRngLo ? height(g.xRngLo - g.xLimLo, limitSpan) : g.yOne;
      break;
    case kGoalTarget:
      // The side of the target on which the data minimum falls picks the span, while the distance
      // is measured from the target in both cases.
      lowEnd = g.xLimLo < g.xRngLo ? height(g.xRngLo - xg, g.xRngLo < xg ? left : right) : below;
      break;
    case kGoalInRange:
      drawLow = lowSet && g.limLo < g.rngLo;
      lowEnd = g.yOne;
      break;
    case kGoalEqualTo:
      lowEnd = g.yZero - g.tick;
      break;
    default:
      drawLow = false;
      break;
  }
  if (drawLow) Line(dc, g.xRngLo, g.yZero, g.xRngLo, lowEnd);
  // The mark at the data maximum.
  bool drawHigh = true;
  int highEnd = g.yZero;
  switch (kind) {
    case kGoalMaximize:
    case kGoalCpk:
      highEnd = g.xRngHi < g.xLimHi ? height(g.xLimHi - g.xRngHi, limitSpan) : g.yOne;
      break;
    case kGoalMinimize:
      highEnd = g.xRngHi < g.xLimHi ? height(g.xRngHi - g.xLimLo, limitSpan) : below;
      break;
    case kGoalTarget:
      highEnd = g.xRngHi < g.xLimHi ? height(g.xRngHi - xg, g.xRngHi <= xg ? left : right) : below;
      break;
    case kGoalInRange:
      drawHigh = g.rngHi < g.limHi && lowSet;
      highEnd = g.yOne;
      break;
    case kGoalEqualTo:
      highEnd = g.yZero - g.tick;
      break;
    default:
      drawHigh = false;
      break;
  }
  if (drawHigh) Line(dc, g.xRngHi, g.yZero, g.xRngHi, highEnd);
  // Data reaching past an "in range" limit is marked below the axis and not up into the band.
  if (kind == kGoalInRange && g.rngLo < g.limLo) Line(dc, g.xRngLo, g.yZero, g.xRngLo, below);
  const OoFormat& format = record->format;
  const std::string lowText = FormatNumber(format, g.rngLo);
  const std::string highText = FormatNumber(format, g.rngHi);
  Text(dc, lowText, g.xRngLo, below, kAlignCenter, kAlignTop);
  if (kind == kGoalInRange && (IsMissing(g.limHi) || g.limHi < g.rngHi)) Line(dc, g.xRngHi, g.yZero, g.xRngHi, below);
  DCImp& imp = dc.BackEnd();
  const OoSize lowSize = imp.GetTextExtent(lowText);
  const OoSize highSize = imp.GetTextExtent(highText);
  int highY = below;
  // Both texts are centred on their ends, so they meet when the ends are no further apart than
  // half the widths together: texts 40 and 50 wide collide up to 45 pixels. The maximum then moves
  // down one line.
  if (std::abs(g.xRngHi - g.xRngLo) <= (lowSize.width + highSize.width) / 2) highY += lowSize.height;
  Text(dc, highText, g.xRngHi, highY, kAlignCenter, kAlignTop);
}

void OoDesireRamp::DrawCategoricRangeMarks(OoDC& dc, const OoRampGeometry& g) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenStyle(kPenSolid);
  const int below = g.yZero + g.tick;
  const int lineHeight = imp.GetTextExtent("Jj").height;
  Text(dc, "Treatments", (g.xRngLo + g.xRngHi) / 2, below + lineHeight, kAlignCenter, kAlignTop);
  // A categoric factor has at most 999 levels.
  constexpr double kMostLevels = 999;
  const double levels = g.rngHi - g.rngLo;
  // Both ends count: a range of 0 to 3 makes 4 ticks. A negative, NaN or too wide range falls back
  // to one tick, so the cast sees a small number.
  const int n = levels >= 0 && levels < kMostLevels ? static_cast<int>(levels) + 1 : 1;
  // One level in the data range: a single tick at its place.
  const int step = n > 1 ? (g.xRngHi - g.xRngLo) / (n - 1) : 0;
  for (int i = 0; i < n; ++i) {
    // Steps are whole pixels: four levels from 106 to 534 have a step of 142 and ticks at 106,
    // 248, 390 and 532.
    const int x = g.xRngLo + i * step;
    Line(dc, x, g.yZero, x, below);
    Text(dc, LevelNumberText(i + 1), x, below, kAlignCenter, kAlignTop);
  }
}

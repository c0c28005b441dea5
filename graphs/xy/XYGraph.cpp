/*
 * Draws the titles, borders and grid of a graph with two axes, pans and zooms its ranges, and
 * translates between plot positions, axis values and factor values. Picking goes from a position
 * through the scales to axis values and on through the factor settings to a point; placing a flag
 * goes the opposite way through GetAxisValues. The two scales, the model data and the holder may
 * each be null, and methods test for that before use. View changes set new ranges and then
 * broadcast a message. A hit on a design point leaves its index in m_currentPoint, which the flag
 * code reads straight afterwards.
 */
#include "graphs/xy/XYGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/elements/GraphColors.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoLabel.h"
#include "drawing/elements/TFlag.h"
#include "drawing/elements/TLine.h"
#include "factors/factor/FactorCodings.h"
#include "factors/vocabulary/GraphMethods.h"
#include "drawing/scales/OoAxisSettings.h"
#include "drawing/elements/OoFlagInfo.h"
#include "factors/filters/OoFilter.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoPoeModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"

#include "drawing/scales/TScale.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <climits>
#include <utility>

XYGraph::XYGraph(OoGraphHolder* holder) : XYGraph(holder, nullptr) {}

XYGraph::XYGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data) : OoGraph(holder, std::move(data)) {
  ClearPointGroup();
}

void XYGraph::ClearPointGroup() {
  SetPointGroup(nullptr);
  m_designPointsShown = false;
}

XYGraph::~XYGraph() = default;

// Takes two opposite corners from graph to holder to client coordinates, in that order, and
// invalidates the rectangle they span. Without a holder nothing happens.
void XYGraph::InvalidateArea(const OoRect& area) {
  OoGraphHolder* holder = GetHolder();
  if (!holder) return;
  OoPoint a{area.left, area.top};
  OoPoint b{area.right, area.bottom};
  holder->GraphToHolder(a, this);
  holder->GraphToHolder(b, this);
  holder->LogicalToClient(a);
  holder->LogicalToClient(b);
  // The conversions may flip an axis, so the corners are sorted again before they form a
  // rectangle.
  OoRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // The right and bottom edges are widened by one so that the last column and row are repainted
  // too.
  rect.right += 1;
  rect.bottom += 1;
  holder->InvalidateRect(rect, true);
}

// Returns null without a holder or if the holder makes no client DC, so callers must check. If the
// holder has no device rectangle for this graph, the DC is returned with its viewport untouched.
std::unique_ptr<OoDC> XYGraph::CreateDragDC() {
  OoGraphHolder* holder = GetHolder();
  if (!holder) return nullptr;
  std::unique_ptr<OoClientDC> dc = holder->CreateClientDC();
  if (!dc) return nullptr;
  OoRect device;
  if (holder->GetGraphDeviceRect(this, device)) dc->BackEnd().SetViewport(device);
  return dc;
}

// ---------------------------------------------------------------- decorations

namespace {

// The traced graphs (Trace, Perturbation, FDS) keep a rectangular grid even
// over a mixture.
bool IsTracedMethod(int method) { return method == 0 || method == 1 || method == 14; }

constexpr int kThreeComponentAxes = 7;

}  // namespace

namespace {

// Numbers of the text elements. The same number keys the stored text and is given to the label,
// and GetAxesArea uses it to find the axis titles among the graphics.
constexpr int kTitleElement = 0;
constexpr int kXAxisElement = 3;
constexpr int kYAxisElement = 5;
constexpr int kWarningElement = 13;

bool HorizontalYLabel() { return GetGraphPrefs().GetFlag(OoGraphPrefs::kHorizontalYLabel); }

}  // namespace

std::shared_ptr<OoLabel> XYGraph::AddTitle(const std::string& text, const OoPoint& anchor) {
  // An anchor of exactly (0, 0) means "use the default position", so a title cannot be placed at
  // that point itself.
  const OoPoint at = anchor.x == 0 && anchor.y == 0 ? GetDefaultTitlePosition() : anchor;
  std::string shown = text;
  if (OoGraphData* data = GetTextData()) {
    // The default is stored first and the text read back afterwards, so what the text data holds
    // for this element decides what is shown, not the argument.
    data->SetDefaultText(kTitleElement, text);
    shown = data->GetText(kTitleElement);
  }
  auto label = std::make_shared<OoLabel>(at, shown, 0, 1.4, 2, kTitleElement, 6, 0);
  OoGraphHolder* holder = GetHolder();
  if (!holder) {
    AddGraphic(label, false);
    return label;
  }
  // With a holder, the title joins the graphics only in the normal area and outside layout mode 1.
  // The label is returned in either case, so the caller gets one that may not be among the
  // graphics.
  if (GetFullArea() == 0 && holder->GetLayoutMode() != 1) AddGraphic(label, false);
  label->AddListener(holder);
  return label;
}

// Without an anchor the warning sits at the middle of the plot's width, 100 units below its top: a
// plot from 2000 to 9000 gives x 5500. It is not editable and gets no listener.
std::shared_ptr<OoLabel> XYGraph::AddWarning(const std::string& text, const OoPoint& anchor) {
  const OoRect plot = GetPlotArea();
  const OoPoint at =
      anchor.x == 0 && anchor.y == 0 ? OoPoint{plot.left + (plot.right - plot.left) / 2, plot.top + 100} : anchor;
  auto label = std::make_shared<OoLabel>(at, text, 0, 0.9, 2, kWarningElement, 4, 1);
  label->SetColor(OoColor(255, 0, 0));
  label->SetEditable(false);
  if (GetFullArea() == 0) AddGraphic(label, false);
  return label;
}

std::shared_ptr<OoLabel> XYGraph::AddXAxisTitle(const std::string& text) {
  std::string title = text;
  // When both titles lie flat they can no longer be told apart by direction, so a prefix names the
  // axis. It is added before the default text is stored and so becomes part of that default.
  if (HorizontalYLabel()) {
    const int method = GetGraphMethod();
    title = (method == 0 || method == 1 ? "X: " : "X1: ") + title;
  }
  std::string shown = title;
  if (OoGraphData* data = GetTextData()) {
    data->SetDefaultText(kXAxisElement, title);
    shown = data->GetText(kXAxisElement);
  }
  auto label = std::make_shared<OoLabel>(GetXAxisTitlePosition(), shown, 0, 1.0, 2, kXAxisElement, 4, 1);
  if (GetFullArea() == 0) AddGraphic(label, false);
  if (OoGraphHolder* holder = GetHolder()) label->AddListener(holder);
  return label;
}

std::shared_ptr<OoLabel> XYGraph::AddYAxisTitle(const std::string& text) {
  OoGraphData* data = GetTextData();
  std::string title = text;
  OoPoint at = GetYAxisTitlePosition();
  int escapement = 900;
  if (HorizontalYLabel()) {
    const int method = GetGraphMethod();
    // Methods 0, 1, 2 and 11 have the response on the y axis and get "Y: "; the others have a
    // second factor there and get "X2: ". Without text data the prefix is "Y: ".
    const bool response = !data || method == 0 || method == 1 || method == 2 || method == 11;
    title = (response ? "Y: " : "X2: ") + title;
    // Replaces the usual position with a fixed one below the x axis band, which ends at 8840 in
    // the normal layout. The escapement of 0 lays the text flat.
    at = {5500, 9500};
    escapement = 0;
  }
  std::string shown = title;
  if (data) {
    data->SetDefaultText(kYAxisElement, title);
    shown = data->GetText(kYAxisElement);
  }
  auto label = std::make_shared<OoLabel>(at, shown, escapement, 1.0, 2, kYAxisElement, 4, 1);
  if (GetFullArea() == 0) AddGraphic(label, false);
  if (OoGraphHolder* holder = GetHolder()) label->AddListener(holder);
  return label;
}

void XYGraph::AddPlotBorder() {
  const OoRect plot = GetPlotArea();
  const OoColor black(0, 0, 0);
  const OoPoint topLeft{plot.left, plot.top}, topRight{plot.right, plot.top};
  const OoPoint bottomLeft{plot.left, plot.bottom}, bottomRight{plot.right, plot.bottom};
  AddGraphic(std::make_shared<TLine>(topRight, bottomRight, black), false);
  AddGraphic(std::make_shared<TLine>(bottomRight, bottomLeft, black), false);
  AddGraphic(std::make_shared<TLine>(bottomLeft, topLeft, black), false);
  AddGraphic(std::make_shared<TLine>(topLeft, topRight, black), false);
}

void XYGraph::AddTopRightBorder() {
  const OoRect plot = GetPlotArea();
  const OoColor black(0, 0, 0);
  AddGraphic(std::make_shared<TLine>(OoPoint{plot.left, plot.top}, OoPoint{plot.right, plot.top}, black), false);
  AddGraphic(std::make_shared<TLine>(OoPoint{plot.right, plot.top}, OoPoint{plot.right, plot.bottom}, black), false);
}

// Draws straight lines at the scale ticks, or a triangular grid with its own labels when three
// components share the axes and the graph is not a traced one.
void XYGraph::AddGridLines() {
  const OoColor color = GetColorPrefs().GetColor(OoColorPrefs::kGridLinesColor);
  const OoRect plot = GetPlotArea();
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // A true result implies that the data exists, so the code after the rectangular branch can use
  // it without another test.
  const bool triangle =
      data && data->GetFactorSettings().GetAxesKind() == kThreeComponentAxes && !IsTracedMethod(GetGraphMethod());
  if (!triangle) {
    if (m_xScale) {
      for (int i = 0; i < m_xScale->GetTickCount(); ++i) {
        const int x = m_xScale->TickPosition(i);
        AddGraphic(std::make_shared<TLine>(OoPoint{x, plot.bottom}, OoPoint{x, plot.top}, color), false);
      }
    }
    if (m_yScale) {
      for (int i = 0; i < m_yScale->GetTickCount(); ++i) {
        const int y = m_yScale->TickPosition(i);
        AddGraphic(std::make_shared<TLine>(OoPoint{plot.left, y}, OoPoint{plot.right, y}, color), false);
      }
    }
    return;
  }
  const OoFactorSettings& settings = data->GetFactorSettings();
  if (settings.customTriangleView) return;  // a zoomed view of the triangle has no grid
  const int factors[3] = {settings.GetAxisFactor(0), settings.GetAxisFactor(1), settings.GetAxisFactor(2)};
  for (const int factor : factors) {
    // The triangle needs a factor on each of its three axes; if one is unset, no grid is drawn.
    if (factor < 0) return;
  }
  OoAxisSettings axes[3];
  OoFormat formats[3];
  for (int i = 0; i < 3; ++i) {
    data->GetAxisSettings(axes[i], factors[i]);
    formats[i] = GetMixtureDisplayCoding() != 0 ? OoMathPrefs::GetCodedFormat() : axes[i].GetFilterFormat();
  }
  OoFloatRange ranges[3];
  GetTriangleGridRanges(factors, ranges);
  // Integer arithmetic throughout, truncating as the plot coordinates do.
  const int l = plot.left, t = plot.top, r = plot.right, b = plot.bottom;
  // The x of the apex, halved with the same integer arithmetic as GetTriangleApex so that grid and
  // corners agree.
  const int a = l + (r - l) / 2;
  // The tick count of the first factor sets the number of intervals for all three directions: 5
  // ticks give 4 intervals and 5 passes.
  const int n = axes[0].tickCount - 1;
  if (n < 1 || a == r) return;  // fewer than two ticks: no passes
  // The steepness of the sides in whole units. A plot from (2000, 1000) to (9000, 8000) has its
  // apex at x 5500 and gives -7000 / -3500 = 2. A triangle less high than half its width truncates
  // to 0 and gets no grid, as the divisions below need a nonzero slope.
  const int slope = (t - b) / (a - r);
  if (slope == 0) return;
  // One step along a side goes v down and h sideways. With the plot above and 4 intervals, v is
  // 1750 and h is 875.
  const int v = (b - t) / n;
  const int h = (r - l) / (2 * n);
  // Sideways shifts for lines that run 200 or 300 units past the triangle, so that the extension
  // keeps the slope of the side. For a slope of 2 they are 100 and 150.
  const int e2 = static_cast<int>(200.0 / slope);
  const int e3 = static_cast<int>(300.0 / slope);
  OoGraphHolder* holder = GetHolder();
  auto addLabel = [&](const OoPoint& anchor, double value, int factor, int horizontal, int vertical, int element) {
    auto label = std::make_shared<OoLabel>(anchor, value, 0, formats[factor], 0.8, horizontal, element, vertical);
    label->SetColor(color);
    if (holder) label->AddListener(holder);
    AddGraphic(label, false);
  };
  for (int k = 0; k <= n; ++k) {
    // The fraction of the range covered so far. Each family starts at the corner where its factor
    // is highest and moves to the low end: over a range of 0 to 1 with 4 intervals, the second
    // pass is labelled 0.75.
    const double q = static_cast<double>(k) / n;
    // The first factor's lines are level and run from the right side to 200 units beyond the left
    // side, where the label goes. In the example the second pass runs from (6375, 2750) to (4425,
    // 2750).
    const OoPoint base1{a + k * h, t + k * v}, end1{a - k * h - 200, t + k * v};
    AddGraphic(std::make_shared<TLine>(base1, end1, color), false);
    addLabel(end1, ranges[0].high - q * (ranges[0].high - ranges[0].low), 0, 3, 5, 3);
    // The second factor's lines start on the left side and run 300 units below the base to their
    // label, here from (2875, 6250) to (3900, 8300).
    const OoPoint base2{l + k * h, b - k * v}, end2{l + 2 * k * h + e3, b + 300};
    AddGraphic(std::make_shared<TLine>(base2, end2, color), false);
    addLabel(end2, ranges[1].high - q * (ranges[1].high - ranges[1].low), 1, 2, 4, 5);
    // The third factor's lines run from 200 units above their point on the right side down to the
    // base, here from (8225, 6050) to (7250, 8000).
    const OoPoint base3{r - k * h + e2, b - k * v - 200}, end3{r - 2 * k * h, b};
    AddGraphic(std::make_shared<TLine>(base3, end3, color), false);
    addLabel(base3, ranges[2].high - q * (ranges[2].high - ranges[2].low), 2, 1, 5, 7);
  }
}

// Starts from the range in the factor settings and replaces it with the mixture range texts where
// these can be used. Without model data the caller's ranges stay as they were passed in.
void XYGraph::GetTriangleGridRanges(const int (&factors)[3], OoFloatRange (&ranges)[3]) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  std::array<std::string, 6> texts;
  const bool hasTexts = GetMixtureRangeTexts(texts);
  const OoDesign* design = data->GetDesign();
  for (std::size_t i = 0; i < 3; ++i) {
    ranges[i] = settings.GetFactorRange(static_cast<std::size_t>(factors[i]));
    const OoFactor* factor = design ? design->GetFactor(factors[i]) : nullptr;
    if (!hasTexts || !factor) continue;
    // The texts come in pairs, low then high, so factor 1 uses entries 2 and 3. Unless both parse,
    // the range from the settings stands.
    const double low = StringToDouble(texts[2 * i]);
    const double high = StringToDouble(texts[2 * i + 1]);
    if (IsMissing(low) || IsMissing(high)) continue;
    // The texts are in display units, while the grid works in default units, so both ends are
    // converted.
    ranges[i] = OoFloatRange(factor->DisplayToDefault(low), factor->DisplayToDefault(high));
  }
}

// ---------------------------------------------------------------- layout

OoRect XYGraph::GetXAxisArea() const {
  return GetFullArea() == 1 ? OoRect{100, 0, 9900, 100} : OoRect{2000, 8040, 9040, 8840};
}

OoRect XYGraph::GetYAxisArea() const {
  return GetFullArea() == 1 ? OoRect{0, 100, 100, 9900} : OoRect{1000, 1000, 2000, 8040};
}

// The smallest rectangle around the plot, both axis bands and the axis titles. Titles are found by
// element number among the graphics, so a title that was never added does not enlarge it.
OoRect XYGraph::GetAxesArea() const {
  OoRect area = GetPlotArea();
  const auto join = [&area](const OoRect& r) {
    area = OoRect{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                  std::max(area.bottom, r.bottom)};
  };
  join(GetXAxisArea());
  join(GetYAxisArea());
  for (const std::shared_ptr<OoGraphic>& graphic : GetGraphics()) {
    const auto* label = dynamic_cast<const OoLabel*>(graphic.get());
    if (label == nullptr) continue;
    const int element = label->GetLabelText().GetTextElement();
    if (element != kXAxisElement && element != kYAxisElement) continue;
    // A label not measured yet keeps the bounds it was made with.
    const OoRect& bounds = label->GetBounds();
    if (bounds.right - bounds.left > 1 || bounds.bottom - bounds.top > 1) {
      join(bounds);
    } else {
      const OoPoint& anchor = label->GetLabelText().GetAnchor();
      join(OoRect{anchor.x, anchor.y, anchor.x + 1, anchor.y + 1});
    }
  }
  return area;
}

OoPoint XYGraph::GetTriangleApex() const {
  const OoRect plot = GetPlotArea();
  return {plot.left + (plot.right - plot.left) / 2, plot.top};
}

OoPoint XYGraph::GetTriangleLeft() const {
  const OoRect plot = GetPlotArea();
  return {plot.left, plot.bottom};
}

OoPoint XYGraph::GetTriangleRight() const {
  const OoRect plot = GetPlotArea();
  return {plot.right, plot.bottom};
}

// ---------------------------------------------------------------- pan and zoom

namespace {

// These are the Windows virtual-key codes.
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

bool IsComplete(const OoFloatRange& range) { return !IsMissing(range.low) && !IsMissing(range.high); }

}  // namespace

// Shifts both ends of each range equally, which keeps the widths. It sends no message itself, so
// the caller has to broadcast the change, as OnKey does.
void XYGraph::Pan(double shiftX, double shiftY) {
  const OoFloatRange x = GetXRange();
  const OoFloatRange y = GetYRange();
  SetXRange(x.low + shiftX, x.high + shiftX);
  SetYRange(y.low + shiftY, y.high + shiftY);
  if (const std::shared_ptr<OoModelGraphData>& data = GetModelData()) data->SetMixtureRangesPending(true);
}

// Arrow keys move the view by a tenth of the scale's range, and the page, Home and End keys by
// half. On an x range of 0 to 50, Right gives 5 to 55 and End gives 25 to 75. Returns false for
// keys it does not handle.
bool XYGraph::OnKey(const OoGraphKeyEvent& event) {
  if (!m_xScale || !m_yScale || event.kind == kGraphKeyUp) return false;
  const OoFloatRange x = m_xScale->GetRange();
  const OoFloatRange y = m_yScale->GetRange();
  const double u = (x.high - x.low) / 10.0;
  const double w = (y.high - y.low) / 10.0;
  switch (event.key) {
    case kKeyPageUp:
      Pan(0.0, 5.0 * w);
      break;
    case kKeyPageDown:
      Pan(0.0, -5.0 * w);
      break;
    case kKeyEnd:
      Pan(5.0 * u, 0.0);
      break;
    case kKeyHome:
      // With Control held, Home resets the axis ranges instead of moving left, and still reaches
      // the broadcast below.
      if (event.control)
        ResetAxisRanges();
      else
        Pan(-5.0 * u, 0.0);
      break;
    case kKeyLeft:
      Pan(-u, 0.0);
      break;
    case kKeyUp:
      Pan(0.0, w);
      break;
    case kKeyRight:
      Pan(u, 0.0);
      break;
    case kKeyDown:
      Pan(0.0, -w);
      break;
    default:
      // Returns before the broadcast, so an unhandled key causes no redraw message.
      return false;
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

// Zooms about the pointer, so that the value beneath it stays put. Positions outside the plot,
// with the right and bottom edges counted as outside, are left unhandled.
bool XYGraph::OnMouseWheel(const OoMouseEvent& event, const OoPoint& point) {
  const OoRect plot = GetPlotArea();
  if (!(plot.left <= point.x && point.x < plot.right && plot.top <= point.y && point.y < plot.bottom)) return false;
  if (!m_xScale || !m_yScale) return false;
  OoFloatRange x = GetXRange();
  OoFloatRange y = GetYRange();
  // One complete range is enough to go on; below, each axis is changed only if its own range is
  // complete.
  if (!IsComplete(x) && !IsComplete(y)) return false;
  double sign = 0.0;
  if (event.kind == kWheelAway || event.kind == kWheelAwayCtrl)
    sign = 1.0;
  else if (event.kind == kWheelTowards || event.kind == kWheelTowardsCtrl)
    sign = -1.0;
  else
    return false;
  const double width = plot.right - plot.left;
  const double height = plot.bottom - plot.top;
  // The pointer's fractions of the plot on either side, which add up to 1. Each end of the range
  // moves by its own fraction, and this is what holds the value under the pointer still.
  const double fl = (point.x - plot.left) / width;
  const double fr = (plot.right - point.x) / width;
  const double ft = (point.y - plot.top) / height;
  const double fb = (plot.bottom - point.y) / height;
  // One sixth of each width.
  const double wx = x.high - x.low;
  const double wy = y.high - y.low;
  // On a range of 0 to 60 the step is 10. Zooming in with the pointer a quarter of the way along
  // gives 2.5 to 52.5, and the value there is 15 before and after. Zooming out then adds a sixth
  // of 50, not of 60, so a step in and a step out do not cancel.
  const double sx = wx - wx * 0.8333333333333334;
  const double sy = wy - wy * 0.8333333333333334;
  if (IsComplete(x)) SetXRange(x.low + sign * sx * fl, x.high - sign * sx * fr);
  // Positions grow downwards while values grow upwards, so the low end goes with the fraction
  // below the pointer and the high end with the one above it.
  if (IsComplete(y)) SetYRange(y.low + sign * sy * fb, y.high - sign * sy * ft);
  if (const std::shared_ptr<OoModelGraphData>& data = GetModelData()) data->SetMixtureRangesPending(true);
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

// Zooming in halves each range and centres it on the point. Zooming out widens each range by half
// about its present centre and ignores the point.
bool XYGraph::ZoomAt(bool zoomIn, const OoPoint& point) {
  if (!m_xScale || !m_yScale) return false;
  const OoFloatRange x = GetXRange();
  const OoFloatRange y = GetYRange();
  if (!IsComplete(x) && !IsComplete(y)) return false;
  const OoRect plot = GetPlotArea();
  const double wx = x.high - x.low;
  const double wy = y.high - y.low;
  if (zoomIn) {
    // The shift, in axis units, that brings the point to the centre. On a range of 0 to 100 with
    // the point three quarters along, it is -25 and the new range is 50 to 100.
    const double gx = static_cast<double>((plot.left + plot.right) / 2 - point.x) / (plot.right - plot.left) * wx;
    const double gy = static_cast<double>((plot.top + plot.bottom) / 2 - point.y) / (plot.bottom - plot.top) * wy;
    if (IsComplete(x)) SetXRange(x.low - gx + wx / 4.0, x.high - gx - wx / 4.0);
    // The shift is added here and subtracted for x, because y positions run against the values.
    if (IsComplete(y)) SetYRange(y.low + gy + wy / 4.0, y.high + gy - wy / 4.0);
  } else {
    if (IsComplete(x)) SetXRange(x.low - wx / 4.0, x.high + wx / 4.0);
    if (IsComplete(y)) SetYRange(y.low - wy / 4.0, y.high + wy / 4.0);
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

// ---------------------------------------------------------------- picking

namespace {

// Data items of the picked values.
constexpr int kItemXValue = 35585;
constexpr int kItemYValue = 35586;
constexpr int kItemX1Value = 35587;
// Axis slot 1 gets this item and later slots the numbers after it, so slot 2 gets 35589. The
// arithmetic in PickAtAxisValues and ShownValues relies on that sequence.
constexpr int kItemX2Value = 35588;
// The axes kind of a mixture pair on x against a process factor on y.
constexpr int kMixProcessAxesKind = 6;

// The graph methods whose y axis is a factor (the contour graphs): a point
// is its factor values, the y axis's among them.
bool HasFactorYAxis(int method) {
  return method == kGraphContour || method == kGraphRealContour || method == kGraphCombinedMix ||
         method == kGraphContourMixProc;
}

}  // namespace

double XYGraph::XPositionToValue(int x) const { return m_xScale ? m_xScale->PositionToValue(x) : kMissingValue; }

double XYGraph::YPositionToValue(int y) const { return m_yScale ? m_yScale->PositionToValue(y) : kMissingValue; }

// Turns a plot position into a full set of factor values in default units. Fails without model
// data, when either scale gives no value, or when the settings cannot map the position.
bool XYGraph::FactorValuesAt(OoFloatArray& out, const OoPoint& point) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return false;
  const double x = XPositionToValue(point.x);
  const double y = YPositionToValue(point.y);
  if (IsMissing(x) || IsMissing(y)) return false;
  return data->GetFactorSettings().PointFromPlot(out, x, y, kDefaultUnits);
}

std::vector<std::pair<double, int>> XYGraph::PickAt(const OoPoint& point) const {
  if (!m_xScale || !m_yScale) return {};
  return PickAtAxisValues(XPositionToValue(point.x), YPositionToValue(point.y));
}

// Lists the values at a position with their data items: x first, then the factors of the other
// axes, and last the y value if the y axis is not a factor.
std::vector<std::pair<double, int>> XYGraph::PickAtAxisValues(double ax, double ay) const {
  std::vector<std::pair<double, int>> values;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || !m_xScale || !m_yScale) return values;
  const OoFactorSettings& settings = data->GetFactorSettings();
  OoFloatArray factors;
  // If the axis values are missing or cannot be mapped, the factor entries are still listed, but
  // with missing values.
  const bool filled =
      !IsMissing(ax) && !IsMissing(ay) && data->GetFactorSettings().PointFromPlot(factors, ax, ay, kDefaultUnits);
  auto factorValue = [&](int factor) {
    return filled && factor >= 0 && static_cast<std::size_t>(factor) < factors.size()
               ? factors[static_cast<std::size_t>(factor)]
               : kMissingValue;
  };
  const int first = settings.GetAxisFactor(0);
  // With no factor on the first axis, the plotted x is itself the value to report.
  const double x = first < 0 ? ax : factorValue(first);
  // The item for a numbered X1 is used once two or more axes hold factors; otherwise the plain X
  // item.
  values.emplace_back(x, settings.CountAxisFactors() < 2 ? kItemXValue : kItemX1Value);
  for (int slot = 1; slot < kAxisSlotCount; ++slot) {
    const int factor = settings.GetAxisFactor(slot);
    // A factor an earlier axis holds already (the process axis of a mixture
    // graph on a study without components) is written once.
    bool repeated = false;
    for (int earlier = 0; earlier < slot; ++earlier) repeated = repeated || settings.GetAxisFactor(earlier) == factor;
    if (factor >= 0 && !repeated) values.emplace_back(factorValue(factor), kItemX2Value + slot - 1);
  }
  if (!HasFactorYAxis(GetGraphMethod())) values.emplace_back(ay, kItemYValue);
  return values;
}

std::vector<std::pair<double, int>> XYGraph::GetDataValuesAt(const OoPoint& point, int /*code*/) const {
  return ShownValues(PickAt(point));
}

std::vector<std::pair<double, int>> XYGraph::GetDataValuesAtAxisValues(double x, double y, int /*code*/) const {
  return ShownValues(PickAtAxisValues(x, y));
}

// Takes the list by value and rewrites its copy for display. Only the entries that belong to the x
// or y axis go through a filter; other factors keep their values.
std::vector<std::pair<double, int>> XYGraph::ShownValues(std::vector<std::pair<double, int>> values) const {
  // The factor on the y axis of a contour graph: the second axis factor, or
  // the third (the process factor) when mixture components share the x axis.
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  const int ySlot = data && data->GetFactorSettings().GetAxesKind() == kMixProcessAxesKind ? 2 : 1;
  // The item that marks the y axis's factor: 35588 for slot 1 and 35589 for slot 2. Where y is no
  // factor this is simply the y item, so the test below matches nothing extra.
  const int yFactorItem = HasFactorYAxis(GetGraphMethod()) ? kItemX2Value + ySlot - 1 : kItemYValue;
  for (auto& [value, item] : values) {
    if (item == kItemXValue || item == kItemX1Value)
      value = ToShownX(value);
    else if (item == kItemYValue || item == yFactorItem)
      value = ToShownY(value);
  }
  return values;
}

namespace {

// A value through the scale's display filter; missing stays missing.
double ThroughFilter(const TScale* scale, double value) {
  if (scale == nullptr || IsMissing(value)) return value;
  const OoRef<OoFilter> filter = scale->GetFilter();
  return filter ? filter->ToDisplay(value) : value;
}

}  // namespace

double XYGraph::ToShownX(double value) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  // On three-component axes (kind 7) the value is returned unfiltered. The same holds for
  // ToShownY.
  if (!data || data->GetFactorSettings().GetAxesKind() == 7) return value;
  return ThroughFilter(m_xScale.get(), value);
}

double XYGraph::ToShownY(double value) const {
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data || data->GetFactorSettings().GetAxesKind() == 7) return value;
  return ThroughFilter(m_yScale.get(), value);
}

// Finds where a record's point lies on this graph, the reverse of picking. Returns the plot
// position and, through the optional pointers, the axis values; which values these are depends on
// the graph method.
OoPoint XYGraph::GetAxisValues(const OoFlagInfo& record, double* x, double* y) const {
  double ax = kMissingValue;
  double ay = kMissingValue;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (data) {
    const OoFactorSettings& settings = data->GetFactorSettings();
    auto coordinate = [&](int slot) {
      const int factor = settings.GetAxisFactor(slot);
      // A second axis without a usable factor counts as 0, while any other slot gives missing. A
      // graph with a single factor can therefore still be placed.
      if (factor < 0 || static_cast<std::size_t>(factor) >= record.size()) return slot == 1 ? 0.0 : kMissingValue;
      return record[static_cast<std::size_t>(factor)];
    };
    const double a = coordinate(0);
    const double b = coordinate(1);
    const int method = GetGraphMethod();
    if (method == 4 || method == 5) {
      if (settings.GetAxesKind() == 7) {
        const int first = settings.GetAxisFactor(0);
        // The part of the mixture taken up by constant components of the first factor's kind.
        // MixtureToTriangle needs it to rescale the other three.
        const double s = first >= 0 && static_cast<std::size_t>(first) < settings.kinds.size()
                             ? settings.SumOfConstants(settings.kinds[static_cast<std::size_t>(first)], kDefaultUnits)
                             : 0.0;
        const double c = coordinate(2);
        if (!IsMissing(a) && !IsMissing(b) && !IsMissing(c)) MixtureToTriangle(s, a, b, c, &ax, &ay);
      } else {
        ax = a;
        ay = b;
      }
    } else if (method == 6 || method == 13) {
      ax = a;
      // For these methods y is the third axis factor, since the components share x. ShownValues
      // picks slot 2 on mixed axes for the same reason.
      ay = coordinate(2);
    }
    if (method == 11 || method == 2 || method == 12) {
      // Here y is not stored in the record: it is the shown response evaluated at the record's
      // point. A response kind without a function leaves it missing.
      ax = a;
      const OoFn* fn = nullptr;
      switch (data->GetResponseKind()) {
        case 0:
          fn = data->GetPredictionModel().get();
          break;
        case 1:
          fn = data->GetStdErrorFunction().get();
          break;
        case 2:
          fn = data->GetDesirabilityFn();
          break;
        case 3:
          fn = data->GetPoeFunction().get();
          break;
        default:
          break;
      }
      if (fn) ay = fn->Evaluate(record);
    }
  }
  if (data && GetGraphMethod() == kGraphCube) {
    int px = 0;
    int py = 0;
    // The cube works in the other order: the position is projected first, and the axis values are
    // then read back from it through the scales.
    ProjectCubePoint(px, py, record);
    if (x) *x = m_xScale ? m_xScale->PositionToValue(px) : kMissingValue;
    if (y) *y = m_yScale ? m_yScale->PositionToValue(py) : kMissingValue;
    return {px, py};
  }
  if (x) *x = ax;
  if (y) *y = ay;
  // Without a scale the position is INT_MAX, which fails the plot test in AddFlag, so no flag is
  // drawn.
  const int px = m_xScale ? m_xScale->ValueToPosition(ax, true) : INT_MAX;
  const int py = m_yScale ? m_yScale->ValueToPosition(ay, true) : INT_MAX;
  return {px, py};
}

// Projects three factors onto a flat picture of a cube whose origin is the plot's lower left
// corner. Without data that corner is the answer.
void XYGraph::ProjectCubePoint(int& x, int& y, OoFloatArray point) const {
  const OoRect plot = GetPlotArea();
  x = plot.left;
  y = plot.bottom;
  // A tenth of the plot's height is the unit. The front edges are 6 units long and the depth edge
  // goes 3 right and 3 up. For a height of 7000 the far corner lies 6300 right of and 6300 above
  // the origin.
  const int u = (plot.bottom - plot.top) / 10;
  const std::shared_ptr<OoModelGraphData>& data = GetModelData();
  if (!data) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  double f[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < 3; ++k) {
    const int factor = settings.GetAxisFactor(k);
    // An axis without a usable factor keeps 0 and so sits at the low end of its edge.
    if (factor < 0 || static_cast<std::size_t>(factor) >= point.size()) continue;
    OoAxisSettings axis;
    data->GetAxisSettings(axis, factor);
    const double width = axis.range.high - axis.range.low;
    // Measured from the low end, so that every range (not only one
    // symmetric about 0) puts its ends on the cube's corners.
    if (width != 0.0 && !IsMissing(axis.range.low) && !IsMissing(axis.range.high))
      f[k] = (point[static_cast<std::size_t>(factor)] - axis.range.low) / width;
  }
  // The fractions are not clamped, so a value beyond its range lands outside the cube. Each
  // product is truncated to a whole unit before it is added.
  x += static_cast<int>(f[0] * 6 * u);
  y -= static_cast<int>(f[1] * 6 * u);
  x += static_cast<int>(f[2] * 3 * u);
  y -= static_cast<int>(f[2] * 3 * u);
}

void XYGraph::MixtureToTriangle(double s, double a, double b, double c, double* x, double* y) {
  const double u = 1.0 - s;
  if (s > 0.0) {
    // Rescales the amounts so that they add up to 1 again without the constant part. For s = 0.2
    // and amounts 0.4, 0.2, 0.2 they become 0.5, 0.25, 0.25.
    a /= u;
    b /= u;
    c /= u;
  }
  double ty = a;
  const double d = b + c;
  // The offset from the middle shrinks by 1 - a towards the apex, as the triangle narrows there.
  // At the apex b and c are both 0 and their ratio is undefined, so x is set to the middle.
  double tx = d != 0.0 ? (c / d - 0.5) * (1.0 - a) + 0.5 : 0.5;
  if (s != 0.0) {
    // Scales the result back to the room the constants leave. In the example above, 0.5 and 0.5
    // both become 0.4.
    tx *= u;
    ty *= u;
  }
  if (x != nullptr) *x = tx;
  if (y != nullptr) *y = ty;
}

// ---------------------------------------------------------------- design-point menu

namespace {

// Series points (kinds 0 to 6, compared as unsigned so that the negative
// design-point kinds pass) are no runs of the design.
bool IsSeriesKind(int kind) { return static_cast<unsigned>(kind) <= 6u; }

bool BoxHolds(const OoRect& box, const OoPoint& point) {
  return box.left <= point.x && point.x < box.right && box.top <= point.y && point.y < box.bottom;
}

// Calls visit (point index, run index) for every point that is a run of the design.
template <class Visit>
void ForEachRunPoint(const OoPointGroup& group, Visit visit) {
  int run = 0;
  for (int i = 0; i < group.GetPointCount(); ++i) {
    // A skipped series point does not advance the run index. For the kinds series, design, series,
    // design the visits are (1, 0) and (3, 1).
    if (IsSeriesKind(group.GetPointKind(i))) continue;
    visit(i, run);
    ++run;
  }
}

}  // namespace

void XYGraph::AddPointMenuItems(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) {
  const auto data = GetGraphData();
  // The items need data, drawn points and an analysis. Without one of them, or with no point under
  // the mouse, the menu is left as it was.
  if (!data || !GetPointGroup() || data->GetAnalysis() == nullptr) return;
  bool canClear = false;
  bool canHighlight = false;
  const int n = CountPointsAt(point, canClear, canHighlight);
  if (n <= 0) return;
  AddPointHighlightItems(texts, ids, n, canClear, canHighlight);
}

// Finds the first design point whose position lies within 75 units of the mouse and returns that
// position. A hit also stores the index in m_currentPoint; a miss leaves the previous index there,
// so check the result before using it.
bool XYGraph::FindDesignPointAt(const OoPoint& point, OoPoint& position) {
  const std::shared_ptr<OoPointGroup>& group = GetPointGroup();
  if (!group || !m_xScale || !m_yScale) return false;
  const OoFloatArray& xs = group->GetXValues();
  const OoFloatArray& ys = group->GetYValues();
  // The point count and the two value lists may differ in length; the shortest sets the limit so
  // that no list is read past its end.
  const std::size_t count =
      std::min({static_cast<std::size_t>(std::max(group->GetPointCount(), 0)), xs.size(), ys.size()});
  constexpr int kReach = 75;
  for (std::size_t i = 0; i < count; ++i) {
    const int x = m_xScale->ValueToPosition(xs[i], true);
    const int y = m_yScale->ValueToPosition(ys[i], true);
    if (x - kReach <= point.x && point.x < x + kReach && y - kReach <= point.y && point.y < y + kReach) {
      position = OoPoint{x, y};
      m_currentPoint = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// Counts the run points under the mouse and tells which commands make sense. Both flags can come
// back true when highlighted and plain points overlap.
int XYGraph::CountPointsAt(const OoPoint& point, bool& canClear, bool& canHighlight) const {
  canClear = false;
  canHighlight = false;
  const auto data = GetGraphData();
  const OoPointGroup* group = GetPointGroup().get();
  if (!group || !data || group->GetPointCount() == 0) return 0;
  const OoDesign* design = data->GetDesign();
  int count = 0;
  ForEachRunPoint(*group, [&](int i, int run) {
    const int kind = group->GetPointKind(i);
    // The kind is tested inside the visitor, so points of other kinds are not counted but still
    // take up a run index, which keeps later points matched to their runs.
    if (kind != kDesignPointColorId && kind != kIgnoredPointColorId && kind != kMissingPointColorId) return;
    if (!BoxHolds(group->GetPointBox(i), point)) return;
    ++count;
    // Without a design, or for a run beyond its count, the point is treated as not highlighted.
    if (design && run < design->GetRunCount() && design->IsRunHighlighted(run, -1))
      canClear = true;
    else
      canHighlight = true;
  });
  return count;
}

// Highlights the runs of all points under the mouse for the highlight command and clears them for
// any other command. The message goes out even if no run was changed.
void XYGraph::SetPointsHighlighted(int command, const OoPoint& point) {
  const auto data = GetGraphData();
  const OoPointGroup* group = GetPointGroup().get();
  OoDesign* design = data ? data->GetDesign() : nullptr;
  if (group && design) {
    ForEachRunPoint(*group, [&](int i, int run) {
      if (run < design->GetRunCount() && BoxHolds(group->GetPointBox(i), point))
        design->SetRunHighlighted(run, command == kCommandHighlightPoints);
    });
  }
  Broadcast(kGraphMsgViewChanged, nullptr);
}

// ---------------------------------------------------------------- flags

namespace {

// Held factors of a flag's point must match the shown slice this closely.
constexpr double kFlagSliceTolerance = 1e-4;

constexpr int kRowResponse = 0;
constexpr int kRowPoe = 9;
constexpr int kRowIntervalLow = 4;
constexpr int kRowIntervalHigh = 5;

// The one-factor and interaction graphs show only the flags of solutions.
bool ShowsOnlySolutionFlags(int method) { return method == 2 || method == 11; }

// The selected solution of the design's optimization; -1 without one.
int SelectedSolution(const OoModelGraphData& data) {
  const OoDesign* design = data.GetDesign();
  if (!design || !design->GetOptimization()) return -1;
  return design->GetOptimization()->GetCurrentSolution();
}

}  // namespace

// Puts the stored flags on the graph, leaving out empty ones and those whose held factors do not
// match the shown slice.
void XYGraph::AddFlags(const OoFn& response) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data) return;
  const OoFactorSettings& settings = data->GetFactorSettings();
  const int selected = SelectedSolution(*data);
  // A copy: a flag's handlers may change the list later, never while this runs.
  const std::vector<std::shared_ptr<OoFlagInfo>> flags = data->GetFlags();
  for (const std::shared_ptr<OoFlagInfo>& record : flags) {
    if (!record || record->empty()) continue;
    if (!settings.IsPointInSlice(*record, kFlagSliceTolerance)) continue;
    // A flag marked isNew belongs to one solution and appears only while that solution is
    // selected. Without an optimization the selected number is -1.
    if (record->isNew && record->selectedRow != selected) continue;
    AddFlag(record, response);
  }
}

// Places one flag, fills its rows and adds the graphic. Returns false, with the record's rows
// untouched, if the flag does not belong on this method or lies off the plot.
bool XYGraph::AddFlag(const std::shared_ptr<OoFlagInfo>& record, const OoFn& response) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data || !record) return false;
  const int method = GetGraphMethod();
  if (!record->isNew && ShowsOnlySolutionFlags(method)) return false;
  const OoPoint p = GetAxisValues(*record);
  const OoRect plot = GetPlotArea();
  // One unit of slack on each side keeps flags that lie exactly on the plot's border or are
  // rounded just past it.
  if (!(plot.left - 1 <= p.x && p.x < plot.right + 1 && plot.top - 1 <= p.y && p.y < plot.bottom + 1)) return false;

  // Collects the keys of the rows this flag is to show. The values themselves are written into the
  // record, so both must be filled together.
  std::vector<OoFlagRowKey> keys;
  const int kind = data->GetResponseKind();
  const int responseIndex = data->GetResponseIndex();
  const OoRef<OoFilter> format = data->GetAxisFormat(-1, true);
  auto addResponseRow = [&](int row, const char* label) {
    const double v = response.Evaluate(*record);
    if (IsMissing(v)) return;  // a missing value shows no row
    record->SetRow(row, responseIndex, label, v, format);
    keys.push_back({row, responseIndex});
  };
  switch (kind) {
    case kShowPrediction:
      addResponseRow(kRowResponse, "Prediction");
      break;
    case kShowDesirability:
      addResponseRow(kRowResponse, "Desirability");
      break;
    case kShowPoe:
      addResponseRow(kRowPoe, "POE");
      break;
    case kShowOverlay:
      AddOverlayInfo(record, p, keys);
      break;
    default:
      break;
  }
  // Observed values are listed beside a prediction but not beside the other response kinds.
  if (kind == kShowPrediction) AddObservedRows(response.outputTransform, *record, p, keys);
  // Where y is a factor, the intervals are taken at the flag's own point; on the other graphs they
  // are taken at the current factor levels.
  const OoFloatArray& at =
      HasFactorYAxis(method) ? static_cast<const OoFloatArray&>(*record) : data->GetFactorSettings().levels;
  AddIntervalInfo(at, *record, keys, false);
  // A hover event made up at the flag's position lets the flag reuse the rows that
  // GetPointInfoRows gives for the mouse.
  OoMouseEvent hover;
  hover.kind = kMouseHover;
  hover.point = p;
  GetPointInfoRows(*record, record, hover, keys);

  OoGraphHolder* holder = GetHolder();
  const bool picture = GetFullArea() != 0 || (holder && holder->GetLayoutMode() == 2);
  // In a picture the flag gets its own copy, so changes to it do not reach the graph's record. The
  // copy must come after the rows are filled, or it would lack them.
  std::shared_ptr<OoFlagInfo> shown = picture ? std::make_shared<OoFlagInfo>(*record) : record;
  // Just one branch of the conditional runs, so the keys are moved once. They are empty afterwards
  // and must not be used again.
  std::shared_ptr<TFlag> flag = kind == kShowOverlay ? std::make_shared<TOverlayFlag>(shown, plot, p, std::move(keys))
                                                     : std::make_shared<TFlag>(shown, plot, p, std::move(keys));
  AddGraphic(flag, false);
  if (holder) flag->AddListener(holder);
  return true;
}

// Creates a flag at a free position from the factor values read there, stores it with the data and
// draws it. Null means that the position gave no factor values.
std::shared_ptr<OoFlagInfo> XYGraph::AddFlagAt(const OoPoint& point, const OoFn& response) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data) return nullptr;
  OoFloatArray values;
  if (!FactorValuesAt(values, point)) return nullptr;
  std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  // Assigns just the array part of the record; its other fields are set one by one below.
  static_cast<OoFloatArray&>(*record) = values;
  record->fullSize = false;
  record->smallSize = false;
  record->isNew = false;
  record->moved = false;
  record->hasDefault = false;
  data->GetWritableFlags().push_back(record);
  // The result is not checked: on a method that shows only solution flags nothing is drawn, yet
  // the record is stored and returned.
  AddFlag(record, response);
  // Hides both interval rows on a flag placed by hand. This has to follow AddFlag, which adds the
  // interval information.
  record->SetRowShown(kRowIntervalLow, false, 0);
  record->SetRowShown(kRowIntervalHigh, false, 0);
  return record;
}

// Like AddFlagAt, but takes the factor values from the design point under the mouse instead of
// reading them from the position, so they are not subject to rounding to plot units.
std::shared_ptr<OoFlagInfo> XYGraph::AddFlagAtPoint(const OoPoint& point, const OoFn& response) {
  const std::shared_ptr<OoModelGraphData> data = GetModelData();
  if (!data) return nullptr;
  OoPoint position;
  if (!FindDesignPointAt(point, position)) return nullptr;
  // The markers follow the data's marker point list one to one; the slice's
  // own list is ordered otherwise and holds points off the graph.
  const OoFloatArrayArray& markers = data->GetCurvePoints();
  // FindDesignPointAt has just set this index, and its success is what makes it current.
  const auto index = static_cast<std::size_t>(m_currentPoint);
  // The drawn points may outnumber the marker list, so the index is checked against that list
  // before it is used.
  if (m_currentPoint < 0 || index >= markers.size()) return nullptr;
  std::shared_ptr<OoFlagInfo> record = MakeSharedFlagInfo();
  static_cast<OoFloatArray&>(*record) = markers[index];
  record->fullSize = false;
  record->smallSize = false;
  record->isNew = false;
  record->moved = false;
  record->hasDefault = false;
  data->GetWritableFlags().push_back(record);
  AddFlag(record, response);
  return record;
}

/*
 * Turns mouse drags on a desirability ramp into changes of the goal in the display record. OnMouse
 * passes a drag to StartDrag, which tests the handles and sets dragState, then to MoveDrag, which
 * writes the goal, and at last to EndDragging, which clears the state and posts the change. Hit
 * tests and drawing share the ramp's rectangle, so the sizing methods have to keep it equal to the
 * client area.
 */
#include "ui/views/optimization/OoRampControl.h"

#include "drawing/holder/GraphUiHook.h"
#include "optimization/OoOptiGoal.h"
#include "ui/toolkit/windows/ToolkitMessages.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHandleHalf = 4;
constexpr int kArrowCursor = 0;
constexpr int kCrossCursor = 1;

const OoWindowSpec* RampSpec() {
  // One static object serves all calls and is refilled each time, so the returned pointer must be
  // used or copied before the next call.
  static OoWindowSpec spec;
  spec = OoWindowSpec{};
  spec.id = OoRampControl::kControlId;
  return &spec;
}

// The right and bottom edges are outside: a goal handle around x = 100 covers 96 to 103.
bool Inside(const OoRect& r, const OoPoint& p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

OoRampControl::OoRampControl(wxWindow* parentDialog, OoOptiDisplayRecord* displayRecord, int rampMode)
    : OoWindow(parentDialog, RampSpec(), "OoRampControl"), OoDesireRamp(displayRecord, rampMode, true) {}

int OoRampControl::CreateAt(const OoRect& placement) {
  OoWindowSpec spec = GetSpec();
  spec.rect = placement;
  return CreateWnd(&spec);
}

void OoRampControl::Draw(OoDC& dc) { OoDesireRamp::Draw(dc); }

bool OoRampControl::OnSize(const OoRect& clientRect) {
  rect = clientRect;
  return true;
}

void OoRampControl::OnAttached() {
  const OoSize size = GetClientSize();
  rect = OoRect{0, 0, size.width, size.height};
}

void OoRampControl::FitToClient() {
  const OoSize size = GetClientSize();
  rect = OoRect{0, 0, size.width, size.height};
  Repaint();
}

void OoRampControl::Repaint() { RedrawNow(*this); }

int OoRampControl::OnMouse(const OoMouseEvent& event) {
  switch (event.kind) {
    case kMouseDragStart:
      return StartDrag(event.point) ? 1 : 0;
    case kMouseDragMove:
      if (dragState == kRampDragNone) return 0;
      MoveDrag(event.point);
      return 1;
    case kMouseDragEnd:
      if (dragState == kRampDragNone) return 0;
      EndDragging();
      return 1;
    default:
      return 0;
  }
}

bool OoRampControl::StartDrag(const OoPoint& point) {
  if (IsResponseEmpty()) return false;
  const OoOptiGoal& goal = record->goal;
  const int kind = goal.GetKind();
  const OoRampGeometry g = ComputeGeometry();
  // The goal handle is tested before the weights, so it wins where the handles overlap.
  if (kind == kGoalTarget || kind == kGoalEqualTo) {
    const int xg = ValueToX(goal.GetGoalValue());
    const OoRect handle{xg - kHandleHalf, rect.top + g.q, xg + kHandleHalf, rect.top + 2 * g.q};
    if (Inside(handle, point)) {
      dragState = kRampDragGoal;
      Repaint();
      return true;
    }
  }
  if (kind == kGoalNone || kind == kGoalInRange || kind == kGoalEqualTo) return false;
  // With an interval, the one-sided goals have no adjustable weight; a target goal keeps both.
  if (goal.UsesInterval() && kind != kGoalTarget) return false;
  // GetWeightHandleRect leaves out the sides without a handle.
  if (Inside(GetWeightHandleRect(0), point))
    dragState = kRampDragLowerWeight;
  else if (Inside(GetWeightHandleRect(1), point))
    dragState = kRampDragUpperWeight;
  else
    return false;
  Repaint();
  SetGraphCursor(kCrossCursor);
  return true;
}

void OoRampControl::MoveDrag(const OoPoint& point) {
  OoOptiGoal& goal = record->goal;
  const OoRampGeometry g = ComputeGeometry();
  if (dragState == kRampDragGoal) {
    // The goal stays on the value axis.
    const int w = rect.Width();
    // The axis leaves out a sixth of the width on either side: in a ramp 600 wide starting at 0, x
    // stays within 100 to 500.
    const int x = std::clamp(point.x, rect.left + w / 6, rect.right - w / 6);
    goal.SetTargetValue(XToValue(x));
    const OoFloatRange limits = LimitsPair();
    // The pixel conversion can land just outside the limits, so the value is located again and set
    // exactly on the limit it passed.
    const int where = limits.Locate(goal.GetGoalValue());
    if (where == 0) goal.SetTargetValue(limits.low);
    if (where == 2) goal.SetTargetValue(limits.high);
  } else {
    // Between the heights of the weights 0.1 and 10.
    const int top = g.yZero - static_cast<int>(g.q * std::pow(0.5, 0.1) + 0.5);
    const int bottom = g.yZero + 1 - static_cast<int>(g.q * std::pow(0.5, 10.0) + 0.5);
    const double weight = YToWeight(std::clamp(point.y, top, bottom));
    if (dragState == kRampDragLowerWeight)
      goal.SetLowerWeight(weight);
    else
      goal.SetUpperWeight(weight);
  }
  Repaint();
}

void OoRampControl::EndDragging() {
  SetGraphCursor(kArrowCursor);
  // The state is cleared before the repaint and the message, so both already find the drag
  // finished.
  dragState = kRampDragNone;
  Repaint();
  // A parent that is no window of ours (a dialog's page) hears of the drag
  // through this control's own listener.
  wxWindow* target = GetParentWindow();
  if (dynamic_cast<OoWindow*>(OoWnd::FromPeer(target)) == nullptr) target = GetPeer();
  PostWindowMessage(target, MsgControlChanged, kControlId, 0);
}

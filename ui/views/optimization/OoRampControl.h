#pragma once
// OoRampControl: a desirability ramp in a window of the criteria dialogs,
// where the user drags the goal's target (the thick goal line of a target
// or "equal to" goal) and its two weights (the small handles on the curve).
// Every drag move writes the display record at once and repaints the
// control; the end of a drag repaints it, puts the arrow back and posts
// MsgControlChanged with the control id 345 to the parent window, which then
// reads the changed goal from the record. A parent that is not one of our
// windows (the page of a dialog) hears it through the control's listener.
//
// The pointer is not confined while dragging: a goal drag keeps its x on the
// value axis, a weight drag keeps its y between the heights of the weights
// 0.1 and 10. A lost capture ends a drag as a release does.
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/views/optimization/OoDesireRamp.h"

// What the control is dragging.
enum ERampDrag : int {
  kRampDragNone = 0,
  kRampDragLowerWeight = 1,
  kRampDragUpperWeight = 2,
  kRampDragGoal = 3,
};

class OoRampControl : public OoWindow, public OoDesireRamp {
 public:
  static constexpr int kControlId = 345;

  // An interactive ramp over the record (not owned) in that mode; the window
  // is made by CreateAt.
  OoRampControl(wxWindow* parentDialog, OoOptiDisplayRecord* displayRecord, int rampMode);

  // Makes the window at that place of the parent; 1 when it was made.
  int CreateAt(const OoRect& placement);

  void Draw(OoDC& dc) override;
  bool OnSize(const OoRect& clientRect) override;
  int OnMouse(const OoMouseEvent& event) override;
  void OnAttached() override;
  // The ramp fills the client area and is drawn again.
  void FitToClient();

  int GetDragState() const { return dragState; }

 private:
  bool StartDrag(const OoPoint& point);
  void MoveDrag(const OoPoint& point);
  void EndDragging();
  void Repaint();

  int dragState = kRampDragNone;
};

// ReflineGraph: the mouse on reference lines (taking a line's part, the
// drag steps, the release, the pan and the zoom of double clicks), the drag
// of a line driven by the holder, which repeats it on every reference-line
// graph of the pane for a shared line, and the steps that end every drag
// step.
#include "drawing/holder/GraphUiHook.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/TRefLine.h"
#include "graphs/xy/ReflineGraph.h"

namespace {

bool IsHorizontalKind(int kind) {
  return kind == OoReflineRecord::kHorizontal || kind == OoReflineRecord::kSharedHorizontal;
}
bool IsVerticalKind(int kind) { return kind == OoReflineRecord::kVertical || kind == OoReflineRecord::kSharedVertical; }
bool IsSharedKind(int kind) {
  return kind == OoReflineRecord::kSharedHorizontal || kind == OoReflineRecord::kSharedVertical;
}

// The right and bottom edges lie outside: with left 100 and right 500, x 100 counts and x 500 does
// not.
bool HoldsPoint(const OoRect& rect, const OoPoint& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

// ---------------------------------------------------------------- the mouse

bool ReflineGraph::OnMouseEvent(const OoMouseEvent& event) {
  const OoRect plot = GetPlotArea();
  // The base routing comes first, and an event it handles does not reach the lines. The cases
  // below return false for what they leave alone, so a derived graph can go on with the event.
  if (XYGraph::OnMouseEvent(event)) return true;
  const OoPoint& point = event.point;
  switch (event.kind) {
    case kMouseLeftDoubleClick:
      if (!HoldsPoint(plot, point) || !event.shift) return false;
      return ZoomAt(event.control == 0, point);
    case kMouseRightDoubleClick:
      if (!HoldsPoint(plot, point)) return false;
      return ZoomAt(false, point);
    case kMouseLeftPress:
      if (event.shift) {
        m_panning = true;
        m_lines.SetDragLast(point);
        return FinishPanStep(point);
      }
      return OnLeftPress(point);
    case kMouseLeftRelease:
      return OnLeftRelease();
    case kMouseDragMove:
      return DragReflineStep(point);
    default:
      return false;
  }
}

bool ReflineGraph::FinishPanStep(const OoPoint& point) {
  m_lines.SetDragLast(point);
  if (ShowsReferencePoint()) SetGraphCursor(kCursorPan);
  Broadcast(kGraphMsgViewChanged, nullptr);
  return true;
}

bool ReflineGraph::OnLeftPress(const OoPoint& point) {
  const int selected = static_cast<int>(m_lines.GetSelectedIndex());
  const bool onSelected = selected >= 0 && PickRefline(point) == selected;
  const auto counts = [&](int hit) { return hit != -1 && (!onSelected || hit == selected); };
  m_lines.SetDragStart(point);

  int hit = -1;
  if (counts(hit = HitMainLabel(point))) {
    m_lines.SetDraggingLabel(true);
  } else if (counts(hit = HitGuide1Label(point))) {
    m_lines.SetDraggingGuide1(true);
  } else if (counts(hit = HitGuide2Label(point))) {
    m_lines.SetDraggingGuide2(true);
  } else if (counts(hit = HitEndPoint2(point))) {
    // A segment's end can be moved alone. The ends of the other kinds lie on the plot border, so
    // taking one moves the whole line.
    if (m_lines.GetLine(hit).type == OoReflineRecord::kSegment)
      m_lines.SetDraggingPoint2(true);
    else
      m_lines.SetDraggingLine(true);
  } else if (counts(hit = HitEndPoint1(point))) {
    if (m_lines.GetLine(hit).type == OoReflineRecord::kSegment)
      m_lines.SetDraggingPoint1(true);
    else
      m_lines.SetDraggingLine(true);
  } else {
    hit = -1;
  }
  if (hit >= 0) {
    SelectRefline(hit);
    m_lines.SetDragLine(hit);
    Broadcast(kGraphMsgViewChanged, nullptr);
    return true;
  }

  const int graphic = HitReflineGraphic(point);
  // A press off the lines clears the selection and returns false, which leaves the press to the
  // caller, such as a curve graph that selects the curve under it.
  if (!counts(graphic)) {
    DeselectAll();
    return false;
  }
  const OoReflineRecord& line = m_lines.GetLine(graphic);
  // For a shared line the drag is started through the holder; MoveRefline holds the same steps
  // that follow here for a local line.
  if (IsSharedKind(line.type) && GetHolder()) {
    GetHolder()->MoveRefline(line.lineId, point);
    return true;
  }
  SelectRefline(graphic);
  m_lines.SetDragStart(point);
  m_lines.SetDraggingLine(true);
  m_lines.SetDragLine(graphic);
  SnapRefline(graphic, false, false);
  InvalidateHolder();
  return true;
}

bool ReflineGraph::OnLeftRelease() {
  const int selected = static_cast<int>(m_lines.GetSelectedIndex());
  const bool hasSelected = selected >= 0 && selected < m_lines.GetLineCount();
  // The holder ends the drag of a shared line, and EndReflineDrag clears the modes in the graphs
  // it reaches. The test needs the modes still set, so they are not cleared before it.
  if (m_lines.GetDraggingLine() && GetHolder() && hasSelected && IsSharedKind(m_lines.GetLine(selected).type)) {
    GetHolder()->EndReflineDrag(m_lines.GetLine(selected).lineId);
    return false;
  }
  ClearDragModes();
  if (hasSelected) {
    NormalizeEndPoints(selected, false, false);
    FitMainLabel(selected);
    FitGuideLabels(selected);
    if (selected < static_cast<int>(m_reflines.size())) RebuildReflineGraphic(selected);
  }
  return false;
}

void ReflineGraph::ClearDragModes() {
  // The modes of a line drag are kept in m_lines and the pan flag in the graph. A drag step tests
  // both, so one left set would keep a finished drag going.
  m_lines.SetDraggingLine(false);
  m_lines.SetDraggingLabel(false);
  m_lines.SetDraggingGuide1(false);
  m_lines.SetDraggingGuide2(false);
  m_lines.SetDraggingPoint1(false);
  m_lines.SetDraggingPoint2(false);
  m_panning = false;
}

bool ReflineGraph::DragReflineStep(const OoPoint& point) {
  if (m_panning) {
    const OoPoint& last = m_lines.GetDragLast();
    // Travel is in data units since the last step and is handed on negated: from 4 to 6 on x, Pan
    // gets -2, so the content follows the pointer. FinishPanStep then stores the point for the
    // next step.
    const double travelX = X(point.x) - X(last.x);
    const double travelY = Y(point.y) - Y(last.y);
    Pan(-travelX, -travelY);
    return FinishPanStep(point);
  }
  const bool anyMode = m_lines.GetDraggingLine() || m_lines.GetDraggingLabel() || m_lines.GetDraggingGuide1() ||
                       m_lines.GetDraggingGuide2() || m_lines.GetDraggingPoint1() || m_lines.GetDraggingPoint2();
  const int index = static_cast<int>(m_lines.GetSelectedIndex());
  if (!anyMode || index < 0 || index >= m_lines.GetLineCount()) return false;

  OoReflineRecord& line = m_lines.GetLine(index);
  if (m_lines.GetDraggingLine() && GetHolder() && IsSharedKind(line.type)) {
    GetHolder()->SetReflinePosition(line.lineId, point);
    return true;
  }
  // Travel counts from the press, not from the previous step, so steps do not add up. A label at 3
  // taken at x 10 goes to 5 at x 12, and to 4 when the pointer comes back to 11.
  const OoReflineRecord& origin = m_lines.GetDragLine();
  const OoPoint& start = m_lines.GetDragStart();
  const double c = X(point.x) - X(start.x);
  const double d = Y(point.y) - Y(start.y);
  if (m_lines.GetDraggingPoint1() || m_lines.GetDraggingPoint2()) {
    // The segment turns about its other end; the label and the moving end's
    // guide turn with it.
    const bool first = m_lines.GetDraggingPoint1();
    // f is the end that stays, m0 the moving end at the press and m1 where that end is now.
    const double fx = first ? origin.pointX2 : origin.pointX1;
    const double fy = first ? origin.pointY2 : origin.pointY1;
    const double m0x = first ? origin.pointX1 : origin.pointX2;
    const double m0y = first ? origin.pointY1 : origin.pointY2;
    const double m1x = X(point.x);
    const double m1y = Y(point.y);
    (first ? line.pointX1 : line.pointX2) = m1x;
    (first ? line.pointY1 : line.pointY2) = m1y;
    // The label first goes back to its place at the press, because the turn below is measured from
    // m0 to m1. Turning a label that was already turned would count the earlier steps twice.
    line.labelX = origin.labelX;
    line.labelY = origin.labelY;
    TurnLabelWithSegment(line.labelX, line.labelY, fx, fy, m0x, m0y, m1x, m1y);
    double& guideX = first ? line.guideX1 : line.guideX2;
    double& guideY = first ? line.guideY1 : line.guideY2;
    guideX = first ? origin.guideX1 : origin.guideX2;
    guideY = first ? origin.guideY1 : origin.guideY2;
    TurnGuideWithSegment(guideX, guideY, first ? origin.guideRect1 : origin.guideRect2, fx, fy, m0x, m0y, m1x, m1y);
  } else if (m_lines.GetDraggingLine()) {
    MoveWholeRefline(index, point);
  } else if (m_lines.GetDraggingGuide1()) {
    line.guideX1 = origin.guideX1 + c;
    line.guideY1 = origin.guideY1 + d;
  } else if (m_lines.GetDraggingGuide2()) {
    line.guideX2 = origin.guideX2 + c;
    line.guideY2 = origin.guideY2 + d;
  } else {
    line.labelX = origin.labelX + c;
    line.labelY = origin.labelY + d;
  }
  CompleteReflineDragStep(index);
  return true;
}

// ---------------------------------------------------------------- the drag the holder drives

void ReflineGraph::MoveRefline(std::int32_t id, const OoPoint& point) {
  const int index = FindRefline(id);
  if (index < 0) return;
  SelectRefline(index);
  // The point is in device units and each graph converts it with its own scales. Each also needs
  // its own start point and origin record, from which MoveWholeRefline works out the later steps.
  m_lines.SetDragStart(point);
  m_lines.SetDraggingLine(true);
  m_lines.SetDragLine(index);
  SnapRefline(index, false, false);
  InvalidateHolder();
}

void ReflineGraph::SetReflinePosition(std::int32_t id, const OoPoint& point) {
  const int index = FindRefline(id);
  if (index < 0) return;
  MoveWholeRefline(index, point);
  CompleteReflineDragStep(index);
}

void ReflineGraph::EndReflineDrag(std::int32_t id) {
  const int index = FindRefline(id);
  if (index < 0) return;
  ClearDragModes();
  NormalizeEndPoints(index, false, false);
  FitMainLabel(index);
  FitGuideLabels(index);
  RebuildReflineGraphic(index);
}

void ReflineGraph::MoveWholeRefline(int index, const OoPoint& point) {
  const OoPoint& start = m_lines.GetDragStart();
  const OoReflineRecord& origin = m_lines.GetDragLine();
  const double c = X(point.x) - X(start.x);
  const double d = Y(point.y) - Y(start.y);
  OoReflineRecord& line = m_lines.GetLine(index);
  const bool segment = line.type == OoReflineRecord::kSegment;
  // The labels of a vertical line move along x alone and those of a horizontal line along y alone;
  // a segment's take both. Moving a vertical line by 2 in x and 1 in y shifts its labels by 2 in x
  // and leaves their y.
  if (segment || IsVerticalKind(line.type)) {
    line.guideX1 = origin.guideX1 + c;
    line.guideX2 = origin.guideX2 + c;
    line.labelX = origin.labelX + c;
  }
  if (segment || IsHorizontalKind(line.type)) {
    line.guideY1 = origin.guideY1 + d;
    line.guideY2 = origin.guideY2 + d;
    line.labelY = origin.labelY + d;
  }
  // Both coordinates move for every kind. For lines that span the plot, ExtendReflinesToPlot in
  // CompleteReflineDragStep then puts the ends back on the border.
  line.pointX1 = origin.pointX1 + c;
  line.pointX2 = origin.pointX2 + c;
  line.pointY1 = origin.pointY1 + d;
  line.pointY2 = origin.pointY2 + d;
}

void ReflineGraph::CompleteReflineDragStep(int index) {
  const bool endDrag = m_lines.GetDraggingPoint1() || m_lines.GetDraggingPoint2();
  NormalizeEndPoints(index, true, endDrag);
  FitMainLabel(index);
  FitGuideLabels(index);

  OoReflineRecord& line = m_lines.GetLine(index);
  const bool whole = m_lines.GetDraggingLine();
  // Only labels that this step moved are kept clear of others: dragging end 1 checks guide 1 and
  // the main label, while dragging the whole line checks all three.
  if (m_lines.GetDraggingGuide1() || m_lines.GetDraggingPoint1() || whole)
    AvoidLabelOverlap(line.guideRect1, line.guideX1, line.guideY1, line.guideX1, line.guideY1);
  if (m_lines.GetDraggingGuide2() || m_lines.GetDraggingPoint2() || whole)
    AvoidLabelOverlap(line.guideRect2, line.guideX2, line.guideY2, line.guideX2, line.guideY2);
  if (m_lines.GetDraggingLabel() || whole || endDrag)
    AvoidLabelOverlap(line.labelRect, line.labelX, line.labelY, line.labelX, line.labelY);

  // The guide texts show the end coordinates, so they follow the move and must be set before the
  // graphic is built from the record.
  UpdateGuideTexts(index);
  if (line.type != OoReflineRecord::kSegment) ExtendReflinesToPlot();

  // A horizontal line's old graphic repaints the plot's whole width when it goes.
  if (IsHorizontalKind(line.type) && index < static_cast<int>(m_reflines.size())) {
    TRefLine& old = *m_reflines[static_cast<std::size_t>(index)];
    const OoRect plot = GetPlotArea();
    OoRect bounds = old.GetBounds();
    bounds.left = plot.left;
    bounds.right = plot.right;
    old.SetBounds(bounds);
  }
  RebuildReflineGraphic(index);
}

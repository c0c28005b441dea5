// ReflineGraph: the drag of a line driven by the holder, which repeats it on
// every reference-line graph of the pane for a shared line, and the steps
// that end every drag step.
#include "drawing/TRefLine.h"
#include "graphs/ReflineGraph.h"

namespace {

bool IsHorizontalKind(int kind) {
  return kind == OoReflineRecord::kHorizontal || kind == OoReflineRecord::kSharedHorizontal;
}
bool IsVerticalKind(int kind) { return kind == OoReflineRecord::kVertical || kind == OoReflineRecord::kSharedVertical; }

}  // namespace

// Starts the drag by setting the point and the line as the origin from which MoveWholeRefline
// measures each later step, so it has to run before SetReflinePosition. An unknown id leaves
// everything as it was.
void ReflineGraph::MoveRefline(std::int32_t id, const OoPoint& point) {
  const int index = FindRefline(id);
  if (index < 0) return;
  SelectRefline(index);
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

// Clears the flags first, then normalizes and refits once more. Unlike a drag step, it neither
// moves overlapping labels apart nor renews the guide texts.
void ReflineGraph::EndReflineDrag(std::int32_t id) {
  const int index = FindRefline(id);
  if (index < 0) return;
  m_lines.SetDraggingLine(false);
  m_lines.SetDraggingLabel(false);
  m_lines.SetDraggingGuide1(false);
  m_lines.SetDraggingGuide2(false);
  m_lines.SetDraggingPoint1(false);
  m_lines.SetDraggingPoint2(false);
  NormalizeEndPoints(index, false, false);
  FitMainLabel(index);
  FitGuideLabels(index);
  RebuildReflineGraphic(index);
}

// Adds the whole offset since the start of the drag to the drag's origin record, not to the line's
// current values, so steps do not pile up. If X gives 2 at the start and 5 now, c is 3 and an
// origin guideX1 of 1 becomes 4; a next step at 6 gives 5, not 8.
void ReflineGraph::MoveWholeRefline(int index, const OoPoint& point) {
  const OoPoint& start = m_lines.GetDragStart();
  const OoReflineRecord& origin = m_lines.GetDragLine();
  const double c = X(point.x) - X(start.x);
  const double d = Y(point.y) - Y(start.y);
  OoReflineRecord& line = m_lines.GetLine(index);
  const bool segment = line.type == OoReflineRecord::kSegment;
  // A vertical line's guides and label move in x only, a horizontal line's in y only; a segment
  // takes both branches.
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
  // The end points take both offsets whatever the kind; CompleteReflineDragStep normalizes them
  // afterwards.
  line.pointX1 = origin.pointX1 + c;
  line.pointX2 = origin.pointX2 + c;
  line.pointY1 = origin.pointY1 + d;
  line.pointY2 = origin.pointY2 + d;
}

void ReflineGraph::CompleteReflineDragStep(int index) {
  // Dragging either end point also puts the main label through the overlap check below, since the
  // line under it has changed.
  const bool endDrag = m_lines.GetDraggingPoint1() || m_lines.GetDraggingPoint2();
  NormalizeEndPoints(index, true, endDrag);
  FitMainLabel(index);
  FitGuideLabels(index);

  OoReflineRecord& line = m_lines.GetLine(index);
  const bool whole = m_lines.GetDraggingLine();
  if (m_lines.GetDraggingGuide1() || m_lines.GetDraggingPoint1() || whole)
    AvoidLabelOverlap(line.guideRect1, line.guideX1, line.guideY1, line.guideX1, line.guideY1);
  if (m_lines.GetDraggingGuide2() || m_lines.GetDraggingPoint2() || whole)
    AvoidLabelOverlap(line.guideRect2, line.guideX2, line.guideY2, line.guideX2, line.guideY2);
  if (m_lines.GetDraggingLabel() || whole || endDrag)
    AvoidLabelOverlap(line.labelRect, line.labelX, line.labelY, line.labelX, line.labelY);

  UpdateGuideTexts(index);
  if (line.type != OoReflineRecord::kSegment) ExtendReflinesToPlot();

  // A horizontal line's old graphic repaints the plot's whole width when it goes.
  if (IsHorizontalKind(line.type) && index < static_cast<int>(m_reflines.size())) {
    // The size check above covers a line that has no graphic yet. The bounds must be widened
    // before RebuildReflineGraphic below deals with the old graphic.
    TRefLine& old = *m_reflines[static_cast<std::size_t>(index)];
    const OoRect plot = GetPlotArea();
    OoRect bounds = old.GetBounds();
    bounds.left = plot.left;
    bounds.right = plot.right;
    old.SetBounds(bounds);
  }
  RebuildReflineGraphic(index);
}

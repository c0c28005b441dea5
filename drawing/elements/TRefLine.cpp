/*
 * Draws one reference line with its label and guide read-outs and answers hit tests against the
 * boxes that drawing produced. Draw stretches the line over the plot, measures the three texts
 * through ComputeRect, then paints those that the preferences and the selection allow. ComputeRect
 * stores each box here and through the graph's pointers, and Contains prefers the pointed-to copy.
 * DrawText records where a text was painted, which Invalidate later repaints, so both hit tests
 * and repainting depend on an earlier Draw.
 */
#include "drawing/elements/TRefLine.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/elements/PlotRectGeometry.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

namespace {

// The logical height of the font cell per point of font height is this
// over the work area's height in pixels.
constexpr int kLogicalFontScale = 11550;
// Half the side of the squares on a selected segment's ends.
constexpr int kEndSquare = 50;
// How far the repainted area reaches beyond a text's box.
constexpr int kRepaintMargin = 50;

bool IsHorizontalKind(int kind) { return kind == 0 || kind == 3; }
bool IsVerticalKind(int kind) { return kind == 1 || kind == 4; }
constexpr int kSegmentKind = 2;

bool GraphFlag(OoGraphPrefs::Index index) { return GetGraphPrefs().GetFlag(index); }

OoRect Widened(const OoRect& rect, int margin) {
  return OoRect{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
}

}  // namespace

int ReflineThicknessToWidth(int thickness) {
  switch (thickness) {
    case 1:
      return 25;
    case 2:
      return 35;
    default:
      return 10;
  }
}

int ReflineCellHeight(int fontHeight) {
  // The quotient is truncated before it is multiplied: at a height of 1080, 11550 / 1080 gives 10,
  // so a font height of 12 becomes 120, not 128. A height of zero or less leaves the font height
  // unscaled, which also avoids dividing by zero.
  const int height = GetDesktopWorkAreaSize().height;
  return height > 0 ? fontHeight * (kLogicalFontScale / height) : fontHeight;
}

OoFontSpec MakeReflineFont(int fontHeight) {
  return OoFontSpec(GetReflineFont().GetFace(), ReflineCellHeight(fontHeight), true);
}

TRefLine::TRefLine(const OoPoint& end1, const OoPoint& end2, const OoPoint& guide1, const OoPoint& guide2,
                   const OoPoint& labelPoint, const std::string& labelText, const std::string& guide1Text,
                   const std::string& guide2Text, OoRect* guide1Rect, OoRect* guide2Rect, OoRect* labelRect,
                   OoColor color, int thickness, bool showGuides, bool showLabel, bool selected, int kind,
                   int fontHeight, OoGraphicOwner* graph)
    : TLine(end1, end2, color),
      m_labelText(labelText),
      m_guide1Text(guide1Text),
      m_guide2Text(guide2Text),
      m_labelPoint(labelPoint),
      m_guide1(guide1),
      m_guide2(guide2),
      m_textColor(color),
      m_kind(kind),
      m_guide1Rect(guide1Rect),
      m_guide2Rect(guide2Rect),
      m_labelRect(labelRect),
      m_showGuides(showGuides),
      m_showLabel(showLabel),
      m_selected(selected),
      m_font(MakeReflineFont(fontHeight)) {
  SetLineWidth(ReflineThicknessToWidth(thickness));
  SetGraph(graph);
}

TRefLine::~TRefLine() = default;

// The rectangles are borrowed. Draw writes through them and Contains reads them, so after the
// records move, new pointers must arrive before either runs again.
void TRefLine::SetRectangles(OoRect* guide1Rect, OoRect* guide2Rect, OoRect* labelRect) {
  m_guide1Rect = guide1Rect;
  m_guide2Rect = guide2Rect;
  m_labelRect = labelRect;
}

bool TRefLine::GuidesShown() const {
  return GraphFlag(OoGraphPrefs::kRefAlwaysShowGuides) || (m_showGuides && m_selected);
}

bool TRefLine::LabelShown() const {
  // Tested first, so that the always-show preference cannot bring up an empty box.
  if (m_labelText.empty()) return false;
  return GraphFlag(OoGraphPrefs::kRefAlwaysShowLabels) || (m_showLabel && m_selected);
}

void TRefLine::Draw(OoDC& dc) {
  const OoRect plot = GetPlotArea();
  if (IsHorizontalKind(m_kind)) {
    const int y = GetFirst().y;
    // A line exactly on the border is still drawn. Leaving here keeps the boxes and the last drawn
    // rectangles of the previous Draw.
    if (y < plot.top || y > plot.bottom) return;
    SetFirst({plot.left, y});
    SetSecond({plot.right, y});
  } else if (IsVerticalKind(m_kind)) {
    const int x = GetFirst().x;
    if (x < plot.left || x > plot.right) return;
    SetFirst({x, plot.top});
    SetSecond({x, plot.bottom});
  }
  TLine::Draw(dc);

  // All three boxes are worked out even when their texts stay hidden, so the record is filled for
  // every kind of line. This must precede the DrawText calls, because fitting a box into the plot
  // may also move the point its text is centred on.
  m_labelBox = ComputeRect(dc, m_labelText, m_labelPoint, m_labelRect);
  m_guide1Box = ComputeRect(dc, m_guide1Text, m_guide1, m_guide1Rect);
  m_guide2Box = ComputeRect(dc, m_guide2Text, m_guide2, m_guide2Rect);

  if (GuidesShown()) {
    DrawText(dc, m_guide1Text, m_guide1, m_guide1Box, m_lastGuide1Rect, false);
    if (m_kind == kSegmentKind) {
      if (m_selected) {
        for (const OoPoint& end : {GetFirst(), GetSecond()})
          dc.BackEnd().FillRect(OoRect{end.x - kEndSquare, end.y - kEndSquare, end.x + kEndSquare, end.y + kEndSquare},
                                GetColor());
      }
      DrawText(dc, m_guide2Text, m_guide2, m_guide2Box, m_lastGuide2Rect, false);
    }
  }
  if (LabelShown()) DrawText(dc, m_labelText, m_labelPoint, m_labelBox, m_lastLabelRect, true);
}

OoRect TRefLine::ComputeRect(OoDC& dc, const std::string& text, OoPoint& point, OoRect* target) {
  // The font has to be selected before the extent is taken, or the box would be measured in
  // whatever font the context held. The point is a member passed by reference, so its shift lasts
  // into later draws.
  dc.SetFont(m_font);
  OoRect rect = plane::TextRectAt(point, dc.BackEnd().GetTextExtent(text));
  plane::FitRectInPlot(GetPlotArea(), rect, point);
  if (target != nullptr) *target = rect;
  return rect;
}

void TRefLine::DrawText(OoDC& dc, const std::string& text, const OoPoint& point, const OoRect& rect, OoRect& lastDrawn,
                        bool isLabel) {
  DCImp& imp = dc.BackEnd();
  const OoColor black(0, 0, 0);
  imp.SetPenColor(black);
  // Updated only when the text is really painted. A text hidden since then keeps its old rectangle
  // here, which lets Invalidate clear it from the screen.
  lastDrawn = rect;
  if (GraphFlag(OoGraphPrefs::kShowReflineLabelRects)) {
    imp.SetPenColor(GetColor());
    imp.SetBrushColor(OoColor(255, 255, 255));
    imp.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    if (isLabel) imp.SetPenColor(black);
  }
  dc.SetFont(m_font);
  dc.SetTextAlign(kAlignCenter, kAlignMiddle);
  imp.SetTextColor(m_textColor);
  imp.TextOut(text, point);
}

bool TRefLine::OnHover(const OoPoint& /*point*/) {
  SetGraphCursor(kCursorArrow);
  return true;
}

bool TRefLine::OnMouse(const OoMouseEvent& /*event*/) { return false; }

bool TRefLine::Contains(const OoPoint& point) const {
  if (TLine::Contains(point)) return true;
  // The record's box wins over the line's own, since the graph may have moved it after the last
  // Draw.
  const auto box = [](const OoRect* record, const OoRect& own) { return record != nullptr ? *record : own; };
  if (GuidesShown()) {
    if (plane::RectHolds(box(m_guide1Rect, m_guide1Box), point)) return true;
    if (m_kind == kSegmentKind && plane::RectHolds(box(m_guide2Rect, m_guide2Box), point)) return true;
  }
  return LabelShown() && plane::RectHolds(box(m_labelRect, m_labelBox), point);
}

bool TRefLine::Invalidate() {
  OoGraphicOwner* graph = GetGraph();
  if (graph == nullptr) return false;
  graph->InvalidateArea(GetBounds());
  // These are the painted places, not the newly computed boxes, so a text that has moved or
  // vanished is erased where it stood.
  graph->InvalidateArea(Widened(m_lastGuide1Rect, kRepaintMargin));
  graph->InvalidateArea(Widened(m_lastGuide2Rect, kRepaintMargin));
  graph->InvalidateArea(Widened(m_lastLabelRect, kRepaintMargin));
  return true;
}

#pragma once
// TRefLine: the graphic of one reference line of a reference-line graph. It
// is a guide line that spans the plot when it is horizontal or vertical and
// draws up to three boxed texts: the line's label and the guides (the value
// read-outs at its end points). The boxes it computes while drawing are
// written into the line's record, whose graph hit-tests and moves them.
//
// The record's rectangles are reached through pointers the graph hands in
// (SetRectangles) and hands in again whenever its line list may have moved
// its records.
#include "drawing/elements/TLine.h"
#include "foundation/values/OoFontSpec.h"

#include <string>

// The pen width of a line thickness: 1 gives 25, 2 gives 35, any other 10.
int ReflineThicknessToWidth(int thickness);
// The cell height, in logical units, of the reference-line texts of a line
// whose font height is fontHeight: fontHeight x (11550 / the desktop work
// area's height in pixels), the division first and in integers.
int ReflineCellHeight(int fontHeight);
// The reference-line font's face at that cell height.
OoFontSpec MakeReflineFont(int fontHeight);

class TRefLine : public TLine {
 public:
  // Line kinds: 0 and 3 span the plot horizontally, 1 and 4 vertically, 2
  // runs between its points.
  TRefLine(const OoPoint& end1, const OoPoint& end2, const OoPoint& guide1, const OoPoint& guide2,
           const OoPoint& labelPoint, const std::string& labelText, const std::string& guide1Text,
           const std::string& guide2Text, OoRect* guide1Rect, OoRect* guide2Rect, OoRect* labelRect, OoColor color,
           int thickness, bool showGuides, bool showLabel, bool selected, int kind, int fontHeight,
           OoGraphicOwner* graph);
  ~TRefLine() override;

  // Nothing for a horizontal (vertical) line whose y (x) lies outside the
  // plot; else the line across the plot, the three boxes worked out and
  // written into the record, then the shown texts in their boxes, and for a
  // selected segment with its guides shown a square on each end.
  void Draw(OoDC& dc) override;
  // The arrow cursor; taken.
  bool OnHover(const OoPoint& point) override;
  bool OnMouse(const OoMouseEvent& event) override;
  // The line, the shown guide boxes (guide 2 only on a segment) and the
  // shown label's box; boxes half-open.
  bool Contains(const OoPoint& point) const override;
  // The bounds and the three boxes last drawn, each widened by 50.
  bool Invalidate() override;

  // Guides show when RefAlwaysShowGuides is on or the line is selected and
  // shows its guides; the label likewise with RefAlwaysShowLabels, and only
  // when it has a text.
  bool GuidesShown() const;
  bool LabelShown() const;

  // The record's boxes (null: not written).
  void SetRectangles(OoRect* guide1Rect, OoRect* guide2Rect, OoRect* labelRect);
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }
  int GetKind() const { return m_kind; }
  const OoFontSpec& GetFont() const { return m_font; }
  const OoPoint& GetLabelPoint() const { return m_labelPoint; }
  const OoPoint& GetGuide1Point() const { return m_guide1; }
  const OoPoint& GetGuide2Point() const { return m_guide2; }
  const OoRect& GetLastLabelRect() const { return m_lastLabelRect; }
  const OoRect& GetLastGuide1Rect() const { return m_lastGuide1Rect; }
  const OoRect& GetLastGuide2Rect() const { return m_lastGuide2Rect; }

 private:
  // The box of the text at its point, fitted into the plot with its point
  // and written to the record's box.
  OoRect ComputeRect(OoDC& dc, const std::string& text, OoPoint& point, OoRect* target);
  void DrawText(OoDC& dc, const std::string& text, const OoPoint& point, const OoRect& rect, OoRect& lastDrawn,
                bool isLabel);

  std::string m_labelText;
  std::string m_guide1Text;
  std::string m_guide2Text;
  OoPoint m_labelPoint;
  OoPoint m_guide1;
  OoPoint m_guide2;
  OoColor m_textColor;
  int m_kind = 0;
  OoRect* m_guide1Rect = nullptr;
  OoRect* m_guide2Rect = nullptr;
  OoRect* m_labelRect = nullptr;
  OoRect m_lastGuide1Rect;
  OoRect m_lastGuide2Rect;
  OoRect m_lastLabelRect;
  OoRect m_guide1Box;
  OoRect m_guide2Box;
  OoRect m_labelBox;
  bool m_showGuides = true;
  bool m_showLabel = true;
  bool m_selected = false;
  OoFontSpec m_font;
};

#pragma once
// TPolyLine: a connected list of logical points drawn segment by segment,
// each segment in its own colour, optionally with a dash pattern of whole
// segments and the curve's name at its ends: the curves of line graphs,
// interval bands and contour paths. It clips itself to the plot area and
// marks where it leaves or enters the plot with small arrowheads, which it
// keeps in its point list. A point whose x is -1 or whose y is INT_MAX has
// no value: the segments touching it are not drawn.
//
// TSelectablePolyLine is a polyline the user can select; TPolygon fills a
// closed point list; TRectangle fills its bounds.
#include "drawing/elements/OoGraphic.h"
#include "foundation/tables/LBroadcaster.h"
#include "foundation/values/OoZRArray.h"
#include "foundation/values/OoFloatArray.h"

#include <optional>
#include <string>

class TPolyLine : public OoGraphic, public LBroadcaster {
 public:
  // Rows of the dash pattern table.
  static constexpr int kDashPatternCount = 5;
  // The half width and height of a name's hit box.
  static constexpr int kNameBoxWidth = 275;
  static constexpr int kNameBoxHeight = 350;
  // The length of an arrowhead's strokes.
  static constexpr int kArrowLength = 150;

  // The points copied; colour black, label mode 0.
  TPolyLine(const std::optional<OoZRArray<OoPoint>>& points, const OoRect& bounds, const std::string& name);
  // No points; colour blue, label mode 1.
  explicit TPolyLine(const OoRect& bounds);
  // Member by member: the graphic part, the points, colours, texts, anchors
  // and flags. The broadcaster part takes the broadcasting flag and starts
  // without listeners.
  TPolyLine(const TPolyLine& other) = default;
  TPolyLine& operator=(const TPolyLine& other) = default;
  ~TPolyLine() override;

  // The segments in their colours (empty colours are filled with the line
  // colour first) and, in label mode 2, the names and end texts.
  void Draw(OoDC& dc) override;
  // "line" of "lineSegment" rows, each the graph's data values of a point
  // (with the name as "label"); nothing outside an XY graph. A line given
  // the values it was drawn from (SetComputedValues) writes those, one row
  // per value pair, in place of values read back from its drawn points.
  void Export(OoExportStream& stream) const override;
  // The (x, y) values the line was computed at, as the graph shows them;
  // pairs with a missing value are left out of the export.
  void SetComputedValues(OoFloatArray xs, OoFloatArray ys);
  // The cross cursor; taken.
  bool OnHover(const OoPoint& point) override;
  // A right press on a line bound to a colour preference offers the colour
  // dialog titled by the preference's key; an accepted colour becomes the
  // line's and the preference's and the segment colours refill with it.
  bool OnMouse(const OoMouseEvent& event) override;
  // Rebuilds the points against the plot area, with arrowheads where the
  // curve crosses its border; std::runtime_error "Unknown graph error."
  // outside an XY graph.
  void ClipToPlotArea() override;
  // When pickable: near a segment, or inside a name's box.
  bool Contains(const OoPoint& point) const override;
  std::string GetTypeName() const override { return "Line"; }

  virtual void SetLineWidth(int width);
  // None empties the list.
  virtual void SetPoints(const std::optional<OoZRArray<OoPoint>>& points);

  // The curve's height at x: linear between the points around it (sorted
  // by x), the end points' y beyond them; integer arithmetic.
  int InterpolateY(int x) const;
  void SetEndLabelAnchors(const OoPoint& first, const OoPoint& second);

  const OoZRArray<OoPoint>& GetPoints() const { return m_points; }
  const OoZRArray<OoColor>& GetSegmentColors() const { return m_segmentColors; }
  void SetSegmentColors(const OoZRArray<OoColor>& colors) { m_segmentColors = colors; }
  int GetLineWidth() const { return m_lineWidth; }
  const std::string& GetName() const { return m_name; }
  void SetName(const std::string& name) { m_name = name; }
  int GetLabelMode() const { return m_labelMode; }
  void SetLabelMode(int mode) { m_labelMode = mode; }
  int GetDashPattern() const { return m_dashPattern; }
  // Rows outside 0 to 4 are taken as 0.
  void SetDashPattern(int pattern);
  bool IsResponseCurve() const { return m_responseCurve; }
  void SetResponseCurve(bool on) { m_responseCurve = on; }
  void SetEndTexts(const std::string& first, const std::string& second);
  void SetEndTextAnchors(const OoPoint& first, const OoPoint& second);
  void SetSingleLabelAnchor(const OoPoint& anchor) { m_singleLabelAnchor = anchor; }
  const OoPoint& GetFirstLabelAnchor() const { return m_firstLabelAnchor; }
  const OoPoint& GetSecondLabelAnchor() const { return m_secondLabelAnchor; }
  const OoPoint& GetSingleLabelAnchor() const { return m_singleLabelAnchor; }
  const std::string& GetFirstEndText() const { return m_firstEndText; }
  const std::string& GetSecondEndText() const { return m_secondEndText; }
  const OoPoint& GetFirstEndTextAnchor() const { return m_firstEndTextAnchor; }
  const OoPoint& GetSecondEndTextAnchor() const { return m_secondEndTextAnchor; }
  // The factor a poly-line graph's curve belongs to (-1: none) and the mark
  // that the curve is a factor's.
  int GetFactorIndex() const { return m_factorIndex; }
  void SetFactorIndex(int factor) { m_factorIndex = factor; }
  bool IsFactorCurve() const { return m_factorCurve; }
  void SetFactorCurve(bool on) { m_factorCurve = on; }
  // The label state of a contour line (the contour set places and draws it).
  const OoPoint& GetContourLabelAnchor() const { return m_contourLabelAnchor; }
  void SetContourLabelAnchor(const OoPoint& anchor) { m_contourLabelAnchor = anchor; }
  const OoRect& GetLabelPlace() const { return m_labelPlace; }
  void SetLabelPlace(const OoRect& place) { m_labelPlace = place; }
  const OoRect& GetLabelBox() const { return m_labelBox; }
  void SetLabelBox(const OoRect& box) { m_labelBox = box; }

  // Whether the segment ending at point i is drawn under the pattern row.
  static bool DrawsSegment(int pattern, int i);

 private:
  OoZRArray<OoPoint> m_points;
  OoFloatArray m_computedXs;
  OoFloatArray m_computedYs;
  OoZRArray<OoColor> m_segmentColors;
  int m_lineWidth = 0;
  std::string m_name;
  // Stored for the graphs; nothing here reads them.
  bool m_firstFlag = false;
  bool m_secondFlag = false;
  std::string m_firstEndText;
  std::string m_secondEndText;
  OoPoint m_firstEndTextAnchor{0, 0};
  OoPoint m_secondEndTextAnchor{0, 0};
  int m_labelMode = 0;
  OoPoint m_firstLabelAnchor{-1, -1};
  OoPoint m_singleLabelAnchor{-1, -1};
  OoPoint m_secondLabelAnchor{-1, -1};
  // A contour line's label: where its text stands ((0, 0) no label), the
  // rectangle reserved for it while labels are placed, and the box drawn.
  OoPoint m_contourLabelAnchor{-1, -1};
  OoRect m_labelPlace{0, 0, 0, 0};
  OoRect m_labelBox{0, 0, 0, 0};
  int m_dashPattern = 0;
  bool m_responseCurve = false;
  int m_factorIndex = -1;
  bool m_factorCurve = false;
};

class TSelectablePolyLine : public TPolyLine {
 public:
  TSelectablePolyLine(const std::optional<OoZRArray<OoPoint>>& points, const OoRect& bounds, const std::string& name)
      : TPolyLine(points, bounds, name) {}
  TSelectablePolyLine(const TSelectablePolyLine& other) = default;
  // Member by member into this line; its own listener links stay.
  TSelectablePolyLine& operator=(const TSelectablePolyLine& other) = default;
  bool IsSelectable() const override { return true; }
};

class TPolygon : public OoGraphic {
 public:
  TPolygon(const OoRect& bounds, const std::optional<OoZRArray<OoPoint>>& points);
  ~TPolygon() override;
  // Filled in the polygon's colour; nothing without points.
  void Draw(OoDC& dc) override;
  // The bounds test of the base.
  bool Contains(const OoPoint& point) const override { return OoGraphic::Contains(point); }
  std::string GetTypeName() const override { return "Polygon"; }
  const OoZRArray<OoPoint>& GetPoints() const { return m_points; }

 private:
  OoZRArray<OoPoint> m_points;
};

class TRectangle : public OoGraphic {
 public:
  // The colour is set by the owner.
  explicit TRectangle(const OoRect& bounds) : OoGraphic(bounds) {}
  // The bounds filled with the colour.
  void Draw(OoDC& dc) override;
};

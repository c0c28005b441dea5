#pragma once
// ReflineGraph: the XY graph on which the user draws reference lines:
// horizontal and vertical lines across the plot, free segments, and
// horizontal (vertical) lines shared by every graph of the pane that shows
// factors (responses). Each line carries a label and two guides, the value
// read-outs of its end points.
//
// The lines live in a reference-line list (OoRefLineInfo) that the graph is
// given and never owns or frees: it outlives the graph, so lines survive a
// rebuild. The graph keeps one TRefLine per line, graphic i drawing line i,
// builds the reference-line part of its context menu, runs the commands,
// and broadcasts 1001 after each. The derived line graphs call BuildContent
// at the end of their construction.
//
// Lines of kinds 3 and 4 carry a pane-wide id and go through the holder's
// reference-line services, which repeat an operation on every
// reference-line graph of the pane. Without a holder they behave like kinds
// 0 and 1, and texts are measured on a window-less drawing context.
//
// The label geometry (measuring, fitting, placing, overlap avoidance,
// turning with a segment) is in ReflineLabelGeometry.cpp; picking,
// selection, end-point normalising and snapping in ReflineSelection.cpp;
// the drag of a shared line driven by the holder in ReflineDragging.cpp.
#include "foundation/values/OoSize.h"
#include "graphs/xy/XYGraph.h"
#include "preferences/groups/OoRefLineInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDC;
class TRefLine;

// The reference-line commands.
inline constexpr int kCommandRemoveRefline = 1263;
inline constexpr int kCommandConfigureRefline = 1264;
inline constexpr int kCommandRemoveAllReflines = 1265;
inline constexpr int kCommandDrawHorizontalRefline = 1270;
inline constexpr int kCommandDrawVerticalRefline = 1271;
inline constexpr int kCommandUndoRemoveRefline = 1272;
inline constexpr int kCommandUndoRemoveAllReflines = 1273;
inline constexpr int kCommandDrawRefline = 1274;
inline constexpr int kCommandDefaultViewWindow = 1302;
inline constexpr int kCommandDrawHorizontalReflineAllFactors = 1335;
inline constexpr int kCommandDrawVerticalReflineAllResponses = 1340;

class ReflineGraph : public XYGraph {
 public:
  ReflineGraph(OoGraphHolder* holder, OoRefLineInfo& lines);
  ReflineGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data, OoRefLineInfo& lines);
  // Drops the drag DC and the graphics; the list stays as it is.
  ~ReflineGraph() override;

  // ---------------------------------------------------------------- slots
  // The graph's own handling first; then a Shift + left press pans, a left
  // press takes a line's label, guide 1, guide 2, end 2, end 1 or graphic
  // (shared lines through the holder), a drag move pans or moves what was
  // taken, a left release ends it; double clicks in the plot zoom
  // (ReflineDragging.cpp).
  bool OnMouseEvent(const OoMouseEvent& event) override;
  // The reference-line commands at the point of the last context menu.
  bool OnCommand(int command) override;
  // On a line: that line is selected and only "Configure reference
  // line..." and "Remove reference line" follow. Elsewhere the draw items of
  // the holder's layout mode, "Remove all reference lines" when there are
  // lines, the two undo items when they can undo, and "Default view window"
  // when an axis shows other than its default range.
  void BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint& point) override;
  // Builds the lines' graphics from the list: re-measures the texts when the
  // list asks for it, refreshes the guide texts, re-places every line after
  // an axis change (lines stretched to the plot, segments out of view
  // dropped), takes the font height of a new font face, then one graphic
  // per line in list order.
  virtual void BuildContent();

  // A reference-line command at the point; true and 1001 for each of them.
  // Any other command: false, and the selection is cleared unless the point
  // picks a line.
  bool OnCommand(int command, const OoPoint& point);

  // ---------------------------------------------------------------- lines
  // Appends a selected line of the kind drawn at the logical point, its
  // texts measured, in the unique colour for the line count when the
  // preference says so (else blue); the removed lines and both undos go.
  void CreateRefline(const OoPoint& point, int kind, bool buildGraphic);
  // The draw commands: a line of the kind at the point, through the
  // coordinate prompt when PromptForReflineCoords is on; a shared line gets
  // the holder's fresh id and goes to the other graphs; then its labels are
  // placed and pushed apart and its graphic is built.
  void DrawRefline(int kind, const OoPoint& point);
  // A copy of a line another graph of the pane drew, unless the list
  // already holds its id (live or removed).
  void AddRefline(const OoReflineRecord& line);
  bool IsReflineIdFree(std::int32_t id) const;
  // The first line with the id, or -1.
  int FindRefline(std::int32_t id) const;
  // Takes line i and its graphic out (the line goes to the removed lines);
  // nothing is selected afterwards.
  void RemoveReflineAt(int index);
  // Every line, shared ones through the holder; "Undo remove all" is
  // offered afterwards, "Undo remove" not.
  void RemoveAllReflines();
  // The last removed line back at the end, with its graphic, and a shared
  // one on the other graphs.
  void UndoRemoveRefline();
  // All removed lines back in their order, with their graphics, and the
  // shared ones on the other graphs.
  void UndoRemoveAllReflines();
  // The last removed line with the id back at the end, with its graphic.
  void RestoreRefline(std::int32_t id);
  // Another graph's edit of a shared line: the edited values of the line
  // with the record's id (nothing when none has it, or the record is that
  // line itself).
  void UpdateRefline(const OoReflineRecord& line);
  // Command 1264 on the selected line: the preferences sheet; on OK the
  // edit is applied, a shared line updated on the other graphs, and the
  // colours follow a change of UseUniqueReflineColors. Cancel changes
  // nothing.
  void ConfigureRefline();
  // After end points were edited: the guides keep their offsets from their
  // end points, the label from the lines' midpoint; then the end points are
  // normalised and the boxes refitted.
  void ApplyEditedRefline(double oldX1, double oldY1, double oldX2, double oldY2, int index);
  // Makes line i's graphic and puts it at position i of the graphics (at
  // the end when i is past them) and into the graph.
  void BuildReflineGraphic(int index);

  // "Y = " y for kinds 0 and 3, "X = " x for kinds 1 and 4, else
  // "X = " x ", Y = " y, in the axes' formats.
  std::string CoordinateText(double x, double y, int kind) const;
  // The coordinate text of the data values at a logical point.
  std::string PointText(const OoPoint& point, int kind) const;
  // Line i's guide texts from its end points.
  void UpdateGuideTexts(int index);
  // Horizontal and vertical lines stretched to the plot's edges.
  void ExtendReflinesToPlot();
  // Segments with both ends out of view go to the removed lines; the
  // selection stays on its line.
  void DropSegmentsOutOfView();
  // The unique colour for a number: by n modulo 6 blue, gray, cyan,
  // magenta, light green, red.
  static OoColor UniqueReflineColor(int n);

  // ---------------------------------------------------------------- selection and picking (ReflineSelection.cpp)
  // Clears every selected flag, then selects line i (its record, its
  // graphic, the list's index). DeselectAll only clears.
  void SelectRefline(int index);
  void DeselectAll();
  // The line at the point: the tests graphic, end point 2, end point 1,
  // label, guide 1, guide 2; the selected line when any of them answers
  // it, else the first answer; -1 for none.
  int PickRefline(const OoPoint& point) const;
  // Each looks at the selected line first, then at the lines in order.
  int HitReflineGraphic(const OoPoint& point) const;
  int HitEndPoint1(const OoPoint& point) const;
  int HitEndPoint2(const OoPoint& point) const;
  int HitMainLabel(const OoPoint& point) const;
  int HitGuide1Label(const OoPoint& point) const;
  int HitGuide2Label(const OoPoint& point) const;
  // On a line's graphic, or on a part of the selected line.
  bool HitsRefline(const OoPoint& point) const;
  // The end points onto the logical grid (segments clamped into the plot,
  // horizontal lines clamped across it), then snapped.
  void NormalizeEndPoints(int index, bool dragging, bool endDrag);
  // With SnapReflinesToTickDivisions on: the end points to the nearest
  // tick subdivision, the texts carried along when asked.
  void SnapRefline(int index, bool carry, bool endDrag);
  double SnapX(double value, int divisions) const;
  double SnapY(double value, int divisions) const;

  // ---------------------------------------------------------------- dragging by the holder (ReflineDragging.cpp)
  // Begins a whole-line drag of the line with the id at the point: the line
  // is selected and copied as the drag's origin, and snapped. Nothing when
  // no line has the id.
  void MoveRefline(std::int32_t id, const OoPoint& point);
  // One step of that drag: the line moved from its origin by the data
  // travel from the drag's start to the point, then the step is completed.
  void SetReflinePosition(std::int32_t id, const OoPoint& point);
  // Ends the drag: no drag mode left, the end points normalised and the
  // boxes refitted.
  void EndReflineDrag(std::int32_t id);
  // The whole-line move of line i to the point from the list's drag start
  // and origin: a segment's texts follow both ways, a vertical line's
  // across, a horizontal line's up and down.
  void MoveWholeRefline(int index, const OoPoint& point);
  // One drag move to the point by the list's drag modes (or the pan); false
  // without a mode or a selected line. Broadcasts nothing for a line.
  bool DragReflineStep(const OoPoint& point);
  // The view follows the mouse until the left button is released.
  bool IsPanning() const { return m_panning; }
  // What ends every drag step of line i: the end points normalised, the
  // boxes refitted, the dragged texts pushed off what they cover (by the
  // list's drag modes), the guide texts refreshed, horizontal and vertical
  // lines stretched to the plot, and the graphic rebuilt.
  void CompleteReflineDragStep(int index);

  // ---------------------------------------------------------------- label geometry (ReflineLabelGeometry.cpp)
  // The box of the text at the anchor in the line font of that height,
  // fitted into the plot with the anchor.
  OoRect MeasureLabelRect(OoPoint& anchor, const std::string& text, int fontHeight);
  // The same from the text's measured extent: a text larger than the work
  // area gets a 100 x 100 square and has the list re-measure its lines at
  // the next build.
  OoRect LabelRectForExtent(OoPoint& anchor, const OoSize& extent);
  void FitGuideLabels(int index);
  void FitMainLabel(int index);
  void PlaceReflineLabels(int index);
  void PlaceGuides(int index);
  // The label at the midpoint, moved by about 0.06 of the line's length
  // perpendicular to it (above a left-to-right segment).
  void PlaceMainLabel(int index);
  void RemeasureRefline(int index);
  void SeparateReflineLabels(int index);
  // Moves the data position (x, y) of a text whose box is rect away from
  // what the box covers: rings of growing radius, coarse then fine, the
  // cheapest free place of the first ring that has one (its distance from
  // the position and the reference), at most 1000 rings. Nothing when the
  // box covers nothing or no place is found.
  void AvoidLabelOverlap(const OoRect& rect, double& x, double& y, double referenceX, double referenceY) const;
  // What the candidate box would cover: a shown text box of a line, a
  // selected line's end point, a design point, a graphic that is not a line
  // inside the plot; own (may be null) never counts. The box met goes to
  // hit when given.
  bool FindLabelCollision(const OoRect& candidate, const OoRect* own, OoRect* hit = nullptr) const;
  // The new data position of a label (guide) of a segment whose moving end
  // goes from m0 to m1 about the fixed end f, all in data values.
  void TurnLabelWithSegment(double& x, double& y, double fx, double fy, double m0x, double m0y, double m1x,
                            double m1y) const;
  void TurnGuideWithSegment(double& x, double& y, const OoRect& guideRect, double fx, double fy, double m0x, double m0y,
                            double m1x, double m1y) const;

  // ---------------------------------------------------------------- conversions
  // Logical to data through the axis scales, and data to logical through
  // the scales' filters.
  double X(int x) const { return XPositionToValue(x); }
  double Y(int y) const { return YPositionToValue(y); }
  int XP(double x) const;
  int YP(double y) const;

  OoRefLineInfo& GetLineList() const { return m_lines; }
  const std::vector<std::shared_ptr<TRefLine>>& GetReflines() const { return m_reflines; }
  // The context texts are measured on; null until a line is created or the
  // content is built.
  OoDC* GetDragDC() const { return m_dragDC.get(); }

 private:
  // A new drag DC from the holder, or a window-less one.
  void ReplaceDragDC();
  OoDC& MeasuringDC();
  // The shared line gets a fresh id from the holder and goes to the other
  // graphs.
  void ShareRefline(int index);
  void BuildMissingReflineGraphics();
  void RebuildReflineGraphic(int index);
  void RemoveReflineGraphics();
  // Hands every graphic its record's boxes again (the list may have moved
  // its records).
  void RebindReflineRects();
  void ApplyUniqueColorsChange();
  bool IsSharedForHolder(int kind) const;
  bool OnLeftPress(const OoPoint& point);
  bool OnLeftRelease();
  // The new pan anchor, the pan cursor where the graph shows the reference
  // point, and 1001.
  bool FinishPanStep(const OoPoint& point);
  void ClearDragModes();

  std::unique_ptr<OoDC> m_dragDC;
  std::vector<std::shared_ptr<TRefLine>> m_reflines;
  OoRefLineInfo& m_lines;
  OoPoint m_menuPoint;
  bool m_panning = false;
};

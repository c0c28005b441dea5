#pragma once
// TContour: the graphic of one contour level of one function, the polylines
// a segment collector traced for that level, each drawn as one poly-line and
// labelled with the level. It lives in a contour set (TContourSet), which
// draws, places and picks the labels of all its contours together.
#include "drawing/elements/OoGraphic.h"
#include "drawing/elements/TPolyLine.h"
#include "factors/filters/OoFilter.h"
#include "foundation/values/OoRef.h"
#include "graphs/contour/OoPointListCollector.h"

#include <memory>
#include <string>
#include <vector>

class TContourSet;

class TContour : public OoGraphic, public OoPolylineTarget {
 public:
  // Colour ContourColor, highlight red, editable, no prefix, the default
  // number format.
  TContour(const OoRect& bounds, double level);
  ~TContour() override;

  // The lines, then the labels placed for them.
  void Draw(OoDC& dc) override;
  // Each polyline exports itself named by the label text; the names are
  // cleared again afterwards.
  void Export(OoExportStream& stream) const override;
  bool OnHover(const OoPoint& point) override;
  bool OnMouse(const OoMouseEvent& event) override;
  // Stores the graph and passes it to every polyline.
  void SetGraph(OoGraphicOwner* graph) override;
  // The parent set's answer (the base's without a set).
  XYGraph* GetXYGraph() override;
  const XYGraph* GetXYGraph() const override;
  // On a polyline, or inside the drawn label box of one (half-open).
  bool Contains(const OoPoint& point) const override;
  // "Contour (" + the level + ")".
  std::string GetTypeName() const override;

  // A polyline over the contour's bounds with the points, on the contour's
  // graph when it has one, appended.
  void AddPolyline(const OoZRArray<OoPoint>& points) override;
  void ClearPolylines() { m_polylines.clear(); }
  // The label prefix followed by the level through the format.
  std::string GetLabelText() const;

  // The lines in the highlight colour when selected, else in the colour;
  // every polyline takes the contour's colour.
  void DrawLines(OoDC& dc);
  // The labels whose anchor is set, each over a box in the graph's
  // background; the dc's brush must be that background.
  void DrawLabels(OoDC& dc);

  const std::vector<std::shared_ptr<TPolyLine>>& GetPolylines() const { return m_polylines; }
  TContourSet* GetParent() const { return m_parent; }
  void SetParent(TContourSet* parent) { m_parent = parent; }
  double GetLevel() const { return m_level; }
  void SetLevel(double level) { m_level = level; }
  int GetFunctionIndex() const { return m_functionIndex; }
  void SetFunctionIndex(int index) { m_functionIndex = index; }
  const std::string& GetLabelPrefix() const { return m_labelPrefix; }
  void SetLabelPrefix(const std::string& prefix) { m_labelPrefix = prefix; }
  const OoRef<OoFilter>& GetFormat() const { return m_format; }
  void SetFormat(const OoRef<OoFilter>& format) { m_format = format; }
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }
  OoColor GetHighlightColor() const { return m_highlightColor; }
  void SetHighlightColor(OoColor color) { m_highlightColor = color; }
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool editable) { m_editable = editable; }
  int GetHideValue() const { return m_hideValue; }
  void SetHideValue(int hide) { m_hideValue = hide; }

 private:
  // The text a label shows on the graph it is drawn on.
  std::string DrawnLabelText() const;

  std::vector<std::shared_ptr<TPolyLine>> m_polylines;
  TContourSet* m_parent = nullptr;
  double m_level = 0.0;
  int m_functionIndex = 0;
  std::string m_labelPrefix;
  OoRef<OoFilter> m_format;
  bool m_selected = false;
  OoColor m_highlightColor{255, 0, 0};
  bool m_editable = true;
  int m_hideValue = 0;
};

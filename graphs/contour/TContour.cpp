/*
 * Draws, exports and hit-tests the polylines traced for one contour level.
 * TContourSet::PlaceLabels chooses an anchor for each line and keeps it in the polyline;
 * DrawLabels reads it, pulls it into the plot and writes back both the anchor and the painted box,
 * which Contains then tests. DrawLabels therefore relies on earlier placement and on the brush,
 * font and bottom-centre alignment that TContourSet::Draw sets.
 */
#include "graphs/contour/TContour.h"

#include "design/object/OoDesign.h"
#include "drawing/dc/OoDC.h"
#include "factors/filters/OoFormatFilter.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFormat.h"
#include "graphs/contour/OoContourSetOwner.h"
#include "graphs/contour/TContourSet.h"
#include "preferences/groups/OoColorPrefs.h"

#include <algorithm>

namespace {

bool InBox(const OoPoint& p, const OoRect& box) {
  return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

// The shift that brings [low, high) inside [first, last) without changing
// its size; a span wider than the room starts at first.
int ShiftInto(int low, int high, int first, int last) {
  if (low < first) return first - low;
  // For the room 0 to 100, a span 90 to 130 gets max(-30, -90) = -30 and lands on 60 to 100; a
  // span 10 to 150 gets max(-50, -10) = -10 and starts at 0.
  if (high > last) return std::max(last - high, first - low);
  return 0;
}

}  // namespace

TContour::TContour(const OoRect& bounds, double level)
    : OoGraphic(bounds), m_level(level), m_format(MakeFormatFilter()) {
  OoGraphic::SetColor(GetColorPrefs().GetColor(OoColorPrefs::kContourColor));
}

TContour::~TContour() = default;

void TContour::Draw(OoDC& dc) {
  DrawLines(dc);
  DrawLabels(dc);
}

void TContour::Export(OoExportStream& stream) const {
  const std::string text = GetLabelText();
  for (const auto& polyline : m_polylines) {
    polyline->SetName(text);
    polyline->Export(stream);
    polyline->SetName(std::string());
  }
}

bool TContour::OnHover(const OoPoint&) { return false; }

bool TContour::OnMouse(const OoMouseEvent&) { return false; }

void TContour::SetGraph(OoGraphicOwner* graph) {
  OoGraphic::SetGraph(graph);
  for (const auto& polyline : m_polylines) polyline->SetGraph(graph);
}

XYGraph* TContour::GetXYGraph() { return m_parent != nullptr ? m_parent->GetXYGraph() : OoGraphic::GetXYGraph(); }

const XYGraph* TContour::GetXYGraph() const {
  // The cast picks the const overload, since m_parent points to a non-const set even inside a
  // const method.
  return m_parent != nullptr ? static_cast<const TContourSet*>(m_parent)->GetXYGraph() : OoGraphic::GetXYGraph();
}

bool TContour::Contains(const OoPoint& point) const {
  return std::any_of(m_polylines.begin(), m_polylines.end(), [&](const std::shared_ptr<TPolyLine>& polyline) {
    return polyline->Contains(point) || InBox(point, polyline->GetLabelBox());
  });
}

std::string TContour::GetTypeName() const { return "Contour (" + OoFormat::General().Format(m_level) + ")"; }

void TContour::AddPolyline(const OoZRArray<OoPoint>& points) {
  auto polyline = std::make_shared<TPolyLine>(GetBounds());
  polyline->SetPoints(points);
  // The contour picks its lines itself; they carry no name box.
  polyline->SetLabelMode(0);
  polyline->SetPickable(true);
  // A contour still without a graph leaves this out; SetGraph later hands the graph to the stored
  // lines.
  if (GetGraph() != nullptr) polyline->SetGraph(GetGraph());
  m_polylines.push_back(std::move(polyline));
}

std::string TContour::GetLabelText() const {
  std::string level;
  return m_labelPrefix + FormatByFilter(m_format, level, m_level);
}

std::string TContour::DrawnLabelText() const {
  if (m_parent == nullptr || m_parent->GetContourOwner() == nullptr || IsMissing(m_level)) return GetLabelText();
  // On a contour graph the prefix shows only in the overlay. A non-zero hide value drops the
  // number there, because AddContours has then already put the level into the prefix.
  std::string text = m_parent->ShowsOverlay() ? m_labelPrefix : std::string();
  std::string level;
  if (m_hideValue == 0) text += FormatByFilter(m_format, level, m_level);
  return text;
}

void TContour::DrawLines(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(m_selected ? m_highlightColor : GetColor());
  for (const auto& polyline : m_polylines) {
    // The polyline keeps the plain colour even while the highlight pen draws it.
    polyline->SetColor(GetColor());
    if (!polyline->GetPoints().empty()) imp.Polyline(polyline->GetPoints());
  }
}

void TContour::DrawLabels(OoDC& dc) {
  DCImp& imp = dc.BackEnd();
  imp.SetPenColor(m_selected ? m_highlightColor : GetColor());
  const bool onContourGraph = m_parent != nullptr && m_parent->GetContourOwner() != nullptr;
  for (const auto& polyline : m_polylines) {
    OoPoint anchor = polyline->GetContourLabelAnchor();
    // Both are markers from PlaceLabels: {-1, -1} is the reset value and {0, 0} means that no free
    // place was found.
    if (anchor == OoPoint{0, 0} || anchor == OoPoint{-1, -1}) continue;
    const OoRect plot = GetPlotArea();
    if (onContourGraph && !InBox(anchor, plot)) continue;
    const std::string text = DrawnLabelText();
    const OoSize extent = imp.GetTextExtent(text);
    const int w = extent.width;
    const int h = extent.height;
    // The text's centre kept inside the plot.
    anchor.y -= h / 2;
    // The outer max lets the left and top edges win when the text is larger than the plot. With
    // top 0, h 40 and anchor.y 15 the centre -5 becomes 20, so the anchor ends at 40.
    anchor.x = std::max(plot.left + w / 2, std::min(anchor.x, plot.right - w / 2));
    anchor.y = std::max(plot.top + h / 2, std::min(anchor.y, plot.bottom - h / 2));
    anchor.y += h / 2;
    polyline->SetContourLabelAnchor(anchor);
    OoRect box = TContourSet::LabelRect(anchor, w, h);
    // The clamp above ignores the label margin, so the box can still stick out. With left 0, w 100
    // and anchor.x 50 the box spans -50 to 150 and moves to 0 to 200; the text stays at its
    // anchor.
    const int dx = ShiftInto(box.left, box.right, plot.left, plot.right);
    const int dy = ShiftInto(box.top, box.bottom, plot.top, plot.bottom);
    box = OoRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    polyline->SetLabelBox(box);
    imp.Rectangle(box.left, box.top, box.right, box.bottom);
    dc.TextOut(text, anchor);
  }
}

/*
 * Supplies the neutral behaviour of graph elements and of the graph that owns them: by default
 * nothing is drawn, no event is taken and queries give empty answers. An element reaches its graph
 * through the pointer set by SetGraph and forwards ordering, redraw and lookup calls to it.
 * Without a graph these calls do nothing or return an empty value, except GetPlotArea, which
 * throws.
 */
#include "drawing/elements/OoGraphic.h"

#include "drawing/dc/OoDC.h"
#include "preferences/groups/OoColorPrefs.h"
#include "foundation/export/OoStringExportStream.h"

#include <stdexcept>
#include <utility>

namespace {

// Swaps reversed edges, so left 30 and right 10 become 10 and 30. Contains depends on this: with
// reversed edges no point could pass its tests.
OoRect Normalised(OoRect rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

bool IsColorPreference(int id) { return id >= 0 && id < static_cast<int>(OoColorPrefs::kEntryCount); }

}  // namespace

OoGraphicOwner::~OoGraphicOwner() = default;

std::string OoGraphicOwner::GetDefaultElementText(int, int, int) const { return std::string(); }

void OoGraphicOwner::SetElementText(int, const std::string&, int, int) {}

std::string OoGraphicOwner::GetTextElementName(int) const { return std::string(); }

const TScale* OoGraphicOwner::GetHorizontalScale() const { return nullptr; }

void OoGraphicOwner::DrawGraph(OoDC&) {}

void OoGraphicOwner::RemoveFlag(const std::shared_ptr<OoFlagInfo>&) {}

std::vector<std::pair<double, int>> OoGraphicOwner::GetDataValuesAt(const OoPoint&, int) const { return {}; }

std::vector<std::pair<double, int>> OoGraphicOwner::GetDataValuesAtAxisValues(double, double, int) const { return {}; }

double OoGraphicOwner::ToShownX(double value) const { return value; }

double OoGraphicOwner::ToShownY(double value) const { return value; }

void OoGraphicOwner::RemoveGraphicByPointer(const OoGraphic*) {}

OoGraphic::OoGraphic() = default;

OoGraphic::OoGraphic(const OoRect& bounds) : m_bounds(Normalised(bounds)) {}

OoGraphic::~OoGraphic() = default;

void OoGraphic::Draw(OoDC& /*dc*/) {}

void OoGraphic::Export(OoExportStream& /*stream*/) const {}

bool OoGraphic::OnHover(const OoPoint& /*point*/) { return false; }

bool OoGraphic::OnMouse(const OoMouseEvent& /*event*/) { return false; }

void OoGraphic::ClipToPlotArea() {}

void OoGraphic::BringToFront() {
  if (m_graph != nullptr) m_graph->BringToFront(this);
}

void OoGraphic::SendToBack() {
  if (m_graph != nullptr) m_graph->SendToBack(this);
}

void OoGraphic::UpdateBounds() {}

// Null detaches the element; the forwarding methods test for it.
void OoGraphic::SetGraph(OoGraphicOwner* graph) { m_graph = graph; }

void OoGraphic::SetColor(OoColor color) { m_color = color; }

void OoGraphic::SetFillColor(OoColor color) { m_fillColor = color; }

bool OoGraphic::UsesPrefColor() const { return m_usesPrefColor; }

void OoGraphic::SetPrefColor(bool use, int id) {
  m_usesPrefColor = use;
  m_prefColorId = id;
  // Ids past the colour table (kNoPrefColor among them) name no colour.
  if (use && IsColorPreference(id)) SetColor(GetColorPrefs().GetColor(static_cast<std::size_t>(id)));
}

XYGraph* OoGraphic::GetXYGraph() { return m_graph != nullptr ? m_graph->GetXYGraph() : nullptr; }

const XYGraph* OoGraphic::GetXYGraph() const {
  // The pointer to const selects the const GetXYGraph; m_graph itself does not become a pointer to
  // const in a const method.
  const OoGraphicOwner* graph = m_graph;
  return graph != nullptr ? graph->GetXYGraph() : nullptr;
}

bool OoGraphic::Contains(const OoPoint& point) const {
  // Left and top edges are inside, right and bottom are not: bounds from 10 to 20 hold 10 but not
  // 20. Adjoining elements thus never share an edge point, and an empty rectangle holds none.
  return m_bounds.left <= point.x && point.x < m_bounds.right && m_bounds.top <= point.y && point.y < m_bounds.bottom;
}

bool OoGraphic::IsSelectable() const { return false; }

bool OoGraphic::KeepsSelection() const { return m_keepsSelection; }

void OoGraphic::SetKeepsSelection(bool keeps) { m_keepsSelection = keeps; }

bool OoGraphic::IsBackground() const { return false; }

void OoGraphic::EndHover() {}

bool OoGraphic::Invalidate() {
  if (m_graph == nullptr) return false;
  // Covers the present bounds only. SetBounds asks for no redraw, so moving an element takes one
  // call before the change and one after.
  m_graph->InvalidateArea(m_bounds);
  return true;
}

std::string OoGraphic::GetTypeName() const { return "Generic Graphic"; }

std::string OoGraphic::GetInfoText() const {
  // The text is whatever Export writes, gathered in memory.
  OoStringExportStream stream;
  Export(stream);
  return stream.TakeText();
}

OoRect OoGraphic::GetPlotArea() const {
  if (m_graph == nullptr || !m_graph->IsXYGraph()) throw std::runtime_error("Unknown graph error.");
  return m_graph->GetPlotArea();
}

OoGraphHolder* OoGraphic::GetHolder() const { return m_graph != nullptr ? m_graph->GetHolder() : nullptr; }

std::unique_ptr<OoDC> OoGraphic::CreateGraphDC() const {
  // The caller owns the context and must expect null when the element has no graph.
  return m_graph != nullptr ? m_graph->CreateDragDC() : nullptr;
}

// Taken by reference, so the caller's pointer is null afterwards; an already null one does no
// harm.
void OoGraphic::DeleteClientDC(std::unique_ptr<OoDC>& dc) { dc.reset(); }

OoColor OoGraphic::GetGraphBackground() const { return m_graph != nullptr ? m_graph->GetBackgroundColor() : OoColor(); }

void OoGraphic::SetBounds(const OoRect& bounds) { m_bounds = Normalised(bounds); }

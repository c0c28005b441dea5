/*
 * Keeps a graph's elements in one vector whose order is the drawing order and, read backwards, the
 * order in which the mouse finds them. Mouse events go through GraphicAtPoint, which remembers the
 * chosen index in m_selectedGraphic, while a drag start stores its target in m_captured so that
 * the following drag events reach the same element. Moves without a button take the separate path
 * through HoverGraphics. Texts are read and set through GetTextData, so a subclass that overrides
 * it redirects both together. The holder is tested before use because a graph may have none.
 */
#include "graphs/base/OoGraph.h"

#include "design/object/OoDesign.h"
#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"
#include "drawing/elements/OoGraphic.h"
#include "foundation/text/StatusText.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "foundation/export/OoExportStream.h"

#include <algorithm>
#include <map>
#include <stdexcept>

OoGraph::OoGraph(OoGraphHolder* holder, std::shared_ptr<OoModelGraphData> data)
    : m_holder(holder),
      m_background(SystemColor(kSysColorWindow)),
      m_foreground(SystemColor(kSysColorWindowText)),
      m_modelData(std::move(data)) {
  // Layout mode 3 selects the full area, which changes both GetPlotArea and
  // GetCubeCornerPositions.
  if (m_holder && m_holder->GetLayoutMode() == 3) m_fullArea = 1;
  // Response and method are copied once, here; without model data they keep their defaults of -1,
  // 6 and -1.
  if (m_modelData) {
    m_responseIndex = m_modelData->GetResponse();
    m_responseKind = m_modelData->GetResponseKind();
    m_graphMethod = m_modelData->GetGraphMethod();
  }
}

OoGraph::~OoGraph() {
  m_graphics.clear();
  m_hovered.reset();
  m_selectedGraphic = -1;
  m_modelData.reset();
  m_captured.reset();
  m_pointGroup.reset();
}

// ---------------------------------------------------------------- slots

void OoGraph::OnMessage(std::uint16_t, void*) {}

bool OoGraph::OnMouseEvent(const OoMouseEvent& event) {
  std::shared_ptr<OoGraphic> target;
  // During a drag there is no hit test, so the captured graphic keeps receiving events after the
  // pointer has left it. A left release belongs to the drag only while something is captured;
  // otherwise it goes to the graphic under the pointer.
  if (event.kind == kMouseDragMove || event.kind == kMouseDragEnd || (event.kind == kMouseLeftRelease && m_captured)) {
    target = m_captured;
    m_hovered.reset();
  } else {
    target = GraphicAtPoint(event, true);
  }
  if (event.kind == kMouseDragStart) m_captured = target;
  // The local target still holds the graphic, so it receives its drag-end event after the capture
  // is gone.
  if (event.kind == kMouseDragEnd) m_captured.reset();
  return target ? target->OnMouse(event) : false;
}

bool OoGraph::OnMouseWheel(const OoMouseEvent&, const OoPoint&) { return false; }

bool OoGraph::OnScroll(int) { return false; }

bool OoGraph::OnKey(const OoGraphKeyEvent&) { return false; }

bool OoGraph::OnMouseMove(const OoPoint& point) {
  SetGraphCursor(kCursorArrow);
  if (HoverGraphics(point)) return true;
  // Reached only when no graphic took the hover; otherwise the status text just shown would be
  // wiped at once.
  ClearStatus();
  if (m_graphMethod == 12 || !IsKeyDown(kKeyControl)) return false;
  SetGraphCursor(kCursorProgram1);
  return true;
}

void OoGraph::OnScaleRightClick(const OoMouseEvent&) {}

bool OoGraph::AddGraphic(const std::shared_ptr<OoGraphic>& graphic, bool clip) {
  // False does not prove that the graphic was left out: a graphic that was added but whose
  // Invalidate answers false gives the same result.
  if (!graphic) return false;
  m_graphics.push_back(graphic);
  graphic->SetGraph(this);
  if (clip) graphic->ClipToPlotArea();
  return graphic->Invalidate();
}

void OoGraph::Draw(OoDC& dc, const OoRect&) {
  DCImp& imp = dc.BackEnd();
  imp.SetTextColor(m_foreground);
  imp.SetBkColor(m_background);
  const bool printing = dc.IsPrinting();
  imp.SetPenColor(m_foreground);
  imp.SetPenWidth(GetDefaultLineWidth());
  // Only files and metafiles are filled here, and only when the transparent background preference
  // is off. Methods 7, 8 and 9, the 3D kinds in GraphMethodNames, are left unfilled in every case.
  if (dc.IsFileOrMetafile() && !GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground) && m_graphMethod != 7 &&
      m_graphMethod != 8 && m_graphMethod != 9)
    imp.FillRect(imp.GetWindow(), m_background);
  for (const auto& graphic : m_graphics) {
    if (!graphic) continue;
    graphic->Draw(dc);
    // Set again after each graphic, so that a kind chosen by one graphic does not carry over to
    // the next on a printer.
    if (printing) dc.BackEnd().SetKind(kDrawingPrinter);
  }
}

void OoGraph::DrawCopy(OoDC& dc, OoRect rect) { Draw(dc, rect); }

void OoGraph::ExportData(OoExportStream& stream) {
  stream.SetDocumentElementName(GetName(), true);
  stream.BeginDocument(OoRect{});
  for (const auto& graphic : m_graphics)
    if (graphic) graphic->Export(stream);
  stream.EndDocument();
}

void OoGraph::OnLayoutChanged() {}

bool OoGraph::IsInPlotArea(const OoPoint& point) const {
  const OoRect area = GetPlotArea();
  // Left and top edges count as inside, right and bottom as outside: in the normal area x = 2000
  // is in and x = 9040 is out.
  return area.left <= point.x && point.x < area.right && area.top <= point.y && point.y < area.bottom;
}

void OoGraph::ClearLegend() {
  if (m_holder) m_holder->ClearLegend();
}

void OoGraph::BuildLegend() {}

void OoGraph::BuildExportLegend() { BuildLegend(); }

void OoGraph::GetPointInfo(const OoPoint&) {}

void OoGraph::RestoreDisplayState() {}

int OoGraph::GetHelpId() const { return m_helpId; }

void OoGraph::AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra) {
  if (m_holder) m_holder->AddLegendLine(text, color, kind, extra);
}

void OoGraph::AddOverlayLegend(const std::shared_ptr<OoModelGraphData>&) {}

void OoGraph::EditGraphPreferences() {
  const auto data = GetGraphData();
  if (!data) return;
  data->GetFactorSettings().ClearSelectedRun(true);
  data->SetSelectedPoint(-1);
}

bool OoGraph::OnCommand(int command) {
  switch (command) {
    case kCommandGraphPreferences:
      EditGraphPreferences();
      return true;
    case kCommandExportPowerpoint:
    case kCommandExportWord:
      // The copy export runs before the Office export starts. Without a holder there is no copy,
      // but the Office export is still started and the command still counts as handled.
      if (m_holder) m_holder->Export(kCopyCommand, std::string());
      StartOfficeExport(command);
      return true;
    case kCopyCommand:
      if (m_holder) m_holder->Export(kCopyCommand, std::string());
      return true;
    default:
      return false;
  }
}

bool OoGraph::HasGraphData() const {
  // Model data alone is not enough while the graph method is still -1; then the subclass's
  // GetGraphData decides.
  if (m_modelData && m_graphMethod != -1) return true;
  return GetGraphData() != nullptr;
}

void OoGraph::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids, const OoPoint&) {
  const auto add = [&](const char* text, int id) {
    texts.emplace_back(text);
    ids.push_back(id);
  };
  if (HasGraphData()) add("Graph preferences...", kCommandGraphPreferences);
  add("Copy", kCopyCommand);
  add("Export Graph to Word", kCommandExportWord);
  add("Export Graph to Powerpoint", kCommandExportPowerpoint);
}

int OoGraph::ChooseFromContextMenu(const OoMouseEvent& event) {
  std::vector<std::string> texts;
  std::vector<int> ids;
  BuildContextMenu(texts, ids, event.point);
  std::vector<OoMenuItem> items;
  // Texts and ids are parallel lists filled by BuildContextMenu, so an override must add to both;
  // a surplus entry in either is dropped here.
  for (std::size_t i = 0; i < texts.size() && i < ids.size(); ++i) items.push_back(OoMenuItem{texts[i], ids[i], {}});
  return ShowGraphPopupMenu(GetHolder() != nullptr ? GetHolder()->GetWindow() : nullptr, items, event.screenPoint);
}

void OoGraph::AddPointHighlightItems(std::vector<std::string>& texts, std::vector<int>& ids, int count, bool canClear,
                                     bool canHighlight) {
  if (canClear) {
    texts.emplace_back(count > 1 ? "Clear Points" : "Clear Point");
    ids.push_back(kCommandClearPoints);
  }
  if (canHighlight) {
    texts.emplace_back(count > 1 ? "Highlight Points" : "Highlight Point");
    ids.push_back(kCommandHighlightPoints);
  }
}

// ---------------------------------------------------------------- graphic owner

OoRect OoGraph::GetPlotArea() const {
  // GetCubeCornerPositions repeats the corners of both areas as numbers, so a change here must be
  // made there too. The normal area is a square of side 7040, the full one of side 9800.
  if (m_fullArea == 1) return OoRect{100, 100, 9900, 9900};
  return OoRect{2000, 1000, 9040, 8040};
}

OoRect OoGraph::GetAxesArea() const { return GetPlotArea(); }

std::unique_ptr<OoDC> OoGraph::CreateDragDC() { return nullptr; }

void OoGraph::InvalidateArea(const OoRect&) {}

namespace {

using GraphicList = std::vector<std::shared_ptr<OoGraphic>>;

GraphicList::iterator FindGraphic(GraphicList& list, const OoGraphic* graphic) {
  return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == graphic; });
}

}  // namespace

void OoGraph::BringToFront(OoGraphic* graphic) {
  auto it = FindGraphic(m_graphics, graphic);
  if (it == m_graphics.end()) return;
  auto entry = *it;
  m_graphics.erase(it);
  m_graphics.push_back(std::move(entry));
}

void OoGraph::SendToBack(OoGraphic* graphic) {
  // Moving the graphic to the end first gives the exchange a known place and shows whether it is
  // in the list at all. With no background graphics, sending b back in a, b, c gives a, c, b and
  // then b, c, a.
  BringToFront(graphic);
  if (m_graphics.empty() || m_graphics.back().get() != graphic) return;
  auto place = std::find_if(m_graphics.begin(), m_graphics.end(),
                            [](const auto& entry) { return entry && entry->IsBackground(); });
  if (place == m_graphics.end()) place = m_graphics.begin();
  std::iter_swap(place, m_graphics.end() - 1);
}

// ---------------------------------------------------------------- graphics

void OoGraph::RemoveGraphic(const std::shared_ptr<OoGraphic>& graphic) {
  if (!graphic || std::find(m_graphics.begin(), m_graphics.end(), graphic) == m_graphics.end()) return;
  // The argument may refer to the list's own entry, which the erase would overwrite or destroy;
  // this copy keeps the graphic alive until the end.
  const auto keep = graphic;
  // Invalidated while it still belongs to the list; the erase then removes every entry for this
  // graphic, should it have been added twice.
  keep->Invalidate();
  std::erase(m_graphics, keep);
}

void OoGraph::RemoveGraphicByPointer(const OoGraphic* graphic) {
  auto it = FindGraphic(m_graphics, graphic);
  if (it == m_graphics.end()) return;
  RemoveGraphic(std::shared_ptr<OoGraphic>(*it));
}

void OoGraph::RemoveFlag(const std::shared_ptr<OoFlagInfo>& flag) {
  if (!m_modelData || !flag) return;
  auto& flags = m_modelData->GetWritableFlags();
  const auto it = std::find(flags.begin(), flags.end(), flag);
  if (it != flags.end()) flags.erase(it);
}

void OoGraph::ClearGraphics() {
  // The hovered graphic and the selected index refer to entries of this list, so they are reset
  // together with it.
  m_graphics.clear();
  m_hovered.reset();
  m_selectedGraphic = -1;
}

std::shared_ptr<OoGraphic> OoGraph::GraphicAtPoint(const OoMouseEvent& event, bool select) {
  const int n = static_cast<int>(m_graphics.size());
  if (n == 0) return nullptr;
  const int s = m_selectedGraphic;
  const bool press = event.kind == kMouseLeftPress;
  // Without a selection, or for events other than a left press, the search starts at the top. A
  // press with a selection starts just below the selected graphic, or at it when it keeps its
  // selection. With five graphics and index 3 selected, the first pass tries 2, 1, 0 and the
  // second 4, 3. With index 0 selected, start is -1 and the second pass does all the work.
  int start = n - 1;
  if (s != -1 && press) {
    // The stored index can exceed the list after removals, hence the test against n before it is
    // used.
    if (s < n && m_graphics[s] && m_graphics[s]->KeepsSelection())
      start = s;
    else
      start = std::min(n - 1, s - 1);
  }
  const auto hits = [&](int i) {
    const auto& graphic = m_graphics[i];
    // Only a left press insists on a selectable graphic; hovering and other events also find the
    // rest.
    return graphic && graphic->Contains(event.point) && (!press || graphic->IsSelectable());
  };
  int found = -1;
  for (int i = start; i >= 0 && found < 0; --i)
    if (hits(i)) found = i;
  if (found < 0 && s != -1)
    for (int i = n - 1; i >= s && i >= 0 && found < 0; --i)
      if (hits(i)) found = i;
  if (found < 0) return nullptr;
  if (select && m_graphics[found]->IsSelectable()) m_selectedGraphic = found;
  return m_graphics[found];
}

bool OoGraph::HoverGraphics(const OoPoint& point) {
  OoMouseEvent hover;
  hover.kind = kMouseHover;
  hover.point = point;
  // Passing false keeps the selection unchanged, so moving the pointer does not disturb the
  // cycling of presses through overlapping graphics.
  const auto graphic = GraphicAtPoint(hover, false);
  if (graphic && graphic->OnHover(point)) {
    if (IsInPlotArea(point)) GetPointInfo(point);
    m_hovered = graphic;
    return true;
  }
  if (m_hovered) m_hovered->EndHover();
  return false;
}

void OoGraph::ClearStatus() {
  Broadcast(kGraphMsgPointInfoCleared, nullptr);
  SetStatusText(kIdleStatusTextId);
}

bool OoGraph::InvalidateHolder() { return m_holder ? m_holder->Invalidate() : false; }

void OoGraph::InvalidateLegend() {
  if (m_holder) m_holder->InvalidateLegend();
}

const std::shared_ptr<OoModelGraphData>& OoGraph::RequireModelData() const {
  if (!m_modelData) throw std::runtime_error("mModelData is null and was dereferenced.");
  return m_modelData;
}

OoGraphData* OoGraph::GetTextData() const { return m_modelData.get(); }

std::string OoGraph::GetDefaultElementText(int element, int a, int b) const {
  OoGraphData* data = GetTextData();
  return data ? data->GetDefaultText(element, a, b) : std::string();
}

void OoGraph::SetElementText(int element, const std::string& text, int a, int b) {
  if (OoGraphData* data = GetTextData()) data->SetText(element, text, a, b);
}

std::string OoGraph::GetTextElementName(int element) const {
  const std::map<int, std::string> names = GraphTextElementNames();
  const auto it = names.find(element);
  return it == names.end() ? std::string() : it->second;
}

void OoGraph::DrawGraph(OoDC& dc) { Draw(dc, OoRect{0, 0, 10000, 10000}); }

void OoGraph::ClampPointToRect(const OoRect& rect, OoPoint& point) {
  // Unlike IsInPlotArea, the right and bottom edges are allowed results, so a point clamped to the
  // plot area can still count as outside it.
  point.x = std::min(std::max(point.x, rect.left), rect.right);
  point.y = std::min(std::max(point.y, rect.top), rect.bottom);
}

void GetCubeCornerPositions(const OoGraph& graph, int xs[8], int ys[8]) {
  const bool full = graph.GetFullArea() == 1;
  const int x0 = full ? 100 : 2000;
  const int y0 = full ? 9900 : 8040;
  // One step is a tenth of the area's side. Width and height take six steps and the depth three,
  // so the drawing spans nine tenths of the area.
  const int step = (full ? 9800 : 7040) / 10;
  for (int i = 0; i < 8; ++i) {
    int x = x0;
    int y = y0;
    // Bit 4 of the index moves right, bit 2 up (y grows downwards) and bit 1 back, to the right
    // and up. In the normal area the step is 704, so corner 0 is (2000, 8040) and corner 7 is
    // (8336, 1704).
    if (i & 4) x += 6 * step;
    if (i & 2) y -= 6 * step;
    if (i & 1) {
      x += 3 * step;
      y -= 3 * step;
    }
    xs[i] = x;
    ys[i] = y;
  }
}

// The all-responses grid as a graph and as the holder of its small graphs:
// construction, rows, the holder's mappings and geometry, mouse routing,
// context menu and commands, reference lines shared along rows and columns,
// and the window services it borrows from the outer holder. Its layout,
// decorations, legend and drawing are in OoAllResponseGraphsLayout.cpp.
#include "graphs/line/OoAllResponseGraphs.h"

#include "drawing/holder/GraphUiHook.h"
#include "drawing/dc/OoClientDC.h"
#include "drawing/elements/OoGraphic.h"
#include "drawing/holder/OoMenuItem.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/ReflineGraph.h"
#include "preferences/groups/OoReflineRecord.h"

#include <algorithm>
#include <utility>

namespace {

// NewReflineId tries the ids 0 to 9999 and gives up with -1 once all of them are taken.
constexpr int kLastReflineId = 9999;

// The left and top edges belong to the cell, the right and bottom edges do not, so a point on the
// border between two adjoining cells falls in exactly one of them. An empty rectangle holds no
// point.
bool CellHolds(const OoRect& cell, const OoPoint& point) {
  return cell.left <= point.x && point.x < cell.right && cell.top <= point.y && point.y < cell.bottom;
}

}  // namespace

OoAllResponseGraphs::OoAllResponseGraphs(OoGraphHolder* outer, std::shared_ptr<OoModelGraphData> data)
    : OoAllResponsesGraphSide(outer, std::move(data)) {
  // The qualified names are needed because both bases have an AddListener of their own.
  if (outer) {
    OoGraph::AddListener(outer);
    OoGraphHolder::AddListener(outer);
  }
  SetLayoutMode(3);
}

// The rows hold raw pointers, so the graphs have to be deleted here. The qualified call runs this
// class's version without virtual dispatch.
OoAllResponseGraphs::~OoAllResponseGraphs() { OoAllResponseGraphs::DeleteGraphs(); }

// A new row gets its cells only in the next LayoutCells. Until then GetCellRect answers an empty
// rectangle for it and GraphAtPoint cannot find its graphs.
void OoAllResponseGraphs::AddRow(const std::vector<OoGraph*>& graphs) {
  m_rows.push_back(graphs);
  for (OoGraph* graph : graphs)
    if (graph) graph->AddListener(static_cast<OoGraphHolder*>(this));
}

void OoAllResponseGraphs::SetColumnFactors(const std::vector<int>& factors) { m_columnFactors = factors; }

int OoAllResponseGraphs::ColumnCount() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size()); }

// The bounds are taken from m_cells, not m_rows, because the two differ between AddRow and the
// next layout. An index outside the cells gives an empty rectangle.
OoRect OoAllResponseGraphs::GetCellRect(int row, int column) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(m_cells.size()) ||
      column >= static_cast<int>(m_cells[static_cast<std::size_t>(row)].size()))
    return OoRect{};
  return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::pair<int, int> OoAllResponseGraphs::FindCell(const OoGraph* graph) const {
  // Empty cells are stored as null, so a null argument would otherwise match the first of them.
  if (!graph) return {-1, -1};
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const auto& row = m_rows[r];
    const auto it = std::find(row.begin(), row.end(), graph);
    if (it != row.end()) return {static_cast<int>(r), static_cast<int>(it - row.begin())};
  }
  return {-1, -1};
}

// ---------------------------------------------------------------- holder slots

void OoAllResponseGraphs::DeleteGraphs() {
  std::vector<std::vector<OoGraph*>> rows;
  // The rows are taken out of the member before anything is deleted, so a call that comes back
  // into the grid while a graph is being destroyed finds no rows instead of dangling pointers.
  rows.swap(m_rows);
  // The active graph is one of those deleted below; left in place, it would be sent the next mouse
  // event.
  SetActiveGraph(nullptr);
  for (const auto& row : rows)
    for (OoGraph* graph : row) delete graph;
  m_rowDecorations.clear();
  m_columnDecorations.clear();
  m_cells.clear();
  m_columnFactors.clear();
}

// With the extent's left edge at 3000, inner x 3500 becomes 500 in the outer logical space.
// Without an outer holder the point stays as it was.
bool OoAllResponseGraphs::LogicalToClient(OoPoint& point) const {
  if (!Outer()) return false;
  point.x -= GetExtent().left;
  point.y -= GetExtent().top;
  return Outer()->LogicalToClient(point);
}

bool OoAllResponseGraphs::ClientToLogical(OoPoint& point) const {
  // The outer mapping comes first and the scroll offset is added only when it succeeds, the
  // reverse of the order in LogicalToClient.
  if (!Outer() || !Outer()->ClientToLogical(point)) return false;
  point.x += GetExtent().left;
  point.y += GetExtent().top;
  return true;
}

// The pane passed in is ignored; the outer holder's client rectangle takes its place, and without
// one the mapping fails before the point is changed.
bool OoAllResponseGraphs::LogicalToDevice(OoPoint& point, const OoRect&) const {
  OoRect client;
  if (!Outer() || !Outer()->GetClientRect(client)) return false;
  point.x -= GetExtent().left;
  point.y -= GetExtent().top;
  return Outer()->LogicalToDevice(point, client);
}

bool OoAllResponseGraphs::DeviceToLogical(OoPoint& point, const OoRect&) const {
  OoRect client;
  if (!Outer() || !Outer()->GetClientRect(client) || !Outer()->DeviceToLogical(point, client)) return false;
  point.x += GetExtent().left;
  point.y += GetExtent().top;
  return true;
}

void OoAllResponseGraphs::Layout() {
  OoRect device;
  // An empty rectangle still goes through LayoutCells: the cells become empty and the decorations
  // are dropped, but the legend is rebuilt.
  if (!Outer() || !Outer()->GetGraphDeviceRect(this, device)) device = OoRect{};
  LayoutCells(device);
}

bool OoAllResponseGraphs::GetGraphRect(const OoGraph* graph, OoRect& rect) const {
  const auto [row, column] = FindCell(graph);
  if (row < 0) return false;
  rect = GetCellRect(row, column);
  return true;
}

bool OoAllResponseGraphs::GetGraphDeviceRect(const OoGraph* graph, OoRect& rect) const {
  const auto [row, column] = FindCell(graph);
  if (row < 0) return false;
  rect = GetCellDeviceRect(row, column);
  return true;
}

OoRect OoAllResponseGraphs::GetCellDeviceRect(int row, int column) const {
  return LogicalRectToClient(GetCellRect(row, column));
}

OoGraph* OoAllResponseGraphs::GraphAtPoint(const OoPoint& point) const {
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    for (std::size_t k = 0; k < m_rows[r].size(); ++k) {
      OoGraph* graph = m_rows[r][k];
      if (graph && CellHolds(GetCellRect(static_cast<int>(r), static_cast<int>(k)), point)) return graph;
    }
  }
  return nullptr;
}

OoSize OoAllResponseGraphs::GetContentSize() const {
  const OoRect& extent = GetExtent();
  if (m_cellWidth <= 0.0f || m_cellHeight <= 0.0f || extent.Width() <= 0 || extent.Height() <= 0) return OoSize{};
  // The cell size is kept in logical units and is turned back into device units here: 2000 units
  // on an extent of 10000 shown on 500 pixels are 100 pixels.
  const float cellX = m_cellWidth * static_cast<float>(m_device.Width()) / static_cast<float>(extent.Width());
  const float cellY = m_cellHeight * static_cast<float>(m_device.Height()) / static_cast<float>(extent.Height());
  OoSize size;
  // The extra half cell is the band beside the cells. Four columns of 100 pixels give (4 + 0.5) x
  // 100 + 10 = 460.
  size.width = static_cast<int>((static_cast<float>(ColumnCount()) + 0.5f) * cellX) + 10;
  size.height = static_cast<int>((static_cast<float>(m_rows.size()) + 0.5f) * cellY) + 10;
  // The legend takes its fraction of the whole width, so the grid's width is divided by what
  // remains: 460 with a fraction of 0.25 becomes 613.
  if (Outer() && Outer()->IsLegendVisible())
    size.width = static_cast<int>(static_cast<double>(size.width) / (1.0 - Outer()->GetLegendFraction()));
  return size;
}

bool OoAllResponseGraphs::OnMouse(const OoMouseEvent& event) {
  OoMouseEvent copy = event;
  if (!ClientToLogical(copy.point)) return false;
  // ClientToLogical has added the extent's origin and OnMouseEvent adds it again, so it is taken
  // off here; otherwise the scroll offset would count twice.
  copy.point.x -= GetExtent().left;
  copy.point.y -= GetExtent().top;
  return OnMouseEvent(copy);
}

// ---------------------------------------------------------------- reference lines

namespace {

std::vector<ReflineGraph*> ReflineGraphsIn(const std::vector<std::vector<OoGraph*>>& rows) {
  std::vector<ReflineGraph*> graphs;
  for (const auto& row : rows)
    for (OoGraph* graph : row)
      if (auto* refline = dynamic_cast<ReflineGraph*>(graph)) graphs.push_back(refline);
  return graphs;
}

}  // namespace

// A shared line carries one id in all its cells, so an id must be free in every graph. If one
// graph uses 0 and 1 and another uses 2, the answer is 3.
int OoAllResponseGraphs::NewReflineId() const {
  const std::vector<ReflineGraph*> graphs = ReflineGraphsIn(m_rows);
  for (int id = 0; id <= kLastReflineId; ++id) {
    bool free = true;
    for (const ReflineGraph* graph : graphs) free = free && graph->IsReflineIdFree(id);
    if (free) return id;
  }
  return -1;
}

void OoAllResponseGraphs::AddRefline(const OoReflineRecord& line) {
  const bool alongRow = line.type == OoReflineRecord::kSharedHorizontal;
  const bool alongColumn = line.type == OoReflineRecord::kSharedVertical;
  if (!alongRow && !alongColumn) return;
  // The cell the line was drawn in is the one that already holds its id.
  int row = -1;
  int column = -1;
  // The break below leaves only the inner loop; the test on row ends the outer one, so the first
  // match row by row decides.
  for (std::size_t r = 0; r < m_rows.size() && row < 0; ++r) {
    for (std::size_t k = 0; k < m_rows[r].size(); ++k) {
      const auto* refline = dynamic_cast<const ReflineGraph*>(m_rows[r][k]);
      if (refline && refline->FindRefline(line.lineId) >= 0) {
        row = static_cast<int>(r);
        column = static_cast<int>(k);
        break;
      }
    }
  }
  // The drawing graph must hold the line before this is called; if no graph has its id, nothing is
  // shared.
  if (row < 0) return;
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    for (std::size_t k = 0; k < m_rows[r].size(); ++k) {
      const bool shares = alongRow ? static_cast<int>(r) == row : static_cast<int>(k) == column;
      auto* refline = dynamic_cast<ReflineGraph*>(m_rows[r][k]);
      if (shares && refline) refline->AddRefline(line);
    }
  }
}

void OoAllResponseGraphs::RemoveRefline(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) {
    // A line is normally held by only part of the grid, so graphs without the id are passed over.
    const int index = graph->FindRefline(id);
    if (index >= 0) graph->RemoveReflineAt(index);
  }
}

void OoAllResponseGraphs::RestoreRefline(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) graph->RestoreRefline(id);
}

void OoAllResponseGraphs::UpdateRefline(const OoReflineRecord& line) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) graph->UpdateRefline(line);
}

void OoAllResponseGraphs::MoveRefline(std::int32_t id, const OoPoint& point) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) graph->MoveRefline(id, point);
}

void OoAllResponseGraphs::SetReflinePosition(std::int32_t id, const OoPoint& point) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) graph->SetReflinePosition(id, point);
}

void OoAllResponseGraphs::EndReflineDrag(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsIn(m_rows)) graph->EndReflineDrag(id);
}

// ---------------------------------------------------------------- window services

void* OoAllResponseGraphs::GetDialogParent() const { return Outer() ? Outer()->GetDialogParent() : nullptr; }

void* OoAllResponseGraphs::GetWindow() const { return Outer() ? Outer()->GetWindow() : nullptr; }

// Like the other window services here, this gives a neutral answer (null, false or 0) or does
// nothing when there is no outer holder.
bool OoAllResponseGraphs::Invalidate() { return Outer() ? Outer()->Invalidate() : false; }

bool OoAllResponseGraphs::InvalidateRect(const OoRect& rect, bool erase) {
  return Outer() ? Outer()->InvalidateRect(rect, erase) : false;
}

bool OoAllResponseGraphs::GetClientRect(OoRect& rect) const { return Outer() ? Outer()->GetClientRect(rect) : false; }

std::unique_ptr<OoClientDC> OoAllResponseGraphs::CreateClientDC() {
  return Outer() ? Outer()->CreateClientDC() : nullptr;
}

void OoAllResponseGraphs::Redraw() {
  if (Outer()) Outer()->Redraw();
}

void OoAllResponseGraphs::OnHolderCommand(int command) {
  if (Outer()) Outer()->OnCommand(command);
}

int OoAllResponseGraphs::GetScrollPosition(int bar) const { return Outer() ? Outer()->GetScrollPosition(bar) : 0; }

void OoAllResponseGraphs::SetScrollBar(int bar, int minimum, int maximum, int page) {
  if (Outer()) Outer()->SetScrollBar(bar, minimum, maximum, page);
}

// ---------------------------------------------------------------- graph slots

bool OoAllResponseGraphs::OnMouseEvent(const OoMouseEvent& event) {
  // The event point in the inner holder's space.
  OoPoint inner{event.point.x + GetExtent().left, event.point.y + GetExtent().top};
  OoGraph* holding = GetActiveGraph();
  // A graph holding the mouse keeps receiving events when the pointer leaves its cell, so a drag
  // ends in the graph where it began.
  OoGraph* target = holding ? holding : GraphAtPoint(inner);
  OoMouseEvent mapped = event;
  if (target) {
    // The graph's state must be current before it handles the event, because the small graphs
    // share one model data object.
    PushStateToGraph(target);
    mapped.point = inner;
    HolderToGraph(mapped.point, target);
  }
  if (event.kind == kMouseLeftPress) SetActiveGraph(target);
  // The hold ends before the release is passed on; target was chosen above, so the graph still
  // receives its release at the end of the method.
  if (event.kind == kMouseLeftRelease) SetActiveGraph(nullptr);
  if (event.kind == kMouseRightPress) {
    // A right press during a hold reaches the holding graph as a left release. If the graph
    // handles it, no menu appears; otherwise the menu opens as usual.
    if (holding) {
      SetActiveGraph(nullptr);
      mapped.kind = kMouseLeftRelease;
      if (holding->OnMouseEvent(mapped)) return true;
    }
    std::vector<std::string> texts;
    std::vector<int> ids;
    // The command arrives later as a bare id, so OnGraphCommand uses this point to find the graph
    // again.
    m_menuPoint = event.point;
    BuildContextMenu(texts, ids, event.point);
    std::vector<OoMenuItem> items;
    for (std::size_t i = 0; i < texts.size() && i < ids.size(); ++i) items.push_back(OoMenuItem{texts[i], ids[i], {}});
    const int chosen = ShowGraphPopupMenu(GetWindow(), items, event.screenPoint);
    if (chosen != 0) OnGraphCommand(chosen);
    return true;
  }
  return target ? target->OnMouseEvent(mapped) : false;
}

bool OoAllResponseGraphs::OnMouseWheel(const OoMouseEvent&, const OoPoint&) {
  Layout();
  if (Outer()) Outer()->Invalidate();
  return true;
}

bool OoAllResponseGraphs::OnScroll(int) {
  Layout();
  if (Outer()) Outer()->Invalidate();
  return true;
}

bool OoAllResponseGraphs::OnKey(const OoGraphKeyEvent&) { return false; }

void OoAllResponseGraphs::OnLayoutChanged() {
  for (const auto& row : m_rows) {
    for (OoGraph* graph : row) {
      if (!graph) continue;
      PushStateToGraph(graph);
      graph->OnLayoutChanged();
    }
  }
  OoRect client;
  // Three and a half cells fill the height: the half-cell top band and three rows. A client height
  // of 720 gives (720 - 20) / 3.5 = 200 pixels; ComputeCellRect raises results under 100. This
  // must precede Layout, which uses the new size.
  if (Outer() && Outer()->GetClientRect(client)) m_cellPixels = (static_cast<float>(client.Height()) - 20.0f) / 3.5f;
  Layout();
}

void OoAllResponseGraphs::ClearLegend() {
  if (Outer()) Outer()->ClearLegend();
}

void OoAllResponseGraphs::AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra) {
  if (Outer()) Outer()->AddLegendLine(text, color, kind, extra);
}

void OoAllResponseGraphs::EditGraphPreferences() {
  OoGraph::EditGraphPreferences();
  if (ShowGraphPreferencesSheet(GetDialogParent(), -1)) OoGraph::Broadcast(kGraphMsgViewChanged, nullptr);
}

void OoAllResponseGraphs::BuildContextMenu(std::vector<std::string>& texts, std::vector<int>& ids,
                                           const OoPoint& point) {
  OoGraph::BuildContextMenu(texts, ids, point);
  OoPoint inner{point.x + GetExtent().left, point.y + GetExtent().top};
  auto* refline = dynamic_cast<ReflineGraph*>(GraphAtPoint(inner));
  if (!refline) return;
  PushStateToGraph(refline);
  HolderToGraph(inner, refline);
  refline->BuildContextMenu(texts, ids, inner);
}

// The base gets the first try. What it does not run goes to the reference-line graph under the
// remembered menu point, with its state and its own coordinates, as when the menu was built.
bool OoAllResponseGraphs::OnGraphCommand(int command) {
  if (OoGraph::OnCommand(command)) return true;
  OoPoint inner{m_menuPoint.x + GetExtent().left, m_menuPoint.y + GetExtent().top};
  auto* refline = dynamic_cast<ReflineGraph*>(GraphAtPoint(inner));
  if (!refline) return false;
  PushStateToGraph(refline);
  HolderToGraph(inner, refline);
  return refline->OnCommand(command, inner);
}

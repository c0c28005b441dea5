/*
 * Keeps a set of graphs, arranges them in a grid over a logical window, and paints or exports them
 * with a legend strip on the left. Layout stores one logical cell per graph in m_graphRects, and
 * hit testing, point conversion and Paint read those stored cells, so Layout has to run after the
 * graphs, the extent or the pane change. DrawAll serves pictures of another size: it works out its
 * cells afresh for the drawing context's viewport and leaves the stored ones alone. Both drawing
 * paths share the point mappings, where the legend takes m_legendFraction of the pane width and
 * the graphs the rest.
 */
#include "drawing/holder/OoGraphHolder.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDC.h"
#include "drawing/dc/OoMemoryDC.h"
#include "foundation/text/StringUtils.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cmath>

namespace {

// int(x + 0.5) of a single-precision value.
int R(float x) { return RoundToInt(static_cast<double>(x)); }

// The integer part, plus one when x exceeds it.
float Ceil(float x) {
  const float whole = static_cast<float>(static_cast<int>(x));
  return x > whole ? whole + 1.0f : whole;
}

bool TransparentBackground() { return GetGraphPrefs().GetFlag(OoGraphPrefs::kTransparentBackground); }

constexpr const char* kLegendOverflowText = "Right-click to export full text of legend";

}  // namespace

OoGraphHolder::OoGraphHolder() = default;

// A graph may stand in both lists. DeleteGraphs runs first because it takes the graphs it destroys
// out of the pending list, so the loop that follows meets only graphs that were never shown and
// none is destroyed twice.
OoGraphHolder::~OoGraphHolder() {
  DeleteGraphs();
  for (OoGraph* graph : m_pendingGraphs) DestroyGraph(graph);
  m_pendingGraphs.clear();
}

void OoGraphHolder::OnMessage(std::uint16_t id, void* parameter) {
  // A graph going away tells its listeners; that is no message for the views.
  if (id == kMsgBroadcasterDying) return;
  // The holder is a listener and a broadcaster at once. Its listening is off while it broadcasts,
  // so a message sent on from here does not come back into this method.
  DisableListening();
  Broadcast(id, parameter);
  EnableListening();
}

void OoGraphHolder::DeleteGraphs() {
  std::vector<OoGraph*> graphs;
  // The members are emptied before the first graph is destroyed, so code that runs during a
  // destruction and asks the holder for its graphs finds none instead of a pointer to a graph
  // already gone.
  graphs.swap(m_graphs);
  m_graphRects.clear();
  m_activeGraph = nullptr;
  for (OoGraph* graph : graphs) {
    // A graph that is also pending leaves that list before it is destroyed; otherwise the list
    // would keep a dangling pointer that ApplyPendingGraphs or the destructor would use later.
    std::erase(m_pendingGraphs, graph);
    DestroyGraph(graph);
  }
}

int OoGraphHolder::GetScrollPosition(int) const { return 0; }

void OoGraphHolder::SetScrollBar(int, int, int, int) {}

void OoGraphHolder::AddLegendLine(const std::string& text, OoColor color, int kind, std::int32_t extra) {
  m_legend.AddEntry(text, color, kind, extra);
}

void OoGraphHolder::ClearLegend() { m_legend.Clear(); }

void OoGraphHolder::InvalidateLegend() {
  OoRect client;
  if (!GetClientRect(client)) return;
  // The strip spans the full client height from the left edge: a client 800 wide with the fraction
  // 0.25 gives 0 to 200.
  InvalidateRect(OoRect{0, 0, R(static_cast<float>(client.Width() * m_legendFraction)), client.Height()}, true);
}

// ---------------------------------------------------------------- mappings

bool OoGraphHolder::LogicalToDevice(OoPoint& point, const OoRect& pane) const {
  // The point is first scaled as if the graphs had the whole pane, then squeezed into the part
  // right of the legend. With the extent 0..10000, an 800 by 600 pane and a visible legend of
  // 0.25, (5000, 5000) becomes (400, 300) and then x = 300 + 200 = 500. An empty extent must not
  // get here, since its size is a divisor.
  const float width = static_cast<float>(pane.Width());
  const float height = static_cast<float>(pane.Height());
  const float f = static_cast<float>(m_legendFraction);
  point.y = R(static_cast<float>(point.y - m_extent.top) * (height / static_cast<float>(m_extent.Height())));
  point.x = R(width / static_cast<float>(m_extent.Width()) * static_cast<float>(point.x - m_extent.left));
  if (m_legendVisible) point.x = R((1.0f - f) * static_cast<float>(point.x)) + R(width * f);
  return true;
}

bool OoGraphHolder::LogicalToClient(OoPoint& point) const {
  OoRect client;
  if (!GetClientRect(client)) return false;
  return LogicalToDevice(point, client);
}

bool OoGraphHolder::DeviceToLogical(OoPoint& point, const OoRect& pane) const {
  const float width = static_cast<float>(pane.Width());
  const float height = static_cast<float>(pane.Height());
  const float f = static_cast<float>(m_legendFraction);
  // Undoes the legend shift before the scaling, the reverse of the order in LogicalToDevice: x =
  // 500 in an 800 wide pane gives (500 - 200) / 0.75 = 400, then 5000. A point inside the legend
  // strip comes out left of the extent. The pane's width and height must not be zero.
  if (m_legendVisible) point.x = R(static_cast<float>(point.x - R(width * f)) / (1.0f - f));
  point.x = R(static_cast<float>(m_extent.Width()) / width * static_cast<float>(point.x)) + m_extent.left;
  point.y = R(static_cast<float>(m_extent.Height()) / height * static_cast<float>(point.y)) + m_extent.top;
  return true;
}

bool OoGraphHolder::ClientToLogical(OoPoint& point) const {
  OoRect client;
  if (!GetClientRect(client)) return false;
  return DeviceToLogical(point, client);
}

int OoGraphHolder::IndexOf(const OoGraph* graph) const {
  // The list can hold null entries, so a null graph is turned away here rather than matched to one
  // of them.
  if (!graph) return -1;
  const auto it = std::find(m_graphs.begin(), m_graphs.end(), graph);
  return it == m_graphs.end() ? -1 : static_cast<int>(it - m_graphs.begin());
}

void OoGraphHolder::HolderToGraph(OoPoint& point, const OoGraph* graph) const {
  OoRect cell;
  // A graph that is not in the list or has no cell yet leaves the point unchanged, and the caller
  // gets no sign of it.
  if (!GetGraphRect(graph, cell)) return;
  const float w = static_cast<float>(cell.Width());
  const float h = static_cast<float>(cell.Height());
  // These conversions truncate where the device mappings round, so a round trip can lose a unit:
  // in a cell from 3333 to 6666, x = 5000 becomes 5001 and GraphToHolder returns 4999. An empty
  // cell leaves the coordinate as it was instead of dividing by zero.
  if (w > 0.0f) point.x = static_cast<int>(10000.0f / w * static_cast<float>(point.x - cell.left));
  if (h > 0.0f) point.y = static_cast<int>(10000.0f / h * static_cast<float>(point.y - cell.top));
}

void OoGraphHolder::GraphToHolder(OoPoint& point, const OoGraph* graph) const {
  OoRect cell;
  if (!GetGraphRect(graph, cell)) return;
  point.x = static_cast<int>(static_cast<float>(cell.Width()) / 10000.0f * static_cast<float>(point.x)) + cell.left;
  point.y = static_cast<int>(static_cast<float>(cell.Height()) / 10000.0f * static_cast<float>(point.y)) + cell.top;
}

// ---------------------------------------------------------------- layout

void OoGraphHolder::Layout() {
  OoRect client;
  // Without a client rectangle the pane counts as empty, and LayoutInRect then gives an empty cell
  // for every graph.
  if (!GetClientRect(client)) client = OoRect{};
  m_graphRects.assign(m_graphs.size(), OoRect{});
  for (std::size_t i = 0; i < m_graphs.size(); ++i) m_graphRects[i] = LayoutInRect(static_cast<int>(i), client);
  // The graphs are told in a second pass, once all cells are stored, so a graph that asks for any
  // cell while it reacts gets the new layout. Its state goes into the graph data before it hears
  // of the change.
  for (OoGraph* graph : m_graphs) {
    if (!graph) continue;
    PushStateToGraph(graph);
    GraphLayoutChanged(graph);
  }
}

// Computes one cell in logical units from the number of list entries, null ones included, and the
// shape of the pane. It stores nothing, which lets DrawAll use it for a pane of another size.
OoRect OoGraphHolder::LayoutInRect(int index, const OoRect& pane) const {
  const float n = static_cast<float>(m_graphs.size());
  float usable = static_cast<float>(pane.Width());
  if (m_legendVisible)
    usable -= static_cast<float>(R(static_cast<float>(pane.Width()) * static_cast<float>(m_legendFraction)));
  const float height = static_cast<float>(pane.Height());
  // Guards the divisions below against an empty pane or list. Paint skips the empty cell returned
  // here.
  if (usable <= 1.0f || height <= 1.0f || n <= 0.0f) return OoRect{};
  const float extentWidth = static_cast<float>(m_extent.Width());
  const float extentHeight = static_cast<float>(m_extent.Height());
  int columns = 1;
  float w = 0.0f;
  float h = 0.0f;
  if (m_layoutMode == 3) {
    // This mode ignores the pane's shape and fills the whole extent: five graphs give 3 columns
    // and 2 rows, each cell 3333 by 5000.
    const float c = Ceil(std::sqrt(n));
    const float r = Ceil(n / c);
    columns = static_cast<int>(c);
    w = extentWidth / c;
    h = extentHeight / r;
  } else {
    // Otherwise the cells are square on the device and as large as possible. Two neighbouring
    // grids are compared, starting from the row count in a wide pane and from the column count in
    // a tall one. Five graphs in 800 by 600 without a legend: one row of 5 gives a side of 160,
    // two rows of 3 give about 267, so 3 columns win.
    const float a = usable / height;
    float cA = 1.0f, cB = 1.0f, rA = 1.0f, rB = 1.0f;
    if (a > 1.0f) {
      rA = std::max(1.0f, static_cast<float>(static_cast<int>(std::sqrt(n / a))));
      rB = std::max(1.0f, rA + 1.0f);
      cA = Ceil(n / rA);
      cB = Ceil(n / rB);
    } else {
      cA = std::max(1.0f, static_cast<float>(static_cast<int>(std::sqrt(n * a))));
      cB = std::max(1.0f, cA + 1.0f);
      rA = Ceil(n / cA);
      rB = Ceil(n / cB);
    }
    const float sA = std::min(usable / cA, height / rA);
    const float sB = std::min(usable / cB, height / rB);
    float s = sA;
    columns = static_cast<int>(cA);
    // On a tie the first grid stays, the one with fewer rows in a wide pane or fewer columns in a
    // tall one.
    if (sB > sA) {
      s = sB;
      columns = static_cast<int>(cB);
    }
    // Turns the device side into logical units, separately for each axis: a side of 266.67 in 800
    // by 600 becomes 3333 by 4444, which the mapping draws as a square again.
    w = s * extentWidth / usable;
    h = s * extentHeight / height;
  }
  const int row = index / columns;
  const int column = index % columns;
  OoRect cell;
  cell.left = R(static_cast<float>(column) * w);
  // The right edge is rounded from the already rounded left edge, so every column has the same
  // width; neighbouring cells may therefore lie a unit apart.
  cell.right = R(static_cast<float>(cell.left) + w);
  cell.top = R(static_cast<float>(row) * h);
  cell.bottom = R(static_cast<float>(cell.top) + h);
  return cell;
}

bool OoGraphHolder::GetGraphRect(const OoGraph* graph, OoRect& rect) const {
  const int index = IndexOf(graph);
  // Between a change of the graphs and the next Layout the two lists can differ in length, so the
  // index is checked against the cells too.
  if (index < 0 || index >= static_cast<int>(m_graphRects.size())) return false;
  rect = m_graphRects[index];
  return true;
}

OoRect OoGraphHolder::GetGraphRectAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_graphRects.size())) return OoRect{};
  return m_graphRects[index];
}

bool OoGraphHolder::GetGraphDeviceRect(const OoGraph* graph, OoRect& rect) const {
  const int index = IndexOf(graph);
  if (index < 0) return false;
  rect = GetGraphDeviceRectAt(index);
  return true;
}

OoRect OoGraphHolder::LogicalRectToClient(const OoRect& logical) const {
  OoPoint a{logical.left, logical.top};
  OoPoint b{logical.right, logical.bottom};
  LogicalToClient(a);
  LogicalToClient(b);
  return OoRect{a.x, a.y, b.x, b.y};
}

OoRect OoGraphHolder::GetGraphDeviceRectAt(int index) const { return LogicalRectToClient(GetGraphRectAt(index)); }

OoGraph* OoGraphHolder::GraphAtPoint(const OoPoint& point) const {
  for (std::size_t i = 0; i < m_graphs.size() && i < m_graphRects.size(); ++i) {
    if (!m_graphs[i]) continue;
    const OoRect& r = m_graphRects[i];
    // The point is in holder logical units. Right and bottom edges are outside the cell, so a
    // point on an edge shared by two cells belongs to the right or lower one.
    if (r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom) return m_graphs[i];
  }
  return nullptr;
}

OoSize OoGraphHolder::GetContentSize() const {
  if (m_graphs.empty()) return OoSize{};
  if (m_layoutMode == 3) return GetFirstGraph() ? GraphContentSize(GetFirstGraph()) : OoSize{};
  bool any = false;
  OoRect all;
  for (std::size_t i = 0; i < m_graphs.size(); ++i) {
    if (!m_graphs[i]) continue;
    const OoRect r = GetGraphDeviceRectAt(static_cast<int>(i));
    if (!any) {
      all = r;
      any = true;
    } else {
      all = OoRect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                   std::max(all.bottom, r.bottom)};
    }
  }
  OoSize size{all.Width(), all.Height()};
  // The cells cover only the part beside the legend, so the width is scaled up to the whole pane:
  // 600 with a fraction of 0.25 gives 800.
  if (m_legendVisible) size.width = static_cast<int>(size.width / (1.0 - m_legendFraction));
  return size;
}

bool OoGraphHolder::SetWholeMapping(OoDC& dc, const OoRect& pane) const {
  DCImp& imp = dc.BackEnd();
  imp.SetMapMode(1);
  imp.SetWindow(m_extent);
  imp.SetViewport(OoRect{0, 0, pane.Width(), pane.Height()});
  return true;
}

bool OoGraphHolder::SetGraphsMapping(OoDC& dc, const OoRect& pane) const {
  DCImp& imp = dc.BackEnd();
  imp.SetMapMode(1);
  imp.SetWindow(m_extent);
  OoRect viewport = pane;
  // On screen the pane's origin is dropped and the viewport starts at zero; a printed page keeps
  // its offset.
  if (!dc.IsPrinting()) viewport = OoRect{0, 0, pane.Width(), pane.Height()};
  if (m_legendVisible) viewport.left += R(static_cast<float>(pane.Width()) * static_cast<float>(m_legendFraction));
  imp.SetViewport(viewport);
  return true;
}

bool OoGraphHolder::SetLegendMapping(OoDC& dc, const OoRect& pane) const {
  DCImp& imp = dc.BackEnd();
  imp.SetViewport(
      OoRect{0, 0, R(static_cast<float>(pane.Width()) * static_cast<float>(m_legendFraction)), pane.Height()});
  imp.SetMapMode(0);
  return true;
}

// ---------------------------------------------------------------- painting

bool OoGraphHolder::Paint(OoDC& dc, const OoRect& pane) {
  // The mapping goes onto the target first because the buffer below is built from the target's
  // window.
  if (!SetWholeMapping(dc, pane)) return false;
  OoGraph* first = GetFirstGraph();
  if (first) dc.BackEnd().SetBkColor(GraphBackground(first));
  OoMemoryDC buffer(dc, dc.BackEnd().GetWindow());
  if (m_legendVisible) DrawLegend(buffer, pane);
  if (!SetGraphsMapping(buffer, pane)) return false;
  // Read before the loop, which replaces the viewport with each cell in turn. Cells wholly outside
  // this area are skipped.
  const OoRect area = buffer.BackEnd().GetViewport();
  for (std::size_t i = 0; i < m_graphs.size(); ++i) {
    OoGraph* graph = m_graphs[i];
    if (!graph) continue;
    // These cells come from the stored layout and the current client rectangle, not from the pane
    // argument, so the caller has to pass a pane of the client's size.
    const OoRect cell = GetGraphDeviceRectAt(static_cast<int>(i));
    if (cell.Width() <= 1 || cell.Height() <= 1) continue;
    if (cell.right <= area.left || cell.left >= area.right || cell.bottom <= area.top || cell.top >= area.bottom)
      continue;
    buffer.BackEnd().SetViewport(cell);
    DrawGraph(graph, buffer, pane);
  }
  // The loop leaves the last cell as the viewport, so the whole mapping is put back before the
  // buffer goes out of scope.
  return SetWholeMapping(buffer, pane);
}

bool OoGraphHolder::Relayout() {
  Layout();
  return true;
}

void OoGraphHolder::DrawAll(OoDC& dc) {
  const OoRect pane = dc.BackEnd().GetViewport();
  OoGraph* first = GetFirstGraph();
  // The all-responses grid gets its background even when the transparent preference is set.
  if ((m_layoutMode == 3 || !TransparentBackground()) && first)
    dc.BackEnd().FillRect(dc.BackEnd().GetWindow(), GraphBackground(first));
  if (m_legendVisible && first) {
    // The legend entries are shared with the screen. They are rebuilt in their export form, drawn,
    // and then rebuilt in the normal form so the pane does not keep the export entries.
    ClearLegend();
    BuildGraphLegend(first, true);
    DrawLegend(dc, pane);
    ClearLegend();
    BuildGraphLegend(first, false);
  }
  SetGraphsMapping(dc, pane);
  for (std::size_t i = 0; i < m_graphs.size(); ++i) {
    OoGraph* graph = m_graphs[i];
    if (!graph) continue;
    const OoRect logical = LayoutInRect(static_cast<int>(i), pane);
    OoPoint a{logical.left, logical.top};
    OoPoint b{logical.right, logical.bottom};
    LogicalToDevice(a, pane);
    LogicalToDevice(b, pane);
    dc.BackEnd().SetViewport(OoRect{a.x, a.y, b.x, b.y});
    DrawGraphCopy(graph, dc, pane);
  }
}

void OoGraphHolder::DrawFitted(OoDC& dc, const OoSize& content, const OoSize& target) {
  if (content.width <= 0 || content.height <= 0) return;
  // The smaller ratio keeps the proportions and fits both sides: 800 by 600 into 400 by 400 gives
  // 0.5, so 400 by 300. DrawAll reads its pane from the viewport, which is why that is set first.
  const float k = std::min(static_cast<float>(target.width) / static_cast<float>(content.width),
                           static_cast<float>(target.height) / static_cast<float>(content.height));
  dc.BackEnd().SetMapMode(1);
  dc.BackEnd().SetWindow(m_extent);
  dc.BackEnd().SetViewport(OoRect{0, 0, static_cast<int>(static_cast<float>(content.width) * k),
                                  static_cast<int>(static_cast<float>(content.height) * k)});
  DrawAll(dc);
}

std::unique_ptr<OoGraphPrintJob> OoGraphHolder::CreatePrintout(void* window) {
  auto printout = std::make_unique<OoGraphPrintJob>();
  printout->window = window;
  // The job only points back to the holder, so the holder has to outlive it.
  printout->holder = this;
  printout->title = "Untitled Graph";
  return printout;
}

void OoGraphHolder::DrawLegend(OoDC& dc, const OoRect& pane) {
  SetLegendMapping(dc, pane);
  OoGraph* first = GetFirstGraph();
  if (!first) return;
  DCImp& imp = dc.BackEnd();
  if (imp.GetKind() == kDrawingFile && !TransparentBackground()) imp.FillRect(pane, GraphBackground(first));

  const int height = pane.Height();
  const int width = pane.Width();
  const int b = std::min(width, height);
  auto& entries = m_legend.GetEntries();
  auto& rects = m_legend.GetEntryRects();
  const int n = static_cast<int>(entries.size());
  const int K = static_cast<int>(std::floor(height / ((n + 2.5) * 1.2)));
  int d = ((b / 35) * GetLegendFont().GetCharHeight()) / 16;
  if (K > 9) d = std::min(d, K);
  const int m = static_cast<int>(d * 1.2);
  // A quarter of the line step is the unit for the marker boxes and for the indent of the text
  // after them.
  const int o = m / 4;

  OoFontSpec font(GetLegendFont().GetFace(), d, false);
  dc.SetFont(font);
  dc.SetTextAlign(kAlignLeft, kAlignBottom);

  int startX = width / 50;
  int y = 3 * d;
  if (dc.IsPrinting()) {
    startX = pane.left;
    y = pane.top + d;
  }
  bool firstBar = true;
  const auto showsOverlay = GraphShowsOverlay(first);
  for (int i = 0; i < n; ++i) {
    const OoLegendEntry& entry = entries[i];
    const int k = entry.kind;
    int x = startX;
    int advance = m;
    bool hasBox = true;
    OoRect box;
    if (k == kLegendOverlayResponse || k == kLegendFactor || k == kLegendText) {
      hasBox = false;
    } else if (k == kLegendRangeBar) {
      // The first range entry draws one bar 13 units high that reaches down beside the entries
      // after it. Later range entries draw no bar but keep the indent, so their labels line up
      // next to it.
      if (firstBar) {
        box = OoRect{x + o, y - 4 * o, x + 4 * o, y + 9 * o};
        if (GraphShadingLegend(first)) {
          int darkest = GetColorPrefs().GetDarkestSE();
          // A value outside 0..255 falls back to 120, which gives a blend weight of 7 / 128, about
          // 0.05.
          if (darkest < 0 || darkest > 255) darkest = 120;
          OoColor solid = GetColorPrefs().GetColor(OoColorPrefs::kSolidShadingColor);
          solid.Blend(OoColor(0, 0, 0), std::abs(darkest - 127) / 128.0);
          imp.GradientRect(box, solid, OoColor(255, 255, 255), false);
        } else if (GetGraphPrefs().GetInt(OoGraphPrefs::kShadingColorsUsed) == 3) {
          // The middle of the bar, which runs from y - 4 * o to y + 9 * o, so the ramp's 0.5
          // colour sits halfway.
          const int split = y + static_cast<int>(2.5 * o);
          imp.GradientRect(OoRect{box.left, box.top, box.right, split}, RampColor(1.0), RampColor(0.5), false);
          imp.GradientRect(OoRect{box.left, split, box.right, box.bottom}, RampColor(0.5), RampColor(0.0), false);
        } else {
          imp.GradientRect(box, RampColor(1.0), RampColor(0.0), false);
        }
        imp.SetPenColor(OoColor(0, 0, 0));
        dc.DrawRectOutline(box);
        firstBar = false;
      } else {
        box = OoRect{0, 0, 0, 0};
      }
      x += 5 * o;
    } else if (k >= kLegendIntervalFirst && k <= kLegendIntervalLast) {
      box = OoRect{x + o / 2, y - 4 * o, x + 4 * o, y};
      dc.DrawMarker(k, entry.color, box);
      x += 5 * o;
    } else if (k == kLegendRunComment) {
      // Tab expansion is set before measuring so that the measured and the drawn text agree; it is
      // reset after the text is drawn. The next entry moves down by the measured height instead of
      // the fixed step.
      dc.SetTabExpansion(4);
      const OoSize extent = imp.GetTextExtent(entry.text);
      advance = extent.height;
      box = OoRect{x, y - extent.height, x, y + extent.height};
    } else if (k == kLegendProgramName) {
      const OoSize extent = imp.GetTextExtent(entry.text);
      box = OoRect{x, y - extent.height, x, y + extent.height};
    } else {
      box = OoRect{x + o, y - 3 * o, x + 3 * o, y - o};
      if (k >= kLegendStatusFirst && k <= kLegendStatusLast)
        box = OoRect{box.left - o / 3, box.top - o / 3, box.right + o / 3, box.bottom + o / 3};
      dc.DrawMarker(k, entry.color, box);
      x += 5 * o;
    }
    const OoSize text = imp.GetTextExtent(entry.text);
    // The rectangle list may be shorter than the entry list, so each write checks the index.
    if (hasBox && i < static_cast<int>(rects.size()))
      rects[i] = OoRect{box.left, box.top, box.right + box.Width() + text.width, box.bottom};
    imp.SetTextColor(entry.color);
    bool last = false;
    if (d + y < pane.bottom) {
      dc.TextOut(entry.text, OoPoint{x, y});
    } else {
      dc.TextOut(kLegendOverflowText, OoPoint{x, y});
      last = true;
    }
    dc.SetTabExpansion(0);
    y += advance;
    if (i < static_cast<int>(rects.size())) {
      if (k == kLegendFactor)
        rects[i] = OoRect{startX + o, y - 4 * o, startX + o + text.width, y - 4 * o + text.height};
      else if (k == kLegendOverlayResponse && showsOverlay)
        rects[i] = OoRect{startX, y - 4 * o, startX + text.width, y - 4 * o + text.height};
    }
    // The entry that no longer fits carried the note; it is the last line.
    if (last) break;
  }
}

// ---------------------------------------------------------------- graphs

void OoGraphHolder::SetGraph(OoGraph* graph) {
  std::vector<OoGraph*> graphs;
  if (graph) graphs.push_back(graph);
  SetGraphs(graphs);
}

void OoGraphHolder::SetPendingGraph(OoGraph* graph) {
  std::vector<OoGraph*> graphs;
  if (graph) graphs.push_back(graph);
  SetPendingGraphs(graphs);
}

void OoGraphHolder::SetPendingGraphs(const std::vector<OoGraph*>& graphs) {
  for (OoGraph* old : m_pendingGraphs) {
    // A graph that is in the new list, or is shown at the moment, is still in use and survives;
    // any other replaced pending graph is destroyed here because the holder owns it.
    if (!old || std::find(graphs.begin(), graphs.end(), old) != graphs.end()) continue;
    if (std::find(m_graphs.begin(), m_graphs.end(), old) != m_graphs.end()) continue;
    DestroyGraph(old);
  }
  m_pendingGraphs = graphs;
}

int OoGraphHolder::GetHelpId() const {
  if (m_graphs.size() != 1 || !m_graphs.front()) return 0;
  return GraphHelpId(m_graphs.front());
}

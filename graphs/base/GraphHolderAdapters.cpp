// The members of the graph holder (drawing/) that reach into its graphs,
// which live in this folder.
#include "design/object/OoDesign.h"
#include "drawing/holder/OoGraphHolder.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"

// Replaces the current graphs. Null entries are allowed and keep their place in the list. A graph
// that was pending leaves that list, so it is not held in both, and the holder starts listening to
// it.
void OoGraphHolder::SetGraphs(const std::vector<OoGraph*>& graphs) {
  DeleteGraphs();
  m_graphs = graphs;
  for (OoGraph* graph : m_graphs) {
    std::erase(m_pendingGraphs, graph);
    if (graph) graph->AddListener(this);
  }
  Layout();
  ClearLegend();
  if (OoGraph* first = GetFirstGraph()) {
    // The first graph's response goes into its data before its legend is built, so the legend does
    // not start from another graph's response.
    PushStateToGraph(first);
    first->BuildLegend();
  }
  Invalidate();
}

// Lets the graphs go without deleting them, so whoever holds the pointers must do that. The
// listener is removed so that a released graph no longer reports here, and the active graph is
// cleared so that no pointer to it stays behind.
void OoGraphHolder::ReleaseGraphs() {
  for (OoGraph* graph : m_graphs) {
    std::erase(m_pendingGraphs, graph);
    if (graph) graph->RemoveListener(this);
  }
  m_graphs.clear();
  m_graphRects.clear();
  m_activeGraph = nullptr;
}

// Copies the graph's own response kind and response into its graph data, in layout modes 2 and 3
// only; in other modes the data is left alone.
void OoGraphHolder::PushStateToGraph(OoGraph* graph) {
  if (!graph || (m_layoutMode != 2 && m_layoutMode != 3)) return;
  const std::shared_ptr<OoModelGraphData> data = graph->GetGraphData();
  if (!data) return;
  data->SetResponseKind(graph->GetResponseKind());
  // Stays -1 unless the index names a response of the design: with three responses, index 2 gives
  // that response's id and index 3 gives -1.
  int id = -1;
  OoDesign* design = data->GetDesign();
  const int index = graph->GetResponseIndex();
  if (design && index >= 0 && index < design->GetResponseCount()) id = design->GetResponseId(index);
  data->SetResponse(id);
}

std::vector<OoRect> OoGraphHolder::GetAxesClientRects() const {
  std::vector<OoRect> rects;
  for (const OoGraph* graph : m_graphs) {
    if (graph == nullptr) continue;
    const OoRect area = graph->GetAxesArea();
    OoPoint a{area.left, area.top};
    OoPoint b{area.right, area.bottom};
    GraphToHolder(a, graph);
    GraphToHolder(b, graph);
    const OoRect client = LogicalRectToClient(OoRect{a.x, a.y, b.x, b.y});
    // Empty areas are dropped and null graphs skipped, so a position in the result need not match
    // one in m_graphs.
    if (client.right > client.left && client.bottom > client.top) rects.push_back(client);
  }
  return rects;
}

// The delete stands here because OoGraph is a complete type in this place, so its destructor is
// known.
void OoGraphHolder::DestroyGraph(OoGraph* graph) { delete graph; }

OoColor OoGraphHolder::GraphBackground(const OoGraph* graph) { return graph->GetBackgroundColor(); }

void OoGraphHolder::DrawGraph(OoGraph* graph, OoDC& dc, const OoRect& pane) { graph->Draw(dc, pane); }

void OoGraphHolder::DrawGraphCopy(OoGraph* graph, OoDC& dc, const OoRect& pane) { graph->DrawCopy(dc, pane); }

void OoGraphHolder::BuildGraphLegend(OoGraph* graph, bool forExport) {
  if (forExport)
    graph->BuildExportLegend();
  else
    graph->BuildLegend();
}

void OoGraphHolder::GraphLayoutChanged(OoGraph* graph) { graph->OnLayoutChanged(); }

bool OoGraphHolder::GraphShadingLegend(const OoGraph* graph) { return graph->GetShadingLegend(); }

bool OoGraphHolder::GraphShowsOverlay(const OoGraph* graph) {
  // A graph without data counts as not showing the overlay.
  const auto data = graph->GetGraphData();
  return data && data->GetResponseKind() == kShowOverlay;
}

OoSize OoGraphHolder::GraphContentSize(const OoGraph* graph) {
  // The all-responses grid is a graph and a holder at once.
  if (const auto* holder = dynamic_cast<const OoGraphHolder*>(graph)) return holder->GetContentSize();
  return OoSize{};
}

int OoGraphHolder::GraphHelpId(const OoGraph* graph) { return graph->GetHelpId(); }

void OoGraphHolder::GraphExportData(OoGraph* graph, OoExportStream& stream) { graph->ExportData(stream); }

// The graph holder's reference-line services: each repeats one operation on
// every reference-line graph of the holder, so that a line shared by the
// pane changes on all of them.
#include "drawing/holder/OoGraphHolder.h"
#include "graphs/xy/ReflineGraph.h"

#include <vector>

namespace {

constexpr int kLastReflineId = 9999;

// The holder's reference-line graphs, in its order.
std::vector<ReflineGraph*> ReflineGraphsOf(const OoGraphHolder& holder) {
  std::vector<ReflineGraph*> graphs;
  for (OoGraph* graph : holder.GetGraphs()) {
    if (auto* refline = dynamic_cast<ReflineGraph*>(graph)) graphs.push_back(refline);
  }
  return graphs;
}

}  // namespace

int OoGraphHolder::NewReflineId() const {
  const std::vector<ReflineGraph*> graphs = ReflineGraphsOf(*this);
  for (int id = 0; id <= kLastReflineId; ++id) {
    bool free = true;
    for (const ReflineGraph* graph : graphs) free = free && graph->IsReflineIdFree(id);
    if (free) return id;
  }
  return -1;
}

void OoGraphHolder::AddRefline(const OoReflineRecord& line) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->AddRefline(line);
}

void OoGraphHolder::RemoveRefline(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) {
    const int index = graph->FindRefline(id);
    if (index >= 0) graph->RemoveReflineAt(index);
  }
}

void OoGraphHolder::RestoreRefline(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->RestoreRefline(id);
}

void OoGraphHolder::UpdateRefline(const OoReflineRecord& line) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->UpdateRefline(line);
}

void OoGraphHolder::MoveRefline(std::int32_t id, const OoPoint& point) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->MoveRefline(id, point);
}

void OoGraphHolder::SetReflinePosition(std::int32_t id, const OoPoint& point) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->SetReflinePosition(id, point);
}

void OoGraphHolder::EndReflineDrag(std::int32_t id) {
  for (ReflineGraph* graph : ReflineGraphsOf(*this)) graph->EndReflineDrag(id);
}

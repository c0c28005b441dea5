/*
 * Prepares a model graph window and moves it to a given point. The graph data is fitted to the
 * graph method once the window is attached, and only then does the derived window build its
 * graphs.
 */
#include "ui/views/graphs/OoModelGraph.h"

#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <map>
#include <string>
#include <utility>

namespace {

std::string MethodName(const OoModelGraphData* data) {
  if (data == nullptr) return {};
  const std::map<int, std::string> names = GraphMethodNames();
  const auto found = names.find(data->GetGraphMethod());
  return found == names.end() ? std::string() : found->second;
}

}  // namespace

// The base class is initialised first, so the name is read from graphData before the pointer is
// moved into the member.
OoModelGraph::OoModelGraph(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData,
                           std::shared_ptr<OoDiagGraphData> diagData)
    : OoGraphWindow(parent, MethodName(graphData.get())),
      m_graphData(std::move(graphData)),
      m_diagData(std::move(diagData)) {
  if (GetHolder() != nullptr) GetHolder()->SetLegendVisible(GetGraphPrefs().GetGraphLegend());
}

void OoModelGraph::OnAttached() {
  OoGraphWindow::OnAttached();
  if (m_graphData && m_graphData->FitAxesToMethod()) Broadcast(kGraphMsgFactorSettings, nullptr);
  BuildGraphs();
}

void OoModelGraph::SetFactorPoint(const OoFloatArray& values, int flagIndex) {
  if (values.empty() || flagIndex < 0 || !m_graphData) return;
  m_graphData->GetFactorSettings().SetLevels(values);
  m_graphData->SetPointSet(true);
  m_graphData->SetTraceReference(values);
  auto& flags = m_graphData->GetWritableFlags();
  // An index becomes a count here: flag 2 in a list of two flags asks for three.
  if (static_cast<std::size_t>(flagIndex) >= flags.size())
    m_graphData->SetFlagCount(static_cast<std::size_t>(flagIndex) + 1);
  if (const auto& flag = flags[static_cast<std::size_t>(flagIndex)]) {
    // The flag stands at the point: the graphs place a flag by its values.
    static_cast<OoFloatArray&>(*flag) = values;
    flag->isNew = false;
    flag->selectedRow = flagIndex;
  }
  // Without a window the point is still stored in the graph data, and OnAttached builds the graphs
  // from it later.
  if (Exists()) BuildGraphs();
}

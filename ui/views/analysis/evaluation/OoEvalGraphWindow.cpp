/*
 * Feeds evaluation results into the shared fraction-of-design-space data and turns that data into
 * a graph. The constructor fills the data and hands it to the model graph data, but no graph is
 * built until the window is attached, because the graph needs the window's holder. Later rebuilds
 * come through OnMessage, and each build looks up the reference lines anew.
 */
#include "ui/views/analysis/evaluation/OoEvalGraphWindow.h"

#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "graphs/evaluation/FDSGraph.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <utility>

OoEvalGraphWindow::OoEvalGraphWindow(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData,
                                     std::shared_ptr<FDSGraphData> fds,
                                     const std::shared_ptr<OoEvaluationResults>& results, OoDesign* design)
    : OoGraphWindow(parent, "OoEvalGraphWindow"),
      m_graphData(std::move(graphData)),
      m_fds(std::move(fds)),
      m_design(design),
      m_noLines(std::make_unique<OoRefLineInfo>()) {
  // Both data objects may be null. Without results the FDS data keeps the values it came with.
  if (m_fds && results) m_fds->SetFromEvaluation(*results);
  if (m_graphData) m_graphData->SetFdsData(m_fds);
}

OoEvalGraphWindow::~OoEvalGraphWindow() = default;

void OoEvalGraphWindow::OnAttached() {
  OoGraphWindow::OnAttached();
  {
    const OoWaitCursor wait;
    SetGraph(BuildFDSGraph());
  }
  if (GetHolder() != nullptr) GetHolder()->SetLegendVisible(GetGraphPrefs().GetGraphLegend());
}

OoRefLineInfo& OoEvalGraphWindow::FindLines() {
  // The design given to the constructor takes precedence over the one the graph data knows.
  OoDesign* design = m_design != nullptr ? m_design : (m_graphData ? m_graphData->GetDesign() : nullptr);
  if (design == nullptr || !design->graphSettings || !m_graphData) return *m_noLines;
  // -1 stands for no response when the graph data carries no response information.
  const int response = m_graphData->GetResponseInfo() != nullptr ? m_graphData->GetResponseIndex() : -1;
  OoRefLineInfo* lines = design->graphSettings->FindRefLines(
      OoGraphSettingsStore::kContextEvaluation, OoGraphSettingsStore::kMethodFds, true, m_graphData->GetResponseKind(),
      response, m_graphData->GetFactorSettings().GetAxisFactors(), m_graphData->ShowsAllResponses());
  // The reference is either into the design's graph settings or to this window's own m_noLines, so
  // a caller gets a usable object in every case.
  return lines != nullptr ? *lines : *m_noLines;
}

OoGraph* OoEvalGraphWindow::BuildFDSGraph() {
  // Returns null when either data object is missing, so callers can get no graph.
  if (!m_graphData || !m_fds) return nullptr;
  return CreateFDSGraph(GetHolder(), m_graphData, m_fds, FindLines());
}

void OoEvalGraphWindow::OnMessage(std::uint16_t id, void* parameter) {
  // Listening stays off until the end of the method, so a message raised by the rebuild or the
  // broadcast does not re-enter this handler. Each case must therefore leave by break, not return.
  DisableListening();
  switch (id) {
    case kGraphMsgViewChanged:
      SetPendingGraph(BuildFDSGraph());
      break;
    case kGraphMsgFdsChanged:
      Broadcast(kGraphMsgFdsChanged, nullptr);
      break;
    case kGraphMsgPointInfo:
    case kGraphMsgPointInfoCleared:
      Broadcast(id, parameter);
      break;
    default:
      break;
  }
  EnableListening();
}

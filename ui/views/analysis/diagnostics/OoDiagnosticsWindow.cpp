/*
 * Hosts one diagnostic graph and replaces it when the type, the highlighted point or the view
 * settings change. The window keeps no choice of its own: it reads and writes the graph data it
 * shares with the view. Each new graph is built from that data, so changes have to be stored there
 * before NewGraph is called.
 */
#include "ui/views/analysis/diagnostics/OoDiagnosticsWindow.h"

#include "graphs/diagnostic/CreateDiagnosticGraph.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <utility>

OoDiagnosticsWindow::OoDiagnosticsWindow(wxWindow* parent, std::shared_ptr<OoDiagGraphData> data)
    : OoGraphWindow(parent, "OoDiagnosticsWindow"), m_data(std::move(data)) {
  // Tests the member, since the parameter is empty after the move.
  if (m_data) {
    m_data->forceGraphType = false;
    SetHelpId(HelpIdOfType(m_data->GetShownGraphType()));
  }
}

int OoDiagnosticsWindow::HelpIdOfType(int type) {
  switch (type) {
    case kDiagNormalProb:
      return 6520;
    case kDiagResVsPred:
      return 6521;
    case kDiagResVsRun:
      return 6522;
    case kDiagResVsFactor:
      return 6523;
    case kDiagActualVsPred:
    case kDiagActualVsPredUntrans:
      return 6524;
    case kDiagBoxCox:
      return 6525;
    case kDiagCooksDistance:
      return 6526;
    case kDiagLeverage:
      return 6527;
    case kDiagRunsVsDFFITS:
      return 6528;
    case kDiagRunsVsDFBETAS:
      return 6529;
    case kDiagCooksDistanceRandom:
      return 10868;
    case kDiagCovarianceRatio:
      return 10869;
    case kDiagCovarianceTrace:
      return 10870;
    case kDiagCaseStatistics:
      return 10712;
    default:
      return 10701;
  }
}

int OoDiagnosticsWindow::GetHelpId() {
  if (m_data) return HelpIdOfType(m_data->GetShownGraphType());
  return OoGraphWindow::GetHelpId();
}

void OoDiagnosticsWindow::OnAttached() {
  // The base class goes first, and the legend is set once the graph has been made.
  OoGraphWindow::OnAttached();
  if (m_data) MakeGraph(m_data->GetShownGraphType());
  if (GetHolder() != nullptr) GetHolder()->SetLegendVisible(GetGraphPrefs().GetGraphLegend());
}

OoGraph* OoDiagnosticsWindow::CreateGraph() { return CreateDiagnosticGraph(GetHolder(), m_data).release(); }

// The caller takes over the raw pointer. Only vqx::GraphError becomes a message graph; other
// exceptions pass through.
OoGraph* OoDiagnosticsWindow::NewGraph() {
  try {
    return CreateGraph();
  } catch (const vqx::GraphError& error) {
    return new MessageGraph(GetHolder(), kGraphFailedTitle, error.what());
  }
}

// Copies the guide line's ends from the current graph to the data. If that graph supplies none,
// the stored ends stay. Callers make sure that m_data is set.
void OoDiagnosticsWindow::SaveGuideLine() {
  OoPoint first;
  OoPoint second;
  if (CallDiagnosticGuideLine(GetFirstGraph(), first, second)) {
    m_data->guideEnd1 = first;
    m_data->guideEnd2 = second;
  }
}

void OoDiagnosticsWindow::MakeGraph(int type) {
  if (!m_data) return;
  // A type such as 15 names no graph; the position remembered by the active list decides instead,
  // and the lists stay as they are.
  if (type > kDiagCaseStatistics) {
    const bool residual = m_data->residualListActive != 0;
    m_data->SetGraphType(m_data->GraphTypeAtPosition(residual ? m_data->residualListPos : m_data->influenceListPos));
  } else {
    m_data->SetGraphType(type);
    const int position = OoDiagGraphData::PositionOfGraphType(type);
    if (type < kDiagCooksDistance) {
      m_data->residualListActive = 1;
      m_data->residualListPos = position;
    } else {
      m_data->residualListActive = 0;
      m_data->influenceListPos = position;
    }
  }
  // The guide line must be read before SetGraph, while the old graph is still in place.
  SaveGuideLine();
  SetGraph(NewGraph());
}

void OoDiagnosticsWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (!m_data) return;
  switch (id) {
    case kGraphMsgPointClicked:
      // Stored before the new graph is built, so that it is drawn with this point highlighted.
      // Without a parameter the earlier point stays.
      if (parameter != nullptr) m_data->viewValues[10] = static_cast<const OoPointClick*>(parameter)->index;
      SetPendingGraph(NewGraph());
      break;
    case kGraphMsgViewChanged:
      SetPendingGraph(NewGraph());
      break;
    case kGraphMsgGuideMoved:
      SaveGuideLine();
      break;
    default:
      break;
  }
}

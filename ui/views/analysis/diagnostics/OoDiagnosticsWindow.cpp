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
  if (m_data) {
    m_data->forceGraphType = false;
    SetHelpId(HelpIdOfType(m_data->GetShownGraphType()));
  }
}

int OoDiagnosticsWindow::HelpIdOfType(int type) {
  switch (type) {
    case 1:
      return 10702;
    case 2:
      return 10703;
    case 3:
      return 10704;
    case 5:
      return 10705;
    case 6:
      return 10706;
    case 7:
      return 10711;
    case 8:
      return 10708;
    case 9:
      return 10709;
    case 10:
      return 10710;
    case 11:
      return 10868;
    case 12:
      return 10869;
    case 13:
      return 10870;
    case 14:
      return 10712;
    default:
      return 10701;
  }
}

void OoDiagnosticsWindow::OnAttached() {
  OoGraphWindow::OnAttached();
  if (m_data) MakeGraph(m_data->GetShownGraphType());
  if (GetHolder() != nullptr) GetHolder()->SetLegendVisible(GetGraphPrefs().GetGraphLegend());
}

OoGraph* OoDiagnosticsWindow::CreateGraph() { return CreateDiagnosticGraph(GetHolder(), m_data).release(); }

OoGraph* OoDiagnosticsWindow::NewGraph() {
  try {
    return CreateGraph();
  } catch (const vqx::GraphError& error) {
    return new MessageGraph(GetHolder(), kGraphFailedTitle, error.what());
  }
}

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
  SaveGuideLine();
  SetGraph(NewGraph());
}

void OoDiagnosticsWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (!m_data) return;
  switch (id) {
    case kGraphMsgPointClicked:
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

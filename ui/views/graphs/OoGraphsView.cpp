#include "ui/views/graphs/OoGraphsView.h"

#include "factors/vocabulary/GraphMethods.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"

#include <array>
#include <utility>

namespace {

constexpr double kPi = 3.141592653589793;

// The graph-type command of every graph method, by method.
constexpr std::array<int, 17> kMethodCommands = {3407, 3408, 3409, 3405, 3412, 3505, 3413, 3415, 3416,
                                                 3417, 3418, 3411, 3410, 3414, 3419, 3427, 3502};

}  // namespace

OoGraphsView::OoGraphsView(std::shared_ptr<OoModelGraphData> graphData) : m_graphData(std::move(graphData)) {}

OoGraphsView::~OoGraphsView() = default;

int OoGraphsView::CommandOfMethod(int method) {
  if (method < 0 || method >= static_cast<int>(kMethodCommands.size())) return -1;
  return kMethodCommands[static_cast<std::size_t>(method)];
}

int OoGraphsView::MethodOfCommand(int commandId) {
  for (std::size_t method = 0; method < kMethodCommands.size(); ++method)
    if (kMethodCommands[method] == commandId) return static_cast<int>(method);
  return -1;
}

void OoGraphsView::HideToolboxes() {
  m_graphsToolPage = nullptr;
  OoView::HideToolboxes();
}

void OoGraphsView::ForwardUpdateToWindow(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  if (state.id >= kMixturePseudoUnits && state.id <= kMixtureActualUnits && m_graphData) {
    const int method = m_graphData->GetGraphMethod();
    state.enabled = method != kGraphPerturbation && method != kGraphRealContour;
    WriteCommandUpdate(state, update);
  }
  OoView::ForwardUpdateToWindow(update);
}

void OoGraphsView::SelectGraphType(int commandId) {
  if (!m_graphData) return;
  const int method = MethodOfCommand(commandId);
  if (method >= 0) m_graphData->SetGraphMethod(method);
  SyncGraphsTool(m_graphData->GetGraphMethod());
}

void OoGraphsView::SyncGraphsTool(int method) {
  const int previous = m_currentGraphCommand;
  m_currentGraphCommand = CommandOfMethod(method);
  if (m_currentGraphCommand == previous) return;
  if (m_graphsToolPage != nullptr)
    m_graphsToolPage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(m_currentGraphCommand));
}

void OoGraphsView::ApplyTypedAngle(bool vertical) {
  std::int32_t& degrees = m_graphData->RotationDegrees(vertical);
  int d = degrees % 360;
  if (d < 1) d += 360;
  if (d != degrees) degrees = d;
  m_graphData->RotationRadians(vertical) = d * kPi / 180.0;
}

void OoGraphsView::HandleCommand(const OoPropertyKey& key) {
  if (!m_graphData) return;
  if (key == OoPropertyKey(kRotationControl, "angt") || key == OoPropertyKey(kRotationControl, "angp")) {
    const bool vertical = key == OoPropertyKey(kRotationControl, "angp");
    m_graphData->RotationDegrees(vertical) = NormalizeAngle(m_graphData->RotationRadians(vertical));
    if (GetWindow() != nullptr) GetWindow()->Notify(OoPropertyKey("draw"));
    return;
  }
  if (key == OoPropertyKey(kRotationHorizontalEdit, 0) || key == OoPropertyKey(kRotationVerticalEdit, 0)) {
    ApplyTypedAngle(key.id == kRotationVerticalEdit);
    return;
  }
  if (key == OoPropertyKey(kRotationDefaultButton, 0)) {
    m_graphData->SetDefaultRotation();
    return;
  }
  SelectGraphType(key.id);
  ApplyGraphTypeRules(m_graphData->GetGraphMethod());
  Broadcast(kGraphMsgFactorSettings, nullptr);
}

void OoGraphsView::ApplyGraphTypeRules(int method) {
  OoModelGraphData& data = *m_graphData;
  OoToolWindowState& rotation = data.GetToolWindowState(kToolRotation);
  const bool surface = method == kGraph3D || method == kGraph3DMixMix || method == kGraph3DMixMixProc;
  if (surface && rotation.enabled == 0) {
    rotation.enabled = 1;
    rotation.shown = GetGraphPrefs().GetInt(OoGraphPrefs::kShowRotationTool);
    for (const bool vertical : {false, true})
      data.RotationDegrees(vertical) = NormalizeAngle(data.RotationRadians(vertical));
  } else if (!surface && rotation.enabled != 0) {
    rotation.enabled = 0;
    rotation.shown = 0;
  }
  OoToolWindowState& trace = data.GetToolWindowState(kToolTraceGraph);
  const int traceOn = method == kGraphTrace ? 1 : 0;
  if (trace.enabled != traceOn) {
    trace.enabled = traceOn;
    trace.shown = traceOn;
  }
  OoToolWindowState& crosshairs = data.GetToolWindowState(kToolCrosshairs);
  crosshairs.enabled = method == kGraphAllFactors || method == kGraphCube || method > kGraphFDS ? 0 : 1;
  const OoResponse* response = data.GetResponseInfo();
  const bool transformedOnOriginal =
      GetResponseScaleMode() == 1 && response != nullptr && response->GetTransform().kind != kTransformNone;
  OoModelGraphOptions& options = data.GetOptions();
  options.stdErrorChoiceEnabled = method == kGraphPredVsActual || transformedOnOriginal ? 0 : 1;
  if ((options.stdErrorChoiceEnabled == 0 && data.GetResponseKind() == kShowStdError) ||
      (options.poeChoiceEnabled == 0 && data.GetResponseKind() == kShowPoe))
    data.SetResponseKind(kShowPrediction);
}

OoViewMenuChoices* OoGraphsView::NewGraphsToolPage(wxWindow* host, const OoViewChoiceList& choices) {
  return new OoViewMenuChoices(host, choices);
}

void OoGraphsView::CreateToolboxes() {
  if (!GetToolboxes().empty()) return;
  OoToolbox* tool = CreateToolbox(GetHostPane(), kGraphsToolId, "Graphs Tool");
  if (tool == nullptr) return;
  m_graphsToolPage = NewGraphsToolPage(GetHostPane(), m_graphChoices);
  tool->AddPage(m_graphsToolPage, "Graphs Tool");
  AddToolbox(tool);
}

void OoGraphsView::LinkValues() {
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&m_currentGraphCommand));
  if (m_graphData) SyncGraphsTool(m_graphData->GetGraphMethod());
}

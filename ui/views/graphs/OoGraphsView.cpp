/*
 * Common part of the views that show model graphs with a Graphs Tool, a view menu and tool
 * palettes. The shared graph data holds the graph method, the rotation angles and the state of the
 * tool windows; LinkToolWindows ties menu items and palettes to those same fields. A choice
 * arrives in HandleCommand, changes the data, adapts the tools to the new graph type and is
 * broadcast to the listeners. Messages that the view passes on itself go through PassMessageOn,
 * which rebuilds the menu first when the factor settings have changed.
 */
#include "ui/views/graphs/OoGraphsView.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "numerics/FitStatistics.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"
#include "ui/views/design/factors_tool/OoFlagWindow.h"
#include "ui/views/graphs/OoTraceChoices.h"

#include <array>
#include <exception>
#include <utility>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr const char* kPopOutHelp = "Copies the current view to a separate window";
constexpr int kPopOutIcon = 3426;

// The graph-type command of every graph method, by method.
constexpr std::array<int, 17> kMethodCommands = {3407, 3408, 3409, 3405, 3412, 3505, 3413, 3415, 3416,
                                                 3417, 3418, 3411, 3410, 3414, 3419, 3427, 3502};

}  // namespace

OoGraphsView::OoGraphsView(std::shared_ptr<OoModelGraphData> graphData) : m_graphData(std::move(graphData)) {}

OoGraphsView::~OoGraphsView() = default;

// The position in the table is the method number, so the order of its entries must follow the
// method constants. Method 0 gives 3407, method 5 gives 3505 and method 16 gives 3502; 17 or a
// negative number gives -1.
int OoGraphsView::CommandOfMethod(int method) {
  if (method < 0 || method >= static_cast<int>(kMethodCommands.size())) return -1;
  return kMethodCommands[static_cast<std::size_t>(method)];
}

// The reverse search relies on each command standing in the table once: 3505 gives 5, and a
// command that is no graph type gives -1.
int OoGraphsView::MethodOfCommand(int commandId) {
  for (std::size_t method = 0; method < kMethodCommands.size(); ++method)
    if (kMethodCommands[method] == commandId) return static_cast<int>(method);
  return -1;
}

void OoGraphsView::HideToolboxes() {
  // Cleared before the base hides the toolboxes, because SyncGraphsTool writes to the page
  // whenever this pointer is set.
  m_graphsToolPage = nullptr;
  OoView::HideToolboxes();
}

void OoGraphsView::ForwardUpdateToWindow(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  // The units commands are tested as one range, so their ids must stay consecutive. They are
  // disabled for the perturbation and real contour graphs, and the update still goes on to the
  // base afterwards.
  if (state.id >= kMixturePseudoUnits && state.id <= kMixtureActualUnits && m_graphData) {
    const int method = m_graphData->GetGraphMethod();
    state.enabled = method != kGraphPerturbation && method != kGraphRealContour;
    WriteCommandUpdate(state, update);
  }
  OoView::ForwardUpdateToWindow(update);
}

// A command that is no graph type leaves the method alone, but the tool is still synchronized,
// which puts its mark back on the graph actually shown.
void OoGraphsView::SelectGraphType(int commandId) {
  if (!m_graphData) return;
  const int method = MethodOfCommand(commandId);
  if (method >= 0) m_graphData->SetGraphMethod(method);
  SyncGraphsTool(m_graphData->GetGraphMethod());
}

void OoGraphsView::SyncGraphsTool(int method) {
  const int previous = m_currentGraphCommand;
  m_currentGraphCommand = CommandOfMethod(method);
  // An unchanged command is not written to the page again. The member is updated even when no page
  // exists, so a value linked to it stays current.
  if (m_currentGraphCommand == previous) return;
  if (m_graphsToolPage != nullptr)
    m_graphsToolPage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(m_currentGraphCommand));
}

// Brings a typed angle into 1 to 360 and derives the radians from it. The remainder keeps the sign
// in C++, so -90 stays -90 and becomes 270; 450 becomes 90, and both 0 and 720 become 360. The
// caller must have checked m_graphData.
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
    // The control is linked to the radians, so here the degrees follow from them; for a typed
    // angle it is the other way round. The window is then told to draw.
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
  // Any key not handled above is taken as a choice of graph. The rules are applied before the
  // broadcast, so listeners find the tool states and response kind already matched to the method.
  // The rotation branches return earlier and send no such message.
  SelectGraphType(key.id);
  ApplyGraphTypeRules(m_graphData->GetGraphMethod());
  Broadcast(kGraphMsgFactorSettings, nullptr);
}

void OoGraphsView::ApplyGraphTypeRules(int method) {
  OoModelGraphData& data = *m_graphData;
  OoToolWindowState& rotation = data.GetToolWindowState(kToolRotation);
  const bool surface = method == kGraph3D || method == kGraph3DMixMix || method == kGraph3DMixMixProc;
  // Acts only on the change into or out of a surface graph. Going from one 3D type to another
  // therefore keeps a rotation tool the user has closed closed, while coming from a contour graph
  // sets it as the preference says.
  if (surface && rotation.enabled == 0) {
    rotation.enabled = 1;
    rotation.shown = GetGraphPrefs().GetInt(OoGraphPrefs::kShowRotationTool);
    // The degree fields are filled from the radians, so that the edits agree with the control when
    // the tool becomes available.
    for (const bool vertical : {false, true})
      data.RotationDegrees(vertical) = NormalizeAngle(data.RotationRadians(vertical));
  } else if (!surface && rotation.enabled != 0) {
    rotation.enabled = 0;
    rotation.shown = 0;
  }
  OoToolWindowState& trace = data.GetToolWindowState(kToolTraceGraph);
  const int traceOn = method == kGraphTrace ? 1 : 0;
  // The same pattern as for rotation: shown is reset only when enabled changes, so a trace window
  // closed by the user stays closed while the trace graph remains.
  if (trace.enabled != traceOn) {
    trace.enabled = traceOn;
    trace.shown = traceOn;
  }
  OoToolWindowState& crosshairs = data.GetToolWindowState(kToolCrosshairs);
  // Only the enabled flag is set here; whether the window is shown is left alone. The comparison
  // with kGraphFDS covers all methods numbered after it, so a method added at the end gets no
  // crosshairs.
  crosshairs.enabled = method == kGraphAllFactors || method == kGraphCube || method > kGraphFDS ? 0 : 1;
  const OoResponse* response = data.GetResponseInfo();
  const bool transformedOnOriginal =
      GetResponseScaleMode() == 1 && response != nullptr && response->GetTransform().kind != kTransformNone;
  OoModelGraphOptions& options = data.GetOptions();
  options.stdErrorChoiceEnabled = method == kGraphPredVsActual || transformedOnOriginal ? 0 : 1;
  // A response kind whose choice is now disabled cannot stay selected: with the standard error
  // shown, changing to predicted versus actual falls back to the prediction. The POE flag is only
  // read here.
  if ((options.stdErrorChoiceEnabled == 0 && data.GetResponseKind() == kShowStdError) ||
      (options.poeChoiceEnabled == 0 && data.GetResponseKind() == kShowPoe))
    data.SetResponseKind(kShowPrediction);
}

OoViewMenuChoices* OoGraphsView::NewGraphsToolPage(wxWindow* host, const OoViewChoiceList& choices) {
  return new OoViewMenuChoices(host, choices);
}

void OoGraphsView::CreateToolboxes() {
  // Existing toolboxes make this call do nothing, so it can be repeated without adding a second
  // Graphs Tool.
  if (!GetToolboxes().empty()) return;
  OoToolbox* tool = CreateToolbox(GetHostPane(), kGraphsToolId, "Graphs Tool");
  if (tool == nullptr) return;
  m_graphsToolPage = NewGraphsToolPage(GetHostPane(), m_graphChoices);
  tool->AddPage(m_graphsToolPage, "Graphs Tool");
  AddToolbox(tool);
}

void OoGraphsView::LinkValues() {
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&m_currentGraphCommand));
  // Brings the linked command into line with the method the data already holds, so the tool starts
  // on the current graph.
  if (m_graphData) SyncGraphsTool(m_graphData->GetGraphMethod());
}

std::string OoGraphsView::GetHelpMessage(int index) {
  if (index == kCmdPopOutView) return kPopOutHelp;
  // Indices from 1000 count through m_helpTexts in the order in which the menu items were added.
  const int position = index - 1000;
  if (position >= 0 && position < static_cast<int>(m_helpTexts.size()))
    return m_helpTexts[static_cast<std::size_t>(position)];
  return "Missing help message";
}

// Each item adds its help text in the same step, which keeps the two orders equal. Starting from
// an empty list, index 1000 is the trace text when trace is set and the Factors text when it is
// not. An item added without a text would shift the help of those after it.
void OoGraphsView::AddToolWindowItems(OoMenu& menu, const OoToolWindowKeys& keys, bool trace, bool rotation) {
  const auto check = [&](int key, const char* text, const char* help) {
    menu.AddCheckItem(key, text);
    m_helpTexts.push_back(help);
  };
  if (trace) check(keys.showTrace, "Show Trace Cho&ices", "Toggles trace method and direction choice box on/off");
  check(keys.showFactors, "Show &Factors Tool", "Toggles Factors tool box on/off");
  check(keys.showGraphs, "Show &Graphs Tool", "Toggles Graphs tool window on/off");
  check(keys.showCrosshairs, "Show Cross&hairs Window", "Toggles Crosshairs tool window on/off");
  if (rotation) check(keys.showRotation, "Show &Rotation", "Toggles rotation tool box on/off");
  check(keys.showLegend, "Show &Legend", "Toggles graph legend on/off");
}

void OoGraphsView::AddPopOutItems(OoMenu& menu) {
  if (!ShowsBarItems()) return;
  menu.AddSeparator();
  menu.AddCommand(kCmdPopOutView, "Pop-Out &View");
  menu.AddSeparator();
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
  // Pop-out is also offered as a choice in the Graphs Tool, so it counts in HideLoneGraphsTool.
  m_graphChoices.Add("Pop-Out &View", kCmdPopOutView, kPopOutIcon, true);
}

void OoGraphsView::HideLoneGraphsTool() {
  // One choice or none leaves nothing to choose between, so the tool is hidden and its menu item
  // disabled. A single graph type together with the pop-out makes two and keeps it.
  if (m_graphChoices.Count() > 1) return;
  OoToolWindowState& tool = m_graphData->GetToolWindowState(kToolGraphs);
  tool.shown = 0;
  tool.enabled = 0;
}

void OoGraphsView::LinkToolWindows(const OoToolWindowKeys& keys) {
  OoModelGraphData& data = *m_graphData;
  constexpr std::int32_t kValue = 0;
  constexpr std::int32_t kEnabled = PropertyTag("enab");
  const auto link = [this](int id, std::int32_t tag, int* field) { LinkValue(OoPropertyKey(id, tag), OoLink(field)); };
  // Each tool window's menu item and palette share its shown and enabled flags.
  const std::pair<int, int> tools[] = {{keys.showTrace, kToolTraceGraph},      {keys.traceTool, kToolTraceGraph},
                                       {keys.showRotation, kToolRotation},     {keys.rotationTool, kToolRotation},
                                       {keys.showFactors, kToolFactors},       {keys.factorsTool, kToolFactors},
                                       {keys.showCrosshairs, kToolCrosshairs}, {keys.crosshairsTool, kToolCrosshairs},
                                       {keys.showGraphs, kToolGraphs},         {kGraphsToolId, kToolGraphs}};
  // Two keys receive the address of the same field, so closing a palette also clears the check of
  // its menu item. The links point into the graph data, which must therefore live as long as they
  // do.
  for (const auto& [key, tool] : tools) {
    OoToolWindowState& state = data.GetToolWindowState(tool);
    link(key, kValue, &state.shown);
    link(key, kEnabled, &state.enabled);
  }
  // The legend has no tool window state; a member copy of the preference, taken at this moment,
  // stands behind its menu item.
  m_legend = GetGraphPrefs().GetGraphLegend() ? 1 : 0;
  link(keys.showLegend, kValue, &m_legend);
  LinkValue(OoPropertyKey(kRotationControl, "angt"), OoLink(&data.RotationRadians(false)));
  LinkValue(OoPropertyKey(kRotationControl, "angp"), OoLink(&data.RotationRadians(true)));
  link(kRotationHorizontalEdit, kValue, &data.RotationDegrees(false));
  link(kRotationVerticalEdit, kValue, &data.RotationDegrees(true));
}

void OoGraphsView::RebuildViewMenu() {
  try {
    BuildMenu();
  } catch (const std::exception&) {
    // The menu stays as far as it was built.
  }
}

// Passes a message from a broadcaster on to this view's own listeners. Listening is off meanwhile,
// so that messages set off by the menu rebuild or by the listeners do not come back in here. The
// notice of a dying broadcaster concerns its sender and stops here.
void OoGraphsView::PassMessageOn(std::uint16_t id, void* parameter) {
  if (id == kMsgBroadcasterDying) return;
  DisableListening();
  // The message goes on even when the menu could not be built.
  if (id == kGraphMsgFactorSettings) RebuildViewMenu();
  Broadcast(id, parameter);
  EnableListening();
}

void OoGraphsView::AddTraceToolbox(wxWindow* host, int toolId, const OoDesign& design, OoTraceChoices& choices) {
  int components = 0;
  for (int i = 0; i < design.GetFactorCount(); ++i)
    if (design.GetFactor(i)->IsMixture()) ++components;
  // Only mixture factors count: three components and two process factors give the trace tool, two
  // components and five process factors do not.
  if (components <= 2) return;
  if (OoToolbox* trace = CreateToolbox(host, toolId, "Trace Graph")) {
    trace->AddPage(choices.CreateDialog(host), "Trace");
    AddToolbox(trace);
  }
}

void OoGraphsView::AddRotationToolbox(wxWindow* host, int toolId) {
  if (OoToolbox* rotation = CreateToolboxWithPage(host, toolId, kRotationPageTemplate, "Rotation"))
    AddToolbox(rotation);
}

OoFactorsToolbox* OoGraphsView::AddFactorsToolbox(wxWindow* host, OoDesign& design) {
  // The names must be in the factor settings first, because the toolbox is built from those
  // settings. The graph data has to exist; the result is null when no toolbox could be made.
  design.CopyFactorNamesTo(m_graphData->GetFactorSettings());
  OoFactorsToolbox* factors = CreateFactorsToolbox(host, *this, design, m_graphData->GetFactorSettings(), m_graphData);
  if (factors != nullptr) AddToolbox(factors);
  return factors;
}

void OoGraphsView::AddCrosshairsToolbox(wxWindow* host, int toolId) {
  OoToolbox* crosshairs = CreateToolbox(host, toolId, "Crosshairs Window");
  if (crosshairs == nullptr) return;
  auto* small = new OoFlagWindow(host, true, crosshairs);
  auto* full = new OoFlagWindow(host, false, crosshairs);
  crosshairs->AddPage(small, "Small");
  crosshairs->AddPage(full, "Full");
  // Both pages listen to the view, so they receive what HandleCommand and PassMessageOn broadcast.
  AddListener(small);
  AddListener(full);
  AddToolbox(crosshairs);
}

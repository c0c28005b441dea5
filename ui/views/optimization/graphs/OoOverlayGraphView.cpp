/*
 * Draws the overlay contour plot of graphical optimization inside the solutions strip and keeps
 * its factor settings tied to the current solution. The window turns solution choices into factor
 * points and builds the graph, while the view supplies the menu, palettes and linked values. Both
 * work on the same graph data and optimization, and the window writes the last-followed solution
 * into the view through a pointer. Factor changes go to the view's HandleCommand, which drops a
 * solution the settings have left; solution choices go to the window's Notify.
 */
#include "ui/views/optimization/graphs/OoOverlayGraphView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/graphs/OoModelGraphView.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OoPointPredictionView.h"
#include "ui/views/optimization/graphs/OoOptiGraphsView.h"
#include "ui/views/optimization/graphs/OoOverlaySelectView.h"

#include <algorithm>
#include <map>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The check items and palettes of the view's tool windows (no trace and no
// rotation on the overlay plot).
constexpr OoToolWindowKeys kToolKeys{.showFactors = kOverlayShowFactorsTool,
                                     .factorsTool = kFactorsToolId,
                                     .showCrosshairs = kOverlayShowCrosshairs,
                                     .crosshairsTool = kCrosshairsToolId,
                                     .showGraphs = kOverlayShowGraphsTool,
                                     .showLegend = kOverlayShowLegend};

// The flag false asks for the graphical optimization's own graph data, apart from those of the
// numerical graphs. Without an optimization the view starts on fresh data over the design.
std::shared_ptr<OoModelGraphData> OverlayDataOf(OoDocument& document) {
  const std::shared_ptr<OoOptimization>& optimization = document.GetDesign().GetOptimization();
  if (optimization) return optimization->GetModelGraphData(false);
  return std::make_shared<OoModelGraphData>(&document.GetDesign());
}

// These are the same three methods that AddViewMenuItems can offer.
bool IsOverlayMethod(int method) {
  return method == kGraphContour || method == kGraphCombinedMix || method == kGraphContourMixProc;
}

}  // namespace

// ---------------------------------------------------------------- window

OoOverlayGraphWindow::OoOverlayGraphWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization,
                                           std::shared_ptr<OoModelGraphData> graphData, int* lastFollowed)
    : OoModelGraph(parent, std::move(graphData), nullptr),
      m_optimization(std::move(optimization)),
      m_lastFollowed(lastFollowed) {
  SetHelpId(kOverlayGraphHelpId);
  // With false, a window built again for a solution already followed leaves the factors where the
  // user put them.
  FollowSolution(false);
}

// Moves the factors to the current solution. Without always, this happens only if the index
// differs from the last one followed: with 2 followed, 2 does nothing and 3 moves the factors. An
// index of -1 is recorded but leaves the factors in place.
void OoOverlayGraphWindow::FollowSolution(bool always) {
  if (!m_optimization || !m_graphData) return;
  const int count = m_optimization->GetSolutionCount();
  // Done ahead of the early return below, so the flags match the number of solutions even when the
  // factors do not move.
  if (m_graphData->GetFlags().size() != static_cast<std::size_t>(count))
    m_graphData->SetFlagCount(static_cast<std::size_t>(count));
  const int current = m_optimization->GetCurrentSolution();
  if (!always && m_lastFollowed != nullptr && current == *m_lastFollowed) return;
  if (m_lastFollowed != nullptr) *m_lastFollowed = current;
  if (current >= 0 && current < count) SetFactorPoint(m_optimization->GetSolution(current).point, current);
}

// A failure while creating the graph gives a graph that shows the error text, so the caller has
// something to display instead of an exception.
OoGraph* OoOverlayGraphWindow::MakeGraph() {
  try {
    const OoModelGraphResult made = CreateOverlayGraph(GetHolder(), m_graphData, m_optimization);
    // Building the overlay can change the axes in the shared data, and the listeners have to hear
    // of it to show the new settings.
    if (made.axesChanged) Broadcast(kGraphMsgFactorSettings, nullptr);
    return made.graph;
  } catch (const std::exception& error) {
    return new MessageGraph(GetHolder(), kGraphFailedTitle, error.what());
  }
}

void OoOverlayGraphWindow::BuildGraphs() {
  if (!m_graphData) return;
  // A point selected in an earlier graph does not carry over to a full rebuild, whereas OnMessage
  // keeps the clicked index for the graph it makes.
  m_graphData->SetSelectedPoint(-1);
  SetGraph(MakeGraph());
}

// Both messages handled here lead to a new graph, handed over as pending, where BuildGraphs sets
// it directly. Other messages are dropped.
void OoOverlayGraphWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (!m_graphData) return;
  if (id == kGraphMsgPointClicked) {
    // The index has to be stored before the graph is made from the same data. A click without a
    // parameter keeps the earlier selection.
    if (parameter != nullptr) m_graphData->SetSelectedPoint(static_cast<const OoPointClick*>(parameter)->index);
    SetPendingGraph(MakeGraph());
    return;
  }
  if (id == kGraphMsgViewChanged) {
    SetPendingGraph(MakeGraph());
    // Listening is off during the broadcast so that the window does not answer its own message by
    // building another graph.
    DisableListening();
    Broadcast(kGraphMsgViewChanged, parameter);
    EnableListening();
  }
}

// The solution is applied even if its index was the last one followed. Say solution 3 was followed
// and the user then moved a factor: the current solution became -1, but the last-followed index is
// still 3. Choosing 3 again must move the factors back, which a plain comparison would prevent.
void OoOverlayGraphWindow::Notify(const OoPropertyKey& key) {
  if (key.id != kOptiSelectorId) return;
  FollowSolution(true);
  Broadcast(kGraphMsgFactorSettings, nullptr);
}

// ---------------------------------------------------------------- view

OoOverlayGraphView::OoOverlayGraphView(OoDocument& document)
    : OoGraphsView(OverlayDataOf(document)),
      m_document(document),
      m_optimization(document.GetDesign().GetOptimization()) {
  // The overlay is a contour graph: another method left from elsewhere
  // starts the view on the plain contour.
  if (m_graphData && !IsOverlayMethod(m_graphData->GetGraphMethod())) m_graphData->SetGraphMethod(kGraphContour);
}

// The pop-out gets copies of the graph data and the optimization, so its factor moves and solution
// changes do not touch the source view. The bool is not read and only selects this constructor.
OoOverlayGraphView::OoOverlayGraphView(const OoOverlayGraphView& other, bool)
    : OoGraphsView(std::make_shared<OoModelGraphData>(*other.m_graphData)),
      m_document(other.m_document),
      m_lastFollowed(other.m_lastFollowed) {
  if (other.m_optimization) {
    m_optimization = std::make_shared<OoOptimization>(*other.m_optimization, &m_document.GetDesign());
    m_optimization->GetDesirabilityFn().Rebuild();
  }
}

// AddViewMenuItems registers the view as its own listener; this takes it out again.
OoOverlayGraphView::~OoOverlayGraphView() { RemoveListener(this); }

bool OoOverlayGraphView::CanCreateWindow(std::string& reason) {
  return CanOpenGraphicalOptimization(m_document, true, reason);
}

// No search is started here, so the strip shows the solutions the optimization already has. The
// response is set to -1 because the overlay does not belong to a single one.
OoPrintableWindow* OoOverlayGraphView::CreateWindow() {
  if (!m_optimization || !m_graphData) return OoView::CreateWindow();
  m_graphData->SetResponse(-1);
  m_graphData->SetViewKind(kGraphViewGraphicalOptimization);
  auto* client = new OoOptiGridClient(GetHostPane(), m_optimization, [this](wxWindow* parent) {
    // The window keeps the address of the view's index, so the value survives when the window is
    // closed and built again.
    auto* window = new OoOverlayGraphWindow(parent, m_optimization, m_graphData, &m_lastFollowed);
    window->AddListener(this);
    if (window->GetHolder() != nullptr) window->GetHolder()->AddListener(this);
    return window;
  });
  client->SetHelpId(kOverlayGraphHelpId);
  return client;
}

OoOverlayGraphWindow* OoOverlayGraphView::GetGraphWindow() const {
  auto* client = dynamic_cast<OoOptiClient*>(OoView::GetWindow());
  // Null as well when the window is the base class's own, as it is without an optimization.
  return client != nullptr ? dynamic_cast<OoOverlayGraphWindow*>(client->GetContent()) : nullptr;
}

OoView* OoOverlayGraphView::Clone() { return new (std::nothrow) OoOverlayGraphView(*this, true); }

// Keys other than a factor change are passed on as graph type commands, and the closing broadcast
// follows in either case.
void OoOverlayGraphView::HandleCommand(const OoPropertyKey& key) {
  if (!m_graphData) return;
  if (key == OoPropertyKey(kOverlayShowLegend, 0)) GetGraphPrefs().SetGraphLegend(m_legend != 0);
  if (key.id == kFactorSettingChanged) {
    if (m_optimization) {
      const int current = m_optimization->GetCurrentSolution();
      // The index is checked against the solution count before the solution is read; with -1 there
      // is nothing to drop.
      if (current >= 0 && current < m_optimization->GetSolutionCount()) {
        const OoFloatArray& levels = m_graphData->GetFactorSettings().levels;
        const OoFloatArray& point = m_optimization->GetSolution(current).point;
        // One level outside the tolerance is enough to leave the solution. For a solution at (2,
        // 8) and levels (2, 9), the second factor sets the current solution to -1. Levels that
        // match throughout keep it.
        for (std::size_t i = 0; i < levels.size() && i < point.size(); ++i) {
          if (IsNearlyEqual(levels[i], point[i], kSolutionTolerance)) continue;
          m_optimization->SetCurrentSolution(-1);
          break;
        }
      }
    }
  } else {
    SelectGraphType(key.id);
  }
  Broadcast(kGraphMsgFactorSettings, nullptr);
}

bool OoOverlayGraphView::HasPendingEdit() {
  return OoView::HasPendingEdit() || (GetGraphWindow() != nullptr && GetGraphWindow()->HasPendingEdit());
}

// The window is asked only after the base class has agreed to close.
bool OoOverlayGraphView::CanClose() {
  const bool base = OoView::CanClose();
  return base && (GetGraphWindow() == nullptr || GetGraphWindow()->CanLeave());
}

void OoOverlayGraphView::HideToolboxes() {
  OoGraphsView::HideToolboxes();
  // Cleared along with the palettes so that no pointer to a hidden one is kept.
  m_factorsToolbox = nullptr;
}

void OoOverlayGraphView::AddViewMenuItems(OoMenu& menu) {
  // The check prevents a second registration when the menu is built again.
  if (!HasListener(this)) AddListener(this);
  m_helpTexts.clear();
  m_graphChoices.Clear();
  AddToolWindowItems(menu, kToolKeys, false, false);
  menu.AddSeparator();
  const OoDesign& design = m_document.GetDesign();
  int components = 0;
  int process = 0;
  int categoric = 0;
  std::map<int, int> perGroup;
  // Factors held constant cannot serve as an axis and are not counted.
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr || factor->IsHeldConstant()) continue;
    if (factor->IsMixture()) {
      ++components;
      ++perGroup[design.GetMixtureGroupOf(i)];
    } else {
      ++process;
      if (factor->IsCategoric()) ++categoric;
    }
  }
  const bool groups = design.HasMixtureGroups();
  // The largest group decides whether a triangle of three components is possible. Groups of two
  // and three components give components = 5 and group = 3; without groups the two numbers are
  // equal.
  int group = components;
  if (groups) {
    group = 0;
    for (const auto& [index, count] : perGroup)
      if (index >= 0) group = std::max(group, count);
  }
  // Menu item, Graphs Tool choice and help text are added together, so the choices and the help
  // texts keep the same order.
  const auto graphType = [&](bool condition, const char* text, int method, const char* label, int icon,
                             const char* help) {
    if (!condition) return;
    menu.AddRadioItem(kOverlayGraphTypeGroup, text, method);
    m_graphChoices.Add(label, CommandOfMethod(method), icon, false);
    m_helpTexts.push_back(help);
  };
  // Two groups of two components without process factors give group = 2 and fail here, leaving
  // only the mix-mix contour. Two process factors are enough whatever their kind.
  graphType((group > 2 || process > 1) && (process > 1 || components > 2), "&Contour", kGraphContour, "Contour", 3431,
            "Show contour plot of desirability function");
  graphType(groups && components > 3, "Contour &Mix-Mix", kGraphCombinedMix, "Mix-Mix", 3436,
            "Creates mix mix contour plot for Combined Mix-Process");
  // Needs two components and at least one process factor that is not categoric.
  graphType(components > 1 && process - categoric > 0, "Contour Mix-P&rocess", kGraphContourMixProc, "Mix-Process",
            3437, "Creates contour plot for Combined Mix-Process desirability function");
  AddPopOutItems(menu);
  HideLoneGraphsTool();
}

// The menu item and the palette of a tool are linked to the same shown field, so switching one
// also sets the other.
void OoOverlayGraphView::LinkValues() {
  OoGraphsView::LinkValues();
  OoModelGraphData& data = *m_graphData;
  constexpr std::int32_t kEnabled = PropertyTag("enab");
  OoToolWindowState& factors = data.GetToolWindowState(kToolFactors);
  LinkValue(OoPropertyKey(kOverlayShowFactorsTool, 0), OoLink(&factors.shown));
  LinkValue(OoPropertyKey(kFactorsToolId, 0), OoLink(&factors.shown));
  LinkValue(OoPropertyKey(kFactorsToolId, kEnabled), OoLink(&factors.enabled));
  // Read from the preferences before linking, so the check mark starts at the stored setting;
  // HandleCommand writes a change back.
  m_legend = GetGraphPrefs().GetGraphLegend() ? 1 : 0;
  LinkValue(OoPropertyKey(kOverlayShowLegend, 0), OoLink(&m_legend));
  OoToolWindowState& crosshairs = data.GetToolWindowState(kToolCrosshairs);
  for (const int key : {kOverlayShowCrosshairs, kCrosshairsToolId}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&crosshairs.shown));
    LinkValue(OoPropertyKey(key, kEnabled), OoLink(&crosshairs.enabled));
  }
  OoToolWindowState& graphs = data.GetToolWindowState(kToolGraphs);
  for (const int key : {kOverlayShowGraphsTool, kGraphsToolId}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&graphs.shown));
    LinkValue(OoPropertyKey(key, kEnabled), OoLink(&graphs.enabled));
  }
  LinkValue(OoPropertyKey(kOverlayGraphTypeGroup, 0), OoLink(&data.GraphMethodField()));
}

void OoOverlayGraphView::OnMessage(std::uint16_t id, void* parameter) { PassMessageOn(id, parameter); }

void OoOverlayGraphView::CreateToolboxes() {
  // Existing palettes are left alone, which makes a repeated call harmless.
  if (!GetToolboxes().empty()) return;
  OoGraphsView::CreateToolboxes();
  wxWindow* host = GetHostPane();
  OoDesign* design = m_graphData->GetDesign();
  // Graph data without a design get no Factors Tool, and m_factorsToolbox then stays null.
  if (design != nullptr) m_factorsToolbox = AddFactorsToolbox(host, *design);
  AddCrosshairsToolbox(host, kCrosshairsToolId);
}

OoView* NewOverlayGraphView(OoDocument& document) { return new (std::nothrow) OoOverlayGraphView(document); }

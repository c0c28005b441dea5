/*
 * Shows model graphs of the optimization's desirability and responses under a strip of solutions,
 * and keeps the factor settings, the current solution and the View menu in step. The view and its
 * window share one graph data object and one optimization, and the view lends the window its
 * last-followed index by pointer. Factor changes arrive in HandleCommand, which drops the current
 * solution once the settings leave it. Messages from the window and its graph holder arrive in
 * OnMessage, which handles solution steps and factor changes and relays the rest. The view also
 * listens to itself, which is how the next and previous commands reach OnMessage; building the
 * View menu sets this up.
 */
#include "ui/views/optimization/graphs/OoOptiGraphsView.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/tables/OoTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/OoMixtureGroup.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/ChooseDefaultGraphMethod.h"
#include "graphs/model/OoModelGraphData.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/graphs/OoModelGraphView.h"
#include "ui/views/graphs/OoTraceChoices.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/optimization/OoOptiResultsView.h"
#include "ui/views/optimization/OoPointPredictionView.h"
#include "ui/views/optimization/graphs/OoOptiGraphWindow.h"

#include <algorithm>
#include <map>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// The check items and palettes of the view's tool windows.
constexpr OoToolWindowKeys kToolKeys{.showTrace = kOptiShowTraceChoices,
                                     .traceTool = kTraceGraphToolId,
                                     .showRotation = kOptiShowRotation,
                                     .rotationTool = kRotationToolId,
                                     .showFactors = kOptiShowFactorsTool,
                                     .factorsTool = kFactorsToolId,
                                     .showCrosshairs = kOptiShowCrosshairs,
                                     .crosshairsTool = kCrosshairsToolId,
                                     .showGraphs = kOptiShowGraphsTool,
                                     .showLegend = kOptiShowLegend};

// An index outside the document's analyses, such as the -1 of a node without a response, gives
// null. The view then keeps response id -1 and leaves the graph method as it was.
std::shared_ptr<OoAnalysisData> AnalysisOfNode(OoDocument& document, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= document.GetAnalyses().size()) return nullptr;
  return document.GetAnalysis(index);
}

// The flag true asks for the numerical graph data; the overlay view asks with false. Without an
// optimization the view gets fresh data over the design, so the base class is handed a data object
// in both cases.
std::shared_ptr<OoModelGraphData> GraphDataOf(OoDocument& document) {
  const std::shared_ptr<OoOptimization>& optimization = document.GetDesign().GetOptimization();
  if (optimization) return optimization->GetModelGraphData(true);
  return std::make_shared<OoModelGraphData>(&document.GetDesign());
}

// The counts of the View menu: c components, p other factors, k categoric
// process factors (none held at a constant value), g the most active
// components of one mixture group (c without groups).
struct MenuCounts {
  int c = 0;
  int p = 0;
  int k = 0;
  int g = 0;
  bool groups = false;
};

// Factors held constant are left out of the counts. Example: three components in group 0, two in
// group 1, one numeric and one categoric process factor give c = 5, g = 3, p = 2 and k = 1.
MenuCounts CountMenuFactors(const OoDesign& design) {
  MenuCounts counts;
  std::map<int, int> perGroup;
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr || factor->IsHeldConstant()) continue;
    if (factor->IsMixture()) {
      ++counts.c;
      ++perGroup[design.GetMixtureGroupOf(i)];
    } else {
      ++counts.p;
      if (factor->IsCategoric()) ++counts.k;
    }
  }
  counts.groups = design.HasMixtureGroups();
  counts.g = counts.c;
  if (counts.groups) {
    counts.g = 0;
    // Components with a negative group index count towards c but not towards g. If no component
    // has a group of its own, g stays 0 and the types that need g > 2 on account of the mixture
    // drop out.
    for (const auto& [group, count] : perGroup)
      if (group >= 0) counts.g = std::max(counts.g, count);
  }
  return counts;
}

}  // namespace

// The trace choices are built on m_graphData, which the base class has already set when the
// members are initialized.
OoOptiGraphsView::OoOptiGraphsView(OoDocument& document, OoNodeId node)
    : OoGraphsView(GraphDataOf(document)),
      m_document(document),
      m_optimization(document.GetDesign().GetOptimization()),
      m_analysis(AnalysisOfNode(document, node.GetIndex())),
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)) {
  if (m_analysis) m_responseId = m_analysis->GetResponseId();
  ChooseDefaultMethod();
  const OoDesign& design = document.GetDesign();
  if (design.studyType == kStudyMixture || design.studyType == kStudyCombined) m_traceChoices->ResetTraceReference();
}

// The analysis is shared with the source view, while the graph data and the optimization are
// copied. The copied optimization still refers to the same document's design. The bool is not
// read; it only selects this constructor.
OoOptiGraphsView::OoOptiGraphsView(const OoOptiGraphsView& other, bool)
    : OoGraphsView(std::make_shared<OoModelGraphData>(*other.m_graphData)),
      m_document(other.m_document),
      m_analysis(other.m_analysis),
      m_responseId(other.m_responseId),
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)) {
  const OoWaitCursor wait;
  if (other.m_optimization) {
    m_optimization = std::make_shared<OoOptimization>(*other.m_optimization, &m_document.GetDesign());
    // The copied function is rebuilt first and then given to the copied graph data, so that the
    // pop-out draws from its own optimization and not from the source's.
    m_optimization->GetDesirabilityFn().Rebuild();
    m_graphData->SetDesirabilityFn(&m_optimization->GetDesirabilityFn());
  }
  // With the index carried over, the copy's first window does not move the factors while its
  // current solution is the one already followed.
  m_lastFollowed = other.m_lastFollowed;
  ChooseDefaultMethod();
}

// Undoes the registration of the view as its own listener made in AddViewMenuItems.
OoOptiGraphsView::~OoOptiGraphsView() { RemoveListener(this); }

// Acts only for a node that names a response still found in the design; otherwise the method
// stored in the graph data stays.
void OoOptiGraphsView::ChooseDefaultMethod() {
  if (m_responseId < 0 || !m_graphData) return;
  const OoResponse* response = m_document.GetDesign().FindResponseById(m_responseId);
  if (response == nullptr) return;
  m_graphData->SetGraphMethod(ChooseDefaultGraphMethod(response->GetModel(), m_graphData->GetFactorSettings()));
}

bool OoOptiGraphsView::CanCreateWindow(std::string& reason) { return m_document.CanOptimize(reason); }

// The search must come before the flags are counted and before the window is built, because both
// depend on the solutions it finds. Without an optimization the base class supplies the window.
OoPrintableWindow* OoOptiGraphsView::CreateWindow() {
  if (!m_optimization) return OoView::CreateWindow();
  m_graphData->SetViewKind(kGraphViewNumericalOptimization);
  if (!m_optimization->IsSearchDone()) m_optimization->SearchOptimum();
  if (m_optimization->HaveResultsChanged())
    m_graphData->SetFlagCount(static_cast<std::size_t>(m_optimization->GetSolutionCount()));
  // The client calls this function to make its content, passing its own peer as parent. The
  // function captures the view, and the window gets the address of m_lastFollowed, so the view has
  // to outlive both.
  return new OoOptiGridClient(
      GetHostPane(), m_optimization,
      [this](wxWindow* parent) {
        auto* client = dynamic_cast<OoOptiClient*>(OoWnd::FromPeer(parent));
        auto* window = new OoOptiGraphWindow(parent, client, m_optimization, m_graphData, &m_lastFollowed);
        window->AddListener(this);
        // Messages come from two sources, the window and its graph holder, and the view has to
        // listen to both.
        if (window->GetHolder() != nullptr) window->GetHolder()->AddListener(this);
        return window;
      },
      true);
}

// The base class's window can be something other than a strip client, for instance when there is
// no optimization, and then the result is null.
OoOptiGraphWindow* OoOptiGraphsView::GetGraphWindow() const {
  auto* client = dynamic_cast<OoOptiClient*>(OoView::GetWindow());
  return client != nullptr ? dynamic_cast<OoOptiGraphWindow*>(client->GetContent()) : nullptr;
}

// Gives null instead of throwing when the memory for the new view cannot be allocated.
OoView* OoOptiGraphsView::Clone() { return new (std::nothrow) OoOptiGraphsView(*this, true); }

// The base class is asked in every case; the graph window is asked only when the base class
// agrees.
bool OoOptiGraphsView::CanClose() {
  const bool base = OoView::CanClose();
  return base && (GetGraphWindow() == nullptr || GetGraphWindow()->CanLeave());
}

bool OoOptiGraphsView::HasPendingEdit() {
  return OoView::HasPendingEdit() || (GetGraphWindow() != nullptr && GetGraphWindow()->HasPendingEdit());
}

void OoOptiGraphsView::HideToolboxes() {
  OoGraphsView::HideToolboxes();
  // OnMessage notifies the palette through this pointer, so it must not stay set once the palettes
  // are put away.
  m_factorsToolbox = nullptr;
}

// A refusal by the base class is final. The closing range test skips the tool window keys 6002 to
// 6008: 6003 gives false, 6001 gives true. The legend key 6005 lies inside that range but changes
// the drawing, so it has to be tested before.
bool OoOptiGraphsView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (!OoView::NeedsRefreshAfter(key)) return false;
  if (key == OoPropertyKey(kRotationControl, "angt") || key == OoPropertyKey(kRotationControl, "angp")) return false;
  if (key.id == kFactorSettingChanged && PasteInProgress) return false;
  if (key.id == kOptiShowLegend) return true;
  return key.id < kOptiShowTraceChoices || key.id > kOptiShowGraphsTool;
}

void OoOptiGraphsView::SelectGraphType(int commandId) {
  // A graph criterion index at or above the number of response criteria stands for all responses.
  // With three criteria, 0 to 2 are single ones and 3 means all, so 3 is refused here while -1,
  // the desirability, passes.
  if ((commandId == 3415 || commandId == 3416 || commandId == 3417) && m_optimization &&
      m_optimization->GetGraphCriterion() >= m_optimization->CountCriteria(kFilterResponseModels)) {
    QueueMessage(kMsgNo3DForAllResponses);
    ShowQueuedError();
    return;
  }
  OoGraphsView::SelectGraphType(commandId);
}

void OoOptiGraphsView::HandleCommand(const OoPropertyKey& key) {
  if (!m_graphData) return;
  if (key == OoPropertyKey(kOptiShowLegend, 0)) GetGraphPrefs().SetGraphLegend(m_legend != 0);
  OoGraphsView::HandleCommand(key);
  if (!m_optimization) return;
  OoOptimization& optimization = *m_optimization;
  // The optimization is evaluated at the new levels whenever they are not those of the current
  // solution.
  if (key.id == kFactorSettingChanged) {
    const OoFloatArray& levels = m_graphData->GetFactorSettings().levels;
    const int current = optimization.GetCurrentSolution();
    if (current < 0) {
      optimization.EvaluateCurrentPoint(levels);
      return;
    }
    const OoFloatArray& point = optimization.GetSolution(current).point;
    // The first level that differs by more than the tolerance ends the link to the solution. With
    // a solution at (10, 5) and levels (10, 6), the second factor differs, the current solution
    // becomes -1 and the point (10, 6) is evaluated. If all levels match, the solution stays
    // selected. Only the length common to both arrays is compared.
    for (std::size_t i = 0; i < levels.size() && i < point.size(); ++i) {
      if (IsNearlyEqual(levels[i], point[i], kSolutionTolerance)) continue;
      optimization.SetCurrentSolution(-1);
      optimization.EvaluateCurrentPoint(levels);
      break;
    }
    return;
  }
  // This key comes before the factors move to the run, so the axes are already back at their
  // limits when the new settings arrive.
  if (key.id == kFactorsToDesignRun) optimization.SetGraphAxesToLimits();
  // Listening is left on here, unlike in OnMessage, because the view's own OnMessage has to
  // receive these two messages to step the solution.
  if (key.id == kCmdNextSolution) Broadcast(kMsgNextSolution, nullptr);
  if (key.id == kCmdPreviousSolution) Broadcast(kMsgPreviousSolution, nullptr);
}

void OoOptiGraphsView::OnMessage(std::uint16_t id, void* parameter) {
  // The notice ends here, so it is not sent on in this view's name.
  if (id == kMsgBroadcasterDying) return;
  if (id == kGraphMsgFactorSettings) {
    if (m_factorsToolbox != nullptr) m_factorsToolbox->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, 0));
    RebuildViewMenu();
    return;
  }
  // Steps stop at both ends without wrapping. With five solutions, next goes from 3 to 4 and then
  // does nothing. From -1, when the factors are off any solution, next selects 0 and previous does
  // nothing.
  if ((id == kMsgNextSolution || id == kMsgPreviousSolution) && m_optimization) {
    const int current = m_optimization->GetCurrentSolution();
    if (id == kMsgNextSolution && current < m_optimization->GetSolutionCount() - 1)
      m_optimization->SetCurrentSolution(current + 1);
    else if (id == kMsgPreviousSolution && current > 0)
      m_optimization->SetCurrentSolution(current - 1);
    else
      return;
    // The step is reported as a command of the solution selector, since setting the index in the
    // optimization alone does not run the view's command handling.
    OnCommand(OoPropertyKey(kOptiSelectorId));
    return;
  }
  // The view is its own listener, so with listening on this broadcast would come straight back
  // here and repeat without end.
  DisableListening();
  Broadcast(id, parameter);
  EnableListening();
}

void OoOptiGraphsView::AddViewMenuItems(OoMenu& menu) {
  // The menu can be built more than once for a view, and the check keeps it from registering
  // twice.
  if (!HasListener(this)) AddListener(this);
  m_helpTexts.clear();
  m_graphChoices.Clear();
  const OoDesign& design = m_document.GetDesign();
  const MenuCounts counts = CountMenuFactors(design);
  const int c = counts.c;
  const int p = counts.p;
  const int k = counts.k;
  const int pn = p - k;
  const int g = counts.g;
  const bool groups = counts.groups;
  // Each offered type enters the menu, the Graphs Tool choices and the help texts in one call.
  // This keeps the last two in the same order, so entry i of one belongs to entry i of the other.
  const auto graphType = [&](bool condition, const char* text, int method, const char* label, int icon,
                             const std::string& help) {
    if (!condition) return;
    menu.AddRadioItem(kOptiGraphTypeGroup, text, method);
    m_graphChoices.Add(label, CommandOfMethod(method), icon, false);
    m_helpTexts.push_back(help);
  };
  // A trace needs three components within one group: two groups of two give c = 4 but g = 2, and
  // no trace is offered.
  graphType(g > 2 && c > 2, "&Trace", kGraphTrace, "Trace", 3443,
            p > 1 ? "Use to choose mixture factors to plot on other graphs"
                  : "Use to choose factors to plot on other graphs");
  graphType(p > 1 && p > k, "&Perturbation", kGraphPerturbation, "Perturbation", 3444,
            c > 2 ? "Use to choose process factors to plot on other graphs"
                  : "Use to choose factors to plot on other graphs");
  graphType(p > 0, "&One Factor", kGraphOneFactor, "One Factor", 3439, "Show one factor plot of desirability function");
  graphType(p > 1, "&All Factors", kGraphAllFactors, "All Factors", 3449,
            "Show all factor plots of desirability function");
  graphType(c == 0 && p == 0, "&Simple Sample", kGraphSimpleSample, "Simple Sample", 3501,
            "Show simple sample plot of desirability function");
  graphType(p > 1, "&Interaction", kGraphInteraction, "Interaction", 3435,
            "Show interaction plot of desirability function");
  graphType(c > 1, "T&wo Component Mix", kGraphTwoFactorMix, "Two Component", 3445,
            "Show contour plot of desirability function");
  // Two components with one numeric factor fail this test and get only the mix-process contour.
  // Two numeric or two categoric factors pass, but one of each without a mixture does not.
  graphType((g > 2 || pn > 1 || k > 1) && (p > 1 || c > 2), "&Contour", kGraphContour, "Contour", 3431,
            "Show contour plot of desirability function");
  graphType(groups && c > 3, "Contour &Mix-Mix", kGraphCombinedMix, "Mix-Mix", 3436,
            "Creates mix mix contour plot for Combined Mix-Process");
  graphType(c > 1 && pn > 0, "Contour Mix-P&rocess", kGraphContourMixProc, "Mix-Process", 3437,
            "Creates contour plot for Combined Mix-Process desirability function");
  // Since g never exceeds c, this holds in the same cases as the contour's condition.
  graphType(((c > 2 && g > 2) || pn > 1 || k > 1) && (p > 1 || c > 2), "&3D Surface", kGraph3D, "3D Surface", 3429,
            "Show 3D plot of desirability function");
  graphType(groups && c > 3, "3&D Surface Mix-Mix", kGraph3DMixMix, "3D Mix-Mix", 3446,
            "Creates mix mix 3D plot of response");
  graphType(c > 1 && pn > 0, "3D &Surface Mix-Process", kGraph3DMixMixProc, "3D Mix-Process", 3428,
            "Creates a mix by process 3D plot of response");
  graphType(p > 2, "C&ube", kGraphCube, "Cube", 3448, "Show cube plot of desirability function");

  menu.AddSeparator();
  AddToolWindowItems(menu, kToolKeys, c > 2, true);
  OoToolWindowState& factorsTool = m_graphData->GetToolWindowState(kToolFactors);
  // This count includes factors held constant, unlike those above. With fewer than two factors the
  // palette is both hidden and disabled; enabling it again later does not show it by itself.
  if (design.GetFactorCount(true) < 2) {
    factorsTool.shown = 0;
    factorsTool.enabled = 0;
  } else {
    factorsTool.enabled = 1;
  }
  AddPopOutItems(menu);
}

void OoOptiGraphsView::LinkValues() {
  OoGraphsView::LinkValues();
  // The radio group works directly on the method field of the graph data, so m_graphData must be
  // set before values are linked.
  LinkValue(OoPropertyKey(kOptiGraphTypeGroup, 0), OoLink(&m_graphData->GraphMethodField()));
  LinkToolWindows(kToolKeys);
}

void OoOptiGraphsView::CreateToolboxes() {
  // Palettes that already exist are kept, so a repeated call does not double them.
  if (!GetToolboxes().empty()) return;
  OoGraphsView::CreateToolboxes();
  OoDesign& design = m_document.GetDesign();
  if (design.GetFactorCount(true) == 0) return;
  wxWindow* host = GetHostPane();
  AddTraceToolbox(host, kTraceGraphToolId, design, *m_traceChoices);
  AddRotationToolbox(host, kRotationToolId);
  // The Factors Tool works on the design the graph data refer to, and on the document's design
  // only when they have none.
  OoDesign* graphDesign = m_graphData->GetDesign() != nullptr ? m_graphData->GetDesign() : &design;
  m_factorsToolbox = AddFactorsToolbox(host, *graphDesign);
  AddCrosshairsToolbox(host, kCrosshairsToolId);
}

OoView* NewOptiGraphsView(OoDocument& document, OoNodeId node) {
  return new (std::nothrow) OoOptiGraphsView(document, node);
}

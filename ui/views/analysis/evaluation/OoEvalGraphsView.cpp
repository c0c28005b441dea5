/*
 * Presents the graphs of a design evaluation: standard error plots and, when the evaluation has
 * FDS results, the fraction-of-design-space graph. The graph data holds the chosen method;
 * HandleCommand derives the response kind and the palette states from it, and CreateWindow picks
 * the window class by it. FDS settings are loaded from the design in PrepareData and written back
 * by StoreFdsSettings, so edits must be stored before the next load. Messages from the graph
 * windows arrive in OnMessage, which refreshes the palettes and the menu or passes point
 * information on.
 */
#include "ui/views/analysis/evaluation/OoEvalGraphsView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/tables/OoTable.h"
#include "foundation/text/StringUtils.h"
#include "graphs/base/OoGraph.h"
#include "graphs/evaluation/FDSGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "numerics/OoGraphSettingsRecord.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/evaluation/OoEvalGraphWindow.h"
#include "ui/views/analysis/evaluation/OoFDSChoices.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoTraceChoices.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr const char* kNotComputed = "Evaluation not computed yet";
constexpr int kFactorsSheetKey = 5277;

// The check items and palettes of the view's tool windows.
constexpr OoToolWindowKeys kToolKeys{.showTrace = kEvalShowTraceChoices,
                                     .traceTool = kEvalTraceToolId,
                                     .showRotation = kEvalShowRotation,
                                     .rotationTool = kEvalRotationToolId,
                                     .showFactors = kEvalShowFactorsTool,
                                     .factorsTool = kEvalFactorsToolId,
                                     .showCrosshairs = kEvalShowCrosshairs,
                                     .crosshairsTool = kEvalCrosshairsToolId,
                                     .showGraphs = kEvalShowGraphsTool,
                                     .showLegend = kEvalShowLegend};

// HasResults is tested first because the results are dereferenced right after it.
bool HasFdsResults(const OoEvaluationData& evaluation) {
  return evaluation.HasResults() && evaluation.GetResults()->HasFdsResult();
}

// Exact, as the values were stored; NaN on either side differs.
bool Differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

// One graph type of the View menu and the Graphs Tool.
struct GraphType {
  // Menu text, where the ampersand marks the mnemonic letter.
  const char* text;
  int method;
  // Shorter caption for the Graphs Tool, without a mnemonic.
  const char* label;
  int icon;
};

}  // namespace

// FDS availability is read once here and sets the starting state: with FDS results the FDS page is
// shown and m_stdErrorState is 0, without them it is the reverse. Several initialisers read
// m_evaluation, m_fdsAvailable and m_fds, so those members must be declared ahead of the ones that
// use them.
OoEvalGraphsView::OoEvalGraphsView(OoDocument& document)
    : OoGraphsView(document.GetEvaluation()->GetModelGraphData(document.GetDesign())),
      m_document(document),
      m_evaluation(document.GetEvaluation()),
      m_fdsAvailable(HasFdsResults(*m_evaluation)),
      m_fds(std::make_shared<FDSGraphData>()),
      m_fdsPageShown(m_fdsAvailable ? 1 : 0),
      m_fdsPageEnabled(m_fdsAvailable ? 1 : 0),
      m_fdsChoices(std::make_unique<OoFDSChoices>(m_fds)),
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)),
      m_stdErrorState(m_fdsAvailable ? 0 : 1),
      m_fdsShown(m_fdsAvailable ? 1 : 0) {
  const OoWaitCursor wait;
  PrepareData();
}

// The copy gets its own model graph data but shares the FDS data, so a change to the FDS settings
// in one view also reaches the other. The unused flag only sets this constructor apart from the
// ordinary copy constructor.
OoEvalGraphsView::OoEvalGraphsView(const OoEvalGraphsView& other, bool /*copy*/)
    : OoGraphsView(std::make_shared<OoModelGraphData>(*other.m_graphData)),
      m_document(other.m_document),
      m_evaluation(other.m_evaluation),
      m_fdsAvailable(HasFdsResults(*m_evaluation)),
      m_fds(other.m_fds),
      m_fdsPageShown(other.m_fdsPageShown),
      m_fdsPageEnabled(other.m_fdsPageEnabled),
      m_fdsChoices(std::make_unique<OoFDSChoices>(m_fds)),
      // The copy's trace tool edits the copy's own graph.
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)),
      m_stdErrorState(other.m_stdErrorState),
      m_fdsShown(other.m_fdsShown) {
  const OoWaitCursor wait;
  PrepareData();
}

OoEvalGraphsView::~OoEvalGraphsView() {
  // Its own listener: no message of its going reaches it half destroyed.
  RemoveListener(this);
}

OoView* NewEvalGraphsView(OoDocument& document) { return new OoEvalGraphsView(document); }

OoView* OoEvalGraphsView::Clone() { return new OoEvalGraphsView(*this, true); }

// The settings are loaded first because the refresh takes its variance scale from them.
// CreateWindow calls this again to pick up results computed since construction. Any unsaved change
// in m_fds is overwritten when the design has graph settings.
void OoEvalGraphsView::PrepareData() {
  const OoDesign& design = m_document.GetDesign();
  if (design.graphSettings != nullptr) m_fds->SetSettings(design.graphSettings->GetFdsSettings());
  m_graphData->RefreshFromEvaluation(m_evaluation->GetResults(), m_fds->settings.GetVarianceScale());
}

void OoEvalGraphsView::StoreFdsSettings() {
  OoDesign& design = m_document.GetDesign();
  if (design.graphSettings != nullptr) design.graphSettings->SetFdsSettings(m_fds->settings);
}

void OoEvalGraphsView::RefreshFdsPage() {
  // The page is null until the toolboxes are created, after they are hidden, and when there are no
  // FDS results, so callers need not check.
  if (m_fdsPage == nullptr) return;
  m_fdsChoices->Validate(m_fdsPage->GetLinks(), 0);
  m_fdsPage->UpdateControl(-1);
}

// ====================================================================== the window

bool OoEvalGraphsView::CanCreateWindow(std::string& reason) {
  reason.clear();
  // Missing results are computed now, and only a failure there gives a reason to refuse. Existing
  // results are computed again when their significance level no longer matches the preference:
  // results made at 0.05 are redone once the preference is 0.10.
  if (!m_evaluation->HasResults()) {
    if (!m_evaluation->EvaluateDesign()) reason = kNotComputed;
  } else if (!IsNearlyEqual(m_evaluation->GetResults()->significanceAlpha,
                            GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold))) {
    m_evaluation->EvaluateDesign();
  }
  return reason.empty();
}

OoPrintableWindow* OoEvalGraphsView::CreateWindow() {
  // Evaluates by itself if CanCreateWindow has not done so, and falls back to the base class
  // window if that fails.
  if (!m_evaluation->HasResults() && !m_evaluation->EvaluateDesign()) return OoView::CreateWindow();
  PrepareData();
  OoDesign& design = m_document.GetDesign();
  // The FDS graph has its own window class; every other method is drawn by the general model graph
  // window.
  if (m_graphData->GetGraphMethod() == kGraphFDS) {
    auto* window = new OoEvalGraphWindow(GetHostPane(), m_graphData, m_fds, m_evaluation->GetResults(), &design);
    window->SetHelpId(kEvalFdsHelpId);
    window->AddListener(this);
    RefreshFdsPage();
    return window;
  }
  auto* window = new OoModelGraphWindow(GetHostPane(), m_graphData, nullptr, &design, nullptr);
  window->SetHelpId(0);
  window->AddListener(this);
  // The holder is listened to as well as the window, so messages from either one reach OnMessage.
  if (window->GetHolder() != nullptr) window->GetHolder()->AddListener(this);
  return window;
}

// ====================================================================== commands

void OoEvalGraphsView::HandleCommand(const OoPropertyKey& key) {
  if (!m_graphData) return;
  if (key == OoPropertyKey(kEvalShowLegend, 0)) GetGraphPrefs().SetGraphLegend(m_legend != 0);
  SelectGraphType(key.id);
  OoModelGraphData& data = *m_graphData;
  // The method is read back from the graph data, so what follows fits the graph now chosen,
  // whichever command led here.
  m_fdsShown = data.GetGraphMethod() == kGraphFDS ? 1 : 0;
  data.SetResponseKind(m_fdsShown != 0 ? kShowFds : kShowStdError);
  const int standardError = data.GetResponseKind() == kShowStdError ? 1 : 0;
  // Palette states are reset only on a switch between FDS and standard error. Going from FDS to
  // Contour turns the state from 0 to 1, which shows the factors tool and hides the FDS page.
  // Going from Contour to 3D Surface leaves it at 1, so a factors tool the user closed stays
  // closed.
  if (standardError != m_stdErrorState) {
    m_stdErrorState = standardError;
    OoToolWindowState& factors = data.GetToolWindowState(kToolFactors);
    factors.enabled = standardError;
    factors.shown = standardError;
    m_fdsPageShown = m_fdsShown;
    m_fdsPageEnabled = m_fdsShown;
  }
  // Stored before the base class acts on the command, because a later PrepareData would reload the
  // design's older settings over the user's choice.
  if (m_fdsShown != 0) StoreFdsSettings();
  OoGraphsView::HandleCommand(key);
}

bool OoEvalGraphsView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (!OoView::NeedsRefreshAfter(key)) return false;
  // A change of either rotation angle needs no refresh.
  if (key == OoPropertyKey(kRotationControl, "angt") || key == OoPropertyKey(kRotationControl, "angp")) return false;
  if (key == OoPropertyKey(kFactorsSheetKey, 0) && PasteInProgress) return false;
  // Must come before the range test, so that the legend still refreshes if its id lies within that
  // range.
  if (key.id == kEvalShowLegend) return true;
  // Commands from the FDS choices item to the Graphs Tool item only show or hide palettes, so they
  // need no refresh.
  return key.id < kEvalShowFdsChoices || key.id > kEvalShowGraphsTool;
}

// ====================================================================== leaving

bool OoEvalGraphsView::HasPendingEdit() { return OoView::HasPendingEdit() || FdsOptionsPending(); }

// Compares the three FDS values in use with those kept in the results. CanClose writes back the
// same three, so a value added to one must be added to the other, or the edit would stay pending.
// Without results there is nothing to compare.
bool OoEvalGraphsView::FdsOptionsPending() const {
  if (!m_evaluation->HasResults()) return false;
  const FdsResult& kept = m_evaluation->GetResults()->fds;
  const OoGraphSettingsRecord& settings = m_fds->settings;
  return Differs(GetToleranceOrDefault(settings), kept.fdsTolerancePop) ||
         Differs(GetSignificanceOrDefault(settings), kept.fdsToleranceAlpha) ||
         Differs(m_fds->toleranceWidth, kept.tiMultiplier);
}

bool OoEvalGraphsView::CanClose() {
  if (m_evaluation->HasResults()) {
    // A reference into the evaluation's results, so the assignments change the kept values in
    // place without evaluating again.
    FdsResult& kept = m_evaluation->GetResults()->fds;
    kept.fdsToleranceAlpha = GetSignificanceOrDefault(m_fds->settings);
    kept.fdsTolerancePop = GetToleranceOrDefault(m_fds->settings);
    kept.tiMultiplier = m_fds->toleranceWidth;
  }
  if (m_fdsShown != 0) StoreFdsSettings();
  return OoView::CanClose();
}

// ====================================================================== the View menu

OoEvalGraphsView::FactorCounts OoEvalGraphsView::CountFactors() const {
  // Factors held constant are left out. Process factors include the categoric ones: three mixture
  // components, one numeric and one categoric factor give mixture 3, process 2, categoric 1 and
  // numeric 1.
  FactorCounts counts;
  const OoDesign& design = m_document.GetDesign();
  std::map<int, int> perGroup;
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr || factor->IsHeldConstant()) continue;
    if (factor->IsMixture()) {
      ++counts.mixture;
      ++perGroup[design.GetMixtureGroupOf(i)];
      continue;
    }
    ++counts.process;
    if (factor->IsCategoric()) ++counts.categoric;
  }
  counts.numeric = counts.process - counts.categoric;
  counts.groups = static_cast<int>(design.GetMixtureGroups().size());
  // Without mixture groups all components count as one mixture. With groups of 3 and 2 components,
  // mixture is 5 but largestMix is 3. Components with a negative group number belong to no group
  // and are not considered.
  counts.largestMix = counts.mixture;
  if (counts.groups > 0) {
    counts.largestMix = 0;
    for (const auto& [group, count] : perGroup)
      if (group >= 0) counts.largestMix = std::max(counts.largestMix, count);
  }
  return counts;
}

void OoEvalGraphsView::AddViewMenuItems(OoMenu& menu) {
  OoModelGraphData& data = *m_graphData;
  AddListener(this);
  // Help texts and tool choices are rebuilt together with the menu. Texts are appended in the
  // order of the items, so an item and its text must be added as a pair.
  m_helpTexts.clear();
  data.SetIntervalDisplayFlag(kIntervalLSDBars, false);
  m_graphChoices.Clear();

  const FactorCounts n = CountFactors();
  const int C = n.mixture;
  const int P = n.process;
  const int K = n.categoric;
  const int N = n.numeric;
  const int G = n.groups;
  const int L = n.largestMix;
  const OoDesign& design = m_document.GetDesign();
  const auto choice = [this](const GraphType& type) {
    m_graphChoices.Add(type.label, CommandOfMethod(type.method), type.icon, false);
  };
  // An offered type goes in when its own rule allows it for the counts.
  const auto offer = [&](bool offered, int m, int p, const GraphType& type, const std::string& help) {
    // Both the view's own condition and the menu's rule for the two counts must hold. A refused
    // type returns before anything is recorded, which keeps menu, Graphs Tool and help texts in
    // step.
    if (!offered || !menu.AddItemIfAllowed(m, p, kEvalGraphTypeGroup, type.text, type.method)) return;
    choice(type);
    m_helpTexts.push_back(help);
  };

  if (m_fdsAvailable) {
    const GraphType fds{"&Fraction of Design Space", kGraphFDS, "FDS", 3434};
    // Added directly, without the rule for factor counts, since only the presence of FDS results
    // decides here.
    menu.AddRadioItem(kEvalGraphTypeGroup, fds.text, fds.method);
    choice(fds);
    m_helpTexts.push_back("Use to evaluate the entire design space at once");
  }
  // A longer list after the offer shows that Trace was really added.
  const std::size_t beforeTrace = m_helpTexts.size();
  offer(L > 2, C, P, {"&Trace", kGraphTrace, "Trace", 3443},
        P > 1 ? "Use to choose mixture factors to plot on other graphs"
              : "Use to choose factors to plot on other graphs");
  // An existing trace reference is kept, so rebuilding the menu does not lose it.
  if (m_helpTexts.size() > beforeTrace && data.GetTraceReference().empty()) m_traceChoices->ResetTraceReference();
  // Needs two process factors with at least one numeric: P = 2 with K = 1 passes, P = 2 with K = 2
  // does not.
  offer(P > 1 && K<P, C, P, {"&Perturbation", kGraphPerturbation, "Perturbation", 3444}, C> 2
            ? "Use to choose process factors to plot on other graphs"
            : "Use to choose factors to plot on other graphs");
  offer(true, C, P, {"&One Factor", kGraphOneFactor, "One Factor", 3439}, "Creates one factor plot of standard error");
  offer(true, C, P, {"&Simple Sample", kGraphSimpleSample, "Simple Sample", 3501}, "Creates simple sample plot");
  offer(true, C, P, {"&Interaction", kGraphInteraction, "Interaction", 3435}, "Creates plot of interactions");
  offer(C > 1, C, P, {"T&wo Component Mix", kGraphTwoFactorMix, "Two Component", 3445},
        "Creates two component mix plot of standard error");
  // Needs three components in one mixture, two numeric factors or two categoric ones. Two groups
  // of two components with one numeric and one categoric factor fail all three tests.
  offer(L > 2 || N > 1 || K > 1, C, P, {"&Contour", kGraphContour, "Contour", 3431},
        "Creates contour plot of standard error");
  // The design's factor count includes factors held constant, which L leaves out, so three
  // components plus one held factor do not qualify.
  offer(L == 3 && G == 0 && design.GetFactorCount() == 3, C, P,
        {"&Real Contour", kGraphRealContour, "Real Contour", 3507},
        "Creates contour plot of response in reals with a fixed range");
  offer(G > 0, C, P, {"Contour &Mix-Mix", kGraphCombinedMix, "Mix-Mix", 3436},
        "Creates mix mix contour plot for Combined Mix-Process");
  // The menu's rule gets N instead of P here, so categoric factors do not count: P = 3 with K = 1
  // is passed as 2. K < P is the same as N > 0.
  offer(C > 1 && K < P, C, N, {"Contour Mix-P&rocess", kGraphContourMixProc, "Mix-Process", 3437},
        "Creates contour plot for Combined Mix-Process standard error");
  // In effect the Contour condition, as L never exceeds C.
  offer((C > 2 && L > 2) || N > 1 || K > 1, C, P, {"&3D Surface", kGraph3D, "3D Surface", 3429},
        "Creates 3D plot of standard error");
  offer(G > 0, C, P, {"3&D Surface Mix-Mix", kGraph3DMixMix, "3D Mix-Mix", 3446},
        "Creates mix mix 3D plot of standard error");
  offer(C > 1 && N > 0, C, N, {"3D &Surface Mix-Process", kGraph3DMixMixProc, "3D Mix-Process", 3428},
        "Creates 3D plot for Combined Mix-Mix-Process of standard error");

  menu.AddSeparator();
  if (m_fdsAvailable) {
    menu.AddCheckItem(kEvalShowFdsChoices, "Show &FDS Choices");
    m_helpTexts.push_back("Toggles FDS choice tool on/off");
  }
  AddToolWindowItems(menu, kToolKeys, C > 2, true);

  OoToolWindowState& factors = data.GetToolWindowState(kToolFactors);
  // With a single factor the tool is hidden and disabled. Otherwise only its enabled state follows
  // the graph type, and whether it is shown is left alone.
  if (design.GetFactorCount() < 2) {
    factors.shown = 0;
    factors.enabled = 0;
  } else {
    factors.enabled = m_stdErrorState;
  }
  AddPopOutItems(menu);
}

// ====================================================================== palettes and links

void OoEvalGraphsView::HideToolboxes() {
  // The pointers are cleared before the base class call, so a message arriving from then on finds
  // null in RefreshFdsPage and OnMessage.
  m_fdsToolbox = nullptr;
  m_fdsPage = nullptr;
  m_factorsToolbox = nullptr;
  OoGraphsView::HideToolboxes();
}

void OoEvalGraphsView::CreateToolboxes() {
  // Existing toolboxes are kept, so a repeated call does not create a second set.
  if (!GetToolboxes().empty()) return;
  OoGraphsView::CreateToolboxes();
  wxWindow* host = GetHostPane();
  OoDesign& design = m_document.GetDesign();
  if (m_fdsAvailable) {
    // If no toolbox is created, m_fdsPage stays null and RefreshFdsPage does nothing.
    if ((m_fdsToolbox = CreateToolbox(host, kEvalFdsToolId, "FDS Graph")) != nullptr) {
      m_fdsPage = NewFDSChoicesDialog(*m_fdsChoices, host);
      m_fdsToolbox->AddPage(m_fdsPage, "FDS");
      AddToolbox(m_fdsToolbox);
    }
  }
  AddTraceToolbox(host, kEvalTraceToolId, design, *m_traceChoices);
  AddRotationToolbox(host, kEvalRotationToolId);
  if (design.GetFactorCount() >= 1) {
    // The graph data's own design is preferred, and the document's design serves when it has none.
    OoDesign* graphDesign = m_graphData->GetDesign() != nullptr ? m_graphData->GetDesign() : &design;
    m_factorsToolbox = AddFactorsToolbox(host, *graphDesign);
  }
  AddCrosshairsToolbox(host, kEvalCrosshairsToolId);
}

void OoEvalGraphsView::LinkValues() {
  OoGraphsView::LinkValues();
  OoModelGraphData& data = *m_graphData;
  constexpr std::int32_t kValue = 0;
  constexpr std::int32_t kEnabled = PropertyTag("enab");
  // A link holds the address of the int, so the view and its graph data must outlive the links.
  const auto link = [this](int id, std::int32_t tag, int* field) { LinkValue(OoPropertyKey(id, tag), OoLink(field)); };
  link(kEvalGraphTypeGroup, kValue, &data.GraphMethodField());
  // The menu's check item and the palette share the same two fields, so they cannot disagree about
  // whether the page is shown or enabled.
  for (const int key : {kEvalShowFdsChoices, kEvalFdsToolId}) {
    link(key, kValue, &m_fdsPageShown);
    link(key, kEnabled, &m_fdsPageEnabled);
  }
  LinkToolWindows(kToolKeys);
}

// ====================================================================== messages

void OoEvalGraphsView::OnMessage(std::uint16_t id, void* parameter) {
  switch (id) {
    case kGraphMsgViewChanged:
    case kGraphMsgFactorSettings:
      // The factors palette exists only while the toolboxes do and the design has at least one
      // factor.
      if (m_factorsToolbox != nullptr) m_factorsToolbox->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, 0));
      RebuildViewMenu();
      return;
    case kGraphMsgFdsChanged:
      RefreshFdsPage();
      return;
    case kGraphMsgPointInfo:
    case kGraphMsgPointInfoCleared:
      // AddViewMenuItems makes the view a listener of itself, so without this pause its own
      // broadcast would come straight back here and repeat without end.
      DisableListening();
      Broadcast(id, parameter);
      EnableListening();
      return;
    default:
      return;
  }
}

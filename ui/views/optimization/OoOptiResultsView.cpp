/*
 * Shows the solutions of an optimization as a report grid, desirability ramps or a bar graph, and
 * lets the user switch between them. The view owns the mode and the options and hands its window
 * pointers to both, so a mode set through the window is at once the view's mode. The optimization
 * is shared by pointer between the view, its window and that window's content, so the current
 * solution is the same for them. CreateWindow finishes the search before it makes the window,
 * because the contents read the solutions. Palette buttons speak in command ids and the menu in
 * mode numbers; SyncModeChoice keeps the two in step.
 */
#include "ui/views/optimization/OoOptiResultsView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoValue.h"
#include "foundation/values/OoZRArray.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/optimization/OoBarGraph.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/optimization/OoOptiSolutionReport.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/palettes/OoButtonDialog.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/optimization/OoOptiRampWindow.h"

#include <new>

namespace {

constexpr const char* kBarGraphTitle = "Desirability";
constexpr const char* kCombinedBar = "Combined";
constexpr const char* kNoGraphTitle = "Unable to create graph.";
constexpr const char* kNoSolutionsMessage = "No solutions!";

// A stored mode outside 0 to 2 opens the ramps.
int StoredMode() {
  const int stored = GetGeneralPrefs().GetInt(OoGeneralPrefs::kOptiResultsView);
  return stored >= kOptiResultsReport && stored <= kOptiResultsBarGraph ? stored : kOptiResultsRamps;
}

}  // namespace

// ---------------------------------------------------------------- the report grid

OoOptiTextGridView::OoOptiTextGridView(wxWindow* parent, int controlId, std::shared_ptr<OoOptiSolutionReport> report)
    : OoExportableGridView(parent, controlId, std::make_shared<OoReportTable>(std::move(report)), "OoOptiTextGridView",
                           GetSheetFont()) {
  SetHelpId(kOptiTextGridHelpId);
}

// A repaint is enough here, whereas the bar graph gathers its numbers in BuildGraph and has to be
// built again.
void OoOptiTextGridView::Notify(const OoPropertyKey&) { InvalidateWindow(*this, nullptr, true); }

// ---------------------------------------------------------------- the bar graph

OoOptiHistogramWindow::OoOptiHistogramWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization)
    : OoGraphWindow(parent, "OoOptiHistogramWindow"), m_optimization(std::move(optimization)) {
  SetHelpId(kOptiHistogramHelpId);
  BuildGraph();
}

void OoOptiHistogramWindow::BuildGraph() {
  if (!m_optimization || m_optimization->GetSolutionCount() < 1) {
    SetGraph(new MessageGraph(GetHolder(), kNoGraphTitle, kNoSolutionsMessage, std::string()));
    return;
  }
  OoOptimization& optimization = *m_optimization;
  // This must come before the index is read, since the index goes straight into the solution
  // lookup. It writes to the shared optimization, so the choice holds for its other users too.
  if (optimization.GetCurrentSolution() < 0) optimization.SetCurrentSolution(0);
  const int current = optimization.GetCurrentSolution();
  const OoOptiSolution& solution = optimization.GetSolutionChecked(current);
  const int n = optimization.CountCriteria(kFilterReported);
  OoFloatArray values;
  OoStringArray names;
  OoSortableArray<bool> marks;
  OoSortableArray<bool> responseSide;
  for (int i = 0; i < n; ++i) {
    const OoOptiCriterion& criterion = optimization.GetCriterion(i, kFilterReported);
    names.push_back(criterion.GetName(false));
    const auto slot = static_cast<std::size_t>(i);
    // The i-th desirability belongs to the i-th reported criterion. A solution holding fewer
    // values than there are criteria gets zero bars for the rest: with 4 criteria and 3 values,
    // the fourth bar is 0.0.
    values.push_back(slot < solution.desirabilities.size() ? solution.desirabilities[slot] : 0.0);
    marks.push_back(criterion.GetKind() == kCriterionFactor || criterion.GetGoal().GetKind() != kGoalNone);
    responseSide.push_back(criterion.GetKind() != kCriterionFactor);
  }
  // The four arrays run in parallel, one entry per bar, so the combined bar is appended to each of
  // them: 5 criteria give 6 entries everywhere.
  names.push_back(kCombinedBar);
  values.push_back(optimization.GetSolutionValue(current));
  marks.push_back(true);
  responseSide.push_back(true);
  SetGraph(new OoBarGraph(GetHolder(), kBarGraphTitle, values, OoFloatRange(0.0, 1.0), names, marks, responseSide));
}

void OoOptiHistogramWindow::Notify(const OoPropertyKey&) {
  BuildGraph();
  InvalidateWindow(*this, nullptr, true);
}

// ---------------------------------------------------------------- the solution window

OoOptiSolutionWindow::OoOptiSolutionWindow(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, int* mode,
                                           OoOptiResultsOptions* options)
    : OoOptiClient(parent, optimization, false, "OoOptiSolutionWindow"), m_mode(mode), m_options(options) {
  // The base class was given a copy of the pointer, not a move, so the parameter is still usable
  // here. Without an optimization there is no report, and the report mode then falls through to
  // the empty window in SetMode.
  if (optimization) m_report = CreateOptiSolutionReport(optimization);
}

void OoOptiSolutionWindow::OnAttached() {
  OoOptiClient::OnAttached();
  // The content waits until the base class has attached, because SetMode makes it a child of this
  // window's peer.
  SetMode(m_mode != nullptr ? *m_mode : kOptiResultsRamps);
}

void OoOptiSolutionWindow::SetMode(int m) {
  if (m_mode != nullptr) *m_mode = m;
  wxWindow* peer = GetPeer();
  OoPrintableWindow* content = nullptr;
  if (m == kOptiResultsReport && m_report) {
    // The report outlives the grids: each switch to this mode puts a new grid over the same
    // report, so its extent is measured anew first.
    m_report->RemeasureExtent();
    auto* grid = new OoOptiTextGridView(peer, kOptiTextGridId, m_report);
    grid->SetPrintOption(static_cast<std::uint8_t>(m_options != nullptr && m_options->cellBorders != 0 ? 1 : 0));
    grid->SetBlitScrolling(false);
    content = grid;
  } else if (m == kOptiResultsRamps) {
    content = new OoOptiRampWindow(peer, this, GetOptimization(), m_options);
  } else if (m == kOptiResultsBarGraph) {
    content = new OoOptiHistogramWindow(peer, GetOptimization());
  } else {
    content = new OoPrintableWindow(peer, "OoOptiSolutionWindow");
  }
  SetContent(content, nullptr);
}

bool OoOptiSolutionWindow::ExportsAsPicture() {
  // A missing mode pointer counts as the ramps, as in OnAttached, so the export formats fit the
  // content shown.
  const int m = m_mode != nullptr ? *m_mode : kOptiResultsRamps;
  return m == kOptiResultsRamps || m == kOptiResultsBarGraph;
}

// ---------------------------------------------------------------- the view

OoOptiResultsView::OoOptiResultsView(OoDocument& owner)
    : OoOptiResultsView(owner, owner.GetDesign().GetOptimization()) {}

OoOptiResultsView::OoOptiResultsView(OoDocument& owner, std::shared_ptr<OoOptimization> shown)
    : document(owner), optimization(std::move(shown)), mode(StoredMode()) {
  modeCommands = {{kOptiResultsReport, kOptiReportCommand},
                  {kOptiResultsRamps, kOptiRampsCommand},
                  {kOptiResultsBarGraph, kOptiBarGraphCommand}};
  // Indexing is sound because StoredMode returns only 0 to 2, each a key of the map; an unknown
  // key would insert a command of 0. Mode 2, for example, gives 3509.
  modeCommand = modeCommands[mode];
}

OoPrintableWindow* OoOptiResultsView::CreateWindow() {
  if (optimization && !optimization->IsSearchDone()) optimization->SearchOptimum();
  OoGeneralPrefs& prefs = GetGeneralPrefs();
  prefs.SetValue(OoGeneralPrefs::kOptiResultsView, OoValue(mode));
  SaveRememberedOptions(prefs);
  // The window keeps the addresses of these two members, so the view must live as long as the
  // window uses them.
  return new OoOptiSolutionWindow(GetHostPane(), optimization, &mode, &options);
}

bool OoOptiResultsView::CanCreateWindow(std::string& reason) { return document.CanOptimize(reason); }

OoView* OoOptiResultsView::Clone() {
  std::shared_ptr<OoOptimization> copy;
  // The copy has its own current solution, so stepping through solutions in one view does not move
  // the other.
  if (optimization) copy = std::make_shared<OoOptimization>(*optimization, &document.GetDesign());
  auto* view = new (std::nothrow) OoOptiResultsView(document, copy);
  if (view == nullptr) return nullptr;
  // The constructor took the mode from the preferences, which may differ from the one shown here.
  // Mode and command are overwritten together, or SyncModeChoice would compare a mismatched pair.
  view->mode = mode;
  view->modeCommand = modeCommand;
  return view;
}

void OoOptiResultsView::HandleCommand(const OoPropertyKey& key) {
  if (key.id == kOptiReportCommand) mode = kOptiResultsReport;
  if (key.id == kOptiRampsCommand) mode = kOptiResultsRamps;
  if (key.id == kOptiBarGraphCommand) mode = kOptiResultsBarGraph;
  SyncModeChoice();
  if (!optimization) return;
  const int current = optimization->GetCurrentSolution();
  // Stepping stops at both ends: with 5 solutions, index 4 stays at 4 and index 0 does not go
  // back. Without solutions, index -1 is not below -1, so nothing is set.
  if (key.id == kCmdNextSolution && current < optimization->GetSolutionCount() - 1)
    optimization->SetCurrentSolution(current + 1);
  if (key.id == kCmdPreviousSolution && current > 0) optimization->SetCurrentSolution(current - 1);
}

void OoOptiResultsView::AddViewMenuItems(OoMenu& menu) {
  // The radio values are the modes themselves, since LinkValues ties this key directly to the mode
  // field.
  menu.AddRadioItem(kOptiModeKey1000, "Solutions &Report", kOptiResultsReport);
  menu.AddRadioItem(kOptiModeKey1000, "Ramp &Function Graph", kOptiResultsRamps);
  menu.AddRadioItem(kOptiModeKey1000, "&Desirability Bar Graph", kOptiResultsBarGraph);
  menu.AddSeparator();
  menu.AddCheckItem(kOptiShowToolKey, "Show &Solutions Tool");
  menu.AddCheckItem(kOptiCellBordersKey, "Show Cell &Borders");
  AddPopOutAndBarItems(menu);
}

void OoOptiResultsView::CreateToolboxes() {
  if (!GetToolboxes().empty()) return;
  OoViewChoiceList choices;
  choices.Add("Report", kOptiReportCommand, kOptiReportIcon, false);
  choices.Add("Ramps", kOptiRampsCommand, kOptiRampsIcon, false);
  choices.Add("Bar Graph", kOptiBarGraphCommand, kOptiBarGraphIcon, false);
  if (!IsPopOut()) choices.Add("Pop-Out View", kCmdPopOutView, kPopOutIcon, true);
  OoToolbox* tool = CreateToolbox(GetHostPane(), kSolutionsToolCommand, "Solutions Tool");
  modePage = new OoViewMenuChoices(GetHostPane(), choices);
  tool->AddPage(modePage, "Solutions");
  AddToolbox(tool);
}

void OoOptiResultsView::HideToolboxes() {
  // Cleared before the base class hides the toolboxes, so that SyncModeChoice, which tests for
  // null, no longer writes to the page.
  modePage = nullptr;
  OoView::HideToolboxes();
}

void OoOptiResultsView::LinkValues() {
  LinkValue(OoPropertyKey(kOptiModeKey1000, 0), OoLink(&mode));
  // The palette's key and the menu's check item are linked to the same field, so both show one
  // state.
  LinkValue(OoPropertyKey(kSolutionsToolCommand, 0), OoLink(&options.showSolutionsTool));
  LinkValue(OoPropertyKey(kSolutionsToolCommand, "enab"), OoLink(&toolEnabled));
  LinkValue(OoPropertyKey(kOptiShowToolKey, 0), OoLink(&options.showSolutionsTool));
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&modeCommand));
  SyncModeChoice();
  LinkValue(OoPropertyKey(kOptiCellBordersKey, 0), OoLink(&options.cellBorders));
}

std::string OoOptiResultsView::GetHelpMessage(int id) {
  switch (id) {
    // These ids count the menu items in the order they are added, not their keys: 1001 is the
    // ramps here, while the menu key 1001 belongs to the cell borders.
    case 1000:
      return "Show datasheet for optimization solutions";
    case 1001:
      return "Show desirability ramp for each factor and response";
    case 1002:
      return "Show desirability achieved for each factor and response";
    case 1003:
      return "Toggles tool box on/off";
    case 1004:
      return "Toggles cell borders on/off";
    case kCmdPopOutView:
      return "Copies the current view to a separate window";
    default:
      return "Missing help message";
  }
}

void OoOptiResultsView::SyncModeChoice() {
  // The lookup uses find so that an unknown mode adds nothing to the map and leaves the command as
  // it was.
  const auto found = modeCommands.find(mode);
  if (found == modeCommands.end() || found->second == modeCommand) return;
  // The field is set before the page is told, so a call that led back here would find both equal
  // and return. Going from mode 1 to 2 changes 3508 to 3509.
  modeCommand = found->second;
  if (modePage != nullptr) modePage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(modeCommand));
}

// Returns null when the view's own memory cannot be allocated, so the caller has to check the
// result.
OoView* NewOptiResultsView(OoDocument& document) { return new (std::nothrow) OoOptiResultsView(document); }

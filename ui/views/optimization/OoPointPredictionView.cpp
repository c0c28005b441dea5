/*
 * Predicts the responses at one point of factor settings and keeps that point in step with the
 * optimization's solutions. The view owns the settings and the index of the followed solution; the
 * grid holds raw pointers to both, and the factors tool works on the same settings. A solution
 * chosen in the strip or by command is copied into the settings, while a factor edit reaches
 * HandleCommand, which compares the settings with the followed solution and stops following once
 * they differ. An index of -1 means that no solution is followed.
 */
#include "ui/views/optimization/OoPointPredictionView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/optimization/OoOptiResultsView.h"

#include <new>
#include <utility>

bool CanPredictAtPoints(OoDocument& document, std::string& reason) {
  reason.clear();
  const OoPreanalysis* runs = document.GetDesign().GetPreanalysisDesignLevel();
  // A design without a run level counts as having too few runs, and the reason stays empty on
  // success because it was cleared first.
  if (runs != nullptr && runs->GetUsedRunCount() >= 2) return true;
  reason = "Need at least two design points (without missing values).";
  QueueMessage(kMsgNoDataToAnalyze);
  ShowQueuedError();
  PostShowFirstView(false);
  return false;
}

// A solution with an empty point leaves the settings as they are, so the last valid levels stay on
// show.
void MoveSettingsToSolution(OoFactorSettings& settings, const OoOptimization& optimization, int i) {
  const OoFloatArray& point = optimization.GetSolution(i).point;
  if (!point.empty()) settings.SetLevels(point);
}

// ---------------------------------------------------------------- the client

OoOptiGridClient::OoOptiGridClient(wxWindow* parent, std::shared_ptr<OoOptimization> optimization, ContentMaker maker,
                                   bool showResponseList)
    : OoOptiClient(parent, std::move(optimization), showResponseList), m_maker(std::move(maker)) {}

// The content cannot be made in the constructor, because the maker needs this client's peer as the
// parent window. The test for existing content keeps a second call from making a second grid.
void OoOptiGridClient::OnAttached() {
  OoOptiClient::OnAttached();
  if (GetContent() == nullptr && GetPeer() != nullptr && m_maker) SetContent(m_maker(GetPeer()), nullptr);
}

// ---------------------------------------------------------------- the grid

OoOptiPointPredictGridView::OoOptiPointPredictGridView(wxWindow* parent, int controlId,
                                                       std::shared_ptr<OoPointPredictionReport> report,
                                                       std::shared_ptr<OoOptimization> optimization, int* shownSolution,
                                                       OoFactorSettings* settings, const std::string& name, int helpId)
    : OoExportableGridView(parent, controlId, std::make_shared<OoReportTable>(report), name, GetSheetFont()),
      m_report(std::move(report)),
      m_optimization(std::move(optimization)),
      m_shownSolution(shownSolution),
      m_settings(settings) {
  SetHelpId(helpId);
  const OoWaitCursor wait;
  if (!m_optimization || m_shownSolution == nullptr || m_settings == nullptr) return;
  const int current = m_optimization->GetCurrentSolution();
  // When the index has not changed, the settings are left alone. With both at -1, for example, a
  // point the user moved by hand survives the window being made again.
  if (current == *m_shownSolution) return;
  *m_shownSolution = current;
  // There is no lower bound here: -1 passes the test and takes the current point record.
  if (current < m_optimization->GetSolutionCount()) MoveSettingsToSolution(*m_settings, *m_optimization, current);
}

void OoOptiPointPredictGridView::Notify(const OoPropertyKey& key) {
  if (key.id == kOptiSelectorId && m_optimization && m_shownSolution != nullptr && m_settings != nullptr) {
    *m_shownSolution = m_optimization->GetCurrentSolution();
    // The followed index and the settings are both updated before the broadcast, so a listener
    // that compares the two finds them equal and does not end the following.
    MoveSettingsToSolution(*m_settings, *m_optimization, *m_shownSolution);
    Broadcast(kMsgSettingsMoved, nullptr);
  }
  if (m_report) m_report->RemeasureExtent();
  SyncToTable(false, false);
  InvalidateWindow(*this, nullptr, true);
}

OoPrintableWindow* CreatePredictionWindow(OoView& view, const std::shared_ptr<OoOptimization>& optimization,
                                          const std::shared_ptr<OoPointPredictionReport>& report, int cellBorders,
                                          const PredictionGridMaker& makeGrid, const std::string& name, int helpId) {
  if (report) report->RemeasureExtent();
  const std::uint8_t borders = cellBorders != 0 ? 1 : 0;
  if (optimization && optimization->GetSolutionCount() > 0) {
    // The maker runs later, in OnAttached, when this function has returned. Therefore makeGrid, a
    // reference parameter, is captured by copy, while the view is captured by reference and has to
    // outlive the client.
    auto* client = new OoOptiGridClient(view.GetHostPane(), optimization, [&view, makeGrid, borders](wxWindow* parent) {
      OoOptiPointPredictGridView* grid = makeGrid(parent);
      grid->SetPrintOption(borders);
      grid->SetBlitScrolling(false);
      grid->AddListener(&view);
      return grid;
    });
    client->SetHelpId(helpId);
    return client;
  }
  // The view makes the window itself (RebuildWindow).
  auto* grid = new OoExportableGridView(view.GetHostPane(), kPredictionGridId, std::make_shared<OoReportTable>(report),
                                        name, GetSheetFont());
  grid->SetHelpId(helpId);
  grid->SetPrintOption(borders);
  return grid;
}

// ---------------------------------------------------------------- the view

OoPointPredictionView::OoPointPredictionView(OoDocument& owner)
    : OoPointPredictionView(owner, owner.GetDesign().GetOptimization(),
                            owner.GetDesign().GetOptimization() && owner.GetDesign().GetOptimization()->HasCpkGoal()) {}

OoPointPredictionView::OoPointPredictionView(OoDocument& owner, std::shared_ptr<OoOptimization> shown, bool cpk)
    : document(owner), optimization(std::move(shown)) {
  {
    const OoWaitCursor wait;
    ResetSettings();
  }
  report = CreatePointPredictionReport(document.GetDesign(), document.GetAnalyses(), settings, prediction, cpk);
  // An optimization without solutions is treated like none at all: the index becomes -1 and the
  // settings stay at the reference point set above.
  shownSolution = optimization && optimization->GetSolutionCount() > 0 ? optimization->GetCurrentSolution() : -1;
  if (shownSolution >= 0) MoveSettingsToSolution(settings, *optimization, shownSolution);
}

void OoPointPredictionView::ResetSettings() {
  const OoDesign& design = document.GetDesign();
  design.InitFactorSettings(settings);
  settings.ClearAxes(0);
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  settings.SetLevels(reference);
}

void OoPointPredictionView::HideToolboxes() {
  // The pointer is dropped before the base class hides the toolboxes, so that HandleCommand no
  // longer notifies a tool that may be gone.
  factorsTool = nullptr;
  OoView::HideToolboxes();
}

OoPrintableWindow* OoPointPredictionView::CreateWindow() {
  const OoWaitCursor wait;
  // Levels are matched to factors by position, so settings made for another number of factors are
  // built again before a grid shows them.
  if (settings.GetFactorCount() != static_cast<std::size_t>(document.GetDesign().GetFactorCount(true))) ResetSettings();
  const auto makeGrid = [this](wxWindow* parent) {
    // The grid receives the addresses of two members of this view, which therefore has to outlive
    // the grid.
    return new OoOptiPointPredictGridView(parent, kPredictionGridId, report, optimization, &shownSolution, &settings);
  };
  return CreatePredictionWindow(*this, optimization, report, cellBorders, makeGrid, "OoPointPredictionView",
                                kPointPredictionHelpId);
}

bool OoPointPredictionView::CanCreateWindow(std::string& reason) { return CanPredictAtPoints(document, reason); }

OoView* OoPointPredictionView::Clone() {
  std::shared_ptr<OoOptimization> copy;
  // The clone works on its own copy of the optimization, so stepping through solutions in the new
  // view does not move the current solution of this one.
  if (optimization) copy = std::make_shared<OoOptimization>(*optimization, &document.GetDesign());
  auto* view = new (std::nothrow) OoPointPredictionView(document, copy, false);
  if (view == nullptr) return nullptr;
  view->cellBorders = cellBorders;
  view->showFactorsTool = showFactorsTool;
  return view;
}

void OoPointPredictionView::HandleCommand(const OoPropertyKey& key) {
  if (key.id == kCmdNextSolution || key.id == kCmdPreviousSolution) {
    if (!optimization) return;
    const int current = optimization->GetCurrentSolution();
    if (key.id == kCmdNextSolution) {
      // With 5 solutions, index 4 stops here, while -1 steps to 0, the first solution. With no
      // solutions, -1 >= -1 stops as well.
      if (current >= optimization->GetSolutionCount() - 1) return;
      optimization->SetCurrentSolution(current + 1);
    } else {
      if (current < 1) return;
      optimization->SetCurrentSolution(current - 1);
    }
    shownSolution = optimization->GetCurrentSolution();
    MoveSettingsToSolution(settings, *optimization, shownSolution);
    if (factorsTool != nullptr) factorsTool->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, 0));
    return;
  }
  if (factorsTool != nullptr) factorsTool->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, key.tag));
  if (!optimization || optimization->GetSolutionCount() < 1) {
    shownSolution = -1;
    return;
  }
  // Following ends when a level leaves the solution's value by more than the tolerance: against
  // 100, a level of 100.02 still counts as the same, 100.05 does not. The loop ends at the shorter
  // of the two lists, so an empty solution point counts as unchanged.
  if (shownSolution != -1) {
    const OoFloatArray& point = optimization->GetSolution(shownSolution).point;
    bool same = true;
    for (std::size_t i = 0; i < settings.GetFactorCount() && i < point.size() && same; ++i)
      same = IsNearlyEqual(settings.GetFactorLevel(i), point[i], kSolutionTolerance);
    if (same) return;
    shownSolution = -1;
    optimization->SetCurrentSolution(-1);
  }
  // This runs only when no solution is followed any more; the current solution is already -1, so
  // the moved settings are evaluated as a free point.
  optimization->EvaluateCurrentPoint(settings.levels);
}

void OoPointPredictionView::AddViewMenuItems(OoMenu& menu) {
  menu.AddCheckItem(kPredictionCellBordersKey, "Show &Cell Borders");
  menu.AddSeparator();
  menu.AddCheckItem(kPredictionShowFactorsKey, "Show &Factors Tool");
  AddPopOutAndBarItems(menu);
}

void OoPointPredictionView::CreateToolboxes() {
  // Existing toolboxes are kept, so a repeated call does not add a second factors tool.
  if (!GetToolboxes().empty()) return;
  OoDesign& design = document.GetDesign();
  if (design.GetFactorCount(true) < 1) return;
  design.CopyFactorNamesTo(settings);
  factorsTool = CreateFactorsToolbox(GetHostPane(), *this, design, settings, nullptr);
  if (factorsTool != nullptr) AddToolbox(factorsTool);
}

void OoPointPredictionView::LinkValues() {
  LinkValue(OoPropertyKey(kPredictionCellBordersKey, 0), OoLink(&cellBorders));
  LinkValue(OoPropertyKey(kPredictionShowFactorsKey, 0), OoLink(&showFactorsTool));
  // The menu item and the tool's own command are linked to the same flag, so both show and switch
  // one state.
  LinkValue(OoPropertyKey(OoFactorsToolbox::kCommandId, 0), OoLink(&showFactorsTool));
}

std::string OoPointPredictionView::GetHelpMessage(int id) {
  switch (id) {
    case 1000:
      return "Toggle cell borders on/off";
    case 1001:
      return "Toggles Factors tool box on/off";
    case kCmdPopOutView:
      return "Copies the current view to a separate window";
    default:
      return "Missing help message";
  }
}

OoView* NewPointPredictionView(OoDocument& document) { return new (std::nothrow) OoPointPredictionView(document); }

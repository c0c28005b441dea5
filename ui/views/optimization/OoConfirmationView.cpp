/*
 * Keeps the confirmation report, factor settings, optimization solution and stored run data in
 * step. Tool pages and the report grid work on the view's own settings, prediction and
 * shownSolution by reference or pointer, so a change in one is seen by the others. Commands and
 * messages first bring the settings and solution up to date, then store the typed values under the
 * table's old point, load the new one and rewrite the controls. The palette pointers are null
 * while no palettes exist, and storing then goes straight to the table.
 */
#include "ui/views/optimization/OoConfirmationView.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoConfirmationDataTable.h"
#include "document/study/OoDocument.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoFloatArray.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/optimization/OoPointPredictionReport.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/design/factors_tool/CreateFactorsToolbox.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/optimization/OoOptiResultsView.h"

#include <new>
#include <utility>

// ---------------------------------------------------------------- the grid

OoOptiConfirmationGridView::OoOptiConfirmationGridView(wxWindow* parent, int controlId,
                                                       std::shared_ptr<OoPointPredictionReport> report,
                                                       std::shared_ptr<OoOptimization> optimization, int* shownSolution,
                                                       OoFactorSettings* settings)
    : OoOptiPointPredictGridView(parent, controlId, std::move(report), std::move(optimization), shownSolution, settings,
                                 "OoOptiConfirmationGridView", kConfirmationHelpId) {}

// ---------------------------------------------------------------- the view

OoConfirmationView::OoConfirmationView(OoDocument& owner)
    : OoConfirmationView(owner, owner.GetDesign().GetOptimization()) {}

// The choices object keeps a reference to prediction and shares table, so both are declared before
// it in the class. The body goes from settings to table to prediction: the point can only be
// selected once the levels are final, and side, alpha and n are read after that selection.
OoConfirmationView::OoConfirmationView(OoDocument& owner, std::shared_ptr<OoOptimization> shown)
    : document(owner),
      optimization(std::move(shown)),
      table(owner.GetDesign().GetConfirmationTable()),
      choices(prediction, table) {
  const OoWaitCursor wait;
  OoDesign& design = document.GetDesign();
  ResetSettings();
  prediction.sideChosen = true;
  // -1 means that the settings are at no solution; the solution's levels replace the reference
  // point only for an index of 0 or more.
  shownSolution = optimization && optimization->GetSolutionCount() > 0 ? optimization->GetCurrentSolution() : -1;
  if (shownSolution >= 0) MoveSettingsToSolution(settings, *optimization, shownSolution);
  design.SyncConfirmationResponses();
  if (table) table->SelectPoint(settings);
  RefreshPointList();
  TakeTableChoices();
  // The choices were constructed before the table's side was read, so their index is derived
  // again.
  choices.sideIndex = prediction.side - 1;
  report = CreateConfirmationReport(design, document.GetAnalyses(), settings, prediction);
}

OoConfirmationView::~OoConfirmationView() = default;

// The settings are set up for the design's factors before the reference levels are put into them.
void OoConfirmationView::ResetSettings() {
  const OoDesign& design = document.GetDesign();
  design.InitFactorSettings(settings);
  settings.ClearAxes(0);
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  settings.SetLevels(reference);
}

void OoConfirmationView::TakeTableChoices() {
  if (!table) return;
  prediction.side = table->GetSide();
  const double alpha = table->GetAlpha();
  // A missing alpha takes the user's significance threshold. HandleCommand later writes the value
  // in use back to the table, so the fallback becomes the table's own alpha after the first
  // command.
  prediction.confirmationAlpha = IsMissing(alpha) ? OoMathPrefs::GetSignificanceThreshold() : alpha;
  prediction.n = table->GetRowCount();
}

void OoConfirmationView::RefreshPointList() {
  if (!table) return;
  prediction.SetRunIdChoices(table->GetDataIds());
  // The list is filled before the current id is set, so the id is chosen against the new list.
  prediction.SetRunId(table->GetCurrentId());
  choices.showPoints = table->GetDataSetCount() > 0 ? 1 : 0;
}

// The page's route also commits text still in the cell editor and sizes the grid again, which is
// why it is preferred while the page exists. In both routes the store comes first, since
// SelectPoint changes which point is current.
void OoConfirmationView::StoreAndReload() {
  if (dataEntryDlg != nullptr) {
    dataEntryDlg->Notify(OoPropertyKey(kStoreAndReloadKey, 0));
  } else if (table) {
    table->StoreCurrentData();
    table->SelectPoint(settings);
  }
}

// False without a table, so a true result also tells the caller that table may be dereferenced.
bool OoConfirmationView::LevelsMoved() const { return table && !table->MatchesCurrentPoint(settings.levels); }

// The linked fields are brought up to date first, because the page's controls show what those
// fields hold.
void OoConfirmationView::RewriteChoices() {
  choices.showPoints = table && table->GetDataSetCount() > 0 ? 1 : 0;
  choices.sideIndex = prediction.side - 1;
  if (confirmDlg != nullptr) confirmDlg->UpdateControl(-1);
}

void OoConfirmationView::FitDataEntry() {
  if (dataEntryTool != nullptr && dataEntryTool->IsCreated()) dataEntryTool->FitToPages();
}

OoPrintableWindow* OoConfirmationView::CreateWindow() {
  const OoWaitCursor wait;
  TakeTableChoices();
  // Factors may have been added or removed since the settings were made: settings for 3 factors on
  // a design with 4 are started afresh from the reference point.
  if (settings.GetFactorCount() != static_cast<std::size_t>(document.GetDesign().GetFactorCount(true))) ResetSettings();
  const auto makeGrid = [this](wxWindow* parent) {
    // The grid gets pointers to the view's shownSolution and settings, not copies, so the view
    // must outlive it.
    return new OoOptiConfirmationGridView(parent, kPredictionGridId, report, optimization, &shownSolution, &settings);
  };
  return CreatePredictionWindow(*this, optimization, report, cellBorders, makeGrid, "OoConfirmationView",
                                kConfirmationHelpId);
}

bool OoConfirmationView::CanCreateWindow(std::string& reason) { return CanPredictAtPoints(document, reason); }

OoView* OoConfirmationView::Clone() {
  std::shared_ptr<OoOptimization> copy;
  // The copy gets its own optimization on the same design, so stepping through solutions in one
  // window leaves the other window's current solution alone.
  if (optimization) copy = std::make_shared<OoOptimization>(*optimization, &document.GetDesign());
  auto* view = new (std::nothrow) OoConfirmationView(document, copy);
  if (view == nullptr) return nullptr;
  // Copies the values only; the new view's choices stay bound to its own prediction. The side
  // index is not part of prediction and is derived again below.
  view->prediction = prediction;
  view->choices.sideIndex = prediction.side - 1;
  view->cellBorders = cellBorders;
  view->showConfirmTool = showConfirmTool;
  view->showDataEntry = showDataEntry;
  view->showFactorsTool = showFactorsTool;
  return view;
}

// Works in three stages: settle which solution the settings are at, store and reload the point if
// the command calls for it, then hand side and alpha to the table.
void OoConfirmationView::HandleCommand(const OoPropertyKey& key) {
  const bool step = key.id == kCmdNextSolution || key.id == kCmdPreviousSolution;
  const int count = optimization ? optimization->GetSolutionCount() : 0;
  if (step) {
    if (optimization) {
      const int current = optimization->GetCurrentSolution();
      int next = current;
      // The ends do not wrap: with 3 solutions, Next at index 2 stays at 2. From -1, Next goes to
      // 0 and Previous stays at -1.
      if (key.id == kCmdNextSolution && current < count - 1) next = current + 1;
      if (key.id == kCmdPreviousSolution && current > 0) next = current - 1;
      if (next != current) {
        optimization->SetCurrentSolution(next);
        shownSolution = optimization->GetCurrentSolution();
        MoveSettingsToSolution(settings, *optimization, shownSolution);
      }
    }
    if (factorsTool != nullptr) factorsTool->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, 0));
  } else if (factorsTool != nullptr) {
    factorsTool->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, key.tag));
    // A count of at least 1 implies that optimization is not null, so the branches below use it
    // without a test.
    if (count < 1) {
      shownSolution = -1;
    } else if (shownSolution == -1) {
      optimization->EvaluateCurrentPoint(settings.levels);
    } else {
      const OoFloatArray& point = optimization->GetSolution(shownSolution).point;
      // One level off by more than the tolerance is enough to leave the solution: the index drops
      // to -1 and the desirability point is evaluated at the actual levels. The loop stops at the
      // shorter of the two lists.
      for (std::size_t i = 0; i < settings.GetFactorCount() && i < point.size(); ++i) {
        if (IsNearlyEqual(settings.GetFactorLevel(i), point[i], kSolutionTolerance)) continue;
        shownSolution = -1;
        optimization->SetCurrentSolution(-1);
        optimization->EvaluateCurrentPoint(settings.levels);
        break;
      }
    }
  }

  switch (key.id) {
    case kConfirmRunsEdit:
      // Validate has already given the table its new row count. Key 0 sizes the grid and its page
      // first, then the palette is fitted around them.
      if (dataEntryDlg != nullptr) dataEntryDlg->Notify(OoPropertyKey(0, 0));
      FitDataEntry();
      break;
    case kFactorSettingChanged:
    case kFactorsSetToDefaults:
    case kCmdNextSolution:
    case kCmdPreviousSolution:
      // Skipped when the levels still match the table's current point, as after Next on the last
      // solution, so nothing is stored or reloaded needlessly.
      if (LevelsMoved()) {
        StoreAndReload();
        RefreshPointList();
        RewriteChoices();
        FitDataEntry();
      }
      break;
    case kConfirmEnterData:
      showDataEntry = 1;
      StoreAndReload();
      RefreshPointList();
      RewriteChoices();
      break;
    case kConfirmPointCombo:
      // A stored point is shown as a free point, even if its levels happen to equal a solution's.
      // The broadcast sent ahead of this command has already moved the settings to it.
      shownSolution = -1;
      if (optimization) {
        optimization->SetCurrentSolution(-1);
        optimization->EvaluateCurrentPoint(settings.levels);
      }
      StoreAndReload();
      RefreshPointList();
      RewriteChoices();
      break;
    default:
      break;
  }
  if (table) {
    // Done after any reload, so the side and alpha chosen on the page are what the table ends up
    // with.
    table->SetSide(prediction.side);
    table->SetAlpha(prediction.confirmationAlpha);
  }
}

void OoConfirmationView::OnMessage(std::uint16_t id, void* parameter) {
  if (id == kMsgSettingsMoved) {
    if (LevelsMoved()) {
      StoreAndReload();
      FitDataEntry();
      RefreshPointList();
      // The loaded point may have another number of runs, so n follows the table before the
      // controls are rewritten.
      if (table) prediction.n = table->GetRowCount();
      RewriteChoices();
    }
  } else if (id == kMsgConfirmPointChosen) {
    OoFloatArray point;
    // If the id has no stored point, the settings keep their levels. Changing them does not touch
    // the table, so the StoreAndReload below still saves the typed values under the previous
    // point.
    if (table && table->GetDataPoint(prediction.GetRunId(), point)) settings.SetLevels(point);
    if (factorsTool != nullptr) factorsTool->Notify(OoPropertyKey(OoFactorsToolbox::kRefreshKey, 0));
    StoreAndReload();
    FitDataEntry();
    RefreshPointList();
    if (table) prediction.n = table->GetRowCount();
    RewriteChoices();
  }
  OoView::OnMessage(id, parameter);
}

bool OoConfirmationView::HasPendingEdit() {
  if (OoView::HasPendingEdit()) return true;
  return dataEntryDlg != nullptr && dataEntryDlg->GetGrid() != nullptr && dataEntryDlg->GetGrid()->HasPendingEdit();
}

bool OoConfirmationView::CanClose() {
  // Commits the open cell editor into the table first; StoreCurrentData alone would miss text that
  // is still being typed.
  if (dataEntryDlg != nullptr && dataEntryDlg->GetGrid() != nullptr) dataEntryDlg->GetGrid()->CommitWithUndo();
  if (table) table->StoreCurrentData();
  SetCloseAnswer(true);
  return true;
}

void OoConfirmationView::HideToolboxes() {
  // Cleared before the base call, so code that runs during it finds null instead of a palette on
  // its way out. From then on StoreAndReload works on the table directly.
  factorsTool = nullptr;
  confirmTool = nullptr;
  dataEntryTool = nullptr;
  confirmDlg = nullptr;
  dataEntryDlg = nullptr;
  OoView::HideToolboxes();
}

void OoConfirmationView::ShowToolboxes(bool flag) {
  if (LevelsMoved()) {
    table->SelectPoint(settings);
    RefreshPointList();
  }
  OoView::ShowToolboxes(flag);
}

void OoConfirmationView::AddViewMenuItems(OoMenu& menu) {
  menu.AddCheckItem(kConfirmCellBordersKey, "Show Cell &Borders");
  menu.AddCheckItem(kConfirmShowChoicesKey, "Show &Confirmation Choices");
  menu.AddCheckItem(kConfirmShowDataEntryKey, "Show &Data Entry");
  menu.AddCheckItem(kConfirmShowFactorsKey, "Show &Factors Tool");
  AddPopOutAndBarItems(menu);
}

void OoConfirmationView::CreateToolboxes() {
  // Keeps a second call from adding another set of palettes beside the existing ones.
  if (!GetToolboxes().empty()) return;
  OoDesign& design = document.GetDesign();
  wxWindow* host = GetHostPane();
  if (design.GetFactorCount(true) > 0) {
    // The names are copied before the Factors Tool is created, because it is built on these
    // settings; a design without factors gets no such tool.
    design.CopyFactorNamesTo(settings);
    factorsTool = CreateFactorsToolbox(host, *this, design, settings, nullptr);
    if (factorsTool != nullptr) AddToolbox(factorsTool);
  }
  confirmTool = CreateToolbox(host, kConfirmationToolCommand, "Confirmation Tool");
  confirmDlg = new OoConfirmationDlg(choices, host);
  // Without this the page's broadcast of a chosen point would not reach OnMessage, and the
  // settings would stay at the old point.
  confirmDlg->AddListener(this);
  confirmTool->AddPage(confirmDlg, "Confirmation Tool");
  AddToolbox(confirmTool);
  dataEntryTool = CreateToolboxAt(host, kDataEntryToolCommand, "Data Entry", true);
  // The page shares the view's settings by reference, so its reload key loads the point the view
  // has just moved to.
  dataEntryDlg = new OoDataEntryDlg(host, table, settings);
  dataEntryTool->AddPage(dataEntryDlg, "Confirmation Data");
  AddToolbox(dataEntryTool);
}

// A menu key and its palette's command are linked to the same flag, so the check mark and the
// palette cannot disagree: 6002 and 32011 both use showConfirmTool.
void OoConfirmationView::LinkValues() {
  LinkValue(OoPropertyKey(kConfirmShowChoicesKey, 0), OoLink(&showConfirmTool));
  LinkValue(OoPropertyKey(kConfirmationToolCommand, 0), OoLink(&showConfirmTool));
  LinkValue(OoPropertyKey(kConfirmShowDataEntryKey, 0), OoLink(&showDataEntry));
  LinkValue(OoPropertyKey(kDataEntryToolCommand, 0), OoLink(&showDataEntry));
  LinkValue(OoPropertyKey(kConfirmCellBordersKey, 0), OoLink(&cellBorders));
  LinkValue(OoPropertyKey(kConfirmShowFactorsKey, 0), OoLink(&showFactorsTool));
  LinkValue(OoPropertyKey(OoFactorsToolbox::kCommandId, 0), OoLink(&showFactorsTool));
}

std::string OoConfirmationView::GetHelpMessage(int id) {
  switch (id) {
    case 1000:
      return "Toggle cell borders on/off";
    case 1001:
      return "Toggles Confirmation tool box on/off";
    case 1003:
      return "Toggles Factors tool box on/off";
    case kCmdPopOutView:
      return "Copies the current view to a separate window";
    default:
      return "Missing help message";
  }
}

// Gives null when the allocation fails. The view works on the design's optimization, whereas Clone
// hands over a copy.
OoView* NewConfirmationView(OoDocument& document) { return new (std::nothrow) OoConfirmationView(document); }

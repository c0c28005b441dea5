/*
 * Decides whether graphical optimization may open over a design and runs its criteria screen,
 * either as an editable dialog or as a text report. The view owns one set-up object; its window
 * and dialog hold it by reference and the ramp points at its display record, so they all work on
 * the same goal. A change in the dialog passes through the control links to the set-up's check,
 * then comes back to the controls and the ramp. Mode changes arrive in HandleCommand and are
 * mirrored to the palette. Leaving the dialog's window stores the goal first and runs the final
 * check afterwards.
 */
#include "ui/views/optimization/graphs/OoOverlaySelectView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoValue.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/optimization/OoOverlayRangeReport.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoButtonDialog.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/optimization/OoOptiSelectView.h"
#include "ui/views/optimization/OoRampControl.h"

#include <new>

namespace {

constexpr int kTitleFontSize = 20;
constexpr int kTextGridId = 101;
constexpr int kNormalIcon = 3438;
constexpr int kTextIcon = 3442;
constexpr const char* kEqualityText =
    "Graphical optimization for designs with equality constraints not yet implemented.";
constexpr const char* kMethodName = "Graphical Optimization";
constexpr const char* kNoCriterionReason = "You must analyze a response before using graphical optimization.";

OoFontSpec TitleFont() {
  OoFontSpec font = GetControlFont();
  font.SetFace(GetDefaultFontFace());
  font.SetCellHeight(kTitleFontSize);
  return font;
}

// Returns false in every case, so a caller can return its result directly. The caller has to queue
// the message beforehand, since this function just shows what is queued.
bool Refuse(std::string& reason, const std::string& text, bool showFirst) {
  reason = text;
  ShowQueuedError();
  if (showFirst) PostShowFirstView(false);
  return false;
}

// The answer runs opposite to Refuse: true means the refusal has been shown, so callers negate it.
// A design with no optimization at all counts as having no criterion.
bool NoOverlayCriterion(OoDocument& document, std::string& reason) {
  const std::shared_ptr<OoOptimization>& optimization = document.GetDesign().GetOptimization();
  if (optimization && optimization->CountCriteria(kFilterGraphical) > 0) return false;
  QueueMessage(kMsgAnalyzeBeforeOptimization, "graphical");
  Refuse(reason, kNoCriterionReason, true);
  return true;
}

// Unlike Refuse, this asks for the post-analysis node instead of the first view. It returns false
// so the caller can pass that on as its own refusal.
bool AllCategoric(std::string& reason) {
  QueueMessage(kMsgGraphicalAllCategoric);
  reason = GetMessageText(kMsgGraphicalAllCategoric);
  ShowQueuedError();
  SendDocumentNodeChange(kNodePostAnalysis, -1);
  return false;
}

}  // namespace

// The checks stop at the first that fails, so their order decides which message the user sees. The
// factors are counted up front because both views need the counts.
bool CanOpenGraphicalOptimization(OoDocument& document, bool graphsView, std::string& reason) {
  reason.clear();
  const OoDesign& design = document.GetDesign();
  int numeric = 0;
  int components = 0;
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr) continue;
    // Mixture is asked first, so a component is counted as one whatever IsCategoric would say of
    // it.
    if (factor->IsMixture())
      ++components;
    else if (!factor->IsCategoric())
      ++numeric;
  }
  if (graphsView) {
    if (numeric + components == 0) return AllCategoric(reason);
    return !NoOverlayCriterion(document, reason);
  }
  if (design.HasMixtureGroups() && design.GetMixtureGroup(0).totalIsFactor) {
    QueueMessage(kMsgPlainText, kEqualityText);
    return Refuse(reason, kEqualityText, true);
  }
  // This has to come before the categoric check: with no factors both counts are 0 as well, and
  // the user would be told that all factors are categoric.
  if (design.GetFactorCount(true) == 0) {
    QueueMessage(kMsgNoFactors, kMethodName);
    return Refuse(reason, GetMessageText(kMsgNoFactors), true);
  }
  if (numeric + components == 0) return AllCategoric(reason);
  // Two numeric factors are enough, as are three or more numeric factors and components together.
  // One numeric factor with one component gives a total of 2 with numeric 1 and is refused, as are
  // two components alone; three components give 3 and pass.
  if (numeric + components <= 2 && numeric != 2) {
    QueueMessage(kMsgGraphicalTooFewFactors);
    return Refuse(reason, GetMessageText(kMsgGraphicalTooFewFactors), true);
  }
  return !NoOverlayCriterion(document, reason);
}

// ---------------------------------------------------------------- dialog

OoOverlaySelectDialog::OoOverlaySelectDialog(OoSetupOverlay& setup, wxWindow* host)
    : OoSmartView(setup, host), m_setup(setup), m_titleFont(TitleFont()) {}

void OoOverlaySelectDialog::AttachControls() {
  OoSmartView::AttachControls();
  if (OoWnd* title = FindControl(kOverlayTitle)) SetWindowFont(*title, m_titleFont);
  if (GetWindow() == nullptr) return;
  m_ramp = new OoRampControl(GetWindow(), &m_setup.GetDisplayRecord(), kRampOverlayMode);
  // A result of 0 means the ramp could not be made. The dialog then works without it, which is why
  // every later use of m_ramp tests for null.
  if (m_ramp->CreateAt(GetControlRect(kOverlayRampPlace)) == 0) {
    delete m_ramp;
    m_ramp = nullptr;
  } else {
    m_ramp->SetListener(this);
  }
  links.WriteAll();
  if (m_ramp != nullptr) m_ramp->FitToClient();
}

void OoOverlaySelectDialog::Notify(const OoPropertyKey& key) {
  OoSmartView::Notify(key);
  // A refused change put its control back; the record holds the repairs.
  m_setup.ShowGoal();
  // More than the edited control is rewritten, because one edit can alter others: reversed limits,
  // for instance, change both limit fields. The ramp follows last, once the record is settled.
  links.WriteControls(-1);
  if (m_ramp != nullptr) m_ramp->FitToClient();
}

// ---------------------------------------------------------------- window

OoOverlaySelectWindow::OoOverlaySelectWindow(wxWindow* host, OoSetupOverlay& setup)
    : OoPrintableWindow(host, "OoOverlaySelectWindow"), m_setup(setup) {
  SetHelpId(kOverlaySelectWindowHelpId);
}

void OoOverlaySelectWindow::OnAttached() {
  OoPrintableWindow::OnAttached();
  // A second call leaves the existing dialog alone, and without a native window there is nothing
  // to host one.
  if (m_dialog != nullptr || GetPeer() == nullptr) return;
  // Making the dialog measures every criterion: the wait cursor shows. The
  // child-style dialog fills the window and takes its focus.
  const OoWaitCursor wait;
  m_dialog = new OoOverlaySelectDialog(m_setup, GetPeer());
  if (!m_dialog->CreateModeless()) {
    // With the pointer null again, CanDeactivate falls back to the base window's answer.
    m_dialog = nullptr;
    return;
  }
  HostPage(OoWnd::FromPeer(m_dialog->GetWindow()));
}

bool OoOverlaySelectWindow::CanDeactivate(bool flag) {
  if (m_dialog == nullptr) return OoPrintableWindow::CanDeactivate(flag);
  // The values as they stand, stored without judging them.
  m_dialog->GetLinks().ReadControl(-1);
  // The values move in three steps that must keep this order: controls into the set-up's members,
  // members into the record, record into the criterion. Storing earlier would write the goal as it
  // was before the last typing.
  m_setup.TakeControlValues();
  m_setup.SetChanged(true);
  m_setup.StoreGoal();
  const std::shared_ptr<OoOptimization>& optimization = m_setup.GetOptimization();
  // The set-up's own out-of-date flag stays set here; the view's CanClose clears it.
  if (m_setup.AreSolutionsOutdated() && optimization) optimization->ClearSearchDone();
  if (!OoPrintableWindow::CanDeactivate(flag)) return false;
  // This reading is the one that can refuse. On refusal the controls are filled again from the
  // record, so the user sees any repaired values.
  if (m_dialog->GetLinks().ReadControls()) return true;
  Beep();
  ShowQueuedError();
  m_setup.ShowGoal();
  m_dialog->GetLinks().WriteControls(-1);
  return false;
}

// ---------------------------------------------------------------- view

OoOverlaySelectView::OoOverlaySelectView(OoDocument& document)
    : m_document(document),
      m_optimization(document.GetDesign().GetOptimization()),
      m_setup(m_optimization, &document.GetDesign()) {
  // Without an optimization there is no report, and CreateWindow then makes the dialog window even
  // in text mode.
  if (m_optimization) m_report = CreateOverlayRangeReport(m_optimization);
}

OoOverlaySelectView::~OoOverlaySelectView() = default;

OoPrintableWindow* OoOverlaySelectView::CreateWindow() {
  const OoWaitCursor wait;
  // The baseline for EditsDocument, taken anew with each window made.
  m_shownCriteria = KeptCriteriaText(m_document.GetDesign());
  if (GetMode() == 1 && m_report) {
    // The table is made once and reused by later text windows. The extent is measured each time,
    // since the criteria may have been edited in the dialog in between.
    if (!m_table) m_table = std::make_shared<OoReportTable>(m_report);
    m_report->RemeasureExtent();
    auto* grid = new OoExportableGridView(GetHostPane(), kTextGridId, m_table, "OoOverlaySelectView", GetSheetFont());
    grid->SetHelpId(kOverlaySelectTextHelpId);
    return grid;
  }
  return new OoOverlaySelectWindow(GetHostPane(), m_setup);
}

bool OoOverlaySelectView::CanCreateWindow(std::string& reason) {
  return CanOpenGraphicalOptimization(m_document, false, reason);
}

void OoOverlaySelectView::HandleCommand(const OoPropertyKey& key) {
  if (key.id == kOverlayNormalCommand) m_modeValue = 0;
  if (key.id == kOverlayTextCommand) m_modeValue = 1;
  // A menu choice has already written m_modeValue through its link, while a palette command sets
  // it in the lines above. Comparing with the current mode serves both routes and skips a switch
  // to the mode already shown.
  if (m_modeValue != GetMode()) SetMode(m_modeValue);
  SyncToolChoice();
}

bool OoOverlaySelectView::HasPendingEdit() { return m_setup.IsChanged(); }

bool OoOverlaySelectView::CanClose() {
  const bool answer = OoView::CanClose();
  // The flags are cleared only after the base class agrees, so a refused close keeps the pending
  // edit and the out-of-date mark.
  if (answer) {
    m_setup.SetChanged(false);
    m_setup.SetSolutionsOutdated(false);
  }
  return answer;
}

// Compares the criteria's text rather than a flag, so a limit changed from 80 to 85 and back to 80
// does not count as an edit.
bool OoOverlaySelectView::EditsDocument() { return KeptCriteriaText(m_document.GetDesign()) != m_shownCriteria; }

void OoOverlaySelectView::OnStudySaved() {
  // The saved criteria become the new baseline, so EditsDocument answers false until they change
  // again.
  m_shownCriteria = KeptCriteriaText(m_document.GetDesign());
  OoView::OnStudySaved();
}

void OoOverlaySelectView::AddViewMenuItems(OoMenu& menu) {
  menu.AddRadioItem(kOverlayModeKey, "&Normal", 0);
  menu.AddRadioItem(kOverlayModeKey, "&Text", 1);
  menu.AddSeparator();
  menu.AddCheckItem(kOverlayToolCheckKey, "Show &Opti Graph Tool");
  menu.AddSeparator();
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
}

std::string OoOverlaySelectView::GetHelpMessage(int id) {
  if (id == 1000) return "Set criteria for optimization";
  if (id == 1001) return "Display criteria for optimization as text";
  if (id == 1002) return "Toggle Opti Graph Tool on/off";
  return "Missing help message";
}

void OoOverlaySelectView::CreateToolboxes() {
  // Existing palettes are kept, so a repeated call does not add a second one.
  if (!GetToolboxes().empty()) return;
  OoViewChoiceList choices;
  choices.Add("Normal", kOverlayNormalCommand, kNormalIcon, false);
  choices.Add("Text", kOverlayTextCommand, kTextIcon, false);
  OoToolbox* tool = CreateToolbox(GetHostPane(), kOptiGraphToolCommand, "Opti Graph Tool");
  if (tool == nullptr) return;
  m_toolPage = new OoViewMenuChoices(GetHostPane(), choices);
  tool->AddPage(m_toolPage, "Optimization");
  AddToolbox(tool);
}

void OoOverlaySelectView::HideToolboxes() {
  // Cleared before the palettes are hidden, so SyncToolChoice does not write to a page that is no
  // longer in use.
  m_toolPage = nullptr;
  OoView::HideToolboxes();
}

void OoOverlaySelectView::LinkValues() {
  m_modeValue = GetMode();
  LinkValue(OoPropertyKey(kOverlayModeKey, 0), OoLink(&m_modeValue));
  // The menu's check item and the palette's command share the same two variables, so both show one
  // state.
  for (const int key : {kOverlayToolCheckKey, kOptiGraphToolCommand}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&m_toolShown));
    LinkValue(OoPropertyKey(key, "enab"), OoLink(&m_toolEnabled));
  }
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&m_toolChoice));
  SyncToolChoice();
}

void OoOverlaySelectView::SyncToolChoice() {
  // Relies on the two command ids being consecutive: mode 1 gives 3424 + 1 = 3425, the text
  // command. The other mode gives 3424.
  const int choice = kOverlayNormalCommand + (GetMode() == 1 ? 1 : 0);
  if (choice == m_toolChoice) return;
  m_toolChoice = choice;
  if (m_toolPage != nullptr) m_toolPage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(m_toolChoice));
}

// A failed allocation of the view itself gives null instead of an exception; exceptions thrown
// inside the constructor still pass through.
OoView* NewOverlaySelectView(OoDocument& document) { return new (std::nothrow) OoOverlaySelectView(document); }

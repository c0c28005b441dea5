#include "ui/views/optimization/OoOptiSelectView.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/OoValue.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoFontPrefs.h"
#include "preferences/store/OoXmlMarkup.h"
#include "reports/optimization/OoOptiSetupReport.h"
#include "ui/toolkit/windows/DesktopUtilities.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/palettes/OoButtonDialog.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/palettes/OoViewMenuChoices.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/optimization/OoRampControl.h"
#include "xml/XmlDesignSections.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kTitleCellHeight = 20;
constexpr int kTextGridId = 101;

OoFontSpec TitleFont() {
  OoFontSpec font = GetControlFont();
  font.SetCellHeight(kTitleCellHeight);
  font.SetStyle(1, true);
  return font;
}

// Space kept between the controls above the ramp and the ramp.
constexpr int kRampGap = 4;

// The controls that stand in the row just above the ramp's place.
constexpr int kControlsAboveRamp[] = {kOptiImportance, kOptiOptionsButton, kOptiLowerWeight, kOptiUpperWeight};

// The ramp's place, moved down below any control above it that reaches into
// it: a drop-down is taller on the desktop than its place in the dialog, and
// the ramp drawn over its lower edge would cut it off.
// A drop-down given less height than the desktop draws it with gets its whole
// height, so that its lower edge is not cut off.
void GiveTheWholeHeight(OoDialog& dialog, int id) {
  OoWnd* control = dialog.FindControl(id);
  if (control == nullptr) return;
  const OoRect place = dialog.GetControlRect(id);
  const OoSize needed = ContentSizeOf(*control);
  if (needed.height > place.bottom - place.top) SizeWindowTo(*control, OoSize{place.right - place.left, needed.height});
}

OoRect RampPlaceBelowTheControls(const OoDialog& dialog) {
  OoRect place = dialog.GetControlRect(kOptiRampPlace);
  for (const int id : kControlsAboveRamp) {
    const OoRect control = dialog.GetControlRect(id);
    if (control.right <= control.left || control.bottom <= control.top) continue;
    const bool besideInWidth = control.left < place.right && control.right > place.left;
    const bool startsAbove = control.top < place.top;
    if (besideInWidth && startsAbove && control.bottom + kRampGap > place.top) place.top = control.bottom + kRampGap;
  }
  place.bottom = std::max(place.bottom, place.top + 1);
  return place;
}

}  // namespace

// ---------------------------------------------------------------- dialog

OoOptiSelectDialog::OoOptiSelectDialog(OoSetupOptimize& setup, wxWindow* host)
    : OoSmartView(setup, host), m_setup(setup), m_titleFont(TitleFont()) {}

void OoOptiSelectDialog::AttachControls() {
  OoSmartView::AttachControls();
  if (OoWnd* title = FindControl(kOptiTitle)) SetWindowFont(*title, m_titleFont);
  if (GetWindow() == nullptr) return;
  m_ramp = new OoRampControl(GetWindow(), &m_setup.GetDisplayRecord(), kRampNormalMode);
  GiveTheWholeHeight(*this, kOptiImportance);
  if (m_ramp->CreateAt(RampPlaceBelowTheControls(*this)) == 0) {
    delete m_ramp;
    m_ramp = nullptr;
    return;
  }
  // The ramp takes its place holder's room: the holder would lie over the
  // drop-down above it.
  if (OoWnd* holder = FindControl(kOptiRampPlace)) ShowWnd(*holder, 0);
  // The ramp's drags reach the links as changes of its control.
  m_ramp->SetListener(this);
  m_ramp->FitToClient();
  links.WriteAll();
}

void OoOptiSelectDialog::Notify(const OoPropertyKey& key) {
  OoSmartView::Notify(key);
  // A refused goal choice: the combo shows the goal that stands.
  if (key.id == kOptiGoalCombo) {
    m_setup.ShowGoal();
    UpdateControl(kOptiGoalCombo);
  }
  if (m_ramp != nullptr) m_ramp->FitToClient();
}

// ---------------------------------------------------------------- window

OoOptiSelectWindow::OoOptiSelectWindow(wxWindow* host, OoSetupOptimize& setup)
    : OoPrintableWindow(host, "OoOptiSelectWindow"), m_setup(setup) {
  SetHelpId(kOptiSelectWindowHelpId);
}

void OoOptiSelectWindow::OnAttached() {
  OoPrintableWindow::OnAttached();
  if (m_dialog != nullptr || GetPeer() == nullptr) return;
  // Making the dialog refreshes every criterion: the wait cursor shows.
  const OoWaitCursor wait;
  // A child-style dialog sits in this window and goes with it; it fills the
  // window and takes its focus.
  m_dialog = new OoOptiSelectDialog(m_setup, GetPeer());
  if (!m_dialog->CreateModeless()) {
    m_dialog = nullptr;
    return;
  }
  HostPage(OoWnd::FromPeer(m_dialog->GetWindow()));
}

bool OoOptiSelectWindow::CanDeactivate(bool flag) {
  if (m_dialog == nullptr) return OoPrintableWindow::CanDeactivate(flag);
  // The values as they stand, committed without judging them.
  m_dialog->GetLinks().ReadControl(-1);
  m_setup.TakeControlValues();
  m_setup.SetChanged(true);
  m_setup.CommitGoal();
  if (!OoPrintableWindow::CanDeactivate(flag)) return false;
  if (m_dialog->GetLinks().ReadControls()) return true;
  Beep();
  ShowQueuedError();
  m_dialog->GetLinks().WriteControls(-1);
  return false;
}

bool OoOptiSelectWindow::HasPendingEdit() { return m_setup.IsChanged(); }

bool OoOptiSelectWindow::CommitPendingEdit(bool) {
  const std::shared_ptr<OoOptimization> optimization = m_setup.GetOptimization();
  return !optimization || optimization->ValidateGoals(kFilterInSearch, m_setup.GetSelectedIndex());
}

// ---------------------------------------------------------------- view

OoOptiSelectView::OoOptiSelectView(OoDocument& document)
    : m_document(document),
      m_optimization(document.GetDesign().GetOptimization()),
      m_setup(m_optimization, &document.GetDesign()) {
  if (m_optimization) m_report = CreateOptiSetupReport(m_optimization);
}

OoOptiSelectView::~OoOptiSelectView() = default;

std::string KeptCriteriaText(OoDesign& design) {
  OoXmlMarkup doc;
  doc.AddElem("VQXXMLDoc");
  WriteXmlOptimization(design, doc);
  return doc.GetDoc();
}

OoPrintableWindow* OoOptiSelectView::CreateWindow() {
  // The goals the page derives on showing are no edit of the user's: the
  // criteria are compared with their derived form on leaving.
  if (m_optimization) m_setup.Refresh();
  m_shownCriteria = KeptCriteriaText(m_document.GetDesign());
  if (GetMode() == 1 && m_report) {
    if (!m_table) m_table = std::make_shared<OoReportTable>(m_report);
    auto* grid = new OoExportableGridView(GetHostPane(), kTextGridId, m_table, "OoOptiSelectView", GetSheetFont());
    grid->SetHelpId(kOptiSelectTextHelpId);
    return grid;
  }
  return new OoOptiSelectWindow(GetHostPane(), m_setup);
}

bool OoOptiSelectView::CanCreateWindow(std::string& reason) { return m_document.CanOptimize(reason); }

void OoOptiSelectView::HandleCommand(const OoPropertyKey& key) {
  if (key.id == kOptiNormalCommand) m_modeValue = 0;
  if (key.id == kOptiTextCommand) m_modeValue = 1;
  if (m_modeValue != GetMode()) SetMode(m_modeValue);
  SetModeChoice(GetMode());
}

bool OoOptiSelectView::HasPendingEdit() { return m_setup.IsChanged(); }

bool OoOptiSelectView::CanClose() {
  if (m_optimization) {
    if (GetMode() == 1 && !m_optimization->ValidateGoals(kFilterInSearch, m_setup.GetSelectedIndex())) return false;
    if (!m_optimization->IsSearchDone()) {
      DiscardCachedView(kNodePointPrediction);
      m_optimization->ClearSolutions();
    }
    m_optimization->SetGraphAxesToLimits();
  }
  const bool answer = OoView::CanClose();
  if (answer) m_setup.SetChanged(false);
  return answer;
}

bool OoOptiSelectView::EditsDocument() { return KeptCriteriaText(m_document.GetDesign()) != m_shownCriteria; }

void OoOptiSelectView::OnStudySaved() {
  m_shownCriteria = KeptCriteriaText(m_document.GetDesign());
  OoView::OnStudySaved();
}

void OoOptiSelectView::AddViewMenuItems(OoMenu& menu) {
  menu.AddRadioItem(kOptiModeKey, "&Normal", 0);
  menu.AddRadioItem(kOptiModeKey, "&Text", 1);
  menu.AddSeparator();
  menu.AddCheckItem(kOptiToolCheckKey, "Show &Opti Num Tool");
  menu.AddSeparator();
  menu.AddCommand(kCmdToolbar, "&Toolbar");
  menu.AddCommand(kCmdStatusBar, "&Status Bar");
}

std::string OoOptiSelectView::GetHelpMessage(int id) {
  if (id == 1000) return "Set criteria for optimization";
  if (id == 1001) return "Display criteria for optimization as text";
  if (id == 1002) return "Toggle Show View Choices on/off";
  return "Missing help message";
}

void OoOptiSelectView::CreateToolboxes() {
  if (!GetToolboxes().empty()) return;
  OoViewChoiceList choices;
  choices.Add("Normal", kOptiNormalCommand, kOptiNormalIcon, false);
  choices.Add("Text", kOptiTextCommand, kOptiTextIcon, false);
  OoToolbox* tool = CreateToolbox(GetHostPane(), kOptiToolCommand, "Opti Num Tool");
  m_toolPage = new OoViewMenuChoices(GetHostPane(), choices);
  tool->AddPage(m_toolPage, "Optimization");
  AddToolbox(tool);
}

void OoOptiSelectView::HideToolboxes() {
  m_toolPage = nullptr;
  OoView::HideToolboxes();
}

void OoOptiSelectView::LinkValues() {
  m_modeValue = GetMode();
  LinkValue(OoPropertyKey(kOptiModeKey, 0), OoLink(&m_modeValue));
  for (const int key : {kOptiToolCheckKey, kOptiToolCommand}) {
    LinkValue(OoPropertyKey(key, 0), OoLink(&m_toolShown));
    LinkValue(OoPropertyKey(key, "enab"), OoLink(&m_toolEnabled));
  }
  LinkValue(OoPropertyKey(kCurrentChoiceKey, 0), OoLink(&m_modeCommand));
  SetModeChoice(GetMode());
}

void OoOptiSelectView::SetModeChoice(int mode) {
  const int command = mode == 1 ? kOptiTextCommand : kOptiNormalCommand;
  if (command == m_modeCommand) return;
  m_modeCommand = command;
  if (m_toolPage != nullptr) m_toolPage->SetValue(OoPropertyKey(kCurrentChoiceKey, 0), OoValue(m_modeCommand));
}

OoView* NewOptiSelectView(OoDocument& document) { return new (std::nothrow) OoOptiSelectView(document); }

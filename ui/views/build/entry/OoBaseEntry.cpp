/*
 * Runs the frame shared by the build pages: it creates the buttons and the embedded dialog,
 * divides the client area, and carries events between dialog, builder, page grid and parent
 * window. OnAttached makes the children and binds the builder's controls, then Layout places them
 * and leaves the remaining room in m_content. Edits in the dialog come back through Validate,
 * FieldEdited and Notify, which consult the builder or post a control message to the parent. The
 * two functions at the end map the context's study, design type and split-plot state to help
 * topics.
 */
#include "ui/views/build/entry/OoBaseEntry.h"

#include "builders/driver/BuildDriver.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "foundation/values/OoValue.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/views/build/entry/OoEntryStyle.h"
#include "ui/views/build/entry/OoInfoDialog.h"

#include <algorithm>

namespace {

constexpr int kCancelCommand = 2;
// BS_DEFPUSHBUTTON.
constexpr std::uint32_t kButtonStyle = 1;
// The builder asks to be told that its entries changed; a page asks the
// dialog to show its fields again.
constexpr int kBuilderChanged = 185;
constexpr int kRewriteFields = 377;
// The optimal set-up dialogs sit above the page's own windows.
bool DialogGoesOnTop(int templateId) { return templateId == 5200 || templateId == 5419 || templateId == 5454; }
// The "Edit constraints..." buttons.
bool LeavesThePage(int controlId) { return controlId == 700 || controlId == 721 || controlId == 723; }

// An id not listed here is dropped by OnCommand, so a new page command has to be added to reach
// HandleCommand.
bool IsPageCommand(int id) {
  return id == 57632 || id == 57634 || id == 57635 || id == 57637 || id == 57642 || id == 57643 || id == 7000 ||
         id == 7001;
}

// A current builder decides alone; the context's splitPlotKind counts just when there is no
// builder.
bool IsSplitPlotBuild(const OoBuildContext& context) {
  const DesignBuilderInterface* builder = context.GetCurrentBuilder();
  return builder != nullptr ? builder->IsSplitPlot() : context.splitPlotKind != 0;
}

// Gives null both for no dialog and for a dialog whose window is not made, so callers have one
// pointer to test.
OoWnd* DialogWindow(OoInfoDialog* dialog) {
  return dialog != nullptr && dialog->GetWindow() != nullptr ? OoWnd::FromPeer(dialog->GetWindow()) : nullptr;
}

}  // namespace

OoBaseEntry::OoBaseEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)
    : OoSmartWindow(parent), m_context(context), m_style(style), m_templateId(templateId) {
  Spec().text = "OoBaseEntry";
}

// Measured on the longer label with a space at either end and used for both buttons, so they
// match: a text 64 wide gives 80, one 96 wide gives 96.
int OoBaseEntry::ButtonWidth() const { return std::max(80, MeasureText(m_style.baseFont, " Continue >> ").width); }

// An id that already has a child is left alone, so a repeated call makes no second button. If the
// window cannot be made the button is deleted and the page goes on without it; Layout allows for
// that.
void OoBaseEntry::MakeButton(int id, const char* text) {
  if (FindChild(id) != nullptr) return;
  OoWnd* button = OoControlFactory::Instance().CreateButton(GetPeer(), id, text);
  if (button == nullptr) return;
  OoWindowSpec spec = button->GetSpec();
  spec.id = id;
  spec.text = text;
  spec.style |= kButtonStyle | kStyleTabStop;
  // The position is provisional: Layout moves the button to its place and sets its final height.
  spec.rect = OoRect{0, 0, ButtonWidth(), 2 * m_style.baseCharHeight + 4};
  if (button->CreateWnd(&spec) == 0) {
    delete button;
    return;
  }
  SetWindowFont(*button, m_style.baseFont);
}

void OoBaseEntry::OnAttached() {
  if (m_templateId > 0 && m_dialog == nullptr) {
    m_dialog = new OoInfoDialog(*this, m_templateId, &m_style);
    // The listener is set before the window is made, so that anything the dialog reports during
    // its creation reaches the page.
    m_dialog->SetListener(this);
    if (!m_dialog->CreateModeless()) {
      // The pointer is cleared with the delete, because Layout, SetInitialFocus and Validate take
      // null to mean a page without a dialog.
      delete m_dialog;
      m_dialog = nullptr;
    } else {
      BindBuilderControls(m_context, *m_dialog);
      m_dialog->GetLinks().OnControlChanged(OoPropertyKey(0, 0));
    }
  }
  MakeButton(kBackId, "Cancel");
  MakeButton(kContinueId, "Continue >>");
  // Has to follow MakeButton, since the key addresses the button by its id.
  if (m_templateId == kBlankTemplate) SetValue(OoPropertyKey(kContinueId, "enab"), OoValue(0));
  Layout();
}

// Starts from the full client area each time, so repeated calls do not shrink the content. With a
// client area of 600 by 400, button width 90 and character height 16, Continue spans 505 to 595
// across and 364 to 396 down, Back spans 410 to 500, and the content ends at 360. A dialog 120
// high then takes 240 to 360 and the content ends at 240; placed on top, it takes 0 to 120 and the
// content starts at 120.
void OoBaseEntry::Layout() {
  const OoSize size = GetClientSize();
  m_content = OoRect{0, 0, size.width, size.height};
  const int w = ButtonWidth();
  const int h = m_style.baseCharHeight;
  OoWnd* next = FindChild(kContinueId);
  OoWnd* back = FindChild(kBackId);
  const OoRect continueRect{m_content.right - w - 5, m_content.bottom - 2 * h - 4, m_content.right - 5,
                            m_content.bottom - 4};
  if (next != nullptr) next->SetBounds(continueRect, true);
  if (back != nullptr)
    back->SetBounds(
        OoRect{continueRect.left - w - 5, continueRect.top, continueRect.right - w - 5, continueRect.bottom}, true);
  if (next != nullptr || back != nullptr) m_content.bottom -= 2 * (h + 4);
  if (OoWnd* dialog = DialogWindow(m_dialog)) {
    // The dialog keeps its own height and is stretched to the page's width alone.
    const int d = WindowRectInParent(*dialog).Height();
    if (DialogOnTop()) {
      dialog->SetBounds(OoRect{m_content.left, m_content.top, m_content.right, m_content.top + d}, true);
      m_content.top += d;
    } else {
      dialog->SetBounds(OoRect{m_content.left, m_content.bottom - d, m_content.right, m_content.bottom}, true);
      m_content.bottom -= d;
    }
  }
}

bool OoBaseEntry::OnSize(const OoRect& /*clientRect*/) {
  Layout();
  InvalidateWindowRect(*this, OoRect{0, 0, GetClientSize().width, GetClientSize().height});
  return true;
}

void OoBaseEntry::SetInitialFocus() {
  // The grid may be registered before its window exists, hence the test of its peer as well.
  if (m_pageGrid != nullptr && m_pageGrid->GetPeer() != nullptr) {
    m_pageGrid->Activate();
    return;
  }
  if (OoWnd* dialog = DialogWindow(m_dialog)) {
    dialog->SetFocus();
    return;
  }
  SetFocus();
}

void OoBaseEntry::HandleCommand(int commandId) {
  if (m_commandTarget == nullptr || m_commandTarget->GetPeer() == nullptr) return;
  m_commandTarget->OnViewCommand(commandId);
  RedrawNow(*this);
}

bool OoBaseEntry::UpdateCommand(OoCommandUpdate& state) {
  if (m_commandTarget == nullptr || m_commandTarget->GetPeer() == nullptr) return false;
  AskWindowCommandUpdate(*m_commandTarget, state);
  return true;
}

bool OoBaseEntry::CanLeave() {
  return m_pageGrid == nullptr || m_pageGrid->GetPeer() == nullptr || m_pageGrid->CanLeave();
}

void OoBaseEntry::OnCommand(int id, long /*wParam*/, long /*lParam*/) {
  if (id == kCancelCommand) {
    // Posted, not sent, so this handler returns before the parent acts; a parent that destroys the
    // page in answer does not do so underneath it.
    PostWindowMessage(GetParentWindow(), MsgControlChanged, kEscapeId, 0);
    return;
  }
  if (IsPageCommand(id)) HandleCommand(id);
}

OoInterface* OoBaseEntry::BuilderControls() { return m_dialog; }

bool OoBaseEntry::DialogOnTop() const { return DialogGoesOnTop(m_templateId); }

bool OoBaseEntry::Validate(OoControlLinks& /*links*/, int what) {
  // The pending cell edit is settled before the builder sees the button; if the grid refuses, the
  // change is rejected and ValidateEntries is not called.
  if (LeavesThePage(what) && !CanLeave()) return false;
  OoInterface* controls = BuilderControls();
  if (controls == nullptr) return true;
  return ValidateEntries(m_context, *controls, what);
}

void OoBaseEntry::Notify(const OoPropertyKey& key) {
  if (key.tag != 0) return;
  switch (key.id) {
    case kBuilderChanged:
      if (DesignBuilderInterface* builder = m_context.GetCurrentBuilder()) builder->SetCandidateSettingsStale(true);
      return;
    case kRewriteFields:
      // The listener hears the key before the fields are written again, so values it changes in
      // answer are the ones shown.
      OoNotify::Notify(key);
      if (m_dialog != nullptr) m_dialog->GetLinks().WriteControls(-1);
      return;
    case kContinueId:
    case kBackId:
    case kEscapeId:
      PostWindowMessage(GetParentWindow(), MsgControlChanged, key.id, 0);
      return;
    default:
      return;
  }
}

void OoBaseEntry::FieldEdited(OoInterface& dialog, int controlId) {
  // Compared by identity: where a subclass returns other controls from BuilderControls, typing in
  // this dialog is ignored here.
  if (BuilderControls() == &dialog) UpdateEntriesIfValid(m_context, dialog, controlId);
}

int OoBaseEntry::GetHelpTopic() { return BaseEntryHelpTopic(m_context); }

// ---------------------------------------------------------------- help topics

int BaseEntryHelpTopic(const OoBuildContext& context) {
  const bool split = IsSplitPlotBuild(context);
  const int study = context.studyType;
  // Combined studies answer by part first. Part 5 gives 52101 with split-plot but 50102 without,
  // through the last test; part 0 matches none of them and falls through to the design type below.
  if (study == kStudyCombined) {
    const int part = context.GetCurrentCombinedPage();
    if (part == 3) return split ? 52103 : 50103;
    if (part == 5 && split) return 52101;
    if (part != 0) return split ? 52102 : 50102;
  }
  const bool factorial = study == kStudyFactorial;
  switch (context.designType) {
    case 0:
      return factorial ? (split ? 43001 : 40001) : 0;
    case 1:
      return factorial ? 40101 : 30101;
    case 2:
      return split ? 43101 : 40201;
    case 3:
      return 40301;
    case 4:
      return 40401;
    case 5:
      return 30501;
    case 6:
      return 30601;
    case 7:
      return split ? 33101 : 30701;
    case 8:
      return 30801;
    case 9:
      return 30901;
    case 10:
      // The order matters: factorial comes first, then mixture, which has one topic whether split
      // or not, and the split-plot choice is left for the remaining studies.
      if (factorial) return split ? 43108 : 41001;
      if (study == kStudyMixture) return 21001;
      return split ? 33201 : 31001;
    case 11:
      return 21102;
    case 12:
      return 21202;
    case 13:
      return 21302;
    case 14:
      return study == kStudyMixture ? 21402 : 31401;
    case 17:
      return 31701;
    case 18:
      return 21802;
    case 19:
      return split ? 43105 : 40502;
    case 20:
      return 42001;
    case 21:
      return study == kStudyMixture ? 22101 : 32101;
    case 22:
      return 42201;
    case 23:
      return 42301;
    case 25:
      return 44101;
    case 26:
      return 33203;
    default:
      return 0;
  }
}

// Tested before the combined-study parts of BaseEntryHelpTopic, so type 2 gives 43104 or 40204 in
// any study. Types 10 and 14 are caught here just in some studies: type 10 in a split-plot
// factorial gives 43103 where the base table has 43108, and without split-plot it falls through to
// 41001.
int FactorPageHelpTopic(const OoBuildContext& context) {
  const bool split = IsSplitPlotBuild(context);
  const int type = context.designType;
  if (type == 2) return split ? 43104 : 40204;
  if (type == 11) return 21101;
  if (type == 12) return 21201;
  if (type == 13) return 21301;
  if (type == 14 && context.studyType == kStudyMixture) return 21401;
  if ((type == 10 || type == 14) && split && context.studyType == kStudyFactorial) return 43103;
  if (type == 18) return 21801;
  if (type == 19) return split ? 43102 : 40501;
  return BaseEntryHelpTopic(context);
}

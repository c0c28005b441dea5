/*
 * Shows the design's notes in an edit field and writes them back when the page is left. OnAttached
 * takes the controls from the dialog resource or has MakeControls build them, then fills the field
 * from the notes. From then on the field holds the working text: HasPendingEdit compares it with
 * the notes, CreatePrintout prints it, and CanLeave stores it. m_edit may be null or have lost its
 * window, so the methods test for both before they use it.
 */
#include "ui/shell/start/OoRootWindow.h"

#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/shell/start/OoRootPrintout.h"
#include "ui/toolkit/dialogs/DialogTemplateReader.h"
#include "ui/toolkit/controls/EditFieldCommands.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/controls/OoControlFactory.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/dialogs/TemplateChildren.h"

#include <stdexcept>

namespace {

// The field's insets from the window's sides.
constexpr int kInsetLeft = 15;
constexpr int kInsetTop = 25;
constexpr int kInsetRight = 20;
constexpr int kInsetBottom = 20;
// A multi-line field that keeps Return, with a vertical scroll bar.
constexpr std::uint32_t kEditMultiLine = 0x0004u;
constexpr std::uint32_t kEditWantReturn = 0x1000u;
constexpr std::uint32_t kEditAutoVScroll = 0x0040u;

// A client area of 400 x 300 gives a field from (15, 25) to (380, 280). In a window smaller than
// the insets the field keeps a width and height of 1 rather than turning inside out.
OoRect FieldRect(const OoSize& client) {
  return OoRect{kInsetLeft, kInsetTop, std::max(kInsetLeft + 1, client.width - kInsetRight),
                std::max(kInsetTop + 1, client.height - kInsetBottom)};
}

}  // namespace

OoRootWindow::OoRootWindow(wxWindow* parent, OoDocument& document)
    : OoPrintableWindow(parent, "OoRootWindow"), m_document(document) {
  SetHelpId(kRootWindowHelpTopic);
}

void OoRootWindow::OnAttached() {
  // The page's controls from its dialog resource, made in this window.
  OoDialogTemplate layout;
  try {
    layout = LoadDialogTemplate(kRootWindowTemplate);
  } catch (const std::runtime_error&) {
    // A resource that cannot be read counts as one without controls, which leads to MakeControls
    // below.
    layout = OoDialogTemplate();
  }
  for (const OoTemplateItem& item : layout.items) CreateTemplateChild(GetPeer(), item);
  // The wrappers are made for windows that exist already, so this has to follow the loop that
  // creates them.
  for (OoWnd* control : WrapTemplateChildren(GetPeer(), OoControlFactory::Instance()))
    if (control->GetSpec().id == kRootCommentsEditId) m_edit = control;
  // Also covers a resource that was read but has no field with the id kRootCommentsEditId.
  if (m_edit == nullptr) MakeControls();
  if (m_edit == nullptr) return;
  m_edit->SetBounds(FieldRect(GetClientSize()), false);
  SetWindowFont(*m_edit, GetSheetFont());
  // From here the field and the notes are meant to match, so that HasPendingEdit reports what the
  // user has changed.
  SetCommentText(m_document.GetDesign().notes);
  SetFocusTarget(m_edit);
}

// Leaves m_edit null when the field cannot be made; OnAttached then stops and the page stays
// without one. The label is not needed for the rest to work.
void OoRootWindow::MakeControls() {
  OoControlFactory& factory = OoControlFactory::Instance();
  const OoSize client = GetClientSize();
  if (OoWnd* label = factory.CreateStaticText(GetPeer(), kRootCommentsLabelId, kRootCommentsLabel)) {
    OoWindowSpec spec = label->GetSpec();
    spec.id = kRootCommentsLabelId;
    spec.text = kRootCommentsLabel;
    // The label runs from 5 to 22, which leaves 3 units above the field, and is at least 200 wide
    // even in a narrow window.
    spec.rect = OoRect{kInsetLeft, 5, std::max(kInsetLeft + 200, client.width - kInsetRight), kInsetTop - 3};
    // A result of 0 means that no window was made, so the wrapper has to be deleted here.
    if (label->CreateWnd(&spec) == 0) delete label;
  }
  if (OoWnd* edit = factory.CreateEditText(GetPeer(), kRootCommentsEditId)) {
    OoWindowSpec spec = edit->GetSpec();
    spec.id = kRootCommentsEditId;
    spec.rect = FieldRect(client);
    // The styles are added to those the factory has already put in the spec.
    spec.style |= kEditMultiLine | kEditWantReturn | kEditAutoVScroll | kStyleVScroll | kStyleTabStop;
    if (edit->CreateWnd(&spec) == 0)
      delete edit;
    else
      m_edit = edit;
  }
}

bool OoRootWindow::OnSize(const OoRect& clientRect) {
  const OoSize client{clientRect.Width(), clientRect.Height()};
  // A size message can arrive while there is no field yet, or when its window is gone.
  if (m_edit != nullptr && m_edit->GetPeer() != nullptr) m_edit->SetBounds(FieldRect(client), true);
  return OoPrintableWindow::OnSize(clientRect);
}

std::string OoRootWindow::GetCommentText() const {
  if (m_edit == nullptr || m_edit->GetPeer() == nullptr) return {};
  return GetPlainWindowText(m_edit->GetPeer());
}

void OoRootWindow::SetCommentText(const std::string& text) {
  if (m_edit != nullptr && m_edit->GetPeer() != nullptr) SetPlainWindowText(m_edit->GetPeer(), text);
}

bool OoRootWindow::HasPendingEdit() {
  // Without this test the empty text from GetCommentText would differ from any notes and pass for
  // an edit.
  if (m_edit == nullptr || m_edit->GetPeer() == nullptr) return false;
  return GetCommentText() != m_document.GetDesign().notes;
}

// Does not hold the user back. Without a field the notes are left alone; storing the empty text of
// GetCommentText would erase them.
bool OoRootWindow::CanLeave() {
  if (m_edit != nullptr && m_edit->GetPeer() != nullptr) m_document.GetDesign().notes = GetCommentText();
  return true;
}

// Takes the text from the field and not from the notes, so edits that are not stored yet are
// printed too.
OoPrintout* OoRootWindow::CreatePrintout(OoPrintInfo* /*info*/) { return new OoRootPrintout(this, GetCommentText()); }

// OnUpdateViewCommand uses this answer to enable the menu entries. Clear and cut both need a field
// that can be cut from, cut also needs one that can be copied from, and paste needs text on the
// clipboard as well.
bool OoRootWindow::IsEditCommandEnabled(int commandId) {
  wxWindow* field = m_edit != nullptr ? m_edit->GetPeer() : nullptr;
  if (field == nullptr) return false;
  switch (commandId) {
    case kEditClear:
      return EditFieldCanCut(field);
    case kEditCopy:
      return EditFieldCanCopy(field);
    case kEditCut:
      return EditFieldCanCopy(field) && EditFieldCanCut(field);
    case kEditPaste:
      return EditFieldCanPaste(field) && ClipboardHoldsText();
    case kEditSelectAll:
      return true;
    case kEditUndo:
      return EditFieldCanUndo(field);
    default:
      return false;
  }
}

// Runs the command on the field without asking IsEditCommandEnabled; ids outside the list are
// ignored.
void OoRootWindow::OnViewCommand(int commandId) {
  wxWindow* field = m_edit != nullptr ? m_edit->GetPeer() : nullptr;
  if (field == nullptr) return;
  switch (commandId) {
    case kEditClear:
      EditFieldClear(field);
      return;
    case kEditCopy:
      EditFieldCopy(field);
      return;
    case kEditCut:
      EditFieldCut(field);
      return;
    case kEditPaste:
      EditFieldPaste(field);
      return;
    case kEditSelectAll:
      EditFieldSelectAll(field);
      return;
    case kEditUndo:
      EditFieldUndo(field);
      return;
    default:
      return;
  }
}

void OoRootWindow::OnUpdateViewCommand(wxUpdateUIEvent& update) {
  // The state is read first and written back whole, so that enabled is the one entry changed here.
  OoCommandUpdate state = ReadCommandUpdate(update);
  state.enabled = IsEditCommandEnabled(state.id);
  WriteCommandUpdate(state, update);
}

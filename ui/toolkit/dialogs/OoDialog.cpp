/*
 * Builds a dialog's panel from a template, hosts it in a box or in its owner, and routes events
 * between the two. DoModal and CreateModeless both go through MakeWindow, which creates the panel
 * and its children, binds the key and edit commands, and lets OnInitDialog wrap the children in
 * controls. Child notifications, sizes and the wheel come back through the panel's window class,
 * which holds a pointer to the dialog. That pointer must be cut with Detach whenever dialog and
 * window part, because a window that goes while still attached makes a dialog not run modally
 * delete itself.
 */
#include "ui/toolkit/dialogs/OoDialog.h"

#include "foundation/values/OoColor.h"
#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/dialogs/DialogTemplateReader.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/OoShellServices.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/dialogs/TemplateChildren.h"
#include "ui/toolkit/controls/TooltipTexts.h"
#include "ui/toolkit/wx/WxPeers.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kResultOk = 1;
constexpr int kResultCancel = 2;
constexpr int kControlIdOk = 1;
constexpr int kControlIdCancel = 2;
// ES_MULTILINE | ES_WANTRETURN.
constexpr std::uint32_t kEditKeepsReturn = 0x1004u;
// BS_PUSHBUTTON and BS_DEFPUSHBUTTON.
constexpr std::uint32_t kPushButtonStyles = 1u;

wxColour ToWx(OoColor color) { return wxColour(color.Red(), color.Green(), color.Blue()); }

// The dialog's window: an OoWindow whose sizes, child notifications and end
// go to the dialog.
class DialogWindow : public OoWindow {
 public:
  DialogWindow(OoDialog& dialog, wxWindow* parent, const OoWindowSpec& spec)
      : OoWindow(parent, &spec), m_dialog(&dialog) {}
  // From here on the window forwards nothing, so it may outlive the dialog while its own
  // destruction is still pending.
  void Detach() { m_dialog = nullptr; }
  void PeerDestroyed() override {
    OoWindow::PeerDestroyed();
    // The pointer is cleared before the call because WindowDestroyed may delete the dialog;
    // nothing here may touch the dialog afterwards.
    if (OoDialog* dialog = std::exchange(m_dialog, nullptr)) dialog->WindowDestroyed();
  }
  bool OnSize(const OoRect& client) override {
    if (m_dialog != nullptr) m_dialog->WindowResized(OoSize{client.Width(), client.Height()});
    return true;
  }
  void OnControlChanged(int id, int code, wxWindow* control) override {
    if (m_dialog != nullptr) m_dialog->ChildNotified(id, code, control);
  }
  bool OnMouseWheel(int flags, int delta, const OoPoint& point, int linesPerNotch) override {
    // The dialog is asked first; the base window sees the wheel only when the dialog leaves it
    // unhandled.
    if (m_dialog != nullptr && m_dialog->OnMouseWheel()) return true;
    return OoWindow::OnMouseWheel(flags, delta, point, linesPerNotch);
  }

 private:
  OoDialog* m_dialog;
};

}  // namespace

OoDialog::OoDialog(wxWindow* parent, int id) : owner(parent), templateId(id) {}

OoDialog::OoDialog(int id) : templateId(id) {}

OoDialog::OoDialog(wxWindow* parent, const OoDialogTemplate& layout)
    : owner(parent), m_layout(layout), m_haveLayout(true) {}

OoDialog::~OoDialog() {
  if (m_window != nullptr) {
    auto* window = static_cast<DialogWindow*>(m_window);
    // Detaching comes before destroying. Otherwise the dying window would call WindowDestroyed,
    // which could delete this object a second time.
    window->Detach();
    m_window = nullptr;
    // The panel is a child of the box and goes with it, so only one of the two is destroyed here.
    if (m_host != nullptr)
      m_host->Destroy();
    else
      window->Destroy();
  }
}

bool OoDialog::Validate(int /*reason*/) { return true; }

void OoDialog::OnChildNotify(int /*controlId*/, int /*code*/) {}

bool OoDialog::OnResize(const OoRect& /*client*/) { return false; }

void OoDialog::OnOKCommand() {
  if (IsChildStyle()) return;
  EndDialog(kResultOk);
}

void OoDialog::OnCancelCommand() {
  if (IsChildStyle()) return;
  EndDialog(kResultCancel);
}

// The toolkit font of the record stays in the shared font cache, which other
// windows may still use: nothing is released here.
bool OoDialog::ResetFont() { return true; }

void OoDialog::AttachControls() {
  wxWindow* panel = GetWindow();
  if (panel == nullptr) return;
  font = GetControlFont();
  const wxFont& dialogFont = ToWxFont(font);
  OoControlFactory& factory = OoDialogControlFactory::Instance(this);
  controls.clear();
  // A custom control replaces its placeholder window (destroying it), so the
  // children are walked from a copy of the list and a replaced child is
  // reached only through its control.
  std::function<void(wxWindow*)> visit = [&](wxWindow* parent) {
    const wxWindowList& list = parent->GetChildren();
    const std::vector<wxWindow*> children(list.begin(), list.end());
    for (wxWindow* child : children) {
      OoWnd* control = factory.CreateControlFromWindow(panel, child);
      wxWindow* window = child;
      if (control != nullptr) {
        window = control->GetPeer();
      } else if (parent->GetChildren().Find(child) == nullptr) {
        continue;  // a placeholder whose control could not be made
      }
      if (window == nullptr) continue;
      window->SetFont(dialogFont);
      if (control != nullptr) {
        controls.push_back(control);
        OoValue value;
        if (control->GetValue(OoPropertyKey(0, 0), value)) control->SetValue(OoPropertyKey(0, 0), value);
      }
      // Only a child that is still its own window is descended into. After a replacement the old
      // pointer may be dead, and whatever lies inside the new peer is not part of the template.
      if (window == child) visit(child);
    }
  };
  visit(panel);
  // Colours come last so that they reach the windows that took the place of placeholders.
  ApplyColors();
}

void OoDialog::ApplyColors() {
  wxWindow* panel = GetWindow();
  if (panel == nullptr) return;
  const OoColor face = SystemColor(kSysColorButtonFace);
  const OoColor windowColor = SystemColor(kSysColorWindow);
  const OoColor text = SystemColor(kSysColorButtonText);
  panel->SetBackgroundColour(ToWx(face));
  static_cast<OoWindow*>(m_window)->SetBackground(face);
  for (wxWindow* child : panel->GetChildren()) {
    const int kind = ClassifyWindow(child);
    if (kind == kWindowEdit || kind == kWindowListBox) continue;
    const int id = ControlIdOf(child);
    // Both the kind and the id count: a static with id 1850 gets the window colour, a button with
    // id 1850 the button face.
    const bool onWindow = kind == kWindowStatic && id >= kWindowColorStaticFirst && id <= kWindowColorStaticLast;
    child->SetBackgroundColour(ToWx(onWindow ? windowColor : face));
    child->SetForegroundColour(ToWx(text));
  }
}

bool OoDialog::OnInitDialog() {
  if (GetWindow() == nullptr) return false;
  AttachControls();
  // The child list is read afresh after AttachControls, which may have swapped children, so the
  // tips land on the windows now in place. The loop covers direct children of the panel only.
  for (wxWindow* child : GetWindow()->GetChildren()) {
    const std::string tip = GetTooltipText(ControlIdOf(child));
    if (!tip.empty()) child->SetToolTip(wxString::FromUTF8(tip));
  }
  return true;
}

// Creates the panel in a fixed order: template, window, template children, event bindings, then
// OnInitDialog. A template that cannot be loaded is reported as false, not as an exception, and a
// loaded one is kept for later calls.
bool OoDialog::MakeWindow(wxWindow* parent) {
  if (!m_haveLayout) {
    try {
      m_layout = LoadDialogTemplate(templateId);
      m_haveLayout = true;
    } catch (const std::exception&) {
      return false;
    }
  }
  OoWindowSpec spec;
  spec.id = templateId;
  spec.text = m_layout.title;
  // The panel itself is a visible child whatever the template's style says; that style only
  // decides how the dialog is hosted and whether it ignores OK and Cancel.
  spec.style = kStyleChild | kStyleVisible;
  auto* window = new DialogWindow(*this, parent, spec);
  if (window->CreateWnd(nullptr) == 0) {
    delete window;
    return false;
  }
  // m_window has to be set before OnInitDialog runs, since GetWindow, and through it
  // AttachControls and the colours, depend on it.
  m_window = window;
  window->SetListener(this);
  wxWindow* peer = window->GetPeer();
  CreateTemplateChildren(peer, m_layout);
  // The hook sees a key before the focused child does. A key handled here stops; Skip lets any
  // other travel on to the child.
  peer->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // Return on a focused push button presses that button; an edit that
    // keeps Return (multi-line, wants Return) takes it.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
      wxWindow* focus = wxWindow::FindFocus();
      if (focus != nullptr && focus != GetWindow() && focus->GetParent() == GetWindow()) {
        const int kind = ClassifyWindow(focus);
        const std::uint32_t style = ReadWindowSpec(focus).style;
        // The low four bits of the style are the button type: 0 is a plain and 1 a default push
        // button. An automatic check box is type 3, so Return on it is not a press and goes on to
        // OnKeyDown, which treats it as OK.
        if (kind == kWindowButton && (style & 0xFu) <= kPushButtonStyles) {
          wxCommandEvent click(wxEVT_BUTTON, focus->GetId());
          click.SetEventObject(focus);
          focus->GetEventHandler()->ProcessEvent(click);
          return;
        }
        // Both bits are required: a multi-line edit with 0x0004 alone does not keep Return, which
        // then counts as OK.
        if (kind == kWindowEdit && (style & kEditKeepsReturn) == kEditKeepsReturn) {
          event.Skip();
          return;
        }
      }
    }
    OoKeyEvent key;
    key.key = Win32KeyCode(event.GetKeyCode());
    key.control = event.ControlDown();
    key.shift = event.ShiftDown();
    if (!OnKeyDown(key)) event.Skip();
  });
  peer->Bind(
      wxEVT_MENU,
      [this](wxCommandEvent& event) {
        if (!OnEditCommand(event.GetId())) event.Skip();
      },
      kEditClear, kEditRedo);
  peer->Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { OnUpdateEditCommand(event); }, kEditClear, kEditRedo);
  if (!OnInitDialog()) {
    m_window = nullptr;
    // Detached first, so that the end of the half-made window cannot delete a dialog the caller
    // still holds.
    window->Detach();
    window->Destroy();
    return false;
  }
  return true;
}

int OoDialog::DoModal() {
  isModal = true;
  OoShellServices* services = GetShellServices();
  // The earlier state is kept and put back at the end, so a dialog run from within another does
  // not switch the key handler on while the outer one is still showing.
  const bool before = services != nullptr ? services->EnableKeyHandler(false) : true;
  auto* box = new wxDialog(owner != nullptr ? owner : GetActiveOrMainWindow(), wxID_ANY,
                           wxString::FromUTF8(m_layout.title.empty() ? std::string(" ") : m_layout.title),
                           wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  m_host = box;
  BindClose(box);
  int result = -1;
  if (MakeWindow(box)) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(GetWindow(), 1, wxEXPAND);
    box->SetSizer(sizer);
    box->SetClientSize(GetWindow()->GetSize());
    const OoSize minimum = GetMinTrackSize();
    if (minimum.width > 0 || minimum.height > 0) box->SetMinClientSize(wxSize(minimum.width, minimum.height));
    result = box->ShowModal();
  }
  // Host and window are let go before the box is destroyed. The box may be deleted later than this
  // call, and by then the creator may have deleted the dialog.
  m_host = nullptr;
  if (m_window != nullptr) {
    static_cast<DialogWindow*>(m_window)->Detach();
    m_window = nullptr;
  }
  controls.clear();
  box->Destroy();
  if (services != nullptr) services->EnableKeyHandler(before);
  return result;
}

bool OoDialog::CreateModeless() {
  if (GetWindow() != nullptr) return true;
  // The style decides where the panel goes, so a template known only by id is loaded here already.
  // A failed load leaves the style as it was, and MakeWindow tries again and answers false.
  const bool childStyle = (m_layout.style & kStyleChild) != 0 || (!m_haveLayout && [this] {
                            try {
                              m_layout = LoadDialogTemplate(templateId);
                              m_haveLayout = true;
                            } catch (const std::exception&) {
                            }
                            return (m_layout.style & kStyleChild) != 0;
                          }());
  // A child-style dialog without an owner has nowhere to sit and gets a box like the others.
  if (childStyle && owner != nullptr) return MakeWindow(owner);
  auto* box =
      new wxDialog(owner, wxID_ANY, wxString::FromUTF8(m_layout.title.empty() ? std::string(" ") : m_layout.title),
                   wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  m_host = box;
  BindClose(box);
  if (!MakeWindow(box)) {
    m_host = nullptr;
    box->Destroy();
    return false;
  }
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(GetWindow(), 1, wxEXPAND);
  box->SetSizer(sizer);
  box->SetClientSize(GetWindow()->GetSize());
  const OoSize minimum = GetMinTrackSize();
  if (minimum.width > 0 || minimum.height > 0) box->SetMinClientSize(wxSize(minimum.width, minimum.height));
  box->Show();
  return true;
}

void OoDialog::BindClose(wxWindow* box) {
  box->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // A close that cannot be refused, or one that comes when the panel is gone, takes its normal
    // course. Any other is turned into Cancel and not skipped, so the box stays until
    // OnCancelCommand ends it.
    if (!event.CanVeto() || GetWindow() == nullptr) {
      event.Skip();
      return;
    }
    OnCancelCommand();
  });
}

void OoDialog::EndDialog(int result) {
  // A page sitting straight in its owner has no box, so there is nothing to end and its window
  // stays.
  if (m_host == nullptr) return;
  auto* box = static_cast<wxDialog*>(m_host);
  // The box of a modal run goes when the run ends, never before.
  if (isModal) {
    // The check makes a second call, or one made before the run has started, do nothing.
    if (box->IsModal()) box->EndModal(result);
    return;
  }
  // The panel goes with the box and reports to WindowDestroyed, which deletes this dialog; callers
  // must not count on the object after closing it.
  box->Destroy();
}

wxWindow* OoDialog::GetWindow() const { return m_window != nullptr ? m_window->GetPeer() : nullptr; }

void OoDialog::ReleaseWindow() {
  if (m_window == nullptr) return;
  static_cast<DialogWindow*>(m_window)->Detach();
  m_window = nullptr;
  controls.clear();
}

void OoDialog::WindowDestroyed() {
  m_window = nullptr;
  controls.clear();
  // This must stay the last statement, as no member may be used after it. A dialog whose window
  // can go before it does, without a modal run, therefore has to be allocated with new.
  if (!isModal) delete this;
}

// Passes one notification on in a fixed order: the wrapping control, the dialog's own
// OnChildNotify, the listener as key {control id, 0} if a value changed, and OK or Cancel last
// because they may end the dialog. A click on button 1 thus reaches the first two before
// OnOKCommand runs.
void OoDialog::ChildNotified(int controlId, int code, wxWindow* child) {
  for (OoWnd* control : controls)
    if (control->GetPeer() == child) control->OnReflectedCommand(code);
  OnChildNotify(controlId, code);
  if (child != nullptr && IsValueChangeNotification(child, code)) Notify(OoPropertyKey(controlId, 0));
  if (code == kNotifyClicked && ClassifyWindow(child) == kWindowButton) {
    if (controlId == kControlIdOk) OnOKCommand();
    if (controlId == kControlIdCancel) OnCancelCommand();
  }
}

void OoDialog::WindowResized(const OoSize& size) { OnResize(OoRect{0, 0, size.width, size.height}); }

bool OoDialog::SetValue(const OoPropertyKey& key, const OoValue& value) {
  if (!HasKey(key)) return false;
  // HasKey has just proved that there is a window, so m_window needs no check of its own.
  return m_window->SetValue(key, value);
}

bool OoDialog::GetValue(const OoPropertyKey& key, OoValue& value) {
  if (!HasKey(key)) return false;
  return m_window->GetValue(key, value);
}

bool OoDialog::HasKey(const OoPropertyKey& key) {
  return GetWindow() != nullptr && FindChildWindow(GetWindow(), key.id) != nullptr;
}

OoWnd* OoDialog::FindControl(int controlId) const {
  wxWindow* item = GetWindow() != nullptr ? FindChildWindow(GetWindow(), controlId) : nullptr;
  if (item == nullptr) return nullptr;
  for (OoWnd* control : controls)
    if (control->GetPeer() == item) return control;
  // A child for which the factory made no control is found as a window but still answers null.
  return nullptr;
}

OoRect OoDialog::GetControlRect(int controlId) const {
  wxWindow* item = GetWindow() != nullptr ? FindChildWindow(GetWindow(), controlId) : nullptr;
  if (item == nullptr) return {};
  // The position goes through screen coordinates, so a child nested in another still gets a place
  // relative to the panel. The size is the client area, without borders: an origin of (10, 20) and
  // a size of 80 by 14 give {10, 20, 90, 34}.
  const wxPoint origin = GetWindow()->ScreenToClient(item->ClientToScreen(wxPoint(0, 0)));
  const wxSize size = item->GetClientSize();
  OoRect rect{origin.x, origin.y, origin.x + size.x, origin.y + size.y};
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

void OoDialog::MoveControl(int controlId, const OoPoint& offset) {
  const OoRect rect = GetControlRect(controlId);
  // An all-zero rectangle is how GetControlRect reports a missing window or control, so this test
  // also guards the lookup below.
  if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) return;
  wxWindow* item = FindChildWindow(GetWindow(), controlId);
  // The offset is added to the window's own position, not to the rectangle, which leaves out the
  // border and is measured from the panel.
  item->Move(item->GetPosition() + wxPoint(offset.x, offset.y));
}

bool OoDialog::IsChildStyle() const { return (m_layout.style & kStyleChild) != 0; }

void OoDialog::SetOwner(wxWindow* newOwner) {
  owner = newOwner;
  wxWindow* top = m_host != nullptr ? m_host : GetWindow();
  // Only a panel placed straight in its owner moves to the new one. A dialog with a box just
  // remembers the owner, and a null owner moves nothing.
  if (top != nullptr && newOwner != nullptr && m_host == nullptr) top->Reparent(newOwner);
}

bool OoDialog::OnEditCommand(int commandId) {
  if (!IsEditCommand(commandId) || commandTarget == nullptr) return false;
  commandTarget->OnViewCommand(commandId);
  return true;
}

void OoDialog::OnUpdateEditCommand(wxUpdateUIEvent& update) {
  if (const std::optional<bool> state = EditCommandEnabled(update.GetId()))
    update.Enable(*state);
  else if (commandTarget == nullptr)
    update.Enable(false);
  else
    commandTarget->OnUpdateViewCommand(update);
}

// The order settles who wins: accelerators when there is a command target, then the key handler
// for Ctrl keys, and only then OK and Cancel. An accelerator on Escape therefore keeps the dialog
// open, and Ctrl+Return is never OK.
bool OoDialog::OnKeyDown(const OoKeyEvent& key) {
  OoShellServices* services = GetShellServices();
  if (commandTarget != nullptr && services != nullptr && services->TranslateAccelerator(key)) return true;
  if (key.control && services != nullptr && services->HandleKey(key)) return true;
  if (key.key == kKeyReturn && !key.control) {
    OnOKCommand();
    return true;
  }
  if (key.key == kKeyEscape) {
    OnCancelCommand();
    return true;
  }
  return false;
}

OoDialogControlFactory& OoDialogControlFactory::Instance(OoDialog* dialog) {
  static OoDialogControlFactory factory;
  // Each call overwrites the dialog for all users of the one factory, so AttachControls asks for
  // it right before making its controls.
  factory.m_dialog = dialog;
  return factory;
}

namespace {

// A window that can own a new box: not on its way out (being deleted, or
// closed and waiting for the idle time that deletes it).
bool CanOwnBox(wxWindow* window) {
  return window != nullptr && !window->IsBeingDeleted() && !wxPendingDelete.Member(window);
}

}  // namespace

wxWindow* UsableOwnerFrom(wxWindow* window) {
  // A box owned by a window on its way out goes with it while it shows: the
  // owner is the nearest top-level window up the chain that stays.
  for (wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr; top != nullptr;
       top = top->GetParent() != nullptr ? wxGetTopLevelParent(top->GetParent()) : nullptr) {
    if (CanOwnBox(top)) return top;
  }
  OoShellServices* services = GetShellServices();
  OoWnd* frame = services != nullptr ? services->GetMainFrame() : nullptr;
  wxWindow* main = frame != nullptr ? frame->GetPeer() : nullptr;
  // The main frame has to pass the same test, so the answer is null when there is none or it is
  // closing; callers must accept a box without an owner.
  return CanOwnBox(main) ? main : nullptr;
}

wxWindow* GetActiveOrMainWindow() {
  // The active window is the top-level one: the toolkit answers the focused
  // child, which may be an editor parked outside its grid.
  return UsableOwnerFrom(wxGetActiveWindow());
}

/*
 * Binds a page of controls to an object's fields and fits that page into its surroundings. The
 * constructors set the target and validator of the links before the links are defined;
 * AttachControls then writes the fields into the controls, and OnInitDialog makes room for a
 * secondary window. Later changes arrive through Notify, while OK and Cancel pass to the frame.
 * The remaining methods join this view's tab helper to another view's or to a grid, so that Tab
 * crosses from one window to the next.
 */
#include "ui/toolkit/dialogs/OoSmartView.h"

#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"
#include "ui/toolkit/windows/OoSmartWindow.h"
#include "ui/toolkit/controls/OoTabHelper.h"
#include "ui/toolkit/controls/PlainWindows.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace {

// Tab and Shift+Tab in an edit field of the view: the focus goes to the
// next (previous) shown, enabled child that takes the keyboard's focus, in
// the children's order, round the view's end. False when the field is not
// among them.
bool MoveFocusFrom(wxWindow& view, wxWindow* field, bool forward) {
  // The list is built afresh on each key, so a child that was shown or disabled since the last Tab
  // is taken into account.
  std::vector<wxWindow*> stops;
  for (wxWindow* child : view.GetChildren())
    if (child->IsShown() && child->IsEnabled() && child->CanAcceptFocusFromKeyboard()) stops.push_back(child);
  const auto at = std::find(stops.begin(), stops.end(), field);
  if (at == stops.end()) return false;
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(stops.size());
  // Going back is a step of count - 1, which keeps the sum from turning negative before the
  // modulo. With 4 stops, Shift+Tab from index 0 gives (0 + 3) % 4 = 3, the last one.
  const std::ptrdiff_t step = forward ? 1 : count - 1;
  stops[static_cast<std::size_t>(((at - stops.begin()) + step) % count)]->SetFocus();
  return true;
}

// The view's one-line edit fields leave by Tab and Shift+Tab (the view is
// no dialog box of the desktop, which would move the focus itself).
void LeaveFieldsByTab(wxWindow& view) {
  for (wxWindow* child : view.GetChildren()) {
    // Multi-line fields and fields that process Tab themselves keep the key for their own text.
    if (ClassifyWindow(child) != kWindowEdit || child->HasFlag(wxTE_MULTILINE) || child->HasFlag(wxTE_PROCESS_TAB))
      continue;
    child->Bind(wxEVT_KEY_DOWN, [&view, child](wxKeyEvent& event) {
      const bool plainTab = event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown();
      // Skip hands on each key that did not move the focus; without it the field would get no
      // ordinary typing.
      if (!plainTab || !MoveFocusFrom(view, child, !event.ShiftDown())) event.Skip();
    });
  }
}

}  // namespace

OoSmartView::OoSmartView(OoSmartObject& object, wxWindow* parent) : OoSmartView(object, parent, object.dialogId) {}

OoSmartView::OoSmartView(OoSmartObject& object, wxWindow* parent, int dialogId)
    : OoDialog(parent, dialogId), m_object(&object) {
  links.SetTarget(this);
  links.SetValidator(&object);
  secondary = object.GetSecondary();
  // The object defines its links last, when target and validator are in place. No control is
  // written yet; that waits for AttachControls.
  object.DefineLinks(links);
}

// m_object and secondary stay null here, so AttachControls decorates no page and OnInitDialog
// places no secondary window.
OoSmartView::OoSmartView(OoSmartWindow& entry, int dialogId) : OoDialog(entry.GetPeer(), dialogId) {
  links.SetTarget(this);
  links.SetValidator(&entry);
}

bool OoSmartView::Validate(int reason) {
  if (reason != 1) return true;
  // The result is kept in a local so that the links are read even when ValidateAll fails. Joining
  // both calls in one && would leave the fields unread after the first refusal.
  const bool all = ValidateAll();
  return links.ReadControls() && all;
}

void OoSmartView::AttachControls() {
  OoDialog::AttachControls();
  if (wxWindow* window = GetWindow()) {
    window->SetWindowStyleFlag(window->GetWindowStyleFlag() | wxTAB_TRAVERSAL);
    LeaveFieldsByTab(*window);
    if (m_object != nullptr) m_object->DecoratePage(*window);
  }
  // Runs after the page is decorated, so the fields are written once the object has finished with
  // the page.
  links.WriteAll();
}

bool OoSmartView::OnInitDialog() {
  if (!OoDialog::OnInitDialog()) return false;
  if (secondary == nullptr) return true;
  return PlaceSecondary();
}

// Answers false, and with it fails OnInitDialog, when the template has no placeholder. The group
// box is optional: without it only the view grows.
bool OoSmartView::PlaceSecondary() {
  wxWindow* view = GetWindow();
  wxWindow* placeholder = FindChildWindow(view, kSecondaryPlaceholder);
  if (placeholder == nullptr) return false;
  if (secondary->GetParent() != view) secondary->Reparent(view);
  secondary->SetWindowStyleFlag(secondary->GetWindowStyleFlag() | wxTAB_TRAVERSAL);
  const wxSize sheet = secondary->GetSize();
  const wxSize holder = placeholder->GetSize();
  // The growth is sheet size minus placeholder size and may be negative. A 260 x 180 sheet over a
  // 200 x 100 placeholder gives 60 x 80.
  m_growth = OoSize{sheet.GetWidth() - holder.GetWidth(), sheet.GetHeight() - holder.GetHeight()};

  if (wxWindow* group = FindChildWindow(view, kSecondaryGroupBox)) {
    // The box is measured before it is resized, because the loop below tests the children against
    // its old bounds.
    const wxRect box = group->GetRect();
    group->SetSize(box.GetWidth() + m_growth.width, box.GetHeight() + m_growth.height);
    for (wxWindow* child : view->GetChildren()) {
      // The sheet takes the placeholder's place: the placeholder stays.
      if (child == group || child == secondary || child == placeholder) continue;
      const wxRect r = child->GetRect();
      // Strict comparisons: a control that touches or crosses the edge of the box does not count
      // as inside and stays where it is.
      const bool inside = r.GetLeft() > box.GetLeft() && r.GetTop() > box.GetTop() && r.GetRight() < box.GetRight() &&
                          r.GetBottom() < box.GetBottom();
      // With a growth of 60 x 80 a control inside moves 30 to the right, which keeps it centred in
      // the wider box, and 80 down.
      if (inside) child->Move(r.GetLeft() + m_growth.width / 2, r.GetTop() + m_growth.height);
    }
  }
  secondary->SetSize(placeholder->GetRect().GetLeft(), placeholder->GetRect().GetTop(), sheet.GetWidth(),
                     sheet.GetHeight());
  secondary->Show();
  const wxSize size = view->GetSize();
  view->SetSize(size.GetWidth() + m_growth.width, size.GetHeight() + m_growth.height);
  return true;
}

void OoSmartView::OnOKCommand() {
  // An edit in progress is committed when it loses the focus.
  if (wxWindow* focus = wxWindow::FindFocus();
      focus != nullptr && GetWindow() != nullptr && focus != GetWindow() && GetWindow()->IsDescendant(focus)) {
    // Moving the focus on makes the field lose it, so its edit is committed before the frame
    // handles OK. The view itself is excluded above because IsDescendant also answers true for the
    // window it is called on.
    focus->Navigate();
  }
  if (m_frame != nullptr) m_frame->OnOK();
}

void OoSmartView::OnCancelCommand() {
  if (m_frame != nullptr) m_frame->OnCancel();
}

void OoSmartView::Notify(const OoPropertyKey& key) {
  links.OnControlChanged(key);
  OoDialog::Notify(key);
}

void OoSmartView::UpdateControl(int controlId) { links.WriteControls(controlId); }

// Null when the control is absent or is of another type; the callers test for both at once.
OoTabHelper* OoSmartView::GetTabHelper() const { return dynamic_cast<OoTabHelper*>(FindControl(kViewTabHelper)); }

// Sets one direction only. A two-way link between a and b also needs the matching
// LinkTabForwardToView call on the other view.
bool OoSmartView::LinkTabBackToView(OoSmartView& other) {
  OoTabHelper* mine = GetTabHelper();
  OoTabHelper* theirs = other.GetTabHelper();
  if (mine == nullptr || theirs == nullptr) return false;
  mine->SetBackwardWindow(theirs->GetPeer());
  return true;
}

bool OoSmartView::PlaceGridAfter(OoGridView* grid) {
  OoTabHelper* helper = GetTabHelper();
  if (helper == nullptr || grid == nullptr) return false;
  helper->SetForwardWindow(grid->GetPeer());
  grid->Controller().prevWindow = helper;
  grid->Controller().homeEntryWindow = helper;
  return true;
}

bool OoSmartView::PlaceGridAfterThen(int controlId, OoGridView* grid) {
  OoWnd* control = FindControl(controlId);
  // All three conditions are checked before PlaceGridAfter, so a refusal leaves no half-made link
  // and its result needs no test.
  if (control == nullptr || GetTabHelper() == nullptr || grid == nullptr) return false;
  PlaceGridAfter(grid);
  grid->Controller().nextWindow = control;
  grid->Controller().endEntryWindow = nullptr;
  return true;
}

bool OoSmartView::PlaceGridBefore(OoGridView* grid) {
  OoTabHelper* helper = GetTabHelper();
  if (helper == nullptr || grid == nullptr) return false;
  grid->Controller().nextWindow = helper;
  grid->Controller().endEntryWindow = helper;
  helper->SetBackwardWindow(grid->GetPeer());
  helper->SetTrailing(true);
  return true;
}

bool OoSmartView::LinkTabForwardToView(OoSmartView& other) {
  OoTabHelper* mine = GetTabHelper();
  OoTabHelper* theirs = other.GetTabHelper();
  if (mine == nullptr || theirs == nullptr) return false;
  mine->SetForwardWindow(theirs->GetPeer());
  return true;
}

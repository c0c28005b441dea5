#include "ui/toolkit/windows/OoCloneFrame.h"

#include "foundation/values/OoRect.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoView.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

// The frame window; it owns its OoCloneFrame.
class CloneFrameWindow : public wxFrame {
 public:
  CloneFrameWindow(wxWindow* parent, const std::string& title) : wxFrame(parent, wxID_ANY, wxString::FromUTF8(title)) {}
  std::unique_ptr<OoCloneFrame> owner;
};

// The cascade of new frames: each one this far below and right of the one
// before, starting again at the top after this many or where the next would
// leave the work area.
constexpr int kCascadeStep = 26;
constexpr int kCascadeSlots = 10;

wxPoint NextCascadePlace(const wxRect& area) {
  static int made = 0;  // window thread only
  const int room = std::max(0, std::min(area.width, area.height) - kCloneFrameSize) / kCascadeStep;
  const int slot = made++ % std::max(1, std::min(room, kCascadeSlots));
  return wxPoint(area.x + kCascadeStep * (slot + 1), area.y + kCascadeStep * (slot + 1));
}

}  // namespace

OoCloneFrame* OoCloneFrame::Create(wxWindow* parent, const std::string& title, OoViewCopyCache& cache) {
  auto* window = new CloneFrameWindow(parent, title);
  // New frames cascade down the screen's work area from its top-left
  // corner, each one step below and right of the one before.
  const int display = wxDisplay::GetFromWindow(parent != nullptr ? parent : window);
  window->Move(
      NextCascadePlace(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea()));
  window->owner.reset(new OoCloneFrame(window, cache));
  OoCloneFrame* frame = window->owner.get();
  window->Bind(wxEVT_SIZE, [frame](wxSizeEvent& event) {
    event.Skip();
    frame->OnSize();
  });
  window->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& event) {
    if (!frame->OnClose()) event.Skip();
  });
  window->Bind(wxEVT_MENU, [frame](wxCommandEvent& event) {
    if (!frame->OnMenu(event.GetId())) event.Skip();
  });
  window->Bind(wxEVT_UPDATE_UI, [frame](wxUpdateUIEvent& event) {
    if (frame->GetCloneView() == nullptr || !frame->GetCloneView()->GetViewMenu().UpdateCommandUI(event)) event.Skip();
  });
  return frame;
}

OoCloneFrame::OoCloneFrame(wxFrame* frame, OoViewCopyCache& cache) : m_frame(frame), m_cache(cache) {
  m_defaultHost = new wxWindow(frame, wxID_ANY);
}

OoCloneFrame::~OoCloneFrame() = default;

wxWindow* OoCloneFrame::GetFrameWindow() const { return m_frame; }

void OoCloneFrame::ShowClone(wxWindow* host, OoView* source) {
  OoView* copy = nullptr;
  try {
    copy = source->Clone();
  } catch (const std::exception& error) {
    copy = OoView::CreateErrorMessageView(error.what());
  }
  if (copy == nullptr) copy = OoView::CreateErrorMessageView(std::string());
  copy->SetPopOut(true);
  m_cloneView = copy;
  m_hostView = host;
  if (host != m_defaultHost && m_defaultHost != nullptr) m_defaultHost->Hide();
  copy->SetHostPane(host);
  copy->RebuildWindow(false);

  const wxPoint at = m_frame->GetPosition();
  m_frame->SetSize(at.x, at.y, kCloneFrameSize, kCloneFrameSize);
  FitHost();

  copy->ShowWindow(1);
  copy->BuildMenu();
  copy->ShowToolboxes(true);
  m_frame->Show();

  // The frame's one menu: the copy's own view menu.
  auto* bar = new wxMenuBar;
  bar->Append(copy->GetViewMenu().CreatePopup(), "&View");
  m_frame->SetMenuBar(bar);
  FitHost();
  // Shown, the copy's window takes the focus (a grid hands it to its cell
  // editor).
  if (copy->GetWindow() != nullptr) copy->GetWindow()->Activate();

  m_cache.CacheViewCopy(source, copy);
}

void OoCloneFrame::FitHost() {
  if (m_hostView == nullptr) return;
  const wxSize client = m_frame->GetClientSize();
  m_hostView->SetSize(0, 0, client.GetWidth(), client.GetHeight());
  if (m_cloneView != nullptr && m_cloneView->GetWindow() != nullptr)
    m_cloneView->SetWindowBounds(OoRect{0, 0, client.GetWidth(), client.GetHeight()}, true);
}

void OoCloneFrame::OnSize() { FitHost(); }

bool OoCloneFrame::OnClose() {
  // Deleting the copy destroys the frame window.
  if (m_cloneView == nullptr) return false;
  OoView* copy = m_cloneView;
  m_cloneView = nullptr;
  m_cache.RemoveCachedView(copy);
  return true;
}

bool OoCloneFrame::OnMenu(int commandId) {
  if (m_cloneView == nullptr) return false;
  m_cloneView->GetViewMenu().OnCommandRange(commandId);
  return true;
}

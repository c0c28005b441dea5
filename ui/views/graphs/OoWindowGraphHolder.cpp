/*
 * Answers a graph holder's window requests through the window it is bound to. Drawing and
 * client-area services need a window that exists, while the dialog parent and the scroll bars need
 * only a binding. The holder keeps a plain pointer and does not own the window.
 */
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/dc/OoDC.h"
#include "ui/views/graphs/OoGraphWindow.h"

bool OoWindowGraphHolder::HasLiveWindow() const { return m_window != nullptr && m_window->Exists(); }

void* OoWindowGraphHolder::GetDialogParent() const {
  return m_window != nullptr ? static_cast<void*>(m_window->GetParentWindow()) : nullptr;
}

void* OoWindowGraphHolder::GetWindow() const {
  return HasLiveWindow() ? static_cast<void*>(m_window->GetPeer()) : nullptr;
}

bool OoWindowGraphHolder::Invalidate() {
  if (m_window == nullptr) return false;
  // A bound window that does not exist is skipped, yet the answer stays true. InvalidateRect
  // answers false in that case.
  if (m_window->Exists()) InvalidateWindow(*m_window, nullptr, true);
  return true;
}

bool OoWindowGraphHolder::InvalidateRect(const OoRect& rect, bool erase) {
  if (!HasLiveWindow()) return false;
  InvalidateWindow(*m_window, &rect, erase);
  return true;
}

bool OoWindowGraphHolder::GetClientRect(OoRect& rect) const {
  if (!HasLiveWindow()) {
    rect = OoRect{0, 0, 0, 0};
    return false;
  }
  const OoSize size = m_window->GetClientSize();
  // The origin is 0, 0, so the size gives the far corner: a 640 by 480 client area becomes {0, 0,
  // 640, 480}.
  rect = OoRect{0, 0, size.width, size.height};
  return true;
}

std::unique_ptr<OoClientDC> OoWindowGraphHolder::CreateClientDC() {
  if (!HasLiveWindow()) return nullptr;
  auto dc = std::make_unique<OoClientDC>(static_cast<void*>(m_window->GetPeer()));
  OoRect client;
  GetClientRect(client);
  // The mapping is set from the client rectangle as it is now, before the caller takes ownership
  // of the context.
  SetGraphsMapping(*dc, client);
  return dc;
}

void OoWindowGraphHolder::Redraw() {
  if (HasLiveWindow()) RedrawNow(*m_window);
}

void OoWindowGraphHolder::OnCommand(int command) {
  if (command == kCopyCommand) Export(kCopyCommand, std::string());
}

int OoWindowGraphHolder::GetScrollPosition(int bar) const {
  // Any bar other than kScrollHorizontal is read as axis 1.
  return m_window != nullptr ? m_window->GetScrollBarPosition(bar == kScrollHorizontal ? 0 : 1) : 0;
}

void OoWindowGraphHolder::SetScrollBar(int bar, int minimum, int maximum, int page) {
  if (m_window == nullptr) return;
  const int axis = bar == kScrollHorizontal ? 0 : 1;
  // The position the window already records is handed back, so the call sets a new range and page
  // without asking for another position.
  SetScrollBarState(*m_window, axis, minimum, maximum, page, m_window->GetScrollBarPosition(axis));
}

#pragma once
// The program's windows driven by events sent to their controls, for the
// tests that run a whole sitting in the started program: a click sent to a
// window, a tree row or a tab, a button pressed, and the wait after each
// until the program is at rest again (no fixed pause, no real pointer).
#include "document/study/OoNodeTree.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <wx/app.h>
#include <wx/window.h>

#if defined(VQ10_HAVE_GTK)
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <string>

namespace sent_events {

// The most rounds Settle takes: a handler that keeps asking for idle time
// must not hold the test.
inline constexpr int kMostSettleRounds = 100;

// The program at rest after an event: the work the event queued run, every
// shown window's pending drawing done, and the desktop's queue (the server's
// answer to what was sent included) empty.
inline void Settle() {
  for (int round = 0; round < kMostSettleRounds; ++round) {
    RunQueuedWork();
    for (wxWindow* window : wxTopLevelWindows)
      if (window->IsShownOnScreen()) window->Update();
    bool busy = wxTheApp->HasPendingEvents();
#if defined(VQ10_HAVE_GTK)
    gdk_display_sync(gdk_display_get_default());
    while (gtk_events_pending()) {
      busy = true;
      gtk_main_iteration_do(FALSE);
    }
#else
    busy = wxYield() || busy;
#endif
    if (!busy) return;
  }
}

// A left click at a client point of a window, sent to it as the pointer's
// press and release come; the window takes the focus first where it takes
// it from a click.
inline void Click(wxWindow* window, const wxPoint& at) {
  if (window->AcceptsFocus() && !window->HasFocus()) window->SetFocus();
  SendMouse(window, wxEVT_LEFT_DOWN, at.x, at.y);
  SendMouse(window, wxEVT_LEFT_UP, at.x, at.y);
  Settle();
}

// A click on the text of a tree row (where a person clicks it).
inline void ClickTreeRow(OoBrowserTree& tree, int row) {
  const OoRect cell = tree.layout->GetCellRect(0, row);
  Click(tree.GetPeer(), wxPoint(cell.left + 40, (cell.top + cell.bottom) / 2));
}

// A click on the middle of the tab of that title in the pane's strip;
// nothing without such a tab.
inline void ClickTab(CVQXView& pane, const std::string& title) {
  OoTabControl* strip = pane.GetTabStrip();
  const OoStringArray& titles = pane.GetTabTitles();
  const auto at = std::find(titles.begin(), titles.end(), title);
  if (strip == nullptr || at == titles.end()) return;
  const OoRect r = strip->GetTabRect(static_cast<int>(at - titles.begin()));
  Click(strip->GetPeer(), wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

// A push button pressed: the command its click gives, sent to it.
inline void Press(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  Settle();
}

}  // namespace sent_events

#pragma once
// The program's windows driven by events sent to their controls, for the
// tests that start the program: a click sent to a window, a tree row or a
// tab, a button pressed, each followed by the wait until the program is at
// rest again (FinishQueuedWork; no fixed pause, no real pointer) and, for a
// row or a tab, until it is the current one.
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/window.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace sent_events {

// How long a click waits for the row or tab it chose to be the current one.
inline constexpr int kRowBecomesCurrentMs = 2000;
inline constexpr int kTabBecomesSelectedMs = 3000;

// A left click at a client point of a window, sent to it as the pointer's
// press and release come (a palette over the point takes nothing); the
// window takes the focus first where it takes it from a click.
inline void Click(wxWindow* window, const wxPoint& at) {
  if (window->AcceptsFocus() && !window->HasFocus()) window->SetFocus();
  SendMouse(window, wxEVT_LEFT_DOWN, at.x, at.y);
  SendMouse(window, wxEVT_LEFT_UP, at.x, at.y);
  FinishQueuedWork();
}

// The kind of the study's current node.
inline int CurrentNodeKind() { return OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind(); }

// The tree row whose text starts with the given text, from row from on; -1
// without one.
inline int TreeRow(const OoBrowserTree& tree, const std::string& text, int from = 0) {
  const std::vector<OoTreeNode>& nodes = tree.GetNodes();
  for (std::size_t row = static_cast<std::size_t>(from); row < nodes.size(); ++row)
    if (nodes[row].text.starts_with(text)) return static_cast<int>(row);
  return -1;
}

// A click on the text of a tree row (where a person clicks it); the kind of
// the node it makes current once the row is current and the click's work
// done.
inline int ClickTreeRow(OoBrowserTree& tree, int row) {
  EXPECT_GE(row, 0);
  if (row < 0) return -1;
  const OoRect cell = tree.layout->GetCellRect(0, row);
  Click(tree.GetPeer(), wxPoint(cell.left + 40, (cell.top + cell.bottom) / 2));
  PumpUntil([&] { return tree.Controller().GetCurrentCell().row == row; }, kRowBecomesCurrentMs);
  FinishQueuedWork();
  return CurrentNodeKind();
}
inline int ClickTreeRow(OoBrowserTree& tree, const std::string& text) {
  const int row = TreeRow(tree, text);
  EXPECT_GE(row, 0) << text;
  return ClickTreeRow(tree, row);
}

// A click on the middle of the tab of that title in the pane's strip; the
// kind of the node it shows once the tab is selected and the click's work
// done.
inline int ClickTab(CVQXView& pane, const std::string& title) {
  OoTabControl* strip = pane.GetTabStrip();
  const OoStringArray& titles = pane.GetTabTitles();
  const auto at = std::find(titles.begin(), titles.end(), title);
  EXPECT_TRUE(strip != nullptr && at != titles.end()) << title;
  if (strip == nullptr || at == titles.end()) return -1;
  const int tab = static_cast<int>(at - titles.begin());
  const OoRect r = strip->GetTabRect(tab);
  Click(strip->GetPeer(), wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  PumpUntil([&] { return pane.GetTabStrip() != nullptr && pane.GetTabStrip()->GetSelectedTab() == tab; },
            kTabBecomesSelectedMs);
  FinishQueuedWork();
  return CurrentNodeKind();
}

// A push button pressed: the command its click gives, sent to it.
inline void Press(wxWindow* button) {
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  FinishQueuedWork();
}

}  // namespace sent_events

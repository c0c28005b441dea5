#pragma once
// The program's main window driven as a person drives it, for the window
// tests that start the program: a click in the middle of a window, on a tree
// row, on a tab of the right pane and on a grid cell, each followed by the
// node or cell it makes current, and on an effect's marker of an effects
// graph.
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/vocabulary/OoNodeId.h"
#include "ui/shell/frame/CVQXView.h"
#include "ui/shell/frame/OoBrowserTree.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "graphs/effects/OoEffectsGraphBase.h"
#include "graphs/effects/TLabeledPointGroup.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace program_clicks {

// A left click in the middle of a window, as the pointer gives it.
inline void ClickMiddleOf(wxWindow* window) {
  wxUIActionSimulator input;
  const wxRect rect = window->GetScreenRect();
  input.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
  PumpUntil([] { return false; }, 30);
  input.MouseClick();
  PumpUntil([] { return false; }, 30);
}

// The tree row whose text starts with the given text, from row from on; -1
// without one.
inline int TreeRow(const OoBrowserTree& tree, const std::string& text, int from = 0) {
  const std::vector<OoTreeNode>& nodes = tree.GetNodes();
  for (std::size_t row = static_cast<std::size_t>(from); row < nodes.size(); ++row)
    if (nodes[row].text.starts_with(text)) return static_cast<int>(row);
  return -1;
}

// Dispatches events until none waits, a few checks in a row: the work a
// click posted for after itself (the node shown on a tab's choice, a view's
// refresh, its palettes) is done when this returns. False when events still
// came at the limit.
inline bool PumpUntilSettled(int limitMs = 3000) {
  int quiet = 0;
  return PumpUntil(
      [&] {
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        const bool waiting = wxTheApp->HasPendingEvents() || (loop != nullptr && loop->Pending());
        quiet = waiting ? 0 : quiet + 1;
        return quiet >= 3;
      },
      limitMs);
}

// A left press and release at a client point of the window, sent to it as
// the pointer's click sends them (a palette over the point takes nothing).
inline void SendClick(wxWindow* window, const wxPoint& at) {
  SendMouse(window, wxEVT_LEFT_DOWN, at.x, at.y);
  SendMouse(window, wxEVT_LEFT_UP, at.x, at.y);
}

// A click on the text of a tree row, which takes the focus as a click does;
// the kind of the node it makes current once the click's work is done.
inline int ClickTreeRow(OoBrowserTree& tree, int row) {
  EXPECT_GE(row, 0);
  if (row < 0) return -1;
  const OoRect cell = tree.layout->GetCellRect(0, row);
  tree.GetPeer()->SetFocus();
  SendClick(tree.GetPeer(), wxPoint(cell.left + 40, (cell.top + cell.bottom) / 2));
  PumpUntil([&] { return tree.Controller().GetCurrentCell().row == row; }, 2000);
  PumpUntilSettled();
  return OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind();
}
inline int ClickTreeRow(OoBrowserTree& tree, const std::string& text) {
  const int row = TreeRow(tree, text);
  EXPECT_GE(row, 0) << text;
  return ClickTreeRow(tree, row);
}

// A click on the tab of that title in the pane's strip; the kind of the node
// it shows.
inline int ClickTab(CVQXView& pane, const std::string& title) {
  OoTabControl* strip = pane.GetTabStrip();
  EXPECT_NE(strip, nullptr) << title;
  if (strip == nullptr) return -1;
  const OoStringArray& titles = pane.GetTabTitles();
  int tab = -1;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i] == title) tab = static_cast<int>(i);
  EXPECT_GE(tab, 0) << title;
  if (tab < 0) return -1;
  const OoRect r = strip->GetTabRect(tab);
  SendClick(strip->GetPeer(), wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  PumpUntil([&] { return pane.GetTabStrip() != nullptr && pane.GetTabStrip()->GetSelectedTab() == tab; }, 3000);
  PumpUntilSettled();
  return OoNodeId(GetDocument().GetNodeTree().GetCurrentNodeId()).GetKind();
}

// A click on the middle of a cell of the grid, until it is the current one.
inline void ClickCell(OoGridEdit& grid, int column, int row) {
  ASSERT_GE(column, 0);
  const OoRect rect = grid.layout->GetCellRect(column, row);
  wxUIActionSimulator input;
  input.MouseMove(grid.GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
  PumpUntil([] { return false; }, 30);
  input.MouseClick();
  PumpUntil([&] { return grid.Controller().GetCurrentCell() == OoGridCell{column, row}; }, 2000);
  PumpUntil([] { return false; }, 50);
}

// A click on the marker of master term i of an effects graph: the graph's
// own coordinates (0 to 10000) placed in its rectangle of the holder, then in
// the window's client area.
inline void ClickEffect(OoEffectsGraphWindow& window, int i) {
  ASSERT_NE(window.GetEffectsGraph(), nullptr);
  const OoRect box = window.GetEffectsGraph()->GetPoints()->GetPointBox(i);
  const OoRect place = window.GetHolder()->GetGraphRectAt(0);
  OoPoint centre{place.left + (box.left + box.right) / 2 * place.Width() / 10000,
                 place.top + (box.top + box.bottom) / 2 * place.Height() / 10000};
  ASSERT_TRUE(window.GetHolder()->LogicalToClient(centre));
  wxUIActionSimulator input;
  input.MouseMove(window.GetPeer()->ClientToScreen(wxPoint(centre.x, centre.y)));
  PumpUntil([] { return false; }, 40);
  input.MouseClick();
  PumpUntil([] { return false; }, 200);
}

}  // namespace program_clicks

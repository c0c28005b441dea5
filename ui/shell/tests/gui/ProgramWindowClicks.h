#pragma once
// The program's main window driven with the pointer, for the window tests
// that start the program: a click in the middle of a window, on a grid cell
// (followed by the cell it makes current) and on an effect's marker of an
// effects graph. Clicks sent to a tree row or a tab are in SentEvents.h.
#include "ui/shell/tests/SentEvents.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/grid/OoGridLayout.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/views/analysis/effects/OoEffectsGraphWindow.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "graphs/effects/OoEffectsGraphBase.h"
#include "graphs/effects/TLabeledPointGroup.h"

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace program_clicks {

// A left click in the middle of a window, as the pointer gives it; back once
// the pointer is there, the release has been dispatched and the program is
// at rest.
inline void ClickMiddleOf(wxWindow* window) {
  wxUIActionSimulator input;
  const wxRect rect = window->GetScreenRect();
  MovePointer(input, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
  DispatchedEvents released(wxEVT_LEFT_UP);
  input.MouseClick();
  PumpUntil([&released] { return released.count > 0; });
  FinishQueuedWork();
}

// A click on the middle of a cell of the grid, until it is the current one.
inline void ClickCell(OoGridEdit& grid, int column, int row) {
  ASSERT_GE(column, 0);
  ClickGridCell(grid, column, row);
}

// A click on the middle of a cell of a grid, Shift held with shift; with a
// menu key, the key is typed once the click's menu is open (the menu runs
// its own event loop, the timer fires inside it), and a menu the key left
// open (its item greyed) is closed by Escape, unless keptOpen says that
// what the key opened is showing (a help popup Escape would close).
inline void ClickGridCell(OoExportableGridView& grid, int column, int row, int button = wxMOUSE_BTN_LEFT,
                          int menuKey = 0, bool shift = false, const std::function<bool()>& keptOpen = {}) {
  const OoRect rect = grid.layout->GetCellRect(column, row);
  wxUIActionSimulator input;
  input.MouseMove(grid.GetPeer()->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
  PumpUntil([] { return false; }, 30);
  wxTimer typing;
  typing.Bind(wxEVT_TIMER, [menuKey](wxTimerEvent&) {
    wxUIActionSimulator keys;
    keys.Char(menuKey);
  });
  wxTimer closing;
  closing.Bind(wxEVT_TIMER, [&keptOpen](wxTimerEvent&) {
    if (keptOpen && keptOpen()) return;
    wxUIActionSimulator keys;
    keys.Char(WXK_ESCAPE);
  });
  if (menuKey != 0) {
    typing.StartOnce(600);
    closing.StartOnce(1500);
  }
  if (shift) input.KeyDown(WXK_SHIFT);
  input.MouseClick(button);
  if (shift) input.KeyUp(WXK_SHIFT);
  PumpUntil([] { return false; }, menuKey != 0 ? 1800 : 150);
}

// The first cell of the grid's table that shows the data item, or
// (-1, -1).
inline OoGridCell CellOfItem(OoExportableGridView& grid, int item) {
  if (grid.GetTable() == nullptr) return OoGridCell{-1, -1};
  const auto extent = grid.GetTable()->GetExtent();
  for (int row = 0; row < extent.rows; ++row)
    for (int column = 0; column < extent.columns; ++column)
      if (grid.GetTable()->HitTest(column, row) == item) return OoGridCell{column, row};
  return OoGridCell{-1, -1};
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

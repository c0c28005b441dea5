#pragma once
// The design-build window driven as a person drives it, for the window
// tests: a click at a point of a window, the catalogue's family tab and
// entry clicked, Continue pressed, a grid cell clicked and typed into.
#include "ui/toolkit/controls/OoListBox.h"
#include "ui/toolkit/grid/OoCellCursor.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/window/CatalogLayout.h"
#include "ui/views/build/entry/OoBaseEntry.h"
#include "ui/views/build/window/OoCatalogWindow.h"
#include "ui/views/build/window/OoDesignBuildWindow.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace build_clicks {

// A left click at a client point of the window, its top-level window
// raised; back once the release has been dispatched.
inline void Click(wxWindow* target, wxPoint at) {
  wxUIActionSimulator input;
  wxGetTopLevelParent(target)->Raise();
  MovePointer(input, target->ClientToScreen(at));
  DispatchedEvents released(wxEVT_LEFT_UP);
  input.MouseClick();
  PumpUntil([&released] { return released.count > 0; });
  FinishQueuedWork();
}

// New Design's catalogue: the family's tab, then the entry, both clicked;
// occurrence picks among entries of the same text (a split-plot one is the
// second).
inline void ChooseByClicks(OoDesignBuildWindow& window, int study, const std::string& entry, int occurrence = 0) {
  OoCatalogWindow* catalog = window.GetCatalog();
  ASSERT_NE(catalog, nullptr);
  const OoSize size = catalog->GetClientSize();
  const std::array<int, kCatalogTabCount> studies = CatalogTabStudies(catalog->GetStudyType());
  const int tab = static_cast<int>(std::find(studies.begin(), studies.end(), study) - studies.begin());
  const OoRect box = CatalogLabelBox(OoRect{0, 0, size.width, size.height}, catalog->GetLabelSize(), tab);
  Click(catalog->GetPeer(), wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return catalog->GetStudyType() == study; })) << study;
  const std::vector<std::string> items = catalog->GetItemTexts();
  auto at = std::find(items.begin(), items.end(), entry);
  for (int skipped = 0; skipped < occurrence && at != items.end(); ++skipped)
    at = std::find(at + 1, items.end(), entry);
  ASSERT_NE(at, items.end()) << entry << " #" << occurrence;
  OoRect item;
  ASSERT_TRUE(catalog->GetList()->GetItemRect(static_cast<int>(at - items.begin()), item));
  Click(catalog->GetList()->GetPeer(), wxPoint(item.left + 20, (item.top + item.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] { return catalog->GetSelection() == at - items.begin(); })) << entry;
  FinishQueuedWork();
}

// The page's Continue (or Finish) button and its text.
inline wxWindow* ContinueButton(OoDesignBuildWindow& window) {
  if (window.GetPage() == nullptr) return nullptr;
  OoWnd* button = window.GetPage()->FindChild(OoBaseEntry::kContinueId);
  return button != nullptr ? button->GetPeer() : nullptr;
}
inline void PressContinue(OoDesignBuildWindow& window) {
  wxWindow* next = ContinueButton(window);
  ASSERT_NE(next, nullptr);
  Click(next, wxPoint(next->GetSize().GetWidth() / 2, next->GetSize().GetHeight() / 2));
}

// A click on the grid's cell, the text typed over what it holds, then Tab.
inline void TypeIntoCell(OoGridEdit& grid, int column, int row, const std::string& text) {
  const OoRect cell = grid.Controller().GetLayout().GetCellRect(column, row);
  Click(grid.GetPeer(), wxPoint(cell.left + 5, (cell.top + cell.bottom) / 2));
  ASSERT_TRUE(PumpUntil([&] {
    return grid.Controller().GetCurrentCell().column == column && grid.Controller().GetCurrentCell().row == row;
  })) << column
      << "," << row;
  if (auto* edit = dynamic_cast<wxTextCtrl*>(grid.GetCellCursor().CurrentEditorWindow())) {
    edit->SetFocus();
    edit->SelectAll();
    PumpUntil([edit] { return edit->HasFocus(); });
  }
  TypeText(text);
  PressKey(WXK_TAB);
}

}  // namespace build_clicks

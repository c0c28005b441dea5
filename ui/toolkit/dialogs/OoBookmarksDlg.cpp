/*
 * Turns clicks on report section buttons into jumps of the report grid. Section rows and button
 * choices are kept in parallel lists, both with the top entry first, so a choice's index is also
 * the index of its row. Notify finds the clicked id among the choices, reads the row at the same
 * index, then scrolls the grid and moves its cursor. Pop-out and correlation clicks branch off
 * before that lookup and need no row.
 */
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"

#include "foundation/runtime/MainFramePosting.h"
#include "foundation/tables/OoAnchorCell.h"
#include "foundation/tables/OoTable.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/toolkit/grid/OoExportableGridView.h"

#include <algorithm>

namespace {

struct BookmarkRow {
  int id;
  const char* label;
};

const BookmarkRow kBookmarks[] = {
    {3300, "Top"},
    {3389, "Summary"},
    {3339, "Adj ANOVA"},
    {3336, "ANOVA"},
    {3345, "R-Squared"},
    {3346, "ANOVA Stats"},
    {3330, "Coefficients"},
    {3333, "Equations"},
    {3348, "Gradients"},
    {3303, "Aliasing"},
    {3309, "Terms (Power)"},
    {3312, "Leverage"},
    {3315, "Matrix measures"},
    {3318, "Correlations"},
    {3401, "FDS"},
    {3321, "Sum of Squares"},
    {3324, "Lack of Fit"},
    {3503, "Variance Components"},
    {3504, "Fixed Effects"},
    {3426, "Pop-Out View"},
    {3306, "DF"},
};

}  // namespace

std::string BookmarkLabel(int commandId) {
  for (const BookmarkRow& row : kBookmarks)
    if (row.id == commandId) return row.label;
  return {};
}

OoBookmarksDlg::OoBookmarksDlg(wxWindow* parent, std::vector<int> sectionRows, const std::vector<int>& sectionIds,
                               OoExportableGridView* reportGrid)
    : OoButtonDialog(parent), m_reportGrid(reportGrid) {
  SetSectionRows(std::move(sectionRows));
  Choices().Add("Top", kBookmarkTop, kBookmarkTop, false);
  for (int id : sectionIds) Choices().Add(BookmarkLabel(id), id, id, id == kPopOutChoiceId);
  BuildButtons();
}

void OoBookmarksDlg::SetSectionRows(std::vector<int> rows) {
  // Row 0 pairs with the "Top" choice: rows {12, 30} are stored as {0, 12, 30}, so choice 1 jumps
  // to row 12.
  rows.insert(rows.begin(), 0);
  m_sectionRows = std::move(rows);
}

void OoBookmarksDlg::SetSectionIds(const std::vector<int>& ids) {
  // Three ids rename choices 1 and 2 only. Comparing i + 1 with the size keeps an empty list from
  // wrapping the unsigned count below zero.
  for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
    const int choice = static_cast<int>(i) + 1;
    if (choice >= GetChoices().Count()) break;
    Choices().SetCommandId(choice, ids[i]);
  }
}

void OoBookmarksDlg::Notify(const OoPropertyKey& key) {
  if (key.id == kPopOutChoiceId) {
    PostToMainFrame(MsgCommand, kCmdPopOutView, 0);
    RestoreCurrentButton();
    return;
  }
  if (key.id == kBookmarkCorrelations) {
    OoButtonDialog::Notify(OoPropertyKey(kCorrelationGraphKey, 0));
    OoButtonDialog::Notify(OoPropertyKey(kCorrelationShowKey, 0));
    return;
  }
  const int index = GetChoices().IndexOf(key.id);
  // An id without a choice, a choice without a row, or a dialog without a grid leaves selection
  // and scroll position as they are.
  if (index < 0 || index >= static_cast<int>(m_sectionRows.size()) || m_reportGrid == nullptr) return;
  const int row = m_sectionRows[static_cast<std::size_t>(index)];
  OoController& controller = m_reportGrid->Controller();
  controller.OnRangeChanged(OoCellRange{}, false);
  SetCurrentIndex(index);
  controller.ScrollTo(0, row);
  controller.MoveCursorTo(OoGridCell{0, row});
  controller.ShowCursor();
  // The grid goes back to its table's anchor whenever it is sized: the
  // section becomes the anchor, or the next size change would undo the jump.
  if (const std::shared_ptr<OoTable> table = m_reportGrid->GetTable()) {
    const OoPoint origin = controller.GetScrollOrigin();
    table->SetAnchorCell(OoAnchorCell{origin.x, origin.y});
  }
}

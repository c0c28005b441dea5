/*
 * Builds the grid of a report with marked sections and, separately, the palette that jumps to
 * them. Both take their rows from SortedSectionRows, and the grid's builder measures the report
 * first because measuring is what marks the sections. An existing bookmarks page is pointed at
 * each new grid; a page made later takes the view's current window instead.
 */
#include "ui/views/analysis/reports/BookmarkedReportGrid.h"

#include "preferences/groups/OoFontPrefs.h"
#include "reports/streams/OoReport.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Sorts a copy, so the report keeps its own order: rows 12, 0, 5 come back as 0, 5, 12.
std::vector<int> SortedSectionRows(const OoReport& report) {
  std::vector<int> rows(report.GetSectionRows().begin(), report.GetSectionRows().end());
  std::sort(rows.begin(), rows.end());
  return rows;
}

OoExportableGridView* NewBookmarkedReportGrid(OoView& view, const std::shared_ptr<OoReport>& report,
                                              const OoReportGridSpec& spec, OoBookmarksDlg* bookmarks) {
  report->SetPopOut(view.IsPopOut());
  // The extent's measure writes the report once, which marks its sections.
  report->RemeasureExtent();
  auto* grid = new OoExportableGridView(view.GetHostPane(), spec.controlId, std::make_shared<OoReportTable>(report),
                                        spec.name, GetSheetFont());
  grid->SetHelpId(spec.helpId);
  grid->SetFitsColumnsToText(true);
  grid->PutPrintOption(static_cast<std::uint8_t>(spec.cellBorders ? 1 : 0));
  const std::vector<int> rows = SortedSectionRows(*report);
  // Null as long as the view has no palette; the grid still gets its section starts below.
  if (bookmarks != nullptr) {
    bookmarks->SetReportGrid(grid);
    bookmarks->SetSectionRows(rows);
    bookmarks->SetSectionIds(report->GetSectionIds());
  }
  grid->SetSectionStarts(rows);
  view.SetReportGrid(grid);
  return grid;
}

OoBookmarksPalette AddBookmarksPalette(OoView& view, int toolboxId, const OoReport* report) {
  const std::vector<int> rows = report != nullptr ? SortedSectionRows(*report) : std::vector<int>();
  const std::vector<int> ids = report != nullptr ? report->GetSectionIds() : std::vector<int>();
  OoBookmarksPalette palette;
  palette.toolbox = CreateToolbox(view.GetHostPane(), toolboxId, "Bookmarks");
  // The cast yields null when the view's window is missing or is another kind of window, so the
  // page must be given its grid later through SetReportGrid.
  palette.page =
      new OoBookmarksDlg(view.GetHostPane(), rows, ids, dynamic_cast<OoExportableGridView*>(view.GetWindow()));
  palette.toolbox->AddPage(palette.page, "Bookmarks");
  view.AddToolbox(palette.toolbox);
  return palette;
}

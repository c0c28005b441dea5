#pragma once
// The grid of a report whose sections a "Bookmarks" palette jumps to, as the
// report views (ANOVA, fit summary, evaluation results) show it: the report
// measured once, which marks its sections, in a read-only grid fitted to its
// text; the sections' first rows (ascending) go to the grid and to the
// bookmarks page when the view has one. The view keeps the grid as its
// report grid.
#include <memory>
#include <string>
#include <vector>

class OoBookmarksDlg;
class OoExportableGridView;
class OoReport;
class OoToolbox;
class OoView;

struct OoReportGridSpec {
  int controlId = 0;
  // The grid's name: the view's class.
  std::string name;
  int helpId = 0;
  bool cellBorders = false;
};

// The grid is made in the view's host pane; bookmarks may be null.
OoExportableGridView* NewBookmarkedReportGrid(OoView& view, const std::shared_ptr<OoReport>& report,
                                              const OoReportGridSpec& spec, OoBookmarksDlg* bookmarks);

// The first rows of the report's sections, ascending (the bookmarks put row 0 first).
std::vector<int> SortedSectionRows(const OoReport& report);

struct OoBookmarksPalette {
  OoToolbox* toolbox = nullptr;
  OoBookmarksDlg* page = nullptr;
};

// The view's "Bookmarks" palette (toolbox id): one page over the report's
// sections (none without a report) and the view's grid. The view owns it.
OoBookmarksPalette AddBookmarksPalette(OoView& view, int toolboxId, const OoReport* report);

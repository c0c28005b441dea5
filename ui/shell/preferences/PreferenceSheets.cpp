/*
 * Builds the preference sheets from one table of page rows and runs them modally. Each Show
 * function asks SheetPages to make the pages it wants, adds them to a tree or tab sheet and hands
 * that to RunSheet, which restores the last page, runs the sheet and reports failed saves. A row
 * without a factory yields no page, so factories have to be entered with SetPreferencePageFactory
 * before a sheet opens. The table and the two remembered page ids last for the whole program run
 * and are shared between calls.
 */
#include "ui/shell/preferences/PreferenceSheets.h"

#include "drawing/scales/OoAxisSettings.h"
#include "ui/shell/preferences/OoEditDisplayPrefs.h"
#include "ui/shell/preferences/OoPreferencePage.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/dialogs/OoSmartPage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kGraphs = "Graphs";
constexpr const char* kComputation = "Computation";
constexpr const char* kEffectsGraphs = "Effects Graphs";
constexpr int kTreeWidth = 150;
constexpr int kTabWidth = 100;
constexpr int kResultOk = 1;
// The program sheet holds the first twelve rows.
constexpr std::size_t kProgramSheetRows = 12;

// Built on first use. Row order matters: the program sheet takes the first kProgramSheetRows rows
// and lists them in this order within their category, so a row added among them pushes the twelfth
// out unless the count is raised too. The last four rows belong to other sheets. An empty factory
// is filled in later by SetPreferencePageFactory.
std::vector<PreferencePageRow>& Table() {
  static std::vector<PreferencePageRow> rows = [] {
    std::vector<PreferencePageRow> table = {
        {kGeneral, kDisplayPrefsTemplate, "Display",
         [](const PreferencePageContext&) { return std::make_unique<OoEditDisplayPrefs>(); }},
        {kGeneral, kAnalysisPrefsTemplate, "Analysis", {}},
        {kGeneral, kColorFontPrefsTemplate, "Fonts and Colors", {}},
        {kGeneral, kPathPrefsTemplate, "Data Files", {}},
        {kGraphs, kGenGraphPrefsTemplate, "All Graphs", {}},
        {kGraphs, kGraphSpecPrefsTemplate, "XY Graphs", {}},
        {kGraphs, kGraphEffectsPrefsTemplate, "Effects Graphs", {}},
        {kGraphs, k3DGraphPrefsTemplate, "Surface Graphs", {}},
        {kComputation, kOptimizeOptionsTemplate, "Optimization", {}},
        {kComputation, kAlgOptionsTemplate, "Optimal Build", {}},
        {kComputation, kEvalOptionsTemplate, "Evaluation", {}},
        {kComputation, kAdvMathPrefsTemplate, "Advanced", {}},
        {kGeneral, kMiscPrefsTemplate, "Manage Preferences", {}},
        {kGraphs, kAxisPrefsTemplate, "Axis", {}},
        {kGraphs, kContourLevelsTemplate, "Contours", {}},
        {kGraphs, kInterLinesTemplate, "Interaction Lines", {}},
    };
    return table;
  }();
  return rows;
}

// The pointer leads into the static table, whose rows are neither added nor removed after it is
// built, so it stays valid.
const PreferencePageRow* FindRow(int templateId) {
  const std::vector<PreferencePageRow>& rows = Table();
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [templateId](const PreferencePageRow& row) { return row.templateId == templateId; });
  return found != rows.end() ? &*found : nullptr;
}

// The pages of one sheet: made from their rows, owned here for the call.
class SheetPages {
 public:
  // The row's page, listed under the row's label (or the context's title);
  // null when the row has no factory.
  OoSmartPage* Make(int templateId, PreferencePageContext context = {}) {
    const PreferencePageRow* row = FindRow(templateId);
    if (row == nullptr || !row->factory) return nullptr;
    // Contour pages come without a title and so show "Contours"; an interaction-lines record with
    // an empty title shows "Interaction Lines".
    if (context.title.empty()) context.title = row->label;
    std::unique_ptr<OoSmartPage> page = row->factory(context);
    if (!page) return nullptr;
    // Title and page are pushed together, and only once the page exists, because AddTo pairs them
    // by index.
    m_titles.push_back(context.title);
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
  }
  // Adds every page made so far since the last call, below the category in
  // the tree look or at the top in the tab look.
  void AddTo(OoPropertySheet& sheet, bool below) {
    // m_added carries on between calls, so one object can serve several categories. With every
    // factory set, the program sheet's three calls add pages 0 to 3, 4 to 7 and 8 to 11.
    for (; m_added < m_pages.size(); ++m_added) {
      if (below)
        sheet.AddSubPage(*m_pages[m_added]);
      else
        sheet.AddPage(*m_pages[m_added]);
      // The page just added is the last one, so its title has to be set before the next page is
      // added.
      sheet.SetPageTitle(sheet.GetPageCount() - 1, m_titles[m_added]);
    }
  }
  bool Empty() const { return m_pages.empty(); }
  OoSmartPage* First() const { return m_pages.empty() ? nullptr : m_pages.front().get(); }

 private:
  // Held by pointer so that a page keeps its address while the vector grows; the sheet already
  // refers to earlier pages when those of the next category are made.
  std::vector<std::unique_ptr<OoSmartPage>> m_pages;
  std::vector<std::string> m_titles;
  std::size_t m_added = 0;
};

// Opens on the remembered page when its index is above 0, runs the sheet
// and reports a failed save once. True on OK (or a page applied); with a
// remembered id the active page's template is stored after OK.
bool RunSheet(OoPropertySheet& sheet, wxWindow* parent, int* remembered) {
  if (remembered != nullptr) {
    const int index = sheet.FindPageIndex(*remembered);
    // An index of 0 or below leaves the sheet's own starting page in place.
    if (index > 0) sheet.SetFirstPageIndex(index);
  }
  // Failures noted before this run are dropped, so the report below speaks only of saves made
  // while the sheet was open.
  ClearFailedPreferenceSaves();
  const int result = sheet.DoModal();
  // Comes before the result is tested, because Apply may have tried to save a table even if the
  // sheet is then cancelled.
  ReportFailedPreferenceSaves(parent);
  if (result != kResultOk) return false;
  // Written only after OK, so a cancelled sheet leaves the remembered page as it was.
  if (remembered != nullptr) *remembered = sheet.GetOKPageId();
  return true;
}

void PrepareTreeSheet(OoPropertySheet& sheet, bool apply) {
  sheet.SetTreeLook(true);
  sheet.SetNavigationWidth(kTreeWidth);
  sheet.SetApplyButton(apply);
}

void PrepareTabSheet(OoPropertySheet& sheet, bool apply) {
  sheet.SetTreeLook(false);
  sheet.SetNavigationWidth(kTabWidth);
  sheet.SetApplyButton(apply);
}

// The graph pages after the records' pages: the surface or XY page, "All
// Graphs", "Fonts and Colors".
void MakeTrailingGraphPages(SheetPages& pages, bool surface) {
  // The order of these calls is the order in which the pages are listed.
  pages.Make(surface ? k3DGraphPrefsTemplate : kGraphSpecPrefsTemplate);
  pages.Make(kGenGraphPrefsTemplate);
  pages.Make(kColorFontPrefsTemplate);
}

// A single-page tab sheet; with Apply, the button is on only while the page
// holds a change.
bool RunSinglePageSheet(const std::string& caption, wxWindow* parent, int templateId, bool apply,
                        PreferencePageContext context = {}) {
  SheetPages pages;
  // With no page to show, no sheet is opened and the caller gets false, the same answer as for
  // Cancel.
  if (pages.Make(templateId, std::move(context)) == nullptr) return false;
  OoPropertySheet sheet(caption, parent);
  PrepareTabSheet(sheet, apply);
  sheet.SetApplyFollowsModified(apply);
  pages.AddTo(sheet, false);
  // A sheet of one page has no last page to remember, hence the null.
  return RunSheet(sheet, parent, nullptr);
}

}  // namespace

// Shared by the program sheet and the graph sheet: OK in one sets the page on which the other
// tries to open. The reference lets a caller read or preset the id.
int& LastPreferencePageId() {
  static int id = -1;
  return id;
}

// Kept apart from LastPreferencePageId, so the effects sheet neither follows nor changes the page
// remembered by the other sheets.
int& LastEffectsPreferencePageId() {
  static int id = 0;
  return id;
}

const std::vector<PreferencePageRow>& PreferencePageTable() { return Table(); }

// Replaces whatever factory the row had, so the last call wins, and an empty factory takes the
// page out of the sheets again. An unknown template changes nothing and returns false. Sheets that
// are already open keep the pages they have made.
bool SetPreferencePageFactory(int templateId, PreferencePageFactory factory) {
  for (PreferencePageRow& row : Table()) {
    if (row.templateId != templateId) continue;
    row.factory = std::move(factory);
    return true;
  }
  return false;
}

bool ShowPreferencesSheet(wxWindow* parent) {
  OoPropertySheet sheet("Tessaryn preferences", parent);
  PrepareTreeSheet(sheet, false);
  SheetPages pages;
  const std::vector<PreferencePageRow>& rows = Table();
  for (const char* category : {kGeneral, kGraphs, kComputation}) {
    // The category is added even when none of its rows has a factory, and before its pages, since
    // AddTo places them below it.
    sheet.AddCategory(category);
    for (std::size_t i = 0; i < kProgramSheetRows && i < rows.size(); ++i)
      if (rows[i].category == category) pages.Make(rows[i].templateId);
    pages.AddTo(sheet, true);
  }
  return RunSheet(sheet, parent, &LastPreferencePageId());
}

bool ShowManagePreferencesSheet(wxWindow* parent) {
  return RunSinglePageSheet("Tessaryn manage preferences", parent, kMiscPrefsTemplate, false);
}

bool ShowEvaluationOptions(bool fdsSpace) {
  PreferencePageContext context;
  // Reaches the page only through the context given to its factory, which has to pass it on.
  context.fdsSpace = fdsSpace;
  return RunSinglePageSheet("Evaluation Options", nullptr, kEvalOptionsTemplate, true, std::move(context));
}

bool ShowOptimizationOptions() {
  return RunSinglePageSheet("Optimization Options", nullptr, kOptimizeOptionsTemplate, true);
}

// Lists one page per non-null axis, then contours and interaction lines if their records are
// given, then the general graph pages. The pages are handed the caller's records by pointer and
// may write to them on Apply, so the records have to live until this returns.
bool ShowGraphPreferencesSheet(OoLevelSettings* levels, const std::vector<OoAxisSettings*>& axes,
                               OoInterLineChoices* lines, wxWindow* graphWindow, bool surface) {
  SheetPages pages;
  for (OoAxisSettings* axis : axes) {
    if (axis == nullptr) continue;
    PreferencePageContext context;
    context.record = axis;
    context.title = axis->title.empty() ? std::string("Axis") : axis->title;
    pages.Make(kAxisPrefsTemplate, std::move(context));
  }
  if (levels != nullptr) {
    PreferencePageContext context;
    context.record = levels;
    pages.Make(kContourLevelsTemplate, std::move(context));
  }
  if (lines != nullptr) {
    PreferencePageContext context;
    context.record = lines;
    context.title = lines->title;
    pages.Make(kInterLinesTemplate, std::move(context));
  }
  MakeTrailingGraphPages(pages, surface);
  // Reached with no pages when none of the wanted rows has a factory; false is returned before a
  // sheet is made.
  if (pages.Empty()) return false;
  OoPropertySheet sheet("Graph Preferences", graphWindow);
  PrepareTreeSheet(sheet, true);
  sheet.AddCategory(kGraphs);
  pages.AddTo(sheet, true);
  return RunSheet(sheet, graphWindow, &LastPreferencePageId());
}

// Differs from the graph sheet in taking at most one axis, adding the effects page after it,
// always using the XY page and remembering its last page separately. A null axis merely leaves out
// the axis page.
bool ShowEffectsGraphPreferences(wxWindow* parent, OoAxisSettings* axis) {
  SheetPages pages;
  if (axis != nullptr) {
    PreferencePageContext context;
    context.record = axis;
    context.title = axis->title.empty() ? std::string("Axis") : axis->title;
    pages.Make(kAxisPrefsTemplate, std::move(context));
  }
  pages.Make(kGraphEffectsPrefsTemplate);
  MakeTrailingGraphPages(pages, false);
  if (pages.Empty()) return false;
  OoPropertySheet sheet("Graph Preferences", parent);
  PrepareTreeSheet(sheet, true);
  sheet.AddCategory(kEffectsGraphs);
  pages.AddTo(sheet, true);
  return RunSheet(sheet, parent, &LastEffectsPreferencePageId());
}

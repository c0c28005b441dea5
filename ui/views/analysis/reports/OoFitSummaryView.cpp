/*
 * Shows the fit summary of one response in a bookmarked grid. CanCreateWindow computes the summary
 * if the analysis has none yet, CreateWindow turns it into a report, and CreateToolboxes adds the
 * bookmarks palette for that report. The summary is kept in the shared analysis, so a clone or a
 * rebuilt window uses it again without computing it.
 */
#include "ui/views/analysis/reports/OoFitSummaryView.h"

#include "analysis/response/OoAnalysisData.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "reports/analysis/OoFitSummaryReport.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/analysis/reports/BookmarkedReportGrid.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {}  // namespace

OoFitSummaryView::OoFitSummaryView(std::shared_ptr<OoAnalysisData> analysis) : m_analysis(std::move(analysis)) {}

// Forgets the palette before the base view hides the toolboxes, so the next CreateToolboxes makes
// a new one and a window built in between gets no bookmarks page.
void OoFitSummaryView::HideToolboxes() {
  m_bookmarks = nullptr;
  m_bookmarksPage = nullptr;
  OoView::HideToolboxes();
}

bool OoFitSummaryView::CanCreateWindow(std::string& reason) {
  if (!m_analysis) {
    reason = "The response has no analysis.";
    return false;
  }
  // An equation-only response is an error here and not a reason handed back, so callers must be
  // ready for the exception.
  if (m_analysis->IsSimulatedFromEquation())
    throw std::runtime_error("Can't create Fit Summary for equation-only response.");
  if (m_analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    return false;
  }
  // A summary that is already there is reused; the computation below runs only without one.
  if (m_analysis->GetFitSummary()) return true;
  try {
    m_analysis->ComputeFitSummary();
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler must stand before the general one to
    // keep its own message.
    m_analysis->SetFitSummaryFailed(true);
    reason = "Ran out of memory while calculating Fit Summary.";
    return false;
  } catch (const CancelException&) {
    // Passed on so that a cancelled computation is not recorded as failed and can be tried again.
    throw;
  } catch (const std::exception&) {
    // A computation that stopped on an error leaves no results: it failed.
  }
  // The summary itself decides the outcome, whether the computation threw or returned normally
  // without a result.
  if (m_analysis->GetFitSummary()) return true;
  m_analysis->SetFitSummaryFailed(true);
  reason = "Fit Summary calculation failed";
  return false;
}

OoPrintableWindow* OoFitSummaryView::CreateWindow() {
  const OoWaitCursor wait;
  // Relies on CanCreateWindow having returned true: m_analysis is used without a null test.
  m_report = CreateFitSummaryReport(m_analysis->GetFitSummary().get());
  // The view makes the grid's window itself (RebuildWindow).
  return NewBookmarkedReportGrid(
      *this, m_report, {kFitSummaryGridId, "OoFitSummaryView", kFitSummaryHelpId, m_cellBorders != 0}, m_bookmarksPage);
}

OoView* OoFitSummaryView::Clone() { return new OoFitSummaryView(m_analysis); }

void OoFitSummaryView::HandleCommand(const OoPropertyKey&) {}

// Jumping to the top or to a section leaves the report as it is, so those keys cause no rebuild.
bool OoFitSummaryView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (key.id == kBookmarkTop) return false;
  if (m_report) {
    const std::vector<int>& ids = m_report->GetSectionIds();
    if (std::find(ids.begin(), ids.end(), key.id) != ids.end()) return false;
  }
  return OoView::NeedsRefreshAfter(key);
}

bool OoFitSummaryView::HasPendingEdit() { return m_analysis && m_analysis->GetFitSummary() != nullptr; }

bool OoFitSummaryView::CanClose() {
  // The close answer is set only when there is data and a summary; in the other cases it is left
  // untouched.
  if (!m_analysis || m_analysis->HasNoData() || m_analysis->GetFitSummary() == nullptr) return false;
  SetCloseAnswer(true);
  return true;
}

void OoFitSummaryView::AddViewMenuItems(OoMenu& menu) {
  menu.AddCheckItem(kMenuCellBorders, "Show Cell &Borders");
  AddPopOutAndBarItems(menu);
  menu.AddSeparator();
  menu.AddCheckItem(kMenuShowBookmarks, "Show Book&marks");
}

void OoFitSummaryView::CreateToolboxes() {
  // The palette lists the report's sections, so CreateWindow must have made the report first.
  if (!m_report || m_bookmarks != nullptr) return;
  const OoBookmarksPalette palette = AddBookmarksPalette(*this, kBookmarksToolbox, m_report.get());
  m_bookmarks = palette.toolbox;
  m_bookmarksPage = palette.page;
}

void OoFitSummaryView::LinkValues() {
  LinkValue(OoPropertyKey(kMenuCellBorders), OoLink(&m_cellBorders));
  // The palette id and the menu key share one shown value and one enabled value, so closing the
  // palette also clears the menu's check mark.
  LinkValue(OoPropertyKey(kBookmarksToolbox), OoLink(&m_bookmarksShown));
  LinkValue(OoPropertyKey(kMenuShowBookmarks), OoLink(&m_bookmarksShown));
  LinkValue(OoPropertyKey(kBookmarksToolbox, "enab"), OoLink(&m_bookmarksEnabled));
  LinkValue(OoPropertyKey(kMenuShowBookmarks, "enab"), OoLink(&m_bookmarksEnabled));
}

std::string OoFitSummaryView::GetHelpMessage(int index) {
  if (index == 1000) return "Toggles cell borders on/off";
  if (index == kCmdPopOutView) return "Copies the current view to a separate window";
  return "Missing help message";
}

OoView* NewFitSummaryView(OoDocument& document, OoNodeId id) {
  const int index = id.GetIndex();
  // The range is tested before GetAnalysis is called: with 2 analyses, index 2 throws. A null
  // analysis within the range is accepted here and turned down later by CanCreateWindow.
  if (index < 0 || index >= document.GetAnalysisCount()) throw std::runtime_error("The response has no analysis.");
  return new OoFitSummaryView(document.GetAnalysis(index));
}

#include "ui/views/analysis/reports/OoFitSummaryView.h"

#include "analysis/response/OoAnalysisData.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/analysis/OoFitSummaryReport.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

std::vector<int> SortedSectionRows(const OoReport& report) {
  std::vector<int> rows(report.GetSectionRows().begin(), report.GetSectionRows().end());
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

OoFitSummaryView::OoFitSummaryView(std::shared_ptr<OoAnalysisData> analysis) : m_analysis(std::move(analysis)) {}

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
  if (m_analysis->IsSimulatedFromEquation())
    throw std::runtime_error("Can't create Fit Summary for equation-only response.");
  if (m_analysis->HasNoData()) {
    reason = "The response column doesn't have any data. Please enter data in the response column.";
    return false;
  }
  if (m_analysis->GetFitSummary()) return true;
  try {
    m_analysis->ComputeFitSummary();
  } catch (const std::bad_alloc&) {
    m_analysis->SetFitSummaryFailed(true);
    reason = "Ran out of memory while calculating Fit Summary.";
    return false;
  } catch (const CancelException&) {
    throw;
  } catch (const std::exception&) {
    // A computation that stopped on an error leaves no results: it failed.
  }
  if (m_analysis->GetFitSummary()) return true;
  m_analysis->SetFitSummaryFailed(true);
  reason = "Fit Summary calculation failed";
  return false;
}

OoPrintableWindow* OoFitSummaryView::CreateWindow() {
  const OoWaitCursor wait;
  m_report = CreateFitSummaryReport(m_analysis->GetFitSummary().get());
  m_report->SetPopOut(IsPopOut());
  // The extent's measure writes the report once, which marks its sections.
  m_report->RemeasureExtent();
  // The view makes the grid's window itself (RebuildWindow).
  auto* grid = new OoExportableGridView(GetHostPane(), kFitSummaryGridId, std::make_shared<OoReportTable>(m_report),
                                        "OoFitSummaryView", GetSheetFont());
  grid->SetHelpId(kFitSummaryHelpId);
  grid->SetFitsColumnsToText(true);
  grid->PutPrintOption(static_cast<std::uint8_t>(m_cellBorders != 0 ? 1 : 0));
  const std::vector<int> rows = SortedSectionRows(*m_report);
  if (m_bookmarksPage != nullptr) {
    m_bookmarksPage->SetReportGrid(grid);
    m_bookmarksPage->SetSectionRows(rows);
    m_bookmarksPage->SetSectionIds(m_report->GetSectionIds());
  }
  grid->SetSectionStarts(rows);
  SetReportGrid(grid);
  return grid;
}

OoView* OoFitSummaryView::Clone() { return new OoFitSummaryView(m_analysis); }

void OoFitSummaryView::HandleCommand(const OoPropertyKey&) {}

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
  if (!m_report || m_bookmarks != nullptr) return;
  m_bookmarks = CreateToolbox(GetHostPane(), kBookmarksToolbox, "Bookmarks");
  m_bookmarksPage = new OoBookmarksDlg(GetHostPane(), SortedSectionRows(*m_report), m_report->GetSectionIds(),
                                       dynamic_cast<OoExportableGridView*>(GetWindow()));
  m_bookmarks->AddPage(m_bookmarksPage, "Bookmarks");
  AddToolbox(m_bookmarks);
}

void OoFitSummaryView::LinkValues() {
  LinkValue(OoPropertyKey(kMenuCellBorders), OoLink(&m_cellBorders));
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
  if (index < 0 || index >= document.GetAnalysisCount()) throw std::runtime_error("The response has no analysis.");
  return new OoFitSummaryView(document.GetAnalysis(index));
}

#pragma once
// OoFitSummaryView: the "Fit Summary" step of a response (node kind 5): the
// response's fit summary report in a grid, with a "Bookmarks" palette that
// jumps to the report's sections. The fit summary is computed when the view
// first needs it; a failed computation marks the analysis and shows why.
// An equation-only response has no fit summary: the refusal's text shows in
// a message window.
#include "ui/toolkit/windows/OoView.h"

#include <memory>
#include <string>
#include <vector>

class OoAnalysisData;
class OoBookmarksDlg;
class OoDocument;
class OoFitSummaryReport;
class OoNodeId;
class OoToolbox;

inline constexpr int kFitSummaryViewKind = 5;
inline constexpr int kFitSummaryHelpId = 10501;
inline constexpr int kFitSummaryGridId = 101;
inline constexpr int kBookmarksToolbox = 32001;
inline constexpr int kMenuCellBorders = 6001;
inline constexpr int kMenuShowBookmarks = 6002;

class OoFitSummaryView : public OoView {
 public:
  explicit OoFitSummaryView(std::shared_ptr<OoAnalysisData> analysis);

  void HideToolboxes() override;
  OoPrintableWindow* CreateWindow() override;
  bool CanCreateWindow(std::string& reason) override;
  OoView* Clone() override;
  void HandleCommand(const OoPropertyKey& key) override;
  // A bookmark's jump keeps the grid it scrolled.
  bool NeedsRefreshAfter(const OoPropertyKey& key) override;
  bool HasPendingEdit() override;
  bool CanClose() override;
  void AddViewMenuItems(OoMenu& menu) override;
  void CreateToolboxes() override;
  void LinkValues() override;
  std::string GetHelpMessage(int index) override;

  const std::shared_ptr<OoFitSummaryReport>& GetReport() const { return m_report; }
  OoBookmarksDlg* GetBookmarksPage() const { return m_bookmarksPage; }
  OoToolbox* GetBookmarksToolbox() const { return m_bookmarks; }
  int GetCellBorders() const { return m_cellBorders; }

 private:
  std::shared_ptr<OoAnalysisData> m_analysis;
  OoToolbox* m_bookmarks = nullptr;
  OoBookmarksDlg* m_bookmarksPage = nullptr;
  int m_bookmarksShown = 1;
  int m_bookmarksEnabled = 1;
  int m_cellBorders = 0;
  std::shared_ptr<OoFitSummaryReport> m_report;
};

OoView* NewFitSummaryView(OoDocument& document, OoNodeId id);

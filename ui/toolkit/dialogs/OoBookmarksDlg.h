#pragma once
// The report bookmarks: a button per section of a report ("Top" first);
// a click scrolls the report grid so that the section's first row is the
// first one shown and puts the cell cursor there. "Correlations" asks the
// view for the correlation graph instead (2175, then 2173), "Pop-Out View"
// pops the view out.
#include "ui/toolkit/palettes/OoButtonDialog.h"

#include <string>
#include <vector>

class OoExportableGridView;

inline constexpr int kBookmarkTop = 3300;
inline constexpr int kBookmarkCorrelations = 3318;
inline constexpr int kCorrelationGraphKey = 2175;
inline constexpr int kCorrelationShowKey = 2173;

class OoBookmarksDlg : public OoButtonDialog {
 public:
  OoBookmarksDlg(wxWindow* parent, std::vector<int> sectionRows, const std::vector<int>& sectionIds,
                 OoExportableGridView* reportGrid);

  // The rows with 0 put first.
  void SetSectionRows(std::vector<int> rows);
  // The command ids from the second choice on become the given ids, all but
  // the last.
  void SetSectionIds(const std::vector<int>& ids);
  void Notify(const OoPropertyKey& key) override;
  // The grid a rebuilt report view shows now.
  void SetReportGrid(OoExportableGridView* grid) { m_reportGrid = grid; }
  OoExportableGridView* GetReportGrid() const { return m_reportGrid; }

  const std::vector<int>& GetSectionRows() const { return m_sectionRows; }

 private:
  std::vector<int> m_sectionRows;
  OoExportableGridView* m_reportGrid;
};

// The label of a bookmark's command id; empty for an unknown id.
std::string BookmarkLabel(int commandId);

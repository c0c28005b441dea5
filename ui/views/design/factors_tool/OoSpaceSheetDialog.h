#pragma once
// OoSpaceSheetDialog: the factors tool's "Sheet" page: the top bar and,
// below it at (0, 26), the grid OoSpaceSheet over an OoSpaceTable of the
// same factor settings. Every accepted cell (and any other key but the
// preferences command 7000 and the tab selection 3227) redraws the grid and
// reports 5277; on a trace graph the held values become the trace
// reference first. The refresh key 200000 refits the grid and the page.
#include "ui/views/design/factors_tool/OoSpaceToolDialog.h"

#include <memory>

class OoSpaceSheet;
class OoSpaceTable;

inline constexpr int kPreferencesCommand = 7000;

class OoSpaceSheetDialog : public OoSpaceToolDialog {
 public:
  static constexpr int kBottomMargin = 6;

  OoSpaceSheetDialog(wxWindow* parent, OoFactorSettings& settings, OoDesign& design,
                     std::shared_ptr<OoModelGraphData> graphData);

  void AttachControls() override;
  void Notify(const OoPropertyKey& key) override;
  // Commits the grid's pending cell edit.
  bool CanAcceptOK() override;

  // Measures the grid again and resizes the page by what it changed.
  void RefitSheet();

  const std::shared_ptr<OoSpaceTable>& GetSpaceTable() const { return m_table; }
  OoSpaceSheet* GetSheet() const { return m_sheet; }
  OoSize GetPageSize() const { return m_pageSize; }

 private:
  std::shared_ptr<OoSpaceTable> m_table;
  OoSpaceSheet* m_sheet = nullptr;
  OoSize m_pageSize{0, 0};
};

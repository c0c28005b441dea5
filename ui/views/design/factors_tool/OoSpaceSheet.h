#pragma once
// OoSpaceSheet: the grid of the factors tool's "Sheet" page (control 102,
// window "OoSpaceSheet", both scroll bars) over the page's OoSpaceTable. It
// offers an editor only where the cell may change: the axis and the value
// of a factor that is not excluded, and the axis range of a numeric factor
// on an axis (static text on a cube graph; not X2 of an interaction graph).
// A choice made in the in-place lists is written at once.
#include "ui/toolkit/grid/OoGridEdit.h"

#include <memory>

class OoFactorSettings;
class OoModelGraphData;
class OoSpaceTable;

inline constexpr int kSpaceSheetId = 102;
inline constexpr const char* kSpaceSheetName = "OoSpaceSheet";
// WS_VSCROLL | WS_HSCROLL.
inline constexpr std::uint32_t kSpaceSheetScrollStyles = 0x300000u;

class OoSpaceSheet : public OoGridEdit {
 public:
  OoSpaceSheet(wxWindow* parent, std::shared_ptr<OoSpaceTable> table, OoFactorSettings& settings,
               std::shared_ptr<OoModelGraphData> graphData);

  // Whether the user may change the cell.
  bool IsCellEditable(const OoGridCell& cell) const;
  // The editor kind: 1 read-only, 0 edit text, 2 a list.
  int CanEditCell(const OoGridCell& cell) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  void OnAttached() override;
  // The in-place lists' changes reach the grid's handler.
  void OnControlChanged(int id, int code, wxWindow* control) override;
  // A list's change written by the cursor leaving and taking the cell again.
  void Notify(const OoPropertyKey& key) override;

  // The table's full extent in pixels, its height cut to a quarter of the
  // desktop's work area.
  OoSize MeasurePreferredSize();
  OoSize GetPreferredSize() const { return m_preferredSize; }

 private:
  int GraphMethod() const;
  bool IsOnAxis(int factor) const;

  std::shared_ptr<OoSpaceTable> m_spaceTable;
  OoFactorSettings& m_settings;
  std::shared_ptr<OoModelGraphData> m_graphData;
  OoSize m_preferredSize{0, 0};
};

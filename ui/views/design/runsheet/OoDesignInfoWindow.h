#pragma once
// OoDesignInfoWindow: the grid of the design view's "Column Info Sheet": one
// row per factor (held-constant factors included), then one per response,
// over the column information table. Names and units are edited as text;
// a factor's "Changes" by a list of "Easy" and "Hard" (not for mixture
// components); a standard deviation as text for a factor that is not
// categoric and for a response whose standard deviation the user entered;
// Low and High as text for factors that are not components; every other cell
// is read-only. A right click on a response row's header opens the menu
// that says where the standard deviation comes from (the ANOVA or the user).
// A popped-out copy is read-only: no editor, no menu, only Copy and the two
// Office exports. Window thread only.
#include "reports/design/OoDesignInfoTable.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

inline constexpr int kDesignInfoControlId = 101;
// Both scroll bars.
inline constexpr std::uint32_t kDesignInfoStyle = 0x300000u;
// The commands of the standard-deviation menu.
inline constexpr int kCommandAnovaStdDev = 124;
inline constexpr int kCommandEnterStdDev = 125;

class OoDesignInfoWindow : public OoGridEdit {
 public:
  OoDesignInfoWindow(wxWindow* parent, std::shared_ptr<OoDesignInfoTable> table, bool readOnly);
  ~OoDesignInfoWindow() override;

  OoDesignInfoTable& GetInfoTable() { return *m_infoTable; }
  bool IsReadOnly() const { return m_readOnly; }

  // Read-only: Copy and the Word and PowerPoint exports only.
  bool IsEditCommandEnabled(int commandId) override;
  // A choice list for "Changes" on a factor row, text for every other cell;
  // BeginCellEdit picks the editor really opened.
  int CanEditCell(const OoGridCell& cell) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  // A right press on a row header opens ShowDesignInfoMenu (nothing while
  // read-only); every other event goes to the grid.
  bool OnOtherMouse(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;

  // The row becomes the selection; a response row's menu is tracked and its
  // command carried out. False when no menu opened (a factor row, a row
  // outside the table, a read-only window).
  bool ShowDesignInfoMenu(int row);
  // The menu of a response row as it opens: the item of the flag checked,
  // both items disabled when the response has no value or its runs span
  // more than one whole-plot group. None for a factor row.
  std::optional<OoPopupMenu> BuildDesignInfoMenu(int row);
  // Whether the response of the row may switch its standard deviation's source.
  bool CanChooseStdDevSource(int row) const;
  // 124: the flag cleared and the stored standard deviation written into the
  // row's "Std. Dev." cell; 125: the flag set, so that the cell is editable.
  // The row is repainted. False for any other command or a factor row.
  bool RunDesignInfoCommand(int row, int commandId);

 private:
  // The response of a row; -1 for a factor row or a row outside the table.
  int ResponseOfRow(int row) const;
  void RepaintRow(int row);

  std::shared_ptr<OoDesignInfoTable> m_infoTable;
  bool m_readOnly = false;
};

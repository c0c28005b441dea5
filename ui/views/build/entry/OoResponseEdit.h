#pragma once
// OoResponseEdit: the grid of the response page over the build context's
// response definition table (window "OoResponseEdit", control 101, both
// scroll bars, editing on). Cells are edited as on the factor grid: a cell
// for which the table offers choices (the response type) in a drop-down list
// of exactly them, a read-only cell in the static editor, any other in the
// text editor. A type chosen in the drop-down list is written at once and
// the grid fitted to the table again. The grid is the table's notification
// target while it lives: a change of the table (185) fits it again, forced,
// and goes on to the page.
#include "ui/toolkit/grid/OoGridEdit.h"

#include <cstdint>
#include <memory>

class OoResponseTable;

class OoResponseEdit : public OoGridEdit {
 public:
  static constexpr int kControlId = 101;
  // WS_VSCROLL | WS_HSCROLL.
  static constexpr std::uint32_t kScrollStyles = 0x300000u;

  OoResponseEdit(wxWindow* parent, std::shared_ptr<OoResponseTable> table);
  ~OoResponseEdit() override;

  // 2 for a cell with choices, 1 for a read-only one, else 0; 0 while
  // editing is off.
  int CanEditCell(const OoGridCell& cell) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  void OnDestroy() override;
  // A selection in the cell's drop-down list or combo box.
  void OnControlChanged(int id, int code, wxWindow* control) override;
  void Notify(const OoPropertyKey& key) override;

  // The grid's rows and columns made the table's again (with force even
  // when the counts did not change), repainted.
  void Refit(bool force);

 private:
  void LeaveTable();

  std::shared_ptr<OoResponseTable> m_responses;
};

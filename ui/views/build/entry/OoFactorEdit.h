#pragma once
// OoFactorEdit: the grid of the factor pages over the build context's factor
// definition table (window "OoFactorEdit", control 101, both scroll bars,
// editing on). A cell for which the table offers choices (type, subtype,
// change class) is edited in a drop-down list of exactly those choices,
// without a "<missing>" entry; a read-only cell in the static editor; any
// other in the text editor. The grid is the table's notification target
// while it lives: a changed level count (185) lays the grid out again, and
// 185 and 377 (a change class edited) then go on to the page.
#include "ui/toolkit/grid/OoGridEdit.h"

#include <cstdint>
#include <memory>

class OoFactorTable;

class OoFactorEdit : public OoGridEdit {
 public:
  static constexpr int kControlId = 101;
  // WS_VSCROLL | WS_HSCROLL.
  static constexpr std::uint32_t kScrollStyles = 0x300000u;

  explicit OoFactorEdit(wxWindow* parent, std::shared_ptr<OoFactorTable> table);
  ~OoFactorEdit() override;

  // 2 for a cell with choices, 1 for a read-only one, else 0; 0 while
  // editing is off.
  int CanEditCell(const OoGridCell& cell) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  void OnDestroy() override;
  void Notify(const OoPropertyKey& key) override;
  // A cell stored as the cursor leaves it changes the cells worked out from
  // it (the alphas follow the range): the whole grid is drawn again.
  void CurrentCellChanged(const OoGridCell& newCell, const OoGridCell& oldCell) override;

  // The grid's rows and columns again from the table (its orientation and
  // its rows), repainted.
  void RebuildLayout();

 private:
  void LeaveTable();

  std::shared_ptr<OoFactorTable> m_factors;
};

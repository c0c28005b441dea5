/*
 * Puts an editable grid with both scroll bars over the shared factor table, and settles the level
 * count of a non-categoric factor before editing starts.
 */
#include "ui/views/simulation/OoSimFactorEdit.h"

#include "factors/factor/FactorTypes.h"
#include "ui/views/simulation/OoSimFactorTable.h"

#include <cstdint>

namespace {
// WS_VSCROLL | WS_HSCROLL.
constexpr std::uint32_t kScrollStyles = 0x300000u;
}  // namespace

OoSimFactorEdit::OoSimFactorEdit(wxWindow* parent, std::shared_ptr<OoSimFactorTable> table)
    : OoGridEdit(parent, kSimFactorEditId, table, kSimFactorEditName), m_factors(std::move(table)) {
  AddStyleBits(kScrollStyles);
  SetEditable(true);
}

void OoSimFactorEdit::BeginCellEdit(const OoGridCell& cell) {
  // The row test comes first because GetType throws for an index outside the table.
  if (cell.column == OoSimFactorTable::kLevelsColumn && cell.row >= 0 && cell.row < m_factors->GetExtent().rows &&
      m_factors->GetType(cell.row) != kFactorCategoric)
    m_factors->SetLevels(cell.row, 2);
  OoGridEdit::BeginCellEdit(cell);
}

/*
 * Captures the table's row map, sort column and direction on construction and hands the three back
 * to the grid together in Apply.
 */
#include "ui/views/design/undo/OoColumnSortUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoColumnSortUndo::OoColumnSortUndo(std::string description, OoDesignLayout* grid, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid) {
  const OoDesignTable& table = m_grid->GetDesignTable();
  m_rowMap = table.GetRowMap();
  m_sortColumn = table.GetSortedColumnPosition();
  m_ascending = table.IsSortAscending();
}

OoColumnSortUndo::~OoColumnSortUndo() = default;

std::int64_t OoColumnSortUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         4 * static_cast<std::int64_t>(m_rowMap.capacity());
}

void OoColumnSortUndo::Apply() { m_grid->RestoreSortState(m_rowMap, m_sortColumn, m_ascending); }

// The new record reads the table's present sort state, so it must be made before Apply replaces
// that state.
std::unique_ptr<OoUndo> OoColumnSortUndo::MakeOpposite() const {
  return std::make_unique<OoColumnSortUndo>(GetDescription(), m_grid, IsRedo() != 0 ? 0 : 1);
}

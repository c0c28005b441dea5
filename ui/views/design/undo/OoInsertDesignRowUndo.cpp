/*
 * Undoes and repeats a row insertion, pairing the row deletion with a snapshot of the run order
 * column. A flag-off record has to be built before the rows go in, because its constructor reads
 * the table as it stands.
 */
#include "ui/views/design/undo/OoInsertDesignRowUndo.h"

#include "design/tables/OoDesignTable.h"
#include "foundation/tables/OoTable.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

OoInsertDesignRowUndo::OoInsertDesignRowUndo(std::string description, OoDesignLayout* grid, int row, int count,
                                             int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_row(row), m_count(count) {
  if (isRedo != 0) return;
  OoDesignTable& table = m_grid->GetDesignTable();
  const int column = table.GetColumnIndexOfKind(kColumnRunOrder);
  if (column < 0) return;
  // The right and bottom edges are exclusive: column 3 over 20 rows gives {3, 0, 4, 20}.
  m_snapshot = std::make_unique<OoTableSelectionUndo>(GetDescription(), &table,
                                                      OoRect{column, 0, column + 1, table.GetExtent().rows}, 0);
}

OoInsertDesignRowUndo::~OoInsertDesignRowUndo() = default;

std::int64_t OoInsertDesignRowUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         (m_snapshot ? m_snapshot->SizeInBytes() : 0);
}

void OoInsertDesignRowUndo::Apply() {
  if (IsRedo() == 0) {
    // Deleting first brings back the row layout the snapshot was taken over, so its cells land on
    // their own rows.
    m_grid->DeleteRows(m_row, m_count);
    if (m_snapshot) m_snapshot->Apply();
  } else {
    m_grid->InsertRows(m_row, m_count);
  }
  m_grid->SelectRows(m_row, m_count);
}

std::unique_ptr<OoUndo> OoInsertDesignRowUndo::MakeOpposite() const {
  // From a flag-on record this takes a new snapshot, so it has to run before Apply inserts the
  // rows.
  return std::make_unique<OoInsertDesignRowUndo>(GetDescription(), m_grid, m_row, m_count, IsRedo() != 0 ? 0 : 1);
}

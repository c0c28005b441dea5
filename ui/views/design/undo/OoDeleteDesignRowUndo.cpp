/*
 * Restores or deletes a block of displayed rows. With the flag off the constructor saves both the
 * runs and a cell snapshot, which Apply uses in that order; with the flag on the row range is
 * enough.
 */
#include "ui/views/design/undo/OoDeleteDesignRowUndo.h"

#include "design/tables/OoDesignTable.h"
#include "foundation/tables/OoTable.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

OoDeleteDesignRowUndo::OoDeleteDesignRowUndo(std::string description, OoDesignLayout* grid, int row, int count,
                                             int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_row(row), m_count(count) {
  if (isRedo != 0) return;
  OoDesignTable& table = m_grid->GetDesignTable();
  const OoTableExtent extent = table.GetExtent();
  // Row 8 with count 5 on a sheet of 10 rows gives end 10, so two runs are copied and the
  // snapshot's rectangle stops at the same row.
  const int end = std::min(row + count, extent.rows);
  m_runs.reserve(static_cast<std::size_t>(std::max(end - row, 0)));
  // Display rows go through GetDesignRow, since a sorted sheet can show runs in another order than
  // the design holds them.
  for (int r = row; r < end; ++r) m_runs.push_back(table.GetDesign().GetRun(table.GetDesignRow(r)));
  m_snapshot = std::make_unique<OoTableSelectionUndo>(GetDescription(), &table, OoRect{0, row, extent.columns, end}, 0);
}

OoDeleteDesignRowUndo::~OoDeleteDesignRowUndo() = default;

std::int64_t OoDeleteDesignRowUndo::SizeInBytes() const {
  std::int64_t size = OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
                      static_cast<std::int64_t>(m_runs.capacity() * sizeof(OoDesignPointInfo));
  for (const OoDesignPointInfo& run : m_runs) size += 8 * static_cast<std::int64_t>(run.GetPointTypes().size());
  return size + (m_snapshot ? m_snapshot->SizeInBytes() : 0);
}

void OoDeleteDesignRowUndo::Apply() {
  if (IsRedo() == 0) {
    // The rows must exist again before the snapshot writes its cells into them.
    m_grid->ReinsertRows(m_row, m_count, m_runs);
    if (m_snapshot) m_snapshot->Apply();
  } else {
    m_grid->DeleteRows(m_row, m_count);
  }
  m_grid->SelectRows(m_row, m_count);
}

// A flag-off opposite copies the rows as it is built, so it must be made before Apply deletes
// them.
std::unique_ptr<OoUndo> OoDeleteDesignRowUndo::MakeOpposite() const {
  return std::make_unique<OoDeleteDesignRowUndo>(GetDescription(), m_grid, m_row, m_count, IsRedo() != 0 ? 0 : 1);
}

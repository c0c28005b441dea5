/*
 * Swaps the cells of a response range for a snapshot taken on construction, then flags those
 * responses as changed.
 */
#include "ui/views/design/undo/OoFillResponseUndo.h"

#include "design/tables/OoDesignTable.h"
#include "foundation/tables/OoTable.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

OoFillResponseUndo::OoFillResponseUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {
  // The snapshot gets flag 0 whatever this record's own flag, because both directions write back
  // the cells it holds.
  m_snapshot = std::make_unique<OoTableSelectionUndo>(GetDescription(), &m_grid->GetDesignTable(),
                                                      m_grid->ResponseColumnsRegion(first, count), 0);
}

OoFillResponseUndo::~OoFillResponseUndo() = default;

std::int64_t OoFillResponseUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         (m_snapshot ? m_snapshot->SizeInBytes() : 0);
}

void OoFillResponseUndo::Apply() {
  if (m_snapshot) m_snapshot->Apply();
  m_grid->MarkResponsesChanged(m_first, m_count);
}

// The new record snapshots the cells as they are now, so it must be made before Apply overwrites
// them.
std::unique_ptr<OoUndo> OoFillResponseUndo::MakeOpposite() const {
  return std::make_unique<OoFillResponseUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

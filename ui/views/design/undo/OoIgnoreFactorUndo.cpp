/*
 * Replays ignoring or restoring a range of factors; both directions use the same first and count,
 * so the opposite record differs in its flag alone.
 */
#include "ui/views/design/undo/OoIgnoreFactorUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoIgnoreFactorUndo::OoIgnoreFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {}

std::int64_t OoIgnoreFactorUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo));
}

void OoIgnoreFactorUndo::Apply() {
  // The range goes to the grid as stored, with no clamping here.
  if (IsRedo() == 0)
    m_grid->RestoreFactors(m_first, m_count);
  else
    m_grid->IgnoreFactors(m_first, m_count);
}

std::unique_ptr<OoUndo> OoIgnoreFactorUndo::MakeOpposite() const {
  return std::make_unique<OoIgnoreFactorUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

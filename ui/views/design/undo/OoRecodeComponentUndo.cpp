/*
 * Replays a switch of pseudo coding over a range of components. The switch is its own inverse, so
 * Apply ignores the flag, and applying twice ends where it began.
 */
#include "ui/views/design/undo/OoRecodeComponentUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoRecodeComponentUndo::OoRecodeComponentUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                             int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {}

std::int64_t OoRecodeComponentUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo));
}

void OoRecodeComponentUndo::Apply() { m_grid->SwitchPseudoCoding(m_first, m_count); }

std::unique_ptr<OoUndo> OoRecodeComponentUndo::MakeOpposite() const {
  // The flag is still flipped, which keeps the record's direction right for code that asks IsRedo.
  return std::make_unique<OoRecodeComponentUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

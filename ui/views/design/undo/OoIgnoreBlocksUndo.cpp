/*
 * Replays the ignoring or restoring of the run sheet's blocks, with the flag alone choosing the
 * direction.
 */
#include "ui/views/design/undo/OoIgnoreBlocksUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoIgnoreBlocksUndo::OoIgnoreBlocksUndo(std::string description, OoDesignLayout* grid, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid) {}

OoIgnoreBlocksUndo::~OoIgnoreBlocksUndo() = default;

std::int64_t OoIgnoreBlocksUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo));
}

void OoIgnoreBlocksUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->RestoreBlocks();
  else
    m_grid->IgnoreBlocks();
}

std::unique_ptr<OoUndo> OoIgnoreBlocksUndo::MakeOpposite() const {
  // Passing m_grid on looks the sheet up by its table, so a sheet must be showing that table now.
  return std::make_unique<OoIgnoreBlocksUndo>(GetDescription(), m_grid, IsRedo() != 0 ? 0 : 1);
}

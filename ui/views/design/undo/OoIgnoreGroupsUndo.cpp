/*
 * Replays ignoring or restoring the run sheet's groups through whichever sheet shows the table
 * when the record applies.
 */
#include "ui/views/design/undo/OoIgnoreGroupsUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoIgnoreGroupsUndo::OoIgnoreGroupsUndo(std::string description, OoDesignLayout* grid, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid) {}

OoIgnoreGroupsUndo::~OoIgnoreGroupsUndo() = default;

std::int64_t OoIgnoreGroupsUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo));
}

void OoIgnoreGroupsUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->RestoreGroups();
  else
    m_grid->IgnoreGroups();
}

std::unique_ptr<OoUndo> OoIgnoreGroupsUndo::MakeOpposite() const {
  // A nonzero flag gives 0 and 0 gives 1, so repeated opposites alternate between restoring and
  // ignoring.
  return std::make_unique<OoIgnoreGroupsUndo>(GetDescription(), m_grid, IsRedo() != 0 ? 0 : 1);
}

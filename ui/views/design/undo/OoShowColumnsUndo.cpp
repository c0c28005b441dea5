/*
 * Replays showing or hiding a set of run sheet columns named by command ids. The same id list
 * serves both directions, and the flag picks hide or show.
 */
#include "ui/views/design/undo/OoShowColumnsUndo.h"

#include "ui/views/design/runsheet/OoDesignLayout.h"

OoShowColumnsUndo::OoShowColumnsUndo(std::string description, OoDesignLayout* grid, std::vector<int> commandIds,
                                     int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_ids(std::move(commandIds)) {}

OoShowColumnsUndo::~OoShowColumnsUndo() = default;

std::int64_t OoShowColumnsUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         4 * static_cast<std::int64_t>(m_ids.capacity());
}

void OoShowColumnsUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->HideColumns(m_ids);
  else
    m_grid->ShowColumns(m_ids);
}

std::unique_ptr<OoUndo> OoShowColumnsUndo::MakeOpposite() const {
  // The opposite gets its own copy of the ids, so either record can be destroyed without affecting
  // the other.
  return std::make_unique<OoShowColumnsUndo>(GetDescription(), m_grid, m_ids, IsRedo() != 0 ? 0 : 1);
}

/*
 * Puts responses back from copies or deletes them by range, depending on the flag.
 */
#include "ui/views/design/undo/OoDeleteResponseUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/response/OoResponse.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/undo/ResponseCopies.h"

#include <utility>

OoDeleteResponseUndo::OoDeleteResponseUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                           int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {
  // A record that will delete needs just the index and count, so its m_saved stays empty.
  if (isRedo != 0) return;
  m_saved = CopyResponseRange(m_grid->GetDesignTable().GetDesign(), first, count);
}

// Defined here because destroying the vector needs OoResponse complete, and the header just
// declares it.
OoDeleteResponseUndo::~OoDeleteResponseUndo() = default;

std::int64_t OoDeleteResponseUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         ResponseCopiesSize(m_saved);
}

void OoDeleteResponseUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->ReinsertResponses(m_first, m_saved);
  else
    m_grid->DeleteResponses(m_first, m_count);
  m_grid->SelectResponseColumns(m_first, m_count);
}

// A flag-off opposite copies the responses while it is built, so it must be made while they are
// still in the design.
std::unique_ptr<OoUndo> OoDeleteResponseUndo::MakeOpposite() const {
  return std::make_unique<OoDeleteResponseUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

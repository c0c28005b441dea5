/*
 * Swaps response definitions for kept copies directly in the table's design, without going through
 * the grid.
 */
#include "ui/views/design/undo/OoEditResponseUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/response/OoResponse.h"
#include "ui/views/design/undo/ResponseCopies.h"

#include <algorithm>
#include <utility>

// The table is held as a plain pointer and used again in Apply, so it must not be null and must
// outlive the record.
OoEditResponseUndo::OoEditResponseUndo(std::string description, OoDesignTable* table, int first, int count, int isRedo)
    : OoUndo(std::move(description), isRedo), m_table(table), m_first(first), m_count(count) {
  m_saved = CopyResponseRange(m_table->GetDesign(), first, count);
}

OoEditResponseUndo::~OoEditResponseUndo() = default;

std::int64_t OoEditResponseUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         ResponseCopiesSize(m_saved);
}

void OoEditResponseUndo::Apply() {
  OoDesign& design = m_table->GetDesign();
  for (std::size_t i = 0; i < m_saved.size(); ++i) {
    const int r = std::max(m_first, 0) + static_cast<int>(i);
    if (r < design.GetResponseCount()) design.SetResponseInfo(r, m_saved[i]);
  }
}

// The opposite copies the current responses, so it must be made before Apply overwrites them.
std::unique_ptr<OoUndo> OoEditResponseUndo::MakeOpposite() const {
  return std::make_unique<OoEditResponseUndo>(GetDescription(), m_table, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

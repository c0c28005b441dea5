/*
 * Holds the range and optional factor copies for the records derived from it, which supply Apply
 * and MakeOpposite.
 */
#include "ui/views/design/undo/OoFactorRangeUndo.h"

#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/undo/FactorCopies.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <utility>

OoFactorRangeUndo::OoFactorRangeUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                     bool groupColumns, int isRedo, bool keepCopies)
    : OoUndo(std::move(description), isRedo),
      m_grid(grid),
      m_first(first),
      m_count(count),
      m_groupColumns(groupColumns) {
  if (keepCopies) m_saved = CopyFactorRange(m_grid->GetDesignTable().GetDesign(), first, count);
}

OoFactorRangeUndo::~OoFactorRangeUndo() = default;

std::int64_t OoFactorRangeUndo::SizeInBytes() const {
  // Here sizeof covers this class, not a derived one; a subclass that adds fields must override
  // this to have them counted.
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) + FactorCopiesSize(m_saved);
}

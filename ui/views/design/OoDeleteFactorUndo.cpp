/*
 * Keeps a range of factors so that their deletion can be undone and done again through the grid.
 * The isRedo flag fixes the direction Apply takes, and MakeOpposite builds the record of the other
 * direction over the same range.
 */
#include "ui/views/design/OoDeleteFactorUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/OoFactor.h"
#include "ui/views/design/FactorCopies.h"
#include "ui/views/design/OoDesignLayout.h"

#include <algorithm>

OoDeleteFactorUndo::OoDeleteFactorUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                       bool groupColumns, int isRedo)
    : OoUndo(std::move(description), isRedo),
      m_grid(grid),
      m_first(first),
      m_count(count),
      m_groupColumns(groupColumns) {
  if (isRedo != 0) return;
  m_saved = CopyFactorRange(m_grid->GetDesignTable().GetDesign(), first, count);
}

OoDeleteFactorUndo::~OoDeleteFactorUndo() = default;

std::int64_t OoDeleteFactorUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) + FactorCopiesSize(m_saved);
}

void OoDeleteFactorUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->ReinsertFactors(m_first, m_saved, m_groupColumns);
  else
    m_grid->DeleteFactors(m_first, m_count, m_groupColumns);
  m_grid->SelectFactorColumns(m_first, m_count);
}

std::unique_ptr<OoUndo> OoDeleteFactorUndo::MakeOpposite() const {
  // With the flag on, the opposite record copies the factors out of the design in its constructor,
  // so it has to be made before Apply deletes them.
  return std::make_unique<OoDeleteFactorUndo>(GetDescription(), m_grid, m_first, m_count, m_groupColumns,
                                              IsRedo() != 0 ? 0 : 1);
}

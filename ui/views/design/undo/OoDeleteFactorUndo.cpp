/*
 * Puts a factor range back from copies or deletes it, depending on the flag, with the range and
 * copies held by the base class.
 */
#include "ui/views/design/undo/OoDeleteFactorUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <utility>

OoDeleteFactorUndo::OoDeleteFactorUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                       bool groupColumns, int isRedo)
    // The copies are what undoing the deletion puts back.
    : OoFactorRangeUndo(std::move(description), grid, first, count, groupColumns, isRedo, isRedo == 0) {}

OoDeleteFactorUndo::~OoDeleteFactorUndo() = default;

void OoDeleteFactorUndo::Apply() {
  if (IsRedo() == 0)
    m_grid->ReinsertFactors(m_first, m_saved, m_groupColumns);
  else
    m_grid->DeleteFactors(m_first, m_count, m_groupColumns);
  m_grid->SelectFactorColumns(m_first, m_count);
}

// Going from flag on to flag off, the new record copies the factors from the design, so it must be
// made before Apply deletes them. The other way it needs no copies, just the range.
std::unique_ptr<OoUndo> OoDeleteFactorUndo::MakeOpposite() const {
  return std::make_unique<OoDeleteFactorUndo>(GetDescription(), m_grid, m_first, m_count, m_groupColumns,
                                              IsRedo() != 0 ? 0 : 1);
}

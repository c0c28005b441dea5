/*
 * Swaps a factor range's definitions for the copies taken on construction, then brings the grid's
 * columns up to date.
 */
#include "ui/views/design/undo/OoEditFactorUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <algorithm>
#include <utility>

OoEditFactorUndo::OoEditFactorUndo(std::string description, OoDesignLayout* grid, int first, int count,
                                   bool groupColumns, int isRedo)
    // Copies kept either way: both directions put copies back.
    : OoFactorRangeUndo(std::move(description), grid, first, count, groupColumns, isRedo, true) {}

OoEditFactorUndo::~OoEditFactorUndo() = default;

void OoEditFactorUndo::Apply() {
  OoDesign& design = m_grid->GetDesignTable().GetDesign();
  // Matches the clamp in CopyFactorRange, so copy 0 goes to the factor it came from: first -1 with
  // count 3 copies factors 0 and 1 and writes them back there.
  const int first = std::max(m_first, 0);
  for (std::size_t i = 0; i < m_saved.size(); ++i) {
    const int index = first + static_cast<int>(i);
    if (index >= design.GetFactorCount()) break;
    design.SetFactorInfo(index, m_saved[i]);
    design.GetFactor(index)->SetChangeFlag(1, true);
  }
  // Runs once, after the whole range is restored and flagged; the columns are refreshed in a
  // second pass, so they see the finished state.
  design.RecordFactorChangeClasses();
  for (std::size_t i = 0; i < m_saved.size(); ++i) {
    const int index = first + static_cast<int>(i);
    if (index < design.GetFactorCount()) m_grid->RefreshFactorColumn(index, m_groupColumns);
  }
}

std::unique_ptr<OoUndo> OoEditFactorUndo::MakeOpposite() const {
  return std::make_unique<OoEditFactorUndo>(GetDescription(), m_grid, m_first, m_count, m_groupColumns,
                                            IsRedo() != 0 ? 0 : 1);
}

/*
 * Undoes centring by writing saved factor copies back, and repeats it by centring the range again.
 * Only a flag-off record holds copies, and they are taken in the constructor, so it has to be made
 * before the factors are recoded.
 */
#include "ui/views/design/undo/OoRecodeFactorUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/undo/FactorCopies.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <algorithm>

OoRecodeFactorUndo::OoRecodeFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo)
    : OoUndo(std::move(description), isRedo), m_grid(grid), m_first(first), m_count(count) {
  if (isRedo != 0) return;
  m_saved = CopyFactorRange(m_grid->GetDesignTable().GetDesign(), first, count);
}

OoRecodeFactorUndo::~OoRecodeFactorUndo() = default;

std::int64_t OoRecodeFactorUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) + FactorCopiesSize(m_saved);
}

void OoRecodeFactorUndo::Apply() {
  if (IsRedo() != 0) {
    m_grid->RecodeFactors(m_first, m_count);
    return;
  }
  OoDesign& design = m_grid->GetDesignTable().GetDesign();
  // A negative first is raised to 0, so copy i goes to factor first + i. With first 2 and three
  // copies the targets are 2, 3 and 4; in a design of four factors, 4 is skipped.
  const int first = std::max(m_first, 0);
  for (std::size_t i = 0; i < m_saved.size(); ++i) {
    const int index = first + static_cast<int>(i);
    if (index < design.GetFactorCount()) design.SetFactorInfo(index, m_saved[i]);
  }
  // This comes after the loop so that the coding is taken from the restored factors.
  m_grid->RestoreFactorCoding();
}

std::unique_ptr<OoUndo> OoRecodeFactorUndo::MakeOpposite() const {
  return std::make_unique<OoRecodeFactorUndo>(GetDescription(), m_grid, m_first, m_count, IsRedo() != 0 ? 0 : 1);
}

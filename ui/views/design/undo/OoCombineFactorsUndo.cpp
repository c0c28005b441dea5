/*
 * Undoes or repeats the merging of several components into one. The constructor normalises the
 * source list, works out where the target ends up, and with the flag off copies the source factors
 * from the design. Apply then splits or combines through the grid.
 */
#include "ui/views/design/undo/OoCombineFactorsUndo.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "factors/factor/OoFactor.h"
#include "ui/views/design/undo/FactorCopies.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

#include <algorithm>

OoCombineFactorsUndo::OoCombineFactorsUndo(std::string description, OoDesignLayout* grid, int target,
                                           std::vector<int> sources, std::vector<OoConstraint> constraints,
                                           std::vector<OoMixtureGroup> groups, int isRedo)
    : OoUndo(std::move(description), isRedo),
      m_grid(grid),
      m_target(target),
      m_sources(std::move(sources)),
      m_constraints(std::move(constraints)),
      m_groups(std::move(groups)) {
  // std::unique drops just adjacent equals, so the sort must come first. A source listed twice
  // would otherwise be counted twice in the target's shift below.
  std::sort(m_sources.begin(), m_sources.end());
  m_sources.erase(std::unique(m_sources.begin(), m_sources.end()), m_sources.end());
  // Target 5 with sources 2, 5 and 7 has one source before it, so it ends at 4; the strict
  // comparison leaves the target itself out.
  m_targetAfter = target - static_cast<int>(std::count_if(m_sources.begin(), m_sources.end(),
                                                          [target](int s) { return s < target; }));
  if (isRedo != 0) return;
  const OoDesign& design = m_grid->GetDesignTable().GetDesign();
  m_saved.reserve(m_sources.size());
  for (int s : m_sources)
    if (s >= 0 && s < design.GetFactorCount()) m_saved.push_back(*design.GetFactor(s));
}

OoCombineFactorsUndo::~OoCombineFactorsUndo() = default;

std::int64_t OoCombineFactorsUndo::SizeInBytes() const {
  std::int64_t size = OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
                      FactorCopiesSize(m_saved) + 4 * static_cast<std::int64_t>(m_sources.capacity());
  for (const OoConstraint& constraint : m_constraints)
    size += static_cast<std::int64_t>(sizeof(OoConstraint)) + 8 * static_cast<std::int64_t>(constraint.capacity());
  // A group with room for 3 components and 3 coefficients adds 12 + 24 = 36 bytes to its fixed
  // size.
  for (const OoMixtureGroup& group : m_groups)
    size += static_cast<std::int64_t>(sizeof(OoMixtureGroup)) +
            4 * static_cast<std::int64_t>(group.components.capacity()) +
            8 * static_cast<std::int64_t>(group.coefficients.capacity());
  return size;
}

void OoCombineFactorsUndo::Apply() {
  if (IsRedo() != 0) {
    // A local copy is passed, so m_target keeps the index from before the combination whatever the
    // call does with its argument.
    int target = m_target;
    m_grid->CombineSelectedComponents(target, m_sources);
    m_grid->SelectFactorColumns(m_targetAfter, 1);
    return;
  }
  m_grid->SplitCombinedComponent(m_targetAfter, m_sources, m_saved, m_constraints, m_groups);
  m_grid->SelectFactorColumns(m_target, 1);
}

// Constraints and groups are handed on from this record, but a flag-off opposite copies the source
// factors from the design, so it must be made while they are still separate.
std::unique_ptr<OoUndo> OoCombineFactorsUndo::MakeOpposite() const {
  return std::make_unique<OoCombineFactorsUndo>(GetDescription(), m_grid, m_target, m_sources, m_constraints, m_groups,
                                                IsRedo() != 0 ? 0 : 1);
}

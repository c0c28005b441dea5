/*
 * Switches the run sheet between its state before and after a new run order by replaying cells,
 * sort state and group numbers together. Snapshot cells are tied to positions on the sheet, so the
 * snapshot has to be written under the same column layout and row order it was taken in. Apply and
 * MakeOpposite both arrange their steps around that. The opposite captures the current state, so
 * it has to be made before this record is applied.
 */
#include "ui/views/design/undo/OoRandomizeRunsUndo.h"

#include "design/tables/OoDesignTable.h"
#include "foundation/tables/OoTable.h"
#include "ui/views/design/undo/OoColumnSortUndo.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"

OoRandomizeRunsUndo::OoRandomizeRunsUndo(Unfilled, std::string description, OoDesignLayout* grid, OoDesignTable* table,
                                         const OoRect& region, bool groupColumnHidden, int isRedo)
    : OoUndo(std::move(description), isRedo),
      m_grid(grid),
      m_table(table),
      m_region(region),
      m_groupColumnHidden(groupColumnHidden) {
  // The groups are read here for both constructors, before MakeOpposite starts rearranging the
  // sheet.
  TakeGroups();
}

OoRandomizeRunsUndo::OoRandomizeRunsUndo(std::string description, OoDesignLayout* grid, OoDesignTable* table,
                                         const OoRect& region, bool groupColumnHidden, int isRedo)
    : OoRandomizeRunsUndo(Unfilled{}, std::move(description), grid, table, region, groupColumnHidden, isRedo) {
  // Both inner records carry flag 0 whatever this record's own flag is, because applying them
  // should put back what they captured.
  m_snapshot = std::make_unique<OoTableSelectionUndo>(GetDescription(), m_table, m_region, 0);
  m_sort = std::make_unique<OoColumnSortUndo>(GetDescription(), m_grid, 0);
}

OoRandomizeRunsUndo::~OoRandomizeRunsUndo() = default;

void OoRandomizeRunsUndo::TakeGroups() {
  const OoDesign& design = m_table->GetDesign();
  m_groups.clear();
  m_groups.reserve(static_cast<std::size_t>(design.GetRunCount()));
  // The stored numbers, also while the groups are switched off.
  for (int run = 0; run < design.GetRunCount(); ++run) m_groups.push_back(design.GetRun(run).group);
}

// Groups return by run index, not by display row, so sorting does not matter here, but the design
// must still hold the runs that were counted.
void OoRandomizeRunsUndo::PutGroupsBack() const {
  OoDesign& design = m_table->GetDesign();
  for (std::size_t run = 0; run < m_groups.size(); ++run) design.SetRunGroup(static_cast<int>(run), m_groups[run]);
}

std::int64_t OoRandomizeRunsUndo::SizeInBytes() const {
  return OoUndo::SizeInBytes() + static_cast<std::int64_t>(sizeof(*this) - sizeof(OoUndo)) +
         (m_snapshot ? m_snapshot->SizeInBytes() : 0) + (m_sort ? m_sort->SizeInBytes() : 0) +
         4 * static_cast<std::int64_t>(m_groups.capacity());
}

void OoRandomizeRunsUndo::Apply() {
  if (IsRedo() == 0) {
    if (m_groupColumnHidden) m_grid->SetGroupColumnShown(true);
    // The old sort goes on before the cells are written, since the snapshot was taken in that
    // order.
    m_sort->Apply();
    m_snapshot->Apply();
  } else {
    // The reverse order of the branch above: the cells are written while the sheet is still in the
    // earlier layout, and only then are the later sort and the hidden column put back.
    m_snapshot->Apply();
    m_sort->Apply();
    if (m_groupColumnHidden) m_grid->SetGroupColumnShown(false);
  }
  PutGroupsBack();
  m_grid->RedrawAll();
}

std::unique_ptr<OoUndo> OoRandomizeRunsUndo::MakeOpposite() const {
  const int flipped = IsRedo() != 0 ? 0 : 1;
  if (IsRedo() != 0)
    return std::make_unique<OoRandomizeRunsUndo>(GetDescription(), m_grid, m_table, m_region, m_groupColumnHidden,
                                                 flipped);
  std::unique_ptr<OoRandomizeRunsUndo> opposite(
      new OoRandomizeRunsUndo(Unfilled{}, GetDescription(), m_grid, m_table, m_region, m_groupColumnHidden, flipped));
  // The present sort has to be captured before m_sort replaces it below; it is also what returns
  // the sheet to its present order afterwards.
  opposite->m_sort = std::make_unique<OoColumnSortUndo>(GetDescription(), m_grid, 0);
  // The cells of this record's snapshot lie where they were when it was
  // taken: the Group column shown, the rows in this record's order.
  if (m_groupColumnHidden) m_grid->SetGroupColumnShown(true);
  m_sort->Apply();
  opposite->m_snapshot = std::make_unique<OoTableSelectionUndo>(GetDescription(), m_table, m_region, 0);
  opposite->m_sort->Apply();
  if (m_groupColumnHidden) m_grid->SetGroupColumnShown(false);
  return opposite;
}

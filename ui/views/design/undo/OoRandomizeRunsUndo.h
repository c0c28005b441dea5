#pragma once
// OoRandomizeRunsUndo: the state before a new run order (randomizing,
// recalculating the groups, reordering the run column): a snapshot of the
// cells of the region that was selected, the sort state and every run's
// group number, all kept whichever way the record works. With the flag off
// applying it puts that state back (the Group column shown first when the
// operation hid it); with the flag on it puts the operation's result back
// (the Group column hidden again when flagged).
#include "foundation/values/OoRect.h"
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <memory>
#include <string>
#include <vector>

class OoColumnSortUndo;
class OoDesignLayout;
class OoDesignTable;
class OoTableSelectionUndo;

class OoRandomizeRunsUndo : public OoUndo {
 public:
  // Takes the snapshot of the region, the sort state and the groups as
  // they are now. groupColumnHidden: the operation hides the Group column.
  OoRandomizeRunsUndo(std::string description, OoDesignLayout* grid, OoDesignTable* table, const OoRect& region,
                      bool groupColumnHidden, int isRedo);
  ~OoRandomizeRunsUndo() override;

  // Base, fixed part, the snapshot's and the sort record's sizes and 4 bytes
  // per reserved group number.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  // From a record with the flag on, a record made as at construction. From
  // one with the flag off, the current groups and sort state, with a
  // snapshot of the cells this record's snapshot covers: taken with the
  // Group column shown (when flagged) and this record's sort state applied,
  // both put back afterwards.
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const std::vector<int>& GetGroups() const { return m_groups; }
  const OoRect& GetRegion() const { return m_region; }
  bool HidesGroupColumn() const { return m_groupColumnHidden; }

 private:
  // Everything but the snapshot and the sort record, which the caller fills.
  struct Unfilled {};
  OoRandomizeRunsUndo(Unfilled, std::string description, OoDesignLayout* grid, OoDesignTable* table,
                      const OoRect& region, bool groupColumnHidden, int isRedo);
  void TakeGroups();
  void PutGroupsBack() const;

  OoRunSheetGridRef m_grid;
  OoDesignTable* m_table = nullptr;
  OoRect m_region;
  bool m_groupColumnHidden = false;
  std::unique_ptr<OoTableSelectionUndo> m_snapshot;
  std::unique_ptr<OoColumnSortUndo> m_sort;
  std::vector<int> m_groups;
};

#pragma once
// OoDeleteDesignRowUndo: runs deleted from the run sheet at a display row.
// Made with the flag off it keeps copies of the runs shown at those rows and
// a snapshot of all their cells; applying it then puts the runs back
// (ReinsertRows) and writes the cells back. With the flag on applying it
// deletes the rows again (a duplication pushes such a record for its copies).
// After either way the rows are selected over every column.
#include "design/object/OoDesignPointInfo.h"
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoTableSelectionUndo;

class OoDeleteDesignRowUndo : public OoUndo {
 public:
  OoDeleteDesignRowUndo(std::string description, OoDesignLayout* grid, int row, int count, int isRedo);
  ~OoDeleteDesignRowUndo() override;

  // Base, fixed part, the run copies' fixed size, 8 bytes per space point
  // type of each copy and the snapshot's size.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetRow() const { return m_row; }
  int GetCount() const { return m_count; }
  const std::vector<OoDesignPointInfo>& GetSavedRuns() const { return m_runs; }

 private:
  OoRunSheetGridRef m_grid;
  int m_row = 0;
  int m_count = 0;
  std::vector<OoDesignPointInfo> m_runs;
  std::unique_ptr<OoTableSelectionUndo> m_snapshot;
};

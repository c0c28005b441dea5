#pragma once
// OoInsertDesignRowUndo: runs inserted into the run sheet at a display row.
// With the flag off applying it deletes them again and writes the Run column
// back as it was before the insertion (a snapshot over every row, taken when
// the record is made with the flag off); with the flag on it inserts them
// again. After either way the rows are selected over every column.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;
class OoTableSelectionUndo;

class OoInsertDesignRowUndo : public OoUndo {
 public:
  OoInsertDesignRowUndo(std::string description, OoDesignLayout* grid, int row, int count, int isRedo);
  ~OoInsertDesignRowUndo() override;

  // Base, fixed part and the snapshot's size.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetRow() const { return m_row; }
  int GetCount() const { return m_count; }
  bool HasSnapshot() const { return m_snapshot != nullptr; }

 private:
  OoRunSheetGridRef m_grid;
  int m_row = 0;
  int m_count = 0;
  std::unique_ptr<OoTableSelectionUndo> m_snapshot;
};

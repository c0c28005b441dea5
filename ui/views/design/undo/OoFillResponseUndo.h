#pragma once
// OoFillResponseUndo: response columns filled with random data on the run
// sheet. It keeps a snapshot of the responses' columns over every row, taken
// whenever a record is made; applying it, either way, writes the snapshot
// back and marks the responses changed.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;
class OoTableSelectionUndo;

class OoFillResponseUndo : public OoUndo {
 public:
  OoFillResponseUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);
  ~OoFillResponseUndo() override;

  // Base, fixed part and the snapshot's size.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetFirst() const { return m_first; }
  int GetCount() const { return m_count; }
  const OoTableSelectionUndo* GetSnapshot() const { return m_snapshot.get(); }

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
  std::unique_ptr<OoTableSelectionUndo> m_snapshot;
};

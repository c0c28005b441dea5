#pragma once
// OoColumnSortUndo: the run sheet's display order (row map), sort column and
// direction as they were before a sort. Applying it either way puts that
// state back; its opposite keeps the state current at the time it is made.
#include "foundation/values/OoIndex.h"
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <memory>
#include <string>

class OoDesignLayout;

class OoColumnSortUndo : public OoUndo {
 public:
  // Keeps the grid's present sort state.
  OoColumnSortUndo(std::string description, OoDesignLayout* grid, int isRedo);
  ~OoColumnSortUndo() override;

  // Base, fixed part and 4 bytes per reserved row index.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const OoIndex& GetRowMap() const { return m_rowMap; }
  int GetSortColumn() const { return m_sortColumn; }
  bool IsAscending() const { return m_ascending; }

 private:
  OoRunSheetGridRef m_grid;
  OoIndex m_rowMap;
  int m_sortColumn = -1;
  bool m_ascending = true;
};

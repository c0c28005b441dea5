#pragma once
// OoRunSheetGridRef: the run sheet an undo record replays through. The
// study keeps its run sheet's edit history across every rebuild of the
// sheet, so a record outlives the grid it was made on: it keeps the grid's
// table and, when it applies, reaches the grid that shows that table now
// (FindRunSheetGrid). Window thread only.
#include "foundation/runtime/OoAssert.h"

class OoDesignLayout;
class OoDesignTable;

// The editable run sheet that shows the table; null while none does.
// Defined with the grid, which enters itself on construction.
OoDesignLayout* FindRunSheetGrid(const OoDesignTable* table);
// The table a grid shows (null for none).
const OoDesignTable* RunSheetTableOf(OoDesignLayout* grid);

class OoRunSheetGridRef {
 public:
  // Implicit: a record is made with its grid.
  OoRunSheetGridRef(OoDesignLayout* grid) : m_table(RunSheetTableOf(grid)) {}

  // The grid showing the table now.
  OoDesignLayout* Get() const {
    OoDesignLayout* grid = FindRunSheetGrid(m_table);
    OO_ASSERT(grid != nullptr, "an undo record applies with no run sheet showing its table");
    return grid;
  }
  OoDesignLayout* operator->() const { return Get(); }
  // Implicit: the opposite record is made with the same grid.
  operator OoDesignLayout*() const { return Get(); }

 private:
  const OoDesignTable* m_table = nullptr;
};

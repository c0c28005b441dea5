#pragma once
// OoTableController: a grid controller over a table model. It sizes the grid
// from the table (header sizes and default cell sizes from the sheet font's
// text measures, optionally columns fitted to their headings) and keeps the
// table's selection, repainting only the cells and headers whose selection
// state changed.
#include "foundation/tables/OoTable.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/toolkit/grid/OoController.h"

#include <memory>

class OoTableController : public OoController {
 public:
  // A row height or column-header height of 0 or less is measured. The
  // measure stands in for the sheet font's text measures of fitted columns
  // (tests; none: the desktop's).
  OoTableController(OoGridV* grid, std::shared_ptr<OoTable> table, bool wantRowHeader, int rowHeight,
                    int columnHeaderHeight, bool fitColumns, const LineMeasure& measure = {});

  void OnRangeChanged(const OoCellRange& range, bool extend) override;

  const std::shared_ptr<OoTable>& GetTable() const { return m_table; }

 private:
  OoRect RangeCells(const OoCellRange& range) const;
  void InvalidateSelectionChange(const OoRect& oldCut, const OoRect& newCut);

  std::shared_ptr<OoTable> m_table;
};

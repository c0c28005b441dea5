#pragma once
// The table page of a palette: an exportable grid over a table, sized to it;
// the page's edit commands reach the grid.
#include "ui/toolkit/palettes/OoToolbox.h"

#include <memory>

class OoExportableGridView;
class OoTable;

class OoTableDialog : public OoToolDialog {
 public:
  static constexpr int kGridId = 101;

  OoTableDialog(wxWindow* parent, std::shared_ptr<OoTable> table);
  void AttachControls() override;
  OoExportableGridView* GetGrid() const { return m_grid; }

 private:
  std::shared_ptr<OoTable> m_table;
  OoExportableGridView* m_grid = nullptr;
};

#pragma once
// OoShowColumnsUndo: lead columns shown on the run sheet, by their menu
// command ids. With the flag off applying it hides them again; with the flag
// on it shows them again. Hiding a column pushes the record with the flag on.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;

class OoShowColumnsUndo : public OoUndo {
 public:
  OoShowColumnsUndo(std::string description, OoDesignLayout* grid, std::vector<int> commandIds, int isRedo);
  ~OoShowColumnsUndo() override;

  // Base, fixed part and 4 bytes per reserved command id.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const std::vector<int>& GetCommandIds() const { return m_ids; }

 private:
  OoRunSheetGridRef m_grid;
  std::vector<int> m_ids;
};

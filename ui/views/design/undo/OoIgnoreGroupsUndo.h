#pragma once
// OoIgnoreGroupsUndo: the run sheet's groups ignored. With the flag off applying
// it restores them (RestoreGroups); with the flag on it ignores them again
// (IgnoreGroups). Restoring pushes the record with the flag on. Keeps nothing.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;

class OoIgnoreGroupsUndo : public OoUndo {
 public:
  OoIgnoreGroupsUndo(std::string description, OoDesignLayout* grid, int isRedo);
  ~OoIgnoreGroupsUndo() override;

  // Base and fixed part.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

 private:
  OoRunSheetGridRef m_grid;
};

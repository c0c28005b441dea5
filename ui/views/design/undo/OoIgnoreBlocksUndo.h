#pragma once
// OoIgnoreBlocksUndo: the run sheet's blocks ignored. With the flag off applying
// it restores them (RestoreBlocks); with the flag on it ignores them again
// (IgnoreBlocks). Restoring pushes the record with the flag on. Keeps nothing.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;

class OoIgnoreBlocksUndo : public OoUndo {
 public:
  OoIgnoreBlocksUndo(std::string description, OoDesignLayout* grid, int isRedo);
  ~OoIgnoreBlocksUndo() override;

  // Base and fixed part.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

 private:
  OoRunSheetGridRef m_grid;
};

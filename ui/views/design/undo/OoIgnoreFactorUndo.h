#pragma once
// OoIgnoreFactorUndo: factors ignored on the run sheet. With the flag off
// applying it restores them; with the flag on it ignores them again.
// Restoring factors pushes one with the flag on. It keeps only the range.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;

class OoIgnoreFactorUndo : public OoUndo {
 public:
  OoIgnoreFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);

  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
};

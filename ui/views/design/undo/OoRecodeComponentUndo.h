#pragma once
// OoRecodeComponentUndo: components switched between L-pseudo and U-pseudo
// coding on the run sheet. Applying it switches them again, either way. It
// keeps only the range.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>

class OoDesignLayout;

class OoRecodeComponentUndo : public OoUndo {
 public:
  OoRecodeComponentUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);

  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
};

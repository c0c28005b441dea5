#pragma once
// OoDeleteFactorUndo: factors deleted from the run sheet. With the flag off
// applying it puts the kept factors (definitions and run values, copied when
// the record is made with the flag off) back at their index; with the flag on
// it deletes them again. Inserting factors pushes one with the flag on. The
// group-columns flag says that the edit changed whether the Group column is
// shown. After either way the factors' columns are selected over every row.
#include "ui/views/design/undo/OoFactorRangeUndo.h"

#include <memory>
#include <string>

class OoDeleteFactorUndo : public OoFactorRangeUndo {
 public:
  OoDeleteFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, bool groupColumns,
                     int isRedo);
  ~OoDeleteFactorUndo() override;

  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;
};

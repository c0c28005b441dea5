#pragma once
// OoEditFactorUndo: factor definitions edited on the run sheet. It always
// keeps copies of the factors (definitions and run values) as they were when
// it was made; applying it, either way, gives each factor its copy back
// (marked changed), refreshes its column and has the design record the
// change classes again. Its opposite keeps the state it replaces, so undo and
// redo alternate. The group-columns flag says that the edit changed whether
// the Group column is shown.
#include "ui/views/design/undo/OoFactorRangeUndo.h"

#include <memory>
#include <string>

class OoEditFactorUndo : public OoFactorRangeUndo {
 public:
  OoEditFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, bool groupColumns, int isRedo);
  ~OoEditFactorUndo() override;

  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;
};

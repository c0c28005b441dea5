#pragma once
// OoRecodeFactorUndo: numeric factors whose coding was centred on their runs.
// With the flag off applying it gives each factor its kept copy back
// (definition and run values, copied when the record is made with the flag
// off) and has the document take the coding again; with the flag on it
// centres the factors again.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactor;

class OoRecodeFactorUndo : public OoUndo {
 public:
  OoRecodeFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);
  ~OoRecodeFactorUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a level value, 36 a level name.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  const std::vector<OoFactor>& GetSaved() const { return m_saved; }

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
  std::vector<OoFactor> m_saved;
};

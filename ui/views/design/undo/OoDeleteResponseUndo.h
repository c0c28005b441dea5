#pragma once
// OoDeleteResponseUndo: responses deleted from the run sheet. With the flag
// off applying it puts the kept responses (definitions and run values,
// copied when the record is made with the flag off) back at their index;
// with the flag on it deletes them again. Inserting responses pushes one with
// the flag on. After either way the responses' columns are selected over
// every row.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoResponse;

class OoDeleteResponseUndo : public OoUndo {
 public:
  OoDeleteResponseUndo(std::string description, OoDesignLayout* grid, int first, int count, int isRedo);
  ~OoDeleteResponseUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a computational-model coefficient, 4 a model term.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetFirst() const { return m_first; }
  int GetCount() const { return m_count; }
  const std::vector<OoResponse>& GetSaved() const { return m_saved; }

 private:
  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
  std::vector<OoResponse> m_saved;
};

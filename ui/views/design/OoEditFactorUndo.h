#pragma once
// OoEditFactorUndo: factor definitions edited on the run sheet. It always
// keeps copies of the factors (definitions and run values) as they were when
// it was made; applying it, either way, gives each factor its copy back
// (marked changed), refreshes its column and has the design record the
// change classes again. Its opposite keeps the state it replaces, so undo and
// redo alternate. The group-columns flag says that the edit changed whether
// the Group column is shown.
#include "foundation/OoUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactor;

class OoEditFactorUndo : public OoUndo {
 public:
  OoEditFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, bool groupColumns, int isRedo);
  ~OoEditFactorUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a level value, 36 a level name.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  void SetGroupColumns(bool changed) { m_groupColumns = changed; }
  bool GetGroupColumns() const { return m_groupColumns; }
  int GetFirst() const { return m_first; }
  const std::vector<OoFactor>& GetSaved() const { return m_saved; }

 private:
  OoDesignLayout* m_grid = nullptr;
  int m_first = 0;
  int m_count = 0;
  bool m_groupColumns = false;
  std::vector<OoFactor> m_saved;
};

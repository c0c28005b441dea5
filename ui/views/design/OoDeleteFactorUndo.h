#pragma once
// OoDeleteFactorUndo: factors deleted from the run sheet. With the flag off
// applying it puts the kept factors (definitions and run values, copied when
// the record is made with the flag off) back at their index; with the flag on
// it deletes them again. Inserting factors pushes one with the flag on. The
// group-columns flag says that the edit changed whether the Group column is
// shown. After either way the factors' columns are selected over every row.
#include "foundation/OoUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactor;

class OoDeleteFactorUndo : public OoUndo {
 public:
  OoDeleteFactorUndo(std::string description, OoDesignLayout* grid, int first, int count, bool groupColumns,
                     int isRedo);
  ~OoDeleteFactorUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a level value, 36 a level name.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  void SetGroupColumns(bool changed) { m_groupColumns = changed; }
  bool GetGroupColumns() const { return m_groupColumns; }
  int GetFirst() const { return m_first; }
  int GetCount() const { return m_count; }
  const std::vector<OoFactor>& GetSaved() const { return m_saved; }

 private:
  OoDesignLayout* m_grid = nullptr;
  int m_first = 0;
  int m_count = 0;
  bool m_groupColumns = false;
  std::vector<OoFactor> m_saved;
};

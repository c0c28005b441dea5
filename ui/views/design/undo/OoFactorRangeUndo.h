#pragma once
// OoFactorRangeUndo: what the run sheet's records of a factor range share:
// the grid, the range, whether the edit changed whether the Group column is
// shown, and the copies of the range's factors (definitions and run values)
// the record keeps. Made with keepCopies on it copies the factors as they are.
#include "foundation/tables/OoUndo.h"
#include "ui/views/design/undo/OoRunSheetGridRef.h"

#include <cstdint>
#include <string>
#include <vector>

class OoDesignLayout;
class OoFactor;

class OoFactorRangeUndo : public OoUndo {
 public:
  ~OoFactorRangeUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a level value, 36 a level name.
  std::int64_t SizeInBytes() const override;

  void SetGroupColumns(bool changed) { m_groupColumns = changed; }
  bool GetGroupColumns() const { return m_groupColumns; }
  int GetFirst() const { return m_first; }
  int GetCount() const { return m_count; }
  const std::vector<OoFactor>& GetSaved() const { return m_saved; }

 protected:
  OoFactorRangeUndo(std::string description, OoDesignLayout* grid, int first, int count, bool groupColumns, int isRedo,
                    bool keepCopies);

  OoRunSheetGridRef m_grid;
  int m_first = 0;
  int m_count = 0;
  bool m_groupColumns = false;
  std::vector<OoFactor> m_saved;
};

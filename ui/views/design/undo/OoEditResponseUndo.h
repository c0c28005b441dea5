#pragma once
// OoEditResponseUndo: response definitions edited on the run sheet (or a
// response column simulated). It keeps the run sheet's table model and
// copies of the responses with their run values, taken whenever a record is
// made; applying it, either way, gives each response its copy back in the
// table's design. The document takes it when the table is next applied.
#include "foundation/tables/OoUndo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OoDesignTable;
class OoResponse;

class OoEditResponseUndo : public OoUndo {
 public:
  OoEditResponseUndo(std::string description, OoDesignTable* table, int first, int count, int isRedo);
  ~OoEditResponseUndo() override;

  // Base, fixed part, the copies' fixed size and per copy 8 bytes a run value
  // and a computational-model coefficient, 4 a model term.
  std::int64_t SizeInBytes() const override;
  void Apply() override;
  std::unique_ptr<OoUndo> MakeOpposite() const override;

  int GetFirst() const { return m_first; }
  const std::vector<OoResponse>& GetSaved() const { return m_saved; }

 private:
  OoDesignTable* m_table = nullptr;
  int m_first = 0;
  int m_count = 0;
  std::vector<OoResponse> m_saved;
};

#pragma once
// OoVertexEdit: the grid of the constraint tool ("OoVertexEdit", both scroll
// bars, editing on) over its vertex table. The vertex of a row is chosen
// from the factor's low and high, the direction from "skip", "A <" and
// "A >"; the name and the two actual limits are read-only. Lock codes: 2 for
// the direction, 1 for a read-only cell, else 0.
#include "foundation/values/OoChoiceList.h"
#include "ui/toolkit/grid/OoGridEdit.h"

#include <memory>
#include <vector>

class OoVertexTable;

inline constexpr int kVertexGridId = 5390;
inline constexpr const char* kVertexEditName = "OoVertexEdit";

class OoVertexEdit : public OoGridEdit {
 public:
  OoVertexEdit(wxWindow* parent, std::shared_ptr<OoVertexTable> table);
  ~OoVertexEdit() override;

  // Cut and Clear only where the lock code is 0.
  bool IsEditCommandEnabled(int commandId) override;
  void BeginCellEdit(const OoGridCell& cell) override;
  int CanEditCell(const OoGridCell& cell) override;

  const OoChoiceList& GetVertexChoices(int row) const { return m_vertexChoices.at(static_cast<std::size_t>(row)); }
  const OoChoiceList& GetDirectionChoices(int row) const {
    return m_directionChoices.at(static_cast<std::size_t>(row));
  }

 private:
  std::vector<OoChoiceList> m_vertexChoices;
  std::vector<OoChoiceList> m_directionChoices;
  int m_vertexColumn;
  int m_directionColumn;
};

#pragma once
// OoSimFactorEdit: the grid of the wizard's factor page (control 2000,
// window "OoSimFactorEdit", both scroll bars, editing on) over an
// OoSimFactorTable. "Id" is read-only, "Type" a drop-down list of the type
// labels; selecting the "Levels" cell of a factor that is not categoric sets
// its level count to 2 and shows it read-only.
#include "ui/toolkit/grid/OoGridEdit.h"

#include <memory>

class OoSimFactorTable;

inline constexpr int kSimFactorEditId = 2000;
inline constexpr const char* kSimFactorEditName = "OoSimFactorEdit";

class OoSimFactorEdit : public OoGridEdit {
 public:
  OoSimFactorEdit(wxWindow* parent, std::shared_ptr<OoSimFactorTable> table);

  void BeginCellEdit(const OoGridCell& cell) override;

 private:
  std::shared_ptr<OoSimFactorTable> m_factors;
};

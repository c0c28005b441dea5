#pragma once
// OoConstraintToolDialog: the content (template 5389) of the frame
// "Constraint Tool": four lines of instructions above the vertex grid,
// made over the placeholder 5390. OK appends the constraint that excludes
// the chosen vertex to the constraint table's list, or shows why it cannot
// and keeps the dialog open with the user's entries.
#include "ui/toolkit/dialogs/OoDialog.h"

#include <memory>

class OoConstraintTable;
class OoFactorTable;
class OoVertexEdit;
class OoVertexTable;
class DoubleConstraintList;

inline constexpr int kConstraintToolTemplate = 5389;

class OoConstraintToolDialog : public OoDialog {
 public:
  // The vertex table is built afresh from the factors the table may use.
  OoConstraintToolDialog(wxWindow* parent, OoConstraintTable& constraints, OoFactorTable& factors);
  ~OoConstraintToolDialog() override;

  void AttachControls() override;
  // The controls checked, the grid's edit finished, then the constraint
  // made and appended; false (the message shown) keeps the dialog open.
  bool CanAcceptOK() override;

  OoVertexTable& GetVertexTable() const { return *m_vertices; }
  // The grid while the dialog has a window, else null.
  OoVertexEdit* GetGrid() const { return m_grid; }

 private:
  OoVertexEdit* m_grid = nullptr;
  std::shared_ptr<OoVertexTable> m_vertices;
  DoubleConstraintList* m_constraints;
};

/*
 * Puts a vertex grid into a dialog and turns its entries into a constraint on OK. Dialog and grid
 * share one vertex table, so what the user edits is what CanAcceptOK reads; the result goes into
 * the list behind the constraint table, which must outlive the dialog.
 */
#include "ui/views/build/constraints/OoConstraintToolDialog.h"

#include "foundation/text/MessageCatalogue.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/views/build/constraints/OoConstraintTable.h"
#include "ui/views/build/constraints/OoVertexEdit.h"
#include "ui/views/build/constraints/OoVertexTable.h"

namespace {

constexpr int kWideColumn = 80;
constexpr int kDirectionWidth = 50;
constexpr std::uint8_t kPrintOptionOn = 1;

}  // namespace

OoConstraintToolDialog::OoConstraintToolDialog(wxWindow* parent, OoConstraintTable& constraints, OoFactorTable& factors)
    : OoDialog(parent, kConstraintToolTemplate),
      m_vertices(std::make_shared<OoVertexTable>(factors, constraints.GetFactorCount(), constraints.GetFirstFactor())),
      m_constraints(&constraints.GetConstraints()) {}

OoConstraintToolDialog::~OoConstraintToolDialog() = default;

void OoConstraintToolDialog::AttachControls() {
  OoDialog::AttachControls();
  wxWindow* window = GetWindow();
  // A second call finds m_grid set and does nothing, so there is never a second grid.
  if (window == nullptr || m_grid != nullptr) return;
  OoRect place = GetControlRect(kVertexGridId);
  SetValue(OoPropertyKey(kVertexGridId, "show"), OoValue(0));
  auto* grid = new OoVertexEdit(window, m_vertices);
  OoWindowSpec spec = grid->GetSpec();
  spec.id = kVertexGridId;
  spec.rect = place;
  // On failure m_grid stays null, which lets a later call try again and makes CanAcceptOK skip the
  // grid.
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  m_grid = grid;
  OoController& controller = grid->Controller();
  controller.HideCursor();
  controller.SetColumnWidths({kWideColumn, kWideColumn, kWideColumn, kWideColumn, kDirectionWidth, kWideColumn}, false);
  grid->SetPrintOption(kPrintOptionOn);
  ShowWnd(*grid, 4);
  place.left += 1;
  place.right += 1;
  place.top += 1;
  place.bottom += 1;
  grid->SetBounds(place, true);
}

bool OoConstraintToolDialog::CanAcceptOK() {
  if (!Validate(1)) return false;
  // The grid has to finish its edit before the table is read. Making the constraint comes last, as
  // success appends to the list.
  if (m_grid != nullptr && !m_grid->CanLeave()) return false;
  if (!m_vertices->MakeVertexConstraint(*m_constraints)) {
    ShowQueuedErrorOver(GetWindow());
    return false;
  }
  return true;
}

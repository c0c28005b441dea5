/*
 * Lays a level grid over a dialog page and runs that page modally for one factor edit.
 * RunCatFactorDialog ties page and frame to each other before the modal loop; AttachControls
 * creates the grid, and CanAcceptOK consults it before the other controls are read. The page keeps
 * no pointer to the grid: it asks the edit for it, so both agree on whether there is one.
 */
#include "ui/views/design/dialogs/OoCatFactorDialog.h"

#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/views/design/dialogs/OoCatEdit.h"
#include "ui/views/design/dialogs/OoModifyFactor.h"

namespace {

// Frame button set: OK, Cancel and Help.
constexpr int kOkCancelHelp = 3;

// Widths of the level grid's columns, in pixels.
constexpr int kLevelColumnWidth = 40;
constexpr int kNameColumnWidth = 80;

}  // namespace

OoCatFactorDialog::OoCatFactorDialog(OoModifyFactor& edit) : OoSmartView(edit, nullptr), m_edit(edit) {}

OoCatFactorDialog::~OoCatFactorDialog() = default;

OoCatEdit* OoCatFactorDialog::GetGrid() const { return m_edit.GetLevelGrid(); }

void OoCatFactorDialog::AttachControls() {
  OoSmartView::AttachControls();
  wxWindow* page = GetWindow();
  if (page == nullptr || !m_edit.GetLevelTable()) return;
  const OoRect place = GetControlRect(kLevelGridPlaceholder);
  SetValue(OoPropertyKey(kLevelGridPlaceholder, "show"), OoValue(0));
  auto* grid = new OoCatEdit(page, m_edit);
  OoWindowSpec spec = grid->GetSpec();
  spec.id = kCatEditId;
  spec.rect = place;
  // Zero from CreateWnd means no window was made, so the grid object is deleted here; the
  // placeholder stays hidden and the page goes on without a grid.
  if (grid->CreateWnd(&spec) == 0) {
    delete grid;
    return;
  }
  OoController& controller = grid->Controller();
  // The box is not on the screen yet: the cell cursor waits for the focus.
  controller.HideCursor();
  if (m_edit.IsBlock())
    controller.SetHeaderValues(kBlockRowHeaderWidth, controller.GetColumnHeaderHeight(), controller.IsHeaderOnTop(),
                               controller.GetTitleHeight());
  grid->SetLevelColumnWidths(kLevelColumnWidth, kNameColumnWidth);
  grid->SetBounds(place, true);
  // Shown without taking the focus from the first control.
  ShowWnd(*grid, 4);
  RedrawNow(*grid);
}

bool OoCatFactorDialog::CanAcceptOK() {
  // The grid goes first: when it refuses to be left, the controls are not read at all. Without a
  // grid the controls alone decide.
  if (OoCatEdit* grid = GetGrid(); grid != nullptr && !grid->CanLeave()) return false;
  return links.ReadControls();
}

const char* CatFactorFrameTitle(const OoModifyFactor& edit) {
  return edit.IsBlock() ? "Edit Block Info" : "Edit Factor Info";
}

int CatFactorFrameHelpId(const OoModifyFactor& edit) {
  if (edit.IsBlock()) return kBlockInfoHelpId;
  return edit.GetKind() == kModifyDiscreteFactor ? kDiscreteFactorDialog : kCategoricInfoHelpId;
}

int RunCatFactorDialog(OoModifyFactor& edit, wxWindow* parent) {
  // Declared before the frame, so the page is destroyed after the frame that points to it.
  OoCatFactorDialog page(edit);
  OoFrameDialog frame(parent, CatFactorFrameTitle(edit), kOkCancelHelp);
  frame.SetHelpId(CatFactorFrameHelpId(edit));
  page.SetFrame(&frame);
  frame.SetContent(&page);
  return frame.RunModal();
}

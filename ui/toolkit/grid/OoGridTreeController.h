#pragma once
// OoGridTreeController: the grid controller of a tree. Space alone toggles
// the current node (with Shift or Ctrl it keeps the grid's row and column
// selection); a right press on a row asks for the node menu; a selection the
// tree refuses moves the cursor back; a left press the grid leaves alone
// refreshes the active document's current node.
#include "ui/toolkit/grid/OoController.h"

class OoGridTree;

class OoGridTreeController : public OoController {
 public:
  explicit OoGridTreeController(OoGridTree* tree);

  bool OnKey(const OoKeyEvent& event) override;
  bool HandleSelection(const OoMouseEvent& event, const OoCellRange& hit, int extra) override;
  bool MoveCursorTo(const OoGridCell& cell) override;

 private:
  OoGridTree* m_tree;
};

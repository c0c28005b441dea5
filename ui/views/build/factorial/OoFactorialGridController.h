#pragma once
// OoFactorialGridController: the behaviour of the table of regular two-level
// fractions. A cell the table has no fraction for is never current: a move
// onto it lands on the table's choice for it instead (the full factorial, or
// the nearest run count that has a fraction of that many factors). Every
// move that succeeds tells the page 3854; a double click on a cell, and
// Enter, tell it 3134 (Continue).
#include "ui/toolkit/grid/OoController.h"

class OoWnd;

class OoFactorialGridController : public OoController {
 public:
  static constexpr int kCellChanged = 3854;
  static constexpr int kContinue = 3134;

  // The page is told through posted notifications; it may be null (nothing
  // is told). The cursor cell (0, 0) gives way to the table's choice.
  OoFactorialGridController(OoGridV* grid, OoWnd* page);

  // A double click moves to the clicked cell and, when it became current,
  // continues.
  bool OnMouse(const OoMouseEvent& event) override;
  bool MoveCursorTo(const OoGridCell& cell) override;
  // Enter continues.
  bool MoveToNextCell() override;

  void SetPage(OoWnd* page) { m_page = page; }

 private:
  void Tell(int key) const;

  OoWnd* m_page;
};

// The cell a move to (column, row) lands on: the cell itself when the
// fraction table has an entry there, else the table's choice.
OoGridCell FractionCellFor(const OoGridCell& cell);

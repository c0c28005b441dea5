/*
 * Builds a fresh menu on every call from the grid id and the colour flag alone, so a changed flag
 * shows only in a menu built afterwards.
 */
#include "ui/views/analysis/matrices/MatrixGridMenu.h"

#include "ui/toolkit/menus/OoMenu.h"

std::shared_ptr<OoMenu> BuildMatrixGridMenu(int gridId, bool colorsAvailable, OoNotify* target) {
  auto menu = std::make_shared<OoMenu>();
  if (gridId == kGraphColumnMatrixGridId)
    menu->AddKeyedCommand(kCommandSelectMatrixElements, "Select Rows && Columns...");
  menu->AddKeyedCommand(kCommandMatrixThreshold, "Highlight Threshold...");
  if (colorsAvailable) menu->AddKeyedCommand(kCommandToggleMatrixColors, "Toggle Values/Colors");
  menu->SetListener(target);
  return menu;
}

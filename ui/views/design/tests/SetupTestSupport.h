#pragma once
// What the run-sheet setup tests share: an object's links with no controls
// behind them, filled as a dialog fills them before it shows.
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/dialogs/OoSmartObject.h"

struct LinkedSetup {
  explicit LinkedSetup(OoSmartObject& object) {
    links.SetValidator(&object);
    object.DefineLinks(links);
    links.WriteAll();
  }
  OoControlLinks links;
};

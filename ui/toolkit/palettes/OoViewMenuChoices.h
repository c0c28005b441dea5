#pragma once
// The "Graphs Tool" page: a button per choice of a view's choice list. The
// pop-out choice (32684) asks the main frame to pop the current view out;
// every other click goes on to the page's listener (the view).
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/palettes/OoButtonDialog.h"

class OoViewMenuChoices : public OoButtonDialog, public LBroadcaster {
 public:
  OoViewMenuChoices(wxWindow* parent, const OoViewChoiceList& choices);
  void Notify(const OoPropertyKey& key) override;
};

/*
 * Carries command states between OoCommandUpdate and wxUpdateUIEvent. Each Ask function makes a
 * fresh event with the command's id, lets a view, menu or window rule on it, and copies the
 * rulings back through TakeDecisions.
 */
#include "ui/toolkit/menus/OoCommandUpdate.h"

#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/windows/OoView.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"

#include <wx/event.h>

namespace {

// The decisions an update event carries back into state.
bool TakeDecisions(const wxUpdateUIEvent& update, OoCommandUpdate& state) {
  // The GetSet checks tell a handler's ruling from the event's own defaults, so what nobody set
  // keeps the value state came in with.
  bool decided = false;
  if (update.GetSetEnabled()) {
    state.enabled = update.GetEnabled();
    decided = true;
  }
  if (update.GetSetText()) {
    state.text = update.GetText().utf8_string();
    decided = true;
  }
  if (update.GetSetChecked()) {
    state.checked = update.GetChecked();
    decided = true;
  }
  return decided;
}

}  // namespace

OoCommandUpdate ReadCommandUpdate(const wxUpdateUIEvent& update) {
  OoCommandUpdate state;
  state.id = update.GetId();
  return state;
}

void WriteCommandUpdate(const OoCommandUpdate& state, wxUpdateUIEvent& update) {
  update.Enable(state.enabled);
  // An empty string is still a given text and is set; a missing one leaves the event's text alone.
  if (state.text) update.SetText(wxString::FromUTF8(*state.text));
  if (state.checked) update.Check(*state.checked);
}

bool AskViewCommandUpdate(OoView& view, OoCommandUpdate& state, bool windowOnly) {
  wxUpdateUIEvent update(state.id);
  if (windowOnly)
    view.ForwardUpdateToWindow(update);
  else
    view.OnUpdateCommand(update);
  return TakeDecisions(update, state);
}

bool AskMenuCommandUpdate(const OoMenu& menu, OoCommandUpdate& state) {
  wxUpdateUIEvent update(state.id);
  // Here true means that the menu has the command, not that something was decided.
  if (!menu.UpdateCommandUI(update)) return false;
  TakeDecisions(update, state);
  return true;
}

bool AskWindowCommandUpdate(OoPrintableWindow& window, OoCommandUpdate& state) {
  wxUpdateUIEvent update(state.id);
  window.OnUpdateViewCommand(update);
  return TakeDecisions(update, state);
}

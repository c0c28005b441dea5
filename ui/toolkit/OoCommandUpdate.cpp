#include "ui/toolkit/OoCommandUpdate.h"

#include <wx/event.h>

OoCommandUpdate ReadCommandUpdate(const wxUpdateUIEvent& update) {
  OoCommandUpdate state;
  state.id = update.GetId();
  return state;
}

void WriteCommandUpdate(const OoCommandUpdate& state, wxUpdateUIEvent& update) {
  update.Enable(state.enabled);
  if (state.text) update.SetText(wxString::FromUTF8(*state.text));
}

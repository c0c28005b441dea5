#pragma once
// OoCommandUpdate: a command's state (enabled, optional menu text and check
// mark) as the views decide it, read from and written back to the
// framework's update event. Lets a view rule on command states without
// naming the framework.
#include <optional>
#include <string>

class OoMenu;
class OoPrintableWindow;
class OoView;
class wxUpdateUIEvent;

struct OoCommandUpdate {
  int id = 0;
  bool enabled = false;
  std::optional<std::string> text;
  std::optional<bool> checked;
};

// The event's command id, disabled, no text.
OoCommandUpdate ReadCommandUpdate(const wxUpdateUIEvent& update);
// Enables or disables the event's command and sets its text and check mark
// when given.
void WriteCommandUpdate(const OoCommandUpdate& state, wxUpdateUIEvent& update);

// The state of the command as the view decides it (OoView::OnUpdateCommand),
// or, with windowOnly, as its window decides it (OoView::ForwardUpdateToWindow);
// what the view leaves alone keeps its value in state. False when nothing
// was decided.
bool AskViewCommandUpdate(OoView& view, OoCommandUpdate& state, bool windowOnly);
// The same as a view's window decides it (OoPrintableWindow::OnUpdateViewCommand).
bool AskWindowCommandUpdate(OoPrintableWindow& window, OoCommandUpdate& state);
// The same for an item of a menu built in code (OoMenu::UpdateCommandUI).
bool AskMenuCommandUpdate(const OoMenu& menu, OoCommandUpdate& state);

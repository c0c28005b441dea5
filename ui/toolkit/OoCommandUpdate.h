#pragma once
// OoCommandUpdate: a command's state (enabled, optional menu text) as the
// views decide it, read from and written back to the framework's update
// event. Lets a view rule on command states without naming the framework.
#include <optional>
#include <string>

class wxUpdateUIEvent;

struct OoCommandUpdate {
  int id = 0;
  bool enabled = false;
  std::optional<std::string> text;
};

// The event's command id, disabled, no text.
OoCommandUpdate ReadCommandUpdate(const wxUpdateUIEvent& update);
// Enables or disables the event's command and sets its text when given.
void WriteCommandUpdate(const OoCommandUpdate& state, wxUpdateUIEvent& update);

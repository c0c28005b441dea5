#pragma once
// The main frame's status bar text. Computation code and dialog data set it
// through SetStatusText; the application shell installs the hook that writes
// the text into its status bar, and tests install a recorder. Without a hook
// there is no main window and nothing happens.
//
// Status texts kept as string resources are looked up by id with
// GetResourceString; 57345 is the idle text shown while nothing is going on.
#include <functional>
#include <string>

// Id of the idle status text ("For Help, press F1").
inline constexpr int kIdleStatusTextId = 57345;

using StatusTextHook = std::function<void(const std::string& text)>;

// Installs the hook (an empty one removes it) and answers the previous one.
StatusTextHook SetStatusTextHook(StatusTextHook hook);
// A status text hook is installed.
bool HasStatusTextHook();

// Shows the text in the status bar; nothing without a hook.
void SetStatusText(const std::string& text);
// Shows string resource id in the status bar; nothing without a hook.
void SetStatusText(int stringId);

// The text of a string resource; empty for an id that names none.
std::string GetResourceString(int id);

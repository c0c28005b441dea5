#pragma once
// The model editor dialog (the term selection page in a frame), reached
// through a replaceable hook: the window layer installs its dialog, tests
// install a function that edits the data. Without one the editor is not
// available and RunModelEditDialog answers false (as a dialog closed with
// Cancel).
#include <functional>
#include <string>

class OoModelEditData;

// Shows the editor page pageId over the edit data in a frame titled title,
// with the help topic helpId; true when closed with OK (the edited model is
// then read from the data).
using ModelEditDialog = std::function<bool(OoModelEditData& data, int pageId, const std::string& title, int helpId)>;

// Installs the dialog (an empty one removes it) and returns the previous one.
ModelEditDialog SetModelEditDialog(ModelEditDialog dialog);

// A dialog is installed.
bool HasModelEditDialog();

// Runs the installed dialog; false without one.
bool RunModelEditDialog(OoModelEditData& data, int pageId, const std::string& title, int helpId);

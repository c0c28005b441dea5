#pragma once
// Saving the options a window remembers (a view's choices, a dialog's last
// settings) to the preference file. A write that fails is told once, with
// the file and the system's reason, and told again only after a write of that
// file has worked; the window goes on either way. A choice the user made
// on purpose (a sheet's OK, a colour picked on a graph) is told at each
// failed write instead, through ReportPreferenceWriteFailure; the message
// goes through the catalogue's queue, so graphs and other code below the
// windows tell it too.
#include <cstddef>

class OoPreferences;

// Tells, every time it is called, which preference file could not be written
// and the system's reason (message "Can't write to ...").
void ReportPreferenceWriteFailure(OoPreferences& table);
// Writes the whole table; false when the write failed.
bool SaveRememberedOptions(OoPreferences& table);
// Writes the one entry at the index; false when the write failed.
bool SaveRememberedOption(OoPreferences& table, std::size_t index);

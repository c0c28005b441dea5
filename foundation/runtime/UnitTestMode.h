#pragma once
// Unit-test mode: a process-wide switch, set from the command line ("ut" or
// "-unit-test").  Queued messages are then answered without a box and nothing
// is written to the script log.

bool IsUnitTestMode();
void SetUnitTestMode(bool on);

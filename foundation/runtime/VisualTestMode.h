#pragma once
// Visual-test mode: a process-wide switch, set from the command line ("vt" or
// "visual-test").  Progress displays then appear at once instead of after the
// usual half second.

bool IsVisualTestMode();
void SetVisualTestMode(bool on);

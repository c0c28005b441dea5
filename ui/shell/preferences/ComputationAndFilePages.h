#pragma once
// The preference pages of computations and files: "Analysis", "Data Files",
// "Optimization", "Evaluation", "Advanced" and the preference manager's
// "Manage Preferences". InstallComputationAndFilePages enters their
// factories into the page table (PreferenceSheets.h); the window program
// calls it once at start, before any sheet opens, and tests that show the
// pages call it too. Calling it again changes nothing.
void InstallComputationAndFilePages();

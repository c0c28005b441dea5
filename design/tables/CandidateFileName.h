#pragma once
// The default name of a candidate-points file made from a list of factors,
// and the hook through which the program asks the user for a candidate file
// to write.
#include "factors/factor/OoFactorInfo.h"

#include <functional>
#include <string>
#include <vector>

// "My Candidates.cndx" without factors; else the factor count, "Fac(", one
// code per factor joined by "x" ("P" numeric, "M" mixture component, "C" and
// the level count for any other factor), ")" and ".cndx".
std::string MakeCandidateFileName(const std::vector<OoFactorInfo>& factors);

// The candidate-file save dialog: offered the default name, it fills the
// chosen path and answers true, or answers false when the user cancels.
using CandidateFileDialogHook = std::function<bool(const std::string& defaultName, std::string& chosenPath)>;
// Installs the dialog (an empty function: every request is cancelled) and
// returns the one installed before.
CandidateFileDialogHook SetCandidateFileDialogHook(CandidateFileDialogHook hook);
// Asks through the installed dialog; false (cancelled) when none is installed.
bool AskCandidateFileName(const std::string& defaultName, std::string& chosenPath);

// The candidate-file open dialog ("All candidate files"): it fills the chosen
// path and answers true, or answers false when the user cancels.
using CandidateFileOpenHook = std::function<bool(std::string& chosenPath)>;
// Installs the dialog (an empty function: every request is cancelled) and
// returns the one installed before.
CandidateFileOpenHook SetCandidateFileOpenHook(CandidateFileOpenHook hook);
// Asks through the installed dialog; false (cancelled) when none is installed.
bool AskCandidateFileToOpen(std::string& chosenPath);

#pragma once
// The base-factor dialog of the design-build window (which factors a regular
// fraction takes as its base factors), reached through a replaceable hook: the
// window installs its dialog, tests install a function that edits the list.
// Without one the dialog is not available and RunBaseFactorOptions answers
// false (as a dialog closed with Cancel).
#include <functional>
#include <vector>

// Edits the factor index at every base position of a fraction of factorCount
// factors; true when accepted.
using BaseFactorOptions = std::function<bool(int factorCount, std::vector<int>& basePositions)>;

// Installs the dialog (an empty one removes it) and returns the previous one.
BaseFactorOptions SetBaseFactorOptions(BaseFactorOptions dialog);

// Runs the installed dialog; false without one.
bool RunBaseFactorOptions(int factorCount, std::vector<int>& basePositions);

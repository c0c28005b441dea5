#pragma once
// The constraint editor dialog of the design-build window, reached through a
// replaceable hook: the window installs its dialog, tests install a function
// that edits the list. Without one the editor is not available and
// RunConstraintEditor answers false (as a dialog closed with Cancel).
#include "factors/constraints/OoConstraint.h"

#include <functional>

class OoFactorTable;

// Edits the two-sided constraints in place; true when closed with OK.
// factorCount: the factors the constraints may use; offset: the design index of
// the first of them; groupSize: the components of the mixture being edited (0
// for none).
using ConstraintEditor = std::function<bool(DoubleConstraintList& constraints, OoFactorTable& table, int factorCount,
                                            int offset, int groupSize)>;

// Installs the editor (an empty one removes it) and returns the previous one.
ConstraintEditor SetConstraintEditor(ConstraintEditor editor);

// Runs the installed editor; false without one.
bool RunConstraintEditor(DoubleConstraintList& constraints, OoFactorTable& table, int factorCount, int offset,
                         int groupSize);

#pragma once
// The actual-range search of a build: the smallest and largest value that each
// factor of one group really takes inside its constrained region (the linear
// constraints of the group, or the mixture total of a component group), shown
// to the user and, with consent, written back into the factor table.
#include "foundation/values/OoFloatArray.h"

#include <string>

class OoBuildContext;
class OoTaskProgress;

// Searches the ranges of the factors of kind 1 (numeric), 2 or 3 (first or
// second component group) on the factor table of the context. True when the
// table's ranges were changed (the page must be shown again); false otherwise,
// also after an error (message 270) or a refused change (message 236). The
// search runs once per kind until the constraints change; a refused change
// still counts as searched, an error does not. progress: the display of the
// vertex search (range 0 to 10000, cancel enabled); null makes the window's
// progress display.
bool FindActualRanges(OoBuildContext& context, int kind, OoTaskProgress* progress = nullptr);

// "\nThe adjusted ranges are:\n" and one entry "%.4g < %s < %.4g" per factor
// (low, letter of factor first + i, high), each followed by a line break;
// with 8 or more factors the entries of even position end with ",\t" instead,
// so that two share a line.
std::string FormatAdjustedRanges(const OoFloatArray& lows, const OoFloatArray& highs, int first);

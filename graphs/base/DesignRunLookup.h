#pragma once
// DesignRunLookup: where the graphs find a design run they mark (the selected
// run, the run a flag or the data names) by its run order.
#include "foundation/values/OoFloatArray.h"

class OoDesign;

// The design row of the run with the run order; -1 when no row has it.
int RowOfRunOrder(const OoDesign& design, int runOrder);

// Whether the factor values of the run with the run order, in standard
// order, are exactly the point; false for a run order outside the design.
bool RunPointEquals(const OoDesign& design, int runOrder, const OoFloatArray& point);

#pragma once
// Simulated response data: a simulation's equation evaluated at the settings
// of every run of a design, with normal noise for the run, for the run's group
// of hard-to-change factors and for its block, clamped to the bounds, the
// inverse of the simulation's transformation applied, rounded, and fixed values
// taken from the pseudo data; the values go into one response column, which
// keeps a copy of the simulation.
//
// The noise comes from the calling thread's generator, and every draw happens
// on the calling thread in run order: a fixed seed repeats a simulation.
#include "foundation/values/OoFloatArray.h"
#include "xml/simulation/OoSimulation.h"

class OoCompModel;
class OoDesign;
class OoModelSpace;

// Fills response index (from 0) of the design from the simulation: runs that
// already hold a value keep it unless replaceAll; with pseudo data of n
// entries only the first n runs are filled. The response takes the
// simulation's response name (made unique among the design's responses,
// message 133 telling the new name) and units; in mode EquationOnly its type
// becomes 1 and its transformation the simulation's. A copy of the simulation
// is bound to the response and both change flags are set. Values the inverse
// transformation cannot take ask message 104, whose No empties the column.
// Runs under the progress display with Cancel (the simulation's pause is
// waited point by point): a cancel answers false and leaves the response as
// it was. Answers true otherwise (the caller refreshes its views);
// std::out_of_range for a response index outside the design.
bool SimulateResponseData(const OoSimulation& simulation, OoDesign& design, int response, bool replaceAll);

// One simulated value: the model's value at the settings plus a normal run
// error of the simulation's standard deviation and the group and block errors
// that are present (missing = none), clamped to the bounds that are present.
// A missing model value, or a standard deviation not above 0, gives the
// model's value as it is. The errors and the sum are logged at level 4.
double SimulateRun(const OoSimulation& simulation, const OoFloatArray& settings, const OoCompModel& model,
                   double groupError, double blockError);

// A simulation in mode Simulate over the space's factors with a random
// second-order equation (intercept a whole number from 80 to 119, every other
// coefficient from 1 to 10, a coefficient group for a term of several
// columns) and a standard deviation from 2 to 10.
OoSimulation MakeRandomSimulation(const OoModelSpace& space);

#pragma once
// The Simulation wizard, reached through a replaceable hook: the window layer
// installs its property-sheet wizard, tests install a function that edits the
// simulation. Without one the wizard is not available and RunSimulationWizard
// answers false (as a wizard closed with Cancel).
#include <functional>

class OoDesign;
class OoSimulation;

// Edits the simulation in place for the design (null: a simulation without
// one) and the response at that index (-1: none); true when finished.
using SimulationWizard = std::function<bool(const OoDesign* design, OoSimulation& simulation, int response)>;

// Installs the wizard (an empty one removes it) and returns the previous one.
SimulationWizard SetSimulationWizard(SimulationWizard wizard);

// Runs the installed wizard; false without one.
bool RunSimulationWizard(const OoDesign* design, OoSimulation& simulation, int response);

#pragma once
// RunSimulationWizardDialog: the Simulation wizard, a modal sheet "Simulation"
// in the wizard form (Back, Next and Finish always shown) over the active
// window (else the main frame). With a design, the simulation takes the
// design's factors and, for a response, its name and units; without an
// equation both codings become Actual. The pages: the choice, the equation,
// the data, the transformation and, for a response, the save page. Finish
// answers true; for no response the simulation file is asked for then and
// written (a cancelled dialog or a failed write answers false). Cancel
// answers false, the simulation holding what the pages wrote.
#include <functional>

class OoDesign;
class OoPropertySheet;
class OoSimulation;

bool RunSimulationWizardDialog(const OoDesign* design, OoSimulation& simulation, int response);

// Installs the wizard as the simulation hook (SimulationWizardHook.h).
void InstallSimulationWizard();

// For tests: called with the sheet just before its modal run starts.
void SetSimulationWizardStartHook(std::function<void(OoPropertySheet&)> hook);

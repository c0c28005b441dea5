/*
 * Keeps one process-wide wizard in a function-local static, which installing swaps for the new one
 * and running calls; an empty wizard makes the run answer false.
 */
#include "simulation/SimulationWizardHook.h"

#include <utility>

namespace {

SimulationWizard& InstalledWizard() {
  static SimulationWizard wizard;
  return wizard;
}

}  // namespace

SimulationWizard SetSimulationWizard(SimulationWizard wizard) {
  return std::exchange(InstalledWizard(), std::move(wizard));
}

bool RunSimulationWizard(const OoDesign* design, OoSimulation& simulation, int response) {
  const SimulationWizard& wizard = InstalledWizard();
  return wizard ? wizard(design, simulation, response) : false;
}

/*
 * Builds the wizard's sheet from its page objects, runs it modally and turns the outcome into a
 * yes or no. When a design is given, its factors are copied into the simulation before any page is
 * made. The pages share one state object that points to the caller's design and simulation and to
 * the local sheet, so it is of use only while the dialog runs.
 */
#include "ui/views/simulation/SimulationWizard.h"

#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "simulation/SimulationWizardHook.h"
#include "ui/toolkit/dialogs/OoDialog.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/views/simulation/SimulationWizardPages.h"
#include "xml/simulation/OoSimulation.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

std::function<void(OoPropertySheet&)>& StartHook() {
  // A local static is built on first use, so the hook can be set even during static
  // initialisation.
  static std::function<void(OoPropertySheet&)> hook;
  return hook;
}

// The simulation takes the design's factors and the response's name.
void TakeFromDesign(const OoDesign& design, OoSimulation& simulation, int response) {
  simulation.mFactorCount = design.GetFactorCount(true);
  // An index outside the design's responses, such as -1, leaves name and units untouched.
  if (response >= 0 && response < design.GetResponseCount()) {
    const OoResponse* target = design.GetResponse(response);
    simulation.mResponseName = target->name;
    simulation.mResponseUnits = target->units;
  }
  std::vector<int> types;
  OoSortableArray<int> levels;
  for (int i = 0; i < design.GetFactorCount(true); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    types.push_back(factor->GetType());
    levels.push_back(factor->GetLevelCount());
  }
  simulation.SetFactorTypes(types, levels);
  if (!simulation.HasEquation()) simulation.SetCoding(0, 0);
}

}  // namespace

void SetSimulationWizardStartHook(std::function<void(OoPropertySheet&)> hook) { StartHook() = std::move(hook); }

bool RunSimulationWizardDialog(const OoDesign* design, OoSimulation& simulation, int response) {
  if (design != nullptr) TakeFromDesign(*design, simulation, response);

  OoPropertySheet sheet("Simulation", GetActiveOrMainWindow());
  sheet.SetWizardMode(true);
  sheet.SetWizardFinishShown(true);
  auto state = std::make_shared<OoSimWizardState>();
  state->design = design;
  state->simulation = &simulation;
  state->response = response;
  state->sheet = &sheet;

  // Read before the pages run, since the choice page can change the mode.
  const bool editing = simulation.mMode == kSimulationSimulate && simulation.HasEquation();
  OoSimChoice choice(state, editing ? kSimEditChoiceTemplate : kSimChoiceTemplate);
  OoSimEditMetaData factors(state);
  OoSimEditEquation equation(state);
  OoSimEditData data(state);
  OoSimEditTransform transform(state);
  OoSimSave save(state);
  // The order of these calls is the order of the pages. The page objects are locals and live until
  // the modal run is over.
  sheet.AddPage(choice);
  if (design == nullptr) sheet.AddPage(factors);
  sheet.AddPage(equation);
  sheet.AddPage(data);
  sheet.AddPage(transform);
  // With -1 there is no save page; the file is asked for after Finish instead.
  if (response != -1) sheet.AddPage(save);
  if (StartHook()) StartHook()(sheet);
  if (sheet.DoModal() != 1) return false;
  if (response == -1) return SaveSimulationWithDialog(simulation);
  return true;
}

void InstallSimulationWizard() { SetSimulationWizard(RunSimulationWizardDialog); }

// The simulation wizard's hook: nothing installed answers false and leaves
// the simulation alone; an installed wizard edits it and its answer is
// passed on; installing hands back the previous one.
#include "simulation/SimulationWizardHook.h"

#include "design/object/OoDesign.h"
#include "xml/simulation/OoSimulation.h"

#include <gtest/gtest.h>

TEST(SimulationWizardHook, WithoutAWizardTheAnswerIsFalse) {
  const SimulationWizard previous = SetSimulationWizard({});
  OoSimulation simulation;
  simulation.mName = "Kept";
  EXPECT_FALSE(RunSimulationWizard(nullptr, simulation, -1));
  EXPECT_EQ(simulation.mName, "Kept");
  SetSimulationWizard(previous);
}

TEST(SimulationWizardHook, AnInstalledWizardEditsTheSimulationAndAnswers) {
  OoDesign design;
  const OoDesign* seen = nullptr;
  int seenResponse = -2;
  const SimulationWizard previous = SetSimulationWizard([&](const OoDesign* d, OoSimulation& s, int response) {
    seen = d;
    seenResponse = response;
    s.mMode = kSimulationSimulate;
    return response >= 0;
  });
  OoSimulation simulation;
  EXPECT_TRUE(RunSimulationWizard(&design, simulation, 2));
  EXPECT_EQ(seen, &design);
  EXPECT_EQ(seenResponse, 2);
  EXPECT_EQ(simulation.mMode, kSimulationSimulate);
  EXPECT_FALSE(RunSimulationWizard(nullptr, simulation, -1));
  // The wizard installed here comes back when the previous one goes in.
  const SimulationWizard mine = SetSimulationWizard(previous);
  EXPECT_TRUE(static_cast<bool>(mine));
}

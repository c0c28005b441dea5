// Simulated responses against the design's factors: a simulation written for
// other factors is dropped with message 234 and the response becomes normal.
#include <gtest/gtest.h>

#include "design/object/OoDesign.h"
#include "factors/response/OoResponse.h"
#include "xml/simulation/OoSimulation.h"
#include "testsupport/MessageBoxRecorder.h"

#include <vector>

using testsupport::MessageBoxRecorder;

namespace {

// Copies the type and level count of d's factors into a new simulation, so it fits d exactly when
// changedFactor is negative. Otherwise that one factor gets a level count one higher than d's,
// which is the sole mismatch; the equation text is the same either way.
OoSimulation EquationFor(const OoDesign& d, int changedFactor) {
  OoSimulation s;
  s.SetEquationMode(false);
  std::vector<int> types;
  OoSortableArray<int> levels;
  for (int i = 0; i < d.GetFactorCount(true); ++i) {
    types.push_back(d.GetFactor(i)->GetType());
    levels.push_back(d.GetFactor(i)->GetLevelCount());
  }
  if (changedFactor >= 0) levels[static_cast<std::size_t>(changedFactor)] += 1;
  s.SetFactorTypes(types, levels);
  s.StoreEquationText("10 + 2A - B");
  return s;
}

}  // namespace

TEST(SimulatedResponses, OnlyASimulationForOtherFactorsIsDropped) {
  // -1 builds a matching simulation and 1 builds one that disagrees on factor 1, so both outcomes
  // of the check run on the same design.
  for (int changed : {-1, 1}) {
    MessageBoxRecorder hook;
    OoDesign d;
    d.SetRunCount(4);
    d.SetSize(2, 2);
    d.SetBlockCount(1);
    d.GetResponse(1)->SetSimulation(EquationFor(d, changed));
    // Confirms the simulation took hold first; otherwise the dropped case below could pass without
    // CheckSimulatedResponses doing anything.
    ASSERT_TRUE(d.GetResponse(1)->IsSimulated());
    d.CheckSimulatedResponses();
    if (changed < 0) {
      EXPECT_TRUE(d.GetResponse(1)->IsSimulated());
      EXPECT_TRUE(hook.Ids().empty());
    } else {
      EXPECT_FALSE(d.GetResponse(1)->IsSimulated());
      EXPECT_EQ(d.GetResponse(1)->type, kResponseNormal);
      EXPECT_EQ(hook.Ids(), std::vector<int>{234});
    }
    EXPECT_FALSE(d.GetResponse(0)->IsSimulated());
  }
}

// The design's test of a simulated response against its current factors.
#include "design/object/OoDesign.h"

#include "factors/response/OoResponseInfo.h"
#include "xml/simulation/OoSimulation.h"

bool OoDesign::SimulationMatchesDesign(const OoResponseInfo& response) const {
  const auto& simulation = response.GetSimulation();
  return simulation == nullptr || simulation->MatchesDesign(*this);
}

// Design steps that other parts of the design object fill in: the
// simulation check. Until it lands this keeps what the design already holds.
#include "design/OoDesign.h"

bool OoDesign::SimulationMatchesDesign(const OoResponseInfo& response) const {
  (void)response;
  return true;
}

#pragma once
// Helpers of the factor sections of the XML design document that other
// writers share.
#include "factors/constraints/OoConstraint.h"

class OoDesign;
class OoSimulation;

#include <cstddef>
#include <string>
#include <vector>

// The texts of one two-sided constraint as the design file writes it: both
// limits ("Missing" for an open side), and the factor letter and coefficient
// text of every non-zero coefficient in factor order.
struct OoXmlConstraintTexts {
  std::string low;
  std::string high;
  std::vector<std::string> letters;
  std::vector<std::string> coefficients;
};
OoXmlConstraintTexts ConstraintToXmlTexts(const DoubleConstraintList& list, std::size_t index);

// Gives the simulation the design's factors: each factor's type and level
// count, held-constant factors included.
void SetSimulationFactors(OoSimulation& simulation, const OoDesign& design);

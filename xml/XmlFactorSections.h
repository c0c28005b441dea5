#pragma once
// Helpers of the factor sections of the XML design document that other
// writers share.
#include "factors/constraints/OoConstraint.h"

class OoDesign;
class OoResponseInfo;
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

// The response's simulation as the design file writes it inside the response
// (the VQXSimulation element, alone); empty when the response has none to
// write.
std::string ResponseSimulationXml(const OoResponseInfo& response);
// Reads such a text for the design's factors and binds the simulation to the
// response, as the design file's reader does; a text that does not read binds
// none.
void ReadResponseSimulationXml(const OoDesign& design, OoResponseInfo& response, const std::string& text);

/*
 * Turns stored equation text into a simulation on a response, choosing its units by trial against
 * one observed run. The text is parsed into a local simulation first, because the trial evaluates
 * the expanded equation held there. The response receives the simulation only at the end. The run
 * values and the design's factors must be loaded beforehand.
 */
#include "document/binary/EquationResponse.h"

#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "design/object/OoDesign.h"
#include "factors/factor/FactorCodings.h"
#include "factors/response/OoResponse.h"
#include "foundation/io/LogFile.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoCompModel.h"
#include "model/space/OoModelSpace.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/XmlFactorSections.h"

namespace {

// Relative to the observed value: for 50, a prediction within 0.015 matches.
constexpr double kMatchTolerance = 3e-4;

using CodingPair = std::pair<int, int>;

// The first run whose value is neither missing nor 0: a value of 0 could
// never be matched.
int FirstRunWithValue(const OoResponse& response) {
  const OoFloatArray& values = response.RunValues();
  for (std::size_t run = 0; run < values.size(); ++run)
    if (!IsMissing(values[run]) && values[run] != 0.0) return static_cast<int>(run);
  return -1;
}

CodingPair FindCodingPair(const OoSimulation& simulation, const OoResponse& response, OoDesign& design) {
  const CodingPair actual{kCodingActual, kCodingActual};
  const int run = FirstRunWithValue(response);
  if (run < 0) return actual;
  OoCompModel model{OoModelSpace(&design)};
  // The input units stay fixed to suit the run point; the loop changes only the model units.
  model.SetInputUnits(OoUnitsSpec(kCodingCoded, design.GetMixtureDefaultCoding(), kCodingCoded, false));
  model.SetExpression(simulation.mExpandedEquation);
  OoFloatArray point;
  design.GetRunPoint(point, run);
  const double observed = response.RunValues()[static_cast<std::size_t>(run)];
  // The count check keeps GetFactor(0) from being called on a design without factors.
  const int pseudo = design.GetFactorCount(true) > 0 && !design.GetFactor(0)->lPseudo ? kCodingUPseudo : kCodingLPseudo;
  const std::array<CodingPair, 4> pairs = {CodingPair{kCodingCoded, pseudo}, CodingPair{kCodingActual, kCodingReal},
                                           CodingPair{kCodingCoded, kCodingReal},
                                           CodingPair{kCodingActual, kCodingLPseudo}};
  for (const CodingPair& pair : pairs) {
    model.SetModelUnits(OoUnitsSpec(pair.first, pair.second, kCodingCoded, false));
    const double predicted = model.Evaluate(point);
    // The observed value is never 0 here, so the division holds; fabs covers negative values, as
    // -50.01 against -50 gives 2e-4.
    if (!IsMissing(predicted) && std::fabs((predicted - observed) / observed) <= kMatchTolerance) return pair;
  }
  return actual;
}

}  // namespace

void InstallEquationResponse(OoChunkFile& /*file*/, OoResponse& response, OoDesign& design, const std::string& text) {
  if (text.empty()) return;
  // Set before parsing, so a refused equation leaves a normal response.
  response.SetResponseType(kResponseNormal);
  OoSimulation simulation;
  simulation.mResponseName = response.name;
  simulation.mResponseUnits = response.units;
  SetSimulationFactors(simulation, design);
  try {
    simulation.StoreEquationText(text);
  } catch (const std::exception& e) {
    WriteLog("The equation of response " + response.name + " cannot be read: " + e.what(), 2);
    return;
  }
  simulation.SetEquationMode(false);
  // Needs the stored equation text, so it cannot move above the try block.
  const CodingPair pair = FindCodingPair(simulation, response, design);
  simulation.SetCoding(pair.first, pair.second);
  response.SetResponseType(kResponseEquation);
  response.SetSimulation(simulation);
}

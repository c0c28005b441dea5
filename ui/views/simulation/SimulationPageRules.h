#pragma once
// The rules of the Simulation wizard's pages over the simulation's fields,
// apart from the windows: which pages the wizard holds, the buttons each
// offers, what the data and transformation pages accept or fill in, the
// factor count's range and the equation's check. A refusing rule queues its
// catalogue message and answers false; the page shows it.
#include <optional>
#include <string>

class OoSimulation;

// The most factors a simulation without a design takes.
inline constexpr int kMostSimulationFactors = 75;

// The highest variance ratio the data page accepts.
inline constexpr double kMostVarianceRatio = 1000.0;

// The first number written with an exponent part ("2.5E3", "1e-2") in the
// text, the case of the E ignored, the decimal separator the one given; none
// when the text holds no such number.
std::optional<std::string> FindExponentNumber(const std::string& text, char decimalPoint = '.');

// The data page's check, in this order: significant digits of 0 or less
// (327), a negative standard deviation (396), a variance ratio below 0 or
// above 1000, or missing (326 with 0 and 1000).
bool CheckSimulationData(const OoSimulation& simulation);

// The factor count of a simulation without a design: 1 to 75, else message
// 55 with 1 and 75.
bool CheckSimulationFactorCount(int count);

// The simulation takes count factors: the type and level arrays cut or
// lengthened, a factor added at the end Numeric with 2 levels.
void ResizeSimulationFactors(OoSimulation& simulation, int count);

// Another transformation chosen: the kind taken and both parameters 0, then
// the rules of an opening page (OpenTransform).
void ChooseTransform(OoSimulation& simulation, int kind);
// The transformation page opens: a Power lambda of 0 becomes 1; two zero
// Logit bounds become missing.
void OpenTransform(OoSimulation& simulation);
// Leaving the transformation page fills in: kinds 1 to 5 a missing constant
// 0; Power a missing lambda 1, a missing constant 0, a lambda of 0 1; Logit
// two zero bounds missing. Never refuses.
void CompleteTransform(OoSimulation& simulation);

// The labels of the two parameters by kind (empty: the parameter is hidden).
struct OoTransformLabels {
  std::string first;
  std::string second;
};
OoTransformLabels TransformParameterLabels(int kind);

// The equation page's check of the typed text over the simulation's factors
// (a categoric factor with its level count, any other from -1 to 1): the text
// stored (StoreEquationText), its expansion evaluated at test points. A
// letter that names no factor queues 8 with the letter, a coefficient group
// of the wrong size 137 with the error's text, any other error 97 with its
// text; false then.
bool CheckSimulationEquation(OoSimulation& simulation, const std::string& text);

// Saving from the last page is allowed: the mode is no design-file mode and,
// for a response of a design, the simulation is not locked.
bool IsSimulationSaveAllowed(const OoSimulation& simulation, bool forResponse);

// The equation text of a simulated response, taken as a simulation file's
// equation is taken: stored and expanded over the factors, then set on an
// expression model of those factors, checked and evaluated. The first byte
// gives the factor count (1 to 8), each of the next that many bytes a
// factor: numeric, or categoric with 2 to 6 levels; the rest is the text.
#include "factors/factor/OoFactorInfo.h"
#include "foundation/text/MessageCatalogue.h"
#include "fuzz/FuzzSupport.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoMuCompModel.h"
#include "xml/simulation/OoSimulation.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <locale>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t count = data[0] % 8 + 1;
  if (size < count + 1) return 0;
  std::vector<int> types;
  OoSortableArray<int> levels;
  std::vector<OoFactorInfo> factors;
  for (std::size_t i = 0; i < count; ++i) {
    const int code = data[1 + i] % 6;
    OoFactorInfo factor;
    if (code == 0) {
      factor.SetRange(-1.0, 1.0, kFactorNumeric);
      types.push_back(kFactorNumeric);
      levels.push_back(2);
    } else {
      factor.MakeCategoric(code + 1, true);
      types.push_back(kFactorCategoric);
      levels.push_back(code + 1);
    }
    factors.push_back(factor);
  }
  const std::string text(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);
  try {
    OoSimulation simulation;
    simulation.SetFactorTypes(types, levels);
    simulation.SetEquation(text, std::locale::classic());
    if (simulation.HasEquation()) {
      OoMuCompModel model{OoModelSpace(factors)};
      model.SetExpression(simulation.mExpandedEquation);
      model.CheckExpression();
      OoFloatArray point;
      for (std::size_t i = 0; i < count; ++i) point.push_back(0.5);
      model.Evaluate(point);
    }
  } catch (const std::exception&) {
  }
  ClearMessageQueue();
  return 0;
}

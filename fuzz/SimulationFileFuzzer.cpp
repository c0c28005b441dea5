// The simulation file, loaded as the program loads one for a response: the
// XML reader when the bytes hold a VQXSimulation element, else the legacy
// INI reader (the input's name ends in ".sim").
#include "fuzz/FuzzSupport.h"
#include "xml/simulation/OoSimulation.h"
#include "xml/simulation/SimulationFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputScope scope;
  OoSimulation simulation;
  LoadSimulationFile(simulation, fuzz::WriteInputFile(data, size, "sim"), nullptr);
  return 0;
}

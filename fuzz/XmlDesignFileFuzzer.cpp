// The XML design file, opened as the program opens a design file: the bytes
// are a file that OpenDocument detects, reads into the open study and whose
// analyses it rebuilds.
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputScope scope;
  fuzz::OpenDesignFile(data, size, "vqpx");
  return 0;
}

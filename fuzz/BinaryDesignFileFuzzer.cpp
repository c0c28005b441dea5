// The binary design file ("VQX5" to "VQX8"), opened as the program opens a
// design file: the bytes are a file that OpenDocument detects by its magic,
// reads through the chunk readers into the open study and whose analyses it
// rebuilds. The seeds are files the program itself wrote, so the mutations
// start from well-formed chunks.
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
  fuzz::OpenDesignFile(data, size, "vq8");
  return 0;
}

// The XML design file's reader alone: the bytes decoded and read from memory
// into a fresh design, as a load reads a file of them, without the file, the
// open study or the rebuild of the analyses (fuzz_xml_design_file opens them
// as the program does). It starts from the XML design file's seeds.
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputScope scope;
  fuzz::ReadDesignBytes(data, size, true);
  return 0;
}

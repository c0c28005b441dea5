// The XML preference file, imported as the ImportPreferences command imports
// one: every table reads its groups from the file and is saved to its normal
// store. Every table goes back to its defaults after each input.
#include "fuzz/FuzzSupport.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputScope scope;
  OoPreferences::ImportAll(fuzz::WriteInputFile(data, size, "xml"));
  ResetAllPreferences(-1, false);
  return 0;
}

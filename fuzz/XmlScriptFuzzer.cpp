// The XML script file, loaded as the program loads one: its settings applied
// and its lines queued (LoadXmlScript). The lines are not run.
#include "document/files/OoFileName.h"
#include "fuzz/FuzzSupport.h"
#include "script/XmlScriptFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  fuzz::SetUpQuietProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputScope scope;
  LoadXmlScript(OoFileName(fuzz::WriteInputFile(data, size, "xml")));
  return 0;
}

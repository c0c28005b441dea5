#include "fuzz/FuzzSupport.h"

#include "document/study/OoDocument.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "script/OoScriptCommands.h"
#include "script/OoScriptRunner.h"

#include <unistd.h>

#include <fstream>

namespace fuzz {

void SetUpQuietProcess() {
  SetMessageDisplayHook([](const OoMessageBoxRequest&) { return OoMessageBoxReply{}; });
  SetMessageConsoleEcho(false);
  SetLogLevel(0);
}

std::string WriteInputFile(const std::uint8_t* data, std::size_t size, const std::string& extension) {
  const std::string name = "fuzz-input-" + std::to_string(::getpid()) + "." + extension;
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return name;
}

InputScope::~InputScope() {
  OoDocument& document = GetDocument();
  document.Clear();
  document.GetNodeTree().Rebuild(document, false);
  ResetViewColumnSettings(document.GetColumnSettings());
  GetScriptRunner().Clear();
  GetScriptCommands().CloseLog();
  ClearMessageQueue();
}

}  // namespace fuzz

/*
 * Answers each text by reference to one string built on first call.
 */
#include "foundation/runtime/ProgramInfo.h"

const std::string& ProductName() {
  static const std::string name = "Tessaryn";
  return name;
}

const std::string& ProductVersion() {
  static const std::string version = VQ10_VERSION;
  return version;
}

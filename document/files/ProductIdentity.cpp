/*
 * Builds the program's identity texts from the version constants, the product name and a
 * build-time macro, keeping each in a function-local static so that the returned references stay
 * valid between calls.
 */
#include "document/files/ProductIdentity.h"

#include "foundation/runtime/ProgramInfo.h"

#ifndef VQ10_TUTORIAL_ADDRESS
#define VQ10_TUTORIAL_ADDRESS ""
#endif

const std::string& GetProductVersionText() {
  static const std::string text = FormatVersion(kProductVersion);
  return text;
}

const std::string& GetProductFileName() {
  static const std::string text = "VQ" + std::to_string(OoProductVersion::kMajor);
  return text;
}

const std::string& GetProductNameWithVersion() {
  // ProductName() is read on the first call only.
  static const std::string text = ProductName() + " " + std::to_string(OoProductVersion::kMajor);
  return text;
}

const std::string& GetDefaultTutorialAddress() {
  static const std::string text = VQ10_TUTORIAL_ADDRESS;
  return text;
}

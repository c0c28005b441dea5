#include "document/ProductIdentity.h"

#include "foundation/ProgramInfo.h"

namespace {

// The major version: the leading part of the version text before its first '.'.
std::string MajorVersionText() {
  const std::string& version = ProductVersion();
  return version.substr(0, version.find('.'));
}

}  // namespace

const std::string& GetProductNameWithVersion() {
  static const std::string text = ProductName() + " " + MajorVersionText();
  return text;
}

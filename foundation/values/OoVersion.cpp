/*
 * Orders versions, formats them as text and holds the one shared file version, which callers read
 * and overwrite through the returned reference.
 */
#include "foundation/values/OoVersion.h"

bool OoVersion::IsLess(const OoVersion& a, const OoVersion& b) {
  if (a.major != b.major) return a.major < b.major;
  if (a.minor != b.minor) return a.minor < b.minor;
  if (a.revision != b.revision) return a.revision < b.revision;
  return a.internal < b.internal;
}

OoVersion& OoFileVersion() {
  // Created on the first call, as 0.0.0.0.
  static OoVersion version;
  return version;
}

std::string FormatVersion(const OoVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision) +
         "." + std::to_string(version.internal);
}

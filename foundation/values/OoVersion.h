#pragma once
// A version of four numbers, and the process-wide version of the design file
// read last (OoFileVersion): the loader sets it to 0.0.0.0 before a read, the
// binary header reader and the XML reader fill it, and readers of older
// layouts compare it. Window thread only.

#include <string>

struct OoVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
  int internal = 0;

  // a < b at the first field where they differ.
  static bool IsLess(const OoVersion& a, const OoVersion& b);
  bool operator==(const OoVersion&) const = default;
};

// "major.minor.revision.internal", as design files and messages write it.
std::string FormatVersion(const OoVersion& version);

// The version of the design file being read or read last.
OoVersion& OoFileVersion();

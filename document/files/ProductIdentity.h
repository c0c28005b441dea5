#pragma once
// The texts by which the program names itself in files, messages and the
// machine-wide settings. Each is built once, at its first use.
#include "foundation/values/OoVersion.h"

#include <string>

// The four numbers of the program's version; the binary design writer stores
// the same four in its version chunk.
struct OoProductVersion {
  static constexpr int kMajor = 10;
  static constexpr int kMinor = 0;
  static constexpr int kRevision = 7;
  static constexpr int kInternal = 0;
};
// The same four as a version record: what every binary design file records
// as the version that wrote it.
inline constexpr OoVersion kProductVersion{OoProductVersion::kMajor, OoProductVersion::kMinor,
                                           OoProductVersion::kRevision, OoProductVersion::kInternal};

// "10.0.7.0": major, minor, revision and internal number joined by ".".
const std::string& GetProductVersionText();
// "VQ10": "VQ" and the major version; the creator named in design files.
const std::string& GetProductFileName();
// The product name, one blank and the major version ("Tessaryn 10").
const std::string& GetProductNameWithVersion();
// The web address of the online tutorial page, used when the preference
// TutorialUrl is empty. Set at build time by VQ10_TUTORIAL_ADDRESS; empty
// unless a build sets one.
const std::string& GetDefaultTutorialAddress();

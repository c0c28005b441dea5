#pragma once
// OoRegistryPreferences: the preference store of a process with an
// application object. Each user's values live in a profile file beside the
// preference file ("vqx.profile" in the preference folder), section = group
// name, value name = key, typed: integer, choice, colour and boolean entries
// as 4-byte integers, the other kinds as texts (reals in "%G").
//
// Machine-wide defaults, preset by an administrator for every user, are read
// from "<machine folder>/<product key>.profile", one section per group, in the
// same typed form: integers of 4 bytes, texts of at most 255 bytes. The
// machine folder is the build setting VQ10_MACHINE_CONFIG_DIR ("/etc/vqx"
// unless set), overridden by the environment variable of the same name.
//
// The store holds no state: every operation reads or writes the files at once.
#include "preferences/store/OoPreferenceInterface.h"
#include "preferences/store/OoProfileFile.h"

#include <cstdint>
#include <memory>
#include <string>

// Whether the process has declared an application object (the desktop shell
// does at start-up). The default store depends on it.
bool HasApplicationObject();
void SetHasApplicationObject(bool has);

// The default store of every table: the profile store when the process has an
// application object, otherwise the XML store on the default file.
std::unique_ptr<OoPreferenceInterface> MakeDefaultPreferenceStore();

class OoRegistryPreferences : public OoPreferenceInterface {
 public:
  std::unique_ptr<OoPreferenceInterface> CreateDefault() const override;
  // Every entry is tried; true only when every entry had a stored value.
  bool ReadAll(std::vector<OoPrefEntry>& entries) override;
  // Takes the machine value of each entry found under the product key: it
  // becomes the default, and the current value too when that still equals the
  // old default. A group without a section is passed over; a missing value,
  // a value of the wrong type or a text longer than 255 bytes makes the
  // result false.
  bool ReadMachineDefaults(const std::string& productKey, std::vector<OoPrefEntry>& entries) override;
  // False, the entry unchanged, when the value is missing, of the other type
  // or (texts) equal to "?????".
  bool ReadEntry(OoPrefEntry& entry) override;
  bool WriteAll(std::vector<OoPrefEntry>& entries) override;
  bool WriteEntry(OoPrefEntry& entry) override;

  // Profile operations on the per-user profile file.
  static bool HasValueOfType(const std::string& section, const std::string& name, ERegistryType type);
  static std::int32_t ReadInt(const std::string& section, const std::string& name, std::int32_t fallback);
  static std::string ReadText(const std::string& section, const std::string& name, const std::string& fallback);
  static bool WriteInt(const std::string& section, const std::string& name, std::int32_t value);
  static bool WriteText(const std::string& section, const std::string& name, const std::string& value);

  // The per-user profile file: the path set by SetProfilePath, else
  // "vqx.profile" in the preference folder (empty when that cannot be made).
  static std::string GetProfilePath();
  // Sets the per-user profile file (the shell may set it at start-up); an
  // empty path returns to the default.
  static void SetProfilePath(const std::string& path);
  // The folder of the machine-wide defaults.
  static std::string GetMachineFolder();
};

/*
 * Keeps preferences in a per-user profile file and picks the default store for new tables. Reads
 * load the file afresh and take values of the expected type; writes load it, change the entries
 * concerned and save the whole file, so values of other tables survive. Machine-wide defaults come
 * from a separate file that is only read. The shared state is the application flag, which is
 * atomic, and the profile path, which is guarded by a mutex; both should be set before the tables
 * are built and loaded.
 */
#include "preferences/store/OoRegistryPreferences.h"

#include "foundation/text/StringUtils.h"
#include "preferences/store/OoPreferenceGroups.h"
#include "preferences/store/OoXMLPreferences.h"

#include <boost/filesystem.hpp>

#include <atomic>
#include <cstdlib>
#include <mutex>

#ifndef VQ10_MACHINE_CONFIG_DIR
#define VQ10_MACHINE_CONFIG_DIR "/etc/vqx"
#endif

namespace fs = boost::filesystem;

namespace {

constexpr const char* kProfileFileName = "vqx.profile";
constexpr const char* kMachineFileExtension = ".profile";
constexpr const char* kMachineFolderVariable = "VQ10_MACHINE_CONFIG_DIR";
constexpr const char* kAbsentText = "?????";
// A machine text must fit a 256-byte buffer with its terminator.
constexpr std::size_t kMaxMachineText = 255;

std::atomic<bool> g_hasApplicationObject{false};

std::mutex g_profilePathMutex;
std::string g_profilePath;

// Reads one entry from a loaded profile; see ReadEntry.
bool ReadFromProfile(const OoProfileFile& profile, OoPrefEntry& entry) {
  const OoProfileValue* value = profile.Find(GetPreferenceGroupName(entry.group), entry.key);
  if (IsIntegerPrefKind(entry.kind)) {
    // A value of the wrong type counts as missing, and the return comes before the entry is
    // touched.
    if (!value || value->type != ERegistryType::Integer) return false;
    entry.current = OoValue(value->number);
  } else {
    if (!value || value->type != ERegistryType::Text || value->text == kAbsentText) return false;
    if (entry.kind == kPrefReal) {
      entry.current = OoValue(StringToDouble(value->text));
    } else {
      entry.current = OoValue(value->text);
    }
  }
  // Runs after the assignment, so an out-of-range value in the file ends as the entry's default
  // and the read still counts as successful.
  entry.Validate();
  return true;
}

// Validates an entry and puts it into a loaded profile.
void WriteToProfile(OoProfileFile& profile, OoPrefEntry& entry) {
  // Must come before the value is converted, so that the file and the entry in memory receive the
  // same corrected value.
  entry.Validate();
  const std::string section = GetPreferenceGroupName(entry.group);
  if (IsIntegerPrefKind(entry.kind)) {
    profile.SetInt(section, entry.key, entry.current.ToInt());
  } else {
    profile.SetText(section, entry.key, entry.current.ToString());
  }
}

// Loads the per-user profile for reading; an unreadable file reads as empty.
OoProfileFile LoadProfile() {
  OoProfileFile profile;
  const std::string path = OoRegistryPreferences::GetProfilePath();
  // The load state can be ignored because each failed load leaves the profile empty, and every
  // lookup then misses.
  if (!path.empty()) profile.Load(path);
  return profile;
}

// Loads the per-user profile for an update; false when it must not be written.
bool LoadProfileForWrite(OoProfileFile& profile, std::string& path) {
  path = OoRegistryPreferences::GetProfilePath();
  if (path.empty()) return false;
  // A missing file passes and is created by the save. A foreign document passes too, because Save
  // copies it aside before replacing it.
  return profile.Load(path) != OoProfileFile::LoadState::Unreadable;
}

// A product key names one file in the machine folder.
bool IsUsableProductKey(const std::string& key) {
  // A separator in the key would lead to another folder. The length 3 is needed to include the
  // null character, at which a plain literal would end.
  return !key.empty() && key != "." && key != ".." && key.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

bool HasApplicationObject() { return g_hasApplicationObject.load(); }

void SetHasApplicationObject(bool has) { g_hasApplicationObject.store(has); }

std::unique_ptr<OoPreferenceInterface> MakeDefaultPreferenceStore() {
  // The flag is read when a store is made, so a table built before the flag is set keeps its XML
  // store until SetStore or a copy replaces it.
  if (HasApplicationObject()) return std::make_unique<OoRegistryPreferences>();
  return MakeXmlPreferenceStore({});
}

std::string OoRegistryPreferences::GetProfilePath() {
  {
    // The path is copied out under the lock, and the lock ends with this block, before the
    // preference folder is looked up.
    std::lock_guard<std::mutex> lock(g_profilePathMutex);
    if (!g_profilePath.empty()) return g_profilePath;
  }
  const std::string folder = GetPreferenceFolder();
  // Callers take an empty path as no profile: reads find nothing and writes fail.
  if (folder.empty()) return {};
  return (fs::path(folder) / kProfileFileName).string();
}

void OoRegistryPreferences::SetProfilePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_profilePathMutex);
  g_profilePath = path;
}

std::string OoRegistryPreferences::GetMachineFolder() {
  // Looked up on every call, so a change of the variable counts from the next read of machine
  // defaults.
  if (const char* folder = std::getenv(kMachineFolderVariable)) return folder;
  return VQ10_MACHINE_CONFIG_DIR;
}

std::unique_ptr<OoPreferenceInterface> OoRegistryPreferences::CreateDefault() const {
  return std::make_unique<OoRegistryPreferences>();
}

bool OoRegistryPreferences::ReadAll(std::vector<OoPrefEntry>& entries) {
  const OoProfileFile profile = LoadProfile();
  bool all = true;
  for (OoPrefEntry& entry : entries) {
    // Goes on after a miss, so a false result can still mean that many entries were read.
    if (!ReadFromProfile(profile, entry)) all = false;
  }
  return all;
}

bool OoRegistryPreferences::ReadEntry(OoPrefEntry& entry) { return ReadFromProfile(LoadProfile(), entry); }

bool OoRegistryPreferences::WriteAll(std::vector<OoPrefEntry>& entries) {
  OoProfileFile profile;
  std::string path;
  if (!LoadProfileForWrite(profile, path)) return false;
  // The entries are laid over the loaded profile, which keeps the sections and values that this
  // table does not own.
  for (OoPrefEntry& entry : entries) WriteToProfile(profile, entry);
  return profile.Save(path);
}

bool OoRegistryPreferences::WriteEntry(OoPrefEntry& entry) {
  OoProfileFile profile;
  std::string path;
  if (!LoadProfileForWrite(profile, path)) {
    // The range rule still applies to the entry in memory when the profile cannot be written.
    entry.Validate();
    return false;
  }
  WriteToProfile(profile, entry);
  return profile.Save(path);
}

bool OoRegistryPreferences::ReadMachineDefaults(const std::string& productKey, std::vector<OoPrefEntry>& entries) {
  bool result = true;
  // An unusable key gives true, as does a machine file that is missing or cannot be read: having
  // no machine defaults is not a failure.
  if (!IsUsableProductKey(productKey)) return result;
  OoProfileFile machine;
  const fs::path path = fs::path(GetMachineFolder()) / (productKey + kMachineFileExtension);
  if (machine.Load(path.string()) != OoProfileFile::LoadState::Loaded) return result;

  for (OoPrefEntry& entry : entries) {
    const std::string section = GetPreferenceGroupName(entry.group);
    if (!machine.HasSection(section)) continue;
    const OoProfileValue* value = machine.Find(section, entry.key);
    if (IsIntegerPrefKind(entry.kind)) {
      if (!value || value->type != ERegistryType::Integer) {
        result = false;
        continue;
      }
      const OoValue machineValue(value->number);
      // Compared before the default is replaced, since equality with the old default is the sign
      // that the user has not chosen a value. With default 4 and machine value 6, a current 4
      // becomes 6, while a current 5 stays and only the default becomes 6.
      if (entry.current.ToInt() == entry.defaultValue.ToInt()) entry.current = machineValue;
      entry.defaultValue = machineValue;
    } else {
      if (!value || value->type != ERegistryType::Text || value->text.size() > kMaxMachineText) {
        result = false;
        continue;
      }
      const OoValue machineValue(value->text);
      // The same rule on the text forms. A real entry takes the machine value as text here, and it
      // is converted when read as a number.
      if (entry.current.ToString() == entry.defaultValue.ToString()) entry.current = machineValue;
      entry.defaultValue = machineValue;
    }
  }
  return result;
}

bool OoRegistryPreferences::HasValueOfType(const std::string& section, const std::string& name, ERegistryType type) {
  const OoProfileFile profile = LoadProfile();
  const OoProfileValue* value = profile.Find(section, name);
  return value && value->type == type;
}

// A missing value and one of another type both give the fallback; HasValueOfType can tell whether
// an integer is really stored.
std::int32_t OoRegistryPreferences::ReadInt(const std::string& section, const std::string& name,
                                            std::int32_t fallback) {
  const OoProfileFile profile = LoadProfile();
  const OoProfileValue* value = profile.Find(section, name);
  return value && value->type == ERegistryType::Integer ? value->number : fallback;
}

std::string OoRegistryPreferences::ReadText(const std::string& section, const std::string& name,
                                            const std::string& fallback) {
  const OoProfileFile profile = LoadProfile();
  const OoProfileValue* value = profile.Find(section, name);
  return value && value->type == ERegistryType::Text ? value->text : fallback;
}

// Each call loads and saves the whole file, and a value of another type under the same name is
// replaced.
bool OoRegistryPreferences::WriteInt(const std::string& section, const std::string& name, std::int32_t value) {
  OoProfileFile profile;
  std::string path;
  if (!LoadProfileForWrite(profile, path)) return false;
  profile.SetInt(section, name, value);
  return profile.Save(path);
}

bool OoRegistryPreferences::WriteText(const std::string& section, const std::string& name, const std::string& value) {
  OoProfileFile profile;
  std::string path;
  if (!LoadProfileForWrite(profile, path)) return false;
  profile.SetText(section, name, value);
  return profile.Save(path);
}

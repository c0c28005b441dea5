/*
 * Fills a table of diagnostic switches with their defaults and, on Load, passes the log level and
 * file path they ask for on to the log.
 */
#include "preferences/store/OoTestPrefs.h"

#include "foundation/io/LogFile.h"
#include "preferences/store/OoPreferenceGroups.h"

OoTestPrefs& GetTestPrefs() { return GetPreferenceSingleton<OoTestPrefs>(); }

OoTestPrefs::OoTestPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  // Sized before the entries are set, since entry assigns by index and does not grow the vector.
  m_entries.resize(kEntryCount);
  const auto entry = [this](std::size_t index, const char* key, int kind, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, kPrefGroupTest, def);
  };
  entry(kShowPaths, "ShowPaths", kPrefBoolean, OoValue(0));
  entry(kShowMissingDictKeys, "ShowMissingDictKeys", kPrefBoolean, OoValue(0));
  entry(kShowInvalidDictKeys, "ShowInvalidDictKeys", kPrefBoolean, OoValue(0));
  entry(kInternalTest, "InternalTest", kPrefBoolean, OoValue(0));
  entry(kWriteLogFile, "WriteLogFile", kPrefBoolean, OoValue(0));
  entry(kLogLevel, "LogLevel", kPrefChoice, OoValue(0));
  entry(kLogFilePathName, "LogFilePathName", kPrefText, OoValue(std::string()));
  entry(kShowMissingTooltips, "ShowMissingTooltips", kPrefBoolean, OoValue(0));
  entry(kShowMissingHelpIDs, "ShowMissingHelpIDs", kPrefBoolean, OoValue(0));
}

int OoTestPrefs::GetRequestedLogLevel() const {
  const int level = GetInt(kLogLevel);
  // A LogLevel of 2 gives 2 even with WriteLogFile off.
  if (level != 0) return level;
  return GetFlag(kWriteLogFile) ? 3 : 0;
}

bool OoTestPrefs::Load() {
  const bool result = OoPreferences::Load();
  // Runs after the base Load so that it sees the values read, and whatever that Load returned: a
  // failed one still sets up the log.
  SetLogLevel(GetRequestedLogLevel());
  SetLogFilePath(GetText(kLogFilePathName), false);
  return result;
}

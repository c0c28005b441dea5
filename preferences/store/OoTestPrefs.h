#pragma once
// OoTestPrefs: switches for diagnosing the program: the log, and reports of
// missing dictionary keys, tooltips and help ids. Group "test", which is left
// out of the export and of resetting all tables.
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>

class OoTestPrefs;

// The one test table, built at its defaults on the first call.
OoTestPrefs& GetTestPrefs();

class OoTestPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kShowPaths = 0,
    kShowMissingDictKeys = 1,
    kShowInvalidDictKeys = 2,
    kInternalTest = 3,
    kWriteLogFile = 4,
    kLogLevel = 5,
    kLogFilePathName = 6,
    kShowMissingTooltips = 7,
    kShowMissingHelpIDs = 8,
    kEntryCount = 9,
  };

  explicit OoTestPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  // The base Load, then the log: the level is LogLevel when that is not 0,
  // else 3 with WriteLogFile on, else 0; the file is LogFilePathName
  // (empty: the default file), not appended to.
  bool Load() override;

  // The log level the entries ask for (see Load).
  int GetRequestedLogLevel() const;
};

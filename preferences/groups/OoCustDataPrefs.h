#pragma once
// OoCustDataPrefs: installation data: paths, the splash screen, update
// checking and locale handling (group "customerData", left out of the export
// and of resetting all tables). An administrator can preset any of them for
// every user of the machine: Load reads the machine-wide defaults after the
// user's values.
//
// The entries sit at the fixed indices 11 to 25 and 27 to 30; the positions
// 0 to 10 and 26 are unused (no key: no store reads or writes them).
#include "preferences/store/OoPreferences.h"

#include <cstddef>
#include <memory>

class OoCustDataPrefs;

// The one customer-data table, built at its defaults on the first call.
OoCustDataPrefs& GetCustDataPrefs();

class OoCustDataPrefs : public OoPreferences {
 public:
  enum Index : std::size_t {
    kSplashPath = 11,
    kSplashTimeMS = 12,
    kDeleteBeforeSave = 13,
    kCheckForUpdates = 14,        // seconds between automatic checks; 0 switches them off
    kLastCheckedForUpdates = 15,  // seconds since 1 January 1970, signed 32-bit
    kLastUpdateVersion = 16,
    kShowAboutOnStartup = 17,
    kShowSplash = 18,
    kDataPath = 19,
    kScriptPath = 20,
    kHelpFilePathName = 21,
    kTutorialPath = 22,
    kTutorialUrl = 23,
    kUseMKL = 24,
    kApplicationPath = 25,
    kCheckLocale = 27,
    kUsePreferredLocale = 28,
    kUpdateServiceAddress = 29,  // base address of the update service, ending in '/'; empty: none
    kUpdateTimeoutSeconds = 30,  // connect and stall limit of each update request
    kSupportAddress = 31,        // the mail address the messages name for support; empty: none
    kHomePageAddress = 32,       // the About box's home page; empty: its button greyed
    kUpdatePageAddress = 33,     // the About box's software update page; empty: its button greyed
    kEntryCount = 34,
  };

  explicit OoCustDataPrefs(std::unique_ptr<OoPreferenceInterface> store = nullptr);

  // The base Load, then the machine-wide defaults under the product key
  // (GetProductNameWithVersion); returns the base Load's result.
  bool Load() override;

  // Sets LastCheckedForUpdates to the current time, in memory only.
  void StampUpdateCheck();
};

/*
 * Builds the installation-data table and lays machine-wide presets over the user's values when it
 * loads. The constructor gives all positions a keyless integer entry and then overwrites the used
 * ones by index, so the order of its calls does not matter. Load ends by passing the support
 * address to the message catalogue, which keeps later messages in step with the loaded table.
 */
#include "preferences/groups/OoCustDataPrefs.h"

#include "preferences/store/OoPreferenceGroups.h"

#include "foundation/text/MessageCatalogue.h"

#include <cstdint>
#include <ctime>
#include <string>

// The update service of this build (a build setting).
#ifndef VQ10_UPDATE_SERVICE_ADDRESS
#define VQ10_UPDATE_SERVICE_ADDRESS "https://update.tessaryn.example/"
#endif

// The product name with its major version; defined with the document files.
const std::string& GetProductNameWithVersion();

OoCustDataPrefs& GetCustDataPrefs() { return GetPreferenceSingleton<OoCustDataPrefs>(); }

OoCustDataPrefs::OoCustDataPrefs(std::unique_ptr<OoPreferenceInterface> store) : OoPreferences(std::move(store)) {
  // Unused positions keep the indices of the others; they have no key.
  m_entries.assign(kEntryCount, OoPrefEntry("", kPrefInteger, kPrefGroupCustomerData, OoValue(0)));
  const auto entry = [this](std::size_t index, const char* key, int kind, const OoValue& def) {
    m_entries[index] = OoPrefEntry(key, kind, kPrefGroupCustomerData, def);
  };
  const OoValue none{std::string()};
  entry(kSplashPath, "SplashPath", kPrefText, none);
  entry(kSplashTimeMS, "SplashTimeMS", kPrefInteger, OoValue(1000));
  entry(kDeleteBeforeSave, "DeleteBeforeSave", kPrefBoolean, OoValue(0));
  // Written out because this entry also carries a range: 0, the off value, up to the largest
  // signed 32-bit integer. The default 86400 is 24 x 3600 seconds, one day.
  m_entries[kCheckForUpdates] = OoPrefEntry("CheckForUpdates", kPrefInteger, kPrefGroupCustomerData, OoValue(86400),
                                            OoValue(0), OoValue(2147483647));
  entry(kLastCheckedForUpdates, "LastCheckedForUpdates", kPrefInteger, OoValue(0));
  entry(kLastUpdateVersion, "LastUpdateVersion", kPrefText, none);
  entry(kShowAboutOnStartup, "ShowAboutOnStartup", kPrefBoolean, OoValue(0));
  entry(kShowSplash, "ShowSplash", kPrefBoolean, OoValue(1));
  entry(kDataPath, "DataPath", kPrefText, none);
  entry(kScriptPath, "ScriptPath", kPrefText, none);
  entry(kHelpFilePathName, "HelpFilePathName", kPrefText, none);
  entry(kTutorialPath, "TutorialPath", kPrefText, none);
  entry(kTutorialUrl, "TutorialUrl", kPrefText, none);
  entry(kUseMKL, "UseMKL", kPrefBoolean, OoValue(1));
  // A switch like its neighbours, whatever its key suggests: it holds 0 or 1, not a path.
  entry(kApplicationPath, "ApplicationPath", kPrefBoolean, OoValue(1));
  entry(kCheckLocale, "CheckLocale", kPrefBoolean, OoValue(1));
  entry(kUsePreferredLocale, "UsePreferredLocale", kPrefBoolean, OoValue(0));
  entry(kUpdateServiceAddress, "UpdateServiceAddress", kPrefText, OoValue(std::string(VQ10_UPDATE_SERVICE_ADDRESS)));
  entry(kUpdateTimeoutSeconds, "UpdateTimeoutSeconds", kPrefInteger, OoValue(20));
  entry(kSupportAddress, "SupportAddress", kPrefText, none);
  entry(kHomePageAddress, "HomePageAddress", kPrefText, none);
  entry(kUpdatePageAddress, "UpdatePageAddress", kPrefText, none);
}

bool OoCustDataPrefs::Load() {
  const std::string& productKey = GetProductNameWithVersion();
  const bool result = OoPreferences::Load();
  // Must follow the base Load, or the user's values would replace the presets, and must precede
  // the call below, so that a preset support address reaches the messages.
  ReadMachineDefaults(productKey);
  // The messages that name the support address take it from here.
  SetSupportEmailAddress(GetText(kSupportAddress));
  return result;
}

void OoCustDataPrefs::StampUpdateCheck() {
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  // No SaveEntry follows, so a caller that wants the stamp to last beyond this run has to save it.
  SetValue(kLastCheckedForUpdates, OoValue(static_cast<std::int32_t>(now)));
}

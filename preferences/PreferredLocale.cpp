#include "preferences/PreferredLocale.h"

#include "foundation/LocalePunctuation.h"
#include "foundation/MessageCatalogue.h"
#include "foundation/MessageIds.h"
#include "preferences/OoCustDataPrefs.h"

#include <stdexcept>
#include <string>

// The product name with its major version; defined with the document files.
const std::string& GetProductNameWithVersion();

namespace {

constexpr int kYesNoButtons = 2;

}  // namespace

std::locale GetUserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

namespace {

// Whether the start-up reads the user's locale: making it loads the
// environment's locale files, which a run that neither checks nor uses it
// is spared.
bool NeedsUserLocale(bool forCheck) {
  const OoCustDataPrefs& prefs = GetCustDataPrefs();
  return (forCheck && prefs.GetInt(OoCustDataPrefs::kCheckLocale) != 0) ||
         prefs.GetInt(OoCustDataPrefs::kUsePreferredLocale) != 0;
}

}  // namespace

void ApplyPreferredLocale() { ApplyPreferredLocale(NeedsUserLocale(false) ? GetUserLocale() : std::locale::classic()); }

void ApplyPreferredLocale(const std::locale& userLocale) {
  const bool useOwn = GetCustDataPrefs().GetInt(OoCustDataPrefs::kUsePreferredLocale) != 0;
  const std::locale chosen = useOwn ? userLocale : std::locale::classic();
  SetChosenLocale(chosen);
  InstallGlobalLocale(chosen);
}

void CheckLocale() { CheckLocale(NeedsUserLocale(true) ? GetUserLocale() : std::locale::classic()); }

void CheckLocale(const std::locale& userLocale) {
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  if (prefs.GetInt(OoCustDataPrefs::kCheckLocale) != 0) {
    const std::string userSample = FormatNumberSample(userLocale);
    const std::string cSample = FormatNumberSample(std::locale::classic());
    if (userSample != cSample) {
      QueueMessage(kMsgSwitchNumberFormat, GetProductNameWithVersion(), userSample, cSample);
      const int answer = AskQueuedMessage(kYesNoButtons);
      prefs.SetValue(OoCustDataPrefs::kUsePreferredLocale, OoValue(answer != 0 ? 1 : 0));
      prefs.SetValue(OoCustDataPrefs::kCheckLocale, OoValue(0));
      prefs.Save();
    }
  }
  ApplyPreferredLocale(userLocale);
}

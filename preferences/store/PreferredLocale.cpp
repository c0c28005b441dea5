#include "preferences/store/PreferredLocale.h"

#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"

#include <cstdlib>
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

// The environment's number format is the C one: the locale it names for
// numbers (LC_ALL, else LC_NUMERIC, else LANG; none means "C") is "C",
// "POSIX" or a "C.<codeset>" form. The check then needs no locale files:
// the user's numbers read as the C ones.
bool EnvironmentNumbersAreC() {
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
    name = nullptr;
  }
  if (name == nullptr) return true;
  const std::string text(name);
  return text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0;
}

}  // namespace

void ApplyPreferredLocale() { ApplyPreferredLocale(NeedsUserLocale(false) ? GetUserLocale() : std::locale::classic()); }

void ApplyPreferredLocale(const std::locale& userLocale) {
  const bool useOwn = GetCustDataPrefs().GetInt(OoCustDataPrefs::kUsePreferredLocale) != 0;
  const std::locale chosen = useOwn ? userLocale : std::locale::classic();
  SetChosenLocale(chosen);
  InstallGlobalLocale(chosen);
}

void CheckLocale() {
  // Without the preferred locale in use, the user's locale is only compared
  // with "C" by its numbers.
  const bool onlyCompared = GetCustDataPrefs().GetInt(OoCustDataPrefs::kUsePreferredLocale) == 0;
  const bool needed = NeedsUserLocale(true) && !(onlyCompared && EnvironmentNumbersAreC());
  CheckLocale(needed ? GetUserLocale() : std::locale::classic());
}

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

/*
 * Decides what appears at startup and keeps the one splash window between its opening and its
 * closing. ShowSplash fixes the closing tick when it opens the window, and CloseSplash later waits
 * for that tick, so work done in between counts towards the display time. The clock, the pause and
 * the window pointer live in function-local statics shared by these functions.
 */
#include "ui/shell/start/StartupScreens.h"

#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "preferences/groups/OoCustDataPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "ui/shell/start/OoAboutData.h"
#include "ui/shell/start/OoSplashDialog.h"
#include "preferences/groups/RememberedOptions.h"

#include <chrono>
#include <thread>

namespace {

SplashTickSource& TickSource() {
  static SplashTickSource source;
  return source;
}

SplashSleep& Sleeper() {
  static SplashSleep sleeper;
  return sleeper;
}

OoSplashDialog*& Splash() {
  static OoSplashDialog* splash = nullptr;
  return splash;
}

}  // namespace

void OfferHierarchyCheck() {
  OoMathPrefs& math = GetMathPrefs();
  if (math.GetInt(OoMathPrefs::kDoHierarchyCheck) != 0) return;
  QueueMessage(kMsgHierarchyCheckOff);
  // Any answer other than 1 leaves the preference untouched and unsaved.
  if (AskQueuedMessage(2) != 1) return;
  math.SetValue(OoMathPrefs::kDoHierarchyCheck, OoValue(1));
  SaveRememberedOptions(math);
}

int GetSplashSettings() { return GetCustDataPrefs().GetInt(OoCustDataPrefs::kSplashTimeMS); }

void ShowStartupScreen(bool showSplashFlag, int ms) {
  if (!showSplashFlag) return;
  OoCustDataPrefs& prefs = GetCustDataPrefs();
  // The About box takes precedence and ignores ms; the splash window is then skipped even if its
  // own preference is on.
  if (prefs.GetInt(OoCustDataPrefs::kShowAboutOnStartup) != 0) {
    ShowAboutBox();
    return;
  }
  if (ms > 0 && prefs.GetInt(OoCustDataPrefs::kShowSplash) != 0) ShowSplash(ms);
}

void ShowSplash(int ms) {
  if (Splash() != nullptr) return;
  // Added as unsigned because the sum may wrap, and signed overflow would be undefined: 2147483000
  // + 3000 becomes -2147481296.
  const auto closingTick =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(GetSplashTick()) + static_cast<std::uint32_t>(ms));
  auto* splash = new OoSplashDialog(closingTick);
  // A modeless dialog that could not be made deletes itself.
  if (!splash->Open()) return;
  Splash() = splash;
}

void CloseSplash() {
  OoSplashDialog* splash = Splash();
  if (splash == nullptr) return;
  WaitForSplashTime(splash->closingTick);
  // Cleared before Close, so IsSplashShown and GetSplashDialog no longer report the window while
  // it is closing.
  Splash() = nullptr;
  splash->Close();
}

bool IsSplashShown() { return Splash() != nullptr; }

OoSplashDialog* GetSplashDialog() { return Splash(); }

void SetSplashClock(SplashTickSource tick, SplashSleep sleep) {
  TickSource() = std::move(tick);
  Sleeper() = std::move(sleep);
}

std::int32_t GetSplashTick() {
  if (TickSource()) return TickSource()();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps only the low 32 bits of the milliseconds, so a single tick means nothing by itself; only
  // differences count.
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
}

void WaitForSplashTime(std::int32_t closingTick) {
  // The time left as a wrapping difference: a tick count that passes from
  // the largest 32-bit value to negative ones neither ends the wait early
  // nor holds it for the whole cycle.
  auto left = [closingTick] {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(closingTick) -
                                     static_cast<std::uint32_t>(GetSplashTick()));
  };
  // A replaced clock has to advance between looks, for instance in the replaced sleep, or this
  // loop never ends.
  while (left() > 0) {
    if (Sleeper())
      Sleeper()(1);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
